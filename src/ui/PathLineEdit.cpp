#include "ui/PathLineEdit.h"

#include "ui/modTextFit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// The room QLineEdit leaves between its contents rectangle and its text.
constexpr int LineEditHorizontalMargin = 2;
constexpr int LineEditVerticalMargin = 1;
} // namespace

PathLineEdit::PathLineEdit(QWidget *parent) : QLineEdit(parent) {}

QRect PathLineEdit::textArea() const
{
    QStyleOptionFrame panel;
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
    if (!isReadOnly() || hasFocus() || echoMode() != QLineEdit::Normal)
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
