// Pictures of the configuration manager window: the primary file and a few
// alternatives with their descriptions, one alternative selected, and the
// list's menu open over two selected rows.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "maintenance/CControlMgr_lvwFSCFGFiles.h"
#include "maintenance/CFSCFGFilesPresentationMgr.h"
#include "maintenance/frmFSCFGManager.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QTreeView>

namespace {

// Both pointers refer to string literals, so nothing here is owned or freed. An empty description
// stands for a file without one.
struct ShotFSCFGFile
{
    const char *name;
    const char *description;
};

// The names serve twice: as file names on disk and as the row texts by which the pictures select
// rows. A name changed here but not there would simply select nothing.
const ShotFSCFGFile ShotFSCFGAlternatives[] = {
    {"Night VFR.cfg", "Night flying with full autogen and traffic off"},
    {"Winter Alaska.cfg", "Low scenery density for the bush strips, winter textures"},
    {"Airliner Low Detail.cfg", "Frame rate first: water 1.x, no shadows"},
    {"Screenshots 1080p.cfg", ""},
};

// A null description leaves the details section out altogether, while an empty string would still
// write the section with a blank value.
QByteArray shotFSCFGText(const char *description)
{
    QByteArray text;
    if (description)
        text += QByteArray("[TV_FILE_DETAILS]\r\nDescription=") + description + "\r\n";
    text += "[Main]\r\nUser Objects=Airplane, Helicopter\r\nHideMenuNormal=0\r\nSimObjectPaths.0=SimObjects\\Airplanes\r\n"
            "[USERINTERFACE]\r\nSITUATION=FLIGHTS\\OTHER\\FLTSIM\r\n[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n";
    return text;
}

// Call this after the content is written, since writing sets a new modification time. setFileTime
// needs an open file, and ReadWrite opens it without emptying it as WriteOnly would.
void shotFSCFGTouch(const QString &programPath, const QDateTime &time)
{
    QFile file(WinePrefixFixture::hostPath(programPath));
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(time, QFileDevice::FileModificationTime);
}

// The world's primary file replaced and the alternatives written for one
// block; all put back afterwards.
class ShotFSCFGFiles
{
public:
    explicit ShotFSCFGFiles(SimulatorFixture &simulator)
        : m_primary(simulator.fsxCfgPath()), m_folder(simulator.simulatorFolder())
    {
        // The old content has to be read before the next line overwrites it; the destructor writes
        // it back from here.
        m_before = WinePrefixFixture::readFile(m_primary);
        WinePrefixFixture::writeFile(m_primary, shotFSCFGText("Everyday settings, autogen dense"));
        shotFSCFGTouch(m_primary, QDateTime(QDate(2024, 11, 28), QTime(21, 14)));
        int day = 0;
        for (const ShotFSCFGFile &file : ShotFSCFGAlternatives) {
            const QString path = m_folder + QString::fromLatin1(file.name);
            // The test looks at the first character: "" starts with the terminating zero, so it is
            // passed on as null and the file gets no details section.
            WinePrefixFixture::writeFile(path, shotFSCFGText(*file.description ? file.description : nullptr));
            // Files kept over months, as a user's alternatives are.
            shotFSCFGTouch(path, QDateTime(QDate(2024, 3, 9).addDays(day), QTime(9 + day % 11, (day * 7) % 60)));
            // Steps of 47 days give 9 March 09:00, 25 April 12:29, 11 June 15:58 and 28 July
            // 18:27, all older than the primary file. The remainders keep the hour within 9 to 19
            // and the minute below 60.
            day += 47;
        }
    }
    // The alternatives are deleted, not restored, so their names must be ones the world does not
    // use itself.
    ~ShotFSCFGFiles()
    {
        WinePrefixFixture::writeFile(m_primary, m_before);
        for (const ShotFSCFGFile &file : ShotFSCFGAlternatives)
            QFile::remove(WinePrefixFixture::hostPath(m_folder + QString::fromLatin1(file.name)));
    }
    // A copy's destructor would put the primary file back and delete the alternatives while the
    // first object still needs them.
    ShotFSCFGFiles(const ShotFSCFGFiles &) = delete;
    ShotFSCFGFiles &operator=(const ShotFSCFGFiles &) = delete;

private:
    QString m_primary;
    QString m_folder;
    QByteArray m_before;
};

// Work may queue more work, so the queue is run until empty, but for 50 ticks at most so that it
// cannot loop forever. Posted events follow.
void shotFSCFGDrain(frmFSCFGManager *window)
{
    for (int i = 0; i < 50 && !window->ProcessQueue()->queue().isEmpty(); ++i)
        window->ProcessQueue()->tick();
    QApplication::processEvents();
}

void shotFSCFGSelect(frmFSCFGManager *window, const QStringList &names)
{
    ListView *list = window->lvwFSCFGFiles;
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (names.contains(list->item(row)->text()))
            rows.append(row);
    list->setSelectedRows(rows);
    // Selecting rows from code is no mouse click, so the click handler is called by hand to let
    // the window follow the new selection.
    window->Presenter()->CControlMgr_lvwFSCFGFiles->mlvwFSCFGFiles_Click();
    shotFSCFGDrain(window);
}

} // namespace

TARVO_SCREENSHOT(frmFSCFGManager)
{
    // Declared before the window is created, so the files are in place when it fills its list, and
    // they stay until the block ends.
    ShotFSCFGFiles files(shot.data().simulator());
    auto *window = shot.own(new frmFSCFGManager);
    // At its opening size, which is its smallest.
    shot.show(window);
    shotFSCFGDrain(window);
    shotFSCFGSelect(window, {QStringLiteral("Winter Alaska.cfg")});
    shot.save(QStringLiteral("frmFSCFGManager"), window);

    shotFSCFGSelect(window, {QStringLiteral("Night VFR.cfg"), QStringLiteral("Screenshots 1080p.cfg")});
    QTreeView *view = window->lvwFSCFGFiles->reportView();
    const QRect row = view->visualRect(view->model()->index(window->lvwFSCFGFiles->selectedRows().value(0), 0));
    // visualRect answers in viewport coordinates, so the mapping starts from the viewport;
    // starting from the view would miss the offset of the header.
    const QPoint at = view->viewport()->mapTo(window, row.center());
    // Installed before the key is sent, as the menu is run from within that call. The runner saves
    // the picture and returns null, so no menu entry is chosen.
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        shot.saveWithPopup(QStringLiteral("frmFSCFGManager_Menu"), window, menu, at);
        return nullptr;
    });
    int key = Qt::Key_F4;
    window->Presenter()->CControlMgr_lvwFSCFGFiles->KeyDown(key, 0);
    // The runner refers to this block's variables and must not stay installed after they are gone.
    frmContextMenus::PopupRunner_Install(nullptr);
}
