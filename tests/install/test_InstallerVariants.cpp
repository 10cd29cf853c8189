// Aircraft variants made for an add-on's texture groups and the add-on's
// variant data file: its sections, where it is kept, and how it follows a
// renamed folder.
#include "BoundaryKill.h"
#include "InstallerTestFixture.h"

#include "addonmodel/modAddonFolders.h"
#include "database/modAddonGroupDb.h"
#include "startup/modApp.h"
#include "common/modAircraftPaths.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "fixtures/AircraftFixture.h"
#include "install/modInstallRecovery.h"
#include "pictures/FreeImageIO.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "platform/HostFiles.h"
#include "startup/modIniEngine.h"
#include "support/ChildProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/resource.h>

#include <zip.h>

namespace tarvo_test_InstallerVariants {

namespace {

// This name serves as the file name in the add-on's own folder and as the last part of the entry
// name in a File Cabinet archive, so the tests append it straight to the folder path.
const QString kDataFile = QStringLiteral("TV Aircraft Variant Data File.txt");

// The lines of the one file of that name in a ZIP archive at a program path,
// whatever folder the archive keeps it under ("" when missing; a line saying
// so when the archive holds it twice); the entry's name in *entry.
QStringList ZipEntryLines(const QString &archive, const QString &name, QString *entry = nullptr)
{
    // Stays empty unless exactly one entry matches and can be read, so an entry that is not found
    // gives an empty list of lines.
    QByteArray data;
    int error = 0;
    // The program path is turned into a host path before libzip sees it, and read-only mode keeps
    // the check from changing the archive it looks at.
    zip_t *za = zip_open(QFile::encodeName(WinePrefixFixture::hostPath(archive)).constData(), ZIP_RDONLY, &error);
    if (!za)
        return {};
    // The indices are gathered over the whole archive instead of stopping at the first match,
    // because a second entry of the same name is a fault the caller has to see.
    QList<zip_uint64_t> found;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        const QString stored = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        // Only the part after the last slash is compared, without regard to case: an entry
        // "a/b/X.txt" matches the name "x.TXT".
        if (stored.section(QLatin1Char('/'), -1).compare(name, Qt::CaseInsensitive) == 0) {
            found << zip_uint64_t(i);
            if (entry)
                *entry = stored;
        }
    }
    // Filled in only when there is a single match. The buffer is sized from it before the read,
    // since zip_fread writes into memory that must already be there.
    zip_stat_t st;
    if (found.size() == 1 && zip_stat_index(za, found.first(), 0, &st) == 0) {
        data.resize(qsizetype(st.size));
        if (zip_file_t *f = zip_fopen_index(za, found.first(), 0)) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
    }
    // Closed before either of the returns below, so the duplicate case does not leave the archive
    // open.
    zip_close(za);
    // Two matches return the single line "2 entries of that name". It matches no expected section
    // list, so the comparison fails and its message tells why.
    if (found.size() > 1)
        return {QString::number(found.size()) + QStringLiteral(" entries of that name")};
    // Lines end in CR LF and empty ones are dropped, so blank lines between sections play no part
    // in the comparisons.
    return QString::fromLatin1(data).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Splits and decodes as ZipEntryLines does, so a data file on disk and one kept in an archive can
// be checked with the same expectations.
QStringList FileLines(const QString &path)
{
    return QString::fromLatin1(WinePrefixFixture::readFile(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The lookup's own result is not looked at. The value starts empty, so a lookup that writes
// nothing gives an empty string, which fails against the texts the tests expect.
QString Value(const QStringList &lines, const QString &section, const QString &key)
{
    QString value;
    INI_Array_GetKeyValue(lines, section, key, false, value);
    return value;
}

} // namespace

// Calls the generator directly with made-up lines and paths. No aircraft is built and no add-on
// installed, so a failure here points at the text of the section and not at the installation
// around it.
TEST(VariantDataFileSection, TheVariantsLinesGetTheNewNameAndTheFourFolders)
{
    WinePrefixFixture fx;
    const QString plane = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\MyPlane\\");
    QStringList out;
    // The section goes in as fltsim.0 and is asked for as fltsim.3. The line with the add-on's key
    // is in the input so that the test can see it left out.
    CAddonInstaller::Install_AircraftVariants_InstallDataFile_Generate(
        QStringLiteral("fltsim.3"),
        {QStringLiteral("[fltsim.0]"), QStringLiteral("title=A"), QStringLiteral("tv_texture_addon_master_key=5"),
         QStringLiteral("texture=foo")},
        plane, plane + QStringLiteral("panel\\Panel.cfg"), plane + QStringLiteral("sound\\Sound.cfg"),
        plane + QStringLiteral("texture.foo"), out);
    const QString token = QStringLiteral("[FS]\\SimObjects\\Airplanes\\MyPlane\\");
    QString name;
    ASSERT_TRUE(INI_Array_GetFirstSectionName(out, name));
    EXPECT_EQ(name, QStringLiteral("fltsim.3"));
    // Four lines go in: the header, title, key and texture. The key line goes and four path lines
    // come, so 4 - 1 + 4 = 7. A repeated or leftover line would break the count.
    EXPECT_EQ(out.size(), 7) << out.join('|').toStdString();
    EXPECT_FALSE(out.join('|').contains(QStringLiteral("tv_texture_addon_master_key")));
    const QString section = QStringLiteral("fltsim.3");
    EXPECT_EQ(Value(out, section, QStringLiteral("title")), QStringLiteral("A"));
    EXPECT_EQ(Value(out, section, QStringLiteral("texture")), QStringLiteral("foo"));
    // The texture folder was passed without a closing backslash and is written with one, while the
    // sound and panel values end in their file names.
    EXPECT_EQ(Value(out, section, QStringLiteral("texturepath")), token + QStringLiteral("texture.foo\\"));
    EXPECT_EQ(Value(out, section, QStringLiteral("soundfile")), token + QStringLiteral("sound\\Sound.cfg"));
    EXPECT_EQ(Value(out, section, QStringLiteral("panelfile")), token + QStringLiteral("panel\\Panel.cfg"));
    EXPECT_EQ(Value(out, section, QStringLiteral("tvlocator")), token);

    // Lines without a section come back as they were.
    const QStringList loose{QStringLiteral("title=A"), QStringLiteral("texture=foo")};
    // The list still holds the seven lines of the first call. Equality with the two loose lines
    // therefore also shows that the result replaces the old content and is not appended to it.
    CAddonInstaller::Install_AircraftVariants_InstallDataFile_Generate(QStringLiteral("fltsim.3"), loose, plane,
                                                                       QString(), QString(), QString(), out);
    EXPECT_EQ(out, loose);
}

// Gives the tests a built Lear 45 with a sound set, and builds repaint plans that add variants to
// it. The first new variant is expected as fltsim.4 and the following ones count on from there;
// the section names in the tests below rest on that.
class InstallerVariantsTest : public InstallerTest
{
protected:
    // Its paths are used only after build() has succeeded in SetUp.
    AircraftFixture aircraft;
    // The bytes of aircraft.cfg before any installation. Tests compare against them to show the
    // aircraft was left alone or restored, and one writes them back between its cases.
    QByteArray cfgBefore;

    // The order matters: the base set-up comes first, then the aircraft is built, and only then
    // are the aircraft folders loaded and the sound set written below the Lear 45's folder.
    void SetUp() override
    {
        InstallerTest::SetUp();
        ASSERT_TRUE(aircraft.build());
        AircraftFolders_Load();
        // A sound set the variants can alias: an original definition.
        ASSERT_TRUE(WinePrefixFixture::writeFile(aircraft.lear45Folder + QStringLiteral("Sound\\sound.cfg"),
                                                 "[ENGINE_GENERIC]\r\nfilename=engine\r\n\r\n[GEAR_DOWN]\r\nfilename=gear\r\n"));
        // Taken as the last step, so that the snapshot is the state from which the test itself
        // starts.
        cfgBefore = Read(aircraft.lear45Cfg);
    }

    // Ends in a backslash: "Gold" gives the Lear 45's folder followed by "texture.Gold\". The plan
    // uses it both as the target of the texture file and as the group's folder, so the two agree.
    QString Texture(const QString &colour) const { return aircraft.lear45Folder + QStringLiteral("texture.") + colour + QLatin1Char('\\'); }

    // A repaint pack: one texture file per colour, each colour a texture
    // group that becomes a new variant of the Lear 45.
    std::shared_ptr<CAddonInstallationDetails> RepaintPlan(const QString &name, const QStringList &colours,
                                                           qint32 category = 1,
                                                           const QList<InstallFileSpec> &others = {})
    {
        // Files a test adds come before the textures in the plan. They get no texture group and so
        // ask for no variant.
        QList<InstallFileSpec> specs = others;
        // The colour "Gold" becomes a source file gold.bmp with the content "BM", bound for
        // texture.Gold.
        for (const QString &colour : colours)
            specs << InstallFileSpec{colour.toLower() + QStringLiteral(".bmp"), "BM", Texture(colour)};
        auto plan = FolderPlan(name, specs, category);
        plan->CTextureMetaGroup = std::make_shared<CTextureMetaGroup>();
        // The groups are added in the order of the colours. That order decides the numbering: for
        // Gold and Green, Gold is Texture Group 1 and fltsim.4, Green is Texture Group 2 and
        // fltsim.5.
        for (const QString &colour : colours) {
            auto group = std::make_shared<CTextureGroup>();
            group->boolCreateNewAircraftVariant = true;
            group->sTextureDefaultFolder = aircraft.lear45Folder;
            group->sTitle = QStringLiteral("Lear 45 ") + colour;
            group->sVariation = colour;
            // Panel and sound are left unchosen, which leaves it to the installer to settle on a
            // set. The tests expect the data file to name the Lear 45's own PANEL and Sound
            // folders then.
            group->sPanel = UiText_NotSelected();
            group->sSound = UiText_NotSelected();
            group->sTexture = Texture(colour);
            qint32 key = 0;
            plan->CTextureMetaGroup->Add(group, false, key);
        }
        return plan;
    }

    // The folder depends on the name and the key together, so it can be asked for only after the
    // installation has given the add-on its key. The result ends in a backslash, as callers append
    // the file name directly.
    QString AddonsFolderOf(const QString &name, qint32 key) const
    {
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(name, key, cabinet, zip, addons);
        return addons;
    }
    // Takes the archive's path from the same call that gives AddonsFolderOf its folder, so both
    // always speak of the same add-on.
    QString CabinetZipOf(const QString &name, qint32 key) const
    {
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(name, key, cabinet, zip, addons);
        return zip;
    }

    // The plan the reinstall command hands over: the add-on as recorded, its
    // archive as the source.
    static std::shared_ptr<CAddonInstallationDetails> ReinstallPlan(qint32 key)
    {
        // No texture groups are set here. Whatever variant a reinstallation makes must therefore
        // come from what was recorded or kept in the archive.
        auto plan = std::make_shared<CAddonInstallationDetails>();
        auto group = std::make_shared<CAddon_ItemGroup>();
        QString cabinetFolder, cabinetZip, addonsFolder;
        // An EXPECT, since the fatal ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(AddonItemGroup_Database_Load(key, group, cabinetFolder, cabinetZip, addonsFolder));
        plan->CAddon_ItemGroup = group;
        plan->enumAddonSource = CAddonInstallationDetails::SourceArchive;
        // Category 2 is the File Cabinet only category the tests first installed the add-on with.
        // Reinstall_Begin is nevertheless expected to put the files and the variant into the
        // simulator.
        plan->enumAddonInstallationCategory = 2;
        auto zip = std::make_shared<CZIP>();
        zip->boolErrorMessages_Show = false;
        zip->sZIPFile(cabinetZip);
        // The plain ZIP object on the cabinet path is the fallback. When the item group supplies
        // an archive object of its own, that one becomes the source instead.
        if (auto mapped = group->CabinetArchive_Configure(true))
            zip = mapped;
        plan->CZIP = zip;
        return plan;
    }
    // The titles of the variants in the Lear 45's aircraft.cfg.
    QStringList VariantTitles() const
    {
        // Reads the file afresh on each call and gives one title per section. A section without a
        // title adds an empty string, and a title used by two sections appears twice, which is
        // what the count() checks look for.
        const QStringList cfg = FileLines(aircraft.lear45Cfg);
        QStringList sections;
        INI_Array_ListSectionNames(cfg, sections);
        QStringList titles;
        for (const QString &section : std::as_const(sections))
            titles << Value(cfg, section, QStringLiteral("title"));
        return titles;
    }
};

// Follows two groups from the plan to the report lines, to aircraft.cfg and to the data file, and
// checks that the three agree on names and numbers.
TEST_F(InstallerVariantsTest, TwoTextureGroupsBecomeTwoVariantsAndOneDataFile)
{
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Repaints"), {QStringLiteral("Gold"), QStringLiteral("Green")});
    ASSERT_TRUE(installer.Install_Begin());
    const qint32 key = installer.AddonMasterKey();
    // The quoted name is the title, a hyphen and the variation: "Lear 45 Gold" and "Gold" give
    // 'Lear 45 Gold-Gold'. The title written to aircraft.cfg is the first part alone.
    EXPECT_EQ(installer.Lines_SpecialActions(),
              (QStringList{QStringLiteral("Aircraft variant 'Lear 45 Gold-Gold' was created for Texture Group 1."),
                           QStringLiteral("Aircraft variant 'Lear 45 Green-Green' was created for Texture Group 2.")}));
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty()) << installer.Lines_FailedSpecialActions().join('|').toStdString();

    const QStringList cfg = FileLines(aircraft.lear45Cfg);
    EXPECT_EQ(Value(cfg, QStringLiteral("fltsim.4"), QStringLiteral("title")), QStringLiteral("Lear 45 Gold"));
    EXPECT_EQ(Value(cfg, QStringLiteral("fltsim.5"), QStringLiteral("title")), QStringLiteral("Lear 45 Green"));
    // In aircraft.cfg the section carries the key of the add-on that made it. The data file must
    // not carry that line, as is checked further down.
    EXPECT_EQ(Value(cfg, QStringLiteral("fltsim.4"), QStringLiteral("tv_texture_addon_master_key")), QString::number(key));

    const QString dataFile = AddonsFolderOf(QStringLiteral("Repaints"), key) + kDataFile;
    const QStringList data = FileLines(dataFile);
    QStringList sections;
    INI_Array_ListSectionNames(data, sections);
    // The lists are compared in order, so a missing, extra or swapped section fails.
    EXPECT_EQ(sections, (QStringList{QStringLiteral("fltsim.4"), QStringLiteral("fltsim.5")}));
    EXPECT_FALSE(data.join('\n').contains(QStringLiteral("tv_texture_addon_master_key")));
    const QString lear = QStringLiteral("[FS]\\SimObjects\\Airplanes\\Lear45\\");
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.4"), QStringLiteral("tvlocator")), lear);
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.4"), QStringLiteral("texturepath")), lear + QStringLiteral("texture.Gold\\"));
    // Compared without regard to case, because the path may carry the spelling of the folder on
    // disk, and case makes no difference in Windows paths.
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.5"), QStringLiteral("panelfile")).compare(lear + QStringLiteral("PANEL\\panel.cfg"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.5"), QStringLiteral("soundfile")).compare(lear + QStringLiteral("Sound\\sound.cfg"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.5"), QStringLiteral("title")), QStringLiteral("Lear 45 Green"));

    // Recorded with the add-on, without a report line of its own.
    bool recorded = false;
    // The row must match both the key and the name, so a data file recorded for a different add-on
    // does not count.
    for (const InstalledRow &row : Rows())
        recorded = recorded || (row.addonKey == key && row.installedName == kDataFile);
    EXPECT_TRUE(recorded);
    for (const QString &line : installer.Lines_Installed())
        EXPECT_FALSE(line.contains(QStringLiteral("Variant Data"), Qt::CaseInsensitive)) << line.toStdString();
    // The data file is kept: nothing is left for recovery.
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// Each variant's section names the panel and sound set that variant itself
// uses: what its own alias folder leads to, the form the removal writes when
// it keeps the section. The wizard proposes the same new alias folder for
// every group (none exists yet), so by the second variant the folder the
// first one made is there; a third uses a panel the user chose.
TEST_F(InstallerVariantsTest, EachVariantsSectionNamesThePanelAndSoundItUses)
{
    auto plan = RepaintPlan(QStringLiteral("Repaints"),
                            {QStringLiteral("Gold"), QStringLiteral("Green"), QStringLiteral("Silver")});
    const QString chosenPanel = aircraft.lear45Folder + QStringLiteral("panel.jet\\Panel.cfg");
    QStringList proposed;
    for (const auto &e : plan->CTextureMetaGroup->colTextureMetaGroup) {
        CTextureGroup &group = *e.item;
        // Texture_AircraftVariant_Update works on the group in place and may overwrite these
        // three. They are saved and put back so that only its proposals for the rest, the panel
        // among them, stay in the plan.
        const QString texture = group.sTexture, title = group.sTitle, variation = group.sVariation;
        ASSERT_TRUE(plan->Texture_AircraftVariant_Update(aircraft.lear45Folder, group));
        group.sTexture = texture;
        group.sTitle = title;
        group.sVariation = variation;
        proposed << group.sPanel;
    }
    ASSERT_EQ(proposed.size(), 3);
    // A condition of the test, not its result: only when both groups start with the same proposed
    // folder does the second variant meet the one the first has just made.
    ASSERT_EQ(proposed.at(0), proposed.at(1)) << "the wizard's proposal for both groups";
    // Keys count from 1, so 3 is Silver, which becomes fltsim.6. It is set after the loop, since
    // the update in the loop would otherwise put its proposal over the chosen panel.
    plan->CTextureMetaGroup->GetTextureGroupForTextureKey(3)->sPanel = chosenPanel;

    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    ASSERT_TRUE(installer.Lines_FailedSpecialActions().isEmpty())
        << installer.Lines_FailedSpecialActions().join('|').toStdString();
    const QStringList data = FileLines(AddonsFolderOf(QStringLiteral("Repaints"), installer.AddonMasterKey()) + kDataFile);
    const QString lear = QStringLiteral("[FS]\\SimObjects\\Airplanes\\Lear45\\");
    // The first two variants share the Lear 45's own panel, the third has the chosen panel.jet,
    // and the sound is the same for the three. Paths are compared in lower case.
    const struct {
        const char *section;
        QString panel, sound;
    } cases[] = {
        {"fltsim.4", lear + QStringLiteral("PANEL\\panel.cfg"), lear + QStringLiteral("Sound\\sound.cfg")},
        {"fltsim.5", lear + QStringLiteral("PANEL\\panel.cfg"), lear + QStringLiteral("Sound\\sound.cfg")},
        {"fltsim.6", lear + QStringLiteral("panel.jet\\Panel.cfg"), lear + QStringLiteral("Sound\\sound.cfg")},
    };
    for (const auto &c : cases) {
        const QString section = QString::fromLatin1(c.section);
        const QString panel = Value(data, section, QStringLiteral("panelfile"));
        const QString sound = Value(data, section, QStringLiteral("soundfile"));
        EXPECT_EQ(panel.toLower(), c.panel.toLower()) << c.section;
        EXPECT_EQ(sound.toLower(), c.sound.toLower()) << c.section;
        // The same as the removal reads from the variant in aircraft.cfg.
        CAircraft variant;
        // The file and the section have to be set before Load, which reads the variant they name.
        variant.sConfigurationFile = aircraft.lear45Cfg;
        variant.sHeader = section;
        variant.Load(false);
        ASSERT_EQ(variant.intErrorCode, 0) << c.section;
        QString usedPanel, usedSound;
        QStringList lines;
        // The same preparation the generator uses, now run on the finished variant. It gives the
        // panel and sound that the section in aircraft.cfg really leads to.
        ASSERT_TRUE(installer.Install_AircraftVariants_InstallDataFile_PrepareToGenerate(variant, 0, usedPanel, usedSound,
                                                                                        lines));
        // Only the folder is detokenized, then the file name is put back:
        // "[FS]\SimObjects\Airplanes\Lear45\PANEL\panel.cfg" is split into its folder and
        // "panel.cfg". That gives a full path to hold against the one read from the variant.
        const auto file = [](const QString &token) {
            return Path_Detokenize(Path_GetFolder(token)) + Path_GetFileName(token);
        };
        EXPECT_EQ(file(panel).toLower(), usedPanel.toLower()) << c.section;
        EXPECT_EQ(file(sound).toLower(), usedSound.toLower()) << c.section;
    }
}

TEST_F(InstallerVariantsTest, AFileCabinetOnlyRepaintLeavesTheAircraftAloneAndKeepsItsSectionsInTheArchive)
{
    // The existing texture.Blue belongs to the aircraft and not to the add-on, so its thumbnail
    // must keep its bytes as aircraft.cfg does.
    const QByteArray thumbnailBefore = Read(aircraft.lear45Folder + QStringLiteral("texture.Blue\\thumbnail.jpg"));
    CAddonInstaller installer;
    installer.CAddonInstallationDetails =
        RepaintPlan(QStringLiteral("Cabinet Repaints"), {QStringLiteral("Gold"), QStringLiteral("Green")}, 2);
    ASSERT_TRUE(installer.Install_Begin());
    const qint32 key = installer.AddonMasterKey();
    // The whole file is compared, so even a change that adds no variant, such as a different line
    // ending, would show.
    EXPECT_EQ(Read(aircraft.lear45Cfg), cfgBefore);
    EXPECT_EQ(Read(aircraft.lear45Folder + QStringLiteral("texture.Blue\\thumbnail.jpg")), thumbnailBefore);
    EXPECT_TRUE(installer.Lines_SpecialActions().isEmpty()) << installer.Lines_SpecialActions().join('|').toStdString();
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty()) << installer.Lines_FailedSpecialActions().join('|').toStdString();

    // Kept under the add-on's own folder, as a move into the File Cabinet keeps it.
    QString entry;
    const QStringList data =
        ZipEntryLines(CabinetZipOf(QStringLiteral("Cabinet Repaints"), key), kDataFile, &entry);
    // ZIP entry names use forward slashes and program paths backslashes, so the entry is converted
    // before the comparison. The expected name is the add-on's folder relative to the simulator
    // folder, followed by the file name.
    EXPECT_EQ(entry.replace(QLatin1Char('/'), QLatin1Char('\\')),
              Path_RelativeToSimFolder_Get(AddonsFolderOf(QStringLiteral("Cabinet Repaints"), key)) +
                  kDataFile);
    QStringList sections;
    INI_Array_ListSectionNames(data, sections);
    // Each variant its own section, although neither is in aircraft.cfg yet.
    EXPECT_EQ(sections, (QStringList{QStringLiteral("fltsim.4"), QStringLiteral("fltsim.5")})) << data.join('|').toStdString();
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.5"), QStringLiteral("title")), QStringLiteral("Lear 45 Green"));
}

// The add-on brings a data file of its own where the installer puts the one it
// makes: the archive keeps the add-on's, which stays installed and recorded;
// the one the installer made had no line of its own, and is named after the
// File Cabinet failure with the entry it would have replaced.
TEST_F(InstallerVariantsTest, AnAddonsOwnDataFileKeptInTheFileCabinetStaysReportedAsInstalled)
{
    // The extra file targets the storage folder, which ends up as the add-on's own folder. That is
    // where the installer puts the data file it makes for the Gold group, so the two collide on
    // one entry name.
    CAddonInstaller installer;
    installer.CAddonInstallationDetails =
        RepaintPlan(QStringLiteral("Own Data"), {QStringLiteral("Gold")}, 2,
                    {{kDataFile, "[fltsim.9]\r\ntitle=Own\r\n", UiText_StorageFolder_Get()}});
    ASSERT_TRUE(installer.Install_Begin());
    const qint32 key = installer.AddonMasterKey();
    const QString line = kDataFile + QStringLiteral(" was installed.");
    EXPECT_TRUE(installer.Lines_Installed().contains(line)) << installer.Lines_Installed().join('|').toStdString();
    // The refused file has the same name as the add-on's own. A line here would report as missing
    // a file that is in the archive.
    for (const QString &notInstalled : installer.Lines_NotInstalled())
        EXPECT_FALSE(notInstalled.startsWith(kDataFile)) << notInstalled.toStdString();
    // Without a line of its own, the refused one is named with its cause after the failure.
    EXPECT_EQ(
        installer.Lines_FailedSpecialActions(),
        (QStringList{QStringLiteral("An error occurred adding files to the File Cabinet."),
                     kDataFile + QStringLiteral(" was not added to the File Cabinet. It would replace '") +
                         Path_RelativeToSimFolder_Get(AddonsFolderOf(QStringLiteral("Own Data"), key)) +
                         kDataFile + QStringLiteral("' in the File Cabinet archive.")}));
    // Section fltsim.9 with the title "Own" shows that the add-on's content won. The installer's
    // section would be fltsim.4, and two entries of that name would return the duplicate line
    // instead.
    EXPECT_EQ(ZipEntryLines(CabinetZipOf(QStringLiteral("Own Data"), key), kDataFile),
              (QStringList{QStringLiteral("[fltsim.9]"), QStringLiteral("title=Own")}));
    int rows = 0;
    // The comparison counts as 0 or 1, so this sums the matching rows. At least one is asked for;
    // how many rows the add-on's own file may have is left open.
    for (const InstalledRow &row : Rows())
        rows += row.addonKey == key && row.installedName == kDataFile;
    EXPECT_GE(rows, 1);
}

TEST_F(InstallerVariantsTest, ANewVariantsPictureBecomesItsThumbnailUnlessKeptInTheFileCabinet)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    const QString pictureFile = QStringLiteral("C:\\Pictures\\gold.jpg");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(QStringLiteral("C:\\Pictures\\")));
    ASSERT_TRUE(FreeImage_File_Write(picture, pictureFile));
    const QString baseThumbnail = aircraft.lear45Folder + QStringLiteral("texture.Blue\\thumbnail.jpg");
    const QByteArray baseBefore = Read(baseThumbnail);
    // The File Cabinet pass goes first. The other pass creates Thumbnail.jpg in texture.Gold,
    // after which the check that no such file exists could no longer be made.
    for (const qint32 category : {2, 1}) {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails =
            RepaintPlan(QStringLiteral("Gold Repaint"), {QStringLiteral("Gold")}, category);
        // A reference into the installer's own plan, so the picture set below reaches the
        // installation. A copy would leave the plan without one.
        CTextureGroup &group =
            *installer.CAddonInstallationDetails->CTextureMetaGroup->colTextureMetaGroup.begin()->item;
        group.imageAircraftPicture = picture;
        group.sAircraftPictureFile = pictureFile;
        // Put in place for each pass, so that a question about replacing a file is answered and
        // does not stop the run.
        replaceAnswers << vbYesToAll;
        ASSERT_TRUE(installer.Install_Begin()) << category;
        QStringList thumbnails;
        // The folders are gathered, not just counted, so that the check below can tell a thumbnail
        // recorded for texture.Gold from one recorded for another texture folder.
        for (const InstalledRow &row : Rows())
            if (row.addonKey == installer.AddonMasterKey() &&
                row.installedName.compare(QStringLiteral("Thumbnail.jpg"), Qt::CaseInsensitive) == 0)
                thumbnails << row.installedFolder;
        // The base aircraft's thumbnail is never the one replaced.
        EXPECT_EQ(Read(baseThumbnail), baseBefore) << category;
        // In this pass no thumbnail may be recorded or written, and the checks for an installed
        // one are skipped.
        if (category == 2) {
            EXPECT_TRUE(thumbnails.isEmpty()) << thumbnails.join('|').toStdString();
            EXPECT_FALSE(Exists(Texture(QStringLiteral("Gold")) + QStringLiteral("Thumbnail.jpg")));
            continue;
        }
        EXPECT_TRUE(Exists(Texture(QStringLiteral("Gold")) + QStringLiteral("Thumbnail.jpg")));
        EXPECT_EQ(thumbnails,
                  QStringList{QStringLiteral("[FS]\\SimObjects\\Airplanes\\Lear45\\texture.Gold\\")});
    }
}

TEST_F(InstallerVariantsTest, TheDataFileTheInstallerMadeIsNoSourceFileToDelete)
{
    // The repaint's texture folder is blocked by a file: its copy fails,
    // the variant itself is made.
    ASSERT_TRUE(
        WinePrefixFixture::writeFile(aircraft.lear45Folder + QStringLiteral("texture.Gold"), "a file"));
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Repaints"), {QStringLiteral("Gold")});
    // Asks for the source files to be deleted after the installation; the planned vbYes below
    // answers the question box.
    installer.CAddonInstallationDetails->boolDeleteSourceFilesAfterInstallation = true;
    boxes.plan({vbYes});
    ASSERT_TRUE(installer.Install_Begin());
    ASSERT_TRUE(installer.Lines_SpecialActions().contains(
        QStringLiteral("Aircraft variant 'Lear 45 Gold-Gold' was created for Texture Group 1.")));
    EXPECT_TRUE(Exists(sourceFolder() + QStringLiteral("gold.bmp")));
    // Nothing of the source was deleted, and only its own file is named.
    EXPECT_FALSE(installer.Lines_SpecialActions().contains(QStringLiteral("Source files were deleted.")))
        << installer.Lines_SpecialActions().join('|').toStdString();
    // Compared as a whole list: gold.bmp could not be copied and so was not deleted, and a second
    // line naming the data file would fail the test.
    EXPECT_EQ(installer.Lines_FailedSpecialActions(),
              QStringList{QStringLiteral("'gold.bmp' was NOT deleted.")});
}

TEST_F(InstallerVariantsTest, AnAircraftCfgThatCannotTakeAVariantIsReportedAndKeptByteForByte)
{
    // Three ways in which aircraft.cfg cannot take a variant: it cannot be written, it has no
    // section at all, or it has sections of which none is a usable variant.
    const struct {
        const char *what;
        QByteArray content; // empty: the fixture's file, read-only
    } cases[] = {
        {"read-only", QByteArray()},
        {"cut before its first section", QByteArray("// Lear 45 for the te")},
        {"only unknown sections", QByteArray("[fltsim.x]\r\ntitle=Odd\r\n[General]\r\natc_type=LEARJET\r\n")},
    };
    for (const auto &c : cases) {
        // The flag is cleared before the file is written, because the first case leaves it
        // read-only and the next could not put its content in place.
        ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(aircraft.lear45Cfg), false));
        ASSERT_TRUE(WinePrefixFixture::writeFile(aircraft.lear45Cfg, c.content.isEmpty() ? cfgBefore : c.content));
        if (c.content.isEmpty()) {
            ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(aircraft.lear45Cfg), true));
        }
        // Read once the case is fully set up, because two of the three cases start from content
        // other than the fixture's.
        const QByteArray before = Read(aircraft.lear45Cfg);
        boxes.clear();
        // Four answers are laid ready for boxes the run may show. How many of them it uses is not
        // checked.
        boxes.plan({vbNo, vbNo, vbNo, vbNo});
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Repaints"), {QStringLiteral("Gold")});
        // The installation as a whole still succeeds. The variant that could not be made shows up
        // only among the failed special actions.
        ASSERT_TRUE(installer.Install_Begin()) << c.what;
        EXPECT_EQ(Read(aircraft.lear45Cfg), before) << c.what;
        EXPECT_TRUE(installer.Lines_FailedSpecialActions().contains(
            QStringLiteral("Aircraft variant 'Lear 45 Gold-Gold' was NOT created for Texture Group 1.")))
            << c.what << ": " << installer.Lines_FailedSpecialActions().join('|').toStdString();
        EXPECT_TRUE(installer.Lines_SpecialActions().isEmpty()) << c.what;
        // No section for a variant that was not made.
        const QStringList data = FileLines(AddonsFolderOf(QStringLiteral("Repaints"), installer.AddonMasterKey()) + kDataFile);
        // Searches for the opening of an fltsim section with no number, so a section under an
        // unexpected number is caught as well.
        EXPECT_FALSE(data.join('\n').contains(QStringLiteral("[fltsim"))) << c.what;
    }
    HostFile_SetReadOnly(WinePrefixFixture::hostPath(aircraft.lear45Cfg), false);
}

