/*
 * Creates, reads, rewrites and deletes the Addon_Master row of an add-on together with the rows
 * tied to its key: description, files and history. The AddonItemGroup functions translate between
 * the add-on model and plain values and leave the master row itself to the AddonMaster functions.
 * Most database steps run inside Guard_Step, whose false result leads to a cancelled edit, a
 * rollback or a message. A history row belongs to one installation and is matched by key plus
 * installation date, so the master row and its history must carry the same date. The caller owns
 * the database and master recordset it passes in; recordsets opened here are closed here.
 */
#include "database/modAddonMaster.h"
#include "database/modRecordsetSteps.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "common/modErrors.h"
#include "common/modValues.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "database/modAddonHistory.h"
#include "database/modCreatedFoldersDb.h"
#include "database/modSceneryLibraryDb.h"
#include "startup/modGlobals_App.h"

#include <QSet>

namespace {


// Makes the row with this key the current one and tells whether there is such a row. SetIndex has
// to come first, because Seek searches the index that is set at that moment. After a false there
// is no current row to read, edit or delete.
bool seekKey(CDbRecordset &rs, qint32 addonKey)
{
    rs.SetIndex(kPrimaryKey);
    rs.Seek(QStringLiteral("="), addonKey);
    return !rs.NoMatch() && !rs.Eof();
}

// Undoes the open transaction, if there is one. A null or closed database and one without a
// transaction are passed over, so failure paths can call this without checking first. An exception
// stops here, which lets the caller still return its own failure result.
void rollback(const CDbDatabasePtr &db)
{
    try {
        if (db && db->IsOpen() && db->InTransaction())
            db->Rollback();
    } catch (const std::exception &) {
        // The connection gives the transaction up when it closes.
    }
}

// Puts every file under the text of its lngKey, in the same order (a file
// added to the database took its new key); a clash leaves the list as it was.
void itemsRekey(CAddon_ItemGroup &group)
{
    // Filled on the side and assigned only once complete, so an early return cannot leave half of
    // the files under new keys. A file with lngKey 57 goes under "57"; an entry without an item
    // has no lngKey and keeps the key it had.
    KeyedCollection<CAddon_Item> rekeyed;
    for (const auto &entry : group.colAddonItems)
        if (!rekeyed.Add(entry.item ? QString::number(entry.item->lngKey) : entry.key, entry.item))
            return;
    group.colAddonItems = rekeyed;
}

// Collects the model's marks for rewriting a row. It is the exact reverse of flagsInto, so a row
// that is read and written back keeps its flags; a new flag has to be added to both. The marks are
// taken as they stand, without the narrowing that AddonItemGroup_MasterRecord_Add applies.
AddonContentFlags flagsOf(const CAddon_ItemGroup &g)
{
    AddonContentFlags f;
    f.Aircraft = g.boolFoundAircraft;
    f.Aircraft_Skins_And_Repaints = g.boolFoundAircraftSkinRepaint;
    f.Adventures = g.boolFoundAdventure;
    f.Panels = g.boolFoundPanelConfiguration;
    f.Flights = g.boolFoundFlight;
    f.Scenery = g.boolFoundScenery;
    f.Sounds = g.boolFoundSound;
    f.Videos = g.boolFoundVideo;
    f.Textures = g.boolFoundTexture;
    f.Missions = g.boolFoundMission;
    f.Airport_Facilities_Data = g.boolFoundAirportFacilitiesData;
    f.AI_Flight_Plans = g.boolFoundAIFlightPlan;
    f.Movies = g.boolFoundMovie;
    f.Original_Addon = g.boolOriginalFSAddon;
    return f;
}

// Sets each mark from the row, the false ones too, so that nothing from an earlier use of the
// model survives. boolFoundAircraftConfiguration and boolFoundSoundConfiguration have no flag of
// their own in the row and stay as they were.
void flagsInto(CAddon_ItemGroup &g, const AddonContentFlags &f)
{
    g.boolFoundAircraft = f.Aircraft;
    g.boolFoundAircraftSkinRepaint = f.Aircraft_Skins_And_Repaints;
    g.boolFoundAdventure = f.Adventures;
    g.boolFoundPanelConfiguration = f.Panels;
    g.boolFoundFlight = f.Flights;
    g.boolFoundScenery = f.Scenery;
    g.boolFoundSound = f.Sounds;
    g.boolFoundVideo = f.Videos;
    g.boolFoundTexture = f.Textures;
    g.boolFoundMission = f.Missions;
    g.boolFoundAirportFacilitiesData = f.Airport_Facilities_Data;
    g.boolFoundAIFlightPlan = f.AI_Flight_Plans;
    g.boolFoundMovie = f.Movies;
    g.boolOriginalFSAddon = f.Original_Addon;
}

} // namespace

