#pragma once
// The two colour-core conversions the white-point evaluation uses
// (GlobalVariables::XYZ2xyYW1 and GlobalVariables::xy2CCT_NIST2013), behind
// a seam so that tests can bind ScriptedColourCore to steer the CCT outcome.
// The default binding calls the colour core.

#include "platform/seam.h"

namespace instruments {

class ColourCoreLink {
public:
    virtual ~ColourCoreLink() = default;
    // xyYvector from XYZvector.
    virtual void XYZ2xyYW1();
    // CCT and Duv of the chromaticity (x, y); true when the nearest table row
    // is neither the first nor the last and |Duv| <= 0.05. False with CCT 999
    // (first row) or 100001 (last row) and Duv 1000, or with the computed CCT
    // and Duv 1000 when |Duv| > 0.05.
    virtual bool xy2CCT_NIST2013(double x, double y, int& CCT, double& Duv);

    static ColourCoreLink& get() { return platform::Seam<ColourCoreLink>::get(); }
    static ColourCoreLink& defaultBinding();
};

// Test binding: answers the CCT search with fixed values.
class ScriptedColourCore : public ColourCoreLink {
public:
    bool xy2CCT_NIST2013(double, double, int& CCT, double& Duv) override {
        CCT = cct;
        Duv = duv;
        return result;
    }
    bool result = true;
    int cct = 6504;
    double duv = 0.0;
};

}  // namespace instruments
