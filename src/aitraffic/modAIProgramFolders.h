#pragma once

#include <QString>

class QStatusBar;

// What the two outside-tool bridges (Traffic Tools, AFCAD) share: the line
// break of their messages, the folder question and the wait texts.
inline const QString AIProgram_LineBreak = QStringLiteral("\r\n");

// Asks for a program folder, starting in currentFolder when it was valid, else
// in the simulator folder. cancelled tells a cancelled question; the chosen
// folder comes back with a trailing "\".
QString AIProgram_Folder_Ask(const QString &prompt, const QString &currentFolder, bool currentValid,
                             bool &cancelled);

// The text in the bar's "Primary" panel; nothing without a bar.
void AIProgram_Status_Set(QStatusBar *bar, const QString &text);

// The check before an outside tool is started: "" when it can be, else why
// not (Wine is missing: the message says how to name it).
QString AIProgram_LaunchBlocker_Get();

// What failed, followed by why when the launch told it ("Could not compile
// source files. Wine was not found. ...").
QString AIProgram_Failure_Text(const QString &what, const QString &why);
