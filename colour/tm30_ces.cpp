#include "colour/tm30_ces.h"

#include "colour/data/tm30_ces_tables.h"
#include "colour/global_variables.h"

namespace GlobalVariables {

namespace {

// The constants are already one array per sample, so the copy reads them in
// place; nothing is yielded to the event loop while the table is written.
void CopyRowByRow(const Tm30Tables::CesTable& samples, tessara::Array2<double>& table) {
    for (int w = 0; w < 71; ++w)
        for (int s = 0; s < 99; ++s) table(w, s) = samples[s][w];
}

}  // namespace

void load_TM3015_CES() { CopyRowByRow(Tm30Tables::kCes15, CES); }

void load_TM3018_CES() { CopyRowByRow(Tm30Tables::kCes18, CES3018); }

}  // namespace GlobalVariables
