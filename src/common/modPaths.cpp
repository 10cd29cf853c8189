/*
 * Works on program paths as text and decides whether one path lies below another. The small
 * helpers trim, split and rebuild paths by position and leave "." and ".." alone, whereas
 * containment goes through NormalParts, which yields cleaned parts as views into the text it was
 * given. Path_IsUnderFolder compares those parts first and only then follows the path on the host
 * to look for links. Path_LinkOut_Get and the two simulator folder tests build on its answer, so a
 * change there changes what they report as well.
 */
#include "common/modPaths.h"

#include "common/modFolderListings.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QFileInfo>
#include <QVarLengthArray>

#include <cerrno>

#include <sys/stat.h>

namespace {

const QChar Bs = QLatin1Char('\\');

bool EndsWithBs(const QString &s) { return !s.isEmpty() && s.at(s.size() - 1) == Bs; }

// Lexical parts of a path: "/" read as "\", "." and empty parts dropped, ".."
// applied, trailing dots and blanks dropped, a leading "X:" kept as the drive
// part. escaped becomes True when ".." climbs above the first part of a path
// without a drive. The parts are views into the path, which must outlive
// them; the drive part is the path's own "X:" (compare it without case).
struct PathPartsView {
    bool hasDrive = false;
    bool escaped = false;
    // Holds up to 24 parts inside the object itself, so paths of usual depth need no heap
    // allocation.
    QVarLengthArray<QStringView, 24> parts;
};

bool IsPathSeparator(QChar c) { return c == Bs || c == QLatin1Char('/'); }

// Works as a stack: a name is pushed and ".." pops the last one. " C:/a/./b/../c. " gives "C:",
// "a", "c". The caller must keep the text behind path alive while out is used, so pass a named
// string, not a temporary.
void NormalParts(QStringView path, PathPartsView &out)
{
    qsizetype b = 0, e = path.size();
    while (b < e && path.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && path.at(e - 1) == QLatin1Char(' '))
        --e;
    const QStringView p = path.sliced(b, e - b);
    out.hasDrive = p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter();
    out.escaped = false;
    out.parts.clear();
    qsizetype i = 0;
    if (out.hasDrive) {
        out.parts.append(p.first(2));
        i = 2;
    }
    // The number of parts that ".." may not remove. With a drive it is 1, so "C:\..\x" gives "C:",
    // "x"; without one, "..\x" sets escaped and still appends "x".
    const qsizetype floor = out.hasDrive ? 1 : 0;
    // After a final separator i equals the size once more. That pass reads an empty part, which is
    // skipped, and i = j + 1 then ends the loop.
    while (i <= p.size()) {
        qsizetype j = i;
        while (j < p.size() && !IsPathSeparator(p.at(j)))
            ++j;
        QStringView r = p.sliced(i, j - i);
        i = j + 1;
        if (r.isEmpty() || r == QLatin1String("."))
            continue;
        if (r == QLatin1String("..")) {
            if (out.parts.size() > floor)
                out.parts.removeLast();
            else if (!out.hasDrive)
                out.escaped = true;
            continue;
        }
        qsizetype n = r.size();
        // Comes after the test for "..", which would otherwise be stripped to nothing and lost.
        // "a.txt. " becomes "a.txt", and a part made only of dots and blanks, such as "...", is
        // dropped.
        while (n > 0 && (r.at(n - 1) == QLatin1Char('.') || r.at(n - 1) == QLatin1Char(' ')))
            --n;
        if (n > 0)
            out.parts.append(r.first(n));
    }
}

// Two parts equal as PathText_Lower makes them, without making them.
bool PathParts_SameLower(QStringView a, QStringView b)
{
    // Lower-casing here maps one code unit to one code unit, so parts of different length cannot
    // be equal.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a.at(i), y = b.at(i);
        if (x == y)
            continue;
        // Surrogates must match exactly, because PathText_Lower leaves them unchanged.
        if (x.isSurrogate() || y.isSurrogate() || x.toLower() != y.toLower())
            return false;
    }
    return true;
}

// A part as the program path names it: the drive part upper-cased.
QString PathPart_Text(const PathPartsView &v, qsizetype i)
{
    // "c:" and "C:" both come out as "C:", so the built text does not depend on how the caller
    // typed the drive.
    if (i == 0 && v.hasDrive)
        return QString(v.parts.at(0).at(0).toUpper()) + QLatin1Char(':');
    return v.parts.at(i).toString();
}

