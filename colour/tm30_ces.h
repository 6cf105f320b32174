#pragma once
// Loaders of the two TM-30 colour evaluation sample tables: CES (TM-30-15)
// and CES3018 (TM-30-18), each 71 wavelengths (row i = 380 + 5·i nm) by 99
// samples (column s = CES s + 1), reflectance factors from 0 to 1.

namespace GlobalVariables {

// Every cell of CES from the compiled-in TM-30-15 values, row by row (all 99
// samples at 380 nm, then at 385 nm, ...). A table whose bounds were made
// smaller than (70, 98) throws tessara::OutOfBoundsException at the first
// missing cell; the cells copied before it keep their new values.
void load_TM3015_CES();

// The same for CES3018 with the TM-30-18 values.
void load_TM3018_CES();

}  // namespace GlobalVariables
