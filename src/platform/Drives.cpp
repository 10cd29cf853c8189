#include "platform/Drives.h"
#include "platform/DrivesCacheGeneration.h"
#include "platform/HostFolder.h"
#include "platform/HostPathBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// One code unit as Name_UpperNtfs gives it.
inline char16_t FoldUnit(char16_t c)
{
    return Char_UpperNtfs(QChar(c));
}

// A listed name as a key: names that differ only in letter case are the same
// key. Hashing and comparing fold as they go, so neither a listing nor a
// look-up makes an upper-cased copy of a name.
struct FoldedName {
    QString name;
};

size_t qHash(const FoldedName &key, size_t seed) noexcept
{
    quint64 h = 14695981039346656037ULL ^ quint64(seed);
    for (const QChar ch : key.name) {
        h ^= FoldUnit(ch.unicode());
        h *= 1099511628211ULL;
    }
    // The table takes the low bits: mix the high ones in.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return size_t(h);
}

bool operator==(const FoldedName &a, const FoldedName &b) noexcept
{
    const qsizetype n = a.name.size();
    if (n != b.name.size())
        return false;
    const QChar *x = a.name.constData();
    const QChar *y = b.name.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] != y[i] && FoldUnit(x[i].unicode()) != FoldUnit(y[i].unicode()))
            return false;
    }
    return true;
}

// A key that looks a name up without copying it (the text must outlive the key).
FoldedName FoldedView(QStringView name)
{
    return {QString::fromRawData(name.data(), name.size())};
}

// The names of one folder that are equal but for letter case: nearly always one.
struct DirNode;
struct ListedNames {
    QString first;      // the first in NTFS listing order
    QStringList others; // the rest, in that order
    // The cached node of the folder named first, once a resolution went
    // through it. Every deletion of a node drops or replaces its parent's
    // listing, and this with it.
    DirNode *firstNode = nullptr;
    bool operator==(const ListedNames &o) const { return first == o.first && others == o.others; }
    bool contains(const QString &name) const { return first == name || others.contains(name); }
};

// What tells a folder listing from a newer one: the folder's identity and
// its change time (any entry added, removed or renamed moves it).
struct FolderStamp {
    qint64 ctime = -1; // ns; -1 never matches
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FolderStamp &o) const
    {
        return ctime == o.ctime && ctime != -1 && device == o.device && inode == o.inode;
    }
};

// One cached host folder: its listing (names keyed without regard to letter
// case) and the folders below it that resolutions went through.
struct DirNode {
    QByteArray hostPath; // encoded, as stat() takes it
    bool listed = false;
    FolderStamp stamp; // of the folder when it was listed
    QHash<FoldedName, ListedNames> listing;
    QHash<QString, DirNode *> children;
    ~DirNode() { qDeleteAll(children); }
    void forgetListing()
    {
        listed = false;
        stamp = FolderStamp();
        listing.clear();
    }
};

// The folder node of a drive, kept while no node has been deleted since.
struct DriveNode {
    DirNode *node = nullptr;
    quint64 epoch = 0;
};

// A whole-path answer and the folder that held its last part: the answer
// holds while that folder keeps its stamp (a folder above it renamed or
// replaced takes the folder's path or identity with it).
struct MemoEntry {
    QString hostPath;
    quint64 generation = 0;
    DirNode *lastFolder = nullptr; // nullptr for a drive root
};

// A few folders whose entries changed lately, each with its canonical form.
// A form stays known until a change at or above its folder, as written or in
// its canonical form, goes through the cache (a folder renamed or removed
// drops the forms within it); a link told of drops them all, as it may lead
// anywhere.
class ChangedFolders
{
public:
    const QString *canonicalOf(const QString &folder)
    {
        for (size_t i = 0; i < m_count; ++i) {
            if (m_entries[i].folder != folder)
                continue;
            // The latest first.
            std::rotate(m_entries.begin(), m_entries.begin() + qsizetype(i), m_entries.begin() + qsizetype(i) + 1);
            return &m_entries[0].canonical;
        }
        return nullptr;
    }
    void remember(const QString &folder, const QString &canonical)
    {
        forget([&](const Entry &e) { return e.folder == folder; });
        if (m_count == m_entries.size())
            --m_count; // the oldest goes
        std::move_backward(m_entries.begin(), m_entries.begin() + qsizetype(m_count),
                           m_entries.begin() + qsizetype(m_count) + 1);
        m_entries[0] = {folder, canonical};
        ++m_count;
    }
    // Forgets the folders that are the changed path or lie below it, as
    // written or in their canonical forms.
    void forgetWithin(const QString &changed)
    {
        if (changed == QLatin1String("/")) {
            clear();
            return;
        }
        const QString below = changed + QLatin1Char('/');
        const auto within = [&](const QString &path) { return path == changed || path.startsWith(below); };
        forget([&](const Entry &e) { return within(e.folder) || within(e.canonical); });
    }
    // Forgets the folders that are, or lie in, one of the named entries of
    // base, as written or in their canonical forms.
    void forgetInEntries(const QString &base, const QStringList &names)
    {
        const QString prefix = base == QLatin1String("/") ? base : base + QLatin1Char('/');
        const auto inEntries = [&](const QString &path) {
            if (!path.startsWith(prefix))
                return false;
            const QStringView rest = QStringView(path).mid(prefix.size());
            const QStringView first = rest.left(rest.indexOf(QLatin1Char('/')));
            return !first.isEmpty() && names.contains(first);
        };
        forget([&](const Entry &e) { return inEntries(e.folder) || inEntries(e.canonical); });
    }
    void clear()
    {
        for (size_t i = 0; i < m_count; ++i)
            m_entries[i] = Entry();
        m_count = 0;
    }

private:
    struct Entry {
        QString folder, canonical;
    };
    template <class Gone>
    void forget(const Gone &gone)
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_count; ++i)
            if (!gone(m_entries[i]))
                m_entries[kept++] = std::move(m_entries[i]);
        for (size_t i = kept; i < m_count; ++i)
            m_entries[i] = Entry();
        m_count = kept;
    }
    std::array<Entry, 4> m_entries;
    size_t m_count = 0;
};

