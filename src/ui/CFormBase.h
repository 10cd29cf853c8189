#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

// The common base of the program's windows. A window is a QWidget whose
// object name is the window's name ("frmAddons_WorkWith") and whose
// controls carry their own names, so that code and tests find them with
// findChild. Shared code reaches the members below by name as well (see
// modFormsByName.h); a window declares further members it offers by name
// as Q_PROPERTY or Q_INVOKABLE.
//
// Life of a window: created with new (it is "loaded" and listed among the
// open windows from then on, shown or not), prepared, shown modeless
// (Form_Show) or modally (Form_ShowModal), and unloaded with Form_Unload,
// which closes and deletes it. A dialog that hides instead of unloading
// (setHidesOnClose) only hides until its caller sets mboolPerformTrueUnload,
// or until the program unloads every window.
//
// Enter and Escape act as in a dialog (see modFormKeys.h): Enter presses the
// default button (QPushButton::setDefault), Escape the Cancel button
// ("cmdCancel") or the button named with setCancelButton.
class CFormBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
    Q_PROPERTY(bool mboolPerformTrueUnload MEMBER mboolPerformTrueUnload)
    // The column chooser's name for the same flag.
    Q_PROPERTY(bool mboolForm_PerformTrueUnload MEMBER mboolPerformTrueUnload)
    Q_PROPERTY(bool mboolExitTypeCancel MEMBER mboolExitTypeCancel)

public:
    explicit CFormBase(const QString &formName, QWidget *parent = nullptr);
    ~CFormBase() override;

    // Free text that windows and shared code use as a marker: the pending
    // data-change level of an open window, the chosen caption of the popup host.
    QString Tag;
    // False: closing only hides the window (for dialogs that hide on close).
    bool mboolPerformTrueUnload = false;
    // Set when a hiding dialog is closed with its close box: it counts as Cancel.
    bool mboolExitTypeCancel = false;

    // MDI children live in the main window's MDI area (hidden until shown)
    // from the moment they are marked, so their placement is that of their
    // MDI frame from the start.
    bool isMDIChild() const { return m_mdiChild; }
    void setMDIChild(bool mdiChild);

    // True once the window has been shown; a focus asked for before then
    // waits for the window to show (Control_SetFocus).
    bool Form_WasShown() const { return m_shown; }

    bool hidesOnClose() const { return m_hidesOnClose; }
    void setHidesOnClose(bool hides) { m_hidesOnClose = hides; }

    // The button Escape presses while the window shows no Cancel
    // ("cmdCancel") of its own: an OK or Close that is its only way out.
    QAbstractButton *cancelButton() const;
    void setCancelButton(QAbstractButton *button);

    // Members that shared code calls by name; each window fills in those it has.
    Q_INVOKABLE virtual void Form_PrepareToShow() {}
    Q_INVOKABLE virtual void Form_Resize_FinalPositions() {}
    Q_INVOKABLE virtual void Form_Controls_ToolTipText_Set() {}
    Q_INVOKABLE virtual void Form_Settings_Save() {}

    // Shows the window modeless, raised and active, for the user to act in:
    // an MDI child in the main window's MDI area when there is one, any other
    // window on its own.
    void Form_Show();
    // Shows the window modally and returns when it hides or closes, its keys
    // those of a dialog (Form_DialogKeys_Complete). Tests install a runner
    // that plays the user's part instead.
    void Form_ShowModal();
    // Unloads the window: it closes and is deleted (later, from the event
    // loop); a dialog that hides on close only hides unless
    // mboolPerformTrueUnload is set or the program is unloading.
    void Form_Unload();

    // Run once, when the window first shows (its layout done): widens the
    // window until its lists in sight hold what their columns need, within
    // the room it may take (Form_Width_FitLists). A window whose lists are
    // not all in sight when it opens widens for them its own way.
    virtual void Form_Opening_FitLists();

    // Acts on the data-change level that other windows announced in Tag (a
    // list window rebuilds from its records; the rebuild empties Tag). The
    // windows that know such levels do this first when they are activated;
    // Forms_ChangeLevel_ActOnOpen calls it at the end of a run.
    virtual void Form_ChangeLevel_Act() {}

    using ModalRunner = std::function<void(CFormBase *window)>;
    // Installs the runner for modal windows (nullptr: the real modal loop);
    // returns the one before.
    static ModalRunner ModalRunner_Install(ModalRunner runner);

signals:
    // The window became the active window (or the active MDI child): windows
    // act on a pending data-change level here.
    void activated();

protected:
    // The activation handler.
    virtual void Form_Activate() {}

    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    // Enter and Escape that the focused control left alone.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void activate();
    void embedInMdiArea();

    bool m_mdiChild = false;
    bool m_hidesOnClose = false;
    bool m_shown = false;
    QPointer<QAbstractButton> m_cancelButton;
};
