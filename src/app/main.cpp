#include <QApplication>

#include "app/modMain.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an organisation name the data and settings folders are
    // ~/.local/share/Tarvo/ and ~/.config/Tarvo/ (no extra level).
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    return Tarvo_Main(app);
}
