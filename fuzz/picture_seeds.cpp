// Writes the seed corpus of the picture-header fuzz target: small whole
// pictures and files claiming huge ones, in every format the program reads,
// each prefixed with the byte that picks its extension in the target.
//   picture_seeds <folder>
#include "fixtures/PictureFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

namespace {

// The target's extension list: jpg png bmp gif tga dds ico tif psd pcx ppm dat.
char extensionByte(const QString &name)
{
    static const char *const extensions[] = {"jpg", "png", "bmp", "gif", "tga", "dds",
                                             "ico", "tif", "psd", "pcx", "ppm"};
    const QString ext = name.section(QLatin1Char('.'), -1).toLower();
    for (int i = 0; i < int(sizeof extensions / sizeof extensions[0]); ++i)
        if (ext == QLatin1String(extensions[i]))
            return char(i);
    return char(11);
}

bool write(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(extensionByte(name) + bytes) == bytes.size() + 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const int size : {7, 300, 60000})
        for (const PictureBomb &bomb : PictureFixture_Bombs(size, size))
            ok = write(folder, QString::number(size) + QLatin1Char('-') + QLatin1String(bomb.name), bomb.bytes) && ok;
    ok = write(folder, QStringLiteral("small.dds"), PictureFixture_Dds4x4()) && ok;
    ok = write(folder, QStringLiteral("small-rle.tga"), PictureFixture_TgaRle4x2()) && ok;
    ok = write(folder, QStringLiteral("small.png"), PictureFixture_Png(9, 5, true)) && ok;
    ok = write(folder, QStringLiteral("small.jpg"), PictureFixture_JpegClaiming(16, 16)) && ok;
    std::printf("seeds written to %s\n", argv[1]);
    return ok ? 0 : 1;
}
