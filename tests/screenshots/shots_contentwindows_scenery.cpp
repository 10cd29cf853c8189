// Pictures of the Edit Scenery window on a library of stock and add-on
// areas: the search bar closed (on the Configuration, the World and the
// Report page, the last for an area whose folder is gone), the search bar
// open with a search applied, the list's menu open over a selected area, the
// picture of an area's add-on and the summary of validating every area.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "addonmodel/CAddon_Item.h"
#include "common/modRunners.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "contentwindows/frmScenery_Edit.h"
#include "database/AddonContentFlags.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "pictures/CAddonPictureManager.h"
#include "pictures/FreeImageIO.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/frmProcessResults.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTreeView>

namespace {

// Builds a scenery library from a table of areas, swaps it in for the simulator's own and
// photographs the scenery window working on it. The table drives both the text of the library and
// the files laid down on disk, so an area can be listed while its folder is absent.
// ShotSceneryLibrary has to exist before the window is made and to outlive its use, since its
// destructor writes the former library back. Selections and searches leave work in the window's
// queue, which is run by hand before each picture that depends on it.
struct ShotSceneryArea
{
    const char *title;
    // Relative to the simulator folder, with backslashes and none at the end, because
    // "\\Scenery\\area.bgl" is appended to it.
    const char *local;
    bool active;
    // Copied unchanged to the end of the area's section, so each line in it must bring its own
    // "\r\n".
    const char *parameters; // the area's other lines
    bool onDisk;            // its folder and scenery files exist
};

// The stock areas of a fresh simulator below a few add-ons, top layer last.
const ShotSceneryArea ShotSceneryAreas[] = {
    {"Default Terrain", "Scenery\\World", true, "", true},
    {"Default Scenery", "Scenery\\BASE", true, "", true},
    {"Propeller Objects", "Scenery\\Props", true, "", true},
    {"Global Scenery", "Scenery\\Global", true, "", true},
    {"Generic Buildings", "Scenery\\Generic", true, "", true},
    {"North America", "Scenery\\NAMC", true, "", true},
    {"Addon Scenery", "Addon Scenery", true, "", true},
    {"Alaska Bush Strips", "Addon Scenery\\Alaska Bush Strips", false, "", true},
    {"Seattle Enhanced KSEA", "Addon Scenery\\ksea_enh", true, "Exclude=1\r\nFlatten=ksea_flatten\r\n", true},
    {"Seattle Waterfront Landmarks", "Addon Scenery\\Seattle Landmarks", true, "", true},
    {"Friday Harbor Seaplane Base", "Addon Scenery\\W33 Friday Harbor", true, "", false},
    {"Cascade Mountain Mesh 38 m", "Addon Scenery\\Cascade Mesh", true, "", true},
};

QByteArray shotSceneryLibrary()
{
    QByteArray text = "[General]\r\nTitle=FS9 World Scenery\r\nDescription=FS9 Scenery Data\r\nClean_on_Exit=TRUE\r\n";
    // The position in the table, counted from 1, serves as both section number and layer. "Seattle
    // Enhanced KSEA" is the ninth row and becomes [Area.009] with Layer=9, so moving a row
    // renumbers those after it.
    int layer = 0;
    for (const ShotSceneryArea &area : ShotSceneryAreas) {
        ++layer;
        // Each arg call fills the lowest placeholder still open, so the order of the calls must
        // follow %1 to %6. Title and folder go in through one call, which keeps a percent sign in
        // the title from being taken for a placeholder. The first two layers are marked as
        // required.
        text += QStringLiteral("\r\n[Area.%1]\r\nTitle=%2\r\nLocal=%3\r\nLayer=%4\r\nActive=%5\r\nRequired=%6\r\n")
                    .arg(layer, 3, 10, QLatin1Char('0'))
                    .arg(QString::fromLatin1(area.title), QString::fromLatin1(area.local))
                    .arg(layer)
                    .arg(area.active ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                    .arg(layer <= 2 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                    .toLatin1() +
                QByteArray(area.parameters);
    }
    return text;
}

// The world's library replaced for one block and put back afterwards.
class ShotSceneryLibrary
{
public:
    explicit ShotSceneryLibrary(SimulatorFixture &simulator) : m_path(simulator.sceneryCfgPath())
    {
        // The old text has to be read before the file is overwritten at the end of the
        // constructor, as the destructor has no other source for it.
        m_before = WinePrefixFixture::readFile(m_path);
        // Friday Harbor is the one row without files. Skipping it here is what gives the problem
        // and report pictures their missing folder.
        for (const ShotSceneryArea &area : ShotSceneryAreas)
            if (area.onDisk)
                WinePrefixFixture::writeFile(simulator.simulatorFolder() + QString::fromLatin1(area.local) +
                                                 QStringLiteral("\\Scenery\\area.bgl"),
                                             "BGL");
        WinePrefixFixture::writeFile(m_path, shotSceneryLibrary());
    }
    // Puts back the library text alone; the area files written by the constructor stay on disk.
    ~ShotSceneryLibrary() { WinePrefixFixture::writeFile(m_path, m_before); }
    // A copy would write the old library back a second time, at the end of its own life, so
    // copying is ruled out.
    ShotSceneryLibrary(const ShotSceneryLibrary &) = delete;
    ShotSceneryLibrary &operator=(const ShotSceneryLibrary &) = delete;

private:
    QString m_path;
    QByteArray m_before;
};

// Runs at most 50 queued steps, stopping early when the queue is empty, and then lets Qt deliver
// pending events such as repaints.
void shotSceneryDrain(frmScenery_Edit *window)
{
    for (int i = 0; i < 50 && !window->ProcessQueue()->queue().isEmpty(); ++i)
        window->ProcessQueue()->tick();
    QApplication::processEvents();
}

void shotScenerySelect(frmScenery_Edit *window, const QString &title)
{
    ListView *list = window->lvwScenery;
    // Matches the whole title. If two rows shared a title the later one would win; with no match
    // the earlier selection stays.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == title)
            list->setSelectedRows({row});
    // No real mouse click takes place, so the list's click handler is called directly to make the
    // window follow the new selection. The work it queues is then run.
    window->Presenter()->CControlMgr_lvwScenery->mlvwScenery_Click();
    shotSceneryDrain(window);
}

} // namespace

TARVO_SCREENSHOT(frmScenery_Edit)
{
    // Must precede the window, which would otherwise open on the simulator's own library. It lasts
    // until the end of the block.
    ShotSceneryLibrary library(shot.data().simulator());
    auto *window = shot.own(new frmScenery_Edit);
    // The window's own default size: its minimum, 11415 x 6885 twips.
    shot.show(window);
    // The rows have to be in the list before one can be looked up by title.
    shotSceneryDrain(window);
    shotScenerySelect(window, QStringLiteral("Seattle Enhanced KSEA"));
    shot.save(QStringLiteral("frmScenery_Edit"), window);
    window->tabstripScenery->setCurrentIndex(1);
    shot.save(QStringLiteral("frmScenery_Edit_World"), window);
    // Back to the Configuration page, so that the next picture does not start from the World page.
    window->tabstripScenery->setCurrentIndex(0);
    // An area whose folder is gone: its location in red, the Report page marked.
    shotScenerySelect(window, QStringLiteral("Friday Harbor Seaplane Base"));
    shot.save(QStringLiteral("frmScenery_Edit_Problem"), window);
    window->tabstripScenery->setCurrentIndex(2);
    shot.save(QStringLiteral("frmScenery_Edit_Report"), window);
    window->tabstripScenery->setCurrentIndex(0);

    CSceneryPresentationManager &presenter = *window->Presenter();
    // The same click opens the bar here and closes it again further down, so the two calls must
    // stay paired.
    presenter.CFlipBarPresentationMgr->imageSearchBar_Click();
    window->cboSearchBarCriteria->setEditText(QStringLiteral("Seattle"));
    presenter.cmdSearch_Click();
    shotSceneryDrain(window);
    shot.save(QStringLiteral("frmScenery_Edit_SearchBar"), window);

    // "Alaska Bush Strips" does not contain the word searched for, so the search is undone before
    // that row is selected by its title.
    window->cboSearchBarCriteria->setEditText(QString());
    presenter.cmdSearch_Click();
    shotSceneryDrain(window);
    presenter.CFlipBarPresentationMgr->imageSearchBar_Click();
    shotScenerySelect(window, QStringLiteral("Alaska Bush Strips"));
    // The menu as a right click on the selected row opens it.
    QTreeView *view = window->lvwScenery->reportView();
    const QRect row = view->visualRect(view->model()->index(window->lvwScenery->selectedRows().value(0), 0));
    // The row's rectangle is in viewport coordinates and the menu is placed in the window's.
    const QPoint at = view->viewport()->mapTo(window, row.center());
    // Takes the picture instead of running the menu and returns null, so no command is carried
    // out. It refers to locals of this block and is therefore removed right after the key press
    // that triggers it.
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        shot.saveWithPopup(QStringLiteral("frmScenery_Edit_Menu"), window, menu, at);
        return nullptr;
    });
    int key = Qt::Key_F4;
    presenter.CControlMgr_lvwScenery->KeyDown(key, 0);
    frmContextMenus::PopupRunner_Install(nullptr);
}

