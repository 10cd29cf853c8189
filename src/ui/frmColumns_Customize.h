#pragma once

#include "ui/CFormBase.h"

#include <QPointer>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStatusBar;

// The column chooser: the user checks which entries of a set are shown and
// puts them in order (a list's columns, or the main tool bar's buttons with
// the caption "Customize Buttons"). Required entries cannot be unchecked. The
// opener sets the members, calls Form_PrepareToShow, shows it modally and
// reads the result; it always goes through ColumnChooser_ShowModal, for which
// frmColumns_Customize_Install installs this dialog. Messages go to the
// calling window's status bar; closing the dialog counts as Cancel.
class frmColumns_Customize : public CFormBase
{
    Q_OBJECT
public:
    explicit frmColumns_Customize(QWidget *parent = nullptr);

    // Set by the opener.
    QPointer<QStatusBar> mstsbarForm;
    QStringList mcolColumnHeadings_AllPossible; // after OK with a change: the entries in their new order
    QStringList mcolColumnHeadings;             // after OK with a change: the checked entries in order
    QStringList mcolColumnHeadings_Required;
    QString sWindowCaption;
    // Column mode: "Order" is never listed and comes back last in both sets.
    bool boolShowingCustomizeColumns = false;
    // Set by the dialog: the user changed the list.
    bool mboolColumnsChanged = false;

    QListWidget *lstColumns;
    QPushButton *cmdColumn_MoveUp;
    QPushButton *cmdColumn_MoveDown;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;

    void lstColumns_Build();
    void cmdColumn_MoveUp_Click();
    void cmdColumn_MoveDown_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void lstColumns_ItemCheck(QListWidgetItem *item);
    void lstColumns_Click();
    void moveCurrent(int step);
    void status(const QString &text);
    bool building() const;
};

// Installs the dialog as the program's column chooser (ColumnChooser_ShowModal).
void frmColumns_Customize_Install();
