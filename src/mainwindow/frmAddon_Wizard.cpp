/*
 * Offers the program's main tasks in a list, shows a description and picture for the selected one
 * and starts it through the main window. The constructor builds and connects the controls,
 * Wizard_Load fills the list, and a change of row refreshes the description. Tasks() is the single
 * source for all of this: a list row is used directly as an index into it, so both must keep the
 * same order. Accepting hides the wizard, calls the task's command by name on the main window and
 * then unloads the wizard.
 */
#include "mainwindow/frmAddon_Wizard.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "mainwindow/modMainWindowServices.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormSupport.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modResources.h"
#include "ui/modRoutines_Form.h"
#include "ui/modWizardSteps.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QPointer>
#include <QPushButton>

namespace {

// Places a control at its design position (twips).
template <class T> T *placed(T *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    Control_Bounds_Put(control, left, top, width, height);
    // Returning the control in its own type lets the constructor create, name, place and store it
    // in one expression.
    return control;
}

} // namespace

QList<frmAddon_Wizard::Task> frmAddon_Wizard::Tasks()
{
    // The names are read at each call, so the texts follow the current simulator and program
    // title.
    const QString s0 = SimulatorName_Get(0);
    const QString s1 = SimulatorName_Get(1);
    const QString p = ProgramTitle_Get(0);
    const bool kind4 = SimulatorKind == 4;
    // The last field of a task is the name of a main window method that cmdOK_Click invokes
    // through Qt's meta-object system. The compiler does not check it, so renaming such a method
    // means changing the text here as well.
    QList<Task> tasks = {
        {QStringLiteral("Install an Addon"),
         kind4 ? QStringLiteral("Install an aircraft, adventure, A.I. flight plan, A.I. airport and facilities data, "
                                "flight, flight plan, panel, scenery, skin/repaint, sound, texture, video or weather.")
               : QStringLiteral("Install an aircraft, adventure, airport and facilities data, flight, flight plan, "
                                "gauge, mission, panel, scenery, skin/repaint, sound, texture, video or weather."),
         QStringLiteral("ADDONWIZARD_INSTALLADDON"), "mnuFile_InstallAnAddon_Click"},
        {QStringLiteral("Remove an Addon"),
         kind4 ? QStringLiteral("Remove an aircraft, adventure, A.I. flight plan, A.I. airport and facilities, flight, "
                                "flight plan, panel, scenery, skin/repaint, sound, texture, video or weather.")
               : QStringLiteral("Remove an aircraft, adventure, airport and facilities, flight, flight plan, gauge, "
                                "mission, panel, scenery, skin/repaint, sound, texture, video or weather."),
         QStringLiteral("ADDONWIZARD_REMOVEADDON"), "mnuFile_RemoveAnAddon_Click"},
        {QStringLiteral("Work With Addons"),
         QStringLiteral("Work with addons you have installed to ") + s1 + QStringLiteral(" or placed in ") + p +
             QStringLiteral("'s File Cabinet."),
         QStringLiteral("ADDONWIZARD_WORKWITHADDONS"), "mnuWorkWithAllAddons_Click"},
        {QStringLiteral("Edit Aircraft"),
         QStringLiteral("Edit any of ") + s1 +
             QStringLiteral("'s aircraft. Set pictures, look for errors, examine configuration files, change panels "
                            "and change sounds."),
         QStringLiteral("ADDONWIZARD_EDITAIRCRAFT"), "mnuEditAircraft_Click"},
        {QStringLiteral("Edit Panels"),
         QStringLiteral("Edit any of ") + s1 +
             QStringLiteral("'s panels. Look for errors, view configuration files and set panel pictures."),
         QStringLiteral("ADDONWIZARD_EDITPANELS"), "mnuEditPanels_Click"},
        {QStringLiteral("Edit Sounds"),
         QStringLiteral("Edit any of ") + s1 +
             QStringLiteral("'s sounds. Look for errors, view configuration files and preview sounds."),
         QStringLiteral("ADDONWIZARD_EDITSOUNDS"), "mnuEditSounds_Click"},
        {QStringLiteral("Edit Scenery"),
         QStringLiteral("Edit ") + s1 +
             QStringLiteral("'s scenery library. Look for errors, adjust scenery area priorites, set pictures and more."),
         QStringLiteral("ADDONWIZARD_EDITSCENERY"), "mnuScenery_Click"},
        {QStringLiteral("Import Addons"),
         QStringLiteral("Import existing ") + s1 + QStringLiteral(" aircraft, panels and sounds into ") + p +
             QStringLiteral("."),
         QStringLiteral("ADDONWIZARD_IMPORT"), "mnuAddons_Import_Click"},
        {QStringLiteral("Customize ") + p,
         QStringLiteral("Change the program's appearance, adjust startup preferences and tweak other settings "
                        "including addon import, installation, repair and removal."),
         QStringLiteral("ADDONWIZARD_CUSTOMIZE"), "mnuSettings_Click"},
        {QStringLiteral("Addon History"),
         QStringLiteral("Review the history of addons you have imported and installed over time."),
         QStringLiteral("ADDON_HISTORY"), "mnuAddonHistory_Click"},
        {ConfigurationManager_Title_Get(),
         QStringLiteral("Change the active configuration file and manage alternate configuration files using "
                        "Tarvo! Pro's ") +
             s0 + QStringLiteral(" Configuration Manager."),
         QStringLiteral("FS_CONFIGURATION_MANAGER"), "mnuFS9CFGManager_Click"},
    };
    // Appended at the end so that the eleven tasks above keep their rows whatever the kind; with
    // kind 4 this one is row 11.
    if (kind4)
        tasks.append({QStringLiteral("A.I. Traffic Manager"),
                      QStringLiteral("Access ") + s1 +
                          QStringLiteral("'s A.I. traffic system to view A.I. aircraft and flight plan details."),
                      QStringLiteral("AI_TRAFFIC_MANAGER"), "mnuAITrafficManager_Click"});
    return tasks;
}

