#pragma once

#include "install/CFileOperationJournal.h"
#include "platform/ResolvedFolder.h"

#include <QHash>
#include <QString>

class CAddon_Item;

// Settling what an interrupted removal left in the file-operation journal.
// The remover writes two kinds of intent:
//   "remove-file": installed files about to be deleted, one or a batch (each
//     with its identity before, the original it had replaced, its
//     Addon_Details row). A file
//     that is gone gets its original back and, when asked, loses its row. A
//     file still there stays with its row, unless the intent completes a
//     move into the File Cabinet whose rows already point into the archive:
//     then the deletion is finished.
//   "remove-run": the run itself. Once its add-on's master record is gone,
//     the rows still naming the add-on and the add-on's own folders go, as
//     the run would have done; archives left half-written beside their final
//     name go in any case.
// File intents settle before run intents.

QString RemovalIntent_FileKind();
QString RemovalIntent_RunKind();

// The suffix of an archive being written beside its final name.
QString RemovalArchive_PartialSuffix();

// The folder of the file a removal intent names: sFolder_Current, else
// sFolder_Installation, with a trailing "\".
QString RemovalFile_Folder(const CAddon_Item &item);

// Opens the intent for deleting the item's installed file (sFolder_Current,
// else sFolder_Installation, with sName_Installation). deleteRow: the row
// goes with the file. complete: recovery finishes the deletion once the row
// names cabinetFolder. False when it could not be written: the file must
// then be left alone.
bool RemovalFileIntent_Open(CFileOperationJournal &journal, qint32 addonKey, const CAddon_Item &item, bool deleteRow,
                            bool complete, const QString &cabinetFolder, CFileOperationJournal::Intent &intent);

// One intent for several files, written once before any of them is touched
// (a whole batch costs one journal write): Begin, Add each file as
// RemovalFileIntent_Open would, then Intent_Open. Recovery settles each file
// of it on its own.
void RemovalFilesIntent_Begin(CFileOperationJournal::Intent &intent, qint32 addonKey);
// originalsFolders (optional) keeps, for the files of one batch, whether each
// folder of originals exists, so that a folder without originals is looked
// up once. openFolder (optional) is the file's folder (RemovalFile_Folder)
// held open: its identity is read there, and entry (optional) receives what
// that look-up found (no name when it found nothing there). lastFolder
// (optional) keeps what the files of one folder share, worked out for the
// first of them: the caller keeps it from file to file.
struct RemovalBatchFolder
{
    QString given;             // sFolder_Current or sFolder_Installation, as recorded
    QString folder;            // RemovalFile_Folder
    QString originals;         // its folder of originals, with "\"
    bool originalsFolderExists = true;
    QByteArray folderJson;     // folder and originals as JSON string content
    QByteArray originalsJson;
    // Kept from file to file as well: the File Cabinet folder as a JSON
    // string (the same for every file of a batch), and room for a name.
    QString cabinetFolder;
    QByteArray cabinetJson;    // empty until the first file
    QByteArray nameJson;
};
void RemovalFilesIntent_Add(CFileOperationJournal::Intent &intent, const CAddon_Item &item, bool deleteRow,
                            bool complete, const QString &cabinetFolder,
                            QHash<QString, bool> *originalsFolders = nullptr,
                            const ResolvedFolder *openFolder = nullptr, RemovalBatchFolder *lastFolder = nullptr,
                            ResolvedFolder::Entry *entry = nullptr);
// Whether the intent lists no file.
bool RemovalFilesIntent_IsEmpty(const CFileOperationJournal::Intent &intent);

CFileOperationJournal::Settlement RemovalFileIntent_Settle(const CFileOperationJournal::Intent &intent);
CFileOperationJournal::Settlement RemovalRunIntent_Settle(const CFileOperationJournal::Intent &intent);
