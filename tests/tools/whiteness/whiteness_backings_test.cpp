// The backing checks and the UV filter: the verdicts as texts and colours,
// the filter derived over the white backing, the UV-filter file's text by
// instrument, and the window's backing slots.

#include "whiteness_fixture.h"

#include "colour/text_format.h"
#include "tools/whiteness/whiteness_backings.h"

#include <cmath>

#include <lcms2.h>

namespace wh_test {

namespace {

// A black backing whose 31 densities from 400 to 700 nm are `d`, with
// `high` and `low` at two of them.
wh::Spectrum BlackOf(double d, double high, double low) {
    // Density to reflectance is 10^-D, so a density of 1.3 becomes about 0.0501. Band i lies at
    // 380 + 10·i nm, which puts `high` at 480 nm and `low` at 580 nm, both inside the judged
    // range.
    wh::Spectrum r{};
    for (int i = 0; i < 36; ++i)
        r[static_cast<size_t>(i)] = std::pow(10.0, -d);
    r[10] = std::pow(10.0, -high);
    r[20] = std::pow(10.0, -low);
    return r;
}

TEST(WhitenessVerdictTest, BlackBackingLevelAndUniformity) {
    // The average passes from 1.30 to 1.70 with both ends included, and the range passes up to 5.0
    // in absolute value. The verdict uses the unrounded number: 5.01 prints as 5.0% but is HIGH.
    // Numbers below 1 print without a leading zero, and 99.6 rounds up to 100 with no decimal.
    const struct {
        double average, range;
        const char* text;
        bool failed;
    } cases[] = {
        {1.27, 12.4, "Davg=1.27 (LOW); Drange=12.4% (HIGH)", true},
        {1.30, 1.0, "Davg=1.30 (OK); Drange=1.0% (OK)", false},
        {1.70, 5.0, "Davg=1.70 (OK); Drange=5.0% (OK)", false},
        {1.71, 0.0, "Davg=1.71 (HIGH); Drange=.0% (OK)", true},
        {1.50, 5.01, "Davg=1.50 (OK); Drange=5.0% (HIGH)", true},
        {1.50, 99.5, "Davg=1.50 (OK); Drange=99.5% (HIGH)", true},
        {1.50, 99.6, "Davg=1.50 (OK); Drange=100% (HIGH)", true},
        {1.50, -6.0, "Davg=1.50 (OK); Drange=-6.0% (HIGH)", true},
    };
    for (const auto& c : cases) {
        const wh::BlackVerdict v = wh::BlackVerdictOf(c.average, c.range);
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.failed, c.failed) << c.text;
    }
    // From the spectrum: equal densities average to themselves, so 1.30 passes.
    EXPECT_EQ(wh::BlackBacking(BlackOf(1.3, 1.3, 1.3)).text, "Davg=1.30 (OK); Drange=.0% (OK)");
    // The upper limit taken through power, logarithm and mean: an excess in the last bit of the
    // average would turn this into HIGH.
    EXPECT_EQ(wh::BlackBacking(BlackOf(1.7, 1.7, 1.7)).text, "Davg=1.70 (OK); Drange=.0% (OK)");
    // 1.27 everywhere but 1.27 ± 0.07874: Davg 1.27, range 12.4 %.
    const wh::BlackVerdict low = wh::BlackBacking(BlackOf(1.27, 1.27 + 0.07874, 1.27 - 0.07874));
    // The two deviations cancel in the average. The range is the spread over the average: 100 ·
    // (1.34874 − 1.19126) / 1.27 = 12.4.
    EXPECT_EQ(low.text, "Davg=1.27 (LOW); Drange=12.4% (HIGH)");
    EXPECT_NEAR(low.average, 1.27, 1e-12);
    EXPECT_NEAR(low.range, 12.4, 1e-9);
    // A reflectance of 0 (or below) counts as density 6.
    wh::Spectrum hole = BlackOf(1.5, 1.5, 1.5);
    // Band 15 is 530 nm. A logarithm of 0 would be infinite; with density 6 in its place the
    // average is 51 / 31, about 1.645, and the range about 273.5 %.
    hole[15] = 0.0;
    const wh::BlackVerdict v = wh::BlackBacking(hole);
    EXPECT_NEAR(v.average, (30 * 1.5 + 6.0) / 31.0, 1e-12);
    EXPECT_NEAR(v.range, 100.0 * 4.5 / v.average, 1e-9);
    // Outside 400 to 700 nm nothing counts.
    wh::Spectrum edges = BlackOf(1.5, 1.5, 1.5);
    // These are 380, 390, 710 and 730 nm. The judged bands are 2 to 32, which makes the 31 values
    // in the divisor above.
    edges[0] = edges[1] = edges[33] = edges[35] = 0.0;
    EXPECT_EQ(wh::BlackBacking(edges).text, "Davg=1.50 (OK); Drange=.0% (OK)");
    // A white tile as black backing: no density, no range.
    EXPECT_EQ(wh::BlackBacking(Flat(1.0)).text, "Davg=.00 (LOW); Drange=.0% (OK)");
}

TEST(WhitenessVerdictTest, WhiteBackingChromaLightnessAndCheckPoints) {
    wh::Spectrum passing = Flat(0.9);
    wh::Spectrum twoLow = passing;
    twoLow[4] = 0.7;   // 420 nm below 0.75
    twoLow[29] = 0.79; // 670 nm below 0.80
    wh::Spectrum atMinimum = passing;
    atMinimum[8] = 0.80;  // 460 nm equal to its minimum: passes
    // A lightness above 97 takes the place of the reflectance part in the text, but the low check
    // points are still counted, as the case with 97.5 shows. The limit applies before rounding:
    // 97.0 passes and 97.04 fails, though both print as 97.0.
    const struct {
        double L, C;
        const wh::Spectrum* R;
        const char* text;
        bool failed;
        int low;
    } cases[] = {
        {95.0, 3.0, &passing, "C*=3.00 (OK); Refl.: OK", false, 0},
        {95.0, 3.4, &twoLow, "C*=3.40 (HIGH); Refl.: LOW (for 2 of 8 pts)", true, 2},
        {95.0, 1.2, &twoLow, "C*=1.20 (OK); Refl.: LOW (for 2 of 8 pts)", true, 2},
        {97.04, 1.0, &passing, "C*=1.00 (OK); L*=97.0 (HIGH)", true, 0},
        {97.5, 0.5, &twoLow, "C*=.50 (OK); L*=97.5 (HIGH)", true, 2},
        {97.0, 0.5, &atMinimum, "C*=.50 (OK); Refl.: OK", false, 0},
    };
    for (const auto& c : cases) {
        // The first triple is L*a*b* and the second L*C*h. The a* and b* are 0 here while C* is
        // not, so a chroma recomputed from the first triple would fail these cases.
        const wh::WhiteVerdict v = wh::WhiteBacking({c.L, 0.0, 0.0}, {c.L, c.C, 0.0}, *c.R);
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.failed, c.failed) << c.text;
        EXPECT_EQ(v.low, c.low) << c.text;
    }
    const wh::WhiteVerdict v = wh::WhiteBacking({95, 0, 0}, {95, 1, 0}, twoLow);
    // Each check point holds wavelength, minimum and reading. The eight points run in order of
    // wavelength, with 700 nm last.
    EXPECT_EQ(v.points[2], (wh::Triple{420, 0.75, 0.7}));
    EXPECT_EQ(v.points[7], (wh::Triple{700, 0.75, 0.9}));
}

