// The Edit Scenery presenter: creation, set-up, rebuild, area retrieval,
// the selection, the saved list settings, the search and the process queue.
#include "contentwindows/CSceneryPresentationManager.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "pictures/CAddonPictureManager.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormBase.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormKeys.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// These two texts are keys, not code to run: the queue finds the handler registered under the
// text. Registering and queueing have to use the same constant.
const QString SceneryPresenter_AllowChanges = QStringLiteral("AllowChangesToAffectData");
const QString SceneryPresenter_SelectTitle = QStringLiteral("TextBox_SelectAll(txtSceneryLibraryTitle)");
// The list's key within the settings section, shared by loading and saving. Under another name the
// columns stored so far would no longer be found.
const QString SceneryPresenter_ListName = QStringLiteral("lvwScenery");

// A control the window does not have is null and is skipped, so callers need no test of their own.
void sceneryEnable(QWidget *control, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
}

void sceneryText(QLineEdit *box, const QString &text)
{
    if (box)
        box->setText(text);
}

// The text colour of a box: the system's, or another (red for a notice).
void sceneryTextColour(QWidget *box, const QColor &colour)
{
    if (!box)
        return;
    // An invalid colour, QColor(), asks for the normal look: an empty palette drops the box's own
    // colours and it inherits them again.
    if (!colour.isValid()) {
        box->setPalette(QPalette());
        return;
    }
    // Starts from the box's present palette, so that only the text colour changes.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

} // namespace

// Several members bear the name of their class, so the leading :: is needed to reach the class.
// The objects made with this as parent are deleted by Qt along with the presenter; the others are
// held by smart pointers. The current item starts as an empty one, not null, so it can be read
// before anything is selected.
CSceneryPresentationManager::CSceneryPresentationManager(QObject *parent)
    : QObject(parent)
    , CControlMgr_lvwScenery(new ::CControlMgr_lvwScenery(this))
    , CSceneryMgr(std::make_shared<::CSceneryMgr>())
    , CAddonPictureManager(std::make_unique<::CAddonPictureManager>())
    , CFlipBarPresentationMgr(new ::CFlipBarPresentationMgr(this))
    , mCSceneryCfgItem(std::make_shared<CSceneryCfgItem>())
{
    CAddonPictureManager->enumAddonTypeCategory = 6;
    // The list manager calls back through this pointer, so it is set before anything else uses the
    // manager.
    CControlMgr_lvwScenery->CSceneryPresentationManager = this;
}

// Defined where CAddonPictureManager is a complete type, which its unique_ptr needs in order to
// delete it.
CSceneryPresentationManager::~CSceneryPresentationManager() = default;

// --- Set-up ---------------------------------------------------------------------------------------

void CSceneryPresentationManager::Setup()
{
    // The window, its controls, the status bar and the queue must be assigned to the members
    // beforehand, because they are handed on from here. Within the method the image list comes
    // before the icons loaded into it, and the signals are connected last.
    CurrentProcedureName = QStringLiteral("Public Sub Setup");
    QWidget *host = frmHost.data();

    picGraphic = CListManagerFrame::Graphic_Create(host);
    ImageList &rows = CControlMgr_lvwScenery->ImageLists_Create(host, QStringLiteral("CControlMgr_lvwScenery"));
    ImageList_AddonTypeIcons_Load(rows);
    ImageList_ItemStateIcons_Load(rows);
    CControlMgr_lvwScenery->Window_Take(host, lvwScenery, picGraphic, stsbarForm, CProgressBarEx, colProcessQueue);
    ProcessQueue_Commands_Register();

    if (lblHeader) {
        lblHeader->setTextFormat(Qt::PlainText);
        lblHeader->setText(QStringLiteral("Select a scenery area from the list below then right-click to access functions."));
    }
    Form_ToolTips_Set();
    tabstripScenery_Initialize();

    CAddonPictureManager->imageAddon = imageScenery.data();

    ::CFlipBarPresentationMgr &bars = *CFlipBarPresentationMgr;
    // The flip bar is given its window, header, search controls and list before its own Setup is
    // called.
    bars.frmHost = host;
    bars.lblHeader = lblHeader;
    FlipBar_SearchBar_Copy(*this, bars);
    bars.lvwMain = lvwScenery.data();
    bars.Setup(::CFlipBarPresentationMgr::SearchBar);

    // Connected at the end, so that no click or tab change reaches a handler while the set-up is
    // still running.
    Events_Connect();
}

