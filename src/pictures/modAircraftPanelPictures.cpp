/*
 * Changes, clears and shows the thumbnail pictures of aircraft variants and panels. Picture_Change
 * is the centre: it takes an image from the clipboard or a picked file and passes a file path
 * through saveAndReport to Picture_Save, which loads the aircraft or panel and hands it to a
 * CAddonPictureMgrFSX. Deleting and showing go through the same manager, and Initialize has to
 * succeed before its file operation is asked for. A successful change is also announced with
 * Forms_ChangeLevel_Set. The image control may be null when changing or clearing, and the file
 * work is then done without a display.
 */
#include "pictures/modAircraftPanelPictures.h"

#include "addonmodel/modAddonFolders.h"
#include "common/modErrors.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modUniqueNames.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster_Edits.h"
#include "pictures/CAddonPictureMgrFSX.h"
#include "pictures/FreeImageIO.h"
#include "plan/IPlanServices.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Form.h"

#include <QClipboard>
#include <QWidget>
#include <QGuiApplication>
#include <QImage>

namespace {

constexpr int HelpTopic = 4021;
const QString ChangedText = QStringLiteral("Picture was changed.");
const QString NotChangedText = QStringLiteral("Picture was NOT changed due to an error.");

// A null control counts as holding no picture, so the two confirmations built on this answer True
// without a question when there is nothing to replace.
bool holdsPicture(QWidget *imageControl)
{
    return imageControl && !Control_Picture_Get(imageControl).isNull();
}

// Hides an empty control and shows a filled one, so it has to run after the picture was set.
void visibilityApply(QWidget *imageControl)
{
    if (imageControl)
        imageControl->setVisible(holdsPicture(imageControl));
}

void changeLevelAnnounce(const QString &sDetailsTable, QWidget *callingWindow)
{
    // Panel_Details announces level 30, the level PanelPictures_Clear uses as well; any other
    // table name gives 20.
    Forms_ChangeLevel_Set(sDetailsTable == QLatin1String("Panel_Details") ? 30 : 20, callingWindow);
}

// Sets the status text for both outcomes. The result is still returned because Picture_Change must
// know whether to keep the old picture in the control.
bool saveAndReport(const QString &sDetailsTable, const QString &sConfigurationFile, qint32 kind,
                   const QString &sSourceFile, const QString &sSection)
{
    const bool saved = Picture_Save(sDetailsTable, sConfigurationFile, kind, sSourceFile, sSection);
    ControlStatusBar_PanelText_Set(saved ? ChangedText : NotChangedText);
    return saved;
}

// The folder the picker starts in: the last one, else the folder of the
// add-on that installed the configuration file, else the Images folder.
QString startFolder_Get(const QString &sLastFolder, const QString &sConfigurationFile)
{
    // A remembered folder that no longer exists is passed over, so the search goes on with the
    // add-on's folder.
    if (!sLastFolder.isEmpty() && Folder_Exists(sLastFolder))
        return sLastFolder;
    QStringList fileKeys, addonKeys;
    // When several add-ons are found for the file, only the first key is used. No match, an empty
    // key, an unknown name or an empty add-on folder all end at the Images folder.
    if (AddonDetails_Keys_GetByInstalledTo(Path_GetFileName(sConfigurationFile), Path_GetFolder(sConfigurationFile),
                                           fileKeys, addonKeys, true) &&
        !addonKeys.isEmpty() && !addonKeys.first().isEmpty()) {
        const qint32 key = addonKeys.first().toInt();
        QString name;
        if (AddonMaster_Name_Get(key, name)) {
            QString cabinetFolder, cabinetArchive, addonFolder;
            AddonAndCabinetFolders_Get(name, key, cabinetFolder, cabinetArchive, addonFolder);
            if (!addonFolder.isEmpty())
                return addonFolder;
        }
    }
    return ImagesFolder;
}

} // namespace

bool Picture_Filename_MatchesKind(const QString &fileName, qint32 kind, bool &definiteMatch)
{
    // The installation plan keeps the name rules; both ask the same ones.
    return PlanPicture_Filename_MatchesKind(fileName, kind, definiteMatch);
}

bool Pictures_Clear_Confirm(QWidget *imageControl, qint32 count)
{
    // A count of 1 asks about "the picture?", a count of 3 about "the pictures?".
    const QString suffix = count > 1 ? QStringLiteral("s") : QString();
    if (!holdsPicture(imageControl))
        return true;
    return MsgBox(QStringLiteral("Are you sure you want to clear the picture") + suffix + QLatin1Char('?'),
                  vbYesNo | vbQuestion, QStringLiteral("Confirm Clear")) == vbYes;
}

