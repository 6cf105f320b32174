#include "tools/metamerism/mi_copies.h"

#include "colour/text_format.h"

namespace mi {

namespace {

// The fragment that switches a copy from the selected condition to all three. The menus spell it
// out in their captions, so their wording, commas included, must stay the same as here.
const QString kAll3 = QStringLiteral("M0, M1, and M2");
const QChar kTab = QLatin1Char('\t');
const QChar kLf = QLatin1Char('\n');

// a* and b* can be negative, hence the sign place in this pattern, which the one for differences
// does without.
QString lab(double v) { return text::Format(v, u"-#.00"); }
QString diff(double v) { return text::Format(v, u"#.00"); }

// The whole row is compared, so a longer name such as "Amb-1" stays as it is.
bool singleLetter(const QString& row) {
    return row == QLatin1String("A") || row == QLatin1String("B") || row == QLatin1String("C") ||
           row == QLatin1String("E");
}

// The caption of the area's illuminant in the L*a*b* menus: the reference
// illuminant for areas 0 and 2, the test illuminant for 1, 3 and 4.
QString areaLabel(const Snapshot& s, int area) {
    return ShortLabel(s.illuminant[area == 0 || area == 2 ? 0 : 1]);
}

// Index 0 is the reference illuminant and 1 the test illuminant, in the long form for table
// titles; MI_allDataText shortens them again.
std::array<QString, 2> titleLabels(const Snapshot& s) {
    return {TitleLabel(s.illuminant[0]), TitleLabel(s.illuminant[1])};
}

// The value of component c in condition m of L*a*b* area `area` (4 the corrected sample).
double areaValue(const Results& r, int area, int c, int m) {
    // MI_Lab has areas 0 to 3 as its last index, while the corrected sample lives in an array of
    // its own, without an area index. Area 4 must not reach MI_Lab.
    return area == 4 ? r.MI_Lab_MC(c, m) : r.MI_Lab(c, m, area);
}

// No tab stands before the first value, so the line can be copied alone or set behind a row name.
QString tripleLine(const Results& r, int area, int m) {
    return lab(areaValue(r, area, 0, m)) + kTab + lab(areaValue(r, area, 1, m)) + kTab + lab(areaValue(r, area, 2, m));
}

// The reference or sample copy of an L*a*b* area.
QString sideCopy(const Snapshot& s, int area, const QString& item) {
    const Results& r = *s.results;
    // A single condition is copied as three bare numbers without a title, ready to paste into
    // cells.
    if (!item.contains(kAll3))
        return tripleLine(r, area, s.condition);
    const auto labels = titleLabels(s);
    const QString obs = ObserverText(s);
    const QString who = area <= 1 ? QStringLiteral("Reference data (") : QStringLiteral("Sample data (");
    const QString illum = area == 0 || area == 2 ? labels[0] : labels[1];
    // Area 4 with test illuminant A and the 10 degree observer gives "Sample data
    // (Illuminant-A-corr., 10 deg. Obs.)".
    QString t = who + illum + (area == 4 ? QStringLiteral("-corr., ") : QStringLiteral(", ")) + obs +
                QStringLiteral(" deg. Obs.)") + kLf + QStringLiteral("Mx\tL*\ta*\tb*");
    // The line feed goes before each row, not after it, which keeps the text from ending in a line
    // end.
    for (int m = 0; m <= 2; ++m)
        t += kLf + QStringLiteral("M%1").arg(m) + kTab + tripleLine(r, area, m);
    return t;
}

// The value copies of an SMI area: one value, or the M0, M1 and M2 table.
QString smiValueCopy(const Snapshot& s, int area, const QString& item) {
    const Results& r = *s.results;
    // The area is also the second index of MI_DEvalue: 0 under the reference illuminant, 1 under
    // the test illuminant, 2 with the corrected sample.
    if (!item.contains(kAll3))
        return diff(r.MI_DEvalue(s.condition, area));
    const auto labels = titleLabels(s);
    const QString obs = ObserverText(s);
    QString t;
    if (area == 0)
        t = QStringLiteral("DeltaE*/SMI (") + labels[0] + QStringLiteral(", ") + obs + QStringLiteral(" deg. Obs., ") +
            s.formula + QLatin1Char(')');
    else if (area == 1)
        t = QStringLiteral("DeltaE*/SMI (") + labels[1] + QStringLiteral(", ") + obs + QStringLiteral(" deg. Obs.)");
    else
        t = QStringLiteral("Metamerism Index (CIE15, ") + labels[0] + QStringLiteral(" and ") + labels[1] +
            QStringLiteral("-corr., ") + obs + QStringLiteral(" deg. Obs.)");
    // The difference left after correcting the sample is the metamerism index itself, so area 2
    // names its column MI.
    t += kLf + QStringLiteral("Mx\t") + (area == 2 ? QStringLiteral("MI") : QStringLiteral("DeltaE*"));
    for (int m = 0; m <= 2; ++m)
        t += kLf + QStringLiteral("M%1").arg(m) + kTab + diff(r.MI_DEvalue(m, area));
    return t;
}

// The DeltaE*/SMI data copy of one layout for the chosen item.
QString smiDataCopy(const Snapshot& s, int layout, const QString& item) {
    const auto labels = titleLabels(s);
    const QString obs = ObserverText(s);
    if (!item.contains(kAll3))
        return MI_SMIdataTable(s, layout, s.condition, obs, labels[0], labels[1]);
    QString t;
    // Two line feeds before each table leave an empty line between tables. The pair before the
    // first one is taken off by TrimLeading in LabCopy and SmiCopy. Starting from QString(kLf)
    // makes the sum of two characters a string.
    for (int m = 0; m <= 2; ++m)
        t += QString(kLf) + kLf + MI_SMIdataTable(s, layout, m, obs, labels[0], labels[1]);
    return t;
}

}  // namespace

QString ShortLabel(const QString& row) { return singleLetter(row) ? QStringLiteral("Ill-") + row : row; }
QString TitleLabel(const QString& row) { return singleLetter(row) ? QStringLiteral("Illuminant-") + row : row; }
QString ObserverText(const Snapshot& s) { return s.observer2 ? QStringLiteral("2") : QStringLiteral("10"); }

QString TrimLeading(const QString& text) {
    // Only the head of the text is trimmed; the empty lines between tables stay. A text made up of
    // nothing but these characters comes back empty.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == kTab || text[i] == QLatin1Char('\r') ||
                               text[i] == kLf))
        ++i;
    return text.mid(i);
}

