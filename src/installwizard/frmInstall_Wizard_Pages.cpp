// Opening the wizard's pages, taking an accepted page's working copy over,
// and unloading pages for good.
#include "installwizard/frmInstall_Wizard.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "install/frmInstall_SelectFiles.h"
#include "installwizard/CInstallWizardPage.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modInstallWizardSteps.h"
#include "plan/CAddonInstallationDetails.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Control.h"
#include "ui/modWizardSteps.h"

#include <QLabel>

namespace {

// Page kinds whose taking over has its own rule.
constexpr qint32 WizardPageKind_AITraffic = 10;
constexpr qint32 WizardPageKind_Options = 11;
constexpr qint32 WizardPageKind_Summary = 99;

// The caption serves as a key: SubForm_ExitProcess compares it in full, ampersand included, so it
// has to match the step table exactly.
const QString SummaryCaption = QStringLiteral("Installation S&ummary");

// A fresh working copy of the plan for a page.
std::shared_ptr<CAddonInstallationDetails> wizardPage_Copy(const CAddonInstallationDetails &plan, bool aiGroups)
{
    return std::shared_ptr<CAddonInstallationDetails>(plan.Clone(aiGroups, aiGroups));
}

// The plan takes the page's copy over, by the page's kind.
void wizardPage_TakeOver(CAddonInstallationDetails &plan, qint32 kind, const CAddonInstallationDetails &copy)
{
    // Each kind is merged through its own update method. A kind without a case falls through to
    // the one for other files, so a new page kind with data of its own needs a case here.
    switch (kind) {
    case 0:
        plan.Aircraft_UpdateInstallationClass(copy);
        break;
    case 1:
        plan.Panel_UpdateInstallationClass(copy);
        break;
    case 4:
        plan.Sound_UpdateInstallationClass(copy);
        break;
    case 8:
        plan.Missions_UpdateInstallationClass(copy);
        break;
    case 2:
        plan.Scenery_UpdateInstallationClass(copy);
        break;
    case 5:
        plan.Texture_UpdateInstallationClass(copy);
        break;
    case WizardPageKind_AITraffic:
        plan.AI_UpdateInstallationClass(copy);
        break;
    case WizardPageKind_Options:
        plan.Options_UpdateInstallationClass(copy);
        break;
    default: // other files and the summary
        plan.DocumentAndOther_UpdateInstallationClass(copy);
        break;
    }
}

} // namespace

// Opens a page on a clone of the plan and merges the clone back only if the page was accepted with
// changes. The page is created at the first visit and reused afterwards, but the clone is renewed
// at each visit.
void frmInstall_Wizard::SubForm_Page_Show(const QString &caption)
{
    const int index = WizardFrame_StepIndex(caption);
    // Index 0 is refused along with -1, so the first step is never opened through this method.
    if (index <= 0 || !mCAddonInstallationDetails)
        return;
    const InstallWizardStep &step = InstallWizardSteps().at(index);
    // A page named frmInstall_Summary gives "Private Sub SubForm_Summary_Show".
    CurrentProcedureName = QStringLiteral("Private Sub SubForm_") + step.pageName.mid(QStringLiteral("frmInstall_").size()) +
                           QStringLiteral("_Show");
    // A reference to the slot, not a copy: SubForm_Unload empties the slot, and the null checks
    // further down must see that.
    QPointer<CInstallWizardPage> &page = m_pages[index];
    if (!page) {
        MousePointer_Set(11);
        CFormBase *made = Forms_Create(step.pageName);
        // The cast gives null both for a form of another class and when nothing was created;
        // deleting a null pointer does nothing, so one branch serves both.
        auto *created = qobject_cast<CInstallWizardPage *>(made);
        if (!created) {
            delete made;
            MousePointer_Set(0);
            ControlStatusBar_PanelText_Set(Caption_Ampersands_Remove(caption) +
                                           QStringLiteral(" is not available in this version."));
            return;
        }
        // The frame becomes the parent and so owns the page, while Qt::Window keeps it a window of
        // its own instead of a child drawn inside the frame.
        created->setParent(this, Qt::Window);
        created->mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        created->mCInstallWizardSubFormManager->CAddonInstallationDetails =
            wizardPage_Copy(*mCAddonInstallationDetails, step.pageKind == WizardPageKind_AITraffic);
        // Closing the page then only hides it, so that its slot still holds it at the next visit.
        // SubForm_Unload sets the flag to true when the page is really to go.
        created->mboolPerformTrueUnload = false;
        // A page whose step is red checks itself once it is shown.
        if (step.pageKind != WizardPageKind_Options && step.pageKind != WizardPageKind_Summary &&
            StepStatusImage(caption)->property("Tag").toString() == QLatin1String("3"))
            created->mboolImmediatelyShowFileProblems = true;
        // The slot is filled before Form_Load runs, so that the check after loading notices a page
        // destroyed in the meantime.
        page = created;
        Guard_Step(this, [&] { created->Form_Load(); });
        MousePointer_Set(0);
        if (!page)
            return;
    } else {
        // The A.I. Traffic page flags plans in its own copies of the AI
        // groups at every visit, so that Cancel leaves the plan's alone.
        page->mCInstallWizardSubFormManager->CAddonInstallationDetails =
            wizardPage_Copy(*mCAddonInstallationDetails, step.pageKind == WizardPageKind_AITraffic);
        // The plan may have changed through other pages since the last visit, so the page is
        // refilled from its new copy before it is shown.
        page->Rebuild();
    }

    page->Form_ShowModal();
    if (!page)
        return; // unloaded while shown (the program is closing)
    Control_SetFocus(this);
    // The copy outlives the summary page, which may be unloaded below.
    const std::shared_ptr<CAddonInstallationDetails> copy = page->mCInstallWizardSubFormManager->CAddonInstallationDetails;
    // SubForm_ExitProcess stands first because it has to run after every visit, also a cancelled
    // one: it resets the page for its next showing. The plan is tested last, as it may have been
    // released while the page was open.
    if (!SubForm_ExitProcess(page, caption) || !copy || !mCAddonInstallationDetails)
        return;
    wizardPage_TakeOver(*mCAddonInstallationDetails, step.pageKind, *copy);
    // What follows depends on the kind: options leave the steps unchecked, A.I. traffic checks
    // them without the message, and the rest check them and call Message_OtherStepsUpdated.
    switch (step.pageKind) {
    case WizardPageKind_Options:
        break;
    case WizardPageKind_AITraffic:
        WizardSteps_Validate(true);
        break;
    case WizardPageKind_Summary:
        SubForm_Unload(SummaryCaption);
        WizardSteps_Validate(true);
        Message_OtherStepsUpdated();
        break;
    default:
        WizardSteps_Validate(true);
        Message_OtherStepsUpdated();
        break;
    }
}

