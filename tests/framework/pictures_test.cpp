#include "framework/fonts.h"
#include "framework/picture.h"
#include "framework/picture_io.h"
#include "framework/picture_store.h"

#include "file_size_limit.h"

#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QPainter>
#include <QDir>
#include <QTemporaryDir>

#include <tiffio.h>

#include <vector>

#include <gtest/gtest.h>

using namespace framework;

namespace {

void writePng(const QString& path, int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    ASSERT_TRUE(img.save(path, "PNG"));
}

}  // namespace

TEST(FontMapTest, ProgramNamesMapToInstalledFontsInPixels) {
    EXPECT_EQ(InstalledFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(InstalledFamily("Helvetica"), "Liberation Sans");
    EXPECT_EQ(InstalledFamily("Courier"), "Liberation Mono");
    EXPECT_EQ(InstalledFamily("Tahoma"), "DejaVu Sans");
    EXPECT_EQ(InstalledFamily("System"), "Liberation Sans");
    const QFont small = ProgramFont("SmallSystem");
    EXPECT_EQ(small.pixelSize(), 11);
    EXPECT_EQ(ProgramFont("Arial", 16, true).pixelSize(), 16);
    EXPECT_TRUE(ProgramFont("Arial", 16, true).bold());
    EXPECT_EQ(QFontInfo(ProgramFont("Arial")).family(), "Liberation Sans");
}

TEST(PictureTest, TextAtItsBaselineAndRotated) {
    Picture p(100, 60);
    Graphics& g = p.Graphics();
    g.SetTextFont("Arial");
    g.SetTextSize(20);
    g.SetForeColor(Qt::black);
    const double ascent = g.TextAscent();
    g.DrawString("H", 10, 40);
    EXPECT_GT(g.StringWidth("HH"), g.StringWidth("H"));
    const QImage& img = p.Image();
    // Ink from about the baseline minus the cap height down to the baseline.
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    EXPECT_LE(bottom, 40);
    EXPECT_GE(bottom, 38);
    EXPECT_GT(top, 40 - ascent - 1);

    Picture r(60, 100);
    r.Graphics().SetTextSize(20);
    r.Graphics().DrawRotatedString("HHH", 30, 90, -90);  // bottom to top
    const QImage& ri = r.Image();
    int inkAbove = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            inkAbove += qGray(ri.pixel(x, y)) < 128;
    EXPECT_GT(inkAbove, 0);
}

TEST(PictureStoreTest, MultiResolutionCachedOnSuccessRetriedOnFailure) {
    QTemporaryDir dir;
    writePng(dir.filePath("CRI_Icon.png"), 16, 16, Qt::red);
    PictureStore store(dir.path());

    EXPECT_EQ(store.Get("CRI_Icon", 2), nullptr);  // the @2x twin is missing
    const int readsAfterFailure = store.Reads();
    writePng(dir.filePath("CRI_Icon@2x.png"), 32, 32, Qt::blue);
    auto p = store.Get("CRI_Icon", 2);
    ASSERT_NE(p, nullptr);
    EXPECT_GT(store.Reads(), readsAfterFailure);
    EXPECT_EQ(p->Width(), 16);
    EXPECT_TRUE(p->HasScale(2));
    EXPECT_FALSE(p->HasScale(3));
    EXPECT_EQ(p->Image(2).width(), 32);
    EXPECT_EQ(p->Image(3).width(), 32);  // the finest there is
    EXPECT_EQ(p->Image(2).devicePixelRatio(), 2.0);

    const int reads = store.Reads();
    EXPECT_EQ(store.Get("CRI_Icon", 2), p);  // the same picture, no file read
    EXPECT_EQ(store.Reads(), reads);

    writePng(dir.filePath("spectrum_sRGB.png"), 8, 2, Qt::green);
    auto single = store.Get("spectrum_sRGB", 1);
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(single->HasScale(2));
    EXPECT_FALSE(p->Icon().isNull());
}

TEST(PictureStoreTest, DecodesOnlyTheScaleThatIsDrawn) {
    QTemporaryDir dir;
    writePng(dir.filePath("Help_Icon.png"), 16, 16, Qt::red);
    writePng(dir.filePath("Help_Icon@2x.png"), 32, 32, Qt::blue);
    writePng(dir.filePath("Help_Icon@3x.png"), 48, 48, Qt::green);
    PictureStore store(dir.path());
    auto p = store.Get("Help_Icon", 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 16);  // known from the header
    for (int scale : {1, 2, 3})
        EXPECT_FALSE(p->IsDecoded(scale)) << scale;

    // An icon painted on a scale-1 surface decodes the 1x file alone.
    const QIcon icon = p->Icon();
    QImage one(16, 16, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    {
        QPainter g(&one);
        icon.paint(&g, QRect(0, 0, 16, 16));
    }
    EXPECT_EQ(one.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_TRUE(p->IsDecoded(1));
    EXPECT_FALSE(p->IsDecoded(2));
    EXPECT_FALSE(p->IsDecoded(3));

    // At device pixel ratio 2 the @2x file, and still not the @3x one.
    QImage two(32, 32, QImage::Format_ARGB32_Premultiplied);
    two.setDevicePixelRatio(2.0);
    two.fill(Qt::transparent);
    {
        QPainter g(&two);
        icon.paint(&g, QRect(0, 0, 16, 16));
    }
    EXPECT_EQ(two.pixelColor(16, 16), QColor(Qt::blue));
    EXPECT_TRUE(p->IsDecoded(2));
    EXPECT_FALSE(p->IsDecoded(3));
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 2.0).width(), 32);
    // A disabled icon is drawn from the same representation.
    EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Disabled).width(), 16);

    EXPECT_EQ(p->Image(3).width(), 48);
    EXPECT_TRUE(p->IsDecoded(3));
}

