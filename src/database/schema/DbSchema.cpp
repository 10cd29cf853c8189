/*
 * Builds the add-on database as definitions in memory and hands each finished one to the open
 * database. Small helpers make the fields and indexes; DbSchema_Create puts a table together
 * completely, then appends it, and repeats this table by table. The requested form changes only
 * the content flags, one index and whether the last two tables are made. Those two have creators
 * of their own, which can also be called on an existing database. The picture table comes after
 * Addon_Details, because its relation names that table.
 */
#include "database/schema/DbSchema.h"

#include "database/engine/CDbDatabase.h"

namespace {

// Text fields pass their length, 255 throughout this schema; the other types leave size at 0.
CDbField field(const QString &name, DbFieldType type, int size = 0)
{
    return CDbField(name, type, size);
}

// An automatically numbered dbLong field. Tables that refer to such a key declare it with plain
// field() instead, since they must store the number given elsewhere and not draw a new one.
CDbField counter(const QString &name)
{
    CDbField f(name, dbLong);
    f.Attributes = dbAutoIncrField;
    return f;
}

// The order of the names is the order of the key parts, so a lookup by the first part alone needs
// that part at the head of the list.
CDbIndex index(const QString &name, const QStringList &fields, bool primary = false, bool unique = false)
{
    CDbIndex i(name);
    i.Primary = primary;
    // A primary index is unique even when the caller leaves unique at false: index("PrimaryKey",
    // {...}, true) gives Primary and Unique both true, while a call with names only gives both
    // false and allows duplicates.
    i.Unique = unique || primary;
    for (const QString &f : fields) {
        CDbField k(f);
        // Set on the index's own field object; the table's field of the same name is not changed
        // by it.
        k.Required = true;
        i.Fields << k;
    }
    return i;
}

// Appends behind the fields already present, so the place of the call decides the columns'
// position in the table.
void yesNo(CDbTableDef &t, const QStringList &names)
{
    for (const QString &n : names)
        t.Fields << field(n, dbBoolean);
}

// Fields of the per-configuration-file settings tables after their key.
void settingsFields(CDbTableDef &t)
{
    t.Fields << field(QStringLiteral("SuppressErrors"), dbBoolean) << field(QStringLiteral("SuppressCfgFileDateTime"), dbDate)
             << field(QStringLiteral("SuppressCfgFileSize"), dbBigInt);
    // Both ends count: this gives Custom1 to Custom10.
    for (int i = 1; i <= 10; ++i)
        t.Fields << field(QStringLiteral("Custom%1").arg(i), dbMemo);
}

} // namespace

