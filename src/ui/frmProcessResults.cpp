/*
 * Shows the lines of a finished run in a modal window and lets the user save or copy them.
 * ProcessResults_Window_Install registers a handler that creates the window, sets its title, check
 * box flag and first tab, then calls Form_PrepareToShow and Form_Messages_Add before it shows the
 * window. Form_Messages_Add stores the lines and categories, and Report_Lines_Get reads them back
 * for a change of tab as well as for Save and Copy. The flag and the first tab have to be set
 * before those two calls, which use them.
 */
#include "ui/frmProcessResults.h"

#include "common/Collection.h"
#include "common/modCollections.h"
#include "common/modErrors.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTextFiles.h"
#include "common/modValues.h"
#include "common/modTwips.h"
#include "platform/Drives.h"
#include "startup/modSettingsAccessors.h"
#include "ui/CFormSupport.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modCommonDialog.h"
#include "ui/modImages.h"
#include "ui/modWizardSteps.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("Process Results");
const QString LastFolderValue = QStringLiteral("Last Folder");

// Collection_Sort's order: trimmed texts by character code, leading empty ones dropped.
QStringList sorted(const QStringList &lines)
{
    // The list goes through a Collection to use its sort. Items of a Collection are numbered from
    // 1, so the loop below runs up to and including count(), and the result can be shorter than
    // the input.
    Collection collection;
    Collection_FromArray(lines, collection);
    Collection_Sort(collection);
    QStringList result;
    for (int i = 1; i <= collection.count(); ++i)
        result.append(collection.item(i).toString());
    return result;
}

QPushButton *resultsButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The fixed size keeps the layout from stretching the buttons; spare width goes to the stretch
    // between Copy and the right-hand controls.
    button->setFixedSize(Pixels_FromTwips(QSize(1215, 390)));
    return button;
}

} // namespace

frmProcessResults::frmProcessResults(QWidget *parent)
    : CFormBase(QStringLiteral("frmProcessResults"), parent)
{
    // The installed handler reads the check box after the window has left the screen, so closing
    // has to hide the window and not destroy it.
    setHidesOnClose(true);
    tabstripMessageCategories = new QTabBar(this);
    tabstripMessageCategories->setObjectName(QStringLiteral("tabstripMessageCategories"));
    tabstripMessageCategories->setDrawBase(true);
    tabstripMessageCategories->setExpanding(false);
    txtMessages = new QPlainTextEdit(this);
    txtMessages->setObjectName(QStringLiteral("txtMessages"));
    txtMessages->setFont(QFont(QStringLiteral("Arial"), 8));
    // A multi-line box with a vertical scroll bar only: a line longer than
    // the box wraps at its width. (Unwrapped, every line of a report of
    // thousands of files had to be measured before the box first showed.)
    txtMessages->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtMessages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdSave = resultsButton(QStringLiteral("cmdSave"), QStringLiteral("&Save As..."), this);
    cmdCopyToClipboard = resultsButton(QStringLiteral("cmdCopyToClipboard"), QStringLiteral("&Copy"), this);
    cmdOK = resultsButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    // OK is the window's only way out: Escape presses it too.
    setCancelButton(cmdOK);
    chkShowReport = new QCheckBox(this);
    chkShowReport->setObjectName(QStringLiteral("chkShowReport"));

    // The arrangement of the window's design: the tabs over the text, Save
    // and Copy at the bottom left, the check box beside OK at the bottom right.
    const int margin = Pixels_FromTwips(75);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addWidget(tabstripMessageCategories);
    layout->addWidget(txtMessages, 1);
    layout->addSpacing(margin);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(margin);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCopyToClipboard);
    buttons->addStretch(1);
    buttons->addWidget(chkShowReport);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);

    // currentChanged also fires when code selects a tab, as happens while Form_Messages_Add fills
    // the strip; the slot tests m_buildingTabs for that reason.
    connect(tabstripMessageCategories, &QTabBar::currentChanged, this,
            &frmProcessResults::tabstripMessageCategories_Click);
    connect(cmdSave, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { Report_SaveToFile(); }); });
    connect(cmdCopyToClipboard, &QPushButton::clicked, this,
            [this] { Guard_Step(this, [this] { Report_CopyToClipboard(); }); });
    // OK just hides the window. The object stays alive, so the handler can still read
    // chkShowReport and then unload it.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::hide);

    // CommonPreparations takes no arguments, so the sizes, the registry section and the host form
    // are set on the support object before the call.
    m_support = new CFormSupport(this);
    m_support->lngForm_Width_Min = 6960;
    m_support->lngForm_Width_Default = 6960;
    m_support->lngForm_Height_Min = 3600;
    m_support->lngForm_Height_Default = 6700;
    m_support->sRegistrySection = Section;
    m_support->setFrmHost(this);
    m_support->CommonPreparations();
}

