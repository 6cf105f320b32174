/*
 * Builds the whole ISO 3664 text report as one string from a snapshot. ExportFlagsOf works out
 * which sections have enough positions; ISOTextReport then lets a ReportRun append its sections in
 * a fixed order. Within a run, table rows and the brightness grid raise a shared fail flag, and
 * verdict() turns it into text and clears it, so a section's verdict has to come after its cells
 * and before the next section. The uniformity parts are separate functions that return their own
 * text and print the overall verdicts stored with the results, outside that flag.
 */
#include "tools/iso3664/text_report/iso_text_report.h"

#include "colour/text_format.h"
#include "instruments/spectro_texts.h"
#include "tools/iso3664/iso_instrument.h"

#include <functional>

namespace iso {

namespace {

const QString kSeparator = QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ _ \t_ _ _ _ _ _ _ _ _ _ _ _ _ \n");
const QString kGridHeading = QStringLiteral("Results shown at their relative positions:");
// This warning and the centre note below end in a newline, while the warnings for skipped sections
// do not; whoever writes those adds the line breaks.
const QString kNotAll = QStringLiteral("Warning: \t\"Not all positions were measured!\"\n");
const QString kCentreNote =
    QStringLiteral("Note: \t\"Because the center position was not measured, the reference is the brightest value\"\n");
const QString kOnePosition =
    QStringLiteral("Warning: \t\"This report section is skipped since measurements were done at only one (1) position\"");
const QString kNoPatches =
    QStringLiteral("Warning: \t\"This report section is skipped since NO patches of this color were measured\"");
const QString kLessThanTwo = QStringLiteral(
    "Warning: \t\"This report section is skipped since measurements were done at less than two positions per patch "
    "color\"");
const QString kNoWhite = QStringLiteral("Warning: \t\"This report section is skipped since no WHITE patch was measured\"");

// Names in position-index order, the centre first and then row by row. The padding spaces are part
// of the output. Only the nine-position tables use them; the 5 x 5 table numbers its rows and
// columns instead.
const char* const kPositionNames[9] = {"Center     ",  "Upper-Left ", "Upper-Middle ", "Upper-Right ", "Middle-Left ",
                                       "Middle-Right ", "Lower-Left ", "Lower-Middle ", "Lower-Right "};
// The order follows the special indices: entry k belongs to CRI value k + 1 and to special-index
// code k.
const char* const kSamples[8] = {"1- light greyish red     ", "2- dark greyish yellow   ", "3- strong yellow green   ",
                                 "4- mod. yellowish green  ", "5- light bluish green    ", "6- light blue            ",
                                 "7- light violet          ", "8- light reddish purple  "};
const char* const kToneNames[3] = {"WHITE", "GREY", "DARK-GREY"};
// The RGB level printed for each tone, in the order white, grey, dark grey that also indexes the
// stored patch results.
const int kToneLevels[3] = {255, 127, 63};

QString fmt(double v, const char16_t* mask) { return text::Format(v, QStringView(mask)); }
QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
QString name(int p) { return QLatin1String(kPositionNames[p]); }

// Tone 1, for example, gives "GREY patches (RGB=127, 127, 127):" and a newline.
QString toneHeader(int c) {
    const QString level = QString::number(kToneLevels[c]);
    return QLatin1String(kToneNames[c]) + QStringLiteral(" patches (RGB=") + level + QStringLiteral(", ") + level +
           QStringLiteral(", ") + level + QStringLiteral("):\n");
}

// The state of one export run.
struct ReportRun {
    // Both r and s are references, so the snapshot and its store must outlive the run.
    const TextReportSnapshot& r;
    const IsoStore& s;
    ExportFlags flags;
    int cells;  // 9 or 25: the report's grid
    // Raised by grid() and mark(), read and cleared by verdict(), and false again between
    // sections.
    bool fail = false;
    // Set while a section writes its reference line, then used for that section's qualified PASS.
    bool nonIsoChroma = false, nonD50Cri = false, nonD50Mi = false;
    QString out;

    // Twenty-five cells need both the monitor test, number 3, and a nonzero grid choice. With test
    // 1 and grid 1 the report still has 9 cells, because the grid choice matters to the monitor
    // alone.
    explicit ReportRun(const TextReportSnapshot& snapshot)
        : r(snapshot), s(*snapshot.store), flags(ExportFlagsOf(*snapshot.store, snapshot.grid)),
          cells(snapshot.store->ISO_test == 3 && snapshot.grid != 0 ? 25 : 9) {}

    int test() const { return s.ISO_test; }
    bool monitor() const { return s.ISO_test == 3; }
    bool on5x5() const { return cells == 25; }