void CSceneryPresentationManager::Events_Connect()
{
    // Skips a missing button and runs the member through Guard_Step with the window. With this as
    // the context object, Qt drops the connection when the presenter is destroyed. Only members
    // without parameters that return void fit.
    const auto on = [this](QPushButton *button, void (CSceneryPresentationManager::*member)()) {
        if (button)
            connect(button, &QPushButton::clicked, this, [this, member] { Guard_Step(frmHost.data(), [&] { (this->*member)(); }); });
    };
    on(cmdHelp, &CSceneryPresentationManager::cmdHelp_Click);
    on(cmdRebuild, &CSceneryPresentationManager::cmdRebuild_Click);
    on(cmdSave, &CSceneryPresentationManager::cmdSave_Click);
    on(cmdSearch, &CSceneryPresentationManager::cmdSearch_Click);
    on(cmdResetSearchFilter, &CSceneryPresentationManager::cmdResetSearchFilter_Click);
    on(cmdAddArea, &CSceneryPresentationManager::cmdAddArea_Click);
    on(cmdEditArea, &CSceneryPresentationManager::Scenery_EditArea);
    on(cmdDeleteArea, &CSceneryPresentationManager::Scenery_DeleteArea);
    on(cmdMoveUp, &CSceneryPresentationManager::Scenery_MoveUp);
    on(cmdMoveDown, &CSceneryPresentationManager::Scenery_MoveDown);
    on(cmdMoveTo, &CSceneryPresentationManager::Scenery_MoveTo);
    on(cmdOpen, &CSceneryPresentationManager::cmdOpen_Click);
    // Only an editable combo box has a line edit; Enter in it does the same as the Search button.
    if (cboSearchBarCriteria && cboSearchBarCriteria->lineEdit())
        LineEdit_Enter_Connect(cboSearchBarCriteria->lineEdit(), this,
                               [this] { Guard_Step(frmHost.data(), [this] { cmdSearch_Click(); }); });
    // currentChanged also fires when code changes the tab, not just on a click.
    if (tabstripScenery)
        connect(tabstripScenery, &QTabBar::currentChanged, this, [this] { tabstripScenery_Click(); });
    Fields_Connect();
}

void CSceneryPresentationManager::cmdAddArea_Click()
{
    Scenery_AddArea();
}

// Supplies the argument that the connecting helper in Events_Connect cannot pass.
void CSceneryPresentationManager::cmdOpen_Click()
{
    Scenery_ConfigurationFile_Open(true);
}

// While the list is busy the click is ignored without a message. The result of Save is not looked
// at here, unlike in Form_Rebuild, which stops when it fails.
void CSceneryPresentationManager::cmdSave_Click()
{
    if (Form_InterfaceElementsFree(false))
        Save();
}

void CSceneryPresentationManager::ProcessQueue_Commands_Register()
{
    // The flag keeps a second call from registering the commands twice. It is set only once there
    // is a queue, so a call made too early can be repeated later.
    if (!colProcessQueue || m_queueCommandsRegistered)
        return;
    m_queueCommandsRegistered = true;
    // The queue may still hold a command when the presenter is gone; the QPointer is null then and
    // the handler does nothing.
    const QPointer<CSceneryPresentationManager> self(this);
    colProcessQueue->addCommand(SceneryPresenter_AllowChanges, CProcessQueue::Containing, [self] {
        if (!self)
            return;
        // Ends a reload: any change mark set while the boxes were being filled is dropped, edits
        // count again, and Save is greyed because its state follows the mark just cleared. The
        // mark has to be cleared before the button is updated.
        self->boolEditableDataWasChanged = false;
        self->boolAllowChangesToAffectData = true;
        self->cmdSave_SetEnabledStatus();
    });
    colProcessQueue->addCommand(SceneryPresenter_SelectTitle, CProcessQueue::Containing, [self] {
        if (!self)
            return;
        Control_SetFocus(self->txtSceneryLibraryTitle);
        TextBox_Text_SelectAll(self->txtSceneryLibraryTitle);
    });
}

void CSceneryPresentationManager::tabstripScenery_Initialize()
{
    QTabBar *tabs = tabstripScenery;
    if (!tabs)
        return;
    tabs->setVisible(true);
    QFont font = tabs->font();
    font.setPointSize(8);
    tabs->setFont(font);
    // Existing tabs are removed first, so that a repeated call does not double them.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    // Each tab carries its text as data, the key by which tabstripScenery_Click picks the frame.
    // The order matters as well: Form_GlobalFields_Load selects the second tab, sTAB_GLOBAL, by
    // its index 1.
    for (const QString &tab : {sTAB_CONFIGURATION, sTAB_GLOBAL, sTAB_REPORT}) {
        const int index = tabs->addTab(tab);
        tabs->setTabData(index, tab);
    }
    tabs->setCurrentIndex(0);
    // Called directly, since Qt already made the first tab current when it was added and
    // setCurrentIndex(0) then emits no signal.
    tabstripScenery_Click();
}

