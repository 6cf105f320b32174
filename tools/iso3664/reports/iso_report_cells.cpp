#include "tools/iso3664/reports/iso_report_cells.h"

namespace iso {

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

}  // namespace iso
