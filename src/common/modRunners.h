#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "common/modWorkArea.h"

class QWidget;

// Small services that windows and long operations share: outside programs,
// the hourglass with its nesting count, the clipboard, fonts, help, the
// results window, web addresses, text logs, the work area, picture ratios.

// --- Hourglass -------------------------------------------------------------
// Pending hourglass requests (never below 0).
extern qint16 HourglassCount;
// 11 or 13 raise the count and show the hourglass; 0 lowers it and restores
// the arrow when it reaches 0; any other code is shown directly, count unchanged.
void MousePointer_Set(int pointerCode);

// --- Outside programs ------------------------------------------------------
// Starts a program (a program path; a Windows program runs under Wine) with
// the argument text split into a list (see CommandLine_Split), its folder as
// working folder, and waits up to timeoutMs for it to end. True when it
// started; timedOut (optional) tells whether it still ran at the time-out
// (it then keeps running on its own).
bool Program_RunAndWait(const QString &programPath, const QString &commandLine, int timeoutMs,
                        bool *timedOut = nullptr);
// Starts a program without waiting. pid (optional) receives its id. The
// program file must exist; a file below the program's temporary folder, where
// add-ons are unpacked, is never run.
bool Program_Run(const QString &programPath, const QStringList &arguments, qint64 *pid = nullptr,
                 QString *error = nullptr);

// --- The program's own windows ---------------------------------------------
// Windows are the program's top-level widgets. A null class or title matches
// any window; the class is the widget's class name or object name.
bool Window_WaitFor(const QString &className, const QString &title, float seconds, QWidget *&window);
QWidget *Window_Find(const QString &className, const QString &title);
// Brings the program's window to the front, or starts the program when none is there.
bool Window_Activate(const QString &programPath, const QString &title, const QString &className);
// Show commands as Windows numbers them: 0 hide, 1 normal, 2 minimised,
// 3 maximised, 6 minimise, 9 restore.
void Window_Show(QWidget *window, int showCommand);
void Window_Close(QWidget *window);

// --- Clipboard -------------------------------------------------------------
void Clipboard_Text_Set(const QString &text); // and "'<text>' copied to clipboard." in the status bar
void Clipboard_Lines_Set(const QStringList &lines);

// --- Fonts and text --------------------------------------------------------
// Trims the name; an empty or unknown font name becomes currentDisplayFont
// and the result is False.
bool FontName_Validate(QString &name, const QString &currentDisplayFont);
void Form_Font_Apply(QWidget *window, QString &name, const QString &currentDisplayFont);
int Text_Width_Get(QWidget *window, const QString &text);

// --- Help ------------------------------------------------------------------
// The help window installs itself here; without one the calls do nothing.
// HelpContents_Show and HelpTopic_Show open the program's help file
// (HelpFilePath) in the window "main" through HTMLHelp (common/HTMLHelp.h).
// A text popup of the help: plain text in the given font and colours
// (Windows colour values, 0x00BBGGRR).
struct HelpPopup
{
    QString text;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10; // points
    bool bold = false, italic = false, underline = false;
    quint32 textColor = 0, backColor = 0;
};

class IHelpService
{
public:
    virtual ~IHelpService() = default;
    virtual void showContents() = 0;
    virtual void showTopic(int topicId) = 0; // a topic without a page shows the contents
    virtual void close() {}
    // Shows the popup at the mouse pointer until a click or a key; owner is
    // the window's handle (0: none). False when nothing was shown.
    virtual bool showPopup(const HelpPopup &popup, qintptr owner)
    {
        Q_UNUSED(popup);
        Q_UNUSED(owner);
        return false;
    }
    // Context help: the next click shows the help topic of the control
    // under the pointer. False when the mode could not start.
    virtual bool whatsThis(qintptr window)
    {
        Q_UNUSED(window);
        return false;
    }
};
IHelpService *HelpService_Install(IHelpService *service); // returns the one before
IHelpService *HelpService_Get();                           // may be nullptr
void HelpContents_Show();
void HelpTopic_Show(int topicId);

// --- Results window --------------------------------------------------------
// The results window that ends a long run installs a function here; it shows
// the lines, one list per category (plain lines: one list, no categories),
// and returns the state of its "Show this report" box. Without one
// ProcessResults_Show returns False.
using ProcessResultsFunction =
    std::function<bool(const QString &title, const QList<QStringList> &messages, bool blankLines, bool sortMessages,
                       bool showCheckBox, const QString &firstTab, const QStringList &categories)>;
void ProcessResults_Install(ProcessResultsFunction function);
// Shows the report modally, titled "Results" when the title is empty: each
// category's lines (messages[i] under categories[i]) on a tab of its own, an
// empty line after each line when blankLines, sorted when sortMessages.
// True only when the check box was offered and is still ticked; the main
// window's status text is cleared afterwards.
bool ProcessResults_Show(const QString &title, const QList<QStringList> &messages, bool blankLines, bool sortMessages,
                         bool showCheckBox, const QString &firstTab, const QStringList &categories);
// Plain lines, without categories.
bool ProcessResults_Show(const QString &title, const QStringList &lines, bool blankLines = false,
                         bool sortMessages = false, bool showCheckBox = false);

// --- Web, logs, screen, pictures -------------------------------------------
// Opens a web address in the desktop's browser; False for an empty or
// refused address. The address is trimmed in place.
bool Url_Open(QWidget *owner, QString &address);
// Appends "<date and time> - <text>" to a text file (UTF-8); errors ignored.
void LogFile_Line_Append(const QString &path, const QString &text);

// mode 0 landscape, 1 portrait.
double Picture_AspectRatio_Get(int width, int height, int mode, bool noLimit);

void EmptyRoutine_Call(const QVariant & = {}, const QVariant & = {}, const QVariant & = {}, const QVariant & = {},
                       const QVariant & = {}, const QVariant & = {}, const QVariant & = {});
