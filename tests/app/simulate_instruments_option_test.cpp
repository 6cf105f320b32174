// "--simulate-instruments[=FILE]": the option, and a file's spectra as the
// simulated instruments' readings in turn.

#include "app/simulate_instruments_option.h"
#include "colour/data/spectral_tables.h"
#include "framework/user_prompt.h"
#include "platform/instrument_libs/instrument_library.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform::instrument_libs;

namespace {

// A CGATS file of 380 to 730 nm spectra in `dir`: each row a name and the
// value it holds at every wavelength.
QString writeSpectra(const QTemporaryDir& dir, const char* name,
                     const std::vector<std::pair<const char*, const char*>>& rows) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_NAME";
    for (int nm = 380; nm <= 730; nm += 10)
        text += "\tnm" + QByteArray::number(nm);
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (const auto& [sample, value] : rows) {
        text += sample;
        for (int nm = 380; nm <= 730; nm += 10)
            text += "\t" + QByteArray(value);
        text += '\n';
    }
    f.write(text + "END_DATA\n");
    return path;
}

}  // namespace

TEST(SimulateInstrumentsOption, GivenBareOrWithAFile) {
    const struct {
        std::vector<const char*> args;
        std::optional<QString> expected;
    } cases[] = {
        {{"Tessara"}, std::nullopt},
        {{"Tessara", "--simulate-instrumentsX"}, std::nullopt},
        {{"Tessara", "--simulate-instruments"}, QString()},
        {{"Tessara", "-display", ":1", "--simulate-instruments=/tmp/a b.txt"}, QStringLiteral("/tmp/a b.txt")},
        {{"Tessara", "--simulate-instruments=one.txt", "--simulate-instruments=two.txt"}, QStringLiteral("two.txt")},
        {{"Tessara", "--simulate-instruments="}, QString()},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(app::SimulateInstrumentsOption(static_cast<int>(argv.size()), argv.data()), c.expected)
            << argv.back();
    }
}

TEST(SimulateInstrumentsOption, AFilesSpectraAreEveryReadingInOrderAgainAndAgain) {
    QTemporaryDir dir;
    const QString path = writeSpectra(dir, "readings.txt", {{"first", "0.25"}, {"second", "2.5"}});
    QString refusal;
    const auto turn = app::ReadingsFromFile(path, refusal);
    ASSERT_TRUE(turn) << refusal.toStdString();
    SimulatedInstruments sim;
    sim.setScatter(false);
    SimDevice& pro = sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    sim.useReadings(turn);
    // A reflectance under every condition, then the same numbers as a radiance.
    const SimReading first = sim.measure(pro, QStringLiteral("ReflectanceSpot"));
    EXPECT_DOUBLE_EQ(first.conditions.at(QStringLiteral("M1"))[10], 0.25);
    const SimReading second = sim.measure(pro, QStringLiteral("EmissionSpot"));
    EXPECT_DOUBLE_EQ(second.spectrum[10], 2.5);
    EXPECT_GT(second.xyz[1], 0.0);
    EXPECT_DOUBLE_EQ(sim.measure(pro, QStringLiteral("AmbientLightSpot")).spectrum[0], 0.25);
    EXPECT_EQ(turn->lastName(), QStringLiteral("first"));

    EXPECT_FALSE(app::ReadingsFromFile(dir.filePath(QStringLiteral("none.txt")), refusal));
    EXPECT_TRUE(refusal.contains(QLatin1String("none.txt"))) << refusal.toStdString();
}

// A 5 nm line source read through the 10 nm bands keeps its lines: the
// reading of the F11 file has the band shape of the 5 nm table (the 10 nm
// table is its band means), scatter and all.
TEST(SimulateInstrumentsOption, AFiveNanometreLightReadsAsTenNanometreBands) {
    QString refusal;
    const auto turn = app::ReadingsFromFile(QStringLiteral(TESSARA_FIXTURES "/io/fl11_5nm.txt"), refusal);
    ASSERT_TRUE(turn) << refusal.toStdString();
    SimulatedInstruments sim;
    SimDevice& pro = sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    sim.useReadings(turn);
    const Spectrum36 reading = sim.measure(pro, QStringLiteral("EmissionSpot")).spectrum;
    const auto& band = GlobalVariables::SpectralTables::IllumF11_10nm;
    double readingTotal = 0.0, bandTotal = 0.0;
    for (size_t i = 0; i < 36; ++i) {
        readingTotal += reading[i];
        bandTotal += band[i];
    }
    double off = 0.0;
    for (size_t i = 0; i < 36; ++i)
        off += std::abs(reading[i] / readingTotal - band[i] / bandTotal);
    EXPECT_LT(off, 0.001);
    // 545 nm is between two points: 540 and 550 nm share its line.
    EXPECT_GT(reading[16] / readingTotal, 0.08);
    EXPECT_GT(reading[17] / readingTotal, 0.08);
}

