/*
 * Each call here goes through a CRegistry_Manipulation object that lives for that call only, so no
 * application name carries over from one request to the next. Saving a program setting also passes
 * the result to a reporter, whose one shared flag turns a run of failures into a single message.
 */
#include "startup/modRegistry_Manipulation.h"

#include "common/modMessages.h"

#include "startup/CRegistry_Manipulation.h"
#include "startup/modGlobals_App.h"

QString Registry_GetSetting(const QString &section, const QString &valueName, const QString &defaultText,
                            const QString &appName)
{
    CRegistry_Manipulation reg;
    reg.setAppName(appName.isEmpty() ? Registry_AppName_Get() : appName);
    return reg.GetSetting(section, valueName, defaultText);
}

namespace {

// True from the moment the failure message is shown until a write succeeds outside a batch.
bool gSettingsWriteFailureTold = false;

} // namespace

// An unreadable settings root returns without setting the flag, so a later failure of another kind
// is still told.
void Registry_SettingsWrite_Report(bool ok)
{
    if (ok) {
        // Inside a batch a write reaches memory only: it proves nothing.
        if (!Registry_Batch_Active())
            gSettingsWriteFailureTold = false;
        return;
    }
    // A settings file that cannot be read is told by its own message.
    if (gSettingsWriteFailureTold || Registry_Root_Unreadable(HKEY_CURRENT_USER))
        return;
    // Set before the message opens, so that another save failing while it is on screen stays
    // silent instead of opening a second one.
    gSettingsWriteFailureTold = true;
    MsgBox(QStringLiteral("The settings could not be saved in the settings file (no access, or the disk is full). "
                          "Changes to them apply until the program is closed."),
           vbOKOnly + vbExclamation);
}

// The result goes back to the caller whether or not a message was shown.
bool Registry_SaveSetting(const QString &section, const QString &valueName, const QString &text)
{
    CRegistry_Manipulation reg;
    reg.setAppName(Registry_AppName_Get());
    const bool ok = reg.SaveSetting(section, valueName, text);
    Registry_SettingsWrite_Report(ok);
    return ok;
}

QString Registry_GetKey(RegRootKey root, const QString &appName, const QString &section, const QString &valueName,
                        const QString &defaultText)
{
    CRegistry_Manipulation reg;
    reg.setAppName(appName);
    return reg.GetKey(root, section, valueName, defaultText);
}

// Unlike Registry_SaveSetting, this does not report a failure; the caller learns of it from the
// result alone.
bool Registry_SaveKey(RegRootKey root, const QString &appName, const QString &section, const QString &valueName,
                      const QString &text)
{
    CRegistry_Manipulation reg;
    reg.setAppName(appName);
    return reg.SaveKey(root, section, valueName, text);
}

QString Registry_GetKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName,
                              const QString &defaultText)
{
    return CRegistry_Manipulation().GetKeyDirect(root, keyPath, valueName, defaultText);
}

QString Registry_SaveKeyDirect(RegRootKey root, const QString &keyPath, const QString &valueName,
                               const QString &text)
{
    return CRegistry_Manipulation().SaveKeyDirect(root, keyPath, valueName, text) ? QStringLiteral("True")
                                                                                  : QStringLiteral("False");
}

bool Registry_DeleteKeyDirect(RegRootKey root, const QString &keyPath, const QString &subKeyName)
{
    return CRegistry_Manipulation().DeleteKeyDirect(root, keyPath, subKeyName);
}
