// The simulated display as one panel: every reading is the panel's map at
// the place on the screen where the patch is shown, in level and in tint,
// whatever the grid, the order or how often a cell is read. The expected
// values are worked from the map's formula (tests/support/simulated_panel.h).

#include "platform/instrument_libs/i1pro_sdk.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/simulated_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace platform::instrument_libs;

namespace {

std::array<double, 2> uvOf(const SimReading& r) {
    const double d = r.xyz[0] + 15.0 * r.xyz[1] + 3.0 * r.xyz[2];
    return {4.0 * r.xyz[0] / d, 9.0 * r.xyz[1] / d};
}

// A spectrophotometer in front of the display, reading the patch `shown`.
class DisplayReadings {
public:
    explicit DisplayReadings(SimulatedInstruments::Scatter scatter) : sim(scatter) {
        sim.displayInView = [] { return true; };
        sim.displayPatch = [this] { return shown; };
        pro = SimDevice::i1Pro2();
        pro.readings = SimReadingTurn::builtIn();
    }
    SimReading read(int cells, int position, int tone) {
        shown = {tone, cells, position};
        return sim.measure(pro, QStringLiteral("EmissionSpot"));
    }

    SimulatedInstruments sim;
    SimDevice pro;
    SimDisplayPatch shown;
};

// The CIEDE2000 difference of two white readings under the centre's white.
double difference(const SimReading& a, const SimReading& b, const SimReading& centre) {
    const std::array<double, 2> w = uvOf(centre);
    const auto lab = [&](const SimReading& r) {
        const std::array<double, 3> white = panel_test::XyzOf(100.0, w[0], w[1]);
        double xyz[3], out[3];
        for (int c = 0; c < 3; ++c)
            xyz[c] = 100.0 * r.xyz[static_cast<size_t>(c)] / centre.xyz[1];
        colour::XYZToLab(xyz, {white[0], white[2]}, out);
        return GlobalVariables::LabColour{out[0], out[1], out[2]};
    };
    return GlobalVariables::DeltaE00(lab(a), lab(b));
}

}  // namespace

// Without scatter each cell of both grids reads the map at its place: the
// tone's level of the place's white (160 cd/m2 at the centre) and the white
// point moved by the map's drift, the grey and dark grey in their cell's
// tint. The order of the reading changes nothing: a 5x5 series between two
// 3x3 ones, every cell read twice.
TEST(SimulatedDisplay, EveryCellReadsThePanelAtItsPlaceInLevelAndTint) {
    DisplayReadings d(SimulatedInstruments::Scatter::Off);
    const SimReading centre = d.read(0, 0, 0);
    EXPECT_NEAR(centre.xyz[1], 160.0, 1e-9);
    const std::array<double, 2> uv0 = uvOf(centre);
    // Near D65 (u' 0.1978, v' 0.4683).
    EXPECT_NEAR(uv0[0], 0.1978, 0.002);
    EXPECT_NEAR(uv0[1], 0.4683, 0.002);

    std::map<std::pair<int, int>, std::array<double, 3>> first;  // by grid and position: white X, Y, Z
    for (const int cells : {9, 25, 9})
        for (int p = 0; p < cells; ++p) {
            SCOPED_TRACE(testing::Message() << cells << " cells, position " << p);
            const panel_test::Values v = panel_test::PanelValues(panel_test::CellCentre(cells, p));
            const SimReading white = d.read(cells, p, 0);
            EXPECT_NEAR(white.xyz[1], 160.0 * v.luminance, 1e-6);
            const std::array<double, 2> uv = uvOf(white);
            EXPECT_NEAR(uv[0] - uv0[0], v.du, 2e-6);
            EXPECT_NEAR(uv[1] - uv0[1], v.dv, 2e-6);
            const struct {
                int tone;
                double level;
            } tones[] = {{1, v.grey}, {2, v.darkGrey}};
            for (const auto& t : tones) {
                const SimReading r = d.read(cells, p, t.tone);
                EXPECT_NEAR(r.xyz[1] / white.xyz[1], t.level, 1e-9) << "tone " << t.tone;
                EXPECT_NEAR(uvOf(r)[0], uv[0], 1e-9) << "tone " << t.tone;
                EXPECT_NEAR(uvOf(r)[1], uv[1], 1e-9) << "tone " << t.tone;
            }
            const auto [at, added] = first.try_emplace({cells, p}, white.xyz);
            if (!added) {
                EXPECT_EQ(at->second, white.xyz) << "read again";
            }
        }
    // No grid, a position outside the grid, an unknown grid: the centre.
    for (const SimDisplayPatch& off : {SimDisplayPatch{1, 0, 7}, SimDisplayPatch{1, 9, 12}, SimDisplayPatch{1, 16, 3},
                                       SimDisplayPatch{1, 25, -1}}) {
        EXPECT_NEAR(d.read(off.cells, off.position, off.tone).xyz[1], 40.0, 1e-9)
            << off.cells << " cells, position " << off.position;
    }
}

