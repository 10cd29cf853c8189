// The reads that the variants of one aircraft configuration file share.
#include "simconfig/CAircraft_SharedReads.h"

#include "common/modArrays.h"
#include "common/modBusy.h"
#include "common/modFilePathParts.h"
#include "common/modFiles.h"
#include "common/modFolderListings.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "platform/Drives.h"
#include "platform/DrivesCacheGeneration.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QSet>

QStringList AircraftFolder_Files_Sorted(const QString &folder)
{
    QStringList files;
    QString f = folder;
    double ignored = 0;
    Folder_Files_Get(f, files, false, ignored);
    if (!Value_HasContent(files))
        return {};
    Array_SortByColumn(files, 0, 0, 0);
    return files;
}

AircraftSubfolders AircraftSubfolders_Make(QStringList subfolders,
                                           const std::function<bool(const QString &)> &isUnder)
{
    AircraftSubfolders r;
    r.any = Value_HasContent(subfolders);
    if (!r.any)
        return r;
    Array_SortByColumn(subfolders, 0, 0, 0);
    for (const QString &subfolder : std::as_const(subfolders))
        if (!subfolder.isEmpty() && isUnder(subfolder))
            r.folders.append({subfolder, ConfigPath_Prepared(subfolder)});
    return r;
}

namespace {

// The open setting scopes of this thread and the value the outermost read.
thread_local int tAircraftFilesSettingDepth = 0;
thread_local bool tAircraftFilesNeverInstallThumbnails = true;

bool aircraftFiles_ThumbnailSetting_Read()
{
    return Registry_GetBoolean(RegSection_AddonInstallation(), RegValue_NeverInstallThumbnailBrowserFiles(), true);
}

} // namespace

bool AircraftFiles_FileSize_Get(const QString &path, qint64 &size)
{
    // As File_GetDateTimeAndSize: the kept listings answer first, and
    // whatever they cannot tell goes to it.
    if (path.isEmpty() || FilePath_HasWildcards(path))
        return false;
    HostFileInfo info;
    if (FolderListings_Info(path, info, 0)) {
        if (!info.exists || info.isFolder)
            return false;
        size = info.size;
        return true;
    }
    QDateTime unused;
    return ::File_GetDateTimeAndSize(path, unused, size);
}

bool AircraftFiles_NeverInstallThumbnailFiles()
{
    if (tAircraftFilesSettingDepth > 0)
        return tAircraftFilesNeverInstallThumbnails;
    return aircraftFiles_ThumbnailSetting_Read();
}

AircraftFiles_SettingScope::AircraftFiles_SettingScope()
{
    if (tAircraftFilesSettingDepth == 0)
        tAircraftFilesNeverInstallThumbnails = aircraftFiles_ThumbnailSetting_Read();
    ++tAircraftFilesSettingDepth;
}

AircraftFiles_SettingScope::~AircraftFiles_SettingScope()
{
    --tAircraftFilesSettingDepth;
}

namespace {

// A name that a path keeps as it stands when it is normalised and that the
// drives layer looks up as it stands: not empty, "." or "..", and without
// the trailing dots and blanks both would drop.
bool subfolderName_IsPlain(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const QChar last = name.back();
    return last != QLatin1Char('.') && last != QLatin1Char(' ') && !name.contains(QLatin1Char('/'));
}

// A folder path with a drive whose every part is plain and listable, each
// followed by "\": a path made of it and plain names has those names below
// it, whatever normalising does.
bool subfolderRoot_IsPlain(const QString &folder)
{
    if (folder.size() < 4 || folder.at(1) != QLatin1Char(':') || folder.at(2) != QLatin1Char('\\')
        || !folder.at(0).isLetter() || folder.at(0).unicode() >= 0x80 || !folder.endsWith(QLatin1Char('\\')))
        return false;
    qsizetype start = 3;
    for (qsizetype i = 3; i < folder.size(); ++i) {
        if (folder.at(i) != QLatin1Char('\\'))
            continue;
        const QString part = folder.mid(start, i - start);
        if (!subfolderName_IsPlain(part) || !HostName_IsListable(part))
            return false;
        start = i + 1;
    }
    return true;
}

} // namespace

