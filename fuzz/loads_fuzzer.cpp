// Fuzz target of the files the tool windows load: the input's first byte
// picks a window's load road (the Whiteness UV filter, a RAL Design
// conversion, an ISO 3664+ light, a CRI light, a Metamerism reflectance or
// ambient light), the rest is the file the user picks in the open dialog.
// Each road reads the file through the shared import and then takes its
// values into the window's own arrays, computations and pictures, which is
// where a value no measurement can have does its harm. Each window is made
// once and reused, as a user loads file after file.
//
// A UV filter that is taken is then used as the user goes on (bit 0x20):
// the papers are measured, with the spectrum the file held as the paper's
// reading on white and on black, so that the whiteness, tint, brightness
// and opacity formulas take values no paper has, and a plain paper read
// through the new filter, which the filter's values divide. The Whiteness
// window's graph is then painted, as the window shows it after a load, so
// that the filter's and the papers' values are drawn.

#include "fuzz/fuzz_support.h"
#include "fuzz/window_support.h"

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/cri/cri_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_window.h"
#include "tools/ral/ral_window.h"
#include "tools/whiteness/whiteness_window.h"

#include <QImage>
#include <QPainter>

namespace {

// The readings of the three paper slots as a measurement stores them: the
// filter just loaded (the file's spectrum) as the paper on white and on
// black, a plain paper through the filter.
void measurePapers(tools::Whiteness& w) {
    namespace GV = GlobalVariables;
    for (const int slot : {1, 0, 2}) {
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = slot == 2 ? 0.85 : GV::Wh_UVfilter(i);
        w.Wh_input(slot);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    fuzz::Process& p = fuzz::process();
    fuzz::FilePrompts& prompts = fuzz::windowSeams().prompts;

    const uint8_t control = data[0];
    prompts.path = fuzz::WriteInput(p.home->path() + "/fuzz.txt", data + 1, size - 1);
    prompts.scale = (control & 0x80) != 0;
    p.prompt.answer = (control & 0x40) ? framework::PromptButton::Action : framework::PromptButton::Cancel;
    switch (control % 7) {
    case 0: {
        tools::Whiteness& w = framework::Instance<tools::Whiteness>();
        GlobalVariables::Wh_filterName.clear();
        w.Wh_loadFilter_Action();
        if ((control & 0x20) && !GlobalVariables::Wh_filterName.isEmpty())
            measurePapers(w);
        QImage canvas(600, 400, QImage::Format_ARGB32_Premultiplied);
        QPainter g(&canvas);
        w.WhCanvas_Paint(g);
        break;
    }
    case 1: framework::Instance<tools::RAL>().RAL_loadData_Action(); break;
    case 2: framework::Instance<tools::ISO3664>().ISO_loadData_Action(); break;
    case 3: framework::Instance<tools::CRI>().CRI_loadData_Action(); break;
    case 4: framework::Instance<tools::MI>().MI_loadData_Action(0); break;
    case 5: framework::Instance<tools::MI>().MI_loadData_Action(1); break;
    default: framework::Instance<tools::MI>().MI_loadAMBIENT_Action(0); break;
    }
    return 0;
}
