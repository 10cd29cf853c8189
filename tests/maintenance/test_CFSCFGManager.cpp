// The simulator's configuration files: which files are listed, new copies,
// descriptions written into the files (also in UTF-16, read-only and on a
// full disk), rename and remove of alternatives, switching the primary
// file, starting the simulator once with an alternative and the start-up
// flight.
#include "fixtures/WinePrefixFixture.h"
#include "support/ChildProcess.h"
#include "support/ScriptedMsgBox.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "maintenance/CFSCFGManager.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmItem_Rename.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo_test_CFSCFGManager {

using Fx = WinePrefixFixture;

// The HideMenuNormal key under [Main] is the marker that listing looks for, so this primary is
// listed. The three blanks before the key show whether a rewrite trims a line or copies it. At 78
// bytes the text fits below the 1000-byte limit of the full-disk tests.
const QByteArray PrimaryLines = "[Main]\r\n   HideMenuNormal=0\r\n[USERINTERFACE]\r\nSITUATION=FLIGHTS\\OTHER\\FLTSIM\r\n";

// The lines followed by 200 more: a file larger than the full disk's room.
QByteArray bigger(const QByteArray &lines)
{
    // The 200 added lines come to 7290 bytes, so PrimaryLines grows from 78 to 7368 bytes, over
    // seven times the 1000-byte limit. The marker stays at the top, which keeps the result a valid
    // configuration file.
    QByteArray big = lines;
    for (int i = 0; i < 200; ++i)
        big += "Line" + QByteArray::number(i) + "=some value of the simulator\r\n";
    return big;
}

// Gives each test a fresh primary file and known global settings. The tests call CFSCFGManager
// directly and then compare three things: its return value, its sResultText and the bytes on disk.
// Message boxes are answered through boxes, the rename dialog through answerRename, and the
// program launch through wineStub.
class FSCFGTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // The probe captures this and reads the member at the time of the call, so a test can set
        // simulatorRunning after SetUp and the manager still sees it.
        FlightSimulator_RunningProbe_Set([this] { return simulatorRunning; });
        FlightsFolder = fx.simulatorFolder().left(3) + QStringLiteral("users\\") + fx.userName() +
                        QStringLiteral("\\Documents\\Flight Simulator X Files\\");
        // These are globals of the program and outlive a test.
        // UseOnceStartsTheSimulatorWithTheFileNameOnly turns ConfirmStart on, and a later test in
        // the same process would otherwise meet a question it has no answer for.
        ConfirmStart = false;
        SimulatorRestartNeeded = false;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // missing primary.
        ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), PrimaryLines));
    }
    void TearDown() override
    {
        // The runner and the probe hold lambdas that capture this. They have to be taken out
        // before the fixture object is destroyed, or a later call would reach a dead object. WINE
        // is cleared as well, since the environment belongs to the whole process.
        CFormBase::ModalRunner_Install(nullptr);
        FlightSimulator_RunningProbe_Set(nullptr);
        qunsetenv("WINE");
    }

    // The primary path as the manager names it ("...\FSX.cfg", found as
    // fsx.cfg on disk).
    QString primary() const { return CFSCFGManager().GetPrimaryFSCFGFilespec(); }
    // The simulator folder already ends in a backslash, so the name is simply appended. It may
    // hold a sub-folder too, as "Sub\deeper.cfg" does in the listing test.
    QString alternative(const QString &name) const { return fx.simulatorFolder() + name; }
    // An alternative that passes the test, with optional extra lines.
    void writeAlternative(const QString &name, const QByteArray &extra = QByteArray())
    {
        // The extra text follows the [Main] keys directly. "Extra=1" therefore becomes another key
        // of [Main], while text that starts with a section header opens a section of its own. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Fx::writeFile(alternative(name), "[Main]\r\nHideMenuNormal=1\r\n" + extra));
    }
    static QStringList names(const CFSCFGManager &manager)
    {
        QStringList list;
        // Positions count from 0 here, whereas the keys of the same items count from 1.
        for (int i = 0; i < manager.CAddon_ItemGroup->colAddonItems.Count(); ++i)
            list << manager.CAddon_ItemGroup->colAddonItems.At(i)->sName;
        return list;
    }
    // The rename dialog answers with the typed name (empty: Cancel); a
    // refused name is cancelled after its refusal was recorded.
    void answerRename(const QString &typed)
    {
        // The typed name is captured by value because the dialog opens only after this function
        // has returned. The runner stays installed until the next answerRename or TearDown, so one
        // call can answer several renames.
        CFormBase::ModalRunner_Install([this, typed](CFormBase *window) {
            auto *dialog = qobject_cast<frmItem_Rename *>(window);
            ASSERT_TRUE(dialog);
            renameTitle = dialog->windowTitle();
            if (typed.isEmpty()) {
                dialog->cmdCancel_Click();
                return;
            }
            dialog->txtItem->setText(typed);
            // The flag is set to true before OK is clicked so that only an accepted name can clear
            // it. If it is still true afterwards, the dialog has refused the name and would stay
            // open, so Cancel closes it and the manager gets control back.
            dialog->mboolExitTypeCancel = true;
            dialog->cmdOK_Click();
            if (dialog->mboolExitTypeCancel) {
                refused = true;
                dialog->cmdCancel_Click();
            }
        });
    }
    // A stand-in for wine that writes its arguments; returns the file it writes.
    QString wineStub()
    {
        const QString out = fx.rootHostPath() + "/wine-call.txt";
        const QString stub = fx.rootHostPath() + "/wine-stub";
        // Each argument goes on its own line in brackets, which makes the split between arguments
        // visible: a path with blanks that was cut in two would show as two lines. END is written
        // last and tells a reader that the output is complete.
        EXPECT_TRUE(Fx::writeHostFile(stub, "#!/bin/sh\n{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; echo END; } > '" +
                                                out.toUtf8() + "'\n"));
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("WINE", QFile::encodeName(stub));
        return out;
    }
    // Polls every 20 ms, because the file can be absent or half written when the manager returns.
    // Content counts only once it ends in END. After 30 seconds an empty array comes back, which
    // fails the caller's comparison.
    static QByteArray waitForCall(const QString &out)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            QFile f(out);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray b = f.readAll();
                if (b.endsWith("END\n"))
                    return b;
            }
            QThread::msleep(20);
        }
        return QByteArray();
    }
    static void makeReadOnly(const QString &programPath)
    {
        // Mode 0444 takes away the write bits of the file but not those of its folder. POSIX lets
        // a file be deleted or replaced when its folder is writable, so the refusals these tests
        // expect must come from a check of the file itself.
        ASSERT_EQ(chmod(QFile::encodeName(Fx::hostPath(programPath)).constData(), 0444), 0);
    }

    ScriptedMsgBox boxes;
    bool simulatorRunning = false;
    QString renameTitle;
    // The runner only ever sets this to true. A test that checks a second refusal has to reset it
    // first, or it would see the earlier one.
    bool refused = false;
};

