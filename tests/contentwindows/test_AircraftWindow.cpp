// The aircraft window over the fixture simulator: opening and closing with
// its settings, the details pane, editing with its question, the queue, the
// reselection after a reload, activation and the window's keys.
#include "test_AircraftWindowSupport.h"

#include "common/modRunners.h"
#include "support/ChildProcess.h"
#include "support/WidgetGeometry.h"
#include "simconfig/IContentSelectDialog.h"
#include "ui/CFormBase.h"
#include "ui/CListViewSupport.h"
#include "ui/frmContextMenus.h"
#include "startup/modGlobals_App.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Form.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFrame>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

namespace tarvo_test_AircraftWindow {

using aircraftwindowtest::AircraftWindowTest;
using aircraftwindowtest::writeCompleteAircraft;

// One constant serves two purposes: it is the section the window's settings are stored under and
// the caption the window must show.
const QString kEdit = QStringLiteral("Edit Aircraft");

// --- Opening and closing ----------------------------------------------------------------------------

TEST_F(AircraftWindowTest, OpensWithItsColumnsAndSizeAndClosesWritingItsSettings)
{
    // A stored filter of 3 must not come back. The combo has to open at index 0, and closing has
    // to write 0 over the 3.
    Registry_SaveSetting(kEdit, QStringLiteral("Status Filter"), QStringLiteral("3"));
    frmAircraft_Edit *window = open();
    EXPECT_EQ(window->windowTitle(), kEdit);
    ListView *lvw = window->lvwAircraft;
    ASSERT_EQ(lvw->columnCount(), 3);
    // columnText, columnWidth and columnFind count columns from 1, so with three columns the last
    // is number 3. The cells of a row count from 0, which is why other tests subtract 1 from
    // columnFind.
    EXPECT_EQ(lvw->columnText(1), QStringLiteral("Name"));
    EXPECT_EQ(lvw->columnText(2), QStringLiteral("Folder Date"));
    EXPECT_EQ(lvw->columnText(3), QStringLiteral("Order"));
    // Order stays a real column at width 0. It takes no room in the list, yet its cells can be
    // read, and it must still be named among the Current Columns written at the close.
    EXPECT_EQ(lvw->columnWidth(3), 0);
    EXPECT_EQ(lvw->count(), fx.expectedAircraft().size());
    EXPECT_EQ(window->cboStatusFilter->currentIndex(), 0);

    // The window cannot be made smaller than 11415 x 6885 twips.
    window->resize(200, 120);
    QApplication::processEvents();
    // At 15 twips to a pixel, 11415 / 15 = 761 and 6885 / 15 = 459. The resize to 200 x 120 asks
    // for less than either, so passing means that the limit held.
    EXPECT_GE(window->width(), 761);
    EXPECT_GE(window->height(), 459);

    // The first row is selected; its analysis runs on a later tick.
    EXPECT_EQ(lvw->selectedRows(), QList<int>{0});
    drain(window);
    EXPECT_EQ(list(window).lngSelectedItems_Total, 1);
    EXPECT_FALSE(window->txtAircraftTitle->text().isEmpty());

    window->close();
    QApplication::processEvents();
    // The fallback text comes back just for a value that is not stored, so this loop proves that
    // each setting was written, whatever it holds, even an empty text. The contents of two of them
    // are checked after it.
    for (const char *value : {"Sort By", "Sort Descending", "Current Columns", "Show Icons", "View Type",
                              "Picture Presentation", "Flip Bar", "Status Filter", "View Style"})
        EXPECT_NE(Registry_GetSetting(kEdit, QString::fromLatin1(value), QStringLiteral("<missing>")),
                  QStringLiteral("<missing>"))
            << value;
    EXPECT_EQ(Registry_GetSetting(kEdit, QStringLiteral("Status Filter"), QString()), QStringLiteral("0"));
    EXPECT_EQ(Registry_GetSetting(kEdit, QStringLiteral("Current Columns"), QString()),
              QStringLiteral("Name,Folder Date,Order"));
}

// In the main window's area of a 1600 x 1000 screen, with no settings: the
// list takes what it needs beside the pictures, and at the opening size, maximized and at
// its smallest size every folder date is whole and every name shows at least
// 16 average characters of the list's font (at the smallest size the list
// scrolls sideways for it); at the opening size nothing is reached by
// scrolling sideways. Long names, as the simulator's own.
TEST_F(AircraftWindowTest, AtItsOpeningSizeAndMaximizedTheFolderDatesAreWholeAndTheNamesReadable)
{
    ASSERT_TRUE(
        writeCompleteAircraft(QStringLiteral("Twin Otter"),
                              QStringLiteral("de Havilland Canada DHC-6 Twin Otter Series 300 Floats")));
    QMdiSubWindow *frame = openInArea(QSize(1600, 900));
    ASSERT_TRUE(frame);
    // openInArea returns the MDI frame, while the list belongs to the aircraft window inside it.
    // That window is the last entry of windows.
    const ListView &lvw = *windows.back()->lvwAircraft;
    ASSERT_GT(lvw.count(), 3);
    EXPECT_GE(lvw.width(), lvw.neededWidth());
    EXPECT_LE(frame->geometry().right(), area->viewport()->width());
    EXPECT_EQ(ListTexts_Faults(lvw), QStringList());
    EXPECT_FALSE(lvw.reportView()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Column_WholeInSight(lvw, QStringLiteral("Folder Date")));

    frame->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(ListTexts_Faults(lvw), QStringList());
    EXPECT_TRUE(Column_WholeInSight(lvw, QStringLiteral("Folder Date")));
    frame->showNormal();
    frame->resize(200, 120);
    QApplication::processEvents();
    // Column_WholeInSight is left out at this size: the list may scroll sideways here, so a folder
    // date can be whole without lying in the visible part.
    EXPECT_EQ(ListTexts_Faults(lvw), QStringList());
}

// The smallest size is checked from two sides. The form must measure its minimum in twips again
// after the drag, and at that size each button of the bottom row must lie wholly inside the frame.
// A minimum that forgot the frame's title bar or borders would pass the first check and fail the
// second.
TEST_F(AircraftWindowTest, InTheMainWindowsAreaTheSmallestWindowShowsItsWholeButtonRow)
{
    QMdiSubWindow *frame = openInArea(QSize(1200, 800));
    ASSERT_TRUE(frame);
    frmAircraft_Edit *window = windows.back();
    // The user drags the frame smaller than it may be: it springs back.
    frame->resize(200, 120);
    QApplication::processEvents();
    // Inside the area the size must be the minimum itself, not merely at least that: the frame was
    // asked for less, so the limit alone decides the result.
    EXPECT_EQ(Form_Height_Get(window), 6885);
    EXPECT_EQ(Form_Width_Get(window), 11415);
    const QRect client = frame->contentsRect();
    for (QWidget *button : std::initializer_list<QWidget *>{window->cmdHelp, window->cmdRebuild,
                                                           window->cmdAircraftAddons, window->cmdOK}) {
        // A button's own geometry is relative to its parent widget. Mapping its corner to the
        // frame puts it in the same coordinates as contentsRect, without which the two rectangles
        // could not be compared.
        const QRect shown(button->mapTo(frame, QPoint(0, 0)), button->size());
        EXPECT_TRUE(client.contains(shown)) << button->objectName().toStdString() << " bottom " << shown.bottom()
                                            << " of " << client.bottom();
    }
}

// The files under the SimObjects folder are recorded before the window opens and again after each
// row was selected and analyzed. The two records must be equal, so neither the loading, nor the
// odd files, nor the browsing may touch the disk.
TEST_F(AircraftWindowTest, OpeningWritesNothingAndHostileTitlesShowAsText)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Markup"), QStringLiteral("<b>x</b>")));
    // A file without a variant section, and one cut in the middle of a line.
    ASSERT_TRUE(SimulatorFixture::writeText(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\NoVariants")),
                                            QStringLiteral("[General]\nCategory=Airplane\n")));
    // Written as raw bytes, so that the file really ends within the sim line and has no line end
    // after it.
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Cut")),
                                             "[fltsim.0]\r\ntitle=Cut Jet\r\nsim=Cu"));
    const QString tree = WinePrefixFixture::hostPath(SimObjectsFolder);
    auto snapshot = [&tree] {
        QStringList entries;
        // Hidden files are included, so a file the window left behind under a hidden attribute
        // would show up as well.
        QDirIterator it(tree, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // The modification time stands beside the size because a file rewritten with the same
            // contents keeps its size; just the time gives such a write away.
            entries.append(info.filePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
                           QString::number(info.lastModified().toMSecsSinceEpoch()));
        }
        // The directory iterator promises no order, so the entries are sorted to make two records
        // comparable.
        entries.sort();
        return entries;
    };
    const QStringList before = snapshot();

    frmAircraft_Edit *window = open();
    drain(window);
    // Three folders were added but two rows are expected. The file holding just a [General]
    // section lists nothing, while the cut file still lists its variant, because the title line
    // before the cut is whole.
    EXPECT_EQ(window->lvwAircraft->count(), fx.expectedAircraft().size() + 2); // "<b>x</b>" and "Cut Jet"
    EXPECT_GE(rowOf(window, QStringLiteral("Cut Jet")), 0);
    choose(window, {QStringLiteral("<b>x</b>")});
    EXPECT_EQ(window->txtAircraftTitle->text(), QStringLiteral("<b>x</b>"));
    // A QLabel left to guess its format would take a text such as <b>x</b> for markup and show a
    // bold x. Plain text makes it show the characters as they stand in the file.
    EXPECT_EQ(window->lblAircraftSection->textFormat(), Qt::PlainText);
    // Browsing every variant writes nothing.
    for (int row = 0; row < window->lvwAircraft->count(); ++row) {
        window->lvwAircraft->setSelectedRows({row});
        // The analysis is called directly rather than left to the queue, so each row is really
        // read before the next one is selected.
        list(window).lvwAircraft_Analyze();
    }
    EXPECT_EQ(snapshot(), before);
}