// The new key ties the steps together: it is taken from the pending master row, then given to the
// description row, the callback and the history rows. If the caller already has a transaction
// open, commit and rollback are both left to that caller, who then also decides, after a 0, what
// becomes of a master row already written.
qint32 AddonMaster_Record_Add(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster, const QString &name,
                              const QString &description, qint32 installationStatus, const AddonContentFlags &flags,
                              const QString &authors, qint32 rating, const QString &sourceName, qint64 sourceSize,
                              qint32 sourceType, qint32 sourceTotalFiles,
                              const std::function<void(qint32)> &beforeCommit)
{
    if (!db || !rsMaster)
        return 0;
    // One timestamp serves the master row and the history rows. Later updates look the history row
    // up by the master row's Date_Installed, and two separate readings of the clock could differ
    // and miss it.
    const QDateTime now = Db_Now();
    // The cut to 255 characters comes before the trim, so that the trim also works on the end the
    // cut has made. Master and history row both get this text.
    const QString storedName = Db_Text_Trim(name.left(255));
    qint32 key = 0;

    // The master and description rows stand or fall together: one
    // transaction, begun once the row has its key (a key reserved by AddNew
    // stays taken whatever becomes of the row).
    bool began = false;  // a transaction of the caller's stays the caller's
    const bool added = Guard_Step(nullptr, [&] {
        // The recordset is the caller's and may still carry an unfinished edit, which is dropped
        // before a new row is begun.
        cancelPending(rsMaster);
        rsMaster->AddNew();
        rsMaster->SetField(QStringLiteral("Addon_Name"), storedName);
        rsMaster->SetField(QStringLiteral("Installation_Status"), installationStatus);
        rsMaster->SetField(QStringLiteral("Date_Installed"), now);
        AddonContentFlags_Write(*rsMaster, flags);
        rsMaster->SetField(QStringLiteral("Authors"), Db_Text_Trim(authors));
        rsMaster->SetField(QStringLiteral("Rating"), rating);
        rsMaster->SetField(QStringLiteral("Source_Name"), sourceName);
        rsMaster->SetField(QStringLiteral("Source_Size"), sourceSize);
        rsMaster->SetField(QStringLiteral("Source_Type"), sourceType);
        rsMaster->SetField(QStringLiteral("Source_Total_Files"), sourceTotalFiles);
        // The AutoNumber can be read as soon as AddNew has run. After Update the new row is not
        // necessarily the current one, so reading the key later could return that of another row.
        key = rsMaster->Field(DbField_Addon_Master_Key()).toInt();
        // Begins a transaction only when none is open. The flag records whose transaction it is:
        // the commit further down and giveUp act only on one that was begun here.
        if (!db->InTransaction()) {
            db->BeginTrans();
            began = true;
        }
        rsMaster->Update();
    });
    auto giveUp = [&] {
        if (began)
            rollback(db);
    };
    if (!added) {
        // The step may have stopped between AddNew and Update, so the half-filled row is discarded
        // before the transaction is undone.
        cancelPending(rsMaster);
        giveUp();
        return 0;
    }
    CDbRecordsetPtr rsDescription;
    if (!AddonDescription_Table_Open(db, rsDescription)) {
        // Rolled back before the message is shown, so the transaction is not held open while the
        // message waits for its answer.
        giveUp();
        LastMessageAnswer = AddonDescription_Table_OpenError_Show();
        return 0;
    }
    if (!AddonDescription_Record_Add(rsDescription, key, description)) {
        Addon_Database_Recordset_Close(rsDescription);
        giveUp();
        LastMessageAnswer = AddonDescription_Record_CreateError_Show();
        return 0;
    }
    Addon_Database_Recordset_Close(rsDescription);
    // Rows the callback writes through the same database object join the open transaction and
    // disappear with it if the commit below fails.
    if (beforeCommit)
        beforeCommit(key);
    if (began && !Guard_Step(nullptr, [&] { db->CommitTrans(); })) {
        giveUp();
        return 0;
    }

    // The history rows of this installation.
    CDbRecordsetPtr rsHistory;
    // The two history tables are handled one after the other and independently: if the first
    // cannot be opened or written, the second is still tried. From here on no failure changes the
    // returned key, because the add-on itself is already recorded.
    if (!AddonHistory_Table_Open(db, rsHistory)) {
        LastMessageAnswer = AddonHistory_Table_OpenError_Show();
    } else {
        if (!AddonHistory_Record_Add(rsHistory, key, now, storedName, installationStatus, flags, authors, rating,
                                     sourceName, sourceSize, sourceType, sourceTotalFiles))
            LastMessageAnswer = AddonHistory_Record_CreateError_Show();
        Addon_Database_Recordset_Close(rsHistory);
    }
    CDbRecordsetPtr rsHistoryDescription;
    if (!AddonHistoryDescription_Table_Open(db, rsHistoryDescription)) {
        LastMessageAnswer = AddonHistoryDescription_Table_OpenError_Show();
        return key;
    }
    if (!AddonHistoryDescription_Record_Add(rsHistoryDescription, key, now, description))
        LastMessageAnswer = AddonDescription_Record_CreateError_Show();
    Addon_Database_Recordset_Close(rsHistoryDescription);
    return key;
}

