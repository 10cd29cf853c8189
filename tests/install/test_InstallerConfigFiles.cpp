// The configuration files of an aircraft add-on: the aircraft's folders, and
// the panel aliases that make the aircraft use the panel the user placed.
#include "InstallerTestFixture.h"

#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "pictures/FreeImageIO.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "platform/HostFiles.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"

namespace tarvo_test_InstallerConfigFiles {

namespace {

// It has no "alias=" text, so FalconPlan leaves the panel's sAlias empty for it. The tests compare
// installed files with it byte for byte, CRLF line ends included.
const QByteArray kPanelCfg = "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nfile=panel.bmp\r\n";

// Built anew on each call from the current SimulatorFolder. It ends in a backslash, as do the
// folders made from it, because callers append names directly.
QString Airplanes()
{
    return SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\");
}

} // namespace

// Prepares installations of one aircraft, Falcon. A test takes a plan from FalconPlan, adjusts it,
// hands it to a CAddonInstaller and runs Install_Begin; it then checks the report lines, the
// recorded rows and the files on disk. AliasTarget reads a written panel.cfg back through CPanel,
// so the tests check where an alias leads and not how it is spelled.
class InstallerConfigFilesTest : public InstallerTest
{
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        AircraftFolders_Load();
    }

    QString Falcon() const { return Airplanes() + QStringLiteral("Falcon\\"); }

    // An aircraft add-on: its aircraft.cfg goes to the Falcon folder, each
    // panel (name -> folder, panel.cfg content) to its own folder.
    std::shared_ptr<CAddonInstallationDetails> FalconPlan(const QList<std::pair<QString, QByteArray>> &panels,
                                                          const QStringList &panelFolders, qint32 method)
    {
        // The empty panel= and sound= entries mean that the aircraft uses its plain panel and
        // sound folders, the same ones that are set as default folders below.
        QList<InstallFileSpec> specs{{QStringLiteral("aircraft.cfg"),
                                      "[fltsim.0]\r\ntitle=Falcon\r\nsim=falcon\r\npanel=\r\nsound=\r\n", Falcon()}};
        // The two lists run in parallel: panels[i] goes to panelFolders[i], so panelFolders needs
        // at least as many entries as panels. With both empty, as in the sound test, the plan
        // holds just aircraft.cfg.
        for (int i = 0; i < panels.size(); ++i)
            specs << InstallFileSpec{panels[i].first, panels[i].second, panelFolders[i]};
        auto plan = FolderPlan(QStringLiteral("Falcon"), specs);
        plan->boolNeedAircraftStep = true;
        plan->CAircraftMetaGroup = std::make_shared<CAircraftMetaGroup>();
        auto group = std::make_shared<CAircraftGroup>();
        // Add hands the new group's key back through this variable; the items below need it to
        // refer to the group.
        qint32 groupKey = 0;
        plan->CAircraftMetaGroup->Add(group, groupKey);
        auto falcon = std::make_shared<CAircraft>();
        // This key has to agree with the "1" the aircraft is added under and with the
        // lngKey_AssociatedAircraft given to the items, or the items would point at no aircraft.
        falcon->lngKey = 1;
        falcon->sHeader = QStringLiteral("fltsim.0");
        falcon->sAircraftDefaultFolder = Falcon();
        falcon->sAircraftModelDefaultFolder = Falcon() + QStringLiteral("model\\");
        falcon->sAircraftPanelDefaultFolder = Falcon() + QStringLiteral("panel\\");
        falcon->sAircraftSoundDefaultFolder = Falcon() + QStringLiteral("sound\\");
        falcon->sAircraftTextureDefaultFolder = Falcon() + QStringLiteral("texture\\");
        group->colAircraftGroup().Add(QStringLiteral("1"), falcon);
        plan->CPanelMetaGroup = std::make_shared<CPanelMetaGroup>();
        QList<qint32> panelKeys;
        for (int i = 0; i < panels.size(); ++i) {
            auto panel = std::make_shared<CPanel>();
            panel->sPanelDefaultFolder = panelFolders[i];
            panel->enumPanelInstallationMethod = method;
            // Set whatever the method is, so the installation method alone decides between the
            // runs with and without an alias in the first test.
            panel->boolAutomaticallyCreatePanelAlias = true;
            const QString text = QString::fromLatin1(panels[i].second);
            // Takes the text between "alias=" and the end of its line. In
            // "[fltsim]\r\nalias=Other\\panel\r\n" the match is at 10, so the value starts at 16
            // and is cut at the next '\r', giving "Other\panel". The search is case-sensitive and
            // takes the first match.
            const qsizetype at = text.indexOf(QStringLiteral("alias="));
            if (at >= 0)
                panel->sAlias = text.mid(at + 6).section(QLatin1Char('\r'), 0, 0);
            qint32 key = 0;
            plan->CPanelMetaGroup->Add(panel, key);
            panelKeys << key;
        }
        // Items other than aircraft.cfg take the panel keys in turn, which relies on the
        // collection returning the items in the order of specs. Past the end of the list, value()
        // gives 0 instead of failing.
        int panel = 0;
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            e.item->lngKey_AssociatedAircraftGroup = groupKey;
            e.item->lngKey_AssociatedAircraft = 1;
            if (e.item->sName != QStringLiteral("aircraft.cfg"))
                e.item->lngKey_AssociatedPanel = panelKeys.value(panel++);
        }
        return plan;
    }

    // The folder a panel.cfg's alias leads to ("" when it is no alias).
    static QString AliasTarget(const QString &panelCfg)
    {
        CPanel panel;
        panel.sConfigurationFile = panelCfg;
        panel.Load();
        // A panel.cfg that cannot be loaded gives the same empty result as one without an alias.
        // Callers expecting a target then fail their comparison and print the file's content.
        if (panel.intErrorCode != 0 || panel.sAlias.isEmpty())
            return QString();
        // The result is compared by the callers with the full path of a panel.cfg, file name
        // included.
        return panel.Alias_ConfigurationFile_Determine(panel.sAlias);
    }
};

