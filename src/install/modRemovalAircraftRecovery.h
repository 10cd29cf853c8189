#pragma once

#include "install/CFileOperationJournal.h"

#include <QString>

// A hidden aircraft that a removal shows while it handles the aircraft's
// files ("Hidden.cfg" renamed to "Aircraft.cfg") is hidden again at the end
// of the run. The intent "remove-show" stands for that promise: should the
// run be cut short, recovery renames the folder's "Aircraft.cfg" back to
// "Hidden.cfg" (unless the file went with the removal or a "Hidden.cfg" is
// there again). It settles after the removal's file intents, so a deletion
// that recovery finishes comes first.

QString RemovalIntent_ShownAircraftKind();

// Opens the intent for the aircraft folder (program path with "\"). False
// when it could not be written: the aircraft must then stay hidden.
bool RemovalShownAircraftIntent_Open(CFileOperationJournal &journal, qint32 addonKey, const QString &folder,
                                     CFileOperationJournal::Intent &intent);

CFileOperationJournal::Settlement RemovalShownAircraftIntent_Settle(const CFileOperationJournal::Intent &intent);
