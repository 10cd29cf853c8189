// The picture sub-step of the aircraft, panel, scenery and textures pages:
// the add-on's picture candidates, a picture from the clipboard or another
// file, the notice that replaces the list for such an outside picture, and
// the enlarged view.
#include "installwizard/CInstallWizardSubFormManager.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modFileSelect.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardPage.h"
#include "pictures/CAddonPictureManager.h"
#include "pictures/FreeImageIO.h"
#include "pictures/modAircraftPanelPictures.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>

namespace
{

// The list of picture candidates in the picture list's settings.
const QString PictureStep_ListName = QStringLiteral("lvwAddonItems");
// Below this width (twips) the list has no room for the filter.
constexpr qint32 PictureStep_FilterMinimumListWidth = 7800;
// In twips. At 16:9 a preview higher than 1448 twips asks for more than this, so on tall frames
// the cap and not the ratio sets the width.
constexpr qint32 PictureStep_PictureMaximumWidth = 2575;

// The owner goes to the constructor, and nothing in this class's picture step deletes the list.
ImageList *pictureStep_ImageList_Make(QObject *owner, const QString &name)
{
    auto *images = new ImageList(owner);
    images->setObjectName(name);
    return images;
}

} // namespace

// The notice and the status messages both take their word from here, so they name the page's kind
// alike.
QString CInstallWizardSubFormManager::pageTypeWord() const
{
    return AddonType_Name_Get(enumAddonItemCategory);
}

// True gives "No picture assigned to ", False gives "Picture assigned to ". The trailing space is
// there because the caller appends the target.
QString CInstallWizardSubFormManager::MessageText_PictureAssigned(bool boolNone)
{
    return (boolNone ? QStringLiteral("No p") : QStringLiteral("P")) + QStringLiteral("icture assigned to ");
}

QString CInstallWizardSubFormManager::MessageText_PictureCleared()
{
    return QStringLiteral("Picture was cleared.");
}

// --- Preparation --------------------------------------------------------------------------------------

void CInstallWizardSubFormManager::Form_SetPicture_Prepare()
{
    // The page owns the image lists where there is one; without a page this manager does.
    QObject *owner = frmHost ? static_cast<QObject *>(frmHost.data()) : static_cast<QObject *>(this);
    ::CControlMgr_lvwAddonItems &pictures = *CControlMgr_lvwAddonPictureItems;
    ::CListViewSupport &columns = pictures.CListViewSupport;
    // The picture list gets its own row icons and heading arrows under names of its own, so that
    // they are not mixed up with those of another list.
    columns.imglstRowImages =
        pictureStep_ImageList_Make(owner, QStringLiteral("imglstRowImages_CControlMgr_lvwAddonPictureItems"));
    ImageList_AddonTypeIcons_Load(*columns.imglstRowImages);
    columns.imglstColumnHeadings = pictureStep_ImageList_Make(
        owner, QStringLiteral("imglstColumnHeadings_CControlMgr_lvwAddonPictureItems"));
    ImageList_SortArrows_Load(*columns.imglstColumnHeadings);

    pictures.frmHost = frmHost.data();
    if (lvwAddonPictureItems)
        pictures.lvwAddonItems(lvwAddonPictureItems);
    // The report is given the list together with its column support, so both must belong to the
    // same manager.
    CReporting &report = columns.Reporting();
    report.lvwReportSource = lvwAddonPictureItems;
    report.lvwReportSource_CListViewSupport = &columns;
    report.stsbarForm = ControlStatusBar_Get();
    report.sTitle = QStringLiteral("Addon Picture Files");

    pictures.picGraphic = picGraphic;
    pictures.stsbarForm = stsbarForm;
    pictures.CProgressBarEx = CProgressBarEx;
    pictures.mcolProcessQueue = colProcessQueuePics;
    pictures.cboPictureFilter = cboPictureFilter;

    // The filter box is synchronized twice: with operation 2 here, before the column settings
    // load, and with operation 1 below, which brings in the stored filter.
    // AddonPictureItems_BuildDisplay later uses operation 0 and takes its result as the list's
    // filter.
    ComboBox_ImageFilter_Sync(cboPictureFilter, 2, 0);
    pictures.ColumnHeadings_RigForChoosePicture();
    columns.Settings_Load(RegSection_Install_SetPicture(), QString(), PictureStep_ListName, true);
    if (cboPictureFilter) {
        // The box is disabled while the stored filter is put in. Without a stored value the filter
        // is 1.
        cboPictureFilter->setEnabled(false);
        ComboBox_ImageFilter_Sync(
            cboPictureFilter, 1,
            Registry_GetInteger(RegSection_Install_SetPicture(), RegValue_PictureFilter(), 1));
        cboPictureFilter->setEnabled(true);
    }

    // The candidates do not follow a tab strip of their own; AddonPictureItems_BuildDisplay is
    // called again when another group is selected.
    pictures.tabstripAddonItems = nullptr;
    if (timerProcessQueue)
        timerProcessQueue->setInterval(ProcessQueueInterval);
    columns.boolShowSystemFileTypeIcons = true;
    pictures.imagePicture = imagePicture;

    // A candidate is only looked at and picked here, so the menu entries that would change an
    // item's installation, name or folder, or select several items, are switched off. The image
    // filter is the one entry of this group left on.
    pictures.boolRightClickMenu_AllowChangeTargetFolder = false;
    pictures.boolRightClickMenu_AllowDoNotInstall = false;
    pictures.boolRightClickMenu_AllowInstall = false;
    pictures.boolRightClickMenu_AllowRemovalOptions = false;
    pictures.boolRightClickMenu_AllowRenameAddonItem = false;
    pictures.boolRightClickMenu_AllowCopyPasteFolder = false;
    pictures.boolRightClickMenu_AllowSelectAll = false;
    pictures.boolRightClickMenu_AllowSelectNone = false;
    pictures.boolRightClickMenu_AllowInvertSelection = false;
    pictures.boolRightClickMenu_AllowImageExtentionFilter = true;

    Events_Connect();
    // Fills the list for the group selected now, so the manager's controls, menu flags and filter
    // have to be in place before this call.
    AddonPictureItems_BuildDisplay();
    // Set last: until then cboPictureFilter_Click returns at once, so filter changes made during
    // the first preparation do not rebuild a half-prepared list.
    mboolSetPicturePrepared = true;
}