// Runs the same plan with installation method 1 and then 0. With 1 the panel goes to the shared
// folder and a second panel.cfg, the alias, appears in the aircraft's own panel folder; with 0 no
// alias is reported.
TEST_F(InstallerConfigFilesTest, APanelInAFolderOfTheUsersChoiceGetsAnAliasInTheAircraftsPanelFolder)
{
    const QString shared = Airplanes() + QStringLiteral("Shared Panels\\Falcon Panel\\");
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = FalconPlan({{QStringLiteral("panel.cfg"), kPanelCfg}}, {shared}, 1);
    ASSERT_TRUE(installer.Install_Begin());
    // Two files were selected but three lines are expected: the last one is for the alias file.
    // Report lines carry no folder, so the panel and its alias read alike.
    EXPECT_EQ(installer.Lines_Installed(),
              (QStringList{QStringLiteral("Aircraft.cfg was installed."), QStringLiteral("Panel.cfg was installed."),
                           QStringLiteral("Panel.cfg was installed.")}));
    EXPECT_EQ(installer.Lines_SpecialActions(), QStringList{QStringLiteral("Panel alias was created.")});
    EXPECT_EQ(Read(shared + QStringLiteral("panel.cfg")), kPanelCfg);
    // Letter case is ignored because Windows paths are the same in any case; only the place the
    // alias leads to counts.
    EXPECT_EQ(AliasTarget(Falcon() + QStringLiteral("panel\\Panel.cfg")).compare(shared + QStringLiteral("panel.cfg"), Qt::CaseInsensitive), 0)
        << Read(Falcon() + QStringLiteral("panel\\Panel.cfg")).toStdString();
    // The aircraft's folders are there, and the alias is a file of the add-on.
    for (const QString &folder : {QStringLiteral("model\\"), QStringLiteral("sound\\"), QStringLiteral("texture\\")})
        EXPECT_TRUE(Folder_Exists(Falcon() + folder)) << folder.toStdString();
    // Rows hold "[FS]" in place of the simulator folder, so the expected location is written with
    // that token and not with the real path.
    QStringList locations;
    for (const InstalledRow &row : Rows())
        locations << row.installedFolder + row.installedName;
    EXPECT_TRUE(locations.contains(QStringLiteral("[FS]\\SimObjects\\Airplanes\\Falcon\\panel\\Panel.cfg")))
        << locations.join('|').toStdString();

    // A panel placed by the default rules gets no alias.
    CAddonInstaller plain;
    // This installs over the first run's files, hence two Yes answers, for aircraft.cfg and the
    // shared panel.cfg. The first run's alias is still on disk, so the check looks at the reported
    // actions and not at the panel folder.
    plain.CAddonInstallationDetails = FalconPlan({{QStringLiteral("panel.cfg"), kPanelCfg}}, {shared}, 0);
    replaceAnswers << vbYes << vbYes;
    ASSERT_TRUE(plain.Install_Begin());
    EXPECT_TRUE(plain.Lines_SpecialActions().isEmpty());
}

