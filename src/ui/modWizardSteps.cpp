/*
 * Helpers for step-by-step windows and their controls: fixed tool tip texts, the mark that shows
 * how well a step is configured, the neighbours of the current step, and small jobs on captions,
 * lists, pictures and folders. Results go back by return value or through reference parameters, so
 * the caller owns the state. The exception is a step's last status, which stays with its mark
 * label in the "Tag" property and is read again at the next call. None of the functions needs
 * another one here to have run first.
 */
#include "ui/modWizardSteps.h"

#include "common/modFileSelect.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modResources.h"

#include <QBitmap>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <memory>

QString ToolTipText_Cancel_Get() { return QStringLiteral("Close."); }
QString ToolTipText_Close_Get() { return QStringLiteral("Close."); }
QString ToolTipText_DiscardAndClose_Get() { return QStringLiteral("Disregard changes and close."); }
QString ToolTipText_AcceptAndClose_Get() { return QStringLiteral("Accept changes and close."); }
QString ToolTipText_AcceptSelectionsAndClose_Get() { return QStringLiteral("Accept selections and close."); }
QString ToolTipText_Apply_Get() { return QStringLiteral("Apply changes now."); }
QString ToolTipText_Rebuild_Get() { return QStringLiteral("Rebuild the display."); }
QString ToolTipText_Back_Get() { return QStringLiteral("Go back one step."); }
QString ToolTipText_Next_Get() { return QStringLiteral("Go forward one step."); }
QString ToolTipText_QuickPicks_Get() { return QStringLiteral("Quick Picks."); }
QString ToolTipText_Help_Get() { return QStringLiteral("Get help using this window."); }
QString ToolTipText_SpecifyFolder_Get() { return QStringLiteral("Specify folder."); }
QString ToolTipText_Defaults_Get() { return QStringLiteral("Use program default values."); }
QString ToolTipText_ChangeSettings_Get() { return QStringLiteral("Change settings."); }

// status is read and may be changed, so the caller must go on with the value it gets back. A
// status outside 0 to 3 is still stored in the tag, but the mark keeps its present look.
void WizardStep_StatusGraphic_Set(qint32 &status, QLabel *mark, QWidget *window, bool keepConfigured)
{
    Q_UNUSED(window)
    if (!mark)
        return;
    // With keepConfigured, a step last shown as 1 does not fall back to 2: tag "1" and status 2
    // give status 1, the green mark. This must read the tag before the next line overwrites it.
    if (status == 2 && keepConfigured && mark->property("Tag").toString() == QLatin1String("1"))
        status = 1;
    mark->setProperty("Tag", QString::number(status));
    static const struct
    {
        const char *picture;
        const char *toolTip;
    } marks[] = {
        {"DOT_GREEN_16x16x256", "This step is configured properly."},
        {"DOT_YELLOW_16x16x256", "Some items in this step may require customization."},
        {"DOT_RED_16x16x256", "This step is not configured properly. Press the button to the right to continue."},
    };
    if (status == 0) {
        mark->setPixmap(QPixmap());
        mark->setVisible(false); // a step without status shows no mark
    } else if (status >= 1 && status <= 3) {
        QPixmap picture = Resource_Bitmap_Load(QString::fromLatin1(marks[status - 1].picture));
        picture.setMask(picture.createMaskFromColor(Qt::white)); // white is the mask colour
        mark->setPixmap(picture);
        mark->setVisible(true);
        mark->setToolTip(QString::fromLatin1(marks[status - 1].toolTip));
    }
}

// For steps A, B, C and current step A, previousStep is empty with Back disabled, and nextStep is
// B with Next enabled. A step that is not in the list leaves both names empty and both buttons
// disabled. currentStep must not be the same variable as previousStep or nextStep, because those
// are cleared before it is compared.
void WizardSteps_Navigation_Set(const QString &currentStep, QString &previousStep, QString &nextStep,
                                QString &currentStepOut, QAbstractButton *cmdBack, QAbstractButton *cmdNext,
                                const QStringList &steps)
{
    previousStep.clear();
    nextStep.clear();
    currentStepOut = currentStep;
    if (cmdBack)
        cmdBack->setEnabled(false);
    if (cmdNext)
        cmdNext->setEnabled(false);
    // The search goes on after a match, so with a repeated step name a later match overwrites the
    // neighbours found earlier.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps.at(i) != currentStep)
            continue;
        if (i > 0) {
            previousStep = steps.at(i - 1);
            if (cmdBack)
                cmdBack->setEnabled(true);
        }
        if (i + 1 < steps.size()) {
            nextStep = steps.at(i + 1);
            if (cmdNext)
                cmdNext->setEnabled(true);
        }
    }
}

