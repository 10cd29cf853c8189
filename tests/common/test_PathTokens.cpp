/*
 * Checks how folders are turned into paths relative to a base, into a stored form starting with
 * [FS] or [TV], and back again. The expectations are mostly tables of literal Windows paths
 * compared as text. The relative functions are tested on their arguments alone, while the token
 * tests rely on PathTokensTest, which sets SimulatorFolder and TARVO_HOME before each test and
 * restores them afterwards, since both outlive a single test.
 */
#include "common/modPathTokens.h"
#include "startup/modGlobals_App.h"

#include <QByteArray>

namespace tarvo_test_PathTokens {

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// Sets the simulator folder and the program folder (through TARVO_HOME given
// as a program path) for one test.
class PathTokensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sim = SimulatorFolder;
        // An unset variable and an empty one both read as empty bytes, so this flag is kept apart;
        // TearDown uses it to choose between writing the old value and removing the variable.
        m_hadHome = qEnvironmentVariableIsSet("TARVO_HOME");
        m_home = qgetenv("TARVO_HOME");
        SimulatorFolder = S("C:\\FSX\\");
        qputenv("TARVO_HOME", "D:\\Tarvo\\");
    }
    void TearDown() override
    {
        SimulatorFolder = m_sim;
        if (m_hadHome)
            qputenv("TARVO_HOME", m_home);
        else
            qunsetenv("TARVO_HOME");
    }
    QString m_sim;
    QByteArray m_home;
    bool m_hadHome = false;
};

TEST(PathRelative, RelativeGet)
{
    const struct { const char *base, *target, *result; } cases[] = {
        {"C:\\a\\b\\", "C:\\a\\c\\d.txt", "..\\c\\d.txt"},
        {"C:\\a\\", "C:\\A\\b\\c.txt", "b\\c.txt"},
        {"C:\\a\\b", "C:\\a\\b\\", "C:\\a\\b\\"},          // the same folder: the target as passed
        {"C:\\a\\", "D:\\a\\x", "D:\\a\\x"},                 // other drive
        {"", "C:\\x", "C:\\x"},
        {"C:\\x", "", ""},
        {"C:\\a\\b\\c\\", "C:\\x\\y", "..\\..\\..\\x\\y"},
        {"C:\\FSX\\SimObjects\\Airplanes\\C172\\", "C:\\FSX\\SimObjects\\Airplanes\\B737\\", "..\\B737"},
        {"C:\\a\\b\\", "C:\\a\\bc\\x", "..\\bc\\x"},          // a common prefix of text is not a common folder
    };
    for (const auto &c : cases)
        EXPECT_EQ(Path_Relative_Get(S(c.base), S(c.target)), S(c.result)) << c.base << " -> " << c.target;
}

