#pragma once
// The composers of the three measurement CGATS.17 files: a snapshot of what
// the window holds and the write time in, the whole file text out (lines
// ended by "\n"). They show nothing and change nothing but the shared
// chromaticity vectors that the ambient file's x, y conversion fills.
//
// Names of rows are CGATS strings (io/export/cgats_string.h); the other text
// values are quoted once (CgatsQuotedValue); numbers use "." in every locale.

#include "io/export/cgats_frame.h"

#include <QString>

#include <array>

namespace io {

// ---- the Graph window's data file ("Graph_Data") ------------------------------------

struct GraphFileSnapshot {
    std::array<QString, 2> title;  // GraphText(0), GraphText(1)
    std::array<QString, 2> name;   // GraphSampleName(0), (1)
    int mathOperation = 0;         // the selected graphMath radio, 0 "No operation"
    QString referenceName;         // GraphData(5)
    int listIndex = 0;             // GraphList's row
    QString illuminant;            // Graph_illSel's row text
    bool twoDegrees = true;        // GraphObserver(0)
    std::array<double, 3> phot{};
    std::array<int, 2> cct{};
    std::array<int, 2> cri{};
    std::array<QString, 2> criRef;
    std::array<std::array<double, 3>, 9> spaceData{};
    std::array<std::array<double, 36>, 4> spectrum{};
    CgatsInstrument instrument;
    QString uvFilter;  // Instrument_UVfilter
    double emissionLumCal2 = 0;
    int emissionCCT = 0;
};
// False while both sides are empty (their titles begin with "Sample").
bool GraphFileHasData(const GraphFileSnapshot& s);
inline const QString kGraphNoSample = QStringLiteral("Please acquire at least one sample.");
QString GraphDataFile(const GraphFileSnapshot& s, const CgatsWriteTime& written);

// ---- the Metamerism window's ambient illuminant file ("Ambient_Illuminant") --------

struct AmbientFileSnapshot {
    std::array<double, 36> spectrum{};   // AmbientSpectrum(i, k)
    std::array<double, 3> xyzWhite2{};   // Ambient_XYZwhite2(i, 0..2)
    double illuminance = 0;              // AmbientPhotometric(i)
    int cct = 0;
    int cri = 0;
    QString criRef;
    bool fromInstrument = false;
    CgatsInstrument instrument;
};
QString AmbientIlluminantFile(const AmbientFileSnapshot& s, const CgatsWriteTime& written);

// ---- the Metamerism window's measurement file ("MI-Measurements_CGATS") -----------

struct MetamerismFileSnapshot {
    std::array<bool, 2> holdsData{};  // the side's status oval is not red
    // MI_XYZ(component, condition, column): column 2 x side + illuminant.
    std::array<std::array<std::array<double, 4>, 3>, 3> xyz{};
    // MI_spectrumMx(wavelength, condition, side).
    std::array<std::array<std::array<double, 2>, 3>, 36> spectra{};
    bool m0Enabled = true;                  // MeasCondButton(0) enabled
    std::array<bool, 3> conditionOn{};      // MeasCondButton(0..2) values
    std::array<QString, 2> instrument;      // MI_Instrument
    std::array<QString, 2> serial;          // MI_Instrument_SN
    std::array<QString, 2> inputFileName;   // MI_InputFileName
};
// False while both status ovals are red.
bool MetamerismFileHasData(const MetamerismFileSnapshot& s);
inline const QString kMetamerismNoData = QStringLiteral("Please acquire at least one data set.");
QString MetamerismFile(const MetamerismFileSnapshot& s, const CgatsWriteTime& written);

}  // namespace io
