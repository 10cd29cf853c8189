// Pictures of the file-selection windows.
#include "Screenshots.h"

#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "install/CRecentItemsManager.h"
#include "install/frmFileSystem_SelectObject.h"
#include "install/frmInstall_SelectFiles.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// A downloads folder as a user has it: archives, a readme, pictures.
void downloadsWrite()
{
    // The trailing backslash matters because file names are appended to this string directly. The
    // tests below spell out the same path again, so a change here has to be made there too.
    const QString folder = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\");
    // The content is 12000 bytes of 'x' whatever the extension, so these archives are archives by
    // name only. fromUtf8 keeps the Ü of the last name intact.
    for (const char *name : {"b737-800_v2.zip", "cessna_182_repaint.rar", "EDDF_scenery_2024.zip",
                             "readme - install first.txt", "Flugzeug Übersicht.txt"})
        WinePrefixFixture::writeFile(folder + QString::fromUtf8(name), QByteArray(12000, 'x'));
    // A new QImage has undefined pixels, so the gradient has to fill the whole rectangle before
    // the shapes are drawn over it.
    QImage picture(640, 400, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(200, 220, 240));
    p.fillRect(picture.rect(), sky);
    p.setBrush(QColor(230, 230, 235));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(180, 170, 300, 50));
    p.drawPolygon(QPolygon({QPoint(300, 190), QPoint(360, 190), QPoint(290, 100), QPoint(270, 100)}));
    p.end();
    // The file is first created under its Windows path, then QImage::save writes the real PNG over
    // it. Qt needs the host system's path for that, hence the conversion.
    const QString host = WinePrefixFixture::hostPath(folder + QStringLiteral("b737_cockpit.png"));
    WinePrefixFixture::writeFile(folder + QStringLiteral("b737_cockpit.png"));
    picture.save(host, "PNG");
    WinePrefixFixture::makeFolder(folder + QStringLiteral("Older\\"));
}

// The centre of a list row, a little to the right, in the window's pixels.
QPoint rowPoint(QWidget *window, ListView *list, int row)
{
    // visualRect answers in the viewport's coordinates, so the point is mapped from the viewport
    // and not from the view, whose header and frame would shift it. The window must be an ancestor
    // of the list for mapTo to work. A row rectangle of 200 by 20 at the origin has its centre at
    // (99, 9), which becomes (129, 9) before the mapping.
    QTreeView *view = list->reportView();
    const QPoint inView = view->visualRect(view->model()->index(row, 0)).center() + QPoint(30, 0);
    return view->viewport()->mapTo(window, inView);
}

// Compares without regard to case and returns the first match. A name that is not in the list
// gives 0, the same answer as a match in the first row.
int rowOf(ListView *list, const QString &text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return 0;
}

} // namespace

// One window serves all the pictures, so state carries over from step to step: the picture
// selected near the top is still the selection when the two menus are opened. The change to the
// other tab comes last, after the pictures that need the file list.
TARVO_SCREENSHOT(frmFileSystem_SelectObject)
{
    downloadsWrite();
    auto *w = shot.own(new frmFileSystem_SelectObject);
    w->setWindowTitle(QStringLiteral("Select Picture"));
    // The folder and the checkbox option are set before Form_PrepareToShow, so they are in place
    // when the form prepares itself.
    w->msFolder_Default = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\");
    w->mboolUserCanSelectGenericCheckboxOption = true;
    w->msGenericCheckboxCaption = QStringLiteral("Use folder names");
    w->Form_PrepareToShow();
    shot.show(w);
    // The queue is advanced by hand, so the test does not depend on a timer firing before the next
    // step.
    w->processQueue()->tick();
    const QString downloads = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\");
    // Three entries from two folders give the recent list some variety. The last one,
    // old_addon.zip, is not among the files downloadsWrite creates; just its name and folder are
    // handed over.
    w->recentItems()->SaveCurrentFileItemAndRebuild({QStringLiteral("EDDF_scenery_2024.zip")}, downloads);
    w->recentItems()->SaveCurrentFileItemAndRebuild({QStringLiteral("b737-800_v2.zip")}, downloads);
    w->recentItems()->SaveCurrentFileItemAndRebuild({QStringLiteral("old_addon.zip")}, downloads + "Older\\");
    // This is the one file in the folder with real image data, so the preview has something to
    // draw.
    w->lvwFiles_Item_SelectFE(QStringLiteral("b737_cockpit.png"), true);
    shot.show(w);
    shot.save(QStringLiteral("frmFileSystem_SelectObject"), w);
    shot.saveSmallest(QStringLiteral("frmFileSystem_SelectObject"), w);

    // The file list's menu of file commands, on the selected picture.
    const QPoint onPicture = rowPoint(w, w->lvwFiles, rowOf(w->lvwFiles, QStringLiteral("b737_cockpit.png")));
    // onPicture serves twice, as the place passed to the picture helper and as the handler's
    // arguments, both in the window's coordinates. The menu is opened inside the lambda, so the
    // helper decides when that happens.
    shot.saveWithPopupOpenedBy(QStringLiteral("frmFileSystem_SelectObject_FilesMenu"), w, onPicture,
                               [&] { w->lvwFiles_MouseDown(2, 0, onPicture.x(), onPicture.y()); });
    // The preview's menu.
    const QPoint onPreview = w->imagePreview->mapTo(w, QPoint(20, 20));
    // The two points name the same spot: onPreview is in the window's coordinates, while the click
    // takes (20, 20) in those of the preview itself.
    shot.saveWithPopupOpenedBy(QStringLiteral("frmFileSystem_SelectObject_PreviewMenu"), w, onPreview,
                               [&] { QTest::mouseClick(w->imagePreview, Qt::RightButton, {}, QPoint(20, 20)); });

    w->tabstripSelectType->setCurrentIndex(1);
    shot.show(w);
    shot.save(QStringLiteral("frmFileSystem_SelectObject_Recent"), w);
    // The recent list's menu.
    if (w->lvwRecentItems->count() > 0) {
        const QPoint onRecent = rowPoint(w, w->lvwRecentItems, 0);
        QTreeView *view = w->lvwRecentItems->reportView();
        shot.saveWithPopupOpenedBy(QStringLiteral("frmFileSystem_SelectObject_RecentMenu"), w, onRecent, [&] {
            // An item view gets its mouse input through its viewport, so the click is sent there.
            // mapFrom turns the window point back into the viewport point that rowPoint started
            // from.
            QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->viewport()->mapFrom(w, onRecent));
        });
    }
}

