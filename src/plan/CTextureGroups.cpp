/*
 * Collects the texture files of each texture folder in an add-on and works out which installed
 * aircraft they fit. Files are mapped first, which fills a group's list of texture names;
 * installed texture folders are then offered to the groups, which compare their contents with that
 * list and record the aircraft that fit. Offering them before the mapping would compare against
 * incomplete lists. The same collection also tells the aircraft variant operations whether a
 * texture folder, title or variation is already planned.
 */
#include "plan/CTextureGroups.h"

#include "addonmodel/CAddon_Item.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modFileKinds.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "plan/PlanGroupCollections.h"
#include "startup/modGlobals_App.h"

#include <optional>

namespace {

// A list that holds at least one element.
QStringList AtLeastOne(const QStringList &in) { return in.isEmpty() ? QStringList{QString()} : in; }

// Selects the field that Search compares. The last three criteria serve the variant operations,
// and an unknown number gives no value instead of an empty text.
std::optional<QString> TextureField(const CTextureGroup &g, int criterion)
{
    switch (criterion) {
    case CTextureMetaGroup::ByKey:
        return QString::number(g.lngKey);
    case CTextureMetaGroup::ByZipFolderEntry:
        return g.sZIPFolderEntry;
    case CTextureMetaGroup::ByTexture:
        return g.sTexture;
    case CTextureMetaGroup::ByTitle:
        return g.sTitle;
    case CTextureMetaGroup::ByVariation:
        return g.sVariation;
    default:
        return std::nullopt;
    }
}

} // namespace

// --- one texture group -------------------------------------------------------------

CTextureGroup::CTextureGroup()
    : sTitle(UiText_NotSelected()), sVariation(UiText_NotSelected()), sPanel(UiText_NotSelected()),
      sPanelAliasEntry(UiText_NotSelected()), sSound(UiText_NotSelected()), sSoundAliasEntry(UiText_NotSelected()),
      sTexture(UiText_NotSelected())
{
}

