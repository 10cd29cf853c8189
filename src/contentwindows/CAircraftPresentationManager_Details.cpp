// The aircraft window's details pane: its build for the selected variant, its
// value labels, the label clicks and the pane's buttons; the check of the one
// selected aircraft, its panel and its sound; the two pictures.
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "pictures/modAircraftPanelPictures.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraftVerify.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/PictureLabel.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabBar>

namespace {

const QColor kAircraftProblemColour(255, 0, 0);

// Problems to show: found and not suppressed.
template <class T> bool aircraftPane_HasProblems(const T &item)
{
    // CAircraft, CPanel and CSound are separate types that share these two members, hence the
    // template. An item with three results and suppression on counts as having no problem here, so
    // its labels keep the normal colour. Step 13 of the build still does not count such an item as
    // clean.
    return !item.colVerificationResults.isEmpty() && !item.boolSuppressErrors;
}

// The normal colour comes from the parent widget and not from the label, because the label's own
// palette may still hold the red of the aircraft shown before. A label without a parent falls back
// to the default palette.
void aircraftPane_Colour(QLabel *label, bool problem)
{
    if (!label)
        return;
    // palette() yields a copy. The other colour roles are kept, and the change takes effect once
    // setPalette hands the copy back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     problem ? kAircraftProblemColour : label->parentWidget()
                                                            ? label->parentWidget()->palette().color(QPalette::WindowText)
                                                            : QPalette().color(QPalette::WindowText));
    label->setPalette(palette);
}

// The parentheses set a message apart from a real value in the same label, as in "(Configuration
// file does not exist.)" where a path would otherwise stand.
QString aircraftPane_Parenthesised(const QString &text)
{
    return QLatin1Char('(') + text + QLatin1Char(')');
}

