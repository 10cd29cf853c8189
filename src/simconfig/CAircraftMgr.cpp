// The aircraft manager's walk of the simulator's aircraft tree, its lists and
// the aircraft filter file.
#include "simconfig/CAircraftMgr.h"
#include "common/modTextCompare.h"
#include "simconfig/IAircraftVariantServices.h"

#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modFolderListings.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modTextFiles.h"
#include "common/modValues.h"
#include "platform/Drives.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants_Sections.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>

#include <optional>

namespace {

// The walk lets pending events run now and then, inside a busy guard only,
// and never user input: a click or key press could start work on the lists
// the walk is filling.
void walkYield()
{
    if (Busy_YieldDue())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

const QString kFilterFileName = QStringLiteral("AExclude.txt");

void emptyMgrList(QStringList &list)
{
    list = QStringList{QString()};
}

bool listIsEmpty(const QStringList &list)
{
    return list.isEmpty() || (list.size() == 1 && list.at(0).isEmpty());
}

// The index the next entry of a group takes (the group's first list and its
// slot flag); the flag is set once element 0 is taken.
qsizetype nextIndex(const QStringList &first, bool &slot0Used)
{
    if (!slot0Used && listIsEmpty(first)) {
        slot0Used = true;
        return 0;
    }
    return first.size();
}

void putAt(QStringList &list, qsizetype index, const QString &value)
{
    if (list.isEmpty())
        list.append(QString());
    // Most values go at the end.
    if (list.size() == index) {
        list.append(value);
        return;
    }
    while (list.size() <= index)
        list.append(QString());
    list[index] = value;
}

void putAt(QList<qint32> &list, qsizetype index, qint32 value)
{
    while (list.size() <= index)
        list.append(0);
    list[index] = value;
}

// Loads the panel or sound package of the configuration file into model and
// puts it into the group's lists; the index it took, -1 when there is no
// such file.
template <class Package>
qsizetype packageLoad(const QString &path, Package &model, QStringList &names, QStringList &configurationFiles,
                      QStringList &aliases, bool &slot0Used)
{
    if (!File_Exists(path))
        return -1;
    walkYield();
    model.sConfigurationFile = path;
    model.Load();
    const qsizetype i = nextIndex(names, slot0Used);
    putAt(names, i, model.sName);
    putAt(configurationFiles, i, path);
    putAt(aliases, i, model.sAlias);
    return i;
}

// The case-folded form of a name; a plain ASCII name (nearly all) folds by
// its capital letters alone, without the folding tables.
QString foldedName(const QString &name)
{
    const char16_t *units = QStringView(name).utf16();
    const qsizetype n = name.size();
    bool capitals = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] >= 0x80)
            return name.toCaseFolded();
        capitals = capitals || (units[i] >= u'A' && units[i] <= u'Z');
    }
    if (!capitals)
        return name;
    QString folded(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype i = 0; i < n; ++i)
        out[i] = units[i] >= u'A' && units[i] <= u'Z' ? char16_t(units[i] + 32) : units[i];
    return folded;
}

