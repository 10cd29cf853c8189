// Routines that reach windows by name: the confirmation dialog, the minimum
// size, header labels and the About window.
#include "UiTestSupport.h"

#include "common/TarvoError.h"
#include "common/modTwips.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Stands in for the replace dialog: the members the confirmation routine
// sets and reads, and buttons that hide it with their answer.
class FakeConfirmDialog : public CFormBase
{
    Q_OBJECT
    Q_PROPERTY(int mintShowMode MEMBER mintShowMode)
    Q_PROPERTY(int mintButtonChoice MEMBER mintButtonChoice)
    Q_PROPERTY(int mlngFormHeight MEMBER mlngFormHeight)
    Q_PROPERTY(bool mbool_cmdCancel MEMBER mbool_cmdCancel)
    Q_PROPERTY(QString msMessage MEMBER msMessage)
    Q_PROPERTY(QString msCheckBoxMessage MEMBER msCheckBoxMessage)
    Q_PROPERTY(bool boolCheckBoxDefaultChecked MEMBER boolCheckBoxDefaultChecked)
    Q_PROPERTY(int mintYesMethod MEMBER mintYesMethod)
    Q_PROPERTY(bool boolCheckBoxValue MEMBER boolCheckBoxValue)

public:
    // The form name given to CFormBase is the one the fixture registers in the factory, so asking
    // for that name yields this fake.
    FakeConfirmDialog() : CFormBase(QStringLiteral("frmYesYesToAllNoNoToAllCancel"))
    {
        setHidesOnClose(true);
        for (const auto &[name, code] : {std::pair{"cmdNoToAll", 9}, {"cmdCancel", 2}}) {
            auto *button = new QPushButton(QString::fromLatin1(name), this);
            button->setObjectName(QString::fromLatin1(name));
            // Each button stores its whole answer before it hides the dialog, so the members are
            // complete by the time the caller reads them. The check box result is the opposite of
            // its preset, and 3 differs from the 0 the test starts with, so a value that was never
            // carried back shows up.
            connect(button, &QPushButton::clicked, this, [this, code = code] {
                mintButtonChoice = code;
                boolCheckBoxValue = !boolCheckBoxDefaultChecked;
                mintYesMethod = 3;
                hide();
            });
        }
        // The dialog is created through the factory, out of the test's sight, so it leaves its own
        // address here.
        last = this;
    }
    // Takes a snapshot of message, caption and mode at the moment the hook runs. The test can
    // thereby tell that they were set before the dialog was prepared, not merely at some time
    // before it closed.
    void Form_PrepareToShow() override { preparedWith = {msMessage, windowTitle(), QString::number(mintShowMode)}; }

    // These members are declared as properties above, so they can be set and read by name without
    // knowing this class.
    int mintShowMode = 0, mintButtonChoice = 0, mlngFormHeight = 0, mintYesMethod = 0;
    bool mbool_cmdCancel = false, boolCheckBoxDefaultChecked = false, boolCheckBoxValue = false;
    QString msMessage, msCheckBoxMessage;
    QStringList preparedWith;
    // A QPointer turns null when the dialog is destroyed, which is how the test proves the
    // unloading. It does not own the dialog.
    static inline QPointer<FakeConfirmDialog> last;
};

// Puts the fake dialog in the form factory for the length of each test. A test may remove the
// registration earlier, as the protocol test does; TearDown then clears it a second time.
class FormMembersTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Forms_Factory_Register("frmYesYesToAllNoNoToAllCancel", [] { return new FakeConfirmDialog; });
    }
    void TearDown() override
    {
        Forms_Factory_Register("frmYesYesToAllNoNoToAllCancel", nullptr);
        UiTest::TearDown();
    }
};

