#pragma once

// The generated add-on archive the archive benchmarks share: 2,000 files of
// 100 KiB (about 200 MB) in 20 folders below "Addon/", with content that
// compresses about as well as an add-on's textures (runs of noise with
// repeated stretches), deflated.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

#include <cstdlib>
#include <cstring>

namespace bench_addon_archive {

constexpr int Folders = 20;
constexpr int FilesPerFolder = 100;
constexpr int FileSize = 100 * 1024;

inline QByteArray Content(quint32 seed)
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

inline bool Make(const QString &path)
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

} // namespace bench_addon_archive
