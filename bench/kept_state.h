#pragma once
// The shared colour state as a benchmark found it, put back when the
// benchmark ends (KeptGlobalState), and a benchmark's own state kept between
// its runs (GlobalStateCopy). A benchmark that resets the state for its own
// set-up would otherwise leave the tool windows other benchmarks keep between
// their runs (and the tables they loaded once) on a state they were not built
// on: with rounds alternated between benchmarks, the next round of such a
// window then reads arrays of the wrong size.

#include "colour/global_variables.h"
#include "colour/planckian_fills.h"

namespace benchsupport {

// A copy of every variable of the shared colour state, taken when made and
// put back by Put().
class GlobalStateCopy {
public:
    void Put() const {
#define TESSARA_BENCH_PUT_VALUE(type, name, first) GlobalVariables::name = values_.name;
#define TESSARA_BENCH_PUT_ARRAY(type, dims, name, ...) GlobalVariables::name = values_.name;
        TESSARA_STATE_COLOUR(TESSARA_BENCH_PUT_VALUE, TESSARA_BENCH_PUT_ARRAY)
        TESSARA_STATE_RGBVSRGB(TESSARA_BENCH_PUT_VALUE, TESSARA_BENCH_PUT_ARRAY)
        TESSARA_STATE_INSTRUMENTS(TESSARA_BENCH_PUT_VALUE, TESSARA_BENCH_PUT_ARRAY)
        TESSARA_STATE_SETTINGS(TESSARA_BENCH_PUT_VALUE, TESSARA_BENCH_PUT_ARRAY)
#undef TESSARA_BENCH_PUT_VALUE
#undef TESSARA_BENCH_PUT_ARRAY
        // CCTuv written back in place.
        colour::PlanckianTableWritten();
    }

private:
    struct Values {
#define TESSARA_BENCH_KEEP_VALUE(type, name, first) decltype(GlobalVariables::name) name = GlobalVariables::name;
#define TESSARA_BENCH_KEEP_ARRAY(type, dims, name, ...) decltype(GlobalVariables::name) name = GlobalVariables::name;
        TESSARA_STATE_COLOUR(TESSARA_BENCH_KEEP_VALUE, TESSARA_BENCH_KEEP_ARRAY)
        TESSARA_STATE_RGBVSRGB(TESSARA_BENCH_KEEP_VALUE, TESSARA_BENCH_KEEP_ARRAY)
        TESSARA_STATE_INSTRUMENTS(TESSARA_BENCH_KEEP_VALUE, TESSARA_BENCH_KEEP_ARRAY)
        TESSARA_STATE_SETTINGS(TESSARA_BENCH_KEEP_VALUE, TESSARA_BENCH_KEEP_ARRAY)
#undef TESSARA_BENCH_KEEP_VALUE
#undef TESSARA_BENCH_KEEP_ARRAY
    };
    Values values_;
};

// The state as a benchmark found it, put back when the benchmark ends.
class KeptGlobalState {
public:
    KeptGlobalState() = default;
    KeptGlobalState(const KeptGlobalState&) = delete;
    KeptGlobalState& operator=(const KeptGlobalState&) = delete;
    ~KeptGlobalState() { kept_.Put(); }

private:
    GlobalStateCopy kept_;
};

}  // namespace benchsupport