// Display text for a plain text box: one kind of line break.
QString aircraftPane_DisplayText(QString text)
{
    // The parameter is a copy, so the aircraft keeps its own line breaks. "A\r\nB" becomes "A\nB";
    // a lone "\r" is left as it is.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

// --- The pane ------------------------------------------------------------------------------------------

void CAircraftPresentationManager::ValueLabel_Set(QLabel *label, const QString &text)
{
    Label_FullText_Set(label, text);
}

// These are the same eight labels that the build empties in step 4. A new value label belongs in
// both lists, or it keeps the text of the previous aircraft or misses the refit.
void CAircraftPresentationManager::ValueLabels_Refit()
{
    for (QLabel *label : {lblAircraftConfigurationFile.data(), lblAircraftSection.data(), lblPanelName.data(),
                          lblPanelAlias.data(), lblPanelFile.data(), lblSoundName.data(), lblSoundAlias.data(),
                          lblSoundFile.data()})
        Label_FullText_Fit(label);
}

void CAircraftPresentationManager::Report_Append(const QString &text)
{
    if (!txtMessages)
        return;
    // The break is added before the text, so it separates the new paragraph from what the box
    // already holds.
    TextBox_ParagraphBreak_Append(txtMessages);
    // setPlainText replaces the whole content, which puts the cursor back at the start. Call this
    // for complete paragraphs, in the order in which they are to be read.
    txtMessages->setPlainText(txtMessages->toPlainText() + text);
}

// Runs after Aircraft_Validate, from Aircraft_Selected, and works in one pass: empty everything,
// leave if there is not exactly one row, then fill the fields and write the report in the order
// aircraft, panel, sound. Emptying comes before the early return so that none or several rows
// leave no values of an earlier aircraft on show.
void CAircraftPresentationManager::Form_Interface_BuildForSelectedAircraft()
{
    // 1. Filling by code is no edit. Tracking comes back however the build
    // ends: with one row shown, with none or several, or by an error.
    const bool wasInitialized = mboolFormFieldsInitialized;
    const bool wasTracking = mboolTrackChanges;
    // The guard puts back the values found on entry, not simply true: a caller that had tracking
    // off still has it off afterwards. It is set up before the flags change, so it also covers the
    // return in step 5.
    const auto tracking = qScopeGuard([this, wasInitialized, wasTracking] {
        mboolFormFieldsInitialized = wasInitialized;
        mboolTrackChanges = wasTracking;
    });
    // Qt's text boxes signal a text change for changes made by code too, so both flags must be off
    // before the first clear().
    mboolFormFieldsInitialized = false;
    mboolTrackChanges = false;
    // Unlike the other two flags this one is not restored: after the build the boxes hold stored
    // values, so no edit is pending.
    mboolAircraftDataChanged = false;

    // 2, 3, 4. Buttons off, fields empty, the Report tab plain.
    for (QPushButton *button : {cmdSaveAircraftIdentity.data(), cmdSaveAircraftDescription.data(),
                                cmdUndoAircraftIdentity.data(), cmdUndoAircraftDescription.data()})
        if (button)
            button->setEnabled(false);
    if (txtMessages)
        txtMessages->clear();
    for (QLabel *label : {lblAircraftConfigurationFile.data(), lblAircraftSection.data(), lblPanelName.data(),
                          lblPanelAlias.data(), lblPanelFile.data(), lblSoundName.data(), lblSoundAlias.data(),
                          lblSoundFile.data()})
        ValueLabel_Set(label, QString());
    // The same ten boxes are filled in step 9. A field added there but not here would keep its old
    // text when the selection becomes empty or multiple, or when the configuration file is
    // missing.
    const QList<QLineEdit *> identity = {txtAircraftTitle,        txtIdentity_ATCID,
                                         txtIdentity_ATCAirline,  txtIdentity_ATCFlightNumber,
                                         txtIdentity_Manufacturer, txtIdentity_Type,
                                         txtAircraft_Identity_Variation, txtAircraft_Identity_Role,
                                         txtAircraft_CreatedBy,   txtAircraft_Category};
    for (QLineEdit *box : identity)
        if (box)
            box->clear();
    for (QPlainTextEdit *box : {txtAircraftDescription.data(), txtAircraftPerformance.data()})
        if (box)
            box->clear();
    // The tab is found by the key that tabstripAircraft_Initialize stores as tab data, so its
    // position does not matter. The value -1 means there is no such tab, and each later use tests
    // for it.
    int reportTab = -1;
    if (tabstripAircraft)
        for (int i = 0; i < tabstripAircraft->count(); ++i)
            if (tabstripAircraft->tabData(i).toString() == sTAB_REPORT)
                reportTab = i;
    // An invalid QColor makes the tab bar use its default text colour again, which removes the red
    // left by an earlier aircraft.
    if (reportTab >= 0)
        tabstripAircraft->setTabTextColor(reportTab, QColor());

    // 5. Nothing to show without exactly one row; edits stay untracked.
    if (CControlMgr_lvwAircraft->lngSelectedItems_Total != 1) {
        // The empty text takes away a warning about the aircraft shown before. The Repair button
        // is not touched on this path; Form_Configure hides it.
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
        return;
    }
    // The three pointers can be dereferenced because Aircraft_Selected creates all three objects
    // anew before it calls this build.
    CAircraft &aircraft = *mCAircraft_Selected;
    CPanel &panel = *mclsPanel_Current;
    CSound &sound = *mclsSound_Current;

    // 6. The warning.
    const bool problems =
        aircraftPane_HasProblems(aircraft) || aircraftPane_HasProblems(panel) || aircraftPane_HasProblems(sound);
    if (problems && reportTab >= 0)
        tabstripAircraft->setTabTextColor(reportTab, kAircraftProblemColour);
    // One warning stands for all three items. With no unsuppressed problem the empty text clears
    // the panel of the status bar.
    StatusBar_PanelText_Set(problems ? QStringLiteral("This aircraft may have a configuration problem. View the "
                                                      "Report for details.")
                                     : QString(),
                            stsbarForm, QStringLiteral("Primary"));

    // 7, 8, 9. The aircraft's file, section and fields.
    aircraftPane_Colour(lblAircraftConfigurationFile, aircraftPane_HasProblems(aircraft));
    aircraftPane_Colour(lblAircraftSection, aircraftPane_HasProblems(aircraft));
    // Without the file the boxes stay empty from step 3 and the label says why. The section header
    // is shown in either case.
    if (File_Exists(aircraft.sConfigurationFile)) {
        ValueLabel_Set(lblAircraftConfigurationFile, aircraft.sConfigurationFile);
        // QWidget is the common base that lets line edits and multi-line boxes share one table;
        // the loop below finds out which kind each one is.
        const QList<QPair<QWidget *, QString>> values = {
            {txtAircraftDescription, aircraft.sDescription},
            {txtAircraftPerformance, aircraft.sPerformance},
            {txtAircraftTitle, aircraft.sTitle},
            {txtIdentity_ATCID, aircraft.sATCID},
            {txtIdentity_ATCAirline, aircraft.sATCAirline},
            {txtIdentity_ATCFlightNumber, aircraft.sATCFlightNumber},
            {txtIdentity_Manufacturer, aircraft.sIdentity_Manufacturer},
            {txtIdentity_Type, aircraft.sIdentity_Type},
            {txtAircraft_Identity_Variation, aircraft.sIdentity_Variation},
            {txtAircraft_Identity_Role, aircraft.sIdentity_Role},
            {txtAircraft_CreatedBy, aircraft.sIdentity_CreatedBy},
            {txtAircraft_Category, aircraft.sIdentity_Category},
        };
        for (const auto &[box, value] : values) {
            // qobject_cast gives null for a null pointer as well as for another type, so a box
            // that does not exist is passed over without a test of its own.
            if (auto *line = qobject_cast<QLineEdit *>(box)) {
                line->setText(value);
                // setText leaves the cursor at the end, and a text wider than the box would then
                // show its tail. Position 0 brings its beginning into view.
                line->setCursorPosition(0);
            } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
                plain->setPlainText(aircraftPane_DisplayText(value));
            }
        }
    } else {
        ValueLabel_Set(lblAircraftConfigurationFile,
                       aircraftPane_Parenthesised(QStringLiteral("Configuration file does not exist.")));
    }
    ValueLabel_Set(lblAircraftSection, aircraft.sHeader);

    // 10. The aircraft's report.
    bool aircraftClean = false;
    // Suppression is tested first, so stored results stay out of the report while it is on. The
    // flag aircraftClean becomes true just in the last branch: not suppressed and no results. The
    // panel and sound sections follow the same pattern.
    if (aircraft.boolSuppressErrors) {
        Report_Append(QStringLiteral("Aircraft configuration errors are being suppressed. To show them, right click "
                                     "in the Aircraft list then select Aircraft Configuration followed by Show "
                                     "Aircraft Configuration Errors."));
    } else if (!aircraft.colVerificationResults.isEmpty()) {
        if (txtMessages) {
            // Verify_Report is given the box itself and does not go through Report_Append, so the
            // paragraph break has to be added here first.
            TextBox_ParagraphBreak_Append(txtMessages);
            CAircraftVerify(aircraft).Verify_Report(false, txtMessages);
        }
    } else {
        Report_Append(CAircraftVerify(aircraft).Verify_Report_GetFinalSummaryMessage());
        aircraftClean = true;
    }

    // 11. The panel.
    const bool panelProblems = aircraftPane_HasProblems(panel);
    for (QLabel *label : {lblPanelName.data(), lblPanelAlias.data(), lblPanelFile.data()})
        aircraftPane_Colour(label, panelProblems);
    ValueLabel_Set(lblPanelName, Value_HasContent(panel.sName)
                                     ? panel.sName
                                     : aircraftPane_Parenthesised(QStringLiteral("Name could not be determined.")));
    ValueLabel_Set(lblPanelFile, File_Exists(panel.sConfigurationFile)
                                     ? panel.sConfigurationFile
                                     : aircraftPane_Parenthesised(QStringLiteral("Configuration file does not exist.")));
    // The label shows what Alias_ConfigurationFile_Determine makes of the alias, not the alias as
    // written. "(None)" tells a missing alias from a label that was not filled.
    ValueLabel_Set(lblPanelAlias, Value_HasContent(panel.sAlias) ? panel.Alias_ConfigurationFile_Determine(panel.sAlias)
                                                                 : QStringLiteral("(None)"));
    bool panelClean = false;
    if (panel.boolSuppressErrors) {
        Report_Append(QStringLiteral("Panel configuration errors are being suppressed. To show them, right click in "
                                     "the Aircraft list then select Panel Configuration followed by Show Panel "
                                     "Configuration Errors."));
    } else if (!panel.colVerificationResults.isEmpty()) {
        if (txtMessages) {
            TextBox_ParagraphBreak_Append(txtMessages);
            panel.Verify_Report(txtMessages);
        }
    } else {
        Report_Append(QStringLiteral("No panel configuration problems were detected."));
        panelClean = true;
    }

    // 12. The sound.
    const bool soundProblems = aircraftPane_HasProblems(sound);
    for (QLabel *label : {lblSoundName.data(), lblSoundAlias.data(), lblSoundFile.data()})
        aircraftPane_Colour(label, soundProblems);
    ValueLabel_Set(lblSoundName, Value_HasContent(sound.sName)
                                     ? sound.sName
                                     : aircraftPane_Parenthesised(QStringLiteral("Name could not be determined.")));
    ValueLabel_Set(lblSoundFile, File_Exists(sound.sConfigurationFile)
                                     ? sound.sConfigurationFile
                                     : aircraftPane_Parenthesised(QStringLiteral("Configuration file does not exist.")));
    ValueLabel_Set(lblSoundAlias, Value_HasContent(sound.sAlias) ? sound.Alias_ConfigurationFile_Determine(sound.sAlias)
                                                                 : QStringLiteral("(None)"));
    bool soundClean = false;
    if (sound.boolSuppressErrors) {
        Report_Append(QStringLiteral("Sound configuration errors are being suppressed. To show them, right click in "
                                     "the Aircraft list then select Sound Configuration followed by Show Sound "
                                     "Configuration Errors."));
    } else if (!sound.colVerificationResults.isEmpty()) {
        if (txtMessages) {
            TextBox_ParagraphBreak_Append(txtMessages);
            sound.Verify_Report(txtMessages);
        }
    } else {
        Report_Append(QStringLiteral("No sound configuration problems were detected."));
        soundClean = true;
    }

    // 13. All clean: one line and no Repair.
    const bool clean = aircraftClean && panelClean && soundClean;
    // Three clean items would give three paragraphs saying much the same, so setPlainText replaces
    // them with a single line. If the aircraft and panel are clean but sound errors are
    // suppressed, clean is false: the three paragraphs stay and Repair remains available.
    if (clean && txtMessages)
        txtMessages->setPlainText(QStringLiteral("No configuration problems were detected. ") +
                                  CAircraftVerify(aircraft).Verify_Report_GetStateSummaryMessage());
    if (cmdRepair) {
        cmdRepair->setVisible(!clean);
        cmdRepair->setEnabled(!clean);
    }

    // 14. The kneeboard files the variant names.
    if (cmdChecklistCfg)
        cmdChecklistCfg->setEnabled(Value_HasContent(aircraft.sKB_ChecklistEntry));
    if (cmdReferenceList)
        cmdReferenceList->setEnabled(Value_HasContent(aircraft.sKB_ReferencelistEntry));
    if (cmdNotes)
        cmdNotes->hide();

    // 15, 16.
    if (boolPositionToReportTab) {
        // A request for a single use, dropped even if there is no Report tab. The early return in
        // step 5 does not reach this point, so the request then waits for the next build with
        // exactly one row.
        boolPositionToReportTab = false;
        if (reportTab >= 0)
            tabstripAircraft->setCurrentIndex(reportTab);
    }
}

