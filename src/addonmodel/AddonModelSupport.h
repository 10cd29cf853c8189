#pragma once

// Small routines the add-on model shares between its classes: the file-name
// tests it needs beside the general path, array and file routines, and the
// folder-marker test.

#include "common/modPaths.h"
#include "startup/modGlobals_App.h"

#include <QString>

namespace addonmodel_support {

inline bool ExtensionIs(const QString &name, std::initializer_list<const char *> exts)
{
    const QString ext = File_GetExtension(name.trimmed()).toLower();
    for (const char *e : exts)
        if (ext == QLatin1String(e))
            return true;
    return false;
}

inline bool File_IsImage(const QString &name)
{
    return ExtensionIs(name, {"bmp", "ico", "cur", "rle", "wmf", "emf", "gif", "jpg", "dds", "png"});
}
inline bool File_IsWave(const QString &name) { return ExtensionIs(name, {"wav"}); }
inline bool File_IsArchive(const QString &name) { return ExtensionIs(name, {"zip", "rar"}); }
inline bool File_IsGIF(const QString &name) { return ExtensionIs(name, {"gif"}); }
inline bool File_IsJPG(const QString &name) { return ExtensionIs(name, {"jpg"}); }
inline bool File_IsBMP(const QString &name) { return ExtensionIs(name, {"bmp"}); }
inline bool File_IsHTML(const QString &name) { return ExtensionIs(name, {"htm", "html"}); }
inline bool File_IsText(const QString &name) { return ExtensionIs(name, {"txt"}); }

// An add-on description file: a .diz file (but not an "avsim.diz"), or a .txt
// file whose name holds both "file" and "id".
inline bool File_IsDescriptionFile(const QString &name)
{
    const QString lower = name.toLower();
    if (ExtensionIs(name, {"diz"}))
        return !lower.contains(QLatin1String("avsim.diz"));
    if (ExtensionIs(name, {"txt"}))
        return lower.contains(QLatin1String("file")) && lower.contains(QLatin1String("id"));
    return false;
}

inline bool File_IsReadme(const QString &name)
{
    const QString n = name.trimmed();
    return n.compare(QLatin1String("readme.txt"), Qt::CaseInsensitive) == 0
           || n.compare(QLatin1String("read_me.txt"), Qt::CaseInsensitive) == 0;
}

// The two folder markers a file's installation folder may hold besides a real
// folder ("*** Not Selected ***" and the storage-folder marker). Markers are
// stored and compared exactly and never get a "\" appended.
inline bool Folder_IsMarker(const QString &folder)
{
    return folder == UiText_NotSelected() || folder == UiText_StorageFolder_Get();
}

} // namespace addonmodel_support