struct DrivesState {
    DrivesState() { root.hostPath = "/"; }
    std::mutex mutex;
    bool loaded = false;
    std::string envPrefix; // WINEPREFIX as last seen
    bool envPrefixSet = false;
    std::string envHome;
    QString prefix;
    QList<DriveMapEntry> drives;
    QString roots[26];
    DirNode root; // the host's "/"
    QHash<QString, MemoEntry> memo; // program path -> fully resolved host path
    quint64 generation = 1;
    // The folders of the last invalidated paths and their canonical forms,
    // the latest first: the program changes many entries of one folder in a
    // row, or of a few in turn (a file extracted into one folder is moved
    // into another).
    ChangedFolders changedFolders;
    qint64 listedNames = 0; // names read into listings since the cache was last cleared
    quint64 nodeEpoch = 1; // moves whenever a cached folder node is deleted
    DriveNode driveNodes[26];
};

DrivesState &state()
{
    static DrivesState s;
    return s;
}

constexpr int MemoLimit = 200000;
// Past this many listed names the whole cache starts afresh (a walk over a
// large tree must not keep every listing).
constexpr qint64 ListedNamesLimit = 2000000;

FolderStamp StampOf(const struct stat &st)
{
    FolderStamp f;
    f.ctime = qint64(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    f.device = quint64(st.st_dev);
    f.inode = quint64(st.st_ino);
    return f;
}

qint64 NowNs()
{
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

constexpr int kFolderOpenFlags = O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC;

// The folder's entries ("." and ".." left out) as visit(name, d_type,
// fd), from a folder already open (it stays open); st, when given, receives
// the folder's own facts. A read error ends the listing as readdir() would.
template <class Visit>
bool HostFolder_ReadFd(int fd, struct stat *st, Visit &&visit)
{
    if (fd < 0 || (st && ::fstat(fd, st) != 0))
        return false;
    alignas(struct dirent64) char buffer[16384];
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const struct dirent64 *>(buffer + at);
            at += e->d_reclen;
            const char *name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            visit(name, e->d_type, fd);
        }
    }
    return true;
}

// Reads a host folder's entries ("." and ".." left out), calling
// visit(name, d_type, folder descriptor) for each, with a buffer on the stack
// (opendir() takes 32 KiB from the heap for every folder). st, when given,
// receives the folder's own facts. False when the folder cannot be opened; a
// read error ends the listing as readdir() would.
template <class Visit>
bool HostFolder_ReadRaw(const char *path, struct stat *st, Visit &&visit)
{
    const int fd = ::open(path, kFolderOpenFlags);
    if (fd < 0)
        return false;
    const bool read = HostFolder_ReadFd(fd, st, visit);
    ::close(fd);
    return read;
}

// False for a code unit that a Windows program cannot see in a name (a
// control character or one of \ : * ? " < > |), as HostName_IsListable says.
bool Unit_IsListable(char16_t c)
{
    if (c < 0x20 || c == 0x7f)
        return false;
    switch (c) {
    case u'\\': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
        return false;
    default:
        return true;
    }
}

// A host name as QFile::decodeName gives it; a plain ASCII name (nearly all)
// is widened directly.
QString HostName_Decode(const char *name)
{
    const char *p = name;
    unsigned char high = 0;
    for (; *p; ++p)
        high |= static_cast<unsigned char>(*p);
    if (high < 0x80)
        return QString::fromLatin1(name, p - name);
    return QFile::decodeName(name);
}

// A listed host name decoded as QFile::decodeName gives it, when a Windows
// program can see it (HostName_IsListable); false, and name untouched, when
// not. A plain ASCII name is checked on its bytes and widened directly.
bool HostName_DecodeListable(const char *n, QString &name)
{
    const char *p = n;
    unsigned char high = 0;
    bool listable = true;
    for (; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        high |= c;
        listable = listable && Unit_IsListable(c);
    }
    if (p == n)
        return false;
    if (high < 0x80) {
        if (!listable)
            return false;
        name = QString::fromLatin1(n, p - n);
        return true;
    }
    QString decoded = QFile::decodeName(n);
    if (!HostName_IsListable(decoded))
        return false;
    name = std::move(decoded);
    return true;
}

// File systems stamp changes with a coarse clock: a listing taken within
// this margin of the folder's last change could miss a change made in the
// same tick, so such a listing is read again at its next use.
constexpr qint64 RacyMarginNs = 50 * 1000000LL;

// True when the folder still has the stamp it was listed with.
bool Fresh(const DirNode *node)
{
    struct stat st {};
    if (::stat(node->hostPath.constData(), &st) != 0)
        return false;
    return StampOf(st) == node->stamp;
}