// True without asking when the control is null or empty. When the question is shown, the answer
// also stays in LastMessageAnswer, which Pictures_Clear_Confirm leaves alone.
bool Picture_ClipboardUse_Confirm(QWidget *imageControl)
{
    if (!holdsPicture(imageControl))
        return true;
    LastMessageAnswer = MsgBox(QStringLiteral("Are you sure you want to use the Windows Clipboard picture?"),
                               vbYesNo | vbQuestion | vbMsgBoxHelpButton, QStringLiteral("Confirm Picture Change"),
                               HelpTopic);
    return LastMessageAnswer == vbYes;
}

void ClipboardPicture_Missing_Show()
{
    LastMessageAnswer = MsgBox(QStringLiteral("There is no picture in the Windows Clipboard."),
                               vbOKOnly | vbExclamation | vbMsgBoxHelpButton, QStringLiteral("Missing Picture"),
                               HelpTopic);
}

void FSRunning_Flag_Update()
{
    SimulatorRestartNeeded = FlightSimulator_IsRunning();
}

// Works on the aircraft the caller has already loaded, where Picture_Delete loads one from the
// configuration file. The file is touched only if Initialize succeeded.
bool AircraftPicture_Delete(const CAircraft &clsAircraft)
{
    CAddonPictureMgrFSX manager;
    return manager.Initialize(0, QString(), &clsAircraft, nullptr) && manager.Picture_DeleteFile();
}

bool Picture_Delete(const QString &, const QString &sConfigurationFile, qint32 kind, const QString &, bool useAlias,
                    const QString &sSection)
{
    CAddonPictureMgrFSX manager;
    // An aircraft needs its section as well as its file, because one configuration file can hold
    // several variants; a panel is found by its file alone. Both fields are set before Load, which
    // is not given them as arguments.
    if (kind == 0) {
        CAircraft aircraft;
        aircraft.sConfigurationFile = sConfigurationFile;
        aircraft.sHeader = sSection;
        aircraft.Load(false);
        return manager.Initialize(0, QString(), &aircraft, nullptr) && manager.Picture_DeleteFile();
    }
    CPanel panel;
    panel.sConfigurationFile = sConfigurationFile;
    panel.Load();
    if (kind == 1 && useAlias && !panel.sAlias.isEmpty()) {
        // The aliased panel itself: its own folder holds the shared thumbnail.
        panel.sConfigurationFile = panel.Alias_ConfigurationFile_Determine(panel.sAlias);
        // The path now names the base panel, so the alias must go or the panel would still count
        // as an aliased one. Load is not called again, so the other fields remain those read from
        // the first file.
        panel.sAlias.clear();
    }
    return manager.Initialize(kind, QString(), nullptr, &panel) && manager.Picture_DeleteFile();
}

// Does not look at aliases itself: PanelPicture_Change resolves them first and passes the base
// panel's configuration file. Any kind other than 0 is treated as a panel.
bool Picture_Save(const QString &, const QString &sConfigurationFile, qint32 kind, const QString &sSourceFile,
                  const QString &sSection)
{
    CAddonPictureMgrFSX manager;
    if (kind == 0) {
        CAircraft aircraft;
        aircraft.sConfigurationFile = sConfigurationFile;
        aircraft.sHeader = sSection;
        aircraft.Load(false);
        return manager.Initialize(0, sSourceFile, &aircraft, nullptr) && manager.Picture_SaveFile();
    }
    CPanel panel;
    panel.sConfigurationFile = sConfigurationFile;
    panel.Load();
    return manager.Initialize(kind, sSourceFile, nullptr, &panel) && manager.Picture_SaveFile();
}

QImage Clipboard_Picture_Get()
{
    // QClipboard::image gives a null image when there is no picture, so one isNull test covers
    // that case and a missing clipboard.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->image() : QImage();
}

bool PictureFile_ReadWhole(const QString &sPictureFile, QImage &picture, QString &sReason)
{
    sReason.clear();
    // Reading goes into a local image, so the caller's picture keeps its content on failure. A
    // read that reports success but yields a null image is a failure too.
    QImage read;
    if (FreeImage_File_Read(sPictureFile, read) && !read.isNull()) {
        picture = read;
        return true;
    }
    // The reader's own reason is preferred; the general sentence, with the file name but no
    // folder, fills in only when there is none.
    sReason = FreeImage_LastReadError();
    if (sReason.isEmpty())
        sReason = QLatin1Char('\'') + Path_GetFileName(sPictureFile) +
                  QStringLiteral("' could not be read as a picture.");
    return false;
}