// Works out the flags of a new add-on from what was found in its files, then passes everything on.
// Some marks are dropped when a larger part explains them. With an aircraft configuration, a panel
// configuration and textures found but no scenery, only Aircraft is set of these: the aircraft
// rules out Panels, and the panel configuration rules out Textures.
qint32 AddonItemGroup_MasterRecord_Add(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster,
                                       CAddon_ItemGroup &group, const QString &description,
                                       const std::function<void(qint32)> &beforeCommit)
{
    AddonContentFlags f;
    f.Panels = group.boolFoundPanelConfiguration && !group.boolFoundAircraftConfiguration;
    f.Sounds = group.boolFoundSoundConfiguration && !group.boolFoundAircraftConfiguration;
    // Scenery or a panel configuration takes the textures over, but an aircraft configuration does
    // not. An aircraft with textures and neither of those two gets both Aircraft and Textures.
    f.Textures = group.boolFoundTexture && !group.boolFoundScenery && !group.boolFoundPanelConfiguration;
    // The result is not used. The call gets the group itself and could change its marks, so it
    // stays ahead of the lines that read boolFoundMission and the others.
    group.ContainsAMission();
    f.Aircraft = group.boolFoundAircraftConfiguration;
    f.Aircraft_Skins_And_Repaints = group.boolFoundAircraftSkinRepaint;
    f.Adventures = group.boolFoundAdventure;
    f.Flights = group.boolFoundFlight;
    f.Scenery = group.boolFoundScenery;
    f.Videos = group.boolFoundVideo;
    f.Missions = group.boolFoundMission;
    f.Airport_Facilities_Data = group.boolFoundAirportFacilitiesData;
    f.AI_Flight_Plans = group.boolFoundAIFlightPlan;
    f.Movies = group.boolFoundMovie;
    f.Original_Addon = group.boolOriginalFSAddon;
    // The group's lngKey is not set here. The caller learns the new key from the return value or
    // through beforeCommit and has to store it in the model itself.
    return AddonMaster_Record_Add(db, rsMaster, group.sGroupName, description, group.enumAddonInstallationCategory, f,
                                  group.sAuthors, group.lngRating, group.sSource_Name, group.lngSource_Size,
                                  group.lngSource_Type, group.lngSource_Total_Files, beforeCommit);
}