// --- Listing -------------------------------------------------------------------------------------------

TEST_F(FSCFGTest, ListsThePrimaryFirstThenTheAlternativesThatCarryTheMarker)
{
    // The blanks around the description must go, while the semicolon inside it must not be taken
    // for the start of a comment. The expected text is "Night flying; no moon".
    writeAlternative("Night.cfg", "[TV_FILE_DETAILS]\r\nDescription=  Night flying; no moon  \r\n");
    // Section, key and file type are matched in any letter case, and the key counts even with an
    // empty value. The next four files each miss one condition: the key, the section around it,
    // the .cfg type, or the place directly in the simulator folder.
    ASSERT_TRUE(Fx::writeFile(alternative("sample.CFG"), "[main]\r\nhidemenunormal=\r\n"));
    ASSERT_TRUE(Fx::writeFile(alternative("no marker.cfg"), "[Main]\r\nOther=1\r\n"));
    ASSERT_TRUE(Fx::writeFile(alternative("no sections.cfg"), "HideMenuNormal=1\r\n"));
    ASSERT_TRUE(Fx::writeFile(alternative("notes.txt"), "[Main]\r\nHideMenuNormal=1\r\n"));
    ASSERT_TRUE(Fx::writeFile(alternative("Sub\\deeper.cfg"), "[Main]\r\nHideMenuNormal=1\r\n"));

    CFSCFGManager manager;
    ASSERT_TRUE(manager.GetFSCFGFiles());
    EXPECT_EQ(manager.sResultText, "");
    const QStringList listed = names(manager);
    ASSERT_EQ(listed.size(), 3) << listed.join('|').toStdString();
    EXPECT_EQ(listed.first(), "FSX.cfg");
    EXPECT_TRUE(listed.contains("Night.cfg"));
    EXPECT_TRUE(listed.contains("sample.CFG"));

    const auto first = manager.CAddon_ItemGroup->GetCAddon_ItemGivenKey(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sFolder_Current + first->sName, primary());
    EXPECT_TRUE(first->boolProcess);
    // The order among the alternatives is left open, so each description is looked up by the
    // item's own key. What is fixed is that keys follow positions: position 0 has key 1, the
    // primary, and position 2 has key 3.
    for (int i = 0; i < listed.size(); ++i) {
        const auto item = manager.CAddon_ItemGroup->colAddonItems.At(i);
        EXPECT_EQ(item->lngKey, i + 1);
        const QString expected = item->sName == "Night.cfg" ? "Night flying; no moon" : "";
        EXPECT_EQ(manager.sarrayAddonItemDescriptions_Access(item->lngKey), expected);
        if (i > 0) {
            EXPECT_EQ(item->sFolder_Current, fx.simulatorFolder());
        }
    }
    // A key that no item has gives an empty text, not an error.
    EXPECT_EQ(manager.sarrayAddonItemDescriptions_Access(99), "");
}

