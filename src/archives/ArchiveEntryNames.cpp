/*
 * Turns archive entry names into text that can be compared, split and written to disk, and tells
 * archive and page names by their ending. Each routine that splits a name first passes it through
 * ArchiveEntry_Name_Normalize, so that only "\" has to be looked for afterwards. Nothing is kept
 * between calls, and a refusal by ArchiveEntry_RelativePath leaves its output empty.
 */
#include "archives/ArchiveEntryNames.h"

#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "platform/Drives.h"

#include <QStringList>

namespace {

bool IsDrivePart(const QString &part)
{
    return part.size() == 2 && part.at(1) == QLatin1Char(':') && part.at(0).isLetter();
}

QString ExtensionLower(const QString &name)
{
    return File_GetExtension(name.trimmed()).toLower();
}

} // namespace

QString ArchiveEntry_Name_Normalize(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return n;
}

QString ArchiveEntry_Folder(const QString &name)
{
    const QString n = ArchiveEntry_Name_Normalize(name);
    // Without a separator lastIndexOf gives -1, so left(0) returns "" for an entry at the top;
    // "a/b/c.txt" gives "a\b\".
    return n.left(n.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString ArchiveEntry_FileName(const QString &name)
{
    const QString n = ArchiveEntry_Name_Normalize(name);
    const QString last = Name_TrimTrailingDotsBlanks(n.mid(n.lastIndexOf(QLatin1Char('\\')) + 1));
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return QString();
    return last;
}

bool ArchiveEntry_RelativePath(const QString &name, QString &relative)
{
    relative.clear();
    const QString n = ArchiveEntry_Name_Normalize(name);
    const bool folder = n.endsWith(QLatin1Char('\\'));
    QStringList kept;
    const QStringList parts = n.split(QLatin1Char('\\'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        // "C:x" at the start is the drive C: and the relative part "x".
        if (i == 0 && part.size() > 2 && part.at(1) == QLatin1Char(':') && part.at(0).isLetter())
            part = part.mid(2);
        // Trimmed before the tests, so that a part of nothing but dots and blanks is dropped as
        // empty: "..\a\C:\b.txt" ends as "a\b.txt".
        part = Name_TrimTrailingDotsBlanks(part);
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || IsDrivePart(part))
            continue;
        if (!Name_IsWindowsName(part))
            return false;
        kept.append(part);
    }
    // A name of separators, dots or drive parts only, such as "C:\", has no path to write.
    if (kept.isEmpty())
        return false;
    relative = kept.join(QLatin1Char('\\'));
    if (folder)
        relative += QLatin1Char('\\');
    return true;
}

bool ArchiveName_IsArchive(const QString &name)
{
    const QString ext = ExtensionLower(name);
    return ext == QLatin1String("zip") || ext == QLatin1String("rar");
}

bool ArchiveName_IsRar(const QString &name)
{
    return ExtensionLower(name) == QLatin1String("rar");
}

bool ArchiveName_IsHtml(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return n.endsWith(QLatin1String(".htm")) || n.endsWith(QLatin1String("html"));
}
