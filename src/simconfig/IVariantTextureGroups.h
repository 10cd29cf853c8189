#pragma once

#include <QString>
#include <QStringList>

// The texture sets of an add-on being installed, as the aircraft variant
// operations use them: the add-on model's texture group and texture
// meta-group implement (or adapt to) these two interfaces. Both may be absent
// (nullptr) wherever they are passed.

// One texture set of an add-on.
class IVariantTextureGroup
{
public:
    virtual ~IVariantTextureGroup() = default;
    // The group's key within its add-on (1 or more).
    virtual qint32 lngKey() const = 0;
    // The section prepared for a new aircraft variant (its lines, header
    // first); an empty list, or one empty element, when there is none.
    virtual void Array_sarrayAircraftVariantSection_Get(QStringList &sarrayLines) const = 0;
};

// The texture sets of one add-on.
class IVariantTextureMetaGroup
{
public:
    // Search criteria: the group's texture folder, title or variation.
    enum : int { SearchTexture = 2, SearchTitle = 3, SearchVariation = 4 };

    virtual ~IVariantTextureMetaGroup() = default;
    // True when the add-on has at least one texture group.
    virtual bool HasGroups() const = 0;
    // Looks for a group whose value of the criterion equals sValue (letter
    // case ignored), passing over the group whose key is lngSkipKey (0: none).
    // True with the first match's key. For SearchTexture the value is the
    // full path of a candidate texture folder ("...\Texture.3\"), matched
    // against the folder each group plans for its textures.
    virtual bool Search(int enumCriterion, const QString &sValue, qint32 lngSkipKey, qint32 &lngMatchKey) const = 0;
};