TEST_F(InstallerConfigFilesTest, AnAliasThatCannotBePlacedIsReportedAndTheAircraftsPanelStaysAsItWas)
{
    const QString shared = Airplanes() + QStringLiteral("Shared Panels\\Falcon Panel\\");
    const QByteArray own = "[Window Titles]\r\nWindow00=Own Panel\r\n";
    // The aircraft already has a panel.cfg where the alias would go, and it is read-only. The Yes
    // below agrees to a replacement, while the No answers to the message boxes leave the read-only
    // file alone.
    ASSERT_TRUE(WinePrefixFixture::writeFile(Falcon() + QStringLiteral("panel\\Panel.cfg"), own));
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(Falcon() + QStringLiteral("panel\\Panel.cfg")), true));
    replaceAnswers << vbYes;
    boxes.plan({vbNo, vbNo, vbNo});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = FalconPlan({{QStringLiteral("panel.cfg"), kPanelCfg}}, {shared}, 1);
    // A failed alias does not fail the installation: Install_Begin still returns true and the
    // problem shows up only among the failed special actions.
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(installer.Lines_FailedSpecialActions(), QStringList{QStringLiteral("Panel alias was NOT properly created.")});
    EXPECT_EQ(Read(Falcon() + QStringLiteral("panel\\Panel.cfg")), own);
    // Takes the attribute off again so that the test leaves no read-only file behind.
    HostFile_SetReadOnly(WinePrefixFixture::hostPath(Falcon() + QStringLiteral("panel\\Panel.cfg")), false);
}