QString CleanAbsolute(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return QString();
    // An absolute path needs no working folder (asking for it is a system call).
    if (hostPath.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(hostPath);
    return QDir::cleanPath(QDir::current().absoluteFilePath(hostPath));
}

bool EnvChanged(DrivesState &s)
{
    const char *p = std::getenv("WINEPREFIX");
    const bool set = p && *p;
    if (set != s.envPrefixSet)
        return true;
    if (set && s.envPrefix != p)
        return true;
    if (!set) {
        const char *h = std::getenv("HOME");
        if (s.envHome != (h ? h : ""))
            return true;
    }
    return false;
}

void LoadDrives(DrivesState &s)
{
    const char *p = std::getenv("WINEPREFIX");
    const char *h = std::getenv("HOME");
    s.envPrefixSet = p && *p;
    s.envPrefix = s.envPrefixSet ? p : "";
    s.envHome = h ? h : "";
    s.prefix = s.envPrefixSet ? CleanAbsolute(QFile::decodeName(p))
                              : QDir::cleanPath(QDir::homePath() + QStringLiteral("/.wine"));
    s.drives.clear();
    for (auto &r : s.roots)
        r.clear();

    QDir dd(s.prefix + QStringLiteral("/dosdevices"));
    const QFileInfoList entries = dd.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        const QString name = fi.fileName();
        if (name.size() != 2 || name.at(1) != QLatin1Char(':'))
            continue;
        const char16_t c = name.at(0).toUpper().unicode();
        if (c < u'A' || c > u'Z')
            continue;
        QString canon = fi.canonicalFilePath();
        bool exists = !canon.isEmpty() && QFileInfo(canon).isDir();
        if (canon.isEmpty())
            canon = QDir::cleanPath(fi.isSymLink() ? fi.symLinkTarget() : fi.absoluteFilePath());
        s.roots[c - u'A'] = canon;
        s.drives.append({QChar(c), canon, exists});
    }
    bool rootCovered = false;
    for (const auto &d : s.drives)
        rootCovered = rootCovered || d.hostRoot == QLatin1String("/");
    if (!rootCovered && s.roots['Z' - 'A'].isEmpty()) {
        s.roots['Z' - 'A'] = QStringLiteral("/");
        s.drives.append({QChar(u'Z'), QStringLiteral("/"), true});
    }
    std::sort(s.drives.begin(), s.drives.end(),
              [](const DriveMapEntry &a, const DriveMapEntry &b) { return a.letter < b.letter; });
    s.loaded = true;
}

void ClearCache(DrivesState &s)
{
    s.changedFolders.clear();
    qDeleteAll(s.root.children);
    s.root.children.clear();
    s.root.forgetListing();
    s.memo.clear();
    s.listedNames = 0;
    ++s.generation;
    ++s.nodeEpoch;
}

void EnsureLoaded(DrivesState &s)
{
    if (!s.loaded || EnvChanged(s)) {
        LoadDrives(s);
        ClearCache(s);
    }
}

// Lists a host folder into the node. False when the folder cannot be read.
// Sets changed when the listing differs from the one it replaces.
bool ListInto(DirNode *node, bool *changed = nullptr)
{
    DrivesState &s = state();
    const qint64 startedAt = NowNs();
    struct stat st {};
    QHash<FoldedName, ListedNames> listing;
    listing.reserve(node->listing.size());
    qint64 count = 0;
    const bool read = HostFolder_ReadRaw(node->hostPath.constData(), &st, [&](const char *n, unsigned char, int) {
        QString name = HostName_Decode(n);
        if (!HostName_IsListable(name))
            return;
        ++count;
        ListedNames &same = listing[FoldedName{name}];
        if (same.first.isNull()) {
            same.first = std::move(name);
            return;
        }
        // Listing order matters only among the names that differ in case
        // alone (the first wins): only those few are sorted, not the folder.
        QStringList all = same.others;
        all.prepend(same.first);
        all.append(name);
        Names_SortNtfs(all);
        same.first = all.takeFirst();
        same.others = std::move(all);
    });
    if (!read) {
        if (changed)
            *changed = node->listed;
        node->forgetListing();
        return false;
    }
    s.listedNames += count;
    if (changed)
        *changed = node->listed && listing != node->listing;
    node->listing = std::move(listing);
    // Folders that went away take their cached subtrees with them.
    for (auto it = node->children.begin(); it != node->children.end();) {
        const auto found = node->listing.constFind(FoldedName{it.key()});
        if (found == node->listing.cend() || !found->contains(it.key())) {
            delete it.value();
            ++s.nodeEpoch;
            it = node->children.erase(it);
            if (changed)
                *changed = true;
        } else {
            ++it;
        }
    }
    node->stamp = StampOf(st);
    if (node->stamp.ctime >= startedAt - RacyMarginNs)
        node->stamp.ctime = -1;
    node->listed = true;
    return true;
}

QString JoinHost(const QString &folder, const QString &name)
{
    if (folder == QLatin1String("/"))
        return QLatin1Char('/') + name;
    return folder + QLatin1Char('/') + name;
}

DirNode *Child(DirNode *node, const QString &name)
{
    DirNode *&c = node->children[name];
    if (!c) {
        c = new DirNode;
        c->hostPath = node->hostPath.endsWith('/') ? node->hostPath + QFile::encodeName(name)
                                                   : node->hostPath + '/' + QFile::encodeName(name);
    }
    return c;
}

// The cached node below a folder by its exact name; nullptr when there is none.
DirNode *ChildIfCached(const DirNode *node, QStringView name)
{
    return node->children.value(QString::fromRawData(name.data(), name.size()), nullptr);
}

