/*
 * Gives the stock aircraft, panels and scenery their default pictures and clears them again.
 * DefaultPictures_Reload first copies the bundled pictures to ImagesFolder, then the assigning
 * functions fill missing thumbnails from a backup or from that folder. forEachStockVariant and
 * forEachStockPanel turn table rows into loaded objects for a visitor, so assigning and listing
 * the target folders cover the same rows. Scenery goes through CSceneryMgr and
 * CAddonPictureManager instead. DefaultPictures_FirstStart uses a stored setting to do this work
 * only once.
 */
#include "pictures/modDefaultPictures.h"

#include "common/modAircraftPaths.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "pictures/CAddonPictureManager.h"
#include "pictures/CAddonPictureMgrFSX.h"
#include "pictures/DefaultPictureTables.h"
#include "pictures/FreeImageIO.h"
#include "pictures/modPictureServices.h"
#include "platform/Drives.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Form.h"

#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QSet>

namespace {

QString stockRoot(bool inSimObjects)
{
    return inSimObjects ? SimObjectsFolder : AirplanesFolder;
}

// The program path of a table path; "/" inside it separates folders too.
QString stockPath(bool inSimObjects, const char *relative)
{
    // Nothing is inserted between root and table path, so one of them has to bring the separator.
    // A table path "a/b" ends as "a\b".
    return stockRoot(inSimObjects) + QString::fromLatin1(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The thumbnail a stock row lacks: its backup comes back where there is one,
// else the shipped picture is written.
void thumbnailFill(CAddonPictureMgrFSX &manager)
{
    // An existing thumbnail is left alone, so a picture the user assigned survives a reload.
    if (manager.Picture_Exists())
        return;
    if (File_Exists(manager.backupPath())) {
        File_Copy_ClearAttributes(manager.backupPath(), manager.sPictureTargetFile);
        return;
    }
    // Saves the source picture that was given to Initialize, so Initialize must have succeeded for
    // this row before thumbnailFill is called.
    manager.Picture_SaveFile();
}

template <class Visit> void forEachStockVariant(const Visit &visit)
{
    for (const DefaultAircraftPictures &row : DefaultAircraftPictureTable) {
        bool exists = false;
        const QString folder = Path_AddBackslash(stockPath(row.inSimObjects, row.folder));
        const QString configuration = AircraftCfg_Path_Get(folder, 0, exists);
        int section = 0;
        for (const char *picture : row.pictures) {
            CAircraft aircraft;
            aircraft.sConfigurationFile = configuration;
            // The position in the row gives the section: the first picture belongs to fltsim.0,
            // the second to fltsim.1. The order in the table therefore matters.
            aircraft.sHeader = QStringLiteral("fltsim.%1").arg(section++);
            aircraft.Load(false);
            // Called whether or not the aircraft could be loaded, so the visitor has to judge that
            // itself. The aircraft lives only for this pass of the loop, so no reference to it may
            // be kept.
            visit(row.step, aircraft, ImagesFolder + QString::fromLatin1(picture));
        }
    }
}

// A row stands for one panel with one picture, unlike an aircraft row, which lists several. Here
// too the visitor is called without a check of the load.
template <class Visit> void forEachStockPanel(const Visit &visit)
{
    for (const DefaultPanelPicture &row : DefaultPanelPictureTable) {
        CPanel panel;
        panel.sConfigurationFile = stockPath(row.inSimObjects, row.panelCfg);
        panel.Load();
        visit(row.step, panel, ImagesFolder + QString::fromLatin1(row.picture));
    }
}

} // namespace

bool DefaultPictures_CopyOut()
{
    if (ImagesFolder.isEmpty() || !Folder_Create(ImagesFolder))
        return false;
    // One failed picture turns the result False but does not stop the others from being copied.
    bool complete = true;
    QDirIterator shipped(QStringLiteral(":/pictures/Images"), QDir::Files);
    while (shipped.hasNext()) {
        const QString resource = shipped.next();
        const QString target = ImagesFolder + shipped.fileName();
        // A file already there is kept whatever it holds, so repeated calls write only what is
        // missing.
        if (File_Exists(target))
            continue;
        QFile in(resource);
        // A resource that cannot be read gives an empty array, which counts as a failure below, so
        // no empty picture file is written.
        const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        // Written whole beside the target and renamed: a full disk leaves no half picture.
        // The write is flushed before the commit: a small picture sits in the
        // write buffer, and a commit does not see that flushing it failed.
        const QString host = HostPath_FromProgramPath(target);
        QSaveFile out(host);
        if (bytes.isEmpty() || host.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush() || !out.commit())
            complete = false;
        // Done after a failed write as well, since the file was written through Qt by its host
        // path.
        Drives_Cache_Invalidate(host);
    }
    return complete;
}

void DefaultPictures_FirstStart()
{
    if (Registry_GetBoolean(RegSection_Startup(), RegValue_DefaultPicturesLoaded(), false))
        return;
    DefaultPictures_CopyOut();
    DefaultPictures_Reload();
    // Stored last, so a start that is broken off earlier does the work again next time. The result
    // of the copying does not affect it.
    Registry_SaveBoolean(RegSection_Startup(), RegValue_DefaultPicturesLoaded(), true);
}

void DefaultPictures_Reload()
{
    // Has to come first, because the panel and aircraft steps take their source pictures from
    // ImagesFolder.
    DefaultPictures_CopyOut();
    MousePointer_Set(11);
    ControlStatusBar_PanelText_Set(QStringLiteral("Assigning default pictures to panels..."));
    PanelPictures_Default_Assign();
    ControlStatusBar_PanelText_Set(QStringLiteral("Assigning default pictures to aircraft..."));
    AircraftPictures_Default_Assign();
    ControlStatusBar_PanelText_Set(QStringLiteral("Assigning default pictures to scenery..."));
    SceneryPictures_Default_Assign();
    ControlStatusBar_PanelText_Set(QString());
    MousePointer_Set(0);
}

void PanelPictures_Default_Assign()
{
    ProgressBarEx_Start(0, 24, QString(), QString());
    // Starts at -1 so that even a first step of 0 moves the bar. Rows with steps 0, 0, 1 update it
    // twice, not three times.
    int step = -1;
    // One manager serves all rows and is pointed at the next panel by Initialize; a row where that
    // fails is skipped.
    CAddonPictureMgrFSX manager;
    forEachStockPanel([&](int rowStep, const CPanel &panel, const QString &picture) {
        if (rowStep != step)
            ProgressBarEx_Value_Set(step = rowStep, QString());
        if (manager.Initialize(1, picture, nullptr, &panel))
            thumbnailFill(manager);
    });
    ProgressBarEx_Stop(QString(), true, true);
}

// Works like the panel function, but the pictures of one aircraft row share a step, so the bar
// moves at most once for them.
void AircraftPictures_Default_Assign()
{
    ProgressBarEx_Start(0, 24, QString(), QString());
    int step = -1;
    CAddonPictureMgrFSX manager;
    forEachStockVariant([&](int rowStep, const CAircraft &aircraft, const QString &picture) {
        if (rowStep != step)
            ProgressBarEx_Value_Set(step = rowStep, QString());
        if (manager.Initialize(0, picture, &aircraft, nullptr))
            thumbnailFill(manager);
    });
    ProgressBarEx_Stop(QString(), true, true);
}

void SceneryPictures_Default_Assign()
{
    auto scenery = std::make_shared<CSceneryMgr>();
    // Scenery that cannot be loaded ends only this step; DefaultPictures_Reload still clears the
    // status text and resets the pointer.
    if (!scenery->Scenery_All_Load())
        return;
    CAddonPictureManager manager;
    manager.Initialize(nullptr, nullptr, MainWindow_Get(), 0, 6);
    manager.InitializeScenery(scenery);
    manager.Pictures_Scenery_AssignDefault();
}

QStringList DefaultPictures_TargetFolders_Get()
{
    QStringList folders;
    QSet<QString> seen;
    const auto add = [&](CAddonPictureMgrFSX &manager) {
        const QString folder = Path_GetFolder(manager.sPictureTargetFile);
        // Folders are compared in lower case but returned as first met, so C:\A and c:\a give one
        // entry, C:\A.
        if (!folder.isEmpty() && !seen.contains(folder.toLower())) {
            seen.insert(folder.toLower());
            folders.append(folder);
        }
    };
    forEachStockVariant([&](int, const CAircraft &aircraft, const QString &) {
        CAddonPictureMgrFSX manager;
        // The source picture is empty because only the target path is wanted; nothing is written.
        // Variants that failed to load are left out here, since the walker passes them on.
        if (aircraft.intErrorCode == 0 && manager.Initialize(0, QString(), &aircraft, nullptr))
            add(manager);
    });
    forEachStockPanel([&](int, const CPanel &panel, const QString &) {
        CAddonPictureMgrFSX manager;
        if (manager.Initialize(1, QString(), nullptr, &panel))
            add(manager);
    });
    return folders;
}

void DefaultPictures_Clear()
{
    const QString what = QStringLiteral("aircraft, panel and scenery");
    const QString question =
        QStringLiteral("Are you sure you want to clear the default ") + what + QStringLiteral(" pictures?\n\n") +
        QStringLiteral("This function will disassociate pictures from the default ") + what +
        QStringLiteral(". Removing these pictures will not harm any addons. Pictures assigned to third-party addons "
                       "will not be affected.\n\nSelect Yes to proceed. Select No to abort.");
    // The second button, No, is the default, so pressing Enter at once clears nothing.
    if (MsgBox(question, vbYesNo | vbCritical | vbDefaultButton2, QStringLiteral("Confirm Clear")) != vbYes)
        return;
    MousePointer_Set(11);
    ControlStatusBar_PanelText_Set(QStringLiteral("Clearing pictures..."));
    CAircraftMgr aircraft;
    aircraft.Initialize(false, false, true, false, nullptr, nullptr);
    // The stock thumbnails go through their backups whatever was installed
    // before: the deleter is passed, not looked up.
    aircraft.AircraftPanels_ClearPictures(StockThumbnails_Delete);
    auto scenery = std::make_shared<CSceneryMgr>();
    // Aircraft and panels are already cleared here, so a failed load skips only the scenery and
    // the change is still announced.
    if (scenery->Scenery_All_Load()) {
        CAddonPictureManager manager;
        manager.Initialize(nullptr, nullptr, MainWindow_Get(), 0, 6);
        manager.InitializeScenery(scenery);
        manager.Pictures_Scenery_ClearDefault();
    }
    Forms_ChangeLevel_Set(10, nullptr);
    ControlStatusBar_PanelText_Set(QString());
    MousePointer_Set(0);
}
