#pragma once
// The Density Report of one result family as a pure function of a snapshot
// of the window: the header, then one block per test in the order reflection
// density, dot area or spot colour tone value, apparent trap, print contrast,
// hue-grayness-saturation. Lines end "\n" (the save step writes CR LF).
//
// A block is written for the test shown, and, when every test is exported,
// for each test with at least one complete slot. The M0/M1/M2 and the M3
// family share the blocks; the header and the condition differ.

#include "tools/density/density_family.h"

#include <QString>

#include <array>

namespace density {

struct ReportSnapshot {
    const Family* family = nullptr;
    bool m3 = false;
    QString condition;       // "M0", "M1", "M2" or empty (the M3 family: "M3")
    bool allTests = true;    // "All" rather than "Current Meas. type"
    int test = 0;            // the test shown
    bool absolute = true;    // white base radio "Absolute" on
    bool paper = false;      // white base radio "Paper" on
    bool paperMissing = true;  // the paper lamp is exactly red
    // The formula chosen for tests 1 and 2 (the window's per-test setting).
    int dotAreaFormula = 0;
    int trapFormula = 0;
    double nFactor = 1.7;
    QString densityStandard;  // the density standard selector's row text
    // The instrument as the program holds it.
    QString instrumentCode, serialNumber, uvFilter, preferredInstrument;
    QString date, time;  // "yyyy-MM-dd" and the long time of the export
};

// The formula names of the dot area and the trap tests ("" outside them).
QString DotAreaFormulaName(int index);
QString TrapFormulaName(int index);

// The number of complete slots of a test.
int CompleteSlots(const Family& f, int test);

// Whether the block of test `test` is written: the test shown always, in
// the all-tests scope every test with a complete slot as well.
bool BlockIncluded(const Family& f, bool allTests, int shownTest, int test);

// Whether the chosen scope holds data: a complete slot of any test ("All"),
// or of the test shown.
bool ReportHasData(const Family& f, bool allTests, int shownTest);

// The whole report.
QString DensityReport(const ReportSnapshot& s);

// The header's instrument text of an instrument code (its filter line is
// instruments::FilterWord's).
QString ReportInstrumentText(const QString& code, const QString& preferred);

}  // namespace density
