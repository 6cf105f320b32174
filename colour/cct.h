#pragma once
// Correlated colour temperature and Duv by the NIST 2013 method over the
// Planckian table CCTuv.

#include "colour/bounded_array.h"

namespace colour {

// Fills a 3 x 1848 table [T, u, v][entry] with the CIE 1960 chromaticities
// of the Planckian radiator from 997.506234413965 K in steps of 0.25 % up to
// 100000 K, plus one entry 0.25 % above (the start-up build of CCTuv).
void FillCCTuvTable(tessara::Array<double, 2>& table);

// Index of the entry of such a table nearest to (u, v) in the CIE 1960
// diagram: the first of the entries at the smallest distance, or -1 when no
// distance is finite and below 1e101 (u or v not finite). Reads only the
// parts of the table that can hold the nearest entry.
int NearestPlanckianEntry(const tessara::Array<double, 2>& table, double u, double v);
// The same by reading every entry.
int NearestPlanckianEntryByScan(const tessara::Array<double, 2>& table, double u, double v);

// CCT and Duv of (u, v) from its nearest entry m, with the results and
// markers of xy2CCT_NIST2013.
bool CctAtEntry(const tessara::Array<double, 2>& table, double u, double v, int m, int& CCT, double& Duv);

}  // namespace colour

namespace GlobalVariables {

// CCT (whole kelvin) and Duv of the chromaticity xy(0), xy(1). False with
// CCT 999 or 100001 and Duv 1000 outside 1000..100000 K (or for a
// chromaticity that is not finite), and with Duv 1000 farther than 0.05 from
// the locus.
bool xy2CCT_NIST2013(const tessara::Array<double, 1>& xy, int& CCT, double& Duv);

}  // namespace GlobalVariables