    // The position result grid: a cell per position in reading order, its
    // value and mark or the placeholder; one empty line after the last row.
    struct Grid {
        QString heading;
        std::function<bool(int)> measured;
        std::function<QString(int)> value;
        std::function<int(int)> code;  // empty: no mark
        bool setsFail = false;
        QString placeholder;
    };
    // Rows and columns run in reading order, and IndexFromRC turns them into the stored index,
    // where 0 is the centre. A measured cell reads like "95/P" or "95/F"; for an unmeasured one
    // the placeholder is written and neither value nor code is called.
    void grid(const Grid& g, int gridCells) {
        out += g.heading + QLatin1Char('\n');
        const int n = gridCells == 25 ? 5 : 3;
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                const int p = IndexFromRC(row, col, gridCells);
                out += QLatin1Char('\t');
                if (!g.measured(p)) {
                    out += g.placeholder;
                    continue;
                }
                out += g.value(p);
                if (g.code) {
                    const bool failed = g.code(p) == 0;
                    out += failed ? QStringLiteral("/F") : QStringLiteral("/P");
                    // Only the brightness grid sets this. The other marked grids repeat codes that
                    // their table has already passed through mark(), so the flag is up by then if
                    // it has to be.
                    if (failed && g.setsFail)
                        fail = true;
                }
            }
            out += QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    // FAIL (clearing the flag), the qualified pass, or PASS.
    QString verdict(bool qualified = false) {
        // Clearing the flag lets the next section start afresh. A failure outranks the qualified
        // wording, so "but NOT as per ISO 3664" appears only on a pass.
        if (fail) {
            fail = false;
            return QStringLiteral("FAIL");
        }
        return qualified ? QStringLiteral("PASS (but NOT as per ISO 3664)") : QStringLiteral("PASS");
    }
    // Has a side effect: returning "FAIL" for a table row also raises the flag for the section's
    // verdict. It must therefore not be used for rows that are printed after that verdict.
    QString mark(int code) {
        if (code != 0)
            return QStringLiteral("P");
        fail = true;
        return QStringLiteral("FAIL");
    }

    // ---- what a position holds by test and grid -----------------------------
    bool whiteMeasured(int p) const {
        // The other tests are indexed by test and position, while the monitor keeps separate 3 x 3
        // and 5 x 5 results, with patch 0 as the white one. The accessors below choose in the same
        // way, so the sections can ask by position without knowing the grid.
        if (!monitor())
            return s.ISO_testStatus(test(), p) != 0;
        return on5x5() ? s.status5x5_Bright(0, p) != 0 : s.status3x3_Bright(0, p) != 0;
    }
    double brightness(int p) const {
        if (!monitor())
            return s.ISO_Bright(test(), p);
        return on5x5() ? s.ISO5x5_Bright(0, p) : s.ISO3x3_Bright(0, p);
    }
    // The index k is the criterion, 0 for brightness and 1 for chromaticity; the rendering and
    // metamerism sections read 2 and 3 straight from the store. A code of 0 is a failure and any
    // other value a pass.
    int code(int p, int k) const {
        if (!monitor())
            return s.ISO_PFcode(test(), p, k);
        return on5x5() ? s.ISO5x5_PFcode(p, k) : s.ISO3x3_PFcode(p, k);
    }
    int cct(int p) const {
        if (!monitor())
            return s.ISO_CCT(test(), p);
        return on5x5() ? s.ISO5x5_CCT(p) : s.ISO3x3_CCT(p);
    }
    // From 0 to 4, k selects u', v', the u' offset, the v' offset and the u'v' radius, which is
    // the column order of the chromaticity table.
    double uv(int p, int k) const {
        if (!monitor())
            return s.ISO_uv1976(test(), p, k);
        return on5x5() ? s.ISO5x5_uv1976(p, k) : s.ISO3x3_uv1976(p, k);
    }
    // Reads the status by test only, so it serves the sections that a monitor report does not
    // have.
    bool measured(int p) const { return s.ISO_testStatus(test(), p) != 0; }

    // ---- blocks ---------------------------------------------------------------
    void header() {
        out += QStringLiteral("ISO 3664 Test Report\n\n");
        out += QStringLiteral("Viewing Conditions: \t") + quoted(r.testText) + QLatin1Char('\n');
        if (monitor())
            out += r.grid == 0
                       ? QStringLiteral("Note: Target layout (3x3) and uniformity measurements as per ISO 12646:2008.\n\n")
                       : QStringLiteral("Note: Target layout (5x5) and uniformity measurements as per ISO 12646:2014.\n\n");
        else
            out += QLatin1Char('\n');
        out += QStringLiteral("Zelvarin Tessara Version: \t") + r.version + QLatin1Char('\n');
        out += QStringLiteral("Date: \t") + r.date + QLatin1Char('\n');
        out += QStringLiteral("Time: \t") + r.time + QLatin1Char('\n');
        out += QStringLiteral("Instrumentation: \t") + quoted(InstrumentModelName(r.instrumentCode, r.instrumentFamily)) +
               QLatin1Char('\n');
        out += QStringLiteral("Instrument Serial Number: \t") + quoted(r.serialNumber) + QLatin1Char('\n');
        // The filter line is left out for an instrument without a filter word, so the header does
        // not have a fixed number of lines.
        if (instruments::HasFilterWord(r.instrumentCode))
            out += QStringLiteral("Instrument filter: \t") + quoted(instruments::FilterWord(r.instrumentCode, r.filterCode)) +
                   QLatin1Char('\n');
        out += QStringLiteral("\n\n");
        out += kSeparator;
    }