frmAddon_Wizard::frmAddon_Wizard() : CFormBase(QStringLiteral("frmAddon_Wizard"), MainWindow_Get())
{
    // Makes the form a window of its own; as a plain child widget it would be drawn inside the
    // main window.
    setWindowFlags(Qt::Dialog);
    setWindowTitle(QStringLiteral("Addon Wizard"));
    resize(Pixels_FromTwips(5880), Pixels_FromTwips(3975));

    // All controls are children of this frame, so Form_Resize_FinalPositions can centre them
    // together by moving the frame alone.
    frameWrapper = placed(new QFrame(this), "frameWrapper", 0, 0, 5640, 3915);
    lblAddonWizardDescription =
        placed(new QLabel(QStringLiteral("What Do You Want To Do?"), frameWrapper), "lblAddonWizardDescription", 0, 0, 2520, 240);
    imageAddonWizard = placed(new QLabel(frameWrapper), "imageAddonWizard", 0, 300, 2760, 2220);
    imageAddonWizard->setAlignment(Qt::AlignCenter);
    lstAddonWizard = placed(new QListWidget(frameWrapper), "lstAddonWizard", 2820, 300, 2760, 2225);
    lblAddonWizardSelectedItemDescription = placed(new QLabel(frameWrapper), "lblAddonWizardSelectedItemDescription", 0,
                                                   2565, 5575, 855);
    lblAddonWizardSelectedItemDescription->setWordWrap(true);
    lblAddonWizardSelectedItemDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAddonWizardSelectedItemDescription->setTextFormat(Qt::PlainText);
    cmdHelp = placed(new QPushButton(QStringLiteral("&Help!"), frameWrapper), "cmdHelp", 0, 3500, 1215, 390);
    cmdCancel = placed(new QPushButton(QStringLiteral("&Cancel"), frameWrapper), "cmdCancel", 3080, 3500, 1215, 390);
    cmdOK = placed(new QPushButton(QStringLiteral("&Go!"), frameWrapper), "cmdOK", 4370, 3500, 1215, 390);
    cmdOK->setDefault(true);
    QFont arial(QStringLiteral("Arial"));
    lstAddonWizard->setFont(arial);
    // A list box scrolls up and down only: a task too long for it ends with
    // "…" and offers its whole name as a tooltip.
    lstAddonWizard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAddonWizard->setTextElideMode(Qt::ElideRight);
    lblAddonWizardSelectedItemDescription->setFont(arial);
    setTabOrder(lstAddonWizard, cmdOK);
    setTabOrder(cmdOK, cmdHelp);
    setTabOrder(cmdHelp, cmdCancel);

    // Reacts to the row and not to the mouse, so moving through the list with the arrow keys
    // updates the description as well.
    connect(lstAddonWizard, &QListWidget::currentRowChanged, this, [this] { lstAddonWizard_Click(); });
    connect(lstAddonWizard, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Cancel goes straight to unloading and runs no task.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Form_Unload(); });
    connect(cmdHelp, &QPushButton::clicked, this, [] { HelpTopic_Show(3000); });

    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->setFrmHost(this);
    // The default width also serves as the minimum, and both include the offset: with an offset of
    // 60 they would be 6060 twips.
    mCFormSupport->lngForm_Width_Default = 6000 + glngFormLeftOffset;
    mCFormSupport->lngForm_Height_Min = 4490;
    mCFormSupport->lngForm_Width_Min = mCFormSupport->lngForm_Width_Default;
    mCFormSupport->sRegistrySection = QStringLiteral("Addon Wizard");
    mCFormSupport->CommonPreparations();
}

