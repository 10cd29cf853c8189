// Extraction speed: a generated ZIP of 2,000 files and about 200 MB (an
// add-on's folders of textures, models and documents) extracted with CZIP,
// with folder names, and with "unzip -q", alternately in the same run.
// Goal: at most 1.5 times unzip.

#include "BenchFigures.h"

#include "archives/CZIP.h"
#include "platform/Drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Folders = 20;
constexpr int FilesPerFolder = 100;
constexpr int FileSize = 100 * 1024; // 2,000 x 100 KiB = 200 MiB
constexpr int kRounds = 5;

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

bool czip_Extract(const QString &archiveProgram, const QStringList &names, const QString &targetProgram)
{
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.boolExtract_ConfirmOverwrite = false;
    zip.sZIPFile(archiveProgram);
    zip.sExtract_Folder(targetProgram);
    zip.varItemsToExtract = names;
    zip.Extract(true);
    if (!zip.msErrorMessage.isEmpty()) {
        Bench_Fail(QStringLiteral("CZIP: ") + zip.msErrorMessage);
        return false;
    }
    return true;
}

bool unzip_Extract(const QString &archiveHost, const QString &targetHost)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-q"), archiveHost, QStringLiteral("-d"), targetHost});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        Bench_Fail(QStringLiteral("unzip -q failed (is it installed?)"));
        return false;
    }
    return true;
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
    if (names.size() != Folders * FilesPerFolder) {
        std::fprintf(stderr, "the archive lists %lld entries\n", (long long)names.size());
        return 1;
    }

    // Each run extracts into a fresh folder; the previous one is removed untimed.
    const QString target = dir.path() + QStringLiteral("/extracted");
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] { czip_Extract(archiveProgram, names, ProgramPath_FromHostPath(target + QLatin1Char('/'))); },
        [&] { unzip_Extract(archiveHost, target); },
        [&] {
            QDir(target).removeRecursively();
            QDir().mkpath(target);
        });
    Bench_Figure(QStringLiteral("ZIP extraction"), times, QStringLiteral("unzip -q"), 1.5);
    return Bench_Exit();
}
