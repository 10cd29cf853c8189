/*
 * Builds the rows of a package list from the presenter's parallel arrays and hands the selected
 * rows' keys back to that presenter. List_Rebuild settles how many rows may be selected before it
 * refills, and the fill applies the picker exclusion, the item filter and the search in that
 * order. Selection_Report notes the keys it hands over, and Analysis_BringUpToDate compares the
 * list with them before a command acts. The presenter must be set before rows are filled; the
 * other methods that use it test it for null.
 */
#include "contentwindows/CControlMgr_lvwPanelSound.h"

#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modTextCompare.h"
#include "common/modValues.h"
#include "contentwindows/CPanelSoundPresentationManager.h"
#include "contentwindows/IPanelSoundItemCommands.h"
#include "startup/modGlobals_App.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QStatusBar>

namespace {

CListManagerFrame::Traits lvwPanelSoundFrameTraits()
{
    CListManagerFrame::Traits traits;
    // A starting value: List_Rebuild sets it again from the presenter's select mode.
    traits.multiSelect = true;
    traits.restoreByRowKey = true;
    // A refill that keeps nothing leaves the choice of a row to its caller.
    traits.selectFirstWhenNotKept = false;
    traits.menuRunsPendingAnalysis = true;
    return traits;
}

} // namespace

// m_kind is a reference, so the traits object must live as long as the list.
CControlMgr_lvwPanelSound::CControlMgr_lvwPanelSound(const PanelSoundPresenterTraits &traits, QObject *parent)
    : CListManagerFrame(QString(traits.listName), lvwPanelSoundFrameTraits(), parent)
    , m_kind(traits)
{
    CListViewSupport &support = ListViewSupport();
    support.Reporting().sTitle = QString(m_kind.reportTitle);
    support.sColumnHeadings_MainItemName = QStringLiteral("Name");
    // The folder date stays whole beside long names.
    support.colColumnHeadings_GivingWay = {support.sColumnHeadings_MainItemName};
    // FillControlWithItems finds the columns again by these same texts, so a heading changed here
    // must change there too.
    Columns_Rig({{QStringLiteral("Name"), QStringLiteral("1"), true, true},
                 {support.sColumnName_FolderDate, QStringLiteral("3"), false, true}});
}

CControlMgr_lvwPanelSound::~CControlMgr_lvwPanelSound() = default;

QString CControlMgr_lvwPanelSound::RowKey_Get(const QString &configurationFile)
{
    // Paths that differ in letter case give one key: "C:\Pkg\Panel.cfg" and "c:\pkg\panel.cfg"
    // both become the latter.
    return configurationFile.toLower();
}

