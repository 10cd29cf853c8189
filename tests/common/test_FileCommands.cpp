/*
 * Runs the commands that open, view, play and show properties of files, and checks which window
 * each one would have reached. FakeFileCommandWindows records every request in `calls` as a line
 * of text, such as "desktop" and a host path or "archive" and a program path, while
 * RecordingStatusService keeps the status texts and ScriptedMsgBox the message boxes. A test hands
 * a command some paths and then compares these three records with what it expects. The records
 * grow from one command to the next, so a test that runs several commands clears them in between.
 */
#include "support/FakeFileCommandWindows.h"
#include "common/modFileCommands.h"
#include "common/modRunners.h"
#include "fixtures/WinePrefixFixture.h"
#include "startup/modSettingsLoadSave.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

namespace tarvo_test_FileCommands {

namespace {

const QString Folder = QStringLiteral("C:\\Addon\\");

// gtest builds a new fixture object for each test, so the three recorders below start empty every
// time. The files on disk come from SetUp, and the global open switch is put back by TearDown.
class FileCommandsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // Each file holds just "x", so in tests that use these files only the name can decide the
        // outcome. For example, setup.exe is refused because of its extension, not because of its
        // content.
        for (const char *name : {"notes.xyz", "readme", "Plane.zip", "shot.jpg", "setup.exe", "a.wav", "b.wav",
                                 "c.wav"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + QLatin1String(name), "x"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(Folder + "Sub"));
        // This switch is a global that outlives the fixture, and the table of open modes sets it
        // to true in its last row. Without the saved value that setting would leak into later
        // tests.
        savedRegistered = UseRegisteredAppsDuringOpens;
    }
    // gtest calls this even after a failed assertion in the test body, so the switch is restored
    // on that path too.
    void TearDown() override { UseRegisteredAppsDuringOpens = savedRegistered; }

    // Host paths as the desktop receives them: a folder without its trailing separator.
    static QString host(const QString &path)
    {
        QString h = WinePrefixFixture::hostPath(path);
        // The size check keeps a bare "/" from shrinking to nothing. A path such as "/p/Addon/"
        // ends as "/p/Addon".
        while (h.size() > 1 && h.endsWith('/'))
            h.chop(1);
        return h;
    }