TEST(WhitenessVerdictTest, TheFilterIsTheReadingOverTheWhiteBacking) {
    const wh::Spectrum white = Brightened(0.85, 0.1);
    // Exact equality is fair here, since a finite non-zero number divided by itself is exactly 1
    // in floating point.
    EXPECT_EQ(wh::FilterTransmission(white, white), Flat(1.0));
    wh::Spectrum through = white;
    through[0] = 0.5 * white[0];
    wh::Spectrum odd = white;
    // Three unusable divisors: 0 would give infinity, −0.2 a negative ratio and NaN a NaN. Each
    // must come out as 0, so that no such value gets into the filter.
    odd[3] = 0.0;
    odd[4] = -0.2;
    odd[5] = std::nan("");
    const wh::Spectrum t = wh::FilterTransmission(through, odd);
    EXPECT_DOUBLE_EQ(t[0], 0.5);
    for (int i : {3, 4, 5})
        EXPECT_EQ(t[static_cast<size_t>(i)], 0.0) << "no finite transmission at " << i;
}

wh::FilterFile FileOf(bool fromInstrument, const char* code, const char* uv) {
    // Date, time, serial and family are fixed so that whole files can be compared with literal
    // text; the date and time have to agree with `kHead`. The arguments are the parts that decide
    // the instrument block. The separator keeps its default, which the expected texts take to be a
    // point.
    wh::FilterFile f;
    f.fromInstrument = fromInstrument;
    f.code = code;
    f.uvFilter = uv;
    f.serial = "1234567";
    f.prefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    f.values = wh::DefaultUVfilter();
    f.date = QDate(2026, 3, 5);
    f.time = "14:03:09";
    return f;
}

