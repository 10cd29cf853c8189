// Pictures of the panel and sound presenters in the window that holds their
// controls (the test host), and of the panel and sound windows themselves,
// at the windows' default size.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "PanelSoundTestHost.h"

#include "common/modAircraftPaths.h"
#include "common/modTwips.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "contentwindows/frmPanel_Edit.h"
#include "contentwindows/frmPanel_Select.h"
#include "contentwindows/frmSound_Select.h"
#include "contentwindows/frmSound_Edit.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/CProcessQueue.h"
#include "ui/modFormGeometry.h"

#include <QComboBox>
#include <QTabBar>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTreeView>

namespace {

// A panel picture: a dark instrument panel with six round gauges.
void panelSoundShot_PanelPicture(const QString &programPath)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(52, 56, 60));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // Faces are 100 pixels wide and step by 120, which leaves gaps of 20. The last one
            // (row 1, column 2) spans 270 to 370 across and 160 to 260 down, so all six fit in the
            // 400 x 300 picture.
            const QRectF face(30 + col * 120, 40 + row * 120, 100, 100);
            p.setPen(QPen(QColor(20, 20, 20), 6));
            p.setBrush(QColor(15, 15, 18));
            p.drawEllipse(face);
            p.setPen(QPen(Qt::white, 3));
            // Each needle gets its own angle: the first gauge's tip lies at (30, -25) from the
            // centre, the last one's at (0, -5).
            p.drawLine(face.center(), face.center() + QPointF(30 - col * 15, -25 + row * 20));
        }
    // Drawing is ended before the image is read for saving.
    p.end();
    picture.save(WinePrefixFixture::hostPath(programPath), "JPG");
}

// Common part of both host shots: it loads the folders, builds the host, selects one package by
// name, lets the queued work run and saves the picture. The window is handed to shot.own and
// returned, so a caller can go on with it but must not delete it. Files a shot needs on disk have
// to be written before this call, because the folders are loaded here.
PanelSoundTestHost *panelSoundShot_Run(ShotContext &shot, bool sound, const QString &name, const QString &select)
{
    // As the program's start-up does once the simulator folder is known.
    AircraftFolders_Load();
    auto *w = shot.own(new PanelSoundTestHost(sound, false));
    w->controls.cmdItem_ViewReport->setIcon(w->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    w->Load();
    // At 15 twips to the pixel this is 761 x 459 pixels.
    shot.show(w, Pixels_FromTwips(11415), Pixels_FromTwips(6885));
    w->presenter->listManager()->Item_SelectByName(select, false);
    // Runs the queued work by hand before the picture is taken. The limit of five ticks keeps a
    // queue that goes on refilling itself from holding up the run.
    for (int i = 0; i < 5 && !w->presenter->colProcessQueue()->queue().isEmpty(); ++i)
        w->presenter->colProcessQueue()->tick();
    w->presenter->lvwItems->setFocus();
    w->Form_Resize_FinalPositions();
    shot.save(name, w);
    return w;
}

// The list's menu, as a right click on the selected row opens it, over the window.
void panelSoundShot_Menu(ShotContext &shot, PanelSoundTestHost *w, const QString &name)
{
    ListView *list = w->presenter->lvwItems;
    QTreeView *view = list->reportView();
    // With no row selected, value(0) yields 0 and the menu is placed over the first row.
    const QRect row = view->visualRect(view->model()->index(list->selectedRows().value(0), 0));
    // visualRect answers in the viewport's coordinates, while the popup is placed in the window's,
    // so the centre of the row is mapped.
    const QPoint at = view->viewport()->mapTo(w, row.center());
    // The menu is opened from inside the callback, so the shot helper decides when MouseDown runs.
    shot.saveWithPopupOpenedBy(name, w, at, [&] { w->presenter->listManager()->MouseDown(2, 0, at.x(), at.y()); });
}

} // namespace

TARVO_SCREENSHOT(PanelPresenter_Host)
{
    // The folder is joined to "panel\\" directly, so aircraft() has to return a path that ends in
    // a backslash. The picture is written before panelSoundShot_Run loads the folders.
    panelSoundShot_PanelPicture(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) +
                                QStringLiteral("panel\\Thumbnail.jpg"));
    PanelSoundTestHost *w = panelSoundShot_Run(shot, false, QStringLiteral("PanelPresenter_Host"),
                                               QStringLiteral("Airplanes\\Piper Cub Addon\\panel\\"));
    panelSoundShot_Menu(shot, w, QStringLiteral("PanelPresenter_Host_Menu"));
    // The search bar open, a search made.
    w->presenter->CFlipBarPresentationMgr->imageSearchBar_Click();
    // setEditText takes effect only on an editable combo box, and the text is not applied until
    // cmdSearch_Click runs.
    w->controls.cboSearchBarCriteria->setEditText(QStringLiteral("Cub"));
    w->presenter->cmdSearch_Click();
    for (int i = 0; i < 5 && !w->presenter->colProcessQueue()->queue().isEmpty(); ++i)
        w->presenter->colProcessQueue()->tick();
    shot.save(QStringLiteral("PanelPresenter_Host_Search"), w);
}

