// The Metamerism Index window's input, saving, report and copy members, and
// the clearing of a side (its measure button reads "Clear" while Alt is held).
//
// Stand-ins: measuring, calibrating, loading, dropping and saving spectra
// are not built yet; their buttons do nothing.

#include "tools/metamerism/mi_window.h"

namespace tools {

void MI::MI_getData_Action(int index) {
    if (MI_getData(index).Caption() != QLatin1String("Clear"))
        return;  // stand-in: measuring is not built yet
    const int s = index;
    mi::ClearSide(results, s);
    MI_data(2 * s).SetText(QString());
    MI_data(2 * s + 1).SetText(QString());
    // The corrected row as a missing side leaves it.
    MI_data(4).SetText(s == 0 && !MI_data(2).Text().isEmpty() ? QStringLiteral("Reference required!") : QString());
    MI_status(s).SetFillColor(Red());
    MI_Instrument[static_cast<size_t>(s)].clear();
    MI_Instrument_SN[static_cast<size_t>(s)].clear();
    MI_InputFileName[static_cast<size_t>(s)].clear();
    MI_CIIcompute(s);
    MI_deltaE();
    MI_MIcompute();
}

void MI::Calibrate_Action() {}
void MI::MI_getAMBIENT_Action(int) {}
void MI::MI_getAMBIENT_Open(int) {}
void MI::MI_loadAMBIENT_Action(int) {}
void MI::MI_loadAMBIENT_Open(int) {}
void MI::MI_saveAMBIENT_Action(int) {}
void MI::MI_loadData_Open(int) {}
void MI::MI_loadData_Action(int) {}
void MI::DropTimer_Action() {}
void MI::DropTimerAmbient_Action() {}
void MI::MI_SaveMeas() {}
}  // namespace tools
