#pragma once

#include "installwizard/CInstallWizardPage.h"

class ListView;
class QCheckBox;
class QFrame;
class QPushButton;
class QTabBar;

// The wizard page "Configure Other Files": the add-on's files that belong to
// no other page (documents, flights, videos and the rest) with their target
// folders, and the renaming of files that would land on one another.
class frmInstall_ConfigureOther : public CInstallWizardPage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureOther(QWidget *parent = nullptr);
    ~frmInstall_ConfigureOther() override;

    QLabel *lblHeader;
    QFrame *frameResolveConflicts;
    QCheckBox *chkAutomaticallyFixNamingProblems;
    QPushButton *cmdAutomaticallyFixProblems;
    QTabBar *tabstripAddonItems;
    ListView *lvwAddonItems;
    QPushButton *cmdOK, *cmdCancel, *cmdHelp;
    QStatusBar *stsbarForm;

    // The rename box shows the add-on's choice (changes held off by the caller).
    void Initialize() override;
    // The list again; the working copy takes the rename choice the box shows.
    void Rebuild() override;
    void Form_PrepareToShow() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    void Form_Settings_Load() override;
    // The list's settings, and the rename choice as the default for the
    // next add-ons, on every closing of the window.
    void Form_Settings_Save() override;
    void Form_SyncSubFormSizes() override;
    // The page's files: each with a valid target folder, no two alike.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    void Form_Resize_FinalPositions() override;

    // The rename box: the add-on's choice, applied by Apply and kept as the
    // default when the window closes; renames nothing by itself.
    void chkAutomaticallyFixNamingProblems_Click();
    // Apply: the source names back, then, for an archive, the colliding
    // files renamed while the box is ticked.
    void cmdAutomaticallyFixProblems_Click();
};