// The returned text is also the name of a flag column, and
// AddonMaster_StatusAndContentFlags_Update compares it with its column names, so the spelling must
// stay the same in both places. Type names are compared exactly, including case: "Panel
// Configuration" gives "Panels", "panel configuration" would not.
QString AddonMaster_ContentFlag_ForFileType(const QString &t)
{
    // These types set no flag. "Aircraft" is among them because the Aircraft flag hangs on the
    // configuration file: "Aircraft Configuration" or "Sim Configuration".
    static const QStringList none{
        QStringLiteral("Aircraft"), QStringLiteral("Aircraft Model"), QStringLiteral("Adventure Source"),
        QStringLiteral("Panel Gauge"), QStringLiteral("Cabinet Archive"), QStringLiteral("XML File"),
        QStringLiteral("Mission"), QStringLiteral("Dynamic Mission Elements"), QStringLiteral("Global Campaign Information"),
        QStringLiteral("Document"), QStringLiteral("Other"), QStringLiteral("Landing Lights Source"),
        QStringLiteral("Dynamic Link Library"), QStringLiteral("Font")};
    if (t == QLatin1String("Aircraft Configuration") || t == QLatin1String("Sim Configuration"))
        return QStringLiteral("Aircraft");
    if (t == QLatin1String("Aircraft Texture") || t == QLatin1String("Bitmap Image"))
        return QStringLiteral("Textures");
    if (t == QLatin1String("Adventure"))
        return QStringLiteral("Adventures");
    if (t == QLatin1String("Panel Configuration"))
        return QStringLiteral("Panels");
    if (t == QLatin1String("Flight"))
        return QStringLiteral("Flights");
    if (t == QLatin1String("Scenery"))
        return QStringLiteral("Scenery");
    if (t == QLatin1String("Sound"))
        return QStringLiteral("Sounds");
    if (t == QLatin1String("Video"))
        return QStringLiteral("Videos");
    if (t == QLatin1String("Movie"))
        return QStringLiteral("Movies");
    if (none.contains(t))
        return QString();
    // Whatever is named neither in the tests nor in the list counts as a texture. A new file type
    // that should set no flag therefore has to be added to the list above.
    return QStringLiteral("Textures");
}

