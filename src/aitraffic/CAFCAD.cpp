/*
 * Connects the program to an installed copy of AFCAD: finds and checks its folder, starts its two
 * programs, and installs or takes back airport files through them. Initialize settles the folder
 * and the prompting mode, and the launch methods check the folder again, asking the user for it
 * when the check fails. Removal works on what NewSourceTextFile_Read last took from the comment
 * lines of a source text, so the reading must come first. The two validation flags are refreshed
 * by each ProgramConfiguration_Validate call.
 */
#include "aitraffic/CAFCAD.h"

#include "aitraffic/modAIProgramFolders.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modRunners.h"
#include "common/modTextFiles.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QCoreApplication>

namespace {

// The text of a statement line after its keyword ("" without the keyword).
QString afcadStatementValue(const QString &line, const QString &keyword, int skip)
{
    // The search ignores case and takes the first hit. With skip 1, "; Flight Simulator
    // Airport=KSEA" has the keyword at 2 with 24 characters, so the value starts at 27, past the
    // "=".
    const int at = line.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return line.mid(at + keyword.size() + skip).trimmed();
}

// A home file name as it may be joined to the scenery folder: a bare name
// that Windows allows (it keeps accents, "[", "+", ";"), and not one of the
// two names the removal itself uses for the kept original and the replaced
// file (removing "x.tvb" would otherwise delete the original it has just put
// back).
bool afcadHomeFileName_IsBare(const QString &name)
{
    // This test comes first, so the extension test below sees only names that Windows allows.
    if (!Name_IsWindowsName(name))
        return false;
    const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    // Without a dot, lastIndexOf gives -1 and the "extension" above is the whole name. The <= 0
    // test accepts such names, and those with just a leading dot, before that text is compared.
    return name.lastIndexOf(QLatin1Char('.')) <= 0 ||
           (extension.compare(FileExt_Tvb(), Qt::CaseInsensitive) != 0 &&
            extension.compare(QStringLiteral("ORIGINAL"), Qt::CaseInsensitive) != 0);
}

} // namespace

CAFCAD::CAFCAD() = default;

// Fails silently when the folder is not valid, so it can run without a message box appearing.
bool CAFCAD::Initialize(QStatusBar *stsbarFormToUse)
{
    sProgramFolder = Registry_AFCADFolder_Get();
    sProgramWindowPrompting = Registry_WindowPrompting_Get() == 0 ? sAFCAD_NOPROMPT : sAFCAD_ALWAYSPROMPT;
    // The search runs only when no folder is stored; a stored folder that fails the check is kept.
    // The first subfolder holding the program wins and is stored for the next start.
    if (sProgramFolder.isEmpty() && !SimulatorFolder.isEmpty()) {
        for (const QString &sub : {QStringLiteral("AFCAD\\"), QStringLiteral("AFCAD2\\")}) {
            const QString folder = SimulatorFolder + sub;
            if (File_Exists(folder + AFCADExecutable())) {
                sProgramFolder = folder;
                Registry_AFCADFolder_Save(folder);
                break;
            }
        }
    }
    stsbarForm = stsbarFormToUse;
    return ProgramConfiguration_Validate(false);
}

// Sets both flags anew from the files on disk. The message is gathered in any case but shown only
// on request.
bool CAFCAD::ProgramConfiguration_Validate(bool boolShowErrorReport)
{
    const QString br2 = AIProgram_LineBreak + AIProgram_LineBreak;
    QString message;
    const QString afcad = sProgramFolder + AFCADExecutable();
    boolAFCADValidated = !sProgramFolder.isEmpty() && File_Exists(afcad);
    if (!boolAFCADValidated)
        message += afcad + QStringLiteral(" was not found.") + br2;
    // The installer is required for simulator kind 2 alone; for other kinds its flag is set
    // without looking for the file.
    if (SimulatorKind == 2) {
        const QString installer = sProgramFolder + AFInstallerExecutable();
        boolAFInstallerValidated = !sProgramFolder.isEmpty() && File_Exists(installer);
        if (!boolAFInstallerValidated)
            message += installer + QStringLiteral(" was not found.") + br2;
    } else {
        boolAFInstallerValidated = true;
    }
    const bool valid = boolAFCADValidated && boolAFInstallerValidated;
    if (boolShowErrorReport && !valid)
        MsgBox(QStringLiteral("AFCAD program configuration is not valid.") + br2 + message +
                   MessageText_PleaseSpecifyLocation(),
               vbCritical | vbOKOnly, QStringLiteral("Invalid Program Configuration"));
    return valid;
}

