#pragma once

#include "contentwindows/CPanelSoundPresentationManager.h"

#include <memory>

class CPanel;
class CSound;

// The presenter's work on its kind's package model (CPanel, CSound), written
// once for both: the current package and the calls that load, verify,
// repair and report one package. CPanelPresentationManager and
// CSoundPresentationManager add their names and their own controls.
template <class Item>
class CPanelSoundItemPresenter : public CPanelSoundPresentationManager
{
public:
    ~CPanelSoundItemPresenter() override;

    // The package the details pane shows.
    std::unique_ptr<Item> mclsItem_Current;

protected:
    CPanelSoundItemPresenter(const PanelSoundPresenterTraits &traits, CControlMgr_lvwPanelSound *listManager,
                             QObject *parent);

    void Current_Reset() override;
    PanelSoundValidation Item_Validate(const QString &configurationFile, bool keepAsCurrent) override;
    PanelSoundCurrentView Current_View() const override;
    void Current_Report(QWidget *messages) override;
    QString Item_Name_Get(const QString &configurationFile) const override;
    PanelSoundValidation Item_Repair(const QString &configurationFile, bool &stop) override;
    bool Item_SuppressionStatus_Save(const QString &configurationFile, bool suppress) override;
};

// Made once, in CPanelSoundItemPresenter.cpp.
extern template class CPanelSoundItemPresenter<CPanel>;
extern template class CPanelSoundItemPresenter<CSound>;
