/*
 * Ties one add-on window's controls to the managers that run its lists, detail pages, filter bars
 * and request queue. The host first stores its controls, host kind and queue in the members; Setup
 * then makes the image lists and copies those pointers into the managers, so a control assigned
 * after Setup does not reach them by itself. Many controls are optional: a window that lacks one
 * leaves its pointer null, and the code here tests for that. After a rebuild,
 * Form_SetStartingConfiguration switches the window between its empty and filled appearance,
 * depending on the item groups that are shared with the add-on list manager.
 */
#include "browser/CAddonPresentationManager.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "ui/CListViewSupport.h"
#include "browser/IAddonDocumentList.h"
#include "browser/IAddonImportManager.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"
#include "ui/modResources.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>

namespace {

// These texts are registered with the queue as Containing matches, so a request is recognised by
// the text it carries. Code that queues such a request has to use the same wording.
const QString ClearTagCommand = QStringLiteral("Clear lvwAddons.Tag");
const QString AnalyzeCommand = QStringLiteral("Run lvwAddons_Analyze");

// An image list made on the host window under its name.
ImageList *presenterImageList_Make(QObject *owner, const QString &name)
{
    // The owner becomes the QObject parent and deletes the list with itself; callers keep a plain
    // pointer and must not delete it. The object name makes it findable among the owner's
    // children.
    auto *images = new ImageList(owner);
    images->setObjectName(name);
    return images;
}

// A list's row images ("imglstRowImages_" + manager, filled by loadRows) and
// heading images with the sort arrows ("imglstColumnHeadings_" + manager).
void presenterListImages_Make(QObject *owner, const QString &manager, CListViewSupport &support,
                              void (*loadRows)(ImageList &))
{
    // Row pictures are loaded before the support receives the list. The manager's name goes into
    // both object names, which keeps the two lists' images apart on the same owner.
    ImageList *rows = presenterImageList_Make(owner, QStringLiteral("imglstRowImages_") + manager);
    loadRows(*rows);
    support.imglstRowImages = rows;
    ImageList *headings = presenterImageList_Make(owner, QStringLiteral("imglstColumnHeadings_") + manager);
    ImageList_SortArrows_Load(*headings);
    support.imglstColumnHeadings = headings;
}

// A null widget is skipped, so callers can pass a fixed set of controls without knowing which of
// them the window has.
void presenterWidget_Show(QWidget *widget, bool show)
{
    if (widget)
        widget->setVisible(show);
}

void presenterWidget_Enable(QWidget *widget, bool enable)
{
    if (widget)
        widget->setEnabled(enable);
}

} // namespace

// The helper managers exist from construction on, before any control is known; Setup gives them
// their controls later. The item groups are held by shared pointer because the add-on list manager
// works on the same object.
CAddonPresentationManager::CAddonPresentationManager(QObject *parent)
    : QObject(parent), CAddons_ItemGroups(std::make_shared<::CAddons_ItemGroups>()),
      m_lvwAddons(std::make_unique<::CControlMgr_lvwAddons>()),
      m_lvwAddonItems(std::make_unique<::CControlMgr_lvwAddonItems>()), m_lvwDocItems(AddonDocumentList_Create()),
      m_flipBar(std::make_unique<::CFlipBarPresentationMgr>()), m_importManager(AddonImportManager_Create())
{
}

CAddonPresentationManager::~CAddonPresentationManager()
{
    // The flip bar watches the host's keys: it goes first.
    m_flipBar.reset();
    // Without a host window the picture box is the presenter's own.
    if (m_picGraphic && !m_picGraphic->parent())
        delete m_picGraphic.data();
}

ImageList *CAddonPresentationManager::imglst32X32() const
{
    return m_imglst32X32;
}

QLabel *CAddonPresentationManager::picGraphic() const
{
    return m_picGraphic;
}

// Null until the host has handed over its queue.
CProcessQueueTimer *CAddonPresentationManager::timerProcessQueue() const
{
    return colProcessQueue ? colProcessQueue->timer() : nullptr;
}

// Takes ownership and destroys the manager held so far. A null argument keeps the current one, so
// the manager made in the constructor is not lost.
void CAddonPresentationManager::mCAddonImportMgr_Set(std::unique_ptr<IAddonImportManager> manager)
{
    if (manager)
        m_importManager = std::move(manager);
}

