/*
 * Builds Qt controls that carry an object name from the start, with the few defaults the windows
 * rely on. The public functions pass a new control through one naming helper and then adjust it.
 */
#include "ui/modControlsCreate.h"

#include "common/modTwips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// Returns the control it was given, so creating and naming fit in one expression. Ownership stays
// with the Qt parent; without a parent it falls to the caller.
template <class T> T *controlsCreate_Named(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

QLabel *Label_Create(QWidget *parent, const char *name, const QString &text)
{
    auto *label = controlsCreate_Named(new QLabel(text, parent), name);
    // Qt's default guesses the format, so a text with tags in it would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *Button_Create(QWidget *parent, const char *name, const QString &text)
{
    auto *button = controlsCreate_Named(new QPushButton(text, parent), name);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    return button;
}

QPushButton *CommandButton_Create(QWidget *parent, const char *name, const QString &text)
{
    QPushButton *button = Button_Create(parent, name, text);
    // At 96 dpi, 15 twips make a pixel, so 1215 x 390 twips would be 81 x 26 pixels.
    button->resize(Pixels_FromTwips(QSize(CommandButton_Width, CommandButton_Height)));
    return button;
}

QFrame *Frame_Create(QWidget *parent, const char *name)
{
    return controlsCreate_Named(new QFrame(parent), name);
}

QComboBox *ComboBox_Create(QWidget *parent, const char *name, bool editable)
{
    auto *combo = controlsCreate_Named(new QComboBox(parent), name);
    combo->setEditable(editable);
    return combo;
}

QLineEdit *LineEdit_Create(QWidget *parent, const char *name)
{
    return controlsCreate_Named(new QLineEdit(parent), name);
}

QCheckBox *CheckBox_Create(QWidget *parent, const char *name, const QString &text)
{
    return controlsCreate_Named(new QCheckBox(text, parent), name);
}