void DbSchema_Create(CDbDatabase &db, DbSchemaForm form)
{
    const bool current = form == DbSchemaForm::Current;
    // Shared by Addon_Master and Addon_History, and present in both forms. A name added here would
    // appear in the older form too, which has to stay as it was.
    const QStringList baseFlags{QStringLiteral("Aircraft"), QStringLiteral("Scenery"), QStringLiteral("Textures"),
                                QStringLiteral("Missions"), QStringLiteral("Videos"), QStringLiteral("Adventures"),
                                QStringLiteral("Sounds"), QStringLiteral("Panels"), QStringLiteral("Flights")};

    CDbTableDef master(QStringLiteral("Addon_Master"));
    master.Fields << counter(QStringLiteral("Addon_Master_Key")) << field(QStringLiteral("Addon_Name"), dbText, 255)
                  << field(QStringLiteral("Installation_Status"), dbLong) << field(QStringLiteral("Date_Installed"), dbDate);
    yesNo(master, baseFlags);
    // The newer flags go in before Original_Addon, so later columns shift: Original_Addon is the
    // 14th field in the older form (4 + 9 before it) and the 18th in the current one. Columns are
    // therefore better addressed by name than by position.
    if (current)
        yesNo(master, {QStringLiteral("Movies"), QStringLiteral("Airport_Facilities_Data"), QStringLiteral("AI_Flight_Plans"),
                       QStringLiteral("Aircraft_Skins_And_Repaints")});
    yesNo(master, {QStringLiteral("Original_Addon")});
    master.Fields << field(QStringLiteral("Authors"), dbMemo) << field(QStringLiteral("Rating"), dbLong)
                  << field(QStringLiteral("Source_Name"), dbMemo) << field(QStringLiteral("Source_Size"), dbBigInt)
                  << field(QStringLiteral("Source_Type"), dbLong) << field(QStringLiteral("Source_Total_Files"), dbLong);
    master.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Addon_Master_Key")}, true);
    db.AppendTableDef(master);

    CDbTableDef description(QStringLiteral("Addon_Description"));
    description.Fields << field(QStringLiteral("Addon_Master_Key"), dbLong) << field(QStringLiteral("Description"), dbMemo);
    // The master key alone is the primary key, so an add-on has at most one description row.
    description.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Addon_Master_Key")}, true);
    db.AppendTableDef(description);

    CDbTableDef details(QStringLiteral("Addon_Details"));
    details.Fields << counter(QStringLiteral("Addon_Details_Key")) << field(QStringLiteral("Addon_Master_Key"), dbLong)
                   << field(QStringLiteral("Filename"), dbText, 255) << field(QStringLiteral("Installed_To_Location"), dbMemo)
                   << field(QStringLiteral("Installed_To_FileName"), dbText, 255)
                   << field(QStringLiteral("Preferred_Install_To_Location"), dbMemo)
                   << field(QStringLiteral("Preferred_Install_To_Filename"), dbText, 255);
    // The primary key starts with the add-on, which keeps its files together. The other indexes
    // are not unique: one add-on has many rows, and several add-ons may record the same file name
    // and location.
    details.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Addon_Master_Key"), QStringLiteral("Addon_Details_Key")}, true)
                    << index(QStringLiteral("Addon_Master_Key"), {QStringLiteral("Addon_Master_Key")})
                    << index(QStringLiteral("Installed_To"), {QStringLiteral("Installed_To_FileName"), QStringLiteral("Installed_To_Location")})
                    << index(QStringLiteral("Preferred_Install_To"),
                             {QStringLiteral("Preferred_Install_To_Filename"), QStringLiteral("Preferred_Install_To_Location")});
    // Only the current form can be searched by this index. Installed_To also starts with the file
    // name and exists in both forms.
    if (current)
        details.Indexes << index(QStringLiteral("Installed_To_FileName"), {QStringLiteral("Installed_To_FileName")});
    db.AppendTableDef(details);

    CDbTableDef aircraft(QStringLiteral("Aircraft_Details"));
    aircraft.Fields << field(QStringLiteral("Aircraft"), dbMemo) << field(QStringLiteral("Section"), dbText, 255);
    settingsFields(aircraft);
    // One aircraft path can have several rows, one per section; only a repeated pair of path and
    // section is refused.
    aircraft.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Aircraft"), QStringLiteral("Section")}, true);
    db.AppendTableDef(aircraft);

    CDbTableDef panel(QStringLiteral("Panel_Details"));
    panel.Fields << field(QStringLiteral("Panel"), dbMemo);
    settingsFields(panel);
    panel.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Panel")}, true);
    db.AppendTableDef(panel);

    CDbTableDef sound(QStringLiteral("Sound_Details"));
    sound.Fields << field(QStringLiteral("Sound"), dbMemo);
    settingsFields(sound);
    sound.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Sound")}, true);
    db.AppendTableDef(sound);

    // Addon_Master_Key is a plain number here, so a history row can carry the key its add-on had
    // in Addon_Master.
    CDbTableDef history(QStringLiteral("Addon_History"));
    history.Fields << field(QStringLiteral("Addon_Master_Key"), dbLong) << field(QStringLiteral("Date_Installed"), dbDate)
                   << field(QStringLiteral("Addon_Name"), dbText, 255) << field(QStringLiteral("Installation_Status"), dbLong);
    yesNo(history, baseFlags);
    // Both forms have these two in the history, whereas Addon_Master has them only in the current
    // form. The order of the newer flags also differs between the two tables, so a row cannot be
    // copied from one to the other by field position.
    yesNo(history, {QStringLiteral("Airport_Facilities_Data"), QStringLiteral("AI_Flight_Plans")});
    if (current)
        yesNo(history, {QStringLiteral("Aircraft_Skins_And_Repaints"), QStringLiteral("Movies")});
    yesNo(history, {QStringLiteral("Original_Addon")});
    history.Fields << field(QStringLiteral("Authors"), dbMemo) << field(QStringLiteral("Rating"), dbLong)
                   << field(QStringLiteral("Source_Name"), dbMemo) << field(QStringLiteral("Source_Size"), dbBigInt)
                   << field(QStringLiteral("Source_Type"), dbLong) << field(QStringLiteral("Source_Total_Files"), dbLong)
                   << field(QStringLiteral("Date_Uninstalled"), dbDate);
    // The date is part of the key, so one add-on key can appear once per installation date; a
    // second row with the same key and date is refused.
    history.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Addon_Master_Key"), QStringLiteral("Date_Installed")}, true);
    db.AppendTableDef(history);

    CDbTableDef historyDescription(QStringLiteral("Addon_History_Description"));
    historyDescription.Fields << field(QStringLiteral("Addon_Master_Key"), dbLong) << field(QStringLiteral("Date_Installed"), dbDate)
                              << field(QStringLiteral("Description"), dbMemo);
    // The same two-part key as Addon_History, so a description belongs to one history row and not
    // to the add-on as a whole.
    historyDescription.Indexes << index(QStringLiteral("PrimaryKey"),
                                        {QStringLiteral("Addon_Master_Key"), QStringLiteral("Date_Installed")}, true);
    db.AppendTableDef(historyDescription);

    CDbTableDef scenery(QStringLiteral("Addon_Details_SceneryLibrary"));
    scenery.Fields << field(QStringLiteral("Addon_Master_Key"), dbLong) << field(QStringLiteral("Addon_Details_Key"), dbLong)
                   << field(QStringLiteral("Title"), dbMemo) << field(QStringLiteral("Path"), dbMemo)
                   << field(QStringLiteral("Area"), dbLong) << field(QStringLiteral("Layer"), dbLong)
                   << field(QStringLiteral("Enabled"), dbBoolean) << field(QStringLiteral("Parameters"), dbMemo);
    // Keyed like Addon_Details, so each recorded file has at most one row of scenery library
    // values.
    scenery.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Addon_Master_Key"), QStringLiteral("Addon_Details_Key")}, true);
    db.AppendTableDef(scenery);

    // Addon_Details has been appended by now, which the picture table's relation depends on.
    if (current) {
        DbSchema_PictureTable_Create(db);
        DbSchema_CreatedFoldersTable_Create(db);
    }
}

