/*
 * Gives the drivers their common ground: library paths in the program's folder, the handle of the
 * selected i1Pro library, and text exchange through fixed byte areas. A query fills the areas,
 * calls the library and returns its status; the caller then takes the answer from valueText.
 */
#include "instruments/driver_support.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/paths.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"

#include <QDir>
#include <QRegularExpression>

#include <cstring>

namespace instruments {

using platform::instrument_libs::I1ProSdk;
using platform::instrument_libs::LibraryRegistry;

QString ProgramLibraryPath(const QString& fileName) {
    return QDir(framework::Paths::get().ProgramFolder()).absoluteFilePath(fileName);
}

std::shared_ptr<I1ProSdk> I1ProLibrary(bool pro3) {
    return LibraryRegistry::require<I1ProSdk>(
        ProgramLibraryPath(pro3 ? QStringLiteral("i1Pro364") : QStringLiteral("i1Pro64")));
}

int64_t& I1ProHandle(bool pro3) { return pro3 ? GlobalVariables::i1Pro3_Handle : GlobalVariables::i1Pro2_Handle; }

namespace {
// Clearing first and copying at most 255 bytes leaves a zero byte at the end: a text of 300 bytes
// is cut to 255. The limit counts UTF-8 bytes, not characters.
void copyText(std::array<char, 256>& area, const QString& text) {
    area.fill(0);
    const QByteArray bytes = text.toUtf8().left(255);
    std::memcpy(area.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
}
}  // namespace

void OptionAreas::setKey(const QString& k) { copyText(key, k); }
void OptionAreas::setValue(const QString& v) { copyText(value, v); }

// The bounded length keeps the scan inside the area even when an answer fills all 256 bytes.
QString OptionAreas::valueText() const {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(strnlen(value.data(), value.size())));
}

int64_t OptionAreas::query(I1ProSdk& lib, uint64_t handle, const QString& k) {
    setKey(k);
    clearValue();
    setCapacity();
    return lib.GetOption(handle, key.data(), value.data(), capacity.data());
}

int64_t OptionAreas::write(I1ProSdk& lib, uint64_t handle, const QString& k, const QString& v) {
    setKey(k);
    setValue(v);
    return lib.SetOption(handle, key.data(), value.data());
}

QString FunctionNotFoundText(const std::exception& e) {
    return QStringLiteral("The instrument library cannot be used (%1).")
        .arg(QString::fromUtf8(e.what()));
}

// The pattern separates an answer of zero from no answer: "0", " -1" and ".5" pass, while an empty
// text or "none" gives nullopt.
std::optional<int64_t> StatusNumber(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    if (!leading.match(text).hasMatch())
        return std::nullopt;
    return text::TruncToInt64(text::Val(text));
}

void WaitCursor() { platform::CursorApi::get().SetCursor(platform::CursorShape::Wait); }
void StandardCursor() { platform::CursorApi::get().SetCursor(platform::CursorShape::Standard); }

}  // namespace instruments