// --- The details pane ------------------------------------------------------------------------------------

TEST_F(AircraftWindowTest, PaneShowsTheOneSelectedAircraft)
{
    // The third argument names the configuration file. Under Hidden.cfg the aircraft is still
    // listed, and its report has to carry the hidden note.
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Clean Hidden"), QStringLiteral("Clean Hidden Trainer"),
                                      QStringLiteral("Hidden.cfg")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("No Panel"), QStringLiteral("No Panel Trainer")));
    // Once this write has succeeded the panel folder surely exists. Removing the file again
    // therefore leaves a panel folder that lacks its panel.cfg, which is the case wanted here.
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        SimulatorFixture::aircraft(QStringLiteral("Airplanes\\No Panel")) + QStringLiteral("panel\\panel.cfg"), ""));
    QFile::remove(WinePrefixFixture::hostPath(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\No Panel")) +
                                              QStringLiteral("panel\\panel.cfg")));
    frmAircraft_Edit *window = open();
    drain(window);

    // A clean hidden aircraft: one line with the hidden note, no Repair.
    choose(window, {QStringLiteral("Clean Hidden Trainer")});
    EXPECT_TRUE(window->txtMessages->toPlainText().startsWith(
        QStringLiteral("No configuration problems were detected. ")));
    EXPECT_TRUE(window->txtMessages->toPlainText().contains(QStringLiteral("NOTE: This aircraft is hidden")));
    // isHidden tells whether the button itself was hidden, whichever tab is in front. isVisible
    // would also be false whenever the report's tab is not the current one, and would prove
    // nothing.
    EXPECT_TRUE(window->cmdRepair->isHidden());
    EXPECT_EQ(window->lblPanelAlias->text(), QStringLiteral("(None)"));
    EXPECT_EQ(window->lblAircraftSection->text(), QStringLiteral("fltsim.0"));
    EXPECT_EQ(primary(), QString());

    // A missing panel file: the label says so, the status bar warns, Repair shows.
    choose(window, {QStringLiteral("No Panel Trainer")});
    EXPECT_EQ(window->lblPanelFile->text(), QStringLiteral("(Configuration file does not exist.)"));
    EXPECT_EQ(primary(),
              QStringLiteral("This aircraft may have a configuration problem. View the Report for details."));
    EXPECT_FALSE(window->cmdRepair->isHidden());
    // Tab 3 carries the report, so its red caption points the user to the place the status bar
    // speaks of.
    EXPECT_EQ(window->tabstripAircraft->tabTextColor(3), QColor(255, 0, 0));

    // Two rows: the pane is off, Repair hidden, the file buttons stay on.
    choose(window, {QStringLiteral("No Panel Trainer"), QStringLiteral("Learjet 45")});
    EXPECT_EQ(list(window).lngSelectedItems_Total, 2);
    EXPECT_FALSE(window->txtAircraftTitle->isEnabled());
    EXPECT_FALSE(window->lblPanelFile->isEnabled());
    EXPECT_TRUE(window->txtAircraftTitle->text().isEmpty());
    EXPECT_TRUE(window->cmdRepair->isHidden());
    EXPECT_TRUE(window->cmdAircraftCfg->isEnabled());
    EXPECT_TRUE(window->cmdSoundCfg->isEnabled());
    // The warning belonged to the single selection before this one. It has to go although the
    // aircraft with the missing panel is still one of the two rows.
    EXPECT_EQ(primary(), QString());

    // None: the file buttons go off too.
    window->lvwAircraft->clearSelection();
    // Clearing the selection by code is followed by a direct call of the analysis, which is the
    // step that switches the buttons.
    list(window).lvwAircraft_Analyze();
    EXPECT_FALSE(window->cmdAircraftCfg->isEnabled());
}

