// The ISO 12646 target pictures and their dialog: the layouts of both grids,
// the file names beside the chosen one, PNG and TIFF read back, the number
// fields and the screen the values are taken from.

#include "tests/tools/iso3664/iso_fixture.h"

#include "framework/file_dialogs.h"
#include "tools/iso3664/iso_targets.h"
#include "tests/tools/killed_save.h"
#include "tests/tools/typed_keys.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>

#include <tiffio.h>

namespace iso_test {
namespace {

int grey(const QImage& p, int x, int y) { return qRed(p.pixel(x, y)); }

TEST(IsoTargets, CirclesLinesAndTextStandWhereTheGridPutsThem) {
    // 3 x 3 at 1920 x 1080, diameter 180: corners x 390, 870, 1350 and y 180, 450, 720.
    QImage p = iso::DrawTarget(1920, 1080, 180, false, 127);
    for (int x : {390, 870, 1350})
        for (int y : {180, 450, 720}) {
            EXPECT_EQ(grey(p, x + 90, y + 90), 127) << x << "," << y;
            EXPECT_EQ(grey(p, x + 90, y + 2), 127);   // just inside the top
            EXPECT_EQ(grey(p, x + 90, y - 2), 0);     // just above it
        }
    EXPECT_EQ(grey(p, 0, 500), 255);     // the frame
    EXPECT_EQ(grey(p, 1919, 500), 255);
    EXPECT_EQ(grey(p, 720, 400), 0);     // between the circles, no centre cross
    // The text lines stand in the top band.
    int lit = 0;
    for (int y = 5; y < 40; ++y)
        for (int x = 600; x < 840; ++x)
            lit += grey(p, x, y) > 128;
    EXPECT_GT(lit, 50);

    // 5 x 5: corners x 102 ... 1638 and y 18 ... 882, the centre cross.
    p = iso::DrawTarget(1920, 1080, 180, true, 63);
    for (int x : {102, 486, 870, 1254, 1638})
        for (int y : {18, 234, 450, 666, 882})
            EXPECT_EQ(grey(p, x + 90, y + 90), 63) << x << "," << y;
    EXPECT_EQ(grey(p, 300, 540), 255);
    EXPECT_EQ(grey(p, 960, 860), 255);

    // 1366 x 768, diameter 128: corners truncated (345.8 gives 345).
    p = iso::DrawTarget(1366, 768, 128, true, 255);
    EXPECT_EQ(grey(p, 345 + 1, 12 + 64), 255);
    EXPECT_EQ(grey(p, 345 + 64, 12 + 64), 255);
    // An odd diameter: the first circle's corner at 234.
    p = iso::DrawTarget(1280, 1080, 171, false, 255);
    EXPECT_EQ(grey(p, 234 + 85, 184 + 85), 255);
    EXPECT_EQ(grey(p, 232, 184 + 85), 0);
}

TEST(IsoTargets, TooLargeATargetIsAnError) {
    EXPECT_THROW(iso::DrawTarget(99999, 99999, 10, false, 255), framework::ProgramError);
    EXPECT_EQ(iso::DefaultTargetName(1920, 1080, false), "ISO12646-Target_1920x1080_3x3");
}

// A typed extension of a type the save dialog offers decides the type and
// is taken off; any other name keeps the dialog's type and stays whole.
TEST(IsoTargets, TheChosenNameGivesTheFilesAndTheirType) {
    using framework::PictureFormat;
    struct Case {
        const char* chosen;
        PictureFormat dialogType;
        const char* base;
        PictureFormat format;
        const char* extension;
    };
    const Case cases[] = {
        {"/a/Targets", PictureFormat::PNG, "/a/Targets", PictureFormat::PNG, ".png"},
        {"/a/Targets", PictureFormat::TIFF, "/a/Targets", PictureFormat::TIFF, ".tif"},
        {"/a/Targets.png", PictureFormat::TIFF, "/a/Targets", PictureFormat::PNG, ".png"},
        {"/a/Targets.TIF", PictureFormat::PNG, "/a/Targets", PictureFormat::TIFF, ".tif"},
        {"/a/Targets.jpg", PictureFormat::PNG, "/a/Targets", PictureFormat::JPEG, ".jpg"},
        {"/a/Targets.Bmp", PictureFormat::TIFF, "/a/Targets", PictureFormat::BMP, ".bmp"},
        {"/a/Targets.tiff", PictureFormat::PNG, "/a/Targets.tiff", PictureFormat::PNG, ".png"},
        {"/a/Targets.txt", PictureFormat::TIFF, "/a/Targets.txt", PictureFormat::TIFF, ".tif"},
        {"/a.png/Targets", PictureFormat::PNG, "/a.png/Targets", PictureFormat::PNG, ".png"},
    };
    for (const Case& c : cases) {
        const iso::TargetFiles f = iso::TargetFilesOf(QString::fromLatin1(c.chosen), c.dialogType);
        EXPECT_EQ(f.base, c.base) << c.chosen;
        EXPECT_EQ(f.format, c.format) << c.chosen;
        EXPECT_EQ(f.extension, c.extension) << c.chosen;
    }
}

class IsoTargetsTest : public IsoTest {
protected:
    // The dialog through the window's "Targets..." button, `step` run inside it.
    void open(std::function<void(tools::ISO_Targets&)> step) {
        modal.steps.push_back([step](framework::WindowCore& w) { step(dynamic_cast<tools::ISO_Targets&>(w)); });
        iso().Monitor_Targets(0).Push();
    }
    framework::ScopedScriptedFileDialogs dialogs;
};

TEST_F(IsoTargetsTest, TheFirstOpeningTakesTheScreenAndTheFieldsCleanWhatIsTyped) {
    open([&](tools::ISO_Targets& d) {
        EXPECT_EQ(d.MonitorDim(0).Text(), "1920");
        EXPECT_EQ(d.MonitorDim(1).Text(), "1080");
        EXPECT_EQ(d.MonitorDim(2).Text(), "180");
        EXPECT_TRUE(d.FileTypeButton(0).Value());
        struct Case {
            const char* typed;
            const char* shown;
            int stored;
        };
        const Case cases[] = {{"1920x", "1920", 1920}, {"", "1", 1},       {"000", "1", 1},
                              {"0120", "120", 120},    {"12.5", "13", 13},   {"123456", "99999", 99999},
                              {"99999", "99999", 99999}};
        for (const Case& c : cases) {
            d.MonitorDim(0).SetText(QString::fromLatin1(c.typed));
            EXPECT_EQ(d.MonitorDim(0).Text(), c.shown) << c.typed;
            EXPECT_EQ(GV::PrefISO_MonitorWidth, c.stored) << c.typed;
        }
        // A letter between the 9 and the 2 goes, the caret back between them.
        d.MonitorDim(0).SetText("1920");
        d.MonitorDim(0).setCursorPosition(2);
        d.MonitorDim(0).insert("a");
        EXPECT_EQ(d.MonitorDim(0).Text(), "1920");
        EXPECT_EQ(d.MonitorDim(0).cursorPosition(), 2);
        d.MonitorDim(0).SetText("12345");
        d.MonitorDim_GotFocus(0);
        EXPECT_EQ(d.MonitorDim(0).SelText(), "1234");
        d.FileTypeButton(1).SetValue(true);
        d.CancelButton().Push();
    });
    EXPECT_EQ(GV::PrefISO_TargetFileType, "TIFF (RGB)");
    EXPECT_EQ(GV::PrefISO_MonitorWidth, 12345);
    // The next opening shows what was left; a stored value out of range is corrected.
    GV::PrefISO_TargetDiam = -5;
    GV::PrefISO_GridSelect = 1;
    open([&](tools::ISO_Targets& d) {
        EXPECT_EQ(d.MonitorDim(0).Text(), "12345");
        EXPECT_EQ(d.MonitorDim(2).Text(), "5");
        EXPECT_TRUE(d.FileTypeButton(1).Value());
        EXPECT_TRUE(d.GridSelButton(1).Value());
        d.CancelButton().Push();
    });
    EXPECT_EQ(GV::PrefISO_TargetDiam, 5);
}

// The dimension boxes take the program's one number-box rule along the
// typist's road: a digit past 99999 cuts the box to 99999 with a beep, a paste is taken
// whole or refused whole with a beep (never read as its digits alone, nor
// cut to the largest), the
// box keeps what is typed while it has the focus and shows the cleaned
// number once left; the preference follows the number in use key by key.
TEST_F(IsoTargetsTest, TheDimensionBoxesTakeTheOneNumberBoxRule) {
    open([&](tools::ISO_Targets& d) {
        framework::TextField& width = d.MonitorDim(0);
        const auto enter = [&width] {
            width.setFocus();
            width.selectAll();
        };
        enter();
        for (const char k : std::string("123456")) {
            typed_keys::Type(&width, QLatin1Char(k));
            EXPECT_EQ(width.cursorPosition(), width.Text().size());
        }
        EXPECT_EQ(width.Text(), "99999");
        EXPECT_EQ(GV::PrefISO_MonitorWidth, 99999);
        EXPECT_EQ(prompt.beeps(), 1) << "the digit cut to the maximum is refused as typed: one beep";
        typed_keys::Leave(&width);
        EXPECT_EQ(width.Text(), "99999");

        const struct {
            const char* pasted;
            const char* shown;
            int stored;
            int beeps;
        } pastes[] = {{"0.3127", "99999", 99999, 1}, {"1,5", "99999", 99999, 1}, {"12.5", "99999", 99999, 1},
                      {"19x20", "99999", 99999, 1},  {" 2560 ", "2560", 2560, 0}, {"250000", "2560", 2560, 1},
                      {"-5", "2560", 2560, 1},       {"1440", "1440", 1440, 0}};
        for (const auto& c : pastes) {
            SCOPED_TRACE(c.pasted);
            const int beeps = prompt.beeps();
            enter();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            typed_keys::Paste(&width);
            EXPECT_EQ(width.Text(), c.shown);
            EXPECT_EQ(GV::PrefISO_MonitorWidth, c.stored);
            EXPECT_EQ(prompt.beeps(), beeps + c.beeps);
            typed_keys::Leave(&width);
            EXPECT_EQ(width.Text(), c.shown);
        }

        // Kept as typed while the box has the focus, cleaned once left.
        const struct {
            const char* keys;  // "" empties the box
            const char* kept;
            int storedTyping;
            const char* shown;
        } typed[] = {{"0120", "0120", 120, "120"}, {"", "", 1, "1"}, {"0", "0", 1, "1"}, {"7.", "7", 7, "7"}};
        for (const auto& c : typed) {
            SCOPED_TRACE(c.keys);
            enter();
            if (!*c.keys)
                typed_keys::Key(&width, Qt::Key_Backspace);
            for (const char k : std::string(c.keys))
                typed_keys::Type(&width, QLatin1Char(k));
            EXPECT_EQ(width.Text(), c.kept);
            EXPECT_EQ(GV::PrefISO_MonitorWidth, c.storedTyping);
            typed_keys::Leave(&width);
            EXPECT_EQ(width.Text(), c.shown);
            EXPECT_EQ(GV::PrefISO_MonitorWidth, QString::fromLatin1(c.shown).toInt());
        }
        d.CancelButton().Push();
    });
}

TEST_F(IsoTargetsTest, AssignTakesTheScreenUnderTheDialog) {
    screens.screens = {{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 984), 1.0}};
    GV::PrefISO_MonitorWidth = GV::PrefISO_MonitorHeight = GV::PrefISO_TargetDiam = 10;
    open([&](tools::ISO_Targets& d) {
        d.AssignButton().Push();
        EXPECT_EQ(GV::PrefISO_MonitorHeight, 1024);
        EXPECT_EQ(GV::PrefISO_TargetDiam, 170);
        // Two screens: the one whose horizontal range holds the dialog's left edge.
        screens.screens = {{QRect(-5000, 0, 1920, 1080), QRect(), 1.0}, {QRect(-3000, 0, 2560, 1440), QRect(), 1.0}};
        d.AssignButton().Push();  // the dialog is on neither: nothing changes
        EXPECT_EQ(GV::PrefISO_MonitorWidth, 1280);
        screens.screens = {{QRect(-5000, 0, 1920, 1080), QRect(), 1.0},
                           {QRect(d.Left() - 10, 0, 2560, 1440), QRect(), 1.0}};
        d.AssignButton().Push();
        EXPECT_EQ(GV::PrefISO_MonitorWidth, 2560);
        EXPECT_EQ(GV::PrefISO_TargetDiam, 240);
        // Two screens side by side, the dialog's left edge on or beside the
        // seam: a screen's range holds its left edge and not its right one,
        // whichever screen the system lists first.
        const int L = d.Left();
        const QRect left1920(L - 1920, 0, 1920, 1080), right2560(L, 0, 2560, 1440);
        const QRect over1920(L - 1919, 0, 1920, 1080), after2560(L + 1, 0, 2560, 1440);
        const struct {
            QRect first, second;
            int width;
        } seams[] = {{left1920, right2560, 2560}, {right2560, left1920, 2560},
                     {over1920, after2560, 1920}, {after2560, over1920, 1920}};
        for (const auto& c : seams) {
            SCOPED_TRACE(c.first.left() - L);
            d.MonitorDim(0).SetText("10");
            ASSERT_EQ(GV::PrefISO_MonitorWidth, 10);
            screens.screens = {{c.first, QRect(), 1.0}, {c.second, QRect(), 1.0}};
            d.AssignButton().Push();
            EXPECT_EQ(GV::PrefISO_MonitorWidth, c.width);
        }
        d.CancelButton().Push();
    });
}

TEST_F(IsoTargetsTest, SaveWritesThreePicturesBesideTheChosenName) {
    GV::PrefISO_MonitorWidth = 320;
    GV::PrefISO_MonitorHeight = 200;
    GV::PrefISO_TargetDiam = 30;
    GV::PrefISO_GridSelect = 0;
    struct Case {
        const char* chosen;
        bool tiff;
        const char* first;
    };
    // The dialog's type, unless the name is typed with another picture type.
    const Case cases[] = {{"Targets", false, "Targets_White.png"},     {"Tiffs.tif", true, "Tiffs_White.tif"},
                          {"Typed.TIF", false, "Typed_White.tif"},     {"Shot.jpg", false, "Shot_White.jpg"},
                          {"Shot.png", true, "Shot_White.png"},        {"Shot.bmp", true, "Shot_White.bmp"},
                          {"Plain", true, "Plain_White.tif"}};
    open([&](tools::ISO_Targets& d) {
        for (const Case& c : cases) {
            d.FileTypeButton(c.tiff ? 1 : 0).SetValue(true);
            dialogs.answers.push_back(dir.filePath(c.chosen));
            d.SaveButton().Push();
            const framework::FileRequest& r = dialogs.requests.back();
            EXPECT_EQ(r.suggestedName, "ISO12646-Target_320x200_3x3");
            // Every picture type, the one chosen in the dialog first.
            QStringList types;
            for (const framework::FileType& t : r.types)
                types << t.name + ":" + t.extensions.join(",");
            EXPECT_EQ(types, c.tiff ? QStringList({"image/tif:tif", "image/png:png", "image/bmp:bmp", "image/jpg:jpg"})
                                    : QStringList({"image/png:png", "image/tif:tif", "image/bmp:bmp", "image/jpg:jpg"}));
            framework::SaveQueue::FinishAll();  // the pictures as the user finds them once written
            EXPECT_TRUE(QFile::exists(dir.filePath(c.first))) << c.first;
            EXPECT_FALSE(QFile::exists(dir.filePath(c.chosen)) && QString(c.chosen) != "Targets" &&
                         QString(c.chosen) != "Plain")
                << c.chosen;
        }
        d.CancelButton().Push();
    });
    // Each file in the format its name says, by its first bytes.
    const std::pair<const char*, QByteArray> formats[] = {{"Targets_Dark-Grey.png", "\x89PNG"},
                                                          {"Typed_Grey.tif", QByteArray("II*\0", 4)},
                                                          {"Shot_White.jpg", "\xFF\xD8\xFF"},
                                                          {"Shot_Dark-Grey.png", "\x89PNG"},
                                                          {"Shot_Grey.bmp", "BM"},
                                                          {"Plain_White.tif", QByteArray("II*\0", 4)}};
    for (const auto& [file, magic] : formats) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        EXPECT_EQ(f.read(magic.size()), magic) << file;
    }
    for (const char* name : {"Targets_White.png", "Targets_Grey.png", "Targets_Dark-Grey.png"}) {
        const QImage back(dir.filePath(name));
        ASSERT_FALSE(back.isNull()) << name;
        EXPECT_EQ(back.size(), QSize(320, 200));
    }
    EXPECT_EQ(grey(QImage(dir.filePath("Targets_Grey.png")), 80, 50), 127);
    // The TIFF: RGB, one row per strip, 96 dpi, and its two texts.
    TIFF* tif = TIFFOpen(dir.filePath("Tiffs_Dark-Grey.tif").toLocal8Bit().constData(), "r");
    ASSERT_NE(tif, nullptr);
    uint16_t samples = 0;
    uint32_t rows = 0;
    float dpi = 0;
    char* software = nullptr;
    char* description = nullptr;
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rows);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &dpi);
    TIFFGetField(tif, TIFFTAG_SOFTWARE, &software);
    TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &description);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(rows, 1u);
    EXPECT_EQ(dpi, 96.0f);
    EXPECT_STREQ(software, "Zelvarin Tessara Version 6.0.7 b407");
    EXPECT_STREQ(description, "ISO12646-Target_320x200_3x3_Dark-Grey");
    TIFFClose(tif);
}

