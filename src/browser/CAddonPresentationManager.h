#pragma once

#include "browser/CControlMgr_lvwAddons.h"
#include "browser/modAddonBrowserCodes.h"
#include "browser/modAddonWindowLayout.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CAddonInstallationDetails;
class CAddon_Item;
class CAddon_ItemGroup;
class CDbDatabase;
class CDbRecordset;
class CAddons_ItemGroups;
class CControlMgr_lvwAddonItems;
class CFlipBarPresentationMgr;
class CFormSupport;
class CProcessQueue;
class CProcessQueueTimer;
class CProgressBarEx;
class CZIP;
class IAddonDocumentList;
class IAddonImportManager;
class ImageList;
class ListView;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QStatusBar;
class QTabBar;
class QWidget;

// The presenter behind the windows that list add-ons: Work With (host kind
// 10), import (20), history (50) and removal selection (60); a presenter
// without a window (0) runs a removal, and an install wizard page borrows one
// for a moment to show a picture (40).
//
// A host window holds only its controls. It creates one presenter, sets
// enumHostClient, boolAllowChangesToAffectData = False, hands over frmHost,
// mCFormSupport, the controls it has (the members below; a control the host
// lacks stays unset), stsbarForm, CProgressBarEx, colProcessQueue (the
// window's request queue with its timer), the status and type codes and the
// key subset (Addons_SubsettingByMasterKey_Set); then it calls Setup,
// Form_Settings_Load, the flip bar's own start-up (CFlipBarPresentationMgr)
// with the filling of the filter boxes, Form_Rebuild, and sets
// boolAllowChangesToAffectData = True. It forwards its Form_Settings_Save,
// Form_SetStartingConfiguration (which Form_Rebuild calls on the host by
// name) and layout to the presenter. The presenter handles the events of the
// controls it was given.
//
// Texts that come from add-ons are shown as plain text everywhere.
class CAddonPresentationManager : public QObject
{
    Q_OBJECT
public:
    explicit CAddonPresentationManager(QObject *parent = nullptr);
    ~CAddonPresentationManager() override;

    // --- Set by the hosts (see the class comment) --------------------------------
    qint32 enumHostClient = AddonHost_None;
    QPointer<QWidget> frmHost;
    // The window's request queue; its timer is timerProcessQueue().
    QPointer<CProcessQueue> colProcessQueue;
    QPointer<ListView> lvwAddons;
    QPointer<ListView> lvwAddonItems;
    QPointer<ListView> lvwDocumentItems;
    QPointer<CFormSupport> mCFormSupport;
    QPointer<QCheckBox> chkSceneryLibraryEnabled;
    QPointer<QWidget> frameAddonItemDetails;
    QPointer<QLabel> lblNoAddonsToWorkWith;
    QPointer<QAbstractButton> cmdImportAddons;
    QPointer<QLabel> lblHeader;
    QPointer<QAbstractButton> cmdHelp;
    QPointer<QAbstractButton> cmdOK;
    QPointer<QWidget> frameAddonItems;
    QPointer<QWidget> frameDetails;
    QPointer<QWidget> frameDescription;
    QPointer<QWidget> frameReport;
    // The health report (a text box).
    QPointer<QWidget> txtMessages;
    QPointer<QLabel> lblAuthors;
    QPointer<QLabel> lblDateInstalledHdr;
    QPointer<QLabel> lblDateRemovedHdr;
    QPointer<QLabel> lblDateRemoved;
    QPointer<QLabel> imageLocation;
    QPointer<QLabel> lblRating;
    QPointer<QLabel> lblInstallationStatusHdr;
    QPointer<QWidget> frameSource;
    QPointer<QLabel> lblSource_NameHdr;
    QPointer<QLabel> lblSource_SizeHdr;
    QPointer<QLabel> lblSource_TypeHdr;
    QPointer<QLabel> lblSource_Total_FilesHdr;
    QPointer<QLabel> lblAddonName;
    QPointer<QLabel> lblAddonDescription;
    QPointer<QLabel> lblOptional;
    QPointer<QGroupBox> frameAddonGroup;
    QPointer<QFrame> frameSearchBar;
    QPointer<QFrame> frameFilterBar;
    QPointer<QFrame> frameStatusFilterBar;
    QPointer<QLabel> imageFlipBarToggler;
    QPointer<QLabel> imageFilterBar;
    QPointer<QLabel> imageStatusFilterBar;
    QPointer<QLabel> imageSearchBar;
    QPointer<QLabel> lblSearchBarFindWhat;
    QPointer<QCheckBox> chkSearchBarMatchCase;
    QPointer<QCheckBox> chkSearchBarMatchWholeWord;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    // Import window: list the add-ons already in CAddons_ItemGroups at the
    // next rebuild instead of gathering them (cleared when used).
    bool boolUsePreloadedCAddons_ItemGroups = false;
    // The add-ons listed. The import window may hand its gathered list here;
    // every database load makes a new one.
    std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups;
    // False while the host sets up: the filter, search, rating and edit
    // handlers then do nothing, and edits of the detail boxes reach no table.
    bool boolAllowChangesToAffectData = false;
    // A detail box's edit that could not be written (a full disk, a locked
    // database) was told once: the boxes write nothing more, and ask nothing
    // more, until another selection is shown.
    bool mboolDetailWriteFailed = false;
    // Import window: the name and description boxes belong to one selected group.
    bool mboolGroup_AllowUpdate = false;
    // Import window: the user regrouped the list by hand.
    bool mboolImportListWasCustomized = false;
    // Date filter in days; 0 none.
    qint32 lngDaysOldLimiter = 0;
    // Removal entries in the add-on list's popup menu: only the Work With
    // window keeps them (Setup turns them off for import and history).
    bool boolRightClickMenu_AllowRemovalMenuItems = false;
    qint32 enumAddonInstallationCategory = AddonStatus_All;
    qint32 enumAddonTypeCategory = AddonType_All;
    const QString sTAB_ADDON_FILES = QStringLiteral("Files");
    const QString sTAB_ADDON_DESCRIPTION = QStringLiteral("Description");
    const QString sTAB_ADDON_DETAILS = QStringLiteral("Details");
    const QString sTAB_REPORT = QStringLiteral("Report");