// Report and Repair button share one frame. While the button shows, the report has to make room
// for it, and once it is hidden the report has to take that room back. Both directions are
// measured at the opening size and at a larger one, since a layout worked out once would be right
// at one size and wrong at the other.
TEST_F(AircraftWindowTest, TheRepairButtonCoversNoLineOfTheReport)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("No Panel"), QStringLiteral("No Panel Trainer")));
    QFile::remove(WinePrefixFixture::hostPath(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\No Panel")) +
                                              QStringLiteral("panel\\panel.cfg")));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Clean"), QStringLiteral("Clean Trainer")));
    frmAircraft_Edit *window = open();
    drain(window);
    // The report's tab is brought to the front first, so the geometry measured below is that of
    // widgets actually laid out on a shown page.
    window->tabstripAircraft->setCurrentIndex(3);
    // The list of sizes is built once, before the first resize, so its first entry remains the
    // opening size.
    for (const QSize size : {window->size(), QSize(1400, 900)}) {
        window->resize(size);
        QApplication::processEvents();
        choose(window, {QStringLiteral("No Panel Trainer")});
        ASSERT_FALSE(window->cmdRepair->isHidden());
        EXPECT_FALSE(window->cmdRepair->geometry().intersects(window->txtMessages->geometry()))
            << window->width();
        EXPECT_TRUE(window->frameReport->rect().contains(window->cmdRepair->geometry())) << window->width();
        // Without the button the report takes the frame's whole width again,
        // for a clean aircraft and for two rows.
        for (const QStringList &titles : {QStringList{QStringLiteral("Clean Trainer")},
                                          QStringList{QStringLiteral("No Panel Trainer"),
                                                      QStringLiteral("Clean Trainer")}}) {
            // The faulty aircraft is chosen before each of the two selections to bring the button
            // back. Without this the second round would start with the button already hidden, and
            // would not show that selecting two rows takes it away.
            choose(window, {QStringLiteral("No Panel Trainer")});
            choose(window, titles);
            ASSERT_TRUE(window->cmdRepair->isHidden());
            // The report's right edge must fall within about the last 10 pixels of the frame. In a
            // frame 500 wide it must lie beyond 490, which leaves space for a margin but not for a
            // button.
            EXPECT_GT(window->txtMessages->geometry().right(), window->frameReport->width() - 10)
                << window->width() << " " << titles.size() << " rows";
        }
    }
}

TEST_F(AircraftWindowTest, AMissingAircraftFileLeavesTheFieldsEmpty)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Vanishing"), QStringLiteral("Vanishing Trainer")));
    frmAircraft_Edit *window = open();
    drain(window);
    // The folder is deleted after the list was built, so the row is still there to be chosen and
    // it is the analysis that finds the file gone.
    ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Vanishing"))))
                    .removeRecursively());
    choose(window, {QStringLiteral("Vanishing Trainer")});
    EXPECT_EQ(window->lblAircraftConfigurationFile->text(), QStringLiteral("(Configuration file does not exist.)"));
    EXPECT_TRUE(window->txtAircraftTitle->text().isEmpty());
    EXPECT_FALSE(window->cmdRepair->isHidden());
}

