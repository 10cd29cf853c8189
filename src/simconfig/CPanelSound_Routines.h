#pragma once
// The general routines the panel and sound models use, in one place, and a
// stand-in for the one not yet provided by the general routines.

#include "common/modAircraftPaths.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSimLocation.h"

#include <QString>

namespace {

// A thumbnail cache of a picture browser ("thumbs.db", "pspbrwse.jbf").
inline bool File_IsThumbnailCache(const QString &name)
{
    const QString n = name.trimmed();
    return n.compare(QLatin1String("thumbs.db"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("pspbrwse.jbf"), Qt::CaseInsensitive) == 0;
}

} // namespace
