#include "contentwindows/CControlMgr_lvwScenery.h"

#include "common/modFileCommands.h"
#include "common/modFiles.h"
#include "common/modFolderListings.h"
#include "common/modText.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/ListViewModel.h"
#include "ui/frmContextMenus.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const QString SceneryHeading_Title = QStringLiteral("Title");
const QString SceneryHeading_Priority = QStringLiteral("Priority");
const QString SceneryHeading_FolderDate = QStringLiteral("Folder Date");

// The entries of the menu whose availability depends on the selection.
const char *const SceneryMenu_RuledEntries[] = {
    "mnuSceneryExploreFolder",     "mnuSceneryViewFiles",           "mnuSceneryAddArea",
    "mnuOpenSceneryCfg",           "mnuCreateSceneryCfgBackup",     "mnuEditSceneryAutosizeColumns",
    "mnuEditSceneryCustomizeColumns", "mnuRestoreSceneryCfgBackup", "mnuSceneryEnable",
    "mnuSceneryDisable",           "mnuChangeSceneryPicture",       "mnuCopySceneryPicturetoClipboard",
    "mnuSetSceneryPictureFromClipboard", "mnuSceneryMoveTo",        "mnuSceneryEditArea",
    "mnuSceneryDeleteArea",        "mnuEditSceneryRenameMoveFolder", "mnuSceneryMoveUp",
    "mnuSceneryMoveDown",          "mnuEditSceneryValidate",        "mnuEditSceneryWorkWithAddons",
    "mnuSceneryImportAddon",       "mnuClearSceneryPicture"};

bool sceneryCheckBoxChecked(const QCheckBox *box)
{
    return box && box->isChecked();
}

// The value of a cell that holds a plain decimal number as the list writes
// its numbers (no sign, blank or leading zero); -1 for any other text.
int sceneryPlainNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 9 || (text.size() > 1 && text.front() == QLatin1Char('0')))
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The area of a row, read from its "Order" cell without making texts.
CSceneryCfgItemPtr sceneryArea_OfRow(const CSceneryCfgItems &items, const ListItem &row, int orderColumn)
{
    const QString &order = row.cellText(orderColumn);
    const int key = sceneryPlainNumber(order);
    if (key >= 1 && key <= items.Count() && items.At(key - 1) && items.At(key - 1)->lngKey == key &&
        sceneryPlainNumber(items.KeyAt(key - 1)) == key)
        return items.At(key - 1);
    const QString trimmed = order.trimmed();
    bool number = false;
    const int at = trimmed.toInt(&number) - 1;
    if (number && at >= 0 && at < items.Count() && items.KeyAt(at) == trimmed)
        return items.At(at);
    return items.Item(trimmed);
}

// Whether every area has a row of the list before, none the same row as
// another: rows by the areas' keys (-1 none).
bool sceneryAreas_OnRowsOfTheirOwn(const CSceneryCfgItems &items, const std::vector<int> &rowsByKey)
{
    int last = -1;
    for (const int row : rowsByKey)
        last = std::max(last, row);
    if (last < 0)
        return false;
    std::vector<bool> taken(size_t(last) + 1, false);
    for (int at = 0; at < items.Count(); ++at) {
        const CSceneryCfgItem *area = items.At(at).get();
        if (!area)
            continue;
        if (area->lngKey < 1 || size_t(area->lngKey) >= rowsByKey.size())
            return false;
        const int row = rowsByKey[size_t(area->lngKey)];
        if (row < 0 || taken[size_t(row)])
            return false;
        taken[size_t(row)] = true;
    }
    return true;
}

// Writes a number cell as ListView_ItemColumnText_Set does with the number's
// text and value; a cell that holds them already is left as it is.
void sceneryNumberCell_Set(int position, int titleAt, ListItem *row, int value)
{
    if (position != titleAt)
        row->setSubItemNumber(position < titleAt ? position : position - 1, value);
}

} // namespace

