// Enabling the detail controls for the selection, and placing the host's
// controls (the arrangement itself is modAddonWindowLayout).
#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

namespace
{

// The corner and the size are converted separately, so a control's pixel width depends only on its
// width in twips and not on where it stands. Two controls of equal twip width therefore come out
// equally wide.
QRect layoutPixels(const QRect &twips)
{
    return QRect(Pixels_FromTwips(twips.topLeft()), Pixels_FromTwips(twips.size()));
}

// Accepts null because the lists in Form_Configure are built from guarded pointers, and any of
// those is null when its control does not exist.
void layoutControl_Enable(QWidget *control, bool enable)
{
    if (control)
        control->setEnabled(enable);
}

} // namespace

// Brings the detail controls in line with the current selections: first the enabled states, then
// what is visible, and last the placing. It reads only the selection totals and the item list's
// current group, so both must be up to date before the call.
void CAddonPresentationManager::Form_Configure()
{
    // Read here and written back on the last line, so a change made to the flag by the steps
    // between does not outlast the call.
    const bool allowed = boolAllowChangesToAffectData;
    // The details describe a single add-on. A total of 0 and a total of 3 both give false and
    // disable the same controls.
    const bool one = m_lvwAddons->lngSelectedItems_Total == 1;
    for (QWidget *control :
         {static_cast<QWidget *>(lvwAddonItems.data()), static_cast<QWidget *>(lvwDocumentItems.data()),
          txtAddonDescription.data(), txtAddonHistoryDescription.data(), frameDetails.data(),
          static_cast<QWidget *>(lblAuthors.data()), static_cast<QWidget *>(lblDateInstalledHdr.data()),
          static_cast<QWidget *>(lblDateInstalled.data()), static_cast<QWidget *>(lblDateRemovedHdr.data()),
          static_cast<QWidget *>(lblDateRemoved.data()), static_cast<QWidget *>(lblRating.data()),
          static_cast<QWidget *>(cboAddonRating.data()),
          static_cast<QWidget *>(lblInstallationStatusHdr.data())})
        layoutControl_Enable(control, one);
    // Without a single add-on the location picture is replaced by an empty pixmap, so the last
    // add-on's picture does not linger. With one selected, the picture is left as it is.
    if (!one && imageLocation)
        Control_Picture_Set(imageLocation, QPixmap());
    // The source controls follow the same rule as the details above: enabled for exactly one
    // selected add-on.
    for (QWidget *control :
         {frameSource.data(), static_cast<QWidget *>(lblSource_NameHdr.data()),
          static_cast<QWidget *>(lblSource_Name.data()), static_cast<QWidget *>(lblSource_SizeHdr.data()),
          static_cast<QWidget *>(lblSource_Size.data()), static_cast<QWidget *>(lblSource_TypeHdr.data()),
          static_cast<QWidget *>(lblSource_Type.data()),
          static_cast<QWidget *>(lblSource_Total_FilesHdr.data()),
          static_cast<QWidget *>(lblSource_Total_Files.data())})
        layoutControl_Enable(control, one);

    // This goes by the selection in the item list, not the add-on list. Form_Resize_FinalPositions
    // makes the same test for oneItemSelected, so the two conditions have to change together or
    // the layout will not match what is visible.
    if (frameAddonItemDetails)
        frameAddonItemDetails->setVisible(m_lvwAddonItems->lngSelectedItems_Total == 1);
    if (lblDateRemoved) {
        // The group may be null, which counts as not removed.
        const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
        // Both date tests are needed: a default QDateTime is invalid, while a load stores the zero
        // date for a Null cell. Only a valid date after the zero date means the add-on was
        // removed.
        const bool removed = group && group->dteDateRemoved.isValid() && group->dteDateRemoved > Date_Zero();
        lblDateRemoved->setVisible(removed);
        // The heading is shown and hidden with its value, so it never stands alone.
        if (lblDateRemovedHdr)
            lblDateRemovedHdr->setVisible(removed);
    }
    // Placing comes after the visibility changes, so the layout works on the state the user will
    // see.
    Form_Resize_FinalPositions();
    boolAllowChangesToAffectData = allowed;
}

