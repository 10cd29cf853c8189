// The detail boxes that show a field of the selected add-on's row: the
// description and the authors. The program fills them from the row and
// writes nothing; the user's edits are written by the handlers.
#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CAddonPresentationManager.h"
#include "database/modAddonMaster_Edits.h"

void CAddonPresentationManager::Addon_Description_Retrieve()
{
    // Another selection: its edits are written afresh.
    mboolDetailWriteFailed = false;
    const bool history = enumHostClient == AddonHost_History;
    QWidget *box = history ? txtAddonHistoryDescription.data() : txtAddonDescription.data();
    if (!box || enumHostClient == AddonHost_Import)
        return;
    QString text;
    if (const auto group = Addon_SelectedGroup_Get())
        AddonRecord_Text_Get(history ? QStringLiteral("Addon_History_Description") : QStringLiteral("Addon_Description"),
                             group->lngKey, group->dteDateInstalled, QStringLiteral("Description"), text);
    DetailBox_Text_Fill(box, text);
}

void CAddonPresentationManager::Addon_Authors_Retrieve()
{
    if (!txtAuthors || enumHostClient == AddonHost_Import)
        return;
    QString text;
    if (const auto group = Addon_SelectedGroup_Get())
        AddonRecord_Text_Get(enumHostClient == AddonHost_History ? QStringLiteral("Addon_History")
                                                                 : QStringLiteral("Addon_Master"),
                             group->lngKey, group->dteDateInstalled, QStringLiteral("Authors"), text);
    DetailBox_Text_Fill(txtAuthors, text);
}
