/*
 * Builds the read-out texts, menu captions and clipboard texts for measured results from a
 * snapshot passed in by the caller. A menu item has no identifier but its caption: the helpers
 * that write a caption for MeasuredMenuItems are called again in MeasuredCopyText, UseHvcItem and
 * UseLabItem to recognise the chosen item. A caption must therefore be changed in its helper,
 * never at one of the places that use it. Both matrices are indexed by component first and
 * condition second.
 */
#include "tools/munsell/munsell_measured.h"

#include "tools/munsell/munsell_input.h"

namespace tools::munsell {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLf = QStringLiteral("\n");

QString u(const char* s) { return QString::fromUtf8(s); }

QString useHvc(int c) {
    return u("Use the HVC (M") + QString::number(c) + u(") results as inputs to \"Munsell to RGB and L*a*b*\"");
}
QString useLab(int c) {
    return u("Use the L*a*b* Ill-C (M") + QString::number(c) + u(") results as inputs to \"L*a*b* to Munsell\"");
}
// "M0" or, offered on another condition's area, "M0 only".
QString tag(int c, bool only) { return ConditionName(c) + (only ? u(" only") : QString()); }
QString hvcTab(int c, bool only) { return u("Copy data: HVC (") + tag(c, only) + u(") - Tab-delimited"); }
QString hvcString(int c, bool only) { return u("Copy data: HVC (") + tag(c, only) + u(") - H V/C string"); }
QString labHvc(int c, bool only) { return u("Copy data: ") + tag(c, only) + u(" (L*a*b*, HVC)"); }
const QString kAllTab = u("Copy data: HVC (M0, M1, M2) - Tab-delimited");
const QString kAllString = u("Copy data: HVC (M0, M1, M2) - H V/C string");
const QString kAllData = u("Copy All data");

// An item that names condition c, plainly or (for M0 and M2, the one-condition
// sets) as offered on another area.
bool names(const QString& item, int c, QString (*text)(int, bool)) {
    // The "only" form is tried for M0 and M2 alone, since MeasuredMenuItems never writes "M1
    // only".
    return item == text(c, false) || (c != 1 && item == text(c, true));
}

}  // namespace

// A substring test, so "M0M1M2M3" counts as having M0, M1 and M2. It works because no condition
// name is part of another.
bool Measured::has(int c) const { return conditions.contains(ConditionName(c)); }

QString ConditionName(int c) { return QStringLiteral("M") + QString::number(c); }

QString MeasuredAreaText(const Measured& m, int k, bool hvcUnits, QChar separator) {
    // Validity is tested before the condition, so old results vanish altogether during a new
    // reading instead of showing as "N.A.".
    if (!m.valid || m.conditions.isEmpty())
        return QString();
    if (!m.has(k))
        return ConditionName(k) + u(" N.A.");
    if (hvcUnits)
        return m.HVCoutMx(0, k) + QLatin1Char(' ') + m.HVCoutMx(1, k) + QLatin1Char('/') + m.HVCoutMx(2, k);
    return CustomFormat(m.LABinMx(0, k), 3, separator) + QLatin1Char('/') + CustomFormat(m.LABinMx(1, k), 3, separator) +
           QLatin1Char('/') + CustomFormat(m.LABinMx(2, k), 3, separator);
}

QStringList MeasuredMenuItems(const Measured& m, int area) {
    if (!m.valid)
        return {u("(no data to copy)")};
    // An area outside 0 to 2 is treated as area 0, which keeps the condition index valid in the
    // captions.
    const int n = area >= 0 && area <= 2 ? area : 0;
    const QString sep = QStringLiteral("-");
    if (m.conditions == QLatin1String("M0M1M2") || m.conditions == QLatin1String("M0M1M2M3"))
        return {useHvc(n), useLab(n), sep, hvcTab(n, false), hvcString(n, false), kAllTab, kAllString, sep,
                labHvc(n, false), sep, kAllData};
    // A set of one condition gets its full menu on its own area and just the copy items on the
    // others. With "M2" measured, area 2 offers "HVC (M2)" and the use-as-input items, while area
    // 0 offers "HVC (M2 only)".
    for (int c : {0, 2}) {
        if (m.conditions != ConditionName(c))
            continue;
        if (n == c)
            return {useHvc(c), useLab(c), sep, hvcTab(c, false), hvcString(c, false), sep, labHvc(c, false)};
        return {hvcTab(c, true), hvcString(c, true), sep, labHvc(c, true)};
    }
    return {};
}

std::optional<QString> MeasuredCopyText(const Measured& m, const QString& item, QChar separator) {
    // Checked again here because the results may have lost their validity since the menu was
    // built.
    if (!m.valid)
        return std::nullopt;
    const auto H = [&](int c) { return m.HVCoutMx(0, c); };
    const auto V = [&](int c) { return m.HVCoutMx(1, c); };
    const auto C = [&](int c) { return m.HVCoutMx(2, c); };
    const auto F = [&](int k, int c) { return CustomFormat(m.LABinMx(k, c), 3, separator); };
    const auto hvcTabbed = [&](int c) { return H(c) + kTab + V(c) + kTab + C(c); };
    const auto hvcNotation = [&](int c) { return H(c) + QLatin1Char(' ') + V(c) + QLatin1Char('/') + C(c); };
    const auto labRow = [&](int c) { return F(0, c) + kTab + F(1, c) + kTab + F(2, c); };

    for (int c = 0; c <= 2; ++c) {
        if (names(item, c, hvcTab))
            return hvcTabbed(c);
        if (names(item, c, hvcString))
            return hvcNotation(c);
        if (names(item, c, labHvc))
            return ConditionName(c) + kLf + u("L*a*b*") + kTab + labRow(c) + kLf + u("HVC") + kTab + hvcTabbed(c);
    }
    // These items write all three conditions without asking has(); the menu offers them only for
    // sets that contain M0, M1 and M2.
    if (item == kAllTab || item == kAllString || item == kAllData) {
        QString text = item == kAllTab      ? u("Mx\tH\tV\tC")
                       : item == kAllString ? u("Mx\tHue Value/Chroma")
                                            : u("Mx\tL*\ta*\tb*\tH\tV\tC");
        for (int c = 0; c <= 2; ++c) {
            // The line feed goes before each row, so the heading needs none and the text ends
            // without one.
            text += kLf + ConditionName(c) + kTab;
            text += item == kAllTab ? hvcTabbed(c) : item == kAllString ? hvcNotation(c) : labRow(c) + kTab + hvcTabbed(c);
        }
        return text;
    }
    return std::nullopt;
}

std::optional<int> UseHvcItem(const QString& item) {
    for (int c = 0; c <= 2; ++c)
        if (item == useHvc(c))
            return c;
    return std::nullopt;
}

std::optional<int> UseLabItem(const QString& item) {
    for (int c = 0; c <= 2; ++c)
        if (item == useLab(c))
            return c;
    return std::nullopt;
}

}  // namespace tools::munsell
