// The details pane: what the presenter does whenever the list's selection
// changes. It verifies the selected package (every one of them for the
// Validate command), fills the Configuration and Report tabs, and enables
// the pane's controls by the number of selected rows.
#include "contentwindows/CPanelSoundPresentationManager.h"

#include "common/modFiles.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modValues.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>

namespace {

// Marks a package with problems in the report tab's caption and in both detail labels.
const QColor panelSoundProblemColour(255, 0, 0);

// Changes one role in a copy of the label's palette, so its other colours stay as they are.
void panelSoundLabel_Colour(QLabel *label, const QColor &colour)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Sets both states together, so a button shown here is not left disabled from an earlier
// selection.
void panelSoundButton_Show(QAbstractButton *button, bool shown)
{
    if (!button)
        return;
    button->setVisible(shown);
    button->setEnabled(shown);
}

} // namespace

// The order matters. The reset must precede the validation, which sets the current index; the pane
// is then built from Current_View, and Form_Configure comes last to override the go-to-alias and
// repair buttons when the selection is not a single row.
void CPanelSoundPresentationManager::Item_Selected(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
{
    Current_Reset();
    Items_Validate(sarrayItems_Selected, boolShowSummaryReport);
    Form_Interface_BuildForSelectedItem();
    Form_Configure();
}

// Runs in two ways. A plain selection change verifies the first key and stops, so clicking four
// rows checks one package. With boolShowSummaryReport all four are checked, and the names are
// sorted into a report.
void CPanelSoundPresentationManager::Items_Validate(const QStringList &sarrayItems_Selected,
                                                    bool boolShowSummaryReport)
{
    // The list's own count decides between single and summary handling, while the keys passed in
    // bound the loop.
    const qint32 total = m_list->lngSelectedItems_Total;
    if (total < 1 || !Value_HasContent(msarrayItemConfigurationFiles))
        return;
    const qsizetype n = sarrayItems_Selected.size();
    const bool summary = boolShowSummaryReport && total > 1;
    if (summary) {
        MousePointer_Set(11);
        StatusBar_PanelText_Set(QStringLiteral("Validating %1 %2...").arg(n).arg(m_traits.kindPlural), stsbarForm,
                                QStringLiteral("Primary"));
        ProgressBarEx_Start(CProgressBarEx, 0, n, QString(), QString());
    }
    QStringList passed, problems, suppressed;
    for (qsizetype i = 0; i < n; ++i) {
        bool isIndex = false;
        const int index = sarrayItems_Selected.at(i).trimmed().toInt(&isIndex);
        // value() gives an empty string for an index outside the list, where at() would not allow
        // one. A key that is not a number ends up as an empty file name too.
        const QString file = isIndex ? msarrayItemConfigurationFiles.value(index) : QString();
        // Only a single selected row becomes the current package; with several rows the pane shows
        // none.
        const bool keep = total == 1;
        const PanelSoundValidation outcome = Item_Validate(file, keep);
        if (keep)
            mintCurrentItemArrayIndex = index;
        // Suppression is tested first, so a suppressed package is listed as not checked even if
        // its outcome also carries a problem.
        if (outcome.suppressed)
            suppressed.append(outcome.name);
        else if (outcome.problem)
            problems.append(outcome.name);
        else
            passed.append(outcome.name);
        // A new selection verifies only the first selected package.
        if (!boolShowSummaryReport)
            break;
        if (summary)
            ProgressBarEx_Value_Set(CProgressBarEx, i, QString());
    }
    // Validating a single row ends here, because the details pane itself shows that result.
    if (!summary)
        return;
    // Undoes the pointer, status text and progress bar set up before the loop; both places depend
    // on the same summary flag.
    MousePointer_Set(0);
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    ProgressBarEx_Stop(CProgressBarEx, true, QString(), true);
    QStringList captions;
    QList<QStringList> report;
    const std::pair<QString, QStringList *> categories[] = {
        {QStringLiteral("Passed Validation"), &passed},
        {QStringLiteral("May Contain Errors"), &problems},
        {QStringLiteral("Not Checked (suppressed)"), &suppressed},
    };
    // Captions and name lists grow together, so equal positions belong together. With 3 passed, 0
    // problems and 1 suppressed, each holds two entries.
    for (const auto &[caption, names] : categories) {
        if (names->isEmpty())
            continue;
        captions.append(caption);
        report.append(*names);
    }
    ProcessResults_Show(QStringLiteral("Validation Summary Report for %1 %2").arg(n).arg(m_traits.kindPlural), report,
                        false, false, false, QString(), captions);
}

void CPanelSoundPresentationManager::Form_Interface_BuildForSelectedItem()
{
    // Clearing comes before the count is tested, so that no selection or a multiple one leaves no
    // text of the previous package behind.
    TextBox_Text_Set(txtMessages, QString());
    DetailLabel_Set(lblItemConfigurationFile, m_fullConfigurationText, QString());
    DetailLabel_Set(lblItemAlias, m_fullAliasText, QString());
    const int reportTab = PanelSound_Tab_Find(tabstripItems, sTAB_REPORT);
    // An invalid colour returns the tab to its default text colour. The tab may not be found,
    // hence the test before each use of its index.
    if (reportTab >= 0)
        tabstripItems->setTabTextColor(reportTab, QColor());

    if (m_list->lngSelectedItems_Total != 1) {
        Current_Show(false);
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
        return;
    }

    const PanelSoundCurrentView current = Current_View();
    // A suppressed package keeps normal colours and an empty status text however many problems it
    // has.
    const bool shownProblems = current.problems >= 1 && !current.suppressed;
    if (shownProblems && reportTab >= 0)
        tabstripItems->setTabTextColor(reportTab, panelSoundProblemColour);
    StatusBar_PanelText_Set(shownProblems ? QString(m_traits.problemStatus) : QString(), stsbarForm,
                            QStringLiteral("Primary"));

    // The normal colour is set explicitly as well, since the labels may still be red from the
    // package selected before.
    const QColor colour = shownProblems ? panelSoundProblemColour : QApplication::palette().color(QPalette::ButtonText);
    panelSoundLabel_Colour(lblItemAlias, colour);
    panelSoundLabel_Colour(lblItemConfigurationFile, colour);

    // If the file is missing, the notice also replaces the path in m_fullConfigurationText. Code
    // that needs the real path has to take it from Current_View, as cmdGotoAlias_Click does.
    DetailLabel_Set(lblItemConfigurationFile, m_fullConfigurationText,
                    File_Exists(current.configurationFile)
                        ? current.configurationFile
                        : QStringLiteral("(Configuration file does not exist.)"));
    const bool alias = Value_HasContent(current.alias);
    DetailLabel_Set(lblItemAlias, m_fullAliasText, alias ? current.alias : QStringLiteral("(None)"));
    if (cmdGotoAlias)
        cmdGotoAlias->setEnabled(alias);

    bool written = false;
    if (current.suppressed) {
        TextBox_ParagraphBreak_Append(txtMessages);
        TextBox_Text_Set(txtMessages, TextBox_Text_Get(txtMessages) + QString(m_traits.suppressedNotice));
        written = true;
    } else if (current.problems >= 1) {
        TextBox_ParagraphBreak_Append(txtMessages);
        Current_Report(txtMessages);
        written = true;
    }
    if (!written) {
        TextBox_ParagraphBreak_Append(txtMessages);
        TextBox_Text_Set(txtMessages, TextBox_Text_Get(txtMessages) + QString(m_traits.noProblems));
    }
    // written is true for a suppression notice as well as for a report. A suppressed package with
    // 2 problems thus gets the button only where the kind sets repairWhenSuppressed. This must
    // precede Report_Arrange, which reads the button's visibility to size the message box.
    panelSoundButton_Show(cmdRepair, m_traits.repairWhenSuppressed ? written : shownProblems);
    Report_Arrange();

    // A request for one time: the flag is cleared before the tab changes, so handlers of that
    // change already see it off and later selections leave the user's tab alone.
    if (boolPositionToReportTab && reportTab >= 0) {
        boolPositionToReportTab = false;
        tabstripItems->setCurrentIndex(reportTab);
    }
    Current_Show(true);
}

// Enables the pane for exactly one selected row. The go-to-alias and repair buttons are touched
// only in the other case, because for one row Form_Interface_BuildForSelectedItem has already set
// them from the package.
void CPanelSoundPresentationManager::Form_Configure()
{
    const bool one = m_list->lngSelectedItems_Total == 1;
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (QWidget *control :
         {static_cast<QWidget *>(lblItemNameHdr), static_cast<QWidget *>(lblItemConfigurationFile),
          static_cast<QWidget *>(lblItemFolderHdr), static_cast<QWidget *>(lblItemAlias),
          static_cast<QWidget *>(lblCfgButtonHeader), static_cast<QWidget *>(cmdItemCfg),
          static_cast<QWidget *>(cmdItem_ViewReport), static_cast<QWidget *>(txtMessages)})
        if (control)
            control->setEnabled(one);
    // The edit window's OK closes it whatever is selected; the picker's takes one package.
    if (cmdOK)
        cmdOK->setEnabled(one || !boolSelectMode);
    if (!one) {
        if (cmdGotoAlias)
            cmdGotoAlias->setEnabled(false);
        if (cmdRepair)
            cmdRepair->setVisible(false);
        // Hiding the repair button frees its room. In a report frame 9000 wide, the messages take
        // 7620 beside the button and 8925 without it.
        Report_Arrange();
    }
    Kind_Configure(one);
}

// --- Detail labels -----------------------------------------------------------------------------------

void CPanelSoundPresentationManager::DetailLabel_Set(QLabel *label, QString &fullText, const QString &text)
{
    // Stored even when there is no label, and always unshortened, so that DetailLabels_Fit can
    // start again from the whole text.
    fullText = text;
    if (!label)
        return;
    // The whole text goes in before the fitting, so a label that has grown wider can show more
    // than it did before.
    label->setText(text);
    label->setToolTip(QString());
    // Shortened to the label's width, the whole text becoming its tool tip.
    Control_Text_FitWithEllipsis(label, frmHost, true);
}

// Layout_Apply calls this once the labels have their new widths.
void CPanelSoundPresentationManager::DetailLabels_Fit()
{
    // The copy keeps the text argument apart from the member that DetailLabel_Set assigns through
    // its reference.
    DetailLabel_Set(lblItemConfigurationFile, m_fullConfigurationText, QString(m_fullConfigurationText));
    DetailLabel_Set(lblItemAlias, m_fullAliasText, QString(m_fullAliasText));
}
