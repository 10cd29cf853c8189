#pragma once

#include <QImage>
#include <QString>

// Picture files read and written through FreeImage. Paths are program paths;
// every format FreeImage knows is read (the format taken from the file's
// content, else from its name) and written (the format taken from the name).
// A written file replaces its target only once it is complete.

// False on any failure (missing file, unknown format, a damaged picture);
// the image is then left as it was.
bool FreeImage_File_Read(const QString &programPath, QImage &image);
// Read and rescaled to exactly width x height pixels with the box filter.
bool FreeImage_File_ReadScaled(const QString &programPath, int width, int height, QImage &image);
// JPEG at the best quality; a format that cannot hold the image's depth gets
// the nearest it can. False when nothing was written (a read-only target,
// a full disk, an unknown extension).
bool FreeImage_File_Write(const QImage &image, const QString &programPath);

// Writes a picture in the format of the path's extension, first scaled down
// to the program's maximum picture width (MaxPictureWidth, when above 0)
// keeping its proportions. The numeric argument is not read.
bool PictureObject_SaveToImageFile(const QImage &picture, const QString &programPath, int unused = 0);
