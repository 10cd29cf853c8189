/*
 * Turns an operation name into one call on a CAFCAD or CTrafficTools object made for that call
 * alone, and turns the outcome into a text for the user. The object is initialized first, then
 * launched; a reason it recorded in sLaunchFailure wins over the plain "not found." text.
 */
#include "aitraffic/modAIToolCommands.h"

#include "aitraffic/CAFCAD.h"
#include "aitraffic/CTrafficTools.h"

QString AITools_Run(const QString &operation)
{
    const QString notFound = QStringLiteral(" not found.");
    if (operation == QLatin1String("afcad")) {
        CAFCAD afcad;
        afcad.Initialize(nullptr);
        if (afcad.Program_AFCAD_Launch())
            return QString();
        return afcad.sLaunchFailure.isEmpty() ? CAFCAD::AFCADExecutable() + notFound : afcad.sLaunchFailure;
    }
    CTrafficTools tools;
    tools.Initialize(0, nullptr, nullptr);
    // Starts true so that a name matching no branch falls through to the empty result.
    bool ok = true;
    QString program = CTrafficTools::TToolsExecutable();
    if (operation == QLatin1String("ttools")) {
        ok = tools.Program_TTools_Launch(QString());
    } else if (operation == QLatin1String("compile")) {
        ok = tools.Program_TTools_LaunchToCompile();
    } else if (operation == QLatin1String("decompile")) {
        ok = tools.Program_TTools_LaunchToDecompile();
    } else if (operation == QLatin1String("collect")) {
        // The fallback text must name this program instead of the default one.
        program = CTrafficTools::CollectAirportsExecutable();
        ok = tools.Program_CollectAirports_Launch(0);
    } else if (operation.startsWith(QLatin1String("source"))) {
        bool number = false;
        // "source2" leaves "2" after the six letters, giving index 2; a tail that is not a number
        // opens nothing.
        const int index = operation.mid(6).toInt(&number);
        if (number && tools.Program_SourceFile_Open(qint16(index)))
            return QString();
        return tools.sErrorMessage;
    }
    if (ok)
        return QString();
    return tools.sLaunchFailure.isEmpty() ? program + notFound : tools.sLaunchFailure;
}

void AITools_Initialize()
{
    CTrafficTools tools;
    tools.Initialize(0, nullptr, nullptr);
    CAFCAD afcad;
    afcad.Initialize(nullptr);
}