TARVO_SCREENSHOT(frmInstall_SelectFiles)
{
    downloadsWrite();
    auto *w = shot.own(new frmInstall_SelectFiles);
    w->Form_PrepareToShow();
    shot.show(w);
    w->processQueue()->tick();
    // The folder is switched after the window is shown and its queue has been advanced, unlike the
    // window above, which takes its folder before Form_PrepareToShow.
    w->Form_FileRelated_SwitchToDriveOrFolder(QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\"));
    // In this file the first argument is 4 where names are listed and 1 where the list is empty;
    // keep the two arguments in step.
    w->lvwFiles_Items_SelectFE(4, {QStringLiteral("b737_cockpit.png")}, true, false);
    shot.show(w);
    shot.save(QStringLiteral("frmInstall_SelectFiles"), w);
    shot.saveSmallest(QStringLiteral("frmInstall_SelectFiles"), w);

    // The file list's menu of file commands, with the page's own items.
    const QPoint onPicture = rowPoint(w, w->lvwFiles, rowOf(w->lvwFiles, QStringLiteral("b737_cockpit.png")));
    shot.saveWithPopupOpenedBy(QStringLiteral("frmInstall_SelectFiles_FilesMenu"), w, onPicture,
                               [&] { w->lvwFiles_MouseDown(2, 0, onPicture.x(), onPicture.y()); });
}

// The documents list showing the pictures of an unpacked add-on, one of them
// previewed from the list.
TARVO_SCREENSHOT(frmInstall_SelectFiles_Documents)
{
    downloadsWrite();
    const QString folder = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Cessna 182 Skylane\\");
    // These files hold filler too, texture.bmp included, so the pictures that can really be drawn
    // are the ones painted in the next loop.
    for (const char *name : {"aircraft.cfg", "Cessna182.mdl", "Readme.txt", "Pilot's Manual.pdf", "panel.cfg",
                             "History (Deutsch).htm", "texture.bmp"})
        WinePrefixFixture::writeFile(folder + QString::fromUtf8(name), QByteArray(4000, 'x'));
    for (const char *name : {"thumbnail.jpg", "cockpit night.jpg", "landing EDDF.png"}) {
        QImage picture(480, 300, QImage::Format_RGB32);
        QPainter p(&picture);
        QLinearGradient ground(0, 0, 0, 300);
        ground.setColorAt(0, QColor(120, 170, 220));
        ground.setColorAt(0.6, QColor(210, 225, 240));
        // The stops at 0.6 and 0.61 lie 3 pixels apart on a height of 300 (180 and 183), which
        // turns the gradient into a sharp horizon between sky and ground.
        ground.setColorAt(0.61, QColor(90, 130, 70));
        ground.setColorAt(1, QColor(60, 100, 50));
        p.fillRect(picture.rect(), ground);
        p.setBrush(QColor(245, 245, 245));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(140, 130, 200, 36));
        p.drawRect(QRect(110, 140, 260, 10));
        p.end();
        picture.save(WinePrefixFixture::hostPath(folder + QString::fromUtf8(name)), "JPG");
    }
    auto *w = shot.own(new frmInstall_SelectFiles);
    w->Form_PrepareToShow();
    shot.show(w);
    w->processQueue()->tick();
    w->Form_FileRelated_SwitchToDriveOrFolder(folder);
    w->lvwFiles_Items_SelectFE(1, {}, true, false);
    // The view type has to be set before lvwDocuments_Build, which fills the list again.
    w->enumDocListViewType = 1;
    w->lvwDocuments_Build();
    // The selection is made from code, so the click handler is called by hand afterwards to bring
    // about the preview. Row 1 is the second row, and the menu picture below points at the same
    // one.
    w->lvwDocuments->setSelected(1, true);
    w->lvwDocuments_ItemClick();
    shot.show(w);
    shot.save(QStringLiteral("frmInstall_SelectFiles_Documents"), w);

    // The documents list's menu, and the preview's.
    const QPoint onDocument = rowPoint(w, w->lvwDocuments, 1);
    shot.saveWithPopupOpenedBy(QStringLiteral("frmInstall_SelectFiles_DocumentsMenu"), w, onDocument,
                               [&] { w->lvwDocuments_MouseDown(2, 0, onDocument.x(), onDocument.y()); });
    const QPoint onPreview = w->imagePreview->mapTo(w, QPoint(20, 20));
    shot.saveWithPopupOpenedBy(QStringLiteral("frmInstall_SelectFiles_PreviewMenu"), w, onPreview,
                               [&] { w->imagePreview_MouseDown(2, 0, 20, 20); });
}

