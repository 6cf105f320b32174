#pragma once
// The menu-enabling rules: what one enabling pass makes of the menu bar for a
// given program state. Plan() is a pure function of that state; Apply() sets
// the plan on the bar in the pass's order. Items are found by name on every
// use; a missing item raises the kit's NilObjectError and ends the pass there.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace app {

class MenuBar1;

namespace menu {

class MenuItem;

// The six instrument codes for which the lamp-restore command is offered.
const QStringList& LampRestoreCodes();

// The ten Tools items, in the rows' order of the tool-window table.
const std::array<const char*, 10>& ToolsItemNames();

struct EnablingInput {
    QString instrumentCode;  // GlobalVariables::InstrumentNameInternal
    bool rgbShown = false;   // a Window1 exists and is visible
    int graphicData = 0;
    int guiMode = 0;
    // The tool buttons' pushed flags in table order; absent when there is no
    // window or the splash screen is in front (the Tools marks stay).
    std::optional<std::array<bool, 10>> toolButtonsPushed;
};

struct EnablingPlan {
    bool lampRestoreEnabled = false;
    QString showCaption;                   // "&Hide window" or "&Show window"
    bool disableRgbCommands = false;       // the 20 items that need the window
    std::array<bool, 13> dataSetChecked{}; // RGBdataNo, C, D50, D65, CMYK 0-7, Planck
    std::optional<std::array<bool, 3>> modeChecked;  // compare, L->R, R->L; absent: unchanged
    std::optional<std::array<bool, 10>> toolsChecked;
};

EnablingPlan Plan(const EnablingInput& in);

// The item of a name (and index) in `bar`; NilObjectError when missing.
MenuItem& ItemNamed(const MenuBar1& bar, const QString& name, int index = -1);

// Sets the plan on the bar, step by step in the pass's order.
void Apply(const MenuBar1& bar, const EnablingPlan& plan);

}  // namespace menu
}  // namespace app
