#pragma once

#include <QString>

class CAddon_Item;

// The installation plan as an add-on file reaches it: the plan lies above the
// add-on model, so a file asks it through this interface to make itself
// available on disk.
class IAddonInstallationPlan
{
public:
    virtual ~IAddonInstallationPlan() = default;
    // True when the plan holds an add-on built from its source.
    virtual bool Plan_HasItemGroup() const = 0;
    // True when the source is an archive (false: a folder).
    virtual bool Plan_SourceIsArchive() const = 0;
    // Makes the file available: an archive source extracts it into
    // sTargetFolder; a folder source answers the file's own folder there.
    virtual bool SmartUnzip(CAddon_Item &item, QString &sTargetFolder) = 0;
};
