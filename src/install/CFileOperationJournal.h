#pragma once

#include "platform/HostFiles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <utility>

// The journal of file operations that change the simulator's folders or the
// program's own (installing a file, keeping its original, removing it again),
// so that a run killed at any moment leaves no file unrecorded and every
// replaced file restorable.
//
// Protocol of one operation:
//   1. Intent_Open before the target is touched: the intent (its kind, the
//      add-on's master key, the target and whatever its kind needs to settle
//      it) is written whole into the journal folder of the program folder. A
//      false result means nothing may be touched.
//   2. The operation writes beside its places and renames in (see
//      HostFile_Copy), then commits the database row that records it.
//   3. Intent_Close once the row is committed (or the operation came to
//      nothing).
// Recover settles the intents left open by a run that did not end: it removes
// the temporary files an interrupted copy leaves beside each path the intent
// names, then hands the intent to the settler registered for its kind, which
// records the file or puts the original back. The program recovers at
// start-up and before each installation and reinstallation.
class CFileOperationJournal
{
public:
    struct Intent {
        QString sKind;                // names the settler
        qint32 lngAddonMasterKey = 0; // the add-on the operation belongs to
        QString sTarget;              // program path of the file the operation changes, "" for none
        QVariantMap values;           // what the settler needs; "paths" (a list) names further files touched
        QString sId;                  // the intent's file name, set by Intent_Open
        // Lists of values written as JSON text element by element (a batch of
        // many files, whose maps would cost more to build than the files take
        // to delete): each name with its elements' texts joined by ",". They
        // are written into the values object after values, and read back as
        // lists in values; a name is never also a key of values.
        QList<std::pair<QString, QByteArray>> valueListsJson;

        QString Text(const QString &key) const { return values.value(key).toString(); }
    };

    // What a settler did with an intent.
    enum class Settlement { Closed, LeftOpen };
    using Settler = std::function<Settlement(const Intent &intent)>;

    // A journal in the program folder's "Journal\" folder, or in another folder (tests).
    CFileOperationJournal();
    explicit CFileOperationJournal(const QString &folder);

    QString Folder() const { return m_folder; }

    // Writes the intent (a temporary file renamed in). False when it could not
    // be written whole: the caller must then leave the target alone, and
    // Failure_Get says why.
    bool Intent_Open(Intent &intent);
    // Why the last Intent_Open failed ("Could not write an entry in the
    // journal folder '<folder>': <cause>."); "" after one that succeeded.
    QString Failure_Get() const { return m_failure; }
    // Writes an open intent again under its id with the values it has now
    // (a temporary file renamed over it): a kill leaves the old or the new
    // one whole. False when it could not be written; the old one stays.
    bool Intent_Rewrite(const Intent &intent);
    // Forgets the intent. False when its file could not be deleted.
    bool Intent_Close(const Intent &intent);
    // The open intents in the order they were opened. Intents that cannot be
    // read are named in damaged (their files, unchanged).
    QList<Intent> Intents_Open(QStringList *damaged = nullptr) const;

    // Settles every open intent (see above); intents of a kind without a
    // settler stay open, as do those whose settler leaves them open (its
    // database could not be reached). An intent that cannot be read is kept
    // aside as "<name>.damaged" and the user is told once. Returns the number
    // of intents still open.
    int Recover();

    // Settlers by kind; a lower order settles first (the files of a run
    // before the run itself). Registering a kind again replaces its settler.
    static void Settler_Register(const QString &kind, int order, Settler settler);

    // Removes the temporary files that an interrupted copy or extraction
    // leaves beside a file (".<name>.<random>.tmp", ".~tarvo-extract-XXXXXX").
    static void StrayTemporaries_Remove(const QString &filePath);

    // Appends text as a JSON string (for valueListsJson).
    static void Json_AppendString(QByteArray &out, const QString &text);
    // The same without the quotes: the string of two texts joined is the
    // content of each between one pair of quotes.
    static void Json_AppendStringContent(QByteArray &out, const QString &text);

    // A file's identity on disk: whether it exists, its device, inode, size
    // and time of last change. A file replaced by a rename gets a new inode.
    static QVariantMap FileIdentity_Get(const QString &filePath);
    static QVariantMap FileIdentity_GetHost(const QString &hostPath);
    // The identity from facts already read (HostFile_Stat of the file).
    static QVariantMap FileIdentity_FromStat(const HostFileStat &info);
    static bool FileIdentity_Same(const QVariantMap &before, const QVariantMap &now);

    // Tests stop a run at each file-operation boundary through this hook;
    // the engines call Boundary at every one. Empty: nothing happens.
    using BoundaryHook = std::function<void(const QString &point)>;
    static void BoundaryHook_Set(BoundaryHook hook);
    static void Boundary(const char *point);

private:
    QString IntentHostPath(const QString &id) const;
    // failure (optional) says why the folder is not there.
    bool FolderHost_Ensure(QString *failure = nullptr) const;

    QString m_folder;
    mutable QString m_folderHost; // the folder's host path once it exists
    QString m_failure;            // why the last Intent_Open failed
};
