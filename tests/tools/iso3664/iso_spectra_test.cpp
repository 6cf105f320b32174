// Spectra from files, by "Load..." and by a drop, evaluated at the current
// position: the read-outs, the verdicts and the refusals.

#include "tests/tools/iso3664/iso_fixture.h"

#include "colour/text_format.h"
#include "framework/file_drop.h"
#include "io/import/import_messages.h"

#include <QDialog>
#include <QTimer>

namespace iso_test {
namespace {

const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

TEST_F(IsoTest, D50AtTwoThousandLuxPassesEveryGoalOfP1) {
    tools::ISO3664& w = iso();
    poll().SetRunMode(Timer::Mode::Multiple);
    load(Scaled(D50(), 2000));
    ASSERT_TRUE(w.ISO_testStatus(0, 0)) << texts().join("|").toStdString();
    EXPECT_EQ(files.requests.back().title, "Open a File which contains one AMBIENT spectrum");
    EXPECT_EQ(field(0), "2000 lux");
    EXPECT_NEAR(w.ISO_CCT(0, 0), 5003, 3);
    EXPECT_LT(w.ISO_uv1976(0, 0, 4), 0.0005);
    EXPECT_EQ(field(3), "100");
    EXPECT_EQ(field(4), "D50");
    EXPECT_TRUE(field(5).startsWith("A  ("));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pf(i), "PASS") << i;
        EXPECT_EQ(pfColour(i), kGreen) << i;
    }
    EXPECT_EQ(w.ISO_CRI_list().Cell(0, 0), "1- light grayish red");
    EXPECT_EQ(w.ISO_CRI_list().Cell(3, 2), "P");
    // "Auto" at 5003 K takes D50 itself: still the standard's green pass.
    w.ISO_CRIsel().SetListIndex(10);
    EXPECT_EQ(w.ISO_CRIref(0, 0), "D50");
    EXPECT_EQ(field(4), "D50");
    EXPECT_EQ(pfColour(2), kGreen);
    w.ISO_CRIsel().SetListIndex(8);  // "D65": never the standard's green pass
    EXPECT_NE(w.ISO_PFcode(0, 0, 2), 1);
    w.ISO_CRIsel().SetListIndex(6);
    EXPECT_EQ(w.ISO_Status(0).FillColor(), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(w.ISOunifText(0).Text(), "100%");
    EXPECT_EQ(pf(4), "");  // one position: no uniformity verdict
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // Another position, half as bright: 50 % there, the uniformity fails.
    position(3);
    EXPECT_EQ(field(0), "");
    load(Scaled(D50(), 1000));
    EXPECT_EQ(w.ISOunifText(3).Text(), "50%");
    EXPECT_EQ(pf(0), "FAIL");  // 1000 lux is more than 500 below the goal
    EXPECT_EQ(pf(4), "FAIL");
    EXPECT_EQ(w.ISO_Status(3).FillColor(), kRed);
    // Back at the centre the fields show its results again, with British names.
    position(0);
    EXPECT_EQ(field(0), "2000 lux");
    EXPECT_EQ(w.ISO_CRI_list().Cell(0, 0), "1- light greyish red");
}

TEST_F(IsoTest, IlluminantAOnP2FailsTheD50TargetAndPassesAutoRenderingInYellow) {
    tools::ISO3664& w = iso();
    test(1);
    w.ISO_CRIsel().SetListIndex(10);  // "Auto"
    load(Scaled(IlluminantA(), 500));
    ASSERT_TRUE(w.ISO_testStatus(1, 0));
    EXPECT_EQ(field(0), "500 lux");
    EXPECT_EQ(pf(0), "PASS");
    EXPECT_EQ(pf(1), "FAIL");
    EXPECT_EQ(pfColour(1), kRed);
    const int cct = w.ISO_CCT(1, 0);
    EXPECT_NEAR(cct, 2856, 3);
    EXPECT_EQ(field(4), QString::number(cct) + " K");
    EXPECT_TRUE(w.ISOdataBox(4).Visible());
    EXPECT_EQ(pf(2), "PASS");
    EXPECT_EQ(pfColour(2), kYellow);
    EXPECT_EQ(w.ISO_PFcode(1, 0, 2), 2);
    // Against D50 itself A renders worse than 90 or the same; either way the
    // reference is no longer Planckian.
    w.ISO_CRIsel().SetListIndex(6);
    EXPECT_EQ(w.ISO_CRIref(1, 0), "D50");
    EXPECT_FALSE(w.ISOdataBox(4).Visible());
    // A chosen target of 2856 K makes the chromaticity a yellow pass.
    w.ISO_targetSel().SetListIndex(0);
    EXPECT_EQ(pf(1), "PASS");
    EXPECT_EQ(pfColour(1), kYellow);
    EXPECT_EQ(w.ISO_viewSetting(1, 0), 0);
}

TEST_F(IsoTest, F2FailsTheGeneralColourRenderingIndex) {
    tools::ISO3664& w = iso();
    load(Scaled(F2(), 2000));
    ASSERT_TRUE(w.ISO_testStatus(0, 0));
    EXPECT_LT(w.ISO_CRI(0, 0, 0), 90);
    EXPECT_EQ(pf(2), "FAIL");
    EXPECT_EQ(pfColour(2), kRed);
    EXPECT_EQ(w.ISO_PFcode(0, 0, 2), 0);
}

TEST_F(IsoTest, TransparenciesAndMonitorsReadEmissionInCandelas) {
    tools::ISO3664& w = iso();
    test(2);
    load(Scaled(D50(), 1270));
    EXPECT_EQ(files.requests.back().title, "Open a File which contains one EMISSION spectrum");
    EXPECT_EQ(field(0), "1270 cd/m2");
    EXPECT_EQ(pf(0), "PASS");
    GV::PrefISO_GridSelect = 0;
    test(3);
    load(Scaled(D65(), 120));
    EXPECT_TRUE(w.status3x3_Bright(0, 0));
    EXPECT_EQ(field(0), "120 cd/m2");
    EXPECT_EQ(field(2).size(), 4);  // three decimals for monitors: ".001"
    EXPECT_EQ(pf(0), "PASS");
    EXPECT_EQ(pf(1), "PASS");
    // A grey reading keeps its brightness only.
    w.MonitorBU_ToneSel(1).SetValue(true);
    load(Scaled(D65(), 25));
    EXPECT_TRUE(w.status3x3_Bright(1, 0));
    EXPECT_EQ(field(0), "120 cd/m2");
    EXPECT_NEAR(w.ISO3x3_Bright(1, 0), 25, 0.01);
    // On the 5 x 5 grid the X, Y, Z are kept as measured.
    w.ISO_gridSel(1).SetValue(true);
    w.ColorTone_ToneSel(2).SetValue(true);
    load(Scaled(D65(), 8));
    EXPECT_TRUE(w.status5x5_Bright(2, 0));
    EXPECT_NEAR(w.ISO5x5_XYZ(1, 2, 0) / iso::kEnergyY2 * iso::kLumens, 8, 1e-6);
    EXPECT_FALSE(w.status5x5_Bright(0, 0));
}

// A file of colours without a spectrum is refused with what this window
// takes, by the dialog and by a drop: one emission spectrum at 10 nm, never
// the 5 nm the window would then refuse.
TEST_F(IsoTest, AFileWithoutASpectrumSaysWhatThisWindowTakes) {
    tools::ISO3664& w = iso();
    const QString chart = QStringLiteral(TESSARA_FIXTURES "/io/colorimetric_only.txt");
    const QString takes = QStringLiteral(
        "This window takes one emission spectrum, from 380 to 730 nm (or a part of that range) at 10 nm intervals.");
    files.files.push_back(chart);
    w.ISO_loadData().Push();
    ASSERT_EQ(files.messages.size(), 1);
    EXPECT_TRUE(files.messages.back().endsWith(takes)) << files.messages.back().toStdString();
    EXPECT_FALSE(files.messages.back().contains(QLatin1String("5 nm")));
    ASSERT_TRUE(framework::DropFiles(w.ISO_loadData(), {chart}));
    w.DropTimer().Fire();
    ASSERT_EQ(files.messages.size(), 2);
    EXPECT_TRUE(files.messages.back().endsWith(takes)) << files.messages.back().toStdString();
    EXPECT_FALSE(w.ISO_testStatus(0, 0));
    EXPECT_TRUE(io::TakenDataNote::Current().isEmpty()) << "the window's words end with its open";
}

TEST_F(IsoTest, RefusedFilesLeaveThePositionUnmeasured) {
    tools::ISO3664& w = iso();
    struct Case {
        const char* what;
        std::vector<std::vector<QString>> samples;
        int step;
        const char* message;  // the window's own message, or empty
    };
    std::vector<QString> zeros(36, QStringLiteral("0"));
    std::vector<QString> infinite = Texts(Scaled(D50(), 2000));
    infinite[17] = QStringLiteral("1e999");
    std::vector<QString> fine5(71, QStringLiteral("10"));
    const Case cases[] = {
        {"5 nm", {fine5}, 5,
         "This tool cannot open files with 5 nm data!\nThis window takes one emission spectrum, from 380 to 730 nm (or "
         "a part of that range) at 10 nm intervals."},
        {"two samples", {Texts(Scaled(D50(), 2000)), Texts(Scaled(D50(), 2000))}, 10, ""},
        {"zeros", {zeros}, 10, "The Illuminance is less than 1 lux. Please redo this measurement."},
        {"0.9999 lux", {Texts(Scaled(D50(), 0.9999))}, 10,
         "The Illuminance is less than 1 lux. Please redo this measurement."},
        {"1e999", {infinite}, 10, ""},
    };
    for (const Case& c : cases) {
        const qsizetype before = texts().size();
        const qsizetype importer = files.messages.size();
        files.files.push_back(WriteSpectra(dir.filePath("refused.txt"), c.samples, c.step));
        w.ISO_loadData().Push();
        EXPECT_FALSE(w.ISO_testStatus(0, 0)) << c.what;
        EXPECT_EQ(pf(0), "") << c.what;
        if (*c.message) {
            ASSERT_GT(texts().size(), before) << c.what;
            EXPECT_EQ(texts().back(), c.message) << c.what;
        } else {
            // Refused by the reader, or by the window's own check of a
            // reading that is not a number.
            EXPECT_TRUE(files.messages.size() > importer || texts().size() > before) << c.what;
        }
    }
    load(Scaled(D50(), 1.0001));  // just above the limit (1.0 itself: BrightEnough)
    EXPECT_TRUE(w.ISO_testStatus(0, 0));
    EXPECT_EQ(field(0), "1 lux");
}

// A spectrum whose values overflow the evaluation (1e308 in every cell, or
// in one) is refused as out of range, by the dialog and by a drop, and the
// good result of that position stays as it was, its light included.
TEST_F(IsoTest, ASpectrumOutOfRangeLeavesThePositionAsItWas) {
    tools::ISO3664& w = iso();
    load(Scaled(D50(), 2000));
    ASSERT_TRUE(w.ISO_testStatus(0, 0));
    const QString bright = field(0), cct = field(1), verdict = pf(0);
    const QColor light = w.ISO_Status(0).FillColor();
    const double lux = w.ISO_Bright(0, 0), kelvin = w.ISO_CCT(0, 0);
    std::vector<QString> one = Texts(Scaled(D65(), 500));
    one[20] = QStringLiteral("-1e200");
    const std::vector<std::vector<QString>> refused[] = {{std::vector<QString>(36, QStringLiteral("1e308"))}, {one}};
    for (const auto& samples : refused) {
        files.files.push_back(WriteSpectra(dir.filePath("huge.txt"), samples));
        // The shared reader refuses the file before the window sees it,
        // naming the first cell no later step can use.
        const bool huge = samples[0][0] == QLatin1String("1e308");
        const char* nm = huge ? "380" : "580";
        const char* value = huge ? "1e+308" : "-1e+200";
        w.ISO_loadData().Push();
        EXPECT_EQ(files.lastMessage().toStdString(), QStringLiteral("ERROR: File < huge.txt > holds %1 at %2 nm in data row 1 "
                                                                    "(< huge >), a value out of range: no measured value "
                                                                    "exceeds 1000000000 in magnitude.\r\nImport was cancelled.")
                                                         .arg(QLatin1String(value), QLatin1String(nm))
                                                         .toStdString());
        ASSERT_TRUE(framework::DropFiles(w.ISO_loadData(), {WriteSpectra(dir.filePath("drop.txt"), samples)}));
        w.DropTimer().Fire();
        EXPECT_EQ(files.lastMessage().toStdString(), QStringLiteral("ERROR: File < drop.txt > holds %1 at %2 nm in data row 1 "
                                                                    "(< drop >), a value out of range: no measured value "
                                                                    "exceeds 1000000000 in magnitude.\r\nImport was cancelled.")
                                                         .arg(QLatin1String(value), QLatin1String(nm))
                                                         .toStdString());
        EXPECT_TRUE(w.ISO_testStatus(0, 0));
        EXPECT_EQ(w.ISO_Bright(0, 0), lux);
        EXPECT_EQ(w.ISO_CCT(0, 0), kelvin);
        EXPECT_EQ(field(0), bright);
        EXPECT_EQ(field(1), cct);
        EXPECT_EQ(pf(0), verdict);
        EXPECT_EQ(w.ISO_Status(0).FillColor(), light);
    }
    for (const QString& t : texts())
        EXPECT_FALSE(t.contains(QLatin1String("less than 1 lux"))) << t.toStdString();
}

TEST_F(IsoTest, AReadingTooDarkClearsAnEarlierOne) {
    tools::ISO3664& w = iso();
    load(Scaled(D50(), 2000));
    ASSERT_TRUE(w.ISO_testStatus(0, 0));
    load(Scaled(D50(), 0.5));
    EXPECT_FALSE(w.ISO_testStatus(0, 0));
    EXPECT_EQ(w.ISO_Bright(0, 0), 0);
    EXPECT_EQ(field(0), "");
    EXPECT_EQ(w.ISOunifText(0).Text(), "");
    EXPECT_EQ(w.ISO_Status(0).FillColor(), iso::kLightNone);
}

TEST_F(IsoTest, DroppedFilesAreReadByTheDropTimerInDropOrder) {
    tools::ISO3664& w = iso();
    GV::InstrumentNameInternal = QStringLiteral("i1Pro2");
    w.updateFlags();
    poll().SetRunMode(Timer::Mode::Multiple);
    const QString first = file("first.txt", Scaled(D50(), 1500));
    const QString second = file("second.txt", Scaled(D50(), 2200));
    ASSERT_TRUE(framework::DropFiles(w.ISO_loadData(), {first, dir.path(), second}));
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Single);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(w.ISO_getData().Enabled());
    EXPECT_FALSE(w.ISO_TuneButton().Enabled());
    EXPECT_EQ(w.FolderItemArray.size(), 4);
    w.DropTimer().Fire();
    EXPECT_EQ(texts().back().left(33), "You cannot drag and drop folders!");
    // Both files went to the centre: the second one's results remain.
    EXPECT_EQ(field(0), "2200 lux");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(w.ISO_getData().Enabled());
    EXPECT_TRUE(w.ISO_TuneButton().Enabled());
}