// Node of an absolute, clean host folder, created along the way.
DirNode *NodeForHost(DrivesState &s, const QString &hostFolder)
{
    DirNode *node = &s.root;
    const QStringList parts = hostFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : parts)
        node = Child(node, p);
    return node;
}

// Node of a drive's host folder.
DirNode *DriveNodeOf(DrivesState &s, QChar letter, const QString &root)
{
    DriveNode &d = s.driveNodes[letter.unicode() - u'A'];
    if (!d.node || d.epoch != s.nodeEpoch) {
        d.node = NodeForHost(s, root);
        d.epoch = s.nodeEpoch;
    }
    return d.node;
}

enum class PartFound { Yes, No, FolderUnreadable };

// True when the node holds a listing that is still the folder's.
bool ListedAndFresh(const DirNode *node)
{
    return node->listed && Fresh(node);
}

// Resolves one part inside a folder, listing the folder again when it
// changed since it was listed (fresh: the caller has just seen that it did
// not). name receives the host name when found and entry, when given, the
// listing's entry of it (valid until the folder's listing changes).
PartFound ResolvePart(DrivesState &s, DirNode *node, QStringView part, QString &name, ListedNames **entry = nullptr,
                      bool fresh = false)
{
    if (!fresh && !ListedAndFresh(node)) {
        bool changed = false;
        const bool ok = ListInto(node, &changed);
        if (changed)
            ++s.generation; // answers built on the old listing go
        if (!ok)
            return PartFound::FolderUnreadable;
    }
    const auto it = node->listing.find(FoldedView(part));
    if (it == node->listing.end())
        return PartFound::No;
    if (entry)
        *entry = &it.value();
    name = it->first;
    if (!it->others.isEmpty() && name != part) {
        for (const QString &n : it->others) {
            if (n == part) {
                name = n;
                break;
            }
        }
    }
    return PartFound::Yes;
}

// A program path taken apart; the parts are views into the path.
struct ParsedPath {
    QChar letter;
    QVarLengthArray<QStringView, 32> parts;
    bool trailing = false;
};

QStringView TrimTrailingDotsBlanks(QStringView name)
{
    qsizetype n = name.size();
    while (n > 0 && (name.at(n - 1) == QLatin1Char('.') || name.at(n - 1) == QLatin1Char(' ')))
        --n;
    return name.left(n);
}

bool ParseProgramPath(const QString &path, ParsedPath &out)
{
    if (path.size() < 2 || path.at(1) != QLatin1Char(':'))
        return false;
    const char16_t c = path.at(0).toUpper().unicode();
    if (c < u'A' || c > u'Z')
        return false;
    out.letter = QChar(c);
    out.parts.clear();
    const QChar last = path.at(path.size() - 1);
    out.trailing = last == QLatin1Char('\\') || last == QLatin1Char('/');
    const QChar *d = path.constData();
    const qsizetype n = path.size();
    qsizetype start = 2;
    while (start <= n) {
        qsizetype end = start;
        while (end < n && d[end] != QLatin1Char('\\') && d[end] != QLatin1Char('/'))
            ++end;
        if (end > start) {
            const QStringView part(d + start, end - start);
            if (part == QLatin1String(".")) {
            } else if (part == QLatin1String("..")) {
                if (!out.parts.isEmpty())
                    out.parts.removeLast();
            } else {
                const QStringView t = TrimTrailingDotsBlanks(part);
                if (!t.isEmpty())
                    out.parts.append(t);
            }
        }
        start = end + 1;
    }
    if (out.parts.isEmpty())
        out.trailing = false;
    return true;
}

// The host path of a drive folder and names below it, made in one piece.
QString HostOf(const QString &root, const QStringView *names, qsizetype count)
{
    qsizetype size = root.size();
    for (qsizetype i = 0; i < count; ++i)
        size += 1 + names[i].size();
    if (root == QLatin1String("/") && count > 0)
        --size; // "/" + name, not "//" + name
    QString host(size, Qt::Uninitialized);
    QChar *out = host.data();
    std::memcpy(out, root.constData(), root.size() * sizeof(QChar));
    out += root.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 || root.size() != 1 || root.at(0) != QLatin1Char('/'))
            *out++ = QLatin1Char('/');
        std::memcpy(out, names[i].data(), names[i].size() * sizeof(QChar));
        out += names[i].size();
    }
    return host;
}

// True when the host path names an entry (a link itself counts).
bool HostEntryExists(const QString &host)
{
    struct stat st {};
    const qsizetype n = host.size();
    if (n < 1024) {
        // A plain ASCII path, narrowed in one pass without a test per unit.
        char bytes[1024];
        const char16_t *in = reinterpret_cast<const char16_t *>(host.constData());
        char16_t high = 0;
        for (qsizetype i = 0; i < n; ++i) {
            high |= in[i];
            bytes[i] = char(in[i]);
        }
        if (high < 0x80) {
            bytes[n] = 0;
            return ::lstat(bytes, &st) == 0;
        }
    }
    return ::lstat(HostPathBytes(host).constData(), &st) == 0;
}

QString WithTrailing(QString host, const ParsedPath &pp)
{
    if (pp.trailing && host != QLatin1String("/"))
        host += QLatin1Char('/');
    return host;
}

// Where a resolution ended: the host path (without the trailing "/"), the
// folder that held its last part, and whether every part was found.
struct Resolution {
    QString host;
    DirNode *lastFolder = nullptr;
    bool complete = true;
};