TEST_F(FSCFGTest, APrimaryWithoutTheMarkerListsNothingAndAMissingOneFails)
{
    writeAlternative("Night.cfg");
    // Night.cfg would pass the marker test, yet the list stays empty because the primary does not
    // pass. That still counts as success; only a primary that is absent makes the call return
    // false.
    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), "[Main]\r\nOther=1\r\n"));
    CFSCFGManager manager;
    EXPECT_TRUE(manager.GetFSCFGFiles());
    EXPECT_TRUE(names(manager).isEmpty());

    ASSERT_TRUE(QFile::remove(Fx::hostPath(fx.fsxCfgPath())));
    EXPECT_FALSE(manager.GetFSCFGFiles());
    EXPECT_EQ(manager.sResultText, "Could not locate primary CFG file: '" + primary() + "'.");
    EXPECT_TRUE(names(manager).isEmpty());
}

// --- New ----------------------------------------------------------------------------------------------

TEST_F(FSCFGTest, NewTwiceCopiesThePrimaryUnderNumberedNames)
{
    CFSCFGManager manager;
    QString first, second;
    ASSERT_TRUE(manager.CreateNewFSCFGFile(first));
    ASSERT_TRUE(manager.CreateNewFSCFGFile(second));
    // The plain name is used while it is free. After that a number goes before the file type,
    // giving " (1).cfg" for the second copy. Both copies carry the marker, so the listing then
    // finds three files.
    EXPECT_EQ(first, alternative("New FS configuration file.cfg"));
    EXPECT_EQ(second, alternative("New FS configuration file (1).cfg"));
    EXPECT_EQ(Fx::readFile(first), PrimaryLines);
    EXPECT_EQ(Fx::readFile(second), PrimaryLines);
    ASSERT_TRUE(manager.GetFSCFGFiles());
    EXPECT_EQ(names(manager).size(), 3);
}

TEST_F(FSCFGTest, NewOnAFullDiskFailsAndLeavesNoFile)
{
    const QByteArray big = bigger(PrimaryLines);
    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), big));
    ChildProcessLimits full;
    full.fileSizeLimit = 1000;
    // The size limit applies to the child alone, and the child reports by number: 0 is the
    // expected failure, 1 means the call succeeded, and 2 means the message was wrong. An EXPECT
    // inside the child could not mark this test as failed.
    const int result = ChildProcess_Run(full, [&] {
        CFSCFGManager manager;
        QString path;
        if (manager.CreateNewFSCFGFile(path))
            return 1;
        return manager.sResultText == "Could not create CFG file: '" + path + "'." ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(QFile::exists(Fx::hostPath(alternative("New FS configuration file.cfg"))));
}

// The new file's name is a link to a file that does not exist, outside the
// simulator folder: nothing is made there and the name is given.
TEST_F(FSCFGTest, NewNeverWritesThroughALinkOutOfTheSimulatorFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString target = outside.filePath(QStringLiteral("made.cfg"));
    const QString name = alternative("New FS configuration file.cfg");
    // The link dangles, so a check that follows links finds no file and would take the name as
    // free. Opening it for writing would then create made.cfg in the outside folder, which is why
    // both that file and the whole folder are checked afterwards.
    ASSERT_TRUE(QFile::link(target, Fx::hostPath(name)));
    Drives_Reload();
    CFSCFGManager manager;
    QString path;
    EXPECT_FALSE(manager.CreateNewFSCFGFile(path));
    EXPECT_EQ(manager.sResultText, "Could not create CFG file: '" + name + "'.");
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

// --- Descriptions ------------------------------------------------------------------------------------------

struct DescriptionCase
{
    const char *name;
    QByteArray before;
    QString description;
    QByteArray after;
};

TEST_F(FSCFGTest, DescriptionsAreWrittenAsOneLineOfTheDetailsSection)
{
    // Only the case without a details section trims the other lines: "   HideMenuNormal=0" loses
    // its blanks there, while the second case keeps the two blanks before the same key. In the
    // last case each run of line breaks becomes a single blank, so "Two\r\nlines\n\nhere" is saved
    // as "Two lines here".
    const QList<DescriptionCase> cases = {
        {"no section: on top, other lines trimmed", PrimaryLines, "Winter setup",
         "[TV_FILE_DETAILS]\r\nDescription=Winter setup\r\n[Main]\r\nHideMenuNormal=0\r\n[USERINTERFACE]\r\n"
         "SITUATION=FLIGHTS\\OTHER\\FLTSIM\r\n"},
        {"value replaced, key spelt as in the file, comment dropped",
         "[Main]\r\n  HideMenuNormal=0\r\n[tv_file_details]\r\n  DESCRIPTION = Winter setup ; old\r\n", "Summer",
         "[Main]\r\n  HideMenuNormal=0\r\n[tv_file_details]\r\nDESCRIPTION=Summer\r\n"},
        {"empty value: the text follows the =", "[TV_FILE_DETAILS]\r\nDescription=\r\n[Main]\r\nHideMenuNormal=0\r\n",
         "Dusk", "[TV_FILE_DETAILS]\r\nDescription=Dusk\r\n[Main]\r\nHideMenuNormal=0\r\n"},
        {"section without the key: after its header", "[Main]\r\nHideMenuNormal=0\r\n[TV_FILE_DETAILS]\r\nOther=1\r\n",
         "Dawn", "[Main]\r\nHideMenuNormal=0\r\n[TV_FILE_DETAILS]\r\nDescription=Dawn\r\nOther=1\r\n"},
        {"line breaks become blanks", "[TV_FILE_DETAILS]\r\nDescription=x\r\n", "Two\r\nlines\n\nhere",
         "[TV_FILE_DETAILS]\r\nDescription=Two lines here\r\n"},
    };
    // One manager serves all the cases, so nothing read from one file may carry over into the
    // next.
    CFSCFGManager manager;
    for (const DescriptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), c.before));
        EXPECT_TRUE(manager.UpdateFSCFGFileDescription(primary(), c.description));
        EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), c.after);
    }
}

