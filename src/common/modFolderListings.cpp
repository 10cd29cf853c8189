// Folder listings kept for the length of one read-only run.
#include "common/modFolderListings.h"

#include "common/modFiles.h"

#include "platform/Drives.h"
#include "platform/DrivesCacheGeneration.h"
#include "platform/HostPathBytes.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

namespace {

struct FolderListingsMemo {
    int depth = 0;
    quint64 generation = 0; // the drives layer's, when the listings were kept
    QHash<QString, std::shared_ptr<const FolderListing>> byProgramPath;
    QHash<QString, std::shared_ptr<const FolderListing>> byHostPath;
    QHash<QString, KeptProfileFile> profileFiles;
    // Parts of paths looked up on their own (their folder's listing is not
    // kept): program path -> what it is.
    struct PartKind {
        bool found = false;
        bool isLink = false;
    };
    QHash<QString, PartKind> partKinds;
    QHash<QString, QString> canonicals; // program folder ("...\\") -> canonical host path ("" when missing)
    // Folders ("...\\", as spelt) found not there, or not a folder: nothing
    // below them is there. Those found there need no second look.
    QSet<QString> missingFolders;
    QSet<QString> presentFolders;
    // The folders found last by folderListings_Lookup: the work of one item
    // asks for the same few folders many times in a row, and comparing a
    // long path is cheaper than hashing it.
    struct RecentFolder {
        QString programFolder;
        std::shared_ptr<const FolderListing> listing;
    };
    RecentFolder recent[2];

    void recent_Forget()
    {
        for (RecentFolder &r : recent)
            r = RecentFolder();
    }
    // Inserts or replaces the listing kept for a program spelling.
    void byProgramPath_Insert(const QString &programFolder, const std::shared_ptr<const FolderListing> &listing)
    {
        recent_Forget();
        byProgramPath.insert(programFolder, listing);
    }

    void forget()
    {
        recent_Forget();
        byProgramPath.clear();
        byHostPath.clear();
        profileFiles.clear();
        partKinds.clear();
        canonicals.clear();
        missingFolders.clear();
        presentFolders.clear();
    }
    // Drops what was kept when the drives layer has forgotten anything since.
    void check()
    {
        const quint64 now = Drives_Cache_Generation();
        if (now != generation) {
            forget();
            generation = now;
        }
    }
};

thread_local FolderListingsMemo gFolderListingsMemo;

// A name that the drives layer looks up as it stands: not one it would trim
// ("x.", "x "), no "." or "..", nothing a listing leaves out.
bool folderListings_PlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QChar last = name.back();
    return last != QLatin1Char('.') && last != QLatin1Char(' ') && !name.contains(QLatin1Char('/'))
        && HostName_IsListable(name);
}

// The kept listing of a program folder ("...\"), found through its parent's
// when the spelling is new; the spelling is remembered for the next time.
// When none is kept but the kept listing of its parent holds it as a folder,
// placed (when given) receives the host path it lies at there.
std::shared_ptr<const FolderListing> folderListings_Lookup(FolderListingsMemo &m, const QString &programFolder,
                                                           int depth = 0, QString *placed = nullptr)
{
    for (const FolderListingsMemo::RecentFolder &r : m.recent)
        if (r.listing && r.programFolder == programFolder)
            return r.listing;
    if (const auto it = m.byProgramPath.constFind(programFolder); it != m.byProgramPath.constEnd()) {
        m.recent[1] = std::move(m.recent[0]);
        m.recent[0] = {programFolder, it.value()};
        return it.value();
    }
    // Only a few levels up: the run lists folders from the top down.
    if (depth > 2 || programFolder.size() < 2)
        return nullptr;
    const qsizetype slash = programFolder.lastIndexOf(QLatin1Char('\\'), programFolder.size() - 2);
    if (slash < 0)
        return nullptr;
    const QString name = programFolder.mid(slash + 1, programFolder.size() - slash - 2);
    if (!folderListings_PlainName(name))
        return nullptr;
    const std::shared_ptr<const FolderListing> parent =
        folderListings_Lookup(m, programFolder.left(slash + 1), depth + 1);
    if (!parent || !parent->ok)
        return nullptr;
    const FolderEntry *entry = parent->Find(name);
    if (!entry || !entry->info.isFolder)
        return nullptr;
    QString host = HostPath_Join(parent->hostFolder, entry->name);
    const auto it = m.byHostPath.constFind(host);
    if (it == m.byHostPath.constEnd()) {
        if (placed)
            *placed = std::move(host);
        return nullptr;
    }
    m.byProgramPath_Insert(programFolder, it.value());
    return it.value();
}

