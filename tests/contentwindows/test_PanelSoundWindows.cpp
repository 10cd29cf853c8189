// The panel and sound windows themselves: edit windows opened by name, each
// with its own presenter; rebuilds on activation after other windows changed
// data; the edit windows' and pickers' keys; the pickers as the panel and
// sound managers drive them, their OK, Cancel and close box.
#include "PanelSoundEditTestSupport.h"

#include "contentwindows/CPanelPresentationManager.h"
#include "contentwindows/CSoundPresentationManager.h"
#include "contentwindows/frmPanel_Select.h"
#include "contentwindows/frmSound_Select.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSoundMgr.h"
#include "ui/modFormsByName.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTreeView>

#include "support/WidgetGeometry.h"

namespace tarvo_test_PanelSoundWindows {

using PanelSoundWindowsTest = PanelSoundEditTest;

void activate(QWidget *window)
{
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(window, &event);
}

TEST_F(PanelSoundWindowsTest, EditWindowsOpenByNameEachWithItsOwnPresenterAndList)
{
    frmPanelSound_Window *first = openWindow(false);
    frmPanelSound_Window *second = openWindow(false);
    frmPanelSound_Window *sounds = openWindow(true);
    ASSERT_TRUE(first && second && sounds);
    EXPECT_NE(first, second);
    EXPECT_NE(first->Presenter(), second->Presenter());
    EXPECT_EQ(first->windowTitle(), "Edit Panels");
    EXPECT_EQ(sounds->windowTitle(), "Edit Sounds");
    EXPECT_EQ(first->findChild<ListView *>(QStringLiteral("lvwPanels")), &listOf(*first));
    EXPECT_EQ(sounds->findChild<ListView *>(QStringLiteral("lvwSounds")), &listOf(*sounds));
    EXPECT_TRUE(first->findChild<QPushButton *>(QStringLiteral("cmdRebuild")));
    EXPECT_FALSE(first->findChild<QPushButton *>(QStringLiteral("cmdCancel")));
    EXPECT_EQ(first->controls.cmdOK->text(), "&OK");
    EXPECT_TRUE(first->Presenter()->boolAllowChangesToAffectData);
    EXPECT_FALSE(first->Presenter()->boolSelectMode);
    EXPECT_GE(rowOf(&listOf(*first), nameOf(QStringLiteral("C172\\panel"))), 0);
    EXPECT_GE(rowOf(&listOf(*sounds), nameOf(QStringLiteral("C172\\sound"))), 0);

    // Closing one leaves the other working.
    first->cmdOK_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows.first());
    selectNames(*second, {nameOf(QStringLiteral("Lear45\\panel"))});
    EXPECT_EQ(second->Presenter()->DetailText_ConfigurationFile(), panelCfg(QStringLiteral("Lear45")));
}

