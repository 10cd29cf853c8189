// The wizard's step list: which steps the plan needs, their status marks,
// the current step and its neighbours.
#include "installwizard/frmInstall_Wizard.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modArrays.h"
#include "common/modStatus.h"
#include "installwizard/CInstallWizardPage.h"
#include "installwizard/modInstallWizardSteps.h"
#include "plan/CAddonInstallationDetails.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

// Returns the wizard to a list of one step, the file selection. The list is replaced before
// WizardStep_SetCurrent runs, because the previous and next steps are worked out from
// msarraySteps.
void frmInstall_Wizard::WizardSteps_Reset()
{
    WizardFrame_Steps_Hide();
    cmdOK->setText(QStringLiteral("F&inish"));
    cmdOK->setEnabled(false);
    const QString select = InstallWizardStep_SelectFiles_Caption();
    cmdCurrentStep->setText(Caption_Ampersands_Remove(select));
    msarraySteps = QStringList{select};
    WizardStep_SetCurrent(select);
    WizardStep_Status_Set(select, 0, false);
}

// Rebuilds msarraySteps from the plan, then lets WizardSteps_Validate correct the marks. The first
// statuses must be set before that, since a passed check asks for a green mark to be kept. Without
// a plan only the file selection is listed.
void frmInstall_Wizard::WizardSteps_Build(bool boolAnalyzeAgain)
{
    const QList<InstallWizardStep> &steps = InstallWizardSteps();
    const QString select = InstallWizardStep_SelectFiles_Caption();
    qint32 top = WizardFrame_FirstStepTop();
    msarraySteps = QStringList{select};
    WizardFrame_Step_Place(0, top);
    if (mboolHideSelectFilesStep) {
        WizardFrame_Step_Unplace(0);
        WizardStep_Status_Set(select, 0, false);
    } else {
        WizardStep_Status_Set(select, 1, false);
    }
    // The index i counts in the full step table, not in msarraySteps: with only aircraft and
    // summary offered the list holds 3 captions, yet the summary is placed with index 10.
    for (int i = 1; i < steps.size(); ++i) {
        const InstallWizardStep &step = steps.at(i);
        if (mCAddonInstallationDetails && InstallWizardStep_Offered(step, *mCAddonInstallationDetails)) {
            Array_Item_Append(step.caption, msarraySteps);
            WizardFrame_Step_Place(i, top);
            WizardStep_Status_Set(step.caption, step.firstStatus, false);
        } else {
            WizardStep_Status_Set(step.caption, 0, false);
        }
    }
    WizardSteps_Validate(boolAnalyzeAgain);
}

// Turns the folder checks into marks, the state of Finish and one status bar text. Without a plan
// or its item group only msStepProblem is cleared; marks and Finish stay as they were.
void frmInstall_Wizard::WizardSteps_Validate(bool boolAnalyzeAgain)
{
    msStepProblem.clear();
    CAddonInstallationDetails *plan = mCAddonInstallationDetails.get();
    if (!plan || !plan->CAddon_ItemGroup)
        return;
    if (boolAnalyzeAgain)
        plan->CAddon_ItemGroup->Analyze(false);
    // Starts true because WizardStep_Status_FromValidation only lowers it, so one failed check is
    // enough to disable Finish.
    mboolFinishAllowed = true;
    bool missing = false, shared = false;
    // The captions must equal those of the step table, ampersands included, because marks and
    // pages are looked up by them. Options and summary have no check and keep the status set by
    // WizardSteps_Build.
    const struct
    {
        const char *caption;
        bool (CAddonInstallationDetails::*check)(bool, bool &, bool &);
    } checks[] = {
        {"Configure &Aircraft", &CAddonInstallationDetails::Aircraft_InstallationFolders_Validate},
        {"Configure Pane&l", &CAddonInstallationDetails::Panel_InstallationFolders_Validate},
        {"Configure &Sound", &CAddonInstallationDetails::Sound_InstallationFolders_Validate},
        {"Configure &Missions", &CAddonInstallationDetails::Missions_InstallationFolders_Validate},
        {"Configure Oth&er", &CAddonInstallationDetails::DocumentAndOther_InstallationFolders_Validate},
        {"Configure Sc&enery", &CAddonInstallationDetails::Scenery_InstallationFolders_Validate},
        {"Configure &Textures", &CAddonInstallationDetails::Texture_InstallationFolders_Validate},
        {"Configure A.I. Traffic", &CAddonInstallationDetails::AI_InstallationFolders_Validate},
    };
    // The red steps' texts by caption, in the order of the checks.
    QList<std::pair<QString, QString>> problems;
    // The checks also run for steps that are not listed, so such a kind can disable Finish too.
    for (const auto &kind : checks) {
        const QString caption = QString::fromLatin1(kind.caption);
        const bool passed = (plan->*kind.check)(false, missing, shared);
        WizardStep_Status_FromValidation(passed, caption);
        // The note is taken before the next check runs, as the plan is asked for the problem file
        // without naming a kind.
        if (!passed)
            problems.append({caption, WizardStep_Problem_Note(caption)});
    }
    cmdOK->setEnabled(mboolFinishAllowed);
    // The first red step as the list shows them (one the list leaves out
    // comes after them).
    std::stable_sort(problems.begin(), problems.end(), [this](const auto &a, const auto &b) {
        // With Select, Scenery and Other listed at 0, 1 and 2 and the last two failing, the checks
        // yield Other, Scenery and the sort yields Scenery, Other. Unlisted captions get the
        // list's size, and the stable sort keeps them in check order.
        const auto listed = [this](const QString &caption) {
            const qsizetype at = msarraySteps.indexOf(caption);
            return at < 0 ? msarraySteps.size() : at;
        };
        return listed(a.first) < listed(b.first);
    });
    if (!problems.isEmpty())
        msStepProblem = problems.first().second;
    if (!msStepProblem.isEmpty())
        ControlStatusBar_PanelText_Set(msStepProblem);
}

