#include "database/modAddonFiles.h"
#include "database/modRecordsetSteps.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonGroupDb.h"
#include "database/modAddonMaster_Edits.h"
#include "database/modSceneryLibraryDb.h"
#include "database/engine/CDbDatabase.h"
#include "database/engine/DbSqlite.h"
#include "startup/modGlobals_App.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include <sqlite3.h>

namespace {

const QString kFilename = QStringLiteral("Filename");
const QString kInstalledLocation = QStringLiteral("Installed_To_Location");
const QString kInstalledFileName = QStringLiteral("Installed_To_FileName");
const QString kPreferredLocation = QStringLiteral("Preferred_Install_To_Location");
const QString kPreferredFileName = QStringLiteral("Preferred_Install_To_Filename");

// File kinds whose records tell whether an add-on is already recorded:
// flight, scenery, aircraft, panel, sound, sound AI and sim configuration.
constexpr qint32 kFileTypeScenery = 17;
constexpr qint32 kPrimaryFileTypes[] = {13, 17, 34, 36, 37, 39, 41};

AddonCabinetArchiveAdder &cabinetAdder()
{
    static AddonCabinetArchiveAdder adder;
    return adder;
}

// A text field read as text: a field without any value is a failure (a row
// written by the program always holds text).
QString fieldText(const CDbRecordset &rs, const QString &name)
{
    const QVariant v = rs.Field(name);
    if (!v.isValid() || v.isNull())
        throw TarvoError(94, QStringLiteral("Invalid use of Null (%1)").arg(name));
    return v.toString();
}

// The same by the field's place, found once for a walk over many rows.
QString fieldText(const CDbRecordset &rs, int column, const QString &name)
{
    const QVariant v = rs.Field(column);
    if (!v.isValid() || v.isNull())
        throw TarvoError(94, QStringLiteral("Invalid use of Null (%1)").arg(name));
    return v.toString();
}

// Holds one hourglass request for its lifetime.
class HourglassRequest
{
public:
    explicit HourglassRequest(bool active) : m_active(active)
    {
        if (m_active)
            MousePointer_Set(11);
    }
    ~HourglassRequest()
    {
        if (m_active)
            MousePointer_Set(0);
    }
    HourglassRequest(const HourglassRequest &) = delete;
    HourglassRequest &operator=(const HourglassRequest &) = delete;

private:
    bool m_active;
};

struct LookupField
{
    QString field;
    QString sought;
};

// The innermost open lookup session, or null.
AddonDetails_LookupSession *gAddonDetailsLookupSession = nullptr;

} // namespace

namespace {

// A name as a case-insensitive comparison of texts sees it: each character
// case folded on its own, as QString::compare does.
QString lookupName_Key(const QString &name)
{
    QString key;
    key.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        const char32_t folded = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            key += QChar(char16_t(folded));
        }
    }
    return key;
}

} // namespace

struct AddonDetails_LookupSessionAccess
{
    static CDbRecordsetPtr recordset()
    {
        return gAddonDetailsLookupSession ? gAddonDetailsLookupSession->m_rs : nullptr;
    }

    static void readNames(AddonDetails_LookupSession &s)
    {
        s.m_namesRead = true;
        s.m_namesKnown = false;
        s.m_preferredNames.clear();
        try {
            s.m_namesCommits = DbSqlite::Commits_Count();
            DbStatement read(s.m_db->Handle(), QStringLiteral("SELECT %1 FROM %2")
                                                   .arg(DbSqlite::Quote(kPreferredFileName),
                                                        DbSqlite::Quote(QStringLiteral("Addon_Details"))));
            while (read.step())
                if (!read.isNull(0))
                    s.m_preferredNames.insert(lookupName_Key(Db_Text_Trim(read.text(0))));
            s.m_namesKnown = true;
        } catch (...) {
            s.m_preferredNames.clear(); // every look-up seeks
        }
    }