QString DataPart(const wh::Spectrum& v, QChar sep = u'.') {
    // The 38 fields are the sample's number and name followed by 36 bands, nm380 to nm730. The
    // values go through the program's own `text::Format`, so this helper cannot reveal a wrong
    // number format; the literal fragments in the tests below do that.
    QString fields = "SAMPLE_ID\tSAMPLE_NAME", data = "1\t\"UV-filter\"";
    for (int i = 0; i < 36; ++i) {
        fields += "\tnm" + QString::number(380 + 10 * i);
        data += "\t" + text::Format(v[static_cast<size_t>(i)], u"-0.00000", sep);
    }
    return "MEASUREMENT_SOURCE\t\"Measurement_type:RelativeTransmission\"\n"
           "KEYWORD\t\"SAMPLE_ID\"\nKEYWORD\t\"SAMPLE_NAME\"\nNUMBER_OF_FIELDS\t38\nBEGIN_DATA_FORMAT \n" +
           fields + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n" + data + "\nEND_DATA\n";
}

const char* const kHead =
    "CGATS.17\n"
    "ORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"\n"
    "LGOROWLENGTH\t1\n"
    "CREATED \t\"2026-03-05\"  # Time: 14:03:09\n";

TEST(WhitenessFilterTextTest, ALoadedOrDefaultFilterWritesTheUnknownBlock) {
    // A model code and a serial are set in the input, yet the block says Unknown and has no serial
    // line: `fromInstrument` alone decides.
    const QString expected = QString(kHead) +
                             "INSTRUMENTATION \t\"Unknown\"\n"
                             "#\n"
                             "# This file contains the spectrum of a UV filter, in transmission\n"
                             "#\n" +
                             DataPart(wh::DefaultUVfilter());
    EXPECT_EQ(wh::FilterFileText(FileOf(false, "i1Pro3(SA)", "")), expected);
    // The values by "-0.00000": a leading zero, five decimals, the sign of a negative.
    EXPECT_TRUE(expected.contains("\t0.06366\t0.03034\t0.09989\t0.35560\t"));
    wh::FilterFile f = FileOf(false, "", "");
    // Three rounding cases with a decimal comma. A value of −0.000004 rounds to zero and loses its
    // sign, −0.25 keeps it, and the untouched fourth value shows that the default filter follows.
    f.values[0] = 1.0;
    f.values[1] = -0.000004;
    f.values[2] = -0.25;
    f.separator = u',';
    EXPECT_TRUE(wh::FilterFileText(f).contains("1\t\"UV-filter\"\t1,00000\t0,00000\t-0,25000\t0,35560\t"));
}

