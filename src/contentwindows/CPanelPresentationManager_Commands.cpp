// The panel presenter's share of the commands: the panel model's repair,
// database and rename calls, and the panel picture (change from a file or the
// clipboard, clear, copy, the enlarged view and the picture's own menu).
#include "contentwindows/CPanelPresentationManager.h"

#include "common/modErrors.h"
#include "contentwindows/CControlMgr_lvwPanels.h"
#include "contentwindows/PanelSoundImportService.h"
#include "pictures/modAircraftPanelPictures.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <memory>

namespace {

// The package index a row key names; -1 for a key that names none.
int panelCommandKey_Index(const QString &key, const QStringList &files)
{
    // With three files, "2" and " 2 " give 2, while "3", "-1", "K2" and an empty key give -1.
    bool number = false;
    const int index = key.trimmed().toInt(&number);
    return number && index >= 0 && index < files.size() ? index : -1;
}

} // namespace

bool CPanelPresentationManager::Current_IsInDatabase() const
{
    QStringList masterKeys, detailKeys;
    // The null test comes first, so without a current panel the answer is false and no query is
    // made.
    return mclsPanel_Current && mclsPanel_Current->Database_PanelIsInDatabase(masterKeys, detailKeys);
}

void CPanelPresentationManager::Items_Files_View()
{
    mclsPanel_Current->Gauges_View();
}

bool CPanelPresentationManager::Item_IsInDatabase(const QString &configurationFile, QStringList &masterKeys) const
{
    // A temporary panel that knows just its configuration file does the query, so the panel in the
    // details pane stays untouched. The master keys go back to the caller; the detail keys are
    // dropped.
    CPanel panel;
    panel.sConfigurationFile = configurationFile;
    QStringList detailKeys;
    return panel.Database_PanelIsInDatabase(masterKeys, detailKeys);
}

bool CPanelPresentationManager::Item_Folder_Rename(QString &sNewConfigurationFile)
{
    CPanelMgr manager;
    return manager.Panel_Folder_Rename(*mclsPanel_Current, msarrayPanelConfigurationFiles,
                                       msarrayPanelAliases, stsbarForm, false, QString(), nullptr,
                                       &sNewConfigurationFile);
}

bool CPanelPresentationManager::Items_Import_Record(const QList<int> &indexes)
{
    // The four lists run in parallel: for indexes 2 and 5, entry 0 of each describes panel 2 and
    // entry 1 panel 5. An index outside an array yields an empty string instead of being skipped,
    // which keeps the lists equally long.
    PanelSoundImportLists lists;
    for (const int index : indexes) {
        lists.names.append(msarrayPanelNames.value(index).trimmed());
        lists.configurationFiles.append(msarrayPanelConfigurationFiles.value(index).trimmed());
        lists.aliases.append(msarrayPanelAliases.value(index).trimmed());
        lists.firstWindowTitles.append(msarrayPanelFirstWindowTitles.value(index).trimmed());
    }
    return PanelSound_Import_Run(false, lists);
}

// --- Picture -----------------------------------------------------------------------------------

void CPanelPresentationManager::Item_Picture_Set(bool boolSetFromClipboard)
{
    // The picture goes to the panel the details pane shows.
    CControlMgr_lvwPanels->Analysis_BringUpToDate();
    // The count is read after the analysis has caught up; an earlier read could still describe the
    // previous selection.
    if (CControlMgr_lvwPanels->lngSelectedItems_Total != 1)
        return;
    PanelPicture_Change(*mclsPanel_Current, imagePanel, frmHost, boolSetFromClipboard, msLastPictureFolder);
    Form_Interface_BuildForSelectedPanel();
}

void CPanelPresentationManager::Item_Picture_Zap(const QStringList &sarrayItems_Selected)
{
    QStringList files;
    for (const QString &key : sarrayItems_Selected) {
        const int index = panelCommandKey_Index(key, msarrayPanelConfigurationFiles);
        // A key that names no panel still adds an entry, an empty one, so that files and keys stay
        // matched by position.
        files.append(index >= 0 ? msarrayPanelConfigurationFiles.at(index) : QString());
    }
    PanelPictures_Clear(sarrayItems_Selected, files, imagePanel, frmHost, true);
}

