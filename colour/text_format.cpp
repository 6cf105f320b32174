#include "colour/text_format.h"
#include "colour/three_digit_mask.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

namespace text {

namespace {

std::mutex g_separatorMutex;
std::optional<QChar> g_separatorOverride;
// The separator in force (the override's or the system locale's), -1 until
// it is read again: asking the locale takes a lock and a query, and every
// Format without a separator asks. Written under g_separatorMutex.
std::atomic<int> g_separatorInForce{-1};

// A parsed format mask.
struct Mask {
    QString prefix;          // literals before the number
    QString suffix;          // literals after the number
    int signPos = -1;        // index in prefix where the sign goes, -1: none
    bool plusSign = false;   // "+": sign always written
    int minIntDigits = 0;    // "0"s before the point
    bool hasPoint = false;
    int fixedDecimals = 0;   // "0"s after the point
    int optionalDecimals = 0;// "#"s after the point
    bool scientific = false;
    bool expPlus = false;    // exponent always signed
    int minExpDigits = 1;
    // Only an optional leading "-", integer placeholders, and a point with
    // fixed decimals (at most 9): "-#.00", "0.0", "#", "-#." ...
    bool plainFixed = false;
    // The shortcut writer of a plain fixed mask with at most ten integer
    // places, made for its number of decimals (see plainFixedOf); null for
    // every other mask.
    char16_t* (*plainWriter)(char16_t* at, double value, const Mask& m, char16_t sep) = nullptr;
};

decltype(Mask::plainWriter) plainFixedWriterFor(const Mask& m);

Mask parseMask(QStringView m) {
    Mask r;
    int i = 0;
    const int n = int(m.size());
    bool inNumber = false;
    // Prefix: literals and a sign until the first placeholder or point.
    for (; i < n; ++i) {
        const QChar c = m[i];
        if (c == u'#' || c == u'0' || c == u'.') { inNumber = true; break; }
        if (c == u'-' || c == u'+') {
            r.signPos = int(r.prefix.size());
            r.plusSign = (c == u'+');
        } else {
            r.prefix += c;
        }
    }
    if (!inNumber) {
        // A mask without placeholders: the number is written after it.
        return r;
    }
    for (; i < n; ++i) {  // integer part
        const QChar c = m[i];
        if (c == u'0') ++r.minIntDigits;
        else if (c == u'#') {}
        else break;
    }
    if (i < n && m[i] == u'.') {
        r.hasPoint = true;
        ++i;
        for (; i < n; ++i) {
            const QChar c = m[i];
            if (c == u'0') { r.fixedDecimals += 1 + r.optionalDecimals; r.optionalDecimals = 0; }
            else if (c == u'#') ++r.optionalDecimals;
            else break;
        }
    }
    if (i < n && (m[i] == u'e' || m[i] == u'E')) {
        r.scientific = true;
        ++i;
        if (i < n && (m[i] == u'+' || m[i] == u'-')) { r.expPlus = (m[i] == u'+'); ++i; }
        int zeros = 0;
        for (; i < n && m[i] == u'0'; ++i) ++zeros;
        r.minExpDigits = zeros > 0 ? zeros : 1;
    }
    for (; i < n; ++i) r.suffix += m[i];
    r.plainFixed = r.prefix.isEmpty() && r.suffix.isEmpty() && r.signPos <= 0 && !r.plusSign && !r.scientific &&
                   r.optionalDecimals == 0 && r.fixedDecimals <= 9;
    r.plainWriter = plainFixedWriterFor(r);
    return r;
}

// The integer and decimal digits of a fixed-point text "iii.fff".
struct Digits {
    const char* intPart;
    int intLen;
    const char* fracPart;
    int fracLen;
};

Digits splitDigits(const char* s, int len) {
    const char* point = static_cast<const char*>(std::memchr(s, '.', size_t(len)));
    if (!point) return {s, len, s + len, 0};
    const int il = int(point - s);
    return {s, il, point + 1, len - il - 1};
}

constexpr uint32_t kUnit[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// |a| (>= 0) scaled by 10^d (d <= 9) and rounded, where that is the
// correctly rounded result: for a scaled value below 1e9 whose fraction is
// far from one half (the scaling error is far below the margin there).
// Empty for the near-ties, which need the exact test, and larger values.
// Inlined: with d a constant (the plain fixed writers) the scale is one.
inline __attribute__((always_inline)) std::optional<uint32_t> roundedFarFromTie(double a, int d) {
    const double scaled = a * double(kUnit[d]);
    // The negated test also turns NaN away.
    if (!(scaled < 1e9))
        return std::nullopt;
    // For these values (>= 0, < 1e9) truncation is the floor.
    const double frac = scaled - double(static_cast<uint32_t>(scaled));
    if (std::fabs(frac - 0.5) <= 1e-6)
        return std::nullopt;
    return static_cast<uint32_t>(scaled + 0.5);
}

// Writes |a| with exactly d decimals, rounded to nearest with exact ties
// away from zero, as "digits[.decimals]" in ASCII into `out` (at least 420
// bytes); returns its digits.
Digits fixedDigits(double a, int d, char* out) {
    if (d < 10) {
        if (const std::optional<uint32_t> rounded = roundedFarFromTie(a, d)) {
            // Far from a tie: write the digits of the rounded scaled value
            // directly, with 32-bit divisions.
            const uint32_t n = *rounded;
            const uint32_t unit = kUnit[d];
            char* p = std::to_chars(out, out + 420, n / unit).ptr;
            const int intLen = int(p - out);
            if (d > 0) {
                *p++ = '.';
                uint32_t f = n % unit;
                for (int i = d - 1; i >= 0; --i) {
                    p[i] = char('0' + f % 10);
                    f /= 10;
                }
            }
            return {out, intLen, out + intLen + 1, d};
        }
    }
    // Look far enough past the last shown decimal to see whether the exact
    // binary value is a tie: a double that is not a tie differs from one
    // within 17 significant digits.
    bool tie = false;
    {
        char buf[420];
        const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, d + 20);
        const std::string_view v(buf, size_t(res.ptr - buf));
        const auto point = v.find('.');
        if (point != std::string_view::npos && point + 1 + size_t(d) < v.size()) {
            const size_t t = point + 1 + size_t(d);
            if (v[t] == '5') {
                tie = true;
                for (size_t k = t + 1; k < v.size(); ++k)
                    if (v[k] != '0') { tie = false; break; }
            }
        }
    }
    const double v = tie ? std::nextafter(a, std::numeric_limits<double>::infinity()) : a;
    const auto res = std::to_chars(out, out + 420, v, std::chars_format::fixed, d);
    return splitDigits(out, int(res.ptr - out));
}

bool allZeroDigits(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] >= '1' && p[i] <= '9') return false;
    return true;
}

