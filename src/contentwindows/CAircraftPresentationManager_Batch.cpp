// The commands over the selected aircraft that end in a summary or a
// one-line message: validate, repair, hide or show, and switching the
// reporting of configuration errors off or on for the aircraft, their
// panels and their sounds.
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modTextCompare.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraftVerify.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/IRepairTool.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

namespace {

// Names the status bar panel that every text of this file goes to. The progress run clears the
// same panel it wrote to, so both ends have to use this one name.
QString aircraftBatchPrimary()
{
    return QStringLiteral("Primary");
}

// The outcome lists of one run, shown as one section each in their fixed
// order; an empty list gives no section.
struct AircraftBatchReport
{
    // Runs parallel to lists: the title at index i belongs to the list at index i. Both grow only
    // in add(), which keeps them in step.
    QStringList titles;
    // Plain pointers to the caller's lists, not copies. The report owns none of them, so each list
    // has to live until show() has run.
    QList<QStringList *> lists;

    // Takes the list by non-const reference because its address is kept; a temporary can't be
    // passed by mistake. Names appended to the list after add() still appear, as the contents are
    // read only in show(). The order of the calls is the order of the sections.
    void add(const QString &title, QStringList &names)
    {
        titles.append(title);
        lists.append(&names);
    }
    // Copies the non-empty lists and their titles side by side, so that a caption keeps the index
    // of its section. With 2 names passed, none that may contain errors and 1 not checked, two
    // captions and two sections go out, and the middle title is dropped along with its list. If
    // every list is empty the window is still asked for, with no sections.
    void show(const QString &title) const
    {
        QStringList captions;
        QList<QStringList> sections;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            if (lists.at(i)->isEmpty())
                continue;
            captions.append(titles.at(i));
            sections.append(*lists.at(i));
        }
        ProcessResults_Show(title, sections, false, false, false, QString(), captions);
    }
};

// The status text and the progress run of a batch, ended on every way out.
class AircraftBatchProgress
{
public:
    // An inactive object does nothing in any of its methods, so callers can create it and call it
    // without testing whether there is a batch. The hourglass flag is true only when the run
    // itself is active, which keeps a silent run from touching the mouse pointer.
    AircraftBatchProgress(bool active, const QString &text, qint64 count, QStatusBar *bar, CProgressBarEx *progress,
                          bool hourglass)
        : m_active(active), m_hourglass(active && hourglass), m_bar(bar), m_progress(progress)
    {
        if (!m_active)
            return;
        if (m_hourglass)
            MousePointer_Set(11);
        StatusBar_PanelText_Set(text, m_bar, aircraftBatchPrimary());
        // The range runs from 0 to the number of items. The loops pass k + 1 after each item, so
        // with 4 items the values are 1, 2, 3 and 4, and the last one fills the bar.
        ProgressBarEx_Start(m_progress, 0, count, QString(), QString());
    }
    // Covers the ways out that don't call end() themselves, such as an early return or an
    // exception that unwinds the stack.
    ~AircraftBatchProgress() { end(); }
    // A copy would carry its own active flag, and its destructor would stop the progress bar and
    // reset the pointer while the first object was still running.
    AircraftBatchProgress(const AircraftBatchProgress &) = delete;
    AircraftBatchProgress &operator=(const AircraftBatchProgress &) = delete;

    void value(qint64 position)
    {
        if (m_active)
            ProgressBarEx_Value_Set(m_progress, position, QString());
    }
    // May be called more than once. The batches call it before they show their report, and the
    // destructor calls it again later; only the first call has an effect.
    void end()
    {
        if (!m_active)
            return;
        // Cleared before the rest, so that a second call, or a late value(), finds the run already
        // over and leaves the bar and the status text alone.
        m_active = false;
        if (m_hourglass)
            MousePointer_Set(0);
        StatusBar_PanelText_Set(QString(), m_bar, aircraftBatchPrimary());
        ProgressBarEx_Stop(m_progress, true, QString(), true);
    }

private:
    bool m_active;
    bool m_hourglass;
    QStatusBar *m_bar;
    CProgressBarEx *m_progress;
};