// The caller supplies three flags that are not worked out from the file names here. Missions and
// Original_Addon are not written and keep their stored values. Both tables are opened before
// anything is changed, so a failed opening leaves the row as it was.
bool AddonMaster_StatusAndContentFlags_Update(const CDbDatabasePtr &db, qint32 addonKey, qint32 installationStatus,
                                              bool airportFacilitiesData, bool aiFlightPlans,
                                              bool aircraftSkinsAndRepaints)
{
    CDbRecordsetPtr rsMaster;
    if (!AddonMaster_Table_Open(db, rsMaster)) {
        LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
        return false;
    }
    CDbRecordsetPtr rsDetails;
    if (!AddonDetails_Table_Open(db, rsDetails)) {
        LastMessageAnswer = AddonDetails_Table_OpenError_Show(LastMessageText);
        Addon_Database_Recordset_Close(rsMaster);
        return false;
    }

    // The nine flags the recorded files decide.
    QSet<QString> found;
    // On this index the file rows of one add-on lie next to each other, and Seek stops at the
    // first of them. Without it the loop below would miss rows.
    rsDetails->SetIndex(QStringLiteral("Addon_Master_Key"));
    rsDetails->Seek(QStringLiteral("="), addonKey);
    while (!rsDetails->NoMatch() && !rsDetails->Eof()) {
        // MoveNext runs on into the rows of the next add-on, so the first other key ends the loop.
        // With rows under 7, 7 and 9 and addonKey 7, two rows are used and the third stops it.
        if (rsDetails->Field(DbField_Addon_Master_Key()).toInt() != addonKey)
            break;
        // The type is worked out afresh from the file name, in lower case, so the spelling in
        // which a name was recorded makes no difference.
        const QString fileName = Db_Text_Trim(rsDetails->Field(QStringLiteral("Filename")).toString().toLower());
        const QString flag = AddonMaster_ContentFlag_ForFileType(FileType_Name_GetFromFilename(fileName));
        if (!flag.isEmpty())
            found.insert(flag);
        rsDetails->MoveNext();
    }

    bool result = true;
    if (!seekKey(*rsMaster, addonKey)) {
        LastMessageAnswer = AddonMaster_Record_LocateError_Show();
        result = false;
    } else {
        QDateTime dateInstalled;
        const bool stored = Guard_Step(nullptr, [&] {
            rsMaster->Edit();
            rsMaster->SetField(QStringLiteral("Installation_Status"), installationStatus);
            // Each of the nine columns is written, true or false, so a flag whose last file has
            // gone is cleared. An add-on without file rows ends with all nine false.
            for (const QString &f : {QStringLiteral("Aircraft"), QStringLiteral("Scenery"), QStringLiteral("Textures"),
                                     QStringLiteral("Videos"), QStringLiteral("Adventures"), QStringLiteral("Sounds"),
                                     QStringLiteral("Panels"), QStringLiteral("Flights"), QStringLiteral("Movies")})
                rsMaster->SetField(f, found.contains(f));
            rsMaster->SetField(DbField_Airport_Facilities_Data(), airportFacilitiesData);
            rsMaster->SetField(DbField_AI_Flight_Plans(), aiFlightPlans);
            rsMaster->SetField(DbField_Aircraft_Skins_And_Repaints(), aircraftSkinsAndRepaints);
            // Read while the row is still current; the history row is sought with this date
            // further down.
            dateInstalled = rsMaster->Field(QStringLiteral("Date_Installed")).toDateTime();
            rsMaster->Update();
        });
        if (!stored) {
            cancelPending(rsMaster);
            result = false;
        } else {
            CDbRecordsetPtr rsHistory;
            if (!AddonHistory_Table_Open(db, rsHistory)) {
                LastMessageAnswer = AddonHistory_Table_OpenError_Show();
            } else {
                // The history row gets the same twelve flags but not the installation status. Not
                // finding it leaves the result true, since the master row has already been stored.
                if (seekPrimaryRow(*rsHistory, addonKey, dateInstalled)) {
                    rsHistory->Edit();
                    for (const QString &f : {QStringLiteral("Aircraft"), QStringLiteral("Scenery"), QStringLiteral("Textures"),
                                             QStringLiteral("Videos"), QStringLiteral("Adventures"), QStringLiteral("Sounds"),
                                             QStringLiteral("Panels"), QStringLiteral("Flights"), QStringLiteral("Movies")})
                        rsHistory->SetField(f, found.contains(f));
                    rsHistory->SetField(DbField_Airport_Facilities_Data(), airportFacilitiesData);
                    rsHistory->SetField(DbField_AI_Flight_Plans(), aiFlightPlans);
                    rsHistory->SetField(DbField_Aircraft_Skins_And_Repaints(), aircraftSkinsAndRepaints);
                    rsHistory->Update();
                }
                Addon_Database_Recordset_Close(rsHistory);
            }
        }
    }
    Addon_Database_Recordset_Close(rsDetails);
    Addon_Database_Recordset_Close(rsMaster);
    return result;
}

