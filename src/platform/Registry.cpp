/*
 * Keeps a registry of text values in one REGEDIT4 file per root, and answers local machine reads
 * from Wine's system.reg where the own file has nothing. A call takes the mutex, gets its hive
 * from hiveFor, which reads the file again when its stamp changed, and works on the tree of nodes.
 * Changes end in saveHive, which writes the whole file or, inside a batch, only marks the hive
 * dirty until the outermost Registry_Batch_End. Wine's files are parsed into flat maps and are
 * never written here.
 */
#include "platform/Registry.h"

#include "platform/Drives.h"
#include "platform/TextEscape.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// ---------------------------------------------------------------------------
// In-memory form of one hive

struct RegNode {
    QString name;
    QList<QPair<QString, QString>> values; // name, data; in creation order
    // Nodes are held by pointer so that their addresses stay valid when the list grows.
    std::vector<std::unique_ptr<RegNode>> children;

    RegNode *child(QStringView childName) const
    {
        for (const auto &c : children)
            if (c->name.compare(childName, Qt::CaseInsensitive) == 0)
                return c.get();
        return nullptr;
    }
    // A new key keeps the spelling of its first use; later spellings that differ only in letter
    // case find the same node.
    RegNode *ensureChild(const QString &childName)
    {
        if (RegNode *c = child(childName))
            return c;
        children.push_back(std::make_unique<RegNode>());
        children.back()->name = childName;
        return children.back().get();
    }
    // The default value has an empty name, so "" finds it like any other. Gives -1 when there is
    // no such value.
    qsizetype valueIndex(QStringView valueName) const
    {
        for (qsizetype i = 0; i < values.size(); ++i)
            if (values.at(i).first.compare(valueName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// Identity of a file on disk, to notice when another process rewrote it.
struct FileStamp {
    // Two missing files compare equal, so a file that stays missing is not parsed again at every
    // use.
    bool exists = false;
    qint64 size = 0;
    // Nanoseconds and the inode also tell apart files of equal size, such as one rewritten within
    // the same second or replaced by a rename.
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && size == o.size && mtimeNs == o.mtimeNs && inode == o.inode;
    }
};

FileStamp stampOf(const QString &hostPath)
{
    FileStamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(hostPath).constData(), &st) == 0) {
        s.exists = true;
        s.size = qint64(st.st_size);
        s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + qint64(st.st_mtim.tv_nsec);
        s.inode = quint64(st.st_ino);
    }
    return s;
}

// One root in memory with the state of its file. The flags steer what happens next: unreadable
// refuses writes and forces a new read at each use, dirty holds back a reload, and damaged asks
// for a copy before the next write.
struct Hive {
    QString path;
    // Taken at the last read or write of the file, so that our own write does not look like a
    // foreign change.
    FileStamp stamp;
    bool loaded = false;
    bool damaged = false;      // the file held lines that could not be read
    bool damageSaved = false;  // a copy of the damaged file was kept
    bool dirty = false;        // changed inside a batch, not yet written
    bool unreadable = false;   // the file is there but could not be read: never written
    RegNode root;
};

// Wine's hive, flattened: lower-cased key path -> values.
struct WineHive {
    QString path;
    FileStamp stamp;
    bool loaded = false;
    // Flat, since Wine's keys are only looked up by whole path or by prefix, never changed.
    QHash<QString, QList<QPair<QString, QString>>> keys;
    QHash<QString, QString> keyNames; // lower-cased path -> path as written
};

// Not recursive: the helpers in this namespace run while a caller holds it, so neither they nor
// anything they call may take it again.
QMutex g_mutex;
int g_batchDepth = 0;
bool g_batchFailed = false; // a change inside the batch was refused
QString g_folderOverride;
bool g_wineOverrideSet = false;
QString g_wineOverride;
// Indexed by hiveIndex.
Hive g_hives[3];
QHash<QString, WineHive> g_wineHives;
// Entries are not removed, so each path raises one message in the life of the program.
QSet<QString> g_unreadableReported; // hive paths already reported
QString g_unreadableMessage;        // waiting to be taken

// Gives -1 for a root that is not kept. Check Registry_Root_IsKept before the result is used as an
// index into g_hives.
int hiveIndex(RegRootKey root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return 0;
    case HKEY_CURRENT_USER:
        return 1;
    case HKEY_LOCAL_MACHINE:
        return 2;
    default:
        return -1;
    }
}