// Loads what the checks of a variant read.
void aircraftBatch_LoadForCheck(CAircraft &aircraft, const CDbDatabasePtr &database)
{
    // Validate and Repair share this one sequence, so both judge a variant from the same loaded
    // data. The suppression status is part of it because both read boolSuppressErrors afterwards
    // to decide which list the name goes to.
    aircraft.Load(false);
    aircraft.Load_GetEffects();
    aircraft.Load_GetEffectsTextures();
    aircraft.LoadManufacturerDetails();
    aircraft.LoadExtraInfo();
    aircraft.SuppressionStatus_Load(database);
}

} // namespace

// Turns a row key into an index into the configuration file array. Blanks around the number are
// accepted. The return value has to be tested before lngIndex is used: with 5 files, key "7"
// leaves 7 in lngIndex and returns false, and key "abc" leaves 0, which looks like a real index,
// and also returns false.
bool CAircraftPresentationManager::Aircraft_Key_Index(const QString &key, qint32 &lngIndex) const
{
    bool number = false;
    lngIndex = key.trimmed().toInt(&number);
    return number && lngIndex >= 0 && lngIndex < msarrayAircraftConfigurationFiles.size();
}

// Never returns null. A key that gives no index yields an aircraft whose file and header were not
// set here, so callers that must tell the two apart test sConfigurationFile or call
// Aircraft_Key_Index themselves. Nothing is read from disk at this point: the caller runs the Load
// it needs.
std::unique_ptr<CAircraft> CAircraftPresentationManager::Aircraft_ForKey(const QString &key) const
{
    auto aircraft = std::make_unique<CAircraft>();
    qint32 i = -1;
    if (Aircraft_Key_Index(key, i)) {
        aircraft->sConfigurationFile = msarrayAircraftConfigurationFiles.at(i);
        // The value() call gives an empty header if the header array is shorter than the file
        // array, where at() would require the index to exist.
        aircraft->sHeader = msarrayAircraftHeaders.value(i);
    }
    return aircraft;
}

