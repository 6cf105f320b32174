/*
 * Lays out numbers as padded text rows, and turns blank-aligned text into tab-separated text.
 */
#include "io/text_utils/export_text.h"

#include "colour/text_format.h"

#include <cmath>

namespace GlobalVariables {

QString TextTable(double v1, double v2, double v3, double v4, double v5, double v6, double s1,
                  double s2, double s3, double s4, double s5, double s6) {
    static const char16_t* const kMasks[] = {u"-#",       u"-#.0",     u"-#.00",    u"-#.000",
                                             u"-#.0000",  u"-#.00000", u"-#.000000"};
    const double values[6] = {v1, v2, v3, v4, v5, v6};
    const double layouts[6] = {s1, s2, s3, s4, s5, s6};
    QString row;
    for (int c = 0; c < 6; ++c) {
        const double layout = layouts[c];
        if (layout == 0.0) break;
        const double whole = std::floor(layout);
        const int width = text::TruncToInt32(whole);
        // Rounded because the fraction is inexact in binary: for 8.2 the product falls just short
        // of 2, and truncation would give 1 decimal.
        const int decimals = text::RoundToInt32(10.0 * (layout - whole));
        // A digit outside 1 to 6 falls back to a whole number.
        const char16_t* mask = decimals >= 1 && decimals <= 6 ? kMasks[decimals] : kMasks[0];
        const QString cell = text::Format(values[c], mask);
        // A cell wider than its column is kept whole and pushes the later ones right.
        if (cell.size() < width) row += QString(width - cell.size(), u' ');
        row += cell;
    }
    return row;
}

QString FormatDataForExport(const QString& in) {
    QString t = in;
    // Done before the runs are collapsed, so "a / b" gives a single tab.
    t.replace(u'/', u' ');
    QString out;
    out.reserve(t.size());
    bool blank = false;
    for (QChar c : t) {
        if (c == u' ') {
            if (!blank) out += u'\t';
            blank = true;
        } else {
            out += c;
            blank = false;
        }
    }
    // Leading blanks are already tabs here.
    qsizetype i = 0;
    while (i < out.size() && (out[i] == u'\t' || out[i] == u'\r' || out[i] == u'\n')) ++i;
    return out.mid(i);
}

}  // namespace GlobalVariables
