#pragma once

// Temporary private stand-ins for general routines that are still being
// written elsewhere. Each goes as soon as the real one is committed.

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "platform/Drives.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace {

inline QString Path_AddBackslash(const QString &p)
{
    if (p.isEmpty() || p.endsWith(QLatin1Char('\\')))
        return p;
    return p + QLatin1Char('\\');
}

inline QString Path_GetFolder(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const int i = p.lastIndexOf(QLatin1Char('\\'));
    return i < 0 ? QString() : p.left(i + 1);
}

inline QString Path_GetFileName(const QString &path)
{
    int i = path.lastIndexOf(QLatin1Char('\\'));
    if (i < 0)
        i = path.lastIndexOf(QLatin1Char(':'));
    return path.mid(i + 1);
}

inline QString File_GetNameWithoutExtension(const QString &path)
{
    const QString name = Path_GetFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

inline bool hasDriveRoot(const QString &p) { return p.size() >= 2 && p.at(1) == QLatin1Char(':'); }

inline QString Path_Relative_Resolve(const QString &base, const QString &relative)
{
    if (base.trimmed().isEmpty() || relative.trimmed().isEmpty())
        return QString();
    const QString b = Path_AddBackslash(base);
    const QString r = Path_AddBackslash(relative);
    if (hasDriveRoot(r))
        return r;
    QStringList parts = b.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString root = parts.isEmpty() ? QString() : parts.first() + QLatin1Char('\\');
    for (const QString &part : r.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            if (parts.size() > 1)
                parts.removeLast();
        } else if (part != QLatin1String(".")) {
            parts.append(part);
        }
    }
    return parts.size() <= 1 ? root : parts.join(QLatin1Char('\\')) + QLatin1Char('\\');
}

inline QString Path_Relative_Get(const QString &base, const QString &target)
{
    if (base.isEmpty() || target.isEmpty())
        return target;
    const QString b = Path_AddBackslash(base), t = Path_AddBackslash(target);
    if (b.left(2).compare(t.left(2), Qt::CaseInsensitive) != 0 || b.compare(t, Qt::CaseInsensitive) == 0)
        return target;
    if (t.startsWith(b, Qt::CaseInsensitive)) {
        QString rest = t.mid(b.size());
        if (rest.endsWith(QLatin1Char('\\')))
            rest.chop(1);
        return rest;
    }
    const QStringList bp = b.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QStringList tp = t.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    int common = 0;
    while (common < bp.size() && common < tp.size() && bp[common].compare(tp[common], Qt::CaseInsensitive) == 0)
        ++common;
    QString out;
    for (int i = common; i < bp.size(); ++i)
        out += QStringLiteral("..\\");
    for (int i = common; i < tp.size(); ++i)
        out += tp[i] + QLatin1Char('\\');
    if (out.endsWith(QLatin1Char('\\')))
        out.chop(1);
    return out;
}

inline bool Path_IsUnderFolder(const QString &path, const QString &folder)
{
    const QString p = QDir::cleanPath(HostPath_FromProgramPath(path.trimmed()));
    const QString f = QDir::cleanPath(HostPath_FromProgramPath(folder.trimmed()));
    return p.size() > f.size() && p.startsWith(f + QLatin1Char('/'));
}

inline bool Path_Validate(QString &path, QString &message)
{
    message.clear();
    path = Path_AddBackslash(path);
    if (path.size() < 4 || path.at(1) != QLatin1Char(':')) {
        message = QStringLiteral("Please enter a valid path name including drive and folder.");
        return false;
    }
    return true;
}

inline bool File_IsReadOnly(const QString &path)
{
    return File_Exists(path) && (File_Attributes_Get(path) & 1);
}

inline bool File_SetNormal(const QString &path) { return File_Attributes_Set(path, 0); }
inline bool File_SetReadOnly(const QString &path) { return File_Attributes_Set(path, 1); }

inline bool File_ReadBytes(const QString &path, QByteArray &bytes)
{
    QFile f(HostPath_FromProgramPath(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return true;
}

// INI line engine (section and key names compared without regard to case).
inline bool iniSectionName(const QString &line, QString &name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.contains(QLatin1Char(']')))
        return false;
    name = t;
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('\t'));
    name = name.trimmed();
    return true;
}

inline bool INI_Array_GetKeyValue(const QStringList &lines, const QString &section, const QString &key,
                                  bool useRawLine, QString &value)
{
    bool in = false;
    for (const QString &line : lines) {
        QString name;
        if (iniSectionName(line, name)) {
            in = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!in)
            continue;
        QString text = line;
        if (!useRawLine) {
            const int c = text.indexOf(QLatin1Char(';'));
            if (c >= 0)
                text = text.left(c);
        }
        const int eq = text.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString k = text.left(eq);
        k.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            value = text.mid(eq + 1).trimmed();
            return true;
        }
    }
    value.clear();
    return false;
}

inline bool INI_Array_SetKeyInSection(QStringList &lines, const QString &section, const QString &key,
                                      const QString &newValue, bool)
{
    if (lines.isEmpty())
        return false;
    int header = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (iniSectionName(lines[i], name)) {
            if (header >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                header = i;
            continue;
        }
        if (header < 0)
            continue;
        const int eq = lines[i].indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString k = lines[i].left(eq);
        k.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = k + QLatin1Char('=') + newValue;
            return true;
        }
    }
    if (header < 0)
        return false;
    lines.insert(header + 1, key + QLatin1Char('=') + newValue);
    return true;
}

// Settings (section, value name, default).
inline bool Registry_GetBoolean(const QString &, const QString &, bool defaultValue) { return defaultValue; }
inline QString Registry_AutoPlaceFolderName_Get(const QString &, const QString &) { return AddonSceneryFolder; }

} // namespace