    // Controls whose events the presenter handles.
    QPointer<QLabel> lblSource_Type;
    // A hidden line edit that measures the detail boxes' texts.
    QPointer<QWidget> txtHiddenUtility;
    QPointer<QLabel> lblSource_Total_Files;
    QPointer<QComboBox> cboAddonInstallationCategory;
    QPointer<QAbstractButton> cmdImportOptions;
    QPointer<QWidget> txtAddonName;
    QPointer<QAbstractButton> cmdResetDateFilter;
    QPointer<QWidget> txtAddonDescription;
    QPointer<QAbstractButton> cmdResetFilter;
    QPointer<QAbstractButton> cmdResetStatusFilter;
    QPointer<QWidget> txtAuthors;
    QPointer<QWidget> txtAddonHistoryDescription;
    QPointer<QWidget> txtSceneryLibraryTitle;
    QPointer<QWidget> txtAddonItemCurrentFile;
    QPointer<QWidget> txtAddonItemPreferredFile;
    QPointer<QWidget> txtSceneryLibraryArea;
    QPointer<QWidget> txtSceneryLibraryFolder;
    QPointer<QWidget> txtSceneryLibraryLayer;
    QPointer<QLabel> imagePicture;
    QPointer<QComboBox> cboAddonTypeCategory;
    QPointer<QTabBar> tabstripAddon;
    QPointer<QAbstractButton> cmdSceneryParameters;
    QPointer<QComboBox> cboAddonDateFilter;
    QPointer<QLabel> lblDateInstalled;
    QPointer<QAbstractButton> cmdResetSearchFilter;
    QPointer<QComboBox> cboSearchBarCriteria;
    QPointer<QComboBox> cboAddonRating;
    QPointer<QAbstractButton> cmdSearch;
    QPointer<QLabel> lblSource_Name;
    QPointer<QLabel> lblSource_Size;
    QPointer<QAbstractButton> cmdRebuild;

    // --- Made by the presenter --------------------------------------------------------
    // 32 x 32 images "TV_32X32", "FS_32X32X256", "Trashcan_32x32x256" (made by Setup).
    ImageList *imglst32X32() const;
    // The hidden picture box "mpicGraphic" on the host, lent to the list managers.
    QLabel *picGraphic() const;
    ::CControlMgr_lvwAddons &CControlMgr_lvwAddons() { return *m_lvwAddons; }
    ::CControlMgr_lvwAddonItems &CControlMgr_lvwAddonItems() { return *m_lvwAddonItems; }
    IAddonDocumentList &CControlMgr_lvwDocItems() { return *m_lvwDocItems; }
    ::CFlipBarPresentationMgr &CFlipBarPresentationMgr() { return *m_flipBar; }
    CProcessQueueTimer *timerProcessQueue() const;

