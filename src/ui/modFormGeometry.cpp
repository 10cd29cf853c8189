/*
 * Translates between Qt's pixel geometry and the twips that layout code works in. The size,
 * position and state functions for forms first resolve the given widget to the one that carries
 * its frame, while the control functions act on the widget itself, relative to its parent. The
 * scale functions measure the inner area instead. No state is kept here, and what is written lands
 * on whole pixels.
 */
#include "ui/modFormGeometry.h"

#include "common/modTwips.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

QMdiArea *mdiAreaOf(QWidget *window)
{
    // A main window counts only when its central widget is an MDI area. Otherwise the result is
    // null and the callers fall back to the window's own size.
    if (auto *main = qobject_cast<QMainWindow *>(window))
        return qobject_cast<QMdiArea *>(main->centralWidget());
    return qobject_cast<QMdiArea *>(window);
}

} // namespace

QWidget *Form_Frame_Get(QWidget *window)
{
    if (!window)
        return nullptr;
    // Only the direct parent is tested, so pass the form itself: a control deeper inside an MDI
    // child resolves to the top-level window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub;
    return window->window();
}

qint16 Form_WindowState_Get(QWidget *window)
{
    QWidget *frame = Form_Frame_Get(window);
    if (!frame)
        return 0;
    const Qt::WindowStates states = frame->windowState();
    // Tested first because a window minimised from the maximised state can carry both flags; it
    // then reads as 1.
    if (states & Qt::WindowMinimized)
        return 1;
    if (states & Qt::WindowMaximized)
        return 2;
    return 0;
}

void Form_WindowState_Set(QWidget *window, qint16 state)
{
    QWidget *frame = Form_Frame_Get(window);
    if (!frame)
        return;
    // Only these two bits are replaced, so other flags, such as active or full screen, survive the
    // change.
    Qt::WindowStates states = frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        states |= Qt::WindowMinimized;
    else if (state == 2)
        states |= Qt::WindowMaximized;
    if (states != frame->windowState())
        frame->setWindowState(states);
}

qint32 Form_Width_Get(QWidget *window)
{
    QWidget *frame = Form_Frame_Get(window);
    return frame ? Twips_FromPixels(frame->width()) : 0;
}

qint32 Form_Height_Get(QWidget *window)
{
    QWidget *frame = Form_Frame_Get(window);
    return frame ? Twips_FromPixels(frame->height()) : 0;
}

qint32 Form_Top_Get(QWidget *window)
{
    QWidget *frame = Form_Frame_Get(window);
    return frame ? Twips_FromPixels(frame->pos().y()) : 0;
}

qint32 Form_Left_Get(QWidget *window)
{
    QWidget *frame = Form_Frame_Get(window);
    return frame ? Twips_FromPixels(frame->pos().x()) : 0;
}

void Form_Width_Put(QWidget *window, qint32 width)
{
    QWidget *frame = Form_Frame_Get(window);
    if (!frame)
        return;
    // A window keeps at least one pixel, even for a zero or negative width. The height is passed
    // on in pixels, so it is not rounded again.
    const int pixels = qMax(1, Pixels_FromTwips(width));
    frame->resize(pixels, frame->height());
}

void Form_Height_Put(QWidget *window, qint32 height)
{
    QWidget *frame = Form_Frame_Get(window);
    if (!frame)
        return;
    const int pixels = qMax(1, Pixels_FromTwips(height));
    frame->resize(frame->width(), pixels);
}

void Form_Move(QWidget *window, qint32 left, qint32 top)
{
    if (QWidget *frame = Form_Frame_Get(window))
        frame->move(Pixels_FromTwips(left), Pixels_FromTwips(top));
}

qint32 Form_ScaleWidth_Get(QWidget *window)
{
    if (!window)
        return 0;
    // The viewport leaves out the area's scroll bars and frame, so children laid out to this width
    // fit the visible part.
    if (QMdiArea *area = mdiAreaOf(window))
        return Twips_FromPixels(area->viewport()->width());
    return Twips_FromPixels(window->width());
}

qint32 Form_ScaleHeight_Get(QWidget *window)
{
    if (!window)
        return 0;
    if (QMdiArea *area = mdiAreaOf(window))
        return Twips_FromPixels(area->viewport()->height());
    return Twips_FromPixels(window->height());
}

qint32 Screen_Width_Get()
{
    // There may be no screen at all, in which case the size reads as 0.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? Twips_FromPixels(screen->geometry().width()) : 0;
}

qint32 Screen_Height_Get()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? Twips_FromPixels(screen->geometry().height()) : 0;
}

qint32 Control_Left_Get(const QWidget *control)
{
    return control ? Twips_FromPixels(control->x()) : 0;
}

qint32 Control_Top_Get(const QWidget *control)
{
    return control ? Twips_FromPixels(control->y()) : 0;
}

qint32 Control_Width_Get(const QWidget *control)
{
    return control ? Twips_FromPixels(control->width()) : 0;
}

qint32 Control_Height_Get(const QWidget *control)
{
    return control ? Twips_FromPixels(control->height()) : 0;
}

void Control_Left_Put(QWidget *control, qint32 left)
{
    if (control)
        control->move(Pixels_FromTwips(left), control->y());
}

void Control_Top_Put(QWidget *control, qint32 top)
{
    if (control)
        control->move(control->x(), Pixels_FromTwips(top));
}

void Control_Width_Put(QWidget *control, qint32 width)
{
    // A negative width becomes 0; unlike a window, a control may shrink to nothing.
    if (control)
        control->resize(qMax(0, Pixels_FromTwips(width)), control->height());
}

void Control_Height_Put(QWidget *control, qint32 height)
{
    if (control)
        control->resize(control->width(), qMax(0, Pixels_FromTwips(height)));
}

void Control_Bounds_Put(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    // One change of geometry, so that the control lays itself out once.
    if (control)
        control->setGeometry(QRect(Pixels_FromTwips(QPoint(left, top)),
                                   QSize(qMax(0, Pixels_FromTwips(width)), qMax(0, Pixels_FromTwips(height)))));
}

void Control_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    if (!control)
        return;
    // Applied in four separate steps, so the control can go through several geometry changes where
    // Control_Bounds_Put makes one. A width of 0 writes the present width back.
    Control_Left_Put(control, left);
    Control_Top_Put(control, top);
    Control_Width_Put(control, width >= 1 ? width : Control_Width_Get(control));
    Control_Height_Put(control, height >= 1 ? height : Control_Height_Get(control));
}

qint32 Control_Right_Get(const QWidget *control)
{
    // Left plus width, so the edge lies just past the last pixel, unlike QRect::right(). A null
    // control gives 0.
    return Control_Left_Get(control) + Control_Width_Get(control);
}

qint32 Control_Bottom_Get(const QWidget *control)
{
    return Control_Top_Get(control) + Control_Height_Get(control);
}

qint32 Twips_Whole(double value)
{
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4. The result must fit in 32 bits, as the cast does not check.
    return qint32(std::nearbyint(value));
}
