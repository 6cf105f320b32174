/*
 * Works out what a keystroke does to a number field and judges the text that results, holding no
 * state and touching no widget. FilterKey returns a step for the caller to carry out; the length
 * and zero tests then look at a text as a key leaves it, by the number it reads as and by the form
 * its mask would give it. The slope suggestion and the one-line test work on the numbers
 * themselves.
 */
#include "tools/custom_space/space_entry.h"

#include "colour/text_format.h"
#include "tools/custom_space/space_domain.h"
#include "tools/custom_space/space_masks.h"

#include <algorithm>
#include <cmath>

namespace tools::custom_space {

namespace {

// The first n characters (none for n <= 0) and the text from 0-based
// position n on (none past the end).
QString Head(const QString& t, int n) { return t.left(std::max(0, n)); }
QString Tail(const QString& t, int n) { return n >= t.size() ? QString() : t.mid(std::max(0, n)); }

// The size test also refuses an empty key and a key of several characters.
bool Accepted(const QString& key, bool minus) {
    if (key.size() != 1)
        return false;
    const QChar c = key.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('.') ||
           (minus && c == QLatin1Char('-'));
}

bool StartsWithSeparator(const QString& t) {
    return t.startsWith(QLatin1Char(',')) || t.startsWith(QLatin1Char('.'));
}

EntryStep Step(EntryStep::Kind kind, int caret = 0) { return {kind, QString(), 0, caret}; }

EntryStep Write(const QString& text, int checkCaret, int caret) {
    return {EntryStep::Write, text, checkCaret, caret};
}

}  // namespace

// The branches are tried in order: separator, minus of a primary field, backspace or delete, then
// any other key. A selection as long as the text means that all of it is replaced, which also
// covers an empty field.
EntryStep FilterKey(EntryMember member, int index, const QString& t, int p, const QString& s, const QString& keyIn,
                    QChar separator) {
    QString k = keyIn;
    const int l = static_cast<int>(s.size());
    const bool illuminantLike = member == EntryMember::Illuminant || member == EntryMember::SimpleGamma;

    // 1. A decimal separator: either key types the system's.
    if (k == QLatin1String(",") || k == QLatin1String(".")) {
        k = QString(separator);
        if (l == t.size()) {
            const QString zero = member == EntryMember::Illuminant ? QStringLiteral("0") : QStringLiteral("0") + k;
            return Write(zero, p, p + 2);
        }
        // With a separator already there, typing another can only step over it. In a tone-curve
        // field reading 12.500000, caret 2 moves to 3, caret 3 stays, and any other position
        // beeps.
        const int at = static_cast<int>(t.indexOf(separator));
        if (at >= 0) {
            // These two members take the separator to be the second character, so the positions
            // are fixed instead of searched for.
            if (illuminantLike) {
                if (p == 1)
                    return Step(EntryStep::Caret, 2);
                if (p == 2)
                    return Step(EntryStep::Nothing);
                return Step(EntryStep::Beep);
            }
            const int pos = at + 1;  // counted from 1
            if (pos == p)
                return Step(EntryStep::Nothing);
            if (pos == p + 1)
                return Step(EntryStep::Caret, p + 1);
            return Step(EntryStep::Beep);
        }
        // No separator yet: inserted as any accepted key.
    } else if (member == EntryMember::Primary && k == QLatin1String("-")) {
        // 2. A minus sign, only in front of a text that has none.
        if (l == t.size())
            return Write(QStringLiteral("-"), p, p + 2);
        if (t.contains(QLatin1Char('-')) || p != 0)
            return Step(EntryStep::Beep);
        return Write(QStringLiteral("-") + t, p, p + 1);
    } else if (k == QString(QChar(8)) || k == QString(QChar(127))) {
        const bool backspace = k.at(0) == QChar(8);
        // 3., 4. Backspace and delete remove a selection alike.
        if (l > 0)
            return Write(Head(t, p) + Tail(t, p + l), p, p == 0 ? 1 : p);
        if (backspace) {
            // Head and Tail clamp their positions, so at caret 0 this removes nothing.
            QString n = Head(t, p - 1) + Tail(t, p);
            int c = p;
            // From here c is one more than the caret wanted, since the step below sets the caret
            // to c - 1.
            if (member == EntryMember::SimpleGamma) {
                if (n.isEmpty()) {
                    c = 2;
                } else if (n.startsWith(QLatin1String("10")) && c < 4) {
                    c = 3;
                } else if (StartsWithSeparator(n) || n.startsWith(QLatin1String("0.")) ||
                           n.startsWith(QLatin1String("0,"))) {
                    n.prepend(QLatin1Char('0'));
                    c = 2;
                }
            } else if (StartsWithSeparator(n)) {
                // Keeps a digit before the separator: backspace at caret 1 of 0.6400 leaves .6400,
                // which becomes 0.6400 again with the caret at 1.
                n.prepend(QLatin1Char('0'));
                c = 2;
            }
            return Write(n, c, c - 1);
        }
        // Delete takes the character after the caret; at the end of the text there is none and the
        // text stays.
        QString n = Head(t, p) + Tail(t, p + 1);
        if (StartsWithSeparator(n))
            n.prepend(QLatin1Char('0'));
        return Write(n, p, p == 0 ? 1 : p);
    }

    // 5. Any other key: digits and the separator replace the selection.
    if (!Accepted(k, false))
        return Step(EntryStep::Beep);
    // With the 6 of 0.6400 selected at caret 2, a 7 gives 0.7400 and the caret goes to 3.
    const QString n = Head(t, p) + k + Tail(t, p + l);
    int c = p;
    // A digit typed after the slope's leading 0 leaves the caret at 1 instead of 2; the check
    // still gets the position p.
    if (member == EntryMember::Gamma && index == 3 && n.startsWith(QLatin1Char('0')) && c == 1)
        c = 0;
    return Write(n, p, c + 1);
}

SlopeSuggestion SuggestSlope(double a, double g, double t, double s0) {
    SlopeSuggestion r;
    if (g != 0 && t != 0) {
        // The power segment's value at t divided by t, which is the slope of a line from the
        // origin to that point: a = 0, g = 0.5, t = 0.25 gives 0.5 / 0.25 = 2.
        double s = ((1 + a) * std::pow(t, g) - a) / t;
        // Rounded to the six decimals a field shows, so that the comparison with s0 does not
        // report a change in digits nobody can see.
        s = text::CDbl(text::Format(s, u"-#0.000000"));
        if (s > 200)
            s = 200;
        r.kind = SlopeSuggestion::Computed;
        r.slope = s;
        r.negative = s < 0;
        r.changed = s != s0;
        // Longer negative numbers give up decimals in the text only: -100.5 is written with four,
        // while the slope member keeps six.
        if (s < -999.999999)
            r.text = text::Format(s, u"-#0.00");
        else if (s < -99.999999)
            r.text = text::Format(s, u"-#0.0000");
        else
            r.text = text::Format(s, u"-#0.000000");
        return r;
    }
    // A gamma of 0 with a transition other than 0 passes this by and leaves the kind at None.
    if (t == 0 && s0 != 0) {
        r.kind = SlopeSuggestion::Reset;
        r.changed = true;
        r.text = text::Format(0, u"0.000000");
    }
    return r;
}

bool PrimaryZeroOnItsWay(const QString& text) {
    // Only one leading minus is skipped; a second one counts as a foreign character below and ends
    // the test.
    const QStringView digits = QStringView(text).mid(text.startsWith(QLatin1Char('-')) ? 1 : 0);
    qsizetype separator = -1;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (separator >= 0)
                return false;
            separator = i;
        } else if (c != QLatin1Char('0')) {
            return false;  // a digit of a number that is not 0 (or no number)
        }
    }
    // The field's mask writes four decimals: a zero written with all of them
    // is a number, one with fewer can still grow.
    const qsizetype decimals = separator < 0 ? 0 : digits.size() - separator - 1;
    // "0.000" has three decimals and may still become 0.0005, so it is on its way; "0.0000" is
    // finished.
    return decimals < 4;
}

