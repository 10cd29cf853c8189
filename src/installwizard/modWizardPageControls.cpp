/*
 * Builds and positions the controls that several wizard pages have in common. The create functions
 * make the widgets with their object names, and the place functions set their geometry from the
 * current frame size, so they can be run again after a resize. Measurements are in twips until
 * WizardControl_Place converts them. Some positions are read back from controls already placed,
 * which makes the order of the placing calls matter.
 */
#include "installwizard/modWizardPageControls.h"

#include "common/modTwips.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Heights of the sub-steps' rows, twips.
constexpr qint32 PageControls_LabelHeight = 315;
constexpr qint32 PageControls_OptionHeight = 240;
constexpr qint32 PageControls_TextBoxHeight = 330;
constexpr qint32 PageControls_Gap = 75;
// The skeleton's button size.
constexpr qint32 PageControls_ButtonWidth = 1215;
constexpr qint32 PageControls_ButtonHeight = 375;
// The folder row's buttons.
constexpr qint32 PageControls_ApplyWidth = 990;
constexpr qint32 PageControls_QuickPicksWidth = 375;
constexpr qint32 PageControls_ChangeFolderWidth = 1575;

} // namespace

// Passes sizes on without a lower limit, so callers whose width is a difference must limit it
// themselves. A null control is skipped.
void WizardControl_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    if (control)
        control->setGeometry(QRect(Pixels_FromTwips(QPoint(left, top)), Pixels_FromTwips(QSize(width, height))));
}

QFrame *WizardSubStepFrame_Create(QWidget *page, const char *name)
{
    QFrame *frame = Frame_Create(page, name);
    frame->setFrameShape(QFrame::StyledPanel);
    // An explicitly hidden child stays hidden when its page is shown, so a sub-step appears only
    // once it is shown itself.
    frame->hide();
    return frame;
}

// Buttons in one frame exclude each other by default. A second array that needs its own selection
// must have another frame.
QList<QRadioButton *> WizardOptions_Create(QWidget *frame, const char *name, int count)
{
    QList<QRadioButton *> options;
    for (int i = 0; i < count; ++i) {
        auto *option = new QRadioButton(frame);
        option->setObjectName(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i));
        options.append(option);
    }
    return options;
}

// Returns the position in the list, which equals the number in the object name for arrays made by
// WizardOptions_Create.
int WizardOptions_Selected(const QList<QRadioButton *> &options)
{
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i)->isChecked())
            return i;
    return -1;
}

QPushButton *WizardPageButton_Create(QWidget *page, const char *name, const QString &caption)
{
    QPushButton *button = Button_Create(page, name, caption);
    button->resize(Pixels_FromTwips(QSize(PageControls_ButtonWidth, PageControls_ButtonHeight)));
    return button;
}

QLineEdit *WizardHiddenUtility_Create(QWidget *page)
{
    QLineEdit *box = LineEdit_Create(page, "txtHiddenUtility");
    box->setText(QStringLiteral("Text1"));
    box->hide();
    return box;
}

// Only the Quick Picks button's name varies by page; the other object names are fixed, so one page
// should hold one such set. The returned struct merely carries pointers, and copying it makes no
// new widgets.
WizardFolderControls WizardFolderControls_Create(QWidget *page, const char *quickPicksName)
{
    WizardFolderControls made;
    made.frameDestinationFolder = WizardSubStepFrame_Create(page, "frameDestinationFolder");
    QFrame *frame = made.frameDestinationFolder;
    made.lblDestinationFolderHeader = Label_Create(frame, "lblDestinationFolderHeader");
    made.txtFolder = LineEdit_Create(frame, "txtFolder");
    made.cmdSelectFolder = Button_Create(frame, "cmdSelectFolder", QStringLiteral("&Apply"));
    made.cmdQuickPicks = Button_Create(frame, quickPicksName, QStringLiteral(">"));
    made.cmdChangeFolder = Button_Create(frame, "cmdChangeFolder", QStringLiteral("Change &Folder"));
    return made;
}

