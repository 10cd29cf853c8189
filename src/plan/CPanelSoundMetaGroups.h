#pragma once

#include "addonmodel/KeyedCollection.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"

#include <QString>

#include <memory>

class CAddon_Item;

// The panels of an add-on being planned (one CPanel per panel.cfg found) and
// the rule that gives a panel its gauge, bitmap, DLL, cabinet and XML files.
// Panels keep their keys when the meta-group is cloned.
class CPanelMetaGroup
{
public:
    KeyedCollection<CPanel> colPanelMetaGroup;

    bool IsThereOnlyOnePanel() const { return colPanelMetaGroup.Count() == 1; }
    // The panel the file is mapped to; null when it is mapped to none.
    std::shared_ptr<CPanel> GetPanelForAddonItem(const CAddon_Item &item) const;
    // Null for a key of 0 or less and for a key not in the collection.
    std::shared_ptr<CPanel> GetPanelForPanelKey(qint32 lngPanelKey) const;
    // The first panel (key order) that takes the file sets its
    // lngKey_AssociatedPanel: a file in the panel.cfg's own folder, or, while
    // the add-on has only one panel, a gauge the panel's entries name.
    void MapAddonItemToPanelGroup(CAddon_Item &item) const;
    std::shared_ptr<CPanelMetaGroup> Clone() const;
    // Appends the panel under the next key; lngKey receives it.
    void Add(const std::shared_ptr<CPanel> &panel, qint32 &lngKey);
    bool SearchByZipFolderEntry(const QString &sZIPFolderEntry, std::shared_ptr<CPanel> &CPanelMatch) const;
    bool SearchByConfigurationFile(const QString &sConfigurationFile) const;
};

// The sound sets of an add-on being planned (one CSound per sound.cfg or
// soundai.cfg) and the rule that gives a set its .wav files.
class CSoundMetaGroup
{
public:
    KeyedCollection<CSound> colSoundMetaGroup;

    bool SearchByConfigurationFile(const QString &sConfigurationFile) const;
    bool SearchByZipFolderEntry(const QString &sZIPFolderEntry, std::shared_ptr<CSound> &CSoundMatch) const;
    std::shared_ptr<CSoundMetaGroup> Clone() const;
    std::shared_ptr<CSound> GetSoundForAddonItem(const CAddon_Item &item) const;
    // Null for a key not in the collection.
    std::shared_ptr<CSound> GetSoundForSoundKey(qint32 lngSoundKey) const;
    // The first set (key order) in the file's folder whose audio entries name
    // the .wav file sets its lngKey_AssociatedSound.
    void MapAddonItemToSoundGroup(CAddon_Item &item) const;
    void Add(const std::shared_ptr<CSound> &sound, qint32 &lngKey);
};