// Compares the current tab's data with each frame's constant, not its position. Each run sets the
// visibility of the frames afresh, so running it twice for one change does no harm.
void CSceneryPresentationManager::tabstripScenery_Click()
{
    if (!tabstripScenery)
        return;
    const QString key = tabstripScenery->tabData(tabstripScenery->currentIndex()).toString();
    if (frameConfiguration)
        frameConfiguration->setVisible(key == sTAB_CONFIGURATION);
    if (frameGlobal)
        frameGlobal->setVisible(key == sTAB_GLOBAL);
    if (frameReport)
        frameReport->setVisible(key == sTAB_REPORT);
}

void CSceneryPresentationManager::Form_ToolTips_Set()
{
    const auto tip = [](QWidget *control, const QString &text) {
        if (control)
            Widget_ToolTip_SetPlain(control, text);
    };
    // Shared by cmdEditArea and cmdSceneryLocation.
    const QString editArea = QStringLiteral("Change a scenery area's scenery folder.");
    tip(cmdHelp, QStringLiteral("Get help using this window."));
    tip(cmdRebuild, QStringLiteral("Rebuild the display."));
    tip(cmdOK, QStringLiteral("Close."));
    tip(cmdScenery_ViewReport, QStringLiteral("View scenery configuration report."));
    tip(cmdSave, QStringLiteral("Save scenery configuration changes."));
    tip(cmdMoveUp, QStringLiteral("Increase a scenery area's priority by moving it up one level."));
    tip(cmdMoveDown, QStringLiteral("Reduce a scenery area's priority by moving it down one level."));
    tip(cmdMoveTo, QStringLiteral("Adjust a scenery area's priority by moving to a specific level."));
    tip(cmdEditArea, editArea);
    tip(cmdAddArea, QStringLiteral("Include a new scenery folder to create a new scenery area."));
    tip(cmdDeleteArea, QStringLiteral("Remove a scenery area (does not delete any disk files)."));
    tip(cmdSceneryLocation, editArea);
    tip(cmdOpen, QStringLiteral("Open a scenery configuration file."));
    tip(cmdSceneryFileProperties, QStringLiteral("View scenery configuration file properties."));
}

// Without a form support object the section falls back to that of the Edit Scenery window.
// Form_Settings_Save has to choose the same section and keys, or the stored settings are not found
// at the next start.
void CSceneryPresentationManager::Form_Settings_Load()
{
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : RegSection_EditScenery();
    CControlMgr_lvwScenery->ListViewSupport().Settings_Load(section, QString(), SceneryPresenter_ListName, true);
    CFlipBarPresentationMgr->FlipBar_StartingState_Get(section, QStringLiteral("Flip Bar"));
}

void CSceneryPresentationManager::Form_Settings_Save()
{
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : RegSection_EditScenery();
    CListViewSupport &support = CControlMgr_lvwScenery->ListViewSupport();
    // Headers the user dragged are the order to keep.
    support.ColumnsStructure_SyncWithControl();
    support.Settings_Save(section, QString(), SceneryPresenter_ListName);
    CFlipBarPresentationMgr->FlipBar_StartingState_Set(section, QStringLiteral("Flip Bar"));
}

void CSceneryPresentationManager::Class_Close()
{
    CControlMgr_lvwScenery->Class_Close();
}

void CSceneryPresentationManager::cmdHelp_Click()
{
    HelpTopic_Show(1212);
}

// --- Rebuild ----------------------------------------------------------------------------------------

