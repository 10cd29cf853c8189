/*
 * Carries out a window's queued text commands one at a time, driven by a timer. Adding a command
 * appends its text to the queue and switches the timer on; a tick takes the entry at position 1,
 * shows it if it is a message, or else looks up a registered command and runs its action. The
 * timer's Tag marks a run in progress, and finishing the entry clears it. A command has to be
 * registered before its entry reaches the front, or the entry is dropped and logged. A tick that
 * finds the queue empty switches the timer off until the next add.
 */
#include "ui/CProcessQueue.h"

#include "common/modCollections.h"
#include "common/modErrors.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>
#include <QWidget>

namespace {

constexpr qint32 MaximumInterval = 65535;

QString runningEvent()
{
    return QStringLiteral("running event");
}

} // namespace

// Passes the inner timer's timeout on as Timer. Nothing is started here: the timer counts as
// enabled, but its interval is still 0.
CProcessQueueTimer::CProcessQueueTimer(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("timerProcessQueue"));
    connect(&m_timer, &QTimer::timeout, this, &CProcessQueueTimer::Timer);
}

void CProcessQueueTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    apply(true);
}

void CProcessQueueTimer::setInterval(qint32 milliseconds)
{
    const int interval = qBound(0, milliseconds, MaximumInterval);
    // Compared after clamping: 70000 followed by 80000 gives 65535 twice, so the running wait is
    // kept. -5 becomes 0, which stops the timer.
    const bool changed = interval != m_interval;
    m_interval = interval;
    apply(changed);
}

// A running timer keeps its wait: switching it on again or setting the same
// interval must not put its next tick off, or commands added faster than the
// interval would never run. A stopped timer or a new interval starts afresh.
void CProcessQueueTimer::apply(bool restart)
{
    if (!m_enabled || m_interval <= 0)
        m_timer.stop();
    else if (restart || !m_timer.isActive())
        m_timer.start(m_interval);
}

void timerProcessQueue_AddProcess(CProcessQueueTimer *timer, Collection &queue, QString &command, qint32 &interval,
                                  bool noDuplicates)
{
    if (!Value_HasContent(command))
        return;
    if (interval > MaximumInterval)
        interval = MaximumInterval;
    // A refused duplicate leaves before the timer is touched, so it neither raises the interval
    // nor switches the timer on.
    if (noDuplicates && Collection_Item_Find(queue, command))
        return;
    queue.add(command);
    // With 500 ms set, adding at 200 keeps 500 and adding at 800 makes it 800.
    if (interval > timer->Interval())
        timer->setInterval(interval);
    timer->setEnabled(true);
}

QString timerProcessQueue_GetArgument(const Collection &queue)
{
    const QString entry = queue.item(1).toString();
    // Cut at the first colon only: "Issue Message:Done: 3 files" gives "Done: 3 files".
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? entry : entry.mid(colon + 1);
}

void timerProcessQueue_RemoveProcess(CProcessQueueTimer *timer, Collection &queue, const QString &command,
                                     qint32 interval)
{
    if (!Value_HasContent(command))
        return;
    QString wanted = command;
    int position = 0;
    while (Collection_Item_Find(queue, wanted, &position))
        queue.remove(position);
    // Reached even when nothing matched. The interval is set outright, so it can lower one that an
    // earlier add raised.
    timer->setInterval(interval);
    timer->Tag.clear();
}

// Without a window the queue itself becomes the timer's parent.
CProcessQueue::CProcessQueue(QWidget *window, QStatusBar *statusBar)
    : QObject(window)
    , m_window(window)
    , m_statusBar(statusBar)
    , m_timer(new CProcessQueueTimer(window ? static_cast<QObject *>(window) : static_cast<QObject *>(this)))
{
    connect(m_timer, &CProcessQueueTimer::Timer, this, &CProcessQueue::tick);
}

QStringList CProcessQueue::commands() const
{
    QStringList list;
    for (int i = 1; i <= m_queue.count(); ++i)
        list.append(m_queue.item(i).toString());
    return list;
}

void CProcessQueue::addCommand(const QString &word, Match match, std::function<void()> action)
{
    m_commands.append({word, match, Plain, {}, std::move(action)});
}

void CProcessQueue::addDeferredCommand(const QString &word, Match match, std::function<bool()> ready,
                                       std::function<void()> action)
{
    m_commands.append({word, match, Deferred, std::move(ready), std::move(action)});
}

void CProcessQueue::addClosingCommand(const QString &word, Match match, std::function<void()> action)
{
    m_commands.append({word, match, Closing, {}, std::move(action)});
}

