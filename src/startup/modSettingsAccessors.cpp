/*
 * Turns typed settings into registry text and back. Reads go through read() and writes through
 * write(); the getters parse the text with a fallback, and many then replace a value outside its
 * permitted range or set. Several savers apply the same kind of rule before writing and hand the
 * corrected value back through a reference parameter. Savers that use flagged() also leave their
 * outcome in the shared LastResultFlag, which the next such save overwrites, so it has to be
 * looked at right after the call.
 */
#include "startup/modSettingsAccessors.h"

#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsCatalogue.h"

#include "common/modFiles.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "common/modWorkArea.h"


namespace {

// When missing is left out, an absent value arrives as empty text and the caller's own parse
// fallback decides the result.
QString read(const QString &section, const QString &value, const QString &missing = QString())
{
    return Registry_GetSetting(section, value, missing);
}

// Registry_SaveSetting has already dealt with telling the user about a failure, so callers here
// only pass the result on or drop it.
bool write(const QString &section, const QString &value, const QString &text)
{
    return Registry_SaveSetting(section, value, text);
}

// Wraps a write so that its result reaches both the caller and LastResultFlag.
bool flagged(bool result)
{
    LastResultFlag = result;
    return result;
}

// The path check of the name rules (only the part below a folder the program
// derived itself is judged).
bool pathCheckPasses(const QString &path)
{
    // Name_Validate works on a separate copy that is dropped afterwards: only the verdict counts,
    // and callers keep the text they passed.
    QString cleaned = path;
    return Name_Validate(path, false, cleaned);
}

// Compares in 32 bits before narrowing, so with {1, 2} allowed 65537 gives 0, whereas narrowing
// first would turn it into 1. The allowed values must themselves fit in 16 bits.
qint16 inSetOrZero(qint32 n, std::initializer_list<qint32> allowed)
{
    for (const qint32 a : allowed)
        if (n == a)
            return qint16(n);
    return 0;
}

} // namespace

// --- Generic ---------------------------------------------------------------------

bool Registry_GetBoolean(const QString &section, const QString &value, bool defaultValue)
{
    return String_ToBoolean(read(section, value), defaultValue);
}

qint16 Registry_GetInteger(const QString &section, const QString &value, qint16 defaultValue)
{
    return String_ToInteger(read(section, value), defaultValue);
}

qint32 Registry_GetLong(const QString &section, const QString &value, qint32 defaultValue)
{
    return String_ToLong(read(section, value), defaultValue);
}

// Drops the write result and leaves LastResultFlag as it was, as Registry_SaveInteger does;
// Registry_SaveLong sets it.
void Registry_SaveBoolean(const QString &section, const QString &value, bool flag)
{
    write(section, value, Boolean_ToText(flag));
}

void Registry_SaveInteger(const QString &section, const QString &value, qint16 number)
{
    write(section, value, QString::number(number));
}

bool Registry_SaveLong(const QString &section, const QString &value, qint32 number)
{
    return flagged(write(section, value, QString::number(number)));
}

// --- Window placement -----------------------------------------------------------

namespace {
// Shared by reading and saving, so both directions apply the same limits. All values except the
// minimums are references and may come back changed.
void placementCheck(qint32 minimumWidth, qint32 minimumHeight, qint16 &state, qint32 &width, qint32 &height,
                    qint32 &top, qint32 &left)
{
    WindowState_Validate(state);
    WindowRect_ClampToWorkArea(width, height, top, left, minimumWidth, minimumHeight);
}
} // namespace

// The result is checked even when nothing usable was stored: the zeros set below then go through
// the same placement check as a stored rectangle.
void Registry_WindowState_Get(const QString &section, const QString &value, qint32 minimumWidth,
                              qint32 minimumHeight, qint16 &state, qint32 &width, qint32 &height, qint32 &top,
                              qint32 &left)
{
    const QStringList parts = read(section, value).split(QLatin1Char(','));
    state = 0;
    width = height = top = left = 0;
    // Anything but exactly five parts is ignored as a whole, so a damaged entry never mixes stored
    // numbers with zeros from absent parts. Empty text splits into one part and ends up here too.
    if (parts.size() == 5) {
        state = String_ToInteger(PathText_Trim(parts.at(0)), 0);
        width = String_ToLong(PathText_Trim(parts.at(1)), 0);
        height = String_ToLong(PathText_Trim(parts.at(2)), 0);
        top = String_ToLong(PathText_Trim(parts.at(3)), 0);
        left = String_ToLong(PathText_Trim(parts.at(4)), 0);
    }
    placementCheck(minimumWidth, minimumHeight, state, width, height, top, left);
}

