// The aircraft window presenter's process queue, its two tab strips, its tool
// tips and the wiring of the controls' events.
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modErrors.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modFormKeys.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// An entry is matched when it contains one of these texts, so none of them may be part of another,
// or one entry could fit two commands.
const QString kAircraftQueueClearTag = QStringLiteral("Clear lvwAircraft.Tag");
// CControlMgr_lvwAircraft.cpp spells this text out a second time, as kAircraftListAnalyze, to
// queue the command after a click and to remove it again. The two have to stay the same, or a
// click on the list would no longer lead to an analysis.
const QString kAircraftQueueAnalyze = QStringLiteral("Run lvwAircraft_Analyze");
const QString kAircraftQueueTitles = QStringLiteral("Call CAircraftMgr.Aircraft_Titles_Validate");

// Clicks on the value labels, which have no click signal of their own.
class AircraftLabelClicks : public QObject
{
public:
    // The parent owns the filter, so the filter goes when the presenter goes, and the callback can
    // hold a plain pointer to that presenter.
    AircraftLabelClicks(QObject *parent, std::function<void(QLabel *)> onClick)
        : QObject(parent), m_onClick(std::move(onClick))
    {
    }
    // A left release on an enabled label runs the callback with that label as its argument, which
    // lets one filter object serve several labels. A disabled label stays silent.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested before the cast: button() may be read only once the event is known to
        // be a mouse event.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->isEnabled())
                m_onClick(label);
        // False passes the event on, so the label still gets its own mouse handling.
        return false;
    }

private:
    std::function<void(QLabel *)> m_onClick;
};

} // namespace

// --- The queue ------------------------------------------------------------------------------------

void CAircraftPresentationManager::ProcessQueue_Commands_Register()
{
    // "Issue Message:" is the queue's own and is tested first.
    colProcessQueue->addCommand(kAircraftQueueClearTag, CProcessQueue::Containing, [this] {
        // The list is tested when the command runs, not when it is registered. The empty tag takes
        // away the mark "click event in progress", which the list's click handler sets and
        // Selection_AnalyzeIfStale reads as an analysis still to come.
        if (lvwAircraft)
            lvwAircraft->setTag(QString());
    });
    colProcessQueue->addCommand(kAircraftQueueAnalyze, CProcessQueue::Containing,
                                [this] { CControlMgr_lvwAircraft->lvwAircraft_Analyze(); });
    colProcessQueue->addCommand(kAircraftQueueTitles, CProcessQueue::Containing,
                                [this] { Aircraft_Titles_Validate_Run(); });
}

// A rebuild the check starts queues a new check; the removal of the command
// that follows takes it out with this one.
void CAircraftPresentationManager::Aircraft_Titles_Validate_Run()
{
    // The check answers through these two: rebuild asks for a rebuild of the form, and an empty
    // message means there is nothing to tell.
    bool rebuild = false;
    QString message;
    CAircraftMgr->Aircraft_Titles_Validate(rebuild, message);
    if (rebuild)
        Form_Rebuild(false, false);
    Aircraft_SetFocus();
    // The message is left to the queue, after the rebuild and the change of focus. The prefix
    // picks the queue's own command, and what follows it is the text.
    if (!message.isEmpty() && colProcessQueue)
        colProcessQueue->add(QStringLiteral("Issue Message:") + message, ProcessQueueInterval, false);
}

// --- The tab strips -------------------------------------------------------------------------------

void CAircraftPresentationManager::tabstrip_ViewType_Initialize()
{
    if (!tabstrip_ViewType)
        return;
    QTabBar *tabs = tabstrip_ViewType;
    // Removing and adding tabs changes the current index. Without the blocker, currentChanged
    // would run tabstrip_ViewType_Click halfway through, while a tab may still lack its key.
    const QSignalBlocker quiet(tabs);
    // The strip is emptied first, so a second call does not double the tabs.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    tabs->setExpanding(false);
    tabs->setIconSize(QSize(16, 16));
    // The order counts: List becomes tab 0 and Tree tab 1, and Form_ToolTips_Set gives its two
    // tips by these indexes.
    for (const QString &key : {QStringLiteral("List"), QStringLiteral("Tree")}) {
        const QString image = key == QLatin1String("List") ? QStringLiteral("LISTVIEW_16X16X256")
                                                           : QStringLiteral("TREEVIEW_16x16x256");
        const int index = mimglst_tabstriplvwType ? tabs->addTab(mimglst_tabstriplvwType->icon(image), QString())
                                                  : tabs->addTab(QString());
        // The tabs have no text, so the key stored here is what tells them apart in
        // tabstrip_ViewType_Click.
        tabs->setTabData(index, key);
    }
}

