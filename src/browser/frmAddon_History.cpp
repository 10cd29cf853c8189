/*
 * Builds and runs the window that logs add-ons installed and imported over time, with a details
 * page and a description page under a tab strip. The constructor only creates the controls;
 * Form_PrepareToShow makes the presenter, hands it the controls, and then runs its setup, the
 * settings, the bars, the filters and the first fill, in that order. From then on the presenter
 * does the list work, and the window passes activation, keys and buttons on to it. The handlers
 * that need the presenter test for it first, since they can do nothing before that preparation.
 */
#include "browser/frmAddon_History.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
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

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace
{

constexpr int kHistoryHelpTopic = 1225;
// The entry "Show Addons Installed Over The Past 6 Months" of the date filter.
constexpr int kHistoryDateFilterStart = 5;

// The data-change levels on which the window rebuilds when it is activated.
bool historyLevel_Rebuilds(const QString &tag)
{
    // The level arrives as text in the window's Tag. A Tag of "30" rebuilds the list, while "50"
    // leaves it as it is.
    const qint32 level = Text_ToLong(tag);
    return level == 10 || level == 20 || level == 30 || level == 40 || level == 70;
}

} // namespace

frmAddon_History::frmAddon_History(QWidget *parent) : CAddonListWindow(QStringLiteral("frmAddon_History"), parent)
{
    setWindowTitle(QStringLiteral("Addon History"));
    setMDIChild(true);
    Controls_Create();
    // Comes after Controls_Create, so the shared list window preparation finds the controls
    // already made.
    ListWindow_Prepare(RegSection_AddonHistory());
}

// --- Controls ----------------------------------------------------------------------------------

void frmAddon_History::Controls_Create()
{
    ListTop_Create(QStringLiteral("The list below is a log of all addons installed and imported over time. Select an "
                                  "item then right-click for options."));
    // At the window's smallest width the header takes a second line.
    lblHeader->setWordWrap(true);

    // The two pages of the tab strip: Details and Description.
    frameDetails = Frame_Create(this, "frameDetails");
    frameDescription = Frame_Create(this, "frameDescription");
    // Both pages are siblings on the form and get the same frame, so switching tabs does not
    // change the look of the border.
    for (QFrame *page : {frameDetails, frameDescription})
        page->setFrameShape(QFrame::StyledPanel);
    DetailsPage_Create(frameDetails, QStringLiteral("Status:"));
    lblDateRemovedHdr = Label_Create(frameDetails, "lblDateRemovedHdr", QStringLiteral("Removed:"));
    lblDateRemoved = Label_Create(frameDetails, "lblDateRemoved");
    lblDateRemoved->setCursor(Qt::PointingHandCursor);
    txtAddonHistoryDescription = new QPlainTextEdit(frameDescription);
    txtAddonHistoryDescription->setObjectName(QStringLiteral("txtAddonHistoryDescription"));

    ListBottom_Create();

    // The clicks run through Guard_Step, so an error raised in a handler is dealt with there and
    // does not escape into Qt's signal delivery.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdHelp_Click(); }); });
}

void frmAddon_History::Controls_SizeToFont()
{
    DetailsPage_SizeToFont();
    const int textHeight = fontMetrics().height() + 2;
    // The caption is sized from its own text plus a small margin, whereas the date beside it gets
    // a fixed width, because its text changes with the selected row. 3000 twips are a little over
    // two inches, at 1440 twips to the inch.
    lblDateRemovedHdr->resize(lblDateRemovedHdr->sizeHint().width() + 4, textHeight);
    lblDateRemoved->resize(Pixels_FromTwips(3000), textHeight);
    lblNoAddonsToWorkWith->resize(lblNoAddonsToWorkWith->sizeHint().width() + 8, Pixels_FromTwips(330));
}

// --- Preparation ------------------------------------------------------------------------------

