// libFuzzer target for picture files as add-ons deliver them: the first byte
// picks the file's extension, the rest is its content. The file is measured
// from its header, read whole and read scaled, through the program's picture
// reader and FreeImage's readers behind it. Checks what the reader promises:
// a file is refused or read within the budget; a read picture is no larger
// than its header declared (a scaled read has the size asked for); a failure always
// says why; a refused read leaves the caller's picture as it was.
// Run with -malloc_limit_mb=512: no allocation of one read may pass the
// budget's 512 MB. Built and run by fuzz/run_pictureheader_fuzz.sh, not part
// of the normal build.
#include "FuzzSupport.h"
#include "pictures/FreeImageIO.h"

#include "common/modMessages.h"
#include "platform/Drives.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    Fuzz_Check(condition, "picture reader", what);
}

using DecliningMessages = Fuzz_DecliningMessages;

struct Environment {
    QTemporaryDir dir;
    DecliningMessages messages;
    Environment()
    {
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
        Drives_Reload();
        MessageService_Install(&messages);
    }
    QString hostFile(const char *extension) const
    {
        return dir.filePath(QStringLiteral("picture.") + QLatin1String(extension));
    }
};

Environment &environment()
{
    static int argc = 1;
    static char name[] = "fuzz_pictureheader";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    static Environment env;
    return env;
}

// The names add-on pictures come under; FreeImage takes the format from the
// content first, the name only when the content says nothing.
const char *const kExtensions[] = {"jpg", "png", "bmp", "gif", "tga", "dds", "ico", "tif", "psd", "pcx", "ppm", "dat"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    environment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Environment &env = environment();
    const char *extension = kExtensions[data[0] % (sizeof kExtensions / sizeof kExtensions[0])];
    const QString host = env.hostFile(extension);
    {
        QFile file(host);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    Drives_Cache_Invalidate(host);
    const QString path = ProgramPath_FromHostPath(host);

    QSize declared;
    const bool measured = FreeImage_File_Measure(path, declared);
    if (measured)
        check(Picture_Size_IsWithinBudget(declared.width(), declared.height(), 32), "a measure above the budget");
    else
        check(!FreeImage_LastReadError().isEmpty(), "a refused measure gives no reason");

    const QImage untouched(2, 2, QImage::Format_ARGB32);
    QImage image = untouched;
    const bool read = FreeImage_File_Read(path, image);
    if (read) {
        check(measured, "a picture was read that its measure refused");
        // FreeImage may read less than declared (a DXT picture in whole
        // blocks only), never more: the budget was judged on the declaration.
        check(image.width() <= declared.width() && image.height() <= declared.height(),
              "the picture read is larger than its header declared");
    } else {
        check(!FreeImage_LastReadError().isEmpty(), "a failed read gives no reason");
        check(image.size() == untouched.size(), "a failed read changed the caller's picture");
    }

    // A scaled read, as thumbnails and the background picture make them.
    QImage scaled = untouched;
    if (FreeImage_File_ReadScaled(path, 40, 30, scaled, (size & 1) != 0))
        check(scaled.size() == QSize(40, 30) && measured, "a scaled read of the wrong size");
    else
        check(scaled.size() == untouched.size() && !FreeImage_LastReadError().isEmpty(),
              "a failed scaled read changed the picture or gave no reason");
    return 0;
}