void CAddonPresentationManager::ListReports_Connect()
{
    // The list pointers are read at the time of the call, so the host's controls and status bar
    // must be set first. A list the window lacks is passed over and its report stays unconnected.
    const QList<QPair<ListView *, ::CListViewSupport *>> lists = {
        {lvwAddons, &m_lvwAddons->CListViewSupport}, {lvwAddonItems, &m_lvwAddonItems->CListViewSupport}};
    for (const auto &list : lists) {
        if (!list.first)
            continue;
        CReporting &report = list.second->Reporting();
        report.lvwReportSource = list.first;
        report.lvwReportSource_CListViewSupport = list.second;
        report.stsbarForm = stsbarForm;
    }
}

// --- Setup ---------------------------------------------------------------------------------

void CAddonPresentationManager::Setup()
{
    // Image lists belong to the host window when there is one, otherwise to the presenter. The
    // casts give both branches of the conditional one common type.
    QObject *owner = frmHost ? static_cast<QObject *>(frmHost.data()) : static_cast<QObject *>(this);

    // With a host this label is its child and is deleted along with it; with none it has no parent
    // and the destructor deletes it. It is hidden at once so that it does not appear in the
    // window.
    m_picGraphic = new QLabel(frmHost);
    m_picGraphic->setObjectName(QStringLiteral("mpicGraphic"));
    m_picGraphic->hide();

    presenterListImages_Make(owner, QStringLiteral("CControlMgr_lvwAddons"), m_lvwAddons->CListViewSupport,
                             ImageList_ItemStateIcons_Load);
    presenterListImages_Make(owner, QStringLiteral("CControlMgr_lvwAddonItems"), m_lvwAddonItems->CListViewSupport,
                             ImageList_AddonTypeIcons_Load);

    if (enumHostClient == AddonHost_WorkWith || enumHostClient == AddonHost_RemovalSelection)
        m_lvwDocItems->RowImages_Set(
            presenterImageList_Make(owner, QStringLiteral("imglstRowImages_CControlMgr_lvwDocItems")));
    // Import and history windows get no removal commands in the context menu.
    if (enumHostClient == AddonHost_Import || enumHostClient == AddonHost_History)
        boolRightClickMenu_AllowRemovalMenuItems = false;

    ::CControlMgr_lvwAddons &addons = *m_lvwAddons;
    addons.frmHost = frmHost;
    addons.lvwAddons(lvwAddons);
    addons.picGraphic = m_picGraphic;
    addons.stsbarForm = stsbarForm;
    addons.CProgressBarEx = CProgressBarEx;
    addons.CAddons_ItemGroups = CAddons_ItemGroups;
    addons.CAddonPresentationManager = this;
    addons.mcolProcessQueue = colProcessQueue;
    // The other two host kinds, Work With and removal selection, keep the headings the list
    // manager already has.
    if (enumHostClient == AddonHost_Import)
        addons.ColumnHeadings_RigForImportAddons();
    else if (enumHostClient == AddonHost_History)
        addons.ColumnHeadings_RigForAddonHistory();

    // History is the one kind left out here: its window gets no file list wiring, and
    // tabstripAddon_Configure likewise gives it no files tab.
    if (enumHostClient == AddonHost_WorkWith || enumHostClient == AddonHost_Import ||
        enumHostClient == AddonHost_RemovalSelection) {
        ::CControlMgr_lvwAddonItems &items = *m_lvwAddonItems;
        items.frmHost = frmHost;
        items.lvwAddonItems(lvwAddonItems);
        items.picGraphic = m_picGraphic;
        items.stsbarForm = stsbarForm;
        items.CProgressBarEx = CProgressBarEx;
        items.boolRightClickMenu_AllowChangeTargetFolder = false;
        items.boolRightClickMenu_AllowDoNotInstall = false;
        items.boolRightClickMenu_AllowInstall = false;
        items.CAddonPresentationManager = this;
        items.imagePicture = imagePicture;
        items.mcolProcessQueue = colProcessQueue;
        if (enumHostClient == AddonHost_Import) {
            items.ColumnHeadings_RigForImportAddons();
            items.enumAddonItemCategory = 99;
            items.enumHostClient(AddonHost_Import);
        } else {
            // A removal selection is passed on as Work With, so the file list manager is told of
            // just two kinds, import and Work With.
            items.ColumnHeadings_RigForWorkWithAddons();
            items.enumHostClient(AddonHost_WorkWith);
        }
    }

    tabstripAddon_Configure();
    if (cboAddonRating)
        ComboBox_Rating_Fill(cboAddonRating);

    ImageList *big = presenterImageList_Make(owner, QStringLiteral("imglst32X32"));
    // Pure green in these pictures is the mask colour. Mask and size are set before the first
    // picture is added.
    big->MaskColor = QColor(0, 255, 0);
    big->UseMaskColor = true;
    big->ImageWidth = big->ImageHeight = 32;
    for (const QString &name :
         {QStringLiteral("TV_32X32"), QStringLiteral("FS_32X32X256"), QStringLiteral("Trashcan_32x32x256")})
        big->add(name, Resource_Bitmap_Load(name));
    m_imglst32X32 = big;

    if (enumHostClient == AddonHost_WorkWith || enumHostClient == AddonHost_RemovalSelection)
        m_lvwDocItems->Controls_Set(frmHost, lvwDocumentItems, m_picGraphic, stsbarForm, CProgressBarEx);

    ::CFlipBarPresentationMgr &bars = *m_flipBar;
    bars.frmHost = frmHost;
    bars.imageFlipBarToggler = imageFlipBarToggler;
    bars.imageFilterBar = imageFilterBar;
    bars.imageSearchBar = imageSearchBar;
    bars.imageStatusFilterBar = imageStatusFilterBar;
    bars.lblHeader = lblHeader;
    bars.frameSearchBar = frameSearchBar;
    bars.cmdResetSearchFilter = cmdResetSearchFilter;
    bars.lblSearchBarFindWhat = lblSearchBarFindWhat;
    bars.cboSearchBarCriteria = cboSearchBarCriteria;
    bars.cmdSearch = cmdSearch;
    bars.chkSearchBarMatchCase = chkSearchBarMatchCase;
    bars.chkSearchBarMatchWholeWord = chkSearchBarMatchWholeWord;
    bars.frameFilterBar = frameFilterBar;
    bars.cmdResetFilter = cmdResetFilter;
    // The flip bar's status filter is the installation category box under another name.
    bars.cboStatusFilter = cboAddonInstallationCategory;
    bars.cboAddonTypeCategory = cboAddonTypeCategory;
    bars.frameStatusFilterBar = frameStatusFilterBar;
    bars.cmdResetStatusFilter = cmdResetStatusFilter;
    bars.cmdResetDateFilter = cmdResetDateFilter;
    bars.cboAddonDateFilter = cboAddonDateFilter;
    bars.lvwMain = lvwAddons;

    Form_ToolTips_Set();
    // Running Setup again refreshes the wiring above, but queue commands and event handlers are
    // registered once; a second registration could make one request or click act twice.
    if (!m_setupDone) {
        Setup_ProcessQueue();
        Setup_Events();
        Setup_DetailEvents();
    }
    m_setupDone = true;
}

