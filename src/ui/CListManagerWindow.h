#pragma once

#include "ui/CFormBase.h"

class CFormSupport;
class CProcessQueue;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The frame of the windows whose presenter works through list managers
// (CListManagerFrame): an MDI child with its own process queue and form
// support (placement, minimum size, size menu), which sees its keys before
// the focused control and lays itself out when it is shown. It holds the
// header and, in a window that has one, the search bar under it.
//
// A window passes its name and title, makes its controls (the header and
// the search bar first, HeaderAndSearchBar_Create) and then calls
// ListWindow_Start with its minimum size and settings section.
class CListManagerWindow : public CFormBase
{
    Q_OBJECT
public:
    ~CListManagerWindow() override;

    CFormSupport *FormSupport() const { return m_formSupport; }
    CProcessQueue *ProcessQueue() const { return m_queue; }

    // The window's keys (Qt key code; shift 1 Shift, 2 Ctrl, 4 Alt), seen
    // before the focused control does, once where the key arrived. A handled
    // key comes back as 0.
    virtual void Form_KeyDown(int &keyCode, int shift) = 0;

    // The header and the search bar's controls, named as their object
    // names; the bar's stay null in a window without one.
    QLabel *lblHeader = nullptr;
    QLabel *imageFlipBarToggler = nullptr;
    QLabel *imageSearchBar = nullptr;
    QFrame *frameSearchBar = nullptr;
    QLabel *lblSearchBarFindWhat = nullptr;
    QComboBox *cboSearchBarCriteria = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdResetSearchFilter = nullptr;
    QCheckBox *chkSearchBarMatchCase = nullptr;
    QCheckBox *chkSearchBarMatchWholeWord = nullptr;

protected:
    CListManagerWindow(const QString &formName, const QString &title, QWidget *parent);

    // The header (plain text); with the search bar, its toggler and search
    // images at the bar size and the bar itself, hidden.
    void HeaderAndSearchBar_Create(bool withSearchBar);
    // After the controls: the process queue, and the form support with the
    // minimum size (twips) and the settings section, prepared. From then on
    // the window sees its keys.
    void ListWindow_Start(qint32 minWidth, qint32 minHeight, const QString &section);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CFormSupport *m_formSupport = nullptr;
    CProcessQueue *m_queue = nullptr;
};
