// Gauge and bitmap lookup, verification, repair and the entry view of CPanel.
#include "simconfig/CPanel.h"

#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CPanelSound_Shared.h"
#include "simconfig/IRepairTool.h"
#include "simconfig/ISimConfigServices.h"


namespace {

const QString kGaugeHeader =
    QStringLiteral("- One or more gauges specified in the panel configuration file are missing:");
const QString kBitmapHeader =
    QStringLiteral("- One or more bitmap files specified in the panel configuration file are missing:");
const QString kPanelRepairLine = QStringLiteral("Use Repair to attempt to fix panel issues.");

// A list with one empty string is another way of holding no entries, so it counts as having no
// content.
bool listHasContent(const QStringList &list)
{
    return !(list.isEmpty() || (list.size() == 1 && list.at(0).isEmpty()));
}

// Keeps repeated entries, and repeated runs of Verify, from queueing the same file twice.
void appendUniquePath(QStringList &list, const QString &path)
{
    for (const QString &e : list)
        if (ConfigPath_IsSame(e, path))
            return;
    list.append(path);
}

bool hasFolderPart(const QString &name)
{
    return name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'));
}

} // namespace

// Removes one of four known endings in any letter case, so "Acme.CAB" gives "Acme". A name with
// another ending, such as "Clock.bmp", is returned whole.
QString CPanel::Entry_Gauge_ExtractRootFilename(const QString &sName)
{
    if (sName.isEmpty())
        return QString();
    const QString tail = sName.right(4).toLower();
    for (const char *ext : {".gau", ".cab", ".xml", ".dll"}) {
        const QString e = QString::fromLatin1(ext);
        if (tail == e)
            return sName.left(sName.indexOf(e, 0, Qt::CaseInsensitive));
    }
    return sName;
}

// Searches three places in turn: the path written in the name (location 3), the panel folder (2)
// and the simulator's gauges folder (1). The first hit wins, so a panel's own gauge is taken
// before a shared one of the same name. sName loses its folder part even when nothing is found, so
// a caller that still needs the full text must pass a copy.
bool CPanel::Gauge_File_Locate(bool boolFolderMode, QString &sName, int &intLocation, QString &sFolder) const
{
    sFolder.clear();
    intLocation = 0;
    const QString panelFolder = Path_AddBackslash(PanelFolder());
    const QString tree = ConfigurationTree_Get();
    // Whatever an entry names is used only inside the configuration tree or
    // the simulator's gauges folder.
    auto allowed = [&](const QString &path) {
        return ConfigPath_IsWithin(path, tree) || ConfigPath_IsWithin(path, GaugesFolder);
    };
    auto exists = [&](const QString &path) {
        return boolFolderMode ? Folder_Exists(path) : File_Exists(path);
    };
    sName.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (hasFolderPart(sName)) {
        // A drive path is used as written and other folders start at the panel folder: from
        // "C:\FS\B747\panel\", "..\gauges\Clock.gau" leads to "C:\FS\B747\gauges\".
        const QString folder = ConfigPath_Normalize(Path_Relative_Resolve(panelFolder, Path_GetFolder(sName)));
        sName = Path_GetFileName(sName);
        if (!sName.isEmpty() && allowed(folder + sName) && File_Exists(folder + sName)) {
            intLocation = 3;
            sFolder = boolFolderMode ? folder + sName + QLatin1Char('\\') : folder;
            return true;
        }
    }
    if (sName.isEmpty() || panelFolder.isEmpty())
        return false;
    const QString suffix = boolFolderMode ? QStringLiteral("\\") : QString();
    const QString inPanel = ConfigPath_Normalize(panelFolder + sName + suffix);
    if (allowed(inPanel) && exists(inPanel)) {
        intLocation = 2;
        sFolder = boolFolderMode ? inPanel : panelFolder;
        return true;
    }
    // With GaugesFolder empty, the joined path would be a bare relative name, so this place is
    // left out.
    if (!GaugesFolder.isEmpty()) {
        const QString inGauges = ConfigPath_Normalize(Path_AddBackslash(GaugesFolder) + sName + suffix);
        if (allowed(inGauges) && exists(inGauges)) {
            intLocation = 1;
            sFolder = boolFolderMode ? inGauges : Path_AddBackslash(GaugesFolder);
            return true;
        }
    }
    return false;
}

