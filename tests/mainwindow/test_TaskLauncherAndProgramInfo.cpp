// The task launcher and the program information window.
#include "MainWindowTest.h"

#include "mainwindow/frmAddon_Wizard.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/frmProgramInfo.h"
#include "startup/modGlobals_App.h"
#include "startup/modProgramIcon.h"
#include "ui/modFormsByName.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace tarvo_test_TaskLauncherAndProgramInfo {

namespace {

TEST_F(MainWindowTest, TaskLauncherListsTheTasksAndRunsOne)
{
    auto *launcher = new frmAddon_Wizard;
    QPointer<frmAddon_Wizard> guard(launcher);
    launcher->Wizard_Load();
    QStringList texts;
    for (int i = 0; i < launcher->lstAddonWizard->count(); ++i)
        texts << launcher->lstAddonWizard->item(i)->text();
    EXPECT_EQ(texts, (QStringList{"Install an Addon", "Remove an Addon", "Work With Addons", "Edit Aircraft",
                                  "Edit Panels", "Edit Sounds", "Edit Scenery", "Import Addons",
                                  "Customize Tarvo! Pro", "Addon History", "FS Configuration Manager"}));
    // The first task is selected, with its sentence and picture.
    EXPECT_EQ(launcher->lstAddonWizard->currentRow(), 0);
    EXPECT_TRUE(launcher->lblAddonWizardSelectedItemDescription->text().startsWith("Install an aircraft, adventure"));
    EXPECT_EQ(launcher->imageAddonWizard->pixmap().size(), QSize(192, 144));

    // Double-clicking "Customize" hides the launcher, shows the options
    // modally and unloads the launcher when they close.
    Forms_Factory_Register("frmCustomize", [] { return new StandInWindow("frmCustomize"); });
    bool launcherHidden = false;
    CFormBase::ModalRunner_Install([&](CFormBase *dialog) {
        EXPECT_EQ(dialog->objectName(), "frmCustomize");
        launcherHidden = guard && !guard->isVisible();
    });
    launcher->Form_Show();
    QListWidgetItem *customize = launcher->lstAddonWizard->item(8);
    launcher->lstAddonWizard->setCurrentItem(customize);
    emit launcher->lstAddonWizard->itemDoubleClicked(customize);
    processEvents();
    EXPECT_EQ(StandInWindow::opened, 1);
    EXPECT_TRUE(launcherHidden);
    EXPECT_FALSE(guard);
}

// Opened from the menu, the launcher takes the keyboard: Down moves its list,
// Enter is Go!, Escape closes it; Escape closes Program Information, whose
// only way out is its OK.
TEST_F(MainWindowTest, TaskLauncherAndProgramInformationAnswerTheKeyboard)
{
    const auto type = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); };
    Forms_Factory_Register("frmCustomize", [] { return new StandInWindow("frmCustomize"); });
    CFormBase::ModalRunner_Install([](CFormBase *) {});
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const auto launcherOpen = [&] {
        main->mnuAddonWizard_Click();
        QPointer<frmAddon_Wizard> launcher = main->findChild<frmAddon_Wizard *>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return launcher && QApplication::activeWindow() == launcher; }));
        return launcher;
    };
    QPointer<frmAddon_Wizard> launcher = launcherOpen();
    ASSERT_TRUE(launcher);
    EXPECT_EQ(QApplication::focusWidget(), launcher->lstAddonWizard);
    for (int i = 0; i < 8; ++i)
        type(Qt::Key_Down);
    EXPECT_EQ(launcher->lstAddonWizard->currentItem()->text(), "Customize Tarvo! Pro");
    type(Qt::Key_Return);
    processEvents();
    EXPECT_EQ(StandInWindow::opened, 1);
    EXPECT_FALSE(launcher);

    launcher = launcherOpen();
    ASSERT_TRUE(launcher);
    type(Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(launcher);
    EXPECT_EQ(StandInWindow::opened, 1);

    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    main->mnuFile_ProgramInfo_Click();
    QPointer<frmProgramInfo> info = main->findChild<frmProgramInfo *>();
    ASSERT_TRUE(info);
    processEvents();
    EXPECT_TRUE(info->isAncestorOf(QApplication::focusWidget()));
    type(Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(info);
}

// The task list scrolls up and down only; a task cut short says its whole
// name as a tooltip.
TEST_F(MainWindowTest, TaskLauncherListScrollsOnlyUpAndDown)
{
    auto launcher = std::make_unique<frmAddon_Wizard>();
    launcher->Wizard_Load();
    launcher->show();
    processEvents();
    QListWidget *list = launcher->lstAddonWizard;
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    const int room = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        SCOPED_TRACE(item->text().toStdString());
        const int width = list->fontMetrics().horizontalAdvance(item->text());
        if (width > room) {
            EXPECT_EQ(item->toolTip(), item->text());
        } else if (width + 16 < room) {
            EXPECT_TRUE(item->toolTip().isEmpty());
        }
    }
}

TEST_F(MainWindowTest, TaskLauncherKeepsItsFrameInsideASmallWindow)
{
    auto launcher = std::make_unique<frmAddon_Wizard>();
    launcher->show();
    launcher->setMinimumSize(0, 0); // smaller than the frame, as a user cannot make it
    launcher->resize(200, 150);
    launcher->Form_Resize_FinalPositions();
    // Centred where it fits, never pushed past the top or left edge.
    EXPECT_GE(launcher->frameWrapper->x(), 0);
    EXPECT_GE(launcher->frameWrapper->y(), 0);
}

QStringList reportLines()
{
    return frmProgramInfo::Report_Build().split("\r\n");
}

