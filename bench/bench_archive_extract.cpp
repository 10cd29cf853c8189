// Extraction speed: a generated ZIP of 2,000 files and about 200 MB (an
// add-on's folders of textures, models and documents) extracted with CZIP,
// with folder names, and with "unzip -q" in the same run. Each is run three
// times into a fresh folder, alternating; the best times and their ratio are
// printed. The target is at most 1.5 times unzip.

#include "BenchAddonArchive.h"
#include "archives/CZIP.h"
#include "platform/Drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>


#include <algorithm>
#include <cstdio>
#include <vector>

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

    std::vector<double> czip, unzip;
    for (int run = 0; run < 3; ++run) {
        const QString a = dir.path() + QStringLiteral("/czip%1").arg(run);
        const QString b = dir.path() + QStringLiteral("/unzip%1").arg(run);
        QDir().mkpath(a);
        QDir().mkpath(b);
        unzip.push_back(TimeUnzip(archiveHost, b));
        czip.push_back(TimeCzip(archiveProgram, names, ProgramPath_FromHostPath(a + QLatin1Char('/'))));
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        if (czip.back() < 0 || unzip.back() < 0)
            return 1;
    }
    const double bestCzip = *std::min_element(czip.begin(), czip.end());
    const double bestUnzip = *std::min_element(unzip.begin(), unzip.end());
    std::printf("CZIP extract:  %.3f s (runs %.3f %.3f %.3f)\n", bestCzip, czip[0], czip[1], czip[2]);
    std::printf("unzip -q:      %.3f s (runs %.3f %.3f %.3f)\n", bestUnzip, unzip[0], unzip[1], unzip[2]);
    std::printf("ratio:         %.2f (target at most 1.50)\n", bestCzip / bestUnzip);
    return 0;
}
