// What the Preferences window asks of the Munsell window when the gamma or
// the adaptation changes: the shown values recomputed.

#include "tools/munsell/munsell_window.h"

namespace tools {

// A new gamma or adaptation: the notation's L*a*b*, the RGB conversion and
// the difference again, from the values the window holds.
void Munsell::OptionsRecompute() {
    Munsell_HVC2Lab();
    RGBprime2HVC();
    Delta_Munsell();
}

}  // namespace tools
