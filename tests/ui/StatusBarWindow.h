#pragma once

#include "ui/CProgressBarEx.h"
#include "ui/CStatusBarPanel.h"
#include "ui/PictureBox.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>
#include <QWidget>

#include <memory>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A window with a status bar set up as every window sets up its own: panels
// "Primary" and "Secondary" and a progress bar drawn in "Secondary".
struct StatusBarWindow
{
    explicit StatusBarWindow(int width = 600)
    {
        window.resize(width, 200);
        bar = new QStatusBar(&window);
        bar->setObjectName(QStringLiteral("stsbarForm"));
        bar->setGeometry(0, 174, width, 26);
        picture = new PictureBox(&window);
        StatusBar_Panels_Setup(bar);
        ProgressBarEx_Create(progress, picture, bar);
    }

    CStatusBarPanel *panel(const QString &key) const { return StatusBar_Panel(bar, key); }

    QWidget window;
    QStatusBar *bar = nullptr;
    PictureBox *picture = nullptr;
    std::unique_ptr<CProgressBarEx> progress;
};