TEST_F(InstallerVariantsTest, ARenamedFolderRewritesOnlyTheDataFilesThatNameIt)
{
    // Sets up three add-ons: one with its data file in the add-on's folder, one with it inside a
    // cabinet archive, and one whose data file names a different aircraft. The first two must
    // follow the rename, the third must not.
    CAddonInstaller installed;
    installed.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Repaints"), {QStringLiteral("Gold")});
    ASSERT_TRUE(installed.Install_Begin());
    CAddonInstaller archived;
    archived.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Kept"), {QStringLiteral("Green")}, 2);
    ASSERT_TRUE(archived.Install_Begin());
    // A third add-on whose data file names another aircraft.
    const QByteArray other = "[fltsim.1]\r\ntitle=Other\r\ntvlocator=[FS]\\SimObjects\\Airplanes\\Other\\\r\n";
    ASSERT_TRUE(WinePrefixFixture::writeFile(sourceFolder() + kDataFile, other));
    auto third = FolderPlan(QStringLiteral("Other"), {{kDataFile, other, UiText_StorageFolder_Get()}});
    CAddonInstaller thirdInstaller;
    thirdInstaller.CAddonInstallationDetails = third;
    ASSERT_TRUE(thirdInstaller.Install_Begin());
    const QString otherFile = AddonsFolderOf(QStringLiteral("Other"), thirdInstaller.AddonMasterKey()) + kDataFile;
    // Equal bytes alone would not tell whether the file was rewritten with the same content. The
    // time of last change tells that too.
    const QDateTime otherTime = QFileInfo(WinePrefixFixture::hostPath(otherFile)).lastModified();

    const QString renamed = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Lear45 Renamed\\Aircraft.cfg");
    CAddonInstaller updater;
    // Gets the old and the new path of aircraft.cfg. The folder itself is not renamed in this
    // test, so the update has to work from the two paths.
    EXPECT_TRUE(updater.Install_AircraftVariants_InstallDataFile_Update_Begin(0, aircraft.lear45Cfg, renamed));

    const QString token = QStringLiteral("[FS]\\SimObjects\\Airplanes\\Lear45 Renamed\\");
    const QStringList data = FileLines(AddonsFolderOf(QStringLiteral("Repaints"), installed.AddonMasterKey()) + kDataFile);
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.4"), QStringLiteral("tvlocator")), token);
    EXPECT_EQ(Value(data, QStringLiteral("fltsim.4"), QStringLiteral("texturepath")), token + QStringLiteral("texture.Gold\\"));
    const QStringList kept = ZipEntryLines(CabinetZipOf(QStringLiteral("Kept"), archived.AddonMasterKey()), kDataFile);
    // The section is fltsim.5 here: Gold was installed first and took fltsim.4, so Green, kept in
    // the archive, got the next number.
    EXPECT_EQ(Value(kept, QStringLiteral("fltsim.5"), QStringLiteral("tvlocator")), token) << kept.join('|').toStdString();
    EXPECT_EQ(Read(otherFile), other);
    EXPECT_EQ(QFileInfo(WinePrefixFixture::hostPath(otherFile)).lastModified(), otherTime);

    // Without a readable database no data file follows: a failure.
    const QString database = Addon_Database_HostPath();
    ASSERT_TRUE(QFile::rename(database, database + QStringLiteral(".away")));
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel});
    // Asks for the way back, from the new name to the old. It must fail, and the data file must
    // still hold the new name afterwards.
    EXPECT_FALSE(CAddonInstaller().Install_AircraftVariants_InstallDataFile_Update_Begin(0, renamed, aircraft.lear45Cfg));
    EXPECT_EQ(Value(FileLines(AddonsFolderOf(QStringLiteral("Repaints"), installed.AddonMasterKey()) + kDataFile),
                    QStringLiteral("fltsim.4"), QStringLiteral("tvlocator")),
              token);
    ASSERT_TRUE(QFile::rename(database + QStringLiteral(".away"), database));
}