// --- Validate -------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_Validate(const QStringList &sarrayItems_Selected,
                                                     bool boolShowSummaryReport)
{
    // This count comes from the list control, while n counts the keys passed in. The first decides
    // between a single check and a batch; the second drives the loop, the progress range and the
    // title of the report.
    const qint32 total = CControlMgr_lvwAircraft->lngSelectedItems_Total;
    if (total < 1 || sarrayItems_Selected.isEmpty())
        return;
    const qsizetype n = sarrayItems_Selected.size();
    // A report needs both the caller's wish and more than one selected row. For a single aircraft
    // the results go to the details pane instead.
    const bool summary = boolShowSummaryReport && total > 1;
    AircraftBatchProgress progress(summary, QStringLiteral("Validating %1 aircraft...").arg(n), n, stsbarForm,
                                   CProgressBarEx, true);
    QStringList passed, mayContainErrors, notChecked;
    // Suppression is tested before health. An item that is suppressed and also fails its check
    // lands under not checked, never under errors, although Verify has been run on it.
    auto classify = [&](bool suppressed, bool healthy, const QString &name) {
        (suppressed ? notChecked : healthy ? passed : mayContainErrors).append(name);
    };
    for (qsizetype k = 0; k < n; ++k) {
        qint32 i = -1;
        // A key without a valid index adds no name to any list, but it still counts in n and still
        // moves the progress bar.
        if (Aircraft_Key_Index(sarrayItems_Selected.at(k), i)) {
            std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(sarrayItems_Selected.at(k));
            aircraftBatch_LoadForCheck(*aircraft, mdbsAddonDatabase);
            const bool aircraftHealthy = CAircraftVerify(*aircraft).Verify(CAircraftMgr.get());
            classify(aircraft->boolSuppressErrors, aircraftHealthy, aircraft->Name_Get());

            auto panel = std::make_unique<CPanel>();
            // The panel and sound paths are taken from the aircraft, which is why it has to be
            // loaded before either of them is set up.
            panel->sConfigurationFile = aircraft->sPanelFile;
            panel->Load();
            panel->SuppressionStatus_Load(mdbsAddonDatabase, false);
            const bool panelHealthy = panel->Verify();
            classify(panel->boolSuppressErrors, panelHealthy, panel->Name_Get());

            auto sound = std::make_unique<CSound>();
            sound->sConfigurationFile = aircraft->sSoundFile;
            sound->Load();
            sound->SuppressionStatus_Load(mdbsAddonDatabase, false);
            const bool soundHealthy = sound->Verify();
            classify(sound->boolSuppressErrors, soundHealthy, sound->Name_Get());

            // The details pane shows the one aircraft checked, with its results.
            if (total == 1) {
                // Ownership passes to the presenter here, and the three local pointers are empty
                // afterwards. That is why the names and results are sorted into their lists first.
                // The index is stored along with them so that it matches the aircraft now held.
                mCAircraft_Selected = std::move(aircraft);
                mclsPanel_Current = std::move(panel);
                mclsSound_Current = std::move(sound);
                lngAircraftIndex_Shown = i;
            }
        }
        progress.value(k + 1);
        // Without a summary report only the first key is checked, however many were passed.
        if (!boolShowSummaryReport)
            break;
    }
    if (!summary)
        return;
    // Ended by hand rather than by the destructor, so that the hourglass and the progress bar are
    // gone before the report appears.
    progress.end();
    // The title counts aircraft, while the lists hold one name each for the aircraft, its panel
    // and its sound. A run over 3 aircraft can therefore show up to 9 names.
    AircraftBatchReport report;
    report.add(QStringLiteral("Passed Validation"), passed);
    report.add(QStringLiteral("May Contain Errors"), mayContainErrors);
    report.add(QStringLiteral("Not Checked (suppressed)"), notChecked);
    report.show(QStringLiteral("Validation Summary Report for %1 Aircraft").arg(n));
}

