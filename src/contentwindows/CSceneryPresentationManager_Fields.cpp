// The Edit Scenery presenter's detail panel: filling the Configuration and
// Report pages for the selection, enabling the area commands, and the
// user's edits of the fields, the buttons beside them and the area picture.
#include "contentwindows/CSceneryPresentationManager.h"

#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/frmContextMenus.h"
#include "ui/frmSceneryParameters.h"
#include "ui/modFocusCheck.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QScrollBar>

#include <cmath>
#include <memory>

namespace {

// Shared by the report tab's caption and the location box, so a problem shows in the same red in
// both places.
const QColor SceneryField_ProblemColour(255, 0, 0);

// The text colour of a box: the system's (invalid colour) or another.
void sceneryFieldColour(QWidget *box, const QColor &colour)
{
    if (!box)
        return;
    QPalette palette = box->palette();
    // An invalid colour is replaced by the default palette's text colour, so a box that was red
    // for one area returns to normal for the next.
    palette.setColor(QPalette::Text, colour.isValid() ? colour : QPalette().color(QPalette::Text));
    box->setPalette(palette);
}

// Sets a box's text only when it differs, so that no change is raised for nothing.
void sceneryFieldText(QLineEdit *box, const QString &text)
{
    if (box && box->text() != text)
        box->setText(text);
}

// Accepts a null control, so callers can pass the form's pointers without testing each one first.
void sceneryFieldEnable(QWidget *control, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
}

// Both option buttons off, which an exclusive pair cannot do by itself.
void sceneryOptionsClear(const std::array<QPointer<QRadioButton>, 2> &options)
{
    for (const QPointer<QRadioButton> &option : options) {
        if (!option)
            continue;
        const bool exclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        option->setChecked(false);
        // Put back as it was found, so the pair still excludes each other at the user's next
        // click.
        option->setAutoExclusive(exclusive);
    }
}

// What the area boxes show for one area; empty boxes, no option and both
// boxes unchecked for none.
struct SceneryFields
{
    QString title;
    QString location;
    QString layer;
    QString area;
    // An index into optLocalRemote: 0 for Local, 1 for Remote, -1 when the area has neither
    // folder.
    int option = -1;
    bool active = false;
    bool required = false;
};

// Turns one area into the texts and states its boxes show. It touches no control, so
// Form_Fields_Display can work out the end result first and then set each box once.
SceneryFields sceneryFieldsOf(const CSceneryCfgMgr &library, const CSceneryCfgItem &area)
{
    SceneryFields shown;
    shown.title = area.sTitle;
    if (!area.sLocal.isEmpty()) {
        // Local is tested first, so an area that holds both folders shows the Local one.
        shown.option = 0;
        shown.location = Path_Relative_Resolve(SimulatorFolder, area.sLocal);
    } else if (!area.sRemote.isEmpty()) {
        shown.option = 1;
        shown.location = Path_Relative_Resolve(SimulatorFolder, area.sRemote);
    }
    // The box shows the library's display form of the layer, not intLayer itself.
    // txtSceneryLayer_Validate converts the other way, so the two conversions have to stay a
    // matching pair.
    shown.layer = QString::number(library.Layer_ConvertRealToDisplayFormat(area.intLayer));
    // The stored text goes through an integer and back, so the box shows a plain number whatever
    // the spelling in the area.
    shown.area = QString::number(CSceneryCfgMgr::Area_ConvertTextToInteger(area.sArea));
    shown.active = area.boolEnabled;
    shown.required = area.boolRequired;
    return shown;
}

// A box's text as emptying it, then setting the text would leave it: an
// empty box is left alone, any other text set again (which also resets the
// cursor and the undo steps).
void sceneryFieldShow(QLineEdit *box, const QString &text)
{
    if (!box)
        return;
    // Setting the same text again only resets the cursor, the selection and
    // the undo steps: nothing to do when they are as it leaves them.
    if (!text.isEmpty() && box->text() == text && !box->isUndoAvailable() && !box->isRedoAvailable() &&
        !box->isModified() && !box->hasSelectedText() && box->cursorPosition() == text.size())
        return;
    if (!text.isEmpty())
        box->setText(text);
    else if (!box->text().isEmpty())
        box->setText(QString());
}

// Finds a tab by the key in its data rather than by position, so reordering the tabs does not
// matter. Gives -1 for a missing tab bar or an unknown key, which callers must test before using
// the index.
int sceneryTabIndex(const QTabBar *tabs, const QString &key)
{
    if (!tabs)
        return -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            return i;
    return -1;
}

} // namespace