// The sign and the literals in front of the number, written at `p`; returns
// the end of what was written.
char16_t* putPrefix(char16_t* p, const Mask& m, bool negative, bool unsignedText = false) {
    const auto* pre = reinterpret_cast<const char16_t*>(m.prefix.constData());
    const qsizetype n = m.prefix.size();
    if (m.signPos < 0) return std::copy_n(pre, n, p);
    p = std::copy_n(pre, m.signPos, p);
    if (!unsignedText) {
        if (negative) *p++ = u'-';
        else if (m.plusSign) *p++ = u'+';
    }
    return std::copy(pre + m.signPos, pre + n, p);
}

qsizetype prefixLength(const Mask& m, bool negative, bool unsignedText = false) {
    const bool sign = m.signPos >= 0 && !unsignedText && (negative || m.plusSign);
    return m.prefix.size() + (sign ? 1 : 0);
}

char16_t* putLatin1(char16_t* p, const char* s, int n) {
    for (int i = 0; i < n; ++i) *p++ = static_cast<unsigned char>(s[i]);
    return p;
}

char16_t* putText(char16_t* p, const QString& t) {
    return std::copy_n(reinterpret_cast<const char16_t*>(t.constData()), t.size(), p);
}

// Room for `n` more characters at the end of `out`, where they are to be
// written: the text grows in its own memory when it has the room.
char16_t* grow(QString& out, qsizetype n) {
    const qsizetype old = out.size();
    out.resize(old + n);
    return reinterpret_cast<char16_t*>(out.data()) + old;
}

