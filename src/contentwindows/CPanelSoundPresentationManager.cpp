/*
 * Runs the window behaviour that the panel and sound presenters share, with the differences in
 * wording and order taken from a traits table and the kind's own work left to virtual calls. Setup
 * wires the host's controls to the list manager, the process queue and the filter bar, then
 * connects the signals. Form_Rebuild clears the fields, loads the package arrays, refills the list
 * and re-enables the controls. The list's tag is the shared busy flag: while it holds text,
 * command handlers that ask Form_InterfaceElementsFree do nothing.
 */
#include "contentwindows/CPanelSoundPresentationManager.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "contentwindows/IPanelSoundItemCommands.h"
#include "database/modAddonDatabase.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormKeys.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>

namespace {

QString panelSoundPrimary()
{
    return QStringLiteral("Primary");
}

// The hourglass of a load, for the scope (an exception included).
class PanelSoundHourglass
{
public:
    explicit PanelSoundHourglass(bool on) : m_on(on)
    {
        if (m_on)
            MousePointer_Set(11);
    }
    ~PanelSoundHourglass()
    {
        // The pointer goes back to 0, not to the shape it had before, so one of these inside
        // another would end the outer hourglass early.
        if (m_on)
            MousePointer_Set(0);
    }
    // A copy would reset the pointer a second time, and too soon, when it is destroyed.
    PanelSoundHourglass(const PanelSoundHourglass &) = delete;
    PanelSoundHourglass &operator=(const PanelSoundHourglass &) = delete;

private:
    bool m_on;
};

} // namespace

// The values are matched to the fields by position alone. Two neighbouring texts that change
// places still compile, so a new field must go into the same place in the structure and in both
// tables. The leading flag is false for panels and true for sounds.
const PanelSoundPresenterTraits PanelPresenterTraits{
    false,
    QLatin1String("lvwPanels"),
    QLatin1String("Edit Panels"),
    QLatin1String("Select Panel"),
    QLatin1String("Select a panel from the list below."),
    QLatin1String("Select one or more panels from the list below then right-click to access functions."),
    QLatin1String("Loading panels..."),
    QLatin1String("Clear lvwPanels.Tag"),
    1200,
    QLatin1String("Panels"),
    QLatin1String("PANELS_16X16"),
    QLatin1String("Cannot reposition to the alias panel due to filtering. Set the filter to 'Show All Panels' then "
                  "try again."),
    QLatin1String("Private Sub mlvwPanels_DblClick"),
    QLatin1String("This panel may have a configuration problem. View the Report for details."),
    QLatin1String("Panel configuration errors are being suppressed. To show them, right click in the Panel list then "
                  "select Panel Configuration followed by Show Panel Configuration Errors."),
    QLatin1String("No panel configuration problems were detected."),
    true,
    true,
    true,
    QLatin1String("Work with panel addons."),
    QLatin1String("View panel configuration file report."),
    QLatin1String("Position the display to the alias panel item."),
    QLatin1String("Choose which panels you wish to see by setting a filter."),
    QLatin1String("Open panel configuration file."),
    &ComboBox_PanelFilter_Fill,
    &FileName_PanelCfg,
    QLatin1String("panels"),
};

const PanelSoundPresenterTraits SoundPresenterTraits{
    true,
    QLatin1String("lvwSounds"),
    QLatin1String("Edit Sounds"),
    QLatin1String("Select Sound"),
    QLatin1String("Select a sound from the list below."),
    QLatin1String("Select one or more sounds from the list below then right-click to access functions."),
    QLatin1String("Loading sounds..."),
    QLatin1String("Clear lvwSounds.Tag"),
    1210,
    QLatin1String("Sound Packages"),
    QLatin1String("SOUNDS_16X16"),
    QLatin1String("Cannot reposition to the alias sound due to filtering. Set the filter to 'Show All Sounds' then "
                  "try again."),
    QLatin1String("Private Sub mlvwSounds_DblClick"),
    QLatin1String("This Sound may have a configuration problem. View the Report for details."),
    QLatin1String("Sound configuration errors are being suppressed. To show them, right click in the Sound list then "
                  "select Sound Configuration followed by Show Sound Configuration Errors."),
    QLatin1String("No Sound configuration problems were detected."),
    false,
    false,
    false,
    QLatin1String("Work with sound addons."),
    QLatin1String("View sound configuration file report."),
    QLatin1String("Position the display to the alias sound item."),
    QLatin1String("Choose which sounds you wish to see by setting a filter."),
    QLatin1String(""),
    &ComboBox_SoundFilter_Fill,
    &FileName_SoundCfg,
    QLatin1String("sounds"),
};

