#pragma once
// What every printed ISO 3664+ report does with its result cells and
// verdicts: a measured cell takes the pass or fail colour (background
// before text) and a failing one sets the run's fail flag; an unmeasured
// cell reads "N.A." on the layout's grey; a verdict reads "FAIL" (clearing
// the flag), "N.A." where its section allows it, or "PASS" in the pass or
// the marked colour. The positions' label suffixes in index order.

#include "framework/report/report.h"

#include <QColor>
#include <QString>

#include <functional>

namespace iso {

inline const QColor kReportPass{0x82, 0xFF, 0x82};
inline const QColor kReportFail{0xFF, 0x6E, 0x6E};
inline const QColor kReportNotApplicable{0xC0, 0xC0, 0xC0};
inline const QColor kReportMarked{0xFF, 0xFF, 0x80};

// "Center", "UL", "UM", "UR", "ML", "MR", "LL", "LM", "LR" by position index.
QString PositionSuffix(int position);

class ReportCells {
public:
    explicit ReportCells(framework::Report& report) : report_(report) {}

    framework::report::ReportLabel& Label(const QString& name) const {
        return report_.Item<framework::report::ReportLabel>(name);
    }
    void SetText(const QString& name, const QString& text) const { Label(name).Text = text; }
    void SetBack(const QString& name, const QColor& colour) const { Label(name).BackColor = colour; }

    // A result cell: "N.A." when unmeasured, else the colour then `text`.
    void Cell(const QString& name, bool measured, bool failed, const QString& text);
    // A tile that only takes the pass or fail colour (its read-outs lie over it).
    void Tile(const QString& name, bool failed);
    // A section verdict.
    void Verdict(const QString& name, bool notApplicable = false, bool marked = false);

    bool fail = false;
    QColor pass = kReportPass;
    QColor failColour = kReportFail;

private:
    framework::Report& report_;
};

// A family of tiles that only take a colour, each with two read-outs over
// it: an unmeasured position writes "N.A." on its upper line alone; a
// measured one colours its tile (a failure sets the fail flag) and writes
// both lines.
struct TileFamily {
    std::function<QString(int)> tile, upper, lower;  // label names by position
    std::function<bool(int)> measured, failed;
    std::function<QString(int)> upperText, lowerText;
};
void FillTiles(ReportCells& cells, const TileFamily& family, int positions);

// Label names by position: prefix and position suffix ("KelvinUL").
std::function<QString(int)> Named(const char* prefix, const char* suffix = "");

}  // namespace iso