QString PictureFile_NotChanged_Text(const QString &sReason)
{
    return sReason + QStringLiteral(" The picture was not changed.");
}

// The two sources work in opposite order. A clipboard picture is put in the control first, written
// to a temporary file and saved, and the old picture returns on failure. A picked file is saved
// first and shown only afterwards. Only the picked file path updates sLastFolder.
void Picture_Change(qint32 kind, const QString &sDetailsTable, const QString &sDisplayName,
                    const QString &sConfigurationFile, QWidget *imageControl, QWidget *callingWindow,
                    bool fromClipboard, QString &sLastFolder, const QString &sSection)
{
    if (fromClipboard) {
        const QImage clipboard = Clipboard_Picture_Get();
        // Tested before the confirmation, so the user is never asked to agree to a picture that is
        // not there.
        if (clipboard.isNull()) {
            ClipboardPicture_Missing_Show();
            MousePointer_Set(0);
            return;
        }
        if (!Picture_ClipboardUse_Confirm(imageControl))
            return;
        ControlStatusBar_PanelText_Set(QStringLiteral("Creating picture from Clipboard..."));
        MousePointer_Set(11);
        // A picture that could not be saved gives the old one back its place.
        const QPixmap before = imageControl ? Control_Picture_Get(imageControl) : QPixmap();
        if (imageControl)
            Control_Picture_Set(imageControl, QPixmap::fromImage(clipboard));
        // The returns inside the lambda leave only the lambda, so the pointer is still reset below
        // after a failed save.
        Guard_Step(callingWindow, [&] {
            const QString reserved = File_TempFile_Create(TempFolder_IFO, QStringLiteral("CLP"));
            // The ending is added to the reserved name, so a reserved X becomes X.jpg. An empty
            // reserved name gives an empty target, which counts as a failed save.
            const QString target = reserved.isEmpty() ? QString() : reserved + QStringLiteral(".jpg");
            // With a control, the saved image is the one read back from it, so the control has to
            // be filled before this point. Without one, the clipboard image is used directly.
            const QImage shown = imageControl ? Control_Picture_Get(imageControl).toImage() : clipboard;
            bool saved = false;
            if (target.isEmpty() || !PictureObject_SaveToImageFile(shown, target))
                ControlStatusBar_PanelText_Set(NotChangedText);
            else
                saved = saveAndReport(sDetailsTable, sConfigurationFile, kind, target, sSection);
            if (!saved) {
                if (imageControl)
                    Control_Picture_Set(imageControl, before);
                return;
            }
            visibilityApply(imageControl);
            changeLevelAnnounce(sDetailsTable, callingWindow);
        });
        MousePointer_Set(0);
        return;
    }

    const QString title = sDisplayName.isEmpty() ? QStringLiteral("Select Picture")
                                                 : QStringLiteral("Select Picture for '") + sDisplayName + '\'';
    QString start = startFolder_Get(sLastFolder, sConfigurationFile);
    QString folder;
    QStringList files;
    // Starts as True, so a picker that returns without setting it counts as cancelled.
    bool cancelled = true;
    QImage picture;
    // The picker may fill picture with its preview; PictureFile_ReadWhole replaces that before
    // anything is shown.
    FileSystem_SelectFiles(title, start, QString(), QString(), true, QStringLiteral("Select a single file."), true,
                           QStringLiteral("Select a picture file."), folder, files, cancelled, &picture);
    MousePointer_Set(11);
    ControlStatusBar_PanelText_Set(QString());
    if (cancelled || files.isEmpty() || files.first().isEmpty()) {
        ControlStatusBar_PanelText_Set(QString());
    } else {
        Guard_Step(callingWindow, [&] {
            // Folder and name are joined directly, so the folder has to end with its separator.
            const QString chosen = folder + files.first();
            // Remembered before the file is read, so even an unreadable file lets the next picker
            // start in the folder just used.
            sLastFolder = folder;
            // The control shows what the file holds, read whole, not the
            // picker's preview; a file that cannot be read changes nothing.
            QString reason;
            if (!PictureFile_ReadWhole(chosen, picture, reason)) {
                ControlStatusBar_PanelText_Set(NotChangedText);
                MsgBox(PictureFile_NotChanged_Text(reason), vbOKOnly | vbExclamation,
                       QStringLiteral("Picture Not Changed"));
                return;
            }
            // Saving comes before the control is touched, so after a failure the old picture is
            // still on show and there is nothing to restore.
            if (!saveAndReport(sDetailsTable, sConfigurationFile, kind, chosen, sSection))
                return;
            if (imageControl)
                Control_Picture_Set(imageControl, QPixmap::fromImage(picture));
            visibilityApply(imageControl);
            changeLevelAnnounce(sDetailsTable, callingWindow);
        });
    }
    MousePointer_Set(0);
}