// --- Pictures -----------------------------------------------------------------------------------------

void CAircraftPresentationManager::Pictures_Get()
{
    CurrentProcedureName = QStringLiteral("Private Sub Pictures_Get");
    if (CControlMgr_lvwAircraft->lngSelectedItems_Total == 1) {
        // A variant without a picture shows none and gives no size of its own.
        lngAircraftWidth = lngAircraftHeight = lngPanelWidth = lngPanelHeight = 0;
        // The old pictures go first, so a variant or panel without one does not keep showing that
        // of the previous aircraft.
        for (QLabel *image : {imageAircraft.data(), imagePanel.data()})
            if (image)
                Control_Picture_Set(image, QPixmap());
        if (imageAircraft)
            AircraftPicture_Show(imageAircraft, *mCAircraft_Selected, lngAircraftWidth, lngAircraftHeight);
        if (imagePanel)
            PanelPicture_Show(imagePanel, mclsPanel_Current->sConfigurationFile, mclsPanel_Current->sAlias,
                              *mclsPanel_Current, lngPanelWidth, lngPanelHeight);
        // An aircraft without a panel has no panel picture to choose.
        if (auto *place = dynamic_cast<PictureLabel *>(imagePanel.data()))
            place->setBlankText(mclsPanel_Current->sConfigurationFile.isEmpty()
                                    ? QString()
                                    : PictureLabel_ChooseText(QStringLiteral("panel")));
        // The form is asked to lay itself out after both pictures and their sizes have been dealt
        // with. The call goes by name, so this class needs no knowledge of the form's type.
        Form_Member_Call(frmHost, "Form_Resize_FinalPositions");
        return;
    }
    // With none or several rows no picture can stand for the selection, so both places are
    // emptied.
    for (QLabel *image : {imageAircraft.data(), imagePanel.data()})
        if (image)
            Control_Picture_Set(image, QPixmap());
}

