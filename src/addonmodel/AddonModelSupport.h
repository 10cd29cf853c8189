#pragma once

// Small routines the add-on model shares between its classes: the
// folder-marker test. File kinds are the general routines of
// common/modFileKinds.h.

#include "common/modFileKinds.h"
#include "common/modPaths.h"
#include "startup/modGlobals_App.h"

#include <QString>

namespace addonmodel_support {

// The two folder markers a file's installation folder may hold besides a real
// folder ("*** Not Selected ***" and the storage-folder marker). Markers are
// stored and compared exactly and never get a "\" appended.
inline bool Folder_IsMarker(const QString &folder)
{
    return folder == UiText_NotSelected() || folder == UiText_StorageFolder_Get();
}

} // namespace addonmodel_support
