#pragma once
// Saving pictures: PNG, BMP and JPEG through Qt, TIFF through libtiff (RGB or
// RGBA, LZW compression, resolution tags in pixels per inch). A save writes
// to a temporary file beside the target and renames it, so a failed save
// leaves an existing file as it was.

#include <QImage>
#include <QString>

namespace framework {

enum class PictureFormat { PNG, BMP, JPEG, TIFF };

struct PictureSaveOptions {
    int jpegQuality = 90;  // 0..100
    double dpi = 72.0;     // stored in PNG, JPEG, BMP and TIFF where the format has room
    // TIFF layout: 3 samples writes RGB and drops an alpha channel (0: RGB
    // or RGBA as the picture has alpha); rows per strip (0: libtiff's choice).
    int tiffSamples = 0;
    int tiffRowsPerStrip = 0;
};

// False (with `error` filled when given) when the file could not be written.
bool SavePicture(const QImage& picture, const QString& path, PictureFormat format,
                 const PictureSaveOptions& options = {}, QString* error = nullptr);

// The TIFF writer alone, writing `path` directly.
bool WriteTiff(const QImage& picture, const QString& path, double dpi, QString* error = nullptr);
// The same with the TIFF layout of `options` (its dpi included).
bool WriteTiff(const QImage& picture, const QString& path, const PictureSaveOptions& options,
               QString* error = nullptr);

}  // namespace framework
