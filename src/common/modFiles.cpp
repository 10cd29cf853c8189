/*
 * Answers questions about files, folders and drives named by backslash paths, mapping each path to
 * a host path first. Most answers come from two readers, Folder_Entries_Get for a folder's
 * contents and modFiles_Facts for a single path; both turn to the listings kept by a read-only run
 * before they go to the disk. Two recursive walks build on this, one collecting sub-folders and
 * one searching for a file name, and both carry a set of canonical paths so that a link back up
 * the tree cannot make them run forever. File dates are handed out cut to whole seconds, which
 * lets dates from different sources compare equal.
 */
#include "common/modFiles.h"

#include "common/CFileSystem_File.h"
#include "common/CFileSystem_Folder.h"
#include "common/modArrays.h"
#include "common/modBusy.h"
#include "common/modFilePathParts.h"
#include "common/modFolderListings.h"
#include "platform/Drives.h"
#include "platform/ShellFolders.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

// "/" and "a" give "/a", "/srv" and "a" give "/srv/a". An empty folder would give "/a" as well, a
// path at the root, so callers make sure that the folder is known before they join.
QString HostPath_Join(const QString &hostFolder, const QString &name)
{
    // One allocation for the joined path.
    const bool slash = hostFolder.endsWith(QLatin1Char('/'));
    QString path;
    path.reserve(hostFolder.size() + (slash ? 0 : 1) + name.size());
    path += hostFolder;
    if (!slash)
        path += QLatin1Char('/');
    path += name;
    return path;
}

// The result is empty when the folder cannot be resolved, for example because it does not exist;
// the walks take that as "unknown".
QString FolderWalk_CanonicalTop(const QString &folder)
{
    return FolderListings_Active() ? FolderListings_CanonicalHost(folder)
                                   : QFileInfo(FilePath_Host(folder)).canonicalFilePath();
}

QString FolderWalk_CanonicalChild(const QString &canonical, const FolderEntry &entry, const QString &child)
{
    // Only a link can lead out of its parent, so a real folder "b" below "/srv/a" is "/srv/a/b"
    // without asking the disk. A link, or a child of an unknown parent, has to be resolved in
    // full.
    if (!entry.info.isSymLink && !canonical.isEmpty())
        return HostPath_Join(canonical, entry.name);
    return QFileInfo(FilePath_Host(child)).canonicalFilePath();
}

