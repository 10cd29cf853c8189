/*
 * Small helpers around asking for a program's folder, showing status text and wording a failed
 * launch. They keep no state; results go back through return values and the cancelled flag.
 */
#include "aitraffic/modAIProgramFolders.h"

#include "common/modFileSelect.h"
#include "common/modPaths.h"
#include "platform/Process.h"
#include "startup/modGlobals_App.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

QString AIProgram_Folder_Ask(const QString &prompt, const QString &currentFolder, bool currentValid,
                             bool &cancelled)
{
    QString start = currentValid ? currentFolder : SimulatorFolder;
    cancelled = false;
    const QString folder = Folder_Select(prompt, start, QString(), QString(), cancelled);
    // An empty folder counts as cancelled too, so a caller needs to test only the flag.
    if (cancelled || folder.isEmpty()) {
        cancelled = true;
        return QString();
    }
    return Path_AddBackslash(folder);
}

void AIProgram_Status_Set(QStatusBar *bar, const QString &text)
{
    if (bar)
        StatusBar_PanelText_Set(text, bar, QStringLiteral("Primary"));
}

QString AIProgram_LaunchBlocker_Get()
{
    QString message;
    return Wine_IsAvailable(&message) ? QString() : message;
}

QString AIProgram_Failure_Text(const QString &what, const QString &why)
{
    // With no reason given, the text ends without a trailing space.
    return why.isEmpty() ? what : what + QLatin1Char(' ') + why;
}
