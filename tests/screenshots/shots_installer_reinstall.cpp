// The results of an import of content found on disk and of a reinstallation
// from the File Cabinet, each filled by a real run, and the rename dialog of
// a panel folder refusing a name the aircraft cannot use.
#include "Screenshots.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "archives/CZIP.h"
#include "common/modRunners.h"
#include "database/modAddonMaster.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CAddonInstaller.h"
#include "install/modAddonImport.h"
#include "install/modItemFolderRename.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CSceneryGroups.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmItem_Rename.h"
#include "ui/frmProcessResults.h"

#include <QLineEdit>

namespace {

// The report a run asked for, captured instead of shown modally.
struct CapturedReport {
    // These fields are filled during the run and read by window() after it. If no report arrives,
    // they stay empty and the window has nothing to show.
    QString title, firstTab;
    QList<QStringList> sections;
    QStringList names;
    bool checkBox = false;

    // Must be called before the run whose report is wanted. The callback holds this object's
    // address, so the object has to stay alive and in place until the run is over.
    void capture()
    {
        ProcessResults_Install([this](const QString &t, const QList<QStringList> &m, bool, bool, bool box,
                                      const QString &first, const QStringList &c) {
            title = t;
            sections = m;
            names = c;
            firstTab = first;
            checkBox = box;
            return true;
        });
    }

    // Call it after the run. The captured title, tab and checkbox flag are set before
    // Form_PrepareToShow and the messages added after it; showing and saving are left to the
    // caller.
    frmProcessResults *window(ShotContext &shot) const
    {
        ProcessResults_Window_Install();
        auto *w = shot.own(new frmProcessResults);
        w->setWindowTitle(title);
        w->sTabToShowFirst = firstTab;
        w->boolDisplayTheShowReportCheckbox = checkBox;
        w->Form_PrepareToShow();
        w->Form_Messages_Add(sections, false, false, names);
        return w;
    }
};

// Writes the files straight into the given folder and describes them as items lying there, with no
// destination set, since an import deals with content already in place. With an empty file list
// nothing is written and the group has no items.
std::shared_ptr<CAddon_ItemGroup> reinstallShot_Group(const QString &name, const QString &folder,
                                                      const QStringList &files)
{
    auto group = std::make_shared<CAddon_ItemGroup>();
    group->sGroupName = name;
    group->lngSource_Type = 2;
    for (const QString &file : files) {
        WinePrefixFixture::writeFile(folder + file, QByteArray(1024, 'x'));
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = file;
        item->sFolder_Current = folder;
        qint32 key = 0;
        group->Add(item, false, key);
    }
    return group;
}

} // namespace

TARVO_SCREENSHOT(frmProcessResults_Import)
{
    // Replaces the check for a running simulator with a fixed "no", so the result does not depend
    // on what runs on the machine.
    FlightSimulator_RunningProbe_Set([] { return false; });
    const QString scenery = SimulatorFolder + QStringLiteral("Addon Scenery\\");
    const QString airplanes = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\");
    CAddons_ItemGroups groups;
    // Three cases in one report: a scenery with two files, a panel with two files whose group name
    // contains quotation marks, and a group without any files.
    groups.Add(true,
               reinstallShot_Group(QStringLiteral("Lake Tahoe Marinas"),
                                   scenery + QStringLiteral("Lake Tahoe Marinas\\scenery\\"),
                                   {QStringLiteral("tahoe_marinas.bgl"), QStringLiteral("tahoe_docks.bgl")}),
               true);
    groups.Add(true, reinstallShot_Group(QStringLiteral("Piper Cub \"Yellow\" Panel"),
                                         airplanes + QStringLiteral("Piper J-3 Cub\\panel.yellow\\"),
                                         {QStringLiteral("panel.cfg"), QStringLiteral("cub_yellow.gau")}),
               true);
    groups.Add(true, reinstallShot_Group(QStringLiteral("Mooney Bravo Sounds (empty folder)"),
                                         airplanes + QStringLiteral("Mooney Bravo\\sound.old\\"), {}),
               true);
    CapturedReport report;
    // The callback has to be in place before the import starts, because the report is handed over
    // while it runs.
    report.capture();
    Addon_Install_ImportGroups(groups, nullptr, false);
    // Removes the fixed answer again, so it does not carry over to other pictures.
    FlightSimulator_RunningProbe_Set(nullptr);
    auto *w = report.window(shot);
    shot.show(w);
    shot.save(QStringLiteral("frmProcessResults_Import"), w);
}

