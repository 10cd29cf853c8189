#pragma once

#include "database/modAddonDatabase.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class CAddon_Item;
class CAddon_ItemGroup;

// File rows of add-ons (Addon_Details): one row per file an add-on brought,
// with its bare name, the folder and name it was installed under and the
// folder and name the program proposed for it. Folders are stored in token
// form ("[FS]\...", "[TV]\...", always with a trailing "\") and expanded
// again on reading; names are stored and read trimmed.
//
// The row routines act on a table-type recordset the caller opened with
// AddonDetails_Table_Open (modAddonDatabase.h) and closes. The owner
// look-ups open and close a connection of their own, unless a lookup session
// (below) holds one. Unexpected failures go
// to the error reporter; without Retry the result is False and the routine
// goes on with its next step where that step does not depend on the failed one.

// One matched row of an owner look-up.
struct AddonDetailsKeyPair
{
    qint32 fileKey = 0;  // Addon_Details_Key
    qint32 addonKey = 0; // Addon_Master_Key
    bool operator==(const AddonDetailsKeyPair &) const = default;
};

// --- Row routines ---------------------------------------------------------

// Adds a row; fileKey receives the new Addon_Details_Key. With the scenery
// flag the file's scenery-library row is added from the item's scenery
// fields (rsScenery and item are used only then); its outcome does not change
// the result, and it is never written when the file row could not be saved.
bool AddonDetails_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 &fileKey, const QString &fileName,
                             const QString &installedFolder, const QString &installedFileName,
                             const QString &preferredFolder, const QString &preferredFileName, bool sceneryLibrary,
                             const CDbRecordsetPtr &rsScenery, const CAddon_Item *item);

// Rewrites the row's names and folders (not its keys). False, and nothing
// changed, when there is no such row.
bool AddonDetails_Record_Update(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, const QString &fileName,
                                const QString &installedFolder, const QString &installedFileName,
                                const QString &preferredFolder, const QString &preferredFileName);

bool AddonDetails_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey);
// Deletes the add-on's rows of these file keys in one statement; deleted
// receives the keys whose row was there. False, with nothing deleted and
// nothing reported, when the statement failed: the caller then deletes the
// rows one at a time, which reports each failure.
bool AddonDetails_Records_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QList<qint32> &fileKeys,
                                 QSet<qint32> &deleted);

// Reads the row (note the order: names before folders). False, out values
// untouched, when there is no such row.
bool AddonDetails_Record_Get(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, QString &fileName,
                             QString &installedFileName, QString &installedFolder, QString &preferredFileName,
                             QString &preferredFolder);

// --- Owner look-ups -------------------------------------------------------
// Each resets both key lists to one empty element, then adds the file key and
// the add-on key (decimal text) of every row with the sought values (case
// ignored, stored values trimmed), each list without repeats, in index
// order. True when a row was found. With firstOnly the walk stops at the
// first row. The hourglass shows while they run.

// pairs (optional) receives one (file key, add-on key) pair per matched row.
bool AddonDetails_Keys_GetByInstalledTo(const QString &fileName, const QString &folder, QStringList &fileKeys,
                                        QStringList &addonKeys, bool firstOnly,
                                        QList<AddonDetailsKeyPair> *pairs = nullptr);
bool AddonDetails_Keys_GetByInstalledFileName(const QString &fileName, QStringList &fileKeys, QStringList &addonKeys,
                                              bool firstOnly);

// Keeps one connection with the file table open while it lives, so that a run
// of owner look-ups on the user-interface thread (the import asks once or
// twice per item of content) does not open the database for each. The
// look-ups use the innermost open session; without one they open their own
// connection. A database that cannot be opened is told by the session's open
// (its message box), and the session stays closed.
class AddonDetails_LookupSession
{
public:
    AddonDetails_LookupSession();
    ~AddonDetails_LookupSession();
    AddonDetails_LookupSession(const AddonDetails_LookupSession &) = delete;
    AddonDetails_LookupSession &operator=(const AddonDetails_LookupSession &) = delete;

    bool isOpen() const { return m_rs != nullptr; }

private:
    friend struct AddonDetails_LookupSessionAccess;
    CDbDatabasePtr m_db;
    CDbRecordsetPtr m_rs;
    AddonDetails_LookupSession *m_previous = nullptr;
    // The proposed file names of the table (case folded), read once, at the
    // session's first look-up by proposed place: a look-up by proposed place
    // whose name is not among them finds no row without a seek, as long as
    // no connection of the program has committed since (m_namesCommits).
    // Without them every look-up seeks.
    bool m_namesRead = false;
    bool m_namesKnown = false;
    QSet<QString> m_preferredNames;
    quint64 m_namesCommits = 0;
};

// By proposed name and folder. With tryHidden, an "Aircraft.cfg" that is not
// found is looked up again as "Hidden.cfg" (its name while the aircraft is
// hidden). With noHourglass the pointer is left alone. pairs (optional)
// receives one (file key, add-on key) pair per matched row in index order,
// without the de-duplication of the two lists.
bool AddonDetails_Keys_GetByPreferredInstallTo(const QString &fileName, const QString &folder, QStringList &fileKeys,
                                               QStringList &addonKeys, bool firstOnly, bool tryHidden,
                                               bool noHourglass, QList<AddonDetailsKeyPair> *pairs = nullptr);

