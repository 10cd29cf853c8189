// Pictures of the aircraft window: the pictures side by side and one above
// the other, with a variant selected whose aircraft and panel have pictures;
// the tree, the aircraft picture's menu and the add-variant dialog.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "contentwindows/frmAircraft_Edit.h"
#include "contentwindows/frmAircraft_Variant_Add.h"
#include "fixtures/WinePrefixFixture.h"
#include "simconfig/CAircraft.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QStatusBar>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>

namespace {

// A thumbnail as the simulator ships them: an aircraft over a sky.
QByteArray shotAircraftPicture(const QColor &body)
{
    // The painter works in the pixels of a 320 by 200 image, y growing downwards. The fuselage is
    // 26 high from y 92, so its middle line is y 105, and the corner radius of 13 rounds its ends
    // fully.
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(190, 220, 245));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(60, 92, 210, 26), 13, 13);        // fuselage
    p.drawPolygon(QPolygonF({QPointF(140, 100), QPointF(190, 100), QPointF(120, 40), QPointF(105, 40)})); // wing
    // The other wing, mirrored at y 105: each pair of y values adds up to 210, as 100 and 110 or
    // 40 and 170. Move both polygons together.
    p.drawPolygon(QPolygonF({QPointF(140, 110), QPointF(190, 110), QPointF(120, 170), QPointF(105, 170)}));
    p.drawPolygon(QPolygonF({QPointF(70, 100), QPointF(90, 100), QPointF(62, 70), QPointF(54, 70)}));
    p.setBrush(QColor(40, 50, 70));
    p.drawEllipse(QRectF(225, 96, 22, 12)); // canopy
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, since a buffer has no file name to take it from. 90 is the JPEG
    // quality.
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// A panel thumbnail: a grey instrument panel with six round gauges.
QByteArray shotPanelPicture()
{
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(60, 62, 66));
    for (int i = 0; i < 6; ++i) {
        // Three columns at x 50, 120 and 190, two rows at y 55 and 145: gauge 4 has column 1 and
        // row 1, so its centre is (120, 145). With a radius of 30 the gauges end at x 220, left of
        // the radio panel that starts at 260.
        const QPointF centre(50 + (i % 3) * 70, 55 + (i / 3) * 90);
        p.setPen(QPen(QColor(200, 200, 200), 3));
        p.setBrush(QColor(20, 20, 22));
        p.drawEllipse(centre, 30, 30);
        p.setPen(QPen(QColor(240, 240, 240), 2));
        // The needles point up, to the right by 18 for odd gauges and to the left by 10.8 for even
        // ones, so that neighbours differ.
        p.drawLine(centre, centre + QPointF(18 * ((i % 2) ? 1 : -0.6), -14));
    }
    p.fillRect(QRectF(260, 30, 120, 140), QColor(30, 34, 40));
    p.setPen(QColor(120, 220, 120));
    p.drawText(QRectF(270, 40, 100, 30), QStringLiteral("COM 122.80"));
    p.drawText(QRectF(270, 80, 100, 30), QStringLiteral("NAV 110.50"));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// The Skyhawk selected in the aircraft window, its pictures arranged as
