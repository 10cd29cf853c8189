// The start-up benchmark's yardstick: a bare Qt main window (menu, text box,
// status bar) started as a process, reporting when it takes input.
#include "StartupProbe.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QTextEdit);
    window.setStatusBar(new QStatusBar);
    window.resize(870, 570);
    window.show();
    StartupProbe_Install([&window] { return &window; });
    return app.exec();
}
