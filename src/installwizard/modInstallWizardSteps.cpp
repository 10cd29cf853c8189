/*
 * Holds the fixed table of wizard steps and answers questions about it: which step a caption or
 * page name belongs to, what its description says and whether a plan needs it. The table is built
 * once and handed out by reference, and the lookups return pointers into it. The caption links a
 * step to the frame's list and marks, while pageKind links it to the plan's flags. The functions
 * here change neither the table nor the plan.
 */
#include "installwizard/modInstallWizardSteps.h"

#include "addonmodel/modAddonFileKinds.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/modWizardSteps.h"

namespace {

// The options page's kind (no file category of its own).
constexpr qint32 InstallWizardKind_Options = 11;

// Row order matters, because WizardSteps_Build uses a row's position as the step's index in the
// frame and lists the offered steps in this order. The first row must stay the file selection,
// which that method handles apart from its loop. Each caption serves as a key and has to be
// unique.
QList<InstallWizardStep> installWizardSteps_Make()
{
    // The options and summary rows need no introduction, so their descriptions begin with this
    // word alone: "Press Installation Options to name this addon, ...". The other rows put a
    // sentence before it.
    const QString press = QStringLiteral("Press ");
    return {
        {InstallWizardStep_SelectFiles_Caption(), "cmdSelectFiles", "imageSelectAddonFilesStatus",
         QStringLiteral("Select addon files to install."),
         QStringLiteral("Select the addon you would like to install. ") + ProgramTitle_Get(0) +
             QStringLiteral(" works best when you select the addon zip file directly. The zip file may be located in "
                            "any folder on your hard drive or on external media. Press "),
         QStringLiteral(" to locate the addon."), 1, QString(), -1, QString(), 1050},
        {QStringLiteral("Configure &Aircraft"), "cmdConfigureAircraft", "imageConfigureAircraftStatus",
         QStringLiteral("Customize aircraft installation."),
         QStringLiteral("One or more aircraft files will be installed. Press "),
         QStringLiteral(" to choose a destination folder and image for this aircraft."), 2,
         QStringLiteral("frmInstall_ConfigureAircraft"), AddonItemCategory_Aircraft,
         RegSection_Install_ConfigureAircraft(), 1060},
        {QStringLiteral("Configure Pane&l"), "cmdConfigurePanel", "imageConfigurePanelStatus",
         QStringLiteral("Customize panel installation."),
         QStringLiteral("One or more panel files will be installed. Press "),
         QStringLiteral(" to choose an installation method, destination folder and image for this panel."), 2,
         QStringLiteral("frmInstall_ConfigurePanel"), AddonItemCategory_Panel, RegSection_Install_ConfigurePanel(),
         1070},
        {QStringLiteral("Configure &Sound"), "cmdConfigureSound", "imageConfigureSoundStatus",
         QStringLiteral("Customize sound installation."),
         QStringLiteral("One or more sound files will be installed. Press "),
         QStringLiteral(" to choose an installation method and destination folder for this sound."), 2,
         QStringLiteral("frmInstall_ConfigureSound"), AddonItemCategory_Sound, RegSection_Install_ConfigureSound(),
         1080},
        {QStringLiteral("Configure &Missions"), "cmdConfigureMissions", "imageConfigureMissionsStatus",
         QStringLiteral("Customize mission installation."), QStringLiteral("One or missions will be installed. Press "),
         QStringLiteral(" to choose an installation method and destination folder for your mission files."), 1,
         QStringLiteral("frmInstall_ConfigureMissions"), AddonItemCategory_Missions,
         RegSection_Install_ConfigureMissions(), 1090},
        {QStringLiteral("Configure Sc&enery"), "cmdConfigureScenery", "imageConfigureSceneryStatus",
         QStringLiteral("Customize scenery installation."),
         QStringLiteral("One or more scenery files will be installed. Press "),
         QStringLiteral(" to choose an installation method and set scenery library update options."), 2,
         QStringLiteral("frmInstall_ConfigureScenery"), AddonItemCategory_Scenery,
         RegSection_Install_ConfigureScenery(), 1100},
        {QStringLiteral("Configure &Textures"), "cmdConfigureTextures", "imageConfigureTexturesStatus",
         QStringLiteral("Customize texture installation."),
         QStringLiteral("One or more scenery/miscellaneous texture files will be installed. Press "),
         QStringLiteral(" to choose an installation method and destination folder."), 2,
         QStringLiteral("frmInstall_ConfigureTextures"), AddonItemCategory_Texture,
         RegSection_Install_ConfigureTextures(), 1110},
        {QStringLiteral("Configure A.I. Traffic"), "cmdConfigureAI", "imageConfigureAIStatus", QString(),
         QStringLiteral("One or more A.I. traffic management files will be installed. These include Traffic Tools "
                        "A.I. flight plans. Press "),
         QStringLiteral(" to configure these files for installation."), 2, QStringLiteral("frmInstall_ConfigureAI"),
         AddonItemCategory_AITraffic, RegSection_Install_ConfigureAITraffic(), 1115},
        {QStringLiteral("Configure Oth&er"), "cmdConfigureOther", "imageConfigureOtherStatus",
         QStringLiteral("Customize installation of other files."),
         QStringLiteral("One or more adventure, adventure source, briefing, flight, flight plan, video, documentation "
                        "or other files will be installed. Press "),
         QStringLiteral(" to review the installation settings for these files."), 2,
         QStringLiteral("frmInstall_ConfigureOther"), AddonItemCategory_Other, RegSection_Install_ConfigureOther(),
         1120},
        {QStringLiteral("Installation &Options"), "cmdInstallationOptions", "imageConfigureOptionsStatus",
         QStringLiteral("Set installation options"), press,
         QStringLiteral(" to name this addon, give it a description and set final options."), 2,
         QStringLiteral("frmInstall_ConfigureOptions"), InstallWizardKind_Options, RegSection_Install_SetOptions(),
         1130},
        {QStringLiteral("Installation S&ummary"), "cmdInstallationSummary", "imageInstallationSummary",
         QStringLiteral("Review installation summary."), press,
         QStringLiteral(" to see a report listing all files and how they will be installed."), 1,
         QStringLiteral("frmInstall_Summary"), AddonItemCategory_All, RegSection_Install_Summary(), 1140},
    };
}

} // namespace