// --- The detail panel ----------------------------------------------------------------------------------

void CSceneryPresentationManager::Form_Fields_Display()
{
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    // Null unless exactly one row is selected and its area is known. With none or several
    // selected, everything below shows the empty state.
    const CSceneryCfgItem *area =
        CControlMgr_lvwScenery->lngSelectedItems_Total == 1 && mCSceneryCfgItem ? mCSceneryCfgItem.get() : nullptr;
    // Each box is set once to what it shows in the end, as if it had been
    // emptied first: a box left empty is not touched when it already is.
    SceneryFields shown;
    bool problems = false;
    if (area) {
        // Read before the report, which adds its "no problems" line.
        problems = !library.colVerificationResults.isEmpty();
        shown = sceneryFieldsOf(library, *area);
    }

    // Setting a box raises its change signal, which leads to Scenery_EditableDataWasChanged. With
    // the flag off that call returns at once, so merely selecting an area does not mark the
    // library as changed. The old value is kept and put back, because a caller may already have
    // turned the flag off.
    bool allowed = boolAllowChangesToAffectData;
    boolAllowChangesToAffectData = false;
    sceneryFieldShow(txtSceneryLibraryTitle, shown.title);
    sceneryFieldShow(txtSceneryLocation, shown.location);
    sceneryFieldShow(txtSceneryLayer, shown.layer);
    sceneryFieldShow(txtSceneryArea, shown.area);
    if (!area) {
        for (QPlainTextEdit *box : {txtSceneryParameters.data(), txtMessages.data()})
            if (box && !box->toPlainText().isEmpty())
                box->setPlainText(QString());
    } else if (!area->colOtherLines && txtSceneryParameters && !txtSceneryParameters->toPlainText().isEmpty()) {
        // The write further down is skipped for an area without a line list, so the previous
        // area's parameters have to be emptied here.
        txtSceneryParameters->setPlainText(QString());
    }
    sceneryFieldEnable(cmdSceneryLocation, area != nullptr);
    if (shown.option >= 0 && optLocalRemote[shown.option]) {
        // The partner is found as 1 minus the option: for Remote, option 1, the button looked at
        // next is number 0, Local.
        optLocalRemote[shown.option]->setChecked(true);
        // An option button outside a group does not clear its partner.
        if (QRadioButton *other = optLocalRemote[1 - shown.option]; other && other->isChecked())
            sceneryOptionsClear({other, nullptr});
    } else {
        sceneryOptionsClear(optLocalRemote);
    }
    if (chkSceneryActive)
        chkSceneryActive->setChecked(shown.active);
    if (chkSceneryRequired)
        chkSceneryRequired->setChecked(shown.required);
    boolAllowChangesToAffectData = allowed;
    // The area boxes now show another area: their unchecked edits are gone.
    m_boxesUnchecked.removeIf([this](const QPointer<QWidget> &box) {
        // The world title and description boxes are not refilled here and belong to no area, so
        // their unchecked edits stay in the list for Fields_Commit.
        return !box || box == txtSceneryLibraryTitle || box == txtSceneryLocation || box == txtSceneryLayer ||
               box == txtSceneryParameters;
    });
    // The refusal concerned text that is no longer in the box. If the mark stayed, the next
    // accepted parameters would clear a status message that has nothing to do with them.
    m_parametersRefused = false;

    const int reportTab = sceneryTabIndex(tabstripScenery, sTAB_REPORT);
    // The invalid colour gives the tab its normal text colour again when the area has no problems.
    if (reportTab >= 0)
        tabstripScenery->setTabTextColor(reportTab, problems ? SceneryField_ProblemColour : QColor());
    if (!area) {
        Status_Set(QString());
        return;
    }
    if (problems)
        Status_Set(QStringLiteral("This scenery area may have a configuration problem. View the Report for details."));
    else
        Status_Set(QString());

    // The parameters and the report raise change signals too, so the flag is held off a second
    // time, starting from the value restored above.
    allowed = boolAllowChangesToAffectData;
    boolAllowChangesToAffectData = false;
    // The parameters box is written whole, as the fresh fill wrote it.
    if (txtSceneryParameters && area->colOtherLines) {
        QString lines;
        // Every line gets its own line feed, the last one included: "A" and "B" become "A\nB\n".
        for (const QString &line : std::as_const(*area->colOtherLines))
            lines += line + QLatin1Char('\n');
        Field_PlainText_Show(txtSceneryParameters, lines);
    }
    if (txtMessages)
        Field_PlainText_Show(txtMessages, library.Verify_SceneryArea_ReportText(*area, false));
    else
        library.Verify_SceneryArea_Report(*area, nullptr, false);
    // A folder or file problem shows in the location; a disabled area does not.
    sceneryFieldColour(txtSceneryLocation, library.enumErrorCode >= 1 && library.enumErrorCode <= 3 && problems
                                               ? SceneryField_ProblemColour
                                               : QColor());
    boolAllowChangesToAffectData = allowed;

    // A request for one display only: it is cleared as soon as an area is shown, even if there is
    // no report tab. With no area the method has returned before this point, so the request waits
    // for the next display that has one.
    if (boolPositionToReportTab) {
        boolPositionToReportTab = false;
        if (reportTab >= 0) {
            tabstripScenery->setCurrentIndex(reportTab);
            tabstripScenery_Click();
        }
    }
}

