#include "tools/munsell/munsell_input.h"

#include "colour/text_format.h"
#include "io/text_utils/entry_cleaning.h"

#include <cmath>

namespace tools::munsell {

namespace {

bool isSeparator(QChar c, QChar separator) { return c == separator || c == QLatin1Char('.'); }

}  // namespace

double ReadLocale(const QString& text, QChar separator) {
    QString t = text;
    if (separator != QLatin1Char('.')) t.replace(separator, QLatin1Char('.'));
    return text::Val(t);
}

int ValidateDataIn(QString& text, float lower, float upper, int decimals, int& range, QChar separator) {
    range = 0;
    // Strays, a second separator and a misplaced sign go; the first "." or
    // "," is the locale's separator, also in an integer box, which rounds.
    const io::NumberScan scan = io::ScanNumber(text, 0, lower < 0, separator);
    text = scan.text;
    int caret = scan.caretResult;

    const double read = ReadLocale(text, separator);
    const float v = static_cast<float>(read);
    // A limit shows with one decimal, in an integer box as a whole number.
    const char16_t* limitMask = decimals == 0 ? u"-#" : u"-#.0";
    if (v > upper) {
        text = text::Format(static_cast<double>(upper), limitMask, separator);
        range = 1;
        return static_cast<int>(text.size());
    }
    if (v < lower) {
        text = text::Format(static_cast<double>(lower), limitMask, separator);
        range = -1;
        return static_cast<int>(text.size());
    }

    if (decimals != 0) {
        if (text.startsWith(QLatin1String("-0")) && (text.size() < 3 || !isSeparator(text.at(2), separator)))
            caret = 2;
        else if (text.startsWith(QLatin1Char('0')) && (text.size() < 2 || !isSeparator(text.at(1), separator)))
            caret = 1;
        else if (!text.isEmpty() && isSeparator(text.at(0), separator))
            caret = 2;
    }

    if (decimals == 0) {
        text = text::Format(static_cast<double>(v), u"-#", separator);
    } else {
        const bool negativeZero = text.startsWith(QLatin1Char('-')) && read == 0;
        QString mask;
        if (decimals == -1) {
            const double m = std::abs(static_cast<double>(v));
            if (read == 0)
                mask = QStringLiteral("#.00");
            else if (m < 9.995)
                mask = QStringLiteral("-#.00");
            else if (m >= 99.95)
                mask = QStringLiteral("-#");  // as the box shows the value (CustomFormat): no lone separator
            else
                mask = QStringLiteral("-#.0");
        } else if (decimals > 0) {
            mask = QStringLiteral("-#.") + QString(decimals, QLatin1Char('0'));
        } else {
            mask = QStringLiteral("-#.");
        }
        text = text::Format(static_cast<double>(v), mask, separator);
        if (negativeZero) text.prepend(QLatin1Char('-'));
    }

    if (text.startsWith(QLatin1String("-0")) && caret < 2)
        caret = 2;
    else if (text.startsWith(QLatin1Char('0')) && caret == 0)
        caret = 1;
    return caret;
}

QString CustomFormat(double value, int mode, QChar separator) {
    if (mode != 3) return QString();
    const double m = std::abs(value);
    return text::Format(value, m < 9.995 ? u"-#.00" : m >= 99.95 ? u"-#" : u"-#.0", separator);
}

const QStringList& HueNames() {
    static const QStringList names{"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP", "N"};
    return names;
}

const QStringList& HueFindOrder() {
    static const QStringList order{"YR", "GY", "BG", "PB", "RP", "R", "Y", "G", "B", "P", "N"};
    return order;
}

NotationInput ReadNotation(const QString& hue, const QString& value, const QString& chroma, QChar separator) {
    NotationInput in;
    for (const QString& family : HueFindOrder()) {
        const qsizetype at = hue.indexOf(family, 0, Qt::CaseInsensitive);
        if (at < 0) continue;
        if (family == QLatin1String("N")) {
            in.row = 10;
            break;
        }
        int row = static_cast<int>(HueNames().indexOf(family));
        QString number = hue;
        number.remove(at, family.size());
        double h = ReadLocale(number, separator);
        // A hue number of 0 is 10 of the family before (0YR is 10R, 0R 10RP).
        if (h == 0) {
            h = 10;
            row = row == 0 ? 9 : row - 1;
        }
        in.row = row;
        in.hue = h;
        break;
    }
    in.value = ReadLocale(value, separator);
    QString c = chroma;
    const qsizetype slash = c.indexOf(QLatin1Char('/'));
    if (slash >= 0) c.remove(slash, 1);
    in.chroma = ReadLocale(c.trimmed(), separator);
    return in;
}

QString TabJoined(const QString& a, const QString& b, const QString& c) {
    return a + QLatin1Char('\t') + b + QLatin1Char('\t') + c;
}

QString Tuple(const QString& a, const QString& b, const QString& c) {
    return QLatin1Char('(') + a + QStringLiteral(", ") + b + QStringLiteral(", ") + c + QLatin1Char(')');
}

QString AdjustedLab(const QString& text, QChar separator) {
    if (!text.endsWith(separator)) return text;
    QString t = text;
    t.remove(separator);
    return t;
}

QString HvcString(const QString& hue, const QString& value, const QString& chroma) {
    QString c = chroma;
    c.remove(QLatin1Char(' '));
    return hue + QLatin1Char(' ') + value + c;
}

QString HvcTabbed(const QString& hue, const QString& value, const QString& chroma) {
    QString c = chroma;
    const qsizetype at = c.indexOf(QLatin1String("/ "));
    if (at >= 0) c.remove(at, 2);
    return TabJoined(hue, value, c);
}

}  // namespace tools::munsell
