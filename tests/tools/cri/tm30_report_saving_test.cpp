// Saving a TM-30-20 report page: the save dialog's request, the format by the
// chosen file's type, the files read back (PNG resolution, TIFF tags through
// libtiff), and every failure's message with the target left as it was.

#include "framework/whole_file_writer.h"
#include "tests/support/write_failures.h"
#include "tests/tools/cri/tm30_report_fixture.h"

#include <cerrno>
#include "tools/cri/tm30_report_pages.h"

#include "framework/file_dialogs.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "tests/tools/killed_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace tm30_report_test;
namespace cri = tools::cri;

// Each test gets a new fixture, so the folder, the queued dialog answers and the recorded messages
// start empty. Within one test they add up, and a test that saves more than once must count the
// messages or clear them.
class SavingTest : public ::testing::Test {
protected:
    // The picture and the later save get style and resolution separately; a test must pass the
    // same pair to both, or the name and the stored resolution would not be those of the page.
    QImage page(cri::ReportStyle style, int dpi) { return cri::ComposeReportPage(style, F11Data(), Settings(dpi)); }
    // Saves the page and waits, as the user looking for the file does,
    // until its write behind the windows has ended: the file is whole, or
    // the failure's message shown.
    void save(const QImage& img, cri::ReportStyle style, int dpi, const QString& answer) {
        // The answer has to be queued before the save, because the dialog asks for it during that
        // call. The fixed date makes the suggested name predictable. FinishAll must come last:
        // without it a test could look at the file or the messages before the write has ended.
        dialogs.answers.push_back(answer);
        cri::SaveReportPage(img, style, Settings(dpi), QDate(2023, 11, 4));
        framework::SaveQueue::FinishAll();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;
};

// The parts are joined by underscores, and an empty source name leaves the first one standing.
// Month and day have two digits, as in 2024-01-09. Slash and colon are each replaced by one
// underscore, so the length of the name does not change.
TEST_F(SavingTest, SuggestedNames) {
    const QDate d(2023, 11, 4);
    EXPECT_EQ(cri::SuggestedReportName("Lamp A", d, cri::ReportStyle::Simple, 300), "Lamp A_2023-11-04_Simple-report_300DPI");
    EXPECT_EQ(cri::SuggestedReportName("", d, cri::ReportStyle::Full, 96), "_2023-11-04_Full-report_96DPI");
    EXPECT_EQ(cri::SuggestedReportName("LED", QDate(2024, 1, 9), cri::ReportStyle::Intermediate, 150),
              "LED_2024-01-09_Intermediate-report_150DPI");
    EXPECT_EQ(cri::SuggestedReportName("a/b:c", d, cri::ReportStyle::Simple, 600), "a_b_c_2023-11-04_Simple-report_600DPI")
        << "a source is made safe as a file name";
}

// The check before the write says what it found: a name of blanks and dots
// names no file, another user's file (root's 644 r.png in the user's own
// folder) may not be changed; neither is a guess at another program. As
// root the seam stands in for the permission.
TEST_F(SavingTest, TheCheckBeforeTheWriteSaysWhatItFound) {
    {
        // The block ends the file's life before its permissions change, so the bytes are flushed
        // and the handle is closed by then.
        QFile f(path("r.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("root's report");
    }
    ASSERT_TRUE(QFile::setPermissions(path("r.png"),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    test_support::ScopedWriteFailures failures;
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, path("r.png"), path("r.png"));
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {" . ..png", "(IO error) The <  . ..png > file cannot be made: its name has no letter or digit."},
        {"   .png", "(IO error) The <    .png > file cannot be made: its name has no letter or digit."},
        {"r.png", "Permission denied\n(IO error) The < r.png > file cannot be replaced: there is no permission to "
                  "change it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so that comparing the whole list below also proves that one
        // message was shown and not two.
        prompt.shown.clear();
        save(page(cri::ReportStyle::Full, 96), cri::ReportStyle::Full, 96, path(c.file));
        EXPECT_EQ(prompt.texts(), QStringList({QString::fromUtf8(c.text) + "\nThe report image was NOT saved!"}));
    }
    EXPECT_FALSE(QFileInfo::exists(path(" . ..png")));
    // Hidden files are listed as well, so a leftover working file whose name begins with a dot
    // would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.png"});
    QFile f(path("r.png"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "root's report");
}

TEST_F(SavingTest, TheDialogAsksForOneOfFourImageTypes) {
    // The null string stands for a dialog the user cancelled.
    save(page(cri::ReportStyle::Intermediate, 96), cri::ReportStyle::Intermediate, 96, QString());
    // Must stop the test on failure, since the next line takes the first request by index.
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const framework::FileRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.kind, framework::FileRequest::Save);
    EXPECT_EQ(r.title, "Save a TM-30-20 Color Rendition Report - Intermediate report");
    EXPECT_EQ(r.prompt, "Select a file format");
    EXPECT_EQ(r.suggestedName, "F11_2023-11-04_Intermediate-report_96DPI");
    ASSERT_EQ(r.types.size(), 4u);
    // These are the texts the dialog shows, in its order, and not registered media types: it says
    // image/tif and image/jpg.
    const char* names[] = {"image/png", "image/tif", "image/bmp", "image/jpg"};
    const char* ext[] = {"png", "tif", "bmp", "jpg"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.types[i].name, names[i]);
        EXPECT_EQ(r.types[i].extensions, QStringList{ext[i]});
    }
    EXPECT_TRUE(prompt.texts().isEmpty()) << "a cancelled dialog shows nothing";
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SavingTest, FormatsByTheChosenTypeReadBack) {
    const QImage img = page(cri::ReportStyle::Simple, 150);
    // The type is read without regard to case, so r.PNG is a PNG. An unknown type and a missing
    // one both give JPEG under the name as typed; no extension is added.
    struct Case {
        const char* name;
        const char* format;
    } cases[] = {{"r.png", "png"}, {"r.bmp", "bmp"}, {"r.jpg", "jpeg"}, {"r.PNG", "png"},
                 {"r.report", "jpeg"}, {"r.tiff", "tiff"}, {"r.TIF", "tiff"}, {"r.jpeg", "jpeg"},
                 {"noextension", "jpeg"}};
    for (const Case& c : cases) {
        save(img, cri::ReportStyle::Simple, 150, path(c.name));
        // TIFF is recognised by its first bytes, as reading it through QImageReader would need a
        // Qt plugin that may not be installed.
        if (QByteArray(c.format) == "tiff") {
            // A name typed with ".tiff" saves a TIFF (little-endian header).
            QFile f(path(c.name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The length is given because the fourth byte is zero; without it QByteArray would
            // stop at three bytes and never match.
            EXPECT_EQ(f.read(4), QByteArray("II*\0", 4)) << c.name;
            continue;
        }
        QImageReader reader(path(c.name));
        // The content decides and not the extension, so a file with the wrong bytes under a right
        // name cannot pass.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format) << c.name;
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), QSize(487, 543)) << c.name;
        if (QByteArray(c.format) == "png") {
            // PNG stores pixels per metre: 150 / 0.0254 = 5905.5, rounded to 5906.
            EXPECT_EQ(back.dotsPerMeterX(), 5906) << "150 dpi stored";
        }
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
    // JPEG at the highest quality: the white page stays white.
    const QImage jpeg(path("r.jpg"));
    // An exact match, although JPEG loses detail: the pixel lies in an empty area.
    EXPECT_EQ(QColor(jpeg.pixel(240, 500)), QColor(255, 255, 255));
}

TEST_F(SavingTest, ASaveKilledHalfWayLeavesThePageWhole) {
    const QImage img = page(cri::ReportStyle::Simple, 150);
    // Both a PNG and a TIFF are tried here and in the next test, since the two formats word their
    // failures differently.
    for (const char* name : {"page.png", "page.tif"}) {
        SCOPED_TRACE(name);
        // The save is handed over as a function so that the helper can choose when it runs. It
        // waits for the queue to finish, so the write happens inside that call, where the helper
        // can act on it.
        tool_test::ExpectAKilledSaveLeavesTheFileWhole(path(name), [&] {
            save(img, cri::ReportStyle::Simple, 150, path(name));
        });
    }
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(SavingTest, AFailedSaveSaysTheSystemsReason) {
    const QImage img = page(cri::ReportStyle::Simple, 150);
    for (const char* name : {"page.png", "page.tif"}) {
        SCOPED_TRACE(name);
        tool_test::ExpectFailedSavesToSayWhy(path(name), [&] {
            save(img, cri::ReportStyle::Simple, 150, path(name));
        });
    }
}

TEST_F(SavingTest, TiffTagsAndPixels) {
    const QImage img = page(cri::ReportStyle::Intermediate, 96);
    save(img, cri::ReportStyle::Intermediate, 96, path("r.tif"));
    // libtiff takes a narrow path, so the name is encoded the way Qt encodes file names for the
    // system.
    TIFF* t = TIFFOpen(QFile::encodeName(path("r.tif")).constData(), "r");
    ASSERT_NE(t, nullptr);
    // The widths must be those libtiff uses for each tag. TIFFGetField has a variable argument
    // list, so the compiler cannot check the pointers, and a wrong type would overwrite memory
    // beside the variable.
    uint32_t w = 0, h = 0, rps = 0;
    uint16_t spp = 0, bps = 0, comp = 0, photo = 0, planar = 0, unit = 0, orient = 0, fill = 0;
    float xres = 0, yres = 0;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(t, TIFFTAG_ROWSPERSTRIP, &rps);
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &comp);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photo);
    TIFFGetField(t, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    // The defaulted call fills in the standard's value if a tag is absent, so orientation and fill
    // order pass whether they are written or left out.
    TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orient);
    TIFFGetFieldDefaulted(t, TIFFTAG_FILLORDER, &fill);
    TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(t, TIFFTAG_YRESOLUTION, &yres);
    EXPECT_EQ(w, 660u);
    EXPECT_EQ(h, 348u);
    // One row to a strip lets a reader reach any row without decoding those before it, as the read
    // of row 300 below does.
    EXPECT_EQ(rps, 1u);
    EXPECT_EQ(spp, 3) << "the page's alpha is dropped";
    EXPECT_EQ(bps, 8);
    EXPECT_EQ(comp, COMPRESSION_LZW);
    EXPECT_EQ(photo, PHOTOMETRIC_RGB);
    EXPECT_EQ(planar, PLANARCONFIG_CONTIG);
    EXPECT_EQ(unit, RESUNIT_INCH);
    EXPECT_EQ(orient, ORIENTATION_TOPLEFT);
    EXPECT_EQ(fill, FILLORDER_MSB2LSB);
    EXPECT_FLOAT_EQ(xres, 96);
    EXPECT_FLOAT_EQ(yres, 96);
    // 660 pixels of three bytes, 1980 in all.
    std::vector<unsigned char> row(static_cast<size_t>(TIFFScanlineSize(t)));
    ASSERT_EQ(TIFFReadScanline(t, row.data(), 300, 0), 1);
    // RGB888 has the byte order of the TIFF's rows: red, green, blue without alpha. The comparison
    // covers the scanline's length only, as QImage may pad its rows to a multiple of four bytes.
    const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(std::memcmp(row.data(), rgb.constScanLine(300), row.size()), 0) << "the page's pixels";
    TIFFClose(t);
}

TEST_F(SavingTest, FailuresAreShownAndTheTargetKeepsItsBytes) {
    const QImage img = page(cri::ReportStyle::Simple, 96);
    // A folder chosen as the file: not writeable.
    QDir(dir.path()).mkdir("folder.png");
    save(img, cri::ReportStyle::Simple, 96, path("folder.png"));
    // Also guards the index below. The messages are not cleared in this test, so the read-only
    // case further down expects two and reads the second.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "Is a directory\n(IO error) The < folder.png > file cannot be written: it is a folder.\n"
              "The report image was NOT saved!");
    EXPECT_TRUE(QFileInfo(path("folder.png")).isDir());

    // A read-only file keeps its bytes.
    {
        QFile f(path("old.tif"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old bytes");
    }
    // On POSIX systems a rename over a file asks for permission on the folder and not on the file.
    // The refusal must therefore come from the check of the file itself, before anything is
    // written.
    QFile::setPermissions(path("old.tif"), QFileDevice::ReadOwner);
    test_support::ScopedWriteFailures failures;  // binds root too
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, path("old.tif"), path("old.tif"));
    {
        save(img, cri::ReportStyle::Simple, 96, path("old.tif"));
        ASSERT_EQ(prompt.texts().size(), 2);
        EXPECT_EQ(prompt.texts()[1], "Permission denied\n(IO error) The < old.tif > file cannot be replaced: there is "
                                     "no permission to change it.\nThe report image was NOT saved!");
        QFile f(path("old.tif"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The old content is read back, since a message alone would not show that the file had
        // been left untouched.
        EXPECT_EQ(f.readAll(), "old bytes");
    }
}

// A file that passes the writeable check but whose write fails (a full
// disk): each format's message with the system's reason, and what failed:
// the TIFF's own sentence is for a picture its encoder could not make.
TEST_F(SavingTest, AFailedWriteShowsItsMessage) {
    test_support::ScopedWriteFailures failures;
    // The failure stays set until Clear, so both saves below meet it.
    failures.Fail(framework::SaveStep::Write, ENOSPC);
    const QImage img = page(cri::ReportStyle::Simple, 96);
    save(img, cri::ReportStyle::Simple, 96, path("tessara_report.tif"));
    save(img, cri::ReportStyle::Simple, 96, path("tessara_report.png"));
    ASSERT_EQ(prompt.texts().size(), 2);
    // The messages stand in the order of the saves, TIFF first. The system's reason leads, then
    // the format's own prefix: (IO error) for TIFF and (IOException error) for PNG.
    EXPECT_EQ(prompt.texts()[0], "No space left on device\n(IO error) The < tessara_report.tif > file could not be "
                                 "written.\nThe report image was NOT saved!");
    EXPECT_EQ(prompt.texts()[1],
              "No space left on device\n(IOException error) The < tessara_report.png > file could not be written.\n"
              "The report image was NOT saved!");
    // A failed write leaves no file under the chosen name, not even a partial one.
    EXPECT_FALSE(QFileInfo::exists(path("tessara_report.tif")));
    EXPECT_FALSE(QFileInfo::exists(path("tessara_report.png")));

    // A rename that fails: what failed, in each format's words.
    failures.Clear();
    failures.Fail(framework::SaveStep::Rename, EIO);
    prompt.shown.clear();
    save(img, cri::ReportStyle::Simple, 96, path("r.tif"));
    save(img, cri::ReportStyle::Simple, 96, path("r.png"));
    EXPECT_EQ(prompt.texts(),
              QStringList({"Input/output error\n(IO error) The < r.tif > file could not be put in place under its "
                           "name.\nThe report image was NOT saved!",
                           "Input/output error\n(IOException error) The < r.png > file could not be put in place under "
                           "its name.\nThe report image was NOT saved!"}));
    EXPECT_FALSE(QFileInfo::exists(path("r.tif")));
}

// A resolution of 0 makes ComposeReportPage throw. report_TM3018 turns that into a message instead
// of letting it out, and as the page is composed before the dialog opens, no file is asked for.
TEST_F(SavingTest, TheReportPageShowsAnyOtherFailureAndSavesNothing) {
    Tm30ReportSettings s = Settings(0);
    // This answer should stay unused. If the dialog did open, the save would get a valid name and
    // the checks below would notice the request or the file.
    dialogs.answers.push_back(path("never.png"));
    cri::report_TM3018(cri::ReportStyle::Full, F11Data(), s);
    ASSERT_EQ(prompt.texts().size(), 1);
    // Only the beginning and the end are fixed here; the text between them may vary.
    EXPECT_TRUE(prompt.texts()[0].startsWith("(Exception error) An Exception error occured when saving the file.\n"))
        << prompt.texts()[0].toStdString();
    EXPECT_TRUE(prompt.texts()[0].endsWith("\nPlease contact Zelvarin for help."));
    EXPECT_TRUE(dialogs.requests.empty()) << "no save dialog";
    EXPECT_FALSE(QFile::exists(path("never.png")));
}

TEST_F(SavingTest, PageTexts) {
    Tm30ReportSettings s = Settings(96);
    // The footer keeps the version up to the blank and leaves out the build.
    s.ProgramVersion = "6.0.7 b407";
    EXPECT_EQ(cri::ReportFooter(s), "Created with Zelvarin Tessara - Version 6.0.7");
    // The slash appears only between two names, so one missing name leaves no stray separator and
    // two give an empty text.
    const std::tuple<const char*, const char*, const char*> ids[] = {
        {"CIE", "F-11", "CIE / F-11"}, {"", "F-11", "F-11"}, {"CIE", "", "CIE"}, {"", "", ""}};
    for (const auto& [m, mo, id] : ids) {
        s.PrefCRI_RptManufacturer = m;
        s.PrefCRI_RptModel = mo;
        EXPECT_EQ(cri::ReportIdentification(s), id);
    }
    Tm30ReportData d = F11Data();
    // Each category follows its letter, and a missing one is kept as a dash, so the three places
    // do not shift.
    d.TM3018_Cat = {"1", "2", "-"};
    EXPECT_EQ(cri::ReportDesignIntent(d), "P1 | V2 | F-");
    // The names must match exactly: full in small letters is not known, and like an empty text it
    // gives the Simple style.
    EXPECT_EQ(cri::ReportStyleOf("Full"), cri::ReportStyle::Full);
    EXPECT_EQ(cri::ReportStyleOf("Intermediate"), cri::ReportStyle::Intermediate);
    EXPECT_EQ(cri::ReportStyleOf("full"), cri::ReportStyle::Simple);
    EXPECT_EQ(cri::ReportStyleOf(""), cri::ReportStyle::Simple);
    // The page resolution is stored with the page.
    const QImage p = cri::ComposeReportPage(cri::ReportStyle::Simple, F11Data(), Settings(300));
    // 300 / 0.0254 = 11811.02, stored as a whole number.
    EXPECT_EQ(p.dotsPerMeterX(), 11811);
    EXPECT_TRUE(p.hasAlphaChannel());
    // QColor made from a pixel value ignores its alpha, so this checks the colour alone.
    EXPECT_EQ(QColor(p.pixel(500, 1050)), QColor(255, 255, 255));
}

}  // namespace

namespace {

// The dark pixels of a page within a box: their count and horizontal extent.
struct Ink {
    // left starts above and right below any real column, so the first dark pixel sets both. For an
    // empty box they keep these values and mean nothing; look at count first.
    int count = 0, left = 1 << 30, right = -1;
};
// The right and bottom limits are excluded, and the box must lie inside the image. A pixel is dark
// if its grey is below 128, so the faint rims of smoothed letters are left out of the extent.
Ink InkIn(const QImage& img, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

TEST(Tm30ReportPages, TheDesignIntentLevelsAndTheIdentificationLine) {
    namespace cri = tools::cri;
    using namespace tm30_report_test;
    // Full page at 300 dpi: "Performance:" ends at x 1312.5 on the baseline 273.
    Tm30ReportSettings s = Settings(300);
    const QImage on = cri::ComposeReportPage(cri::ReportStyle::Full, F11Data(), s);
    // The box ends at 1310, so right can be 1309 at most, and the label passes if it reaches 1307.
    const Ink label = InkIn(on, 900, 240, 1310, 280);
    EXPECT_GT(label.count, 100);
    EXPECT_NEAR(label.right, 1311, 4);
    EXPECT_GT(InkIn(on, 1342, 240, 1700, 280).count, 100) << "the levels after it";
    // The setting is a text: "0" hides the label and the levels together, so the whole line must
    // be empty as far as x = 2000.
    s.PrefCRI_RptShowPerf = "0";
    const QImage off = cri::ComposeReportPage(cri::ReportStyle::Full, F11Data(), s);
    EXPECT_EQ(InkIn(off, 900, 240, 2000, 280).count, 0);
    EXPECT_GT(InkIn(off, 100, 2300, 290, 2400).count, 50) << "\"Notes:\" is still drawn";

    // Simple page at 300 dpi: the line and the band on the baseline H - 55.5.
    s = Settings(300);
    const QImage band = cri::ComposeReportPage(cri::ReportStyle::Simple, F11Data(), s);
    // The baseline is 1087 - 55.5 = 1031.5, near the lower end of the rows 1000 to 1034. The line
    // is split at x = 600 to measure the identification and the levels apart.
    const Ink id = InkIn(band, 3, 1000, 600, 1035);
    const Ink levels = InkIn(band, 600, 1000, 972, 1035);
    EXPECT_NEAR(id.left, 37.5, 4) << "left-aligned at 0.125 in";
    EXPECT_NEAR(levels.right, 937.5, 4) << "ends at 3.125 in";
    s.PrefCRI_RptShowPerf = "0";
    const QImage centred = cri::ComposeReportPage(cri::ReportStyle::Simple, F11Data(), s);
    // The full width is searched now, as the identification has the line to itself. Its middle
    // should be the page's: 1.625 in * 300 = 487.5.
    const Ink alone = InkIn(centred, 3, 1000, 972, 1035);
    EXPECT_NEAR((alone.left + alone.right) / 2.0, 487.5, 5) << "centred on 1.625 in";
    // The levels are still switched off, so with both names gone nothing may be left on the line.
    s.PrefCRI_RptManufacturer.clear();
    s.PrefCRI_RptModel.clear();
    EXPECT_EQ(InkIn(cri::ComposeReportPage(cri::ReportStyle::Simple, F11Data(), s), 3, 1000, 972, 1035).count, 0);
}

}  // namespace
