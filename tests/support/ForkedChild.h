#pragma once

#include <QString>

#include <functional>

#include <sys/types.h>

// Test code run in a forked child process: as another process that holds a
// file while the test acts, or as an unprivileged user (tests run as root in
// CI, where file permissions are not enforced). The child ends with _exit,
// running no destructor or exit handler of the test program; the temporary
// files it makes go to a folder of its own (its TMPDIR), which the parent
// removes once the child has ended, killed or not.
//
//   ForkedChild holder([](const std::function<void()> &readyAndWait) {
//       auto db = CDbEngine().OpenDatabase(path);  // held by the child
//       readyAndWait();                            // until finish()
//       return 0;
//   });
//   ASSERT_TRUE(holder.waitReady());
//   ... the test acts while the child holds the file ...
//   EXPECT_EQ(holder.finish(), 0);
class ForkedChild
{
public:
    using Body = std::function<int(const std::function<void()> &readyAndWait)>;

    // Starts body in a child; with asNobody a child of root runs as the user
    // "nobody" (a child of another user stays that user).
    explicit ForkedChild(const Body &body, bool asNobody = false);
    ~ForkedChild();  // lets the child end and waits for it
    ForkedChild(const ForkedChild &) = delete;
    ForkedChild &operator=(const ForkedChild &) = delete;

    // Waits until the child called readyAndWait; false when it ended (or the
    // time ran out) first.
    bool waitReady(int timeoutMs = 20000);
    // Lets the child go on from readyAndWait and returns its exit code: the
    // body's result, 125 for an exception, -1 when it died otherwise.
    int finish();

private:
    pid_t m_pid = -1;
    int m_ready = -1;    // the child writes one byte when ready
    int m_release = -1;  // the parent writes one byte to let it go on
    int m_status = -1;
    bool m_finished = false;
    QString m_tempFolder; // the child's TMPDIR; "" when none could be made
};

// Runs body in a forked child (as "nobody" when asked and root) and returns
// its exit code as finish() does.
int ForkedChild_Run(const std::function<int()> &body, bool asNobody = false);
