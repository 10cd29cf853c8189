/*
 * Draws the program's bitmaps in code and hands them out by name. A lookup walks one static table
 * that pairs a name with a drawing function, and that function runs when the bitmap is loaded, so
 * two loads of one name give two separately drawn pixmaps. The splash, the task pictures and the
 * wizard dots set up their own pixmap; the other icons go through bitmap(), which fills the mask
 * colour and lends a painter to the caller's drawing code. Qt needs the application object before
 * a pixmap can be made, so loading has to wait for it, while names can be looked up earlier.
 */
#include "ui/modResources.h"

#include "common/TarvoError.h"
#include "startup/modGlobals_App.h"
#include "ui/ResourceArt.h"

#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <vector>

namespace {

// Pixels still holding exactly these values are what the bitmap's users turn transparent. A
// drawing must therefore not paint with the mask colour it stands on, and a changed value here has
// to be changed in the users as well.
const QColor MaskGreen(0, 255, 0);
const QColor Cyan(0, 255, 255);
const QColor WindowMask(128, 64, 64);

// A bitmap of the size, filled with its mask colour, drawn on by the painter.
QPixmap bitmap(int size, const QColor &mask, const std::function<void(QPainter &)> &draw)
{
    // Declared before the painter, so the painter is destroyed first; a pixmap must outlive a
    // painter that is active on it.
    QPixmap pixmap(size, size);
    pixmap.fill(mask);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pixmap;
}

// Draws a named glyph over the whole square. The same name serves several sizes, as the target
// rectangle follows the size: "trash" is drawn at 16 and at 32 pixels.
QPixmap glyph(const char *name, int size, const QColor &mask)
{
    // The lambda may hold the bare name pointer because bitmap() runs it before returning and does
    // not store it.
    return bitmap(size, mask, [name, size](QPainter &p) {
        Art_Glyph_Draw(p, QString::fromLatin1(name), QRectF(0, 0, size, size));
    });
}

// A letter badge: the program (TV), the simulator (FS), its folder (FSF);
// 16 or 32 pixels.
QPixmap badge(int size, const QString &text, const QColor &color)
{
    // The shapes are laid out for 16 pixels and scaled from there: at 32 pixels k is 2, so the
    // rounded plate goes from 15 x 11 to 30 x 22.
    const qreal k = size / 16.0;
    return bitmap(size, MaskGreen, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(0.5 * k, 2.5 * k, 15 * k, 11 * k), 2.5 * k, 2.5 * k);
        QFont font = QApplication::font();
        // Three letters need a smaller type to fit the plate: "FSF" gets 7 pixels at size 16 where
        // "FS" gets 9, and "FS" at size 32 gets 18. Sizing in pixels keeps the text in step with
        // the plate whatever the screen resolution.
        font.setPixelSize(int((text.size() > 2 ? 7 : 9) * k));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 2 * k, size, 12 * k), Qt::AlignCenter, text);
    });
}

QPixmap badge16(const QString &text, const QColor &color)
{
    return badge(16, text, color);
}

// A grey triangle for the sort direction, on white. The two forms are mirror images inside the
// same box, x from 0.5 to 7.5 and y from 1.5 to 6.5, so the arrow does not shift when the
// direction changes.
QPixmap arrow8(bool up)
{
    return bitmap(8, Qt::white, [up](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 90));
        QPainterPath triangle;
        if (up) {
            triangle.moveTo(4, 1.5);
            triangle.lineTo(7.5, 6.5);
            triangle.lineTo(0.5, 6.5);
        } else {
            triangle.moveTo(0.5, 1.5);
            triangle.lineTo(7.5, 1.5);
            triangle.lineTo(4, 6.5);
        }
        triangle.closeSubpath();
        p.drawPath(triangle);
    });
}

