/*
 * Tests numbers up to the first unusable one; an empty span passes.
 */
#include "io/import/value_range.h"

#include <cmath>

namespace io {

bool ValuesInRange(std::span<const double> values) {
    for (const double v : values)
        if (!UsableValue(v))
            return false;
    return true;
}

}  // namespace io