// Shows either the flat list or the tree, by the key of the current tab. Both controls stay
// filled; only their visibility and enumViewStyle change, 0 for the list and 1 for the tree.
void CAircraftPresentationManager::tabstrip_ViewType_Click()
{
    if (!tabstrip_ViewType || !Form_InterfaceElementsFree())
        return;
    // With no current tab the index is -1 and the key comes out empty. It then fits neither
    // branch, and the view stays as it is.
    const QString key = tabstrip_ViewType->tabData(tabstrip_ViewType->currentIndex()).toString();
    if (key == QLatin1String("List")) {
        enumViewStyle = 0;
        if (tvwAircraft)
            tvwAircraft->hide();
        if (lvwAircraft)
            lvwAircraft->show();
    } else if (key == QLatin1String("Tree")) {
        enumViewStyle = 1;
        if (tvwAircraft)
            tvwAircraft->show();
        if (lvwAircraft)
            lvwAircraft->hide();
    }
}

// Brings the frame that belongs to the current tab to the front and hides the other three. The
// frames are chosen by the tab's key, so the tabs may stand in a different order.
void CAircraftPresentationManager::tabstripAircraft_Click()
{
    if (!tabstripAircraft)
        return;
    const QString key = tabstripAircraft->tabData(tabstripAircraft->currentIndex()).toString();
    QFrame *shown = nullptr;
    if (key == sTAB_CONFIGURATION)
        shown = frameAircraftConfiguration;
    else if (key == sTAB_DESCRIPTION)
        shown = frameAircraftDescription;
    else if (key == sTAB_IDENTITY)
        shown = frameAircraftIdentity;
    else if (key == sTAB_REPORT)
        shown = frameReport;
    // An unknown key or a missing frame ends here, before anything is hidden, so the frame shown
    // until now stays visible.
    if (!shown)
        return;
    for (QFrame *frame : {frameAircraftConfiguration.data(), frameAircraftDescription.data(),
                          frameAircraftIdentity.data(), frameReport.data()})
        if (frame && frame != shown)
            frame->hide();
    shown->show();
    shown->raise();
    tabstripAircraft->update();
}

// --- Tool tips ------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Form_ToolTips_Set()
{
    // Controls that the form does not have are passed over here, so the calls below need no test
    // of their own.
    auto tip = [](QWidget *control, const QString &text) {
        if (control)
            Widget_ToolTip_SetPlain(control, text);
    };
    tip(cmdHelp, ToolTipText_Help_Get());
    tip(cmdRebuild, ToolTipText_Rebuild_Get());
    tip(cmdAircraftAddons, QStringLiteral("Work with all aircraft addons."));
    tip(cmdOK, ToolTipText_Close_Get());
    tip(cmdAircraft_ViewReport, QStringLiteral("View aircraft configuration file report."));
    tip(cmdPanel_ViewReport, QStringLiteral("View panel configuration file report."));
    tip(cmdSound_ViewReport, QStringLiteral("View sound configuration file report."));
    tip(cmdAircraftCfg, QStringLiteral("Open aircraft configuration file."));
    tip(cmdChecklistCfg, QStringLiteral("Open checklist file."));
    tip(cmdReferenceList, QStringLiteral("Open reference list file."));
    tip(cmdNotes, QStringLiteral("Open notes file."));
    tip(cmdModelCfg, QStringLiteral("Open model configuration file."));
    tip(cmdPanelCfg, QStringLiteral("Open panel configuration file."));
    tip(cmdSoundCfg, QStringLiteral("Open sound configuration file."));
    if (cboManufacturer) {
        tip(cboManufacturer, QStringLiteral("Select manufacturer."));
        tip(cboModel, QStringLiteral("Select model (type)."));
        tip(cboVariation, QStringLiteral("Select variation."));
    }
    tip(cboStatusFilter, QStringLiteral("Choose which aircraft to display by selecting a status filter."));
    // The two tips need the tabs to be there, so tabstrip_ViewType_Initialize has to run before
    // this method. With fewer than two tabs no tip is set.
    if (tabstrip_ViewType && tabstrip_ViewType->count() >= 2) {
        tabstrip_ViewType->setTabToolTip(0, QStringLiteral("Switch to flat view."));
        tabstrip_ViewType->setTabToolTip(1, QStringLiteral("Switch to tree view."));
    }
    tip(cmdRepair, QStringLiteral("Search for replacements for missing/corrupt addon components."));
    if (cmdUndoAircraftIdentity) {
        tip(cmdUndoAircraftIdentity, QStringLiteral("Revert to original aircraft identity information."));
        tip(cmdUndoAircraftDescription, QStringLiteral("Revert to original aircraft description."));
        tip(cmdSaveAircraftIdentity, QStringLiteral("Make aircraft identity changes permanent."));
        tip(cmdSaveAircraftDescription, QStringLiteral("Make aircraft description changes permanent."));
    }
}

// --- Events of the controls handed over -----------------------------------------------------------

