// Enter and Escape in the program's windows, and the activation of a window
// shown for the user.
#include "UiTestSupport.h"

#include "ui/modFormKeys.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tarvo_test_FormKeys {

namespace {

// A window with the controls whose keys matter: a default OK, a Cancel, a
// list and a folder box whose Enter has an action of their own.
class KeysForm : public CFormBase
{
public:
    explicit KeysForm(QWidget *parent = nullptr) : CFormBase(QStringLiteral("frmKeys"), parent)
    {
        auto *layout = new QVBoxLayout(this);
        const auto add = [&](auto *control, const char *name) {
            control->setObjectName(QString::fromLatin1(name));
            layout->addWidget(control);
            return control;
        };
        txtName = add(new QLineEdit, "txtName");
        txtNotes = add(new QPlainTextEdit, "txtNotes");
        txtReport = add(new QPlainTextEdit(QStringLiteral("report")), "txtReport");
        txtReport->setReadOnly(true);
        lstPlain = add(new QListWidget, "lstPlain");
        lstOpens = add(new QListWidget, "lstOpens");
        cboChoice = add(new QComboBox, "cboChoice");
        txtFolder = add(new QLineEdit, "txtFolder");
        cmdHelp = add(new QPushButton(QStringLiteral("&Help")), "cmdHelp");
        cmdCancel = add(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
        cmdOK = add(new QPushButton(QStringLiteral("&OK")), "cmdOK");
        cmdOK->setDefault(true);
        for (QListWidget *list : {lstPlain, lstOpens}) {
            list->addItems({QStringLiteral("First"), QStringLiteral("Second")});
            list->setCurrentRow(0);
        }
        cboChoice->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        // The list opens its entry on Enter; the folder box checks its folder
        // and shows its files, the focus going to their list.
        connect(lstOpens, &QListWidget::itemActivated, this,
                [this] { pressed.append(QStringLiteral("open entry")); });
        Control_EnterKey_Own(lstOpens);
        LineEdit_Enter_Connect(txtFolder, this, [this] {
            pressed.append(QStringLiteral("check folder"));
            lstPlain->setFocus();
        });
        for (QPushButton *button : {cmdHelp, cmdCancel, cmdOK})
            connect(button, &QPushButton::clicked, this,
                    [this, button] { pressed.append(button->objectName()); });
    }

    QLineEdit *txtName, *txtFolder;
    QPlainTextEdit *txtNotes, *txtReport;
    QListWidget *lstPlain, *lstOpens;
    QComboBox *cboChoice;
    QPushButton *cmdHelp, *cmdCancel, *cmdOK;
    QStringList pressed;
};

// Keys go where the application sends them: to an open popup, else to the
// control with the focus.
void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key(key), modifiers);
}

class FormKeysTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        form = new KeysForm;
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override
    {
        delete form.data();
        UiTest::TearDown();
    }

    // Puts the focus on a control of the window.
    void focus(QWidget *control)
    {
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
    }

    // The main window's MDI area with two windows in it, the second active.
    static QMdiArea *twoChildren(TestForm &main, QPointer<KeysForm> &first, QPointer<KeysForm> &second)
    {
        auto *area = new QMdiArea(&main);
        main.resize(900, 700);
        area->resize(900, 700);
        MdiArea_Install(area);
        main.show();
        first = new KeysForm;
        second = new KeysForm;
        for (KeysForm *child : {first.data(), second.data()}) {
            child->setMDIChild(true);
            child->Form_Show();
        }
        return area;
    }

    QPointer<KeysForm> form;
};

