#pragma once

#include "contentwindows/frmPanelSound_Window.h"

// "Edit Sounds": every sound package of the simulator's aircraft folders with
// the selected package's configuration, alias, problems and audio entries,
// and the commands on the selected packages. A new window on every use of
// the main window's command.
class frmSound_Edit : public frmPanelSound_Window
{
    Q_OBJECT
public:
    explicit frmSound_Edit(QWidget *parent = nullptr)
        : frmPanelSound_Window(QStringLiteral("frmSound_Edit"), true, false, parent)
    {
    }
};