CControlMgr_lvwScenery::CControlMgr_lvwScenery(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwScenery"),
                        [] {
                            Traits traits;
                            traits.multiSelect = true;
                            traits.checkboxes = true;
                            traits.tabStopFollowsRows = false;
                            traits.selectFirstWhenNotKept = false;
                            traits.restoreByRowKey = true;
                            traits.refillKeepsRows = true;
                            return traits;
                        }(),
                        parent)
{
    CListViewSupport &support = ListViewSupport();
    support.Reporting().sTitle = QStringLiteral("Scenery");
    support.sColumnHeadings_MainItemName = SceneryHeading_Title;
    // The priority and folder date stay whole beside long titles.
    support.colColumnHeadings_GivingWay = {support.sColumnHeadings_MainItemName};
    // Before any sort is saved the list shows the library's own order.
    support.sColumnHeadings_Default_Sort_Column = SceneryHeading_Priority;
    Columns_Rig({{SceneryHeading_Title, QStringLiteral("1"), true, true},
                 {SceneryHeading_Priority, QStringLiteral("2"), false, true},
                 {SceneryHeading_FolderDate, QStringLiteral("3"), false, true}});
}

CControlMgr_lvwScenery::~CControlMgr_lvwScenery() = default;

CSceneryCfgItemsPtr CControlMgr_lvwScenery::areas() const
{
    if (!CSceneryPresentationManager || !CSceneryPresentationManager->CSceneryMgr)
        return nullptr;
    const auto &library = CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr;
    return library ? library->colSceneryItems() : nullptr;
}

bool CControlMgr_lvwScenery::Form_InterfaceElementsFree(bool showDebugInformation) const
{
    if (CSceneryPresentationManager)
        return CSceneryPresentationManager->Form_InterfaceElementsFree(showDebugInformation);
    return CListManagerFrame::Form_InterfaceElementsFree(showDebugInformation);
}

namespace {

// The folder a row key is made of: Local, else Remote, else the section,
// without blanks around it or separators at its end.
QStringView sceneryRowFolder(const CSceneryCfgItem &area)
{
    QStringView folder = QStringView(area.sLocal).trimmed();
    if (folder.isEmpty())
        folder = QStringView(area.sRemote).trimmed();
    if (folder.isEmpty())
        folder = QStringView(area.sArea).trimmed();
    while (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

char16_t sceneryAsciiLower(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

// The keys given so far in one fill, folded, each with the next count to
// try when its text comes again as a folder's key.
class SceneryRowKeys
{
public:
    void reserve(int count) { m_given.reserve(count); }

    // Takes a key given as it is.
    void take(const QString &key)
    {
        const QString folded = ListKey_Folded(key);
        if (!m_given.contains(folded))
            m_given.insert(folded, 2);
    }

    // The key for a folder's key: the folder's own when it is free, else
    // the first free "<key>|<n>" from n = 2. A folder may read "x|2" itself,
    // and two lowered keys may fold alike, so a count alone would not do.
    QString give(QString key)
    {
        const QString folded = ListKey_Folded(key);
        const auto found = m_given.find(folded);
        if (found == m_given.end()) {
            m_given.insert(folded, 2);
            return key;
        }
        int n = found.value();
        QString suffix;
        do {
            suffix = QLatin1Char('|') + QString::number(n++);
        } while (m_given.contains(folded + suffix));
        // The find above holds while nothing is inserted.
        found.value() = n;
        m_given.insert(folded + suffix, 2);
        return key + suffix;
    }

private:
    QHash<QString, int> m_given;
};

} // namespace

QString CControlMgr_lvwScenery::RowKey_Get(const CSceneryCfgItem &area)
{
    // Read in place: one new text per row, lowered where it stands.
    const QStringView folder = sceneryRowFolder(area);
    // ASCII is lowered here, in one pass; any other text as Unicode lowers it.
    QString key(folder.size(), Qt::Uninitialized);
    QChar *out = key.data();
    for (const QChar c : folder) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return folder.toString().toLower();
        *out++ = QChar(sceneryAsciiLower(u));
    }
    return key;
}

bool CControlMgr_lvwScenery::RowKey_Is(const QString &rowKey, const CSceneryCfgItem &area)
{
    const QStringView folder = sceneryRowFolder(area);
    const char16_t *from = folder.utf16();
    const QChar *key = rowKey.constData();
    const qsizetype size = folder.size();
    const qsizetype keySize = rowKey.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = from[i];
        // Lowered as Unicode lowers it, this text may change its length.
        if (u >= 0x80)
            return RowKey_Get(area) == rowKey;
        if (i >= keySize || sceneryAsciiLower(u) != key[i].unicode())
            return false;
    }
    return size == keySize;
}

bool CControlMgr_lvwScenery::FolderDate_Get(const CSceneryCfgItem &area, QDateTime &created)
{
    if (QStringView(area.sLocal).trimmed().isEmpty())
        return false;
    QString folder = CSceneryMgr::SceneryArea_Folder_Get(area);
    // The file routine reads a folder without its one closing backslash;
    // dropped here, where the text is not shared, it makes no copy there.
    if (folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1String("\\\\")))
        folder.chop(1);
    return File_CreationTime_Get(folder, created) && created.isValid();
}

