#pragma once

#include "browser/CControlMgr_lvwAddonItems.h"
#include "ui/CFormBase.h"

#include <QPointer>
#include <QStatusBar>
#include <QString>

#include <memory>

class CAircraft;
class CAITrafficSource;
class CFormSupport;
class CInstallWizardSubFormManager;
class CMissionGroup;
class CPanel;
class CSceneryGroup;
class CSound;
class CTextureGroup;
class CProcessQueue;
class CProgressBarEx;
class QAbstractButton;
class QLabel;
class QPushButton;

// One page of the install wizard after the file selection: a window that the
// frame creates once (by name, see modInstallWizardPages.h), loads, shows
// modally as often as its step is opened, keeps hidden in between and
// unloads only when told to (mboolPerformTrueUnload) or when the program
// ends. Every page edits its own working copy of the plan, held by its
// sub-form manager; the frame takes the copy over when the page was left
// with OK and the copy's boolAddonInstallationWasChangedByUser is set.
//
// The frame drives a page in this order: create, set
// mCInstallWizardSubFormManager (with the working copy), set
// mboolPerformTrueUnload False and mboolImmediatelyShowFileProblems, then
// Form_Load (which prepares the page and ends in Initialize); later
// showings get a fresh copy and Rebuild. After every closing the frame calls
// Form_PrepareForNextShow; after a cancelled edit it resets the page with
// Initialize and Rebuild (mboolAllowChangesToAffectData False around
// Initialize).
//
// This class carries the skeleton every page shares: load, activation,
// F1, OK, Cancel, the close box turned into Cancel, Help, the process queue
// with its "Call Validate" command, and the status bar with its progress
// bar. A page overrides the members its Part gives it; the defaults do
// nothing (Validate accepts).
class CInstallWizardPage : public CFormBase, public IAddonItemsListHost
{
    Q_OBJECT
    Q_PROPERTY(bool mboolAllowChangesToAffectData MEMBER mboolAllowChangesToAffectData)
    Q_PROPERTY(bool mboolImmediatelyShowFileProblems MEMBER mboolImmediatelyShowFileProblems)

public:
    // formName: the page window's name ("frmInstall_ConfigureAircraft"); its
    // step (caption, kind, settings section, help topic) is found by it.
    explicit CInstallWizardPage(const QString &formName, QWidget *parent = nullptr);
    ~CInstallWizardPage() override;

    // --- Members the frame and the manager use --------------------------------------
    CFormSupport *mCFormSupport = nullptr;
    // The page's process queue with its timer "timerProcessQueue" (made by
    // ProcessQueue_Create; the options page has none).
    CProcessQueue *mcolProcessQueue = nullptr;
    // The picture list's queue (pages with a picture sub-step make it).
    CProcessQueue *mcolProcessQueuePics = nullptr;
    // Created by the frame before the page is loaded; holds the working copy.
    std::unique_ptr<CInstallWizardSubFormManager> mCInstallWizardSubFormManager;
    // While False the page's control handlers leave the working copy alone.
    bool mboolAllowChangesToAffectData = false;
    // Set by the frame before the first load when the step is red: the page
    // checks itself a second after it is shown.
    bool mboolImmediatelyShowFileProblems = false;

    // The group whose tab is selected in the add-on items tab strip, by the
    // page's kind; set by the manager's tabstripAddonItems_Click and kept
    // while a tab that stands for no group is selected. Pages of other
    // kinds leave theirs empty.
    qint32 mlngSelectedTabAircraftGroupKey = 0;
    qint32 mlngSelectedTabAircraftKey = 0;
    std::shared_ptr<CAircraft> mCSelectedTabAircraft;
    qint32 mlngSelectedTabPanelKey = 0;
    std::shared_ptr<CPanel> mCSelectedTabPanel;
    qint32 mlngSelectedTabSoundKey = 0;
    std::shared_ptr<CSound> mCSelectedTabSound;
    qint32 mlngSelectedTabSceneryGroupKey = 0;
    std::shared_ptr<CSceneryGroup> mCSelectedTabSceneryGroup;
    qint32 mlngSelectedTabTextureGroupKey = 0;
    std::shared_ptr<CTextureGroup> mCSelectedTabTextureGroup;
    qint32 mlngSelectedTabMissionGroupKey = 0;
    std::shared_ptr<CMissionGroup> mCSelectedTabMissionGroup;

    // The page's step: its caption on the frame, kind, section and help topic.
    QString StepCaption() const { return m_stepCaption; }
    qint32 enumAddonItemCategory() const { return m_kind; }
    QString RegistrySection() const { return m_section; }
    int HelpTopic() const { return m_helpTopic; }

    // The load handler: creates the window support (minimum 11415 x 6885
    // twips, the page's section) and runs its preparations, which call
    // Form_PrepareToShow and Form_Controls_ToolTipText_Set by name.
    void Form_Load();