TEST_F(IsoTest, ASecondDropBeforeTheTimerTakesThePlaceOfTheFirstAndTheButtonsComeBack) {
    tools::ISO3664& w = iso();
    GV::InstrumentNameInternal = QStringLiteral("i1Pro2");
    w.updateFlags();
    ASSERT_TRUE(framework::DropFiles(w.ISO_loadData(), {file("a.txt", Scaled(D50(), 1500)), dir.path()}));
    const QString b = file("b.txt", Scaled(D50(), 2100));
    ASSERT_TRUE(framework::DropFiles(w.ISO_loadData(), {b}));
    EXPECT_EQ(w.FolderItemArray, QStringList({b, QString()}));
    w.DropTimer().Fire();
    EXPECT_EQ(field(0), "2100 lux");
    EXPECT_TRUE(w.ISO_getData().Enabled());
    EXPECT_TRUE(w.ISO_TuneButton().Enabled());
}

TEST_F(IsoTest, ADroppedFiveNanometreFileNamesTheFile) {
    tools::ISO3664& w = iso();
    const QString f = WriteSpectra(dir.filePath("fine.txt"), {std::vector<QString>(71, QStringLiteral("10"))}, 5);
    ASSERT_TRUE(framework::DropFiles(w.ISO_loadData(), {f}));
    w.DropTimer().Fire();
    EXPECT_EQ(texts().back(), "This tool cannot open files with 5 nm data!\nThis window takes one emission spectrum, "
                              "from 380 to 730 nm (or a part of that range) at 10 nm intervals.\nFile name: fine.txt");
    // Without an instrument Test and Tune stay disabled.
    EXPECT_FALSE(w.ISO_getData().Enabled());
    EXPECT_FALSE(w.ISO_TuneButton().Enabled());
}