CAircraft_SharedReads::CAircraft_SharedReads(const QString &configurationFile)
    : m_file(configurationFile)
    , m_folder(Path_GetFolder(configurationFile))
{
    const QString folder = Path_AddBackslash(m_folder);
    if (subfolderRoot_IsPlain(folder))
        m_plainFolder = folder;
}

const ProfileSnapshot &CAircraft_SharedReads::Snapshot()
{
    if (!m_snapshot) {
        m_snapshot.emplace();
        m_snapshot->Load(m_file); // unreadable: every key reads as missing
    }
    return *m_snapshot;
}

bool CAircraft_SharedReads::Lines(QStringList &lines)
{
    if (!m_lines) {
        QStringList read;
        const bool ok = !m_file.isEmpty() && INI_File_ReadToArray(m_file, read);
        m_lines.emplace(ok, read);
    }
    if (m_lines->first)
        lines = m_lines->second;
    return m_lines->first;
}

bool CAircraft_SharedReads::File_Exists(const QString &path)
{
    if (const bool *kept = m_fileExists.Find(path))
        return *kept;
    bool exists = false;
    if (!fileExists_FromListings(path, exists))
        exists = ::File_Exists(path);
    return m_fileExists.Insert(path, QString(), exists);
}

const FolderListing *CAircraft_SharedReads::keptListing(const QString &folder)
{
    // The run drops what it keeps whenever the drives layer forgets anything
    // (a create of the program, a listing found changed on the disk): a
    // listing taken before then answers nothing more, as the file routines
    // and the link-aware test would no longer take it either.
    const quint64 generation = Drives_Cache_Generation();
    if (generation != m_listingsGeneration) {
        m_listings.Clear();
        m_listingsGeneration = generation;
    }
    const std::shared_ptr<const FolderListing> *kept = m_listings.Find(folder);
    if (!kept)
        kept = &m_listings.Insert(folder, QString(), FolderListings_Find(folder));
    return kept->get();
}

bool CAircraft_SharedReads::fileExists_FromListings(const QString &path, bool &exists)
{
    // As File_Exists answers from the kept listings: a name that is there
    // in any letter case (a file or a folder) exists. Only plain names,
    // without wildcards, below the plain aircraft folder are answered here.
    if (m_plainFolder.isEmpty() || path.size() <= m_plainFolder.size() || !path.startsWith(m_plainFolder)
        || path.endsWith(QLatin1Char('\\')) || !FolderListings_Active())
        return false;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    const QString name = path.mid(slash + 1);
    if (!subfolderName_IsPlain(name) || !HostName_IsListable(name))
        return false;
    // Every folder on the way is a plain name too.
    for (qsizetype start = m_plainFolder.size(); start <= slash;) {
        const qsizetype end = path.indexOf(QLatin1Char('\\'), start);
        const QString part = path.mid(start, end - start);
        if (!subfolderName_IsPlain(part) || !HostName_IsListable(part))
            return false;
        start = end + 1;
    }
    const FolderListing *listing = keptListing(path.left(slash + 1));
    if (!listing || !listing->ok)
        return false;
    exists = listing->Find(name) != nullptr;
    return true;
}

bool CAircraft_SharedReads::Folder_Exists(const QString &path)
{
    if (const bool *kept = m_folderExists.Find(path))
        return *kept;
    return m_folderExists.Insert(path, QString(), ::Folder_Exists(path));
}

bool CAircraft_SharedReads::File_GetDateTimeAndSize(const QString &path, QDateTime &dateTime, qint64 &size)
{
    const DateSize *kept = m_dateSizes.Find(path);
    if (!kept) {
        DateSize d;
        d.ok = ::File_GetDateTimeAndSize(path, d.dateTime, d.size);
        kept = &m_dateSizes.Insert(path, QString(), std::move(d));
    }
    if (!kept->ok)
        return false;
    dateTime = kept->dateTime;
    size = kept->size;
    return true;
}