// The list is filled from arrays set by hand, not from a scan, because a scan would not list an
// aircraft whose folder is gone. The unreadable one stands in the middle, so a date that slipped
// into the neighbouring row, or a loop that stopped at the failure, would show in the row named
// Three.
TEST_F(AircraftWindowTest, AFolderDateThatCannotBeReadStaysEmptyAndMatchesNoSearch)
{
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    // Between two readable folders, one that is gone.
    p.msarrayAircraftNames = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    p.msarrayAircraftConfigurationFiles = {SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172")),
                                           SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Gone")),
                                           SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Lear45"))};
    p.msarrayAircraftHeaders = QStringList(3, QStringLiteral("fltsim.0"));
    // The arrays run in parallel: entry n of each describes the same aircraft. Those that do not
    // matter here still get three empty entries, so that they match the three names in length.
    for (QStringList *array : {&p.msarrayAircraftManufacturers, &p.msarrayAircraftModels, &p.msarrayAircraftVariations,
                               &p.msarrayCreatedBy, &p.msarrayAircraftRoles, &p.msarrayAircraftCategories})
        *array = QStringList(3);
    p.mlngarrayAircraftState = {1, 1, 1};
    // This rebuilds the rows from the arrays as they stand. Form_Rebuild would load the aircraft
    // from disk again and replace what was just set.
    list(window).lvwAircraft_Rebuild(false);
    ListView *lvw = window->lvwAircraft;
    // columnFind counts from 1 and cell from 0, hence the 1 taken off.
    const int date = lvw->columnFind(QStringLiteral("Folder Date")) - 1;
    ASSERT_EQ(lvw->count(), 3);
    EXPECT_FALSE(lvw->item(rowOf(window, QStringLiteral("One")))->cell(date).isEmpty());
    EXPECT_TRUE(lvw->item(rowOf(window, QStringLiteral("Two")))->cell(date).isEmpty());
    EXPECT_FALSE(lvw->item(rowOf(window, QStringLiteral("Three")))->cell(date).isEmpty());

    // A search that only a date matches keeps the readable two.
    window->cboSearchBarCriteria->setEditText(QString::number(QDate::currentDate().year()));
    // The fixture's folders carry dates of the current year, and the three names hold no digits,
    // so the date cell alone can match. An unreadable date leaves its cell empty, and that row
    // drops out: three rows become two.
    list(window).lvwAircraft_Rebuild(false);
    EXPECT_EQ(lvw->count(), 2);
    EXPECT_EQ(rowOf(window, QStringLiteral("Two")), -1);
}

// --- Editing --------------------------------------------------------------------------------------------

TEST_F(AircraftWindowTest, AnEditedTitleIsAskedAboutAtTheNextSelectionAndAtTheCloseBox)
{
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Learjet 45")});
    EXPECT_FALSE(window->cmdSaveAircraftIdentity->isEnabled());
    window->txtAircraftTitle->setText(QStringLiteral("Learjet 45 Renamed"));
    // The identity fields and the description have a Save button each. An edit enables the one of
    // its own group and leaves the other off.
    EXPECT_TRUE(window->cmdSaveAircraftIdentity->isEnabled());
    EXPECT_FALSE(window->cmdSaveAircraftDescription->isEnabled());

    // The answer is planned before the selection changes, because the question comes up while
    // choose is still at work.
    boxes.plan(vbNo);
    choose(window, {QStringLiteral("Extra 300S")});
    ASSERT_EQ(boxes.count(), 1);
    // The question names the aircraft by its stored title, not by the text 'Learjet 45 Renamed'
    // just typed into the box.
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Save changes to 'Learjet 45'?"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Save"));
    EXPECT_EQ(selectedTitles(window), QStringList{QStringLiteral("Extra 300S")});
    EXPECT_EQ(window->txtAircraftTitle->text(), QStringLiteral("Extra 300S"));
    // After No the row must still be found under its old title, so the rename reached neither the
    // file nor the list.
    EXPECT_GE(rowOf(window, QStringLiteral("Learjet 45")), 0);

    // The close box asks too.
    window->txtAircraftTitle->setText(QStringLiteral("Extra 300S Renamed"));
    boxes.plan(vbNo);
    window->close();
    QApplication::processEvents();
    // The boxes are not cleared in between, so the count runs on: one question at the selection
    // and one at the close box make 2.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Save changes to 'Extra 300S'?"));
}

TEST_F(AircraftWindowTest, SaveWritesTheFileAndTellsTheOtherWindows)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Editable"), QStringLiteral("Editable Trainer")));
    auto *other = new CFormBase(QStringLiteral("frmOther"));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Editable Trainer")});
    // The text holds a semicolon, a slash and a line break, the three characters that are stored
    // in an escaped form.
    window->txtAircraftDescription->setPlainText(QStringLiteral("Fast; light/agile\nLine 2"));
    EXPECT_TRUE(window->cmdSaveAircraftDescription->isEnabled());
    EXPECT_FALSE(window->cmdSaveAircraftIdentity->isEnabled());
    window->cmdSaveAircraftDescription->click();
    EXPECT_EQ(primary(), QStringLiteral("Aircraft details were saved."));
    // 20 is the level at which an aircraft window rebuilds when it is next activated. The save
    // leaves it in the Tag of the other form, while the saving window's own Tag stays empty, so
    // that it does not reload on account of its own save.
    EXPECT_EQ(other->Tag, QStringLiteral("20"));
    EXPECT_TRUE(window->Tag.isEmpty());
    const QByteArray file =
        WinePrefixFixture::readFile(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Editable")));
    EXPECT_TRUE(file.contains("description=Fast\\s light\\/agile\\nLine 2\r\n")) << file.constData();
    EXPECT_FALSE(window->cmdSaveAircraftDescription->isEnabled());
    delete other;
}