TARVO_SCREENSHOT(frmInstall_SelectFiles_Archive)
{
    // This must run before the archives are written: it puts filler into b737-800_v2.zip and would
    // otherwise overwrite the real archive. It also makes the folder Older, where the inner
    // archive goes.
    downloadsWrite();
    // A real add-on archive with a panel archive inside it.
    const QString folder = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\");
    const QString innerPath = WinePrefixFixture::hostPath(folder + QStringLiteral("Older\\panel_2d.zip"));
    // The inner archive is written to disk first because its finished bytes are read back below
    // and stored as an entry of the outer one.
    Zip_Write(innerPath, {ZipSpec::file("panel/panel.cfg", QByteArray(2400, 'p')),
                          ZipSpec::file("panel/b737_main.bmp", QByteArray(90000, 'b')),
                          ZipSpec::file("panel/gauges/b737_fmc.gau", QByteArray(40000, 'g'))});
    QFile inner(innerPath);
    inner.open(QIODevice::ReadOnly);
    Zip_Write(WinePrefixFixture::hostPath(folder + QStringLiteral("b737-800_v2.zip")),
              {ZipSpec::file("Readme - B737-800 v2.txt", QByteArray(3000, 'r')),
               ZipSpec::file("B737-800/aircraft.cfg", QByteArray(5200, 'a')),
               ZipSpec::file("B737-800/model/b737_800.mdl", QByteArray(250000, 'm')),
               ZipSpec::file("B737-800/texture/fuselage_t.bmp", QByteArray(120000, 't')),
               ZipSpec::file("B737-800/sound/sound.cfg", QByteArray(1800, 's')),
               ZipSpec::file("Extras/panel_2d.zip", inner.readAll())});
    auto *w = shot.own(new frmInstall_SelectFiles);
    w->Form_PrepareToShow();
    shot.show(w);
    w->processQueue()->tick();
    w->Form_FileRelated_SwitchToDriveOrFolder(folder);
    w->lvwFiles_Items_SelectFE(4, {QStringLiteral("b737-800_v2.zip")}, true, false);
    shot.show(w);
    shot.save(QStringLiteral("frmInstall_SelectFiles_Archive"), w);

    // The archive view's menus: the entry list's and the archive tree's.
    for (int i = 0; i < 10 && !w->timerProcessQueue_IsEmpty(); ++i)
        w->processQueue()->tick();
    // Row 1 is used below, so the list needs at least two entries; with a count of 1 the last
    // valid row is 0.
    if (w->lvwZIPItemsControl->count() > 1) {
        w->lvwZIPItemsControl->setSelectedRows({1});
        const QPoint onEntry = rowPoint(w, w->lvwZIPItemsControl, 1);
        // This handler takes no position, so onEntry just tells the helper where the menu belongs
        // in the picture.
        shot.saveWithPopupOpenedBy(QStringLiteral("frmInstall_SelectFiles_EntriesMenu"), w, onEntry,
                                   [&] { w->lvwZIPItems_MouseDown(2, 0); });
    }
    QTreeWidget *tree = w->tvwZIPItemsControl;
    // topLevelItem(0) is null for an empty tree, and there would be no node to point at.
    if (tree->topLevelItemCount() > 0) {
        const QPoint onNode = tree->viewport()->mapTo(w, tree->visualItemRect(tree->topLevelItem(0)).center());
        shot.saveWithPopupOpenedBy(QStringLiteral("frmInstall_SelectFiles_TreeMenu"), w, onNode,
                                   [&] { w->tvwZIPItems_MouseDown(2, 0); });
    }
}
