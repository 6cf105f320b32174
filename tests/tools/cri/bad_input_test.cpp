// Spectrum files and drops the colour-rendering window must refuse: cells
// that hold no number, values that overflow the illuminance, and files that
// are no regular text (a pipe, a link to one, an emptied file, a /proc file).

#include "cri_fixture.h"

#include "framework/file_drop.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/reading_values.h"

#include <limits>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace cri_test {

namespace {

// A CGATS file of named 10 nm spectra: each row's 36 cells as texts.
QString spectraFile(const QString& path, const std::vector<std::pair<QString, QStringList>>& rows) {
    QString text = "CGATS.17\nNUMBER_OF_FIELDS 38\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
    for (int nm = 380; nm <= 730; nm += 10)
        text += QString(" SPECTRAL_NM%1").arg(nm);
    text += QString("\nEND_DATA_FORMAT\nNUMBER_OF_SETS %1\nBEGIN_DATA\n").arg(rows.size());
    int id = 0;
    for (const auto& [name, cells] : rows)
        text += QString::number(++id) + " \"" + name + "\" " + cells.join(' ') + "\n";
    text += "END_DATA\n";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}

// 36 cells of `v`, with `cell` at the wavelength `nm`.
QStringList cells(const QString& v, int nm = 0, const QString& cell = QString()) {
    QStringList c(36, v);
    if (nm != 0)
        c[(nm - 380) / 10] = cell;
    return c;
}

class CriBadInputTest : public CriTest {};

}  // namespace

TEST_F(CriBadInputTest, SpectraWithACellThatHoldsNoNumberAreRefusedTheOthersLoad) {
    const QString file = spectraFile(dir.filePath("mixed.txt"), {
                                                                   {"Good", cells("50")},
                                                                   {"NaN cell", cells("50", 550, "nan")},
                                                                   {"Inf cell", cells("50", 380, "inf")},
                                                                   {"Word cell", cells("50", 730, "abc")},
                                                                   {"Leading number", cells("50", 600, "12abc")},
                                                               });
    const QStringList refused = {
        "The spectrum < NaN cell > holds no number at 550 nm.\nThis spectrum was NOT loaded!",
        "The spectrum < Inf cell > holds no number at 380 nm.\nThis spectrum was NOT loaded!",
        "The spectrum < Word cell > holds no number at 730 nm.\nThis spectrum was NOT loaded!",
    };
    // The same through "Load..." and through a drop.
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "load");
        prompt.shown.clear();
        const int before = cri().SAMPLES_Number;
        if (drop) {
            ASSERT_TRUE(framework::DropFiles(list(), {file}));
            cri().DropTimer().Fire();
        } else {
            load(file);
        }
        EXPECT_EQ(texts(), refused);
        EXPECT_EQ(cri().SAMPLES_Number, before + 2);
        EXPECT_EQ(names().mid(before), QStringList({"Good", "Leading number"}));
    }
    // "12abc" reads 12.
    const int last = cri().SAMPLES_Number - 1;
    EXPECT_EQ(cri().SAMPLES_spectrum5nm(44, last), 12.0);
}

// A light has no negative power: dark noise below 0 down to 1 % of the
// peak is a light's; more is not.
TEST_F(CriBadInputTest, CellsNoLightCanHoldAreRefusedByName) {
    load(spectraFile(dir.filePath("negative.txt"), {{"Negative", cells("50", 600, "-0.6")},
                                                    {"Noisy", cells("50", 380, "-0.4")},
                                                    {"Good", cells("50")}}));
    EXPECT_EQ(texts(), QStringList({"The spectrum < Negative > holds a negative value at 600 nm.\n"
                                    "This spectrum was NOT loaded!"}));
    EXPECT_EQ(names(), QStringList({"Noisy", "Good"}));
}