void CSceneryPresentationManager::Form_Rebuild(bool boolRefreshOnly, bool boolAskToCommitChanges)
{
    // With boolRefreshOnly the list is redrawn from the library in memory; otherwise the
    // configuration file is read again and all fields are refilled. Search uses (true, false) and
    // keeps edits, Rebuild uses (false, true) and asks about them. The closing queue command,
    // which clears the change mark, is left out only for (true, false), where it would wipe the
    // mark of edits not yet saved.
    CurrentProcedureName = QStringLiteral("Public Sub Form_Rebuild");
    if (boolAskToCommitChanges) {
        // A box still holding an unchecked edit is checked first; a refused
        // value stops the reload.
        if (!Fields_Commit())
            return;
        if (boolEditableDataWasChanged) {
            // An answer of 2 stops with everything as it was, -1 saves first, and any other answer
            // goes on and gives up the edits.
            const int answer = Save_PromptToSave();
            if (answer == 2)
                return;
            // A save that wrote nothing keeps the edits, as Cancel does.
            if (answer == -1 && !Save())
                return;
        }
        // From here until the queued command runs, boolAllowChangesToAffectData is off, and
        // cmdSearch_Click ignores searches for that time.
        boolEditableDataWasChanged = false;
        boolAllowChangesToAffectData = false;
    }

    // Stays true for a mere redraw, so the failure message below can only follow a real load.
    bool loaded = true;
    {
        // The block ends before the selection is handled, so the window is already enabled again
        // by then.
        Form_Enabled_Set(frmHost, 2);
        // The window is enabled again on every way out.
        struct Enable
        {
            // A QPointer, because the window could be destroyed before the destructor runs.
            QPointer<CFormBase> window;
            ~Enable() { Form_Enabled_Set(window, 1); }
        } enable{frmHost};

        if (boolRefreshOnly) {
            CControlMgr_lvwScenery->lvwScenery_Rebuild(false);
            ListView_Items_SelectFirst(lvwScenery);
        } else {
            // Emptied before the load, so that a failed one leaves no values of the former file on
            // show.
            Form_Fields_Initialize();
            if (frmHost)
                frmHost->Tag.clear();
            // A failure does not stop the rebuild: the list and the fields are still brought in
            // line with what the library now holds, and the user is told at the end.
            loaded = Scenery_Retrieve();
            CControlMgr_lvwScenery->lvwScenery_Rebuild(true);
            Form_Controls_SetEnabledStatus();
            // A non-empty tag marks the list as busy for Form_InterfaceElementsFree. If it stayed
            // set, Save, Search and Rebuild would be ignored from then on.
            if (lvwScenery)
                lvwScenery->setTag(QString());
            Control_SetFocus(lvwScenery);
            if (frmHost)
                frmHost->Tag.clear();
        }
    }

    CControlMgr_lvwScenery->mlvwScenery_Click();
    CFlipBarPresentationMgr->SearchBar_ConfigureAfterASearch();
    // After the analysis, which empties the status panel.
    if (!loaded)
        Message_Queue(QStringLiteral("Could not load scenery information from the scenery configuration file."));
    // A redraw that did not ask leaves the edits and their mark as they are.
    if (!(boolRefreshOnly && !boolAskToCommitChanges) && colProcessQueue)
        colProcessQueue->add(SceneryPresenter_AllowChanges, ProcessQueueInterval, false);
}

bool CSceneryPresentationManager::Scenery_Retrieve()
{
    return CSceneryMgr->Scenery_All_Load();
}

void CSceneryPresentationManager::Form_Fields_Initialize()
{
    // The status panel is emptied too, so a message set before this call would be lost.
    Status_Set(QString());
    for (QLineEdit *box : {txtSceneryLibraryTitle.data(), txtSceneryLocation.data(), txtSceneryLayer.data(),
                           txtSceneryArea.data(), txtSceneryFile.data(), txtWorldTitle.data(),
                           txtWorldDescription.data()})
        sceneryText(box, QString());
    for (QPlainTextEdit *box : {txtSceneryParameters.data(), txtMessages.data()})
        if (box)
            box->setPlainText(QString());
    for (QCheckBox *box : {chkSceneryActive.data(), chkSceneryRequired.data(), chkCleanOnExit.data()})
        if (box)
            box->setChecked(false);
    Control_Picture_Set(imageScenery, QPixmap());
    if (frmHost)
        frmHost->update();
}