    // False when the session knows that no row is proposed under this name.
    static bool preferredNameMayMatch(const QString &name)
    {
        AddonDetails_LookupSession *s = gAddonDetailsLookupSession;
        if (s && s->m_rs && !s->m_namesRead)
            readNames(*s);
        if (!s || !s->m_rs || !s->m_namesKnown)
            return true;
        if (DbSqlite::Commits_Count() != s->m_namesCommits) {
            s->m_namesKnown = false; // changed meanwhile: seek from now on
            return true;
        }
        return s->m_preferredNames.contains(lookupName_Key(name));
    }
};

AddonDetails_LookupSession::AddonDetails_LookupSession() : m_previous(gAddonDetailsLookupSession)
{
    gAddonDetailsLookupSession = this;
    if (!Addon_Database_Open(m_db))
        return; // the open has shown "Could not open the addon database."
    if (!AddonDetails_Table_Open(m_db, m_rs)) {
        m_rs.reset();
        LastMessageAnswer = AddonDetails_Table_OpenError_Show(LastMessageText);
        Addon_Database_Close(m_db);
        return;
    }
    // The names are read at the first look-up by proposed place: many
    // sessions make none.
}

AddonDetails_LookupSession::~AddonDetails_LookupSession()
{
    gAddonDetailsLookupSession = m_previous;
    if (m_rs)
        Addon_Database_Recordset_Close(m_rs);
    if (m_db)
        Addon_Database_Close(m_db);
}

namespace {

// The walk shared by the owner look-ups: seek the index with the sought
// values and collect every row whose compared fields equal them.
bool ownersLookup(const QString &indexName, const QList<LookupField> &fields, QStringList &fileKeys,
                  QStringList &addonKeys, bool firstOnly, bool hourglass, QList<AddonDetailsKeyPair> *pairs)
{
    fileKeys = QStringList{QString()};
    addonKeys = QStringList{QString()};
    if (pairs)
        pairs->clear();

    // The session's connection when one is open, else one for this look-up.
    CDbDatabasePtr db;
    CDbRecordsetPtr rs = AddonDetails_LookupSessionAccess::recordset();
    const bool own = !rs;
    if (own) {
        if (!Addon_Database_Open(db))
            return false; // the open has shown "Could not open the addon database."
        if (!AddonDetails_Table_Open(db, rs)) {
            LastMessageAnswer = AddonDetails_Table_OpenError_Show(LastMessageText);
            Addon_Database_Close(db);
            return false;
        }
    }

    bool found = false;
    {
        HourglassRequest pointer(hourglass);
        QVariantList seekValues;
        for (const LookupField &f : fields)
            seekValues << f.sought;
        const bool ok = Guard_Step(nullptr, [&] {
            // A retried walk starts again from the seek.
            fileKeys = QStringList{QString()};
            addonKeys = QStringList{QString()};
            if (pairs)
                pairs->clear();
            found = false;
            rs->SetIndex(indexName);
            rs->Seek(QStringLiteral("="), seekValues);
            while (!rs->NoMatch() && !rs->Eof()) {
                bool same = true;
                for (const LookupField &f : fields) {
                    if (Db_Text_Trim(fieldText(*rs, f.field)).compare(f.sought, Qt::CaseInsensitive) != 0) {
                        same = false;
                        break;
                    }
                }
                if (!same)
                    break;
                const qint32 fileKey = rs->Field(DbField_Addon_Details_Key()).toInt();
                const qint32 addonKey = rs->Field(DbField_Addon_Master_Key()).toInt();
                Array_Item_AppendUnique(QString::number(fileKey), fileKeys);
                Array_Item_AppendUnique(QString::number(addonKey), addonKeys);
                if (pairs)
                    pairs->append(AddonDetailsKeyPair{fileKey, addonKey});
                found = true;
                if (firstOnly)
                    break;
                rs->MoveNext();
            }
        });
        if (!ok)
            found = false;
    }
    if (own) {
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    if (!found) {
        fileKeys = QStringList{QString()};
        addonKeys = QStringList{QString()};
        if (pairs)
            pairs->clear();
    }
    return found;
}

} // namespace

// --- Row routines -----------------------------------------------------------

bool AddonDetails_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 &fileKey, const QString &fileName,
                             const QString &installedFolder, const QString &installedFileName,
                             const QString &preferredFolder, const QString &preferredFileName, bool sceneryLibrary,
                             const CDbRecordsetPtr &rsScenery, const CAddon_Item *item)
{
    qint32 newKey = 0;
    // The row is begun and filled, then saved; a later step needs the earlier one.
    const bool begun = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        rs->AddNew();
        rs->SetField(kFilename, Db_Text_Trim(fileName));
        rs->SetField(kInstalledLocation, Path_Tokenize(installedFolder));
        rs->SetField(kInstalledFileName, Db_Text_Trim(installedFileName));
        rs->SetField(DbField_Addon_Master_Key(), addonKey);
        rs->SetField(kPreferredLocation, Path_Tokenize(preferredFolder));
        rs->SetField(kPreferredFileName, Db_Text_Trim(preferredFileName));
        newKey = rs->Field(DbField_Addon_Details_Key()).toInt();
    });
    if (!begun) {
        cancelPending(rs);
        return false;
    }
    const bool saved = Guard_Step(nullptr, [&] { rs->Update(); });
    if (!saved) {
        // Nothing is stored, so no scenery-library row may name the key.
        cancelPending(rs);
        return false;
    }
    fileKey = newKey;
    if (sceneryLibrary && item) {
        const QStringList parameters = item->colScenery_Parameters ? *item->colScenery_Parameters : QStringList();
        AddonDetailsSceneryLibrary_Record_Add(rsScenery, addonKey, newKey, item->intScenery_Area,
                                              item->boolScenery_Activate, item->intSceneryLayer, parameters,
                                              item->sScenery_Path, item->sScenery_Title);
    }
    return true;
}