// The file keys of every row by its installed place (AddonDetails_InstalledPlace_Key
// of its trimmed file name and folder), read in one pass: a file whose place
// no row but its own records has no other owner.
using AddonDetailsInstalledNameRows = QHash<QString, QList<qint32>>;
// Through db when given (an open connection of the caller's, idle meanwhile),
// else through a connection of its own.
bool AddonDetails_InstalledNameRows_Get(AddonDetailsInstalledNameRows &rows, const CDbDatabasePtr &db = nullptr);
// The key of a place: the file name and the folder in its stored (tokenised)
// form, letter case folded, as the owner look-up compares them.
QString AddonDetails_InstalledPlace_Key(const QString &fileName, const QString &storedFolder);
// The same key from the stored folder already folded (storedFolder.toCaseFolded()),
// for many files of one folder.
QString AddonDetails_InstalledPlace_KeyOfFolded(const QString &fileName, const QString &foldedStoredFolder);

// --- Item routines --------------------------------------------------------

// Fills sName, sName_Installation, sFolder_Installation,
// sName_PreferredInstallation and sFolder_PreferredInstallation from the row;
// without a row they become empty and the result is False.
bool AddonItem_DetailsRecord_Read(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, CAddon_Item &item);

// Rewrites the row (add-on key, item.lngKey), or adds one when there is none
// (a scenery file with its scenery-library row). After an add the item takes
// the new key, so that a later save finds the row; the caller that keeps the
// item in a group keyed by file keys re-keys it there (see
// AddonItemGroup_Database_Save).
bool AddonItem_DetailsRecord_Write(const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery, qint32 addonKey,
                                   CAddon_Item &item);

// Adds one item per row of the add-on to the group, keyed by its file key:
// lngKey the file key, sFolder_Current and sFolder_Installation the installed
// folder, sFolder_PreferredInstallation the proposed folder, sName and
// sName_Installation the installed name, sName_PreferredInstallation the
// proposed name; a scenery file also takes its scenery-library row when
// rsScenery is given (without it the items carry no library values). True
// also when the add-on has no rows.
bool AddonDetails_Records_Load(qint32 addonKey, CAddon_ItemGroup &group, const CDbRecordsetPtr &rs,
                               const CDbRecordsetPtr &rsScenery);

// The same items read with one statement on db inside its transaction,
// leaving rs where it was (rs must be open on the add-on's rows table); the
// rows are walked with rs as above outside a transaction, where the table is
// not as the program makes it (its add-on key index, the types of its keys
// and texts), or where the walk would take a row of another key for one of
// this add-on's.
bool AddonDetails_Records_Read(qint32 addonKey, CAddon_ItemGroup &group, const CDbDatabasePtr &db,
                               const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery);

// Records a file of the add-on on a connection of its own. With reuse, a row
// of the same add-on whose proposed name and folder equal the item's
// installed name and folder is taken instead of adding one (fileKey receives
// its key). With cabinet, a newly added file is also put into the add-on's
// File Cabinet archive when the add-on is kept there.
bool AddonItem_Database_Add(qint32 addonKey, CAddon_Item &item, bool reuse, bool cabinet, qint32 &fileKey);

// Puts the item into the File Cabinet archive of an add-on whose
// installation status is 2; True without doing anything for an installed
// add-on. Shows "Could not open the addon master table." when the add-on
// cannot be loaded. The database argument is not used.
bool AddonItem_CabinetZip_Add(const CDbDatabasePtr &db, qint32 addonKey, const CAddon_Item &item);

// What AddonItem_CabinetZip_Add needs of the archive layer: add every
// selected file (boolProcess) of the group to the archive at the program
// path, without asking before overwriting and without opening embedded
// archives. Installed by the program; without one the cabinet step fails.
using AddonCabinetArchiveAdder = std::function<bool(CAddon_ItemGroup &group, const QString &archivePath)>;
// Installs the adder; returns the one before. An empty function removes it.
AddonCabinetArchiveAdder AddonCabinetArchiveAdder_Install(AddonCabinetArchiveAdder adder);

// True when the primary files of the group (flights, scenery, aircraft,
// panel, sound, sound AI and sim configuration files; of the scenery files
// only the first) are all recorded at their proposed places (sName in
// sFolder_Current). addonKeys receives the owning add-ons' keys without
// repeats. With installedOnly only add-ons of installation status 1 count
// as owners: a file whose owners are all in the File Cabinet counts as not
// recorded. False for a group without files or when a file is not
// recorded (addonKeys then one empty element). The last argument is ignored.
bool Addon_Database_IsAlreadyIn(CAddon_ItemGroup &group, QStringList &addonKeys, bool installedOnly,
                                bool unused = false);
// Addon_Database_IsAlreadyIn of a group that holds this one file, without
// making the group (a search tests each configuration file first).
bool Addon_Database_FileIsAlreadyIn(CAddon_Item &item, QStringList &addonKeys, bool installedOnly);