// Relies on the caller having tested the plan. An empty file name gives an empty note and leaves
// the tooltip unchanged. The tooltip and the returned status text share the sentence but end with
// different instructions.
QString frmInstall_Wizard::WizardStep_Problem_Note(const QString &caption)
{
    bool withoutFolder = false;
    const QString file = mCAddonInstallationDetails->FolderCheck_ProblemFile_Get(withoutFolder);
    if (file.isEmpty())
        return QString();
    const QString sentence = InstallWizardStep_FileProblem_Text(file, withoutFolder);
    Widget_ToolTip_SetPlain(StepStatusImage(caption), QStringLiteral("This step is not configured properly. ") + sentence
                                                          + QStringLiteral(" Press the button to the right to continue."));
    return sentence + (withoutFolder ? QStringLiteral(" Choose one in ") : QStringLiteral(" Correct it in "))
           + Caption_Ampersands_Remove(caption) + QStringLiteral(", then press Finish.");
}

// A pending step problem takes precedence over the given text until a validation clears it.
void frmInstall_Wizard::WizardStatus_Show(const QString &text)
{
    ControlStatusBar_PanelText_Set(msStepProblem.isEmpty() ? text : msStepProblem);
}

void frmInstall_Wizard::WizardStep_Status_FromValidation(bool passed, const QString &caption)
{
    if (!passed) {
        WizardStep_Status_Set(caption, 3, false);
        mboolFinishAllowed = false;
        return;
    }
    // A passed check alone means yellow, or green if the mark already was; a page that exists and
    // was not cancelled makes it green.
    WizardStep_Status_Set(caption, 2, true);
    if (CInstallWizardPage *page = SubForm_Get(caption); page && !page->mboolExitTypeCancel)
        WizardStep_Status_Set(caption, 1, false);
}

void frmInstall_Wizard::WizardStep_Status_Set(const QString &caption, qint32 status, bool boolKeepGreen)
{
    WizardFrame_StepMark_Set(caption, status, boolKeepGreen);
}

void frmInstall_Wizard::WizardStep_SetCurrent(const QString &captionIn)
{
    // A copy: the caption may be one of the neighbours that change below.
    const QString caption = captionIn;
    WizardFrame_Current_Show(caption, InstallWizardStep_Description_Get(caption), msarraySteps, msPreviousStep,
                             msCurrentStep, msNextStep);
    mboolStepWasAccepted = false;
}

void frmInstall_Wizard::WizardStep_Show(const QString &captionIn)
{
    // Copied because captionIn may be msNextStep or msPreviousStep, which are handed on below to
    // be set anew.
    const QString caption = captionIn;
    if (WizardFrame_StepIndex(caption) < 0)
        return;
    if (caption == InstallWizardStep_SelectFiles_Caption())
        SubForm_SelectFiles_Show();
    else
        SubForm_Page_Show(caption);
    WizardSteps_Navigation_Set(caption, msPreviousStep, msNextStep, msCurrentStep, cmdPrevious, cmdNext,
                               msarraySteps);
}

void frmInstall_Wizard::Message_OtherStepsUpdated()
{
    WizardStatus_Show(QStringLiteral("Other steps may have been updated to reflect the changes you just made."));
}