// ---- menus -------------------------------------------------------------------------------

QStringList LabMenu(const Snapshot& s, int area) {
    // An index outside the five areas gives an empty list, which adds no items to the menu, not
    // even the placeholder.
    if (area < 0 || area > 4)
        return {};
    if (s.texts.data[static_cast<size_t>(area)].isEmpty())
        return {NoDataItem()};
    const QString L = areaLabel(s, area);
    const QString corr = area == 4 ? QStringLiteral("-corr.") : QString();
    const QString who = area <= 1 ? QStringLiteral("Reference") : QStringLiteral("Sample");
    QStringList m{QStringLiteral("Copy ") + who + QStringLiteral(" data (") + L + corr + QLatin1Char(')')};
    // manageMeasCondButtons enables or disables the three radios together, so M0 alone tells
    // whether copies for all three conditions are offered. Area 0 has its words in another order,
    // but its caption still holds "Reference" and the three-condition fragment that sideCopy looks
    // for.
    if (s.m0Enabled)
        m << (area == 0 ? QStringLiteral("Copy Reference data for (") + L + QStringLiteral(") M0, M1, and M2")
                        : QStringLiteral("Copy ") + who + QStringLiteral(" data (") + L + corr +
                              QStringLiteral(") for M0, M1, and M2"));
    // A difference needs both sides: reference areas 0 and 1 ask for the sample's light, sample
    // areas 2 to 4 for the reference's.
    const bool partner = s.sidePresent[area <= 1 ? 1 : 0];
    if (partner) {
        // These captions must stay free of the words "Reference" and "Sample", because LabCopy
        // tests for those first and would copy the plain L*a*b* values instead.
        m << QStringLiteral("-") << QStringLiteral("Copy DeltaE*/SMI data (") + L + corr + QLatin1Char(')');
        if (s.m0Enabled)
            m << QStringLiteral("Copy DeltaE*/SMI data (") + L + corr + QStringLiteral(") for M0, M1, and M2");
        m << QStringLiteral("Copy All Metamerism Index data");
        if (s.m0Enabled)
            m << QStringLiteral("Copy All Metamerism Index data for M0, M1, and M2");
    }
    return m;
}