CPanelSoundPresentationManager::CPanelSoundPresentationManager(const PanelSoundPresenterTraits &traits,
                                                               CControlMgr_lvwPanelSound *listManager,
                                                               QObject *parent)
    : QObject(parent)
    , m_traits(traits)
    , m_list(listManager)
{
    // Makes the presenter the owner of the list manager it was given, so the two are destroyed
    // together.
    m_list->setParent(this);
    // The member has the same name as its class, so the leading colons are needed to reach the
    // type.
    CFlipBarPresentationMgr = new ::CFlipBarPresentationMgr(this);
    // The connection is opened once here and handed to the package calls until Class_Close or the
    // destructor closes it.
    Addon_Database_Open(mdbAddonDatabase);
}

CPanelSoundPresentationManager::~CPanelSoundPresentationManager()
{
    // A presenter released without Class_Close still lets its connection go.
    Addon_Database_Close(mdbAddonDatabase);
}

void CPanelSoundPresentationManager::Class_Close()
{
    // The list manager closes first, while the database connection is still open.
    m_list->Class_Close();
    Addon_Database_Close(mdbAddonDatabase);
}

CProcessQueueTimer *CPanelSoundPresentationManager::timerProcessQueue() const
{
    // Null until Queue_Create has run.
    return m_queue ? m_queue->timer() : nullptr;
}

bool CPanelSoundPresentationManager::Form_InterfaceElementsFree(bool) const
{
    // The list's tag doubles as the busy flag: any text means work is under way. Without a list
    // the answer is false too, so callers need no null test of their own. The argument is ignored.
    return lvwItems && lvwItems->tag().isEmpty();
}

QString CPanelSoundPresentationManager::Settings_Section() const
{
    // A section named by the window's form support wins. Otherwise the mode decides: for panels
    // "Select Panel" in the picker and "Edit Panels" elsewhere, which keeps the two windows'
    // settings apart.
    if (mCFormSupport && !mCFormSupport->sRegistrySection.isEmpty())
        return mCFormSupport->sRegistrySection;
    return QString(boolSelectMode ? m_traits.selectSection : m_traits.editSection);
}

// --- Settings -------------------------------------------------------------------------------

void CPanelSoundPresentationManager::Form_Settings_Load()
{
    const QString section = Settings_Section();
    m_list->ListViewSupport().Settings_Load(section, QString(), QString(m_traits.listName), SimulatorKind != 4);
    Kind_Settings_Load(section);
    // Both branches read the same two settings; just the order depends on the kind, and
    // Form_Settings_Save mirrors it. Setup puts enumItemFilter into the combo box, so the settings
    // have to be loaded before it for the stored filter to appear.
    if (m_traits.sound) {
        CFlipBarPresentationMgr->FlipBar_StartingState_Get(section, RegValue_FlipBar());
        enumItemFilter = Registry_ItemFilter_Get(section, RegValue_ItemFilter(), boolSelectMode);
    } else {
        enumItemFilter = Registry_ItemFilter_Get(section, RegValue_ItemFilter(), boolSelectMode);
        CFlipBarPresentationMgr->FlipBar_StartingState_Get(section, RegValue_FlipBar());
    }
}