    // --- Set-up and state ----------------------------------------------------------------
    // Makes the handed-over lists the sources of their reports (to stsbarForm).
    void ListReports_Connect();
    // Once, after the host handed everything over.
    void Setup();
    // After each rebuild: empty-list text, shown controls, reset buttons, caption.
    void Form_SetStartingConfiguration();
    // The import window's group controls.
    void Form_Controls_Enable(bool boolKeepCommandsEnabled);
    void Form_Controls_Disable(bool boolKeepCommandsEnabled);
    // True when no list is busy (no list's Tag holds a text).
    bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;
    // The import manager of the import window (replaced by tests and by the
    // import window when it hands over a manager of its own).
    IAddonImportManager &mCAddonImportMgr() { return *m_importManager; }
    void mCAddonImportMgr_Set(std::unique_ptr<IAddonImportManager> manager);

    // --- Loading and filtering ----------------------------------------------------------------
    // Reloads the list from the database (or the import manager) and shows
    // it, or with boolRefreshOnly shows the loaded list again (the search
    // bar's filter applied). The import window passes its abort flag.
    void Form_Rebuild(bool boolRefreshOnly, bool boolSelectFirstItemAfterSort, bool &boolClientAbortedProcess,
                      bool boolPopulateTypeFilterCombobox);
    void Form_Rebuild(bool boolRefreshOnly, bool boolSelectFirstItemAfterSort);
    // Limits the list to the add-ons whose master keys are listed (an empty list: no limit).
    void Addons_SubsettingByMasterKey_Set(const QStringList &sarrayAddonKeysToWorkWith);
    QStringList Addons_SubsettingByMasterKey_Get() const { return msarrayMasterKeysSubset; }
    // Opens a Work With window on the recorded add-ons related to the
    // selected rows of the import or history list.
    void Addons_WorkWith(const ::CControlMgr_lvwAddons::SelectedRows &sarrayItems_Selected);
    // Import window: the type filter lists the kinds the gathered add-ons have.
    void cboAddonTypeCategory_PopulateForImport();
    // Hands the File Cabinet archive of the add-on to the file and document lists.
    void Addon_ConfigureZipClass(qint32 lngSelectedItemKey);

    // --- Settings of the two lists, in the host's section -----------------------------
    void Form_Settings_Load();
    void Form_Settings_Save();

    // --- Handlers ------------------------------------------------------------------------
    void cboAddonDateFilter_Click();
    void cboAddonInstallationCategory_Click();
    void cboAddonTypeCategory_Click();
    void cmdResetFilter_Click();
    void cmdResetDateFilter_Click();
    void cmdResetStatusFilter_Click();
    void cmdSearch_Click();
    void cboSearchBarCriteria_KeyPress(int keyAscii);
    void cmdResetSearchFilter_Click();
    void cmdRebuild_Click();
    void cmdImportOptions_Click();
    void cboAddonRating_Click();
    void cmdSceneryParameters_Click();
    void imagePicture_Click();
    void timerProcessQueue_Timer();
    // The user typed into a detail box (never called for the program's own fills).
    void txtAuthors_Change();
    void txtAuthors_Validate();
    void txtAddonDescription_Change();
    void txtAddonHistoryDescription_Change();
    void txtAddonName_Change();
    // True when the popup entry with the caption is to be disabled for the
    // selection (the caption's part after a Tab is left out).
    bool MenuItem_SetDisableStatus(const QString &sMenuItemName,
                                   const ::CControlMgr_lvwAddons::SelectedRows &sarrayItems_Selected,
                                   qint32 lngItems_Selected_Total);

    // --- The detail boxes bound to the database -----------------------------------------
    // The program's own fill of a detail box: reaches no table.
    void DetailBox_Text_Fill(QWidget *textBox, const QString &text);
    // Fill the description box (the history description in the history
    // window) and the authors box from the selected add-on's rows; empty when
    // not exactly one add-on is selected or its row is missing.
    void Addon_Description_Retrieve();
    void Addon_Authors_Retrieve();
    // The selected add-on of the add-on list (one row selected), or null.
    std::shared_ptr<CAddon_ItemGroup> Addon_SelectedGroup_Get() const;

