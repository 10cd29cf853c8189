#include "pictures/FreeImageIO.h"

#include "common/modMessages.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "platform/SharedLibrary.h"
#include "startup/modSettingsLoadSave.h"

#include <QFile>
#include <QFileInfo>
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
    X(AcquireMemory) X(GetBPP) X(FIFSupportsNoPixels)

struct Functions {
#define FI_POINTER(name) decltype(&::FreeImage_##name) name = nullptr;
    FI_FUNCTIONS(FI_POINTER)
#undef FI_POINTER
};

struct Library {
    SharedLibrary file{QStringLiteral("freeimage"), 3};
    bool told = false;
    Functions functions;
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
    const bool loaded = lib.file.Load([&lib](SharedLibrary &file) {
        Functions found;
        bool complete = true;
#define FI_RESOLVE(name) complete = complete && file.Resolve("FreeImage_" #name, found.name);
        FI_FUNCTIONS(FI_RESOLVE)
#undef FI_RESOLVE
        if (complete) {
            lib.functions = found;
            lib.functions.Initialise(TRUE);
        }
        return complete;
    });
    if (loaded)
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

quint32 le16(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8;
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

// The segments of a JPEG file, read by their lengths, with the scan data
// after each start of scan (where a 0xFF byte is followed by 0x00, a fill
// byte or a restart marker) skipped. visit sees each marker and the
// segment's bytes after its length; it returns false to stop. False when the
// file runs out before an end-of-image marker: it is cut. walked, when given,
// is set to the bytes walked over.
template <class Visit>
bool JpegSegments_Walk(const QByteArray &bytes, const Visit &visit, qsizetype *walked = nullptr)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    qsizetype pos = 2;
    const auto stop = [&](bool ended) {
        if (walked)
            *walked = qMin(pos, size);
        return ended;
    };
    for (;;) {
        // The next marker; stray bytes before it are skipped as a decoder does.
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        while (pos + 1 < size && data[pos + 1] == 0xFF)
            ++pos;
        if (pos + 1 >= size)
            return stop(false);
        const uchar marker = data[pos + 1];
        pos += 2;
        if (marker == 0xD9)
            return stop(true);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // stands alone
        if (pos + 2 > size)
            return stop(false);
        const qsizetype length = qsizetype(data[pos]) << 8 | data[pos + 1];
        if (length < 2 || pos + length > size)
            return stop(false);
        if (!visit(marker, data + pos + 2, length - 2))
            return stop(true);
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

// The thumbnail picture of a JPEG's Exif segment ("Exif", two zero bytes,
// then a TIFF directory structure): the bytes that its second directory
// names by offset and length (tags 0x0201 and 0x0202). FreeImage decodes
// that picture along with the main one. Empty when there is none.
QByteArray ExifThumbnail_Get(const uchar *segment, qsizetype length)
{
    if (length < 14 || std::memcmp(segment, "Exif\0\0", 6) != 0)
        return QByteArray();
    const uchar *tiff = segment + 6;
    const qint64 size = length - 6;
    const bool bigEndian = tiff[0] == 'M' && tiff[1] == 'M';
    if (!bigEndian && !(tiff[0] == 'I' && tiff[1] == 'I'))
        return QByteArray();
    // -1 for a value outside the segment.
    const auto u16 = [&](qint64 at) -> qint64 {
        if (at < 0 || at + 2 > size)
            return -1;
        return bigEndian ? qint64(tiff[at]) << 8 | tiff[at + 1] : qint64(tiff[at + 1]) << 8 | tiff[at];
    };
    const auto u32 = [&](qint64 at) -> qint64 {
        if (at < 0 || at + 4 > size)
            return -1;
        return bigEndian ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
    };
    const qint64 first = u32(4);
    const qint64 firstCount = u16(first);
    if (firstCount < 0)
        return QByteArray();
    const qint64 second = u32(first + 2 + 12 * firstCount);
    const qint64 secondCount = u16(second);
    if (second <= 0 || secondCount < 0)
        return QByteArray();
    qint64 offset = -1, bytes = -1;
    for (qint64 i = 0; i < secondCount; ++i) {
        const qint64 entry = second + 2 + 12 * i;
        const qint64 tag = u16(entry);
        if (tag < 0)
            break;
        const qint64 value = u16(entry + 2) == 3 ? u16(entry + 8) : u32(entry + 8); // SHORT or LONG
        if (tag == 0x0201)
            offset = value;
        else if (tag == 0x0202)
            bytes = value;
    }
    if (offset <= 0 || bytes <= 0 || offset >= size)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(tiff + offset), qsizetype(qMin(bytes, size - offset)));
}

// A JPEG's scans, whether it is cut before its end, and the thumbnails of
// its Exif segments. Whatever follows the end-of-image marker is allowed:
// cameras append data that may hold any bytes.
struct JpegScans {
    bool cut = true;
    qint64 count = 0;
    QList<QByteArray> thumbnails;
    qsizetype walked = 0; // bytes
};

JpegScans JpegScans_Get(const QByteArray &bytes)
{
    JpegScans scans;
    scans.cut = !JpegSegments_Walk(
        bytes,
        [&scans](uchar marker, const uchar *segment, qsizetype length) {
            if (marker == 0xDA)
                ++scans.count;
            if (marker == 0xE1) {
                const QByteArray thumbnail = ExifThumbnail_Get(segment, length);
                if (!thumbnail.isEmpty())
                    scans.thumbnails.append(thumbnail);
            }
            return true;
        },
        &scans.walked);
    return scans;
}

// The pixel data a TGA file's header promises: colour-mapped, true-colour or
// grey, plain or run-length coded. A header without pixels (type 0) counts
// as cut: there is no picture to read.
bool TgaIsCut(QFile &file)
{
    const QByteArray all = file.readAll();
    if (all.size() < 18)
        return true;
    const qint64 idLength = quint8(all[0]), mapType = quint8(all[1]), type = quint8(all[2]);
    const qint64 mapLength = le16(all, 5), mapBits = quint8(all[7]);
    const qint64 width = le16(all, 12), height = le16(all, 14), bits = quint8(all[16]);
    const qint64 pixelBytes = (bits + 7) / 8;
    if (width == 0 || height == 0 || pixelBytes == 0 || (type & 7) == 0)
        return true;
    qint64 pos = 18 + idLength + (mapType == 1 ? mapLength * ((mapBits + 7) / 8) : 0);
    const qint64 pixels = width * height;
    if (!(type & 8))
        return all.size() < pos + pixels * pixelBytes;
    // Run-length packets: a header byte, then one pixel for a run or
    // (count) pixels for a raw packet.
    qint64 done = 0;
    while (done < pixels) {
        if (pos >= all.size())
            return true;
        const quint8 packet = quint8(all[pos++]);
        const qint64 count = (packet & 0x7f) + 1;
        pos += (packet & 0x80) ? pixelBytes : count * pixelBytes;
        done += count;
    }
    return pos > all.size();
}

// The most scans a JPEG may hold. Each scan of a progressive picture is a
// pass over all of its blocks, so a file of a few megabytes holding tens of
// thousands of scans keeps the decoder busy for an hour. Real pictures hold
// a few dozen at most; libjpeg-turbo limits pictures from outside to 500 too.
constexpr qint64 JpegScans_Maximum = 500;

// The four-character code of a DDS pixel format.
constexpr quint32 FourCC(char a, char b, char c, char d)
{
    return quint32(quint8(a)) | quint32(quint8(b)) << 8 | quint32(quint8(c)) << 16 | quint32(quint8(d)) << 24;
}

// The size of a DDS file's top picture from its header, and the bytes of
// pixel data the picture needs after the 128 bytes of header. False for a
// header that is not there or names no size.
bool DdsHeader_Get(const QByteArray &h, qint64 &width, qint64 &height, int &bits, double &dataSize)
{
    if (h.size() < 128 || !h.startsWith("DDS ") || le32(h, 4) != 124)
        return false;
    height = le32(h, 12);
    width = le32(h, 16);
    const quint32 formatFlags = le32(h, 80), fourCC = le32(h, 84);
    if (width == 0 || height == 0)
        return false;
    // Sizes of up to 32 bits each: the bytes they need are counted in floating point.
    const double blocks = double(qMax<qint64>(1, (width + 3) / 4)) * double(qMax<qint64>(1, (height + 3) / 4));
    if (formatFlags & 0x4) { // compressed, read as 32 bits
        bits = 32;
        if (fourCC == FourCC('D', 'X', 'T', '1'))
            dataSize = blocks * 8;
        else if (fourCC == FourCC('D', 'X', 'T', '3') || fourCC == FourCC('D', 'X', 'T', '5'))
            dataSize = blocks * 16;
        else
            return false;
        return true;
    }
    bits = int(le32(h, 88));
    if (bits <= 0 || bits > 32)
        return false;
    dataSize = double((width * bits + 7) / 8) * double(height);
    return true;
}

bool DdsIsCut(QFile &file)
{
    const QByteArray h = file.read(128);
    qint64 width = 0, height = 0;
    double dataSize = 0;
    int bits = 0;
    return !DdsHeader_Get(h, width, height, bits, dataSize) || double(file.size()) < 128 + dataSize;
}

// True when the picture file ends before its data do. FreeImage loads what
// it finds of such a file and fills the rest, so a cut file would otherwise
// pass for a picture. A JPEG's scans are counted on the same walk.
bool PictureFileIsCut(const QString &host, FREE_IMAGE_FORMAT format, JpegScans &jpeg)
{
    jpeg = JpegScans();
    if (format != FIF_BMP && format != FIF_JPEG && format != FIF_TARGA && format != FIF_DDS)
        return false;
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    switch (format) {
    case FIF_BMP: return BmpIsCut(file);
    case FIF_JPEG:
        jpeg = JpegScans_Get(file.readAll());
        return jpeg.cut;
    case FIF_TARGA: return TgaIsCut(file);
    default: return DdsIsCut(file);
    }
}

// --- Measuring a picture before it is decoded ---------------------------------------------------

// The size and depth a picture file declares.
struct PictureHeader {
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0; // per pixel, as decoded
    qint64 bufferBytes = 0; // what the reader allocates besides the pixels
};

// The frame header of a JPEG file. FreeImage's header-only read of a JPEG
// starts the decoder, which for a progressive picture reads the whole file
// into buffers of the picture's size: the frame header is read here instead.
bool JpegFrame_Get(const QByteArray &bytes, PictureHeader &header)
{
    bool found = false;
    JpegSegments_Walk(bytes, [&](uchar marker, const uchar *segment, qsizetype length) {
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame)
            return true;
        if (length >= 6) {
            header.height = qint64(segment[1]) << 8 | segment[2];
            header.width = qint64(segment[3]) << 8 | segment[4];
            header.bits = 8 * qMax(1, int(segment[5]));
            found = true;
        }
        return false;
    });
    return found;
}

bool JpegHeader_Get(const QString &host, PictureHeader &header)
{
    QFile file(host);
    return file.open(QIODevice::ReadOnly) && JpegFrame_Get(file.readAll(), header);
}

// The first picture of a GIF file, which FreeImage reads alone (the logical
// screen around it is not allocated).
bool GifHeader_Get(const QString &host, PictureHeader &header)
{
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    if (all.size() < 13 || !(all.startsWith("GIF87a") || all.startsWith("GIF89a")))
        return false;
    header.bits = 8;
    const quint8 flags = quint8(all[10]);
    qsizetype pos = 13 + ((flags & 0x80) ? 3 * (qsizetype(2) << (flags & 7)) : 0);
    while (pos < all.size()) {
        const quint8 block = quint8(all[pos]);
        if (block == 0x2C) { // the first picture
            if (pos + 9 > all.size())
                return false;
            header.width = le16(all, int(pos + 5));
            header.height = le16(all, int(pos + 7));
            return true;
        }
        if (block != 0x21 || pos + 2 >= all.size())
            return false;
        pos += 2; // an extension: its sub-blocks follow
        while (pos < all.size() && all[pos] != 0)
            pos += 1 + quint8(all[pos]);
        ++pos;
    }
    return false;
}

// The first picture of an ICO or CUR file, the one FreeImage reads: a PNG
// or a BMP without its file header (twice as high, for the mask). Its
// directory entry and the picture's own header must lie within the file:
// FreeImage reads them without checking, and a file cut inside them would
// give it whatever its buffers held.
bool IcoHeader_Get(const QString &host, PictureHeader &header)
{
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    const qint64 size = all.size();
    if (size < 22 || le16(all, 0) != 0 || (le16(all, 2) != 1 && le16(all, 2) != 2) || le16(all, 4) == 0)
        return false;
    const qint64 count = le16(all, 4);
    const qint64 bytes = le32(all, 6 + 8), offset = le32(all, 6 + 12);
    if (6 + 16 * count > size || offset < 6 + 16 * count || bytes < 24 || offset + bytes > size)
        return false;
    const QByteArray picture = all.mid(offset, bytes);
    if (picture.startsWith("\x89PNG")) {
        header.width = qint64(quint8(picture[16])) << 24 | quint32(quint8(picture[17])) << 16 |
                       quint32(quint8(picture[18])) << 8 | quint8(picture[19]);
        header.height = qint64(quint8(picture[20])) << 24 | quint32(quint8(picture[21])) << 16 |
                        quint32(quint8(picture[22])) << 8 | quint8(picture[23]);
        header.bits = 32;
        return true;
    }
    if (bytes < 40 || le32(picture, 0) < 40)
        return false;
    header.width = qAbs(qint64(qint32(le32(picture, 4))));
    header.height = qAbs(qint64(qint32(le32(picture, 8)))) / 2;
    header.bits = qMax(32, int(le16(picture, 14)));
    // The colour and mask rows of the picture lie within its bytes.
    const qint64 bits = le16(picture, 14);
    const qint64 colours = bits <= 8 ? qint64(4) << bits : 0;
    const double rows = double((header.width * bits + 31) / 32 * 4 + (header.width + 31) / 32 * 4);
    return double(le32(picture, 0)) + double(colours) + rows * double(header.height) <= double(bytes);
}

// A big-endian unsigned number of 1 to 4 bytes; -1 out of range.
qint64 bigEndianNumber(const QByteArray &b, qint64 at, int bytes)
{
    if (at < 0 || at + bytes > b.size())
        return -1;
    qint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | quint8(b[at + i]);
    return value;
}

// What a walk of Photoshop image resources found besides their thumbnails.
struct PhotoshopResources {
    qint64 allocated = 0;  // bytes FreeImage allocates for the resources it keeps
    bool complete = false; // the walk ended at the end of the resources
    bool cut = false;      // a resource's header or its data ran past the bytes
};

// Walks Photoshop image resources held in bytes up to end as FreeImage's
// reader walks them, for the thumbnails (ids 1033 and 1036: a header of 28
// bytes, then a JPEG, or raw rows) and for what it allocates. A block that
// does not begin with "8BIM" is stepped over four bytes at a time; the
// resolution, display, copyright, angle and colour-count resources are read
// at their fixed sizes, whatever size they declare, and the walk goes on
// after what was read; the ICC profile, IPTC, Exif and XMP resources (1028,
// 1039, 1058, 1059, 1060) are allocated at their declared sizes before they
// are read. A thumbnail of format 1 is a JPEG: jpeg is given where it begins,
// and it runs to the end of bytes; for any other format FreeImage allocates
// the header's width and height (24 bits a pixel) and a row of its row bytes
// before it reads the data, and that header goes to raw. Reads may pass end
// (the thumbnail's header, as FreeImage reads on from the file); a header
// that passes the bytes is cut: FreeImage would take whatever its buffers held.
template <typename Jpeg>
PhotoshopResources PhotoshopResources_Walk(const QByteArray &bytes, qint64 end, const Jpeg &jpeg,
                                           QList<PictureHeader> &raw)
{
    const auto be = bigEndianNumber;
    PhotoshopResources found;
    qint64 pos = 0;
    while (pos < end) {
        if (pos + 4 > bytes.size()) {
            found.cut = true;
            return found;
        }
        const bool resource = be(bytes, pos, 4) == 0x3842494D; // "8BIM"
        pos += 4;
        if (!resource)
            continue;
        const qint64 id = be(bytes, pos, 2);
        const qint64 nameBytes = be(bytes, pos + 2, 1);
        const qint64 sizeAt = pos + 3 + nameBytes + (nameBytes % 2 == 0 ? 1 : 0); // a padded Pascal string
        const qint64 declared = nameBytes < 0 ? -1 : be(bytes, sizeAt, 4);
        if (id < 0 || declared < 0) {
            found.cut = true;
            return found;
        }
        pos = sizeAt + 4;
        // A signed number to FreeImage, made even; none or less is no data.
        qint64 size = qint64(qint32(quint32(declared)));
        size += size % 2 != 0 ? 1 : 0;
        if (size <= 0)
            continue;
        switch (id) {
        case 1000:
            pos += 10;
            break;
        case 1005:
            pos += 16;
            break;
        case 1007:
            pos += 14;
            break;
        case 1034:
        case 1046:
        case 1047:
            pos += 2;
            break;
        case 1037:
            pos += 4;
            break;
        case 1028:
        case 1039:
        case 1058:
        case 1059:
        case 1060:
            found.allocated += size;
            pos += size;
            break;
        case 1033:
        case 1036:
            if (pos + 28 > bytes.size()) {
                found.cut = true;
                return found;
            }
            if (be(bytes, pos, 4) == 1) {
                if (pos + 28 < bytes.size())
                    jpeg(pos + 28);
            } else {
                PictureHeader header;
                header.width = be(bytes, pos + 4, 4);
                header.height = be(bytes, pos + 8, 4);
                header.bits = 24;
                header.bufferBytes = be(bytes, pos + 12, 4);
                raw.append(header);
            }
            pos += size;
            break;
        default:
            pos += qMin(size, end - pos);
            break;
        }
        if (pos > bytes.size()) {
            found.cut = true;
            return found;
        }
    }
    found.complete = pos == end;
    return found;
}

// What FreeImage's reader allocates and reads besides the picture and its
// thumbnails, from the sizes a PSD file (or a TIFF's Photoshop resources)
// declares.
struct PictureSections {
    qint64 tableBytes = 0; // the colour data, the resources kept and the row tables
    bool cut = false;      // a section, the rows' table or the rows end past the file
    bool damaged = false;  // the reader would fail (or overrun its buffers) on the rows
};

// A file read forward in blocks of 64 KB, a number or a run of bytes at a
// time; the picture data of a large PSD is walked so without being held.
class ForwardReader
{
  public:
    ForwardReader(QFile &file, qint64 at) : m_file(file), m_at(at) {}
    // A big-endian number of 1 to 4 bytes; -1 past the end of the file.
    qint64 number(int bytes)
    {
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i) {
            if (!fill())
                return -1;
            value = value << 8 | quint8(m_block[m_pos++]);
        }
        return value;
    }
    // Steps over bytes; false past the end of the file.
    bool skip(qint64 bytes)
    {
        while (bytes > 0) {
            if (!fill())
                return false;
            const qint64 step = qMin<qint64>(bytes, m_block.size() - m_pos);
            m_pos += step;
            bytes -= step;
        }
        return true;
    }