void frmAddon_History::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([this] {
        Form_HeaderLabel_Style(lblHeader);
        Form_HeaderLabel_Style(lblNoAddonsToWorkWith);
    });
    // Must follow the header styling above: the size hint of lblNoAddonsToWorkWith is read here
    // and depends on the font that label has by then.
    Controls_SizeToFont();
    guard.step([this] {
        Control_Icon_FromResource(this, this, QStringLiteral("ADDONHISTORY_32X32X256"), 32, 128, 64, 64);
    });
    ControlStatusBar_PanelText_Set(QString());
    lblInstallationStatusHdr->setText(QStringLiteral("Status:"));

    // The presenter is handed its controls one by one below. All of these assignments have to
    // stand before Setup, which works on what it was given.
    CAddonPresentationManager &p = Presenter_Make(AddonHost_History, ControlStatusBar_Get());
    p.lvwAddons = lvwAddons;
    p.ListReports_Connect();
    p.lblHeader = lblHeader;
    p.lblNoAddonsToWorkWith = lblNoAddonsToWorkWith;
    p.tabstripAddon = tabstripAddon;
    p.frameDetails = frameDetails;
    p.frameDescription = frameDescription;
    p.txtAddonHistoryDescription = txtAddonHistoryDescription;
    DetailsPage_HandOver(p);
    p.lblDateRemovedHdr = lblDateRemovedHdr;
    p.lblDateRemoved = lblDateRemoved;
    Bars_HandOver(p);
    p.cmdOK = cmdOK;
    p.cmdHelp = cmdHelp;
    p.cmdRebuild = cmdRebuild;
    p.txtHiddenUtility = txtHiddenUtility;
    // Setup takes the removal entries away again for the history list; its
    // Delete removes log rows.
    Subset_HandOver(p);

    // Each stage is a guard step of its own, and their order matters: the filters are filled
    // before the first rebuild, so that the list is built with the starting date filter already in
    // place.
    guard.step([&] { p.Setup(); });
    guard.step([&] { Form_Settings_Load(); });
    guard.step([&] { Bars_Start(p); });
    guard.step([&] { Filters_Fill(p, kHistoryDateFilterStart, true); });
    guard.step([&] { p.Form_Rebuild(false, true, boolClientAbortedProcess, false); });
    // Set only after the filters and the list have been filled by code.
    p.boolAllowChangesToAffectData = true;
    Control_SetFocus(lvwAddons);
}

// --- Activation, keys and buttons --------------------------------------------------------------

void frmAddon_History::Form_ChangeLevel_Act()
{
    // Without a presenter there is no list to rebuild, so a level change that arrives before the
    // preparation is ignored.
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        if (historyLevel_Rebuilds(Tag)) {
            // Form_Rebuild needs a variable for its abort flag. Nothing here depends on the
            // answer, so a local one is used and the member from the first fill stays untouched.
            bool aborted = false;
            m_presenter->Form_Rebuild(false, false, aborted, false);
        }
    });
}

void frmAddon_History::Form_Activate()
{
    if (!m_presenter)
        return;
    // Runs before the focus is chosen below, because a rebuild can change whether the list is
    // empty.
    Form_ChangeLevel_Act();
    if (FormSupport()->Activation_ClearsMessage())
        ControlStatusBar_PanelText_Set(QString());
    // isVisibleTo asks whether the label would show once the window does, so the answer is right
    // even while the window itself is still hidden. With the label showing, the focus goes to the
    // OK button instead of the list.
    if (lblNoAddonsToWorkWith->isVisibleTo(this))
        Control_SetFocus(cmdOK);
    else
        Control_SetFocus(lvwAddons);
    Form_Resize_FinalPositions();
}

void frmAddon_History::Form_KeyDown(int &keyCode, int shift)
{
    // The bars' keys (Ctrl+F, Ctrl+G, Ctrl+T) are the flip bar's own.
    if (!m_presenter || !m_presenter->Form_InterfaceElementsFree(false))
        return;
    // Reached only when the presenter reports its interface elements free; otherwise the key is
    // left unhandled and keyCode keeps its value.
    CAddonPresentationManager &p = *m_presenter;
    if (keyCode == Qt::Key_F1) {
        // Zeroing the code, which is passed by reference, tells the caller that the key has been
        // used. It is done before the action, so it holds even if the action fails.
        keyCode = 0;
        cmdHelp_Click();
    } else if (keyCode == Qt::Key_F5) {
        keyCode = 0;
        Guard_Step(this, [&] {
            bool aborted = false;
            p.Form_Rebuild(false, false, aborted, false);
        });
    } else if (keyCode == Qt::Key_W && shift == 2) {
        // The modifier test is an exact comparison: with a further modifier held, shift is no
        // longer 2 and the key passes on unchanged.
        keyCode = 0;
        Guard_Step(this, [&] {
            ::CControlMgr_lvwAddons::SelectedRows selected;
            // The rows are read at the moment of the key press, so the command gets the current
            // selection and not one remembered earlier.
            p.CControlMgr_lvwAddons().Items_Selected_Get(selected);
            p.Addons_WorkWith(selected);
        });
    }
}

void frmAddon_History::cmdOK_Click()
{
    Form_Unload();
}

void frmAddon_History::cmdHelp_Click()
{
    HelpTopic_Show(kHistoryHelpTopic);
}

void frmAddon_History_Register()
{
    // Lets the window be created by its name, without the caller including this class. Each call
    // of the factory makes a new window without a parent.
    Forms_Factory_Register(QStringLiteral("frmAddon_History"), [] { return new frmAddon_History; });
}
