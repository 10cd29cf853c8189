#pragma once

#include <QList>

class QWidget;

// The program's loaded windows in the order they were loaded, as the
// window routines visit them and the error reporter lists them. Every
// CFormBase adds itself when it is created and leaves when it is destroyed,
// hidden or not (a loaded window need not be shown); the main window adds
// itself. MDI children are listed under their own name and caption.

void OpenWindows_Add(QWidget *window);
void OpenWindows_Remove(QWidget *window);
// The loaded windows, oldest first.
QList<QWidget *> OpenWindows_List();

// Makes this list the one the error reporter uses (Forms_List_Get). The
// program calls it at start-up.
void OpenWindows_Install();
