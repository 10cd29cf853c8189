#include "BenchFigures.h"

#include "platform/LocalTimeZone.h"

#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

QStringList g_problems; // failed runs
bool g_missed = false;

} // namespace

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
    static const bool raised = [] {
        LocalTimeZone_Pin();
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
    return ok && chosen > 0 ? chosen : rounds;
}

BenchTimes Bench_Paired(const std::vector<double> &ours, const std::vector<double> &baseline)
{
    BenchTimes times{Bench_Median(ours), Bench_Median(baseline)};
    const size_t rounds = std::min(ours.size(), baseline.size());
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
    return {Bench_Median(oursMs), Bench_Median(baselineMs)};
}

BenchTimes Bench_AlternatePaired(int rounds, const std::function<void()> &ours,
                                 const std::function<void()> &baseline, const std::function<void()> &prepare)
{
    std::vector<double> oursMs, baselineMs;
    alternate(Bench_Rounds(std::max(rounds, Bench_WriteRounds)), ours, baseline, prepare, oursMs, baselineMs);
    return Bench_Paired(oursMs, baselineMs);
}

bool Bench_Figure(const QString &name, const BenchTimes &times, const QString &baselineWhat, double goal)
{
    const QByteArray override = qgetenv(goalVariable(name).toLatin1().constData());
    bool ok = false;
    const double overridden = override.toDouble(&ok);
    if (ok)
        goal = overridden;
    const double ratio = times.ratio > 0 ? times.ratio : times.oursMs / std::max(times.baselineMs, 1e-6);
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

void Bench_Fail(const QString &message)
{
    if (!g_problems.contains(QStringLiteral("failed: ") + message))
        g_problems.append(QStringLiteral("failed: ") + message);
}

int Bench_Exit()
{
    for (const QString &problem : std::as_const(g_problems))
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return g_problems.isEmpty() && !g_missed ? 0 : 1;
}
