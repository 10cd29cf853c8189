#pragma once

#include "browser/CAddonBrowseWindow.h"

class QPushButton;

// The "Work With" window: the recorded add-ons of a status (1 installed, 2
// File Cabinet, 20 all), of a type (1 all, 2 to 14 one kind) and optionally
// of a set of add-on keys, with the files, documents, details, description
// and health report of the selected add-on and the picture of a selected
// file. The window holds only its controls (each named as the code reaches
// it) and hands them to an add-on presenter of host kind 10, which handles
// their events and lays them out. Opened by Window_AddonsWorkWith_Open:
// created, given its subset (Form_Subsetting_Set), shown; it prepares itself
// when first shown. Several may be open at once.
class frmAddons_WorkWith : public CAddonBrowseWindow
{
    Q_OBJECT
  public:
    explicit frmAddons_WorkWith(QWidget *parent = nullptr);

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_SetStartingConfiguration() { StartingConfiguration_Apply(); }

    // F1 help, F5 rebuild, both only while no list is busy.
    void Form_KeyDown(int &keyCode, int shift) override;
    // Levels 10, 20, 30, 50 and 70 rebuild the lists.
    void Form_ChangeLevel_Act() override;
    void cmdOK_Click();
    void cmdHelp_Click();
    void cmdImportAddons_Click();

    // The layout's controls are CAddonBrowseWindow's.
    QPushButton *cmdImportAddons = nullptr;

  protected:
    // Activation: a data-change level left by another window rebuilds once.
    void Form_Activate() override;

  private:
    void Controls_Create();
    void Controls_SizeToFont();
};

// Registers the window by name, so that Window_AddonsWorkWith_Open opens it.
void frmAddons_WorkWith_Register();
