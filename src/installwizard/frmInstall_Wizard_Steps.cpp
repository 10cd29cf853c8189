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

namespace {

// The first placed step button's top, the gap below a button and the mark's
// offset from its button (twips).
constexpr qint32 WizardStepFirstTop = 225;
constexpr qint32 WizardStepGap = 60;
constexpr qint32 WizardStepImageOffset = 30;

} // namespace

void frmInstall_Wizard::WizardSteps_Reset()
{
    const QList<InstallWizardStep> &steps = InstallWizardSteps();
    for (int i = 0; i < steps.size(); ++i) {
        QPushButton *button = m_stepButtons.at(i);
        button->setText(steps.at(i).caption);
        button->setEnabled(i == 0);
        button->setVisible(false);
        m_stepImages.at(i)->setVisible(false);
        m_stepPlaced[i] = false;
    }
    cmdOK->setText(QStringLiteral("F&inish"));
    cmdOK->setEnabled(false);
    const QString select = InstallWizardStep_SelectFiles_Caption();
    cmdCurrentStep->setText(Caption_Ampersands_Remove(select));
    msarraySteps = QStringList{select};
    WizardStep_SetCurrent(select);
    WizardStep_Status_Set(select, 0, false);
}

void frmInstall_Wizard::WizardStep_Place(int index, qint32 &top)
{
    QPushButton *button = m_stepButtons.at(index);
    QLabel *image = m_stepImages.at(index);
    Control_Top_Put(button, top);
    button->setEnabled(true);
    button->setVisible(true);
    Control_Top_Put(image, top + WizardStepImageOffset);
    image->setVisible(image->property("Tag").toString() != QLatin1String("0"));
    m_stepPlaced[index] = true;
    top = Control_Top_Get(button) + Control_Height_Get(button) + WizardStepGap;
}

void frmInstall_Wizard::WizardSteps_Build(bool boolAnalyzeAgain)
{
    const QList<InstallWizardStep> &steps = InstallWizardSteps();
    const QString select = InstallWizardStep_SelectFiles_Caption();
    qint32 top = WizardStepFirstTop;
    msarraySteps = QStringList{select};
    WizardStep_Place(0, top);
    if (mboolHideSelectFilesStep) {
        m_stepButtons.at(0)->setVisible(false);
        m_stepPlaced[0] = false;
        WizardStep_Status_Set(select, 0, false);
    } else {
        WizardStep_Status_Set(select, 1, false);
    }
    for (int i = 1; i < steps.size(); ++i) {
        const InstallWizardStep &step = steps.at(i);
        if (mCAddonInstallationDetails && InstallWizardStep_Offered(step, *mCAddonInstallationDetails)) {
            Array_Item_Append(step.caption, msarraySteps);
            WizardStep_Place(i, top);
            WizardStep_Status_Set(step.caption, step.firstStatus, false);
        } else {
            WizardStep_Status_Set(step.caption, 0, false);
        }
    }
    WizardSteps_Validate(boolAnalyzeAgain);
}

void frmInstall_Wizard::WizardSteps_Validate(bool boolAnalyzeAgain)
{
    CAddonInstallationDetails *plan = mCAddonInstallationDetails.get();
    if (!plan || !plan->CAddon_ItemGroup)
        return;
    if (boolAnalyzeAgain)
        plan->CAddon_ItemGroup->Analyze(false);
    mboolFinishAllowed = true;
    bool missing = false, shared = false;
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
    for (const auto &kind : checks)
        WizardStep_Status_FromValidation((plan->*kind.check)(false, missing, shared),
                                         QString::fromLatin1(kind.caption));
    cmdOK->setEnabled(mboolFinishAllowed);
}

void frmInstall_Wizard::WizardStep_Status_FromValidation(bool passed, const QString &caption)
{
    if (!passed) {
        WizardStep_Status_Set(caption, 3, false);
        mboolFinishAllowed = false;
        return;
    }
    WizardStep_Status_Set(caption, 2, true);
    if (CInstallWizardPage *page = SubForm_Get(caption); page && !page->mboolExitTypeCancel)
        WizardStep_Status_Set(caption, 1, false);
}

void frmInstall_Wizard::WizardStep_Status_Set(const QString &caption, qint32 status, bool boolKeepGreen)
{
    const int index = stepIndex(caption);
    if (index < 0)
        return;
    QLabel *image = m_stepImages.at(index);
    WizardStep_StatusGraphic_Set(status, image, this, boolKeepGreen);
    // A mark shows only beside a listed step.
    image->setVisible(m_stepPlaced.at(index) && image->property("Tag").toString() != QLatin1String("0"));
}

void frmInstall_Wizard::WizardStep_SetCurrent(const QString &captionIn)
{
    // A copy: the caption may be one of the neighbours that change below.
    const QString caption = captionIn;
    const int index = stepIndex(caption);
    if (index >= 0) {
        const QString plain = Caption_Ampersands_Remove(caption);
        lblStep->setText(plain);
        cmdCurrentStep->setText(plain);
        Widget_ToolTip_SetPlain(cmdCurrentStep, InstallWizardSteps().at(index).toolTip);
        lblStepDescription->setText(InstallWizardStep_Description_Get(caption));
        WizardSteps_Navigation_Set(caption, msPreviousStep, msNextStep, msCurrentStep, cmdPrevious, cmdNext,
                                   msarraySteps);
        Control_SetFocus(m_stepButtons.at(index));
    }
    mboolStepWasAccepted = false;
}

void frmInstall_Wizard::WizardStep_Show(const QString &captionIn)
{
    const QString caption = captionIn;
    if (stepIndex(caption) < 0)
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
    ControlStatusBar_PanelText_Set(QStringLiteral("Other steps may have been updated to reflect the changes you just "
                                                  "made."));
}