// Two runs build on each other. The first installer stores the add-on and so obtains a master key;
// the record under that key is read back from the database and given to a second installer, which
// reinstalls it. Only the second run's report is captured and shown.
TARVO_SCREENSHOT(frmProcessResults_Reinstall)
{
    FlightSimulator_RunningProbe_Set([] { return false; });
    const QString source = QStringLiteral("C:\\users\\Public\\Downloads\\Grand Canyon Lodges\\");
    // The area is the parent of the scenery and texture folders. It serves both to build the
    // targets and as the items' scenery path.
    const QString area = SimulatorFolder + QStringLiteral("Addon Scenery\\Grand Canyon Lodges\\");
    const struct {
        const char *name;
        QString target;
    } files[] = {
        {"gc_lodges.bgl", area + QStringLiteral("scenery\\")},
        {"gc_lodge_roof.dds", area + QStringLiteral("texture\\")},
        {"gc_lodge_walls.dds", area + QStringLiteral("texture\\")},
        {"fx_gc_chimney.fx", SimulatorFolder + QStringLiteral("Effects\\")},
    };
    // First kept in the File Cabinet only.
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    for (const auto &f : files) {
        const QString name = QString::fromUtf8(f.name);
        WinePrefixFixture::writeFile(source + name, QByteArray(4096, 'g'));
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = item->sName_PreferredInstallation = name;
        item->sFolder_Current = source;
        item->sFolder_Installation = f.target;
        item->boolProcess = true;
        qint32 key = 0;
        plan->CAddon_ItemGroup->Add(item, false, key);
    }
    plan->sAddonName = QStringLiteral("Grand Canyon Lodges");
    plan->enumAddonInstallationCategory = 2;
    // Its scenery asks for an area of the library.
    plan->CSceneryMetaGroup = std::make_shared<CSceneryMetaGroup>();
    auto sceneryGroup = std::make_shared<CSceneryGroup>();
    sceneryGroup->boolUpdateSceneryLibrary = true;
    sceneryGroup->sSceneryLibraryTitle = QStringLiteral("Grand Canyon Lodges");
    sceneryGroup->boolActivateSceneryLibraryEntry = true;
    qint32 sceneryKey = 0;
    // Add supplies sceneryKey, so the loop below, which hands the key to the items, has to come
    // after it.
    plan->CSceneryMetaGroup->Add(sceneryGroup, false, sceneryKey);
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
        // Of the four files, just gc_lodges.bgl passes this test. It gets the key and the area's
        // folder, not the scenery subfolder it is installed to; the textures and the effect stay
        // without a scenery group.
        if (e.item->sName.endsWith(QLatin1String(".bgl"))) {
            e.item->lngKey_AssociatedSceneryGroup = sceneryKey;
            e.item->sScenery_Path = area;
        }
    }
    // The report is switched off for this run because the capturing callback is not installed
    // until later. The old value is put back straight after the run.
    const bool showInstall = ShowInstallationReport;
    ShowInstallationReport = false;
    // This object has to outlive its run, since its AddonMasterKey() is needed to find the stored
    // record.
    CAddonInstaller keeper;
    keeper.CAddonInstallationDetails = plan;
    keeper.Install_Begin();
    ShowInstallationReport = showInstall;

    // Then reinstalled, as the reinstall command hands it over.
    auto again = std::make_shared<CAddonInstallationDetails>();
    auto group = std::make_shared<CAddon_ItemGroup>();
    CDbDatabasePtr db;
    // The record is read only if both the database and the table open; otherwise the group stays
    // empty and the test goes on with it. The recordset is closed before the database it belongs
    // to, whether or not the table opened.
    if (Addon_Database_Open(db)) {
        CDbRecordsetPtr rs;
        if (AddonMaster_Table_Open(db, rs))
            AddonItemGroup_MasterRecord_Read(rs, keeper.AddonMasterKey(), *group, true);
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    // Unlike the first plan, this one gets no items or targets by hand: what is known about the
    // files comes from the record read above. The archive object is made from the same group, so
    // it has to follow the reading.
    again->CAddon_ItemGroup = group;
    again->enumAddonSource = CAddonInstallationDetails::SourceArchive;
    again->enumAddonInstallationCategory = 2;
    again->CZIP = group->Addon_ConfigureZipClass(true);
    CapturedReport report;
    report.capture();
    // A reinstallation has a setting of its own, separate from ShowInstallationReport used for the
    // first run. It is forced on and restored in the same way.
    const bool showReinstall = ShowReinstallReport;
    ShowReinstallReport = true;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = again;
    // Set to 2 although a single add-on is reinstalled here, as if it were one of a pair. The
    // value must be in place before Reinstall_Begin.
    installer.lngTotalAddonsBeingReinstalled = 2;
    installer.Reinstall_Begin();
    ShowReinstallReport = showReinstall;
    FlightSimulator_RunningProbe_Set(nullptr);
    auto *w = report.window(shot);
    shot.show(w);
    shot.save(QStringLiteral("frmProcessResults_Reinstall"), w);
}

// The rename dialog as a panel of an aircraft offers it: only the panel
// folder, and a name the aircraft cannot use refused in its status bar.
TARVO_SCREENSHOT(frmItem_Rename_PanelFolder)
{
    auto *w = shot.own(new frmItem_Rename);
    // The lambda adapts the shared validator to the dialog's callback. It passes on the name, the
    // message and the original name by reference, so the validator can change them; the standalone
    // flag it also requires is a local that is dropped after the call.
    w->InitializeForm(QStringLiteral("panel\\"), QStringLiteral("Rename/Move Folder"),
                      QStringLiteral("Enter a new folder name for this panel."),
                      [](QString &name, QString &message, QString &original) {
                          bool standalone = false;
                          return ItemFolder_NewName_Validate(1, standalone, name, message, original);
                      });
    w->Form_PrepareToShow();
    shot.show(w);
    // The name is typed and confirmed from code. The picture depends on the refusal: the dialog
    // stays open with the message in it, so it is saved without being shown again.
    w->txtItem->setText(QStringLiteral("My Panel (IFR)"));
    w->cmdOK_Click();
    shot.save(QStringLiteral("frmItem_Rename_PanelFolder"), w);
}