bool AddonDetails_Record_Update(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, const QString &fileName,
                                const QString &installedFolder, const QString &installedFileName,
                                const QString &preferredFolder, const QString &preferredFileName)
{
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        found = seekPrimaryRow(*rs, addonKey, fileKey);
        if (!found)
            return;
        rs->Edit();
        rs->SetField(kFilename, Db_Text_Trim(fileName));
        rs->SetField(kInstalledLocation, Path_Tokenize(installedFolder));
        rs->SetField(kInstalledFileName, Db_Text_Trim(installedFileName));
        rs->SetField(kPreferredLocation, Path_Tokenize(preferredFolder));
        rs->SetField(kPreferredFileName, Db_Text_Trim(preferredFileName));
        rs->Update();
    });
    if (!ok)
        cancelPending(rs);
    return ok && found;
}

bool AddonDetails_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey)
{
    return primaryRow_Delete(rs, addonKey, fileKey).value_or(false);
}

bool AddonDetails_Records_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QList<qint32> &fileKeys,
                                 QSet<qint32> &deleted)
{
    return fileRows_Delete(rs, addonKey, fileKeys, deleted);
}

bool AddonDetails_Record_Get(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, QString &fileName,
                             QString &installedFileName, QString &installedFolder, QString &preferredFileName,
                             QString &preferredFolder)
{
    return primaryRow_Read(rs, addonKey, fileKey, [&](CDbRecordset &row) {
        const QString name = Db_Text_Trim(fieldText(row, kFilename));
        const QString installedName = Db_Text_Trim(fieldText(row, kInstalledFileName));
        const QString installedAt = Path_Detokenize(fieldText(row, kInstalledLocation));
        const QString preferredName = Db_Text_Trim(fieldText(row, kPreferredFileName));
        const QString preferredAt = Path_Detokenize(fieldText(row, kPreferredLocation));
        fileName = name;
        installedFileName = installedName;
        installedFolder = installedAt;
        preferredFileName = preferredName;
        preferredFolder = preferredAt;
    });
}

// --- Owner look-ups -----------------------------------------------------------

bool AddonDetails_Keys_GetByInstalledTo(const QString &fileName, const QString &folder, QStringList &fileKeys,
                                        QStringList &addonKeys, bool firstOnly, QList<AddonDetailsKeyPair> *pairs)
{
    return ownersLookup(DbIndex_Installed_To(),
                        {{kInstalledFileName, fileName}, {kInstalledLocation, Path_Tokenize(folder)}}, fileKeys,
                        addonKeys, firstOnly, true, pairs);
}