    // --- The selected add-on (the detail area) ----------------------------------------
    // Refreshes the detail area for the selection of lvwAddons: the files and
    // documents of the one selected add-on (read from the database), its
    // Details page and health report; with none or several selected, empty
    // ones. The import window shows the selected group's options instead.
    void Addon_Selected();
    // The health report of the Work With and removal-selection windows,
    // built when forced or while the Report tab is selected: the add-on's
    // installed files (a File Cabinet add-on: its archive) that are gone.
    // The Report tab is highlighted while a file is missing; with
    // boolClickReportTab the Report tab is selected.
    void Addon_Validate(bool boolForcedValidate, bool boolClickReportTab);
    bool tabstripAddon_ReportHighlighted() const { return m_reportHighlighted; }
    // The tab strip's click: shows the selected tab's page and re-validates.
    void tabstripAddon_Click();
    // Shows the selected tab's page only; False for a tab without one.
    bool tabstripAddon_SelectedFrame_Show();
    // Refills the document list with the selected add-on's documents.
    void DocumentItems_BuildDisplay();
    // The one-file details for the selection of the file list.
    void AddonItem_Selected();
    // Shows the picture of the one selected image file (extracted from the
    // plan's source or the archive when needed); hides it otherwise. For a
    // picture chooser (host 40) it tells the page what was designated.
    void AddonItem_DisplayPicture(CAddon_Item *item, CAddonInstallationDetails *plan, CZIP *zip, qint32 count,
                                  qint32 key);

    // --- Layout ---------------------------------------------------------------------------
    // Enables the detail controls for the selection, shows the one-file
    // details and the removal date where they apply, and lays the window out.
    void Form_Configure();
    // Places every control from the window's size (see modAddonWindowLayout);
    // nothing while the host is hidden or minimised.
    void Form_Resize_FinalPositions();
    // The arrangement of the last layout (twips).
    const AddonWindowLayout &Form_Layout_Last() const { return m_layout; }

    // --- Commands on the selection ---------------------------------------------------------
    // The one check every command of the lists makes before it acts on the
    // selected add-ons (in the windows that list recorded add-ons: Work With
    // and the removal's selection): True when each still has its master row
    // with the status its row shows. Another window may have removed, moved
    // or reinstalled one since the list was built: then the user is told
    // which, the lists are rebuilt and the answer is False. False too, with
    // no rebuild, when the database cannot be read (its message says why).
    bool Addons_Selected_AreCurrent();
    // Removes, moves, copies or records-only-removes the add-ons (method 1
    // delete, 2 File Cabinet, 3 recreate into a folder or zips, 4 records
    // only, 5 copy); in the history window deletes the log rows. True when
    // every add-on was processed. A host that unloads this window and every
    // other holder of the add-ons right after a successful run
    // (boolHostUnloadsOnSuccess) gets no rebuild of its lists then.
    bool Addons_Remove(const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys, qint32 enumRemovalMethod,
                       const QString &sRecreateFolder, bool boolRecreateToZips, bool boolRunSilentRunDeep,
                       bool boolHostUnloadsOnSuccess = false);
    // Reinstalls the selected File Cabinet add-ons (installed ones are passed over).
    bool Addons_Reinstall();
    // The removal's checks of a selection: at least one add-on ("Select at
    // least one addon to remove."), and, when the file list shows an add-on
    // with files, at least one of them selected ("Select at least one addon
    // item to remove."); the text goes to the host's status bar.
    bool Addons_Remove_ValidateAddon(const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys_Selected);
    bool Addons_Remove_ValidateAddonItems(qint32 lngTotalAddonItemsSelected);
    // The selected add-ons, each marked for processing (the removal wizard's summary).
    std::shared_ptr<::CAddons_ItemGroups> Addons_SelectedAddonItemGroups_Get() const;
    // Import window: mode 0 removes the files (keys) of the shown group, 1 whole groups (list keys).
    void Addon_Import_Items_Remove(const QStringList &sarrayItems_Selected, qint32 intRemovalMethod);
    // Renames the one selected add-on: its Addons and File Cabinet folders,
    // its archive, the recorded paths and the name. Without a name the
    // rename window asks for one. True when renamed.
    bool Addon_Rename(const QString &sNewName = QString());
    // The rename window's check: the name trimmed in place; a blank one is refused.
    bool ValidateItemName(QString &sUnvalidatedAddonName, QString &sValidationMessage, QString &sUnusedParameter);
    // Merges the two selected installed add-ons into the one the user picks.
    void Addon_Merge();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // --- Commands (see Addons_Remove) ---
    bool Addons_Remove_Validate(qint32 enumRemovalMethod, const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys,
                                bool boolRunSilentRunDeep);
    bool Addons_Remove_ValidateFSRunning(const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys);
    // History window: deletes the selected rows; True when every one went.
    bool AddonHistory_LogEntries_Delete(const ::CControlMgr_lvwAddons::SelectedRows &rows);
    bool Addons_Reinstall_Validate(const ::CControlMgr_lvwAddons::SelectedRows &keys);
    // A plan holding the add-on for the remover or the installer: the file
    // list's archive as its source when it is kept in the File Cabinet.
    // zip: the archive the files are read from; the file list's when none.
    std::shared_ptr<::CAddonInstallationDetails>
    Addon_Plan_ForCommand(const std::shared_ptr<CAddon_ItemGroup> &group,
                          std::shared_ptr<::CZIP> zip = nullptr) const;
    // Queues "Issue Message:" with the text (the status bar at once without a queue).
    void Message_Issue(const QString &text);
    // The text in panel "Primary" of the window's status bar.
    void Primary_Set(const QString &text);
    // --- Merge (see Addon_Merge) ---
    // True when merged; a refusal that told the user itself sets m_mergeReported.
    bool Addon_Merge_Run();
    void Addon_Merge_ChooseTarget(const CAddon_ItemGroup &first, const CAddon_ItemGroup &second, qint32 &choice,
                                  bool &confirmed);
    // Copies one stored file of the source to the same place below the
    // target's storage folder (the source file stays); the file's folders
    // follow when it was copied. boolReplacedNothing: no file was there before;
    // sReplacedKept: a copy of the file it replaced, kept in the Temp folder
    // until the merged add-on was written (no replace without one).
    // sWhyLeft: why a file that was not copied stays where it is.
    void Addon_Merge_MoveStoredFile(const QString &sSourceFolder, const QString &sTargetFolder, CAddon_Item &item,
                                    bool &boolCopied, bool &boolReplacedNothing, QString &sReplacedKept,
                                    QString &sWhyLeft);
    static void Addon_Merge_ContentFlags(CAddon_ItemGroup &target, const CAddon_ItemGroup &source);
    static void Addon_Merge_DescriptionSave(const CAddon_ItemGroup &target);

