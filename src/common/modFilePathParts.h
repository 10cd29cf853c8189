#pragma once

#include <QString>

#include <algorithm>

// Text helpers of the file routines (modFiles, modFileOps). Unlike
// Path_AddBackslash they never trim: the routines pass paths on as given.

// The folder path with one trailing "\" ("" stays "").
inline QString FolderPath_WithBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('\\');
}

// Splits after the last "\" or "/": folder keeps its separator, name is the
// rest; a bare name gives an empty folder.
inline void FilePath_SplitFolderAndName(const QString &path, QString &folder, QString &name)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    folder = slash < 0 ? QString() : path.left(slash + 1);
    name = slash < 0 ? path : path.mid(slash + 1);
}
