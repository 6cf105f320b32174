/*
 * Checks fonts, drawn text, the loading of pictures at several scales and the saving of pictures,
 * by looking at pixels, read counts and real files in temporary folders. The drawing tests compare
 * ink with baselines or with a reference painted directly by Qt. The store tests write small
 * coloured files first, so that a colour or a width tells which file was used. The save tests put
 * an old file in place, make a save succeed, fail or die, and then compare the file's content and
 * mode and the folder's full listing, hidden names included, so that a stray temporary shows up.
 */
#include "framework/fonts.h"
#include "framework/picture.h"
#include "framework/picture_io.h"
#include "framework/picture_store.h"
#include "framework/temporary_names.h"
#include "framework/whole_file_writer.h"
#include "tests/support/write_failures.h"

#include "file_size_limit.h"

#include <QFile>
#include <QFontInfo>
#include <QImageReader>
#include <QDateTime>
#include <QPainter>
#include <QDir>
#include <QTemporaryDir>

#include <tiffio.h>

#include <csignal>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace framework;

namespace {

// A failed assertion here leaves only this helper; the calling test is marked as failed but runs
// on.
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
    // QFontInfo tells the family Qt really matched, so this fails on a machine without the font,
    // where the name lookups above could still pass.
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
    // Rows are walked from the top, so the first dark pixel sets top and the latest one leaves its
    // row in bottom.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    // "H" has no descender, so its ink must end at the baseline, row 40, with two rows of slack
    // for rounding.
    EXPECT_LE(bottom, 40);
    EXPECT_GE(bottom, 38);
    EXPECT_GT(top, 40 - ascent - 1);

    Picture r(60, 100);
    r.Graphics().SetTextSize(20);
    // This call takes degrees. The text starts at row 90 and climbs; level text of this size would
    // leave the upper 50 rows blank.
    r.Graphics().DrawRotatedString("HHH", 30, 90, -90);  // bottom to top
    const QImage& ri = r.Image();
    int inkAbove = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            inkAbove += qGray(ri.pixel(x, y)) < 128;
    EXPECT_GT(inkAbove, 0);
}

// Each string is drawn in the font of the settings at its call: after a
// size change that only a width asked for, after a bold change inside a
// saved and restored rotation, and after the painter was given another font
// directly; at a fractional place and turned. The reference draws each
// string with a font made for it.
TEST(PictureTest, EachStringTakesTheFontOfTheSettingsAtItsCall) {
    Picture p(240, 160);
    Graphics& g = p.Graphics();
    g.SetTextFont("Arial");
    g.SetTextSize(12);
    g.DrawString("Hg 12", 4, 20);
    g.SetTextSize(20);
    // Widths are kept per font and text: the same text in two sizes.
    EXPECT_EQ(g.StringWidth("Hg"), QFontMetricsF(ProgramFont("Arial", 20)).horizontalAdvance("Hg"));
    // Going back to 12 only to ask a width, then to 20 again before drawing, shows whether a width
    // query leaves its own font behind for the next string.
    g.SetTextSize(12);
    EXPECT_EQ(g.StringWidth("Hg"), QFontMetricsF(ProgramFont("Arial", 12)).horizontalAdvance("Hg"));
    g.SetTextSize(20);
    g.DrawString("Hg 20", 4, 50.3);
    g.DrawString("x 4.3", 120.3, 20);
    g.SetBold(true);
    g.DrawRotatedString("Bold", 200, 150, -90);
    // Restoring a painter brings back the font from before the turn. If the bold font were still
    // taken as set, this string would come out regular.
    g.DrawString("Hg bold", 4, 80);
    // Changes the font without going through the settings; the next string must still be Arial 20
    // bold.
    g.Painter().setFont(ProgramFont("Courier", 9));
    g.DrawString("Hg again", 4, 110);
    g.SetTextFont("Tahoma");
    g.SetBold(false);
    g.DrawString("Tahoma", 4, 140);

    QImage expected(240, 160, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter q(&expected);
        q.setRenderHint(QPainter::TextAntialiasing);
        q.setPen(QColor(0, 0, 0));
        // Takes whole coordinates only, so the two strings at 50.3 and 120.3 are drawn without it
        // below.
        auto text = [&](const QFont& f, const char* s, int x, int y) {
            q.setFont(f);
            q.drawText(QPointF(x, y), QString::fromLatin1(s));
        };
        text(ProgramFont("Arial", 12), "Hg 12", 4, 20);
        q.setFont(ProgramFont("Arial", 20));
        q.drawText(QPointF(4, 50.3), "Hg 20");
        q.drawText(QPointF(120.3, 20), "x 4.3");
        q.save();
        // Move first, then turn: the string drawn at 0, 0 then starts at the anchor. The other
        // order would swing the anchor itself around the picture's corner.
        q.translate(200, 150);
        q.rotate(-90);
        text(ProgramFont("Arial", 20, true), "Bold", 0, 0);
        q.restore();
        text(ProgramFont("Arial", 20, true), "Hg bold", 4, 80);
        text(ProgramFont("Arial", 20, true), "Hg again", 4, 110);
        text(ProgramFont("Tahoma", 20), "Tahoma", 4, 140);
    }
    // QImage's comparison also takes in the format, so both sides are brought to the same one.
    // There is no tolerance: one differing pixel fails.
    const QImage drawn = p.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(drawn, expected);
}