TEST_F(FSCFGTest, DescriptionsReadBackAsTypedAfterAnyNumberOfSaves)
{
    // Texts that look like a comment, and a details header written with
    // blanks before it: each save must leave the text the user typed.
    const QList<QPair<QByteArray, QString>> cases = {
        {PrimaryLines, "; winter"},
        {PrimaryLines, "/ night"},
        {PrimaryLines, "'quoted' setup"},
        {"[Main]\r\nHideMenuNormal=0\r\n  [TV_FILE_DETAILS]\r\nDescription=old\r\n", "Winter setup"},
    };
    for (const auto &[before, description] : cases) {
        SCOPED_TRACE(description.toStdString());
        ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), before));
        CFSCFGManager manager;
        ASSERT_TRUE(manager.UpdateFSCFGFileDescription(primary(), description));
        // Each save writes back what the listing has just read. Any mark added to protect a text
        // such as "; winter" must be taken off again on reading, or it would pile up with every
        // round; two rounds are enough to show that.
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(manager.GetFSCFGFiles());
            EXPECT_EQ(manager.sarrayAddonItemDescriptions_Access(1), description);
            ASSERT_TRUE(manager.SaveFSCFGFiles());
        }
        ASSERT_TRUE(manager.UpdateFSCFGFileDescription(primary(), "Summer"));
        ASSERT_TRUE(manager.GetFSCFGFiles());
        EXPECT_EQ(manager.sarrayAddonItemDescriptions_Access(1), "Summer");
        // A count of one proves that the old line was replaced. With the indented header, a writer
        // that failed to recognise the section would add a second one with its own Description
        // line.
        EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()).count("Description="), 1);
    }
}

TEST_F(FSCFGTest, AUtf16PrimaryKeepsItsEncodingAndItsOtherLines)
{
    // The Japanese value cannot pass through an 8-bit Western encoding, so a detour through one
    // would destroy it. The expected bytes come from the same text with only the description
    // exchanged, so a change anywhere else fails the comparison.
    const QString text = QStringLiteral("[Main]\r\nHideMenuNormal=0\r\nPilot=J\u00f6rg \u00c5str\u00f6m\r\n"
                                        "[TV_FILE_DETAILS]\r\nDescription=old\r\n[DISPLAY]\r\nText=\u65e5\u672c\r\n");
    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), TextFile_Encode(text, TextFileFormat::Utf16LE)));
    CFSCFGManager manager;
    ASSERT_TRUE(manager.UpdateFSCFGFileDescription(primary(), QStringLiteral("Fr\u00fchling")));
    QString expected = text;
    expected.replace("Description=old", QStringLiteral("Description=Fr\u00fchling"));
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), TextFile_Encode(expected, TextFileFormat::Utf16LE));
}

