#pragma once
// The fills of Planckian tables, which the nearest-entry search of cct.h
// counts: it keeps what it built from the tables it read and trusts it, for a
// table of the same storage and size, until the next fill.

namespace colour {

// Tells the search that the entries of a table were written (a fill;
// FillCCTuvTable counts as one). A table written otherwise (built by hand,
// copied into, edited in place) is searched as written only after this call.
void PlanckianTableWritten();

}  // namespace colour
