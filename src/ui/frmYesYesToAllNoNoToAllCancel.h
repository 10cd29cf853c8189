#pragma once

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QRect>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The one question window with "to all" answers: Yes (6), Yes to All (8),
// No (7), No to All (9) and, when asked for, Cancel (2). Show mode 0 asks
// whether an existing file may be replaced (with its size and date beside
// the new file's, and the replace method), 1 shows a message in a label, 2 a
// message in a text box with an optional check box.
//
// The caller sets the fields, calls Form_PrepareToShow, shows the window
// modally and reads mintButtonChoice (and mintYesMethod, boolCheckBoxValue).
// An answer hides the window; Esc and the close box answer 2. Positions are
// kept in twips (15 to a pixel) as the layout computes them.
class frmYesYesToAllNoNoToAllCancel : public QDialog
{
    Q_OBJECT
public:
    explicit frmYesYesToAllNoNoToAllCancel(QWidget *parent = nullptr);

    bool mboolPerformTrueUnload = false;
    qint16 mintShowMode = 0;
    bool mbool_cmdCancel = false;
    QString msFileDescriptor;
    qint64 mlngTargetFileSize = 0;
    QDateTime mdteTargetDateTime;
    qint64 mlngSourceFileSize = 0; // non-zero shows the details
    QDateTime mdteSourceDateTime;
    QString sTargetFile; // only for the read-only test
    QString msMessage;
    qint32 mlngFormHeight = 0; // modes 1 and 2; 2000 at least
    QString msCheckBoxMessage;
    bool boolCheckBoxDefaultChecked = false;
    qint16 mintButtonChoice = 2; // in: the button with the focus; out: the answer
    qint16 mintYesMethod = 1;
    bool boolCheckBoxValue = false;

    Q_INVOKABLE void Form_PrepareToShow();

    // Layout results in twips, for the layout's callers and tests.
    QRect TwipsRect(const QString &controlName) const;
    int WindowWidthTwips() const { return m_windowWidth; }
    int WindowHeightTwips() const { return m_windowHeight; }

    // The file text box shows the path shortened in its middle; a click puts
    // the whole path back.
    void txtFileDescriptor_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override; // Esc: the close box
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fileLayout();
    void messageLayout(bool withCheckBox);
    void buttonRowArrange();
    void answer(qint16 code, bool readMethod);
    void place(QWidget *control, int left, int top, int width = -1, int height = -1);
    int top(QWidget *control) const { return m_twips.value(control).top(); }
    int bottom(QWidget *control) const { return m_twips.value(control).top() + m_twips.value(control).height(); }
    void setWindowSizeTwips(int width, int height);
    void centre();
    void saveMethod();

    QLabel *imageIcon;
    QLabel *lblHeader1, *lblHeader2, *lblHeader3, *lblHeader4, *lblHeader5;
    QPlainTextEdit *txtFileDescriptor;
    QLabel *lblTargetSize, *lblTargetDate, *lblSourceSize, *lblSourceDate;
    QPushButton *cmdYes, *cmdYesToAll, *cmdNo, *cmdExplore, *cmdNoToAll, *cmdCancel;
    // The message of show mode 2: a listed line (a path after a tab) that
    // wraps goes on under its own start.
    QTextEdit *txtDynamicMessage;
    QLabel *lblYesMethodFootnote;
    QComboBox *cboYesMethod;
    QCheckBox *chkGenericCheckBox;

    QHash<QWidget *, QRect> m_twips;
    int m_windowWidth = 6175;
    int m_windowHeight = 5130;
    bool m_methodShown = false;
};

// Installs the window as the replace question of the file routines
// (File_ConfirmReplace).
void ReplaceQuestion_InstallWindow();
// Installs the window as the confirmation with a check box
// (ConfirmDialog_WithCheckBox_Show).
void ConfirmDialog_InstallWindow();
