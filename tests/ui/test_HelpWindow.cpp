#include "common/HTMLHelp.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"
#include "common/modFiles.h"
#include "ui/CHelpWhatsThisMode.h"
#include "ui/frmHelp.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <QTextBrowser>
#include <gtest/gtest.h>

namespace tarvo_test_HelpWindow {

namespace {

frmHelp *helpWindowShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<frmHelp *>(w))
            return help;
    return nullptr;
}

// Declared first: the window is made once per process, and this test needs a
// process that has not made it yet.
TEST(HelpWindowDeferred, TheWindowIsMadeAtTheFirstPageAskedForAndThenServesEveryRequest)
{
    if (helpWindowShown())
        GTEST_SKIP() << "an earlier test of this process made the help window";
    const QString saved = HelpFilePath;
    HelpFilePath = QStringLiteral("Z:\\tmp\\Tarvo\\TARVOPRO.CHM");
    HelpWindow_InstallDeferred();
    ASSERT_NE(HelpService_Get(), nullptr);
    // Closing, a popup and the context-help mode need no window.
    HelpService_Get()->close();
    EXPECT_FALSE(HelpService_Get()->showPopup(HelpPopup(), 0));
    EXPECT_EQ(helpWindowShown(), nullptr);

    MsgBox_Help_Invoke(1290);
    frmHelp *window = helpWindowShown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CurrentPage(), "customize-general.html");
    EXPECT_FALSE(window->isHidden());
    HelpContents_Show();
    EXPECT_EQ(helpWindowShown(), window);
    EXPECT_EQ(window->CurrentPage(), "index.html");
    HelpService_Get()->close();
    EXPECT_TRUE(window->isHidden());
    // The window the install hands out is the same one.
    EXPECT_EQ(HelpWindow_Install(), window);

    HelpService_Install(nullptr);
    MsgBox_HelpHandler_Set({});
    HelpFilePath = saved;
}

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = HelpFilePath;
        HelpFilePath = QStringLiteral("Z:\\tmp\\Tarvo\\TARVOPRO.CHM");
        window = HelpWindow_Install();
    }
    void TearDown() override
    {
        window->hide();
        HelpService_Install(nullptr);
        MsgBox_HelpHandler_Set({});
        HelpFilePath = saved;
    }
    QString saved;
    frmHelp *window = nullptr;
};

TEST_F(HelpTest, TopicNumbersOpenTheirPagesAndUnknownOnesTheContents)
{
    struct Case {
        int topic;
        const char *page;
    };
    for (const Case c : {Case{1230, "picker.html"}, Case{5000, "simulator.html"},
                         Case{1060, "install-aircraft.html"}, Case{4010, "install-select.html#programs"},
                         Case{4242, "index.html"}}) {
        HelpTopic_Show(c.topic);
        EXPECT_EQ(window->CurrentPage(), QString::fromLatin1(c.page)) << c.topic;
        EXPECT_FALSE(window->isHidden());
        EXPECT_FALSE(window->txtHelp->toPlainText().isEmpty()) << c.topic;
    }
    HelpContents_Show();
    EXPECT_EQ(window->CurrentPage(), "index.html");
    EXPECT_TRUE(window->txtHelp->toPlainText().contains("Installing an add-on"));
}

TEST_F(HelpTest, EscapeClosesTheWindow)
{
    HelpContents_Show();
    window->txtHelp->setFocus();
    QTest::keyClick(window->txtHelp, Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());
}

// Asked for while a modal window is up, the help window is a window of that
// modal window: shown above it and not blocked by it, so that it takes the
// keys; once the modal window is gone it is a window of its own again.
TEST_F(HelpTest, FromAModalWindowTheWindowIsItsChildAndTakesTheKeys)
{
    auto *modal = new QDialog;
    modal->setWindowModality(Qt::ApplicationModal);
    modal->show();
    ASSERT_EQ(QApplication::activeModalWidget(), modal);

    HelpTopic_Show(1290);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), modal);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), modal->windowHandle());
    // The key goes the way the window system's keys go, through the modal check.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());

    // The modal window closes: the help window stays open, a window of its own.
    HelpTopic_Show(1290);
    modal->hide();
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), "customize-general.html");

    // A modal window destroyed while it shows does not take the help window with it.
    modal->show();
    HelpContents_Show();
    EXPECT_EQ(window->parentWidget(), modal);
    QPointer<frmHelp> alive = window;
    delete modal;
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(window->parentWidget(), nullptr);
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());

    // A modal window over the help window itself stays its window.
    HelpContents_Show();
    QDialog own(window);
    own.setWindowModality(Qt::ApplicationModal);
    own.show();
    HelpTopic_Show(1290);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(own.parentWidget(), window);
    own.hide();
}