void CAddonPresentationManager::Setup_ProcessQueue()
{
    // The handlers capture this presenter, so the queue must not run them after it is gone. They
    // look up the list when they run rather than when they are registered.
    if (!colProcessQueue)
        return;
    if (stsbarForm)
        colProcessQueue->setStatusBar(stsbarForm);
    // An empty tag marks the add-on list as free again for Form_InterfaceElementsFree.
    colProcessQueue->addCommand(ClearTagCommand, CProcessQueue::Containing, [this] {
        if (lvwAddons)
            lvwAddons->setTag(QString());
    });
    colProcessQueue->addCommand(AnalyzeCommand, CProcessQueue::Containing,
                                [this] { m_lvwAddons->lvwAddons_Analyze(); });
}

void CAddonPresentationManager::tabstripAddon_Configure()
{
    if (!tabstripAddon)
        return;
    QTabBar *tabs = tabstripAddon;
    tabs->setVisible(true);
    QFont font = tabs->font();
    font.setPointSize(8);
    tabs->setFont(font);
    // Removing and adding tabs would emit currentChanged. The blocker lasts to the end of the
    // method, so selecting the first tab is silent too and no page switch follows from it.
    const QSignalBlocker quiet(tabs);
    // Old tabs are dropped first, so a repeated call does not append a second set.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    // History gets details and description at indexes 0 and 1; the other kinds get files, details,
    // description and report at 0 to 3.
    QStringList captions;
    if (enumHostClient != AddonHost_History)
        captions << sTAB_ADDON_FILES;
    captions << sTAB_ADDON_DETAILS << sTAB_ADDON_DESCRIPTION;
    if (enumHostClient != AddonHost_History)
        captions << sTAB_REPORT;
    for (const QString &caption : captions) {
        const int index = tabs->addTab(caption);
        // Since an index means different pages in different windows, the caption is stored as tab
        // data to identify the page.
        tabs->setTabData(index, caption);
    }
    tabs->setCurrentIndex(0);
}