// --- The list or the notice ------------------------------------------------------------------------------

void CInstallWizardSubFormManager::Form_SetPicture_RigForm()
{
    // Chooses between the candidates list and the notice from the source of the selected group's
    // picture. Sources 0 and 1 keep the list, 2 is the clipboard and 3 another file, as the two
    // button handlers assign them.
    if (!frmHost || !KindHasPictures(enumAddonItemCategory))
        return;
    qint32 source = 0;
    QString file;
    // When no picture can be read for the group, the source falls back to 0, so the list is
    // offered and not the notice.
    if (!frmHost->SelectedTabGroup_Picture_Get(source, file))
        source = 0;
    QLabel *notice = frmHost->findChild<QLabel *>(QStringLiteral("lblSetPictureNotice"));
    QLabel *filterLabel = frmHost->findChild<QLabel *>(QStringLiteral("lblPictureFilter"));
    // Visibility and enabled state are set together, and a control the page lacks is skipped.
    const auto show = [](QWidget *control, bool visible, bool enabled) {
        if (control) {
            control->setVisible(visible);
            control->setEnabled(enabled);
        }
    };
    if (source != 0 && source != 1) {
        show(lvwAddonPictureItems, false, false);
        show(cboPictureFilter, false, false);
        if (filterLabel)
            filterLabel->hide();
        if (notice) {
            // With source 2 and a tab captioned B the text begins "NOTE: the Windows clipboard
            // picture has been assigned to 'B'. Press". Without a selected tab the part in quotes
            // is left out.
            QString text = QStringLiteral("NOTE: the ") +
                           (source == 2 ? QStringLiteral("Windows clipboard picture")
                                        : QStringLiteral("other picture you selected")) +
                           QStringLiteral(" has been assigned");
            if (tabstripAddonItems && tabstripAddonItems->currentIndex() >= 0)
                text += QStringLiteral(" to '") +
                        TabStrip_Tab_Caption(tabstripAddonItems, tabstripAddonItems->currentIndex()) +
                        QStringLiteral("'");
            // The captions as the user reads them, without access-key marks.
            const auto caption = [](QAbstractButton *button) {
                return button ? Caption_Ampersands_Remove(button->text()) : QString();
            };
            text += QStringLiteral(". Press ") + caption(cmdClearPicture) + QStringLiteral(", ") +
                    caption(cmdOther) + QStringLiteral(" or ") + caption(cmdClipboard) +
                    QStringLiteral(" to select a different picture for the ") + pageTypeWord() +
                    QStringLiteral(".");
            // A tab caption comes from the add-on: shown as plain text.
            notice->setTextFormat(Qt::PlainText);
            notice->setWordWrap(true);
            notice->setText(text);
            show(notice, true, true);
            // The notice takes the place and size of the hidden list, but starts level with the
            // preview where there is one. Form_Resize_FinalPositions_SetPicture applies the same
            // rule when the page is laid out.
            if (lvwAddonPictureItems)
                notice->setGeometry(lvwAddonPictureItems->x(),
                                    imagePicture ? imagePicture->y() : lvwAddonPictureItems->y(),
                                    lvwAddonPictureItems->width(), lvwAddonPictureItems->height());
        }
    } else {
        show(lvwAddonPictureItems, true, true);
        show(cboPictureFilter, true, true);
        if (filterLabel)
            filterLabel->show();
        show(notice, false, false);
    }
    // On "All" no group is there to receive a picture.
    if (tabstripAddonItems && tabstripAddonItems->currentIndex() >= 0 &&
        TabStrip_Tab_Key(tabstripAddonItems, tabstripAddonItems->currentIndex()) == AllGroup_Caption_Get()) {
        // This has to come after the branch above, because show() enables what it makes visible.
        // The controls stay in view and are only disabled.
        for (QWidget *control :
             {static_cast<QWidget *>(lvwAddonPictureItems.data()),
              static_cast<QWidget *>(cboPictureFilter.data()), static_cast<QWidget *>(notice)})
            if (control)
                control->setEnabled(false);
    }
    if (frmHost)
        frmHost->Form_Resize_FinalPositions();
    statusPrimary_Clear();
}