// `presentation` says, shown at the given size (0: the size it opens at).
frmAircraft_Edit *shotAircraftWindow(ShotContext &shot, qint32 presentation, int width, int height)
{
    // The Skyhawk complete, as the simulator installs it: its flight model,
    // model, panel bitmap, gauge, engine sound and the two pictures.
    const QString c172 = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172"));
    // The files are written before the window is created, so that it loads the finished aircraft.
    // In these texts "\\n" puts a backslash and an n into the file, as a line break within one
    // value, while "\n" ends the line of the file.
    SimulatorFixture::writeText(
        c172 + QStringLiteral("Aircraft.cfg"),
        SimulatorFixture::variant(
            0, QStringLiteral("Cessna Skyhawk 172SP"), QStringLiteral("C172"),
            QStringLiteral("model=\npanel=\nsound=\ntexture=\natc_id=N172SP\natc_airline=\natc_flight_number=\n"
                           "ui_manufacturer=Cessna\nui_type=172\nui_variation=Paint1\nui_typerole=Single Engine Prop\n"
                           "ui_createdby=Microsoft Corporation\ndescription=The Cessna 172 Skyhawk is the most "
                           "popular training aircraft in the world.\\nIt is easy to fly and forgiving.")) +
            QStringLiteral("[General]\nperformance=Cruise Speed\\n124 kts\\nEngine\\nLycoming IO-360-L2A\n"
                           "Category=Airplane\n"));
    // This file and engine.wav below are the two that frmAircraft_Edit_Report_Repair deletes
    // again; a change of either name has to be made there too.
    WinePrefixFixture::writeFile(c172 + QStringLiteral("C172.air"), QByteArray(64, 'A'));
    SimulatorFixture::writeText(c172 + QStringLiteral("model\\Model.cfg"), QStringLiteral("[models]\nnormal=C172\n"));
    WinePrefixFixture::writeFile(c172 + QStringLiteral("model\\C172.mdl"), QByteArray(64, 'M'));
    WinePrefixFixture::writeFile(c172 + QStringLiteral("panel\\panel.bmp"), QByteArray(64, 'B'));
    // The gauge goes into the simulator's common gauges folder, not into the aircraft's own folder
    // like the rest.
    WinePrefixFixture::writeFile(GaugesFolder + QStringLiteral("Cessna.cab"), QByteArray(64, 'C'));
    WinePrefixFixture::writeFile(c172 + QStringLiteral("sound\\engine.wav"), QByteArray(64, 'W'));
    WinePrefixFixture::writeFile(c172 + QStringLiteral("texture\\Thumbnail.jpg"), shotAircraftPicture(QColor(235, 235, 240)));
    WinePrefixFixture::writeFile(c172 + QStringLiteral("panel\\Thumbnail.jpg"), shotPanelPicture());
    // Saved before the window exists, so that it opens with this arrangement. The callers pass 0
    // for an arrangement by the window's height, 1 for side by side and 2 for one above the other.
    Registry_PicturePresentation_Save(RegSection_EditAircraft(), RegValue_PicturePresentation(), presentation);
    auto *window = shot.own(new frmAircraft_Edit);
    window->Form_Show();
    // Only the width decides: with a width of 0 the height is ignored and the window keeps its
    // opening size.
    if (width > 0)
        shot.show(window, width, height);
    else
        shot.show(window); // the size it opens at
    CAircraftPresentationManager *presenter = window->Presenter();
    ListView *list = window->lvwAircraft;
    // The text must equal the title written to Aircraft.cfg above. Without a match nothing is
    // reported and the selection stays as it was.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == QLatin1String("Cessna Skyhawk 172SP"))
            list->setSelectedRows({row});
    list->setTag(QString());
    // The row was selected from code, so the analysis is called directly. The layout pass follows
    // it, to place the controls for the aircraft now shown.
    presenter->CControlMgr_lvwAircraft->lvwAircraft_Analyze();
    window->Form_Resize_FinalPositions();
    // The window belongs to the ShotContext, which deletes it after the block; callers must not
    // delete it.
    return window;
}

} // namespace

TARVO_SCREENSHOT(frmAircraft_Edit)
{
    frmAircraft_Edit *window = shotAircraftWindow(shot, 1, 900, 560);
    shot.save(QStringLiteral("frmAircraft_Edit_SideBySide"), window);
    // Tabs are chosen by position, 2 for the identity and 3 for the report, so a tab inserted
    // before them would change what these pictures show. save() lets pending events run first, so
    // the new page is drawn before it is grabbed.
    window->tabstripAircraft->setCurrentIndex(2);
    shot.save(QStringLiteral("frmAircraft_Edit_Identity"), window);
    window->tabstripAircraft->setCurrentIndex(3);
    shot.save(QStringLiteral("frmAircraft_Edit_Report"), window);
}

TARVO_SCREENSHOT(frmAircraft_Edit_Report_Repair)
{
    // The Skyhawk after its flight model and engine sound went missing: the
    // report with the Repair button beside it.
    frmAircraft_Edit *window = shotAircraftWindow(shot, 1, 900, 560);
    const QString c172 = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172"));
    // The files go only after shotAircraftWindow() has run, because it writes them anew each time.
    // hostPath() turns the Windows path into one QFile can use.
    for (const char *gone : {"C172.air", "sound\\engine.wav"})
        QFile::remove(WinePrefixFixture::hostPath(c172 + QString::fromLatin1(gone)));
    // The first analysis saw the complete aircraft, so the same row is analysed again to bring the
    // missing files into the report.
    window->lvwAircraft->setTag(QString());
    window->Presenter()->CControlMgr_lvwAircraft->lvwAircraft_Analyze();
    window->tabstripAircraft->setCurrentIndex(3);
    QApplication::processEvents();
    shot.save(QStringLiteral("frmAircraft_Edit_Report_Repair"), window);
}

TARVO_SCREENSHOT(frmAircraft_Edit_Opening)
{
    // On a first start: the pictures arranged by the window's height, at the
    // size the window opens at.
    frmAircraft_Edit *window = shotAircraftWindow(shot, 0, 0, 0);
    // This is the picture at the opening size that Screenshots_SizesMissing() asks for; the other
    // blocks of this window set a size of their own.
    shot.save(QStringLiteral("frmAircraft_Edit_Opening"), window);
}

TARVO_SCREENSHOT(frmAircraft_Edit_Smallest)
{
    // The window made as small as it goes.
    frmAircraft_Edit *window = shotAircraftWindow(shot, 1, 900, 560);
    // saveSmallest() adds the ending itself, giving frmAircraft_Edit_Smallest.png, and then
    // returns the window to 900 by 560.
    shot.saveSmallest(QStringLiteral("frmAircraft_Edit"), window);
}

