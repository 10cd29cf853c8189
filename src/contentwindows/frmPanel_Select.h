#pragma once

#include "contentwindows/CPanelPresentationManager.h"
#include "contentwindows/frmPanelSound_Window.h"

// "Select Panel": the modal picker with which other windows choose one panel
// (through CPanelMgr::Panel_Select). The choice is read from its presenter.
class frmPanel_Select : public frmPanelSound_Picker
{
    Q_OBJECT
public:
    explicit frmPanel_Select(QWidget *parent = nullptr)
        : frmPanelSound_Picker(QStringLiteral("frmPanel_Select"), false, parent)
        , mclsPanelPresentationManager(static_cast<CPanelPresentationManager *>(Presenter()))
    {
    }

    CPanelPresentationManager *const mclsPanelPresentationManager;
};
