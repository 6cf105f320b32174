#pragma once
// The reference-table viewers the main window's Tables menu opens.

#include <QString>

namespace app {

// Shows the viewer of a Tables menu entry modally ("CAT matrices...",
// "Illuminant data...", "RGB to XYZ matrices...", "Space data..."); any
// other text shows nothing.
void ShowTableViewer(const QString& menuText);

}  // namespace app
