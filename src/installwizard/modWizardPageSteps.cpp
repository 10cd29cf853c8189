/*
 * Builds the folder and picture sub-steps that several wizard pages share and lays out the folder
 * step and the page's button row. Each create function makes a hidden frame, parents its controls
 * to it and returns bare pointers in a struct. The page owns the widgets through Qt's parent
 * chain, so the struct must not be used once the page is gone. The hand-over functions copy some
 * of these pointers into the sub-form manager, and no signal is connected here. The placing
 * functions measure in twips from the current sizes, so they can run again after every resize.
 */
#include "installwizard/modWizardPageSteps.h"

#include "common/modTwips.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modWizardMethodStep.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/PathLineEdit.h"
#include "ui/modFormGeometry.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// Twips.
constexpr qint32 PageStep_ButtonWidth = 1215;
constexpr qint32 PageStep_ButtonHeight = 375;
constexpr qint32 PageStep_FolderRowHeight = 330;
constexpr qint32 PageStep_ApplyWidth = 990;

// A width of 0 asks for the standard size, which grows with the caption; a positive width is taken
// as it is, even if the caption would not fit.
QPushButton *pageStep_Button(QWidget *parent, const char *name, const QString &caption, qint32 width = 0)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, Qt would otherwise let a focused button answer the Enter key.
    button->setAutoDefault(false);
    if (width > 0) {
        button->resize(Pixels_FromTwips(QSize(width, PageStep_ButtonHeight)));
        return button;
    }
    WizardPageButton_Size(button);
    return button;
}