// The host names a resolution has found so far: views into the parts given
// or into listed names it keeps a share of.
struct HostNames {
    QVarLengthArray<QStringView, 32> views;
    QVarLengthArray<QString, 32> kept;
    void appendGiven(QStringView part) { views.append(part); }
    void appendFound(const QString &name)
    {
        kept.append(name);
        views.append(kept.last());
    }
};

// Resolves a path whose parts do not all exist as given. The parts that do
// (the longest such start) need no listing: an exact name always wins.
Resolution ResolveByProbing(DrivesState &s, const ParsedPath &pp, const QString &root)
{
    const qsizetype n = pp.parts.size();
    qsizetype exact = n - 1;
    while (exact > 0 && !HostEntryExists(HostOf(root, pp.parts.data(), exact)))
        --exact;
    exact = std::max<qsizetype>(exact, 0);
    HostNames names;
    DirNode *node = DriveNodeOf(s, pp.letter, root);
    for (qsizetype i = 0; i < exact; ++i) {
        names.appendGiven(pp.parts[i]);
        node = Child(node, pp.parts[i].toString());
    }
    Resolution r;
    for (qsizetype i = exact; i < n; ++i) {
        const QStringView part = pp.parts[i];
        QString name;
        if (r.complete && ResolvePart(s, node, part, name) == PartFound::Yes) {
            names.appendFound(name);
            r.lastFolder = node;
            if (i + 1 < n) // only folders on the way get a node
                node = Child(node, name);
        } else {
            r.complete = false;
            names.appendGiven(part);
        }
    }
    r.host = HostOf(root, names.views.data(), names.views.size());
    return r;
}

// True when a part, where it exists as given, shows in its folder's listing
// under that very name (listings leave some names out, and a text that is
// not valid Unicode does not come back from the file system as it went in).
bool PartShowsInListings(QStringView part)
{
    for (const QChar ch : part) {
        const char16_t c = ch.unicode();
        if (!Unit_IsListable(c) || c == 0xfffd || QChar::isSurrogate(c))
            return false;
    }
    return true;
}

// The answer ResolveByProbing gives, from the folders already listed along
// the path: from the deepest of them that the path names as given, each part
// is looked for in its folder's listing (checked against the folder's change
// time), so parts in the wrong letter case cost no probe of their own. As
// long as every part was found as given, a folder whose listing is missing
// or out of date is not read: the longest start that exists as given is
// probed for as ResolveByProbing does, so only folders that it would list are
// ever listed. False when it cannot answer: no listed folder on the way, a
// folder on the way that cannot be listed, or a part that a listing cannot
// show as given.
bool ResolveByListings(DrivesState &s, const ParsedPath &pp, const QString &root, Resolution &r)
{
    const qsizetype n = pp.parts.size();
    if (n == 0)
        return false;
    for (const QStringView part : pp.parts) {
        if (!PartShowsInListings(part))
            return false;
    }
    DirNode *node = DriveNodeOf(s, pp.letter, root);
    DirNode *start = node->listed ? node : nullptr;
    qsizetype startAt = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        node = ChildIfCached(node, pp.parts[i]);
        if (!node)
            break;
        if (node->listed) {
            start = node;
            startAt = i + 1;
        }
    }
    if (!start)
        return false;
    HostNames names;
    for (qsizetype i = 0; i < startAt; ++i)
        names.appendGiven(pp.parts[i]);
    node = start;
    bool asGiven = true;
    r = Resolution();
    for (qsizetype i = startAt; i < n; ++i) {
        bool fresh = false;
        if (asGiven && i + 1 < n) {
            fresh = ListedAndFresh(node);
            if (!fresh) {
                // The folder is there under the name given, and a deeper one
                // may be too: that one is listed instead, as ResolveByProbing
                // would, never this one (a busy folder high up is not read
                // again for every change made in it).
                qsizetype exact = n - 1;
                while (exact > i && !HostEntryExists(HostOf(root, pp.parts.data(), exact)))
                    --exact;
                for (; i < exact; ++i) {
                    names.appendGiven(pp.parts[i]);
                    node = Child(node, pp.parts[i].toString());
                }
            }
        }
        const QStringView part = pp.parts[i];
        QString name;
        ListedNames *entry = nullptr;
        const PartFound found = ResolvePart(s, node, part, name, &entry, fresh);
        if (found == PartFound::FolderUnreadable)
            return false;
        if (found == PartFound::No) {
            // This folder exists, and no name in it is the part in any case.
            r.complete = false;
            for (; i < n; ++i)
                names.appendGiven(pp.parts[i]);
            break;
        }
        asGiven = asGiven && name == part;
        names.appendFound(name);
        r.lastFolder = node;
        if (i + 1 < n) {
            if (name.constData() != entry->first.constData()) {
                node = Child(node, name);
            } else {
                if (!entry->firstNode)
                    entry->firstNode = Child(node, name);
                node = entry->firstNode;
            }
        }
    }
    r.host = HostOf(root, names.views.data(), names.views.size());
    return true;
}

using Memo = QHash<QString, MemoEntry>;

// stale: the path's outdated entry in the remembered answers, or end().
QString ResolveLocked(DrivesState &s, const QString &programPath, const ParsedPath &pp, const QString &root,
                      Memo::iterator stale)
{
    if (s.listedNames > ListedNamesLimit) {
        ClearCache(s);
        stale = s.memo.end();
    }
    Resolution r;
    if (!ResolveByListings(s, pp, root, r))
        r = ResolveByProbing(s, pp, root);
    const QString host = WithTrailing(r.host, pp);
    // A listing read again on the way may have dropped nodes, but never the
    // folders of this walk.
    if (r.complete) {
        if (stale != s.memo.end()) {
            *stale = {host, s.generation, r.lastFolder};
        } else {
            if (s.memo.size() > MemoLimit)
                s.memo.clear();
            s.memo.insert(programPath, {host, s.generation, r.lastFolder});
        }
    }
    return host;
}

