#pragma once

#include "removal/CAddonRemover.h"

#include <QList>
#include <QString>

#include <functional>

class CAddonPresentationManager;
class CFormSupport;
class QStatusBar;
class QWidget;

// What the removal wizard's step windows share.

// The window's own status bar "stsbarForm" with its panels "Primary" and
// "Secondary", "Primary" empty.
QStatusBar *RemovalStep_StatusBar_Create(QWidget *window);
// The bar along the window's bottom edge, its panels fitted to the width.
void RemovalStep_StatusBar_Place(QStatusBar *bar, QWidget *window);
// The window's placement support: the step windows' smallest size (11415 x
// 6885 twips) and their settings section.
CFormSupport *RemovalStep_FormSupport_Create(QWidget *window, const QString &section);
// F1 anywhere in the window runs help.
void RemovalStep_HelpKey_Connect(QWidget *window, const std::function<void()> &help);
// The add-ons selected in the presenter's list, by name and key, as the
// recreate-folder check takes them (none without a presenter).
QList<CAddonRemover::RemovedAddon> RemovalStep_SelectedAddons(CAddonPresentationManager *presenter);