// --- Label clicks and the pane's buttons ------------------------------------------------------------

void CAircraftPresentationManager::ValueLabel_Click(QLabel *label)
{
    // File labels open the file they show, while the panel and sound name and alias labels start
    // the choice of another panel or sound for the selected title. The alias labels therefore do
    // not open the file they display.
    if (label == lblAircraftConfigurationFile || label == lblAircraftSection)
        Aircraft_Configuration_OpenFile(0, true);
    else if (label == lblPanelFile)
        Aircraft_Configuration_OpenFile(4, true);
    else if (label == lblSoundFile)
        Aircraft_Configuration_OpenFile(5, true);
    else if (label == lblPanelName || label == lblPanelAlias)
        Panel_Select(mCAircraft_Selected->sTitle, true);
    else if (label == lblSoundName || label == lblSoundAlias)
        Sound_Select(mCAircraft_Selected->sTitle, true);
}

void CAircraftPresentationManager::cmdNotes_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    const QString notes = mCAircraft_Selected->sKB_NotesFile;
    // An empty path and a path to a missing file end the same way, with the message in the status
    // bar.
    if (Value_HasContent(notes) && File_Exists(notes)) {
        File_OpenWithAssociatedProgram(notes, FileOpenType_Get(512));
        return;
    }
    StatusBar_PanelText_Set(QStringLiteral("Configuration file does not exist."), stsbarForm, QStringLiteral("Primary"));
}

