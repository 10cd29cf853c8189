/*
 * Places, sizes, activates, disables, notifies and unloads the program's windows. Placement is
 * reckoned in twips through the geometry helpers, while the two widening functions work on the Qt
 * widgets in pixels and convert the work area first. A data change travels in two steps:
 * Forms_ChangeLevel_Set leaves a level in the windows' Tag, and Forms_ChangeLevel_ActOnOpen later
 * lets the shown forms act on it. The size menu picks one of the resizing functions and then
 * centres the window again. Window states are 0 normal, 1 minimised and 2 maximised throughout.
 */
#include "ui/modRoutines_Form.h"

#include "common/modErrors.h"
#include "common/modTwips.h"
#include "common/modWorkArea.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormBase.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"
#include "ui/modRoutines_Control.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

// The control that had the keys when its window was disabled.
const char *const FocusBeforeDisabledProperty = "tarvoFocusBeforeDisabled";

} // namespace

// The control to return to is kept as a property of the window itself, so the disabling and the
// later enabling call need nothing else in common.
void Form_Enabled_Set(QWidget *window, qint32 code)
{
    if (!window)
        return;
    if (code == 2) {
        QWidget *focus = QApplication::focusWidget();
        // Must run before setEnabled(false), which moves the focus off the window. A second
        // disabling call finds the window disabled and so keeps the control already remembered.
        // The QPointer reads as null if the control is destroyed meanwhile.
        if (window->isEnabled() && focus && window->isAncestorOf(focus))
            window->setProperty(FocusBeforeDisabledProperty, QVariant::fromValue(QPointer<QWidget>(focus)));
        window->setEnabled(false);
        return;
    }
    window->setEnabled(true);
    const auto focus = window->property(FocusBeforeDisabledProperty).value<QPointer<QWidget>>();
    // Forgotten before the early return below, so that a later enabling never brings back a
    // control from an earlier round.
    window->setProperty(FocusBeforeDisabledProperty, QVariant());
    // Disabling took the keys away; nothing else has taken them since.
    if (QWidget *now = QApplication::focusWidget(); now && now != window)
        return;
    // The control may have been destroyed, moved to another window, hidden or disabled in the
    // meantime; the focus is then left as it is.
    if (focus && window->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

namespace {

// A control of the window, not of a window inside it.
bool form_OwnControl(const QWidget *window, const QWidget *control)
{
    if (!control || control == window || !window->isAncestorOf(control))
        return false;
    // Walks up the parents: meeting another window or a CFormBase before reaching this window
    // means the control belongs to that inner one.
    for (const QWidget *w = control->parentWidget(); w && w != window; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const CFormBase *>(w))
            return false;
    return true;
}

// A control of the window that can take the keys now.
bool form_FocusTaker(const QWidget *window, const QWidget *control)
{
    return form_OwnControl(window, control) && control->isVisible() && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

} // namespace

// Follows Qt's focus chain, which is a ring, so the walk ends when it comes back to the window;
// null when nothing fits. isVisibleTo is asked instead of isVisible so that the answer is also
// right before the window is shown.
QWidget *Form_FirstControl_Get(QWidget *window, bool listOrBox)
{
    if (!window)
        return nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!form_OwnControl(window, w) || !w->isEnabled() || !w->isVisibleTo(window))
            continue;
        // The focus policy is a set of bits: a StrongFocus control has both the Tab and the click
        // bit and passes either test, one with TabFocus alone passes only when listOrBox is false,
        // and one with ClickFocus alone only when it is true.
        if (listOrBox ? (w->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QPushButton *>(w)
                      : (w->focusPolicy() & Qt::TabFocus) != 0)
            return w;
    }
    return nullptr;
}

// Tries four candidates for the focus in turn: the one asked for, the control that has the focus
// now, the window's own last focus control and its first control. Each of the first three must
// pass form_FocusTaker, otherwise the next one is taken.
void Form_MakeActive(QWidget *window, QWidget *focus)
{
    if (!window || !window->isVisible() || !window->isEnabled())
        return;
    QWidget *top = window->window();
    // With another window modal the raising and activating are skipped, but the focus below is
    // still set: Qt then only records it as the window's focus control until the window becomes
    // active.
    if (QWidget *modal = QApplication::activeModalWidget(); !modal || modal == top) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
        top->raise();
        if (!top->isActiveWindow())
            top->activateWindow();
    }
    // An MDI child activated gives the keys back to its control itself.
    if (!form_FocusTaker(window, focus))
        focus = QApplication::focusWidget();
    if (!form_FocusTaker(window, focus))
        focus = window->focusWidget();
    if (!form_FocusTaker(window, focus))
        focus = Form_FirstControl_Get(window, false);
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool Form_IsActive(const QWidget *window)
{
    if (!window || !window->isActiveWindow())
        return false;
    // isActiveWindow is true for every child inside the active main window, so for an MDI child
    // the area has to say which one is active.
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    return !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
}

bool Form_IsVisibleAndNotMinimized(QWidget *window)
{
    QWidget *frame = Form_Frame_Get(window);
    // The frame is tested first, so the window is used only after a frame was found for it.
    return frame && frame->isVisible() && window->isVisible() && Form_WindowState_Get(window) != 1;
}

void Form_CommandButtons_Place(QWidget *window, QWidget *leftButton, QWidget *rightButton)
{
    if (leftButton) {
        Control_Top_Put(leftButton, Form_ButtonRowTop_Get(leftButton, window));
        Control_Left_Put(leftButton, glngFormLeftOffset + 75);
    }
    if (rightButton) {
        // The right button copies the left one's top instead of working out its own, so both stand
        // on one row whatever their heights.
        Control_Top_Put(rightButton, leftButton ? Control_Top_Get(leftButton) : Form_ButtonRowTop_Get(rightButton, window));
        Control_Left_Put(rightButton, Form_RightAlignedLeft_Get(rightButton, window));
    }
}

QString Form_Tag_Get(const QWidget *window)
{
    // A window that never had a Tag gives an invalid variant, which reads as "".
    return window ? window->property("Tag").toString() : QString();
}

void Form_Tag_Set(QWidget *window, const QString &tag)
{
    if (window)
        window->setProperty("Tag", tag);
}

// Merges the new level with what each window still has pending. With level 5, an empty Tag becomes
// "5", a "5" stays, a "3" becomes "10", and a "10" remains "10" whatever follows.
void Forms_ChangeLevel_Set(qint32 level, QWidget *skipWindow)
{
    const QString levelText = QString::number(level);
    for (const QPointer<QWidget> window : OpenWindows_List()) {
        Guard_Step(nullptr, [&] {
            if (!window)
                return;
            // The popup host's Tag holds a chosen caption, never a level.
            if (window->objectName().compare(QLatin1String("frmContextMenus"), Qt::CaseInsensitive) == 0)
                return;
            const QString tag = Form_Tag_Get(window);
            // skipWindow counts only here, where nothing is pending: if it already has a different
            // level waiting, it goes on to the merge below and gets 10 like the others.
            if (tag.isEmpty() || tag == QLatin1String("0")) {
                if (!skipWindow || window != skipWindow)
                    Form_Tag_Set(window, levelText);
                return;
            }
            // Windows rebuild only on their own levels: two different pending
            // levels become 10, on which every window rebuilds everything.
            const qint32 pending = Text_ToLong(tag);
            if (pending != 0 && pending != level)
                Form_Tag_Set(window, QStringLiteral("10"));
        });
    }
}

// Notes the current window and its focus control, lets the other windows rebuild, puts back the
// child and the focus if a rebuild moved them, and only then lets the current window act.
void Forms_ChangeLevel_ActOnOpen()
{
    QMdiArea *area = MdiArea_Get();
    QPointer<QMdiSubWindow> current;
    QWidget *active = nullptr;
    if (area) {
        // The current child stays current while a window outside the area
        // (a modal window of the run) is the active one.
        if (QMdiSubWindow *sub = area->currentSubWindow(); sub && sub->isVisible()) {
            current = sub;
            active = sub->widget();
        }
    }
    // Reached without an MDI area, without a visible current child, or when that child's frame
    // holds no widget.
    if (!active)
        active = QApplication::activeWindow();
    // Gives the form only if it is a CFormBase, shown, and has a level other than 0 in its Tag; a
    // null window gives null.
    const auto pending = [](QWidget *window) -> CFormBase * {
        auto *form = qobject_cast<CFormBase *>(window);
        return form && form->isVisible() && Text_ToLong(form->Tag) != 0 ? form : nullptr;
    };
    // The windows behind first; the one the user works in last, and the
    // control the user was in keeps the focus: a window behind that takes
    // the focus in its rebuild would otherwise come forward as soon as the
    // main window is active again.
    const QPointer<QWidget> activeWindow = active;
    // Has to be read before the first rebuild, since a rebuild may move the focus.
    const QPointer<QWidget> focused = active ? active->focusWidget() : nullptr;
    for (const QPointer<QWidget> window : OpenWindows_List())
        if (window && window != activeWindow)
            if (CFormBase *form = pending(window))
                form->Form_ChangeLevel_Act();
    if (area && current && area->currentSubWindow() != current)
        area->setActiveSubWindow(current);
    if (focused && focused->window()->focusWidget() != focused)
        focused->setFocus();
    // Asked again only now: the rebuilds before may have changed this window's Tag, hidden it or
    // destroyed it.
    if (CFormBase *form = pending(activeWindow))
        form->Form_ChangeLevel_Act();
}

// Three cases: an MDI child is centred in the owner's inner area, another window with an owner
// goes over that owner, and one without an owner is centred in the work area. A maximised window
// is left alone, as is an MDI child without an owner.
void Form_CenterOnOwner(QWidget *window, QWidget *owner)
{
    if (!window || Form_WindowState_Get(window) == 2)
        return;
    WorkArea area;
    if (!Screen_WorkArea_Get(area))
        return;
    if (Form_MDIChild_Get(window) == 1) {
        if (owner) {
            // An MDI child's position is relative to the area it lives in, so the owner's own
            // position is not added: an inner width of 9000 and a window of 6000 give left 1500.
            const double left = (Form_ScaleWidth_Get(owner) - Form_Width_Get(window)) / 2.0;
            const double top = (Form_ScaleHeight_Get(owner) - Form_Height_Get(window)) / 2.0;
            Form_Move(window, Twips_Whole(left), Twips_Whole(top));
        }
        return;
    }
    if (owner) {
        Form_PositionOverOwner(window, owner);
        return;
    }
    // The work area need not begin at 0, for instance with a taskbar at the left or top, so its
    // origin is added.
    const qint32 left = area.left + (area.width - Form_Width_Get(window)) / 2;
    const qint32 top = area.top + (area.height - Form_Height_Get(window)) / 2;
    Form_Move(window, left, top);
}

void Form_PositionOverOwner(QWidget *window, QWidget *owner)
{
    if (!window || !owner || Form_WindowState_Get(window) == 1)
        return;
    const qint32 height = Form_Height_Get(window);
    const qint32 width = Form_Width_Get(window);
    // With an owner at top 1000 and 8000 high, a window 4000 high gets 1000 + 4000 - 2000 + 500 =
    // 3500.
    qint32 top = Form_Top_Get(owner) + Form_Height_Get(owner) / 2 - height / 2 + 500;
    qint32 left = Form_Left_Get(owner) + Form_Width_Get(owner) / 2 - width / 2;
    // The bottom rule first, then the top: a window taller than the screen
    // keeps its title bar on the screen.
    if (top + height > Screen_Height_Get())
        top = Screen_Height_Get() - height;
    if (top < 1)
        top = 1;
    if (left < 1)
        left = 1;
    if (left + width > Screen_Width_Get())
        left = Screen_Width_Get() - width;
    Form_Move(window, left, top);
}

// Builds a popup host, waits for the choice, which comes back as a caption in the host's Tag, and
// carries it out. Captions are compared as whole texts with their ampersands, so one changed in
// the list of items must be changed in the comparisons too.
void Form_SizeMenu_Show(QWidget *window, int button, qint32 defaultWidth, qint32 minimumWidth,
                        qint32 defaultHeight, qint32 minimumHeight, bool &syncFlag, const QString &syncCaption,
                        QWidget *owner)
{
    if (button != 2 || !window)
        return;
    const bool atDefault = Form_IsAtSize(window, defaultWidth, defaultHeight);
    const bool maximized = Form_WindowState_Get(window) == 2;
    const bool atMaximum = Form_IsAtMaximumSize(window, owner);

    std::unique_ptr<frmContextMenus> host(new frmContextMenus);
    // The unique_ptr owns the host and its Tag is read after the menu has closed; deletion on
    // close would destroy it too early and then a second time.
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    qint16 n = 0;
    mnuItems_Item_Set(host.get(), n, QStringLiteral("&Center"), false, maximized);
    mnuItems_Item_Set(host.get(), n, QStringLiteral("&Default"), false, atDefault);
    mnuItems_Item_Set(host.get(), n, QStringLiteral("&Larger"), false, atMaximum || maximized);
    mnuItems_Item_Set(host.get(), n, QStringLiteral("&Smaller"), false, atDefault);
    if (!syncCaption.isEmpty()) {
        mnuItems_Item_Set(host.get(), n, syncCaption, false, false);
        // The caller's flag is reset only when the sync item is offered; with an empty syncCaption
        // it keeps its value.
        syncFlag = false;
    }
    // The window may be destroyed while the menu is open; the guarded pointer shows this
    // afterwards.
    QPointer<QWidget> target(window);
    host->PopupMenu_Show(window, host->mnuBlank);
    // Copied before the host is destroyed, as the Tag goes with it.
    const QString chosen = host->Tag;
    host.reset();
    if (chosen.isEmpty() || !target)
        return;
    if (chosen == QLatin1String("&Center")) {
        Form_CenterOnOwner(window, owner);
    } else if (chosen == QLatin1String("&Default")) {
        Form_Size_Set(window, defaultWidth, defaultHeight);
        Form_CenterOnOwner(window, owner);
    } else if (chosen == QLatin1String("&Larger")) {
        Form_Enlarge(window, owner);
        Form_CenterOnOwner(window, owner);
    } else if (chosen == QLatin1String("&Smaller")) {
        Form_Shrink(window, minimumWidth, minimumHeight);
        Form_CenterOnOwner(window, owner);
    } else if (chosen == syncCaption) {
        // An empty choice has already returned above, so an empty syncCaption can never match
        // here.
        syncFlag = true;
    }
}

bool Form_IsAtSize(QWidget *window, qint32 width, qint32 height)
{
    return Form_Width_Get(window) == width && Form_Height_Get(window) == height;
}

// The measure is the owner's inner area for an MDI child and the work area for any other window. A
// window larger than that counts as being at its maximum too; an MDI child without an owner never
// does.
bool Form_IsAtMaximumSize(QWidget *window, QWidget *owner)
{
    if (Form_MDIChild_Get(window) == 1) {
        if (!owner)
            return false;
        return Form_Width_Get(window) >= Form_ScaleWidth_Get(owner) &&
               Form_Height_Get(window) >= Form_ScaleHeight_Get(owner);
    }
    WorkArea area;
    Screen_WorkArea_Get(area);
    return Form_Width_Get(window) >= area.width && Form_Height_Get(window) >= area.height;
}

void Form_SizeToControl(QWidget *window, QWidget *control)
{
    if (!window || !control || Form_WindowState_Get(window) == 1)
        return;
    // The control's own height does not enter: the 845 twips below its top are fixed, while the
    // width does follow the control. A control at left 3000, top 5000 and 1200 wide gives a window
    // 4350 wide and 5845 high.
    Form_Height_Put(window, Control_Top_Get(control) + 845);
    Form_Width_Put(window, Control_Left_Get(control) + Control_Width_Get(control) + 150);
}

void Form_Size_Set(QWidget *window, qint32 width, qint32 height)
{
    Form_Width_Set(window, width);
    Form_Height_Set(window, height);
}

// Unlike a bare Form_Height_Put, this first makes a maximised or minimised window normal;
// Form_Width_Set does the same.
void Form_Height_Set(QWidget *window, qint32 height)
{
    Form_WindowState_Set(window, 0);
    Form_Height_Put(window, height);
}

void Form_Width_Set(QWidget *window, qint32 width)
{
    Form_WindowState_Set(window, 0);
    Form_Width_Put(window, width);
}

void Form_WindowState_Restore(QWidget *window, qint16 &state, qint32 &width, qint32 &height, qint32 &top,
                              qint32 &left, qint32 fallbackWidth, qint32 fallbackHeight, QWidget *owner)
{
    if (!window)
        return;
    // The setting goes before the saved placement, and the caller's variables stay as they were.
    if (Form_MDIChild_Get(window) == 1 && MDIOpenMaximized) {
        Form_WindowState_Set(window, 2);
        return;
    }
    // Falls through to the normal case below with the fall-back size and both positions 0, which
    // that case answers by centring the window.
    if (state == 1) {
        state = 0;
        width = fallbackWidth;
        height = fallbackHeight;
        top = left = 0;
    }
    switch (state) {
    case 2:
        Form_WindowState_Set(window, 2);
        break;
    case 0:
        Form_WindowState_Set(window, 0);
        // Both positions 0 and a size no larger than the fall-back count as no saved placement:
        // the window is only centred and no size is written. Otherwise the fall-back is the least
        // size: a saved width of 5000 with a fall-back of 6000 gives 6000, and a left of -120
        // becomes 0.
        if (top != 0 || left != 0 || width > fallbackWidth || height > fallbackHeight) {
            Form_Width_Put(window, qMax(width, fallbackWidth));
            Form_Height_Put(window, qMax(height, fallbackHeight));
            Form_Move(window, left < 1 ? 0 : left, top < 1 ? 0 : top);
        } else {
            Form_CenterOnOwner(window, owner);
        }
        break;
    // A state other than 0, 1 or 2 is not trusted, nor is the size saved with it.
    default:
        Form_Size_Set(window, fallbackWidth, fallbackHeight);
        Form_CenterOnOwner(window, nullptr);
        break;
    }
}

namespace {

// The left and right edges, in pixels, of the work area a window of its own
// keeps within.
bool form_WorkArea_Room(int &left, int &right)
{
    WorkArea area;
    if (!Screen_WorkArea_Get(area))
        return false;
    left = Pixels_FromTwips(area.left);
    right = Pixels_FromTwips(area.right);
    return true;
}

// Moves a window that grew by `grown` pixels half of that to the left, so
// that it keeps its centre, as far as its outer edges stay within left and
// right.
void form_Widened_Recentre(QWidget *window, int grown, int left, int right)
{
    if (grown <= 0)
        return;
    // In a room from 0 to 1000, a window at 750 that grew by 200 to 400 wide would go to 650 but
    // is held at 600. qMax keeps the upper bound from falling below the lower one when the window
    // is wider than the room; its left edge then stays at the room's left.
    window->move(qBound(left, window->x() - grown / 2, qMax(left, right - window->width())), window->y());
}

} // namespace

// Widens in rounds, as how much of the window's growth reaches a list shows only after a resize.
// Two lists sharing the growth equally, one lacking 60: round one adds 60 and that list gains 30,
// a share of 0.5; round two adds 30 / 0.5 = 60 and it fits.
void Form_Width_FitLists(QWidget *window)
{
    QWidget *frame = Form_Frame_Get(window);
    if (!frame || Form_WindowState_Get(window) != 0)
        return;
    // The room: left and right edges the frame's outer edges keep within.
    int roomLeft = 0, roomRight = 0;
    auto *sub = qobject_cast<QMdiSubWindow *>(frame);
    if (sub) {
        if (!sub->mdiArea())
            return;
        // An MDI frame is placed relative to the viewport, so its room starts at 0.
        roomRight = sub->mdiArea()->viewport()->width();
    } else if (!form_WorkArea_Room(roomLeft, roomRight)) {
        return;
    }
    // The window system's frame around a window of its own, once known.
    const int border = sub ? 0 : qMax(0, frame->frameGeometry().width() - frame->width());
    QList<ListView *> lists;
    for (ListView *list : window->findChildren<ListView *>())
        if (list->isVisible() && list->neededWidth() > 0)
            lists.append(list);
    const int before = frame->width();
    // A layout may share the width gained among several lists: each round
    // grows the window by what the shortest list lacks, in the proportion
    // the last round widened that list.
    QHash<ListView *, double> share;
    // The limit on rounds ends the loop even if the layout never settles.
    for (int round = 0; round < 8 && !lists.isEmpty(); ++round) {
        int grow = 0;
        QList<int> widths;
        for (ListView *list : std::as_const(lists)) {
            const int lacking = list->neededWidth() - list->width();
            if (lacking > 0)
                grow = qMax(grow, int(std::ceil(lacking / share.value(list, 1.0))));
            widths.append(list->width());
        }
        // Caps the growth at the room left, so a zero or negative result means either that the
        // lists fit or that the room is used up.
        grow = qMin(grow, roomRight - roomLeft - border - frame->width());
        if (grow <= 0)
            break;
        const int width = frame->width();
        // The list widths are compared with those noted just before, so nothing else may resize
        // the window between the two.
        frame->resize(width + grow, frame->height());
        // A list that keeps its width (a fixed column) is not waited for.
        QList<ListView *> widened;
        for (qsizetype i = 0; i < lists.size(); ++i) {
            ListView *list = lists.at(i);
            if (list->width() > widths.at(i)) {
                widened.append(list);
                // Stored only for a list that did widen, so the share is above 0 and can be
                // divided by in the next round.
                share[list] = double(list->width() - widths.at(i)) / (frame->width() - width);
            }
        }
        // The last resize helped no list, so it is taken back; growth from earlier rounds stays.
        if (widened.isEmpty()) {
            frame->resize(width, frame->height());
            break;
        }
        lists = widened;
    }
    // Moved once, by the growth of all rounds together; the border is taken off the right edge
    // because the frame's width does not include it.
    form_Widened_Recentre(frame, frame->width() - before, roomLeft, roomRight - border);
}

void Form_Width_FitTitle(QWidget *window)
{
    if (!window || !window->isWindow() || window->windowTitle().isEmpty() || Form_WindowState_Get(window) != 0)
        return;
    // Title bars draw their text in a bold face of about the program's size,
    // beside an icon and up to three buttons of the bar's height.
    QFont font = window->font();
    font.setBold(true);
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    // A title 300 pixels wide with a bar of 24 needs 300 + 96 = 396; a bar below 18 counts as 18,
    // which adds 72.
    const int needed = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 4 * qMax(bar, 18);
    int roomLeft = 0, roomRight = 0;
    if (!form_WorkArea_Room(roomLeft, roomRight))
        return;
    const int width = qMin(needed, roomRight - roomLeft);
    const int grown = width - window->width();
    if (grown <= 0)
        return;
    window->resize(width, window->height());
    form_Widened_Recentre(window, grown, roomLeft, roomRight);
}

// Takes each side to 67 percent, stopping at its own minimum: a width of 9000 becomes 6030, or
// 6500 when that is the minimum.
void Form_Shrink(QWidget *window, qint32 minimumWidth, qint32 minimumHeight)
{
    if (!window)
        return;
    const qint32 width = Twips_Whole(Form_Width_Get(window) * 0.67);
    if (width < minimumWidth)
        Form_Width_Set(window, minimumWidth);
    else
        Form_Width_Set(window, width);
    const qint32 height = Twips_Whole(Form_Height_Get(window) * 0.67);
    if (height < minimumHeight)
        Form_Height_Set(window, minimumHeight);
    else
        Form_Height_Set(window, height);
}

// Takes each side to 133 percent, capped by the owner's inner area for an MDI child and by the
// work area otherwise: 6000 becomes 7980, or 7500 when that is the limit. Nothing happens to an
// MDI child without an owner.
void Form_Enlarge(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    WorkArea area;
    if (!Screen_WorkArea_Get(area))
        return;
    qint32 widthLimit = area.width, heightLimit = area.height;
    if (Form_MDIChild_Get(window) == 1) {
        if (!owner)
            return;
        widthLimit = Form_ScaleWidth_Get(owner);
        heightLimit = Form_ScaleHeight_Get(owner);
    }
    Form_Width_Put(window, qMin(Twips_Whole(Form_Width_Get(window) * 1.33), widthLimit));
    Form_Height_Put(window, qMin(Twips_Whole(Form_Height_Get(window) * 1.33), heightLimit));
}

int Form_MDIChild_Get(QWidget *window)
{
    if (!window)
        return 0;
    if (qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return 1;
    // A form that calls itself an MDI child counts as one even while its parent is not an MDI
    // frame.
    const auto *form = qobject_cast<const CFormBase *>(window);
    return form && form->isMDIChild() ? 1 : 0;
}

qint32 Form_ControlWidth_Fit(QWidget *window, QWidget *control)
{
    return Form_Width_Get(window) - Control_Left_Get(control) - (Control_Width_Get(control) + Control_Left_Get(control)) -
           glngFormRightOffset;
}

// Answers at the first MDI child found; with no window or only one listed the loop does not run.
bool MDIChildren_Count()
{
    const QList<QWidget *> windows = OpenWindows_List();
    for (qsizetype i = 1; i < windows.size(); ++i)
        if (Form_MDIChild_Get(windows.at(i)) == 1)
            return true;
    return false;
}

void Forms_UnloadAllButMain(const QString &nameToKeep, bool unloadMain)
{
    const QString keep = nameToKeep.trimmed().toLower();
    // Put back at the end instead of cleared, so a call made while the program is already
    // unloading leaves the flag set.
    const bool wasUnloading = ProgramUnloading;
    ProgramUnloading = true;
    const QList<QWidget *> windows = OpenWindows_List();
    // Guarded pointers are taken for the whole list before the first unload, since unloading one
    // window may destroy others still to come.
    QList<QPointer<QWidget>> guarded(windows.begin(), windows.end());
    for (qsizetype i = guarded.size() - 1; i >= 0; --i) {
        QWidget *window = guarded.at(i);
        if (!window)
            continue;
        const QString name = window->objectName().trimmed().toLower();
        // For the main window only unloadMain decides, even if nameToKeep names it. Names are
        // compared trimmed and in lower case, and an empty nameToKeep keeps the windows without an
        // object name.
        if (name == QLatin1String("frmcontrol") ? !unloadMain : name == keep)
            continue;
        // Catching inside the loop lets the remaining windows unload and the flag be restored
        // below.
        try {
            Form_Unload_Any(window);
        } catch (...) {
            // A window that refuses or fails to unload stays.
        }
    }
    ProgramUnloading = wasUnloading;
}

void Form_Unload_Any(QWidget *window)
{
    if (!window)
        return;
    // The form test comes first, so a CFormBase inside an MDI frame still goes through
    // Form_Unload; for any other widget in such a frame the frame is closed.
    if (auto *form = qobject_cast<CFormBase *>(window))
        form->Form_Unload();
    else if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    else
        window->close();
}
