#include "io/import/imported_set.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/import/file_reading.h"
#include "io/import/import_messages.h"
#include "io/import/import_progress.h"
#include "io/import/scale_dialog.h"
#include "io/import/value_range.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace io {

namespace gv = GlobalVariables;

namespace {
std::vector<QString>& WrittenNames() {
    static std::vector<QString> names;
    return names;
}

std::vector<int>& SpectralGaps() {
    static std::vector<int> gaps;
    return gaps;
}

SpectralRange& SpectralFields() {
    static SpectralRange range;
    return range;
}

// The identifier and name arrays an import empties, kept (the names
// emptied too) up to kKeptImportBufferBytes, so that the next import of as
// many samples fills them again instead of making and clearing new ones.
gv::Array<int64_t, 1>& SpareIds() {
    static gv::Array<int64_t, 1> ids(-1);
    return ids;
}
gv::Array<QString, 1>& SpareNames() {
    static gv::Array<QString, 1> names(-1);
    return names;
}

template <class T>
void Park(gv::Array<T, 1>& array, gv::Array<T, 1>& spare) {
    const int n = array.extent();
    if (n > 0 && qsizetype(n) * qsizetype(sizeof(T)) <= kKeptImportBufferBytes) {
        spare = std::move(array);
        if constexpr (std::is_same_v<T, QString>)
            for (int i = 0; i < n; ++i) spare(i) = QString();
    }
    array = gv::Array<T, 1>(-1);
}

// An array of `n` elements for `array`: the spare one when it has that
// many, else a new one.
template <class T>
void Renew(gv::Array<T, 1>& array, gv::Array<T, 1>& spare, int n) {
    if (spare.extent() == n) {
        array = std::move(spare);
        spare = gv::Array<T, 1>(-1);
    } else {
        array = gv::Array<T, 1>(n - 1);
    }
}
}  // namespace

const std::vector<int>& StoredSpectralGaps() { return SpectralGaps(); }

const SpectralRange& StoredSpectralFields() { return SpectralFields(); }

const std::vector<QString>& StoredWrittenNames() { return WrittenNames(); }

void ResetSetForOpener() {
    gv::SampleSet_RowLength = 0;
    gv::spectrumBW = 0;
    Park(gv::Sample_IDarray, SpareIds());
    Park(gv::Sample_NameArray, SpareNames());
    SpectralGaps().clear();
    SpectralFields() = {};
    WrittenNames().clear();
}

void ReleaseStoredSpectra() {
    const bool large = qsizetype(gv::Sample_spectrumArray.count() * sizeof(double)) > kKeptImportBufferBytes;
    gv::Sample_spectrumArray = gv::ColumnArray<double>(35, 0);
    std::vector<int>().swap(SpectralGaps());
    // The spectra of a file read beside the windows were made on the
    // reading's thread: their room goes back to the system, not to that
    // thread's free memory, where nothing else would use it.
    if (large) ReturnFreedMemory();
}

void ResetSetForReader() {
    gv::InputDataScale = 1.0;
    gv::MeasCondTag.clear();
    gv::DEVCALSTD.clear();
    gv::spectrumStart = 0;
    gv::spectrumEnd = 0;
    gv::spectrumBW = 0;
}

void SetSpectralRange(const SpectralRange& r) {
    gv::spectrumStart = r.start;
    gv::spectrumBW = r.interval;
    gv::spectrumEnd = r.end;
}

SpectralRange CurrentSpectralRange() {
    return SpectralRange{gv::spectrumStart, gv::spectrumEnd, gv::spectrumBW};
}

ParseRequest RequestForStoredRange(const SampleColumns& columns, int countMode, int fieldCount,
                                   const QString& fileName) {
    ParseRequest rq;
    rq.columns = columns;
    rq.range = CurrentSpectralRange();
    rq.countMode = countMode;
    rq.fieldCount = fieldCount;
    rq.fileName = fileName;
    return rq;
}

