#pragma once

#include "platform/TextFile.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAddon_ItemGroup;

// The simulator's configuration files: the primary "FSX.cfg" in the user's
// application data ("Microsoft\FSX\"), its one backup "FSX.tvb" beside it,
// and the alternatives that users keep directly in the simulator folder. A
// file counts as a configuration file when its extension is "cfg" and its
// section [Main] holds the key HideMenuNormal.
//
// The manager lists them with the description the program keeps in each
// ([TV_FILE_DETAILS] Description=, one line), creates, removes and renames
// alternatives, writes descriptions, starts the simulator once with an
// alternative, copies an alternative over the primary file and reads the
// simulator's start-up flight. Every file is rewritten whole through a
// temporary file and a rename, in the encoding and line end it was read
// with, so a failed write leaves it as it was.
//
// The operations clear sResultText first and leave there what the caller
// shows the user; those that can fail return a success flag. The only
// questions asked are the two confirmations (remove, switch) and the rename
// dialog.
class CFSCFGManager
{
public:
    CFSCFGManager();
    ~CFSCFGManager();
    CFSCFGManager(const CFSCFGManager &) = delete;
    CFSCFGManager &operator=(const CFSCFGManager &) = delete;

    // The files of the last GetFSCFGFiles, one item per file (sName, and
    // sFolder_Current with a trailing "\"), keyed 1, 2, ... in listing order;
    // the primary file is key 1.
    std::unique_ptr<::CAddon_ItemGroup> CAddon_ItemGroup;
    QString sFSCFGFilespecCore = QStringLiteral("FSX");
    QString sResultText;

    // Lists the primary file and, when it is a configuration file, the
    // alternatives, with their descriptions. False when the primary file
    // cannot be read.
    bool GetFSCFGFiles();
    // Copies the primary file to the first free "New FS configuration
    // file.cfg" name in the simulator folder; path receives it.
    bool CreateNewFSCFGFile(QString &path);
    // Deletes an alternative after asking.
    bool RemoveFSCFGFile(const QString &path);
    // Renames an alternative through the rename dialog.
    bool RenameFSCFGFile(const QString &path);
    // Writes every listed file's description; stops at nothing, but a
    // failure makes the result False with the first failure's text.
    bool SaveFSCFGFiles();
    // Writes one description (line breaks become blanks) into one file.
    bool UpdateFSCFGFileDescription(const QString &path, const QString &description);
    // The rename dialog's check of a new name.
    bool ValidateItemName(const QString &newName, QString &message, const QString &oldName) const;
    // Starts the simulator with this file for one run.
    bool UseFSCFGFileOnce(const QString &path);
    // Makes this file's content the primary file (after asking), keeping
    // the old primary file as the backup.
    bool SwitchToFSCFGFile(const QString &path);
    bool IsFlightSimulatorRunning(QString &message) const;
    // The start-up flight: the SITUATION of the primary file and the path of
    // its flight file. False when the primary file cannot be read.
    bool GetFSCFGFileDefaultFlight(QString &situation, QString &flightFile);
    QString GetPrimaryFSCFGFilespec() const;

    void sarrayAddonItemDescriptions_Update(qint32 key, const QString &text);
    QString sarrayAddonItemDescriptions_Access(qint32 key) const;

    // One description as it is stored: one line, each run of CR and LF a blank.
    static QString Description_OneLine(const QString &text);

private:
    // What reading a file as a configuration file found.
    struct FileRead
    {
        bool read = false;       // a .cfg file that exists and was read
        bool isConfiguration = false;
        QStringList lines;
        TextFileFormat format;
    };
    FileRead IsFSCFGFile(const QString &path) const;
    static bool WriteFSCFGFile(const QString &path, const QStringList &lines, const TextFileFormat &format);
    void GetFSCFGFileDetails(const QStringList &lines, QString &description, QString &situation) const;
    QString GetPrimaryFSCFGFileBackupFilespec() const;
    QString GetNewFSCFGFileName() const;
    void GetAlternateFSCFGFiles();
    bool Item_Add(const QString &name, const QString &folder, const QString &description);
    bool IsPrimary(const QString &path) const;
    // An existing alternative: False with "Could not <verb> '<name>'." or
    // "<doing> the primary configuration file is not allowed." otherwise.
    bool Alternative_Check(const QString &path, const QString &verb, const QString &doing);

    QString msAppDataFolder;
    QString msSimulatorFolder;
    QStringList msarrayDescriptions{QString()};
    const QString msSimulatorFolderName = QStringLiteral("FSX");
    const QString msSettingsSection = QStringLiteral("Main");
    const QString msMarkerKey = QStringLiteral("HideMenuNormal");
    const QString msDetailsSection = QStringLiteral("TV_FILE_DETAILS");
    const QString msDetailsKey = QStringLiteral("Description");
};