TEST_F(IsoTest, ADropRestsTheSeriesPollUntilTheFilesAreRead) {
    tools::ISO3664& w = iso();
    w.ISO_TFmode = 1;
    w.TimerTakeAll().SetRunMode(Timer::Mode::Multiple);
    poll().SetRunMode(Timer::Mode::Off);
    ASSERT_TRUE(framework::DropFiles(w.ISO_loadData(), {file("one.txt", Scaled(D50(), 2000))}));
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
    w.DropTimer().Fire();
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.ISO_TFposition, 1);  // the reading counted in the series
    w.ISO_TFmode = 0;
    w.TimerTakeAll().SetRunMode(Timer::Mode::Off);
}

TEST_F(IsoTest, ADropUnderAModalBoxOnlyBeeps) {
    tools::ISO3664& w = iso();
    const QString f = file("one.txt", Scaled(D50(), 2000));
    QDialog box;
    box.setModal(true);
    bool took = false;
    QTimer::singleShot(0, &box, [&] {
        took = framework::DropFiles(w.ISO_loadData(), {f});
        box.accept();
    });
    box.exec();
    EXPECT_TRUE(took);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(w.ISO_testStatus(0, 0));
}

TEST_F(IsoTest, ChangingTheTargetRejudgesEveryMeasuredPositionAndShowsTheCurrentOne) {
    tools::ISO3664& w = iso();
    load(Scaled(D50(), 2000));
    position(5);
    load(Scaled(D65(), 2000));
    position(0);
    w.ISO_targetSel().SetListIndex(9);  // "D65"
    EXPECT_EQ(w.ISO_PFcode(0, 5, 1), 2);
    EXPECT_EQ(w.ISO_PFcode(0, 0, 1), 0);
    EXPECT_EQ(pf(1), "FAIL");  // the current position's verdict is shown
    // The D50 at position 5 is shown: 5003 K, and its u'v' (10 degrees) of
    // (.21013, .48883) lies .02285 from D65's (.19786, .46955).
    EXPECT_EQ(field(1), "5003 K");
    EXPECT_EQ(field(2), ".0229");
}