QStringList HunterMenu(const Snapshot& s) {
    if (s.texts.mi.isEmpty())
        return {NoDataItem()};
    // HunterCopy recognises both this caption and the next by their common beginning "Copy MI
    // (HunterLab)".
    QStringList m{QStringLiteral("Copy MI (HunterLab) value")};
    if (s.m0Enabled)
        m << QStringLiteral("Copy MI (HunterLab) values for M0, M1, and M2");
    m << QStringLiteral("-") << QStringLiteral("Copy All Metamerism Index data");
    if (s.m0Enabled)
        m << QStringLiteral("Copy All Metamerism Index data for M0, M1, and M2");
    return m;
}

QStringList SmiMenu(const Snapshot& s, int area) {
    if (area < 0 || area > 2)
        return {};
    if (s.texts.smi[static_cast<size_t>(area)].isEmpty())
        return {NoDataItem()};
    const QString R = ShortLabel(s.illuminant[0]), T = ShortLabel(s.illuminant[1]);
    QStringList m;
    // Area 2 holds the index and names no illuminant in its value captions; areas 0 and 1 hold
    // differences under one illuminant each.
    if (area == 2) {
        m << QStringLiteral("Copy MI (CIE15) value");
        if (s.m0Enabled)
            m << QStringLiteral("Copy MI (CIE15) values for M0, M1, and M2");
    } else {
        const QString L = area == 0 ? R : T;
        // "value" is also the beginning of "values", so SmiCopy finds both captions with one test,
        // and the "data" captions below do not match it.
        m << QStringLiteral("Copy DeltaE*/SMI value (") + L + QLatin1Char(')');
        if (s.m0Enabled)
            m << QStringLiteral("Copy DeltaE*/SMI values (") + L + QStringLiteral(") for M0, M1, and M2");
    }
    // With test illuminant A, area 2 gives "Ill-A-corr.", which names the corrected sample's
    // table.
    const QString data = area == 0 ? R : area == 1 ? T : T + QStringLiteral("-corr.");
    m << QStringLiteral("-") << QStringLiteral("Copy DeltaE*/SMI data (") + data + QLatin1Char(')');
    if (s.m0Enabled)
        m << QStringLiteral("Copy DeltaE*/SMI data (") + data + QStringLiteral(") for M0, M1, and M2");
    m << QStringLiteral("Copy All Metamerism Index data");
    if (s.m0Enabled)
        m << QStringLiteral("Copy All Metamerism Index data for M0, M1, and M2");
    return m;
}

QStringList CiiMenu(const Snapshot& s, int label) {
    if (label < 0 || label > 3)
        return {};
    // A CII label without a value still shows its prefix, so "CII:" and not an empty text marks it
    // as having nothing to copy.
    if (s.texts.cii[static_cast<size_t>(label)] == QLatin1String("CII:"))
        return {NoDataItem()};
    const QString who = label <= 1 ? QStringLiteral("Reference; ") : QStringLiteral("Sample; ");
    // Labels 0 and 1 belong to the reference, 2 and 3 to the sample; within each pair the even one
    // uses the reference illuminant. Label 3 with test illuminant A and CII illuminant C gives
    // "Copy CII value (Sample; Ill-A vs Ill-C)".
    const QString first = ShortLabel(s.illuminant[label % 2]);
    const QString tail = who + first + QStringLiteral(" vs ") + ShortLabel(s.ciiIlluminant) + QLatin1Char(')');
    QStringList m{QStringLiteral("Copy CII value (") + tail};
    if (s.m0Enabled)
        m << QStringLiteral("Copy CII values for M0, M1, and M2 (") + tail;
    return m;
}