int PrimaryTextLimit(const QString& text) {
    const double v = text::CDbl(text);
    // A "-0" reads as a number that is not below 0, so its sign has to be taken from the text.
    return v < 0 || (v == 0 && text.startsWith(QLatin1Char('-'))) ? 7 : 6;
}

bool PrimaryTextFits(const QString& text, QStringView mask) {
    if (text.size() <= PrimaryTextLimit(text))
        return true;
    // 0.64001 is seven characters but is written as 0.6400, which fits. The limit is taken again
    // from the written text, as its sign and value may differ after rounding.
    const QString written = text::Format(text::CDbl(text), mask);
    return written.size() <= PrimaryTextLimit(written);
}

int EntryTextLimit(EntryMember member, const QString& text) {
    switch (member) {
    case EntryMember::Illuminant:
        return 7;
    case EntryMember::Primary:
        return PrimaryTextLimit(text);
    case EntryMember::Gamma: {
        // Rounded before it is compared: 9.9999999 turns into 10.000000, which needs nine
        // characters and not eight.
        const double six = text::CDbl(text::Format(text::CDbl(text), kGammaMask));
        return six > 99.999999 ? 10 : six > 9.999999 ? 9 : 8;
    }
    case EntryMember::SimpleGamma:
        return 8;
    }
    return 0;
}

bool EntryPastLastDecimal(EntryMember member, const QString& text, int caret) {
    const int limit = EntryTextLimit(member, text);
    // A 5 typed at caret 6 of 0.6400 makes 0.64005, seven characters against a limit of 6, and is
    // past the end; a 7 typed at caret 2 makes 0.76400 and is not.
    return text.size() > limit && caret >= limit;
}

bool PrimaryCoordinateUsable(double v) { return PrimaryCoordinateInDomain(v); }

bool PrimariesOnOneLine(const double (&xy)[3][2]) {
    // Twice the triangle's area. The fields hold four decimals, so a real
    // triangle's is at least 1e-8; one on a line comes out at rounding level.
    const double area = (xy[1][0] - xy[0][0]) * (xy[2][1] - xy[0][1]) - (xy[2][0] - xy[0][0]) * (xy[1][1] - xy[0][1]);
    // The sign of the area only tells which way round the primaries run, so the size alone is
    // compared, against half the smallest step.
    return std::fabs(area) < 0.5e-8;
}

}  // namespace tools::custom_space
