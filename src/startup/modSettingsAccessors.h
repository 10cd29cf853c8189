#pragma once

#include <QString>
#include <QStringList>

// Typed access to the settings of modSettingsCatalogue.h. Every reader takes
// the caller's default, never fails and never shows anything: a missing value
// or a text that does not convert gives the documented default. Every writer
// goes through Registry_SaveSetting. Writers described as "flag" also store
// their write's result in LastResultFlag. In-out arguments are corrected in
// place, so the caller sees the value that was written.

// --- Generic --------------------------------------------------------------
// "True"/"False" in any case, or a number (0 false, other true).
bool Registry_GetBoolean(const QString &section, const QString &value, bool defaultValue);
// 16-bit; out of range counts as not convertible.
qint16 Registry_GetInteger(const QString &section, const QString &value, qint16 defaultValue);
qint32 Registry_GetLong(const QString &section, const QString &value, qint32 defaultValue);
void Registry_SaveBoolean(const QString &section, const QString &value, bool flag);
void Registry_SaveInteger(const QString &section, const QString &value, qint16 number);
// Flag.
bool Registry_SaveLong(const QString &section, const QString &value, qint32 number);

// --- Window placement -------------------------------------------------------
// Window state text "state,width,height,top,left" (twips). On reading, a text
// that is not five parts gives zeros, a part that is not a number 0. Reading
// and writing both apply WindowState_Validate and WindowRect_ClampToWorkArea
// (common/modWorkArea.h) with the minimum size.
void Registry_WindowState_Get(const QString &section, const QString &value, qint32 minimumWidth,
                              qint32 minimumHeight, qint16 &state, qint32 &width, qint32 &height, qint32 &top,
                              qint32 &left);
// Flag.
bool Registry_WindowState_Save(const QString &section, const QString &value, qint32 minimumWidth,
                               qint32 minimumHeight, qint16 &state, qint32 &width, qint32 &height, qint32 &top,
                               qint32 &left);

// --- List layouts -------------------------------------------------------------
// Column headings joined by ",". A list lacking "Name" or "Order" (any case)
// is completed by the list's name: "lvwFiles" and "lvwZIPItems" get Name, Size,
// Date, Order; "lvwRecentItems" Name, Date Added, Order; the lists that
// complete themselves (lvwAddons, lvwAircraft, ...) stay as they are; any
// other list becomes Name, Order.
QStringList Registry_Columns_Get(const QString &section, const QString &value, const QString &listName);
bool Registry_Columns_Save(const QString &section, const QString &value, QStringList &columns,
                           const QString &listName); // flag
void Columns_Complete(QStringList &columns, const QString &listName);

QString Registry_SortBy_Get(const QString &section, const QString &value);
bool Registry_SortBy_Save(const QString &section, const QString &value, const QString &heading); // flag
bool Registry_SortDescending_Get(const QString &section, const QString &value);
bool Registry_SortDescending_Save(const QString &section, const QString &value, bool flag); // flag
bool Registry_ShowIcons_Get(const QString &section, const QString &value, bool defaultValue);
bool Registry_ShowIcons_Save(const QString &section, const QString &value, bool flag); // flag
// "List" (exact case) is kept; anything else is "Details".
QString Registry_ViewType_Get(const QString &section, const QString &value);
bool Registry_ViewType_Save(const QString &section, const QString &value, QString &viewType); // flag
bool Registry_PreviewImages_Get(const QString &section, const QString &value);
bool Registry_PreviewImages_Save(const QString &section, const QString &value, bool flag); // flag
bool Registry_DefaultSelectAll_Get(const QString &section, const QString &value);
bool Registry_DefaultSelectAll_Save(const QString &section, const QString &value, bool flag); // flag
qint32 Registry_ViewStyle_Get(const QString &section, const QString &value);
bool Registry_ViewStyle_Save(const QString &section, const QString &value, qint32 style); // flag
// Splitter positions; negative reads as 0.
qint32 Registry_PaneSize_Get(const QString &section, const QString &value);
bool Registry_PaneSize_Save(const QString &section, const QString &value, qint32 size); // flag
// 0 or 1; anything else 0.
qint16 Registry_ZipViewMode_Get(const QString &section, const QString &value);
bool Registry_ZipViewMode_Save(const QString &section, const QString &value, qint16 &mode); // flag
// 0, 1 or 2; an empty, other or unreadable value gives 1 when defaultToOne, else 0.
qint16 Registry_ItemFilter_Get(const QString &section, const QString &value, bool defaultToOne);
void Registry_ItemFilter_Save(const QString &section, const QString &value, qint32 filter);
// 1 or 2; anything else 0.
qint16 Registry_PicturePresentation_Get(const QString &section, const QString &value);
void Registry_PicturePresentation_Save(const QString &section, const QString &value, qint32 number);
qint16 Registry_AircraftTitleChecks_Get(const QString &section, const QString &value);
void Registry_AircraftTitleChecks_Save(const QString &section, const QString &value, qint32 number);
// How many recent items a file window keeps: 1 to 50 as stored, any other
// number 50, missing or not a number 10. The recent-items manager applies
// the same rule through RecentMaximumItems_Validate.
qint32 Registry_RecentMaximumItems_Get(const QString &section, const QString &value);
bool Registry_RecentMaximumItems_Save(const QString &section, const QString &value, qint32 &number); // flag
qint32 RecentMaximumItems_Validate(qint32 number); // 1 to 50 kept, anything else 50
// Missing reads 1; a text that is not a number reads -1.
qint16 Registry_YesFileReplacementMethod_Get(const QString &section, const QString &value);
bool Registry_YesFileReplacementMethod_Save(const QString &section, const QString &value, qint16 method); // flag

