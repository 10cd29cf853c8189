// The add-on items tab strip of a wizard page: the selected tab decides
// which files the list shows and which group the page's controls edit.
#include "installwizard/CInstallWizardSubFormManager.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/TarvoError.h"
#include "common/modArrays.h"
#include "installwizard/CInstallWizardPage.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {

// The pages the tab strip treats apart.
const QString TabsPage_Other = QStringLiteral("frmInstall_ConfigureOther");
// On this page tabstripAddonItems_Click stops before the sub-steps. It still disables the controls
// when no group is selected, which it does not do on the page above.
const QString TabsPage_AITraffic = QStringLiteral("frmInstall_ConfigureAI");

// The page's controls are reached by their names; a control the page lacks
// is skipped.
class PageControls
{
public:
    // The page is not owned and is used without a null check, so it must exist for as long as this
    // object does.
    explicit PageControls(QWidget *page) : m_page(page) {}

    // A caption built from a tab's caption (outside text): shown as typed.
    void caption(const char *name, const QString &text) const
    {
        if (auto *label = m_page->findChild<QLabel *>(QLatin1String(name))) {
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
        }
    }
    // Looks for any QWidget of that name, not one class, and leaves it to TextBox_Text_Set to
    // write into the kind of box it finds.
    void text(const char *name, const QString &text) const
    {
        if (QWidget *box = m_page->findChild<QWidget *>(QLatin1String(name)))
            TextBox_Text_Set(box, text);
    }
    void check(const char *name, bool flag) const
    {
        if (auto *box = m_page->findChild<QCheckBox *>(QLatin1String(name)))
            box->setChecked(CheckBox_Value_FromBoolean(flag ? 1 : 0) == 1);
    }
    void enable(const char *name, bool flag) const
    {
        if (QWidget *control = m_page->findChild<QWidget *>(QLatin1String(name)))
            control->setEnabled(flag);
    }
    // Selects option <index> of the control array "<name>_<index>"; True
    // when the index is one of the table's.
    bool option(const char *name, const QList<std::pair<qint32, int>> &methodToIndex, qint32 method) const
    {
        // For example, the name optSceneryType with method 12 and the pair {12, 3} checks the
        // button optSceneryType_3.
        for (const auto &[value, index] : methodToIndex)
            if (value == method) {
                const QString button = QLatin1String(name) + QLatin1Char('_') + QString::number(index);
                if (auto *option = m_page->findChild<QAbstractButton *>(button))
                    option->setChecked(true);
                // True speaks of the method only: it is returned even if the page has no such
                // button.
                return true;
            }
        // An unknown method changes no button, so the option selected before stays.
        return false;
    }

private:
    QWidget *m_page;
};

} // namespace

// Rebuilds the file list, works out which group the tab stands for, loads that group into the
// page, then sets up the sub-steps again and returns to the one the user was on. The order
// matters: the parser writes the mlngTab keys that the group loader reads, and the picture form is
// arranged last, when the group is known.
void CInstallWizardSubFormManager::tabstripAddonItems_Click()
{
    // Comes before the test for the page, so the list follows the tab even without one.
    AddonItems_BuildDisplay();
    if (!frmHost)
        return;
    const QString page = frmHost->objectName();

    bool groupTab = false;
    try {
        // The keys are members filled by this call. They mean something only when it returns True.
        groupTab = tabstripAddonItems_SelectedTab_Parse(
            tabstripAddonItems, enumAddonItemCategory, mlngTabAircraftGroupKey, mlngTabAircraftKey, mlngTabPanelKey,
            mlngTabSoundKey, mlngTabAFCADKey, mlngTabTrafficToolsKey, mlngTabTextureGroupKey, mlngTabSceneryGroupKey,
            mlngTabMissionGroupKey);
    } catch (const TarvoError &) {
        // A key whose number does not read names no group.
        groupTab = false;
    }
    if (groupTab) {
        const QString cap = tabstripAddonItems && tabstripAddonItems->currentIndex() >= 0
                                ? TabStrip_Tab_Caption(tabstripAddonItems, tabstripAddonItems->currentIndex())
                                : QString();
        // A tab whose group the copy does not hold counts as no group tab.
        groupTab = tabstripAddonItems_GroupLoad(cap);
    }
    // With no group to edit, the page's controls are disabled so that input cannot go to a group
    // selected earlier.
    if (!groupTab && page != TabsPage_Other)
        frmHost->Form_Controls_Interactivity(false);
    if (!frmHost || page == TabsPage_Other || page == TabsPage_AITraffic)
        return;

    // Copied before Steps_Initialize() sets up the steps again, which may change the current one.
    // The user returns to the same sub-step if the new tab still has it; otherwise the step chosen
    // by the initialization stays.
    const QString remembered = sCurrentStep;
    frmHost->Steps_Initialize();
    if (frmHost && Array_Item_Find(msarraySubSteps, remembered, false, true) > 0)
        frmHost->Step_SetCurrent(remembered);
    // AddonPictureItems_BuildDisplay returns before its own call of this for a picture from
    // outside the add-on, so the form is arranged here in every case, after the steps are set.
    if (frmHost && (enumAddonItemCategory == 0 || enumAddonItemCategory == 1 || enumAddonItemCategory == 2 ||
                    enumAddonItemCategory == 5))
        frmHost->Form_SetPicture_RigForm();
}