bool AddonDetails_Keys_GetByInstalledFileName(const QString &fileName, QStringList &fileKeys, QStringList &addonKeys,
                                              bool firstOnly)
{
    return ownersLookup(QStringLiteral("Installed_To_FileName"), {{kInstalledFileName, fileName}}, fileKeys,
                        addonKeys, firstOnly, true, nullptr);
}

bool AddonDetails_Keys_GetByPreferredInstallTo(const QString &fileName, const QString &folder, QStringList &fileKeys,
                                               QStringList &addonKeys, bool firstOnly, bool tryHidden,
                                               bool noHourglass, QList<AddonDetailsKeyPair> *pairs)
{
    bool found = false;
    // A row is found only under a name that equals the one sought, letter
    // case ignored (see ownersLookup); the session may know that there is none.
    if (AddonDetails_LookupSessionAccess::preferredNameMayMatch(fileName)) {
        found = ownersLookup(DbIndex_Preferred_Install_To(),
                             {{kPreferredFileName, fileName}, {kPreferredLocation, Path_Tokenize(folder)}}, fileKeys,
                             addonKeys, firstOnly, !noHourglass, pairs);
    } else {
        fileKeys = QStringList{QString()};
        addonKeys = QStringList{QString()};
        if (pairs)
            pairs->clear();
    }
    if (found || !tryHidden)
        return found;
    if (Path_GetFileName(fileName).compare(FileName_AircraftCfg(), Qt::CaseInsensitive) != 0)
        return false;
    return AddonDetails_Keys_GetByPreferredInstallTo(FileName_HiddenCfg(), folder, fileKeys, addonKeys, firstOnly,
                                                     false, noHourglass, pairs);
}

namespace {

// AddonDetails_InstalledPlace_KeyOfFolded of the trimmed name in column 0 of
// the row. A name of ASCII characters alone (nearly every file name) is
// folded straight from its bytes: case folding maps only A to Z among them.
QString installedPlace_KeyOfRowName(const DbStatement &read, const QString &foldedStoredFolder)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(read.get(), 0));
    const qsizetype size = sqlite3_column_bytes(read.get(), 0);
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return AddonDetails_InstalledPlace_KeyOfFolded(Db_Text_Trim(read.text(0)), foldedStoredFolder);
    qsizetype b = 0, e = size;
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    QString key(e - b + 1 + foldedStoredFolder.size(), Qt::Uninitialized);
    QChar *w = key.data();
    for (qsizetype i = b; i < e; ++i) {
        const char c = text[i];
        *w++ = QLatin1Char(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
    }
    *w++ = QChar(0);
    std::copy(foldedStoredFolder.cbegin(), foldedStoredFolder.cend(), w);
    return key;
}

} // namespace

bool AddonDetails_InstalledNameRows_Get(AddonDetailsInstalledNameRows &rows, const CDbDatabasePtr &given)
{
    rows.clear();
    CDbDatabasePtr db = given;
    if (!db && !Addon_Database_Open(db))
        return false;
    const bool ok = Guard_Step(nullptr, [&] {
        rows.clear();
        DbStatement read(db->Handle(), QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                           .arg(DbSqlite::Quote(kInstalledFileName), DbSqlite::Quote(kInstalledLocation),
                                                DbSqlite::Quote(DbField_Addon_Details_Key()),
                                                DbSqlite::Quote(QStringLiteral("Addon_Details"))));
        // An add-on's rows come folder by folder: the last folder's folded
        // form serves the next row whose folder has the same bytes.
        QByteArray folderBytes;
        bool folderRead = false;
        QString foldedFolder;
        sqlite3_stmt *const stmt = read.get();
        while (read.step()) {
            const auto *folderText = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
            const int folderSize = sqlite3_column_bytes(stmt, 1);
            if (!folderRead || !folderText || folderBytes.isNull()
                || QByteArrayView(folderText, folderSize) != QByteArrayView(folderBytes)) {
                foldedFolder = Db_Text_Trim(read.text(1)).toCaseFolded();
                folderBytes = folderText ? QByteArray(folderText, folderSize) : QByteArray();
                folderRead = true;
            }
            rows[installedPlace_KeyOfRowName(read, foldedFolder)].append(qint32(read.int64(2)));
        }
    });
    if (!given)
        Addon_Database_Close(db);
    if (!ok)
        rows.clear();
    return ok;
}