// Canonical form of an absolute clean host path whose last parts may not exist.
QString CanonicalHost(const QString &clean)
{
    QString head = clean;
    QStringList tail;
    while (true) {
        const QString canon = QFileInfo(head).canonicalFilePath();
        if (!canon.isEmpty()) {
            QString r = canon;
            for (auto it = tail.crbegin(); it != tail.crend(); ++it)
                r = JoinHost(r, *it);
            return r;
        }
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || head == QLatin1String("/"))
            return clean;
        tail.append(head.mid(slash + 1));
        head = slash == 0 ? QStringLiteral("/") : head.left(slash);
    }
}

void InvalidateLocked(DrivesState &s, const QString &clean)
{
    if (clean.isEmpty())
        return;
    if (clean == QLatin1String("/")) {
        ClearCache(s);
        return;
    }
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    DirNode *node = &s.root;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const auto it = node->children.constFind(parts.at(i));
        if (it == node->children.cend())
            return;
        node = it.value();
    }
    node->forgetListing();
    const auto it = node->children.find(parts.last());
    if (it != node->children.end()) {
        delete it.value();
        ++s.nodeEpoch;
        node->children.erase(it);
    }
}

// InvalidateLocked of folder + "/" + each name, for plain names: the
// folder's node is found once.
void InvalidateNamesLocked(DrivesState &s, const QString &folder, const QStringList &names)
{
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    DirNode *node = &s.root;
    for (const QString &part : parts) {
        const auto it = node->children.constFind(part);
        if (it == node->children.cend())
            return;
        node = it.value();
    }
    node->forgetListing();
    for (const QString &name : names) {
        const auto it = node->children.find(name);
        if (it != node->children.end()) {
            delete it.value();
            ++s.nodeEpoch;
            node->children.erase(it);
        }
    }
}

} // namespace

QString HostPath_FromProgramPath(const QString &programPath)
{
    if (programPath.isEmpty())
        return QString();
    if (programPath.at(0) == QLatin1Char('/')) {
        QString r = QDir::cleanPath(programPath);
        if (programPath.endsWith(QLatin1Char('/')) && r != QLatin1String("/"))
            r += QLatin1Char('/');
        return r;
    }
    ParsedPath pp;
    if (!ParseProgramPath(programPath, pp))
        return QString();
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    const QString root = s.roots[pp.letter.unicode() - u'A'];
    if (root.isEmpty())
        return QString();
    // A path that exists as given is its own answer (the exact name of every
    // part wins), read from the file system itself: nothing cached can be stale.
    const QString exact = HostOf(root, pp.parts.data(), pp.parts.size());
    if (HostEntryExists(exact))
        return WithTrailing(exact, pp);
    const auto m = s.memo.find(programPath);
    if (m != s.memo.end() && m->generation == s.generation && (!m->lastFolder || Fresh(m->lastFolder)))
        return m->hostPath;
    return ResolveLocked(s, programPath, pp, root, m);
}

QString ProgramPath_FromHostPath(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return QString();
    const bool trailing = hostPath.endsWith(QLatin1Char('/'));
    const QString canon = CanonicalHost(CleanAbsolute(hostPath));

    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    const DriveMapEntry *best = nullptr;
    int bestLen = -1;
    for (const DriveMapEntry &d : std::as_const(s.drives)) {
        int len = -1;
        if (d.hostRoot == QLatin1String("/"))
            len = 0;
        else if (canon == d.hostRoot || canon.startsWith(d.hostRoot + QLatin1Char('/')))
            len = d.hostRoot.size();
        if (len > bestLen) {
            bestLen = len;
            best = &d;
        }
    }
    if (!best)
        return QString();
    QString rest = best->hostRoot == QLatin1String("/") ? canon.mid(1) : canon.mid(best->hostRoot.size() + 1);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString r = QString(best->letter) + QStringLiteral(":\\") + rest;
    if (trailing && !rest.isEmpty())
        r += QLatin1Char('\\');
    return r;
}

QList<DriveMapEntry> Drives_List()
{
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    return s.drives;
}

QString Drive_HostRoot_Get(QChar letter)
{
    const char16_t c = letter.toUpper().unicode();
    if (c < u'A' || c > u'Z')
        return QString();
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    return s.roots[c - u'A'];
}

QString WinePrefix_HostPath_Get()
{
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    EnsureLoaded(s);
    return s.prefix;
}

void Drives_Reload()
{
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    LoadDrives(s);
    ClearCache(s);
}