TEST(PictureStoreTest, MultiResolutionCachedOnSuccessRetriedOnFailure) {
    QTemporaryDir dir;
    writePng(dir.filePath("CRI_Icon.png"), 16, 16, Qt::red);
    PictureStore store(dir.path());

    // One missing scale fails the whole request, although the 1x file is there.
    EXPECT_EQ(store.Get("CRI_Icon", 2), nullptr);  // the @2x twin is missing
    const int readsAfterFailure = store.Reads();
    writePng(dir.filePath("CRI_Icon@2x.png"), 32, 32, Qt::blue);
    auto p = store.Get("CRI_Icon", 2);
    ASSERT_NE(p, nullptr);
    // A higher count proves that the failure was not remembered: the files were looked at again.
    EXPECT_GT(store.Reads(), readsAfterFailure);
    // The width is that of the 1x file, whatever scale was asked for; Image(2) below has 32 pixels
    // at ratio 2, the same 16 units.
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
    // Only scale 1 is asked for, so the absent @2x file is no failure here.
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
    // Each scale has its own colour and size, so the checks below can tell which file a pixel came
    // from.
    auto p = store.Get("Help_Icon", 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 16);  // known from the header
    for (int scale : {1, 2, 3})
        EXPECT_FALSE(p->IsDecoded(scale)) << scale;

    // An icon painted on a scale-1 surface decodes the 1x file alone.
    const QIcon icon = p->Icon();
    QImage one(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is painted over it.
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
    // Set before the painter starts: 32 device pixels then measure 16 units, and the same 16 by 16
    // rectangle fills the image. The pixel read below, (16, 16), is counted in device pixels and
    // is the middle.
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

    // Asking for the image itself decodes it; until now the 48-pixel file was known but not
    // decoded.
    EXPECT_EQ(p->Image(3).width(), 48);
    EXPECT_TRUE(p->IsDecoded(3));
}

TEST(PictureStoreTest, AFileThatIsNoPictureFailsTheLoad) {
    QTemporaryDir dir;
    writePng(dir.filePath("MI_Icon.png"), 16, 16, Qt::red);
    QFile bad(dir.filePath("MI_Icon@2x.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    // Closing flushes the bytes, so that the store finds them on disk.
    bad.close();
    PictureStore store(dir.path());
    EXPECT_EQ(store.Get("MI_Icon", 2), nullptr);
    // Neither the bad twin nor the failed request before stands in the way of scale 1, which needs
    // only the good file.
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
        // The 300.0 is the resolution that is read back below from the TIFF and the PNG.
        ASSERT_TRUE(SavePicture(img, path, format, {90, 300.0}, &error)) << name << error.toStdString();
        if (format == PictureFormat::TIFF)
            continue;  // read back below with libtiff
        QImage back(path);
        ASSERT_FALSE(back.isNull()) << name;
        EXPECT_EQ(back.size(), img.size());
        const QColor c = back.pixelColor(5, 5);
        // The slack is for JPEG, which does not keep colours exactly.
        EXPECT_NEAR(c.green(), 200, 6) << name;
    }
    TIFF* tif = TIFFOpen(QFile::encodeName(dir.filePath("a.tif")).constData(), "r");
    ASSERT_NE(tif, nullptr);
    // TIFFGetField leaves its variable alone when a tag is absent, so these zeros make a missing
    // tag fail the checks.
    float xres = 0;
    uint16_t unit = 0, compression = 0;
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    std::vector<uint32_t> raster(40 * 30);
    // With the top-left orientation raster[5] is the sixth pixel of the top row; libtiff's plain
    // call would start from the bottom row. One 32-bit value per pixel is needed, 40 * 30 in all.
    ASSERT_EQ(TIFFReadRGBAImageOriented(tif, 40, 30, raster.data(), ORIENTATION_TOPLEFT, 0), 1);
    EXPECT_EQ(TIFFGetR(raster[5]), 10u);
    EXPECT_EQ(TIFFGetG(raster[5]), 200u);
    EXPECT_EQ(TIFFGetB(raster[5]), 30u);
    TIFFClose(tif);
    EXPECT_FLOAT_EQ(xres, 300.0f);
    EXPECT_EQ(unit, RESUNIT_INCH);
    EXPECT_EQ(compression, COMPRESSION_LZW);
    // PNG stores whole pixels per metre: 300 / 0.0254 = 11811.02, kept as 11811.
    EXPECT_EQ(QImage(dir.filePath("a.png")).dotsPerMeterX(), 11811);
}

TEST(PictureSaveTest, AFailedSaveLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.tif");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(SavePicture(img, path, PictureFormat::TIFF));
    const qint64 size = QFileInfo(path).size();
    // Two kinds of failure: a picture without pixels, then a folder that does not exist. The first
    // aims at the old file and must not empty it.
    EXPECT_FALSE(SavePicture(QImage(), path, PictureFormat::TIFF));
    EXPECT_FALSE(SavePicture(img, dir.filePath("no/such.png"), PictureFormat::PNG));
    EXPECT_EQ(QFileInfo(path).size(), size);
    // Hidden files are listed too, so a temporary left by either failed save would show.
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
            // The unsigned product wraps at 32 bits, which keeps the sequence going. The top 24
            // bits become the colour, as the low bits of such a generator repeat quickly. Noise of
            // 40 * 60 * 3 = 7,200 bytes stays well above the limit of 2,048.
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(Qt::blue);
    for (PictureFormat format : {PictureFormat::TIFF, PictureFormat::PNG, PictureFormat::BMP}) {
        SCOPED_TRACE(static_cast<int>(format));
        const QString path = dir.filePath("old.pic");
        // Each format starts from a fresh 2 by 2 picture, small enough to be saved before the
        // limit is set.
        QFile::remove(path);
        ASSERT_TRUE(SavePicture(small, path, format));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray old = f.readAll();
        f.close();

        QString error;
        bool saved_ok = false;
        {
            // The limit lives only in this block, and the result is carried out in saved_ok, so
            // that the checks and any test output are not written under it.
            FileSizeLimit limit(2048);
            saved_ok = SavePicture(noise, path, format, {}, &error);
        }

        EXPECT_FALSE(saved_ok);
        EXPECT_FALSE(error.isEmpty());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are compared, not just the size: an old file rewritten in place would be
        // caught too.
        EXPECT_EQ(f.readAll(), old);
        f.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.pic"}));
    }
}

namespace {

// The same seed gives the same picture, and every pixel is opaque, so its value can be compared
// with one built by qRgb.
QImage noisePicture(int w, int h, uint32_t seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            img.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    return img;
}

// The first pixel of a TIFF file, or 0 when libtiff cannot read it whole.
uint32_t firstTiffPixel(const QString& path, int w, int h) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        return 0;
    std::vector<uint32_t> raster(size_t(w) * size_t(h));
    const bool ok = TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0) == 1;
    TIFFClose(tif);
    // An opaque pixel carries 255 in its top byte, so 0 cannot be mistaken for a colour.
    return ok ? raster[0] : 0;
}

// The permission bits with setuid, setgid and sticky, or 0 when there is no such file. stat
// follows links, so for a link this is the mode of its target.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sorted by name, so that lists compare directly. The System filter adds what is neither a plain
// file nor a folder, such as pipes and broken links; folders are left out.
QStringList everyFile(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

TEST(PictureSaveTest, ASaveKeepsTheFileModeAndWritesThroughALink) {
    QTemporaryDir dir, elsewhere;
    const QImage img = noisePicture(16, 12, 7);
    for (PictureFormat format : {PictureFormat::TIFF, PictureFormat::PNG, PictureFormat::JPEG}) {
        SCOPED_TRACE(static_cast<int>(format));
        // Over a private file: it stays private.
        const QString path = dir.filePath("private.pic");
        QFile::remove(path);
        ASSERT_TRUE(SavePicture(QImage(2, 2, QImage::Format_RGB32), path, format));
        // A save that ends in a rename puts a new file in place, whose mode would come from the
        // umask unless the old one is carried over.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        ASSERT_TRUE(SavePicture(img, path, format));
        EXPECT_EQ(modeOf(path), 0600u);

        // Through a link: the file it names is replaced, the link stays.
        const QString real = elsewhere.filePath("real.pic");
        const QString link = dir.filePath("link.pic");
        QFile::remove(real);
        // Removes the link itself, not what it points to; creating a link fails where the name is
        // already taken.
        QFile::remove(link);
        ASSERT_TRUE(SavePicture(QImage(2, 2, QImage::Format_RGB32), real, format));
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        ASSERT_TRUE(QFile::link(real, link));
        QString error;
        ASSERT_TRUE(SavePicture(img, link, format, {}, &error)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
        EXPECT_EQ(modeOf(real), 0640u);
        if (format == PictureFormat::TIFF) {
            const uint32_t p = firstTiffPixel(real, 16, 12);
            // libtiff packs the channels in another order than QRgb, so the colour is put together
            // again before comparing.
            EXPECT_EQ(qRgb(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p))), img.pixel(0, 0));
        } else {
            // 16 by 12 instead of 2 by 2 shows that the new picture arrived. Pixels are not
            // compared, as JPEG would change them.
            EXPECT_EQ(QImage(real).size(), img.size());
        }
        EXPECT_EQ(everyFile(dir.path()), QStringList({"link.pic", "private.pic"}));
        EXPECT_EQ(everyFile(elsewhere.path()), QStringList({"real.pic"}));
    }
}

TEST(PictureSaveTest, WhatIsNotAFileIsNotReplaced) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.tif");
    // Opening a pipe for writing waits until someone reads it, so a save that did not look at the
    // kind of file first could hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkToFifo = dir.filePath("link.tif");
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    QDir().mkpath(dir.filePath("folder.tif"));
    for (const QString& path : {fifo, linkToFifo, dir.filePath("folder.tif")}) {
        QString error;
        EXPECT_FALSE(SavePicture(noisePicture(4, 4, 1), path, PictureFormat::TIFF, {}, &error));
        // The message names the path that was asked for: for the link, the link and not the pipe
        // behind it.
        EXPECT_EQ(error, path + " is not a file.");
    }
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(linkToFifo).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.tif")).isDir());
}

