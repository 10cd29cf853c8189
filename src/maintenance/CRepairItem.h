#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// One file that a configuration file names but that is missing or damaged:
// where it belongs, where to look for a same-named copy, and what the search
// found. Positions into colFoldersOfMatches are 1-based; 0 means none.
class CRepairItem
{
public:
    qint32 lngKey = 0;      // key inside its group, set by Add
    bool boolProcess = true; // at least one candidate was found (only such items are shown and fixed)
    QString sName;          // bare file name
    QString sFolder_Installation; // folder (with "\") the repaired file is copied into
    QStringList colFoldersToSearch; // root folders, in search order
    QStringList colFoldersOfMatches; // folder (with "\") of every same-named file found, in order
    qint32 lngIndexOfBestMatch = 0;     // the newest find
    qint32 lngIndexOfSelectedMatch = 0; // the find the fix copies
    // Items with the same text here are the forms one file may take (a gauge
    // is a .gau, .xml, .cab or .dll): the file is back when one of them is.
    // "" for a file of its own.
    QString sFormOf;
};

using CRepairItemPtr = std::shared_ptr<CRepairItem>;
