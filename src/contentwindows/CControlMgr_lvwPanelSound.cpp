#include "contentwindows/CControlMgr_lvwPanelSound.h"

#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modTextCompare.h"
#include "common/modValues.h"
#include "contentwindows/CPanelSoundPresentationManager.h"
#include "contentwindows/IPanelSoundItemCommands.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QStatusBar>

namespace {

const QString lvwPanelSoundClickText = QStringLiteral("click event in progress");

QString lvwPanelSoundPrimary()
{
    return QStringLiteral("Primary");
}

int lvwPanelSoundButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

CControlMgr_lvwPanelSound::CControlMgr_lvwPanelSound(const PanelSoundPresenterTraits &traits, QObject *parent)
    : QObject(parent)
    , m_traits(traits)
{
    CListViewSupport = new ::CListViewSupport(this);
    const QString name = QStringLiteral("Name");
    const QString folderDate = CListViewSupport->sColumnName_FolderDate;
    const QString order = ColumnHeading_Order();
    ListViewSupport_Columns_Define(*CListViewSupport, QString(m_traits.reportTitle), name,
                                   {{name, QStringLiteral("1")}, {folderDate, QStringLiteral("3")},
                                    {order, QStringLiteral("2")}},
                                   {name, order}, {name, folderDate, order});
}

void ListViewSupport_Columns_Define(CListViewSupport &support, const QString &reportTitle, const QString &mainColumn,
                                    const QList<QPair<QString, QString>> &columnsAndKinds,
                                    const QStringList &required, const QStringList &defaults)
{
    support.Reporting().sTitle = reportTitle;
    support.sColumnHeadings_MainItemName = mainColumn;
    support.colColumnHeadings_AllPossible.clear();
    support.colColumnHeadings_DataTypes = Collection();
    for (const auto &[column, kind] : columnsAndKinds) {
        support.colColumnHeadings_AllPossible.append(column);
        support.colColumnHeadings_DataTypes.add(kind, column);
    }
    support.colColumnHeadings_Required = required;
    support.colColumnHeadings_Default = defaults;
    support.colColumnHeadings_Current_Set(defaults);
}

CControlMgr_lvwPanelSound::~CControlMgr_lvwPanelSound() = default;

void CControlMgr_lvwPanelSound::List_Set(ListView *list)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    // The model sees the same mouse presses (its skip flag) before the handlers below.
    CListViewSupport->lvwHost_Set(list);
    if (!list)
        return;
    connect(list, &ListView::itemClick, this, [this] { List_ItemClick(); });
    // A mouse click is analysed when the button comes up, as a whole click.
    connect(list, &ListView::mouseUp, this, [this](Qt::MouseButton button) {
        CListViewSupport->boolSkipItemClickEvent = false;
        if (button == Qt::LeftButton)
            List_Click();
    });
    connect(list, &ListView::dblClick, this, [this] { List_DblClick(); });
    connect(list, &ListView::columnClick, this, [this](int index) { List_ColumnClick(index); });
    connect(list, &ListView::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers modifiers) {
        List_KeyDown(*keyCode, ShiftState_FromModifiers(modifiers));
    });
    connect(list, &ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &at) {
                List_MouseDown(lvwPanelSoundButton(button), ShiftState_FromModifiers(modifiers), at.x(), at.y());
            });
}

ListView *CControlMgr_lvwPanelSound::List() const
{
    return m_list;
}

QString CControlMgr_lvwPanelSound::RowKey_Get(const QString &configurationFile)
{
    return configurationFile.toLower();
}

QString CControlMgr_lvwPanelSound::FolderDate_Text(const QString &configurationFile, QVariant *sortValue)
{
    QDateTime created;
    if (configurationFile.isEmpty() || !File_CreationTime_Get(Path_GetFolder(configurationFile), created) ||
        !created.isValid()) {
        if (sortValue)
            *sortValue = QVariant();
        return QString();
    }
    if (sortValue)
        *sortValue = created;
    return FileList_DateTime_Text(created.date(), created.time());
}

void CControlMgr_lvwPanelSound::List_Rebuild(bool boolKeepSelection)
{
    // The row keys name the packages the rows showed, even when the arrays
    // behind the "Order" keys have been reloaded since.
    const QStringList keys = boolKeepSelection ? selectedRowKeys() : QStringList();
    List_Initialize();
    List_Load();
    if (boolKeepSelection)
        List_RestorePreviousSelections(keys);
}

QStringList CControlMgr_lvwPanelSound::selectedRowKeys() const
{
    QStringList keys;
    if (!m_list)
        return keys;
    for (int row : m_list->selectedRows())
        if (ListItem *item = m_list->item(row))
            keys.append(item->key());
    return keys;
}

