/*
 * Checks message boxes and input boxes in three stages: the arithmetic that takes a style number
 * apart, calls recorded and answered by a ScriptedMsgBox, and real Qt dialogs opened by
 * WindowMessageService. The scripted tests plan answers, call MsgBox or InputBox, then read the
 * records. The window tests must queue their click before the blocking call, because nothing after
 * that call runs until the dialog is closed. A last test swaps the open-window list for a fake one
 * and puts the previous one back.
 */
#include "common/modMessages.h"
#include "common/modStatus.h"
#include "common/modWindowList.h"
#include "support/ScriptedMsgBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarvo_test_Messages {

TEST(MessagesStyle, DecodesButtonsDefaultAndEscapeAnswers)
{
    // An escapeAnswer of 0 means that Escape gives no answer. It is expected for the two sets that
    // offer a choice without a Cancel button; OK alone answers vbOK.
    struct Case { int style; QList<int> answers; int defaultAnswer; int escapeAnswer; };
    // Styles are sums of independent parts: vbYesNoCancel + vbQuestion + vbDefaultButton3 must
    // give three answers in button order, with the third, vbCancel, as the default.
    const Case cases[] = {
        {vbOKOnly, {vbOK}, vbOK, vbOK},
        {vbOKCancel + vbDefaultButton2, {vbOK, vbCancel}, vbCancel, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore, 0},
        {vbYesNoCancel + vbQuestion + vbDefaultButton3, {vbYes, vbNo, vbCancel}, vbCancel, vbCancel},
        {vbYesNo + vbExclamation, {vbYes, vbNo}, vbYes, 0},
        {vbRetryCancel + vbCritical + vbDefaultButton2, {vbRetry, vbCancel}, vbCancel, vbCancel},
        // A default past the last button falls back to the first one.
        {vbYesNo + vbDefaultButton3, {vbYes, vbNo}, vbYes, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(MsgBoxStyle_Answers(c.style), c.answers);
        EXPECT_EQ(MsgBoxStyle_DefaultAnswer(c.style), c.defaultAnswer);
        EXPECT_EQ(MsgBoxStyle_EscapeAnswer(c.style), c.escapeAnswer);
    }
    // Each part must come back free of the other summands, so a default button or help flag in the
    // sum must not leak into the icon or the button set.
    EXPECT_EQ(MsgBoxStyle_Icon(vbYesNo + vbInformation + vbDefaultButton2), vbInformation);
    EXPECT_EQ(MsgBoxStyle_Buttons(vbYesNo + vbInformation + vbDefaultButton2 + vbMsgBoxHelpButton), vbYesNo);
    // Without a help flag in the style the topic number decides: 12 brings help, 0 does not.
    EXPECT_TRUE(MsgBoxStyle_HasHelp(vbOKOnly, 12));
    EXPECT_FALSE(MsgBoxStyle_HasHelp(vbOKOnly, 0));
}

TEST(MessagesScripted, RecordsCallsAndGivesPlannedThenDefaultAnswers)
{
    ScriptedMsgBox boxes;
    // Planned answers are used up in the order given. The first call therefore gets vbNo although
    // its default button is Yes, and the third call finds none left.
    boxes.plan({vbNo, vbCancel});
    EXPECT_EQ(MsgBox("Delete 'a.txt'?", vbYesNoCancel + vbQuestion, "Confirm"), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbYesNoCancel + vbQuestion, "Confirm"), vbCancel);
    // Nothing planned: the default button answers.
    EXPECT_EQ(MsgBox("Third", vbYesNo + vbDefaultButton2, "Confirm", 42), vbNo);
    // An ASSERT ends the test here if a call went unrecorded, before the indexing below could read
    // past the end of the list.
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.calls()[0].prompt, "Delete 'a.txt'?");
    EXPECT_EQ(boxes.calls()[0].title, "Confirm");
    // The record holds the style already split into buttons and icon, not the sum that was passed.
    EXPECT_EQ(boxes.calls()[0].buttons, vbYesNoCancel);
    EXPECT_EQ(boxes.calls()[0].icon, vbQuestion);
    EXPECT_EQ(boxes.last().helpTopic, 42);
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
}

