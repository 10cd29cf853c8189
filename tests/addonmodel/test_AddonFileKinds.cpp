/*
 * Pins down how a file name turns into a numeric kind and what is derived from that kind: a
 * display name, whether a rename is allowed, a family, and the tab that lists the file. A
 * CAddon_Item needs nothing but its sName to be classified, while the free functions take the name
 * directly. The tab tests add association keys to an item and pass it to
 * AddonItem_Category_Matches, where kind, keys, category and caption decide together. The names
 * are plain text; no test here creates a file.
 */
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/modAddonFileKinds.h"

#include <gtest/gtest.h>

namespace tarvo_test_AddonFileKinds {

namespace {

// Needs a new item for each name: an item keeps the kind it worked out first, so one reused with
// another sName would answer with the kind of the earlier name.
qint32 KindOf(const QString &name)
{
    CAddon_Item item;
    item.sName = name;
    return item.enumAddonFileType();
}

// The name is read as Latin-1, which limits the table to the characters of that encoding. Kind 27
// is where names without a rule of their own end up, such as "noextension".
struct KindCase {
    const char *name;
    qint32 kind;
};

} // namespace

// Every rule of the classification, including the stage order (a later stage
// overrides an earlier one) and the odd-length endings.
TEST(AddonFileKinds, NamesGetTheirKinds)
{
    // The two stages show in the .cfg rows: "notes.cfg" stays at 20, the code of its ending, while
    // "Aircraft.cfg" has the same ending but is moved to 34 by its whole name. Endings of
    // different length must not be mixed up either: "a.ll" gives 29 and "gauges.dll" 22, and
    // "x.af" falls through to 27 although "b737_t.aaf" is 33.
    const KindCase cases[] = {
        {"plane.air", 1},      {"gear.mpi", 2},        {"gear.nmp", 3},        {"B737.MDL", 4},
        {"x.cdp", 5},          {"tour.adv", 7},        {"tour.fsp", 8},        {"skin.bmp", 9},
        {"a.brf", 10},         {"alt.gau", 11},        {"a.stn", 12},          {"a.flt", 13},
        {"a.pln", 14},         {"ap.bgl", 17},         {"ex.xcl", 17},         {"eng.wav", 18},
        {"a.mp3", 18},         {"a.wma", 18},          {"a.vid", 19},          {"a.fsr", 19},
        {"readme.txt", 20},    {"read.me", 20},        {"page.html", 20},      {"page.htm", 20},
        {"notes.cfg", 20},     {"manual.pdf", 20},     {"a.asf", 38},          {"intro.mpeg", 38},
        {"a.mpg", 38},         {"a.swf", 38},          {"pack.zip", 21},       {"photo.jpg", 21},
        {"shot.png", 21},      {"Thumbs.db", 21},      {"pspbrwse.jbf", 21},   {"setup.exe", 21},
        {"gauges.dll", 22},    {"font.ttf", 23},       {"g.cab", 24},          {"panel.xml", 25},
        {"storm.wtb", 26},     {"skin.dds", 27},       {"image.psd", 27},      {"noextension", 27},
        {"fire.fx", 28},       {"a.ll", 29},           {"a.wx", 30},           {"a.dp", 31},
        {"a.wt", 32},          {"b737_t.aaf", 33},     {"x.af", 27},           {"Aircraft.cfg", 34},
        {"AIRCRAFT.CFG", 34},  {"hidden.cfg", 34},     {"model.cfg", 35},      {"panel.cfg", 36},
        {"sound.cfg", 37},     {"soundai.cfg", 39},    {"texture.cfg", 40},    {"sim.cfg", 41},
        {"medal.rwd", 42},     {"flight.flv", 38},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row, and the
    // streamed name tells which one it was.
    for (const KindCase &c : cases)
        EXPECT_EQ(KindOf(QString::fromLatin1(c.name)), c.kind) << c.name;
}

// Names no longer than an ending, endings alone, and names whose letters lie
// beyond ASCII: the whole-name rules ignore letter case as a text comparison
// does, so a long s counts as an "s" and a Kelvin sign as a "k".
TEST(AddonFileKinds, ShortNamesAndLettersBeyondAscii)
{
    // The names are QStrings here because Latin-1 has no U+212A or U+017F. The short rows show
    // which endings include the dot: "html" alone already counts as 20, while "air" and "mpeg"
    // alone fall to 27. U+017F followed by "ound.cfg" equals "sound.cfg" and gives 37, but U+0130
    // before ".cfg" completes no whole name and stays at 20.
    const struct {
        QString name;
        qint32 kind;
    } cases[] = {
        {QString(), 27},
        {QStringLiteral(".me"), 20},
        {QStringLiteral("me"), 27},
        {QStringLiteral("html"), 20},
        {QStringLiteral("HTML"), 20},
        {QStringLiteral("tml"), 27},
        {QStringLiteral(".air"), 1},
        {QStringLiteral("air"), 27},
        {QStringLiteral(".mpeg"), 38},
        {QStringLiteral("mpeg"), 27},
        {QStringLiteral(".fx"), 28},
        {QStringLiteral(".af"), 27},
        {QStringLiteral(".aaf"), 33},
        {QStringLiteral("Readme.ME"), 20},
        {QStringLiteral("a.tx\u00E9"), 27},
        {QStringLiteral("\u00C4rger.TXT"), 20},
        {QStringLiteral("\u00C4rger.cfg"), 20},
        {QStringLiteral("paint.\u212AAF"), 33},
        {QStringLiteral("model.MD\u212A"), 27},
        {QStringLiteral("\u017Found.cfg"), 37},
        {QStringLiteral("thumb\u017F.db"), 21},
        {QStringLiteral("\u0130mage.bmp"), 9},
        {QStringLiteral("\u0130.cfg"), 20},
        {QStringLiteral("a.\u0411MP"), 27},
    };
    for (const auto &c : cases) {
        CAddon_Item item;
        item.sName = c.name;
        // qPrintable converts to the local 8-bit encoding, so some letters may look wrong in a
        // failure message; the comparison itself uses the untouched QString.
        EXPECT_EQ(item.enumAddonFileType(), c.kind) << qPrintable(c.name);
    }
}

// A name with a folder in front cannot equal a whole-name rule, so a caller that holds a path has
// to cut off the folders first to learn the configuration kind.
TEST(AddonFileKinds, ConfigurationKindsNeedTheWholeName)
{
    // With folders in front only the ending counts.
    EXPECT_EQ(FileType_Name_GetFromFilename(QStringLiteral("B737\\aircraft.cfg")), QStringLiteral("Document"));
    EXPECT_EQ(FileType_Name_GetFromFilename(QStringLiteral("Aircraft.cfg")), QStringLiteral("Aircraft Configuration"));
}

// Codes 1 and 42 still have names, while their outer neighbours 0 and 43 are already unknown. Code
// 0 matters because an item holds it until it has been classified. Code 6 has a name although no
// file name in the tables above leads to it.
TEST(AddonFileKinds, DisplayNames)
{
    EXPECT_EQ(AddonFileType_Name_FromCode(1), QStringLiteral("Aircraft"));
    EXPECT_EQ(AddonFileType_Name_FromCode(6), QStringLiteral("Global Campaign Information"));
    EXPECT_EQ(AddonFileType_Name_FromCode(39), QStringLiteral("Sound A.I. Configuration"));
    EXPECT_EQ(AddonFileType_Name_FromCode(42), QStringLiteral("Reward"));
    for (qint32 code : {0, -1, 43, 1000})
        EXPECT_EQ(AddonFileType_Name_FromCode(code), QStringLiteral("(Unknown)")) << code;

    CAddon_Item item;
    item.sName = QStringLiteral("eng.wav");
    EXPECT_EQ(AddonFileType_Name_Get(item), QStringLiteral("Sound"));
    // Called with an argument, the same method stores a kind instead of asking for one. The stored
    // 99 wins over the .wav ending, and as it has no name the text is not "Sound" any more.
    item.enumAddonFileType(99);
    EXPECT_EQ(AddonFileType_Name_Get(item), QStringLiteral("(Unknown)"));
}

// The answer cannot be derived from the tab category: "setup.exe" and "medal.rwd" both belong to
// category 88, yet the first may be renamed and the second may not. "skin.dds", which has the
// fallback kind 27, is refused.
TEST(AddonFileKinds, RenameSafety)
{
    const struct {
        const char *name;
        bool safe;
    } cases[] = {
        {"readme.txt", true},   {"tour.adv", true},    {"a.flt", true},     {"a.pln", true},
        {"intro.avi", true},    {"setup.exe", true},   {"gear.mpi", true},  {"a.ll", true},
        {"a.brf", true},        {"a.vid", true},       {"medal.rwd", false}, {"storm.wtb", false},
        {"a.wt", false},        {"plane.air", false},  {"skin.bmp", false}, {"ap.bgl", false},
        {"eng.wav", false},     {"gauges.dll", false}, {"aircraft.cfg", false}, {"skin.dds", false},
        {"panel.xml", false},   {"fire.fx", false},    {"x.cdp", false},    {"b.aaf", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddonFileType_RenameIsSafe(QString::fromLatin1(c.name)), c.safe) << c.name;
}

// The families see the name alone, so they can differ from the category that AnalyzeType gives an
// item. "fire.fx" is an aircraft kind here but category 88 there, and "gauges.dll" is no panel
// kind because that depends on a panel key, which a name cannot carry. "unknown.psd" counts as a
// texture through kind 27.
TEST(AddonFileKinds, Families)
{
    EXPECT_TRUE(AddonFile_IsAircraftKind(QStringLiteral("B737.mdl")));
    EXPECT_TRUE(AddonFile_IsAircraftKind(QStringLiteral("fire.fx")));
    EXPECT_TRUE(AddonFile_IsAircraftKind(QStringLiteral("Sim.cfg")));
    EXPECT_FALSE(AddonFile_IsAircraftKind(QStringLiteral("gear.mpi")));
    EXPECT_TRUE(AddonFile_IsPanelKind(QStringLiteral("g.cab")));
    EXPECT_TRUE(AddonFile_IsPanelKind(QStringLiteral("panel.cfg")));
    EXPECT_FALSE(AddonFile_IsPanelKind(QStringLiteral("gauges.dll")));
    EXPECT_TRUE(AddonFile_IsTextureKind(QStringLiteral("skin.bmp")));
    EXPECT_TRUE(AddonFile_IsTextureKind(QStringLiteral("unknown.psd")));
    EXPECT_FALSE(AddonFile_IsTextureKind(QStringLiteral("photo.jpg")));
    EXPECT_TRUE(AddonFile_IsSceneryKind(QStringLiteral("AP.BGL")));
    EXPECT_TRUE(AddonFile_IsSoundKind(QStringLiteral("sound.cfg")));
    EXPECT_FALSE(AddonFile_IsSoundKind(QStringLiteral("soundai.cfg")));
}

// --- tab membership ---------------------------------------------------------

namespace {

// No association key is set, which the tab tests take as unmapped before they set single keys.
std::shared_ptr<CAddon_Item> File(const char *name)
{
    auto item = std::make_shared<CAddon_Item>();
    item->sName = QString::fromLatin1(name);
    return item;
}

} // namespace

// The arguments after the item are true for group view or false for picture view, the category,
// the caption of the tab and the picture filter. In category 0 the caption joins two keys,
// aircraft group and aircraft: 1 and 2 give "1-2".
TEST(AddonItemCategoryMatches, AircraftTabs)
{
    auto model = File("b737.mdl");
    model->lngKey_AssociatedAircraftGroup = 1;
    model->lngKey_AssociatedAircraft = 2;
    EXPECT_TRUE(AddonItem_Category_Matches(*model, true, 0, QStringLiteral("1-2"), 0));
    EXPECT_TRUE(AddonItem_Category_Matches(*model, true, 0, QStringLiteral("All"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*model, true, 0, QStringLiteral("1-3"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*model, true, 0, QStringLiteral("Other"), 0));

    // A sound file in an aircraft folder is never listed on the aircraft's tab.
    auto wave = File("eng.wav");
    wave->lngKey_AssociatedAircraftGroup = 1;
    wave->lngKey_AssociatedAircraft = 2;
    EXPECT_FALSE(AddonItem_Category_Matches(*wave, true, 0, QStringLiteral("All"), 0));

    // Only the group key set: not mapped, so it shows under "Other" by its type.
    auto loose = File("loose.air");
    loose->lngKey_AssociatedAircraftGroup = 1;
    EXPECT_TRUE(AddonItem_Category_Matches(*loose, true, 0, QStringLiteral("other"), 0));
    // "1-0" spells out a group key of 1 without an aircraft, but both keys must be set before an
    // item belongs to an aircraft's tab.
    EXPECT_FALSE(AddonItem_Category_Matches(*loose, true, 0, QStringLiteral("1-0"), 0));
}

TEST(AddonItemCategoryMatches, PanelTabs)
{
    auto gauge = File("alt.gau"); // a gauge counts even unmapped
    EXPECT_TRUE(AddonItem_Category_Matches(*gauge, true, 1, QStringLiteral("Gauges"), 0));
    EXPECT_TRUE(AddonItem_Category_Matches(*gauge, true, 1, QStringLiteral("All"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*gauge, true, 1, QStringLiteral("Other"), 0));

    auto dll = File("gauges.dll"); // a DLL is a gauge only once mapped to a panel
    EXPECT_FALSE(AddonItem_Category_Matches(*dll, true, 1, QStringLiteral("Gauges"), 0));
    dll->lngKey_AssociatedPanel = 3;
    EXPECT_TRUE(AddonItem_Category_Matches(*dll, true, 1, QStringLiteral("Gauges"), 0));
    // Once mapped, the DLL is listed under "Gauges" and not under the tab of its own panel as
    // well.
    EXPECT_FALSE(AddonItem_Category_Matches(*dll, true, 1, QStringLiteral("Panel 3"), 0));

    // The key 3 forms the caption "Panel 3", which is compared without regard to letter case.
    auto cfg = File("panel.cfg");
    cfg->lngKey_AssociatedPanel = 3;
    EXPECT_TRUE(AddonItem_Category_Matches(*cfg, true, 1, QStringLiteral("panel 3"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*cfg, true, 1, QStringLiteral("Panel 4"), 0));
}

// An item can carry several association keys at once, and some outrank others: an aircraft takes a
// skin off the texture tabs, and a mission takes a sound off the sound tabs. The outranked key
// keeps its value; the match just leaves the item out.
TEST(AddonItemCategoryMatches, TextureSoundSceneryMissionTrafficTabs)
{
    auto skin = File("skin.dds");
    skin->lngKey_AssociatedTextureGroup = 2;
    EXPECT_TRUE(AddonItem_Category_Matches(*skin, true, 5, QStringLiteral("Texture Group 2"), 0));
    // Both aircraft keys are needed for this, since a group key alone does not count as mapped.
    // From here on even "All" of category 5 rejects the skin.
    skin->lngKey_AssociatedAircraftGroup = 1;
    skin->lngKey_AssociatedAircraft = 1;
    EXPECT_FALSE(AddonItem_Category_Matches(*skin, true, 5, QStringLiteral("Texture Group 2"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*skin, true, 5, QStringLiteral("All"), 0));

    auto wave = File("eng.wav");
    wave->lngKey_AssociatedSound = 4;
    EXPECT_TRUE(AddonItem_Category_Matches(*wave, true, 4, QStringLiteral("Sound 4"), 0));
    wave->lngKey_AssociatedMissionsGroup = 1;
    EXPECT_FALSE(AddonItem_Category_Matches(*wave, true, 4, QStringLiteral("All"), 0));
    EXPECT_TRUE(AddonItem_Category_Matches(*wave, true, 8, QStringLiteral("Mission Group 1"), 0));

    auto bgl = File("ap.bgl");
    EXPECT_TRUE(AddonItem_Category_Matches(*bgl, true, 2, QStringLiteral("Other"), 0));
    bgl->lngKey_AssociatedSceneryGroup = 7;
    EXPECT_TRUE(AddonItem_Category_Matches(*bgl, true, 2, QStringLiteral("Scenery Group 7"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*bgl, true, 2, QStringLiteral("Other"), 0));

    // Category 10 is fed by two keys with captions of their own: the AFCAD key 1 gives "AFCAD 1"
    // and the traffic tools key 2 gives "Flight Plan 2".
    auto afcad = File("af2_abcd.bgl");
    afcad->lngKey_AssociatedAFCADGroup = 1;
    EXPECT_TRUE(AddonItem_Category_Matches(*afcad, true, 10, QStringLiteral("AFCAD 1"), 0));
    auto plan = File("flightplans.txt");
    plan->lngKey_AssociatedTrafficToolsGroup = 2;
    EXPECT_TRUE(AddonItem_Category_Matches(*plan, true, 10, QStringLiteral("Flight Plan 2"), 0));
    // Even "All" requires a mapping here, so a plain .bgl is left out. The temporary item lives
    // until the full expression ends, long enough for the call.
    EXPECT_FALSE(AddonItem_Category_Matches(*File("x.bgl"), true, 10, QStringLiteral("All"), 0));
}

TEST(AddonItemCategoryMatches, OtherFilesCompareCaptionsExactly)
{
    auto doc = File("readme.txt");
    auto movie = File("intro.avi");
    auto other = File("setup.exe");
    EXPECT_TRUE(AddonItem_Category_Matches(*doc, true, 88, QStringLiteral("Documentation"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*doc, true, 88, QStringLiteral("documentation"), 0));
    EXPECT_TRUE(AddonItem_Category_Matches(*movie, true, 88, QStringLiteral("Movies"), 0));
    EXPECT_TRUE(AddonItem_Category_Matches(*other, true, 88, QStringLiteral("Other"), 0));
    EXPECT_FALSE(AddonItem_Category_Matches(*doc, true, 88, QStringLiteral("Other"), 0));
    for (auto *f : {doc.get(), movie.get(), other.get()})
        EXPECT_TRUE(AddonItem_Category_Matches(*f, true, 88, QStringLiteral("All"), 0)) << f->sName.toStdString();
    EXPECT_FALSE(AddonItem_Category_Matches(*File("skin.dds"), true, 88, QStringLiteral("All"), 0));
    doc->lngKey_AssociatedPanel = 1; // documents of a panel stay on the panel's tabs
    EXPECT_FALSE(AddonItem_Category_Matches(*doc, true, 88, QStringLiteral("All"), 0));
}

// In picture view the last argument picks files by picture type and by whether they are mapped,
// and the caption stays empty. A filter value that is not known lists nothing rather than
// everything.
TEST(AddonItemCategoryMatches, PictureViewAndEveryFile)
{
    auto bmp = File("skin.bmp");
    auto jpg = File("photo.jpg");
    auto txt = File("readme.txt");
    // This key is what makes the bitmap a mapped one: it passes filter 2 and fails filter 4.
    bmp->lngKey_AssociatedPanel = 1;

    EXPECT_TRUE(AddonItem_Category_Matches(*bmp, false, 99, QString(), 2));  // mapped BMPs
    EXPECT_FALSE(AddonItem_Category_Matches(*jpg, false, 99, QString(), 2));
    EXPECT_TRUE(AddonItem_Category_Matches(*jpg, false, 99, QString(), 1));  // unmapped GIFs and JPGs
    EXPECT_FALSE(AddonItem_Category_Matches(*bmp, false, 99, QString(), 4)); // unmapped BMPs only
    EXPECT_TRUE(AddonItem_Category_Matches(*jpg, false, 99, QString(), 3));
    EXPECT_FALSE(AddonItem_Category_Matches(*txt, false, 99, QString(), 3)); // not an image
    EXPECT_FALSE(AddonItem_Category_Matches(*jpg, false, 99, QString(), 7)); // unknown filter

    // Category 99 lists every file in picture view without filter and none in group view.
    for (auto *f : {bmp.get(), jpg.get(), txt.get()}) {
        EXPECT_TRUE(AddonItem_Category_Matches(*f, false, 99, QString(), 0));
        EXPECT_FALSE(AddonItem_Category_Matches(*f, true, 99, QStringLiteral("All"), 0));
    }
    // Without a filter the picture view applies the type test.
    EXPECT_TRUE(AddonItem_Category_Matches(*txt, false, 7, QString(), 0));
    // A text file has category 7, so the type test accepts it there and rejects it for category 5.
    EXPECT_FALSE(AddonItem_Category_Matches(*txt, false, 5, QString(), 0));
}

// "aircraft.cfg" ends like a document but has a configuration kind, so it is not one. "photo.jpeg"
// is false in both columns: the .jpg rule does not cover the longer ending.
TEST(AddonFileKinds, DocumentAndNonBitmapPicturesGoByTheKindNames)
{
    struct Case {
        const char *name;
        bool document;
        bool nonBitmapPicture;
    };
    const Case cases[] = {
        {"Readme.TXT", true, false}, {"manual.PDF", true, false}, {"aircraft.cfg", false, false},
        {"panel.bmp", false, false}, {"shot.JPG", false, true},   {"icon.png", false, true},
        {"photo.jpeg", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(File_IsDocumentType(QString::fromLatin1(c.name)), c.document) << c.name;
        EXPECT_EQ(File_IsImage_NotBitmapType(QString::fromLatin1(c.name)), c.nonBitmapPicture) << c.name;
    }
}

} // namespace tarvo_test_AddonFileKinds