// --- Folders --------------------------------------------------------------------
// The deepest level of the stored folder that still exists, else the program folder.
QString Registry_LastFolder_Get(const QString &section, const QString &value);
bool Registry_LastFolder_Save(const QString &section, const QString &value, QString &folder); // flag
// The stored text's folder with "\"; the default when empty or not a valid path.
QString Registry_ReportFolder_Get(const QString &section, const QString &value, const QString &defaultFolder);
bool Registry_ReportFolder_Save(const QString &section, const QString &value, const QString &text); // flag
// The auto-place folders: "Airplanes\Panels\", "Airplanes\Sounds\" and the
// simulator's add-on scenery folder by default; a stored name that is not a
// valid path, or a panels or sounds name refused by AutoPlaceFolderName_IsAllowed,
// gives the default.
QString Registry_AutoPlaceFolderName_Get(const QString &section, const QString &value);
// False when the name's last part is "Panel" or "Sound" (any case).
bool AutoPlaceFolderName_IsAllowed(const QString &name);
void Registry_AutoPlaceFolderName_Save(const QString &section, const QString &value, const QString &name);
void Registry_ArchiveAddonZipFile_Get(bool &flag, QString &folder);
void Registry_ArchiveAddonZipFile_Save(bool flag, const QString &folder); // flag: the folder's write
// The stored folder with "\" added (empty stays empty).
QString Registry_AFCADFolder_Get();
bool Registry_AFCADFolder_Save(const QString &folder); // flag
QString Registry_TrafficToolsFolder_Get();
bool Registry_TrafficToolsFolder_Save(const QString &folder); // flag

// --- Single settings -------------------------------------------------------------
qint16 Registry_WindowPrompting_Get();
void Registry_WindowPrompting_Save(qint16 prompting);
// 0..2, else 0.
qint16 Registry_FileOpenType_Get();
void Registry_FileOpenType_Save(qint16 &type);
// 1 or 6; a stored other level gives the default; saving another level writes 1.
qint16 Registry_ZipCompressionLevel_Get(const QString &section, const QString &value, qint16 defaultLevel);
bool Registry_ZipCompressionLevel_Save(const QString &section, const QString &value, qint16 &level); // flag
// 500..5200 ms; missing 3100; outside the range 2300.
qint16 Registry_SplashScreenDelay_Get(const QString &section, const QString &value);
void Registry_SplashScreenDelay_Save(const QString &section, const QString &value, qint16 &delay);
// 0 (no limit) or at least 64.
void Registry_ThumbnailMaxWidth_Get(qint32 &width);
void Registry_ThumbnailMaxWidth_Save(qint32 &width);
qint16 Registry_GroupNamingOption_Get(const QString &section);
void Registry_GroupNamingOption_Save(const QString &section, qint32 option);
// Mode 1 writes the text (flag) and returns ""; mode 0 returns the stored
// text; other modes do nothing and return "".
QString Registry_ProgramOptionsCategory_Access(int mode, const QString &text);