// Empty parts are dropped, so "\Software\\X\" gives Software, X. An empty path gives an empty
// list, which findNode takes as the root itself.
QStringList splitKeyPath(const QString &keyPath)
{
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// ---------------------------------------------------------------------------
// String escapes

QString escapeRegString(const QString &s)
{
    // Line breaks need an escape as much as quotes do, because parseHive cuts the text into lines
    // before it looks at quotes.
    return TextEscape_Backslash(s, u"\\\"\n\r");
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Reads a quoted string starting at line[pos] == '"'. On success pos is just
// past the closing quote. Understands the escapes of both file kinds.
bool readQuoted(QStringView line, qsizetype &pos, QString *out)
{
    // On failure neither pos nor out is changed.
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return false;
    QString s;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            *out = s;
            return true;
        }
        // A backslash that is the last character of the line has nothing to escape and is taken as
        // it is.
        if (c != QLatin1Char('\\') || i + 1 >= line.size()) {
            s += c;
            continue;
        }
        const QChar e = line.at(++i);
        switch (e.unicode()) {
        case 'n':
            s += QLatin1Char('\n');
            break;
        case 'r':
            s += QLatin1Char('\r');
            break;
        case 't':
            s += QLatin1Char('\t');
            break;
        case 'x': {
            // Takes up to four hex digits: \x41 gives the character 65, "A". Without a digit the
            // escape stands for the letter x.
            uint v = 0;
            int n = 0;
            while (n < 4 && i + 1 < line.size() && isHex(line.at(i + 1))) {
                const char16_t h = line.at(i + 1).unicode();
                // Setting bit 0x20 turns a capital into its small letter, so C and c both give 12.
                v = v * 16 + uint(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                ++i;
                ++n;
            }
            if (n == 0)
                s += QLatin1Char('x');
            else
                s += QChar(char16_t(v));
            break;
        }
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            // Octal, up to three digits with the first one included: \101 runs through 1 and 8 to
            // 65, "A".
            uint v = uint(e.unicode() - '0');
            int n = 1;
            while (n < 3 && i + 1 < line.size() && line.at(i + 1) >= QLatin1Char('0') &&
                   line.at(i + 1) <= QLatin1Char('7')) {
                v = v * 8 + uint(line.at(++i).unicode() - '0');
                ++n;
            }
            s += QChar(char16_t(v));
            break;
        }
        default:
            s += e; // \\ and \" and anything else stand for themselves
        }
    }
    // The line ended before a closing quote.
    return false;
}

// Value line: "name"=<data> or @=<data>. dataOut gets what follows "=".
bool readValueHead(QStringView line, QString *name, QStringView *rest)
{
    // "@" marks the default value and is passed on as an empty name, the form serializeNode turns
    // back into "@".
    qsizetype pos = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        name->clear();
        pos = 1;
    } else if (!readQuoted(line, pos, name)) {
        return false;
    }
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return false;
    // The view handed out points into the characters of line, so that line must outlive it.
    ++pos;
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    *rest = line.mid(pos);
    return true;
}