namespace {

// A last part that names an entry inside its folder: not "." or "..", not
// made of dots and blanks alone (a look-up drops those), no "/".
bool sceneryFolderName_IsPlain(QStringView name)
{
    bool named = false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/'))
            return false;
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            named = true;
    }
    return named;
}

// The folder dates of one fill. Nothing lies below a folder that is not
// there: once an area's folder is missing and so is the folder above it, the
// other areas written below that same folder get no date without a look-up.
// Every other date is read as FolderDate_Get reads it.
class SceneryFolderDates
{
public:
    bool read(const CSceneryCfgItem &area, QDateTime &created)
    {
        const QStringView local = QStringView(area.sLocal).trimmed();
        const qsizetype cut = local.lastIndexOf(QLatin1Char('\\'));
        const QStringView name = cut > 0 ? local.mid(cut + 1) : QStringView();
        const bool plain = !name.isEmpty() && sceneryFolderName_IsPlain(name);
        const QStringView above = plain ? local.left(cut) : QStringView();
        // Areas next to each other often share their folder: the last one
        // found missing is compared first.
        if (plain && !m_lastMissing.isNull() && above == m_lastMissing)
            return false;
        // Looked up without a copy of the text.
        const auto known = plain ? m_missingAbove.constFind(QString::fromRawData(above.data(), above.size()))
                                 : m_missingAbove.constEnd();
        if (known != m_missingAbove.constEnd() && known.value()) {
            m_lastMissing = known.key();
            return false;
        }
        if (CControlMgr_lvwScenery::FolderDate_Get(area, created))
            return true;
        if (plain && known == m_missingAbove.constEnd()) {
            const QString folder = CSceneryMgr::SceneryArea_Folder_Get(area);
            // The folder above, as the area's own path names it.
            const qsizetype ends = folder.size() - name.size() - 1;
            const bool named = ends > 0 && folder.endsWith(QLatin1Char('\\')) &&
                               QStringView(folder).mid(ends, name.size()) == name &&
                               folder.at(ends - 1) == QLatin1Char('\\');
            if (named)
                m_missingAbove.insert(above.toString(), !Folder_Exists(folder.left(ends)));
        }
        return false;
    }

private:
    QHash<QString, bool> m_missingAbove; // by the text before the last "\"
    QString m_lastMissing;                // null until a folder is found missing
};

} // namespace

// --- Filling ----------------------------------------------------------------------------------

bool CControlMgr_lvwScenery::Source_HasRecords() const
{
    const CSceneryCfgItemsPtr items = areas();
    return items && items->Count() > 0;
}

