// The results window at the end of an installation, filled by real runs: a
// repaint pack whose files go to an aircraft, the gauges and the storage
// folder, one gauge kept back by a newer file already installed; and an
// aircraft add-on with its panel alias and a new variant.
#include "Screenshots.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFileReplace.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modAircraftPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CAddonInstaller.h"
#include "install/modAddonFileInstall.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CTextureGroups.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmProcessResults.h"

#include <QTabBar>

#include <QDateTime>
#include <QFile>

// Builds an installation plan by hand, lets CAddonInstaller carry it out on files in the fixture's
// prefix, and shows what the run reported. Two callbacks stand in for the dialogs: one answers
// replace questions, the other copies the report into local variables. The window is then filled
// from those copies, so the order is plan, callbacks, run, window.
TARVO_SCREENSHOT(frmProcessResults_Installation)
{
    const QString source = QStringLiteral("C:\\users\\Public\\Downloads\\Beech KingAir 350 Repaint\\");
    // SimulatorFolder is followed directly by a folder name, so it has to end with a backslash.
    // The storage folder is joined with a leading backslash further down instead.
    const QString aircraft = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Beech_King_Air_350\\");
    const QString storage = UiText_StorageFolder_Get();
    // Nine files with three kinds of destination: five go to the texture folder, two to the gauges
    // and two to the storage folder or its Docs subfolder.
    const struct {
        const char *name;
        QString target;
    } files[] = {
        {"texture.cfg", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KingAir350_T.bmp", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KingAir350_T_bump.bmp", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KingAir350_Wings_T.bmp", aircraft + QStringLiteral("texture.n350ka\\")},
        {"thumbnail.jpg", aircraft + QStringLiteral("texture.n350ka\\")},
        {"KA350_Radio.gau", GaugesFolder},
        {"KA350_Autopilot.gau", GaugesFolder},
        {"Read Me First.txt", storage},
        {"Paint Kit Notes.htm", storage + QStringLiteral("\\Docs\\")},
    };
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    for (const auto &f : files) {
        const QString name = QString::fromUtf8(f.name);
        // The source file must really exist, because the installer works on the disk and not just
        // on the plan.
        WinePrefixFixture::writeFile(source + name, QByteArray(4096, 'x'));
        auto item = std::make_shared<CAddon_Item>();
        // All three names are the same, so the plan asks for no renaming.
        item->sName = item->sName_Installation = item->sName_PreferredInstallation = name;
        item->sFolder_Current = source;
        item->sFolder_Installation = f.target;
        item->boolProcess = true;
        // Add takes its last argument from a variable; the value is not used afterwards in this
        // test.
        qint32 key = 0;
        plan->CAddon_ItemGroup->Add(item, false, key);
    }
    plan->sAddonName = QStringLiteral("Beech King Air 350 N350KA Repaint");
    plan->enumAddonInstallationCategory = 1;
    // The autopilot gauge installed already is newer than the pack's.
    const QString newer = GaugesFolder + QStringLiteral("KA350_Autopilot.gau");
    WinePrefixFixture::writeFile(newer, QByteArray(2048, 'n'));
    {
        // ReadWrite opens the file without truncating it, so the 2048 bytes stay, and setFileTime
        // needs an open file. A date 30 days ahead is later than that of the pack's gauge, which
        // was written moments ago, however coarse the file system's time stamps are.
        QFile f(WinePrefixFixture::hostPath(newer));
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::currentDateTime().addDays(30), QFileDevice::FileModificationTime);
    }
    intFileReplaceYesMethod = 1;
    // Answers Yes to whatever is asked, so the run cannot stop at a dialog that nobody would
    // close.
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) { return qint16(vbYes); });

    QString title, firstTab;
    QList<QStringList> sections;
    QStringList names;
    // The callback writes to the four locals above by reference, so it must not be called once
    // this function has returned. The three flags are ignored.
    ProcessResults_Install([&](const QString &t, const QList<QStringList> &m, bool, bool, bool, const QString &first,
                               const QStringList &c) {
        title = t;
        sections = m;
        names = c;
        firstTab = first;
        return false;
    });
    // The setting is global, so it is forced on for this run and put back afterwards; later
    // pictures then see the value they would have had without this one.
    const bool showReport = ShowInstallationReport;
    ShowInstallationReport = true;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    installer.Install_Begin();
    ShowInstallationReport = showReport;
    ProcessResults_Window_Install();
    // An empty function takes the automatic answer out again once the run is over.
    ReplaceQuestion_Install({});

    // The window as the run opens it, without waiting for its OK.
    auto *w = shot.own(new frmProcessResults);
    w->setWindowTitle(title);
    // The title and the first tab are set before Form_PrepareToShow, while the messages are added
    // after it.
    w->sTabToShowFirst = firstTab;
    w->Form_PrepareToShow();
    w->Form_Messages_Add(sections, false, false, names);
    shot.show(w);
    shot.save(QStringLiteral("frmProcessResults_Installation"), w);
    // The first picture shows the tab the run asked for; this second one, from the same window,
    // shows the leftmost tab.
    w->tabstripMessageCategories->setCurrentIndex(0);
    shot.show(w);
    shot.save(QStringLiteral("frmProcessResults_Installation_Installed"), w);
}

