#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CAddonInstallationDetails;
class CAddon_ItemGroup;
class CProgressBarEx;
class CZIP;
class QStatusBar;

// The file commands of the add-on's file and document lists, shared by both:
// the selected files (keys as the lists' "Order" texts) are made available on
// disk first, extracted from the plan's source archive or the add-on's own
// archive when they are not on disk, into temporary folders that later
// requests reuse.

// Full paths of the selected files, in selection order. False, with nothing
// made available beyond what was, as soon as one file cannot be (an unknown
// key included) or when no key was given.
bool AddonItems_Selected_MakeAvailable(const CAddon_ItemGroup *group, CAddonInstallationDetails *plan, CZIP *zip,
                                       const QStringList &sarrayItems_Selected, QStringList &sarrayPaths);

// Opens the prepared files, each once: the documents among them first get the
// files they reference from the archive they came from.
void AddonItems_Selected_OpenPrepared(const CAddon_ItemGroup *group, CAddonInstallationDetails *plan, CZIP *zip,
                                      const QStringList &sarrayItems_Selected, const QStringList &sarrayPaths,
                                      qint16 intOpenType, QStatusBar *stsbarForm, CProgressBarEx *progressBar);