TEST_F(FSCFGTest, SaveWritesEveryListedFileAndReportsTheFirstFailure)
{
    writeAlternative("Night.cfg");
    CFSCFGManager manager;
    ASSERT_TRUE(manager.GetFSCFGFiles());
    // Updating changes only the text held by the manager; SaveFSCFGFiles writes the files. Key 1
    // is the primary and key 2 is Night.cfg, and both stay valid below because the list is not
    // read again.
    manager.sarrayAddonItemDescriptions_Update(1, "Winter setup");
    manager.sarrayAddonItemDescriptions_Update(2, "Night");
    ASSERT_TRUE(manager.SaveFSCFGFiles());
    EXPECT_EQ(manager.sResultText, "Changes were saved.");
    EXPECT_TRUE(Fx::readFile(fx.fsxCfgPath()).startsWith("[TV_FILE_DETAILS]\r\nDescription=Winter setup\r\n"));
    EXPECT_TRUE(Fx::readFile(alternative("Night.cfg")).startsWith("[TV_FILE_DETAILS]\r\nDescription=Night\r\n"));

    // A read-only primary is not written; the other file still is.
    const QByteArray before = Fx::readFile(fx.fsxCfgPath());
    makeReadOnly(fx.fsxCfgPath());
    manager.sarrayAddonItemDescriptions_Update(1, "Summer");
    manager.sarrayAddonItemDescriptions_Update(2, "Day");
    EXPECT_FALSE(manager.SaveFSCFGFiles());
    // Saving goes on after the failure at key 1, as the new text in Night.cfg shows, but the
    // result stays false and the message still names the primary.
    EXPECT_EQ(manager.sResultText, "Could not update CFG file: '" + primary() + "'.");
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), before);
    EXPECT_TRUE(Fx::readFile(alternative("Night.cfg")).startsWith("[TV_FILE_DETAILS]\r\nDescription=Day\r\n"));

    // A listed file that has gone since is reported, not created.
    ASSERT_TRUE(QFile::remove(Fx::hostPath(alternative("Night.cfg"))));
    EXPECT_FALSE(manager.UpdateFSCFGFileDescription(alternative("Night.cfg"), "x"));
    EXPECT_EQ(manager.sResultText, "Could not locate CFG file: '" + alternative("Night.cfg") + "'.");
    EXPECT_FALSE(QFile::exists(Fx::hostPath(alternative("Night.cfg"))));
}

TEST_F(FSCFGTest, ADescriptionOnAFullDiskLeavesTheFileAsItWas)
{
    const QByteArray big = bigger(PrimaryLines);
    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), big));
    ChildProcessLimits full;
    full.fileSizeLimit = 1000;
    const int result = ChildProcess_Run(full, [&] {
        CFSCFGManager manager;
        if (manager.UpdateFSCFGFileDescription(manager.GetPrimaryFSCFGFilespec(), "Winter"))
            return 1;
        return manager.sResultText.startsWith("Could not update CFG file: '") ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), big);
}

// --- Rename and remove ---------------------------------------------------------------------------------------

