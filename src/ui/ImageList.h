#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

// The images that list views, tree views and tool bars draw from: an ordered
// list of pictures, each under a text key (compared in any case). Positions
// count from 1. A mask colour, when it is on, turns that colour of every image
// added afterwards transparent. Adding a key that is already present raises
// error 35602, as the list's users expect.
class ImageList : public QObject
{
    Q_OBJECT
public:
    explicit ImageList(QObject *parent = nullptr);

    int ImageWidth = 16;
    int ImageHeight = 16;
    QColor MaskColor;
    bool UseMaskColor = false;

    int count() const { return int(m_images.size()); }
    // Appends (position 0) or inserts at position 1..count+1.
    void add(const QString &key, const QPixmap &picture, int position = 0);
    void remove(const QString &key);
    void clear();

    bool containsKey(const QString &key) const;
    int position(const QString &key) const; // 0 when missing
    QString key(int position) const;        // "" when out of range
    QPixmap picture(const QString &key) const;
    QIcon icon(const QString &key) const; // a null icon when missing

signals:
    // Images were added, removed or cleared: views that draw from the list repaint.
    void changed();

private:
    struct Entry
    {
        QString key;
        QPixmap picture;
    };
    QList<Entry> m_images;
};