    void brightnessSection() {
        struct Texts {
            const char *heading, *goal, *second, *secondLabel, *word;
        };
        static const Texts texts[4] = {
            {"ILLUMINANCE (lux)", "2000 lux", "+/- 500 OK; +/- 250 pref.", "Tolerance: ", "Illuminance"},
            {"ILLUMINANCE (lux)", "500 lux", "+/- 125 lux", "Tolerance: ", "Illuminance"},
            {"LUMINANCE (cd/m2)", "1270 cd/m2", "+/- 320 OK; +/- 160 pref.", "Tolerance: ", "Luminance"},
            {"LUMINANCE (cd/m2)", "80 cd/m2 +", "Should be 160 cd/m2 +", "Preferred goal: ", "Luminance"},
        };
        // The test number indexes the table directly and must be 0 to 3. The last entry is the
        // monitor, whose second line is a preferred goal instead of a tolerance.
        const Texts& t = texts[test()];
        out += QLatin1String(t.heading) + QStringLiteral("\n\n");
        // Without a white reading the warning stands in for goal, grid and verdict. The closing
        // separator is still written, because the chromaticity section does not open with one.
        if (!flags.measured[0]) {
            out += kNoWhite + QStringLiteral("\n\n\n") + kSeparator;
            return;
        }
        out += QStringLiteral("Goal: \t") + quoted(QLatin1String(t.goal)) + QLatin1Char('\n');
        out += QLatin1String(t.secondLabel) + QStringLiteral("\t") + quoted(QLatin1String(t.second)) +
               QStringLiteral("\n\n");
        grid({kGridHeading, [this](int p) { return whiteMeasured(p); },
              [this](int p) { return fmt(brightness(p), u"#"); }, [this](int p) { return code(p, 0); }, true,
              QStringLiteral("XX/X")},
             cells);
        out += QStringLiteral("Overall ") + QLatin1String(t.word) + QStringLiteral(" P/F: \t") + verdict() +
               QStringLiteral("\n\n\n");
        out += kSeparator;
    }

    void chromaticitySection() {
        out += QStringLiteral("COLOR TEMPERATURE (CCT, in kelvin) AND CHROMATICITY (u'v')\n\n");
        if (!flags.measured[0]) {
            out += kNoWhite + QStringLiteral("\n\n\n");
            return;
        }
        out += QStringLiteral("Note: \t\"Chromaticity in CIE1976 UCS units\"\n");
        out += QStringLiteral("Note: \t\"10 degree Observer (CIE1964)\"\n");
        // The monitor is reported against D65 with a radius of 0.0250, the other tests against D50
        // with 0.0050. These are texts only: the pass or fail codes come from the store, so
        // changing them here changes no result.
        const QString standard = monitor() ? QStringLiteral("D65") : QStringLiteral("D50");
        const QString tolerance = monitor() ? QStringLiteral("0.0250 radius") : QStringLiteral("0.0050 radius");
        QString reference = standard;
        // Both "Goal" and the standard's own name count as standard. On the monitor a target of
        // "D50" prints "D50 (NOT D65 as per ISO 3664)", and a passing verdict becomes the
        // qualified one.
        if (r.targetText != QLatin1String("Goal") && r.targetText != standard) {
            reference = r.targetText + QStringLiteral(" (NOT ") + standard + QStringLiteral(" as per ISO 3664)");
            nonIsoChroma = true;
        }
        out += QStringLiteral("CCT and u'v' ref.: \t") + quoted(reference) + QLatin1Char('\n');
        out += QStringLiteral("Chromaticity tolerance (u'v'): \t") + quoted(tolerance) + QLatin1Char('\n');
        out += QStringLiteral("White Point reference (u'): \t") + fmt(s.ISO_uvCenter(0), u"#.0000") + QLatin1Char('\n');
        out += QStringLiteral("White Point reference (v'): \t") + fmt(s.ISO_uvCenter(1), u"#.0000") +
               QStringLiteral("\n\n");
        // Makes one table row from the CCT to the P/F column. It calls mark(), so writing the rows
        // is what raises the fail flag for the verdict below.
        const auto values = [this](int p) {
            QString v = fmt(cct(p), u"#") + QStringLiteral("    \t");
            for (int k = 0; k <= 4; ++k)
                v += fmt(uv(p, k), u"-#.0000") + QStringLiteral("    \t");
            return v + mark(code(p, 1)) + QLatin1Char('\n');
        };
        // The 5 x 5 rows are identified by row and column, counted from 1 in reading order; the 3
        // x 3 rows follow the position index, so the centre comes first. An unmeasured position
        // has no row here and shows up only as a placeholder in the grid.
        if (on5x5()) {
            out += QStringLiteral("Row     \tColumn  \tCCT_(K) \tu'      \tv'      \tu'_off  \tv'_off  \tu'v'_radius \tP/F\n");
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 5; ++col) {
                    const int p = IndexFromRC(row, col, 25);
                    if (whiteMeasured(p))
                        out += QString::number(row + 1) + QStringLiteral("       \t") + QString::number(col + 1) +
                               QStringLiteral("       \t") + values(p);
                }
        } else {
            out += QStringLiteral("Position \tCCT_(K) \tu'      \tv'      \tu'_off  \tv'_off  \tu'v'_radius \tP/F\n");
            for (int p = 0; p <= 8; ++p)
                if (whiteMeasured(p))
                    out += name(p) + QLatin1Char('\t') + values(p);
        }
        out += QLatin1Char('\n');
        grid({QStringLiteral("Results shown at their relative positions (CCT):"),
              [this](int p) { return whiteMeasured(p); }, [this](int p) { return fmt(cct(p), u"#"); },
              [this](int p) { return code(p, 1); }, false, QStringLiteral("XXXX/X")},
             cells);
        out += QStringLiteral("Overall CCT/Chromaticity P/F: \t") + verdict(nonIsoChroma) + QStringLiteral("\n\n\n");
    }

