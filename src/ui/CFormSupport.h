#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The behaviour list, wizard-page and dialog windows share: the window's
// placement kept as "Window State" in its settings section, a minimum and a
// default size, the fixed preparation before it is first shown, the size
// menu on F12 or a right click on the window's background, centring on F11,
// and saving the placement when the window closes.
//
// A window creates one in its constructor, sets the sizes (twips) and the
// section, sets frmHost and calls CommonPreparations once. From then on the
// object follows the host's resize, close, key and mouse events itself.
class CFormSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint32 lngForm_Width_Min MEMBER lngForm_Width_Min)
    Q_PROPERTY(qint32 lngForm_Width_Default MEMBER lngForm_Width_Default)
    Q_PROPERTY(qint32 lngForm_Height_Min MEMBER lngForm_Height_Min)
    Q_PROPERTY(qint32 lngForm_Height_Default MEMBER lngForm_Height_Default)
    Q_PROPERTY(QString sRegistrySection MEMBER sRegistrySection)
    Q_PROPERTY(bool boolAllowFormActivateMessageClear MEMBER boolAllowFormActivateMessageClear)
    Q_PROPERTY(bool boolSyncResponse MEMBER boolSyncResponse)
    Q_PROPERTY(QString sSyncText MEMBER sSyncText)

public:
    explicit CFormSupport(QObject *parent = nullptr);
    ~CFormSupport() override;

    // 0 in either minimum switches the size handling (minimum, size menu,
    // centring) off. A default of 0 means the minimum.
    qint32 lngForm_Width_Min = 0;
    qint32 lngForm_Width_Default = 0;
    qint32 lngForm_Height_Min = 0;
    qint32 lngForm_Height_Default = 0;
    // Empty: the placement is neither read nor saved.
    QString sRegistrySection;
    // Kept for the host, which reads it through Activation_ClearsMessage.
    bool boolAllowFormActivateMessageClear = false;
    // True on every activation but the first: the status text the opener
    // left stays until the user comes back to the window.
    bool Activation_ClearsMessage()
    {
        if (boolAllowFormActivateMessageClear)
            return true;
        boolAllowFormActivateMessageClear = true;
        return false;
    }
    // True after the user chose the size menu's sync item, until the host's
    // Form_SyncSubFormSizes has run once.
    bool boolSyncResponse = false;
    // Caption of an extra last item of the size menu; empty: none.
    QString sSyncText;

    QWidget *frmHost() const { return m_host; }
    void setFrmHost(QWidget *host);

    // The activation rule of windows that open with a message of their own:
    // every activation but the first clears the main window's status text.
    void ActivationMessage_Clear();

    void Common_Settings_Load();
    void Common_Settings_Save();
    void CommonPreparations();
    void CommonFormSizing();

    // The placement as read by Common_Settings_Load (and rewritten by
    // CommonFormSizing for a saved minimised state).
    qint16 savedState() const { return m_state; }
    qint32 savedWidth() const { return m_width; }
    qint32 savedHeight() const { return m_height; }
    qint32 savedTop() const { return m_top; }
    qint32 savedLeft() const { return m_left; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool sizeHandlingOn() const { return lngForm_Width_Min != 0 && lngForm_Height_Min != 0; }
    void keyDown(int key);
    void mouseDown(int button);
    void afterKeyOrMouse();
    void unloading();

    QPointer<QWidget> m_host;
    qint16 m_state = 0;
    qint32 m_width = 0, m_height = 0, m_top = 0, m_left = 0;
    bool m_inResize = false;
    // The key event last handled and where, so that a key passed on to the
    // parents of its receiver is handled once.
    const QEvent *m_lastKey = nullptr;
    QPointer<QObject> m_lastKeyReceiver;
};