// Only comparison 2 returns true, and it skips remember. Any other value runs remember first and
// returns false; of these, only 1 announces the reset, the rest empty the status text.
bool WizardSelection_Accept(qint32 comparison, const std::function<void()> &remember)
{
    if (comparison == 2) {
        ControlStatusBar_PanelText_Set(QString());
        return true;
    }
    // Calling an empty std::function would throw, so remember may be left out.
    if (remember)
        remember();
    ControlStatusBar_PanelText_Set(comparison == 1 ? QStringLiteral("Selections have changed. Wizard has been reset.")
                                                   : QString());
    return false;
}

// Nothing is connected here: the caption follows the combo box only when this is called again.
void RecentItems_RememberCaption_Set(QLabel *label, const QComboBox *countCombo)
{
    if (!label || !countCombo)
        return;
    const double count = String_ToLong(countCombo->currentText(), 0);
    label->setText(QStringLiteral("item") + Plural_Suffix(count) + QLatin1Char('.'));
}

QString Caption_Ampersands_Remove(const QString &caption)
{
    // Doubled ampersands go too: "R&&D" becomes "RD".
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text;
}

void StringPairArray_Add(const QString &key, const QString &value, QList<StringPair> &array)
{
    // A single entry with an empty key counts as a placeholder and is overwritten, so the list
    // does not grow. Otherwise the pair is appended, without a check for a key already present.
    if (array.size() == 1 && array.first().key.isEmpty())
        array.first() = {key, value};
    else
        array.append({key, value});
}

qint32 MiniDriveButtons_MaxDrives(qint32 availableWidth, qint32 buttonWidth)
{
    // Each button takes its width plus 77: a button of 323 makes a step of 400, so a width of 4000
    // holds 10. Adding as double avoids integer overflow.
    const double step = double(buttonWidth) + 77.0;
    if (step <= 0)
        return 1;
    const qint32 drives = Number_ToLong(double(availableWidth) / step);
    // Only a negative count becomes 1; a count of 0 is returned as it is.
    return drives < 0 ? 1 : drives;
}

void CommandButton_DeleteIcon_Set(QAbstractButton *button, ImageList &images)
{
    Control_Picture_FromImageList(button, images, QStringLiteral("DELETE_16X16X256"), QColor(0, 255, 255));
}

void CommandButton_TrashcanIcon_Set(QAbstractButton *button, ImageList &images)
{
    Control_Picture_FromImageList(button, images, QStringLiteral("TRASHCAN_16X16X256"), QColor(0, 255, 0));
}

void Image_MagnifierPointer_Set(QWidget *window, QWidget *image)
{
    if (!image)
        return;
    Control_MouseIcon_FromResource(window, image, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32, 0, 255, 0);
    // The picture stays a click target for the viewer.
    image->setEnabled(true);
}

// Switching on only sets the flag and leaves the preview untouched, so drawing the picture is up
// to the caller. Without a check box, showPreview keeps its value.
void chkImagePreview_Apply(const QCheckBox *check, bool &showPreview, QWidget *preview)
{
    if (!check)
        return;
    showPreview = check->isChecked();
    if (!showPreview)
        Image_Clear(preview);
}

void Picture_PopupMenu_Show(QWidget *window, QWidget *picture, int button, int, int, int)
{
    // Passes on to the three-argument overload, which takes the picture before the window; the
    // last three numbers are not used.
    Picture_PopupMenu_Show(picture, window, button);
}

QString AddonSourceZip_TargetFolder_Select(const QString &startFolder)
{
    QString start = startFolder;
    // Starts as true, so a folder is returned only once Folder_Select has cleared it; an empty
    // result stands for a cancelled choice as well as one without content.
    bool cancelled = true;
    const QString folder = Folder_Select(
        QStringLiteral("Select a Folder to Place Addon Source Zip File after Successful Installation"), start,
        QString(), QString(), cancelled);
    return !cancelled && Value_HasContent(folder) ? folder : QString();
}
