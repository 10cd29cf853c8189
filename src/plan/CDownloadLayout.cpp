/*
 * Reads the plan once, in the constructor, and then answers where gauges, their bitmaps and loose
 * XML or INI files of a download belong. The constructor gathers the scenery folders, the top
 * folder and the gauges named by panels first, since its last pass uses them to decide which XML
 * files count as gauges and which folders hold them. The queries compare a file's folder entry,
 * split into parts, with these sets. What a panel names or what the file's content shows outweighs
 * hints from folder names or neighbouring files.
 */
#include "plan/CDownloadLayout.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modPaths.h"
#include "common/modTextCompare.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelSoundPaths.h"
#include "startup/modGlobals_App.h"

namespace {

// DLLs that are simulator modules or belong in the simulator folder itself.
struct KnownDll {
    const char *name;
    // True sends the DLL to ModulesFolder, false to SimulatorFolder.
    bool modulesFolder;
};
const KnownDll kKnownDlls[] = {
    {"FSSound.dll", true},     {"FSUIPC.dll", true},   {"ACSGPSda.dll", true},
    {"GaugeSound.dll", false}, {"SOARRec.dll", true},  {"TrafficInfo.dll", true},
    {"Autosave.dll", true},    {"TCAS2v7.dll", false}, {"ActiGate.dll", true},
};

// Folder names that downloads keep their readme files and manuals in.
const char *const kDocumentationFolders[] = {
    "doc",     "docs",    "documentation", "documents", "manual", "manuals", "readme",
    "readmes", "read me", "read_me",       "guide",     "guides", "help",
};

// The plain folder parts of an archive folder entry (no drive, no "." or
// "..", "/" read as "\"), as the entry writes them.
QStringList EntryParts(const QString &entry)
{
    return InstallSubfolder_Sanitize(entry).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// The entry as a key: its plain parts in lower case, each followed by "\".
QString EntryKey(const QString &entry)
{
    return InstallSubfolder_Sanitize(entry).toLower();
}

// Starting at the end of the list gives "", which is how a file directly in "Gauges" gets an empty
// sub-folder; {"Pack", "Radio"} from 1 gives "Radio\".
QString PartsJoined(const QStringList &parts, qsizetype from)
{
    QString joined;
    for (qsizetype i = from; i < parts.size(); ++i)
        joined += parts.at(i) + QLatin1Char('\\');
    return joined;
}

bool Extension_Is(const CAddon_Item &item, const char *extension)
{
    return SameText(File_GetExtension(item.sName.trimmed()), QLatin1String(extension));
}

} // namespace

QString CDownloadLayout::Dll_KnownFolder_Get(CAddon_Item &item)
{
    // The archive's own layout goes before the table: GaugeSound.dll under "Modules\" gets
    // ModulesFolder, although the table says otherwise.
    if (item.sZIPFolderEntry.contains(QStringLiteral("Modules\\"), Qt::CaseInsensitive))
        return ModulesFolder;
    for (const KnownDll &dll : kKnownDlls)
        if (SameText(item.sName.trimmed(), QLatin1String(dll.name)))
            return dll.modulesFolder ? ModulesFolder : SimulatorFolder;
    return QString();
}

// The archive name is dropped when a folder was picked, so at most one of the two names is set;
// Parts relies on this.
CDownloadLayout::CDownloadLayout(const CAddon_ItemGroup &addon, const CPanelMetaGroup &panels,
                                 const QString &sPickedFolder, const QString &sArchiveFolder)
    : msPickedFolder(sPickedFolder), msArchiveFolder(sPickedFolder.isEmpty() ? sArchiveFolder : QString())
{
    bool first = true, scenery = false, gauges = !panels.colPanelMetaGroup.IsEmpty();
    for (const auto &e : addon.colAddonItems) {
        CAddon_Item &item = *e.item;
        const qint32 type = item.enumAddonFileType();
        scenery = scenery || type == 17;
        gauges = gauges || type == 11 || type == 24 || (type == 22 && Dll_KnownFolder_Get(item).isEmpty())
                 || (type == 25 && item.IsXmlGaugeByContent());
        // Only a scenery file with a real target folder is recorded, not one whose folder is a
        // marker. If several share an archive folder, the last one's target stays.
        if (type == 17 && item.boolProcess && item.IsMappedToSceneryGroup()
            && !item.sFolder_Installation.isEmpty()
            && !addonmodel_support::Folder_IsMarker(item.sFolder_Installation))
            mhashSceneryFolders.insert(EntryKey(item.sZIPFolderEntry), item.sFolder_Installation);
        // The top folder: the first folder every file of the download lies in.
        const QString top = Parts(item.sZIPFolderEntry).value(0).toLower();
        // Only the first file can set the top folder, so once a differing file clears it, it stays
        // empty. "Pack\Radio\" and "Pack\Docs\" give "pack"; a further file in "Other\" leaves "".
        if (first)
            msTopFolder = top;
        else if (msTopFolder != top)
            msTopFolder.clear();
        first = false;
    }
    mboolSceneryWithoutGauges = scenery && !gauges;

    for (const auto &p : panels.colPanelMetaGroup) {
        const QStringList gauges = p.item->GaugeEntries();
        const QStringList folders = p.item->GaugeCollectionEntries();
        // The two lists are read as pairs by index, up to the end of the shorter one. Only the
        // last part of the folder counts: "Cessna\Radio" with "Com1" is kept as ("radio", "com1").
        for (qsizetype i = 0; i < gauges.size() && i < folders.size(); ++i) {
            // The panel's own name for the folder, not an entry of the download.
            const QStringList named = EntryParts(folders.at(i));
            const QString folder = named.isEmpty() ? QString() : named.last().toLower();
            const QString gauge = gauges.at(i).trimmed().toLower();
            if (!folder.isEmpty() && !gauge.isEmpty())
                mNamedGauges.append({folder, gauge});
        }
    }

    // The folders holding an XML gauge; the download's top folder only when
    // a panel names a gauge by it, or as the last choice when a gauge lies
    // in it by its content; the top of an archive only for those two.
    for (const auto &e : addon.colAddonItems) {
        CAddon_Item &item = *e.item;
        // XmlGauge_IsCounted looks into mNamedGauges and mhashSceneryFolders, so this pass has to
        // come after both are filled.
        if (item.enumAddonFileType() != 25 || !item.boolProcess || !XmlGauge_IsCounted(item))
            continue;
        const QString key = Key(item.sZIPFolderEntry);
        if (key.isEmpty())
            continue;
        const bool named = XmlGauge_IsNamedByPanel(item);
        // Recorded before the top folder is sorted out below, so that a bitmap beside a gauge in
        // the top folder still finds it.
        if (named || item.IsXmlGaugeByContent())
            msetXmlGaugeByContentFolders.insert(key);
        if (!named && !item.IsXmlGaugeByContent() && !msArchiveFolder.isEmpty()
            && EntryParts(item.sZIPFolderEntry).isEmpty())
            continue;
        // The top folder stays out of msetXmlGaugeFolders, or as the outermost folder it would win
        // over every gauge folder inside it. The flag keeps it as the last choice.
        if (key == msTopFolder + QLatin1Char('\\') && !named) {
            mboolTopFolderHoldsGauge = mboolTopFolderHoldsGauge || item.IsXmlGaugeByContent();
            continue;
        }
        msetXmlGaugeFolders.insert(key);
    }
}

// A picked folder goes in front of every entry, an archive's name stands in only for an empty one.
// "Radio\" becomes Pack, Radio in a picked "Pack", but stays Radio in an archive "Pack".
QStringList CDownloadLayout::Parts(const QString &entry) const
{
    QStringList parts = EntryParts(entry);
    if (!msPickedFolder.isEmpty())
        parts.prepend(msPickedFolder);
    else if (parts.isEmpty() && !msArchiveFolder.isEmpty())
        parts.append(msArchiveFolder);
    return parts;
}

QString CDownloadLayout::Key(const QString &entry) const
{
    QString key;
    for (const QString &part : Parts(entry))
        key += part.toLower() + QLatin1Char('\\');
    return key;
}

QString CDownloadLayout::LastPartKey(const QString &entry) const
{
    const QStringList parts = Parts(entry);
    return parts.isEmpty() ? QString() : parts.last().toLower();
}

// The order matters: gauge content settles it at once, then content of another kind rules the file
// out, and only an undecided file is judged by its document group, scenery neighbours and folder
// names.
bool CDownloadLayout::XmlGauge_IsCounted(CAddon_Item &item) const
{
    if (item.IsXmlGaugeByContent())
        return true;
    if (XmlFile_IsNoGaugeByContent(item))
        return false;
    if (item.IsMappedToDocumentGroup() && !XmlGauge_IsNamedByPanel(item))
        return false;
    QString ignored;
    return !SceneryMateFolder_Get(item, ignored) && !BelongsWithDocuments(item);
}

bool CDownloadLayout::XmlGauge_IsNamedByPanel(const CAddon_Item &item) const
{
    const QString folder = LastPartKey(item.sZIPFolderEntry);
    if (folder.isEmpty() || !Extension_Is(item, "xml"))
        return false;
    const QString gauge = File_GetNameWithoutExtension(item.sName.trimmed()).toLower();
    // The panel may write the gauge with or without its extension: "Radio!Com1" and
    // "Radio!Com1.xml" both match Com1.xml in a folder "Radio".
    for (const auto &[namedFolder, namedGauge] : mNamedGauges)
        if (namedFolder == folder && (namedGauge == gauge || namedGauge == gauge + QStringLiteral(".xml")))
            return true;
    return false;
}

// An empty sSubFolder with a true result means "Gauges" itself, so callers must go by the return
// value. "Pack\Gauges\Radio\img\" gives "Radio\img\", and the outermost "Gauges" decides.
bool CDownloadLayout::GaugeSubFolder_Get(const QString &sZIPFolderEntry, bool boolXmlGaugeFolders,
                                         QString &sSubFolder) const
{
    sSubFolder.clear();
    const QStringList parts = Parts(sZIPFolderEntry);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (SameText(parts.at(i), QStringLiteral("Gauges"))) {
            sSubFolder = PartsJoined(parts, i + 1);
            return true;
        }
    }
    if (!boolXmlGaugeFolders)
        return false;
    // The outermost folder of XML gauges, unless one inside it is a folder
    // a panel names gauges by: the innermost of those, so that the panel
    // finds its gauges.
    QString key;
    // If "pack\a\" and "pack\a\radio\" both hold XML gauges and a panel names "radio",
    // "Pack\A\Radio\img\" gives "Radio\img\"; without the panel it gives "A\Radio\img\".
    qsizetype outermost = -1, named = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        key += parts.at(i).toLower() + QLatin1Char('\\');
        if (!msetXmlGaugeFolders.contains(key))
            continue;
        if (outermost < 0)
            outermost = i;
        if (Folder_IsNamedByPanel(parts.at(i)))
            named = i;
    }
    qsizetype from = named >= 0 ? named : outermost;
    // The top folder, itself a gauge's folder, holds the rest.
    if (from < 0 && mboolTopFolderHoldsGauge && !parts.isEmpty() && parts.first().toLower() == msTopFolder)
        from = 0;
    if (from < 0)
        return false;
    sSubFolder = PartsJoined(parts, from);
    return true;
}

