#pragma once

// A run in a forked child that kills itself (SIGKILL) at a chosen
// file-operation boundary, and what the parent learns of how it ended.
//
// A kill point is a boundary's name and which time the run reaches that
// name: each thread of a run passes its own boundaries in a fixed order, so
// the n-th "file deleted" is the same moment of the walk in every run,
// whichever order two threads take between them. A point with no name is the
// n-th boundary of any name, for runs of one thread.
//
// The child tells the parent, through memory they share, how many boundaries
// it passed and of which names, so that a child that ends some other way is
// reported with what it did.
#include "install/CFileOperationJournal.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

struct BoundaryKillPoint {
    QString point; // empty: any boundary
    int occurrence = 1;

    QString Text() const
    {
        return (point.isEmpty() ? QStringLiteral("boundary") : QLatin1Char('"') + point + QLatin1Char('"'))
               + QStringLiteral(" #%1").arg(occurrence);
    }
};

// The points of a run as the hook heard them, each with which time its name
// came (1 for the first).
struct BoundaryRecord {
    QStringList points;
    QList<int> occurrences;

    void Add(const QString &point)
    {
        points << point;
        occurrences << int(points.count(point));
    }
    // The kill point that is the at-th boundary of this run (from 0).
    BoundaryKillPoint At(qsizetype at) const { return {points.at(at), occurrences.at(at)}; }
};

struct BoundaryKillEnd {
    bool killed = false;  // by its own SIGKILL
    QString how;          // how the child ended, and what it passed
    int seen = 0;         // boundaries passed, the one it was killed at included
    QHash<QString, int> tally; // boundaries passed, by name
};

// Runs body in a child that kills itself at the point; the child's other
// way out is _exit(0) after body. Returns how it ended.
inline BoundaryKillEnd BoundaryKill_Run(const BoundaryKillPoint &at, const std::function<void()> &body)
{
    // What the child writes, read by the parent once it ended.
    struct Shared {
        int seen;
        int names;
        struct Name {
            char text[48];
            int count;
        } name[64];
        char last[8][48]; // the last boundaries passed, the newest at (seen - 1) % 8
    };
    void *memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    BoundaryKillEnd end;
    if (memory == MAP_FAILED) {
        end.how = QStringLiteral("no shared memory for the child");
        return end;
    }
    auto *shared = static_cast<Shared *>(memory);
    std::memset(shared, 0, sizeof(Shared));
    const QByteArray wanted = at.point.toLatin1();
    const pid_t pid = ::fork();
    if (pid == 0) {
        int times = 0;
        // The journal's boundaries come one at a time (their hook is called
        // under a lock), from whichever thread reaches one.
        CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
            const QByteArray name = point.toLatin1();
            std::strncpy(shared->last[shared->seen % 8], name.constData(), sizeof(shared->last[0]) - 1);
            ++shared->seen;
            int i = 0;
            while (i < shared->names && std::strncmp(shared->name[i].text, name.constData(), sizeof(shared->name[0].text) - 1) != 0)
                ++i;
            if (i == shared->names && i < 64) {
                std::strncpy(shared->name[i].text, name.constData(), sizeof(shared->name[0].text) - 1);
                ++shared->names;
            }
            if (i < 64)
                ++shared->name[i].count;
            if ((wanted.isEmpty() || name == wanted) && ++times == at.occurrence)
                ::raise(SIGKILL);
        });
        body();
        ::_exit(0);
    }
    int status = 0;
    if (pid > 0)
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    end.seen = shared->seen;
    for (int i = 0; i < shared->names && i < 64; ++i)
        end.tally.insert(QString::fromLatin1(shared->name[i].text), shared->name[i].count);
    end.killed = pid > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!end.killed) {
        QString how = pid < 0                ? QStringLiteral("the child could not start")
                      : WIFSIGNALED(status) ? QStringLiteral("the child ended by signal %1").arg(WTERMSIG(status))
                                            : QStringLiteral("the child exited with %1").arg(WEXITSTATUS(status));
        how += QStringLiteral(" before it reached %1, after %2 boundaries (").arg(at.Text()).arg(end.seen);
        QStringList names;
        for (auto it = end.tally.constBegin(); it != end.tally.constEnd(); ++it)
            names << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        names.sort();
        how += names.join(QStringLiteral(", ")) + QStringLiteral("); the last:");
        for (int i = qMax(0, end.seen - 8); i < end.seen; ++i)
            how += QStringLiteral(" \"%1\"").arg(QString::fromLatin1(shared->last[i % 8]));
        end.how = how;
    }
    ::munmap(memory, sizeof(Shared));
    return end;
}