TEST_F(FSCFGTest, NewNamesAreChecked)
{
    struct Case
    {
        QString typed;
        bool valid;
        QString message;
    };
    // The current name is "a.cfg". "A.CFG" passes because the type is compared without regard to
    // letter case. The four names with "\", "/" or ":" all end in .cfg, so the type check alone
    // would let them through.
    const QList<Case> cases = {
        {"b.cfg", true, ""},
        {"A.CFG", true, ""},
        {"   ", false, "Please enter a name for this item."},
        {"b.txt", false, "The file's type (CFG) may not be changed."},
        {"b", false, "The file's type (CFG) may not be changed."},
        {"..\\x.cfg", false, "Please enter a valid name for this item."},
        {"a\\b.cfg", false, "Please enter a valid name for this item."},
        {"a/b.cfg", false, "Please enter a valid name for this item."},
        {"a:b.cfg", false, "Please enter a valid name for this item."},
    };
    CFSCFGManager manager;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString message;
        EXPECT_EQ(manager.ValidateItemName(c.typed, message, "a.cfg"), c.valid);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(FSCFGTest, RenameMovesTheFileUnlessTheNameIsRefusedOrTaken)
{
    writeAlternative("a.cfg", "Extra=1\r\n");
    const QByteArray content = Fx::readFile(alternative("a.cfg"));
    CFSCFGManager manager;

    answerRename("b.txt");
    EXPECT_FALSE(manager.RenameFSCFGFile(alternative("a.cfg")));
    EXPECT_TRUE(refused);
    EXPECT_EQ(manager.sResultText, "Rename aborted.");
    EXPECT_EQ(renameTitle, "Rename Configuration File");

    for (const QString &hostile : {QStringLiteral("..\\x.cfg"), QStringLiteral("a\\b.cfg")}) {
        refused = false;
        answerRename(hostile);
        EXPECT_FALSE(manager.RenameFSCFGFile(alternative("a.cfg")));
        EXPECT_TRUE(refused);
    }
    // This is where "..\x.cfg" would land, one level above the simulator folder. The next line
    // looks for a folder "a", which "a\b.cfg" would need.
    EXPECT_FALSE(QFile::exists(Fx::hostPath("C:\\Program Files\\Microsoft Games\\x.cfg")));
    EXPECT_FALSE(QFile::exists(Fx::hostPath(alternative("a"))));
    EXPECT_EQ(Fx::readFile(alternative("a.cfg")), content);

    // A name that differs only in letter case passes the name check but counts as no change, so
    // the call returns false and leaves the file alone.
    answerRename("A.CFG");
    EXPECT_FALSE(manager.RenameFSCFGFile(alternative("a.cfg")));
    EXPECT_EQ(manager.sResultText, "File was not changed.");

    // Another file of the new name is never overwritten.
    writeAlternative("Taken.cfg", "Mine=1\r\n");
    const QByteArray taken = Fx::readFile(alternative("Taken.cfg"));
    // "taken.cfg" and "Taken.cfg" are the same name to Windows but two names on a case-sensitive
    // disk. The manager has to notice the clash regardless of case, or both files would end up
    // side by side.
    answerRename("taken.cfg");
    EXPECT_FALSE(manager.RenameFSCFGFile(alternative("a.cfg")));
    EXPECT_EQ(manager.sResultText, "The file 'a.cfg' was not renamed to 'taken.cfg'.");
    EXPECT_EQ(Fx::readFile(alternative("Taken.cfg")), taken);
    EXPECT_EQ(Fx::readFile(alternative("a.cfg")), content);

    answerRename("b.cfg");
    EXPECT_TRUE(manager.RenameFSCFGFile(alternative("a.cfg")));
    EXPECT_EQ(manager.sResultText, "The file 'a.cfg' was renamed to 'b.cfg'.");
    EXPECT_FALSE(QFile::exists(Fx::hostPath(alternative("a.cfg"))));
    EXPECT_EQ(Fx::readFile(alternative("b.cfg")), content);

    // The answer "b.cfg" is still installed, but a.cfg has already moved, so the failure is about
    // the missing source.
    EXPECT_FALSE(manager.RenameFSCFGFile(alternative("a.cfg")));
    EXPECT_EQ(manager.sResultText, "Could not rename 'a.cfg'.");
}

TEST_F(FSCFGTest, ThePrimaryIsNeverRemovedOrRenamedInAnyLetterCase)
{
    CFSCFGManager manager;
    // An answer is ready in case the dialog does open. The runner would then fill renameTitle, so
    // its staying empty proves that the refusal comes before any window.
    answerRename("Other.cfg");
    EXPECT_FALSE(manager.RemoveFSCFGFile(primary().toUpper()));
    EXPECT_EQ(manager.sResultText, "Removing the primary configuration file is not allowed.");
    EXPECT_FALSE(manager.RenameFSCFGFile(primary().toUpper()));
    EXPECT_EQ(manager.sResultText, "Renaming the primary configuration file is not allowed.");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(renameTitle.isEmpty());
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), PrimaryLines);
}

TEST_F(FSCFGTest, RemoveAsksAndReportsAFileThatStays)
{
    writeAlternative("a.cfg");
    writeAlternative("locked.cfg");
    CFSCFGManager manager;

    boxes.plan(vbNo);
    EXPECT_FALSE(manager.RemoveFSCFGFile(alternative("a.cfg")));
    // Answering No returns false with an empty text: the user's own choice is not reported as an
    // error.
    EXPECT_EQ(manager.sResultText, "");
    EXPECT_EQ(boxes.last().title, "Confirm Removal");
    EXPECT_EQ(boxes.last().prompt, "Are you sure you want to remove 'a.cfg'?");
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    EXPECT_TRUE(QFile::exists(Fx::hostPath(alternative("a.cfg"))));

    boxes.plan(vbYes);
    EXPECT_TRUE(manager.RemoveFSCFGFile(alternative("a.cfg")));
    EXPECT_EQ(manager.sResultText, "The file 'a.cfg' was removed.");
    EXPECT_FALSE(QFile::exists(Fx::hostPath(alternative("a.cfg"))));

    makeReadOnly(alternative("locked.cfg"));
    boxes.plan(vbYes);
    EXPECT_FALSE(manager.RemoveFSCFGFile(alternative("locked.cfg")));
    EXPECT_EQ(manager.sResultText, "Could not remove 'locked.cfg'.");
    EXPECT_TRUE(QFile::exists(Fx::hostPath(alternative("locked.cfg"))));

    EXPECT_FALSE(manager.RemoveFSCFGFile(alternative("gone.cfg")));
    EXPECT_EQ(manager.sResultText, "Could not remove 'gone.cfg'.");
}

