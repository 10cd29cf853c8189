#pragma once

#include <QString>

// What panel.cfg and sound.cfg share about aliases: a file whose [fltsim]
// section holds "alias=<folder>" stands for the file of another folder.

// The alias the file on disk holds now ("" for a full definition, a missing
// or an unreadable file).
QString PanelSoundAlias_Read(const QString &configurationFile);

// Makes the file an alias of newAlias. Whether it is a full definition is
// decided from the file on disk at this moment, never from what was loaded
// earlier: a full definition is copied to the backup first (so the backup
// always holds a full definition and is never overwritten by an alias),
// then replaced by the alias through a file written beside it; a file that
// already is an alias only gets its alias key changed; a missing file is
// created as an alias. False when a step failed (the file is then as it was).
bool PanelSoundAlias_Write(const QString &configurationFile, const QString &backupFile, const QString &newAlias);