// An empty list is stored as one empty element, so code that reads the first element or takes the
// size less one needs no special case.
void CTextureGroup::Array_sarrayAircraftVariantSection_Set(const QStringList &in) { m_variantSection = AtLeastOne(in); }
void CTextureGroup::Array_sarrayAddonTextureItems_Set(const QStringList &in)
{
    m_textureItems = AtLeastOne(in);
    // The name sets still describe the old list; clearing the flag makes the next Add rebuild
    // them.
    m_textureKeysValid = false;
}
void CTextureGroup::Array_sarrayCompatibleAircraftFolders_Set(const QStringList &in)
{
    m_compatibleFolders = AtLeastOne(in);
}
namespace {

// Names made only of characters below 0x80 can be compared through a simple lower-case key; others
// need Qt's full case-insensitive comparison.
bool textureName_IsAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Changes only A to Z, by adding 32: 'A' is 65 and becomes 97, 'a'. Thus "Wing.BMP" and "wing.bmp"
// share one key.
QString textureName_AsciiKey(const QString &text)
{
    QString key = text;
    for (QChar &c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return key;
}

} // namespace

void CTextureGroup::Array_sarrayAddonTextureItems_Add(const QString &sFilename)
{
    // As Array_Item_AppendUnique, without comparing a plain ASCII name with
    // every listed one: an add-on's textures all come here.
    const QString text = String_Trim(sFilename);
    // Empty and non-ASCII names take the slower path. It may change the list without updating the
    // sets, so they are marked stale.
    if (text.isEmpty() || !textureName_IsAscii(text)) {
        Array_Item_AppendUnique(sFilename, m_textureItems);
        m_textureKeysValid = false;
        return;
    }
    // Files a listed name under the set or the list that later checks consult; both the rebuild
    // and the append use it, so they sort names alike.
    const auto keep = [this](const QString &name) {
        if (textureName_IsAscii(name))
            m_textureAsciiKeys.insert(textureName_AsciiKey(name));
        else
            m_textureOtherNames.append(name);
    };
    // The rebuild is put off until a name needs checking, so a run of additions pays for it about
    // once. The empty element of a new list lands in the set too, but cannot block a name, as
    // empty texts have already left.
    if (!m_textureKeysValid) {
        m_textureAsciiKeys.clear();
        m_textureOtherNames.clear();
        for (const QString &name : std::as_const(m_textureItems))
            keep(name);
        m_textureKeysValid = true;
    }
    if (m_textureAsciiKeys.contains(textureName_AsciiKey(text)))
        return;
    // A non-ASCII name can still equal an ASCII one when case is ignored, because the Kelvin sign,
    // for example, folds to "k". The key set cannot show this, so these names are compared one by
    // one.
    for (const QString &name : std::as_const(m_textureOtherNames))
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return;
    const qsizetype before = m_textureItems.size();
    bool slot0Used = false;
    Array_Item_Append(text, m_textureItems, slot0Used, true);
    // Growth from 3 to 4 means the last element is the new name and the sets can simply be
    // extended. If the size stays at 1, the name did not become an extra element, so the sets are
    // rebuilt next time.
    if (m_textureItems.size() == before + 1)
        keep(m_textureItems.last());
    else
        m_textureKeysValid = false;
}
void CTextureGroup::Array_sarrayCompatibleAircraftFolders_Add(const QString &sItem)
{
    Array_Item_AppendUnique(sItem, m_compatibleFolders);
}

std::shared_ptr<CTextureGroup> CTextureGroup::Clone() const
{
    // The new object's variant view points to itself through its member initializer; a plain
    // member copy would leave it pointing at the original. The texture name sets are not copied
    // either: their flag starts false, so the clone's first Add builds them from the copied list.
    auto c = std::make_shared<CTextureGroup>();
    c->lngKey = lngKey;
    c->lngKey_AssociatedSceneryGroup = lngKey_AssociatedSceneryGroup;
    c->sZIPFolderEntry = sZIPFolderEntry;
    c->sTextureDefaultFolder = sTextureDefaultFolder;
    c->enumTextureInstallationMethod = enumTextureInstallationMethod;
    c->boolCreateNewAircraftVariant = boolCreateNewAircraftVariant;
    c->sTitle = sTitle;
    c->sVariation = sVariation;
    c->sPanel = sPanel;
    c->sPanelAliasEntry = sPanelAliasEntry;
    c->sSound = sSound;
    c->sSoundAliasEntry = sSoundAliasEntry;
    c->sTexture = sTexture;
    c->boolAtLeastOneAddonItemIsMappedToThisGroup = boolAtLeastOneAddonItemIsMappedToThisGroup;
    c->imageAircraftPicture = imageAircraftPicture; // shared: QImage copies are shallow
    c->sAircraftPictureFile = sAircraftPictureFile;
    c->enumSelectedPictureFileType = enumSelectedPictureFileType;
    c->lngAircraftPicture_AssociatedAddonItemKey = lngAircraftPicture_AssociatedAddonItemKey;
    c->boolHaveBestAircraftPicture = boolHaveBestAircraftPicture;
    c->boolInstallGroupFiles = boolInstallGroupFiles;
    c->m_variantSection = m_variantSection;
    c->m_textureItems = m_textureItems;
    c->m_compatibleFolders = m_compatibleFolders;
    return c;
}

bool CTextureGroup::HasSingleCompatibleAircraftMate(QString &sCompatibileAircraftFolder) const
{
    // Cleared first so that a false result leaves no old folder behind. A new group's list also
    // has size 1, but its element is empty and therefore counts as no aircraft.
    sCompatibileAircraftFolder.clear();
    if (m_compatibleFolders.size() == 1)
        sCompatibileAircraftFolder = m_compatibleFolders.first();
    return !sCompatibileAircraftFolder.isEmpty();
}

bool CTextureGroup::MapAircraftTextureFilesToTextureGroup(const QStringList &sarrayTextureFiles)
{
    if (sarrayTextureFiles.isEmpty() || sarrayTextureFiles.first().isEmpty())
        return false;
    // The folder of the first path stands for the whole list, so the paths must come from one
    // folder. It is joined directly to the texture names below, which relies on it ending in a
    // separator.
    const QString folder = Path_GetFolder(sarrayTextureFiles.first());
    const QString aircraftFolder = AircraftPath_Part_Get(folder, 0, true);
    if (Array_Item_Find(m_compatibleFolders, aircraftFolder, true, true) > 0)
        return true;

    // This is the last index, one less than the number of names. For a single name it is 0, and
    // the loop's test of upper avoids dividing by it.
    const int upper = int(m_textureItems.size()) - 1;
    int found = 0;
    int missing = 0;
    for (int i = 0; i <= upper; ++i) {
        if (sarrayTextureFiles.contains(folder + m_textureItems.at(i), Qt::CaseInsensitive)) {
            ++found;
        } else {
            ++missing;
            // One missing file among few decides at once.
            if (upper > 0 && double(missing) / upper <= 0.8)
                break;
        }
    }
    // With two names upper is 1: a miss gives 1/1 = 1, above 0.8, so the loop goes on, and one hit
    // then makes 1/1, which fits. A group without textures has one empty name, which gives the
    // bare folder, counts as missing and does not fit.
    const bool fits = (missing == 0 && found >= upper) || (missing > 0 && double(found) / missing > 0.8);
    if (fits)
        Array_sarrayCompatibleAircraftFolders_Add(aircraftFolder);
    return fits;
}

// --- the texture groups of an add-on ------------------------------------------------

bool CTextureMetaGroup::AtLeastOneAddonItemIsMappedToATextureGroup() const
{
    return plan_groups::AnyMapped(colTextureMetaGroup);
}

std::shared_ptr<CTextureGroup> CTextureMetaGroup::GetTextureGroupForTextureKey(qint32 lngTextureKey) const
{
    return plan_groups::ByKey(colTextureMetaGroup, lngTextureKey);
}

qint32 CTextureMetaGroup::MapAddonItemToTextureGroup(CAddon_Item &item) const
{
    // Aircraft and panel mapping must come first, or their files would be taken as textures here.
    if (item.IsMappedToAircraft() || item.IsMappedToPanel())
        return 0;
    std::shared_ptr<CTextureGroup> group;
    for (const auto &e : colTextureMetaGroup) {
        if (e.item->sZIPFolderEntry.compare(item.sZIPFolderEntry, Qt::CaseInsensitive) == 0) {
            group = e.item;
            break;
        }
    }
    // As a last resort a sole group takes files from any folder.
    if (!group && colTextureMetaGroup.Count() == 1)
        group = colTextureMetaGroup.At(0);
    if (!group)
        return 0;
    item.lngKey_AssociatedTextureGroup = group->lngKey;
    group->boolAtLeastOneAddonItemIsMappedToThisGroup = true;
    // Only texture images enter the name list, since it is later matched against the .bmp and .dds
    // files of installed aircraft. Other files are mapped but do not affect that match.
    if (File_IsBMPOrDDS(item.sName))
        group->Array_sarrayAddonTextureItems_Add(item.sName);
    return group->lngKey;
}

void CTextureMetaGroup::MapAircraftTextureFileSetToTextureGroup(const QStringList &sarrayTextureFiles) const
{
    // Every group sees the set, because one installed aircraft can suit several of them. The
    // results are not needed here: each group records its own match.
    for (const auto &e : colTextureMetaGroup)
        e.item->MapAircraftTextureFilesToTextureGroup(sarrayTextureFiles);
}

void CTextureMetaGroup::Add(const std::shared_ptr<CTextureGroup> &group, bool boolAddUniquely, qint32 &lngKey)
{
    if (!group)
        return;
    if (boolAddUniquely) {
        std::shared_ptr<CTextureGroup> match;
        QStringList matches;
        if (Search(ByZipFolderEntry, *group, true, 0, match, matches)) {
            // The caller gets the key of the group already planned for this folder, and its own
            // group stays outside the collection.
            lngKey = match->lngKey;
            return;
        }
    }
    plan_groups::Add(colTextureMetaGroup, group, lngKey);
}

std::shared_ptr<CTextureMetaGroup> CTextureMetaGroup::Clone() const
{
    auto c = std::make_shared<CTextureMetaGroup>();
    for (const auto &e : colTextureMetaGroup) {
        qint32 key = 0;
        // The uniqueness check is off so that each group of the original gets a copy, even where
        // two share a folder.
        c->Add(e.item->Clone(), false, key);
    }
    return c;
}

bool CTextureMetaGroup::Search(int criterion, const CTextureGroup &templateGroup, bool boolStopAtFirstMatch,
                               qint32 lngKeyToIgnore, std::shared_ptr<CTextureGroup> &groupOfMatch,
                               QStringList &sarrayMatches) const
{
    return plan_groups::Search(colTextureMetaGroup, criterion, templateGroup, boolStopAtFirstMatch, lngKeyToIgnore,
                               groupOfMatch, sarrayMatches, TextureField);
}

bool CTextureMetaGroup::SearchByAircraftSuffix(const QString &sAircraftSuffix,
                                               std::shared_ptr<CTextureGroup> &CTextureGroupOfMatch) const
{
    // A failed search leaves a blank group with key 0 rather than null, so the return value, not
    // the pointer, tells whether something was found.
    CTextureGroupOfMatch = std::make_shared<CTextureGroup>();
    for (const auto &e : colTextureMetaGroup) {
        if (e.item->sZIPFolderEntry.endsWith(sAircraftSuffix, Qt::CaseInsensitive)) {
            CTextureGroupOfMatch = e.item;
            return true;
        }
    }
    return false;
}

bool CTextureMetaGroup::Search(int enumCriterion, const QString &sValue, qint32 lngSkipKey, qint32 &lngMatchKey) const
{
    // Only the fields that variants must not share can be searched this way; key and folder
    // criteria give false.
    if (enumCriterion != ByTexture && enumCriterion != ByTitle && enumCriterion != ByVariation)
        return false;
    CTextureGroup probe;
    // All three fields get the value, so the probe suits whichever criterion was passed. The skip
    // key lets a group look for others with the same value without finding itself.
    probe.sTexture = probe.sTitle = probe.sVariation = sValue;
    std::shared_ptr<CTextureGroup> match;
    QStringList matches;
    if (!Search(enumCriterion, probe, true, lngSkipKey, match, matches))
        return false;
    // Written only on a match; otherwise the caller's key keeps its former value.
    lngMatchKey = match->lngKey;
    return true;
}
