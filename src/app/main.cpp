#include <QApplication>

#include "app/modMain.h"
#include "database/engine/CDbEngine.h"
#include "platform/LocalTimeZone.h"
#include "startup/modProgramIcon.h"

int main(int argc, char **argv)
{
    // Before anything converts a local time.
    LocalTimeZone_Pin();
    QApplication app(argc, argv);
    // Without an organisation name the data and settings folders are
    // ~/.local/share/Tarvo/ and ~/.config/Tarvo/ (no extra level).
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    ProgramIcon_Install();
    const int result = Tarvo_Main(app);
    // The database's last closes finish before the program ends.
    CDbEngine::Closes_Wait();
    return result;
}
