#include "install/CFileOperationJournal.h"

#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modMessages.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace {

const QString JournalIntentSuffix = QStringLiteral(".intent");

struct JournalSettlerEntry {
    int order = 0;
    CFileOperationJournal::Settler settler;
};

QHash<QString, JournalSettlerEntry> &journalSettlers()
{
    static QHash<QString, JournalSettlerEntry> settlers;
    return settlers;
}

CFileOperationJournal::BoundaryHook &journalBoundaryHook()
{
    static CFileOperationJournal::BoundaryHook hook;
    return hook;
}

// Intent names sort in the order the intents were opened.
QString journalIntentId_New()
{
    static quint32 sequence = 0;
    return QStringLiteral("%1-%2-%3")
        .arg(QDateTime::currentMSecsSinceEpoch(), 13, 10, QLatin1Char('0'))
        .arg(qint64(::getpid()), 7, 10, QLatin1Char('0'))
        .arg(++sequence, 8, 10, QLatin1Char('0'));
}

// The text between a JSON string's quotes.
void journalJson_AppendContentUtf8(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Runs of plain characters are copied whole; only the rare character
    // that needs an escape is written on its own.
    const char *run = utf8.constData();
    const char *const end = run + utf8.size();
    for (const char *p = run; p != end; ++p) {
        const char c = *p;
        if (uchar(c) >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(run, p - run);
        run = p + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += "0123456789abcdef"[uchar(c) >> 4];
            out += "0123456789abcdef"[uchar(c) & 0xf];
        }
    }
    out.append(run, end - run);
}

void journalJson_AppendContent(QByteArray &out, const QString &text)
{
    // Plain ASCII, nearly every path, is written straight into the output;
    // anything else goes through UTF-8.
    const qsizetype start = out.size();
    out.resize(start + 6 * text.size()); // "\u00XX" is the longest a plain character gets
    char *w = out.data() + start;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= 0x80) {
            out.resize(start);
            journalJson_AppendContentUtf8(out, text);
            return;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            *w++ = char(c);
            continue;
        }
        *w++ = '\\';
        switch (c) {
        case '"': *w++ = '"'; break;
        case '\\': *w++ = '\\'; break;
        case '\b': *w++ = 'b'; break;
        case '\f': *w++ = 'f'; break;
        case '\n': *w++ = 'n'; break;
        case '\r': *w++ = 'r'; break;
        case '\t': *w++ = 't'; break;
        default:
            *w++ = 'u';
            *w++ = '0';
            *w++ = '0';
            *w++ = "0123456789abcdef"[c >> 4];
            *w++ = "0123456789abcdef"[c & 0xf];
        }
    }
    out.resize(w - out.constData());
}

void journalJson_AppendString(QByteArray &out, const QString &text)
{
    out += '"';
    journalJson_AppendContent(out, text);
    out += '"';
}

// Writes a value as JSON that reads back as QJsonValue::fromVariant would
// have written it. A removal batch's intent holds hundreds of small maps,
// whose conversion through QJsonObject was a large part of a removal's time.
void journalJson_AppendValue(QByteArray &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: journalJson_AppendString(out, value.toString()); return;
    case QMetaType::Bool: out += value.toBool() ? "true" : "false"; return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: out += QByteArray::number(value.toLongLong()); return;
    case QMetaType::QStringList: {
        out += '[';
        bool first = true;
        const QStringList list = value.toStringList();
        for (const QString &s : list) {
            if (!std::exchange(first, false))
                out += ',';
            journalJson_AppendString(out, s);
        }
        out += ']';
        return;
    }
    case QMetaType::QVariantList: {
        out += '[';
        bool first = true;
        const QVariantList list = value.toList();
        for (const QVariant &v : list) {
            if (!std::exchange(first, false))
                out += ',';
            journalJson_AppendValue(out, v);
        }
        out += ']';
        return;
    }
    case QMetaType::QVariantMap: {
        out += '{';
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it != map.cbegin())
                out += ',';
            journalJson_AppendString(out, it.key());
            out += ':';
            journalJson_AppendValue(out, it.value());
        }
        out += '}';
        return;
    }
    default: {
        // Anything else (null, numbers with a fraction, dates) as Qt writes it.
        const QByteArray one = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
        out += one.mid(1, one.size() - 2);
        return;
    }
    }
}