// For a frame 6000 wide the box gets 3950 at top 615, Apply starts at 4475 and Quick Picks at
// 5540. Quick Picks ends at 5915, which leaves 85 to the frame's edge. Change Folder stands at top
// 1020.
void WizardFolderControls_Place(const WizardFolderControls &c)
{
    const qint32 frameWidth = Control_Width_Get(c.frameDestinationFolder);
    WizardControl_Place(c.lblDestinationFolderHeader, 225, 225, qMax(15, frameWidth - 500), PageControls_LabelHeight);
    const qint32 top = 225 + PageControls_LabelHeight + PageControls_Gap;
    // A frame too narrow for the box keeps the box's width.
    const qint32 boxWidth = frameWidth - 2050 >= 1 ? frameWidth - 2050 : Control_Width_Get(c.txtFolder);
    WizardControl_Place(c.txtFolder, 450, top, boxWidth, PageControls_TextBoxHeight);
    // Both buttons follow the box's width, so when a narrow frame keeps the old width they may lie
    // beyond its right edge.
    const qint32 applyLeft = 450 + boxWidth + PageControls_Gap;
    WizardControl_Place(c.cmdSelectFolder, applyLeft, top, PageControls_ApplyWidth, PageControls_TextBoxHeight);
    WizardControl_Place(c.cmdQuickPicks, applyLeft + PageControls_ApplyWidth + PageControls_Gap, top,
                        PageControls_QuickPicksWidth, PageControls_TextBoxHeight);
    WizardControl_Place(c.cmdChangeFolder, 450, top + PageControls_TextBoxHeight + PageControls_Gap,
                        PageControls_ChangeFolderWidth, PageControls_ButtonHeight);
}

void WizardMethodControls_Place(QCheckBox *chkInstall, QLabel *header, const QList<QRadioButton *> &options,
                                qint32 optionWidth)
{
    // The frame width comes from the header's parent. Without a header it is 0, which does no harm
    // because then no header is placed.
    const QWidget *frame = header ? header->parentWidget() : nullptr;
    const qint32 frameWidth = frame ? Control_Width_Get(frame) : 0;
    qint32 headerLeft = 450;
    if (chkInstall) {
        WizardControl_Place(chkInstall, 175, 150, Twips_FromPixels(chkInstall->sizeHint().width()),
                            PageControls_LabelHeight);
        // Read back after the box is placed, so the header starts 60 to the right of its real
        // width, whatever the caption's length. Without a box it starts at 450, in line with the
        // options.
        headerLeft = Control_Left_Get(chkInstall) + Control_Width_Get(chkInstall) + 60;
    }
    WizardControl_Place(header, headerLeft, 225, qMax(15, frameWidth - 600), PageControls_LabelHeight);
    qint32 top = 225 + PageControls_LabelHeight + PageControls_Gap;
    for (QRadioButton *option : options) {
        WizardControl_Place(option, 450, top, optionWidth, PageControls_OptionHeight);
        top += PageControls_OptionHeight + PageControls_Gap;
    }
}

// Help and OK are not moved and serve as reference points, so they must have their final geometry
// before this call. Without OK nothing is placed; without Help the row takes OK's top and height.
void WizardNavigation_Place(QWidget *cmdHelp, QWidget *cmdOK, const QList<QWidget *> &leftwards)
{
    if (!cmdOK)
        return;
    const qint32 top = cmdHelp ? Control_Top_Get(cmdHelp) : Control_Top_Get(cmdOK);
    const qint32 height = cmdHelp ? Control_Height_Get(cmdHelp) : Control_Height_Get(cmdOK);
    qint32 rightEdge = Control_Left_Get(cmdOK) - PageControls_Gap;
    // The first button in the list stands next to OK. With OK at 6000 and buttons 1215 wide, the
    // first goes to 4710 and the second to 3420.
    for (QWidget *button : leftwards) {
        // A null entry takes up no space, so the buttons after it close the gap.
        if (!button)
            continue;
        const qint32 width = Control_Width_Get(button);
        WizardControl_Place(button, rightEdge - width, top, width, height);
        rightEdge -= width + PageControls_Gap;
    }
}