    // --- The page contract (defaults do nothing) --------------------------------------
    // Back to the first state from the working copy.
    Q_INVOKABLE virtual void Initialize() {}
    // The displays rebuilt from the working copy; the changed flag kept.
    Q_INVOKABLE virtual void Rebuild() {}
    // Ready for the next showing: the manager back to the first sub-step
    // (FirstSubStep), the status texts and the changed flag cleared.
    Q_INVOKABLE virtual void Form_PrepareForNextShow();
    // Checks the working copy: True accepts. boolNoMsgBox False shows the
    // plan's "Addon File Problem" box on a failure; boolReconfigureForm True
    // switches the page to its problem layout.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    Q_INVOKABLE virtual void Form_Settings_Load() {}
    void Form_Settings_Save() override {}
    Q_INVOKABLE virtual void Form_SyncSubFormSizes() {}
    // The page's sub-steps; the manager calls these by name.
    Q_INVOKABLE virtual void Steps_Initialize() {}
    Q_INVOKABLE virtual void Step_SetCurrent(const QString &sStepText) { Q_UNUSED(sStepText) }
    Q_INVOKABLE virtual void Form_Controls_Interactivity(bool enable) { Q_UNUSED(enable) }
    Q_INVOKABLE virtual void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) { Q_UNUSED(sFolder_Selected) }
    Q_INVOKABLE virtual void ConstraintFolderDetails_Get(QString &sFolder_Default, QString &sFolder_Constraint,
                                                         QString &sTitle, QString &sMessage);
    void Form_SetPicture_DesignatePicture(QLabel *picture, QString &path, qint32 &key, qint32 pictureType,
                                          bool clear) override;
    void Form_SetPicture_RigForm() override;
    // The A.I. traffic page's frame for an airport file (kind 1) or a
    // flight-plan source (kind 2) of the selected tab.
    virtual void Frames_Configure(qint16 intFrameType, qint32 lngKey, const std::shared_ptr<CAITrafficSource> &afcad,
                                  const std::shared_ptr<CAITrafficSource> &trafficTools);
    // The first sub-step, which every showing starts with ("" on pages without).
    virtual QString FirstSubStep() const { return QString(); }
    // The picture source code and file of the group whose tab is selected
    // (the page's mCSelectedTab... member of its kind); False while it holds
    // no group or the page has no picture sub-step.
    virtual bool SelectedTabGroup_Picture_Get(qint32 &enumSelectedPictureFileType, QString &sPictureFile);
    // Fits the status bar's panels and the progress bar to the window (only
    // while it is visible and not minimised); pages lay out the rest after it.
    void Form_Resize_FinalPositions() override;

    // --- The skeleton's buttons ---------------------------------------------------------
    // OK: Validate(False, True); when it passes the page is left as accepted.
    Q_INVOKABLE virtual void cmdOK_Click();
    // Cancel: left as cancelled, placement saved.
    Q_INVOKABLE virtual void cmdCancel_Click();
    void cmdHelp_Click();

    // The page's own status bar (set by Status_Prepare), or nullptr.
    QStatusBar *stsbarForm() const { return m_statusBar; }
    CProgressBarEx *ProgressBar() const { return m_progressBar.get(); }

protected:
    // OK also keeps the window's placement (as Cancel always does).
    bool mboolOkSavesPlacement = false;
    // OK that finds a problem fills the page again from its copy, so that it
    // shows the group the check selected.
    bool mboolOkRebuildsAfterProblem = false;
    // For Form_PrepareToShow: the queue and its timer, with "Call Validate"
    // registered; queued at four times the default interval when
    // mboolImmediatelyShowFileProblems is set (the flag is then cleared).
    // True when it was queued: the page then starts in its problem layout,
    // otherwise in the layout without problems.
    bool ProcessQueue_Create();
    // For Form_PrepareToShow: the header style, the status bar's "Primary"
    // and "Secondary" panels and the progress bar over "Secondary".
    void Status_Prepare(QStatusBar *bar, QLabel *header);
    // Hides the page, which ends its modal showing.
    void Page_Hide();
    // Connects the skeleton's buttons (any may be null).
    void Buttons_Connect(QAbstractButton *ok, QAbstractButton *cancel, QAbstractButton *help);
    // The controls every page has, made and named: the header label
    // lblHeader with its caption, the buttons cmdHelp "&Help!", cmdCancel
    // "&Cancel" and cmdOK "&OK" (connected), and the status bar stsbarForm.
    struct PageSkeleton
    {
        QLabel *lblHeader = nullptr;
        QPushButton *cmdHelp = nullptr, *cmdCancel = nullptr, *cmdOK = nullptr;
        QStatusBar *stsbarForm = nullptr;
    };
    PageSkeleton PageSkeleton_Create(const QString &headerCaption);
    // The header at the top of the page: 60 twips down, at the left offset,
    // 315 high (more when its text wraps), across the page but for 250
    // twips and the offset. What lies below it starts at its bottom edge.
    void Header_Place(QLabel *lblHeader);
    // The bottom button row: Help left, OK right, Cancel 75 twips left of OK.
    void ButtonRow_Place(QWidget *cmdHelp, QWidget *cmdCancel, QWidget *cmdOK);

    void Form_Activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_stepCaption;
    qint32 m_kind = -1;
    QString m_section;
    int m_helpTopic = 0;
    QPointer<QStatusBar> m_statusBar;
    class PictureBox *m_progressCanvas = nullptr;
    std::unique_ptr<CProgressBarEx> m_progressBar;
};