void CControlMgr_lvwScenery::FillControlWithItems()
{
    const CSceneryCfgItemsPtr items = areas();
    if (!items || items->IsEmpty())
        return;
    const CSceneryCfgMgr &library = *CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr;
    ListView *list = List();
    CListViewSupport &support = ListViewSupport();

    QString search;
    if (CSceneryPresentationManager->cboSearchBarCriteria)
        search = CSceneryPresentationManager->cboSearchBarCriteria->currentText();
    const bool matchCase = sceneryCheckBoxChecked(CSceneryPresentationManager->chkSearchBarMatchCase);
    const bool wholeWord = sceneryCheckBoxChecked(CSceneryPresentationManager->chkSearchBarMatchWholeWord);
    const bool searching = !search.isEmpty();

    if (support.boolShowIcons)
        list->setSmallIcons(support.imglstRowImages);

    const int titleAt = Column_Position(SceneryHeading_Title);
    const int priorityAt = Column_Position(SceneryHeading_Priority);
    const int dateAt = Column_Position(SceneryHeading_FolderDate);
    const int orderAt = Column_Position(ColumnHeading_Order());

    // Rows remembered before the library renumbered its areas, by key now.
    const std::vector<int> keptRows = searching ? std::vector<int>() : Rows_Remembered_ByKey(items->Count());
    const auto keptRowOf = [&](const CSceneryCfgItem &area) {
        if (area.lngKey < 1 || size_t(area.lngKey) >= keptRows.size())
            return -1;
        return keptRows[size_t(area.lngKey)];
    };

    // Each area's key. When every area comes again on the row that showed
    // it, under that row's key, the keys are the ones the list had: no two
    // are alike, so none needs counting. Otherwise each repeat of a folder
    // is counted (below).
    const int areaCount = items->Count();
    // Every area on a row of its own: whether each keeps its row's key is
    // learnt as the areas are written, in one walk. Until one does not, the
    // keys given are the rows' own, which no count would change: rows of
    // their own have keys unlike each other's.
    bool everyRowKept = false;
    bool keptSoFar = false;
    std::vector<QString> keptKeys;
    if (!keptRows.empty()) {
        if (sceneryAreas_OnRowsOfTheirOwn(*items, keptRows)) {
            keptSoFar = true;
        } else {
            keptKeys.resize(size_t(areaCount));
            for (int at = 0; at < areaCount; ++at) {
                const CSceneryCfgItem *area = items->At(at).get();
                if (!area)
                    continue;
                const int oldRow = keptRowOf(*area);
                // "" for no row.
                const QString &oldKey = list->refillSpareKey(oldRow);
                if (oldKey.isEmpty() || !RowKey_Is(oldKey, *area)) {
                    keptKeys.clear();
                    break;
                }
                keptKeys[size_t(at)] = oldKey;
            }
            everyRowKept = !keptKeys.empty();
        }
    }
    // The rows written while every area kept its row's key so far.
    std::vector<ListItem *> keptWritten;

    // The folder dates are read as one run: a folder that is gone (often the
    // one that holds many areas) is looked up once, not once per area.
    FolderListings_Scope folderFacts;
    SceneryFolderDates dates;
    SceneryRowKeys keysGiven;
    if (!everyRowKept && !keptSoFar)
        keysGiven.reserve(areaCount);
    if (keptSoFar)
        keptWritten.reserve(size_t(areaCount));
    for (int at = 0; at < areaCount; ++at) {
        const CSceneryCfgItemPtr &area = items->At(at);
        if (!area)
            continue;
        QString untitled;
        const QString &name = !area->sTitle.isEmpty() ? area->sTitle : (untitled = area->Name_Get());
        const int priority = library.Layer_ConvertRealToDisplayFormat(area->intLayer);
        QDateTime created;
        const bool dated = dateAt > 0 && dates.read(*area, created);
        QString dateText;
        if (dated)
            dateText = FileList_DateTime_Text(created.date(), created.time());

        if (searching && !String_Contains(name, search, matchCase, wholeWord) &&
            !(dateAt > 0 && String_Contains(dateText, search, matchCase, wholeWord)) &&
            !(priorityAt > 0 && String_Contains(QString::number(priority), search, matchCase, wholeWord)))
            continue;

        const int oldRow = keptRowOf(*area);
        QString key;
        if (keptSoFar) {
            const QString &oldKey = list->refillSpareKey(oldRow);
            if (!oldKey.isEmpty() && RowKey_Is(oldKey, *area)) {
                key = oldKey;
            } else {
                // From here on each repeat of a folder is counted, the rows
                // written so far included.
                keptSoFar = false;
                keysGiven.reserve(areaCount);
                for (const ListItem *written : keptWritten)
                    keysGiven.take(written->key());
                keptWritten = {};
            }
        }
        if (everyRowKept) {
            key = std::move(keptKeys[size_t(at)]);
        } else if (!keptSoFar) {
            // The row that showed the area before gives its key when it is
            // the area's: no new text for it.
            const QString &oldKey = list->refillSpareKey(oldRow);
            key = keysGiven.give(!oldKey.isEmpty() && RowKey_Is(oldKey, *area) ? oldKey : RowKey_Get(*area));
        }

        // A row kept from before is written where it differs; a new one whole.
        ListItem *row = oldRow >= 0 ? list->refillTakeAgain(oldRow, key) : nullptr;
        const bool kept = row != nullptr;
        if (kept) {
            if (row->cellText(0) != name)
                row->setText(name);
            if (row->hasIconOrTag()) {
                if (row->tag().isValid())
                    row->setTag(QVariant());
                if (!row->icon().isEmpty())
                    row->setIcon(QString());
            }
        } else {
            row = list->addItem(name, key);
        }
        if (keptSoFar)
            keptWritten.push_back(row);
        row->setChecked(area->boolEnabled);
        const QString icon = !support.boolShowIcons ? QString()
                             : area->boolEnabled    ? QStringLiteral("SCENERY_16X16")
                                                    : QStringLiteral("SCENERY_GRAY_16X16");
        if (row->smallIcon() != icon)
            row->setSmallIcon(icon);
        if (priorityAt > 0)
            sceneryNumberCell_Set(priorityAt, titleAt, row, priority);
        if (dateAt > 0) {
            const int cell = dateAt < titleAt ? dateAt : dateAt - 1;
            // A kept row without a date already shows none.
            if (!(kept && !dated && dateAt != titleAt && row->cellText(cell).isEmpty() &&
                  !row->cellSortValue(cell).isValid()))
                ListView_ItemColumnText_Set(dateAt, titleAt, row, dateText, dated ? QVariant(created) : QVariant());
        }
        if (orderAt > 0)
            sceneryNumberCell_Set(orderAt, titleAt, row, area->lngKey);
    }
    m_rowAreas.clear();
    m_rowsByKey.clear();
}

