// What the user sets is kept: the values the custom RGB space, custom
// illuminant and Preferences dialogs make, at their boundaries, through OK,
// the exit and the next start as main runs it; and the files the next start
// refuses in part (a white on a primary, no key line, a folder that cannot
// take the damaged copy), each named for what it is.

#include "app/app_startup.h"
#include "app/menu_commands.h"
#include "app/program_end.h"
#include "app/splash_screen.h"
#include "colour/text_format.h"
#include "data/shipped_decks_path.h"
#include "dialogs/custom_illuminant.h"
#include "dialogs/preferences/options_window.h"
#include "shell_fixture.h"
#include "tests/support/clicks.h"
#include "tests/support/write_failures.h"
#include "tools/custom_space/space_define.h"
#include "tools/iso3664/iso_targets.h"
#include "tools/iso3664/iso_window.h"
#include "tools/munsell/munsell_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <cerrno>
#include <cmath>
#include <functional>

#include <sys/stat.h>

namespace {

using tools::SpaceDefine;

class ValuesKept : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        App::ResetStartupSteps();
        App::_ApplicationAddMenuHandlers();  // as main does before the start
        const QString program = paths_->paths().ProgramFolder();
        QDir().mkpath(program);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), program + "/ColorDecks_R2.zvd"));
    }

    // The start as main runs it, the splash screen gone; its messages.
    QStringList start() {
        framework::InstanceTable::DestroyAll();
        settle();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
        GV::winCaption = QStringLiteral("Zelvarin Tessara ");
        prompt_.shown.clear();
        EXPECT_TRUE(App::Event_Open());
        const QStringList texts = prompt_.texts();
        if (app::SplashScreen* splash = app::SplashScreen::Existing())
            splash->Timer1().Fire();
        settle();
        return texts;
    }
    // The exit through the main window's close box; its messages (not the
    // questions about windows it closes).
    QStringList exit() {
        prompt_.shown.clear();
        QPointer<app::TopWindow> main = &top();
        main->Close();
        EXPECT_TRUE(!main || main->Closed());
        settle();
        QStringList messages;
        for (const QString& t : prompt_.texts())
            if (t.startsWith("WARNING") || t.startsWith("There was a problem") || t.startsWith("(Exception"))
                messages << t;
        return messages;
    }
    QString folder() const { return QFileInfo(app::PreferencesFile::FilePath()).absolutePath(); }
    QStringList filesBeside() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QByteArray fileBytes() const {
        QFile f(app::PreferencesFile::FilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) {
        QFile f(app::PreferencesFile::FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The line of `key` in the file the program writes, replaced by `line`.
    static QByteArray withLine(QByteArray bytes, const QByteArray& key, const QByteArray& line) {
        const qsizetype at = bytes.indexOf("\n" + key + ": \"") + 1;
        return bytes.replace(at, bytes.indexOf('\n', at) - at, line);
    }
    static QString valueOf(const QByteArray& bytes, const QByteArray& key) {
        const qsizetype at = bytes.indexOf("\n" + key + ": \"") + key.size() + 4;
        return QString::fromUtf8(bytes.mid(at, bytes.indexOf('\n', at) - at - 1));
    }

    // A text that arrives in a field of the dialog without a key (a paste, a
    // drop): the field's own change handling cleans and checks it.
    static void enter(framework::TextField& f, const QString& text) {
        f.SetFocus();
        f.SetText(text);
    }
};

struct TypedSpace {
    const char* name;
    double primaries[3][2];
    double white[2];
    const char* simpleGamma;  // typed too when set: the tone curve of its own
};

// Boundary values of the custom RGB space dialog typed in, OK, the exit, and
// the next start: the primaries and white come back as they were typed, the
// space is built from them, and nothing is named, copied or changed.
TEST_F(ValuesKept, TypedCustomSpacesComeBackAsTheyWereTyped) {
    const TypedSpace cases[] = {
        {"ACES AP0: a blue below the diagram", {{0.7347, 0.2653}, {0, 1}, {0.0001, -0.077}}, {0.32168, 0.33767},
         nullptr},
        {"coordinates at -1 and 1", {{0.9, 0.1}, {-1, 1}, {0.1, -1}}, {0.3, 0.3}, "2.2"},
        {"x + y = 1", {{0.7, 0.3}, {0.2, 0.8}, {0.15, 0.06}}, {0.3, 0.2}, nullptr},
        {"ACES AP1: a red beyond x + y = 1, its z negative", {{0.713, 0.293}, {0.165, 0.83}, {0.128, 0.044}},
         {0.32168, 0.33767}, nullptr},
        {"a white beneath the diagram's floor's primaries", {{0.7347, 0.2653}, {0, 1}, {0.0001, -0.077}},
         {0.1, 0.00001}, nullptr},
    };
    for (const TypedSpace& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        SpaceDefine& d = framework::Instance<SpaceDefine>();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k)
                enter(d.primaryInfo(3 * r + k), text::Format(c.primaries[r][k], u"-#0.0000"));
        for (int k = 0; k < 2; ++k)
            enter(d.illuminInfo(k), text::Format(c.white[k], u"#0.00000"));
        if (c.simpleGamma) {
            d.gammaSel().SetListIndex(d.gammaSel().ListCount() - 1);  // "Custom..."
            enter(d.gammaSimple(), QString::fromLatin1(c.simpleGamma));
        }
        d.OK().Push();
        ASSERT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
        const QString code = GV::Custom_SpaceCode;
        EXPECT_TRUE(code.startsWith("9999")) << code;
        if (c.simpleGamma) {
            EXPECT_EQ(code, "99999999");  // every part the user's own: a code the dialog makes
        }
        ASSERT_TRUE(exit().isEmpty());

        EXPECT_TRUE(start().isEmpty());
        EXPECT_EQ(GV::Custom_SpaceCode, code);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k) {
                EXPECT_EQ(GV::Custom_primaries(r, k), c.primaries[r][k]) << r << k;
                EXPECT_EQ(GV::primaries(24, r, k), float(c.primaries[r][k])) << r << k;
            }
        EXPECT_EQ(GV::Custom_Illuminant(0), c.white[0]);
        EXPECT_EQ(GV::Custom_Illuminant(1), c.white[1]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_TRUE(std::isfinite(GV::XYZtoRGB(24, i, j))) << i << j;
        EXPECT_EQ(filesBeside(), QStringList{"data8.zvp"});
        exit();
    }
}

// The dialog refuses what the file could not keep: a white on the floor of
// the diagram (y 0) inside primaries that reach below it.
TEST_F(ValuesKept, AWhiteOnTheDiagramsFloorIsNoSpace) {
    start();
    SpaceDefine& d = framework::Instance<SpaceDefine>();
    d.primariesSel().SetListIndex(0);  // ACES AP0
    enter(d.illuminInfo(0), "0.10000");
    enter(d.illuminInfo(1), "0.00000");
    const QString code = GV::Custom_SpaceCode;
    d.OK().Push();
    EXPECT_EQ(prompt_.texts(), QStringList{"The white point's y shall be above 0."});
    EXPECT_EQ(GV::Custom_SpaceCode, code);
    EXPECT_TRUE(d.Visible());
}

// A predefined space applied through the dialog keeps its primaries as the
// space tables hold them (single precision): ACES AP0's blue and its sums a
// hair above 1 are kept.
TEST_F(ValuesKept, APredefinedSpaceComesBackWhole) {
    start();
    SpaceDefine& d = framework::Instance<SpaceDefine>();
    d.spaceSel().SetListIndex(0);  // ACES AP0
    d.OK().Push();
    ASSERT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
    EXPECT_EQ(GV::Custom_SpaceCode, "00NANANA");
    double kept[3][3];
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            kept[r][k] = GV::Custom_primaries(r, k);
    EXPECT_EQ(kept[2][1], double(-0.077f));
    const double white[2] = {GV::Custom_Illuminant(0), GV::Custom_Illuminant(1)};
    ASSERT_TRUE(exit().isEmpty());

    EXPECT_TRUE(start().isEmpty());
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(GV::Custom_primaries(r, k), kept[r][k]) << r << k;
    EXPECT_EQ(GV::Custom_Illuminant(0), white[0]);
    EXPECT_EQ(GV::Custom_Illuminant(1), white[1]);
    EXPECT_EQ(GV::Custom_SpaceCode, "00NANANA");
}

// The custom illuminant dialog's temperature bounds, through its OK, the
// custom space's OK (ACES AP0's primaries, which hold every such white), the
// exit and the next start: the white comes back as the fields showed it.
TEST_F(ValuesKept, CustomIlluminantsAtTheirTemperatureBoundsAreKept) {
    const struct {
        int row;
        const char* kelvin;
    } cases[] = {{CustomIlluminant::kDSeries, "4000"},
                 {CustomIlluminant::kDSeries, "25000"},
                 {CustomIlluminant::kBlackBody, "1000"},
                 {CustomIlluminant::kBlackBody, "99999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kelvin);
        start();
        SpaceDefine& d = framework::Instance<SpaceDefine>();
        d.primariesSel().SetListIndex(0);  // ACES AP0
        modal_.steps.push_back([&c](framework::WindowCore& w) {
            auto& ci = dynamic_cast<CustomIlluminant&>(w);
            ci.illuminSel().SetListIndex(c.row);
            ci.Kelvin().SetFocus();
            ci.Kelvin().SetText(QString::fromLatin1(c.kelvin));
            ci.OK().Push();
        });
        d.PushButton1().Push();
        const QString x = d.illuminInfo(0).Text(), y = d.illuminInfo(1).Text();
        d.OK().Push();
        ASSERT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
        ASSERT_TRUE(exit().isEmpty());

        EXPECT_TRUE(start().isEmpty());
        EXPECT_EQ(GV::Custom_Illuminant(0), text::CDbl(x)) << x;
        EXPECT_EQ(GV::Custom_Illuminant(1), text::CDbl(y)) << y;
        EXPECT_EQ(GV::Custom_primaries(2, 1), -0.077);
        exit();
    }
}

// The Preferences window's L*C*h pad bars at their ends, OK, the exit and
// the next start: the sensitivity and the extent come back.
TEST_F(ValuesKept, PreferencesBarsAtTheirEndsAreKept) {
    const struct {
        int sensitivity, extent;
        double pad, hue;
    } cases[] = {{0, 0, 0, 5}, {100, 55, 10, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        start();
        dialogs::Options& o = framework::Instance<dialogs::Options>();
        o.LChPadScroll(1).SetValue(c.extent);
        o.LChPadScroll(0).SetValue(c.sensitivity);
        o.OK().Push();
        ASSERT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join("|");
        ASSERT_TRUE(exit().isEmpty());

        EXPECT_TRUE(start().isEmpty());
        EXPECT_EQ(GV::DeltaPad, c.pad);
        EXPECT_EQ(GV::DeltaExtent, c.hue);
        exit();
    }
}

// The RGB vs RGB window's last patch layout (four clicks on the patch
// canvas) and L*u*v* on the right side's menu, the exit and the next start:
// both come back.
TEST_F(ValuesKept, TheLastPatchLayoutAndTheLuvMenuAreKept) {
    start();
    auto& window = dynamic_cast<app::Window1&>(tool("Window1"));
    window.ShowFront();
    settle();
    ASSERT_EQ(GV::C1mode, 0);
    framework::ControlBase* canvas = window.FindControl(QStringLiteral("Canvas1"));
    ASSERT_NE(canvas, nullptr);
    for (int i = 0; i < 4; ++i)
        test_support::Click(*canvas->Widget());
    ASSERT_EQ(GV::C1mode, 4);
    window.Sp2LabList().SetListIndex(1);
    ASSERT_EQ(GV::PrefRGBvsRGB_LabMenuSp2, 1);
    ASSERT_TRUE(exit().isEmpty());

    EXPECT_TRUE(start().isEmpty());
    EXPECT_EQ(GV::C1mode, 4);
    EXPECT_EQ(GV::PrefRGBvsRGB_LabMenuSp2, 1);
    exit();
}

// A white that the primaries cannot take (on a vertex, beneath their
// triangle): the white is named and takes its first-run value, the
// primaries stay, the next save writes both whole, and the start after it is
// quiet, with one damaged copy only. Where the first-run white does not fit
// the primaries either, both take their first-run values.
TEST_F(ValuesKept, AWhiteThePrimariesCannotTakeCostsTheWhiteAlone) {
    const struct {
        const char* name;
        QByteArray primaries, white;
        QStringList named;
        QString primariesAfter;
    } cases[] = {
        {"a white on the red primary", "0.64\t0.33\t0.21\t0.71\t0.15\t0.06", "0.64\t0.33", {"Custom_Illuminant"},
         "0.64\t0.33\t0.21\t0.71\t0.15\t0.06"},
        {"a white on AP0's floor", "0.7347\t0.2653\t0\t1\t0.0001\t-0.077", "0.1\t0", {"Custom_Illuminant"},
         "0.7347\t0.2653\t0\t1\t0.0001\t-0.077"},
        {"a white outside a small triangle", "0.5\t0.4\t0.45\t0.45\t0.45\t0.4", "0.2\t0.2",
         {"Custom_primaries", "Custom_Illuminant"}, "0.64\t0.33\t0.21\t0.71\t0.15\t0.06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        exit();
        QByteArray bytes = withLine(fileBytes(), "Custom_SpaceCode", "Custom_SpaceCode: \"99990101\"");
        bytes = withLine(bytes, "Custom_primaries", "Custom_primaries: \"" + c.primaries + "\"");
        writeFile(withLine(bytes, "Custom_Illuminant", "Custom_Illuminant: \"" + c.white + "\""));
        for (const QString& f : filesBeside())
            if (f != "data8.zvp")
                QFile::remove(folder() + "/" + f);

        const QStringList warned = start();
        ASSERT_EQ(warned.size(), 1);
        EXPECT_TRUE(warned[0].startsWith("WARNING: Some preferences could not be read: " + c.named.join(", ") +
                                         ".\n"))
            << warned[0];
        EXPECT_EQ(GV::Custom_Illuminant(0), 0.345666841);
        EXPECT_TRUE(exit().isEmpty());
        const QByteArray saved = fileBytes();
        EXPECT_EQ(valueOf(saved, "Custom_primaries"), c.primariesAfter);
        EXPECT_EQ(valueOf(saved, "Custom_Illuminant"), "0.345666841\t0.35848671");

        EXPECT_TRUE(start().isEmpty());
        EXPECT_EQ(filesBeside().size(), 2) << filesBeside().join("|");  // the file and one damaged copy
        exit();
        QDir(folder()).removeRecursively();
    }
}

// Values no box of their window could have made, in the file: each is
// named at the start and takes the key's value for a value it cannot take
// (three drawn codes for a code list, the fixed triplet otherwise, "not
// entered yet" for a target dimension, which the generator fills from the
// display), the window shows that value, the exit writes it, and the next
// start is quiet.
TEST_F(ValuesKept, AStoredValueOutsideItsBoxIsNamedAndReplaced) {
    const struct {
        QByteArray key, value;
        QString replacement;  // empty: three codes from 0 to 255
    } cases[] = {
        {"PrefMunsell_RGBin", "1\t2\t256", {}},
        {"PrefMunsell_RGBin", "1\t2\t-1", {}},
        {"PrefRGBvsRGB_RGBsp1", "300\t-5\t128", {}},
        {"PrefRGBvsRGB_RGBsp2", "0\t255.5\t0", {}},
        {"PrefMunsell_HVCin", "5\t12.5\t4", "5\t6.5\t12"},
        {"PrefMunsell_LABin", "50\t0\t-1000", "70.8\t0\t0"},
        // No box of theirs takes an L* below 0 while X, Y, Z are clipped.
        {"PrefMunsell_LABin", "-1\t-1\t-1", "70.8\t0\t0"},
        {"PrefRGBvsRGB_LABsp1", "-1\t-1\t-1", "50\t1\t1"},
        {"PrefRGBvsRGB_LABsp2", "-1\t-1\t-1", "50\t-1\t-1"},
        // The fake display is 1920 x 1080: a diameter of a sixth of its height.
        {"PrefISO_MonitorWidth", "123456", "1920"},
        {"PrefISO_MonitorWidth", "100000", "1920"},
        {"PrefISO_MonitorHeight", "-1", "1080"},
        {"PrefISO_TargetDiam", "2147483647", "180"},
    };
    const auto codes = [](const QString& v) {
        const QStringList f = v.split('\t');
        bool all = f.size() == 3;
        for (const QString& c : f)
            all = all && c.toInt() >= 0 && c.toInt() <= 255 && QString::number(c.toInt()) == c;
        return all;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.constData() + std::string(" ") + c.value.constData());
        start();
        exit();
        writeFile(withLine(fileBytes(), c.key, c.key + ": \"" + c.value + "\""));
        for (const QString& f : filesBeside())
            if (f != "data8.zvp")
                QFile::remove(folder() + "/" + f);

        const QStringList warned = start();
        ASSERT_EQ(warned.size(), 1) << warned.join("|");
        EXPECT_TRUE(warned[0].startsWith("WARNING: Some preferences could not be read: " + c.key + ".\n"))
            << warned[0];
        if (c.key == "PrefMunsell_RGBin") {
            auto& munsell = dynamic_cast<tools::Munsell&>(tool("Munsell"));
            munsell.ShowFront();
            settle();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(munsell.RGBbox(i).Text(), QString::number(GV::PrefMunsell_RGBin(i)));
                EXPECT_GE(GV::PrefMunsell_RGBin(i), 0);
                EXPECT_LE(GV::PrefMunsell_RGBin(i), 255);
            }
        }
        if (c.key.startsWith("PrefISO_")) {
            EXPECT_EQ(*std::get<int*>(GV::FindPreference(QString::fromLatin1(c.key))->target), 0);
            auto& iso = dynamic_cast<tools::ISO3664&>(tool("ISO3664"));
            iso.ShowFront();
            iso.ISO_testSel().SetListIndex(3);  // Color monitors
            settle();
            QStringList shown;
            modal_.steps.push_back([&shown](framework::WindowCore& w) {
                auto& d = dynamic_cast<tools::ISO_Targets&>(w);
                for (int i = 0; i < 3; ++i)
                    shown << d.MonitorDim(i).Text();
                d.CancelButton().Push();
            });
            iso.Monitor_Targets(0).Push();
            EXPECT_EQ(shown, QStringList({"1920", "1080", "180"}));
        }
        EXPECT_TRUE(exit().isEmpty());
        const QString saved = valueOf(fileBytes(), c.key);
        EXPECT_NE(saved, QString::fromLatin1(c.value));
        if (c.replacement.isEmpty())
            EXPECT_TRUE(codes(saved)) << saved;
        else
            EXPECT_EQ(saved, c.replacement);

        EXPECT_TRUE(start().isEmpty());
        EXPECT_EQ(valueOf(fileBytes(), c.key), saved);
        exit();
        QDir(folder()).removeRecursively();
    }
}

// A file that holds no key line: the start says so (no settings could be
// read, all take their first-run values) instead of naming two keys; the
// exit writes the whole file and the next start is quiet.
TEST_F(ValuesKept, AFileWithoutKeyLinesSaysSo) {
    for (const QByteArray& bytes : {QByteArray("\n\n \n\n"), QByteArray("Tessara version: \"6\"\n \n\n")}) {
        SCOPED_TRACE(bytes.toStdString());
        QDir().mkpath(folder());
        writeFile(bytes);
        const QStringList warned = start();
        ASSERT_EQ(warned.size(), 1);
        EXPECT_EQ(warned[0], "WARNING: Preferences could not be read.\n< " + app::PreferencesFile::FilePath() +
                                 " > holds no settings: every setting takes its first-run value.");
        EXPECT_EQ(GV::PrefDisplayType, "LCD");
        EXPECT_EQ(GV::Custom_SpaceCode, "99020101");
        EXPECT_EQ(filesBeside(), QStringList{"data8.zvp"});  // nothing to keep
        EXPECT_TRUE(exit().isEmpty());
        EXPECT_TRUE(start().isEmpty());
        exit();
        QDir(folder()).removeRecursively();
    }
}

// A folder that takes no new file (read-only) and one damaged key: the
// start promises no copy it cannot make and says why; the exit refuses to
// replace the file plainly, with the system's reason, and the file stays.
TEST_F(ValuesKept, AReadOnlyFolderGivesThePlainRefusal) {
    start();
    exit();
    const QByteArray damaged = withLine(fileBytes(), "DeltaPad", "DeltaPad: \"wide\"");
    writeFile(damaged);
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Open, EROFS);

    const QStringList warned = start();
    ASSERT_EQ(warned.size(), 1);
    EXPECT_EQ(warned[0], "WARNING: Some preferences could not be read: DeltaPad.\n"
                         "DeltaPad was \"wide\"; it takes a number from 0 to 10.\n"
                         "They take their first-run values. "
                         "The file as it was could not be kept beside it: " +
                             qt_error_string(EROFS));
    const QStringList refused = exit();
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_EQ(refused[0], "There was a problem saving the preferences file.\nThe settings of this session were NOT "
                          "saved to < " +
                              app::PreferencesFile::FilePath() +
                              " >.\nThe file as the program found it at the start could not be kept beside it, so it "
                              "is left as it is: " +
                              qt_error_string(EROFS));
    for (const QString& t : refused)
        EXPECT_FALSE(t.contains("Exception") || t.contains("contact Zelvarin")) << t;
    EXPECT_EQ(fileBytes(), damaged);
    EXPECT_EQ(filesBeside(), QStringList{"data8.zvp"});
}

// The same refusal through the exit's question, with tool windows open:
// when the refusal shows, no window of the program is on the screen (the
// exit has closed the tool windows and taken the main window away), and
// the program ends once it is dismissed.
namespace {

// Records, for each message and question, the program's windows on the
// screen as it shows.
class WindowsAtPrompt : public framework::ScriptedPrompt {
public:
    void MsgBox(const QString& text) override {
        ScriptedPrompt::MsgBox(text);
        record();
    }
    framework::PromptButton ShowCaution(const framework::CautionDialog& d) override {
        record();
        return ScriptedPrompt::ShowCaution(d);
    }
    std::vector<QStringList> onScreen;

private:
    void record() {
        QStringList on;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                on << w->windowTitle();
        onScreen.push_back(on);
    }
};

}  // namespace

TEST_F(ValuesKept, TheRefusalAtTheExitShowsOverTheMainWindowAlone) {
    start();
    exit();
    writeFile(withLine(fileBytes(), "DeltaPad", "DeltaPad: \"wide\""));
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Open, EROFS);
    start();
    tool("Munsell").ShowFront();
    tool("CRI").ShowFront();
    settle();
    ASSERT_TRUE(top().Visible());

    platform::Installed<WindowsAtPrompt, framework::UserPrompt> prompt;
    QPointer<app::TopWindow> main = &top();
    const QString mainTitle = main->windowTitle();
    main->Close();
    EXPECT_TRUE(!main || main->Closed());
    settle();
    ASSERT_EQ(prompt.texts().size(), 2);  // the question, then the refusal
    EXPECT_EQ(prompt.texts()[0], "Do you really want to close the program?");
    EXPECT_TRUE(prompt.texts()[1].startsWith("There was a problem saving the preferences file.")) << prompt.texts()[1];
    ASSERT_EQ(prompt.onScreen.size(), 2u);
    EXPECT_FALSE(prompt.onScreen[0].isEmpty()) << "the question shows over the windows";
    EXPECT_EQ(prompt.onScreen[1], QStringList{mainTitle}) << "the tool windows gone, the main window behind it";
    EXPECT_EQ(GV::PrefOpenedWindows, ",Munsell,CRI,TopWindow");
}

