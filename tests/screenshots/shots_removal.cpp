// The results of removing an add-on, filled by a real run: an aircraft
// add-on with a gauge another copy of which the simulator ships, a replaced
// effect whose original returns, a read-only file that stays, and a scenery
// area that goes from the library.
#include "Screenshots.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFileReplace.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "database/modAddonMaster.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CAddonInstaller.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CSceneryGroups.h"
#include "removal/CAddonRemover.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmProcessResults.h"
#include "ui/frmYesYesToAllNoNoToAllCancel.h"
#include "ui/modFormFactories.h"
#include "ui/modFormMembers.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// Runs a real install and then a real removal, and pictures the windows the removal leads to.
// Sample files are written first, a CAddonInstaller puts them in place, and RemovalShot_Plan reads
// the add-on back from the database by the key that installer reports, for a CAddonRemover to work
// on. The first picture copies the removal's report into this struct and builds the results window
// after the run; the second builds the question window while the removal is still running.
// Handlers, the simulator probe and the report settings are global, so each is set before the run
// that needs it and set back afterwards.
struct RemovalShotReport {
    QString title, firstTab;
    QList<QStringList> sections;
    QStringList names;
    bool checkBox = false;
};

// An installed add-on as the removal command hands it over: every file selected.
std::shared_ptr<CAddonInstallationDetails> RemovalShot_Plan(qint32 key)
{
    auto removal = std::make_shared<CAddonInstallationDetails>();
    auto group = std::make_shared<CAddon_ItemGroup>();
    CDbDatabasePtr db;
    if (Addon_Database_Open(db)) {
        CDbRecordsetPtr rs;
        // The table is opened only on an open database, and the record is read only from an open
        // table. If either step fails the group stays empty, yet a plan is still returned, so a
        // picture that lacks its files points here first.
        if (AddonMaster_Table_Open(db, rs))
            AddonItemGroup_MasterRecord_Read(rs, key, *group, true);
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    // Comes after the read, because the flag is set on the items the group holds at that moment.
    group->AddonItems_SetProcessFlagForAllItems(true);
    removal->CAddon_ItemGroup = group;
    removal->enumAddonInstallationCategory = 1;
    return removal;
}

} // namespace

