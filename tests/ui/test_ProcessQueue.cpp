// A window's process queue: the three queue operations, the timer, and the
// tick that carries out one command.
#include "StatusBarWindow.h"

#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"
#include "ui/CProcessQueue.h"

#include "common/TarvoError.h"
#include "common/modCollections.h"
#include "startup/modGlobals_App.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tarvo_test_ProcessQueue {

namespace {

QStringList entries(const Collection &queue)
{
    QStringList list;
    for (int i = 1; i <= queue.count(); ++i)
        list << queue.item(i).toString();
    return list;
}

} // namespace

TEST(ProcessQueue, AddProcess)
{
    CProcessQueueTimer timer;
    Collection queue;
    QString command;
    qint32 interval = 250;

    // Nothing for an empty command, the timer included.
    timer.setEnabled(false);
    timerProcessQueue_AddProcess(&timer, queue, command, interval, true);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 0);

    // Trimmed with noDuplicates; an equal entry in any case adds nothing.
    command = "  Run lvwFiles_Analyze  ";
    timerProcessQueue_AddProcess(&timer, queue, command, interval, true);
    EXPECT_EQ(entries(queue), QStringList{"Run lvwFiles_Analyze"});
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 250);
    timer.setEnabled(false);
    command = " run LVWFILES_analyze ";
    timerProcessQueue_AddProcess(&timer, queue, command, interval, true);
    EXPECT_EQ(queue.count(), 1);
    EXPECT_FALSE(timer.Enabled()); // untouched

    // Without noDuplicates it goes in twice, as given.
    command = "Clear lvwFiles.Tag";
    timerProcessQueue_AddProcess(&timer, queue, command, interval, false);
    timerProcessQueue_AddProcess(&timer, queue, command, interval, false);
    EXPECT_EQ(queue.count(), 3);

    // Intervals are only raised, and capped at 65535 in the caller's variable too.
    interval = 1000;
    timerProcessQueue_AddProcess(&timer, queue, command, interval, false);
    EXPECT_EQ(timer.Interval(), 1000);
    interval = 250;
    timerProcessQueue_AddProcess(&timer, queue, command, interval, false);
    EXPECT_EQ(timer.Interval(), 1000);
    interval = 70000;
    timerProcessQueue_AddProcess(&timer, queue, command, interval, false);
    EXPECT_EQ(interval, 65535);
    EXPECT_EQ(timer.Interval(), 65535);
}

TEST(ProcessQueue, GetArgumentAndRemoveProcess)
{
    CProcessQueueTimer timer;
    Collection queue;
    EXPECT_THROW(timerProcessQueue_GetArgument(queue), TarvoError);

    for (const char *text : {"Issue Message:Folder was created.", "Run lvwAddons_Analyze", "ISSUE MESSAGE:",
                             "RUN LVWADDONS_ANALYZE", "Issue Message:a: b"})
        queue.add(QString::fromLatin1(text));
    EXPECT_EQ(timerProcessQueue_GetArgument(queue), "Folder was created.");

    timer.setInterval(1000);
    timer.Tag = "running event";
    timerProcessQueue_RemoveProcess(&timer, queue, "", 250); // nothing at all
    EXPECT_EQ(queue.count(), 5);
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(timer.Tag, "running event");

    // Every duplicate goes, wherever it stands; the interval is set as given.
    timerProcessQueue_RemoveProcess(&timer, queue, " Run lvwAddons_Analyze ", 250);
    EXPECT_EQ(entries(queue), (QStringList{"Issue Message:Folder was created.", "ISSUE MESSAGE:", "Issue Message:a: b"}));
    EXPECT_EQ(timer.Interval(), 250);
    EXPECT_EQ(timer.Tag, "");

    queue.remove(1);
    EXPECT_EQ(timerProcessQueue_GetArgument(queue), "");
    queue.remove(1);
    EXPECT_EQ(timerProcessQueue_GetArgument(queue), "a: b");
    queue.clear();
    queue.add(QStringLiteral("Run lvwAddons_Analyze"));
    EXPECT_EQ(timerProcessQueue_GetArgument(queue), "Run lvwAddons_Analyze");
}

TEST(ProcessQueue, TimerFiresOnlyWithAnInterval)
{
    CProcessQueueTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &CProcessQueueTimer::Timer, [&] { ++ticks; });
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.isTicking()); // interval 0: silent
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    timer.setInterval(-3);
    EXPECT_EQ(timer.Interval(), 0);
    timer.setInterval(100000);
    EXPECT_EQ(timer.Interval(), 65535);
    timer.setInterval(5);
    EXPECT_TRUE(timer.isTicking());
    QElapsedTimer clock;
    clock.start();
    while (ticks == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(ticks, 1);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isTicking());
}

