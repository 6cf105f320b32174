#pragma once
// Stand-ins for the dialogs the main window opens before they exist: the
// reference-table viewers. Each is a plain modal box with its title; the
// viewers' own windows replace them.

#include <QString>

namespace app {

// Shows the viewer of a Tables menu entry modally ("CAT matrices...",
// "Illuminant data...", "RGB to XYZ matrices...", "Space data..."); any
// other text shows nothing.
void ShowTableViewer(const QString& menuText);

}  // namespace app
