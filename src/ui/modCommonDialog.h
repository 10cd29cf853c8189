#pragma once

#include <QString>

#include <functional>

// The program's file dialogs. Paths are program paths; the dialog itself
// shows host folders. Tests install a runner that answers in the user's place.

// The Save As dialog with the overwrite question. filter is "Name|*.ext|..."
// pairs; filterIndex counts from 1 (0 is taken as 1). Returns the chosen path,
// trimmed, or "" when cancelled. On success folder becomes the chosen file's
// folder and filterIndex the filter chosen.
QString File_SaveAs_Select(const QString &defaultExtension, const QString &title, const QString &filter,
                           int &filterIndex, QString &folder, const QString &fileName);

// Plays the user's part: gets the title, the filter list, the filter index
// and the suggested path, returns the chosen program path ("" to cancel) and
// may change the filter index. nullptr restores the real dialog.
using SaveAsRunner = std::function<QString(const QString &title, const QString &filter, int &filterIndex,
                                           const QString &suggestedPath)>;
SaveAsRunner CommonDialog_SaveAsRunner_Install(SaveAsRunner runner);