QByteArray journalIntent_Encode(const CFileOperationJournal::Intent &intent)
{
    QByteArray out;
    out.reserve(256);
    out += "{\"addonKey\":";
    out += QByteArray::number(intent.lngAddonMasterKey);
    out += ",\"kind\":";
    journalJson_AppendString(out, intent.sKind);
    out += ",\"target\":";
    journalJson_AppendString(out, intent.sTarget);
    out += ",\"values\":";
    journalJson_AppendValue(out, intent.values);
    if (!intent.valueListsJson.isEmpty()) {
        // Room for every list at once: a batch's lists run to hundreds of KiB.
        qsizetype room = 1;
        for (const auto &[name, elements] : intent.valueListsJson)
            room += 6 * name.size() + 6 + elements.size();
        out.reserve(out.size() + room);
        out.chop(1); // the values object's closing brace
        bool first = intent.values.isEmpty();
        for (const auto &[name, elements] : intent.valueListsJson) {
            if (!std::exchange(first, false))
                out += ',';
            journalJson_AppendString(out, name);
            out += ":[";
            out += elements;
            out += ']';
        }
        out += '}';
    }
    out += '}';
    return out;
}

bool journalIntent_Decode(const QByteArray &bytes, CFileOperationJournal::Intent &intent)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("kind")).isString() || !object.value(QStringLiteral("target")).isString()
        || !object.value(QStringLiteral("values")).isObject())
        return false;
    intent.sKind = object.value(QStringLiteral("kind")).toString();
    intent.lngAddonMasterKey = object.value(QStringLiteral("addonKey")).toInt();
    intent.sTarget = object.value(QStringLiteral("target")).toString();
    intent.values = object.value(QStringLiteral("values")).toObject().toVariantMap();
    return !intent.sKind.isEmpty();
}

// Writes an entry's bytes to a new temporary file beside it and renames that
// over the entry's name, so that a kill leaves the old entry or the new one
// whole. On failure the temporary file is gone and cause says why.
bool intentFile_Replace(const QString &temporary, const QString &final, const QByteArray &bytes,
                        QString &cause)
{
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            cause = file.errorString();
            return false;
        }
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        const QString writeCause = file.errorString();
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            QFile::remove(temporary);
            cause = file.error() != QFileDevice::NoError ? file.errorString() : writeCause;
            return false;
        }
    }
    QString renameError;
    if (!HostFile_Rename(temporary, final, &renameError)) {
        QFile::remove(temporary);
        cause =
            renameError.isEmpty() ? QStringLiteral("the entry could not be renamed into place") : renameError;
        return false;
    }
    return true;
}

} // namespace

CFileOperationJournal::CFileOperationJournal()
    : CFileOperationJournal(Path_ProgramFolder_Get() + QStringLiteral("Journal\\"))
{
}