// The picture of the add-on that owns the selected area, and the summary
// report of validating every area of the library.
TARVO_SCREENSHOT(frmScenery_Edit_Addons)
{
    SimulatorFixture &simulator = shot.data().simulator();
    ShotSceneryLibrary library(simulator);
    // The add-on and its picture are this block's own: the database is put back after it.
    const QByteArray database = WinePrefixFixture::readFile(DatabasePath);
    // Writes the saved bytes back however the block is left, including the early return when the
    // database does not open. The bytes must be read before the database is opened and changed.
    struct Restore
    {
        QByteArray bytes;
        ~Restore() { WinePrefixFixture::writeFile(DatabasePath, bytes); }
    } restore{database};

    // Points to the folder where ShotSceneryLibrary put area.bgl for "Seattle Enhanced KSEA". This
    // shared path links the add-on to the area selected later.
    const QString folder = simulator.simulatorFolder() + QStringLiteral("Addon Scenery\\ksea_enh\\Scenery\\");
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return;
    CDbRecordsetPtr master;
    AddonMaster_Table_Open(db, master);
    // The returned key ties the rest together: the file record and the picture below are both
    // stored under it.
    const qint32 addon = AddonMaster_Record_Add(db, master, QStringLiteral("Seattle-Tacoma International Enhanced"),
                                                QStringLiteral("Terminals, jetways and night lighting for KSEA."), 1,
                                                AddonContentFlags{}, QStringLiteral("Cascade Sim Works"), 0,
                                                QStringLiteral("ksea_enh_v2.zip"), 48213411, 1, 6);
    // The recordset is released before the database it was opened on is closed.
    master.reset();
    Addon_Database_Close(db);
    CAddon_Item item;
    item.sName = item.sName_Installation = item.sName_PreferredInstallation = QStringLiteral("area.bgl");
    // Current, installation and preferred folder are the same, describing a file that still lies
    // where it was installed.
    item.sFolder_Current = item.sFolder_Installation = item.sFolder_PreferredInstallation = folder;
    qint32 fileKey = 0;
    AddonItem_Database_Add(addon, item, false, false, fileKey);
    // A dusk view over the field: sky, water, the runway and its lights.
    QImage view(640, 400, QImage::Format_RGB32);
    {
        QPainter painter(&view);
        QLinearGradient sky(0, 0, 0, 260);
        sky.setColorAt(0, QColor(38, 52, 96));
        sky.setColorAt(1, QColor(235, 150, 90));
        painter.fillRect(0, 0, 640, 260, sky);
        painter.fillRect(0, 260, 640, 140, QColor(46, 70, 52));
        painter.setBrush(QColor(40, 40, 44));
        painter.setPen(Qt::NoPen);
        // The runway narrows from 400 pixels at the bottom edge to 40 just below the horizon,
        // which is at 260.
        painter.drawPolygon(QPolygon({QPoint(300, 262), QPoint(340, 262), QPoint(520, 400), QPoint(120, 400)}));
        painter.setBrush(QColor(255, 230, 150));
        for (int i = 0; i < 8; ++i) {
            // Spacing grows towards the viewer: the first pair of lights is at 266, the second at
            // 274, the seventh at 374. The eighth comes to 406 and falls outside the 400-pixel
            // picture.
            const int y = 266 + i * i * 2 + i * 6;
            painter.drawEllipse(QPoint(298 - i * 24, y), 2 + i / 3, 2 + i / 3);
            painter.drawEllipse(QPoint(342 + i * 24, y), 2 + i / 3, 2 + i / 3);
        }
        painter.setBrush(QColor(70, 78, 90));
        painter.drawRect(430, 220, 150, 42);
        painter.drawRect(470, 190, 18, 30);
    }
    const QString pictureFile = shot.data().simulator().programFolder() + QStringLiteral("KSEA dusk.jpg");
    // The picture manager takes a file path, so the image has to be written to disk first.
    FreeImage_File_Write(view, pictureFile);
    {
        CAddonPictureManager pictures;
        pictures.Initialize(nullptr, nullptr, nullptr, addon, 6);
        pictures.Picture_Addon_Set_DirectFromFile(pictureFile);
    }

    // Made only now, after the add-on, its file and its picture have been stored.
    auto *window = shot.own(new frmScenery_Edit);
    shot.show(window);
    shotSceneryDrain(window);
    shotScenerySelect(window, QStringLiteral("Seattle Enhanced KSEA"));
    shot.save(QStringLiteral("frmScenery_Edit_Picture"), window);

    // Every area selected and validated.
    ListView *list = window->lvwScenery;
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row)
        rows.append(row);
    list->setSelectedRows(rows);
    window->Presenter()->CControlMgr_lvwScenery->mlvwScenery_Click();
    shotSceneryDrain(window);
    QStringList keys;
    window->Presenter()->CControlMgr_lvwScenery->Items_Selected_Get(keys);
    QString title, firstTab;
    QList<QStringList> sections;
    QStringList headers;
    // Stands in for the results window during the validation and copies what it is given, because
    // the arguments are references that need not outlast the call.
    ProcessResults_Install([&](const QString &t, const QList<QStringList> &m, bool, bool, bool, const QString &first,
                               const QStringList &c) {
        title = t;
        sections = m;
        headers = c;
        firstTab = first;
        return false;
    });
    window->Presenter()->Scenery_Validate(keys, true);
    // Replaces the handler above, which refers to this block's locals and must not be called once
    // they are gone.
    ProcessResults_Window_Install();
    // The report is rebuilt from the captured data in a window this block controls, so it can be
    // photographed. Its fields are set before Form_PrepareToShow, and the messages are added after
    // it.
    auto *report = shot.own(new frmProcessResults);
    report->setWindowTitle(title);
    report->sTabToShowFirst = firstTab;
    report->boolDisplayTheShowReportCheckbox = false;
    report->Form_PrepareToShow();
    report->Form_Messages_Add(sections, false, false, headers);
    shot.show(report);
    shot.save(QStringLiteral("frmProcessResults_SceneryValidation"), report);
}