    void renderingSection() {
        const int t = test();
        out += kSeparator;
        out += QStringLiteral("COLOR RENDERING INDEX (CRI) AND SPECIAL INDICES (SI)\n\n");
        out += QStringLiteral("Note: \t\"Determined as per CIE 13\"\n");
        // With "Auto" the reference can differ from position to position, so the table gains a
        // CRI_Ref column. Heading and rows test the same flag, which keeps their columns in step.
        const bool automatic = r.criText == QLatin1String("Auto");
        if (automatic) {
            nonD50Cri = true;
            out += QStringLiteral("CRI ref.: \t\"Auto-selected at each position (NOT D50 as per ISO 3664)\"\n");
            out += QStringLiteral("Note: \t\"CRI ref. based on the CCT at each position\"\n");
        } else if (r.criText == QLatin1String("D50")) {
            out += QStringLiteral("CRI ref.: \t\"D50\"\n");
        } else {
            nonD50Cri = true;
            out += QStringLiteral("CRI ref.: \t") + quoted(r.criText + QStringLiteral(" (NOT D50 as per ISO 3664)")) +
                   QLatin1Char('\n');
        }
        out += QStringLiteral("CRI goal: \t\"90+\"\n");
        out += QStringLiteral("SI goal: \t\"80+\"\n\n");
        out += automatic ? QStringLiteral("Position \tCRI_Ref \tCRI \tSI_min \tP/F\n")
                         : QStringLiteral("Position \tCRI \tSI_min \tP/F\n");
        for (int p = 0; p <= 8; ++p) {
            if (!measured(p))
                continue;
            out += name(p) + QLatin1Char('\t');
            if (automatic)
                out += s.ISO_CRIref(t, p) + QStringLiteral("     \t");
            // The row shows the CRI and the lowest special index side by side, with one stored
            // code as the result for the pair.
            out += fmt(s.ISO_CRI(t, p, 0), u"-#") + QStringLiteral(" \t") + fmt(MinSI(s, p), u"-#") +
                   QStringLiteral(" \t") + mark(s.ISO_PFcode(t, p, 2)) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
        grid({QStringLiteral("Results shown at their relative positions (CRI):"), [this](int p) { return measured(p); },
              [this, t](int p) { return fmt(s.ISO_CRI(t, p, 0), u"-#"); },
              [this, t](int p) { return s.ISO_PFcode(t, p, 2); }, false, QStringLiteral("XX/X")},
             9);
        out += QLatin1Char('\n');
        out += QStringLiteral("Overall CRI/SI P/F: \t") + verdict(nonD50Cri) + QLatin1Char('\n');
        out += QLatin1Char('\n');
        out += QStringLiteral("Special Index (SI) for each position: ");
        for (int p = 0; p <= 8; ++p) {
            if (!measured(p))
                continue;
            out += QStringLiteral("\nPosition: \t") + name(p) + QLatin1Char('\n');
            out += QStringLiteral("Sample description       \tSI \tP/F\n");
            // These rows write "FAIL" directly, not through mark(): the section's verdict is
            // already out, and a flag raised now would turn the metamerism verdict into FAIL.
            // Value 0 is the CRI itself, so sample 1 reads value 1 but code 0.
            for (int k = 0; k < 8; ++k)
                out += QLatin1String(kSamples[k]) + QLatin1Char('\t') + fmt(s.ISO_CRI(t, p, k + 1), u"-#") +
                       QStringLiteral(" \t") +
                       (s.ISO_PFSIcode(t, p, k) == 0 ? QStringLiteral("FAIL") : QStringLiteral("P")) + QLatin1Char('\n');
        }
        out += QStringLiteral("\n\n");
    }

    void metamerismSection() {
        const int t = test();
        out += kSeparator;
        out += QStringLiteral("METAMERISM INDEX (MI) QUALITY GRADE (QG) AND MI VALUE\n\n");
        out += QStringLiteral("Note: \t\"Determined as per ISO 23603 / CIE S 012\"\n");
        out += QStringLiteral("Note: \t\"The MI is the average of the CIELAB color differences of the 5 metamers\"\n");
        out += QStringLiteral("Note: \t\"QG and MI computed for the VISIBLE range\"\n");
        out += QStringLiteral("Note: \t\"The UV range QG and MI cannot be computed because the instrument cannot measure "
                              "wavelengths below 380 nm\"\n");
        QString reference = QStringLiteral("D50");
        // Only the exact text "D50" is the standard here; another reference is named as not
        // conforming and qualifies a pass.
        if (r.miText != QLatin1String("D50")) {
            reference = r.miText + QStringLiteral(" (NOT D50 as per ISO 3664)");
            nonD50Mi = true;
        }
        out += QStringLiteral("MI ref.: \t") + quoted(reference) + QLatin1Char('\n');
        out += QStringLiteral("QG goal: \t\"Grade 'C' or better (MI \u2264 1)\"\n");
        out += QStringLiteral("Preferred goal: \t\"Grade 'B' or better (MI \u2264 0.5)\"\n\n");
        out += QStringLiteral("Position \tQG \tMI \tP/F\n");
        // ISO_MI gives the grade as text and ISO_MIdata the numbers: index 0 is the average
        // printed as MI, and 1 to 5 are the colour differences of the single metamers listed
        // further down.
        for (int p = 0; p <= 8; ++p)
            if (measured(p))
                out += name(p) + QLatin1Char('\t') + s.ISO_MI(t, p) + QStringLiteral(" \t") +
                       fmt(s.ISO_MIdata(t, p, 0), u"#.00") + QStringLiteral(" \t") + mark(s.ISO_PFcode(t, p, 3)) +
                       QLatin1Char('\n');
        out += QLatin1Char('\n');
        grid({QStringLiteral("Results shown at their relative positions (QG):"), [this](int p) { return measured(p); },
              [this, t](int p) { return s.ISO_MI(t, p); }, [this, t](int p) { return s.ISO_PFcode(t, p, 3); }, false,
              QStringLiteral("X")},
             9);
        out += QLatin1Char('\n');
        // The empty code callback leaves out the marks, which the grade grid just above already
        // carries.
        grid({QStringLiteral("Results shown at their relative positions (MI):"), [this](int p) { return measured(p); },
              [this, t](int p) { return fmt(s.ISO_MIdata(t, p, 0), u"#.00"); }, {}, false, QStringLiteral("X.XX")},
             9);
        out += QLatin1Char('\n');
        out += QStringLiteral("Overall Metamerism Index P/F: \t") + verdict(nonD50Mi) + QLatin1Char('\n');
        out += QLatin1Char('\n');
        out += QStringLiteral("CIELAB and MI data for each position: ");
        for (int p = 0; p <= 8; ++p) {
            if (!measured(p))
                continue;
            out += QStringLiteral("\nPosition: \t") + name(p) + QLatin1Char('\n');
            out += QStringLiteral("Metamer # \tCIELAB\n");
            for (int m = 1; m <= 5; ++m)
                out += QStringLiteral("metamer-") + QString::number(m) + QLatin1Char('\t') +
                       fmt(s.ISO_MIdata(t, p, m), u"#.00") + QLatin1Char('\n');
            out += QStringLiteral("Average (MI): \t") + fmt(s.ISO_MIdata(t, p, 0), u"#.00") + QLatin1Char('\n');
        }
        out += QStringLiteral("\n\n");
    }

    void uniformitySection() {
        out += kSeparator;
        // For the 5 x 5 monitor only the separator is written; colourUniformitySection then
        // follows with its own heading.
        if (monitor() && on5x5())
            return;
        out += QStringLiteral("BRIGHTNESS UNIFORMITY (%)\n\n");
        if (!monitor()) {
            // The added line breaks belong to the warning alone, since + binds tighter than the
            // conditional; the text from export_BU_P1P2T1 already ends with its own.
            out += flags.twoPositions[0] ? export_BU_P1P2T1(r) : kOnePosition + QStringLiteral("\n\n");
            return;
        }
        const bool any = flags.twoPositions[0] || flags.twoPositions[1] || flags.twoPositions[2];
        // One patch with two positions is enough for the section to be written; export_BU3x3 then
        // puts a warning under each patch that falls short.
        out += any ? export_BU3x3(r) : kLessThanTwo + QStringLiteral("\n\n");
    }

    void colourUniformitySection() {
        out += QStringLiteral("COLOR UNIFORMITY\n\n");
        const bool any = flags.twoPositions5x5[0] || flags.twoPositions5x5[1] || flags.twoPositions5x5[2];
        out += any ? export_Color5x5(r) : kLessThanTwo + QStringLiteral("\n\n");
        // This separator is needed at the end because tonalitySection does not open with one.
        out += QLatin1Char('\n') + kSeparator;
    }

    void tonalitySection() {
        out += QStringLiteral("TONALITY UNIFORMITY\n\n");
        // The flag stands for two tone values or more; with fewer there is nothing to compare with
        // the reference.
        out += flags.tonality ? export_Tone5x5(r)
                              : QStringLiteral("Warning: \t\"This report section is skipped since there are not enough "
                                               "measurements for tonality uniformity computation\"\n\n");
    }

    void spectralSection() {
        const int t = test();
        out += kSeparator;
        out += t == 2 ? QStringLiteral("MEASUREMENTS - SPECTRAL DATA (mW/nm/m2/sr)\n\n")
                      : QStringLiteral("MEASUREMENTS - SPECTRAL DATA (mW/nm/m2)\n\n");
        out += QStringLiteral("Note: \t\"The spectrum NAME identifies the Row and Column of the measurement\"\n\n");
        out += QStringLiteral("NAME");
        // From 380 to 730 nm in steps of 10 there are 36 columns, which the index 0 to 35 in the
        // rows below must match: index 0 is 380 nm and index 35 is 730 nm.
        for (int w = 380; w <= 730; w += 10)
            out += QStringLiteral("\tnm") + QString::number(w);
        out += QLatin1Char('\n');
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const int p = IndexFromRC(row, col, 9);
                if (!measured(p))
                    continue;
                // Rows and columns count from 1, so the middle position is R2C2; an unmeasured
                // position gets no line.
                out += QLatin1Char('R') + QString::number(row + 1) + QLatin1Char('C') + QString::number(col + 1);
                for (int j = 0; j <= 35; ++j)
                    out += QLatin1Char('\t') + fmt(s.ISO_spectrum(t, p, j), u"-#.000000");
                out += QLatin1Char('\n');
            }
        out += QLatin1Char('\n');
    }
};

// A uniformity grid of relative values: the centre without a mark.
QString percentRows(const std::function<bool(int)>& measured, const std::function<int(int)>& value,
                    const std::function<bool(int)>& failed) {
    QString out = kGridHeading + QLatin1Char('\n');
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int p = IndexFromRC(row, col, 9);
            out += QLatin1Char('\t');
            // An unmeasured cell keeps its place and shape, "XX%" at the centre and "XX%/X"
            // elsewhere, while a passing 97 reads "97%/P". The failed callback is asked only about
            // measured positions away from the centre.
            if (!measured(p))
                out += p == 0 ? QStringLiteral("XX%") : QStringLiteral("XX%/X");
            else if (p == 0)
                out += fmt(value(p), u"#") + QLatin1Char('%');
            else
                out += fmt(value(p), u"#") + QStringLiteral("%/") + (failed(p) ? QLatin1Char('F') : QLatin1Char('P'));
        }
        out += QLatin1Char('\n');
    }
    return out + QLatin1Char('\n');
}