// --- Repair ---------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_Repair(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport,
                                                   bool &boolRebuildList)
{
    // Set before any way out, so a caller that gets an early return reads false and not its own
    // old value.
    boolRebuildList = false;
    const qint32 total = CControlMgr_lvwAircraft->lngSelectedItems_Total;
    if (total < 1)
        return;
    ProcedureGuard guard(frmHost, QStringLiteral("Public Sub Aircraft_Repair"));
    const qsizetype n = sarrayItems_Selected.size();
    // No hourglass: the repair window asks the user.
    AircraftBatchProgress progress(boolShowSummaryReport && total >= 2,
                                   QStringLiteral("Repairing %1 aircraft...").arg(n), n, stsbarForm, CProgressBarEx,
                                   false);
    QStringList healthy, repaired, notRepaired, skipped;
    // The files left missing are told once, after the last aircraft.
    const RepairFailures_Gathering leftMissing;
    for (qsizetype k = 0; k < n; ++k) {
        // Each aircraft runs in a guarded step of its own. A return inside the lambda leaves just
        // that aircraft; the progress update and the next key still follow.
        guard.step([&] {
            qint32 i = -1;
            if (!Aircraft_Key_Index(sarrayItems_Selected.at(k), i))
                return;
            std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(sarrayItems_Selected.at(k));
            aircraftBatch_LoadForCheck(*aircraft, mdbsAddonDatabase);
            // Set before the check and the repair, on the aircraft here and on the panel and sound
            // further down, so that both calls run with it on.
            aircraft->boolRememberAddonIssues = true;
            // One verifier serves both calls: Verify decides whether a repair is wanted, and
            // Repair then runs on the same object and the same loaded aircraft.
            CAircraftVerify verify(*aircraft);
            const bool aircraftHealthy = verify.Verify(CAircraftMgr.get());
            const QString name = aircraft->Name_Get();
            if (aircraft->boolSuppressErrors) {
                skipped.append(name);
            } else if (aircraftHealthy) {
                healthy.append(name);
            } else {
                bool rebuild = false;
                const qint32 result = verify.Repair(CAircraftMgr.get(), false, CProgressBarEx, rebuild);
                // The wish to rebuild the list adds up over the run. If the first aircraft asks
                // for it and the second doesn't, the result stays true.
                boolRebuildList = boolRebuildList || rebuild;
                // Result 1 is listed as repaired and 2 as repaired in part; any other value counts
                // as not repaired. The panel and sound repairs below return a plain yes or no, so
                // they have no partial case.
                if (result == 1)
                    repaired.append(name);
                else if (result == 2)
                    repaired.append(name + QStringLiteral(" (partial)"));
                else
                    notRepaired.append(name);
            }

            // The panel and the sound are checked even when the aircraft itself was skipped or
            // healthy, since each has its own suppression flag and its own result. One aircraft
            // can so appear under Healthy while its panel is listed under Not Repaired.
            CPanel panel;
            panel.sConfigurationFile = aircraft->sPanelFile;
            panel.Load();
            panel.SuppressionStatus_Load(mdbsAddonDatabase, false);
            panel.boolRememberAddonIssues = true;
            const bool panelHealthy = panel.Verify();
            if (panel.boolSuppressErrors)
                skipped.append(panel.Name_Get());
            else if (panelHealthy)
                healthy.append(panel.Name_Get());
            else
                (panel.Repair(false, CProgressBarEx) ? repaired : notRepaired).append(panel.Name_Get());

            CSound sound;
            sound.sConfigurationFile = aircraft->sSoundFile;
            sound.Load();
            sound.boolRememberAddonIssues = true;
            sound.SuppressionStatus_Load(mdbsAddonDatabase, false);
            const bool soundHealthy = sound.Verify();
            if (sound.boolSuppressErrors)
                skipped.append(sound.Name_Get());
            else if (soundHealthy)
                healthy.append(sound.Name_Get());
            else
                (sound.Repair(false, CProgressBarEx) ? repaired : notRepaired).append(sound.Name_Get());
        });
        progress.value(k + 1);
        // Without a summary report the run ends after the first key, as in Aircraft_Validate.
        if (!boolShowSummaryReport)
            break;
    }
    progress.end();
    // The files left missing are told in one of two ways, not both. If the caller wants no report,
    // or the user's setting turns it off, they get their own message here; otherwise they become
    // the last section of the report.
    if (!boolShowSummaryReport ||
        !Registry_GetBoolean(RegSection_AddonRepair(), RegValue_ShowReport(), true)) {
        leftMissing.Show();
        return;
    }
    // For a single aircraft the progress object was inactive and its end() cleared nothing, so the
    // panel is emptied here for that case too.
    StatusBar_PanelText_Set(QString(), stsbarForm, aircraftBatchPrimary());
    // Kept in a named variable because the report stores its address and reads it only in show().
    QStringList filesLeftMissing = leftMissing.Lines();
    AircraftBatchReport report;
    report.add(QStringLiteral("Healthy"), healthy);
    report.add(QStringLiteral("Repaired"), repaired);
    report.add(QStringLiteral("Not Repaired"), notRepaired);
    report.add(QStringLiteral("Skipped (suppressed)"), skipped);
    report.add(QStringLiteral("Files Left Missing"), filesLeftMissing);
    report.show(QStringLiteral("Repair Summary Report for %1 Aircraft").arg(n));
}