// A null recordset is raised as an error inside the guarded step, so it ends the same way as a
// failing database call. The fields go into a local copy first; an error halfway through would
// otherwise leave the caller with a mix of old and new values.
bool AddonMaster_Record_Get(const CDbRecordsetPtr &rsMaster, qint32 addonKey, AddonMasterValues &values)
{
    bool found = false;
    AddonMasterValues read;
    const bool ok = Guard_Step(nullptr, [&] {
        if (!rsMaster)
            throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
        found = seekKey(*rsMaster, addonKey);
        if (!found)
            return;
        read.name = Db_Text_Trim(rsMaster->Field(QStringLiteral("Addon_Name")).toString());
        read.installationStatus = qint16(rsMaster->Field(QStringLiteral("Installation_Status")).toInt());
        read.dateInstalled = Value_ToDate(rsMaster->Field(QStringLiteral("Date_Installed")));
        read.flags = AddonContentFlags_Read(*rsMaster);
        read.authors = Db_Text_Trim(rsMaster->Field(QStringLiteral("Authors")).toString());
        read.rating = rsMaster->Field(QStringLiteral("Rating")).toInt();
        read.sourceName = Db_Text_Trim(rsMaster->Field(QStringLiteral("Source_Name")).toString());
        read.sourceSize = rsMaster->Field(QStringLiteral("Source_Size")).toLongLong();
        read.sourceTotalFiles = rsMaster->Field(QStringLiteral("Source_Total_Files")).toInt();
    });
    // A failed step and a missing row both give false, and this function adds no message for the
    // missing row. Callers that want one show it themselves, as getValues does in the edits
    // module.
    if (!ok || !found)
        return false;
    values = read;
    return true;
}

// True speaks for the master row alone. The history update comes afterwards, and neither a failure
// to open it nor its own outcome changes the result.
bool AddonMaster_Record_Update(const CDbRecordsetPtr &rsMaster, qint32 addonKey, const AddonMasterValues &v)
{
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        if (!rsMaster)
            throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
        cancelPending(rsMaster);
        found = seekKey(*rsMaster, addonKey);
        if (!found)
            return;
        rsMaster->Edit();
        rsMaster->SetField(QStringLiteral("Addon_Name"), Db_Text_Trim(v.name.left(255)));
        rsMaster->SetField(QStringLiteral("Installation_Status"), v.installationStatus);
        rsMaster->SetField(QStringLiteral("Date_Installed"), v.dateInstalled);
        AddonContentFlags_Write(*rsMaster, v.flags);
        rsMaster->SetField(QStringLiteral("Authors"), Db_Text_Trim(v.authors));
        rsMaster->SetField(QStringLiteral("Rating"), v.rating);
        rsMaster->SetField(QStringLiteral("Source_Name"), v.sourceName);
        rsMaster->SetField(QStringLiteral("Source_Size"), v.sourceSize);
        rsMaster->SetField(QStringLiteral("Source_Total_Files"), v.sourceTotalFiles);
        rsMaster->Update();
    });
    if (!ok) {
        // The step can fail between Edit and Update. Without this the caller's recordset would be
        // left with a half-made edit.
        cancelPending(rsMaster);
        return false;
    }
    if (!found)
        return false;

    // The current history row follows, on a connection of its own.
    CDbDatabasePtr db2;
    if (Addon_Database_Open(db2)) {
        CDbRecordsetPtr rsHistory;
        if (!AddonHistory_Table_Open(db2, rsHistory)) {
            LastMessageAnswer = AddonHistory_Table_OpenError_Show();
        } else {
            AddonHistory_Record_Update(rsHistory, addonKey, v.name, v.installationStatus, v.dateInstalled, v.flags,
                                       v.authors, v.rating, v.sourceName, v.sourceSize, v.sourceTotalFiles);
            Addon_Database_Recordset_Close(rsHistory);
        }
        Addon_Database_Close(db2);
    }
    return true;
}