TEST_F(FormKeysTest, EnterPressesTheDefaultButtonAndEscapeCancelUnlessTheControlTakesTheKey)
{
    struct Case
    {
        const char *control;
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList pressed;
    };
    const Case cases[] = {
        {"txtName", Qt::Key_Return, Qt::NoModifier, {"cmdOK"}},
        {"txtName", Qt::Key_Enter, Qt::KeypadModifier, {"cmdOK"}},
        {"txtReport", Qt::Key_Return, Qt::NoModifier, {"cmdOK"}},  // read-only text
        {"lstPlain", Qt::Key_Enter, Qt::KeypadModifier, {"cmdOK"}}, // a list without an Enter of its own
        {"cboChoice", Qt::Key_Return, Qt::NoModifier, {"cmdOK"}},   // closed drop-down list
        {"txtNotes", Qt::Key_Return, Qt::NoModifier, {}},           // a new line
        {"lstOpens", Qt::Key_Return, Qt::NoModifier, {"open entry"}},
        {"txtFolder", Qt::Key_Enter, Qt::KeypadModifier, {"check folder"}},
        {"cmdHelp", Qt::Key_Return, Qt::NoModifier, {"cmdHelp"}}, // the button the user moved to
        {"cmdCancel", Qt::Key_Enter, Qt::KeypadModifier, {"cmdCancel"}},
        {"cmdHelp", Qt::Key_Space, Qt::NoModifier, {"cmdHelp"}},
        {"txtName", Qt::Key_Return, Qt::ControlModifier, {}},
        {"txtName", Qt::Key_Escape, Qt::NoModifier, {"cmdCancel"}},
        {"txtNotes", Qt::Key_Escape, Qt::NoModifier, {"cmdCancel"}},
        {"lstOpens", Qt::Key_Escape, Qt::NoModifier, {"cmdCancel"}},
        {"cmdOK", Qt::Key_Escape, Qt::NoModifier, {"cmdCancel"}},
        {"txtName", Qt::Key_Escape, Qt::ShiftModifier, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " key " + std::to_string(c.key));
        form->pressed.clear();
        focus(form->findChild<QWidget *>(QString::fromLatin1(c.control)));
        type(c.key, c.modifiers);
        EXPECT_EQ(form->pressed, c.pressed);
    }
    EXPECT_EQ(form->txtNotes->toPlainText(), "\n");
}

TEST_F(FormKeysTest, OnlyAVisibleEnabledButtonIsPressedAndEscapeFallsBackOnlyWithoutACancel)
{
    focus(form->txtName);
    form->cmdOK->setEnabled(false);
    type(Qt::Key_Return);
    form->cmdOK->setEnabled(true);
    form->cmdOK->hide();
    type(Qt::Key_Return);
    EXPECT_TRUE(form->pressed.isEmpty()) << form->pressed.join(',').toStdString();
    form->cmdOK->show();

    // Without a default button Enter presses the focused button, if any.
    form->cmdOK->setDefault(false);
    type(Qt::Key_Return);
    focus(form->cmdHelp);
    type(Qt::Key_Return);
    EXPECT_EQ(form->pressed, QStringList{"cmdHelp"});
    form->cmdOK->setDefault(true);
    form->pressed.clear();

    // A Cancel that is disabled for the moment (a run) leaves Escape idle: the
    // named button stands in only for a window that shows no Cancel.
    form->setCancelButton(form->cmdOK);
    form->cmdCancel->setEnabled(false);
    type(Qt::Key_Escape);
    EXPECT_TRUE(form->pressed.isEmpty()) << form->pressed.join(',').toStdString();
    form->cmdCancel->hide();
    type(Qt::Key_Escape);
    EXPECT_EQ(form->pressed, QStringList{"cmdOK"});
    form->setCancelButton(nullptr);
    type(Qt::Key_Escape);
    EXPECT_EQ(form->pressed, QStringList{"cmdOK"});
}

