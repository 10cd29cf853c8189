/*
 * Holds one archive's listing in memory: its entries, the user's selection among them, and the
 * actions offered on them. Entries are appended in order and found again by position; the
 * selection stores those positions as text, so entries have to be added before keys are selected.
 * Opening, viewing, playing or showing properties first extracts the named entries to a new
 * temporary folder, then hands the bare file names to the application services. Selecting or
 * deselecting an archive entry can be passed down to the listings of the archives inside it.
 * Testing goes through a short-lived CZIP object, and the summary is built as plain text before it
 * is shown.
 */
#include "archives/CZIPFile.h"

#include "archives/ArchiveEntryNames.h"
#include "archives/CZIP.h"
#include "archives/IArchiveServices.h"
#include "archives/modZIPRoutines.h"
#include "common/modArrays.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modUniqueNames.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"

#include <QLocale>

namespace {

const QString ZipCrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

QString Tabs(int n)
{
    return QString(n, QLatin1Char('\t'));
}

// "0%" of 1 - part / whole; "" when the whole is 0.
QString Savings(qint64 part, qint64 whole)
{
    // Guards the division below. With part 250 and whole 1000 the result is "75%"; a part larger
    // than the whole, such as 1100 of 1000, gives "-10%".
    if (whole == 0)
        return QString();
    return QString::number(qRound(100.0 * (1.0 - double(part) / double(whole)))) + QLatin1Char('%');
}

} // namespace

// The selection object exists from the start, because the methods below dereference it without a
// null check.
CZIPFile::CZIPFile() : mclsItems_Selected(std::make_shared<CFileSystem_Items_Selected>()) {}

// --- entries and selection ---------------------------------------------------

void CZIPFile::ZIP_Item_Add(const std::shared_ptr<CZIPFileItem> &item)
{
    // The entry is appended first, so size() - 1 is its own position. Archive entries also have
    // that position noted as text, which lets the embedded-archive selection visit them without
    // scanning the whole list.
    m_items.append(item);
    if (ArchiveName_IsArchive(item->sFilename))
        Array_Item_Append(QString::number(m_items.size() - 1), m_archiveEntryKeys, m_archiveKeysSlot0Used, true);
}

// Looks up by position in the list, not by comparing lngKey. A key below 0 or past the end gives a
// null pointer, so callers have to check the result.
std::shared_ptr<CZIPFileItem> CZIPFile::Item(qint32 key) const
{
    if (key < 0 || key >= m_items.size())
        return nullptr;
    return m_items.at(key);
}

// Searches for the entry whose lngKey matches, whatever its position. When none matches, the
// result is false and both output texts keep what the caller had in them.
bool CZIPFile::ZIP_Item_FilenameAndFolder_GetUsingKey(qint32 key, QString &fileName, QString &folder) const
{
    for (const std::shared_ptr<CZIPFileItem> &item : m_items) {
        if (item->lngKey == key) {
            fileName = item->sFilename;
            folder = item->sPath;
            return true;
        }
    }
    return false;
}

// Turns the selection into two parallel lists, names and keys, where element i of both describes
// the same entry. The stored text is used as a position while the returned key is lngKey, so the
// selection is only meaningful while the two agree.
void CZIPFile::ZIPItems_Items_Selected_Get(QStringList &names, bool boolItemsIncludePath, bool boolSkipZips,
                                           QStringList &keys) const
{
    // Both lists start with one empty element and the used flags tell whether it has been filled.
    // With nothing selected the caller therefore gets a list of one empty text, not a list of size
    // 0.
    names = QStringList{QString()};
    keys = QStringList{QString()};
    bool namesUsed = false, keysUsed = false;
    for (const QString &keyText : std::as_const(mclsItems_Selected->colItems)) {
        bool ok = false;
        const int index = keyText.trimmed().toInt(&ok);
        // Selected texts that are no number or lie outside the list are passed over; the setter
        // below stores such keys too.
        if (!ok || index < 0 || index >= m_items.size())
            continue;
        const CZIPFileItem &item = *m_items.at(index);
        if (boolSkipZips && ArchiveName_IsArchive(item.sFilename))
            continue;
        Array_Item_Append(boolItemsIncludePath ? item.FullName() : item.sFilename, names, namesUsed, true);
        Array_Item_Append(QString::number(item.lngKey), keys, keysUsed, true);
    }
}

