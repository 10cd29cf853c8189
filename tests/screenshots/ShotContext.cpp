#include "Screenshots.h"

#include "common/modTwips.h"
#include "ui/CFormSupport.h"
#include "ui/frmContextMenus.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <map>
#include <cstdio>

namespace {

std::vector<RegisteredShot> &registry()
{
    static std::vector<RegisteredShot> shots;
    return shots;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

ShotRegistration::ShotRegistration(const char *name, const char *file, ShotFunction function)
{
    registry().push_back({QString::fromLatin1(name), QString::fromLatin1(file), function});
}

const std::vector<RegisteredShot> &Screenshots_Registered()
{
    // The end-to-end blocks start the whole program over a demo world of
    // their own, which leaves the program's globals (database, simulator and
    // registry folders, settings) pointing at that world once it is gone:
    // they run after every block that draws from the shared world.
    static const bool ordered = [] {
        std::stable_partition(registry().begin(), registry().end(), [](const RegisteredShot &s) {
            return !s.file.endsWith(QLatin1String("shots_e2e.cpp"));
        });
        return true;
    }();
    (void)ordered;
    return registry();
}

ShotContext::ShotContext(const QString &outputFolder, ScreenshotWorld &world) : m_folder(outputFolder), m_world(world)
{
}

ShotContext::~ShotContext()
{
    // Windows go in the reverse order of their creation (owners last).
    while (!m_owned.empty())
        m_owned.pop_back();
    settle();
}

void ShotContext::deleteLaterNow(QObject *object)
{
    delete object;
}

namespace {

const CFormSupport *formSupport(const QWidget *window)
{
    return window->findChild<const CFormSupport *>(QString(), Qt::FindDirectChildrenOnly);
}

// The size each window had before a block first showed it: the size its
// own preparation gave it from the settings of a first start, or the size
// Qt gives a window that did not size itself.
std::map<const QWidget *, QSize> &preparedSizes()
{
    static std::map<const QWidget *, QSize> sizes;
    return sizes;
}

void preparedSize_Record(QWidget *window)
{
    if (preparedSizes().count(window))
        return;
    // A window that did not size itself gets the size showing it would give;
    // a window the program showed already keeps the size it opened at.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    preparedSizes()[window] = window->size();
    QObject::connect(window, &QObject::destroyed, [window] { preparedSizes().erase(window); });
}

} // namespace

void ShotContext::show(QWidget *window, int width, int height)
{
    preparedSize_Record(window);
    window->resize(width, height);
    window->show();
    settle();
}

void ShotContext::show(QWidget *window)
{
    preparedSize_Record(window);
    const bool opening = !window->isVisible();
    if (const QSize size = openingSize(window); size.isValid())
        window->resize(size);
    window->show();
    settle();
    // A window widens itself for its lists as it first shows: that is the
    // size it opens at.
    if (opening)
        preparedSizes()[window] = window->size();
}

QSize ShotContext::openingSize(const QWidget *window)
{
    // The size the window gave itself, where it sized itself.
    if (const auto prepared = preparedSizes().find(window);
        prepared != preparedSizes().end() && prepared->second.isValid())
        return prepared->second.expandedTo(window->minimumSize());
    const CFormSupport *support = formSupport(window);
    if (!support)
        return QSize();
    const qint32 width = support->lngForm_Width_Default > 0 ? support->lngForm_Width_Default : support->lngForm_Width_Min;
    const qint32 height =
        support->lngForm_Height_Default > 0 ? support->lngForm_Height_Default : support->lngForm_Height_Min;
    if (width <= 0 || height <= 0)
        return QSize();
    return Pixels_FromTwips(QSize(width, height)).expandedTo(window->minimumSize());
}

QSize ShotContext::smallestSize(const QWidget *window)
{
    QSize smallest = window->minimumSize();
    if (const CFormSupport *support = formSupport(window);
        support && support->lngForm_Width_Min > 0 && support->lngForm_Height_Min > 0)
        smallest = smallest.expandedTo(Pixels_FromTwips(QSize(support->lngForm_Width_Min, support->lngForm_Height_Min)));
    return smallest.width() > 0 && smallest.height() > 0 ? smallest : QSize();
}

bool ShotContext::saveSmallest(const QString &name, QWidget *window)
{
    const QSize smallest = smallestSize(window);
    if (!smallest.isValid()) {
        std::fprintf(stderr, "  %s: the window has no smallest size\n", qPrintable(name));
        return false;
    }
    const QSize before = window->size();
    window->resize(smallest);
    settle();
    const bool saved = save(name + QStringLiteral("_Smallest"), window);
    window->resize(before);
    settle();
    return saved;
}

namespace {

// A class of window the run drew: its sizes, and the sizes it was drawn at.
struct DrawnWindows {
    QString firstPicture;
    QSize opening, smallest;
    bool resizable = false;
    QList<QSize> drawn;
};

std::map<QString, DrawnWindows> &drawnWindows()
{
    static std::map<QString, DrawnWindows> drawn;
    return drawn;
}

void drawnWindow_Record(const QWidget *window, const QString &picture)
{
    DrawnWindows &d = drawnWindows()[QString::fromLatin1(window->metaObject()->className())];
    if (d.firstPicture.isEmpty()) {
        d.firstPicture = picture;
        d.opening = ShotContext::openingSize(window);
        d.smallest = ShotContext::smallestSize(window);
        d.resizable = d.smallest.isValid() && d.smallest != window->maximumSize();
    }
    if (!d.drawn.contains(window->size()))
        d.drawn.append(window->size());
}

} // namespace

QStringList Screenshots_SizesMissing()
{
    QStringList missing;
    const auto sizeText = [](const QSize &size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); };
    for (const auto &[className, d] : drawnWindows()) {
        // The program's windows; the hosts a block builds itself are not judged.
        if (!d.resizable || !className.startsWith(QLatin1String("frm")))
            continue;
        const QString drawn = QStringLiteral(" (drawn at ") +
                              [&] {
                                  QStringList sizes;
                                  for (const QSize &size : d.drawn)
                                      sizes.append(sizeText(size));
                                  return sizes.join(QStringLiteral(", "));
                              }() +
                              QStringLiteral(", first as ") + d.firstPicture + QStringLiteral(")");
        if (d.opening.isValid() && !d.drawn.contains(d.opening))
            missing.append(className + QStringLiteral(": no picture at its opening size ") + sizeText(d.opening) + drawn);
        if (!d.drawn.contains(d.smallest))
            missing.append(className + QStringLiteral(": no picture at its smallest size ") + sizeText(d.smallest) +
                           drawn);
    }
    return missing;
}

bool ShotContext::save(const QString &name, QWidget *widget)
{
    settle();
    if (widget->isWindow())
        drawnWindow_Record(widget, name);
    return save(name, widget->grab());
}

bool ShotContext::save(const QString &name, const QPixmap &picture)
{
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    const bool ok = !picture.isNull() && picture.save(path, "PNG");
    if (ok)
        m_written.append(path);
    return ok;
}

bool ShotContext::saveWithPopup(const QString &name, QWidget *window, QMenu *popup, const QPoint &at)
{
    settle();
    QPixmap picture = window->grab();
    popup->ensurePolished();
    popup->adjustSize();
    popup->popup(window->mapToGlobal(at));
    settle();
    const QPixmap menu = popup->grab();
    popup->hide();
    // The popup may reach past the window's edge, as on the screen.
    const QSize size(qMax(picture.width(), at.x() + menu.width()), qMax(picture.height(), at.y() + menu.height()));
    QPixmap canvas(size);
    canvas.fill(QColor(64, 64, 64));
    QPainter p(&canvas);
    p.drawPixmap(0, 0, picture);
    p.drawPixmap(at, menu);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawRect(QRect(at, menu.size()).adjusted(0, 0, -1, -1));
    p.end();
    return save(name, canvas);
}

bool ShotContext::saveWithPopupOpenedBy(const QString &name, QWidget *window, const QPoint &at,
                                        const std::function<void()> &open)
{
    bool saved = false;
    const frmContextMenus::PopupRunner previous = frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
        saved = saveWithPopup(name, window, popup, at);
        return nullptr;
    });
    open();
    frmContextMenus::PopupRunner_Install(previous);
    return saved;
}
