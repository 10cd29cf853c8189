#pragma once

#include "addonmodel/KeyedCollection.h"
#include "simconfig/CSceneryCfgMgr.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CAddon_Item;

// One scenery folder of an add-on being planned: where its files go and the
// scenery-library area made for it. The library flag, area number and layer
// are the values the scenery library's layer prediction fills in.
class CSceneryGroup : public SceneryGroupLayerValues
{
public:
    CSceneryGroup();

    qint32 lngKey = 0;
    QString sZIPFolderEntry;
    qint32 enumSceneryInstallationMethod = 0;
    QString sSceneryDefaultFolder;
    // boolUpdateSceneryLibrary, intSceneryArea, intSceneryLayer: inherited.
    QString sSceneryLibraryTitle;
    std::shared_ptr<QStringList> colSceneryParameters; // shared with clones
    bool boolActivateSceneryLibraryEntry = false;
    bool boolAtLeastOneAddonItemIsMappedToThisGroup = false;
    QImage imageSceneryPicture;
    QString sSceneryPictureFile;
    qint32 lngSceneryPicture_AssociatedAddonItemKey = 0;
    bool boolHaveBestSceneryPicture = false;
    qint32 enumSelectedPictureFileType = 0;
    bool boolInstallGroupFiles = true;

    std::shared_ptr<CSceneryGroup> Clone() const;
};

class CSceneryMetaGroup
{
public:
    enum : int { ByKey = 0, ByZipFolderEntry = 1 };

    KeyedCollection<CSceneryGroup> colSceneryMetaGroup;

    bool IsThereOnlyOneScenery() const { return colSceneryMetaGroup.Count() == 1; }
    void Add(const std::shared_ptr<CSceneryGroup> &group, bool boolAddUniquely, qint32 &lngKey);
    bool AtLeastOneAddonItemIsMappedToASceneryGroup() const;
    std::shared_ptr<CSceneryMetaGroup> Clone() const;
    // Null for a key not in the collection.
    std::shared_ptr<CSceneryGroup> GetSceneryGroupForSceneryKey(qint32 lngSceneryKey) const;
    // The group of the file's folder, else the only group; its key, 0 when none.
    qint32 MapAddonItemToSceneryGroup(CAddon_Item &item) const;
    bool Search(int enumSceneryGroupComparison, const CSceneryGroup &templateGroup, bool boolStopAtFirstMatch,
                qint32 lngSceneryGroupKeyOfGroupToIgnore, std::shared_ptr<CSceneryGroup> &CSceneryGroupOfMatch,
                QStringList &sarrayMatches) const;
    // The groups as the scenery library's layer prediction takes them.
    QList<SceneryGroupLayerValues *> LayerValues() const;
};
