#pragma once
// The RGB vs RGB window's form as data: one descriptor per control, in
// creation order (which is also the stacking order), in nine steps. Steps 0
// to 3 are the left side and the middle as designed; steps 4 to 8 add the
// difference captions, the text sample, the colour canvases, the measurement
// task and the refresh timer, and the whole right side, which is the left
// side's Space #1 / Deck #1 controls moved by the side offset, renamed and
// reindexed (MirrorOfLeft) with the few differences of the design kept as
// data (RightSideExceptions). The form kit builds the controls.

#include "framework/form.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tools::form {

using framework::form::ControlSpec;
using framework::form::kNone;

// The side offset of the right side's controls (GlobalVariables.sep).
constexpr int kSideOffset = 555;

// The window's defaults: "System", centred white fields with black text.
const framework::form::FormStyle& Style();

// The nine creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

// The right-side twin of a left-side control: Left (and a line's X1, X2)
// plus the side offset; Sp1 -> Sp2, sp1 -> sp2 and D1 -> D2 in the name and
// the parent; the members that the two sides share in one set move up by 3
// (LabBox, SpClipDisplay) or by 1 (the measurement controls).
ControlSpec MirrorOfLeft(const ControlSpec& left);

// Where the right side differs from the mirror of the left, as designed.
struct Exception {
    QString name;
    int index = kNone;
    int left = kNone;   // kNone: as mirrored
    int tab = kNone;
    uint32_t clearFlags = 0;
    QString text;       // empty: as mirrored
};
const std::vector<Exception>& RightSideExceptions();

// The number of left-side controls (from SpacePanel1 on) that the right side mirrors.
struct MirrorRange {
    int firstStep = 0, firstRow = 0;  // SpacePanel1
    int count = 0;
};
MirrorRange MirroredLeftRows();

}  // namespace tools::form
