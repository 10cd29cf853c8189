// The reads that the variants of one aircraft configuration file share.
#include "simconfig/CAircraft_SharedReads.h"

#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

QStringList AircraftFolder_Files_Sorted(const QString &folder)
{
    QStringList files;
    QString f = folder;
    double ignored = 0;
    Folder_Files_Get(f, files, false, ignored);
    if (!Value_HasContent(files))
        return {};
    Array_SortByColumn(files, 0, 0, 0);
    return files;
}

AircraftSubfolders AircraftSubfolders_Make(QStringList subfolders,
                                           const std::function<bool(const QString &)> &isUnder)
{
    AircraftSubfolders r;
    r.any = Value_HasContent(subfolders);
    if (!r.any)
        return r;
    Array_SortByColumn(subfolders, 0, 0, 0);
    for (const QString &subfolder : std::as_const(subfolders))
        if (!subfolder.isEmpty() && isUnder(subfolder))
            r.folders.append({subfolder, ConfigPath_Prepared(subfolder)});
    return r;
}

namespace {

// The open setting scopes of this thread and the value the outermost read.
thread_local int tAircraftFilesSettingDepth = 0;
thread_local bool tAircraftFilesNeverInstallThumbnails = true;

bool aircraftFiles_ThumbnailSetting_Read()
{
    return Registry_GetBoolean(RegSection_AddonInstallation(), RegValue_NeverInstallThumbnailBrowserFiles(), true);
}

} // namespace

bool AircraftFiles_NeverInstallThumbnailFiles()
{
    if (tAircraftFilesSettingDepth > 0)
        return tAircraftFilesNeverInstallThumbnails;
    return aircraftFiles_ThumbnailSetting_Read();
}

AircraftFiles_SettingScope::AircraftFiles_SettingScope()
{
    if (tAircraftFilesSettingDepth == 0)
        tAircraftFilesNeverInstallThumbnails = aircraftFiles_ThumbnailSetting_Read();
    ++tAircraftFilesSettingDepth;
}

AircraftFiles_SettingScope::~AircraftFiles_SettingScope()
{
    --tAircraftFilesSettingDepth;
}

CAircraft_SharedReads::CAircraft_SharedReads(const QString &configurationFile)
    : m_file(configurationFile)
    , m_folder(Path_GetFolder(configurationFile))
{
}

const ProfileSnapshot &CAircraft_SharedReads::Snapshot()
{
    if (!m_snapshot) {
        m_snapshot.emplace();
        m_snapshot->Load(m_file); // unreadable: every key reads as missing
    }
    return *m_snapshot;
}

bool CAircraft_SharedReads::Lines(QStringList &lines)
{
    if (!m_lines) {
        QStringList read;
        const bool ok = !m_file.isEmpty() && INI_File_ReadToArray(m_file, read);
        m_lines.emplace(ok, read);
    }
    if (m_lines->first)
        lines = m_lines->second;
    return m_lines->first;
}

bool CAircraft_SharedReads::File_Exists(const QString &path)
{
    auto it = m_fileExists.constFind(path);
    if (it == m_fileExists.constEnd())
        it = m_fileExists.insert(path, ::File_Exists(path));
    return it.value();
}

bool CAircraft_SharedReads::Folder_Exists(const QString &path)
{
    auto it = m_folderExists.constFind(path);
    if (it == m_folderExists.constEnd())
        it = m_folderExists.insert(path, ::Folder_Exists(path));
    return it.value();
}

bool CAircraft_SharedReads::File_GetDateTimeAndSize(const QString &path, QDateTime &dateTime, qint64 &size)
{
    auto it = m_dateSizes.constFind(path);
    if (it == m_dateSizes.constEnd()) {
        DateSize d;
        d.ok = ::File_GetDateTimeAndSize(path, d.dateTime, d.size);
        it = m_dateSizes.insert(path, d);
    }
    if (!it->ok)
        return false;
    dateTime = it->dateTime;
    size = it->size;
    return true;
}

bool CAircraft_SharedReads::Path_IsUnderFolder(const QString &path, const QString &folder)
{
    const std::pair<QString, QString> key(path, folder);
    auto it = m_underFolder.constFind(key);
    if (it == m_underFolder.constEnd())
        it = m_underFolder.insert(key, ::Path_IsUnderFolder(path, folder));
    return it.value();
}

const QStringList &CAircraft_SharedReads::Files_Sorted(const QString &folder)
{
    auto it = m_files.constFind(folder);
    if (it == m_files.constEnd())
        it = m_files.insert(folder, AircraftFolder_Files_Sorted(folder));
    return it.value();
}

const QStringList &CAircraft_SharedReads::Subfolders(const QString &folder)
{
    auto it = m_subfolders.constFind(folder);
    if (it == m_subfolders.constEnd()) {
        QString f = folder;
        QStringList subfolders;
        Folder_Subfolders_Get(f, subfolders, false);
        it = m_subfolders.insert(folder, subfolders);
    }
    return it.value();
}

const AircraftSubfolders &CAircraft_SharedReads::Subfolders_Collected(const QString &folder)
{
    auto it = m_subfoldersCollected.constFind(folder);
    if (it == m_subfoldersCollected.constEnd())
        it = m_subfoldersCollected.insert(
            folder, AircraftSubfolders_Make(Subfolders(folder), [&, under = Path_AddBackslash(folder)](
                                                                     const QString &subfolder) {
                return this->Path_IsUnderFolder(subfolder, under);
            }));
    return it.value();
}

bool CAircraft_SharedReads::NeverInstallThumbnailFiles()
{
    if (!m_thumbnails)
        m_thumbnails = AircraftFiles_NeverInstallThumbnailFiles();
    return *m_thumbnails;
}

namespace {

// Both names may come from add-on text and hold any character: the key
// starts with the length of the first.
QString uniqueFolder_Key(const QString &category, const QString &name)
{
    return QString::number(category.size()) + QLatin1Char(':') + category + name;
}

} // namespace

bool CAircraft_SharedReads::UniqueFolder(const QString &category, const QString &name, QString &folder) const
{
    const auto it = m_uniqueFolders.constFind(uniqueFolder_Key(category, name));
    if (it == m_uniqueFolders.constEnd())
        return false;
    folder = it.value();
    return true;
}

void CAircraft_SharedReads::UniqueFolder_Remember(const QString &category, const QString &name, const QString &folder)
{
    m_uniqueFolders.insert(uniqueFolder_Key(category, name), folder);
}

bool CAircraft_SharedReads::Effects(QStringList &effects) const
{
    if (!m_effects)
        return false;
    effects = *m_effects;
    return true;
}

void CAircraft_SharedReads::Effects_Remember(const QStringList &effects)
{
    m_effects = effects;
}

std::optional<double> CAircraft_SharedReads::Collected_SizeTotal(const CAddon_ItemGroup &group,
                                                                 const QString &part) const
{
    if (m_group != &group)
        return std::nullopt;
    const auto it = m_collected.constFind(part);
    if (it == m_collected.constEnd())
        return std::nullopt;
    return it.value();
}

void CAircraft_SharedReads::Collected_Remember(const CAddon_ItemGroup &group, const QString &part,
                                               double repeatSizeTotal)
{
    if (m_group != &group) {
        m_group = &group;
        m_collected.clear();
    }
    m_collected.insert(part, repeatSizeTotal);
}