// Installs a seven-file add-on over two files planted beforehand, removes it again, and shows the
// captured report in the real results window.
TARVO_SCREENSHOT(frmProcessResults_Removal)
{
    // Tells both the installer and the remover that no simulator is running, whatever runs on the
    // machine taking the pictures. It has to stay in place until Remove_Begin has returned.
    FlightSimulator_RunningProbe_Set([] { return false; });
    const QString source = QStringLiteral("C:\\users\\Public\\Downloads\\Grand Canyon Lodges\\");
    const QString area = SimulatorFolder + QStringLiteral("Addon Scenery\\Grand Canyon Lodges\\");
    const QString gauges = SimulatorFolder + QStringLiteral("Gauges\\");
    const QString effects = SimulatorFolder + QStringLiteral("Effects\\");
    // This file and the gauge below must exist before the install. The add-on brings files with
    // the same two names to the same folders, which is what gives the removal a replaced effect
    // and a stock gauge to report on.
    WinePrefixFixture::writeFile(effects + QStringLiteral("fx_gc_chimney.fx"), "the simulator's own chimney");
    WinePrefixFixture::writeFile(gauges + QStringLiteral("Cessna172.dll"), "stock gauge");
    const struct {
        const char *name;
        QString target;
    } files[] = {
        {"gc_lodges.bgl", area + QStringLiteral("scenery\\")},
        {"gc_lodge_roof.dds", area + QStringLiteral("texture\\")},
        {"gc_lodge_walls.dds", area + QStringLiteral("texture\\")},
        {"fx_gc_chimney.fx", effects},
        {"Cessna172.dll", gauges},
        {"gc_radio.gau", gauges + QStringLiteral("Grand Canyon\\")},
        {"Read Me (Lodges).txt", area},
    };
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    for (const auto &f : files) {
        const QString name = QString::fromUtf8(f.name);
        // Every source file is 4096 bytes of the letter g, so the add-on's effect and gauge differ
        // in content and size from the short texts planted above.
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
    plan->enumAddonInstallationCategory = 1;
    plan->CSceneryMetaGroup = std::make_shared<CSceneryMetaGroup>();
    auto sceneryGroup = std::make_shared<CSceneryGroup>();
    sceneryGroup->boolUpdateSceneryLibrary = true;
    sceneryGroup->sSceneryLibraryTitle = QStringLiteral("Grand Canyon Lodges");
    sceneryGroup->boolActivateSceneryLibraryEntry = true;
    qint32 sceneryKey = 0;
    // The group is added before the loop below, which needs the resulting sceneryKey to tie the
    // scenery file to it.
    plan->CSceneryMetaGroup->Add(sceneryGroup, false, sceneryKey);
    // Of the seven files only gc_lodges.bgl matches, so it alone is linked to the scenery group.
    // Its path is the area folder itself, not the scenery folder below it that the file is
    // installed to.
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
        if (e.item->sName.endsWith(QLatin1String(".bgl"))) {
            e.item->lngKey_AssociatedSceneryGroup = sceneryKey;
            e.item->sScenery_Path = area;
        }
    }
    // Two targets already exist, so the install may ask about replacing them. Answering Yes to All
    // here keeps the run from waiting for a user.
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) { return qint16(vbYesToAll); });
    const bool showInstall = ShowInstallationReport;
    // The install only prepares the removal, so its own report is kept off the screen; the user's
    // setting returns right after the run.
    ShowInstallationReport = false;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    installer.Install_Begin();
    ShowInstallationReport = showInstall;
    ReplaceQuestion_Install({});
    // The read-me was made read-only meanwhile.
    ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(area + QStringLiteral("Read Me (Lodges).txt"))).constData(),
            0444);

    // Removed as the removal command hands it over.
    const auto removal = RemovalShot_Plan(installer.AddonMasterKey());
    RemovalShotReport report;
    // Keeps the report instead of showing a window. The two unnamed flags are dropped, and the
    // rest is stored in the order of the struct's fields: title, first tab, sections, names, check
    // box. The lambda refers to the local report, so it must not be called once this function has
    // ended.
    ProcessResults_Install([&report](const QString &t, const QList<QStringList> &m, bool, bool, bool box,
                                     const QString &first, const QStringList &c) {
        report = RemovalShotReport{t, first, m, c, box};
        return true;
    });
    const bool showRemoval = ShowRemovalReport;
    // Switched on whatever the setting was, because the picture is built from what the report
    // handler receives.
    ShowRemovalReport = true;
    CAddonRemover remover;
    remover.CAddonInstallationDetails = removal;
    remover.enumRemovalMethod = RemovalMethod_Delete;
    remover.lngTotalAddonsBeingRemoved = 3;
    remover.Remove_Begin();
    ShowRemovalReport = showRemoval;
    FlightSimulator_RunningProbe_Set(nullptr);

    // Takes the place of the capturing handler above, now that the run is over and the report is
    // complete.
    ProcessResults_Window_Install();
    auto *w = shot.own(new frmProcessResults);
    w->setWindowTitle(report.title);
    // The first tab and the check box are set before Form_PrepareToShow and the messages are added
    // after it, the same order the plain results window picture uses.
    w->sTabToShowFirst = report.firstTab;
    w->boolDisplayTheShowReportCheckbox = report.checkBox;
    w->Form_PrepareToShow();
    w->Form_Messages_Add(report.sections, false, false, report.names);
    shot.show(w);
    shot.save(QStringLiteral("frmProcessResults_Removal"), w);
}

