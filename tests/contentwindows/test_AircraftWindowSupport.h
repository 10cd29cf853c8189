#pragma once

// The aircraft window over the fixture simulator, with a stand-in main window
// whose status bar takes the window's one-line results, scripted message
// boxes and a recording status service. Shared by the aircraft window tests.
#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "contentwindows/frmAircraft_Edit.h"
#include "fixtures/SimulatorFixture.h"
#include "simconfig/CAircraftMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>

#include <memory>
#include <vector>

namespace aircraftwindowtest {

// One complete aircraft in its own folder below Airplanes: a flight model,
// a model, a panel with its bitmap and gauge, a sound with its file; nothing
// for the checks to find.
inline bool writeCompleteAircraft(const QString &folder, const QString &title,
                                  const QString &fileName = QStringLiteral("Aircraft.cfg"),
                                  const QString &extra = QString())
{
    const QString root = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + folder);
    bool ok = SimulatorFixture::writeText(
        root + fileName,
        SimulatorFixture::variant(0, title, QStringLiteral("Plane"),
                                  QStringLiteral("model=\npanel=\nsound=\ntexture=\nui_manufacturer=Acme\n"
                                                 "ui_type=Trainer\nui_variation=Red\n") +
                                      extra) +
            QStringLiteral("[General]\nCategory=Airplane\n"));
    ok = WinePrefixFixture::writeFile(root + QStringLiteral("Plane.air"), QByteArray(32, 'A')) && ok;
    ok = SimulatorFixture::writeText(root + QStringLiteral("model\\Model.cfg"), QStringLiteral("[models]\nnormal=P\n")) &&
         ok;
    ok = WinePrefixFixture::writeFile(root + QStringLiteral("model\\P.mdl"), QByteArray(32, 'M')) && ok;
    ok = WinePrefixFixture::writeFile(root + QStringLiteral("texture\\Plane_T.bmp"), QByteArray(32, 'T')) && ok;
    ok = SimulatorFixture::writeText(root + QStringLiteral("panel\\panel.cfg"),
                                     QStringLiteral("[Window Titles]\nWindow00=Main\n\n[Window00]\nfile=panel.bmp\n")) &&
         ok;
    ok = WinePrefixFixture::writeFile(root + QStringLiteral("panel\\panel.bmp"), QByteArray(32, 'B')) && ok;
    ok = SimulatorFixture::writeText(root + QStringLiteral("sound\\sound.cfg"),
                                     QStringLiteral("[fltsim]\nversion=1\n\n[ENGINE]\nfilename=engine\n")) &&
         ok;
    ok = WinePrefixFixture::writeFile(root + QStringLiteral("sound\\engine.wav"), QByteArray(32, 'W')) && ok;
    return ok;
}

class AircraftWindowTest : public SimulatorTest
{
protected:
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    std::unique_ptr<QWidget> mainWindow;
    QStatusBar *mainBar = nullptr;
    std::vector<QPointer<frmAircraft_Edit>> windows;

    void SetUp() override
    {
        SimulatorTest::SetUp();
        ASSERT_TRUE(fx.installDatabase());
        // The duplicate titles of the fixture are not asked about unless a test wants it.
        Registry_SaveSetting(QStringLiteral("Edit Aircraft"), QStringLiteral("Aircraft Title Checks"),
                             QStringLiteral("2"));
        // The aircraft filter file exists, as after the first walk of a start.
        ASSERT_TRUE(WinePrefixFixture::makeFolder(Path_SettingsFolder_Get()));
        CAircraftMgr().Aircraft_Filter_ExclusionList_Get();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setObjectName(QStringLiteral("frmControl"));
        mainBar = new QStatusBar(mainWindow.get());
        mainBar->setObjectName(QStringLiteral("ControlStatusBar"));
        StatusBar_Panels_Setup(mainBar);
        QWidget *main = mainWindow.get();
        MainWindow_Install([main] { return main; });
    }

    void TearDown() override
    {
        for (QPointer<frmAircraft_Edit> &window : windows)
            delete window.data();
        windows.clear();
        QApplication::processEvents();
        MdiArea_Install(nullptr);
        area.reset();
        MainWindow_Install({});
    }

    // Opens the window in a main window's area of the given size, as the
    // program does; its MDI frame.
    QMdiSubWindow *openInArea(const QSize &size)
    {
        area = std::make_unique<QMdiArea>();
        area->resize(size);
        area->show();
        MdiArea_Install(area.get());
        auto *window = new frmAircraft_Edit;
        windows.emplace_back(window);
        window->Form_Show();
        QApplication::processEvents();
        return qobject_cast<QMdiSubWindow *>(window->parentWidget());
    }
    std::unique_ptr<QMdiArea> area;

    frmAircraft_Edit *open(int width = 900, int height = 620)
    {
        auto *window = new frmAircraft_Edit;
        windows.emplace_back(window);
        window->Form_Show();
        window->resize(width, height);
        QApplication::processEvents();
        return window;
    }

    static CAircraftPresentationManager &presenter(frmAircraft_Edit *window) { return *window->Presenter(); }
    static CControlMgr_lvwAircraft &list(frmAircraft_Edit *window) { return *window->Presenter()->CControlMgr_lvwAircraft; }
    static CProcessQueue &queue(frmAircraft_Edit *window) { return *window->Presenter()->colProcessQueue; }

    // One timer tick of the window's queue.
    static void tick(frmAircraft_Edit *window) { queue(window).tick(); }
    // Ticks until the queue is empty (at most a few dozen ticks).
    static void drain(frmAircraft_Edit *window)
    {
        for (int i = 0; i < 40 && !queue(window).queue().isEmpty(); ++i)
            tick(window);
    }

    static int rowOf(frmAircraft_Edit *window, const QString &title)
    {
        ListView *lvw = window->lvwAircraft;
        for (int row = 0; row < lvw->count(); ++row)
            if (lvw->item(row)->text() == title)
                return row;
        return -1;
    }
    static QString orderOf(frmAircraft_Edit *window, int row)
    {
        ListView *lvw = window->lvwAircraft;
        return lvw->item(row)->cell(lvw->columnFind(QStringLiteral("Order")) - 1);
    }
    static QStringList selectedTitles(frmAircraft_Edit *window)
    {
        QStringList titles;
        for (const int row : window->lvwAircraft->selectedRows())
            titles.append(window->lvwAircraft->item(row)->text());
        return titles;
    }

    // Selects the rows with these titles as the user would and lets the
    // queued analysis run.
    static void choose(frmAircraft_Edit *window, const QStringList &titles)
    {
        QList<int> rows;
        for (const QString &title : titles)
            rows.append(rowOf(window, title));
        window->lvwAircraft->setSelectedRows(rows);
        list(window).mlvwAircraft_Click();
        drain(window);
    }

    // The user leaves a box with Tab: the box's check runs as it would.
    static void leave(QWidget *box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        QApplication::processEvents();
    }

    QString primary() const
    {
        CStatusBarPanel *panel = StatusBar_Panel(mainBar, QStringLiteral("Primary"));
        return panel ? panel->text() : QString();
    }
};

} // namespace aircraftwindowtest
