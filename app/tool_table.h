#pragma once
// The application's side of the tool windows: each row of the shell's tool
// table bound to its tool window's class and instance accessor, and the
// shell's main-window host bound to TopWindow. Every use of the table in the application goes through
// ToolTable(), which binds both on first use.

#include "shell/tool_window.h"
#include "tools/cri/cri_window.h"
#include "tools/density/density_window.h"
#include "tools/dodadavid/fc_window.h"
#include "tools/graph/graph_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_window.h"
#include "tools/munsell/munsell_window.h"
#include "tools/ral/ral_window.h"
#include "tools/rgb_vs_rgb/window1.h"
#include "tools/whiteness/whiteness_window.h"

#include <QString>

#include <vector>

namespace app {

using shell::ToolClassNames;
using shell::ToolRow;
using shell::ToolWindowBase;

using Window1 = tools::Window1;
using Munsell = tools::Munsell;
using CRI = tools::CRI;
using Density = tools::Density;
using FC = tools::FC;
using Graph = tools::Graph;
using ISO3664 = tools::ISO3664;
using MI = tools::MI;
using RAL = tools::RAL;
using Whiteness = tools::Whiteness;

// The ten tools in row order with their instance accessors.
const std::vector<ToolRow>& ToolTable();
// The row of a class name (exact), or nullptr.
const ToolRow* ToolByClass(const QString& className);
// Binds the tool rows and the main-window host; safe to call again.
void BindShell();

}  // namespace app
