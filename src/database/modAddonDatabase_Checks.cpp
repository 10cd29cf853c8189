#include "database/modAddonDatabase_Checks.h"

#include "common/modFiles.h"
#include "common/modMessages.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Optimize.h"
#include "startup/modGlobals_App.h"

#include <QDateTime>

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

} // namespace

bool Addon_Database_Damage_Check()
{
    int number = 0;
    QString description;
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
    if (number == dbErrFileNotFound)
        return true;
    if (number != dbErrNotADatabase) {
        try {
            Addon_Database_Close(db);
        } catch (const std::exception &) {
        }
        return true;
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
    return actOnAnswer(answer);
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
