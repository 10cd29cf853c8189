/*
 * Keeps a drawing in an image of the inner size and paints it inside an optional border. The
 * drawing calls and the painting first go through fitImage(), so a size or border change is taken
 * up before the image is used.
 */
#include "ui/PictureBox.h"

#include <QPainter>
#include <QPalette>

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
    , m_foreColor(palette().color(QPalette::WindowText))
    , m_backColor(palette().color(QPalette::Button))
{
    fitImage();
}

void PictureBox::setBorderStyle(int style)
{
    m_borderStyle = style == 0 ? 0 : 1;
    fitImage();
    update();
}

const QImage &PictureBox::image() const
{
    fitImage();
    return m_image;
}

void PictureBox::clear()
{
    fitImage();
    m_image.fill(m_backColor);
    update();
}

void PictureBox::fillBox(int left, int top, int right, int bottom, const QColor &color)
{
    fitImage();
    if (m_image.isNull() || right < left || bottom < top)
        return;
    QPainter painter(&m_image);
    // A QRect built from two points includes both, so left 0 and right 9 fill ten columns.
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
    update();
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitImage();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    fitImage();
    QPainter painter(this);
    const int border = borderWidth();
    if (border > 0) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.drawImage(border, border, m_image);
}

// The image follows the inner size at once, also while the box is hidden
// (a hidden widget gets its resize event only when it is shown).
void PictureBox::fitImage() const
{
    const QSize inner(innerWidth(), innerHeight());
    if (m_image.size() == inner)
        return;
    // A zero width or height gives a null image, and the old drawing is then lost.
    QImage image(inner, QImage::Format_RGB32);
    image.fill(m_backColor);
    if (!m_image.isNull() && !image.isNull()) {
        QPainter painter(&image);
        // The old drawing stays at the top left: growing adds back colour, shrinking crops.
        painter.drawImage(0, 0, m_image);
    }
    m_image = image;
}
