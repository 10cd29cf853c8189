#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// A window's key preview: the window sees every key pressed in it before the
// control that has the focus, whichever control that is. The handler gets
// the Qt key code and the shift state (1 Shift, 2 Ctrl, 4 Alt, added) and
// sets the code to 0 for a key it carried out, which the control then never
// sees. A key passed on from a control to its parents is seen once.
class CFormKeyPreview : public QObject
{
    Q_OBJECT
  public:
    using Handler = std::function<void(int &keyCode, int shift)>;
    CFormKeyPreview(QWidget *window, Handler handler);
    ~CFormKeyPreview() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QPointer<QWidget> m_window;
    Handler m_handler;
    const QEvent *m_lastKey = nullptr;
    QPointer<QObject> m_lastKeyReceiver;
};
