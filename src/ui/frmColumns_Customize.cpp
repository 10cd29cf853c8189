/*
 * Runs the column chooser as a modal exchange of lists: the installed function copies the caller's
 * lists into a new dialog, the user checks and reorders rows, and OK writes the rows back into the
 * same members. mboolColumnsChanged decides whether the caller's lists are replaced, so Cancel
 * just clears it. Because filling or rearranging the list raises the same signals as the user
 * does, code that touches the rows first sets the list's "Tag" property, which the handlers test
 * through building().
 */
#include "ui/frmColumns_Customize.h"

#include "common/modRunners.h"
#include "common/modText.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CListViewSupport.h"
#include "ui/modStatusBar.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace {

// While the list's "Tag" property holds this text, item and row signals are taken as the code's
// own work and ignored.
const QString BuildingTag = QStringLiteral("building control");
constexpr int ButtonWidth = 1215;  // twips
constexpr int ButtonHeight = 390;  // twips
constexpr int MoveButtonSize = 375; // twips

} // namespace

frmColumns_Customize::frmColumns_Customize(QWidget *parent)
    : CFormBase(QStringLiteral("frmColumns_Customize"), parent), lstColumns(new QListWidget(this)),
      cmdColumn_MoveUp(new QPushButton(this)), cmdColumn_MoveDown(new QPushButton(this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)), cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Customize Columns"));
    setHidesOnClose(true);
    lstColumns->setObjectName(QStringLiteral("lstColumns"));
    cmdColumn_MoveUp->setObjectName(QStringLiteral("cmdColumn_MoveUp"));
    cmdColumn_MoveDown->setObjectName(QStringLiteral("cmdColumn_MoveDown"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdColumn_MoveUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdColumn_MoveDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdColumn_MoveUp->setToolTip(QStringLiteral("Move item up"));
    cmdColumn_MoveDown->setToolTip(QStringLiteral("Move item down"));
    cmdOK->setDefault(true);

    // Connected before the list is filled, so lstColumns_Build has to silence these signals
    // itself. A click and a change of the current row both lead to lstColumns_Click, which makes
    // selecting by keyboard count like a click.
    connect(lstColumns, &QListWidget::itemChanged, this, &frmColumns_Customize::lstColumns_ItemCheck);
    connect(lstColumns, &QListWidget::itemClicked, this, [this] { lstColumns_Click(); });
    connect(lstColumns, &QListWidget::currentRowChanged, this, [this] { lstColumns_Click(); });
    connect(cmdColumn_MoveUp, &QPushButton::clicked, this, &frmColumns_Customize::cmdColumn_MoveUp_Click);
    connect(cmdColumn_MoveDown, &QPushButton::clicked, this, &frmColumns_Customize::cmdColumn_MoveDown_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmColumns_Customize::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmColumns_Customize::cmdCancel_Click);
}

bool frmColumns_Customize::building() const
{
    return lstColumns->property("Tag").toString() == BuildingTag;
}

void frmColumns_Customize::status(const QString &text)
{
    StatusBar_PanelText_Set(text, mstsbarForm, QStringLiteral("Primary"));
}

void frmColumns_Customize::Form_PrepareToShow()
{
    // An empty caption keeps the title given in the constructor.
    if (!sWindowCaption.isEmpty())
        setWindowTitle(sWindowCaption);
    QString font = DisplayFontName;
    Form_Font_Apply(this, font, DisplayFontName);
    Form_Size_Set(this, 2880 + glngFormRightOffset, 3435);
    Form_CenterOnOwner(this, parentWidget() ? parentWidget() : QApplication::activeWindow());
    Form_Resize_FinalPositions();
    cmdOK->setToolTip(QStringLiteral("Accept changes and close."));
    cmdCancel->setToolTip(QStringLiteral("Disregard changes and close."));
    // Filling the list comes after the opener has set the members, since it reads both heading
    // lists and the column mode.
    lstColumns_Build();
}

void frmColumns_Customize::Form_Resize_FinalPositions()
{
    const qint32 width = Form_ScaleWidth_Get(this);
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        Control_Width_Put(button, ButtonWidth);
        Control_Height_Put(button, ButtonHeight);
    }
    const qint32 rowTop = Form_ButtonRowTop_Get(cmdOK, this);
    // OK and Cancel centred as a pair, Cancel on the left.
    const qint32 cancelLeft = (width - (2 * ButtonWidth + 60)) / 2;
    Control_Top_Put(cmdCancel, rowTop);
    Control_Left_Put(cmdCancel, cancelLeft);
    Control_Top_Put(cmdOK, rowTop);
    // In twips, a client width of 2880 puts Cancel at (2880 - 2490) / 2 = 195 and OK at 195 + 1215
    // + 60 = 1470.
    Control_Left_Put(cmdOK, cancelLeft + ButtonWidth + 60);

    const qint32 listLeft = glngFormLeftOffset + 75;
    Control_Left_Put(lstColumns, listLeft);
    Control_Top_Put(lstColumns, 75);
    // The 165 is the top margin of 75 plus a gap of 90 above the buttons: a row top of 2900 gives
    // a height of 2735, ending at 2810. The lower bound of 0 keeps a very small window from
    // producing a negative size.
    Control_Height_Put(lstColumns, std::max(0, rowTop - 165));
    Control_Width_Put(lstColumns, std::max(0, width - 750 - glngFormRightOffset));

    // Reads the list's width back, so the list has to be placed before the two move buttons.
    const qint32 moveLeft = listLeft + Control_Width_Get(lstColumns) + 60;
    for (QPushButton *button : {cmdColumn_MoveUp, cmdColumn_MoveDown}) {
        Control_Width_Put(button, MoveButtonSize);
        Control_Height_Put(button, MoveButtonSize);
        Control_Left_Put(button, moveLeft);
    }
    Control_Top_Put(cmdColumn_MoveUp, 75);
    Control_Top_Put(cmdColumn_MoveDown, 75 + MoveButtonSize + 60);
}

