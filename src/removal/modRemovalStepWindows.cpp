/*
 * Gives the removal step windows their common parts: a status bar along the bottom edge, form
 * support with a shared minimum size, and F1 as the help key. It also turns the presenter's
 * selected list rows into the names and keys of the add-ons they stand for, which the wizard uses
 * to check the recreate folder.
 */
#include "removal/modRemovalStepWindows.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "common/modTwips.h"
#include "ui/CFormKeyPreview.h"
#include "ui/CFormSupport.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

QStatusBar *RemovalStep_StatusBar_Create(QWidget *window)
{
    auto *bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("stsbarForm"));
    bar->setSizeGripEnabled(false);
    StatusBar_Panels_Setup(bar);
    StatusBar_PanelText_Set(QString(), bar, QStringLiteral("Primary"));
    return bar;
}

void RemovalStep_StatusBar_Place(QStatusBar *bar, QWidget *window)
{
    if (!bar || !window)
        return;
    // At least 390 twips, which is 26 pixels at 96 dpi; a taller size hint wins.
    const int height = qMax(bar->sizeHint().height(), Pixels_FromTwips(390));
    bar->setGeometry(0, window->height() - height, window->width(), height);
    StatusBar_PanelWidths_Fit(bar, false);
}

CFormSupport *RemovalStep_FormSupport_Create(QWidget *window, const QString &section)
{
    // In twips: 761 by 459 pixels at 96 dpi.
    constexpr qint32 minimumWidth = 11415, minimumHeight = 6885;
    auto *support = new CFormSupport(window);
    support->lngForm_Height_Min = minimumHeight;
    support->lngForm_Width_Min = minimumWidth;
    support->sRegistrySection = section;
    window->setMinimumSize(Pixels_FromTwips(QSize(minimumWidth, minimumHeight)));
    return support;
}

void RemovalStep_HelpKey_Connect(QWidget *window, const std::function<void()> &help)
{
    new CFormKeyPreview(window, [help](int &keyCode, int) {
        if (keyCode == Qt::Key_F1) {
            // The key code is passed by reference, and zeroing it marks F1 as handled.
            keyCode = 0;
            help();
        }
    });
}

QList<CAddonRemover::RemovedAddon> RemovalStep_SelectedAddons(CAddonPresentationManager *presenter)
{
    QList<CAddonRemover::RemovedAddon> addons;
    if (!presenter || !presenter->CAddons_ItemGroups)
        return addons;
    ::CControlMgr_lvwAddons::SelectedRows keys;
    presenter->CControlMgr_lvwAddons().Items_Selected_Get(keys);
    // The first column holds the group's key. A row whose group is not found is skipped, so the
    // result can be shorter than the selection.
    for (const QStringList &row : keys)
        if (const std::shared_ptr<CAddon_ItemGroup> group = presenter->CAddons_ItemGroups->Item(row.value(0)))
            addons.append({group->sGroupName, group->lngKey});
    return addons;
}
