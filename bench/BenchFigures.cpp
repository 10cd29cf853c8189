/*
 * Times a piece of work against a baseline, prints the comparison and turns the results into the
 * program's exit code. The two alternating runners share one loop and differ in whether the ratio
 * comes from the median times or from each round's own ratio; Bench_Figure accepts either form.
 * Missed goals and failures gather in two file-level variables, which Bench_Exit reads, so it has
 * to be called after the last figure.
 */
#include "BenchFigures.h"

#include "platform/LocalTimeZone.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList g_problems; // failed runs
// Set by the first missed goal and not cleared again, so one miss decides the exit code.
bool g_missed = false;

} // namespace

// Takes a copy because it sorts the values. An even count averages the middle two: {4, 1, 3, 2}
// gives 2.5. No values give 0.
double Bench_Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

double timedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Letters beyond ASCII become "_" too, so the name survives the conversion to Latin-1 in
// Bench_Figure.
QString goalVariable(const QString &name)
{
    QString variable = QStringLiteral("TARVO_BENCH_GOAL_");
    for (const QChar c : name)
        variable += c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper() : QLatin1Char('_');
    return variable;
}

} // namespace

void Bench_Start()
{
    // The initialiser of a static runs only once, which makes repeated calls harmless.
    static const bool raised = [] {
        LocalTimeZone_Pin();
        // getpriority may return -1 as a real value, so only errno tells a failure. A process
        // already at -10 or below is left alone, as setting -10 could lower its priority.
        errno = 0;
        const int now = ::getpriority(PRIO_PROCESS, 0);
        return errno == 0 && now > -10 && ::setpriority(PRIO_PROCESS, 0, -10) == 0;
    }();
    Q_UNUSED(raised);
}

int Bench_Rounds(int rounds)
{
    bool ok = false;
    const int chosen = qEnvironmentVariableIntValue("TARVO_BENCH_ROUNDS", &ok);
    // An unset, non-numeric, zero or negative value falls back to the caller's number.
    return ok && chosen > 0 ? chosen : rounds;
}

// Times of 10, 40, 12 against 5, 20, 4 have the ratios 2, 2, 3 and so give 2, where the medians 12
// and 5 would give 2.4.
BenchTimes Bench_Paired(const std::vector<double> &ours, const std::vector<double> &baseline)
{
    BenchTimes times{Bench_Median(ours), Bench_Median(baseline)};
    const size_t rounds = std::min(ours.size(), baseline.size());
    // Rounds without a partner are ignored, and the tiny floor prevents a division by zero.
    for (size_t i = 0; i < rounds; ++i)
        times.roundRatios.push_back(ours[i] / std::max(baseline[i], 1e-6));
    times.ratio = Bench_Median(times.roundRatios);
    return times;
}

namespace {

void alternate(int rounds, const std::function<void()> &ours, const std::function<void()> &baseline,
               const std::function<void()> &prepare, std::vector<double> &oursMs,
               std::vector<double> &baselineMs)
{
    Bench_Start();
    for (int round = 0; round < rounds; ++round) {
        // Calling an empty std::function would throw, so an omitted prepare is skipped.
        if (prepare)
            prepare();
        baselineMs.push_back(timedMs(baseline));
        if (prepare)
            prepare();
        oursMs.push_back(timedMs(ours));
    }
}

} // namespace

BenchTimes Bench_Alternate(int rounds, const std::function<void()> &ours, const std::function<void()> &baseline,
                           const std::function<void()> &prepare)
{
    std::vector<double> oursMs, baselineMs;
    alternate(Bench_Rounds(rounds), ours, baseline, prepare, oursMs, baselineMs);
    // The ratio stays 0, which makes Bench_Figure divide the two medians.
    return {Bench_Median(oursMs), Bench_Median(baselineMs)};
}

BenchTimes Bench_AlternatePaired(int rounds, const std::function<void()> &ours,
                                 const std::function<void()> &baseline, const std::function<void()> &prepare)
{
    std::vector<double> oursMs, baselineMs;
    // The minimum is applied before Bench_Rounds, so the environment variable can still choose
    // fewer.
    alternate(Bench_Rounds(std::max(rounds, Bench_WriteRounds)), ours, baseline, prepare, oursMs, baselineMs);
    return Bench_Paired(oursMs, baselineMs);
}

bool Bench_Figure(const QString &name, const BenchTimes &times, const QString &baselineWhat, double goal)
{
    const QByteArray override = qgetenv(goalVariable(name).toLatin1().constData());
    bool ok = false;
    const double overridden = override.toDouble(&ok);
    // An unset variable reads as empty text, which fails to parse and keeps the caller's goal.
    if (ok)
        goal = overridden;
    const double ratio = times.ratio > 0 ? times.ratio : times.oursMs / std::max(times.baselineMs, 1e-6);
    // The unrounded ratio is compared, so 2.004 against a goal of 2 prints as 2.00 and is still
    // missed.
    const bool met = ratio <= goal;
    std::printf("%s: %.2f ms, %.2f %s ms, ratio %.2f, goal <= %.2f: %s\n", qPrintable(name), times.oursMs,
                times.baselineMs, qPrintable(baselineWhat), ratio, goal, met ? "met" : "missed");
    if (!times.roundRatios.empty()) {
        std::printf("  ratio of each round (the figure is their median):");
        for (const double r : times.roundRatios)
            std::printf(" %.2f", r);
        std::printf("\n");
    }
    std::fflush(stdout);
    if (!met)
        g_missed = true;
    return met;
}

namespace {

// Reads or writes all of bytes through fd; false when a call failed.
bool transfer(int fd, QByteArray &bytes, bool write)
{
    // One call may move only part of the bytes, so the loop goes on from done.
    for (qsizetype done = 0; done < bytes.size();) {
        const size_t want = size_t(bytes.size() - done);
        const ssize_t n =
            write ? ::write(fd, bytes.constData() + done, want) : ::read(fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR)
            continue;
        // A read returning 0 means that the file ended before the expected size.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool Bench_SafeRewrite(const QString &hostPath)
{
    const QByteArray path = QFile::encodeName(hostPath);
    // Lying in the same folder keeps both names on one file system, which rename needs.
    const QByteArray temp = path + ".bench-rewrite";
    const auto failed = [&](const char *step) {
        Bench_Fail(QStringLiteral("the safe rewrite of %1 failed at its %2")
                       .arg(hostPath, QLatin1String(step)));
        ::unlink(temp.constData());
        return false;
    };
    const int in = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0) {
        // Reached with an open descriptor when fstat was the call that failed.
        if (in >= 0)
            ::close(in);
        return failed("open");
    }
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    const bool read = transfer(in, bytes, false);
    ::close(in);
    if (!read)
        return failed("read");
    // O_EXCL refuses an existing temporary file; failed() then unlinks it.
    const int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0)
        return failed("create");
    // Synced before the rename, so that the final name does not point to contents still waiting to
    // be stored.
    const bool written = transfer(out, bytes, true) && ::fsync(out) == 0;
    ::close(out);
    if (!written)
        return failed("write");
    if (::rename(temp.constData(), path.constData()) != 0)
        return failed("rename");
    return true;
}

void Bench_Fail(const QString &message)
{
    // Work that fails alike in every round is reported once.
    if (!g_problems.contains(QStringLiteral("failed: ") + message))
        g_problems.append(QStringLiteral("failed: ") + message);
}

int Bench_Exit()
{
    for (const QString &problem : std::as_const(g_problems))
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    // A missed goal adds no line here, as Bench_Figure has already printed it.
    return g_problems.isEmpty() && !g_missed ? 0 : 1;
}
