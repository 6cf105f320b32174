#pragma once
// Saving pictures: PNG, BMP and JPEG through Qt, TIFF through libtiff (RGB or
// RGBA, LZW compression, resolution tags in pixels per inch). Every format is
// encoded in memory and written by the kit's whole-file writer
// (WriteFileWhole): a failed or interrupted save leaves an existing file as
// it was, a link is written through and the file keeps its permissions.

#include "framework/whole_file_writer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace framework {

enum class PictureFormat { PNG, BMP, JPEG, TIFF };

// The format a file name asks for by its extension, letter case ignored:
// ".png", ".tif" or ".tiff", ".bmp", ".jpg" or ".jpeg"; any other is JPEG.
PictureFormat PictureFormatOfName(const QString& path);

struct PictureSaveOptions {
    int jpegQuality = 90;  // 0..100
    double dpi = 72.0;     // stored in PNG, JPEG, BMP and TIFF where the format has room
    // TIFF layout: 3 samples writes RGB and drops an alpha channel (0: RGB
    // or RGBA as the picture has alpha); rows per strip (0: libtiff's choice).
    int tiffSamples = 0;
    int tiffRowsPerStrip = 0;
    // TIFF Software and ImageDescription tags; empty: not written.
    QString tiffSoftware = QString();
    QString tiffDescription = QString();
};

// False (with `error` filled when given) when the file could not be written.
bool SavePicture(const QImage& picture, const QString& path, PictureFormat format,
                 const PictureSaveOptions& options = {}, QString* error = nullptr);
// The same with the write's failure whole (WriteFileWhole); a picture that
// could not be encoded gives `failure->error` 0 and the encoder's reason.
bool SavePicture(const QImage& picture, const QString& path, PictureFormat format,
                 const PictureSaveOptions& options, WriteFailure* failure);
// The encoding alone: the file's bytes, or an empty array with `failure`
// filled as SavePicture fills it for a picture it could not encode.
QByteArray EncodePicture(const QImage& picture, PictureFormat format, const PictureSaveOptions& options,
                         WriteFailure* failure);

// The TIFF encoder alone: the file's bytes, or an empty array (with `error`
// filled when given).
QByteArray EncodeTiff(const QImage& picture, double dpi, QString* error = nullptr);
// The same with the TIFF layout of `options` (its dpi included).
QByteArray EncodeTiff(const QImage& picture, const PictureSaveOptions& options, QString* error = nullptr);

}  // namespace framework