// The one source of this caption, used for the table's first row and by the frame to recognise the
// file selection, so the two cannot drift apart.
QString InstallWizardStep_SelectFiles_Caption()
{
    return QStringLiteral("Select A&ddon Files");
}

// The first call must come after start-up has set the simulator kind, because the title is fixed
// into the first row's description and later changes do not reach it.
const QList<InstallWizardStep> &InstallWizardSteps()
{
    // Built at first use: the short title depends on the simulator kind set at start-up.
    static const QList<InstallWizardStep> steps = installWizardSteps_Make();
    return steps;
}

// The ampersand counts: "Configure &Aircraft" finds the step, "Configure Aircraft" does not. The
// pointer refers to the static table, so it stays valid after the call and must not be deleted.
const InstallWizardStep *InstallWizardStep_Find(const QString &caption)
{
    for (const InstallWizardStep &step : InstallWizardSteps())
        if (step.caption == caption)
            return &step;
    return nullptr;
}

const InstallWizardStep *InstallWizardStep_ForPage(const QString &pageName)
{
    // The file selection has an empty pageName, so without this test an empty name would match it
    // instead of finding nothing.
    if (pageName.isEmpty())
        return nullptr;
    // The first match wins, so two steps must not share a page name, not even one that differs
    // only in case.
    for (const InstallWizardStep &step : InstallWizardSteps())
        if (step.pageName.compare(pageName, Qt::CaseInsensitive) == 0)
            return &step;
    return nullptr;
}

// Joins the row's two halves around the caption as the user sees it on the button. For aircraft
// this gives "One or more aircraft files will be installed. Press Configure Aircraft to choose a
// destination folder and image for this aircraft."
QString InstallWizardStep_Description_Get(const QString &caption)
{
    const InstallWizardStep *step = InstallWizardStep_Find(caption);
    if (!step)
        return QString();
    // The halves carry their own spaces next to the caption, so none are added here; a new row has
    // to end its first half and start its second with one.
    return step->descriptionBegin + Caption_Ampersands_Remove(step->caption) + step->descriptionEnd;
}

// Returns a complete sentence with its full stop, because WizardStep_Problem_Note appends further
// sentences that start with a space. For panel.cfg without a folder it reads: The file "panel.cfg"
// has no target folder.
QString InstallWizardStep_FileProblem_Text(const QString &file, bool boolWithoutFolder)
{
    return QStringLiteral("The file \"") + file
           + (boolWithoutFolder ? QStringLiteral("\" has no target folder.")
                                : QStringLiteral("\" has the same name and target folder as another file."));
}

// Maps a step's pageKind to the flag the plan keeps for it. The flags are read at each call, so a
// changed plan shows in the list only after WizardSteps_Build has run again.
bool InstallWizardStep_Offered(const InstallWizardStep &step, const CAddonInstallationDetails &plan)
{
    // Case values must differ, so the compiler rejects a category constant here that equals the
    // options page's 11.
    switch (step.pageKind) {
    // The file selection needs no flag, as it comes before there is anything to plan for.
    case -1:
        return true;
    case AddonItemCategory_Aircraft:
        return plan.boolNeedAircraftStep;
    case AddonItemCategory_Panel:
        return plan.boolNeedPanelStep;
    case AddonItemCategory_Sound:
        return plan.boolNeedSoundStep;
    case AddonItemCategory_Missions:
        return plan.boolNeedMissionsStep;
    case AddonItemCategory_Scenery:
        return plan.boolNeedSceneryStep;
    case AddonItemCategory_Texture:
        return plan.boolNeedTexturesStep;
    case AddonItemCategory_AITraffic:
        return plan.boolNeedAIStep;
    case AddonItemCategory_Other:
        return plan.boolNeedOtherStep;
    case InstallWizardKind_Options:
        return plan.boolNeedOptionsStep;
    // The summary covers all files, hence the category for all instead of one of its own.
    case AddonItemCategory_All:
        return plan.boolNeedSummaryStep;
    // A kind without a case counts as not needed: a new table row stays out of the list until it
    // gets a case above.
    default:
        return false;
    }
}
