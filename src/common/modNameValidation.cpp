/*
 * Judges names and paths by two rules: a narrow character set that also yields a cleaned text, and
 * the wider rule of what Windows accepts. The path checks first cut off the longest trusted folder
 * that begins the text, so just the remainder is judged; device names are looked for part by part.
 * The added trusted folders and the cached home folder are shared state that influences later path
 * checks. The last functions resolve a path through the drives layer to the names on disk.
 */
#include "common/modNameValidation.h"

#include "common/TarvoError.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "platform/ShellFolders.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Check upper-cases a character before looking it up, so a to z need no entries. The backslash is
// left out because Check adds it where a path may hold one; the colon is handled there by
// position.
const QString AllowedCharacters = QString::fromUtf8("!#$%&'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`{}~üäöÄÖÜß .,");

QStringList &TrustedFolders()
{
    static QStringList folders;
    return folders;
}

// The user's home folder as a program path (it depends on the drive map only).
QString HomeFolder()
{
    static QString prefix, home;
    const QString current = WinePrefix_HostPath_Get();
    // The cached home is worked out again when the prefix path changes, or while it is still
    // empty.
    if (home.isEmpty() || current != prefix) {
        prefix = current;
        home = ProgramPath_FromHostPath(QDir::homePath() + QLatin1Char('/'));
    }
    return home;
}

// The longest trusted folder that begins the text (at a "\" boundary), as
// the text writes it; "" when none does.
QString TrustedBaseOf(const QString &text)
{
    // A copy: the folders appended below are gathered afresh for each call and do not enter the
    // stored list.
    QStringList bases = TrustedFolders();
    bases << Path_ProgramFolder_Get() << SimulatorFolder
          << HomeFolder()
          << QStringLiteral("C:\\users\\") + WineUserName_Get() + QLatin1Char('\\');
    qsizetype best = 0;
    for (const QString &b0 : std::as_const(bases)) {
        // The closing backslash forces a match on a whole folder name: "C:\Sim\" begins "C:\Sim\x"
        // but not "C:\Simulator\x". A text naming the folder without its backslash is too short to
        // match.
        const QString b = Path_AddBackslash(PathText_Trim(b0));
        if (b.size() > best && text.size() >= b.size() && text.startsWith(b, Qt::CaseInsensitive))
            best = b.size();
    }
    return text.left(best);
}

// The character check itself. driveAt2: position 2 may hold the drive colon.
bool Check(const QString &text, bool isName, bool allowBackslash, bool driveAt2, QString &cleaned)
{
    QString allowed = AllowedCharacters;
    if (allowBackslash)
        allowed += QLatin1Char('\\');
    cleaned = text;
    bool changed = false;
    bool driveColon = false;
    // Walks the original text while characters are taken out of the copy, so position 1 keeps
    // meaning the drive colon's place.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only Latin-1 characters can be allowed: "ı" and "ſ" upper-case to
        // "I" and "S" but have no place in the simulator's Windows-1252 files.
        if (c.unicode() < 0x100 && allowed.contains(c.toUpper()))
            continue;
        if (isName || !driveAt2 || i != 1) {
            // Takes out every occurrence of the character at once, including a drive colon when a
            // second colon stands further on.
            cleaned.remove(c);
            changed = true;
        } else if (c == QLatin1Char(':')) {
            driveColon = true;
        }
    }
    // Puts back a drive colon lost that way: "C:\a:b" shrinks to "C\ab" and becomes "C:\ab".
    if (driveColon && changed && (cleaned.size() < 2 || cleaned.at(1) != QLatin1Char(':')))
        cleaned.insert(qMin<qsizetype>(1, cleaned.size()), QLatin1Char(':'));
    const qsizetype colon = cleaned.indexOf(QLatin1Char(':'));
    // A colon must be followed by a backslash, so "C:abc" is cleaned to "C:\abc". This insertion
    // does not count as a change, and the text can still pass.
    if (colon >= 0 && (colon + 1 >= cleaned.size() || cleaned.at(colon + 1) != QLatin1Char('\\')))
        cleaned.insert(colon + 1, QLatin1Char('\\'));
    return !changed;
}

