/*
 * Checks the rules for names and paths, from plain string checks up to what reaches the disk. The
 * first tests only pass strings in: typed names go against a narrow character set that also yields
 * a cleaned text, names from add-ons against what Windows forbids. The tests built on the fixture
 * then work with real folders, where a refused name must leave nothing behind. They share
 * process-wide state (TARVO_HOME, SimulatorFolder, a list of exempt folders and the text of the
 * last failure), so that text is cleared before a call whose message is read, and the exempt
 * folders are cleared after use.
 */
#include "common/modFileOps.h"
#include "common/modNameValidation.h"
#include "common/TarvoError.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/AddonNameCases.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFileInfo>

namespace tarvo_test_PathsNameValidation {

namespace {

// Literals go through UTF-8 explicitly because the cases hold letters such as "ü", "ı" and "日".
QString S(const char *s) { return QString::fromUtf8(s); }

TEST(NameValidation, NamesAndPathsAgainstTheAllowedCharacters)
{
    // A valid result does not mean the text comes back unchanged. Outer spaces are trimmed, "/"
    // becomes "\" and "C:Games" gains its backslash, and these still count as valid; only a
    // dropped character makes the result false. "C:\a:b" loses its second colon and fails, while
    // the colon of the drive stays.
    const struct { const char *text; bool isName; bool valid; const char *cleaned; } cases[] = {
        {"My Aircraft?", true, false, "My Aircraft"},
        {"C:\\Games\\X", false, true, "C:\\Games\\X"},
        {"C:\\a:b", false, false, "C:\\ab"},
        {"C:\\a*b", false, false, "C:\\ab"},
        {"C:/Games/X", false, true, "C:\\Games\\X"},
        {"C:Games", false, true, "C:\\Games"},
        {"  Über Straße (v2) ", true, true, "Über Straße (v2)"},
        {"a\\b", true, false, "ab"},                 // no "\" in a name
        {"x<y>z|", true, false, "xyz"},
        {"C?\\x", false, true, "C?\\x"},             // position 2 of a path is left alone
        {"José", true, false, "Jos"},
        {"Işık", true, false, "Ik"},                  // "ı" upper-cases to "I" but is not allowed
        {"C:\\ſx", false, false, "C:\\x"},
        {"ab+c", false, false, "abc"},
        {"a+b", false, true, "a+b"},                 // position 2 again
    };
    for (const auto &c : cases) {
        // Filled beforehand, so a call that never wrote its result would show up in the
        // comparison.
        QString cleaned = S("untouched");
        EXPECT_EQ(Name_Validate(S(c.text), c.isName, cleaned), c.valid) << c.text;
        EXPECT_EQ(cleaned, S(c.cleaned)) << c.text;
    }
    // Blank input is accepted but the output keeps its old content, so a caller may not take a
    // true result as proof that the cleaned text was set.
    QString cleaned = S("untouched");
    EXPECT_TRUE(Name_Validate("   ", true, cleaned));
    EXPECT_EQ(cleaned, S("untouched"));
    EXPECT_TRUE(Name_Validate("", false, cleaned));
    EXPECT_TRUE(Name_IsValid("Boeing 737-800"));
    EXPECT_FALSE(Name_IsValid("B737/800"));
}

// A name from an add-on or the disk is judged by what Windows forbids, never
// by the narrow set for typed names.
TEST(NameValidation, NamesFromAddonsKeepWhatWindowsAllows)
{
    // The two checks must disagree on each of these names. If the narrow one passed a name as
    // well, that name would no longer show which rule was applied.
    for (const QString &name : AddonNames_WindowsAllows()) {
        EXPECT_TRUE(Name_IsWindowsName(name)) << name.toStdString();
        EXPECT_FALSE(Name_IsValid(name)) << "a typed name keeps the narrow set: " << name.toStdString();
    }
    for (const QString &name : AddonNames_WindowsForbids())
        EXPECT_FALSE(Name_IsWindowsName(name)) << name.toStdString();
    // The device rule looks through an extension, through spaces before the dot and through dots
    // or spaces at the end: "con .txt" and "AUX. " both count as the bare device. Superscript
    // digits count like plain ones, as in "COM¹".
    for (const char *name : {"", ".", "a\\b", "a/b", "C:x", "COM1", "lpt9.log", "con .txt", "AUX. ", "CONIN$",
                             "conout$.log", "COM¹", "lpt³.txt", " ", "   "})
        EXPECT_FALSE(Name_IsWindowsName(S(name))) << name;
    // Near misses that have to stay allowed: a space or dots at the front, two dots inside, COM0
    // and COM10 just outside 1 to 9, and device words with more letters behind them.
    for (const char *name : {" lead.txt", "a..b", "...x", "COM0", "COM10", "CONSOLE.txt", "nul_.txt",
                             "日本.bgl", ".hidden", "CONIN$x"})
        EXPECT_TRUE(Name_IsWindowsName(S(name))) << name;
}

TEST(NameValidation, PathValidate)
{
    // The path is changed in place even when it is refused: "C:\Ga*mes" fails, keeps its "*" and
    // still gains the closing backslash. A bare drive or share root fails because a folder below
    // it is required, and empty text stays empty.
    const struct { const char *in; bool valid; const char *out; } cases[] = {
        {"C:\\", false, "C:\\"},
        {"\\\\server\\share\\", false, "\\\\server\\share\\"},
        {"C:\\Games", true, "C:\\Games\\"},
        {"C:\\Ga*mes", false, "C:\\Ga*mes\\"},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        // The message starts as "x" so that a valid path is seen to clear it, not merely to leave
        // it alone.
        QString path = S(c.in), message = S("x");
        EXPECT_EQ(Path_Validate(path, message), c.valid) << c.in;
        EXPECT_EQ(path, S(c.out));
        EXPECT_EQ(message, c.valid ? QString() : S("Please enter a valid path name including drive and folder."));
    }
}

// Base for the tests that need fx and real folders; the ones above it handle strings alone.
class NameValidationOnDisk : public WinePrefixTest
{
};

TEST_F(NameValidationOnDisk, FoldersTheProgramDerivedFromTheHostAreNotJudged)
{
    // A program folder whose host path holds characters a typed name may not.
    const QString home = fx.rootHostPath() + S("/josé+home/Tarvo");
    ASSERT_TRUE(QDir().mkpath(home));
    // The variable holds bytes, so the path goes through the file name encoding to keep its "é".
    // It has to be set before the program folder is asked for, since that answer follows it.
    qputenv("TARVO_HOME", QFile::encodeName(home));
    const QString pf = Path_ProgramFolder_Get();
    // Stops here if the odd characters are missing, because the checks below would then pass
    // without proving anything.
    ASSERT_TRUE(pf.contains(S("josé+home")));

    QString cleaned;
    // As typed text this path would lose both "é" and "+". It passes unchanged because the part
    // that is the program folder is skipped by the character check.
    EXPECT_TRUE(Name_Validate(pf, false, cleaned));
    EXPECT_EQ(cleaned, pf);
    EXPECT_TRUE(Name_Validate(pf + "Cabinet\\My Addon", false, cleaned));
    // What lies below is still judged.
    EXPECT_FALSE(Name_Validate(pf + "Cabinet\\Bad?Name", false, cleaned));
    // Only the "?" below the program folder is dropped; the prefix in front keeps its "é" and "+".
    EXPECT_EQ(cleaned, pf + "Cabinet\\BadName");

    // The simulator folder and folders handed in by the program likewise.
    SimulatorFolder = S("C:\\Games+Sims\\FSX\\");
    EXPECT_TRUE(Name_Validate(S("C:\\Games+Sims\\FSX\\Addon Scenery\\x"), false, cleaned));
    // Refused first, to show that it is the added folder that lets the same path through two lines
    // later. That second try is in lower case, so the prefix is matched without regard to case,
    // for "Ü" and "Ï" as well.
    EXPECT_FALSE(Name_Validate(S("D:\\Ünïcode+\\x"), false, cleaned));
    Name_Validate_TrustedFolder_Add(S("D:\\Ünïcode+\\"));
    EXPECT_TRUE(Name_Validate(S("d:\\ünïcode+\\x"), false, cleaned));
    // The list outlasts a single call. Left filled, it would loosen the check for whatever runs
    // later in this process; the next line shows that it is really empty again.
    Name_Validate_TrustedFolders_Clear();
    EXPECT_FALSE(Name_Validate(S("D:\\Ünïcode+\\x"), false, cleaned));
}

// Windows keeps CON, PRN, AUX, NUL, COM1-9 and LPT1-9 for devices, with any
// extension: the simulator under Wine can never open such a file or folder.
TEST_F(NameValidationOnDisk, DeviceNamesAreNeverMade)
{
    // Only the part before the first dot decides, and the underscore goes right behind it:
    // "Aux.Tar.Gz" becomes "Aux_.Tar.Gz", not "Aux.Tar_.Gz". "prn " is trimmed before it is
    // judged, and "my con.txt" passes because its first part is "my con".
    const struct {
        const char *name;
        bool device;
        const char *cleaned;
    } names[] = {
        {"CON", true, "CON_"},          {"nul.txt", true, "nul_.txt"}, {"Aux.Tar.Gz", true, "Aux_.Tar.Gz"},
        {"com1", true, "com1_"},        {"LPT9.cfg", true, "LPT9_.cfg"}, {"prn ", true, "prn_"},
        {"console", false, "console"}, {"COM10", false, "COM10"},     {"LPT0", false, "LPT0"},
        {"NULL.txt", false, "NULL.txt"}, {"my con.txt", false, "my con.txt"},
    };
    for (const auto &c : names) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(Name_IsDeviceName(name), c.device) << c.name;
        QString cleaned;
        EXPECT_EQ(Name_Validate(name, true, cleaned), !c.device) << c.name;
        EXPECT_EQ(cleaned, QString::fromLatin1(c.cleaned)) << c.name;
    }

