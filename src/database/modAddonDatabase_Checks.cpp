#include "database/modAddonDatabase_Checks.h"

#include "common/modFiles.h"
#include "common/modMessages.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Optimize.h"
#include "database/modAddonDatabase_Supplied.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The engine's number for a write refused by a read-only file.
constexpr int dbErrReadOnly = 3027;

bool keepUnchanged = false;

// Yes optimises (compaction only) and goes on, No goes on without it,
// Cancel ends the program.
bool actOnAnswer(int answer)
{
    AddonDatabaseEnvironment &env = AddonDatabase_Environment();
    if (answer == vbYes) {
        Addon_Database_Optimize(false);
        env.pause(1000);
        return true;
    }
    if (answer == vbNo)
        return false;
    env.programEnd();
    return false;
}

// The names of the tables of an SQLite file, read without a lock, a journal
// or a write (the file is opened immutable): looking at another program's
// file leaves it as it was. False when the file is no SQLite database or
// cannot be read this way.
bool tableNames_ReadUntouched(const QString &host, QStringList &names)
{
    QFile file(host);
    if (!QFileInfo(host).isFile() || !file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
        return false;
    file.close();
    const QByteArray uri = QUrl::fromLocalFile(host).toEncoded() + "?mode=ro&immutable=1";
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    sqlite3_stmt *stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

// Another program's SQLite database under the database's name holds none of
// this program's tables; it is taken as a file the engine cannot read, and
// judged before anything could write to it (an exclusive opening would
// switch its journal).
bool foreignDatabase(QString &description)
{
    const QString host = Addon_Database_HostPath();
    // The file and its log are read below as they lie on the disk.
    CDbEngine::Closes_Wait(host);
    // Changes not yet written back from the write-ahead log are not in the
    // file itself (its tables may all be there only): the file alone cannot
    // tell then, and it is left to the engine's opening.
    if (QFileInfo(host + QStringLiteral("-wal")).size() > 0)
        return false;
    QStringList names;
    if (!tableNames_ReadUntouched(host, names))
        return false;
    for (const QString &table : {DbTable_Addon_Master(), DbTable_Addon_Details(), DbTable_Addon_History()})
        if (names.contains(table, Qt::CaseInsensitive))
            return false;
    description = QStringLiteral("Unrecognized database format '%1'.").arg(host);
    return true;
}

// Opens the database exclusively and closes it again: the failure number (0
// when it opened) and the engine's description. A read-only file is not
// opened (0): a user who may not write it cannot open it exclusively either,
// and the write check tells it. Read-only is the owner's write bit, for root
// too: root could open the file for writing, and closing that connection would
// move a log left by a program that died into the file.
int exclusiveOpenFailure(QString &description)
{
    int number = 0;
    if (HostFile_IsReadOnly(Addon_Database_HostPath()))
        return number;
    CDbDatabasePtr db;
    try {
        db = DatabaseEngine_Get().OpenDatabase(Addon_Database_HostPath(), true, false, DatabaseConnect);
    } catch (const CDbError &e) {
        number = e.Number();
        description = e.Description();
    } catch (const std::exception &e) {
        number = dbErrGeneral;
        description = QString::fromLocal8Bit(e.what());
    }
    try {
        Addon_Database_Close(db);
    } catch (const std::exception &) {
    }
    return number;
}

// After a repair that failed: offers to keep the damaged file under another
// name and start with the supplied empty database. True when that was done.
bool damagedFile_SetAside()
{
    const QString host = Addon_Database_HostPath();
    const QString aside = host + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString asideName = QFileInfo(aside).fileName();
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("The database '") + DatabasePath +
                         QStringLiteral("' could not be repaired.") + crlf + crlf +
                         QStringLiteral("Select Yes to set the damaged file aside as '") + asideName +
                         QStringLiteral("' (it is kept in the same folder) and start with an empty database. Select No "
                                        "to continue loading ") +
                         ProgramTitle_Get(0) + QStringLiteral(" with the damaged file.");
    LastMessageAnswer = MsgBox(text, vbYesNo + vbExclamation + vbDefaultButton1, QStringLiteral("Database Error"));
    if (LastMessageAnswer != vbYes)
        return false;
    // The file and its journals move together; nothing is deleted.
    CDbEngine::Closes_Wait(host);
    if (QFileInfo::exists(aside) || !QFile::rename(host, aside)) {
        MsgBox(QStringLiteral("The database '") + DatabasePath + QStringLiteral("' could not be renamed to '") + asideName +
                   QStringLiteral("'."),
               vbOKOnly + vbExclamation, QStringLiteral("Database Error"));
        return false;
    }
    for (const char *journal : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(host + QLatin1String(journal)))
            QFile::rename(host + QLatin1String(journal), aside + QLatin1String(journal));
    if (!Addon_Database_Supplied_Install()) {
        MsgBox(QStringLiteral("The empty database could not be installed as '") + DatabasePath + QStringLiteral("'."),
               vbOKOnly + vbExclamation, QStringLiteral("Database Error"));
        return false;
    }
    return true;
}

// Why this user cannot write the file or the folder that holds it (its
// journal and a compaction's copy are made there); empty when nothing
// forbids it. Read-only is the owner's write bit, as the file attributes
// have it; access() gives the system's reason otherwise.
QString writePermission_Cause(const QString &host)
{
    const QString folder = QFileInfo(host).absolutePath();
    const struct {
        QByteArray path;
        const char *readOnly;
        const char *denied;
    } places[] = {
        {QFile::encodeName(host), "the file is read-only", "the file: "},
        {QFile::encodeName(folder), "its folder is read-only", "its folder: "},
    };
    for (const auto &place : places) {
        struct stat st {};
        if (::stat(place.path.constData(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
            return QString::fromLatin1(place.readOnly);
        if (::access(place.path.constData(), W_OK) != 0)
            return QString::fromLatin1(place.denied) + QString::fromLocal8Bit(std::strerror(errno));
    }
    return QString();
}

} // namespace

bool Addon_Database_KeepUnchanged()
{
    return keepUnchanged;
}

void Addon_Database_KeepUnchanged_Set(bool keep)
{
    keepUnchanged = keep;
}

bool Addon_Database_File_Exists()
{
    return File_Exists(DatabasePath) && !QFileInfo(Addon_Database_HostPath()).isDir();
}

bool Addon_Database_Writable_Check()
{
    const QString host = Addon_Database_HostPath();
    bool failed = false;
    bool readOnly = HostFile_IsReadOnly(host);
    if (!readOnly) {
        try {
            CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(host, true, false, DatabaseConnect);
            // SQLite opens a file it may not write read-only instead of failing.
            readOnly = db->ReadOnly();
            Addon_Database_Close(db);
        } catch (const CDbError &e) {
            failed = true;
            readOnly = e.Number() == dbErrReadOnly;
        } catch (const std::exception &) {
            failed = true;
        }
    }
    if (!failed && !readOnly)
        return true;
    QString cause = writePermission_Cause(host);
    if (cause.isEmpty()) {
        if (!readOnly)
            return true; // in use, missing, damaged: not a matter of permission
        cause = QStringLiteral("the database is read-only");
    }
    LastMessageAnswer = MsgBox(QStringLiteral("The addon database, '") + DatabasePath +
                                   QStringLiteral("', cannot be written (") + cause +
                                   QStringLiteral("). It has not been changed."),
                               vbOKOnly + vbCritical, ProgramTitle_Get(0) + QStringLiteral(" Database File Error"));
    keepUnchanged = true;
    return false;
}

bool Addon_Database_Damage_Check()
{
    // Copies that interrupted compactions left behind go first.
    Addon_Database_StaleCopies_Remove();
    QString description;
    const bool foreign = foreignDatabase(description);
    const int number = foreign ? int(dbErrNotADatabase) : exclusiveOpenFailure(description);
    if (number != dbErrNotADatabase) {
        // A sound database's backup may still be a second name of it (a
        // read-only one is written by nobody).
        if (number == 0 && !HostFile_IsReadOnly(Addon_Database_HostPath()))
            Addon_Database_Backup_Separate();
        return true; // sound, missing (3024) or held elsewhere
    }
    const QString crlf = QStringLiteral("\r\n");
    const QString text =
        ProgramTitle_Get(1) +
        QStringLiteral("'s database appears to be damaged. This can happen when the program's database engine was improperly "
                       "shut down during the process of writing to disk. Would you like to try to fix the problems?") +
        crlf + crlf + QStringLiteral("Error #") + QString::number(number) + QStringLiteral(": ") + description.trimmed() + crlf +
        crlf +
        QStringLiteral("Select Yes to attempt to optimize the database to repair the damage (recommended). Select No to "
                       "continue loading Tarvo! Pro. Select Cancel to quit the program.");
    const int answer = MsgBox(text, vbYesNoCancel + vbCritical + vbDefaultButton1, QStringLiteral("Database Error"));
    LastMessageAnswer = answer;
    // Optimising cannot make another program's file this program's database,
    // and would rewrite it: Yes offers at once to set it aside. A file the
    // user keeps is left as it is.
    if (foreign) {
        const bool setAside = answer == vbYes && damagedFile_SetAside();
        keepUnchanged = !setAside;
        if (answer == vbYes)
            return setAside;
    }
    const bool goOn = actOnAnswer(answer);
    if (answer == vbYes) {
        // The optimisation cannot mend every damage: a file it left unreadable
        // may be set aside for the empty database.
        QString still;
        if (exclusiveOpenFailure(still) == dbErrNotADatabase && !damagedFile_SetAside())
            return false;
    }
    return goOn;
}

bool Addon_Database_Size_Check()
{
    QDateTime when;
    qint64 size = 0;
    if (!File_GetDateTimeAndSize(DatabasePath, when, size))
        return true;
    const QString crlf = QStringLiteral("\r\n");
    QString text = ProgramTitle_Get(0) + QStringLiteral("'s database ");
    if (size >= 950000000 && size <= 990000000)
        text += QStringLiteral("is reaching its maximum size of 1 GB. Optimizing should reduce the database size.") + crlf + crlf;
    else if (size > 990000000)
        text += QStringLiteral("is at its maximum size of 1 GB. You may experience errors if you install more addons. Try "
                               "optimizing to reduce the database size. You can also remove some addons and addon history "
                               "records to further shrink the database.") +
                crlf + crlf;
    if (size <= 950000000)
        return true;
    text += QStringLiteral("Select Yes to attempt to optimize the database to shrink it (recommended). Select No to continue "
                           "loading Tarvo! Pro. Select Cancel to quit the program.");
    const int answer = MsgBox(text, vbYesNoCancel + vbExclamation + vbDefaultButton1, QStringLiteral("Database Warning"));
    LastMessageAnswer = answer;
    return actOnAnswer(answer);
}