// Gathers the controls by object name, measures them in twips, has AddonWindow_Layout_Compute work
// out the rectangles and applies these in pixels. A null, hidden or minimized host is left alone,
// so the call has to come again once the window is showing.
void CAddonPresentationManager::Form_Resize_FinalPositions()
{
    QWidget *host = frmHost;
    if (!host || !Form_IsVisibleAndNotMinimized(host))
        return;

    // The controls the layout places, by name: the members the host handed
    // over and the six captions of the one-file details, found by name.
    QHash<QString, QWidget *> controls;
    // Object names are the link between widgets and layout: a rectangle reaches a control only if
    // its key equals that name. Null and unnamed controls are left out, and a second control of
    // the same name would replace the first.
    auto take = [&](QWidget *control) {
        if (control && !control->objectName().isEmpty())
            controls.insert(control->objectName(), control);
    };
    // The braced list needs one element type, hence the casts to QWidget pointers. A control that
    // is to be placed by the layout has to be listed here or among the captions below.
    for (QWidget *control : {static_cast<QWidget *>(lblHeader.data()),
                             static_cast<QWidget *>(cmdHelp.data()),
                             static_cast<QWidget *>(cmdRebuild.data()),
                             static_cast<QWidget *>(cmdOK.data()),
                             static_cast<QWidget *>(lvwAddons.data()),
                             static_cast<QWidget *>(tabstripAddon.data()),
                             frameAddonItems.data(),
                             frameAddonItemDetails.data(),
                             static_cast<QWidget *>(lvwAddonItems.data()),
                             frameDescription.data(),
                             txtAddonDescription.data(),
                             txtAddonHistoryDescription.data(),
                             frameDetails.data(),
                             frameReport.data(),
                             txtMessages.data(),
                             static_cast<QWidget *>(lblAuthors.data()),
                             txtAuthors.data(),
                             static_cast<QWidget *>(lblRating.data()),
                             static_cast<QWidget *>(cboAddonRating.data()),
                             static_cast<QWidget *>(lblDateInstalledHdr.data()),
                             static_cast<QWidget *>(lblDateInstalled.data()),
                             static_cast<QWidget *>(lblDateRemovedHdr.data()),
                             static_cast<QWidget *>(lblDateRemoved.data()),
                             static_cast<QWidget *>(imageLocation.data()),
                             static_cast<QWidget *>(lblInstallationStatusHdr.data()),
                             frameSource.data(),
                             static_cast<QWidget *>(lblSource_NameHdr.data()),
                             static_cast<QWidget *>(lblSource_Name.data()),
                             static_cast<QWidget *>(lblSource_SizeHdr.data()),
                             static_cast<QWidget *>(lblSource_Size.data()),
                             static_cast<QWidget *>(lblSource_Total_FilesHdr.data()),
                             static_cast<QWidget *>(lblSource_Total_Files.data()),
                             static_cast<QWidget *>(lblSource_TypeHdr.data()),
                             static_cast<QWidget *>(lblSource_Type.data()),
                             static_cast<QWidget *>(imagePicture.data()),
                             static_cast<QWidget *>(lvwDocumentItems.data()),
                             static_cast<QWidget *>(lblNoAddonsToWorkWith.data()),
                             static_cast<QWidget *>(cmdImportAddons.data()),
                             txtAddonItemCurrentFile.data(),
                             txtAddonItemPreferredFile.data(),
                             txtSceneryLibraryFolder.data(),
                             txtSceneryLibraryTitle.data(),
                             txtSceneryLibraryArea.data(),
                             txtSceneryLibraryLayer.data(),
                             static_cast<QWidget *>(chkSceneryLibraryEnabled.data()),
                             static_cast<QWidget *>(cmdSceneryParameters.data())})
        take(control);
    // These captions have no member pointer here. findChild also searches nested children and
    // returns null when there is no such name, which take skips.
    for (const char *caption :
         {"lblAddonItemCurrentFile", "lblAddonItemPreferredFile", "lblSceneryLibraryFolder",
          "lblSceneryLibraryTitle", "lblSceneryLibraryArea", "lblSceneryLibraryLayer"})
        take(host->findChild<QWidget *>(QString::fromLatin1(caption)));

    // Everything measured goes into this input in twips; pixel values from Qt are converted on the
    // way in, and the results are converted back at the end.
    AddonWindowLayoutInput in;
    in.host = enumHostClient;
    in.W = Form_Width_Get(host);
    in.H = Form_Height_Get(host);
    in.scaleWidth = Form_ScaleWidth_Get(host);
    in.scaleHeight = Form_ScaleHeight_Get(host);
    in.L0 = glngFormLeftOffset;
    in.R0 = glngFormRightOffset;
    in.buttonRowTop = Form_ButtonRowTop_Get(cmdHelp, host);
    // The size hint is used rather than the present height, so the row height does not depend on
    // how an earlier pass sized the strip.
    if (tabstripAddon)
        in.tabRowHeight = Twips_FromPixels(tabstripAddon->sizeHint().height());
    in.oneItemSelected = m_lvwAddonItems->lngSelectedItems_Total == 1;
    in.pictureWidth = m_pictureWidth;
    in.pictureHeight = m_pictureHeight;
    // A snapshot of the geometry before this pass, relative to each control's own parent. Anything
    // moved after this loop has to be entered again, as is done for the header.
    for (auto it = controls.constBegin(); it != controls.constEnd(); ++it)
        in.current.insert(it.key(), Twips_FromPixels(it.value()->geometry()));
    // Captions keep their designed widths unless the font needs more.
    auto needed = [&](std::initializer_list<const char *> names) {
        // The widest size hint of the named controls, with missing ones skipped. Hints of 80, 95
        // and 70 pixels give 95, converted to twips; if none of the names is found the result is
        // 0.
        int pixels = 0;
        for (const char *name : names)
            if (QWidget *control = controls.value(QString::fromLatin1(name)))
                pixels = qMax(pixels, control->sizeHint().width());
        return Twips_FromPixels(pixels);
    };
    // The layer caption is left out of this shared width and measured by itself below, so a long
    // layer text does not widen the other captions.
    in.itemCaptionWidth =
        needed({"lblAddonItemCurrentFile", "lblAddonItemPreferredFile", "lblSceneryLibraryFolder",
                "lblSceneryLibraryTitle", "lblSceneryLibraryArea"});
    in.layerCaptionWidth = needed({"lblSceneryLibraryLayer"});
    in.enabledWidth = needed({"chkSceneryLibraryEnabled"});
    in.sourceCaptionWidth =
        needed({"lblSource_NameHdr", "lblSource_SizeHdr", "lblSource_Total_FilesHdr", "lblSource_TypeHdr"});
    in.detailsCaptionWidth = needed({"lblAuthors", "lblRating", "lblDateInstalledHdr"});

    // The header first: the flip bar opens below it.
    if (lblHeader) {
        // A header that wraps takes the lines its text needs at its width,
        // and the 60 twips the open bar overlaps it by.
        Form_HeaderLabel_Place(lblHeader, in.L0 + 75, 60, in.current.value(QStringLiteral("lblHeader")).width(), 60);
        // Placing the header may have changed its height after the snapshot was taken. Without
        // this update the layout would work with the old rectangle.
        in.current.insert(QStringLiteral("lblHeader"), Twips_FromPixels(lblHeader->geometry()));
    }
    // Stays null unless the flip bar hands back an open bar, and the flip bar is asked only after
    // setup is done and when its toggler exists. With null, the layout input keeps its default for
    // the bar.
    QFrame *bar = nullptr;
    if (m_setupDone && imageFlipBarToggler)
        m_flipBar->Form_Resize_FinalPositions(bar);
    if (bar) {
        in.barOpen = true;
        in.barFrame = Twips_FromPixels(bar->geometry());
    }

    // Computed only now, because the header's new rectangle and the bar's frame are part of the
    // input. The result is kept in a member and so outlives this call.
    m_layout = AddonWindow_Layout_Compute(in);
    for (auto it = m_layout.rects.constBegin(); it != m_layout.rects.constEnd(); ++it) {
        // The layout may return rectangles for controls this host does not have; the lookup gives
        // null for them and they are skipped.
        QWidget *control = controls.value(it.key());
        if (!control)
            continue;
        // Kept as a copy because the tab strip's height is replaced below, while m_layout keeps
        // the full rectangle that was computed.
        QRect rect = layoutPixels(it.value());
        // The tab strip widget is its row of tabs; the page frames below it are its client area.
        if (control == tabstripAddon)
            rect.setHeight(Pixels_FromTwips(in.tabRowHeight));
        control->setGeometry(rect);
    }
}