    const QString sim = fx.simulatorFolder();
    QString cleaned;
    // In a path each part below the simulator folder is checked by itself, so a device name in the
    // last folder is found and the closing backslash survives the cleaning.
    EXPECT_FALSE(Name_Validate(sim + "SimObjects\\Airplanes\\CON\\", false, cleaned));
    EXPECT_EQ(cleaned, sim + "SimObjects\\Airplanes\\CON_\\");
    EXPECT_FALSE(Name_Validate(S("C:\\Addons\\lpt1.zip"), false, cleaned));
    EXPECT_TRUE(Path_HoldsDeviceName(S("C:/Addons/Nul/x.txt")));
    EXPECT_FALSE(Path_HoldsDeviceName(sim + "SimObjects\\Console\\"));

    // The file routines make none: no folder, no copy, no move, no rename.
    const QString source = S("C:\\Addons\\readme.txt");
    // The source has to exist, or the copy, move and rename below would fail for want of a file
    // and not because of the name.
    ASSERT_TRUE(WinePrefixFixture::writeFile(source, "text"));
    // A folder that is refused says why, naming the part.
    const struct {
        const char *folder;
        const char *device;
    } folders[] = {{"C:\\Addons\\New\\CON\\", "CON"},  {"C:\\Addons\\prn.txt\\scenery", "prn.txt"},
                   {"C:/Addons/Aux/texture/", "Aux"},  {"C:\\Addons\\NUL\\", "NUL"},
                   {"C:\\Addons\\com1.x\\", "com1.x"}, {"C:\\Addons\\LPT1\\deeper\\", "LPT1"}};
    for (const auto &f : folders) {
        // Emptied for each folder, so the text read afterwards can only come from this call.
        FileOperation_Failure_Clear();
        EXPECT_FALSE(Folder_CreateAllLevels(S(f.folder))) << f.folder;
        // The message quotes the folder just as it was passed, forward slashes included, and the
        // device part in its own letter case. Both values go into one arg call, so a "%" in the
        // first is not taken for a place marker.
        EXPECT_EQ(FileOperation_Failure_Get(),
                  QStringLiteral("Could not create the folder '%1': '%2' is a name Windows "
                                 "keeps for a device.")
                      .arg(S(f.folder), QLatin1String(f.device)));
    }
    FileOperation_Failure_Clear();
    // A wildcard is refused with another text, which names no part.
    EXPECT_FALSE(Folder_CreateAllLevels(S("C:\\Addons\\wild*\\")));
    EXPECT_EQ(FileOperation_Failure_Get(),
              QStringLiteral("Could not create the folder '%1': not a name a folder can have.")
                  .arg(S("C:\\Addons\\wild*\\")));
    EXPECT_FALSE(Folder_Create(S("C:\\Addons\\aux\\")));
    EXPECT_FALSE(File_Copy(source, S("C:\\Addons\\prn.txt")));
    EXPECT_FALSE(File_Move(source, S("C:\\Addons\\COM3.txt")));
    EXPECT_FALSE(File_Rename(S("C:\\Addons\\"), "readme.txt", "Nul.cfg"));
    const QDir addons(WinePrefixFixture::hostPath(S("C:\\Addons\\")));
    // The exact list proves more than the false results do. The folder "New" is absent, so
    // "New\CON" was refused before its first level was made, and readme.txt is still there after
    // the refused move and rename.
    EXPECT_EQ(addons.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"readme.txt"});
    // The counterpart: the same source copies under a harmless name, so the refusals above were
    // due to the names.
    EXPECT_TRUE(File_Copy(source, S("C:\\Addons\\console.txt")));
}

