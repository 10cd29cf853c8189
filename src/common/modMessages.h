#pragma once

#include <QString>
#include <QStringList>
#include <QList>

#include <functional>

// Message boxes and input boxes. Engines call the free functions MsgBox and
// InputBox; they go to the installed message service. The program uses the
// default service (QMessageBox / QInputDialog); tests install a scripted one
// (tests/support/ScriptedMsgBox.h) that records each call and gives planned
// answers.

// Button sets, icons and default-button flags, combined by addition.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbMsgBoxHelpButton = 16384,
};

// Answers.
enum MsgBoxAnswer : int {
    vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7,
    vbYesToAll = 8, vbNoToAll = 9,
};

// Shows a message box; returns the answer code. helpTopic > 0 adds a Help button.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString(), int helpTopic = 0);

// Asks for one line of text. Returns the text, or "" when the user cancels
// (then *cancelled, when given, is set to true; otherwise to false).
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString(),
                 bool *cancelled = nullptr);

// --- Style decoding -------------------------------------------------------

// Parts of a style value.
int MsgBoxStyle_Buttons(int style);        // 0..5 (vbOKOnly..vbRetryCancel)
int MsgBoxStyle_Icon(int style);           // 0, 16, 32, 48 or 64
int MsgBoxStyle_DefaultIndex(int style);   // 0-based index of the default button
bool MsgBoxStyle_HasHelp(int style, int helpTopic);

// The answer codes of the style's buttons, left to right ({6, 7, 2} for Yes/No/Cancel).
QList<int> MsgBoxStyle_Answers(int style);

// The answer of the default button (a default index past the last button
// falls back to the first button, as the system box does).
int MsgBoxStyle_DefaultAnswer(int style);

// The answer when the box is closed with Escape or the title-bar close button:
// Cancel where there is one, OK for a lone OK button, else 0 (cannot be closed).
int MsgBoxStyle_EscapeAnswer(int style);

// --- Service --------------------------------------------------------------

class IMessageService
{
public:
    virtual ~IMessageService() = default;
    virtual int msgBox(const QString &prompt, int style, const QString &title, int helpTopic) = 0;
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                             bool *cancelled) = 0;
};

// Installs a service (not owned); nullptr restores the default window-backed
// service. Returns the service installed before.
IMessageService *MessageService_Install(IMessageService *service);
IMessageService *MessageService_Get();

// Title used when a box is given no title (by default ProgramTitle_Get(0)).
void MsgBox_DefaultTitle_Set(const QString &title);
QString MsgBox_DefaultTitle_Get();

// Called when the user presses the Help button of a box; the box stays open.
// The help system installs it; without one, Help does nothing.
void MsgBox_HelpHandler_Set(std::function<void(int helpTopic)> handler);
void MsgBox_Help_Invoke(int helpTopic);

// The default service: QMessageBox and QInputDialog, texts shown as plain text.
class WindowMessageService : public IMessageService
{
public:
    int msgBox(const QString &prompt, int style, const QString &title, int helpTopic) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     bool *cancelled) override;
};
