/*
 * Forwards each conversion to the colour core, packing the separate x and y into the array it
 * takes.
 */
#include "instruments/colour_core_link.h"

#include "colour/global_variables.h"
#include "colour/cct.h"
#include "colour/conversions.h"

namespace instruments {

namespace GV = GlobalVariables;

ColourCoreLink& ColourCoreLink::defaultBinding() {
    static ColourCoreLink link;
    return link;
}

void ColourCoreLink::XYZ2xyYW1() { GV::XYZ2xyYW1(); }

bool ColourCoreLink::xy2CCT_NIST2013(double x, double y, int& CCT, double& Duv) {
    // The argument is the highest index, giving elements 0 and 1.
    tessara::Array<double, 1> xy(1);
    xy(0) = x;
    xy(1) = y;
    return GV::xy2CCT_NIST2013(xy, CCT, Duv);
}

}  // namespace instruments
