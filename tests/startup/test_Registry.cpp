// The registry stand-in (hive files, Wine fallback) and the registry class
// and wrappers built on it.
#include "platform/Registry.h"
#include "startup/CRegistry_Manipulation.h"
#include "startup/modRegistry_Manipulation.h"

#include "support/ChildProcess.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tarvo_test_Registry {

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Tests that compare a
// hive before and after a failed write therefore first assert that the earlier bytes are not
// empty; otherwise two failed reads would compare equal.
QByteArray readAll(const QString &hostPath)
{
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates missing parent folders and replaces whatever the file held. The bytes are on disk when
// this returns, because the QFile closes on leaving the scope. ASSERT_TRUE needs a void function
// and leaves only this helper when it fails, so the calling test runs on.
void writeAll(const QString &hostPath, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile f(hostPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A Wine system.reg as Wine writes it: escaped key names, timestamps, other
// value kinds and a continued hex line.
const char *kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1700000000\n"
    "#time=1d9b1c2a3e4f5a6\n"
    "\"SetupPath\"=\"C:\\\\Program Files\\\\FSX plain\"\n"
    "\"Blob\"=hex:01,02,03,\\\n"
    "  04,05\n"
    "\"Count\"=dword:0000002a\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1700000000\n"
    "\"SetupPath\"=\"C:\\\\Program Files (x86)\\\\Caf\\x00e9 FSX\"\n"
    "@=str(2):\"%ProgramFiles%\"\n";

// The folder and the Wine path are process-wide settings of the registry functions, so each test
// gets its own temporary directory and puts both settings back afterwards.
class RegistryTest : public ::testing::Test
{
protected:
    // Removed with its contents when the fixture is destroyed, which is after TearDown has taken
    // the registry's paths away from it.
    QTemporaryDir dir;
    QString folder, wineReg;

    // Only the paths are set; neither "config" nor "prefix" exists yet. The first successful write
    // creates the hive folder, and a test that wants a Wine hive has to put the file there itself.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("config"));
        wineReg = dir.filePath(QStringLiteral("prefix/system.reg"));
        Registry_Folder_Set(folder);
        Registry_WineSystemHive_Set(wineReg);
    }
    void TearDown() override
    {
        Registry_Folder_Set(QString());
        Registry_WineSystemHive_Set(QString());
    }
    // Each root has a file named after it: "HKEY_CURRENT_USER" gives config/HKEY_CURRENT_USER.reg
    // inside the temporary directory.
    QString hive(const char *root) const { return folder + QLatin1Char('/') + QLatin1String(root) + ".reg"; }
    // Forget the cached hives so the next call reads the files.
    void reload() const { Registry_Folder_Set(folder); }
};

TEST_F(RegistryTest, ValuesSurviveTheFileWithEscapesCaseAndEmptyText)
{
    const QString key = QStringLiteral("Software\\Tarvo\\Display");
    // Holds what the file format must escape (backslash, quote, CR, LF) plus one character of two
    // UTF-8 bytes and one of three.
    const QString tricky = QStringLiteral("C:\\Path \"quoted\"\r\nsecond line \u00e9\u4e2d");
    ASSERT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, key, QStringLiteral("Font"), tricky));
    ASSERT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, key, QStringLiteral("Empty"), QString()));
    // An empty value name addresses the key's default value, which the file spells as @.
    ASSERT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, key, QString(), QStringLiteral("default")));
    // Without this the reads below could be answered from memory and would prove nothing about
    // parsing the file.
    reload();

    QString v;
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, key.toUpper(), QStringLiteral("FONT"), &v));
    EXPECT_EQ(v, tricky);
    // A stored empty text is a found value: the read returns true with an empty string, while a
    // name that was not stored returns false. The comparison with QString() holds because null and
    // empty strings compare equal.
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, key, QStringLiteral("empty"), &v));
    EXPECT_EQ(v, QString());
    EXPECT_FALSE(Registry_Value_Read(HKEY_CURRENT_USER, key, QStringLiteral("Missing"), &v));
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, key, QString(), &v));
    EXPECT_EQ(v, QStringLiteral("default"));

    const QByteArray file = readAll(hive("HKEY_CURRENT_USER"));
    EXPECT_TRUE(file.startsWith("REGEDIT4\n"));
    // Key lines carry the root's name and single backslashes; only quoted names and values double
    // them, as the next check shows.
    EXPECT_TRUE(file.contains("[HKEY_CURRENT_USER\\Software\\Tarvo\\Display]\n"));
    EXPECT_TRUE(file.contains("\"Font\"=\"C:\\\\Path \\\"quoted\\\"\\r\\nsecond line \xc3\xa9\xe4\xb8\xad\"\n"));
    EXPECT_TRUE(file.contains("@=\"default\""));
    // A name written in another case replaces the value and keeps the first spelling.
    ASSERT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, key.toLower(), QStringLiteral("font"), QStringLiteral("x")));
    EXPECT_TRUE(readAll(hive("HKEY_CURRENT_USER")).contains("\"Font\"=\"x\""));
}

