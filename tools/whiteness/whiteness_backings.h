#pragma once
// The backing checks and the UV filter without the window: the black
// backing's density level and uniformity, the white backing's chroma,
// lightness and reflectance check points, the filter's transmission derived
// from the white backing read with and without it, and the UV-filter file's
// text.

#include "tools/whiteness/whiteness_results.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <array>

namespace wh {

// A backing's verdict: the text of its label and whether it fails (red).
struct BlackVerdict {
    double average = 0.0;  // Davg over 400 to 700 nm
    double range = 0.0;    // 100 x (Dmax - Dmin) / Davg, with its sign
    QString text;
    bool failed = false;
};
// Densities log10(1 / R) at the 31 points 400 to 700 nm (6.0 where R is 0
// or less); Davg below 1.3 is LOW, above 1.7 HIGH; a range above 5 % HIGH.
BlackVerdict BlackBacking(const Spectrum& R);
// The verdict of a black backing's Davg and range.
BlackVerdict BlackVerdictOf(double average, double range);

struct WhiteVerdict {
    std::array<Triple, 8> points{};  // nm, minimum, measured
    int low = 0;                     // points below their minimum
    QString text;
    bool failed = false;
};
// C* above 3 is HIGH; L* above 97 is HIGH and replaces the reflectance
// check; otherwise each of the eight check points below its minimum counts.
WhiteVerdict WhiteBacking(const Triple& lab, const Triple& lch, const Spectrum& R);

// The filter's transmission: the reading through it over the white backing
// divided by the white backing. Where the backing reads 0 or less, or the
// ratio is not a finite number, the transmission is 0.
Spectrum FilterTransmission(const Spectrum& throughFilter, const Spectrum& whiteBacking);

// What the UV-filter file says of the instrument.
QString FilterModelText(const QString& code, const QString& prefInstrument);
QString FilterCodeText(const QString& code, const QString& uvFilter);

struct FilterFile {
    bool fromInstrument = false;  // the instrument block (A) instead of "Unknown" (B)
    QString code;                 // InstrumentNameInternal
    QString uvFilter;             // Instrument_UVfilter
    QString serial;               // Instrument_SN
    QString prefInstrument;
    Spectrum values{};
    QDate date;
    QString time;                 // the system's long time, without its zone
    QChar separator = u'.';       // the decimal separator of the values
};
// The whole CGATS.17 text of a UV-filter file, lines ended "\n".
QString FilterFileText(const FilterFile& f);

}  // namespace wh