  private:
    bool fill()
    {
        if (m_pos < m_block.size())
            return true;
        if (!m_file.seek(m_at))
            return false;
        m_block = m_file.read(64 * 1024);
        m_at += m_block.size();
        m_pos = 0;
        return !m_block.isEmpty();
    }

    QFile &m_file;
    qint64 m_at;
    QByteArray m_block;
    qsizetype m_pos = 0;
};

// Whether each run-length row of a PSD unpacks within itself and within the
// row FreeImage unpacks it into: a packet that claims more bytes than are left
// of its row, or that would write past the row's end, makes the reader copy
// from or to outside its buffers. sizes reads the rows' sizes (sizeBytes
// each), data their bytes.
bool PsdRows_AreSound(ForwardReader &sizes, ForwardReader &data, int sizeBytes, qint64 rows, qint64 lineSize)
{
    for (qint64 r = 0; r < rows; ++r) {
        qint64 left = sizes.number(sizeBytes), written = 0;
        if (left < 0)
            return false;
        while (left > 0) {
            const qint64 head = data.number(1);
            if (head < 0)
                return false;
            --left;
            if (head == 128)
                continue;
            const qint64 count = head < 128 ? head + 1 : 257 - head;
            const qint64 taken = head < 128 ? count : 1;
            if (taken > left || written + count > lineSize || !data.skip(taken))
                return false;
            left -= taken;
            written += count;
        }
    }
    return true;
}

