#pragma once
// The CRI window's plain-text export: one report per chosen measurement,
// each in a text file of its own named after it, written through the
// separate-files saver (cri_export_files.h). It reads the window through
// PlainTextExportRows, so it runs without the window in tests.

#include "tools/cri/cri_export_core.h"
#include "tools/cri/cri_text_report.h"

#include <QString>

#include <array>
#include <span>

namespace framework {
class Timer;
class WindowCore;
}

namespace tools::cri {

// What the plain-text export needs of the CRI window: its rows (count,
// selection and column-0 check, from RowSource), the count of measurements,
// the names, the processing and the results of the current row.
class PlainTextExportRows : public RowSource {
public:
    // SAMPLES_Number, read anew before every row.
    virtual int SamplesNumber() const = 0;
    // The measurement's name (column 2 of MeasList).
    virtual QString RowName(int row) const = 0;
    // input_PROCESS: makes the row the window's current measurement; false
    // when it refused the row.
    virtual bool Process(int row) = 0;
    // The current measurement's results and its TM-30-20 design-intent
    // levels (TM3018_categorize).
    virtual const CriResults& Results() const = 0;
    virtual std::array<QString, 3> Levels() const = 0;
};

// Writes one plain-text report per chosen row into a folder asked for once.
// A row is chosen when it is selected, checked, or every row is exported; a
// row that Process refuses gets no file. The key poll and `heldTimers` are
// paused while it runs. The run shows its progress over `owner`; a cancel
// ends it after the current file and says how far it came. After the
// export, complete or not, the shown row (the last checked one, row 0 when
// none is) is processed again, so that the window's results are those of
// the measurement it shows. True when the file of every chosen row was
// handed over (written behind the windows; a failure is told then).
bool ExportPlainTextReports(PlainTextExportRows& rows, const PlainTextOptions& options,
                            std::span<framework::Timer* const> heldTimers = {},
                            framework::WindowCore* owner = nullptr);

}  // namespace tools::cri
