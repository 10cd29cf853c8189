#pragma once

#include "addonmodel/KeyedCollection.h"
#include "simconfig/CAircraft.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAddon_Item;
class CPanelMetaGroup;
class CSoundMetaGroup;

// One aircraft configuration file of an add-on being planned: one CAircraft
// per non-empty [fltsim.N] section, keyed by the section's position in the
// file's list of variant sections plus 1 (so keys may have gaps).
class CAircraftGroup
{
public:
    // Load results of intErrorCode.
    enum : qint16 { ErrNone = 0, ErrNoFile = 1, ErrFileMissing = 2, ErrHeaders = 3 };

    QString sZIPFolderEntry; // archive folder of the configuration file, "" at the top level
    qint32 lngKey = 0;

    // True when every aircraft names the same panel (sound); sPanel (sSound)
    // receives the first aircraft's value. False for an empty group.
    bool Aircraft_AllUseSamePanel(QString &sPanel) const;
    bool Aircraft_AllUseSameSound(QString &sSound) const;
    // The first aircraft whose archive folder equals the entry or, with
    // boolAllowPartialMatch, occurs inside it.
    bool SearchByZipFolderEntry(const QString &sZIPFolderEntry, bool boolAllowPartialMatch,
                                std::shared_ptr<CAircraft> &CAircraftOfMatch) const;
    // The default folder of the first aircraft folder (or model, panel, sound,
    // texture sub-folder) whose archive folder equals the entry.
    bool SearchForPossibleZipFolderEntryMatch(const QString &sZIPFolderEntry, QString &sDefaultFolderOfMatch) const;
    std::shared_ptr<CAircraftGroup> Clone() const;
    QString Error_GetDescription() const;
    // Keeps the path when the file exists; intErrorCode tells otherwise.
    void Initialize(const QString &sConfigurationFile);
    void LoadAircraftGroup();

    qint16 intErrorCode() const { return m_intErrorCode; }
    KeyedCollection<CAircraft> &colAircraftGroup() { return m_colAircraftGroup; }
    const KeyedCollection<CAircraft> &colAircraftGroup() const { return m_colAircraftGroup; }
    void sConfigurationFile(const QString &path) { m_sConfigurationFile = path; }
    QString sConfigurationFile() const { return m_sConfigurationFile; }

private:
    QString m_sConfigurationFile;
    KeyedCollection<CAircraft> m_colAircraftGroup;
    qint16 m_intErrorCode = ErrNone;
};

// The aircraft groups of an add-on being planned and the rule that assigns a
// file of the add-on to one aircraft (and to which part of it).
class CAircraftMetaGroup
{
public:
    // Folder kinds of MapAddonItemToAircraftGroup.
    enum : qint32 { FolderAircraft = 1, FolderModel = 2, FolderPanel = 3, FolderSound = 4, FolderTexture = 5 };

    KeyedCollection<CAircraftGroup> colAircraftMetaGroup;

    // The distinct non-empty panel and sound default folders of every
    // aircraft; both lists start as one empty element. False when there are none.
    bool GetAllDefaultAircraftPanelAndSoundFolders(QStringList &sarrayPanelFolders,
                                                   QStringList &sarraySoundFolders) const;
    bool IsThereOnlyOneAircraft() const;
    bool SearchByZipFolderEntry(const QString &sZIPFolderEntry, bool boolAllowPartialMatch,
                                std::shared_ptr<CAircraftGroup> &CAircraftGroupOfMatch) const;
    // Assigns the file to the first fitting aircraft of the candidate groups
    // (same aircraft folder name, or the only group) and records the
    // archive folder of the aircraft part it belongs to. True when the file is
    // assigned to an aircraft afterwards.
    bool MapAddonItemToAircraftGroup(CAddon_Item &item, qint32 enumAddonFolderType, const CPanelMetaGroup &panels,
                                     const CSoundMetaGroup &sounds) const;
    void Add(const std::shared_ptr<CAircraftGroup> &group, qint32 &lngKey);
    std::shared_ptr<CAircraftMetaGroup> Clone() const;
    std::shared_ptr<CAircraft> GetAircraftForAddonItem(const CAddon_Item &item) const;
    std::shared_ptr<CAircraftGroup> GetAircraftGroupForAddonItem(const CAddon_Item &item) const;
    // Null for a key of 0 or less and for a key not in the collection.
    std::shared_ptr<CAircraftGroup> GetAircraftGroupForAircraftGroupKey(qint32 lngAircraftGroupKey) const;
    std::shared_ptr<CAircraft> GetAircraftForAircraftGroupKeyAndAircraftKey(qint32 lngAircraftGroupKey,
                                                                           qint32 lngAircraftKey) const;

private:
    bool AircraftGroup_AcceptsAddonItemByDefault(CAddon_Item &item, const CAircraftGroup &group,
                                                 const CPanelMetaGroup &panels, const CSoundMetaGroup &sounds) const;
    bool Aircraft_Matches(CAddon_Item &item, qint32 enumAddonFolderType, CAircraft &aircraft,
                          const CAircraftGroup &group, const CPanelMetaGroup &panels,
                          const CSoundMetaGroup &sounds) const;
};