TEST_F(AircraftWindowTest, ASaveThatCannotWriteKeepsTheFileAndTheEditsAndSaysWhy)
{
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Locked"), QStringLiteral("Locked Trainer")));
    const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Locked"));
    const QByteArray before = WinePrefixFixture::readFile(cfg);
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Locked Trainer")});
    // The text is far longer than the 10 bytes of growth the first case allows, so writing the
    // whole new file must hit the limit.
    const QString edited = QString(4000, QLatin1Char('x'));
    // What the user sees after Save: 0 when the edits stay unsaved and the
    // failure is told.
    auto saveFails = [&] {
        // Earlier messages are dropped first, so that the list holds just what this save reports.
        status.primaryTexts.clear();
        window->txtAircraftDescription->setPlainText(edited);
        window->cmdSaveAircraftDescription->click();
        // Each check returns its own number. Run in a child process, the function can report
        // through its result alone, and the number tells whether the file, the edits or the
        // message was wrong.
        if (WinePrefixFixture::readFile(cfg) != before)
            return 1;
        if (!window->cmdSaveAircraftDescription->isEnabled() || window->txtAircraftDescription->toPlainText() != edited)
            return 2;
        if (!status.primary.startsWith(QStringLiteral("Could not update the aircraft configuration file.")))
            return 3;
        return 0;
    };

    // A full disk.
    EXPECT_EQ(ChildProcess_Run({before.size() + 10, false}, saveFails), 0);
    // Read once more from this process after the child has ended: a save that broke off must not
    // have left a shortened file behind.
    EXPECT_EQ(WinePrefixFixture::readFile(cfg), before);

    // A read-only file.
    const QString host = WinePrefixFixture::hostPath(cfg);
    ASSERT_TRUE(QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(saveFails(), 0);
    QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// An edit left in its box shows in the list before it is saved, so dropping the edit has to
// restore two places, the field and the row. Both ways of dropping it are tried: Undo, and No to
// the question at the next selection.
TEST_F(AircraftWindowTest, UndoAndNoPutTheStoredValuesBackIntoTheRowsLeft)
{
    frmAircraft_Edit *window = open();
    drain(window);
    CListViewSupport &columns = *list(window).CListViewSupport;
    // Manufacturer is not among the columns the window opens with, so it is added here; otherwise
    // no cell would show the edit. The new columns take effect with the rebuild that follows.
    columns.colColumnHeadings_Current_Set({QStringLiteral("Manufacturer"), QStringLiteral("Name"),
                                           QStringLiteral("Order")});
    presenter(window).Form_Rebuild(false, false);
    drain(window);
    const int manufacturer = window->lvwAircraft->columnFind(QStringLiteral("Manufacturer")) - 1;
    // The row is looked up by title at each call, so the result stays right if the list is rebuilt
    // in between. This works because the test never edits a title.
    auto cell = [&](const QString &title) {
        return window->lvwAircraft->item(rowOf(window, title))->cell(manufacturer);
    };
    ASSERT_EQ(cell(QStringLiteral("Learjet 45")), QStringLiteral("Learjet"));

    // Leaving the box shows the edit in the row; Undo takes it back from field and row.
    choose(window, {QStringLiteral("Learjet 45")});
    window->txtIdentity_Manufacturer->setText(QStringLiteral("Bombardier"));
    leave(window->txtIdentity_Manufacturer);
    EXPECT_EQ(cell(QStringLiteral("Learjet 45")), QStringLiteral("Bombardier"));
    window->cmdUndoAircraftIdentity->click();
    EXPECT_EQ(window->txtIdentity_Manufacturer->text(), QStringLiteral("Learjet"));
    EXPECT_EQ(cell(QStringLiteral("Learjet 45")), QStringLiteral("Learjet"));
    EXPECT_FALSE(window->cmdUndoAircraftIdentity->isEnabled());

    // No at the question: the row left shows its stored value, the new row its own.
    window->txtIdentity_Manufacturer->setText(QStringLiteral("Bombardier"));
    leave(window->txtIdentity_Manufacturer);
    boxes.plan(vbNo);
    choose(window, {QStringLiteral("Cessna Skyhawk 172SP")});
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(cell(QStringLiteral("Learjet 45")), QStringLiteral("Learjet"));
    // Both rows are checked because the selection has already moved on when the old value is put
    // back. A restore aimed at the current row would write Learjet over Cessna.
    EXPECT_EQ(cell(QStringLiteral("Cessna Skyhawk 172SP")), QStringLiteral("Cessna"));
}

// --- The queue --------------------------------------------------------------------------------------------

TEST_F(AircraftWindowTest, ClicksQueueOneAnalysisAndMessagesAreShownNotRun)
{
    frmAircraft_Edit *window = open();
    drain(window);
    QWidget *viewport = window->lvwAircraft->reportView()->viewport();
    // Ten clicks run twice over rows 0 to 4, so each click lands on another row than the one
    // before. They must still leave a single command in the queue, not ten.
    for (int i = 0; i < 10; ++i) {
        const QRect row = window->lvwAircraft->reportView()->visualRect(
            window->lvwAircraft->reportView()->model()->index(i % 5, 0));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, row.center());
    }
    EXPECT_EQ(queue(window).commands(), QStringList{QStringLiteral("Run lvwAircraft_Analyze")});
    drain(window);

    // A removed aircraft's title that holds a command word is only shown.
    const QStringList analyzed = list(window).Items_Analyzed();
    // The last click was i = 9, on row 4, and that row was analyzed. Selecting row 3 without an
    // analysis makes a wrongly run command visible: Items_Analyzed would then change.
    window->lvwAircraft->setSelectedRows({3});
    // The text after 'Issue Message:' contains a complete command. A queue that searched its
    // entries for command words, instead of going by how the entry begins, would run it.
    queue(window).add(QStringLiteral("Issue Message:'Run lvwAircraft_Analyze' was removed."), false);
    tick(window);
    EXPECT_EQ(primary(), QStringLiteral("'Run lvwAircraft_Analyze' was removed."));
    EXPECT_EQ(list(window).Items_Analyzed(), analyzed);
    EXPECT_TRUE(queue(window).queue().isEmpty());
}

TEST_F(AircraftWindowTest, TheTitleCheckFollowsFullReloadsOnly)
{
    const QString check = QStringLiteral("Call CAircraftMgr.Aircraft_Titles_Validate");
    frmAircraft_Edit *window = open();
    // Opening is a full load, so it queues the title check once. The search further down rebuilds
    // the rows as well but must queue none.
    EXPECT_EQ(queue(window).commands().count(check), 1);
    drain(window);

    window->cboSearchBarCriteria->setEditText(QStringLiteral("Learjet"));
    window->cmdSearch->click();
    EXPECT_EQ(window->lvwAircraft->count(), 2);
    EXPECT_EQ(queue(window).commands().count(check), 0);
    drain(window);

    int key = Qt::Key_F5;
    window->Form_KeyDown(key, 0);
    // Form_KeyDown gets the key by reference and sets it to 0 once it has handled it, which keeps
    // the focused control from acting on it too.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(queue(window).commands().count(check), 1);

    // A check that corrects the duplicate titles reloads once and leaves no
    // check behind.
    window->cboSearchBarCriteria->setEditText(QString());
    window->cmdSearch->click();
    Registry_SaveSetting(kEdit, QStringLiteral("Aircraft Title Checks"), QStringLiteral("1"));
    // A counted number of ticks is used instead of a drain. A drain would also run a check queued
    // anew by the reload, and so hide the very thing that must not happen.
    for (int i = 0; i < 3; ++i)
        tick(window);
    EXPECT_EQ(queue(window).commands().count(check), 0);
    QStringList titles;
    for (int row = 0; row < window->lvwAircraft->count(); ++row)
        if (window->lvwAircraft->item(row)->text().startsWith(QLatin1String("Dup Title")))
            titles.append(window->lvwAircraft->item(row)->text());
    EXPECT_EQ(titles.size(), 3);
    // removeDuplicates returns how many entries it took out, so 0 means that the three titles now
    // all differ.
    EXPECT_EQ(titles.removeDuplicates(), 0) << titles.join(QStringLiteral(", ")).toStdString();
    drain(window);
    EXPECT_TRUE(primary().contains(QStringLiteral("corrected 3 aircraft title conflicts"))) << primary().toStdString();
}

// --- Reselection after a reload ----------------------------------------------------------------------------

TEST_F(AircraftWindowTest, AReloadKeepsTheSelectedAircraftWhereverItsOrderMoved)
{
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("Learjet 45")});
    const QString order = orderOf(window, rowOf(window, QStringLiteral("Learjet 45")));
    // The new title sorts ahead of the others and pushes each later aircraft down by one: an Order
    // of 5 would become 6. A reselection that went by the old number would land on a neighbour of
    // the Learjet.
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Aardvark"), QStringLiteral("AAA Aardvark")));
    int key = Qt::Key_F5;
    window->Form_KeyDown(key, 0);
    drain(window);
    EXPECT_EQ(selectedTitles(window), QStringList{QStringLiteral("Learjet 45")});
    EXPECT_EQ(orderOf(window, rowOf(window, QStringLiteral("Learjet 45"))), QString::number(order.toInt() + 1));
    EXPECT_EQ(window->txtAircraftTitle->text(), QStringLiteral("Learjet 45"));
}