// A text without digits ("NaN", "Inf") between the mask's literals.
void appendWord(QString& out, const Mask& m, bool negative, bool unsignedText, const char* word, int length) {
    char16_t* p = grow(out, prefixLength(m, negative, unsignedText) + length + m.suffix.size());
    p = putPrefix(p, m, negative, unsignedText);
    p = putLatin1(p, word, length);
    putText(p, m.suffix);
}

// The digits as the mask shows them: optional trailing decimals that are
// zero dropped, leading zeros dropped and then padded to the least count,
// at least one digit; in scientific notation the exponent after them. The
// whole text goes into `out` with one growth.
void appendNumber(QString& out, const Mask& m, bool negative, int minIntDigits, const Digits& d, QChar sep,
                  const int* exponent) {
    int fl = d.fracLen;
    while (fl > m.fixedDecimals && fl > 0 && d.fracPart[fl - 1] == '0') --fl;
    const char* ip = d.intPart;
    int il = d.intLen;
    while (il > 0 && *ip == '0') { ++ip; --il; }
    int pad = minIntDigits > il ? minIntDigits - il : 0;
    if (il == 0 && pad == 0 && fl == 0) pad = 1;
    char expDigits[16];
    int expLen = 0;
    qsizetype expChars = 0;
    if (exponent) {
        expLen = int(std::to_chars(expDigits, expDigits + sizeof expDigits, std::abs(*exponent)).ptr - expDigits);
        expChars = 1 + ((*exponent < 0 || m.expPlus) ? 1 : 0) + std::max(expLen, m.minExpDigits);
    }
    const qsizetype length = prefixLength(m, negative) + pad + il + (m.hasPoint ? 1 + fl : 0) + expChars +
                             m.suffix.size();
    char16_t* p = grow(out, length);
    p = putPrefix(p, m, negative);
    p = std::fill_n(p, pad, u'0');
    p = putLatin1(p, ip, il);
    if (m.hasPoint) {
        *p++ = char16_t(sep.unicode());
        p = putLatin1(p, d.fracPart, fl);
    }
    if (exponent) {
        *p++ = u'e';
        if (*exponent < 0) *p++ = u'-';
        else if (m.expPlus) *p++ = u'+';
        p = std::fill_n(p, std::max(0, m.minExpDigits - expLen), u'0');
        p = putLatin1(p, expDigits, expLen);
    }
    putText(p, m.suffix);
}

// Parsing a mask costs more than formatting with it, and the program uses a
// handful of masks: each thread keeps the last few parsed.
const Mask& cachedMask(QStringView text) {
    struct Entry {
        QString text;
        Mask mask;
        bool used = false;
    };
    thread_local std::array<Entry, 16> cache;
    thread_local size_t next = 0;
    // A window formats its numbers with one or two masks in turn: the two
    // used last are looked at first.
    thread_local size_t last = 0;
    thread_local size_t before = 0;
    // By hand: for masks this short a library comparison costs more than
    // the comparison itself.
    const auto same = [text](const Entry& e) {
        if (!e.used || e.text.size() != text.size()) return false;
        const char16_t* a = text.utf16();
        const char16_t* b = reinterpret_cast<const char16_t*>(e.text.constData());
        for (qsizetype i = 0; i < text.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    };
    if (same(cache[last])) return cache[last].mask;
    if (same(cache[before])) {
        std::swap(last, before);
        return cache[last].mask;
    }
    for (size_t k = 0; k < cache.size(); ++k)
        if (same(cache[k])) {
            before = last;
            last = k;
            return cache[k].mask;
        }
    before = last;
    last = next;
    Entry& e = cache[next];
    next = (next + 1) % cache.size();
    e.text = text.toString();
    e.mask = parseMask(text);
    e.used = true;
    return e.mask;
}

}  // namespace

