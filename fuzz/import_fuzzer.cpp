// Fuzz target of the two measurement-file readers: arbitrary bytes are
// decoded as the opener decodes a file and handed to the CGATS.17 reader and
// to the delimited-text reader, under either decimal separator, with the
// accepted types, count mode and scale answers taken from the first byte. A
// CGATS text is also written to a file and opened through the opener, which
// parses it as it reads it: both roads must leave the same import.
//
// With bit 0x40 of the first byte the text's data rows are repeated until the
// file spans more than two of the streamed reader's 256 kB pieces (its count
// of sets multiplied alike), so that a small input puts rows, fields, line
// ends and UTF-8 sequences across the pieces' boundaries; with bit 0x80 too,
// until the text is larger than the import keeps for the next file, so that
// the whole text's reader gives the rows' memory back as it passes them.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/import/file_reading.h"
#include "io/import/import_prompts.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"
#include "io/import/text_cleaning.h"
#include "import_support.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using fuzz::Outcome;
using fuzz::SilentPrompts;
using fuzz::Taken;
using fuzz::kTypeLists;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (control & 0x40)
        bytes = fuzz::StretchedRows(bytes, (control & 0x80) ? io::kKeptImportBufferBytes / 2 + io::kMeasurementReadPiece
                                                  : 2 * io::kMeasurementReadPiece + 4096);
    const std::optional<QString> text = io::DecodeMeasurementText(bytes);
    if (!text) return 0;

    SilentPrompts prompts;
    prompts.scaleAction = (control & 0x01) != 0;
    io::ScopedPrompts bound(prompts);
    text::ScopedDecimalSeparator separator((control & 0x02) ? u',' : u'.');
    const QStringList& types = kTypeLists[(control >> 2) & 0x03];
    const int countMode = (control >> 4) & 0x01;
    const bool askScale = (control & 0x20) != 0;

    // A CGATS file opened through the opener is parsed as it is read: the
    // file road must leave what the whole text's reader leaves. (No value
    // the import stores is NaN: a file's numbers read finite, infinite or 0.)
    const QString name = QStringLiteral("fuzz.txt");
    if (io::IndexOfIgnoringCase(*text, QLatin1String("BEGIN_DATA_FORMAT")) >= 0) {
        static QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // A file the disk could not take whole (a full disk) is no file of
        // the input's: the input is left out.
        bool onDisk = false;
        {
            QFile f(path);
            onDisk = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
        }
        if (!onDisk) return 0;
        prompts.keepLast = true;
        GlobalVariables::resetForTests();
        io::ResetSetForOpener();
        const Outcome whole = Taken(GlobalVariables::OpenCGATS_Custom(*text, name, countMode, types, askScale), prompts);
        GlobalVariables::resetForTests();
        prompts.last.clear();
        QString folderPath, fileName, baseName;
        const bool ok = GlobalVariables::OpenFile_Custom(QString(), folderPath, fileName, baseName, false, path,
                                                         countMode, types, askScale);
        if (!(Taken(ok, prompts) == whole)) __builtin_trap();
        prompts.keepLast = false;
    }

    GlobalVariables::resetForTests();
    if (GlobalVariables::OpenCGATS_Custom(*text, name, countMode, types, askScale)) {
        // A successful import is consistent: identifiers, when read, are as
        // many as the samples of one of the value arrays.
        namespace gv = GlobalVariables;
        const int ids = gv::Sample_IDarray.extent();
        if (ids != 0 && ids != gv::Sample_spectrumArray.extent(1) && ids != gv::TriArray.extent(1) &&
            ids != gv::QuadArray.extent(1))
            __builtin_trap();
        if (gv::spectrumBW != 0 && gv::spectrumBW != 5 && gv::spectrumBW != 10) __builtin_trap();
    }
    GlobalVariables::OpenTEXT_Custom(*text, name, countMode, types, askScale);
    return 0;
}
