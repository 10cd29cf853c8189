/*
 * Finds replacement files for the items of one repair group, lets the user review them in a window
 * and copies the selected ones into place. The items in CRepairItemGroup carry the state:
 * RepairItems_Analyze stores the folders of all finds and preselects the newest, and
 * RepairItems_Fix copies whatever is selected by then. The group has to be filled first, then
 * analysed, shown with RepairDialog_Show and fixed. For the window, Setup connects the list and
 * tree helpers to the controls before Form_Rebuild uses them.
 */
#include "maintenance/CRepairPresentationManager.h"

#include "addonmodel/CAddon_Item.h"
#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "database/modAddonFiles.h"
#include "maintenance/CControlMgr_lvwRepairItems.h"
#include "maintenance/CControlMgr_tvwRepairItems.h"
#include "maintenance/frmRepairItems.h"
#include "platform/Drives.h"
#include "simconfig/IRepairTool.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

namespace {

// Loading and saving the list's settings both use this name; a change would cut users off from
// their stored settings.
const QString RepairList_Name = QStringLiteral("lvwRepairItems");
constexpr int RepairHelp_Topic = 1281;

} // namespace

CRepairPresentationManager::CRepairPresentationManager(QObject *parent)
    : QObject(parent), CControlMgr_lvwRepairItems(new ::CControlMgr_lvwRepairItems(this)),
      CControlMgr_tvwRepairItems(new ::CControlMgr_tvwRepairItems(this))
{
}

CRepairPresentationManager::~CRepairPresentationManager() = default;

bool CRepairPresentationManager::RepairTarget_StaysInPlace(const QString &target)
{
    // The first test covers the last step of the path: the file name itself may be a link that
    // leads out of its folder.
    const QString folder = Path_GetFolder(target);
    if (!Path_IsUnderFolder(target, folder))
        return false;
    // A target inside the simulator stays inside it: no folder link on the
    // way may lead the copy out.
    const QString sim = Path_AddBackslash(ProgramPath_Normalize(PathText_Trim(SimulatorFolder)));
    // The closing backslash on both sides keeps "D:\FSX2\Panel\" from counting as inside "D:\FSX".
    // With no simulator folder set, only the first test applies, as it does for targets elsewhere.
    const bool inSimulator = !PathText_Trim(SimulatorFolder).isEmpty() &&
                             Path_AddBackslash(ProgramPath_Normalize(folder)).startsWith(sim, Qt::CaseInsensitive);
    return !inSimulator || Path_IsUnderFolder(target, SimulatorFolder);
}

// An empty tag means that a control is idle. A list that does not exist cannot be busy and counts
// as free.
bool CRepairPresentationManager::Form_InterfaceElementsFree(bool) const
{
    const bool listFree = !lvwRepairItems || lvwRepairItems->tag().isEmpty();
    return listFree && CControlMgr_tvwRepairItems->Tag().isEmpty();
}

void CRepairPresentationManager::Form_Fields_Initialize()
{
    StatusBar_PanelText_Set(QString(), stsbarForm.data(), QStringLiteral("Primary"));
}

// --- Analysis and fix ---------------------------------------------------------------------------

qint32 CRepairPresentationManager::RepairItems_Analyze()
{
    // 0 means there was nothing to analyse; 1 only says that the search ran, not that it found a
    // file.
    if (CRepairItemGroup.Count() == 0)
        return 0;
    HourglassScope hourglass;
    ControlStatusBar_PanelText_Set(QStringLiteral("Searching for repair files..."));
    ProgressBarEx_Start(CProgressBarEx, 0, CRepairItemGroup.Count(), QString(), QString());
    qint64 ordinal = 0;
    for (const auto &entry : CRepairItemGroup.colRepairItems) {
        CRepairItem &item = *entry.item;
        // Only the flag is reset. Finds are appended to the folders an item already holds, so the
        // group comes here freshly filled.
        item.boolProcess = false;
        QDateTime best; // earlier than every date that can be read
        ProgressBarEx_Value_Set(CProgressBarEx, ++ordinal, QString());
        // The name comes from a configuration file: it is searched as it is
        // written, unless Windows could not hold it (a folder part, a device
        // name...): then it finds nothing, so nothing outside the target is
        // ever copied.
        if (!Name_IsWindowsName(item.sName))
            continue;
        for (const QString &root : std::as_const(item.colFoldersToSearch)) {
            if (root.trimmed().isEmpty())
                continue;
            QStringList found;
            File_FindInFolderTree(item.sName, root, true, found);
            for (const QString &path : std::as_const(found)) {
                if (path.isEmpty())
                    continue;
                // Each find is listed, even one whose date cannot be read, so that it remains
                // available for selection.
                item.colFoldersOfMatches.append(Path_GetFolder(path));
                item.boolProcess = true;
                QDateTime when;
                qint64 size = 0;
                // The comparison is strict, so of equally new files the first found wins and the
                // order of the search folders decides: finds from May, July and July select
                // position 2. If no date can be read, the index stays 0, and unless one is
                // selected later RepairItems_Fix reports the item as not found.
                if (File_GetDateTimeAndSize(path, when, size) && when.isValid() && (!best.isValid() || when > best)) {
                    item.lngIndexOfBestMatch = qint32(item.colFoldersOfMatches.size());
                    item.lngIndexOfSelectedMatch = item.lngIndexOfBestMatch;
                    best = when;
                }
            }
        }
    }
    ProgressBarEx_Stop(CProgressBarEx, true, QString(), false);
    ControlStatusBar_PanelText_Set(QString());
    return 1;
}