TEST_F(RegistryTest, RootsAreKeptInSeparateFilesAndOthersAreRefused)
{
    EXPECT_TRUE(Registry_Value_Write(HKEY_CLASSES_ROOT, QStringLiteral(".zip"), QString(), QStringLiteral("zipfile")));
    EXPECT_TRUE(Registry_Value_Write(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\A"), QStringLiteral("v"), "1"));
    // HKEY_USERS has no hive here, and a value needs a key path, so this write and the next return
    // false.
    EXPECT_FALSE(Registry_Value_Write(HKEY_USERS, QStringLiteral("Software\\A"), QStringLiteral("v"), "1"));
    EXPECT_FALSE(Registry_Value_Write(HKEY_CURRENT_USER, QString(), QStringLiteral("v"), "1"));
    EXPECT_TRUE(QFile::exists(hive("HKEY_CLASSES_ROOT")));
    EXPECT_TRUE(QFile::exists(hive("HKEY_LOCAL_MACHINE")));
    // The refused write with the empty path must not leave a file behind either.
    EXPECT_FALSE(QFile::exists(hive("HKEY_CURRENT_USER")));
}

TEST_F(RegistryTest, AChangeMadeByAnotherProcessIsSeen)
{
    ASSERT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, QStringLiteral("Software\\A"), QStringLiteral("v"), "1"));
    QString v;
    // Makes sure the hive is held in memory before the file changes underneath it.
    ASSERT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, QStringLiteral("Software\\A"), QStringLiteral("v"), &v));
    // There is no reload() after this, so the next read has to notice the change by itself. The
    // new text also ends its lines with CRLF, while the registry writes plain LF; both must parse.
    writeAll(hive("HKEY_CURRENT_USER"), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"v\"=\"changed\"\r\n");
    ASSERT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, QStringLiteral("Software\\A"), QStringLiteral("v"), &v));
    EXPECT_EQ(v, QStringLiteral("changed"));
}

// Batches nest: values set inside are readable at once, but the file is written only when the
// outermost batch ends.
TEST_F(RegistryTest, ABatchWritesTheFileOnceAtItsEnd)
{
    const QString key = QStringLiteral("Software\\A");
    Registry_Batch_Begin();
    Registry_Batch_Begin();
    EXPECT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, key, QStringLiteral("one"), "1"));
    EXPECT_TRUE(Registry_Batch_End()); // inner end: still pending
    EXPECT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, key, QStringLiteral("two"), "2"));
    QString v;
    // The pending value comes from memory, as the next line shows that no file exists yet.
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, key, QStringLiteral("one"), &v));
    EXPECT_FALSE(QFile::exists(hive("HKEY_CURRENT_USER")));
    EXPECT_TRUE(Registry_Batch_End());
    const QByteArray file = readAll(hive("HKEY_CURRENT_USER"));
    EXPECT_TRUE(file.contains("\"one\"=\"1\"") && file.contains("\"two\"=\"2\""));
    // Drops the memory copy, so the last read proves that the value reached the file.
    reload();
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, key, QStringLiteral("two"), &v));
    EXPECT_EQ(v, QStringLiteral("2"));
}