void CSceneryPresentationManager::Form_Controls_SetEnabledStatus()
{
    // A missing list counts as an empty one. This single value switches every control in the list
    // below.
    const bool rows = lvwScenery && lvwScenery->count() > 0;
    const QList<QWidget *> controls = {
        lvwScenery,         imageScenery,         txtSceneryLibraryTitle, txtSceneryLocation, txtSceneryLayer,
        txtSceneryArea,     chkSceneryActive,     chkSceneryRequired,     txtSceneryParameters, txtWorldTitle,
        txtWorldDescription, chkCleanOnExit,      txtMessages,            cmdMoveUp,          cmdMoveDown,
        cmdMoveTo,          cmdEditArea,          cmdDeleteArea,          cmdSceneryLocation, optLocalRemote[0],
        optLocalRemote[1],  cmdSceneryFileProperties};
    for (QWidget *control : controls)
        sceneryEnable(control, rows);
    // With no rows these two keep their state for now. Form_GlobalFields_Load, called last, then
    // decides on cmdAddArea by the file itself: a valid file without areas still lets the user add
    // the first one. Calling it earlier would let the row count override that decision.
    if (rows) {
        sceneryEnable(txtSceneryFile, true);
        sceneryEnable(cmdAddArea, true);
    }
    cmdSave_SetEnabledStatus();
    Form_GlobalFields_Load();
}

void CSceneryPresentationManager::Form_GlobalFields_Load()
{
    // Everything is emptied and the properties button disabled first, so that the branch for an
    // invalid file need not undo earlier values.
    sceneryText(txtSceneryFile, QString());
    sceneryText(txtWorldTitle, QString());
    sceneryText(txtWorldDescription, QString());
    if (txtMessages)
        txtMessages->setPlainText(QString());
    sceneryEnable(cmdSceneryFileProperties, false);
    if (chkCleanOnExit)
        chkCleanOnExit->setChecked(false);

    const ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    const QString path = library.sSceneryConfigurationFile();
    // An empty path gives just "Edit Scenery"; otherwise the path follows after " - ".
    if (frmHost)
        frmHost->setWindowTitle(QStringLiteral("Edit Scenery") + (path.isEmpty() ? QString() : QStringLiteral(" - ") + path));

    if (library.Verify_World()) {
        sceneryEnable(cmdAddArea, true);
        sceneryText(txtSceneryFile, path);
        // Removes the red left by an earlier notice.
        sceneryTextColour(txtSceneryFile, QColor());
        sceneryText(txtWorldTitle, library.sWorldTitle());
        sceneryText(txtWorldDescription, library.sWorldDescription());
        if (chkCleanOnExit)
            chkCleanOnExit->setChecked(library.boolCleanOnExit());
        sceneryEnable(cmdSceneryFileProperties, true);
    } else {
        sceneryEnable(cmdAddArea, false);
        // The box now holds a notice instead of a path, so the path is to be taken from the
        // library, not from this box.
        sceneryText(txtSceneryFile, QStringLiteral("(Scenery configuration file was not found or is not valid.)"));
        sceneryTextColour(txtSceneryFile, QColor(255, 0, 0));
        if (tabstripScenery) {
            tabstripScenery->setCurrentIndex(1);
            // Called directly as well, because no signal comes when this tab was already current.
            tabstripScenery_Click();
        }
    }
}

// --- Selection ----------------------------------------------------------------------------------------

