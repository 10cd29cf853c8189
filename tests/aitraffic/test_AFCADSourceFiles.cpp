// An add-on's airport source file: its two statements, installing its files
// through the airport installer (list file, prompting switch, a full disk)
// and putting the replaced home file back (hostile names, missing copies).
#include "AITrafficTestSupport.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "support/AddonNameCases.h"
#include "support/ScriptedMsgBox.h"

#include "aitraffic/CAFCAD.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace tarvo_test_AFCADSourceFiles {

using Fx = WinePrefixFixture;

// Gives each test a simulator folder with AFCAD.exe in a default place, no saved AFCAD folder and
// prompting switched on. The source path is only a name here; a test that reads the file writes it
// first.
class AFCADSourceTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // Comes before the two saves below, so that they land in the fixture's own settings
        // folder.
        Registry_Folder_Set(fx.rootHostPath() + "/config");
        // With no folder saved, Initialize() has to search the default folders, where the next
        // step but one puts AFCAD.exe.
        Registry_AFCADFolder_Save(QString());
        Registry_WindowPrompting_Save(1);
        ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "AFCAD\\AFCAD.exe"));
        source = fx.simulatorFolder() + "Addon Scenery\\KSEA\\KSEA.txt";
    }
    // The settings folder, the simulated write failure and WINE belong to the whole process and
    // would otherwise carry over into the next test.
    void TearDown() override
    {
        Registry_Folder_Set(QString());
        TextFile_SetWriteFailureAfterBytes(-1);
        qunsetenv("WINE");
    }
    QString scenery(const QString &name) const { return fx.simulatorFolder() + "SCENEDB\\AFDFILES\\SCENERY\\" + name; }
    QString wineStub() { return AITrafficTest_WineStub(fx); }
    static QByteArray waitForCall(const QString &out) { return AITrafficTest_WaitForCall(out); }
    // The home file, its kept original and the add-on's statement naming it.
    CAFCAD installedHomeFile()
    {
        // EXPECT is used because this helper returns a value; the ASSERT macros need a function
        // returning void.
        EXPECT_TRUE(Fx::writeFile(scenery("AF2_KSEA.bgl"), "new airport"));
        EXPECT_TRUE(Fx::writeFile(scenery("AF2_KSEA.ORIGINAL"), "old airport"));
        CAFCAD afcad;
        afcad.sNewSourceTextFile = source;
        afcad.sSourceTextHomeFileBGLFilename = "AF2_KSEA.bgl";
        return afcad;
    }

    ScriptedMsgBox boxes;
    QString source;
};

