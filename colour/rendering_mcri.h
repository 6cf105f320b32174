#pragma once
// Memory colour rendering index: how closely ten familiar objects lit by a
// light match the colours people remember for them (IPT P-T plane, CIE 1964
// 10° observer, CIECAT02 with D = 0.9 towards D65).

#include "colour/reference_illuminant.h"

#include <array>

namespace GlobalVariables {

// Scores Si of the ten objects at 0..9, their geometric mean Sa at 10.
using McriScores = std::array<double, 11>;

// The objects in score order, as the exports label them.
inline constexpr std::array<const char*, 10> kMcriObjectLabels = {
    "Apple",           "Banana",      "Orange",         "Lavender",       "Smurf",
    "Strawberry yoghurt", "Sliced cucumber", "Cauliflower", "Caucasian skin", "N4 Munsell gray"};

// Writes Si[0..10] and Rm (0 when Sa < 0.5, 100 for Sa = 1). Reads and
// writes no shared state. A light with Σ ȳ10·S = 0 gives NaN throughout.
void MCRI(const Spectrum5nm& test, McriScores& Si, double& Rm);

// Rm of a geometric-mean score Sa: 0 below 0.5, else
// 100·(2 / (exp(21.7016·|ln Sa|^4.2106) + 1))^2.4154.
double McriRm(double Sa);

}  // namespace GlobalVariables