void PanelPicture_Change(const CPanel &clsPanel, QWidget *imageControl, QWidget *callingWindow, bool fromClipboard,
                         QString &sLastFolder)
{
    // For a panel with an alias the change goes to the base panel. base then points into aliased,
    // which must stay alive until Picture_Change returns.
    const CPanel *base = &clsPanel;
    std::unique_ptr<CPanel> aliased;
    if (!clsPanel.sAlias.isEmpty()) {
        qint16 error = 0;
        if (!clsPanel.Alias_Get(clsPanel.sAlias, aliased, error) || !aliased) {
            ControlStatusBar_PanelText_Set(QStringLiteral("Could not load the base panel. It may be missing or damaged."));
            return;
        }
        base = aliased.get();
    }
    Picture_Change(1, QStringLiteral("Panel_Details"), base->sName, base->sConfigurationFile, imageControl,
                   callingWindow, fromClipboard, sLastFolder, QString());
}

void PanelPictures_Clear(const QStringList &keys, const QStringList &configurationFiles, QWidget *imageControl,
                         QWidget *callingWindow, bool useAlias)
{
    // Asked once for the whole list, and only the control decides: if it is empty, even five
    // panels are cleared without a question.
    if (!Pictures_Clear_Confirm(imageControl, qint32(keys.size())))
        return;
    MousePointer_Set(11);
    int cleared = 0;
    // Stops at the end of the shorter list, so three keys with two files give two attempts. A
    // failed deletion does not end the loop; it is just not counted.
    for (qsizetype i = 0; i < keys.size() && i < configurationFiles.size(); ++i)
        if (Picture_Delete(QStringLiteral("Panel_Details"), configurationFiles.at(i), 1, configurationFiles.at(i),
                           useAlias, QString()))
            ++cleared;
    // One deletion is enough to empty the control and announce the change. If none succeeded, the
    // control and the status text stay as they were.
    if (cleared > 0) {
        if (imageControl)
            Control_Picture_Set(imageControl, QPixmap());
        ControlStatusBar_PanelText_Set(QStringLiteral("Picture") + Plural_Suffix(cleared, true) +
                                       QStringLiteral(" cleared."));
        Forms_ChangeLevel_Set(30, callingWindow);
    }
    MousePointer_Set(0);
}

// width and height are written only on success, so the caller should give them starting values.
bool AircraftPicture_Show(QWidget *imageControl, const CAircraft &clsAircraft, qint32 &width, qint32 &height)
{
    CAddonPictureMgrFSX manager;
    if (!manager.Initialize(0, QString(), &clsAircraft, nullptr))
        return false;
    // Picture_LoadFile takes no arguments, so the control has to be set on the manager before the
    // call.
    manager.imagePicture = imageControl;
    if (!manager.Picture_LoadFile())
        return false;
    width = manager.lngWidth;
    height = manager.lngHeight;
    return true;
}

// Follows the steps of AircraftPicture_Show with kind 1 and the panel in place of the aircraft; on
// False, width and height keep their old values.
bool PanelPicture_Load(const CPanel &clsPanel, const QString &, QWidget *imageControl, qint32 &width,
                       qint32 &height)
{
    CAddonPictureMgrFSX manager;
    if (!manager.Initialize(1, QString(), nullptr, &clsPanel))
        return false;
    manager.imagePicture = imageControl;
    if (!manager.Picture_LoadFile())
        return false;
    width = manager.lngWidth;
    height = manager.lngHeight;
    return true;
}

void PanelPicture_Show(QWidget *imageControl, const QString &sConfigurationFile, const QString &sAlias,
                       const CPanel &clsPanel, qint32 &width, qint32 &height)
{
    const QString key = sAlias.isEmpty() ? sConfigurationFile : clsPanel.Alias_ConfigurationFile_Determine(sAlias);
    PanelPicture_Load(clsPanel, key, imageControl, width, height);
}