bool CAircraft_SharedReads::File_Size(const QString &path, qint64 &size)
{
    if (const DateSize *dated = m_dateSizes.Find(path)) {
        if (!dated->ok)
            return false;
        size = dated->size;
        return true;
    }
    const std::optional<qint64> *kept = m_sizes.Find(path);
    if (!kept) {
        qint64 found = 0;
        kept = &m_sizes.Insert(path, QString(),
                               AircraftFiles_FileSize_Get(path, found) ? std::optional<qint64>(found) : std::nullopt);
    }
    if (!kept->has_value())
        return false;
    size = **kept;
    return true;
}

bool CAircraft_SharedReads::Path_IsUnderFolder(const QString &path, const QString &folder)
{
    if (const bool *kept = m_underFolder.Find(path, folder))
        return *kept;
    bool under = false;
    if (!underAircraftFolder_FromListings(path, folder, under) && !underAncestor_FromListings(path, folder, under))
        under = ::Path_IsUnderFolder(path, folder);
    return m_underFolder.Insert(path, folder, under);
}

bool CAircraft_SharedReads::underAncestor_FromListings(const QString &path, const QString &folder, bool &under)
{
    // A path of plain names below the aircraft folder, asked against a
    // folder that holds the aircraft folder and begins its path (the
    // simulator's, for the tree of a panel or sound): the link-aware test
    // looks at each part below that folder in the run's kept listings (or
    // once on the host), the aircraft folder's own parts as the plain names
    // below it. What those parts are is kept only as long as the run keeps
    // its listings, and a link on the way is left to that test, which looks
    // at where it leads each time.
    if (m_plainFolder.isEmpty() || path.size() <= m_plainFolder.size() || !path.startsWith(m_plainFolder)
        || folder.size() >= m_plainFolder.size() || !folder.endsWith(QLatin1Char('\\'))
        || !m_plainFolder.startsWith(folder) || !FolderListings_Active())
        return false;
    const quint64 generation = Drives_Cache_Generation();
    if (generation != m_waysDownGeneration) {
        m_waysDown.Clear();
        m_waysDownGeneration = generation;
    }
    const WayDown *kept = m_waysDown.Find(folder);
    if (!kept)
        kept = &m_waysDown.Insert(folder, QString(), wayDown_FromListings(folder));
    switch (*kept) {
    case WayDown::Unknown:
        return false;
    case WayDown::Missing:
        under = true; // nothing below a missing folder
        return true;
    case WayDown::Plain:
        break;
    }
    return underAircraftFolder_FromListings(path, m_plainFolder, under);
}

CAircraft_SharedReads::WayDown CAircraft_SharedReads::wayDown_FromListings(const QString &folder) const
{
    QString current = folder;
    for (qsizetype start = folder.size(); start < m_plainFolder.size();) {
        const qsizetype end = m_plainFolder.indexOf(QLatin1Char('\\'), start);
        const QString name = m_plainFolder.mid(start, end - start);
        bool found = false, link = false;
        if (!FolderListings_PartKind(current, name, found, link) || (found && link))
            return WayDown::Unknown;
        if (!found)
            return WayDown::Missing;
        current += name;
        current += QLatin1Char('\\');
        start = end + 1;
    }
    return WayDown::Plain;
}