void CProcessQueue::add(const QString &command, bool noDuplicates)
{
    add(command, ProcessQueueInterval, noDuplicates);
}

void CProcessQueue::add(const QString &command, qint32 interval, bool noDuplicates)
{
    // The add operation may trim the text in place, so it gets a copy and the caller's command
    // stays as it was.
    QString text = command;
    timerProcessQueue_AddProcess(m_timer, m_queue, text, interval, noDuplicates);
}

void CProcessQueue::remove(const QString &command)
{
    timerProcessQueue_RemoveProcess(m_timer, m_queue, command, ProcessQueueInterval);
}

QStringList CProcessQueue::takeMessages()
{
    QStringList texts;
    // The index moves on only past entries that stay, because a removal shifts the next entry into
    // the same position. From "Issue Message:A", "Run X", "Issue Message:B" it answers A and B and
    // leaves "Run X".
    for (int i = 1; i <= m_queue.count();) {
        const QString entry = m_queue.item(i).toString();
        if (!entry.contains(QLatin1String("Issue Message"), Qt::CaseInsensitive)) {
            ++i;
            continue;
        }
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        texts.append(colon < 0 ? entry : entry.mid(colon + 1));
        m_queue.remove(i);
    }
    return texts;
}

const CProcessQueue::Command *CProcessQueue::commandFor(const QString &entry) const
{
    // The first match in order of registration wins, so a containing word "Run" registered early
    // also takes "Run All". An exact word must agree in letter case and blanks. The pointer
    // answered leads into m_commands and holds only until that list changes.
    for (const Command &command : m_commands) {
        const bool matches = command.match == Exact ? entry == command.word
                                                    : entry.contains(command.word, Qt::CaseInsensitive);
        if (matches)
            return &command;
    }
    return nullptr;
}

// The entry that ran goes even when blanks around it keep the trimmed search
// from finding it; left in place it would run again on every tick.
void CProcessQueue::finish(const QString &entry)
{
    // This also removes equal entries queued while the command ran, so an action cannot queue its
    // own text again, except in a closing command, which is finished beforehand.
    timerProcessQueue_RemoveProcess(m_timer, m_queue, entry, ProcessQueueInterval);
    if (!m_queue.isEmpty() && m_queue.item(1).toString() == entry)
        m_queue.remove(1);
}

void CProcessQueue::tick()
{
    CurrentProcedureName = QStringLiteral("Private Sub timerProcessQueue_Timer");
    if (m_queue.isEmpty()) {
        m_timer->setEnabled(false);
        return;
    }
    // The running entry stays at position 1 until it is finished; without this check a tick during
    // its action would start it a second time.
    if (m_timer->Tag == runningEvent())
        return;

    const QString entry = m_queue.item(1).toString();
    // An action may destroy this queue together with its window. The pointer is null then, and no
    // member may be touched.
    const QPointer<CProcessQueue> alive(this);
    const QObject *form = m_window.data();

    if (entry.contains(QLatin1String("Issue Message"), Qt::CaseInsensitive)) {
        m_timer->Tag = runningEvent();
        const QString text = timerProcessQueue_GetArgument(m_queue);
        Guard_Step(form, [&] { StatusBar_PanelText_Set(text, m_statusBar, QStringLiteral("Primary")); });
        if (alive)
            finish(entry);
        return;
    }

    const Command *found = commandFor(entry);
    if (!found) {
        m_queue.remove(1); // only this entry: an equal one in other case may be another receiver's
        ErrorLog_Append(QStringLiteral("Process queue of ") + (m_window ? m_window->objectName() : QString()) +
                        QStringLiteral(": no receiver for the command \"") + entry +
                        QStringLiteral("\"; it was removed."));
        return;
    }
    const Command command = *found; // the action may register further commands

    if (command.kind == Closing) {
        // Finished first because the queue may be gone when the action returns; no member is used
        // after the call.
        finish(entry);
        Guard_Step(form, command.action);
        return;
    }

    m_timer->Tag = runningEvent();
    if (command.kind == Deferred) {
        bool ready = false;
        const bool asked = Guard_Step(form, [&] { ready = command.ready(); });
        if (!alive)
            return;
        // The entry keeps position 1, so everything behind it, messages included, waits until
        // ready() answers true.
        if (asked && !ready) {
            m_timer->Tag.clear(); // tried again on the next tick
            return;
        }
        // When the guarded question itself did not succeed, the entry is dropped without running
        // its action.
        if (!asked) {
            finish(entry);
            return;
        }
    }
    // A failed command that the user does not retry is finished all the
    // same: left in place it would fail again on every tick.
    Guard_Step(form, command.action);
    if (alive)
        finish(entry);
}