// An alias names a panel folder below SimObjects\Airplanes, so "FALCON\Panel.Alt" means
// Falcon\panel.alt, the folder of the add-on's second panel. The first installation must rewrite
// that alias; the second, whose alias names a panel of another aircraft, must leave the file
// untouched.
TEST_F(InstallerConfigFilesTest, APanelAliasingAnotherPanelOfTheAddonRepointsTheAircraft)
{
    // The main panel lives in the aircraft's panel folder and names the
    // add-on's other panel in another letter case.
    const QByteArray mainCfg = "[fltsim]\r\nalias=FALCON\\Panel.Alt\r\n";
    const QString altFolder = Falcon() + QStringLiteral("panel.alt\\");
    CAddonInstaller installer;
    // The names differ in the first letter's case alone. That is enough for the case-sensitive
    // comparisons below to pick out the second item.
    installer.CAddonInstallationDetails = FalconPlan(
        {{QStringLiteral("panel.cfg"), mainCfg}, {QStringLiteral("Panel.cfg"), kPanelCfg}},
        {Falcon() + QStringLiteral("panel\\"), altFolder}, 0);
    // Both panel.cfg files come from one source folder: give the second its own.
    for (const auto &e : installer.CAddonInstallationDetails->CAddon_ItemGroup->colAddonItems) {
        if (e.item->sName == QStringLiteral("Panel.cfg")) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(sourceFolder() + QStringLiteral("alt\\Panel.cfg"), kPanelCfg));
            e.item->sFolder_Current = sourceFolder() + QStringLiteral("alt\\");
        }
    }
    // Both specs were meant for one source folder, where names differing only in case can end up
    // as one file. Writing mainCfg again makes sure that the first item has its own content.
    ASSERT_TRUE(WinePrefixFixture::writeFile(sourceFolder() + QStringLiteral("panel.cfg"), mainCfg));
    ASSERT_TRUE(installer.Install_Begin());
    const QByteArray rewritten = Read(Falcon() + QStringLiteral("panel\\panel.cfg"));
    // Needed beside the next check: the alias as delivered already names the same folder in other
    // letter case, so its target alone would not show that the file was rewritten.
    EXPECT_NE(rewritten, mainCfg);
    EXPECT_EQ(AliasTarget(Falcon() + QStringLiteral("panel\\panel.cfg")).compare(altFolder + QStringLiteral("Panel.cfg"), Qt::CaseInsensitive), 0)
        << rewritten.toStdString();
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty());

    // An alias of a panel that is not the add-on's is left as it came.
    const QByteArray foreign = "[fltsim]\r\nalias=Other\\panel\r\n";
    // The other aircraft's panel really exists, so the alias is valid. That the panel is not part
    // of the add-on is then the one reason for leaving it.
    ASSERT_TRUE(WinePrefixFixture::writeFile(Airplanes() + QStringLiteral("Other\\panel\\panel.cfg"), kPanelCfg));
    CAddonInstaller second;
    second.CAddonInstallationDetails = FalconPlan(
        {{QStringLiteral("panel.cfg"), foreign}, {QStringLiteral("Panel.cfg"), kPanelCfg}},
        {Falcon() + QStringLiteral("panel\\"), altFolder}, 0);
    // The alt\Panel.cfg written for the first installation is still in the source folder, so
    // setting the item's folder is enough.
    for (const auto &e : second.CAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName == QStringLiteral("Panel.cfg"))
            e.item->sFolder_Current = sourceFolder() + QStringLiteral("alt\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(sourceFolder() + QStringLiteral("panel.cfg"), foreign));
    replaceAnswers << vbYesToAll;
    ASSERT_TRUE(second.Install_Begin());
    EXPECT_EQ(Read(Falcon() + QStringLiteral("panel\\panel.cfg")), foreign);
}

