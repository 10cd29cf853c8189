/*
 * Asks whether to replace an existing file, or puts a general question, and reports which button
 * ended it. The two installed handlers fill the members of a window on the stack, call
 * Form_PrepareToShow, run the window modally and read the answer back. Form_PrepareToShow picks
 * fileLayout or messageLayout; both position controls through place, which records twips in
 * m_twips so that later rows can be computed from earlier ones. The buttons, Escape and the close
 * box hide the window and leave a code in mintButtonChoice. The members must be filled before
 * Form_PrepareToShow, which reads them.
 */
#include "ui/frmYesYesToAllNoNoToAllCancel.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Control.h"
#include "ui/modTextFit.h"

#include "common/modTwips.h"
#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFileReplace.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTextOption>
#include <QTimer>

namespace {

// What the window's frame takes of its outer size (the layout computes outer sizes).
constexpr int FrameWidthTwips = 220;
constexpr int FrameHeightTwips = 270;
constexpr int ButtonGap = 75;

// Divides in floating point, so the fraction reaches Number_ToLong and is not cut off by an
// integer division.
int px(int twips)
{
    return Number_ToLong(double(twips) / TwipsPerPixel);
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text keeps Qt from reading a message that contains something like a tag as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPushButton *answerButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // The focused button answers Enter, as it does Space.
    b->setAutoDefault(true);
    return b;
}

// A template because QPlainTextEdit and QTextEdit both have these methods but share no base class
// that declares them all.
template <class Box> Box *textBox(QWidget *parent, const char *name, bool scrollBar)
{
    auto *t = new Box(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    t->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // fileLayout subtracts this margin again when it works out how much of a path fits on a line.
    t->document()->setDocumentMargin(2);
    t->setBackgroundRole(QPalette::Button);
    // An edit box paints its area in the Base colour; giving that the button colour makes the
    // read-only text look like part of the window.
    QPalette palette = t->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    t->setPalette(palette);
    return t;
}

// The date follows the default locale's long form, while the time has a fixed twelve-hour pattern:
// 14:05 becomes 2:05 PM.
QString replaceDateText(const QDateTime &value)
{
    const QLocale locale;
    return locale.toString(value.date(), QLocale::LongFormat) + QStringLiteral(", ")
           + value.time().toString(QStringLiteral("h:mm AP"));
}

} // namespace

frmYesYesToAllNoNoToAllCancel::frmYesYesToAllNoNoToAllCancel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmYesYesToAllNoNoToAllCancel"));
    setWindowTitle(QStringLiteral("Confirm File Replace"));
    setModal(true);

