// The removal wizard at the keyboard alone: Enter accepts the selection and
// the options, a step window left without OK gives the keys back to the
// button that opened it, and the wizard is the active window again when its
// removal has ended, also when the window system activated another window of
// the main window's area meanwhile.
#include "RemovalWizardTest.h"

#include "support/KeyboardUser.h"
#include "ui/modFormsByName.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace tarvo_test_RemovalWizardKeys {

namespace {

class RemovalWizardKeysTest : public RemovalWizardAddonsTest
{
protected:
    // Accepts a selection of the add-ons through the current-step button,
    // the selection window shown for the user. (A window shown and hidden
    // at once may be activated by the test platform after it has gone.)
    void acceptShown(frmRemove_Wizard *wizard, const QList<qint32> &keys)
    {
        onModal = [this, keys](CFormBase *window) {
            ASSERT_TRUE(Window_ShownForUser(window));
            choose(keys)(window);
        };
        wizard->cmdCurrentStep->click();
        onModal = nullptr;
    }
};

TEST_F(RemovalWizardKeysTest, EnterAcceptsTheSelectionAndTheOptions)
{
    frmRemove_Wizard *wizard = open();
    QWidget *focusInSelection = nullptr;
    onModal = [this, &focusInSelection](CFormBase *window) {
        auto *select = qobject_cast<frmRemove_SelectAddons *>(window);
        ASSERT_TRUE(select);
        ASSERT_TRUE(Window_ShownForUser(select));
        selectAddons(select, {hangar});
        focusInSelection = QApplication::focusWidget();
        Keyboard_Type(Qt::Key_Return);
        select->hide();
    };
    wizard->cmdCurrentStep->click();
    ASSERT_TRUE(wizard->mfrmSelectAddons);
    EXPECT_TRUE(wizard->mfrmSelectAddons->lvwAddons->isAncestorOf(focusInSelection));
    EXPECT_TRUE(wizard->cmdOK->isEnabled()) << "the selection was not accepted";
    EXPECT_EQ(shownSteps(*wizard).size(), 3);

    onModal = [](CFormBase *window) {
        ASSERT_TRUE(Window_ShownForUser(window));
        Keyboard_Type(Qt::Key_Return);
        window->hide();
    };
    wizard->cmdConfigureOptions->click();
    EXPECT_EQ(tag(wizard->imageConfigureOptionsStatus), "1") << "the options were not accepted";
}

TEST_F(RemovalWizardKeysTest, AStepWindowLeftWithoutOkGivesTheKeysBackToItsButton)
{
    frmRemove_Wizard *wizard = open();
    ASSERT_TRUE(Window_ShownForUser(wizard));
    const auto leave = [this](int key) {
        modalShown.clear();
        onModal = [key](CFormBase *window) {
            ASSERT_TRUE(Window_ShownForUser(window));
            Keyboard_Type(key);
        };
        Keyboard_Type(Qt::Key_Return);
        onModal = nullptr;
    };
    // The first selection, cancelled: the current-step button that opened
    // it has the keys again, and Enter opens it again.
    wizard->cmdCurrentStep->setFocus();
    leave(Qt::Key_Escape);
    EXPECT_EQ(modalShown, QStringList{"frmRemove_SelectAddons"});
    EXPECT_TRUE(Window_ActiveSoon(wizard));
    EXPECT_EQ(QApplication::focusWidget(), wizard->cmdCurrentStep);
    leave(Qt::Key_Escape);
    EXPECT_EQ(modalShown, QStringList{"frmRemove_SelectAddons"});

    // Accepted: the keys go to the step made current; its window, left by
    // Escape, gives them back to its button.
    acceptShown(wizard, {hangar});
    ASSERT_EQ(wizard->msStep_Current, frmRemove_Wizard::Step_ConfigureOptions());
    EXPECT_TRUE(Window_ActiveSoon(wizard));
    EXPECT_EQ(QApplication::focusWidget(), wizard->cmdConfigureOptions);
    leave(Qt::Key_Escape);
    EXPECT_EQ(modalShown, QStringList{"frmRemove_ConfigureOptions"});
    EXPECT_TRUE(Window_ActiveSoon(wizard));
    EXPECT_EQ(QApplication::focusWidget(), wizard->cmdConfigureOptions);
}

// A list window of the main window's area, as Installed Addons.
class ListStandIn : public CFormBase
{
public:
    ListStandIn() : CFormBase(QStringLiteral("frmAddons_WorkWith"))
    {
        list = new QListWidget(this);
        list->addItem(QStringLiteral("Hangar Doors"));
        (new QVBoxLayout(this))->addWidget(list);
    }
    QListWidget *list;
};

// The confirmation answered as told; when it closes, the window system
// activates the list window, as it does when the wizard is disabled by its
// run.
class ConfirmThenListActive : public IMessageService
{
public:
    int answer = vbNo;
    QMdiSubWindow *list = nullptr;
    int msgBox(const QString &, int, const QString &, int) override
    {
        list->mdiArea()->setActiveSubWindow(list);
        list->widget()->setFocus();
        return answer;
    }
    QString inputBox(const QString &, const QString &, const QString &defaultText, bool *) override
    {
        return defaultText;
    }
};

TEST_F(RemovalWizardKeysTest, TheWizardIsTheActiveWindowAgainWhenItsRemovalEnds)
{
    ShowRemovalReport = false;
    QWidget main;
    main.setObjectName(QStringLiteral("frmControl"));
    auto *area = new QMdiArea(&main);
    main.resize(1200, 900);
    area->resize(1200, 900);
    MdiArea_Install(area);
    main.show();
    auto *list = new ListStandIn;
    list->setMDIChild(true);
    list->Form_Show();
    ConfirmThenListActive confirm;
    confirm.list = qobject_cast<QMdiSubWindow *>(list->parentWidget());
    IMessageService *before = MessageService_Install(&confirm);

    for (int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbNo ? "declined" : "removed");
        auto *wizard = new frmRemove_Wizard;
        wizards << wizard;
        wizard->Form_Show();
        ASSERT_TRUE(Window_ActiveSoon(&main));
        acceptShown(wizard, {hangar});
        ASSERT_TRUE(Window_ActiveSoon(&main));
        ASSERT_EQ(area->activeSubWindow(), wizard->parentWidget());
        wizard->cmdOK->setFocus();
        confirm.answer = answer;
        Keyboard_Type(Qt::Key_Return);
        EXPECT_EQ(RecordingRemover::runs.size(), answer == vbNo ? 0 : 1);
        EXPECT_EQ(area->activeSubWindow(), wizard->parentWidget());
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), wizard->parentWidget());
        // The keys on Finish again, or, Finish disabled after the removal, on
        // the current-step button that starts the next one.
        EXPECT_EQ(QApplication::focusWidget(), answer == vbNo ? wizard->cmdOK : wizard->cmdCurrentStep)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        RecordingRemover::runs.clear();
        wizard->Form_Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MessageService_Install(before);
    MdiArea_Install(nullptr);
    delete list;
}

} // namespace

} // namespace tarvo_test_RemovalWizardKeys
