/*
 * Drives the yes/no/to-all/cancel window through its file question and its two message modes, then
 * through the file copy routine that asks it. The fixture puts a real target file and a stored
 * replace method into a test prefix and hands out prepared, shown windows. Most tests then press a
 * button or a key and read the answer code, the hidden state, positions in twips or label texts.
 * Fields have to be set before Form_PrepareToShow, which turns them into texts and layout. A plain
 * close only hides the window, so the tests that need it gone set the unload flag first.
 */
#include "common/modFileReplace.h"
#include "fixtures/WinePrefixFixture.h"
#include "startup/CRegistry_Manipulation.h"
#include "support/FakeFileCommandWindows.h"
#include "ui/frmYesYesToAllNoNoToAllCancel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo_test_ReplaceDialog {

namespace {

// A path as Windows writes it; WinePrefixFixture::hostPath gives the place on the host where the
// file really lies.
const QString Target = QStringLiteral("C:\\Sim\\Aircraft\\B737\\aircraft.cfg");

// Gives each test the same start: Target exists with the content "old" and the stored replace
// method is "1". The expected combo box index and the unchanged setting after a No both rest on
// that "1".
class ReplaceDialogTest : public WinePrefixTest
{
protected:
    // The base SetUp comes first, as the file and the setting below belong to the prefix. The file
    // has to exist because the read-only test changes its mode and the copy test overwrites it.
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::writeFile(Target, "old"));
        CRegistry_Manipulation().SaveSetting("File Related", "Yes File Replacement Method", "1");
    }

    // A file question, prepared and shown as the callers do.
    std::unique_ptr<frmYesYesToAllNoNoToAllCancel> fileQuestion(bool details, bool cancel = true)
    {
        auto w = std::make_unique<frmYesYesToAllNoNoToAllCancel>();
        w->mintShowMode = 0;
        // The same code as Cancel, so a window nobody answers reads as cancelled. Tests that check
        // an answer overwrite it first, or a Cancel that did nothing would pass.
        w->mintButtonChoice = 2;
        w->mbool_cmdCancel = cancel;
        w->msFileDescriptor = w->sTargetFile = Target;
        if (details) {
            // LL makes the whole product 64-bit: 5 * 1024 * 1024 * 1024 is 5368709120, more than
            // an int can hold.
            w->mlngTargetFileSize = 5LL * 1024 * 1024 * 1024; // 64-bit sizes keep their details
            w->mdteTargetDateTime = QDateTime(QDate(2008, 3, 15), QTime(14, 7));
            w->mlngSourceFileSize = 2048;
            w->mdteSourceDateTime = QDateTime(QDate(2009, 1, 2), QTime(9, 30));
        }
        // Reads the fields set above, so it has to follow them. A test that changes a field later
        // calls it again to bring the change into the window.
        w->Form_PrepareToShow();
        w->show();
        return w;
    }

    // Finds a control by its object name and type, and gives nullptr when the window has no such
    // child.
    template <class T> static T *child(QWidget *w, const char *name) { return w->findChild<T *>(QLatin1String(name)); }
};

// 6, 7 and 2 are the Windows message box values for Yes, No and Cancel; 8 and 9 are the answers of
// the two "to all" buttons here.
TEST_F(ReplaceDialogTest, EachButtonGivesItsAnswerAndHidesTheWindow)
{
    struct Case {
        const char *button;
        qint16 code;
    };
    for (const Case c : {Case{"cmdYes", 6}, Case{"cmdYesToAll", 8}, Case{"cmdNo", 7}, Case{"cmdNoToAll", 9},
                         Case{"cmdCancel", 2}}) {
        auto w = fileQuestion(true);
        // Clears the preset 2, so that the code checked below can only come from the click.
        w->mintButtonChoice = 0;
        QPushButton *b = child<QPushButton>(w.get(), c.button);
        ASSERT_TRUE(b && !b->isHidden()) << c.button;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(w->mintButtonChoice, c.code) << c.button;
        EXPECT_TRUE(w->isHidden()) << c.button;
    }
    // Esc and the close box answer 2 and only hide.
    auto w = fileQuestion(true);
    // Any answer other than 2 will do here: it shows that Esc itself sets the 2.
    w->mintButtonChoice = 6;
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(w->mintButtonChoice, 2);
    EXPECT_TRUE(w->isHidden());
    w->show();
    w->mintButtonChoice = 6;
    // close() gives false because the window refuses the close event: it hides, sets the answer
    // and stays usable for the next question.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(w->mintButtonChoice, 2);
    // With this flag the same call goes through and reports a real close.
    w->mboolPerformTrueUnload = true;
    EXPECT_TRUE(w->close());
}

