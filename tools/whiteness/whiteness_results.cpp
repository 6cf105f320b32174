/*
 * Turns colour values and 36-point spectra into whiteness, tint, brightness and opacity numbers,
 * and settles the text and instrument rules that go with them. The functions keep no state between
 * calls: results come back as return values or go into the caller's output arguments, and the
 * static tables are constant. The two whiteness functions fill separate elements of one Formulas
 * object, so their order is free. A formula's index ties together its name, its description, its
 * element in Formulas and the digit in the settings string.
 */
#include "tools/whiteness/whiteness_results.h"

#include "colour/text_format.h"
#include "instruments/spectro_texts.h"
#include "tools/whiteness/whiteness_menus.h"

#include <cmath>

namespace wh {

// The list order is the formula index used throughout, so a reordering would also change which
// formula a saved settings digit selects.
const QStringList& FormulaNames() {
    static const QStringList names{QStringLiteral("CIE-GANZ 82"), QStringLiteral("CIE-Uchida"),
                                   QStringLiteral("CIELAB-HE 2007")};
    return names;
}

QString FormulaDescription(int k) {
    switch (k) {
    case 0: return QStringLiteral("The standard CIE formula. Based on XYZ (D65/2 deg.).");
    case 1:
        return QStringLiteral("This formula extends CIE-GANZ 82 by supporting a wider range of tints and purity over "
                              "which whiteness can be evaluated. Based on XYZ (D65/2 deg.).");
    case 2:
        return QStringLiteral("Based on CIELAB (D65/10 deg.). Works over a wider range of tints and purity. It is said "
                              "to be more uniform and to better match visual ranking.");
    default: return QString();
    }
}

// The match is exact and case-sensitive; callers test for -1 before using the result as an index.
int FormulaIndex(const QString& text) { return static_cast<int>(FormulaNames().indexOf(text)); }

// Writes both outputs on every path, so nothing left from an earlier reading survives. With Y = 90
// the whiteness must lie strictly between 40 and 170.
void GanzRange(double W, double T, double Y, bool& valid, QString& message) {
    if (W > 40.0 && W < 5.0 * Y - 280.0) {
        valid = true;
        message.clear();
    } else {
        valid = false;
        message = kWhitenessOut;
    }
    // The negated form also rejects a NaN tint. A whiteness failure found above is widened to the
    // combined note here instead of being replaced by the tint note.
    if (!(T > -3.0 && T < 3.0)) {
        if (!valid) {
            message = kBothOut;
        } else {
            valid = false;
            message = kTintOut;
        }
    }
}

// At the white point x = 0.3127, y = 0.329 the whiteness equals Y and the tint is 0. For x =
// 0.310, y = 0.326, Y = 90, W is 90 + 2.16 + 5.1 = 97.26 and T is 2.7 - 1.95 = 0.75. Element 0
// keeps W even when it is out of range, while element 1 falls back to 0.
void GanzUchida(double x, double y, double Y, Formulas& out) {
    const double W = Y + 800.0 * (0.3127 - x) + 1700.0 * (0.329 - y);
    const double T = 1000.0 * (0.3127 - x) - 650.0 * (0.329 - y);

    // CIE-GANZ 82: the whiteness range first, then the tint range.
    out.whiteness[0] = W;
    out.tint[0] = T;
    GanzRange(W, T, Y, out.valid[0], out.message[0]);

    // CIE-Uchida: no tint range.
    out.tint[1] = T;
    const double limit = 5.0 * Y - 275.0;
    double w1 = 0.0;
    bool valid = false;
    // Below the limit the tint costs 2 T squared: the 97.26 above becomes 97.26 - 1.125 = 96.135.
    if (W > 40.0 && W < limit) {
        w1 = W - 2.0 * T * T;
        valid = true;
    } else if (W >= limit) {
        // The reference point moves with Y; at Y = 90 it is (0.2878, 0.2907). A chromaticity below
        // it in x or y is fine here, but one above it makes a bracket negative.
        const double bx = (0.2761 + 0.00117 * (100.0 - Y)) - x;
        const double by = (0.2727 + 0.0018 * (100.0 - Y)) - y;
        w1 = limit - 800.0 * std::pow(bx, 0.82) - 1700.0 * std::pow(by, 0.82) - 2.0 * T * T;
        // std::pow gives NaN for a negative base with a fractional exponent, and this test turns
        // that into an invalid result before it can be stored or shown.
        valid = std::isfinite(w1);
        if (!valid)
            w1 = 0.0;
    }
    out.whiteness[1] = w1;
    out.valid[1] = valid;
    out.message[1] = valid ? QString() : kWhitenessOut;
}

// The tint goes out unconditionally, but whiteness is 0 when W is 40 or less and under the limit,
// or is NaN. For L = 95 the limit is 320.15 - 191 = 129.15.
void He2007(double L, double a, double b, Formulas& out) {
    const double W = L - 0.1131 * a - 1.6772 * b;
    const double T = -1.4965 * a - 0.4224 * b;
    out.tint[2] = T;
    const double limit = 3.37 * L - 191.0;
    if (W > 40.0 && W < limit) {
        out.whiteness[2] = W - 2.0 * T * T;
        out.valid[2] = true;
    } else if (W >= limit) {
        // Apart from a constant of 0.73 and the tint term, this is twice the limit minus W, so
        // whiteness falls again as W climbs past the limit.
        out.whiteness[2] = 5.74 * L + 0.1131 * a + 1.6772 * b - 382.73 - 2.0 * T * T;
        out.valid[2] = true;
    } else {
        out.whiteness[2] = 0.0;
        out.valid[2] = false;
    }
    out.message[2] = out.valid[2] ? QString() : kWhitenessOut;
}

namespace {

using instruments::IsAnyOf;

// 380 to 510 nm; the values from 520 nm on do not count.
constexpr std::array<double, 14> kBrightnessWeights{0,      0,      1.225, 7.1,   18.575, 34.925, 57.525,
                                                    82.275, 98.35,  87.3,  53.175, 21.425, 6.125,  0.7};

// The white's sum, 100 times each weight added in the same order: the same
// double on every call, so made once at compile time.
constexpr double kBrightnessWhite = [] {
    double white = 0.0;
    for (double w : kBrightnessWeights)
        white += 100.0 * w;
    return white;
}();

}  // namespace

// The factor 100 inside both sums cancels, leaving a weighted mean in percent: a flat reflectance
// of 0.8 gives about 80.
double Brightness(const Spectrum& R) {
    double sum = 0.0;
    for (size_t j = 0; j < kBrightnessWeights.size(); ++j)
        sum += 100.0 * R[j] * kBrightnessWeights[j];
    return 100.0 * sum / kBrightnessWhite;
}

// Repeats the arithmetic of Brightness in the same order for each spectrum. Floating-point sums
// depend on that order, so a change to one function must be made in the other to keep their
// results identical.
void BrightnessOfBoth(const Spectrum& R0, const Spectrum& R1, std::array<double, 2>& out) {
    double sum0 = 0.0, sum1 = 0.0;
    for (size_t j = 0; j < kBrightnessWeights.size(); ++j) {
        sum0 += 100.0 * R0[j] * kBrightnessWeights[j];
        sum1 += 100.0 * R1[j] * kBrightnessWeights[j];
    }
    out[0] = 100.0 * sum0 / kBrightnessWhite;
    out[1] = 100.0 * sum1 / kBrightnessWhite;
}

double Opacity(double Y0, double Y1) { return Y1 == 0.0 ? 0.0 : 100.0 * Y0 / Y1; }

// The double nearest 100.05 lies below it and shows "100.0"; every double
// above it shows "100.1" or more (the masks round the exact value).
bool OpacityPossible(double opacity) { return !(opacity > 100.05); }

QString OpacityNote(double opacity) { return OpacityPossible(opacity) ? QString() : kOpacityOut; }

// The number of decimals is chosen for each value separately, so one line can mix them: 0.5 gets
// two decimals and 12.34 gets one.
QString LabFormat(const Triple& v) {
    QStringList parts;
    for (double x : v)
        parts << text::Format(x, std::abs(x) < 0.95 ? u"-#.00" : u"-#.0");
    return parts.join(QStringLiteral(" / "));
}

QString Shown(const QString& text) {
    QString t = text;
    return t.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Transmissions as fractions of 1, in the same wavelength order as a reading, so WithoutFilter can
// divide them index by index.
const Spectrum& DefaultUVfilter() {
    static const Spectrum filter{0.06366, 0.03034, 0.09989, 0.3556,  0.63725, 0.79382, 0.85065, 0.86828, 0.8752,
                                 0.87926, 0.88261, 0.88491, 0.88692, 0.88926, 0.89102, 0.89285, 0.8939,  0.89472,
                                 0.89559, 0.89603, 0.89661, 0.89674, 0.89693, 0.89648, 0.89591, 0.89521, 0.89492,
                                 0.89463, 0.89443, 0.89381, 0.89324, 0.89361, 0.89491, 0.89579, 0.89662, 0.89733};
    return filter;
}

Spectrum WithoutFilter(const Spectrum& reading, const Spectrum& transmission) {
    Spectrum out = reading;
    // A reading of 0.4 through a transmission of 0.8 becomes 0.5. The test keeps zero, negative,
    // NaN and infinite transmissions out of the division.
    for (size_t i = 0; i < out.size(); ++i)
        if (std::isfinite(transmission[i]) && transmission[i] > 0.0)
            out[i] = reading[i] / transmission[i];
    return out;
}

namespace {

bool isPro2(const QString& code) { return IsAnyOf(code, {"i1Pro2", "i1Pro2NoAmb"}); }
bool isPro3(const QString& code) { return IsAnyOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb"}); }

}  // namespace

// The setting that means a built-in filter depends on the instrument family: "2" for the DorAve
// codes, "1" for the i1Pro and i1Pro2 codes. Other codes give false whatever the setting.
bool HasBuiltInUVfilter(const QString& code, const QString& uvFilter) {
    if (IsAnyOf(code, {"DorAve", "DorAveNoAmb"}))
        return uvFilter == QLatin1String("2");
    if (IsAnyOf(code, {"i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb"}))
        return uvFilter == QLatin1String("1");
    return false;
}

bool ReadsM0AndM2(const QString& code, const QString& uvFilter) {
    return (isPro2(code) && uvFilter != QLatin1String("1")) || isPro3(code);
}

// The branches run from most to least restrictive and the first match returns. A code that matches
// none keeps the defaults: measuring allowed, the plain title, radios enabled and the source left
// as it is.
InstrumentRule RuleOf(const QString& code, const QString& uvFilter, const QString& prefWhUVfilter) {
    using Source = InstrumentRule::Source;
    InstrumentRule r;
    r.title = QStringLiteral("Whiteness");
    if (code.isEmpty() || IsAnyOf(code, {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX"})) {
        r.measuring = false;
        r.radiosEnabled = false;
        return r;
    }
    const bool dorAve = IsAnyOf(code, {"DorAve", "DorAveNoAmb"});
    // An i1Pro2 with setting "1" must be caught here, because the later test accepts every i1Pro2
    // code and would give it the title and source choice of a two-condition instrument.
    if (dorAve || IsAnyOf(code, {"i1Pro", "i1ProNoAmb"}) || (isPro2(code) && uvFilter == QLatin1String("1"))) {
        const bool uvCut = uvFilter == QLatin1String(dorAve ? "2" : "1");
        r.title += uvCut ? QStringLiteral(" (M2/UV-cut)") : QStringLiteral(" (M0/Ill-A)");
        r.radiosEnabled = false;
        r.source = Source::External;
        return r;
    }
    if (isPro2(code) || isPro3(code)) {
        r.title += QStringLiteral(" (M0/Ill-A, M2/UV-cut)");
        r.source = prefWhUVfilter == QLatin1String(kM2Filter.stored) ? Source::M2 : Source::External;
    }
    return r;
}

CleanedName CleanFilterName(const QString& text, int caret) {
    CleanedName c;
    c.text = text;
    c.caret = caret;
    // remove() drops every occurrence at once, so the caret and beep counts go by kinds of
    // character: "a//b" with the caret at 4 becomes "ab" with caret 3 and one beep, and the final
    // clamp brings the caret to 2.
    for (QChar f : {u'/', u'\\', u'<', u'>', u'*', u'?', u':', u'|', u'"'}) {
        if (c.text.contains(f)) {
            c.text.remove(f);
            --c.caret;
            ++c.beeps;
        }
    }
    // Runs after the forbidden characters are gone, so that space they were hiding is dropped too:
    // "/ a" becomes " a" and then "a".
    qsizetype lead = 0;
    while (lead < c.text.size() && c.text.at(lead).isSpace())
        ++lead;
    if (lead > 0) {
        c.text.remove(0, lead);
        --c.caret;
    }
    if (c.caret < 0)
        c.caret = 0;
    // Tested after both removals, so a name made up of nothing but forbidden characters or spaces
    // also gets the placeholder.
    if (c.text.isEmpty()) {
        c.text = QStringLiteral("(no name)");
        c.selectAll = true;
    }
    // Must follow the placeholder, since the caret has to fit the text that is finally returned.
    if (c.caret > c.text.size())
        c.caret = static_cast<int>(c.text.size());
    return c;
}

// Looks at the first character and ignores the rest of the string. The range check keeps the row
// valid for the selector: "2" gives row 2, "7" gives row 0.
int FormulaRowOf(const QString& settings) {
    const double v = settings.isEmpty() ? 0.0 : text::Val(settings.left(1));
    const int row = static_cast<int>(v);
    return row >= 0 && row <= 2 ? row : 0;
}

}  // namespace wh
