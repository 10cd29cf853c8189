#pragma once

#include <QString>
#include <QtGlobal>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Making a window's controls under their names, as code and tests find them
// (findChild). Labels show plain text; buttons never become the default
// button on their own.

// Any control under its name.
template <class T> T *Control_Create(QWidget *parent, const char *name)
{
    auto *control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel *Label_Create(QWidget *parent, const char *name, const QString &text = QString());
QPushButton *Button_Create(QWidget *parent, const char *name, const QString &text);
// The designed size (twips) of a window's command buttons (Help, Rebuild,
// OK and their like), and a button made at that size.
constexpr qint32 CommandButton_Width = 1215;
constexpr qint32 CommandButton_Height = 390;
QPushButton *CommandButton_Create(QWidget *parent, const char *name, const QString &text);
QFrame *Frame_Create(QWidget *parent, const char *name);
QComboBox *ComboBox_Create(QWidget *parent, const char *name, bool editable = false);
QLineEdit *LineEdit_Create(QWidget *parent, const char *name);
QCheckBox *CheckBox_Create(QWidget *parent, const char *name, const QString &text = QString());
