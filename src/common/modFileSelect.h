#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// The folder and file choosers. Every command that asks for a folder or files
// goes through FileSystem_SelectObject, which shows the program's own picker
// window through the installed picker; tests install a fake. Without a picker
// every question reads as cancelled.

// The options the picker window receives, by its members' names.
struct FileSystemPickerOptions {
    QString caption;
    QString msFolder_Default;
    QString msFolder_Constraint;
    QString msFolder_Constraint_Message;
    bool mboolUserMustSelectSingleFile = false;
    QString msUserMustSelectSingleFile_Message;
    bool mboolUserMustSelectGraphicsFile = false;
    QString msUserMustSelectGraphicsFile_Message;
    bool mboolBrowseFoldersMode = false;
    bool mboolUserCanSelectGenericCheckboxOption = false;
    QString msGenericCheckboxCaption;
    bool mboolGenericCheckboxValue = false;
};

// What the window gives back after its modal run.
struct FileSystemPickerResult {
    bool mboolExitTypeCancel = true;
    QString drive;   // Form_GetSelectedDrive
    QString folder;  // Form_GetSelectedFolder
    QStringList files; // Form_GetSelectedFiles
    QImage picture;  // imagePreview, when a picture was demanded
    bool mboolGenericCheckboxValue = false;
};

// Shows the picker modally. An exception means the window never returned a
// choice: the question then reads as cancelled.
using FileSystemPickerFunction = std::function<FileSystemPickerResult(const FileSystemPickerOptions &)>;
void FileSystemPicker_Install(FileSystemPickerFunction picker); // empty: none
bool FileSystemPicker_Installed();

// Shows the picker. An empty caption becomes "Select a Folder", an empty
// start folder the program folder, any other start folder gets a trailing
// "\" (both written back). Cancelled: drive and folder empty, files one empty
// element, picture empty. Otherwise the choice; the check-box value is read
// back when the box was offered.
void FileSystem_SelectObject(QString &caption, QString &startFolder, const QString &folderConstraint,
                             const QString &folderConstraintMessage, bool mustSelectSingleFile,
                             const QString &singleFileMessage, bool mustSelectPicture, const QString &pictureMessage,
                             bool offerCheckBox, const QString &checkBoxCaption, bool &checkBoxValue, QString &drive,
                             QString &folder, QStringList &files, bool &cancelled, bool browseFoldersMode,
                             QImage *picture = nullptr);
// Without check box and browse mode; the drive is not returned.
void FileSystem_SelectFiles(const QString &caption, QString &startFolder, const QString &folderConstraint,
                            const QString &folderConstraintMessage, bool mustSelectSingleFile,
                            const QString &singleFileMessage, bool mustSelectPicture, const QString &pictureMessage,
                            QString &folder, QStringList &files, bool &cancelled, QImage *picture = nullptr);
// A folder, "" when cancelled.
QString Folder_Select(const QString &caption, QString &startFolder, const QString &folderConstraint,
                      const QString &folderConstraintMessage, bool &cancelled);
// The extraction folder, with the "Use folder names" box; the chosen folder is
// remembered ("File Related", "Last Extaction Folder"). "" when cancelled.
QString ExtractionFolder_Select(bool &useFolderNames, QString startFolder);
// The folder to recreate add-ons in, remembered ("Addon Removal", "Recreate
// Last Folder"). True when one was chosen.
bool RecreateFolder_Select(QString &folder);