void CPanelSoundPresentationManager::Form_Settings_Save()
{
    const QString section = Settings_Section();
    m_list->ListViewSupport().Settings_Save(section, QString(), QString(m_traits.listName));
    Kind_Settings_Save(section);
    if (m_traits.sound) {
        CFlipBarPresentationMgr->FlipBar_StartingState_Set(section, RegValue_FlipBar());
        // The field is stored, not the combo box's position, so enumItemFilter must be kept up to
        // date whenever the user picks another filter.
        Registry_ItemFilter_Save(section, RegValue_ItemFilter(), enumItemFilter);
    } else {
        Registry_ItemFilter_Save(section, RegValue_ItemFilter(), enumItemFilter);
        CFlipBarPresentationMgr->FlipBar_StartingState_Set(section, RegValue_FlipBar());
    }
}

// --- Setup ------------------------------------------------------------------------------------

void CPanelSoundPresentationManager::Setup()
{
    // The order below matters: the image lists are in place before the list is bound, the queue
    // exists before the list manager receives it, and the signals are connected last, when the
    // controls already hold their starting values.
    QWidget *host = frmHost;
    const QString listManagerName = QStringLiteral("CControlMgr_") + QString(m_traits.listName);

    picGraphic = new QLabel(host);
    picGraphic->setObjectName(QStringLiteral("mpicGraphic"));
    picGraphic->hide();

    // The image list belongs to the window, or to the presenter when there is no window, so it has
    // an owner either way. The cast gives both branches of the choice a common type.
    auto *rows = new ImageList(host ? static_cast<QObject *>(host) : this);
    rows->setObjectName(QStringLiteral("imglstRowImages_") + listManagerName);
    m_list->ListViewSupport().imglstRowImages = rows;
    ImageList_AddonTypeIcons_Load(*rows);
    auto *headings = new ImageList(host ? static_cast<QObject *>(host) : this);
    headings->setObjectName(QStringLiteral("imglstColumnHeadings_") + listManagerName);
    m_list->ListViewSupport().imglstColumnHeadings = headings;
    ImageList_SortArrows_Load(*headings);
    Kind_Setup();

    Queue_Create();
    m_list->frmHost = host;
    m_list->List_Set(lvwItems);
    m_list->picGraphic = picGraphic;
    m_list->stsbarForm = stsbarForm;
    m_list->progressBar = CProgressBarEx;
    m_list->presenter = this;
    // The list registers "Run lvwPanels_Analyze" on the window's queue.
    m_list->ProcessQueue_Set(m_queue);

    // With a host window the header is looked up by object name, and lblHeader serves just when
    // there is no host. A host without a label of that name gets no header text.
    if (QLabel *header = host ? host->findChild<QLabel *>(QStringLiteral("lblHeader")) : lblHeader.data()) {
        header->setText(QString(boolSelectMode ? m_traits.headerPicker : m_traits.headerEdit));
        // The picker's text and the edit text differ in length, so the label is fitted again after
        // the change.
        header->adjustSize();
    }
    Form_ToolTips_Set();
    tabstripItems_Initialize();

    // Fills the combo box first and selects second, because the entry must exist before it can be
    // chosen. Panels run this before the filter bar's setup and sounds after it; either way it
    // runs once per Setup.
    auto filterCombo = [this] {
        if (!cboItemFilter)
            return;
        m_traits.filterFill(cboItemFilter);
        ComboBox_ListIndex_Set0To2(cboItemFilter, enumItemFilter);
    };
    if (!m_traits.sound)
        filterCombo();

    ::CFlipBarPresentationMgr &bars = *CFlipBarPresentationMgr;
    bars.frmHost = host;
    bars.lblHeader = lblHeader;
    FlipBar_SearchBar_Copy(*this, bars);
    bars.imageFilterBar = imageFilterBar;
    bars.frameFilterBar = frameFilterBar;
    bars.cmdResetFilter = cmdResetFilter;
    if (m_traits.sound)
        bars.cboSoundFilter = cboItemFilter;
    else
        bars.cboPanelFilter = cboItemFilter;
    bars.lvwMain = lvwItems;
    // Comes after the assignments above, so that the bar has its controls when it sets itself up.
    bars.Setup(::CFlipBarPresentationMgr::SearchBar);

    if (m_traits.sound)
        filterCombo();
    Controls_Connect();
}

