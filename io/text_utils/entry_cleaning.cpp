#include "io/text_utils/entry_cleaning.h"

#include "colour/text_format.h"
#include "colour/three_digit_mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace io {

NumberScan ScanNumber(const QString& typed, int caret, bool signAllowed, QChar separator) {
    NumberScan s;
    s.text = typed;
    s.caret = std::clamp(caret, 0, static_cast<int>(typed.size()));
    int kept = 0;  // 1-based position of the separator that stays, 0 while none
    const auto remove = [&s](int i) {  // i is 0-based
        s.text.remove(i, 1);
        if (i < s.caret)
            --s.caret;
    };
    // Positions count from 1; a removal leaves the scan where it is, on the
    // character that moved into the removed one's place.
    for (int p = 1; p <= s.text.size();) {
        const QChar b = s.text.at(p - 1);
        if (b == u'-') {
            if (p != 1 || !signAllowed) {
                remove(p - 1);
                s.removedAt = p - 1;
                continue;
            }
        } else if (b == u'.' || b == u',' || b == separator) {
            if (kept == 0) {
                kept = p;
                s.text[p - 1] = separator;
            } else {
                remove(p - 1);
                s.removedAt = kept;
                continue;
            }
        } else if (b < u'0' || b > u'9') {
            remove(p - 1);
            s.removedAt = p - 1;
            continue;
        }
        ++p;
    }
    return s;
}

double ReadScanned(const QString& text, QChar separator) { return text::LeadingNumber(text, separator); }

TypedFit FitOfTyped(const QString& typed, float minimum, float maximum, bool integerOnly) {
    // The text's own characters: a "-" in front, digits, one separator.
    const bool negative = typed.startsWith(u'-');
    if (negative && minimum >= 0)
        return TypedFit::Refused;
    qsizetype separator = -1, digits = 0;
    for (qsizetype i = negative ? 1 : 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c == u'.' || c == u',') {
            if (separator >= 0 || integerOnly)
                return TypedFit::Refused;
            separator = i;
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
        } else {
            return TypedFit::Refused;
        }
    }
    if (digits == 0)
        return TypedFit::Unfinished;
    QString plain = typed.mid(negative ? 1 : 0);
    if (separator >= 0)
        plain[separator - (negative ? 1 : 0)] = u'.';
    bool read = false;
    const double m = plain.toDouble(&read);  // "12." and ".5" read as numbers
    if (!read || !std::isfinite(m))
        return TypedFit::PastLimit;  // digits beyond any double
    // The range as magnitudes on the typed number's side of zero, the limits
    // as the box holds them (single precision: a typed "9.9" is the limit 9.9).
    const float lo = std::max(0.0f, negative ? -maximum : minimum);
    const float hi = negative ? -minimum : maximum;
    if (hi < lo)
        return TypedFit::Refused;
    const auto within = [lo, hi](double v) { return static_cast<float>(v) >= lo && static_cast<float>(v) <= hi; };
    if (within(m))
        return TypedFit::InRange;
    if (static_cast<float>(m) > hi)
        return TypedFit::PastLimit;
    if (separator >= 0) {
        // More fraction digits stay below the next step of the last one.
        const double step = std::pow(10.0, -static_cast<double>(typed.size() - separator - 1));
        return static_cast<float>(m + step) > lo ? TypedFit::Unfinished : TypedFit::Refused;
    }
    // More whole digits (or a separator and its digits) take a number below
    // the range into it, or past it, where it is cut to the limit.
    return TypedFit::Unfinished;
}

TypedNumber CleanTyping(const QString& typed, int caret, float minimum, float maximum, bool integerOnly,
                        QChar separator) {
    const NumberScan s = ScanNumber(typed, caret, minimum < 0, separator);
    TypedNumber t;
    t.text = s.text;
    t.caret = s.caret;
    double v = ReadScanned(s.text, separator);
    if (!std::isfinite(v))
        v = v > 0 ? maximum : minimum;
    if (integerOnly)
        v = std::round(v);
    t.value = std::clamp(v, static_cast<double>(minimum), static_cast<double>(maximum));
    return t;
}

NumberForm WholeNumberForm() {
    return {[](double v, bool, QChar sep) { return text::Format(v, u"-#", sep); },
            [](double limit, QChar sep) { return text::Format(limit, u"-#", sep); }};
}

CleanedNumber CleanNumber(const QString& typed, float minimum, float maximum, bool integerOnly,
                          const NumberForm& form, QChar separator) {
    const NumberScan scan = ScanNumber(typed, 0, minimum < 0.0f, separator);
    const QString& t = scan.text;
    std::optional<int> caret = scan.removedAt;
    CleanedNumber c;
    const float v = static_cast<float>(ReadScanned(t, separator));
    if (v > maximum || v < minimum) {
        c.cut = v > maximum ? 1 : -1;
        c.text = form.limit(static_cast<double>(c.cut > 0 ? maximum : minimum), separator);
        c.caret = static_cast<int>(c.text.size());
        c.value = ReadScanned(c.text, separator);
        return c;
    }
    const auto isSeparator = [separator](QChar ch) { return ch == u'.' || ch == separator; };
    if (!integerOnly) {
        if (t.startsWith(QLatin1String("-0")) && (t.size() < 3 || !isSeparator(t[2])))
            caret = 2;
        else if (t.startsWith(u'0') && (t.size() < 2 || !isSeparator(t[1])))
            caret = 1;
        else if (!t.isEmpty() && isSeparator(t[0]))
            caret = 2;
    }
    c.text = form.value(static_cast<double>(v), t.startsWith(u'-') && v == 0.0f, separator);
    if (c.text.startsWith(QLatin1String("-0")) && caret && *caret < 2)
        caret = 2;
    else if (c.text.startsWith(u'0') && caret == 0)
        caret = 1;
    c.caret = caret;
    c.value = ReadScanned(c.text, separator);
    return c;
}

}  // namespace io

namespace GlobalVariables {

QString DecSepCheck() { return text::DecimalSeparator() == u',' ? QStringLiteral(",") : QStringLiteral("."); }

namespace {

// A limit as a plain decimal number: the shortest digits that read back as
// the same single-precision value, with the locale's separator.
QString PlainLimit(float v, QChar sep) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(u'.', sep);
    return s;
}

}  // namespace

io::NumberForm ValidateForm(bool integerOnly) {
    io::NumberForm form = io::WholeNumberForm();
    form.limit = [](double limit, QChar sep) { return PlainLimit(static_cast<float>(limit), sep); };
    if (integerOnly)
        return form;
    form.value = [](double v, bool negativeZero, QChar sep) {
        if (negativeZero)
            return QStringLiteral("-0") + sep + QStringLiteral("00");
        if (v == 0)
            return QStringLiteral("0") + sep + QStringLiteral("00");
        // From 99.95 on a whole number, without a separator behind it.
        return text::Format(v, text::ThreeDigitMask(v), sep);
    };
    return form;
}

}  // namespace GlobalVariables
