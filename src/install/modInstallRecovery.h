#pragma once

#include "install/CFileOperationJournal.h"

#include <QString>

// Settling what an interrupted installation left in the file-operation
// journal. The installer writes two kinds of intent:
//   "install-file": one file about to be placed (target, its identity before,
//     the Originals copy it may make, the Addon_Details row it gets). A file
//     that was placed is recorded; when its add-on's master row is gone the
//     original is put back instead. A file that was not placed leaves
//     nothing: an original kept for it is dropped again (the target still
//     holds it).
//   "install-run": the run itself, once its master row exists. Its add-on's
//     content flags are recomputed from the files that were recorded; a File
//     Cabinet add-on whose archive was never written loses its file rows. The
//     archive a File Cabinet install was writing ("partials") goes unfinished.
//   "install-folders": folders about to be made for the add-on (by an
//     installation or a reinstallation). Those that were made are recorded
//     with the add-on; when its master row is gone they are removed again
//     where they hold nothing.
//   "reinstall-file": one file of a File Cabinet add-on about to be placed
//     at its preferred place (target, identity before, the Originals copy,
//     the Addon_Details row it moves). A file that was placed gets its row
//     pointed at it; when the add-on is gone the target gets back what it
//     had. A file that was not placed leaves its row naming the File Cabinet.
//   "install-variant": a variant about to be added to an aircraft's
//     configuration file (the file, the new panel and sound files its
//     section will name, the add-on's variant data file). Once the add-on is
//     installed with that data file in place and recorded, its removal takes
//     the variant out; until then recovery does: every section of the add-on
//     goes from the file, and the new panel and sound files no variant names
//     go with their new folders.
// File intents settle before run intents.

// One run of the installer, the reinstaller or the remover at a time. A run
// lets events through while it asks or shows progress, so another window can
// start a second one meanwhile; that one would settle the first run's open
// journal entries as if it had been interrupted. A run holds a scope for its
// whole length; a second scope is refused and tells the user why.
class FileRun_Scope
{
public:
    FileRun_Scope();
    ~FileRun_Scope();
    FileRun_Scope(const FileRun_Scope &) = delete;
    FileRun_Scope &operator=(const FileRun_Scope &) = delete;
    // False when another run held the scope first ("busy" was shown).
    bool acquired() const { return m_acquired; }

private:
    bool m_acquired = false;
};

// A run holds a FileRun_Scope.
bool FileRun_Active();

// Kind names of the installer's intents.
QString InstallIntent_FileKind();
QString InstallIntent_RunKind();
QString ReinstallIntent_FileKind();
QString InstallIntent_FoldersKind();
QString InstallIntent_VariantKind();

// Opens the intent of a variant about to be written into aircraftCfg (new
// panel and sound files "" when none). False when it could not be written:
// nothing may be written then.
bool InstallVariantIntent_Open(CFileOperationJournal &journal, qint32 addonKey, const QString &aircraftCfg,
                               const QString &newPanelFile, const QString &newSoundFile,
                               const QString &dataFile, CFileOperationJournal::Intent &intent);
// Whether the add-on's removal takes the intent's variant out (the add-on is
// installed, its data file there and recorded): the intent may close then.
bool InstallVariantIntent_RemovalTakesIt(const CFileOperationJournal::Intent &intent);

// Where a File Cabinet archive is written whole before it is renamed into
// its place.
QString CabinetArchive_PartialPath_Get(const QString &cabinetZip);

// Registers the installer's settlers (once) and settles the program's journal.
// Returns the number of intents still open. Called at start-up, after the
// database checks, and at the start of every installation. What the settling
// leaves for the user to finish (an add-on whose installation or removal was
// cut short) is told in one message once it is done.
int InstallJournal_Recover();

// A settler notes one paragraph of that message.
void RecoveryNotice_Add(const QString &text);

// The settlers, registered by InstallJournal_Recover.
CFileOperationJournal::Settlement InstallFileIntent_Settle(const CFileOperationJournal::Intent &intent);
CFileOperationJournal::Settlement InstallRunIntent_Settle(const CFileOperationJournal::Intent &intent);
CFileOperationJournal::Settlement ReinstallFileIntent_Settle(const CFileOperationJournal::Intent &intent);
CFileOperationJournal::Settlement InstallFoldersIntent_Settle(const CFileOperationJournal::Intent &intent);
CFileOperationJournal::Settlement InstallVariantIntent_Settle(const CFileOperationJournal::Intent &intent);