void CPanelSoundPresentationManager::Queue_Create()
{
    // A second call keeps the first queue, because the list manager has been given that one and
    // the command is registered on it.
    if (m_queue)
        return;
    m_queue = new CProcessQueue(frmHost, stsbarForm);
    m_queue->setParent(this);
    m_queue->addCommand(QString(m_traits.clearTag), CProcessQueue::Containing, [this] {
        // The command can run after the window's list has gone, hence the test. Clearing the tag
        // ends the busy state that Form_InterfaceElementsFree reports.
        if (lvwItems)
            lvwItems->setTag(QString());
    });
}

void CPanelSoundPresentationManager::Controls_Connect()
{
    // Setup may run again; without this flag each handler would be connected twice and one click
    // would act twice.
    if (m_connected)
        return;
    m_connected = true;
    if (tabstripItems)
        connect(tabstripItems, &QTabBar::currentChanged, this, [this] { tabstripItems_Click(); });
    if (cmdRebuild)
        connect(cmdRebuild, &QAbstractButton::clicked, this, [this] { cmdRebuild_Click(); });
    if (cmdHelp)
        connect(cmdHelp, &QAbstractButton::clicked, this, [this] { cmdHelp_Click(); });
    if (cboItemFilter)
        connect(cboItemFilter, &QComboBox::activated, this, [this] { cboItemFilter_Click(); });
    if (cmdResetFilter)
        connect(cmdResetFilter, &QAbstractButton::clicked, this, [this] { cmdResetFilter_Click(); });
    if (cmdSearch)
        connect(cmdSearch, &QAbstractButton::clicked, this, [this] { cmdSearch_Click(); });
    if (cboSearchBarCriteria && cboSearchBarCriteria->lineEdit())
        LineEdit_Enter_Connect(cboSearchBarCriteria->lineEdit(), this, [this] { cboSearchBarCriteria_KeyPress(13); });
    if (cmdResetSearchFilter)
        connect(cmdResetSearchFilter, &QAbstractButton::clicked, this, [this] { cmdResetSearchFilter_Click(); });
    if (cmdGotoAlias)
        connect(cmdGotoAlias, &QAbstractButton::clicked, this, [this] { cmdGotoAlias_Click(); });
    // A QLabel has no clicked signal, so clicks on these two are picked up in eventFilter.
    for (QLabel *label : {lblItemConfigurationFile.data(), lblItemAlias.data()})
        if (label)
            label->installEventFilter(this);
}

bool CPanelSoundPresentationManager::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since just a mouse event may be read as one. The click
    // is not swallowed: the event still goes on to the label afterwards.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        (watched == lblItemConfigurationFile || watched == lblItemAlias)) {
        // The labels are enabled only with exactly one package selected.
        if (ItemCommands && static_cast<QWidget *>(watched)->isEnabled())
            Guard_Step(frmHost, [this] { ItemCommands->Item_ConfigurationFile_Open(); });
    }
    return QObject::eventFilter(watched, event);
}

void CPanelSoundPresentationManager::Form_ToolTips_Set()
{
    auto tip = [](QWidget *control, const QString &text) {
        // An absent control or an empty text is skipped, so a kind without a given tip leaves that
        // control's tooltip as it was.
        if (control && !text.isEmpty())
            Widget_ToolTip_SetPlain(control, text);
    };
    tip(cmdHelp, QStringLiteral("Get help using this window."));
    tip(cmdRebuild, QStringLiteral("Rebuild the display."));
    tip(cmdItemAddons, QString(m_traits.tipAddons));
    tip(cmdOK, QStringLiteral("Close."));
    tip(cmdGotoAlias, QString(m_traits.tipGotoAlias));
    tip(cmdItem_ViewReport, QString(m_traits.tipViewReport));
    tip(cboItemFilter, QString(m_traits.tipFilter));
    tip(cmdItemCfg, QString(m_traits.tipCfg));
    tip(cmdRepair, QStringLiteral("Search for replacements for missing/corrupt addon components."));
}