TARVO_SCREENSHOT(frmAircraft_Edit_Stacked)
{
    // 140 pixels higher than the side-by-side pictures, as the two pictures share the height here.
    frmAircraft_Edit *window = shotAircraftWindow(shot, 2, 900, 700);
    shot.save(QStringLiteral("frmAircraft_Edit_Stacked"), window);
}

TARVO_SCREENSHOT(frmAircraft_Edit_Tree)
{
    frmAircraft_Edit *window = shotAircraftWindow(shot, 1, 900, 560);
    CAircraftPresentationManager *presenter = window->Presenter();
    // The tab is found by its data and not by its position, so the order of the tabs does not
    // matter.
    for (int i = 0; i < window->tabstrip_ViewType->count(); ++i)
        if (window->tabstrip_ViewType->tabData(i).toString() == QLatin1String("Tree"))
            window->tabstrip_ViewType->setCurrentIndex(i);
    presenter->CControlMgr_tvwAircraft->tvwAircraft_Nodes_ExpandAll();
    window->Form_Resize_FinalPositions();
    shot.save(QStringLiteral("frmAircraft_Edit_Tree"), window);

    // The aircraft picture's right-button menu over the picture.
    const QPoint at = window->imageAircraft->mapTo(window, window->imageAircraft->rect().center());
    // The runner receives the menu in place of the user: it draws the menu over the window, its
    // corner at the middle of the picture, and returns null for no choice.
    const auto previous = frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
        shot.saveWithPopup(QStringLiteral("frmAircraft_Edit_PictureMenu"), window, popup, at);
        return nullptr;
    });
    presenter->Picture_MouseDown(window->imageAircraft, 2);
    // The lambda refers to locals of this block, so the earlier runner must be back before the
    // block ends.
    frmContextMenus::PopupRunner_Install(previous);
}

TARVO_SCREENSHOT(frmAircraft_Variant_Add)
{
    // Called for what it leaves behind, the Skyhawk's files and an open aircraft window; the
    // returned pointer is not needed.
    shotAircraftWindow(shot, 1, 900, 560);
    const QString c172 = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172"));
    WinePrefixFixture::writeFile(c172 + QStringLiteral("texture.2\\C172_T.bmp"), QByteArray(64, 'T'));
    CAircraft aircraft;
    aircraft.sConfigurationFile = c172 + QStringLiteral("Aircraft.cfg");
    aircraft.sHeader = QStringLiteral("fltsim.0");
    // The file and the section name tell Load() what to read, so they are set before it. The
    // texture folder is changed after it, or loading variant 0 could overwrite the new value.
    aircraft.Load(false);
    aircraft.sTextureFolderPortion = QStringLiteral("Texture.2");
    auto *dialog = shot.own(new frmAircraft_Variant_Add);
    dialog->Form_PrepareToShow();
    // Aircraft.cfg was written with variant 0 only, so the new variant takes the next section,
    // fltsim.1.
    dialog->Initialize(QStringLiteral("fltsim.1"), QStringLiteral("Cessna Skyhawk 172SP Paint2"),
                       QStringLiteral("Paint2"), aircraft, false, nullptr, nullptr);
    shot.show(dialog);
    dialog->Form_Resize_FinalPositions();
    // The block selects nothing in the dialog, so it writes the status text itself, just before
    // the picture.
    StatusBar_PanelText_Set(QStringLiteral("'C172 Main' was selected."), dialog->stsbarForm, QStringLiteral("Primary"));
    shot.save(QStringLiteral("frmAircraft_Variant_Add"), dialog);
}

TARVO_SCREENSHOT(frmAircraft_Edit_Menu)
{
    // A hidden aircraft: "&Hide" is off and "Sho&w" on.
    const QString hidden = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Beaver Floats"));
    // Written before the window is created, so that the aircraft is in the list when the loop
    // below looks for it.
    SimulatorFixture::writeText(hidden + QStringLiteral("Hidden.cfg"),
                                SimulatorFixture::variant(0, QStringLiteral("DHC-2 Beaver Floats"),
                                                          QStringLiteral("Beaver")) +
                                    QStringLiteral("[General]\nCategory=Airplane\n"));
    frmAircraft_Edit *window = shotAircraftWindow(shot, 1, 900, 560);
    ListView *list = window->lvwAircraft;
    // shotAircraftWindow() left the Skyhawk selected; the selection moves to the hidden aircraft
    // and is analysed before the menu opens, so that the menu fits this row.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == QLatin1String("DHC-2 Beaver Floats"))
            list->setSelectedRows({row});
    CControlMgr_lvwAircraft &manager = *window->Presenter()->CControlMgr_lvwAircraft;
    manager.lvwAircraft_Analyze();
    const QPoint at = list->mapTo(window, QPoint(60, 40));
    // The same point, given in pixels of the window, goes to the mouse handler and places the menu
    // in the picture. Button 2 is the right one, as for the picture's menu, and 0 means no
    // modifier key.
    shot.saveWithPopupOpenedBy(QStringLiteral("frmAircraft_Edit_Menu"), window, at,
                               [&] { manager.mlvwAircraft_MouseDown(2, 0, float(at.x()), float(at.y())); });
}