// With an instrument's scatter: the white-point patch and the centres of both
// grids read the same panel centre; a 3x3 cell reads what the 5x5 cells
// around it give between them; neighbours read closer to each other than
// opposite corners do; and the series no longer read by their position's
// number: the 3x3 and 5x5 cells of one number read different whites, and the
// grey-to-white ratio differs over the 25 cells.
TEST(SimulatedDisplay, SeriesOfBothGridsReadOnePanel) {
    DisplayReadings d(SimulatedInstruments::Scatter::On);
    const double level = 6.0 * SimulatedInstruments::kLevelScatter;
    const SimReading patch = d.read(0, 0, 0);
    for (const int cells : {9, 25}) {
        const SimReading centre = d.read(cells, 0, 0);
        EXPECT_NEAR(centre.xyz[1] / patch.xyz[1], 1.0, level) << cells;
        EXPECT_NEAR(uvOf(centre)[0], uvOf(patch)[0], 8.0 * SimulatedInstruments::kChromaticityScatter) << cells;
        EXPECT_NEAR(uvOf(centre)[1], uvOf(patch)[1], 8.0 * SimulatedInstruments::kChromaticityScatter) << cells;
    }

    std::vector<SimReading> white5, grey5;
    for (int p = 0; p < 25; ++p) {
        white5.push_back(d.read(25, p, 0));
        grey5.push_back(d.read(25, p, 1));
    }
    // The 5x5 readings by row and column.
    std::array<std::array<const SimReading*, 5>, 5> byPlace{};
    for (int p = 0; p < 25; ++p) {
        const panel_test::Place at = panel_test::CellCentre(25, p);
        byPlace[static_cast<size_t>(std::lround((at.y - 0.1) / 0.2))]
               [static_cast<size_t>(std::lround((at.x - 0.1) / 0.2))] = &white5[static_cast<size_t>(p)];
    }
    int sameWhite = 0;
    for (int p = 0; p < 9; ++p) {
        SCOPED_TRACE(testing::Message() << "3x3 position " << p);
        const SimReading r = d.read(9, p, 0);
        // Between the four 5x5 cells around its place, weighed by distance.
        const panel_test::Place at = panel_test::CellCentre(9, p);
        const double fx = (at.x - 0.1) / 0.2, fy = (at.y - 0.1) / 0.2;
        const int c0 = std::min(3, static_cast<int>(fx)), r0 = std::min(3, static_cast<int>(fy));
        const double tx = fx - c0, ty = fy - r0;
        std::array<double, 3> between{};
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                const double w = (i ? ty : 1.0 - ty) * (j ? tx : 1.0 - tx);
                const SimReading& q = *byPlace[static_cast<size_t>(r0 + i)][static_cast<size_t>(c0 + j)];
                between[0] += w * q.xyz[1];
                between[1] += w * uvOf(q)[0];
                between[2] += w * uvOf(q)[1];
            }
        EXPECT_NEAR(r.xyz[1] / between[0], 1.0, 0.01);
        EXPECT_NEAR(uvOf(r)[0], between[1], 0.0004);
        EXPECT_NEAR(uvOf(r)[1], between[2], 0.0004);
        if (p > 0)
            sameWhite += std::lround(r.xyz[1]) == std::lround(white5[static_cast<size_t>(p)].xyz[1]);
    }
    EXPECT_LE(sameWhite, 2) << "3x3 cells that read the white of the 5x5 cell of their number";

    double nearest = 0.0;
    for (size_t r = 0; r < 5; ++r)
        for (size_t c = 0; c < 5; ++c) {
            if (c + 1 < 5)
                nearest = std::max(nearest, difference(*byPlace[r][c], *byPlace[r][c + 1], white5[0]));
            if (r + 1 < 5)
                nearest = std::max(nearest, difference(*byPlace[r][c], *byPlace[r + 1][c], white5[0]));
        }
    EXPECT_LT(nearest, difference(*byPlace[0][0], *byPlace[4][4], white5[0]));
    EXPECT_LT(nearest, difference(*byPlace[0][4], *byPlace[4][0], white5[0]));

    double lowest = 1.0, highest = 0.0;
    for (size_t p = 0; p < 25; ++p) {
        const double ratio = grey5[p].xyz[1] / white5[p].xyz[1];
        lowest = std::min(lowest, ratio);
        highest = std::max(highest, ratio);
    }
    EXPECT_GE(highest / lowest - 1.0, 0.02) << "the grey-to-white ratio over the 25 cells";
}

// A white-point calibration through the library reads the white centre, and
// a reading through the library is the patch the program shows.
TEST(SimulatedDisplay, TheLibraryReadsThePatchShown) {
    DisplayReadings d(SimulatedInstruments::Scatter::Off);
    d.sim.setProgramFolder(QStringLiteral("/opt/tessara"));
    ScopedLibraryBackend scope{d.sim};
    SimDevice& pro = d.sim.attach(SimulatedInstruments::kI1Pro64, d.pro);
    auto lib = LibraryRegistry::require<I1ProSdk>(QStringLiteral("/opt/tessara/i1Pro64"));
    const uint64_t* list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(lib->GetDevices(&list, &count), 0);
    const uint64_t h = list[0];
    ASSERT_EQ(lib->OpenDevice(h), 0);
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "EmissionSpot"), 0);
    ASSERT_EQ(lib->Calibrate(h), 0);
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_NEAR(pro.last.xyz[1], 160.0, 1e-9);
    d.shown = {2, 25, 24};
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_NEAR(pro.last.xyz[1], 160.0 * panel_test::Level(25, 24, 2), 1e-6);
}
