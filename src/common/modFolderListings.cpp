// Folder listings kept for the length of one read-only run.
#include "common/modFolderListings.h"

#include "platform/Drives.h"

namespace {

struct FolderListingsMemo {
    int depth = 0;
    quint64 generation = 0; // the drives layer's, when the listings were kept
    QHash<QString, std::shared_ptr<const FolderListing>> byProgramPath;
    QHash<QString, std::shared_ptr<const FolderListing>> byHostPath;

    void forget()
    {
        byProgramPath.clear();
        byHostPath.clear();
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

} // namespace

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
    if (const auto it = m.byProgramPath.constFind(programFolder); it != m.byProgramPath.constEnd())
        return it.value();
    if (!hostFolder.isEmpty())
        if (const auto it = m.byHostPath.constFind(hostFolder); it != m.byHostPath.constEnd())
            return it.value();
    return nullptr;
}

void FolderListings_Keep(const QString &programFolder, const QString &hostFolder,
                         const std::shared_ptr<const FolderListing> &listing)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || !listing)
        return;
    m.check();
    m.byProgramPath.insert(programFolder, listing);
    if (!hostFolder.isEmpty())
        m.byHostPath.insert(hostFolder, listing);
}

bool FolderListings_Info(const QString &programPath, HostFileInfo &info)
{
    FolderListingsMemo &m = gFolderListingsMemo;
    if (m.depth == 0 || m.byProgramPath.isEmpty())
        return false;
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0 || slash + 1 >= programPath.size())
        return false;
    const QString name = programPath.mid(slash + 1);
    // Names the drives layer would change before looking them up ("x.",
    // "x ", ".", "..") or that hold another separator are left to the disk.
    const QChar last = name.back();
    if (last == QLatin1Char('.') || last == QLatin1Char(' ') || name.contains(QLatin1Char('/')))
        return false;
    m.check();
    const auto it = m.byProgramPath.constFind(programPath.left(slash + 1));
    if (it == m.byProgramPath.constEnd() || !it.value()->ok)
        return false;
    const FolderListing &listing = *it.value();
    const auto at = listing.byName.constFind(name);
    if (at == listing.byName.constEnd())
        return false; // another letter case, or not there: the disk tells
    info = listing.entries.at(at.value()).info;
    return true;
}