// Builds a complete new selection and swaps it in at the end, so a holder of the previous object
// keeps the old selection unchanged. A key list without content leaves nothing selected.
void CZIPFile::ZIPItems_Items_Selected_Set(const QStringList &keys)
{
    auto selection = std::make_shared<CFileSystem_Items_Selected>();
    if (Value_HasContent(keys)) {
        for (const QString &keyText : keys) {
            bool ok = false;
            const int index = keyText.trimmed().toInt(&ok);
            if (ok && index >= 0 && index < m_items.size()) {
                // Tallies by the kind of the name (its extension).
                QStringList archives{QString()}, programs{QString()};
                // Only the counters of the selection matter here; the two name lists are made anew
                // for each key and dropped.
                File_Kind_Append(m_items.at(index)->sFilename, selection->lngItems_Selected_Total_Valid,
                                 selection->lngItems_Selected_Total_ZIP, archives,
                                 selection->lngItems_Selected_Total_Audio, selection->lngItems_Selected_Total_Images,
                                 selection->lngItems_Selected_Total_ProgramFiles, programs);
            }
            // Stored even when the key matched no entry; such a key is left out of the tallies.
            selection->ItemKey_Add(keyText);
        }
    }
    mclsItems_Selected = selection;
}

void CZIPFile::ZIPItems_Items_Selected_SetAll()
{
    QStringList keys;
    keys.reserve(m_items.size());
    for (const std::shared_ptr<CZIPFileItem> &item : m_items)
        keys.append(QString::number(item->lngKey));
    ZIPItems_Items_Selected_Set(keys);
}

void CZIPFile::ZIPItems_Items_Selected_SetNone()
{
    // Empties the existing object in place, unlike the setter, so whoever shares that object sees
    // the selection vanish as well.
    mclsItems_Selected->ItemKeys_Clear();
}

// Makes the listings of embedded archives follow the selection of their entries here. If the entry
// with key 2 is an archive and is selected, the listing whose parent is this one and whose parent
// key is 2 gets all its entries selected; if it is not selected, that listing is cleared.
void CZIPFile::Zip_Items_ImbeddedZips_SelectOrDeselectAll(const CZIPFileList &colZIPFile_Contents)
{
    if (!boolHasImbeddedZIPs || m_items.isEmpty() || !Value_HasContent(m_archiveEntryKeys))
        return;
    for (const QString &keyText : std::as_const(m_archiveEntryKeys)) {
        const std::shared_ptr<CZIPFileItem> item = Item(keyText.trimmed().toInt());
        if (!item)
            continue;
        bool selected = false;
        for (const QString &k : std::as_const(mclsItems_Selected->colItems))
            selected = selected || k.trimmed().compare(QString::number(item->lngKey), Qt::CaseInsensitive) == 0;
        // The listing of this very entry, found by its link to this listing.
        for (const std::shared_ptr<CZIPFile> &listing : colZIPFile_Contents) {
            // Both tests are needed: keys count within one listing, so the same number can occur
            // in several. A parent that no longer exists locks to null and never matches.
            if (listing->mclsParentListing.lock().get() != this || listing->mlngParentItemKey != item->lngKey)
                continue;
            if (selected)
                listing->ZIPItems_Items_Selected_SetAll();
            else
                listing->ZIPItems_Items_Selected_SetNone();
            // Goes one level deeper only after the child's selection is set, since the call reads
            // that selection to decide about the archives inside the child.
            listing->Zip_Items_ImbeddedZips_SelectOrDeselectAll(colZIPFile_Contents);
        }
    }
}

// --- actions on entries --------------------------------------------------------

void CZIPFile::ZIP_Items_ExtractToTemporaryFolder(QStatusBar *bar, CProgressBarEx *progress,
                                                  const QStringList &sarrayItemsToExtract, QString &sFolder_Temporary)
{
    // An empty folder name means that no folder could be made. Nothing is extracted then, and the
    // callers test the name before they go on.
    sFolder_Temporary = Folder_Temporary_Create(TempFolder, QStringLiteral("OPN"));
    if (!sFolder_Temporary.isEmpty())
        ZIP_Items_Extract(Path(), sarrayItemsToExtract, sFolder_Temporary, false, true, false, bar, progress);
}

