/*
 * Draws a line edit whose text is shortened only in the painting. ShownText() decides what appears
 * from focus, echo mode and the width of textArea(), and both paintEvent and the tooltip branch of
 * event compare its result with text(). When the two are equal, QLineEdit does all the work.
 */
#include "ui/PathLineEdit.h"

#include "startup/modSettingsLoadSave.h"
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace {
// The room QLineEdit leaves between its contents rectangle and its text.
constexpr int LineEditHorizontalMargin = 2;
constexpr int LineEditVerticalMargin = 1;
} // namespace

PathLineEdit::PathLineEdit(QWidget *parent) : QLineEdit(parent) {}

QRect PathLineEdit::textArea() const
{
    QStyleOptionFrame panel;
    // Starting from the box's own style option keeps the measured area in step with the style and
    // frame in use. A contents rectangle 200 wide with no text margins leaves 196 for the text.
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(LineEditHorizontalMargin, LineEditVerticalMargin, -LineEditHorizontalMargin,
                  -LineEditVerticalMargin);
}

QString PathLineEdit::ShownText() const
{
    const QString whole = text();
    // A focused box needs the whole text so that cursor and selection match it, and a password
    // echo must never be painted as plain text.
    if (hasFocus() || echoMode() != QLineEdit::Normal)
        return whole;
    return Text_PathEllipsis(fontMetrics(), whole, textArea().width());
}

void PathLineEdit::paintEvent(QPaintEvent *event)
{
    const QString shown = ShownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textArea(), int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)),
                     shown);
}

bool PathLineEdit::event(QEvent *event)
{
    // A shortened path offers its whole text; otherwise the box's own
    // tooltip (a hint the window gave it) shows as usual.
    if (event->type() == QEvent::ToolTip && ActiveTooltips && ShownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), ToolTip_PlainText(text()), this);
        // The event ends here, so QLineEdit does not put the box's own tooltip in place of the
        // path.
        return true;
    }
    return QLineEdit::event(event);
}

PathLineEdit *PathLineEdit_Create(QWidget *parent, const char *name)
{
    auto *box = new PathLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
