// Verification, report, effects view and repair of one aircraft variant.
#include "simconfig/CAircraftVerify.h"

#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraftVariants_LineArray.h"
#include "simconfig/CAircraftVariants_Sections.h"
#include "simconfig/IRepairTool.h"
#include "simconfig/ISimConfigServices.h"
#include "simconfig/modAircraftFiles.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSimLocation.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Ends the title and the result lines in a text box, and stands before the hidden-aircraft note so
// that the note starts on a line of its own.
const QString kVerifyCrLf = QStringLiteral("\r\n");

QString simulatorName()
{
    return SimulatorName_Get(1);
}

// Verify tests the answer for emptiness to learn whether the key names anything, so no default
// text is passed in.
QString readModelKey(const QString &section, const QString &key, const QString &modelFile)
{
    return INI_Profile_ReadKey(section, key, QString(), 255, modelFile);
}

// Appends the name unless the list holds it already (letter case ignored).
void appendMissingOnce(QStringList &list, const QString &name)
{
    // File names ignore letter case on Windows: "Smoke.fx" and "smoke.fx" would otherwise become
    // two repair items for one file.
    if (!list.contains(name, Qt::CaseInsensitive))
        list.append(name);
}

// The names of a loaded list, without the empty element of an empty list.
QStringList namesOf(const QStringList &list)
{
    // A raw list that holds one empty string is not empty to isEmpty(). Effects_View needs the
    // filtered list to leave out a category that has no names.
    QStringList names;
    for (const QString &name : list)
        if (!name.isEmpty())
            names.append(name);
    return names;
}

} // namespace

// Keeps a reference, not a copy: the CAircraft must outlive this object, and Verify and
// Verify_Report write their lines into it.
CAircraftVerify::CAircraftVerify(CAircraft &clsAircraft)
    : m_aircraft(clsAircraft)
{
}