// Folders with more entries than this get indexes.
constexpr qsizetype kFolderListing_LinearLimit = 16;

// One character as Name_UpperNtfs gives it.
char16_t folderListings_UpperChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
    return c.isSurrogate() ? u : c.toUpper().unicode();
}

// True when both names have the same Name_UpperNtfs form.
bool folderListings_SameUpper(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (folderListings_UpperChar(a.at(i)) != folderListings_UpperChar(b.at(i)))
            return false;
    return true;
}

} // namespace

void FolderListing::index(const QString &name, qsizetype at)
{
    m_byName.insert(name, at);
    const QString upper = Name_UpperNtfs(name);
    if (!m_byUpper.contains(upper))
        m_byUpper.insert(upper, at);
}

void FolderListing::Add(const FolderEntry &entry)
{
    // A dangling link is no entry, but the drives layer may still resolve a
    // name to it: it is indexed as "not there".
    const bool dangling = !entry.info.exists;
    if (!m_indexed && (dangling || entries.size() >= kFolderListing_LinearLimit)) {
        m_indexed = true;
        for (qsizetype i = 0; i < entries.size(); ++i)
            index(entries.at(i).name, i);
    }
    if (m_indexed)
        index(entry.name, dangling ? -1 : entries.size());
    if (!dangling)
        entries.append(entry);
}

const FolderEntry *FolderListing::Find(const QString &name, bool *dangling) const
{
    if (dangling)
        *dangling = false;
    if (!m_indexed) {
        for (const FolderEntry &e : entries)
            if (e.name == name)
                return &e;
        for (const FolderEntry &e : entries)
            if (folderListings_SameUpper(e.name, name))
                return &e;
        return nullptr;
    }
    auto it = m_byName.constFind(name);
    if (it == m_byName.constEnd()) {
        it = m_byUpper.constFind(Name_UpperNtfs(name));
        if (it == m_byUpper.constEnd())
            return nullptr;
    }
    if (it.value() < 0) {
        if (dangling)
            *dangling = true;
        return nullptr;
    }
    return &entries.at(it.value());
}

FolderListings_Scope::FolderListings_Scope()
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth++ == 0) {
        m.forget();
        m.generation = Drives_Cache_Generation();
    }
}

FolderListings_Scope::~FolderListings_Scope()
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (--m.depth == 0)
        m.forget();
}

bool FolderListings_Active()
{
    return gFolderListingsMemo.depth > 0;
}

std::shared_ptr<const FolderListing> FolderListings_Find(const QString &programFolder, const QString &hostFolder)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0)
        return nullptr;
    m.check();
    if (hostFolder.isEmpty())
        return folderListings_Lookup(m, programFolder);
    const auto it = m.byHostPath.constFind(hostFolder);
    if (it == m.byHostPath.constEnd())
        return nullptr;
    m.byProgramPath_Insert(programFolder, it.value());
    return it.value();
}

std::shared_ptr<const FolderListing> FolderListings_FindForRead(const QString &programFolder, QString &hostFolder)
{
    hostFolder.clear();
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0)
        return nullptr;
    m.check();
    return folderListings_Lookup(m, programFolder, 0, &hostFolder);
}

void FolderListings_Keep(const QString &programFolder, const std::shared_ptr<const FolderListing> &listing)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || !listing)
        return;
    m.check();
    m.byProgramPath_Insert(programFolder, listing);
    if (!listing->hostFolder.isEmpty())
        m.byHostPath.insert(listing->hostFolder, listing);
}

namespace {

// FolderListings_Entry; dangling, when given, says whether the name resolves
// to a dangling link.
bool folderListings_Entry(const QString &programFolder, const QString &name, bool &found, FolderEntry &entry,
                          bool *dangling)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || m.byProgramPath.isEmpty() || !folderListings_PlainName(name))
        return false;
    m.check();
    const std::shared_ptr<const FolderListing> listing = folderListings_Lookup(m, programFolder);
    if (!listing || !listing->ok)
        return false;
    const FolderEntry *e = listing->Find(name, dangling);
    found = e != nullptr;
    if (e)
        entry = *e;
    return true;
}

} // namespace

