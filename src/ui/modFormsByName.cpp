/*
 * Keeps a table of window factories under lower-cased names, plus the main window function and the
 * MDI area that other modules install. Creating a window looks up its name and runs the factory;
 * its members are then reached through Qt's meta-object system, so callers need no window class.
 * Registration must come before lookup.
 */
#include "ui/modFormsByName.h"
#include "ui/modFormFactories.h"

#include "ui/CFormBase.h"

#include <QHash>
#include <QMdiArea>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>

namespace {

QHash<QString, FormFactory> &factories()
{
    // Built on first use, so a registration from another file's static initialiser finds it ready.
    static QHash<QString, FormFactory> table;
    return table;
}

MainWindowFunction g_mainWindow;
// Turns null by itself when the area is destroyed.
QPointer<QMdiArea> g_mdiArea;

} // namespace

void Forms_Factory_Register(const QString &formName, FormFactory factory)
{
    if (factory)
        factories().insert(formName.toLower(), std::move(factory));
    else
        factories().remove(formName.toLower());
}

CFormBase *Forms_Create(const QString &formName)
{
    const auto it = factories().constFind(formName.toLower());
    return it == factories().constEnd() ? nullptr : (*it)();
}

QHash<QString, FormFactory> Forms_Factories_Get()
{
    // Returns a copy, which a caller can later hand to Forms_Factories_Set to restore.
    return factories();
}

void Forms_Factories_Set(const QHash<QString, FormFactory> &table)
{
    factories() = table;
}

bool Form_Member_Call(QObject *object, const char *memberName)
{
    if (!object)
        return false;
    const QMetaObject *meta = object->metaObject();
    // The lookup needs a full signature: "Refresh" is sought as "Refresh()".
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(QByteArray(memberName) + "()"));
    if (index < 0)
        return false;
    return meta->method(index).invoke(object, Qt::DirectConnection);
}

void Form_Member_Set(QObject *object, const char *memberName, const QVariant &value)
{
    if (object)
        object->setProperty(memberName, value);
}

QVariant Form_Member_Get(const QObject *object, const char *memberName)
{
    return object ? object->property(memberName) : QVariant();
}

void MainWindow_Install(MainWindowFunction function)
{
    g_mainWindow = std::move(function);
}

QWidget *MainWindow_Get()
{
    return g_mainWindow ? g_mainWindow() : nullptr;
}

void MdiArea_Install(QMdiArea *area)
{
    g_mdiArea = area;
}

QMdiArea *MdiArea_Get()
{
    return g_mdiArea.data();
}
