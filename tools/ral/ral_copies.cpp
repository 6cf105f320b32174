/*
 * Turns the state of the result fields into menu captions, and a caption back into clipboard text.
 * The caption itself is the link between the two: MenuCaptions builds it with the small item
 * functions, and CopyText and IsCopyCommand recognise it by building the candidates again with the
 * same functions and comparing. A new kind of caption therefore has to be added in all three.
 */
#include "tools/ral/ral_copies.h"

#include "io/text_utils/export_text.h"

namespace ral {

namespace {

const char* const kRowWord[] = {"RAL", "L*a*b*", "L*C*h"};
const char* const kHeadings[][3] = {{"H", "L", "C"}, {"L*", "a*", "b*"}, {"L*", "C*", "h"}};

QString rowItem(int r, const QString& condition) {
    return QStringLiteral("Copy data: ") + QLatin1String(kRowWord[r]) + QStringLiteral(" (") + condition +
           QLatin1Char(')');
}

QString conditionItem(const QString& condition) {
    return QStringLiteral("Copy data: ") + condition + QStringLiteral(" (L*a*b*, L*C*h, RAL)");
}

QString wholeRowItem(int r) {
    return QStringLiteral("Copy data: ") + QLatin1String(kRowWord[r]) + QStringLiteral(" (M0, M1, M2)");
}

QString allItem() { return QStringLiteral("Copy All data"); }

QString cond(int m) { return QStringLiteral("M") + QString::number(m); }

QString cells(const FieldTexts& f, int i) { return GlobalVariables::FormatDataForExport(f[static_cast<size_t>(i)]); }

const QChar kTab(u'\t');

}  // namespace

QString NoDataCaption() { return QStringLiteral("(no data to copy)"); }

QStringList MenuCaptions(int i, bool resultsShown, const QString& measCond) {
    if (!resultsShown)
        return {NoDataCaption()};
    // Field 7 gives m = 1 and r = 2, the L*C*h row under M1.
    const int m = i % 3, r = i / 3;
    if (measCond == QLatin1String("M0M1M2") || measCond == QLatin1String("M0M1M2M3"))
        return {rowItem(r, cond(m)), wholeRowItem(r), QStringLiteral("-"), conditionItem(cond(m)),
                QStringLiteral("-"), allItem()};
    // With a single condition measured, a field offers that condition's values whichever column it
    // stands in: under "M0", field 4 (L*a*b*, M1) offers "Copy data: L*a*b* (M0 only)". Fields in
    // the measured column go without the suffix.
    for (int measured : {0, 2}) {
        if (measCond != cond(measured))
            continue;
        const QString name = m == measured ? cond(measured) : cond(measured) + QStringLiteral(" only");
        return {rowItem(r, name), conditionItem(name)};
    }
    // Any other condition text, "M1" alone among them, gives an empty list without even the
    // placeholder.
    return {};
}

QString CopyText(const QString& caption, const FieldTexts& f, const QString& end) {
    // One field: its cells alone.
    for (int r = 0; r < 3; ++r)
        for (int m = 0; m < 3; ++m) {
            const int field = 3 * r + m;
            // The " only" captions copy the measured field, not the one clicked: "L*a*b* (M0
            // only)" is found at r = 1, m = 0, so field 3. M1 is left out because MenuCaptions
            // never makes "M1 only".
            if (caption == rowItem(r, cond(m)) || (m != 1 && caption == rowItem(r, cond(m) + QStringLiteral(" only"))))
                return cells(f, field);
        }
    // One row under the three conditions.
    for (int r = 0; r < 3; ++r) {
        if (caption != wholeRowItem(r))
            continue;
        QString t = QStringLiteral("Mx");
        for (const char* h : kHeadings[r])
            t += kTab + QLatin1String(h);
        for (int m = 0; m < 3; ++m)
            t += end + cond(m) + kTab + cells(f, 3 * r + m);
        return t;
    }
    // The three rows of one condition: L*a*b*, L*C*h, then RAL DESIGN.
    for (int m = 0; m < 3; ++m) {
        if (caption != conditionItem(cond(m)) && (m == 1 || caption != conditionItem(cond(m) + QStringLiteral(" only"))))
            continue;
        return cond(m) + end + QStringLiteral("L*a*b*") + kTab + cells(f, 3 + m) + end + QStringLiteral("L*C*h") +
               kTab + cells(f, 6 + m) + end + QStringLiteral("RAL") + kTab + cells(f, m);
    }
    if (caption == allItem()) {
        // The cells below have to follow the row order of this heading: fields 3, 6 and 0 for M0,
        // since the RAL row has the lowest numbers but stands last.
        QString t = QStringLiteral("Mx\tL*\ta*\tb*\tL*\tC*\th\tH\tL\tC");
        for (int m = 0; m < 3; ++m)
            t += end + cond(m) + kTab + cells(f, 3 + m) + kTab + cells(f, 6 + m) + kTab + cells(f, m);
        return t;
    }
    return QString();
}

bool IsCopyCommand(const QString& caption) {
    if (caption == allItem())
        return true;
    for (int r = 0; r < 3; ++r) {
        if (caption == wholeRowItem(r))
            return true;
        for (int m = 0; m < 3; ++m) {
            if (caption == rowItem(r, cond(m)) || caption == conditionItem(cond(m)))
                return true;
            if (m != 1 && (caption == rowItem(r, cond(m) + QStringLiteral(" only")) ||
                           caption == conditionItem(cond(m) + QStringLiteral(" only"))))
                return true;
        }
    }
    return false;
}

}  // namespace ral
