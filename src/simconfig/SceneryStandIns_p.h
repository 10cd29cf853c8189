/*
 * Tests and sets the read-only attribute of files, and reads or changes keys of an INI file held
 * as a list of lines. Both INI routines walk the list from the top, with iniSectionName telling
 * headers from entries. They work in memory only, so loading and saving the file is the caller's
 * part.
 */
#pragma once

// Temporary private stand-ins for general routines that are still being
// written elsewhere. Each goes as soon as the real one is committed.

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modTextFiles.h"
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

inline bool File_IsReadOnly(const QString &path)
{
    // The existence test comes first, so a missing file counts as not read-only whatever its
    // attributes read as. Bit 1 is the Windows read-only attribute.
    return File_Exists(path) && (File_Attributes_Get(path) & 1);
}

inline bool File_SetNormal(const QString &path) { return File_Attributes_Set(path, 0); }
inline bool File_SetReadOnly(const QString &path) { return File_Attributes_Set(path, 1); }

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

// The first match wins. The flag is set afresh at each header, so a section that occurs twice is
// searched in both places.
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
            // Cutting at ";" also disposes of commented-out entries: "; Title=Old" becomes empty,
            // has no "=" and is passed over.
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
    // Cleared so that no earlier text survives a miss; a key present but empty gives the same text
    // with True.
    value.clear();
    return false;
}

// Works on the first section of that name only. Without that section the list stays unchanged and
// the answer is False.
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
            // The key keeps its own spelling, but blanks around "=" and a trailing comment are
            // lost: "Title = Old ; note" set to New becomes "Title=New".
            lines[i] = k + QLatin1Char('=') + newValue;
            return true;
        }
    }
    if (header < 0)
        return false;
    // A new key goes directly below the header, ahead of the section's other entries.
    lines.insert(header + 1, key + QLatin1Char('=') + newValue);
    return true;
}

// Settings (section, value name, default).
inline bool Registry_GetBoolean(const QString &, const QString &, bool defaultValue) { return defaultValue; }
inline QString Registry_AutoPlaceFolderName_Get(const QString &, const QString &) { return AddonSceneryFolder; }

} // namespace