// A 5 x 5 uniformity grid; the centre without a mark.
QString grid5x5(const std::function<bool(int)>& measured, const std::function<QString(int)>& value,
                const std::function<bool(int)>& failed, const QString& centreHolder, const QString& holder) {
    // Values and placeholders arrive ready-made, so the same grid serves colour differences such
    // as "3.2/P" and percentages such as "3.2%/P".
    QString out = kGridHeading + QLatin1Char('\n');
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int p = IndexFromRC(row, col, 25);
            out += QLatin1Char('\t');
            if (!measured(p))
                out += p == 0 ? centreHolder : holder;
            else if (p == 0)
                out += value(p);
            else
                out += value(p) + QLatin1Char('/') + (failed(p) ? QLatin1Char('F') : QLatin1Char('P'));
        }
        out += QLatin1Char('\n');
    }
    return out + QLatin1Char('\n');
}

// A tone measured at fewer than two positions gets its warning and no grid.
bool toneSkipped(QString& out, int measured) {
    // A true result tells the caller to go on to the next tone. The warning then ends with the
    // same blank lines that follow a verdict, so the spacing between tones stays the same.
    if (measured >= 2)
        return false;
    out += (measured == 0 ? kNoPatches : kOnePosition) + QStringLiteral("\n\n\n");
    return true;
}

