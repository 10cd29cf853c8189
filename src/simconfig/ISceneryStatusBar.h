#pragma once

#include <QString>

#include <functional>

class QStatusBar;

// Status texts of the scenery library go to the panel "Primary" of a window's
// status bar. The form helpers install the writer that does it; until then
// (and in tests) the text goes to the main window's "Primary" panel through
// the status service.
using SceneryStatusBarWriter = std::function<void(QStatusBar *bar, const QString &text)>;

// Installs the writer; an empty function restores the default.
void SceneryStatusBar_Writer_Set(SceneryStatusBarWriter writer);

// Shows the text in the bar's "Primary" panel.
void SceneryStatusBar_Text_Set(QStatusBar *bar, const QString &text);