TEST_F(PanelSoundWindowsTest, AtTheDefaultSizeTheFolderDateAndTheWholeReportAreInSight)
{
    // A package with a long name whose configuration names a missing file.
    const QString longName = QStringLiteral("de Havilland Canada DHC-6 Twin Otter Series 300 Floats");
    write(panelCfg(longName), "[Window Titles]\nwindow00=Main\n[Window00]\ngauge00=nothere,1,1\n");
    write(soundCfg(longName), "[fltsim]\n[ENGINE]\nfilename=gone\n");
    // And a healthy one.
    write(panelCfg("Clean"), "[Window Titles]\nwindow00=Main\n[Window00]\nfile=main\ngauge00=asi,1,1\n");
    write(SimulatorFixture::aircraft("Airplanes\\Clean") + "panel\\MAIN.bmp", "B");
    write(GaugesFolder + "asi.gau", "G");
    write(soundCfg("Clean"), "[fltsim]\n[ENGINE]\nfilename=e\n");
    write(SimulatorFixture::aircraft("Airplanes\\Clean") + "sound\\E.WAV", "W");
    for (const bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "sounds" : "panels");
        frmPanelSound_Window *w = openWindow(sound);
        ASSERT_TRUE(w);
        QApplication::processEvents();
        EXPECT_TRUE(Column_RightEdgeVisible(listOf(*w), QStringLiteral("Folder Date")));
        EXPECT_GE(listOf(*w).columnWidth(1), listOf(*w).reportView()->viewport()->width() / 3);

        const CPanelSoundWindowControls &c = w->controls;
        selectNames(*w, {nameOf(longName + (sound ? "\\sound" : "\\panel"))});
        ASSERT_FALSE(c.cmdRepair->isHidden());
        if (!sound) {
            // A panel without a picture: its place says so, rather than stand
            // blank beside the list.
            ASSERT_TRUE(c.imagePanel->pixmap().isNull());
            EXPECT_FALSE(Widget_DrawsNothing(*c.imagePanel));
        }
        // The button covers no line of the report and stays inside its frame.
        EXPECT_FALSE(c.cmdRepair->geometry().intersects(c.txtMessages->geometry()));
        EXPECT_TRUE(c.frameReport->rect().contains(c.cmdRepair->geometry()));
        // Without the button the report takes the frame's whole width again.
        selectNames(*w, {nameOf(sound ? "Clean\\sound" : "Clean\\panel")});
        ASSERT_TRUE(c.cmdRepair->isHidden());
        EXPECT_GT(c.txtMessages->geometry().right(), c.frameReport->width() - 10);
    }
}

