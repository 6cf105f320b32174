#include "platform/client_stacking.h"

namespace platform {

std::vector<const QWindow*> StackingOfClients(const std::vector<StackedClient>& bottomToTop) {
    std::vector<const QWindow*> order;
    for (const StackedClient& c : bottomToTop) {
        if (c.own) {
            if (c.shown)
                order.push_back(c.own);
        } else if (!c.panel) {
            order.push_back(nullptr);
        }
    }
    return order;
}

std::vector<const QWindow*> CoveredByOthersIn(const std::vector<const QWindow*>& bottomToTop) {
    // From the top down: every window of the program's below the first
    // window of another program is covered by it.
    std::vector<const QWindow*> covered;
    bool other = false;
    for (auto it = bottomToTop.rbegin(); it != bottomToTop.rend(); ++it) {
        if (!*it)
            other = true;
        else if (other)
            covered.push_back(*it);
    }
    return covered;
}

}  // namespace platform
