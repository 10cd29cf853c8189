#pragma once
// The general routines the panel and sound models use, in one place.

#include "common/modAircraftPaths.h"
#include "common/modFileKinds.h"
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