// A stored uniformity verdict: 0 fails.
QString storedVerdict(int code) { return code == 0 ? QStringLiteral("FAIL") : QStringLiteral("PASS"); }

int countOf(const std::function<bool(int)>& measured, int cells) {
    int n = 0;
    for (int p = 0; p < cells; ++p)
        n += measured(p) ? 1 : 0;
    return n;
}

}  // namespace

ExportFlags ExportFlagsOf(const IsoStore& s, int grid) {
    ExportFlags f;
    // Outside the monitor test the grid choice is ignored and only index 0 is filled, from the
    // nine positions of the current test.
    if (s.ISO_test != 3) {
        int n = 0;
        for (int p = 0; p <= 8; ++p)
            n += s.ISO_testStatus(s.ISO_test, p) ? 1 : 0;
        f.measured[0] = n >= 1;
        f.twoPositions[0] = n >= 2;
        return f;
    }
    // Only the chosen grid is counted, so readings stored for the other grid do not make a section
    // available. The result for two positions goes into the array that belongs to that grid, which
    // the matching section later reads.
    const bool five = grid != 0;
    for (int c = 0; c < 3; ++c) {
        int n = 0;
        for (int p = 0; p <= (five ? 24 : 8); ++p)
            n += (five ? s.status5x5_Bright(c, p) : s.status3x3_Bright(c, p)) ? 1 : 0;
        f.measured[static_cast<size_t>(c)] = n >= 1;
        if (five)
            f.twoPositions5x5[static_cast<size_t>(c)] = n >= 2;
        else
            f.twoPositions[static_cast<size_t>(c)] = n >= 2;
    }
    // Tone values are looked at only for the 5 x 5 grid; the 3 x 3 report has no tonality section.
    if (five) {
        int n = 0;
        for (int p = 0; p <= 24; ++p)
            n += s.status5x5_Tone(p) ? 1 : 0;
        f.tonality = n >= 2;
    }
    return f;
}