QString AddonDetails_InstalledPlace_Key(const QString &fileName, const QString &storedFolder)
{
    return AddonDetails_InstalledPlace_KeyOfFolded(fileName, storedFolder.toCaseFolded());
}

QString AddonDetails_InstalledPlace_KeyOfFolded(const QString &fileName, const QString &foldedStoredFolder)
{
    // Made in one piece: a removal makes one key per file.
    const QString name = fileName.toCaseFolded();
    QString key;
    key.reserve(name.size() + 1 + foldedStoredFolder.size());
    key.append(name).append(QChar(0)).append(foldedStoredFolder);
    return key;
}

// --- Item routines ------------------------------------------------------------

bool AddonItem_DetailsRecord_Read(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, CAddon_Item &item)
{
    QString name, installedName, installedFolder, preferredName, preferredFolder;
    if (AddonDetails_Record_Get(rs, addonKey, fileKey, name, installedName, installedFolder, preferredName,
                                preferredFolder)) {
        item.sName = name;
        item.sName_Installation = installedName;
        item.sFolder_Installation = installedFolder;
        item.sName_PreferredInstallation = preferredName;
        item.sFolder_PreferredInstallation = preferredFolder;
        return true;
    }
    item.sName.clear();
    item.sName_Installation.clear();
    item.sFolder_Installation.clear();
    item.sName_PreferredInstallation.clear();
    item.sFolder_PreferredInstallation.clear();
    return false;
}

bool AddonItem_DetailsRecord_Write(const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery, qint32 addonKey,
                                   CAddon_Item &item)
{
    const bool scenery = item.enumAddonFileType() == kFileTypeScenery;
    bool exists = false;
    const bool sought = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        exists = seekPrimaryRow(*rs, addonKey, item.lngKey);
    });
    if (!sought)
        return false; // without knowing whether the row exists, adding one could duplicate it
    if (exists)
        return AddonDetails_Record_Update(rs, addonKey, item.lngKey, item.sName, item.sFolder_Installation,
                                          item.sName_Installation, item.sFolder_PreferredInstallation,
                                          item.sName_PreferredInstallation);
    qint32 newKey = 0;
    if (!AddonDetails_Record_Add(rs, addonKey, newKey, item.sName, item.sFolder_Installation, item.sName_Installation,
                                 item.sFolder_PreferredInstallation, item.sName_PreferredInstallation, scenery,
                                 rsScenery, &item))
        return false;
    item.lngKey = newKey;
    return true;
}

