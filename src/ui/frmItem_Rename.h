#pragma once

#include "ui/CFormBase.h"

#include <QString>

#include <functional>

class CFormSupport;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The program's one-line entry dialog for a new name (of an add-on, a file, a
// folder, a configuration file) or a short text. It judges nothing itself:
// each OK asks the caller's validator, shows its refusal in the status bar
// and stays open, or takes the name and hides. The close box counts as
// Cancel. The caller reads sItemName and mboolExitTypeCancel afterwards, then
// sets mboolPerformTrueUnload and unloads the dialog.
class frmItem_Rename : public CFormBase
{
    Q_OBJECT
    Q_PROPERTY(QString sItemName MEMBER sItemName)

public:
    // (the typed text, which the validator may rewrite; the refusal message,
    // passed in empty; the dialog's current sItemName) -> accepted. The
    // managers' ValidateItemName members have this form.
    using ItemNameValidator =
        std::function<bool(QString &sNewItemName, QString &sValidationMessage, QString &sOriginalItemName)>;

    explicit frmItem_Rename(QWidget *parent = nullptr);
    ~frmItem_Rename() override;

    // The initial text without blanks around it; after an accepted OK the
    // typed text (as the validator left it) without them.
    QString sItemName;

    void InitializeForm(const QString &sInitialItemName, const QString &sWindowTitle, const QString &sHeader,
                        ItemNameValidator objHavingNameValidation);
    void Form_PrepareToShow() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_Resize_FinalPositions() override;

    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel *lblHeader = nullptr;
    QLineEdit *txtItem = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QStatusBar *stsbarForm = nullptr;

private:
    CFormSupport *m_support = nullptr;
    ItemNameValidator m_validator;
};
