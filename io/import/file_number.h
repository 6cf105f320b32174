#pragma once
// Numbers as they stand in measurement files.
//
// A file number is read from the start of a field: optional blanks and tabs,
// then [sign] digits [separator digits] [e|E [sign] digits], where either the
// integer digits or the decimals may be missing (".934", "-.02" and "5." are
// numbers). Whatever follows the longest such prefix is ignored, so "12.5nm"
// reads 12.5. A field without such a prefix ("", "abc", "nan", "inf",
// "0x1F" past its leading 0) reads 0. No thousands separator is accepted.
// A value beyond the double range reads as an infinity of its sign; one
// below the smallest double reads 0.

#include <QChar>
#include <QStringView>

#include <cstdint>
#include <cstring>

namespace io {

double ReadFileNumber(QStringView field, QChar decimalSeparator);
// Same, with either of two characters read as the decimal separator.
double ReadFileNumber(QStringView field, QChar decimalSeparator, QChar alsoSeparator);

// True when the field begins with such a number (after blanks and tabs): a
// field that reads 0 only for want of one ("", "abc", "nan", "inf") is not
// a number, "12abc" is.
bool HasFileNumber(QStringView field, QChar decimalSeparator, QChar alsoSeparator);

// ReadFileNumber and HasFileNumber of a field at once: the number, with
// `present` set to whether the field begins with one. Inline for the sample
// parsers, which read every cell of a file with it.
inline double ReadFileNumber(QStringView field, QChar decimalSeparator, QChar alsoSeparator, bool& present);

namespace file_number_detail {

// The powers of ten that a double holds exactly.
inline constexpr double kExactPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Whether the four characters at `p` are all decimal digits; their value in
// `value` when they are. The characters are read as one 64-bit word of four
// 16-bit lanes, the first character in the lowest.
inline bool FourDigits(const char16_t* p, uint32_t& value) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    // Every lane in '0'..'?' and, 6 added, still below '@': '0'..'9'.
    if ((x & 0xFFF0FFF0FFF0FFF0u) != 0x0030003000300030u || ((x + 0x0006000600060006u) & 0x0040004000400040u) != 0)
        return false;
    const uint64_t d = x - 0x0030003000300030u;                      // four digits, 0..9
    const uint64_t pairs = (d * 10 + (d >> 16)) & 0x000000FF000000FFu;  // d0d1 and d2d3
    value = uint32_t(pairs * 100 + (pairs >> 32));
    return true;
}

// Adds the run of decimal digits at `p` to `m`; returns where the run ends.
// Four digits are taken at a time while the field holds four more.
inline const char16_t* Digits(const char16_t* p, const char16_t* end, uint64_t& m) {
    uint64_t v = m;
    uint32_t four = 0;
    while (end - p >= 4 && FourDigits(p, four)) {
        v = v * 10000 + four;
        p += 4;
    }
    for (; p < end; ++p) {
        const unsigned d = unsigned(*p) - unsigned(u'0');
        if (d > 9) break;
        v = v * 10 + d;
    }
    m = v;
    return p;
}

// The common case of a measurement file, from `p` on: [sign] digits
// [separator digits] with 1 to 15 digits in all and no exponent. The digits
// form an exact integer and the power of ten is exact, so one division gives
// the correctly rounded value, the one from_chars gives. Returns false to
// leave anything else to the general reader. (A run of more than 19 digits
// wraps `m`; it is more than 15 and refused.)
inline bool ReadShortDecimal(const char16_t* p, const char16_t* end, char16_t sep, char16_t sep2, double& value) {
    bool negative = false;
    if (p < end && (*p == u'-' || *p == u'+')) negative = *p++ == u'-';
    uint64_t m = 0;
    const char16_t* const integer = p;
    p = Digits(p, end, m);
    qsizetype digits = p - integer;
    qsizetype decimals = 0;
    if (p < end && (*p == sep || *p == sep2)) {
        const char16_t* const fraction = ++p;
        p = Digits(p, end, m);
        decimals = p - fraction;
        digits += decimals;
    }
    if (digits == 0 || digits > 15) return false;
    // 'e' or 'E': the letter with the lower-case bit set.
    if (p < end && (*p | 0x20) == u'e') return false;
    const double v = double(int64_t(m)) / kExactPow10[decimals];
    value = negative ? -v : v;
    return true;
}

// Every other field: ReadFileNumber and HasFileNumber of the whole field.
double ReadOtherFileNumber(QStringView field, QChar decimalSeparator, QChar alsoSeparator, bool& present);

}  // namespace file_number_detail

inline double ReadFileNumber(QStringView field, QChar decimalSeparator, QChar alsoSeparator, bool& present) {
    const char16_t* p = field.utf16();
    const char16_t* const end = p + field.size();
    while (p < end && (*p == u' ' || *p == u'\t')) ++p;
    double quick;
    // The short form holds at least one digit: a number.
    if (file_number_detail::ReadShortDecimal(p, end, char16_t(decimalSeparator.unicode()),
                                             char16_t(alsoSeparator.unicode()), quick)) {
        present = true;
        return quick;
    }
    return file_number_detail::ReadOtherFileNumber(field, decimalSeparator, alsoSeparator, present);
}

// True when the number locale writes decimals with a comma. The import
// rewrites every file's decimal separator to this one before it reads.
bool SystemUsesDecimalComma();

}  // namespace io
