#pragma once

#include <QString>

// The one bridge between program paths ("C:\Folder\file.txt", as the
// simulator under Wine sees them) and host paths ("/home/u/.wine/drive_c/...").
// Every file-system call of the program goes through these two functions.

// Program path to host path, letter case resolved part by part.
QString HostPath_FromProgramPath(const QString &programPath);

// Host path to program path (longest matching drive folder wins, else "Z:").
QString ProgramPath_FromHostPath(const QString &hostPath);
