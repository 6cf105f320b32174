// The Metamerism Index window's saves of spectra.
//
// Stand-ins: the ambient and the measurement CGATS files are not written
// yet; the "Save..." and "Save meas..." buttons do nothing.

#include "tools/metamerism/mi_window.h"

namespace tools {

void MI::MI_saveAMBIENT_Action(int) {}
void MI::MI_SaveMeas() {}
}  // namespace tools
