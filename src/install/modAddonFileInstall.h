#pragma once

#include <QString>

class CFileSystem_File;
class CZIP;

// Placing one file of an add-on at its target, asking before an existing file
// is replaced and keeping the file that was there below the Originals folder
// (once, on its first replacement), so that removal can put it back. The
// installer's file steps call it once per file and record the file
// themselves; removal and the content managers share the folder mappings.

// The batch answers of the replace confirmation for the rest of one file
// loop (the installer clears both before its first file).
extern bool boolFileReplaceYesToAll;
extern bool boolFileReplaceNoToAll;
// The confirmation's "Yes" method: 0 replace unconditionally, 1 only when the
// source is at least as recent. It starts as the method saved in the settings
// and follows every answer of the confirmation.
extern qint16 intFileReplaceYesMethod;

// Result codes of AddonFile_Install.
enum AddonFileInstallCode : qint16 {
    AddonFileInstall_Placed = 0,       // may be placed (a file from a folder was copied)
    AddonFileInstall_TargetNewer = 1,  // method 1 and the existing file is more recent
    AddonFileInstall_Declined = 2,     // the user declined (No, Cancel, No to All)
    AddonFileInstall_Failed = 3,       // a copy failed, or an unexpected error
    AddonFileInstall_NotExtracted = 4, // the caller could not extract it from its archive
};

// Places sourceFolder + sourceName at targetFolder + targetName (the target
// folder gets a trailing "\"). An existing target is replaced only after the
// confirmation (or with suppressConfirmation, or Yes to All earlier in the
// loop); before its first replacement it is copied to its Originals folder.
// With a source archive path nothing is copied: the caller extracts the file
// after a true result. A source that is its own target is left alone (code
// 0). True when the file may be placed; resultCode tells why not otherwise.
// placed (optional) tells whether the file was copied to its target. With
// moveSource the source is a copy of the caller's own (an extraction in the
// temporary folder): it is renamed into place where it can be. targetHost
// is the target's host path when the caller resolved it already.
bool AddonFile_Install(const QString &sourceFolder, const QString &sourceName, const QString &targetFolder,
                       const QString &targetName, bool suppressConfirmation, const QString &sourceArchivePath,
                       CZIP *zip, qint16 &resultCode, bool *placed = nullptr, bool moveSource = false,
                       const QString &targetHost = QString());

// True when the folder is a plain folder path with a drive ("C:\\X\\", no
// ".", ".." or empty parts, no "/") and the name a plain name (no separator,
// no ":", not "." or ".."): add-on text never climbs out of the folder it names.
bool AddonFile_Target_IsSound(const QString &folder, const QString &name);

// Sets the file-operation failure text for a target AddonFile_Target_IsSound
// refuses: which of the name and the folder it is, and why.
void AddonFile_UnsoundTargetFailure_Set(const QString &folder, const QString &name);

// Sets the file-operation failure text for a target folder that lies on no
// drive of the simulator's system (a drive letter the Wine prefix does not map).
void AddonFile_NoDriveFailure_Set(const QString &folder);

// True when the method is not 1, or the source is newer than or as recent as
// the target.
bool FileDate_Compare_AllowsReplace(qint16 replaceMethod, const CFileSystem_File &source,
                                    const CFileSystem_File &target);

// The folder below the Originals folder that keeps the originals of a folder:
// a folder below the simulator folder keeps its place there
// ("<Originals>Effects\"); any other folder gets a branch naming its drive
// ("D:\X\" gives "<Originals>{D}\X\"); an empty folder gives the Originals
// folder itself.
QString OriginalsFolder_ForPath_Get(const QString &folder);

// The reverse: the folder an Originals folder keeps the originals of; "" for
// a folder outside the Originals folder. An empty folder gives the simulator
// folder.
QString FSFolder_ForOriginalsPath_Get(const QString &folder);
