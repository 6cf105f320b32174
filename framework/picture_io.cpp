/*
 * Turns a QImage into the bytes of a PNG, BMP, JPEG or TIFF file and puts them on disk. The whole
 * file is encoded in memory first, by libtiff through callbacks over a byte buffer for TIFF and by
 * Qt's writers for the rest. SavePicture passes the result to WriteFileWhole only when it is not
 * empty, so a picture that cannot be encoded leaves the target path alone. An empty byte array is
 * the failure signal between the steps, and the reason travels in the optional error or failure
 * pointer.
 */
#include "framework/picture_io.h"

#include "framework/text_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace framework {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// libtiff's file operations over a growing buffer, so that the TIFF is
// encoded in memory and written like every other picture.
struct MemoryFile {
    std::vector<unsigned char> data;
    // May lie past the end of data after a seek; a read there gives 0 bytes and a write fills the
    // gap with zeros.
    std::size_t pos = 0;
};

MemoryFile& memoryOf(thandle_t h) { return *static_cast<MemoryFile*>(h); }

tmsize_t memoryRead(thandle_t h, void* buffer, tmsize_t size) {
    MemoryFile& m = memoryOf(h);
    if (size <= 0 || m.pos >= m.data.size())
        return 0;
    // With 10 bytes held and pos at 8, a request for 4 copies 2 and returns 2.
    const std::size_t n = std::min<std::size_t>(std::size_t(size), m.data.size() - m.pos);
    std::memcpy(buffer, m.data.data() + m.pos, n);
    m.pos += n;
    return tmsize_t(n);
}

tmsize_t memoryWrite(thandle_t h, void* buffer, tmsize_t size) {
    MemoryFile& m = memoryOf(h);
    if (size <= 0)
        return 0;
    // Grows only when the write passes the end: libtiff seeks back to fill in offsets, and the
    // bytes after such a patch must stay.
    if (m.pos + std::size_t(size) > m.data.size())
        m.data.resize(m.pos + std::size_t(size));
    std::memcpy(m.data.data() + m.pos, buffer, std::size_t(size));
    m.pos += std::size_t(size);
    return size;
}

toff_t memorySeek(thandle_t h, toff_t offset, int whence) {
    MemoryFile& m = memoryOf(h);
    const std::uint64_t base = whence == SEEK_CUR ? m.pos : whence == SEEK_END ? m.data.size() : 0;
    // Unsigned arithmetic lets a negative offset wrap to the right place: 8 back from the end of
    // 100 bytes gives 92. Seeking before the start wraps to a huge value, which the limit below
    // refuses.
    const std::uint64_t to = base + offset;
    if (to > (std::uint64_t{1} << 40))  // no picture of this program is that large
        return toff_t(-1);
    m.pos = std::size_t(to);
    return to;
}

// Nothing is released here: the MemoryFile belongs to EncodeTiff, which reads its bytes after
// TIFFClose.
int memoryClose(thandle_t) { return 0; }
toff_t memorySize(thandle_t h) { return memoryOf(h).data.size(); }
// Returning 0 declines memory mapping, so libtiff uses the read and seek callbacks.
int memoryMap(thandle_t, void**, toff_t*) { return 0; }
void memoryUnmap(thandle_t, void*, toff_t) {}