frmProcessResults::~frmProcessResults() = default;

// Reads boolDisplayTheShowReportCheckbox, so the caller sets it first. A displayed check box
// starts ticked: a user who leaves it alone keeps getting the report.
void frmProcessResults::Form_PrepareToShow()
{
    Control_Icon_FromResource(this, this, QStringLiteral("BLANK_DOCUMENT_32X32"), 32, 128, 64, 64);
    txtMessages->setReadOnly(true);
    if (boolDisplayTheShowReportCheckbox) {
        chkShowReport->setText(QStringLiteral("Show this report"));
        chkShowReport->setToolTip(QStringLiteral("Uncheck this box to stop showing this report window."));
        chkShowReport->setVisible(true);
        chkShowReport->setEnabled(true);
        chkShowReport->setChecked(true);
    } else {
        chkShowReport->setVisible(false);
        chkShowReport->setEnabled(false);
    }
}

void frmProcessResults::Form_Controls_ToolTipText_Set()
{
    cmdOK->setToolTip(ToolTipText_Close_Get());
    cmdSave->setToolTip(QStringLiteral("Save report to a file."));
    cmdCopyToClipboard->setToolTip(QStringLiteral("Copy report to Windows clipboard."));
}

// The window's layout places its controls; nothing is left to do by hand.
void frmProcessResults::Form_Resize_FinalPositions() {}

// Stores the arguments before it touches the tabs, because filling the text box for a selected tab
// goes through Report_Lines_Get, which reads the stored copies. Without categories the strip is
// hidden and the first message list goes straight into the box.
void frmProcessResults::Form_Messages_Add(const QList<QStringList> &messages, bool blankLines, bool sortMessages,
                                          const QStringList &categories)
{
    m_messages = messages;
    m_categories = categories;
    m_blankLines = blankLines;
    m_sortMessages = sortMessages;
    if (!categories.isEmpty()) {
        tabstripMessageCategories->setVisible(true);
        // Building the strip selects its first tab and then the tab asked
        // for: only the last selection's lines are put into the text box,
        // which a report of thousands of lines would otherwise fill twice.
        m_selectionWhileBuilding = -1;
        m_buildingTabs = true;
        TabStrip_Captions_Build(tabstripMessageCategories, categories, sTabToShowFirst);
        m_buildingTabs = false;
        // If building selects tab 0 and then tab 2, the slot has merely noted 0 and then 2, and
        // this one call fills the box for tab 2. It must come after m_buildingTabs is false again,
        // or the slot would just note the index once more. The value is still -1 when no tab was
        // selected.
        if (m_selectionWhileBuilding >= 0)
            tabstripMessageCategories_Click(m_selectionWhileBuilding);
    } else {
        tabstripMessageCategories->setVisible(false);
        // value(0) yields an empty list when no messages were passed, so an empty run gives an
        // empty box and not an access past the end.
        const QStringList lines = messages.value(0);
        showLines(sortMessages ? sorted(lines) : lines);
    }
}

// Works from the stored lists, not from the text box, so the result does not depend on the tab on
// screen. m_blankLines plays no part here; it affects the text box alone. A key that matches no
// category gives an empty list.
QStringList frmProcessResults::Report_Lines_Get(const QString &key, bool withHeading) const
{
    QStringList lines;
    if (withHeading)
        lines << windowTitle() << QString();
    if (key == QLatin1String("All")) {
        const qsizetype count = m_messages.size();
        for (qsizetype i = 0; i < count; ++i) {
            if (m_categories.isEmpty()) {
                lines += m_messages.at(i);
                continue;
            }
            // With more message lists than categories value() gives an empty name, and the heading
            // is then a bare colon.
            const QString name = m_categories.value(i);
            lines << name + QLatin1Char(':');
            // One and a half dashes for each character of the name: "Errors" has 6 characters and
            // gets 9 dashes. For an odd length the half is left to Number_ToLong's rounding.
            lines << QString(Number_ToLong(name.size() * 1.5), QLatin1Char('-'));
            lines += m_sortMessages ? sorted(m_messages.at(i)) : m_messages.at(i);
            // An empty line separates two categories; none follows the last one.
            if (i + 1 < count)
                lines << QString();
        }
        return lines;
    }
    Collection names;
    Collection_FromArray(m_categories, names);
    QString wanted = key;
    int position = 0;
    if (!Collection_Item_Find(names, wanted, &position))
        return {};
    // position counts from 1 and m_messages from 0, so the second category has position 2 and its
    // lines are at index 1. A category without a message list gives no lines.
    const QStringList found = m_messages.value(position - 1);
    return m_sortMessages ? sorted(found) : found;
}

