/*
 * Writes the measured results of ISO tests 0 to 2 into the cells of the full report. header()
 * comes first: it sets the titles, goals and reference texts and returns which references differ
 * from D50. FillFullReport then goes block by block through brightness, uniformity, chromaticity,
 * colour rendering and metamerism, filling the nine positions before asking for that block's
 * verdict. Values come from the store, while the selected references and the status light colours
 * come from the snapshot.
 */
#include "tools/iso3664/reports/iso_print_full.h"

#include "colour/text_format.h"

namespace iso {

namespace {

QString fmt(double v, const char16_t* mask) { return text::Format(v, QStringView(mask)); }
// Begins with a space because it is appended directly to the reference's name.
const QString kNotD50 = QStringLiteral(" (NOT D50 as per ISO 3664)");
// The verdict takes each position's percentage rounded to a whole number.
const QString kRounded = QStringLiteral("Note: Percentages rounded to whole per cent");

// One mark per reference that is not D50; each is handed to the verdict of its own block.
struct Flags {
    bool chroma = false, rendering = false, metamerism = false;
};

// Besides writing texts, reports the deviating references to the caller, so the coloured reference
// line and the verdict's mark rest on the same decision.
Flags header(ReportCells& c, const FullReportSnapshot& s) {
    Flags f;
    struct Texts {
        const char *title, *bright, *goal, *tol, *unif1, *unif2;
    };
    static const Texts texts[3] = {
        {"ISO 3664 Test Report:  Prints - Critical Comparison (P1)", "Illuminance (lux)", "Goal: 2000 lux",
         "Tolerance: +/- 500 OK; +/- 250 pref.", "Goal: Up to 1m x 1m: 75% to 125% of center",
         "For larger areas: 60% +, relative to center"},
        {"ISO 3664 Test Report:  Prints - Practical Appraisal (P2)", "Illuminance (lux)", "Goal: 500 lux",
         "Tolerance: +/- 125 lux", "Goal: Up to 1m x 1m: 75% to 125% of center",
         "For larger areas: 60% +, relative to center"},
        {"ISO 3664 Test Report:  Transparencies - Direct Viewing (T1)", "Luminance (cd/m2)", "Goal: 1270 cd/m2",
         "Tolerance: +/- 320 OK; +/- 160 pref.", "Goal: 75% to 125% of center",
         "Measured across the entire viewing plane"},
    };
    const int t = s.store->ISO_test;
    // Guards the index into the three-row table. For another test number the titles and
    // chromaticity texts are left untouched and the chroma mark stays off, but the CRI and MI
    // references are still written.
    if (t >= 0 && t <= 2) {
        const Texts& x = texts[t];
        c.SetText(QStringLiteral("ReportTitle"), QLatin1String(x.title));
        c.SetText(QStringLiteral("BrightTitle"), QLatin1String(x.bright));
        c.SetText(QStringLiteral("BrightGoal"), QLatin1String(x.goal));
        c.SetText(QStringLiteral("BrightTol"), QLatin1String(x.tol));
        c.SetText(QStringLiteral("BrightUnifGoal1"), QLatin1String(x.unif1));
        c.SetText(QStringLiteral("BrightUnifGoal2"), QLatin1String(x.unif2));
        const QString& r = s.targetText;
        // "Goal" counts as D50 here, so choosing it raises no mark.
        if (r == QLatin1String("Goal") || r == QLatin1String("D50")) {
            c.SetText(QStringLiteral("ChromaRefCCT"), QStringLiteral("CCT ref.: D50"));
            c.SetText(QStringLiteral("ChromaRef_uv"), QStringLiteral("u'v' ref.: D50"));
        } else {
            f.chroma = true;
            c.SetText(QStringLiteral("ChromaRefCCT"), QStringLiteral("CCT ref.: ") + r + kNotD50);
            c.SetBack(QStringLiteral("ChromaRefCCT"), kReportMarked);
            c.SetText(QStringLiteral("ChromaRef_uv"), QStringLiteral("u'v' ref.: ") + r + kNotD50);
            c.SetBack(QStringLiteral("ChromaRef_uv"), kReportMarked);
        }
        c.SetText(QStringLiteral("ChromaTol"), QStringLiteral("u'v' tolerance: 0.0050 radius"));
    }
    const QString& cri = s.criText;
    // Automatic choice is marked like a reference other than D50, and it is the one case that also
    // explains itself in the second note.
    if (cri == QLatin1String("Auto")) {
        f.rendering = true;
        c.SetText(QStringLiteral("CRIrefWP"), QStringLiteral("CRI ref.: Auto") + kNotD50);
        c.SetBack(QStringLiteral("CRIrefWP"), kReportMarked);
        c.SetText(QStringLiteral("CRInote2"), QStringLiteral("Note: CRI ref. based on CCT"));
    } else if (cri == QLatin1String("D50")) {
        c.SetText(QStringLiteral("CRIrefWP"), QStringLiteral("Ref.: D50"));
        // The empty text replaces whatever the label held before, so no note about an automatic
        // reference can remain.
        c.SetText(QStringLiteral("CRInote2"), QString());
    } else {
        f.rendering = true;
        c.SetText(QStringLiteral("CRIrefWP"), QStringLiteral("CRI ref.: ") + cri + kNotD50);
        c.SetBack(QStringLiteral("CRIrefWP"), kReportMarked);
        c.SetText(QStringLiteral("CRInote2"), QString());
    }
    // Only the exact text "D50" passes without a mark; unlike the CRI reference there is no
    // separate case for "Auto".
    if (s.miText == QLatin1String("D50")) {
        c.SetText(QStringLiteral("MIrefWP"), QStringLiteral("MI ref.: D50"));
    } else {
        f.metamerism = true;
        c.SetText(QStringLiteral("MIrefWP"), QStringLiteral("MI ref.: ") + s.miText + kNotD50);
        c.SetBack(QStringLiteral("MIrefWP"), kReportMarked);
    }
    return f;
}

}  // namespace

// Returns 0 to 9 for the store's current test. Any non-zero status adds exactly one, so the size
// of the status value does not matter. The print command prepares a report only for a result above
// zero.
int MeasuredPositions(const IsoStore& s) {
    int n = 0;
    for (int p = 0; p <= 8; ++p)
        n += s.ISO_testStatus(s.ISO_test, p) ? 1 : 0;
    return n;
}

void FillFullReport(framework::Report&, ReportCells& c, const FullReportSnapshot& s) {
    const IsoStore& st = *s.store;
    const int t = st.ISO_test;
    const int count = MeasuredPositions(st);
    // Must run before the verdicts, which take its marks.
    const Flags flags = header(c, s);
    const auto measured = [&](int p) { return st.ISO_testStatus(t, p) != 0; };

    // Illuminance or luminance.
    for (int p = 0; p <= 8; ++p)
        c.Cell(Named("Bright")(p), measured(p), st.ISO_PFcode(t, p, 0) == 0, fmt(st.ISO_Bright(t, p), u"#"));
    // Comes after the loop over the nine brightness cells; the later blocks keep the same order of
    // cells first, verdict second.
    c.Verdict(QStringLiteral("BrightPF"));

    // Uniformity: the centre never fails; the others follow their lights.
    if (measured(0)) {
        // The centre is position 0 and gets the pass colour directly, without a pass or fail code
        // being looked up.
        c.SetBack(QStringLiteral("BrightUnifCenter"), c.pass);
        c.SetText(QStringLiteral("BrightUnifCenter"), fmt(st.ISO_BrightNorm(t, 0), u"#") + QLatin1Char('%'));
        c.SetText(QStringLiteral("BrightUnifNote1"), kRounded);
    } else {
        // Without a centre reading the others need another reference, which the note names once
        // two positions are measured. With positions 3 and 5 only, count is 2 and the note
        // appears; with position 3 alone it is empty.
        c.SetText(QStringLiteral("BrightUnifCenter"), QStringLiteral("N.A."));
        c.SetText(QStringLiteral("BrightUnifNote1"),
                  count >= 2 ? QStringLiteral("Note: Ref. the brightest value; whole per cent") : QString());
    }
    // Starts at 1 because the centre is done above. Failure is read from the light's colour in the
    // snapshot, and the comparison is exact: any other shade of red does not count as failed.
    for (int p = 1; p <= 8; ++p)
        c.Cell(Named("BrightUnif")(p), measured(p), s.statusColours[static_cast<size_t>(p)] == QColor(0xFF, 0, 0),
               fmt(st.ISO_BrightNorm(t, p), u"#") + QLatin1Char('%'));
    // The second argument is true when a single position is measured, since uniformity then has no
    // other reading to compare with.
    c.Verdict(QStringLiteral("BrightUnifPF"), count == 1);

    // Chromaticity, colour rendering and metamerism: tiles with two read-outs.
    FillTiles(c,
              {Named("Chroma"), Named("Kelvin"), Named("uvRadius"), measured,
               [&](int p) { return st.ISO_PFcode(t, p, 1) == 0; },
               [&](int p) { return fmt(st.ISO_CCT(t, p), u"#") + QStringLiteral(" K"); },
               [&](int p) { return fmt(st.ISO_uv1976(t, p, 4), u"-#.0000"); }},
              9);
    // A reference other than D50 reaches the verdict as a separate argument and does not alter the
    // cells' own pass or fail.
    c.Verdict(QStringLiteral("ChromaPF"), false, flags.chroma);
    FillTiles(c,
              {Named("CRISI_"), Named("CRI_"), Named("SI_"), measured,
               [&](int p) { return st.ISO_PFcode(t, p, 2) == 0; },
               [&](int p) { return fmt(st.ISO_CRI(t, p, 0), u"-#"); },
               [&](int p) { return QStringLiteral("SI min: ") + fmt(MinSI(st, p), u"-#"); }},
              9);
    c.Verdict(QStringLiteral("CRI_PF"), false, flags.rendering);
    // The first read-out is text from the store set between quotes, the second a number with two
    // decimals.
    FillTiles(c,
              {Named("MI_"), Named("QG_"), Named("MIvalue"), measured,
               [&](int p) { return st.ISO_PFcode(t, p, 3) == 0; },
               [&](int p) { return QStringLiteral("' ") + st.ISO_MI(t, p) + QStringLiteral(" '"); },
               [&](int p) { return fmt(st.ISO_MIdata(t, p, 0), u"#.00"); }},
              9);
    c.Verdict(QStringLiteral("MI_PF"), false, flags.metamerism);
}

}  // namespace iso
