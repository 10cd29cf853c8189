#pragma once

// A window that holds a panel or sound presenter's controls, as the panel and
// sound windows will: it makes the controls, hands them to a presenter in
// Form_PrepareToShow, lays them out and answers the members the presenter
// calls by name (cmdOK_Click, Form_Resize_FinalPositions). Tests and pictures
// drive the presenter through it; it is never part of the program.
#include "contentwindows/CPanelPresentationManager.h"
#include "contentwindows/CPanelSoundPresentationManager_Layout.h"
#include "contentwindows/CPanelSoundWindowControls.h"
#include "contentwindows/CSoundPresentationManager.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormBase.h"
#include "ui/CFormSupport.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/CStatusBarPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <memory>

class PanelSoundTestHost : public CFormBase
{
    Q_OBJECT
public:
    PanelSoundTestHost(bool sound, bool picker);
    ~PanelSoundTestHost() override;

    // The window's Load: placement, then Form_PrepareToShow.
    void Load();
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    // The picker's OK: the current package becomes the choice.
    Q_INVOKABLE void cmdOK_Click();
    // The text of the status bar's "Primary" panel.
    QString primaryText() const;

    const bool sound;
    const bool picker;
    CPanelSoundWindowControls controls;
    CFormSupport *support = nullptr;
    std::unique_ptr<QStatusBar> statusBar;
    CPanelSoundPresentationManager *presenter = nullptr;
    int okClicks = 0;
    int layouts = 0;
};
