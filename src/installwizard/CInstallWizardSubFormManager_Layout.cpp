// What keeps the wizard's pages alike: one size for all pages, the shared
// arrangement of the configuration pages, the items list's problem mode,
// and the list settings kept in each page's section.
#include "installwizard/CInstallWizardSubFormManager.h"

#include "archives/CZIP.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardPage.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormSupport.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QTabBar>

#include <algorithm>

namespace {

// The list's name its stored columns are completed for.
const QString WizardItemsListName = QStringLiteral("lvwAddonItems");

// The sections that share one page size, in the order they are written.
QStringList wizardLayout_SyncSections()
{
    // SimulatorKind decides whether the AI traffic or the missions section is written; the other
    // one keeps its stored size. A new configuration page has to be added here to share the common
    // size.
    return {SimulatorKind == 4 ? RegSection_Install_ConfigureAITraffic() : RegSection_Install_ConfigureMissions(),
            RegSection_Install_ConfigureAircraft(),
            RegSection_Install_SetOptions(),
            RegSection_Install_ConfigureOther(),
            RegSection_Install_ConfigurePanel(),
            RegSection_Install_ConfigureScenery(),
            RegSection_Install_ConfigureSound(),
            RegSection_Install_ConfigureTextures(),
            RegSection_Install_Summary()};
}

// A computed width or height below 1 keeps the control's present one.
qint32 wizardLayout_Width(QWidget *control, qint32 width)
{
    // Widths in the resize code are the form's width less fixed margins, so a narrow form can
    // bring them to zero or below. The control then keeps its size instead of collapsing.
    return width >= 1 ? width : Control_Width_Get(control);
}

qint32 wizardLayout_Height(QWidget *control, qint32 height)
{
    return height >= 1 ? height : Control_Height_Get(control);
}

} // namespace

// --- One size for every page ----------------------------------------------------------------------

void CInstallWizardSubFormManager::Form_SyncSubFormSizes()
{
    if (!frmHost)
        return;
    // Without form support the minimum sizes passed on are 0.
    const CFormSupport *support = frmHost->mCFormSupport;
    const qint32 minimumWidth = support ? support->lngForm_Width_Min : 0;
    const qint32 minimumHeight = support ? support->lngForm_Height_Min : 0;
    // State, size and position are read once from the current page, and the same variables go to
    // each section in the loop.
    qint16 state = Form_WindowState_Get(frmHost);
    qint32 width = Form_Width_Get(frmHost);
    qint32 height = Form_Height_Get(frmHost);
    qint32 top = Form_Top_Get(frmHost);
    qint32 left = Form_Left_Get(frmHost);
    for (const QString &section : wizardLayout_SyncSections())
        Registry_WindowState_Save(section, RegValue_WindowState(), minimumWidth, minimumHeight, state, width, height,
                                  top, left);
    statusPrimary_Set(sSyncText + QStringLiteral(" complete."));
}

// --- The shared arrangement ---------------------------------------------------------------------------

