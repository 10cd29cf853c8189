/*
 * Fills tab strips and turns a selected tab back into group numbers. Each tab stores a key and its
 * caption as tab data, and the two builders share the same steps: empty the strip, add tabs with
 * signals blocked, then select a tab with signals on, so that listeners hear of it only once the
 * strip is complete. The captions of numbered groups serve as their keys too, so the functions
 * that write them and the parser that cuts the number out must agree on the wording. The parser
 * must be given the category the strip was built for, since the key is read according to it.
 */
#include "ui/modAddonItemTabs.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modValues.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QTabBar>

namespace {

// Counts the kept characters only; the three dots come on top, so a shortened caption is 53
// characters long.
constexpr int CaptionLimit = 50;

// Each builder reads this once and keeps the answer, because it is tested both before and after
// the other tabs are added. A value that changed in between could give two "All" tabs or none.
bool allTabFirst()
{
    return Registry_GetBoolean(RegSection_AddonInstallation(), RegValue_ShowAllTabFirst(), false);
}

// A tab strip is refilled visible, in an 8-point font, without tabs.
void prepare(QTabBar *tabstrip)
{
    tabstrip->setVisible(true);
    // Works on a copy of the strip's font, so family and weight stay as they are and only the size
    // changes.
    QFont font = tabstrip->font();
    font.setPointSizeF(8);
    tabstrip->setFont(font);
    TabStrip_Tabs_Clear(tabstrip);
}

// A text of exactly 50 characters stays whole; one of 60 becomes its first 50 and "...".
QString cut(const QString &text)
{
    return text.size() > CaptionLimit ? text.left(CaptionLimit) + QStringLiteral("...") : text;
}

// The number in the key after the word and one separator character.
qint32 numberAfter(const QString &key, const QString &word)
{
    // The word is only measured, not compared, so the caller must pass the one the key starts
    // with. For "Texture Group 3" the word has 13 characters, reading starts at position 14 and
    // gives 3.
    return Value_ToLong(QVariant(key.mid(word.size() + 1).trimmed()));
}

// Runs the step on the group only if the plan has one; a null pointer simply yields no tabs.
template <class Collection, class Add> void eachOf(const std::shared_ptr<Collection> &group, Add add)
{
    if (group)
        add(*group);
}

} // namespace

void TabStrip_Tabs_Clear(QTabBar *tabstrip)
{
    const QSignalBlocker quiet(tabstrip); // a rebuilt strip reports its first selection only
    // Tabs go from the end, so the indexes of those still to be removed don't shift.
    while (tabstrip->count() > 0)
        tabstrip->removeTab(tabstrip->count() - 1);
}

// The strip selects the first tab added to it by itself and signals that, so the builders block
// signals around their calls.
int TabStrip_Tab_Add(QTabBar *tabstrip, const QString &key, const QString &caption)
{
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&")); // no access key from an outside name
    const int index = tabstrip->addTab(shown);
    // The caption is stored as it came in, because the shown text may have doubled ampersands and
    // would no longer match in a comparison. The order matters: the key is read at 0 and the
    // caption at 1.
    tabstrip->setTabData(index, QStringList{key, caption});
    return index;
}

QString TabStrip_Tab_Key(const QTabBar *tabstrip, int index)
{
    // An index out of range or a tab without data gives an empty string, as value() falls back to
    // a default.
    return tabstrip->tabData(index).toStringList().value(0);
}

QString TabStrip_Tab_Caption(const QTabBar *tabstrip, int index)
{
    return tabstrip->tabData(index).toStringList().value(1);
}

void TabStrip_Tab_Select(QTabBar *tabstrip, int index)
{
    // Lets callers ask for tab 0 without checking whether the strip has any tabs.
    if (index < 0 || index >= tabstrip->count())
        return;
    // setCurrentIndex says nothing when the index doesn't change, so the signal is sent by hand.
    // This is the usual path after a build: the strip has already made its first tab current while
    // signals were blocked.
    if (tabstrip->currentIndex() == index)
        emit tabstrip->currentChanged(index);
    else
        tabstrip->setCurrentIndex(index);
}

bool TabStrip_Tab_SelectByKey(QTabBar *tabstrip, const QString &key)
{
    if (!tabstrip)
        return false;
    for (int i = 0; i < tabstrip->count(); ++i)
        if (TabStrip_Tab_Key(tabstrip, i) == key) {
            // Stops at the first match, so one call reports one selection. Keys are compared with
            // case.
            TabStrip_Tab_Select(tabstrip, i);
            return true;
        }
    return false;
}