// Commands added faster than the interval must not put the next tick off:
// switching a running timer on again, or setting the interval it has, keeps
// its wait; a stopped timer or another interval starts one afresh.
TEST(ProcessQueue, AddingToARunningTimerKeepsItsWait)
{
    QWidget window;
    CProcessQueue queue(&window);
    QElapsedTimer clock;
    qint64 firstRunAt = -1;
    int added = 0, ran = 0, addedWhenFirstRan = 0;
    queue.addCommand(QStringLiteral("Call Step"), CProcessQueue::Containing, [&] {
        if (firstRunAt < 0) {
            firstRunAt = clock.elapsed();
            addedWhenFirstRan = added;
        }
        ++ran;
    });
    queue.timer()->setInterval(200);
    QTimer feeder;
    feeder.setInterval(100);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (added < 15)
            queue.add(QStringLiteral("Call Step %1").arg(++added), 200, true);
    });
    clock.start();
    queue.add(QStringLiteral("Call Step %1").arg(++added), 200, true);
    feeder.start();
    while (clock.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);

    // The first tick came 200 ms after the first add, before the fourth add
    // (at 300 ms), however busy the machine: both run on this event loop.
    ASSERT_GE(firstRunAt, 0) << "nothing ran while commands kept coming";
    EXPECT_LE(addedWhenFirstRan, 3);
    EXPECT_GE(ran, 4); // and it kept draining while they came

    // The interval alone: the same value keeps the wait, another restarts it.
    CProcessQueueTimer timer;
    timer.setInterval(200);
    EXPECT_TRUE(timer.isTicking());
    const int before = timer.remainingTime();
    QTest::qWait(60);
    timer.setInterval(200);
    timer.setEnabled(true);
    EXPECT_LT(timer.remainingTime(), before - 30);
    timer.setInterval(300);
    EXPECT_GT(timer.remainingTime(), 200);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isTicking());
    timer.setEnabled(true);
    EXPECT_GT(timer.remainingTime(), 200);
}

class ProcessQueueTicks : public ::testing::Test
{
protected:
    ProcessQueueTicks()
    {
        w.window.setObjectName("frmTest");
        queue = new CProcessQueue(&w.window, w.bar);
        queue->timer()->setInterval(ProcessQueueInterval);
    }

    WinePrefixFixture fx; // the program folder, for the error log
    StatusBarWindow w;
    CProcessQueue *queue = nullptr;
    QStringList ran;
};

TEST_F(ProcessQueueTicks, OneCommandPerTickThenTheTimerStops)
{
    EXPECT_EQ(queue->timer()->objectName(), "timerProcessQueue");
    EXPECT_EQ(queue->timer()->parent(), &w.window);
    queue->addCommand("Clear lvwAddons.Tag", CProcessQueue::Containing, [&] { ran << "clear"; });
    queue->addCommand("Run lvwAddons_Analyze", CProcessQueue::Containing, [&] {
        ran << "analyze";
        EXPECT_EQ(queue->timer()->Tag, "running event"); // every command runs under the mark
    });
    for (int i = 0; i < 3; ++i) // a burst of clicks
        queue->add("Run lvwAddons_Analyze");
    queue->add("Clear lvwAddons.Tag");
    queue->add("Issue Message:Folder was created.", 2 * ProcessQueueInterval, true);
    EXPECT_EQ(queue->timer()->Interval(), 500);

    queue->tick();
    EXPECT_EQ(ran, QStringList{"analyze"});
    EXPECT_EQ(queue->timer()->Interval(), 250); // back to the default
    queue->tick();
    EXPECT_EQ(ran, (QStringList{"analyze", "clear"}));
    queue->tick();
    EXPECT_EQ(w.panel("Primary")->text(), "Folder was created.");
    EXPECT_TRUE(queue->queue().isEmpty());
    EXPECT_TRUE(queue->timer()->Enabled());
    queue->tick();
    EXPECT_FALSE(queue->timer()->Enabled());
}

TEST_F(ProcessQueueTicks, RunningCommandSkipsNestedTicks)
{
    queue->addCommand("Call Validate", CProcessQueue::Containing, [&] {
        ran << "validate";
        queue->tick(); // a tick while the command yields
        queue->add("Issue Message:Checked.");
    });
    queue->add("Call Validate");
    queue->tick();
    EXPECT_EQ(ran, QStringList{"validate"});
    EXPECT_EQ(queue->commands(), QStringList{"Issue Message:Checked."});
    EXPECT_EQ(queue->timer()->Tag, "");

    queue->timer()->Tag = "running event";
    queue->tick();
    EXPECT_EQ(queue->queue().count(), 1);
}