// Text data of a value: "..." or str(N):"..." (and dword:XXXXXXXX as its number).
bool readTextData(QStringView rest, QString *data)
{
    qsizetype pos = 0;
    if (rest.startsWith(QLatin1Char('"')))
        return readQuoted(rest, pos, data);
    if (rest.startsWith(QLatin1String("str("))) {
        pos = rest.indexOf(QLatin1String("):"));
        if (pos < 0)
            return false;
        // Skips "):" to land on the quote: in str(2):"x" the mark is at index 5 and the quote at
        // 7.
        pos += 2;
        return readQuoted(rest, pos, data);
    }
    if (rest.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        // The digits are hexadecimal and the result is decimal text: dword:0000001f gives "31".
        const quint32 v = rest.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok)
            return false;
        *data = QString::number(v);
        return true;
    }
    // Data of other kinds, such as hex:, is refused, so the caller treats the value as one it
    // cannot read.
    return false;
}

QString decodeFileText(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // held back for a next call.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = dec.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    // One bad sequence sends the whole file through Windows-1252, so a file is never read in a mix
    // of the two.
    if (dec.hasError())
        text = TextFile_DecodeWindows1252(bytes);
    return text;
}

// ---------------------------------------------------------------------------
// The program's own files

void parseHive(Hive &hive, const QString &rootName, const QByteArray &bytes)
{
    hive.root = RegNode();
    hive.root.name = rootName;
    hive.damaged = false;
    const QString text = decodeFileText(bytes);
    const QStringList lines = text.split(QLatin1Char('\n'));
    RegNode *current = nullptr;
    bool headerSeen = false;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringView t = QStringView(line).trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        // The first line that is neither blank nor a comment has to be the header. Any other line
        // marks the hive damaged but is still read as a normal line below.
        if (!headerSeen) {
            headerSeen = true;
            if (t == QLatin1String("REGEDIT4"))
                continue;
            hive.damaged = true;
        }
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            // Cleared before the checks, so that the values under a bad key line are not added to
            // the key before it.
            current = nullptr;
            if (close < 1) {
                hive.damaged = true;
                continue;
            }
            const QStringList parts = splitKeyPath(t.mid(1, close - 1).toString());
            // Each key line must begin with the name of this hive's root; a key of another root
            // counts as damage.
            if (parts.isEmpty() || parts.first().compare(rootName, Qt::CaseInsensitive) != 0) {
                hive.damaged = true;
                continue;
            }
            current = &hive.root;
            for (qsizetype i = 1; i < parts.size(); ++i)
                current = current->ensureChild(parts.at(i));
            continue;
        }
        QString name;
        QStringView rest;
        QString data;
        // Only quoted text is accepted, the one form serializeNode writes. str(N): and dword: are
        // damage here, although readTextData knows them for Wine's files.
        if (current && readValueHead(t, &name, &rest) && rest.startsWith(QLatin1Char('"')) &&
            readTextData(rest, &data)) {
            const qsizetype i = current->valueIndex(name);
            // When a name comes twice in a key, the later data wins and keeps the earlier place.
            if (i >= 0)
                current->values[i].second = data;
            else
                current->values.append({name, data});
            continue;
        }
        hive.damaged = true;
    }
    // Reached without a header when the file holds nothing but comment lines; they would be lost
    // at the next write, so they count as damage too.
    if (!headerSeen && !text.trimmed().isEmpty())
        hive.damaged = true;
}

// Writes the key, then its subkeys with their full paths. A key without values gets its line as
// well, or empty keys would vanish at the next read.
void serializeNode(const RegNode &node, const QString &path, QString &out)
{
    out += QLatin1Char('[') + path + QLatin1String("]\n");
    for (const auto &v : node.values) {
        if (v.first.isEmpty())
            out += QLatin1Char('@');
        else
            out += QLatin1Char('"') + escapeRegString(v.first) + QLatin1Char('"');
        out += QLatin1String("=\"") + escapeRegString(v.second) + QLatin1String("\"\n");
    }
    out += QLatin1Char('\n');
    for (const auto &c : node.children)
        serializeNode(*c, path + QLatin1Char('\\') + c->name, out);
}

