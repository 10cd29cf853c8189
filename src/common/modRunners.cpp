/*
 * Starts programs and serves the user interface with window, pointer, clipboard, font, help,
 * results and log routines. Paths arrive as program paths and are turned into host paths before a
 * file is touched. Window searches see only the top-level widgets of this application.
 * HourglassCount is shared by MousePointer_Set and ProcessResults_Show, and the help service and
 * results function must be installed before the code that relies on them can use them.
 */
#include "common/modRunners.h"

#include "common/HTMLHelp.h"
#include "common/modErrors.h"
#include "common/modStatus.h"
#include "platform/Drives.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "startup/modGlobals_App.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <cmath>

// Number of hourglass requests still open. MousePointer_Set keeps it between 0 and 32767.
qint16 HourglassCount = 0;

namespace {

// Not owned here: nothing in this code deletes it, so the installer must keep it alive while it is
// installed.
IHelpService *g_help = nullptr;
ProcessResultsFunction g_results;

// Keeps the final "\". A bare name gives "", and Program_Run then passes on no folder.
QString programFolderOf(const QString &programPath)
{
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : programPath.left(slash + 1);
}

QString fileNameOf(const QString &programPath)
{
    const qsizetype slash = std::max(programPath.lastIndexOf(QLatin1Char('\\')), programPath.lastIndexOf(QLatin1Char('/')));
    return programPath.mid(slash + 1);
}

// Add-on archives are unpacked below the program's temporary folder: nothing
// found there is ever run.
bool isUnpackedAddonFile(const QString &hostPath)
{
    if (TempFolder.isEmpty())
        return false;
    // Both sides are canonical, so links and ".." in either path do not affect the comparison. The
    // "/" added below keeps a sibling such as "/tmp/ab" from matching "/tmp/a".
    const QString temp = QFileInfo(HostPath_FromProgramPath(TempFolder)).canonicalFilePath();
    const QString file = QFileInfo(hostPath).canonicalFilePath();
    return !temp.isEmpty() && !file.isEmpty() && file.startsWith(temp + QLatin1Char('/'));
}

// A null string sets no condition, while an empty one that is not null is still compared.
// className may be the Qt class name or the object name.
bool matchesWindow(const QWidget *w, const QString &className, const QString &title)
{
    if (!title.isNull() && w->windowTitle() != title)
        return false;
    if (!className.isNull() && className != QLatin1String(w->metaObject()->className()) &&
        className != w->objectName())
        return false;
    return true;
}

} // namespace

// Requests nest: the codes 11, 11, 0 leave the count at 1 and the pointer busy, and one more 0
// brings back the arrow. Further zeros do not take the count below 0.
void MousePointer_Set(int pointerCode)
{
    if (pointerCode == 11 || pointerCode == 13) {
        // The limit of qint16; counting on would overflow.
        if (HourglassCount < 32767)
            ++HourglassCount;
        StatusService_BusyPointer(true);
    } else if (pointerCode == 0) {
        if (HourglassCount > 0)
            --HourglassCount;
        if (HourglassCount == 0)
            StatusService_BusyPointer(false);
    } else {
        // Other codes show the arrow but leave the count alone, so requests that are still open
        // stay counted.
        StatusService_BusyPointer(false);
    }
}

// A blank path returns False without setting error. The file checks and the add-on check come
// before either way of starting, so both kinds of program pass through them.
bool Program_Run(const QString &programPath, const QStringList &arguments, qint64 *pid, QString *error)
{
    if (programPath.trimmed().isEmpty())
        return false;
    const QString folder = programFolderOf(programPath);
    const QString host = HostPath_FromProgramPath(programPath);
    const QFileInfo info(host);
    const bool windowsProgram = Program_IsWindowsProgram(programPath);
    // A Windows program needs no execute permission on the host, so that is asked only of the
    // others.
    if (host.isEmpty() || !info.isFile() || (!windowsProgram && !info.isExecutable())) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a program.").arg(programPath);
        return false;
    }
    if (isUnpackedAddonFile(host)) {
        if (error)
            *error = QStringLiteral("\"%1\" came out of an add-on and is not run.").arg(programPath);
        return false;
    }
    if (windowsProgram)
        return WindowsProgram_StartDetached(programPath, arguments, folder, pid, error);
    QString hostFolder = folder.isEmpty() ? QString() : HostPath_FromProgramPath(folder);
    return Process_StartDetached(host, arguments, hostFolder, pid, error);
}

