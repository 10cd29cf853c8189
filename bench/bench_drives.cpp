// Letter-case resolution of program paths against plain host stat calls.
//
// A Wine prefix in a temporary folder holds 10,000 files (10 folders x 10
// subfolders x 100 files). The same 10,000 files are named once as program
// paths in mixed letter case ("c:\bENCH\folDER03\SUB07\fiLE0042.DAT") and
// once as exact host paths. Resolving the program paths, against the stat
// calls alternately in the same run. Goals: warm at most 3 times the stat
// calls; with only the folder listings cached 6 times, cold 10 times.
#include "BenchFigures.h"

#include "platform/Drives.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 15;

struct Tree {
    QTemporaryDir dir;
    QStringList programPaths;
    std::vector<QByteArray> hostPaths;

    Tree()
    {
        const QString prefix = dir.path() + "/prefix";
        const QString driveC = prefix + "/drive_c";
        QDir().mkpath(prefix + "/dosdevices");
        QFile::link("../drive_c", prefix + "/dosdevices/c:");
        QFile::link("/", prefix + "/dosdevices/z:");
        qputenv("WINEPREFIX", QFile::encodeName(prefix));
        Drives_Reload();

        QRandomGenerator rng(42);
        auto mixCase = [&rng](const QString &s) {
            QString r = s;
            for (QChar &c : r)
                c = rng.bounded(2) ? c.toUpper() : c.toLower();
            return r;
        };
        for (int f = 0; f < 10; ++f) {
            for (int s = 0; s < 10; ++s) {
                const QString folder = QString("Bench/Folder%1/Sub%2").arg(f, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0'));
                QDir().mkpath(driveC + "/" + folder);
                for (int n = 0; n < 100; ++n) {
                    const QString rel = folder + QString("/File%1.dat").arg(f * 1000 + s * 100 + n, 5, 10, QChar('0'));
                    QFile file(driveC + "/" + rel);
                    file.open(QIODevice::WriteOnly);
                    hostPaths.push_back(QFile::encodeName(driveC + "/" + rel));
                    QString program = "C:\\" + rel;
                    program.replace('/', '\\');
                    programPaths.append(mixCase(program));
                }
            }
        }
    }
};

Tree &tree()
{
    static Tree t;
    return t;
}

int hostStat_All(const Tree &t)
{
    struct stat st {};
    int found = 0;
    for (const QByteArray &p : t.hostPaths)
        found += ::stat(p.constData(), &st) == 0;
    return found;
}

qsizetype resolve_All(const Tree &t)
{
    qsizetype total = 0;
    for (const QString &p : t.programPaths)
        total += HostPath_FromProgramPath(p).size();
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Tree &t = tree();
    qsizetype sink = 0;
    const auto baseline = [&] {
        if (hostStat_All(t) != int(t.hostPaths.size()))
            Bench_Fail(QStringLiteral("a file of the tree is missing"));
    };

    // Warm: every path was resolved before.
    sink += resolve_All(t);
    const BenchTimes warm = Bench_Alternate(kRounds, [&] { sink += resolve_All(t); }, baseline);
    Bench_Figure(QStringLiteral("mixed-case resolution, warm"), warm, QStringLiteral("stat"), 3.0);

    // Warm listings, but the remembered whole-path answers dropped (as after
    // any file operation of the program): the part-by-part walk through the
    // cached folder listings.
    const BenchTimes listings = Bench_Alternate(
        kRounds,
        [&] {
            Drives_Cache_Invalidate(QStringLiteral("/nonexistent-bench-folder/x"));
            sink += resolve_All(t);
        },
        baseline);
    Bench_Figure(QStringLiteral("mixed-case resolution, listings only"), listings, QStringLiteral("stat"), 6.0);

    // Cold: every folder listed again.
    const BenchTimes cold = Bench_Alternate(
        kRounds,
        [&] {
            Drives_Cache_Clear();
            sink += resolve_All(t);
        },
        baseline);
    Bench_Figure(QStringLiteral("mixed-case resolution, cold"), cold, QStringLiteral("stat"), 10.0);

    if (sink == 0)
        Bench_Fail(QStringLiteral("nothing was resolved"));
    return Bench_Exit();
}