// The files are loaded over a connection opened and closed here, since the caller passes only a
// recordset. They come after the master values, so a false from the file stage leaves the group
// with its master values already replaced.
bool AddonItemGroup_MasterRecord_Read(const CDbRecordsetPtr &rsMaster, qint32 addonKey, CAddon_ItemGroup &group,
                                      bool withFiles)
{
    AddonMasterValues v;
    if (!AddonMaster_Record_Get(rsMaster, addonKey, v))
        return false;
    group.lngKey = addonKey;
    group.sGroupName = v.name;
    group.enumAddonInstallationCategory = v.installationStatus;
    group.dteDateInstalled = v.dateInstalled;
    flagsInto(group, v.flags);
    group.sAuthors = v.authors;
    group.lngRating = v.rating;
    group.sSource_Name = v.sourceName;
    group.lngSource_Size = v.sourceSize;
    group.lngSource_Total_Files = v.sourceTotalFiles;
    if (!withFiles)
        return true;

    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rsDetails, rsScenery;
    const bool ok = AddonDetails_Table_Open(db, rsDetails) && AddonDetailsSceneryLibrary_Table_Open(db, rsScenery) &&
                    AddonDetails_Records_Load(addonKey, group, rsDetails, rsScenery);
    Addon_Database_Recordset_Close(rsScenery);
    Addon_Database_Recordset_Close(rsDetails);
    Addon_Database_Close(db);
    return ok;
}

// The group's lngKey must already name an existing master row. That row is written first, and no
// file is touched if it fails. The master row goes through rsMaster, the files through tables
// opened on db.
bool AddonItemGroup_MasterRecord_Write(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster,
                                       CAddon_ItemGroup &group, bool withFiles)
{
    AddonMasterValues v;
    v.name = group.sGroupName;
    v.installationStatus = group.enumAddonInstallationCategory;
    v.dateInstalled = group.dteDateInstalled;
    v.flags = flagsOf(group);
    v.authors = group.sAuthors;
    v.rating = group.lngRating;
    v.sourceName = group.sSource_Name;
    v.sourceSize = group.lngSource_Size;
    v.sourceTotalFiles = group.lngSource_Total_Files;
    if (!AddonMaster_Record_Update(rsMaster, group.lngKey, v))
        return false;
    if (!withFiles)
        return true;

    CDbRecordsetPtr rsDetails, rsScenery;
    if (!AddonDetails_Table_Open(db, rsDetails))
        return false;
    if (!AddonDetailsSceneryLibrary_Table_Open(db, rsScenery)) {
        Addon_Database_Recordset_Close(rsDetails);
        return false;
    }
    bool result = true;
    for (const auto &entry : group.colAddonItems) {
        if (entry.item && !AddonItem_DetailsRecord_Write(rsDetails, rsScenery, group.lngKey, *entry.item))
            result = false;  // the other files are still written
    }
    // Writing can give a file a new lngKey, so the list is put under its new keys once the loop is
    // over; doing it inside the loop would replace the collection being walked. It also runs when
    // some file failed, because the others may have new keys.
    itemsRekey(group);
    Addon_Database_Recordset_Close(rsScenery);
    Addon_Database_Recordset_Close(rsDetails);
    return result;
}

// Removes the master row and no other. Description and file rows stay for the caller to deal with,
// and the history row is dated, not deleted.
bool AddonMaster_Record_Delete(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster, qint32 addonKey)
{
    bool deleted = false;
    QDateTime dateInstalled;
    const bool ok = Guard_Step(nullptr, [&] {
        if (!rsMaster)
            throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
        // Reset inside the step, so the flag describes the last run even if the step is carried
        // out more than once.
        deleted = false;
        if (!seekKey(*rsMaster, addonKey))
            return;
        // Must be read before Delete, after which the row's fields are no longer available; the
        // history row is found by this date.
        dateInstalled = rsMaster->Field(QStringLiteral("Date_Installed")).toDateTime();
        rsMaster->Delete();
        deleted = true;
    });
    if (!ok) {
        LastMessageAnswer = AddonMaster_Record_DeleteError_Show();
        return false;
    }
    if (!deleted)
        return false;
    // The result is ignored on purpose of order: the master row is already gone, and a failed
    // stamp cannot make the deletion untrue.
    Guard_Step(nullptr, [&] { AddonHistory_DateUninstalled_Set(db, addonKey, dateInstalled); });
    return true;
}