// An empty entry stands for the top. The gauge there may be known by the flag, when all files
// share that folder, or by the set, when other files lie elsewhere or a panel names the gauge;
// hence both tests.
bool CDownloadLayout::TopGaugeFolder_Get(QString &sSubFolder) const
{
    sSubFolder.clear();
    const QString top = Key(QString());
    if (top.isEmpty()
        || !((mboolTopFolderHoldsGauge && top == msTopFolder + QLatin1Char('\\')) || msetXmlGaugeFolders.contains(top)))
        return false;
    return GaugeSubFolder_Get(QString(), true, sSubFolder);
}

bool CDownloadLayout::GaugeBitmap_SubFolder_Get(CAddon_Item &item, QString &sSubFolder) const
{
    sSubFolder.clear();
    if (item.enumAddonFileType() != 9 || !msetXmlGaugeByContentFolders.contains(Key(item.sZIPFolderEntry)))
        return false;
    return GaugeSubFolder_Get(item.sZIPFolderEntry, true, sSubFolder);
}

bool CDownloadLayout::Folder_IsNamedByPanel(const QString &sFolder) const
{
    const QString folder = sFolder.toLower();
    for (const auto &named : mNamedGauges)
        if (named.first == folder)
            return true;
    return false;
}

bool CDownloadLayout::SceneryMateFolder_Get(CAddon_Item &item, QString &sFolder) const
{
    sFolder.clear();
    if ((!Extension_Is(item, "xml") && !Extension_Is(item, "ini")) || XmlGauge_IsNamedByPanel(item)
        || item.IsXmlGaugeByContent())
        return false;
    // Looked up by EntryKey, as the constructor stored it, without the picked or archive folder
    // name. No empty target is ever stored, so an empty value means no scenery file lies there.
    sFolder = mhashSceneryFolders.value(EntryKey(item.sZIPFolderEntry));
    return !sFolder.isEmpty();
}

