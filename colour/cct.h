#pragma once
// Correlated colour temperature and Duv by the NIST 2013 method over the
// Planckian table CCTuv.

#include "colour/bounded_array.h"

namespace colour {

// Fills a 3 x 1848 table [T, u, v][entry] with the CIE 1960 chromaticities
// of the Planckian radiator from 997.506234413965 K in steps of 0.25 % up to
// 100000 K, plus one entry 0.25 % above (the start-up build of CCTuv).
void FillCCTuvTable(tessara::Array<double, 2>& table);

}  // namespace colour

namespace GlobalVariables {

// CCT (whole kelvin) and Duv of the chromaticity xy(0), xy(1). False with
// CCT 999 or 100001 and Duv 1000 outside 1000..100000 K (or for a
// chromaticity that is not finite), and with Duv 1000 farther than 0.05 from
// the locus.
bool xy2CCT_NIST2013(const tessara::Array<double, 1>& xy, int& CCT, double& Duv);

}  // namespace GlobalVariables