// Enter answers with the button that has the focus, as Space does: the one
// the window gave the focus to, or the one the user moved to.
TEST_F(ReplaceDialogTest, EnterPressesTheButtonThatHasTheFocus)
{
    struct Case {
        const char *button;
        int key;
        qint16 code;
    };
    // Return and the keypad's Enter are different keys in Qt, so both appear among the cases.
    for (const Case c : {Case{"cmdYes", Qt::Key_Return, 6}, Case{"cmdNo", Qt::Key_Enter, 7},
                         Case{"cmdCancel", Qt::Key_Return, 2}, Case{"cmdYesToAll", Qt::Key_Enter, 8}}) {
        auto w = fileQuestion(true);
        w->mintButtonChoice = 0;
        QPushButton *b = child<QPushButton>(w.get(), c.button);
        ASSERT_TRUE(b && b->isVisible()) << c.button;
        b->setFocus(Qt::TabFocusReason);
        // Qt marks keys from the number pad with KeypadModifier, and the simulated Enter carries
        // it as a real one would.
        QTest::keyClick(b, Qt::Key(c.key), c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(w->mintButtonChoice, c.code) << c.button;
        EXPECT_TRUE(w->isHidden()) << c.button;
    }
}

TEST_F(ReplaceDialogTest, ExploreAndNoToAllAreBothReachableInFileMode)
{
    // Has to be in place before the click, as it records the folder call that is compared below.
    FakeFileCommandWindows windows;
    auto w = fileQuestion(false);
    QPushButton *explore = child<QPushButton>(w.get(), "cmdExplore");
    QPushButton *noToAll = child<QPushButton>(w.get(), "cmdNoToAll");
    ASSERT_FALSE(explore->isHidden());
    ASSERT_FALSE(noToAll->isHidden());
    EXPECT_FALSE(explore->geometry().intersects(noToAll->geometry()));
    // Hidden buttons are left out: they may share a place with Explore without covering it.
    for (QPushButton *other : w->findChildren<QPushButton *>()) {
        if (other != explore && !other->isHidden()) {
            EXPECT_FALSE(explore->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        }
    }
    QTest::mouseClick(explore, Qt::LeftButton);
    // The path ends in a backslash, so its host form can end in a slash. The loop takes that off
    // to match the form in which the call is recorded.
    QString folder = WinePrefixFixture::hostPath("C:\\Sim\\Aircraft\\B737\\");
    while (folder.endsWith('/'))
        folder.chop(1);
    EXPECT_EQ(windows.calls, QStringList{"desktop " + folder});
    EXPECT_FALSE(w->isHidden()); // Explore does not answer
}

// Positions are in twips. Each detail row is 315 below the one before: 1005 for the second header,
// then 1320, 1635 and so on to 3210. The buttons follow 390 lower at 3600, and the method box
// another 390 lower at 3990.
TEST_F(ReplaceDialogTest, TheLayoutFollowsTheDetails)
{
    auto w = fileQuestion(true);
    EXPECT_EQ(w->TwipsRect("lblHeader2").top(), 1005);
    const int rows[] = {1320, 1635, 1950, 2265, 2580, 2895, 3210};
    const char *names[] = {"lblTargetSize", "lblHeader3", "lblTargetDate", "lblHeader4",
                           "lblSourceSize", "lblHeader5", "lblSourceDate"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w->TwipsRect(names[i]).top(), rows[i]) << names[i];
    EXPECT_EQ(w->TwipsRect("cmdYes").top(), 3600);
    EXPECT_EQ(w->TwipsRect("cmdNoToAll").top(), 3600);
    EXPECT_EQ(w->TwipsRect("cboYesMethod").top(), 3990);
    EXPECT_EQ(w->WindowHeightTwips(), 4760);
    EXPECT_EQ(w->WindowWidthTwips(), 6175);
    EXPECT_EQ(child<QLabel>(w.get(), "lblTargetSize")->text(), "5.2 GB");
    EXPECT_EQ(child<QLabel>(w.get(), "lblSourceSize")->text(), "2 KB");
    EXPECT_EQ(child<QPushButton>(w.get(), "cmdYes")->text(), "&Yes*");
    // The index comes from the setting "1" stored in SetUp.
    EXPECT_EQ(child<QComboBox>(w.get(), "cboYesMethod")->currentIndex(), 1);

    // Without details the seven rows drop out and the buttons move up by 7 * 315 = 2205, from 3600
    // to 1395. The method box goes too, and with it the star on Yes.
    auto plain = fileQuestion(false, false);
    EXPECT_EQ(plain->TwipsRect("cmdYes").top(), 1395);
    EXPECT_EQ(plain->TwipsRect("cmdYes").left(), 814);
    EXPECT_EQ(plain->WindowHeightTwips(), 2110);
    EXPECT_TRUE(child<QLabel>(plain.get(), "lblTargetSize")->isHidden());
    EXPECT_TRUE(child<QComboBox>(plain.get(), "cboYesMethod")->isHidden());
    EXPECT_TRUE(child<QPushButton>(plain.get(), "cmdCancel")->isHidden());
    EXPECT_EQ(child<QPushButton>(plain.get(), "cmdYes")->text(), "&Yes");
}

TEST_F(ReplaceDialogTest, AReadOnlyTargetIsNamedSoAndTheFullPathComesBackOnClick)
{
    ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(Target)).constData(), 0444);
    // The mode is changed before this call, since the headers get their wording while the window
    // is being prepared.
    auto w = fileQuestion(false);
    EXPECT_EQ(child<QLabel>(w.get(), "lblHeader1")->text(), "The following read-only file already exists");
    EXPECT_EQ(child<QLabel>(w.get(), "lblHeader2")->text(), "Would you like to replace the existing read-only file");
    auto *box = child<QPlainTextEdit>(w.get(), "txtFileDescriptor");
    // 97 characters with two long folder names, too much for the box to show whole.
    w->msFileDescriptor = QStringLiteral("C:\\") + QString(40, 'x') + "\\" + QString(40, 'y') + "\\aircraft.cfg";
    w->Form_PrepareToShow();
    EXPECT_NE(box->toPlainText(), w->msFileDescriptor);
    EXPECT_TRUE(box->toPlainText().endsWith("aircraft.cfg"));
    // Calls the click handler directly. The full path can come back because only the shown text
    // was shortened, not msFileDescriptor.
    w->txtFileDescriptor_Click();
    EXPECT_EQ(box->toPlainText(), w->msFileDescriptor);
}

