#pragma once

#include <QString>
#include <QStringList>

class CAddonInstallationDetails;
class QTabBar;

// Tab strips whose tabs carry a key and a caption (a QTabBar; the caption is
// shown as plain text, an "&" in it shown as it is). The add-on item group
// tabs of the install wizard's pages are built from the installation plan
// and decoded back into group numbers; the results window's category tabs
// are built from a list of captions. Either gets an "All" tab, first when
// "Addon Installation"\"Show All Tab First" is on, else last.

// --- Keyed tabs ------------------------------------------------------------
void TabStrip_Tabs_Clear(QTabBar *tabstrip);
int TabStrip_Tab_Add(QTabBar *tabstrip, const QString &key, const QString &caption);
QString TabStrip_Tab_Key(const QTabBar *tabstrip, int index);
QString TabStrip_Tab_Caption(const QTabBar *tabstrip, int index);
// Selects the tab and reports it as the strip's click (currentChanged), also
// when it was selected already.
void TabStrip_Tab_Select(QTabBar *tabstrip, int index);
// Selects the first tab with the key as TabStrip_Tab_Select does; false when
// no tab has it.
bool TabStrip_Tab_SelectByKey(QTabBar *tabstrip, const QString &key);
// The selected tab's key; "" when no tab is selected.
QString TabStrip_SelectedKey(const QTabBar *tabstrip);

// --- Keys and captions -----------------------------------------------------
// "12-3": the aircraft tab of aircraft 3 in aircraft group 12.
QString GroupKey_Build(qint32 first, qint32 second);
QString PanelGroup_Caption_Get(qint32 number);       // "Panel <n>"
QString SoundGroup_Caption_Get(qint32 number);       // "Sound <n>"
QString TextureGroup_Caption_Get(qint32 number);     // "Texture Group <n>"
QString SceneryGroup_Caption_Get(qint32 number);     // "Scenery Group <n>"
QString MissionGroup_Caption_Get(qint32 number);     // "Mission Group <n>"
QString FlightPlanGroup_Caption_Get(qint32 number);  // "Flight Plan <n>"
QString AFCADGroup_Caption_Get(qint32 number);       // "AFCAD <n>"
QString GaugesGroup_Caption_Get();                   // "Gauges"
QString OtherGroup_Caption_Get();                    // "Other"
QString DocumentationGroup_Caption_Get();            // "Documentation"
QString MoviesGroup_Caption_Get();                   // "Movies"
QString AllGroup_Caption_Get();                      // "All"
// An aircraft tab's caption: the title, else the second name (the variant's
// section name), each cut to 50 characters and "..." when longer; else the key.
QString AircraftTab_Caption_Get(const QString &title, const QString &secondName, const QString &key);

// --- Building and reading --------------------------------------------------
void TabStrip_AllTab_Add(QTabBar *tabstrip);
// One tab per caption (key and caption alike) plus "All"; the first tab is
// selected when there are captions, then every tab whose caption equals
// captionToSelect (case ignored).
void TabStrip_Captions_Build(QTabBar *tabstrip, const QStringList &captions, const QString &captionToSelect);

// Rebuilds the group tabs of the page of the category (0 aircraft, 1 panel,
// 2 scenery, 4 sound, 5 texture, 8 mission, 10 AI traffic, 88 other) from
// the plan; each counter grows by one for every tab of its kind. The AFCAD
// counter stays as it is: no AFCAD tab is built. The first tab is selected.
void tabstripAddonItems_Build(QTabBar *tabstrip, qint32 category, const CAddonInstallationDetails &plan,
                              qint32 &flightPlanTabs, qint32 &aircraftTabs, qint32 &panelTabs, qint32 &soundTabs,
                              qint32 &textureTabs, qint32 &sceneryTabs, qint32 &missionTabs, qint32 &afcadTabs);

// Decodes the selected tab's key for the category. False, the keys left
// alone, without a tab strip or a selected tab; False with every key 0 for
// "Other", "All", "Documentation" and "Movies"; True for a group tab (keys 0
// where the key names none). A number that does not read raises error 13.
bool tabstripAddonItems_SelectedTab_Parse(const QTabBar *tabstrip, qint32 category, qint32 &aircraftGroupKey,
                                          qint32 &aircraftKey, qint32 &panelKey, qint32 &soundKey, qint32 &afcadKey,
                                          qint32 &flightPlanKey, qint32 &textureGroupKey, qint32 &sceneryGroupKey,
                                          qint32 &missionGroupKey);