// A statement counts only behind a semicolon, with spaces allowed before it. The rows cover a
// quoted name in parentheses, a bare name in other letter case with plain LF endings, text without
// the semicolon, and a repeated statement, where the later "Second" replaces "First".
TEST_F(AFCADSourceTest, StatementsAreReadOnlyFromCommentLines)
{
    struct Case
    {
        QByteArray lines;
        QString description, home;
    } cases[] = {
        {"; Flight Simulator Airport: Seattle-Tacoma Intl\r\n; HomeFile (\"AF2_KSEA.bgl\")\r\n", "Seattle-Tacoma Intl",
         "AF2_KSEA.bgl"},
        {"  ;flight simulator airport:  Boeing Field  \n;HOMEFILE AF2_KBFI.BGL\n", "Boeing Field", "AF2_KBFI.BGL"},
        {"Flight Simulator Airport: Not a comment\r\nHomeFile (\"X.bgl\")\r\n", "", ""},
        {"; Flight Simulator Airport: First\r\n; Flight Simulator Airport: Second\r\n; HomeFile\r\n", "Second", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        ASSERT_TRUE(Fx::writeFile(source, c.lines));
        CAFCAD afcad;
        afcad.sNewSourceTextFile = source;
        // Reading succeeds whenever the file can be read, even in the third row, where no
        // statement is found.
        EXPECT_TRUE(afcad.NewSourceTextFile_Read());
        EXPECT_EQ(afcad.sSourceTextHomeFileBGLFilename, c.home);
        // Both statements are needed: the last row has the description "Second" but a HomeFile
        // without a name, so the answer is false.
        EXPECT_EQ(afcad.AFCADSourceStatements_Exist(), !c.description.isEmpty() && !c.home.isEmpty());
        EXPECT_EQ(afcad.sSourceTextDescription, c.description);
    }
    CAFCAD missing;
    missing.sNewSourceTextFile = source + "x";
    EXPECT_FALSE(missing.NewSourceTextFile_Read());
}

TEST_F(AFCADSourceTest, InstallingWritesTheListAndPassesThePromptingSwitch)
{
    // SetUp() makes only AFCAD.exe; the install starts this second program.
    ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "AFCAD\\AFInstaller.exe"));
    const QString out = wineStub();
    for (int prompting : {0, 1}) {
        SCOPED_TRACE(prompting);
        // Saved before the object is created and initialized, so the new value is there whenever
        // it is read. A 0 has to arrive as /W0 and a 1 as /W.
        Registry_WindowPrompting_Save(qint16(prompting));
        CAFCAD afcad;
        ASSERT_TRUE(afcad.Initialize(nullptr));
        // The record of the round before already ends in END, so waitForCall() would return it at
        // once as if it were the new call.
        QFile::remove(out);
        // Four names go in and two are listed. The empty one is skipped, and so is the one holding
        // a line break, which would otherwise smuggle a second path into a list that has one path
        // per line.
        EXPECT_TRUE(afcad.NewSourceTextFile_Install({"C:\\Add on\\AF2_KSEA.bgl", "",
                                                     "C:\\Add on\\x.bgl\r\nC:\\windows\\y.bgl",
                                                     "C:\\Add on\\Ümlaut.bgl"}));
        // The program runs in its own process, so its record has to be waited for. The list is
        // passed by its bare name, without a folder.
        EXPECT_EQ(waitForCall(out), "[" + (fx.simulatorFolder() + "AFCAD\\AFInstaller.exe").toUtf8() + "]\n[" +
                                        (prompting == 0 ? "/W0" : "/W") + "]\n[TVListFile.lst]\nEND\n");
        // The list is written in the Windows code page: the capital U with umlaut is the single
        // byte DC, not the two bytes UTF-8 would give. Each line ends in CR LF, the last one too.
        EXPECT_EQ(Fx::readFile(fx.simulatorFolder() + "AFCAD\\TVListFile.lst"),
                  "C:\\Add on\\AF2_KSEA.bgl\r\nC:\\Add on\\\xDCmlaut.bgl\r\n");
    }
    CAFCAD afcad;
    afcad.Initialize(nullptr);
    // After the empty name is skipped nothing is left to list, which counts as a failure.
    EXPECT_FALSE(afcad.NewSourceTextFile_Install({""}));
}