// Installs one aircraft.cfg with two variants, first into the File Cabinet only (category 2) and
// then into the simulator (category 1), and compares the thumbnails recorded and on disk.
TEST_F(InstallerConfigFilesTest, EachVariantWithAPictureGetsItsThumbnailRecordedUnlessKeptInTheFileCabinet)
{
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(WinePrefixFixture::makeFolder(sourceFolder() + QStringLiteral("Pictures\\")));
    ASSERT_TRUE(FreeImage_File_Write(picture, sourceFolder() + QStringLiteral("Pictures\\falcon.jpg")));
    // texture=Red stands for the folder texture.Red, which is how the variants' texture folders
    // are composed below.
    const QByteArray cfg = "[fltsim.0]\r\ntitle=Falcon Red\r\nsim=falcon\r\ntexture=Red\r\n\r\n"
                           "[fltsim.1]\r\ntitle=Falcon Blue\r\nsim=falcon\r\ntexture=Blue\r\n";
    // Category 2 has to come first: after the category 1 run the thumbnails lie in the simulator,
    // and the check that none exists there would fail.
    for (const qint32 category : {2, 1}) {
        auto plan = FolderPlan(QStringLiteral("Falcon"), {{QStringLiteral("aircraft.cfg"), cfg, Falcon()}}, category);
        plan->boolNeedAircraftStep = true;
        plan->CAircraftMetaGroup = std::make_shared<CAircraftMetaGroup>();
        auto group = std::make_shared<CAircraftGroup>();
        qint32 groupKey = 0;
        plan->CAircraftMetaGroup->Add(group, groupKey);
        const QStringList colours{QStringLiteral("Red"), QStringLiteral("Blue")};
        // For i = 0 this gives key 1, header fltsim.0 and folder texture.Red; for i = 1, key 2,
        // fltsim.1 and texture.Blue. Sections count from 0 but keys from 1.
        for (int i = 0; i < colours.size(); ++i) {
            auto variant = std::make_shared<CAircraft>();
            variant->lngKey = i + 1;
            variant->sHeader = QStringLiteral("fltsim.%1").arg(i);
            variant->sAircraftDefaultFolder = Falcon();
            variant->sAircraftTextureDefaultFolder = Falcon() + QStringLiteral("texture.") + colours[i] + QLatin1Char('\\');
            variant->imageAircraftPicture = picture;
            variant->sAircraftPictureFile = sourceFolder() + QStringLiteral("Pictures\\falcon.jpg");
            group->colAircraftGroup().Add(QString::number(i + 1), variant);
        }
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            // The only item is tied to the first variant, yet both variants are expected to get a
            // thumbnail. Thumbnails therefore must not depend on an item pointing at the variant.
            e.item->lngKey_AssociatedAircraftGroup = groupKey;
            e.item->lngKey_AssociatedAircraft = 1;
        }
        replaceAnswers << vbYes;
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin()) << category;
        QStringList thumbnails;
        // The table still holds the rows of the previous round's add-on, so rows are filtered by
        // this installation's key.
        for (const InstalledRow &row : Rows())
            if (row.addonKey == installer.AddonMasterKey() && row.installedName.compare(QStringLiteral("Thumbnail.jpg"), Qt::CaseInsensitive) == 0)
                thumbnails << row.installedFolder;
        if (category == 2) {
            // Nothing of a File Cabinet add-on reaches the simulator.
            EXPECT_TRUE(thumbnails.isEmpty()) << thumbnails.join('|').toStdString();
            EXPECT_FALSE(Exists(Falcon() + QStringLiteral("texture.Red\\thumbnail.jpg")));
            continue;
        }
        EXPECT_EQ(thumbnails, (QStringList{QStringLiteral("[FS]\\SimObjects\\Airplanes\\Falcon\\texture.Red\\"),
                                           QStringLiteral("[FS]\\SimObjects\\Airplanes\\Falcon\\texture.Blue\\")}));
        EXPECT_TRUE(Exists(Falcon() + QStringLiteral("texture.Red\\thumbnail.jpg")));
        EXPECT_TRUE(Exists(Falcon() + QStringLiteral("texture.Blue\\thumbnail.jpg")));
        // Recorded without a report line of their own.
        EXPECT_EQ(installer.Lines_Installed(), QStringList{QStringLiteral("Aircraft.cfg was installed.")});
    }
}