// A folder an add-on names below one of the program's: every name Windows
// allows is made as it is; a name it forbids, or a path that leaves the base,
// makes nothing and says why.
TEST_F(NameValidationOnDisk, FoldersFromAddonsAreMadeUnderTheirOwnNames)
{
    // The base itself holds characters outside the narrow set, so it must not be judged as typed
    // text.
    const QString base = S("C:\\Addons\\Ünïcode+ [base]\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(base));
    for (const QString &name : AddonNames_WindowsAllows()) {
        const QString folder = base + S("sub\\") + name + S("\\");
        EXPECT_TRUE(Folder_CreateBelow(folder, base)) << name.toStdString();
        // Asked of the host directly, so a name that was altered on the way would be noticed.
        EXPECT_TRUE(QFileInfo(WinePrefixFixture::hostPath(base) + S("/sub/") + name).isDir())
            << name.toStdString();
    }
    const QDir host(WinePrefixFixture::hostPath(base) + S("/sub"));
    // Hidden and system entries are listed too; otherwise a leftover whose name starts with a dot
    // would go unseen in the comparison below.
    const QStringList before =
        host.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : AddonNames_WindowsForbids()) {
        FileOperation_Failure_Clear();
        // The forbidden name sits in the middle of the path, so checking the last level alone
        // would not be enough.
        EXPECT_FALSE(Folder_CreateBelow(base + S("sub\\") + name + S("\\deeper\\"), base))
            << name.toStdString();
        EXPECT_TRUE(FileOperation_Failure_Get().contains(S("is not a name Windows allows")))
            << FileOperation_Failure_Get().toStdString();
    }
    // Three ways to be outside: a sibling of the base, a ".." that climbs out of it, and another
    // drive.
    for (const char *outside : {"C:\\Addons\\x\\", "C:\\Addons\\Ünïcode+ [base]\\..\\out\\", "D:\\y\\"})
        EXPECT_FALSE(Folder_CreateBelow(S(outside), base)) << outside;
    EXPECT_EQ(host.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), before);
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(S("C:\\Addons\\out\\"))));
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(S("C:\\Addons\\x\\"))));

    // Ways out that look like ways down: "/" for "\\", a drive part, a link
    // below the base that leads out, in its own letter case or another.
    const QString away = fx.rootHostPath() + S("/away");
    ASSERT_TRUE(QDir().mkpath(away));
    // Without this link "Out" would be an ordinary new folder below the base, and creating it
    // would be right.
    ASSERT_TRUE(QFile::link(away, WinePrefixFixture::hostPath(base) + S("/Out")));
    // Drops what was remembered before the link existed, so the next calls meet the disk as it is
    // now.
    Drives_Cache_Clear();
    // "sub/../../out/" goes down one level and up two, ending at C:\Addons\out, which is checked
    // below. The last three differ only in letter case or separator and lead through the link.
    for (const char *escape : {"sub/../../out/", "sub\\C:\\x\\", "Out\\made\\", "OUT\\made\\", "out/made/"})
        EXPECT_FALSE(Folder_CreateBelow(base + S(escape), base)) << escape;
    EXPECT_TRUE(QDir(away).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(S("C:\\Addons\\out\\"))));
    // A letter-case twin of a folder there is that folder, as on Windows.
    EXPECT_TRUE(Folder_CreateBelow(base + S("SUB\\Twin\\"), base));
    EXPECT_TRUE(QFileInfo(WinePrefixFixture::hostPath(base) + S("/sub/Twin")).isDir());
    // A host that tells letter case apart could hold "SUB" beside "sub"; the existing folder must
    // be reused.
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(base) + S("/SUB")));
}

