#pragma once
// The windows the main window and the menus open, and the stand-ins of those
// not built yet (Preferences, instrument information):
// each stand-in is a plain modal box with its title, replaced by the
// window itself once it is built.

#include <QString>

#include <functional>

namespace app {

// Shows the viewer of a Tables menu entry modally ("CAT matrices...",
// "Illuminant data...", "RGB to XYZ matrices...", "Space data..."); any
// other text shows nothing.
void ShowTableViewer(const QString& menuText);

// Shows the stand-in of the window `className` modally; `onClose` runs when
// it closes.
void ShowStandInModal(const QString& className, const QString& title, std::function<void()> onClose = {});

}  // namespace app
