#pragma once

#include "addonmodel/KeyedCollection.h"
#include "simconfig/IVariantTextureGroups.h"

#include <QImage>
#include <QString>
#include <QSet>
#include <QStringList>

#include <memory>

class CAddon_Item;

// One texture folder of an add-on being planned: the names of its texture
// files, the installed aircraft whose texture folders hold most of them, and
// the choices for installing it (target folder, method, and the details of a
// new aircraft variant made for it).
class CTextureGroup
{
public:
    CTextureGroup();
    CTextureGroup(const CTextureGroup &) = delete;
    CTextureGroup &operator=(const CTextureGroup &) = delete;

    qint32 lngKey = 0;
    qint32 lngKey_AssociatedSceneryGroup = 0; // the scenery group these textures belong to; 0 none
    QString sZIPFolderEntry;
    QString sTextureDefaultFolder; // the target folder
    qint32 enumTextureInstallationMethod = 0;
    bool boolCreateNewAircraftVariant = false;
    // Details of the new variant; "*** Not Selected ***" until chosen.
    QString sTitle;
    QString sVariation;
    QString sPanel;
    QString sPanelAliasEntry;
    QString sSound;
    QString sSoundAliasEntry;
    QString sTexture; // the variant's texture folder (full path)
    bool boolAtLeastOneAddonItemIsMappedToThisGroup = false;
    QImage imageAircraftPicture;
    QString sAircraftPictureFile;
    qint32 enumSelectedPictureFileType = 0;
    qint32 lngAircraftPicture_AssociatedAddonItemKey = 0;
    bool boolHaveBestAircraftPicture = false;
    bool boolInstallGroupFiles = true;

    // List copies; the lists hold at least one element (one empty one when new).
    void Array_sarrayAircraftVariantSection_Get(QStringList &out) const { out = m_variantSection; }
    void Array_sarrayAddonTextureItems_Get(QStringList &out) const { out = m_textureItems; }
    void Array_sarrayCompatibleAircraftFolders_Get(QStringList &out) const { out = m_compatibleFolders; }
    void Array_sarrayAircraftVariantSection_Set(const QStringList &in);
    void Array_sarrayAddonTextureItems_Set(const QStringList &in);
    void Array_sarrayCompatibleAircraftFolders_Set(const QStringList &in);
    // Append a trimmed text unless an equal one (case ignored) is there.
    void Array_sarrayAddonTextureItems_Add(const QString &sFilename);
    void Array_sarrayCompatibleAircraftFolders_Add(const QString &sItem);

    std::shared_ptr<CTextureGroup> Clone() const;
    // True with the folder when exactly one installed aircraft fits.
    bool HasSingleCompatibleAircraftMate(QString &sCompatibileAircraftFolder) const;
    // Offered the full paths of the .bmp and .dds files of one installed
    // texture folder: records that folder's aircraft as compatible when it
    // holds (nearly) all of the group's texture files.
    bool MapAircraftTextureFilesToTextureGroup(const QStringList &sarrayTextureFiles);

    // The group as the aircraft variant operations see it.
    const IVariantTextureGroup *VariantTextureGroup() const { return &m_variantView; }

private:
    struct VariantView : IVariantTextureGroup {
        explicit VariantView(const CTextureGroup *g) : group(g) {}
        qint32 lngKey() const override { return group->lngKey; }
        void Array_sarrayAircraftVariantSection_Get(QStringList &lines) const override
        {
            group->Array_sarrayAircraftVariantSection_Get(lines);
        }
        const CTextureGroup *group;
    };

    QStringList m_variantSection{QString()};
    QStringList m_textureItems{QString()};
    // For Array_sarrayAddonTextureItems_Add over many files: the listed names
    // that are plain ASCII, lower-cased (two such names are equal, case
    // ignored, exactly when these are), and the other names; kept while
    // m_textureKeysValid.
    QSet<QString> m_textureAsciiKeys;
    QStringList m_textureOtherNames;
    bool m_textureKeysValid = false;
    QStringList m_compatibleFolders{QString()};
    VariantView m_variantView{this};
};

// The texture groups of an add-on being planned. Its search answers the
// aircraft variant operations, which pass over texture folders, titles and
// variations that another texture group of the add-on already plans.
class CTextureMetaGroup : public IVariantTextureMetaGroup
{
public:
    // Search criteria.
    enum : int { ByKey = 0, ByZipFolderEntry = 1, ByTexture = 2, ByTitle = 3, ByVariation = 4 };

    KeyedCollection<CTextureGroup> colTextureMetaGroup;

    bool AtLeastOneAddonItemIsMappedToATextureGroup() const;
    // Null for a key not in the collection.
    std::shared_ptr<CTextureGroup> GetTextureGroupForTextureKey(qint32 lngTextureKey) const;
    // Assigns a file not mapped to an aircraft or panel to the group of its
    // folder (or the only group); the key of that group, 0 when none.
    qint32 MapAddonItemToTextureGroup(CAddon_Item &item) const;
    void MapAircraftTextureFileSetToTextureGroup(const QStringList &sarrayTextureFiles) const;
    // With boolAddUniquely a group of the same archive folder (case ignored)
    // is not added: lngKey receives that group's key.
    void Add(const std::shared_ptr<CTextureGroup> &group, bool boolAddUniquely, qint32 &lngKey);
    std::shared_ptr<CTextureMetaGroup> Clone() const;
    bool Search(int enumTextureGroupComparison, const CTextureGroup &templateGroup, bool boolStopAtFirstMatch,
                qint32 lngTextureGroupKeyOfGroupToIgnore, std::shared_ptr<CTextureGroup> &CTextureGroupOfMatch,
                QStringList &sarrayMatches) const;
    // The first group whose archive folder ends with the suffix.
    bool SearchByAircraftSuffix(const QString &sAircraftSuffix,
                                std::shared_ptr<CTextureGroup> &CTextureGroupOfMatch) const;

    // IVariantTextureMetaGroup
    bool HasGroups() const override { return !colTextureMetaGroup.IsEmpty(); }
    bool Search(int enumCriterion, const QString &sValue, qint32 lngSkipKey, qint32 &lngMatchKey) const override;
};
