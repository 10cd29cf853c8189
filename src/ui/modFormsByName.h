#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class CFormBase;
class QMdiArea;
class QObject;
class QWidget;

// Windows reached by name. Shared code creates a window of a later module
// by its name and sets and reads its members by name, as the windows'
// public members are named; a missing member is no error. Each module
// registers a factory for the windows that shared code creates this way;
// the program does so at start-up, tests register fakes.

using FormFactory = std::function<CFormBase *()>;

// Registers (or, with an empty factory, removes) the factory of a window name.
void Forms_Factory_Register(const QString &formName, FormFactory factory);
// A new window of that name, or nullptr when no factory is registered.
CFormBase *Forms_Create(const QString &formName);

// Calls a public member without arguments (a slot or Q_INVOKABLE method) by
// name. False when the object is null or has no such member.
bool Form_Member_Call(QObject *object, const char *memberName);

// Sets a member by name: a declared property, or else a dynamic one.
void Form_Member_Set(QObject *object, const char *memberName, const QVariant &value);
// Reads a member by name; an invalid value when there is none.
QVariant Form_Member_Get(const QObject *object, const char *memberName);

// The main window frmControl, the owner of every other window. The main
// window module installs a function that creates it on first use; without
// one (tests of single windows) there is no main window.
using MainWindowFunction = std::function<QWidget *()>;
void MainWindow_Install(MainWindowFunction function);
QWidget *MainWindow_Get(); // may be nullptr

// The main window's MDI area, where MDI children are shown. Without one an
// MDI child is shown as a window of its own.
void MdiArea_Install(QMdiArea *area);
QMdiArea *MdiArea_Get(); // may be nullptr
