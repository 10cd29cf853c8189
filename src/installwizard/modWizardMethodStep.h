#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

// The method sub-step of the sound, missions and scenery pages: an Install
// box, its header and a column of option buttons. Sizes are twips.

// A control's place inside its parent.
void WizardControl_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height);

// The option-button array "<name>_<index>" (0 to count - 1) in the frame,
// none selected.
QList<QRadioButton *> WizardOptions_Create(QWidget *frame, const char *name, int count);

// The index of the selected button of an array, -1 when none is.
int WizardOptions_Selected(const QList<QRadioButton *> &options);

// The Install box in the corner, its header beside it, the options one
// under another below the header.
void WizardMethodControls_Place(QCheckBox *chkInstall, QLabel *header, const QList<QRadioButton *> &options,
                                qint32 optionWidth);