QString hiveFilePath(RegRootKey root)
{
    const QString folder = Registry_Folder_Get();
    return folder + QLatin1Char('/') + Registry_Root_Name(root) + QStringLiteral(".reg");
}

// The hive of a kept root, read again when the file changed (and on every
// use while it cannot be read, so that a mended file is taken up). Lock held.
Hive &hiveFor(RegRootKey root)
{
    // The root must be a kept one. A reload replaces the whole tree, so node pointers from an
    // earlier call must not be used after this one.
    Hive &hive = g_hives[hiveIndex(root)];
    const QString path = hiveFilePath(root);
    const FileStamp stamp = stampOf(path);
    // Unsaved changes win: a dirty hive is not read again even if another process rewrote the
    // file. A change of path forces a new read in any case.
    if (hive.loaded && !hive.unreadable && hive.path == path && (hive.stamp == stamp || hive.dirty))
        return hive;
    hive.dirty = false;
    if (hive.path != path)
        hive.damageSaved = false;
    hive.path = path;
    // This stamp was taken before the read. If the file changes meanwhile, the next comparison
    // differs and the file is read once more.
    hive.stamp = stamp;
    hive.loaded = true;
    hive.unreadable = false;
    QByteArray bytes;
    if (stamp.exists) {
        QString reason;
        if (!TextFile_ReadBytesHost(path, bytes, &reason)) {
            // Reads give their defaults; nothing is written over the file.
            hive.unreadable = true;
            hive.root = RegNode();
            hive.root.name = Registry_Root_Name(root);
            hive.damaged = false;
            if (!g_unreadableReported.contains(path)) {
                g_unreadableReported.insert(path);
                g_unreadableMessage =
                    TextFile_Unreadable_Text(path, reason) +
                    QStringLiteral("\r\n\r\nThe program goes on with its default settings and leaves the file as "
                                   "it is: no setting is saved until the file can be read.");
            }
            qWarning("Registry file %s cannot be read (%s); it is left as it is.", qPrintable(path),
                     qPrintable(reason));
            return hive;
        }
    }
    // A missing file arrives here with no bytes and gives an empty, undamaged hive.
    parseHive(hive, Registry_Root_Name(root), bytes);
    if (hive.damaged)
        qWarning("Registry file %s holds lines that cannot be read; they are skipped.", qPrintable(path));
    return hive;
}