// A panel picture twice as wide as high for the aircraft's panel.
bool widePanelPicture_Write(const QString &aircraft)
{
    QImage picture(800, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    const QString thumbnail = SimulatorFixture::aircraft("Airplanes\\" + aircraft) + "panel\\Thumbnail.jpg";
    if (!WinePrefixFixture::writeFile(thumbnail, QByteArray()))
        return false;
    return picture.save(WinePrefixFixture::hostPath(thumbnail), "JPG");
}

// In the main window's area of a 1600 x 1000 screen, with no settings and a
// wide panel picture shown: Edit Panels keeps its list the room it needs
// beside the picture, and at its opening size, maximized and at its smallest
// size every folder date is whole and every name shows at least 16 average
// characters of the list's font; at the opening size nothing is reached by
// scrolling sideways.
TEST_F(PanelSoundWindowsTest, EditPanelsOpensWithWholeFolderDatesAndReadableNames)
{
    const QString wide = QStringLiteral("de Havilland Canada DHC-6 Twin Otter Series 300 Floats");
    write(panelCfg(wide), "[Window Titles]\nwindow00=Main\n");
    ASSERT_TRUE(widePanelPicture_Write(wide));
    QMdiArea area;
    area.resize(1600, 900);
    area.show();
    MdiArea_Install(&area);
    const auto uninstall = qScopeGuard([] { MdiArea_Install(nullptr); });
    frmPanelSound_Window *w = openWindow(false);
    ASSERT_TRUE(w);
    selectNames(*w, {nameOf(wide + "\\panel")});
    drain(*w);
    QApplication::processEvents();
    ASSERT_FALSE(w->controls.imagePanel->pixmap().isNull());
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_TRUE(frame);
    const ListView &list = listOf(*w);
    EXPECT_LE(frame->geometry().right(), area.viewport()->width());
    EXPECT_EQ(ListTexts_Faults(list), QStringList());
    EXPECT_FALSE(list.reportView()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Column_WholeInSight(list, QStringLiteral("Folder Date")));
    const QSize opening = frame->size();

    frame->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(ListTexts_Faults(list), QStringList());
    EXPECT_TRUE(Column_WholeInSight(list, QStringLiteral("Folder Date")));
    frame->showNormal();
    frame->resize(200, 120);
    QApplication::processEvents();
    ASSERT_LT(frame->width(), opening.width());
    EXPECT_EQ(ListTexts_Faults(list), QStringList());
}

// A wide panel picture gives way to the list's names before they are cut: a
// window that opens larger than its smallest size shows each name at least
// as whole as the smallest does.
TEST_F(PanelSoundWindowsTest, EditPanelsShowsNoLessOfItsNamesAtItsOpeningSizeThanAtItsSmallest)
{
    for (const char *aircraft : {"Cub Repaint", "Piper Cub Addon"})
        write(panelCfg(QString::fromLatin1(aircraft)), "[Window Titles]\nwindow00=Main\n");
    ASSERT_TRUE(widePanelPicture_Write(QStringLiteral("Cub Repaint")));
    QMdiArea area;
    area.resize(1600, 900);
    area.show();
    MdiArea_Install(&area);
    const auto uninstall = qScopeGuard([] { MdiArea_Install(nullptr); });
    frmPanelSound_Window *w = openWindow(false);
    ASSERT_TRUE(w);
    selectNames(*w, {nameOf(QStringLiteral("Cub Repaint\\panel"))});
    drain(*w);
    QApplication::processEvents();
    ASSERT_FALSE(w->controls.imagePanel->pixmap().isNull());
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_TRUE(frame);
    const ListView &list = listOf(*w);
    const auto shown = [&list] {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << Cell_ShownText(list, row, list.columnText(1));
        return texts;
    };
    const QStringList opening = shown();
    const int openingWidth = frame->width();
    frame->resize(200, 120);
    QApplication::processEvents();
    ASSERT_LT(frame->width(), openingWidth);
    const QStringList smallest = shown();
    ASSERT_EQ(opening.size(), smallest.size());
    for (qsizetype row = 0; row < opening.size(); ++row) {
        if (smallest.at(row) == list.item(int(row))->cell(0)) {
            EXPECT_EQ(opening.at(row), smallest.at(row));
        }
    }
}

TEST_F(PanelSoundWindowsTest, ActivationRebuildsOnTheLevelsEachKindWatches)
{
    frmPanelSound_Window *panels = openWindow(false);
    frmPanelSound_Window *sounds = openWindow(true);
    ASSERT_TRUE(panels && sounds);
    struct Step {
        const char *level;
        bool panelRebuilds, soundRebuilds;
    };
    // 30 is the panels' level, 40 the sounds'; 10 and 20 concern both.
    const Step steps[] = {{"30", true, false}, {"40", false, true}, {"20", true, true}, {"10", true, true}};
    for (const Step &step : steps) {
        const std::string what = step.level;
        for (frmPanelSound_Window *w : {panels, sounds}) {
            w->Presenter()->Form_Rebuild(false, false); // back to a known state, Tag emptied
            drain(*w);
            w->Tag = QString::fromLatin1(step.level);
        }
        activate(panels);
        activate(sounds);
        drain(*panels);
        drain(*sounds);
        EXPECT_EQ(panels->Tag.isEmpty(), step.panelRebuilds) << what;
        EXPECT_EQ(sounds->Tag.isEmpty(), step.soundRebuilds) << what;
    }

    // A level of another window's rows: no reload, so a package written since stays unlisted.
    write(panelCfg(QStringLiteral("Later Still")), "[Window Titles]\nwindow00=Main\n");
    panels->Tag = QStringLiteral("40");
    activate(panels);
    EXPECT_LT(rowOf(&listOf(*panels), nameOf(QStringLiteral("Later Still\\panel"))), 0);
    panels->Tag = QStringLiteral("30");
    activate(panels);
    drain(*panels);
    EXPECT_GE(rowOf(&listOf(*panels), nameOf(QStringLiteral("Later Still\\panel"))), 0);
}

TEST_F(PanelSoundWindowsTest, FirstActivationKeepsTheStatusTextLaterOnesClearIt)
{
    frmPanelSound_Window *w = openWindow(false);
    ASSERT_TRUE(w);
    ControlStatusBar_PanelText_Set(QStringLiteral("Left by another window"));
    w->FormSupport()->boolAllowFormActivateMessageClear = false;
    activate(w);
    EXPECT_EQ(primary(), "Left by another window");
    activate(w);
    EXPECT_EQ(primary(), QString());
}

TEST_F(PanelSoundWindowsTest, EditWindowKeys)
{
    const qint32 c172 = record(QStringLiteral("Cessna Pack"), panelCfg(QStringLiteral("C172")));
    record(QStringLiteral("Cessna Pack sound"), soundCfg(QStringLiteral("C172")));
    const qint32 lear = record(QStringLiteral("Lear Pack"), panelCfg(QStringLiteral("Lear45")));
    for (const bool sound : {false, true}) {
        frmPanelSound_Window *w = openWindow(sound);
        ASSERT_TRUE(w);
        const std::string what = sound ? "sounds" : "panels";
        help.topics.clear();
        QTest::keyClick(&listOf(*w), Qt::Key_F1);
        EXPECT_EQ(help.topics, QList<int>{sound ? 1210 : 1200}) << what;

        // Ctrl+W opens the add-on window on the selected rows' add-ons;
        // W alone and Ctrl+Shift+W do nothing.
        const QString kind = sound ? QStringLiteral("sound") : QStringLiteral("panel");
        if (sound)
            selectNames(*w, {nameOf(QStringLiteral("C172\\sound"))});
        else
            selectNames(*w, {nameOf(QStringLiteral("C172\\panel")), nameOf(QStringLiteral("Lear45\\panel"))});
        QTest::keyClick(&listOf(*w), Qt::Key_W);
        QTest::keyClick(&listOf(*w), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(PanelSoundFakeWorkWith::opened.isEmpty()) << what;
        QTest::keyClick(&listOf(*w), Qt::Key_W, Qt::ControlModifier);
        ASSERT_EQ(PanelSoundFakeWorkWith::opened.size(), 1) << what;
        PanelSoundFakeWorkWith *addons = PanelSoundFakeWorkWith::opened.first();
        EXPECT_EQ(addons->status, 20);
        EXPECT_EQ(addons->addonType, 1);
        if (!sound)
            EXPECT_EQ(addons->keys, (QStringList{QString::number(c172), QString::number(lear)}));
        else
            EXPECT_EQ(addons->keys.size(), 1);
        delete addons;
        PanelSoundFakeWorkWith::opened.clear();

        // F5 reloads: a package written since is listed.
        write(sound ? soundCfg(QStringLiteral("Fresh")) : panelCfg(QStringLiteral("Fresh")),
              sound ? "[fltsim]\n" : "[Window Titles]\nwindow00=Main\n");
        QTest::keyClick(&listOf(*w), Qt::Key_F5);
        drain(*w);
        EXPECT_GE(rowOf(&listOf(*w), nameOf(QStringLiteral("Fresh\\") + kind)), 0) << what;
    }
}

TEST_F(PanelSoundWindowsTest, PickerDrivenByThePanelManager)
{
    auto *picker = qobject_cast<frmPanel_Select *>(openWindow(false, true));
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(picker->Presenter()->boolSelectMode);
    EXPECT_EQ(picker->controls.cmdOK->text(), "&Select");
    ASSERT_TRUE(picker->controls.cmdCancel);
    EXPECT_EQ(picker->mclsPanelPresentationManager, picker->Presenter());
    picker->controls.cboItemFilter->setCurrentIndex(0); // every panel
    picker->Presenter()->cboItemFilter_Click();
    drain(*picker);

    QStringList shownRows, selectedRows;
    QString caption;
    auto choose = [&](CFormBase *window) {
        auto *w = qobject_cast<frmPanelSound_Window *>(window);
        ASSERT_TRUE(w);
        caption = w->windowTitle();
        shownRows = rows(&listOf(*w));
        selectedRows = selected(&listOf(*w));
        QTest::mouseClick(w->controls.cmdOK, Qt::LeftButton);
    };
    CFormBase::ModalRunner_Install(choose);
    CPanelMgr manager;
    const QString caller = nameOf(QStringLiteral("C172\\panel"));
    ASSERT_TRUE(manager.Panel_Select(*picker, QStringLiteral("Select Panel for 'Lear'"), caller,
                                     panelCfg(QStringLiteral("Lear45"))));
    EXPECT_EQ(caption, "Select Panel for 'Lear'");
    EXPECT_FALSE(shownRows.contains(caller));
    EXPECT_EQ(selectedRows, QStringList{nameOf(QStringLiteral("Lear45\\panel"))});
    ContentSelectChoice choice = picker->Choice_Get();
    EXPECT_EQ(choice.name, nameOf(QStringLiteral("Lear45\\panel")));
    EXPECT_EQ(choice.configurationFile, panelCfg(QStringLiteral("Lear45")));
    EXPECT_TRUE(choice.alias.isEmpty());
    EXPECT_FALSE(picker->ExitTypeCancel());
    // The caller's package is back for the next choice.
    EXPECT_GE(rowOf(&listOf(*picker), caller), 0);

    // The close box: the cancel outcome, the picker stays loaded and keeps the values.
    CFormBase::ModalRunner_Install([](CFormBase *window) { window->close(); });
    EXPECT_FALSE(manager.Panel_Select(*picker, QStringLiteral("Select"), QString(), QString()));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(windows.first());
    EXPECT_TRUE(picker->ExitTypeCancel());
    EXPECT_EQ(picker->Choice_Get().configurationFile, panelCfg(QStringLiteral("Lear45")));

    // Cancel empties the values.
    CFormBase::ModalRunner_Install([](CFormBase *window) {
        QTest::mouseClick(qobject_cast<frmPanelSound_Window *>(window)->controls.cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(manager.Panel_Select(*picker, QStringLiteral("Select"), QString(), QString()));
    EXPECT_TRUE(picker->Choice_Get().configurationFile.isEmpty());
    EXPECT_TRUE(picker->Choice_Get().name.isEmpty());
}

TEST_F(PanelSoundWindowsTest, PickerOkActsOnlyOnOneAnalysedRow)
{
    for (const bool sound : {false, true}) {
        frmPanelSound_Window *picker = openWindow(sound, true);
        ASSERT_TRUE(picker);
        const std::string what = sound ? "sound" : "panel";
        auto *dialog = dynamic_cast<IContentSelectDialog *>(picker);
        ASSERT_TRUE(dialog);
        picker->Presenter()->Select_Choice_Clear();

        // No row: OK does nothing, the picker stays up.
        listOf(*picker).setSelectedRows({});
        managerOf(*picker).List_Click();
        drain(*picker);
        picker->show();
        picker->mboolExitTypeCancel = true;
        picker->cmdOK_Click();
        EXPECT_TRUE(picker->isVisible()) << what;
        EXPECT_TRUE(dialog->ExitTypeCancel()) << what;
        EXPECT_TRUE(dialog->Choice_Get().configurationFile.isEmpty()) << what;

        // A row selected without a click yet: OK analyses it first and takes it.
        const int row = rowOf(&listOf(*picker), nameOf(sound ? QStringLiteral("C172\\sound") : QStringLiteral("C172\\panel")));
        ASSERT_GE(row, 0) << what;
        listOf(*picker).setSelectedRows({row});
        picker->cmdOK_Click();
        EXPECT_FALSE(picker->isVisible()) << what;
        EXPECT_FALSE(dialog->ExitTypeCancel()) << what;
        EXPECT_EQ(dialog->Choice_Get().configurationFile,
                  sound ? soundCfg(QStringLiteral("C172")) : panelCfg(QStringLiteral("C172")))
            << what;

        // F1 in a picker: its help topic.
        picker->show();
        help.topics.clear();
        QTest::keyClick(&listOf(*picker), Qt::Key_F1);
        EXPECT_EQ(help.topics, QList<int>{sound ? 1210 : 1200}) << what;
        picker->hide();
    }
}

TEST_F(PanelSoundWindowsTest, PickerUnloadsForGoodOnlyWhenTold)
{
    auto *picker = qobject_cast<frmSound_Select *>(openWindow(true, true));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->mclsSoundPresentationManager, picker->Presenter());
    picker->show();
    picker->Form_Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(windows.first());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(picker->mboolExitTypeCancel);

    picker->PerformTrueUnload_Set(true);
    picker->Form_Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows.first());
}

} // namespace tarvo_test_PanelSoundWindows