TEST_F(ReplaceDialogTest, ALongPathKeepsItsDriveAndItsLastFoldersWholeOnTheBoxsTwoLines)
{
    auto w = fileQuestion(false);
    auto *box = child<QPlainTextEdit>(w.get(), "txtFileDescriptor");
    const QString whole = QStringLiteral("C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\"
                                         "SimObjects\\Airplanes\\Piper Cub Addon\\Aircraft.cfg");
    w->msFileDescriptor = whole;
    w->Form_PrepareToShow();
    const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
    // One line would not do either: the first line has to end at a backslash, while the text as a
    // whole ends in "Aircraft.cfg".
    ASSERT_LE(lines.size(), 2) << box->toPlainText().toStdString();
    // The drive, "…\" and whole folders, each line ending at a backslash: no
    // folder is cut inside its name ("…anes\Piper Cub Addon\").
    const QString shown = lines.join(QString());
    const QString lead = QStringLiteral("C:\\") + QChar(0x2026) + "\\";
    ASSERT_TRUE(shown.startsWith(lead)) << shown.toStdString();
    // lead is the five characters "C:\…\", so mid(4) keeps its last backslash. A tail such as
    // "\Airplanes\Piper Cub Addon\Aircraft.cfg" then matches the end of the path only if the cut
    // lies between two folders.
    EXPECT_TRUE(whole.endsWith(shown.mid(lead.size() - 1))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("\\Airplanes\\Piper Cub Addon\\Aircraft.cfg")) << shown.toStdString();
    EXPECT_TRUE(lines.first().endsWith("\\")) << lines.first().toStdString();
    w->txtFileDescriptor_Click();
    EXPECT_EQ(box->toPlainText(), whole);
}