TEST_F(RegistryTest, ADamagedFileIsKeptAsACopyBeforeItIsRewritten)
{
    // The last line is neither a key nor a value. The lines before it must still load, and the
    // copy must hold all of these bytes, the bad line included.
    const QByteArray damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A]\n\"good\"=\"1\"\ngarbage line\n";
    writeAll(hive("HKEY_CURRENT_USER"), damaged);
    QString v;
    ASSERT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, QStringLiteral("Software\\A"), QStringLiteral("good"), &v));
    EXPECT_EQ(v, QStringLiteral("1"));
    ASSERT_TRUE(Registry_Value_Write(HKEY_CURRENT_USER, QStringLiteral("Software\\A"), QStringLiteral("new"), "2"));
    // The copy's name ends in a part that varies, hence the wildcard. Exactly one copy is expected
    // for the one rewrite.
    const QStringList copies = QDir(folder).entryList({QStringLiteral("HKEY_CURRENT_USER.reg.damaged-*")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readAll(folder + QLatin1Char('/') + copies.first()), damaged);
    // Rewriting the hive for the new value must not lose the value that was read from the damaged
    // file.
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, QStringLiteral("Software\\A"), QStringLiteral("good"), &v));
}

// Covers the lookup order for HKEY_LOCAL_MACHINE: the program's own hive, then the Wow6432Node
// branch of Wine's hive, then the plain branch. The caller always passes the plain key path.
TEST_F(RegistryTest, LocalMachineFallsBackToWineReadOnlyPreferringWow6432Node)
{
    writeAll(wineReg, kSystemReg);
    const QByteArray before = readAll(wineReg);
    const QString key = QStringLiteral("Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0");
    QString v;
    // SetupPath is in both branches, and the (x86) one must win. Its \x00e9 in the file is read
    // back as é, and its doubled backslashes become single ones.
    ASSERT_TRUE(Registry_Value_Read(HKEY_LOCAL_MACHINE, key, QStringLiteral("setuppath"), &v));
    EXPECT_EQ(v, QStringLiteral("C:\\Program Files (x86)\\Caf\u00e9 FSX"));
    EXPECT_TRUE(Registry_Value_Read(HKEY_LOCAL_MACHINE, key, QStringLiteral("Count"), &v)); // from the plain key
    // dword:0000002a is hexadecimal and is handed out as decimal text: 2 * 16 + 10 = 42.
    EXPECT_EQ(v, QStringLiteral("42"));
    EXPECT_TRUE(Registry_Value_Read(HKEY_LOCAL_MACHINE, key, QString(), &v));
    // An str(2) value is returned as stored, without expanding the variable in it.
    EXPECT_EQ(v, QStringLiteral("%ProgramFiles%"));
    // Binary data has no text form here, so the value counts as not found, although the key and
    // the name exist.
    EXPECT_FALSE(Registry_Value_Read(HKEY_LOCAL_MACHINE, key, QStringLiteral("Blob"), &v));
    // The fallback serves HKEY_LOCAL_MACHINE only; the same path under another root finds nothing.
    EXPECT_FALSE(Registry_Value_Read(HKEY_CURRENT_USER, key, QStringLiteral("SetupPath"), &v));
    // This key has no section of its own in the file; it exists because longer key paths run
    // through it.
    EXPECT_TRUE(Registry_Key_Exists(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Microsoft Games")));

    // The program's own hive wins, and writing never touches Wine's file.
    ASSERT_TRUE(Registry_Value_Write(HKEY_LOCAL_MACHINE, key, QStringLiteral("SetupPath"), QStringLiteral("D:\\Sims+\\FSX")));
    ASSERT_TRUE(Registry_Value_Read(HKEY_LOCAL_MACHINE, key, QStringLiteral("SetupPath"), &v));
    EXPECT_EQ(v, QStringLiteral("D:\\Sims+\\FSX"));
    EXPECT_EQ(readAll(wineReg), before);
    // The key exists only in Wine's hive, so there is nothing the program may delete.
    EXPECT_FALSE(Registry_Key_Delete(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Wow6432Node")));
}

TEST_F(RegistryTest, ReadsGiveTheDefaultOnlyForMissingValues)
{
    CRegistry_Manipulation reg;
    reg.setAppName(QStringLiteral("App"));
    EXPECT_EQ(reg.GetSetting(QStringLiteral("Sec"), QStringLiteral("v"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_FALSE(Registry_Key_Exists(HKEY_CURRENT_USER, QStringLiteral("Software\\App\\Sec"))); // nothing created
    // A null QString is saved as an empty text and creates the keys on the way. The next read must
    // return that empty text and not the default.
    ASSERT_TRUE(reg.SaveSetting(QStringLiteral("Sec\\Deep"), QStringLiteral("v"), QString()));
    EXPECT_EQ(reg.GetSetting(QStringLiteral("SEC\\deep"), QStringLiteral("V"), QStringLiteral("dflt")), QString());
    // "*" is the key's default value for reads, writes and deletions.
    ASSERT_TRUE(reg.SaveSetting(QStringLiteral("Sec"), QStringLiteral("*"), QStringLiteral("star")));
    EXPECT_EQ(reg.GetSetting(QStringLiteral("Sec"), QString(), QString()), QStringLiteral("star"));
    // Here "*" matters: with an empty name DeleteSetting deletes the key itself, as the
    // enumeration test shows, whereas "*" removes just its default value.
    EXPECT_TRUE(reg.DeleteSetting(QStringLiteral("Sec"), QStringLiteral("*")));
    EXPECT_EQ(reg.GetSetting(QStringLiteral("Sec"), QStringLiteral("*"), QStringLiteral("gone")), QStringLiteral("gone"));
}

// An empty name becomes the product name, and other names are trimmed at both ends. The check for
// empty comes before the trimming, so three blanks end up as an empty name and not as the product
// name. Inner blanks and backslashes are kept.
TEST_F(RegistryTest, AppNameIsNormalised)
{
    struct Case { QString given, stored; };
    const Case cases[] = {
        {QString(), CRegistry_Manipulation::ProductName()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("  My App  "), QStringLiteral("My App")},
        {QStringLiteral("Microsoft\\Microsoft Games\\Flight Simulator"), QStringLiteral("Microsoft\\Microsoft Games\\Flight Simulator")},
    };
    for (const Case &c : cases) {
        CRegistry_Manipulation reg;
        reg.setAppName(c.given);
        EXPECT_EQ(reg.AppName(), c.stored) << qPrintable(c.given);
    }
    // An object that was not given a name starts out with the product name.
    EXPECT_EQ(CRegistry_Manipulation().AppName(), QStringLiteral("Tarvo! Pro For Flight Simulator X"));
}

TEST_F(RegistryTest, RootRulesOfReadsAndWrites)
{
    CRegistry_Manipulation reg;
    reg.setAppName(QStringLiteral("App"));
    ASSERT_TRUE(reg.SaveKey(0, QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("lm"))); // 0 -> local machine
    EXPECT_EQ(reg.GetKey(HKEY_LOCAL_MACHINE, QStringLiteral("S"), QStringLiteral("v"), QString()), QStringLiteral("lm"));
    // Reads turn HKEY_USERS and unknown roots into HKEY_LOCAL_MACHINE, so both find the value
    // saved above. SaveKey does not do this for HKEY_USERS, which is why it fails below.
    EXPECT_EQ(reg.GetKey(HKEY_USERS, QStringLiteral("S"), QStringLiteral("v"), QString()), QStringLiteral("lm"));
    EXPECT_EQ(reg.GetKey(0x12345, QStringLiteral("S"), QStringLiteral("v"), QString()), QStringLiteral("lm"));
    EXPECT_FALSE(reg.SaveKey(HKEY_USERS, QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("x"))); // stays HKEY_USERS
    // Unlike SaveKey, the direct form redirects HKEY_USERS to HKEY_LOCAL_MACHINE. The path is used
    // as given, without "Software" or the application name, as the next read confirms.
    EXPECT_TRUE(reg.SaveKeyDirect(HKEY_USERS, QStringLiteral("Direct"), QStringLiteral("v"), QStringLiteral("y")));
    EXPECT_EQ(Registry_GetKeyDirect(HKEY_LOCAL_MACHINE, QStringLiteral("direct"), QStringLiteral("V"), QString()), QStringLiteral("y"));
    // This wrapper answers with the words "True" and "False", so its result cannot be tested like
    // a bool.
    EXPECT_EQ(Registry_SaveKeyDirect(HKEY_CLASSES_ROOT, QStringLiteral("k"), QString(), QStringLiteral("z")), QStringLiteral("True"));
    EXPECT_EQ(Registry_SaveKeyDirect(HKEY_CLASSES_ROOT, QString(), QString(), QStringLiteral("z")), QStringLiteral("False"));
}

TEST_F(RegistryTest, EnumerationAndDeletionOfKeys)
{
    CRegistry_Manipulation reg;
    reg.setAppName(QStringLiteral("App"));
    // The old entry shows that the list is replaced and not appended to.
    QStringList names{QStringLiteral("stale")};
    EXPECT_FALSE(reg.EnumerateSubKeys(HKEY_CURRENT_USER, names));
    // A missing key gives false and a list of one empty string. An existing key without subkeys
    // gives the same list with true, so only the return value tells the two apart.
    EXPECT_EQ(names, QStringList{QString()});

    ASSERT_TRUE(Registry_Key_Create(HKEY_CURRENT_USER, QStringLiteral("Software\\App")));
    EXPECT_TRUE(reg.EnumerateSubKeys(HKEY_CURRENT_USER, names));
    EXPECT_EQ(names, QStringList{QString()});

    reg.SaveSetting(QStringLiteral("B"), QStringLiteral("v"), "1");
    // Creates A and Child on the way to Grandchild. Only the direct child A is listed below, after
    // B, because the order is that of creation and not alphabetical.
    reg.SaveSetting(QStringLiteral("A\\Child\\Grandchild"), QStringLiteral("v"), "1");
    EXPECT_TRUE(reg.EnumerateSubKeys(HKEY_CURRENT_USER, names));
    EXPECT_EQ(names, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));

    // An empty value name asks for the key itself to be deleted, which is refused while it has
    // subkeys.
    EXPECT_FALSE(reg.DeleteSetting(QStringLiteral("A"), QString())); // still has subkeys
    EXPECT_TRUE(reg.DeleteSetting(QStringLiteral("B"), QStringLiteral("v")));
    // The value is already gone, so deleting it again fails. The key B outlives its last value and
    // is removed by the next call.
    EXPECT_FALSE(reg.DeleteSetting(QStringLiteral("B"), QStringLiteral("v")));
    EXPECT_TRUE(reg.DeleteSetting(QStringLiteral("B"), QString()));

    // Removes the application's key with everything still below it, here A, Child and Grandchild,
    // but leaves the parent key "Software". A second call finds nothing and returns false.
    EXPECT_TRUE(reg.DeleteKeyAndSubKeys());
    EXPECT_FALSE(Registry_Key_Exists(HKEY_CURRENT_USER, QStringLiteral("Software\\App")));
    EXPECT_TRUE(Registry_Key_Exists(HKEY_CURRENT_USER, QStringLiteral("Software")));
    EXPECT_FALSE(reg.DeleteKeyAndSubKeys());
}

TEST_F(RegistryTest, DeleteKeyDirectRemovesTheCommandThenTheVerb)
{
    // The trailing backslash lets the subkey's name be appended directly; the key functions accept
    // a path that ends in one.
    const QString verb = QStringLiteral("zipfile\\shell\\Verb\\");
    Registry_Value_Write(HKEY_CLASSES_ROOT, verb + "command", QString(), QStringLiteral("cmd"));
    EXPECT_TRUE(Registry_DeleteKeyDirect(HKEY_CLASSES_ROOT, verb, QStringLiteral("command")));
    EXPECT_FALSE(Registry_Key_Exists(HKEY_CLASSES_ROOT, verb));
    // A verb without its command subkey goes too.
    Registry_Key_Create(HKEY_CLASSES_ROOT, verb);
    EXPECT_TRUE(Registry_DeleteKeyDirect(HKEY_CLASSES_ROOT, verb, QStringLiteral("command")));
    // A missing verb, an empty path, and a verb with other subkeys fail.
    EXPECT_FALSE(Registry_DeleteKeyDirect(HKEY_CLASSES_ROOT, verb, QStringLiteral("command")));
    EXPECT_FALSE(Registry_DeleteKeyDirect(HKEY_CLASSES_ROOT, QString(), QStringLiteral("command")));
    Registry_Value_Write(HKEY_CLASSES_ROOT, verb + "command", QString(), QStringLiteral("cmd"));
    // With a second subkey the verb cannot be removed. The command subkey is deleted first and is
    // not restored, so a false result can still mean that something was deleted.
    Registry_Key_Create(HKEY_CLASSES_ROOT, verb + "ddeexec");
    EXPECT_FALSE(Registry_DeleteKeyDirect(HKEY_CLASSES_ROOT, verb, QStringLiteral("command")));
    EXPECT_FALSE(Registry_Key_Exists(HKEY_CLASSES_ROOT, verb + "command"));
    EXPECT_TRUE(Registry_Key_Exists(HKEY_CLASSES_ROOT, verb));
}

TEST_F(RegistryTest, WrappersUseTheProgramsApplicationName)
{
    EXPECT_TRUE(Registry_SaveSetting(QStringLiteral("Display"), QStringLiteral("Font"), QStringLiteral("Tahoma")));
    QString v;
    EXPECT_TRUE(Registry_Value_Read(HKEY_CURRENT_USER, QStringLiteral("Software\\Tarvo! Pro For Flight Simulator X\\Display"),
                                    QStringLiteral("Font"), &v));
    EXPECT_EQ(v, QStringLiteral("Tahoma"));
    EXPECT_EQ(Registry_GetSetting(QStringLiteral("Display"), QStringLiteral("Font"), QString()), QStringLiteral("Tahoma"));
    // The optional fourth argument selects another application's settings, where no Font was
    // saved, so the default comes back.
    EXPECT_EQ(Registry_GetSetting(QStringLiteral("Display"), QStringLiteral("Font"), QStringLiteral("d"), QStringLiteral("Other")),
              QStringLiteral("d"));
    // Here the second argument is the application part of the path and may itself contain
    // backslashes; the section, value name and text follow it.
    EXPECT_TRUE(Registry_SaveKey(HKEY_LOCAL_MACHINE, QStringLiteral("Vendor\\Sim"), QStringLiteral("10.0"),
                                 QStringLiteral("SetupPath"), QStringLiteral("C:\\Sim")));
    EXPECT_EQ(Registry_GetKey(HKEY_LOCAL_MACHINE, QStringLiteral("vendor\\sim"), QStringLiteral("10.0"),
                              QStringLiteral("setuppath"), QString()),
              QStringLiteral("C:\\Sim"));
}

TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverReplacedAndIsReportedOnce)
{
    // Creates the hive with a value that must survive all the refused writes below.
    ASSERT_TRUE(Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("Kept"), QStringLiteral("1")));
    const QString hivePath = folder + QStringLiteral("/HKEY_CURRENT_USER.reg");
    const QByteArray before = readAll(hivePath);
    ASSERT_FALSE(before.isEmpty());
    // The settings folder and file belong to an ordinary user who cannot read
    // the file (root reads every file, so the check runs as that user).
    const uint uid = ChildProcess_NobodyUid(), gid = ChildProcess_NobodyGid();
    // Changing owners needs root. The temporary directory is included because it is private to its
    // owner, and the other user could not reach the files in it otherwise.
    for (const QString &path : {dir.path(), folder, hivePath})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid, gid), 0);
    // Write-only for its owner: the file could be overwritten, so leaving it alone has to be the
    // registry's own decision and not the result of a refused write.
    ASSERT_EQ(::chmod(QFile::encodeName(hivePath).constData(), 0200), 0);

    // The steps report through distinct return values, so the number in a failed EXPECT_EQ names
    // the step that went wrong.
    const int result = ChildProcess_Run({-1, true}, [&] {
        ScriptedMsgBox boxes;
        // The hive is still in memory from the save above; without this the read would return "1"
        // and not touch the unreadable file.
        Registry_Folder_Set(folder); // read again, as this user
        if (Registry_GetSetting(QStringLiteral("Main"), QStringLiteral("Kept"), QStringLiteral("default")) !=
            QLatin1String("default"))
            return 1;
        if (Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("New"), QStringLiteral("2")))
            return 2;
        // The result of the save inside the batch is ignored, since the failure has to show when
        // the batch ends.
        Registry_Batch_Begin();
        Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("Batched"), QStringLiteral("3"));
        if (Registry_Batch_End())
            return 3;
        // One read, one plain save and one batch have met the unreadable file by now, but the user
        // is told once.
        if (boxes.count() != 1)
            return 4;
        const QString prompt = boxes.last().prompt;
        if (!prompt.contains(QLatin1String("\"HKEY_CURRENT_USER.reg\"")) || !prompt.contains(folder))
            return 5;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readAll(hivePath), before);
    // Hidden files are listed too, so a leftover temporary file or a damaged copy would fail this
    // check.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")});

    // Readable again: the settings are there, and saving works.
    ASSERT_EQ(::chmod(QFile::encodeName(hivePath).constData(), 0600), 0);
    // Forgets the failed read, so that the file, now readable, is loaded afresh.
    Registry_Folder_Set(folder);
    EXPECT_EQ(Registry_GetSetting(QStringLiteral("Main"), QStringLiteral("Kept"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("New"), QStringLiteral("2")));
}

// A full disk: the file stays as it was, and what was set is still read back
// until the program ends (as the message promises), also after another read.
TEST_F(RegistryTest, ASettingThatCannotBeWrittenStillAppliesUntilTheEnd)
{
    // Puts "0" in the file, so that a later "1" can come only from memory.
    ASSERT_TRUE(Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("Option"), QStringLiteral("0")));
    const QString hivePath = folder + QStringLiteral("/HKEY_CURRENT_USER.reg");
    const QByteArray before = readAll(hivePath);
    ASSERT_FALSE(before.isEmpty());
    const int result = ChildProcess_Run({16, false}, [&] {
        ScriptedMsgBox boxes;
        if (Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("Option"), QStringLiteral("1")))
            return 1;
        if (boxes.count() != 1)
            return 2;
        // Reads twice because the first read might itself reload the old "0" from the file. The
        // result 3 or 4 tells which read went wrong.
        for (int read = 0; read < 2; ++read)
            if (Registry_GetSetting(QStringLiteral("Main"), QStringLiteral("Option"), QString()) != QLatin1String("1"))
                return 3 + read;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readAll(hivePath), before);
}

// Saving a value again after the disk filled up is no success: the file still
// lacks it, so the message stays told once; when the disk has room again the
// same value is written, and a later failure is told anew.
TEST_F(RegistryTest, AnUnchangedValueAfterAFailedWriteIsWrittenAgainAndToldOnce)
{
    ASSERT_TRUE(Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("Option"), QStringLiteral("0")));
    const QString hivePath = folder + QStringLiteral("/HKEY_CURRENT_USER.reg");
    const QByteArray before = readAll(hivePath);
    ASSERT_FALSE(before.isEmpty());
    const int result = ChildProcess_Run({}, [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // A full disk the child can lift again (the hard limit stays open).
        rlimit full{16, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0)
            return 126;
        ScriptedMsgBox boxes;
        const auto save = [](const char *value) {
            return Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("Option"), QLatin1String(value));
        };
        if (save("1"))
            return 1;
        if (save("1")) // unchanged in memory, but not in the file
            return 2;
        if (save("2"))
            return 3;
        // Three saves have failed, but they are one continuing failure and are told once.
        if (boxes.count() != 1)
            return 4;
        if (readAll(hivePath) != before)
            return 5;

        // A process may raise its soft limit up to the hard limit without privileges, which is why
        // the hard limit was left unlimited above.
        full.rlim_cur = RLIM_INFINITY;
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0)
            return 126;
        // Memory already holds "2" from the failed save. Skipping the write because the value
        // looks unchanged would leave "0" in the file.
        if (!save("2") || !readAll(hivePath).contains("\"Option\"=\"2\""))
            return 6;
        full.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0)
            return 126;
        // The successful save ended the first failure, so this one brings the second message.
        if (save("3") || boxes.count() != 2)
            return 7;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(RegistryTest, ANamedPipeInPlaceOfAFileIsNeitherWaitedOnNorReplaced)
{
    // mkfifo creates no parent folders, and no earlier write has made this one.
    QDir().mkpath(folder);
    const QString hivePath = folder + QStringLiteral("/HKEY_CURRENT_USER.reg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(hivePath).constData(), 0600), 0);
    // Called for its side effect of creating the "prefix" folder; the empty file is removed again
    // to make room for the pipe.
    writeAll(wineReg, "");
    ::unlink(QFile::encodeName(wineReg).constData());
    ASSERT_EQ(::mkfifo(QFile::encodeName(wineReg).constData(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and there is none. The alarm ends
    // the child after ten seconds, so a hang becomes a failed test and does not stop the whole
    // run.
    const int result = ChildProcess_Run({}, [&] {
        ::alarm(10);
        ScriptedMsgBox boxes;
        QString data;
        // With no hive of the program's own for this root, the read goes on to the pipe in place
        // of Wine's file and must simply find nothing.
        if (Registry_Value_Read(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\X"), QStringLiteral("v"), &data))
            return 1;
        if (Registry_SaveSetting(QStringLiteral("Main"), QStringLiteral("New"), QStringLiteral("2")))
            return 2;
        // The single message covers both steps: the read of Wine's path and the refused save.
        if (boxes.count() != 1)
            return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
    struct stat st {};
    // lstat looks at the entry itself. Had the save put a regular file in its place, the type
    // check would fail.
    ASSERT_EQ(::lstat(QFile::encodeName(hivePath).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace

} // namespace tarvo_test_Registry
