/*
 * Asks for a new folder name, checks it against rules that depend on the item kind, and moves or
 * renames the folder on disk. The prompt and the move are separate steps: the prompt only returns
 * the pieces of the path, and the caller joins them and asks for the move. The install function
 * hands the content managers a single object whose methods forward to the free functions here, and
 * gives them the naming check as a callable. Folder paths travel with a trailing "\" throughout,
 * and comparisons of names ignore letter case except where a pure case change is the point.
 */
#include "install/modItemFolderRename.h"

#include "common/modAircraftPaths.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "install/modAddonWindowOpeners.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/frmItem_Rename.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

const QChar ItemFolder_Separator = QLatin1Char('\\');

// Windows' "already exists": the target of a rename is taken.
constexpr int FolderRename_TargetExistsCode = 183;

// The two kinds whose folder name is tied to the type word when they belong to an aircraft.
// Aircraft and scenery folders have no such tie.
bool folderKind_IsPanelOrSound(qint32 kind)
{
    return kind == 1 || kind == 4;
}

// The parts of a folder path given with a trailing "\".
QStringList folderRename_Parts(const QString &name)
{
    // The trailing "\" has to go before the split, which keeps empty parts: "B737\panel\" would
    // otherwise give a third, empty part, and the naming check refuses empty parts.
    QString n = name;
    if (n.endsWith(ItemFolder_Separator))
        n.chop(1);
    return n.split(ItemFolder_Separator);
}

// The folder path as the file system makes it: Windows drops the trailing
// dots and blanks of every name ("B737." is made as "B737"), so the managers
// must store that form, not the typed one.
QString folderRename_AsMade(const QString &path)
{
    // "B737.\panel. " becomes "B737\panel". A trailing "\" survives, since the empty last part it
    // yields is joined back on.
    QStringList parts = path.split(ItemFolder_Separator);
    for (QString &part : parts)
        part = Name_TrimTrailingDotsBlanks(part);
    return parts.join(ItemFolder_Separator);
}

// Shows the rules for one of three cases. Kind 0 is tested before standalone, so an aircraft gets
// its own text whatever the flag says.
void namingRules_Show(qint32 kind, bool standalone)
{
    const QString word = AddonType_Name_Get(kind);
    const QString upper = word.toUpper();
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    if (kind == 0) {
        text = QStringLiteral("For ") + word + QStringLiteral(":") + crlf + crlf
               + QStringLiteral("- You cannot move the folder.");
    } else if (standalone) {
        text = QStringLiteral("For standalone ") + word + QStringLiteral("s:") + crlf + crlf
               + QStringLiteral("- You cannot move the folder outside of ") + SimulatorName_Get(3)
               + QStringLiteral("'s \\Aircraft branch.");
    } else {
        text = QStringLiteral("For ") + word + QStringLiteral("s defined as part of an aircraft:") + crlf + crlf
               + QStringLiteral("- You cannot move the folder.") + crlf + QStringLiteral("- You must name the ") + word
               + QStringLiteral(" folder '") + upper + QStringLiteral("', or '") + upper
               + QStringLiteral(".x' where x is 1, 2, 3, etc.");
    }
    MsgBox(text, vbInformation, QStringLiteral("Naming Rules"));
}

// The rename window and the move on disk for the content managers.
class ItemFolderRenamer final : public ISceneryFolderRenamer
{
public:
    bool ItemFolder_NewName_Prompt(const QString &itemPath, int addonKind, const NameValidator &validator,
                                   bool standAlone, QStatusBar *statusBar, QString &pathBefore,
                                   QString &currentPortion, QString &newPortion) override
    {
        // Calling an empty std::function throws, so a missing validator is turned into one that
        // accepts everything. Capturing by reference holds because the dialog is created, shown
        // and destroyed within this call.
        const ItemFolderNameValidator dialogValidator = [&validator](QString &typed, QString &message,
                                                                     QString &original) {
            return !validator || validator(typed, message, original);
        };
        // The free function takes the flag by reference and clears it for an aircraft. The
        // interface passes it by value, so that change ends in this copy.
        bool standalone = standAlone;
        return ::ItemFolder_NewName_Prompt(itemPath, addonKind, dialogValidator, standalone, statusBar, pathBefore,
                                           currentPortion, newPortion);
    }

