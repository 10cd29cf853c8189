/*
 * Adds flight-plan statements to the master source file or takes them out, then starts the
 * compile. Both jobs run in the same order: back up the master, make sure its lines are in memory,
 * work out the new content, write it, launch the compiler. The lines in memory belong together
 * with the date and size stored for them, and masterFile_Write compares that stamp with the disk
 * to notice outside changes. A failed write or launch puts this run's backup back.
 */
#include "aitraffic/CTrafficTools.h"

#include "aitraffic/modAIProgramFolders.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modTextFiles.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The backup beside the master file: its name without extension + ".tvb".
QString masterFile_BackupPath(const QString &master)
{
    // A dot counts when it follows the last backslash: C:\TT\Plans.txt loses its .txt, while
    // C:\T.T\Plans stays whole because that dot belongs to the folder.
    const int slash = master.lastIndexOf(QLatin1Char('\\'));
    const int dot = master.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? master.left(dot) : master;
    return base + QStringLiteral(".") + FileExt_Tvb();
}

std::function<void()> &masterFile_BeforeWriteHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void CTrafficTools::MasterFile_BeforeWrite_Hook_Set(std::function<void()> hook)
{
    masterFile_BeforeWriteHook() = std::move(hook);
}

bool CTrafficTools::sFlightPlans_IndexValuesToNotProcess_ValidData() const
{
    return !(sFlightPlans_IndexValuesToNotProcess.isEmpty() ||
             (sFlightPlans_IndexValuesToNotProcess.size() == 1 && sFlightPlans_IndexValuesToNotProcess.first().isEmpty()));
}

// A list holding one empty string is a placeholder: the first statement overwrites that entry,
// which avoids a blank first line, and later ones are appended.
void CTrafficTools::FlightPlansStatements_InstallDataFile_Compile(QStringList &sFlightPlans)
{
    for (int i = 0; i < sarrayFlightPlansStatements.size(); ++i) {
        if (!FlightPlan_ProcessFlag_Get(i))
            continue;
        if (sFlightPlans.size() == 1 && sFlightPlans.first().isEmpty())
            sFlightPlans.first() = sarrayFlightPlansStatements.at(i);
        else
            sFlightPlans << sarrayFlightPlansStatements.at(i);
    }
}

// False has two meanings: with no non-empty line nothing is written and sErrorMessage stays as it
// was, while a failed write sets it.
bool CTrafficTools::FlightPlansStatements_InstallDataFile_Write(const QStringList &sarrayFlightPlans)
{
    QStringList lines;
    for (const QString &line : sarrayFlightPlans)
        if (!line.isEmpty())
            lines << line;
    if (lines.isEmpty())
        return false;
    if (!File_WriteLines(sFlightPlansInstallDataFile, lines, false)) {
        sErrorMessage = QStringLiteral("Could not write Traffic Tools install data file.");
        return false;
    }
    return true;
}

void CTrafficTools::FlightPlansStatements_InstallDataFile_Delete()
{
    if (!sFlightPlansInstallDataFile.isEmpty())
        File_Delete(sFlightPlansInstallDataFile, FileDelete_ClearAndDelete);
}

bool CTrafficTools::masterFile_Backup(const QString &master)
{
    // The copy is left writable: a backup of a read-only master must not
    // stop every later backup from replacing it.
    return File_Exists(master) && File_Copy_ClearAttributes(master, masterFile_BackupPath(master));
}

void CTrafficTools::masterFile_Restore(const QString &master, bool backupMade)
{
    // Only a backup this run made is put back: an older one would undo
    // changes made since.
    if (backupMade)
        File_Copy(masterFile_BackupPath(master), master);
}

// dropLines holds positions in sarrayFlightPlansMasterSourceTextFileContents. MasterDeclined means
// the user refused and the file is untouched; MasterNotWritten makes the callers restore the
// backup.
int CTrafficTools::masterFile_Write(const QSet<int> &dropLines)
{
    const QString master = sProgramFolder + sFLIGHTPLANSSOURCEFILENAME;
    if (sarrayFlightPlansMasterSourceTextFileContents.isEmpty())
        return MasterNotWritten;
    if (const std::function<void()> &hook = masterFile_BeforeWriteHook())
        hook();
    // A missing file raises the same question as a changed date or size. No is the default button,
    // so a hasty Enter keeps the file.
    const QFileInfo info(HostPath_FromProgramPath(master));
    if (!info.isFile() || info.lastModified() != dteFlightPlansMasterSourceTextFileLastRead ||
        info.size() != lngFlightPlansMasterSourceTextFileLastSize) {
        if (MsgBox(sFLIGHTPLANSSOURCEFILENAME + QStringLiteral(" was modified since it was last read. Continue anyway?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirm Action")) != vbYes)
            return MasterDeclined;
    }
    QStringList kept;
    for (int i = 0; i < sarrayFlightPlansMasterSourceTextFileContents.size(); ++i) {
        const QString &line = sarrayFlightPlansMasterSourceTextFileContents.at(i);
        // Blank lines are left out too but still count in i: with A, blank, B, C and dropLines
        // {2}, A and C are written.
        if (!line.isEmpty() && !dropLines.contains(i))
            kept << line;
    }
    // The file is replaced whole through a temporary file: a failed write
    // leaves it as it was. It keeps the encoding and line ends it was read
    // with, so that the lines nobody dropped come back byte for byte.
    TextFileFormat format;
    QStringList current;
    if (!TextFile_ReadLines(master, current, &format))
        format = TextFileFormat();
    return TextFile_WriteLines(master, kept, format) ? MasterWritten : MasterNotWritten;
}