TEST(MessagesScripted, EmptyTitleBecomesTheDefaultTitle)
{
    ScriptedMsgBox boxes;
    // The default title outlives this test, so it is set back before the expectation. The record
    // must already hold the title that was valid during the call.
    MsgBox_DefaultTitle_Set("Tarvo Test Title");
    MsgBox("Hello");
    MsgBox_DefaultTitle_Set(QString());
    EXPECT_EQ(boxes.last().title, "Tarvo Test Title");
}

TEST(MessagesScripted, InputBoxAnswersAndCancel)
{
    ScriptedMsgBox boxes;
    boxes.planInput("New name");
    boxes.planInputCancel();
    // Starts as true so that the first call has to write false itself. The flag is reused, so each
    // call must overwrite what the one before left.
    bool cancelled = true;
    EXPECT_EQ(InputBox("Name?", "Rename", "Old", &cancelled), "New name");
    EXPECT_FALSE(cancelled);
    // A cancelled box gives empty text rather than the default "Old"; the flag is what reports the
    // cancel.
    EXPECT_EQ(InputBox("Name?", "Rename", "Old", &cancelled), "");
    EXPECT_TRUE(cancelled);
    // Nothing planned: OK with the default text.
    EXPECT_EQ(InputBox("Name?", "Rename", "Old", &cancelled), "Old");
    EXPECT_FALSE(cancelled);
    ASSERT_EQ(boxes.inputCalls().size(), 3);
    EXPECT_EQ(boxes.inputCalls()[0].defaultText, "Old");
}

TEST(MessagesScripted, NestedStandInsRestoreThePreviousService)
{
    ScriptedMsgBox outer;
    {
        // The inner object takes over while it lives, and its destructor hands the calls back. A
        // count of 1 on each side shows that neither saw the other's message.
        ScriptedMsgBox inner;
        MsgBox("inner");
        EXPECT_EQ(inner.count(), 1);
    }
    MsgBox("outer");
    EXPECT_EQ(outer.count(), 1);
}

namespace {
// Finds the open message box and acts on it once the event loop runs.
void whenBoxOpen(const std::function<void(QMessageBox *)> &action)
{
    // The timer fires on the next pass of the event loop, which is the one the modal box runs, so
    // this must be called before the box opens. The action is copied, but whatever it captures by
    // reference must outlive the box.
    QTimer::singleShot(0, [action] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                action(box);
                return;
            }
        }
    });
}
} // namespace

TEST(MessagesWindow, ShowsPlainTextAndHelpKeepsTheBoxOpen)
{
    QList<int> helpTopics;
    // The handler refers to a local list, so it is removed as soon as the box has closed.
    MsgBox_HelpHandler_Set([&](int topic) { helpTopics.append(topic); });
    QString shownText;
    // Starts as AutoText so that PlainText can only have come from the box.
    Qt::TextFormat format = Qt::AutoText;
    int buttonsSeen = 0;
    whenBoxOpen([&](QMessageBox *box) {
        shownText = box->text();
        format = box->textFormat();
        buttonsSeen = int(box->buttons().size());
        QPushButton *help = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            if (box->buttonRole(b) == QMessageBox::HelpRole)
                help = qobject_cast<QPushButton *>(b);
        }
        ASSERT_NE(help, nullptr);
        // The second timer presses No one turn of the event loop later. The answer vbNo therefore
        // shows that the box outlived the click on Help.
        help->click();
        // Still open after Help: press No.
        QTimer::singleShot(0, [box] {
            if (box->isVisible())
                box->button(QMessageBox::No)->click();
        });
    });
    WindowMessageService service;
    const int answer = service.msgBox("<b>add-on</b> & more", vbYesNo + vbQuestion, "Title", 77);
    MsgBox_HelpHandler_Set(nullptr);
    EXPECT_EQ(answer, vbNo);
    EXPECT_EQ(helpTopics, QList<int>{77});
    EXPECT_EQ(shownText, "<b>add-on</b> & more");
    EXPECT_EQ(format, Qt::PlainText);
    // Yes, No and the Help button that topic 77 adds.
    EXPECT_EQ(buttonsSeen, 3);
}

