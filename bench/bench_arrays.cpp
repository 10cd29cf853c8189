// Growable arrays at the sizes the line engine handles, against the same
// work on a plain QStringList, alternately in the same run: building a list
// of 200,000 lines one append at a time (appends must stay amortised, so the
// ratio stays flat as lists grow), removing 100 lines from the middle of
// 50,000, and sorting 50,000 lines with the sort engine against std::sort.
// Goals: appends at most 3 times, removals 2 times, the sort 10 times.
#include "BenchFigures.h"

#include "common/CSuperSort.h"
#include "common/modArrays.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kRounds = 9;

QStringList lineTexts(int count)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.append(QStringLiteral("Key%1=Value %2").arg((i * 7919) % count).arg(i));
    return texts;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qsizetype sink = 0;

    const QStringList appended = lineTexts(200000);
    const BenchTimes appends = Bench_Alternate(
        kRounds,
        [&] {
            QStringList lines{QString()};
            bool used = false;
            for (const QString &text : appended)
                Array_Item_Append(text, lines, used, false);
            sink += lines.size();
        },
        [&] {
            QStringList lines;
            for (const QString &text : appended)
                lines.append(text);
            sink += lines.size();
        });
    Bench_Figure(QStringLiteral("line appends"), appends, QStringLiteral("QStringList::append"), 3.0);

    const QStringList lines = lineTexts(50000);
    const BenchTimes removals = Bench_Alternate(
        kRounds,
        [&] {
            QStringList copy = lines;
            bool used = false;
            for (int i = 0; i < 100; ++i)
                Array_Item_Remove(copy, 25000, used);
            sink += copy.size();
        },
        [&] {
            QStringList copy = lines;
            for (int i = 0; i < 100; ++i)
                copy.removeAt(25000);
            sink += copy.size();
        });
    Bench_Figure(QStringLiteral("line removals"), removals, QStringLiteral("QStringList::removeAt"), 2.0);

    const BenchTimes sorts = Bench_Alternate(
        kRounds,
        [&] {
            QStringList copy = lines;
            CSuperSort sort;
            if (!sort.Sort(copy))
                Bench_Fail(QStringLiteral("the sort failed"));
            sink += copy.size();
        },
        [&] {
            QStringList copy = lines;
            std::sort(copy.begin(), copy.end());
            sink += copy.size();
        });
    // The engine compares by its data types and carries parallel arrays: the
    // goal guards against a sort that is no longer n log n.
    Bench_Figure(QStringLiteral("line sort"), sorts, QStringLiteral("std::sort"), 10.0);

    if (sink == 0)
        Bench_Fail(QStringLiteral("nothing was built"));
    return Bench_Exit();
}
