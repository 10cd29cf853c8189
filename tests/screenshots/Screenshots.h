#pragma once

// The screenshot program draws every window of Tarvo offscreen, filled with
// realistic data, into one PNG per window (scripts/screenshots [DIR]).
//
// Adding a window: in the file of your module, tests/screenshots/shots_<module>.cpp,
// write one block per picture:
//
//   #include "Screenshots.h"
//   #include "mymodule/frmMyWindow.h"
//
//   TARVO_SCREENSHOT(frmMyWindow)
//   {
//       auto *w = shot.own(new frmMyWindow);   // deleted after the picture
//       w->Form_PrepareToShow();
//       shot.show(w, 800, 560);                // shown at this size (pixels)
//       shot.save("frmMyWindow", w);           // writes frmMyWindow.png
//   }
//
// A block may save several pictures (a dialog state that matters, a popup
// menu open: shot.saveWithPopup). Blocks run one after another in a fresh
// event loop turn; an exception or a failed check ends only its own block.
// `shot.data()` is the world every window draws from: a Wine prefix with the
// fixture simulator (about twenty aircraft, panels, sounds, missions, a
// scenery library), the program folder with the add-on database holding a
// few add-ons, and the settings of a first start. Each block starts from the
// world as it was built: what a block adds to it (add-ons, files, settings)
// is gone before the next block runs. The CMake rules pick up a new
// shots_*.cpp by themselves; no shared file needs an edit.
//
// Sizes: a window the user can resize is drawn at least twice, at the size
// it opens at on a first start and at its smallest size:
//
//   shot.show(w);                          // at its opening size
//   shot.save("frmMyWindow", w);
//   shot.saveSmallest("frmMyWindow", w);   // frmMyWindow_Smallest.png
//
// A run that draws a resizable window (of a class) without one of the two
// fails at its end, naming what is missing; a window whose smallest size is
// its opening size needs one picture.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QObject;
class QPixmap;
class QWidget;
class ScreenshotWorld;

class ShotContext
{
public:
    ShotContext(const QString &outputFolder, ScreenshotWorld &world);
    ~ShotContext();

    ScreenshotWorld &data() { return m_world; }

    // Keeps a widget (or any object) until the block ends, then deletes it.
    template <class T> T *own(T *object)
    {
        m_owned.push_back(std::unique_ptr<QObject, void (*)(QObject *)>(object, &deleteLaterNow));
        return object;
    }

    // Shows a top-level window at the given size in pixels and lets it lay
    // itself out and paint.
    void show(QWidget *window, int width, int height);
    // Shows a top-level window at the size it opens at on a first start: the
    // size its preparation gave it (Form_PrepareToShow over the settings of a
    // first start), else the default size of its window support
    // (CFormSupport), else its own size; as it first shows, the window widens
    // itself for its lists, and that is the size it opens at from then on.
    void show(QWidget *window);
    // Writes <name>_Smallest.png: the window at its smallest size, then puts
    // it back at the size it had.
    bool saveSmallest(const QString &name, QWidget *window);

    // The size a window opens at on a first start (as show(window) gives
    // it), and the least size the user can give it (pixels); an empty size
    // when the window has none.
    static QSize openingSize(const QWidget *window);
    static QSize smallestSize(const QWidget *window);

    // Writes <name>.png: the widget as it would be on the screen.
    bool save(const QString &name, QWidget *widget);
    bool save(const QString &name, const QPixmap &picture);
    // Writes <name>.png: the window with a popup menu open over it at a point
    // of the window (pixels).
    bool saveWithPopup(const QString &name, QWidget *window, QMenu *popup, const QPoint &at);
    // Writes <name>.png: runs `open`, which opens a popup menu of the
    // program's popup host as the user's click would, and draws that menu
    // over the window at the point (pixels), as saveWithPopup does; the menu
    // closes without a choice. False when no menu opened.
    bool saveWithPopupOpenedBy(const QString &name, QWidget *window, const QPoint &at,
                               const std::function<void()> &open);

    QStringList written() const { return m_written; }

private:
    static void deleteLaterNow(QObject *object);

    QString m_folder;
    ScreenshotWorld &m_world;
    std::vector<std::unique_ptr<QObject, void (*)(QObject *)>> m_owned;
    QStringList m_written;
};

// For each class of resizable window the run drew: a line naming a picture
// it lacks, at its opening or at its smallest size. Empty when none lacks one.
QStringList Screenshots_SizesMissing();

using ShotFunction = void (*)(ShotContext &shot);

// Registers a picture block; used by TARVO_SCREENSHOT.
struct ShotRegistration
{
    ShotRegistration(const char *name, const char *file, ShotFunction function);
};

struct RegisteredShot
{
    QString name;
    QString file;
    ShotFunction function;
};
const std::vector<RegisteredShot> &Screenshots_Registered();

#define TARVO_SCREENSHOT(id)                                                                                            \
    static void tarvoShot_##id(ShotContext &shot);                                                                      \
    static const ShotRegistration tarvoShotRegistration_##id(#id, __FILE__, &tarvoShot_##id);                           \
    static void tarvoShot_##id([[maybe_unused]] ShotContext &shot)