void CSceneryPresentationManager::Scenery_Selected(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
{
    // Reset first, so that with no area or several selected the fields do not show the previous
    // one. Validation has to precede the display, as it puts the single selected area into
    // mCSceneryCfgItem.
    mCSceneryCfgItem = std::make_shared<CSceneryCfgItem>();
    // Holds one empty key instead of none, so that the first element can be read without a test.
    msarrayAddonMasterKeys = QStringList{QString()};
    Scenery_Validate(sarrayItems_Selected, boolShowSummaryReport);
    CControlMgr_lvwScenery->boolAddonIsInDatabase = false;
    // The database is asked only for a single area; with several, the flag stays false and the key
    // empty.
    if (CControlMgr_lvwScenery->lngSelectedItems_Total == 1) {
        QStringList keys;
        const bool recorded = CSceneryMgr->SceneryItem_IsInDatabase(*mCSceneryCfgItem, keys);
        msarrayAddonMasterKeys = keys.isEmpty() ? QStringList{QString()} : keys;
        CControlMgr_lvwScenery->boolAddonIsInDatabase = recorded;
    }
    Form_Fields_Display();
    Scenery_Picture_Get();
    Form_Configure();
}

void CSceneryPresentationManager::Scenery_Validate(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
{
    const qint32 total = CControlMgr_lvwScenery->lngSelectedItems_Total;
    if (total < 1)
        return;
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    const CSceneryCfgItemsPtr items = library.colSceneryItems();
    if (!items)
        return;
    const qsizetype n = sarrayItems_Selected.size();
    // A single area never gets the summary, even when one is asked for; it is just checked and
    // made the current item.
    const bool summary = boolShowSummaryReport && total > 1;
    if (summary) {
        // Only a single area's display opens the Report tab; several areas
        // get the summary, and the next single selection keeps the tab.
        boolPositionToReportTab = false;
        MousePointer_Set(11);
        Status_Set(QStringLiteral("Validating %1 scenery areas...").arg(n));
        ProgressBarEx_Start(CProgressBarEx, 0, n, QString(), QString());
    }
    QStringList passed, mayContainErrors;
    qsizetype examined = 0;
    for (const QString &key : sarrayItems_Selected) {
        // A key without an area goes into neither list but still counts as examined, so the
        // progress bar reaches its end.
        const CSceneryCfgItemPtr area = items->Item(key.trimmed());
        if (area) {
            // The check's lines and code stay with the library for the detail panel.
            (library.Verify_SceneryArea(*area) ? passed : mayContainErrors).append(area->Name_Get());
            // Keeps the checked area by shared pointer, replacing the empty item set in
            // Scenery_Selected.
            if (total == 1)
                mCSceneryCfgItem = area;
        }
        // Without a summary the first key is enough. With several areas selected, that one check
        // is made but no current item is set.
        if (!boolShowSummaryReport)
            break;
        ++examined;
        if (summary)
            ProgressBarEx_Value_Set(CProgressBarEx, examined, QString());
    }
    if (!summary)
        return;
    MousePointer_Set(0);
    Status_Set(QString());
    ProgressBarEx_Stop(CProgressBarEx, true, QString(), true);
    // Headers and sections are parallel lists, so both are appended to together and an empty group
    // gets neither. The title counts the selected keys: of 5 keys with 3 passed, 1 doubtful and 1
    // not found, it says 5 while the sections hold 3 and 1.
    QStringList headers;
    QList<QStringList> sections;
    const QString errorsHeader = QStringLiteral("May Contain Errors");
    if (!passed.isEmpty()) {
        headers.append(QStringLiteral("Passed Validation"));
        sections.append(passed);
    }
    if (!mayContainErrors.isEmpty()) {
        headers.append(errorsHeader);
        sections.append(mayContainErrors);
    }
    ProcessResults_Show(QStringLiteral("Validation Summary Report for %1 Scenery Areas").arg(n), sections, false,
                        false, false, mayContainErrors.isEmpty() ? QString() : errorsHeader, headers);
}

// The button does not follow the change mark by itself; this has to be called after each change of
// the mark.
void CSceneryPresentationManager::cmdSave_SetEnabledStatus()
{
    sceneryEnable(cmdSave, boolEditableDataWasChanged);
}

bool CSceneryPresentationManager::Form_InterfaceElementsFree(bool boolShowDebugInformation) const
{
    // The list's tag serves as the busy mark, and without a list there is nothing to wait for.
    const bool free = !lvwScenery || lvwScenery->tag().isEmpty();
    if (boolShowDebugInformation && !free)
        ErrorLog_Append(QStringLiteral("Edit Scenery: the list is busy (") + lvwScenery->tag() + QStringLiteral(")."));
    return free;
}

// --- Search and queue ----------------------------------------------------------------------------------

void CSceneryPresentationManager::cmdSearch_Click()
{
    // Also refuses while a reload is waiting for its queued command, when the boxes are not yet
    // open to edits.
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    // The library in memory is only drawn again: nothing to ask or to lose.
    Form_Rebuild(true, false);
}

void CSceneryPresentationManager::cmdResetSearchFilter_Click()
{
    if (cboSearchBarCriteria)
        cboSearchBarCriteria->setEditText(QString());
    // Goes through the search handler, so the same conditions apply as for the Search button.
    cmdSearch_Click();
}

void CSceneryPresentationManager::cmdRebuild_Click()
{
    // Reads the file again, after asking about unsaved edits.
    if (Form_InterfaceElementsFree(false))
        Form_Rebuild(false, true);
}

// Queued so that the text appears after the steps still running, which may empty the status panel.
// The prefix marks the entry as a message and the text follows it. Without a queue it is shown at
// once and can be overwritten.
void CSceneryPresentationManager::Message_Queue(const QString &text)
{
    if (colProcessQueue)
        colProcessQueue->add(QStringLiteral("Issue Message:") + text, ProcessQueueInterval, false);
    else
        Status_Set(text);
}

// Uses the window's own status bar when there is one; otherwise the text goes to the shared
// control status bar routine.
void CSceneryPresentationManager::Status_Set(const QString &text)
{
    if (stsbarForm)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
    else
        ControlStatusBar_PanelText_Set(text);
}