TEST_F(FormKeysTest, AnOpenDropDownListTakesEnterAndEscape)
{
    focus(form->cboChoice);
    form->cboChoice->showPopup();
    ASSERT_TRUE(QApplication::activePopupWidget());
    type(Qt::Key_Down);
    type(Qt::Key_Return);
    processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(form->cboChoice->currentIndex(), 1);
    form->cboChoice->showPopup();
    type(Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(form->pressed.isEmpty()) << form->pressed.join(',').toStdString();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FormKeysTest, AButtonOfAWindowInsideTheWindowIsNotTheWindowsOwn)
{
    form->cmdOK->setDefault(false);
    form->cmdCancel->setObjectName("cmdClose");
    auto *inner = new CFormBase(QStringLiteral("frmInner"), form);
    auto *innerOK = new QPushButton(QStringLiteral("OK"), inner);
    innerOK->setDefault(true);
    auto *innerCancel = new QPushButton(QStringLiteral("Cancel"), inner);
    innerCancel->setObjectName(QStringLiteral("cmdCancel"));
    form->layout()->addWidget(inner);
    int innerPresses = 0;
    for (QPushButton *button : {innerOK, innerCancel})
        QObject::connect(button, &QPushButton::clicked, [&] { ++innerPresses; });
    focus(form->txtName);
    type(Qt::Key_Return);
    type(Qt::Key_Escape);
    EXPECT_EQ(innerPresses, 0);
    EXPECT_TRUE(form->pressed.isEmpty()) << form->pressed.join(',').toStdString();
}

// The keys of the active MDI child press its own buttons, and a window
// shown modally through the kit gets its keys too.
TEST_F(FormKeysTest, TheActiveChildAndAModalWindowGetTheKeys)
{
    TestForm main(QStringLiteral("frmControl"));
    QPointer<KeysForm> first, second;
    QMdiArea *area = twoChildren(main, first, second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(area->activeSubWindow(), second->parentWidget());
    focus(second->txtName);
    type(Qt::Key_Return);
    type(Qt::Key_Escape);
    EXPECT_EQ(second->pressed, QStringList({"cmdOK", "cmdCancel"}));
    EXPECT_TRUE(first->pressed.isEmpty());
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    focus(first->lstPlain);
    type(Qt::Key_Escape);
    EXPECT_EQ(first->pressed, QStringList{"cmdCancel"});
    EXPECT_EQ(second->pressed.size(), 2);
    MdiArea_Install(nullptr);
    delete first.data();
    delete second.data();

    // A modal window: Escape presses its Cancel, which ends the modal loop.
    QObject::connect(form->cmdCancel, &QPushButton::clicked, form, &QWidget::hide);
    form->hide();
    QTimer::singleShot(0, form, [this] {
        if (QTest::qWaitForWindowActive(form))
            type(Qt::Key_Escape);
    });
    QTimer::singleShot(5000, form, &QWidget::hide); // never wait for ever
    form->Form_ShowModal();
    EXPECT_EQ(form->pressed, QStringList{"cmdCancel"});
}

// A window shown modally is a dialog whose way on is its OK: Enter presses
// OK unless the window marks another default, and Escape presses OK when
// there is no Cancel. A window shown modeless (a list window of the main
// window's area) gets neither.
TEST_F(FormKeysTest, AWindowShownModallyPressesItsOkOnEnterAndWithoutACancelOnEscape)
{
    struct Case
    {
        const char *name;
        bool withCancel;
        const char *ownDefault;
        QStringList pressed; // by Enter in a list, then by Escape
    };
    const Case cases[] = {
        {"OK and Cancel", true, nullptr, {"cmdOK", "cmdCancel"}},
        {"OK alone", false, nullptr, {"cmdOK", "cmdOK"}},
        {"a default of its own", true, "cmdHelp", {"cmdHelp", "cmdCancel"}},
    };
    // The user's part: Enter in the list, then Escape.
    CFormBase::ModalRunner before = CFormBase::ModalRunner_Install([this](CFormBase *window) {
        auto *dialog = static_cast<KeysForm *>(window);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        focus(dialog->lstPlain);
        type(Qt::Key_Return);
        type(Qt::Key_Escape);
        dialog->hide();
    });
    const auto made = [](const Case &c) {
        auto *dialog = new KeysForm;
        dialog->cmdOK->setDefault(false);
        if (!c.withCancel)
            dialog->cmdCancel->setObjectName(QStringLiteral("cmdRefresh"));
        if (c.ownDefault)
            dialog->findChild<QPushButton *>(QString::fromLatin1(c.ownDefault))->setDefault(true);
        return dialog;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeysForm *dialog = made(c);
        dialog->Form_ShowModal();
        EXPECT_EQ(dialog->pressed, c.pressed);
        delete dialog;

        // The same window shown modeless.
        dialog = made(c);
        dialog->Form_Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        focus(dialog->lstPlain);
        type(Qt::Key_Return);
        type(Qt::Key_Escape);
        QStringList modeless;
        if (c.ownDefault)
            modeless << c.ownDefault;
        if (c.withCancel)
            modeless << "cmdCancel";
        EXPECT_EQ(dialog->pressed, modeless);
        delete dialog;
    }
    CFormBase::ModalRunner_Install(before);
}

// A focus asked for before a window first shows takes effect when it shows;
// once the window has shown, a hidden control is ignored, as is a control of
// the window while it is hidden again.
TEST_F(FormKeysTest, AFocusAskedForBeforeAWindowFirstShowsIsTakenWhenItShows)
{
    QPointer<KeysForm> fresh = new KeysForm;
    fresh->txtFolder->hide();
    Control_SetFocus(fresh->lstOpens);
    Control_SetFocus(fresh->txtFolder); // hidden in the window itself
    fresh->show();
    fresh->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fresh));
    EXPECT_EQ(QApplication::focusWidget(), fresh->lstOpens);

    Control_SetFocus(fresh->txtFolder);
    EXPECT_EQ(QApplication::focusWidget(), fresh->lstOpens);
    fresh->hide();
    Control_SetFocus(fresh->txtName);
    EXPECT_NE(fresh->focusWidget(), fresh->txtName);
    delete fresh.data();
}

