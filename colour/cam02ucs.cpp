/*
 * Builds one model from the white and runs each sample column through it, so the white's terms are
 * computed once per call.
 */
#include "colour/cam02ucs.h"

namespace GlobalVariables {

void CAM02_UCS(const tessara::Array1<double>& white, const tessara::Array2<double>& samples,
               tessara::Array2<double>& output, int64_t mode) {
    const Cam02Ucs model({white(0), white(1), white(2)}, mode);
    // Without samples this is -1 and the loop is skipped.
    const int last = samples.ubound(1);
    for (int i = 0; i <= last; ++i) {
        const Vec3 jab = model({samples(0, i), samples(1, i), samples(2, i)});
        for (int r = 0; r < 3; ++r) output(r, i) = jab[r];
    }
}

}  // namespace GlobalVariables