QString TabStrip_SelectedKey(const QTabBar *tabstrip)
{
    // A null strip and an empty one, whose current index is -1, both end as an empty key, which
    // the parser takes as "nothing selected".
    return tabstrip && tabstrip->currentIndex() >= 0 ? TabStrip_Tab_Key(tabstrip, tabstrip->currentIndex())
                                                     : QString();
}

QString GroupKey_Build(qint32 first, qint32 second)
{
    // The parser splits at the first dash, so the first number must not be negative.
    return QString::number(first) + QLatin1Char('-') + QString::number(second);
}

// The words here and in the functions below are also the keys of the tabs. The parser skips them
// by length, so a changed word must be changed there as well.
QString PanelGroup_Caption_Get(qint32 number) { return QStringLiteral("Panel ") + QString::number(number); }
QString SoundGroup_Caption_Get(qint32 number) { return QStringLiteral("Sound ") + QString::number(number); }
QString TextureGroup_Caption_Get(qint32 number) { return QStringLiteral("Texture Group ") + QString::number(number); }
QString SceneryGroup_Caption_Get(qint32 number) { return QStringLiteral("Scenery Group ") + QString::number(number); }
QString MissionGroup_Caption_Get(qint32 number) { return QStringLiteral("Mission Group ") + QString::number(number); }
QString FlightPlanGroup_Caption_Get(qint32 number) { return QStringLiteral("Flight Plan ") + QString::number(number); }
QString AFCADGroup_Caption_Get(qint32 number) { return QStringLiteral("AFCAD ") + QString::number(number); }
QString GaugesGroup_Caption_Get() { return QStringLiteral("Gauges"); }
QString OtherGroup_Caption_Get() { return QStringLiteral("Other"); }
QString DocumentationGroup_Caption_Get() { return QStringLiteral("Documentation"); }
QString MoviesGroup_Caption_Get() { return QStringLiteral("Movies"); }
QString AllGroup_Caption_Get() { return QStringLiteral("All"); }

QString AircraftTab_Caption_Get(const QString &title, const QString &secondName, const QString &key)
{
    if (!title.isEmpty())
        return cut(title);
    if (!secondName.isEmpty())
        return cut(secondName);
    // The key is passed on uncut, so even an aircraft without any name gets a readable tab such as
    // "12-3".
    return key;
}

void TabStrip_AllTab_Add(QTabBar *tabstrip)
{
    TabStrip_Tab_Add(tabstrip, AllGroup_Caption_Get(), AllGroup_Caption_Get());
}

void TabStrip_Captions_Build(QTabBar *tabstrip, const QStringList &captions, const QString &captionToSelect)
{
    if (!tabstrip)
        return;
    prepare(tabstrip);
    const bool allFirst = allTabFirst();
    {
        // Tabs are added quietly: a strip selects its first tab by itself,
        // which counts as a selection only through the steps below.
        const QSignalBlocker quiet(tabstrip);
        if (allFirst)
            TabStrip_AllTab_Add(tabstrip);
        for (const QString &caption : captions)
            TabStrip_Tab_Add(tabstrip, caption, caption);
        if (!allFirst)
            TabStrip_AllTab_Add(tabstrip);
    }
    // Runs after the blocker has gone, so the selection is reported. Tab 0 is "All" when that
    // comes first, otherwise the first caption. Without captions nothing is reported here.
    if (!captions.isEmpty())
        TabStrip_Tab_Select(tabstrip, 0);
    // Comes second, so it overrides the first tab; listeners then hear of both selections. The
    // loop doesn't stop at a match: with equal captions each is reported in turn and the last
    // stays selected.
    if (!captionToSelect.isEmpty())
        for (int i = 0; i < tabstrip->count(); ++i)
            if (TabStrip_Tab_Caption(tabstrip, i).compare(captionToSelect, Qt::CaseInsensitive) == 0)
                TabStrip_Tab_Select(tabstrip, i);
}

