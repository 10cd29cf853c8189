#pragma once

#include <QString>

// The empty add-on database that ships with the program (a resource made at
// build time with every table, field, index and relation).

// Resource path of the supplied empty database.
QString Addon_Database_Supplied_ResourcePath();

// Copies the supplied empty database to the database path (DatabasePath, a
// program path) when no file is there; the copy is readable by its owner only
// and appears whole or not at all. True when the file exists afterwards.
// The start-up step that checks the database calls it before its existence test.
bool Addon_Database_Supplied_Install();

// The same for any program path (tests, tools).
bool Addon_Database_Supplied_InstallTo(const QString &programPath);
