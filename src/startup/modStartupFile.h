#pragma once

#include <QString>

// The file to install: named on the command line ("-file"), or handed over
// by a second start in "Startup.txt" in the program folder ("[STARTUP]",
// "FileToInstall=<path>", UTF-8, CR LF).

// Sets CommandLineFileToInstall from the arguments after the program's own,
// joined with single blanks. The text after the first "-file" (letter case
// ignored) and the one character after it, double quotes removed, is the
// path: a host path unless it starts with a drive letter. It stays empty
// when there is no such text, the path holds a control character or does
// not exist; a folder, a device, a pipe or an empty file is refused with a
// message naming it.
void CommandLine_File_Get(const QString &commandLine);

// Writes "Startup.txt" when path is not empty, replacing an earlier file.
void StartupFile_FileToInstall_Save(const QString &path);
// The "FileToInstall" value of "Startup.txt" as written (";", quotes and
// blanks kept); "" when the file or the key is missing.
QString StartupFile_FileToInstall_Get();
// Deletes "Startup.txt"; errors are ignored.
void StartupFile_Delete();
QString Path_StartupFile_Get(); // program folder + "Startup.txt"
