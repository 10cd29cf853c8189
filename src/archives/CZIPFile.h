#pragma once

#include "archives/CZIPFileItem.h"
#include "common/CFileSystem_Items_Selected.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CProgressBarEx;
class CZIPFile;
class QStatusBar;
class QWidget;

// The listings of one archive run: the archive itself first, then every
// archive found inside it (position 1 in the program's terms is index 0).
using CZIPFileList = QList<std::shared_ptr<CZIPFile>>;

// The listing of one archive (or of an archive inside an archive): its
// entries, keyed by their position, the current selection of entries, the
// totals the lister wrote, and the actions on entries (open, view, play,
// properties, extract, test, summary).
class CZIPFile
{
public:
    CZIPFile();

    // The selected entries; callers may replace the object.
    std::shared_ptr<CFileSystem_Items_Selected> mclsItems_Selected;
    bool boolHasImbeddedZIPs = false; // an entry's extension is zip or rar
    QString sFolder_Parent;           // folder of the archive holding this one; "" at the top
    qint64 lngTotal_SizeUncompressed = 0;
    qint64 lngTotal_SizeCompressed = 0;
    qint64 lngTotal_Items = 0; // entries with a name that are no folders
    QString sFilename_Parent;  // name of the archive holding this one; "" at the top
    QString sFilename;         // the archive's file name
    QString sFolder;           // the archive's folder, with "\"

    // For an embedded archive: the listing that holds it and the key of its
    // entry there (null and -1 at the top), and how deep it lies (0 at the top).
    std::weak_ptr<CZIPFile> mclsParentListing;
    qint32 mlngParentItemKey = -1;
    int mintImbeddedLevel = 0;

    // --- entries and selection --------------------------------------------

    // Appends an entry (its key is its position; the lister hands them out in order).
    void ZIP_Item_Add(const std::shared_ptr<CZIPFileItem> &item);
    // The entries, index = key.
    const QList<std::shared_ptr<CZIPFileItem>> &varZIPItems() const { return m_items; }
    // The entry with that key, or null.
    std::shared_ptr<CZIPFileItem> Item(qint32 key) const;
    // Name and folder of the entry with that key; False (outputs untouched) when none.
    bool ZIP_Item_FilenameAndFolder_GetUsingKey(qint32 key, QString &sFilename, QString &sFolder) const;

    // Names (with their folders when asked) and keys of the selected entries,
    // archives left out when asked; one empty element each when none.
    void ZIPItems_Items_Selected_Get(QStringList &names, bool boolItemsIncludePath, bool boolSkipZips,
                                     QStringList &sarrayItemKeys_Selected) const;
    // A new selection of the keys, with its tallies.
    void ZIPItems_Items_Selected_Set(const QStringList &keys);
    void ZIPItems_Items_Selected_SetAll();
    void ZIPItems_Items_Selected_SetNone();
    // Selects all or none of the entries of each embedded archive listing,
    // as its entry here is selected or not, down through deeper archives.
    void Zip_Items_ImbeddedZips_SelectOrDeselectAll(const CZIPFileList &colZIPFile_Contents);

    // --- actions on entries -------------------------------------------------
    // Names are full entry names; the bar and the progress bar may be null.

    // Extracts the entries without their folders into a new "OPN" folder of
    // the program's temporary folder, returned in sFolder_Temporary ("" when
    // it could not be made).
    void ZIP_Items_ExtractToTemporaryFolder(QStatusBar *bar, CProgressBarEx *progress,
                                            const QStringList &sarrayItemsToExtract, QString &sFolder_Temporary);
    void ZIP_Items_Selected_ExtractToTemporaryFolder(QStatusBar *bar, CProgressBarEx *progress, QStringList &names,
                                                     QString &sFolder_Temporary);
    void ZIP_Items_Open(const QStringList &sarrayItemsToProcess, int showMode, QStatusBar *bar,
                        CProgressBarEx *progress);
    void ZIP_Items_ShowFileProperties(const QStringList &sarrayItemsToProcess, QWidget *owner, QStatusBar *bar,
                                      CProgressBarEx *progress);
    void ZIP_Items_ViewFiles(const QStringList &sarrayItemsToProcess, QStatusBar *bar, CProgressBarEx *progress);
    void ZIP_Items_Selected_Open(int showMode, QStatusBar *bar, CProgressBarEx *progress);
    void ZIP_Items_Selected_Play(QStatusBar *bar, CProgressBarEx *progress);
    void ZIP_Items_Selected_ShowFileProperties(QWidget *owner, QStatusBar *bar, CProgressBarEx *progress);
    void ZIP_Items_Selected_View(QStatusBar *bar, CProgressBarEx *progress);
    // Asks for a folder and extracts the selected entries of the archive there.
    void ZIP_Items_Extract_ShowDialog(const QString &sZIPFile, QStatusBar *bar, CProgressBarEx *progress,
                                      const QString &sFolder_Extraction_Default);

    // Tests the archive; the result is also answered in ok.
    bool ZIP_Test(QStatusBar *bar, bool &ok) const;

    // The "Archive Summary" box. The totals are those of the archive and all
    // the archives inside it.
    void ZIP_Summary_ShowDialog(qint64 lngZIPContents_TopLevel_TotalItems,
                                qint64 lngZIPContents_TopLevel_TotalSizeCompressed,
                                qint64 lngZIPContents_TopLevel_TotalSizeUncompressed) const;
    QString ZIP_Summary_Text(qint64 totalItems, qint64 totalCompressed, qint64 totalUncompressed) const;

    // The archive's path on disk.
    QString Path() const { return sFolder + sFilename; }

private:
    enum class FileAction { Open, Play, Properties, View };
    // Extracts the named entries, brings what HTML pages among them link to,
    // and opens, shows the properties of or views them.
    void ItemsAction(FileAction action, const QStringList &names, int showMode, QWidget *owner, QStatusBar *bar,
                     CProgressBarEx *progress);
    // Extracts the selected entries and plays, shows the properties of or views them.
    void SelectedItemsAction(FileAction action, QWidget *owner, QStatusBar *bar, CProgressBarEx *progress);

    QList<std::shared_ptr<CZIPFileItem>> m_items;
    QStringList m_archiveEntryKeys{QString()}; // keys of entries that are archives
    bool m_archiveKeysSlot0Used = false;
};
