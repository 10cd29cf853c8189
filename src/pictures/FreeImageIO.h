#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Picture files read and written through FreeImage. Paths are program paths;
// every format FreeImage knows is read (the format taken from the file's
// content, else from its name) and written (the format taken from the name).
// A written file replaces its target only once it is complete.
// The library is loaded at the first picture call; when it cannot be, the
// user is told once and every read and save fails.

// The library file to load ("freeimage", version 3 unless set); the next
// picture call loads it anew. Tests use it for a missing library.
void FreeImage_Library_Set(const QString &name, int version);

// Pictures come from add-ons and are measured before they are decoded: the
// size their header declares must keep to a budget of 64 megapixels and 512
// MB at 32 bits a pixel (more bits a pixel count as they are), so that no
// read takes more memory than that. A picture above it is a failed read; so
// is a picture file that ends before its data (BMP, JPEG, TGA, DDS), a JPEG of
// more than 500 scans (each a pass over the whole picture), a TIFF whose tiles
// cover more than the budget (each tile is allocated and decoded whole), and
// one in a format whose size cannot be read without decoding it. The
// thumbnails FreeImage decodes along with a picture are measured too: a
// JPEG's Exif thumbnail, the thumbnail resources of a PSD and of a TIFF's
// Photoshop tag, a TIFF's first sub-directory and the directory after its
// Exif tags, and the Exif thumbnail of any of these in turn. Each keeps to the
// limits of a picture (its tiles, its scans), all of them together to the
// budget of one picture, and the bytes walked to find them to 512 MB. What
// the reader allocates besides (a PSD's colour data, the resources it keeps,
// its tables of run-length rows; a TIFF's Photoshop resources) keeps to 512
// MB as well; a PSD whose sections or rows end past the file is damaged, and
// so is one whose run-length rows would unpack outside themselves.
constexpr qint64 PictureBudget_Pixels = 64 * 1024 * 1024;
constexpr qint64 PictureBudget_Bytes = 512 * 1024 * 1024;
bool Picture_Size_IsWithinBudget(qint64 width, qint64 height, int bitsPerPixel);

// Why the last read or measure failed, one sentence naming the file ("" after
// one that succeeded), for the message the caller shows.
QString FreeImage_LastReadError();

// The size a picture file declares, read from its header alone: False, with
// the reason, for every file the reads below refuse before decoding.
bool FreeImage_File_Measure(const QString &programPath, QSize &size);
// False on any failure (missing file, unknown format, a damaged picture, a
// picture above the budget); the image is then left as it was.
bool FreeImage_File_Read(const QString &programPath, QImage &image);
// Read and rescaled to exactly width x height pixels with the box filter (or
// bicubic). A big JPEG is decoded at 1/2, 1/4 or 1/8 of its size first, never
// below the size asked for.
bool FreeImage_File_ReadScaled(const QString &programPath, int width, int height, QImage &image,
                               bool bicubic = false);
// JPEG at the best quality; a format that cannot hold the image's depth gets
// the nearest it can. False when nothing was written (a read-only target,
// a full disk, an unknown extension).
bool FreeImage_File_Write(const QImage &image, const QString &programPath);

// The size a picture is written at under a maximum width (0 or less: no
// limit): a wider picture gets the maximum width and the height that keeps
// its true proportions, rounded to the nearest pixel (halves to even).
QSize Picture_ScaledSize_Get(const QSize &size, int maximumWidth);
// Writes the picture scaled down (bicubic) to the maximum width: as JPEG at
// the best quality when asJpeg, else in the format of the path's extension
// with that format's defaults. False when nothing was written.
bool Picture_Write_Scaled(const QImage &picture, const QString &programPath, int maximumWidth, bool asJpeg);

// Writes a picture scaled down to the program's maximum picture width
// (MaxPictureWidth). The extension "jpg" exactly gives JPEG at the best
// quality; any other, "JPG" too, the format named by the extension with its
// default settings. Some callers pass a third argument; it is not read.
// True when the file was written.
bool PictureObject_SaveToImageFile(const QImage &picture, const QString &programPath, int unused = 0);
