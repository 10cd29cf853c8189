/*
 * Helpers for Windows-style program paths, aircraft folders and INI text, in an unnamed namespace
 * so that each including source file has its own copy. Folder results such as those of
 * Path_GetFolder keep their closing backslash, so a file name can be joined on directly. Longer
 * lookups build on short ones: AddonCfgPath_Resolve takes the aircraft folder from
 * AircraftPath_Part_Get and climbs from it with Path_Relative_Resolve. The profile functions read
 * the whole file into a list of lines for each call and keep no state between calls.
 */
#pragma once
// Temporary stand-ins for general routines that other modules are still
// writing. Each goes as soon as the real routine is committed.

#include "platform/Drives.h"
#include "platform/TextFile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"

// The simulator's aircraft category folders (filled at start-up).
inline QStringList AircraftFolderList;

namespace {

inline QString hostOf(const QString &p)
{
    QString h = HostPath_FromProgramPath(p);
    while (h.size() > 1 && h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return h;
}

// An empty path stays empty. Turning it into "\" would make a missing folder look like a root, and
// callers test for emptiness afterwards.
inline QString Path_AddBackslash(const QString &p)
{
    if (p.isEmpty() || p.endsWith(QLatin1Char('\\')))
        return p;
    return p + QLatin1Char('\\');
}
inline void Path_AddBackslash_InPlace(QString &p) { p = Path_AddBackslash(p); }

// "C:Clock.gau" gives "Clock.gau", and a path ending in a backslash gives an empty name. Forward
// slashes are not separators here, so they have to be converted first.
inline QString Path_GetFileName(const QString &p)
{
    int i = p.lastIndexOf(QLatin1Char('\\'));
    if (i < 0)
        i = p.lastIndexOf(QLatin1Char(':'));
    return i < 0 ? p : p.mid(i + 1);
}

// The closing backslash is kept: "Acme/Clock.gau" gives "Acme\", while a bare "Clock.gau" gives an
// empty string. A folder passed without its closing backslash loses its last part.
inline QString Path_GetFolder(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const int i = p.lastIndexOf(QLatin1Char('\\'));
    return i < 0 ? QString() : p.left(i + 1);
}

inline QString File_GetExtension(const QString &name)
{
    const QString n = name.trimmed();
    const int dot = n.lastIndexOf(QLatin1Char('.'));
    // A backslash after the last dot means that the dot belongs to a folder name, so
    // "panel.old\readme" has no extension.
    if (dot < 0 || n.indexOf(QLatin1Char('\\'), dot) >= 0)
        return QString();
    return n.mid(dot + 1);
}

inline QString File_GetNameWithoutExtension(const QString &path)
{
    const QString n = Path_GetFileName(path);
    const int dot = n.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? n : n.left(dot);
}

// The ending must include its dot. "Clock." becomes "Clock.gau" and not "Clock..gau". A different
// extension is kept, so "Clock.xml" with ".gau" becomes "Clock.xml.gau".
inline QString FileName_Extension_Ensure(const QString &name, const QString &ending)
{
    if (ending.isEmpty())
        return name;
    QString n = name;
    if (n.endsWith(QLatin1Char('.')))
        n.chop(1);
    if (n.endsWith(ending, Qt::CaseInsensitive))
        return n;
    return n + ending;
}

inline bool File_IsThumbnailCache(const QString &name)
{
    const QString n = name.trimmed();
    return n.compare(QLatin1String("thumbs.db"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("pspbrwse.jbf"), Qt::CaseInsensitive) == 0;
}

inline QString String_Capitalize(const QString &s)
{
    if (s.isEmpty())
        return s;
    return s.left(1).toUpper() + s.mid(1);
}










inline bool Path_HasDriveRoot_(const QString &p)
{
    return p.size() >= 3 && p.at(1) == QLatin1Char(':') && p.at(2) == QLatin1Char('\\');
}

// Both arguments are treated as folders, so the result ends in a backslash and a caller has to
// split off a file name first. A reference with a drive root replaces the base. With base
// "C:\FS\B747\panel" and reference "..\texture" there is one climb, three of the four base parts
// are kept, and the result is "C:\FS\B747\texture\".
inline QString Path_Relative_Resolve(const QString &baseIn, const QString &relIn)
{
    if (baseIn.isEmpty() || relIn.isEmpty())
        return QString();
    const QString base = Path_AddBackslash(baseIn);
    const QString rel = Path_AddBackslash(relIn);
    if (Path_HasDriveRoot_(rel))
        return rel;
    if (!rel.contains(QLatin1String("..\\"), Qt::CaseInsensitive))
        return base + rel;
    int ups = 0;
    for (const QString &part : rel.split(QLatin1Char('\\')))
        if (part == QLatin1String(".."))
            ++ups;
    QStringList baseParts = base.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString remainder = rel;
    remainder.remove(QLatin1String("..\\"));
    remainder = Path_AddBackslash(remainder);
    // Climbing too far stops at the drive: base "C:\FS\" has two parts, so "..\..\Acme\" brings
    // keep to 0 and gives "C:\Acme\".
    const int keep = baseParts.size() - ups;
    if (keep <= 0)
        return base.left(3) + remainder;
    QString prefix;
    for (int i = 0; i < keep; ++i)
        prefix += baseParts.at(i) + QLatin1Char('\\');
    return prefix + remainder;
}

// 0 empty, 1 drive, 2 drive+folders, 3 drive+file, 4 relative folders, 5 relative folders+file, 6 file only
inline int Path_Form_Get(const QString &path, bool &hasDotDot)
{
    hasDotDot = false;
    if (path.isEmpty())
        return 0;
    QStringList parts = path.split(QLatin1Char('\\'));
    const bool drive = parts.at(0).isEmpty() || parts.at(0).indexOf(QLatin1Char(':')) == parts.at(0).size() - 1;
    bool folders = false, file = false;
    for (int i = drive ? 1 : 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.contains(QLatin1String("..")))
            hasDotDot = true;
        if (part.isEmpty())
            continue;
        // A part with an extension counts as a file and one without as a folder; the disk is not
        // asked. So "C:\FS\Main.bmp" gives 3, "texture\Main.bmp" gives 5, "Main.bmp" gives 6 and a
        // bare "Clock" gives 4.
        if (!File_GetExtension(part).isEmpty())
            file = true;
        else
            folders = true;
    }
    if (drive)
        return file ? 3 : (folders ? 2 : 1);
    if (file)
        return folders ? 5 : 6;
    return folders ? 4 : 0;
}

// Aircraft tree parts (only what the panel and sound models ask).
inline bool isSubCategory_(const QString &part)
{
    static const char *names[] = {"panel", "sound", "model", "texture"};
    for (const char *n : names) {
        const QString s = QString::fromLatin1(n);
        // The dot in the second test admits variants such as "panel.night" but keeps out "panels".
        if (part.compare(s, Qt::CaseInsensitive) == 0 || part.startsWith(s + QLatin1Char('.'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Splits a path around the part after "SimObjects" (the category) and the last panel, sound, model
// or texture folder. For "C:\FS\SimObjects\Airplanes\B747\panel\panel.cfg" category is 3 and the
// cut falls at 5, so kind 0 gives "C:\FS\SimObjects\Airplanes\B747\", kind 1 "B747", kind 6
// "B747\panel\" and kind 7 "Airplanes".
inline QString AircraftPath_Part_Get(const QString &path, int kind, bool lastPart)
{
    if (path.isEmpty())
        return QString();
    // The text after the last backslash is dropped as a file name, so a folder has to be passed
    // with its closing backslash.
    QStringList parts = Path_GetFolder(path).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    int simObjects = -1;
    for (int i = 0; i < parts.size(); ++i)
        if (parts.at(i).compare(QLatin1String("SimObjects"), Qt::CaseInsensitive) == 0)
            simObjects = i;
    const int category = (simObjects >= 0 && simObjects + 1 < parts.size()) ? simObjects + 1 : -1;
    QStringList cut = parts;
    if (kind != 6) {
        int cutAt = -1;
        for (int i = category + 1; i < cut.size(); ++i)
            if (isSubCategory_(cut.at(i)))
                cutAt = i;
        if (cutAt > 0)
            cut = cut.mid(0, cutAt);
    }
    const int aircraftIndex = lastPart ? cut.size() - 1 : category + 1;
    QString tail;
    for (int i = qMax(0, aircraftIndex); i < cut.size(); ++i)
        tail += cut.at(i) + QLatin1Char('\\');
    QString aircraftFolder;
    if (category >= 0) {
        for (int i = 0; i <= category; ++i)
            aircraftFolder += parts.at(i) + QLatin1Char('\\');
        aircraftFolder += tail;
    } else {
        aircraftFolder = AirplanesFolder + tail;
    }
    switch (kind) {
    case 0:
        return aircraftFolder;
    case 1:
        return tail.endsWith(QLatin1Char('\\')) ? tail.chopped(1) : tail;
    case 2: {
        // The first of the three files that exists wins. When none does, the Aircraft.cfg path is
        // returned anyway, so a result is no proof that the file is there.
        for (const char *n : {"Aircraft.cfg", "Sim.cfg", "Hidden.cfg"}) {
            const QString p = aircraftFolder + QString::fromLatin1(n);
            if (File_Exists(p))
                return p;
        }
        return aircraftFolder + QStringLiteral("Aircraft.cfg");
    }
    case 6: {
        if (category < 0)
            return QString();
        QString r;
        for (int i = category + 1; i < parts.size(); ++i)
            r += parts.at(i) + QLatin1Char('\\');
        return r;
    }
    case 7:
        return category >= 0 ? parts.at(category) : QString();
    default:
        return QString();
    }
}

// Each backslash inside a plain reference adds one climb from the aircraft folder. From
// "C:\FS\SimObjects\Airplanes\A320\", the reference "Airplanes\B747\panel" becomes
// "..\..\Airplanes\B747\panel" and gives "C:\FS\SimObjects\Airplanes\B747\panel\".
inline QString AddonCfgPath_Resolve(const QString &cfgPath, const QString &reference)
{
    if (cfgPath.isEmpty() || reference.isEmpty())
        return QString();
    if (Path_HasDriveRoot_(reference))
        return Path_AddBackslash(reference);
    // The outer backslashes go first because those that remain are counted as levels; a closing
    // one would add a climb too many.
    QString ref = reference;
    if (ref.startsWith(QLatin1Char('\\')))
        ref = ref.mid(1);
    if (ref.endsWith(QLatin1Char('\\')))
        ref.chop(1);
    if (!ref.contains(QLatin1String("..\\"), Qt::CaseInsensitive)) {
        const int n = int(ref.count(QLatin1Char('\\')));
        for (int i = 0; i < n; ++i)
            ref = QStringLiteral("..\\") + ref;
    } else {
        ref = QStringLiteral("..\\") + ref;
    }
    return Path_Relative_Resolve(AircraftPath_Part_Get(cfgPath, 0, false), ref);
}

// Returns the folders below the first "Gauges" part: "C:\FS\Gauges\Acme\" gives "Acme\". Without
// such a part the whole path comes back, or nothing when onlyGaugePaths is set.
inline QString GaugesPath_SubFolder_Get(const QString &path, bool onlyGaugePaths)
{
    if (path.isEmpty())
        return QString();
    if (onlyGaugePaths && !path.contains(QLatin1String("gauges"), Qt::CaseInsensitive))
        return QString();
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    int start = -1;
    for (int i = 0; i < parts.size(); ++i)
        if (parts.at(i).compare(QLatin1String("Gauges"), Qt::CaseInsensitive) == 0) {
            start = i + 1;
            break;
        }
    if (start < 0) {
        if (onlyGaugePaths)
            return QString();
        start = 0;
    }
    QString r;
    for (int i = start; i < parts.size(); ++i)
        r += parts.at(i) + QLatin1Char('\\');
    return r;
}

// INI line engine and profile functions.
inline bool INI_Char_IsComment(const QString &c)
{
    return c == QLatin1String("/") || c == QLatin1String(";") || c == QLatin1String("'");
}

// Tabs are removed from the text, not turned into spaces. "gauge00=Clock, 10,20 // left" gives
// "gauge00=Clock, 10,20" and, with wantComment set, "// left". Positions in here count from 1, so
// that 0 can mean not found.
inline QString INI_Line_SplitComment(bool wantComment, const QString &line, QString &text, QString &comment)
{
    text.clear();
    comment.clear();
    const int s = int(line.indexOf(QLatin1Char('/'))) + 1;
    const int m = int(line.indexOf(QLatin1Char(';'))) + 1;
    int a = 0;
    int start = 1;
    // An apostrophe starts a comment only in the first column or after a space. A quoted pair is
    // stepped over, and one inside a word, as in "Pilot's", is passed by while the search goes on
    // behind it.
    while (true) {
        int p = int(line.indexOf(QLatin1Char('\''), start - 1)) + 1;
        a = p;
        if (p > 1 && line.indexOf(QLatin1Char('\''), p) >= 0) {
            a = 0;
            start = int(line.indexOf(QLatin1Char('\''), p)) + 2;
            p = int(line.indexOf(QLatin1Char('\''), start - 1)) + 1;
            a = p;
        }
        if (p > 1 && line.at(p - 2) != QLatin1Char(' ')) {
            a = 0;
            start = p + 1;
            continue;
        }
        break;
    }
    int c = 0;
    for (int v : {s, m, a})
        if (v > 0 && (c == 0 || v < c))
            c = v;
    // A slash past the first column needs a space or tab beside it to start a comment, so
    // "Acme/Clock.gau" stays whole.
    if (c > 1 && c == s) {
        const QChar before = line.at(c - 2);
        const QChar after = c < line.size() ? line.at(c) : QChar();
        if (!(before == QLatin1Char(' ') || before == QLatin1Char('\t') || after == QLatin1Char(' ')
              || after == QLatin1Char('\t')))
            c = 0;
    }
    if (c > 0) {
        text = line.left(c - 1);
        text.remove(QLatin1Char('\t'));
        text = text.trimmed();
        if (wantComment)
            comment = line.mid(c - 1).trimmed();
    } else {
        text = line;
        text.remove(QLatin1Char('\t'));
        text = text.trimmed();
    }
    text.remove(QLatin1Char('\r'));
    return text;
}

// Cuts at the first equals sign and removes spaces from the whole key: "Window 00 = a=b" gives
// "Window00" and "a=b".
inline bool INI_Line_SplitKeyValue(const QString &line, QString &key, QString &value)
{
    key.clear();
    value.clear();
    const int eq = int(line.indexOf(QLatin1Char('=')));
    if (eq < 0)
        return false;
    key = line.left(eq);
    key.remove(QLatin1Char(' '));
    key.remove(QLatin1Char('\t'));
    value = line.mid(eq + 1).trimmed();
    return true;
}

inline bool INI_Line_GetSectionName(const QString &line, QString &name)
{
    name.clear();
    if (!line.startsWith(QLatin1Char('[')) || !line.contains(QLatin1Char(']')))
        return false;
    QString n = line;
    n.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('\t'));
    name = n.trimmed();
    return true;
}

// Returns the first matching key, ignoring letter case. A missing file, section or key yields
// defaultValue, which then passes through the same length cut and comment split as a stored value.
inline QString INI_Profile_ReadKey(const QString &section, const QString &key, const QString &defaultValue,
                                   int bufferSize, const QString &file)
{
    QStringList lines;
    QString value = defaultValue;
    if (TextFile_ReadLines(file, lines)) {
        QString current;
        bool inSection = false, found = false;
        for (const QString &raw : lines) {
            const QString l = raw.trimmed();
            if (l.startsWith(QLatin1Char('['))) {
                const int close = int(l.indexOf(QLatin1Char(']')));
                current = (close > 0 ? l.mid(1, close - 1) : l.mid(1)).trimmed();
                inSection = current.compare(section, Qt::CaseInsensitive) == 0;
                continue;
            }
            if (!inSection || l.startsWith(QLatin1Char(';')))
                continue;
            const int eq = int(l.indexOf(QLatin1Char('=')));
            if (eq < 0)
                continue;
            if (l.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                value = l.mid(eq + 1).trimmed();
                if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                    value = value.mid(1, value.size() - 2);
                found = true;
                break;
            }
        }
        Q_UNUSED(found);
    }
    // bufferSize includes a closing null, as in the Windows profile call, so 256 leaves at most
    // 255 characters and 0 leaves none.
    value = value.left(qMax(0, bufferSize - 1));
    QString text, comment;
    INI_Line_SplitComment(false, value, text, comment);
    return text;
}

// Replaces the key's line in place, else adds it to the section, else appends section and key at
// the end. The format found on reading is handed back to the write.
inline bool INI_Profile_WriteKey(const QString &section, const QString &key, const QString &value, const QString &file)
{
    QStringList lines;
    TextFileFormat format;
    if (!TextFile_ReadLines(file, lines, &format))
        lines.clear();
    int sectionLine = -1, lastKeyLine = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString l = lines.at(i).trimmed();
        if (l.startsWith(QLatin1Char('['))) {
            if (inSection)
                break;
            const int close = int(l.indexOf(QLatin1Char(']')));
            inSection = (close > 0 ? l.mid(1, close - 1) : l.mid(1)).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionLine = i;
                lastKeyLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        const int eq = int(l.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        lastKeyLine = i;
        if (l.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = l.left(eq).trimmed() + QLatin1Char('=') + value;
            return TextFile_WriteLines(file, lines, format);
        }
    }
    if (sectionLine < 0) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(key + QLatin1Char('=') + value);
    } else {
        // The new key goes below the section's last key line, ahead of blank lines before the next
        // header. With "[Main]" at 0, "size=1" at 1 and a blank at 2, it lands at 2. In a section
        // without keys it follows the header.
        lines.insert(lastKeyLine + 1, key + QLatin1Char('=') + value);
    }
    return TextFile_WriteLines(file, lines, format);
}

inline void INI_Profile_GetSectionNames(const QString &file, QStringList &names)
{
    QStringList lines;
    if (!TextFile_ReadLines(file, lines))
        return;
    for (const QString &raw : lines) {
        const QString l = raw.trimmed();
        if (!l.startsWith(QLatin1Char('[')))
            continue;
        const int close = int(l.indexOf(QLatin1Char(']')));
        names.append((close > 0 ? l.mid(1, close - 1) : l.mid(1)).trimmed());
    }
}

inline bool Registry_GetBoolean(const QString &, const QString &, bool defaultValue) { return defaultValue; }
inline bool FlightSimulator_Folder_GetFromRegistry(int, QString &folder)
{
    folder.clear();
    return false;
}


} // namespace