CFileOperationJournal::CFileOperationJournal(const QString &folder)
    : m_folder(folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\'))
{
}

QString CFileOperationJournal::IntentHostPath(const QString &id) const
{
    const QString folder = m_folderHost.isEmpty() ? HostPath_FromProgramPath(m_folder) : m_folderHost;
    return folder + QLatin1Char('/') + id + JournalIntentSuffix;
}

bool CFileOperationJournal::FolderHost_Ensure(QString *failure) const
{
    if (!m_folderHost.isEmpty() && QFileInfo(m_folderHost).isDir())
        return true;
    QString host = HostPath_FromProgramPath(m_folder);
    if (!QFileInfo(host).isDir()) {
        if (QFileInfo::exists(host)) {
            if (failure)
                *failure = QStringLiteral("Could not create the folder '%1': something else is in its place.").arg(m_folder);
            return false;
        }
        if (!Folder_CreateAllLevels(m_folder)) {
            // Its own failure names the folder and says why.
            if (failure)
                *failure = FileOperation_Failure_Get();
            return false;
        }
        host = HostPath_FromProgramPath(m_folder);
        if (!QFileInfo(host).isDir()) {
            if (failure)
                *failure = QStringLiteral("Could not create the folder '%1'.").arg(m_folder);
            return false;
        }
    }
    while (host.endsWith(QLatin1Char('/')) && host.size() > 1)
        host.chop(1);
    m_folderHost = host;
    return true;
}

bool CFileOperationJournal::Intent_Open(Intent &intent)
{
    m_failure.clear();
    const auto failed = [&](const QString &cause) {
        m_failure = QStringLiteral("Could not write an entry in the journal folder '%1': %2.").arg(m_folder, cause);
        intent.sId.clear();
        return false;
    };
    if (!FolderHost_Ensure(&m_failure)) {
        intent.sId.clear();
        return false;
    }
    intent.sId = journalIntentId_New();
    const QString final = IntentHostPath(intent.sId);
    const QString temporary = final.chopped(JournalIntentSuffix.size()) + QStringLiteral(".tmp");
    QString cause;
    if (!intentFile_Replace(temporary, final, journalIntent_Encode(intent), cause))
        return failed(cause);
    return true;
}

bool CFileOperationJournal::Intent_Rewrite(const Intent &intent)
{
    if (intent.sId.isEmpty())
        return false;
    const QString final = IntentHostPath(intent.sId);
    // Not the name Intent_Open writes through; a recovery deletes either when left.
    const QString temporary = final.chopped(JournalIntentSuffix.size()) + QStringLiteral(".rewrite.tmp");
    QFile::remove(temporary);
    QString cause;
    return intentFile_Replace(temporary, final, journalIntent_Encode(intent), cause);
}

bool CFileOperationJournal::Intent_Close(const Intent &intent)
{
    if (intent.sId.isEmpty())
        return true;
    const QString path = IntentHostPath(intent.sId);
    return QFile::remove(path) || !QFileInfo::exists(path);
}

QList<CFileOperationJournal::Intent> CFileOperationJournal::Intents_Open(QStringList *damaged) const
{
    QList<Intent> intents;
    const QDir dir(HostPath_FromProgramPath(m_folder));
    if (!dir.exists())
        return intents;
    const QStringList names =
        dir.entryList({QStringLiteral("*") + JournalIntentSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        Intent intent;
        // An intent takes a few hundred bytes per file it names (a batch of a
        // large add-on's files a few MiB); anything far larger is not one of ours.
        if (file.size() > qint64(64) << 20 || !file.open(QIODevice::ReadOnly) || !journalIntent_Decode(file.readAll(), intent)) {
            if (damaged)
                damaged->append(dir.filePath(name));
            continue;
        }
        intent.sId = name.chopped(JournalIntentSuffix.size());
        intents.append(intent);
    }
    return intents;
}

int CFileOperationJournal::Recover()
{
    // A settler that asks the user lets events run; a second recovery must
    // not start meanwhile.
    static bool running = false;
    if (running)
        return 0;
    running = true;
    const QDir dir(HostPath_FromProgramPath(m_folder));
    if (!dir.exists()) {
        running = false;
        return 0;
    }
    // Intents whose writing was interrupted never let their target be touched.
    for (const QString &name : dir.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));

    QStringList damaged;
    QList<Intent> intents = Intents_Open(&damaged);
    if (!damaged.isEmpty()) {
        QStringList kept;
        for (const QString &path : std::as_const(damaged)) {
            const QString aside = path + QStringLiteral(".damaged");
            QFile::remove(aside);
            QFile::rename(path, aside);
            kept << ProgramPath_FromHostPath(aside);
        }
        ErrorLog_Append(QStringLiteral("Unreadable records of interrupted file operations were set aside: ")
                        + kept.join(QStringLiteral(", ")));
        MsgBox(QStringLiteral("The record of an interrupted file operation could not be read and was set aside:")
                   + QStringLiteral("\n\n") + kept.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
                   + QStringLiteral("The files of the add-on that was being installed or removed at that time may "
                                    "need to be checked."),
               vbOKOnly + vbExclamation, ProgramTitle_Get(0));
    }

    const auto order = [](const Intent &intent) {
        const auto it = journalSettlers().constFind(intent.sKind.toLower());
        return it == journalSettlers().constEnd() ? INT_MAX : it->order;
    };
    std::stable_sort(intents.begin(), intents.end(),
                     [&](const Intent &a, const Intent &b) { return order(a) < order(b); });

    int open = 0;
    for (const Intent &intent : std::as_const(intents)) {
        if (!intent.sTarget.isEmpty())
            StrayTemporaries_Remove(intent.sTarget);
        for (const QVariant &path : intent.values.value(QStringLiteral("paths")).toList())
            StrayTemporaries_Remove(path.toString());
        const auto it = journalSettlers().constFind(intent.sKind.toLower());
        Settlement settlement = Settlement::LeftOpen;
        if (it != journalSettlers().constEnd() && it->settler)
            Guard_Step(nullptr, [&] { settlement = it->settler(intent); });
        if (settlement == Settlement::Closed && Intent_Close(intent))
            continue;
        ++open;
    }
    running = false;
    return open;
}

void CFileOperationJournal::Settler_Register(const QString &kind, int order, Settler settler)
{
    journalSettlers().insert(kind.toLower(), JournalSettlerEntry{order, std::move(settler)});
}

void CFileOperationJournal::StrayTemporaries_Remove(const QString &filePath)
{
    if (filePath.isEmpty() || filePath.endsWith(QLatin1Char('\\')))
        return;
    const QFileInfo file(HostPath_FromProgramPath(filePath));
    const QDir dir = file.dir();
    if (!dir.exists())
        return;
    // The copy's temporary keeps the start of the target's name; the
    // extraction's is fixed. Either is complete only once renamed in.
    const QRegularExpression copyTemp(QStringLiteral("^\\.") + QRegularExpression::escape(file.fileName().left(60))
                                      + QStringLiteral("\\.[0-9a-z]+\\.tmp$"));
    const QRegularExpression extractTemp(QStringLiteral("^\\.~tarvo-extract-[A-Za-z0-9]{6}$"));
    bool removed = false;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (copyTemp.match(name).hasMatch() || extractTemp.match(name).hasMatch())
            removed = QFile::remove(dir.filePath(name)) || removed;
    }
    if (removed)
        Drives_Cache_Invalidate(dir.path());
}