// The header of a PSD file ("8BPS", version, six reserved bytes, channels,
// height, width, bits a channel, colour mode), then its sections as
// FreeImage's reader takes them: the colour-mode data (allocated at its
// declared size), the image resources (walked as above: the thumbnails,
// which FreeImage decodes even when it is asked for the header alone, and
// the resources it keeps), the layers (stepped over) and the pixel data,
// raw or run-length rows with a table of every row's size ahead of them
// (allocated for every channel, 2 + 4 bytes a row in a PSD, 4 in a large
// document, and a buffer of the longest row). Every section must lie in the
// file and the resources must add up to their declared length; run-length
// rows must unpack within their rows. A JPEG thumbnail is decoded from the
// file as it comes, to its end marker, whatever the sizes in the headers say:
// it is given as the rest of the file (as far as the budget of one read), a
// view into rest, which holds the file from its resources on.
bool PsdHeader_Get(const QString &host, PictureHeader &header, QByteArray &rest,
                   QList<QByteArray> &thumbnails, QList<PictureHeader> &rawThumbnails,
                   PictureSections &sections)
{
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto be = bigEndianNumber;
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("8BPS"))
        return false;
    const qint64 version = be(head, 4, 2);
    const qint64 channels = be(head, 12, 2), depth = be(head, 22, 2), mode = be(head, 24, 2);
    header.height = be(head, 14, 4);
    header.width = be(head, 18, 4);
    header.bits = int(qMin<qint64>(channels * depth, 1 << 16));
    // FreeImage reads versions 1 (a PSD) and 2 (a large document); a file
    // holds 1 to 56 channels.
    if ((version != 1 && version != 2) || channels < 1 || channels > 56)
        return false;
    const qint64 fileBytes = file.size();
    const auto sectionAt = [&](qint64 at, int bytes) -> qint64 {
        if (at + bytes > fileBytes || !file.seek(at)) {
            sections.cut = true;
            return -1;
        }
        return be(file.read(bytes), 0, bytes);
    };
    // The colour-mode data, a signed length to FreeImage.
    const qint64 colourBytes = qint64(qint32(quint32(be(head, 26, 4))));
    const qint64 resourcesAt = 30 + qMax<qint64>(colourBytes, 0);
    sections.tableBytes += qMax<qint64>(colourBytes, 0);
    const qint64 length = qint64(qint32(quint32(qMax<qint64>(sectionAt(resourcesAt, 4), 0))));
    if (sections.cut)
        return true;
    if (length < 0) {
        sections.damaged = true;
        return true;
    }
    // The file from the resources on: a thumbnail's header is read from the
    // file even where the resource or the section that holds it runs out,
    // and the thumbnails are measured even in a file that ends in them.
    rest = file.read(qMin(fileBytes - (resourcesAt + 4), PictureBudget_Bytes));
    const PhotoshopResources resources = PhotoshopResources_Walk(
        rest, qMin(length, qint64(rest.size())),
        [&](qint64 at) {
            thumbnails.append(QByteArray::fromRawData(rest.constData() + at, qsizetype(rest.size() - at)));
        },
        rawThumbnails);
    sections.tableBytes += resources.allocated;
    if (resourcesAt + 4 + length > fileBytes) {
        sections.cut = true;
        return true;
    }
    if (length > rest.size()) {
        sections.tableBytes += length; // resources past the budget of one read are not walked whole
        return true;
    }
    if (resources.cut || !resources.complete) {
        sections.cut = resources.cut;
        sections.damaged = !resources.cut;
        return true;
    }
    // The layers, stepped over; their length takes 4 bytes in a PSD, 8 in a
    // large document.
    const qint64 layersAt = resourcesAt + 4 + length;
    const int lengthBytes = version == 1 ? 4 : 8;
    quint64 layerBytes = 0;
    if (layersAt + lengthBytes > fileBytes || !file.seek(layersAt)) {
        sections.cut = true;
        return true;
    }
    for (const char c : file.read(lengthBytes))
        layerBytes = layerBytes << 8 | quint8(c);
    if (layerBytes > quint64(fileBytes)) {
        sections.cut = true;
        return true;
    }
    const qint64 dataAt = layersAt + lengthBytes + qint64(layerBytes);
    const qint64 compression = sectionAt(dataAt, 2);
    if (sections.cut)
        return true;
    // The channels read: one for the one-channel modes (and a multichannel
    // picture of fewer than three), else up to four; none for a mode
    // FreeImage does not read.
    qint64 read = 0;
    if (mode == 0 || mode == 1 || mode == 2 || mode == 8 || (mode == 7 && channels < 3))
        read = 1;
    else if (mode == 3 || mode == 4 || mode == 7 || mode == 9)
        read = qMin<qint64>(channels, 4);
    const qint64 lineSize = depth == 1 ? (header.width + 7) / 8 : header.width * (depth / 8);
    sections.tableBytes += lineSize;
    if (compression == 0) {
        if (double(dataAt + 2) + double(read) * double(header.height) * double(lineSize) > double(fileBytes))
            sections.cut = true;
        return true;
    }
    if (compression != 1 || depth > 16) {
        sections.damaged = true;
        return true;
    }
    // The rows' sizes, for every channel; then the rows of the channels read.
    const qint64 rows = channels * header.height;
    const int sizeBytes = version == 1 ? 2 : 4;
    sections.tableBytes += rows * (version == 1 ? 6 : 4);
    const qint64 tableAt = dataAt + 2, rowsAt = tableAt + rows * sizeBytes;
    if (sections.tableBytes > PictureBudget_Bytes)
        return true;
    if (rowsAt > fileBytes) {
        sections.cut = true;
        return true;
    }
    ForwardReader sizes(file, tableAt);
    qint64 longest = 0, readBytes = 0;
    for (qint64 r = 0; r < rows; ++r) {
        const qint64 size = sizes.number(sizeBytes);
        longest = qMax(longest, size);
        readBytes += r < read * header.height ? size : 0;
    }
    sections.tableBytes += longest;
    if (sections.tableBytes > PictureBudget_Bytes)
        return true;
    if (rowsAt + readBytes > fileBytes) {
        sections.cut = true;
        return true;
    }
    QFile rowFile(host);
    if (!rowFile.open(QIODevice::ReadOnly)) {
        sections.cut = true;
        return true;
    }
    ForwardReader rowSizes(file, tableAt), rowData(rowFile, rowsAt);
    sections.damaged = !PsdRows_AreSound(rowSizes, rowData, sizeBytes, read * header.height, lineSize);
    return true;
}