TEST_F(ReplaceDialogTest, TheReplaceMethodIsReadAfterYesAndStoredOnlyThen)
{
    auto plain = fileQuestion(false);
    QTest::mouseClick(child<QPushButton>(plain.get(), "cmdYes"), Qt::LeftButton);
    // Without details there is no method box to read, and -1 says that no method was chosen.
    EXPECT_EQ(plain->mintYesMethod, -1);

    auto w = fileQuestion(true);
    // Moves the box off the stored 1, so a No that took the choice over would show as 0.
    child<QComboBox>(w.get(), "cboYesMethod")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(w.get(), "cmdNo"), Qt::LeftButton);
    EXPECT_EQ(w->mintYesMethod, 1);
    w->mboolPerformTrueUnload = true;
    w->close();
    // Read after both the answer and the real unload, so a write at either step would be noticed.
    EXPECT_EQ(CRegistry_Manipulation().GetSetting("File Related", "Yes File Replacement Method", ""), "1");

    auto yes = fileQuestion(true);
    child<QComboBox>(yes.get(), "cboYesMethod")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(yes.get(), "cmdYesToAll"), Qt::LeftButton);
    EXPECT_EQ(yes->mintYesMethod, 0);
    yes->mboolPerformTrueUnload = true;
    yes->close();
    EXPECT_EQ(CRegistry_Manipulation().GetSetting("File Related", "Yes File Replacement Method", ""), "0");
}

// The button row lies 725 twips above the window's bottom: 4000 - 725 = 3275. A height of 1500 is
// raised to 2000, which puts the row at 1275.
TEST_F(ReplaceDialogTest, MessageModesPlaceTheRowFromTheHeight)
{
    struct Case {
        qint16 mode;
        qint32 height;
        int windowHeight;
        int rowTop;
    };
    for (const Case c : {Case{1, 1500, 2000, 1275}, Case{1, 4000, 4000, 3275}, Case{2, 4000, 4000, 3275}}) {
        frmYesYesToAllNoNoToAllCancel w;
        w.mintShowMode = c.mode;
        w.mlngFormHeight = c.height;
        w.msMessage = "Remove <b>this</b>?";
        w.mbool_cmdCancel = true;
        w.Form_PrepareToShow();
        EXPECT_EQ(w.WindowHeightTwips(), c.windowHeight);
        EXPECT_EQ(w.TwipsRect("cmdYes").top(), c.rowTop);
        EXPECT_TRUE(w.findChild<QPushButton *>("cmdExplore")->isHidden());
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdNoToAll")->isHidden());
    }
    frmYesYesToAllNoNoToAllCancel w;
    w.mintShowMode = 2;
    w.msMessage = "Remove it?";
    w.msCheckBoxMessage = "Keep a copy";
    w.boolCheckBoxDefaultChecked = true;
    w.Form_PrepareToShow();
    EXPECT_TRUE(w.boolCheckBoxValue); // the default counts without a touch
    EXPECT_FALSE(w.findChild<QCheckBox *>("chkGenericCheckBox")->isHidden());
    // With a check box the message ends 600 short of the button row, without one 225, so the box
    // takes 375 twips from the message.
    EXPECT_EQ(w.TwipsRect("txtDynamicMessage").height(), w.TwipsRect("cmdYes").top() - 600);

    // No check box text means no check box, and its value stays false.
    frmYesYesToAllNoNoToAllCancel bare;
    bare.mintShowMode = 2;
    bare.msMessage = "Remove it?";
    bare.Form_PrepareToShow();
    EXPECT_FALSE(bare.boolCheckBoxValue);
    EXPECT_TRUE(bare.findChild<QCheckBox *>("chkGenericCheckBox")->isHidden());
    EXPECT_EQ(bare.TwipsRect("txtDynamicMessage").height(), bare.TwipsRect("cmdYes").top() - 225);
}