QLabel *pageStep_Label(QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

void WizardPageButton_Size(QPushButton *button)
{
    // The standard width, or wider when the caption needs it at this font.
    const qint32 fits = Twips_FromPixels(button->sizeHint().width());
    // The size hint comes in pixels and is compared in twips: a caption that needs 900 gives 1215,
    // one that needs 1400 gives 1400. The caption and font must be set before this runs.
    button->resize(Pixels_FromTwips(QSize(qMax(PageStep_ButtonWidth, fits), PageStep_ButtonHeight)));
}

QFrame *WizardSubStepFrame_Create(QWidget *page, const QString &name)
{
    auto *frame = new QFrame(page);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    // A child hidden explicitly stays hidden when its page is shown, so the page has to show the
    // sub-step it wants.
    frame->hide();
    return frame;
}

WizardFolderStep WizardFolderStep_Create(QWidget *page, const QString &headerName,
                                         const QString &headerCaption, const QString &quickPicksName)
{
    WizardFolderStep step;
    step.frame = WizardSubStepFrame_Create(page, QStringLiteral("frameDestinationFolder"));
    step.lblHeader = pageStep_Label(step.frame, headerName, headerCaption);
    // The header names the group, which may be long: it wraps instead of being
    // cut, and the rows below follow it (the picture step's header keeps one line).
    step.lblHeader->setWordWrap(true);
    // The folder keeps its last parts (the add-on's own) in sight.
    step.txtFolder = PathLineEdit_Create(step.frame, "txtFolder");
    step.cmdSelectFolder = pageStep_Button(step.frame, "cmdSelectFolder", QStringLiteral("&Apply"));
    // The button height passed as the width gives a 375 by 375 square, without the 1215 minimum.
    step.cmdQuickPicks =
        pageStep_Button(step.frame, "cmdQuickPicks", QStringLiteral(">"), PageStep_ButtonHeight);
    // Replaces the name set by the helper, so a lookup by object name finds this button only under
    // quickPicksName.
    step.cmdQuickPicks->setObjectName(quickPicksName);
    step.cmdChangeFolder = pageStep_Button(step.frame, "cmdChangeFolder", QStringLiteral("Change &Folder"));
    return step;
}

// Works from the top down, each row starting from the one above. With a frame 6000 wide and a
// header 315 high, the box is at top 615 and 3950 wide, Apply at left 4475, Quick Picks at 5540
// and the lower buttons at top 1020.
void WizardFolderStep_Place(const WizardFolderStep &step, QWidget *cmdChangeCategory)
{
    if (!step.frame)
        return;
    const qint32 frameWidth = Control_Width_Get(step.frame);
    // The header takes the lines its text needs; the rows below follow it.
    const qint32 headerWidth = qMax<qint32>(15, frameWidth - 500);
    // heightForWidth counts in pixels, so the width is converted on the way in and the height on
    // the way out. It gives a usable height because word wrap was switched on at creation.
    const qint32 headerHeight = qMax<qint32>(
        Layout_Twips315, Twips_FromPixels(step.lblHeader->heightForWidth(Pixels_FromTwips(headerWidth))));
    WizardControl_Place(step.lblHeader, 225, 225, headerWidth, headerHeight);
    const qint32 boxTop = 225 + headerHeight + 75;
    // The 2050 covers the 450 on the left, two gaps of 75, Apply's 990 and a 375 wide Quick Picks,
    // which leaves 85 at the right edge.
    const qint32 boxWidth = frameWidth - 2050;
    WizardControl_Place(step.txtFolder, 450, boxTop, boxWidth, PageStep_FolderRowHeight);
    // Below a frame width of 2050 boxWidth turns negative; the floor still keeps Apply at 540 or
    // further right.
    const qint32 applyLeft = 450 + qMax<qint32>(15, boxWidth) + 75;
    WizardControl_Place(step.cmdSelectFolder, applyLeft, boxTop, PageStep_ApplyWidth,
                        PageStep_FolderRowHeight);
    if (step.cmdQuickPicks)
        WizardControl_Place(step.cmdQuickPicks, applyLeft + PageStep_ApplyWidth + 75, boxTop,
                            Control_Width_Get(step.cmdQuickPicks), PageStep_FolderRowHeight);
    const qint32 buttonsTop = boxTop + PageStep_FolderRowHeight + 75;
    // Only moved: the size from creation stays, since it may be wider than the standard.
    if (step.cmdChangeFolder) {
        Control_Left_Put(step.cmdChangeFolder, 450);
        Control_Top_Put(step.cmdChangeFolder, buttonsTop);
    }
    if (cmdChangeCategory) {
        // With Change Folder 1215 wide the category button starts at 1815; without Change Folder
        // it starts at 600.
        const qint32 right = step.cmdChangeFolder ? 450 + Control_Width_Get(step.cmdChangeFolder) : 450;
        Control_Left_Put(cmdChangeCategory, right + 150);
        Control_Top_Put(cmdChangeCategory, buttonsTop);
    }
}

void WizardFolderStep_HandOver(const WizardFolderStep &step, CInstallWizardSubFormManager &manager)
{
    manager.txtFolder = step.txtFolder;
    manager.cmdSelectFolder = step.cmdSelectFolder;
    manager.cmdQuickPicks = step.cmdQuickPicks;
}

WizardPictureStep WizardPictureStep_Create(QWidget *page)
{
    WizardPictureStep step;
    step.frame = WizardSubStepFrame_Create(page, QStringLiteral("frameSetPicture"));
    step.lblHeader6 = pageStep_Label(step.frame, QStringLiteral("lblHeader6"),
                                     QStringLiteral("Click Set Picture to assign a picture"));
    step.imagePicture = pageStep_Label(step.frame, QStringLiteral("imagePicture"), QString());
    // The pixmap is stretched to the label without keeping its proportions, so the label's own
    // shape decides how the picture looks.
    step.imagePicture->setScaledContents(true);
    step.imagePicture->setFrameShape(QFrame::Box);
    step.imagePicture->setEnabled(false);
    step.lvwAddonPictureItems = new ListView(step.frame);
    step.lvwAddonPictureItems->setObjectName(QStringLiteral("lvwAddonPictureItems"));
    step.lblPictureFilter =
        pageStep_Label(step.frame, QStringLiteral("lblPictureFilter"), QStringLiteral("Filter:"));
    step.lblPictureFilter->adjustSize();
    step.cboPictureFilter = new QComboBox(step.frame);
    step.cboPictureFilter->setObjectName(QStringLiteral("cboPictureFilter"));
    step.cboPictureFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    step.lblSetPictureNotice = pageStep_Label(step.frame, QStringLiteral("lblSetPictureNotice"), QString());
    step.lblSetPictureNotice->setWordWrap(true);
    step.lblSetPictureNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    step.lblSetPictureNotice->setFrameShape(QFrame::StyledPanel);
    step.lblSetPictureNotice->setMargin(6);
    // Hidden apart from its frame, so showing the sub-step does not bring up the notice.
    step.lblSetPictureNotice->hide();
    step.cmdClearPicture = pageStep_Button(step.frame, "cmdClearPicture", QStringLiteral("Clear Picture"));
    step.cmdOther = pageStep_Button(step.frame, "cmdOther", QStringLiteral("Other &File"));
    step.cmdClipboard = pageStep_Button(step.frame, "cmdClipboard", QStringLiteral("Use Cli&pboard"));
    return step;
}

void WizardPictureStep_HandOver(const WizardPictureStep &step, CInstallWizardSubFormManager &manager)
{
    // The header, the filter's label and the notice are not passed on; they stay reachable only
    // through the struct.
    manager.imagePicture = step.imagePicture;
    manager.lvwAddonPictureItems = step.lvwAddonPictureItems;
    manager.cmdClearPicture = step.cmdClearPicture;
    manager.cmdOther = step.cmdOther;
    manager.cmdClipboard = step.cmdClipboard;
    manager.cboPictureFilter = step.cboPictureFilter;
}

// OK is the fixed point and is not moved. With OK at left 6000 and buttons 1215 wide, Next lands
// at 4710, Previous at 3420 and Cancel at 2130. A null button is skipped and leaves no gap.
void WizardSubStepButtons_Place(QWidget *cmdNext, QWidget *cmdPrevious, QWidget *cmdCancel, QWidget *cmdOK,
                                QWidget *cmdHelp)
{
    if (!cmdOK)
        return;
    const qint32 top = cmdHelp ? Control_Top_Get(cmdHelp) : Control_Top_Get(cmdOK);
    qint32 right = Control_Left_Get(cmdOK);
    for (QWidget *button : {cmdNext, cmdPrevious, cmdCancel}) {
        if (!button)
            continue;
        Control_Top_Put(button, top);
        Control_Left_Put(button, right - 75 - Control_Width_Get(button));
        // Read back from the placed button, so the next one is measured from where this one really
        // stands.
        right = Control_Left_Get(button);
    }
}
