// Pictures of the Edit Scenery window on a library of stock and add-on
// areas: the search bar closed (on the Configuration, the World and the
// Report page, the last for an area whose folder is gone), the search bar
// open with a search applied, and the list's menu open over a selected area.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "contentwindows/CControlMgr_lvwScenery.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "contentwindows/frmScenery_Edit.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTabBar>
#include <QTreeView>

namespace {

struct ShotSceneryArea
{
    const char *title;
    const char *local;
    bool active;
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
    int layer = 0;
    for (const ShotSceneryArea &area : ShotSceneryAreas) {
        ++layer;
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
        m_before = WinePrefixFixture::readFile(m_path);
        for (const ShotSceneryArea &area : ShotSceneryAreas)
            if (area.onDisk)
                WinePrefixFixture::writeFile(simulator.simulatorFolder() + QString::fromLatin1(area.local) +
                                                 QStringLiteral("\\Scenery\\area.bgl"),
                                             "BGL");
        WinePrefixFixture::writeFile(m_path, shotSceneryLibrary());
    }
    ~ShotSceneryLibrary() { WinePrefixFixture::writeFile(m_path, m_before); }
    ShotSceneryLibrary(const ShotSceneryLibrary &) = delete;
    ShotSceneryLibrary &operator=(const ShotSceneryLibrary &) = delete;

private:
    QString m_path;
    QByteArray m_before;
};

void shotSceneryDrain(frmScenery_Edit *window)
{
    for (int i = 0; i < 50 && !window->ProcessQueue()->queue().isEmpty(); ++i)
        window->ProcessQueue()->tick();
    QApplication::processEvents();
}

void shotScenerySelect(frmScenery_Edit *window, const QString &title)
{
    ListView *list = window->lvwScenery;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == title)
            list->setSelectedRows({row});
    window->Presenter()->CControlMgr_lvwScenery->mlvwScenery_Click();
    shotSceneryDrain(window);
}

} // namespace

TARVO_SCREENSHOT(frmScenery_Edit)
{
    ShotSceneryLibrary library(shot.data().simulator());
    auto *window = shot.own(new frmScenery_Edit);
    // The window's own default size: its minimum, 11415 x 6885 twips.
    shot.show(window, 761, 459);
    shotSceneryDrain(window);
    shotScenerySelect(window, QStringLiteral("Seattle Enhanced KSEA"));
    shot.save(QStringLiteral("frmScenery_Edit"), window);
    window->tabstripScenery->setCurrentIndex(1);
    shot.save(QStringLiteral("frmScenery_Edit_World"), window);
    window->tabstripScenery->setCurrentIndex(0);
    // An area whose folder is gone: its location in red, the Report page marked.
    shotScenerySelect(window, QStringLiteral("Friday Harbor Seaplane Base"));
    shot.save(QStringLiteral("frmScenery_Edit_Problem"), window);
    window->tabstripScenery->setCurrentIndex(2);
    shot.save(QStringLiteral("frmScenery_Edit_Report"), window);
    window->tabstripScenery->setCurrentIndex(0);

    CSceneryPresentationManager &presenter = *window->Presenter();
    presenter.CFlipBarPresentationMgr->imageSearchBar_Click();
    window->cboSearchBarCriteria->setEditText(QStringLiteral("Seattle"));
    presenter.cmdSearch_Click();
    shotSceneryDrain(window);
    shot.save(QStringLiteral("frmScenery_Edit_SearchBar"), window);

    window->cboSearchBarCriteria->setEditText(QString());
    presenter.cmdSearch_Click();
    shotSceneryDrain(window);
    presenter.CFlipBarPresentationMgr->imageSearchBar_Click();
    shotScenerySelect(window, QStringLiteral("Alaska Bush Strips"));
    // The menu as a right click on the selected row opens it.
    QTreeView *view = window->lvwScenery->reportView();
    const QRect row = view->visualRect(view->model()->index(window->lvwScenery->selectedRows().value(0), 0));
    const QPoint at = view->viewport()->mapTo(window, row.center());
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        shot.saveWithPopup(QStringLiteral("frmScenery_Edit_Menu"), window, menu, at);
        return nullptr;
    });
    int key = Qt::Key_F4;
    presenter.CControlMgr_lvwScenery->KeyDown(key, 0);
    frmContextMenus::PopupRunner_Install(nullptr);
}