// The parts [0, count) joined with "\".
QString PathParts_Join(const PathPartsView &v, qsizetype count)
{
    QString joined;
    qsizetype size = 0;
    for (qsizetype i = 0; i < count; ++i)
        size += v.parts.at(i).size() + 1;
    joined.reserve(size);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            joined += Bs;
        if (i == 0 && v.hasDrive)
            joined += PathPart_Text(v, 0);
        else
            joined += v.parts.at(i);
    }
    return joined;
}

// lstat looks at the link itself and not at its target, so a dangling link still sets exists. Any
// failure of the call counts as not existing.
bool IsLink(const QString &hostPath, bool &exists)
{
    struct stat st {};
    exists = ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0;
    return exists && S_ISLNK(st.st_mode);
}

// The folder itself counts as under. Adding "/" before the prefix test keeps "/a/bc" from passing
// as below "/a"; "/" is handled apart because it already ends with the separator.
bool HostUnder(const QString &path, const QString &folder)
{
    if (path == folder)
        return true;
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QString PathText_Trim(const QString &text) { return PathText_TrimLeft(PathText_TrimRight(text)); }

QString PathText_TrimRight(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString PathText_TrimLeft(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString PathText_Lower(const QString &text)
{
    QString r = text;
    for (QChar &c : r)
        if (!c.isSurrogate())
            c = c.toLower();
    return r;
}

void Path_AddBackslash_InPlace(QString &path)
{
    if (path.isEmpty())
        return;
    const QString t = PathText_TrimRight(path);
    if (!EndsWithBs(t))
        path = t + Bs;
}

QString Path_AddBackslash(const QString &path)
{
    QString p = path;
    Path_AddBackslash_InPlace(p);
    return p;
}

void Path_RemoveBackslash(QString &path)
{
    const QString t = PathText_TrimRight(path);
    if (EndsWithBs(t))
        path = t.left(t.size() - 1);
}

QString Path_WithoutBackslash(const QString &path)
{
    QString p = path;
    Path_RemoveBackslash(p);
    return p;
}

void Path_RemoveLeadingBackslash(QString &path)
{
    const QString t = PathText_TrimLeft(path);
    if (t.startsWith(Bs))
        path = t.mid(1);
}

// Counts characters and does not look for a colon, so the caller must know that the path starts
// with a drive.
QString Path_GetDriveRoot(const QString &path)
{
    if (path.size() < 2)
        return QString();
    if (path.size() == 2)
        return path + Bs;
    return Path_AddBackslash(path.left(3));
}

void Path_SplitDrive(const QString &path, QString &root, QString &rest)
{
    root = Path_GetDriveRoot(path);
    // The root can be longer than the path: "C:" gives the root "C:\", and the size test then
    // leaves rest empty. "C:\a\b" gives "C:\" and "a\b\".
    rest = path.size() <= root.size() ? QString() : Path_AddBackslash(path.mid(root.size()));
}

bool Path_IsDriveRoot(const QString &path)
{
    const qsizetype bs = path.indexOf(Bs);
    const qsizetype colon = path.indexOf(QLatin1Char(':'));
    return bs >= 0 && colon >= 0 && colon + 1 == bs && bs == path.size() - 1;
}

bool Path_HasDriveRoot(const QString &path)
{
    return path.size() >= 3 && path.at(1) == QLatin1Char(':') && path.at(2) == Bs;
}

QString Path_GetFileName(const QString &path)
{
    // What follows the last "\", and of that what follows the last ":".
    qsizetype start = path.lastIndexOf(Bs) + 1;
    // Covers a name that follows the drive directly: "C:x.txt" gives "x.txt". A path that ends in
    // "\" gives "".
    const qsizetype colon = QStringView(path).mid(start).lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        start += colon + 1;
    return start == 0 ? path : path.mid(start);
}

// Cuts after the last "\", so a path that already ends in "\" comes back as its own folder.
// "C:\a\b.txt" has its first "\" at 3, L walks back from 10 to 5, and the result is "C:\a\".
QString Path_GetFolder(const QString &path)
{
    QString copy = path;
    copy.replace(QLatin1Char('/'), Bs);
    // Positions counted from 1, as the routine is defined.
    qsizetype L = copy.size();
    const qsizetype firstBs = copy.indexOf(Bs) + 1; // 0 when there is none
    if (firstBs != L) {
        while (L > 0 && copy.at(L - 1) != Bs)
            --L;
    }
    // The only "\" of the path is the cut point. For "C:\x.txt" L drops from 3 to 2, leaving "C:",
    // and the steps below turn that back into "C:\".
    if (firstBs == L && L > 1)
        --L;
    QString t;
    if (L > 0) {
        t = copy.left(L);
        if (t.endsWith(QLatin1Char(':')))
            t += Bs;
        if (EndsWithBs(t))
            t.chop(1);
    }
    return Path_AddBackslash(t);
}

QString File_GetExtension(const QString &path)
{
    const QString t = PathText_Trim(path);
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.'))
            return t.mid(i + 1);
        // A separator met before a dot ends the search, so the dot in "a.b\c" is not taken for an
        // extension.
        if (c == Bs || c == QLatin1Char('/'))
            return QString();
    }
    return QString();
}

QString String_Ending_Get(const QString &text, int count)
{
    if (count < 0 || text.size() < count)
        return QString();
    return text.right(count).toLower();
}

QString FileName_WithoutExtension_Get(const QString &path)
{
    const QString name = Path_GetFileName(path);
    if (name.isEmpty())
        return QString();
    if (File_GetExtension(path).isEmpty())
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name that is nothing but an extension, such as ".ini", has no base name and gives "". In
    // "a.b.txt" only the last dot counts, which gives "a.b".
    if (dot <= 0)
        return QString();
    return name.left(dot);
}

QString File_GetNameWithoutExtension(const QString &path) { return FileName_WithoutExtension_Get(path); }

// The added final "\" lets each part end at a separator: "C:\a\b" gives "C:", "a", "b". Unlike
// NormalParts it keeps empty parts, so "a\\b" gives "a", "", "b".
void Path_Split(const QString &path, QStringList &parts)
{
    if (path.isEmpty())
        return;
    const QString copy = Path_AddBackslash(path);
    parts = QStringList{QString()};
    // Tells a first part that trimmed to nothing from the slot that is still unused. Without it
    // the second part would overwrite the first.
    bool slot0Used = false;
    qsizetype start = 0;
    while (true) {
        const qsizetype bs = copy.indexOf(Bs, start);
        if (bs < 0 || bs == 0)
            break;
        const QString part = PathText_Trim(copy.mid(start, bs - start));
        if (!slot0Used && parts.size() == 1 && parts.at(0).isEmpty()) {
            parts[0] = part;
            slot0Used = true;
        } else {
            parts.append(part);
        }
        start = bs + 1;
    }
}

QStringList Path_Split(const QString &path)
{
    QStringList parts{QString()};
    Path_Split(path, parts);
    return parts;
}

QString Path_GetLastPart(const QString &path)
{
    const QStringList parts = Path_Split(path);
    if (parts.size() == 1 && parts.at(0).isEmpty())
        return QString();
    return parts.last();
}

// rest still contains the last part: "C:\a\b" gives last "b\" and rest "a\b". An empty path leaves
// both outputs as they were, and a path of one part gives an empty rest.
void Path_LastFolderAndRest_Get(const QString &path, QString &last, QString &rest)
{
    if (path.isEmpty())
        return;
    const QStringList parts = Path_Split(path);
    last = parts.last() + Bs;
    if (parts.size() == 1) {
        rest = QString();
        return;
    }
    const QString first = parts.first() + Bs;
    const qsizetype at = path.indexOf(first, 0, Qt::CaseInsensitive);
    rest = at < 0 ? path : path.left(at) + path.mid(at + first.size());
}

bool Path_IsSinglePart(const QString &path)
{
    return !path.isEmpty() && Path_Split(path).size() == 1;
}

// Judges by length and the place of "\" or ":" alone, so a folder written without its final "\" is
// a "File": "C:\a" gives "File" and "C:\a\" gives "Folder".
QString Path_Type_Get(const QString &path)
{
    const QString t = PathText_Trim(path);
    const qsizetype L = t.size();
    if (L == 0)
        return QString();
    if (L == 1)
        return QStringLiteral("File");
    if (L == 2)
        return t.indexOf(QLatin1Char(':')) == 1 ? QStringLiteral("Drive") : QStringLiteral("File");
    if (L == 3)
        return t.indexOf(Bs) == 2 ? QStringLiteral("Drive") : QStringLiteral("File");
    return t.lastIndexOf(Bs) == L - 1 ? QStringLiteral("Folder") : QStringLiteral("File");
}

int Path_Form_Get(const QString &path, bool &hasDotDot)
{
    hasDotDot = false;
    if (path.isEmpty())
        return 0;
    const QStringList parts = Path_Split(path);
    const QString &first = parts.first();
    const bool drive = first.indexOf(QLatin1Char(':')) + 1 == first.size();
    bool folders = false, file = false, dotDot = false;
    for (int i = drive ? 1 : 0; i < parts.size(); ++i) {
        // An extension is what makes a part a file, wherever it stands. "C:\a\b.txt" gives 3,
        // "a\b" gives 4 and "b.txt" gives 6. ".." has no extension and so counts as a folder,
        // which lets "..\x" set hasDotDot.
        if (!File_GetExtension(parts.at(i)).isEmpty())
            file = true;
        else
            folders = true;
        if (parts.at(i).contains(QLatin1String("..")))
            dotDot = true;
    }
    hasDotDot = dotDot && folders;
    if (drive)
        return file ? 3 : (folders ? 2 : 1);
    if (folders)
        return file ? 5 : 4;
    return file ? 6 : 0;
}

bool Path_IsUnderFolder(const QString &path, const QString &folder)
{
    // Host paths given where a program path is expected become program paths.
    const QString p = path.startsWith(QLatin1Char('/')) ? ProgramPath_FromHostPath(path) : path;
    const QString f = folder.startsWith(QLatin1Char('/')) ? ProgramPath_FromHostPath(folder) : folder;
    if (PathText_Trim(p).isEmpty() || PathText_Trim(f).isEmpty())
        return false;
    PathPartsView pv, fv;
    NormalParts(p, pv);
    NormalParts(f, fv);
    const auto &pp = pv.parts;
    const auto &fp = fv.parts;
    // Needing more parts than the folder has is what makes the test strict: the folder itself is
    // not under itself. An escaped path is refused because its remaining parts no longer say where
    // it lies.
    if (pv.escaped || fv.escaped || pv.hasDrive != fv.hasDrive || fp.isEmpty() || pp.size() <= fp.size())
        return false;
    // Comparing whole parts keeps "C:\FSX2\x" from passing as below "C:\FSX".
    for (qsizetype i = 0; i < fp.size(); ++i)
        if (!PathParts_SameLower(pp.at(i), fp.at(i)))
            return false;
    if (!pv.hasDrive)
        return true;

    // During a run that keeps its folder listings (common/modFolderListings.h)
    // the parts below the folder are looked up there (or once on the host,
    // for a folder whose listing is not kept): a part that is not there, or a
    // path of plain folders, has no link below the folder. A link is left to
    // the disk.
    if (FolderListings_Active()) {
        QString folderSpelling = PathParts_Join(pv, fp.size()) + Bs;
        for (qsizetype i = fp.size(); i < pp.size(); ++i) {
            bool found = false, link = false;
            // A lookup that returns false, or a link that was found, leaves the loop without an
            // answer, and the check on the host below decides.
            if (!FolderListings_PartKind(folderSpelling, PathPart_Text(pv, i), found, link) || (found && link))
                break;
            if (!found || i + 1 == pp.size())
                return true;
            folderSpelling += pp.at(i);
            folderSpelling += Bs;
        }
    }

    // No link below the folder may lead out of it. The path is resolved once:
    // its host form holds one part for each program part, so the folder and
    // each part below it are leading pieces of it.
    const QString host = HostPath_FromProgramPath(PathParts_Join(pv, pp.size()));
    const qsizetype below = pp.size() - fp.size();
    QList<qsizetype> ends; // where the host path of each part below the folder ends
    ends.reserve(below);
    qsizetype end = host.size();
    while (end > 0 && host.at(end - 1) == QLatin1Char('/'))
        --end;
    // Walks back from the end, one slash for each part. With the folder "C:\FSX" at "/mnt/FSX" and
    // the path at "/mnt/FSX/a/b", ends becomes 10, 12 and end stops at 8, the length of the
    // folder's host path.
    for (qsizetype i = 0; i < below && end > 0; ++i) {
        ends.prepend(end);
        end = host.lastIndexOf(QLatin1Char('/'), end - 1);
    }
    if (host.isEmpty())
        return true; // no drive behind the path: nothing exists below it
    // Fewer slashes than parts means that the two forms do not line up, so the path is refused.
    if (end < 0 || ends.size() != below)
        return false;
    const QString hostFolder = end == 0 ? QStringLiteral("/") : host.left(end);
    QString canonFolder; // made only when a link is met
    // Goes from the folder downwards, which is why the ends were prepended. The first part that
    // does not exist stops the walk, since nothing can exist below it.
    for (const qsizetype partEnd : std::as_const(ends)) {
        const QString part = host.left(partEnd);
        bool exists = false;
        const bool link = IsLink(part, exists);
        if (!exists)
            break;
        if (link) {
            if (canonFolder.isEmpty()) {
                // The folder may itself be reached through a link. Both sides must be canonical,
                // or a link that stays inside would look as if it led out.
                canonFolder = QFileInfo(hostFolder).canonicalFilePath();
                if (canonFolder.isEmpty())
                    return true; // nothing exists below a missing folder
            }
            // A link in a loop resolves to nothing: its canonical form is
            // still a link.
            const QString target = QFileInfo(part).canonicalFilePath();
            bool targetExists = false;
            // A target equal to the folder is accepted. After an accepted link the walk goes on,
            // because a later part can be a link too.
            if (target.isEmpty() || !HostUnder(target, canonFolder) || IsLink(target, targetExists))
                return false;
        }
    }
    return true;
}

// A path refused by its text alone, with no link involved, is also reported as Outside.
PathLinkOut Path_LinkOut_Get(const QString &path, const QString &folder)
{
    if (Path_IsUnderFolder(path, folder))
        return PathLinkOut::None;
    const QString p = path.startsWith(QLatin1Char('/')) ? ProgramPath_FromHostPath(path) : path;
    const QString host = HostPath_FromProgramPath(p);
    struct stat st {};
    // Following the links fails only for one that leads nowhere or loops.
    if (!host.isEmpty() && ::stat(QFile::encodeName(host).constData(), &st) != 0) {
        // errno must be read before IsLink, whose lstat can overwrite it.
        if (errno == ELOOP)
            return PathLinkOut::Loop;
        bool exists = false;
        if (IsLink(host, exists))
            return PathLinkOut::Dangling;
    }
    return PathLinkOut::Outside;
}

bool Path_IsInsideSimulatorFolder(const QString &path)
{
    const QString sim = ProgramPath_Normalize(PathText_Trim(SimulatorFolder));
    if (sim.isEmpty())
        return false;
    const QString p = ProgramPath_Normalize(PathText_Trim(path));
    // The folder itself is tested here because Path_IsUnderFolder is strict. Both sides get a "\",
    // so it does not matter which of them had one.
    if (!p.isEmpty() && Path_AddBackslash(p).compare(Path_AddBackslash(sim), Qt::CaseInsensitive) == 0)
        return true;
    return Path_IsUnderFolder(path, SimulatorFolder);
}

bool Path_LeadsOutOfSimulatorFolder(const QString &path)
{
    const QString sim = SimulatorFolder.trimmed();
    // The prefix test takes the path as written and the second test asks where it really leads, so
    // "C:\FSX\..\Windows" gives True as well.
    return !sim.isEmpty() && path.startsWith(Path_AddBackslash(sim), Qt::CaseInsensitive) &&
           !Path_IsInsideSimulatorFolder(path);
}

void PathParts_SplitAt(const QStringList &parts, int index, QString &first, QString &second)
{
    first.clear();
    second.clear();
    if (index < 0 || index > parts.size())
        return;
    // {"C:", "a", "b"} with index 1 gives "C:\" and "a\b\". Index 0 puts all parts in second, and
    // an index equal to the size puts them in first.
    for (int i = 0; i < parts.size(); ++i) {
        QString &out = i < index ? first : second;
        out += parts.at(i);
        Path_AddBackslash_InPlace(out);
    }
}

QString FileName_InsertSuffix(const QString &path, const QString &suffix)
{
    if (suffix.isEmpty())
        return path;
    return Path_GetFolder(path) + FileName_WithoutExtension_Get(path) + suffix + QLatin1Char('.') + File_GetExtension(path);
}

QString FileName_Extension_Ensure(const QString &name, const QString &ending)
{
    if (ending.isEmpty())
        return name;
    QString n = name;
    // The dot goes first so that "map." and ".bgl" give "map.bgl" and not "map..bgl". "map.BGL" is
    // returned as it is.
    if (n.endsWith(QLatin1Char('.')))
        n.chop(1);
    if (n.endsWith(ending, Qt::CaseInsensitive))
        return n;
    return n + ending;
}

QString UserPath_ToProgramPath(const QString &text)
{
    if (!text.startsWith(QLatin1Char('/')))
        return text;
    QString path = ProgramPath_FromHostPath(text);
    if (path.isEmpty()) {
        // Not there (yet): keep it on the drive that stands for "/".
        path = QStringLiteral("Z:") + text;
        // The text starts with "/", so the result is rooted: "/new/fs" becomes "Z:\new\fs".
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    return path;
}