void CAddonPresentationManager::Form_ToolTips_Set()
{
    if (cmdHelp)
        Widget_ToolTip_SetPlain(cmdHelp, QStringLiteral("Get help using this window."));
    if (cmdRebuild)
        Widget_ToolTip_SetPlain(cmdRebuild, QStringLiteral("Rebuild the display."));
    if (cmdOK)
        Widget_ToolTip_SetPlain(cmdOK, QStringLiteral("Close."));
    if (cboAddonInstallationCategory) {
        Widget_ToolTip_SetPlain(cboAddonInstallationCategory, QStringLiteral("Choose the category of addons to display."));
        // The type box gets its tip here just in windows that also have the status box.
        if (cboAddonTypeCategory)
            Widget_ToolTip_SetPlain(cboAddonTypeCategory, QStringLiteral("Choose the category of addons to display."));
    }
    if (cboAddonDateFilter)
        Widget_ToolTip_SetPlain(cboAddonDateFilter, QStringLiteral("Choose the age of addons to display."));
}

// --- Starting configuration after every rebuild ---------------------------------------------

QString CAddonPresentationManager::caption_Get() const
{
    const QString title = enumHostClient == AddonHost_WorkWith ? QStringLiteral("Work With")
                                                               : QStringLiteral("Addon History - Show");
    // A fixed set of keys takes precedence: type and status are then left out of the caption.
    if (!msarrayMasterKeysSubset.isEmpty())
        return title + QStringLiteral(" a Custom Set of Addons");
    // For Work With and removed add-ons, the result is "Work With ", the type's text and " that
    // have been Removed". A status without a case, such as all, adds nothing.
    QString caption = title + QLatin1Char(' ') + AddonTypeCategory_Text_Get(enumAddonTypeCategory);
    switch (enumAddonInstallationCategory) {
    case AddonStatus_Installed: caption += QStringLiteral(" Installed to ") + SimulatorName_Get(1); break;
    case AddonStatus_FileCabinet:
        caption += QStringLiteral(" Archived to ") + ProgramTitle_Get(0) + QStringLiteral("'s File Cabinet");
        break;
    case AddonStatus_Removed: caption += QStringLiteral(" that have been Removed"); break;
    default: break;
    }
    return caption;
}

void CAddonPresentationManager::Form_SetStartingConfiguration()
{
    if (lblNoAddonsToWorkWith)
        lblNoAddonsToWorkWith->setText(QStringLiteral("There are no addons to work with."));
    // A missing item group store counts as empty.
    const bool empty = !CAddons_ItemGroups || CAddons_ItemGroups->colAddonItemGroups.IsEmpty();
    presenterWidget_Show(lblNoAddonsToWorkWith, empty);
    // The header, lists and page frames are switched together, whichever tab is selected; choosing
    // the visible page is a separate step.
    for (QWidget *widget :
         {static_cast<QWidget *>(lblHeader.data()), static_cast<QWidget *>(lvwAddons.data()),
          static_cast<QWidget *>(tabstripAddon.data()), frameDescription.data(), frameDetails.data(),
          static_cast<QWidget *>(lvwDocumentItems.data()), static_cast<QWidget *>(lvwAddonItems.data()),
          txtAddonDescription.data(), txtAddonHistoryDescription.data(), frameAddonItemDetails.data(),
          frameAddonItems.data(), frameReport.data()})
        presenterWidget_Show(widget, !empty);
    presenterWidget_Enable(imagePicture, !empty);
    presenterWidget_Enable(txtMessages, !empty);

    if (cmdImportAddons) {
        cmdImportAddons->hide();
        // Importing is offered when nothing is filtered out by type or status. With a filter set,
        // an empty list may just mean that no add-on matches, so the plain text stays.
        if (empty && enumAddonTypeCategory == AddonType_All && enumAddonInstallationCategory == AddonStatus_All) {
            if (lblNoAddonsToWorkWith)
                lblNoAddonsToWorkWith->setText(
                    QStringLiteral("There are no addons to work with. Press Import Addons to import some."));
            cmdImportAddons->show();
        }
    }

    // The reset buttons follow the boxes' current entries, so they are brought up to date after
    // each rebuild.
    cmdResetFilter_SetEnabled();
    cmdResetDateFilter_SetEnabled();
    cmdResetStatusFilter_Enable();

    // The removal-selection window keeps the caption it set itself.
    if (frmHost && (enumHostClient == AddonHost_WorkWith || enumHostClient == AddonHost_History))
        frmHost->setWindowTitle(caption_Get());
}