// The task launcher's pictures, 192 x 144.
QPixmap task(const char *glyphName, const char *title, const QColor &tint)
{
    // A new QPixmap has undefined contents and nothing is filled in here, so the picture depends
    // on Art_TaskPicture_Draw covering the full rectangle it is given.
    QPixmap pixmap(192, 144);
    QPainter p(&pixmap);
    Art_TaskPicture_Draw(p, QString::fromLatin1(glyphName), QString::fromLatin1(title), QRectF(0, 0, 192, 144), tint);
    return pixmap;
}

// Builds the start picture from back to front: sky, tilted aircraft, then the two lines of text.
// The texts are fetched at each drawing, so they follow what ProgramTitle_Get and
// SimulatorName_Get return at that moment.
QPixmap splash()
{
    QPixmap pixmap(450, 328);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs over the full height of 328 pixels and fills the whole rectangle, so no
    // undefined pixel of the new pixmap remains. The middle colour sits at 0.7, about 230 pixels
    // down.
    QLinearGradient sky(0, 0, 0, 328);
    sky.setColorAt(0, QColor(24, 64, 128));
    sky.setColorAt(0.7, QColor(120, 170, 220));
    sky.setColorAt(1, QColor(235, 225, 200));
    p.fillRect(pixmap.rect(), sky);
    // The origin moves first and the rotation follows, so the glyph, centred on the origin by its
    // box from -60 to 60, turns about its own middle at (330, 105). In the other order the
    // position itself would be swung round the corner of the picture.
    p.translate(330, 105);
    p.rotate(30);
    Art_Glyph_Draw(p, QStringLiteral("aircraft-light"), QRectF(-60, -60, 120, 120));
    // Without the reset the title and the line below it would be drawn shifted and tilted like the
    // aircraft.
    p.resetTransform();
    QFont title = QApplication::font();
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 200, 402, 50), Qt::AlignLeft | Qt::AlignVCenter, ProgramTitle_Get(0));
    QFont sub = QApplication::font();
    sub.setPixelSize(16);
    p.setFont(sub);
    p.setPen(QColor(40, 40, 60));
    p.drawText(QRect(26, 250, 400, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Add-on manager for ") + SimulatorName_Get(2));
    return pixmap;
}

// A round mark of a wizard step, on white (the colour the marks mask out).
QPixmap dot(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The rim is a darker shade of the fill: a factor of 150 divides the brightness by 1.5, so the
    // green with its highest part at 170 gets a rim of about 113. The mark stays visible on white
    // even when the fill is light, as with yellow.
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}

// These three take no arguments, so the resource table can hold them directly as drawing
// functions.
QPixmap dotGreen() { return dot(QColor(40, 170, 60)); }
QPixmap dotYellow() { return dot(QColor(240, 200, 30)); }
QPixmap dotRed() { return dot(QColor(210, 40, 40)); }

// The marks of remembered paths: a drive, a folder or a file, crossed out in
// red when the path is gone. Cyan is their mask colour.
QPixmap placeMark(char kind, bool invalid)
{
    // The kind is 'd' for a drive and 'f' for a folder; any other letter gives the document glyph,
    // which is how the table's 'i' is drawn.
    return bitmap(16, Cyan, [kind, invalid](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        if (kind == 'd') {
            p.setBrush(QColor(190, 195, 205));
            p.drawRoundedRect(QRectF(1.5, 5.5, 13, 7), 1.5, 1.5);
            p.setBrush(QColor(40, 180, 60));
            p.drawRect(QRectF(11, 9, 2, 1.5));
        } else if (kind == 'f') {
            p.setBrush(QColor(240, 200, 80));
            QPainterPath folder;
            folder.moveTo(1.5, 4.5);
            folder.lineTo(6, 4.5);
            folder.lineTo(7.5, 6);
            folder.lineTo(14.5, 6);
            folder.lineTo(14.5, 13.5);
            folder.lineTo(1.5, 13.5);
            folder.closeSubpath();
            p.drawPath(folder);
        } else {
            Art_Glyph_Draw(p, QStringLiteral("document"), QRectF(0, 0, 16, 16));
        }
        // The cross comes last so that it lies over the mark. It sets a pen of its own, as the
        // outline pen from the start is still active.
        if (invalid) {
            p.setPen(QPen(QColor(210, 30, 30), 2));
            p.drawLine(QPointF(3, 3), QPointF(13, 13));
            p.drawLine(QPointF(13, 3), QPointF(3, 13));
        }
    });
}

// A green plus or minus sign (the favourites' add and remove buttons).
QPixmap sign(bool plus)
{
    // Both bars are centred on (8, 8): the flat one covers x 2 to 14 and y 6.5 to 9.5, the upright
    // one the same with x and y exchanged. The minus is thus the plus without its upright bar.
    return bitmap(16, Cyan, [plus](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 50));
        p.drawRoundedRect(QRectF(2, 6.5, 12, 3), 1, 1);
        if (plus)
            p.drawRoundedRect(QRectF(6.5, 2, 3, 12), 1, 1);
    });
}