// 0 aircraft, 1 panel, 2 sound.
void CAircraftPresentationManager::cmdViewReport_Click(int kind)
{
    if (!Form_InterfaceElementsFree())
        return;
    if (kind == 0) {
        // A copy: the report adds its final line to the results it shows.
        std::unique_ptr<CAircraft> copy = mCAircraft_Selected->Clone();
        // The build passes false and the message box; here true and no box are passed, so this
        // report is not written into the pane. A kind other than 0 or 1 takes the sound branch
        // below.
        CAircraftVerify(*copy).Verify_Report(true, nullptr);
    } else if (kind == 1) {
        mclsPanel_Current->Verify_Report(nullptr);
    } else {
        mclsSound_Current->Verify_Report(nullptr);
    }
}

void CAircraftPresentationManager::cmdRepair_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    QStringList keys;
    // The keys come from the list's current selection, not from mCAircraft_Selected. With no row
    // selected there is nothing to repair.
    if (CControlMgr_lvwAircraft->Items_Selected_Get(keys) < 1)
        return;
    // Aircraft_Repair reports through this variable whether the lists must be built again. If not,
    // running the list's click handler is enough to follow up the repair.
    bool rebuild = false;
    Aircraft_Repair(keys, true, rebuild);
    if (rebuild)
        Form_Rebuild(false, true);
    else
        CControlMgr_lvwAircraft->mlvwAircraft_Click();
}

void CAircraftPresentationManager::cmdRebuild_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    Form_Rebuild(false, true);
}

void CAircraftPresentationManager::cmdHelp_Click()
{
    HelpTopic_Show(boolHostingAddVariant ? 1280 : 1190);
}