QChar DecimalSeparator() {
    const int known = g_separatorInForce.load(std::memory_order_acquire);
    if (known >= 0) return QChar(char16_t(known));
    std::lock_guard lock(g_separatorMutex);
    QChar c(u'.');
    if (g_separatorOverride) {
        c = *g_separatorOverride;
    } else {
        const QString s = QLocale::system().decimalPoint();
        if (!s.isEmpty()) c = s.front();
    }
    g_separatorInForce.store(c.unicode(), std::memory_order_release);
    return c;
}

void RefreshDecimalSeparator() {
    std::lock_guard lock(g_separatorMutex);
    g_separatorInForce.store(-1, std::memory_order_release);
}

namespace {

// Reads the separator again after the system's locale changed.
class LocaleChangeWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange) RefreshDecimalSeparator();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void RefreshDecimalSeparatorOnLocaleChange(QCoreApplication& application) {
    application.installEventFilter(new LocaleChangeWatch(&application));
}

void SetDecimalSeparatorOverride(std::optional<QChar> separator) {
    std::lock_guard lock(g_separatorMutex);
    g_separatorOverride = separator;
    g_separatorInForce.store(-1, std::memory_order_release);
}

ScopedDecimalSeparator::ScopedDecimalSeparator(QChar separator) {
    std::lock_guard lock(g_separatorMutex);
    previous_ = g_separatorOverride;
    g_separatorOverride = separator;
    g_separatorInForce.store(-1, std::memory_order_release);
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() {
    std::lock_guard lock(g_separatorMutex);
    g_separatorOverride = previous_;
    g_separatorInForce.store(-1, std::memory_order_release);
}

QString Format(double value, QStringView mask) {
    return Format(value, mask, DecimalSeparator());
}

QStringView ThreeDigitMask(double value) {
    const double m = std::fabs(value);
    if (m < 9.995)
        return u"-#.00";
    return m < 99.95 ? QStringView(u"-#.0") : QStringView(u"-#");
}

QString Format(double value, QStringView maskText, QChar sep) {
    QString out;
    AppendFormat(out, value, maskText, sep);
    return out;
}

namespace {

// Two decimal digits at a time: the pairs 00 to 99.
constexpr std::array<char16_t, 200> kDigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char16_t(u'0' + i / 10);
        pairs[size_t(2 * i + 1)] = char16_t(u'0' + i % 10);
    }
    return pairs;
}();

// Writes the two digits of `twoDigits` (0 to 99) before p.
char16_t* putPair(char16_t* p, uint32_t twoDigits) {
    p -= 2;
    p[0] = kDigitPairs[2 * twoDigits];
    p[1] = kDigitPairs[2 * twoDigits + 1];
    return p;
}

// The number of decimal digits of n (none for 0): log10 estimated from the
// bit length (1233 / 4096 is just below log10(2)), then one comparison.
int decimalDigits(uint32_t n) {
    const int estimate = (std::bit_width(n) * 1233) >> 12;  // at most 9 below 2^32
    return estimate + int(n >= kUnit[estimate]);
}