TEST_F(HelpTest, AMessageBoxHelpButtonOpensAWindowThatTakesTheKeysWhileTheBoxWaits)
{
    WindowMessageService boxes;
    IMessageService *before = MessageService_Install(&boxes);
    // The box belongs to the program's window in front.
    QWidget form;
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &form);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        // The box is answered whatever the checks find.
        const auto answer = qScopeGuard([box] { box->button(QMessageBox::No)->click(); });
        QAbstractButton *help = nullptr;
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::HelpRole)
                help = button;
        ASSERT_NE(help, nullptr);
        help->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CurrentPage(), "removal-wizard.html#remove");
        EXPECT_EQ(window->parentWidget(), box);
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(window->isHidden());
        checked = true;
    });
    EXPECT_EQ(MsgBox("Are you sure you want to remove this addon?", vbYesNo | vbQuestion | vbMsgBoxHelpButton,
                     "Confirm Remove", 3012),
              vbNo);
    EXPECT_TRUE(checked);
    // The box was destroyed as MsgBox returned: the help window lives on.
    EXPECT_EQ(window->parentWidget(), nullptr);
    HelpContents_Show();
    EXPECT_TRUE(window->isVisible());
    MessageService_Install(before);
}

TEST_F(HelpTest, EveryMappedTopicHasAPageWithText)
{
    for (int topic = 1000; topic <= 6000; ++topic) {
        const QString page = frmHelp::Topic_Page_Get(topic);
        if (page.isEmpty())
            continue;
        window->showTopic(topic);
        EXPECT_TRUE(window->txtHelp->toPlainText().size() > 40) << topic;
    }
}

TEST_F(HelpTest, AMessageBoxHelpButtonOpensTheTopic)
{
    MsgBox_Help_Invoke(1290);
    EXPECT_EQ(window->CurrentPage(), "customize-general.html");
}

TEST_F(HelpTest, AnotherHelpFileKeepsItsWarnings)
{
    ScriptedMsgBox boxes;
    HTMLHelp help;
    help.CHMFile = "Z:\\tmp\\Other.chi";
    help.HHDisplayTopicID();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "Z:\\tmp\\Other.chi is not a valid HTML Help file.");
    EXPECT_EQ(boxes.last().title, "HTML Help Class");
    help.CHMFile = "Z:\\tmp\\no-such-folder\\Other.CHM";
    help.HHDisplayContents();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().prompt.startsWith("The file Z:\\tmp\\no-such-folder\\Other.CHM does not exist."));
    // No help window: asking for its handle warns.
    EXPECT_EQ(help.HHWndHandle(), 0);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().prompt, "No HTML Help window handle to retrieve.");
    EXPECT_EQ(boxes.last().title, "HTML Help Class");

    help.CHMFile = "z:\\TMP\\tarvo\\tarvopro.chm"; // the program's own, any case
    help.HHTopicID = 1300;
    help.HHDisplayTopicID();
    EXPECT_EQ(help.HHWndHandle(), 1);
    EXPECT_EQ(window->CurrentPage(), "customize-aircraft.html");
    EXPECT_EQ(boxes.count(), 3);
}

QWidget *shownHelpPopup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmHelpPopup" && w->isVisible())
            return w;
    return nullptr;
}