// Turns an entry into type, folder, name and extension. A collection is tried as .cab, .gau and
// .dll and then as a folder; a single gauge as .gau and then .xml. When Gauge_File_Locate finds a
// file, the name loses its folder and ending, so callers join folder, name and sExtension again.
// On failure the type is GaugeNotFound, but the collection flag is true whenever a collection was
// named.
bool CPanel::Entry_Gauge_Validate(QString &sCollection, QString &sGauge, QString &sGaugeFolder,
                                  bool &boolItemIsGaugeCollectionOrCAB, QString &sExtension,
                                  qint32 &enumGaugeType) const
{
    enumGaugeType = GaugeNotFound;
    boolItemIsGaugeCollectionOrCAB = false;
    sExtension.clear();
    sGaugeFolder.clear();
    int location = 0;
    if (!sCollection.isEmpty()) {
        boolItemIsGaugeCollectionOrCAB = true;
        const QString root = Entry_Gauge_ExtractRootFilename(sCollection);
        const struct {
            const char *ext;
            qint32 type;
        } files[] = {{".cab", GaugeCabinet}, {".gau", GaugeCollectionFile}, {".dll", GaugeLibrary}};
        for (const auto &f : files) {
            // Each try needs a fresh name because Gauge_File_Locate rewrites the one it is given.
            QString name = root + QString::fromLatin1(f.ext);
            if (Gauge_File_Locate(false, name, location, sGaugeFolder)) {
                enumGaugeType = f.type;
                sExtension = QString::fromLatin1(f.ext);
                sCollection = File_GetNameWithoutExtension(name);
                sGaugeFolder = Path_AddBackslash(sGaugeFolder);
                return true;
            }
        }
        QString name = root;
        if (!Gauge_File_Locate(true, name, location, sGaugeFolder))
            return false;
        sGaugeFolder = Path_AddBackslash(sGaugeFolder);
        // With no gauge named, the folder as a whole is the answer, which GaugeFiles_Existing_Get
        // then walks.
        if (sGauge.isEmpty()) {
            enumGaugeType = GaugeCollectionFolder;
            return true;
        }
        const struct {
            const char *ext;
            qint32 type;
        } inFolder[] = {{".gau", GaugeFile}, {".xml", GaugeXml}};
        for (const auto &f : inFolder) {
            // A gauge written as "Clock.xml" is tried as "Clock.xml.gau" first and as plain
            // "Clock.xml" in the second round, where the ending is not doubled.
            const QString path =
                ConfigPath_Normalize(sGaugeFolder + FileName_Extension_Ensure(sGauge, QString::fromLatin1(f.ext)));
            // The gauge name may itself hold "..\", so the finished path must still lie in the
            // collection folder.
            if (ConfigPath_IsWithin(path, sGaugeFolder) && File_Exists(path)) {
                enumGaugeType = f.type;
                sExtension = QString::fromLatin1(f.ext);
                return true;
            }
        }
        // The type stays GaugeNotFound here although sGaugeFolder already holds the collection
        // folder.
        return false;
    }
    if (sGauge.isEmpty())
        return false;
    const struct {
        const char *ext;
        qint32 type;
    } single[] = {{".gau", GaugeFile}, {".xml", GaugeXml}};
    for (const auto &f : single) {
        QString name = FileName_Extension_Ensure(sGauge, QString::fromLatin1(f.ext));
        if (Gauge_File_Locate(false, name, location, sGaugeFolder)) {
            enumGaugeType = f.type;
            sExtension = QString::fromLatin1(f.ext);
            sGauge = File_GetNameWithoutExtension(name);
            sGaugeFolder = Path_AddBackslash(sGaugeFolder);
            return true;
        }
    }
    return false;
}