// --- Tabs -----------------------------------------------------------------------------------------

int PanelSound_Tab_Find(const QTabBar *tabs, const QString &key)
{
    if (!tabs)
        return -1;
    // Tabs are found by the key kept in their data, not by caption or position. After
    // tabstripItems_Initialize the configuration tab is 0 and the report tab 1; an unknown key
    // gives -1.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            return i;
    return -1;
}

bool PanelSound_Tab_IsHighlighted(const QTabBar *tabs, int index)
{
    // The red text colour is itself the record of the highlight, so whatever sets the mark must
    // use exactly this red. The -1 of a failed PanelSound_Tab_Find can be passed straight in and
    // gives false.
    return tabs && index >= 0 && tabs->tabTextColor(index) == QColor(255, 0, 0);
}

void CPanelSoundPresentationManager::tabstripItems_Initialize()
{
    if (!tabstripItems)
        return;
    QTabBar *tabs = tabstripItems;
    // Removing and adding tabs changes the current index several times. With the signals blocked
    // none of these changes switches the frames, so the click handler is called by hand at the
    // end.
    const QSignalBlocker quiet(tabs);
    tabs->setVisible(true);
    QFont font = tabs->font();
    font.setPointSize(8);
    tabs->setFont(font);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (const QString &key : {sTAB_CONFIGURATION, sTAB_REPORT}) {
        const int index = tabs->addTab(key);
        tabs->setTabData(index, key);
    }
    tabs->setCurrentIndex(0);
    tabstripItems_Click();
}

void CPanelSoundPresentationManager::tabstripItems_Click()
{
    if (!tabstripItems)
        return;
    // With no current tab the key is empty, matches neither name, and both frames stay as they
    // are.
    const QString key = tabstripItems->tabData(tabstripItems->currentIndex()).toString();
    QFrame *shown = nullptr;
    QFrame *hidden = nullptr;
    if (key == sTAB_CONFIGURATION) {
        shown = frameItemConfiguration;
        hidden = frameReport;
    } else if (key == sTAB_REPORT) {
        shown = frameReport;
        hidden = frameItemConfiguration;
    } else {
        return;
    }
    // The old frame is hidden before the new one appears, because both occupy the same place.
    if (hidden)
        hidden->setVisible(false);
    if (shown) {
        // Over the tab strip's client area (the layout keeps both frames there).
        if (frameItemConfiguration && shown != frameItemConfiguration)
            shown->setGeometry(frameItemConfiguration->geometry());
        shown->setVisible(true);
        shown->raise();
        shown->update();
    }
    tabstripItems->update();
}

// --- Rebuild ----------------------------------------------------------------------------------------

void CPanelSoundPresentationManager::Form_Fields_Initialize()
{
    StatusBar_PanelText_Set(QString(), stsbarForm, panelSoundPrimary());
    DetailLabel_Set(lblItemConfigurationFile, m_fullConfigurationText, QString());
    DetailLabel_Set(lblItemAlias, m_fullAliasText, QString());
    TextBox_Text_Set(txtMessages, QString());
    if (frmHost)
        frmHost->update();
    // Each array starts with one blank entry, so the current index 0 set below is valid even
    // before a load, and the arrays stay equally long.
    msarrayItemNames = QStringList{QString()};
    msarrayItemConfigurationFiles = QStringList{QString()};
    msarrayItemAliases = QStringList{QString()};
    mintCurrentItemArrayIndex = 0;
    Kind_Fields_Initialize();
    // The package is replaced too; otherwise the details would still describe one from the old
    // arrays.
    Current_Reset();
}