void Drives_Cache_Invalidate(const QString &hostPath)
{
    const QString clean = CleanAbsolute(hostPath);
    if (clean.isEmpty())
        return;
    DrivesState &s = state();
    // The same place may be cached under its canonical form. An entry that
    // is no link has its folder's canonical form followed by its name; the
    // folder's is remembered from a recent change in the same folder (a
    // folder renamed or removed meanwhile, or a link told of, went through
    // here and dropped it).
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : clean.left(slash);
    const QString name = clean.mid(slash + 1);
    struct stat st {};
    const bool viaFolder =
        clean != QLatin1String("/")
        && !(::lstat(QFile::encodeName(clean).constData(), &st) == 0 && S_ISLNK(st.st_mode));
    QString canon;
    if (viaFolder) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (const QString *known = s.changedFolders.canonicalOf(folder))
            canon = JoinHost(*known, name);
    }
    const bool remembered = !canon.isEmpty();
    if (!remembered)
        canon = CanonicalHost(clean);
    std::lock_guard<std::mutex> lock(s.mutex);
    InvalidateLocked(s, clean);
    if (canon != clean)
        InvalidateLocked(s, canon);
    // A changed folder above a remembered one takes the remembered form with
    // it; a changed link may have been on the way to any of them.
    if (!viaFolder)
        s.changedFolders.clear();
    for (const QString &changed : {clean, canon})
        s.changedFolders.forgetWithin(changed);
    if (viaFolder && !remembered) {
        const qsizetype canonSlash = canon.lastIndexOf(QLatin1Char('/'));
        if (canonSlash >= 0 && canon.mid(canonSlash + 1) == name)
            s.changedFolders.remember(folder, canonSlash == 0 ? QStringLiteral("/") : canon.left(canonSlash));
    }
    ++s.generation;
}

void Drives_Cache_InvalidateNames(const QString &hostFolder, const QStringList &names)
{
    const QString folder = CleanAbsolute(hostFolder);
    if (folder.isEmpty() || names.isEmpty())
        return;
    // A gone entry is no link: its canonical form is its folder's and its name.
    const QString canonFolder = CanonicalHost(folder);
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Plain names (one entry each, as a folder's deletions are) are looked
    // for in their folder's node, found once; anything else path by path.
    QStringList plain;
    plain.reserve(names.size());
    for (const QString &name : names) {
        if (!name.isEmpty() && !name.contains(QLatin1Char('/'))) {
            plain.append(name);
            continue;
        }
        const QString clean = JoinHost(folder, name);
        const QString canon = JoinHost(canonFolder, name);
        InvalidateLocked(s, clean);
        if (canon != clean)
            InvalidateLocked(s, canon);
        for (const QString &changed : {clean, canon})
            s.changedFolders.forgetWithin(changed);
    }
    if (!plain.isEmpty()) {
        for (int i = 0; i < 2; ++i) {
            const QString &base = i == 0 ? folder : canonFolder;
            if (i == 1 && canonFolder == folder)
                break;
            InvalidateNamesLocked(s, base, plain);
            // A remembered folder that lies in (or is) one of the gone entries.
            s.changedFolders.forgetInEntries(base, plain);
        }
    }
    ++s.generation;
}

quint64 Drives_Cache_Generation()
{
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.generation;
}

void Drives_Cache_Clear()
{
    DrivesState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ClearCache(s);
}

QString ProgramPath_Normalize(const QString &programPath)
{
    QString p = programPath;
    if (p.startsWith(QLatin1Char('/')))
        p = ProgramPath_FromHostPath(p);
    ParsedPath pp;
    if (!ParseProgramPath(p, pp))
        return QString();
    QString r = QString(pp.letter) + QStringLiteral(":\\");
    for (qsizetype i = 0; i < pp.parts.size(); ++i) {
        if (i > 0)
            r += QLatin1Char('\\');
        r += pp.parts[i];
    }
    if (pp.trailing)
        r += QLatin1Char('\\');
    return r;
}

QString Name_TrimTrailingDotsBlanks(const QString &name)
{
    const QStringView trimmed = TrimTrailingDotsBlanks(name);
    return trimmed.size() == name.size() ? name : trimmed.toString();
}

QString Name_UpperNtfs(const QString &name)
{
    QString r(name.size(), Qt::Uninitialized);
    QChar *out = r.data();
    const QChar *in = name.constData();
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = QChar(FoldUnit(in[i].unicode()));
    return r;
}

int Names_CompareNtfs(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = x[i].unicode();
        const char16_t v = y[i].unicode();
        // Equal units fold alike: only where the names differ is a fold needed.
        if (u == v)
            continue;
        const char16_t fu = FoldUnit(u);
        const char16_t fv = FoldUnit(v);
        if (fu != fv)
            return fu < fv ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int exact = QString::compare(a, b, Qt::CaseSensitive);
    return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

void Names_SortNtfs(QStringList &names)
{
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return Names_CompareNtfs(a, b) < 0; });
}

bool HostName_IsListable(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar ch : name) {
        if (!Unit_IsListable(ch.unicode()))
            return false;
    }
    return true;
}

bool HostFolder_Entries_Get(const QString &hostFolder, QStringList &names)
{
    names.clear();
    const HostPathBytes folder(hostFolder);
    const bool read = HostFolder_ReadRaw(folder.constData(), nullptr, [&](const char *n, unsigned char, int) {
        QString name;
        if (HostName_DecodeListable(n, name))
            names.append(std::move(name));
    });
    if (!read)
        return false;
    Names_SortNtfs(names);
    return true;
}

namespace {

// Puts listed entries in the order of their names, as a listing of names is.
template <typename Entry>
void Entries_SortByName(QList<Entry> &entries)
{
    if (entries.size() > 1) {
        std::sort(entries.begin(), entries.end(),
                  [](const Entry &a, const Entry &b) { return Names_CompareNtfs(a.name, b.name) < 0; });
    }
}

} // namespace

