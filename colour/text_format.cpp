#include "colour/text_format.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

namespace text {

namespace {

std::mutex g_separatorMutex;
std::optional<QChar> g_separatorOverride;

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
};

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
    return r;
}

// Writes |a| with exactly d decimals, rounded to nearest with exact ties
// away from zero. Returns "digits[.decimals]" in ASCII.
std::string fixedDigits(double a, int d) {
    char buf[420];
    static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // Cheap filter: a value whose scaled fraction is far from one half is no
    // tie (the scaling error is far below the margin for scaled values under
    // 1e9); only near-ties get the exact test.
    bool maybeTie = true;
    if (d < 10) {
        const double scaled = a * kPow10[d];
        if (scaled < 1e9) {
            const double frac = scaled - std::floor(scaled);
            maybeTie = std::fabs(frac - 0.5) <= 1e-6;
        }
    }
    bool tie = false;
    // Look far enough past the last shown decimal to see whether the exact
    // binary value is a tie: a double that is not a tie differs from one
    // within 17 significant digits.
    std::string s;
    if (maybeTie) {
        auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, d + 20);
        s.assign(buf, res.ptr);
    }
    const auto point = maybeTie ? s.find('.') : std::string::npos;
    if (point != std::string::npos && point + 1 + size_t(d) < s.size()) {
        const size_t t = point + 1 + size_t(d);
        if (s[t] == '5') {
            tie = true;
            for (size_t k = t + 1; k < s.size(); ++k)
                if (s[k] != '0') { tie = false; break; }
        }
    }
    const double v = tie ? std::nextafter(a, std::numeric_limits<double>::infinity()) : a;
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    return std::string(buf, res.ptr);
}

bool allZeroDigits(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

QString assemble(const Mask& m, bool negative, const QString& number, bool unsigned_ = false) {
    QString out;
    out.reserve(m.prefix.size() + number.size() + m.suffix.size() + 1);
    QString sign;
    if (m.signPos >= 0 && !unsigned_) {
        if (negative) sign = QStringLiteral("-");
        else if (m.plusSign) sign = QStringLiteral("+");
    }
    if (m.signPos >= 0) {
        out += m.prefix.left(m.signPos);
        out += sign;
        out += m.prefix.mid(m.signPos);
    } else {
        out += m.prefix;
    }
    out += number;
    out += m.suffix;
    return out;
}

// Integer and fraction digits of a fixed-point text "iii.fff".
void splitDigits(const std::string& s, std::string& intPart, std::string& fracPart) {
    const auto point = s.find('.');
    if (point == std::string::npos) { intPart = s; fracPart.clear(); }
    else { intPart = s.substr(0, point); fracPart = s.substr(point + 1); }
}

QString numberBody(const Mask& m, std::string intPart, std::string fracPart, QChar sep) {
    // Drop optional trailing decimals that are zero.
    while (int(fracPart.size()) > m.fixedDecimals && !fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    // Integer digits: strip leading zeros, then pad to the least count.
    size_t nz = 0;
    while (nz < intPart.size() && intPart[nz] == '0') ++nz;
    intPart.erase(0, nz);
    while (int(intPart.size()) < m.minIntDigits) intPart.insert(intPart.begin(), '0');
    if (intPart.empty() && fracPart.empty()) intPart.assign(1, '0');
    QString body = QString::fromLatin1(intPart.data(), qsizetype(intPart.size()));
    if (m.hasPoint) {
        body += sep;
        body += QString::fromLatin1(fracPart.data(), qsizetype(fracPart.size()));
    }
    return body;
}

}  // namespace

QChar DecimalSeparator() {
    {
        std::lock_guard lock(g_separatorMutex);
        if (g_separatorOverride) return *g_separatorOverride;
    }
    const QString s = QLocale::system().decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.front();
}

void SetDecimalSeparatorOverride(std::optional<QChar> separator) {
    std::lock_guard lock(g_separatorMutex);
    g_separatorOverride = separator;
}

ScopedDecimalSeparator::ScopedDecimalSeparator(QChar separator) {
    std::lock_guard lock(g_separatorMutex);
    previous_ = g_separatorOverride;
    g_separatorOverride = separator;
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() {
    std::lock_guard lock(g_separatorMutex);
    g_separatorOverride = previous_;
}

QString Format(double value, QStringView mask) {
    return Format(value, mask, DecimalSeparator());
}

QString Format(double value, QStringView maskText, QChar sep) {
    const Mask m = parseMask(maskText);
    if (std::isnan(value)) return assemble(m, false, QStringLiteral("NaN"), true);
    if (std::isinf(value)) return assemble(m, value < 0, QStringLiteral("Inf"));

    const bool neg = std::signbit(value);
    const double a = std::fabs(value);
    const int decimals = m.fixedDecimals + m.optionalDecimals;

    if (!m.scientific) {
        std::string intPart, fracPart;
        splitDigits(fixedDigits(a, decimals), intPart, fracPart);
        const bool zero = allZeroDigits(intPart) && allZeroDigits(fracPart);
        return assemble(m, neg && !zero, numberBody(m, intPart, fracPart, sep));
    }

    // Scientific: one integer digit, then the decimals, then the exponent.
    int exponent = 0;
    std::string intPart, fracPart;
    if (a != 0.0) {
        exponent = int(std::floor(std::log10(a)));
        for (int attempt = 0; attempt < 3; ++attempt) {
            const double scaled = a / std::pow(10.0, exponent);
            splitDigits(fixedDigits(scaled, decimals), intPart, fracPart);
            // log10 may be one off near powers of ten, and rounding can carry
            // the mantissa to 10.
            if (intPart.size() > 1) { ++exponent; continue; }
            if (intPart == "0") { --exponent; continue; }
            break;
        }
    } else {
        splitDigits(fixedDigits(0.0, decimals), intPart, fracPart);
    }
    const bool zero = allZeroDigits(intPart) && allZeroDigits(fracPart);
    Mask mm = m;
    if (mm.minIntDigits < 1) mm.minIntDigits = 1;
    QString body = numberBody(mm, intPart, fracPart, sep);
    body += u'e';
    if (exponent < 0) body += u'-';
    else if (m.expPlus) body += u'+';
    QString digits = QString::number(std::abs(exponent));
    while (digits.size() < m.minExpDigits) digits.prepend(u'0');
    body += digits;
    return assemble(m, neg && !zero, body);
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

}  // namespace text