    FakeFileCommandWindows windows;
    RecordingStatusService status;
    ScriptedMsgBox boxes;
    bool savedRegistered = false;
};

// The archive window is expected for a .zip only in mode 1, or in mode 7 while the registered
// switch is off. With the switch on, mode 7 sends Plane.zip to the desktop, as modes 0 and 2 do.
// Other files go to the desktop in the modes tried here.
TEST_F(FileCommandsTest, OpenModesChooseTheDesktopOrTheArchiveWindow)
{
    struct Case {
        const char *name;
        qint16 mode;
        bool registered;
        QString expected;
    };
    // The two targets take different path forms: the desktop gets the host path, the archive
    // window gets the program path with its drive letter and backslashes.
    const Case cases[] = {
        {"notes.xyz", 0, false, "desktop " + host(Folder + "notes.xyz")},
        {"notes.xyz", 1, false, "desktop " + host(Folder + "notes.xyz")},
        {"notes.xyz", 2, false, "desktop " + host(Folder + "notes.xyz")},
        {"readme", 1, false, "desktop " + host(Folder + "readme")},
        {"Plane.zip", 1, false, "archive " + Folder + "Plane.zip"},
        {"Plane.zip", 0, false, "desktop " + host(Folder + "Plane.zip")},
        {"Plane.zip", 2, false, "desktop " + host(Folder + "Plane.zip")},
        {"Plane.zip", 7, false, "archive " + Folder + "Plane.zip"},
        {"Plane.zip", 7, true, "desktop " + host(Folder + "Plane.zip")},
    };
    for (const Case &c : cases) {
        windows.calls.clear();
        UseRegisteredAppsDuringOpens = c.registered;
        // The blanks around the path are deliberate. The expected texts have none, so the command
        // has to trim its argument.
        File_OpenWithAssociatedProgram(" " + Folder + QLatin1String(c.name) + " ", c.mode);
        // Comparing the whole list with a single entry also proves that nothing else was called,
        // which a search for the entry would not.
        EXPECT_EQ(windows.calls, QStringList{c.expected}) << c.name << " mode " << c.mode;
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FileCommandsTest, AProgramFileIsNeverOpenedItsFolderIsShownInstead)
{
    for (qint16 mode : {0, 1, 2}) {
        windows.calls.clear();
        // The expected call names the folder of the file, so the user can still find the program
        // but it is not started.
        File_OpenWithAssociatedProgram(Folder + "setup.exe", mode);
        EXPECT_EQ(windows.calls, QStringList{"desktop " + host(Folder)}) << mode;
    }
    // This looks at the text left by the last round of the loop. It carries the full path because
    // the command was given the full path.
    EXPECT_EQ(status.primary, FileCommand_ProgramRefused_Text(Folder + "setup.exe"));

    // In a batch the refusal stays in "Primary" after the batch clears it.
    windows.calls.clear();
    // A refusal does not end the batch: notes.xyz after it still opens. The refusal text here
    // holds the bare entry "setup.exe", as it was passed, not the joined path.
    Files_InFolder_Open({"setup.exe", "notes.xyz"}, Folder, 0);
    EXPECT_EQ(windows.calls, (QStringList{"desktop " + host(Folder), "desktop " + host(Folder + "notes.xyz")}));
    EXPECT_EQ(status.primary, FileCommand_ProgramRefused_Text("setup.exe"));
}

TEST_F(FileCommandsTest, AProgramUnderAnotherNameIsKnownByItsContent)
{
    // The binary rows give their byte count explicitly, since a plain literal would be cut at its
    // first zero byte. "\x7f" and "ELF" are separate literals because E is a hex digit and would
    // otherwise be read as part of the escape.
    const struct {
        const char *name;
        QByteArray content;
        bool refused;
    } cases[] = {
        {"notes2.xyz", QByteArray("MZ\x90\0\3\0\0\0\4\0\0\0\xff\xff\0\0", 16) + QByteArray(200, '\0'), true},
        {"gauge", QByteArray("\x7f" "ELF\2\1\1\0\0\0\0\0\0\0\0\0\2\0\x3e\0", 20) + QByteArray(200, '\0'), true},
        {"tool", "#!/bin/sh\nrm -rf ~\n", true},
        {"readme3", "Read me first.\r\nThe panel goes into the aircraft's folder.\r\n", false},
        // The first bytes decide whatever the name says.
        {"manual.txt", "MZ looks like a program, but the name says text", true},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + QLatin1String(c.name), c.content));
        windows.calls.clear();
        File_OpenWithAssociatedProgram(Folder + QLatin1String(c.name), 0);
        // A refused file leads to its folder, an accepted one to itself. The row manual.txt is
        // refused although it is readable text, because it begins with "MZ".
        const QString expected = "desktop " + host(c.refused ? Folder : Folder + QLatin1String(c.name));
        EXPECT_EQ(windows.calls, QStringList{expected}) << c.name;
    }
}

