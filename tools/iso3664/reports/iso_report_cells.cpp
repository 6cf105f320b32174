/*
 * Writes texts and colours to report labels and keeps the fail flag that links result cells to
 * their verdict. Tile raises the flag, a measured Cell goes through Tile, and Verdict consumes it,
 * so a section's cells come first and its verdict right after.
 */
#include "tools/iso3664/reports/iso_report_cells.h"

namespace iso {

// The position must lie between 0 and 8.
QString PositionSuffix(int position) {
    static const char* const kSuffixes[9] = {"Center", "UL", "UM", "UR", "ML", "MR", "LL", "LM", "LR"};
    return QLatin1String(kSuffixes[position]);
}

void ReportCells::Tile(const QString& name, bool failed) {
    SetBack(name, failed ? failColour : pass);
    if (failed)
        fail = true;
}

void ReportCells::Cell(const QString& name, bool measured, bool failed, const QString& text) {
    if (!measured) {
        SetText(name, QStringLiteral("N.A."));
        return;
    }
    Tile(name, failed);
    SetText(name, text);
}

void ReportCells::Verdict(const QString& name, bool notApplicable, bool marked) {
    // A failure outranks notApplicable and marked; the flag is cleared so that it does not carry
    // over into the next section.
    if (fail) {
        SetBack(name, failColour);
        SetText(name, QStringLiteral("FAIL"));
        fail = false;
    } else if (notApplicable) {
        SetBack(name, kReportNotApplicable);
        SetText(name, QStringLiteral("N.A."));
    } else {
        SetBack(name, marked ? kReportMarked : pass);
        SetText(name, QStringLiteral("PASS"));
    }
}

void FillTiles(ReportCells& c, const TileFamily& f, int positions) {
    for (int p = 0; p < positions; ++p) {
        if (!f.measured(p)) {
            c.SetText(f.upper(p), QStringLiteral("N.A."));
            continue;
        }
        c.Tile(f.tile(p), f.failed(p));
        c.SetText(f.upper(p), f.upperText(p));
        c.SetText(f.lower(p), f.lowerText(p));
    }
}

std::function<QString(int)> Named(const char* prefix, const char* suffix) {
    // The pointers are captured, not the characters, so both strings must outlive the returned
    // function.
    return [prefix, suffix](int p) { return QLatin1String(prefix) + PositionSuffix(p) + QLatin1String(suffix); };
}

}  // namespace iso