// PNG, BMP or JPEG through Qt's writers; empty when the picture cannot be
// encoded.
QByteArray encodeWithQt(const QImage& picture, PictureFormat format, const PictureSaveOptions& options,
                        QString* error) {
    QImage img = picture;
    // Dots per inch to dots per metre: 300 / 0.0254 rounds to 11811. It is set on a copy, so the
    // caller's picture keeps its own resolution.
    const int dpm = static_cast<int>(std::lround(options.dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    const char* fmt = format == PictureFormat::PNG ? "PNG" : format == PictureFormat::BMP ? "BMP" : "JPEG";
    // Only PNG keeps transparency here; BMP and JPEG are written from opaque pixels.
    if (format != PictureFormat::PNG)
        img = img.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A quality of -1 leaves the setting to Qt's writer.
    if (!img.save(&buffer, fmt, format == PictureFormat::JPEG ? options.jpegQuality : -1) || bytes.isEmpty()) {
        setError(error, QStringLiteral("The picture cannot be encoded."));
        return {};
    }
    return bytes;
}

}  // namespace

QByteArray EncodeTiff(const QImage& picture, double dpi, QString* error) {
    PictureSaveOptions options;
    options.dpi = dpi;
    return EncodeTiff(picture, options, error);
}

QByteArray EncodeTiff(const QImage& picture, const PictureSaveOptions& options, QString* error) {
    const double dpi = options.dpi;
    if (picture.isNull()) {
        setError(error, QStringLiteral("The picture is empty."));
        return {};
    }
    // A tiffSamples of 3 drops the alpha channel; any other value keeps it if the picture has one.
    // Both target formats store bytes in R, G, B order, as the TIFF rows need, and RGBA8888 is not
    // premultiplied, which matches the unassociated alpha tag below.
    const bool alpha = options.tiffSamples != 3 && picture.hasAlphaChannel();
    const QImage img = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    MemoryFile memory;
    TIFF* tif = TIFFClientOpen("picture", "w", &memory, memoryRead, memoryWrite, memorySeek, memoryClose,
                               memorySize, memoryMap, memoryUnmap);
    if (!tif) {
        setError(error, QStringLiteral("The TIFF data cannot be made."));
        return {};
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
    // The predictor tag belongs to the LZW codec, so the compression must be set before it.
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (alpha) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (!options.tiffSoftware.isEmpty())
        TIFFSetField(tif, TIFFTAG_SOFTWARE, options.tiffSoftware.toUtf8().constData());
    if (!options.tiffDescription.isEmpty())
        TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, options.tiffDescription.toUtf8().constData());
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    // The default strip size is worked out from the width, samples and bit depth, so this has to
    // follow those tags.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP,
                 options.tiffRowsPerStrip > 0 ? static_cast<uint32_t>(options.tiffRowsPerStrip)
                                              : TIFFDefaultStripSize(tif, 0));
    const size_t rowBytes = static_cast<size_t>(img.width()) * samples;
    std::vector<unsigned char> row(rowBytes);
    bool ok = true;
    for (int y = 0; y < img.height() && ok; ++y) {
        // The row is copied because the horizontal predictor changes the buffer it is given. Only
        // rowBytes are taken, since QImage pads its lines to 4 bytes: 5 RGB pixels use 15 of 16.
        std::memcpy(row.data(), img.constScanLine(y), rowBytes);
        ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    // The last strip and the directory are written by the flush; TIFFClose
    // alone would not report their failure.
    if (ok)
        ok = TIFFFlush(tif) == 1;
    // Closed on failure too, to free the handle, and before memory is read or goes out of scope.
    TIFFClose(tif);
    if (!ok) {
        setError(error, QStringLiteral("Writing the TIFF data failed."));
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(memory.data.data()), qsizetype(memory.data.size()));
}

QByteArray EncodePicture(const QImage& picture, PictureFormat format, const PictureSaveOptions& options,
                         WriteFailure* failure) {
    // Encoding failures are reported as write errors of the Write step, so callers handle them
    // like a failed disk write.
    auto encodingFailed = [failure](const QString& reason) {
        if (failure)
            *failure = {reason, QFileDevice::WriteError, 0, SaveStep::Write};
        return QByteArray();
    };
    if (picture.isNull())
        return encodingFailed(QStringLiteral("The picture is empty."));
    QString error;
    const QByteArray bytes = format == PictureFormat::TIFF ? EncodeTiff(picture, options, &error)
                                                           : encodeWithQt(picture, format, options, &error);
    if (bytes.isEmpty())
        return encodingFailed(error);
    return bytes;
}

bool SavePicture(const QImage& picture, const QString& path, PictureFormat format,
                 const PictureSaveOptions& options, WriteFailure* failure) {
    const QByteArray bytes = EncodePicture(picture, format, options, failure);
    return !bytes.isEmpty() && WriteFileWhole(path, bytes, failure);
}

bool SavePicture(const QImage& picture, const QString& path, PictureFormat format,
                 const PictureSaveOptions& options, QString* error) {
    WriteFailure failure;
    // Passing a WriteFailure pointer picks the overload above; error is touched only on failure.
    if (SavePicture(picture, path, format, options, &failure))
        return true;
    setError(error, failure.reason);
    return false;
}

PictureFormat PictureFormatOfName(const QString& path) {
    // Only the part after the last dot counts, in any case: "Plan.v2.TIF" gives "tif". A missing
    // or unknown suffix ends as JPEG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::PNG;
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return PictureFormat::TIFF;
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::BMP;
    return PictureFormat::JPEG;
}

}  // namespace framework
