/*
 * Runs a window that lists configuration files, shows the description of the selected one and
 * carries out commands on the selection. A button click passes a busy test and a guard on its way
 * to a command; those that work on selected files meet in FSCFG_Action, which calls CFSCFGManager
 * for each key and queues the result text. Typed text goes to the manager at each change but into
 * the files only on saving. boolAllowChangesToAffectData tells typing from filling by code, and
 * boolEditableDataWasChanged marks unsaved text. The window hands over its controls before Setup;
 * Form_Rebuild then lists the files.
 */
#include "maintenance/CFSCFGFilesPresentationMgr.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "maintenance/CControlMgr_lvwFSCFGFiles.h"
#include "maintenance/CFSCFGManager.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormBase.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The queue finds the handler by this text, so registering and adding must both use it.
const QString FSCFGPresenter_AllowChanges = QStringLiteral("AllowChangesToAffectData");

void fscfgEnable(QWidget *control, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
}

} // namespace

CFSCFGFilesPresentationMgr::CFSCFGFilesPresentationMgr(QObject *parent)
    : QObject(parent)
    , CControlMgr_lvwFSCFGFiles(new ::CControlMgr_lvwFSCFGFiles(this))
    , CFSCFGManager(std::make_unique<::CFSCFGManager>())
{
    // The list manager reports back through this pointer; it is a QObject child of the presenter,
    // which therefore deletes it.
    CControlMgr_lvwFSCFGFiles->CFSCFGFilesPresentationMgr = this;
}

CFSCFGFilesPresentationMgr::~CFSCFGFilesPresentationMgr() = default;

QString CFSCFGFilesPresentationMgr::GetFSConfigurationManagerTitle()
{
    return SimulatorName_Get(0) + QStringLiteral(" Configuration Manager");
}

QString CFSCFGFilesPresentationMgr::Section() const
{
    // Loading and saving both take the section from here, so the settings are read from where they
    // were written, with or without a CFormSupport.
    return mCFormSupport ? mCFormSupport->sRegistrySection : RegSection_ManageFSConfigurationFiles();
}

// --- Set-up ---------------------------------------------------------------------------------------

void CFSCFGFilesPresentationMgr::Setup()
{
    CurrentProcedureName = QStringLiteral("Public Sub Setup");
    QWidget *host = frmHost.data();

    // The picture label is created first because Window_Take hands it on to the list manager.
    picGraphic = CListManagerFrame::Graphic_Create(host);
    // The files' rows carry no pictures.
    CControlMgr_lvwFSCFGFiles->ImageLists_Create(host, QStringLiteral("CControlMgr_lvwFSCFGFiles"));
    CControlMgr_lvwFSCFGFiles->Window_Take(host, lvwFSCFGFiles, picGraphic, stsbarForm, CProgressBarEx,
                                          colProcessQueue);
    ProcessQueue_Commands_Register();

    if (lblHeader) {
        lblHeader->setTextFormat(Qt::PlainText);
        lblHeader->setText(QStringLiteral("Change the active configuration file or manage alternate configuration files."));
    }
    Form_Controls_ToolTipText_Set();
    Events_Connect();
}

void CFSCFGFilesPresentationMgr::Form_Controls_ToolTipText_Set()
{
    const auto tip = [](QWidget *control, const QString &text) {
        if (control)
            Widget_ToolTip_SetPlain(control, text);
    };
    tip(cmdHelp, QStringLiteral("Get help using this window."));
    tip(cmdRebuild, QStringLiteral("Rebuild the display."));
    tip(cmdOK, QStringLiteral("Close."));
    tip(cmdSwitchTo, QStringLiteral("Use selected configuration file permanently."));
    tip(cmdUseOnce, QStringLiteral("Start ") + SimulatorName_Get(1) +
                        QStringLiteral(" using selected configuration file for this one time only."));
    tip(cmdAdd, QStringLiteral("Add a configuration file based on your main ") + CFSCFGManager->sFSCFGFilespecCore +
                    QStringLiteral(".cfg file."));
    tip(cmdDelete, QStringLiteral("Delete a configuration file."));
    tip(cmdRename, QStringLiteral("Rename a configuration file."));
    tip(cmdOpen, QStringLiteral("Open configuration file using your text editor."));
    tip(cmdSave, QStringLiteral("Save changes to configuration file."));
}

