// Fuzz target of the files the tool windows load: the input's first byte
// picks a window's load road (the Whiteness UV filter, a RAL Design
// conversion, an ISO 3664+ light, a CRI light, a Metamerism reflectance or
// ambient light), the rest is the file the user picks in the open dialog.
// Each road reads the file through the shared import and then takes its
// values into the window's own arrays, computations and pictures, which is
// where a value no measurement can have does its harm. Each window is made
// once and reused, as a user loads file after file.

#include "fuzz/fuzz_support.h"
#include "fuzz/window_support.h"

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/cri/cri_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_window.h"
#include "tools/ral/ral_window.h"
#include "tools/whiteness/whiteness_window.h"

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
    case 0: framework::Instance<tools::Whiteness>().Wh_loadFilter_Action(); break;
    case 1: framework::Instance<tools::RAL>().RAL_loadData_Action(); break;
    case 2: framework::Instance<tools::ISO3664>().ISO_loadData_Action(); break;
    case 3: framework::Instance<tools::CRI>().CRI_loadData_Action(); break;
    case 4: framework::Instance<tools::MI>().MI_loadData_Action(0); break;
    case 5: framework::Instance<tools::MI>().MI_loadData_Action(1); break;
    default: framework::Instance<tools::MI>().MI_loadAMBIENT_Action(0); break;
    }
    return 0;
}