// Settles a page that has hidden itself. Cancel always yields false; otherwise the result tells
// whether the user changed the copy. Even an unchanged page counts as accepted, so its step gets
// status 1 though nothing is merged.
bool frmInstall_Wizard::SubForm_ExitProcess(CInstallWizardPage *page, const QString &caption)
{
    if (!page)
        return false;
    CInstallWizardSubFormManager *manager = page->mCInstallWizardSubFormManager.get();
    bool result = false;
    if (page->mboolExitTypeCancel) {
        // The edits are thrown away: the page starts again from the plan.
        if (manager && manager->CAddonInstallationDetails &&
            manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser && mCAddonInstallationDetails) {
            // The caller still holds the edited copy, but the false result keeps it out of the
            // plan.
            manager->CAddonInstallationDetails = wizardPage_Copy(*mCAddonInstallationDetails, false);
            // The flag is off only while Initialize runs; Rebuild already works with it on again.
            page->mboolAllowChangesToAffectData = false;
            page->Initialize();
            page->mboolAllowChangesToAffectData = true;
            page->Rebuild();
        }
    } else {
        result = manager && manager->CAddonInstallationDetails &&
                 manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser;
        WizardStep_Status_Set(caption, 1, false);
        mboolStepWasAccepted = true;
    }
    page->Form_PrepareForNextShow();
    // A visit to another page discards the summary, even after Cancel, so that it is created anew
    // from the plan when next opened.
    if (caption != SummaryCaption)
        SubForm_Unload(SummaryCaption);
    return result;
}

void frmInstall_Wizard::SubForm_Unload(const QString &caption)
{
    const int index = WizardFrame_StepIndex(caption);
    if (index <= 0)
        return;
    QPointer<CInstallWizardPage> &page = m_pages[index];
    if (!page)
        return;
    CInstallWizardPage *unloading = page.data();
    // The slot is emptied before unloading starts, so code that runs during Form_Unload finds the
    // step without a page and can't unload it twice.
    page = nullptr;
    unloading->mboolPerformTrueUnload = true;
    unloading->Form_Unload();
}

void frmInstall_Wizard::SubForms_Unload(bool boolIncludeSelectFiles)
{
    // A step with a page has to be listed here, or its page would survive into the next add-on.
    // Captions whose page is not loaded are skipped by SubForm_Unload.
    for (const char *caption : {"Configure &Aircraft", "Configure Pane&l", "Configure &Sound", "Configure &Missions",
                                "Configure Sc&enery", "Configure &Textures", "Configure A.I. Traffic",
                                "Configure Oth&er", "Installation S&ummary", "Installation &Options"})
        SubForm_Unload(QString::fromLatin1(caption));
    if (boolIncludeSelectFiles && mfrmInstall_SelectFiles) {
        frmInstall_SelectFiles *page = mfrmInstall_SelectFiles.data();
        // The same order as in SubForm_Unload. SubForm_SelectFiles_Show tests this pointer after
        // its modal call and stops when it is null.
        mfrmInstall_SelectFiles = nullptr;
        page->mboolPerformTrueUnload = true;
        page->Form_Unload();
    }
}