TARVO_SCREENSHOT(SoundPresenter_Host)
{
    // The file holds just the four letters RIFF and no playable sound. It has to exist before
    // panelSoundShot_Run loads the folders.
    WinePrefixFixture::writeFile(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) +
                                     QStringLiteral("sound\\engine.wav"),
                                 "RIFF");
    PanelSoundTestHost *w = panelSoundShot_Run(shot, true, QStringLiteral("SoundPresenter_Host"),
                                               QStringLiteral("Airplanes\\C172\\sound\\"));
    panelSoundShot_Menu(shot, w, QStringLiteral("SoundPresenter_Host_Menu"));
}

namespace {

// The counterpart, for the real windows, of the loop in panelSoundShot_Run, with a limit of ten
// ticks. It returns early once the queue is empty.
void panelSoundWindowShot_Drain(frmPanelSound_Window *w)
{
    for (int i = 0; i < 10 && !w->Presenter()->colProcessQueue()->queue().isEmpty(); ++i)
        w->Presenter()->colProcessQueue()->tick();
}

// The window at the given size with one package selected, as the user sees it.
void panelSoundWindowShot_Show(ShotContext &shot, frmPanelSound_Window *w, qint32 widthTwips, qint32 heightTwips,
                               const QString &select)
{
    shot.show(w, Pixels_FromTwips(widthTwips), Pixels_FromTwips(heightTwips));
    // The queue is run twice: first for work queued while the window opens, so the list is ready
    // when the package is looked up by name, then for whatever the selection itself queues.
    panelSoundWindowShot_Drain(w);
    w->Presenter()->listManager()->Item_SelectByName(select, false);
    panelSoundWindowShot_Drain(w);
    w->controls.lvwItems->setFocus();
    w->Form_Resize_FinalPositions();
}

// The list's menu as F4 on the selected row opens it.
void panelSoundWindowShot_Menu(ShotContext &shot, frmPanelSound_Window *w, const QString &name)
{
    QTreeView *view = w->controls.lvwItems->reportView();
    const QRect row = view->visualRect(view->model()->index(w->controls.lvwItems->selectedRows().value(0), 0));
    const QPoint at = view->viewport()->mapTo(w, row.center());
    // The runner receives the menu in place of the usual popup, takes the picture and returns
    // null, meaning that no command was chosen. It captures this function's locals by reference,
    // so it must not stay installed after the return.
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        shot.saveWithPopup(name, w, menu, at);
        return nullptr;
    });
    int key = Qt::Key_F4;
    // The menu has to come up within this call, as the runner is removed right after it.
    w->Presenter()->listManager()->KeyDown(key, 0);
    frmContextMenus::PopupRunner_Install(nullptr);
}

} // namespace

TARVO_SCREENSHOT(frmPanel_Edit)
{
    // The thumbnail belongs to the aircraft selected below and is written before the folders are
    // loaded and the window is made.
    panelSoundShot_PanelPicture(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) +
                                QStringLiteral("panel\\Thumbnail.jpg"));
    AircraftFolders_Load();
    auto *w = shot.own(new frmPanel_Edit);
    panelSoundWindowShot_Show(shot, w, 11415, 6885, QStringLiteral("Airplanes\\C172\\panel\\"));
    shot.save(QStringLiteral("frmPanel_Edit"), w);
    shot.saveSmallest(QStringLiteral("frmPanel_Edit"), w);
    panelSoundWindowShot_Menu(shot, w, QStringLiteral("frmPanel_Edit_Menu"));
}

TARVO_SCREENSHOT(frmPanel_Edit_Report)
{
    // A panel whose gauges are missing: its report, with the Repair button.
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Cessna 310R Float")) +
                           QStringLiteral("panel\\");
    QByteArray cfg = "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nfile=c310_main.bmp\r\n";
    // Adds nine entries with two-digit numbers, gauge00 to gauge08. For i = 3 the line reads
    // "gauge03=c310_gauges!Gauge_3,10,10".
    for (int i = 0; i < 9; ++i)
        cfg += "gauge" + QByteArray::number(i).rightJustified(2, '0') + "=c310_gauges!Gauge_" + QByteArray::number(i) +
               ",10,10\r\n";
    WinePrefixFixture::writeFile(folder + QStringLiteral("panel.cfg"), cfg);
    AircraftFolders_Load();
    auto *w = shot.own(new frmPanel_Edit);
    panelSoundWindowShot_Show(shot, w, 11415, 6885, QStringLiteral("Airplanes\\Cessna 310R Float\\panel\\"));
    QTabBar *tabs = w->controls.tabstripItems;
    // The page is found by its caption, not by a fixed index, so reordering the tabs does no harm.
    // The ampersand that marks the shortcut key is removed from a copy of the text, so "&Report"
    // matches and the tab keeps its shortcut.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove(QLatin1Char('&')) == QLatin1String("Report"))
            tabs->setCurrentIndex(i);
    // Lets the page change and its repainting finish before the picture.
    QApplication::processEvents();
    shot.save(QStringLiteral("frmPanel_Edit_Report"), w);
}