void CControlMgr_lvwScenery::lvwScenery_Rows_Remember()
{
    m_rowAreas.clear();
    m_rowsByKey.clear();
    ListView *list = List();
    const CSceneryCfgItemsPtr items = areas();
    int orderIndex = 0;
    if (!list || !items || !ListView_Column_Find(list, ColumnHeading_Order(), &orderIndex))
        return;
    m_rowAreas.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        m_rowAreas.append(sceneryArea_OfRow(*items, *list->item(row), orderIndex - 1));
}

void CControlMgr_lvwScenery::lvwScenery_Rows_Renumbered()
{
    m_rowsByKey = Rows_Remembered_ByKey(0);
    m_rowAreas.clear();
}

std::vector<int> CControlMgr_lvwScenery::Rows_Remembered_ByKey(int areaCount) const
{
    if (m_rowAreas.isEmpty()) {
        // Taken right after the renumbering; keys beyond the library are none.
        std::vector<int> rows = m_rowsByKey;
        if (!rows.empty() && rows.size() > size_t(areaCount) + 1)
            rows.resize(size_t(areaCount) + 1);
        return rows;
    }
    int last = areaCount;
    if (areaCount == 0)
        for (const CSceneryCfgItemPtr &area : m_rowAreas)
            last = std::max(last, area ? area->lngKey : 0);
    std::vector<int> rows(size_t(last) + 1, -1);
    for (int row = 0; row < m_rowAreas.size(); ++row) {
        const CSceneryCfgItemPtr &area = m_rowAreas.at(row);
        // Two rows for one area, or an area beyond the library: nothing kept.
        if (area && area->lngKey >= 1 && area->lngKey <= last && rows[size_t(area->lngKey)] < 0)
            rows[size_t(area->lngKey)] = row;
    }
    return rows;
}

void CControlMgr_lvwScenery::Rebuild_End()
{
    m_rowAreas.clear();
    m_rowsByKey.clear();
    boolAddonIsInDatabase = false;
}

// --- Selection ----------------------------------------------------------------------------------

void CControlMgr_lvwScenery::Analyze_Begin()
{
    StatusBar_PanelText_Set(QString(), stsbarForm.data(), QStringLiteral("Primary"));
}

void CControlMgr_lvwScenery::Selection_Report(const QStringList &selected)
{
    if (CSceneryPresentationManager)
        CSceneryPresentationManager->Scenery_Selected(selected, false);
}

void CControlMgr_lvwScenery::lvwScenery_UpdateSelectedRow_SceneryTitle(const QString &sNewValue)
{
    ListView_SelectedItem_ColumnText_Set(List(), sNewValue, 0);
}

void CControlMgr_lvwScenery::lvwScenery_UpdateSelectedRow_SceneryActive(bool boolSceneryActive)
{
    ListView_SelectedItem_Checked_Set(List(), boolSceneryActive);
}