// Two stacked chevrons pointing up or down: the direction of a choice.
QPixmap chevron16(bool up)
{
    return bitmap(16, MaskGreen, [up](QPainter &p) {
        p.setPen(QPen(QColor(30, 80, 160), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // Here y is the upper edge of a chevron 4.5 pixels high, and the two chevrons stand 5
        // pixels apart.
        for (const qreal y : {3.5, 8.5}) {
            // Pointing up, the tip takes the upper edge and the ends the lower one; pointing down
            // they change places. For y = 3.5 that is tip 3.5 and ends 8 when up, tip 8 and ends
            // 3.5 when down.
            const qreal tip = up ? y : y + 4.5, base = up ? y + 4.5 : y;
            p.drawPolyline(QPolygonF({QPointF(3, base), QPointF(8, tip), QPointF(13, base)}));
        }
    });
}

// A folder with a star: the new-folder button.
QPixmap newFolder()
{
    return bitmap(16, Cyan, [](QPainter &p) {
        // The plain folder mark is drawn on a pixmap and with a painter of its own, so it leaves
        // the pen and brush of this painter alone. Its background is the same cyan, so pasting it
        // adds no second mask colour.
        const QPixmap folder = placeMark('f', false);
        // One pixel lower, to give the star more room above. The bottom row is cut off because it
        // would fall outside the 16 pixels; the folder's outline ends above that row, so none of
        // it is lost.
        p.drawPixmap(0, 1, folder.copy(0, 0, 16, 15));
        p.setPen(QPen(QColor(200, 120, 0), 1.5));
        // Four lines crossing at (12.5, 3.5) make the eight rays: one upright, one level and two
        // shorter diagonals.
        for (const QLineF &ray : {QLineF(12.5, 0.5, 12.5, 6.5), QLineF(9.5, 3.5, 15.5, 3.5),
                                  QLineF(10.5, 1.5, 14.5, 5.5), QLineF(14.5, 1.5, 10.5, 5.5)})
            p.drawLine(ray);
    });
}

// A file with a red minus: removing an item.
QPixmap itemDelete()
{
    // The bar is painted after the document glyph and covers its lower right part.
    return bitmap(16, Cyan, [](QPainter &p) {
        Art_Glyph_Draw(p, QStringLiteral("document"), QRectF(0, 0, 16, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 30, 30));
        p.drawRoundedRect(QRectF(6, 10, 9, 3), 1, 1);
    });
}

// The view switch: rows of small icons (list) or a table (details), on green.
QPixmap viewPicture(bool details)
{
    return bitmap(16, MaskGreen, [details](QPainter &p) {
        // bitmap() has switched smoothing on; these rectangles lie on whole pixels, and without
        // smoothing the frame lines stay one pixel wide and in one colour.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(1, 1, 14, 14), Qt::white);
        p.setPen(QColor(70, 70, 80));
        p.drawRect(QRect(1, 1, 13, 13));
        // Four rows at y = 3, 6, 9 and 12, each at most two pixels high, so one empty pixel
        // separates them and the last ends just inside the frame.
        for (int row = 0; row < 4; ++row) {
            const int y = 3 + row * 3;
            if (details) {
                p.fillRect(QRect(3, y, 2, 2), QColor(40, 110, 200));
                p.fillRect(QRect(6, y, 7, 1), QColor(70, 70, 80));
            } else {
                p.fillRect(QRect(3, y, 2, 2), QColor(40, 110, 200));
                p.fillRect(QRect(6, y, 2, 1), QColor(70, 70, 80));
                p.fillRect(QRect(9, y, 2, 2), QColor(40, 110, 200));
                p.fillRect(QRect(12, y, 1, 1), QColor(70, 70, 80));
            }
        }
    });
}

// The picture viewer's pointers and icon, on pure green (their mask colour).
QPixmap hand(bool closed)
{
    return bitmap(32, MaskGreen, [closed](QPainter &p) {
        p.setPen(QPen(QColor(30, 30, 30), 1.5));
        p.setBrush(QColor(255, 236, 210));
        // Palm, then four fingers (short and curled when closed) and a thumb.
        p.drawRoundedRect(QRectF(8, 14, 16, 13), 5, 5);
        // Finger length above the palm's reference height of 15: open fingers begin at y = 4,
        // curled ones at y = 10. The two extra pixels of height end both at y = 17, inside the
        // palm, which starts at 14, so no gap shows at the knuckles.
        const double length = closed ? 5 : 11;
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(8.5 + i * 4, 15 - length, 3.5, length + 2), 1.7, 1.7);
        // The thumb sits two pixels lower on the closed hand.
        p.drawRoundedRect(QRectF(3, closed ? 15 : 13, 7, 4), 2, 2);
    });
}

QPixmap magnifierPicture()
{
    return bitmap(32, MaskGreen, [](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 50), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(QColor(40, 40, 50), 2.5));
        p.setBrush(QColor(190, 215, 240));
        p.drawEllipse(QRectF(4, 4, 17, 17));
    });
}

