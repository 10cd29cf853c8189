/*
 * Puts folder and file questions to the user through one installed picker function and turns its
 * answer into the callers' output arguments. FileSystem_SelectObject does the work: it fills in
 * defaults, packs the arguments into an options struct, calls the picker and unpacks the result.
 * The other selection functions wrap it with fixed arguments. Two of them also take their start
 * folder from the stored settings and save the chosen folder there, so that the next question
 * opens where the last one ended.
 */
#include "common/modFileSelect.h"

#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

namespace {

FileSystemPickerFunction gPicker;

} // namespace

void FileSystemPicker_Install(FileSystemPickerFunction picker)
{
    gPicker = std::move(picker);
}

bool FileSystemPicker_Installed()
{
    return bool(gPicker);
}

void FileSystem_SelectObject(QString &caption, QString &startFolder, const QString &folderConstraint,
                             const QString &folderConstraintMessage, bool mustSelectSingleFile,
                             const QString &singleFileMessage, bool mustSelectPicture, const QString &pictureMessage,
                             bool offerCheckBox, const QString &checkBoxCaption, bool &checkBoxValue, QString &drive,
                             QString &folder, QStringList &files, bool &cancelled, bool browseFoldersMode,
                             QImage *picture)
{
    CurrentProcedureName = QStringLiteral("Public Sub FileSystem_SelectObject");
    if (!Value_HasContent(caption))
        caption = QStringLiteral("Select a Folder");
    // The start folder is written back before the window opens, so the caller sees "C:\Data"
    // turned into "C:\Data\" even when the user then cancels.
    if (Value_HasContent(startFolder))
        Path_AddBackslash_InPlace(startFolder);
    else
        startFolder = Program_Folder_Get();

    FileSystemPickerOptions options;
    options.caption = caption;
    options.msFolder_Default = startFolder;
    options.msFolder_Constraint = folderConstraint;
    options.msFolder_Constraint_Message = folderConstraintMessage;
    options.mboolUserMustSelectSingleFile = mustSelectSingleFile;
    options.msUserMustSelectSingleFile_Message = singleFileMessage;
    options.mboolUserMustSelectGraphicsFile = mustSelectPicture;
    options.msUserMustSelectGraphicsFile_Message = pictureMessage;
    options.mboolBrowseFoldersMode = browseFoldersMode;
    options.mboolUserCanSelectGenericCheckboxOption = offerCheckBox;
    options.msGenericCheckboxCaption = checkBoxCaption;
    options.mboolGenericCheckboxValue = checkBoxValue;

    // Anything short of a returned window counts as cancelled: a failure must
    // never read as a choice.
    FileSystemPickerResult result;
    if (gPicker) {
        MousePointer_Set(11);
        // Set only once the call and the assignment of its result are both complete. After an
        // exception it is still false, and the result is put back to its default, whose cancel
        // flag is true.
        bool shown = false;
        try {
            MousePointer_Set(0);
            result = gPicker(options);
            shown = true;
        } catch (const std::exception &error) {
            Error_Report(nullptr, error);
        } catch (...) {
            // Reached for thrown values not derived from std::exception, which have no such object
            // to hand on; the exception pointer stands in for it.
            Error_Report(nullptr, std::current_exception());
        }
        if (!shown)
            result = FileSystemPickerResult();
    }

    cancelled = result.mboolExitTypeCancel;
    if (cancelled) {
        drive.clear();
        folder.clear();
        // One empty element rather than an empty list, so a caller may read the first entry
        // without a size check. The check-box value is not touched on this way out and keeps what
        // the caller passed in.
        files = QStringList{QString()};
        if (mustSelectPicture && picture)
            *picture = QImage();
        return;
    }
    drive = result.drive;
    folder = result.folder;
    // A choice without files, such as a plain folder, gets the same one-element form as a
    // cancelled question. Callers must therefore test the first entry, or cancelled, and not
    // whether the list is empty.
    files = result.files.isEmpty() ? QStringList{QString()} : result.files;
    if (mustSelectPicture && picture)
        *picture = result.picture;
    if (offerCheckBox)
        checkBoxValue = result.mboolGenericCheckboxValue;
}

void FileSystem_SelectFiles(const QString &caption, QString &startFolder, const QString &folderConstraint,
                            const QString &folderConstraintMessage, bool mustSelectSingleFile,
                            const QString &singleFileMessage, bool mustSelectPicture, const QString &pictureMessage,
                            QString &folder, QStringList &files, bool &cancelled, QImage *picture)
{
    // Works on a copy, so the default caption does not travel back to the caller; startFolder is
    // passed on by reference and does come back changed.
    QString text = caption;
    QString drive;
    bool checkBox = false;
    FileSystem_SelectObject(text, startFolder, folderConstraint, folderConstraintMessage, mustSelectSingleFile,
                            singleFileMessage, mustSelectPicture, pictureMessage, false, QString(), checkBox, drive,
                            folder, files, cancelled, false, picture);
}

QString Folder_Select(const QString &caption, QString &startFolder, const QString &folderConstraint,
                      const QString &folderConstraintMessage, bool &cancelled)
{
    QString text = caption;
    QString drive, folder;
    QStringList files;
    bool checkBox = false;
    FileSystem_SelectObject(text, startFolder, folderConstraint, folderConstraintMessage, false, QString(), false,
                            QString(), false, QString(), checkBox, drive, folder, files, cancelled, false);
    // An empty return alone does not prove a cancel, as the picker may confirm without naming a
    // folder; cancelled tells the two apart.
    return cancelled ? QString() : folder;
}

QString ExtractionFolder_Select(bool &useFolderNames, QString startFolder)
{
    // A start folder given by the caller wins over the remembered one. When both are empty,
    // FileSystem_SelectObject falls back to the program folder.
    if (!Value_HasContent(startFolder))
        startFolder = Registry_LastFolder_Get(RegSection_FileRelated(), RegValue_LastExtactionFolder());
    QString caption = QStringLiteral("Select Extraction Folder");
    QString drive, folder;
    QStringList files;
    bool cancelled = true;
    FileSystem_SelectObject(caption, startFolder, QString(), QString(), false, QString(), false, QString(), true,
                            QStringLiteral("Use folder names"), useFolderNames, drive, folder, files, cancelled,
                            false);
    // No test of cancelled is needed: a cancelled question leaves folder empty, so the remembered
    // folder is not overwritten.
    if (Value_HasContent(folder))
        Registry_LastFolder_Save(RegSection_FileRelated(), RegValue_LastExtactionFolder(), folder);
    return folder;
}

bool RecreateFolder_Select(QString &folder)
{
    QString startFolder = Registry_LastFolder_Get(RegSection_AddonRemoval(), RegValue_RecreateLastFolder());
    QString caption = QStringLiteral("Where do you want to recreate the addon(s)?");
    QString drive;
    QStringList files;
    bool cancelled = true;
    bool checkBox = false;
    FileSystem_SelectObject(caption, startFolder, QString(), QString(), false, QString(), false, QString(), false,
                            QString(), checkBox, drive, folder, files, cancelled, false);
    // folder has been cleared by now if the user cancelled, so a value the caller passed in does
    // not survive a False.
    if (cancelled || !Value_HasContent(folder))
        return false;
    // The copy keeps the caller's folder exactly as picked, whatever the save does with its
    // argument.
    QString remembered = folder;
    Registry_LastFolder_Save(RegSection_AddonRemoval(), RegValue_RecreateLastFolder(), remembered);
    return true;
}
