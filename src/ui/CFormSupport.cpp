#include "ui/CFormSupport.h"

#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "platform/Registry.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWidget>

namespace {

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Members called by name on the host tolerate a missing member and any error.
void callQuietly(QWidget *host, const char *member)
{
    try {
        Form_Member_Call(host, member);
    } catch (...) {
    }
}

} // namespace

CFormSupport::CFormSupport(QObject *parent) : QObject(parent) {}

CFormSupport::~CFormSupport()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void CFormSupport::setFrmHost(QWidget *host)
{
    m_host = host;
    // One application-wide filter: it sees the host's own events and the
    // keys pressed in any of its controls, each once.
    qApp->removeEventFilter(this);
    if (host)
        qApp->installEventFilter(this);
}

void CFormSupport::Common_Settings_Load()
{
    if (!Value_HasContent(sRegistrySection))
        return;
    Registry_WindowState_Get(sRegistrySection, RegValue_WindowState(), lngForm_Width_Min, lngForm_Height_Min, m_state,
                             m_width, m_height, m_top, m_left);
}

void CFormSupport::Common_Settings_Save()
{
    if (!Value_HasContent(sRegistrySection) || !m_host)
        return;
    qint16 state = Form_WindowState_Get(m_host);
    qint32 width = Form_Width_Get(m_host);
    qint32 height = Form_Height_Get(m_host);
    qint32 top = Form_Top_Get(m_host);
    qint32 left = Form_Left_Get(m_host);
    Registry_WindowState_Save(sRegistrySection, RegValue_WindowState(), lngForm_Width_Min, lngForm_Height_Min, state,
                              width, height, top, left);
}

void CFormSupport::ActivationMessage_Clear()
{
    if (boolAllowFormActivateMessageClear)
        ControlStatusBar_PanelText_Set(QString());
    else
        boolAllowFormActivateMessageClear = true;
}

void CFormSupport::CommonPreparations()
{
    Common_Settings_Load();
    if (!m_host)
        return;
    QString font = DisplayFontName;
    Form_Font_Apply(m_host, font, DisplayFontName);
    if (lngForm_Width_Default == 0)
        lngForm_Width_Default = lngForm_Width_Min;
    if (lngForm_Height_Default == 0)
        lngForm_Height_Default = lngForm_Height_Min;
    if (lngForm_Height_Default > 0)
        Form_Height_Put(m_host, lngForm_Height_Default);
    if (lngForm_Width_Default > 0)
        Form_Width_Put(m_host, lngForm_Width_Default);
    callQuietly(m_host, "Form_PrepareToShow");
    callQuietly(m_host, "Form_Controls_ToolTipText_Set");
    CommonFormSizing();
}

void CFormSupport::CommonFormSizing()
{
    if (!m_host)
        return;
    // The least size is the frame's, title bar included: inside the main
    // window's area the window itself may be as small as its frame leaves it,
    // or the frame would cut off its bottom row.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(m_host->parentWidget());
        frame && (lngForm_Width_Min > 0 || lngForm_Height_Min > 0)) {
        frame->setMinimumSize(Pixels_FromTwips(QSize(lngForm_Width_Min, lngForm_Height_Min)));
        m_host->setMinimumSize(0, 0);
    }
    Form_WindowState_Restore(m_host, m_state, m_width, m_height, m_top, m_left, lngForm_Width_Min, lngForm_Height_Min,
                             MainWindow_Get());
}

bool CFormSupport::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_host)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == m_host && sizeHandlingOn() && !m_inResize) {
            m_inResize = true;
            Form_MinimumSize_Enforce(m_host, lngForm_Height_Min, lngForm_Width_Min);
            m_inResize = false;
        }
        break;
    case QEvent::Close:
        if (watched == m_host)
            unloading();
        break;
    case QEvent::KeyPress: {
        if (!watched->isWidgetType())
            break;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != m_host && !m_host->isAncestorOf(widget))
            break;
        // A key a control passes on reaches its parents with the same event.
        QObject *lastReceiver = m_lastKeyReceiver.data();
        if (event == m_lastKey && lastReceiver && lastReceiver != widget &&
            widget->isAncestorOf(static_cast<QWidget *>(lastReceiver)))
            break;
        m_lastKey = event;
        m_lastKeyReceiver = watched;
        keyDown(static_cast<QKeyEvent *>(event)->key());
        break;
    }
    case QEvent::MouseButtonPress: {
        if (watched != m_host)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only the window's background: a press a control passed on is not one.
        if (m_host->childAt(mouse->position().toPoint()))
            break;
        mouseDown(buttonCode(mouse->button()));
        break;
    }
    default:
        break;
    }
    return false;
}

void CFormSupport::keyDown(int key)
{
    if (!sizeHandlingOn())
        return;
    if (key == Qt::Key_F12)
        Form_SizeMenu_Show(m_host, 2, lngForm_Width_Default, lngForm_Width_Min, lngForm_Height_Default,
                           lngForm_Height_Min, boolSyncResponse, sSyncText, MainWindow_Get());
    else if (key == Qt::Key_F11)
        Form_CenterOnOwner(m_host, MainWindow_Get());
    afterKeyOrMouse();
}

void CFormSupport::mouseDown(int button)
{
    if (!sizeHandlingOn())
        return;
    Form_SizeMenu_Show(m_host, button, lngForm_Width_Default, lngForm_Width_Min, lngForm_Height_Default,
                       lngForm_Height_Min, boolSyncResponse, sSyncText, MainWindow_Get());
    afterKeyOrMouse();
}

void CFormSupport::afterKeyOrMouse()
{
    if (!boolSyncResponse || !m_host)
        return;
    // Once is enough: every page's placement has been written.
    boolSyncResponse = false;
    callQuietly(m_host, "Form_SyncSubFormSizes");
}

void CFormSupport::unloading()
{
    {
        // A window's settings reach the settings file in one rewrite, not one
        // per value; a failure is told as a single write's would be.
        Registry_Batch_Begin();
        struct BatchEnd {
            ~BatchEnd() { Registry_SettingsWrite_Report(Registry_Batch_End()); }
        } batchEnd;
        Common_Settings_Save();
        callQuietly(m_host, "Form_Settings_Save");
    }
    ControlStatusBar_PanelText_Set(QString());
}