// A value below a reflectance's noise is no reading of either kind the
// file's spectra stand for: the message names both.
TEST(SimulateInstrumentsOption, AFileNoLoadTakesIsRefusedWithTheLoadsMessage) {
    QTemporaryDir dir;
    const QString path = writeSpectra(dir, "negative.txt", {{"minus", "-0.25"}});
    QString refusal;
    EXPECT_FALSE(app::ReadingsFromFile(path, refusal));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("ERROR: File < negative.txt > holds -0.25 at 380 nm in data row 1 (< "
                                                  "minus >), a value no reflectance or radiance can have.")))
        << refusal.toStdString();
}

// A cell too large for any measurement is named as a value out of range; a
// cell of no number as holding none.
TEST(SimulateInstrumentsOption, AValueOutOfRangeIsNamedAsSuch) {
    QTemporaryDir dir;
    const struct {
        const char* cell;
        const char* says;
    } cases[] = {
        {"1e308", "The spectrum < huge > holds 1e+308 at 380 nm, a value out of range: no measured value exceeds "
                  "1000000000 in magnitude."},
        {"-2e9", "The spectrum < huge > holds -2e+09 at 380 nm, a value out of range: no measured value exceeds "
                 "1000000000 in magnitude."},
        {"nan", "The spectrum < huge > holds no number at 380 nm."},
    };
    for (const auto& c : cases) {
        QString refusal;
        EXPECT_FALSE(app::ReadingsFromFile(writeSpectra(dir, "huge.txt", {{"huge", c.cell}}), refusal));
        EXPECT_TRUE(refusal.startsWith(QLatin1String(c.says))) << refusal.toStdString();
    }
}

// The start with a file the option refuses: its reason on the terminal and,
// for a start from a desktop, in a message box with the same text; nothing
// is bound and the program is to end. Without the option the start goes on
// and shows nothing.
TEST(SimulateInstrumentsOption, ARefusedFileEndsTheStartWithItsReasonInABoxAndOnTheTerminal) {
    QTemporaryDir dir;
    const QByteArray option =
        "--simulate-instruments=" + writeSpectra(dir, "one nm.txt", {{"minus", "-0.25"}}).toLocal8Bit();
    framework::ScriptedPrompt prompt;
    platform::ScopedSeam<framework::UserPrompt> promptScope(prompt);
    const platform::instrument_libs::LibraryBackend* bound = platform::instrument_libs::LibraryRegistry::bound();

    std::vector<char*> argv{const_cast<char*>("Tessara"), const_cast<char*>(option.constData())};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app::BindSimulatedInstrumentsOption(static_cast<int>(argv.size()), argv.data()));
    const QString terminal = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    const QString expected = "Tessara cannot simulate the instruments with that file:\n"
                             "ERROR: File < one nm.txt > holds -0.25 at 380 nm in data row 1 (< minus >), a value no "
                             "reflectance or radiance can have.";
    ASSERT_EQ(prompt.texts().size(), 1) << prompt.texts().join("|").toStdString();
    const QString box = prompt.texts().front();
    EXPECT_TRUE(box.startsWith(expected)) << box.toStdString();
    EXPECT_FALSE(box.contains(QLatin1Char('\r')));
    EXPECT_EQ(terminal, box + QLatin1Char('\n'));
    EXPECT_EQ(platform::instrument_libs::LibraryRegistry::bound(), bound) << "nothing bound";

    prompt.shown.clear();
    std::vector<char*> plain{const_cast<char*>("Tessara")};
    EXPECT_TRUE(app::BindSimulatedInstrumentsOption(1, plain.data()));
    EXPECT_TRUE(prompt.texts().isEmpty());
}
