// The removal's safeguards: what other content borrows from the add-on
// (effects, gauges, sounds), the warning for the simulator's own add-ons and
// the aircraft variant steps. Until they are built here every check lets the
// removal go on and the dependency caches stay empty, so that no file counts
// as used by something else (the per-file step still finds files recorded by
// other installed add-ons).
#include "removal/CAddonRemover.h"

#include "addonmodel/CAddon_Item.h"

void CAddonRemover::CacheEffectsData() {}

void CAddonRemover::CachePanelGaugeData() {}

void CAddonRemover::CacheSoundWAVData() {}

qint16 CAddonRemover::Remove_Panel_CheckPanelDependencies(CAddon_Item &)
{
    return 1;
}

qint16 CAddonRemover::Remove_Sound_CheckSoundDependencies(CAddon_Item &)
{
    return 1;
}

bool CAddonRemover::OriginalAddonWarning()
{
    return true;
}

void CAddonRemover::AircraftVariants_Remove() {}

void CAddonRemover::AircraftFolders_Collect(CAddon_Item &) {}

void CAddonRemover::AircraftBackupFiles_Add(CAddon_Item &) {}

void CAddonRemover::HiddenAircraft_Show(CAddon_Item &) {}

void CAddonRemover::HiddenAircraft_Rehide() {}