void frmColumns_Customize::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// Lists the current headings first, checked and in their order, then the remaining possible ones
// unchecked. With A, B, C, D possible and C, A current, the rows become C, A, B, D. If either set
// is empty the list and the change flag stay as they are.
void frmColumns_Customize::lstColumns_Build()
{
    if (mcolColumnHeadings_AllPossible.isEmpty() || mcolColumnHeadings.isEmpty())
        return;
    // The earlier tag is saved and put back instead of being cleared, so a caller that had already
    // set it stays guarded.
    const QVariant previousTag = lstColumns->property("Tag");
    lstColumns->setProperty("Tag", BuildingTag);
    lstColumns->clear();
    auto add = [this](const QString &text, bool checked) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
        // The flags and check state set afterwards raise itemChanged, which the tag silences.
        auto *item = new QListWidgetItem(text, lstColumns);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    };
    const QString order = ColumnHeading_Order();
    for (const QString &entry : std::as_const(mcolColumnHeadings))
        if (!(boolShowingCustomizeColumns && entry == order))
            add(entry, true);
    for (const QString &entry : std::as_const(mcolColumnHeadings_AllPossible))
        if (!(boolShowingCustomizeColumns && entry == order) && !ColumnHeadings_Contains(mcolColumnHeadings, entry))
            add(entry, false);
    if (lstColumns->count() > 0)
        lstColumns->setCurrentRow(0);
    lstColumns->setProperty("Tag", previousTag);
    // A freshly filled list counts as unchanged; from here on the user's actions set the flag.
    mboolColumnsChanged = false;
}

// Merely selecting another row marks the list as changed, so OK then hands back both lists even if
// their contents are the same.
void frmColumns_Customize::lstColumns_Click()
{
    if (!building())
        mboolColumnsChanged = true;
}

void frmColumns_Customize::lstColumns_ItemCheck(QListWidgetItem *item)
{
    if (building())
        return;
    mboolColumnsChanged = true;
    if (mcolColumnHeadings_Required.isEmpty())
        return;
    // An unchecked required entry is checked again at once. The tag is set around that because
    // setCheckState raises itemChanged and would re-enter this handler, whose final status call
    // would wipe the message just shown.
    if (item->checkState() == Qt::Unchecked && ColumnHeadings_Contains(mcolColumnHeadings_Required, item->text())) {
        status(item->text() + QStringLiteral(" is a required item."));
        const QVariant previousTag = lstColumns->property("Tag");
        lstColumns->setProperty("Tag", BuildingTag);
        item->setCheckState(Qt::Checked);
        lstColumns->setProperty("Tag", previousTag);
        return;
    }
    status(QString());
}

