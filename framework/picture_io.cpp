#include "framework/picture_io.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <tiffio.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace framework {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

}  // namespace

bool WriteTiff(const QImage& picture, const QString& path, double dpi, QString* error) {
    PictureSaveOptions options;
    options.dpi = dpi;
    return WriteTiff(picture, path, options, error);
}

bool WriteTiff(const QImage& picture, const QString& path, const PictureSaveOptions& options, QString* error) {
    const double dpi = options.dpi;
    if (picture.isNull()) {
        setError(error, QStringLiteral("The picture is empty."));
        return false;
    }
    const bool alpha = options.tiffSamples != 3 && picture.hasAlphaChannel();
    const QImage img = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif) {
        setError(error, QStringLiteral("The file cannot be created."));
        return false;
    }
    const uint16_t samples = alpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(img.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(img.height()));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(8));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (alpha) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP,
                 options.tiffRowsPerStrip > 0 ? static_cast<uint32_t>(options.tiffRowsPerStrip)
                                              : TIFFDefaultStripSize(tif, 0));
    const size_t rowBytes = static_cast<size_t>(img.width()) * samples;
    std::vector<unsigned char> row(rowBytes);
    bool ok = true;
    for (int y = 0; y < img.height() && ok; ++y) {
        std::memcpy(row.data(), img.constScanLine(y), rowBytes);
        ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    // The last strip and the directory are written by the flush; TIFFClose
    // alone would not report their failure.
    if (ok)
        ok = TIFFFlush(tif) == 1;
    TIFFClose(tif);
    if (!ok)
        setError(error, QStringLiteral("Writing the TIFF data failed."));
    return ok;
}

bool SavePicture(const QImage& picture, const QString& path, PictureFormat format,
                 const PictureSaveOptions& options, QString* error) {
    if (picture.isNull()) {
        setError(error, QStringLiteral("The picture is empty."));
        return false;
    }
    if (format == PictureFormat::TIFF) {
        // libtiff writes a file of its own: a temporary one beside the target.
        const QFileInfo target(path);
        QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.XXXXXX.tmp"));
        tmp.setAutoRemove(true);
        if (!tmp.open()) {
            setError(error, QStringLiteral("The file cannot be created."));
            return false;
        }
        tmp.close();
        tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (!WriteTiff(picture, tmp.fileName(), options, error))
            return false;
        // rename() replaces the old file in one step.
        if (std::rename(QFile::encodeName(tmp.fileName()).constData(),
                        QFile::encodeName(path).constData()) != 0) {
            setError(error, QStringLiteral("The file cannot be replaced."));
            return false;
        }
        tmp.setAutoRemove(false);
        return true;
    }

    QImage img = picture;
    const int dpm = static_cast<int>(std::lround(options.dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    const char* fmt = format == PictureFormat::PNG ? "PNG" : format == PictureFormat::BMP ? "BMP" : "JPEG";
    if (format != PictureFormat::PNG)
        img = img.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, fmt, format == PictureFormat::JPEG ? options.jpegQuality : -1)) {
        setError(error, QStringLiteral("The picture cannot be encoded."));
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, as the text writer: a short write is then seen by write().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

}  // namespace framework