TEST_F(AircraftWindowTest, RemovingAVariantSelectsTheOneAboveIt)
{
    const QString root = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\AAA Removable"));
    // The complete aircraft is written first for its other files. Its Aircraft.cfg is then
    // replaced by one with four variants, whose titles put them at the top of the list.
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("AAA Removable"), QStringLiteral("AAA Removable 0")));
    QString text;
    for (int n = 0; n < 4; ++n)
        text += SimulatorFixture::variant(n, QStringLiteral("AAA Removable %1").arg(n), QStringLiteral("Plane"),
                                          QStringLiteral("panel=\nsound=\n"));
    ASSERT_TRUE(SimulatorFixture::writeText(root + QStringLiteral("Aircraft.cfg"),
                                            text + QStringLiteral("[General]\nCategory=Airplane\n")));
    frmAircraft_Edit *window = open();
    drain(window);
    ASSERT_EQ(orderOf(window, rowOf(window, QStringLiteral("AAA Removable 0"))), QStringLiteral("0"));

    // Order 0 removed: Order 1 is selected.
    choose(window, {QStringLiteral("AAA Removable 0")});
    boxes.plan(vbYes);
    list(window).Item_Aircraft_RemoveVariant();
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Removal"));
    ASSERT_EQ(window->lvwAircraft->selectedRows().size(), 1);
    EXPECT_EQ(orderOf(window, window->lvwAircraft->selectedRows().first()), QStringLiteral("1"));
    // The new selection is in place as soon as the command returns, whereas the result text waits
    // in the queue and is shown after the drain.
    drain(window);
    EXPECT_EQ(primary(), QStringLiteral("'AAA Removable 0' was removed."));

    // Order 2 removed: Order 1 is selected.
    choose(window, {QStringLiteral("AAA Removable 3")});
    // The first removal renumbered the rows: variants 1, 2 and 3 now hold the Orders 0, 1 and 2.
    // Removable 3 therefore has Order 2, and the row above it Order 1.
    ASSERT_EQ(orderOf(window, rowOf(window, QStringLiteral("AAA Removable 3"))), QStringLiteral("2"));
    boxes.plan(vbYes);
    list(window).Item_Aircraft_RemoveVariant();
    ASSERT_EQ(window->lvwAircraft->selectedRows().size(), 1);
    EXPECT_EQ(orderOf(window, window->lvwAircraft->selectedRows().first()), QStringLiteral("1"));
    EXPECT_FALSE(WinePrefixFixture::readFile(root + QStringLiteral("Aircraft.cfg")).contains("AAA Removable 3"));
}

