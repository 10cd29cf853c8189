#pragma once

#include "addonmodel/KeyedCollection.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class CAddon_Item;

// One mission of an add-on being planned: the folder of a flight file, in
// the archive (or embedded archive) it comes from.
class CMissionGroup
{
public:
    qint32 lngKey = 0;
    QString sZIPFolderEntry;
    qint32 lngKeyAssociatedZip = 0;
    QString sMissionDefaultFolder;
    qint32 enumMissionInstallationMethod = 0;
    bool boolAtLeastOneAddonItemIsMappedToThisGroup = false;
    QImage imageAircraftPicture;
    QString sAircraftPictureFile;
    qint32 lngAircraftPicture_AssociatedAddonItemKey = 0;
    bool boolHaveBestAircraftPicture = false;
    bool boolInstallGroupFiles = true;

    std::shared_ptr<CMissionGroup> Clone() const;
};

class CMissionsMetaGroup
{
public:
    enum : int { ByKey = 0, ByZipFolderEntry = 1 };

    KeyedCollection<CMissionGroup> colMissionMetaGroup;

    bool AtLeastOneAddonItemIsMappedToAMissionGroup() const;
    // Null for a key not in the collection.
    std::shared_ptr<CMissionGroup> GetMissionGroupForMissionKey(qint32 lngMissionKey) const;
    // A file not claimed by a flight-plan source, sound set, panel, aircraft
    // or scenery goes to the mission whose folder holds it (the folder
    // itself or one below it, same archive); the last such group in key order
    // wins and the file's other group keys are cleared. The key, 0 when none.
    qint32 MapAddonItemToMissionGroup(CAddon_Item &item) const;
    void Add(const std::shared_ptr<CMissionGroup> &group, bool boolAddUniquely, qint32 &lngKey);
    std::shared_ptr<CMissionsMetaGroup> Clone() const;
    bool Search(int enumMissionGroupComparison, const CMissionGroup &templateGroup, bool boolStopAtFirstMatch,
                qint32 lngMissionGroupKeyOfGroupToIgnore, std::shared_ptr<CMissionGroup> &CMissionGroupOfMatch,
                QStringList &sarrayMatches) const;
};
