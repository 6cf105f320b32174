/*
 * Maps an instrument's family, model code and filter code to the conditions a reading delivers and
 * to the settings that obtain them. MeasCondOf and ReflectanceSetting branch on the same three
 * inputs and have to stay in step: the measuring code sets the instrument up by one and files its
 * readings by the other.
 */
#include "tools/ral/ral_instrument.h"

namespace ral {

using instruments::SpectroFamily;

namespace {

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool isPro2(const QString& code) { return same(code, "i1Pro2") || same(code, "i1Pro2NoAmb"); }
bool isLargeAperture(const QString& code) { return same(code, "i1Pro3(LA)") || same(code, "i1Pro3(LA)NoAmb"); }

}  // namespace

QString MeasCondOf(SpectroFamily family, const QString& code, const QString& uvFilter) {
    switch (family) {
    case SpectroFamily::DorAve: return same(uvFilter, "2") ? QStringLiteral("M2") : QStringLiteral("M0");
    case SpectroFamily::Xrga:
        // The filter is asked before the model: an i1Pro2 with filter code "1" gives M2 alone, and
        // with another code all three conditions. The DorAve family marks M2 with code "2"
        // instead.
        if (same(uvFilter, "1"))
            return QStringLiteral("M2");
        return isPro2(code) ? QStringLiteral("M0M1M2") : QStringLiteral("M0");
    case SpectroFamily::Pro3: return isLargeAperture(code) ? QStringLiteral("M0M1M2M3") : QStringLiteral("M0M1M2");
    case SpectroFamily::None: break;
    }
    return QString();
}

instruments::SpectroSetting ReflectanceSetting(SpectroFamily family, const QString& code, const QString& uvFilter) {
    instruments::SpectroSetting s;
    s.illuminant = QStringLiteral("D65");
    s.observer = QStringLiteral("TenDegree");
    s.measureMode = 2;
    switch (family) {
    case SpectroFamily::DorAve: s.mode = QStringLiteral("SingleReflectance"); break;
    case SpectroFamily::Xrga: {
        const bool uvCut = same(uvFilter, "1");
        // The dual mode goes with "M0M1M2" from MeasCondOf. The condition set below is then M0,
        // and the reading selects each of the three results by its own key afterwards.
        s.mode = isPro2(code) && !uvCut ? QStringLiteral("DualReflectanceSpot") : QStringLiteral("ReflectanceSpot");
        s.condition = uvCut ? QStringLiteral("M2") : QStringLiteral("M0");
        break;
    }
    case SpectroFamily::Pro3:
        s.mode = QStringLiteral("ReflectanceSpot");
        s.condition = QStringLiteral("M0");
        break;
    case SpectroFamily::None: break;
    }
    return s;
}

bool MeasuresNoReflectance(const QString& code) {
    // Matched exactly, letter case included; a code outside this list counts as able to measure.
    for (const char* c : {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX", ""})
        if (code == QLatin1String(c))
            return true;
    return false;
}

}  // namespace ral
