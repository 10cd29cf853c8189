#pragma once

#include <QString>

class QStatusBar;

// Shows a text in the panel "Primary" of a window's status bar (the lists,
// their reports and the column chooser write their outcome there). It goes
// through the status-bar writer that the form helpers install.
void ListStatus_Text_Set(QStatusBar *bar, const QString &text);