void CControlMgr_lvwPanelSound::List_Initialize()
{
    if (!m_list)
        return;
    ListView_Initialize(m_list);
    ListView_Columns_Build(m_list, CListViewSupport->colColumnHeadings_Current(),
                           CListViewSupport->sColumnHeadings_MainItemName);
    ListView_Columns_Align(m_list);
    ListView_ViewType_Apply(m_list, *CListViewSupport);
    // The picker takes one package.
    m_list->setMultiSelect(!(presenter && presenter->boolSelectMode));
}

void CControlMgr_lvwPanelSound::List_Load()
{
    if (!m_list || !presenter || !Value_HasContent(presenter->msarrayItemConfigurationFiles))
        return;
    FileListLoadScope scope(m_list);
    List_Fill();
    ListView_Items_Sort_Restore(m_list, *CListViewSupport, stsbarForm);
    CListViewSupport->Columns_Autosize(CListViewSupport->sColumnHeadings_MainItemName, frmHost);
}

void CControlMgr_lvwPanelSound::List_Fill()
{
    const CPanelSoundPresentationManager &p = *presenter;
    const QStringList &files = p.msarrayItemConfigurationFiles;
    if (!Value_HasContent(files))
        return;
    const QString search = p.cboSearchBarCriteria ? p.cboSearchBarCriteria->currentText() : QString();
    const bool matchCase = CheckBox_IsChecked(p.chkSearchBarMatchCase);
    const bool wholeWord = CheckBox_IsChecked(p.chkSearchBarMatchWholeWord);
    ImageList *rowImages = CListViewSupport->imglstRowImages;
    const bool icons = CListViewSupport->boolShowIcons && rowImages;
    if (icons)
        m_list->setSmallIcons(rowImages);

    const QStringList &current = CListViewSupport->colColumnHeadings_Current();
    const int namePosition = FileList_ColumnPosition(current, QStringLiteral("Name"));
    const int datePosition = FileList_ColumnPosition(current, CListViewSupport->sColumnName_FolderDate);
    const int orderPosition = FileList_ColumnPosition(current, ColumnHeading_Order());
    const bool excludeParent = p.boolSelectMode && !p.msParent_CurrentlySelectedItem.isEmpty();

    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString name = p.msarrayItemNames.value(i);
        const QString alias = p.msarrayItemAliases.value(i);
        if (excludeParent && (SameText(name, p.msParent_CurrentlySelectedItem) ||
                              SameText(alias, p.msParent_CurrentlySelectedItem)))
            continue;
        if ((p.enumItemFilter == 1 && !alias.isEmpty()) || (p.enumItemFilter == 2 && alias.isEmpty()))
            continue;
        // Each row reads its own folder date, once: a date that cannot be read
        // is an empty cell and matches no search.
        bool dateRead = false;
        QString date;
        QVariant dateValue;
        if (!search.isEmpty() && !String_Contains(name, search, matchCase, wholeWord)) {
            if (datePosition == 0)
                continue;
            date = FolderDate_Text(files.at(i), &dateValue);
            dateRead = true;
            if (date.isEmpty() || !String_Contains(date, search, matchCase, wholeWord))
                continue;
        }
        // Two files whose paths differ only in letter case (possible on this
        // host) each get a key of their own.
        QString key = RowKey_Get(files.at(i));
        if (m_list->findItemByKey(key))
            key += QLatin1Char('|') + QString::number(i);
        ListItem *item = m_list->addItem(name, key);
        if (icons && rowImages->count() < FileList_RowIcons_Max)
            item->setSmallIcon(QString(m_traits.rowIcon));
        if (datePosition > 0) {
            if (!dateRead)
                date = FolderDate_Text(files.at(i), &dateValue);
            FileList_ColumnText_Set(item, datePosition, namePosition, date, dateValue);
        }
        if (orderPosition > 0)
            FileList_ColumnText_Set(item, orderPosition, namePosition, QString::number(i), qlonglong(i));
    }
}

void CControlMgr_lvwPanelSound::Items_KeyDefinition_Get(QStringList &keyColumns) const
{
    keyColumns = QStringList{ColumnHeading_Order()};
}

int CControlMgr_lvwPanelSound::Items_Selected_Get(QStringList &keys) const
{
    keys.clear();
    if (!m_list)
        return 0;
    return ListView_Items_Selected_GetKeysUsingAPI(m_list, keys);
}

void CControlMgr_lvwPanelSound::List_RestorePreviousSelections(const QStringList &rowKeys)
{
    if (!m_list)
        return;
    if (rowKeys.isEmpty() || !ListView_Items_SelectByRowKey(m_list, rowKeys, true))
        ListView_Items_SelectFirst(m_list, true, false);
    ListView_SelectedItem_EnsureVisible(m_list, true);
}

