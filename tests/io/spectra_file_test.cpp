// The spectra of a CGATS.17 file read whole for the simulated instruments:
// names, 10 nm values from a 5 nm file, and the import's refusals.

#include "io/import/spectra_file.h"
#include "tests/io/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_io::Fixture;

// The head of a file of 380 to 730 nm spectra.
QByteArray head() {
    QByteArray t = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int nm = 380; nm <= 730; nm += 10)
        t += "\tnm" + QByteArray::number(nm);
    return t + "\nEND_DATA_FORMAT\n";
}

// A data row: the id, then `value` at every wavelength but "-" at `gapNm`.
QByteArray row(int id, int gapNm = 0, const char* value = "0.5") {
    QByteArray t = QByteArray::number(id);
    for (int nm = 380; nm <= 730; nm += 10)
        t += nm == gapNm ? QByteArray("\t-") : "\t" + QByteArray(value);
    return t + "\n";
}

QString write(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

}  // namespace

TEST(SpectraFile, ReadsEverySpectrumInFileOrderWithItsName) {
    QString refusal;
    const auto ten = io::ReadCgatsSpectra(Fixture("spectral_nm380_730.txt"), refusal);
    ASSERT_TRUE(ten) << refusal.toStdString();
    ASSERT_EQ(ten->size(), 3u);
    EXPECT_EQ((*ten)[0].name, QStringLiteral("Paper white"));
    EXPECT_EQ((*ten)[2].name, QStringLiteral("Magenta 100"));
    EXPECT_DOUBLE_EQ((*ten)[1].values[0], 0.8068);
    EXPECT_DOUBLE_EQ((*ten)[1].values[1], 0.8572);

    EXPECT_EQ((*ten)[1].interval, 10);
    EXPECT_EQ((*ten)[1].values.size(), 36u);

    // 5 nm from 360 nm: every value from 380 nm on; no name: the id.
    const auto five = io::ReadCgatsSpectra(Fixture("wide_360_780_5nm.txt"), refusal);
    ASSERT_TRUE(five) << refusal.toStdString();
    EXPECT_EQ((*five)[0].name, QStringLiteral("1"));
    EXPECT_EQ((*five)[0].interval, 5);
    ASSERT_EQ((*five)[0].values.size(), 71u);
    EXPECT_DOUBLE_EQ((*five)[0].values[0], 0.5226);
    EXPECT_DOUBLE_EQ((*five)[0].values[1], 0.5599);
    EXPECT_DOUBLE_EQ((*five)[0].values[2], 0.5968);
}

TEST(SpectraFile, RefusesWhatAnImportRefuses) {
    QTemporaryDir dir;
    const struct {
        const char* file;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"plain.txt", "380\t0.5\n390\t0.5\n", "is not a CGATS.17 file"},
        {"lab.txt", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n1\t50\t0\t0\nEND_DATA\n",
         "cannot be used by the program"},
        {"empty.txt", head() + "BEGIN_DATA\nEND_DATA\n", "has no data"},
        {"gap.txt", head() + "BEGIN_DATA\n" + row(1) + row(2, 390) + "END_DATA\n",
         "The spectrum < 2 > holds no number at 390 nm."},
        // Every value negative: no light and no reflectance; a reflectance's
        // noise below 0 is taken.
        {"negative.txt", head() + "BEGIN_DATA\n" + row(1, 0, "-0.01") + row(2, 0, "-0.3") + "END_DATA\n",
         "negative.txt > holds -0.3 at 380 nm in data row 2 (< 2 >), a value no reflectance or radiance can have."},
    };
    for (const auto& c : cases) {
        QString refusal;
        EXPECT_FALSE(io::ReadCgatsSpectra(write(dir, c.file, c.text), refusal)) << c.file;
        EXPECT_TRUE(refusal.contains(QLatin1String(c.says))) << c.file << ": " << refusal.toStdString();
    }
    QString refusal;
    EXPECT_FALSE(io::ReadCgatsSpectra(dir.path(), refusal));
    EXPECT_TRUE(refusal.contains(QLatin1String("is not a regular file"))) << refusal.toStdString();
    EXPECT_FALSE(io::ReadCgatsSpectra(dir.filePath(QStringLiteral("missing.txt")), refusal));
    EXPECT_TRUE(refusal.contains(QLatin1String("cannot be read"))) << refusal.toStdString();
}

// A 5 nm file's refusal names the value where the file holds it: between
// the 10 nm points (385, 725 nm) too, and in a file that starts at 400 nm.
TEST(SpectraFile, AFiveNanometreFilesRefusalNamesTheValuesOwnWavelength) {
    QTemporaryDir dir;
    const struct {
        int first;
        int at;
        const char* cell;
        const char* says;
    } cases[] = {
        {380, 385, "-0.3", "holds -0.3 at 385 nm in data row 2 (< 2 >)"},
        {380, 725, "-0.3", "holds -0.3 at 725 nm in data row 2 (< 2 >)"},
        {400, 405, "-0.3", "holds -0.3 at 405 nm in data row 2 (< 2 >)"},
        {380, 385, "nan", "The spectrum < 2 > holds no number at 385 nm."},
        {400, 715, "-", "The spectrum < 2 > holds no number at 715 nm."},
        {380, 395, "1e308", "The spectrum < 2 > holds 1e+308 at 395 nm, a value out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + c.cell + " at " + std::to_string(c.at));
        QByteArray text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
        for (int nm = c.first; nm <= 730; nm += 5)
            text += "\tnm" + QByteArray::number(nm);
        text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
        for (int id = 1; id <= 2; ++id) {
            text += QByteArray::number(id);
            for (int nm = c.first; nm <= 730; nm += 5)
                text += "\t" + QByteArray(id == 2 && nm == c.at ? c.cell : "0.5");
            text += '\n';
        }
        QString refusal;
        EXPECT_FALSE(io::ReadCgatsSpectra(write(dir, "five.txt", text + "END_DATA\n"), refusal));
        EXPECT_TRUE(refusal.contains(QLatin1String(c.says))) << refusal.toStdString();
    }
}