namespace {

// The Skyhawk's sound set: five sounds and their sound.cfg.
void panelSoundShot_Sounds()
{
    // Both sound window shots call this before AircraftFolders_Load, so the files are in place
    // when the folders are read.
    const QString sound = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + QStringLiteral("sound\\");
    for (const char *file : {"engine.wav", "gear_up.wav", "gear_dn.wav", "flaps.wav", "stall.wav"})
        WinePrefixFixture::writeFile(sound + QString::fromLatin1(file), "RIFF");
    // Entries name their files without the extension: "filename=gear_dn" goes with gear_dn.wav. A
    // sound renamed in the list above has to be renamed here too.
    WinePrefixFixture::writeFile(sound + QStringLiteral("sound.cfg"),
                                 "[fltsim]\r\n[ENGINE.0]\r\nfilename=engine\r\n[GEAR_UP]\r\nfilename=gear_up\r\n"
                                 "[GEAR_DOWN]\r\nfilename=gear_dn\r\n[FLAPS]\r\nfilename=flaps\r\n"
                                 "[STALL_WARNING]\r\nfilename=stall\r\n");
}

} // namespace

TARVO_SCREENSHOT(frmSound_Edit)
{
    panelSoundShot_Sounds();
    AircraftFolders_Load();
    auto *w = shot.own(new frmSound_Edit);
    panelSoundWindowShot_Show(shot, w, 11415, 6885, QStringLiteral("Airplanes\\C172\\sound\\"));
    shot.save(QStringLiteral("frmSound_Edit"), w);
    shot.saveSmallest(QStringLiteral("frmSound_Edit"), w);
    panelSoundWindowShot_Menu(shot, w, QStringLiteral("frmSound_Edit_Menu"));
}

namespace {

// A picker choosing for the Piper Cub Addon (made once the aircraft folders
// are loaded), at its opening size (twips)
// with one package selected, and at its smallest size when that is smaller.
void panelSoundPickerShot(ShotContext &shot, frmPanelSound_Picker *w, const QString &name, const QString &kind,
                          qint32 widthTwips, qint32 heightTwips, const QString &select)
{
    w->Caption_Set(QStringLiteral("Select ") + kind + QStringLiteral(" for 'Piper Cub Addon'"));
    // The kind also names the subfolder: "Panel" gives "Airplanes\\Piper Cub Addon\\panel\\". This
    // is set before the unwanted items are discarded, and both steps come before the window is
    // shown.
    w->ParentCurrentlySelectedItem_Set(QStringLiteral("Airplanes\\Piper Cub Addon\\") + kind.toLower() +
                                       QLatin1Char('\\'));
    w->Select_DiscardUnwantedItems();
    panelSoundWindowShot_Show(shot, w, widthTwips, heightTwips, select);
    shot.save(name, w);
    // A picker that already opens at its smallest size would give the same picture twice.
    if (w->size() != ShotContext::smallestSize(w))
        shot.saveSmallest(name, w);
}

} // namespace

TARVO_SCREENSHOT(frmPanel_Select)
{
    // The folders must be loaded before the picker is constructed in the call below.
    AircraftFolders_Load();
    // At 15 twips to the pixel the opening size is 676 x 353.
    panelSoundPickerShot(shot, shot.own(new frmPanel_Select), QStringLiteral("frmPanel_Select"), QStringLiteral("Panel"),
                         10140, 5295, QStringLiteral("Airplanes\\Lear45\\panel\\"));
}

TARVO_SCREENSHOT(frmSound_Select)
{
    // Unlike the panel picker it opens larger than its smallest size.
    panelSoundShot_Sounds();
    AircraftFolders_Load();
    // Selects the aircraft whose sound files were written above.
    panelSoundPickerShot(shot, shot.own(new frmSound_Select), QStringLiteral("frmSound_Select"), QStringLiteral("Sound"),
                         11415, 6885, QStringLiteral("Airplanes\\C172\\sound\\"));
}
