#pragma once

#include <QString>

// Finding and checking the simulator's folder at start-up. The folder comes
// from "SimPath.txt" in the program folder, else the simulator's install key
// (HKEY_LOCAL_MACHINE; the program's own hive first, then the Wine prefix's
// registry), else fallback keys, else the user. A folder counts only when the
// simulator's executable is there and the characteristic files and folders
// check out. A path beginning with "/" (in SimPath.txt, typed by the user or
// stored in a key) is a host path and is turned into a program path; from
// every source the folder is taken in its plain form ("/" as "\", "." and
// ".." parts applied, the drive letter as written).

// The start-up step: sets SimulatorExeName, SimulatorFolder and the folders
// derived from it. Returns False when the program must end (a bad override,
// a user who gives up, or a simulator version that is not supported); the
// user has then been told why.
bool ConfigureFlightSimulator();

// The folder named by the kind's install key (2, 4 or 5), trimmed, without a
// trailing "\" added. True when it is not empty. LastResultFlag gets the
// verdict of the path check; the folder itself is returned as stored.
bool FlightSimulator_Folder_GetFromRegistry(int simulatorKind, QString &path);

// Checks SimulatorFolder for the simulator of SimulatorKind 5. Every failing
// test sets code (1 no "ShadersHLSL", 2 no "Missions", 3 a large Fs2002.exe,
// 4 a large fs9.exe, 5..9 a later simulator's executable); a passing check
// leaves code as it was.
bool FlightSimulator_Folder_Validate(qint16 &code);

// The first line of "SimPath.txt" with a trailing "\" ("" when the file is
// missing, unreadable or its first line is empty). fileName gets "SimPath.txt".
QString SimPathFile_Read(QString &fileName);

// Sets the simulator's folders (SimObjectsFolder ... TextureFolder) from
// SimulatorFolder and SimulatorKind.
void SimulatorFolders_Set();