// Installs the same panel with a picture under four conditions. Just the stand-alone panel,
// installed in its own folder, gets Thumbnail.jpg in the aircraft's panel folder.
TEST_F(InstallerConfigFilesTest, APanelPictureBecomesTheThumbnailOfAStandAlonePanelOnly)
{
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(WinePrefixFixture::makeFolder(sourceFolder() + QStringLiteral("Pictures\\")));
    const QString pictureFile = sourceFolder() + QStringLiteral("Pictures\\falcon panel.jpg");
    ASSERT_TRUE(FreeImage_File_Write(picture, pictureFile));
    const QString panelFolder = Falcon() + QStringLiteral("panel\\");
    const struct {
        const char *what;
        QByteArray panelCfg;
        qint32 category;
        bool thumbnail;
        bool apart; // the panel.cfg kept with the program, away from its panel's folder
    } cases[] = {
        {"kept in the File Cabinet", kPanelCfg, 2, false, false},
        {"an alias of another panel", "[fltsim]\r\nalias=Other\\panel\r\n", 1, false, false},
        {"a panel.cfg kept with the program", kPanelCfg, 1, false, true},
        {"a panel of its own", kPanelCfg, 1, true, false},
    };
    // The order matters, as all rounds share one simulator folder: the case that leaves a
    // Thumbnail.jpg in the panel folder is last, so the earlier ones can check that there is none.
    for (const auto &c : cases) {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails =
            FalconPlan({{QStringLiteral("panel.cfg"), c.panelCfg}}, {panelFolder}, 0);
        installer.CAddonInstallationDetails->enumAddonInstallationCategory = c.category;
        // FalconPlan was given one panel, so the first entry is that panel. The reference changes
        // the object inside the plan, which the installer then uses.
        CPanel &panel =
            *installer.CAddonInstallationDetails->CPanelMetaGroup->colPanelMetaGroup.begin()->item;
        panel.imagePanelPicture = picture;
        panel.sPanelPictureFile = pictureFile;
        // Only the item's target moves to the storage folder; the panel's own default folder stays
        // Falcon\panel. The two places therefore differ, and the test can tell which one the
        // thumbnail follows.
        if (c.apart)
            for (const auto &e : installer.CAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
                if (e.item->sName == QLatin1String("panel.cfg"))
                    e.item->sFolder_Installation = UiText_StorageFolder_Get();
        // From the second round on, files of the earlier rounds are already in place, so
        // replacement questions are answered for all files at once.
        replaceAnswers << vbYesToAll;
        ASSERT_TRUE(installer.Install_Begin()) << c.what;
        QStringList thumbnails;
        QString panelCfgFolder;
        for (const InstalledRow &row : Rows()) {
            if (row.addonKey != installer.AddonMasterKey())
                continue;
            if (row.installedName.compare(QStringLiteral("Thumbnail.jpg"), Qt::CaseInsensitive) == 0)
                thumbnails << row.installedFolder;
            else if (row.installedName.compare(QStringLiteral("panel.cfg"), Qt::CaseInsensitive) == 0)
                panelCfgFolder = row.installedFolder;
        }
        // This looks at the aircraft's panel folder alone. For the panel.cfg kept with the program
        // the expected value is false although a thumbnail is made, because that one lies
        // elsewhere.
        EXPECT_EQ(Exists(panelFolder + QStringLiteral("Thumbnail.jpg")), c.thumbnail) << c.what;
        if (c.apart) {
            // Made beside the panel.cfg, and recorded where it was made.
            ASSERT_FALSE(panelCfgFolder.isEmpty());
            EXPECT_EQ(thumbnails, QStringList{panelCfgFolder});
            // The recorded folder may hold a token, so it is turned into a real path before
            // looking on disk.
            EXPECT_TRUE(Exists(Path_Detokenize(panelCfgFolder) + QStringLiteral("Thumbnail.jpg")));
        } else if (c.thumbnail) {
            // Recorded as a file of the add-on, without a report line of its own.
            EXPECT_EQ(thumbnails,
                      QStringList{QStringLiteral("[FS]\\SimObjects\\Airplanes\\Falcon\\panel\\")});
            EXPECT_EQ(installer.Lines_Installed(), (QStringList{QStringLiteral("Aircraft.cfg was installed."),
                                                                QStringLiteral("Panel.cfg was installed.")}));
        } else {
            EXPECT_TRUE(thumbnails.isEmpty()) << c.what << ": " << thumbnails.join('|').toStdString();
        }
    }
}

// Repeats the two alias cases of the panels for sound sets: an alias made in the aircraft's sound
// folder for a shared set, and an alias re-pointed to the add-on's other set.
TEST_F(InstallerConfigFilesTest, ASoundSetGetsTheSameAliasesAsAPanel)
{
    const QByteArray soundCfg = "[ENGINE_GENERIC]\r\nfilename=engine\r\n";
    // The add-on's sound sets, each with its own source folder; the first
    // goes into the aircraft when no folder is given.
    const auto plan = [&](const QList<std::pair<QByteArray, QString>> &sounds, qint32 method) {
        QList<InstallFileSpec> specs;
        // Each set lies in its own subfolder, set0\sound.cfg and set1\sound.cfg, as equal names in
        // one source folder would overwrite each other.
        for (int i = 0; i < sounds.size(); ++i)
            specs << InstallFileSpec{QStringLiteral("set%1\\sound.cfg").arg(i), sounds[i].first,
                                     sounds[i].second};
        // The aircraft part comes from FalconPlan without panels, the sound files from a second
        // plan; the items of the second are then added to the first.
        auto p = FalconPlan({}, {}, 0);
        auto folderPlan = FolderPlan(QStringLiteral("Falcon"), specs);
        p->CSoundMetaGroup = std::make_shared<CSoundMetaGroup>();
        for (int i = 0; i < sounds.size(); ++i) {
            auto sound = std::make_shared<CSound>();
            sound->sSoundDefaultFolder = sounds[i].second;
            sound->enumSoundInstallationMethod = method;
            sound->boolAutomaticallyCreateSoundAlias = true;
            const QString text = QString::fromLatin1(sounds[i].first);
            const qsizetype at = text.indexOf(QStringLiteral("alias="));
            if (at >= 0)
                sound->sAlias = text.mid(at + 6).section(QLatin1Char('\r'), 0, 0);
            qint32 key = 0;
            p->CSoundMetaGroup->Add(sound, key);
        }
        int index = 0;
        for (const auto &e : folderPlan->CAddon_ItemGroup->colAddonItems) {
            auto item = e.item;
            item->sFolder_Current = sourceFolder() + QStringLiteral("set%1\\").arg(index);
            item->sName = item->sName_Installation = item->sName_PreferredInstallation =
                QStringLiteral("sound.cfg");
            item->lngKey_AssociatedAircraftGroup = 1;
            item->lngKey_AssociatedAircraft = 1;
            item->lngKey_AssociatedSound = ++index;
            qint32 key = 0;
            p->CAddon_ItemGroup->Add(item, false, key);
        }
        return p;
    };
    const auto aliasTarget = [](const QString &soundCfg) {
        CSound sound;
        sound.sConfigurationFile = soundCfg;
        sound.Load();
        return sound.sAlias.isEmpty() ? QString() : sound.Alias_ConfigurationFile_Determine(sound.sAlias);
    };

    // A sound set in a folder of the user's choice: the aircraft's own
    // sound.cfg becomes its alias.
    const QString shared = Airplanes() + QStringLiteral("Shared Sounds\\Falcon Sound\\");
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan({{soundCfg, shared}}, 1);
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(installer.Lines_SpecialActions(), QStringList{QStringLiteral("Sound alias was created.")});
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty());
    EXPECT_EQ(Read(shared + QStringLiteral("sound.cfg")), soundCfg);
    EXPECT_EQ(aliasTarget(Falcon() + QStringLiteral("sound\\Sound.cfg"))
                  .compare(shared + QStringLiteral("sound.cfg"), Qt::CaseInsensitive),
              0)
        << Read(Falcon() + QStringLiteral("sound\\Sound.cfg")).toStdString();
    QStringList locations;
    for (const InstalledRow &row : Rows())
        locations << row.installedFolder + row.installedName;
    EXPECT_TRUE(locations.contains(QStringLiteral("[FS]\\SimObjects\\Airplanes\\Falcon\\sound\\Sound.cfg")))
        << locations.join('|').toStdString();

    // The aircraft's sound.cfg naming the add-on's other set is re-pointed
    // to that set's folder.
    const QByteArray mainCfg = "[fltsim]\r\nalias=FALCON\\Sound.Alt\r\n";
    const QString altFolder = Falcon() + QStringLiteral("sound.alt\\");
    CAddonInstaller redirect;
    // The first set now goes to Falcon\sound, where the previous installation left its alias, so a
    // replacement answer is queued. "FALCON\Sound.Alt" has to lead to altFolder afterwards.
    redirect.CAddonInstallationDetails =
        plan({{mainCfg, Falcon() + QStringLiteral("sound\\")}, {soundCfg, altFolder}}, 0);
    replaceAnswers << vbYesToAll;
    ASSERT_TRUE(redirect.Install_Begin());
    EXPECT_EQ(aliasTarget(Falcon() + QStringLiteral("sound\\sound.cfg"))
                  .compare(altFolder + QStringLiteral("sound.cfg"), Qt::CaseInsensitive),
              0)
        << Read(Falcon() + QStringLiteral("sound\\sound.cfg")).toStdString();
    EXPECT_TRUE(redirect.Lines_FailedSpecialActions().isEmpty());
}

} // namespace tarvo_test_InstallerConfigFiles