bool CAircraft_SharedReads::underAircraftFolder_FromListings(const QString &path, const QString &folder, bool &under)
{
    // The folder's own parts are plain and the path adds plain names to it:
    // it lies below the folder whatever normalising does, and only a link
    // below the folder could lead out of it. Path_IsUnderFolder then asks
    // the same kept listings, part by part from the folder down: a part
    // that is not there ends the test (nothing below it exists), a plain
    // folder goes on to the next part.
    if (m_plainFolder.isEmpty() || folder != m_plainFolder || path.size() <= folder.size()
        || !path.startsWith(folder) || !FolderListings_Active())
        return false;
    QString current = folder;
    qsizetype start = folder.size();
    while (start < path.size()) {
        qsizetype end = path.indexOf(QLatin1Char('\\'), start);
        if (end < 0)
            end = path.size();
        const QString name = path.mid(start, end - start);
        if (!subfolderName_IsPlain(name) || !HostName_IsListable(name))
            return false;
        const FolderListing *listing = keptListing(current);
        if (!listing || !listing->ok)
            return false;
        bool dangling = false;
        const FolderEntry *entry = listing->Find(name, &dangling);
        // A dangling link (or a loop of links) is there, and a link: the
        // link-aware test looks at it.
        if (dangling)
            return false;
        if (!entry) {
            under = true;
            return true;
        }
        if (entry->info.isSymLink)
            return false;
        if (end + 1 >= path.size()) {
            under = true;
            return true;
        }
        current += name;
        current += QLatin1Char('\\');
        start = end + 1;
    }
    return false;
}

const QStringList &CAircraft_SharedReads::Files_Sorted(const QString &folder)
{
    auto it = m_files.constFind(folder);
    if (it == m_files.constEnd())
        it = m_files.insert(folder, AircraftFolder_Files_Sorted(folder));
    return it.value();
}

namespace {

// The walk of Folder_Subfolders_Get, which also notes the subfolders
// reached through plain names only, none of them a link: such a folder lies
// below the folder walked, which spares it the link-aware test.
struct SubfolderWalk {
    QStringList found;
    QStringList plain; // in walk order

    // True when the walk noted the subfolder as reached through plain names.
    bool isPlain(const QString &subfolder)
    {
        // A large tree gets an index; an aircraft's few folders are compared in a row.
        if (plain.size() > 32) {
            if (plainIndex.isEmpty())
                plainIndex = QSet<QString>(plain.cbegin(), plain.cend());
            return plainIndex.contains(subfolder);
        }
        for (const QString &p : std::as_const(plain))
            if (p.size() == subfolder.size() && p == subfolder)
                return true;
        return false;
    }

    void walk(const QString &folder, const QString &canonical, bool plainAbove, QSet<QString> &onWalk)
    {
        // The folder's entries as Folder_Entries_Get gives them for "*.*":
        // a listing the run keeps is read in place, without copying it.
        std::shared_ptr<const FolderListing> listing;
        if (FolderListings_Active())
            listing = FolderListings_Find(folder);
        QList<FolderEntry> read;
        if (!listing)
            Folder_Entries_Get(folder, QStringLiteral("*.*"), read);
        const QList<FolderEntry> &entries = !listing ? read : listing->ok ? listing->entries : read;
        struct Child {
            QString path;
            QString canonical;
            bool plain;
        };
        QList<Child> children;
        for (const FolderEntry &e : std::as_const(entries)) {
            if (!e.info.isFolder)
                continue;
            QString child;
            child.reserve(folder.size() + e.name.size() + 1);
            child.append(folder).append(e.name).append(QLatin1Char('\\'));
            // As Folder_Subfolders_Get: a folder already on the walk (a link
            // back up the tree) is neither listed nor walked, and one that is
            // no link lies where its name says.
            QString childCanonical = FolderWalk_CanonicalChild(canonical, e, child);
            if (childCanonical.isEmpty() || onWalk.contains(childCanonical))
                continue;
            Array_Item_Append(child, found);
            const bool childPlain = plainAbove && !e.info.isSymLink && subfolderName_IsPlain(e.name);
            if (childPlain)
                plain.append(child);
            children.append(Child{std::move(child), std::move(childCanonical), childPlain});
        }
        for (const Child &c : std::as_const(children)) {
            onWalk.insert(c.canonical);
            walk(c.path, c.canonical, c.plain, onWalk);
            onWalk.remove(c.canonical);
        }
    }

private:
    QSet<QString> plainIndex;
};

} // namespace

