#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class CAddonInstallationDetails;
class CProgressBarEx;
class QStatusBar;

// What a remover run does with the add-on of its plan.
enum AddonRemovalMethod : qint32 {
    RemovalMethod_None = 0,
    RemovalMethod_Delete = 1,
    RemovalMethod_FileCabinet = 2,
    // Recreate the add-on into a folder or a zip file, then delete it.
    RemovalMethod_Recreate = 3,
    RemovalMethod_RecordsOnly = 4,
    RemovalMethod_Copy = 5,
};

// The removal engine as the add-on browser drives it. The removal module sits
// above the browser, so the browser makes its removers through
// AddonRemover_Create and never names the engine's class.
//
// Use: create one per add-on, set the members, call Remove_Begin once, read
// the carried-over choices back and hand them to the next add-on's remover
// of the same command.
class IAddonRemover
{
public:
    virtual ~IAddonRemover() = default;

    // --- Set before Remove_Begin ---------------------------------------------------------
    // A plan holding the add-on (its item group, whose files marked for
    // processing are the ones that go), its File Cabinet archive (CZIP, with
    // enumAddonSource 1) when it is kept there, and its installation category.
    std::shared_ptr<::CAddonInstallationDetails> CAddonInstallationDetails;
    // Where the run shows its progress and status texts, and whether it
    // does: a single add-on's run does; with several add-ons (or a silent
    // run) the caller shows them and both flags are False. A null bar is the
    // main window's shared one (as for ProgressBarEx_Start).
    ::CProgressBarEx *CProgressBarEx = nullptr;
    QStatusBar *stsbarForm = nullptr;
    bool boolShowProgress = true;
    bool boolShowStatusMessages = true;
    // The results window at the end (a silent run sets False); the window may
    // switch the "Addon Removal" "Show Report" setting off.
    bool boolShowReport = true;
    qint32 enumRemovalMethod = RemovalMethod_None;
    // Methods 3 and 5: the chosen target folder, and whether zip files are made there.
    QString sRecreateFolder;
    bool boolRecreateToZips = false;
    // True when only the marked files of the add-on go (its record stays).
    bool boolASubsetOfItemsIsBeingRemoved = false;
    // Add-ons of the current command.
    qint32 lngTotalAddonsBeingRemoved = 1;

    // --- Choices carried from one add-on's run to the next within a command --------------
    // Set before Remove_Begin from the previous run, read back after it; the
    // first add-on of a command starts from 0 and False.
    qint32 intOriginalAddonWarning_PermanentChoice = 0;
    qint32 intDependentPanelGlobalRemovalChoice = 0;
    qint32 intDependentSoundGlobalRemovalChoice = 0;
    bool boolDependentPanelGlobalPromptForReplacementChoice = false;
    bool boolDependentSoundGlobalPromptForReplacementChoice = false;

    // Removes, moves to the File Cabinet, recreates, records-only-removes or
    // copies the plan's add-on by enumRemovalMethod. True when it was done
    // completely; a failure is reported by the run itself.
    virtual bool Remove_Begin() = 0;
};

// A new remover: the installed factory's, else one that removes nothing,
// says so in the main window's status bar and answers False.
std::unique_ptr<IAddonRemover> AddonRemover_Create();
using AddonRemoverFactory = std::function<std::unique_ptr<IAddonRemover>()>;
// Installs the factory (an empty one restores the default); returns the one before.
AddonRemoverFactory AddonRemover_Factory_Install(AddonRemoverFactory factory);