bool DdsPictureHeader_Get(const QString &host, PictureHeader &header)
{
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    double dataSize = 0;
    return DdsHeader_Get(file.read(128), header.width, header.height, header.bits, dataSize);
}

// The thumbnails of a TIFF file, which FreeImage decodes along with its
// first page even when it is asked for the header alone: the picture of the
// next directory when the first carries Exif tags, the first of its
// sub-directories (tag 330), and the thumbnails among its Photoshop
// resources (tag 34377: ids 1033 and 1036, as in a PSD file). FreeImage
// takes the first of these it finds; every one there is is measured, a
// directory by its width, height, bits a sample and samples a pixel. A JPEG
// thumbnail among the resources is given to the end of its tag's data.
// A tiled directory is measured by the whole tiles that cover it: FreeImage
// allocates a buffer of one tile and libtiff decodes every tile whole, however
// little of it lies within the picture, so a picture of a few pixels may
// claim tiles of gigabytes. tiles is set to what the first directory's tiles
// cover (0 x 0 when it is not tiled); sections to what the Photoshop
// resources allocate, damaged when a resource's header runs past them.
void TiffThumbnails_Get(const QString &host, QList<QByteArray> &thumbnails,
                        QList<PictureHeader> &rawThumbnails, PictureHeader &tiles, PictureSections &sections)
{
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray head = file.read(16);
    if (head.size() < 8 || (!head.startsWith("II") && !head.startsWith("MM")))
        return;
    const bool little = head.startsWith("II");
    // An unsigned number of 1 to 8 bytes in the file's byte order; 0 out of range.
    const auto number = [little](const QByteArray &b, qint64 at, int bytes) -> quint64 {
        if (at < 0 || at + bytes > b.size())
            return 0;
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = little ? value | quint64(quint8(b[at + i])) << (8 * i) : value << 8 | quint8(b[at + i]);
        return value;
    };
    const quint64 magic = number(head, 2, 2);
    const bool big = magic == 43; // BigTIFF: 8-byte counts and offsets
    if ((magic != 42 && !big) || (big && head.size() < 16))
        return;
    const int offsetBytes = big ? 8 : 4;
    const int entryBytes = big ? 20 : 12;
    const qint64 fileBytes = file.size();
    const auto readAt = [&file, fileBytes](quint64 at, qint64 bytes) -> QByteArray {
        if (at >= quint64(fileBytes) || bytes <= 0 || !file.seek(qint64(at)))
            return QByteArray();
        return file.read(qMin(bytes, fileBytes - qint64(at)));
    };
    struct Entry {
        quint64 type = 0, count = 0;
        QByteArray value; // the entry's value field: the data, or where they are
    };
    const auto typeBytes = [](quint64 type) -> int {
        switch (type) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1;
        case 3:
        case 8:
            return 2;
        case 4:
        case 9:
        case 11:
        case 13:
            return 4;
        case 5:
        case 10:
        case 12:
        case 16:
        case 17:
        case 18:
            return 8;
        default:
            return 0;
        }
    };
    // The entry's data, read from the file when they do not fit its value field.
    const auto data = [&](const Entry &entry, qint64 most) -> QByteArray {
        const int size = typeBytes(entry.type);
        if (size == 0 || entry.count == 0)
            return QByteArray();
        const qint64 total = qint64(qMin(entry.count, quint64(1) << 40)) * size;
        const qint64 bytes = qMin(total, most);
        if (total <= offsetBytes)
            return entry.value.left(bytes);
        return readAt(number(entry.value, 0, offsetBytes), bytes);
    };
    // The index-th value of an integer entry, fallback when it has none.
    const auto integer = [&](const QHash<quint16, Entry> &ifd, quint16 tag, quint64 fallback) -> quint64 {
        const auto it = ifd.constFind(tag);
        if (it == ifd.cend())
            return fallback;
        const int size = typeBytes(it->type);
        if (size == 0)
            return fallback;
        const QByteArray bytes = data(*it, size);
        return bytes.size() == size ? number(bytes, 0, size) : fallback;
    };
    const auto readIfd = [&](quint64 at, quint64 *next) {
        QHash<quint16, Entry> ifd;
        const QByteArray countBytes = readAt(at, big ? 8 : 2);
        if (countBytes.size() != (big ? 8 : 2))
            return ifd;
        const quint64 count = number(countBytes, 0, big ? 8 : 2);
        if (count == 0 || count > 0xFFFF)
            return ifd;
        const qint64 tableBytes = qint64(count) * entryBytes;
        const QByteArray table = readAt(at + countBytes.size(), tableBytes + offsetBytes);
        for (qint64 i = 0; i < qint64(count) && (i + 1) * entryBytes <= table.size(); ++i) {
            const qint64 e = i * entryBytes;
            Entry entry;
            entry.type = number(table, e + 2, 2);
            entry.count = number(table, e + 4, big ? 8 : 4);
            entry.value = table.mid(e + (big ? 12 : 8), offsetBytes);
            const quint16 tag = quint16(number(table, e, 2));
            if (!ifd.contains(tag)) // the first of the same tag counts
                ifd.insert(tag, entry);
        }
        if (next)
            *next = table.size() == tableBytes + offsetBytes ? number(table, tableBytes, offsetBytes) : 0;
        return ifd;
    };
    // The picture of a directory: its width and height, or, when it is tiled
    // (either tile size given), the whole tiles across and down. A zero tile
    // size is refused by libtiff.
    const auto pictureOf = [&](const QHash<quint16, Entry> &ifd, bool tiledOnly) {
        PictureHeader picture;
        picture.width = qint64(qMin<quint64>(integer(ifd, 256, 0), 0xFFFFFFFF));
        picture.height = qint64(qMin<quint64>(integer(ifd, 257, 0), 0xFFFFFFFF));
        picture.bits =
            int(qMin<quint64>(integer(ifd, 258, 1) * qMin<quint64>(integer(ifd, 277, 1), 0xFFFF), 1 << 16));
        const bool tiled = ifd.contains(322) || ifd.contains(323);
        const quint64 tileWidth = qMin<quint64>(integer(ifd, 322, 0), 0xFFFFFFFF);
        const quint64 tileLength = qMin<quint64>(integer(ifd, 323, 0), 0xFFFFFFFF);
        if (tiled && tileWidth > 0 && tileLength > 0) {
            // Sizes and tiles of at most 32 bits: whole tiles of at most 33.
            const auto covered = [](qint64 size, quint64 tile) {
                return qint64((quint64(qMax<qint64>(size, 1)) + tile - 1) / tile * tile);
            };
            picture.width = covered(picture.width, tileWidth);
            picture.height = covered(picture.height, tileLength);
        } else if (tiledOnly) {
            return PictureHeader();
        }
        return picture;
    };
    const auto measureIfd = [&](quint64 at) {
        const QHash<quint16, Entry> ifd = readIfd(at, nullptr);
        if (!ifd.contains(256) || !ifd.contains(257))
            return;
        rawThumbnails.append(pictureOf(ifd, false));
    };

    quint64 next = 0;
    const QHash<quint16, Entry> first = readIfd(big ? number(head, 8, 8) : number(head, 4, 4), &next);
    tiles = pictureOf(first, true);
    if (first.contains(34665) && next != 0)
        measureIfd(next);
    if (first.contains(330) && integer(first, 330, 0) != 0)
        measureIfd(integer(first, 330, 0));
    if (first.contains(34377)) {
        // libtiff gives the block as bytes whatever integer type it is
        // stored in, one value a byte.
        const Entry block = first.value(34377);
        const int valueBytes = typeBytes(block.type);
        const bool wide = block.type == 3 || block.type == 4 || block.type == 8 || block.type == 9 ||
                          block.type == 16 || block.type == 17;
        QByteArray resources;
        if (wide) {
            const QByteArray values = data(block, PictureBudget_Bytes * valueBytes);
            resources.reserve(values.size() / valueBytes);
            for (qint64 at = 0; at + valueBytes <= values.size(); at += valueBytes)
                resources.append(char(number(values, at, valueBytes)));
        } else {
            resources = data(block, PictureBudget_Bytes);
        }
        const PhotoshopResources walked = PhotoshopResources_Walk(
            resources, resources.size(), [&](qint64 at) { thumbnails.append(resources.mid(at)); },
            rawThumbnails);
        sections.tableBytes += walked.allocated;
        sections.damaged = walked.cut;
    }
}