TEST_F(AFCADSourceTest, AListThatCannotBeWrittenStartsNothing)
{
    const QString out = wineStub();
    const QString list = fx.simulatorFolder() + "AFCAD\\TVListFile.lst";
    CAFCAD afcad;
    ASSERT_TRUE(afcad.Initialize(nullptr));
    // The single list line is 22 characters and a line end, so a limit of 5 bytes stops the write
    // in the middle of the path.
    TextFile_SetWriteFailureAfterBytes(5); // the disk fills while the list is written
    EXPECT_FALSE(afcad.NewSourceTextFile_Install({"C:\\Add on\\AF2_KSEA.bgl"}));
    TextFile_SetWriteFailureAfterBytes(-1);
    // The half-written list is gone as well, so no later run can pick up a cut path.
    EXPECT_FALSE(QFile::exists(Fx::hostPath(list)));
    // There is no END to wait for when nothing should start; the pause gives a wrongly started
    // program time to write its record.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(AFCADSourceTest, RemovalPutsTheKeptOriginalBack)
{
    CAFCAD afcad = installedHomeFile();
    EXPECT_TRUE(afcad.NewSourceTextFile_Remove());
    EXPECT_EQ(Fx::readFile(scenery("AF2_KSEA.bgl")), "old airport");
    EXPECT_FALSE(QFile::exists(Fx::hostPath(scenery("AF2_KSEA.ORIGINAL"))));
    // Neither kept name stays behind: the .ORIGINAL has become the .bgl, and there is no .tvb.
    EXPECT_FALSE(QFile::exists(Fx::hostPath(scenery("AF2_KSEA.tvb"))));

    // Without a kept original nothing is touched.
    EXPECT_FALSE(afcad.NewSourceTextFile_Remove());
    EXPECT_EQ(Fx::readFile(scenery("AF2_KSEA.bgl")), "old airport");
}

TEST_F(AFCADSourceTest, AHomeFileNameFromTheAddonIsABareName)
{
    // Both files exist one folder above SCENERY, so "..\x.bgl" would find a home file and its
    // original if it were followed. The refusal therefore has to come from the name itself, not
    // from a missing file.
    ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "SCENEDB\\AFDFILES\\x.bgl", "outside"));
    ASSERT_TRUE(Fx::writeFile(fx.simulatorFolder() + "SCENEDB\\AFDFILES\\x.ORIGINAL", "outside kept"));
    // A parent folder with either slash, a drive prefix, a subfolder and a wildcard.
    for (const char *name : {"..\\x.bgl", "../x.bgl", "C:x.bgl", "sub\\x.bgl", "*.bgl"}) {
        SCOPED_TRACE(name);
        CAFCAD afcad;
        afcad.sNewSourceTextFile = source;
        afcad.sSourceTextHomeFileBGLFilename = name;
        EXPECT_FALSE(afcad.NewSourceTextFile_Remove());
    }
    EXPECT_EQ(Fx::readFile(fx.simulatorFolder() + "SCENEDB\\AFDFILES\\x.bgl"), "outside");
    EXPECT_EQ(Fx::readFile(fx.simulatorFolder() + "SCENEDB\\AFDFILES\\x.ORIGINAL"), "outside kept");
}

// The home file keeps the name the add-on gave it: every name Windows allows
// is put back; one it forbids touches nothing.
TEST_F(AFCADSourceTest, AHomeFileKeepsEveryNameWindowsAllows)
{
    for (const QString &name : AddonNames_WindowsAllows()) {
        SCOPED_TRACE(name.toStdString());
        // The ending is cut at the last dot, so "a.b.bgl" pairs with "a.b.ORIGINAL". For a name
        // without a dot, left(-1) returns the whole name and the ending is simply added.
        const QString original = name.left(name.lastIndexOf(QLatin1Char('.'))) + ".ORIGINAL";
        ASSERT_TRUE(Fx::writeFile(scenery(name), "new airport"));
        ASSERT_TRUE(Fx::writeFile(scenery(original), "old airport"));
        CAFCAD afcad;
        afcad.sNewSourceTextFile = source;
        afcad.sSourceTextHomeFileBGLFilename = name;
        EXPECT_TRUE(afcad.NewSourceTextFile_Remove());
        EXPECT_EQ(Fx::readFile(scenery(name)), "old airport");
        EXPECT_FALSE(QFile::exists(Fx::hostPath(scenery(original))));
    }
    // Must still be there after all the refused names have been tried.
    ASSERT_TRUE(Fx::writeFile(scenery("x.ORIGINAL"), "kept"));
    for (const QString &name : AddonNames_WindowsForbids()) {
        SCOPED_TRACE(name.toStdString());
        CAFCAD afcad;
        afcad.sNewSourceTextFile = source;
        afcad.sSourceTextHomeFileBGLFilename = name;
        EXPECT_FALSE(afcad.NewSourceTextFile_Remove());
    }
    EXPECT_EQ(Fx::readFile(scenery("x.ORIGINAL")), "kept");
}

