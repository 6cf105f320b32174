// Fuzz target of the two measurement-file readers: arbitrary bytes are
// decoded as the opener decodes a file and handed to the CGATS.17 reader and
// to the delimited-text reader, under either decimal separator, with the
// accepted types, count mode and scale answers taken from the first byte.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/import/file_reading.h"
#include "io/import/import_prompts.h"
#include "io/import/measurement_import.h"

#include <QByteArray>
#include <QStringList>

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
    void showMessage(const QString& text) override { messages += text.size(); }
    qsizetype messages = 0;
};

const QStringList kTypeLists[] = {
    {QStringLiteral("spectrum")},
    {QStringLiteral("XYZ"), QStringLiteral("xyY")},
    {QStringLiteral("spectrum"), QStringLiteral("XYZ"), QStringLiteral("xyY"), QStringLiteral("L*a*b*"),
     QStringLiteral("L*C*h"), QStringLiteral("UCS"), QStringLiteral("RGB"), QStringLiteral("CMYK")},
    {QStringLiteral("CMYK"), QStringLiteral("L*C*h")},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const std::optional<QString> text = io::DecodeMeasurementText(bytes);
    if (!text) return 0;

    SilentPrompts prompts;
    prompts.scaleAction = (control & 0x01) != 0;
    io::ScopedPrompts bound(prompts);
    text::ScopedDecimalSeparator separator((control & 0x02) ? u',' : u'.');
    const QStringList& types = kTypeLists[(control >> 2) & 0x03];
    const int countMode = (control >> 4) & 0x01;
    const bool askScale = (control & 0x20) != 0;

    GlobalVariables::resetForTests();
    const QString name = QStringLiteral("fuzz.txt");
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