// --- Switch and use once ---------------------------------------------------------------------------------------

TEST_F(FSCFGTest, SwitchingKeepsTheOldPrimaryAsTheBackup)
{
    writeAlternative("Night.cfg", "[TV_FILE_DETAILS]\r\nDescription=Night\r\n");
    const QByteArray night = Fx::readFile(alternative("Night.cfg"));
    CFSCFGManager manager;
    // Cutting three characters keeps the dot, so "fsx.cfg" becomes "fsx.tvb" in the same folder.
    const QString backup = fx.fsxCfgPath().chopped(3) + "tvb";

    boxes.plan(vbNo);
    EXPECT_FALSE(manager.SwitchToFSCFGFile(alternative("Night.cfg")));
    EXPECT_EQ(manager.sResultText, "");
    EXPECT_EQ(boxes.last().title, "Confirm New Configuration");
    EXPECT_EQ(boxes.last().prompt, "Are you sure you want to switch to 'Night.cfg'? The default configuration file, "
                                   "'FSX.cfg', will be overwritten.");
    EXPECT_FALSE(QFile::exists(Fx::hostPath(backup)));

    boxes.plan(vbYes);
    EXPECT_TRUE(manager.SwitchToFSCFGFile(alternative("Night.cfg")));
    EXPECT_EQ(manager.sResultText, "'Night.cfg' was copied to 'FSX.cfg' and is now the primary configuration file.");
    EXPECT_EQ(Fx::readFile(backup), PrimaryLines);
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), night);
    EXPECT_EQ(Fx::readFile(alternative("Night.cfg")), night);

    // The boxes of the earlier steps are still counted, so the number is noted first. Choosing the
    // file that is already primary succeeds without another question.
    const int asked = boxes.count();
    EXPECT_TRUE(manager.SwitchToFSCFGFile(primary()));
    EXPECT_EQ(manager.sResultText, "This is already the default configuration file.");
    EXPECT_EQ(boxes.count(), asked);
}

TEST_F(FSCFGTest, AFailedSwitchLeavesTheOldPrimaryAndNamesIt)
{
    writeAlternative("Night.cfg");
    CFSCFGManager manager;
    makeReadOnly(fx.fsxCfgPath());
    boxes.plan(vbYes);
    EXPECT_FALSE(manager.SwitchToFSCFGFile(alternative("Night.cfg")));
    EXPECT_EQ(manager.sResultText, "Could not create CFG file: '" + primary() + "'.");
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), PrimaryLines);
    // The backup exists although the switch failed, which shows the order of the steps: the old
    // primary is saved first and only then overwritten.
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath().chopped(3) + "tvb"), PrimaryLines);

    // A backup that cannot be written stops the switch before the primary.
    ASSERT_EQ(chmod(QFile::encodeName(Fx::hostPath(fx.fsxCfgPath())).constData(), 0644), 0);
    makeReadOnly(fx.fsxCfgPath().chopped(3) + "tvb");
    boxes.plan(vbYes);
    EXPECT_FALSE(manager.SwitchToFSCFGFile(alternative("Night.cfg")));
    EXPECT_TRUE(manager.sResultText.startsWith("Could not create backup file '")) << manager.sResultText.toStdString();
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), PrimaryLines);
}

TEST_F(FSCFGTest, ASwitchOnAFullDiskLeavesTheOldPrimary)
{
    const QByteArray big = bigger("[Main]\r\nHideMenuNormal=1\r\n");
    ASSERT_TRUE(Fx::writeFile(alternative("Big.cfg"), big));
    ChildProcessLimits full;
    full.fileSizeLimit = 1000;
    // The answer is planned before the child starts. The backup of the 78-byte primary fits under
    // the limit, so the failure comes when the 7316 bytes of Big.cfg are copied over the primary.
    boxes.plan(vbYes);
    const int result = ChildProcess_Run(full, [&] {
        CFSCFGManager manager;
        if (manager.SwitchToFSCFGFile(fx.simulatorFolder() + "Big.cfg"))
            return 1;
        return manager.sResultText.startsWith("Could not create CFG file: '") ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), PrimaryLines);
}