// Corrects the placement before writing, and the caller's variables receive the values that were
// stored.
bool Registry_WindowState_Save(const QString &section, const QString &value, qint32 minimumWidth,
                               qint32 minimumHeight, qint16 &state, qint32 &width, qint32 &height, qint32 &top,
                               qint32 &left)
{
    placementCheck(minimumWidth, minimumHeight, state, width, height, top, left);
    // The order must match the reader: "0,800,600,10,20" means state 0, width 800, height 600, top
    // 10 and left 20.
    const QString text = QStringLiteral("%1,%2,%3,%4,%5").arg(state).arg(width).arg(height).arg(top).arg(left);
    return flagged(write(section, value, text));
}

// --- List layouts -------------------------------------------------------------------

void Columns_Complete(QStringList &columns, const QString &listName)
{
    // A layout holding both headings is kept as it is, whatever other columns it has or lacks.
    // Without one of them the code below replaces the whole list and does not merge: "Name,Size"
    // for lvwFiles becomes Name, Size, Date, Order.
    if (columns.contains(QStringLiteral("Name"), Qt::CaseInsensitive) &&
        columns.contains(QStringLiteral("Order"), Qt::CaseInsensitive))
        return;
    if (listName == QLatin1String("lvwFiles") || listName == QLatin1String("lvwZIPItems")) {
        columns = {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"), QStringLiteral("Order")};
        return;
    }
    if (listName == QLatin1String("lvwRecentItems")) {
        columns = {QStringLiteral("Name"), QStringLiteral("Date Added"), QStringLiteral("Order")};
        return;
    }
    // Layouts of these lists are returned unchanged even without Name or Order, and may be empty,
    // so their users must cope with that. List names are compared with letter case, unlike the
    // headings.
    static const QStringList selfCompleting = {
        QStringLiteral("lvwAddonImportItems"), QStringLiteral("lvwAddonItems"), QStringLiteral("lvwAddons"),
        QStringLiteral("lvwAircraft"),         QStringLiteral("lvwPanels"),     QStringLiteral("lvwSounds"),
        QStringLiteral("lvwSoundItems"),       QStringLiteral("lvwGeneric"),    QStringLiteral("lvwScenery"),
        QStringLiteral("lvwFSCFGFiles")};
    if (selfCompleting.contains(listName))
        return;
    columns = {QStringLiteral("Name"), QStringLiteral("Order")};
}

// Blank parts are dropped, so "Name, ,Order" gives two headings. An empty setting leaves the list
// empty, and Columns_Complete then supplies the defaults for lists that have them.
QStringList Registry_Columns_Get(const QString &section, const QString &value, const QString &listName)
{
    QStringList columns;
    const QString text = read(section, value);
    if (!text.isEmpty())
        for (const QString &part : text.split(QLatin1Char(',')))
            if (const QString heading = PathText_Trim(part); !heading.isEmpty())
                columns.append(heading);
    Columns_Complete(columns, listName);
    return columns;
}

// The caller's list is completed in place, so it matches the stored text afterwards. Headings are
// joined by commas, so a heading containing one would be read back as two.
bool Registry_Columns_Save(const QString &section, const QString &value, QStringList &columns,
                           const QString &listName)
{
    Columns_Complete(columns, listName);
    return flagged(write(section, value, columns.join(QLatin1Char(','))));
}

QString Registry_SortBy_Get(const QString &section, const QString &value)
{
    return read(section, value);
}

bool Registry_SortBy_Save(const QString &section, const QString &value, const QString &heading)
{
    return flagged(write(section, value, heading));
}

// The default is given twice: as text for a value that is absent, and as a bool for text that
// cannot be converted. Both must agree.
bool Registry_SortDescending_Get(const QString &section, const QString &value)
{
    return String_ToBoolean(read(section, value, QStringLiteral("False")), false);
}

bool Registry_SortDescending_Save(const QString &section, const QString &value, bool flag)
{
    return flagged(write(section, value, Boolean_ToText(flag)));
}

bool Registry_ShowIcons_Get(const QString &section, const QString &value, bool defaultValue)
{
    return String_ToBoolean(read(section, value, Boolean_ToText(defaultValue)), defaultValue);
}

bool Registry_ShowIcons_Save(const QString &section, const QString &value, bool flag)
{
    return flagged(write(section, value, Boolean_ToText(flag)));
}

// The comparison is exact, so "list" in small letters also gives "Details".
QString Registry_ViewType_Get(const QString &section, const QString &value)
{
    return read(section, value) == QLatin1String("List") ? QStringLiteral("List") : QStringLiteral("Details");
}

// Everything except "List" is changed to "Details" in the caller's variable as well as in the
// setting.
bool Registry_ViewType_Save(const QString &section, const QString &value, QString &viewType)
{
    if (viewType != QLatin1String("List"))
        viewType = QStringLiteral("Details");
    return flagged(write(section, value, viewType));
}

bool Registry_PreviewImages_Get(const QString &section, const QString &value)
{
    return String_ToBoolean(read(section, value, QStringLiteral("True")), true);
}

bool Registry_PreviewImages_Save(const QString &section, const QString &value, bool flag)
{
    return flagged(write(section, value, Boolean_ToText(flag)));
}

bool Registry_DefaultSelectAll_Get(const QString &section, const QString &value)
{
    return String_ToBoolean(read(section, value, QStringLiteral("True")), true);
}

bool Registry_DefaultSelectAll_Save(const QString &section, const QString &value, bool flag)
{
    return flagged(write(section, value, Boolean_ToText(flag)));
}

qint32 Registry_ViewStyle_Get(const QString &section, const QString &value)
{
    return String_ToLong(read(section, value, QStringLiteral("0")), 0);
}

bool Registry_ViewStyle_Save(const QString &section, const QString &value, qint32 style)
{
    return Registry_SaveLong(section, value, style);
}

// Negative sizes become 0 here and not on saving, so -20 can be stored but is read as 0.
qint32 Registry_PaneSize_Get(const QString &section, const QString &value)
{
    return qMax<qint32>(0, String_ToLong(read(section, value, QStringLiteral("0")), 0));
}

bool Registry_PaneSize_Save(const QString &section, const QString &value, qint32 size)
{
    return Registry_SaveLong(section, value, size);
}

qint16 Registry_ZipViewMode_Get(const QString &section, const QString &value)
{
    return inSetOrZero(Registry_GetInteger(section, value, 0), {0, 1});
}

// A mode other than 0 or 1 becomes 0, for the caller too.
bool Registry_ZipViewMode_Save(const QString &section, const QString &value, qint16 &mode)
{
    mode = inSetOrZero(mode, {0, 1});
    return flagged(write(section, value, QString::number(mode)));
}

// The default depends on the caller, so empty text is settled before parsing. Accepted filters are
// 0 to 2: with defaultToOne set, "2" gives 2 and "7" gives 1.
qint16 Registry_ItemFilter_Get(const QString &section, const QString &value, bool defaultToOne)
{
    const qint16 d = defaultToOne ? 1 : 0;
    const QString text = read(section, value);
    if (text.isEmpty())
        return d;
    // The fallback -1 lies outside the accepted range, so text that is no number takes the default
    // instead of passing for filter 0.
    const qint32 n = String_ToLong(text, -1);
    return (n >= 0 && n <= 2) ? qint16(n) : d;
}

void Registry_ItemFilter_Save(const QString &section, const QString &value, qint32 filter)
{
    Registry_SaveLong(section, value, filter);
}

// Only 1 and 2 come back as stored; anything else, absent or unreadable text included, gives 0.
qint16 Registry_PicturePresentation_Get(const QString &section, const QString &value)
{
    return inSetOrZero(String_ToLong(read(section, value), 0), {1, 2});
}

// Stores the number unchecked; the getter does the filtering.
void Registry_PicturePresentation_Save(const QString &section, const QString &value, qint32 number)
{
    Registry_SaveLong(section, value, number);
}

qint16 Registry_AircraftTitleChecks_Get(const QString &section, const QString &value)
{
    return inSetOrZero(String_ToLong(read(section, value), 0), {1, 2});
}

void Registry_AircraftTitleChecks_Save(const QString &section, const QString &value, qint32 number)
{
    Registry_SaveLong(section, value, number);
}

// Accepts 1 to 50; both 0 and 51 become 50, the upper limit, and not the nearest bound.
qint32 RecentMaximumItems_Validate(qint32 number)
{
    return number >= 1 && number <= 50 ? number : 50;
}

// Two different fallbacks apply: an absent setting gives 10, while a stored number out of range,
// such as 80, gives 50.
qint32 Registry_RecentMaximumItems_Get(const QString &section, const QString &value)
{
    return RecentMaximumItems_Validate(Registry_GetLong(section, value, 10));
}

bool Registry_RecentMaximumItems_Save(const QString &section, const QString &value, qint32 &number)
{
    number = RecentMaximumItems_Validate(number);
    return flagged(write(section, value, QString::number(number)));
}

// An absent setting gives 1, but text that cannot be converted gives -1, so callers can meet a
// value outside the usual choices. No range check follows.
qint16 Registry_YesFileReplacementMethod_Get(const QString &section, const QString &value)
{
    return String_ToInteger(read(section, value, QStringLiteral("1")), -1);
}

bool Registry_YesFileReplacementMethod_Save(const QString &section, const QString &value, qint16 method)
{
    return flagged(write(section, value, QString::number(method)));
}

// --- Folders ------------------------------------------------------------------------

QString Registry_LastFolder_Get(const QString &section, const QString &value)
{
    QString programFolder = Path_ProgramFolder_Get();
    return Folder_DeepestExisting_Get(read(section, value), &programFolder);
}

// The folder that the search returns, not the one asked for, is stored and handed back to the
// caller.
bool Registry_LastFolder_Save(const QString &section, const QString &value, QString &folder)
{
    QString programFolder = Path_ProgramFolder_Get();
    folder = Folder_DeepestExisting_Get(folder, &programFolder);
    return flagged(write(section, value, folder));
}

// The stored text is reduced to its folder part and ended with a backslash before the check. The
// default is returned exactly as the caller gave it, so it should already have the form the caller
// needs.
QString Registry_ReportFolder_Get(const QString &section, const QString &value, const QString &defaultFolder)
{
    const QString folder = Path_AddBackslash(Path_GetFolder(read(section, value, defaultFolder)));
    if (folder.isEmpty() || !pathCheckPasses(folder))
        return defaultFolder;
    return folder;
}

bool Registry_ReportFolder_Save(const QString &section, const QString &value, const QString &text)
{
    return flagged(write(section, value, text));
}

// Judges only the last folder, after removing a closing backslash: "Airplanes\Panel\" is refused,
// "Airplanes\Panels\" is allowed.
bool AutoPlaceFolderName_IsAllowed(const QString &name)
{
    const QString last = Path_GetFileName(Path_WithoutBackslash(name));
    return last.compare(QLatin1String("Panel"), Qt::CaseInsensitive) != 0 &&
           last.compare(QLatin1String("Sound"), Qt::CaseInsensitive) != 0;
}

// The value name selects the default, and a name that is none of the three known ones has an empty
// default. Stored text failing a check is replaced by that default as a whole.
QString Registry_AutoPlaceFolderName_Get(const QString &section, const QString &value)
{
    const bool panels = value.compare(RegValue_AutoPlacePanelsFolderName(), Qt::CaseInsensitive) == 0;
    const bool sounds = value.compare(RegValue_AutoPlaceSoundsFolderName(), Qt::CaseInsensitive) == 0;
    QString def;
    if (panels)
        def = QStringLiteral("Airplanes\\Panels\\");
    else if (sounds)
        def = QStringLiteral("Airplanes\\Sounds\\");
    else if (value.compare(RegValue_AutoPlaceSceneryFolderName(), Qt::CaseInsensitive) == 0)
        def = AddonSceneryFolder;
    const QString text = Path_AddBackslash(read(section, value, def));
    if (!pathCheckPasses(text))
        return def;
    // The ban on "Panel" and "Sound" as last folder applies to the panel and sound settings only;
    // a scenery folder may have such a name.
    if ((panels || sounds) && !AutoPlaceFolderName_IsAllowed(text))
        return def;
    return text;
}

// Trims the right end only and checks nothing else; an unsuitable name is caught when it is read.
void Registry_AutoPlaceFolderName_Save(const QString &section, const QString &value, const QString &name)
{
    write(section, value, PathText_TrimRight(name));
}

// Flag and folder are independent: the folder is filled in even when the flag is False, and a
// folder failing the path check becomes the program folder.
void Registry_ArchiveAddonZipFile_Get(bool &flag, QString &folder)
{
    flag = Registry_GetBoolean(RegSection_AddonInstallation(), RegValue_ArchiveAddonZipFile(), false);
    const QString programFolder = Program_Folder_Get();
    folder = read(RegSection_AddonInstallation(), RegValue_ArchiveAddonZipFileFolder(), programFolder);
    if (!pathCheckPasses(folder))
        folder = programFolder;
}

// Makes two separate writes; LastResultFlag holds the result of the second, the folder's.
void Registry_ArchiveAddonZipFile_Save(bool flag, const QString &folder)
{
    write(RegSection_AddonInstallation(), RegValue_ArchiveAddonZipFile(), Boolean_ToText(flag));
    flagged(write(RegSection_AddonInstallation(), RegValue_ArchiveAddonZipFileFolder(), folder));
}

// The closing backslash is added on reading, since saving stores the folder as given.
QString Registry_AFCADFolder_Get()
{
    return Path_AddBackslash(read(RegSection_ProgramIdentity(), RegValue_AFCADFolder()));
}

bool Registry_AFCADFolder_Save(const QString &folder)
{
    return flagged(write(RegSection_ProgramIdentity(), RegValue_AFCADFolder(), folder));
}

QString Registry_TrafficToolsFolder_Get()
{
    return Path_AddBackslash(read(RegSection_ProgramIdentity(), RegValue_TrafficToolsFolder()));
}

bool Registry_TrafficToolsFolder_Save(const QString &folder)
{
    return flagged(write(RegSection_ProgramIdentity(), RegValue_TrafficToolsFolder(), folder));
}

// --- Single settings ------------------------------------------------------------------

qint16 Registry_WindowPrompting_Get()
{
    return Registry_GetInteger(RegSection_AITrafficManagement(), RegValue_WindowPrompting(), 1);
}

void Registry_WindowPrompting_Save(qint16 prompting)
{
    Registry_SaveInteger(RegSection_AITrafficManagement(), RegValue_WindowPrompting(), prompting);
}

qint16 Registry_FileOpenType_Get()
{
    const qint16 type = Registry_GetInteger(RegSection_FileRelated(), RegValue_FileOpenType(), 0);
    return (type < 0 || type > 2) ? 0 : type;
}

// A type outside 0 to 2 is set to 0 in the caller's variable before it is stored.
void Registry_FileOpenType_Save(qint16 &type)
{
    if (type < 0 || type > 2)
        type = 0;
    Registry_SaveInteger(RegSection_FileRelated(), RegValue_FileOpenType(), type);
}

// Levels 1 and 6 are the only ones accepted: a stored 9 gives defaultLevel, which is itself
// returned unchecked.
qint16 Registry_ZipCompressionLevel_Get(const QString &section, const QString &value, qint16 defaultLevel)
{
    const qint16 level = Registry_GetInteger(section, value, defaultLevel);
    return (level == 1 || level == 6) ? level : defaultLevel;
}

// Saving has no caller default to fall back on, so any other level becomes 1.
bool Registry_ZipCompressionLevel_Save(const QString &section, const QString &value, qint16 &level)
{
    if (level != 1 && level != 6)
        level = 1;
    return flagged(write(section, value, QString::number(level)));
}

// An absent setting gives 3100, while a stored delay outside 500 to 5200 gives 2300; both ends of
// the range are accepted.
qint16 Registry_SplashScreenDelay_Get(const QString &section, const QString &value)
{
    const qint16 delay = Registry_GetInteger(section, value, 3100);
    return (delay < 500 || delay > 5200) ? 2300 : delay;
}

void Registry_SplashScreenDelay_Save(const QString &section, const QString &value, qint16 &delay)
{
    if (delay < 500 || delay > 5200)
        delay = 2300;
    Registry_SaveInteger(section, value, delay);
}

// 0 is kept as a value of its own; other widths below 64, negative ones included, are raised to
// 64, so 10 gives 64. There is no upper limit.
void Registry_ThumbnailMaxWidth_Get(qint32 &width)
{
    width = Registry_GetLong(RegSection_AddonInstallation(), RegValue_ThumbnailMaxWidth(), 0);
    if (width != 0 && width < 64)
        width = 64;
}

void Registry_ThumbnailMaxWidth_Save(qint32 &width)
{
    if (width != 0 && width < 64)
        width = 64;
    // Written in full: a width beyond the 16-bit range is still a valid Long on reading.
    write(RegSection_AddonInstallation(), RegValue_ThumbnailMaxWidth(), QString::number(width));
}

qint16 Registry_GroupNamingOption_Get(const QString &section)
{
    return Registry_GetInteger(section, RegValue_GroupNamingOption(), 0);
}

// Goes through Registry_SaveLong and so sets LastResultFlag, although nothing is returned.
void Registry_GroupNamingOption_Save(const QString &section, qint32 option)
{
    Registry_SaveLong(section, RegValue_GroupNamingOption(), option);
}

// One entry point for both directions: mode 1 stores text and returns an empty string, leaving the
// outcome in LastResultFlag; mode 0 ignores text and returns the stored category. Any other mode
// touches nothing and returns an empty string.
QString Registry_ProgramOptionsCategory_Access(int mode, const QString &text)
{
    const QString value = QStringLiteral("Program Options Category");
    if (mode == 1) {
        flagged(write(RegSection_Startup(), value, text));
        return QString();
    }
    if (mode == 0)
        return read(RegSection_Startup(), value);
    return QString();
}