namespace {

// The files of one folder follow each other: each folder is expanded once
// per run of rows (and the rows share its text).
struct ExpandedFolder {
    QString stored, folder;
    const QString &get(const QString &text)
    {
        if (folder.isNull() || text != stored) {
            stored = text;
            folder = Path_Detokenize(text);
        }
        return folder;
    }
};

// The item of one row, from its key and its four texts, which text(n) gives
// in the order the row is read: the installed folder, the proposed folder,
// the installed name and the proposed name (a missing text fails the row
// where it is read).
template <class Text>
std::shared_ptr<CAddon_Item> detailsRow_Item(qint32 fileKey, const Text &text, ExpandedFolder &installedAt,
                                             ExpandedFolder &preferredAt)
{
    auto item = std::make_shared<CAddon_Item>();
    item->lngKey = fileKey;
    const QString installedFolder = installedAt.get(text(0));
    item->sFolder_Current = installedFolder;
    item->sFolder_Installation = installedFolder;
    item->sFolder_PreferredInstallation = preferredAt.get(text(1));
    const QString installedName = Db_Text_Trim(text(2));
    item->sName = installedName;
    item->sName_Installation = installedName;
    item->sName_PreferredInstallation = Db_Text_Trim(text(3));
    return item;
}

void detailsItems_Add(qint32 addonKey, CAddon_ItemGroup &group, const QList<std::shared_ptr<CAddon_Item>> &items,
                      const CDbRecordsetPtr &rsScenery)
{
    for (const auto &item : items) {
        qint32 key = 0;
        group.Add(item, false, key, item->lngKey);
        // Without the library's table the caller wants the file rows only.
        if (rsScenery && item->enumAddonFileType() == kFileTypeScenery)
            AddonItem_SceneryLibraryRecord_Read(rsScenery, addonKey, item->lngKey, *item);
    }
}

// Whether one statement over the table reads the rows the walk over the
// add-on's key reads, as the walk reads them: the table as the program makes
// it, its add-on key indexed alone, both keys whole numbers and the four
// texts text. A table of another shape (a foreign or altered file) is walked.
bool detailsTable_ReadsAsWalked(const CDbRecordset &rs)
{
    if (rs.Type() != dbOpenTable || rs.Fields_AreChosen())
        return false;
    const CDbTableDef &def = rs.TableDef();
    if (def.Name.compare(DbTable_Addon_Details(), Qt::CaseInsensitive) != 0)
        return false;
    const auto typeOf = [&def](const QString &name) {
        for (const CDbField &f : def.Fields)
            if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
                return std::optional<DbFieldType>(f.Type);
        return std::optional<DbFieldType>();
    };
    const QString masterKey = DbField_Addon_Master_Key();
    // The index the walk takes: the last of its name, letter case aside.
    const CDbIndex *index = nullptr;
    for (const CDbIndex &i : def.Indexes)
        if (i.Name.compare(masterKey, Qt::CaseInsensitive) == 0)
            index = &i;
    if (!index || index->Fields.size() != 1 || index->Fields.at(0).Name.compare(masterKey, Qt::CaseInsensitive) != 0)
        return false;
    if (typeOf(masterKey) != dbLong || typeOf(DbField_Addon_Details_Key()) != dbLong)
        return false;
    for (const QString *name : {&kInstalledLocation, &kPreferredLocation, &kInstalledFileName, &kPreferredFileName}) {
        const std::optional<DbFieldType> type = typeOf(*name);
        if (type != dbText && type != dbMemo)
            return false;
    }
    return true;
}

} // namespace

bool AddonDetails_Records_Load(qint32 addonKey, CAddon_ItemGroup &group, const CDbRecordsetPtr &rs,
                               const CDbRecordsetPtr &rsScenery)
{
    QList<std::shared_ptr<CAddon_Item>> items;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        items.clear(); // a retried walk starts again
        rs->SetIndex(DbField_Addon_Master_Key());
        // Each field is found by name once, not once per row.
        const int masterKeyAt = rs->FieldIndex(DbField_Addon_Master_Key());
        const int fileKeyAt = rs->FieldIndex(DbField_Addon_Details_Key());
        const int installedAtColumn = rs->FieldIndex(kInstalledLocation);
        const int preferredAtColumn = rs->FieldIndex(kPreferredLocation);
        const int installedNameAt = rs->FieldIndex(kInstalledFileName);
        const int preferredNameAt = rs->FieldIndex(kPreferredFileName);
        rs->Seek(QStringLiteral("="), addonKey);
        const int textAt[] = {installedAtColumn, preferredAtColumn, installedNameAt, preferredNameAt};
        const QString *textName[] = {&kInstalledLocation, &kPreferredLocation, &kInstalledFileName,
                                     &kPreferredFileName};
        const auto text = [&](int n) { return fieldText(*rs, textAt[n], *textName[n]); };
        ExpandedFolder installedAt, preferredAt;
        while (!rs->NoMatch() && !rs->Eof()) {
            if (rs->Field(masterKeyAt).toInt() != addonKey)
                break;
            items << detailsRow_Item(rs->Field(fileKeyAt).toInt(), text, installedAt, preferredAt);
            rs->MoveNext();
        }
    });
    detailsItems_Add(addonKey, group, items, rsScenery);
    return ok;
}