void frmColumns_Customize::moveCurrent(int step)
{
    // The current row is -1 when nothing is selected, and moving row 0 up gives a target of -1;
    // both are refused before the list is touched.
    const int from = lstColumns->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= lstColumns->count()) {
        status(QStringLiteral("Cannot move item any further."));
        return;
    }
    const QVariant previousTag = lstColumns->property("Tag");
    lstColumns->setProperty("Tag", BuildingTag);
    // takeItem passes ownership of the item to this method and insertItem gives it back to the
    // list. The target index applies to the shortened list: moving A down in A, B, C leaves B, C,
    // and inserting at 1 gives B, A, C. The row is then selected again so that repeated moves
    // follow the same entry.
    QListWidgetItem *item = lstColumns->takeItem(from);
    lstColumns->insertItem(to, item);
    lstColumns->setCurrentRow(to);
    lstColumns->setProperty("Tag", previousTag);
    // Moving the current entry counts as a click on the list.
    mboolColumnsChanged = true;
    status(QString());
}

void frmColumns_Customize::cmdColumn_MoveUp_Click()
{
    moveCurrent(-1);
}

void frmColumns_Customize::cmdColumn_MoveDown_Click()
{
    moveCurrent(1);
}

void frmColumns_Customize::cmdOK_Click()
{
    // Both lists are gathered in row order; the full one includes unchecked rows, so their new
    // places are kept as well.
    QStringList all, checked;
    for (int row = 0; row < lstColumns->count(); ++row) {
        const QListWidgetItem *item = lstColumns->item(row);
        all.append(String_Trim(item->text()));
        if (item->checkState() == Qt::Checked)
            checked.append(String_Trim(item->text()));
    }
    // With nothing checked the dialog stays open and the members keep their values.
    if (checked.isEmpty()) {
        status(QStringLiteral("Select at least one item."));
        return;
    }
    if (mboolColumnsChanged) {
        if (boolShowingCustomizeColumns) {
            // lstColumns_Build leaves this entry out of the rows in column mode, so it has to be
            // added back here or it would be lost from both sets.
            all.append(ColumnHeading_Order());
            checked.append(ColumnHeading_Order());
        }
        mcolColumnHeadings_AllPossible = all;
        mcolColumnHeadings = checked;
    }
    status(QString());
    hide();
}

void frmColumns_Customize::cmdCancel_Click()
{
    // Clearing the flag is enough to discard the edits: they exist only in the list's rows until
    // OK copies them to the members.
    mboolColumnsChanged = false;
    status(QString());
    hide();
}

// The cancel step is skipped during a true unload or program exit; frmColumns_Customize_Install
// sets mboolPerformTrueUnload before it unloads the dialog.
void frmColumns_Customize::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel: whatever was changed is not handed back.
    if (!mboolPerformTrueUnload && !ProgramUnloading)
        cmdCancel_Click();
    CFormBase::closeEvent(event);
}

void frmColumns_Customize_Install()
{
    // allColumns and currentColumns are references to the caller's lists. They are written only
    // when the function returns true.
    ColumnChooser_Install([](const QString &caption, bool showingCustomizeColumns, QStringList &allColumns,
                             QStringList &currentColumns, const QStringList &requiredColumns, QObject *statusBar) {
        auto *dialog = new frmColumns_Customize(QApplication::activeWindow());
        dialog->sWindowCaption = caption;
        dialog->boolShowingCustomizeColumns = showingCustomizeColumns;
        dialog->mcolColumnHeadings_AllPossible = allColumns;
        dialog->mcolColumnHeadings = currentColumns;
        dialog->mcolColumnHeadings_Required = requiredColumns;
        dialog->mstsbarForm = qobject_cast<QStatusBar *>(statusBar);
        dialog->Form_PrepareToShow();
        dialog->Form_ShowModal();
        // The flag and the lists are copied out before Form_Unload, so nothing reads the dialog
        // once it has been unloaded.
        const bool changed = dialog->mboolColumnsChanged;
        if (changed) {
            allColumns = dialog->mcolColumnHeadings_AllPossible;
            currentColumns = dialog->mcolColumnHeadings;
        }
        dialog->mboolPerformTrueUnload = true;
        dialog->Form_Unload();
        return changed;
    });
}
