// The CRI window's plain-text export: one report per chosen row, written by
// cri_export_per_measurement.h over the window's list and results.

#include "framework/timer.h"
#include "tools/cri/cri_export_files.h"
#include "tools/cri/cri_export_per_measurement.h"
#include "tools/cri/cri_text_report.h"
#include "tools/cri/cri_window.h"

namespace tools {

namespace {

// The window as the export reads it (the selection read once, as the
// modal export leaves it as it is).
class WindowRows : public cri::PlainTextExportRows {
public:
    explicit WindowRows(CRI& w) : w_(w) {}
    int RowCount() const override { return w_.MeasList().RowCount(); }
    bool Checked(int row) const override { return w_.MeasList().CellCheck(row, 0); }
    bool Selected(int row) const override { return selected_.Of(w_.MeasList(), row); }
    int SamplesNumber() const override { return w_.SAMPLES_Number; }
    QString RowName(int row) const override { return w_.MeasList().Cell(row, 2); }
    bool Process(int row) override { return w_.input_PROCESS(row); }
    const cri::CriResults& Results() const override { return w_; }
    std::array<QString, 3> Levels() const override {
        std::array<QString, 3> levels;
        w_.TM3018_categorize(levels);
        return levels;
    }

private:
    CRI& w_;
    cri::ListSelection selected_;
};

}  // namespace

bool CRI::export_CRI_PlainText() {
    WindowRows rows(*this);
    // A tune step or a drop must not run inside the export's dialogs.
    framework::Timer* held[] = {&CRI_TuneTimer(), &DropTimer()};
    return cri::ExportPlainTextReports(rows, cri::PlainTextOptionsFromSettings(PrefCRI_ResampleBW), held, this);
}

}  // namespace tools
