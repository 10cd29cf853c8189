#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Context help: from start() until the next click the pointer is the
// what's-this pointer; the click, on any control of the program, shows the
// help topic of that control (its property "WhatsThisHelpID", else
// "HelpContextID", or the nearest parent's) instead of reaching it. Escape
// ends the mode without a topic. The object deletes itself when the mode ends.
class CHelpWhatsThisMode : public QObject
{
    Q_OBJECT
public:
    // Starts the mode for the window (nullptr: any window); at most one runs.
    static CHelpWhatsThisMode *start(QWidget *window);
    // The mode running now, nullptr when none.
    static CHelpWhatsThisMode *running();

    // The topic of a control: its own or its nearest parent's, 0 when none.
    static int Control_HelpTopic_Get(const QWidget *control);

    ~CHelpWhatsThisMode() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CHelpWhatsThisMode(QWidget *window);
    void finish();

    QPointer<QWidget> m_window;
    bool m_finished = false;
};
