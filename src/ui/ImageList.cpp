/*
 * Keeps pictures in order under text keys and tells the views when the list changes. Lookups go
 * through position(), which gives a 1-based place or 0, so the list's own index is that place less
 * 1.
 */
#include "ui/ImageList.h"

#include "common/TarvoError.h"

#include <QBitmap>

ImageList::ImageList(QObject *parent) : QObject(parent) {}

void ImageList::add(const QString &key, const QPixmap &picture, int position)
{
    // An empty key is not checked: several images may have none, and these are reached by position
    // alone.
    if (!key.isEmpty() && containsKey(key))
        Error_Raise(35602, QStringLiteral("Key is not unique in collection"));
    if (position < 0 || position > count() + 1)
        Error_Raise(35600, QStringLiteral("Index out of bounds"));
    // The mask goes on a copy, so the caller's picture keeps its colours.
    QPixmap image = picture;
    if (UseMaskColor && MaskColor.isValid() && !image.isNull())
        image.setMask(image.createMaskFromColor(MaskColor, Qt::MaskInColor));
    const Entry entry{key, image};
    // With 3 images, position 2 inserts at index 1, and position 4 appends just as 0 does.
    if (position == 0)
        m_images.append(entry);
    else
        m_images.insert(position - 1, entry);
    emit changed();
}

void ImageList::remove(const QString &key)
{
    // A missing or empty key gives 0: nothing is removed and no signal is sent.
    const int at = position(key);
    if (at > 0) {
        m_images.removeAt(at - 1);
        emit changed();
    }
}

void ImageList::clear()
{
    m_images.clear();
    emit changed();
}

bool ImageList::containsKey(const QString &key) const
{
    return position(key) > 0;
}

int ImageList::position(const QString &key) const
{
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < m_images.size(); ++i)
        if (m_images.at(i).key.compare(key, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString ImageList::key(int position) const
{
    if (position < 1 || position > count())
        return QString();
    return m_images.at(position - 1).key;
}

QPixmap ImageList::picture(const QString &key) const
{
    const int at = position(key);
    return at > 0 ? m_images.at(at - 1).picture : QPixmap();
}

QIcon ImageList::icon(const QString &key) const
{
    const QPixmap image = picture(key);
    return image.isNull() ? QIcon() : QIcon(image);
}