// Hidden files of other programs that look like temporaries (old, empty or
// holding a TIFF header) are none of a picture save's business.
TEST(PictureSaveTest, APictureSaveLeavesLookAlikeFilesOfOtherProgramsAlone) {
    QTemporaryDir dir;
    auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // The file is opened again because the time can only be set on an open file, and only
        // after the first close has written the bytes, which would otherwise renew it. 7,200
        // seconds make it two hours old.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    };
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after three characters: 3 + 1 + 4 = 8.
    put(".abc123.tmp", QByteArray("II*\0rest", 8));
    put(".zzzzzz.tmp", {});
    put(".MM0000.tmp", QByteArray("MM\0*rest", 8));
    put(".new.png~.saving", "another program's");
    for (const PictureFormat format : {PictureFormat::PNG, PictureFormat::TIFF})
        ASSERT_TRUE(SavePicture(noisePicture(4, 4, 2), dir.filePath(format == PictureFormat::PNG ? "new.png" : "new.tif"),
                                format));
    EXPECT_EQ(everyFile(dir.path()),
              QStringList({".MM0000.tmp", ".abc123.tmp", ".new.png~.saving", ".zzzzzz.tmp", "new.png", "new.tif"}));
    EXPECT_EQ(QFile(dir.filePath(".abc123.tmp")).size(), 8);
}

