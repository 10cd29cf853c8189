// The area operations of the scenery library: add, remove, re-layer, find.
// None writes the file; the caller saves.
#include "simconfig/CSceneryCfgMgr.h"

#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <algorithm>
#include <cmath>

namespace {

QString flagWord(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// One line of the "Confirm Scenery Area Update" question: tab, label, two tabs, value.
// A tab, the label, two tabs (one after the longer "Required="), the value.
QString questionLine(const QString &label, const QString &value)
{
    const QString gap = label == QLatin1String("Required=") ? QStringLiteral("\t") : QStringLiteral("\t\t");
    return QStringLiteral("\t") + label + gap + value + QStringLiteral("\r\n");
}

} // namespace

// Walks the areas in collection order and returns the first whose resolved sLocal equals the path
// as trimmed, lower-case text. Only the area's side is resolved against SimulatorFolder, so the
// caller must pass a full path, and a final backslash counts in the comparison. A folder above or
// below the wanted one is no match. keyToIgnore lets an area that is being edited pass over
// itself.
bool CSceneryCfgMgr::SceneryItem_SearchByPath(const QString &path, CSceneryCfgItemPtr &item,
                                              qint32 keyToIgnore) const
{
    // The caller's pointer is replaced before the search, so after a false result it is not null
    // but holds a blank item; test the return value, not the pointer. SceneryItem_SearchByTitle
    // leaves null instead.
    item = std::make_shared<CSceneryCfgItem>();
    if (m_items->IsEmpty())
        return false;
    const QString wanted = path.trimmed().toLower();
    for (const auto &it : *m_items) {
        // An area without a Local value has no folder to compare here, even when its sRemote is
        // set.
        if (it->sLocal.trimmed().isEmpty())
            continue;
        const QString folder = Path_Relative_Resolve(SimulatorFolder, it->sLocal.trimmed()).trimmed().toLower();
        if (folder == wanted && it->lngKey != keyToIgnore) {
            item = it;
            return true;
        }
    }
    return false;
}

// Compares whole titles, ignoring case but not surrounding blanks, and hands back the first match.
// An empty title finds nothing, so untitled areas do not count as duplicates of each other.
bool CSceneryCfgMgr::SceneryItem_SearchByTitle(const QString &title, CSceneryCfgItemPtr &item,
                                               qint32 keyToIgnore) const
{
    item.reset();
    if (m_items->IsEmpty() || title.isEmpty())
        return false;
    for (const auto &it : *m_items) {
        if (it->sTitle.compare(title, Qt::CaseInsensitive) == 0 && it->lngKey != keyToIgnore) {
            item = it;
            return true;
        }
    }
    return false;
}

// Returns 0 when lngSceneryConfigurationFile is 0 or the folder is empty or SceneryFolder itself,
// 2 when AddonSceneryFolder already has an area, 1 when the user declines a second area for the
// same folder, and -1 once all these checks are passed and the add has been called.
int CSceneryCfgMgr::SceneryCfg_AddArea(const QString &title, const QString &folderPath, bool active,
                                       const std::shared_ptr<QStringList> &parameters, qint32 &key)
{
    CurrentProcedureName = QStringLiteral("Public Function SceneryCfg_AddArea");
    if (lngSceneryConfigurationFile == 0 || folderPath.isEmpty() ||
        folderPath.compare(SceneryFolder, Qt::CaseInsensitive) == 0)
        return 0;

    const QString relative = Path_Relative_Get(SimulatorFolder, folderPath);
    CSceneryCfgItemPtr existing;
    if (SceneryItem_SearchByPath(folderPath, existing)) {
        // The addon scenery folder gets one area at most through this method: a second is refused
        // without asking, while for other folders the user decides.
        if (folderPath.compare(AddonSceneryFolder, Qt::CaseInsensitive) == 0)
            return 2;
        const QString prompt =
            QStringLiteral("An existing scenery area already covers the path of the files you are adding. "
                           "Add the scenery area anyway?\r\n\r\nExisting area:\r\n") +
            questionLine(QStringLiteral("Area="), existing->sArea) +
            questionLine(QStringLiteral("Title="), existing->sTitle) +
            questionLine(QStringLiteral("Local="), existing->sLocal) +
            questionLine(QStringLiteral("Active="), flagWord(existing->boolEnabled)) +
            questionLine(QStringLiteral("Required="), flagWord(existing->boolRequired)) +
            questionLine(QStringLiteral("Layer="), QString::number(existing->intLayer)) +
            QStringLiteral("\r\nProposed new area:\r\n") + questionLine(QStringLiteral("Title="), title) +
            questionLine(QStringLiteral("Local="), relative) + questionLine(QStringLiteral("Active="), flagWord(active)) +
            QStringLiteral("\r\nPress Yes to add the proposed new scenery area or press No to leave the scenery "
                           "library configuration as it is.");
        // The second button, No, is the default, so pressing Enter leaves the library unchanged.
        if (MsgBox(prompt, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm Scenery Area Update")) !=
            vbYes)
            return 1;
    }

    auto item = std::make_shared<CSceneryCfgItem>();
    item->boolEnabled = active;
    item->boolRequired = false;
    if (parameters)
        item->colOtherLines = parameters;
    // The new area goes above all others: with a highest layer of 12 and a highest area of 15 it
    // gets layer 13 and the section for area 16.
    item->intLayer = intHighestLayer + 1;
    item->sArea = Area_GetSectionString(intHighestArea + 1);
    item->sLocal = relative;
    item->sTitle = title;
    // The counters move only after the item is in the collection, so a failed add uses up no
    // number.
    if (SceneryItem_Add(item, false, key)) {
        ++intHighestLayer;
        ++intHighestArea;
    }
    return -1;
}

// The two subfolders are built by plain joining, so AddonSceneryFolder has to end with a
// backslash. Entries can be empty when a folder is not set, which SceneryFolder_IsNeverRemoved
// allows for.
void CSceneryCfgMgr::SceneryFoldersToNeverRemove_Get(QStringList &folders) const
{
    folders = QStringList{SceneryFolder.trimmed(), AddonSceneryFolder.trimmed(),
                          (AddonSceneryFolder + QStringLiteral("Scenery\\")).trimmed(),
                          (AddonSceneryFolder + QStringLiteral("Texture\\")).trimmed()};
}

// Takes back the two increments of SceneryCfg_AddArea. Both removal methods call it once, after
// the item has really left the collection.
bool CSceneryCfgMgr::Counters_Lower()
{
    intHighestLayer = std::abs(intHighestLayer - 1);
    intHighestArea = std::abs(intHighestArea - 1);
    return true;
}

// Compares the whole folder text, ignoring case and outer blanks. An addon's own folder below
// AddonSceneryFolder is therefore not protected by its parent being on the list.
bool CSceneryCfgMgr::SceneryFolder_IsNeverRemoved(const QString &folderPath) const
{
    QStringList protectedFolders;
    SceneryFoldersToNeverRemove_Get(protectedFolders);
    const QString folder = folderPath.trimmed();
    return std::any_of(protectedFolders.cbegin(), protectedFolders.cend(), [&](const QString &f) {
        // Without the empty test an unset folder on the list would match an empty folderPath and
        // report it as protected.
        return !f.isEmpty() && f.compare(folder, Qt::CaseInsensitive) == 0;
    });
}

// Returns -1 when an area was removed, 2 for a protected folder and 0 when there is nothing to
// remove or the removal failed. Protection is tested before the search, so 2 says nothing about
// whether an area covers the folder.
int CSceneryCfgMgr::SceneryCfg_RemoveArea(const QString &folderPath)
{
    CurrentProcedureName = QStringLiteral("Public Function SceneryCfg_RemoveArea");
    if (lngSceneryConfigurationFile == 0)
        return 0;
    if (SceneryFolder_IsNeverRemoved(folderPath))
        return 2;
    CSceneryCfgItemPtr item;
    if (SceneryItem_SearchByPath(folderPath, item) && SceneryItem_RemoveByKey(item->lngKey)) {
        Counters_Lower();
        return -1;
    }
    return 0;
}

// Works by key alone and does not look at the folder, so a caller that must respect the protected
// folders has to ask SceneryFolder_IsNeverRemoved first.
bool CSceneryCfgMgr::SceneryCfg_RemoveAreaByKey(qint32 key)
{
    if (!SceneryItem_RemoveByKey(key))
        return false;
    Counters_Lower();
    return true;
}

// The collection is addressed by the key's decimal text, so key 7 is removed as "7". The counters
// are left to the callers.
bool CSceneryCfgMgr::SceneryItem_RemoveByKey(qint32 key)
{
    if (m_items->IsEmpty())
        return false;
    return m_items->Remove(QString::number(key));
}

bool CSceneryCfgMgr::Validate_SceneryAreaLayer(const QString &layerText, QString &message) const
{
    message.clear();
    const QString t = layerText.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!t.isEmpty() && ok && std::isfinite(d)) {
        // Rounding comes before the range test. With 10 areas, "2.5" counts as 2 and "10.4" as 10,
        // which pass, while "0.5" becomes 0 and "10.6" becomes 11, which fail. With no areas every
        // value fails.
        const double layer = std::nearbyint(d); // halves to even
        if (layer >= 1 && layer <= m_items->Count())
            return true;
    }
    message = QStringLiteral("Please specify layer value, a number between 1 and ") + QString::number(m_items->Count()) +
              QStringLiteral(", for this scenery area.");
    return false;
}

// Shifts the other areas by one to close the gap at the old layer and open one at the new. The
// item itself keeps its old intLayer; setting it is left to the caller, and must wait until after
// this call because the old value decides which areas shift.
bool CSceneryCfgMgr::SceneryItem_UpdateLayer(const CSceneryCfgItemPtr &item, int newLayer)
{
    // Cleared before the checks, so a refused or needless move also reads as no change.
    boolLayersWereChanged = false;
    QString message;
    if (!item || !Validate_SceneryAreaLayer(QString::number(newLayer), message))
        return false;
    const int oldLayer = item->intLayer;
    if (newLayer == oldLayer)
        return true;
    for (const auto &it : *m_items) {
        if (it == item)
            continue;
        // Moving up from 5 to 2 turns layers 2, 3 and 4 into 3, 4 and 5; moving from 2 to 4 turns
        // 3 and 4 into 2 and 3. Layers outside the two ends stay.
        if (newLayer < oldLayer && it->intLayer >= newLayer && it->intLayer <= oldLayer - 1) {
            ++it->intLayer;
            boolLayersWereChanged = true;
        } else if (newLayer > oldLayer && it->intLayer >= oldLayer + 1 && it->intLayer <= newLayer) {
            --it->intLayer;
            boolLayersWereChanged = true;
        }
    }
    return true;
}

namespace {

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// "\\server\share" (or with "/").
bool sceneryFolder_IsShare(const QString &folder)
{
    return folder.size() >= 2 && isSeparator(folder.at(0)) && isSeparator(folder.at(1));
}

// "C:\x", "C:/x" or a network share: not read against the simulator folder.
bool sceneryFolder_IsAbsolute(const QString &folder)
{
    const QString f = folder.trimmed();
    // The separator in third place is required: "C:x" or a bare "C:" does not count as absolute.
    return (f.size() >= 3 && f.at(0).isLetter() && f.at(1) == QLatin1Char(':') && isSeparator(f.at(2))) ||
           sceneryFolder_IsShare(f);
}

// A folder of the library in one comparable form: resolved against the
// simulator folder, "/" read as "\", "." and ".." applied, ending with "\";
// "" for a network share or a folder that names no drive.
QString sceneryFolder_Normal(const QString &folder)
{
    const QString f = folder.trimmed();
    if (sceneryFolder_IsShare(f))
        return QString();
    const QString normal =
        ProgramPath_Normalize(sceneryFolder_IsAbsolute(f) ? f : Path_Relative_Resolve(SimulatorFolder, f));
    // The final backslash makes a later prefix test work on whole folders: "C:\Sim\Foo\" is no
    // prefix of "C:\Sim\Foobar\".
    return normal.isEmpty() ? QString() : Path_AddBackslash(normal);
}

bool sceneryFolder_EndsWithSeparator(const QString &folder)
{
    const QString f = folder.trimmed();
    return !f.isEmpty() && isSeparator(f.back());
}

} // namespace

// Rewrites the loaded areas in place after a folder has been renamed. A value is matched by its
// text first, then by its resolved path, then in normal form, where folders below the old one
// follow too. Call it after the rename on disk, since it asks which folders exist.
bool CSceneryCfgMgr::SceneryItems_UpdateLocalPath(const QString &oldLocal, const QString &newLocal,
                                                  QList<QPair<QString, QString>> *moved)
{
    if (moved)
        moved->clear();
    const QString oldResolved = Path_Relative_Resolve(SimulatorFolder, oldLocal);
    const QString newResolved = Path_Relative_Resolve(SimulatorFolder, newLocal);
    const QString oldNormal = sceneryFolder_Normal(oldLocal);
    const QString newNormal = sceneryFolder_Normal(newLocal);
    const auto follow = [&](QString &value) {
        if (value.isEmpty())
            return;
        // An exact match takes newLocal as the caller wrote it, so a relative entry stays relative
        // if newLocal is.
        if (value.compare(oldLocal, Qt::CaseInsensitive) == 0) {
            value = newLocal;
            return;
        }
        const QString resolved = Path_Relative_Resolve(SimulatorFolder, value);
        if (!oldResolved.isEmpty() && resolved.compare(oldResolved, Qt::CaseInsensitive) == 0) {
            value = newResolved;
            return;
        }
        // The folder written another way ("/", "..", other letter case), or a
        // folder below it: the area follows the folder it lies in.
        if (oldNormal.isEmpty() || newNormal.isEmpty())
            return;
        const QString normal = sceneryFolder_Normal(value);
        if (!normal.startsWith(oldNormal, Qt::CaseInsensitive))
            return;
        // With "C:\Sim\Old\" renamed to "C:\Sim\New\", the value "C:\Sim\Old\Sub\" keeps what
        // follows the first 11 characters, "Sub\", and becomes "C:\Sim\New\Sub\".
        const QString folder = newNormal + normal.mid(oldNormal.size());
        // Equal length after the prefix test means the same folder, merely written differently.
        if (normal.size() == oldNormal.size()) {
            value = newResolved;
        } else {
            // Still where it was and not in the renamed folder: it lies in a
            // folder named as that one but for letter case, which the host
            // keeps apart, and did not move.
            if (Folder_Exists(normal) && !Folder_Exists(folder))
                return;
            // Relative stays relative; a final separator stays where it was.
            QString written =
                sceneryFolder_IsAbsolute(value) ? folder : Path_Relative_Get(SimulatorFolder, folder);
            Path_RemoveBackslash(written);
            if (sceneryFolder_EndsWithSeparator(value))
                written += QLatin1Char('\\');
            value = written;
        }
        // Only values matched in normal form get here; the two direct matches returned earlier and
        // are not listed. The old path is recorded as resolved, not as normalized, so that a
        // caller can look for the spelling the library used.
        if (moved)
            moved->append({resolved, folder});
    };
    for (const auto &it : *m_items) {
        follow(it->sLocal);
        follow(it->sRemote);
    }
    return true;
}

// Loads the library first so that numbering starts from its present highest values. With highest
// area 20 and layer 18, three groups of which the second does not update the library get 21 and
// 19, 0 and 0, 22 and 20. Counting is done on local copies: the manager's own counters do not move
// and no number is reserved.
bool CSceneryCfgMgr::SceneryMetaGroup_SetDefaultLayerValues(const QList<SceneryGroupLayerValues *> &groups)
{
    if (groups.isEmpty())
        return false;
    if (!SceneryCfg_Load())
        return false;
    int area = intHighestArea;
    int layer = intHighestLayer;
    for (SceneryGroupLayerValues *g : groups) {
        if (!g)
            continue;
        if (g->boolUpdateSceneryLibrary) {
            g->intSceneryArea = ++area;
            g->intSceneryLayer = ++layer;
        } else {
            g->intSceneryArea = 0;
            g->intSceneryLayer = 0;
        }
    }
    return true;
}
