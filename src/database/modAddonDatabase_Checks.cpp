#include "database/modAddonDatabase_Checks.h"

#include "common/modFiles.h"
#include "common/modMessages.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Optimize.h"
#include "database/modAddonDatabase_Supplied.h"
#include "startup/modGlobals_App.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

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

// Opens the database exclusively and closes it again: the failure number (0
// when it opened) and the engine's description.
int exclusiveOpenFailure(QString &description)
{
    int number = 0;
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

} // namespace

bool Addon_Database_Damage_Check()
{
    // Copies that interrupted compactions left behind go first.
    Addon_Database_StaleCopies_Remove();
    QString description;
    const int number = exclusiveOpenFailure(description);
    if (number != dbErrNotADatabase)
        return true; // sound, missing (3024) or held elsewhere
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