void CPanelPresentationManager::Item_Picture_Copy()
{
    Picture_CopyToClipboard(imagePanel);
}

void CPanelPresentationManager::imagePanel_Click()
{
    if (!imagePanel || !Form_InterfaceElementsFree(false))
        return;
    const QPixmap picture = imagePanel->pixmap();
    // A label without a picture returns a null pixmap, and the click then opens nothing.
    if (!picture.isNull())
        Picture_ShowInScrollViewer(picture);
}

void CPanelPresentationManager::imagePanel_MouseDown(int button)
{
    CurrentProcedureName = QStringLiteral("Private Sub imagePanel_MouseDown");
    // 2 stands for the right button, as eventFilter passes it; another button or a busy list opens
    // no menu.
    if (button != 2 || !Form_InterfaceElementsFree(false))
        return;
    std::unique_ptr<frmContextMenus> menus(new frmContextMenus);
    QStringList keys;
    CControlMgr_lvwPanels->Items_Selected_Get(keys);
    // The picture is the one panel's the pane shows: with none or several
    // selected its entries stay unavailable.
    const bool one = CControlMgr_lvwPanels->lngSelectedItems_Total == 1 && keys.size() == 1;
    // The captions serve twice: they label the entries, and the choice comes back as a caption to
    // be compared with them. The four texts therefore have to differ from one another.
    const QString change = menus->smnu(QStringLiteral("smnuEPChangePanelPicture"));
    const QString copy = menus->smnu(QStringLiteral("smnuEPCopyPanelPicturetoClipboard"));
    const QString paste = menus->smnu(QStringLiteral("smnuEPPastePanelPicturefromClipboard"));
    const QString clear = menus->smnu(QStringLiteral("smnuEPClearPanelPicture"));
    qint16 index = 0;
    for (const QString &caption : {change, copy, paste, clear})
        mnuItems_Item_Set(menus.get(), index, caption, false, !one);
    // Emptied before the menu opens, so that an empty Tag afterwards means nothing was chosen.
    menus->Tag.clear();
    menus->PopupMenu_Show(frmHost, menus->mnuBlank);
    const QString chosen = menus->Tag;
    if (chosen.isEmpty() || !one)
        return;
    Guard_Step(frmHost, [&] {
        if (chosen == change || chosen == paste) {
            // Change and paste share one call; the comparison supplies its clipboard flag, false
            // for change and true for paste.
            PanelPicture_Change(*mclsPanel_Current, imagePanel, frmHost, chosen == paste, msLastPictureFolder);
        } else if (chosen == copy) {
            Picture_CopyToClipboard(imagePanel);
        } else if (chosen == clear) {
            // Exactly one key is selected at this point, so the one-element file list matches the
            // keys by position.
            PanelPictures_Clear(keys, {mclsPanel_Current->sConfigurationFile}, imagePanel, frmHost, true);
        }
        Form_Interface_BuildForSelectedPanel();
    });
}

bool CPanelPresentationManager::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouseEvent =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    // The event type comes first: the picture's own teardown sends events
    // while it is no longer a label, and the pointer must not be read then.
    if (mouseEvent && watched == imagePanel && imagePanel) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The right button acts on the press. The left one acts on the release, and just inside
        // the label, so dragging off the picture before letting go cancels the click. Handled
        // events return true and go no further.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            Guard_Step(frmHost, [this] { imagePanel_MouseDown(2); });
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            imagePanel->rect().contains(mouse->position().toPoint())) {
            Guard_Step(frmHost, [this] { imagePanel_Click(); });
            return true;
        }
    }
    // Everything else has to reach the base class, whose filter handles clicks on the
    // configuration file and alias labels.
    return CPanelSoundPresentationManager::eventFilter(watched, event);
}
