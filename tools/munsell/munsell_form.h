#pragma once
// The Munsell window's form as data: its 100 controls in four creation
// steps, in creation order (which is also the stacking order), each with its
// place, text, font and settings. The window makes them from these tables
// and binds each control's events to its handlers by name.

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tools::munsell_form {

enum class Kind { PushButton, Oval, Label, Canvas, PopupMenu, TextArea, Separator, UpDownArrows, GroupBox, CheckBox,
                  RadioButton };

enum Flag : uint32_t {
    Bold = 1u << 0,
    Small = 1u << 1,  // the font "SmallSystem" (otherwise "System")
    Hidden = 1u << 2,
    ReadOnly = 1u << 3,
    Selected = 1u << 4,  // a radio button that is on
    AlignCenter = 1u << 5,
    AlignRight = 1u << 6,
};

constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    QString parent;  // a group box, or empty for the window
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;  // tab index within its parent
    QString text;
    uint32_t flags = 0;
    int limit = 0;            // a text area's most typed characters (0: no limit)
    int64_t colour = -1;      // a label's text colour, an oval's fill
    int64_t border = -1;      // an oval's border colour
    double borderWidth = 1;
    QString helpTag;
};

// The four creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace tools::munsell_form
