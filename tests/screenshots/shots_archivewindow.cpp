// The work-with-archive window over an add-on archive with folders, a
// readme, pictures and archives inside it.
#include "Screenshots.h"

#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "ui/ListView.h"
#include "archivewindow/frmZIP_WorkWith.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Builds an add-on archive with real pictures and nested archives on the fixture's disk, then
// opens it in the window and photographs its list, menus, embedded archive and second view mode.
// Archives are made from the inside out, because the bytes of an inner one must exist before an
// outer one can hold them. The view mode and columns are stored as settings before the window is
// created, and the archive's path is set before it prepares itself.
QByteArray picture(const QColor &colour, const char *format)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 120, 320, 80, colour.darker(160));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Goes through a real file, since Zip_Write takes a path, and hands back its bytes for use as an
// entry in another archive. The file itself is left in the folder.
QByteArray zipBytes(const QString &hostPath, const QList<ZipSpec> &entries)
{
    Zip_Write(hostPath, entries);
    QFile file(hostPath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// "C:\Downloads\beaver_dhc2_floats.zip"
QString addonArchive()
{
    const QString folder = QStringLiteral("C:\\Downloads\\");
    WinePrefixFixture::makeFolder(folder);
    const QString host = WinePrefixFixture::hostPath(folder);
    // The innermost archive. It goes into panel_pack.zip, which goes into the add-on's Extras
    // folder, so there are three levels to open.
    const QByteArray liveries = zipBytes(host + QStringLiteral("liveries.zip"),
                                         {ZipSpec::file("texture.yukon/dhc2_t.bmp", QByteArray(120000, 'b')),
                                          ZipSpec::file("texture.yukon/dhc2_t_spec.dds", QByteArray(60000, 'd')),
                                          ZipSpec::file("texture.red/dhc2_t.bmp", QByteArray(120000, 'r'))});
    const QByteArray panel = zipBytes(host + QStringLiteral("panel_pack.zip"),
                                      {ZipSpec::file("panel/panel.cfg", "[Window Titles]\r\nWindow00=Main Panel\r\n"),
                                       ZipSpec::file("panel/dhc2_gauges.cab", QByteArray(48000, 'g')),
                                       ZipSpec::file("liveries.zip", liveries)});
    // Made apart from the other entries because its read-only mark has to be set on the spec
    // before the archive is written.
    ZipSpec readme = ZipSpec::file("Readme.txt", "DHC-2 Beaver on floats\r\nInstall with Tarvo.\r\n");
    readme.readOnly = true;
    const QString path = folder + QStringLiteral("beaver_dhc2_floats.zip");
    Zip_Write(WinePrefixFixture::hostPath(path),
              {readme, ZipSpec::file("License.html", "<html><body>Freeware</body></html>"),
               ZipSpec::file("Aircraft/DHC2 Beaver/aircraft.cfg", "[fltsim.0]\r\ntitle=DHC-2 Beaver Floats\r\n"),
               ZipSpec::file("Aircraft/DHC2 Beaver/model/dhc2.mdl", QByteArray(350000, 'm')),
               ZipSpec::file("Aircraft/DHC2 Beaver/sound/sound.cfg", "[fltsim]\r\n"),
               ZipSpec::file("Pictures/cockpit.jpg", picture(QColor(70, 110, 150), "JPG")),
               ZipSpec::file("Pictures/on the lake.png", picture(QColor(60, 140, 90), "PNG")),
               ZipSpec::file("Extras/panel_pack.zip", panel)});
    return path;
}

} // namespace

TARVO_SCREENSHOT(frmZIP_WorkWith)
{
    const QString archive = addonArchive();
    WinePrefixFixture::makeFolder(TempFolder);
    qint16 full = 1;
    // Stored before the window exists, so it can start in this mode. The view mode button is
    // clicked further down to reach the other one.
    Registry_ZipViewMode_Save(QStringLiteral("Work With Zip"), QStringLiteral("Zip - View Mode"), full);
    // Ten columns, Name to Order, separated by commas.
    Registry_SaveSetting(QStringLiteral("Work With Zip"), QStringLiteral("Zip - Current Columns"),
                         QStringLiteral("Name,Type,Size,Date,Attributes,Ratio,Method,Packed,Folder,Order"));

    auto *w = shot.own(new frmZIP_WorkWith);
    // The path must be known before Form_PrepareToShow() runs.
    w->msZIPFile_TopLevel = archive;
    w->Form_PrepareToShow();
    // With every column chosen: at the size it opens at, wide enough for
    // them, and at its smallest.
    shot.show(w);
    shot.save(QStringLiteral("frmZIP_WorkWith"), w);
    shot.saveSmallest(QStringLiteral("frmZIP_WorkWith"), w);

    // The entry list's menu (right click on an entry) and the tree's menu.
    {
        QTreeView *view = w->lvwZIPItemsControl->reportView();
        // Row 1 is used below, so at least two entries are needed; with fewer, this menu's picture
        // is skipped.
        if (w->lvwZIPItemsControl->count() > 1) {
            w->lvwZIPItemsControl->setSelectedRows({1});
            // One point serves twice: in viewport coordinates for the right click, and mapped to
            // the window for the place of the menu in the picture. The offset of 30 moves it right
            // of the row's centre.
            const QPoint row = view->visualRect(view->model()->index(1, 0)).center() + QPoint(30, 0);
            shot.saveWithPopupOpenedBy(QStringLiteral("frmZIP_WorkWith_EntriesMenu"), w,
                                       view->viewport()->mapTo(w, row),
                                       [&] { QTest::mouseClick(view->viewport(), Qt::RightButton, {}, row); });
        }
        QTreeWidget *tree = w->tvwZIPItemsControl;
        const QPoint node = tree->visualItemRect(tree->topLevelItem(0)).center();
        shot.saveWithPopupOpenedBy(QStringLiteral("frmZIP_WorkWith_TreeMenu"), w,
                                   tree->viewport()->mapTo(w, node),
                                   [&] { emit tree->customContextMenuRequested(node); });
    }

    // The embedded archive chosen in the tree.
    const QList<QTreeWidgetItem *> nodes = w->tvwZIPItemsControl->findItems(
        QStringLiteral("Panel_pack.zip"), Qt::MatchRecursive | Qt::MatchExactly);
    // The exact match includes upper and lower case, so the text must be as the tree shows it.
    // Without a match the tree's selection stays as it was and the picture is still taken.
    if (!nodes.isEmpty())
        w->tvwZIPItemsControl->setCurrentItem(nodes.first());
    shot.show(w, 900, 520);
    shot.save(QStringLiteral("frmZIP_WorkWith_Embedded"), w);

    // Single view.
    w->cmdViewMode_Click();
    shot.show(w, 760, 480);
    shot.save(QStringLiteral("frmZIP_WorkWith_SingleView"), w);
    w->close();
}