qint32 CRepairPresentationManager::RepairItems_Fix(const QStringList &sAddonMasterKeys,
                                                   const QStringList &sAddonDetailsKeys)
{
    if (CRepairItemGroup.Count() == 0)
        return 0;
    ControlStatusBar_PanelText_Set(QStringLiteral("Repairing..."));
    enum class Outcome { Copied, CopyFailed, NotFound, Refused };
    // Outcomes are collected first and told in a second pass, because a later item may bring back
    // a file of which an earlier form is missing. The pointers stay valid as the group is not
    // changed in between.
    QList<std::pair<const CRepairItem *, Outcome>> outcomes;
    QSet<QString> formsBack; // files of several forms one of which was copied
    for (const auto &entry : CRepairItemGroup.colRepairItems) {
        const CRepairItem &item = *entry.item;
        const QString target = Path_AddBackslash(item.sFolder_Installation) + item.sName;
        Outcome outcome = Outcome::Copied;
        // The target path is built from this name, so a name Windows cannot hold is refused before
        // any path made from it is used.
        if (!Name_IsWindowsName(item.sName)) {
            outcome = Outcome::Refused;
        } else if (!item.boolProcess || item.lngIndexOfSelectedMatch <= 0 ||
                   item.lngIndexOfSelectedMatch > item.colFoldersOfMatches.size()) {
            outcome = Outcome::NotFound;
        } else {
            // Positions count from 1, hence the subtraction. The stored folder ends in a backslash
            // and can be joined directly.
            const QString source = item.colFoldersOfMatches.at(item.lngIndexOfSelectedMatch - 1) + item.sName;
            // The order matters: a blank folder would leave a target relative to the current
            // folder, and the copy runs only after the target has passed the place check. A copied
            // file counts as repaired even if recording it in the database fails.
            if (item.sFolder_Installation.trimmed().isEmpty() || !RepairTarget_StaysInPlace(target) ||
                !File_Copy(source, target))
                outcome = Outcome::CopyFailed;
            else
                RepairedFile_Database_Record(target, sAddonMasterKeys, sAddonDetailsKeys);
        }
        if (outcome == Outcome::Copied && !item.sFormOf.isEmpty())
            formsBack.insert(item.sFormOf);
        outcomes.append({&item, outcome});
    }
    ControlStatusBar_PanelText_Set(QString());

    // What stays missing, by reason. A file of several forms none of which
    // was found is one line, by its forms; a copy that failed is told as itself.
    RepairToolFailures left;
    // Holds, for each file of several forms, the list and the index of its line. An index stays
    // right when the list grows, while a reference to the line might not.
    QHash<QString, std::pair<QStringList *, qsizetype>> formsTold;
    for (const auto &[item, outcome] : outcomes) {
        // An empty sFormOf is never put into formsBack, so items of their own are not dropped
        // here.
        if (outcome == Outcome::Copied || formsBack.contains(item->sFormOf))
            continue;
        const QString target = Path_AddBackslash(item->sFolder_Installation) + item->sName;
        QStringList &list = outcome == Outcome::CopyFailed ? left.copyFailed
                            : outcome == Outcome::NotFound ? left.notFound
                                                           : left.refused;
        if (item->sFormOf.isEmpty() || outcome == Outcome::CopyFailed) {
            list.append(target);
        } else if (const auto told = formsTold.constFind(item->sFormOf); told != formsTold.cend()) {
            (*told->first)[told->second] += QStringLiteral(" or ") + item->sName;
        } else {
            // The first form met decides the list and gives the full path; later ones add only
            // their names. Missing "Fuel.gau" and "Fuel.xml" are told as one line ending in
            // "Fuel.gau or Fuel.xml".
            formsTold.insert(item->sFormOf, {&list, list.size()});
            list.append(target);
        }
    }
    RepairFailures_Tell(CRepairItemGroup.sGroupName, left);
    // 1 means that no file is left to report; 0 is returned both for remaining failures and for an
    // empty group.
    return left.isEmpty() ? 1 : 0;
}

