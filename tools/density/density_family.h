#pragma once
// The Density window's data model as plain values: one result family (the
// M0/M1/M2 family and the M3 family are two of them), the stored spectra
// that both families share, and the patch colours of the patch view.
//
// Indices, inclusive from 0: row 0-4 the measurement slots "#1" to "#5",
// 5 their average, 6 the reference; test 0 "Reflection Density", 1 "Dot /
// Tone (Dot Area)", 2 "Apparent Trap", 3 "Print Contrast", 4
// "Hue-Grayness-Saturation"; patch 0-2 the Get button that measured it;
// channel 0 C, 1 M, 2 Y, 3 K (column 4, where an array has it, a channel
// number stored as a double); condition 0 M0, 1 M1, 2 M2, 3 M3; wavelength
// 0-35 is 380 + 10 x index nm; status item 0-2 a patch measured, 3 the slot
// complete.
//
// Every array has a fixed shape and checks each index before it reads or
// writes (tessara::OutOfBoundsException), so a bad slot or test stops a
// routine at its first access.

#include "colour/bounded_array.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstddef>
#include <string>

namespace density {

// A bounds-checked array of a fixed shape, every element value-initialised.
template <class T, int... Extent>
class Fixed {
public:
    static constexpr int kDims = sizeof...(Extent);
    static constexpr std::size_t kCount = (static_cast<std::size_t>(Extent) * ...);

    template <class... I>
        requires(sizeof...(I) == kDims)
    T& operator()(I... index) {
        return data_[offset({static_cast<long long>(index)...})];
    }
    template <class... I>
        requires(sizeof...(I) == kDims)
    const T& operator()(I... index) const {
        return data_[offset({static_cast<long long>(index)...})];
    }
    static constexpr int extent(int dim) { return std::array<int, kDims>{Extent...}[static_cast<std::size_t>(dim)]; }
    void fill(const T& v) { data_.fill(v); }
    bool operator==(const Fixed&) const = default;

private:
    static std::size_t offset(const std::array<long long, kDims>& index) {
        constexpr std::array<int, kDims> ext{Extent...};
        std::size_t off = 0;
        for (int d = 0; d < kDims; ++d) {
            const long long i = index[static_cast<std::size_t>(d)];
            const int n = ext[static_cast<std::size_t>(d)];
            if (i < 0 || i >= n)
                throw tessara::OutOfBoundsException("array index out of bounds: " + std::to_string(i) +
                                                    " (upper bound " + std::to_string(n - 1) + ")");
            off = off * static_cast<std::size_t>(n) + static_cast<std::size_t>(i);
        }
        return off;
    }
    std::array<T, kCount> data_{};
};

constexpr int kRows = 7;     // slots 0-4, average 5, reference 6
constexpr int kAverage = 5;
constexpr int kReference = 6;
constexpr int kSlots = 5;
constexpr int kTests = 5;
constexpr int kWaves = 36;
constexpr int kConditions = 4;

// The number of patches of a slot of each test (1, 2, 3, 2, 1; 0 outside).
int PatchesOf(int test);

// One result family: the M0/M1/M2 family (the window's `D_` properties) or
// the M3 family (`DM3_`), the same shape twice.
struct Family {
    // Test 0.
    Fixed<double, kRows, 5> densAbs, densRel;
    // Test 1: solid (patch 0) and tint (patch 1).
    Fixed<double, kRows, 2, 5> DAin;
    Fixed<double, kRows, 2, 3> DAinVxyz;
    Fixed<double, kRows, 5> DAout;
    Fixed<double, kRows, 2> DAoutSCTV;
    // Test 2: over-print, second ink D2, first ink D1.
    Fixed<double, kRows, 3, 5> TRAPin;
    Fixed<double, kRows> TRAPout;
    Fixed<QString, kRows> TRAPoutStr;
    // Test 3: solid and tint.
    Fixed<double, kRows, 2, 5> PCin;
    Fixed<double, kRows, 5> PCout;
    // Test 4.
    Fixed<double, kRows, 5> HGSin;
    Fixed<double, kRows, 3> HGSout;
    Fixed<QString, kRows, 4> HGSrank;
    Fixed<QString, kRows> HGSoutStr;
    // Paper and reference.
    Fixed<double, 4> paper;
    Fixed<double, 3> paperVxyz;
    Fixed<double, 4> paperRef;
    Fixed<bool, kTests, kSlots, 4> testStatus;
    Fixed<bool, kTests> RefGrabStatus;
    bool PAPERmeasured = false;
};

// The spectra of every measured patch under every condition, shared by both
// families (the M3 family reads and writes condition 3 only).
struct Spectra {
    Fixed<double, kWaves, kConditions, kSlots> dens, HGS;
    Fixed<double, kWaves, kConditions, 2, kSlots> DA, PC;
    Fixed<double, kWaves, kConditions, 3, kSlots> TRAP;
    Fixed<double, kWaves, kConditions> paper;
};

// The patch view's colours of both families: (test, slot, patch).
struct Patches {
    Patches() {
        color.fill(QColor(0, 0, 0));
        clipColor.fill(QColor(0, 0, 0));
    }
    Fixed<QColor, kTests, kSlots, 3> color, clipColor;
    Fixed<QString, kTests, kSlots, 3> clip;
};

// The light grey of a cleared patch and of one not measured.
inline QColor ClearedGrey() { return QColor(225, 225, 225); }

// Sets one row of a test's input and result arrays to 0 and the empty text:
// the arrays a slot clearing empties (`withVxyz` false leaves DAinVxyz, as
// the reference clearing does).
void ZeroRow(Family& f, int test, int row, bool withVxyz = true);
// Copies row `from` of a test's reference arrays into row `to` (DAinVxyz
// is not part of a reference).
void CopyRow(Family& f, int test, int from, int to);

}  // namespace density
