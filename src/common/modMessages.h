#pragma once

#include <QString>
#include <QStringList>

// Message boxes, input boxes, status text and progress. Engines call these
// free functions; the program installs window-backed services at start-up and
// tests install scripted ones.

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