bool CRepairPresentationManager::RepairedFile_Database_Record(const QString &path, const QStringList &sAddonMasterKeys,
                                                              const QStringList &)
{
    // Only the first key is used. If it is absent, blank, not a number or not above zero, there is
    // no addon to attach the file to and nothing is recorded.
    if (sAddonMasterKeys.isEmpty() || sAddonMasterKeys.first().trimmed().isEmpty())
        return false;
    bool numeric = false;
    const qint32 addonKey = sAddonMasterKeys.first().trimmed().toInt(&numeric);
    if (!numeric || addonKey <= 0)
        return false;
    CAddon_Item item;
    item.boolProcess = true;
    // The file was copied to where it belongs, so the current, installation and preferred places
    // are all the same.
    item.sFolder_Current = Path_GetFolder(path);
    item.sFolder_Installation = item.sFolder_Current;
    item.sFolder_PreferredInstallation = item.sFolder_Current;
    item.sName = Path_GetFileName(path);
    item.sName_Installation = item.sName;
    item.sName_PreferredInstallation = item.sName;
    qint32 fileKey = 0;
    return AddonItem_Database_Add(addonKey, item, true, false, fileKey);
}

bool CRepairPresentationManager::RepairDialog_Show()
{
    CurrentProcedureName = QStringLiteral("Public Function RepairDialog_Show");
    // Any setting other than 0 skips the window and answers True, so the repair goes on with the
    // files preselected by the analysis.
    if (Registry_GetInteger(RegSection_AddonRepair(), RegValue_Method(), 0) != 0)
        return true;
    auto *window = new frmRepairItems;
    window->Initialize(this);
    window->Form_Load();
    window->Form_ShowModal();
    // The answer is read before the unload, after which the window must not be used.
    const bool goOn = !window->mboolExitTypeCancel;
    window->mboolPerformTrueUnload = true;
    window->Form_Unload();
    return goOn;
}

// --- The window -------------------------------------------------------------------------------------

void CRepairPresentationManager::Setup()
{
    CListViewSupport &support = CControlMgr_lvwRepairItems->ListViewSupport();
    // The label is a child of the host window and goes with it. This block comes first because
    // both helpers below receive picGraphic.
    if (frmHost) {
        picGraphic = new QLabel(frmHost);
        picGraphic->setObjectName(QStringLiteral("mpicGraphic"));
        picGraphic->hide();
        auto *rowImages = new ImageList(frmHost);
        rowImages->setObjectName(QStringLiteral("imglstRowImages_CControlMgr_lvwRepairItems"));
        auto *headingImages = new ImageList(frmHost);
        headingImages->setObjectName(QStringLiteral("imglstColumnHeadings_CControlMgr_lvwRepairItems"));
        ImageList_SortArrows_Load(*headingImages);
        support.imglstRowImages = rowImages;
        support.imglstColumnHeadings = headingImages;
    }
    ::CControlMgr_lvwRepairItems &list = *CControlMgr_lvwRepairItems;
    list.frmHost = frmHost.data();
    list.lvwRepairItems_Set(lvwRepairItems);
    list.picGraphic = picGraphic;
    list.stsbarForm = stsbarForm;
    list.progressBar = CProgressBarEx;
    list.CRepairPresentationManager = this;
    list.ProcessQueue_Set(colProcessQueue);
    support.boolShowSystemFileTypeIcons = true;

    ::CControlMgr_tvwRepairItems &tree = *CControlMgr_tvwRepairItems;
    tree.frmHost = frmHost.data();
    tree.tvwRepairItems_Set(tvwRepairItems);
    tree.picGraphic = picGraphic;
    tree.stsbarForm = stsbarForm;
    tree.CProgressBarEx = CProgressBarEx;
    tree.CRepairPresentationManager = this;
    // List and tree get the same queue object, so work queued by either ends up in one place.
    tree.timerProcessQueue = colProcessQueue;

    if (frmHost)
        frmHost->setWindowTitle(QStringLiteral("Repair '") + CRepairItemGroup.sGroupName + QLatin1Char('\''));
    Form_ToolTips_Set();
}