void tabstripAddonItems_Build(QTabBar *tabstrip, qint32 category, const CAddonInstallationDetails &plan,
                              qint32 &flightPlanTabs, qint32 &aircraftTabs, qint32 &panelTabs, qint32 &soundTabs,
                              qint32 &textureTabs, qint32 &sceneryTabs, qint32 &missionTabs, qint32 &afcadTabs)
{
    Q_UNUSED(afcadTabs)
    if (!tabstrip)
        return;
    prepare(tabstrip);
    const bool allFirst = allTabFirst();
    // Cleared for a category without a page, which then gets no "All" tab at the end.
    bool known = true;
    {
        const QSignalBlocker quiet(tabstrip);
        if (allFirst)
            TabStrip_AllTab_Add(tabstrip);
        const auto other = [&](bool show) {
            if (show)
                TabStrip_Tab_Add(tabstrip, OtherGroup_Caption_Get(), OtherGroup_Caption_Get());
        };
        // Used for tabs whose key is their caption and which have a counter. Counters are added to
        // and not reset here, so the caller sets their starting values.
        const auto numbered = [&](const QString &caption, qint32 &counter) {
            TabStrip_Tab_Add(tabstrip, caption, caption);
            ++counter;
        };
        switch (category) {
        case 0:
            eachOf(plan.CAircraftMetaGroup, [&](const CAircraftMetaGroup &meta) {
                for (int g = 0; g < meta.colAircraftMetaGroup.Count(); ++g) {
                    const auto group = meta.colAircraftMetaGroup.At(g);
                    const auto &aircraft = group->colAircraftGroup();
                    for (int a = 0; a < aircraft.Count(); ++a) {
                        // The second number is the aircraft's key in its collection, not its
                        // position, so it still names the right aircraft when keys have gaps.
                        const QString key = GroupKey_Build(group->lngKey, Value_ToLong(QVariant(aircraft.KeyAt(a))));
                        TabStrip_Tab_Add(tabstrip, key,
                                         AircraftTab_Caption_Get(aircraft.At(a)->sTitle, aircraft.At(a)->sHeader, key));
                        ++aircraftTabs;
                    }
                }
            });
            other(plan.boolNeedToShowOtherTabInAircraftStep);
            break;
        case 1:
            eachOf(plan.CPanelMetaGroup, [&](const CPanelMetaGroup &meta) {
                for (int i = 0; i < meta.colPanelMetaGroup.Count(); ++i)
                    numbered(PanelGroup_Caption_Get(meta.colPanelMetaGroup.At(i)->lngKey), panelTabs);
            });
            // Added without the counter, so panelTabs counts numbered panel groups only.
            if (plan.CAddon_ItemGroup && plan.CAddon_ItemGroup->boolFoundPanelGauge)
                TabStrip_Tab_Add(tabstrip, GaugesGroup_Caption_Get(), GaugesGroup_Caption_Get());
            other(plan.boolNeedToShowOtherTabInPanelStep);
            break;
        case 2:
            eachOf(plan.CSceneryMetaGroup, [&](const CSceneryMetaGroup &meta) {
                for (int i = 0; i < meta.colSceneryMetaGroup.Count(); ++i)
                    if (meta.colSceneryMetaGroup.At(i)->boolAtLeastOneAddonItemIsMappedToThisGroup)
                        numbered(SceneryGroup_Caption_Get(meta.colSceneryMetaGroup.At(i)->lngKey), sceneryTabs);
            });
            other(plan.boolNeedToShowOtherTabInSceneryStep);
            break;
        case 4:
            eachOf(plan.CSoundMetaGroup, [&](const CSoundMetaGroup &meta) {
                for (int i = 0; i < meta.colSoundMetaGroup.Count(); ++i)
                    numbered(SoundGroup_Caption_Get(meta.colSoundMetaGroup.At(i)->lngKey), soundTabs);
            });
            other(plan.boolNeedToShowOtherTabInSoundStep);
            break;
        case 5:
            eachOf(plan.CTextureMetaGroup, [&](const CTextureMetaGroup &meta) {
                for (int i = 0; i < meta.colTextureMetaGroup.Count(); ++i)
                    if (meta.colTextureMetaGroup.At(i)->boolAtLeastOneAddonItemIsMappedToThisGroup)
                        numbered(TextureGroup_Caption_Get(meta.colTextureMetaGroup.At(i)->lngKey), textureTabs);
            });
            other(plan.boolNeedToShowOtherTabInTexturesStep);
            break;
        case 8:
            eachOf(plan.CMissionsMetaGroup, [&](const CMissionsMetaGroup &meta) {
                for (int i = 0; i < meta.colMissionMetaGroup.Count(); ++i)
                    if (meta.colMissionMetaGroup.At(i)->boolAtLeastOneAddonItemIsMappedToThisGroup)
                        numbered(MissionGroup_Caption_Get(meta.colMissionMetaGroup.At(i)->lngKey), missionTabs);
            });
            break;
        case 10:
            eachOf(plan.CTrafficToolsMetaGroup, [&](const CTrafficToolsMetaGroup &meta) {
                // A group without flight plan statements gets no tab and isn't counted.
                for (int i = 0; i < meta.colTrafficToolsMetaGroup.Count(); ++i)
                    if (meta.colTrafficToolsMetaGroup.At(i)->FlightPlansStatements_Exist())
                        numbered(FlightPlanGroup_Caption_Get(meta.colTrafficToolsMetaGroup.At(i)->lngKey),
                                 flightPlanTabs);
            });
            break;
        case 88:
            if (plan.boolNeedToShowDocumentationTabInConfigureOtherStep)
                TabStrip_Tab_Add(tabstrip, DocumentationGroup_Caption_Get(), DocumentationGroup_Caption_Get());
            if (plan.boolNeedToShowMoviesTabInConfigureOtherStep)
                TabStrip_Tab_Add(tabstrip, MoviesGroup_Caption_Get(), MoviesGroup_Caption_Get());
            other(plan.boolNeedToShowOtherTabInConfigureOtherStep);
            break;
        default:
            known = false;
            break;
        }
        if (known && !allFirst)
            TabStrip_AllTab_Add(tabstrip);
    }
    // Signals are on again here, so this is the one selection the build reports. An empty strip,
    // as an unknown category leaves when "All" isn't first, reports nothing.
    TabStrip_Tab_Select(tabstrip, 0);
}