// Files shaped like hostile downloads: a Windows program named like a text,
// a script without an extension, and the Windows kinds the desktop would hand
// to Wine. None reaches the desktop in any mode; documents still do.
TEST_F(FileCommandsTest, HostileFilesAreRefusedInEveryModeDocumentsStillOpen)
{
    // The length 14 keeps the embedded zeros, and 122 more zeros bring the content to 136 bytes.
    // The same bytes are used below under a name without extension and under a .jpg name.
    const QByteArray dosProgram = QByteArray("MZ\x90\0\3\0\0\0\4\0\0\0\xff\xff", 14) + QByteArray(122, '\0');
    struct Case {
        QString name;
        QByteArray content;
        bool refused;
    };
    // A QList rather than an array, because the blocks below append to it. Documents stand among
    // the refused files so that a rule that refuses too much fails as well.
    QList<Case> cases = {
        {"readme2", dosProgram, true},
        {"install", "#!/bin/sh\nrm -rf \"$HOME\"\n", true},
        {"Setup Guide", QByteArray("\x7f" "ELF\2\1\1\0", 8) + QByteArray(64, '\0'), true},
        {"shot2.jpg", dosProgram, true},
        {"notes2.txt", "Plain notes.\r\n", false},
        {"page.htm", "<html><body>Hello</body></html>", false},
        {"manual.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", false},
        {"photo.jpg", "\xff\xd8\xff\xe0", false},
        {"LICENSE", "Permission is granted to fly this aircraft.\r\n", false},
    };
    // All of these files get the same plain text, so only the extension can cause the refusal.
    for (const char *ext : {"hta", "wsf", "wsh", "jse", "vbe", "msp", "cpl", "reg", "ps1", "scf", "inf", "msc",
                            "application", "gadget", "wsc", "sct", "flatpak", "snap"})
        cases.append({QStringLiteral("Tool.") + QLatin1String(ext), "[Settings]\r\nx=1\r\n", true});
    // Shortcuts that start what they name, launchers that fetch a program and
    // packages for the desktop's installer, by name and by content.
    const QByteArray shortcut = "[InternetShortcut]\r\nURL=file:///C:/Addon/setup.exe\r\n";
    const QByteArray launcher = "<?xml version=\"1.0\"?>\n<jnlp spec=\"1.0+\" codebase=\"http://example.com/\">\n"
                                "<application-desc main-class=\"Setup\"/>\n</jnlp>\n";
    const QByteArray debian = "!<arch>\ndebian-binary   1342943816  0     0     100644  4         `\n2.0\n";
    const QByteArray rpm("\xed\xab\xee\xdb\x03\x00\x00\x01", 8);
    // From here most contents appear twice, first under their usual extension and then under an
    // unrelated one. The second row of a pair, such as Homepage2.dat, can only be refused for what
    // the file holds.
    cases.append({"Homepage.url", shortcut, true});
    cases.append({"Homepage2.dat", shortcut, true});
    cases.append({"Configurator.jnlp", launcher, true});
    cases.append({"Configurator2.xml", launcher, true});
    cases.append({"Runtime.deb", debian, true});
    cases.append({"Runtime2.bin", debian, true});
    cases.append({"Runtime.rpm", rpm, true});
    cases.append({"Runtime2.bin2", rpm, true});
    cases.append({"Store.flatpakref", "[Flatpak Ref]\nName=org.example.Tool\nUrl=http://example.com/\n", true});
    // The counterpart to the shortcuts: an address inside ordinary text must not be enough to
    // refuse a file.
    cases.append({"links.txt", "Homepage: http://example.com/\r\n", false});
    // All files are written before the first open, because each one is opened again in every mode.
    // std::as_const keeps the loop from detaching the shared list.
    for (const Case &c : std::as_const(cases))
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + c.name, c.content)) << c.name.toStdString();

    // 37 files in four modes make 148 opens. None of the names is an archive, so modes 1 and 7 are
    // expected to give the same result as 0 and 2.
    for (const qint16 mode : {0, 1, 2, 7}) {
        for (const Case &c : std::as_const(cases)) {
            windows.calls.clear();
            // Cleared for each file, because an accepted file must leave the text empty. A refusal
            // kept from the previous file would fail that check.
            status.primary.clear();
            File_OpenWithAssociatedProgram(Folder + c.name, mode);
            const QString expected = "desktop " + host(c.refused ? Folder : Folder + c.name);
            EXPECT_EQ(windows.calls, QStringList{expected}) << c.name.toStdString() << " mode " << mode;
            EXPECT_EQ(status.primary, c.refused ? FileCommand_ProgramRefused_Text(Folder + c.name) : QString())
                << c.name.toStdString() << " mode " << mode;
        }
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FileCommandsTest, MissingFilesAreReportedOnePerFile)
{
    Files_Open({Folder + "gone.txt", QString(), Folder + "Sub\\"}, 0);
    // Three entries bring two boxes. The check is fatal because the lines below read the first box
    // by index.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.calls().at(0).prompt, "'" + Folder + "gone.txt' was not opened because the file was not found.");
    EXPECT_EQ(boxes.calls().at(0).title, "File Access Error");
    EXPECT_EQ(boxes.calls().at(0).icon, int(vbCritical));
    EXPECT_EQ(status.values, (QList<qint64>{1, 2, 3})); // the empty entry still steps the bar
    EXPECT_TRUE(windows.calls.isEmpty());

    Files_Play({Folder + "gone.wav"});
    EXPECT_EQ(boxes.last().prompt, "'" + Folder + "gone.wav' was not played because the file was not found.");
}

