// The Metamerism Index window's file input and saving members.
//
// Stand-ins: loading, dropping and saving spectra are not built yet; their
// buttons do nothing.

#include "tools/metamerism/mi_window.h"

namespace tools {

void MI::MI_saveAMBIENT_Action(int) {}
void MI::MI_loadData_Open(int) {}
void MI::MI_loadData_Action(int) {}
void MI::DropTimer_Action() {}
void MI::MI_SaveMeas() {}
}  // namespace tools
