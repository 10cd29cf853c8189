#pragma once

#include "browser/CAddonListWindow.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

// The log of add-on installations: one row for every time an add-on was
// installed or imported, also those removed since, with the details,
// authors, rating and description of the selected installation. The window
// holds only its controls and hands them to an add-on presenter of host
// kind 50, which fills the list from the history table, writes the user's
// edits of the selected row and runs the bars and the popup commands.
//
// Opened by Window_AddonHistory_Open with a status (1 installed, 2 File
// Cabinet, 3 removed, 20 all), a type (1 all, 2 to 14 one kind) and
// optionally a list of add-on keys (Form_Subsetting_Set), then shown; it
// prepares itself when first shown. Each command opens a further window.
class frmAddon_History : public CAddonListWindow
{
    Q_OBJECT
public:
    explicit frmAddon_History(QWidget *parent = nullptr);

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_SetStartingConfiguration() { StartingConfiguration_Apply(); }

    // Only while no list is busy: F1 help, F5 rebuild, Ctrl+W the Work With
    // window on the selected rows' add-ons; the others go to the bars.
    void Form_KeyDown(int &keyCode, int shift) override;
    // Levels 10, 20, 30, 40 and 70 rebuild the list.
    void Form_ChangeLevel_Act() override;
    void cmdOK_Click();
    void cmdHelp_Click();

    // Controls (the list's, the buttons', the bars' and the Details page's
    // are CAddonListWindow's).
    QFrame *frameDetails = nullptr, *frameDescription = nullptr;
    QLabel *lblDateRemovedHdr = nullptr, *lblDateRemoved = nullptr;
    QPlainTextEdit *txtAddonHistoryDescription = nullptr;

protected:
    // Activation: a data-change level left by another window rebuilds once.
    void Form_Activate() override;

private:
    void Controls_Create();
    void Controls_SizeToFont();
};

// Registers the window by name, so that Window_AddonHistory_Open opens it.
void frmAddon_History_Register();