    bool ItemFolder_RenameOrMove(const QString &oldFolder, const QString &newFolder, QStatusBar *statusBar) override
    {
        // The "::" is essential: without it the name resolves to this method, which has the same
        // parameters, and the call would recurse without end.
        return ::ItemFolder_RenameOrMove(oldFolder, newFolder, statusBar);
    }
};

} // namespace

// Splits the item's path into a fixed front (parent) and a renamable part, lets the user edit all
// or the end of the latter, and returns the new text without touching the disk. A false result
// covers refusal, cancelling and an unchanged name alike; the status bar tells which.
bool ItemFolder_NewName_Prompt(const QString &itemPath, qint32 kind, const ItemFolderNameValidator &validator,
                               bool &standalone, QStatusBar *statusBar, QString &parent, QString &renamablePart,
                               QString &newFolder)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function ItemFolder_NewName_Prompt"));
    // Cleared before the first return, so an early refusal does not leave values of an earlier
    // call in the caller's strings.
    newFolder.clear();
    parent.clear();
    renamablePart.clear();
    if (FlightSimulator_Window_Exists()) {
        SceneryStatusBar_Text_Set(statusBar, QStringLiteral("Cannot rename folder when ") + SimulatorName_Get(3)
                                                 + QStringLiteral(" is running."));
        return false;
    }
    if (kind == 0)
        standalone = false;
    const QString caption = kind == 0 ? QStringLiteral("Rename Folder") : QStringLiteral("Rename/Move Folder");

    QString editable;
    QString aircraftFolder; // kept in front of a panel or sound set of an aircraft
    if (kind == 2) {
        // Scenery offers its whole path, so parent stays empty here and the check for empty
        // portions below applies to the other kinds only.
        renamablePart = Path_AddBackslash(itemPath);
        editable = renamablePart;
    } else {
        // The aircraft category folders tell where the aircraft's own folder begins.
        if (AircraftFolders.isEmpty())
            AircraftFolders_Load();
        renamablePart = AircraftPath_Part_Get(itemPath, 6);
        const QString folder = Path_GetFolder(itemPath);
        // The renamable part ends the folder: the parent is what is in front
        // of that occurrence, not of the first one ("Planes\" under "Airplanes\").
        if (!renamablePart.isEmpty() && folder.endsWith(renamablePart, Qt::CaseInsensitive))
            parent = folder.left(folder.size() - renamablePart.size());
        // For a folder ending in "B737\panel\" the renamable part has 11 characters, and parent is
        // the folder without those last 11. If the folder does not end in that part, parent stays
        // empty and the prompt is refused below.
        editable = renamablePart;
        if (!renamablePart.isEmpty() && !parent.isEmpty() && folderKind_IsPanelOrSound(kind) && !standalone) {
            // With "B737\panel\" the cut is at 4: "B737\" is held back and "panel\" is offered.
            // When the only separator is the last one, as in "B737\", nothing is left to edit and
            // the next check refuses it.
            const qsizetype cut = renamablePart.indexOf(ItemFolder_Separator);
            aircraftFolder = renamablePart.left(cut + 1);
            editable = renamablePart.mid(cut + 1);
        }
        if (renamablePart.isEmpty() || parent.isEmpty() || editable.isEmpty()) {
            SceneryStatusBar_Text_Set(statusBar, QStringLiteral("Internal error: folder portion is empty."));
            return false;
        }
    }

    bool result = false;
    QString message;
    guard.step([&] {
        std::unique_ptr<frmItem_Rename> dialog(new frmItem_Rename);
        // The unique_ptr owns the dialog. If closing deleted it as well, the reads of its result
        // below would touch freed memory and it would be deleted twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->InitializeForm(editable, caption,
                               QStringLiteral("Enter a new folder name for this ") + AddonType_Name_Get(kind)
                                   + QStringLiteral("."),
                               validator);
        dialog->Form_ShowModal();
        if (dialog->mboolExitTypeCancel) {
            message = QStringLiteral("Rename aborted.");
        } else {
            // "/" separates folders as "\" does; the managers store what is returned.
            QString typed = dialog->sItemName;
            // The order matters: "/" must become "\" before the path is split into names to trim,
            // and the "\" is added last so that the text compares with editable, which ends in
            // one. "panel.2/" and "panel.2" both arrive as "panel.2\".
            typed.replace(QLatin1Char('/'), ItemFolder_Separator);
            typed = folderRename_AsMade(typed);
            Path_AddBackslash_InPlace(typed);
            // A name that differs only in letter case counts as unchanged, and so does "panel."
            // for "panel\", since its dot was dropped above.
            if (typed.compare(editable, Qt::CaseInsensitive) != 0) {
                result = true;
                newFolder = typed;
            } else {
                message = QStringLiteral("Folder was not changed.");
            }
        }
        dialog->mboolPerformTrueUnload = true;
        dialog->Form_Unload();
        Busy_Yield();
    });
    // Puts back the held part: "B737\" and "panel.2\" give "B737\panel.2\", which replaces the
    // whole of renamablePart and not just the edited end.
    if (result && !aircraftFolder.isEmpty())
        newFolder = aircraftFolder + newFolder;
    if (!message.isEmpty())
        SceneryStatusBar_Text_Set(statusBar, message);
    return result && guard.ok();
}