void CFSCFGFilesPresentationMgr::Events_Connect()
{
    // The command is copied into the connection, since the caller's lambda is gone by the time of
    // the click. Whether the list is free is tested at each click, not when connecting; a click on
    // a busy list is dropped.
    const auto on = [this](QPushButton *button, const std::function<void()> &command) {
        if (!button)
            return;
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (Form_InterfaceElementsFree(false))
                Guard_Step(frmHost.data(), command);
        });
    };
    on(cmdAdd, [this] { CFG_New(); });
    on(cmdDelete, [this] { CFG_Remove(); });
    on(cmdOpen, [this] { CFG_Open(); });
    on(cmdRename, [this] { CFG_Rename(); });
    on(cmdSave, [this] { CFG_Save(); });
    on(cmdSwitchTo, [this] { CFG_SwitchTo(); });
    on(cmdUseOnce, [this] { CFG_UseOnce(); });
    on(cmdRebuild, [this] { cmdRebuild_Click(); });
    // Help is connected directly, so it also answers while the list is busy.
    if (cmdHelp)
        connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // textChanged also comes when code calls setPlainText; boolAllowChangesToAffectData is what
    // keeps such a change from counting as typing.
    if (txtFSCFGFileDescription)
        connect(txtFSCFGFileDescription, &QPlainTextEdit::textChanged, this,
                [this] { Guard_Step(frmHost.data(), [this] { txtFSCFGFileDescription_Change(); }); });
}

void CFSCFGFilesPresentationMgr::ProcessQueue_Commands_Register()
{
    // A second Setup must not register the handler again. Without a queue the flag stays down, so
    // a later call can still register.
    if (!colProcessQueue || m_queueCommandsRegistered)
        return;
    m_queueCommandsRegistered = true;
    // The presenter does not own the queue, so a waiting command may run after the presenter is
    // gone; the QPointer is null then.
    const QPointer<CFSCFGFilesPresentationMgr> self(this);
    colProcessQueue->addCommand(FSCFGPresenter_AllowChanges, CProcessQueue::Containing, [self] {
        if (!self)
            return;
        // The mark falls before changes are let in again, so text filled in by the rebuild leaves
        // nothing marked unsaved and cmdSave disabled.
        self->boolEditableDataWasChanged = false;
        self->boolAllowChangesToAffectData = true;
        self->cmdSave_SetEnabledStatus();
    });
}

void CFSCFGFilesPresentationMgr::Form_Settings_Load()
{
    CControlMgr_lvwFSCFGFiles->ListViewSupport().Settings_Load(Section(), QString(), QStringLiteral("lvwFSCFGFiles"),
                                                                true);
}

void CFSCFGFilesPresentationMgr::Form_Settings_Save()
{
    CListViewSupport &support = CControlMgr_lvwFSCFGFiles->ListViewSupport();
    // Headers the user dragged are the order to keep.
    support.ColumnsStructure_SyncWithControl();
    support.Settings_Save(Section(), QString(), QStringLiteral("lvwFSCFGFiles"));
}

void CFSCFGFilesPresentationMgr::cmdHelp_Click()
{
    HelpTopic_Show(1283);
}

void CFSCFGFilesPresentationMgr::cmdRebuild_Click()
{
    // This method is public, so it makes the busy test itself and does not count on the one made
    // for the button.
    if (Form_InterfaceElementsFree(false))
        Form_Rebuild(true);
}

// --- Rebuild ----------------------------------------------------------------------------------------