namespace {

bool Fits(const gv::Array<double, 2>& array, int width, int n) {
    return array.extent(0) == width && array.extent(1) == n;
}
bool Fits(const gv::ColumnArray<double>& array, int width, int n) {
    return array.extent(0) == width && array.extent(1) == n;
}

// Values k of sample i stand at [i * width + k]; the array is (k, sample).
// An array of the same shape is written over in its own memory. The values
// are turned in runs of samples that stay in the cache, so that a large set
// is read once rather than once for each k.
void StoreGroup(gv::Array<double, 2>& array, const std::vector<double>& values, int width, int n) {
    if (!Fits(array, width, n)) array = gv::Array<double, 2>(width - 1, n - 1);
    constexpr int kRun = 256;
    const double* in = values.data();
    for (int i0 = 0; i0 < n; i0 += kRun) {
        const int i1 = std::min(n, i0 + kRun);
        for (int k = 0; k < width; ++k) {
            double* row = array.block(k);
            for (int i = i0; i < i1; ++i) row[i] = in[size_t(i) * size_t(width) + size_t(k)];
        }
    }
}

// The spectra lie sample after sample in the parse and in the array alike.
// An array of the same shape is written over in its own memory; a large
// parse gives its memory to the array instead of being copied, so that the
// spectra are never held twice; a small one is copied and its room kept
// for the next file.
void StoreSpectra(gv::ColumnArray<double>& array, std::vector<double>& values, int width, int n) {
    const size_t count = size_t(width) * size_t(n);
    if (Fits(array, width, n)) {
        std::copy_n(values.data(), count, array.data());
    } else if (qsizetype(values.capacity() * sizeof(double)) > kKeptImportBufferBytes) {
        EndLargePages(values.data(), values.data() + values.capacity());
        array = gv::ColumnArray<double>::Adopt(std::move(values), width, n);
        values = std::vector<double>();
    } else {
        array = gv::ColumnArray<double>(width - 1, n - 1);
        std::copy_n(values.data(), count, array.data());
    }
}

}  // namespace

void StoreSamples(ParsedSamples& s) {
    const int n = s.count;
    if (s.columns.firstSpectral >= 0) {
        SpectralGaps() = s.spectralGaps;
        SpectralFields() = s.range;
    } else {
        SpectralGaps().clear();
        SpectralFields() = {};
    }
    // The windows are drawn between the groups of a large file (a Cancel
    // pressed there is taken once the reading is done).
    if (s.columns.id >= 0) {
        Renew(gv::Sample_IDarray, SpareIds(), n);
        for (int i = 0; i < n; ++i) gv::Sample_IDarray(i) = s.ids[size_t(i)];
    }
    if (s.columns.name >= 0) {
        Renew(gv::Sample_NameArray, SpareNames(), n);
        for (int i = 0; i < n; ++i) gv::Sample_NameArray(i) = s.names[size_t(i)];
        WrittenNames() = s.writtenNames;
        WaitStep();
    }
    if (s.columns.firstSpectral >= 0) StoreSpectra(gv::Sample_spectrumArray, s.spectra, s.spectrumRows, n);
    WaitStep();
    if (s.columns.tri >= 0) StoreGroup(gv::TriArray, s.tri, 3, n);
    if (s.columns.triExtra >= 0) StoreGroup(gv::TriArrayExtra, s.triExtra, 3, n);
    if (s.columns.quad >= 0) StoreGroup(gv::QuadArray, s.quad, 4, n);
}

bool StoreKeepsArrays(const ParsedSamples& s) {
    const int n = s.count;
    return (s.columns.firstSpectral < 0 || Fits(gv::Sample_spectrumArray, s.spectrumRows, n)) &&
           (s.columns.tri < 0 || Fits(gv::TriArray, 3, n)) &&
           (s.columns.triExtra < 0 || Fits(gv::TriArrayExtra, 3, n)) &&
           (s.columns.quad < 0 || Fits(gv::QuadArray, 4, n));
}

int StoredSampleCount(const SampleColumns& c) {
    if (c.firstSpectral >= 0) return gv::Sample_spectrumArray.extent(1);
    if (c.tri >= 0) return gv::TriArray.extent(1);
    return gv::QuadArray.extent(1);
}

