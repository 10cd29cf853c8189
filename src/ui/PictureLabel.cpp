#include "ui/PictureLabel.h"

#include <QPixmap>

PictureLabel::PictureLabel(QWidget *parent) : QLabel(parent) {}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    if (pixmap().isNull() && text().isEmpty())
        return;
    QLabel::paintEvent(event);
}
