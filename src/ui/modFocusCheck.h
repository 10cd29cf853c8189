#pragma once

#include <functional>

class QObject;
class QWidget;

// A check made when the user leaves a box, as a dialog validates a field:
// moving the focus from the box to another control of its window (Tab,
// Shift+Tab, a click, a shortcut) runs the check, and a False answer puts the
// focus back on the box once the move is done. Moves made by code (the focus
// put back included), and moves to menus, message boxes or other windows,
// check nothing, so two boxes that both fail never pass the focus back and
// forth. The watcher lives as long as owner.
void FocusLeave_Check_Install(QWidget *box, QObject *owner, std::function<bool()> check);
