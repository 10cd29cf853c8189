#include "Screenshots.h"

#include "ui/frmContextMenus.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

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

void ShotContext::show(QWidget *window, int width, int height)
{
    window->resize(width, height);
    window->show();
    settle();
}

bool ShotContext::save(const QString &name, QWidget *widget)
{
    settle();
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