// The tree view tab: a tree of branches.
QPixmap viewTypeTree()
{
    return bitmap(16, MaskGreen, [](QPainter &p) {
        // The trunk runs down from the root box, and the branches leave it at 8.5 and 13.5, the
        // middle heights of the two boxes on the right. Moving a box means moving its branch too.
        p.setPen(QPen(QColor(70, 70, 80), 1));
        p.drawLine(QPointF(3.5, 4), QPointF(3.5, 13.5));
        p.drawLine(QPointF(3.5, 8.5), QPointF(7, 8.5));
        p.drawLine(QPointF(3.5, 13.5), QPointF(7, 13.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 110, 190));
        p.drawRect(QRectF(1, 1, 5, 3));
        p.setBrush(QColor(200, 150, 40));
        p.drawRect(QRectF(7, 7, 8, 3));
        p.drawRect(QRectF(7, 12, 8, 3));
    });
}

// One row of the table. The name points at a string literal, which lives as long as the program,
// and the drawing function is called anew for each load.
struct Resource {
    const char *name;
    std::function<QPixmap()> draw;
};

const std::vector<Resource> &resources()
{
    // The task entries capture these colours by value, so the stored functions keep their own
    // copies after this function has returned.
    const QColor taskBlue(70, 120, 200), taskGreen(70, 160, 100), taskSand(200, 160, 90), taskGray(120, 130, 150);
    // Built once, at the first call, and not changed afterwards, so references and pointers to its
    // rows stay valid until the program ends. Functions that need no arguments stand directly in
    // the table; the others are wrapped in a lambda that supplies name, size and colour.
    static const std::vector<Resource> table = {
        {"SPLASH", splash},
        {"DOT_GREEN_16x16x256", dotGreen},
        {"DOT_YELLOW_16x16x256", dotYellow},
        {"DOT_RED_16x16x256", dotRed},
        {"TRANSPARENTSQUARE_8X8", [] { return bitmap(8, Qt::white, [](QPainter &) {}); }},
        {"ARROW_UP_8x8", [] { return arrow8(true); }},
        {"ARROW_DOWN_8X8", [] { return arrow8(false); }},
        {"CHEVRONUP_16X16", [] { return chevron16(true); }},
        {"CHEVRONDOWN_16X16", [] { return chevron16(false); }},
        {"AIRCRAFT_16X16", [] { return glyph("aircraft", 16, MaskGreen); }},
        {"PANELS_16X16", [] { return glyph("panels", 16, MaskGreen); }},
        {"SOUNDS_16X16", [] { return glyph("sounds", 16, MaskGreen); }},
        {"TEXTURE_16X16", [] { return glyph("texture", 16, MaskGreen); }},
        {"DOCUMENT_16x16", [] { return glyph("document", 16, MaskGreen); }},
        {"SCENERY_16X16", [] { return glyph("scenery", 16, MaskGreen); }},
        {"SCENERY_GRAY_16X16", [] { return glyph("scenery-gray", 16, MaskGreen); }},
        {"TV_16X16", [] { return badge16(QStringLiteral("TV"), QColor(30, 90, 170)); }},
        {"FS_16X16X256", [] { return badge16(QStringLiteral("FS"), QColor(40, 130, 60)); }},
        {"FSF_16X16X256", [] { return badge16(QStringLiteral("FSF"), QColor(170, 110, 20)); }},
        {"TRASHCAN_16X16X256", [] { return glyph("trash", 16, MaskGreen); }},
        {"TV_32X32", [] { return badge(32, QStringLiteral("TV"), QColor(30, 90, 170)); }},
        {"FS_32X32X256", [] { return badge(32, QStringLiteral("FS"), QColor(40, 130, 60)); }},
        {"Trashcan_32x32x256", [] { return glyph("trash", 32, MaskGreen); }},
        {"DELETE_16X16X256", [] { return glyph("delete", 16, Cyan); }},
        {"MAGNIFYINGGLASS_DARK_32X32X256", [] { return glyph("magnifier", 32, MaskGreen); }},
        {"REPORT_VIEW_32x32", [] { return glyph("report", 32, MaskGreen); }},
        {"CLIPBOARD_FLAT_32X32", [] { return glyph("clipboard", 32, MaskGreen); }},
        {"ZIP_16X16X256", [] { return glyph("zip", 16, Cyan); }},
        {"DRIVE98_16X16X256", [] { return placeMark('d', false); }},
        {"DRIVE98_INVALID_16X16X256", [] { return placeMark('d', true); }},
        {"FOLDER98_16X16X256", [] { return placeMark('f', false); }},
        {"FOLDER98_INVALID_16X16X256", [] { return placeMark('f', true); }},
        {"ITEM98_16X16X256", [] { return placeMark('i', false); }},
        {"ITEM98_INVALID_16X16X256", [] { return placeMark('i', true); }},
        {"NEWFOLDER_16X16X256", newFolder},
        {"ITEM_DELETE_16X16X256", itemDelete},
        {"PLUS_16X16", [] { return sign(true); }},
        {"MINUS_16X16", [] { return sign(false); }},
        {"LISTVIEW_16X16X256", [] { return viewPicture(false); }},
        {"DETAILSVIEW_16X16X256", [] { return viewPicture(true); }},
        {"BLANK_DOCUMENT_32X32", [] { return glyph("document", 32, WindowMask); }},
        {"HELP_32X32X256", [] { return glyph("help", 32, WindowMask); }},
        {"WIZARD_32X32X256", [] { return glyph("wizard", 32, WindowMask); }},
        {"INSTALL_32X32X256", [] { return glyph("install", 32, WindowMask); }},
        {"REMOVE_32X32X256", [] { return glyph("remove", 32, WindowMask); }},
        {"ImportAddons_32x32x256", [] { return glyph("import", 32, WindowMask); }},
        {"CUSTOMIZE_32X32X256", [] { return glyph("customize", 32, WindowMask); }},
        {"ADDONS_32X32X256", [] { return glyph("addons", 32, WindowMask); }},
        {"InstalledAddons_32x32x256", [] { return glyph("installed", 32, WindowMask); }},
        {"FILECABINET_32X32X256", [] { return glyph("cabinet", 32, WindowMask); }},
        {"AddonHistory_32x32x256", [] { return glyph("history", 32, WindowMask); }},
        {"AIRCRAFT_32X32X256", [] { return glyph("aircraft", 32, WindowMask); }},
        {"AI_MANAGEMENT_32X32", [] { return glyph("aitraffic", 32, WindowMask); }},
        {"PANELS_32X32X256", [] { return glyph("panels", 32, WindowMask); }},
        {"SCENERY_32X32X256", [] { return glyph("scenery", 32, WindowMask); }},
        {"SOUNDS_32X32X256", [] { return glyph("sounds", 32, WindowMask); }},
        {"FLYNOW_32X32X256", [] { return glyph("flynow", 32, WindowMask); }},
        {"TEXTURE_32X32", [] { return glyph("texture", 32, MaskGreen); }},
        {"AI_MANAGEMENT_32X32", [] { return glyph("aitraffic", 32, MaskGreen); }},
        {"Exit_32x32x256", [] { return glyph("exit", 32, WindowMask); }},
        {"HAND_OPEN_32X32X256", [] { return hand(false); }},
        {"HAND_CLOSED_32X32X256", [] { return hand(true); }},
        {"MAGNIFYINGGLASS_DARK_32X32X256", magnifierPicture},
        {"TREEVIEW_16x16x256", viewTypeTree},
        {"ADDONWIZARD_INSTALLADDON", [=] { return task("install", "Install", taskGreen); }},
        {"ADDONWIZARD_REMOVEADDON", [=] { return task("remove", "Remove", taskSand); }},
        {"ADDONWIZARD_WORKWITHADDONS", [=] { return task("addons", "Addons", taskSand); }},
        {"ADDONWIZARD_EDITAIRCRAFT", [=] { return task("aircraft", "Aircraft", taskBlue); }},
        {"ADDONWIZARD_EDITPANELS", [=] { return task("panels", "Panels", taskGray); }},
        {"ADDONWIZARD_EDITSOUNDS", [=] { return task("sounds", "Sounds", taskGray); }},
        {"ADDONWIZARD_EDITSCENERY", [=] { return task("scenery", "Scenery", taskGreen); }},
        {"ADDONWIZARD_IMPORT", [=] { return task("import", "Import", taskBlue); }},
        {"ADDONWIZARD_CUSTOMIZE", [=] { return task("customize", "Customize", taskGray); }},
        {"ADDON_HISTORY", [=] { return task("history", "History", taskSand); }},
        {"FS_CONFIGURATION_MANAGER", [=] { return task("configuration", "Configuration", taskGray); }},
        {"AI_TRAFFIC_MANAGER", [=] { return task("aitraffic", "A.I. Traffic", taskBlue); }},
    };
    return table;
}

// Resource names are found without regard to letter case, as the program's
// windows name one bitmap in either spelling.
const Resource *find(const QString &name)
{
    // Rows are tried in table order and the first match wins, so the place of a row counts when
    // names are equal apart from letter case.
    for (const Resource &r : resources())
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace

// Draws the bitmap on the spot, so a caller that needs it often does well to keep the pixmap. An
// unknown name throws before anything is drawn; Resource_Bitmap_Exists tells beforehand whether
// that would happen.
QPixmap Resource_Bitmap_Load(const QString &name)
{
    if (const Resource *r = find(name))
        return r->draw();
    throw TarvoError(326, QStringLiteral("Resource with identifier '%1' not found").arg(name));
}

bool Resource_Bitmap_Exists(const QString &name)
{
    return find(name) != nullptr;
}

// The names come in table order and in the spelling of the table, whichever spelling a caller may
// use for loading.
QStringList Resource_Bitmap_Names()
{
    QStringList names;
    for (const Resource &r : resources())
        names.append(QString::fromLatin1(r.name));
    return names;
}