TEST_F(InstallerVariantsTest, ADataFileThatCannotBeRewrittenAfterARenameIsAFailureAndStaysAsItWas)
{
    CAddonInstaller installed;
    installed.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Repaints"), {QStringLiteral("Gold")});
    ASSERT_TRUE(installed.Install_Begin());
    CAddonInstaller archived;
    archived.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Kept"), {QStringLiteral("Green")}, 2);
    ASSERT_TRUE(archived.Install_Begin());
    const QString dataFile =
        AddonsFolderOf(QStringLiteral("Repaints"), installed.AddonMasterKey()) + kDataFile;
    const QString cabinetZip = CabinetZipOf(QStringLiteral("Kept"), archived.AddonMasterKey());
    const QByteArray dataBefore = Read(dataFile);
    const QByteArray zipBefore = Read(cabinetZip);
    // Guards the comparisons below: if both reads had come back empty, equality would prove
    // nothing.
    ASSERT_FALSE(dataBefore.isEmpty());
    ASSERT_FALSE(zipBefore.isEmpty());
    const QString renamed =
        SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Lear45 Renamed\\Aircraft.cfg");

    // A full disk: nothing larger than a few bytes can be written. The
    // database is open already, so that reading it needs no new file.
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
    // The limit on file size holds for a whole process and its hard value cannot be raised again
    // without privileges, so it is set in a child. The child returns 2 when the database does not
    // open, 1 when the update claims success, and 0 for the failure expected here.
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        CDbDatabasePtr held;
        if (!Addon_Database_Open(held))
            return 2;
        // The soft and hard limits are both 64 bytes, less than a rewritten data file or archive
        // needs, so the writing breaks off as it would on a full disk.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool updated = CAddonInstaller().Install_AircraftVariants_InstallDataFile_Update_Begin(
            0, aircraft.lear45Cfg, renamed);
        Addon_Database_Close(held);
        return updated ? 1 : 0;
    });
    // Only 0 will do, so a child that could not open the database is not taken for one whose
    // update failed as intended.
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Read(dataFile), dataBefore);
    EXPECT_EQ(Read(cabinetZip), zipBefore);

    // A read-only data file is left as it is, and so reported.
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(dataFile), true));
    // Run in the test's own process with no limit on file size, so the read-only data file is the
    // obstacle this time.
    EXPECT_FALSE(CAddonInstaller().Install_AircraftVariants_InstallDataFile_Update_Begin(
        0, aircraft.lear45Cfg, renamed));
    EXPECT_EQ(Read(dataFile), dataBefore);
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(dataFile), false));
}

