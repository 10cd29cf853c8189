/*
 * Converts folder paths between full, relative and token forms, so that stored paths can follow
 * the simulator and program folders. Path_Relative_Get and Path_Relative_Resolve work in opposite
 * directions, as do Path_Tokenize and Path_Detokenize. Comparisons run on lower-cased copies or
 * ignore letter case, while results are cut from the original text and keep its spelling. The
 * token functions read the current folders at each call, so the same token can lead elsewhere
 * after a folder changes.
 */
#include "common/modPathTokens.h"

#include "common/modPaths.h"
#include "startup/modGlobals_App.h"

// Path_Detokenize compares against a length of 4, the size of both tokens; a token of another
// length means changing that test.
QString PathToken_Simulator() { return QStringLiteral("[FS]"); }
QString PathToken_Program() { return QStringLiteral("[TV]"); }

QString Path_Relative_Get(const QString &base, const QString &target)
{
    if (target.isEmpty() || base.isEmpty())
        return target;
    const QString t = Path_AddBackslash(target);
    const QString b = Path_AddBackslash(base);
    const QString tl = PathText_Lower(t);
    const QString bl = PathText_Lower(b);
    // No run of ".." leads from one drive to another, so the target stays a full path.
    if (Path_GetDriveRoot(tl) != Path_GetDriveRoot(bl))
        return target;
    // Equal folders give the full target rather than "", because Path_Relative_Resolve answers ""
    // to an empty relative path.
    if (tl == bl)
        return target;
    if (tl.startsWith(bl)) {
        QString r = t.mid(b.size());
        Path_RemoveBackslash(r);
        return r;
    }
    const QStringList bp = Path_Split(b);
    const QStringList tp = Path_Split(t);
    // Starts at the number of base parts and drops by one for each leading part in common. Base
    // parts C:, A, B and target parts C:, A, D leave 1, so the result is "..\D".
    qsizetype up = bp.size();
    bool differed = false;
    QString rest;
    for (qsizetype i = 0; i < tp.size(); ++i) {
        if (i >= bp.size()) {
            rest += tp.at(i) + QLatin1Char('\\');
        } else if (!differed && tp.at(i).compare(bp.at(i), Qt::CaseInsensitive) == 0) {
            --up;
        } else {
            // From the first difference on, equal names no longer count as common: from C:, A, X
            // to C:, B, X the result is "..\..\B\X".
            differed = true;
            rest += tp.at(i) + QLatin1Char('\\');
        }
    }
    QString r = QStringLiteral("..\\").repeated(up) + rest;
    Path_RemoveBackslash(r);
    return r;
}

namespace {

// A path as Path_AddBackslash gives it, without making it: a path that ends
// with a backslash (blanks after it ignored) as it stands, blanks included;
// any other less its trailing blanks, with a backslash to follow.
struct PathWithBackslash
{
    explicit PathWithBackslash(const QString &path)
    {
        text = path;
        qsizetype n = path.size();
        while (n > 0 && path.at(n - 1) == QLatin1Char(' '))
            --n;
        addBackslash = n == 0 || path.at(n - 1) != QLatin1Char('\\');
        if (addBackslash)
            text = text.left(n);
    }
    qsizetype size() const { return text.size() + (addBackslash ? 1 : 0); }
    // Positions past the text read as a backslash whatever the index, so callers compare with
    // size() first.
    QChar at(qsizetype i) const { return i < text.size() ? text.at(i) : QLatin1Char('\\'); }
    void appendTo(QString &out) const
    {
        out.append(text);
        if (addBackslash)
            out.append(QLatin1Char('\\'));
    }
    // A view into the caller's string, which must outlive this object.
    QStringView text;
    bool addBackslash = false;
};

} // namespace