// Why the last read failed ("" after one that succeeded).
QString &LastReadError()
{
    static QString text;
    return text;
}

bool readFailed(const QString &text)
{
    LastReadError() = text;
    return false;
}

// The picture's format and its declared size, never decoding a pixel: the
// program's own reading of the headers FreeImage reads only by decoding
// (JPEG, GIF, DDS) or without checking them (ICO), FreeImage's header-only
// read for the rest. A format that cannot be measured so is not read. Sets
// LastReadError on failure.
bool measure(const QString &programPath, const QString &host, FREE_IMAGE_FORMAT &format, PictureHeader &header)
{
    const QString name = Path_GetFileName(programPath);
    if (host.isEmpty() || !QFileInfo(host).isFile())
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' was not found."));
    // A file the user may not read is not a damaged picture: say why.
    QFile probe(host);
    if (!probe.open(QIODevice::ReadOnly))
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' could not be opened: ") + probe.errorString() +
                          QLatin1Char('.'));
    probe.close();
    if (!fi())
        return readFailed(QStringLiteral("The picture library (FreeImage) could not be loaded."));
    const QByteArray encoded = QFile::encodeName(host);
    format = fn().GetFileType(encoded.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = fn().GetFIFFromFilename(encoded.constData());
    const QString unreadable = QLatin1Char('\'') + name + QStringLiteral("' is not a picture the program can read.");
    if (format == FIF_UNKNOWN || !fn().FIFSupportsReading(format))
        return readFailed(unreadable);
    // The header readers below and the cut checks read these formats whole:
    // a file larger than the budget of one read (a picture within the budget
    // is far smaller) is refused before a byte of it is read.
    const bool readWhole = format == FIF_JPEG || format == FIF_GIF || format == FIF_ICO || format == FIF_TARGA;
    const qint64 fileBytes = QFileInfo(host).size();
    if (readWhole && fileBytes > PictureBudget_Bytes)
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' is too large to read: the file holds ") +
                          QString::number(fileBytes / (1024 * 1024)) + QStringLiteral(" MB (at most ") +
                          QString::number(PictureBudget_Bytes / (1024 * 1024)) + QStringLiteral(" MB)."));
    bool known = false;
    PictureHeader tiles;          // what a tiled TIFF's tiles cover
    QByteArray psdRest;           // a PSD file from its resources on
    QList<QByteArray> thumbnails; // JPEG pictures decoded along with the picture (some views into psdRest)
    QList<PictureHeader> rawThumbnails; // and pictures of raw pixels
    PictureSections sections;           // what a PSD's sections (a TIFF's resources) take
    const auto tooComplex = [&name](const QString &what, qint64 scans) {
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' is too complex to read: ") + what +
                          QStringLiteral(" holds ") + QString::number(scans) + QStringLiteral(" scans (at most ") +
                          QString::number(JpegScans_Maximum) + QStringLiteral(")."));
    };
    // Thumbnails are decoded with the picture, and a thumbnail's own Exif
    // thumbnail with it in turn, each kept by the one that holds it: every
    // one keeps to the limits of a picture, and all of them together to the
    // budget of one. Each is a part of the one before, so the walk ends.
    qint64 thumbnailPixels = 0, thumbnailBytes = 0, thumbnailsWalked = 0;
    const auto withinBudget = [&](const PictureHeader &small) {
        if (small.width < 1 || small.height < 1)
            return true;
        if (!Picture_Size_IsWithinBudget(small.width, small.height, small.bits))
            return readFailed(QLatin1Char('\'') + name + QStringLiteral("' is too large to read: its thumbnail claims ") +
                              QString::number(small.width) + QStringLiteral(" x ") + QString::number(small.height) +
                              QStringLiteral(" pixels (at most ") +
                              QString::number(PictureBudget_Pixels / (1024 * 1024)) + QStringLiteral(" megapixels)."));
        thumbnailPixels += small.width * small.height;
        thumbnailBytes += small.width * small.height * qMax(32, small.bits) / 8 + small.bufferBytes;
        if (thumbnailPixels > PictureBudget_Pixels)
            return readFailed(
                QLatin1Char('\'') + name + QStringLiteral("' is too large to read: its thumbnails claim ") +
                QString::number(thumbnailPixels) + QStringLiteral(" pixels together (at most ") +
                QString::number(PictureBudget_Pixels / (1024 * 1024)) + QStringLiteral(" megapixels)."));
        if (thumbnailBytes > PictureBudget_Bytes)
            return readFailed(
                QLatin1Char('\'') + name + QStringLiteral("' is too large to read: its thumbnails need ") +
                QString::number(thumbnailBytes / (1024 * 1024)) + QStringLiteral(" MB (at most ") +
                QString::number(PictureBudget_Bytes / (1024 * 1024)) + QStringLiteral(" MB)."));
        return true;
    };
    // What the reader allocates besides the picture and its thumbnails
    // keeps to the budget of one read, and what it reads lies in the file.
    const auto sectionsMeasured = [&]() -> bool {
        if (sections.cut)
            return readFailed(QLatin1Char('\'') + name +
                              QStringLiteral("' is damaged: it ends before its picture data."));
        if (sections.tableBytes > PictureBudget_Bytes)
            return readFailed(
                QLatin1Char('\'') + name +
                QStringLiteral("' is too large to read: its colour data, resources and row tables need ") +
                QString::number(sections.tableBytes / (1024 * 1024)) + QStringLiteral(" MB (at most ") +
                QString::number(PictureBudget_Bytes / (1024 * 1024)) + QStringLiteral(" MB)."));
        if (sections.damaged)
            return readFailed(QLatin1Char('\'') + name +
                              QStringLiteral("' could not be read: the picture is damaged."));
        return true;
    };
    // Measures the thumbnails listed so far, and those within them, and
    // releases them.
    const auto thumbnailsMeasured = [&]() -> bool {
        for (const PictureHeader &raw : std::as_const(rawThumbnails))
            if (!withinBudget(raw))
                return false;
        rawThumbnails.clear();
        for (qsizetype i = 0; i < thumbnails.size(); ++i) {
            const QByteArray thumbnail = thumbnails.at(i);
            PictureHeader small;
            if (JpegFrame_Get(thumbnail, small) && !withinBudget(small))
                return false;
            const JpegScans inner = JpegScans_Get(thumbnail);
            if (inner.count > JpegScans_Maximum)
                return tooComplex(QStringLiteral("its thumbnail"), inner.count);
            // Walking them costs what they hold, each thumbnail within another
            // once more: so much as the budget of one read at most.
            thumbnailsWalked += inner.walked;
            if (thumbnailsWalked > PictureBudget_Bytes)
                return readFailed(QLatin1Char('\'') + name +
                                  QStringLiteral("' is too complex to read: its thumbnails run to ") +
                                  QString::number(thumbnailsWalked / (1024 * 1024)) +
                                  QStringLiteral(" MB together (at most ") +
                                  QString::number(PictureBudget_Bytes / (1024 * 1024)) + QStringLiteral(" MB)."));
            thumbnails += inner.thumbnails;
            thumbnails[i] = QByteArray(); // measured
        }
        thumbnails.clear();
        return true;
    };
    if (format == FIF_JPEG) {
        known = JpegHeader_Get(host, header);
    } else if (format == FIF_GIF) {
        known = GifHeader_Get(host, header);
    } else if (format == FIF_DDS) {
        known = DdsPictureHeader_Get(host, header);
    } else if (format == FIF_ICO) {
        known = IcoHeader_Get(host, header);
    } else if (format == FIF_PSD) {
        known = PsdHeader_Get(host, header, psdRest, thumbnails, rawThumbnails, sections);
    } else if (fn().FIFSupportsNoPixels(format)) {
        // FreeImage's header-only read of a TIFF decodes its thumbnails.
        if (format == FIF_TIFF) {
            TiffThumbnails_Get(host, thumbnails, rawThumbnails, tiles, sections);
            if (!thumbnailsMeasured() || !sectionsMeasured())
                return false;
        }
        Bitmap head(fn().Load(format, encoded.constData(), FIF_LOAD_NOPIXELS));
        if (head) {
            header.width = fn().GetWidth(head.get());
            header.height = fn().GetHeight(head.get());
            header.bits = int(fn().GetBPP(head.get()));
            known = true;
        }
    } else {
        return readFailed(unreadable);
    }
    if (!known || header.width < 1 || header.height < 1)
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' is damaged: its size cannot be read."));
    if (!Picture_Size_IsWithinBudget(header.width, header.height, header.bits))
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' is too large to read: ") +
                          QString::number(header.width) + QStringLiteral(" x ") + QString::number(header.height) +
                          QStringLiteral(" pixels (at most ") + QString::number(PictureBudget_Pixels / (1024 * 1024)) +
                          QStringLiteral(" megapixels)."));
    // A picture within the budget may still lie in tiles beyond it.
    if (tiles.width > 0 && !Picture_Size_IsWithinBudget(tiles.width, tiles.height, tiles.bits))
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' is too large to read: its tiles cover ") +
                          QString::number(tiles.width) + QStringLiteral(" x ") + QString::number(tiles.height) +
                          QStringLiteral(" pixels (at most ") + QString::number(PictureBudget_Pixels / (1024 * 1024)) +
                          QStringLiteral(" megapixels)."));
    JpegScans jpeg;
    if (PictureFileIsCut(host, format, jpeg))
        return readFailed(QLatin1Char('\'') + name + QStringLiteral("' is damaged: it ends before its picture data."));
    if (jpeg.count > JpegScans_Maximum)
        return tooComplex(QStringLiteral("it"), jpeg.count);
    thumbnails += jpeg.thumbnails;
    return thumbnailsMeasured() && sectionsMeasured();
}