bool CTrafficTools::masterFile_Compile(const QString &master, bool backupMade)
{
    // The master is already written here, so a failed launch takes the new content back out
    // through the backup. The callers emptied the lines in memory before this call, which makes
    // the next read fetch the restored file.
    const bool started = Program_TTools_LaunchToCompile();
    if (!started) {
        sErrorMessage =
            AIProgram_Failure_Text(QStringLiteral("Could not compile source files."), sLaunchFailure);
        masterFile_Restore(master, backupMade);
    }
    AIProgram_Status_Set(stsbarForm, QString());
    return started;
}

bool CTrafficTools::FlightPlansMasterSourceTextFile_Install()
{
    const QString master = sProgramFolder + sFLIGHTPLANSSOURCEFILENAME;
    if (!FlightPlansStatements_Exist()) {
        sErrorMessage = QStringLiteral("Nothing to add to '") + master + QStringLiteral("'.");
        return false;
    }
    const bool backupMade = masterFile_Backup(master);
    if (!FlightPlansMasterSourceTextFile_Read())
        return false;
    sFlightPlans_IndexValuesToNotProcess.clear();
    // The statements join the list in memory before the write, so a refused or failed write must
    // put this state back. Otherwise the next read could take the list as current, and a second
    // install would add the statements twice.
    const QStringList before = sarrayFlightPlansMasterSourceTextFileContents;
    sarrayFlightPlansMasterSourceTextFileContents << sarrayFlightPlansStatements;
    const int written = masterFile_Write({});
    if (written == MasterWritten) {
        // The lines in memory no longer match the file's date and size.
        sarrayFlightPlansMasterSourceTextFileContents.clear();
        return masterFile_Compile(master, backupMade);
    }
    sarrayFlightPlansMasterSourceTextFileContents = before;
    if (written == MasterDeclined)
        return false;
    masterFile_Restore(master, backupMade);
    sErrorMessage = QStringLiteral("'") + master + QStringLiteral("' could not be written.");
    return false;
}

// Picks the lines to drop in one of two ways: pre-cached flags name statements by position,
// otherwise each statement is searched for in the master. The write and restore steps then match
// the install. With boolCompileAfterWrite false, success means the file was written.
bool CTrafficTools::FlightPlansMasterSourceTextFile_Remove(bool boolKeysArePreCached, bool boolCompileAfterWrite)
{
    const QString master = sProgramFolder + sFLIGHTPLANSSOURCEFILENAME;
    if (!FlightPlansStatements_Exist()) {
        sErrorMessage = QStringLiteral("Nothing to remove from '") + master + QStringLiteral("'.");
        return false;
    }
    const bool backupMade = masterFile_Backup(master);
    if (!FlightPlansMasterSourceTextFile_Read())
        return false;
    const QString notModified = QStringLiteral("'") + master + QStringLiteral("' could not be modified.");
    QSet<int> drop;
    if (boolKeysArePreCached) {
        // A flag is the position of a statement among the flight-plan lines of
        // the master file; the line found there must still read the same.
        QList<int> planLines;
        for (int i = 0; i < sarrayFlightPlansMasterSourceTextFileContents.size(); ++i) {
            qint32 counter = 0;
            const QString line = sarrayFlightPlansMasterSourceTextFileContents.at(i).trimmed();
            if (!line.isEmpty() && FlightPlan_IsAFlightPlansStatement(line, counter, false))
                planLines << i;
        }
        for (const QString &flag : std::as_const(sFlightPlans_IndexValuesToNotProcess)) {
            bool number = false;
            const int key = flag.toInt(&number);
            if (flag.isEmpty())
                continue;
            // One flag that does not fit ends the removal before the file is touched, since a
            // shifted position would delete a different plan. The comparison includes case.
            if (!number || key < 0 || key >= planLines.size() || key >= sarrayFlightPlansStatements.size() ||
                sarrayFlightPlansMasterSourceTextFileContents.at(planLines.at(key)).trimmed() !=
                    sarrayFlightPlansStatements.at(key)) {
                sErrorMessage = notModified;
                return false;
            }
            drop.insert(planLines.at(key));
        }
    } else {
        for (const QString &statement : std::as_const(sarrayFlightPlansStatements)) {
            // Searching from the end takes the last equivalent line first, and lines already in
            // drop are skipped: two equal statements with matches at 4 and 9 drop 9, then 4.
            for (int i = sarrayFlightPlansMasterSourceTextFileContents.size() - 1; i >= 0; --i) {
                if (drop.contains(i))
                    continue;
                if (FlightPlanStatements_AreEquivalent(sarrayFlightPlansMasterSourceTextFileContents.at(i).trimmed(),
                                                       statement)) {
                    FlightPlan_ProcessFlag_Set(i, false);
                    drop.insert(i);
                    break;
                }
            }
        }
        for (const QString &flag : std::as_const(sFlightPlans_IndexValuesToNotProcess))
            if (!flag.isEmpty())
                drop.insert(flag.toInt());
    }
    const int written = masterFile_Write(drop);
    if (written == MasterWritten) {
        sarrayFlightPlansMasterSourceTextFileContents.clear();
        return boolCompileAfterWrite ? masterFile_Compile(master, backupMade) : true;
    }
    if (written == MasterDeclined)
        return false;
    masterFile_Restore(master, backupMade);
    sErrorMessage = QStringLiteral("'") + master + QStringLiteral("' could not be written.");
    return false;
}