// Copies the group named by the parsed keys into the page. The page must exist, and the keys must
// come from the current tab. False means the plan has no such group; it is returned before
// anything on the page is changed, so the caller can disable the controls. The group and its key
// are stored in the page before the controls are filled, so that code run by the fills finds the
// new group and not the last one.
bool CInstallWizardSubFormManager::tabstripAddonItems_GroupLoad(const QString &cap)
{
    CInstallWizardPage &page = *frmHost;
    const ::CAddonInstallationDetails *plan = CAddonInstallationDetails.get();
    const PageControls controls(&page);
    // Fills that raise the page's change handlers run with changes held off.
    const auto guarded = [&page](auto fill) {
        // The flag ends as True whatever it was before, so one guarded fill must not be placed
        // inside another.
        page.mboolAllowChangesToAffectData = false;
        fill();
        page.mboolAllowChangesToAffectData = true;
    };
    // A null image becomes a null pixmap, so a group without a picture empties the preview.
    const auto showPicture = [this](const QImage &picture) {
        if (imagePicture)
            Control_Picture_Set(imagePicture, QPixmap::fromImage(picture));
    };
    const auto pictureHeader = [&] {
        controls.caption("lblHeader6", QStringLiteral("Select a picture for '") + cap + QStringLiteral("'."));
    };
    const auto preselectPicture = [this](qint32 key) {
        // Set before the rebuild, because the rebuild makes the selection from it.
        // AddonPictureItems_BuildDisplay then shows the group's picture only if exactly one
        // candidate is selected.
        CControlMgr_lvwAddonPictureItems->lngPreSelectedItemKey = key;
        AddonPictureItems_BuildDisplay();
    };
    // Uses the folder box the manager was given, and looks one up by name on the page only when
    // there is none.
    const auto folderText = [&](const QString &folder) {
        if (txtFolder)
            txtFolder->setText(folder);
        else
            controls.text("txtFolder", folder);
    };

    switch (enumAddonItemCategory) {
    case 0: {
        // An aircraft takes two keys, its group's and its own. A missing plan or aircraft
        // collection gives null, the same as an unknown key; the other categories follow this
        // pattern.
        std::shared_ptr<CAircraft> aircraft =
            plan && plan->CAircraftMetaGroup
                ? plan->CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(mlngTabAircraftGroupKey,
                                                                                        mlngTabAircraftKey)
                : nullptr;
        if (!aircraft)
            return false;
        // Both keys and the aircraft are stored together, as they must always describe the same
        // one.
        page.mlngSelectedTabAircraftGroupKey = mlngTabAircraftGroupKey;
        page.mlngSelectedTabAircraftKey = mlngTabAircraftKey;
        page.mCSelectedTabAircraft = aircraft;
        page.Form_Controls_Interactivity(true);
        controls.caption("lblHeader2",
                         QStringLiteral("Install the aircraft files for '") + cap + QStringLiteral("' to this folder"));
        folderText(aircraft->sAircraftDefaultFolder);
        pictureHeader();
        // The aircraft's own picture, so that an outside one is not taken
        // over from the aircraft shown before.
        showPicture(aircraft->imageAircraftPicture);
        preselectPicture(aircraft->lngAircraftPicture_AssociatedAddonItemKey);
        return true;
    }
    case 1: {
        if (mlngTabPanelKey == 0) { // the gauges of the add-on as a whole
            // The result is True although the controls are disabled: the tab is valid, it just has
            // no single panel to edit.
            page.Form_Controls_Interactivity(false);
            return true;
        }
        std::shared_ptr<CPanel> panel =
            plan && plan->CPanelMetaGroup ? plan->CPanelMetaGroup->GetPanelForPanelKey(mlngTabPanelKey) : nullptr;
        if (!panel)
            return false;
        page.mlngSelectedTabPanelKey = mlngTabPanelKey;
        page.mCSelectedTabPanel = panel;
        page.Form_Controls_Interactivity(true);
        controls.caption("lblPanelTypeHeader",
                         QStringLiteral("Install the panel files for '") + cap + QStringLiteral("' to"));
        controls.caption("lblDestinationFolderHeader",
                         QStringLiteral("Install the panel files for '") + cap + QStringLiteral("' to this folder"));
        folderText(panel->sPanelDefaultFolder);
        pictureHeader();
        showPicture(panel->imagePanelPicture);
        guarded([&] {
            controls.check("chkInstall", panel->boolInstallGroupFiles);
            // The alias box can be used only with method 1. With a method outside the table
            // neither the option nor the box's enabled state changes.
            if (controls.option("optPanelType", {{0, 0}, {1, 1}}, panel->enumPanelInstallationMethod))
                controls.enable("chkAutoAlias", panel->enumPanelInstallationMethod == 1);
            // The tick shows the stored value even when the box is disabled.
            controls.check("chkAutoAlias", panel->boolAutomaticallyCreatePanelAlias);
        });
        preselectPicture(panel->lngPanelPicture_AssociatedAddonItemKey);
        return true;
    }
    // Sounds have no picture sub-step, so neither the preview nor the candidates list is touched
    // here.
    case 4: {
        std::shared_ptr<CSound> sound =
            plan && plan->CSoundMetaGroup ? plan->CSoundMetaGroup->GetSoundForSoundKey(mlngTabSoundKey) : nullptr;
        if (!sound)
            return false;
        page.mlngSelectedTabSoundKey = mlngTabSoundKey;
        page.mCSelectedTabSound = sound;
        page.Form_Controls_Interactivity(true);
        controls.caption("lblSoundTypeHeader",
                         QStringLiteral("Install the sound files for '") + cap + QStringLiteral("' to"));
        controls.caption("lblDestinationFolderHeader",
                         QStringLiteral("Install the sound files for '") + cap + QStringLiteral("' to this folder"));
        folderText(sound->sSoundDefaultFolder);
        guarded([&] {
            controls.check("chkInstall", sound->boolInstallGroupFiles);
            // The four methods have the numbers of their options, and as with panels only method 1
            // enables the alias box.
            if (controls.option("optSoundType", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, sound->enumSoundInstallationMethod))
                controls.enable("chkAutoAlias", sound->enumSoundInstallationMethod == 1);
            controls.check("chkAutoAlias", sound->boolAutomaticallyCreateSoundAlias);
        });
        return true;
    }
    case 2: {
        std::shared_ptr<CSceneryGroup> group =
            plan && plan->CSceneryMetaGroup ? plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(mlngTabSceneryGroupKey)
                                            : nullptr;
        if (!group)
            return false;
        page.mlngSelectedTabSceneryGroupKey = mlngTabSceneryGroupKey;
        page.mCSelectedTabSceneryGroup = group;
        page.Form_Controls_Interactivity(true);
        controls.caption("lblDestinationFolderHeader",
                         QStringLiteral("Install the scenery files for '") + cap + QStringLiteral("' to this folder"));
        pictureHeader();
        showPicture(group->imageSceneryPicture);
        // The folder, layer and title boxes are filled inside the guard together with the options,
        // so that loading the group is not taken for the user's editing.
        guarded([&] {
            controls.check("chkEnable", group->boolActivateSceneryLibraryEntry);
            controls.check("chkInstall", group->boolInstallGroupFiles);
            // A yes or no value shown as two options: option 1 when the library is to be updated,
            // option 0 when not.
            controls.option("optSceneryLibrary", {{0, 0}, {1, 1}}, group->boolUpdateSceneryLibrary ? 1 : 0);
            // The stored numbers are not the option numbers: method 5 is option 1, method 1 is
            // option 2, and method 13 is option 4.
            controls.option("optSceneryType", {{0, 0}, {5, 1}, {1, 2}, {12, 3}, {13, 4}},
                            group->enumSceneryInstallationMethod);
            controls.text("txtLayer", QString::number(group->intSceneryLayer));
            folderText(group->sSceneryDefaultFolder);
            controls.text("txtSceneryLibraryTitle", group->sSceneryLibraryTitle);
        });
        preselectPicture(group->lngSceneryPicture_AssociatedAddonItemKey);
        return true;
    }
    case 5: {
        std::shared_ptr<CTextureGroup> group =
            plan && plan->CTextureMetaGroup ? plan->CTextureMetaGroup->GetTextureGroupForTextureKey(mlngTabTextureGroupKey)
                                            : nullptr;
        if (!group)
            return false;
        page.mlngSelectedTabTextureGroupKey = mlngTabTextureGroupKey;
        page.mCSelectedTabTextureGroup = group;
        page.Form_Controls_Interactivity(true);
        controls.caption("lblDestinationFolderHeader",
                         QStringLiteral("Install the texture files for '") + cap + QStringLiteral("' to this folder"));
        pictureHeader();
        folderText(group->sTextureDefaultFolder);
        // These five captions are the group's own texts. They go through the same plain text path
        // as the tab captions, so markup in them is not interpreted.
        controls.caption("lblTitle", group->sTitle);
        controls.caption("lblVariation", group->sVariation);
        controls.caption("lblPanel", group->sPanel);
        controls.caption("lblSound", group->sSound);
        controls.caption("lblTexture", group->sTexture);
        showPicture(group->imageAircraftPicture);
        guarded([&] {
            controls.check("chkInstall", group->boolInstallGroupFiles);
            // Methods 1 and 2 sit on the options 2 and 1.
            controls.option("optTextureMethod", {{0, 0}, {2, 1}, {1, 2}, {3, 3}, {4, 4}},
                            group->enumTextureInstallationMethod);
            controls.check("chkNewAircraftVariant", group->boolCreateNewAircraftVariant);
        });
        // The picture of a texture group is kept as an aircraft picture, so its key comes from the
        // aircraft picture field.
        preselectPicture(group->lngAircraftPicture_AssociatedAddonItemKey);
        return true;
    }
    case 8: {
        std::shared_ptr<CMissionGroup> group =
            plan && plan->CMissionsMetaGroup
                ? plan->CMissionsMetaGroup->GetMissionGroupForMissionKey(mlngTabMissionGroupKey)
                : nullptr;
        if (!group)
            return false;
        page.mlngSelectedTabMissionGroupKey = mlngTabMissionGroupKey;
        page.mCSelectedTabMissionGroup = group;
        page.Form_Controls_Interactivity(true);
        controls.caption("lblDestinationFolderHeader",
                         QStringLiteral("Install the mission files for '") + cap + QStringLiteral("' to this folder"));
        folderText(group->sMissionDefaultFolder);
        guarded([&] {
            controls.check("chkInstall", group->boolInstallGroupFiles);
            // Method 8 is option 0 and method 12 is option 1. Any other method leaves both options
            // as they were.
            controls.option("optMissionMethod", {{8, 0}, {12, 1}}, group->enumMissionInstallationMethod);
        });
        return true;
    }
    case 10: {
        // The AFCAD key is tested first, so it wins if both are set. Its source goes in the third
        // argument with mode 1, that of the traffic tools in the fourth with mode 2, and the
        // unused one is null. If neither key is above 0, the frames stay as they are and the tab
        // still counts as valid.
        if (mlngTabAFCADKey > 0) {
            std::shared_ptr<CAITrafficSource> source =
                plan && plan->CAFCADMetaGroup ? plan->CAFCADMetaGroup->GetAFCADForAFCADKey(mlngTabAFCADKey) : nullptr;
            if (!source)
                return false;
            page.Frames_Configure(1, mlngTabAFCADKey, source, nullptr);
        } else if (mlngTabTrafficToolsKey > 0) {
            std::shared_ptr<CAITrafficSource> source =
                plan && plan->CTrafficToolsMetaGroup
                    ? plan->CTrafficToolsMetaGroup->GetTrafficToolsForTrafficToolsKey(mlngTabTrafficToolsKey)
                    : nullptr;
            if (!source)
                return false;
            page.Frames_Configure(2, mlngTabTrafficToolsKey, nullptr, source);
        }
        return true;
    }
    default:
        // Other categories have no group to load. True keeps the click handler from disabling the
        // page's controls.
        return true;
    }
}