// Each check appends a line per problem, and the answer is True when the list is still empty at
// the end. The missing effects are also kept in the two member lists, which is what Repair works
// from, so Repair depends on a Verify before it.
bool CAircraftVerify::Verify(CAircraftMgr *clsAircraftMgr)
{
    CAircraft &a = m_aircraft;
    QStringList &results = a.colVerificationResults;
    // Lines of an earlier run, or a summary that Verify_Report added, would otherwise make the
    // emptiness test at the end fail.
    results.clear();
    const QString folder = Path_AddBackslash(Path_GetFolder(a.sConfigurationFile));

    // The checks below build their paths from this file's folder or use values read from it, so
    // nothing else is tested without it. This exit adds the Repair hint itself because it bypasses
    // the end of the method.
    if (a.sConfigurationFile.isEmpty() || !File_Exists(a.sConfigurationFile)) {
        results.append(QStringLiteral("- The aircraft configuration file does not exist. The file '")
                       + a.sConfigurationFile + QStringLiteral("' was not found."));
        results.append(QStringLiteral("Use Repair to attempt to fix aircraft issues."));
        return false;
    }

    if (a.sHeader.isEmpty())
        results.append(QStringLiteral("- The aircraft configuration file may lack an aircraft section (ie. 'fltsim.0')."));
    if (a.sTitle.isEmpty())
        results.append(QStringLiteral("- The aircraft configuration file does not specify a title."));

    // The flight model file.
    if (a.sSim.isEmpty()) {
        results.append(QStringLiteral("- The aircraft configuration file does not have a 'sim=' entry."));
    } else {
        // A sim= value of "c172" is looked for as "c172.air", and its hidden form as
        // "[HIDDEN]c172.air".
        QString hidden;
        const QString sim = folder + a.SIMFilename_Get(&hidden);
        // With SimulatorKind 4 the file counts as missing when both the plain and the hidden name
        // are absent; with other kinds the plain name alone decides. The message names the plain
        // path in both cases.
        const bool missing = SimulatorKind == 4 ? !File_Exists(sim) && !File_Exists(folder + hidden) : !File_Exists(sim);
        if (missing)
            results.append(QStringLiteral("- The aircraft configuration file's 'sim=' entry points to a file that does "
                                          "not exist. The file '")
                           + sim + QStringLiteral("' was not found."));
    }

    // The model configuration file and the models it names.
    if (a.sModelFile.isEmpty() || !File_Exists(a.sModelFile)) {
        results.append(QStringLiteral("- The aircraft's model configuration file does not exist. The file '")
                       + a.sModelFile + QStringLiteral("' was not found."));
    } else {
        // Names in the model configuration are relative to the folder of that file, not to the
        // aircraft folder.
        const QString modelFolder = Path_AddBackslash(Path_GetFolder(a.sModelFile));
        auto modelFileLine = [](const QString &path) {
            return QStringLiteral("- The aircraft's model configuration file specifies a model file that does not "
                                  "exist. The file '")
                + path + QStringLiteral("' was not found.");
        };
        // An entry "normal=c172" is checked as "c172.mdl" in the model folder. An absent entry is
        // not a problem yet: an alias may stand in for it, which is decided further down.
        const QString normal = readModelKey(QStringLiteral("models"), QStringLiteral("normal"), a.sModelFile);
        if (!normal.isEmpty()) {
            const QString path = modelFolder + FileName_Extension_Ensure(normal, QStringLiteral(".mdl"));
            if (!File_Exists(path))
                results.append(modelFileLine(path));
        }
        // The alias is looked up in the models section first and in the fltsim section when that
        // gives nothing.
        QString alias = readModelKey(QStringLiteral("models"), QStringLiteral("alias"), a.sModelFile);
        if (alias.isEmpty())
            alias = readModelKey(CfgSection_Fltsim(), QStringLiteral("alias"), a.sModelFile);
        if (!alias.isEmpty()) {
            // The alias resolves to a folder, so the model configuration's file name is joined to
            // it before the test. An alias that cannot be resolved comes back empty and is
            // reported like a missing file.
            const QString target = AddonCfgPath_Resolve(a.sConfigurationFile, alias);
            if (target.isEmpty() || !File_Exists(Path_AddBackslash(target) + FileName_ModelCfg()))
                results.append(QStringLiteral("- The aircraft's model configuration file refers to another model "
                                              "configuration file but the referenced model configuration file does "
                                              "not exist."));
        }
        // One of the two is enough. A configuration with just an alias is complete, so the line
        // appears when both are absent.
        if (normal.isEmpty() && alias.isEmpty())
            results.append(QStringLiteral("- The aircraft's model configuration file does not specify a normal model "
                                          "file nor does it alias another model configuration file."));
        // The crash model is optional: its absence is not reported, but a named file that is not
        // on disk is.
        const QString crash = readModelKey(QStringLiteral("models"), QStringLiteral("crash"), a.sModelFile);
        if (!crash.isEmpty()) {
            const QString path = modelFolder + FileName_Extension_Ensure(crash, QStringLiteral(".mdl"));
            if (!File_Exists(path))
                results.append(modelFileLine(path));
        }
    }

    // Panel and sound are required, so an empty path is reported just like a missing file. The
    // kneeboard files below are tested only when a path is set.
    if (a.sPanelFile.isEmpty() || !File_Exists(a.sPanelFile))
        results.append(QStringLiteral("- The aircraft's panel configuration file does not exist. The file '")
                       + a.sPanelFile + QStringLiteral("' was not found."));
    if (a.sSoundFile.isEmpty() || !File_Exists(a.sSoundFile))
        results.append(QStringLiteral("- The aircraft's sound configuration file does not exist. The file '")
                       + a.sSoundFile + QStringLiteral("' was not found."));

    // The texture folder: missing, or without a file of its own.
    const QString textureFolder =
        a.sTexture.isEmpty() ? folder + QStringLiteral("Texture\\") : Path_AddBackslash(folder + a.sTextureFolderPortion);
    // Without a texture name the plain "Texture" folder of the aircraft is tested, otherwise the
    // folder named by the variant's texture portion.
    if (Folder_Exists(textureFolder)) {
        // The files flag alone decides: a folder that holds nothing but subfolders is still
        // reported as having no textures.
        bool noFiles = false, noSubfolders = false;
        Folder_IsEmpty(textureFolder, noFiles, noSubfolders);
        if (noFiles)
            results.append(QStringLiteral("- The aircraft's texture folder does not contain any textures. ")
                           + simulatorName() + QStringLiteral(" will display a grey model."));
    } else {
        results.append(QStringLiteral("- The aircraft's texture folder does not exist. The folder '") + textureFolder
                       + QStringLiteral("' was not found."));
    }

    if (!a.sKB_ChecklistFile.isEmpty() && !File_Exists(a.sKB_ChecklistFile))
        results.append(QStringLiteral("- The aircraft's kneeboard checklist file does not exist. The file '")
                       + a.sKB_ChecklistFile + QStringLiteral("' was not found."));
    if (!a.sKB_ReferencelistFile.isEmpty() && !File_Exists(a.sKB_ReferencelistFile))
        results.append(QStringLiteral("- The aircraft's kneeboard reference list does not exist. The file '")
                       + a.sKB_ReferencelistFile + QStringLiteral("' was not found."));

    // A title shared with another aircraft. A manager that has not loaded
    // its aircraft list knows no other aircraft: nothing to compare with.
    if (clsAircraftMgr && !a.sTitle.isEmpty() && Value_HasContent(clsAircraftMgr->msarrayAircraftNames)
        && !clsAircraftMgr->Aircraft_Title_Validate(a.sTitle, a.sHeader, a.sConfigurationFile, true)) {
        // The results take the full text; the brief form is an output the call requires and is not
        // used here.
        QString brief;
        const QString text =
            clsAircraftMgr->Aircraft_Title_GetErrorMessageText(a.sTitle, CAircraftMgr::TitleMessageShared, brief);
        if (!text.isEmpty())
            results.append(text);
    }

    // Effect files and the textures they use.
    QStringList effects, textures, related;
    // Verify works on copies of what the entry holds and loads no effects itself. The effects must
    // be loaded before the call, or there is nothing to compare with the disk.
    a.Array_sarrayEffects_Get(effects);
    a.Array_sarrayEffectsTextures_Get(textures);
    a.Array_sarrayEffectsTextures_RelatedEffectsFiles_Get(related);
    // Names from an earlier run must not reach Repair, so the list starts afresh even when nothing
    // will be remembered this time.
    m_effectsMissing.clear();
    bool headed = false;
    for (const QString &name : std::as_const(effects)) {
        // The empty element of an empty list has to be skipped, or the effects folder itself would
        // be tested as if it were a file.
        if (name.isEmpty() || File_Exists(EffectsFolder + name))
            continue;
        // The flag decides whether Repair gets the name. The report line below is added either
        // way.
        if (a.boolRememberAddonIssues)
            appendMissingOnce(m_effectsMissing, name);
        if (!headed) {
            results.append(QStringLiteral("- One or more effects files specified in the aircraft configuration file are "
                                          "missing:"));
            headed = true;
        }
        results.append(QLatin1Char('\t') + name);
    }
    m_effectsTexturesMissing.clear();
    headed = false;
    // A texture is missing when neither the effects texture folder nor the simulator's own texture
    // folder holds it, the same two places the file collection looks in.
    const QString effectsTextureFolder = EffectsFolder + QStringLiteral("Texture\\");
    // Runs by index because the related list is parallel to the textures: element i holds, as
    // text, the position in the effects list of the file that named texture i.
    for (qsizetype i = 0; i < textures.size(); ++i) {
        const QString &name = textures.at(i);
        if (name.isEmpty() || File_Exists(effectsTextureFolder + name) || File_Exists(TextureFolder + name))
            continue;
        if (a.boolRememberAddonIssues)
            appendMissingOnce(m_effectsTexturesMissing, name);
        if (!headed) {
            results.append(QStringLiteral("- One or more texture files specified by an effects file are missing:"));
            headed = true;
        }
        // A related value of "2" names the third effect file. value() gives an empty name for a
        // position outside the list, where at() would fail.
        const qsizetype effect = String_ToLong(related.value(i), -1);
        results.append(QLatin1Char('\t') + name + QStringLiteral(" (used by ") + effects.value(effect)
                       + QLatin1Char(')'));
    }

    QStringList numbers;
    QString orderText;
    bool continuous = true;
    // Sections 0, 1 and 3 give the order text "fltsim.0->fltsim.1->fltsim.3" and continuous False,
    // which adds the line below.
    AircraftSections_Order_Check(numbers, orderText, continuous);
    if (!continuous)
        results.append(QStringLiteral("- One or more aircraft sections are out of continuous order (") + orderText
                       + QStringLiteral("). The out of order aircraft sections will not appear in ") + simulatorName()
                       + QLatin1Char('.'));

    // The test comes before the hint is added, since the hint would itself make the list
    // non-empty.
    if (results.isEmpty())
        return true;
    results.append(QStringLiteral("Use Repair to attempt to fix aircraft issues."));
    return false;
}