// A listed name that a look-up of the program path takes as it is (a name
// ending in dots or blanks loses them on look-up and may lead elsewhere).
bool hostNameIsPlain(const QString &name)
{
    return !name.isEmpty() && !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

// A listed host name that may be an aircraft configuration file's: equal to
// Aircraft.cfg, Sim.cfg or Hidden.cfg without regard to case, as the walk
// compares them. A name that is not plain ASCII is always kept (letter case
// beyond ASCII is the walk's own comparison to judge); a plain ASCII name
// keeps its length when case is ignored.
bool hostNameMayBeConfiguration(const char *hostName)
{
    static const QString names[] = {FileName_AircraftCfg(), FileName_SimCfg(), FileName_HiddenCfg()};
    qsizetype length = 0;
    for (; hostName[length]; ++length)
        if (static_cast<unsigned char>(hostName[length]) >= 0x80)
            return true;
    for (const QString &name : names)
        if (name.size() == length && QLatin1String(hostName, length).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// File times compare at whole seconds.
qint64 wholeSeconds(const QDateTime &t)
{
    return t.isValid() ? t.toSecsSinceEpoch() : 0;
}

} // namespace

CAircraftMgr::CAircraftMgr()
    : mSnapshot(std::make_unique<ProfileSnapshot>())
{
    sFILE_AIRCRAFT_FILTER_EXCLUSION = Path_SettingsFolder_Get() + kFilterFileName;
    sEXCLUDE_BY_FOLDER_NAME = QStringLiteral("EXCLUDE_BY_FOLDER_NAME");
    msDefaultFlightSection = QStringLiteral("Sim.0");
    msDefaultFlightKey = QStringLiteral("Sim");
    sBaseDefaultAircraftTitle.clear();
    for (const char *category : {"Animals\\", "Boats\\", "GroundVehicles\\", "Misc\\"})
        msarrayFixedExcludeFolders.append(String_Trim(SimObjectsFolder + QLatin1String(category)));
    emptyMgrList(msarrayTitleConflictTitles);
    emptyMgrList(msarrayTitleConflictConfigurationFiles);
    emptyMgrList(msarrayTitleConflictHeaders);
    emptyMgrList(msarrayExclusionEntries);
    Arrays_Reset();
}

CAircraftMgr::~CAircraftMgr() = default;

void CAircraftMgr::Initialize(bool boolLoadOneAircraftPerAircraftConfigurationFileIN,
                              bool boolCacheAircraftIdentitiesIN, bool boolCacheAircraftTextureFilesIN,
                              bool boolCacheAircraftStateIN, QStatusBar *stsbarFormIN,
                              CProgressBarExPtr CProgressBarExIN)
{
    boolLoadOneAircraftPerAircraftConfigurationFile = boolLoadOneAircraftPerAircraftConfigurationFileIN;
    boolCacheAircraftIdentities = boolCacheAircraftIdentitiesIN;
    boolCacheAircraftTextureFiles = boolCacheAircraftTextureFilesIN;
    boolCacheAircraftState = boolCacheAircraftStateIN;
    stsbarForm = stsbarFormIN;
    CProgressBarEx = CProgressBarExIN;
}

void CAircraftMgr::Arrays_Reset()
{
    mcolHeaders.clear();
    for (QStringList *l :
         {&msarrayAircraftNames, &msarrayAircraftConfigurationFiles, &msarrayAircraftHeaders,
          &msarrayAircraftManufacturers, &msarrayAircraftModels, &msarrayAircraftVariations, &msarrayCreatedBy,
          &msarrayAircraftRoles, &msarrayAircraftCategories, &msarrayAircraftManufacturers_Unique,
          &msarrayAircraftTextureFolders, &msarrayPanelNames, &msarrayPanelConfigurationFiles, &msarrayPanelAliases,
          &msarrayPanelFirstWindowTitles, &msarraySoundNames, &msarraySoundConfigurationFiles, &msarraySoundAliases,
          &msarraySoundAINames, &msarraySoundAIConfigurationFiles, &msarraySoundAIAliases})
        emptyMgrList(*l);
    mlngarrayAircraftState = QList<qint32>{0};
    msetManufacturersFolded = {QString()};
    mboolAircraftSlot0Used = mboolPanelSlot0Used = mboolSoundSlot0Used = mboolSoundAISlot0Used = false;
    mboolTextureSlot0Used = false;
    mCAircraft = std::make_unique<CAircraft>();
    mCPanel = std::make_unique<CPanel>();
    mCSound = std::make_unique<CSound>();
}

void CAircraftMgr::StatusText_Set(const QString &text) const
{
    SceneryStatusBar_Text_Set(stsbarForm, text);
}

// --- the walk ------------------------------------------------------------------

bool CAircraftMgr::Aircraft_LoadAll(bool boolShowStatusMessage)
{
    // A second walk would empty the lists the first one is filling.
    if (mboolWalking)
        return false;
    miLoadMode = LoadAircraft;
    if (boolShowStatusMessage) {
        MousePointer_Set(11);
        StatusText_Set(QStringLiteral("Loading aircraft..."));
    }
    Arrays_Reset();
    Aircraft_Filter_ExclusionList_Get();
    const bool walked = AircraftPanelSound_LoadAll(SimObjectsFolder);
    if (boolShowStatusMessage) {
        StatusText_Set(QString());
        MousePointer_Set(0);
    }
    return walked;
}

bool CAircraftMgr::Aircraft_LoadUntilTitlesFound(const QStringList &titles)
{
    if (mboolWalking)
        return false;
    mTitlesSought.clear();
    // As Aircraft_GetCAircraftGivenAircraftTitle looks titles up: an empty
    // one is never found, a blank one finds the first variant without a title.
    for (const QString &title : titles)
        if (!title.isEmpty())
            mTitlesSought.append(title.trimmed());
    mTitlesCheckedCount = 0;
    mboolWalkStop = false;
    mboolSeekingTitles = true;
    const auto done = qScopeGuard([this] {
        mboolSeekingTitles = false;
        mboolWalkStop = false;
        mTitlesSought.clear();
    });
    return Aircraft_LoadAll(false);
}

void CAircraftMgr::TitlesSought_Check()
{
    // Before the first entry the lists hold one empty element.
    const qsizetype count = mboolAircraftSlot0Used ? msarrayAircraftNames.size() : 0;
    for (; mTitlesCheckedCount < count && !mTitlesSought.isEmpty(); ++mTitlesCheckedCount) {
        // As Aircraft_GetCAircraftGivenAircraftTitle matches an entry.
        if (msarrayAircraftConfigurationFiles.value(mTitlesCheckedCount).isEmpty())
            continue;
        const QString title = msarrayAircraftNames.at(mTitlesCheckedCount).trimmed();
        mTitlesSought.removeIf([&title](const QString &wanted) { return SameText(title, wanted); });
    }
    mboolWalkStop = mTitlesSought.isEmpty();
}

bool CAircraftMgr::AircraftPanelSound_LoadAll(const QString &sCURRENTFOLDER)
{
    if (mboolWalking)
        return false;
    mboolWalking = true;
    msetVisitedFolders.clear();
    struct Reset {
        CAircraftMgr *m;
        ~Reset()
        {
            m->mboolWalking = false;
            m->msetVisitedFolders.clear();
        }
    } reset{this};
    Walk(Path_AddBackslash(sCURRENTFOLDER));
    return true;
}

// Folders a walk holds open at once at most: each level below them is listed
// by its path, as the descriptors a process may hold can be few.
constexpr int walkFoldersHeldAtMost = 16;

void CAircraftMgr::Walk(const QString &folder, const QString &knownHost, bool below, HostWalkFolder *opened)
{
    walkYield();

    // The host path is resolved once per folder; a subfolder whose listed
    // name a look-up takes as it is lies at its parent's host path + name.
    const QString host = knownHost.isEmpty() ? FilePath_Host(folder) : knownHost;

    // A folder reached again through a link is not walked again (a link to an
    // ancestor would otherwise never end).
    const auto firstVisit = [this](const FolderId &id) {
        if (msetVisitedFolders.contains(id))
            return false;
        msetVisitedFolders.insert(id);
        return true;
    };
    const auto firstVisitByStat = [&]() {
        const HostFileStat self = HostFile_Stat(host);
        return !self.exists || firstVisit(FolderId{self.device, self.inode});
    };

    QList<FolderEntry> entries;
    // The folder stays open while the walk is below it: its subfolders are
    // opened by name relative to it. A folder is open already when its
    // parent opened it so.
    HostWalkFolder *self = opened;
    std::optional<HostWalkFolder> own;
    if (FolderListings_Active()) {
        if (!firstVisitByStat())
            return;
        // No dates: those of twin configuration files are made when they are compared.
        Folder_Entries_Get(folder, QStringLiteral("*.*"), entries, 0); // unreadable: no entries
    } else {
        // Names and kinds come from the listing itself: the walk looks at no
        // file's facts but the dates of twin configuration files, read when
        // they are compared. The folder's identity comes with the listing; a
        // folder that cannot be listed (but perhaps passed) is looked up.
        QList<HostFolderEntry> listed;
        HostFolderIdentity identity;
        if (!self && !host.isEmpty() && mintWalkFoldersHeld < walkFoldersHeldAtMost)
            self = &own.emplace(host);
        // A search for titles reads no file of a folder but its
        // configuration files.
        const HostFileNameFilter keepFile =
            mboolSeekingTitles && miLoadMode == LoadAircraft ? hostNameMayBeConfiguration : nullptr;
        bool listedOk = self && self->EntriesWithKinds_Get(listed, identity, keepFile);
        if (!listedOk) {
            // Not held open (too deep, or the open failed: the descriptor
            // limit reached, say): listed by its path, its subfolders too.
            self = nullptr;
            listedOk = !host.isEmpty() && HostFolder_EntriesWithKinds_Get(host, listed, identity, keepFile);
        }
        if (listedOk ? !firstVisit(FolderId{identity.device, identity.inode}) : !firstVisitByStat())
            return;
        if (listedOk) {
            entries.reserve(listed.size());
            for (const HostFolderEntry &e : std::as_const(listed)) {
                if (!e.exists)
                    continue; // a dangling link
                FolderEntry entry;
                entry.name = e.name;
                entry.info.exists = true;
                entry.info.isFolder = e.isFolder;
                entries.append(entry);
            }
        }
    }

    // A fixed exclusion found in a subfolder's path either lies wholly in
    // this folder's path (then it holds for every subfolder) or ends in the
    // subfolder's part: only that end is looked at per subfolder. A folder
    // below the first was walked because its path holds no exclusion.
    const bool folderExcluded = !below && !folder.isEmpty() && AircraftFolderFixedExcludeList_Search(folder);
    QStringList subfolders;
    subfolders.reserve(10);
    for (const FolderEntry &e : std::as_const(entries)) {
        if (!e.info.isFolder || e.name.startsWith(QLatin1Char('.')))
            continue;
        if (folderExcluded || fixedExcludeTail(folder, e.name))
            continue;
        subfolders.append(e.name);
    }

    switch (miLoadMode) {
    case LoadAircraft:
        Folder_LoadAircraft(folder, host, entries);
        if (mboolSeekingTitles)
            TitlesSought_Check();
        break;
    case LoadPanels:
        Folder_LoadPanel(folder);
        break;
    case LoadSounds:
        Folder_LoadSound(folder);
        if (boolProcessSoundAI)
            SoundsAI_All_Load(folder);
        break;
    default:
        break;
    }

    // While the walk is below this folder, it holds it open.
    if (self)
        ++mintWalkFoldersHeld;
    const auto released = qScopeGuard([&] {
        if (self)
            --mintWalkFoldersHeld;
    });
    const qsizetype count = subfolders.size();
    const bool progress = count > 25;
    if (progress)
        ProgressBarEx_Start(CProgressBarEx, 1, count, QString(), QString());
    for (qsizetype i = 0; i < count && !mboolWalkStop; ++i) {
        if (progress)
            ProgressBarEx_Value_Set(CProgressBarEx, i + 1, QString());
        const QString &name = subfolders.at(i);
        const bool plain = !host.isEmpty() && hostNameIsPlain(name);
        if (self && plain && mintWalkFoldersHeld < walkFoldersHeldAtMost) {
            HostWalkFolder child(*self, name);
            Walk(folder + name + QLatin1Char('\\'), HostPath_Join(host, name), true, &child);
        } else {
            Walk(folder + name + QLatin1Char('\\'), plain ? HostPath_Join(host, name) : QString(), true);
        }
    }
    if (progress)
        ProgressBarEx_Stop(CProgressBarEx, true, QString(), true);

    // Letter case never changes a name's length: most folders are told apart by it.
    if (folder.size() == SimObjectsFolder.size() && SameText(folder, SimObjectsFolder))
        AircraftFolders_Load();
}

void CAircraftMgr::Folder_LoadAircraft(const QString &folder, const QString &host,
                                       const QList<FolderEntry> &entries)
{
    // The filter is asked only of a folder that holds a configuration file.
    int filter = -1; // not asked yet; then 0 excluded, 1 to load

    // Of two twins the later one is kept (on equal times the one listed
    // second). The file that would give way is only passed over here.
    QStringList givenWay;
    QString lastCandidate;
    auto findEntry = [&](const QString &name) -> const FolderEntry * {
        for (const FolderEntry &e : entries)
            if (!e.info.isFolder && SameText(e.name, name) && !givenWay.contains(e.name, Qt::CaseInsensitive))
                return &e;
        return nullptr;
    };
    // The host path of a listed file: its name is taken as it is unless a
    // look-up would change it.
    auto hostOf = [&](const QString &name) {
        return host.isEmpty() || !hostNameIsPlain(name) ? FilePath_Host(folder + name) : HostPath_Join(host, name);
    };

    for (const FolderEntry &e : entries) {
        if (e.info.isFolder)
            continue;
        // Aircraft.cfg and Sim.cfg alike are the visible twin of Hidden.cfg.
        const bool visible = SameText(e.name, FileName_AircraftCfg()) || SameText(e.name, FileName_SimCfg());
        if (!visible && !SameText(e.name, FileName_HiddenCfg()))
            continue;
        if (!FileName_MatchesPattern(e.name, QStringLiteral("*.cfg")))
            continue;
        if (filter < 0)
            filter = Aircraft_Filter_ExclusionList_IsOKToProcess(folder) ? 1 : 0;
        if (filter == 0)
            return;
        walkYield();
        const FolderEntry *t = nullptr;
        if (visible) {
            t = findEntry(FileName_HiddenCfg());
        } else {
            t = findEntry(FileName_AircraftCfg());
            if (!t)
                t = findEntry(FileName_SimCfg());
        }
        if (givenWay.contains(e.name, Qt::CaseInsensitive))
            continue;
        QString candidate = e.name;
        if (t) {
            const auto lastWrite = [&hostOf](const FolderEntry &entry) {
                const QDateTime listed = FolderEntry_LastWrite(entry);
                return listed.isValid() ? listed : HostFile_Info(hostOf(entry.name)).lastWrite;
            };
            if (wholeSeconds(lastWrite(*t)) < wholeSeconds(lastWrite(e))) {
                givenWay.append(t->name);
            } else {
                givenWay.append(e.name);
                candidate = t->name;
            }
        }
        if (SameText(candidate, lastCandidate))
            continue;
        lastCandidate = candidate;
        Folder_LoadAircraftFile(folder + candidate, FolderListings_Active() ? QString() : hostOf(candidate));
    }
}

void CAircraftMgr::Folder_LoadAircraftFile(const QString &path, const QString &host)
{
    CAircraft &a = *mCAircraft;
    a.sConfigurationFile = path;
    a.intErrorCode = 0;
    // The state follows from the file's name alone.
    miFileState = a.State_Get();

    QString category;
    bool categoryRead = false;
    // Reads the variant's title and sim (and identity) into the working entry.
    auto loadVariant = [&](const QString &header) {
        a.sHeader = header;
        if (!boolUseParsedFileCache) {
            a.Load(true);
            if (boolCacheAircraftIdentities)
                a.LoadManufacturerDetails();
            return;
        }
        const ProfileSnapshot &s = *mSnapshot;
        // The variant's section is found once for all its keys.
        const ProfileSnapshot::SectionKeys variant = s.Keys_Get(header);
        auto read = [&](const QString &key) { return INI_Profile_ReadKey(variant, key, QString(), 255); };
        a.sTitle = read(CfgKey_Title());
        a.sSim = read(QStringLiteral("sim"));
        a.intErrorCode = a.sSim.isEmpty() ? CAircraft::ErrFileMissing : CAircraft::ErrNone;
        if (boolCacheAircraftIdentities) {
            a.sIdentity_Manufacturer = read(CfgKey_UiManufacturer());
            a.sIdentity_Type = read(CfgKey_UiType());
            a.sIdentity_Variation = read(CfgKey_UiVariation());
            a.sIdentity_Role = read(CfgKey_UiTypeRole());
            a.sIdentity_CreatedBy = read(CfgKey_UiCreatedBy());
            // One [General] section serves every variant of the file.
            if (!categoryRead) {
                category = INI_Profile_ReadKey(QStringLiteral("GENERAL"), CfgKey_Category(), QString(), 255, s);
                categoryRead = true;
            }
            a.sIdentity_Category = category;
        }
    };

    if (boolUseParsedFileCache) {
        if (host.isEmpty())
            mSnapshot->Load(path);
        else
            mSnapshot->LoadHost(host, path);
        mcolHeaders.clear();
        INI_Profile_GetSectionNames(*mSnapshot, mcolHeaders);
    } else {
        a.Headers_LoadAll();
        mcolHeaders = a.colHeaders;
    }

    if (boolLoadOneAircraftPerAircraftConfigurationFile) {
        loadVariant(QStringLiteral("fltsim.0"));
        Aircraft_AddToArrays();
    } else {
        // Only exact "fltsim.<digits>" sections are variants; "old_fltsim.1"
        // and the like are other sections of the file.
        const QStringList headers = AircraftHeaders_Variants(mcolHeaders);
        for (const QString &header : headers) {
            loadVariant(header);
            Aircraft_AddToArrays();
        }
    }

    if (boolCacheAircraftTextureFiles) {
        QStringList folders;
        a.Folder_AircraftTexture_LoadAll(folders, true);
        for (const QString &f : std::as_const(folders)) {
            if (f.isEmpty())
                continue;
            putAt(msarrayAircraftTextureFolders, nextIndex(msarrayAircraftTextureFolders, mboolTextureSlot0Used), f);
        }
    }
}

void CAircraftMgr::Aircraft_AddToArrays()
{
    const CAircraft &a = *mCAircraft;
    if (a.sTitle.isEmpty() && a.sSim.isEmpty())
        return;
    const qsizetype i = nextIndex(msarrayAircraftNames, mboolAircraftSlot0Used);
    putAt(msarrayAircraftNames, i, a.sTitle);
    putAt(msarrayAircraftConfigurationFiles, i, a.sConfigurationFile);
    putAt(msarrayAircraftHeaders, i, a.sHeader);
    if (boolCacheAircraftIdentities) {
        putAt(msarrayAircraftManufacturers, i, a.sIdentity_Manufacturer);
        putAt(msarrayAircraftModels, i, a.sIdentity_Type);
        putAt(msarrayAircraftVariations, i, a.sIdentity_Variation);
        putAt(msarrayCreatedBy, i, a.sIdentity_CreatedBy);
        putAt(msarrayAircraftRoles, i, a.sIdentity_Role);
        putAt(msarrayAircraftCategories, i, a.sIdentity_Category);
        manufacturerUnique_Append(a.sIdentity_Manufacturer);
    }
    if (boolCacheAircraftState)
        putAt(mlngarrayAircraftState, i, miFileState);
}

void CAircraftMgr::manufacturerUnique_Append(const QString &manufacturer)
{
    QStringList &unique = msarrayAircraftManufacturers_Unique;
    // Names equal but for letter case are equal once folded; a list without
    // content takes the name whatever it is.
    if (Value_HasContent(unique) && msetManufacturersFolded.contains(foldedName(String_Trim(manufacturer))))
        return;
    Array_Item_AppendUnique(manufacturer, unique);
    if (unique.size() == 1)
        msetManufacturersFolded = {foldedName(unique.first())};
    else
        msetManufacturersFolded.insert(foldedName(unique.last()));
}

void CAircraftMgr::Folder_LoadPanel(const QString &folder)
{
    const qsizetype i = packageLoad(folder + FileName_PanelCfg(), *mCPanel, msarrayPanelNames,
                                    msarrayPanelConfigurationFiles, msarrayPanelAliases, mboolPanelSlot0Used);
    if (i >= 0)
        putAt(msarrayPanelFirstWindowTitles, i, mCPanel->sUltimateFirstWindowTitle);
}

void CAircraftMgr::Folder_LoadSound(const QString &folder)
{
    packageLoad(folder + FileName_SoundCfg(), *mCSound, msarraySoundNames, msarraySoundConfigurationFiles,
                msarraySoundAliases, mboolSoundSlot0Used);
}

void CAircraftMgr::SoundsAI_All_Load(const QString &sCURRENTFOLDER)
{
    const QString path = Path_AddBackslash(sCURRENTFOLDER) + FolderName_SoundAI() + FileExt_Separator() + FileExt_Cfg();
    packageLoad(path, *mCSound, msarraySoundAINames, msarraySoundAIConfigurationFiles, msarraySoundAIAliases,
                mboolSoundAISlot0Used);
}

// --- getters -------------------------------------------------------------------

void CAircraftMgr::Arrays_All_Get(QStringList &sarrayAircraftNames, QStringList &sarrayAircraftConfigurationFiles,
                                  QStringList &sarrayAircraftHeaders, QStringList &sarrayAircraftManufacturers,
                                  QStringList &sarrayAircraftModels, QStringList &sarrayAircraftVariations,
                                  QStringList &arrayAircraftManufacturers_Unique, QStringList &sarrayCreatedBy,
                                  QStringList &sarrayAircraftRoles, QStringList &sarrayAircraftCategories) const
{
    sarrayAircraftNames = msarrayAircraftNames;
    sarrayAircraftConfigurationFiles = msarrayAircraftConfigurationFiles;
    sarrayAircraftHeaders = msarrayAircraftHeaders;
    Arrays_AircraftStructures_Get(sarrayAircraftManufacturers, sarrayAircraftModels, sarrayAircraftVariations,
                                  arrayAircraftManufacturers_Unique, sarrayCreatedBy, sarrayAircraftRoles,
                                  sarrayAircraftCategories);
    Array_Sort(arrayAircraftManufacturers_Unique, 0, 0);
}

void CAircraftMgr::Arrays_AircraftStructures_Get(QStringList &sarrayAircraftManufacturers,
                                                 QStringList &sarrayAircraftModels,
                                                 QStringList &sarrayAircraftVariations,
                                                 QStringList &sarrayAircraftManufacturers_Unique,
                                                 QStringList &sarrayCreatedBy, QStringList &sarrayAircraftRoles,
                                                 QStringList &sarrayAircraftCategories) const
{
    sarrayAircraftManufacturers = msarrayAircraftManufacturers;
    sarrayAircraftModels = msarrayAircraftModels;
    sarrayAircraftVariations = msarrayAircraftVariations;
    sarrayAircraftManufacturers_Unique = msarrayAircraftManufacturers_Unique;
    sarrayCreatedBy = msarrayCreatedBy;
    sarrayAircraftRoles = msarrayAircraftRoles;
    sarrayAircraftCategories = msarrayAircraftCategories;
}

void CAircraftMgr::Array_State_Get(QList<qint32> &enumAircraftState) const
{
    enumAircraftState = mlngarrayAircraftState;
}

void CAircraftMgr::Array_sarrayAircraftTextureFolders_Get(QStringList &sarrayAircraftTextureFoldersOUT) const
{
    sarrayAircraftTextureFoldersOUT = msarrayAircraftTextureFolders;
}

// --- the filter ----------------------------------------------------------------

void CAircraftMgr::Aircraft_Filter_ExclusionList_Get()
{
    emptyMgrList(msarrayExclusionEntries);
    if (!File_Exists(sFILE_AIRCRAFT_FILTER_EXCLUSION)) {
        // The new file takes effect with the next read.
        Aircraft_Filter_ExclusionList_CreateDefault();
        return;
    }
    QStringList lines;
    if (!File_ReadLines(sFILE_AIRCRAFT_FILTER_EXCLUSION, lines)) {
        MsgBox(QStringLiteral("Could not load aircraft filter exclusion list"), vbOKOnly + vbExclamation,
               QStringLiteral("Error"));
        return;
    }
    ProcedureGuard guard(nullptr, QStringLiteral("Public Sub Aircraft_Filter_ExclusionList_Get"));
    QString section;
    bool slot0Used = false;
    for (const QString &line : std::as_const(lines)) {
        guard.step([&] {
            QString text, comment;
            INI_Line_SplitComment(false, line, text, comment);
            if (text.isEmpty())
                return;
            QString name;
            if (INI_Line_GetSectionName(text, name)) {
                section = name;
                return;
            }
            if (SameText(section, sEXCLUDE_BY_FOLDER_NAME))
                Array_Item_Append(line, msarrayExclusionEntries, slot0Used, true);
        });
    }
}

void CAircraftMgr::Aircraft_Filter_ExclusionList_CreateDefault()
{
    static const char *const kLines[] = {
        "' This file specifies aircraft you want excluded from Tarvo! Pro's Edit",
        "' Aircraft list and Import Addons list.",
        "'",
        "' ----------------------------",
        "' Excluding aircraft by folder",
        "' ----------------------------",
        "' Aircraft may be excluded based on the name of the containing folder.",
        "' Enter the folder in the section called [EXCLUDE_BY_FOLDER_NAME]",
        "' below. Examples:",
        "'    1) to exclude the Lear 45, add this entry:",
        "'         lear45=0",
        "'    2) to exclude all folders starting with the characters 'PAI', ",
        "'       add this entry:",
        "'         PAI=1",
        "'    3) to exclude all folders ending with the characters 'MY', ",
        "'       add  this entry:",
        "'         MY=2",
        "' NOTE: methods 2) and 3) above are CASE SENSITIVE so be sure to",
        "'    specify the exact case of the items you want to exclude.",
        "'",
        "[EXCLUDE_BY_FOLDER_NAME]",
        "PAI=1",
        "MY=2",
        "CSL=0",
        "CSL2k2Beta1=0",
    };
    QStringList lines;
    for (const char *l : kLines)
        lines.append(String_Trim(QString::fromLatin1(l)));
    Folder_Create(Path_GetFolder(sFILE_AIRCRAFT_FILTER_EXCLUSION));
    if (!File_WriteLines(sFILE_AIRCRAFT_FILTER_EXCLUSION, lines, false))
        MsgBox(QStringLiteral("Could not create aircraft filter exclusion list"), vbOKOnly + vbExclamation,
               QStringLiteral("Error"));
}

bool CAircraftMgr::Aircraft_Filter_ExclusionList_IsOKToProcess(const QString &sAircraftPath) const
{
    if (sAircraftPath.isEmpty())
        return false;
    const QString folderName = AircraftPath_LastFolderName_Get(sAircraftPath);
    if (mExclusionEntriesParsed != msarrayExclusionEntries)
        exclusionEntries_Parse();
    for (const ExclusionEntry &entry : std::as_const(mExclusionEntries)) {
        const QString &pattern = entry.pattern;
        bool match = false;
        switch (entry.method) {
        case 1:
            match = folderName.left(pattern.size()) == pattern;
            break;
        case 2:
            match = folderName.right(pattern.size()) == pattern;
            break;
        default:
            match = SameText(folderName, pattern);
            break;
        }
        if (match)
            return false;
    }
    return true;
}

void CAircraftMgr::exclusionEntries_Parse() const
{
    mExclusionEntries.clear();
    for (const QString &entry : std::as_const(msarrayExclusionEntries)) {
        if (entry.isEmpty())
            continue;
        const QStringList parts = entry.split(QLatin1Char('='));
        ExclusionEntry parsed;
        parsed.pattern = parts.at(0);
        if (parts.size() == 2) {
            const QString m = String_Trim(parts.at(1));
            parsed.method = m == QLatin1String("1") ? 1 : m == QLatin1String("2") ? 2 : 0;
        }
        mExclusionEntries.append(parsed);
    }
    mExclusionEntriesParsed = msarrayExclusionEntries;
}

bool CAircraftMgr::AircraftFolderFixedExcludeList_Search(const QString &sSearchValue) const
{
    return Array_Item_FindContained(msarrayFixedExcludeFolders, sSearchValue, true) > 0;
}

bool CAircraftMgr::fixedExcludeTail(const QString &folder, const QString &name) const
{
    QString path; // folder + name + "\", made when a check needs it
    const auto fullPath = [&]() -> const QString & {
        if (path.isEmpty())
            path = folder + name + QLatin1Char('\\');
        return path;
    };
    const bool plain = folder.endsWith(QLatin1Char('\\')) && !name.contains(QLatin1Char('\\'));
    for (const QString &excluded : msarrayFixedExcludeFolders) {
        if (excluded.isEmpty())
            return true;
        // An exclusion ends in "\": in folder + name + "\" the only "\" after
        // the folder is the last character, so a match that does not lie
        // wholly in the folder ends the path.
        if (plain && excluded.endsWith(QLatin1Char('\\'))) {
            // Letter case never turns another character into "\": the
            // exclusion's last part lines up with the name, so a name of
            // another length (shorter, for an exclusion of one part) cannot
            // match.
            const qsizetype end = excluded.size() - 1;
            qsizetype inner = end - 1;
            while (inner >= 0 && excluded.at(inner) != QLatin1Char('\\'))
                --inner;
            const qsizetype lastPart = end - 1 - inner;
            if (inner >= 0 ? name.size() != lastPart : name.size() < lastPart)
                continue;
            // Lined up, the name is compared as the whole path would compare it.
            if (inner >= 0 && QStringView(excluded).mid(inner + 1, lastPart).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (fullPath().endsWith(excluded, Qt::CaseInsensitive))
                return true;
            continue;
        }
        // Otherwise a match that ends after the folder begins at most the
        // exclusion's length before its end.
        const qsizetype start = qMax<qsizetype>(0, folder.size() - excluded.size());
        if (QStringView(fullPath()).mid(start).contains(excluded, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// --- effects and pictures ----------------------------------------------------------

void CAircraftMgr::Aircraft_Effects_Load(const QStringList &sarrayConfigurationFiles,
                                         const QStringList &sarrayAircraftHeaders, Collection &colEffectsFilenames,
                                         Collection &colEffectsTexturesFilenames) const
{
    colEffectsFilenames = Collection();
    colEffectsTexturesFilenames = Collection();
    if (!Value_HasContent(sarrayConfigurationFiles))
        return;
    QStringList handled;
    for (qsizetype i = 0; i < sarrayConfigurationFiles.size(); ++i) {
        const QString &path = sarrayConfigurationFiles.at(i);
        if (handled.contains(path, Qt::CaseInsensitive))
            continue;
        CAircraft a;
        a.sConfigurationFile = path;
        a.sHeader = i < sarrayAircraftHeaders.size() ? sarrayAircraftHeaders.at(i) : QString();
        handled.append(path);
        a.Load(true);
        if (a.intErrorCode != 0)
            continue;
        a.Load_GetEffects();
        a.Load_GetEffectsTextures();
        QStringList effects, textures;
        a.Array_sarrayEffects_Get(effects);
        a.Array_sarrayEffectsTextures_Get(textures);
        const QString key = path.toLower();
        colEffectsFilenames.add(QVariant(effects), key);
        colEffectsTexturesFilenames.add(QVariant(textures), key);
    }
}

void CAircraftMgr::AircraftPanels_ClearPictures(const std::function<void(const QStringList &)> &deleteThumbnails)
{
    // Only the simulator's own thumbnails go: their folders must lie in a
    // stock aircraft's folder, not merely contain a stock name.
    QStringList folders;
    auto candidate = [&folders](const QString &folder) {
        if (!folder.isEmpty() && !folders.contains(Path_AddBackslash(folder), Qt::CaseInsensitive))
            folders.append(Path_AddBackslash(folder));
    };
    auto deleteAll = [&folders, &deleteThumbnails] {
        const auto &service =
            deleteThumbnails ? deleteThumbnails : AircraftVariantServices_Get().StockThumbnails_Delete;
        if (service) {
            service(folders);
            return;
        }
        // Without the picture services each thumbnail still goes through the
        // backup a replaced one gets: the simulator's own stays restorable.
        const QString extension = FileExt_Separator() + FileExt_Jpg();
        for (const QString &folder : std::as_const(folders))
            File_Delete_KeepingFirstBackup(folder + FileNameWord_Thumbnail() + extension,
                                           folder + FileNameWord_Thumbnail() + QLatin1Char(' ') +
                                               FileNameWord_Backup() + extension);
    };
    if (!Aircraft_LoadAll(false))
        return;
    for (const QString &folder : std::as_const(msarrayAircraftTextureFolders))
        if (!folder.isEmpty() && Aircraft_StringContainsDefaultAircraftPortion(folder))
            candidate(folder);
    miLoadMode = LoadPanels;
    if (!AircraftPanelSound_LoadAll(SimObjectsFolder)) {
        deleteAll();
        return;
    }
    for (const QString &path : std::as_const(msarrayPanelConfigurationFiles))
        if (!path.isEmpty() && Aircraft_StringContainsDefaultAircraftPortion(path))
            candidate(Path_GetFolder(path));
    deleteAll();
}