// A folder, a named pipe or a link to /dev/zero in the file's place: one
// warning with what is there, nothing of a program fault.
TEST_F(ValuesKept, WhatIsNotAFileInTheFilesPlaceIsNamed) {
    const QString file = app::PreferencesFile::FilePath();
    const struct {
        const char* name;
        std::function<void()> make;
        QString says;
    } cases[] = {
        {"a folder", [&] { QDir().mkpath(file); }, "< " + file + " > is a folder, not a file."},
        {"a named pipe", [&] { QDir().mkpath(folder()); ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0); },
         "< " + file + " > is not a regular file."},
        {"a link to /dev/zero", [&] { QDir().mkpath(folder()); ASSERT_TRUE(QFile::link("/dev/zero", file)); },
         "< " + file + " > is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        c.make();
        const QStringList warned = start();
        ASSERT_EQ(warned.size(), 1) << warned.join("|");
        EXPECT_EQ(warned[0], "WARNING: Preferences could not be read.\n" + c.says +
                                 "\nThe first-run settings are used, and < " + file +
                                 " > is left as it is: the settings of this session will not be saved.");
        exit();
    }
}

// A save of an earlier build killed at its first write leaves an empty
// temporary beside the file; the next start takes it away beside its
// windows, whatever its age.
TEST_F(ValuesKept, TheNextStartRemovesAnEmptyTemporaryOfAKilledSave) {
    start();
    exit();
    const QString left = folder() + "/.tessara~data8.zvp~.saving";
    QFile f(left);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    start();
    app::WaitForStartUpSweeps();
    EXPECT_EQ(filesBeside(), QStringList{"data8.zvp"});
}

}  // namespace
