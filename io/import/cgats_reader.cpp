#include "colour/global_variables.h"
#include "io/import/cgats_stream.h"
#include "io/import/cgats_structure.h"
#include "io/import/file_reading.h"
#include "io/import/import_messages.h"
#include "io/import/import_progress.h"
#include "io/import/import_prompts.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"

#include <exception>
#include <optional>
#include <utility>

namespace GlobalVariables {

namespace {

void Show(const QString& text) { io::Prompts().showMessage(text); }

// The spectral range and the header's keywords of an analysed file.
void TakeHeader(const io::CgatsStructure& s) {
    io::SetSpectralRange(s.range);
    const io::CgatsHeaderFacts facts = io::ReadCgatsHeader(s.headerText());
    SampleSet_RowLength = facts.rowLength;
    if (facts.instrumentSN) Instrument_SN = *facts.instrumentSN;
    MeasCondTag = facts.measurementCondition;
    DEVCALSTD = facts.deviceCalibrationStandard;
}

// A successful parse: the samples are stored, the scale question asked and
// the chart's layout settled.
void TakeSamples(const io::CgatsStructure& s, const io::CgatsDataChoice& choice, const io::SampleColumns& columns,
                 const QString& fileName, bool askScale) {
    io::StoreSamples(io::ReusedParsedSamples());
    if (askScale) io::RunScaleCheck(choice.type, fileName);
    io::WaitStep();

    const int n = io::StoredSampleCount(columns);
    QString chart = s.chartType;
    const auto chartIs = [&chart](const char* name) {
        return chart.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (n == 1485) {
        chart = QStringLiteral("ECI2002");
    } else if (n == 1617 && !chartIs("IT8.7/4") && !chartIs("LOGO_IS126422") && !chartIs("IS126422") &&
               !chartIs("TC1617") && !chartIs("IT8.7/5")) {
        chart = QStringLiteral("IT8.7/4");
    }
    if (SampleSet_RowLength == 0) {
        if (chartIs("ECI2002") || chartIs("IT8.7/4") || chartIs("LOGO_IS126422") || chartIs("IS126422"))
            SampleSet_RowLength = 33;
        else if (chartIs("TC1617") || chartIs("IT8.7/5"))
            SampleSet_RowLength = 49;
    }
}

bool ReadCgats(QString fileText, const QString& fileName, int countMode,
               const QStringList& acceptedTypes, bool askScale) {
    io::ResetSetForReader();
    QString tail;
    // The passes over the whole text, and then its rows' parse, run beside
    // the windows while a progress is shown (io::RunAside).
    std::optional<io::CgatsStructure> s;
    std::optional<QStringView> block;
    if (!io::RunAside([&] {
            s = io::AnalyseCgats(io::NormaliseCgatsText(std::move(fileText)), tail);
            if (s) block = io::CgatsDataRows(*s);
        })) {
        if (s) io::KeepTextBuffer(std::move(s->text));
        return false;
    }
    if (!s) {
        Show(io::FileError(fileName, tail));
        return false;
    }
    TakeHeader(*s);

    const io::CgatsDataChoice choice = io::ChooseCgatsDataType(*s, acceptedTypes);
    if (choice.type == QLatin1String("UNKNOWN")) {
        // A spectral step the program does not read is named: it is the cause.
        // What the file should have held follows: the window's own types.
        Show(QStringLiteral("ERROR: The data type(s) in this file cannot be used by the program.") +
             (s->unreadStep ? io::kCrLf + io::UnreadStepNote(s->unreadStep) : QString()) +
             (acceptedTypes.isEmpty() ? QString() : io::kCrLf + io::AcceptedTypesNote(acceptedTypes)));
        return false;
    }
    if (!block) {
        Show(io::FileError(fileName, QStringLiteral(" > has no data.")));
        io::KeepTextBuffer(std::move(s->text));
        return false;
    }
    const io::SampleColumns columns = io::CgatsSampleColumns(*s, choice);
    io::ParseRequest rq = io::RequestForStoredRange(columns, countMode, s->fieldCount(), fileName);
    // A text too large to be kept for the next file is read once: the parse
    // gives its rows' memory back as it passes them.
    rq.giveBackReadRows =
        s->text.isDetached() && s->text.capacity() * qsizetype(sizeof(QChar)) > io::kKeptImportBufferBytes;
    io::ParsedSamples& samples = io::ReusedParsedSamples();
    QString message;
    bool parsed = false;
    const bool went = io::RunAside([&] { parsed = io::ParseCgatsRows(*block, rq, samples, message); });
    if (!went || !parsed) {
        io::KeepTextBuffer(std::move(s->text));
        if (went && !message.isEmpty()) Show(message);  // empty: cancelled
        return false;
    }
    // The text's buffer is kept for the next file when the samples go into
    // arrays that are already there; a store that needs new ones gets the
    // text's memory instead, so that the text and the parsed and stored
    // values are never all held at once.
    if (io::StoreKeepsArrays(samples)) io::KeepTextBuffer(std::move(s->text));
    else io::ReleaseLargeText(s->text);
    TakeSamples(*s, choice, columns, fileName, askScale);
    return true;
}

// The same steps for a file whose rows were parsed as it was read: the
// analysis and the data type were settled on its first piece.
bool FinishStreamed(io::CgatsFileStream& stream, const QString& fileName, bool askScale) {
    io::ResetSetForReader();
    TakeHeader(stream.Structure());
    QString message;
    if (!stream.Parsed(message)) {
        Show(message);
        return false;
    }
    TakeSamples(stream.Structure(), stream.Choice(), stream.Columns(), fileName, askScale);
    return true;
}

// Runs a read of the file's samples: a failure inside it is reported as the
// reader's, and the parsed arrays of a big file are given back either way.
template <class Read>
bool Reported(const QString& fileName, Read read) {
    bool ok = false;
    try {
        ok = read();
    } catch (const io::ReadingThreadRefused& refused) {
        Show(io::ReadingRefusedReport(fileName, refused));
    } catch (const std::exception& e) {
        Show(io::ReaderErrorReport("OCC", fileName, e));
    }
    io::ReleaseIfLarge(io::ReusedParsedSamples());
    io::WaitStep();
    return ok;
}

}  // namespace

bool FinishStreamedCGATS(io::CgatsFileStream& stream, const QString& fileName, bool askScale) {
    return Reported(fileName, [&] { return FinishStreamed(stream, fileName, askScale); });
}

bool OpenCGATS_Custom(QString fileText, const QString& fileName, int countMode,
                      const QStringList& acceptedTypes, bool askScale) {
    return Reported(fileName,
                    [&] { return ReadCgats(std::move(fileText), fileName, countMode, acceptedTypes, askScale); });
}

bool parseCGATS(QString dataBlock, int countMode, int idColumn, int nameColumn,
                int firstSpectralColumn, int triColumn, int triExtraColumn, int quadColumn,
                const QString& fileName, QString& message, int fieldCount) {
    const io::ParseRequest rq = io::RequestForStoredRange(
        {idColumn, nameColumn, firstSpectralColumn, triColumn, triExtraColumn, quadColumn}, countMode, fieldCount,
        fileName);
    io::ParsedSamples& samples = io::ReusedParsedSamples();
    const bool parsed = io::ParseCgatsRows(dataBlock, rq, samples, message);
    if (parsed) {
        dataBlock = QString();
        io::StoreSamples(samples);
    }
    io::ReleaseIfLarge(samples);
    return parsed;
}

}  // namespace GlobalVariables