// Each of the three pictures of a save is written whole: a save killed
// half way leaves the first one as the last whole save wrote it.
TEST_F(IsoTargetsTest, ASaveKilledHalfWayLeavesThePicturesWhole) {
    GV::PrefISO_MonitorWidth = 320;
    GV::PrefISO_MonitorHeight = 200;
    open([&](tools::ISO_Targets& d) {
        for (const bool tiff : {false, true}) {
            SCOPED_TRACE(tiff);
            d.FileTypeButton(tiff ? 1 : 0).SetValue(true);
            const QString chosen = dir.filePath(tiff ? "Killed.tif" : "Killed");
            tool_test::ExpectAKilledSaveLeavesTheFileWhole(
                dir.filePath(tiff ? "Killed_White.tif" : "Killed_White.png"), [&] {
                    dialogs.answers.push_back(chosen);
                    d.SaveButton().Push();
                });
        }
        d.CancelButton().Push();
    });
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(IsoTargetsTest, AFailedSaveSaysTheSystemsReason) {
    GV::PrefISO_MonitorWidth = 320;
    GV::PrefISO_MonitorHeight = 200;
    open([&](tools::ISO_Targets& d) {
        for (const bool tiff : {false, true}) {
            SCOPED_TRACE(tiff);
            d.FileTypeButton(tiff ? 1 : 0).SetValue(true);
            const QString chosen = dir.filePath(tiff ? "Killed.tif" : "Killed");
            tool_test::ExpectFailedSavesToSayWhy(
                dir.filePath(tiff ? "Killed_White.tif" : "Killed_White.png"), [&] {
                    dialogs.answers.push_back(chosen);
                    d.SaveButton().Push();
                });
        }
        d.CancelButton().Push();
    });
}

TEST_F(IsoTargetsTest, ASecondFileThatCannotBeWrittenStopsTheSave) {
    GV::PrefISO_MonitorWidth = 320;
    GV::PrefISO_MonitorHeight = 200;
    GV::PrefISO_TargetDiam = 30;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Block_Grey.png"));
    open([&](tools::ISO_Targets& d) {
        dialogs.answers.push_back(dir.filePath("Block.png"));
        d.SaveButton().Push();
        d.CancelButton().Push();
    });
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(QFile::exists(dir.filePath("Block_White.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("Block_Dark-Grey.png")));
    EXPECT_EQ(texts().back(), "Is a directory\nThe < Block_Grey.png > file cannot be written: it is a folder.\nOne or "
                              "more images may NOT be saved!");
    // Too large a picture: the error message, nothing written.
    GV::PrefISO_MonitorWidth = GV::PrefISO_MonitorHeight = 99999;
    open([&](tools::ISO_Targets& d) {
        dialogs.answers.push_back(dir.filePath("Huge.png"));
        d.SaveButton().Push();
        d.CancelButton().Push();
    });
    EXPECT_TRUE(texts().back().startsWith("(Exception error) An Exception error occured when saving a file.\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("Huge_White.png")));
    // Cancelled: nothing at all.
    open([&](tools::ISO_Targets& d) {
        dialogs.answers.push_back(QString());
        const qsizetype before = texts().size();
        d.SaveButton().Push();
        EXPECT_EQ(texts().size(), before);
        d.CancelButton().Push();
    });
}

}  // namespace
}  // namespace iso_test
