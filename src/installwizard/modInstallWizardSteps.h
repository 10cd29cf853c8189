#pragma once

#include <QList>
#include <QString>

class CAddonInstallationDetails;

// The steps of the install wizard, in the order the frame lists them. A step
// is named everywhere by its button caption, accelerator included ("Configure
// &Aircraft"); every step after the first is a page window created by name.
struct InstallWizardStep
{
    QString caption;          // the button's caption and the step's name
    const char *button;       // the frame's step button
    const char *statusImage;  // the frame's status mark beside it
    QString toolTip;          // the button's tooltip ("" none)
    QString descriptionBegin; // the description: begin + caption without "&" + end
    QString descriptionEnd;
    qint32 firstStatus;       // the status when the step is first listed (1 green, 2 yellow)
    QString pageName;         // the page window ("" for the file selection)
    qint32 pageKind;          // the page's add-on item category (-1 for the file selection)
    QString registrySection;  // the page's settings section
    int helpTopic;            // the page's help topic
};

// The first step, the file selection: "Select A&ddon Files".
QString InstallWizardStep_SelectFiles_Caption();

// The eleven steps in frame order: file selection, aircraft, panel, sound,
// missions, scenery, textures, A.I. traffic, other, options, summary.
const QList<InstallWizardStep> &InstallWizardSteps();
// The step of a caption (exact), or nullptr.
const InstallWizardStep *InstallWizardStep_Find(const QString &caption);
// The step of a page window (its name, case ignored), or nullptr.
const InstallWizardStep *InstallWizardStep_ForPage(const QString &pageName);
// The step's description under the current step label; "" for any other text.
QString InstallWizardStep_Description_Get(const QString &caption);
// The sentence that names the file a step's folder check reports: one
// without a target folder, or one on the same path as another file.
QString InstallWizardStep_FileProblem_Text(const QString &file, bool boolWithoutFolder);
// Whether the plan asks for the step (the file selection always).
bool InstallWizardStep_Offered(const InstallWizardStep &step, const CAddonInstallationDetails &plan);
