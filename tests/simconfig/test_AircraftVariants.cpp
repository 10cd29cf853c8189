// Aircraft variants: which sections are variants, the order check and the
// renumbering of a line array, and on disk the whole life of a variant in a
// muddled configuration file (collision refused, renumbered, added with its
// own panel and sound folders, removed again), the clean-up of a failed add,
// title and variation checks, duplicate titles and removal rules.
#include "simconfig/CAircraftVariants.h"

#include "addonmodel/CAddon_Item.h"
#include "common/modPaths.h"
#include "database/modAddonFiles.h"
#include "fixtures/ScriptedVariantDialog.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants_Sections.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/IAircraftVariantServices.h"
#include "simconfig/IVariantTextureGroups.h"
#include "test_AircraftVariantsFixture.h"

#include <QFile>
#include <QMap>

#include <functional>

#include <gtest/gtest.h>

namespace tarvo_test_AircraftVariants {

namespace {

// Splits at LF alone and keeps empty parts, so a text that ends in a line feed yields a last empty
// line: "a\n" becomes {"a", ""}. Inputs and expected arrays both pass through here, so that last
// empty line takes part in the comparisons and serves as the blank line after the final section.
QStringList lf(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

// --- which names are variants --------------------------------------------------

TEST(AircraftVariantSections, OnlyFltsimFollowedByDigitsIsAVariant)
{
    // number is compared for accepted names only; the empty texts of the rejected names are there
    // to fill the row and say nothing about the output.
    struct Case {
        const char *name;
        bool variant;
        const char *number;
    };
    // The name must match from its first to its last character, in any case, with digits alone
    // after the dot. Leading zeros go ("007" gives "7") but one digit stays ("00" gives "0"). The
    // number of 21 digits must come back whole, which no 64-bit integer could hold, so numbers are
    // handled as text.
    const Case cases[] = {
        {"fltsim.0", true, "0"},
        {"FLTSIM.3", true, "3"},
        {"FltSim.007", true, "7"},
        {"fltsim.00", true, "0"},
        {"fltsim.123456789012345678901", true, "123456789012345678901"},
        {"old_fltsim.1", false, ""},
        {"fltsim.2a", false, ""},
        {"fltsim.", false, ""},
        {"fltsim", false, ""},
        {"fltsim.-1", false, ""},
        {"fltsim.1 copy", false, ""},
        {"General", false, ""},
    };
    for (const Case &c : cases) {
        QString number;
        EXPECT_EQ(AircraftHeader_IsVariant(QString::fromLatin1(c.name), &number), c.variant) << c.name;
        if (c.variant) {
            EXPECT_EQ(number, QString::fromLatin1(c.number)) << c.name;
        }
    }
    // The filter keeps the order and the spelling of its input: "FLTSIM.0" stays behind "fltsim.1"
    // and keeps its capitals. Sorting is left to the order check.
    EXPECT_EQ(AircraftHeaders_Variants({"fltsim.1", "old_fltsim.1", "General", "FLTSIM.0"}),
              QStringList({"fltsim.1", "FLTSIM.0"}));
}

TEST(AircraftVariantSections, OrderCheckSortsAsNumbersAndSeesGapsAndRepeats)
{
    // orderText is the expected chain of headings in ascending order, colliding the expected
    // headings that share a number.
    struct Case {
        QStringList headers;
        bool continuous;
        QString orderText;
        QStringList colliding;
    };
    // Built from 10 down to 0, so the input is in reverse order and holds a number of two digits.
    // A sort by text would put "10" before "2" and the list would no longer count as continuous.
    QStringList zeroToTen;
    for (int n : {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
        zeroToTen << QStringLiteral("fltsim.%1").arg(n);
    // Continuous means 0, 1, 2 and so on without gap or repeat, so a lone fltsim.1 fails while an
    // empty list passes. Headings that are no variants are ignored. A lone section numbered 0
    // gives an empty order text, whereas a lone fltsim.1 is named. In the repeat case the order
    // text shows the number without its zero, but the colliding list keeps "fltsim.01" as written.
    const Case cases[] = {
        {{"fltsim.0", "fltsim.1", "fltsim.2"}, true, "fltsim.0->fltsim.1->fltsim.2", {}},
        {{"fltsim.0", "fltsim.2"}, false, "fltsim.0->fltsim.2", {}},
        {{"fltsim.0", "fltsim.1", "fltsim.3"}, false, "fltsim.0->fltsim.1->fltsim.3", {}},
        {{"fltsim.1"}, false, "fltsim.1", {}},
        {{"FLTSIM.0"}, true, "", {}},
        {{"fltsim.0", "old_fltsim.1", "General", "fltsim.1"}, true, "fltsim.0->fltsim.1", {}},
        {{"fltsim.0", "fltsim.1", "fltsim.01"}, false, "fltsim.0->fltsim.1->fltsim.1", {"fltsim.1", "fltsim.01"}},
        {zeroToTen, true, "", {}},
        {{}, true, "", {}},
    };
    for (const Case &c : cases) {
        QStringList numbers, colliding;
        QString text;
        bool continuous = false;
        // The colliding headings are an optional output, passed by address; the call after the
        // loop leaves it out.
        AircraftSections_Order_Check(c.headers, numbers, text, continuous, &colliding);
        const std::string label = c.headers.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(continuous, c.continuous) << label;
        // The long chain of the eleven headings is not written out in the table; the sorted
        // numbers of that case are checked after the loop instead.
        if (c.headers != zeroToTen) {
            EXPECT_EQ(text, c.orderText) << label;
        }
        EXPECT_EQ(colliding, c.colliding) << label;
    }
    QStringList numbers;
    QString text;
    bool continuous = false;
    AircraftSections_Order_Check(zeroToTen, numbers, text, continuous);
    // The numeric order shows at both ends: sorted as text the last entry would be "9", not "10".
    EXPECT_EQ(numbers.first(), "0");
    EXPECT_EQ(numbers.last(), "10");
}

// --- renumbering a line array --------------------------------------------------------

TEST(AircraftVariantSections, RenumberingKeepsEverySectionAndTheLinesAboveThem)
{
    // The variants stand as 5, 0, 2 with other sections between them. Two sections are both called
    // [General], which would lose one of them if sections were kept in a map by name. The empty
    // line that lf() leaves at the end belongs to [FltSim.2] and moves with it.
    const QStringList lines = lf(QStringLiteral("; comment above\n"
                                                "\n"
                                                "[fltsim.5] ; was five\n"
                                                "title=Five\n"
                                                "\n"
                                                "[General]\n"
                                                "atc_type=X\n"
                                                "\n"
                                                "[fltsim.0]\n"
                                                "title=Zero\n"
                                                "\n"
                                                "[old_fltsim.1]\n"
                                                "title=Old\n"
                                                "\n"
                                                "[General]\n"
                                                "second=kept\n"
                                                "\n"
                                                "[FltSim.2]\n"
                                                "title=Two\n"));
    QStringList renumbered, numbers;
    bool changed = false;
    QString message;
    ASSERT_TRUE(AircraftCfgLines_Renumber(lines, renumbered, numbers, changed, message)) << message.toStdString();
    EXPECT_TRUE(changed);
    // The old numbers in ascending order; the position in the list is the new number. "5" stands
    // at position 2, so [fltsim.5] becomes [fltsim.2].
    EXPECT_EQ(numbers, QStringList({"0", "2", "5"}));
    // The variants are gathered in the order of their numbers below the opening lines, and the
    // other sections follow in the order they had. Only the digits of a heading change:
    // "[FltSim.2]" keeps its capitals as "[FltSim.1]", and the remark behind "[fltsim.5]" stays on
    // its line.
    EXPECT_EQ(renumbered, lf(QStringLiteral("; comment above\n"
                                            "\n"
                                            "[fltsim.0]\n"
                                            "title=Zero\n"
                                            "\n"
                                            "[FltSim.1]\n"
                                            "title=Two\n"
                                            "\n"
                                            "[fltsim.2] ; was five\n"
                                            "title=Five\n"
                                            "\n"
                                            "[General]\n"
                                            "atc_type=X\n"
                                            "\n"
                                            "[old_fltsim.1]\n"
                                            "title=Old\n"
                                            "\n"
                                            "[General]\n"
                                            "second=kept\n")));
}

TEST(AircraftVariantSections, RenumberingRefusesCollidingNumbersAndLeavesContinuousFilesAlone)
{
    QStringList out, numbers;
    // Starts as true so that the check below proves the refusal writes false itself.
    bool changed = true;
    QString message;
    // 2 and 02 are the same number in different spelling, and the case of the headings differs
    // too. Which of the two should come first cannot be told, so the whole array is refused.
    const QStringList colliding = lf(QStringLiteral("[fltsim.0]\ntitle=A\n[fltsim.2]\ntitle=B\n[FLTSIM.02]\ntitle=C\n"));
    EXPECT_FALSE(AircraftCfgLines_Renumber(colliding, out, numbers, changed, message));
    EXPECT_FALSE(changed);
    // A refusal hands back no lines at all, so a caller cannot take a half-renumbered array for a
    // result.
    EXPECT_TRUE(out.isEmpty());
    // The message names the headings as they are written in the file, so that the user can find
    // them there.
    EXPECT_TRUE(message.contains(QStringLiteral("fltsim.2, FLTSIM.02"))) << message.toStdString();

    // The numbers 1 and 0 are complete although the sections stand in reverse order. Renumbering
    // is about gaps, not about the place in the file, so the array comes back as it was and
    // old_fltsim.7 does not count as a gap.
    const QStringList continuous = lf(QStringLiteral("[fltsim.1]\ntitle=B\n[fltsim.0]\ntitle=A\n[old_fltsim.7]\n"));
    EXPECT_TRUE(AircraftCfgLines_Renumber(continuous, out, numbers, changed, message));
    EXPECT_FALSE(changed);
    EXPECT_EQ(out, continuous);
}

// --- texture groups of an add-on being installed ---------------------------------------

class FakeTextureGroup : public IVariantTextureGroup
{
public:
    // The key does two jobs in these tests: the numbering of new titles starts after it, and a
    // search skips the group that carries it.
    FakeTextureGroup(qint32 key, QStringList section) : m_key(key), m_section(std::move(section)) {}
    qint32 lngKey() const override { return m_key; }
    // Hands out a copy, so the caller can edit the lines without changing the group.
    void Array_sarrayAircraftVariantSection_Get(QStringList &lines) const override { lines = m_section; }

private:
    qint32 m_key;
    QStringList m_section;
};

// Answers searches from a table that the test fills, in place of the groups of a real add-on.
class FakeTextureMetaGroup : public IVariantTextureMetaGroup
{
public:
    QMap<int, QMap<qint32, QString>> values; // criterion -> group key -> value
    // True even with an empty table, so the code under test goes on to Search() and gets its
    // answer there.
    bool HasGroups() const override { return true; }
    // Compares without regard to case and leaves out the group given by skip. With "Var Test (3)"
    // planned by groups 2 and 5 and skip 2, match becomes 5. When nothing is found match is left
    // untouched, so it may be read only after true.
    bool Search(int criterion, const QString &value, qint32 skip, qint32 &match) const override
    {
        // A criterion without entries gives an empty map and so no match. The local copy also
        // keeps the map alive while the iterators run over it.
        const auto groups = values.value(criterion);
        // QMap runs through its keys in ascending order, so with several matches the group with
        // the lowest key is reported.
        for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
            if (it.key() != skip && it.value().compare(value, Qt::CaseInsensitive) == 0) {
                match = it.key();
                return true;
            }
        }
        return false;
    }
};

// --- on disk ---------------------------------------------------------------------

// Variants 2, 0, 5 and 05 (number 5 twice), an "old_fltsim.1" section that is
// no variant, and a general section between them.
const char *const kMuddled = "; Var Test aircraft\n"
                             "; variants in a muddle\n"
                             "\n"
                             "[fltsim.2]\n"
                             "title=Var Test Red\n"
                             "sim=VarTest\n"
                             "model=\n"
                             "panel=\n"
                             "sound=\n"
                             "texture=Red\n"
                             "ui_variation=Red\n"
                             "\n"
                             "[fltsim.0]\n"
                             "title=Var Test\n"
                             "sim=VarTest\n"
                             "model=\n"
                             "panel=\n"
                             "sound=\n"
                             "texture=\n"
                             "ui_variation=Blue\n"
                             "ui_manufacturer=Tarvo\n"
                             "\n"
                             "[old_fltsim.1]\n"
                             "title=Old Copy\n"
                             "sim=VarTest\n"
                             "\n"
                             "[General]\n"
                             "atc_type=TEST\n"
                             "Category=Airplane\n"
                             "\n"
                             "[fltsim.5]  ; green one\n"
                             "title=Var Test Green\n"
                             "sim=VarTest\n"
                             "texture=Green\n"
                             "ui_variation=Green\n"
                             "\n"
                             "[fltsim.05]\n"
                             "title=Var Test Clash\n"
                             "sim=VarTest\n"
                             "panel=9\n"
                             "ui_variation=Clash\n";

// kMuddled after the removal of [fltsim.05]: the numbers 0, 2 and 5 become 0, 1 and 2. Several
// tests also use it as a start file without gaps or collisions, where the next free number is 3.
const char *const kRenumbered = "; Var Test aircraft\n"
                                "; variants in a muddle\n"
                                "\n"
                                "[fltsim.0]\n"
                                "title=Var Test\n"
                                "sim=VarTest\n"
                                "model=\n"
                                "panel=\n"
                                "sound=\n"
                                "texture=\n"
                                "ui_variation=Blue\n"
                                "ui_manufacturer=Tarvo\n"
                                "\n"
                                "[fltsim.1]\n"
                                "title=Var Test Red\n"
                                "sim=VarTest\n"
                                "model=\n"
                                "panel=\n"
                                "sound=\n"
                                "texture=Red\n"
                                "ui_variation=Red\n"
                                "\n"
                                "[fltsim.2]  ; green one\n"
                                "title=Var Test Green\n"
                                "sim=VarTest\n"
                                "texture=Green\n"
                                "ui_variation=Green\n"
                                "\n"
                                "[old_fltsim.1]\n"
                                "title=Old Copy\n"
                                "sim=VarTest\n"
                                "\n"
                                "[General]\n"
                                "atc_type=TEST\n"
                                "Category=Airplane\n";

// The copy of [fltsim.0] made by an add. Panel.1 is free, hence panel=1; Sound.1 is taken, hence
// sound=2. The last empty line parts it from the section it is inserted before.
const char *const kNewVariant = "[fltsim.3]\n"
                                "title=Var Test (2)\n"
                                "sim=VarTest\n"
                                "model=\n"
                                "panel=1\n"
                                "sound=2\n"
                                "texture=\n"
                                "ui_variation=Blue (2)\n"
                                "ui_manufacturer=Tarvo\n"
                                "\n";

// Gives each test a fresh aircraft with the muddled configuration file, a panel, a sound and one
// sound folder already in use. Tests that need another start overwrite the configuration file
// before they load an entry, because an entry holds what was read at that moment.
class AircraftVariantsDiskTest : public AircraftVariantsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the lines below already create folders and files.
        AircraftVariantsTest::SetUp();
        // The path ends in a backslash, so file and folder names are appended to it directly
        // throughout the tests.
        folder = aircraft(QStringLiteral("Var Test"));
        cfg = folder + QStringLiteral("Aircraft.cfg");
        // Later checks count on Panel\Panel.cfg and Sound\Sound.cfg being there as the definitions
        // that new alias folders point to.
        writeAircraftFolders(folder);
        // Sound.1 is taken: the next sound folder is Sound.2.
        writeText(folder + QStringLiteral("Sound.1\\Sound.cfg"), QStringLiteral("[fltsim]\nalias=Var Test\\Sound\n"));
        writeText(cfg, QString::fromLatin1(kMuddled));
    }

    // Records the aircraft's configuration file as a file of add-on 7.
    void recordAircraftInDatabase()
    {
        // Current, installed and preferred place are all set to the same name and folder, so a
        // lookup by the preferred place, as in ownerOf(), finds the file under its actual path.
        CAddon_Item item;
        item.sName = item.sName_Installation = item.sName_PreferredInstallation = QStringLiteral("Aircraft.cfg");
        item.sFolder_Current = item.sFolder_Installation = item.sFolder_PreferredInstallation = folder;
        qint32 fileKey = 0;
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails again at its owner checks.
        ASSERT_TRUE(AddonItem_Database_Add(7, item, false, false, fileKey));
    }
    // Returns the key of the first add-on that has the file on record, or an empty text when there
    // is none. It asks the database only, so it also works for files that are already deleted.
    static QString ownerOf(const QString &file)
    {
        QStringList fileKeys, addonKeys;
        AddonDetails_Keys_GetByPreferredInstallTo(Path_GetFileName(file), Path_GetFolder(file), fileKeys, addonKeys,
                                                  true, false, true);
        // value(0) gives an empty text for an empty list, where at(0) would be out of range.
        return addonKeys.value(0);
    }

    QString folder;
    QString cfg;
};

// The steps build on each other: each one starts from the file the last one left, and message,
// aborted, changed and values are reused. A step moved or taken out changes the numbers expected
// further down.
TEST_F(AircraftVariantsDiskTest, MuddledFileIsRefusedUntilTheCollisionGoesThenRenumberedGrownAndShrunk)
{
    // Must come before the add, because the new panel and sound files are expected to belong to
    // the add-on that owns the configuration file.
    recordAircraftInDatabase();
    const QString original = readText(cfg);

    // Two sections carry number 5: nothing is renumbered and nothing added.
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    // The object works on the entry it is given and can change it, so the entry must live at least
    // as long.
    CAircraftVariants variants(*zero);
    QString message;
    QStringList numbers;
    // Set to true so that a call which forgets to write its output is noticed; aborted is prepared
    // the same way for the add below.
    bool changed = true;
    EXPECT_FALSE(variants.AircraftMasterSourceTextFile_Reorder(message, numbers, changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(message.contains(QStringLiteral("fltsim.5, fltsim.05"))) << message.toStdString();
    VariantAddValues values;
    bool aborted = true;
    // The three leading flags mean here: no dialog, really write, and no values given beforehand.
    EXPECT_FALSE(variants.Variant_Add(false, true, false, message, aborted, changed, values, 0, nullptr, nullptr,
                                      nullptr));
    // A refusal is a failure with a message. Aborted is kept for the case that the user says no or
    // cancels.
    EXPECT_FALSE(aborted);
    // Panel.1 is the folder the add would have made, so the refusal has to come before any folder
    // is created.
    EXPECT_FALSE(exists(folder + QStringLiteral("Panel.1")));
    EXPECT_EQ(readText(cfg), original);

    // The details list only real variants.
    variants.Variant_Details_GetAll(false);
    // The lists run in the order of the file, not of the numbers, and the same position in each of
    // them belongs to the same variant.
    EXPECT_EQ(variants.sarrayVariantHeaders(), QStringList({"fltsim.2", "fltsim.0", "fltsim.5", "fltsim.05"}));
    EXPECT_EQ(variants.sarrayVariantTitles(),
              QStringList({"Var Test Red", "Var Test", "Var Test Green", "Var Test Clash"}));
    // A missing panel line and an empty one both give an empty text: fltsim.5 has none at all.
    // Without that entry the "9" would slip from fltsim.05 to fltsim.5.
    EXPECT_EQ(variants.sarrayVariantPanels(), QStringList({"", "", "", "9"}));

    // Removing the clashing variant resolves the collision: the file is
    // renumbered and keeps every other section.
    auto clash = entry(cfg, QStringLiteral("fltsim.05"));
    // The heading is matched as written, not by its number. Were "05" read as 5, the removal would
    // take the green variant instead.
    ASSERT_EQ(clash->sTitle, "Var Test Clash");
    CAircraftVariants clashVariants(*clash);
    // The third argument, true, leaves out the questions to the user; the last, false, leaves the
    // variant's picture alone.
    ASSERT_TRUE(clashVariants.Variant_Remove(message, aborted, true, changed, false)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_TRUE(changed);
    EXPECT_EQ(readText(cfg), QString::fromLatin1(kRenumbered));
    // A completed write leaves Aircraft.tvb behind and clears Temp.tvb away. The read-only test
    // further down shows the other outcome, where Temp.tvb stays.
    EXPECT_TRUE(exists(folder + QStringLiteral("Aircraft.tvb")));
    EXPECT_FALSE(exists(folder + QStringLiteral("Temp.tvb")));

    // A new variant from fltsim.0, with panel and sound folders of its own
    // that alias fltsim.0's panel and sound.
    zero = entry(cfg, QStringLiteral("fltsim.0"));
    CAircraftVariants zeroVariants(*zero);
    // The values are input as well as output, so leftovers of the refused call are cleared first.
    values = VariantAddValues();
    ASSERT_TRUE(zeroVariants.Variant_Add(false, true, false, message, aborted, changed, values, 0, nullptr, nullptr,
                                         nullptr))
        << message.toStdString();
    // changed reports a renumbering, not the write itself: 0, 1 and 2 had no gap, so it stays
    // false although a section was added.
    EXPECT_FALSE(changed);
    // With variants 0 to 2 in place the new one gets number 3. Its title is the source's with the
    // first free number, and the variation name takes the same number.
    EXPECT_EQ(values.sNewHeader, "fltsim.3");
    EXPECT_EQ(values.sNewTitle, "Var Test (2)");
    EXPECT_EQ(values.sNewVariationName, "Blue (2)");
    // Panel and sound folders are numbered independently of each other and of the section.
    EXPECT_EQ(values.sCurrentAircraftNewPanelFile, folder + QStringLiteral("Panel.1\\Panel.cfg"));
    EXPECT_EQ(values.sCurrentAircraftNewSoundFile, folder + QStringLiteral("Sound.2\\Sound.cfg"));
    QString withNew = QString::fromLatin1(kRenumbered);
    // The new section goes behind the last variant, ahead of the other sections, and not to the
    // end of the file.
    withNew.insert(withNew.indexOf(QStringLiteral("[old_fltsim.1]")), QString::fromLatin1(kNewVariant));
    EXPECT_EQ(readText(cfg), withNew);

    CPanel panel;
    panel.sConfigurationFile = values.sCurrentAircraftNewPanelFile;
    panel.Load();
    EXPECT_FALSE(panel.sAlias.isEmpty());
    // Windows file names ignore case, and an alias may spell the path differently, so both sides
    // are compared in lower case.
    EXPECT_EQ(panel.Alias_ConfigurationFile_Determine(panel.sAlias).toLower(),
              (folder + QStringLiteral("Panel\\Panel.cfg")).toLower());
    CSound sound;
    sound.sConfigurationFile = values.sCurrentAircraftNewSoundFile;
    sound.Load();
    EXPECT_EQ(sound.Alias_ConfigurationFile_Determine(sound.sAlias).toLower(),
              (folder + QStringLiteral("Sound\\Sound.cfg")).toLower());
    // The new files are recorded under the owner of the aircraft's configuration file, so they are
    // known as part of that add-on.
    EXPECT_EQ(ownerOf(values.sCurrentAircraftNewPanelFile), "7");
    EXPECT_EQ(ownerOf(values.sCurrentAircraftNewSoundFile), "7");

    // Removing it takes its alias folders and records with it.
    auto added = entry(cfg, QStringLiteral("fltsim.3"));
    // Makes sure the new variant is the one about to be removed before anything is deleted.
    ASSERT_EQ(added->sTitle, "Var Test (2)");
    CAircraftVariants addedVariants(*added);
    ASSERT_TRUE(addedVariants.Variant_Remove(message, aborted, true, changed, false)) << message.toStdString();
    // The last number goes, so no gap appears and nothing is renumbered, unlike the removal of the
    // clashing variant.
    EXPECT_FALSE(changed);
    EXPECT_EQ(readText(cfg), QString::fromLatin1(kRenumbered));
    // Only the folders this variant used are deleted. Sound.1 is an alias folder too but was not
    // its own, and Panel\Panel.cfg is the definition that the alias pointed to.
    EXPECT_FALSE(exists(folder + QStringLiteral("Panel.1")));
    EXPECT_FALSE(exists(folder + QStringLiteral("Sound.2")));
    EXPECT_TRUE(exists(folder + QStringLiteral("Sound.1\\Sound.cfg")));
    EXPECT_TRUE(exists(folder + QStringLiteral("Panel\\Panel.cfg")));
    EXPECT_TRUE(ownerOf(values.sCurrentAircraftNewPanelFile).isEmpty());
    EXPECT_TRUE(ownerOf(values.sCurrentAircraftNewSoundFile).isEmpty());
    // The record of the configuration file itself must survive, or the next variant would find no
    // owner.
    EXPECT_EQ(ownerOf(cfg), "7");
    // No message box may appear in the whole run. The text behind the check is evaluated only on
    // failure, so last() is not called on an empty list.
    EXPECT_EQ(boxes.count(), 0) << boxes.last().prompt.toStdString();
}

TEST_F(AircraftVariantsDiskTest, TheEntryFollowsItsSectionWhenAnAddRenumbers)
{
    // The numbers 4 and 9 become 0 and 1 before the new section gets 2.
    writeText(cfg, QStringLiteral("[fltsim.4]\ntitle=Four\nsim=VarTest\n\n[fltsim.9]\ntitle=Nine\nsim=VarTest\n"));
    auto nine = entry(cfg, QStringLiteral("fltsim.9"));
    CAircraftVariants variants(*nine);
    VariantAddValues values;
    QString message;
    bool aborted = false, changed = false;
    ASSERT_TRUE(variants.Variant_Add(false, true, false, message, aborted, changed, values, 0, nullptr, nullptr,
                                     nullptr))
        << message.toStdString();
    EXPECT_TRUE(changed);
    // 9 is the second number in ascending order, so its section is now fltsim.1. The entry has to
    // be moved along, because the copy is made by its heading and there is no fltsim.9 any more.
    EXPECT_EQ(nine->sHeader, "fltsim.1");
    EXPECT_EQ(values.sNewTitle, "Nine (2)"); // copied from the old fltsim.9, not from the new fltsim.1's neighbour
    EXPECT_EQ(values.sNewVariationName, "(2)"); // the source has no variation: no blank before the number
    // Two old titles and one new: the renumbering neither loses nor doubles a section.
    EXPECT_EQ(readText(cfg).count(QStringLiteral("title=")), 3);
    EXPECT_TRUE(readText(cfg).startsWith(QStringLiteral("[fltsim.0]\ntitle=Four\nsim=VarTest\n\n[fltsim.1]\ntitle=Nine\n")));
    EXPECT_TRUE(readText(cfg).contains(QStringLiteral("[fltsim.2]\n")));
    EXPECT_TRUE(readText(cfg).contains(QStringLiteral("title=Nine (2)\n")));
    EXPECT_TRUE(readText(cfg).contains(QStringLiteral("ui_variation=(2)\n")));
}

TEST_F(AircraftVariantsDiskTest, AFailedAddTakesBackTheFoldersItMade)
{
    // A file without gaps or collisions, so each failure below comes from the obstacle set up for
    // it and not from the numbering.
    writeText(cfg, QString::fromLatin1(kRenumbered));
    const QString before = readText(cfg);
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    QString message;
    bool aborted = false, changed = false;

    // The sound folder cannot be made (a file holds its name).
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Sound.2"), "not a folder"));
    {
        CAircraftVariants variants(*zero);
        VariantAddValues values;
        EXPECT_FALSE(variants.Variant_Add(false, true, false, message, aborted, changed, values, 0, nullptr, nullptr,
                                          nullptr));
        EXPECT_FALSE(exists(folder + QStringLiteral("Panel.1")));
        EXPECT_EQ(readText(cfg), before);
    }
    // The obstacle goes again, so that the next step fails at the configuration file alone.
    QFile::remove(WinePrefixFixture::hostPath(folder + QStringLiteral("Sound.2")));

    // The configuration file cannot be written.
    QFile host(WinePrefixFixture::hostPath(cfg));
    // Takes the write permission away but keeps the file readable, so the add gets as far as
    // writing the result.
    ASSERT_TRUE(host.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    {
        CAircraftVariants variants(*zero);
        VariantAddValues values;
        EXPECT_FALSE(variants.Variant_Add(false, true, false, message, aborted, changed, values, 0, nullptr, nullptr,
                                          nullptr));
        EXPECT_EQ(message, QStringLiteral("Error writing ") + cfg);
        // Here both folders could be made before the write failed, so both must be gone. Sound.1
        // was there before and must stay: only folders made by this call are taken back.
        EXPECT_FALSE(exists(folder + QStringLiteral("Panel.1")));
        EXPECT_FALSE(exists(folder + QStringLiteral("Sound.2")));
        EXPECT_TRUE(exists(folder + QStringLiteral("Sound.1\\Sound.cfg")));
    }
    // Writable again, so that the steps after this one do not fail for the old reason.
    host.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readText(cfg), before);

    // The source's sound does not load: the reason is given, as for every other failure.
    const QString sound = folder + QStringLiteral("Sound\\Sound.cfg");
    // Kept as raw bytes, so the later write restores the file exactly, line ends included.
    const QByteArray soundBefore = WinePrefixFixture::readFile(sound);
    // An alias that leads to no sound at all.
    writeText(sound, QStringLiteral("[fltsim]\nalias=Nowhere\\sound\n"));
    {
        auto source = entry(cfg, QStringLiteral("fltsim.0"));
        CAircraftVariants variants(*source);
        VariantAddValues values;
        // Emptied so that the text checked below is surely from this call and not from the failed
        // write above.
        message.clear();
        EXPECT_FALSE(variants.Variant_Add(false, true, false, message, aborted, changed, values, 0, nullptr, nullptr,
                                          nullptr));
        EXPECT_FALSE(message.isEmpty());
        // The expected text comes from the same function that words the message, so a change of
        // wording does not break the test.
        EXPECT_EQ(message, CSound::ErrorCode_Text_Get(3, QStringLiteral("Nowhere\\sound")));
        EXPECT_FALSE(exists(folder + QStringLiteral("Panel.1")));
    }
    ASSERT_TRUE(WinePrefixFixture::writeFile(sound, soundBefore));
    EXPECT_EQ(readText(cfg), before);
}

TEST_F(AircraftVariantsDiskTest, AVariantForATextureAddonIsPreparedWithoutWritingAnything)
{
    // The extra section serves two ends: it occupies the title with (4), and it is the fourth
    // variant, which makes fltsim.4 the next heading.
    writeText(cfg, QString::fromLatin1(kRenumbered) + QStringLiteral("\n[fltsim.3]\ntitle=Var Test (4)\nsim=VarTest\n"));
    const QString before = readText(cfg);
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    CAircraftVariants variants(*zero);

    // The section an installer would bring along, with a heading that has no number yet and some
    // lines that must not reach the aircraft's file.
    const FakeTextureGroup group(2, lf(QStringLiteral("[fltsim.x]\ntitle=Prepared\nsim=VarTest\ntexture=Prep\n"
                                                      "tvlocator=abc\npanelfile=p\nsoundfile=s\ntexturepath=t\n")));
    FakeTextureMetaGroup meta;
    // Group 2 is the one being prepared, so its own plan for "(3)" is no obstacle; the same title
    // in group 5 is.
    meta.values[IVariantTextureMetaGroup::SearchTitle] = {{2, "Var Test (3)"}, {5, "Var Test (3)"}};
    VariantAddValues values;
    QString message;
    bool aborted = false, changed = false;
    // The second flag is false: the new section is worked out and handed back in the values, but
    // neither files nor folders are touched. 42 is the key written into the section.
    ASSERT_TRUE(variants.Variant_Add(false, false, false, message, aborted, changed, values, 42, &group, &meta, nullptr))
        << message.toStdString();
    // Numbering starts after the group's key; (3) is planned by group 5 and
    // (4) is taken by a variant.
    EXPECT_EQ(values.sNewTitle, "Var Test (5)");
    // The variation takes the number of the title although "Blue (3)" would still be free, so the
    // two stay matched.
    EXPECT_EQ(values.sNewVariationName, "Blue (5)");
    EXPECT_EQ(values.sNewHeader, "fltsim.4");
    // Title and texture are replaced where they stand, and lines the section lacked are put
    // directly under the heading. tvlocator, panelfile, soundfile and texturepath are left out.
    // The numbers in sound=2 and panel=1 name folders that do not exist yet.
    EXPECT_EQ(values.sarrayINILines,
              lf(QStringLiteral("[fltsim.4]\ntv_texture_addon_master_key=42\nsound=2\npanel=1\nui_variation=Blue (5)\n"
                                "title=Var Test (5)\nsim=VarTest\ntexture=\n")));
    EXPECT_EQ(readText(cfg), before);
    EXPECT_FALSE(exists(folder + QStringLiteral("Panel.1")));
}

TEST_F(AircraftVariantsDiskTest, PreparingAVariantLeavesGapsInTheNumbersForTheRealAdd)
{
    // Sections numbered 0 and 4: only a real add renumbers them.
    const QString gaps = QStringLiteral("[fltsim.0]\ntitle=Var Test\nsim=VarTest\nui_variation=Blue\n\n"
                                        "[fltsim.4]\ntitle=Var Test Red\nsim=VarTest\ntexture=Red\n");
    writeText(cfg, gaps);
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    VariantAddValues values;
    QString message;
    bool aborted = false, changed = false;
    ASSERT_TRUE(CAircraftVariants(*zero).Variant_Add(false, false, false, message, aborted, changed, values, 0, nullptr,
                                                     nullptr, nullptr))
        << message.toStdString();
    // Two variants give number 2, the one the new section would have once 0 and 4 are renumbered
    // to 0 and 1. Counting on from the highest number would give 5.
    EXPECT_EQ(values.sNewHeader, "fltsim.2");
    EXPECT_FALSE(changed);
    // The entry keeps its heading too, since the file it refers to has not moved.
    EXPECT_EQ(zero->sHeader, "fltsim.0");
    EXPECT_EQ(readText(cfg), gaps);
    // No write, so no backup either.
    EXPECT_FALSE(exists(folder + QStringLiteral("Aircraft.tvb")));
}

TEST_F(AircraftVariantsDiskTest, TitlesMustBeUniqueWhileVariationsOnlyWarn)
{
    writeText(cfg, QString::fromLatin1(kRenumbered));
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    CAircraftVariants variants(*zero);
    // Only the key of this group matters here: it is the group whose own plans are skipped.
    const FakeTextureGroup group(2, {});
    FakeTextureMetaGroup meta;
    meta.values[IVariantTextureMetaGroup::SearchTitle] = {{2, "Mine"}, {5, "Planned"}};
    meta.values[IVariantTextureMetaGroup::SearchVariation] = {{5, "Planned Paint"}};

    struct Case {
        // Chooses the check: true for the title, false for the variation name.
        bool title;
        QString value;
        bool valid;
        QString message;
    };
    // Both checks ignore case. "Var Test" is refused although it is the title of the entry itself,
    // because the value is meant for a new variant. "Mine" passes since it is planned by group 2,
    // the group being checked. A variation name in use is still valid and only comes with a
    // warning; an empty one is not valid.
    const Case cases[] = {
        {true, "", false, "Please provide an aircraft title."},
        {true, "var test green", false, "Specified title is used by another aircraft. Please enter a unique title name."},
        {true, "Var Test", false, "Specified title is used by another aircraft. Please enter a unique title name."},
        {true, "Planned", false, "Texture Group 5 already uses that title."},
        {true, "Mine", true, ""},
        {true, "Brand New", true, ""},
        {false, "", false, "Please provide a variation name."},
        {false, "RED", true, "Warning: another aircraft variant uses this variation name."},
        {false, "Planned Paint", true, "Warning: Texture Group 5 already uses that variation name."},
        {false, "Silver", true, ""},
    };
    for (const Case &c : cases) {
        // An old text shows whether a successful check clears the message.
        QString message = QStringLiteral("stale");
        const bool valid = c.title ? variants.Title_Validate(c.value, message, true, true, &meta, &group)
                                   : variants.Variation_Validate(c.value, message, true, true, &meta, &group);
        EXPECT_EQ(valid, c.valid) << c.value.toStdString();
        EXPECT_EQ(message, c.message) << c.value.toStdString();
    }

    QString header;
    // No section of the file carries such a key, so the search fails and the heading stays empty.
    EXPECT_FALSE(variants.Variant_SearchByTVTextureAddonMasterKey(17, header));
    EXPECT_TRUE(header.isEmpty());
}

TEST_F(AircraftVariantsDiskTest, DuplicateTitlesGetANumberUnlessTheFileChangedMeanwhile)
{
    writeText(cfg, QString::fromLatin1(kRenumbered));
    auto red = entry(cfg, QStringLiteral("fltsim.1"));
    CAircraftVariants variants(*red);
    QString message;
    // The first of several equal titles keeps its name: number 1 succeeds without touching the
    // file.
    EXPECT_TRUE(variants.Title_FixDuplicate(message, QStringLiteral("1")));
    EXPECT_EQ(readText(cfg), QString::fromLatin1(kRenumbered));

    EXPECT_TRUE(variants.Title_FixDuplicate(message, QStringLiteral("2"))) << message.toStdString();
    EXPECT_TRUE(readText(cfg).contains(QStringLiteral("[fltsim.1]\ntitle=Var Test Red (2)\n")));
    // Only the file gets the new title; the entry in memory keeps the old one. This difference is
    // what makes the next call fail.
    EXPECT_EQ(red->sTitle, "Var Test Red");

    // The title in the file is no longer the entry's.
    EXPECT_FALSE(variants.Title_FixDuplicate(message, QStringLiteral("3")));
    EXPECT_EQ(message, QStringLiteral("Error editing ") + cfg);
    EXPECT_FALSE(variants.Title_FixDuplicate(message, QString()));
}

TEST_F(AircraftVariantsDiskTest, RemovalKeepsPanelsAndSoundsThatAreNoAliasOrStillInUse)
{
    // fltsim.1 and fltsim.2 share the alias panel Panel.1; fltsim.1 has an
    // alias sound of its own; fltsim.0 uses the panel definition.
    writeText(folder + QStringLiteral("Panel.1\\Panel.cfg"), QStringLiteral("[fltsim]\nalias=Var Test\\Panel\n"));
    writeText(folder + QStringLiteral("Sound.1\\Sound.cfg"), QStringLiteral("[fltsim]\nalias=Var Test\\Sound\n"));
    // fltsim.0 has neither a panel nor a sound line and so falls back on the folders Panel and
    // Sound.
    writeText(cfg, QStringLiteral("[fltsim.0]\ntitle=Zero\nsim=VarTest\n\n"
                                  "[fltsim.1]\ntitle=One\nsim=VarTest\npanel=1\nsound=1\n\n"
                                  "[fltsim.2]\ntitle=Two\nsim=VarTest\npanel=1\n"));
    QString message;
    bool aborted = false, changed = false;

    // After the removal the old fltsim.2 is renumbered to fltsim.1; its panel
    // stays because it still uses it. The sound nobody else uses goes.
    auto one = entry(cfg, QStringLiteral("fltsim.1"));
    ASSERT_TRUE(CAircraftVariants(*one).Variant_Remove(message, aborted, true, changed, false)) << message.toStdString();
    // The numbers 0 and 2 are left, so the second becomes 1.
    EXPECT_TRUE(changed);
    // Use is judged by the other sections of the file: fltsim.2 also says panel=1. Deleting the
    // folder would leave that variant without a panel.
    EXPECT_TRUE(exists(folder + QStringLiteral("Panel.1\\Panel.cfg")));
    EXPECT_FALSE(exists(folder + QStringLiteral("Sound.1")));
    EXPECT_EQ(readText(cfg), QStringLiteral("[fltsim.0]\ntitle=Zero\nsim=VarTest\n\n"
                                            "[fltsim.1]\ntitle=Two\nsim=VarTest\npanel=1\n"));

    // The panel definition of fltsim.0 is never deleted.
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    ASSERT_TRUE(CAircraftVariants(*zero).Variant_Remove(message, aborted, true, changed, false));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(exists(folder + QStringLiteral("Panel\\Panel.cfg")));
    // The same holds for the sound definition, although the remaining variant has no sound line
    // and falls back on it.
    EXPECT_TRUE(exists(folder + QStringLiteral("Sound\\Sound.cfg")));
    EXPECT_EQ(readText(cfg), QStringLiteral("[fltsim.0]\ntitle=Two\nsim=VarTest\npanel=1\n"));
}

// A variant removal that cannot write the file (read-only) keeps the file,
// the variant's folders and the temporary backup, but not read-only: once
// the file is writable again, the removal goes through.
TEST_F(AircraftVariantsDiskTest, ARemovalFromAReadOnlyFileKeepsEverythingAndCanBeRepeated)
{
    writeText(folder + QStringLiteral("Sound.1\\Sound.cfg"), QStringLiteral("[fltsim]\nalias=Var Test\\Sound\n"));
    writeText(cfg, QStringLiteral("[fltsim.0]\ntitle=Zero\nsim=VarTest\n\n[fltsim.1]\ntitle=One\nsim=VarTest\nsound=1\n"));
    const QString before = readText(cfg);
    const QString host = WinePrefixFixture::hostPath(cfg);
    // Kept so that the second part can restore exactly these permissions.
    const QFile::Permissions writable = QFile::permissions(host);
    // Qt keeps the rights of the owner and those of the current user apart, so both write flags
    // are cleared.
    ASSERT_TRUE(QFile::setPermissions(host, writable & ~(QFile::WriteOwner | QFile::WriteUser)));
    QString message;
    bool aborted = false, changed = false;
    auto one = entry(cfg, QStringLiteral("fltsim.1"));
    EXPECT_FALSE(CAircraftVariants(*one).Variant_Remove(message, aborted, true, changed, false));
    EXPECT_EQ(readText(cfg), before);
    // Folders may be deleted only after the file is written. The other order would leave a section
    // with sound=1 and no such folder.
    EXPECT_TRUE(exists(folder + QStringLiteral("Sound.1\\Sound.cfg")));
    // Holds the text from before the removal.
    EXPECT_EQ(readText(folder + QStringLiteral("Temp.tvb")), before);

    ASSERT_TRUE(QFile::setPermissions(host, writable));
    one = entry(cfg, QStringLiteral("fltsim.1"));
    EXPECT_TRUE(CAircraftVariants(*one).Variant_Remove(message, aborted, true, changed, false)) << message.toStdString();
    // The blank line that parted the two sections goes with the removed one, so the file ends
    // directly behind the first section.
    EXPECT_EQ(readText(cfg), QStringLiteral("[fltsim.0]\ntitle=Zero\nsim=VarTest\n"));
    EXPECT_FALSE(exists(folder + QStringLiteral("Sound.1")));
    // The leftover of the failed attempt must not stand in the way of the second one, which clears
    // it away at its end.
    EXPECT_FALSE(exists(folder + QStringLiteral("Temp.tvb")));
}

TEST_F(AircraftVariantsDiskTest, RemovingAStockVariantAsksTwiceAndNoLeavesTheFileAlone)
{
    // This aircraft counts as part of the original simulator, which brings up the second question.
    const QString stock = aircraft(QStringLiteral("Lear45"));
    writeAircraftFolders(stock);
    writeText(stock + QStringLiteral("Aircraft.cfg"),
              QStringLiteral("[fltsim.0]\ntitle=Learjet\nsim=VarTest\n\n[fltsim.1]\ntitle=Learjet 2\nsim=VarTest\n"));
    const QString before = readText(stock + QStringLiteral("Aircraft.cfg"));
    auto lear = entry(stock + QStringLiteral("Aircraft.cfg"), QStringLiteral("fltsim.1"));
    QString message;
    bool aborted = false, changed = false;

    // The answers are used in the order of the questions: yes to the first, no to the second.
    boxes.plan({vbYes, vbNo});
    // The third argument is false here, so the user is asked.
    EXPECT_FALSE(CAircraftVariants(*lear).Variant_Remove(message, aborted, false, changed, false));
    EXPECT_TRUE(aborted);
    EXPECT_EQ(message, "Remove operation was aborted.");
    // An ASSERT, because the lines below read both calls by position.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.calls().at(0).title, "Confirm Removal");
    EXPECT_EQ(boxes.calls().at(0).prompt, "Are you sure you want to permanently remove 'Learjet 2'?");
    EXPECT_EQ(boxes.calls().at(1).title, "Confirm Removal of Original Addon");
    EXPECT_EQ(boxes.calls().at(1).prompt,
              "'Learjet 2' is part of an original Flight Simulator X addon. Are you certain you want to permanently "
              "remove it?");
    EXPECT_EQ(readText(stock + QStringLiteral("Aircraft.cfg")), before);

    // Forgets the recorded questions as well, so the count starts at zero again.
    boxes.clear();
    boxes.plan({vbNo});
    EXPECT_FALSE(CAircraftVariants(*lear).Variant_Remove(message, aborted, false, changed, false));
    // A no to the first question ends the matter; the second is not asked.
    EXPECT_EQ(boxes.count(), 1);

    boxes.clear();
    boxes.plan({vbYes, vbYes});
    EXPECT_TRUE(CAircraftVariants(*lear).Variant_Remove(message, aborted, false, changed, false));
    EXPECT_EQ(readText(stock + QStringLiteral("Aircraft.cfg")), QStringLiteral("[fltsim.0]\ntitle=Learjet\nsim=VarTest\n"));
}

TEST_F(AircraftVariantsDiskTest, TheDialogsAnswersShapeTheNewVariantAndCancelWritesNothing)
{
    writeText(cfg, QString::fromLatin1(kRenumbered));
    ScriptedVariantDialog::Script script;
    // The script is captured by reference, so changes made to it between two calls reach the next
    // dialog, and what was shown can be read back here. It must therefore outlive the hook.
    AircraftVariantServices_Get().AddDialog_Create = [&] { return std::make_unique<ScriptedVariantDialog>(script); };
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    QString message;
    bool aborted = false, changed = false;

    script.confirm = false;
    VariantAddValues values;
    // The first flag is true: the dialog is asked for the details.
    EXPECT_FALSE(CAircraftVariants(*zero).Variant_Add(true, true, false, message, aborted, changed, values, 0, nullptr,
                                                      nullptr, nullptr));
    EXPECT_TRUE(aborted);
    // The dialog is offered the same heading and title that an add without a dialog would use.
    EXPECT_EQ(script.shown.sNewHeader, "fltsim.3");
    EXPECT_EQ(script.shown.sTitle, "Var Test (2)");
    EXPECT_TRUE(script.shown.sPanelFile.isEmpty()); // presets only with predetermined values
    EXPECT_EQ(readText(cfg), QString::fromLatin1(kRenumbered));
    // Cancelling comes before any folder is made, so there is nothing to take back.
    EXPECT_FALSE(exists(folder + QStringLiteral("Panel.1")));

    // Confirmed: the answers are trimmed and the texture folder gets its "\".
    script.confirm = true;
    // Blanks on either side, inner blanks kept: "Var Test Night" is what must arrive in the file.
    script.answer.sTitle = QStringLiteral("  Var Test Night ");
    script.answer.sVariation = QStringLiteral("Night ");
    script.answer.sPanelFile = folder + QStringLiteral("Panel\\Panel.cfg ");
    script.answer.sSoundFile = folder + QStringLiteral("Sound\\Sound.cfg");
    script.answer.sTextureFolder = folder + QStringLiteral("Texture.Night");
    values = VariantAddValues();
    ASSERT_TRUE(CAircraftVariants(*zero).Variant_Add(true, true, false, message, aborted, changed, values, 0, nullptr,
                                                     nullptr, nullptr))
        << message.toStdString();
    EXPECT_FALSE(aborted);
    EXPECT_EQ(values.sNewTitle, "Var Test Night");
    EXPECT_EQ(values.sCurrentAircraftNewTextureFolder, folder + QStringLiteral("Texture.Night\\"));
    const QString text = readText(cfg);
    EXPECT_TRUE(text.contains(QStringLiteral("title=Var Test Night\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ui_variation=Night\n")));
    // The texture line holds only the part behind "Texture.", taken from the chosen folder.
    EXPECT_TRUE(text.contains(QStringLiteral("texture=Night\n")));
    // The chosen panel is the definition itself, yet the variant gets a folder of its own that
    // refers to it.
    EXPECT_TRUE(exists(folder + QStringLiteral("Panel.1\\Panel.cfg")));
    // The services are shared and outlast the test, while the hook refers to the local script; so
    // it is emptied here.
    AircraftVariantServices_Get().AddDialog_Create = {};

    // Without a dialog, asking for details counts as cancelled.
    values = VariantAddValues();
    EXPECT_FALSE(CAircraftVariants(*zero).Variant_Add(true, true, false, message, aborted, changed, values, 0, nullptr,
                                                      nullptr, nullptr));
    EXPECT_TRUE(aborted);
}

TEST_F(AircraftVariantsDiskTest, ATitleOrVariationWithLineBreaksIsWrittenAsOneLine)
{
    // The installer's values for a repaint: its title and its variation, the
    // add-on's name, come from the add-on.
    writeText(cfg, QString::fromLatin1(kRenumbered));
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    QString message;
    bool aborted = false, changed = false;
    VariantAddValues values;
    // The part behind the line break would become a model line of its own if it were written as it
    // is.
    values.sNewTitle = QStringLiteral("Var Test\nmodel=..\\..\\..\\Other\\Model");
    // Holds all three kinds of line break: CR LF, LF within it, and a lone CR.
    values.sNewVariationName = QStringLiteral("Night\r\n[General]\rCategory=Boat");
    values.sCurrentAircraftNewPanelFile = folder + QStringLiteral("Panel\\Panel.cfg");
    values.sCurrentAircraftNewSoundFile = folder + QStringLiteral("Sound\\Sound.cfg");
    values.sCurrentAircraftNewTextureFolder = folder + QStringLiteral("Texture.Night\\");
    // The third flag is true: the values filled in above are used instead of made-up ones.
    ASSERT_TRUE(CAircraftVariants(*zero).Variant_Add(false, true, true, message, aborted, changed, values, 0,
                                                     nullptr, nullptr, nullptr))
        << message.toStdString();
    const QString text = readText(cfg);
    EXPECT_TRUE(text.contains(QStringLiteral("\ntitle=Var Test model=..\\..\\..\\Other\\Model\n")))
        << text.toStdString();
    // Each break character becomes one blank, so CR LF leaves two blanks before [General] and the
    // lone CR one before Category.
    EXPECT_TRUE(text.contains(QStringLiteral("\nui_variation=Night  [General] Category=Boat\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("\nmodel=..")));
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    // The heading at the start of a line is the file's own; the one in the variation name is now
    // plain text within a line.
    EXPECT_EQ(text.count(QStringLiteral("\n[General]")), 1);
}

TEST_F(AircraftVariantsDiskTest, AFileEditedWhileTheDialogIsOpenKeepsTheEditAndGetsTheVariant)
{
    writeText(cfg, QString::fromLatin1(kRenumbered));
    ScriptedVariantDialog::Script script;
    script.answer.sTitle = QStringLiteral("Var Test Night");
    script.answer.sVariation = QStringLiteral("Night");
    script.answer.sPanelFile = folder + QStringLiteral("Panel\\Panel.cfg");
    script.answer.sSoundFile = folder + QStringLiteral("Sound\\Sound.cfg");
    script.answer.sTextureFolder = folder + QStringLiteral("Texture");
    // Runs while the dialog is open, that is after the add has read the file and before it writes.
    // Writing back the lines read earlier would lose this edit.
    script.whileShown = [&] {
        writeText(cfg, QString::fromLatin1(kRenumbered) + QStringLiteral("\n[Edited]\nby_hand=yes\n"));
    };
    AircraftVariantServices_Get().AddDialog_Create = [&] { return std::make_unique<ScriptedVariantDialog>(script); };
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    QString message;
    bool aborted = false, changed = false;
    VariantAddValues values;
    // The result is stored rather than asserted at once, so the shared hook is emptied even when
    // the add fails; an ASSERT would leave the test with the hook still referring to the local
    // script.
    const bool added = CAircraftVariants(*zero).Variant_Add(true, true, false, message, aborted, changed, values, 0,
                                                            nullptr, nullptr, nullptr);
    AircraftVariantServices_Get().AddDialog_Create = {};
    ASSERT_TRUE(added) << message.toStdString();
    const QString text = readText(cfg);
    EXPECT_TRUE(text.contains(QStringLiteral("[Edited]\nby_hand=yes\n"))) << text.toStdString();
    // The edit adds no variant, so the number offered before the dialog is still right.
    EXPECT_TRUE(text.contains(QStringLiteral("[fltsim.3]\ntitle=Var Test Night\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[old_fltsim.1]\n")));
}

TEST_F(AircraftVariantsDiskTest, APictureGoesOnlyWithTheLastVariantShowingItsTextures)
{
    // A and B have no texture line and both show the folder Texture; C has Texture.C to itself.
    writeText(cfg, QStringLiteral("[fltsim.0]\ntitle=A\nsim=VarTest\n\n[fltsim.1]\ntitle=B\nsim=VarTest\n\n"
                                  "[fltsim.2]\ntitle=C\nsim=VarTest\ntexture=C\n"));
    QStringList deleted;
    // Notes the titles and deletes nothing, so the order and number of calls can be checked.
    AircraftVariantServices_Get().Picture_Delete = [&](const CAircraft &a) { deleted << a.sTitle; };
    QString message;
    bool aborted = false, changed = false;
    auto c = entry(cfg, QStringLiteral("fltsim.2"));
    // The last argument is true here and allows the picture to be deleted. C goes first; B follows
    // while A is still there.
    ASSERT_TRUE(CAircraftVariants(*c).Variant_Remove(message, aborted, true, changed, true));
    auto b = entry(cfg, QStringLiteral("fltsim.1"));
    ASSERT_TRUE(CAircraftVariants(*b).Variant_Remove(message, aborted, true, changed, true));
    AircraftVariantServices_Get().Picture_Delete = {};
    EXPECT_EQ(deleted, QStringList({"C"})); // B shared Texture\ with A
}

TEST_F(AircraftVariantsDiskTest, NoFreePanelFolderMeansNoNewVariant)
{
    writeText(cfg, QString::fromLatin1(kRenumbered));
    // Takes every number from 1 to 100. The search for a free folder gives up within that range
    // and does not go on to Panel.101.
    for (int n = 1; n <= 100; ++n)
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Panel.%1\\Panel.cfg").arg(n), "[fltsim]\r\n"));
    auto zero = entry(cfg, QStringLiteral("fltsim.0"));
    VariantAddValues values;
    QString message;
    bool aborted = false, changed = false;
    EXPECT_FALSE(CAircraftVariants(*zero).Variant_Add(false, true, false, message, aborted, changed, values, 0, nullptr,
                                                      nullptr, nullptr));
    EXPECT_EQ(message, "Error updating sarrayINILines().");
    // No panel file was made, so none is reported.
    EXPECT_TRUE(values.sCurrentAircraftNewPanelFile.isEmpty());
    EXPECT_EQ(readText(cfg), QString::fromLatin1(kRenumbered));
    // Sound.2 would have been free, but it must not be left behind when there is no panel folder
    // for the variant.
    EXPECT_FALSE(exists(folder + QStringLiteral("Sound.2")));
}

} // namespace

} // namespace tarvo_test_AircraftVariants