bool CControlMgr_lvwScenery::lvwScenery_Priorities_Refresh(const QList<CSceneryCfgItemPtr> &changedAreas)
{
    ListView *list = List();
    const CSceneryCfgItemsPtr items = areas();
    if (!list || !items || list->count() != items->Count())
        return false;
    // A search may match a priority, so the rows it shows depend on them.
    if (CSceneryPresentationManager->cboSearchBarCriteria &&
        !CSceneryPresentationManager->cboSearchBarCriteria->currentText().isEmpty())
        return false;
    int orderIndex = 0;
    if (!ListView_Column_Find(list, ColumnHeading_Order(), &orderIndex))
        return false;
    const CSceneryCfgMgr &library = *CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr;
    const int titleAt = Column_Position(SceneryHeading_Title);
    const int priorityAt = Column_Position(SceneryHeading_Priority);
    int priorityIndex = 0;
    const bool priorityShown = priorityAt > 0 && ListView_Column_Find(list, SceneryHeading_Priority, &priorityIndex);
    // The rows of the areas named, found by their keys; every row when one
    // of them is not found so (a repeated folder's "|2").
    QList<ListItem *> rows;
    for (const CSceneryCfgItemPtr &area : changedAreas) {
        ListItem *item = area ? list->findItemByKey(RowKey_Get(*area)) : nullptr;
        if (!item || sceneryArea_OfRow(*items, *item, orderIndex - 1) != area) {
            rows.clear();
            break;
        }
        rows.append(item);
    }
    const bool everyRow = rows.isEmpty();
    QList<QPair<ListItem *, int>> changed;
    for (int row = 0; row < (everyRow ? list->count() : int(rows.size())); ++row) {
        ListItem *item = everyRow ? list->item(row) : rows.at(row);
        const CSceneryCfgItemPtr area = sceneryArea_OfRow(*items, *item, orderIndex - 1);
        if (!area)
            return false;
        if (!priorityShown)
            continue;
        const int priority = library.Layer_ConvertRealToDisplayFormat(area->intLayer);
        const QString &shown = item->cellText(priorityIndex - 1);
        const bool same = priority >= 0 ? sceneryPlainNumber(shown) == priority : shown == QString::number(priority);
        if (!same)
            changed.append({item, priority});
    }
    if (changed.isEmpty())
        return true;
    ListViewBatch batch(list);
    for (const auto &[item, priority] : std::as_const(changed))
        ListView_ItemColumnText_Set(priorityAt, titleAt, item, QString::number(priority), priority);
    CListViewSupport &support = ListViewSupport();
    if (support.sColumnHeadings_Sort_Column.compare(SceneryHeading_Priority, Qt::CaseInsensitive) == 0) {
        ListView_Items_Sort_Restore(list, support, stsbarForm.data());
        ListView_SelectedItem_EnsureVisible(list, true);
    }
    return true;
}

void CControlMgr_lvwScenery::ItemCheck(ListItem *item)
{
    ListView *list = List();
    if (!item || !list)
        return;
    CurrentProcedureName = QStringLiteral("Private Sub mlvwScenery_ItemCheck");
    // A failing step is passed over without a message.
    try {
        int orderIndex = 0;
        if (!ListView_Column_Find(list, ColumnHeading_Order(), &orderIndex))
            return;
        const CSceneryCfgItemsPtr items = areas();
        const CSceneryCfgItemPtr area = items ? items->Item(item->cell(orderIndex - 1).trimmed()) : nullptr;
        if (!area)
            return;
        if (!CSceneryPresentationManager->boolAllowChangesToAffectData) {
            // While the window fills its controls a click would change the
            // box but not the area: the box shows the area as it is.
            item->setChecked(area->boolEnabled);
            return;
        }
        area->boolEnabled = item->checked();
        CSceneryPresentationManager->Scenery_EditableDataWasChanged();
        // The detail panel's box shows the selected area's state.
        if (area == CSceneryPresentationManager->mCSceneryCfgItem && CSceneryPresentationManager->chkSceneryActive) {
            ::CSceneryPresentationManager &presenter = *CSceneryPresentationManager;
            presenter.boolAllowChangesToAffectData = false;
            presenter.chkSceneryActive->setChecked(area->boolEnabled);
            presenter.boolAllowChangesToAffectData = true;
        }
    } catch (...) {
    }
}

void CControlMgr_lvwScenery::DblClick()
{
    CurrentProcedureName = QStringLiteral("Private Sub mlvwScenery_DblClick");
    QStringList selected;
    Items_Selected_Get(selected);
    if (CSceneryPresentationManager) {
        CSceneryPresentationManager->Scenery_Picture_Set(selected, false, true);
        // Shown as the menu's command shows it: the window laid out around it.
        CSceneryPresentationManager->Scenery_Picture_Get();
    }
}

// --- Keys and mouse ---------------------------------------------------------------------------

