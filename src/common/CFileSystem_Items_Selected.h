#pragma once

#include <QString>
#include <QStringList>

// The selected entries of one archive listing: their keys (the text of each
// entry's key, in the order added; duplicates stay) and the tallies of
// pictures, program files, wave files, valid names and archives among them.
// The owner computes the tallies and stores them together with the keys.
class CFileSystem_Items_Selected
{
public:
    QStringList colItems;

    qint32 lngItems_Selected_Total_Images = 0;
    qint32 lngItems_Selected_Total_ProgramFiles = 0;
    qint32 lngItems_Selected_Total_Audio = 0;
    qint32 lngItems_Selected_Total_Valid = 0;
    qint32 lngItems_Selected_Total_ZIP = 0;

    void ItemKey_Add(const QString &sItem) { colItems.append(sItem); }
    // Empties the keys and sets every tally to 0.
    void ItemKeys_Clear();
};