TEST_F(InstallerVariantsTest, AReinstalledRepaintGetsItsVariantBackFromTheDataFile)
{
    CAddonInstaller archived;
    archived.CAddonInstallationDetails = RepaintPlan(QStringLiteral("Kept"), {QStringLiteral("Green")}, 2);
    ASSERT_TRUE(archived.Install_Begin());
    const qint32 key = archived.AddonMasterKey();
    ASSERT_EQ(Read(aircraft.lear45Cfg), cfgBefore);

    // Makes the simulator count as not running for the reinstallation, whatever runs on the
    // machine. Passing nullptr afterwards takes the probe away again.
    FlightSimulator_RunningProbe_Set([] { return false; });
    CAddonInstaller reinstaller;
    // The plan holds no texture groups, so the title "Lear 45 Green" expected below can come only
    // from what was kept with the add-on.
    reinstaller.CAddonInstallationDetails = ReinstallPlan(key);
    ASSERT_TRUE(reinstaller.Reinstall_Begin());
    FlightSimulator_RunningProbe_Set(nullptr);

    const QStringList titles = VariantTitles();
    EXPECT_TRUE(titles.contains(QStringLiteral("Lear 45 Green"))) << titles.join('|').toStdString();
    EXPECT_TRUE(reinstaller.Lines_SpecialActions().contains(
        QStringLiteral("Aircraft variant 'Lear 45 Green-Green' was created for Texture Group 1.")))
        << reinstaller.Lines_SpecialActions().join('|').toStdString();
    // The texture must arrive together with the variant: a section in aircraft.cfg without its
    // texture folder would be of no use.
    EXPECT_EQ(Read(Texture(QStringLiteral("Green")) + QStringLiteral("green.bmp")), "BM");
    // Its data file is in place: nothing is left for recovery.
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// A reinstallation that could not place every file made the variant
// already: the one that finishes the add-on makes no second one.
TEST_F(InstallerVariantsTest, FinishingAPartialReinstallationMakesNoSecondVariant)
{
    // An ordinary file beside the repaint. It can be blocked on its own, while the texture and the
    // variant go through.
    const QString notes = GaugesFolder + QStringLiteral("lear_notes.txt");
    CAddonInstaller archived;
    archived.CAddonInstallationDetails =
        RepaintPlan(QStringLiteral("Kept"), {QStringLiteral("Green")}, 2,
                    {{QStringLiteral("lear_notes.txt"), "notes", GaugesFolder}});
    ASSERT_TRUE(archived.Install_Begin());
    const qint32 key = archived.AddonMasterKey();
    ASSERT_TRUE(WinePrefixFixture::writeFile(notes, "the user's"));
    // A read-only file of the user's at the target keeps lear_notes.txt from being placed, which
    // makes the first reinstallation a partial one.
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(notes), true));
    FlightSimulator_RunningProbe_Set([] { return false; });
    // A guard resets the probe, because a failing ASSERT returns from the test at once and would
    // skip a plain reset at the end.
    const auto running = qScopeGuard([] { FlightSimulator_RunningProbe_Set(nullptr); });
    {
        // The block ends the first reinstaller's life before the second begins, so the second can
        // know of the variant only through what is on disk and in the database.
        CAddonInstaller reinstaller;
        reinstaller.CAddonInstallationDetails = ReinstallPlan(key);
        ASSERT_TRUE(reinstaller.Reinstall_Begin());
        // Exactly one line: the blocked notes file. A larger number would mean that the texture
        // had failed too and the test no longer covered its case.
        EXPECT_EQ(reinstaller.Lines_NotInstalled().size(), 1);
    }
    EXPECT_EQ(VariantTitles().count(QStringLiteral("Lear 45 Green")), 1);

    // The user's file is made writable and then removed, which frees the target for the second
    // attempt.
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(notes), false));
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(notes)));
    CAddonInstaller finishing;
    // Loaded from the database once more, so that it reflects what the partial run recorded.
    finishing.CAddonInstallationDetails = ReinstallPlan(key);
    ASSERT_TRUE(finishing.Reinstall_Begin());
    EXPECT_TRUE(finishing.Lines_NotInstalled().isEmpty())
        << finishing.Lines_NotInstalled().join('|').toStdString();
    EXPECT_EQ(Read(notes), "notes");
    EXPECT_EQ(VariantTitles().count(QStringLiteral("Lear 45 Green")), 1)
        << VariantTitles().join('|').toStdString();
    // Once the last file is in place, the add-on's archive is expected to be gone from the File
    // Cabinet.
    EXPECT_FALSE(Exists(CabinetZipOf(QStringLiteral("Kept"), key)));
}