// --- Hide and show --------------------------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_State_Set(const QStringList &sarrayItems_Selected,
                                                      qint32 enumDesiredAddonState, QString &sMessage,
                                                      bool boolAllowOptionalSummaryReport)
{
    // An early return leaves the message empty, which tells the caller that nothing was attempted.
    sMessage.clear();
    const qint32 total = CControlMgr_lvwAircraft->lngSelectedItems_Total;
    if (total < 1 || sarrayItems_Selected.isEmpty())
        return;
    // Every state other than StateHidden is handled as revealing, in the checks as well as in the
    // wording.
    const bool hiding = enumDesiredAddonState == CAircraft::StateHidden;
    ::CAircraftMgr &manager = *CAircraftMgr;

    // The two aircraft the simulator cannot do without, and their files:
    // hiding renames the whole file, so every variant in it is refused.
    QString startupSim, defaultSim;
    // One entry for each protected aircraft that was found. It holds what is needed to refuse a
    // neighbour in the same file without running the comparison against the protected aircraft
    // again.
    struct ProtectedFile
    {
        QString file;
        int kind; // 0 the startup flight's aircraft, 1 the built-in default
        QString name;
        QString message; // the refusal, in the protected aircraft's name
    };
    QList<ProtectedFile> protectedFiles;
    if (hiding) {
        // Called before the two titles are read from the manager. Index 0 is the startup flight's
        // aircraft and index 1 the built-in default, and the same numbers serve as kind below.
        manager.Aircraft_DefaultAircraftTitles_Get();
        const QString titles[2] = {manager.sDefaultFlightAircraftTitle, manager.sBaseDefaultAircraftTitle};
        for (int kind = 0; kind < 2; ++kind) {
            std::unique_ptr<CAircraft> found;
            qint32 index = -1;
            if (titles[kind].isEmpty() || !manager.Aircraft_GetCAircraftGivenAircraftTitle(titles[kind], found, index) ||
                !found)
                continue;
            // The simulator file name is asked for after the load. It is kept per kind because the
            // comparison takes both names at once.
            found->Load(true);
            (kind == 0 ? startupSim : defaultSim) = found->SIMFilename_Get();
            protectedFiles.append({found->sConfigurationFile, kind, found->Name_Get(), QString()});
        }
        // A second pass is needed because the comparison takes both simulator names, and those are
        // complete only when the first loop has ended. Each protected aircraft is compared here
        // just for the text of its refusal, which is stored for the other variants of its file.
        for (ProtectedFile &file : protectedFiles) {
            CAircraft aircraft;
            aircraft.sConfigurationFile = file.file;
            aircraft.sTitle = file.kind == 0 ? titles[0] : titles[1];
            manager.Aircraft_DefaultAircraft_Compare(aircraft, startupSim, defaultSim, file.message, false, false);
            // The name is taken again from the object that was compared, because the stored
            // message is later searched for exactly this name in quotes.
            file.name = aircraft.Name_Get();
        }
    }

    const qsizetype n = sarrayItems_Selected.size();
    AircraftBatchProgress progress(total > 1,
                                   (hiding ? QStringLiteral("Hiding ") : QStringLiteral("Revealing ")) +
                                       QString::number(n) + QStringLiteral(" aircraft..."),
                                   n, stsbarForm, CProgressBarEx, true);
    QStringList done, notDone;
    // Three parallel lists, one entry per renamed folder: the folder, the file name before and the
    // file name after. They are handed to the database update together.
    QStringList handledFolders, oldNames, newNames;
    qsizetype successes = 0;
    for (qsizetype k = 0; k < n; ++k) {
        std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(sarrayItems_Selected.at(k));
        aircraft->Load(true);
        bool refused = false;
        if (hiding) {
            QString refusal;
            // A true result means that this very variant is protected, and the refusal text is
            // already in its own name. The file comparison below is needed only for the variants
            // that pass this test.
            if (manager.Aircraft_DefaultAircraft_Compare(*aircraft, startupSim, defaultSim, refusal, false, false)) {
                refused = true;
            } else {
                for (const ProtectedFile &file : std::as_const(protectedFiles)) {
                    if (!SameText(file.file, aircraft->sConfigurationFile))
                        continue;
                    // Another variant of a protected aircraft's file: hiding it
                    // would hide that aircraft too. Refused in its own name.
                    const QString quoted = QLatin1Char('\'') + file.name + QLatin1Char('\'');
                    // Swaps the protected aircraft's name for that of the selected one. With name
                    // Alpha and message "'Alpha' is needed.", the quoted name is 7 characters
                    // long, mid(7) leaves " is needed.", and for Beta the result is "'Beta' is
                    // needed.". A message that doesn't open with the quoted name is used
                    // unchanged.
                    refusal = file.message.startsWith(quoted)
                                  ? QLatin1Char('\'') + aircraft->Name_Get() + QLatin1Char('\'') +
                                        file.message.mid(quoted.size())
                                  : file.message;
                    refused = true;
                    break;
                }
            }
            // A refused aircraft is listed by its whole refusal sentence, while one whose change
            // failed is listed by its name alone.
            if (refused)
                notDone.append(refusal);
        }
        if (!refused) {
            const QString folder = Path_GetFolder(aircraft->sConfigurationFile);
            // Worked out before State_Set, which may rename the file. When hiding, the name found
            // on disk wins over the recorded one, and the aircraft.cfg name is tried first.
            QString oldName = Path_GetFileName(aircraft->sConfigurationFile);
            if (hiding) {
                if (File_Exists(folder + FileName_AircraftCfg()))
                    oldName = FileName_AircraftCfg();
                else if (File_Exists(folder + FileName_SimCfg()))
                    oldName = FileName_SimCfg();
            }
            // Has to be read before State_Set changes the folder, because it tells whether this
            // call will rename a file or finds the work already done.
            const bool wasHidden = File_Exists(folder + FileName_HiddenCfg());
            if (aircraft->State_Set(enumDesiredAddonState)) {
                ++successes;
                done.append(aircraft->Name_Get());
                // One rename per folder, and only where a file was renamed.
                const bool renamed = hiding ? !wasHidden : wasHidden;
                // Folder names are compared without regard to case, so two spellings of one folder
                // don't give two database entries.
                if (renamed && !handledFolders.contains(folder, Qt::CaseInsensitive)) {
                    handledFolders.append(folder);
                    oldNames.append(hiding ? oldName : FileName_HiddenCfg());
                    newNames.append(hiding ? FileName_HiddenCfg() : FileName_AircraftCfg());
                }
            } else {
                notDone.append(aircraft->Name_Get());
            }
        }
        progress.value(k + 1);
        // The live selection count is read again after each aircraft, and the loop ends as soon as
        // it is below two.
        if (CControlMgr_lvwAircraft->lngSelectedItems_Total < 2)
            break;
    }
    // The database follows in one call after all the files have been handled, and only if a file
    // was renamed. If the update fails the user is told, but the files keep their new names and
    // the counts below don't change.
    if (!handledFolders.isEmpty() &&
        !manager.Aircraft_SIMFilenameWasRenamed_UpdateDatabase(handledFolders, oldNames, newNames))
        MsgBox(QStringLiteral("An error occured while updating the database."), vbExclamation, QStringLiteral("Error"));
    progress.end();

    const QString participle = hiding ? QStringLiteral("hidden") : QStringLiteral("revealed");
    // The report opens only when something was not done; a run without failures is told by the
    // message alone.
    if (boolAllowOptionalSummaryReport && !notDone.isEmpty()) {
        AircraftBatchReport report;
        report.add(hiding ? QStringLiteral("Hidden Successfully") : QStringLiteral("Revealed Successfully"), done);
        report.add(hiding ? QStringLiteral("Not Hidden") : QStringLiteral("Not Revealed"), notDone);
        report.show(n == 1 ? QStringLiteral("Hide/Show Summary Report")
                           : QStringLiteral("Hide/Show Summary Report for %1 Aircraft").arg(n));
    }
    // Three outcomes are told apart: all done, some done or several tried, and a single aircraft
    // that failed. With 1 success out of 3 when hiding, the text reads "1 of 3 aircraft were
    // hidden. 2 aircraft could not be updated."
    if (successes == n)
        sMessage = QStringLiteral("The aircraft ") + Plural_WasWere(double(n)) + QLatin1Char(' ') + participle +
                   QStringLiteral(". ") + String_Capitalize(Plural_ItThey(double(n))) + QStringLiteral(" will") +
                   (hiding ? QStringLiteral(" not ") : QStringLiteral(" ")) + QStringLiteral("appear in ") +
                   SimulatorName_Get(1) + QStringLiteral("'s aircraft list.");
    else if (n > 1 || successes > 0)
        sMessage = QStringLiteral("%1 of %2 aircraft were %3. %4 aircraft could not be updated.")
                       .arg(successes)
                       .arg(n)
                       .arg(participle)
                       .arg(n - successes);
    else
        sMessage = QStringLiteral("Aircraft could not be updated.");
}

