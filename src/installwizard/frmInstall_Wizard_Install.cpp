// The two ends of one installation: taking in the add-on's files from the
// file selection, and Finish.
#include "installwizard/frmInstall_Wizard.h"

#include "archives/CZIP.h"
#include "common/CFileSystem_Folder.h"
#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "install/CAddonInstaller.h"
#include "install/frmInstall_SelectFiles.h"
#include "installwizard/modInstallWizardSteps.h"
#include "pictures/modAircraftPanelPictures.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProcessQueue.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QScopeGuard>

#include <functional>

namespace {

// A copy of the file selection's folder listing for the plan (the page
// keeps its own).
std::shared_ptr<CFileSystem_Folder> wizardFolderListing_Copy(const CFileSystem_Folder *listing)
{
    if (!listing)
        return nullptr;
    auto copy = std::make_shared<CFileSystem_Folder>();
    copy->sFolderName = listing->sFolderName;
    for (const std::unique_ptr<CFileSystem_File> &file : listing->Items())
        copy->Item_Add(std::make_unique<CFileSystem_File>(*file));
    copy->dblTotalSize = listing->dblTotalSize;
    return copy;
}

// The kinds Finish checks, in order: the step to make current and the word
// of the message.
struct WizardChoiceCheck
{
    const char *caption;
    const char *word;
};
const WizardChoiceCheck WizardChoiceChecks[] = {
    {"Configure &Aircraft", "aircraft"}, {"Configure Pane&l", "panel"},        {"Configure &Sound", "sound"},
    {"Configure &Missions", "mission"},  {"Configure Sc&enery", "scenery"},    {"Configure &Textures", "texture"},
    {"Configure A.I. Traffic", "A.I. traffic"}, {"Configure Oth&er", "other files"},
};

} // namespace

// --- The file selection ------------------------------------------------------------------------------

void frmInstall_Wizard::SubForm_SelectFiles_Show()
{
    CurrentProcedureName = QStringLiteral("Private Sub SubForm_SelectFiles_Show");
    if (!mfrmInstall_SelectFiles) {
        MousePointer_Set(11);
        auto *page = new frmInstall_SelectFiles(this);
        page->setWindowFlag(Qt::Window, true);
        page->mboolPerformTrueUnload = false;
        mfrmInstall_SelectFiles = page;
        Guard_Step(this, [page] { page->Form_PrepareToShow(); });
        MousePointer_Set(0);
    }
    frmInstall_SelectFiles *page = mfrmInstall_SelectFiles;
    if (!CommandLineFileToInstall.isEmpty()) {
        // A handed-over file is always taken as an archive.
        page->msAddonSourceFolder = Path_GetFolder(CommandLineFileToInstall);
        page->mboolAddonIsZIPFile = true;
        page->msAddonZIPFilename = Path_GetFileName(CommandLineFileToInstall);
    }
    if (!page->msAddonSourceFolder.isEmpty())
        page->processQueue()->add(QStringLiteral("Call Form_Addon_Selections_Restore"), ProcessQueueInterval, false);
    page->Form_ShowModal();
    if (!mfrmInstall_SelectFiles)
        return;
    Control_SetFocus(this);
    SubForm_SelectFiles_IntegrateData();
}

void frmInstall_Wizard::SubForm_SelectFiles_IntegrateData()
{
    frmInstall_SelectFiles *page = mfrmInstall_SelectFiles;
    if (!page)
        return;
    Run_Begin();
    const auto end = qScopeGuard([this] { Run_End(); });
    ControlStatusBar_PanelText_Set(QStringLiteral("Analyzing addon..."));
    if (page->mboolExitTypeCancel) {
        if (!mboolHaveAddonInfo) {
            mboolHideSelectFilesStep = true;
            WizardStep_Status_Set(InstallWizardStep_SelectFiles_Caption(), 0, false);
        }
        ControlStatusBar_PanelText_Set(QString());
        return;
    }

    // The new plan replaces the current one only once it has been analysed:
    // a failure keeps the previous plan, its steps and its pages.
    ProcedureGuard guard(this, QStringLiteral("Private Sub SubForm_SelectFiles_IntegrateData"));
    std::shared_ptr<CAddonInstallationDetails> plan;
    const bool analysed = guard.step([&] {
        plan = std::make_shared<CAddonInstallationDetails>();
        plan->CZIP = std::make_shared<CZIP>();
        plan->CFileSystem_Folder = wizardFolderListing_Copy(page->mclsFileSystem_Folder.get());
        if (!page->msAddonZIPFilename.isEmpty() && page->mclsZIP) {
            plan->CZIP = page->mclsZIP;
            plan->CZIP->boolErrorMessages_Show = true;
            plan->CZIP->CProgressBarEx_Set(nullptr);
            plan->CZIP->varStatusBar = nullptr;
        }
        QStringList keys;
        page->Items_File_Selected_Keys_Get(keys);
        plan->AddonItemGroup_Create(keys);
        CurrentProcedureName = QStringLiteral("Private Sub SubForm_SelectFiles_Analyze");
        plan->AddonItemGroup_AnalyzeForWizard();
    });
    if (!analysed) {
        ControlStatusBar_PanelText_Set(QString());
        return;
    }
    if (const QString leftOut = plan->SourceFilesLeftOut_Text(); !leftOut.isEmpty())
        LastMessageAnswer = MsgBox(leftOut, vbOKOnly + vbExclamation, QStringLiteral("Addon Files Left Out"));
    mCAddonInstallationDetails = plan;
    mboolHaveAddonInfo = page->mboolHaveInfo;
    mboolHideSelectFilesStep = false;
    // Pages of the previous add-on must not survive.
    SubForms_Unload(false);
    guard.step([&] {
        WizardSteps_Reset();
        WizardSteps_Build(false);
    });
    mboolStepWasAccepted = true;
    WizardStatus_Show(QStringLiteral("Customize the configuration then press Finish to install the addon."));
}

