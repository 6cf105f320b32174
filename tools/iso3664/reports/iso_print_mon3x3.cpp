/*
 * Turns the stored 3 x 3 monitor results into texts and colours on the labels of one printed page.
 * FillMon3x3Report takes the header from FillMonitorHeader, which the 5 x 5 report calls too, and
 * the counts per patch from Mon3x3Flags, then writes luminance, uniformity and chromaticity in
 * turn. The sections share the fail flag inside ReportCells: cells raise it, and a Verdict reads
 * and clears it. Each Verdict must therefore follow its own cells and come before those of the
 * next section.
 */
#include "tools/iso3664/reports/iso_print_mon3x3.h"

#include "colour/text_format.h"

namespace iso {

namespace {

QString fmt(double v, const char16_t* mask) { return text::Format(v, QStringView(mask)); }

const char* const kPatchSuffix[3] = {"", "_Gy", "_DkGy"};

QString named(const char* role, int k) { return QLatin1String(role) + QLatin1String(kPatchSuffix[k]); }

}  // namespace

// Both "Goal" and "D65" count as the standard reference. A target such as "D50" gives "CCT ref.:
// D50 (NOT D65 as per ISO 3664)" on the marked colour, and the true result later makes the
// chromaticity Verdict show its PASS in that colour.
bool FillMonitorHeader(ReportCells& c, const QString& target) {
    c.SetText(QStringLiteral("BrightTitle"), QStringLiteral("Luminance (cd/m2)"));
    c.SetText(QStringLiteral("BrightGoal"), QStringLiteral("Goal: 80 cd/m2 +"));
    c.SetText(QStringLiteral("BrightTol"), QStringLiteral("Preferred goal: 160 cd/m2 +"));
    bool marked = false;
    if (target == QLatin1String("Goal") || target == QLatin1String("D65")) {
        c.SetText(QStringLiteral("ChromaRefCCT"), QStringLiteral("CCT ref.: D65"));
        c.SetText(QStringLiteral("ChromaRef_uv"), QStringLiteral("u'v' ref.: D65"));
    } else {
        marked = true;
        const QString suffix = QStringLiteral(" (NOT D65 as per ISO 3664)");
        c.SetText(QStringLiteral("ChromaRefCCT"), QStringLiteral("CCT ref.: ") + target + suffix);
        c.SetBack(QStringLiteral("ChromaRefCCT"), kReportMarked);
        c.SetText(QStringLiteral("ChromaRef_uv"), QStringLiteral("u'v' ref.: ") + target + suffix);
        c.SetBack(QStringLiteral("ChromaRef_uv"), kReportMarked);
    }
    c.SetText(QStringLiteral("ChromaTol"), QStringLiteral("u'v' tolerance: 0.0250 radius"));
    return marked;
}

// One measured position gives measured without ready, two or more give both, because a uniformity
// needs a second value to compare.
PatchFlags Mon3x3Flags(const IsoStore& s) {
    PatchFlags f;
    for (int k = 0; k < 3; ++k) {
        int n = 0;
        for (int p = 0; p <= 8; ++p)
            n += s.status3x3_Bright(k, p) ? 1 : 0;
        f.measured[static_cast<size_t>(k)] = n > 0;
        f.ready[static_cast<size_t>(k)] = n > 1;
    }
    return f;
}

void FillMon3x3Report(ReportCells& c, const MonitorReportSnapshot& snap) {
    // The store pointer is dereferenced at once, so the caller must have set it.
    const IsoStore& s = *snap.store;
    const PatchFlags flags = Mon3x3Flags(s);

    // Header.
    const bool marked = FillMonitorHeader(c, snap.targetText);
    for (int k = 0; k < 3; ++k) {
        c.SetText(named("BrightUnifGoal1", k), QStringLiteral("Goal: 100% (+/- 10%) rel. to center"));
        c.SetText(named("BrightUnifGoal2", k), QStringLiteral("Preferred goal: 100% (+/- 5%)"));
    }

    // The white patch's luminance.
    const auto white = [&](int p) { return s.status3x3_Bright(0, p) != 0; };
    for (int p = 0; p <= 8; ++p)
        c.Cell(Named("Bright")(p), white(p), s.ISO3x3_PFcode(p, 0) == 0, fmt(s.ISO3x3_Bright(0, p), u"#"));
    c.Verdict(QStringLiteral("BrightPF"), !flags.measured[0]);

    // Uniformity of each patch: the centre never fails, the others pass
    // from 90 % to 110 %.
    for (int k = 0; k < 3; ++k) {
        const bool ready = flags.ready[static_cast<size_t>(k)];
        c.SetText(named("BrightUnifNote2", k), QString());
        const QString centre = named("BrightUnifCenter", k);
        if (s.status3x3_Bright(k, 0)) {
            c.SetBack(centre, c.pass);
            c.SetText(centre, fmt(s.ISO3x3_BrightNorm(k, 0), u"#") + QLatin1Char('%'));
            c.SetText(named("BrightUnifNote1", k), QString());
        } else {
            c.SetText(centre, QStringLiteral("N.A."));
            // Without a centre reading the note names the substitute reference, but only once two
            // positions are measured; below that the note is blanked.
            c.SetText(named("BrightUnifNote1", k),
                      ready ? QStringLiteral("Note: The ref. is the brightest value") : QString());
        }
        for (int p = 1; p <= 8; ++p) {
            const int v = s.ISO3x3_BrightNorm(k, p);
            // 89 and 111 are the first whole percentages to fail. For an unmeasured position the
            // stored value does not matter, since Cell drops both the judgement and the text.
            c.Cell(Named("BrightUnif", kPatchSuffix[k])(p), s.status3x3_Bright(k, p) != 0, v < 90 || v > 110,
                   fmt(v, u"#") + QLatin1Char('%'));
        }
        c.Verdict(named("BrightUnifPF", k), !ready);
    }

    // The white patch's chromaticity.
    FillTiles(c,
              {Named("Chroma"), Named("Kelvin"), Named("uvRadius"), white,
               [&](int p) { return s.ISO3x3_PFcode(p, 1) == 0; },
               [&](int p) { return fmt(s.ISO3x3_CCT(p), u"#") + QStringLiteral(" K"); },
               [&](int p) { return fmt(s.ISO3x3_uv1976(p, 4), u"-#.0000"); }},
              9);
    c.Verdict(QStringLiteral("ChromaPF"), !flags.measured[0], marked);
}

}  // namespace iso