// A repaint's installation killed while it adds its two variants, before the
// data file that lets a removal take them out is kept: the next recovery
// takes them out, and the Lear 45 is as it was (aircraft.cfg byte for byte,
// its backup beside it aside; no new panel or sound folder). A kill inside
// an add, once its new panel file or both new files are written and before
// aircraft.cfg is, leaves what is made here by hand after the kill at the
// add's journal entry.
struct KilledVariantCase {
    // Becomes the last part of the test's name, and is compared in the test to pick out the one
    // case in which nothing has changed yet.
    const char *name;
    // The named moment in the installation at which the process is killed.
    const char *point;
    // Counts from 1 how often the moment is reached: "variant journalled" with 2 stops at the
    // journal entry of the second variant, when the first is already added.
    int occurrence;
    // 0 makes nothing, 1 makes the panel file alone, and 2 makes the panel and sound files.
    int madeByHand; // of the add's new panel and sound files, how many
};

// GoogleTest finds this function by its name and argument types, and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const KilledVariantCase &c, std::ostream *os)
{
    *os << c.name;
}

class KilledVariantTest : public InstallerVariantsTest,
                          public ::testing::WithParamInterface<KilledVariantCase>
{
};

TEST_P(KilledVariantTest, RecoveryTakesTheVariantsOutAgain)
{
    const KilledVariantCase &c = GetParam();
    // The new panel and sound folders a variant gets (its texture folder
    // is a file's of the add-on, which the add-on's removal takes).
    const auto folders = [this] {
        // Matches folders with a dot after the word, such as "panel.jet"; the plain PANEL and
        // Sound folders stay out. QDir ignores case here by default. The listing is made anew on
        // each call, so it serves before and after.
        return QDir(WinePrefixFixture::hostPath(aircraft.lear45Folder))
            .entryList({QStringLiteral("Panel.*"), QStringLiteral("Sound.*")},
                       QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const QStringList foldersBefore = folders();
    auto plan = RepaintPlan(QStringLiteral("Repaints"), {QStringLiteral("Gold"), QStringLiteral("Green")});
    // The run is meant to be killed, so the result of Install_Begin is not used. Whether the kill
    // really took place is asserted right after.
    const BoundaryKillEnd end = BoundaryKill_Run({QString::fromLatin1(c.point), c.occurrence}, [&] {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        installer.Install_Begin();
    });
    ASSERT_TRUE(end.killed) << end.how.toStdString();
    if (c.madeByHand > 0) {
        QList<CFileOperationJournal::Intent> variants;
        for (const CFileOperationJournal::Intent &intent : CFileOperationJournal().Intents_Open())
            if (intent.sKind == QStringLiteral("install-variant"))
                variants << intent;
        // At the second "variant journalled" both variants have an open entry, so the count equals
        // the occurrence. The last entry is then that of the interrupted add.
        ASSERT_EQ(variants.size(), c.occurrence);
        // The entry lists the files the add was going to create, the panel first and the sound
        // second, so the loop below makes them in the order the add would.
        const QVariantList made = variants.last().values.value(QStringLiteral("created")).toList();
        ASSERT_EQ(made.size(), 2);
        for (int i = 0; i < c.madeByHand; ++i)
            ASSERT_TRUE(
                WinePrefixFixture::writeFile(made.at(i).toMap().value(QStringLiteral("path")).toString(),
                                             "[fltsim]\r\nalias=Lear45\\panel\r\n"));
    }
    // Only a kill before the first add leaves the aircraft as it was.
    const bool untouched = Read(aircraft.lear45Cfg) == cfgBefore && folders() == foldersBefore;
    ASSERT_EQ(untouched, QLatin1String(c.name) == QLatin1String("BeforeTheFirstAdd"));

    EXPECT_EQ(InstallJournal_Recover(), 0);
    // Byte equality covers more than the missing sections: comments, blank lines and line endings
    // have to be as they were.
    EXPECT_EQ(Read(aircraft.lear45Cfg), cfgBefore);
    EXPECT_EQ(folders(), foldersBefore);
    EXPECT_EQ(VariantTitles().count(QStringLiteral("Lear 45 Gold")), 0);
}

// The cases walk through the two adds in order. "variant journalled" comes before an add has
// written its files and "variant added" after it is done; the hand-made files fill in the moments
// between. The case names become test names, for which GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Moments, KilledVariantTest,
    ::testing::Values(KilledVariantCase{"BeforeTheFirstAdd", "variant journalled", 1, 0},
                      KilledVariantCase{"InsideTheFirstAddOnceItsPanelIsMade", "variant journalled", 1, 1},
                      KilledVariantCase{"InsideTheFirstAddOnceItsPanelAndSoundAreMade", "variant journalled",
                                        1, 2},
                      KilledVariantCase{"AfterTheFirstAdd", "variant added", 1, 0},
                      KilledVariantCase{"InsideTheSecondAdd", "variant journalled", 2, 2},
                      KilledVariantCase{"AfterTheSecondAdd", "variant added", 2, 0}),
    [](const ::testing::TestParamInfo<KilledVariantCase> &info) { return std::string(info.param.name); });

} // namespace tarvo_test_InstallerVariants
