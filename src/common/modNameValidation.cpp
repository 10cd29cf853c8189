#include "common/modNameValidation.h"

#include "common/TarvoError.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "platform/ShellFolders.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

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
    QStringList bases = TrustedFolders();
    bases << Path_ProgramFolder_Get() << SimulatorFolder
          << HomeFolder()
          << QStringLiteral("C:\\users\\") + WineUserName_Get() + QLatin1Char('\\');
    qsizetype best = 0;
    for (const QString &b0 : std::as_const(bases)) {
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only Latin-1 characters can be allowed: "ı" and "ſ" upper-case to
        // "I" and "S" but have no place in the simulator's Windows-1252 files.
        if (c.unicode() < 0x100 && allowed.contains(c.toUpper()))
            continue;
        if (isName || !driveAt2 || i != 1) {
            cleaned.remove(c);
            changed = true;
        } else if (c == QLatin1Char(':')) {
            driveColon = true;
        }
    }
    if (driveColon && changed && (cleaned.size() < 2 || cleaned.at(1) != QLatin1Char(':')))
        cleaned.insert(qMin<qsizetype>(1, cleaned.size()), QLatin1Char(':'));
    const qsizetype colon = cleaned.indexOf(QLatin1Char(':'));
    if (colon >= 0 && (colon + 1 >= cleaned.size() || cleaned.at(colon + 1) != QLatin1Char('\\')))
        cleaned.insert(colon + 1, QLatin1Char('\\'));
    return !changed;
}

} // namespace

void Name_Validate_TrustedFolder_Add(const QString &folder)
{
    const QString f = Path_AddBackslash(PathText_Trim(folder));
    if (!f.isEmpty() && !TrustedFolders().contains(f, Qt::CaseInsensitive))
        TrustedFolders().append(f);
}

void Name_Validate_TrustedFolders_Clear() { TrustedFolders().clear(); }

bool Name_Validate(const QString &text, bool isName, QString &cleaned)
{
    QString t = PathText_Trim(text);
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (t.isEmpty())
        return true;
    if (isName)
        return Check(t, true, false, false, cleaned);
    const QString base = TrustedBaseOf(t);
    if (base.isEmpty())
        return Check(t, false, t.size() > 1, true, cleaned);
    QString rest;
    const bool ok = Check(t.mid(base.size()), false, true, false, rest);
    cleaned = base + rest;
    return ok;
}

bool Name_IsValid(const QString &name)
{
    QString cleaned;
    return Name_Validate(name, true, cleaned);
}

bool Path_Validate(QString &path, QString &message)
{
    Path_AddBackslash_InPlace(path);
    message.clear();
    QString root, rest, cleaned;
    Path_SplitDrive(path, root, rest);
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
    QString below = host.mid(root == QLatin1String("/") ? 1 : root.size() + 1);
    if (below.endsWith(QLatin1Char('/')))
        below.chop(1);
    below.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString r = normal.left(3) + below;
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
    return functionName == QLatin1String("GetLongPathNameA") && libraryName.compare(QLatin1String("kernel32"), Qt::CaseInsensitive) == 0;
}
