// The window manager's stacking as the X server reports it, bottom to top:
// which of the program's windows it stacks, and which of them another
// program's window stands in front of. Panels and the desktop, in front of
// or behind every window, cover nothing; a window of the program's being
// hidden is left out.

#include "platform/client_stacking.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::StackedClient;

TEST(ClientStacking, TheProgramsWindowsAndTheOnesAnotherProgramCovers) {
    // The program's windows: never shown, only told apart.
    QWindow a, b, c;
    const StackedClient A{&a, true, false}, B{&b, true, false}, C{&c, true, false};
    const StackedClient hiddenB{&b, false, false};
    const StackedClient other{nullptr, false, false}, panel{nullptr, false, true};
    const struct {
        const char* what;
        std::vector<StackedClient> bottomToTop;
        std::vector<const QWindow*> stacking;
        std::vector<const QWindow*> covered;  // front-most first
    } cases[] = {
        {"only the program's", {A, B, C}, {&a, &b, &c}, {}},
        {"another program's in front of all", {A, B, C, other}, {&a, &b, &c, nullptr}, {&c, &b, &a}},
        {"another program's behind all", {other, A, B, C}, {nullptr, &a, &b, &c}, {}},
        {"another program's between", {A, other, B, C}, {&a, nullptr, &b, &c}, {&a}},
        {"two others between", {A, B, other, C, other}, {&a, &b, nullptr, &c, nullptr}, {&c, &b, &a}},
        {"a panel in front and the desktop behind", {panel, A, B, panel}, {&a, &b}, {}},
        {"a panel between", {A, panel, B}, {&a, &b}, {}},
        {"the program's window being hidden", {A, hiddenB, other, C}, {&a, nullptr, &c}, {&a}},
        {"none", {}, {}, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<const QWindow*> stacking = platform::StackingOfClients(k.bottomToTop);
        EXPECT_EQ(stacking, k.stacking);
        EXPECT_EQ(platform::CoveredByOthersIn(stacking), k.covered);
    }
}

}  // namespace