void DbSchema_CreatedFoldersTable_Create(CDbDatabase &db)
{
    CDbTableDef folders = db.CreateTableDef(QStringLiteral("Addon_Created_Folders"));
    folders.Fields << field(QStringLiteral("Addon_Master_Key"), dbLong) << field(QStringLiteral("Folder"), dbMemo);
    // Both fields form the key: a folder is listed once per add-on, but two add-ons may each list
    // the same folder.
    folders.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Addon_Master_Key"), QStringLiteral("Folder")}, true);
    db.AppendTableDef(folders);
}

void DbSchema_PictureTable_Create(CDbDatabase &db)
{
    CDbTableDef picture = db.CreateTableDef(QStringLiteral("Addon_Details_Picture"));
    picture.Fields << field(QStringLiteral("Addon_Master_Key"), dbLong) << field(QStringLiteral("Addon_Details_Key"), dbLong)
                   << field(QStringLiteral("AddonTypeCategory"), dbLong) << field(QStringLiteral("PrimaryAddonPicture"), dbBoolean);
    picture.Indexes << index(QStringLiteral("PrimaryKey"), {QStringLiteral("Addon_Master_Key"), QStringLiteral("Addon_Details_Key")}, true)
                    << index(QStringLiteral("Addon_Master_Key"), {QStringLiteral("Addon_Master_Key")});
    // Appended before the relation is made, because the relation refers to this table by name.
    db.AppendTableDef(picture);

    // Addon_Details is the referenced side and the picture table the foreign side. No cascade
    // attribute is passed along with dbRelationUnique.
    CDbRelation relation = db.CreateRelation(QStringLiteral("Addon_DetailsAddon_Details_Picture"), QStringLiteral("Addon_Details"),
                                             QStringLiteral("Addon_Details_Picture"), dbRelationUnique);
    // Both parts of the key must be paired; Addon_Details_Key alone is not the primary key of
    // either table. ForeignName equals the name because the two tables spell these fields alike.
    for (const QString &name : {QStringLiteral("Addon_Master_Key"), QStringLiteral("Addon_Details_Key")}) {
        CDbField f = relation.CreateField(name);
        f.ForeignName = name;
        relation.Fields << f;
    }
    db.AppendRelation(relation);
}
