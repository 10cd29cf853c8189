#pragma once

#include "common/modFolderListings.h"
#include "simconfig/CPanelSoundPaths.h"
#include "startup/modIniProfile.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CAddon_ItemGroup;

// The files directly in a folder, sorted; empty when there are none.
QStringList AircraftFolder_Files_Sorted(const QString &folder);
// The "never install thumbnail browser files" setting of the add-on
// installation (panels and sound packages read it too).
bool AircraftFiles_NeverInstallThumbnailFiles();
// File_GetDateTimeAndSize for a caller that needs only the size: the same
// answer (False for a missing file, a folder or a path with wildcards), the
// size set only when True, without making the date.
bool AircraftFiles_FileSize_Get(const QString &path, qint64 &size);

// The subfolders of an aircraft folder that the collection of its files
// compares with the aircraft's own folders, in the order it looks at them.
struct AircraftSubfolders {
    bool any = false; // False when the walk found no subfolder at all
    struct Folder {
        QString path;
        ConfigPath_Prepared compared;
    };
    // Sorted; those empty or not below the aircraft folder left out.
    QList<Folder> folders;
};
// Makes that list from a walk's subfolders; isUnder answers the
// confinement test of a subfolder.
AircraftSubfolders AircraftSubfolders_Make(QStringList subfolders,
                                           const std::function<bool(const QString &)> &isUnder);

// A read-only run that collects the files of many items (the import
// gathering asks for the setting once per panel, sound package and aircraft)
// reads the setting once: while a scope is open on this thread,
// AircraftFiles_NeverInstallThumbnailFiles answers what the setting was when
// the outermost scope opened. Scopes nest.
class AircraftFiles_SettingScope
{
public:
    AircraftFiles_SettingScope();
    ~AircraftFiles_SettingScope();
    AircraftFiles_SettingScope(const AircraftFiles_SettingScope &) = delete;
    AircraftFiles_SettingScope &operator=(const AircraftFiles_SettingScope &) = delete;
};

// Answers kept by one or two texts (a path, or a path and a folder). The
// variants of one aircraft ask for a few dozen paths, most of them long
// and sharing their beginning: a short list is searched in a row, the
// length of each text ruling out most entries before any character is
// compared; a list that grows long gets an index.
template <typename Value>
class AircraftReads_Memo
{
public:
    // The answer kept for the texts, or nullptr. The pointer holds until
    // the next Insert.
    const Value *Find(const QString &first, const QString &second = QString()) const
    {
        if (!m_index.isEmpty()) {
            const auto it = m_index.constFind(std::pair<QString, QString>(first, second));
            return it == m_index.constEnd() ? nullptr : &m_entries[std::size_t(it.value())].value;
        }
        for (const Entry &e : m_entries)
            if (e.first.size() == first.size() && e.second.size() == second.size() && e.first == first
                && e.second == second)
                return &e.value;
        return nullptr;
    }
    // Keeps an answer for texts that have none yet and returns it.
    const Value &Insert(const QString &first, const QString &second, Value value)
    {
        m_entries.push_back(Entry{first, second, std::move(value)});
        const qsizetype at = qsizetype(m_entries.size()) - 1;
        if (!m_index.isEmpty()) {
            m_index.insert(std::pair<QString, QString>(first, second), at);
        } else if (m_entries.size() > kLinearLimit) {
            m_index.reserve(qsizetype(m_entries.size()) * 2);
            for (qsizetype i = 0; i <= at; ++i)
                m_index.insert(std::pair<QString, QString>(m_entries[std::size_t(i)].first,
                                                           m_entries[std::size_t(i)].second),
                               i);
        }
        return m_entries.back().value;
    }
    void Clear()
    {
        m_entries.clear();
        m_index.clear();
    }

private:
    static constexpr std::size_t kLinearLimit = 24;
    struct Entry {
        QString first;
        QString second;
        Value value;
    };
    std::vector<Entry> m_entries;
    QHash<std::pair<QString, QString>, qsizetype> m_index;
};

// Several values joined into one text that no other values give (each
// preceded by its length in two characters).
QString AircraftReads_Values(std::initializer_list<QString> values);

// What the variants of one aircraft configuration file share while they are
// loaded and their files collected one after another (the import gathers
// every variant of a file into one group): the file read and parsed once, the
// aircraft folder walked and listed once, and the answers of the existence,
// size and folder-confinement probes, which are the same for every variant.
// A variant's own values (its texture, panel and sound folders, kneeboard
// names) still decide which of these answers it asks for.
//
// Nothing here is ever checked against the disk again: an object serves one
// configuration file for the few moments its variants take, and is then
// dropped. Give it to an aircraft with CAircraft::SharedReads_Set; an aircraft
// whose configuration file is another one ignores it.
class CAircraft_SharedReads
{
public:
    explicit CAircraft_SharedReads(const QString &configurationFile);

    const QString &ConfigurationFile() const { return m_file; }
    // Path_GetFolder of the configuration file.
    const QString &Folder() const { return m_folder; }

    // The configuration file parsed once (every key missing when unreadable).
    const ProfileSnapshot &Snapshot();
    // The file's lines as INI_File_ReadToArray gives them; False when unreadable.
    bool Lines(QStringList &lines);