TEST(PathRelative, ResolveClimbsWhereEachDotDotStands)
{
    const struct { const char *base, *rel, *result; } cases[] = {
        {"C:\\a\\b\\", "..\\x", "C:\\a\\x\\"},
        {"C:\\a\\b\\", "..\\..\\..\\x", "C:\\x\\"},
        {"C:\\a\\b\\", "..\\..\\..\\..\\..\\x", "C:\\x\\"},
        {"C:\\a\\b", "x\\y", "C:\\a\\b\\x\\y\\"},
        {"C:\\a\\b\\", "D:\\x", "D:\\x\\"},
        {"C:\\x\\y\\", "a\\..\\b", "C:\\x\\y\\b\\"},       // not "C:\x\a\b\"
        {"C:\\x\\y\\", "..\\a\\..\\b\\", "C:\\x\\b\\"},
        {"C:\\x\\", "", ""},
        {"", "x", ""},
        {"C:\\a  ", "x  ", "C:\\a\\x\\"},              // blanks after a last part go
        {"C:\\a  ", "x\\  ", "C:\\a\\x\\  "},          // a closing "\" keeps what follows it
        {"C:\\a\\  ", "x", "C:\\a\\  x\\"},
        {"C:\\a\\", "x\\..", "C:\\a\\"},               // a ".." at the end climbs too
        {"C:\\a\\", "D:", "D:\\"},                    // a drive alone is its root
        {"C:\\a\\", " ", "C:\\a\\\\"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Path_Relative_Resolve(S(c.base), S(c.rel)), S(c.result)) << c.base << " + " << c.rel;
}

TEST_F(PathTokensTest, TokenizeAndDetokenize)
{
    // The match ignores letter case and does not need a closing "\" on the folder, but the stored
    // form gains one. Outer blanks are dropped, and empty text stays empty instead of becoming
    // "\".
    const struct { const char *folder, *stored; } cases[] = {
        {"C:\\FSX\\SimObjects\\Airplanes\\B737", "[FS]\\SimObjects\\Airplanes\\B737\\"},
        {"c:\\fsx\\Scenery\\", "[FS]\\Scenery\\"},
        {"C:\\FSX", "[FS]\\"},
        {"C:\\FSX\\", "[FS]\\"},
        {"D:\\Tarvo\\Images\\", "[TV]\\Images\\"},
        {"  D:\\Other\\x  ", "D:\\Other\\x\\"},
        {"C:\\FSX2\\x", "C:\\FSX2\\x\\"},                      // a longer name is not inside
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Path_Tokenize(S(c.folder)), S(c.stored)) << c.folder;

    // Tokens are read in either letter case and with or without a "\" after them. "[FS" lacks its
    // bracket, so it is treated as an ordinary name and just gains the closing "\".
    EXPECT_EQ(Path_Detokenize("[FS]\\SimObjects\\Airplanes\\B737\\"), S("C:\\FSX\\SimObjects\\Airplanes\\B737\\"));
    EXPECT_EQ(Path_Detokenize("[fs]\\Scenery"), S("C:\\FSX\\Scenery\\"));
    EXPECT_EQ(Path_Detokenize("[FS]\\"), S("C:\\FSX\\"));
    EXPECT_EQ(Path_Detokenize("[tv]\\Images\\"), S("D:\\Tarvo\\Images\\"));
    EXPECT_EQ(Path_Detokenize("E:\\x"), S("E:\\x\\"));
    EXPECT_EQ(Path_Detokenize("[FS]"), S("C:\\FSX\\"));
    EXPECT_EQ(Path_Detokenize("[FS"), S("[FS\\"));

    // Round trip, in both directions.
    for (const char *f : {"C:\\FSX\\Addon Scenery\\My Area\\", "D:\\Tarvo\\Cabinet\\", "E:\\elsewhere\\"})
        EXPECT_EQ(Path_Detokenize(Path_Tokenize(S(f))), S(f));
}

TEST_F(PathTokensTest, NoTokenAgainstAnUnknownSimulatorFolder)
{
    // With the simulator folder empty, [FS] can be neither given nor resolved, while [TV] must go
    // on working. TearDown puts the folder back.
    SimulatorFolder.clear();
    EXPECT_EQ(Path_Tokenize("C:\\FSX\\Scenery"), S("C:\\FSX\\Scenery\\"));
    EXPECT_EQ(Path_Tokenize("D:\\Tarvo\\Images"), S("[TV]\\Images\\"));
    // A stored token whose folder is unknown stays as it is instead of
    // becoming a relative path.
    EXPECT_EQ(Path_Detokenize("[FS]\\Scenery\\"), S("[FS]\\Scenery\\"));
}

TEST_F(PathTokensTest, ProgramFolderInsideTheSimulatorFolderIsStoredWithFS)
{
    // Both folders now contain the path. The simulator folder wins although the program folder is
    // the longer match, so the result is not [TV]\Images\.
    qputenv("TARVO_HOME", "C:\\FSX\\Tarvo\\");
    EXPECT_EQ(Path_Tokenize("C:\\FSX\\Tarvo\\Images"), S("[FS]\\Tarvo\\Images\\"));
}

TEST_F(PathTokensTest, RelativeToSimulatorFolder)
{
    EXPECT_EQ(Path_RelativeToSimFolder_Get("C:\\FSX\\Addon Scenery\\x"), S("Addon Scenery\\x\\"));
    EXPECT_EQ(Path_RelativeToSimFolder_Get("c:\\fsx\\Addon Scenery\\x\\"), S("Addon Scenery\\x\\"));
    // Outside the simulator folder only the drive is taken off; the remaining folders are kept in
    // full.
    EXPECT_EQ(Path_RelativeToSimFolder_Get("D:\\Downloads\\"), S("Downloads\\"));
    EXPECT_EQ(Path_RelativeToSimFolder_Get("D:\\Very\\Long\\Other\\Folder"), S("Very\\Long\\Other\\Folder\\"));
    // Nothing is left below the simulator folder itself, so the result is empty, as it is for an
    // empty path.
    EXPECT_EQ(Path_RelativeToSimFolder_Get("C:\\FSX\\"), QString());
    EXPECT_EQ(Path_RelativeToSimFolder_Get(""), QString());
}

} // namespace

} // namespace tarvo_test_PathTokens