// --- Finish ------------------------------------------------------------------------------------------

bool frmInstall_Wizard::Install_ValidateChoices()
{
    CAddonInstallationDetails *plan = mCAddonInstallationDetails.get();
    if (!plan || !plan->CAddon_ItemGroup)
        return false;
    if (!plan->AddonItemGroup_IsAnythingMarkedForInstall()) {
        ControlStatusBar_PanelText_Set(QStringLiteral("Nothing to install. All addon files are marked 'Do Not Install'."));
        return false;
    }
    bool missing = false, shared = false, problem = false;
    QString problemText;
    qint32 groupKey = 0;
    // Asked one by one: the kinds after the first that fails are not asked,
    // and the folder check of the failing one names its file.
    const std::function<bool()> checks[] = {
        [&] { return plan->Aircraft_InstallationChoices_Validate(missing, shared); },
        [&] { return plan->Panel_InstallationChoices_Validate(missing, shared); },
        [&] { return plan->Sound_InstallationChoices_Validate(missing, shared); },
        [&] { return plan->Missions_InstallationChoices_Validate(missing, shared); },
        [&] { return plan->Scenery_InstallationChoices_Validate(missing, shared, problem, problemText, groupKey); },
        [&] { return plan->Texture_InstallationChoices_Validate(missing, shared, problem, problemText, groupKey); },
        [&] { return plan->AI_InstallationChoices_ValidateFolder(missing, shared); },
        [&] { return plan->DocumentAndOther_InstallationChoices_Validate(missing, shared); },
    };
    for (int i = 0; i < int(std::size(checks)); ++i) {
        if (checks[i]())
            continue;
        WizardStep_SetCurrent(QString::fromLatin1(WizardChoiceChecks[i].caption));
        QString text = QStringLiteral("Correct the problem with the ") + QString::fromLatin1(WizardChoiceChecks[i].word)
                       + QStringLiteral(" configuration and try again.");
        // A folder problem names its file.
        bool withoutFolder = false;
        if (const QString file = plan->FolderCheck_ProblemFile_Get(withoutFolder); !file.isEmpty())
            text += QLatin1Char(' ') + InstallWizardStep_FileProblem_Text(file, withoutFolder);
        ControlStatusBar_PanelText_Set(text);
        return false;
    }
    return true;
}

void frmInstall_Wizard::Install_Finish()
{
    if (Run_Active())
        return;
    ProcedureGuard guard(this, QStringLiteral("Private Sub Install_Finish"));
    bool valid = false;
    if (!guard.step([&] { valid = Install_ValidateChoices(); }) || !valid)
        return;

    Run_Begin();
    const auto end = qScopeGuard([this] { Run_End(); });
    // The installation runs once: an error escaping it ends Finish with the
    // plan and the pages kept (a second run would record the add-on twice).
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = mCAddonInstallationDetails;
    bool installed = false;
    try {
        CurrentProcedureName = QStringLiteral("Private Sub Install_Finish");
        installed = installer.Install_Begin();
    } catch (...) {
        Error_Report(this, std::current_exception());
        return;
    }
    if (!installed)
        return;
    guard.step([&] {
        Forms_ChangeLevel_Set(10, this);
        Forms_ChangeLevel_ActOnOpen();
    });
    guard.step([&] {
        Control_SetFocus(this);
        FSRunning_Flag_Update();
    });
    guard.step([&] { Wizard_ResetAfterInstall(); });
    // Without the report the outcome is told once the pages are gone (their
    // unloading empties the status bar); failures are not left to a status
    // text alone.
    guard.step([&] {
        if (ShowInstallationReport)
            return;
        if (!installer.boolFailuresReported()) {
            ControlStatusBar_PanelText_Set(installer.boolNothingInstalled() ? QStringLiteral("The addon was not installed.")
                                                                            : QStringLiteral("The addon was installed."));
            return;
        }
        const QString failed = installer.boolNothingInstalled()
                                   ? QStringLiteral("The addon was not installed.")
                                   : QStringLiteral("The addon was installed, but some items failed.");
        if (MsgBox(failed + QStringLiteral("\n\nDo you want to see the installation results?"),
                   vbYesNo + vbExclamation) == vbYes)
            installer.InstallationResults_Show();
        // The results window empties the status bar as it closes.
        ControlStatusBar_PanelText_Set(failed);
    });
}

void frmInstall_Wizard::Wizard_ResetAfterInstall()
{
    mCAddonInstallationDetails = std::make_shared<CAddonInstallationDetails>();
    SubForms_Unload(true);
    WizardSteps_Reset();
    // The next add-on is chosen from the current-step button.
    mboolHaveAddonInfo = false;
    mboolHideSelectFilesStep = true;
    WizardSteps_Build(true);
}