// The picture decoded after it was measured. sizeHint > 0 lets a JPEG decode
// at 1/2, 1/4 or 1/8 of its size, never below the hint's width and height.
Bitmap load(const QString &programPath, const QSize &sizeHint = QSize())
{
    const QString host = HostPath_FromProgramPath(programPath);
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    PictureHeader header;
    if (!measure(programPath, host, format, header))
        return nullptr;
    int flags = 0;
    if (format == FIF_JPEG && sizeHint.width() > 0 && sizeHint.height() > 0) {
        // FreeImage picks the largest divisor d of 2, 4, 8 with the longer
        // side / d at least the requested size: ask for the longer side over
        // the largest divisor that keeps both sides at the hint or above.
        int divisor = 8;
        while (divisor > 1 && (header.width < qint64(divisor) * sizeHint.width() ||
                               header.height < qint64(divisor) * sizeHint.height()))
            divisor /= 2;
        if (divisor > 1)
            flags = int(qMax(header.width, header.height) / divisor) << 16;
    }
    const QByteArray encoded = QFile::encodeName(host);
    Bitmap bitmap(fn().Load(format, encoded.constData(), flags));
    const QString name = Path_GetFileName(programPath);
    if (!bitmap) {
        readFailed(QLatin1Char('\'') + name + QStringLiteral("' could not be read: the picture is damaged."));
        return nullptr;
    }
    // What was decoded keeps to the budget too, whatever the header said.
    if (!Picture_Size_IsWithinBudget(fn().GetWidth(bitmap.get()), fn().GetHeight(bitmap.get()),
                                     int(fn().GetBPP(bitmap.get())))) {
        readFailed(QLatin1Char('\'') + name + QStringLiteral("' is too large to read."));
        return nullptr;
    }
    return bitmap;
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
    lib.file.Set(name, version);
    lib.told = false;
}

