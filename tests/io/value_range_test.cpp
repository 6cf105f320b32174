// The range check every reading road shares: finite values of magnitude
// 1e9 at most pass; NaN, the infinities and larger magnitudes do not.

#include "instruments/reading_values.h"
#include "io/import/value_range.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

TEST(ValuesInRange, FiniteValuesUpToTheLimitPass) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> values;
        bool usable;
    } cases[] = {
        {{}, true},
        {{0.0, -0.0, 12.5, -3e-300, 1e9, -1e9}, true},
        {{1.0, 1.0000001e9}, false},
        {{1e100}, false},
        {{1e308}, false},
        {{-1e200, 2.0}, false},
        {{1.0, std::numeric_limits<double>::quiet_NaN()}, false},
        {{inf}, false},
        {{-inf, 0.0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io::ValuesInRange(c.values), c.usable) << (c.values.empty() ? 0.0 : c.values.back());
    // One rule for files, readings and typed spectra: a reading may not be
    // negative besides.
    for (const double v : {1e9, 1.0000001e9, -1.0, 0.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(instruments::UsableReadingValue(v), io::UsableValue(v) && v >= 0) << v;
}
