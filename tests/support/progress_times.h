#pragma once
// The progress window's times as the user sees them, stated here and not
// taken from the code under test: a road's window shows once its work has
// lasted 150 ms, a wait without a new count turns its bar into a busy bar
// after 120 ms, and the window it fills is drawn a hundred times a run at
// the most.

#include <QtGlobal>

namespace test_support {

inline constexpr qint64 kProgressShowsAfterMs = 150;
inline constexpr qint64 kProgressBusyAfterMs = 120;
inline constexpr qint64 kProgressFillsPerRun = 100;

}  // namespace test_support