TEST_F(FileCommandsTest, BatchesShowEachFileAndClearAtTheEnd)
{
    // Opening takes only the last part of an entry: "Sub\\readme" is expected to open
    // C:\Addon\readme. Playing, viewing and showing properties keep the whole entry, as
    // AnEntryOfAFolderIsTakenWholeNotByItsLastPart shows.
    Files_InFolder_Open({"notes.xyz", QString(), "Sub\\readme"}, Folder, 0);
    // Only the first three texts are compared, since clearing the text at the end may add another
    // record. The name is shown with a capital, so notes.xyz becomes "Notes.xyz", and the empty
    // entry leaves a gap in the text.
    EXPECT_EQ(status.primaryTexts.mid(0, 3),
              (QStringList{"Opening Notes.xyz...", "Opening ...", "Opening Readme..."}));
    EXPECT_EQ(status.primary, QString());
    EXPECT_EQ(status.starts, 1);
    EXPECT_EQ(status.stops, 1);
    EXPECT_EQ(windows.calls, (QStringList{"desktop " + host(Folder + "notes.xyz"), "desktop " + host(Folder + "readme")}));

    status.primaryTexts.clear();
    Files_View({Folder + "shot.jpg", Folder + "notes.xyz"});
    EXPECT_EQ(status.primaryTexts.mid(0, 2), (QStringList{"Viewing 'Shot.jpg'...", "Viewing 'Notes.xyz'..."}));
    status.primaryTexts.clear();
    // Unlike the open and view texts, this one keeps the name in its given letter case.
    Files_InFolder_Properties_Show({"shot.jpg"}, Folder, nullptr);
    EXPECT_EQ(status.primaryTexts.first(), "Processing shot.jpg...");
}

TEST_F(FileCommandsTest, SeveralSoundsPlayInTurnUnderTheHourglassOneReturnsAtOnce)
{
    // shot.jpg is not a sound and leads to no call. The other three are played with "wait", so
    // that one ends before the next begins.
    Files_InFolder_Play({"a.wav", "b.wav", "c.wav", "shot.jpg"}, Folder);
    EXPECT_EQ(windows.calls, (QStringList{"play wait " + Folder + "a.wav", "play wait " + Folder + "b.wav",
                                          "play wait " + Folder + "c.wav"}));
    // One change on and one off for the whole batch, not a pair for each sound. HourglassCount
    // must return to 0, or the pointer would stay busy.
    EXPECT_EQ(status.pointerChanges, (QList<bool>{true, false}));
    EXPECT_EQ(HourglassCount, 0);

    windows.calls.clear();
    status.pointerChanges.clear();
    Files_Play({Folder + "a.wav"});
    EXPECT_EQ(windows.calls, QStringList{"play " + Folder + "a.wav"});
    EXPECT_TRUE(status.pointerChanges.isEmpty());
}

// An entry holding "\" names a file below the folder, never the file of the
// folder named like its last part: played, shown or missing as itself.
TEST_F(FileCommandsTest, AnEntryOfAFolderIsTakenWholeNotByItsLastPart)
{
    // The folder above also holds a b.wav and a shot.jpg, so a look-up by the last part would find
    // a file and record the wrong path. c.wav exists only above, so "Sub\\c.wav" has to be
    // reported as missing.
    ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "Sub\\b.wav", "x"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "Sub\\shot.jpg", "x"));
    // Lambdas without captures convert to this plain function pointer. They can still use Folder
    // because it lives at namespace scope.
    const struct {
        const char *entry;
        void (*run)(const QStringList &);
        QStringList calls;
        QString message;
    } cases[] = {
        {"Sub\\b.wav", [](const QStringList &n) { Files_InFolder_Play(n, Folder); },
         {"play " + Folder + "Sub\\b.wav"}, QString()},
        {"Sub\\c.wav", [](const QStringList &n) { Files_InFolder_Play(n, Folder); }, {},
         "'" + Folder + "Sub\\c.wav' was not played because the file was not found."},
        {"Sub\\shot.jpg", [](const QStringList &n) { Files_InFolder_Properties_Show(n, Folder, nullptr); },
         {"properties " + Folder + "Sub\\shot.jpg"}, QString()},
        {"Sub\\shot.jpg", [](const QStringList &n) { Files_InFolder_View(n, Folder); },
         {"picture " + Folder + "Sub\\shot.jpg"}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        windows.calls.clear();
        boxes.clear();
        c.run({QString::fromLatin1(c.entry)});
        EXPECT_EQ(windows.calls, c.calls);
        // Fatal, because last() below needs a box to exist.
        ASSERT_EQ(boxes.count(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.last().prompt, c.message);
        }
    }
}

// The requested numbers are not the modes themselves: 1 stays 1, 2 becomes 0 and 3 becomes 2.
// Passing a requested number straight to an open command would choose another mode.
TEST(FileOpenType, RequestedMethodsBecomeOpenModes)
{
    EXPECT_EQ(FileOpenType_Get(1), 1);
    EXPECT_EQ(FileOpenType_Get(2), 0);
    EXPECT_EQ(FileOpenType_Get(3), 2);
}

} // namespace

} // namespace tarvo_test_FileCommands