QString Path_Relative_Resolve(const QString &base, const QString &relative)
{
    if (base.isEmpty() || relative.isEmpty())
        return QString();
    // The common case, a folder below the base, is made as one text.
    const PathWithBackslash rv(relative);
    // A bare "D:" counts as well, since the backslash to be added is read as its third character.
    const bool driveRoot = rv.size() >= 3 && rv.at(1) == QLatin1Char(':') && rv.at(2) == QLatin1Char('\\');
    // No letter lowers to a dot or a backslash: the test needs no lowered copy.
    const bool climbs =
        rv.text.contains(QStringView(u"..\\")) || (rv.addBackslash && rv.text.endsWith(QStringView(u"..")));
    // The climb test may also catch a name ending in two dots, as in "a..\b". That costs just the
    // slower way below, where a part has to equal ".." to climb.
    if (!driveRoot && !climbs) {
        const PathWithBackslash bv(base);
        QString joined;
        joined.reserve(bv.size() + rv.size());
        bv.appendTo(joined);
        rv.appendTo(joined);
        return joined;
    }
    const QString b = Path_AddBackslash(base);
    const QString r = Path_AddBackslash(relative);
    if (Path_HasDriveRoot(r))
        return r;
    // Climb part by part, where each ".." stands.
    QStringList parts = Path_Split(b);
    for (const QString &part : Path_Split(r)) {
        if (part == QLatin1String("..")) {
            // The first part, the drive, is not removed, so surplus ".." parts stop at the root:
            // from C:, A, B the path "..\..\..\D" ends at "C:\D\".
            if (parts.size() > 1)
                parts.removeLast();
        } else if (!part.isEmpty() && part != QLatin1String(".")) {
            parts.append(part);
        }
    }
    return Path_AddBackslash(parts.join(QLatin1Char('\\')));
}

QString Path_Tokenize(const QString &folder)
{
    const QString result = Path_AddBackslash(PathText_Trim(folder));
    const QString copy = PathText_Lower(result);
    if (copy.isEmpty())
        return result;
    const QString sim = Path_AddBackslash(PathText_Trim(SimulatorFolder));
    const QString prog = Path_AddBackslash(PathText_Trim(Path_ProgramFolder_Get()));
    QString token, base;
    // The simulator folder is tested first, so a program folder lying inside it is written with
    // the simulator's token.
    if (!sim.isEmpty() && copy.startsWith(PathText_Lower(sim))) {
        token = PathToken_Simulator();
        base = sim;
    } else if (!prog.isEmpty() && copy.startsWith(PathText_Lower(prog))) {
        token = PathToken_Program();
        base = prog;
    } else {
        return result;
    }
    if (copy == PathText_Lower(base))
        return token + QLatin1Char('\\');
    // With the simulator in "C:\Sim\", "C:\Sim\Scenery\" becomes "[FS]\Scenery\".
    return token + QLatin1Char('\\') + Path_AddBackslash(PathText_Trim(result.mid(base.size())));
}

QString Path_Detokenize(const QString &folder)
{
    const QString result = Path_AddBackslash(PathText_Trim(folder));
    const QString copy = PathText_Lower(result);
    // A bare token has five characters once its backslash is added, so a shorter text cannot hold
    // one.
    if (copy.size() <= 4)
        return result;
    QString target;
    QString token;
    if (copy.startsWith(PathText_Lower(PathToken_Simulator()))) {
        token = PathToken_Simulator();
        target = SimulatorFolder;
    } else if (copy.startsWith(PathText_Lower(PathToken_Program()))) {
        token = PathToken_Program();
        target = Path_ProgramFolder_Get();
    } else {
        return result;
    }
    target = Path_AddBackslash(PathText_Trim(target));
    // With no folder to put in, the token stays in the text and can still be resolved later.
    if (target.isEmpty())
        return result;
    if (copy == PathText_Lower(token) + QLatin1Char('\\'))
        return target;
    // Skips the token and its backslash, five characters: "[FS]\Scenery\" leaves "Scenery\" to
    // follow the folder.
    return target + Path_AddBackslash(PathText_Trim(result.mid(token.size() + 1)));
}

QString Path_RelativeToSimFolder_Get(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString own = PathText_Trim(path);
    // This lower-cased copy serves the comparison; the text returned is taken from own or rest, in
    // the caller's spelling.
    QString p = Path_AddBackslash(PathText_Lower(own));
    const QString s = Path_AddBackslash(PathText_Lower(PathText_Trim(SimulatorFolder)));
    QString root, rest;
    Path_SplitDrive(own, root, rest);
    // A path below the simulator folder loses that folder; one elsewhere, or with no simulator
    // folder set, loses just its drive root, so "D:\Other\X" gives "Other\X\".
    if (s.isEmpty())
        p = rest;
    else if (p == s)
        p = QString();
    else if (p.size() > s.size() && p.startsWith(s))
        p = own.mid(s.size());
    else
        p = rest;
    return Path_AddBackslash(p);
}