bool ItemFolder_NewName_Validate(qint32 kind, bool &standalone, QString &newName, QString &message,
                                 const QString &oldName)
{
    // Must come before the standalone exit further down, which would otherwise let an aircraft
    // folder move to another depth.
    if (kind == 0)
        standalone = false;
    message.clear();
    if (newName.trimmed().isEmpty()) {
        namingRules_Show(kind, standalone);
        message = QStringLiteral("Enter a valid folder name.");
        return false;
    }
    QString cleaned;
    if (!Name_Validate(newName, false, cleaned)) {
        message = QStringLiteral("Please enter a valid folder name.");
        return false;
    }
    newName.replace(QLatin1Char('/'), ItemFolder_Separator);
    Path_AddBackslash_InPlace(newName);
    // Split only after "/" has been replaced and the "\" added, so each folder level is one part
    // whichever separator was typed.
    const QStringList parts = folderRename_Parts(newName);
    bool leavesBranch = newName.contains(QLatin1Char(':'));
    for (const QString &part : parts) {
        // "...", ". ." and the like lose their dots and blanks on disk: an
        // empty part, as "." and ".." are.
        const QString p = part.trimmed();
        // A doubled separator lands here too: "a\\b\" splits into "a", an empty part and "b".
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..")
            || Name_TrimTrailingDotsBlanks(part).isEmpty())
            leavesBranch = true;
    }
    if (leavesBranch) {
        namingRules_Show(kind, standalone);
        message = standalone ? QStringLiteral("The folder must exist under ") + SimulatorName_Get(3)
                                   + QStringLiteral("'s \\Aircraft branch.")
                             : QStringLiteral("You cannot move the folder.");
        return false;
    }
    // A standalone item may change its depth and take any name below its branch. The rules from
    // here on bind the others.
    if (standalone)
        return true;
    // The same number of levels means the folder stays where it is: "panel\" to "panel.2\" is one
    // part each, while "old\panel\" has two and is refused as a move.
    if (parts.size() != folderRename_Parts(Path_AddBackslash(oldName)).size()) {
        namingRules_Show(kind, standalone);
        message = QStringLiteral("You cannot move the folder.");
        return false;
    }
    if (kind == 0 || !folderKind_IsPanelOrSound(kind))
        return true;
    const QString word = AddonType_Name_Get(kind);
    // newName already ends in "\", hence the separator in the exact match. The prefix match takes
    // six characters, a five-letter word and its dot: "panel.2\" yields "panel." and passes,
    // "panels\" yields "panels" and does not.
    if (newName.compare(word + ItemFolder_Separator, Qt::CaseInsensitive) == 0
        || newName.left(6).compare(word + QLatin1Char('.'), Qt::CaseInsensitive) == 0)
        return true;
    namingRules_Show(kind, standalone);
    const QString upper = word.toUpper();
    message = QStringLiteral("You must name the ") + word + QStringLiteral(" folder '") + upper
              + QStringLiteral("', or '") + upper + QStringLiteral(".x' where x is 1, 2, 3, etc.");
    return false;
}