void CZIPFile::ZIP_Items_Selected_ExtractToTemporaryFolder(QStatusBar *bar, CProgressBarEx *progress,
                                                           QStringList &names, QString &sFolder_Temporary)
{
    QStringList keys;
    ZIPItems_Items_Selected_Get(names, true, false, keys);
    ZIP_Items_ExtractToTemporaryFolder(bar, progress, names, sFolder_Temporary);
}

// Extracts the given names and then acts on the resulting files. Folder names are not recreated in
// the temporary folder, so an entry "docs/a.txt" is looked for there as "a.txt".
void CZIPFile::ItemsAction(FileAction action, const QStringList &names, int showMode, QWidget *owner,
                           QStatusBar *bar, CProgressBarEx *progress)
{
    QString folder;
    ZIP_Items_ExtractToTemporaryFolder(bar, progress, names, folder);
    // The files as the extraction wrote them: the file-name part of each name.
    QStringList fileNames, extracted;
    for (const QString &name : names) {
        const QString fileName = ArchiveEntry_FileName(name.trimmed());
        fileNames.append(fileName);
        // Joined without a separator, so the folder text has to end with one.
        extracted.append(folder + fileName);
    }
    if (folder.isEmpty())
        return;
    // Comes before the switch so that whatever it adds to the folder is in place when the files
    // are opened or viewed.
    ZIP_Items_HTMLLinkedFiles_Extract(extracted, Path_AddBackslash(sFolder) + sFilename, m_items, bar, progress);
    switch (action) {
    case FileAction::Open: ArchiveServices().filesInFolderOpen(fileNames, folder, showMode, bar, progress); break;
    case FileAction::Properties:
        ArchiveServices().filesInFolderPropertiesShow(fileNames, folder, owner, bar, progress);
        break;
    case FileAction::View: ArchiveServices().filesInFolderView(fileNames, folder, bar, progress); break;
    case FileAction::Play: break;
    }
}

void CZIPFile::ZIP_Items_Open(const QStringList &names, int showMode, QStatusBar *bar, CProgressBarEx *progress)
{
    ItemsAction(FileAction::Open, names, showMode, nullptr, bar, progress);
}

void CZIPFile::ZIP_Items_ShowFileProperties(const QStringList &names, QWidget *owner, QStatusBar *bar,
                                            CProgressBarEx *progress)
{
    ItemsAction(FileAction::Properties, names, 0, owner, bar, progress);
}

void CZIPFile::ZIP_Items_ViewFiles(const QStringList &names, QStatusBar *bar, CProgressBarEx *progress)
{
    ItemsAction(FileAction::View, names, 0, nullptr, bar, progress);
}

// Goes through ItemsAction rather than SelectedItemsAction, so the step for linked files also runs
// for opened selections.
void CZIPFile::ZIP_Items_Selected_Open(int showMode, QStatusBar *bar, CProgressBarEx *progress)
{
    QStringList names, keys;
    ZIPItems_Items_Selected_Get(names, true, false, keys);
    ZIP_Items_Open(names, showMode, bar, progress);
}

// The counterpart of ItemsAction for the current selection, without the linked-files step. Open
// does nothing here because ZIP_Items_Selected_Open takes the other route.
void CZIPFile::SelectedItemsAction(FileAction action, QWidget *owner, QStatusBar *bar, CProgressBarEx *progress)
{
    QStringList names;
    QString folder;
    ZIP_Items_Selected_ExtractToTemporaryFolder(bar, progress, names, folder);
    if (folder.isEmpty())
        return;
    QStringList fileNames;
    for (const QString &name : std::as_const(names))
        fileNames.append(ArchiveEntry_FileName(name.trimmed()));
    switch (action) {
    case FileAction::Play: ArchiveServices().filesInFolderPlay(fileNames, folder, bar, progress); break;
    case FileAction::Properties:
        ArchiveServices().filesInFolderPropertiesShow(fileNames, folder, owner, bar, progress);
        break;
    case FileAction::View: ArchiveServices().filesInFolderView(fileNames, folder, bar, progress); break;
    case FileAction::Open: break;
    }
}

void CZIPFile::ZIP_Items_Selected_Play(QStatusBar *bar, CProgressBarEx *progress)
{
    SelectedItemsAction(FileAction::Play, nullptr, bar, progress);
}

void CZIPFile::ZIP_Items_Selected_ShowFileProperties(QWidget *owner, QStatusBar *bar, CProgressBarEx *progress)
{
    SelectedItemsAction(FileAction::Properties, owner, bar, progress);
}