void CAddonPresentationManager::cmdResetFilter_SetEnabled()
{
    // Entry 0 is the unfiltered position. Index 0, or -1 for no selection, disables the button, as
    // does a missing type box.
    if (cmdResetFilter)
        cmdResetFilter->setEnabled(cboAddonTypeCategory && cboAddonTypeCategory->currentIndex() >= 1);
}

void CAddonPresentationManager::cmdResetDateFilter_SetEnabled()
{
    // Without a date box the button is left as it was, unlike the type filter's button.
    if (cboAddonDateFilter && cmdResetDateFilter)
        cmdResetDateFilter->setEnabled(cboAddonDateFilter->currentIndex() >= 1);
}

void CAddonPresentationManager::cmdResetStatusFilter_Enable()
{
    if (cmdResetStatusFilter)
        cmdResetStatusFilter->setEnabled(cboAddonInstallationCategory &&
                                         cboAddonInstallationCategory->currentIndex() != 0);
}

// --- The import window's group controls --------------------------------------------------------

void CAddonPresentationManager::Form_Controls_Enable(bool)
{
    // The argument is ignored: OK and the file list are enabled too, even if the preceding disable
    // left them alone. Texts cleared by Form_Controls_Disable are not restored, and
    // mboolGroup_AllowUpdate is not touched.
    for (QWidget *widget :
         {static_cast<QWidget *>(lblAddonName.data()), txtAddonName.data(),
          static_cast<QWidget *>(lblAddonDescription.data()), static_cast<QWidget *>(lblOptional.data()),
          static_cast<QWidget *>(frameAddonGroup.data()), static_cast<QWidget *>(cmdOK.data()),
          txtAddonDescription.data(), txtAddonHistoryDescription.data(), static_cast<QWidget *>(lvwAddonItems.data())})
        presenterWidget_Enable(widget, true);
}

void CAddonPresentationManager::Form_Controls_Disable(bool boolKeepCommandsEnabled)
{
    // Cleared before the boxes are emptied, so updates to the group are already off while their
    // texts change.
    mboolGroup_AllowUpdate = false;
    for (QWidget *box : {txtAddonName.data(), txtAddonDescription.data(), txtAddonHistoryDescription.data()}) {
        if (!box)
            continue;
        DetailBox_Text_Fill(box, QString());
        box->setEnabled(false);
    }
    for (QWidget *widget :
         {static_cast<QWidget *>(lblAddonName.data()), static_cast<QWidget *>(lblAddonDescription.data()),
          static_cast<QWidget *>(lblOptional.data()), static_cast<QWidget *>(frameAddonGroup.data())})
        presenterWidget_Enable(widget, false);
    // With boolKeepCommandsEnabled the user can still press OK and use the file list while no
    // group can be edited.
    if (!boolKeepCommandsEnabled) {
        presenterWidget_Enable(cmdOK, false);
        presenterWidget_Enable(lvwAddonItems, false);
    }
}

bool CAddonPresentationManager::Form_InterfaceElementsFree(bool) const
{
    // A non-empty tag on either list means work is pending there. A list the window lacks counts
    // as free, and the argument has no effect.
    if (lvwAddons && !lvwAddons->tag().isEmpty())
        return false;
    if (lvwAddonItems && !lvwAddonItems->tag().isEmpty())
        return false;
    return true;
}