// A message naming hundreds of files keeps its box, and so its buttons,
// on the screen; its whole text scrolls. A short one is left as it is.
TEST(MessagesWindow, ALongListScrollsInsideABoxThatFitsTheScreen)
{
    // The available geometry leaves out areas such as task bars, so it is a stricter limit than
    // the full screen height.
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    // The heading ends in a line break and each entry starts with another, so splitting at "\r\n"
    // gives the heading, an empty line and 400 entries: 402 lines.
    QString list = QStringLiteral("These selected files are left out of the addon and will not be installed:\r\n");
    for (int n = 0; n < 400; ++n)
        list += QStringLiteral("\r\n\tlink-%1: It is a link to a place outside the addon's folder.").arg(n);
    for (const QString &text : {list, QStringLiteral("One line.")}) {
        int boxHeight = 0, lineRoom = 0, longestLine = 0;
        bool scrolls = false;
        QString shown;
        whenBoxOpen([&](QMessageBox *box) {
            boxHeight = box->frameGeometry().height();
            // This is the object name Qt itself gives to the text label of a QMessageBox.
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                // On a screen 1920 pixels wide, a longest line of 700 pixels needs a label at
                // least 700 wide, while one of 1500 needs only 960.
                lineRoom = label->width();
                for (const QString &line : label->text().split(QStringLiteral("\r\n")))
                    longestLine = qMax(longestLine, label->fontMetrics().horizontalAdvance(line));
            }
            scrolls = box->findChild<QScrollArea *>() != nullptr;
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        WindowMessageService service;
        EXPECT_EQ(service.msgBox(text, vbOKOnly + vbExclamation, "Addon Files Left Out", 0), vbOK);
        EXPECT_LE(boxHeight, screenHeight);
        EXPECT_EQ(scrolls, text == list);
        // Each line reads whole where half the screen holds it.
        EXPECT_GE(lineRoom, qMin(longestLine, QGuiApplication::primaryScreen()->availableGeometry().width() / 2));
        EXPECT_EQ(shown, text);
    }
}

TEST(MessagesWindow, DefaultButtonFollowsTheStyle)
{
    QString defaultText;
    // Pressing whichever button the box itself marks as default shows that the style reached the
    // window: the second of Retry and Cancel gives vbCancel.
    whenBoxOpen([&](QMessageBox *box) {
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->defaultButton()->click();
    });
    WindowMessageService service;
    EXPECT_EQ(service.msgBox("Retry?", vbRetryCancel + vbCritical + vbDefaultButton2, "Error", 0), vbCancel);
}

TEST(MessagesWindow, InputBoxAnswersOkAndCancel)
{
    WindowMessageService service;
    Qt::TextFormat format = Qt::AutoText;
    // Queues the answer for one input box, so it must be called before each inputBox call. accept
    // is captured by value because this lambda's parameter is gone when the timer fires; format
    // lives until the test ends.
    auto answerWith = [&](bool accept) {
        QTimer::singleShot(0, [&format, accept] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QInputDialog *>(w); dialog && dialog->isVisible()) {
                    if (auto *label = dialog->findChild<QLabel *>())
                        format = label->textFormat();
                    // Text is entered before a reject too, so the empty result shows that
                    // cancelling drops it.
                    dialog->setTextValue("typed <i>name</i>");
                    accept ? dialog->accept() : dialog->reject();
                }
            }
        });
    };
    bool cancelled = true;
    answerWith(true);
    EXPECT_EQ(service.inputBox("New <b>name</b>:", "Rename", "old", &cancelled), "typed <i>name</i>");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(format, Qt::PlainText);
    answerWith(false);
    EXPECT_EQ(service.inputBox("New name:", "Rename", "old", &cancelled), "");
    EXPECT_TRUE(cancelled);
}

namespace {
struct FakeWindows : IWindowList
{
    QList<OpenWindowInfo> list;
    QList<OpenWindowInfo> openWindows() const override { return list; }
};
} // namespace

TEST(WindowList, EntriesAreNumberedFromOneAndTrimmed)
{
    FakeWindows windows;
    // Installing returns the list that was active; it must go back in before the local windows
    // object is destroyed.
    IWindowList *previous = WindowList_Install(&windows);
    QStringList list{"stale", "entries"};
    Forms_List_Get(list);
    // No open windows gives one empty entry, not an empty list, and the stale entries are gone.
    EXPECT_EQ(list, QStringList{QString()});
    // The blank at the end of the first title stays inside the parentheses of its entry.
    windows.list = {{"frmControl", "Tarvo! Pro "}, {"frmAircraft", "Aircraft"}};
    Forms_List_Get(list);
    EXPECT_EQ(list, (QStringList{"1. frmControl (Tarvo! Pro )", "2. frmAircraft (Aircraft)"}));
    WindowList_Install(previous);
}

} // namespace tarvo_test_Messages