bool HostFolder_EntriesWithFacts_Get(const QString &hostFolder, QList<HostFolderFactsEntry> &entries)
{
    entries.clear();
    const HostPathBytes folder(hostFolder);
    // The bytes of the folder's path as HostFile_Info would be given them, "/" added.
    const size_t folderBytes = std::strlen(folder.constData());
    const size_t prefixBytes =
        folderBytes > 0 && folder.constData()[folderBytes - 1] == '/' ? folderBytes : folderBytes + 1;
    const bool read = HostFolder_ReadRaw(folder.constData(), nullptr, [&](const char *n, unsigned char type, int fd) {
        HostFolderFactsEntry entry;
        if (!HostName_DecodeListable(n, entry.name))
            return;
        // The entry is looked up by the bytes its decoded name encodes to, as
        // a look-up of its path would be; a path too long for the system
        // fails here as it would there.
        bool ascii = true;
        for (const char *c = n; *c && ascii; ++c)
            ascii = static_cast<unsigned char>(*c) < 0x80;
        const QByteArray encoded = ascii ? QByteArray() : QFile::encodeName(entry.name);
        const char *name = ascii ? n : encoded.constData();
        // The kind the listing gives is that of the entry's own bytes: it says
        // nothing of another name's, nor anything when it is unknown.
        const int link = !ascii || type == DT_UNKNOWN ? -1 : type == DT_LNK ? 1 : 0;
        const bool found =
            prefixBytes + std::strlen(name) < PATH_MAX && HostInfo_Read(fd, name, link, entry.info, entry.times);
        if (found && entry.name.startsWith(QLatin1Char('.')))
            entry.info.attributes |= FileAttr_Hidden;
        entries.append(std::move(entry));
    });
    if (!read)
        return false;
    Entries_SortByName(entries);
    return true;
}

namespace {

// Lists the host folder, or the open folder fd when fd >= 0; keepFile, when
// given, says which files are kept.
bool HostFolder_ReadWithKinds(const QString &hostFolder, int fd, QList<HostFolderEntry> &entries,
                              struct stat *self, HostFileNameFilter keepFile = nullptr)
{
    entries.clear();
    const auto visit = [&](const char *n, unsigned char type, int fd) {
        const bool kindKnown = type != DT_LNK && type != DT_UNKNOWN;
        // A file of a known kind that is not wanted is not even decoded.
        if (keepFile && kindKnown && type != DT_DIR && !keepFile(n))
            return;
        HostFolderEntry entry;
        if (!HostName_DecodeListable(n, entry.name))
            return;
        if (type == DT_DIR) {
            entry.isFolder = true;
        } else if (!kindKnown) {
            struct stat st {};
            entry.isLink = type == DT_LNK || (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode));
            entry.exists = ::fstatat(fd, n, &st, 0) == 0;
            entry.isFolder = entry.exists && S_ISDIR(st.st_mode);
            if (keepFile && !entry.isFolder && !keepFile(n))
                return;
        }
        entries.append(std::move(entry));
    };
    const bool read = fd >= 0 ? HostFolder_ReadFd(fd, self, visit)
                              : HostFolder_ReadRaw(HostPathBytes(hostFolder).constData(), self, visit);
    if (!read)
        return false;
    Entries_SortByName(entries);
    return true;
}

} // namespace

bool HostFolder_EntriesWithKinds_Get(const QString &hostFolder, QList<HostFolderEntry> &entries)
{
    return HostFolder_ReadWithKinds(hostFolder, -1, entries, nullptr);
}

namespace {

bool HostFolder_ReadWithIdentity(const QString &hostFolder, int fd, QList<HostFolderEntry> &entries,
                                 HostFolderIdentity &identity, HostFileNameFilter keepFile = nullptr)
{
    struct stat self {};
    if (!HostFolder_ReadWithKinds(hostFolder, fd, entries, &self, keepFile))
        return false;
    identity.device = (quint64(major(self.st_dev)) << 32) | minor(self.st_dev);
    identity.inode = self.st_ino;
    return true;
}

} // namespace

bool HostFolder_EntriesWithKinds_Get(const QString &hostFolder, QList<HostFolderEntry> &entries,
                                     HostFolderIdentity &identity)
{
    return HostFolder_ReadWithIdentity(hostFolder, -1, entries, identity);
}

bool HostFolder_EntriesWithKinds_Get(const QString &hostFolder, QList<HostFolderEntry> &entries,
                                     HostFolderIdentity &identity, HostFileNameFilter keepFile)
{
    return HostFolder_ReadWithIdentity(hostFolder, -1, entries, identity, keepFile);
}

HostWalkFolder::HostWalkFolder(const QString &hostFolder)
{
    if (!hostFolder.isEmpty())
        m_fd = ::open(HostPathBytes(hostFolder).constData(), kFolderOpenFlags);
}

HostWalkFolder::HostWalkFolder(const HostWalkFolder &parent, const QString &name)
{
    // A listed name is one entry: never empty, ".", ".." or a path.
    if (parent.m_fd >= 0 && !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)))
        m_fd = ::openat(parent.m_fd, HostPathBytes(name).constData(), kFolderOpenFlags);
}

HostWalkFolder::~HostWalkFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool HostWalkFolder::EntriesWithKinds_Get(QList<HostFolderEntry> &entries, HostFolderIdentity &identity,
                                          HostFileNameFilter keepFile)
{
    entries.clear();
    if (m_fd < 0)
        return false;
    // A listing reads the folder to its end: a second one starts again.
    if (m_listed)
        ::lseek(m_fd, 0, SEEK_SET);
    m_listed = true;
    return HostFolder_ReadWithIdentity(QString(), m_fd, entries, identity, keepFile);
}