// Compares the whole entry, folder and ending included, unlike the gauge match: "Main.bmp" does
// not match an entry "..\texture\Main.bmp". A blank name is refused so that it cannot match an
// empty entry.
bool CPanel::Entry_BMP_FilenameMatchesABMPEntry(const QString &sFilename) const
{
    const QString name = sFilename.trimmed();
    if (name.isEmpty())
        return false;
    for (const QString &e : msarrayBMPEntries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Looks up each gauge and bitmap the panel names and writes the misses to colVerificationResults.
// A missing configuration file ends the check at once. With boolRememberAddonIssues set, restore
// paths are also kept for Repair; they are not cleared here, so they add up until Repair runs.
bool CPanel::Verify()
{
    colVerificationResults.clear();
    Configuration_Validate();
    if (!PanelSound_Verify_FileExists(sConfigurationFile, ErrorCode_Text_Get(ErrFileMissing), colVerificationResults))
        return false;
    const QString panelFolder = Path_AddBackslash(PanelFolder());
    const QString tree = ConfigurationTree_Get();
    // Where a missing file named by an entry belongs; empty when that lies
    // outside the configuration tree (such a file is reported, never restored).
    auto restorePath = [&](const QString &entry) -> QString {
        QString path = entry;
        bool dots = false;
        // A drive path stands for itself, a path with folders is resolved from the panel folder,
        // and a bare name belongs directly in it.
        const int form = Path_Form_Get(path, dots);
        if (form == 1 || form == 2 || form == 3)
            path = ConfigPath_Normalize(path);
        else if (hasFolderPart(path))
            path = ConfigPath_Normalize(Path_Relative_Resolve(panelFolder, Path_GetFolder(path)) + Path_GetFileName(path));
        else
            path = panelFolder + path;
        return ConfigPath_IsWithin(path, tree) ? path : QString();
    };

    QStringList A, B, C;
    Entries_Get(0, false, A, B, C, msarrayGaugeFolders, mlngarrayGaugeTypes);
    bool headerWritten = false;
    for (int i = 0; i < B.size(); ++i) {
        if (B.at(i).isEmpty())
            continue;
        QString collection = A.value(i), gauge = B.at(i), folder, extension;
        bool isCollection = false;
        qint32 type = 0;
        if (Entry_Gauge_Validate(collection, gauge, folder, isCollection, extension, type))
            continue;
        if (boolRememberAddonIssues) {
            // The restore paths are built from the collection's name when there is one. The ending
            // is unknown, so "Acme" is queued as Acme.gau, Acme.xml, Acme.cab and Acme.dll, which
            // Repair treats as alternatives.
            const QString name = A.value(i).isEmpty() ? B.at(i) : A.value(i);
            for (const char *ext : {".gau", ".xml", ".cab", ".dll"}) {
                const QString path = restorePath(name + QString::fromLatin1(ext));
                if (!path.isEmpty())
                    appendUniquePath(msarrayMissingGaugeFiles, path);
            }
        }
        // The header is written with the first miss, so a panel with no missing gauges gets no
        // empty heading.
        if (!headerWritten) {
            colVerificationResults.append(kGaugeHeader);
            headerWritten = true;
        }
        // Collection "Acme" with gauge "clock" gives a tab and "Acme!Clock"; without a collection
        // the line is just "Clock".
        QString line = QStringLiteral("\t");
        if (!A.value(i).isEmpty())
            line += A.value(i) + QLatin1Char('!');
        colVerificationResults.append(line + String_Capitalize(B.at(i)));
    }

    QStringList bA, bitmaps, bC, bD;
    QList<qint32> bE;
    // The bitmap entries arrive in the second list; the other four are not used here.
    Entries_Get(1, false, bA, bitmaps, bC, bD, bE);
    headerWritten = false;
    for (const QString &b : bitmaps) {
        if (b.isEmpty())
            continue;
        bool dots = false;
        const int form = Path_Form_Get(b, dots);
        QString path;
        // From "C:\FS\B747\panel\", "..\texture\Main.bmp" leads to "C:\FS\B747\texture\Main.bmp"
        // and "Main.bmp" to the panel folder. The file name is split off before resolving because
        // Path_Relative_Resolve returns a folder and would put a backslash behind it.
        if (form == 3)
            path = dots ? Path_Relative_Resolve(panelFolder, Path_GetFolder(b)) + Path_GetFileName(b) : b;
        else if (form == 1 || form == 2)
            path = b;
        else if (hasFolderPart(b))
            path = Path_Relative_Resolve(panelFolder, Path_GetFolder(b)) + Path_GetFileName(b);
        else
            path = panelFolder + b;
        if (File_Exists(path))
            continue;
        if (boolRememberAddonIssues) {
            const QString restore = restorePath(path);
            if (!restore.isEmpty())
                appendUniquePath(msarrayMissingBitmapFiles, restore);
        }
        if (!headerWritten) {
            colVerificationResults.append(kBitmapHeader);
            headerWritten = true;
        }
        colVerificationResults.append(QStringLiteral("\t") + String_Capitalize(b));
    }

    return PanelSound_Verify_Finish(intErrorCode, ErrorText(), kPanelRepairLine, colVerificationResults);
}

void CPanel::Verify_Report(QWidget *txtMessages)
{
    PanelSound_Verify_Report(PanelTraits, Name_Get(), colVerificationResults, txtMessages);
}

// Works from the lists that Verify fills when boolRememberAddonIssues is set; without them the
// group has no items. Both lists are emptied at the end whatever the outcome, so Verify must run
// again before another Repair has work to do.
bool CPanel::Repair(bool boolClientAborted, CProgressBarEx *clsProgressBar)
{
    Q_UNUSED(boolClientAborted);
    QString previousSimulator;
    const bool usePrevious = Registry_GetBoolean(QStringLiteral("Addon Repair"), QStringLiteral("Use Previous FS"), true);
    // With no previous folder found the text stays empty, and foldersToSearch leaves that
    // simulator out.
    if (usePrevious && !FlightSimulator_Folder_GetFromRegistry(4, previousSimulator))
        previousSimulator.clear();

    const auto &originals = SimConfigServices_Get().OriginalsFolder_ForPath_Get;
    // Lists the simulator folder, the aircraft folders, the originals of both, the extra folders
    // and last the previous simulator's. originals is tested before use because the service may be
    // unset.
    auto foldersToSearch = [&](const QString &simFolder, const QStringList &extra, const QString &previousSub) {
        QStringList folders{simFolder};
        folders += AircraftFolders;
        if (originals) {
            folders.append(originals(simFolder));
            for (const QString &f : AircraftFolders)
                folders.append(originals(f));
        }
        folders += extra;
        if (usePrevious && !previousSimulator.isEmpty()) {
            const QString prev = Path_AddBackslash(previousSimulator);
            folders.append(prev + previousSub);
            folders.append(prev + QStringLiteral("Aircraft\\"));
        }
        return folders;
    };

    // The fourth value of a gauge item is its path without the ending. The four candidates for
    // "Acme" share it, which ties them together.
    RepairToolGroup group;
    group.enumAddonItemCategory = 1;
    group.sGroupName = Name_Get();
    // A missing gauge is looked for in each of its four forms: it is back
    // when one of them is.
    for (const QString &path : std::as_const(msarrayMissingGaugeFiles))
        group.colRepairItems.append(
            RepairToolItem{Path_GetFileName(path), Path_GetFolder(path),
                           foldersToSearch(GaugesFolder, {}, QStringLiteral("Gauges\\")),
                           path.left(path.lastIndexOf(QLatin1Char('.')))});
    // A bitmap has a single form, so no shared path is given as a fourth value.
    for (const QString &path : std::as_const(msarrayMissingBitmapFiles))
        group.colRepairItems.append(RepairToolItem{
            Path_GetFileName(path), Path_GetFolder(path),
            foldersToSearch(TextureFolder, {EffectsFolder + QStringLiteral("texture")}, QStringLiteral("Texture\\"))});

    const bool repaired = PanelSound_Repair_Run(group, clsProgressBar, [this](QStringList &addonKeys, QStringList &detailKeys) {
        Database_PanelIsInDatabase(addonKeys, detailKeys);
    });
    msarrayMissingGaugeFiles.clear();
    msarrayMissingBitmapFiles.clear();
    return repaired;
}

// Lists that already have content are shown as they are; the entries are fetched only for a list
// that has none.
void CPanel::Gauges_View()
{
    if (!listHasContent(msarrayGaugeFilenameEntries))
        Entries_GetGaugeAndRetain();
    if (!listHasContent(msarrayBMPEntries))
        Entries_GetBitmapAndRetain();
    // lists and categories must grow together, because the heading at an index belongs to the list
    // at the same index. A list without content is left out along with its heading.
    QList<QStringList> lists;
    QStringList categories;
    if (listHasContent(msarrayGaugeFilenameEntries)) {
        categories.append(QStringLiteral("Gauges"));
        lists.append(msarrayGaugeFilenameEntries);
    }
    if (listHasContent(msarrayBMPEntries)) {
        categories.append(QStringLiteral("Bitmaps"));
        lists.append(msarrayBMPEntries);
    }
    ProcessResults_Show(QStringLiteral("Panel Files for '") + Name_Get() + QStringLiteral("'"), lists, false, false,
                        false, QString(), categories);
}