bool CControlMgr_lvwScenery::KeyDown_List(int &keyCode, int shift)
{
    ::CSceneryPresentationManager *presenter = CSceneryPresentationManager;
    const int key = keyCode;
    if (shift == 2 && key == Qt::Key_A) {
        keyCode = 0;
        Items_SelectAll();
        return true;
    }
    if (shift == 2 && (key == Qt::Key_H || key == Qt::Key_S)) {
        keyCode = 0;
        QStringList selected;
        Items_Selected_Get(selected);
        if (presenter && key == Qt::Key_H)
            presenter->Scenery_DisableArea(selected);
        else if (presenter)
            presenter->Scenery_EnableArea(selected);
        return false;
    }
    if (key == Qt::Key_F2) {
        keyCode = 0;
        if (presenter)
            presenter->Scenery_RenameFolder();
        return true;
    }
    if (key == Qt::Key_F10) {
        keyCode = 0;
        return true;
    }
    if (key == Qt::Key_Delete) {
        keyCode = 0;
        if (presenter)
            presenter->Scenery_DeleteArea();
        return true;
    }
    return false;
}

void CControlMgr_lvwScenery::MouseDown_End(int)
{
    Control_SetFocus(List());
}

// --- Menu -----------------------------------------------------------------------------------------

bool CControlMgr_lvwScenery::MenuItem_SetDisableStatus(const frmContextMenus &menus, const QString &sMenuItemName,
                                                       const QStringList &, qint32 count) const
{
    for (const char *name : SceneryMenu_RuledEntries) {
        const QByteArray member = QByteArray("s") + name;
        if (sMenuItemName == menus.smnu(QString::fromLatin1(member)))
            return MenuEntry_IsDisabled(member.constData(), count);
    }
    return false;
}

bool CControlMgr_lvwScenery::MenuEntry_IsDisabled(const char *captionMember, qint32 count) const
{
    const auto is = [&](const char *member) { return std::strcmp(captionMember, member) == 0; };
    const CSceneryCfgItemPtr area =
        CSceneryPresentationManager ? CSceneryPresentationManager->mCSceneryCfgItem : CSceneryCfgItemPtr();
    const CSceneryCfgItemsPtr items = areas();
    const int areaCount = items ? items->Count() : 0;

    bool enabled = true;
    if (is("smnuSceneryExploreFolder") || is("smnuSceneryViewFiles")) {
        enabled = count == 1;
    } else if (is("smnuSceneryAddArea") || is("smnuOpenSceneryCfg") || is("smnuCreateSceneryCfgBackup") ||
               is("smnuEditSceneryAutosizeColumns") || is("smnuEditSceneryCustomizeColumns")) {
        enabled = true;
    } else if (is("smnuRestoreSceneryCfgBackup")) {
        const auto &library = CSceneryPresentationManager && CSceneryPresentationManager->CSceneryMgr
                                  ? CSceneryPresentationManager->CSceneryMgr->CSceneryCfgMgr
                                  : nullptr;
        enabled = library && File_Exists(library->sSceneryConfigurationFile_PrimaryBackup);
    } else if (is("smnuSceneryEnable")) {
        enabled = count >= 1 && (count != 1 || (area && !area->boolEnabled));
    } else if (is("smnuSceneryDisable")) {
        enabled = count >= 1 && (count != 1 || (area && area->boolEnabled));
    } else if (is("smnuChangeSceneryPicture") || is("smnuCopySceneryPicturetoClipboard") ||
               is("smnuSetSceneryPictureFromClipboard") || is("smnuSceneryMoveTo") || is("smnuSceneryEditArea") ||
               is("smnuSceneryDeleteArea") || is("smnuEditSceneryRenameMoveFolder")) {
        enabled = count == 1;
    } else if (is("smnuSceneryMoveUp")) {
        enabled = count == 1 && area && area->intLayer < areaCount;
    } else if (is("smnuSceneryMoveDown")) {
        enabled = count == 1 && area && area->intLayer >= 2;
    } else if (is("smnuEditSceneryValidate") || is("smnuEditSceneryWorkWithAddons") || is("smnuSceneryImportAddon") ||
               is("smnuClearSceneryPicture")) {
        enabled = count >= 1;
    }
    return !enabled;
}

QMenu *CControlMgr_lvwScenery::Menu_Build(frmContextMenus &menus, const QStringList &selected, int count)
{
    for (const char *name : SceneryMenu_RuledEntries) {
        QAction *entry = menus.entry(QString::fromLatin1(name));
        if (!entry)
            continue;
        const QString caption = menus.smnu(QStringLiteral("s") + QString::fromLatin1(name));
        entry->setEnabled(!MenuItem_SetDisableStatus(menus, caption, selected, count));
    }
    if (QAction *icons = menus.entry(QStringLiteral("mnuEditSceneryShowIcons"))) {
        icons->setCheckable(true);
        icons->setChecked(ListViewSupport().boolShowIcons);
    }
    return menus.mnuEditScenery;
}

