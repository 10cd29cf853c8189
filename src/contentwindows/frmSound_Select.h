#pragma once

#include "contentwindows/CSoundPresentationManager.h"
#include "contentwindows/frmPanelSound_Window.h"

// "Select Sound": the modal picker with which other windows choose one sound
// package (through CSoundMgr::Sound_Select). The choice is read from its presenter.
class frmSound_Select : public frmPanelSound_Picker
{
    Q_OBJECT
public:
    explicit frmSound_Select(QWidget *parent = nullptr)
        : frmPanelSound_Picker(QStringLiteral("frmSound_Select"), true, parent)
        , mclsSoundPresentationManager(static_cast<CSoundPresentationManager *>(Presenter()))
    {
    }

    CSoundPresentationManager *const mclsSoundPresentationManager;
};