bool FolderListings_Entry(const QString &programFolder, const QString &name, bool &found, FolderEntry &entry)
{
    return folderListings_Entry(programFolder, name, found, entry, nullptr);
}

bool FolderListings_PartKind(const QString &programFolder, const QString &name, bool &found, bool &isLink)
{
    FolderEntry entry;
    bool dangling = false;
    if (folderListings_Entry(programFolder, name, found, entry, &dangling)) {
        // A dangling link (or a loop of links) has no entry in a listing,
        // but it is there, and it is a link.
        isLink = (found && entry.info.isSymLink) || dangling;
        found = found || dangling;
        return true;
    }
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || !folderListings_PlainName(name))
        return false;
    m.check();
    const QString path = programFolder + name;
    auto it = m.partKinds.constFind(path);
    if (it == m.partKinds.constEnd()) {
        FolderListingsMemo::PartKind kind;
        const QString host = HostPath_FromProgramPath(path);
        struct stat st {};
        if (!host.isEmpty() && ::lstat(HostPathBytes(host).constData(), &st) == 0) {
            kind.found = true;
            kind.isLink = S_ISLNK(st.st_mode);
        }
        it = m.partKinds.insert(path, kind);
    }
    found = it->found;
    isLink = it->isLink;
    return true;
}

namespace {

// The kept listing of a path's folder and the entry the path's last part
// resolves to (nullptr when not there); False when the kept listings cannot tell.
bool folderListings_Resolve(const QString &programPath, std::shared_ptr<const FolderListing> &listing,
                            const FolderEntry *&entry)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || m.byProgramPath.isEmpty())
        return false;
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0)
        return false;
    const QString name = programPath.mid(slash + 1);
    if (!folderListings_PlainName(name))
        return false;
    m.check();
    listing = folderListings_Lookup(m, programPath.left(slash + 1));
    if (!listing || !listing->ok)
        return false;
    entry = listing->Find(name);
    return true;
}

// How many folders FolderListings_Missing_Note climbs from one path.
constexpr int kFolderListings_MissingClimb = 8;

// A program path with a drive ("X:\\..."). A host path ("/...") may hold
// "\\" as a plain character: those are left to the disk.
bool folderListings_OnDrive(const QString &programPath)
{
    return programPath.size() > 3 && programPath.at(1) == QLatin1Char(':') && programPath.at(2) == QLatin1Char('\\');
}

// True when a folder above the path was found not there in this run and
// every part below that folder is a plain name ("..", "." and names the
// drives layer would trim could lead back out of it).
bool folderListings_UnderMissingFolder(const QString &programPath)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0)
        return false;
    m.check();
    if (m.missingFolders.isEmpty() || !folderListings_OnDrive(programPath))
        return false;
    qsizetype end = programPath.size();
    // The parts and folders are looked at where they stand in the path (a
    // refill asks this for every row).
    const QChar *text = programPath.constData();
    for (int depth = 0; depth < kFolderListings_MissingClimb && end > 3; ++depth) {
        const qsizetype slash = programPath.lastIndexOf(QLatin1Char('\\'), end - 1);
        if (slash < 2 || !folderListings_PlainName(QString::fromRawData(text + slash + 1, end - slash - 1)))
            return false;
        if (m.missingFolders.contains(QString::fromRawData(text, slash + 1)))
            return true;
        end = slash;
    }
    return false;
}

} // namespace

bool FolderListings_HostPath(const QString &programPath, QString &hostPath, bool &found)
{
    std::shared_ptr<const FolderListing> listing;
    const FolderEntry *entry = nullptr;
    if (!folderListings_Resolve(programPath, listing, entry))
        return false;
    found = entry != nullptr;
    if (entry)
        hostPath = HostPath_Join(listing->hostFolder, entry->name);
    return true;
}

bool FolderListings_Info(const QString &programPath, HostFileInfo &info, int dates)
{
    std::shared_ptr<const FolderListing> listing;
    const FolderEntry *entry = nullptr;
    if (folderListings_Resolve(programPath, listing, entry)) {
        info = entry ? entry->info : HostFileInfo();
        if (entry && dates)
            HostFileTimes_Dates_Set(entry->times, dates, info);
        return true;
    }
    if (folderListings_UnderMissingFolder(programPath)) {
        info = HostFileInfo();
        return true;
    }
    return false;
}

