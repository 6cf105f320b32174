// "Save to file...": the window's samples, their colour data and the math
// set as a CGATS.17 file ("Graph_Data"). The text is composed whole from a
// snapshot of the window (io/export/measurement_files.h) before the save
// dialog opens; the key poll rests for the whole export, so a key press in
// the dialog cannot start a measurement inside it.

#include "colour/global_variables.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "io/export/measurement_files.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"
#include "tools/graph/graph_window.h"

namespace GV = GlobalVariables;

namespace tools {

namespace {

io::GraphFileSnapshot snapshotOf(const Graph& w) {
    io::GraphFileSnapshot s;
    for (int i = 0; i < 2; ++i) {
        s.title[static_cast<size_t>(i)] = w.GraphText(i).Text();
        s.name[static_cast<size_t>(i)] = w.GraphSampleName(i).Text();
        s.cct[static_cast<size_t>(i)] = w.GraphCCT[static_cast<size_t>(i)];
        s.cri[static_cast<size_t>(i)] = w.GraphCRI[static_cast<size_t>(i)];
        s.criRef[static_cast<size_t>(i)] = w.GraphCRIref[static_cast<size_t>(i)];
    }
    for (int op = 0; op < 8; ++op)
        if (w.graphMath(op).Value())
            s.mathOperation = op;
    s.referenceName = w.GraphData(5).Text();
    s.listIndex = w.GraphList().ListIndex();
    s.illuminant = w.Graph_illSel().Text();
    s.twoDegrees = w.GraphObserver(0).Value();
    s.phot = w.GraphPhot;
    s.spaceData = w.GraphSpaceData;
    s.spectrum = w.GraphSpectrum;
    s.instrument = {GV::InstrumentNameInternal, GV::PrefInstrument, GV::Instrument_SN};
    s.uvFilter = GV::Instrument_UVfilter;
    s.emissionLumCal2 = GV::i1_EmissionLumCal2;
    s.emissionCCT = GV::EmissionCCT;
    return s;
}

}  // namespace

void Graph::GRAPHexport() {
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        const io::GraphFileSnapshot s = snapshotOf(*this);
        if (!io::GraphFileHasData(s)) {
            framework::MsgBox(io::kNoDataToExport + QStringLiteral("\n") + io::kGraphNoSample);
            return;
        }
        const QDateTime now = io::ExportClock()();
        const QString text = io::GraphDataFile(s, {now.date(), io::ExportTimeText(now.time())});
        shell::SaveReportText(text, shell::ReportFile(QStringLiteral("Graph_Data")));
    } catch (...) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
