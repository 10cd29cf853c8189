// Extraction speed: a generated ZIP of 2,000 files and about 200 MB (an
// add-on's folders of textures, models and documents) extracted with CZIP,
// with folder names, and with "unzip -q" in the same run, alternating, each
// into a fresh folder (emptied untimed between runs), Bench_WriteRounds
// rounds; the figure is the median of each round's own ratio. Goal: at most
// 1.5 times unzip.

#include "BenchAddonArchive.h"
#include "BenchFigures.h"
#include "archives/CZIP.h"
#include "platform/Drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>


#include <cstdio>

namespace {

double TimeCzip(const QString &archiveProgram, const QStringList &names, const QString &targetProgram)
{
    QElapsedTimer t;
    t.start();
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.boolExtract_ConfirmOverwrite = false;
    zip.sZIPFile(archiveProgram);
    zip.sExtract_Folder(targetProgram);
    zip.varItemsToExtract = names;
    zip.Extract(true);
    const double seconds = t.nsecsElapsed() / 1e9;
    if (!zip.msErrorMessage.isEmpty()) {
        std::fprintf(stderr, "CZIP failed: %s\n", qPrintable(zip.msErrorMessage));
        return -1;
    }
    return seconds;
}

double TimeUnzip(const QString &archiveHost, const QString &targetHost)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-q"), archiveHost, QStringLiteral("-d"), targetHost});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "unzip failed (is it installed?)\n");
        return -1;
    }
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    // A Wine prefix whose drive Z: is the host's root.
    QDir().mkpath(dir.path() + QStringLiteral("/prefix/dosdevices"));
    QFile::link(QStringLiteral("/"), dir.path() + QStringLiteral("/prefix/dosdevices/z:"));
    qputenv("WINEPREFIX", QFile::encodeName(dir.path() + QStringLiteral("/prefix")));
    Drives_Reload();

    const QString archiveHost = dir.path() + QStringLiteral("/addon.zip");
    if (!bench_addon_archive::Make(archiveHost)) {
        std::fprintf(stderr, "could not make the archive\n");
        return 1;
    }
    const QString archiveProgram = ProgramPath_FromHostPath(archiveHost);
    CZIP lister;
    lister.boolErrorMessages_Show = false;
    lister.sZIPFile(archiveProgram);
    lister.GetItems();
    QStringList names;
    for (const auto &item : lister.colZIPContents.first()->varZIPItems())
        names.append(item->FullName());
    std::printf("archive: %lld entries, %.1f MB packed, %.1f MB unpacked\n", (long long)names.size(),
                QFileInfo(archiveHost).size() / 1e6, lister.mlngZIPContents_TotalSizeUncompressed / 1e6);

    const QString czipHost = dir.path() + QStringLiteral("/czip");
    const QString unzipHost = dir.path() + QStringLiteral("/unzip");
    const QString czipProgram = ProgramPath_FromHostPath(czipHost + QLatin1Char('/'));
    const auto fresh = [&] {
        for (const QString &folder : {czipHost, unzipHost}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
    };
    const BenchTimes times = Bench_AlternatePaired(
        Bench_WriteRounds,
        [&] {
            if (TimeCzip(archiveProgram, names, czipProgram) < 0)
                Bench_Fail(QStringLiteral("CZIP could not extract the archive"));
        },
        [&] {
            if (TimeUnzip(archiveHost, unzipHost) < 0)
                Bench_Fail(QStringLiteral("unzip could not extract the archive (is it installed?)"));
        },
        fresh);
    fresh();
    Bench_Figure(QStringLiteral("archive extract"), times, QStringLiteral("unzip -q"), 1.5);
    return Bench_Exit();
}