bool AddonDetails_Records_Read(qint32 addonKey, CAddon_ItemGroup &group, const CDbDatabasePtr &db,
                               const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery)
{
    if (!db || !db->InTransaction())
        return AddonDetails_Records_Load(addonKey, group, rs, rsScenery);
    QList<std::shared_ptr<CAddon_Item>> items;
    bool walk = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        items.clear(); // a retried read starts again
        walk = !detailsTable_ReadsAsWalked(*rs);
        if (walk)
            return;
        const QString masterKey = DbSqlite::Quote(DbField_Addon_Master_Key());
        const QString table = DbSqlite::Quote(QStringLiteral("Addon_Details"));
        // The rows the walk over the add-on's key would visit: those of its
        // key in the order they were added. A row of another key that the
        // walk would read as this one (a number the database holds in
        // another form) leaves the reading to the walk.
        DbStatement next(db->Handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ?1 ORDER BY %1, rowid LIMIT 1")
                                           .arg(masterKey, table));
        next.bind(1, QVariant(addonKey));
        if (next.step() && !next.isNull(0) && qint32(next.int64(0)) == addonKey) {
            walk = true;
            return;
        }
        DbStatement read(db->Handle(), QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ?1 ORDER BY rowid")
                                           .arg(DbSqlite::Quote(DbField_Addon_Details_Key()),
                                                DbSqlite::Quote(kInstalledLocation),
                                                DbSqlite::Quote(kPreferredLocation),
                                                DbSqlite::Quote(kInstalledFileName),
                                                DbSqlite::Quote(kPreferredFileName), table, masterKey));
        read.bind(1, QVariant(addonKey));
        // Read as the walk reads its fields (fieldText): a null is a failure.
        // A folder the previous row held in the same bytes is not decoded again.
        const QString *textName[] = {&kInstalledLocation, &kPreferredLocation, &kInstalledFileName,
                                     &kPreferredFileName};
        QByteArray lastBytes[2];
        QString lastText[2];
        const auto text = [&](int n) {
            if (read.isNull(n + 1))
                throw TarvoError(94, QStringLiteral("Invalid use of Null (%1)").arg(*textName[n]));
            if (n > 1)
                return read.text(n + 1);
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(read.get(), n + 1));
            const QByteArrayView view(bytes, sqlite3_column_bytes(read.get(), n + 1));
            if (!bytes || view != QByteArrayView(lastBytes[n]) || lastText[n].isNull()) {
                lastText[n] = QString::fromUtf8(view);
                lastBytes[n] = view.toByteArray();
            }
            return lastText[n];
        };
        ExpandedFolder installedAt, preferredAt;
        while (read.step())
            items << detailsRow_Item(read.isNull(0) ? 0 : qint32(read.int64(0)), text, installedAt, preferredAt);
    });
    if (walk)
        return AddonDetails_Records_Load(addonKey, group, rs, rsScenery);
    detailsItems_Add(addonKey, group, items, rsScenery);
    return ok;
}

bool AddonItem_Database_Add(qint32 addonKey, CAddon_Item &item, bool reuse, bool cabinet, qint32 &fileKey)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs;
    if (!AddonDetails_Table_Open(db, rs)) {
        Addon_Database_Close(db);
        return false;
    }

    bool result = false;
    bool reused = false;
    if (reuse) {
        // Only a row of this add-on is taken over: another add-on's row stays
        // that add-on's record.
        QStringList fileKeys, addonKeys;
        QList<AddonDetailsKeyPair> pairs;
        if (AddonDetails_Keys_GetByPreferredInstallTo(item.sName_Installation, item.sFolder_Installation, fileKeys,
                                                      addonKeys, false, false, true, &pairs)) {
            for (const AddonDetailsKeyPair &p : pairs) {
                if (p.addonKey == addonKey) {
                    fileKey = p.fileKey;
                    reused = true;
                    result = true;
                    break;
                }
            }
        }
    }
    if (!reused) {
        qint32 newKey = 0;
        result = AddonDetails_Record_Add(rs, addonKey, newKey, item.sName_Installation, item.sFolder_Installation,
                                         item.sName_Installation, item.sFolder_PreferredInstallation,
                                         item.sName_PreferredInstallation, false, nullptr, nullptr);
        if (result)
            fileKey = newKey;
        if (result && cabinet)
            result = AddonItem_CabinetZip_Add(db, addonKey, item);
    }
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return result;
}