// The stem of a name as Windows matches device names: the text before the
// first dot, without trailing blanks.
QString DeviceStem(const QString &name)
{
    QString stem = Name_TrimTrailingDotsBlanks(name);
    const qsizetype dot = stem.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        stem.truncate(dot);
    // Blanks before the dot go too: "nul .txt" is cut to "nul " and then to "nul".
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    return stem;
}

// Each device part of a "\"-separated text made creatable by a "_" after its stem.
QString DeviceNamesEscaped(const QString &text, bool &found)
{
    QStringList parts = text.split(QLatin1Char('\\'));
    for (QString &part : parts) {
        if (!Name_IsDeviceName(part))
            continue;
        // Set to true but not reset, so callers must start with false.
        found = true;
        // The stem is cut from the end alone, so its length is also the insert position in the
        // part: "nul .txt" becomes "nul_ .txt".
        part.insert(DeviceStem(part).size(), QLatin1Char('_'));
    }
    return parts.join(QLatin1Char('\\'));
}

} // namespace

bool Name_IsDeviceName(const QString &name)
{
    const QString stem = DeviceStem(name).toUpper();
    if (stem.size() == 3)
        return stem == QLatin1String("CON") || stem == QLatin1String("PRN") || stem == QLatin1String("AUX") ||
               stem == QLatin1String("NUL");
    if (stem == QLatin1String("CONIN$") || stem == QLatin1String("CONOUT$"))
        return true;
    // Exactly four characters: COM10 is an ordinary name, and so is COM0, as the digits below
    // start at 1.
    if (stem.size() != 4 || !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const char16_t digit = stem.at(3).unicode();
    return (digit >= u'1' && digit <= u'9') || digit == u'\u00b9' || digit == u'\u00b2' || digit == u'\u00b3';
}

bool Path_HoldsDeviceName(const QString &path)
{
    QString t = PathText_Trim(path);
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString below = t.mid(TrustedBaseOf(t).size());
    bool found = false;
    DeviceNamesEscaped(below, found);
    return found;
}

void Name_Validate_TrustedFolder_Add(const QString &folder)
{
    const QString f = Path_AddBackslash(PathText_Trim(folder));
    // Compared without regard to letter case, so a folder added twice in different spelling is
    // stored once.
    if (!f.isEmpty() && !TrustedFolders().contains(f, Qt::CaseInsensitive))
        TrustedFolders().append(f);
}

// Empties the added folders alone; the program, simulator, home and Wine user folders stay
// trusted, as TrustedBaseOf supplies them itself.
void Name_Validate_TrustedFolders_Clear() { TrustedFolders().clear(); }

bool Name_Validate(const QString &text, bool isName, QString &cleaned)
{
    QString t = PathText_Trim(text);
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (t.isEmpty())
        return true;
    bool device = false;
    if (isName) {
        // Name mode allows no backslash, so a typed "a/b" is first read as "a\b" and then cleaned
        // to "ab", with False returned.
        const bool ok = Check(t, true, false, false, cleaned);
        cleaned = DeviceNamesEscaped(cleaned, device);
        return ok && !device;
    }
    const QString base = TrustedBaseOf(t);
    if (base.isEmpty()) {
        // Without a trusted base the text may start with a drive. A lone "\" is refused, since the
        // backslash is allowed from two characters up.
        const bool ok = Check(t, false, t.size() > 1, true, cleaned);
        cleaned = DeviceNamesEscaped(cleaned, device);
        return ok && !device;
    }
    QString rest;
    // The base already holds the drive, so a colon in the remainder is removed like other
    // forbidden characters. The base itself goes into cleaned unjudged.
    const bool ok = Check(t.mid(base.size()), false, true, false, rest);
    cleaned = base + DeviceNamesEscaped(rest, device);
    return ok && !device;
}

bool Name_IsWindowsName(const QString &name)
{
    // The characters are those a listing shows (no other name can be found on
    // the disk either); "/" separates folders in a name from an add-on.
    if (!HostName_IsListable(name) || name.contains(QLatin1Char('/')))
        return false;
    if (name == QLatin1String(".") || name == QLatin1String("..") || Name_IsDeviceName(name))
        return false;
    // Windows drops trailing dots and blanks when it opens a name, so such a name would lead to a
    // different file.
    return !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

QString Name_WindowsName_Get(const QString &name)
{
    bool device = false;
    // Trimming comes before the device check, and the result is tested once more: "CON." becomes
    // "CON", then "CON_".
    const QString kept = DeviceNamesEscaped(Name_TrimTrailingDotsBlanks(name), device);
    return Name_IsWindowsName(kept) ? kept : QString();
}

bool Path_IsWindowsPath(const QString &path)
{
    QString t = PathText_Trim(path);
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString root, below = t.mid(TrustedBaseOf(t).size());
    // Equal lengths mean that no trusted folder was found; the drive is then split off here so
    // that its colon is not judged as part of a name.
    if (below.size() == t.size())
        Path_SplitDrive(t, root, below);
    for (const QString &part : below.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        if (!Name_IsWindowsName(part))
            return false;
    return true;
}

bool Name_IsValid(const QString &name)
{
    QString cleaned;
    return Name_Validate(name, true, cleaned);
}

bool Folder_NewPartNames_AreValid(const QString &folder)
{
    QString level = Path_WithoutBackslash(ProgramPath_Normalize(folder));
    // Climbs from the deepest folder until one exists or three characters, the length of a drive
    // root, remain. For "C:\A\B\C" with "C:\A" present, C and B are checked and A is not.
    while (level.size() > 3 && !Folder_Exists(Path_AddBackslash(level))) {
        if (!Name_IsValid(Path_GetFileName(level)))
            return false;
        level = Path_WithoutBackslash(Path_GetFolder(level));
    }
    return Folder_Exists(Path_AddBackslash(level));
}

bool Path_Validate(QString &path, QString &message)
{
    // The caller's path keeps the added backslash even when the check fails.
    Path_AddBackslash_InPlace(path);
    message.clear();
    QString root, rest, cleaned;
    Path_SplitDrive(path, root, rest);
    // The cleaned text is discarded: a bad path is refused, not repaired.
    if (!root.isEmpty() && !rest.isEmpty() && Name_Validate(path, false, cleaned) && path.contains(QLatin1Char(':')))
        return true;
    message = QStringLiteral("Please enter a valid path name including drive and folder.");
    return false;
}

QString Path_LongName_Get(const QString &path)
{
    const QString normal = ProgramPath_Normalize(path);
    if (normal.isEmpty())
        return QString();
    const QString host = HostPath_FromProgramPath(normal);
    if (host.isEmpty() || !QFileInfo::exists(host))
        return QString();
    // The resolved names below the drive's host folder, under the path's own drive.
    const QString root = Drive_HostRoot_Get(normal.at(0));
    // The host root "/" is its own separator, so one character is skipped; for a root "/mnt/c" and
    // host path "/mnt/c/Games/x", seven are, leaving "Games/x".
    QString below = host.mid(root == QLatin1String("/") ? 1 : root.size() + 1);
    if (below.endsWith(QLatin1Char('/')))
        below.chop(1);
    below.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString r = normal.left(3) + below;
    // A trailing backslash is kept if the caller wrote one. A bare drive root already ends in one
    // from the three characters taken above.
    if (PathText_TrimRight(path).endsWith(QLatin1Char('\\')) && !below.isEmpty())
        r += QLatin1Char('\\');
    return r;
}

QString Path_ShortName_Get(const QString &path)
{
    const QString r = Path_LongName_Get(path);
    if (r.isEmpty())
        Error_Raise(53, QStringLiteral("File not found"));
    return r;
}

bool DllFunction_Exists(const QString &functionName, const QString &libraryName)
{
    // The function name must match in letter case, as exported names do in Windows; the library
    // name need not. "kernel32.dll" with its extension does not match.
    return functionName == QLatin1String("GetLongPathNameA") && libraryName.compare(QLatin1String("kernel32"), Qt::CaseInsensitive) == 0;
}