TEST_F(HelpTest, APopupShowsPlainTextInItsFontAndColoursUntilAClickOrAKey)
{
    ScriptedMsgBox boxes;
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QCursor::setPos(owner.mapToGlobal(QPoint(40, 50)));

    HTMLHelp help;
    help.HHPopupType = 4;
    help.HHPopupText = "Drag the <b>picture</b> & drop it.";
    help.HHPopupTextColor = 0x0000FF;  // red, as Windows writes colours
    help.HHPopupBackColor = 0x00FFFF;  // yellow
    help.HHPopupTextFont = "DejaVu Sans";
    help.HHPopupTextSize = "12";
    help.HHPopupTextBold = true;
    EXPECT_EQ(help.HHPopupFontText(), "DejaVu Sans, 12, ascii, Bold ");
    help.HHDisplayPopup(qintptr(owner.winId()));
    auto *popup = qobject_cast<QLabel *>(shownHelpPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), "Drag the <b>picture</b> & drop it.");
    EXPECT_EQ(popup->textFormat(), Qt::PlainText);
    EXPECT_EQ(popup->font().pointSize(), 12);
    EXPECT_TRUE(popup->font().bold());
    EXPECT_EQ(popup->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(popup->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(popup->geometry().contains(QCursor::pos()) || popup->pos() == QCursor::pos());
    // The styling goes back to its defaults after a popup.
    EXPECT_EQ(help.HHPopupFontText(), "Arial, 10, ascii, ");
    EXPECT_EQ(help.HHPopupTextColor, 0u);
    QPointer<QWidget> shown = popup;
    QTest::keyClick(popup, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());

    // Colours 0 on 0 would hide the text: the tooltip colours stand in. A click closes it.
    help.HHPopupText = "Second";
    help.HHDisplayPopup();
    popup = qobject_cast<QLabel *>(shownHelpPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->palette().color(QPalette::WindowText), popup->palette().color(QPalette::Window));
    EXPECT_EQ(popup->font().family(), QFont("Arial").family());
    shown = popup;
    QTest::mouseClick(popup, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());

    // Nothing for another type, an empty text, or a popup file that is no text file.
    for (int type : {3, 4}) {
        help.HHPopupType = type;
        help.HHPopupText.clear();
        help.HHDisplayPopup();
        EXPECT_EQ(shownHelpPopup(), nullptr) << type;
    }
    EXPECT_EQ(boxes.count(), 0);
    help.HHPopupType = 1;
    help.CHMFile = HelpFilePath;
    help.HHPopupFile = "popups.htm";
    help.HHDisplayPopup();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              "The file specified as the text popup source, 'popups.htm', is not a valid popup file.");
    EXPECT_EQ(shownHelpPopup(), nullptr);
}

TEST_F(HelpTest, WhatsThisShowsTheTopicOfTheControlClicked)
{
    QWidget form;
    form.setProperty("HelpContextID", 1300);
    auto *plain = new QPushButton("Plain", &form);
    auto *asked = new QPushButton("Picker", &form);
    asked->setProperty("WhatsThisHelpID", 1230);
    auto *box = new QWidget(&form);
    box->setGeometry(0, 80, 100, 40);
    asked->move(0, 40);
    form.resize(200, 150);
    form.show();
    int clicks = 0;
    QObject::connect(asked, &QPushButton::clicked, [&] { ++clicks; });

    // The control's own topic; the click does not reach the button.
    HTMLHelp help;
    help.HHInvokeWhatsThisHelp(qintptr(form.winId()));
    ASSERT_NE(CHelpWhatsThisMode::running(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    QTest::mouseClick(asked, Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), "picker.html");
    EXPECT_EQ(clicks, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CHelpWhatsThisMode::running(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(asked, Qt::LeftButton); // the mode is over: a plain click
    EXPECT_EQ(clicks, 1);

    // A control without a topic has its window's.
    window->showContents();
    help.HHInvokeWhatsThisHelp();
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), "customize-aircraft.html");

    // Escape leaves the mode without a topic.
    window->showContents();
    help.HHInvokeWhatsThisHelp();
    QTest::keyClick(&form, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CHelpWhatsThisMode::running(), nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), "index.html");
    EXPECT_EQ(CHelpWhatsThisMode::Control_HelpTopic_Get(box), 1300);
}

TEST(HTMLHelpMembers, HelpFileNamesAndTheSystemMenuNeedNothingElse)
{
    const HTMLHelp help;
    QString path = "unchanged";
    help.HHSetHelpFile(1, path);
    EXPECT_EQ(path, Program_Folder_Get() + "Library.chm");
    help.HHSetHelpFile(2, path);
    EXPECT_EQ(path, "Library.txt");
    help.HHSetHelpFile(3, path);
    EXPECT_EQ(path, "");

    // The help here has no jump entry in any system menu: removing it changes nothing.
    QWidget form;
    form.setWindowTitle("Form");
    form.setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint);
    const Qt::WindowFlags flags = form.windowFlags();
    HTMLHelp other;
    other.CHMFile = "Z:\\some.chm";
    other.HHDeleteJumpURLSysMenu(qintptr(form.winId()));
    EXPECT_EQ(form.windowFlags(), flags);
    EXPECT_EQ(form.windowTitle(), "Form");
    EXPECT_EQ(other.CHMFile, "Z:\\some.chm");
}

} // namespace

} // namespace tarvo_test_HelpWindow