// --- Error suppression ------------------------------------------------------------------------------------

void CAircraftPresentationManager::SuppressionStatus_Set(int kind, const QStringList &sarrayItems_Selected,
                                                         bool boolSuppressErrors, QString &sResultsMessage)
{
    qsizetype failed = 0;
    for (const QString &key : sarrayItems_Selected) {
        std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(key);
        bool saved = false;
        // Kind 0 stands for the aircraft, 1 for its panel and any other value for its sound. The
        // aircraft's own status is saved with just the file and header that come with the key, so
        // it needs no load.
        if (kind == 0) {
            saved = aircraft->SuppressionStatus_Save(mdbsAddonDatabase, boolSuppressErrors);
        } else {
            // The paths of the panel and sound files are read from the aircraft, so it has to be
            // loaded before either one can be addressed.
            aircraft->Load(false);
            if (kind == 1) {
                CPanel panel;
                panel.sConfigurationFile = aircraft->sPanelFile;
                // An aircraft without a panel file stops at the first test: nothing is written for
                // it and it counts as failed. The sound branch works the same way.
                saved = !panel.sConfigurationFile.isEmpty() &&
                        panel.SuppressionStatus_Save(mdbsAddonDatabase, boolSuppressErrors, true);
            } else {
                CSound sound;
                sound.sConfigurationFile = aircraft->sSoundFile;
                saved = !sound.sConfigurationFile.isEmpty() &&
                        sound.SuppressionStatus_Save(mdbsAddonDatabase, boolSuppressErrors, true);
            }
        }
        if (!saved)
            ++failed;
    }
    // Indexed by kind without a range check, so callers have to pass 0, 1 or 2, as the three
    // setters below do.
    static const char *const kinds[] = {" aircraft", " panel", " sound"};
    // The sentence names the action asked for, whatever came of it; the failures are added after
    // it. With 5 rows of which 2 have no panel, it ends in " 2 of 5 could not be updated."
    sResultsMessage = (boolSuppressErrors ? QStringLiteral("Supressing") : QStringLiteral("Allowing")) +
                      QString::fromLatin1(kinds[kind]) +
                      QStringLiteral(" configuration error reporting for the selected items.");
    // Rows that could not be written are told, never passed over.
    if (failed > 0)
        sResultsMessage +=
            QStringLiteral(" %1 of %2 could not be updated.").arg(failed).arg(sarrayItems_Selected.size());
}

// The three public setters differ only in the kind number they pass on, which picks both the
// object to save and the word in the message.
void CAircraftPresentationManager::Aircraft_SuppressionStatus_Set(const QStringList &sarrayItems_Selected,
                                                                  bool boolSuppressErrors, QString &sResultsMessage)
{
    SuppressionStatus_Set(0, sarrayItems_Selected, boolSuppressErrors, sResultsMessage);
}

void CAircraftPresentationManager::Panel_SuppressionStatus_Set(const QStringList &sarrayItems_Selected,
                                                               bool boolSuppressErrors, QString &sResultsMessage)
{
    SuppressionStatus_Set(1, sarrayItems_Selected, boolSuppressErrors, sResultsMessage);
}

void CAircraftPresentationManager::Sound_SuppressionStatus_Set(const QStringList &sarrayItems_Selected,
                                                               bool boolSuppressErrors, QString &sResultsMessage)
{
    SuppressionStatus_Set(2, sarrayItems_Selected, boolSuppressErrors, sResultsMessage);
}