// True means that the program was started, even if it was still running when the time ran out;
// only timedOut tells the two apart. With "C:\T\conv.exe" and the command line "conv.exe -a x",
// the first word equals the file name and is removed, leaving "-a" and "x".
bool Program_RunAndWait(const QString &programPath, const QString &commandLine, int timeoutMs, bool *timedOut)
{
    if (timedOut)
        *timedOut = false;
    QStringList args = CommandLine_Split(commandLine);
    // A command line that begins with the program itself: the rest are its arguments.
    if (!args.isEmpty() && (args.first().compare(programPath, Qt::CaseInsensitive) == 0 ||
                            args.first().compare(fileNameOf(programPath), Qt::CaseInsensitive) == 0))
        args.removeFirst();
    qint64 pid = 0;
    if (!Program_Run(programPath, args, &pid))
        return false;
    const bool ended = Process_WaitForExit(pid, timeoutMs);
    if (timedOut)
        *timedOut = !ended;
    return true;
}

QWidget *Window_Find(const QString &className, const QString &title)
{
    if (className.isEmpty() && title.isEmpty())
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->isWindow() && matchesWindow(w, className, title))
            return w;
    return nullptr;
}

bool Window_WaitFor(const QString &className, const QString &title, float seconds, QWidget *&window)
{
    window = nullptr;
    if (className.isEmpty() && title.isEmpty())
        return false;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // The limit is tested before each search, so a negative time returns False without
        // looking. 1.5 seconds gives 1500 ms.
        if (timer.elapsed() > qint64(seconds * 1000.0f))
            return false;
        window = Window_Find(className, title);
        if (window)
            return true;
        // Lets the application create and show the awaited window. Other event handlers run here
        // too, so the caller's state can change during the wait.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

bool Window_Activate(const QString &programPath, const QString &title, const QString &className)
{
    if (QWidget *w = Window_Find(className, title)) {
        Window_Show(w, 9);
        return true;
    }
    // True here means only that the program was started; its window may not exist yet.
    return Program_Run(programPath, {});
}

void Window_Show(QWidget *window, int showCommand)
{
    if (!window)
        return;
    switch (showCommand) {
    case 0:
        window->hide();
        break;
    case 2:
    case 6:
    case 7:
        window->showMinimized();
        break;
    case 3:
        window->showMaximized();
        break;
    case 9:
        window->showNormal();
        window->raise();
        window->activateWindow();
        break;
    default:
        window->show();
        break;
    }
    // Records the state after the call: 1 when visible, 0 when hidden. A null window leaves the
    // earlier answer in place.
    LastMessageAnswer = window->isVisible() ? 1 : 0;
}

void Window_Close(QWidget *window)
{
    if (!window)
        return;
    // A window can refuse to close in its close event; that gives 1, and a window that closed
    // gives 0.
    LastMessageAnswer = window->close() ? 0 : 1;
}

void Clipboard_Text_Set(const QString &text)
{
    if (QClipboard *clip = QGuiApplication::clipboard()) {
        clip->clear();
        clip->setText(text);
    }
    ControlStatusBar_PanelText_Set(QStringLiteral("'") + text + QStringLiteral("' copied to clipboard."));
}

void Clipboard_Lines_Set(const QStringList &lines)
{
    QClipboard *clip = QGuiApplication::clipboard();
    if (!clip)
        return;
    QString text;
    // Each line gets its ending, the last one too: "a" and "b" give "a\r\nb\r\n".
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    clip->clear();
    clip->setText(text);
}

// On False the name has been replaced by the current font. On True it stays as the caller wrote
// it, only trimmed, even if the installed family differs in case.
bool FontName_Validate(QString &name, const QString &currentDisplayFont)
{
    name = name.trimmed();
    if (name.isEmpty()) {
        name = currentDisplayFont;
        return false;
    }
    const QStringList families = QFontDatabase::families();
    for (const QString &f : families) {
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    name = currentDisplayFont;
    return false;
}

void Form_Font_Apply(QWidget *window, QString &name, const QString &currentDisplayFont)
{
    if (!window)
        return;
    // The result is not needed: after a failed check name already holds the current font, and that
    // is applied.
    FontName_Validate(name, currentDisplayFont);
    if (name.isEmpty())
        return;
    QFont font = window->font();
    font.setFamily(name);
    window->setFont(font);
    const auto children = window->findChildren<QWidget *>();
    // A child with a font family of its own would not take the window's, so each gets it directly.
    // Only the family changes; size and weight stay.
    for (QWidget *child : children) {
        QFont f = child->font();
        f.setFamily(name);
        child->setFont(f);
    }
}

int Text_Width_Get(QWidget *window, const QString &text)
{
    const QFont font = window ? window->font() : QApplication::font();
    return QFontMetrics(font).horizontalAdvance(text);
}

// Returns the service that was installed before, so that a caller can put it back later.
IHelpService *HelpService_Install(IHelpService *service)
{
    IHelpService *before = g_help;
    g_help = service;
    return before;
}

IHelpService *HelpService_Get()
{
    return g_help;
}

void HelpContents_Show()
{
    HTMLHelp help;
    help.CHMFile = HelpFilePath;
    help.HHWindow = QStringLiteral("main");
    help.HHDisplayContents(0);
}

void HelpTopic_Show(int topicId)
{
    HTMLHelp help;
    help.CHMFile = HelpFilePath;
    help.HHWindow = QStringLiteral("main");
    help.HHTopicID = topicId;
    help.HHDisplayTopicID(0);
}

void ProcessResults_Install(ProcessResultsFunction function)
{
    g_results = std::move(function);
}

bool ProcessResults_Show(const QString &title, const QList<QStringList> &messages, bool blankLines, bool sortMessages,
                         bool showCheckBox, const QString &firstTab, const QStringList &categories)
{
    bool result = false;
    Guard_Step(nullptr, [&] {
        // Leaves only this step. The result stays False and the status panel is still cleared
        // below.
        if (!g_results)
            return;
        const QString caption = title.trimmed().isEmpty() ? QStringLiteral("Results") : title;
        // The arrow while the window is up; the hourglass comes back if a caller still holds it.
        StatusService_BusyPointer(false);
        const bool ticked = g_results(caption, messages, blankLines, sortMessages, showCheckBox, firstTab, categories);
        if (HourglassCount > 0)
            StatusService_BusyPointer(true);
        // The tick counts only when the box was shown.
        result = showCheckBox && ticked;
    });
    ControlStatusBar_PanelText_Set(QString());
    return result;
}

bool ProcessResults_Show(const QString &title, const QStringList &lines, bool blankLines, bool sortMessages,
                         bool showCheckBox)
{
    // All lines go in as a single group, with no first tab and no categories.
    return ProcessResults_Show(title, QList<QStringList>{lines}, blankLines, sortMessages, showCheckBox, QString(),
                               QStringList());
}

bool Url_Open(QWidget *owner, QString &address)
{
    Q_UNUSED(owner);
    if (address.isEmpty())
        return false;
    // Trims the caller's own string, so the change is visible after the call.
    address = address.trimmed();
    return Shell_Url_Open(address);
}

void LogFile_Line_Append(const QString &path, const QString &text)
{
    const QString host = HostPath_FromProgramPath(path);
    if (host.isEmpty())
        return;
    QFile file(host);
    // Must be read before opening, because opening creates a missing file. The cache is
    // invalidated only when a file was added.
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    if (!existed)
        Drives_Cache_Invalidate(host);
    file.write((ErrorLog_Timestamp(QDateTime::currentDateTime()) + QStringLiteral(" - ") + text +
                QStringLiteral("\r\n"))
                   .toUtf8());
}

double Picture_AspectRatio_Get(int width, int height, int mode, bool noLimit)
{
    double ratio;
    // Handled first so that the division never meets a height of 0. Modes other than 0 and 1 give
    // 0.0 here.
    if (height < 1)
        ratio = mode == 0 ? 4.0 / 3.0 : (mode == 1 ? 3.0 / 4.0 : 0.0);
    else
        ratio = std::fabs(double(width) / double(height));
    // 1920 x 1080 in mode 0 stays at about 1.78, while 3000 x 1000 is cut from 3.0 to 2.0. In mode
    // 1 a square picture goes from 1.0 to 0.75. Other modes are not limited.
    if (!noLimit) {
        if (mode == 0)
            ratio = std::clamp(ratio, 1.0, 2.0);
        else if (mode == 1)
            ratio = std::clamp(ratio, 0.5, 0.75);
    }
    return ratio;
}

void EmptyRoutine_Call(const QVariant &, const QVariant &, const QVariant &, const QVariant &, const QVariant &,
                       const QVariant &, const QVariant &)
{
}