bool CDownloadLayout::BelongsWithDocuments(CAddon_Item &item) const
{
    const qint32 type = item.enumAddonFileType();
    if ((type != 20 && type != 21 && type != 25) || XmlGauge_IsNamedByPanel(item) || item.IsXmlGaugeByContent())
        return false;
    if (SameText(item.sName.trimmed(), QStringLiteral("add-on.xml")))
        return true;
    // A documentation name counts at any depth. EntryParts leaves out the picked folder's name, so
    // picking a folder called "Manual" does not turn its whole content into documents.
    for (const QString &part : EntryParts(item.sZIPFolderEntry))
        for (const char *name : kDocumentationFolders)
            if (SameText(part, QLatin1String(name)))
                return true;
    return false;
}

bool CDownloadLayout::XmlFile_IsNoGauge(CAddon_Item &item) const
{
    if (item.enumAddonFileType() != 25)
        return false;
    return (mboolSceneryWithoutGauges && !item.IsXmlGaugeByContent()) || XmlFile_IsNoGaugeByContent(item);
}

bool CDownloadLayout::XmlFile_IsNoGaugeByContent(const CAddon_Item &item) const
{
    if (!item.IsXmlNoGaugeByContent() || item.IsMappedToPanel() || XmlGauge_IsNamedByPanel(item))
        return false;
    // Parts includes the picked folder, so files in a picked "Gauges" folder are also exempt.
    for (const QString &part : Parts(item.sZIPFolderEntry))
        if (SameText(part, QStringLiteral("Gauges")))
            return false;
    return true;
}

bool CDownloadLayout::GaugeFile_IsBesideXmlGauges(CAddon_Item &item) const
{
    const qint32 type = item.enumAddonFileType();
    if (type != 11 && type != 22 && type != 24)
        return false;
    QString below;
    // The first call must fail, which rules out a "Gauges" folder in the path; the second then
    // succeeds only through a folder of XML gauges. The sub-folder itself is not used.
    return !GaugeSubFolder_Get(item.sZIPFolderEntry, false, below)
           && GaugeSubFolder_Get(item.sZIPFolderEntry, true, below);
}