    imageIcon = new QLabel(this);
    imageIcon->setObjectName(QStringLiteral("imageIcon"));
    lblHeader1 = label(this, "lblHeader1", QStringLiteral("The following file already exists"));
    txtFileDescriptor = textBox<QPlainTextEdit>(this, "txtFileDescriptor", false);
    // Mouse presses in a text edit arrive at its viewport, so the filter has to sit there and not
    // on the box itself.
    txtFileDescriptor->viewport()->installEventFilter(this);
    lblHeader2 = label(this, "lblHeader2", QStringLiteral("Would you like to replace the existing file?"));
    lblTargetSize = label(this, "lblTargetSize", QString());
    lblHeader3 = label(this, "lblHeader3", QStringLiteral("modified on"));
    lblTargetDate = label(this, "lblTargetDate", QString());
    lblHeader4 = label(this, "lblHeader4", QStringLiteral("with this one?"));
    lblSourceSize = label(this, "lblSourceSize", QString());
    lblHeader5 = label(this, "lblHeader5", QStringLiteral("modified on"));
    lblSourceDate = label(this, "lblSourceDate", QString());
    cmdYes = answerButton(this, "cmdYes", QStringLiteral("&Yes*"));
    cmdYesToAll = answerButton(this, "cmdYesToAll", QStringLiteral("Yes to &All*"));
    cmdNo = answerButton(this, "cmdNo", QStringLiteral("&No"));
    cmdExplore = answerButton(this, "cmdExplore", QStringLiteral("&Explore"));
    cmdNoToAll = answerButton(this, "cmdNoToAll", QStringLiteral("No to A&ll"));
    cmdCancel = answerButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    txtDynamicMessage = textBox<QTextEdit>(this, "txtDynamicMessage", true);
    txtDynamicMessage->setAcceptRichText(false);
    txtDynamicMessage->setUndoRedoEnabled(false);
    // A tab indents a listed line (a path) by a few characters, not by a
    // fifth of the box.
    txtDynamicMessage->setTabStopDistance(txtDynamicMessage->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    TextBox_HangingIndents_Keep(txtDynamicMessage);
    lblYesMethodFootnote = label(this, "lblYesMethodFootnote", QStringLiteral("*"));
    lblYesMethodFootnote->setWordWrap(false);
    cboYesMethod = new QComboBox(this);
    cboYesMethod->setObjectName(QStringLiteral("cboYesMethod"));
    chkGenericCheckBox = new QCheckBox(this);
    chkGenericCheckBox->setObjectName(QStringLiteral("chkGenericCheckBox"));

    // Design positions.
    place(imageIcon, 240, 150, 480, 480);
    place(lblHeader1, 825, 150, 4815, 240);
    place(txtFileDescriptor, 1125, 450, 4515, 480);
    place(lblHeader2, 825, 1050, 4815, 240);
    place(lblTargetSize, 1125, 1350, 4515, 240);
    place(lblHeader3, 825, 1650, 4815, 240);
    place(lblTargetDate, 1125, 1950, 4515, 240);
    place(lblHeader4, 825, 2250, 4815, 240);
    place(lblSourceSize, 1125, 2550, 4515, 240);
    place(lblHeader5, 825, 2850, 4815, 240);
    place(lblSourceDate, 1125, 3150, 4515, 240);
    place(cmdYes, 75, 3525, 1065, 315);
    place(cmdYesToAll, 1200, 3525, 1065, 315);
    place(cmdNo, 2325, 3525, 1065, 315);
    place(cmdExplore, 3450, 3525, 1065, 315);
    place(cmdNoToAll, 2325, 3900, 1065, 315);
    place(cmdCancel, 4575, 3525, 1065, 315);
    place(txtDynamicMessage, 75, 3900, 1365, 690);
    place(lblYesMethodFootnote, 1725, 4350, 90, 240);
    place(cboYesMethod, 1875, 4350, 3540, 315);
    place(chkGenericCheckBox, 750, 4725, 4890, 315);
    // The design size is a client area of 5955 by 5130 twips; the frame is added because the
    // method takes outer sizes and subtracts it again.
    setWindowSizeTwips(5955 + FrameWidthTwips, 5130 + FrameHeightTwips);

    setTabOrder(cmdYes, cmdYesToAll);
    setTabOrder(cmdYesToAll, cmdNo);
    setTabOrder(cmdNo, cmdExplore);
    setTabOrder(cmdExplore, cmdNoToAll);
    setTabOrder(cmdNoToAll, cmdCancel);
    setTabOrder(cmdCancel, cboYesMethod);
    setTabOrder(cboYesMethod, chkGenericCheckBox);

    // 6, 7 and 2 are the codes Windows uses for Yes, No and Cancel; 8 and 9 are the two "to all"
    // answers here. showEvent maps the same codes back to buttons, so both places must agree. The
    // second argument is true for the two Yes answers, which need the replacement method.
    connect(cmdYes, &QPushButton::clicked, this, [this] { answer(6, true); });
    connect(cmdYesToAll, &QPushButton::clicked, this, [this] { answer(8, true); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { answer(7, false); });
    connect(cmdNoToAll, &QPushButton::clicked, this, [this] { answer(9, false); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { answer(2, false); });
    // Explore gives no answer: it opens the folder and the question stays on screen.
    connect(cmdExplore, &QPushButton::clicked, this, [this] {
        CurrentProcedureName = QStringLiteral("Private Sub cmdExplore_Click");
        Guard_Step(this, [this] { Folder_Explore(Path_GetFolder(msFileDescriptor)); });
    });
    // Keeps the state in a member as it changes, so the handler reads boolCheckBoxValue and not
    // the control.
    connect(chkGenericCheckBox, &QCheckBox::toggled, this, [this](bool checked) { boolCheckBoxValue = checked; });
}

// Moves a control and records its rectangle in twips. A negative width or height keeps the
// recorded one: place(lblHeader1, 825, 150, -1, 1920) leaves the width at 4815 and changes the
// height alone. Positions are computed from the recorded twips, not from the pixels on screen, so
// rounding does not add up from row to row. A control moved with setGeometry directly would leave
// its record out of date.
void frmYesYesToAllNoNoToAllCancel::place(QWidget *control, int left, int top, int width, int height)
{
    QRect r = m_twips.value(control);
    r.moveTo(left, top);
    if (width >= 0)
        r.setWidth(width);
    if (height >= 0)
        r.setHeight(height);
    m_twips.insert(control, r);
    control->setGeometry(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

// Takes the outer size, as the layouts compute it, and sets the client area: a width of 6175
// leaves 6175 - 220 = 5955 twips for the controls. m_windowWidth keeps the outer width, which
// buttonRowArrange centres on.
void frmYesYesToAllNoNoToAllCancel::setWindowSizeTwips(int width, int height)
{
    m_windowWidth = width;
    m_windowHeight = height;
    setFixedSize(px(width - FrameWidthTwips), px(height - FrameHeightTwips));
}

// Searches by object name and returns an empty rectangle when no placed control has that name.
QRect frmYesYesToAllNoNoToAllCancel::TwipsRect(const QString &controlName) const
{
    for (auto it = m_twips.cbegin(); it != m_twips.cend(); ++it)
        if (it.key()->objectName() == controlName)
            return it.value();
    return QRect();
}

// Brings the controls to a known state before a layout runs. The font comes first because the
// layouts measure text and size hints, and centre comes last because it needs the final window
// size.
void frmYesYesToAllNoNoToAllCancel::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    mintYesMethod = 1;
    mintYesMethod = Registry_YesFileReplacementMethod_Get(RegSection_FileRelated(), RegValue_YesFileReplacementMethod());
    QString font = DisplayFontName;
    if (!font.isEmpty())
        Form_Font_Apply(this, font, DisplayFontName);
    imageIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(32, 32));
    // The starred captions set in the constructor are taken back here; fileLayout restores the
    // star when it shows the footnote that explains it.
    cmdYes->setText(QStringLiteral("&Yes"));
    cmdYesToAll->setText(QStringLiteral("Yes to &All"));
    chkGenericCheckBox->hide();
    chkGenericCheckBox->setEnabled(false);
    chkGenericCheckBox->setText(QString());
    // Emptied so that a second preparation does not list the methods twice.
    cboYesMethod->clear();
    // Cleared here and set again by fileLayout alone; answer reads it to decide whether the method
    // box holds a choice.
    m_methodShown = false;

    switch (mintShowMode) {
    case 0: fileLayout(); break;
    case 1: messageLayout(false); break;
    case 2: messageLayout(true); break;
    default: break;
    }
    cmdExplore->setToolTip(QStringLiteral("Explore folder using the file manager."));
    cmdCancel->setToolTip(QStringLiteral("Abort."));
    mboolPerformTrueUnload = false;
    centre();
}

// Lays out the replace question from top to bottom. Each position is derived from a control placed
// just before, so the order of the calls matters. With a source size it shows both files' sizes
// and dates and the choice of method; without one, just the path and the question.
void frmYesYesToAllNoNoToAllCancel::fileLayout()
{
    cmdYes->setToolTip(QStringLiteral("Replace existing file."));
    cmdYesToAll->setToolTip(QStringLiteral("Replace existing file and all future existing files."));
    cmdNo->setToolTip(QStringLiteral("Leave the original file intact."));
    cmdNoToAll->setToolTip(QStringLiteral("Leave the original file intact and all future existing files."));
    txtDynamicMessage->hide();

    QString question = QStringLiteral("Would you like to replace the existing ");
    // -1 stands for a missing file. All its bits are set, so the test for a non-negative value
    // must come before the read-only bit is looked at, or a missing file would count as read-only.
    const int attributes = File_Exists(sTargetFile) ? File_Attributes_Get(sTargetFile) : -1;
    if (attributes >= 0 && (attributes & FileAttr_ReadOnly)) {
        question += QStringLiteral("read-only ");
        lblHeader1->setText(QStringLiteral("The following read-only file already exists"));
    }
    question += QStringLiteral("file");

    place(lblHeader1, 825, 150);
    place(lblHeader2, 825, 1005);
    // The path box, with Explore beside it: the answer row keeps No to All.
    place(txtFileDescriptor, 1125, bottom(lblHeader1) + 75, 4515 - 1065 - ButtonGap);
    // The path box is 4515 - 1065 - 75 = 3375 wide, so Explore starts at 1125 + 3375 + 75 = 4575.
    // Its width of 1065 ends at 5640, level with the right edge of the header labels (825 + 4815).
    place(cmdExplore, 1125 + m_twips.value(txtFileDescriptor).width() + ButtonGap, top(txtFileDescriptor));
    cmdExplore->show();
    cmdNoToAll->show();
    lblHeader2->setText(question);

    QList<QLabel *> rows{lblTargetSize, lblHeader3, lblTargetDate, lblHeader4, lblSourceSize, lblHeader5, lblSourceDate};
    QWidget *bottomControl = nullptr;
    int bottomMargin = 0;
    // A source size of 0 selects the short form. saveMethod makes the same test, so the stored
    // method is not touched when the user had no method to choose.
    if (mlngSourceFileSize != 0) {
        lblTargetSize->setText(Size_Format(mlngTargetFileSize, false));
        lblTargetDate->setText(replaceDateText(mdteTargetDateTime));
        lblSourceSize->setText(Size_Format(mlngSourceFileSize, false));
        lblSourceDate->setText(replaceDateText(mdteSourceDateTime));
        QWidget *above = lblHeader2;
        // Each row hangs 75 twips below the one above it. The list order is therefore the reading
        // order on screen, and the Yes button follows the last row.
        for (QLabel *row : rows) {
            place(row, m_twips.value(row).left(), bottom(above) + 75);
            row->show();
            above = row;
        }
        place(cmdYes, m_twips.value(cmdYes).left(), bottom(lblSourceDate) + 150);
        cmdYes->setText(QStringLiteral("&Yes*"));
        cmdYesToAll->setText(QStringLiteral("Yes to &All*"));
        place(lblYesMethodFootnote, m_twips.value(lblYesMethodFootnote).left(), bottom(cmdYes) + 75);
        place(cboYesMethod, m_twips.value(cboYesMethod).left(), top(lblYesMethodFootnote));
        lblYesMethodFootnote->show();
        cboYesMethod->show();
        cboYesMethod->addItems({QStringLiteral("Unconditionally replace existing file"),
                                QStringLiteral("Replace only if source file is more recent")});
        // A stored method other than 0 or 1 selects nothing; with an index past the list the box
        // would have no matching entry.
        cboYesMethod->setCurrentIndex(mintYesMethod >= 0 && mintYesMethod < 2 ? mintYesMethod : -1);
        // Wide enough for the longer method text in the display font.
        place(cboYesMethod, m_twips.value(cboYesMethod).left(), top(cboYesMethod),
              qMax(3540, cboYesMethod->sizeHint().width() * TwipsPerPixel));
        // Tells answer that the box's index is a real choice.
        m_methodShown = true;
        bottomControl = lblYesMethodFootnote;
        bottomMargin = 530;
    } else {
        for (QLabel *row : rows)
            row->hide();
        place(cmdYes, m_twips.value(cmdYes).left(), bottom(lblHeader2) + 150);
        lblYesMethodFootnote->hide();
        cboYesMethod->hide();
        bottomControl = cmdYes;
        bottomMargin = 400;
    }
    // Needs the final top of cmdYes and the final width of the method box, so it comes after both.
    // It centres on m_windowWidth, which the constructor has already set to 6175, the same width
    // as at the end of this method.
    buttonRowArrange();

    // The path on the box's two lines, broken after a backslash and
    // shortened to its last folders, whole, when it is longer; the whole
    // path on click.
    const QFontMetrics metrics(txtFileDescriptor->font());
    // The width left for text: the box less its frame on both sides, the document margin on both
    // sides and 4 spare pixels. A box of 225 pixels with a frame of 1 and the margin of 2 leaves
    // 225 - 2 - 4 - 4 = 215.
    const int lineWidth = px(m_twips.value(txtFileDescriptor).width()) - 2 * txtFileDescriptor->frameWidth()
                          - 2 * int(txtFileDescriptor->document()->documentMargin()) - 4;
    txtFileDescriptor->setWordWrapMode(QTextOption::WrapAnywhere);
    // At least 20 pixels are passed on, so a very wide frame cannot make the line width zero or
    // negative.
    txtFileDescriptor->setPlainText(Text_PathLines(metrics, msFileDescriptor, qMax(lineWidth, 20), 2));
    txtFileDescriptor->setToolTip(ActiveTooltips ? msFileDescriptor : QString());

    // The height follows from the lowest control shown, the footnote in the long form and the
    // button row in the short one, plus the margin chosen with it.
    setWindowSizeTwips(6175, bottom(bottomControl) + bottomMargin);
}

// Lays out a general question. Without a check box the message goes into lblHeader1; with one it
// goes into txtDynamicMessage, which scrolls when the text is long. The window's height comes from
// the caller, and the button row is placed up from the bottom edge.
void frmYesYesToAllNoNoToAllCancel::messageLayout(bool withCheckBox)
{
    if (!withCheckBox) {
        place(lblHeader1, 825, 150, -1, 1920);
        lblHeader1->setText(msMessage);
        lblHeader1->show();
    } else {
        lblHeader1->hide();
    }
    txtDynamicMessage->hide();
    lblHeader2->hide();
    txtFileDescriptor->hide();
    for (QLabel *row : {lblTargetSize, lblHeader3, lblTargetDate, lblHeader4, lblSourceSize, lblHeader5, lblSourceDate})
        row->hide();
    lblYesMethodFootnote->hide();
    cboYesMethod->hide();
    // Even in the check box mode the box appears only when it has a caption; the message box then
    // takes up its space.
    if (withCheckBox && Value_HasContent(msCheckBoxMessage)) {
        chkGenericCheckBox->show();
        chkGenericCheckBox->setEnabled(true);
        chkGenericCheckBox->setText(msCheckBoxMessage);
        chkGenericCheckBox->setChecked(boolCheckBoxDefaultChecked);
        // Copied by hand because toggled fires on a change alone: a box that was unticked and
        // stays unticked would leave the member as it was.
        boolCheckBoxValue = chkGenericCheckBox->isChecked();
    }
    // 2000 twips is the least height, so a caller may leave it at 0. The button row then starts at
    // 2000 - 725 = 1275.
    const int height = mlngFormHeight <= 2000 ? 2000 : mlngFormHeight;
    setWindowSizeTwips(m_windowWidth, height);
    cmdYes->setToolTip(QStringLiteral("Yes to this message."));
    cmdYesToAll->setToolTip(QStringLiteral("Yes to this and all future messages."));
    cmdNo->setToolTip(QStringLiteral("No to this message."));
    cmdNoToAll->setToolTip(QStringLiteral("No to this and all future messages."));
    cmdExplore->hide();
    cmdNoToAll->show();
    place(cmdYes, m_twips.value(cmdYes).left(), height - 725);
    buttonRowArrange();
    if (withCheckBox) {
        // Room is left for the check box when it has a caption. At a height of 2000 the message
        // box is 1275 - 600 = 675 high and ends at 825; the check box then starts at 1275 - 315 -
        // 30 = 930 and ends 30 above the buttons. Without a caption the message box is 1275 - 225
        // = 1050 high.
        const int boxHeight = top(cmdYes) - (Value_HasContent(msCheckBoxMessage) ? 600 : 225);
        place(txtDynamicMessage, 825, 150, m_windowWidth - 1000, boxHeight);
        txtDynamicMessage->setPlainText(msMessage);
        txtDynamicMessage->show();
        // At least wide enough for its caption, within the window.
        const int boxWidth = qMin(qMax(3000, chkGenericCheckBox->sizeHint().width() * TwipsPerPixel),
                                  m_windowWidth - FrameWidthTwips - 825 - 75);
        place(chkGenericCheckBox, 825, top(cmdYes) - m_twips.value(cmdYes).height() - 30, boxWidth, 315);
    }
}

// Lines up the answer buttons at the height of cmdYes, which the layouts must place first. Five
// buttons take 5 x 1065 + 4 x 75 = 5625 twips, so with Cancel the row starts at the icon's left
// edge; without it the other four take 4485 and the row starts further right, at 814.
void frmYesYesToAllNoNoToAllCancel::buttonRowArrange()
{
    const int rowTop = top(cmdYes);
    place(imageIcon, glngFormLeftOffset + 75, m_twips.value(imageIcon).top());
    int left = 814;
    if (mbool_cmdCancel) {
        cmdCancel->show();
        left = m_twips.value(imageIcon).left();
    } else {
        cmdCancel->hide();
    }
    for (QPushButton *b : {cmdYes, cmdYesToAll, cmdNo}) {
        place(b, left, rowTop);
        left += m_twips.value(b).width() + ButtonGap;
    }
    place(cmdNoToAll, left, rowTop);
    // In the file question Explore stays beside the path. Elsewhere it is hidden and shares the
    // position of No to All.
    if (mintShowMode != 0)
        place(cmdExplore, left, rowTop);
    left += m_twips.value(cmdNoToAll).width() + ButtonGap;
    place(cmdCancel, left, rowTop);

    // Centres the footnote and the method box as a pair. At the design widths this is 90 + 75 +
    // 3540 = 3705, which in a window of 6175 puts the footnote at 1235 and the box at 1385. A
    // wider box moves both to the left.
    const int pairWidth = m_twips.value(lblYesMethodFootnote).width() + 75 + m_twips.value(cboYesMethod).width();
    place(lblYesMethodFootnote, (m_windowWidth - pairWidth) / 2, top(lblYesMethodFootnote));
    place(cboYesMethod, m_twips.value(lblYesMethodFootnote).left() + 150, top(cboYesMethod));
}

// Records the answer, then hides the window, which ends exec(). For a Yes without a method box the
// method becomes -1; for No and Cancel it keeps the value read in Form_PrepareToShow.
void frmYesYesToAllNoNoToAllCancel::answer(qint16 code, bool readMethod)
{
    mintButtonChoice = code;
    if (readMethod)
        mintYesMethod = qint16(m_methodShown ? cboYesMethod->currentIndex() : -1);
    hide();
}

// Runs from closeEvent, so the method is stored when the window closes and not at the moment a
// button is clicked.
void frmYesYesToAllNoNoToAllCancel::saveMethod()
{
    if (mlngSourceFileSize != 0)
        Registry_YesFileReplacementMethod_Save(RegSection_FileRelated(), RegValue_YesFileReplacementMethod(),
                                               mintYesMethod);
}

// QDialog calls this for Escape. It answers as Cancel does, even when the Cancel button is not
// shown.
void frmYesYesToAllNoNoToAllCancel::reject()
{
    mintButtonChoice = 2;
    hide();
}

// Without mboolPerformTrueUnload the close comes from the user: it is refused, counted as Cancel,
// and the window is hidden so that the handler can still read its members. The handlers set the
// flag before their own close, which is then accepted.
void frmYesYesToAllNoNoToAllCancel::closeEvent(QCloseEvent *event)
{
    saveMethod();
    if (!mboolPerformTrueUnload) {
        event->ignore();
        mintButtonChoice = 2;
        hide();
        return;
    }
    event->accept();
}

// mintButtonChoice serves two purposes: before the window is shown it names the button that gets
// the focus, afterwards it holds the answer.
void frmYesYesToAllNoNoToAllCancel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QPushButton *focus = nullptr;
    switch (mintButtonChoice) {
    case 2: focus = cmdCancel; break;
    case 7: focus = cmdNo; break;
    case 9: focus = cmdNoToAll; break;
    case 6: focus = cmdYes; break;
    case 8: focus = cmdYesToAll; break;
    default: break;
    }
    // The wanted button may be hidden, as Cancel is when the caller does not allow it, or the code
    // may be unknown; Yes then takes the focus.
    if (!focus || focus->isHidden())
        focus = cmdYes;
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

// F11 brings a moved window back to its central position; other keys go to QDialog, which handles
// Enter and Escape.
void frmYesYesToAllNoNoToAllCancel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F11) {
        centre();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Looks at the press without consuming it, so the text box still gets the click and can place its
// cursor.
bool frmYesYesToAllNoNoToAllCancel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFileDescriptor->viewport() && event->type() == QEvent::MouseButtonPress)
        txtFileDescriptor_Click();
    return QDialog::eventFilter(watched, event);
}

// Replaces the shortened path by the whole one, which makes the tooltip with the same text
// needless.
void frmYesYesToAllNoNoToAllCancel::txtFileDescriptor_Click()
{
    txtFileDescriptor->setPlainText(msFileDescriptor);
    txtFileDescriptor->setToolTip(QString());
}

// Centres over another active window of the program, or else on the primary screen. When this
// window is itself the active one, as after F11, the screen is used. An area centred at (960, 540)
// puts a window of 400 by 300 at (760, 390). With neither at hand the position stays as it is.
void frmYesYesToAllNoNoToAllCancel::centre()
{
    QRect area;
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != this)
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void ReplaceQuestion_InstallWindow()
{
    ReplaceQuestion_Install([](const ReplaceQuestion &question, qint16 &yesMethod) -> qint16 {
        frmYesYesToAllNoNoToAllCancel window;
        window.mintShowMode = 0;
        // Cancel is the starting choice, so it gets the focus if it is shown.
        window.mintButtonChoice = 2;
        window.mbool_cmdCancel = question.cancelAllowed;
        window.msFileDescriptor = question.target;
        // The target is passed twice: msFileDescriptor is the text shown and the path to explore,
        // sTargetFile is the file tested for the read-only attribute.
        window.sTargetFile = question.target;
        if (question.withDetails) {
            window.mlngTargetFileSize = question.targetSize;
            window.mdteTargetDateTime = question.targetDateTime;
            window.mlngSourceFileSize = question.sourceSize;
            window.mdteSourceDateTime = question.sourceDateTime;
        }
        window.Form_PrepareToShow();
        // A long run may have set a wait cursor; the arrow covers it during the question. Qt keeps
        // override cursors on a stack, so this call needs its matching restore.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        window.exec();
        QApplication::restoreOverrideCursor();
        const qint16 answer = window.mintButtonChoice;
        yesMethod = window.mintYesMethod;
        // Has to precede close(), or closeEvent would ignore the close and treat it as the user's
        // Cancel.
        window.mboolPerformTrueUnload = true;
        window.close();
        return answer;
    });
}

// Serves the general questions through the same window. showMode picks the layout, with 1 for a
// plain message and 2 for one with a check box, and initialButton uses the answer codes. The
// source size is not set here, as no files are compared.
void ConfirmDialog_InstallWindow()
{
    ConfirmDialog_Window_Install([](const ConfirmDialogQuestion &question) {
        frmYesYesToAllNoNoToAllCancel window;
        window.mintShowMode = question.showMode;
        window.mintButtonChoice = question.initialButton;
        window.mlngFormHeight = question.windowHeight;
        window.mbool_cmdCancel = question.showCancel;
        window.setWindowTitle(question.caption);
        window.msMessage = question.message;
        window.msCheckBoxMessage = question.checkBoxText;
        window.boolCheckBoxDefaultChecked = question.checkBoxDefault;
        window.Form_PrepareToShow();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        window.exec();
        QApplication::restoreOverrideCursor();
        // The answer is copied out of the window first, because the window is destroyed when the
        // handler returns.
        ConfirmDialogAnswer answer;
        answer.button = window.mintButtonChoice;
        answer.yesMethod = window.mintYesMethod;
        answer.checkBoxValue = window.boolCheckBoxValue;
        window.mboolPerformTrueUnload = true;
        window.close();
        return answer;
    });
}