TEST_F(FSCFGTest, WithTheSimulatorRunningNothingChanges)
{
    writeAlternative("Night.cfg");
    simulatorRunning = true;
    CFSCFGManager manager;
    const QString running = "Flight Simulator is running. Please close FS and try again.";
    EXPECT_FALSE(manager.SwitchToFSCFGFile(alternative("Night.cfg")));
    EXPECT_EQ(manager.sResultText, running);
    EXPECT_FALSE(manager.UseFSCFGFileOnce(alternative("Night.cfg")));
    EXPECT_EQ(manager.sResultText, running);
    // No box was shown, so the running simulator is checked before the user is asked anything.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(Fx::readFile(fx.fsxCfgPath()), PrimaryLines);
}

TEST_F(FSCFGTest, UseOnceStartsTheSimulatorWithTheFileNameOnly)
{
    writeAlternative("Night.cfg");
    const QString out = wineStub();
    CFSCFGManager manager;
    ASSERT_TRUE(manager.UseFSCFGFileOnce(alternative("Night.cfg")));
    EXPECT_EQ(manager.sResultText, "Launching Flight Simulator using 'Night.cfg'.");
    EXPECT_EQ(waitForCall(out), "[" + SimulatorFolder.toUtf8() + "fsx.exe]\n[/CFG:Night.cfg]\nEND\n");

    // The output of the first call also ends in END. Left in place, it would satisfy waitForCall
    // before the second launch had written anything.
    QFile::remove(out);
    ASSERT_TRUE(manager.UseFSCFGFileOnce(primary()));
    EXPECT_EQ(manager.sResultText, "Launching Flight Simulator using default configuration.");
    // For the primary no /CFG argument is passed, so the program path stands alone.
    EXPECT_EQ(waitForCall(out), "[" + SimulatorFolder.toUtf8() + "fsx.exe]\nEND\n");

    // No to "Confirm Start" starts nothing and says nothing.
    QFile::remove(out);
    ConfirmStart = true;
    boxes.plan(vbNo);
    EXPECT_FALSE(manager.UseFSCFGFileOnce(alternative("Night.cfg")));
    EXPECT_EQ(manager.sResultText, "");
    EXPECT_EQ(boxes.last().title, "Confirm Start");
    // A launch made by mistake would write its file a little later, so the check waits before it
    // looks.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(out));

    EXPECT_FALSE(manager.UseFSCFGFileOnce(alternative("gone.cfg")));
    EXPECT_EQ(manager.sResultText, "");
}

// --- The start-up flight ---------------------------------------------------------------------------------------

TEST_F(FSCFGTest, TheStartupFlightComesFromTheSituationOfThePrimary)
{
    CFSCFGManager manager;
    QString situation, flight;
    ASSERT_TRUE(manager.GetFSCFGFileDefaultFlight(situation, flight));
    EXPECT_EQ(situation, "FLIGHTS\\OTHER\\FLTSIM");
    // A relative situation is joined to the simulator folder and gets ".FLT". For an absolute one,
    // as in the next step, only the last part is kept: "C:\X\My Flight" becomes "My Flight.flt" in
    // the saved-flights folder.
    EXPECT_EQ(flight, SimulatorFolder + "FLIGHTS\\OTHER\\FLTSIM.FLT");

    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), "[Main]\r\nHideMenuNormal=0\r\n[UserInterface]\r\nsituation=C:\\X\\My Flight\r\n"));
    ASSERT_TRUE(manager.GetFSCFGFileDefaultFlight(situation, flight));
    EXPECT_EQ(flight, FlightsFolder + "My Flight.flt");

    // "/" separates folders as "\" does: the flight stays in the saved-flights folder.
    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), "[Main]\r\nHideMenuNormal=0\r\n[USERINTERFACE]\r\n"
                                               "SITUATION=C:/X/../../My Flight\r\n"));
    ASSERT_TRUE(manager.GetFSCFGFileDefaultFlight(situation, flight));
    EXPECT_EQ(flight, FlightsFolder + "My Flight.flt");

    ASSERT_TRUE(Fx::writeFile(fx.fsxCfgPath(), "[Main]\r\nHideMenuNormal=0\r\n"));
    // Both strings still hold the values of the previous step, so a primary without a situation
    // must clear them. That case is a success; only the missing primary further down returns
    // false.
    ASSERT_TRUE(manager.GetFSCFGFileDefaultFlight(situation, flight));
    EXPECT_EQ(situation, "");
    EXPECT_EQ(flight, "");

    ASSERT_TRUE(QFile::remove(Fx::hostPath(fx.fsxCfgPath())));
    EXPECT_FALSE(manager.GetFSCFGFileDefaultFlight(situation, flight));
}

} // namespace tarvo_test_CFSCFGManager