TEST_F(MainWindowTest, ProgramInformationReport)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
    const QString report = frmProgramInfo::Report_Build();
    EXPECT_FALSE(report.endsWith("\r\n"));
    const QStringList lines = report.split("\r\n");
    ASSERT_EQ(lines.size(), 14) << report.toStdString();
    EXPECT_EQ(lines[0], "Tarvo! Pro");
    EXPECT_EQ(lines[1], "     Folder:  \t" + fx.programFolder());
    // The running program's own file, with its size and date.
    EXPECT_TRUE(QRegularExpression("^     Executable:  \t.+test_mainwindow - [\\d,]+ bytes - .+$").match(lines[2]).hasMatch())
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], "     Version:  \t" + ProgramVersion_Get());
    EXPECT_TRUE(lines[4].startsWith("     Database:  \t")) << lines[4].toStdString();
    EXPECT_EQ(lines[5], "Flight Simulator X");
    EXPECT_EQ(lines[6], "     Folder:  \t" + fx.simulatorFolder());
    EXPECT_TRUE(lines[7].startsWith("     Executable:  \tFsx.exe - ")) << lines[7].toStdString();
    EXPECT_TRUE(lines[8].startsWith("     Screenshots:\tC:\\users\\")) << lines[8].toStdString();
    EXPECT_TRUE(lines[8].endsWith("\\Documents\\My Pictures\\Flight Simulator X Files"));
    EXPECT_EQ(lines[9], "Windows");
    EXPECT_TRUE(lines[10].startsWith("     Version:\t"));
    EXPECT_TRUE(lines[13].startsWith("     Common app data:\tC:\\ProgramData\\")) << lines[13].toStdString();

    // SimPath.txt gives the NOTE line only while the folder it names exists.
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + "SimPath.txt", fx.simulatorFolder().toUtf8() + "\r\n"));
    EXPECT_EQ(reportLines().value(7),
              "\tNOTE: using the folder specified in '" + fx.programFolder() + "SimPath.txt'");
    SimulatorFolder = "C:\\No Such Simulator\\";
    const QStringList missing = reportLines();
    EXPECT_EQ(missing.size(), 14);
    EXPECT_EQ(missing[6], "     Folder:  \tC:\\No Such Simulator\\ - NOT FOUND");
    EXPECT_EQ(missing[7], "     Executable:  \tFsx.exe - NOT FOUND");
}

TEST_F(MainWindowTest, ProgramInformationWindowAndItsOffsets)
{
    auto *info = new frmProgramInfo;
    QPointer<frmProgramInfo> guard(info);
    info->Form_Show();
    EXPECT_EQ(info->windowTitle(), "Program Information");
    EXPECT_EQ(info->lblFSInfoHeader->text(),
              "Details about Tarvo! Pro, Flight Simulator X and Windows are listed below. ");
    EXPECT_EQ(info->txtFSInfo->toPlainText(), frmProgramInfo::Report_Build().replace("\r\n", "\n"));
    EXPECT_TRUE(info->txtFSInfo->isReadOnly());
    // A line longer than the box runs past it on its one line, and the box
    // scrolls sideways to it.
    main->show();
    processEvents();
    QPlainTextEdit *box = info->txtFSInfo;
    ASSERT_TRUE(box->isVisible());
    int longest = 0;
    for (const QString &line : box->toPlainText().split('\n'))
        longest = std::max(longest, box->fontMetrics().horizontalAdvance(line));
    ASSERT_GT(longest, box->viewport()->width());
    for (QTextBlock block = box->document()->firstBlock(); block.isValid(); block = block.next())
        EXPECT_LE(block.layout()->lineCount(), 1) << block.text().toStdString();
    EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);

    // F2: a number sets an offset (kept within range); anything else keeps it.
    boxes.planInput("45");
    boxes.planInput("abc");
    QTest::keyClick(info, Qt::Key_F2);
    EXPECT_EQ(glngFormLeftOffset, 45);
    EXPECT_EQ(glngFormRightOffset, 175);
    EXPECT_EQ(boxes.inputCalls().value(0).prompt, "Set glngFormLeftOffset (30):");
    EXPECT_EQ(boxes.inputCalls().value(0).title, "Set Offset");
    boxes.planInput("100000");
    boxes.planInputCancel();
    QTest::keyClick(info, Qt::Key_F2);
    EXPECT_EQ(glngFormLeftOffset, frmProgramInfo::OffsetMaximum);
    EXPECT_EQ(glngFormRightOffset, 175);
    glngFormLeftOffset = 30;

    QTest::mouseClick(info->cmdOK, Qt::LeftButton);
    processEvents();
    EXPECT_FALSE(guard);
}

// The program's own icon, not the toolkit's: on the main window at every size
// it is drawn at, and on the frame of a child window such as Program
// Information.
TEST_F(MainWindowTest, TheMainWindowAndItsChildrenShowTheProgramIcon)
{
    const auto same = [](const QIcon &icon, int size) {
        const QImage wanted(ProgramIcon_ResourcePath(size));
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        return !wanted.isNull() && wanted.size() == QSize(size, size) &&
               shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                   wanted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    ASSERT_FALSE(main->windowIcon().isNull());
    for (const int size : ProgramIcon_Sizes())
        EXPECT_TRUE(same(main->windowIcon(), size)) << size;

    auto *info = new frmProgramInfo;
    info->Form_Show();
    auto *frame = qobject_cast<QMdiSubWindow *>(info->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(same(frame->windowIcon(), 16));
    info->Form_Unload();
}

} // namespace

} // namespace tarvo_test_TaskLauncherAndProgramInfo
