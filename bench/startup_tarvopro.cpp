// The program as it ships (the same start as src/app/main.cpp, the same
// Tarvo_Main) with one addition the shipped program does not carry: it
// reports on standard output when its main window takes input.
#include "StartupProbe.h"

#include "app/modMain.h"
#include "mainwindow/frmControl.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    StartupProbe_Install([] { return static_cast<QWidget *>(frmControl_Get()); });
    return Tarvo_Main(app);
}
