#include <QApplication>

#include "app/modMain.h"
#include "platform/LocalTimeZone.h"

int main(int argc, char **argv)
{
    // Before anything converts a local time.
    LocalTimeZone_Pin();
    QApplication app(argc, argv);
    // Without an organisation name the data and settings folders are
    // ~/.local/share/Tarvo/ and ~/.config/Tarvo/ (no extra level).
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    return Tarvo_Main(app);
}
