// The aircraft window's two pictures: the enlarged view on a click, the
// right-button menus of the aircraft and the panel picture, and the picture
// commands the menus and the window's keys share (change from a file or the
// clipboard, clear).
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "pictures/modAircraftPanelPictures.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "startup/modGlobals_App.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>

#include <memory>

namespace {

// An event filter on the two labels turns mouse events into calls: a left release opens the
// enlarged view, and a right press builds a popup menu. The menu hands back the text of the chosen
// command, which is matched against the texts read from the menu form. The aircraft and the panel
// commands then work on the selected aircraft or the current panel and reload the pictures through
// Pictures_Get where the display has to follow. Setting and deleting an aircraft picture both pass
// this one table name, so both address the same table.
const QString kAircraftPictureTable = QStringLiteral("Aircraft_Details");

// Clicks and presses on the two pictures, which have no such signals.
class AircraftPictureMouse : public QObject
{
public:
    AircraftPictureMouse(QObject *parent, std::function<void(QLabel *)> onClick,
                         std::function<void(QLabel *, int)> onPress)
        : QObject(parent), m_onClick(std::move(onClick)), m_onPress(std::move(onPress))
    {
    }
    // Sorts the events of the watched labels: a press of a button goes to m_onPress, a left
    // release to m_onClick. A left click therefore makes both calls, the press first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = qobject_cast<QLabel *>(watched);
        // A disabled picture gets neither call, and a watched object that is no QLabel is passed
        // over.
        if (!label || !label->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
            // Left is passed as 1, right as 2 and every other button as 4; Picture_MouseDown goes
            // on only with 2.
            m_onPress(label, button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onClick(label);
        }
        // The event is never swallowed, so the label still handles it itself.
        return false;
    }

private:
    std::function<void(QLabel *)> m_onClick;
    std::function<void(QLabel *, int)> m_onPress;
};

} // namespace

void CAircraftPresentationManager::Pictures_Connect()
{
    // One filter serves both pictures and belongs to the presenter, which deletes it as its
    // parent; the captured this thus stays valid for the callbacks.
    auto *mouse = new AircraftPictureMouse(
        this,
        [this](QLabel *image) {
            CurrentProcedureName = image == imageAircraft ? QStringLiteral("Private Sub imageAircraft_Click")
                                                          : QStringLiteral("Private Sub imagePanel_Click");
            // The click gets its guard here, whereas Picture_MouseDown sets up its own.
            Guard_Step(frmHost, [&] { Picture_Click(image); });
        },
        [this](QLabel *image, int button) { Picture_MouseDown(image, button); });
    for (QLabel *image : {imageAircraft.data(), imagePanel.data()})
        if (image)
            image->installEventFilter(mouse);
}

// --- The enlarged view ----------------------------------------------------------------------------

void CAircraftPresentationManager::Picture_Click(QLabel *image)
{
    if (!image || !Form_InterfaceElementsFree())
        return;
    const QPixmap picture = Control_Picture_Get(image);
    // An empty control has nothing to enlarge.
    if (!picture.isNull())
        Picture_ShowInScrollViewer(picture);
    // Focus goes back to the window even when the picture was empty.
    Control_SetFocus(frmHost);
}

// --- The right-button menus -------------------------------------------------------------------------

void CAircraftPresentationManager::Picture_MouseDown(QLabel *image, int button)
{
    const bool aircraft = image == imageAircraft;
    ProcedureGuard guard(frmHost, aircraft ? QStringLiteral("Private Sub imageAircraft_MouseDown")
                                           : QStringLiteral("Private Sub imagePanel_MouseDown"));
    if (!image || button != 2 || !Form_InterfaceElementsFree())
        return;
    // These outlive the menu form: the step below fills them, and the commands run from them after
    // the form is gone.
    QStringList keys;
    QString chosen;
    QString change, paste, copy, clear;
    guard.step([&] {
        std::unique_ptr<frmContextMenus> host(new frmContextMenus);
        // The unique_ptr owns the form. If closing deleted it as well, reading Tag would touch a
        // dead object and the form would be deleted twice.
        host->setAttribute(Qt::WA_DeleteOnClose, false);
        CControlMgr_lvwAircraft->Items_Selected_Get(keys);
        change = host->smnu(aircraft ? QStringLiteral("smnuChangeAircraftPicture")
                                     : QStringLiteral("smnuChangePanelPicture"));
        copy = host->smnu(aircraft ? QStringLiteral("smnuCopyAircraftPicturetoClipboard")
                                   : QStringLiteral("smnuCopyPanelPicturetoClipboard"));
        paste = host->smnu(aircraft ? QStringLiteral("smnuSetAircraftPictureFromClipboard")
                                    : QStringLiteral("smnuSetPanelPictureFromClipboard"));
        clear = host->smnu(aircraft ? QStringLiteral("smnuClearAircraftPicture")
                                    : QStringLiteral("smnuClearPanelPicture"));
        // Every command is for the one aircraft shown: with none or several
        // rows the pane's aircraft and panel are not the selection's.
        const bool one = CControlMgr_lvwAircraft->lngSelectedItems_Total == 1 && keys.size() == 1;
        // A panel command also needs a current panel with a configuration file.
        const bool subject = one && (aircraft || !mclsPanel_Current->sConfigurationFile.isEmpty());
        const bool shown = !Control_Picture_Get(image).isNull();
        qint16 n = 0;
        mnuItems_Item_Set(host.get(), n, change, false, !subject);
        // Copying also needs a picture on display; the other three commands depend on the subject
        // alone.
        mnuItems_Item_Set(host.get(), n, copy, false, !(subject && shown));
        mnuItems_Item_Set(host.get(), n, paste, false, !subject);
        mnuItems_Item_Set(host.get(), n, clear, false, !subject);
        host->PopupMenu_Show(frmHost, host->mnuBlank);
        chosen = host->Tag;
    });
    // No choice, or a failure while the menu was built or shown, ends here before a command can
    // run.
    if (chosen.isEmpty() || !guard.ok())
        return;
    if (aircraft) {
        guard.step([&] {
            if (chosen == change)
                Aircraft_Picture_Set(false);
            else if (chosen == paste)
                Aircraft_Picture_Set(true);
            else if (chosen == copy) {
                Picture_CopyToClipboard(imageAircraft);
                // Change and paste reload the pictures inside Aircraft_Picture_Set, so only copy
                // and clear do it here.
                Pictures_Get();
            } else if (chosen == clear) {
                Aircraft_Picture_Clear(keys);
                Pictures_Get();
            }
        });
        return;
    }
    guard.step([&] {
        if (chosen == change)
            Panel_Picture_Set(false);
        else if (chosen == paste)
            Panel_Picture_Set(true);
        else if (chosen == copy)
            Picture_CopyToClipboard(imagePanel);
        else if (chosen == clear) {
            // A copy of the path, so it stays the same should the current panel change during the
            // clearing.
            const QString file = mclsPanel_Current->sConfigurationFile;
            PanelPictures_Clear({file}, {file}, imagePanel, frmHost, true);
            Pictures_Get();
        }
    });
}

