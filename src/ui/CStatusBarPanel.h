#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// One keyed panel of a window's status bar: a picture at its left (the
// progress bar draws there), then its text, always plain. Panels sit side by
// side in a CStatusBarPanels strip at the widths they are given, in twips;
// a panel that reaches past the strip's end is cut there, one that begins
// past it is not seen.
class CStatusBarPanel : public QWidget
{
    Q_OBJECT
public:
    CStatusBarPanel(const QString &key, QWidget *parent = nullptr);

    QString key() const { return objectName(); }

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The text as the panel draws it at its present width: whole, or
    // shortened (a path in it gives way in its middle, keeping the file name).
    QString shownText() const;

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    // Horizontal alignment of the text: 0 left, 1 centred, 2 right.
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);

    // Width in twips.
    int panelWidth() const { return m_width; }
    void setPanelWidth(int twips);

    // Neither text nor picture.
    bool isBlank() const;
    // Pixels the picture and the whole text need, margins included.
    int contentWidth() const;
    // Whether the picture and the whole text fit in that many pixels.
    bool contentFits(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void contentChanged();
    // Where the text is drawn: inside the frame, right of the picture.
    QRect textRect() const;
    int textWidth() const;

    QString m_text;
    mutable int m_textWidth = -1; // -1: not measured since the text or font changed
    QPixmap m_picture;
    int m_alignment = 0;
    int m_width = 1440;
};

// The strip that holds a status bar's panels, left to right in the order
// they were added.
class CStatusBarPanels : public QWidget
{
    Q_OBJECT
public:
    explicit CStatusBarPanels(QWidget *parent = nullptr);

    QList<CStatusBarPanel *> panels() const;
    CStatusBarPanel *add(const QString &key, int widthTwips);
    void removeAll();
    // Places the panels after a change of width.
    void arrange();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<CStatusBarPanel *> m_panels;
};
