#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The start-up schema upgrade: adds the Yes/No fields, the index, the
// picture table and the table of created folders that older database files
// lack, each only where it is missing. Every operation opens the database exclusively for its own
// duration.

// Runs the upgrade; when a test finds something missing, first shows
// "Database Optimization Required" and optimises the database. The tests read
// the table definitions on one opening; when every name the adding steps add
// exists already they do not run: an up-to-date file is only read.
void Addon_Database_Schema_Upgrade();

// True when at least one of the names exists in the table as a field (kind 0)
// or an index (kind 1); names compared exactly, letter case included.
bool Addon_Database_Table_FieldsOrIndexes_Exist(const QString &table, const QStringList &names, const QList<int> &kinds);

// True when the database holds the table; False on any failure, silently.
bool Addon_Database_Table_Exists(const QString &table);

// Adds each name as a Yes/No field, skipping fields that exist.
bool Addon_Database_Table_YesNoFields_Add(const QString &table, const QStringList &fieldNames);

// Creates an index (not primary, not unique, nulls kept) whose fields are
// marked Required; an index that exists is skipped.
bool Addon_Database_Index_Create(const QString &table, const QString &indexName, const QStringList &fieldNames,
                                 const QList<int> &fieldTypes, const QList<int> &fieldSizes);

// Creates Addon_Details_Picture with its indexes and its relation to Addon_Details.
bool AddonDetailsPicture_Table_Create();

// Creates Addon_Created_Folders; a database without it is brought up to date
// quietly (the table starts empty).
bool AddonCreatedFolders_Table_Create();
