// The checks of imported spectra: a cell a later step cannot use, and a
// value its quantity cannot have, refuse the file by name, row and
// wavelength; instrument noise near 0 (for a light, a share of its peak)
// and fluorescent factors above 1 pass.

#include "import_test_support.h"

#include "io/export/cgats_string.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"
#include "io/import/spectrum_checks.h"

namespace {

using namespace testing_io;
namespace gv = GlobalVariables;
using io::SpectrumQuantity;

QString Q(const char* s) { return QString::fromUtf8(s); }

// Two spectra of 0.5 at 10 nm; the second holds `cell` at 580 nm.
QString TwoSpectra(const QString& cell) {
    QStringList good(36, Q("0.5")), bad = good;
    bad[20] = cell;
    return Q("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME ") + BandNames(380, 730, 10) +
           Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n1 \"white tile\" ") + good.join(u' ') + Q("\n2 \"dark skin\" ") +
           bad.join(u' ') + Q("\nEND_DATA\n");
}

class SpectrumChecks : public ImportTest {};

TEST_F(SpectrumChecks, EachQuantityRefusesWhatNoMeasurementOfItCanHold) {
    struct Case {
        const char* cell;
        bool reflectance;  // refused as a reflectance (and a transmission)
        bool light;        // refused as a light
    };
    const Case cases[] = {
        {"0.5", false, false},   {"-0.01", false, true},  {"-0.05", false, true}, {"-0.0501", true, true},
        {"-0.5", true, true},    {"1.3", false, false},   {"2.0", false, false},  {"2.01", true, false},
        {"85", true, false},     {"0", false, false},     {"1e9", true, false},   {"1.1e9", true, true},
        {"1e308", true, true},   {"nan", true, true},     {"inf", true, true},    {"-inf", true, true},
        {"-", true, true},       {"abc", true, true},
        // A light's dark noise down to 1 % of its peak (0.5 here) passes.
        {"-0.004", false, false}, {"-0.006", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        gv::resetForTests();
        ASSERT_TRUE(gv::OpenCGATS_Custom(TwoSpectra(Q(c.cell)), Q("f.txt"), 0, {Q("spectrum")}, false))
            << prompts.lastMessage().toStdString();
        for (auto q : {SpectrumQuantity::Reflectance, SpectrumQuantity::Transmission})
            EXPECT_EQ(!io::RefusedSpectraMessage(q, Q("f.txt"), Q("f")).isEmpty(), c.reflectance);
        EXPECT_EQ(!io::RefusedSpectraMessage(SpectrumQuantity::Light, Q("f.txt"), Q("f")).isEmpty(), c.light);
    }
}

TEST_F(SpectrumChecks, TheMessageNamesTheFileTheRowTheSpectrumAndTheWavelength) {
    ASSERT_TRUE(gv::OpenCGATS_Custom(TwoSpectra(Q("nan")), Q("pair.txt"), 0, {Q("spectrum")}, false));
    EXPECT_EQ(io::StoredSpectralGaps(), std::vector<int>({0, 580}));
    EXPECT_EQ(io::RefusedSpectraMessage(SpectrumQuantity::Reflectance, Q("pair.txt"), Q("pair")),
              Q("ERROR: File < pair.txt > holds no number at 580 nm in data row 2 (< dark skin >).\r\n"
                "Import was cancelled."));
    gv::resetForTests();
    ASSERT_TRUE(gv::OpenCGATS_Custom(TwoSpectra(Q("-0.5")), Q("pair.txt"), 0, {Q("spectrum")}, false));
    EXPECT_EQ(io::RefusedSpectraMessage(SpectrumQuantity::Light, Q("pair.txt"), Q("pair")),
              Q("ERROR: File < pair.txt > holds -0.5 at 580 nm in data row 2 (< dark skin >), a value no light "
                "spectrum can have.\r\nImport was cancelled."));
    // Shown through the import's prompts.
    EXPECT_TRUE(io::RefuseUnusableSpectra(SpectrumQuantity::Reflectance, Q("pair.txt"), Q("pair")));
    EXPECT_TRUE(prompts.lastMessage().contains(Q("a value no reflectance can have.")));
    prompts.messages.clear();
    gv::resetForTests();
    ASSERT_TRUE(gv::OpenCGATS_Custom(TwoSpectra(Q("0.4")), Q("pair.txt"), 0, {Q("spectrum")}, false));
    EXPECT_FALSE(io::RefuseUnusableSpectra(SpectrumQuantity::Reflectance, Q("pair.txt"), Q("pair")));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A 5 nm file's impossible value or empty cell is named where the file
// holds it: between the 10 nm points too, and in a file that starts at
// 400 nm (whose 380 to 395 nm take its first value).
TEST_F(SpectrumChecks, AFiveNanometreFileIsRefusedAtTheValuesOwnWavelength) {
    const struct {
        int first;
        int at;
        const char* cell;
        const char* says;
    } cases[] = {
        {380, 385, "-0.5", "holds -0.5 at 385 nm in data row 2 (< dark skin >), a value no reflectance can have."},
        {380, 725, "-0.5", "holds -0.5 at 725 nm in data row 2 (< dark skin >), a value no reflectance can have."},
        {400, 405, "-0.5", "holds -0.5 at 405 nm in data row 2 (< dark skin >), a value no reflectance can have."},
        {400, 400, "-0.5", "holds -0.5 at 400 nm in data row 2 (< dark skin >), a value no reflectance can have."},
        {380, 585, "nan", "holds no number at 585 nm in data row 2 (< dark skin >)."},
        {400, 415, "abc", "holds no number at 415 nm in data row 2 (< dark skin >)."},
        {380, 585, "1e308", "holds 1e+308 at 585 nm in data row 2 (< dark skin >), a value out of range: no measured "
                            "value exceeds 1000000000 in magnitude."},
        {400, 415, "-1e400", "holds a number too large in magnitude to be read at 415 nm in data row 2 (< dark skin >), "
                             "a value out of range: no measured value exceeds 1000000000 in magnitude."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + c.cell + " at " + std::to_string(c.at));
        gv::resetForTests();
        QStringList good, bad;
        for (int nm = c.first; nm <= 730; nm += 5) {
            good << Q("0.5");
            bad << (nm == c.at ? Q(c.cell) : Q("0.5"));
        }
        const QString file = Q("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME ") + BandNames(c.first, 730, 5) +
                             Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n1 \"white tile\" ") + good.join(u' ') +
                             Q("\n2 \"dark skin\" ") + bad.join(u' ') + Q("\nEND_DATA\n");
        ASSERT_TRUE(gv::OpenCGATS_Custom(file, Q("five.txt"), 0, {Q("spectrum")}, false))
            << prompts.lastMessage().toStdString();
        ASSERT_EQ(gv::spectrumBW, 5);
        EXPECT_EQ(io::RefusedSpectraMessage(SpectrumQuantity::Reflectance, Q("five.txt"), Q("five")).toStdString(),
                  "ERROR: File < five.txt > " + std::string(c.says) + "\r\nImport was cancelled.");
    }
}

// A file whose values no scaling can make usable is asked no scale
// question: the window's check refuses it next. A file on the percent scale
// is still asked.
TEST_F(SpectrumChecks, NoScaleQuestionForValuesNoScalingCanMakeUsable) {
    auto file = [](const QString& cell) {
        return Q("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME ") + BandNames(380, 730, 10) +
               Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n1 \"tile\" ") + QStringList(36, cell).join(u' ') +
               Q("\nEND_DATA\n");
    };
    for (const char* cell : {"1e308", "-1e308", "2e9", "nan"}) {
        SCOPED_TRACE(cell);
        gv::resetForTests();
        prompts.questions.clear();
        ASSERT_TRUE(gv::OpenCGATS_Custom(file(Q(cell)), Q("big.txt"), 0, {Q("spectrum")}, true));
        EXPECT_TRUE(prompts.questions.empty());
        EXPECT_TRUE(io::RefuseUnusableSpectra(SpectrumQuantity::Reflectance, Q("big.txt"), Q("big")));
    }
    gv::resetForTests();
    prompts.questions.clear();
    ASSERT_TRUE(gv::OpenCGATS_Custom(file(Q("85")), Q("percent.txt"), 0, {Q("spectrum")}, true));
    EXPECT_EQ(prompts.questions.size(), 1u);
}

// A name comes back as it was written: blanks stay inside the quotes, a tab
// or a line end becomes a blank, a double quote "'"; "_" of older files
// still reads as a blank.
TEST_F(SpectrumChecks, NamesComeBackAsTheyWereWritten) {
    EXPECT_EQ(io::CgatsString(Q("dark skin")), Q("\"dark skin\""));
    EXPECT_EQ(io::CgatsString(Q("a\tb\r\nc \"d\"")), Q("\"a b  c 'd'\""));
    for (const char* written : {"\"dark skin\"", "\"dark_skin\"", "dark_skin"}) {
        SCOPED_TRACE(written);
        gv::resetForTests();
        const QString file = Q("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME ") + BandNames(380, 730, 10) +
                             Q("\nEND_DATA_FORMAT\nBEGIN_DATA\n1 ") + Q(written) + u' ' +
                             QStringList(36, Q("0.5")).join(u' ') + Q("\nEND_DATA\n");
        ASSERT_TRUE(gv::OpenCGATS_Custom(file, Q("n.txt"), 0, {Q("spectrum")}, false));
        EXPECT_EQ(gv::Sample_NameArray(0), Q("dark skin"));
    }
}

}  // namespace
