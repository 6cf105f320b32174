#pragma once
// The form style of the measuring windows whose read-outs are centred grey
// fields: the small system font, black texts centred, text fields read-only
// on grey unless a row says otherwise.

#include "framework/form.h"

namespace shell {

inline framework::form::FormStyle ReadoutFormStyle(bool fontOnShapes = true) {
    return {.font = QStringLiteral("SmallSystem"),
            .labelAlign = framework::TextAlign::Center,
            .fieldAlign = framework::TextAlign::Center,
            .labelColour = 0x000000,
            .fieldColour = 0x000000,
            .fieldBack = 0xC0C0C0,
            .fieldsReadOnly = true,
            .fontOnShapes = fontOnShapes};
}

}  // namespace shell