TEST(PictureStoreTest, AFileThatIsNoPictureFailsTheLoad) {
    QTemporaryDir dir;
    writePng(dir.filePath("MI_Icon.png"), 16, 16, Qt::red);
    QFile bad(dir.filePath("MI_Icon@2x.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    PictureStore store(dir.path());
    EXPECT_EQ(store.Get("MI_Icon", 2), nullptr);
    ASSERT_NE(store.Get("MI_Icon", 1), nullptr);
}

TEST(PictureSaveTest, PngBmpJpegAndTiffWithResolution) {
    QTemporaryDir dir;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    for (auto [format, name] : {std::pair{PictureFormat::PNG, "a.png"}, {PictureFormat::BMP, "a.bmp"},
                                {PictureFormat::JPEG, "a.jpg"}, {PictureFormat::TIFF, "a.tif"}}) {
        const QString path = dir.filePath(name);
        QString error;
        ASSERT_TRUE(SavePicture(img, path, format, {90, 300.0}, &error)) << name << error.toStdString();
        if (format == PictureFormat::TIFF)
            continue;  // read back below with libtiff
        QImage back(path);
        ASSERT_FALSE(back.isNull()) << name;
        EXPECT_EQ(back.size(), img.size());
        const QColor c = back.pixelColor(5, 5);
        EXPECT_NEAR(c.green(), 200, 6) << name;
    }
    TIFF* tif = TIFFOpen(QFile::encodeName(dir.filePath("a.tif")).constData(), "r");
    ASSERT_NE(tif, nullptr);
    float xres = 0;
    uint16_t unit = 0, compression = 0;
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    std::vector<uint32_t> raster(40 * 30);
    ASSERT_EQ(TIFFReadRGBAImageOriented(tif, 40, 30, raster.data(), ORIENTATION_TOPLEFT, 0), 1);
    EXPECT_EQ(TIFFGetR(raster[5]), 10u);
    EXPECT_EQ(TIFFGetG(raster[5]), 200u);
    EXPECT_EQ(TIFFGetB(raster[5]), 30u);
    TIFFClose(tif);
    EXPECT_FLOAT_EQ(xres, 300.0f);
    EXPECT_EQ(unit, RESUNIT_INCH);
    EXPECT_EQ(compression, COMPRESSION_LZW);
    EXPECT_EQ(QImage(dir.filePath("a.png")).dotsPerMeterX(), 11811);
}

TEST(PictureSaveTest, AFailedSaveLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.tif");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(SavePicture(img, path, PictureFormat::TIFF));
    const qint64 size = QFileInfo(path).size();
    EXPECT_FALSE(SavePicture(QImage(), path, PictureFormat::TIFF));
    EXPECT_FALSE(SavePicture(img, dir.filePath("no/such.png"), PictureFormat::PNG));
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.tif"}));
}

TEST(PictureSaveTest, ASaveCutShortByAFileSizeLimitFailsAndKeepsTheOldFile) {
    QTemporaryDir dir;
    // Noise does not compress: every format's data outgrows the limit. The
    // TIFF fits one strip, so libtiff writes it only when the file is closed.
    QImage noise(40, 60, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(Qt::blue);
    for (PictureFormat format : {PictureFormat::TIFF, PictureFormat::PNG, PictureFormat::BMP}) {
        SCOPED_TRACE(static_cast<int>(format));
        const QString path = dir.filePath("old.pic");
        QFile::remove(path);
        ASSERT_TRUE(SavePicture(small, path, format));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray old = f.readAll();
        f.close();

        QString error;
        bool saved_ok = false;
        {
            FileSizeLimit limit(2048);
            saved_ok = SavePicture(noise, path, format, {}, &error);
        }

        EXPECT_FALSE(saved_ok);
        EXPECT_FALSE(error.isEmpty());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        f.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.pic"}));
    }
}