void CZIPFile::ZIP_Items_Selected_View(QStatusBar *bar, CProgressBarEx *progress)
{
    SelectedItemsAction(FileAction::View, nullptr, bar, progress);
}

void CZIPFile::ZIP_Items_Extract_ShowDialog(const QString &sZIPFile, QStatusBar *bar, CProgressBarEx *progress,
                                            const QString &sFolder_Extraction_Default)
{
    bool useFolderNames = false;
    const QString folder = ArchiveServices().extractionFolderSelect(useFolderNames, sFolder_Extraction_Default);
    // No folder chosen ends the action with a status text before the selection is read.
    if (folder.isEmpty()) {
        ArchiveStatus_Text_Set(bar, QStringLiteral("Extraction aborted."));
        return;
    }
    QStringList names, keys;
    ZIPItems_Items_Selected_Get(names, true, false, keys);
    ZIP_Items_Extract(sZIPFile, names, folder, useFolderNames, true, true, bar, progress);
}

bool CZIPFile::ZIP_Test(QStatusBar *bar, bool &ok) const
{
    // The path and status bar have to be set before Test runs. The object's error text is lost on
    // return, so the caller learns the outcome from the result and ok alone.
    CZIP zip;
    zip.sZIPFile(Path());
    zip.varStatusBar = bar;
    return zip.Test(ok);
}

// --- summary -------------------------------------------------------------------

QString CZIPFile::ZIP_Summary_Text(qint64 totalItems, qint64 totalCompressed, qint64 totalUncompressed) const
{
    QString text;
    // Shorter labels take more tabs, which keeps the values in one column; a new label needs its
    // count chosen to match.
    auto line = [&text](const QString &label, int tabs, const QString &value) {
        text += label + Tabs(tabs) + value + ZipCrLf;
    };
    line(QStringLiteral("Filename:  "), 2, String_Capitalize(sFilename));
    line(QStringLiteral("Folder:  "), 3, Path_GetFolder(sFolder));
    QDateTime when;
    qint64 size = 0;
    // The date line is left out when the file's details cannot be read.
    if (File_GetDateTimeAndSize(Path(), when, size))
        line(QStringLiteral("Date/Time:  "), 2, QLocale().toString(when, QLocale::ShortFormat));
    text += ZipCrLf;
    if (!sFilename_Parent.isEmpty()) {
        line(QStringLiteral("Parent:  "), 3, String_Capitalize(sFilename_Parent));
        line(QStringLiteral("Parent Folder:  "), 2, Path_GetFolder(sFolder_Parent));
        text += ZipCrLf;
    }
    line(QStringLiteral("Entries:  "), 3, ItemCount_Format(double(lngTotal_Items)));
    line(QStringLiteral("Compressed:  "), 2, Size_Format_Bytes(lngTotal_SizeCompressed));
    line(QStringLiteral("Uncompressed:  "), 2, Size_Format_Bytes(lngTotal_SizeUncompressed));
    // Empty when the uncompressed size is 0, in which case the savings line is dropped.
    const QString savings = Savings(lngTotal_SizeCompressed, lngTotal_SizeUncompressed);
    if (!savings.isEmpty())
        line(QStringLiteral("Total Savings:  "), 2, savings);
    text += ZipCrLf;
    line(QStringLiteral("Imbedded Zips?  "), 2, String_Capitalize(Boolean_ToYesNo(boolHasImbeddedZIPs)));
    // A listing with a parent skips this block, even if it contains archives itself.
    if (sFilename_Parent.isEmpty() && boolHasImbeddedZIPs) {
        line(QStringLiteral("Total Entries:  "), 2, ItemCount_Format(double(totalItems)));
        line(QStringLiteral("Total Compressed:  "), 1, Size_Format_Bytes(totalCompressed));
        line(QStringLiteral("Total Uncompressed:  "), 1, Size_Format_Bytes(totalUncompressed));
        const QString totalSavings = Savings(totalCompressed, totalUncompressed);
        if (!totalSavings.isEmpty())
            line(QStringLiteral("Total Savings:  "), 2, totalSavings);
    }
    return text;
}

void CZIPFile::ZIP_Summary_ShowDialog(qint64 totalItems, qint64 totalCompressed, qint64 totalUncompressed) const
{
    MsgBox(ZIP_Summary_Text(totalItems, totalCompressed, totalUncompressed), vbInformation,
           QStringLiteral("Archive Summary"));
}