// QTabBar reports index -1 when it has no current tab, for example after its last tab is removed;
// there is nothing to show then.
void frmProcessResults::tabstripMessageCategories_Click(int index)
{
    if (index < 0)
        return;
    if (m_buildingTabs) {
        m_selectionWhileBuilding = index;
        return;
    }
    // The lines are looked up by the tab's key and not by its index, because the "All" tab has no
    // list of its own in m_messages.
    Guard_Step(this, [&] { showLines(Report_Lines_Get(TabStrip_Tab_Key(tabstripMessageCategories, index), false)); });
}

void frmProcessResults::showLines(const QStringList &lines)
{
    // The text is put together in one allocation: a report may hold a line
    // for each of thousands of files.
    const qsizetype lineEnds = m_blankLines ? 2 : 1;
    // Counts the exact length first: lines of 3 and 5 characters need 3 + 1 + 5 + 1 = 10, or 12
    // with blank lines. This sum has to match what the second loop appends.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + lineEnds;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1Char('\n');
        if (m_blankLines)
            text += QLatin1Char('\n');
    }
    txtMessages->setPlainText(text);
}

void frmProcessResults::Report_SaveToFile()
{
    QString folder = Registry_LastFolder_Get(Section, LastFolderValue);
    QString fileName;
    // The caption serves as the suggested file name. It may hold characters that a file name
    // cannot, such as a colon, so the suggestion is what Name_Validate puts into fileName.
    Name_Validate(windowTitle() + QStringLiteral(".txt"), true, fileName);
    // Filters count from 1, so 2 preselects Text Files, the second of the two entries below.
    int filterIndex = 2;
    const QString path = File_SaveAs_Select(QStringLiteral(".txt"), QStringLiteral("Save Report As"),
                                            QStringLiteral("All Files (*.*)|*.*|Text Files (*.txt)|*.txt"),
                                            filterIndex, folder, fileName);
    // An empty path means that no file was chosen; nothing is written and the remembered folder
    // stays as it was.
    if (path.isEmpty())
        return;
    QStringList lines = Report_Lines_Get(QStringLiteral("All"), true);
    TextFileFormat format; // the program's own report: UTF-8, CR LF
    format.encoding = TextFileFormat::Utf8;
    const bool saved = File_WriteLines(path, lines, true, &format);
    ControlStatusBar_PanelText_Set(saved ? QStringLiteral("Report was saved to file.")
                                         : QStringLiteral("Report could not be saved."));
    // The folder is stored even when the write failed, so the next Save As can start there.
    Registry_LastFolder_Save(Section, LastFolderValue, folder);
}

// Takes the whole report with its heading, whichever tab is selected.
void frmProcessResults::Report_CopyToClipboard()
{
    Clipboard_Lines_Set(Report_Lines_Get(QStringLiteral("All"), true));
    ControlStatusBar_PanelText_Set(QStringLiteral("Report was copied to Clipboard."));
}

void ProcessResults_Window_Install()
{
    ProcessResults_Install([](const QString &title, const QList<QStringList> &messages, bool blankLines,
                              bool sortMessages, bool showCheckBox, const QString &firstTab,
                              const QStringList &categories) {
        // The window has no parent to delete it, so the handler must end it itself through
        // Form_Unload.
        auto *window = new frmProcessResults;
        window->setWindowTitle(title);
        window->boolDisplayTheShowReportCheckbox = showCheckBox;
        window->sTabToShowFirst = firstTab;
        window->Form_PrepareToShow();
        window->Form_Messages_Add(messages, blankLines, sortMessages, categories);
        window->Form_ShowModal();
        // The check box must be read before the unload. When it was not asked for, the answer is
        // false whatever state the hidden box has.
        const bool ticked = showCheckBox && window->chkShowReport->isChecked();
        window->mboolPerformTrueUnload = true;
        window->Form_Unload();
        return ticked;
    });
}