// A cell beyond any measurement (1e308 would make the illuminance
// infinite) is named as the number out of range it is, one beyond the
// double range too; a cell of no number as holding none. At 10 nm and at
// 5 nm (which the list takes as the reader stored it).
TEST_F(CriBadInputTest, ACellOutOfRangeIsNamedAsANumberOutOfRange) {
    const QString outOfRange = ", a value out of range: no measured value exceeds 1000000000 in magnitude.";
    const struct {
        const char* cell;
        QString says;
    } cases[] = {
        {"1e308", "holds 1e+308 at 520 nm" + outOfRange},
        {"-1e308", "holds -1e+308 at 520 nm" + outOfRange},
        {"2e9", "holds 2e+09 at 520 nm" + outOfRange},
        {"1e400", "holds a number too large in magnitude to be read at 520 nm" + outOfRange},
        {"-1e400", "holds a number too large in magnitude to be read at 520 nm" + outOfRange},
        {"abc", "holds no number at 520 nm."},
        {"\"\"", "holds no number at 520 nm."},
    };
    for (const int step : {10, 5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(step) + " nm, " + c.cell);
            prompt.shown.clear();
            const int before = cri().SAMPLES_Number;
            QString text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
            for (int nm = 380; nm <= 730; nm += step)
                text += QString(" SPECTRAL_NM%1").arg(nm);
            text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
            for (const QString name : {"Lamp", "Good"}) {
                text += (name == "Lamp" ? "1 " : "2 ") + name;
                for (int nm = 380; nm <= 730; nm += step)
                    text += ' ' + QString(name == "Lamp" && nm == 520 ? c.cell : "50");
                text += '\n';
            }
            text += "END_DATA\n";
            QFile f(dir.filePath("lamp.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.toUtf8());
            f.close();
            load(f.fileName());
            EXPECT_EQ(texts(), QStringList("The spectrum < Lamp > " + c.says + "\nThis spectrum was NOT loaded!"));
            EXPECT_EQ(names().mid(before), QStringList({"Good"}));
        }
    }
}

// A drop shows the message "Load..." gives for the same file.
TEST_F(CriBadInputTest, DroppedFilesThatAreNoRegularTextSayWhatLoadSays) {
    const QString fifo = dir.filePath("pipe.txt");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString link = dir.filePath("link.txt");
    ASSERT_EQ(::symlink(fifo.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    const QString empty = dir.filePath("empty.txt");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString& path : {fifo, link, empty, QStringLiteral("/proc/self/status")}) {
        SCOPED_TRACE(path.toStdString());
        // The reader's messages and the window's own, in the order shown.
        const auto said = [&] { return files.messages + texts(); };
        files.messages.clear();
        prompt.shown.clear();
        load(path);
        const QStringList loadSays = said();
        EXPECT_EQ(loadSays.size(), 1) << loadSays.join('|').toStdString();
        files.messages.clear();
        prompt.shown.clear();
        ASSERT_TRUE(framework::DropFiles(list(), {path}));
        cri().DropTimer().Fire();
        EXPECT_EQ(said(), loadSays);
        EXPECT_EQ(cri().SAMPLES_Number, 0);
    }
}

// The ambient road refuses a reading that is not a usable number, as every
// reading road does.
TEST_F(CriBadInputTest, AnAmbientReadingThatIsNotAUsableNumberIsRefused) {
    using platform::instrument_libs::SimDevice;
    using platform::instrument_libs::SimReading;
    using Sim = platform::instrument_libs::SimulatedInstruments;
    instruments::ScopedScriptedDriverHost driverHost;
    SimDevice& d = sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
    GV::InstrumentCalRequired = false;
    cri().updateFlags();
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             1e308, -0.5}) {
        SCOPED_TRACE(bad);
        d.calibrations["AmbientLightSpot"] = {sim.now(), 0};
        SimReading r;
        r.spectrum.fill(1.0);
        r.spectrum[12] = bad;
        d.queue.push_back(r);
        prompt.shown.clear();
        cri().CRI_getData().Push();
        EXPECT_EQ(texts(), QStringList({instruments::UnusableReadingText()}));
        EXPECT_EQ(cri().SAMPLES_Number, 0);
    }
    SimReading good;
    good.spectrum.fill(1.0);
    d.queue.push_back(good);
    prompt.shown.clear();
    cri().CRI_getData().Push();
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    EXPECT_EQ(cri().SAMPLES_Number, 1);
}

}  // namespace cri_test