// Lays out the sub-step in twips: the preview at the left, the list in the remaining width, the
// buttons in a row under the list and the filter after them if there is room. The control
// parameters have the names of members and hide them here, so the function works on what the
// caller passes. Missing controls are skipped.
void CInstallWizardSubFormManager::Form_Resize_FinalPositions_SetPicture(
    QWidget *frameToConfigure, QLabel *lblHeader6, QLabel *imagePicture, ListView *lvwAddonPictureItems,
    QWidget *cmdClearPicture, QWidget *cmdOther, QWidget *cmdClipboard, QLabel *lblPictureFilter,
    QComboBox *cboPictureFilter, bool boolHaveBest, qint32 lngWidth, qint32 lngHeight)
{
    if (!frameToConfigure)
        return;
    const qint32 frameWidth = Control_Width_Get(frameToConfigure);
    const qint32 frameHeight = Control_Height_Get(frameToConfigure);
    // Without a header the position stays at 225, so the picture and the list start at 300.
    qint32 headerBottom = 225;
    if (lblHeader6) {
        // The minimum of 15 keeps the width positive: a frame of 500 or less would otherwise give
        // zero or a negative width.
        Control_Bounds_Put(lblHeader6, 225, 225, qMax<qint32>(15, frameWidth - 500), Layout_Twips315);
        headerBottom = 225 + Layout_Twips315;
    }
    const qint32 pictureLeft = 175;
    const qint32 pictureTop = headerBottom + 75;
    qint32 pictureWidth = 0;
    if (imagePicture) {
        const qint32 height = Control_Width_Default(imagePicture, frameHeight - 775);
        // The picture's real proportions are used once its size is known; until then 16:9 stands
        // in.
        const double ratio =
            boolHaveBest ? Picture_AspectRatio_Get(lngWidth, lngHeight, 0, false) : 16.0 / 9.0;
        // The width follows from the height: 1800 at 16:9 asks for 3200, which is above the cap.
        // The height is not reduced along with the width, so the label's shape can differ from the
        // picture's.
        pictureWidth = qMin(Control_Width_Default(imagePicture, Twips_Whole(height * ratio)),
                            PictureStep_PictureMaximumWidth);
        Control_Bounds_Put(imagePicture, pictureLeft, pictureTop, pictureWidth, height);
    }
    // Without a preview the width is 0, and the list moves left to 250.
    qint32 listLeft = pictureLeft + pictureWidth + 75;
    qint32 listTop = pictureTop;
    // What is left after the preview, the gap of 75 and a right margin of 130. A frame of 12000
    // with a preview of 2575 leaves 9045.
    qint32 listWidth = frameWidth - pictureLeft - pictureWidth - 75 - 130;
    qint32 listHeight = frameHeight - 1200;
    if (lvwAddonPictureItems) {
        Control_Bounds_Put(lvwAddonPictureItems, listLeft, listTop, qMax<qint32>(15, listWidth),
                          qMax<qint32>(15, listHeight));
        // Read back from the control, so that the button row and the test for the filter go by the
        // size it really has, including the minimum of 15.
        listWidth = Control_Width_Get(lvwAddonPictureItems);
        listHeight = Control_Height_Get(lvwAddonPictureItems);
    }
    // The notice about an outside picture lies over the list.
    if (QLabel *notice = frameToConfigure->findChild<QLabel *>(QStringLiteral("lblSetPictureNotice"));
        notice && lvwAddonPictureItems)
        notice->setGeometry(lvwAddonPictureItems->x(),
                            imagePicture ? imagePicture->y() : lvwAddonPictureItems->y(),
                            lvwAddonPictureItems->width(), lvwAddonPictureItems->height());
    const qint32 buttonsTop = listTop + listHeight + 60;
    qint32 nextLeft = listLeft;
    // Each button starts 30 after the end of the one before it. A missing button leaves no gap, as
    // the next position only moves on for buttons that exist.
    for (QWidget *button : {cmdClearPicture, cmdOther, cmdClipboard}) {
        if (!button)
            continue;
        Control_Left_Put(button, nextLeft);
        Control_Top_Put(button, buttonsTop);
        nextLeft = Control_Left_Get(button) + Control_Width_Get(button) + 30;
    }
    // With a preview at its full 2575 the frame must be at least 10755 wide for the filter to
    // appear. Without a list there is no filter either.
    const bool roomForFilter = lvwAddonPictureItems && listWidth >= PictureStep_FilterMinimumListWidth;
    if (!roomForFilter) {
        if (lblPictureFilter)
            lblPictureFilter->hide();
        if (cboPictureFilter)
            cboPictureFilter->hide();
        return;
    }
    // isVisibleTo() asks whether the list would show with its parent, so the answer is right even
    // while the page itself is not on screen yet. If the notice has replaced the list, the filter
    // stays hidden too.
    const bool visible = lvwAddonPictureItems->isVisibleTo(lvwAddonPictureItems->parentWidget());
    // The gap of 30 after the last button is taken back and 150 put in its place: a button ending
    // at 5000 gives 5030 for the next position and 5150 for the label.
    const qint32 labelLeft = nextLeft - 30 + 150;
    const qint32 labelTop = buttonsTop + 75;
    if (lblPictureFilter) {
        Control_Left_Put(lblPictureFilter, labelLeft);
        Control_Top_Put(lblPictureFilter, labelTop);
        lblPictureFilter->setVisible(visible);
    }
    if (cboPictureFilter) {
        // The box follows the label's actual width, so a longer caption moves it to the right.
        // Without a label it starts 60 after the label's place.
        const qint32 labelRight =
            lblPictureFilter ? labelLeft + Control_Width_Get(lblPictureFilter) : labelLeft;
        Control_Left_Put(cboPictureFilter, labelRight + 60);
        Control_Top_Put(cboPictureFilter, labelTop - 30);
        cboPictureFilter->setVisible(visible);
    }
}

