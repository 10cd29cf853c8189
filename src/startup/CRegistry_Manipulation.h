#pragma once

#include "platform/Registry.h"

#include <QString>
#include <QStringList>

// Access to the program's settings key and to other registry keys.
//
// An "application key" is Software\<AppName> under a root key, with one
// subkey per section; the Direct operations take a whole key path instead.
// Every value is text. The value name "*" (like "") stands for the key's
// default value. Nothing is cached and nothing raises an error: reads fall
// back to the caller's default text, writes and deletions return False.
//
// Root rules: operations marked Z turn a root of 0 into HKEY_LOCAL_MACHINE;
// those marked R turn every root other than the three kept ones into
// HKEY_LOCAL_MACHINE.
class CRegistry_Manipulation
{
public:
    CRegistry_Manipulation();

    // An empty name stores the product name; any other name is stored without
    // leading and trailing spaces.
    void setAppName(const QString &name);
    QString AppName() const { return m_appName; }

    // (Z) valueName empty: deletes the section's key (the application key
    // itself for an empty section); otherwise deletes that value of the section.
    bool DeleteKey(RegRootKey root, const QString &section, const QString &valueName);
    // (R) Deletes keyPath\subKeyName (its outcome is not looked at), then keyPath;
    // True when keyPath was deleted. An empty key path does nothing.
    bool DeleteKeyDirect(RegRootKey root, const QString &keyPath, const QString &subKeyName);
    // Deletes Software\<AppName> under HKEY_CURRENT_USER with everything below it.
    bool DeleteKeyAndSubKeys();
    bool DeleteSetting(const QString &section, const QString &valueName);
    // (R) Reads a value of Software\<AppName>\<section>; the default when the
    // key or value is missing. A value holding "" reads as "".
    QString GetKey(RegRootKey root, const QString &section, const QString &valueName,
                   const QString &defaultText) const;
    // (R) The same on keyPath itself.
    QString GetKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName,
                         const QString &defaultText) const;
    // (Z) Names of the subkeys of Software\<AppName>, trimmed; one empty element
    // when there are none. False when the key does not exist.
    bool EnumerateSubKeys(RegRootKey root, QStringList &names) const;
    QString GetSetting(const QString &section, const QString &valueName, const QString &defaultText) const;
    // (Z) Writes the text, creating the key and its parents.
    bool SaveKey(RegRootKey root, const QString &section, const QString &valueName, const QString &text);
    // (R) The same on keyPath itself.
    bool SaveKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName, const QString &text);
    bool SaveSetting(const QString &section, const QString &valueName, const QString &text);

    // The product name a new object starts with.
    static QString ProductName();

private:
    QString appKeyPath(const QString &section) const;

    QString m_appName;
};
