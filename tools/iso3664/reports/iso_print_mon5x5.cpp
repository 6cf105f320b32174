/*
 * Writes the stored 5 x 5 monitor results onto the labels of the printed page, sharing the header
 * and the snapshot type with the 3 x 3 report. Mon5x5Flags first counts which patches and tone
 * values allow a verdict; FillMon5x5Report then works through luminance, colour uniformity,
 * chromaticity and tone. ReportCells carries one fail flag through all of them, so a Verdict has
 * to close each group of cells before the next begins. Label names are made by CellName5x5 from a
 * prefix and a position index, with 0 as the centre.
 */
#include "tools/iso3664/reports/iso_print_mon5x5.h"

#include "colour/text_format.h"
#include "tools/iso3664/report_layouts/iso_report_mon5x5.h"

namespace iso {

namespace {

QString fmt(double v, const char16_t* mask) { return text::Format(v, QStringView(mask)); }
// The returned function keeps the bare pointer, so the prefix must outlive it, as the string
// literals passed here do.
std::function<QString(int)> grid(const char* prefix) {
    return [prefix](int p) { return CellName5x5(QLatin1String(prefix), p); };
}
// A percentage of a fraction with one decimal: 0.004 ".4%", 0 ".0%".
QString percent(double fraction) { return fmt(100.0 * fraction, u"#.0") + QLatin1Char('%'); }

}  // namespace

Patch5x5Flags Mon5x5Flags(const IsoStore& s) {
    Patch5x5Flags f;
    for (int k = 0; k < 3; ++k) {
        int n = 0;
        for (int p = 0; p <= 24; ++p)
            n += s.status5x5_Bright(k, p) ? 1 : 0;
        f.measured[static_cast<size_t>(k)] = n > 0;
        f.ready[static_cast<size_t>(k)] = n > 1;
    }
    // Tone values have a status of their own, so they are counted apart from the patch readings.
    int tones = 0;
    for (int p = 0; p <= 24; ++p)
        tones += s.status5x5_Tone(p) ? 1 : 0;
    f.tonality = tones >= 2;
    return f;
}

void FillMon5x5Report(ReportCells& c, const MonitorReportSnapshot& snap) {
    const IsoStore& s = *snap.store;
    const Patch5x5Flags flags = Mon5x5Flags(s);

    // Header.
    const bool marked = FillMonitorHeader(c, snap.targetText);
    c.SetText(QStringLiteral("ToneGoal"), QStringLiteral("Goal: Deviation from center G/W ratio < 10%"));
    c.SetText(QStringLiteral("ToneTol"), QStringLiteral("Computed if White & Grey measured"));
    // The order white, grey, dark grey must match the first index of the stored 5 x 5 values and
    // the order of the boxes array below.
    const char* const blocks[3] = {"ColorW_", "ColorGy_", "ColorDkGy_"};
    for (const char* b : blocks) {
        c.SetText(QLatin1String(b) + QStringLiteral("Goal1"), QStringLiteral("Goal: Color diff. rel. to center <= 4"));
        c.SetText(QLatin1String(b) + QStringLiteral("Goal2"), QStringLiteral("Color difference formula: CIEDE2000"));
    }

    // The white patch's luminance.
    const auto white = [&](int p) { return s.status5x5_Bright(0, p) != 0; };
    for (int p = 0; p <= 24; ++p)
        c.Cell(CellName5x5(QStringLiteral("Bright_"), p), white(p), s.ISO5x5_PFcode(p, 0) == 0,
               fmt(s.ISO5x5_Bright(0, p), u"#"));
    c.Verdict(QStringLiteral("BrightPF"), !flags.measured[0]);

    // Colour uniformity, one block per tone; the white block's limit serves all three.
    const char* const boxes[3] = {"BrightUnifPF_W", "BrightUnifPF_Gy", "BrightUnifPF_DkGy"};
    double limit = 0;
    for (int k = 0; k < 3; ++k) {
        const QString b = QLatin1String(blocks[k]);
        const bool ready = flags.ready[static_cast<size_t>(k)];
        c.SetText(b + QStringLiteral("Note2"), QString());
        // 4.05 instead of the printed goal of 4 agrees with the one-decimal read-out: 4.04 rounds
        // to 4.0 and passes, 4.06 rounds to 4.1 and fails.
        if (k == 0)
            limit = 4.05;
        const QString centre = CellName5x5(b, 0);
        if (s.status5x5_Bright(k, 0)) {
            c.SetBack(centre, c.pass);
            c.SetText(centre, fmt(s.ISO5x5_DE00(k, 0), u"#.0"));
            c.SetText(b + QStringLiteral("Note1"), QString());
        } else {
            c.SetText(centre, QStringLiteral("N.A."));
            c.SetText(b + QStringLiteral("Note1"),
                      ready ? QStringLiteral("Note: The ref. is the brightest value") : QString());
        }
        for (int p = 1; p <= 24; ++p) {
            // The stored difference is read only for a measured position; the 0.0 used otherwise
            // is never shown, as Cell writes "N.A." there.
            const double d = s.status5x5_Bright(k, p) ? s.ISO5x5_DE00(k, p) : 0.0;
            c.Cell(CellName5x5(b, p), s.status5x5_Bright(k, p) != 0, d >= limit, fmt(d, u"#.0"));
        }
        c.Verdict(QLatin1String(boxes[k]), !ready);
    }

    // The white patch's chromaticity.
    FillTiles(c,
              {grid("Chroma_"), grid("CCT_"), grid("uv_"), white, [&](int p) { return s.ISO5x5_PFcode(p, 1) == 0; },
               [&](int p) { return fmt(s.ISO5x5_CCT(p), u"#") + QStringLiteral(" K"); },
               [&](int p) { return fmt(s.ISO5x5_uv1976(p, 4), u"-#.0000"); }},
              25);
    // The marked argument changes the colour of a PASS only; FAIL and "N.A." keep their own.
    c.Verdict(QStringLiteral("ChromaPF"), !flags.measured[0], marked);

    // Tone uniformity: the centre never fails, the others fail at 0.0995.
    const double threshold = 0.0995;
    // The two notes are one sentence split over two labels, so they are filled or blanked
    // together.
    if (s.status5x5_Tone(0)) {
        c.SetBack(QStringLiteral("Tone_R2C2"), c.pass);
        c.SetText(QStringLiteral("Tone_R2C2"), percent(s.ISO5x5_Tone(0)));
        c.SetText(QStringLiteral("Tone_Note1"), QString());
        c.SetText(QStringLiteral("Tone_Note2"), QString());
    } else {
        c.SetText(QStringLiteral("Tone_R2C2"), QStringLiteral("N.A."));
        c.SetText(QStringLiteral("Tone_Note1"),
                  flags.tonality ? QStringLiteral("Note: The ref. is the position for the") : QString());
        c.SetText(QStringLiteral("Tone_Note2"),
                  flags.tonality ? QStringLiteral("brightest WHITE with tonality computed") : QString());
    }
    for (int p = 1; p <= 24; ++p) {
        const bool has = s.status5x5_Tone(p) != 0;
        const double v = has ? s.ISO5x5_Tone(p) : 0.0;
        // The stored tone is a fraction: 0.0994 is shown as 9.9% and passes, 0.0996 is shown as
        // 10.0% and fails.
        c.Cell(CellName5x5(QStringLiteral("Tone_"), p), has, v >= threshold, percent(v));
    }
    c.Verdict(QStringLiteral("ToneUnifPF"), !flags.tonality);
}

}  // namespace iso