// --- Events of the sub-step -------------------------------------------------------------------------------

void CInstallWizardSubFormManager::cboPictureFilter_Click()
{
    if (!mboolSetPicturePrepared)
        return;
    // Emptied here because AddonPictureItems_BuildDisplay can return early without clearing the
    // preview. It fills the preview again if the group's picture is still selected under the new
    // filter.
    if (imagePicture)
        Control_Picture_Set(imagePicture, QPixmap());
    AddonPictureItems_BuildDisplay();
}

// Saves the clipboard picture to a file first, and only then clears the list's selection, shows
// the picture and assigns the file to the group as source 2. If there is no picture or it cannot
// be saved, the group and the preview stay as they were.
void CInstallWizardSubFormManager::cmdClipboard_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdClipboard_Click");
    const QImage clipboard = Clipboard_Picture_Get();
    if (clipboard.isNull()) {
        ClipboardPicture_Missing_Show();
        statusPrimary_Clear();
        return;
    }
    // Saved before anything changes: the deselection below clears the group.
    statusPrimary_Set(QStringLiteral("Saving Clipboard picture..."));
    MousePointer_Set(11);
    QString file;
    bool saved = false;
    // An empty name or temporary folder leaves the step with saved still False, so these cases end
    // in the same message as a failed save.
    Guard_Step(frmHost, [&] {
        const QString name = CAddonPictureManager().Picture_Addon_Filename_Create();
        if (name.isEmpty() || TempFolder_IFO.isEmpty())
            return;
        if (!Folder_Exists(TempFolder_IFO))
            Folder_CreateAllLevels(TempFolder_IFO);
        // Joined without a separator, so TempFolder_IFO has to end with one.
        file = TempFolder_IFO + name;
        saved = PictureObject_SaveToImageFile(clipboard, file, 1);
    });
    // Outside the guarded step, so that its early return also reaches the line that resets the
    // pointer.
    MousePointer_Set(0);
    if (!saved) {
        statusPrimary_Set(QStringLiteral("Could not save the Clipboard picture."));
        return;
    }
    CControlMgr_lvwAddonPictureItems->Items_SelectNone();
    if (imagePicture) {
        Control_Picture_Set(imagePicture, QPixmap::fromImage(clipboard));
        imagePicture->show();
        imagePicture->setEnabled(true);
    }
    statusPrimary_Clear();
    if (!frmHost)
        return;
    // Key 0: the picture belongs to no item of the candidates list.
    qint32 key = 0;
    frmHost->Form_SetPicture_DesignatePicture(imagePicture, file, key, 2, false);
    statusPrimary_Set(QStringLiteral("Clipboard picture assigned to ") + pageTypeWord() +
                      QStringLiteral("."));
}

