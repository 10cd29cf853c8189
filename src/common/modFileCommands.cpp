/*
 * Opens, views, plays and shows the properties of files, singly or as batches with status text and
 * progress. The public batch calls all end in runBatch, which makes a path of each entry and hands
 * it to the matching single-file routine; that one checks the file and passes it to the installed
 * windows object, or to a default that only opens documents. Program files are refused on opening,
 * and their folder is shown instead. The refusal text and the current batch's status bar are
 * shared state that runBatch sets up and puts back.
 */
#include "common/modFileCommands.h"

#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "platform/Shell.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"

namespace {

// Desktop documents, nothing else: the default when no windows are installed.
class DesktopOnlyWindows : public IFileCommandWindows
{
public:
    void pictureShow(const QString &) override {}
    void archiveShow(const QString &) override {}
    void propertiesShow(const QString &, QWidget *) override {}
    // Reports success without playing anything; status texts still appear, through the base class.
    bool soundPlay(const QString &, bool) override { return true; }
    bool documentOpen(const QString &hostPath) override { return Shell_Document_Open(hostPath); }
};

DesktopOnlyWindows gDefaultWindows;
// Null means that the default object above is used. The installed object is not owned here and
// must outlive its use.
IFileCommandWindows *gWindows = nullptr;

IFileCommandWindows &windows()
{
    return gWindows ? *gWindows : gDefaultWindows;
}

// The text of a refused program file, kept so that a batch can leave it in
// "Primary" after its own texts are cleared.
QString gLastRefusal;

void statusText(QStatusBar *bar, const QString &text)
{
    windows().statusText(bar, text);
}

// The verb is a past participle, as in "was not opened because the file was not found".
void fileAccessError(const QString &path, const QString &verb)
{
    MsgBox(QLatin1Char('\'') + path + QStringLiteral("' was not ") + verb
               + QStringLiteral(" because the file was not found."),
           vbCritical, QStringLiteral("File Access Error"));
}

// A program file is never started: its folder is shown instead.
// The bar of the batch running now (none: the main window's).
QStatusBar *gBatchBar = nullptr;

// True means the file was dealt with and the caller must stop. The text is shown after the folder
// has been opened, and also kept for the end of a batch.
bool refuseProgram(const QString &path)
{
    if (!File_IsRefusedProgram(path))
        return false;
    gLastRefusal = FileCommand_ProgramRefused_Text(path);
    Folder_Explore(Path_GetFolder(path));
    statusText(gBatchBar, gLastRefusal);
    return true;
}

enum class Batch { Open, Properties, Play, View };

// With inFolder the entries are names that are joined to folder directly, so folder must end with
// "\". Otherwise they are whole paths and folder is ignored. Only Open uses mode, and only
// Properties uses owner.
void runBatch(Batch kind, const QStringList &entries, const QString &folder, bool inFolder, qint16 mode,
              QWidget *owner, QStatusBar *bar, CProgressBarEx *progress)
{
    const int count = int(entries.size());
    gLastRefusal.clear();
    // Remembered so that a batch started during another one gives the outer batch its bar back.
    QStatusBar *const outerBar = gBatchBar;
    gBatchBar = bar;
    ProgressBarEx_Start(progress, 0, count, QString(), QString());
    const bool sounds = kind == Batch::Play;
    // One sound plays without waiting and needs no hourglass; from two on, each is played with
    // wait set, as the call below shows.
    const bool hourglass = sounds && count > 1;
    if (hourglass)
        MousePointer_Set(11);
    for (int i = 0; i < count; ++i) {
        // A file to view, play or show the properties of in a folder is
        // named as the entry gives it, whole: the part after a "\" in it
        // may name another file of the folder. Open takes that part.
        const bool whole = inFolder && kind != Batch::Open;
        const QString name = whole ? entries.at(i) : Path_GetFileName(entries.at(i));
        // Capitals are for display only; the path below is built from the unchanged name.
        const QString shown = inFolder && kind != Batch::Open ? name : String_Capitalize(name);
        switch (kind) {
        case Batch::Open:
            statusText(bar, QStringLiteral("Opening ") + shown + QStringLiteral("..."));
            break;
        case Batch::Properties:
            statusText(bar, QStringLiteral("Processing ") + shown + QStringLiteral("..."));
            break;
        case Batch::Play:
            statusText(bar, QStringLiteral("Playing ") + shown + QStringLiteral("..."));
            break;
        case Batch::View:
            statusText(bar, QStringLiteral("Viewing '") + shown + QStringLiteral("'..."));
            break;
        }
        // Counts the entry before its work is done, and counts empty entries too, so the bar
        // reaches count in any case.
        ProgressBarEx_Value_Set(progress, i + 1, QString());
        const QString target = inFolder ? name : entries.at(i);
        if (!Value_HasContent(target))
            continue;
        const QString path = inFolder ? folder + name : target;
        switch (kind) {
        case Batch::Open: File_OpenWithAssociatedProgram(path, mode); break;
        case Batch::Properties: File_Properties_Show(path, owner); break;
        case Batch::Play: File_Play(path, count > 1); break;
        case Batch::View: File_View(path); break;
        }
    }
    ProgressBarEx_Stop(progress, true, QString(), true);
    // Clears the last "Opening..." text, or shows the refusal when there was one; of several
    // refusals the last is seen.
    statusText(bar, gLastRefusal);
    if (hourglass)
        MousePointer_Set(0);
    gBatchBar = outerBar;
}

} // namespace

// Ignores the bar it is given and writes to the program's own panel. A windows object that can
// tell bars apart overrides this.
void IFileCommandWindows::statusText(QStatusBar *, const QString &text)
{
    ControlStatusBar_PanelText_Set(text);
}

