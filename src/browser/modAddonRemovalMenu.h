#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CAddonPresentationManager;

// The removal entries that the add-on list and the file list both offer
// ("&Delete" to "&Reinstall"), and the commands behind them.

// The entries in menu order.
const QStringList &AddonRemovalMenu_Captions();

// Runs the entry's command on the selected add-ons (rows as the add-on list
// gives them): a removal method through Addons_Remove, after asking for the
// target folder where one is needed, or the reinstallation. False when the
// caption is not a removal entry.
bool AddonRemovalMenu_Run(CAddonPresentationManager &presenter, const QString &caption,
                          const QList<QStringList> &selectedAddons);