// Writes a text unless the box is already just as a fresh write would leave it. m_plainTextShown
// keeps, for each box, the text last written here and whether anything has changed it since. Only
// with the same text, no focus, no undo or redo steps, the cursor at the start and both scroll
// bars at 0 is the write skipped.
void CSceneryPresentationManager::Field_PlainText_Show(QPlainTextEdit *box, const QString &text)
{
    const auto shown = m_plainTextShown.constFind(box);
    // A focused parameters box hears of every new text (it counts as an edit there).
    if (shown != m_plainTextShown.cend() && shown->untouched && shown->text == text && !box->hasFocus()) {
        const QTextDocument *document = box->document();
        const QTextCursor cursor = box->textCursor();
        const QScrollBar *down = box->verticalScrollBar();
        const QScrollBar *across = box->horizontalScrollBar();
        if (!document->isUndoAvailable() && !document->isRedoAvailable() && !document->isModified() &&
            cursor.position() == 0 && !cursor.hasSelection() && (!down || down->value() == 0) &&
            (!across || across->value() == 0))
            return;
    }
    // The entry made at the end of the first call keeps the signal from being connected again, so
    // each box has a single handler however often it is filled.
    if (!m_plainTextShown.contains(box))
        // Any other change of the text (the user's, a command's) forgets it.
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] { m_plainTextShown[box].untouched = false; });
    box->setPlainText(text);
    // Must come after setPlainText, whose change signal runs the handler above and sets untouched
    // to false. Recorded before the write, the text would count as changed at once and no later
    // write could be skipped.
    m_plainTextShown.insert(box, {text, true});
}