QString CControlMgr_lvwPanelSound::FolderDate_Text(const QString &configurationFile, QVariant *sortValue)
{
    QDateTime created;
    // Tested from left to right: an empty path never reaches the file system, and created is
    // looked at after a successful read.
    if (configurationFile.isEmpty() || !File_CreationTime_Get(Path_GetFolder(configurationFile), created) ||
        !created.isValid()) {
        // Cleared as well, so that a caller's earlier value cannot stay beside an empty text.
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
    // Set before Rebuild so that this refill already goes by it. Without a presenter several rows
    // may be selected.
    m_traits.multiSelect = !(presenter && presenter->boolSelectMode);
    Rebuild(boolKeepSelection);
}

bool CControlMgr_lvwPanelSound::Source_HasRecords() const
{
    return presenter && Value_HasContent(presenter->msarrayItemConfigurationFiles);
}

void CControlMgr_lvwPanelSound::FillControlWithItems()
{
    const CPanelSoundPresentationManager &p = *presenter;
    ListView *list = List();
    const QStringList &files = p.msarrayItemConfigurationFiles;
    const QString search = p.cboSearchBarCriteria ? p.cboSearchBarCriteria->currentText() : QString();
    const bool matchCase = CheckBox_IsChecked(p.chkSearchBarMatchCase);
    const bool wholeWord = CheckBox_IsChecked(p.chkSearchBarMatchWholeWord);
    CListViewSupport &support = ListViewSupport();
    ImageList *rowImages = support.imglstRowImages;
    const bool icons = support.boolShowIcons && rowImages;
    if (icons)
        list->setSmallIcons(rowImages);

    // Positions count from 1; the tests below take 0 as a column that is not shown.
    const int namePosition = Column_Position(QStringLiteral("Name"));
    const int datePosition = Column_Position(support.sColumnName_FolderDate);
    const int orderPosition = Column_Position(ColumnHeading_Order());
    const bool excludeParent = p.boolSelectMode && !p.msParent_CurrentlySelectedItem.isEmpty();

    for (qsizetype i = 0; i < files.size(); ++i) {
        // The index i ties the arrays together. files sets the count, and value() gives "" where
        // another array is shorter.
        const QString name = p.msarrayItemNames.value(i);
        const QString alias = p.msarrayItemAliases.value(i);
        // An alias entry names a folder relative to its own package: the
        // package it leads to is compared by the list's name.
        if (excludeParent && (SameText(name, p.msParent_CurrentlySelectedItem) ||
                              (!alias.isEmpty() && SameText(p.Item_AliasTarget_Name(files.at(i), alias),
                                                            p.msParent_CurrentlySelectedItem))))
            continue;
        // Filter 1 drops the alias entries, filter 2 drops all others, and any other value keeps
        // both.
        if ((p.enumItemFilter == 1 && !alias.isEmpty()) || (p.enumItemFilter == 2 && alias.isEmpty()))
            continue;
        // Each row reads its own folder date, once: a date that cannot be read
        // is an empty cell and matches no search.
        bool dateRead = false;
        QString date;
        QVariant dateValue;
        if (!search.isEmpty() && !String_Contains(name, search, matchCase, wholeWord)) {
            // With the date column hidden the name alone decides, and no folder is read for the
            // search.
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
        // A second path that lowers to "c:\a\panel.cfg", standing at index 7, gets the key
        // "c:\a\panel.cfg|7".
        if (list->findItemByKey(key))
            key += QLatin1Char('|') + QString::number(i);
        ListItem *item = list->addItem(name, key);
        if (icons && rowImages->count() < FileList_RowIcons_Max)
            item->setSmallIcon(QString(m_kind.rowIcon));
        if (datePosition > 0) {
            if (!dateRead)
                date = FolderDate_Text(files.at(i), &dateValue);
            FileList_ColumnText_Set(item, datePosition, namePosition, date, dateValue);
        }
        // The array index, not the row's place: with entry 1 filtered out, the rows of entries 0
        // and 2 show 0 and 2. The number goes along with the text so that 10 need not sort before
        // 9.
        if (orderPosition > 0)
            FileList_ColumnText_Set(item, orderPosition, namePosition, QString::number(i), qlonglong(i));
    }
}

void CControlMgr_lvwPanelSound::Analyze_Begin()
{
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
}

void CControlMgr_lvwPanelSound::Selection_Report(const QStringList &selected)
{
    m_lastAnalysedKeys = selected;
    // An empty selection equals the initially empty key list; this flag tells "nothing selected"
    // from "never analysed".
    m_analysedOnce = true;
    if (presenter)
        presenter->Item_Selected(selected, false);
}

void CControlMgr_lvwPanelSound::Item_SelectByName(const QString &name, bool boolStartWithFirstRow)
{
    ListView *list = List();
    if (!list || !presenter)
        return;
    // Filter 2 leaves just alias entries in the list, so the request ends with a message and the
    // selection stays as it was.
    if (presenter->enumItemFilter == 2) {
        StatusBar_PanelText_Set(QString(m_kind.aliasFilterMessage), stsbarForm, QStringLiteral("Primary"));
        return;
    }
    if (boolStartWithFirstRow)
        ListView_Items_SelectFirst(list, true, false);
    else
        ListView_Items_SelectNone(list);
    ListView_Items_SelectByText(list, QStringList{name}, true);
    Control_SetFocus(list);
    ListView_SelectedItem_EnsureVisible(list, true);
    // Analysis_BringUpToDate reads Busy_Click() in the tag as an analysis still waiting. The
    // analysis runs right here, so the mark is removed first.
    list->setTag(QString());
    Analyze();
}

void CControlMgr_lvwPanelSound::DblClick()
{
    CurrentProcedureName = QString(m_kind.procDblClick);
    // The double-click acts on the row it was made on.
    if (!presenter || !Analysis_BringUpToDate())
        return;
    // The picker's double-click stands for its OK button, which is called by its name as text: the
    // compiler does not notice when the two part.
    if (presenter->boolSelectMode)
        Form_Member_Call(frmHost, "cmdOK_Click");
    else if (presenter->ItemCommands)
        presenter->ItemCommands->List_DefaultCommand();
}

bool CControlMgr_lvwPanelSound::Analysis_BringUpToDate()
{
    ListView *list = List();
    if (!list || ListBusy_LoadOrAnalyze(list))
        return false;
    QStringList keys;
    Items_Selected_Get(keys);
    // Any one reason is enough: a click still waiting, no analysis yet, or other keys than last
    // time, such as "3" now against "1" then.
    if (list->tag() == Busy_Click() || !m_analysedOnce || keys != m_lastAnalysedKeys) {
        list->setTag(QString());
        Analyze();
    }
    return true;
}

bool CControlMgr_lvwPanelSound::KeyDown_List(int &keyCode, int shift)
{
    // The shift value must be exactly 2, so a further modifier does not match. Setting keyCode to
    // 0 tells the caller through the reference; the result stays false for every key.
    if (keyCode == Qt::Key_A && shift == 2) {
        Items_SelectAll();
        keyCode = 0;
    } else if (keyCode == Qt::Key_F2) {
        if (presenter && presenter->ItemCommands)
            presenter->ItemCommands->Item_Folder_RenameMove();
    }
    return false;
}
