/*
 * Reads a delimited text file into the imported measurement set and tells the user through the
 * import's prompts when that fails. OpenTEXT_Custom turns exceptions into messages around
 * ReadText, which resets the set, has the text analysed, stores the spectral range, chooses the
 * data type and hands the rows to parseTEXT. The range has to be stored before the rows are
 * parsed, since parseTEXT is passed none. True comes back only once the samples are stored.
 */
#include "colour/global_variables.h"
#include "io/import/import_messages.h"
#include "io/import/import_progress.h"
#include "io/import/import_prompts.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"
#include "io/import/text_structure.h"

#include <exception>
#include <optional>

namespace GlobalVariables {

namespace {

void Show(const QString& text) { io::Prompts().showMessage(text); }

bool ReadText(const QString& fileText, const QString& fileName, int countMode,
              const QStringList& acceptedTypes, bool askScale) {
    io::ResetSetForReader();
    QString tail;
    // The text's analysis, and then its rows' parse, run beside the windows
    // while a progress is shown (io::RunAside).
    std::optional<io::TextStructure> s;
    // False here means a cancelled wait, which ends without a message; a refused text instead
    // leaves `s` empty and its reason in `tail`.
    if (!io::RunAside([&] { s = io::AnalyseDelimitedText(fileText, tail); })) return false;
    if (!s) {
        Show(io::FileError(fileName, tail));
        return false;
    }
    io::SetSpectralRange(s->range);

    const io::TextDataChoice choice = io::ChooseTextDataType(*s, acceptedTypes);
    if (choice.type == QLatin1String("UNKNOWN")) {
        Show(QStringLiteral("ERROR: There is no recognizable spectral data in this file.") + io::kCrLf +
             (s->unreadStep ? io::UnreadStepNote(s->unreadStep) + io::kCrLf : QString()) +
             (io::TakenDataNote::Current().isEmpty() ? QString() : io::AcceptedTypesNote(acceptedTypes) + io::kCrLf) +
             QStringLiteral("Import was cancelled."));
        return false;
    }
    QString message;
    // The -1 stands for triExtraColumn, which the header analysis does not look for.
    if (!parseTEXT(io::DelimitedDataRows(*s), QString(s->delimiter), s->fieldCount(), countMode,
                   s->idColumn, s->nameColumn, choice.firstSpectralColumn, choice.triColumn, -1,
                   choice.quadColumn, fileName, message)) {
        if (!message.isEmpty()) Show(message);  // empty: cancelled
        return false;
    }
    if (askScale) io::RunScaleCheck(choice.type, fileName);
    return true;
}

}  // namespace

bool OpenTEXT_Custom(const QString& fileText, const QString& fileName, int countMode,
                     const QStringList& acceptedTypes, bool askScale) {
    try {
        return ReadText(fileText, fileName, countMode, acceptedTypes, askScale);
    } catch (const io::ReadingThreadRefused& refused) {
        Show(io::ReadingRefusedReport(fileName, refused));
    } catch (const std::exception& e) {
        Show(io::ReaderErrorReport("OTC", fileName, e));
    }
    return false;
}

bool parseTEXT(const QString& dataRows, const QString& delimiter, int fieldCount, int countMode,
               int idColumn, int nameColumn, int firstSpectralColumn, int triColumn, int triExtraColumn,
               int quadColumn, const QString& fileName, QString& message) {
    const io::ParseRequest rq = io::RequestForStoredRange(
        {idColumn, nameColumn, firstSpectralColumn, triColumn, triExtraColumn, quadColumn}, countMode, fieldCount,
        fileName);
    io::ParsedSamples samples;
    const QChar d = delimiter.isEmpty() ? QChar(u'\t') : delimiter.front();
    bool parsed = false;
    if (!io::RunAside([&] { parsed = io::ParseTextRows(dataRows, d, rq, samples, message); })) {
        // ReadText takes an empty message as a cancelled import, so anything the parse had already
        // written must go.
        message.clear();  // cancelled
        return false;
    }
    if (!parsed) return false;
    // The samples are stored only after the whole parse has succeeded, so a refused or cancelled
    // one adds no rows to the set.
    io::StoreSamples(samples);
    return true;
}

}  // namespace GlobalVariables