// The removal's dependency question lists the borrowers' paths after a tab:
// a path that wraps goes on under its own start, not at the box's edge.
TEST_F(ReplaceDialogTest, AListedPathThatWrapsKeepsItsIndent)
{
    const QString path = QStringLiteral(
        "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\"
        "Piper J-3 Cub Yellow Bird Repaint\\panel\\panel.cfg");
    frmYesYesToAllNoNoToAllCancel w;
    w.mintShowMode = 2;
    w.msMessage = QStringLiteral("Another addon uses the panel you are removing. Continue anyway?\r\n\r\n"
                                 "The following addon(s) make use of the panel being removed:\r\n\r\n\t") +
                  path + QStringLiteral("\r\n");
    w.msCheckBoxMessage = QStringLiteral("Assign new panel references now");
    w.mlngFormHeight = 4000;
    w.Form_PrepareToShow();
    w.show();
    QApplication::processEvents();
    auto *box = w.findChild<QTextEdit *>(QStringLiteral("txtDynamicMessage"));
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->isVisible());
    // Each line of the message is a text block of its own, so the listed path is the block that
    // begins with the tab.
    QTextBlock listed = box->document()->firstBlock();
    while (listed.isValid() && !listed.text().startsWith(QLatin1Char('\t')))
        listed = listed.next();
    ASSERT_TRUE(listed.isValid());
    EXPECT_EQ(listed.text(), QLatin1Char('\t') + path);
    const QTextLayout *layout = listed.layout();
    // Without a second line the loop below would check nothing.
    ASSERT_GT(layout->lineCount(), 1) << "the path wraps in the box";
    // Cursor position 1 is just behind the tab, where the path's first letter stands. The wrapped
    // lines have to begin there, give or take a pixel.
    const qreal start = layout->lineAt(0).cursorToX(1);
    EXPECT_GT(start, layout->lineAt(0).x());
    for (int i = 1; i < layout->lineCount(); ++i)
        EXPECT_NEAR(layout->lineAt(i).x(), start, 1) << "line " << i;
    // The sentences above it start at the edge.
    EXPECT_EQ(box->document()->firstBlock().layout()->lineAt(0).x(), layout->lineAt(0).x());
}

TEST_F(ReplaceDialogTest, TheInstalledWindowAnswersTheFileRoutines)
{
    ReplaceQuestion_InstallWindow();
    const QString source = QStringLiteral("C:\\Addon\\aircraft.cfg");
    ASSERT_TRUE(WinePrefixFixture::writeFile(source, "new"));
    for (const char *button : {"cmdNo", "cmdYes"}) {
        // File_CopyConfirmReplace does not return until the question is answered, so the click is
        // queued beforehand and runs from the window's own event loop. The visibility check skips
        // windows that are only hidden.
        QTimer::singleShot(0, [button] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmYesYesToAllNoNoToAllCancel" && w->isVisible())
                    QTest::mouseClick(w->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        File_CopyConfirmReplace(source, Target);
    }
    EXPECT_EQ(WinePrefixFixture::readFile(Target), "new");
    // Takes the window out again, so that later tests do not meet it.
    ReplaceQuestion_Install({});
}

} // namespace

} // namespace tarvo_test_ReplaceDialog
