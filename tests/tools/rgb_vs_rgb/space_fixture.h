#pragma once
// The window over real colour tables (colour_tables.h).

#include "colour_tables.h"
#include "window1_fixture.h"

namespace rgbtest {

class SpaceTest : public Window1Test {
protected:
    void SetUp() override {
        Window1Test::SetUp();
        loadColourTables();
    }
    // The side's levels, computed as a slider or box would (no box writes).
    static void setRGB(int side, double r, double g, double b) {
        GV::spRGB(side, 0) = r;
        GV::spRGB(side, 1) = g;
        GV::spRGB(side, 2) = b;
    }
};

}  // namespace rgbtest
