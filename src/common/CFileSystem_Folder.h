#pragma once

#include "common/CFileSystem_File.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CProgressBarEx;
class QStatusBar;
class QWidget;

// The listing of one folder (the file pickers' model): its name, the files in
// listing order and their total size. A file's key is its index in the
// listing; the group operations take the keys as the texts of the file
// lists' "Order" column. A key that names no file of the listing is reported
// through the common error reporter (Retry tries it again, Cancel goes on
// with the next key).
class CFileSystem_Folder
{
public:
    QString sFolderName;     // with its trailing "\"
    double dblTotalSize = 0; // sum of the listed sizes

    // Appends a file, in call order; the folder owns it from then on. The
    // caller sets lngKey (the next index) first.
    void Item_Add(std::unique_ptr<CFileSystem_File> file);

    int Count() const { return int(m_items.size()); }
    const CFileSystem_File &Item(int index) const { return *m_items.at(index); }
    const std::vector<std::unique_ptr<CFileSystem_File>> &Items() const { return m_items; }

    // The names (trimmed) of the keys' files, in key order; one empty element
    // for no keys.
    void Items_Filenames_GetUsingKeys(const QStringList &sarrayItemKeys, QStringList &sarrayItems) const;

    // The file commands on the keys' files in sFolderName.
    void Items_OpenGroup(const QStringList &sarrayItemKeys, QStatusBar *stsbarForm, CProgressBarEx *progressBar,
                         qint16 intOpenType) const;
    void Items_PlayGroup(const QStringList &sarrayItemKeys, QStatusBar *stsbarForm, CProgressBarEx *progressBar) const;
    void Items_ShowPropertiesForGroup(const QStringList &sarrayItemKeys, QWidget *owner, QStatusBar *stsbarForm,
                                      CProgressBarEx *progressBar) const;
    void Items_ViewGroup(const QStringList &sarrayItemKeys, QStatusBar *stsbarForm, CProgressBarEx *progressBar) const;

    // Counts the keys' files by kind (File_Kind_Append); a key given twice
    // counts twice. The name arrays hold one empty element when empty.
    void Items_SelectedItems_TallyTypes(const QStringList &sarraySelectedItemKeys,
                                        qint32 &lng_SelectedItems_TotalValidItems, qint32 &lngSelectedItems_TotalWAVs,
                                        qint32 &lngSelectedItems_TotalZIPs, QStringList &sarrayZIPFiles,
                                        qint32 &lngSelectedItems_TotalImages,
                                        qint32 &lngSelectedItems_TotalProgramFiles,
                                        QStringList &sarrayProgramFiles) const;

    // The name of the first file whose lngKey is the key; False (name left
    // alone) when there is none.
    bool Item_Filename_GetUsingKey(qint32 lngKey, QString &sFilename) const;

private:
    // The file at the key's index, reported when there is none.
    const CFileSystem_File *fileForKey(const QString &key) const;

    std::vector<std::unique_ptr<CFileSystem_File>> m_items;
};