void CFileOperationJournal::Json_AppendString(QByteArray &out, const QString &text)
{
    journalJson_AppendString(out, text);
}

void CFileOperationJournal::Json_AppendStringContent(QByteArray &out, const QString &text)
{
    journalJson_AppendContent(out, text);
}

QVariantMap CFileOperationJournal::FileIdentity_Get(const QString &filePath)
{
    return FileIdentity_GetHost(HostPath_FromProgramPath(filePath));
}

QVariantMap CFileOperationJournal::FileIdentity_GetHost(const QString &hostPath)
{
    return FileIdentity_FromStat(HostFile_Stat(hostPath));
}

QVariantMap CFileOperationJournal::FileIdentity_FromStat(const HostFileStat &info)
{
    QVariantMap identity;
    identity.insert(QStringLiteral("exists"), info.exists && !info.isFolder);
    if (!info.exists || info.isFolder)
        return identity;
    identity.insert(QStringLiteral("device"), QString::number(info.device));
    identity.insert(QStringLiteral("inode"), QString::number(info.inode));
    identity.insert(QStringLiteral("size"), QString::number(info.size));
    identity.insert(QStringLiteral("time"), QString::number(info.lastWriteMs));
    return identity;
}

bool CFileOperationJournal::FileIdentity_Same(const QVariantMap &before, const QVariantMap &now)
{
    const bool existedBefore = before.value(QStringLiteral("exists")).toBool();
    if (existedBefore != now.value(QStringLiteral("exists")).toBool())
        return false;
    if (!existedBefore)
        return true;
    for (const char *key : {"device", "inode", "size", "time"}) {
        const QString k = QString::fromLatin1(key);
        if (before.value(k).toString() != now.value(k).toString())
            return false;
    }
    return true;
}

void CFileOperationJournal::BoundaryHook_Set(BoundaryHook hook)
{
    journalBoundaryHook() = std::move(hook);
}

void CFileOperationJournal::Boundary(const char *point)
{
    // A removal deletes a batch's rows on a worker: the hook hears one
    // boundary at a time.
    static std::mutex one;
    if (const BoundaryHook &hook = journalBoundaryHook()) {
        const std::lock_guard<std::mutex> lock(one);
        hook(QString::fromLatin1(point));
    }
}