// The plain fixed text of `value` under `m`, D being its decimals, written
// forward at `at`; returns its end, or nullptr, having written nothing,
// where the general writer is needed. These are the characters fixedDigits
// and appendNumber give where the value is finite, its scaled value below
// 1e9 and its scaled fraction far from a tie (roundedFarFromTie, here
// with the scale a constant). With D known the
// decimals' divisions are by constants and their loop is unrolled: a
// field's number costs about half of what a loop over the mask's counts
// does.
template <int D>
char16_t* plainFixedOf(char16_t* at, double value, const Mask& m, char16_t sep) {
    constexpr uint32_t unit = kUnit[D];
    const std::optional<uint32_t> near = roundedFarFromTie(std::fabs(value), D);
    if (!near)
        return nullptr;
    const uint32_t rounded = *near;
    // The sign follows the rounded value.
    char16_t* p = at;
    if (m.signPos == 0 && std::signbit(value) && rounded != 0)
        *p++ = u'-';
    // Integer digits without leading zeros (none for 0), padded to the
    // least count; one "0" where nothing else would be written.
    uint32_t n = rounded / unit;
    const int digits = n < 100 ? int(n >= 10) + int(n > 0) : decimalDigits(n);
    int pad = m.minIntDigits > digits ? m.minIntDigits - digits : 0;
    if (D == 0 && digits == 0 && pad == 0)
        pad = 1;
    for (; pad > 0; --pad)
        *p++ = u'0';
    p += digits;
    char16_t* q = p;
    for (; n >= 100; n /= 100)
        q = putPair(q, n % 100);
    if (n >= 10)
        putPair(q, n);
    else if (n > 0)
        q[-1] = char16_t(u'0' + n);
    if (m.hasPoint)
        *p++ = sep;
    if constexpr (D > 0) {
        uint32_t f = rounded % unit;
        q = p + D;
        for (int i = D; i >= 2; i -= 2, f /= 100)
            q = putPair(q, f % 100);
        if (D % 2 == 1)
            q[-1] = char16_t(u'0' + f);
    }
    return p + D;
}
static_assert(kPlainFixedRoom >= 1 + 10 + 1 + 9, "the sign, ten digits, the point and nine decimals");

template <int... D>
constexpr std::array<decltype(Mask::plainWriter), sizeof...(D)> plainWriters(std::integer_sequence<int, D...>) {
    return {&plainFixedOf<D>...};
}

// The same appended to `out` in one piece: the string grows once per number.
bool appendPlainFixed(QString& out, const Mask& m, double value, QChar sep) {
    if (!m.plainWriter)
        return false;
    char16_t buf[kPlainFixedRoom];
    const char16_t* end = m.plainWriter(buf, value, m, sep.unicode());
    if (!end)
        return false;
    out.append(reinterpret_cast<const QChar*>(buf), end - buf);
    return true;
}

decltype(Mask::plainWriter) plainFixedWriterFor(const Mask& m) {
    constexpr int kMostIntDigits = 10;  // 2^32 has ten
    static constexpr auto kWriters = plainWriters(std::make_integer_sequence<int, 10>());
    if (!m.plainFixed || m.minIntDigits > kMostIntDigits)
        return nullptr;
    return kWriters[size_t(m.fixedDecimals)];
}

}  // namespace

void AppendFormat(QString& out, double value, QStringView maskText, QChar sep) {
    const Mask& m = cachedMask(maskText);
    if (appendPlainFixed(out, m, value, sep))
        return;
    AppendFormatGeneral(out, value, maskText, sep);
}

struct ParsedMask::Reading {
    QString text;
    Mask mask;
};

ParsedMask::ParsedMask(QStringView mask)
    : reading_(std::make_shared<const Reading>(Reading{mask.toString(), parseMask(mask)})) {}

QStringView ParsedMask::Text() const { return reading_->text; }

void AppendFormat(QString& out, double value, const ParsedMask& mask, QChar sep) {
    const ParsedMask::Reading& r = *mask.reading_;
    if (appendPlainFixed(out, r.mask, value, sep))
        return;
    AppendFormatGeneral(out, value, r.text, sep);
}

char16_t* WritePlainFixed(char16_t* at, double value, const ParsedMask& mask, QChar sep) {
    // Written in place, forward: made in a buffer and copied, the copy's
    // wide reads would wait for the character writes to land.
    const Mask& m = mask.reading_->mask;
    return m.plainWriter ? m.plainWriter(at, value, m, sep.unicode()) : nullptr;
}