// The outputs are preset to "no numbers, continuous", so when the lines cannot be read Verify
// reports no order problem.
void CAircraftVerify::AircraftSections_Order_Check(QStringList &sarrayNumbers, QString &sOrderText,
                                                   bool &boolContinuous)
{
    sarrayNumbers.clear();
    sOrderText.clear();
    boolContinuous = true;
    // The physical headers (repeats included), so that two sections of one
    // number show as a break in the order.
    if (!AircraftLines_Read(m_aircraft, true))
        return;
    QStringList names;
    // The call below needs its leading "::" because this member has the same name as the free
    // function and would hide it.
    INI_Array_ListSectionNames(AircraftLines_Get(m_aircraft), names);
    ::AircraftSections_Order_Check(names, sarrayNumbers, sOrderText, boolContinuous);
}

// Gives an empty text unless the aircraft is hidden, so callers can join it without a test of
// their own.
QString CAircraftVerify::Verify_Report_GetStateSummaryMessage() const
{
    if (m_aircraft.State_Get() != CAircraft::StateHidden)
        return QString();
    return kVerifyCrLf + QStringLiteral("NOTE: This aircraft is hidden and therefore not available in ") + simulatorName()
        + QStringLiteral(". To reveal it, right click in the Aircraft list then select Show.");
}