    // As the file routines of the same names, each asked of the disk once.
    bool File_Exists(const QString &path);
    bool Folder_Exists(const QString &path);
    bool File_GetDateTimeAndSize(const QString &path, QDateTime &dateTime, qint64 &size);
    // As AircraftFiles_FileSize_Get; a file whose date was asked answers from that.
    bool File_Size(const QString &path, qint64 &size);
    bool Path_IsUnderFolder(const QString &path, const QString &folder);
    // The files directly in a folder, sorted ("" entries left out).
    const QStringList &Files_Sorted(const QString &folder);
    // AircraftSubfolders_Make of the subfolders Folder_Subfolders_Get finds
    // in a folder and everything below it, confined to the folder (with a
    // trailing "\\").
    const AircraftSubfolders &Subfolders_Collected(const QString &folder);
    // The "never install thumbnail browser files" setting, read once.
    bool NeverInstallThumbnailFiles();
    // The free aircraft folder found for a category and a folder name (its
    // probes are the shared ones): False until remembered.
    bool UniqueFolder(const QString &category, const QString &name, QString &folder) const;
    void UniqueFolder_Remember(const QString &category, const QString &name, const QString &folder);
    // What a variant derived from a few of its values and the answers
    // above: the same values give the same result for every variant of the
    // file. kind tells the derivations apart; values as AircraftReads_Values
    // joins them. nullptr until remembered.
    const QStringList *Derived(const QString &kind, const QString &values) const;
    void Derived_Remember(const QString &kind, const QString &values, const QStringList &result);
    // The effects the file's lines name (they are the same for every
    // variant): False until remembered.
    bool Effects(QStringList &effects) const;
    void Effects_Remember(const QStringList &effects);

    // A part of the file set (a kind of folder, with the way it is
    // collected, and the folder) that an earlier variant collected into this
    // same group: collecting it again would only offer files the group
    // holds. The caller remembers what a repeat adds to a variant's size
    // total and adds that instead.
    std::optional<double> Collected_SizeTotal(const CAddon_ItemGroup &group, const QString &kind,
                                              const QString &folder) const;
    void Collected_Remember(const CAddon_ItemGroup &group, const QString &kind, const QString &folder,
                            double repeatSizeTotal);
    // ConfigPath_Prepared of a folder the variants compare with the
    // subfolders, made once.
    ConfigPath_Prepared Prepared(const QString &folder);

private:
    struct DateSize {
        bool ok = false;
        QDateTime dateTime;
        qint64 size = 0;
    };

    // Answers Path_IsUnderFolder for a path of plain names below the
    // aircraft folder from the folder listings the run keeps; False when
    // they cannot tell (a link on the way, no kept listing, another folder).
    bool underAircraftFolder_FromListings(const QString &path, const QString &folder, bool &under);
    // The same for a folder the aircraft folder lies below whose path
    // begins the aircraft folder's: the aircraft folder's parts below it and
    // the plain names below that from the listings; False when they cannot
    // tell.
    bool underAncestor_FromListings(const QString &path, const QString &folder, bool &under);
    // What the parts from such a folder down to the aircraft folder are in
    // the run's kept listings (FolderListings_PartKind): a link or a part
    // they cannot tell on the way, a part not there, or plain folders only.
    enum class WayDown { Unknown, Missing, Plain };
    WayDown wayDown_FromListings(const QString &folder) const;
    // Answers File_Exists for a file named plainly below the aircraft folder
    // from the kept listing of its folder; False when that cannot tell.
    bool fileExists_FromListings(const QString &path, bool &exists);
    // The listing the run keeps for a folder ("...\"), asked once while the
    // drives layer forgets nothing; nullptr when none is kept.
    const FolderListing *keptListing(const QString &folder);

    QString m_file;
    QString m_folder;
    // The aircraft folder with its trailing "\", when every part of it is a
    // plain name (empty otherwise).
    QString m_plainFolder;
    AircraftReads_Memo<std::shared_ptr<const FolderListing>> m_listings; // kept listing by folder
    quint64 m_listingsGeneration = 0; // the drives layer's generation m_listings was taken in
    std::optional<ProfileSnapshot> m_snapshot;
    std::optional<std::pair<bool, QStringList>> m_lines;
    AircraftReads_Memo<bool> m_fileExists;
    AircraftReads_Memo<bool> m_folderExists;
    AircraftReads_Memo<DateSize> m_dateSizes;
    AircraftReads_Memo<std::optional<qint64>> m_sizes; // no value: not a file
    AircraftReads_Memo<bool> m_underFolder; // (path, folder)
    // wayDown_FromListings by folder, while the drives layer's generation is
    // the one they were taken in (the run's listings are dropped with it).
    AircraftReads_Memo<WayDown> m_waysDown;
    quint64 m_waysDownGeneration = 0;
    QHash<QString, QStringList> m_files;
    AircraftReads_Memo<AircraftSubfolders> m_subfoldersCollected;
    AircraftReads_Memo<QString> m_uniqueFolders; // (category, name) -> folder
    std::optional<bool> m_thumbnails;
    std::optional<QStringList> m_effects;
    const CAddon_ItemGroup *m_group = nullptr;
    AircraftReads_Memo<double> m_collected; // (folder, kind)
    AircraftReads_Memo<ConfigPath_Prepared> m_prepared;
    AircraftReads_Memo<QStringList> m_derived; // (values, kind)
};