void FolderListings_Missing_Note(const QString &programPath)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || !folderListings_OnDrive(programPath))
        return;
    m.check();
    // Nothing is below the path itself either.
    if (folderListings_PlainName(programPath.mid(programPath.lastIndexOf(QLatin1Char('\\')) + 1)))
        m.missingFolders.insert(programPath + QLatin1Char('\\'));
    // Up through the folders that are not there, to the first that is.
    QString path = programPath;
    for (int depth = 0; depth < kFolderListings_MissingClimb; ++depth) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
        // The drive's root is there or the drive is unknown: the look-up said so.
        if (slash <= 2 || !folderListings_PlainName(path.mid(slash + 1)))
            return;
        const QString folder = path.left(slash + 1);
        if (m.missingFolders.contains(folder) || m.presentFolders.contains(folder))
            return;
        path = path.left(slash);
        HostFileInfo info;
        if (!FolderListings_Info(path, info, 0))
            info = HostFile_Info(FilePath_Host(path), 0);
        // The drives layer may have forgotten something on the way.
        m.check();
        if (info.exists && info.isFolder) {
            m.presentFolders.insert(folder);
            return;
        }
        m.missingFolders.insert(folder);
    }
}

KeptProfileFile *FolderListings_ProfileFile(const QString &programPath)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0)
        return nullptr;
    m.check();
    const auto it = m.profileFiles.find(programPath);
    if (it == m.profileFiles.end())
        return nullptr;
    if (it->writes != TextFile_Writes_Count()) {
        m.profileFiles.erase(it);
        return nullptr;
    }
    return &it.value();
}

void FolderListings_ProfileFile_Drop(const QString &programPath)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth > 0)
        m.profileFiles.remove(programPath);
}

KeptProfileFile *FolderListings_KeepProfileFile(const QString &programPath, const QStringList &lines,
                                                const TextFileFormat &format)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0)
        return nullptr;
    m.check();
    KeptProfileFile &kept = m.profileFiles[programPath];
    kept.writes = TextFile_Writes_Count();
    kept.lines = lines;
    kept.format = format;
    kept.index.reset();
    kept.keyReads = 0;
    return &kept;
}

bool FolderListings_ReadLines(const QString &programPath, QStringList &lines, TextFileFormat *format,
                              KeptProfileFile **kept)
{
    if (kept)
        *kept = nullptr;
    if (!FolderListings_Active())
        return TextFile_ReadLines(programPath, lines, format);
    KeptProfileFile *read = FolderListings_ProfileFile(programPath);
    if (!read) {
        TextFileFormat found;
        QString host;
        bool there = false;
        if (FolderListings_HostPath(programPath, host, there)) {
            if (!there) {
                lines.clear();
                return false;
            }
            if (!TextFile_ReadLinesHost(host, programPath, lines, &found))
                return false;
        } else if (!TextFile_ReadLines(programPath, lines, &found)) {
            return false;
        }
        read = FolderListings_KeepProfileFile(programPath, lines, found);
    } else {
        lines = read->lines;
    }
    if (format)
        *format = read->format;
    if (kept)
        *kept = read;
    return true;
}

QString FolderListings_CanonicalHost(const QString &programFolder)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || programFolder.isEmpty())
        return QString();
    m.check();
    const QString folder =
        programFolder.endsWith(QLatin1Char('\\')) ? programFolder : programFolder + QLatin1Char('\\');
    if (const auto it = m.canonicals.constFind(folder); it != m.canonicals.constEnd())
        return it.value();
    QString canonical;
    bool derived = false;
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('\\'), folder.size() - 2);
    if (slash > 2) {
        const QString parentFolder = folder.left(slash + 1);
        const QString name = folder.mid(slash + 1, folder.size() - slash - 2);
        bool found = false;
        FolderEntry entry;
        // Only through a kept listing: no look-up on the host for the parent.
        if (m.byProgramPath.contains(parentFolder) && FolderListings_Entry(parentFolder, name, found, entry)) {
            if (found && entry.info.isFolder && !entry.info.isSymLink) {
                const QString parent = FolderListings_CanonicalHost(parentFolder);
                if (!parent.isEmpty()) {
                    canonical = HostPath_Join(parent, entry.name);
                    derived = true;
                }
            }
        }
    }
    if (!derived)
        canonical = QFileInfo(FilePath_Host(folder)).canonicalFilePath();
    m.canonicals.insert(folder, canonical);
    return canonical;
}
