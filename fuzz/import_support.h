#pragma once
// What the fuzz targets of the measurement-file import share: prompts that
// answer the scale question as told and keep the last message, what an
// import leaves for the program to use (compared between two roads), the
// lists of accepted types an input chooses from, and the stretch of a
// text's data rows across the reader's pieces.

#include "colour/global_variables.h"
#include "io/import/import_prompts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace fuzz {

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

// What an import leaves for the program to use.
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

inline Outcome Taken(bool ok, const SilentPrompts& prompts) {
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

inline const QStringList kTypeLists[] = {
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
inline QByteArray StretchedRows(const QByteArray& bytes, qsizetype target) {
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

}  // namespace fuzz