void CAircraftPresentationManager::Controls_Connect()
{
    // Wraps a handler so that it runs as a step of Guard_Step. The handler is moved into the
    // returned lambda, which keeps it alive as long as the connection, and frmHost is read at the
    // time of the event.
    auto guarded = [this](std::function<void()> fn) {
        return [this, fn = std::move(fn)] { Guard_Step(frmHost, fn); };
    };
    if (tabstrip_ViewType)
        connect(tabstrip_ViewType, &QTabBar::currentChanged, this, guarded([this] { tabstrip_ViewType_Click(); }));
    if (tabstripAircraft)
        connect(tabstripAircraft, &QTabBar::currentChanged, this, guarded([this] { tabstripAircraft_Click(); }));
    // activated comes from a choice of the user, not from a change made in code, so filling the
    // boxes or setting their index starts no filtering. The same holds for the three boxes below.
    if (cboManufacturer)
        connect(cboManufacturer, &QComboBox::activated, this, guarded([this] { cboManufacturer_Click(); }));
    if (cboModel)
        connect(cboModel, &QComboBox::activated, this, guarded([this] { cboModel_Click(); }));
    if (cboVariation)
        connect(cboVariation, &QComboBox::activated, this, guarded([this] { cboVariation_Click(); }));
    if (cboStatusFilter)
        connect(cboStatusFilter, &QComboBox::activated, this, guarded([this] { cboStatusFilter_Click(); }));
    // Enter in the search box does the same as the search button. A combo box that cannot be
    // edited has no line edit, hence the second test.
    if (cboSearchBarCriteria && cboSearchBarCriteria->lineEdit())
        LineEdit_Enter_Connect(cboSearchBarCriteria->lineEdit(), this, guarded([this] { cmdSearch_Click(); }));
    // One row per button. The save buttons of identity and description share a handler, as do the
    // undo buttons, and the numbers tell cmdViewReport_Click and Aircraft_Configuration_OpenFile
    // which report or file is meant.
    const QList<QPair<QPushButton *, std::function<void()>>> buttons = {
        {cmdSearch, [this] { cmdSearch_Click(); }},
        {cmdResetFilter, [this] { cmdResetFilter_Click(); }},
        {cmdResetStatusFilter, [this] { cmdResetStatusFilter_Click(); }},
        {cmdResetSearchFilter, [this] { cmdResetSearchFilter_Click(); }},
        {cmdSaveAircraftIdentity, [this] { cmdSave_Click(); }},
        {cmdSaveAircraftDescription, [this] { cmdSave_Click(); }},
        {cmdUndoAircraftIdentity, [this] { cmdUndo_Click(); }},
        {cmdUndoAircraftDescription, [this] { cmdUndo_Click(); }},
        {cmdRebuild, [this] { cmdRebuild_Click(); }},
        {cmdHelp, [this] { cmdHelp_Click(); }},
        {cmdRepair, [this] { cmdRepair_Click(); }},
        {cmdAircraftAddons, [this] { cmdAircraftAddons_Click(); }},
        {cmdNotes, [this] { cmdNotes_Click(); }},
        {cmdAircraft_ViewReport, [this] { cmdViewReport_Click(0); }},
        {cmdPanel_ViewReport, [this] { cmdViewReport_Click(1); }},
        {cmdSound_ViewReport, [this] { cmdViewReport_Click(2); }},
        {cmdAircraftCfg, [this] { Aircraft_Configuration_OpenFile(0, true); }},
        {cmdModelCfg, [this] { Aircraft_Configuration_OpenFile(1, true); }},
        {cmdChecklistCfg, [this] { Aircraft_Configuration_OpenFile(2, true); }},
        {cmdReferenceList, [this] { Aircraft_Configuration_OpenFile(3, true); }},
        {cmdPanelCfg, [this] { Aircraft_Configuration_OpenFile(4, true); }},
        {cmdSoundCfg, [this] { Aircraft_Configuration_OpenFile(5, true); }},
    };
    // Buttons the form lacks are skipped. Lambdas cannot be recognised as already connected, so a
    // second call of this method for the same controls would run each handler twice per click.
    for (const auto &[button, fn] : buttons)
        if (button)
            connect(button, &QPushButton::clicked, this, guarded(fn));

    Editing_Connect();
    Pictures_Connect();

    auto *clicks = new AircraftLabelClicks(this, [this](QLabel *label) {
        // The step holds label by reference, so it has to run before this lambda returns.
        Guard_Step(frmHost, [&] { ValueLabel_Click(label); });
    });
    for (QLabel *label : {lblAircraftConfigurationFile.data(), lblAircraftSection.data(), lblPanelName.data(),
                          lblPanelAlias.data(), lblPanelFile.data(), lblSoundName.data(), lblSoundAlias.data(),
                          lblSoundFile.data()})
        if (label)
            label->installEventFilter(clicks);
}
