/*
 * Paints a label that has neither picture nor text as blank, or as a greyed hint inside its frame.
 */
#include "ui/PictureLabel.h"

#include <QPainter>
#include <QPixmap>

PictureLabel::PictureLabel(QWidget *parent) : QLabel(parent) {}

QString PictureLabel_ChooseText(const QString &kind)
{
    // An empty kind must add no second space: "panel" gives "No panel picture", an empty kind "No
    // picture".
    return QStringLiteral("No ") + (kind.isEmpty() ? QString() : kind + QLatin1Char(' '))
           + QStringLiteral("picture\nRight-click to choose one");
}

void PictureLabel::setBlankText(const QString &text)
{
    m_blankText = text;
    update();
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    if (!pixmap().isNull() || !text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    // Returning before drawFrame leaves the frame out too.
    if (m_blankText.isEmpty() || !isEnabled())
        return;
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(contentsRect().adjusted(6, 6, -6, -6), int(Qt::AlignCenter | Qt::TextWordWrap),
                     m_blankText);
}
