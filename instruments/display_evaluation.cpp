#include "instruments/display_evaluation.h"

namespace instruments {

namespace {
DisplayEvaluation* g_last = nullptr;
}

DisplayEvaluation::DisplayEvaluation(std::function<std::optional<DisplayPatch>()> source)
    : source_(std::move(source)), previous_(g_last) {
    g_last = this;
}

DisplayEvaluation::~DisplayEvaluation() {
    // Out of order too: the registrations stay a chain of the living ones.
    for (DisplayEvaluation** at = &g_last; *at; at = &(*at)->previous_)
        if (*at == this) {
            *at = previous_;
            break;
        }
}

std::optional<DisplayPatch> DisplayEvaluation::shown() {
    return g_last && g_last->source_ ? g_last->source_() : std::nullopt;
}

}  // namespace instruments
