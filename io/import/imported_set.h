#pragma once
// The imported measurement set: what an import resets and fills in the
// shared state (GlobalVariables' sample arrays, spectral description, header
// facts and scale), in the order every import follows.

#include "io/import/sample_parsing.h"

#include <QString>

#include <vector>

namespace io {

// At the opener's entry: row length 0, interval 0, identifiers and names
// emptied.
void ResetSetForOpener();
// At a reader's entry: scale 1, condition and calibration standard empty,
// spectral start, end and interval 0.
void ResetSetForReader();
void SetSpectralRange(const SpectralRange& range);
SpectralRange CurrentSpectralRange();

// A parse request for the spectral range the header analysis stored.
ParseRequest RequestForStoredRange(const SampleColumns& columns, int countMode, int fieldCount,
                                   const QString& fileName);

// Stores the parsed samples in the arrays whose columns were in use; the
// other arrays keep what they held. The spectra of a large parse are given
// to the shared array, not copied: `samples` holds none after it.
void StoreSamples(ParsedSamples& samples);

// The stored sample names as the file wrote them (ParsedSamples::
// writtenNames): for a conversion that writes the names out again whole,
// "S1_minus_S2" as it stands. Empty when the last import read no names.
const std::vector<QString>& StoredWrittenNames();

// Per stored spectrum: the wavelength (nm) of its first field that held no
// usable number (io/import/spectrum_checks.h), 0 when every field did; empty when the last import read no spectra.
const std::vector<int>& StoredSpectralGaps();
// The spectral fields the last import read (start 0 when it read none): the
// stored spectra below and above them are copies of their first and last.
const SpectralRange& StoredSpectralFields();

// A window that has taken the spectra of a file into its own store (or
// all it needs of them) gives the shared spectra's room back, so that they
// are held once: the stored spectra are as before any import (the next
// import makes its array anew). The names and identifiers stay, as the
// reader left them.
void ReleaseStoredSpectra();

// Whether StoreSamples would write every array of values it fills over in
// its own memory (each already has the samples' shape) instead of making
// new ones; identifiers and names are always stored anew.
bool StoreKeepsArrays(const ParsedSamples& samples);

// The number of samples of the import: of the spectra when they were read,
// else of the three-value array when it was read, else of the four-value one.
int StoredSampleCount(const SampleColumns& columns);

// The input scale check of a successful parse: asks the scale question when
// spectra look like percent or Y looks like a 0..1 scale, and applies the
// factor chosen to the stored values. Data holding a value no scaling can
// make usable (not a number, or beyond io::kLargestUsableValue) is asked
// nothing: the window's checks refuse it; nor are 5 nm spectra opened by a
// window that takes 10 nm data only (io::TakenDataNote::RefusesFiveNm).
void RunScaleCheck(const QString& dataType, const QString& fileName);

}  // namespace io