TEST_F(FormMembersTest, ConfirmationDialogProtocol)
{
    struct Case { const char *button; qint16 answer; };
    for (const Case &c : {Case{"cmdNoToAll", 9}, Case{"cmdCancel", 2}}) {
        // Starts with a shape that is not expected anywhere, so the arrow check cannot pass unless
        // the runner was called.
        Qt::CursorShape shapeWhileShown = Qt::BlankCursor;
        QStringList prepared;
        // The runner takes the place of the modal wait: it is called with the dialog while that is
        // up, and has to answer it. What it sees is copied to locals, because the dialog is gone
        // when the checks run.
        CFormBase::ModalRunner_Install([&](CFormBase *dialog) {
            prepared = FakeConfirmDialog::last->preparedWith;
            shapeWhileShown = QGuiApplication::overrideCursor()->shape();
            QTest::mouseClick(dialog->findChild<QPushButton *>(c.button), Qt::LeftButton);
        });
        // An override cursor must be in place before the call: the test expects an arrow while the
        // dialog is up and this wait cursor again afterwards.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        qint16 yesMethod = 0;
        bool checked = false;
        const qint16 answer = ConfirmDialog_WithCheckBox_Show(
            "Confirm Sound Removal", "Other addons use this sound.", false, 2, 0, yesMethod,
            "Assign new sound references now", true, checked, 4000);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor) << "the hourglass is back";
        // Takes off the test's own cursor, so that the next case starts from the same cursor
        // stack.
        QGuiApplication::restoreOverrideCursor();

        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(yesMethod, 3);
        EXPECT_FALSE(checked);
        EXPECT_EQ(shapeWhileShown, Qt::ArrowCursor);
        EXPECT_EQ(prepared, (QStringList{"Other addons use this sound.", "Confirm Sound Removal", "2"}));
        // Destruction may still be waiting in the event queue, so the queue is run before the
        // pointer is checked.
        processEvents();
        EXPECT_TRUE(FakeConfirmDialog::last.isNull()) << "the dialog is unloaded for good";
    }
    // Without the dialog the caller gets an error.
    Forms_Factory_Register("frmYesYesToAllNoNoToAllCancel", nullptr);
    qint16 yesMethod = 0;
    bool checked = false;
    EXPECT_THROW(ConfirmDialog_WithCheckBox_Show("C", "M", true, 1, 6, yesMethod, QString(), false, checked, 0),
                 TarvoError);

    // The program's own window takes the question whole and gives its answer back.
    ConfirmDialogQuestion asked;
    // The factory entry is still removed here, so the answer 8 can only come from this installed
    // window. The question is copied, since it is checked after the call. The three answer values
    // come back as return value 8, yes method 2 and a ticked box.
    const ConfirmDialogWindow before = ConfirmDialog_Window_Install([&asked](const ConfirmDialogQuestion &q) {
        asked = q;
        return ConfirmDialogAnswer{8, 2, true};
    });
    EXPECT_EQ(ConfirmDialog_WithCheckBox_Show("Confirm Panel Removal", "Another addon uses the panel.", false, 2, 0,
                                              yesMethod, "Assign new panel references now", true, checked, 4000),
              8);
    // Puts the earlier window back, because the lambda refers to a local of this test.
    ConfirmDialog_Window_Install(before);
    EXPECT_EQ(yesMethod, 2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(asked.caption, QStringLiteral("Confirm Panel Removal"));
    EXPECT_EQ(asked.message, QStringLiteral("Another addon uses the panel."));
    EXPECT_EQ(asked.showMode, 2);
    EXPECT_EQ(asked.checkBoxText, QStringLiteral("Assign new panel references now"));
    EXPECT_TRUE(asked.checkBoxDefault);
    EXPECT_EQ(asked.windowHeight, 4000);
}