// Little CMS's IT8 reader takes the file: the sample's name whole, the
// source keyword as written, the values.
TEST(WhitenessFilterTextTest, AnotherToolsReaderTakesTheFile) {
    // Both forms are parsed because the measured one has more comment lines, some with quotes and
    // tabs, which the reader has to skip.
    for (const bool measured : {false, true}) {
        SCOPED_TRACE(measured);
        // Kept in a variable because `constData` points into it and has to stay valid during the
        // load.
        const QByteArray bytes = wh::FilterFileText(FileOf(measured, "i1Pro3(SA)", "")).toUtf8();
        cmsHANDLE h = cmsIT8LoadFromMem(nullptr, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(cmsIT8GetPropertyDbl(h, "NUMBER_OF_SETS"), 1.0);
        // The returned texts belong to the handle, so they are compared before it is freed.
        const char* name = cmsIT8GetData(h, "1", "SAMPLE_NAME");
        EXPECT_STREQ(name, "UV-filter");
        const char* source = cmsIT8GetProperty(h, "MEASUREMENT_SOURCE");
        EXPECT_STREQ(source, "Measurement_type:RelativeTransmission");
        // Half a unit of the fifth decimal, the most that writing the value with five decimals can
        // change it.
        EXPECT_NEAR(cmsIT8GetDataDbl(h, "1", "nm380"), wh::DefaultUVfilter()[0], 0.5e-5);
        cmsIT8Free(h);
    }
}

TEST(WhitenessFilterTextTest, AMeasuredFilterNamesTheInstrumentAndItsFilter) {
    // The measured block is put together in a fixed order: model, serial and filter, the common
    // lines, a remark for the filter, the IMPORTANT line where it applies, this note and then the
    // data.
    const QString note = "# Note: The derived filter transmission has no relation with the white backing spectrum\n#\n";
    const QString common =
        "#\n"
        "# This file contains the spectrum of a UV filter, in transmission, computed with Tessara Whiteness tools\n"
        "# The filter transmission was derived by measuring the reflectance of a white backing with and without the "
        "UV filter\n";
    // Written for a UV-cut filter and also for an undefined one; left out only where the filter
    // text is "no".
    const QString important = "# IMPORTANT: An instrument with a UVcut filter CANNOT be used to measure fluorescence\n";
    // An i1Pro 3: no UV-cut filter.
    EXPECT_EQ(wh::FilterFileText(FileOf(true, "i1Pro3(SA)", "")),
              QString(kHead) + "INSTRUMENTATION \t\"i1Pro 3 (XRGA)\"\n# Instrument Serial Number: \t\"1234567\"\n"
                               "# Instrument filter: \t\"no\"\n" +
                  common +
                  "# The instrument has no UVcut filter. In such a case, in order to obtain a precise filter "
                  "spectrum, the white backing shall not be fluorescent.\n" +
                  note + DataPart(wh::DefaultUVfilter()));
    // An i1Pro 2 with filter "1": UV-cut, two remark lines.
    EXPECT_EQ(wh::FilterFileText(FileOf(true, "i1Pro2", "1")),
              QString(kHead) + "INSTRUMENTATION \t\"i1Pro 2 (XRGA)\"\n# Instrument Serial Number: \t\"1234567\"\n"
                               "# Instrument filter: \t\"UVcut\"\n" +
                  common +
                  "# The instrument has a UVcut filter. In such a case, the filter spectrum should be precise even if "
                  "the white backing is fluorescent.\n" +
                  important + note + DataPart(wh::DefaultUVfilter()));
    // The instrument lost since: the family's entry, an empty filter, the 'undefined' lines.
    wh::FilterFile lost = FileOf(true, "", "1");
    // With the model code empty, the filter code "1" no longer means anything and the filter text
    // is empty, even though the code is still set. The model line falls back to the preferred
    // family.
    lost.serial.clear();
    EXPECT_EQ(wh::FilterFileText(lost),
              QString(kHead) + "INSTRUMENTATION \t\"i1Pro / i1Pro 2 (XRGA)\"\n# Instrument Serial Number: \t\"\"\n"
                               "# Instrument filter: \t\"\"\n" +
                  common +
                  "# The instrument has an 'undefined' filter. Just in case there is no UVcut filter, make sure the "
                  "white backing is not fluorescent.\n" +
                  important + note + DataPart(wh::DefaultUVfilter()));
    // The plugin's filter codes.
    EXPECT_EQ(wh::FilterCodeText("DorAve", "0"), "Unknown");
    // The same code reads differently by model: "1" is "no" for the DorAve models but UVcut for an
    // i1Pro 2, and "0" is Unknown for the former but "no" for an i1Pro. Codes outside a model's
    // list give an empty text.
    EXPECT_EQ(wh::FilterCodeText("DorAveNoAmb", "1"), "no");
    EXPECT_EQ(wh::FilterCodeText("DorAve", "2"), "UVcut");
    EXPECT_EQ(wh::FilterCodeText("DorAve", "3"), "");
    EXPECT_EQ(wh::FilterCodeText("i1ProNoAmb", "0"), "no");
    EXPECT_EQ(wh::FilterCodeText("i1Pro2", ""), "");
    EXPECT_EQ(wh::FilterModelText("DorAve", "i1Pro / i1Pro 2 (non-XRGA)"), "i1Pro / i1Pro 2 (non-XRGA)");
    // A serial with a line break or a quote cannot split or end its line.
    wh::FilterFile odd = FileOf(true, "i1Pro2", "0");
    // Carriage return and line feed each become a space and the quote an apostrophe, hence the two
    // spaces in the expected line. An unescaped quote would close the field early.
    odd.serial = "12\r\n\"34";
    EXPECT_TRUE(wh::FilterFileText(odd).contains("# Instrument Serial Number: \t\"12  '34\"\n"));
}

// ---- the window's backing slots --------------------------------------------------

void toSpectrumVector(const wh::Spectrum& s) {
    // `Wh_inputBacking` takes its reading from this global vector, so filling it stands in for a
    // measurement and no instrument is needed. All 36 bands are overwritten, leaving nothing of
    // the previous reading.
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = s[static_cast<size_t>(i)];
}

TEST_F(WhitenessTest, ABackingReadingIsStoredJudgedAndShown) {
    tools::Whiteness& w = wh();
    toSpectrumVector(BlackOf(1.27, 1.27 + 0.07874, 1.27 - 0.07874));
    w.Wh_inputBacking(0);
    EXPECT_EQ(w.WhBackText(0).Text(), "Davg=1.27 (LOW); Drange=12.4% (HIGH)");
    EXPECT_EQ(w.WhBackText(0).TextColor(), kRed);
    EXPECT_NEAR(w.Wh_BkBackingDens[0], 1.27, 1e-12);
    // Green although the verdict has failed: the status tells that a reading was taken, while the
    // red label carries the judgement.
    EXPECT_EQ(w.WhBackingStatus(0).FillColor(), kGreen);
    // A backing's box and colour patch sit at 3 + its slot, like its spectrum.
    EXPECT_TRUE(w.WhShowBox(3).Enabled() && w.WhShowBox(3).Value());
    EXPECT_TRUE(w.WhShowColor(3).Visible());
    // Compared exactly, as the reading must be stored unchanged; band 20 is where `BlackOf` puts
    // the low density.
    EXPECT_EQ(w.WhSpectrum[3][20], std::pow(10.0, -(1.27 - 0.07874)));
    // A passing black backing turns the label black again.
    toSpectrumVector(BlackOf(1.5, 1.5, 1.5));
    w.Wh_inputBacking(0);
    EXPECT_EQ(w.WhBackText(0).TextColor(), QColor(0, 0, 0));

    // The white backing: its L*a*b* and L*C*h under D50, the check points. A
    // warm white, 0.82 at 380 nm rising by 0.003 a step: worked by hand with
    // the D50 2 degree ASTM weights, L*a*b* 94.912/0.866/2.275, C* 2.435.
    wh::Spectrum warm{};
    // A slope is needed because a flat spectrum is neutral and would leave a* and b* near 0, where
    // swapped or wrongly weighted values go unnoticed. It ends at 0.925 and stays above the
    // minimum at every check point.
    for (size_t i = 0; i < 36; ++i)
        warm[i] = 0.82 + 0.003 * static_cast<double>(i);
    toSpectrumVector(warm);
    w.Wh_inputBacking(1);
    // Row 0 holds L*a*b* and row 1 L*C*h. The chroma follows from the first row: √(0.866² +
    // 2.275²) is about 2.434.
    EXPECT_NEAR(w.Wh_WhBacking[0][0], 94.912, 0.005);
    EXPECT_NEAR(w.Wh_WhBacking[0][1], 0.866, 0.005);
    EXPECT_NEAR(w.Wh_WhBacking[0][2], 2.275, 0.005);
    EXPECT_NEAR(w.Wh_WhBacking[1][1], 2.435, 0.005);
    EXPECT_EQ(w.WhBackText(1).Text(), "C*=2.43 (OK); Refl.: OK");
    EXPECT_EQ(w.WhBackText(1).TextColor(), QColor(0, 0, 0));
    // Check point 4 is 460 nm, which is band 8, with a reading of 0.82 + 8 · 0.003 = 0.844 against
    // a minimum of 0.8.
    EXPECT_EQ(w.Wh_WhBackingR[4], (wh::Triple{460, 0.8, warm[8]}));
    toSpectrumVector(Flat(0.97));
    w.Wh_inputBacking(1);
    // A flat 0.97 gives L* = 116 · ∛0.97 − 16, about 98.8. It is too light for the limit of 97
    // although each reflectance passes.
    EXPECT_TRUE(w.WhBackText(1).Text().endsWith("; L*=98.8 (HIGH)")) << w.WhBackText(1).Text().toStdString();
    EXPECT_EQ(w.WhBackText(1).TextColor(), kRed);
    // The opacity, whiteness and other results are not touched by a backing.
    EXPECT_EQ(w.WhData(3).Text(), "");
}

TEST_F(WhitenessTest, AMeasuredFilterBecomesTheProgramsFilterAndForgetsTheFilteredPaper) {
    tools::Whiteness& w = wh();
    const wh::Spectrum white = Flat(0.9);
    toSpectrumVector(white);
    w.Wh_inputBacking(1);
    measured(1, Flat(0.88));
    measured(2, Flat(0.8));
    // The result has to exist beforehand, otherwise finding it empty after the new filter would
    // prove nothing.
    ASSERT_FALSE(w.WhData(8).Text().isEmpty());
    wh::Spectrum through = white;
    // The first four bands pass a tenth and the others nine tenths. Band 20 is then set back to
    // the white reading itself, so that its quotient is exactly 1.
    for (int i = 0; i < 36; ++i)
        through[static_cast<size_t>(i)] *= (i < 4 ? 0.1 : 0.9);
    through[20] = white[20];
    toSpectrumVector(through);
    w.Wh_inputBacking(2);
    EXPECT_EQ(w.WhSpectrum[5][20], 1.0) << "a reading equal to the white backing transmits 1";
    EXPECT_NEAR(w.WhSpectrum[5][0], 0.1, 1e-12);
    // The program's filter and the window's slot 5 must agree band for band, without rounding
    // between them.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(GV::Wh_UVfilter(i), w.WhSpectrum[5][static_cast<size_t>(i)]);
    EXPECT_TRUE(w.Wh_FilterFromInstrument);
    EXPECT_EQ(w.WhBackField().Text(), "(no name)");
    EXPECT_EQ(w.WhBackField().palette().color(QPalette::Text), kRed);
    EXPECT_EQ(GV::Wh_filterName, "(no name)");
    // "Paper w/filter" emptied; its box disabled but still checked.
    EXPECT_FALSE(w.Measured(2));
    // The old filtered paper was read through the previous filter, so its reading and the results
    // that rest on it are dropped together.
    EXPECT_EQ(w.WhData(2).Text(), "");
    EXPECT_FALSE(w.WhShowBox(2).Enabled());
    EXPECT_TRUE(w.WhShowBox(2).Value());
    EXPECT_FALSE(w.WhShowColor(2).Visible());
    EXPECT_EQ(w.WhData(6).Text(), "");
    EXPECT_EQ(w.WhData(8).Text(), "");
    EXPECT_EQ(w.Wh_Brightness[1], 0.0);
    EXPECT_EQ(w.WhMsgText(1).Text(), "") << "\"Paper on Wh\" still gives a brightness";
    EXPECT_EQ(w.WhMsgText(3).Text(), "(Req.: Paper on Wh, w/filter)");
    // This result remains because the paper on white and the white backing are still there; only
    // what needs the filtered paper is emptied.
    EXPECT_FALSE(w.WhData(5).Text().isEmpty());
    EXPECT_EQ(w.WhBackingStatus(2).FillColor(), kGreen);
    // A zero in the white backing gives transmission 0, and the next
    // filtered paper keeps its reading there.
    w.WhSpectrum[4][7] = 0.0;
    // The white spectrum in slot 4 was changed directly, past the verdict, so the same filter
    // reading now meets a divisor of 0 at 450 nm.
    toSpectrumVector(through);
    w.Wh_inputBacking(2);
    EXPECT_EQ(w.WhSpectrum[5][7], 0.0);
    // Correcting this paper by a transmission of 0 would give infinity and carry it into the
    // brightness. The reading of 0.5 therefore stays as it is in that band, and the sum over the
    // bands remains finite.
    measured(2, Flat(0.5));
    EXPECT_EQ(w.WhSpectrum[2][7], 0.5);
    EXPECT_TRUE(std::isfinite(w.Wh_Brightness[1]));
}

}  // namespace

}  // namespace wh_test