void CControlMgr_lvwPanelSound::List_Analyze()
{
    CurrentProcedureName = QString(m_traits.procAnalyze);
    if (!m_list || !presenter || ListBusy_LoadOrAnalyze(m_list))
        return;
    ListBusyMarker busy(m_list, ListBusy_AnalyzeText());
    StatusBar_PanelText_Set(QString(), stsbarForm, lvwPanelSoundPrimary());
    lngSelectedItemKey = 0;
    QStringList keys;
    lngSelectedItems_Total = Items_Selected_Get(keys);
    if (lngSelectedItems_Total == 1)
        lngSelectedItemKey = keys.at(0).toInt();
    m_lastAnalysedKeys = keys;
    m_analysedOnce = true;
    presenter->Item_Selected(keys, false);
}

void CControlMgr_lvwPanelSound::Items_SelectNone()
{
    ListView_Items_SelectNone(m_list);
    List_Analyze();
}

void CControlMgr_lvwPanelSound::Items_SelectAll()
{
    ListView_Items_SelectAll(m_list);
    List_Analyze();
}

void CControlMgr_lvwPanelSound::Items_InvertSelection()
{
    ListView_Items_InvertSelection(m_list);
    List_Analyze();
}

void CControlMgr_lvwPanelSound::Item_SelectByName(const QString &name, bool boolStartWithFirstRow)
{
    if (!m_list || !presenter)
        return;
    if (presenter->enumItemFilter == 2) {
        StatusBar_PanelText_Set(QString(m_traits.aliasFilterMessage), stsbarForm, lvwPanelSoundPrimary());
        return;
    }
    if (boolStartWithFirstRow)
        ListView_Items_SelectFirst(m_list, true, false);
    else
        ListView_Items_SelectNone(m_list);
    ListView_Items_SelectByText(m_list, QStringList{name}, true);
    Control_SetFocus(m_list);
    ListView_SelectedItem_EnsureVisible(m_list, true);
    m_list->setTag(QString());
    List_Analyze();
}

bool CControlMgr_lvwPanelSound::Presenter_Free() const
{
    return presenter && presenter->Form_InterfaceElementsFree(false);
}

void CControlMgr_lvwPanelSound::List_Click()
{
    CurrentProcedureName = QString(m_traits.procClick);
    Guard_Step(frmHost, [this] {
        if (!m_list || !mcolProcessQueue || !Presenter_Free())
            return;
        m_list->setTag(lvwPanelSoundClickText);
        mcolProcessQueue->add(QString(m_traits.runAnalyze), true);
    });
}

void CControlMgr_lvwPanelSound::List_ItemClick()
{
    CurrentProcedureName = QString(m_traits.procItemClick);
    if (!Presenter_Free())
        return;
    // The mouse's own click follows when its button comes up.
    if (CListViewSupport->boolSkipItemClickEvent) {
        CListViewSupport->boolSkipItemClickEvent = false;
        return;
    }
    List_Click();
}

void CControlMgr_lvwPanelSound::List_DblClick()
{
    CurrentProcedureName = QString(m_traits.procDblClick);
    Guard_Step(frmHost, [this] {
        if (!m_list || !presenter || ListBusy_LoadOrAnalyze(m_list))
            return;
        // The double-click acts on the row it was made on: an analysis still
        // waiting in the queue, or a selection changed since the last one, is
        // carried out first.
        QStringList keys;
        Items_Selected_Get(keys);
        if (m_list->tag() == lvwPanelSoundClickText || !m_analysedOnce || keys != m_lastAnalysedKeys) {
            m_list->setTag(QString());
            List_Analyze();
        }
        if (presenter->boolSelectMode)
            Form_Member_Call(frmHost, "cmdOK_Click");
        else if (presenter->ItemCommands)
            presenter->ItemCommands->List_DefaultCommand();
    });
}

void CControlMgr_lvwPanelSound::List_ColumnClick(int index)
{
    Guard_Step(frmHost, [this, index] {
        if (!m_list)
            return;
        QString heading = m_list->columnText(index);
        ListView_Items_Sort(m_list, *CListViewSupport, heading, stsbarForm);
    });
}

void CControlMgr_lvwPanelSound::List_KeyDown(int &keyCode, int shift)
{
    const int key = keyCode;
    if (key == Qt::Key_A && shift == 2) {
        Items_SelectAll();
        keyCode = 0;
    } else if (key == Qt::Key_F2) {
        if (presenter && presenter->ItemCommands)
            presenter->ItemCommands->Item_Folder_RenameMove();
    } else if (key == Qt::Key_F4 || (key == Qt::Key_F10 && shift == 1)) {
        List_MouseDown(2, 0, 0, 0);
    }
    if (!(key == Qt::Key_Control && shift == 2))
        Control_SetFocus_AndRestoreActive(m_list);
}

void CControlMgr_lvwPanelSound::List_MouseDown(int button, int shift, int x, int y)
{
    if (presenter && presenter->ItemCommands)
        Guard_Step(frmHost, [&] { presenter->ItemCommands->List_MouseDown(button, shift, x, y); });
}

void CControlMgr_lvwPanelSound::Class_Close()
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
}
