#pragma once
// Helpers shared by the instrument drivers: the option exchange areas of the
// i1Pro libraries, loading the libraries from the program's folder, text
// comparison, and the texts every driver uses.

#include "platform/instrument_libs/i1pro_sdk.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace instruments {

// The platform's line ending, used in every multi-line message.
inline const QString kEOL = QStringLiteral("\n");

// Text equality of the program: letter case ignored.
inline bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
inline bool HasText(const QString& text, const QString& part) {
    return text.contains(part, Qt::CaseInsensitive);
}

// The library `fileName` from the program's own folder, as its typed
// interface; raises FunctionNotFound when it is not there.
std::shared_ptr<platform::instrument_libs::I1ProSdk> I1ProLibrary(bool pro3);
// The handle of the connected instrument of that library (the i1Pro 3's or
// the i1Pro 2's), as the connection stores it.
int64_t& I1ProHandle(bool pro3);
QString ProgramLibraryPath(const QString& fileName);

// The three option areas of one call: a 256-byte key, a 256-byte value and
// an 8-byte capacity cell whose first 4 bytes hold the value area's size.
struct OptionAreas {
    std::array<char, 256> key{};
    std::array<char, 256> value{};
    std::array<uint32_t, 2> capacity{};

    void setKey(const QString& k);
    void setValue(const QString& v);
    // The value area is cleared before every query, so that a query the
    // library does not answer can never report the previous answer.
    void clearValue() { value.fill(0); }
    void setCapacity() { capacity[0] = 256; }
    QString valueText() const;

    // GetOption of `key` on `handle` (value area cleared and the size cell
    // set to 256 first).
    int64_t query(platform::instrument_libs::I1ProSdk& lib, uint64_t handle, const QString& k);
    // SetOption of `key` = `v` on `handle`.
    int64_t write(platform::instrument_libs::I1ProSdk& lib, uint64_t handle, const QString& k,
                  const QString& v);
};

// The explanation of a missing library or function, for the drivers' texts
// and message boxes.
QString FunctionNotFoundText(const std::exception& e);

// A status answer as a whole number of seconds or measurements: nullopt when
// the text does not begin with a number (the caller then calibrates).
std::optional<int64_t> StatusNumber(const QString& text);

// The mouse cursor of the whole application while the instrument works.
void WaitCursor();
void StandardCursor();

// The wait cursor for the life of the guard: the standard cursor comes back
// on every way out of the scope, an exception included.
class WaitCursorScope {
public:
    WaitCursorScope() { WaitCursor(); }
    ~WaitCursorScope() { StandardCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

}  // namespace instruments