void CFSCFGFilesPresentationMgr::Form_Rebuild(bool boolPromptToSave)
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_Rebuild");
    // If the user chooses to save, Changes_Settle calls Save, which itself calls this method with
    // False; that inner call does not ask, so the nesting ends there and the files are then listed
    // a second time. If the user declines, only the mark is dropped here. Callers that pass False
    // have settled the changes beforehand.
    if (boolPromptToSave) {
        if (!Changes_Settle())
            return;
        boolEditableDataWasChanged = false;
        boolAllowChangesToAffectData = false;
    }
    {
        Form_Enabled_Set(frmHost, 2);
        // The window is enabled again on every way out.
        struct Enable
        {
            QPointer<CFormBase> window;
            ~Enable() { Form_Enabled_Set(window, 1); }
        } enable{frmHost};

        // The box is emptied first, then the manager reads the files, and only then are the rows
        // built from what it holds. A failed read queues its message but does not stop the
        // rebuild, so the list still follows the manager.
        Form_Fields_Initialize();
        if (frmHost)
            frmHost->Tag.clear();
        FSCFGs_Retrieve();
        CControlMgr_lvwFSCFGFiles->lvwFSCFGFiles_Rebuild(true);
        Form_InterfaceElements_Enable();
        // An empty tag is what Form_InterfaceElementsFree takes for free, so from here on commands
        // are accepted again.
        if (lvwFSCFGFiles)
            lvwFSCFGFiles->setTag(QString());
        // Focus comes after Form_InterfaceElements_Enable, which decides by the number of rows
        // whether the list may take focus at all.
        Control_SetFocus(lvwFSCFGFiles);
        if (frmHost)
            frmHost->Tag.clear();
    }
    // This stands outside the block so that the window is enabled again and the list's tag is
    // empty when the click is handled.
    CControlMgr_lvwFSCFGFiles->mlvwFSCFGFiles_Click();
    // The queued command also clears boolEditableDataWasChanged, which is still set when the user
    // declined to save and the rebuild was called with False.
    if (colProcessQueue)
        colProcessQueue->add(FSCFGPresenter_AllowChanges, ProcessQueueInterval, false);
}

bool CFSCFGFilesPresentationMgr::FSCFGs_Retrieve()
{
    if (CFSCFGManager->GetFSCFGFiles())
        return true;
    Message_Queue(QStringLiteral("Could not retrieve any configuration files."));
    return false;
}

void CFSCFGFilesPresentationMgr::Form_Fields_Initialize()
{
    if (stsbarForm)
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    if (txtFSCFGFileDescription) {
        // setPlainText raises textChanged at once. With the flag up, emptying the box would pass
        // through txtFSCFGFileDescription_Change and store an empty description for the selected
        // file. The earlier value is put back, so this method does not open editing by itself.
        const bool allowed = boolAllowChangesToAffectData;
        boolAllowChangesToAffectData = false;
        txtFSCFGFileDescription->setPlainText(QString());
        boolAllowChangesToAffectData = allowed;
    }
    if (frmHost)
        frmHost->update();
}

void CFSCFGFilesPresentationMgr::Form_InterfaceElements_Enable()
{
    // An empty list takes no focus and its description box is disabled, as there is no file for
    // the text to belong to.
    const bool rows = lvwFSCFGFiles && lvwFSCFGFiles->count() > 0;
    if (lvwFSCFGFiles)
        lvwFSCFGFiles->setFocusPolicy(rows ? Qt::StrongFocus : Qt::NoFocus);
    fscfgEnable(txtFSCFGFileDescription, rows);
    cmdSave_SetEnabledStatus();
    // Only the count matters here; the keys are fetched because Items_Selected_Get delivers both.
    QStringList selected;
    Form_Interface_Status_Set(CControlMgr_lvwFSCFGFiles->Items_Selected_Get(selected));
}

