#pragma once
// The full-screen target of a monitor "Take all" series on a display of this
// computer: a black window on the display of the white-point calibration
// with a round patch in the tone chosen in the ISO 3664+ window and the
// instructions. The arrow keys move the patch to a neighbouring cell; any
// other key asks the ISO 3664+ window to stop the series. The series state
// lives in the ISO 3664+ window.
//
// The placements are plain functions, so that tests check them without a
// window.

#include "framework/controls.h"
#include "framework/window.h"

#include <QRect>

class QKeyEvent;

namespace iso {

// The patch side for a window `width` wide: an eighth of it, 70 below 640.
int PatchSize(int width);
// The patch side of the grid of `cells` (9 or 25) in a window of `width` x
// `height`: PatchSize(width), but no larger than lets the patch of every
// cell, centred on its cell, lie whole in the window (on a 16:9 display the
// 5 x 5 grid's outer cells stand a tenth of the height from the edges).
int PatchSize(int width, int height, int cells);

// Where the patch of position `p` of the grid of `cells` (9 or 25) stands in
// a window of w x h with a patch `size` wide, and the instructions' top.
struct TargetPlace {
    int top = 0, left = 0, textTop = 28;
};
TargetPlace TakeFiveTarget(int p, int cells, int w, int h, int size);

// The ISO 3664+ window moved off the target display. `target` and `other`
// are screens 0 and 1 (geometry; `otherAvailableHeight` of the other), the
// tool window's geometry comes in and goes out; false when it stays.
bool MoveToolOffTarget(const QRect& target, const QRect& other, int otherAvailableHeight, QRect& tool);

}  // namespace iso

namespace tools {

class TakeFive final : public framework::Dialog {
public:
    TakeFive();

    framework::Oval& CalTarget() const { return Ctl<framework::Oval>(QStringLiteral("CalTarget")); }
    framework::Label& instructionsText() const { return Ctl<framework::Label>(QStringLiteral("instructionsText")); }

    bool Event_KeyDown(const QString& key);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Resized() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placePatch();
};

}  // namespace tools