// A home file named like the removal's own kept copies would have the
// original deleted right after it was put back.
TEST_F(AFCADSourceTest, AHomeFileNamedLikeTheKeptCopiesIsRefused)
{
    // Both spellings are tried because Windows file names ignore case.
    for (const char *name : {"AF2_KSEA.tvb", "AF2_KSEA.TVB"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Fx::writeFile(scenery(name), "new airport"));
        ASSERT_TRUE(Fx::writeFile(scenery("AF2_KSEA.ORIGINAL"), "old airport"));
        CAFCAD afcad;
        afcad.sNewSourceTextFile = source;
        afcad.sSourceTextHomeFileBGLFilename = name;
        EXPECT_FALSE(afcad.NewSourceTextFile_Remove());
        // The refusal comes before anything is renamed, so both files keep their contents.
        EXPECT_EQ(Fx::readFile(scenery(name)), "new airport");
        EXPECT_EQ(Fx::readFile(scenery("AF2_KSEA.ORIGINAL")), "old airport");
        // On a case-sensitive host the two spellings are separate files; clearing this one lets
        // the next round start with its own spelling alone.
        ASSERT_TRUE(QFile::remove(Fx::hostPath(scenery(name))));
    }
}

TEST_F(AFCADSourceTest, AFailedSecondRenameKeepsTheHomeFileUnderItsName)
{
    ASSERT_TRUE(Fx::writeFile(scenery("AF2_KSEA.bgl"), "new airport"));
    // A folder under the kept original's name: it is there, but cannot be
    // renamed as a file.
    ASSERT_TRUE(Fx::makeFolder(scenery("AF2_KSEA.ORIGINAL\\")));
    CAFCAD afcad;
    afcad.sNewSourceTextFile = source;
    afcad.sSourceTextHomeFileBGLFilename = "AF2_KSEA.bgl";
    EXPECT_FALSE(afcad.NewSourceTextFile_Remove());
    EXPECT_EQ(Fx::readFile(scenery("AF2_KSEA.bgl")), "new airport");
    // The home file is back under its own name and no .tvb is left, so a removal that fails
    // halfway leaves the folder as it found it.
    EXPECT_FALSE(QFile::exists(Fx::hostPath(scenery("AF2_KSEA.tvb"))));
}

TEST_F(AFCADSourceTest, ACloneCarriesTheStatementsButNotThePrompting)
{
    ASSERT_TRUE(Fx::writeFile(source, "; Flight Simulator Airport: Seattle\r\n; HomeFile AF2_KSEA.bgl\r\n"));
    CAFCAD afcad;
    // Fills sProgramFolder and the prompting text, so that the copy can be compared with an
    // original that has both.
    afcad.Initialize(nullptr);
    afcad.sNewSourceTextFile = source;
    afcad.lngKey = 3;
    ASSERT_TRUE(afcad.NewSourceTextFile_Read());
    // Clone() hands back a pointer to a base type; the cast gives null if the copy were not a
    // CAFCAD itself.
    const auto copy = std::dynamic_pointer_cast<CAFCAD>(afcad.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->lngKey, 3);
    EXPECT_EQ(copy->sProgramFolder, afcad.sProgramFolder);
    EXPECT_EQ(copy->sSourceTextDescription, "Seattle");
    EXPECT_EQ(copy->sSourceTextHomeFileBGLFilename, "AF2_KSEA.bgl");
    // Two lines, two entries: the line end after the last one adds no empty third.
    EXPECT_EQ(copy->Array_NewSourceTextFile_FileContents().size(), 2);
    // SetUp() saved prompting as 1 and the original was initialized with it, yet the copy's text
    // is empty.
    EXPECT_EQ(copy->sProgramWindowPrompting, "");
}

} // namespace tarvo_test_AFCADSourceFiles
