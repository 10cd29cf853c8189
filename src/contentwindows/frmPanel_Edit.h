#pragma once

#include "contentwindows/frmPanelSound_Window.h"

// "Edit Panels": every panel of the simulator's aircraft folders with the
// selected panel's configuration, alias, problems and picture, and the
// commands on the selected panels. A new window on every use of the main
// window's command.
class frmPanel_Edit : public frmPanelSound_Window
{
    Q_OBJECT
public:
    explicit frmPanel_Edit(QWidget *parent = nullptr)
        : frmPanelSound_Window(QStringLiteral("frmPanel_Edit"), false, false, parent)
    {
    }
};