// The analysis of a newly selected row is queued, so for a moment the pane still belongs to the
// row before. Delete pressed in that moment must ask about the row now selected, since the removal
// would otherwise hit an aircraft the user has already left.
TEST_F(AircraftWindowTest, DeleteRightAfterAKeyboardMoveActsOnTheNewRow)
{
    QString text;
    for (int n = 0; n < 2; ++n)
        text += SimulatorFixture::variant(n, QStringLiteral("AAA Pair %1").arg(n), QStringLiteral("Plane"));
    ASSERT_TRUE(SimulatorFixture::writeText(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\AAA Pair")),
                                            text + QStringLiteral("[General]\nCategory=Airplane\n")));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("AAA Pair 0")});
    QAbstractItemView *view = window->lvwAircraft->reportView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(selectedTitles(window), QStringList{QStringLiteral("AAA Pair 1")});
    // This tag shows that the move to the new row has not been worked off yet, so the Delete below
    // really arrives in between.
    EXPECT_EQ(window->lvwAircraft->tag(), QStringLiteral("click event in progress"));
    boxes.plan(vbNo);
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(boxes.count(), 1);
    // section with 1, 1 takes what stands between the first and the second quote mark: a prompt
    // ending in remove 'AAA Pair 1'? yields AAA Pair 1.
    EXPECT_EQ(boxes.last().prompt.section(QLatin1Char('\''), 1, 1), QStringLiteral("AAA Pair 1"));
    EXPECT_TRUE(queue(window).commands().isEmpty() ||
                !queue(window).commands().contains(QStringLiteral("Run lvwAircraft_Analyze")));
}

// The only variant of an aircraft.cfg is the aircraft itself: the menu
// withholds Remove from it, and neither Delete (in the list or the tree) nor
// any other key does what the menu withholds.
TEST_F(AircraftWindowTest, TheKeysWithholdWhatTheMenuWithholds)
{
    const QString root = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\AAA Single"));
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("AAA Single"), QStringLiteral("AAA Single")));
    const QByteArray before = WinePrefixFixture::readFile(root + QStringLiteral("Aircraft.cfg"));
    frmAircraft_Edit *window = open();
    drain(window);
    choose(window, {QStringLiteral("AAA Single")});
    ASSERT_EQ(window->txtAircraftTitle->text(), QStringLiteral("AAA Single"));

    // The menu's rule for this aircraft.
    frmContextMenus menus;
    EXPECT_TRUE(list(window).ContextMenu_ItemUnavailable(menus, QStringLiteral("Remove"), {}, 1));
    // The menu and the keys ask through different functions. Both must give the same answer for
    // the same aircraft, and Add must remain available, so the rule concerns the removal and not
    // the aircraft as a whole.
    EXPECT_TRUE(list(window).Command_Unavailable("mnuAircraftVariant_Remove"));
    EXPECT_FALSE(list(window).Command_Unavailable("mnuAircraftVariant_Add"));

    QTreeWidget *tvw = window->tvwAircraft;
    QTreeWidgetItem *node = nullptr;
    for (QTreeWidgetItemIterator it(tvw); *it && !node; ++it)
        if ((*it)->text(0) == QStringLiteral("AAA Single"))
            node = *it;
    ASSERT_TRUE(node);
    struct Case {
        const char *name;
        QWidget *target;
    } cases[] = {
        {"Delete in the list", window->lvwAircraft->reportView()},
        {"Delete in the tree", tvw},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing also sets the count back, so the check for 0 boxes covers this case alone.
        boxes.clear();
        // Were it asked, the user would agree.
        boxes.plan({vbYes, vbYes});
        c.target->setFocus();
        QTest::keyClick(c.target, Qt::Key_Delete);
        drain(window);
        // The refusal has to come before the question. With Yes planned, a question that did slip
        // through would go on to the removal, and the comparison of the file would fail too.
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(WinePrefixFixture::readFile(root + QStringLiteral("Aircraft.cfg")), before);
        EXPECT_GE(rowOf(window, QStringLiteral("AAA Single")), 0);
        EXPECT_EQ(primary(),
                  QStringLiteral("'AAA Single' is the only variant of its aircraft and cannot be removed."));
        // The message is wiped so that the second case cannot pass on the text left by the first.
        ControlStatusBar_PanelText_Set(QString());
        choose(window, {QStringLiteral("AAA Single")});
    }

    // With a second variant beside it, the menu offers Remove and Delete
    // removes as Remove does.
    ASSERT_TRUE(SimulatorFixture::writeText(
        root + QStringLiteral("Aircraft.cfg"),
        SimulatorFixture::variant(0, QStringLiteral("AAA Single"), QStringLiteral("Plane"),
                                  QStringLiteral("model=\npanel=\nsound=\ntexture=\n")) +
            SimulatorFixture::variant(1, QStringLiteral("AAA Single Two"), QStringLiteral("Plane"),
                                      QStringLiteral("model=\npanel=\nsound=\ntexture=\n")) +
            QStringLiteral("[General]\nCategory=Airplane\n")));
    // The file was rewritten behind the window's back, so the window has to load it again before
    // it can list the second variant.
    presenter(window).Form_Rebuild(false, false);
    drain(window);
    choose(window, {QStringLiteral("AAA Single Two")});
    EXPECT_FALSE(list(window).ContextMenu_ItemUnavailable(menus, QStringLiteral("Remove"), {}, 1));
    EXPECT_FALSE(list(window).Command_Unavailable("mnuAircraftVariant_Remove"));
    boxes.clear();
    boxes.plan(vbYes);
    window->lvwAircraft->reportView()->setFocus();
    QTest::keyClick(window->lvwAircraft->reportView(), Qt::Key_Delete);
    drain(window);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.calls().first().title, QStringLiteral("Confirm Removal"));
    EXPECT_EQ(primary(), QStringLiteral("'AAA Single Two' was removed."));
    // rowOf gives -1 for a title that is not in the list.
    EXPECT_LT(rowOf(window, QStringLiteral("AAA Single Two")), 0);
}