bool saveHive(RegRootKey root, Hive &hive)
{
    // The tree was emptied when the read failed, so writing it would wipe the file. A batch
    // remembers the refusal, and its end reports it.
    if (hive.unreadable) {
        hive.dirty = false;
        if (g_batchDepth > 0)
            g_batchFailed = true;
        return false;
    }
    // Inside a batch true only means that the change was accepted; the file is written when the
    // batch ends.
    if (g_batchDepth > 0) {
        hive.dirty = true;
        return true;
    }
    hive.dirty = false;
    QDir().mkpath(QFileInfo(hive.path).absolutePath());
    if (hive.damaged && !hive.damageSaved && hive.stamp.exists) {
        // Keep what could not be read before the file is written anew.
        const QString copy = hive.path + QStringLiteral(".damaged-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        // If the copy cannot be made, the write is refused and the file stays as it is, unread
        // lines included.
        if (QFile::copy(hive.path, copy))
            hive.damageSaved = true;
        else
            return false;
    }
    QString out = QStringLiteral("REGEDIT4\n\n");
    const QString rootName = Registry_Root_Name(root);
    for (const auto &c : hive.root.children)
        serializeNode(*c, rootName + QLatin1Char('\\') + c->name, out);
    QString error;
    if (!TextFile_WriteBytesHost(hive.path, out.toUtf8(), &error)) {
        qWarning("%s", qPrintable(error));
        // What was set stays in memory (the file is as it was), and the next
        // write tries the whole hive again.
        hive.dirty = true;
        return false;
    }
    // Without the new stamp, the next hiveFor would take our own write for a foreign one and parse
    // the file again.
    hive.stamp = stampOf(hive.path);
    // The file now holds only lines written by serializeNode.
    hive.damaged = false;
    return true;
}

// Never creates a key, unlike ensureChild. An empty list gives the root itself, and a missing part
// gives null.
RegNode *findNode(RegNode &root, const QStringList &parts)
{
    RegNode *n = &root;
    for (const QString &p : parts) {
        n = n->child(p);
        if (!n)
            return nullptr;
    }
    return n;
}

// ---------------------------------------------------------------------------
// Wine's files

WineHive &wineHiveFor(const QString &path)
{
    // An insert may move the entries of a QHash, so the reference holds only until a call with a
    // path that is new to the map.
    WineHive &hive = g_wineHives[path];
    const FileStamp stamp = stampOf(path);
    if (hive.loaded && hive.stamp == stamp)
        return hive;
    hive.path = path;
    hive.stamp = stamp;
    hive.loaded = true;
    hive.keys.clear();
    hive.keyNames.clear();
    QByteArray bytes;
    // A file that is missing or cannot be read gives an empty hive, which stays in use until the
    // stamp changes.
    if (!stamp.exists || !TextFile_ReadBytesHost(path, bytes))
        return hive;
    const QString text = decodeFileText(bytes);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<QPair<QString, QString>> *current = nullptr;
    QString pending; // a value line continued with "\" at its end
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!pending.isEmpty()) {
            line = pending + line.trimmed();
            pending.clear();
        }
        if (line.endsWith(QLatin1Char('\\')) && !line.startsWith(QLatin1Char('['))) {
            pending = line.chopped(1);
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            // [Key\\Path] timestamp ; the name is escaped like a string
            QString name;
            qsizetype i = 1;
            bool closed = false;
            // The key name has its backslashes doubled: [Software\\Wine] 123 gives Software\Wine.
            // What follows the bracket is ignored.
            for (; i < line.size(); ++i) {
                const QChar c = line.at(i);
                if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                    name += line.at(++i);
                    continue;
                }
                if (c == QLatin1Char(']')) {
                    closed = true;
                    break;
                }
                name += c;
            }
            current = nullptr;
            if (!closed)
                continue;
            const QString path = splitKeyPath(name).join(QLatin1Char('\\'));
            const QString lower = path.toLower();
            // Makes an entry even for a key without values, so that the key is known to exist. The
            // pointer would not outlast a further insert, but each key line sets it anew.
            current = &hive.keys[lower];
            hive.keyNames.insert(lower, path);
            continue;
        }
        // Passes over the header, comments and lines beginning with "#".
        if (!current || !(line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('@'))))
            continue;
        QString name;
        QStringView rest;
        QString data;
        // Values of a kind readTextData refuses are left out, so a later read finds them absent.
        if (readValueHead(line, &name, &rest) && readTextData(rest, &data))
            current->append({name, data});
    }
    return hive;
}

const QList<QPair<QString, QString>> *wineKey(WineHive &hive, const QString &keyPath)
{
    // The path is brought into the same form as the stored ones: single backslashes, lower case.
    const auto it = hive.keys.constFind(splitKeyPath(keyPath).join(QLatin1Char('\\')).toLower());
    return it == hive.keys.constEnd() ? nullptr : &it.value();
}

bool wineValue(WineHive &hive, const QString &keyPath, const QString &valueName, QString *data)
{
    const auto *values = wineKey(hive, keyPath);
    if (!values)
        return false;
    for (const auto &v : *values) {
        if (v.first.compare(valueName, Qt::CaseInsensitive) == 0) {
            *data = v.second;
            return true;
        }
    }
    return false;
}

