// The Preferences window's frame, its form built from the table
// (options_form.cpp) and the binding of the handlers to the controls' names.

#include "dialogs/preferences/options_window.h"

#include "dialogs/preferences/options_form.h"
#include "framework/page_panel.h"
#include "framework/tab_order.h"

namespace dialogs {

using namespace framework;

Options::Options() : Dialog(QStringLiteral("Options")) {}

void Options::Layout() {
    SetTitle(QStringLiteral("Preferences"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(395, 527);
    SetTitleBarButtons(true, false, false);
    SetVisibleWhenCreated(true);
}

void Options::CreateControls() {
    form::TabIndices tabs;
    const form::FormHooks hooks{
        .bind = [this](ControlBase& c) { bindEvents(c); },
        .timer = form::TimerActions({{QStringLiteral("ProfileCheckTimer"), [this] { ProfileCheckTimer_Action(); }}}),
        .other = [this, &tabs](const form::ControlSpec& row) {
            tabs.push_back({options_form::MakeOther(*this, row), row.tab});
        }};
    for (const auto& step : options_form::Steps())
        form::BuildStep(*this, step, options_form::Style(), hooks, tabs);
    ApplyTabOrder(*this, tabs);
}

void Options::bindEvents(ControlBase& c) {
    const QString n = c.Name();
    const int i = c.Index();
    auto is = [&n](const char* name) { return n == QLatin1String(name); };
    auto button = [&c]() -> PushButton& { return dynamic_cast<PushButton&>(c); };
    auto check = [&c](std::function<void()> open, std::function<void()> action) {
        c.Open = std::move(open);
        dynamic_cast<CheckBox&>(c).Action = std::move(action);
    };
    auto popup = [&c](std::function<void()> change, std::function<void()> open) {
        dynamic_cast<PopupMenu&>(c).Change = std::move(change);
        c.Open = std::move(open);
    };
    auto radio = [&c](std::function<void()> action) { dynamic_cast<RadioButton&>(c).Action = std::move(action); };
    if (is("OK")) {
        button().SetDefault(true);
        button().Action = [this] { OK_Action(); };
    } else if (is("DefaultOption")) {
        button().Action = [this, i] { DefaultOption_Action(i); };
    } else if (is("OptionsTab")) {
        dynamic_cast<TabPanel&>(c).Change = [this] { OptionsTab_Change(); };
    } else if (is("gammaOption")) {
        check([this] { gammaOption_Open(); }, [this] { gammaOption_Action(); });
    } else if (is("DisplayTypeSelect")) {
        popup([this] { DisplayTypeSelect_Change(); }, [this] { DisplayTypeSelect_Open(); });
    } else if (is("printOption")) {
        check([this] { printOption_Open(); }, [this] { printOption_Action(); });
    } else if (is("MeasSpeedSelect")) {
        popup([this] { MeasSpeedSelect_Change(); }, [this] { MeasSpeedSelect_Open(); });
    } else if (is("AdaptiveSelect")) {
        popup([this] { AdaptiveSelect_Change(); }, [this] { AdaptiveSelect_Open(); });
    } else if (is("CAToptionButton")) {
        c.Open = [this] { CAToptionButton_Open(); };
        radio([this, i] { CAToptionButton_Action(i); });
    } else if (is("dimOption")) {
        check([this] { dimOption_Open(); }, [this] { dimOption_Action(); });
    } else if (is("LChBorderOption")) {
        check([this] { LChBorderOption_Open(); }, [this] { LChBorderOption_Action(); });
    } else if (is("ListBorderOption")) {
        check([this] { ListBorderOption_Open(); }, [this] { ListBorderOption_Action(); });
    } else if (is("hideCanvasOption")) {
        check([this] { hideCanvasOption_Open(); }, [this] { hideCanvasOption_Action(); });
    } else if (is("LChPadScroll")) {
        dynamic_cast<ScrollBar&>(c).ValueChanged = [this, i] { LChPadScroll_ValueChanged(i); };
        c.MouseWheel = [this, i](int, int, int, int) { return LChPadScroll_MouseWheel(i); };
    } else if (is("DeltaE_refButton")) {
        c.Open = [this] { DeltaE_refButton_Open(); };
        radio([this, i] { DeltaE_refButton_Action(i); });
    } else if (is("DisplayTypeSelecti1D3")) {
        popup([this] { DisplayTypeSelecti1D3_Change(); }, [this] { DisplayTypeSelecti1D3_Open(); });
    } else if (is("ProfileListHelpLabel")) {
        c.Open = [this] { ProfileListHelpLabel_Open(); };
    } else if (is("ProfileListBox")) {
        c.Open = [this] { ProfileListBox_Open(); };
    } else if (is("FolderButton")) {
        button().Action = [this, i] { FolderButton_Action(i); };
        c.Open = [this] { FolderButton_Open(); };
    } else if (is("clipZeroOption")) {
        check([this] { clipZeroOption_Open(); }, [this] { clipZeroOption_Action(); });
    } else if (is("CIECAT02gamutButton")) {
        radio([this, i] { CIECAT02gamutButton_Action(i); });
        c.Open = [this, i] { CIECAT02gamutButton_Open(i); };
    } else if (is("InterpolationButton")) {
        c.Open = [this, i] { InterpolationButton_Open(i); };
        radio([this, i] { InterpolationButton_Action(i); });
    } else if (is("AdaptiveSelect_i1Pro3")) {
        popup([this] { AdaptiveSelect_i1Pro3_Change(); }, [this] { AdaptiveSelect_i1Pro3_Open(); });
    }
}

int PageOf(const ControlBase& control) { return TabPanelIndex(control); }

}  // namespace dialogs
