#pragma once

#include <QString>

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
QLabel *Label_Create(QWidget *parent, const char *name, const QString &text = QString());
QPushButton *Button_Create(QWidget *parent, const char *name, const QString &text);
QFrame *Frame_Create(QWidget *parent, const char *name);
QComboBox *ComboBox_Create(QWidget *parent, const char *name, bool editable = false);
QLineEdit *LineEdit_Create(QWidget *parent, const char *name);
QCheckBox *CheckBox_Create(QWidget *parent, const char *name, const QString &text = QString());
