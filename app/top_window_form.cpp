/*
 * Describes the main window's controls as data: a table of measurement modes, two helpers that
 * turn a table row into a label and an oval, and a function that puts these among the single
 * controls in creation order. Nothing here creates a control; the caller gets lists of specs.
 */
#include "app/top_window_form.h"

namespace app::top_form {

using namespace framework::form;
using enum framework::form::Kind;

namespace {

// A measurement mode's label and its status oval, in the group.
struct Mode {
    const char* text;
    int labelLeft, labelTop, labelWidth, ovalLeft, ovalTop;
};
// The row number becomes the control's index in both MeasModeLabel and MeasModeStatus, so moving a
// row renumbers its pair. Each oval sits 12 left of its label and 5 below its top: Emission's
// label at 400, 22 gives 388, 27.
constexpr Mode kModes[9] = {
    {"Emission", 400, 22, 50, 388, 27},    {"Ambient", 400, 39, 50, 388, 44},  {"Reflectance", 485, 22, 68, 473, 27},
    {"Flash", 485, 39, 68, 473, 44},       {"M0/Ill-A", 578, 22, 50, 566, 27}, {"M1/D50", 649, 22, 50, 637, 27},
    {"M2/UV-cut", 717, 22, 60, 705, 27},   {"Spectral tools", 578, 39, 78, 566, 44},
    {"M3/Pol.", 799, 22, 50, 787, 27},
};

// Controls name their parent by this text, so it must stay the group box's own name.
constexpr const char* kGroup = "InstrumentGroupBox";

// The labels paint the window's background behind their text.
void opaque(framework::ControlBase& c) { dynamic_cast<framework::Label&>(c).SetTransparent(false); }

// The lower row's labels end at 39 + 18 = 57, inside the group's bottom edge at 8 + 51 = 59.
ControlSpec modeLabel(int i) {
    const Mode& m = kModes[i];
    return Designed(Colour(R(Label, "MeasModeLabel", i, kGroup, m.labelLeft, m.labelTop, m.labelWidth, 18, -1, m.text,
                             Small),
                           0x000000),
                    opaque);
}

ControlSpec modeOval(int i) {
    const Mode& m = kModes[i];
    return Framed(R(Oval, "MeasModeStatus", i, kGroup, m.ovalLeft, m.ovalTop, 8, 8, -1, "", NoFont), 0xFFFFFF,
                  0x000000, 1);
}

}  // namespace

std::vector<std::vector<ControlSpec>> Steps() {
    // The group box comes before the controls that name it as parent. WP_LumCCT has no parent: it
    // starts at 857, just past the group's right edge at 10 + 844 = 854, and ends at 933 of the
    // window's 936.
    std::vector<ControlSpec> panel{
        Clock("TimerTools", 300),
        R(GroupBox, kGroup, kNone, "", 10, 8, 844, 51, -1, "Instrument", Small),
        R(PushButton, "InfoButton", kNone, kGroup, 236, 29, 59, 20, -1, "Info", Small),
        Framed(R(Oval, "InstrumentOKlight", kNone, kGroup, 220, 34, 10, 10, -1, "", NoFont), 0xFFFFFF, 0x000000, 1),
        R(PopupMenu, "InstrumentList", kNone, kGroup, 20, 29, 193, 20, -1, "", Small),
        // The members are made interleaved, as the panel was drawn.
        modeLabel(0), modeOval(0), modeOval(1), modeLabel(1), modeLabel(2), modeOval(2), modeLabel(3), modeOval(3),
        modeOval(7), modeLabel(7), modeOval(4), modeLabel(4), modeOval(5), modeLabel(5), modeOval(6), modeLabel(6),
        Colour(R(Label, "DisplayMessage", kNone, kGroup, 299, 24, 80, 30, -1, "Trying to\r\nconnect...",
                 Multiline | AlignCenter | Small | Bold | Hidden),
               0xFF0000),
        modeLabel(8), modeOval(8),
        Colour(R(Label, "WP_LumCCT", kNone, "", 857, 12, 76, 48, -1, "WP (OTHER)\r\n125 cd/m2\r\n6504 K",
                 Multiline | AlignCenter | Small),
               0x00BF00),
    };
    return {{R(Separator, "Separator1", kNone, "", 0, 0, 936, 4, -1, "", NoFont)}, panel};
}

}  // namespace app::top_form