QString export_BU_P1P2T1(const TextReportSnapshot& r) {
    const IsoStore& s = *r.store;
    const int t = s.ISO_test;
    QString out;
    // Test 2 is worded for luminance and the transparency illuminator; the others speak of
    // illuminance and add a note on larger viewing areas.
    if (t == 2) {
        out += QStringLiteral("Goal: \t\"The luminance shall not be less than 75% of the luminance in the center over "
                              "the illuminated surface of the transparency illuminator\"\n");
    } else {
        out += QStringLiteral("Goal: \t\"For viewing areas up to 1m x 1m, the illuminance shall not be less than 75% of "
                              "the illuminance in the center\"\n");
        out += QStringLiteral(
            "Note: \t\"For larger viewing areas, the lower limit is 60% of the illuminance in the center\"\n");
    }
    // The verdict holds every position to both limits: the line says so.
    out += QStringLiteral("Tested: \tP from %1 (both included), F below %2% or above %3%\n\n")
               .arg(UniformityLimitsText())
               .arg(kUniformityLowest)
               .arg(kUniformityHighest);
    const auto measured = [&](int p) { return s.ISO_testStatus(t, p) != 0; };
    if (countOf(measured, 9) < 9)
        out += kNotAll;
    // Checked apart from the count, because a missing centre also changes what the percentages
    // refer to. Eight positions without the centre get both the warning and this note.
    if (!measured(0))
        out += kCentreNote;
    // The marks come from the lights in the snapshot: only the exact red (255, 0, 0) prints F,
    // another colour prints P. The statusColours must therefore be filled in for the measured
    // positions. The overall line below uses the stored ISO_PFunif instead.
    out += percentRows(measured, [&](int p) { return s.ISO_BrightNorm(t, p); },
                       [&](int p) { return r.statusColours[static_cast<size_t>(p)] == QColor(255, 0, 0); });
    out += QStringLiteral("Overall Brightness Uniformity P/F: \t") +
           storedVerdict(s.ISO_PFunif(t)) + QStringLiteral("\n\n\n");
    return out;
}

QString export_BU3x3(const TextReportSnapshot& r) {
    const IsoStore& s = *r.store;
    QString out;
    out += QStringLiteral("Goal: \t\"The luminance shall be within 10% of the luminance in the center for the eight "
                          "positions surrounding the center\"\n");
    out += QStringLiteral("Preferred goal: \t\"The luminance should be within 5% of the luminance in the center for the "
                          "eight positions surrounding the center\"\n\n");
    for (int c = 0; c < 3; ++c) {
        out += toneHeader(c);
        const auto measured = [&](int p) { return s.status3x3_Bright(c, p) != 0; };
        const int m = countOf(measured, 9);
        // A tone with too few positions keeps its heading and gets a warning, and the remaining
        // tones are still written.
        if (toneSkipped(out, m))
            continue;
        if (m < 9)
            out += kNotAll;
        if (!measured(0))
            out += kCentreNote;
        const auto value = [&](int p) { return s.ISO3x3_BrightNorm(c, p); };
        // The marks are judged here from whole percentages, so 90 and 110 pass while 89 and 111
        // fail, with the same limits as in the printed 3 x 3 report. The overall verdict is read
        // from the store.
        out += percentRows(measured, value, [&](int p) { return value(p) < 90 || value(p) > 110; });
        out += QStringLiteral("Overall Brightness Uniformity P/F (") + QLatin1String(kToneNames[c]) +
               QStringLiteral(" patches): \t") +
               storedVerdict(s.ISO3x3_PFunif(c)) + QStringLiteral("\n\n\n");
    }
    return out;
}