void frmAddon_Wizard::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Sub Form_PrepareToShow"));
    guard.step([&] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
    });
    guard.step([&] {
        for (QPushButton *button : {cmdHelp, cmdOK, cmdCancel}) {
            Control_Width_Put(button, 1220);
            Control_Height_Put(button, 390);
        }
    });
    guard.step([&] { ControlStatusBar_PanelText_Set(QString()); });
    guard.step([&] {
        // The header keeps its Arial face; the style makes it bold in the highlight colour.
        QFont font = lblAddonWizardDescription->font();
        // Comes after the display font step, so Arial is the last face set on the header here.
        font.setFamily(QStringLiteral("Arial"));
        lblAddonWizardDescription->setFont(font);
        Form_HeaderLabel_Style(lblAddonWizardDescription);
    });
    guard.step([&] { Control_Icon_FromResource(this, this, QStringLiteral("WIZARD_32X32X256"), 32, 128, 64, 64); });
    guard.step([&] {
        // Centres at the first showing only, so that a window the user has moved stays where it
        // was put. F11 centres it again at any time.
        if (!m_centredOnce) {
            Form_CenterOnOwner(this, MainWindow_Get());
            m_centredOnce = true;
        }
    });
    guard.step([&] {
        cmdHelp->setToolTip(ToolTipText_Help_Get());
        cmdCancel->setToolTip(ToolTipText_Cancel_Get());
        cmdOK->setToolTip(ToolTipText_AcceptSelectionsAndClose_Get());
    });
}

void frmAddon_Wizard::Wizard_Load()
{
    lstAddonWizard->clear();
    lblAddonWizardSelectedItemDescription->clear();
    for (const Task &task : Tasks())
        lstAddonWizard->addItem(task.text);
    // The room a row's text has beside a vertical scroll bar.
    const int room = lstAddonWizard->width() - 2 * lstAddonWizard->frameWidth() -
                     lstAddonWizard->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstAddonWizard) -
                     2 * (lstAddonWizard->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstAddonWizard) + 1);
    // With a list 175 pixels wide, a frame of 1, a scroll bar of 17 and a focus margin of 2, the
    // room is 175 - 2 - 17 - 2 * (2 + 1) = 150: a name of 151 pixels gets a tooltip, one of 150
    // does not. This is worked out only here, so a later change of the list's width or font needs
    // a new Wizard_Load.
    for (int i = 0; i < lstAddonWizard->count(); ++i) {
        QListWidgetItem *item = lstAddonWizard->item(i);
        if (lstAddonWizard->fontMetrics().horizontalAdvance(item->text()) > room)
            item->setToolTip(item->text());
    }
    lstAddonWizard->setCurrentRow(0);
    // currentRowChanged is emitted only when the row really changes. The direct call fills the
    // description and picture in either case, and a second run merely sets the same values again.
    lstAddonWizard_Click();
}

