#include "pictures/FreeImageIO.h"

#include "common/modMessages.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modSettingsLoadSave.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QUuid>

#include <FreeImage.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The picture library is loaded at the first picture call, not with the
// program: it brings a few dozen codec libraries whose loading would
// otherwise lengthen every start. Its header gives the types only.
#define FI_FUNCTIONS(X)                                                                                             \
    X(Initialise) X(Unload) X(GetFileType) X(GetFIFFromFilename) X(FIFSupportsReading) X(FIFSupportsWriting)      \
    X(FIFSupportsExportBPP) X(Load) X(ConvertTo32Bits) X(ConvertTo24Bits) X(ColorQuantize) X(GetWidth)           \
    X(GetHeight) X(GetScanLine) X(Allocate) X(Rescale) X(OpenMemory) X(CloseMemory) X(SaveToMemory)               \
    X(AcquireMemory)

struct Functions {
#define FI_POINTER(name) decltype(&::FreeImage_##name) name = nullptr;
    FI_FUNCTIONS(FI_POINTER)
#undef FI_POINTER
};

struct Library {
    QString name = QStringLiteral("freeimage");
    int version = 3;
    bool tried = false;
    bool told = false;
    Functions functions;
    bool loaded = false;
};

Library &library()
{
    static Library instance;
    return instance;
}

// The loaded functions; only after fi() gave them.
const Functions &fn()
{
    return library().functions;
}

// The library's functions, or nullptr when it cannot be loaded (told once).
const Functions *fi()
{
    Library &lib = library();
    if (!lib.tried) {
        lib.tried = true;
        // Kept loaded for the program's life: bitmaps and their functions stay valid.
        auto *file = new QLibrary(lib.name, lib.version);
        Functions found;
        bool complete = file->load();
#define FI_RESOLVE(name)                                                                                           \
    if (complete) {                                                                                                \
        found.name = reinterpret_cast<decltype(found.name)>(file->resolve("FreeImage_" #name));                    \
        complete = found.name != nullptr;                                                                          \
    }
        FI_FUNCTIONS(FI_RESOLVE)
#undef FI_RESOLVE
        lib.loaded = complete;
        if (complete) {
            lib.functions = found;
            lib.functions.Initialise(TRUE);
        }
    }
    if (lib.loaded)
        return &lib.functions;
    if (!lib.told) {
        lib.told = true;
        MsgBox(QStringLiteral("The picture library (FreeImage) could not be loaded."), vbOKOnly + vbExclamation);
    }
    return nullptr;
}

struct BitmapDeleter {
    void operator()(FIBITMAP *bitmap) const
    {
        if (bitmap)
            library().functions.Unload(bitmap);
    }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}

// A BMP file shorter than its headers say: the pixel data begin at the
// offset the file header gives and take the size the info header gives (or,
// uncompressed, the size its rows need).
bool BmpIsCut(QFile &file)
{
    QByteArray h = file.read(54);
    const qsizetype headerBytes = h.size();
    if (headerBytes < 26)
        return true;
    h.append(54 - headerBytes, '\0');
    const qint64 dataStart = le32(h, 10);
    const quint32 infoSize = le32(h, 14);
    double dataSize = 0; // a hostile header may name a size beyond 64 bits
    if (infoSize == 12) { // the old core header: 16-bit sizes, no compression
        const qint64 width = quint16(le32(h, 18) & 0xffff), height = quint16(le32(h, 20) & 0xffff);
        const qint64 bits = quint16(le32(h, 24) & 0xffff);
        dataSize = double((width * bits + 31) / 32) * 4 * double(height);
    } else {
        if (headerBytes < 54)
            return true;
        const qint64 width = qAbs(qint64(qint32(le32(h, 18))));
        const qint64 height = qAbs(qint64(qint32(le32(h, 22))));
        const qint64 bits = le32(h, 26) >> 16;
        const quint32 compression = le32(h, 30);
        const qint64 declared = le32(h, 34);
        if (compression == 0 || compression == 3 || compression == 6) // plain rows, bit fields
            dataSize = double((width * bits + 31) / 32) * 4 * double(height);
        else
            dataSize = double(declared); // run-length and embedded data: as declared (0: unknown)
    }
    return double(file.size()) < double(dataStart) + dataSize;
}

// A JPEG file cut before its end: its segments, read by their lengths, and
// the scan data after each start of scan (where a 0xFF byte is followed by
// 0x00, a fill byte or a restart marker) run out before an end-of-image
// marker. Whatever follows that marker is allowed: cameras append data that
// may hold any bytes.
bool JpegIsCut(QFile &file)
{
    const QByteArray bytes = file.readAll();
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return true;
    qsizetype pos = 2;
    for (;;) {
        // The next marker; stray bytes before it are skipped as a decoder does.
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        while (pos + 1 < size && data[pos + 1] == 0xFF)
            ++pos;
        if (pos + 1 >= size)
            return true;
        const uchar marker = data[pos + 1];
        pos += 2;
        if (marker == 0xD9)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // stands alone
        if (pos + 2 > size)
            return true;
        const qsizetype length = qsizetype(data[pos]) << 8 | data[pos + 1];
        if (length < 2 || pos + length > size)
            return true;
        pos += length;
        if (marker != 0xDA)
            continue;
        // Scan data run to the next marker that is not a restart.
        while (pos + 1 < size) {
            if (data[pos] == 0xFF) {
                const uchar next = data[pos + 1];
                if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                    break;
                pos += next == 0xFF ? 1 : 2;
            } else {
                ++pos;
            }
        }
    }
}

// True when the picture file ends before its data do. FreeImage loads what
// it finds of such a file and fills the rest, so a cut file would otherwise
// pass for a picture.
bool PictureFileIsCut(const QString &host, FREE_IMAGE_FORMAT format)
{
    if (format != FIF_BMP && format != FIF_JPEG)
        return false;
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return format == FIF_BMP ? BmpIsCut(file) : JpegIsCut(file);
}

Bitmap load(const QString &programPath)
{
    const QString host = HostPath_FromProgramPath(programPath);
    if (host.isEmpty() || !QFileInfo(host).isFile() || !fi())
        return nullptr;
    const QByteArray name = QFile::encodeName(host);
    FREE_IMAGE_FORMAT format = fn().GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = fn().GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !fn().FIFSupportsReading(format) || PictureFileIsCut(host, format))
        return nullptr;
    return Bitmap(fn().Load(format, name.constData(), 0));
}

QImage toImage(FIBITMAP *bitmap)
{
    Bitmap bits(fn().ConvertTo32Bits(bitmap));
    if (!bits)
        return QImage();
    const int width = int(fn().GetWidth(bits.get()));
    const int height = int(fn().GetHeight(bits.get()));
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // FreeImage keeps rows bottom-up, each pixel blue, green, red, alpha.
    for (int y = 0; y < height; ++y) {
        const BYTE *source = fn().GetScanLine(bits.get(), height - 1 - y);
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += 4)
            target[x] = qRgba(source[FI_RGBA_RED], source[FI_RGBA_GREEN], source[FI_RGBA_BLUE], source[FI_RGBA_ALPHA]);
    }
    return image;
}