namespace {

double MeanOfRow(const gv::Array<double, 2>& array, int row) {
    const int n = array.extent(1);
    if (n == 0) return 0.0;
    const double* values = array.block(row);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += values[i];
    return sum / n;
}
double MeanOfRow(const gv::ColumnArray<double>& array, int row) {
    const int n = array.extent(1);
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += array(row, i);
    return sum / n;
}

// True when a row of `array` from `firstRow` to `lastRow` holds a value no
// scaling can make usable: the import refuses such data, and asks nothing
// about its scale first.
bool HoldsUnusable(const gv::Array<double, 2>& array, int firstRow, int lastRow) {
    const int n = array.extent(1);
    for (int j = firstRow; j <= lastRow && j < array.extent(0); ++j) {
        const double* values = array.block(j);
        for (int i = 0; i < n; ++i)
            if (!UsableValue(values[i])) return true;
    }
    return false;
}
bool HoldsUnusable(const gv::ColumnArray<double>& array, int firstRow, int lastRow) {
    const int n = array.extent(1);
    const int last = std::min(lastRow, array.extent(0) - 1);
    for (int i = 0; i < n; ++i) {
        const double* values = array.column(i);
        for (int j = firstRow; j <= last; ++j)
            if (!UsableValue(values[j])) return true;
    }
    return false;
}

void ScaleRows(gv::Array<double, 2>& array, int firstRow, int lastRow, double factor) {
    const int n = array.extent(1);
    for (int j = firstRow; j <= lastRow; ++j) {
        double* values = array.block(j);
        for (int i = 0; i < n; ++i) values[i] *= factor;
    }
}
void ScaleRows(gv::ColumnArray<double>& array, int firstRow, int lastRow, double factor) {
    const int n = array.extent(1);
    if (lastRow >= array.extent(0)) tessara::ThrowIndexOutOfBounds(lastRow, array.ubound(0));
    for (int i = 0; i < n; ++i) {
        double* values = array.column(i);
        for (int j = firstRow; j <= lastRow; ++j) values[j] *= factor;
    }
}

}  // namespace

void RunScaleCheck(const QString& type, const QString& fileName) {
    const auto is = [&type](const char* name) { return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("spectrum")) {
        // A 5 nm file is refused by a window that takes 10 nm data only, once
        // it is read: no question about its scale first.
        if (gv::spectrumBW == 5 && TakenDataNote::RefusesFiveNm()) return;
        const int band = gv::spectrumBW == 5 ? 2 : 1;
        const std::vector<int>& gaps = StoredSpectralGaps();
        const bool unusable = std::any_of(gaps.begin(), gaps.end(), [](int nm) { return nm != 0; }) ||
                              HoldsUnusable(gv::Sample_spectrumArray, 0, 35 * band);
        if (!unusable && MeanOfRow(gv::Sample_spectrumArray, 18 * band) > 1.0) {
            GlobalVariables::SelectScaleDialog(fileName, type, gv::InputDataScale);
            if (gv::InputDataScale != 1.0) ScaleRows(gv::Sample_spectrumArray, 0, 35 * band, gv::InputDataScale);
        }
    } else if (is("XYZ")) {
        if (!HoldsUnusable(gv::TriArray, 0, 2) && MeanOfRow(gv::TriArray, 1) <= 1.0) {
            GlobalVariables::SelectScaleDialog(fileName, type, gv::InputDataScale);
            if (gv::InputDataScale != 1.0) ScaleRows(gv::TriArray, 0, 2, gv::InputDataScale);
        }
    } else if (is("xyY")) {
        if (!HoldsUnusable(gv::TriArray, 0, 2) && MeanOfRow(gv::TriArray, 2) <= 1.0) {
            GlobalVariables::SelectScaleDialog(fileName, type, gv::InputDataScale);
            if (gv::InputDataScale != 1.0) ScaleRows(gv::TriArray, 2, 2, gv::InputDataScale);
        }
    }
}

}  // namespace io
