#pragma once
// The RGB vs RGB window's form as data: one descriptor per control, in
// creation order (which is also the stacking order), in nine steps. Steps 0
// to 3 are the left side and the middle as designed; steps 4 to 8 add the
// difference captions, the text sample, the colour canvases, the measurement
// task and the refresh timer, and the whole right side, which is the left
// side's Space #1 / Deck #1 controls moved by the side offset, renamed and
// reindexed (MirrorOfLeft) with the few differences of the design kept as
// data (RightSideExceptions).

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tools::form {

enum class Kind {
    Canvas, BevelButton, PagePanel, ScrollBar, TextArea, PopupMenu, CheckBox, Rectangle, Label, Line,
    UpDownArrows, RadioButton, GroupBox, PushButton, Oval, Task, Timer,
};

// Settings beyond the defaults of a kind.
enum Flag : uint32_t {
    Bold = 1u << 0,
    Small = 1u << 1,        // the font "SmallSystem"
    Hidden = 1u << 2,
    ReadOnly = 1u << 3,
    Selected = 1u << 4,     // a radio button that is on
    Focus = 1u << 5,        // a canvas that takes the keyboard focus
    DoubleBuffer = 1u << 6,
    Multiline = 1u << 7,
    AlignCenter = 1u << 8,
    AlignRight = 1u << 9,
    ModeStyle = 1u << 10,   // bevel button: a push button that can show a picture
    MenuButton = 1u << 11,  // bevel button: a click opens its menu of rows
    NoFocusRing = 1u << 12, // (kept for the record; Qt draws no separate ring)
};

// The side offset of the right side's controls (GlobalVariables.sep).
constexpr int kSideOffset = 555;
constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    // The parent control (empty: the window) and, on a page panel, the page (0-based).
    QString parent;
    int parentIndex = kNone;
    int page = -1;
    // Window coordinates; a Line gives its end points x1, y1, x2, y2.
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;  // -1: not in the tab order
    QString text;
    uint32_t flags = 0;
    // PagePanel: page count; ScrollBar: page step; TextArea: most characters typed (0 no limit);
    // Timer: period in ms.
    int value = 0;
    // Label: text colour; Oval and Rectangle: fill; -1 is the default.
    int64_t colour = -1;
    int64_t border = -1;   // border colour of an Oval or a Rectangle
    double borderWidth = 1;
    QString helpTag;

    bool operator==(const ControlSpec&) const = default;
};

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