Bitmap fromImage(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    Bitmap bitmap(fn().Allocate(width, height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
    if (!bitmap)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        BYTE *target = fn().GetScanLine(bitmap.get(), height - 1 - y);
        for (int x = 0; x < width; ++x, target += 4) {
            target[FI_RGBA_RED] = BYTE(qRed(source[x]));
            target[FI_RGBA_GREEN] = BYTE(qGreen(source[x]));
            target[FI_RGBA_BLUE] = BYTE(qBlue(source[x]));
            target[FI_RGBA_ALPHA] = BYTE(qAlpha(source[x]));
        }
    }
    return bitmap;
}

// The picture in a depth the format can store: transparency is kept where the
// format holds it (JPEG, which claims 32 bits for CMYK, never does).
Bitmap forFormat(Bitmap bitmap, FREE_IMAGE_FORMAT format, bool transparent)
{
    if (transparent && format != FIF_JPEG && fn().FIFSupportsExportBPP(format, 32))
        return bitmap;
    Bitmap rgb(fn().ConvertTo24Bits(bitmap.get()));
    if (!rgb || fn().FIFSupportsExportBPP(format, 24))
        return rgb;
    if (fn().FIFSupportsExportBPP(format, 8))
        return Bitmap(fn().ColorQuantize(rgb.get(), FIQ_WUQUANT));
    return nullptr;
}

} // namespace

void FreeImage_Library_Set(const QString &name, int version)
{
    Library &lib = library();
    lib.name = name;
    lib.version = version;
    lib.tried = false;
    lib.told = false;
    lib.loaded = false;
}

bool FreeImage_File_Read(const QString &programPath, QImage &image)
{
    Bitmap bitmap = load(programPath);
    if (!bitmap)
        return false;
    QImage read = toImage(bitmap.get());
    if (read.isNull())
        return false;
    image = read;
    return true;
}