TEST_F(ProcessQueueTicks, MessagesAreShownNeverRun)
{
    queue->addCommand("Run lvwFiles_Analyze", CProcessQueue::Containing, [&] { ran << "analyze"; });
    queue->add("Issue Message:Run lvwFiles_Analyze is <b>not</b> a command here");
    queue->tick();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(w.panel("Primary")->text(), "Run lvwFiles_Analyze is <b>not</b> a command here");
}

TEST_F(ProcessQueueTicks, ExactCommandsAndDeferredCommands)
{
    bool ready = false;
    queue->addDeferredCommand("Call Form_Addon_Selections_Restore", CProcessQueue::Exact, [&] { return ready; },
                              [&] { ran << "restore"; });
    queue->addClosingCommand("Call cmdOK_Click", CProcessQueue::Exact, [&] {
        ran << "ok";
        EXPECT_FALSE(queue->commands().contains("Call cmdOK_Click")); // finished first
    });
    queue->add("Call Form_Addon_Selections_Restore");
    for (int i = 0; i < 3; ++i) {
        queue->tick();
        EXPECT_EQ(queue->queue().count(), 1);
        EXPECT_EQ(queue->timer()->Tag, "");
    }
    ready = true;
    queue->tick();
    EXPECT_EQ(ran, QStringList{"restore"});

    // Exact commands match only as written.
    queue->add("call cmdOK_Click", ProcessQueueInterval, false);
    queue->add("Call cmdOK_Click", ProcessQueueInterval, false);
    queue->tick(); // nobody carries out the lower-case one
    EXPECT_EQ(queue->commands(), QStringList{"Call cmdOK_Click"});
    queue->tick();
    EXPECT_EQ(ran, (QStringList{"restore", "ok"}));
}

TEST_F(ProcessQueueTicks, EntryWithBlanksRunsOnce)
{
    queue->addCommand("Run lvwFiles_Analyze", CProcessQueue::Containing, [&] { ran << "analyze"; });
    queue->add("  Run lvwFiles_Analyze ", ProcessQueueInterval, false);
    queue->add("Run lvwFiles_Analyze", ProcessQueueInterval, false);
    queue->tick(); // the blanks around the first do not keep it from going
    EXPECT_EQ(ran, QStringList{"analyze"});
    EXPECT_TRUE(queue->queue().isEmpty());
}

TEST_F(ProcessQueueTicks, CommandWithoutReceiverIsRemovedAndLogged)
{
    queue->addCommand("Run lvwFiles_Analyze", CProcessQueue::Containing, [&] { ran << "analyze"; });
    queue->add("Refresh everything");
    queue->add("Run lvwFiles_Analyze");
    queue->tick();
    EXPECT_EQ(queue->commands(), QStringList{"Run lvwFiles_Analyze"});
    const QByteArray log = WinePrefixFixture::readFile(Path_ErrorLog_Get());
    EXPECT_TRUE(log.contains("frmTest")) << log.constData();
    EXPECT_TRUE(log.contains("\"Refresh everything\"")) << log.constData();
    queue->tick();
    EXPECT_EQ(ran, QStringList{"analyze"});
}

TEST_F(ProcessQueueTicks, FailingCommandIsReportedOnceAndFinished)
{
    ScriptedMsgBox boxes;
    boxes.plan({4, 2}); // Retry, then Cancel
    int calls = 0;
    queue->addCommand("Call Validate", CProcessQueue::Containing, [&] {
        ++calls;
        throw TarvoError(5, "Invalid procedure call");
    });
    queue->add("Call Validate");
    queue->tick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(queue->queue().isEmpty());
    EXPECT_EQ(queue->timer()->Tag, "");
    EXPECT_TRUE(boxes.last().prompt.contains("Private Sub timerProcessQueue_Timer")) << boxes.last().prompt.toStdString();
}

TEST_F(ProcessQueueTicks, ClosingCommandMayDeleteTheWindow)
{
    auto *window = new QWidget;
    auto *own = new CProcessQueue(window);
    own->addClosingCommand("Call cmdOK_Click", CProcessQueue::Exact, [&] { delete window; });
    own->add("Call cmdOK_Click");
    own->tick(); // no use of the deleted queue afterwards
    SUCCEED();
}

} // namespace tarvo_test_ProcessQueue