// Assigns a picture file chosen by the user as source 3. The file is not copied as the clipboard
// picture is: the group gets the path of the chosen file itself.
void CInstallWizardSubFormManager::cmdOther_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdOther_Click");
    QString start;
    QString folder;
    QStringList files;
    // Starts as True, so a dialog that does not report back counts as cancelled.
    bool cancelled = true;
    FileSystem_SelectFiles(QStringLiteral("Select Picture File"), start, QString(), QString(), true,
                           QStringLiteral("Select a single file."), true,
                           QStringLiteral("Select a picture file."), folder, files, cancelled);
    if (cancelled || files.isEmpty() || files.constFirst().isEmpty())
        return;
    QString file = folder + files.constFirst();
    // Loaded aside first: a file that does not load leaves the preview alone.
    QLabel scratch;
    if (!Image_Picture_Set(file, &scratch)) {
        statusPrimary_Set(QStringLiteral("Could not load the picture file."));
        return;
    }
    if (imagePicture) {
        // The picture already loaded into the scratch label is reused, so the file is not read a
        // second time.
        Control_Picture_Set(imagePicture, Control_Picture_Get(&scratch));
        imagePicture->show();
        imagePicture->setEnabled(true);
    }
    if (!frmHost)
        return;
    qint32 key = 0;
    frmHost->Form_SetPicture_DesignatePicture(imagePicture, file, key, 3, false);
    statusPrimary_Set(QStringLiteral("Other picture assigned to ") + pageTypeWord() + QStringLiteral("."));
}

void CInstallWizardSubFormManager::imagePicture_Click()
{
    // AddonPictureItems_BuildDisplay disables the preview when it empties it, so a click then has
    // nothing to enlarge.
    if (!imagePicture || !imagePicture->isEnabled())
        return;
    Picture_ShowInScrollViewer(Control_Picture_Get(imagePicture));
    if (frmHost)
        frmHost->activateWindow();
}

void CInstallWizardSubFormManager::imagePicture_MouseDown(int button)
{
    if (imagePicture)
        Picture_PopupMenu_Show(imagePicture, frmHost, button);
}

// A QLabel has no click signal, so the preview's clicks are made from its mouse events. This
// object must be installed as the label's event filter for that. The right button acts on the
// press, the left one on the release.
bool CInstallWizardSubFormManager::eventFilter(QObject *watched, QEvent *event)
{
    // A match also shows that imagePicture is not null, so it can be used below.
    if (watched == imagePicture.data()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton)
                imagePicture_MouseDown(2);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The position is relative to the label. Releasing the button after dragging off the
            // picture falls outside its rectangle and does not open the enlarged view.
            if (mouse->button() == Qt::LeftButton &&
                imagePicture->rect().contains(mouse->position().toPoint()))
                imagePicture_Click();
        }
    }
    // The mouse events are passed on and not consumed, so the label still handles them itself.
    return QObject::eventFilter(watched, event);
}