// Refuses to start inside another transaction, because it has to be able to undo all its own work
// and nothing else. The master values are read first, as their installation date is needed to find
// the history rows.
bool AddonMaster_EmptyAddon_Delete(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster, qint32 addonKey)
{
    AddonMasterValues master;
    if (!db || !db->IsOpen() || db->InTransaction() || !AddonMaster_Record_Get(rsMaster, addonKey, master))
        return false;
    CDbRecordsetPtr rsDetails, rsDescription, rsHistory, rsHistoryDescription;
    bool deleted = false;
    try {
        db->BeginTrans();
        CAddon_ItemGroup files;
        // The files are loaded into a temporary group just to be counted. A table that does not
        // open or a load that fails also counts as not empty, so nothing is deleted when the check
        // could not be completed.
        const bool empty = AddonDetails_Table_Open(db, rsDetails) &&
                           AddonDetails_Records_Load(addonKey, files, rsDetails, CDbRecordsetPtr()) &&
                           files.colAddonItems.Count() == 0;
        // The conditions run from left to right and the first two already delete rows. If a later
        // table fails to open, those deletions are taken back by the rollback at the end.
        if (empty && AddonDetailsSceneryLibrary_RowsWithoutFile_Delete(db, addonKey) &&
            AddonCreatedFolders_Delete(db, addonKey) && AddonDescription_Table_Open(db, rsDescription) &&
            AddonHistory_Table_Open(db, rsHistory) &&
            AddonHistoryDescription_Table_Open(db, rsHistoryDescription)) {
            // A row that is not there (a history row a full disk kept from
            // being written) is as good as deleted.
            AddonDescription_Record_Delete(rsDescription, addonKey);
            AddonHistoryDescription_Record_Delete(rsHistoryDescription, addonKey, master.dateInstalled);
            AddonHistory_Record_Delete(rsHistory, addonKey, master.dateInstalled);
            if (AddonMaster_Record_Delete(db, rsMaster, addonKey)) {
                db->CommitTrans();
                // Set only after the commit has returned, so a commit that throws still ends in
                // the rollback below.
                deleted = true;
            }
        }
    } catch (const TarvoError &) {
        deleted = false;
    }
    // Reached after success, failure and a caught exception alike. The recordsets are closed first
    // and the rollback follows.
    for (CDbRecordsetPtr *rs : {&rsDetails, &rsDescription, &rsHistory, &rsHistoryDescription})
        Addon_Database_Recordset_Close(*rs);
    if (!deleted)
        rollback(db);
    return deleted;
}

// The key is not made here: it is the master row's key, under which seekKey later finds this row.
// No message is shown either; AddonMaster_Record_Add undoes its transaction first and then reports
// the failure.
bool AddonDescription_Record_Add(const CDbRecordsetPtr &rsDescription, qint32 addonKey, const QString &description)
{
    const bool ok = Guard_Step(nullptr, [&] {
        if (!rsDescription)
            throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
        cancelPending(rsDescription);
        rsDescription->AddNew();
        rsDescription->SetField(QStringLiteral("Description"), Db_Text_Trim(description));
        rsDescription->SetField(DbField_Addon_Master_Key(), addonKey);
        rsDescription->Update();
    });
    if (!ok)
        cancelPending(rsDescription);
    return ok;
}

// False has two meanings: a failed deletion, which shows a message, and a row that does not exist,
// which stays silent.
bool AddonDescription_Record_Delete(const CDbRecordsetPtr &rsDescription, qint32 addonKey)
{
    bool deleted = false;
    const bool ok = Guard_Step(nullptr, [&] {
        if (!rsDescription)
            throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
        deleted = false;
        if (!seekKey(*rsDescription, addonKey))
            return;
        rsDescription->Delete();
        deleted = true;
    });
    if (!ok) {
        LastMessageAnswer = AddonDescription_Record_DeleteError_Show();
        return false;
    }
    return deleted;
}
