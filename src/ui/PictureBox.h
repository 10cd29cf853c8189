#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A drawing surface that keeps what was drawn on it (its image), drawn in
// pixels. The status-bar progress bar draws on a hidden one and hands the
// image to a status-bar panel.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // 0 none, 1 a fixed single border two pixels wide on each side.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int borderWidth() const { return m_borderStyle == 0 ? 0 : 2; }

    // The drawing area inside the border, in pixels.
    int innerWidth() const { return qMax(0, width() - 2 * borderWidth()); }
    int innerHeight() const { return qMax(0, height() - 2 * borderWidth()); }

    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor &color) { m_backColor = color; }

    // Clears the image to the back colour.
    void clear();
    // Fills the rectangle from (left, top) to (right, bottom), both corners
    // included, in the colour.
    void fillBox(int left, int top, int right, int bottom, const QColor &color);
    // The kept image, of the inner size.
    const QImage &image() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitImage() const;

    int m_borderStyle = 0;
    QColor m_foreColor;
    QColor m_backColor;
    mutable QImage m_image;
};