bool CFSCFGFilesPresentationMgr::Form_InterfaceElementsFree(bool boolShowDebugInformation) const
{
    // The list's tag holds its busy text. A list that was not handed over counts as free.
    const bool free = !lvwFSCFGFiles || lvwFSCFGFiles->tag().isEmpty();
    // Not being free implies that the list exists, so its tag can be read here.
    if (boolShowDebugInformation && !free)
        ErrorLog_Append(QStringLiteral("Configuration manager: the list is busy (") + lvwFSCFGFiles->tag() +
                        QStringLiteral(")."));
    return free;
}

// --- Selection and editing ------------------------------------------------------------------------------

void CFSCFGFilesPresentationMgr::FSCFG_Selected(const QStringList &sarrayItems_Selected, qint32 lngItems_Selected_Total)
{
    // The flag is down while the box is filled, so showing a description does not mark it as
    // changed. It ends up True whatever it was before, unlike in Form_Fields_Initialize: once a
    // selection is taken over, typing counts.
    boolAllowChangesToAffectData = false;
    if (lngItems_Selected_Total == 1 && txtFSCFGFileDescription && !sarrayItems_Selected.isEmpty())
        txtFSCFGFileDescription->setPlainText(
            CFSCFGManager->sarrayAddonItemDescriptions_Access(sarrayItems_Selected.first().trimmed().toInt()));
    Form_Interface_Status_Set(lngItems_Selected_Total);
    boolAllowChangesToAffectData = true;
}

void CFSCFGFilesPresentationMgr::Form_Interface_Status_Set(qint32 lngItems_Selected_Total)
{
    const ::CControlMgr_lvwFSCFGFiles &list = *CControlMgr_lvwFSCFGFiles;
    // The list manager's menu rule also governs the buttons. It answers True for a caption that is
    // to be disabled, hence the negation; a caption and the number of selected rows are all it
    // gets.
    const auto follow = [&](QPushButton *button, const QString &caption) {
        fscfgEnable(button, !list.MenuItem_SetDisableStatus(caption, lngItems_Selected_Total));
    };
    follow(cmdAdd, list.sNEW);
    follow(cmdDelete, list.sREMOVE);
    follow(cmdOpen, list.sOPEN);
    follow(cmdRename, list.sRENAME);
    follow(cmdSwitchTo, list.sSWITCHTO);
    follow(cmdUseOnce, list.sUSEONCE);
}

void CFSCFGFilesPresentationMgr::cmdSave_SetEnabledStatus()
{
    fscfgEnable(cmdSave, boolEditableDataWasChanged);
}

// Marks unsaved text, but only when the change came from the user; changes made while the flag is
// down are ignored.
void CFSCFGFilesPresentationMgr::EditableDataWasChanged()
{
    if (!boolAllowChangesToAffectData)
        return;
    boolEditableDataWasChanged = true;
    cmdSave_SetEnabledStatus();
}

void CFSCFGFilesPresentationMgr::txtFSCFGFileDescription_Change()
{
    // The mark is set first, then the text goes to the manager. Storing neither asks about saving
    // nor rebuilds the list, so the user can go on typing.
    EditableDataWasChanged();
    if (boolAllowChangesToAffectData)
        FSCFG_Action(StoreDescription);
}

// --- Commands ---------------------------------------------------------------------------------------

bool CFSCFGFilesPresentationMgr::Changes_Settle()
{
    if (!boolEditableDataWasChanged)
        return true;
    // An answer of 2 stops the caller and 0 lets it go on without saving, with
    // boolEditableDataWasChanged still set. For -1 the outcome is that of Save, so a failed write
    // stops the caller just as Cancel does.
    const int answer = Save_PromptToSave();
    if (answer == 2)
        return false;
    return answer != -1 || Save();
}