// An aircraft add-on: the aircraft, its panel placed in a folder of the
// user's choice (an alias is made in the aircraft's panel folder), and a
// repaint of the stock Cessna that becomes a new variant.
TARVO_SCREENSHOT(frmProcessResults_AircraftAddon)
{
    AircraftFolders_Load();
    const QString source = QStringLiteral("C:\\users\\Public\\Downloads\\Cessna 172 Bush Pack\\");
    const QString airplanes = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\");
    // The three destinations differ on purpose. The aircraft gets a folder of its own, its panel
    // lies outside that folder under Shared Panels, and the repaint goes inside the stock
    // aircraft's folder.
    const QString bush = airplanes + QStringLiteral("C172 Bush\\");
    const QString panels = airplanes + QStringLiteral("Shared Panels\\C172 Bush Panel\\");
    const QString stock = airplanes + QStringLiteral("C172\\");
    const QString repaint = stock + QStringLiteral("texture.bush\\");
    // The targets reuse the variables above, because the loop further down compares them as
    // strings to decide what each file belongs to. The section name in aircraft.cfg has to match
    // the aircraft's sHeader.
    const struct {
        const char *name;
        QByteArray content;
        QString target;
    } files[] = {
        {"aircraft.cfg", "[fltsim.0]\r\ntitle=Cessna 172 Bush\r\nsim=c172\r\npanel=\r\nsound=\r\n", bush},
        {"c172_bush.air", QByteArray(2048, 'a'), bush},
        {"panel.cfg", "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nfile=bush_panel.bmp\r\n", panels},
        {"bush_panel.bmp", QByteArray(8192, 'b'), panels},
        {"c172_bush_t.bmp", QByteArray(8192, 't'), repaint},
        {"Bush Pack Read Me.txt", "Read me", UiText_StorageFolder_Get()},
    };
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    plan->boolNeedAircraftStep = true;
    plan->CAircraftMetaGroup = std::make_shared<CAircraftMetaGroup>();
    auto group = std::make_shared<CAircraftGroup>();
    qint32 groupKey = 0;
    // Add fills in groupKey, which the items refer to later. The group is still empty here and
    // gets its aircraft afterwards through the same shared pointer.
    plan->CAircraftMetaGroup->Add(group, groupKey);
    auto aircraft = std::make_shared<CAircraft>();
    // The number 1 appears three times and has to agree: here, as the collection key "1", and in
    // lngKey_AssociatedAircraft of the items.
    aircraft->lngKey = 1;
    aircraft->sHeader = QStringLiteral("fltsim.0");
    aircraft->sAircraftDefaultFolder = bush;
    // The aircraft expects its panel here, below its own folder, while the CPanel object further
    // down names the shared folder. That difference is what calls for the alias.
    aircraft->sAircraftPanelDefaultFolder = bush + QStringLiteral("panel\\");
    aircraft->sAircraftSoundDefaultFolder = bush + QStringLiteral("sound\\");
    aircraft->sAircraftTextureDefaultFolder = bush + QStringLiteral("texture\\");
    group->colAircraftGroup().Add(QStringLiteral("1"), aircraft);
    plan->CPanelMetaGroup = std::make_shared<CPanelMetaGroup>();
    auto panel = std::make_shared<CPanel>();
    panel->sPanelDefaultFolder = panels;
    panel->enumPanelInstallationMethod = 1;
    qint32 panelKey = 0;
    plan->CPanelMetaGroup->Add(panel, panelKey);
    plan->CTextureMetaGroup = std::make_shared<CTextureMetaGroup>();
    auto textures = std::make_shared<CTextureGroup>();
    textures->boolCreateNewAircraftVariant = true;
    // The default folder is that of the stock aircraft, and sTexture holds the full path of the
    // new texture folder, not just its name.
    textures->sTextureDefaultFolder = stock;
    textures->sTitle = QStringLiteral("Cessna Skyhawk 172SP Bush");
    textures->sVariation = QStringLiteral("Bush");
    textures->sTexture = repaint;
    qint32 textureKey = 0;
    plan->CTextureMetaGroup->Add(textures, false, textureKey);
    for (const auto &f : files) {
        const QString name = QString::fromUtf8(f.name);
        WinePrefixFixture::writeFile(source + name, f.content);
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = item->sName_PreferredInstallation = name;
        item->sFolder_Current = source;
        item->sFolder_Installation = f.target;
        item->boolProcess = true;
        // Links files to the plan's groups by destination. The two files for bush get the
        // aircraft's keys, the two for panels get these and the panel's key as well, and the
        // repaint and the readme get neither. The keys come from the Add calls above, so this loop
        // has to run after them.
        if (f.target == bush || f.target == panels) {
            item->lngKey_AssociatedAircraftGroup = groupKey;
            item->lngKey_AssociatedAircraft = 1;
        }
        if (f.target == panels)
            item->lngKey_AssociatedPanel = panelKey;
        qint32 key = 0;
        plan->CAddon_ItemGroup->Add(item, false, key);
    }
    plan->sAddonName = QStringLiteral("Cessna 172 Bush Pack");
    plan->enumAddonInstallationCategory = 1;
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) { return qint16(vbYes); });

    QString title, firstTab;
    QList<QStringList> sections;
    QStringList names;
    ProcessResults_Install([&](const QString &t, const QList<QStringList> &m, bool, bool, bool, const QString &first,
                               const QStringList &c) {
        title = t;
        sections = m;
        names = c;
        firstTab = first;
        return false;
    });
    const bool showReport = ShowInstallationReport;
    ShowInstallationReport = true;
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    installer.Install_Begin();
    ShowInstallationReport = showReport;
    ProcessResults_Window_Install();
    ReplaceQuestion_Install({});

    auto *w = shot.own(new frmProcessResults);
    w->setWindowTitle(title);
    w->sTabToShowFirst = firstTab;
    w->Form_PrepareToShow();
    w->Form_Messages_Add(sections, false, false, names);
    // The tab is looked up by its caption, so the picture does not depend on its position. If no
    // tab has this caption, the current one stays.
    for (int i = 0; i < w->tabstripMessageCategories->count(); ++i)
        if (w->tabstripMessageCategories->tabText(i) == QStringLiteral("Special Actions"))
            w->tabstripMessageCategories->setCurrentIndex(i);
    shot.show(w);
    shot.save(QStringLiteral("frmProcessResults_AircraftAddon"), w);
}