// Giving a window the focus makes it the active window, the keys on the
// control that had them there (else on its first control), not on the
// window itself, where no key has an effect.
TEST_F(FormKeysTest, GivingAWindowTheFocusActivatesItWithTheKeysOnItsControl)
{
    focus(form->cmdHelp);
    KeysForm other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Control_SetFocus(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(QApplication::focusWidget(), form->cmdHelp);
    type(Qt::Key_Return);
    EXPECT_EQ(form->pressed, QStringList{"cmdHelp"});

    // MDI children: the child becomes the active one, with its control.
    TestForm main(QStringLiteral("frmControl"));
    QPointer<KeysForm> first, second;
    QMdiArea *area = twoChildren(main, first, second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    focus(second->lstPlain);
    Control_SetFocus(first);
    EXPECT_EQ(area->activeSubWindow(), first->parentWidget());
    EXPECT_EQ(QApplication::focusWidget(), first->txtName);
    focus(first->cmdCancel);
    Control_SetFocus(second);
    Control_SetFocus(first);
    EXPECT_EQ(area->activeSubWindow(), first->parentWidget());
    EXPECT_EQ(QApplication::focusWidget(), first->cmdCancel);
    MdiArea_Install(nullptr);
    delete first.data();
    delete second.data();
}

// A window disabled for a while (a run, a folder being read) loses the
// keys; enabled again it gives them back to the control that had them,
// unless they went elsewhere meanwhile.
TEST_F(FormKeysTest, AWindowEnabledAgainGivesTheKeysBackToItsControl)
{
    focus(form->lstOpens);
    Form_Enabled_Set(form, 2);
    Form_Enabled_Set(form, 2); // nested: the first one's control is kept
    EXPECT_FALSE(form->isAncestorOf(QApplication::focusWidget()));
    Form_Enabled_Set(form, 1);
    EXPECT_EQ(QApplication::focusWidget(), form->lstOpens);
    type(Qt::Key_Return);
    EXPECT_EQ(form->pressed, QStringList{"open entry"});

    Form_Enabled_Set(form, 2);
    KeysForm other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.txtNotes->setFocus();
    Form_Enabled_Set(form, 1);
    EXPECT_EQ(QApplication::focusWidget(), other.txtNotes);
}

// A window shown for the user is active and keeps the activation when the
// window behind it is activated late (the window system answering an older
// request), until the user acts.
TEST_F(FormKeysTest, AWindowShownForTheUserTakesTheActivation)
{
    TestForm owner(QStringLiteral("frmControl"));
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    auto *shown = new KeysForm(&owner);
    shown->setWindowFlags(Qt::Dialog);
    shown->txtName->setFocus();
    shown->Form_Show();
    processEvents();
    EXPECT_EQ(QApplication::activeWindow(), shown);
    owner.activateWindow();
    processEvents();
    EXPECT_EQ(QApplication::activeWindow(), shown);
    EXPECT_EQ(QApplication::focusWidget(), shown->txtName);
    // Once the user types, the window behind may take the activation.
    type(Qt::Key_A);
    owner.activateWindow();
    processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}

} // namespace

} // namespace tarvo_test_FormKeys
