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

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

class SilentPrompts final : public io::ImportPrompts {
public:
    bool scaleAction = false;
    std::optional<QString> chooseOpenFile(const io::OpenFileRequest&) override { return std::nullopt; }
    io::ScaleAnswer askScale(const io::ScaleQuestion&) override {
        return scaleAction ? io::ScaleAnswer::Action : io::ScaleAnswer::NoChange;
    }
    void showMessage(const QString& text) override {
        messages += text.size();
        if (keepLast) last = text;
    }
    qsizetype messages = 0;
    bool keepLast = false;
    QString last;
};

// What a CGATS import leaves for the program to use.
struct Outcome {
    bool ok = false;
    QString message;
    GlobalVariables::ColumnArray<double> spectra;
    GlobalVariables::Array<double, 2> tri, quad;
    GlobalVariables::Array<int64_t, 1> ids;
    GlobalVariables::Array<QString, 1> names;
    int range[3] = {0, 0, 0};
    int rowLength = 0;
    QString serial, condition, standard;
    double scale = 0;

    bool operator==(const Outcome&) const = default;
};

Outcome Taken(bool ok, const SilentPrompts& prompts) {
    namespace gv = GlobalVariables;
    Outcome o;
    o.ok = ok;
    o.message = prompts.last;
    o.spectra = gv::Sample_spectrumArray;
    o.tri = gv::TriArray;
    o.quad = gv::QuadArray;
    o.ids = gv::Sample_IDarray;
    o.names = gv::Sample_NameArray;
    o.range[0] = gv::spectrumStart;
    o.range[1] = gv::spectrumEnd;
    o.range[2] = gv::spectrumBW;
    o.rowLength = gv::SampleSet_RowLength;
    o.serial = gv::Instrument_SN;
    o.condition = gv::MeasCondTag;
    o.standard = gv::DEVCALSTD;
    o.scale = gv::InputDataScale;
    return o;
}

const QStringList kTypeLists[] = {
    {QStringLiteral("spectrum")},
    {QStringLiteral("XYZ"), QStringLiteral("xyY")},
    {QStringLiteral("spectrum"), QStringLiteral("XYZ"), QStringLiteral("xyY"), QStringLiteral("L*a*b*"),
     QStringLiteral("L*C*h"), QStringLiteral("UCS"), QStringLiteral("RGB"), QStringLiteral("CMYK")},
    {QStringLiteral("CMYK"), QStringLiteral("L*C*h")},
};

// The data rows between BEGIN_DATA and END_DATA repeated until the text is
// longer than `target` bytes; NUMBER_OF_SETS, where it is
// a plain count, counts the rows written. Bytes without such a data block
// are kept as they are.
QByteArray Stretched(const QByteArray& bytes, qsizetype target) {
    qsizetype begin = -1;
    for (qsizetype at = bytes.indexOf("BEGIN_DATA"); at >= 0; at = bytes.indexOf("BEGIN_DATA", at + 1))
        if (at + 10 == bytes.size() || bytes[at + 10] != '_') {
            begin = at;
            break;
        }
    if (begin < 0)
        return bytes;
    const qsizetype lineEnd = bytes.indexOf('\n', begin);
    if (lineEnd < 0)
        return bytes;
    const qsizetype rows = lineEnd + 1;
    const qsizetype end = bytes.indexOf("END_DATA", rows);
    if (end <= rows)
        return bytes;
    const QByteArray body = bytes.mid(rows, end - rows);
    const qsizetype times = std::max<qsizetype>(1, (target - bytes.size()) / body.size() + 2);
    QByteArray out = bytes.left(rows);
    out.reserve(bytes.size() + body.size() * times);
    for (qsizetype k = 0; k < times; ++k)
        out += body;
    out += bytes.mid(end);
    // The count of sets, when it is one.
    const qsizetype key = out.indexOf("NUMBER_OF_SETS");
    if (key >= 0 && key < rows) {
        qsizetype from = key + 14;
        while (from < rows && (out[from] == ' ' || out[from] == '\t'))
            ++from;
        qsizetype to = from;
        while (to < rows && out[to] >= '0' && out[to] <= '9' && to - from < 9)
            ++to;
        bool ok = false;
        const qlonglong n = out.mid(from, to - from).toLongLong(&ok);
        if (ok && to > from)
            out.replace(from, to - from, QByteArray::number(n * times));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (control & 0x40)
        bytes = Stretched(bytes, (control & 0x80) ? io::kKeptImportBufferBytes / 2 + io::kMeasurementReadPiece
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
