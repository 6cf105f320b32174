#pragma once
// Constant spectral tables of the colour engine (generated data, see
// scripts/gen_spectral_tables.py). Index i of a 10 nm row is 380 + 10·i nm,
// of a 5 nm row 380 + 5·i nm.

#include <array>

namespace GlobalVariables::SpectralTables {

template <int N> using Row = std::array<double, N>;
// Three rows: x̄, ȳ, z̄ of an observer, or Wx, Wy, Wz of a weighting table.
template <int N> using Rows3 = std::array<Row<N>, 3>;

extern const Rows3<36> CMF2_10nm;
extern const Rows3<36> CMF10_10nm;

extern const Row<36> IllumA_tabulated;  // 100 at 560 nm
extern const Row<36> IllumB;            // as tabulated
extern const Row<36> IllumC_tabulated;  // 100 at 560 nm
extern const Row<36> IllumD60;
extern const Row<36> IllumD93;
// F2, F7, F11 band means at 10 nm (relative power, 5 nm table's scale).
extern const Row<36> IllumF2_10nm, IllumF7_10nm, IllumF11_10nm;

extern const Rows3<36> Weights_D50_2, Weights_D50_10;
extern const Rows3<36> Weights_D55_2, Weights_D55_10;
extern const Rows3<36> Weights_D65_2, Weights_D65_10;
extern const Rows3<36> Weights_D75_2, Weights_D75_10;
extern const Rows3<36> Weights_F2_2, Weights_F2_10;
extern const Rows3<36> Weights_F7_2, Weights_F7_10;
extern const Rows3<36> Weights_F11_2, Weights_F11_10;

extern const Rows3<71> CMF2_5nm;
extern const Rows3<71> CMF10_5nm;

}  // namespace GlobalVariables::SpectralTables