// --- The picture commands ----------------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_Picture_Set(bool boolSetFromClipboard)
{
    CurrentProcedureName = QStringLiteral("Public Sub Aircraft_Picture_Set");
    // Checked again here because the window's keys reach this method without the menu's own test.
    if (CControlMgr_lvwAircraft->lngSelectedItems_Total != 1 || mCAircraft_Selected->sConfigurationFile.isEmpty())
        return;
    const CAircraft &a = *mCAircraft_Selected;
    Picture_Change(0, kAircraftPictureTable, a.sTitle, a.sConfigurationFile, imageAircraft, frmHost,
                   boolSetFromClipboard, msLastPictureFolder, a.sHeader);
    Pictures_Get();
}

void CAircraftPresentationManager::Panel_Picture_Set(bool boolSetFromClipboard)
{
    CurrentProcedureName = QStringLiteral("Public Sub Panel_Picture_Set");
    if (CControlMgr_lvwAircraft->lngSelectedItems_Total != 1 || mclsPanel_Current->sConfigurationFile.isEmpty())
        return;
    PanelPicture_Change(*mclsPanel_Current, imagePanel, frmHost, boolSetFromClipboard, msLastPictureFolder);
    Pictures_Get();
}

// The keys are row indexes written as text: "3" stands for entry 3 of the configuration file,
// title and header arrays, which must therefore stay in the same order.
void CAircraftPresentationManager::Aircraft_Picture_Clear(const QStringList &sarrayItems_Selected)
{
    CurrentProcedureName = QStringLiteral("Public Sub Aircraft_Picture_Clear");
    if (sarrayItems_Selected.isEmpty())
        return;
    // Noted before anything is deleted, as the outcome below is judged by it.
    const bool shown = imageAircraft && !Control_Picture_Get(imageAircraft).isNull();
    if (!Pictures_Clear_Confirm(imageAircraft, qint32(sarrayItems_Selected.size())))
        return;
    MousePointer_Set(11);
    qint32 cleared = 0;
    for (const QString &key : sarrayItems_Selected) {
        bool number = false;
        // For a text that is no number toInt returns 0, so without the flag such a key would
        // delete the picture of row 0.
        const qint32 i = key.toInt(&number);
        if (!number || i < 0 || i >= msarrayAircraftConfigurationFiles.size())
            continue;
        // Only the configuration file array was bounds-checked; value() gives an empty string
        // where the title or header array is shorter. Only deletions that succeed are counted.
        if (Picture_Delete(kAircraftPictureTable, msarrayAircraftConfigurationFiles.at(i), 0,
                           msarrayAircraftNames.value(i), false, msarrayAircraftHeaders.value(i)))
            ++cleared;
    }
    // Skipped keys and failed deletions merely continue the loop, so the pointer is reset after
    // these too.
    MousePointer_Set(0);
    if (cleared == 0 && shown) {
        // The picture shown is still there: never report it cleared.
        StatusBar_PanelText_Set(QStringLiteral("The picture could not be cleared."), stsbarForm,
                                QStringLiteral("Primary"));
        return;
    }
    if (imageAircraft)
        Control_Picture_Set(imageAircraft, QPixmap());
    // A count of 1 gives "Picture was cleared.", 3 gives "Pictures were cleared."; 0 is raised to
    // 1 and reads as the singular.
    StatusBar_PanelText_Set(QStringLiteral("Picture") +
                                (qMax(cleared, qint32(1)) == 1 ? QStringLiteral(" was") : QStringLiteral("s were")) +
                                QStringLiteral(" cleared."),
                            stsbarForm, QStringLiteral("Primary"));
    // Reached only after the clearing has been reported; a refused confirmation or a failed
    // clearing returns earlier and leaves the change level alone.
    Forms_ChangeLevel_Set(20, frmHost);
}