bool tabstripAddonItems_SelectedTab_Parse(const QTabBar *tabstrip, qint32 category, qint32 &aircraftGroupKey,
                                          qint32 &aircraftKey, qint32 &panelKey, qint32 &soundKey, qint32 &afcadKey,
                                          qint32 &flightPlanKey, qint32 &textureGroupKey, qint32 &sceneryGroupKey,
                                          qint32 &missionGroupKey)
{
    const QString key = TabStrip_SelectedKey(tabstrip);
    // Must come before the keys are zeroed, so that the caller's values survive when nothing is
    // selected.
    if (key.isEmpty())
        return false;
    // Cleared before the named tabs are tested, so no number from an earlier selection remains,
    // whichever way the function returns.
    aircraftGroupKey = aircraftKey = panelKey = soundKey = afcadKey = flightPlanKey = 0;
    textureGroupKey = sceneryGroupKey = missionGroupKey = 0;
    if (key == OtherGroup_Caption_Get() || key == AllGroup_Caption_Get() || key == DocumentationGroup_Caption_Get() ||
        key == MoviesGroup_Caption_Get())
        return false;
    switch (category) {
    case 0: {
        // "12-3" has its dash at position 2: the left part gives group 12, the rest from position
        // 3 gives aircraft 3. A key without a dash is taken as the group alone, with aircraft 0.
        const qsizetype dash = key.indexOf(QLatin1Char('-'));
        aircraftGroupKey = Value_ToLong(QVariant(dash < 0 ? key : key.left(dash)));
        aircraftKey = dash < 0 ? 0 : Value_ToLong(QVariant(key.mid(dash + 1)));
        break;
    }
    case 1:
        // "Gauges" has no number to read; it still counts as a group tab, so the result is true
        // with panelKey 0.
        if (key != GaugesGroup_Caption_Get())
            panelKey = numberAfter(key, QStringLiteral("Panel"));
        break;
    case 2:
        sceneryGroupKey = numberAfter(key, QStringLiteral("Scenery Group"));
        break;
    case 4:
        soundKey = numberAfter(key, QStringLiteral("Sound"));
        break;
    case 5:
        textureGroupKey = numberAfter(key, QStringLiteral("Texture Group"));
        break;
    case 8:
        missionGroupKey = numberAfter(key, QStringLiteral("Mission Group"));
        break;
    case 10:
        // The word is looked for anywhere and in any case, but the number is cut by counting from
        // the start, so the word must open the key: "AFCAD 4" gives 4, "Flight Plan 2" gives 2. A
        // key with neither word leaves both numbers 0.
        if (key.contains(QLatin1String("AFCAD"), Qt::CaseInsensitive))
            afcadKey = numberAfter(key, QStringLiteral("AFCAD"));
        else if (key.contains(QLatin1String("Flight Plan"), Qt::CaseInsensitive))
            flightPlanKey = numberAfter(key, QStringLiteral("Flight Plan"));
        break;
    default:
        break;
    }
    return true;
}
