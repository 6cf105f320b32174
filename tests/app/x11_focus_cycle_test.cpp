// The saving window stays out of the window manager's Alt+Tab cycle: of the
// protocols the X server reports for it, WM_TAKE_FOCUS is taken off and the
// others kept in their order; a window that does not list it is left as it
// is. Which windows the filter takes is tested with a save under way
// (tests/app/saving_windows_test.cpp).

#include "app/x11_focus_cycle.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(X11FocusCycle, TakeFocusIsTakenOffTheProtocolsAndTheOthersKept) {
    constexpr quint32 kDelete = 301, kTakeFocus = 302, kPing = 303, kSync = 304;
    const struct {
        const char* what;
        std::vector<quint32> listed;
        std::optional<std::vector<quint32>> set;
    } cases[] = {
        {"as the toolkit lists them", {kDelete, kTakeFocus, kPing, kSync}, std::vector<quint32>{kDelete, kPing, kSync}},
        {"first", {kTakeFocus, kDelete}, std::vector<quint32>{kDelete}},
        {"last", {kDelete, kPing, kTakeFocus}, std::vector<quint32>{kDelete, kPing}},
        {"alone", {kTakeFocus}, std::vector<quint32>{}},
        {"twice", {kTakeFocus, kPing, kTakeFocus}, std::vector<quint32>{kPing}},
        {"not listed", {kDelete, kPing}, std::nullopt},
        {"no protocols", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::ProtocolsWithoutTakeFocus(c.listed, kTakeFocus), c.set);
    }
}

}  // namespace