QString CAircraftVerify::Verify_Report_GetFinalSummaryMessage() const
{
    // Reads the live results list, so the summary has to be asked for before anything is appended
    // to that list, as Verify_Report does.
    const QString clean = m_aircraft.colVerificationResults.isEmpty()
                              ? QStringLiteral("No aircraft configuration problems were detected. ")
                              : QString();
    return clean + Verify_Report_GetStateSummaryMessage();
}

void CAircraftVerify::Verify_Report(bool boolAddFinalMessage, QWidget *txtMessages)
{
    CAircraft &a = m_aircraft;
    const QString title =
        QStringLiteral("Aircraft Configuration Report") + QStringLiteral(" for '") + a.Name_Get() + QLatin1Char('\'');
    // The summary goes into the entry's own results, so the text box and the results window both
    // show it. It stays there until the next Verify clears the list.
    if (boolAddFinalMessage) {
        const QString summary = Verify_Report_GetFinalSummaryMessage();
        if (!summary.isEmpty())
            a.colVerificationResults.append(summary);
    }
    if (txtMessages) {
        QString text = title + kVerifyCrLf;
        for (const QString &line : std::as_const(a.colVerificationResults))
            text += line + kVerifyCrLf;
        // The report is added behind the text already in the box. Plain text, rich text and
        // single-line boxes are handled; for another kind of widget nothing is shown, as the
        // return below also bypasses the results window.
        if (auto *plain = qobject_cast<QPlainTextEdit *>(txtMessages))
            plain->setPlainText(plain->toPlainText() + text);
        else if (auto *rich = qobject_cast<QTextEdit *>(txtMessages))
            rich->setPlainText(rich->toPlainText() + text);
        else if (auto *edit = qobject_cast<QLineEdit *>(txtMessages))
            edit->setText(edit->text() + text);
        return;
    }
    ProcessResults_Show(title, a.colVerificationResults);
}

void CAircraftVerify::Effects_View() const
{
    QStringList effects, textures;
    m_aircraft.Array_sarrayEffects_Get(effects);
    m_aircraft.Array_sarrayEffectsTextures_Get(textures);
    effects = namesOf(effects);
    textures = namesOf(textures);
    QList<QStringList> lists;
    QStringList categories;
    // Lists and categories are matched by position, so both get an element together or neither
    // does.
    if (!effects.isEmpty()) {
        categories.append(QStringLiteral("Effects"));
        lists.append(effects);
    }
    if (!textures.isEmpty()) {
        categories.append(QStringLiteral("Effects Bitmaps"));
        lists.append(textures);
    }
    ProcessResults_Show(QStringLiteral("Aircraft Effects Files for '") + m_aircraft.Name_Get() + QLatin1Char('\''),
                        lists, false, false, false, QString(), categories);
}

