#pragma once

#include <QString>

// The main window's commands on the outside AI tools: "afcad", "ttools",
// "compile", "decompile", "collect" and "source0".."source3" (aircraft,
// airports, flight plans, collected airports). The failure text for the
// status bar, "" on success or for an unknown operation.
QString AITools_Run(const QString &operation);

// Lets both tools find their folders (each saves the one it finds).
void AITools_Initialize();