TEST_F(FormMembersTest, MinimumSizeEnforcedOnlyOnVisibleNormalWindows)
{
    // Here layouts is the expected number of final layout passes, counted by the test window.
    struct Case { const char *what; qint32 width; bool show, minimise; qint32 expectedWidth; int layouts; };
    // The minimum width is 7095. A width of 6000 grows to it, while 9000 stays; both get one
    // layout pass, so the pass does not depend on a correction. Hidden and minimised windows keep
    // 6000 and get none.
    const Case cases[] = {
        {"too narrow", 6000, true, false, 7095, 1},
        {"wide enough", 9000, true, false, 9000, 1},
        {"hidden", 6000, false, false, 6000, 0},
        {"minimised", 6000, true, true, 6000, 0},
    };
    for (const Case &c : cases) {
        TestForm window;
        Form_Width_Put(&window, c.width);
        Form_Height_Put(&window, 6000);
        if (c.show)
            window.show();
        if (c.minimise)
            Form_WindowState_Set(&window, 1);
        // Takes the minimum height before the minimum width. The height of 6000 is already above
        // 4500, so only the width can change.
        Form_MinimumSize_Enforce(&window, 4500, 7095);
        // Back to normal before measuring, so that the width read is that of the restored window.
        if (c.minimise)
            Form_WindowState_Set(&window, 0);
        EXPECT_EQ(Form_Width_Get(&window), c.expectedWidth) << c.what;
        EXPECT_EQ(window.resizeFinalPositions, c.layouts) << c.what;
    }
}

TEST_F(FormMembersTest, APlacedHeaderKeepsEveryLineClearOfWhatOverlapsIt)
{
    QLabel header("The list below is a log of all addons installed and imported over time. Select an item then "
                  "right-click for options.");
    Form_HeaderLabel_Style(&header);
    struct Case {
        qint32 width, overlap;
        bool wraps;
    };
    // One label goes through all cases, so each placement must work out the height afresh. Overlap
    // 0 checks that wrapped text fits even when nothing covers the label.
    for (const Case &c : {Case{15000, 60, false}, Case{4005, 60, true}, Case{4005, 0, true}, Case{1500, 60, true}}) {
        Form_HeaderLabel_Place(&header, 105, 60, c.width, c.overlap);
        // Asked at the width the label really got, in pixels; the comparison below converts it to
        // twips.
        const int text = header.heightForWidth(header.width());
        EXPECT_EQ(Control_Width_Get(&header), c.width);
        EXPECT_EQ(Control_Top_Get(&header), 60);
        EXPECT_TRUE(header.alignment() & Qt::AlignTop);
        // The lines stand at the top and end before the overlapped strip.
        EXPECT_LE(Twips_FromPixels(text) + c.overlap, Control_Height_Get(&header)) << c.width;
        // The bound of 315 twips separates a header on one line from a wrapped one.
        EXPECT_EQ(Control_Height_Get(&header) > 315, c.wraps) << c.width;
    }
}

TEST_F(FormMembersTest, HeaderLabelAndAboutWindow)
{
    HighlightTextColor = 0x400000; // dark blue, stored as blue-green-red
    QLabel header("Installed Addons");
    Form_HeaderLabel_Style(&header);
    // The high byte 0x40 is 64 and counts as blue, so red and green stay 0. Reading the number as
    // red-green-blue would give (64, 0, 0).
    EXPECT_EQ(header.palette().color(QPalette::WindowText), QColor(0, 0, 64));
    EXPECT_TRUE(header.font().bold());

    TestForm about("frmAboutFSX");
    // The labels are found by object name, so the names set here have to match exactly. The window
    // owns them as their parent.
    auto *version = new QLabel(&about);
    version->setObjectName("lblVersion");
    auto *email = new QLabel(&about);
    email->setObjectName("lblEmail");
    Form_AboutOrSplash_Fill(&about); // no lblWWWSite: the rest is still filled
    EXPECT_EQ(about.windowTitle(), "About Tarvo! Pro");
    EXPECT_EQ(version->text(), ProgramVersion_Get());
    EXPECT_EQ(email->text(), SupportEmailAddress_Get());
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(137, 59, 17));
    // A missing or wrongly typed property would give an empty pixmap of size 0 x 0, so the size
    // also proves that a picture was set.
    EXPECT_EQ(about.property("Picture").value<QPixmap>().size(), QSize(450, 328));
}

} // namespace

#include "test_FormMembers.moc"

namespace tarvo_test_FormMembers {

} // namespace tarvo_test_FormMembers
