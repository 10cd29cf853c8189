/*
 * Asks for one line of text and lets a validator supplied by the caller accept or refuse it.
 * InitializeForm sets the texts and the validator; OK then either stores the result in sItemName
 * and hides the window, or shows the refusal in the status bar and leaves the window open. Cancel
 * hides the window too, so mboolExitTypeCancel tells the two endings apart.
 */
#include "ui/frmItem_Rename.h"

#include "common/modErrors.h"
#include "common/modText.h"
#include "common/modTwips.h"
#include "ui/CFormSupport.h"
#include "ui/modFormKeys.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// A twip is 1/1440 inch, so 1215 by 390 twips come to 81 by 26 pixels at 96 dots per inch.
QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(Pixels_FromTwips(QSize(1215, 390)));
    button->setFont(QFont(QStringLiteral("Arial"), 10));
    return button;
}

} // namespace

frmItem_Rename::frmItem_Rename(QWidget *parent)
    : CFormBase(QStringLiteral("frmItem_Rename"), parent)
{
    setHidesOnClose(true);
    lblHeader = new QLabel(QStringLiteral("Enter a new name for this addon below."), this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setTextFormat(Qt::PlainText);
    txtItem = new QLineEdit(this);
    txtItem->setObjectName(QStringLiteral("txtItem"));
    txtItem->setMaxLength(255);
    cmdCancel = commandButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    cmdOK = commandButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    stsbarForm = new QStatusBar(this);
    stsbarForm->setObjectName(QStringLiteral("stsbarForm"));
    stsbarForm->setSizeGripEnabled(false);
    StatusBar_Panel_Add(stsbarForm, QStringLiteral("Primary"), 0);
    setTabOrder(txtItem, cmdCancel);
    setTabOrder(cmdCancel, cmdOK);

    // The design's arrangement: the header and the text across the window,
    // Cancel and OK at its bottom right, the status bar below them.
    const int margin = Pixels_FromTwips(75);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, margin, 0, 0);
    layout->setSpacing(margin);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(margin, 0, margin, 0);
    body->setSpacing(margin);
    body->addWidget(lblHeader);
    body->addWidget(txtItem);
    body->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(margin);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    layout->addWidget(stsbarForm);

    connect(cmdOK, &QPushButton::clicked, this, &frmItem_Rename::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmItem_Rename::cmdCancel_Click);
    // Enter in the text box takes the same path as the OK button, validator included.
    LineEdit_Enter_Connect(txtItem, this, &frmItem_Rename::cmdOK_Click);

    m_support = new CFormSupport(this);
    // These values are set before CommonPreparations so that they are in place when it runs.
    m_support->lngForm_Height_Min = 2625;
    m_support->lngForm_Width_Min = 7095;
    m_support->sRegistrySection = QStringLiteral("Item Rename");
    m_support->setFrmHost(this);
    m_support->CommonPreparations();
}

frmItem_Rename::~frmItem_Rename() = default;

void frmItem_Rename::Form_PrepareToShow()
{
    Control_Icon_FromResource(this, this, QStringLiteral("CLIPBOARD_FLAT_32X32"), 32, 0, 255, 0);
    Form_HeaderLabel_Style(lblHeader);
    StatusBar_Style_Set(stsbarForm, 1);
}

void frmItem_Rename::Form_Controls_ToolTipText_Set()
{
    cmdCancel->setToolTip(ToolTipText_DiscardAndClose_Get());
    cmdOK->setToolTip(ToolTipText_AcceptAndClose_Get());
}

// The window's layout places its controls; nothing is left to do by hand.
void frmItem_Rename::Form_Resize_FinalPositions() {}

// The text box gets the initial name as it is, fully selected so that typing replaces it, while
// sItemName gets the trimmed name that the validator later receives as the original. An empty
// validator is allowed and makes OK accept whatever is typed.
void frmItem_Rename::InitializeForm(const QString &sInitialItemName, const QString &sWindowTitle,
                                    const QString &sHeader, ItemNameValidator objHavingNameValidation)
{
    Form_Resize_FinalPositions();
    txtItem->setText(sInitialItemName);
    txtItem->selectAll();
    sItemName = String_Trim(sInitialItemName);
    setWindowTitle(sWindowTitle);
    lblHeader->setText(sHeader);
    txtItem->setFocus();
    m_validator = std::move(objHavingNameValidation);
}

void frmItem_Rename::cmdOK_Click()
{
    QString name = txtItem->text();
    QString message;
    bool accepted = !m_validator; // a plain text entry has nothing to judge
    if (m_validator) {
        // A validator that fails unexpectedly refuses: nothing it did not
        // judge is ever taken.
        Guard_Step(this, [&] {
            // The validator works on local copies, so it can't change sItemName through its
            // original argument. Its candidate and refusal are taken over only once it has
            // returned: the candidate, which it may have altered, becomes the name. If it fails
            // midway, accepted is still false and message is still empty.
            QString candidate = txtItem->text();
            QString refusal;
            QString original = sItemName;
            accepted = m_validator(candidate, refusal, original);
            name = candidate;
            message = refusal;
        });
    }
    if (!accepted) {
        StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
        return;
    }
    // sItemName changes only on acceptance, so after a refusal the next try is still judged
    // against the same original. With no validator, an entry of blanks alone is accepted and
    // stored as an empty name.
    sItemName = String_Trim(name);
    mboolExitTypeCancel = false;
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    hide();
}

// The typed text is dropped: sItemName keeps the trimmed initial name, or the last accepted one if
// OK has succeeded since InitializeForm.
void frmItem_Rename::cmdCancel_Click()
{
    mboolExitTypeCancel = true;
    hide();
}