void CRepairPresentationManager::Form_ToolTips_Set()
{
    const auto tip = [](QPushButton *button, const QString &text) {
        if (button)
            Widget_ToolTip_SetPlain(button, text);
    };
    tip(cmdHelp, ToolTipText_Help_Get());
    tip(cmdAutoSelectItems, QStringLiteral("Automatically select the most recent files to use for repair."));
    tip(cmdCancel, ToolTipText_Cancel_Get());
    tip(cmdOK, QStringLiteral("Repair the addon."));
}

void CRepairPresentationManager::Form_Rebuild(bool boolRefreshOnly, bool boolSelectBestItem)
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_Rebuild");
    Guard_Step(frmHost.data(), [&] {
        Form_Enabled_Set(frmHost, 2);
        // A refresh rebuilds only the tree and leaves the status text, the buttons, the header and
        // the tree's tag as they are.
        if (boolRefreshOnly) {
            CControlMgr_tvwRepairItems->tvwRepairItems_Rebuild(false);
        } else {
            Form_Fields_Initialize();
            CControlMgr_tvwRepairItems->tvwRepairItems_Rebuild(false);
            // Has to follow the rebuild, since it judges by the rows now in the tree.
            Form_Controls_SetEnabledStatus();
            // The empty tag makes Form_InterfaceElementsFree report the tree as idle again.
            CControlMgr_tvwRepairItems->Tag_Set(QString());
        }
        Form_Enabled_Set(frmHost, 1);
        TreeView_FirstNode_Select(tvwRepairItems);
        // Selecting a node in code is not a click for Qt, so the click handler is called directly
        // for the first node.
        if (tvwRepairItems && tvwRepairItems->topLevelItemCount() > 0)
            CControlMgr_tvwRepairItems->tvwRepairItems_NodeClick(tvwRepairItems->topLevelItem(0));
        // Comes after the click handler, so that it acts with the first node already chosen.
        if (boolSelectBestItem)
            CControlMgr_lvwRepairItems->Item_Best_Select(true, false);
    });
}

void CRepairPresentationManager::Form_Controls_SetEnabledStatus()
{
    // An empty tree means there is nothing to offer: both buttons are disabled, tree and list are
    // hidden, and the header says so instead.
    const bool any = tvwRepairItems && tvwRepairItems->topLevelItemCount() > 0;
    for (QPushButton *button : {cmdAutoSelectItems.data(), cmdOK.data()})
        if (button)
            button->setEnabled(any);
    if (tvwRepairItems)
        tvwRepairItems->setVisible(any);
    if (lvwRepairItems)
        lvwRepairItems->setVisible(any);
    if (!lblHeader)
        return;
    if (any)
        lblHeader->setText(QStringLiteral("The items you select below will be used to repair damaged or missing addon files."));
    else
        lblHeader->setText(ProgramTitle_Get(0) + QStringLiteral(" could not locate any files to use to repair this ") +
                           AddonType_Name_Get(CRepairItemGroup.enumAddonItemCategory) + QLatin1Char('.'));
}

void CRepairPresentationManager::cmdAutoSelectItems_Click()
{
    Guard_Step(frmHost.data(), [this] { CControlMgr_lvwRepairItems->Item_Best_Select(true, true); });
}

void CRepairPresentationManager::Form_Settings_Load()
{
    // Must pick the section the same way as Form_Settings_Save, or the stored settings would not
    // be found again.
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : RegSection_RepairItems();
    CControlMgr_lvwRepairItems->ListViewSupport().Settings_Load(section, QString(), RepairList_Name, true);
}

void CRepairPresentationManager::Form_Settings_Save()
{
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : RegSection_RepairItems();
    CListViewSupport &support = CControlMgr_lvwRepairItems->ListViewSupport();
    // The sync comes before the save, so that the columns are stored as the control has them now.
    support.ColumnsStructure_SyncWithControl();
    support.Settings_Save(section, QString(), RepairList_Name);
}
