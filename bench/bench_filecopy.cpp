// Copying a folder tree of 2,000 files (about 200 MB) with the program's
// copy routine, against `cp -r` of the same tree, alternately in the same
// run, each into a folder where the previous copy was removed. Goal: no
// longer than `cp -r`. Both are mostly kernel work of a few hundred
// milliseconds: on a machine busy with other work most of a copy's time is
// spent waiting for a processor, which is what the rounds' medians and the
// raised priority (BenchFigures.h) keep out of the figure.
#include "BenchFigures.h"

#include "common/modFileOps.h"
#include "platform/Drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kFiles = 2000;
constexpr int kFolders = 40;
constexpr qint64 kBytesPerFile = 100 * 1024; // 2,000 x 100 KiB = about 200 MB
constexpr int kRounds = 15;

void tree_Make(const QString &source)
{
    QByteArray block(int(kBytesPerFile), '\0');
    for (int f = 0; f < kFiles; ++f) {
        const QString folder = source + QStringLiteral("/folder %1").arg(f % kFolders);
        QDir().mkpath(folder);
        for (char &c : block)
            c = char(QRandomGenerator::global()->generate());
        QFile file(folder + QStringLiteral("/file %1.bin").arg(f));
        if (!file.open(QIODevice::WriteOnly) || file.write(block) != block.size())
            Bench_Fail(QStringLiteral("cannot write the tree"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // No Wine prefix: "Z:" stands for "/".
    qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
    Drives_Reload();
    const QString source = dir.filePath(QStringLiteral("source"));
    tree_Make(source);
    const QString target = dir.filePath(QStringLiteral("copy"));
    const QString from = ProgramPath_FromHostPath(source);
    const QString to = ProgramPath_FromHostPath(target);

    const auto prepare = [&] { QDir(target).removeRecursively(); };
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] {
            int code = 0;
            if (!ShellFileOperation_Run(from, to, ShellFileOp_Copy, code))
                Bench_Fail(QStringLiteral("the program's copy failed"));
        },
        [&] {
            if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), source, target}) != 0)
                Bench_Fail(QStringLiteral("cp -r failed"));
        },
        prepare);
    prepare();
    Bench_Figure(QStringLiteral("tree copy"), times, QStringLiteral("cp -r"), 1.0);
    return Bench_Exit();
}
