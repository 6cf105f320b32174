/*
 * Turns a CGATS file into a list of spectra through a chain of steps, each of which can end it
 * with a refusal text: read the file, look for the format keyword, analyse the structure, choose
 * spectral data, cut out the data rows, parse them and check each sample. The result is all or
 * nothing, so one bad spectrum refuses the whole file. The public function wraps the chain and
 * turns a thrown standard exception into a refusal as well.
 */
#include "io/import/spectra_file.h"

#include "io/import/cgats_structure.h"
#include "io/import/file_reading.h"
#include "io/import/import_messages.h"
#include "io/import/spectrum_checks.h"
#include "io/import/text_cleaning.h"

#include <QFileInfo>

#include <exception>

namespace io {

namespace {

// Failures found here leave through `refuse`, which fills `refusal` and yields the empty optional
// in one expression. Success leaves `refusal` as it was, and a cancelled read gives no value with
// an empty text, so a caller has to judge by the optional and not by the text.
std::optional<std::vector<FileSpectrum>> Read(const QString& path, const QString& fileName, QString& refusal) {
    const auto refuse = [&refusal](const QString& text) {
        refusal = text;
        return std::nullopt;
    };
    FileReadResult read = ReadMeasurementFile(path);
    switch (read.status) {
    case FileReadStatus::Ok:
        break;
    case FileReadStatus::NotRegular:
        return refuse(FileError(fileName, QStringLiteral(" > is not a regular file.")));
    case FileReadStatus::TooLarge:
        return refuse(FileError(fileName, QStringLiteral(" > is larger than %1 MB, too large for a measurement file.")
                                              .arg(kMaxMeasurementFileBytes / (1024 * 1024))));
    case FileReadStatus::NotText:
        return refuse(FileError(fileName, QStringLiteral(" > is not a text file.")));
    case FileReadStatus::OpenFailed:
    case FileReadStatus::ReadFailed:
        return refuse(FileError(fileName, QStringLiteral(" > cannot be read.")) +
                      (read.reason.isEmpty() ? QString() : kCrLf + read.reason));
    case FileReadStatus::Cancelled:
        return refuse(QString());  // the user cancelled: nothing to tell
    }
    if (IndexOfIgnoringCase(read.text, QLatin1String("BEGIN_DATA_FORMAT")) < 0)
        return refuse(FileError(fileName, QStringLiteral(" > is not a CGATS.17 file.")));

    QString tail;
    // The text is moved from here, so the keyword search above has to come first and `read.text`
    // must not be used below.
    std::optional<CgatsStructure> s = AnalyseCgats(NormaliseCgatsText(std::move(read.text)), tail);
    if (!s)
        return refuse(FileError(fileName, tail));
    if (ChooseCgatsDataType(*s, {QStringLiteral("spectrum")}).type != QLatin1String("spectrum"))
        return refuse(QStringLiteral("ERROR: The data type(s) in this file cannot be used by the program.") +
                      (s->unreadStep ? kCrLf + UnreadStepNote(s->unreadStep) : QString()) + kCrLf +
                      AcceptedTypesNote({QStringLiteral("spectrum")}));
    // A QStringView owns no characters: `s` has to stay alive and unchanged until the parse below
    // is done with the rows.
    const std::optional<QStringView> block = CgatsDataRows(*s);
    if (!block)
        return refuse(FileError(fileName, QStringLiteral(" > has no data.")));

    // What is not set keeps its default: countMode 0 accepts any number of samples from one up,
    // and giveBackReadRows stays off.
    ParseRequest rq;
    rq.columns.id = s->idColumn;
    rq.columns.name = s->nameColumn;
    rq.columns.firstSpectral = s->firstSpectralColumn;
    rq.range = s->range;
    rq.fieldCount = s->fieldCount();
    rq.fileName = fileName;
    ParsedSamples samples;
    QString message;
    if (!ParseCgatsRows(*block, rq, samples, message))
        return refuse(message);

    // Samples lie one behind the other in `spectra`: with 36 rows, sample 2 takes the elements 72
    // to 107.
    const size_t rows = static_cast<size_t>(samples.spectrumRows);
    std::vector<FileSpectrum> out(static_cast<size_t>(samples.count));
    for (int i = 0; i < samples.count; ++i) {
        FileSpectrum& f = out[static_cast<size_t>(i)];
        const size_t at = static_cast<size_t>(i);
        // A name wins over an id, and the size tests keep the index inside the arrays. With
        // neither column the first sample is called "Spectrum-1".
        f.name = rq.columns.name >= 0 && at < samples.names.size() ? samples.names[at]
                 : rq.columns.id >= 0 && at < samples.ids.size()   ? QString::number(samples.ids[at])
                                                                    : QStringLiteral("Spectrum-") + QString::number(i + 1);
        // A cell of no number is stored as 0, so only the gap entry tells it from a measured 0;
        // the values alone would not show it.
        if (at < samples.spectralGaps.size() && samples.spectralGaps[at] != 0) {
            // A number too large for any measurement is named as such; a
            // cell of no number (empty, a word, nan, inf) as holding none.
            const QString what =
                QStringLiteral(" > ") + UnusableCellText(samples.spectra.data() + at * rows, static_cast<int>(rows),
                                                         samples.spectralGaps[at]);
            return refuse(QStringLiteral("The spectrum < ") + f.name + what + kCrLf +
                          FileError(fileName, QStringLiteral(" > was not read.")));
        }
        f.interval = rq.range.interval;
        const auto first = samples.spectra.begin() + static_cast<std::ptrdiff_t>(at * rows);
        f.values.assign(first, first + static_cast<std::ptrdiff_t>(rows));
        // Below the lowest reflectance an import takes lies no light and
        // no reflectance: the import's refusal, in both words.
        for (size_t j = 0; j < rows; ++j)
            if (f.values[j] < kLowestFactor)
                return refuse(OutOfRangeText(fileName, f.values[j], 380 + static_cast<int>(j) * f.interval, i,
                                             f.name, SpectrumQuantity::ReflectanceOrRadiance));
    }
    return out;
}

}  // namespace

// The file name is taken outside the try block because the handler needs it too. Spectra gathered
// before an exception are dropped with the stack, so no partial list gets out.
std::optional<std::vector<FileSpectrum>> ReadCgatsSpectra(const QString& path, QString& refusal) {
    const QString fileName = QFileInfo(path).fileName();
    try {
        return Read(path, fileName, refusal);
    } catch (const std::exception& e) {
        refusal = ReaderErrorReport("OCC", fileName, e);
        return std::nullopt;
    }
}

}  // namespace io
