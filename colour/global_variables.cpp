#include "colour/global_variables.h"
#include "colour/planckian_fills.h"

namespace GlobalVariables {

void resetForTests() {
#define TESSARA_GV_RESET_VALUE(type, name, first) name = first;
#define TESSARA_GV_RESET_ARRAY(type, dims, name, ...) name = Array<type, dims>(__VA_ARGS__);
    TESSARA_STATE_COLOUR(TESSARA_GV_RESET_VALUE, TESSARA_GV_RESET_ARRAY)
    TESSARA_STATE_RGBVSRGB(TESSARA_GV_RESET_VALUE, TESSARA_GV_RESET_ARRAY)
    TESSARA_STATE_INSTRUMENTS(TESSARA_GV_RESET_VALUE, TESSARA_GV_RESET_ARRAY)
    TESSARA_STATE_SETTINGS(TESSARA_GV_RESET_VALUE, TESSARA_GV_RESET_ARRAY)
#undef TESSARA_GV_RESET_VALUE
#undef TESSARA_GV_RESET_ARRAY
    // CCTuv is a new table of zeros, maybe where a searched one was.
    colour::PlanckianTableWritten();
}

}  // namespace GlobalVariables
