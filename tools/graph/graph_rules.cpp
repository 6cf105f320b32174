/*
 * Turns instrument codes, menu rows, numbers and typed names into the words, positions and texts
 * that the Graph window works with, keeping no state between calls. The instrument code and UV
 * filter decide which modes and conditions are offered; the chosen row and the lit buttons then
 * become device words, from which the mode number and the prompt after a calibration follow. The
 * scale functions share one ladder of range steps, 1, 1.5, 2, 3, 5, 7.5 and 10, so a step changed
 * in one has to change in the others. The grid menu is likewise a pair: its choices are recognised
 * by the same text constants that built it.
 */
#include "tools/graph/graph_rules.h"

#include "colour/measurement_modes.h"
#include "colour/text_format.h"
#include "instruments/spectro_texts.h"
#include "shell/graph_readout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tools::graph {

namespace {

using instruments::IsAnyOf;

const QString kEOL = QStringLiteral("\n");
const QString kCRLF = QStringLiteral("\r\n");

// The index of a condition word "M0".."M<last>", or -1.
int conditionIndex(const QString& word, int last) {
    for (int i = 0; i <= last; ++i)
        if (word == QStringLiteral("M%1").arg(i))
            return i;
    return -1;
}

// All four suffixes are three characters long; SuffixedName relies on this when it cuts the last
// three off a name.
bool endsWithCondition(const QString& name) {
    for (const char16_t* suffix : {u"-M0", u"-M1", u"-M2", u"-M3"})
        if (name.endsWith(QStringView(suffix)))
            return true;
    return false;
}

}  // namespace

// ---- instruments ----------------------------------------------------------------

