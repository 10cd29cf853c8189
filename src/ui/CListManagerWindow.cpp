/*
 * Builds the common shell of the list windows and routes their key presses through an event filter
 * on the whole application. The constructor only names the window; a derived class then makes its
 * controls and calls ListWindow_Start, which creates the process queue and the form support and
 * installs the filter last, so a filtered key finds both in place. From then on eventFilter offers
 * each accepted key press to Form_KeyDown before the focused control gets it.
 */
#include "ui/CListManagerWindow.h"

#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Designed sizes (twips) of the search bar: its images, its controls' height
// and its two buttons' widths.
constexpr qint32 SearchBar_ImageSize = 315;
constexpr qint32 SearchBar_ControlHeight = 330;
constexpr qint32 SearchBar_SearchWidth = 1000;
constexpr qint32 SearchBar_ResetWidth = 800;

} // namespace

CListManagerWindow::CListManagerWindow(const QString &formName, const QString &title, QWidget *parent)
    : CFormBase(formName, parent)
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    setWindowTitle(title);
    setMDIChild(true);
}

CListManagerWindow::~CListManagerWindow()
{
    // The derived part is already destroyed here and Form_KeyDown is pure virtual again, so the
    // filter must go before any further key press is delivered.
    qApp->removeEventFilter(this);
}

void CListManagerWindow::HeaderAndSearchBar_Create(bool withSearchBar)
{
    lblHeader = Label_Create(this, "lblHeader");
    if (!withSearchBar)
        return;
    imageFlipBarToggler = Label_Create(this, "imageFlipBarToggler");
    imageSearchBar = Label_Create(this, "imageSearchBar");
    for (QLabel *image : {imageFlipBarToggler, imageSearchBar}) {
        Control_Width_Put(image, SearchBar_ImageSize);
        Control_Height_Put(image, SearchBar_ImageSize);
    }

    frameSearchBar = Frame_Create(this, "frameSearchBar");
    lblSearchBarFindWhat = Label_Create(frameSearchBar, "lblSearchBarFindWhat");
    cboSearchBarCriteria = ComboBox_Create(frameSearchBar, "cboSearchBarCriteria", true);
    cmdSearch = CommandButton_Create(frameSearchBar, "cmdSearch", QStringLiteral("Search"));
    Control_Width_Put(cmdSearch, SearchBar_SearchWidth);
    cmdResetSearchFilter = CommandButton_Create(frameSearchBar, "cmdResetSearchFilter", QStringLiteral("Clear"));
    Control_Width_Put(cmdResetSearchFilter, SearchBar_ResetWidth);
    chkSearchBarMatchCase = CheckBox_Create(frameSearchBar, "chkSearchBarMatchCase");
    chkSearchBarMatchWholeWord = CheckBox_Create(frameSearchBar, "chkSearchBarMatchWholeWord");
    // The casts give the braced list a single element type, which the differing pointer types
    // would not allow.
    for (QWidget *control : {static_cast<QWidget *>(lblSearchBarFindWhat), static_cast<QWidget *>(cboSearchBarCriteria),
                             static_cast<QWidget *>(cmdSearch), static_cast<QWidget *>(cmdResetSearchFilter),
                             static_cast<QWidget *>(chkSearchBarMatchCase),
                             static_cast<QWidget *>(chkSearchBarMatchWholeWord)})
        Control_Height_Put(control, SearchBar_ControlHeight);
    // The search controls are children of the frame and vanish with it; the two images belong to
    // the window and are not affected.
    frameSearchBar->hide();
}

void CListManagerWindow::ListWindow_Start(qint32 minWidth, qint32 minHeight, const QString &section)
{
    // Until this runs ProcessQueue() and FormSupport() return null, so list managers can take the
    // queue only afterwards.
    m_queue = new CProcessQueue(this, ControlStatusBar_Get());

    MousePointer_Set(11);
    m_formSupport = new CFormSupport(this);
    m_formSupport->lngForm_Width_Min = minWidth;
    m_formSupport->lngForm_Height_Min = minHeight;
    m_formSupport->sRegistrySection = section;
    m_formSupport->setFrmHost(this);
    MousePointer_Set(0);
    // Takes no arguments, so the minimum size, section and host have to be set before it.
    m_formSupport->CommonPreparations();
    qApp->installEventFilter(this);
}

void CListManagerWindow::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

bool CListManagerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter sees the events of every object, so the widget test is what makes the
    // cast below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return CFormBase::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    // isAncestorOf stops at window boundaries: keys typed in a separate dialog are left alone even
    // when this window is its parent.
    if (target != this && !isAncestorOf(target))
        return CFormBase::eventFilter(watched, event);
    // A key reaches every parent of its receiver: it is handled once, where it arrived.
    if (QApplication::focusWidget() && target != QApplication::focusWidget())
        return CFormBase::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    int code = key->key();
    Form_KeyDown(code, ShiftState_FromModifiers(key->modifiers()));
    // A code set to 0 ends delivery, and the base filter is not asked; any other change to the
    // code stays in this local copy and leaves the event as it was.
    return code == 0 || CFormBase::eventFilter(watched, event);
}
