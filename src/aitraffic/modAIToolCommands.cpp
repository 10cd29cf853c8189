#include "aitraffic/modAIToolCommands.h"

#include "aitraffic/CAFCAD.h"
#include "aitraffic/CTrafficTools.h"

QString AITools_Run(const QString &operation)
{
    const QString notFound = QStringLiteral(" not found.");
    if (operation == QLatin1String("afcad")) {
        CAFCAD afcad;
        afcad.Initialize(nullptr);
        return afcad.Program_AFCAD_Launch() ? QString() : CAFCAD::AFCADExecutable() + notFound;
    }
    CTrafficTools tools;
    tools.Initialize(0, nullptr, nullptr);
    bool ok = true;
    QString program = CTrafficTools::TToolsExecutable();
    if (operation == QLatin1String("ttools")) {
        ok = tools.Program_TTools_Launch(QString());
    } else if (operation == QLatin1String("compile")) {
        ok = tools.Program_TTools_LaunchToCompile();
    } else if (operation == QLatin1String("decompile")) {
        ok = tools.Program_TTools_LaunchToDecompile();
    } else if (operation == QLatin1String("collect")) {
        program = CTrafficTools::CollectAirportsExecutable();
        ok = tools.Program_CollectAirports_Launch(0);
    } else if (operation.startsWith(QLatin1String("source"))) {
        bool number = false;
        const int index = operation.mid(6).toInt(&number);
        if (number && tools.Program_SourceFile_Open(qint16(index)))
            return QString();
        return tools.sErrorMessage;
    }
    return ok ? QString() : program + notFound;
}

void AITools_Initialize()
{
    CTrafficTools tools;
    tools.Initialize(0, nullptr, nullptr);
    CAFCAD afcad;
    afcad.Initialize(nullptr);
}