AddonCabinetArchiveAdder AddonCabinetArchiveAdder_Install(AddonCabinetArchiveAdder adder)
{
    AddonCabinetArchiveAdder before = cabinetAdder();
    cabinetAdder() = std::move(adder);
    return before;
}

bool AddonItem_CabinetZip_Add(const CDbDatabasePtr &, qint32 addonKey, const CAddon_Item &item)
{
    std::shared_ptr<CAddon_ItemGroup> group;
    QString cabinetFolder, cabinetArchive, addonsFolder;
    if (!AddonItemGroup_Database_Load(addonKey, group, cabinetFolder, cabinetArchive, addonsFolder)) {
        LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
        return false;
    }
    if (group->enumAddonInstallationCategory != 2)
        return true;

    // The loaded files start unselected: only the new file goes into the archive.
    auto added = std::make_shared<CAddon_Item>(item);
    added->boolProcess = true;
    qint32 key = 0;
    group->Add(added, false, key); // the first free key, whatever gaps the file keys leave
    const AddonCabinetArchiveAdder &adder = cabinetAdder();
    if (!adder)
        return false;
    return adder(*group, cabinetArchive);
}

namespace {

bool fileType_IsPrimary(qint32 type)
{
    return std::find(std::begin(kPrimaryFileTypes), std::end(kPrimaryFileTypes), type) != std::end(kPrimaryFileTypes);
}

// One primary file of a group: True when it is recorded at its proposed
// place (with installedOnly, by an installed add-on); its owners are then
// added to addonKeys without repeats.
bool primaryFile_IsRecorded(const CAddon_Item &item, QStringList &addonKeys, bool installedOnly)
{
    QStringList fileKeys, owners;
    if (!AddonDetails_Keys_GetByPreferredInstallTo(item.sName, item.sFolder_Current, fileKeys, owners, false, false,
                                                   true))
        return false;
    if (installedOnly) {
        QStringList installed{QString()};
        bool any = false;
        for (const QString &key : owners) {
            qint32 status = 0;
            if (AddonMaster_InstallationStatus_Get(key.toInt(), status) && status == 1) {
                Array_Item_AppendUnique(key, installed);
                any = true;
            }
        }
        // A file kept only by File Cabinet add-ons is not installed.
        if (!any)
            return false;
        owners = installed;
    }
    for (const QString &key : owners)
        Array_Item_AppendUnique(key, addonKeys);
    return true;
}

} // namespace

bool Addon_Database_IsAlreadyIn(CAddon_ItemGroup &group, QStringList &addonKeys, bool installedOnly, bool)
{
    CurrentProcedureName = QStringLiteral("Public Function Addon_Database_IsAlreadyIn");
    if (group.colAddonItems.IsEmpty())
        return false;
    addonKeys = QStringList{QString()};

    bool sceneryMet = false;
    for (const auto &entry : group.colAddonItems) {
        if (!entry.item)
            continue;
        CAddon_Item &item = *entry.item;
        const qint32 type = item.enumAddonFileType();
        if (!fileType_IsPrimary(type))
            continue;
        // Of the scenery files only the first is looked up.
        if (type == kFileTypeScenery) {
            if (sceneryMet)
                continue;
            sceneryMet = true;
        }
        if (!primaryFile_IsRecorded(item, addonKeys, installedOnly)) {
            addonKeys = QStringList{QString()};
            return false;
        }
    }
    return true;
}

bool Addon_Database_FileIsAlreadyIn(CAddon_Item &item, QStringList &addonKeys, bool installedOnly)
{
    CurrentProcedureName = QStringLiteral("Public Function Addon_Database_IsAlreadyIn");
    addonKeys = QStringList{QString()};
    if (!fileType_IsPrimary(item.enumAddonFileType()))
        return true;
    if (!primaryFile_IsRecorded(item, addonKeys, installedOnly)) {
        addonKeys = QStringList{QString()};
        return false;
    }
    return true;
}
