// Extraction speed: a generated ZIP of 2,000 files and about 200 MB (an
// add-on's folders of textures, models and documents) extracted with CZIP,
// with folder names, and with "unzip -q" in the same run. Each is run three
// times into a fresh folder, alternating; the best times and their ratio are
// printed. The target is at most 1.5 times unzip.

#include "archives/CZIP.h"
#include "platform/Drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int Folders = 20;
constexpr int FilesPerFolder = 100;
constexpr int FileSize = 100 * 1024; // 2,000 x 100 KiB = 200 MiB

// Content that compresses about as well as an add-on's textures: runs of
// noise with repeated stretches.
QByteArray Content(quint32 seed)
{
    QByteArray b(FileSize, Qt::Uninitialized);
    quint32 x = seed * 2654435761u + 1;
    for (int i = 0; i < FileSize; ++i) {
        if ((i & 63) < 40) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b[i] = char(x);
        } else {
            b[i] = char(i & 0x0f);
        }
    }
    return b;
}

bool MakeArchive(const QString &path)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    for (int f = 0; f < Folders; ++f) {
        for (int n = 0; n < FilesPerFolder; ++n) {
            const QByteArray data = Content(quint32(f * FilesPerFolder + n));
            void *copy = std::malloc(size_t(data.size()));
            std::memcpy(copy, data.constData(), size_t(data.size()));
            zip_source_t *src = zip_source_buffer(za, copy, zip_uint64_t(data.size()), 1);
            const QByteArray name = QStringLiteral("Addon/Folder %1/texture_%2.bmp").arg(f).arg(n).toUtf8();
            const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                return false;
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
        }
    }
    return zip_close(za) == 0;
}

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
    if (!MakeArchive(archiveHost)) {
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