// Answers 1 when a title was changed and the manager reported success, else 0, also without a
// manager.
qint32 CAircraftVerify::Title_Repair(CAircraftMgr *clsAircraftMgr, bool &boolRebuildList)
{
    if (!clsAircraftMgr)
        return 0;
    // The manager answers True also when there was nothing to fix: a change
    // shows in its rebuild flag.
    bool changed = false;
    const bool ok = clsAircraftMgr->Aircraft_Title_FixDuplicate(m_aircraft.sTitle, changed);
    // Set even when the manager reports failure, because a partial change makes the caller's list
    // stale too. The flag is only raised here, so a True from the caller is kept.
    if (changed)
        boolRebuildList = true;
    return ok && changed ? 1 : 0;
}

// Numbers a duplicate title first, then offers the missing files of the last Verify to the repair
// tool, and finally reads from the disk what came of it. The title change stands even when the
// user cancels the tool's dialog.
qint32 CAircraftVerify::Repair(CAircraftMgr *clsAircraftMgr, bool boolClientAborted, CProgressBarEx *clsProgressBar,
                               bool &boolRebuildList)
{
    Q_UNUSED(boolClientAborted);
    CAircraft &a = m_aircraft;

    bool usePrevious = false;
    QString previousSimulator;
    if (SimulatorKind == 5) {
        usePrevious = Registry_GetBoolean(QStringLiteral("Addon Repair"), QStringLiteral("Use Previous FS"), true);
        // Without a folder for the previous simulator the text stays empty, and addItems then
        // leaves that search folder out.
        if (usePrevious && !FlightSimulator_Folder_GetFromRegistry(4, previousSimulator))
            previousSimulator.clear();
    }

    const qint32 titleStatus = Title_Repair(clsAircraftMgr, boolRebuildList);

    // This service may be unset; addItems tests it before the call and then adds no originals
    // folder.
    const auto &originals = SimConfigServices_Get().OriginalsFolder_ForPath_Get;
    RepairToolGroup group;
    group.enumAddonItemCategory = 0;
    group.sGroupName = a.Name_Get();
    auto addItems = [&](const QStringList &names, const QString &installFolder, const QString &previousPart) {
        for (const QString &name : names) {
            if (name.isEmpty())
                continue;
            RepairToolItem item;
            item.sName = name;
            item.sFolder_Installation = installFolder;
            // The originals folder is added before the previous simulator's folder.
            if (originals)
                item.colFoldersToSearch.append(originals(installFolder));
            if (usePrevious && !previousSimulator.isEmpty())
                item.colFoldersToSearch.append(Path_AddBackslash(previousSimulator) + previousPart);
            group.colRepairItems.append(item);
        }
    };
    // Missing textures are installed into the effects texture folder, although Verify also accepts
    // them in the simulator's texture folder.
    addItems(m_effectsMissing, EffectsFolder, QStringLiteral("Effects\\"));
    addItems(m_effectsTexturesMissing, EffectsFolder + QStringLiteral("Texture\\"), QStringLiteral("Effects\\Texture\\"));

    // The tool answers 1 only when it copied every file; when it copied some,
    // which ones is read from the disk.
    bool fixRan = false, fixedAll = false;
    // Without a tool, after an analysis that does not answer 1, or when the dialog is declined,
    // nothing is copied and the title alone decides the result.
    if (std::unique_ptr<IRepairTool> tool = RepairTool_Create()) {
        if (tool->RepairItems_Analyze(group, clsProgressBar) == 1 && tool->RepairDialog_Show()) {
            QStringList addonKeys, fileKeys;
            a.Database_AircraftIsInDatabase(addonKeys, fileKeys);
            fixedAll = tool->RepairItems_Fix(addonKeys, fileKeys) == 1;
            fixRan = true;
        }
    }

    // Something repaired while files are still missing is a partial repair.
    bool stillMissing = false, restored = false;
    for (const RepairToolItem &item : std::as_const(group.colRepairItems)) {
        // A file found on disk counts as restored only if the fix ran; one that turned up by other
        // means is no repair.
        if (File_Exists(Path_AddBackslash(item.sFolder_Installation) + item.sName))
            restored = restored || fixRan;
        else
            stillMissing = true;
    }
    // The lists are used up: another Repair needs a new Verify first, or it has no files to offer.
    m_effectsMissing.clear();
    m_effectsTexturesMissing.clear();
    if (titleStatus != 1 && !fixedAll && !restored)
        return 0;
    // With two files missing and one copied back the answer is 2, with both copied 1. A numbered
    // title with an effect file still missing also gives 2.
    return stillMissing ? 2 : 1;
}