// A refresh keeps the loaded arrays, refills the list from them and selects the first row. A full
// rebuild empties the fields, reads the packages again and then refills the list. Both finish with
// the same click, enabling and search bar steps.
void CPanelSoundPresentationManager::Form_Rebuild(bool boolRefreshOnly, bool boolShowStatusMessage)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Public Sub Form_Rebuild"));
    guard.step([&] { Form_Enabled_Set(frmHost, 2); });
    if (boolRefreshOnly) {
        guard.step([&] {
            m_list->List_Rebuild(false);
            ListView_Items_SelectFirst(lvwItems);
        });
    } else {
        guard.step([&] { Form_Fields_Initialize(); });
        guard.step([&] { Form_Tag_Set(frmHost, QString()); });
        {
            // Nothing analyses the old rows while the arrays are replaced.
            ListBusyMarker loading(lvwItems, ListBusy_LoadText());
            // Loading and refilling share one scope, so the busy marker lasts until the rows match
            // the new arrays and ends before the controls are enabled.
            guard.step([&] { Items_Load(boolShowStatusMessage); });
            guard.step([&] { m_list->List_Rebuild(true); });
        }
        guard.step([&] { Form_InterfaceElements_Enable(); });
        guard.step([&] {
            if (lvwItems)
                lvwItems->setTag(QString());
            // Has to follow the enabling step, because a disabled list cannot take the focus.
            Control_SetFocus(lvwItems);
            StatusBar_PanelText_Set(QString(), stsbarForm, panelSoundPrimary());
            Form_Tag_Set(frmHost, QString());
        });
    }
    // Follows the refill on both paths and stands for the user's click, so that what depends on
    // the selection is worked out for the new rows.
    guard.step([&] { m_list->List_Click(); });
    // Counterpart of the value 2 set in the first step. Both paths must come through here, so an
    // early return above would leave the window in that state.
    Form_Enabled_Set(frmHost, 1);
    guard.step([&] { CFlipBarPresentationMgr->SearchBar_ConfigureAfterASearch(); });
}

void CPanelSoundPresentationManager::Items_Load(bool boolShowStatusMessage)
{
    // Where the traits ask for it, the hourglass appears even on a silent load, while the status
    // text depends on the argument alone. The object's destructor restores the pointer when the
    // method is left, also by an exception.
    PanelSoundHourglass hourglass(m_traits.hourglassAlways || boolShowStatusMessage);
    if (boolShowStatusMessage)
        StatusBar_PanelText_Set(QString(m_traits.loadingText), stsbarForm, panelSoundPrimary());
    // The kind's own override fills the item arrays, which is why they must have been reset
    // beforehand.
    Items_All_Load(CProgressBarEx);
    if (boolShowStatusMessage)
        StatusBar_PanelText_Set(QString(), stsbarForm, panelSoundPrimary());
}

void CPanelSoundPresentationManager::Form_InterfaceElements_Enable()
{
    // The test counts the rows shown, not the packages loaded, so a filter that leaves nothing
    // disables the controls as well.
    const bool rows = lvwItems && lvwItems->count() > 0;
    // The casts give the entries one common type, which a braced list in a loop needs.
    for (QWidget *control : {static_cast<QWidget *>(lvwItems.data()), static_cast<QWidget *>(lblItemConfigurationFile),
                             static_cast<QWidget *>(lblItemAlias), static_cast<QWidget *>(cmdGotoAlias),
                             static_cast<QWidget *>(cmdItem_ViewReport)})
        if (control)
            control->setEnabled(rows);
    Kind_InterfaceElements_Enable(rows);
    cmdResetFilter_Configure();
}

void CPanelSoundPresentationManager::cmdResetFilter_Configure()
{
    if (cmdResetFilter && cboItemFilter)
        cmdResetFilter->setEnabled(cboItemFilter->currentIndex() != 0);
}

void CPanelSoundPresentationManager::cmdRebuild_Click()
{
    // A click during a load is dropped, not remembered, so a second rebuild cannot start inside
    // the first.
    if (Form_InterfaceElementsFree(false))
        Form_Rebuild(false, true);
}

void CPanelSoundPresentationManager::cmdHelp_Click()
{
    HelpTopic_Show(m_traits.helpTopic);
}
