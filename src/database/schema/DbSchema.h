#pragma once

class CDbDatabase;

// Forms of the add-on database's schema.
enum class DbSchemaForm {
    // Before the start-up upgrade: Addon_Master without the four newer content
    // flags, Addon_History without Aircraft_Skins_And_Repaints and Movies,
    // Addon_Details without the index Installed_To_FileName, and no tables
    // Addon_Details_Picture and Addon_Created_Folders.
    Older,
    // Every table, field, index and relation of the present program.
    Current,
};

// Creates every table of the given form in an empty database.
void DbSchema_Create(CDbDatabase &db, DbSchemaForm form);

// Creates the table Addon_Details_Picture with its fields, its indexes
// "PrimaryKey" and "Addon_Master_Key", and its one-to-one relation to
// Addon_Details (named "Addon_DetailsAddon_Details_Picture").
void DbSchema_PictureTable_Create(CDbDatabase &db);

// Creates the table Addon_Created_Folders: per add-on (Addon_Master_Key) each
// folder its installation created (Folder, a stored path: "[FS]\..." below
// the simulator folder, with a trailing "\"), keyed by both ("PrimaryKey").
void DbSchema_CreatedFoldersTable_Create(CDbDatabase &db);