// ---- copies ------------------------------------------------------------------------------

QString LabCopy(const Snapshot& s, int area, const QString& item) {
    if (item == NoDataItem() || area < 0 || area > 4)
        return QString();
    QString t;
    // The side words are tested first, then the table name; a caption that matches neither gets
    // the whole metamerism table.
    if (item.contains(QLatin1String("Reference")) || item.contains(QLatin1String("Sample")))
        t = sideCopy(s, area, item);
    else if (item.contains(QLatin1String("Copy DeltaE*/SMI data")))
        // Areas 0 and 2 take the reference-illuminant layout, 1 and 3 the test one, 4 the corrected one.
        t = smiDataCopy(s, area == 4 ? 2 : area % 2, item);
    else
        t = MI_allDataText(s, item, ObserverText(s), titleLabels(s), s.condition);
    return TrimLeading(t);
}

QString HunterCopy(const Snapshot& s, const QString& item) {
    if (item == NoDataItem())
        return QString();
    const Results& r = *s.results;
    QString t;
    if (item.contains(QLatin1String("Copy MI (HunterLab)"))) {
        // One condition gives the bare number; only the copy for three conditions has a title and
        // a column line.
        if (!item.contains(kAll3)) {
            t = diff(r.MI_value(s.condition));
        } else {
            const auto labels = titleLabels(s);
            t = QStringLiteral("Metamerism Index (HunterLab, ") + labels[0] + QStringLiteral(" and ") + labels[1] +
                QStringLiteral(", ") + ObserverText(s) + QStringLiteral(" deg. Obs.)") + kLf + QStringLiteral("Mx\tMI");
            for (int m = 0; m <= 2; ++m)
                t += kLf + QStringLiteral("M%1").arg(m) + kTab + diff(r.MI_value(m));
        }
    } else {
        t = MI_allDataText(s, item, ObserverText(s), titleLabels(s), s.condition);
    }
    return TrimLeading(t);
}

QString SmiCopy(const Snapshot& s, int area, const QString& item) {
    if (item == NoDataItem() || area < 0 || area > 2)
        return QString();
    QString t;
    // Here the area serves unchanged as the layout of the table and as the index of the
    // difference, since all three count in the same order.
    if (item.contains(QLatin1String("Copy DeltaE*/SMI value")) || item.contains(QLatin1String("Copy MI (CIE15)")))
        t = smiValueCopy(s, area, item);
    else if (item.contains(QLatin1String("Copy DeltaE*/SMI data")))
        t = smiDataCopy(s, area, item);
    else
        t = MI_allDataText(s, item, ObserverText(s), titleLabels(s), s.condition);
    return TrimLeading(t);
}

QString CiiCopy(const Snapshot& s, int label, const QString& item) {
    if (item == NoDataItem() || label < 0 || label > 3)
        return QString();
    const Results& r = *s.results;
    // CII menus offer only values, so the one question left is whether a single condition or all
    // three are wanted.
    if (!item.contains(kAll3))
        return diff(r.MI_CIIvalue(s.condition, label));
    const auto labels = titleLabels(s);
    QString t = QStringLiteral("Color Inconstancy Index (") +
                (label <= 1 ? QStringLiteral("Reference, ") : QStringLiteral("Sample, ")) + labels[label % 2] +
                QStringLiteral(" vs ") + TitleLabel(s.ciiIlluminant) + QStringLiteral(", ") + ObserverText(s) +
                QStringLiteral(" deg. Obs.)") + kLf + QStringLiteral("Mx\tCII");
    for (int m = 0; m <= 2; ++m)
        t += kLf + QStringLiteral("M%1").arg(m) + kTab + diff(r.MI_CIIvalue(m, label));
    return t;
}

// ---- shared tables -----------------------------------------------------------------------