bool FreeImage_File_ReadScaled(const QString &programPath, int width, int height, QImage &image)
{
    if (width < 1 || height < 1)
        return false;
    Bitmap bitmap = load(programPath);
    if (!bitmap)
        return false;
    Bitmap scaled(fn().Rescale(bitmap.get(), width, height, FILTER_BOX));
    if (!scaled)
        return false;
    QImage read = toImage(scaled.get());
    if (read.isNull())
        return false;
    image = read;
    return true;
}

namespace {

// Encodes in memory and writes the bytes itself: FreeImage's own file output
// ignores a failed final flush, so a full disk would pass as a good save of
// a truncated file.
bool writeEncoded(FIBITMAP *bitmap, FREE_IMAGE_FORMAT fif, int flags, const QString &hostPath)
{
    std::unique_ptr<FIMEMORY, void (*)(FIMEMORY *)> memory(fn().OpenMemory(nullptr, 0), fn().CloseMemory);
    if (!memory || !fn().SaveToMemory(fif, bitmap, memory.get(), flags))
        return false;
    BYTE *data = nullptr;
    DWORD size = 0;
    if (!fn().AcquireMemory(memory.get(), &data, &size) || !data || size == 0)
        return false;
    QFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size) && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError && QFileInfo(hostPath).size() == qint64(size);
}

// Writes the bitmap beside the target and renames it over it, so that a
// failed write (a full disk) leaves an earlier file whole.
bool saveBitmap(const QImage &image, const QString &programPath, int width, int height, int format, int flags)
{
    if (image.isNull() || width < 1 || height < 1 || !fi())
        return false;
    const QString host = HostPath_FromProgramPath(programPath);
    if (host.isEmpty())
        return false;
    const QFileInfo target(host);
    if (target.isDir() || (target.exists() && HostFile_IsReadOnly(host)))
        return false;
    const QByteArray name = QFile::encodeName(host);
    const auto fif = format < 0 ? fn().GetFIFFromFilename(name.constData()) : FREE_IMAGE_FORMAT(format);
    if (fif == FIF_UNKNOWN || !fn().FIFSupportsWriting(fif))
        return false;
    Bitmap bitmap = fromImage(image);
    if (bitmap && (width != image.width() || height != image.height()))
        bitmap = Bitmap(fn().Rescale(bitmap.get(), width, height, FILTER_BICUBIC));
    if (!bitmap)
        return false;
    bitmap = forFormat(std::move(bitmap), fif, image.hasAlphaChannel());
    if (!bitmap)
        return false;
    const QString temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
                              QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp");
    bool ok = writeEncoded(bitmap.get(), fif, flags, temporary);
    if (ok)
        ok = HostFile_Rename(temporary, host);
    if (!ok)
        QFile::remove(temporary);
    Drives_Cache_Invalidate(host);
    return ok;
}

} // namespace

bool FreeImage_File_Write(const QImage &image, const QString &programPath)
{
    if (!fi())
        return false;
    const QByteArray name = QFile::encodeName(programPath);
    const bool jpeg = fn().GetFIFFromFilename(name.constData()) == FIF_JPEG;
    return saveBitmap(image, programPath, image.width(), image.height(), -1, jpeg ? JPEG_QUALITYSUPERB : 0);
}

QSize Picture_ScaledSize_Get(const QSize &size, int maximumWidth)
{
    if (maximumWidth < 1 || size.width() <= maximumWidth || size.width() < 1)
        return size;
    const double height = double(maximumWidth) * double(size.height()) / double(size.width());
    return {maximumWidth, std::max(1, int(std::nearbyint(height)))};
}

bool Picture_Write_Scaled(const QImage &picture, const QString &programPath, int maximumWidth, bool asJpeg)
{
    const QSize size = Picture_ScaledSize_Get(picture.size(), maximumWidth);
    return saveBitmap(picture, programPath, size.width(), size.height(), asJpeg ? FIF_JPEG : -1,
                      asJpeg ? JPEG_QUALITYSUPERB : 0);
}

bool PictureObject_SaveToImageFile(const QImage &picture, const QString &programPath, int unused)
{
    Q_UNUSED(unused);
    // Only the exact extension "jpg" picks JPEG at the best quality; any
    // other name ("JPG", "jpeg", "png") takes its format and defaults from the name.
    const bool jpeg = File_GetExtension(programPath) == QLatin1String("jpg");
    return Picture_Write_Scaled(picture, programPath, MaxPictureWidth, jpeg);
}