// The key paths to try in Wine's hive for a path of the local machine.
QStringList wineCandidates(const QString &keyPath)
{
    const QStringList parts = splitKeyPath(keyPath);
    QStringList out;
    // The 32-bit view comes first: Software\X gives Software\Wow6432Node\X, then Software\X. A
    // path already in Wow6432Node, or outside Software, gives only itself.
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0 &&
        !(parts.size() > 1 && parts.at(1).compare(QLatin1String("Wow6432Node"), Qt::CaseInsensitive) == 0)) {
        QStringList wow = parts;
        wow.insert(1, QStringLiteral("Wow6432Node"));
        out << wow.join(QLatin1Char('\\'));
    }
    out << parts.join(QLatin1Char('\\'));
    return out;
}

QString wineSystemHivePath()
{
    if (g_wineOverrideSet)
        return g_wineOverride;
    return WinePrefix_HostPath_Get() + QStringLiteral("/system.reg");
}

WineHive *wineSystemHive()
{
    const QString path = wineSystemHivePath();
    if (path.isEmpty())
        return nullptr;
    WineHive &h = wineHiveFor(path);
    // Null stands for a missing file, so callers can leave out Wine's part altogether.
    return h.stamp.exists ? &h : nullptr;
}

} // namespace

bool Registry_Root_IsKept(RegRootKey root)
{
    return hiveIndex(root) >= 0;
}

// The names serve as file names and as the first part of every key line, so changing one would cut
// off the files already written.
QString Registry_Root_Name(RegRootKey root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    default:
        return QString();
    }
}

bool Registry_Key_Exists(RegRootKey root, const QString &keyPath)
{
    if (!Registry_Root_IsKept(root))
        return false;
    QMutexLocker lock(&g_mutex);
    const QStringList parts = splitKeyPath(keyPath);
    if (findNode(hiveFor(root).root, parts))
        return true;
    if (root != HKEY_LOCAL_MACHINE)
        return false;
    WineHive *wine = wineSystemHive();
    if (!wine)
        return false;
    for (const QString &candidate : wineCandidates(keyPath)) {
        if (wineKey(*wine, candidate))
            return true;
        // A key may appear only as the parent of others: Software\A\B alone proves Software\A. The
        // closing backslash keeps Software\Ab from matching.
        const QString prefix = candidate.toLower() + QLatin1Char('\\');
        for (auto it = wine->keys.constBegin(); it != wine->keys.constEnd(); ++it)
            if (it.key().startsWith(prefix))
                return true;
    }
    return false;
}

bool Registry_Key_Create(RegRootKey root, const QString &keyPath)
{
    const QStringList parts = splitKeyPath(keyPath);
    if (!Registry_Root_IsKept(root) || parts.isEmpty())
        return false;
    QMutexLocker lock(&g_mutex);
    Hive &hive = hiveFor(root);
    // A key that exists already is a success and causes no write.
    if (findNode(hive.root, parts))
        return true;
    RegNode *n = &hive.root;
    for (const QString &p : parts)
        n = n->ensureChild(p);
    return saveHive(root, hive);
}

// Removes only a key of the own files, with its values. One that has subkeys is refused, and a key
// held by Wine alone gives false.
bool Registry_Key_Delete(RegRootKey root, const QString &keyPath)
{
    QStringList parts = splitKeyPath(keyPath);
    if (!Registry_Root_IsKept(root) || parts.isEmpty())
        return false;
    QMutexLocker lock(&g_mutex);
    Hive &hive = hiveFor(root);
    const QString last = parts.takeLast();
    RegNode *parent = findNode(hive.root, parts);
    if (!parent)
        return false;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if ((*it)->name.compare(last, Qt::CaseInsensitive) != 0)
            continue;
        if (!(*it)->children.empty())
            return false;
        // The iterator is invalid from here on, so the loop must be left at once.
        parent->children.erase(it);
        return saveHive(root, hive);
    }
    return false;
}