// --- Activation, keys, pickers ------------------------------------------------------------------------------

class RecordingHelp : public IHelpService
{
public:
    // Installing returns the service that was in place, and the destructor puts it back. The
    // object registers its own address, so it must live as long as help may be asked for, and
    // nested ones must end in reverse order.
    RecordingHelp() : m_previous(HelpService_Install(this)) {}
    ~RecordingHelp() override { HelpService_Install(m_previous); }
    // The contents page is recorded as 0 and a topic under its number, so one list shows both what
    // was opened and how often.
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;

private:
    IHelpService *m_previous;
};

// Tag carries the level of a change made elsewhere. It is set by hand here, as a save in another
// window would do it, and the new aircraft on disk reveals whether the activation really loaded
// again.
TEST_F(AircraftWindowTest, ActivationRebuildsOnADataChangeLevelOnly)
{
    frmAircraft_Edit *window = open();
    drain(window);
    const int rows = window->lvwAircraft->count();
    ASSERT_TRUE(writeCompleteAircraft(QStringLiteral("Late"), QStringLiteral("Late Trainer")));
    window->Tag = QStringLiteral("5");
    window->Form_Activate();
    EXPECT_EQ(window->lvwAircraft->count(), rows);
    window->Tag = QStringLiteral("20");
    window->Form_Activate();
    EXPECT_EQ(window->lvwAircraft->count(), rows + 1);
    // The rebuild uses the level up. Left in place, it would make each later activation load
    // everything again.
    EXPECT_TRUE(window->Tag.isEmpty());

    RecordingHelp help;
    int key = Qt::Key_F1;
    window->Form_KeyDown(key, 0);
    EXPECT_EQ(help.topics, QList<int>{1190});
    EXPECT_EQ(key, 0);
    // Keys with another shift state stay with the focused control.
    key = Qt::Key_H;
    window->Form_KeyDown(key, 3);
    // A key that was not handled must keep its value, since 0 would swallow it before the focused
    // control sees it.
    EXPECT_EQ(key, int(Qt::Key_H));
}

class FakePicker : public CFormBase, public IContentSelectDialog
{
public:
    // Closing merely hides this form, so a plain close would leave it alive. That lets the test
    // tell a picker put aside from one unloaded for good.
    FakePicker() : CFormBase(QStringLiteral("frmPanel_Select")) { setHidesOnClose(true); }
    void Caption_Set(const QString &) override {}
    void ParentCurrentlySelectedItem_Set(const QString &) override {}
    void Select_DiscardUnwantedItems() override {}
    void Positioner_Set(const QString &) override {}
    void Select_Positioner() override {}
    void PerformTrueUnload_Set(bool value) override { trueUnload = value; }
    void List_SetFocus() override {}
    void Show_Modal() override {}
    void Select_AddBackDiscardedItems() override {}
    bool ExitTypeCancel() const override { return true; }
    bool trueUnload = false;
};

TEST_F(AircraftWindowTest, AFullReloadLetsTheCachedPickersGo)
{
    int made = 0;
    // A QPointer turns null when its object is destroyed, so the test can watch the picker's end
    // without touching freed memory.
    QPointer<FakePicker> last;
    // The factory function refers to the local variables made and last, so it must not stay
    // registered after the test. The last line replaces it with an empty one.
    Forms_Factory_Register(QStringLiteral("frmPanel_Select"), [&] {
        ++made;
        last = new FakePicker;
        return last.data();
    });
    frmAircraft_Edit *window = open();
    drain(window);
    CAircraftPresentationManager &p = presenter(window);
    p.Panels_LoadSelectPanelsForm();
    p.Panels_LoadSelectPanelsForm();
    // The second load must find the picker of the first one, so the factory has run once for two
    // calls.
    EXPECT_EQ(made, 1);
    ASSERT_NE(p.PanelPicker(), nullptr);

    // A search keeps it; a full reload unloads it for good.
    window->cmdSearch->click();
    EXPECT_TRUE(p.mboolSelectPanelsFormIsLoaded);
    // The next picker created will overwrite last, so the present one is kept in a pointer of its
    // own.
    QPointer<FakePicker> first = last;
    p.Form_Rebuild(false, false);
    EXPECT_FALSE(p.mboolSelectPanelsFormIsLoaded);
    EXPECT_TRUE(p.mboolNeedToLoadSelectPanelsForm);
    // The picker is still there at this point because its deletion is deferred. That leaves time
    // to read the flag it was given.
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->trueUnload);
    QApplication::processEvents();
    // processEvents does not deliver deferred deletions posted outside a running event loop, so
    // they are sent explicitly. Without this the picker would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    p.Panels_LoadSelectPanelsForm();
    // With the old picker gone, the next load has to ask the factory again, which brings the count
    // from 1 to 2.
    EXPECT_EQ(made, 2);
    Forms_Factory_Register(QStringLiteral("frmPanel_Select"), {});
}

} // namespace tarvo_test_AircraftWindow
