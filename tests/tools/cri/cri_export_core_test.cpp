// The pieces every CRI export shares: field switches, spectral sampling,
// the decimal-separator rule, names and the row choice.

#include "tools/cri/cri_export_core.h"

#include <gtest/gtest.h>

namespace {

using namespace tools::cri;

// Each row of the table fills a single settings string, so every switch that comes on can be
// traced to that one family.
TEST(CriExportCore, FieldSwitchesBySubstringIgnoringCase) {
    struct Case {
        FieldSettings settings;
        std::vector<int> on;
        bool test, ref, tm30, gai;
    };
    auto testSource = [](const char* s) { FieldSettings f; f.testSource = QLatin1String(s); return f; };
    auto tm30 = [](const char* s) { FieldSettings f; f.tm30 = QLatin1String(s); return f; };
    auto gai = [](const char* s) { FieldSettings f; f.gai = QLatin1String(s); return f; };
    // A caption is looked for inside the settings string, not the other way round, which is why
    // "xSpectrumx" still turns on 0. Blanks count: "Rf " at 60 needs its trailing blank, so "Rf"
    // and "Rf,skin" leave it off, and "GAI and Ra" does not set 40, whose caption has two blanks.
    // Index 5 belongs to the test source string but raises doRefData, not doTestSource.
    const Case cases[] = {
        {testSource("Spectrum"), {0}, false, false, false, false},
        {testSource("Ref. data"), {5}, false, true, false, false},
        {testSource("duv\tLER"), {2, 4}, true, false, false, false},
        {testSource("xSpectrumx"), {0}, false, false, false, false},
        {tm30("Rf,skin\tRf,h"), {62, 65}, false, false, true, false},
        {tm30("Rf \tP | V | F"), {60, 68}, false, false, true, false},
        {tm30("Rf"), {}, false, false, false, false},
        {gai("\tGAI and Ra"), {41}, false, false, false, true},
        {gai("GAI  \tGAI and Ra"), {40, 41}, false, false, false, true},
        {FieldSettings{}, {}, false, false, false, false},
    };
    for (const Case& c : cases) {
        const FieldSwitches f = ChooseFields(c.settings);
        std::vector<int> on;
        // Walking all 70 switches catches one that is on by mistake as well as one that is
        // missing.
        for (int i = 0; i < 70; ++i)
            if (f[i])
                on.push_back(i);
        EXPECT_EQ(on, c.on) << c.settings.testSource.toStdString() << c.settings.tm30.toStdString();
        EXPECT_EQ(f.doTestSource, c.test);
        EXPECT_EQ(f.doRefData, c.ref);
        EXPECT_EQ(f.doTM30, c.tm30);
        EXPECT_EQ(f.doGAI, c.gai);
    }
    // Equal captions of two families stay apart.
    FieldSettings s;
    s.cri = QStringLiteral("L*a*b*\tDeltaE*ab");
    s.cri2012 = QStringLiteral("DeltaE'");
    const FieldSwitches f = ChooseFields(s);
    EXPECT_TRUE(f[15] && f[16] && f[33]);
    // These three must stay off because a caption counts only within the family whose own string
    // holds it.
    EXPECT_FALSE(f[24] || f[25] || f[64]);
    EXPECT_TRUE(f.doCRI && f.doCRI2012 && !f.doCQS);
}

TEST(CriExportCore, SamplingSeparatorAndSpectra) {
    struct Case {
        const char* bandwidth;
        const char* range;
        int count, first, last, firstIndex, lastIndex, step;
    };
    // Indices count 5 nm entries from 380 nm, so 400 nm is (400 - 380) / 5 = 4 and 700 nm is 64.
    // The count follows from them: 380 to 730 at 10 nm gives (70 - 0) / 2 + 1 = 36. The last row
    // shows the fallback for unknown text: 10 nm over 400 - 700 nm.
    const Case cases[] = {{"5 nm", "380 - 730 nm", 71, 380, 730, 0, 70, 1},
                          {"10 nm", "380 - 730 nm", 36, 380, 730, 0, 70, 2},
                          {"5 NM", "400 - 700 nm", 61, 400, 700, 4, 64, 1},
                          {"x", "y", 31, 400, 700, 4, 64, 2}};
    for (const Case& c : cases) {
        const SpectralSampling s = ChooseSampling(QLatin1String(c.bandwidth), QLatin1String(c.range));
        EXPECT_EQ(s.Count(), c.count);
        EXPECT_EQ(s.firstWavelength, c.first);
        EXPECT_EQ(s.lastWavelength, c.last);
        EXPECT_EQ(s.firstIndex, c.firstIndex);
        EXPECT_EQ(s.lastIndex, c.lastIndex);
        EXPECT_EQ(s.WavelengthStep(), 5 * c.step);
    }

    // Every period in the text is replaced, including the one inside the name.
    EXPECT_EQ(ChooseSeparator(u'.', QStringLiteral("Comma")).Apply(QStringLiteral("109.850 Lamp 2.5")),
              "109,850 Lamp 2,5");
    EXPECT_EQ(ChooseSeparator(u',', QStringLiteral("Period")).Apply(QStringLiteral("109,850")), "109.850");
    // The swap is off when the wanted separator is already in use. It is also off for the button's
    // full caption, since just the bare word "Comma" is recognised.
    EXPECT_FALSE(ChooseSeparator(u'.', QStringLiteral("Period")).on);
    EXPECT_FALSE(ChooseSeparator(u',', QStringLiteral("Comma")).on);
    EXPECT_FALSE(ChooseSeparator(u'.', QStringLiteral("Comma [ , ]")).on);

    // 10 nm resampled: the triangular weights at the even indices, the
    // spectrum itself untouched; copied values otherwise.
    gv::Spectrum5nm s{};
    // The values curve on purpose: on a straight line the 0.25, 0.5, 0.25 weights would return the
    // middle value, and smoothing could not be told from copying.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.1 + 0.01 * static_cast<double>(i * i);
    s[0] = 0.10, s[1] = 0.12, s[2] = 0.15, s[3] = 0.20;
    const gv::Spectrum5nm before = s;
    const SpectralSampling ten = ChooseSampling(QStringLiteral("10 nm"), QStringLiteral("380 - 730 nm"));
    const std::vector<double> smooth = SampledSpectrum(s, ten, true);
    ASSERT_EQ(smooth.size(), 36u);
    // The first entry has no left neighbour, so that quarter goes to the entry itself: 0.75 * 0.10
    // + 0.25 * 0.12 = 0.105.
    EXPECT_NEAR(smooth[0], 0.105, 1e-12);
    // 0.25 * 0.12 + 0.5 * 0.15 + 0.25 * 0.20 = 0.155, where a plain copy would give 0.15.
    EXPECT_NEAR(smooth[1], 0.155, 1e-12);
    EXPECT_NEAR(smooth[35], 0.25 * s[69] + 0.75 * s[70], 1e-12);
    EXPECT_EQ(s, before);
    const std::vector<double> copied = SampledSpectrum(s, ten, false);
    EXPECT_EQ(copied[1], s[2]);
    const SpectralSampling narrow = ChooseSampling(QStringLiteral("10 nm"), QStringLiteral("400 - 700 nm"));
    // A range starting at 400 nm still uses s[3] at 395 nm; the 0.75 end weight is for the ends of
    // the spectrum, not of the chosen range.
    EXPECT_NEAR(SampledSpectrum(s, narrow, true)[0], 0.25 * s[3] + 0.5 * s[4] + 0.25 * s[5], 1e-12);
    // At 5 nm "Resample" changes nothing.
    const SpectralSampling five = ChooseSampling(QStringLiteral("5 nm"), QStringLiteral("380 - 730 nm"));
    EXPECT_EQ(SampledSpectrum(s, five, true), std::vector<double>(s.begin(), s.end()));
}

TEST(CriExportCore, NamesHeaderAndTheRowChoice) {
    EXPECT_EQ(ExportName(QStringLiteral("LED 3000 K"), true), "LED_3000_K");
    EXPECT_EQ(ExportName(QStringLiteral("LED 3000 K"), false), "LED 3000 K");
    // Tabs and line ends become underscores even when blanks are kept.
    EXPECT_EQ(ExportName(QStringLiteral("a\tb\rc\nd"), false), "a_b_c_d");

    const QStringList h = CgatsHeaderLines(QDateTime(QDate(2024, 5, 17), QTime(14, 31, 7)));
    ASSERT_EQ(h.size(), 10);
    EXPECT_EQ(h[1], "ORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"");
    EXPECT_TRUE(h[2].startsWith("CREATED\t\"2024-05-17\"  # Time: "));
    EXPECT_EQ(h[7], "WEIGHTING_FUNCTION\t\"OBSERVER, N.A. degree\"");
    EXPECT_EQ(h[9], "KEYWORD\t\"SAMPLE_NAME\"");
    // The creation time is the time of day alone: no time zone after the
    // seconds, whatever the locale's long format adds.
    const QDateTime created(QDate(2024, 5, 17), QTime(14, 31, 7));
    const QString time = h[2].mid(QStringLiteral("CREATED\t\"2024-05-17\"  # Time: ").size());
    // Minutes and seconds are looked for, but not the hour, which a locale may write as 14 or as
    // 2.
    EXPECT_TRUE(time.contains(u"31") && time.contains(u"07")) << time.toStdString();
    EXPECT_FALSE(time.contains(created.timeZoneAbbreviation())) << time.toStdString();
    EXPECT_FALSE(time.endsWith(u' ') || time.startsWith(u' '));
    EXPECT_EQ(ExportTimeText(created.time()), time);

    // RowCount comes from checked alone and Selected does no bounds check, so both vectors must
    // have the same length.
    struct Rows : RowSource {
        std::vector<bool> checked, selected;
        int RowCount() const override { return static_cast<int>(checked.size()); }
        bool Checked(int r) const override { return checked[static_cast<size_t>(r)]; }
        bool Selected(int r) const override { return selected[static_cast<size_t>(r)]; }
    } rows;
    rows.checked = {true, false, false, true, false};
    rows.selected = {false, false, true, false, false};
    EXPECT_EQ(ShownRow(rows), 3) << "the highest checked row";
    // With the last argument false a row is chosen if it is checked (0) or selected (2); with
    // true, row 1 is chosen though it is neither.
    EXPECT_TRUE(RowChosen(rows, 0, false));
    EXPECT_TRUE(RowChosen(rows, 2, false));
    EXPECT_FALSE(RowChosen(rows, 1, false));
    EXPECT_TRUE(RowChosen(rows, 1, true));
    // Row 2 is still selected here, yet the shown row falls back to 0: selection plays no part in
    // ShownRow.
    rows.checked.assign(5, false);
    EXPECT_EQ(ShownRow(rows), 0);
}

}  // namespace