bool Picture_Size_IsWithinBudget(qint64 width, qint64 height, int bitsPerPixel)
{
    if (width < 1 || height < 1 || width > PictureBudget_Pixels || height > PictureBudget_Pixels)
        return false;
    const qint64 pixels = width * height;
    if (pixels > PictureBudget_Pixels)
        return false;
    // Every picture becomes 32 bits a pixel on its way to the program.
    const qint64 bytes = pixels * qMax(32, bitsPerPixel) / 8;
    return bytes <= PictureBudget_Bytes;
}

QString FreeImage_LastReadError()
{
    return LastReadError();
}

bool FreeImage_File_Measure(const QString &programPath, QSize &size)
{
    LastReadError().clear();
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    PictureHeader header;
    if (!measure(programPath, HostPath_FromProgramPath(programPath), format, header))
        return false;
    size = QSize(int(header.width), int(header.height));
    return true;
}

bool FreeImage_File_Read(const QString &programPath, QImage &image)
{
    LastReadError().clear();
    Bitmap bitmap = load(programPath);
    if (!bitmap)
        return false;
    QImage read = toImage(bitmap.get());
    if (read.isNull())
        return readFailed(QLatin1Char('\'') + Path_GetFileName(programPath) +
                          QStringLiteral("' could not be read: there is not enough memory."));
    image = read;
    return true;
}

bool FreeImage_File_ReadScaled(const QString &programPath, int width, int height, QImage &image, bool bicubic)
{
    LastReadError().clear();
    if (width < 1 || height < 1)
        return readFailed(QLatin1Char('\'') + Path_GetFileName(programPath) +
                          QStringLiteral("' has no size to be shown at."));
    Bitmap bitmap = load(programPath, QSize(width, height));
    if (!bitmap)
        return false;
    if (int(fn().GetWidth(bitmap.get())) != width || int(fn().GetHeight(bitmap.get())) != height)
        bitmap = Bitmap(fn().Rescale(bitmap.get(), width, height, bicubic ? FILTER_BICUBIC : FILTER_BOX));
    QImage read = bitmap ? toImage(bitmap.get()) : QImage();
    if (read.isNull())
        return readFailed(QLatin1Char('\'') + Path_GetFileName(programPath) +
                          QStringLiteral("' could not be read: there is not enough memory."));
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
