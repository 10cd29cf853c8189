#pragma once

#include <QString>
#include <QStringList>

class CAircraft;

// The in-memory copy of an aircraft configuration file ("the line array") as
// the variant, verification and repair operations use it. The copy, and the
// file's date/time and size recorded with it, are the entry's own (its
// Array_AircraftMasterSourceTextFileContents_Get/_Set and the two LastRead
// fields), so the entry's Save and these operations share one cache and one
// change check.

// Reads the file into the entry's line array. With the re-read flag, an array
// that has content and was read from the file as it is now is kept. A failed
// read empties the array and sets the entry's error code 1.
bool AircraftLines_Read(CAircraft &clsAircraft, bool boolReReadOnlyIfNecessary);

// "Error reading " + the file path, followed by why the file cannot be read
// (": file not found"), for a failed AircraftLines_Read.
QString AircraftLines_ReadError(const CAircraft &clsAircraft);

// True when the entry's file can be read now (it exists and the user may read it).
bool AircraftLines_FileReadable(const CAircraft &clsAircraft);

// The entry's line array (one empty element when it holds nothing).
QStringList AircraftLines_Get(const CAircraft &clsAircraft);

// Empties the entry's line array, so that the next operation reads the file.
void AircraftLines_Forget(CAircraft &clsAircraft);

// Writes the lines over the file: the first-time backup "Aircraft.tvb" is made
// when missing, the temporary backup "Temp.tvb" before every write (deleted
// after a write that succeeded, kept after one that failed; never read-only).
// On success the entry's line array holds the lines and the file's new
// date/time and size are recorded. On failure sMessage is "Error backup up "
// or "Error writing " + the file path, and the entry's line array is emptied.
bool AircraftLines_Write(CAircraft &clsAircraft, const QStringList &sarrayLines, QString &sMessage);
