#include "simconfig/CSceneryCfgMgr.h"

#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "platform/Shell.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QString kGeneral = QStringLiteral("[GENERAL]");

// The keys of an area the program reads, by their place: the loader's bits
// and the kept text's lines follow it.
enum AreaKey { KeyTitle, KeyLocal, KeyLayer, KeyRemote, KeyActive, KeyRequired, AreaKeyCount };

// The area key a line's key names (blanks removed, any case); -1 for another.
// Read once for every line of the library, so it makes no copy of the key.
int areaKey_Of(QStringView key)
{
    static const char *const known[AreaKeyCount] = {"title", "local", "layer", "remote", "active", "required"};
    char name[9];
    int n = 0;
    for (const QChar c : key) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        const char16_t u = c.unicode();
        if (n == 8 || u > 0x7f)
            return -1;
        name[n++] = char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
    }
    name[n] = '\0';
    for (int i = 0; i < AreaKeyCount; ++i)
        if (std::strcmp(name, known[i]) == 0)
            return i;
    return -1;
}

// A line without its surrounding blanks. A stray CR or LF at either end goes
// too: in a file split at LF a line may end with CR, and writing it back
// would add a CR LF pair that changes how the whole file is split.
QString trimLine(const QString &s)
{
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    int b = 0, e = int(s.size());
    while (b < e && blank(s.at(b)))
        ++b;
    while (e > b && blank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

bool isCommentChar(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char(';') || c == QLatin1Char('\'');
}

// Header kinds: an [Area...] or [Cache...] header is longer than 9 characters,
// or is the bare form with digits ("[Area.1]", "[Area.01]").
int headerKind(const QString &line)
{
    // A CR inside a line means line ends this program does not split at (lone
    // CRs): such a line is several lines run together, not a header.
    if (line.contains(QLatin1Char('\r')))
        return 0;
    static const QRegularExpression bare(QStringLiteral("^\\[(area|cache)\\.\\d+\\]$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const bool isArea = line.startsWith(QLatin1String("[area."), Qt::CaseInsensitive);
    const bool isCache = line.startsWith(QLatin1String("[cache."), Qt::CaseInsensitive);
    if ((isArea || isCache) && (line.size() > 9 || bare.match(line).hasMatch()))
        return isArea ? 1 : 2;
    if (line.compare(kGeneral, Qt::CaseInsensitive) == 0)
        return 3;
    return 0;
}

// The number in an area header when the text between "." and "]" is all digits.
std::optional<int> headerNumber(const QString &header)
{
    const int dot = header.indexOf(QLatin1Char('.'));
    int close = header.indexOf(QLatin1Char(']'), dot + 1);
    if (close < 0)
        close = int(header.size());
    const QString digits = header.mid(dot + 1, close - dot - 1);
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digits.toInt();
}

// A value read as VB reads a number into a 16-bit integer: blanks around it
// allowed, fractions rounded half to even. Fails with the run-time error text.
bool valueToInteger16(QStringView value, int &out, int &number, QString &error)
{
    // Most values are a plain number of a few digits: read without a copy.
    const QStringView digits = value.trimmed();
    if (!digits.isEmpty() && digits.size() <= 4 &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        out = 0;
        for (const QChar c : digits)
            out = out * 10 + (c.unicode() - u'0');
        return true;
    }
    bool ok = false;
    const double d = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        number = 13;
        error = QStringLiteral("Type mismatch");
        return false;
    }
    const double r = std::nearbyint(d);
    if (r < -32768 || r > 32767) {
        number = 6;
        error = QStringLiteral("Overflow");
        return false;
    }
    out = int(r);
    return true;
}

bool flagFromValue(QStringView value)
{
    return value.trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0;
}

QString boolText(bool b) { return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

bool File_IsReadOnly(const QString &path)
{
    return File_Exists(path) && (File_Attributes_Get(path) & 1);
}

bool File_SetNormal(const QString &path) { return File_Attributes_Set(path, 0); }
bool File_SetReadOnly(const QString &path) { return File_Attributes_Set(path, 1); }

} // namespace

// ---------------------------------------------------------------------------
// Construction, path and file facts

CSceneryCfgMgr::CSceneryCfgMgr()
    : m_items(std::make_shared<CSceneryCfgItems>()), m_cacheItems(std::make_shared<CSceneryCfgItems>())
{
    sSceneryConfigurationFile_Set(SceneryCfg_DefaultPath_Get());
}

CSceneryCfgMgr::~CSceneryCfgMgr()
{
    m_general.clear();
    m_items.reset();
    m_cacheItems.reset();
    // A library lost by this object's failed save is put back from the primary backup.
    if (m_saveFailed && !m_path.isEmpty() && !File_Exists(m_path))
        SceneryCfg_Backup_Restore();
}

QString CSceneryCfgMgr::SceneryCfg_DefaultPath_Get()
{
    return Path_SimulatorCommonDataFolder_Get() + QStringLiteral("Scenery.cfg");
}

void CSceneryCfgMgr::sSceneryConfigurationFile_Set(const QString &path)
{
    m_path = path;
    const QString stem = Path_GetFolder(path) + File_GetNameWithoutExtension(path);
    sSceneryConfigurationFile_PrimaryBackup = stem + QStringLiteral(".tvb");
    sSceneryConfigurationFile_SecondaryBackup = stem + QStringLiteral(".tv2");
    SceneryCfg_FileDateAndSize_Remember();
}

void CSceneryCfgMgr::SceneryCfg_FileDateAndSize_Remember()
{
    QDateTime time;
    qint64 size = 0;
    if (File_Exists(m_path) && File_GetDateTimeAndSize(m_path, time, size)) {
        dteSceneryConfigurationFile = time;
        lngSceneryConfigurationFile = size;
    }
}

void CSceneryCfgMgr::StatusText(const QString &text) const
{
    if (stsbarForm)
        SceneryStatusBar_Text_Set(stsbarForm, text);
}

bool CSceneryCfgMgr::GeneralHasContent() const
{
    return !m_general.isEmpty() && (m_general.size() > 1 || !m_general.first().isEmpty());
}

void CSceneryCfgMgr::SceneryCfg_OpenFile()
{
    Shell_Document_Open(HostPath_FromProgramPath(m_path));
}

// ---------------------------------------------------------------------------
// Area numbers and layers

QString CSceneryCfgMgr::Area_GetSectionString(int area)
{
    if (area < 0)
        return QStringLiteral("[Area.%1]").arg(area, 3, 10, QLatin1Char('0'));
    // Every save renames every area: the digits (three at least) put in by hand.
    char16_t digits[10];
    int count = 0;
    for (unsigned n = unsigned(area); n || count < 3; n /= 10)
        digits[count++] = char16_t(u'0' + n % 10);
    QString header(7 + count, Qt::Uninitialized);
    char16_t *out = std::copy_n(u"[Area.", 6, reinterpret_cast<char16_t *>(header.data()));
    while (count)
        *out++ = digits[--count];
    *out = u']';
    return header;
}

int CSceneryCfgMgr::Area_ConvertTextToInteger(const QString &text)
{
    qint64 n = 0;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            n = n * 10 + (c.unicode() - '0');
            if (n > 32767)
                return 0; // would not fit the 16-bit result
        }
    }
    return int(n);
}

int CSceneryCfgMgr::Layer_ConvertRealToDisplayFormat(int layer) const
{
    return m_items->Count() - layer + 1;
}

int CSceneryCfgMgr::Layer_ConvertDisplayFormatToReal(int priority) const
{
    return m_items->Count() - priority + 1;
}

// ---------------------------------------------------------------------------
// Adding and finding sections

bool CSceneryCfgMgr::SceneryItem_Add(const CSceneryCfgItemPtr &item, bool checkDuplicates, qint32 &key,
                                     std::optional<qint32> explicitKey)
{
    if (!item)
        return false;
    if (checkDuplicates && SceneryItem_Search(*item, key))
        return false;
    qint32 k;
    if (explicitKey) {
        k = *explicitKey;
        if (m_items->Contains(QString::number(k)))
            return false; // never two areas under one key
    } else {
        // Count + 1, or the next free key after a removal without renumbering.
        k = m_items->Count() + 1;
        while (m_items->Contains(QString::number(k)))
            ++k;
    }
    item->lngKey = k;
    m_items->Add(item, QString::number(k));
    key = k;
    return true;
}

void CSceneryCfgMgr::CacheSceneryItem_Add(const CSceneryCfgItemPtr &item, bool checkDuplicates, qint32 &key,
                                          std::optional<qint32> explicitKey)
{
    if (!item)
        return;
    if (checkDuplicates && CacheSceneryItem_Search(*item, key))
        return;
    qint32 k;
    if (explicitKey) {
        k = *explicitKey;
        if (m_cacheItems->Contains(QString::number(k)))
            return;
    } else {
        k = m_cacheItems->Count() + 1;
        while (m_cacheItems->Contains(QString::number(k)))
            ++k;
    }
    item->lngKey = k;
    m_cacheItems->Add(item, QString::number(k));
    key = k;
}

static bool sameSection(const CSceneryCfgItem &a, const CSceneryCfgItem &b)
{
    return a.intLayer == b.intLayer && a.sArea.compare(b.sArea, Qt::CaseInsensitive) == 0 &&
           a.sTitle.compare(b.sTitle, Qt::CaseInsensitive) == 0 &&
           a.sLocal.compare(b.sLocal, Qt::CaseInsensitive) == 0 &&
           a.sRemote.compare(b.sRemote, Qt::CaseInsensitive) == 0;
}

bool CSceneryCfgMgr::SceneryItem_Search(const CSceneryCfgItem &item, qint32 &key) const
{
    for (const auto &it : *m_items) {
        if (sameSection(*it, item)) {
            key = it->lngKey;
            return true;
        }
    }
    return false;
}

bool CSceneryCfgMgr::CacheSceneryItem_Search(const CSceneryCfgItem &item, qint32 &key) const
{
    for (const auto &it : *m_cacheItems) {
        if (sameSection(*it, item)) {
            key = it->lngKey;
            return true;
        }
    }
    return false;
}

bool CSceneryCfgMgr::SceneryItem_SearchByLayer(int layer, CSceneryCfgItemPtr &item) const
{
    for (const auto &it : *m_items) {
        if (it->intLayer == layer) {
            item = it;
            return true;
        }
    }
    item = std::make_shared<CSceneryCfgItem>();
    return false;
}

// ---------------------------------------------------------------------------
// Renumbering

QList<CSceneryCfgItemPtr> CSceneryCfgMgr::SceneryItems_ByLayer() const
{
    QList<CSceneryCfgItemPtr> sorted;
    sorted.reserve(m_items->Count());
    for (const auto &it : *m_items)
        sorted.append(it);
    // Equal layers keep their list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CSceneryCfgItemPtr &a, const CSceneryCfgItemPtr &b) { return a->intLayer < b->intLayer; });
    return sorted;
}

void CSceneryCfgMgr::SceneryCfg_ReorderSequentially()
{
    const QList<CSceneryCfgItemPtr> sorted = SceneryItems_ByLayer();
    intHighestLayer = 0;
    intHighestArea = 0;
    auto renumbered = std::make_shared<CSceneryCfgItems>();
    int i = 0;
    for (const auto &it : sorted) {
        ++i;
        it->intLayer = i;
        it->lngKey = i;
        it->sArea = Area_GetSectionString(i);
        if (renumbered->Add(it, QString::number(i))) {
            ++intHighestLayer;
            ++intHighestArea;
        }
    }
    m_items = renumbered;
}

// ---------------------------------------------------------------------------
// Load

bool CSceneryCfgMgr::SceneryCfg_Load()
{
    CurrentProcedureName = QStringLiteral("Public Function SceneryCfg_Load");
    m_items = std::make_shared<CSceneryCfgItems>();
    m_cacheItems = std::make_shared<CSceneryCfgItems>();
    m_general = QStringList{QString()};
    m_loadReadFailed = false;
    m_loadHadErrors = false;
    m_loadHeader.clear();
    m_loadHeaderKind = 0;
    m_loadItem.reset();
    m_layoutKept = false;
    m_layoutPreamble.clear();
    m_layoutTail.clear();
    m_generalText.reset();
    m_generalLoaded.clear();
    m_keepKind = 0;
    m_keepItem.reset();
    m_keepText.reset();
    m_keepPending.clear();

    if (!File_Exists(m_path)) {
        StatusText(QStringLiteral("Scenery configuration file '") + m_path + QStringLiteral("' was not found."));
        return false;
    }

    QStringList lines;
    TextFileFormat format;
    QString error;
    if (!TextFile_ReadLines(m_path, lines, &format, &error)) {
        // Saving after a failed read would replace the library with what was added since.
        m_loadReadFailed = true;
        StatusText(QStringLiteral("An error occurred while opening '") + m_path + QStringLiteral("'."));
        return false;
    }
    m_format = format;

    bool hasText = false;
    m_loadHeadersRead = 0;
    // The layout is kept unless a line cannot come back as it was (a stray
    // CR, trimmed away on reading) or a second [GENERAL] block is merged.
    bool layoutKeepable = true;
    bool generalSeen = false;
    for (const QString &line : lines) {
        const QString trimmed = trimLine(line);
        hasText = hasText || !trimmed.isEmpty();
        const int kind = trimmed.startsWith(QLatin1Char('[')) ? headerKind(trimmed) : 0;
        if (line.contains(QLatin1Char('\r')))
            layoutKeepable = false;
        if (kind == 3) {
            layoutKeepable = layoutKeepable && !generalSeen;
            generalSeen = true;
        }
        if (kind != 0)
            SceneryCfg_Load_KeepSection();
        SceneryCfg_Load_AnalyzeLine(trimmed);
        SceneryCfg_Load_KeepLine(line, trimmed, kind);
    }

    SceneryCfg_Load_SaveScenerySection();
    SceneryCfg_Load_KeepSection();
    m_layoutTail = m_keepPending;
    m_keepPending.clear();
    m_generalLoaded = m_general;
    m_layoutKept = layoutKeepable;
    m_loadHeader.clear();
    m_loadHeaderKind = 0;
    m_loadItem.reset();

    // Text without a single section this program reads (another encoding,
    // line ends it does not split at) is a file it could not read: saving
    // would replace the whole library with what was added since.
    if (hasText && m_loadHeadersRead == 0) {
        m_loadReadFailed = true;
        m_layoutKept = false;
        m_items = std::make_shared<CSceneryCfgItems>();
        m_cacheItems = std::make_shared<CSceneryCfgItems>();
        m_general = QStringList{QString()};
        StatusText(QStringLiteral("An error occurred while opening '") + m_path + QStringLiteral("'."));
        return false;
    }

    SceneryLayers_Number();
    if (m_items->IsEmpty())
        StatusText(QStringLiteral("Scenery configuration file does not have any scenery areas."));
    return !m_loadHadErrors;
}

void CSceneryCfgMgr::SceneryLayers_Number()
{
    // The layers as the next save writes them, 1..N in their order (equal
    // layers in file order), so that priorities run 1..N and every move and
    // every added area works on the numbers that will be written. Headers,
    // keys and the list's order stay as read: nothing is marked changed.
    int layer = 0;
    for (const auto &it : SceneryItems_ByLayer())
        it->intLayer = ++layer;
    // A new area goes on top of these; an empty library still starts above 1.
    intHighestLayer = std::max(layer, 1);
}

void CSceneryCfgMgr::SceneryCfg_Load_AnalyzeLine(const QString &line)
{
    if (line.isEmpty() || isCommentChar(line.at(0)))
        return;
    if (line.startsWith(QLatin1Char('['))) {
        const int kind = headerKind(line);
        if (kind == 0)
            return; // unknown section: its lines stay with the section before it
        SceneryCfg_Load_SaveScenerySection();
        ++m_loadHeadersRead;
        m_loadHeader = line;
        m_loadHeaderKind = kind;
        m_loadItem.reset();
        m_loadKeysRead = 0;
        if (kind == 1 || kind == 2) {
            m_loadItem = std::make_shared<CSceneryCfgItem>();
            m_loadItem->sArea = line;
        }
        if (kind == 1) {
            if (const auto n = headerNumber(line); n && *n > intHighestArea)
                intHighestArea = *n;
        }
        return;
    }
    SceneryCfg_Load_SaveSceneryItem(line);
}

void CSceneryCfgMgr::SceneryCfg_Load_SaveSceneryItem(const QString &line)
{
    if (m_loadHeaderKind == 0)
        return;
    if (m_loadHeaderKind == 3) {
        if (!GeneralHasContent())
            m_general[0] = kGeneral;
        m_general.append(line);
        return;
    }
    if (!m_loadItem)
        return;
    CSceneryCfgItem &item = *m_loadItem;
    const int eq = line.indexOf(QLatin1Char('='));
    const int which = areaKey_Of(eq < 0 ? QStringView(line) : QStringView(line).left(eq));
    if (which < 0) {
        item.colOtherLines->append(line);
        return;
    }
    if (eq < 0)
        return; // a known key without a value
    // The first line of a key gives its value, as the simulator reads the
    // section; for Layer, the first that gives a number.
    const quint8 bit = quint8(1u << which);
    if (m_loadKeysRead & bit)
        return;
    if (which != KeyLayer)
        m_loadKeysRead |= bit;
    // Only the texts are kept: the number and the flags are read off the line.
    const QStringView value = QStringView(line).mid(eq + 1);
    switch (which) {
    case KeyTitle:
        item.sTitle = value.toString();
        break;
    case KeyLocal:
        item.sLocal = value.toString();
        break;
    case KeyLayer:
        if (!value.trimmed().isEmpty()) {
            for (;;) {
                int layer = 0;
                QString error;
                int number = 0;
                if (valueToInteger16(value, layer, number, error)) {
                    item.intLayer = layer;
                    m_loadKeysRead |= bit;
                    if (layer > intHighestLayer)
                        intHighestLayer = layer;
                    break;
                }
                CurrentProcedureName = QStringLiteral("Private Sub SceneryCfg_Load_SaveSceneryItem");
                if (Error_Report(nullptr, number, error) == vbRetry)
                    continue;
                m_loadHadErrors = true;
                StatusText(QStringLiteral("An error occurred while opening '") + m_path + QStringLiteral("'."));
                break;
            }
        }
        break;
    case KeyRemote:
        item.sRemote = value.toString();
        break;
    case KeyActive:
        item.boolEnabled = flagFromValue(value);
        break;
    case KeyRequired:
        item.boolRequired = flagFromValue(value);
        break;
    }
}

void CSceneryCfgMgr::SceneryCfg_Load_KeepLine(const QString &line, const QString &trimmed, int kind)
{
    if (kind != 0) {
        m_keepKind = kind;
        m_keepText = std::make_shared<CSceneryCfgItemText>();
        m_keepText->leading = m_keepPending;
        m_keepText->header = line;
        m_keepItem = kind == 1 || kind == 2 ? m_loadItem : nullptr;
        // The areas read so far are listed: a cache keeps its place before
        // them or after the last of them.
        if (kind == 2) {
            m_keepText->beforeAreas = m_items->IsEmpty();
            if (!m_items->IsEmpty())
                m_keepText->afterArea = m_items->At(m_items->Count() - 1);
        }
        m_keepPending.clear();
        return;
    }
    // Blank and comment lines belong to the section whose lines follow them,
    // or lead the next section.
    if (trimmed.isEmpty() || isCommentChar(trimmed.at(0))) {
        m_keepPending.append(line);
        return;
    }
    QStringList &to = m_keepText ? m_keepText->body : m_layoutPreamble;
    to += m_keepPending;
    to.append(line);
    m_keepPending.clear();
}

void CSceneryCfgMgr::SceneryCfg_Load_KeepSection()
{
    if (!m_keepText)
        return;
    CSceneryCfgItemText &text = *m_keepText;
    if (m_keepKind == 3) {
        m_generalText = m_keepText;
    } else if (m_keepItem) {
        const CSceneryCfgItem &item = *m_keepItem;
        text.sArea = item.sArea;
        text.sTitle = item.sTitle;
        text.sLocal = item.sLocal;
        text.sRemote = item.sRemote;
        text.boolEnabled = item.boolEnabled;
        text.boolRequired = item.boolRequired;
        text.intLayer = item.intLayer;
        text.otherLines = item.colOtherLines ? *item.colOtherLines : QStringList();
        // The first line of each key gave its value, as the load read it; for
        // Layer, the first one with a number. The key's other lines are its
        // repeats.
        // A section has one line of each key as a rule: no list on the heap.
        QVarLengthArray<int, 2> keyLines[AreaKeyCount];
        int numberedLayer = -1;
        for (int i = 0; i < text.body.size(); ++i) {
            const QString trimmed = trimLine(text.body.at(i));
            const int eq = int(trimmed.indexOf(QLatin1Char('=')));
            if (eq < 0 || trimmed.startsWith(QLatin1Char('[')) || isCommentChar(trimmed.at(0)))
                continue;
            const int which = areaKey_Of(QStringView(trimmed).left(eq));
            if (which < 0)
                continue;
            keyLines[which].append(i);
            if (which == KeyLayer && numberedLayer < 0) {
                int layer = 0, number = 0;
                QString error;
                const QStringView value = QStringView(trimmed).mid(eq + 1);
                if (!value.trimmed().isEmpty() && valueToInteger16(value, layer, number, error))
                    numberedLayer = i;
            }
        }
        // A Layer line that gave no number takes the number the
        // renumbering gives the area, unless another line gave one.
        int *const lineOf[AreaKeyCount] = {&text.titleLine,  &text.localLine,  &text.layerLine,
                                           &text.remoteLine, &text.activeLine, &text.requiredLine};
        for (int which = 0; which < AreaKeyCount; ++which) {
            const auto &lines = keyLines[which];
            if (lines.isEmpty())
                continue;
            const int given = which == KeyLayer && numberedLayer >= 0 ? numberedLayer : lines.first();
            *lineOf[which] = given;
            if (lines.size() > 1) {
                QList<int> others(lines.begin(), lines.end());
                others.removeOne(given);
                text.repeats.insert(given, others);
            }
        }
        m_keepItem->text = m_keepText;
    }
    m_keepText.reset();
    m_keepItem.reset();
    m_keepKind = 0;
}

void CSceneryCfgMgr::SceneryCfg_Load_SaveScenerySection()
{
    if (m_loadItem) {
        qint32 key = 0;
        if (m_loadHeaderKind == 1)
            SceneryItem_Add(m_loadItem, false, key);
        else if (m_loadHeaderKind == 2)
            CacheSceneryItem_Add(m_loadItem, false, key);
    }
    m_loadItem.reset();
}

// ---------------------------------------------------------------------------
// Save

bool CSceneryCfgMgr::SceneryCfg_Save()
{
    CurrentProcedureName = QStringLiteral("Public Function SceneryCfg_Save");
    if (m_items->IsEmpty() && !GeneralHasContent()) {
        StatusText(QStringLiteral("Nothing to write to scenery configuration file."));
        return false;
    }
    if (m_loadReadFailed) {
        MsgBox(QStringLiteral("The scenery configuration file '") + m_path +
                   QStringLiteral("' could not be read, so it was not updated: saving would replace the scenery "
                                  "library with the areas added since."),
               vbOKOnly + vbExclamation);
        StatusText(QStringLiteral("Scenery configuration file was not updated."));
        return false;
    }
    bool clearReadOnly = false;
    if (!SceneryCfg_Save_ConfirmOverwrite(clearReadOnly))
        return false;

    SceneryCfg_ReorderSequentially();

    QStringList out;
    out.reserve(m_items->Count() * 8 + m_general.size() + 8);
    if (m_layoutKept) {
        // The file's own lines wherever nothing changed them.
        out += m_layoutPreamble;
        SceneryCfg_Save_WriteGeneralKept(out);
    } else {
        out += m_general;
        if (GeneralHasContent()) {
            out.append(QString());
            out.append(QString());
        }
    }
    // Caches keep their places in a file kept line for line: before the
    // areas, or after the area they followed; the others (and all of them
    // in the fixed form) follow the areas.
    QSet<const CSceneryCfgItem *> cachesWritten;
    const auto writeCaches = [&](const CSceneryCfgItem *after, bool before) {
        if (!m_layoutKept)
            return;
        for (const auto &it : *m_cacheItems) {
            const CSceneryCfgItemText *text = it->text.get();
            if (!text || cachesWritten.contains(it.get()))
                continue;
            if (before ? text->beforeAreas : (after && text->afterArea.lock().get() == after)) {
                SceneryCfg_Save_WriteSceneryItemKept(true, *it, out);
                cachesWritten.insert(it.get());
            }
        }
    };
    writeCaches(nullptr, true);
    // Every area from the lowest layer up; equal layers in list order.
    for (const auto &it : SceneryItems_ByLayer()) {
        if (m_layoutKept)
            SceneryCfg_Save_WriteSceneryItemKept(false, *it, out);
        else
            SceneryCfg_Save_WriteSceneryItem(false, *it, out);
        writeCaches(it.get(), false);
    }
    for (const auto &it : *m_cacheItems) {
        if (cachesWritten.contains(it.get()))
            continue;
        if (m_layoutKept)
            SceneryCfg_Save_WriteSceneryItemKept(true, *it, out);
        else
            SceneryCfg_Save_WriteSceneryItem(true, *it, out);
    }
    if (m_layoutKept)
        out += m_layoutTail;

    SceneryCfg_Backup();

    // The live file as it is before the write: a failed write leaves it so
    // (it is written beside itself and renamed), and then it is the current
    // library, newer than any backup.
    QDateTime liveTime;
    qint64 liveSize = 0;
    const bool liveBefore = File_Exists(m_path) && File_GetDateTimeAndSize(m_path, liveTime, liveSize);

    TextFileFormat format = m_format;
    // A file kept line for line ends as it ended; the fixed form ends with a line end.
    format.finalLineEnd = !m_layoutKept || m_format.finalLineEnd;
    if (clearReadOnly)
        File_SetNormal(m_path);
    for (;;) {
        QString error;
        if (TextFile_WriteLines(m_path, out, format, &error))
            break;
        CurrentProcedureName = QStringLiteral("Public Function SceneryCfg_Save");
        if (Error_Report(nullptr, 75, error) == vbRetry)
            continue;
        if (clearReadOnly)
            File_SetReadOnly(m_path);
        m_saveFailed = true;
        QDateTime time;
        qint64 size = 0;
        const bool liveWhole = liveBefore && File_Exists(m_path) && File_GetDateTimeAndSize(m_path, time, size) &&
                               FileDateSize_AreEqual(time, size, liveTime, liveSize);
        if (liveWhole) {
            StatusText(QStringLiteral("Scenery configuration file was not updated properly."));
            return false;
        }
        const int answer = MsgBox(QStringLiteral("An error occurred while updating the scenery configuration file. "
                                                 "Would you like to restore the last backup?"),
                                  vbYesNo + vbCritical, QStringLiteral("Confirm Restore"));
        if (answer == vbYes) {
            SceneryCfg_Backup_Restore();
            StatusText(QStringLiteral("Scenery configuration file was not updated properly. Backup restored."));
        } else {
            StatusText(QStringLiteral("Scenery configuration file was not updated properly."));
        }
        return false;
    }
    m_saveFailed = false;
    SceneryCfg_FileDateAndSize_Remember();
    StatusText(QStringLiteral("Scenery configuration file was updated."));
    return true;
}

namespace {

// A value holding a line feed (a pasted title) would split into lines of its
// own and could add an area: each line feed is written as a blank. A lone
// carriage return read from the file is kept, as the loader keeps it.
QString sceneryCfg_Value_OneLine(const QString &value)
{
    QString line = value;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace

void CSceneryCfgMgr::SceneryCfg_Save_WriteSceneryItem(bool cacheForm, const CSceneryCfgItem &item,
                                                      QStringList &out) const
{
    out.append(item.sArea);
    out.append(QStringLiteral("Title=") + sceneryCfg_Value_OneLine(item.sTitle));
    out.append(QStringLiteral("Active=") + boolText(item.boolEnabled));
    if (!cacheForm) {
        out.append(QStringLiteral("Layer=") + QString::number(item.intLayer));
        out.append(QStringLiteral("Required=") + boolText(item.boolRequired));
    }
    if (!item.sRemote.isEmpty())
        out.append(QStringLiteral("Remote=") + sceneryCfg_Value_OneLine(item.sRemote));
    if (!item.sLocal.isEmpty())
        out.append(QStringLiteral("Local=") + sceneryCfg_Value_OneLine(item.sLocal));
    if (item.colOtherLines)
        out += *item.colOtherLines;
    out.append(QString());
}

void CSceneryCfgMgr::SceneryCfg_Save_WriteSceneryItemKept(bool cacheForm, const CSceneryCfgItem &item,
                                                          QStringList &out) const
{
    const CSceneryCfgItemText *text = item.text.get();
    const bool otherLinesKept =
        text && (item.colOtherLines ? *item.colOtherLines : QStringList()) == text->otherLines;
    if (otherLinesKept) {
        // The section as it was read; a changed value replaces the value of
        // the line that gave it (the key and the blanks after "=" as
        // written) and drops the key's other lines in the section, a value
        // the section had no line for gets one at its end, and an emptied
        // Local or Remote loses its lines, as in the fixed form.
        out += text->leading;
        out.append(item.sArea == text->sArea ? text->header : item.sArea);
        QStringList body = text->body;
        QStringList added;
        QList<int> dropped;
        const auto setValue = [&](int line, const QString &key, const QString &value) {
            if (line < 0) {
                added.append(key + QLatin1Char('=') + value);
                return;
            }
            if (const auto repeats = text->repeats.constFind(line); repeats != text->repeats.cend())
                dropped += *repeats;
            QString &l = body[line];
            qsizetype start = l.indexOf(QLatin1Char('=')) + 1;
            const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
            // A value read with its blanks (a title, a folder) brings its own.
            if (value.isEmpty() || !blank(value.at(0)))
                while (start < l.size() && blank(l.at(start)))
                    ++start;
            l = l.left(start) + value;
        };
        const auto setPath = [&](int line, const QString &key, const QString &value) {
            if (!value.isEmpty()) {
                setValue(line, key, sceneryCfg_Value_OneLine(value));
            } else if (line >= 0) {
                dropped.append(line);
                if (const auto repeats = text->repeats.constFind(line); repeats != text->repeats.cend())
                    dropped += *repeats;
            }
        };
        if (item.sTitle != text->sTitle)
            setValue(text->titleLine, QStringLiteral("Title"), sceneryCfg_Value_OneLine(item.sTitle));
        if (item.boolEnabled != text->boolEnabled)
            setValue(text->activeLine, QStringLiteral("Active"), boolText(item.boolEnabled));
        if (!cacheForm && item.intLayer != text->intLayer)
            setValue(text->layerLine, QStringLiteral("Layer"), QString::number(item.intLayer));
        if (!cacheForm && item.boolRequired != text->boolRequired)
            setValue(text->requiredLine, QStringLiteral("Required"), boolText(item.boolRequired));
        if (item.sRemote != text->sRemote)
            setPath(text->remoteLine, QStringLiteral("Remote"), item.sRemote);
        if (item.sLocal != text->sLocal)
            setPath(text->localLine, QStringLiteral("Local"), item.sLocal);
        std::sort(dropped.begin(), dropped.end(), std::greater<int>());
        dropped.erase(std::unique(dropped.begin(), dropped.end()), dropped.end());
        for (const int line : dropped)
            body.removeAt(line);
        out += body;
        out += added;
        return;
    }
    // A new section, or one whose other lines changed, in the fixed form,
    // parted from the line before.
    if (text)
        out += text->leading;
    else if (!out.isEmpty() && !trimLine(out.last()).isEmpty())
        out.append(QString());
    QStringList fixed;
    SceneryCfg_Save_WriteSceneryItem(cacheForm, item, fixed);
    fixed.removeLast(); // its closing empty line: the next section brings its own
    out += fixed;
}

void CSceneryCfgMgr::SceneryCfg_Save_WriteGeneralKept(QStringList &out) const
{
    if (!m_generalText) {
        if (GeneralHasContent())
            out += m_general;
        return;
    }
    out += m_generalText->leading;
    out.append(m_generalText->header);
    if (m_general.size() < m_generalLoaded.size()) {
        // A key gone: the block's values as they are now.
        out += m_general.mid(1);
        return;
    }
    // The block's value lines are the lines of the kept text that are
    // neither blank, nor comments, nor headers, in order: a changed one
    // replaces its line, new ones follow the block.
    QStringList body = m_generalText->body;
    qsizetype k = 1;
    for (QString &line : body) {
        const QString trimmed = trimLine(line);
        if (trimmed.isEmpty() || isCommentChar(trimmed.at(0)) || trimmed.startsWith(QLatin1Char('[')))
            continue;
        if (k >= m_generalLoaded.size())
            break;
        if (m_general.at(k) != m_generalLoaded.at(k))
            line = m_general.at(k);
        ++k;
    }
    out += body;
    out += m_general.mid(m_generalLoaded.size());
}

bool CSceneryCfgMgr::SceneryCfg_Save_ConfirmOverwrite(bool &clearReadOnly)
{
    clearReadOnly = false;
    if (!File_Exists(m_path))
        return true;
    const QString backupNote =
        QStringLiteral("Select Yes to update the configuration file. The existing file will be backed up as '") +
        Path_GetFileName(sSceneryConfigurationFile_PrimaryBackup) + QStringLiteral("'. Or select No to abort.");
    QDateTime time;
    qint64 size = 0;
    if (File_GetDateTimeAndSize(m_path, time, size)) {
        const bool timeDiffers = !dteSceneryConfigurationFile.isValid() ||
                                 time.toSecsSinceEpoch() != dteSceneryConfigurationFile.toSecsSinceEpoch();
        if (timeDiffers || size != lngSceneryConfigurationFile) {
            const int answer = MsgBox(QStringLiteral("Another process has modified the scenery configuration file. "
                                                     "Would you still like to update it?\r\n\r\n") +
                                          backupNote,
                                      vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm Update"));
            if (answer == vbNo) {
                StatusText(QStringLiteral("Scenery configuration file was not updated."));
                return false;
            }
        }
    }
    if (File_IsReadOnly(m_path)) {
        const int answer = MsgBox(QStringLiteral("The scenery configuration file '") + m_path +
                                      QStringLiteral("' is marked read-only. Update it anyway?\r\n\r\n") + backupNote,
                                  vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Confirm Update"));
        if (answer != vbYes) {
            StatusText(QStringLiteral("Scenery configuration file was not updated."));
            return false;
        }
        clearReadOnly = true;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Backups

bool CSceneryCfgMgr::SceneryCfg_Backup()
{
    CurrentProcedureName = QStringLiteral("Private Sub SceneryCfg_Backup");
    // Without a live file there is nothing to keep: the backups stay as they are.
    if (!File_Exists(m_path))
        return false;
    // The new primary copy is made first, under a name of its own; only once
    // it exists does the primary move down to the secondary, so that a failed
    // copy (a full disk) leaves both backups as they were.
    const QString fresh = Path_GetFolder(sSceneryConfigurationFile_PrimaryBackup) + QLatin1Char('.') +
                          Path_GetFileName(sSceneryConfigurationFile_PrimaryBackup) + QStringLiteral(".new");
    File_Remove(fresh); // left by a save that was cut short
    if (!File_Copy(m_path, fresh)) {
        File_Remove(fresh);
        return false;
    }
    if (File_Exists(sSceneryConfigurationFile_PrimaryBackup) &&
        File_Copy(sSceneryConfigurationFile_PrimaryBackup, sSceneryConfigurationFile_SecondaryBackup))
        File_SetNormal(sSceneryConfigurationFile_SecondaryBackup);
    if (File_Exists(sSceneryConfigurationFile_PrimaryBackup))
        File_SetNormal(sSceneryConfigurationFile_PrimaryBackup);
    if (!File_Move(fresh, sSceneryConfigurationFile_PrimaryBackup)) {
        File_Remove(fresh);
        return false;
    }
    File_SetNormal(sSceneryConfigurationFile_PrimaryBackup);
    return true;
}

bool CSceneryCfgMgr::SceneryCfg_Backup_Restore()
{
    CurrentProcedureName = QStringLiteral("Private Sub SceneryCfg_Backup_Restore");
    if (!File_Exists(sSceneryConfigurationFile_PrimaryBackup))
        return false;
    if (File_Exists(m_path) && File_IsReadOnly(m_path))
        File_SetNormal(m_path);
    return File_Copy(sSceneryConfigurationFile_PrimaryBackup, m_path);
}

QString CSceneryCfgMgr::SceneryCfg_BackupFile_Create()
{
    if (SceneryCfg_Backup())
        return QStringLiteral("'") + sSceneryConfigurationFile_PrimaryBackup + QStringLiteral("' was created.");
    return QString();
}

bool CSceneryCfgMgr::SceneryCfg_BackupFile_Restore(QString &message)
{
    const int answer = MsgBox(QStringLiteral("Are you sure you wish to restore the scenery configuration file using '") +
                                  sSceneryConfigurationFile_PrimaryBackup +
                                  QStringLiteral("'? Any changes you made will be lost."),
                              vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm Restore"));
    if (answer != vbYes)
        return false;
    if (SceneryCfg_Backup_Restore()) {
        SceneryCfg_FileDateAndSize_Remember();
        message = QStringLiteral("'") + sSceneryConfigurationFile_PrimaryBackup + QStringLiteral("' was restored.");
        return true;
    }
    message = QStringLiteral("'") + sSceneryConfigurationFile_PrimaryBackup + QStringLiteral("' could NOT be restored.");
    return false;
}

bool CSceneryCfgMgr::SceneryCfg_Validate()
{
    CurrentProcedureName = QStringLiteral("Public Function SceneryCfg_Validate");
    return true;
}

// ---------------------------------------------------------------------------
// [GENERAL] properties

QString CSceneryCfgMgr::sWorldTitle() const
{
    QString value;
    INI_Array_GetKeyValue(m_general, QStringLiteral("GENERAL"), QStringLiteral("title"), false, value);
    return value;
}

void CSceneryCfgMgr::sWorldTitle_Set(const QString &title)
{
    if (GeneralHasContent())
        INI_Array_SetKeyInSection(m_general, QStringLiteral("GENERAL"), QStringLiteral("Title"), title, false);
}

QString CSceneryCfgMgr::sWorldDescription() const
{
    QString value;
    INI_Array_GetKeyValue(m_general, QStringLiteral("GENERAL"), QStringLiteral("description"), false, value);
    return value;
}

void CSceneryCfgMgr::sWorldDescription_Set(const QString &description)
{
    if (GeneralHasContent())
        INI_Array_SetKeyInSection(m_general, QStringLiteral("GENERAL"), QStringLiteral("Description"), description,
                              false);
}

bool CSceneryCfgMgr::boolCleanOnExit() const
{
    QString value;
    if (!INI_Array_GetKeyValue(m_general, QStringLiteral("GENERAL"), QStringLiteral("Clean_on_Exit"), false, value))
        return false;
    const QString v = value.trimmed();
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d != 0;
}

void CSceneryCfgMgr::boolCleanOnExit_Set(bool clean)
{
    if (GeneralHasContent())
        INI_Array_SetKeyInSection(m_general, QStringLiteral("GENERAL"), QStringLiteral("Clean_on_Exit"), boolText(clean),
                              false);
}
