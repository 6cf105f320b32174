#include "io/text_utils/entry_cleaning.h"

#include "colour/text_format.h"

#include <charconv>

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

int Validate(QString& t, float minimum, float maximum, bool integerOnly) {
    int caret = 99;
    int separators = integerOnly ? 1 : 0;
    int kept = 0;  // 1-based position of the separator that stays
    const QChar sep = DecSepCheck().front();

    for (qsizetype p = 1; p <= t.size();) {
        const QChar b = t[p - 1];
        if (b == u'-' && (p != 1 || minimum >= 0.0f)) {
            t.remove(p - 1, 1);
            caret = int(p - 1);
            continue;
        }
        if (b == u'.' || b == sep) {
            ++separators;
            if (separators == 1) {
                kept = int(p);
                if (sep != u'.') t[p - 1] = sep;
                ++p;
            } else {
                t.remove(p - 1, 1);
                caret = kept;
            }
            continue;
        }
        if (!(b >= u'0' && b <= u'9') && b != u'-') {
            t.remove(p - 1, 1);
            caret = int(p - 1);
            continue;
        }
        ++p;
    }

    const float v = float(text::LeadingNumber(t, sep));
    if (v > maximum || v < minimum) {
        t = PlainLimit(v > maximum ? maximum : minimum, sep);
        return int(t.size());
    }

    const auto isSep = [sep](QChar c) { return c == u'.' || c == sep; };
    if (!integerOnly) {
        if (t.startsWith(QLatin1String("-0")) && (t.size() < 3 || !isSep(t[2]))) caret = 2;
        else if (t.startsWith(u'0') && (t.size() < 2 || !isSep(t[1]))) caret = 1;
        else if (!t.isEmpty() && isSep(t[0])) caret = 2;
    }

    if (integerOnly) {
        t = text::Format(double(v), u"-#", sep);
    } else if (t.startsWith(u'-') && v == 0.0f) {
        t = QStringLiteral("-0") + sep + QStringLiteral("00");
    } else if (v == 0.0f) {
        t = QStringLiteral("0") + sep + QStringLiteral("00");
    } else {
        const double a = double(v < 0 ? -v : v);
        const char16_t* mask = a < 9.995 ? u"-#.00" : a >= 99.95 ? u"-#." : u"-#.0";
        t = text::Format(double(v), mask, sep);
    }

    if (t.startsWith(QLatin1String("-0")) && caret < 2) caret = 2;
    else if (t.startsWith(u'0') && caret == 0) caret = 1;
    return caret;
}

QString clean_PosInteger(const QString& t, bool& carriageReturn) {
    QString out;
    out.reserve(t.size());
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9') out += c;
        else if (c == u'\r') carriageReturn = true;
    }
    return out;
}

}  // namespace GlobalVariables