bool CAFCAD::ProgramLocation_Specify()
{
    const bool valid = ProgramConfiguration_Validate(false);
    bool cancelled = false;
    const QString folder = AIProgram_Folder_Ask(MessageText_PleaseSpecifyLocation(), sProgramFolder, valid, cancelled);
    if (cancelled)
        return false;
    // The check reads this member, so it is set first. A folder that fails stays here for the
    // session but is not stored.
    sProgramFolder = folder;
    if (!ProgramConfiguration_Validate(true))
        return false;
    return Registry_AFCADFolder_Save(sProgramFolder);
}

QString CAFCAD::MessageText_PleaseSpecifyLocation() const
{
    return QStringLiteral("Please specify the location where AFCAD is installed.");
}

// The user is asked only when the silent check fails, because || stops at the first success.
bool CAFCAD::folderReady()
{
    return ProgramConfiguration_Validate(false) || ProgramLocation_Specify();
}

bool CAFCAD::launchReady()
{
    // Without Wine no tool can run: asking for their folder would not help.
    sLaunchFailure = AIProgram_LaunchBlocker_Get();
    return sLaunchFailure.isEmpty() && folderReady();
}

// After a false result, a text in sLaunchFailure means that launching is blocked; an empty one
// means that the folder was not settled or the activation failed.
bool CAFCAD::Program_AFCAD_Launch()
{
    if (!launchReady())
        return false;
    return Window_Activate(sProgramFolder + AFCADExecutable(), QStringLiteral("AFCAD"), QStringLiteral("AFCAD"));
}

bool CAFCAD::Program_AFInstaller_Launch(const QString &sParms, qint32 lngWaitPeriod)
{
    if (!launchReady())
        return false;
    const bool started = Program_RunAndWait(sProgramFolder + AFInstallerExecutable(), sParms, lngWaitPeriod);
    // Handles events that piled up during the wait. Other handlers may run here, before the caller
    // gets the result.
    QCoreApplication::processEvents();
    return started;
}

// Returns false, leaving earlier results untouched, when there is no file to read. Once the file
// exists the result is true, even if reading fails; the description, home file and lines are then
// empty.
bool CAFCAD::NewSourceTextFile_Read()
{
    if (sNewSourceTextFile.isEmpty() || !File_Exists(sNewSourceTextFile))
        return false;
    sSourceTextDescription.clear();
    sSourceTextHomeFileBGLFilename.clear();
    sarrayNewSourceTextFileContents.clear();
    QStringList lines;
    if (TextFile_ReadLines(sNewSourceTextFile, lines))
        sarrayNewSourceTextFileContents = lines;
    const QString descriptionKey = QStringLiteral("Flight Simulator Airport");
    const QString homeKey = QStringLiteral("HomeFile");
    for (const QString &raw : std::as_const(sarrayNewSourceTextFileContents)) {
        const QString line = raw.trimmed();
        // Statements are taken only from lines that begin with ";". The loop does not stop at a
        // match, so a later statement replaces an earlier one.
        if (!line.startsWith(QLatin1Char(';')))
            continue;
        if (line.contains(descriptionKey, Qt::CaseInsensitive)) {
            sSourceTextDescription = afcadStatementValue(line, descriptionKey, 1);
        } else if (line.contains(homeKey, Qt::CaseInsensitive)) {
            // For ; HomeFile("AF2.bgl") the value is first ("AF2.bgl") and ends as AF2.bgl.
            // Trimming after each mark also drops blanks that stood inside the brackets.
            QString value = afcadStatementValue(line, homeKey, 0);
            for (const QString &mark : {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("\"")})
                value = value.remove(mark).trimmed();
            sSourceTextHomeFileBGLFilename = value;
        }
    }
    return true;
}