QString export_Color5x5(const TextReportSnapshot& r) {
    const IsoStore& s = *r.store;
    QString out;
    out += QStringLiteral("Goal: \t\"The color difference of a patch relative to the center patch shall be equal to or "
                          "less than 4\"\n");
    out += QStringLiteral(
        "Note: \t\"The color difference is determined using the CIEDE2000 color difference formula\"\n\n");
    for (int c = 0; c < 3; ++c) {
        out += toneHeader(c);
        const auto measured = [&](int p) { return s.status5x5_Bright(c, p) != 0; };
        const int m = countOf(measured, 25);
        if (toneSkipped(out, m))
            continue;
        if (m < 25)
            out += kNotAll;
        if (!measured(0)) {
            out += kCentreNote;
            out += QStringLiteral(
                "Note: \t\"The patch with the brightest value (= 0,0) may be different for each patch color\"\n");
        }
        // The 4.05 limit matches the printed 5 x 5 report and fits one decimal: 4.04 reads "4.0/P"
        // and 4.06 reads "4.1/F".
        out += grid5x5(measured, [&](int p) { return fmt(s.ISO5x5_DE00(c, p), u"#.0"); },
                       [&](int p) { return s.ISO5x5_DE00(c, p) >= 4.05; }, QStringLiteral("X.X"),
                       QStringLiteral("X.X/X"));
        out += QStringLiteral("Overall Color Uniformity P/F (") + QLatin1String(kToneNames[c]) +
               QStringLiteral(" patches): \t") +
               storedVerdict(s.ISO5x5_PFunif(c)) + QStringLiteral("\n\n\n");
    }
    return out;
}

QString export_Tone5x5(const TextReportSnapshot& r) {
    const IsoStore& s = *r.store;
    QString out;
    out += QStringLiteral(
        "Goal: \t\"The deviation from the GREY/WHITE ratio of the center patch shall be less than 10%\"\n");
    out += QStringLiteral(
        "Note: \t\"Tonality is computed only for positions where the GREY AND WHITE patches are measured\"\n\n");
    out += QStringLiteral("Tonality deviation (%):\n");
    const auto measured = [&](int p) { return s.status5x5_Tone(p) != 0; };
    if (countOf(measured, 25) < 25)
        out += kNotAll;
    if (!measured(0))
        out += QStringLiteral("Note: \t\"Because tonality in the center position is not available, the reference is "
                              "the position with the brightest WHITE patch for which tonality was computed\"\n");
    // The stored deviation is a fraction, so 0.052 reads "5.2%/P". The limit of 0.0995 keeps mark
    // and figure in line: 0.0996 reads "10.0%/F".
    out += grid5x5(measured, [&](int p) { return fmt(100.0 * s.ISO5x5_Tone(p), u"#.0") + QLatin1Char('%'); },
                   [&](int p) { return s.ISO5x5_Tone(p) >= 0.0995; }, QStringLiteral("X.X%"), QStringLiteral("X.X%/X"));
    // Indexes 0 to 2 of ISO5x5_PFunif are the colour verdicts of the three tones; index 3 is the
    // one for tonality.
    out += QStringLiteral("Overall Tonality Uniformity P/F: \t") +
           storedVerdict(s.ISO5x5_PFunif(3)) + QStringLiteral("\n\n\n");
    return out;
}

QString ISOTextReport(const TextReportSnapshot& r) {
    ReportRun run(r);
    // Room set aside at the start saves repeated growing while the sections append; it is no
    // limit, and a longer report still fits.
    run.out.reserve(16384);
    run.header();
    run.brightnessSection();
    run.chromaticitySection();
    // Colour rendering, metamerism and spectra are written only for the tests other than the
    // monitor. The order also keeps the separators right, since some sections open with one while
    // others rely on the one before them.
    if (!run.monitor()) {
        run.renderingSection();
        run.metamerismSection();
        run.uniformitySection();
        run.spectralSection();
    } else {
        run.uniformitySection();
        if (run.on5x5()) {
            run.colourUniformitySection();
            run.tonalitySection();
        }
    }
    return run.out;
}

}  // namespace iso