void CInstallWizardSubFormManager::Form_Resize_FinalPositions(QLabel *lblHeader, QWidget *cmdHelp, QWidget *cmdOK,
                                                              QWidget *frameToConfigure)
{
    if (!frmHost)
        return;
    // The steps build on each other: the header's final height sets the frame's top, the frame's
    // bottom sets the top of the tabs and list, and the Help button's final position limits their
    // height. Moving a step up would make it measure old positions.
    const qint32 W = Form_Width_Get(frmHost);
    // The header keeps the lines its text needs at its width.
    if (lblHeader)
        Form_HeaderLabel_Place(lblHeader, glngFormLeftOffset + 75, Control_Top_Get(lblHeader),
                               Control_Width_Get(lblHeader), 0);
    // Runs before the lists are placed, because helpTop is read from the Help button further down.
    // A page without a frame is finished after this.
    Form_CommandButtons_Place(frmHost, cmdHelp, cmdOK);
    if (!frameToConfigure)
        return;

    const qint32 headerBottom = lblHeader ? Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader) : 0;
    const qint32 frameLeft = glngFormLeftOffset + 75;
    // The frame's top line runs below the header's text, descenders included.
    const qint32 frameTop = headerBottom;
    // The frame takes three quarters of the form's width less the right offset: a form 12000 wide
    // gives 9000 minus that offset. The documents list gets its width from this result.
    const qint32 frameWidth = wizardLayout_Width(frameToConfigure, Twips_Whole(W * 0.75) - glngFormRightOffset);
    const qint32 frameHeight = 2600;
    Control_Bounds_Put(frameToConfigure, frameLeft, frameTop, frameWidth, frameHeight);

    // The documents list fills the space to the right of the frame after a gap of 75. With W
    // 12000, a right offset of 0 and a frame of 9000, the margins add up to 340 and leave a width
    // of 2660.
    if (lvwDocumentItems)
        Control_Bounds_Put(lvwDocumentItems, frameLeft + frameWidth + 75, frameTop + 90,
                           wizardLayout_Width(lvwDocumentItems,
                                              W - glngFormRightOffset - 75 - frameWidth - 75 - 75 - 115),
                           frameHeight - 75);

    // Without a Help button the form's full height is the lower limit.
    const qint32 helpTop = cmdHelp ? Control_Top_Get(cmdHelp) : Form_Height_Get(frmHost);
    const qint32 below = frameTop + frameHeight;
    if (tabstripAddonItems) {
        // The strip's rectangle: its row of tabs on top, the list in the rest.
        const qint32 top = below + 30;
        const qint32 width = wizardLayout_Width(tabstripAddonItems, W - 275 - glngFormRightOffset);
        // The height covers tabs and list together and ends 50 above helpTop. With helpTop 8000
        // and top 3230 it is 4720; a tab row of 300 then leaves the list 4420, starting at 3530.
        const qint32 height = wizardLayout_Height(tabstripAddonItems, helpTop - top - 150 + 100);
        // The size hint is in pixels and the layout in twips, hence the conversion. The row is
        // capped at the whole height so that it cannot run past the rectangle.
        const qint32 row = qMin(height, Twips_FromPixels(tabstripAddonItems->sizeHint().height()));
        Control_Bounds_Put(tabstripAddonItems, frameLeft, top, width, row);
        if (lvwAddonItems) {
            // When the tab row uses up the whole height the difference is 0, so the list is held
            // to at least 15.
            Control_Bounds_Put(lvwAddonItems, frameLeft, top + row, width, qMax(15, height - row));
            lvwAddonItems->raise();
            lvwAddonItems->update();
        }
        tabstripAddonItems->update();
    } else if (lvwAddonItems) {
        // Without tabs the list starts 75 below the frame and ends 75 above helpTop.
        const qint32 top = below + 75;
        Control_Bounds_Put(lvwAddonItems, frameLeft, top,
                           wizardLayout_Width(lvwAddonItems, W - 275 - glngFormRightOffset),
                           wizardLayout_Height(lvwAddonItems, helpTop - top - 150 + 75));
    }
}

// --- Problem mode ----------------------------------------------------------------------------------------

void CInstallWizardSubFormManager::problemMode_Prepare()
{
    // The tab for all groups is selected first, since the items with problems may belong to
    // different groups. Both problem modes need the two columns forced here.
    TabStrip_Tab_SelectByKey(tabstripAddonItems, AllGroup_Caption_Get());
    ::CControlMgr_lvwAddonItems &list = *CControlMgr_lvwAddonItems;
    list.CListViewSupport.Columns_Customize_ForceDisplayOfSpecifiedColumn(list.sTARGET_FOLDER);
    list.CListViewSupport.Columns_Customize_ForceDisplayOfSpecifiedColumn(list.sZIP_FOLDER_ENTRY);
}