bool CControlMgr_lvwScenery::Menu_Command_IsForAll(const frmContextMenus &captions, const QString &caption) const
{
    const auto is = [&](const char *member) { return caption == captions.smnu(QString::fromLatin1(member)); };
    return is("smnuSceneryExploreFolder") || is("smnuSceneryViewFiles") || is("smnuSceneryAddArea") ||
           is("smnuAutosizeColumns") || is("smnuCustomizeColumns") || is("smnuShowIcons");
}

void CControlMgr_lvwScenery::Folder_Explore_Selected()
{
    const CSceneryCfgItemPtr area = CSceneryPresentationManager->mCSceneryCfgItem;
    if (!area || area->sLocal.trimmed().isEmpty())
        return;
    Folder_Explore(CSceneryMgr::SceneryArea_Folder_Get(*area));
}

void CControlMgr_lvwScenery::Menu_Command(const frmContextMenus &captions, const QString &caption,
                                          const QStringList &selected, int)
{
    ::CSceneryPresentationManager *presenter = CSceneryPresentationManager;
    if (!presenter)
        return;
    const auto is = [&](const char *member) { return caption == captions.smnu(QString::fromLatin1(member)); };
    const auto &library = presenter->CSceneryMgr->CSceneryCfgMgr;

    if (is("smnuSceneryExploreFolder")) {
        Folder_Explore_Selected();
    } else if (is("smnuSceneryViewFiles")) {
        presenter->Scenery_Files_View();
    } else if (is("smnuSceneryAddArea")) {
        presenter->Scenery_AddArea();
    } else if (is("smnuChangeSceneryPicture")) {
        presenter->Scenery_Picture_Set(selected, false, true);
        presenter->Scenery_Picture_Get();
    } else if (is("smnuCopySceneryPicturetoClipboard")) {
        Picture_CopyToClipboard(presenter->imageScenery);
    } else if (is("smnuSetSceneryPictureFromClipboard")) {
        presenter->Scenery_Picture_Set(selected, true, true);
        presenter->Scenery_Picture_Get();
    } else if (is("smnuClearSceneryPicture")) {
        presenter->Scenery_Picture_Clear(selected);
        presenter->Scenery_Picture_Get();
    } else if (is("smnuSceneryMoveUp")) {
        presenter->Scenery_MoveUp();
    } else if (is("smnuSceneryMoveDown")) {
        presenter->Scenery_MoveDown();
    } else if (is("smnuSceneryMoveTo")) {
        presenter->Scenery_MoveTo();
    } else if (is("smnuSceneryEditArea")) {
        presenter->Scenery_EditArea();
    } else if (is("smnuSceneryDeleteArea")) {
        presenter->Scenery_DeleteArea();
    } else if (is("smnuSceneryEnable")) {
        presenter->Scenery_EnableArea(selected);
    } else if (is("smnuSceneryDisable")) {
        presenter->Scenery_DisableArea(selected);
    } else if (is("smnuEditSceneryValidate")) {
        presenter->boolPositionToReportTab = true;
        presenter->Scenery_Selected(selected, true);
    } else if (is("smnuEditSceneryRenameMoveFolder")) {
        presenter->Scenery_RenameFolder();
    } else if (is("smnuEditSceneryWorkWithAddons")) {
        presenter->Scenery_WorkWith(selected);
    } else if (is("smnuSceneryImportAddon")) {
        presenter->Scenery_Import(selected);
        mlvwScenery_Click();
    } else if (is("smnuOpenSceneryCfg")) {
        library->SceneryCfg_OpenFile();
    } else if (is("smnuCreateSceneryCfgBackup")) {
        const QString message = library->SceneryCfg_BackupFile_Create();
        if (!message.isEmpty())
            StatusBar_PanelText_Set(message, stsbarForm.data(), QStringLiteral("Primary"));
    } else if (is("smnuRestoreSceneryCfgBackup")) {
        QString message;
        if (library->SceneryCfg_BackupFile_Restore(message)) {
            presenter->Form_Rebuild(false, false);
            // Queued after the reload's analysis, which empties the panel.
            if (!message.isEmpty())
                presenter->Message_Queue(message);
        } else if (!message.isEmpty()) {
            StatusBar_PanelText_Set(message, stsbarForm.data(), QStringLiteral("Primary"));
        }
    }
}
