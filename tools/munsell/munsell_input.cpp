/*
 * Turns the text of number boxes into values and values back into text. Text goes through
 * ReadLocale, which makes the decimal mark a point before the number is parsed; ReadNotation
 * builds on it to take a whole hue, value and chroma notation apart. In the other direction
 * DataInForm and CustomFormat choose a mask from the value's size or a fixed number of decimals.
 * The remaining functions join or trim strings for copying, and the only lasting data are two
 * constant lists of hue families.
 */
#include "tools/munsell/munsell_input.h"

#include "colour/text_format.h"
#include "colour/three_digit_mask.h"
#include "io/text_utils/entry_cleaning.h"

#include <algorithm>
#include <cmath>

namespace tools::munsell {

double ReadLocale(const QString& text, QChar separator) {
    QString t = text;
    if (separator != QLatin1Char('.')) t.replace(separator, QLatin1Char('.'));
    return text::Val(t);
}

io::NumberForm DataInForm(int decimals) {
    io::NumberForm form = io::WholeNumberForm();
    if (decimals == 0)
        return form;
    form.limit = [](double limit, QChar sep) { return text::Format(limit, u"-#.0", sep); };
    form.value = [decimals](double v, bool negativeZero, QChar sep) {
        QString mask;
        if (decimals == -1) {
            // As the box shows the value (CustomFormat): no lone separator.
            mask = v == 0 ? QStringLiteral("#.00") : text::ThreeDigitMask(v).toString();
        } else {
            mask = QStringLiteral("-#.") + QString(std::max(decimals, 0), QLatin1Char('0'));
        }
        QString text = text::Format(v, mask, sep);
        // A negative zero equals 0 in comparisons, so its sign arrives as a flag and is put in
        // front after formatting, whatever mask was chosen.
        if (negativeZero)
            text.prepend(QLatin1Char('-'));
        return text;
    };
    return form;
}

QString CustomFormat(double value, int mode, QChar separator) {
    if (mode != 3) return QString();
    return text::Format(value, text::ThreeDigitMask(value), separator);
}

const QStringList& HueNames() {
    static const QStringList names{"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP", "N"};
    return names;
}

// Two-letter families come first because the search is for a substring: with "R" ahead of "YR",
// the text "5.0YR" would be taken for R. The row still comes from HueNames, so both lists must
// hold the same names.
const QStringList& HueFindOrder() {
    static const QStringList order{"YR", "GY", "BG", "PB", "RP", "R", "Y", "G", "B", "P", "N"};
    return order;
}

NotationInput ReadNotation(const QString& hue, const QString& value, const QString& chroma, QChar separator) {
    NotationInput in;
    for (const QString& family : HueFindOrder()) {
        const qsizetype at = hue.indexOf(family, 0, Qt::CaseInsensitive);
        if (at < 0) continue;
        // A neutral has no hue number, so in.hue stays unset and only row 10 is reported.
        if (family == QLatin1String("N")) {
            in.row = 10;
            break;
        }
        int row = static_cast<int>(HueNames().indexOf(family));
        QString number = hue;
        // With the family cut out, "5.0YR" leaves "5.0" and gives row 1, hue 5.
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
    // Only the first "/ " goes, so "/ 12.0" is copied as the bare number "12.0"; a chroma without
    // it passes unchanged.
    const qsizetype at = c.indexOf(QLatin1String("/ "));
    if (at >= 0) c.remove(at, 2);
    return TabJoined(hue, value, c);
}

}  // namespace tools::munsell