// Creates the menu form at the first call and keeps it for later ones. The unique_ptr owns it, so
// deletion on close is turned off: a close would otherwise delete the form behind the pointer's
// back.
frmContextMenus &CSceneryPresentationManager::MenuCaptions()
{
    if (!m_menuCaptions) {
        m_menuCaptions = std::make_unique<frmContextMenus>();
        m_menuCaptions->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *m_menuCaptions;
}

// Enables the commands and fields for the current selection. With one area selected, the list's
// own menu rules decide for each button, so a button and its menu entry cannot disagree; with none
// or several, the commands that need one area and the detail fields are disabled.
void CSceneryPresentationManager::Form_Configure()
{
    const bool allowed = boolAllowChangesToAffectData;
    const qint32 total = CControlMgr_lvwScenery->lngSelectedItems_Total;
    const bool one = total == 1;
    // The buttons follow the rules of the list menu's entries of the same captions.
    const auto rule = [&](QPushButton *button, const char *caption) {
        if (button)
            button->setEnabled(!CControlMgr_lvwScenery->MenuEntry_IsDisabled(caption, total));
    };
    if (one) {
        rule(cmdMoveUp, "smnuSceneryMoveUp");
        rule(cmdMoveDown, "smnuSceneryMoveDown");
        rule(cmdMoveTo, "smnuSceneryMoveTo");
        rule(cmdEditArea, "smnuSceneryEditArea");
        rule(cmdAddArea, "smnuSceneryAddArea");
        rule(cmdDeleteArea, "smnuSceneryDeleteArea");
    } else {
        // Add Area is not in this list and keeps the state it had: Scenery_AddArea does not depend
        // on a selection.
        for (QPushButton *button : {cmdMoveUp.data(), cmdMoveDown.data(), cmdMoveTo.data(), cmdEditArea.data(),
                                    cmdDeleteArea.data()})
            sceneryFieldEnable(button, false);
    }
    // The casts give the list one element type, as the controls are of different classes. A
    // control the form does not have arrives as null and is passed over by sceneryFieldEnable.
    for (QWidget *control :
         {static_cast<QWidget *>(imageScenery.data()), static_cast<QWidget *>(lblSceneryTitle.data()),
          static_cast<QWidget *>(txtSceneryLibraryTitle.data()), static_cast<QWidget *>(cmdScenery_ViewReport.data()),
          static_cast<QWidget *>(lblSceneryLocation.data()), static_cast<QWidget *>(txtSceneryLocation.data()),
          static_cast<QWidget *>(cmdSceneryLocation.data()), static_cast<QWidget *>(optLocalRemote[0].data()),
          static_cast<QWidget *>(optLocalRemote[1].data()), static_cast<QWidget *>(lblSceneryLayer.data()),
          static_cast<QWidget *>(txtSceneryLayer.data()), static_cast<QWidget *>(lblSceneryArea.data()),
          static_cast<QWidget *>(txtSceneryArea.data()), static_cast<QWidget *>(chkSceneryActive.data()),
          static_cast<QWidget *>(chkSceneryRequired.data()), static_cast<QWidget *>(lblSceneryParameters.data()),
          static_cast<QWidget *>(lblSceneryParameters2.data()), static_cast<QWidget *>(lblSceneryParameters3.data()),
          static_cast<QWidget *>(txtSceneryParameters.data())})
        sceneryFieldEnable(control, one);
    boolAllowChangesToAffectData = allowed;
}

// --- Wiring -----------------------------------------------------------------------------------------

void CSceneryPresentationManager::Fields_Connect()
{
    // Names the running procedure and then runs the step under the guard with the host form. The
    // handlers below capture this helper by value, because they run long after Fields_Connect has
    // returned and its locals are gone.
    const auto guarded = [this](const QString &procedure, const std::function<void()> &step) {
        CurrentProcedureName = procedure;
        Guard_Step(frmHost.data(), step);
    };
    // Each box gets three links: a change of text sets the changed mark, typing puts the box on
    // the list for Fields_Commit, and leaving the box runs its check. txtSceneryArea is not among
    // them, so its text is shown but never stored from here.
    for (QLineEdit *box : {txtSceneryLibraryTitle.data(), txtSceneryLocation.data(), txtSceneryLayer.data(),
                           txtWorldTitle.data(), txtWorldDescription.data()}) {
        if (!box)
            continue;
        connect(box, &QLineEdit::textChanged, this, [this] { Scenery_EditableDataWasChanged(); });
        // Only the user's own edits wait for the check; texts the window sets need none.
        connect(box, &QLineEdit::textEdited, this, [this, box] { Field_Edited(box); });
        FocusLeave_Check_Install(box, this, [this, box] { return Field_Validate(box); });
    }
    if (QPlainTextEdit *box = txtSceneryParameters) {
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            Scenery_EditableDataWasChanged();
            // QPlainTextEdit has no signal for the user's edits alone, so the focus stands in for
            // it: text set while the box is not focused does not wait for a check.
            if (box->hasFocus())
                Field_Edited(box);
        });
        FocusLeave_Check_Install(box, this, [this, box] { return Field_Validate(box); });
    }
    // The clicked signal is not raised by setChecked, so filling the panel does not run these
    // handlers.
    if (chkSceneryActive)
        connect(chkSceneryActive, &QCheckBox::clicked, this, [this, guarded] {
            guarded(QStringLiteral("Private Sub chkSceneryActive_Click"), [this] { chkSceneryActive_Click(); });
        });
    if (chkSceneryRequired)
        connect(chkSceneryRequired, &QCheckBox::clicked, this, [this, guarded] {
            guarded(QStringLiteral("Private Sub chkSceneryRequired_Click"), [this] { chkSceneryRequired_Click(); });
        });
    if (chkCleanOnExit)
        connect(chkCleanOnExit, &QCheckBox::clicked, this, [this, guarded] {
            guarded(QStringLiteral("Private Sub chkCleanOnExit_Click"), [this] { chkCleanOnExit_Click(); });
        });
    if (cmdSceneryLocation)
        connect(cmdSceneryLocation, &QPushButton::clicked, this, [this, guarded] {
            guarded(QStringLiteral("Private Sub cmdSceneryLocation_Click"), [this] { cmdSceneryLocation_Click(); });
        });
    if (cmdSceneryFileProperties)
        connect(cmdSceneryFileProperties, &QPushButton::clicked, this, [this, guarded] {
            guarded(QStringLiteral("Private Sub cmdSceneryFileProperties_Click"),
                    [this] { cmdSceneryFileProperties_Click(); });
        });
    if (cmdScenery_ViewReport)
        connect(cmdScenery_ViewReport, &QPushButton::clicked, this, [this, guarded] {
            guarded(QStringLiteral("Private Sub cmdScenery_ViewReport_Click"), [this] { cmdScenery_ViewReport_Click(); });
        });
    // Mouse presses on the picture reach the presenter through eventFilter below.
    if (imageScenery)
        imageScenery->installEventFilter(this);
}