// The question a removal asks when other aircraft alias the panel it takes
// away: a real run over a panel that two aircraft borrow, answered No.
TARVO_SCREENSHOT(frmYesYesToAllNoNoToAllCancel_PanelDependency)
{
    // As in the other removal picture, the probe answers no for the install and the removal alike,
    // and is reset at the end.
    FlightSimulator_RunningProbe_Set([] { return false; });
    const QString airplanes = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\");
    const QString source = QStringLiteral("C:\\users\\Public\\Downloads\\Cub Classic Panel\\");
    const QString target = airplanes + QStringLiteral("Piper Cub Classic\\panel\\");
    WinePrefixFixture::writeFile(source + QStringLiteral("panel.cfg"),
                                 "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nsize_mm=1024,768\r\n");
    // Each borrower gets a panel.cfg holding only an alias, written relative to the Airplanes
    // folder. "Piper Cub Classic\panel" is the folder in target, so removing the add-on's
    // panel.cfg takes the panel from both aircraft.
    for (const char *borrower : {"Cub Float Repaint", "Cub Tundra Tires"})
        WinePrefixFixture::writeFile(airplanes + QString::fromLatin1(borrower) + QStringLiteral("\\panel\\panel.cfg"),
                                     "[fltsim]\r\nalias=Piper Cub Classic\\panel\r\n");
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    auto item = std::make_shared<CAddon_Item>();
    item->sName = item->sName_Installation = item->sName_PreferredInstallation = QStringLiteral("panel.cfg");
    item->sFolder_Current = source;
    item->sFolder_Installation = target;
    item->boolProcess = true;
    qint32 itemKey = 0;
    plan->CAddon_ItemGroup->Add(item, false, itemKey);
    plan->sAddonName = QStringLiteral("Cub Classic Panel");
    plan->enumAddonInstallationCategory = 1;
    const bool showInstall = ShowInstallationReport;
    ShowInstallationReport = false;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    installer.Install_Begin();
    ShowInstallationReport = showInstall;

    const auto removal = RemovalShot_Plan(installer.AddonMasterKey());

    // The real window, shown as the removal asks, then answered No.
    const QHash<QString, FormFactory> factories = Forms_Factories_Get();
    // This overwrites an entry in the shared factory table, which is why the whole table was
    // copied just before. The handler installed next builds the window instead.
    Forms_Factory_Register(QStringLiteral("frmYesYesToAllNoNoToAllCancel"), nullptr);
    // Called from within Remove_Begin when the question comes up. It copies the question's fields
    // into a real window, saves the picture and returns the answer at once, so nothing waits for a
    // click.
    const ConfirmDialogWindow previous = ConfirmDialog_Window_Install([&shot](const ConfirmDialogQuestion &question) {
        auto *w = shot.own(new frmYesYesToAllNoNoToAllCancel);
        w->mintShowMode = question.showMode;
        w->mintButtonChoice = question.initialButton;
        w->mlngFormHeight = question.windowHeight;
        w->mbool_cmdCancel = question.showCancel;
        w->setWindowTitle(question.caption);
        w->msMessage = question.message;
        w->msCheckBoxMessage = question.checkBoxText;
        w->boolCheckBoxDefaultChecked = question.checkBoxDefault;
        w->Form_PrepareToShow();
        // The window gives its size in twips, and at 96 pixels to the inch one pixel is 1440 / 96
        // = 15 twips; a width of 6000 would become 400 pixels.
        shot.show(w, w->WindowWidthTwips() / 15, w->WindowHeightTwips() / 15);
        shot.save(QStringLiteral("frmYesYesToAllNoNoToAllCancel_PanelDependency"), w);
        return ConfirmDialogAnswer{7, 0, false};
    });
    CAddonRemover remover;
    remover.CAddonInstallationDetails = removal;
    remover.enumRemovalMethod = RemovalMethod_Delete;
    remover.Remove_Begin();
    // Put back only now, since the question is asked during Remove_Begin. The factory table
    // follows, which also undoes the null entry.
    ConfirmDialog_Window_Install(previous);
    Forms_Factories_Set(factories);
    FlightSimulator_RunningProbe_Set(nullptr);
}
