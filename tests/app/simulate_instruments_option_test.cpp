// "--simulate-instruments[=FILE]": the option, and a file's spectra as the
// simulated instruments' readings in turn.

#include "app/simulate_instruments_option.h"
#include "platform/instrument_libs/simulated_instruments.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace platform::instrument_libs;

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
    const QString path = dir.filePath(QStringLiteral("readings.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_NAME";
    for (int nm = 380; nm <= 730; nm += 10)
        text += "\tnm" + QByteArray::number(nm);
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (const char* row : {"first", "second"}) {
        text += row;
        for (int nm = 380; nm <= 730; nm += 10)
            text += row[0] == 'f' ? "\t0.25" : "\t2.5";
        text += '\n';
    }
    f.write(text + "END_DATA\n");
    f.close();

    QString refusal;
    const auto turn = app::ReadingsFromFile(path, refusal);
    ASSERT_TRUE(turn) << refusal.toStdString();
    SimulatedInstruments sim;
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
