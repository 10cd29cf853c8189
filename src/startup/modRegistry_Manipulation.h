#pragma once

#include "platform/Registry.h"

#include <QString>

// One-call wrappers over CRegistry_Manipulation: each makes a fresh object,
// makes one call and drops it. Registry_GetSetting and Registry_SaveSetting
// are the only way the program's settings reach the registry.

// appName: the application name to read under; empty means the program's own
// (Registry_AppName_Get).
QString Registry_GetSetting(const QString &section, const QString &valueName, const QString &defaultText,
                            const QString &appName = QString());
bool Registry_SaveSetting(const QString &section, const QString &valueName, const QString &text);

// Tells the user, once, that a setting could not be written to the settings
// file (ok False); a later write that reaches the file (ok True outside a
// batch) makes the next failure told again. Registry_SaveSetting and the
// whole-settings save call it; a window that says so itself need not.
void Registry_SettingsWrite_Report(bool ok);

QString Registry_GetKey(RegRootKey root, const QString &appName, const QString &section, const QString &valueName,
                        const QString &defaultText);
bool Registry_SaveKey(RegRootKey root, const QString &appName, const QString &section, const QString &valueName,
                      const QString &text);

QString Registry_GetKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName,
                              const QString &defaultText);
// Returns "True" or "False".
QString Registry_SaveKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName,
                               const QString &text);
bool Registry_DeleteKeyDirect(RegRootKey root, const QString &keyPath, const QString &subKeyName);