// Two routes: a free target goes through Folder_Move, while an existing one is accepted only as
// the same folder in another letter case.
bool ItemFolder_RenameOrMove(const QString &fromFolder, const QString &toFolder, QStatusBar *statusBar)
{
    // Returns false itself, so each failure is reported and ended by one return statement.
    const auto failed = [&](int code) {
        SceneryStatusBar_Text_Set(statusBar, QStringLiteral("Could not move or rename folder. Error code: ")
                                                 + QString::number(code));
        return false;
    };
    const QString from = Path_AddBackslash(fromFolder);
    const QString to = Path_AddBackslash(toFolder);
    // A plain file of that name also takes the place. It is looked up without the trailing "\",
    // which marks a folder path.
    if (Folder_Exists(to) || File_Exists(Path_WithoutBackslash(to))) {
        // Only the folder itself under another letter case may be renamed
        // onto "itself".
        const QString fromHost = QFileInfo(HostPath_FromProgramPath(from)).canonicalFilePath();
        // A canonical path has its links resolved and is empty for something that does not exist.
        const QString toHost = QFileInfo(HostPath_FromProgramPath(to)).canonicalFilePath();
        const QString newLast = folderRename_Parts(to).constLast();
        // The empty test stops two missing paths from counting as equal. The name test is needed
        // as well: a link "panel.2" to the folder "panel" has the same canonical path, yet it is
        // another entry and must not be taken for a case change.
        if (fromHost.isEmpty() || fromHost != toHost
            || folderRename_Parts(from).constLast().compare(newLast, Qt::CaseInsensitive) != 0)
            return failed(FolderRename_TargetExistsCode);
        // Both names are identical to the letter, so there is nothing to rename and the call
        // succeeds.
        if (folderRename_Parts(from).constLast() == newLast)
            return true;
        // The folder's own entry is renamed where it lies: a folder linked in
        // from elsewhere stays a link, and its target keeps its name.
        const QFileInfo entry(HostPath_FromProgramPath(Path_WithoutBackslash(from)));
        // An empty entry name, as for a root folder, gives nothing to rename. The rename uses bare
        // names relative to the parent folder, so only this last name can change.
        if (entry.fileName().isEmpty() || !QDir(entry.absolutePath()).rename(entry.fileName(), newLast))
            return failed(5);
        Drives_Cache_Invalidate(entry.absolutePath());
        return true;
    }
    QString target = to;
    int code = 0;
    // A failure that left the code at 0 is reported as 5, so the message does not show 0 for a
    // move that failed.
    if (!Folder_Move(from, target, code))
        return failed(code == 0 ? 5 : code);
    return true;
}

void ItemFolderRenamer_Install()
{
    // Static because only its address is handed over; the object has to outlive this call.
    static ItemFolderRenamer renamer;
    SceneryFolderRenamer_Install(&renamer);
    // The lambda's standalone is a copy, so clearing it for an aircraft is not seen by the content
    // manager.
    ContentManagerServices_Get().ItemFolder_NewName_Validate =
        [](int kind, bool standalone, QString &proposedName, QString &message, const QString &originalName) {
            return ItemFolder_NewName_Validate(kind, standalone, proposedName, message, originalName);
        };
}
