/*
 * Shows the extra parameter lines of a scenery area and, in mode 1, lets the user change them.
 * SceneryParameters_Window_Install gives CSceneryCfgMgr a function that creates the window, calls
 * Init, shows it modally and returns either the list it was given or the one made by OK. The lines
 * go into the text box in Init and come back through Parameters_FromText, which must accept the
 * whole text before cmdOK_Click replaces mcolParameters. Both buttons hide the window, so that the
 * result can be read before the true unload.
 */
#include "ui/frmSceneryParameters.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modTwips.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormSupport.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

frmSceneryParameters::frmSceneryParameters() : CFormBase(QStringLiteral("frmSceneryParameters"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHidesOnClose(true);
    txtParameters = new QPlainTextEdit(this);
    txtParameters->setObjectName(QStringLiteral("txtParameters"));
    // Without wrapping, one row on screen is one parameter, and a long line cannot be taken for
    // two.
    txtParameters->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont arial(QStringLiteral("Arial"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(arial);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFont(arial);
    for (QPushButton *b : {cmdOK, cmdCancel})
        b->resize(Pixels_FromTwips(1215), Pixels_FromTwips(390));
    connect(cmdOK, &QPushButton::clicked, this, &frmSceneryParameters::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSceneryParameters::cmdCancel_Click);

    mCFormSupport = new CFormSupport(this);
    mCFormSupport->lngForm_Height_Min = 3555;
    mCFormSupport->lngForm_Width_Min = 5925;
    mCFormSupport->sRegistrySection = QStringLiteral("Scenery Parameters");
    mCFormSupport->setFrmHost(this);
    mCFormSupport->CommonPreparations();
    Form_PrepareToShow();
}

void frmSceneryParameters::Form_PrepareToShow()
{
    Guard_Step(this, [&] { Control_Icon_FromResource(this, this, QStringLiteral("SCENERY_32X32X256"), 32, 255, 0, 255); });
}

// A null list becomes an empty one, so mcolParameters can be dereferenced from here on. A given
// list is shared with the caller and not copied.
void frmSceneryParameters::Init(int enumDialogMode, const std::shared_ptr<QStringList> &colParameters)
{
    m_mode = enumDialogMode;
    mcolParameters = colParameters ? colParameters : std::make_shared<QStringList>();
    QString text;
    // Each line gets a line end, so the box finishes with an empty row; Parameters_FromText drops
    // it again.
    for (const QString &line : *mcolParameters)
        text += line + QStringLiteral("\r\n");
    txtParameters->setPlainText(text);
    const bool editing = enumDialogMode == 1;
    txtParameters->setReadOnly(!editing);
    setWindowTitle(editing ? QStringLiteral("Edit Optional Scenery Parameters") : QStringLiteral("Scenery Parameters"));
    mboolPerformTrueUnload = false;
}

// Stops at the first refused line. lines then holds just those accepted before it, so a caller
// must not use it when the result is false.
bool frmSceneryParameters::Parameters_FromText(const QString &text, QStringList &lines, QString &refusal)
{
    // CR LF stands first in the pattern, so the pair is matched as one line end and not as two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    static const QStringList reserved = {QStringLiteral("title"),  QStringLiteral("local"),  QStringLiteral("layer"),
                                         QStringLiteral("remote"), QStringLiteral("active"), QStringLiteral("required")};
    lines.clear();
    refusal.clear();
    for (const QString &raw : text.split(lineEnd)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The library reads a key without its blanks and tabs ("La yer" is "Layer").
        QString key = line.section(QLatin1Char('='), 0, 0).toLower();
        // For "La yer = 5" the part before the first equals sign is "la yer " in lower case, which
        // becomes "layer" here and is refused.
        key.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
        // A reserved word without an equals sign passes, as it sets no key. An opening bracket at
        // the start is enough for a refusal, closed or not.
        if (line.startsWith(QLatin1Char('[')) || (line.contains(QLatin1Char('=')) && reserved.contains(key))) {
            refusal = QStringLiteral("The line '") + line +
                      QStringLiteral("' cannot be a parameter: section headers and the keys Title, Local, Layer, "
                                     "Remote, Active and Required are set by the scenery area itself.");
            return false;
        }
        lines.append(line);
    }
    return true;
}

void frmSceneryParameters::cmdOK_Click()
{
    QStringList lines;
    QString refusal;
    if (!Parameters_FromText(txtParameters->toPlainText(), lines, refusal)) {
        LastMessageAnswer = MsgBox(refusal, vbOKOnly + vbExclamation, QStringLiteral("Scenery Parameters"));
        // The window stays open with the typed text untouched, so the user can correct the line.
        return;
    }
    // A new list is made because the old one is shared with the caller, whose lines must not
    // change in place.
    mcolParameters = std::make_shared<QStringList>(lines);
    mboolExitTypeCancel = false;
    hide();
}

void frmSceneryParameters::cmdCancel_Click()
{
    // This flag makes the installed function return the caller's own list and ignore what was
    // typed.
    mboolExitTypeCancel = true;
    hide();
}

void frmSceneryParameters::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// Form_Resize_FinalPositions does nothing while the window is hidden, so a resize before the first
// showing places no controls; this call does it.
void frmSceneryParameters::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

// The order matters: OK is placed from the window's edges, Cancel from OK, and the text box takes
// its height from OK's top.
void frmSceneryParameters::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    Control_Top_Put(cmdOK, Form_ButtonRowTop_Get(cmdOK, this));
    Control_Left_Put(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this));
    Control_Top_Put(cmdCancel, Control_Top_Get(cmdOK));
    // With OK at 4600 and a width of 1215, Cancel starts at 4600 - 75 - 1215 = 3310.
    Control_Left_Put(cmdCancel, Control_Left_Get(cmdOK) - 75 - Control_Width_Get(cmdCancel));
    Control_Top_Put(txtParameters, 75);
    Control_Left_Put(txtParameters, glngFormLeftOffset + 75);
    // 180 is the top margin of 75 plus a gap of 105 above the buttons. With OK at 3000 the box is
    // 2820 high and ends at 2895. qMax keeps a very low window from giving a negative height.
    Control_Height_Put(txtParameters, qMax(0, Control_Top_Get(cmdOK) - 180));
    Control_Width_Put(txtParameters, qMax(0, Form_ScaleWidth_Get(this) - 160 - glngFormRightOffset));
}

void SceneryParameters_Window_Install()
{
    CSceneryCfgMgr::SceneryParametersDialog_Install(
        [](int mode, const std::shared_ptr<QStringList> &lines) -> std::shared_ptr<QStringList> {
            // QPointer turns null if the window is destroyed while it is shown; the caller's lines
            // then go back unchanged.
            QPointer<frmSceneryParameters> window = new frmSceneryParameters;
            window->Init(mode, lines);
            window->Form_ShowModal();
            if (!window)
                return lines;
            // The shared pointer is copied before the unload, so the list outlives the window.
            std::shared_ptr<QStringList> result = window->mboolExitTypeCancel ? lines : window->mcolParameters;
            window->mboolPerformTrueUnload = true;
            window->Form_Unload();
            return result;
        });
}
