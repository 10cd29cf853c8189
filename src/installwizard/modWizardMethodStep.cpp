/*
 * Creates and lays out the controls of a method sub-step: an install box, a header and a column of
 * radio buttons. Positions are computed in twips and converted to pixels when a control is placed,
 * and the header's place depends on the box having been placed first.
 */
#include "installwizard/modWizardMethodStep.h"

#include "common/modTwips.h"
#include "ui/modFormGeometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Heights of the method sub-step's rows, twips.
constexpr qint32 MethodStep_LabelHeight = 315;
constexpr qint32 MethodStep_OptionHeight = 240;
constexpr qint32 MethodStep_Gap = 75;

} // namespace

// Sizes are raised to at least 15 twips, one pixel at 96 dpi, so a narrow frame cannot produce a
// negative width. A null control is skipped.
void WizardControl_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    if (control)
        control->setGeometry(QRect(Pixels_FromTwips(QPoint(left, top)),
                                   Pixels_FromTwips(QSize(qMax(15, width), qMax(15, height)))));
}

// Radio buttons with the same parent exclude each other by default, so two independent arrays need
// separate frames.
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

int WizardOptions_Selected(const QList<QRadioButton *> &options)
{
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i)->isChecked())
            return i;
    return -1;
}

void WizardMethodControls_Place(QCheckBox *chkInstall, QLabel *header, const QList<QRadioButton *> &options,
                                qint32 optionWidth)
{
    const QWidget *frame = header ? header->parentWidget() : nullptr;
    const qint32 frameWidth = frame ? Control_Width_Get(frame) : 0;
    qint32 headerLeft = 450;
    if (chkInstall) {
        WizardControl_Place(chkInstall, 175, 150, Twips_FromPixels(chkInstall->sizeHint().width()),
                            MethodStep_LabelHeight);
        headerLeft = Control_Left_Get(chkInstall) + Control_Width_Get(chkInstall) + 60;
    }
    WizardControl_Place(header, headerLeft, 225, frameWidth - 600, MethodStep_LabelHeight);
    // The first option starts at 225 + 315 + 75 = 615, and the following ones at 930 and 1245.
    qint32 top = 225 + MethodStep_LabelHeight + MethodStep_Gap;
    for (QRadioButton *option : options) {
        WizardControl_Place(option, 450, top, optionWidth, MethodStep_OptionHeight);
        top += MethodStep_OptionHeight + MethodStep_Gap;
    }
}