bool Registry_SubKeys_List(RegRootKey root, const QString &keyPath, QStringList *names)
{
    names->clear();
    if (!Registry_Root_IsKept(root))
        return false;
    QMutexLocker lock(&g_mutex);
    bool found = false;
    if (RegNode *n = findNode(hiveFor(root).root, splitKeyPath(keyPath))) {
        found = true;
        for (const auto &c : n->children)
            names->append(c->name);
    }
    if (root != HKEY_LOCAL_MACHINE)
        return found;
    WineHive *wine = wineSystemHive();
    if (!wine)
        return found;
    // The local machine also shows the keys Wine holds at the plain path.
    const QString path = splitKeyPath(keyPath).join(QLatin1Char('\\'));
    // An empty path gives an empty prefix, which each stored key starts with, so the top-level
    // keys are listed.
    const QString prefix = path.isEmpty() ? QString() : path.toLower() + QLatin1Char('\\');
    QStringList wineNames;
    for (auto it = wine->keyNames.constBegin(); it != wine->keyNames.constEnd(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        found = true;
        const QString rest = it.value().mid(prefix.size());
        // Keeps only the next level: below Software, the stored key Software\A\B gives A, and
        // further keys under A add nothing.
        const QString first = rest.section(QLatin1Char('\\'), 0, 0);
        if (!first.isEmpty() && !names->contains(first, Qt::CaseInsensitive) &&
            !wineNames.contains(first, Qt::CaseInsensitive))
            wineNames.append(first);
    }
    // A key without subkeys matches no prefix but still exists.
    if (!found && wineKey(*wine, path))
        found = true;
    // The order of a QHash is arbitrary. Own keys come first in the order of their creation, then
    // Wine's sorted by name.
    wineNames.sort(Qt::CaseInsensitive);
    names->append(wineNames);
    return found;
}

bool Registry_Value_Read(RegRootKey root, const QString &keyPath, const QString &valueName, QString *data)
{
    data->clear();
    if (!Registry_Root_IsKept(root))
        return false;
    QMutexLocker lock(&g_mutex);
    if (RegNode *n = findNode(hiveFor(root).root, splitKeyPath(keyPath))) {
        // A value of our own hides Wine's. An own key that lacks the value does not: the search
        // goes on in Wine's hive.
        const qsizetype i = n->valueIndex(valueName);
        if (i >= 0) {
            *data = n->values.at(i).second;
            return true;
        }
    }
    if (root != HKEY_LOCAL_MACHINE)
        return false;
    WineHive *wine = wineSystemHive();
    if (!wine)
        return false;
    for (const QString &candidate : wineCandidates(keyPath))
        if (wineValue(*wine, candidate, valueName, data))
            return true;
    data->clear();
    return false;
}

bool Registry_Value_Write(RegRootKey root, const QString &keyPath, const QString &valueName, const QString &data)
{
    const QStringList parts = splitKeyPath(keyPath);
    // An empty path is refused: no value can be set directly at a root.
    if (!Registry_Root_IsKept(root) || parts.isEmpty())
        return false;
    QMutexLocker lock(&g_mutex);
    Hive &hive = hiveFor(root);
    RegNode *n = &hive.root;
    for (const QString &p : parts)
        n = n->ensureChild(p);
    const qsizetype i = n->valueIndex(valueName);
    if (i >= 0) {
        // An unchanged value is written already, unless an earlier write of
        // the hive failed: then it counts as not yet written.
        if (n->values.at(i).second == data && hive.stamp.exists && !hive.dirty)
            return true;
        n->values[i].second = data;
    } else {
        n->values.append({valueName, data});
    }
    return saveHive(root, hive);
}

// Works on the own file alone. For the local machine, a value of the same name in Wine's hive
// shows again afterwards.
bool Registry_Value_Delete(RegRootKey root, const QString &keyPath, const QString &valueName)
{
    if (!Registry_Root_IsKept(root))
        return false;
    QMutexLocker lock(&g_mutex);
    Hive &hive = hiveFor(root);
    RegNode *n = findNode(hive.root, splitKeyPath(keyPath));
    if (!n)
        return false;
    const qsizetype i = n->valueIndex(valueName);
    if (i < 0)
        return false;
    n->values.removeAt(i);
    return saveHive(root, hive);
}

void Registry_Batch_Begin()
{
    QMutexLocker lock(&g_mutex);
    // Batches nest; only the outermost one starts with a clean failure mark.
    if (g_batchDepth++ == 0)
        g_batchFailed = false;
}

bool Registry_Batch_End()
{
    QMutexLocker lock(&g_mutex);
    // An End without a Begin leaves the depth at 0 and just writes what is still dirty, for
    // instance after a failed write.
    if (g_batchDepth > 0)
        --g_batchDepth;
    // An inner End has written nothing yet, so its true says nothing about the files. Only the
    // outermost result does.
    if (g_batchDepth > 0)
        return true;
    bool ok = !std::exchange(g_batchFailed, false);
    // The depth is 0 by now, so saveHive really writes. A failure does not stop the loop: the
    // other roots are still tried.
    for (RegRootKey root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        Hive &hive = g_hives[hiveIndex(root)];
        if (hive.dirty && !saveHive(root, hive))
            ok = false;
    }
    return ok;
}

bool Registry_Root_Unreadable(RegRootKey root)
{
    if (!Registry_Root_IsKept(root))
        return false;
    QMutexLocker lock(&g_mutex);
    // Tells how the last use of the hive went; the file is not tried here, so before any use the
    // answer is false.
    return g_hives[hiveIndex(root)].unreadable;
}

bool Registry_Batch_Active()
{
    QMutexLocker lock(&g_mutex);
    return g_batchDepth > 0;
}

QString Registry_Folder_Get()
{
    // Takes no lock: hiveFilePath gets here with the mutex held, and locking it again would block
    // for ever. A folder that was set goes before the test folder and the usual one.
    if (!g_folderOverride.isEmpty())
        return g_folderOverride;
    if (QStandardPaths::isTestModeEnabled()) {
        // Every test process starts with an empty registry of its own.
        static QTemporaryDir testFolder;
        return testFolder.path();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

void Registry_Folder_Set(const QString &hostFolder)
{
    QMutexLocker lock(&g_mutex);
    g_folderOverride = hostFolder.isEmpty() ? QString() : QDir::cleanPath(hostFolder);
    // Every hive is read anew from the new folder at its next use. Changes not yet written are
    // dropped, so end a batch before calling this.
    for (Hive &h : g_hives) {
        h.loaded = false;
        h.dirty = false;
    }
}

QString Registry_WineSystemHive_Get()
{
    QMutexLocker lock(&g_mutex);
    return wineSystemHivePath();
}

void Registry_WineSystemHive_Set(const QString &hostPath)
{
    QMutexLocker lock(&g_mutex);
    // An empty path brings back the system.reg of the Wine prefix. The cached hives can stay,
    // since they are kept by path.
    g_wineOverrideSet = !hostPath.isEmpty();
    g_wineOverride = hostPath;
}

bool WineRegistry_Value_Read(const QString &hostRegFile, const QString &keyPath, const QString &valueName,
                             QString *data)
{
    data->clear();
    QMutexLocker lock(&g_mutex);
    // Reads any file in Wine's format. The key path is tried only as given, without the
    // Wow6432Node form that Registry_Value_Read tries first.
    WineHive &hive = wineHiveFor(hostRegFile);
    return wineValue(hive, keyPath, valueName, data);
}

QString Registry_Unreadable_Message_Take()
{
    QMutexLocker lock(&g_mutex);
    // Hands the message out once. The path stays in g_unreadableReported, so the same file does
    // not raise it again.
    return std::exchange(g_unreadableMessage, QString());
}