void frmAddon_Wizard::lstAddonWizard_Click()
{
    const int index = lstAddonWizard->currentRow();
    const QList<Task> tasks = Tasks();
    // The row is -1 while nothing is selected, for instance when clear() empties the list. The
    // upper check covers a task list that has become shorter since the list was filled.
    if (index < 0 || index >= tasks.size())
        return;
    lblAddonWizardSelectedItemDescription->setText(tasks.at(index).description);
    imageAddonWizard->setPixmap(Resource_Bitmap_Load(tasks.at(index).picture));
}

void frmAddon_Wizard::cmdOK_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdOK_Click");
    // The command may run for long and open windows of its own, and the wizard can be destroyed
    // meanwhile. The pointer then turns null, and the unload below is skipped instead of being
    // called on a deleted object.
    QPointer<frmAddon_Wizard> self(this);
    Guard_Step(this, [&] {
        // Hidden before the command starts, because the call below returns only when the command
        // has finished; otherwise the wizard would stay on screen beside the task's window.
        hide();
        const int index = lstAddonWizard->currentRow();
        const QList<Task> tasks = Tasks();
        // Without a valid row no command runs, yet the wizard still closes.
        if (index >= 0 && index < tasks.size())
            QMetaObject::invokeMethod(MainWindow_Get(), tasks.at(index).command);
    });
    if (self)
        Form_Unload();
}

void frmAddon_Wizard::Form_Activate()
{
    mCFormSupport->ActivationMessage_Clear();
    Form_Resize_FinalPositions();
}

void frmAddon_Wizard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1)
        HelpTopic_Show(3000);
    else if (event->key() == Qt::Key_F11)
        Form_CenterOnOwner(this, MainWindow_Get());
    // The base class gets each key, including the two handled above.
    CFormBase::keyPressEvent(event);
}

void frmAddon_Wizard::resizeEvent(QResizeEvent *event)
{
    // The base class handles the new size first, then the frame is centred in it.
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

void frmAddon_Wizard::Form_Resize_FinalPositions()
{
    // Without the frame there are no controls to place.
    if (!frameWrapper)
        return;
    // Half of the spare height goes above the frame: an inner height of 4115 twips gives (4115 -
    // 3915) / 2 = 100.
    qint32 top = (Form_ScaleHeight_Get(this) - Control_Height_Get(frameWrapper)) / 2;
    // The right offset is taken off before halving, then 30 twips are added: a width of 6000 and
    // an offset of 60 give (6000 - 60 - 5640) / 2 + 30 = 180.
    qint32 left = (Form_Width_Get(this) - glngFormRightOffset - Control_Width_Get(frameWrapper)) / 2 + 30;
    // In a window smaller than the frame the results turn negative; 0 keeps the frame's upper left
    // corner visible.
    Control_Top_Put(frameWrapper, qMax(0, top));
    Control_Left_Put(frameWrapper, qMax(0, left));
    Control_Width_Put(imageAddonWizard, 2960);
    Control_Height_Put(imageAddonWizard, 2215);
    // The list follows the picture, which is wider here than at its creation. Apart from rounding
    // to pixels it starts at 0 + 2960 + 15 = 2975 and is 5640 - 3015 = 2625 wide, so it ends at
    // 5600, 40 twips inside the frame. A change to the picture's width therefore needs a matching
    // change to the 3015.
    Control_Left_Put(lstAddonWizard, Control_Left_Get(imageAddonWizard) + Control_Width_Get(imageAddonWizard) + 15);
    Control_Width_Put(lstAddonWizard, Control_Width_Get(frameWrapper) - 3015);
}
