/*
 * Turns program state into menu state in two stages. Plan works out captions, enabled flags and
 * marks without touching the bar, and Apply then carries them out item by item, looking each one
 * up through ItemNamed. The two halves meet by position: the flag arrays of the plan and the name
 * tables here must keep the same order. An absent optional in the plan means that those marks stay
 * as they are.
 */
#include "app/menu_enabling.h"

#include "app/menu_bar.h"
#include "framework/exception_guard.h"

namespace app::menu {

const QStringList& LampRestoreCodes() {
    static const QStringList codes{"i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb", "DorAve", "DorAveNoAmb"};
    return codes;
}

const std::array<const char*, 10>& ToolsItemNames() {
    // Each position pairs with the pushed flag of the same position, so reordering the names would
    // tick the wrong tools.
    static const std::array<const char*, 10> names{"ToolsRGB", "ToolsMunsell", "ToolsCRI",     "ToolsDensity", "ToolsFC",
                                                   "ToolsGraph", "ToolsISO3664", "ToolsMI", "ToolsRAL",     "ToolsWhiteness"};
    return names;
}

EnablingPlan Plan(const EnablingInput& in) {
    EnablingPlan p;
    // The match is exact and case-sensitive; an empty or unlisted code disables the item.
    p.lampRestoreEnabled = LampRestoreCodes().contains(in.instrumentCode);
    p.showCaption = in.rgbShown ? QStringLiteral("&Hide window") : QStringLiteral("&Show window");
    p.disableRgbCommands = !in.rgbShown;
    // A code outside this range leaves all the flags false, and Apply then clears every data-set
    // mark.
    if (in.graphicData >= 0 && in.graphicData <= 12)
        p.dataSetChecked[static_cast<size_t>(in.graphicData)] = true;
    // Any other mode leaves modeChecked absent, so the old marks stay, unlike the data-set marks.
    // Mode 1 gives {false, true, false}, which ticks RGBLeft2Right.
    if (in.guiMode >= 0 && in.guiMode <= 2) {
        std::array<bool, 3> m{};
        m[static_cast<size_t>(in.guiMode)] = true;
        p.modeChecked = m;
    }
    p.toolsChecked = in.toolButtonsPushed;
    return p;
}

MenuItem& ItemNamed(const MenuBar1& bar, const QString& name, int index) {
    MenuItem* item = bar.Find(name, index);
    // Index 3 of RGBdataCMYK, if missing, is reported as "RGBdataCMYK(3)"; a negative index adds
    // no suffix.
    if (!item)
        throw framework::NilObjectError(QStringLiteral("The menu item ") + name +
                                        (index >= 0 ? QStringLiteral("(%1)").arg(index) : QString()) +
                                        QStringLiteral(" does not exist."));
    return *item;
}

namespace {

// The thirteen data-set items in code order: name and index.
struct Named {
    const char* name;
    int index;
};
// The position is the graphicData code: code 7 is RGBdataCMYK with index 3, as _RGBdataCMYK_Action
// adds 4 to its index. An index of -1 marks an item that has none.
constexpr std::array<Named, 13> kDataSets{{{"RGBdataNo", -1},
                                           {"RGBdataC", -1},
                                           {"RGBdataD50", -1},
                                           {"RGBdataD65", -1},
                                           {"RGBdataCMYK", 0},
                                           {"RGBdataCMYK", 1},
                                           {"RGBdataCMYK", 2},
                                           {"RGBdataCMYK", 3},
                                           {"RGBdataCMYK", 4},
                                           {"RGBdataCMYK", 5},
                                           {"RGBdataCMYK", 6},
                                           {"RGBdataCMYK", 7},
                                           {"RGBdataPlanck", -1}}};

// In guiMode order, 0 to 2.
constexpr std::array<const char*, 3> kModes{"RGBcompare", "RGBLeft2Right", "RGBRight2Left"};

}  // namespace

void Apply(const MenuBar1& bar, const EnablingPlan& plan) {
    auto item = [&bar](const char* name, int index = -1) -> MenuItem& {
        return ItemNamed(bar, QString::fromLatin1(name), index);
    };
    // 1. lamp restore, both ways
    item("InstrumentLampRestore").SetEnabled(plan.lampRestoreEnabled);
    // 3. the show caption and, without the window, the commands that need it
    item("RGBshow").SetText(plan.showCaption);
    // This branch only switches items off; when the window is shown, their enabled state is left
    // as found.
    if (plan.disableRgbCommands) {
        item("RGBsaveData").SetEnabled(false);
        item("RGBprintGraphic").SetEnabled(false);
        item("RGBgraphics").SetEnabled(false);
        for (const Named& d : kDataSets)
            item(d.name, d.index).SetEnabled(false);
        for (const char* m : kModes)
            item(m).SetEnabled(false);
        item("RGBcustomRGB").SetEnabled(false);
    }
    // 4. data-set marks: all off, then the current one
    for (const Named& d : kDataSets)
        item(d.name, d.index).SetChecked(false);
    for (size_t i = 0; i < kDataSets.size(); ++i)
        if (plan.dataSetChecked[i])
            item(kDataSets[i].name, kDataSets[i].index).SetChecked(true);
    // 5. mode marks
    if (plan.modeChecked)
        for (size_t i = 0; i < kModes.size(); ++i)
            item(kModes[i]).SetChecked((*plan.modeChecked)[i]);
    // 6. the help shortcut
    item("HelpHelp").SetShortcut(QStringLiteral("F1"));
    // 7, 8. the tool marks, when a window other than the splash screen is in front
    if (plan.toolsChecked)
        for (size_t i = 0; i < ToolsItemNames().size(); ++i)
            item(ToolsItemNames()[i]).SetChecked((*plan.toolsChecked)[i]);
}

}  // namespace app::menu
