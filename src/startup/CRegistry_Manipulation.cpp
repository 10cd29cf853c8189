/*
 * Turns each call into platform registry calls after settling the root through ruleZ or ruleR, the
 * path through appKeyPath or the caller's own, and the value name through valueNameOf. The Setting
 * methods pass on to their Key counterparts with HKEY_CURRENT_USER. The only state is the
 * application name, which decides the key that the operations without a path of their own work on.
 */
#include "startup/CRegistry_Manipulation.h"
#include "common/modText.h"

#include "common/modMessages.h"

namespace {

// Shows, when the call it guards met a registry file that cannot be read, the
// message naming it (once per file).
struct UnreadableHiveReport {
    // Declaring the copy constructor, even as deleted, suppresses the implicit default one, so it
    // is requested here.
    UnreadableHiveReport() = default;
    UnreadableHiveReport(const UnreadableHiveReport &) = delete;
    UnreadableHiveReport &operator=(const UnreadableHiveReport &) = delete;
    // Runs after the guarded method has worked out its return value, so the message covers the
    // whole call and cannot change its result.
    ~UnreadableHiveReport()
    {
        const QString message = Registry_Unreadable_Message_Take();
        if (!message.isEmpty())
            MsgBox(message, vbOKOnly + vbExclamation);
    }
};

RegRootKey ruleZ(RegRootKey root)
{
    return root == 0 ? HKEY_LOCAL_MACHINE : root;
}

RegRootKey ruleR(RegRootKey root)
{
    return Registry_Root_IsKept(root) ? root : HKEY_LOCAL_MACHINE;
}

// "*" names the default value, as "" does.
QString valueNameOf(const QString &valueName)
{
    return valueName == QLatin1String("*") ? QString() : valueName;
}


// The default stands in only for a missing key or a failed read; a value that exists but is empty
// comes back empty.
QString readOr(RegRootKey root, const QString &keyPath, const QString &valueName, const QString &defaultText)
{
    if (!Registry_Key_Exists(root, keyPath))
        return defaultText;
    QString data;
    if (!Registry_Value_Read(root, keyPath, valueNameOf(valueName), &data))
        return defaultText;
    return data;
}

} // namespace

QString CRegistry_Manipulation::ProductName()
{
    return QStringLiteral("Tarvo! Pro For Flight Simulator X");
}

CRegistry_Manipulation::CRegistry_Manipulation() : m_appName(ProductName()) {}

void CRegistry_Manipulation::setAppName(const QString &name)
{
    m_appName = name.isEmpty() ? ProductName() : String_Trim(name);
}

QString CRegistry_Manipulation::appKeyPath(const QString &section) const
{
    // With the name "Demo" the section "Startup" gives Software\Demo\Startup, and an empty section
    // gives Software\Demo.
    QString path = QStringLiteral("Software\\") + m_appName;
    if (!section.isEmpty())
        path += QLatin1Char('\\') + section;
    return path;
}

bool CRegistry_Manipulation::DeleteKey(RegRootKey root, const QString &section, const QString &valueName)
{
    const UnreadableHiveReport report;
    root = ruleZ(root);
    // The test looks at the name before "*" is translated. To delete a key's default value the
    // caller must pass "*", since "" deletes the whole key.
    if (valueName.isEmpty())
        return Registry_Key_Delete(root, appKeyPath(section));
    return Registry_Value_Delete(root, appKeyPath(section), valueNameOf(valueName));
}

bool CRegistry_Manipulation::DeleteKeyDirect(RegRootKey root, const QString &keyPath, const QString &subKeyName)
{
    const UnreadableHiveReport report;
    root = ruleR(root);
    if (keyPath.isEmpty() || !Registry_Key_Exists(root, keyPath))
        return false;
    // The subkey goes first, because it could no longer be reached as a separate step once its
    // parent is gone.
    if (!subKeyName.isEmpty())
        Registry_Key_Delete(root, keyPath + QLatin1Char('\\') + subKeyName);
    return Registry_Key_Delete(root, keyPath);
}

bool CRegistry_Manipulation::DeleteKeyAndSubKeys()
{
    if (m_appName.isEmpty())
        return false;
    QStringList names;
    if (!EnumerateSubKeys(HKEY_CURRENT_USER, names))
        return false;
    for (const QString &name : std::as_const(names)) {
        // A key without subkeys yields one empty element, which must not become a child path.
        if (name.isEmpty())
            continue;
        // Each child is an object whose name is the longer path, such as "Demo\Startup", so the
        // same method clears it in turn. The name is set directly because setAppName would trim
        // it. Children's results are ignored; the outcome is that of deleting this key, done last.
        CRegistry_Manipulation child;
        child.m_appName = m_appName + QLatin1Char('\\') + name;
        child.DeleteKeyAndSubKeys();
    }
    return DeleteKey(HKEY_CURRENT_USER, QString(), QString());
}

bool CRegistry_Manipulation::DeleteSetting(const QString &section, const QString &valueName)
{
    return DeleteKey(HKEY_CURRENT_USER, section, valueName);
}

QString CRegistry_Manipulation::GetKey(RegRootKey root, const QString &section, const QString &valueName,
                                       const QString &defaultText) const
{
    const UnreadableHiveReport report;
    // A root that is neither 0 nor a kept one is read from HKEY_LOCAL_MACHINE here, whereas
    // SaveKey passes it on as it is.
    return readOr(ruleR(root), appKeyPath(section), valueName, defaultText);
}

QString CRegistry_Manipulation::GetKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName,
                                             const QString &defaultText) const
{
    const UnreadableHiveReport report;
    return readOr(ruleR(root), keyPath, valueName, defaultText);
}

bool CRegistry_Manipulation::EnumerateSubKeys(RegRootKey root, QStringList &names) const
{
    const UnreadableHiveReport report;
    // Set before the lookup, so the caller gets the single empty element on failure as well.
    names = QStringList{QString()};
    QStringList found;
    if (!Registry_SubKeys_List(ruleZ(root), appKeyPath(QString()), &found))
        return false;
    // A name too long for the buffer ends the listing, so the names after it are left out too.
    for (const QString &name : std::as_const(found)) {
        // The system's name buffer holds 255 characters with the terminator.
        if (name.size() > 254)
            break;
        const QString trimmed = String_Trim(name);
        // The first name replaces the placeholder and later ones are appended: {""} becomes {"A"},
        // then {"A", "B"}.
        if (names.size() == 1 && names.first().isEmpty())
            names[0] = trimmed;
        else
            names.append(trimmed);
    }
    return true;
}

QString CRegistry_Manipulation::GetSetting(const QString &section, const QString &valueName,
                                           const QString &defaultText) const
{
    return GetKey(HKEY_CURRENT_USER, section, valueName, defaultText);
}

bool CRegistry_Manipulation::SaveKey(RegRootKey root, const QString &section, const QString &valueName,
                                     const QString &text)
{
    const UnreadableHiveReport report;
    return Registry_Value_Write(ruleZ(root), appKeyPath(section), valueNameOf(valueName), text);
}

bool CRegistry_Manipulation::SaveKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName,
                                           const QString &text)
{
    const UnreadableHiveReport report;
    return Registry_Value_Write(ruleR(root), keyPath, valueNameOf(valueName), text);
}

bool CRegistry_Manipulation::SaveSetting(const QString &section, const QString &valueName, const QString &text)
{
    return SaveKey(HKEY_CURRENT_USER, section, valueName, text);
}
