#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class CAddonInstallationDetails;
class CAddon_ItemGroup;

// Whether the reinstall command takes the add-on: one kept in the File
// Cabinet, or an installed one whose File Cabinet archive is still there (a
// reinstallation that could not place every file keeps the archive, and the
// files it left there have no other copy).
bool Addon_IsReinstallable(const CAddon_ItemGroup &group);

// Reinstalls one File Cabinet add-on from its plan (the add-on as recorded,
// its archive as the source): the installer's Reinstall_Begin. Tests replace
// it to watch what the reinstall command hands over.
using AddonReinstaller = std::function<bool(const std::shared_ptr<CAddonInstallationDetails> &plan,
                                            qint32 lngTotalAddonsBeingReinstalled)>;
bool Addon_Reinstall_Run(const std::shared_ptr<CAddonInstallationDetails> &plan, qint32 lngTotalAddonsBeingReinstalled);
// Installs a replacement (an empty one restores the installer); returns the one before.
AddonReinstaller AddonReinstaller_Install(AddonReinstaller reinstaller);