void CInstallWizardSubFormManager::Form_ReconfigureToBattleProblems(bool boolAFolderIsNotProperlySpecified,
                                                                    bool boolAFolderSharesSameTarget)
{
    ::CControlMgr_lvwAddonItems &list = *CControlMgr_lvwAddonItems;
    ::CListViewSupport &columns = list.CListViewSupport;
    if (boolAFolderIsNotProperlySpecified) {
        // The columns and the sort order are set up once. Later calls leave the list as the user
        // has arranged it and just repeat the status text.
        if (!mboolReconfiguredForMissingFolders) {
            problemMode_Prepare();
            columns.sColumnHeadings_Sort_Column = list.sTARGET_FOLDER;
            columns.boolColumnHeadings_Sort_Descending = false;
            mboolReconfiguredForMissingFolders = true;
        }
        statusPrimary_Set(QStringLiteral("Some target folders are not specified. See Target Folder column."));
    }
    // Both problems can be reported in one call. This part runs second, so its status text
    // replaces the one above, and when both set up the list, its sort order is the one that
    // remains.
    if (boolAFolderSharesSameTarget) {
        if (!mboolReconfiguredForSharedTargets) {
            problemMode_Prepare();
            columns.Columns_Customize_ForceDisplayOfSpecifiedColumn(list.sPROBLEM_DETAILS);
            columns.Columns_Customize_ForceDisplayOfSpecifiedColumn(list.sITEM_NUMBER);
            // Only an add-on with archives inside its archive tells them apart.
            if (CAddonInstallationDetails && CAddonInstallationDetails->CZIP &&
                CAddonInstallationDetails->CZIP->colZIPContents.size() > 1)
                columns.Columns_Customize_ForceDisplayOfSpecifiedColumn(list.sARCHIVE_FILE);
            // The details name the other items by number: both follow the
            // file's name, in sight without scrolling past the long folders.
            QStringList shown = columns.colColumnHeadings_Current();
            // If the main name is not among the shown columns, indexOf gives -1 and the position
            // is held at 0.
            const qsizetype main = std::max<qsizetype>(0, shown.indexOf(columns.sColumnHeadings_MainItemName));
            // Both headings go to the same position, so the second pushes the first to the right.
            // From Name, Target, Number, Details the first pass gives Name, Number, Target,
            // Details and the second Name, Details, Number, Target. A heading that is not shown is
            // not inserted.
            for (const QString &heading : {list.sITEM_NUMBER, list.sPROBLEM_DETAILS})
                if (shown.removeOne(heading))
                    shown.insert(main + 1, heading);
            // The reordered list is a copy and takes effect when it is set back.
            columns.colColumnHeadings_Current_Set(shown);
            columns.sColumnHeadings_Sort_Column = list.sPROBLEM_DETAILS;
            columns.boolColumnHeadings_Sort_Descending = true;
            mboolReconfiguredForSharedTargets = true;
        }
        statusPrimary_Set(QStringLiteral("Some names and target folders are identical. See Problem Details column."));
    }
}

void CInstallWizardSubFormManager::Form_ReconfigureForNoProblems()
{
    ::CControlMgr_lvwAddonItems &list = *CControlMgr_lvwAddonItems;
    // Hides the details and item number columns, which the shared-target mode brings in. The
    // target folder and archive entry columns are left as they are.
    list.CListViewSupport.Columns_Customize_ForceHidingOfSpecifiedColumn(list.sPROBLEM_DETAILS);
    list.CListViewSupport.Columns_Customize_ForceHidingOfSpecifiedColumn(list.sITEM_NUMBER);
}

// --- List settings ---------------------------------------------------------------------------------------

void CInstallWizardSubFormManager::Form_Settings_LoadForlvwAddonItems(const CFormSupport *mCFormSupport)
{
    // Without form support there is no section name to read from, so the list keeps its present
    // settings.
    if (!mCFormSupport)
        return;
    // The section belongs to the page, while the list name is the same throughout, so one list can
    // have different columns on different pages.
    CControlMgr_lvwAddonItems->CListViewSupport.Settings_Load(mCFormSupport->sRegistrySection, QString(),
                                                              WizardItemsListName, true);
}

void CInstallWizardSubFormManager::Form_Settings_SaveForlvwAddonItems(const CFormSupport *mCFormSupport)
{
    if (!mCFormSupport)
        return;
    CControlMgr_lvwAddonItems->CListViewSupport.Settings_Save(mCFormSupport->sRegistrySection, QString(),
                                                              WizardItemsListName);
    // Kinds without pictures stop here, so the stored picture settings are not overwritten from a
    // page that does not use them.
    if (!KindHasPictures(enumAddonItemCategory))
        return;
    // The picture list is stored under the fixed picture section, not the page's own, so all kinds
    // with pictures share its columns and the filter saved below.
    CControlMgr_lvwAddonPictureItems->CListViewSupport.Settings_Save(RegSection_Install_SetPicture(), QString(),
                                                                     WizardItemsListName);
    Registry_SaveInteger(RegSection_Install_SetPicture(), RegValue_PictureFilter(),
                         qint16(ComboBox_ImageFilter_Sync(cboPictureFilter, 0, 0)));
}