bool CAFCAD::AFCADSourceStatements_Exist() const
{
    return !sSourceTextDescription.isEmpty() && !sSourceTextHomeFileBGLFilename.isEmpty();
}

// Paths that are empty or hold control characters are left out and the rest still go ahead; with
// none left, nothing is written or started.
bool CAFCAD::NewSourceTextFile_Install(const QStringList &sNewSourceTextFiles)
{
    // One path per line: a path holding a line break or another control
    // character would hand the installer lines nobody listed.
    const auto holdsControl = [](const QString &text) {
        for (const QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return true;
        return false;
    };
    QStringList entries;
    for (const QString &file : sNewSourceTextFiles)
        if (!file.isEmpty() && !holdsControl(file))
            entries << file;
    if (entries.isEmpty() || !ProgramConfiguration_Validate(false))
        return false;
    const QString listFile = sProgramFolder + ListFileName();
    File_Delete(listFile, FileDelete_ClearAndDelete);
    TextFileFormat format;
    format.encoding = TextFileFormat::Windows1252;
    if (!TextFile_WriteLines(listFile, entries, format))
        return false;
    // An AFInstaller window still open from an earlier run is closed before the new run starts.
    QWidget *window = nullptr;
    if (Window_WaitFor(QStringLiteral("AFInstaller"), QString(), 1.0f, window))
        Window_Close(window);
    AIProgram_Status_Set(stsbarForm, sProgramWindowPrompting == sAFCAD_NOPROMPT
                                         ? QStringLiteral("Waiting for AFCAD to finish...")
                                         : QStringLiteral("Wait for AFCAD to finish then press ENTER to dismiss it..."));
    return Program_AFInstaller_Launch(sProgramWindowPrompting + QStringLiteral(" ") + ListFileName(), 60000);
}

// Puts the kept original back in place of the home file. For "AF2.bgl" the original is
// "AF2.ORIGINAL", and the replaced file is set aside under the same base name until the swap has
// succeeded.
bool CAFCAD::NewSourceTextFile_Remove()
{
    if (sNewSourceTextFile.isEmpty() || sSourceTextHomeFileBGLFilename.isEmpty())
        return false;
    // The name comes from the add-on's text: only a bare file name may be
    // joined to the simulator's scenery folder.
    const QString home = sSourceTextHomeFileBGLFilename;
    if (!afcadHomeFileName_IsBare(home))
        return false;
    const QString folder = SimulatorFolder + QStringLiteral("SCENEDB\\AFDFILES\\SCENERY\\");
    const int dot = home.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? home.left(dot) : home;
    const QString original = base + QStringLiteral(".ORIGINAL");
    const QString kept = base + QStringLiteral(".") + FileExt_Tvb();
    // Checked before any rename, so without an original the home file stays as it is.
    if (!File_Exists(folder + original))
        return false;
    // The home file moves away first to free its name for the original.
    if (!File_Rename(folder, home, kept))
        return false;
    if (!File_Rename(folder, original, home)) {
        // The home file must not be left only under its backup name.
        File_Rename(folder, kept, home);
        return false;
    }
    File_Delete(folder + kept, FileDelete_ClearAndDelete);
    return true;
}

// Replaces the lines alone; the description and home file name keep their values from the last
// read.
void CAFCAD::Array_NewSourceTextFile_FileContents_Set(const QStringList &lines)
{
    sarrayNewSourceTextFileContents = lines;
}

// The status bar, prompting mode and launch failure are not carried over; Initialize sets the
// first two on the copy.
std::shared_ptr<CAFCAD> CAFCAD::CloneAFCAD() const
{
    auto copy = std::make_shared<CAFCAD>();
    copy->boolAFCADValidated = boolAFCADValidated;
    copy->boolAFInstallerValidated = boolAFInstallerValidated;
    copy->lngKey = lngKey;
    copy->sProgramFolder = sProgramFolder;
    copy->sSourceTextDescription = sSourceTextDescription;
    copy->sNewSourceTextFile = sNewSourceTextFile;
    copy->sSourceTextHomeFileBGLFilename = sSourceTextHomeFileBGLFilename;
    copy->sarrayNewSourceTextFileContents = sarrayNewSourceTextFileContents;
    return copy;
}