// Carries out one action on each selected file, finding the file's folder and name by its key. It
// returns False at once when nothing is selected, when the user declines a group action, or when
// unsaved descriptions were not settled.
bool CFSCFGFilesPresentationMgr::FSCFG_Action(Action action)
{
    CurrentProcedureName = QStringLiteral("Private Function FSCFG_Action");
    QStringList selected;
    const int count = CControlMgr_lvwFSCFGFiles->Items_Selected_Get(selected);
    if (count < 1)
        return false;
    // This question comes before the one about saving, so declining the group action leaves typed
    // descriptions untouched and unasked about.
    if (count > 1 && GroupAction_Confirm() == vbNo)
        return false;
    // Commands after which the files are listed anew keep typed
    // descriptions only when they are saved first.
    if ((action == Remove || action == SwitchTo || action == Rename) && !Changes_Settle())
        return false;

    ::CFSCFGManager &manager = *CFSCFGManager;
    bool result = false;
    bool removed = false;
    for (const QString &key : selected) {
        // A key that no longer has an item is skipped and the remaining keys are still handled.
        const auto item = manager.CAddon_ItemGroup->GetCAddon_ItemGivenKey(key.trimmed().toInt());
        if (!item)
            continue;
        // Folder and name are joined without a separator, so sFolder_Current has to end with one.
        const QString path = item->sFolder_Current + item->sName;
        switch (action) {
        case Explore:
            Folder_Explore(item->sFolder_Current);
            result = true;
            break;
        case Open:
            File_OpenWithAssociatedProgram(path, 0);
            result = true;
            break;
        case Remove:
            result = manager.RemoveFSCFGFile(path);
            Message_Queue(manager.sResultText);
            // This is set whether or not the removal succeeded. The rebuild waits until the loop
            // is done, because the selected keys belong to the present listing: with keys 2 and 5
            // selected, both are handled before the files are listed anew.
            removed = true;
            break;
        case UseOnce:
            result = manager.UseFSCFGFileOnce(path);
            Message_Queue(manager.sResultText);
            break;
        case SwitchTo:
            result = manager.SwitchToFSCFGFile(path);
            Message_Queue(manager.sResultText);
            if (result)
                Form_Rebuild(false);
            break;
        case Rename:
            result = manager.RenameFSCFGFile(path);
            Message_Queue(manager.sResultText);
            if (result) {
                Form_Rebuild(false);
                ListView_Items_SelectFirst(lvwFSCFGFiles);
            }
            break;
        case StoreDescription:
            // The trimmed text of the box is stored under the item's key. It stays in the manager
            // until SaveFSCFGFiles writes it.
            manager.sarrayAddonItemDescriptions_Update(
                item->lngKey, txtFSCFGFileDescription ? txtFSCFGFileDescription->toPlainText().trimmed() : QString());
            result = true;
            break;
        }
    }
    if (removed)
        Form_Rebuild(false);
    return result;
}

bool CFSCFGFilesPresentationMgr::CFG_SwitchTo()
{
    return FSCFG_Action(SwitchTo);
}

bool CFSCFGFilesPresentationMgr::CFG_UseOnce()
{
    return FSCFG_Action(UseOnce);
}

bool CFSCFGFilesPresentationMgr::CFG_Remove()
{
    return FSCFG_Action(Remove);
}

bool CFSCFGFilesPresentationMgr::CFG_Rename()
{
    return FSCFG_Action(Rename);
}

void CFSCFGFilesPresentationMgr::CFG_Open()
{
    FSCFG_Action(Open);
}

void CFSCFGFilesPresentationMgr::CFG_Explore()
{
    FSCFG_Action(Explore);
}

bool CFSCFGFilesPresentationMgr::CFG_New()
{
    // Settled first, since a new file leads to a rebuild; on Cancel or a failed save no file is
    // created.
    if (!Changes_Settle())
        return false;
    QString path;
    if (!CFSCFGManager->CreateNewFSCFGFile(path)) {
        Message_Queue(CFSCFGManager->sResultText);
        return false;
    }
    // Success with an empty path ends here: there is no file to announce and no reason to list
    // anew, yet the command counts as done.
    if (path.isEmpty())
        return true;
    Form_Rebuild(false);
    Message_Queue(QStringLiteral("'") + Path_GetFileName(path) + QStringLiteral("' was created."));
    return true;
}

