// The commands that connect the selected packages with the add-on database:
// import as add-ons, the add-on window on the add-ons that installed them,
// and the add-on window on every add-on of the kind.
#include "contentwindows/CPanelSoundPresentationManager.h"

#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "install/modAddonWindowOpeners.h"
#include "startup/modGlobals_App.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

#include <algorithm>

namespace {

// The package index a row key names; -1 for a key that names none.
int panelSoundDatabaseKey_Index(const QString &key, const QStringList &files)
{
    // A failed conversion also yields 0, so the flag must be tested or an empty or non-numeric key
    // would name the first package. With three files, " 2 " gives 2, while "3", "-1" and "" all
    // give -1.
    bool number = false;
    const int index = key.trimmed().toInt(&number);
    return number && index >= 0 && index < files.size() ? index : -1;
}

} // namespace

// Works in three stages: collect the selected packages the database does not hold yet, have
// Items_Import_Record record them, then look each one up again. It returns nothing, so a caller
// that needs the outcome has to ask the database itself, as Item_WorkWith does.
void CPanelSoundPresentationManager::Items_Import(const QStringList &sarrayItems_Selected)
{
    ProcedureGuard guard(frmHost, m_traits.sound ? QStringLiteral("Public Sub Sounds_Import")
                                                 : QStringLiteral("Public Sub Panels_Import"));
    const qsizetype n = sarrayItems_Selected.size();
    const QString kind = m_traits.sound ? QStringLiteral("sound") : QStringLiteral("panel");
    QList<int> toImport;
    guard.step([&] {
        HourglassScope hourglass;
        // Emptied inside the step, so that running the lambda again could not list a package
        // twice.
        toImport.clear();
        for (const QString &key : sarrayItems_Selected) {
            const int index = panelSoundDatabaseKey_Index(key, msarrayItemConfigurationFiles);
            // A key that names no package is passed over here but still counts in n, which words
            // the messages by the size of the selection.
            if (index < 0)
                continue;
            QStringList masterKeys;
            if (!Item_IsInDatabase(msarrayItemConfigurationFiles.at(index), masterKeys))
                toImport.append(index);
        }
    });
    if (toImport.isEmpty()) {
        StatusBar_PanelText_Set(QStringLiteral("The ") + kind + Plural_Suffix(double(n)) + QLatin1Char(' ') +
                                    Plural_IsAre(double(n)) + QStringLiteral(" already in ") + ProgramTitle_Get(0) +
                                    QStringLiteral("'s database."),
                                stsbarForm, QStringLiteral("Primary"));
        return;
    }
    bool recorded = false;
    // The flag turns true only if the step reaches its assignment and the recording reports
    // success; anything else ends the import without a message.
    guard.step([&] { recorded = Items_Import_Record(toImport); });
    if (!recorded)
        return;
    // Comes before the check below, so it also takes place when just some of the packages were
    // recorded.
    Forms_ChangeLevel_Set(10, frmHost);
    // The recording goes through every package whatever becomes of each (its
    // report names those not imported): only packages now recorded were imported.
    bool allRecorded = false;
    // The list cannot be empty at this point, so all_of cannot succeed for want of packages. It
    // stops at the first one the database does not hold.
    guard.step([&] {
        allRecorded = std::all_of(toImport.cbegin(), toImport.cend(), [&](int index) {
            QStringList masterKeys;
            return Item_IsInDatabase(msarrayItemConfigurationFiles.at(index), masterKeys);
        });
    });
    if (!allRecorded)
        return;
    Message_Queue(QStringLiteral("The ") + kind + Plural_Suffix(double(n)) + QLatin1Char(' ') +
                  Plural_WasWere(double(n)) + QStringLiteral(" imported."));
}

// Opens the add-on window on the add-ons behind the selection. If every package is found it opens
// at once; otherwise the user is offered the import, and the keys are gathered a second time
// afterwards.
void CPanelSoundPresentationManager::Item_WorkWith(const QStringList &sarrayItems_Selected)
{
    // A selection made of one empty key counts as no selection.
    if (sarrayItems_Selected.isEmpty() || (sarrayItems_Selected.size() == 1 && sarrayItems_Selected.first().isEmpty()))
        return;
    const qsizetype n = sarrayItems_Selected.size();
    qsizetype found = 0;
    QStringList masterKeys;
    // Adds to found and masterKeys without clearing them. The second run therefore contributes
    // just the new keys, because known ones are refused, while found is counted on: 2 of 3 found
    // before a full import becomes 5 afterwards. That does no harm as long as found is read only
    // before the second run.
    auto gather = [&] {
        for (const QString &key : sarrayItems_Selected) {
            const int index = panelSoundDatabaseKey_Index(key, msarrayItemConfigurationFiles);
            if (index < 0)
                continue;
            QStringList keys;
            if (!Item_IsInDatabase(msarrayItemConfigurationFiles.at(index), keys))
                continue;
            ++found;
            for (const QString &masterKey : std::as_const(keys))
                if (!masterKey.trimmed().isEmpty() && !masterKeys.contains(masterKey.trimmed()))
                    masterKeys.append(masterKey.trimmed());
        }
    };
    gather();
    // This compares packages, not keys: two packages that share one add-on give found 2 and a
    // single key.
    if (found == n) {
        Window_AddonsWorkWith_Open(20, 1, masterKeys);
        return;
    }
    // The opening words depend on how many packages were found, the rest of the sentence on how
    // many were selected.
    const QString sentence = String_Capitalize(Plural_TheSome(double(found))) + QLatin1Char(' ') +
                             (m_traits.sound ? QStringLiteral("sound") : QStringLiteral("panel")) +
                             Plural_Suffix(double(n)) + QLatin1Char(' ') + Plural_IsAre(double(n)) +
                             QStringLiteral(" not in ") + ProgramTitle_Get(0) + QStringLiteral("'s database.");
    StatusBar_PanelText_Set(sentence, stsbarForm, QStringLiteral("Primary"));
    const int answer = MsgBox(sentence + QStringLiteral(" Would you like to import ") + Plural_ItThem(double(n)) +
                                  QLatin1Char('?'),
                              vbYesNo + vbQuestion, UiText_ImportAddon() + Plural_Suffix(double(n)) + QLatin1Char('?'),
                              3010);
    // Declining opens no window, even if some of the packages already have keys.
    if (answer != vbYes)
        return;
    // The whole selection can be handed over, since Items_Import leaves out what is already
    // recorded.
    Items_Import(sarrayItems_Selected);
    gather();
    // Without a key the add-on window would list every add-on: nothing of
    // the selection was recorded, so none opens.
    if (!masterKeys.isEmpty())
        Window_AddonsWorkWith_Open(20, 1, masterKeys);
}

// No keys are passed here, unlike in Item_WorkWith. The second argument carries the kind instead,
// 7 for sounds and 5 for panels.
void CPanelSoundPresentationManager::cmdItemAddons_Click()
{
    if (Form_InterfaceElementsFree(false))
        Window_AddonsWorkWith_Open(20, m_traits.sound ? 7 : 5);
}