TEST_F(IsoTest, MetamerismReferenceRegradesTheShownTest) {
    tools::ISO3664& w = iso();
    load(Scaled(D50(), 2000));
    const QString grade = w.ISO_MI(0, 0);
    w.ISO_MIsel().SetListIndex(2);  // "D65"
    EXPECT_EQ(w.ISO_viewSetting(0, 2), 2);
    EXPECT_NE(w.ISO_MIdata(0, 0, 0), 0);
    EXPECT_EQ(pf(3), w.ISO_MI(0, 0) == "D" || w.ISO_MI(0, 0) == "E" ? "FAIL" : "PASS");
    EXPECT_TRUE(field(5).startsWith(w.ISO_MI(0, 0) + "  ("));
    w.ISO_MIsel().SetListIndex(0);
    EXPECT_EQ(w.ISO_MI(0, 0), grade);
}

// A reading too dark to take gives the keyboard to the "Clear pos." button
// of the group in use: prints, the monitor's 3 x 3 grid, its 5 x 5 grid.
TEST_F(IsoTest, ATooDarkReadingGivesTheKeyboardToItsGroupsClearButton) {
    tools::ISO3664& w = iso();
    w.ShowFront();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    const struct {
        int test, grid, clear;
        const char* message;
    } cases[] = {
        {0, -1, 0, "The Illuminance is less than 1 lux. Please redo this measurement."},
        {3, 0, 1, "The Luminance is less than 1 cd/m2. Please redo this measurement."},
        {3, 1, 2, "The Luminance is less than 1 cd/m2. Please redo this measurement."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "test " << c.test << " grid " << c.grid);
        test(c.test);
        if (c.grid >= 0)
            w.ISO_gridSel(c.grid).SetValue(true);
        w.ISO_loadData().setFocus();
        load(Scaled(D50(), 0.5));
        EXPECT_EQ(texts().back(), c.message);
        EXPECT_EQ(QApplication::focusWidget(), w.ISO_clearTest(c.clear).Widget());
    }
}

}  // namespace
}  // namespace iso_test