// Unlike Save, this does not list the files again, so the selection and the box stay as they are.
// After a failure boolEditableDataWasChanged keeps its value and cmdSave remains as it was.
bool CFSCFGFilesPresentationMgr::CFG_Save()
{
    // Every listed file is written once, whatever the selection.
    const bool saved = CFSCFGManager->SaveFSCFGFiles();
    Message_Queue(CFSCFGManager->sResultText);
    if (saved) {
        boolEditableDataWasChanged = false;
        cmdSave_SetEnabledStatus();
    }
    return saved;
}

void CFSCFGFilesPresentationMgr::CFSCFGFiles_Check(qint32 key)
{
    // The tick lists the files anew whatever the answer: the tick goes back
    // to the primary row.
    if (!Changes_Settle()) {
        // The flag is down while the ticks are put back, then returns to its former value, so the
        // reset cannot be taken for an edit and the typed text stays marked as unsaved.
        const bool allowed = boolAllowChangesToAffectData;
        boolAllowChangesToAffectData = false;
        CControlMgr_lvwFSCFGFiles->Checks_Reset();
        boolAllowChangesToAffectData = allowed;
        return;
    }
    // A key of 0 or less switches nothing; the files are merely listed again.
    if (key > 0) {
        // The switch question comes from the manager; typed descriptions
        // were settled above.
        const auto item = CFSCFGManager->CAddon_ItemGroup->GetCAddon_ItemGivenKey(key);
        if (item) {
            CFSCFGManager->SwitchToFSCFGFile(item->sFolder_Current + item->sName);
            Message_Queue(CFSCFGManager->sResultText);
        }
    }
    // The rebuild also follows a switch that was refused or failed, so that the ticks show the
    // state the manager holds. It must not ask: after an answer of No the changed mark is still
    // set, and True would put the same question again.
    Form_Rebuild(false);
}

// Called by Changes_Settle when the user agrees to save. Success includes a rebuild, so the rows
// are new when the waiting command goes on.
bool CFSCFGFilesPresentationMgr::Save()
{
    if (!CFSCFGManager->SaveFSCFGFiles()) {
        // The descriptions stay, marked unsaved; the caller stops as on Cancel.
        Message_Queue(CFSCFGManager->sResultText);
        boolEditableDataWasChanged = true;
        cmdSave_SetEnabledStatus();
        return false;
    }
    if (stsbarForm)
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    // The mark falls before the rebuild, which reads it to set cmdSave; otherwise the button would
    // be enabled with nothing left to save.
    boolEditableDataWasChanged = false;
    Form_Rebuild(false);
    Control_SetFocus(lvwFSCFGFiles);
    return true;
}

int CFSCFGFilesPresentationMgr::Save_PromptToSave()
{
    if (!boolEditableDataWasChanged)
        return 3;
    switch (MsgBox(QStringLiteral("Would you like to save the changes you made to the configuration?"),
                   vbYesNoCancel + vbQuestion, QStringLiteral("Save Changes?"))) {
    case vbYes:
        return -1;
    case vbNo:
        return 0;
    // Whatever is neither Yes nor No counts as Cancel, closing the message box included, so
    // unsaved text is not dropped without a clear No.
    default:
        return 2;
    }
}

void CFSCFGFilesPresentationMgr::Message_Queue(const QString &text)
{
    // The prefix names the queue's command and the rest is the text to show, as in "Issue
    // Message:'a.cfg' was created." Without a queue the text goes straight to the panel, and with
    // neither queue nor status bar it is dropped.
    if (colProcessQueue)
        colProcessQueue->add(QStringLiteral("Issue Message:") + text, ProcessQueueInterval, false);
    else if (stsbarForm)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}
