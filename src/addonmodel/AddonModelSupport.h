#pragma once

// Small routines the add-on model shares between its classes: the file-name
// tests, path parts and array appends it needs from the general routines and
// the program state. Each delegates to (or stands in for) the program-wide
// routine of the same name, so that the model has one place to switch over.

#include <QList>
#include <QString>
#include <QStringList>

namespace addonmodel_support {

// Text after the last "." of the trimmed name; "" when there is none.
inline QString File_GetExtension(const QString &name)
{
    const QString t = name.trimmed();
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : t.mid(dot + 1);
}

inline bool ExtensionIs(const QString &name, std::initializer_list<const char *> exts)
{
    const QString ext = File_GetExtension(name).toLower();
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

inline QString Path_AddBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('\\');
}

// The two folder markers a file's installation folder may hold besides a real
// folder ("*** Not Selected ***" and the storage-folder marker). Markers are
// stored and compared exactly and never get a "\" appended.
inline bool Folder_IsMarker(const QString &folder)
{
    return folder.startsWith(QLatin1String("*** ")) && folder.endsWith(QLatin1String(" ***"));
}

// Appends a value to a text array: a lone empty element 0 is filled first,
// otherwise the array grows by one.
inline void Array_Item_Append(QStringList &array, const QString &value)
{
    if (array.size() == 1 && array.first().isEmpty())
        array[0] = value;
    else
        array.append(value);
}

// Appends a key to a key array: a lone 0 is replaced, otherwise the array grows.
inline void Array_Long_Append(QList<qint32> &array, qint32 value)
{
    if (array.size() == 1 && array.first() == 0)
        array[0] = value;
    else
        array.append(value);
}

} // namespace addonmodel_support
