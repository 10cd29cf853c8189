#pragma once

#include "common/Collection.h"

#include <QObject>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// The timer of a window's process queue. Interval 0 means that it never
// fires (a Qt timer with interval 0 would fire on every pass of the event
// loop); intervals lie between 0 and 65535 ms. Tag reads "running event"
// while a queued command runs.
class CProcessQueueTimer : public QObject
{
    Q_OBJECT
public:
    explicit CProcessQueueTimer(QObject *parent = nullptr);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void setInterval(qint32 milliseconds); // kept within 0..65535
    // Fires only when enabled with an interval above 0.
    bool isTicking() const { return m_timer.isActive(); }
    // Milliseconds to the next tick, -1 when it does not tick.
    int remainingTime() const { return m_timer.remainingTime(); }

    QString Tag;

signals:
    void Timer();

private:
    void apply(bool restart);

    QTimer m_timer;
    bool m_enabled = true;
    int m_interval = 0;
};

// The three queue operations. The queue holds command texts, position 1 the next.
//
// Adds the command at the end (nothing for an empty one). An interval above
// 65535 is capped, in the caller's variable too; the timer's interval is only
// raised, and the timer switched on. With noDuplicates the command is trimmed
// in place and not added when an equal one (letter case ignored) is queued.
void timerProcessQueue_AddProcess(CProcessQueueTimer *timer, Collection &queue, QString &command, qint32 &interval,
                                  bool noDuplicates);
// The text after the first ":" of the entry at position 1, or the whole entry
// without one. An empty queue raises error 9.
QString timerProcessQueue_GetArgument(const Collection &queue);
// Removes every entry equal to the command (trimmed, case ignored), then sets
// the timer's interval and clears its Tag. An empty command changes nothing.
void timerProcessQueue_RemoveProcess(CProcessQueueTimer *timer, Collection &queue, const QString &command,
                                     qint32 interval);

// A window's queue of text commands ("Run lvwFiles_Analyze", "Clear
// lvwFiles.Tag", "Issue Message:<text>", "Call Validate"...), carried out one
// per tick of its timer. Event handlers only mark their control busy and add
// a command; the command runs a moment later, outside the event, so that a
// burst of equal events leaves one command.
//
// The window, its presentation manager and its list managers register the
// commands they carry out, in the order in which they are tested; each is
// matched by containment (case ignored) or exactly. "Issue Message:" is
// always tested first and shows its text in the status bar's "Primary"
// panel, so a message that names a command is shown, never run. Every
// command runs under the "running event" mark, so a tick that comes while
// it yields is skipped. An entry that nobody carries out is removed and
// noted in the error log, so that it cannot block the queue.
class CProcessQueue : public QObject
{
    Q_OBJECT
public:
    enum Match { Containing, Exact };

    // The timer is made as a child of the window, named "timerProcessQueue",
    // enabled with interval 0: silent until the first command.
    explicit CProcessQueue(QWidget *window, QStatusBar *statusBar = nullptr);

    CProcessQueueTimer *timer() const { return m_timer; }
    Collection &queue() { return m_queue; }
    const Collection &queue() const { return m_queue; }
    QStringList commands() const;
    void setStatusBar(QStatusBar *bar) { m_statusBar = bar; }

    // Runs the command and finishes it.
    void addCommand(const QString &word, Match match, std::function<void()> action);
    // Runs the command when ready() says so and finishes it; otherwise the
    // entry stays at position 1 for the next tick.
    void addDeferredCommand(const QString &word, Match match, std::function<bool()> ready,
                            std::function<void()> action);
    // Finishes the command, then runs it, and the tick ends: the action may
    // close the window (an OK button's click).
    void addClosingCommand(const QString &word, Match match, std::function<void()> action);

    // timerProcessQueue_AddProcess with the program's default interval.
    void add(const QString &command, bool noDuplicates = true);
    void add(const QString &command, qint32 interval, bool noDuplicates);
    // timerProcessQueue_RemoveProcess with the program's default interval.
    void remove(const QString &command);

    // Takes the queued "Issue Message:" entries off the queue and answers
    // their texts, oldest first: a window about to close hands them on, so
    // that they are still shown.
    QStringList takeMessages();

    // One tick (timerProcessQueue_Timer).
    void tick();

private:
    enum Kind { Plain, Deferred, Closing };
    struct Command
    {
        QString word;
        Match match;
        Kind kind;
        std::function<bool()> ready;
        std::function<void()> action;
    };
    const Command *commandFor(const QString &entry) const;
    void finish(const QString &entry);

    QPointer<QWidget> m_window;
    QPointer<QStatusBar> m_statusBar;
    CProcessQueueTimer *m_timer;
    Collection m_queue;
    QList<Command> m_commands;
};