bool CannotMeasure(const QString& code) {
    // An empty code, meaning no instrument name, is refused along with the listed devices.
    return code.isEmpty() || IsAnyOf(code, {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX"});
}

// The "NoAmb" codes lose both Ambient and Flash, the other i1Pro3 codes lose only Flash, and any
// code not listed here gets all four rows.
QStringList ModeRows(const QString& code) {
    if (IsAnyOf(code, {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"}))
        return {menus::Word(menus::kEmission), menus::Word(menus::kReflectance)};
    if (IsAnyOf(code, {"i1Pro3(SA)", "i1Pro3(LA)"}))
        return {menus::Word(menus::kEmission), menus::Word(menus::kAmbient), menus::Word(menus::kReflectance)};
    return {menus::Word(menus::kEmission), menus::Word(menus::kAmbient), menus::Word(menus::kReflectance),
            menus::Word(menus::kFlash)};
}

// Decides which condition button is lit and which can be pressed. A UV filter fixes the choice at
// M2 on the older devices, and its code differs by family: "2" for DorAve, "1" for i1Pro and
// i1Pro2. Where there is a choice, the stored word is used. The LA codes, and codes not listed,
// leave the enabled flags as ConditionButtons starts them.
ConditionButtons ConditionButtonsFor(const QString& code, const QString& uvFilter, const QString& stored) {
    ConditionButtons b;
    const std::array<bool, 4> none{false, false, false, false};
    if (code.isEmpty()) {
        b.clearAll = true;
        b.enabled = none;
    } else if (IsAnyOf(code, {"DorAve", "DorAveNoAmb"})) {
        b.on = uvFilter == QLatin1String("2") ? 2 : 0;
        b.enabled = none;
    } else if (IsAnyOf(code, {"i1Pro", "i1ProNoAmb"})) {
        b.on = uvFilter == QLatin1String("1") ? 2 : 0;
        b.enabled = none;
    } else if (IsAnyOf(code, {"i1Pro2", "i1Pro2NoAmb"})) {
        if (uvFilter == QLatin1String("1")) {
            b.on = 2;
            b.enabled = none;
        } else {
            // A stored word outside this device's range falls back to M0: "M3" kept from another
            // instrument gives -1 here, and max makes it 0.
            b.on = std::max(0, conditionIndex(stored, 2));
            b.enabled = {true, true, true, false};
        }
    } else if (IsAnyOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb"})) {
        b.on = std::max(0, conditionIndex(stored, 2));
        b.enabled = {true, true, true, false};
    } else if (IsAnyOf(code, {"i1Pro3(LA)", "i1Pro3(LA)NoAmb"})) {
        b.on = std::max(0, conditionIndex(stored, 3));
    }
    return b;
}

// Answers a click with its condition word, or an empty string when the device gives no choice. The
// limits have to match the buttons that ConditionButtonsFor enables for the same code and filter.
QString ConditionOfClick(const QString& code, const QString& uvFilter, int index) {
    // Stays -1 for devices with a fixed condition, so every index is then above the limit and
    // refused.
    int last = -1;
    if (IsAnyOf(code, {"i1Pro2", "i1Pro2NoAmb"}) && uvFilter != QLatin1String("1"))
        last = 2;
    else if (IsAnyOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb"}))
        last = 2;
    else if (IsAnyOf(code, {"i1Pro3(LA)", "i1Pro3(LA)NoAmb"}))
        last = 3;
    if (index < 0 || index > last)
        return QString();
    return QStringLiteral("M%1").arg(index);
}

// Translates the window's choices into the words of the chosen path. A row that the path cannot
// serve, such as Flash on Pro3, leaves the mode word unset; MeasureModeOf then gives -1, and the
// caller keeps the measure mode it had.
DeviceWords DeviceWordsFor(Path path, const QString& modeRow, const QString& code, const QString& uvFilter,
                           const std::array<bool, 4>& conditionOn) {
    DeviceWords w;
    if (path == Path::None)
        return w;
    const bool dorave = path == Path::DorAve;
    const QString emissive = QStringLiteral("Emissive");
    const QString emission = QStringLiteral("Emission");
    // Sets the words of the three light modes, which differ only in the mode word; the condition
    // is filled in for the non-DorAve paths alone.
    auto light = [&](const char* doraveWord, const char* sdkWord) {
        w.mode = QString::fromLatin1(dorave ? doraveWord : sdkWord);
        w.illuminant = emission;
        if (!dorave)
            w.condition = emissive;
    };
    if (modeRow == QLatin1String("Emission")) {
        light("SingleEmission", "EmissionSpot");
    } else if (modeRow == QLatin1String("Ambient")) {
        light("SingleAmbientLight", "AmbientLightSpot");
    } else if (modeRow == QLatin1String("Reflectance")) {
        w.illuminant = QStringLiteral("D50");
        if (dorave) {
            w.mode = QStringLiteral("SingleReflectance");
        } else if (path == Path::Xrga) {
            const QString dual = QStringLiteral("DualReflectanceSpot");
            const QString single = QStringLiteral("ReflectanceSpot");
            // The three tests are not exclusive, so the highest lit button wins: with M0 and M2
            // both on, the words of M2 remain. With none of them on, no mode word is set.
            if (conditionOn[0]) {
                // M0 is a dual reading on the i1Pro2 and a single one on the other devices of this
                // path.
                w.mode = IsAnyOf(code, {"i1Pro2", "i1Pro2NoAmb"}) ? dual : single;
                w.condition = QStringLiteral("M0");
            }
            if (conditionOn[1]) {
                w.mode = dual;
                w.condition = QStringLiteral("M1");
            }
            if (conditionOn[2]) {
                // With filter code "1" M2 is read as a single reflectance, otherwise as a dual
                // one.
                w.mode = uvFilter == QLatin1String("1") ? single : dual;
                w.condition = QStringLiteral("M2");
            }
        } else {
            w.mode = QStringLiteral("ReflectanceSpot");
            for (int i = 0; i <= 2; ++i)
                if (conditionOn[static_cast<size_t>(i)])
                    w.condition = QStringLiteral("M%1").arg(i);
            // M3 comes last because it replaces the mode word as well as the condition, and it is
            // the one case that asks for the polarizer.
            if (conditionOn[3]) {
                w.mode = QStringLiteral("ReflectanceM3Spot");
                w.condition = QStringLiteral("M3");
                w.polarizer = true;
            }
        }
    } else if (modeRow == QLatin1String("Flash") && path != Path::Pro3) {
        light("ScanningAmbientLight", "AmbientLightScan");
    }
    return w;
}

// Maps a mode word to 0 emission, 1 ambient, 2 reflectance or 3 flash. Single, dual and M3
// reflectance all give 2. A word is accepted only on a path that uses it, so "DualReflectanceSpot"
// gives 2 for Xrga but -1 for Pro3.
int MeasureModeOf(Path path, const QString& m) {
    switch (path) {
    case Path::DorAve:
        if (m == QLatin1String("SingleEmission")) return 0;
        if (m == QLatin1String("SingleAmbientLight")) return 1;
        if (m == QLatin1String("SingleReflectance")) return 2;
        if (m == QLatin1String("ScanningAmbientLight")) return 3;
        return -1;
    case Path::Xrga:
    case Path::Pro3:
        if (m == QLatin1String("EmissionSpot")) return 0;
        if (m == QLatin1String("AmbientLightSpot")) return 1;
        if (m == QLatin1String("ReflectanceSpot")) return 2;
        if (path == Path::Xrga && m == QLatin1String("DualReflectanceSpot")) return 2;
        if (path == Path::Pro3 && m == QLatin1String("ReflectanceM3Spot")) return 2;
        if (path == Path::Xrga && m == QLatin1String("AmbientLightScan")) return 3;
        return -1;
    case Path::None: break;
    }
    return -1;
}

bool IsFlashWord(const QString& m) {
    return m == QLatin1String("ScanningAmbientLight") || m == QLatin1String("AmbientLightScan");
}

// An empty result means that no prompt is shown. The flash text differs in kind from the others:
// "Get Sample" ends after showing it, and the next press takes the reading.
QString PromptAfterCalibration(const QString& m) {
    if (IsAnyOf(m, {"SingleEmission", "SingleReflectance", "EmissionSpot", "ReflectanceSpot", "DualReflectanceSpot",
                    "ReflectanceM3Spot"}))
        return QStringLiteral("Now place the instrument on the SAMPLE. Click OK when ready.");
    if (IsAnyOf(m, {"SingleAmbientLight", "AmbientLightSpot"}))
        return QStringLiteral("Now position the instrument towards the AMBIENT LIGHT. Click OK when ready.");
    if (IsFlashWord(m))
        return QStringLiteral("First close this message box, then position the instrument towards the FLASH source. "
                              "Press and hold the i1Pro key when ready.");
    return QString();
}

// Pro3 has trigger codes and texts of its own; the other paths share one table.
QString TriggerFailureText(Path path, int64_t code) {
    if (path != Path::Pro3)
        return instruments::InitiateFailureText(false, code);
    return instruments::Pro3TriggerText(QStringLiteral("i1Pro 3 Plus"), code, true);
}

// ---- the settings string ----------------------------------------------------------

int SettingsField(const QString& settings, int position, int length) {
    // Positions count from 1, while mid counts from 0.
    const QString part = settings.mid(position - 1, length);
    int value = 0;
    for (QChar c : part) {
        // Reading stops at the first character that is not a digit, so a missing or unreadable
        // field comes back as 0 and cannot be told from a stored 0.
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// Writes the fields that SettingsField reads back by position. Mode row 2, illuminant row 5, two
// degrees, list row 3 and delta row 1 give "205031"; reading two characters from position 2
// returns 5. The mode and list rows must stay below 10 and the illuminant row below 100, or the
// fields after them shift.
QString SettingsString(int modeRow, int illuminantRow, bool twoDegrees, int listRow, int deltaRow) {
    QString ill = QString::number(illuminantRow);
    if (ill.size() < 2)
        ill.prepend(QLatin1Char('0'));
    return QString::number(modeRow) + ill + (twoDegrees ? QStringLiteral("0") : QStringLiteral("1")) +
           QString::number(listRow) + QString::number(deltaRow);
}

// ---- scales and plot points ----------------------------------------------------------

double getYrange(double x) {
    // The steps below never end for 0, a negative or an infinite value.
    if (!std::isfinite(x) || x <= 0)
        return 1;
    // Rounds a mantissa up to the next step; a value equal to a step stays on it, except that 1
    // goes to 1.5.
    auto step = [](double v) {
        if (v > 7.5) return 10.0;
        if (v > 5) return 7.5;
        if (v > 3) return 5.0;
        if (v > 2) return 3.0;
        if (v > 1.5) return 2.0;
        return 1.5;
    };
    int n = 0;
    double v = x;
    if (x > 1) {
        // Brings v down to 10 or less and counts the decades: 230 becomes 2.3 with n = 2, is
        // stepped to 3 and returned as 300. Exactly 100 stops at 10 and stays 100.
        while (v > 10) {
            v /= 10;
            ++n;
        }
        return step(v) * std::pow(10.0, n);
    }
    if (x < 1) {
        // The same upwards: 0.04 becomes 4 with n = 2, is stepped to 5 and returned as 0.05.
        while (v < 1) {
            v *= 10;
            ++n;
        }
        return step(v) / std::pow(10.0, n);
    }
    return 1;
}

// Gives the leading step of a range, 300 to 3 and 0.05 to 5, for MagnificationStep to recognise.
// An unusable range gives 0, which matches no step and leaves the magnification alone.
double RangeMantissa(double r) {
    if (!std::isfinite(r) || r <= 0)
        return 0;
    double m = r / std::pow(10.0, std::floor(std::log10(r)));
    // Rounding to one decimal removes the error of the division, but it can lift 9.97 to 10, which
    // the next line brings back to 1.
    m = std::round(m * 10) / 10;
    return m >= 10 ? m / 10 : m;
}

// Multiplies m by the old step over the new one, so the visible range moves one rung along the
// ladder. From 5, up gives 5 * m / 3 and shows a range of 3; down gives m / 1.5 and shows 7.5.
// From 1, up passes into the decade below, hence 10 / 7.5. A mantissa that is not a rung returns m
// unchanged.
double MagnificationStep(double m, double M, bool up) {
    auto is = [M](double v) { return std::fabs(M - v) < 1e-9; };
    if (up) {
        if (is(7.5) || is(3) || is(1.5))
            return 1.5 * m;
        if (is(1))
            return 10 * m / 7.5;
        if (is(2))
            return 2 * m / 1.5;
        if (is(5))
            return 5 * m / 3;
        return m;
    }
    if (is(1) || is(2) || is(5))
        return m / 1.5;
    if (is(1.5))
        return 1.5 * m / 2;
    if (is(3))
        return 3 * m / 5;
    if (is(7.5))
        return 7.5 * m / 10;
    return m;
}

int PlotX(int k, int width) {
    // The plot keeps 38 pixels free on the left and 30 on the right for a span of 400 nm. At width
    // 468 one nm is one pixel, so k = 0 falls on 68 and k = 35 on 418.
    const double xPerNm = (width - 68) / 400.0;
    return text::TruncToInt32((10.0 * k + 30.0) * xPerNm + 38.0);
}

// Turns 36 values into pixel rows, which grow downwards. With height 330 the span is 300; an axis
// range of 1.5 with norm and magnification 1 puts 0.75 on row 330 - 150 = 180. Values beyond the
// limits are pinned to the top or the baseline.
std::array<int, 36> CurvePositions(const std::array<double, 36>& values, const CurveScale& c) {
    const int baseline = c.math ? c.height + 295 : c.height;
    const int top = c.math ? 325 : 30;
    std::array<int, 36> y;
    // Every point starts on the baseline, so a scale that is zero or not finite yields a flat line
    // instead of a division by zero.
    y.fill(baseline);
    auto usable = [](double d) { return std::isfinite(d) && d != 0; };
    if (!usable(c.axisRange) || !usable(c.clipRange) || !usable(c.norm) || !usable(c.mag))
        return y;
    const int span = c.height - 30;
    const double limit = c.norm * c.clipRange / c.mag;
    auto store = [&](size_t k, double position) {
        // A NaN value passes both limit tests and arrives here; it is not stored, and the point
        // keeps its baseline row.
        if (std::isfinite(position))
            y[k] = text::TruncToInt32(position);
    };
    if (c.twoSided) {
        const double f2 = span / (2 * c.axisRange);
        // Zero lies halfway down the plot, counted from 325, the top of the math plot, so twoSided
        // belongs together with math. With height 330 zero is row 475, and plus and minus one full
        // range reach rows 325 and 625.
        const double zero = std::trunc(325 + span / 2.0);
        const double low = -(c.norm * c.axisRange) / c.mag;
        for (size_t k = 0; k < 36; ++k) {
            const double v = values[k];
            if (v < low)
                y[k] = baseline;
            else if (v > limit)
                y[k] = top;
            else
                store(k, zero - (c.mag * (v * f2)) / c.norm);
        }
        return y;
    }
    const double f = span / c.axisRange;
    for (size_t k = 0; k < 36; ++k) {
        const double v = values[k];
        if (v < 0)
            y[k] = baseline;
        else if (v > limit)
            y[k] = top;
        else
            store(k, baseline - (c.mag * (v * f)) / c.norm);
    }
    return y;
}

// An empty mark is not drawn at all, so the colour returned with it has no effect. Out of gamut,
// the mark is white on a dark patch and black on a lighter one.
PatchMark ClipMark(bool outOfGamut, double adaptedY, const QColor& patch) {
    if (!outOfGamut)
        return {QString(), patch};
    return {QStringLiteral(" ! "), adaptedY < 18.4 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00)};
}

// Rounds first and clamps afterwards, so 255.6 ends as 255 and not 256.
int DisplayLevel(double level) { return std::clamp(text::RoundToInt32(level), 0, 255); }

// ---- texts --------------------------------------------------------------------------------

QString PhotometricText(double value) {
    // The limits lie half a last digit below 1 and 10, so a value that would round up to 1.00 or
    // 10.0 already takes the next coarser format.
    if (value < 0.995)
        return text::Format(value, u"#.00");
    if (value < 9.95)
        return text::Format(value, u"#.0");
    return text::Format(value, u"#");
}

QString SummaryText(int mode, double phot, int cct, const QString& cri, const QString& criRef, bool withCri) {
    const QString p = PhotometricText(phot);
    // An emission without a temperature, and a light without a white (no
    // index lines), show "- K"; a measured light shows its stored CCT.
    const bool noTemperature = cct == 0 && (mode == 0 || !withCri);
    const QString t = noTemperature ? QString() : text::Format(cct, u"#");
    // The lines joined by CR LF, each piece appended to the one string (no
    // joined temporaries).
    QString out;
    // The fixed pieces add up to 23 characters at most, so 32 covers them and the string grows
    // without a second allocation.
    out.reserve(p.size() + t.size() + cri.size() + criRef.size() + 32);
    const auto appendTemperature = [&] {
        if (noTemperature) {
            out += QStringView(u"- K");
        } else {
            out += t;
            out += QStringView(u" K");
        }
    };
    out += p;
    if (mode == 0) {
        out += QStringView(u"\r\ncd/m2\r\n");
        appendTemperature();
    } else {
        // Mode 3, the flash, is a sum over time and gets its unit on a line of its own; the other
        // light modes keep lux beside the number.
        out += mode == 3 ? QStringView(u"\r\nlux-sec\r\n") : QStringView(u" lux\r\n");
        appendTemperature();
        if (withCri) {
            out += QStringView(u"\r\nCRI ");
            out += cri;
            out += QStringView(u"\r\n(");
            out += criRef;
            out += u')';
        }
    }
    return out;
}

// Keeps one condition suffix at most: for a reflectance under M2 "red-M0" becomes "red-M2" and
// "red" becomes "red-M2", while for a light "red-M2" goes back to "red".
QString SuffixedName(const QString& name, bool reflectance, const QString& condition) {
    if (reflectance) {
        const QString suffix = QStringLiteral("-") + condition;
        if (name.endsWith(suffix))
            return name;
        if (endsWithCondition(name))
            return name.left(name.size() - 3) + suffix;
        return name + suffix;
    }
    return endsWithCondition(name) ? name.left(name.size() - 3) : name;
}

// Cleans a name while it is being edited and keeps the caret near its place: "a,b" with the caret
// at 2 becomes "ab" with the caret at 1 and one beep. The caret moves back one for each kind of
// refused character found, and one more if leading blanks were removed.
CleanName CleanSampleName(const QString& text, int caret, int side) {
    CleanName c;
    c.text = text;
    int p = caret;
    for (QChar refused : {QChar(u','), QChar(u';'), QChar(u'"')}) {
        if (c.text.contains(refused)) {
            c.text.remove(refused);
            --p;
            ++c.beeps;
        }
    }
    const QString trimmed = text::LeftTrimmed(c.text);
    if (trimmed.size() < c.text.size())
        --p;
    c.text = trimmed;
    // The steps back can take the caret below 0, so it is clamped to the cleaned text.
    c.caret = std::clamp(p, 0, static_cast<int>(c.text.size()));
    // A name is never left empty: the default is put in and selected whole, so that further typing
    // can replace it.
    if (c.text.isEmpty()) {
        c.text = QStringLiteral("sample%1").arg(side + 1);
        c.caret = 0;
        c.selectAll = true;
    }
    return c;
}

QString CopyText(const std::array<double, 3>& values, const QString& space) {
    // Chooses the decimals by size without regard to sign, since the coordinates handled here can
    // be negative: -120.5 gets one decimal, as 120.5 does. The limits again lie half a last digit
    // below 10 and 100.
    auto magnitude = [](double v) {
        const double a = std::fabs(v);
        return text::Format(v, a >= 99.995 ? u"-#.0" : a >= 9.9995 ? u"-#.00" : u"-#.000");
    };
    auto value = [](double v) { return text::Format(v, v >= 99.995 ? u"-#.0" : v >= 9.9995 ? u"-#.00" : u"-#.000"); };
    auto hue = [](double v) { return text::Format(v, v < 9.995 ? u"#.00" : u"#.0"); };
    QString a, b, c;
    if (space == QLatin1String("L*C*h (ab)") || space == QLatin1String("L*C*h (uv)")) {
        a = value(values[0]);
        b = value(values[1]);
        c = hue(values[2]);
    } else if (space == QLatin1String("xyY")) {
        a = text::Format(values[0], u"#.0000");
        b = text::Format(values[1], u"#.0000");
        c = value(values[2]);
    } else {
        a = magnitude(values[0]);
        b = magnitude(values[1]);
        c = magnitude(values[2]);
    }
    return text::LeftTrimmed(QStringLiteral("\t") + a + QStringLiteral("\t") + b + QStringLiteral("\t") + c);
}

// ---- read-outs and grid menus -----------------------------------------------------------

int ReadoutWavelength(int x, int width) {
    // Outside the plot the answer is 0, which serves as "no wavelength".
    const shell::GraphPoint p = shell::GraphPointAt(x, width);
    return p.inPlot ? p.wavelength : 0;
}

// The shell's flag has the opposite sense, so plainMinus is inverted on the way.
QString ReadoutValue(double v, bool plainMinus) { return shell::GraphReadoutValue(v, !plainMinus); }

QString ReadoutText(int wavelength, const QString& value) {
    return text::Format(wavelength, u"#0") + QStringLiteral(" nm") + kCRLF + value;
}

namespace {

// These texts are also the keys by which GridChoice recognises a choice, so menu and handler must
// both use the constants.
const QString kNoY1 = QStringLiteral("Do not show a separate line for R=1 in reflectance samples");
const QString kY1 = QStringLiteral("Show a separate line for R=1 in reflectance samples when required");
const QString kHideSecond = QStringLiteral("Hide the Secondary Horizontal grid");
const QString kShowSecond = QStringLiteral("Show the Secondary Horizontal grid");
const QString kHideHor = QStringLiteral("Hide the Horizontal grid(s)");
const QString kShowHor = QStringLiteral("Show the Horizontal grids");
const QString kHideVer = QStringLiteral("Hide the Vertical grid");
const QString kShowVer = QStringLiteral("Show the Vertical grid");
const QString kHideAll = QStringLiteral("Hide ALL grids");
const QString kShowAll = QStringLiteral("Show ALL grids");

}  // namespace

QStringList GridMenu(const GridFlags& f, bool offerY1) {
    QStringList items;
    if (offerY1)
        items << (f.y1 ? kNoY1 : kY1) << QStringLiteral("-");
    // Showing the secondary grid is offered only while the horizontal one is on; with both off,
    // neither entry appears.
    if (f.second)
        items << kHideSecond;
    else if (f.hor)
        items << kShowSecond;
    items << (f.hor ? kHideHor : kShowHor) << (f.ver ? kHideVer : kShowVer) << QStringLiteral("-");
    // Both "ALL" entries appear when some grids are on and others off; with all three in the same
    // state only the useful one does.
    if (f.ver || f.hor || f.second)
        items << kHideAll;
    if (!f.ver || !f.hor || !f.second)
        items << kShowAll;
    return items;
}

// The horizontal choices switch the secondary grid along with the main one, and the "ALL" choices
// leave y1 as it is. A text that matches nothing, such as the separator, returns the flags
// unchanged.
GridFlags GridChoice(GridFlags f, const QString& t) {
    if (t == kNoY1)
        f.y1 = false;
    else if (t == kY1)
        f.y1 = true;
    else if (t == kHideSecond)
        f.second = false;
    else if (t == kShowSecond)
        f.second = true;
    else if (t == kHideHor)
        f.second = f.hor = false;
    else if (t == kShowHor)
        f.second = f.hor = true;
    else if (t == kHideVer)
        f.ver = false;
    else if (t == kShowVer)
        f.ver = true;
    else if (t == kHideAll)
        f.ver = f.hor = f.second = false;
    else if (t == kShowAll)
        f.ver = f.hor = f.second = true;
    return f;
}

}  // namespace tools::graph