QString MI_allDataText(const Snapshot& s, const QString& item, const QString& observer, std::array<QString, 2> labels,
                       int condition) {
    const Results& r = *s.results;
    // The labels came in by value, so shortening them leaves the caller's copies alone. The 10 is
    // the length of "Illuminant": "Illuminant-A" becomes "Ill-A", and a label without that word is
    // kept.
    for (QString& l : labels) {
        const qsizetype at = l.indexOf(QLatin1String("Illuminant"));
        if (at >= 0)
            l.replace(at, 10, QStringLiteral("Ill"));
    }
    // One table row after its name: three reference values, three sample values and the
    // difference, each with a tab before it. When `corrected` is set, sampleColumn is not used, so
    // the 0 passed for that row has no meaning.
    auto cells = [&r](int m, int refColumn, bool corrected, int sampleColumn, int n) {
        QString t;
        for (int c = 0; c <= 2; ++c)
            t += kTab + lab(r.MI_Lab(c, m, refColumn));
        for (int c = 0; c <= 2; ++c)
            t += kTab + lab(corrected ? r.MI_Lab_MC(c, m) : r.MI_Lab(c, m, sampleColumn));
        return t + kTab + diff(r.MI_DEvalue(m, n));
    };
    // The three rows pair MI_Lab columns 0 and 2, columns 1 and 3, and column 1 with the corrected
    // sample. The CIE15 line below repeats the difference of that third row, since this difference
    // is the index.
    auto block = [&](int m) {
        return QStringLiteral("Metamerism Index (M%1, ").arg(m) + observer + QStringLiteral(" deg. Obs.)") + kLf +
               QStringLiteral("Illum.\tRef_L*\tRef_a*\tRef_b*\tSam_L*\tSam_a*\tSam_b*\tDeltaE*(") + s.formula +
               QLatin1Char(')') + kLf + labels[0] + cells(m, 0, false, 2, 0) + kLf + labels[1] +
               cells(m, 1, false, 3, 1) + kLf + labels[1] + QStringLiteral("-corr.") + cells(m, 1, true, 0, 2) +
               kLf + QStringLiteral("MI (CIE15-") + s.formula + QStringLiteral("):") + kTab +
               diff(r.MI_DEvalue(m, 2)) + kLf + QStringLiteral("MI (HunterLab): ") + kTab + diff(r.MI_value(m));
    };
    // `condition` counts only here; the copy for three conditions ignores it.
    if (!item.contains(kAll3))
        return block(condition);
    QString t;
    // The leading pair of line feeds remains in the returned text, so a caller has to trim it.
    for (int m = 0; m <= 2; ++m)
        t += QString(kLf) + kLf + block(m);
    return t;
}

QString MI_SMIdataTable(const Snapshot& s, int layout, int condition, const QString& observer, const QString& label0,
                        const QString& label1) {
    if (layout < 0 || layout > 2)
        return QString();
    const Results& r = *s.results;
    const int m = condition;
    // Layout 2 also takes the reference under the test illuminant, because that is what the
    // corrected sample is compared with.
    const int refColumn = layout == 0 ? 0 : 1;
    QString t = (layout == 2 ? QStringLiteral("DeltaE*/SMI/MI (M%1, ") : QStringLiteral("DeltaE*/SMI (M%1, ")).arg(m) +
                (layout == 0 ? label0 : label1) + (layout == 2 ? QStringLiteral("-corr., ") : QStringLiteral(", ")) +
                observer + QStringLiteral(" deg. Obs.)") + kLf + QStringLiteral("Patch\tL*\ta*\tb*") + kLf +
                QStringLiteral("Ref.");
    for (int c = 0; c <= 2; ++c)
        t += kTab + lab(r.MI_Lab(c, m, refColumn));
    t += kLf + QStringLiteral("Sample");
    // The sample stands two columns after its reference in MI_Lab: 2 beside 0, 3 beside 1. The
    // corrected sample has its own array.
    for (int c = 0; c <= 2; ++c)
        t += kTab + lab(layout == 2 ? r.MI_Lab_MC(c, m) : r.MI_Lab(c, m, layout == 0 ? 2 : 3));
    return t + kLf + QStringLiteral("DeltaE*(") + s.formula + QStringLiteral("): ") + kTab +
           diff(r.MI_DEvalue(m, layout));
}

}  // namespace mi
