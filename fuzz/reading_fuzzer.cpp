// Fuzz target of the threaded file reading, in pieces: a file is opened
// through the opener with a progress installed, so that its bytes are read,
// decoded and (for a CGATS file) parsed on a reading thread of their own
// whose steps are relayed to this one, and the reader cuts it into pieces
// of the sizes the input chooses: the first piece just past the bytes that
// tell text from binary, every later one of 1 to 16 bytes, so that a
// boundary between two pieces falls at every byte of the text after the
// first piece (inside a UTF-8 sequence, between a CR and its LF, inside a
// tag, a field or a number, before and after a row's end), and a step is
// taken at each. The import must be the one the whole-text reader makes of
// the whole file's text, message included; a cancel at a step the input
// chooses ends it with no message.
//
// The first byte chooses the accepted types, count mode, scale answers and
// decimal separator as in the import target; the second moves the first
// boundary by up to 255 bytes; the third gives the later pieces' size (its
// low four bits, plus 1) and, with bit 0x80, a cancel at the step the
// fourth byte counts. A text shorter than the first piece has its rows (the
// CGATS data rows, or a delimited text's lines after its first) repeated
// until it reaches 512 bytes past it.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "import_support.h"
#include "io/import/file_reading.h"
#include "io/import/import_progress.h"
#include "io/import/import_prompts.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"
#include "io/import/text_cleaning.h"
#include "platform/seam.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The pieces the input chose.
class ChosenPieces final : public io::FileReadSeam {
public:
    ChosenPieces(qsizetype first, qsizetype later) : first_(first), later_(later) {}
    qsizetype FirstPiece() override { return first_; }
    qsizetype LaterPiece() override { return later_; }

private:
    qsizetype first_, later_;
};

// Takes every step; cancels at the `cancelAt`th (counted from 1; 0: none).
class CountingProgress final : public io::ImportProgress {
public:
    explicit CountingProgress(int cancelAt) : cancelAt_(cancelAt) {}
    void Begin(const QString&) override {}
    bool Step(io::ImportStage, qint64, qint64) override {
        if (cancelled_ || ++steps_ == cancelAt_)
            cancelled_ = true;
        return !cancelled_;
    }
    // A serve comes at moments of real time: it never cancels, so that
    // the outcome does not depend on the machine's speed.
    bool Wait() override { return !cancelled_; }
    bool Cancelled() const { return cancelled_; }

private:
    int cancelAt_;
    int steps_ = 0;
    bool cancelled_ = false;
};

// A delimited text's lines after its first repeated until the text is
// longer than `target` bytes.
QByteArray StretchedLines(const QByteArray& bytes, qsizetype target) {
    const qsizetype firstEnd = bytes.indexOf('\n');
    if (firstEnd < 0 || firstEnd + 1 >= bytes.size())
        return bytes;
    QByteArray body = bytes.mid(firstEnd + 1);
    if (!body.endsWith('\n'))
        body += '\n';
    QByteArray out = bytes.left(firstEnd + 1);
    while (out.size() <= target)
        out += body;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint8_t control = data[0];
    const qsizetype firstPiece = io::kLeastFirstReadPiece + data[1];
    const qsizetype laterPiece = 1 + (data[2] & 0x0F);
    const int cancelAt = (data[2] & 0x80) ? 1 + data[3] : 0;
    QByteArray bytes(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    const bool cgats = bytes.contains("BEGIN_DATA_FORMAT") || bytes.contains("begin_data_format");
    if (bytes.size() <= firstPiece) {
        const qsizetype target = firstPiece + 512;
        bytes = cgats ? fuzz::StretchedRows(bytes, target) : StretchedLines(bytes, target);
    }

    fuzz::SilentPrompts prompts;
    prompts.keepLast = true;
    prompts.scaleAction = (control & 0x01) != 0;
    io::ScopedPrompts bound(prompts);
    text::ScopedDecimalSeparator separator((control & 0x02) ? u',' : u'.');
    const QStringList& types = fuzz::kTypeLists[(control >> 2) & 0x03];
    const int countMode = (control >> 4) & 0x01;
    const bool askScale = (control & 0x20) != 0;

    static QTemporaryDir folder;
    const QString name = QStringLiteral("fuzz.txt");
    const QString path = folder.filePath(name);
    // A file the disk could not take whole (a full disk) is no file of the
    // input's: the input is left out.
    {
        QFile f(path);
        if (!(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush()))
            return 0;
    }

    // The whole file's text through the whole-text readers, as the opener
    // hands it to them.
    fuzz::Outcome whole;
    const std::optional<QString> text = io::DecodeMeasurementText(bytes);
    if (text) {
        GlobalVariables::resetForTests();
        io::ResetSetForOpener();
        const bool ok = io::IndexOfIgnoringCase(*text, QLatin1String("BEGIN_DATA_FORMAT")) >= 0
                            ? GlobalVariables::OpenCGATS_Custom(*text, name, countMode, types, askScale)
                            : GlobalVariables::OpenTEXT_Custom(*text, name, countMode, types, askScale);
        whole = fuzz::Taken(ok, prompts);
    }

    // The file through the opener, read aside in the chosen pieces.
    GlobalVariables::resetForTests();
    prompts.last.clear();
    const qsizetype messagesBefore = prompts.messages;
    ChosenPieces pieces(firstPiece, laterPiece);
    const platform::ScopedSeam<io::FileReadSeam> cut(pieces);
    CountingProgress progress(cancelAt);
    bool ok = false;
    {
        const io::ScopedImportProgress shown(progress);
        QString folderPath, fileName, baseName;
        ok = GlobalVariables::OpenFile_Custom(QString(), folderPath, fileName, baseName, false, path, countMode,
                                              types, askScale);
    }
    if (progress.Cancelled()) {
        // A cancel ends the import silently, whatever it had read.
        if (ok || prompts.messages != messagesBefore) __builtin_trap();
        return 0;
    }
    // A file that is no text is refused as one; any other read is the
    // whole text's.
    if (!text) {
        if (ok || !prompts.last.endsWith(QStringLiteral(" > is not a text file.\r\nImport was cancelled.")))
            __builtin_trap();
        return 0;
    }
    if (!(fuzz::Taken(ok, prompts) == whole)) __builtin_trap();
    return 0;
}