namespace {

// True for "C:", "C:\" and "C:/"; false for "C:x" and for longer paths.
bool isDriveRoot(const QString &path)
{
    return (path.size() == 2 || (path.size() == 3 && (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/')))) &&
           path.at(0).isLetter() && path.at(1) == QLatin1Char(':');
}

// Long folder walks let the window breathe, where the window layer allows it.
void processPendingEvents()
{
    Busy_YieldSometimes();
}

QDateTime wholeSeconds(const QDateTime &dt)
{
    // An invalid date must be returned as it is, because a count of seconds cannot express "no
    // date". A valid one loses its fraction: 12:00:05.730 becomes 12:00:05, in local time.
    if (!dt.isValid())
        return dt;
    return QDateTime::fromSecsSinceEpoch(dt.toSecsSinceEpoch());
}

// Compares letters exactly, so the caller folds both strings to one case first. The name has to be
// used up together with the pattern. "ABAB" against "*A?": starting at 0 the pattern ends after
// two characters with two left over, starting at 1 "B" is not "A", and starting at 2 both end
// together, a match.
bool matchFrom(const QString &name, qsizetype ni, const QString &pattern, qsizetype pi)
{
    while (pi < pattern.size()) {
        const QChar p = pattern.at(pi);
        if (p == QLatin1Char('*')) {
            // A run of stars means the same as one; taking it whole keeps each extra star from
            // starting a search loop of its own.
            while (pi < pattern.size() && pattern.at(pi) == QLatin1Char('*'))
                ++pi;
            if (pi == pattern.size())
                return true;
            // k may equal the name's size, which lets the star swallow the whole rest of the name.
            for (qsizetype k = ni; k <= name.size(); ++k)
                if (matchFrom(name, k, pattern, pi))
                    return true;
            return false;
        }
        if (ni >= name.size())
            return false;
        if (p != QLatin1Char('?') && p != name.at(ni))
            return false;
        ++ni;
        ++pi;
    }
    return ni == name.size();
}

// canonical: the folder's canonical host path ("" when unknown).
void subfoldersWalk(const QString &folder, const QString &canonical, QStringList &subfolders, bool thisLevelOnly,
                    QSet<QString> &onWalk)
{
    // A folder that cannot be read leaves the list empty and so counts as one without sub-folders;
    // the walk goes on with its siblings.
    QList<FolderEntry> entries;
    Folder_Entries_Get(folder, QStringLiteral("*.*"), entries, 0);
    // One level cannot loop, so no canonical paths are worked out here. A link back up the tree is
    // therefore listed in this mode, while the deep walk leaves it out.
    if (thisLevelOnly) {
        for (const FolderEntry &e : std::as_const(entries))
            if (e.info.isFolder)
                Array_Item_Append(folder + e.name + QLatin1Char('\\'), subfolders);
        return;
    }
    // A folder already on the walk (a link back up the tree) is skipped: it
    // is neither listed nor walked, so nothing below it comes twice. A
    // folder that is no link lies where its listed name says.
    QList<std::pair<QString, QString>> children; // path, canonical path
    for (const FolderEntry &e : std::as_const(entries)) {
        if (!e.info.isFolder)
            continue;
        QString child = folder + e.name + QLatin1Char('\\');
        QString childCanonical = FolderWalk_CanonicalChild(canonical, e, child);
        if (childCanonical.isEmpty() || onWalk.contains(childCanonical))
            continue;
        Array_Item_Append(child, subfolders);
        children.append({std::move(child), std::move(childCanonical)});
    }
    // Descends only after the whole level has been listed. With folders a and b, and x inside a,
    // the order is a\, b\, a\x\.
    for (const auto &[child, childCanonical] : std::as_const(children)) {
        onWalk.insert(childCanonical);
        subfoldersWalk(child, childCanonical, subfolders, false, onWalk);
        // The set holds just the chain from the top down to the current folder. Without the
        // removal, a second link to the same folder in another branch would be skipped, although
        // it closes no loop.
        onWalk.remove(childCanonical);
    }
}

// The search for one file name through a folder tree, with one listing of
// each folder: the name is matched in the listing as a look-up would resolve
// it (the exact name, else the first entry that differs only in letter case),
// and the same listing gives the folders to walk. The folders come in the
// order of Folder_Subfolders_Get.
struct FindWalkFolder {
    QString program; // with trailing "\"
    QString host;
    QString canonical; // "" until known
    QList<HostFolderEntry> entries;
    // Stays false when the folder has no host path or could not be read; its sub-folders are then
    // not searched.
    bool listed = false;
};

// Call visit on a folder before below, since below works on the entries that visit read. Hits go
// straight into the caller's list, held by reference, so that list must outlive the walk.
class FindWalk
{
public:
    FindWalk(const QString &fileName, QStringList &found) : m_fileName(fileName), m_found(found)
    {
        m_wanted = Name_TrimTrailingDotsBlanks(fileName);
        // A name with a folder part or wildcards is left to File_Exists.
        m_byListing = !m_wanted.isEmpty() && HostName_IsListable(m_wanted) && !FilePath_HasWildcards(m_wanted) &&
                      !m_wanted.contains(QLatin1Char('/')) && m_wanted != QLatin1String("..");
        m_wantedUpper = Name_UpperNtfs(m_wanted);
    }

    // Kept apart from the list of hits, because the caller's list may already hold entries from
    // earlier searches.
    bool any = false;

    // Lists the folder and records the file when it holds it.
    void visit(FindWalkFolder &f)
    {
        processPendingEvents();
        f.listed = !f.host.isEmpty() && HostFolder_EntriesWithKinds_Get(f.host, f.entries);
        if (holds(f)) {
            // Records the name as the caller spelled it, not as the disk does. For a name with
            // wildcards the recorded path still contains the pattern.
            Array_Item_Append(f.program + m_fileName, m_found);
            any = true;
        }
    }

    // The folders below one already visited: its sub-folders, then the
    // folders below the first of them, then below the second, and so on.
    void below(FindWalkFolder &parent, QSet<QString> &onWalk)
    {
        // Each child is searched in the first loop and entered in the second, so hits in sibling
        // folders come before hits deeper down.
        QList<FindWalkFolder> children;
        for (const HostFolderEntry &e : std::as_const(parent.entries)) {
            if (!e.exists || !e.isFolder)
                continue;
            FindWalkFolder child;
            child.program = parent.program + e.name + QLatin1Char('\\');
            // A name that loses trailing dots or blanks on look-up leads where the look-up leads.
            const bool plainName = Name_TrimTrailingDotsBlanks(e.name) == e.name;
            child.host = plainName ? HostPath_Join(parent.host, e.name) : FilePath_Host(child.program);
            // A real folder below a known canonical path needs no look-up of its own.
            if (plainName && !e.isLink && !parent.canonical.isEmpty())
                child.canonical = HostPath_Join(parent.canonical, e.name);
            else
                child.canonical = QFileInfo(child.host).canonicalFilePath();
            // A folder already on the walk (a link back up the tree) is
            // skipped before it is searched: its files were found once.
            if (child.canonical.isEmpty() || onWalk.contains(child.canonical))
                continue;
            visit(child);
            children.append(std::move(child));
        }
        // Nothing reads the parent's entries after the loop above. Dropping them here keeps a deep
        // walk from holding the listing of every ancestor at once.
        parent.entries.clear();
        for (FindWalkFolder &child : children) {
            if (!child.listed)
                continue;
            onWalk.insert(child.canonical);
            below(child, onWalk);
            onWalk.remove(child.canonical);
            child.entries.clear();
        }
    }

private:
    bool holds(const FindWalkFolder &f) const
    {
        // Without a usable listing, or with a name the listing cannot decide, the question goes to
        // File_Exists for the full path.
        if (!m_byListing || !f.listed)
            return File_Exists(f.program + m_fileName);
        const HostFolderEntry *firstOfCase = nullptr;
        for (const HostFolderEntry &e : f.entries) {
            if (e.name.size() != m_wanted.size())
                continue;
            // An exact match decides at once, wherever it stands. Wanting "readme.txt" from
            // "README.TXT", "readme.txt", the first entry is only remembered and the second gives
            // the answer. If that exact entry does not exist, being a dangling link, the answer is
            // False even though the other spelling is there.
            if (e.name == m_wanted)
                return e.exists;
            if (!firstOfCase && Name_UpperNtfs(e.name) == m_wantedUpper)
                firstOfCase = &e;
        }
        return firstOfCase && firstOfCase->exists;
    }

    QString m_fileName;
    QString m_wanted;
    QString m_wantedUpper;
    bool m_byListing = false;
    QStringList &m_found;
};
// Every entry of a host folder, with its facts (dangling links left out).
std::shared_ptr<const FolderListing> folderListing_Read(const QString &hostFolder)
{
    auto listing = std::make_shared<FolderListing>();
    listing->hostFolder = hostFolder;
    QList<HostFolderFactsEntry> read;
    // A failed read still yields a listing, with ok false, and not a null pointer;
    // Folder_Entries_Get turns that into its own False.
    listing->ok = HostFolder_EntriesWithFacts_Get(hostFolder, read);
    listing->entries.reserve(read.size());
    for (HostFolderFactsEntry &r : read) {
        FolderEntry e;
        e.name = std::move(r.name);
        e.info = r.info;
        e.times = r.times;
        listing->Add(e);
    }
    return listing;
}

} // namespace

// Removes trailing slashes but keeps a lone "/", so "/srv/a/" becomes "/srv/a". An empty result
// means the path has no place on the host, and callers test for that before touching the disk.
QString FilePath_Host(const QString &programPath)
{
    QString host = HostPath_FromProgramPath(programPath);
    while (host.size() > 1 && host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

namespace {

// The facts of a file or folder: from what a read-only run keeps where that
// can tell, else from the disk (a path found not there tells the run, so
// that the paths below its missing folders need no look-up of their own).
// Only the dates named by dates (HostFileDateBits) are set.
HostFileInfo modFiles_Facts(const QString &programPath, int dates)
{
    HostFileInfo info;
    if (FolderListings_Info(programPath, info, dates))
        return info;
    const QString host = FilePath_Host(programPath);
    if (!host.isEmpty())
        info = HostFile_Info(host, dates);
    // Also reached when there is no host path: info then still has its default, which reads as not
    // existing.
    if (!info.exists)
        FolderListings_Missing_Note(programPath);
    return info;
}

} // namespace

bool FilePath_HasWildcards(const QString &path)
{
    return path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?'));
}

bool FileName_MatchesPattern(const QString &name, const QString &pattern)
{
    // "*.*" has to be caught here: taken literally it would demand a dot and miss names such as
    // "README".
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    // "*" and a plain ending ("*.cfg"), the pattern of most walks: the name
    // matches when it ends so, compared in place.
    if (pattern.size() > 1 && pattern.at(0) == QLatin1Char('*') && pattern.indexOf(QLatin1Char('*'), 1) < 0 &&
        pattern.indexOf(QLatin1Char('?'), 1) < 0) {
        const qsizetype ending = pattern.size() - 1;
        if (name.size() < ending)
            return false;
        // For "*.cfg" the ending is 4 long; "a.cfg" has 5 characters, so the comparison starts at
        // 1. The name ".cfg" starts at 0 and matches too, as the star may stand for nothing.
        const qsizetype from = name.size() - ending;
        for (qsizetype i = 0; i < ending; ++i)
            if (Char_UpperNtfs(name.at(from + i)) != Char_UpperNtfs(pattern.at(1 + i)))
                return false;
        return true;
    }
    return matchFrom(Name_UpperNtfs(name), 0, Name_UpperNtfs(pattern), 0);
}

// Entries read without dates carry only their raw times, and this converts the one date when it is
// wanted. The entry is const and does not keep the result, so a caller needing it repeatedly
// should hold on to it.
QDateTime FolderEntry_LastWrite(const FolderEntry &entry)
{
    if (entry.info.lastWrite.isValid() || !entry.times.known)
        return entry.info.lastWrite;
    HostFileInfo dated;
    HostFileTimes_Dates_Set(entry.times, HostDate_LastWrite, dated);
    return dated.lastWrite;
}

// False means that the folder has no host path or could not be read; a readable folder without
// matches gives True and an empty list. The list is cleared first, so callers that ignore the
// return value see no leftovers.
bool Folder_Entries_Get(const QString &folder, const QString &pattern, QList<FolderEntry> &entries, int dates)
{
    entries.clear();
    if (folder.isEmpty())
        return false;
    if (FolderListings_Active()) {
        const QString programFolder = FolderPath_WithBackslash(folder);
        QString placed;
        std::shared_ptr<const FolderListing> listing = FolderListings_FindForRead(programFolder, placed);
        if (!listing) {
            // A folder its parent's kept listing holds lies where that listing
            // says: no look-up of its path, and no other listing kept for it.
            const QString hostFolder = !placed.isEmpty() ? placed : FilePath_Host(programFolder);
            if (hostFolder.isEmpty())
                return false;
            if (placed.isEmpty())
                listing = FolderListings_Find(programFolder, hostFolder);
            if (!listing)
                listing = folderListing_Read(hostFolder);
            // Recorded under this program path whether the listing was found under the host folder
            // or freshly read, and before ok is looked at.
            FolderListings_Keep(programFolder, listing);
        }
        if (!listing->ok)
            return false;
        const QString pat = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
        for (const FolderEntry &e : listing->entries) {
            if (!FileName_MatchesPattern(e.name, pat))
                continue;
            entries.append(e);
            // The dates go into the copy just appended. The shared listing is const and keeps its
            // raw times, so each caller pays only for the dates it asks for.
            if (dates)
                HostFileTimes_Dates_Set(e.times, dates, entries.last().info);
        }
        return true;
    }
    const QString hostFolder = FilePath_Host(FolderPath_WithBackslash(folder));
    if (hostFolder.isEmpty())
        return false;
    QStringList names;
    if (!HostFolder_Entries_Get(hostFolder, names))
        return false;
    const QString pat = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    const QString prefix = hostFolder.endsWith(QLatin1Char('/')) ? hostFolder : hostFolder + QLatin1Char('/');
    for (const QString &name : std::as_const(names)) {
        // The name is tested before the facts are fetched, which saves a disk look-up for each
        // entry that does not match.
        if (!FileName_MatchesPattern(name, pat))
            continue;
        FolderEntry e;
        e.name = name;
        e.info = HostFile_Info(prefix + name, dates, &e.times);
        if (!e.info.exists)
            continue; // a dangling link
        entries.append(e);
    }
    return true;
}

bool Drive_Exists(const QString &driveRoot)
{
    // Accepts exactly the form "C:\", in either letter case; "C:" and "C:/" are refused, so
    // callers add the backslash first.
    if (driveRoot.size() != 3 || driveRoot.at(1) != QLatin1Char(':') || driveRoot.at(2) != QLatin1Char('\\'))
        return false;
    const QChar letter = driveRoot.at(0).toUpper();
    const auto drives = Drives_List();
    for (const DriveMapEntry &d : drives)
        if (d.letter == letter)
            return true;
    return false;
}

// Tests for existence only, so an existing folder written without a trailing "\" also gives True;
// use Folder_Exists to tell them apart. Wildcards are allowed in the last part alone: "C:\A\*.txt"
// is answered by listing C:\A, while "C:\*\a.txt" is False.
bool File_Exists(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('\\')) || isDriveRoot(path))
        return false;
    QString folder, name;
    FilePath_SplitFolderAndName(path, folder, name);
    if (FilePath_HasWildcards(name)) {
        if (FilePath_HasWildcards(folder))
            return false;
        QList<FolderEntry> entries;
        Folder_Entries_Get(folder, name, entries, 0);
        return !entries.isEmpty();
    }
    if (FilePath_HasWildcards(path))
        return false;
    return modFiles_Facts(path, 0).exists;
}

bool Folder_Exists(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A root is looked up in the drive list instead of being read as a folder.
    if (isDriveRoot(path))
        return Drive_Exists(FolderPath_WithBackslash(path));
    QString p = path;
    if (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    if (p.isEmpty() || FilePath_HasWildcards(p))
        return false;
    const HostFileInfo info = modFiles_Facts(p, 0);
    return info.exists && info.isFolder;
}

// Adds to files without clearing it, and hands folder back with its trailing "\". totalSize is
// reset in any case and stays 0 unless sizes are asked for.
void Folder_Files_Get(QString &folder, QStringList &files, bool addSizes, double &totalSize)
{
    totalSize = 0;
    folder = FolderPath_WithBackslash(folder);
    processPendingEvents();
    QList<FolderEntry> entries;
    Folder_Entries_Get(folder, QStringLiteral("*.*"), entries, 0);
    for (const FolderEntry &e : entries) {
        if (e.info.isFolder)
            continue;
        Array_Item_Append(e.name, files);
        if (addSizes)
            totalSize += double(e.info.size);
    }
}

void Folder_Files_GetByPattern(QString &folder, QStringList &files, QString &pattern)
{
    // Both the default pattern and the completed folder are written back to the caller's
    // variables.
    if (pattern.isEmpty())
        pattern = QStringLiteral("*.*");
    folder = FolderPath_WithBackslash(folder);
    processPendingEvents();
    QList<FolderEntry> entries;
    Folder_Entries_Get(folder, pattern, entries, 0);
    for (const FolderEntry &e : entries)
        if (!e.info.isFolder)
            Array_Item_Append(e.name, files);
}

void Folder_Subfolders_Get(QString &folder, QStringList &subfolders, bool thisLevelOnly)
{
    folder = FolderPath_WithBackslash(folder);
    processPendingEvents();
    QSet<QString> onWalk;
    const QString canonical = FolderWalk_CanonicalTop(folder);
    // The top folder belongs to the chain as well; without it a link pointing back to the top
    // would be followed once before the loop was noticed.
    if (!canonical.isEmpty())
        onWalk.insert(canonical);
    subfoldersWalk(folder, canonical, subfolders, thisLevelOnly, onWalk);
}

void File_GetAll(QString &folder, std::unique_ptr<CFileSystem_Folder> &folderObject)
{
    // Created before the test for an empty folder, so the caller gets an object without files
    // rather than a null pointer.
    folderObject = std::make_unique<CFileSystem_Folder>();
    if (folder.isEmpty())
        return;
    folder = FolderPath_WithBackslash(folder);
    folderObject->sFolderName = folder;
    QList<FolderEntry> entries;
    Folder_Entries_Get(folder, QStringLiteral("*.*"), entries);
    double total = 0;
    int key = 0;
    for (const FolderEntry &e : entries) {
        if (e.info.isFolder)
            continue;
        auto file = std::make_unique<CFileSystem_File>();
        // Counts files only: a folder "a" followed by "b.txt" and "c.txt" gives the keys 0 and 1.
        file->lngKey = key++;
        file->sName = e.name;
        file->boolAttribute_Archive = e.info.attributes & FileAttr_Archive;
        file->boolAttribute_Hidden = e.info.attributes & FileAttr_Hidden;
        file->boolAttribute_ReadOnly = e.info.attributes & FileAttr_ReadOnly;
        file->boolAttribute_System = e.info.attributes & FileAttr_System;
        file->dblSize = double(e.info.size);
        file->DateAndTime_SetValuesFromSingleDate(wholeSeconds(e.info.lastWrite));
        // Must come before Item_Add, because the move leaves file null.
        total += file->dblSize;
        folderObject->Item_Add(std::move(file));
    }
    folderObject->dblTotalSize = total;
}

bool File_FindInFolderTree(const QString &fileName, const QString &folder, bool recurse, QStringList &found)
{
    FindWalk walk(fileName, found);
    FindWalkFolder top;
    top.program = FolderPath_WithBackslash(folder);
    top.host = FilePath_Host(top.program);
    walk.visit(top);
    // The canonical path is worked out only when the walk goes deeper. A top folder that could not
    // be listed ends the search here, with whatever visit found.
    if (recurse && top.listed) {
        QSet<QString> onWalk;
        top.canonical = QFileInfo(top.host).canonicalFilePath();
        if (!top.canonical.isEmpty())
            onWalk.insert(top.canonical);
        walk.below(top, onWalk);
    }
    return walk.any;
}

void Folder_IsEmpty(const QString &folder, bool &noFiles, bool &noSubfolders)
{
    noFiles = false;
    noSubfolders = false;
    QString f = folder;
    QStringList files;
    double total = 0;
    Folder_Files_Get(f, files, false, total);
    // A single empty string counts as no files. A folder that is missing or unreadable yields no
    // entries either and so reports both flags as true.
    noFiles = files.isEmpty() || (files.size() == 1 && files.first().isEmpty());
    QStringList subs;
    // The call above may have rewritten f, so it starts again from the folder as given.
    f = folder;
    Folder_Subfolders_Get(f, subs, true);
    noSubfolders = subs.isEmpty() || (subs.size() == 1 && subs.first().isEmpty());
}

void Drives_Get(QStringList &list)
{
    list.clear();
    const auto drives = Drives_List();
    for (const DriveMapEntry &d : drives)
        list.append(QString(d.letter) + QStringLiteral(":\\"));
}

// Compares first letters regardless of case: "d:\" with "C:\A\" and "D:\B\" remembered gives
// "D:\B\". Without a match the drive itself comes back. If several entries share a letter, the
// last one wins.
QString DriveFolder_Remembered_Get(const QString &drive, const QStringList &remembered)
{
    if (drive.isEmpty())
        return drive;
    QString result = drive;
    const QChar letter = drive.at(0).toUpper();
    for (const QString &entry : remembered)
        if (!entry.isEmpty() && entry.at(0).toUpper() == letter)
            result = entry;
    return result;
}

void DriveFolder_Remembered_Set(const QString &folder, QStringList &remembered)
{
    if (folder.isEmpty())
        return;
    const QChar letter = folder.at(0).toUpper();
    for (QString &entry : remembered) {
        if (!entry.isEmpty() && entry.at(0).toUpper() == letter) {
            entry = folder;
            return;
        }
    }
    // A second pass, so that an empty slot ahead of the drive's own entry is not filled while the
    // old entry lives on behind it. The list does not grow: with no match and no empty slot the
    // folder is not remembered.
    for (QString &entry : remembered) {
        if (entry.isEmpty()) {
            entry = folder;
            return;
        }
    }
}

double Size64_FromParts(quint32 high, quint32 low)
{
    // The high part counts units of 2^32, so high 1 and low 5 give 4294967301. A double holds
    // whole numbers exactly up to 2^53.
    return double(high) * 4294967296.0 + double(low);
}

// On False, also given for a folder, both outputs keep their old values.
bool File_GetDateTimeAndSize(const QString &path, QDateTime &dateTime, qint64 &size)
{
    if (path.isEmpty() || FilePath_HasWildcards(path))
        return false;
    const HostFileInfo info = modFiles_Facts(path, HostDate_LastWrite);
    if (!info.exists || info.isFolder)
        return false;
    dateTime = wholeSeconds(info.lastWrite);
    size = info.size;
    return true;
}

bool FileDateSize_AreEqual(const QDateTime &dateTime1, qint64 size1, const QDateTime &dateTime2, qint64 size2)
{
    if (size1 != size2)
        return false;
    // Two missing dates count as equal, a missing and a present one do not. Valid dates are
    // compared by whole seconds, so 10:00:05.2 equals 10:00:05.9.
    if (!dateTime1.isValid() || !dateTime2.isValid())
        return dateTime1.isValid() == dateTime2.isValid();
    return dateTime1.toSecsSinceEpoch() == dateTime2.toSecsSinceEpoch();
}

// A file that is missing, or a folder in its place, counts as different.
bool File_SizeOrDateDiffers(const QString &path, qint64 size, const QDateTime &dateTime)
{
    QDateTime actual;
    qint64 actualSize = 0;
    if (!File_GetDateTimeAndSize(path, actual, actualSize))
        return true;
    return !FileDateSize_AreEqual(actual, actualSize, dateTime, size);
}

// Gives 1 when the first file is newer, 2 when the second is, and 3 when they are equal. The time
// matters only on the same day: 1 May 23:00 against 2 May 01:00 gives 2.
int FileSystemFiles_CompareDate(const CFileSystem_File &file1, const CFileSystem_File &file2)
{
    if (file1.dteDate != file2.dteDate)
        return file1.dteDate > file2.dteDate ? 1 : 2;
    if (file1.dteTime != file2.dteTime)
        return file1.dteTime > file2.dteTime ? 1 : 2;
    return 3;
}

namespace {

// The facts File_Times_Get reads its times from (the dates named by dates);
// False when there are none.
bool fileTimes_Facts(const QString &path, HostFileInfo &info, int dates)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    // Folders have times as well, so a trailing "\" is accepted and removed before the look-up.
    if (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    if (p.isEmpty() || FilePath_HasWildcards(p))
        return false;
    info = modFiles_Facts(p, dates);
    return info.exists;
}

} // namespace

bool File_Times_Get(const QString &path, QDateTime &created, QDateTime &lastAccess, QDateTime &lastWrite)
{
    HostFileInfo info;
    if (!fileTimes_Facts(path, info, HostDate_All))
        return false;
    created = wholeSeconds(info.created);
    lastAccess = wholeSeconds(info.lastAccess);
    lastWrite = wholeSeconds(info.lastWrite);
    return true;
}

bool File_CreationTime_Get(const QString &path, QDateTime &created)
{
    // Only the one time is turned into a date (each costs a local-time conversion).
    HostFileInfo info;
    if (!fileTimes_Facts(path, info, HostDate_Created))
        return false;
    created = wholeSeconds(info.created);
    return true;
}

// Asks the host directly and not the kept listings. Test for -1 before masking single attributes,
// since in that value each bit is set.
int File_Attributes_Get(const QString &path)
{
    QString p = path;
    if (p.endsWith(QLatin1Char('\\')) && !isDriveRoot(p))
        p.chop(1);
    if (p.isEmpty() || FilePath_HasWildcards(p))
        return -1;
    const QString host = FilePath_Host(p);
    return host.isEmpty() ? -1 : HostFile_Attributes(host);
}

QString SpecialFolder_Path_Get(int csidl)
{
    return SpecialFolder_ProgramPath_Get(csidl);
}

QString WindowsFolder_Get()
{
    return SpecialFolder_Windows_Get();
}

QString SystemFolder_Get()
{
    const QString windows = SpecialFolder_Windows_Get();
    // Without the test, an unknown Windows folder would turn into the relative path "system32\".
    return windows.isEmpty() ? QString() : windows + QStringLiteral("system32\\");
}

QString Program_Folder_Get()
{
    return Path_ProgramFolder_Get();
}

QString Folder_DeepestExisting_Get(const QString &path, QString *defaultFolder)
{
    QString def = defaultFolder ? *defaultFolder : QString();
    if (def.isEmpty()) {
        def = Program_Folder_Get();
        if (defaultFolder)
            *defaultFolder = def;
    }
    const QString p = FolderPath_WithBackslash(path);
    QStringList parts = p.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // Shortens the path from its end. For "C:\A\B\C" with only C:\A present, it tries C:\A\B\C\,
    // then C:\A\B\, and returns C:\A\. The last try is the drive root; if that fails too, or the
    // path has no parts, the default is returned without a check that it exists.
    for (qsizetype n = parts.size(); n >= 1; --n) {
        const QString level = parts.mid(0, n).join(QLatin1Char('\\')) + QLatin1Char('\\');
        if (Folder_Exists(level))
            return level;
    }
    return def;
}