void AppendFormatGeneral(QString& out, double value, QStringView maskText, QChar sep) {
    const Mask& m = cachedMask(maskText);
    if (std::isnan(value)) {
        appendWord(out, m, false, true, "NaN", 3);
        return;
    }
    if (std::isinf(value)) {
        appendWord(out, m, value < 0, false, "Inf", 3);
        return;
    }

    const bool neg = std::signbit(value);
    const double a = std::fabs(value);
    const int decimals = m.fixedDecimals + m.optionalDecimals;
    char buf[420];

    if (!m.scientific) {
        const Digits d = fixedDigits(a, decimals, buf);
        const bool zero = allZeroDigits(d.intPart, d.intLen) && allZeroDigits(d.fracPart, d.fracLen);
        appendNumber(out, m, neg && !zero, m.minIntDigits, d, sep, nullptr);
        return;
    }

    // Scientific: one integer digit, then the decimals, then the exponent.
    int exponent = 0;
    Digits d{};
    if (a != 0.0) {
        exponent = int(std::floor(std::log10(a)));
        for (int attempt = 0; attempt < 3; ++attempt) {
            const double scaled = a / std::pow(10.0, exponent);
            d = fixedDigits(scaled, decimals, buf);
            // log10 may be one off near powers of ten, and rounding can carry
            // the mantissa to 10.
            if (d.intLen > 1) { ++exponent; continue; }
            if (d.intLen == 1 && d.intPart[0] == '0') { --exponent; continue; }
            break;
        }
    } else {
        d = fixedDigits(0.0, decimals, buf);
    }
    const bool zero = allZeroDigits(d.intPart, d.intLen) && allZeroDigits(d.fracPart, d.fracLen);
    appendNumber(out, m, neg && !zero, m.minIntDigits < 1 ? 1 : m.minIntDigits, d, sep, &exponent);
}

double LeadingNumber(QStringView t, QChar sep) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && (t[i] == u' ' || t[i] == u'\t')) ++i;
    std::string s;
    s.reserve(32);
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-') s += '-';
        ++i;
    }
    bool digits = false;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') { s += char(t[i].unicode()); ++i; digits = true; }
    if (i < n && t[i] == sep) {
        ++i;
        std::string frac;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') { frac += char(t[i].unicode()); ++i; }
        if (!frac.empty()) { s += '.'; s += frac; digits = true; }
    }
    if (!digits) return 0.0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < n && (t[j] == u'-' || t[j] == u'+')) { e += char(t[j].unicode()); ++j; }
        bool expDigits = false;
        while (j < n && t[j] >= u'0' && t[j] <= u'9') { e += char(t[j].unicode()); ++j; expDigits = true; }
        if (expDigits) s += e;
    }
    double v = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto res = std::from_chars(first, last, v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves v untouched on range errors: decide by magnitude.
        const auto epos = s.find('e');
        const bool tiny = epos != std::string::npos && s.find('-', epos) != std::string::npos;
        const bool negative = !s.empty() && s[0] == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return v;
}

double Val(QStringView t) { return LeadingNumber(t, u'.'); }

double CDbl(QStringView t) { return LeadingNumber(t, DecimalSeparator()); }

int CountFields(QStringView t, QStringView sep) {
    if (t.isEmpty()) return 0;
    if (sep.isEmpty()) return 1;
    return int(t.count(sep)) + 1;
}

QString NthField(QStringView t, QStringView sep, int n) {
    if (n < 1 || t.isEmpty()) return QString();
    if (sep.isEmpty()) return n == 1 ? t.toString() : QString();
    qsizetype start = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype p = t.indexOf(sep, start);
        if (p < 0) return QString();
        start = p + sep.size();
    }
    const qsizetype end = t.indexOf(sep, start);
    return (end < 0 ? t.mid(start) : t.mid(start, end - start)).toString();
}

int32_t TruncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

int64_t TruncToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

int32_t RoundToInt32(double v) {
    if (std::isnan(v)) return 0;
    return TruncToInt32(std::round(v));
}

QString HexByte(double level) {
    if (!std::isfinite(level))
        level = 0;
    level = std::clamp(level, 0.0, 255.0);
    const int n = static_cast<int>(std::floor(level + 0.5));
    return QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
}

QString LeftTrimmed(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i).toString();
}

}  // namespace text
