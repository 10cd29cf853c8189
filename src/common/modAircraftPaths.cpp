/*
 * Works out from a path which aircraft, mission, gauge or scenery folder it belongs to, by the
 * folder names in it. Most functions first reduce the path to cleaned parts with SafeParts, then
 * PathParts_Mark finds the special folders, and the result is joined again from chosen parts,
 * often below a configured root such as AirplanesFolder or MissionsFolder. Aircraft categories are
 * recognised through the shared list AircraftFolderNames, so AircraftFolders_Load must have run
 * before paths are analysed, and again when the folders change.
 */
#include "common/modAircraftPaths.h"

#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modUniqueNames.h"
#include "platform/Drives.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"

#include <QVarLengthArray>

QStringList AircraftFolders;
// The last folder name of each entry in AircraftFolders, or a single empty string when there is
// none. PathParts_Mark takes a part for a category only if it is listed here.
QStringList AircraftFolderNames;

namespace {

const QChar AircraftPathBs = QLatin1Char('\\');

// Tells real parts from the list with one empty string that SafeParts returns for a path with
// nothing usable in it.
bool HasContent(const QStringList &parts) { return parts.size() > 1 || (!parts.isEmpty() && !parts.first().isEmpty()); }

bool IsDrivePart(const QString &part)
{
    return part.size() == 2 && part.at(0).isLetter() && part.at(1) == QLatin1Char(':');
}

// The parts of a folder path that may take part in a target folder: ".",
// "..", empty and dot-only parts dropped, a leading "\" or "/" ignored, and a
// drive kept only as the path's own first part.
QStringList SafeParts(const QString &folderPath)
{
    QString p = PathText_TrimLeft(folderPath);
    // Both slash kinds become "\" before the leading ones are stripped and the path is split, so
    // "/Sim/Jet" and "\Sim\Jet" give the same parts.
    p.replace(QLatin1Char('/'), AircraftPathBs);
    while (p.startsWith(AircraftPathBs))
        p.remove(0, 1);
    QStringList raw{QString()};
    Path_Split(p, raw);
    QStringList parts;
    for (int i = 0; i < raw.size(); ++i) {
        const QString &part = raw.at(i);
        // A ".." is dropped, not resolved: "A\..\B" gives A and B, so the result cannot climb
        // above the folder it is later joined to.
        if (Name_TrimTrailingDotsBlanks(part).isEmpty())
            continue;
        if (part.contains(QLatin1Char(':'))) {
            // i counts the raw parts, so a drive that follows a dropped part is not taken for the
            // path's own: ".\D:\Jet" gives only Jet.
            if (i != 0 || !IsDrivePart(part))
                continue;
        }
        parts.append(part);
    }
    // The list is never returned empty, which lets callers use first() without a test.
    if (parts.isEmpty())
        parts.append(QString());
    return parts;
}

// The part is the name, or the name followed by "." and more (letter case ignored).
bool IsNamed(QStringView part, QLatin1String name)
{
    if (part.size() == name.size())
        return part.compare(name, Qt::CaseInsensitive) == 0;
    // With "Panel", the part "panel.night" matches, but "Panels" does not, because the character
    // after the name must be a dot.
    return part.size() > name.size() && part.at(name.size()) == QLatin1Char('.')
           && part.left(name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

// Where the special folders stand among a path's parts (-1: not there): the
// first SimObjects, the first category folder, else the first of each of
// model, panel, sound, texture and missions; cutAt is the last of those five.
struct PartMarks {
    int simObjects = -1;
    int category = -1;
    int model = -1, panel = -1, sound = -1, texture = -1, missions = -1;
    int cutAt = -1;
};

// Takes both string lists and arrays of views, so the quick and the long way to a folder name
// share the same rules. Each part fills at most one mark, and only the first match of a kind
// counts. With Airplanes as a category, the parts SimObjects, Airplanes, Jet, Panel.1 and Texture
// give simObjects 0, category 1, panel 3, texture 4 and cutAt 4.
template <typename Parts>
PartMarks PathParts_Mark(const Parts &parts)
{
    PartMarks m;
    for (int i = 0; i < int(parts.size()); ++i) {
        const QStringView p(parts.at(i));
        if (m.simObjects < 0 && p.compare(QLatin1String("SimObjects"), Qt::CaseInsensitive) == 0) {
            // A category, SimObjects or a repeated special folder does not move cutAt; only the
            // first hit of the five content folders does.
            m.simObjects = i;
        } else if (m.category < 0 && !p.isEmpty() && AircraftFolderNames.contains(p, Qt::CaseInsensitive)) {
            // The test for an empty part matters because AircraftFolderNames may hold one empty
            // string, which would make an empty part a category.
            m.category = i;
        } else if (m.model < 0 && IsNamed(p, QLatin1String("Model"))) {
            m.model = m.cutAt = i;
        } else if (m.panel < 0 && IsNamed(p, QLatin1String("Panel"))) {
            m.panel = m.cutAt = i;
        } else if (m.sound < 0 && IsNamed(p, QLatin1String("Sound"))) {
            m.sound = m.cutAt = i;
        } else if (m.texture < 0 && IsNamed(p, QLatin1String("texture"))) {
            m.texture = m.cutAt = i;
        } else if (m.missions < 0
                   && (p.compare(QLatin1String("Missions"), Qt::CaseInsensitive) == 0
                       || p.compare(QLatin1String("mission"), Qt::CaseInsensitive) == 0)) {
            m.missions = m.cutAt = i;
        }
    }
    return m;
}

// The marks of PathParts_Mark together with the folder names as written in the path. The indexes
// refer to the parts before any cut, so they can lie past the end of a shortened list.
struct Analysis {
    int simObjects = -1;
    int category = -1;
    int missions = -1;
    QString model, panel, sound, texture;
    bool modelFound = false, panelFound = false, soundFound = false, textureFound = false;
    int cutAt = -1;
};

// Finds the special folders in the parts; with cut, the parts end before the
// last model, panel, sound, texture or missions folder.
Analysis PathParts_Analyse(QStringList &parts, bool cut)
{
    Analysis a;
    if (!HasContent(parts))
        return a;
    const PartMarks m = PathParts_Mark(parts);
    a.simObjects = m.simObjects;
    a.category = m.category;
    a.missions = m.missions;
    a.cutAt = m.cutAt;
    // The names are copied before the cut below, which removes at least the part at cutAt.
    const auto take = [&](int at, QString &name, bool &found) {
        found = at >= 0;
        if (found)
            name = parts.at(at);
    };
    take(m.model, a.model, a.modelFound);
    take(m.panel, a.panel, a.panelFound);
    take(m.sound, a.sound, a.soundFound);
    take(m.texture, a.texture, a.textureFound);
    // A special folder in first place is not cut, since no parts would be left.
    if (cut && a.cutAt > 0)
        parts = parts.mid(0, a.cutAt);
    return a;
}

// The parts of a folder path that SafeParts keeps as they are written: an
// ASCII drive, then parts separated by single "\" up to a final "\", none of
// them beginning or ending with a blank or made of dots and blanks alone, no
// ":" or "/" past the drive. False (parts unusable) for any other path.
bool PlainFolderParts(const QString &path, QVarLengthArray<QStringView, 16> &parts)
{
    const qsizetype n = path.size();
    // The shortest path let through has four characters; its last one must be a backslash, so the
    // loop closes every part itself.
    if (n < 4 || path.at(1) != QLatin1Char(':') || path.at(2) != AircraftPathBs || path.at(n - 1) != AircraftPathBs)
        return false;
    const char16_t drive = path.at(0).unicode();
    if (!((drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z')))
        return false;
    const QStringView view(path);
    // The parts are views into path and stay usable only while that string lives unchanged. After
    // a False the array may already hold some of them.
    parts.append(view.left(2));
    qsizetype start = 3;
    bool dotsAndBlanks = true;
    for (qsizetype i = 3; i < n; ++i) {
        const char16_t c = view.at(i).unicode();
        if (c == u'\\') {
            // dotsAndBlanks is still true when two backslashes meet, as nothing has cleared it.
            // This is tested first, so start and i - 1 are then read only for a part that has
            // characters.
            if (dotsAndBlanks || view.at(start) == QLatin1Char(' ') || view.at(i - 1) == QLatin1Char(' '))
                return false; // also an empty part
            parts.append(view.mid(start, i - start));
            start = i + 1;
            dotsAndBlanks = true;
        } else if (c == u':' || c == u'/') {
            return false;
        } else if (c != u'.' && c != u' ') {
            dotsAndBlanks = false;
        }
    }
    return true;
}

} // namespace

QString AircraftPath_LastFolderName_Get(const QString &path)
{
    QVarLengthArray<QStringView, 16> parts;
    // The quick way avoids a string for each part. For "C:\Sim\Jet\panel\" the parts are C:, Sim,
    // Jet and panel, cutAt is 3 and last is 2, which gives Jet.
    if (PlainFolderParts(path, parts)) {
        // The parts end before the last special folder found, as PathParts_Analyse cuts them.
        const int cutAt = PathParts_Mark(parts).cutAt;
        const qsizetype last = (cutAt > 0 ? cutAt : parts.size()) - 1;
        // Only the drive left: the long way says what that gives.
        if (last >= 1)
            return parts.at(last).toString();
    }
    return AircraftPath_Part_Get(path, 1, true);
}

bool AircraftFolder_IsFixedExcluded(const QString &folder)
{
    // With an empty root the test below would look for "Misc\" alone and match such a folder
    // anywhere on the disk.
    if (SimObjectsFolder.isEmpty())
        return false;
    // The names are tied to SimObjectsFolder and end in a backslash, so "Misc\" and all below it
    // match but "Miscellaneous\" does not.
    for (const char *name : {"Animals\\", "Boats\\", "GroundVehicles\\", "Misc\\"})
        if (folder.contains(SimObjectsFolder + QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

void AircraftFolders_Load()
{
    // The two standard folders come first and are listed whether or not they exist on disk; the
    // folders found below SimObjectsFolder are added after them.
    AircraftFolders = QStringList{SimObjectsFolder + FolderName_Airplanes() + AircraftPathBs,
                                  SimObjectsFolder + FolderName_Rotorcraft() + AircraftPathBs};
    QStringList subfolders{QString()};
    QString root = SimObjectsFolder;
    if (!root.isEmpty())
        Folder_Subfolders_Get(root, subfolders, true);
    for (const QString &folder : std::as_const(subfolders)) {
        // The list starts with one empty string, which is skipped here if it is still there.
        if (folder.isEmpty() || AircraftFolder_IsFixedExcluded(folder))
            continue;
        Array_Item_AppendUnique(folder, AircraftFolders);
    }
    // The names are derived from AircraftFolders, so they must be rebuilt whenever that list
    // changes, or path analysis would go by old categories.
    AircraftFolderNames_Load();
}

void AircraftFolderNames_Load()
{
    AircraftFolderNames = QStringList{QString()};
    for (const QString &folder : std::as_const(AircraftFolders)) {
        const QStringList parts = Path_Split(folder);
        const QString last = PathText_Trim(parts.last());
        if (last.isEmpty())
            continue;
        // The first name replaces the empty placeholder and later ones are appended, so the list
        // has at least one entry after loading.
        if (AircraftFolderNames.size() == 1 && AircraftFolderNames.first().isEmpty())
            AircraftFolderNames[0] = last;
        else
            AircraftFolderNames.append(last);
    }
}

// Kinds 1 and 2 build the path without looking at the disk and leave exists False, which then says
// nothing about the file. Any other kind tries three names in order and takes the first that
// exists.
QString AircraftCfg_Path_Get(const QString &folder, int kind, bool &exists)
{
    exists = false;
    const QString f = folder.isEmpty() ? folder : Path_AddBackslash(folder);
    if (kind == 1)
        return f + FileName_AircraftCfg();
    if (kind == 2)
        return f + FileName_SimCfg();
    for (const QString &name : {FileName_AircraftCfg(), FileName_SimCfg(), FileName_HiddenCfg()}) {
        if (File_Exists(f + name)) {
            exists = true;
            return f + name;
        }
    }
    // None was found: the caller gets the standard name with exists False, usable as the place for
    // a new file.
    return f + FileName_AircraftCfg();
}

QString AircraftCfg_FileName_Get(const QString &path)
{
    const QString name = Path_GetFileName(path);
    return name.isEmpty() ? FileName_AircraftCfg() : name;
}

QString PathParts_Join(const QStringList &parts, int from, int to)
{
    // Both ends are inclusive: parts A, B, C from 1 to 2 give "B\C". A "to" outside the list gives
    // an empty string, a negative "from" counts as 0, and a "from" above "to" also gives an empty
    // string.
    if (to >= parts.size() || to < 0)
        return QString();
    QString r;
    for (int i = qMax(0, from); i <= to; ++i) {
        if (i > qMax(0, from))
            r += AircraftPathBs;
        r += parts.at(i);
    }
    return r;
}

// Kinds: 0 the aircraft folder, 1 its name, 2 its configuration file, 3 to 5 the panel, sound and
// texture folder names, 6 everything below the category, 7 the part after SimObjects, 8 the path
// from SimObjects on. With lastPart the aircraft is the last part alone, else all parts after the
// category.
QString AircraftPath_Part_Get(const QString &path, int kind, bool lastPart)
{
    if (path.isEmpty())
        return QString();
    QStringList parts = SafeParts(Path_GetFolder(path));
    // Kind 6 wants the content folders too, so it alone reads the parts uncut.
    const Analysis a = PathParts_Analyse(parts, kind != 6);
    const int last = int(parts.size()) - 1;
    // Without a category folder the aircraft lies below AirplanesFolder: a
    // drive of the path's own does not go with it.
    const bool leadingDrive = IsDrivePart(parts.first());
    // For "D:\Sim\SimObjects\Airplanes\Jets\One\panel\", with Airplanes as a category at index 3,
    // the cut leaves last at 5. The index is 4 and the tail "Jets\One\", or with lastPart 5 and
    // "One\".
    int aircraftIndex = lastPart ? last : (a.category >= 0 ? a.category + 1 : 0);
    if (a.category < 0 && leadingDrive && aircraftIndex == 0)
        aircraftIndex = 1;
    const QString tail = Path_AddBackslash(PathParts_Join(parts, aircraftIndex, last));
    // The aircraft folder, for the kinds that ask for it.
    const auto folder = [&]() -> QString {
        // With a category the path keeps its own root, even outside the simulator; without one,
        // "D:\Jet\" becomes AirplanesFolder followed by "Jet\".
        return a.category >= 0 ? PathParts_Join(parts, 0, a.category) + AircraftPathBs + tail : AirplanesFolder + tail;
    };
    switch (kind) {
    case 0:
        return folder();
    case 1:
        return Path_WithoutBackslash(tail);
    case 2: {
        bool exists = false;
        const QString r = AircraftCfg_Path_Get(folder(), 3, exists);
        // The string result leaves no room for whether the file exists, so that goes into the
        // global LastResultFlag, which only this kind sets.
        LastResultFlag = exists;
        return r;
    }
    case 3:
        return a.panel;
    case 4:
        return a.sound;
    case 5:
        return a.texture;
    case 6: {
        if (a.category < 0)
            return QString();
        QString r;
        for (int i = a.category + 1; i <= last; ++i)
            r += parts.at(i) + AircraftPathBs;
        return r;
    }
    case 7:
        // simObjects was found before the cut, so the part after it may be gone; the bound keeps
        // at() inside the list.
        return a.simObjects >= 0 && a.simObjects + 1 <= last ? parts.at(a.simObjects + 1) : QString();
    case 8:
        return a.simObjects >= 0 ? PathParts_Join(parts, a.simObjects, last) : QString();
    default:
        return QString();
    }
}

// Gives the kind 7 part of AircraftPath_Part_Get with a backslash, followed by the kind 6 parts,
// from a single analysis instead of two.
QString AircraftPath_CategoryAndParts_Get(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QStringList parts = SafeParts(Path_GetFolder(path));
    // Kind 6 reads the parts whole; kind 7 reads them as the cut leaves them.
    const Analysis a = PathParts_Analyse(parts, false);
    const int last = int(parts.size()) - 1;
    // Stands in for the last index kind 7 would see: for SimObjects, Airplanes, Jet, panel, cutAt
    // is 3 and lastCut 2, while the loop below still runs to 3. With Airplanes as a category the
    // result is "Airplanes\Jet\panel\".
    const int lastCut = a.cutAt > 0 ? a.cutAt - 1 : last;
    QString name = a.simObjects >= 0 && a.simObjects + 1 <= lastCut ? parts.at(a.simObjects + 1) : QString();
    if (!name.isEmpty())
        name += AircraftPathBs;
    if (a.category >= 0)
        for (int i = a.category + 1; i <= last; ++i)
            name += parts.at(i) + AircraftPathBs;
    return name;
}

QString AddonCfgPath_Resolve(const QString &configurationFilePath, const QString &reference)
{
    if (configurationFilePath.isEmpty() || reference.isEmpty())
        return QString();
    // A reference with its own drive is complete and does not depend on the configuration file's
    // place.
    if (Path_HasDriveRoot(reference))
        return Path_AddBackslash(reference);
    QString r = reference;
    Path_RemoveLeadingBackslash(r);
    Path_RemoveBackslash(r);
    // A reference without "..\" climbs one level for each backslash in it: "panel" stays in the
    // aircraft folder, "Other\panel" becomes "..\Other\panel". One that already climbs gets a
    // single further level, so "..\Other\panel" becomes "..\..\Other\panel".
    if (!PathText_Lower(r).contains(QLatin1String("..\\")))
        r = QStringLiteral("..\\").repeated(r.count(AircraftPathBs)) + r;
    else
        r = QStringLiteral("..\\") + r;
    return Path_Relative_Resolve(AircraftPath_Part_Get(configurationFilePath, 0, false), r);
}

QString AddonCfgPath_ResolveInsideSimulator(const QString &configurationFilePath, const QString &reference)
{
    const QString r = AddonCfgPath_Resolve(configurationFilePath, reference);
    // An empty result stands both for an unusable reference and for one that leads outside the
    // simulator folder.
    return Path_IsInsideSimulatorFolder(r) ? r : QString();
}

QString AircraftPath_RelativeReference_Get(const QString &path1, const QString &path2, int kind)
{
    const QString a = AircraftPath_Part_Get(path1, 0, false);
    const QString b = AircraftPath_Part_Get(path2, 0, false);
    QString r = Path_Relative_Get(a, b);
    // Getting the first folder back means no relative way was made, so the second path's parts
    // below its category are used instead.
    if (r.compare(a, Qt::CaseInsensitive) == 0)
        return AircraftPath_Part_Get(path2, 6, false);
    const qsizetype up = r.indexOf(QLatin1String("..\\"));
    // Takes off one level, which AddonCfgPath_Resolve puts back: "..\Other\" is stored as
    // "Other\", and with a panel folder "panel.1" and kind 3 the result is "Other\panel.1".
    if (up >= 0)
        r.remove(up, 3);
    QString result = Path_AddBackslash(r) + AircraftPath_Part_Get(path2, kind, false);
    // When the second path has no folder of the asked kind, the text still ends in a backslash,
    // which is taken off here.
    Path_RemoveBackslash(result);
    return result;
}

namespace {

// The parts of a path in a mission tree and where its category stands in
// them; start is past the last part when the path names no category.
struct MissionParts {
    QStringList parts;
    int start = 0;
    bool valid = false;
    bool inMissionsFolder = false; // the path has a "Missions" part of its own
    // A single part is taken for the mission, not the category, so at least two are needed.
    bool namesCategory() const { return parts.size() > 1 && start <= int(parts.size()) - 1; }
};

MissionParts MissionParts_Get(const QString &path)
{
    MissionParts m;
    if (path.isEmpty())
        return m;
    m.parts = SafeParts(Path_GetFolder(path));
    // Category and mission become folder names under MissionsFolder: a drive
    // part ("D:") is never one of them.
    if (IsDrivePart(m.parts.first())) {
        // Removing the drive may empty the list; the empty string put back keeps first() valid and
        // makes HasContent refuse the path below.
        m.parts.removeFirst();
        if (m.parts.isEmpty())
            m.parts.append(QString());
    }
    if (!HasContent(m.parts))
        return m;
    // Uncut, because a mission may lie below a folder named like a content folder, and start must
    // index the full list.
    const Analysis a = PathParts_Analyse(m.parts, false);
    m.inMissionsFolder = a.missions >= 0;
    m.start = m.inMissionsFolder ? a.missions + 1 : 0;
    m.valid = true;
    return m;
}

} // namespace

bool MissionPath_Category_IsNamed(const QString &path)
{
    const MissionParts m = MissionParts_Get(path);
    // "Missions\Night Strike\" is a mission laid out without its category.
    return m.valid && m.inMissionsFolder && m.start + 1 <= int(m.parts.size()) - 1;
}

void MissionPath_Parts_Get(const QString &path, QString &folder, QString &category, QString &mission, bool unique)
{
    // The results are cleared before path is read, so path must not be the same string as one of
    // them. They stay empty for an unusable path.
    folder.clear();
    category.clear();
    mission.clear();
    const MissionParts m = MissionParts_Get(path);
    if (!m.valid)
        return;
    const QStringList &parts = m.parts;
    const int last = int(parts.size()) - 1;
    const int start = m.start;
    category = m.namesCategory() ? parts.at(start) : QStringLiteral("Pilot For Hire");
    // "Missions\Strike\Dawn\" gives category Strike and mission Dawn; "Strike\" alone gives the
    // default category and mission Strike; "Missions\Strike\" gives category Strike and the
    // default mission.
    if (parts.size() > 1)
        mission = start + 1 <= last ? parts.at(start + 1) : QStringLiteral("My Mission");
    else
        mission = parts.first();
    folder = MissionsFolder + category + AircraftPathBs + mission + AircraftPathBs;
    if (unique) {
        const QString free = Folder_Unique_Get(folder, true);
        // When the folder is taken, the free one is split again so that category and mission match
        // its name. Passing False ends the recursion after this one step.
        if (free.compare(folder, Qt::CaseSensitive) != 0)
            MissionPath_Parts_Get(free, folder, category, mission, false);
    }
}

QString GaugesPath_SubFolder_Get(const QString &path, bool onlyGaugePaths)
{
    if (path.isEmpty())
        return QString();
    // A quick text test that spares the split; "MyGauges\" passes it and is turned away below,
    // where a whole part must be named Gauges.
    if (onlyGaugePaths && !path.contains(QLatin1String("gauges"), Qt::CaseInsensitive))
        return QString();
    const QStringList parts = SafeParts(path);
    int start = -1;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts.at(i).compare(QLatin1String("Gauges"), Qt::CaseInsensitive) == 0) {
            start = i + 1;
            // Nothing follows the gauges folder, so there is no subfolder to name.
            if (start >= parts.size())
                return QString();
            break;
        }
    }
    if (start < 0) {
        if (onlyGaugePaths)
            return QString();
        // Without a gauges folder the whole path counts as the subfolder: "D:\Pack\Dials\" gives
        // "Pack\Dials\", whereas "D:\Sim\Gauges\Pack\" gives "Pack\".
        start = 0;
    }
    QString r;
    for (int i = start; i < parts.size(); ++i) {
        // A path without a "Gauges" part keeps no drive of its own.
        if (parts.at(i).contains(QLatin1Char(':')) || parts.at(i).isEmpty())
            continue;
        r += parts.at(i) + AircraftPathBs;
    }
    return r;
}

void SceneryPath_Folders_Get(const QString &path, QString &scenery, QString &texture)
{
    // As path is read after this, it must not be the same string as either result.
    scenery.clear();
    texture.clear();
    if (path.isEmpty() || Path_GetLastPart(path).isEmpty())
        return;
    QStringList parts = SafeParts(path);
    if (!HasContent(parts))
        return;
    const QString last = parts.last();
    // Either of the twin folders leads to the same area: "World\Texture\" and "World\" both give
    // "World\scenery\" and "World\texture\".
    if (last.compare(QLatin1String("scenery"), Qt::CaseInsensitive) == 0
        || last.compare(QLatin1String("texture"), Qt::CaseInsensitive) == 0)
        parts.removeLast();
    // With nothing but "scenery" in the path the area is empty, and both results are plain
    // relative folders.
    const QString area = parts.isEmpty() ? QString() : Path_AddBackslash(parts.join(AircraftPathBs));
    scenery = area + QStringLiteral("scenery") + AircraftPathBs;
    texture = area + QStringLiteral("texture") + AircraftPathBs;
}

// Finds the first part named like a top folder of the simulator. index is written only on success,
// so the caller's value survives a False.
bool PathParts_SimulatorFolder_Find(const QStringList &parts, int &index)
{
    // Entries must be in lower case: each part is lowered before an exact comparison, so an entry
    // with a capital would never match.
    static const QStringList topLevel = {
        "addon scenery", "autogen", "categories", "config", "dialogs", "effects", "flights", "fonts", "fsweb",
        "gauges", "lessons", "licenses", "messages", "missions", "propdefs", "rewards", "scenery", "script",
        "shadershlsl", "simobjects", "sound", "substitutions", "texture", "uires", "weather"};
    for (int i = 0; i < parts.size(); ++i) {
        if (topLevel.contains(parts.at(i).toLower())) {
            index = i;
            return true;
        }
    }
    return false;
}

QString FolderName_AddonTypeWord_Remove(int addonTypeCode, const QString &folderName)
{
    QString r = folderName;
    const QString word = AddonType_Name_Get(addonTypeCode);
    if (!word.isEmpty())
        r.remove(word, Qt::CaseInsensitive);
    r.remove(QLatin1Char('.'));
    Path_RemoveBackslash(r);
    return r;
}

QString String_RemovePrefix(const QString &text, const QString &marker)
{
    if (!text.contains(marker, Qt::CaseInsensitive))
        return QString();
    return text.mid(marker.size());
}