// Hands back the former object, which may be null, so that a caller can reinstall it later;
// passing null returns to the default.
IFileCommandWindows *FileCommandWindows_Install(IFileCommandWindows *installed)
{
    IFileCommandWindows *before = gWindows;
    gWindows = installed;
    return before;
}

IFileCommandWindows *FileCommandWindows_Get()
{
    // Unlike the result of installing, this is not null: the default object stands in.
    return &windows();
}

QString FileCommand_ProgramRefused_Text(const QString &path)
{
    return QLatin1Char('\'') + Path_GetFileName(path)
           + QStringLiteral("' is a program file and was not started; its folder is shown instead.");
}

// Translates a requested method into the mode that opening understands: 1 stays 1, 2 becomes 0, 3
// becomes 2, and anything else takes the stored setting.
qint16 FileOpenType_Get(qint16 requestedMethod)
{
    switch (requestedMethod) {
    case 1: return 1;
    case 2: return 0;
    case 3: return 2;
    default: return Registry_FileOpenType_Get();
    }
}

void File_OpenWithAssociatedProgram(const QString &pathIn, qint16 mode)
{
    const QString path = PathText_Trim(pathIn);
    // A path ending in "\" names a folder and gets the same message as a missing file.
    if (!File_Exists(path) || path.endsWith(QLatin1Char('\\'))) {
        fileAccessError(path, QStringLiteral("opened"));
        return;
    }
    // Comes before mode is looked at, so no mode gets past the refusal.
    if (refuseProgram(path))
        return;
    const bool hasExtension = !File_GetExtension(path).isEmpty();
    // Mode 1 chooses the program's own window, 0 and 2 the registered application; other modes
    // follow UseRegisteredAppsDuringOpens. The choice matters for archives alone: a picture goes
    // to documentOpen even with mode 1.
    const bool ownChoice = hasExtension && (mode == 1 || (mode != 0 && mode != 2 && !UseRegisteredAppsDuringOpens));
    if (ownChoice && File_IsArchive(path)) {
        windows().archiveShow(path);
        return;
    }
    windows().documentOpen(FilePath_Host(path));
}

bool File_IsRefusedProgram(const QString &path)
{
    // Either test is enough to refuse; the second runs only when the first says no.
    return File_IsExecutable(path) || File_IsProgramByContent(path);
}

void File_View(const QString &path)
{
    if (Path_GetFileName(path).isEmpty())
        return;
    // Archives are tested first, so a file that passes both tests is shown as an archive. A file
    // of neither kind is skipped without a message.
    if (File_IsArchive(path))
        windows().archiveShow(PathText_Trim(path));
    else if (File_IsImage(path))
        windows().pictureShow(PathText_Trim(path));
}

void File_Play(const QString &pathIn, bool wait)
{
    const QString path = PathText_Trim(pathIn);
    // Files of other kinds are passed over silently; the message box is for a missing wave file.
    if (!File_IsWave(path))
        return;
    if (!File_Exists(path)) {
        fileAccessError(path, QStringLiteral("played"));
        return;
    }
    windows().soundPlay(path, wait);
}

void File_Properties_Show(const QString &path, QWidget *owner)
{
    windows().propertiesShow(PathText_Trim(path), owner);
}

void Folder_Explore(const QString &folder)
{
    const QString f = PathText_Trim(folder);
    // A blank or missing folder is ignored without a message, so a refused program file still gets
    // its status text.
    if (f.isEmpty() || !Folder_Exists(Path_AddBackslash(f)))
        return;
    // Goes straight to documentOpen, as the single-file routine rejects paths that end in "\".
    windows().documentOpen(FilePath_Host(Path_AddBackslash(f)));
}

// The same mode applies to every name, and each file is checked when its turn comes, so a missing
// one does not stop the rest.
void Files_InFolder_Open(const QStringList &names, const QString &folder, qint16 mode, QStatusBar *bar,
                         CProgressBarEx *progress)
{
    runBatch(Batch::Open, names, folder, true, mode, nullptr, bar, progress);
}

void Files_Open(const QStringList &paths, qint16 mode, QStatusBar *bar, CProgressBarEx *progress)
{
    runBatch(Batch::Open, paths, QString(), false, mode, nullptr, bar, progress);
}

void Files_InFolder_Properties_Show(const QStringList &names, const QString &folder, QWidget *owner, QStatusBar *bar,
                                    CProgressBarEx *progress)
{
    runBatch(Batch::Properties, names, folder, true, 0, owner, bar, progress);
}

void Files_Properties_Show(const QStringList &paths, QWidget *owner, QStatusBar *bar, CProgressBarEx *progress)
{
    runBatch(Batch::Properties, paths, QString(), false, 0, owner, bar, progress);
}

// Two or more names make every sound wait, and the hourglass stays up until the last one.
void Files_InFolder_Play(const QStringList &names, const QString &folder, QStatusBar *bar, CProgressBarEx *progress)
{
    runBatch(Batch::Play, names, folder, true, 0, nullptr, bar, progress);
}

void Files_Play(const QStringList &paths, QStatusBar *bar, CProgressBarEx *progress)
{
    runBatch(Batch::Play, paths, QString(), false, 0, nullptr, bar, progress);
}

void Files_InFolder_View(const QStringList &names, const QString &folder, QStatusBar *bar, CProgressBarEx *progress)
{
    runBatch(Batch::View, names, folder, true, 0, nullptr, bar, progress);
}

void Files_View(const QStringList &paths, QStatusBar *bar, CProgressBarEx *progress)
{
    runBatch(Batch::View, paths, QString(), false, 0, nullptr, bar, progress);
}