TEST_F(NameValidationOnDisk, LongNameTakesTheLetterCaseOnDisk)
{
    const QString sim = fx.simulatorFolder();
    EXPECT_EQ(Path_LongName_Get(S("c:\\program files\\microsoft games\\microsoft flight simulator x\\simobjects\\AIRPLANES\\b737\\aircraft.cfg")),
              sim + "SimObjects\\Airplanes\\B737\\Aircraft.cfg");
    EXPECT_EQ(Path_LongName_Get(sim + "SIMOBJECTS\\"), sim + "SimObjects\\");
    // For a missing file the long form gives an empty text, while the short form below raises an
    // error for the same path. Callers have to handle the two differently.
    EXPECT_EQ(Path_LongName_Get(sim + "missing.txt"), QString());
    // The short form gives no abbreviated name here, only the path in the letter case on disk.
    EXPECT_EQ(Path_ShortName_Get(sim + "FSX.EXE"), sim + "fsx.exe");
    try {
        Path_ShortName_Get(sim + "missing.txt");
        ADD_FAILURE() << "no failure raised";
    } catch (const TarvoError &e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_TRUE(DllFunction_Exists("GetLongPathNameA", "kernel32"));
    EXPECT_FALSE(DllFunction_Exists("Nothing", "kernel32"));
}

} // namespace

} // namespace tarvo_test_PathsNameValidation
