#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// One entry of an archive listing, filled alike from ZIP and RAR archives.
// Plain values; the lister sets them.
class CZIPFileItem
{
public:
    qint32 lngKey = 0;  // position in its listing, from 0
    QTime dteTime;      // time part of the last change (as stored, local time)
    qint64 lngSize_Uncompressed = 0;
    qint64 lngSize_Compressed = 0;
    qint16 intRatio = 0; // percent saved, as the engine reports it
    bool boolMethodStore = false;
    bool boolEncrypted = false;
    QDate dteDate; // date part of the last change
    bool boolAttribute_VolumeLabel = false;
    bool boolAttribute_System = false;
    bool boolAttribute_ReadOnly = false;
    bool boolAttribute_Hidden = false;
    bool boolAttribute_Directory = false;
    bool boolAttribute_Archive = false;
    QString sFilename; // name without its folder
    QString sPath;     // folder inside the archive with a trailing "\"; "" at the top

    // CRC-32 of the entry's data, where the format stores one (ZIP).
    quint32 lngCRC32 = 0;
    bool boolCRC32Known = false;
    // How many entries before it in its archive have the same full name
    // (letter case ignored, "/" and "\" alike): archives can hold such twins.
    qint32 intNameOccurrence = 0;

    // The entry's full name inside its archive.
    QString FullName() const { return sPath + sFilename; }
    // Date and time of the last change together (invalid when the date is).
    QDateTime DateTime() const;
};