bool CSceneryPresentationManager::eventFilter(QObject *watched, QEvent *event)
{
    // Besides sorting out other events, this test is what permits the cast to QMouseEvent below,
    // since Qt sends both of these types as that class.
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    // The event type first: the picture sends events during its own teardown.
    if (mouse && imageScenery && watched == imageScenery.data() && imageScenery->isEnabled()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && press->button() == Qt::RightButton) {
            // The value 2 stands for the right button and is the only one imageScenery_MouseDown
            // acts on.
            imageScenery_MouseDown(2);
            return true;
        }
        // A click counts on release and only inside the picture, so the user can still drag away
        // to cancel. On a picture 100 by 80 in size, a release at 120, 40 is passed on as an
        // ordinary event.
        if (event->type() == QEvent::MouseButtonRelease && press->button() == Qt::LeftButton &&
            imageScenery->rect().contains(press->position().toPoint())) {
            CurrentProcedureName = QStringLiteral("Private Sub imageScenery_Click");
            Guard_Step(frmHost.data(), [this] { imageScenery_Click(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- Field edits ------------------------------------------------------------------------------------

QString CSceneryPresentationManager::Field_OneLine(QString text)
{
    // The pair must go first: "a\r\nb" then becomes "a b". Replacing the single characters first
    // would leave two spaces.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

// Lists a box once, in the order of first edits, which is also the order Fields_Commit checks them
// in. Edits made while the flag is off are not listed.
void CSceneryPresentationManager::Field_Edited(QWidget *box)
{
    if (boolAllowChangesToAffectData && !m_boxesUnchecked.contains(box))
        m_boxesUnchecked.append(box);
}

// Runs the check that belongs to the box; the checks also store the value they accept. An accepted
// box leaves the waiting list, while a refused one stays on it and is checked again by
// Fields_Commit. A box with no check of its own counts as valid.
bool CSceneryPresentationManager::Field_Validate(QWidget *box)
{
    bool valid = true;
    if (box == txtSceneryLibraryTitle)
        valid = txtSceneryLibraryTitle_Validate();
    else if (box == txtSceneryLocation)
        valid = txtSceneryLocation_Validate();
    else if (box == txtSceneryLayer)
        valid = txtSceneryLayer_Validate();
    else if (box == txtSceneryParameters)
        valid = txtSceneryParameters_Validate();
    else if (box == txtWorldTitle)
        valid = txtWorldTitle_Validate();
    else if (box == txtWorldDescription)
        valid = txtWorldDescription_Validate();
    if (valid)
        m_boxesUnchecked.removeAll(box);
    return valid;
}

// Checks the edits that no focus change has checked yet, so that typed text is in the library
// before the caller goes on. It stops at the first refusal and returns false; boxes accepted
// before that keep their stored values, and the later ones keep waiting.
bool CSceneryPresentationManager::Fields_Commit()
{
    // The loop runs over a copy, because Field_Validate and the removal below change the member
    // list.
    const QList<QPointer<QWidget>> boxes = m_boxesUnchecked;
    for (const QPointer<QWidget> &box : boxes) {
        // A box that is gone or disabled can no longer be corrected by the user, so it is dropped
        // without a check and does not hold up the commit.
        if (!box || !box->isEnabled()) {
            m_boxesUnchecked.removeAll(box);
            continue;
        }
        if (!Field_Validate(box)) {
            Control_SetFocus(box);
            return false;
        }
    }
    return true;
}

bool CSceneryPresentationManager::txtSceneryLibraryTitle_Validate()
{
    if (!txtSceneryLibraryTitle || !mCSceneryCfgItem)
        return true;
    const QString text = Field_OneLine(txtSceneryLibraryTitle->text());
    sceneryFieldText(txtSceneryLibraryTitle, text);
    QString message;
    const bool valid = CSceneryMgr->CSceneryCfgMgr->Validate_SceneryAreaTitle(text, message, mCSceneryCfgItem->lngKey);
    if (valid) {
        // A change of letter case alone is not stored.
        if (mCSceneryCfgItem->sTitle.compare(text, Qt::CaseInsensitive) == 0)
            return true;
        mCSceneryCfgItem->sTitle = text;
        // Only the title cell of the selected row changes, so the list needs no rebuild.
        CControlMgr_lvwScenery->lvwScenery_UpdateSelectedRow_SceneryTitle(text);
    }
    // Reached after a refusal or a stored change. An unchanged title has returned above and leaves
    // the status line alone.
    Status_Set(message);
    return valid;
}

bool CSceneryPresentationManager::txtSceneryLocation_Validate()
{
    if (!txtSceneryLocation || !mCSceneryCfgItem)
        return true;
    const QString text = Field_OneLine(txtSceneryLocation->text());
    sceneryFieldText(txtSceneryLocation, text);
    QString message;
    // The area's own key goes along with the folder, where Scenery_AddArea passes 0 for an area
    // that does not exist yet.
    const bool valid = CSceneryMgr->CSceneryCfgMgr->Validate_SceneryLocation(text, message, mCSceneryCfgItem->lngKey);
    // The setter reads the box and the Local and Remote options itself, so the tidied text has to
    // be in the box by now. It returns false when the folder is the one already stored, and then
    // the status line is left as it is.
    if (valid && !Scenery_Data_UpdateSceneryLocation())
        return true;
    Status_Set(message);
    return valid;
}

bool CSceneryPresentationManager::txtSceneryLayer_Validate()
{
    if (!txtSceneryLayer || !mCSceneryCfgItem)
        return true;
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    const QString text = txtSceneryLayer->text().trimmed();
    sceneryFieldText(txtSceneryLayer, text);
    QString message;
    const bool valid = library.Validate_SceneryAreaLayer(text, message);
    if (valid) {
        const int priority = int(std::nearbyint(text.toDouble()));
        const int layer = library.Layer_ConvertDisplayFormatToReal(priority);
        // Compared in the library's own numbering, because intLayer does not hold the displayed
        // value.
        if (mCSceneryCfgItem->intLayer == layer)
            return true;
        if (library.SceneryItem_UpdateLayer(mCSceneryCfgItem, layer)) {
            mCSceneryCfgItem->intLayer = layer;
            // A typed layer can lie several steps away, so the shortcut Scenery_Move takes for two
            // neighbouring layers does not fit here and the whole list is rebuilt.
            CControlMgr_lvwScenery->lvwScenery_Rebuild(true);
            List_Reanalyze();
        }
    }
    Status_Set(message);
    return valid;
}

bool CSceneryPresentationManager::txtSceneryParameters_Validate()
{
    if (!txtSceneryParameters || !mCSceneryCfgItem)
        return true;
    QStringList lines;
    QString refusal;
    // A section header or one of the area's own keys would take the area
    // apart at the next load.
    if (!frmSceneryParameters::Parameters_FromText(txtSceneryParameters->toPlainText(), lines, refusal)) {
        Status_Set(refusal);
        // Remembers that the status line holds this refusal, so the next accepted text clears it.
        // Without an earlier refusal the line is left alone, as it may hold another message.
        m_parametersRefused = true;
        return false;
    }
    if (m_parametersRefused) {
        Status_Set(QString());
        m_parametersRefused = false;
    }
    Scenery_Data_UpdateSceneryParameters(lines);
    return true;
}

// Unlike the area checks, this one needs no selected area: the title belongs to the library as a
// whole.
bool CSceneryPresentationManager::txtWorldTitle_Validate()
{
    if (!txtWorldTitle)
        return true;
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    const QString text = Field_OneLine(txtWorldTitle->text());
    sceneryFieldText(txtWorldTitle, text);
    QString message;
    const bool valid = library.Validate_SceneryWorldTitle(text, message);
    if (valid) {
        if (library.sWorldTitle().compare(text, Qt::CaseInsensitive) == 0)
            return true;
        // Reached only when the text differs by more than letter case.
        library.sWorldTitle_Set(text);
    }
    Status_Set(message);
    return valid;
}

// Follows the same path as txtWorldTitle_Validate, so a change of letter case alone leaves both
// the stored description and the status line as they were.
bool CSceneryPresentationManager::txtWorldDescription_Validate()
{
    if (!txtWorldDescription)
        return true;
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    const QString text = Field_OneLine(txtWorldDescription->text());
    sceneryFieldText(txtWorldDescription, text);
    QString message;
    const bool valid = library.Validate_SceneryWorldDescription(text, message);
    if (valid) {
        if (library.sWorldDescription().compare(text, Qt::CaseInsensitive) == 0)
            return true;
        library.sWorldDescription_Set(text);
    }
    Status_Set(message);
    return valid;
}

// The setter returns false when the flag is off, no area is set or the state is already stored, so
// the changed mark is set only for a real change.
void CSceneryPresentationManager::chkSceneryActive_Click()
{
    if (chkSceneryActive && Scenery_Data_UpdateSceneryActive(chkSceneryActive->isChecked()))
        Scenery_EditableDataWasChanged();
}

void CSceneryPresentationManager::chkSceneryRequired_Click()
{
    if (chkSceneryRequired && Scenery_Data_UpdateSceneryRequired(chkSceneryRequired->isChecked()))
        Scenery_EditableDataWasChanged();
}

void CSceneryPresentationManager::chkCleanOnExit_Click()
{
    if (!chkCleanOnExit)
        return;
    // Here the mark does not depend on the setter's answer, unlike in the two handlers above.
    Scenery_EditableDataWasChanged();
    Scenery_Data_UpdateCleanOnExit(chkCleanOnExit->isChecked());
}

// --- Buttons beside the fields -------------------------------------------------------------------------

void CSceneryPresentationManager::cmdSceneryLocation_Click()
{
    // Also the whole of the Edit Area command, since Scenery_EditArea calls this method. It
    // therefore tests the selection itself instead of relying on the button being disabled.
    if (!txtSceneryLocation || CControlMgr_lvwScenery->lngSelectedItems_Total != 1)
        return;
    QString start = txtSceneryLocation->text().trimmed();
    if (start.isEmpty() || !Folder_Exists(start)) {
        // A folder that does not exist is no use as a starting point, so the library's default
        // installation folder takes its place and is created if it is missing.
        start.clear();
        if (CSceneryMgr->Scenery_Folder_DefaultInstallation_Get(start) && !Folder_Exists(start))
            Folder_Create(start);
    }
    const QString title = txtSceneryLibraryTitle ? txtSceneryLibraryTitle->text() : QString();
    // Starts as true, so the choice counts as cancelled unless Folder_Select says otherwise.
    bool cancelled = true;
    const QString folder = Folder_Select(QStringLiteral("Specify Scenery Folder for '") + title + QStringLiteral("'"),
                                         start, QString(), QStringLiteral("Select a folder for the scenery files."),
                                         cancelled);
    if (cancelled || folder.trimmed().isEmpty())
        return;
    // Text set by code raises textChanged but not textEdited, so the box does not join the
    // unchecked list. Nothing would make Fields_Commit look at it, which is why it is checked
    // directly below.
    txtSceneryLocation->setText(folder);
    // Checked at once, as if the box had been left.
    if (!Field_Validate(txtSceneryLocation))
        Control_SetFocus(txtSceneryLocation);
}

void CSceneryPresentationManager::cmdSceneryFileProperties_Click()
{
    File_Properties_Show(CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile(), frmHost.data());
}

void CSceneryPresentationManager::cmdScenery_ViewReport_Click()
{
    if (!Form_InterfaceElementsFree(false) || CControlMgr_lvwScenery->lngSelectedItems_Total != 1 ||
        !mCSceneryCfgItem)
        return;
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    // The area as it is now: its folder may have been edited since it was selected.
    library.Verify_SceneryArea(*mCSceneryCfgItem);
    library.Verify_SceneryArea_Report(*mCSceneryCfgItem, nullptr, false);
}

// --- The area picture ---------------------------------------------------------------------------------

void CSceneryPresentationManager::imageScenery_Click()
{
    if (!imageScenery || !Form_InterfaceElementsFree(false))
        return;
    const QPixmap picture = Control_Picture_Get(imageScenery);
    // An empty picture has nothing to enlarge.
    if (!picture.isNull())
        Picture_ShowInScrollViewer(picture);
    // The focus goes back to the form even when there was no picture to show.
    Control_SetFocus(frmHost);
}

// Works in two guarded steps: the first shows the menu and notes the choice, the second carries it
// out. The second is not started when nothing was chosen or the first one failed.
void CSceneryPresentationManager::imageScenery_MouseDown(int button)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub imageScenery_MouseDown"));
    if (button != 2 || !Form_InterfaceElementsFree(false))
        return;
    QStringList selected;
    QString chosen, change, copy, paste, clear;
    guard.step([&] {
        // The selection is read before the menu opens, so the command acts on the areas that were
        // selected at the click.
        CControlMgr_lvwScenery->Items_Selected_Get(selected);
        // This menu form lives only for this step, so its captions and the choice are copied into
        // variables outside it. The unique_ptr deletes it, hence no deletion on close.
        auto host = std::make_unique<frmContextMenus>();
        host->setAttribute(Qt::WA_DeleteOnClose, false);
        change = host->smnu(QStringLiteral("smnuChangeSceneryPicture"));
        copy = host->smnu(QStringLiteral("smnuCopySceneryPicturetoClipboard"));
        paste = host->smnu(QStringLiteral("smnuSetSceneryPictureFromClipboard"));
        clear = host->smnu(QStringLiteral("smnuClearSceneryPicture"));
        qint16 n = 0;
        for (const QString &caption : {change, copy, paste, clear})
            mnuItems_Item_Set(host.get(), n, caption, false, false);
        host->PopupMenu_Show(frmHost, host->mnuBlank);
        // The choice comes back as a caption and is compared with the captions read above, so the
        // four entries must have different captions. Empty means the menu was closed without a
        // choice.
        chosen = host->Tag;
    });
    if (chosen.isEmpty() || !guard.ok())
        return;
    guard.step([&] {
        if (chosen == change) {
            // The second argument is false here and true for the paste entry. After either, and
            // after clearing, the picture is fetched again so that the panel shows the new state;
            // copying changes nothing and needs no fetch.
            Scenery_Picture_Set(selected, false, true);
            Scenery_Picture_Get();
        } else if (chosen == paste) {
            Scenery_Picture_Set(selected, true, true);
            Scenery_Picture_Get();
        } else if (chosen == copy) {
            Picture_CopyToClipboard(imageScenery);
        } else if (chosen == clear) {
            Scenery_Picture_Clear(selected);
            Scenery_Picture_Get();
        }
    });
}