// A save stopped and killed at each step before its rename leaves the old
// picture whole, with nothing beside it but, where the file system makes no
// unnamed file, the writer's temporary file, which a later start takes away
// (the next save leaves it: no save removes a file it did not make).
TEST(PictureSaveTest, ASaveKilledAtEachStepLeavesTheOldPictureWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("killed.tif");
    const QImage a = noisePicture(200, 150, 11), b = noisePicture(200, 150, 12);
    // B is saved first only to learn its first pixel; A then takes its place as the old picture
    // that each killed save must leave.
    ASSERT_TRUE(SavePicture(b, path, PictureFormat::TIFF));
    const uint32_t pixelB = firstTiffPixel(path, 200, 150);
    ASSERT_TRUE(SavePicture(a, path, PictureFormat::TIFF));
    const uint32_t pixelA = firstTiffPixel(path, 200, 150);
    // If both pictures began with the same pixel, the check after each kill could not tell old
    // from new.
    ASSERT_NE(pixelA, pixelB);
    for (const SaveStep step : {SaveStep::AfterWrite, SaveStep::AfterSync, SaveStep::BeforeRename}) {
        SCOPED_TRACE(int(step));
        ASSERT_TRUE(test_support::KillSaveAt(step, path, [&] { SavePicture(b, path, PictureFormat::TIFF); }));
        EXPECT_EQ(firstTiffPixel(path, 200, 150), pixelA);
        QStringList left = everyFile(dir.path());
        // The writer's own temporary may remain after a kill, so it is taken out of the list;
        // anything else beside the picture fails.
        left.removeIf([](const QString& name) { return IsSaveTemporaryName(name); });
        EXPECT_EQ(left, QStringList({"killed.tif"}));
        // An ordinary save must still work beside whatever the kill left, and it leaves picture A
        // in place for the next step.
        ASSERT_TRUE(SavePicture(a, path, PictureFormat::TIFF));
        left = everyFile(dir.path());
        left.removeIf([](const QString& name) { return IsSaveTemporaryName(name); });
        EXPECT_EQ(left, QStringList({"killed.tif"}));
        // The leftovers are removed by hand, so that each step starts with the picture alone.
        for (const QString& name : everyFile(dir.path()))
            if (IsSaveTemporaryName(name))
                QFile::remove(dir.filePath(name));
    }
}
