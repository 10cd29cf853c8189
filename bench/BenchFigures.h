#pragma once

#include <QString>

#include <functional>
#include <vector>

// What every benchmark prints: one line per figure, in one form,
//   "<name>: <ours> ms, <baseline> <what> ms, ratio <x>, goal <= <y>: met|missed"
// where the baseline is the same work done by a standard tool, measured in
// the same run. The goal of a figure can be set for one run through the
// environment: TARVO_BENCH_GOAL_<NAME>, the name in capitals with every other
// character as "_" ("tree copy": TARVO_BENCH_GOAL_TREE_COPY).

struct BenchTimes {
    BenchTimes() = default;
    BenchTimes(double ours, double baseline)
        : oursMs(ours)
        , baselineMs(baseline)
    {
    }
    double oursMs = 0;
    double baselineMs = 0;
    // The figure's ratio when the runs were measured in pairs (Bench_Paired):
    // the median of each round's own ratio. 0: oursMs over baselineMs.
    double ratio = 0;
    // Each round's own ratio, printed with the figure.
    std::vector<double> roundRatios;
};

// The rounds of a figure that writes hundreds of megabytes (an installation,
// a removal, an extraction): a write-back of the page cache or a neighbour's
// burst may fall on any one of them, so they are never fewer than this.
constexpr int Bench_WriteRounds = 5;

// The number of rounds to run: TARVO_BENCH_ROUNDS when set (a quick look),
// else the benchmark's own.
int Bench_Rounds(int rounds);

// The figures of rounds measured in pairs, ours[i] next to baseline[i]: the
// median time of each side, and as the figure's ratio the median of each
// round's own ratio, so that a slow moment of the machine falls on both
// sides of one ratio instead of on one side of the comparison.
BenchTimes Bench_Paired(const std::vector<double> &ours, const std::vector<double> &baseline);

// Sets the benchmark's conditions, once: the local time zone pinned as the
// program's start pins it (LocalTimeZone_Pin), and the process's scheduling
// priority raised where it is allowed (root, or CAP_SYS_NICE), so that builds
// and other work on the machine delay the measured runs less; both sides
// inherit it alike. Bench_Alternate calls it.
void Bench_Start();

// Runs ours and the baseline alternately, rounds times each, and gives the
// median time of each, so that a machine busy with other work slows both
// alike. prepare, when given, runs untimed before every timed run.
// TARVO_BENCH_ROUNDS sets the number of rounds for a quick look.
BenchTimes Bench_Alternate(int rounds, const std::function<void()> &ours, const std::function<void()> &baseline,
                           const std::function<void()> &prepare = {});
// The same, the figure taken from the rounds' own ratios (Bench_Paired), and
// never fewer rounds than Bench_WriteRounds but for TARVO_BENCH_ROUNDS.
BenchTimes Bench_AlternatePaired(int rounds, const std::function<void()> &ours,
                                 const std::function<void()> &baseline,
                                 const std::function<void()> &prepare = {});

// The least a safe rewrite of a file must do, in this process: its bytes
// read, written to a new temporary file beside it, synced, and renamed over
// it. The baseline of a figure whose work rewrites one file: a process
// started for the same copy would time mostly its own start. False, after
// Bench_Fail, when a step failed.
bool Bench_SafeRewrite(const QString &hostPath);

// The median of a benchmark's runs (for one that times its runs itself).
double Bench_Median(std::vector<double> values);

// Prints one figure (and, for paired rounds, each round's ratio on a line of
// its own); False when it misses its goal.
bool Bench_Figure(const QString &name, const BenchTimes &times, const QString &baselineWhat, double goal);

// Records a failed run (a copy that failed, a tool that is missing): the
// benchmark then ends non-zero whatever its figures say.
void Bench_Fail(const QString &message);

// The program's exit code: 0 when every figure met its goal and nothing
// failed; otherwise 1, after naming each failure on the error output.
int Bench_Exit();
