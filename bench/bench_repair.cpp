// The repair search: one missing file looked for in a tree of 20,000 files
// in 2,000 folders (20 x 10 x 10 folders, 10 files each, three of them named
// like the missing file in mixed letter case), against "find -iname" over
// the same tree, alternately in the same run. The program's folder cache is
// emptied before each of its runs. Goal: at most 2 times find.
#include "BenchFigures.h"

#include "maintenance/CRepairPresentationManager.h"
#include "platform/Drives.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kRounds = 15;

// A throwaway Wine prefix with the tree inside it. The object must outlive every search, since
// QTemporaryDir deletes the folders with it.
struct RepairBenchTree {
    QTemporaryDir dir;
    QString hostRoot;

    RepairBenchTree()
    {
        const QString prefix = dir.path() + "/prefix";
        const QString driveC = prefix + "/drive_c";
        QDir().mkpath(prefix + "/dosdevices");
        // The link target is relative and resolves from dosdevices to the drive_c beside it. That
        // folder comes into being later, with the first leaf folder made below.
        QFile::link("../drive_c", prefix + "/dosdevices/c:");
        QFile::link("/", prefix + "/dosdevices/z:");
        qputenv("WINEPREFIX", QFile::encodeName(prefix));
        // Comes after WINEPREFIX is set, so that C: is this prefix's drive and not one from the
        // caller's environment.
        Drives_Reload();
        hostRoot = driveC + "/Bench";
        int folders = 0;
        for (int a = 0; a < 20; ++a) {
            for (int b = 0; b < 10; ++b) {
                for (int c = 0; c < 10; ++c) {
                    const QString folder =
                        hostRoot + QString("/Top%1/Mid%2/Leaf%3").arg(a, 2, 10, QChar('0')).arg(b).arg(c);
                    QDir().mkpath(folder);
                    ++folders;
                    for (int n = 0; n < 10; ++n) {
                        QString name = QString("file%1.bin").arg(n);
                        // The counter was raised just above and counts from 1: 7 is
                        // Top00/Mid0/Leaf6, 1001 is Top10/Mid0/Leaf0 and 1999 is Top19/Mid9/Leaf8.
                        // The name replaces file0.bin, which keeps the folder at 10 files.
                        if (n == 0 && (folders == 7 || folders == 1001 || folders == 1999))
                            name = folders == 1001 ? "TARGET.gau" : "Target.GAU";
                        QFile file(folder + "/" + name);
                        file.open(QIODevice::WriteOnly);
                        file.write("x");
                    }
                }
            }
        }
    }
};

int repairSearch()
{
    CRepairPresentationManager presenter;
    auto item = std::make_shared<CRepairItem>();
    // None of the three files is spelled this way, so a search that minded letter case would miss
    // them.
    item->sName = QStringLiteral("target.gau");
    item->sFolder_Installation = QStringLiteral("C:\\Target\\");
    // Through the c: link this is hostRoot, the folder find is given, so both searches cover the
    // same tree.
    item->colFoldersToSearch = {QStringLiteral("C:\\Bench\\")};
    qint32 key = 0;
    presenter.CRepairItemGroup.Add(item, false, key);
    presenter.RepairItems_Analyze();
    return int(item->colFoldersOfMatches.size());
}

int findSearch(const QString &root)
{
    QProcess find;
    find.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), QStringLiteral("target.gau")});
    find.waitForFinished(-1);
    // find prints one path to a line and no name here holds a line break, so the line breaks count
    // the matches. If find cannot start, the count is 0 and the callers report a failure.
    return int(find.readAllStandardOutput().count('\n'));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RepairBenchTree tree;
    if (repairSearch() != 3 || findSearch(tree.hostRoot) != 3)
        Bench_Fail(QStringLiteral("the search did not find the three files"));
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [] {
            if (repairSearch() != 3)
                Bench_Fail(QStringLiteral("the repair search missed a file"));
        },
        [&] {
            if (findSearch(tree.hostRoot) != 3)
                Bench_Fail(QStringLiteral("find missed a file"));
        },
        [] { Drives_Cache_Clear(); });
    Bench_Figure(QStringLiteral("repair search, 20000 files"), times, QStringLiteral("find -iname"), 2.0);
    return Bench_Exit();
}
