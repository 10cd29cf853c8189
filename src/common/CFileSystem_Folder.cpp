/*
 * Turns the keys picked in a file list into files of one folder and passes their names on. Each
 * group command translates its keys through Items_Filenames_GetUsingKeys, then hands the names and
 * sFolderName to the matching file command. Those lookups go by position in m_items, while
 * Item_Filename_GetUsingKey searches the stored lngKey, so the two agree only as long as files are
 * added with lngKey equal to their index.
 */
#include "common/CFileSystem_Folder.h"

#include "common/TarvoError.h"
#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFileKinds.h"
#include "common/modValues.h"

void CFileSystem_Folder::Item_Add(std::unique_ptr<CFileSystem_File> file)
{
    // A null pointer is dropped here, so code that walks m_items can dereference its elements
    // without a test.
    if (file)
        m_items.push_back(std::move(file));
}

const CFileSystem_File *CFileSystem_Folder::fileForKey(const QString &key) const
{
    // Stays null when the guarded step ends without a file, and callers skip such a key.
    const CFileSystem_File *found = nullptr;
    Guard_Step(nullptr, [&] {
        bool ok = false;
        // An empty or non-numeric key fails the conversion and raises error 13. With 3 files, "2"
        // is the last valid key, while "3" and "-1" raise error 9.
        const qint64 index = key.trimmed().toLongLong(&ok);
        if (!ok)
            throw TarvoError(13, QStringLiteral("Type mismatch"));
        if (index < 0 || index >= qint64(m_items.size()))
            throw TarvoError(9, QStringLiteral("Subscript out of range"));
        found = m_items[size_t(index)].get();
    });
    return found;
}

void CFileSystem_Folder::Items_Filenames_GetUsingKeys(const QStringList &sarrayItemKeys, QStringList &sarrayItems) const
{
    CurrentProcedureName = QStringLiteral("Public Sub Items_Filenames_GetUsingKeys");
    // The list keeps this one empty element when there are no keys or when none of them finds a
    // file.
    sarrayItems = QStringList{QString()};
    if (!Value_HasContent(sarrayItemKeys))
        return;
    bool slot0Used = false;
    for (const QString &key : sarrayItemKeys)
        if (const CFileSystem_File *file = fileForKey(key))
            Array_Item_Append(file->sName, sarrayItems, slot0Used, true);
}

void CFileSystem_Folder::Items_OpenGroup(const QStringList &sarrayItemKeys, QStatusBar *stsbarForm,
                                         CProgressBarEx *progressBar, qint16 intOpenType) const
{
    QStringList names;
    Items_Filenames_GetUsingKeys(sarrayItemKeys, names);
    Files_InFolder_Open(names, sFolderName, intOpenType, stsbarForm, progressBar);
}

void CFileSystem_Folder::Items_PlayGroup(const QStringList &sarrayItemKeys, QStatusBar *stsbarForm,
                                         CProgressBarEx *progressBar) const
{
    QStringList names;
    Items_Filenames_GetUsingKeys(sarrayItemKeys, names);
    Files_InFolder_Play(names, sFolderName, stsbarForm, progressBar);
}

void CFileSystem_Folder::Items_ShowPropertiesForGroup(const QStringList &sarrayItemKeys, QWidget *owner,
                                                      QStatusBar *stsbarForm, CProgressBarEx *progressBar) const
{
    QStringList names;
    Items_Filenames_GetUsingKeys(sarrayItemKeys, names);
    Files_InFolder_Properties_Show(names, sFolderName, owner, stsbarForm, progressBar);
}

void CFileSystem_Folder::Items_ViewGroup(const QStringList &sarrayItemKeys, QStatusBar *stsbarForm,
                                         CProgressBarEx *progressBar) const
{
    QStringList names;
    Items_Filenames_GetUsingKeys(sarrayItemKeys, names);
    Files_InFolder_View(names, sFolderName, stsbarForm, progressBar);
}

void CFileSystem_Folder::Items_SelectedItems_TallyTypes(const QStringList &keys, qint32 &valid, qint32 &waves,
                                                        qint32 &archives, QStringList &archiveNames, qint32 &images,
                                                        qint32 &programs, QStringList &programNames) const
{
    CurrentProcedureName = QStringLiteral("Public Sub Items_SelectedItems_TallyTypes");
    // All outputs are reset before the early return, so values left from an earlier call cannot
    // pass for the tallies of an empty selection.
    valid = waves = archives = images = programs = 0;
    archiveNames = QStringList{QString()};
    programNames = QStringList{QString()};
    if (!Value_HasContent(keys))
        return;
    for (const QString &key : keys)
        if (const CFileSystem_File *file = fileForKey(key))
            File_Kind_Append(file->sName, valid, archives, archiveNames, waves, images, programs, programNames);
}

bool CFileSystem_Folder::Item_Filename_GetUsingKey(qint32 lngKey, QString &sFilename) const
{
    // Searches the stored keys one by one instead of indexing, so a missing key is a normal result
    // here and raises no error.
    for (const auto &file : m_items) {
        if (file->lngKey == lngKey) {
            sFilename = file->sName;
            return true;
        }
    }
    return false;
}
