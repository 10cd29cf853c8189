/*
 * Sets up the add-on list window around a presenter that runs its lists. The constructor adds the
 * import button to the controls inherited from the base class. Form_PrepareToShow then hands all
 * of them and the subset to the presenter, and only after that runs setup, saved settings, bars,
 * filters and the first rebuild. Later activations, level changes and F5 go back to that presenter
 * for another rebuild, and they do nothing while there is none.
 */
#include "browser/frmAddons_WorkWith.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonImportManager.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormKeyPreview.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

namespace
{

constexpr int kWorkWithHelpTopic = 1220;

} // namespace

frmAddons_WorkWith::frmAddons_WorkWith(QWidget *parent)
    : CAddonBrowseWindow(QStringLiteral("frmAddons_WorkWith"),
                         QStringLiteral("Select an addon from the list below and right click to work with it."), parent)
{
    setWindowTitle(QStringLiteral("Work With"));
    setMDIChild(true);
    Controls_Create();
    ListWindow_Prepare(QStringLiteral("Work With Addons"));
}

// --- Controls ----------------------------------------------------------------------------------

void frmAddons_WorkWith::Controls_Create()
{
    cmdImportAddons = Button_Create(this, "cmdImportAddons", QStringLiteral("Imp&ort Addons"));
    // Starts hidden; the presenter receives the button in Form_PrepareToShow.
    cmdImportAddons->hide();
    // cmdOK and cmdHelp are not created here, so the base class must have made them before this
    // runs.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdHelp_Click(); }); });
    connect(cmdImportAddons, &QPushButton::clicked, this,
            [this] { Guard_Step(this, [this] { cmdImportAddons_Click(); }); });
}

// The sizes the layout keeps: heights from the window's font, widths that the captions need.
void frmAddons_WorkWith::Controls_SizeToFont()
{
    BrowseControls_SizeToFont();
    // 1700 twips is the least width; a caption that needs more in the current font widens the
    // button.
    cmdImportAddons->resize(qMax(Pixels_FromTwips(1700), cmdImportAddons->sizeHint().width()),
                            Pixels_FromTwips(CommandButton_Height));
}

// --- Preparation ------------------------------------------------------------------------------

void frmAddons_WorkWith::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([this] {
        Control_MouseIcon_FromResource(this, imagePicture, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"),
                                       32, 0, 255, 0);
    });
    guard.step([this] {
        Form_HeaderLabel_Style(lblHeader);
        Form_HeaderLabel_Style(lblNoAddonsToWorkWith);
    });
    Controls_SizeToFont();
    guard.step([this] {
        Control_Icon_FromResource(this, this, QStringLiteral("ADDONS_32X32X256"), 32, 128, 64, 64);
    });
    ControlStatusBar_PanelText_Set(QString());

    // The hand-over comes before Setup, so that the presenter has its controls and the subset when
    // its own preparation starts.
    CAddonPresentationManager &p = Presenter_Make(AddonHost_WorkWith, ControlStatusBar_Get());
    BrowseControls_HandOver(p);
    p.cmdImportAddons = cmdImportAddons;
    Subset_HandOver(p);

    guard.step([&] { p.Setup(); });
    guard.step([&] { Form_Settings_Load(); });
    guard.step([&] { Bars_Start(p); });
    guard.step([&] { Filters_Fill(p, 0, false); });
    // This first rebuild passes the member boolClientAbortedProcess; the later rebuilds pass a
    // local flag whose result is dropped.
    guard.step([&] { p.Form_Rebuild(false, true, boolClientAbortedProcess, false); });
    // Set only after the filters are filled and the lists built, so the flag is still unset by
    // this method during that work.
    p.boolAllowChangesToAffectData = true;
    Control_SetFocus(lvwAddons);
}

// --- Activation, keys and buttons --------------------------------------------------------------

void frmAddons_WorkWith::Form_ChangeLevel_Act()
{
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        // The level arrives as text in Tag: "30" rebuilds the lists, while "40" or 0 leaves them
        // as they are.
        const qint32 level = Text_ToLong(Tag);
        if (level == 10 || level == 20 || level == 30 || level == 50 || level == 70) {
            bool aborted = false;
            m_presenter->Form_Rebuild(false, false, aborted, false);
        }
    });
}

void frmAddons_WorkWith::Form_Activate()
{
    if (!m_presenter)
        return;
    Form_ChangeLevel_Act();
    if (FormSupport()->Activation_ClearsMessage())
        ControlStatusBar_PanelText_Set(QString());
    // isVisibleTo asks whether the label would show if the window did, so the answer holds even
    // while the window itself is hidden.
    if (lblNoAddonsToWorkWith->isVisibleTo(this)) {
        Control_SetFocus(cmdOK);
        // The import button asks for the focus last, so it is preferred to OK when it can take it.
        Control_SetFocus(cmdImportAddons);
    } else {
        Control_SetFocus(lvwAddons);
    }
    Form_Resize_FinalPositions();
}

// While the presenter is missing or busy, the method returns with keyCode unchanged, so the key
// does not count as handled.
void frmAddons_WorkWith::Form_KeyDown(int &keyCode, int)
{
    // The bars' keys (Ctrl+F, Ctrl+G, Ctrl+T) are the flip bar's own.
    if (!m_presenter || !m_presenter->Form_InterfaceElementsFree(false))
        return;
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        cmdHelp_Click();
    } else if (keyCode == Qt::Key_F5) {
        keyCode = 0;
        bool aborted = false;
        m_presenter->Form_Rebuild(false, false, aborted, false);
    }
}

void frmAddons_WorkWith::cmdOK_Click()
{
    Form_Unload();
}

void frmAddons_WorkWith::cmdHelp_Click()
{
    HelpTopic_Show(kWorkWithHelpTopic);
}

void frmAddons_WorkWith::cmdImportAddons_Click()
{
    // The manager lives only until this method returns. Its options are loaded before the dialog
    // is asked for.
    std::unique_ptr<IAddonImportManager> importer = AddonImportManager_Create();
    importer->ImportOptions_Load();
    // The manager tells why when it opens nothing (options cancelled, no window).
    importer->Addons_Import_ShowDialog(false);
}

void frmAddons_WorkWith_Register()
{
    // Each call makes a new window without a parent, which allows several at once.
    Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [] { return new frmAddons_WorkWith; });
}
