#pragma once
// GlobalVariables: the program's shared state, one namespace of inline
// variables with program lifetime, read and written by name by every window,
// tool and shared function. This header is the one include for the state and
// for the colour core's functions; other subsystems add their own functions
// to the namespace in their own headers.
//
// Kinds: Double double, Single float, Integer int (int64_t for handles, row
// identifiers and the packed OS version), Boolean bool, String QString,
// Color a 0xRRGGBB value, Date an optional QDateTime, arrays
// tessara::Array<element, dimensions> created with their declared upper
// bounds and bounds-checked on every access.
//
// First values: every array has its declared shape with zero or empty
// elements, every other property its zero value, except
// InstrumentCalRequired (true) and PrefMunsell_DeltaFormula ("CIEDE2000");
// winCaption is set by the application at start-up.

#include "colour/bounded_array.h"
#include "colour/state/colour_state.h"
#include "colour/state/instrument_state.h"
#include "colour/state/rgbvsrgb_state.h"
#include "colour/state/settings_state.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The DorAve instrument library's plug-in object, defined by the instrument
// drivers.
class DorAveMBS;

namespace GlobalVariables {

using tessara::Array;
using tessara::ColumnArray;
using tessara::OutOfBoundsException;

// A 32-bit RGB colour value, 0xRRGGBB.
using Color = std::uint32_t;
// A date and time, or none.
using Date = std::optional<QDateTime>;

#define TESSARA_GV_DECLARE_VALUE(type, name, first) inline type name = first;
#define TESSARA_GV_DECLARE_ARRAY(type, dims, name, ...) \
    inline Array<type, dims> name = Array<type, dims>(__VA_ARGS__);

TESSARA_STATE_COLOUR(TESSARA_GV_DECLARE_VALUE, TESSARA_GV_DECLARE_ARRAY)
TESSARA_STATE_RGBVSRGB(TESSARA_GV_DECLARE_VALUE, TESSARA_GV_DECLARE_ARRAY)
TESSARA_STATE_INSTRUMENTS(TESSARA_GV_DECLARE_VALUE, TESSARA_GV_DECLARE_ARRAY)
TESSARA_STATE_SETTINGS(TESSARA_GV_DECLARE_VALUE, TESSARA_GV_DECLARE_ARRAY)

#undef TESSARA_GV_DECLARE_VALUE
#undef TESSARA_GV_DECLARE_ARRAY

// Restores every property to its first value (the state before the
// program's main routine), for tests.
void resetForTests();

}  // namespace GlobalVariables

#include "colour/cct.h"
#include "colour/conversions.h"
#include "colour/data/reference_tables.h"
#include "colour/display_colour.h"
#include "colour/icc_profile.h"
#include "colour/realisable_colour.h"
#include "colour/preference_table.h"