    void tabstripAddon_Configure();
    void Form_ToolTips_Set();
    void Setup_Events();
    void Setup_ProcessQueue();
    void Addons_Load();
    void Addons_Load_FromTable(bool &boolAddonsFound);
    void Form_Rebuild_Focus();
    void cmdResetFilter_SetEnabled();
    void cmdResetDateFilter_SetEnabled();
    void cmdResetStatusFilter_Enable();
    void ImportGroup_Name_Update();
    void ImportGroup_Description_Update();
    void detailBox_Watch(QWidget *textBox, void (CAddonPresentationManager::*handler)());
    void detailBox_FitToTwin(QWidget *textBox);
    void txtHiddenUtility_Change();
    bool detailBox_IsUserEdit(QWidget *textBox) const;
    QString caption_Get() const;
    void Setup_DetailEvents();
    void AddonItems_Retrieve(qint32 lngKey);
    void AddonItems_DetailRecords_Read(qint32 lngKey, const std::shared_ptr<CDbDatabase> &db,
                                       const std::shared_ptr<CDbRecordset> &details,
                                       const std::shared_ptr<CDbRecordset> &scenery);
    void Addon_Details_Display();
    void AddonGroup_Options_Display();
    void tabstripAddon_ReportHighlight_Set(bool highlighted);

    std::unique_ptr<::CControlMgr_lvwAddons> m_lvwAddons;
    std::unique_ptr<::CControlMgr_lvwAddonItems> m_lvwAddonItems;
    std::unique_ptr<IAddonDocumentList> m_lvwDocItems;
    std::unique_ptr<::CFlipBarPresentationMgr> m_flipBar;
    std::unique_ptr<IAddonImportManager> m_importManager;
    QPointer<ImageList> m_imglst32X32;
    QPointer<QLabel> m_picGraphic;
    QStringList msarrayMasterKeysSubset;
    // The database and tables of one load, open only while it runs.
    std::shared_ptr<CDbDatabase> mdbAddonDatabase;
    std::shared_ptr<CDbRecordset> mrsAddonMaster;
    std::shared_ptr<CDbRecordset> mrsAddonHistory;
    // True while the hidden measuring box is being rewritten.
    bool mboolHiddenUtilityChanging = false;
    // The detail box the program is filling (its change is no user edit).
    QWidget *m_filling = nullptr;
    bool m_setupDone = false;
    // The add-on whose documents the document list shows.
    std::shared_ptr<CAddon_ItemGroup> m_documentsGroup;
    // The shown picture's size in pixels (0 x 0 without one), for the layout.
    qint32 m_pictureWidth = 0, m_pictureHeight = 0;
    // Empties the picture's place: a place that says it has no picture
    // (a PictureLabel with a blank text) stays in sight, any other is hidden.
    void picture_Clear();
    bool m_reportHighlighted = false;
    bool m_mergeReported = false;
    AddonWindowLayout m_layout;
};