const AircraftSubfolders &CAircraft_SharedReads::Subfolders_Collected(const QString &folder)
{
    if (const AircraftSubfolders *kept = m_subfoldersCollected.Find(folder))
        return *kept;
    const QString top = FolderPath_WithBackslash(folder);
    Busy_YieldSometimes();
    QSet<QString> onWalk;
    const QString canonical = FolderWalk_CanonicalTop(top);
    if (!canonical.isEmpty())
        onWalk.insert(canonical);
    SubfolderWalk w;
    w.walk(top, canonical, true, onWalk);
    const QString under = Path_AddBackslash(folder);
    // The aircraft folder's own test was made when the reads were.
    const bool plainRoot =
        under == top && (folder == m_folder ? !m_plainFolder.isEmpty() : subfolderRoot_IsPlain(under));
    return m_subfoldersCollected.Insert(
        folder, QString(), AircraftSubfolders_Make(w.found, [&](const QString &subfolder) {
            return (plainRoot && w.isPlain(subfolder)) || this->Path_IsUnderFolder(subfolder, under);
        }));
}

bool CAircraft_SharedReads::NeverInstallThumbnailFiles()
{
    if (!m_thumbnails)
        m_thumbnails = AircraftFiles_NeverInstallThumbnailFiles();
    return *m_thumbnails;
}

bool CAircraft_SharedReads::UniqueFolder(const QString &category, const QString &name, QString &folder) const
{
    const QString *kept = m_uniqueFolders.Find(category, name);
    if (!kept)
        return false;
    folder = *kept;
    return true;
}

void CAircraft_SharedReads::UniqueFolder_Remember(const QString &category, const QString &name, const QString &folder)
{
    if (!m_uniqueFolders.Find(category, name))
        m_uniqueFolders.Insert(category, name, folder);
}

QString AircraftReads_Values(std::initializer_list<QString> values)
{
    qsizetype size = 0;
    for (const QString &value : values)
        size += 2 + value.size();
    QString joined;
    joined.reserve(size);
    for (const QString &value : values) {
        const auto length = quint32(value.size());
        joined += QChar(char16_t(length & 0xffff));
        joined += QChar(char16_t(length >> 16));
        joined += value;
    }
    return joined;
}

const QStringList *CAircraft_SharedReads::Derived(const QString &kind, const QString &values) const
{
    return m_derived.Find(values, kind);
}

void CAircraft_SharedReads::Derived_Remember(const QString &kind, const QString &values, const QStringList &result)
{
    if (!m_derived.Find(values, kind))
        m_derived.Insert(values, kind, result);
}

bool CAircraft_SharedReads::Effects(QStringList &effects) const
{
    if (!m_effects)
        return false;
    effects = *m_effects;
    return true;
}

void CAircraft_SharedReads::Effects_Remember(const QStringList &effects)
{
    m_effects = effects;
}

std::optional<double> CAircraft_SharedReads::Collected_SizeTotal(const CAddon_ItemGroup &group, const QString &kind,
                                                                 const QString &folder) const
{
    if (m_group != &group)
        return std::nullopt;
    if (const double *kept = m_collected.Find(folder, kind))
        return *kept;
    return std::nullopt;
}

void CAircraft_SharedReads::Collected_Remember(const CAddon_ItemGroup &group, const QString &kind,
                                               const QString &folder, double repeatSizeTotal)
{
    if (m_group != &group) {
        m_group = &group;
        m_collected.Clear();
    }
    if (!m_collected.Find(folder, kind))
        m_collected.Insert(folder, kind, repeatSizeTotal);
}

ConfigPath_Prepared CAircraft_SharedReads::Prepared(const QString &folder)
{
    if (const ConfigPath_Prepared *kept = m_prepared.Find(folder))
        return *kept;
    return m_prepared.Insert(folder, QString(), ConfigPath_Prepared(folder));
}
