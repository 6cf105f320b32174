// Instrument readings into a side: measurement modes and conditions, calibration, the measure
// buttons, the next-reading flags and the ambient measurement task.
//
// A reading enters the side as its L*a*b* input, pending behind the side's GO button
// ("Measure-and-GO!" applies it at once). What the reading means for the side:
//   - emission: X, Y, Z normalised so that the calibration white has Y 100; the side keeps the
//     luminance in cd/m2 and the CCT for its read-out;
//   - ambient light and flash: x, y as read, with the largest Y that the side's RGB space holds;
//     the side keeps the illuminance in lux (lux-sec for a flash);
//   - reflectance: X, Y, Z under the illuminant chosen for the side; no read-out.
// GlobalVariables.i1_EmissionMode of the side is the mode + 10 (10 emission, 11 ambient,
// 13 flash) and 0 for reflectance. A reading never moves InputSideNext: only the flags do.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/instrument_menus.h"
#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/measurement_modes.h"
#include "colour/spectral.h"
#include "colour/text_format.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/not_connected.h"
#include "instruments/reading_values.h"
#include "instruments/spectro_reading.h"
#include "instruments/reading_start.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/i1d3_sdk.h"
#include "platform/instrument_libs/instrument_library.h"
#include "platform/instrument_libs/observer_10nm.h"
#include "shell/main_window_host.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <algorithm>
#include <array>

namespace GV = GlobalVariables;

namespace tools {

namespace {

// A mode is known by the text of its menu row. BuildModeSelMenu fills the rows from these
// constants, and modeNumber, spectroMode and pluginMode compare the selected text with them, so a
// row added with any other text would fall through to emission.
const QString kEmission = menus::Word(menus::kEmission);
const QString kAmbient = menus::Word(menus::kAmbient);
const QString kReflectance = menus::Word(menus::kReflectance);
const QString kFlash = menus::Word(menus::kFlash);
const QString kFlagTip = QStringLiteral("Click to switch sides for i1 key input, do a right-click to lock/unlock");
const QString kLockedTip = QStringLiteral("The next i1 key press will take a measurement for this tool!");
const QString kCannotProceed = QStringLiteral("Calibration cannot proceed!");

// Compares whole names, case included, so a variant has to be listed by itself: "i1Pro3(SA)NoAmb"
// does not match an entry "i1Pro3(SA)".
bool isOneOf(const QString& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

bool isPro2(const QString& n) { return isOneOf(n, {"i1Pro2", "i1Pro2NoAmb"}); }
bool isPro3(const QString& n) { return isOneOf(n, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb"}); }
// The models calibrated by the white-point dialogs alone. "DorAveDisplay" and "DorAveDisplay2" are
// not among them: both calibration and measurement take these two through the spectrophotometer
// path.
bool isDisplayColorimeter(const QString& n) { return isOneOf(n, {"i1Display Pro", "Spyder5", "SpyderX"}); }

// 0 emission, 1 ambient, 2 reflectance, 3 flash.
int modeNumber(const QString& mode) {
    // The number comes from the text, not from the row, because the rows differ by instrument:
    // reflectance is row 1 in a menu of emission and reflectance but row 2 where ambient stands
    // between them, and it must be 2 in both. Text that matches nothing, an empty menu included,
    // counts as emission.
    if (mode == kAmbient)
        return 1;
    if (mode == kReflectance)
        return 2;
    if (mode == kFlash)
        return 3;
    return 0;
}

// The i1Pro family's measurement mode for a mode of the menu and a condition.
QString spectroMode(const QString& mode, const QString& condition) {
    if (mode == kAmbient)
        return QStringLiteral("AmbientLightSpot");
    if (mode == kFlash)
        return QStringLiteral("AmbientLightScan");
    // Ambient and flash have returned by now, so whatever is not reflectance is read as emission,
    // the same fallback as in modeNumber. From here on the mode is reflectance and just the
    // instrument, its filter and the condition decide.
    if (mode != kReflectance)
        return QStringLiteral("EmissionSpot");
    if (menus::Shows(GV::PrefInstrument, menus::kI1Pro3))
        return QStringLiteral("ReflectanceSpot");
    const QString& n = GV::InstrumentNameInternal;
    if (condition == QLatin1String("M1"))
        return QStringLiteral("DualReflectanceSpot");
    // M2 needs the dual scan unless the instrument has the filter built in: with
    // Instrument_UVfilter "1" a single scan is chosen, with any other value the dual one.
    if (condition == QLatin1String("M2"))
        return GV::Instrument_UVfilter == QLatin1String("1") ? QStringLiteral("ReflectanceSpot")
                                                            : QStringLiteral("DualReflectanceSpot");
    // Reached for M0 and for "N.A.", when no condition button is selected. The i1Pro2 models use
    // the dual scan here too, the others the single one.
    return isPro2(n) ? QStringLiteral("DualReflectanceSpot") : QStringLiteral("ReflectanceSpot");
}

// The DorAve plugin's measurement mode.
QString pluginMode(const QString& mode) {
    if (mode == kAmbient)
        return QStringLiteral("SingleAmbientLight");
    if (mode == kFlash)
        return QStringLiteral("ScanningAmbientLight");
    if (mode == kReflectance)
        return QStringLiteral("SingleReflectance");
    return QStringLiteral("SingleEmission");
}

// The spectrophotometer family a reading goes through: the one
// PrefInstrument names, the DorAve plugin for any other entry.
instruments::SpectroFamily spectroFamily() {
    const instruments::SpectroFamily f = instruments::PreferredSpectro();
    return f == instruments::SpectroFamily::None ? instruments::SpectroFamily::DorAve : f;
}

// What the spectrophotometer is set to for a mode of the menu: reflectance
// in the side's condition and illuminant, lights as emissive readings.
instruments::SpectroSetting spectroSetting(const QString& mode, const QString& condition,
                                           const QString& illuminant, const QString& observer) {
    // Condition and illuminant matter for reflectance alone. For a light they are replaced by
    // fixed words, so callers may pass a side's condition or "D50" in any mode without effect on
    // an emission, ambient or flash reading.
    const bool reflectance = mode == kReflectance;
    const bool plugin = spectroFamily() == instruments::SpectroFamily::DorAve;
    return {plugin ? pluginMode(mode) : spectroMode(mode, condition),
            reflectance ? condition : QStringLiteral("Emissive"),
            reflectance ? illuminant : QStringLiteral("Emission"), observer, modeNumber(mode)};
}

// The white-point calibration of a display colorimeter: the two dialogs,
// then the success message or the warning.
bool whitePointCalibration() {
    // Dialogs that return false end the calibration with no result message, and
    // InstrumentCalRequired stays as it was. The flag is cleared on success only, so after a
    // failed calibration the next emission reading asks for one again.
    if (!instruments::ShowWhitePointDialogs())
        return false;
    instruments::ShowEmissionResult();
    if (GV::CalWPsuccess)
        GV::InstrumentCalRequired = false;
    return GV::CalWPsuccess;
}

QString announceText(const QString& model) {
    return QStringLiteral("EMISSION calibration: Place the ") + model +
           QStringLiteral(" on the white patch which will appear after you close this message box.");
}

// The largest Y (0..100) that the RGB space `space` holds at chromaticity x, y.
double maximumY(int space, double x, double y) {
    // Y is found by proportion: the chromaticity is converted at Y 100, its largest channel is
    // compared with that of the space's white at Y 100, and Y is scaled until the two are equal.
    // The divisions by y below need this test first.
    if (y <= 0)
        return 0;
    auto rgbOf = [&](const std::array<double, 3>& xyz) {
        // The largest of the three linear channels. Starting at 0 leaves negative channels out, so
        // a chromaticity outside the gamut is limited by its positive channels alone.
        double top = 0;
        for (int r = 0; r < 3; ++r) {
            double v = 0;
            for (int c = 0; c < 3; ++c)
                v += GV::XYZtoRGB(space, r, c) * xyz[static_cast<size_t>(c)];
            top = std::max(top, v);
        }
        return top;
    };
    const int white = GV::spaceIlluminant(space);
    const double wx = GV::illuminant(white, 0), wy = GV::illuminant(white, 1);
    if (wy <= 0)
        return 0;
    // X and Z follow from x, y at Y 100. For a D65 white with x 0.3127 and y 0.3290, X is 100 *
    // 0.3127 / 0.3290 = 95.05 and Z is 100 * 0.3583 / 0.3290 = 108.9.
    const double whiteTop = rgbOf({100 * wx / wy, 100, 100 * (1 - wx - wy) / wy});
    const double top = rgbOf({100 * x / y, 100, 100 * (1 - x - y) / y});
    if (top <= 0 || whiteTop <= 0)
        return 0;
    // Channels grow in proportion to Y, so this Y brings the largest channel to the level of
    // white. With the sRGB matrix, the white itself gives 100; the red primary at x 0.64, y 0.33
    // needs about 4.7 times the white's channel at Y 100, which gives a Y of about 21.3.
    return std::min(100.0, 100 * whiteTop / top);
}

// Returns 0 when the conversion reports no result; i1_input shows that 0 as "N.A.". The array is
// declared with upper index 1 and holds two elements, x and y.
int cctOf(double x, double y) {
    GV::Array<double, 1> xy(1);
    xy(0) = x;
    xy(1) = y;
    int cct = 0;
    double duv = 0;
    return GV::xy2CCT_NIST2013(xy, cct, duv) ? cct : 0;
}

}  // namespace

QString Window1::sideMode(int side) const { return RGB_modeSel(side).Text(); }

// Reads the condition from the buttons, not from the stored preference, so a condition forced by
// the instrument's filter counts. "N.A." comes back when none is selected, as after
// manageMeasCondButtons has run for reflectance with no instrument.
QString Window1::sideCondition(int side) const {
    auto button = [&](int i) -> framework::RadioButton& {
        return side == 0 ? MeasCondButtonSp1(i) : MeasCondButtonSp2(i);
    };
    for (int i = 0; i < 3; ++i)
        if (button(i).Value())
            return QStringLiteral("M") + QString::number(i);
    return QStringLiteral("N.A.");
}

void Window1::i1_LumCCT_Open(int index) {
    i1_LumCCT(index).SetLeft(GV::dispPosX - 68 + index * GV::sep);
    i1_LumCCT(index).SetTop(GV::dispPosY - 33);
    // The form's caption is a sample: no reading has fed the side yet, and
    // the report reads an empty caption as "no reading".
    i1_LumCCT(index).SetText(QString());
}

void Window1::RGB_modeSel_Open(int index) { BuildModeSelMenu(index); }

// Runs for a choice by the user and for the selection made by BuildModeSelMenu. It swaps the
// measure buttons for the flash text or back, then refits the condition buttons, and finally
// stores the mode, which is the text BuildModeSelMenu looks up when it fills the menu again.
void Window1::RGB_modeSel_Change(int index) {
    framework::PopupMenu& modes = RGB_modeSel(index);
    // BuildModeSelMenu disables the menu while it deletes the rows. Without this return, a change
    // raised by the deletion would store an empty text over the preferred mode.
    if (!modes.Enabled())
        return;
    const QString mode = modes.Text();
    if (mode == kEmission || mode == kAmbient || mode == kReflectance) {
        RGB_i1getText(index).SetVisible(false);
        RGB_get(index).SetVisible(true);
        RGB_get(index + 2).SetVisible(true);
    } else if (mode == kFlash) {
        // A flash is not started from the window, so both buttons of the side go: index is
        // "Measure", index + 2 is "Measure-and-GO!".
        RGB_get(index).SetVisible(false);
        RGB_get(index + 2).SetVisible(false);
        RGB_i1getText(index).SetVisible(true);
    }
    manageMeasCondButtons(index);
    (index == 0 ? GV::PrefMeasModeSp1 : GV::PrefMeasModeSp2) = mode;
}

// The choice is stored only for models that leave it to the user: the i1Pro2 models without the
// filter and the i1Pro3 models. For the others manageMeasCondButtons forces one button, and
// storing that would overwrite the condition preferred for an instrument that does have a choice.
void Window1::MeasCondButtonSp1_Action(int index) {
    const QString& n = GV::InstrumentNameInternal;
    if ((isPro2(n) && GV::Instrument_UVfilter != QLatin1String("1")) || isPro3(n))
        GV::PrefMeasCondSp1 = QStringLiteral("M") + QString::number(index);
}

void Window1::MeasCondButtonSp2_Action(int index) {
    const QString& n = GV::InstrumentNameInternal;
    if ((isPro2(n) && GV::Instrument_UVfilter != QLatin1String("1")) || isPro3(n))
        GV::PrefMeasCondSp2 = QStringLiteral("M") + QString::number(index);
}

void Window1::Calibrate_Action(int index) {
    const int side = index == 0 ? 0 : 1;
    const QString name = GV::InstrumentNameInternal;
    // The start object lives until the handler returns, so it spans the calibration. A false one
    // ends the handler before the instrument is touched.
    const instruments::ReadingStart reading = instruments::BeginReading(shell::MainWindowHost::get().TimerTools());
    if (!reading)
        return;
    const QString mode = sideMode(side);
    // This model is handled before the general colorimeter test, which would match it too, because
    // it alone needs the ambient exception and the diffuser moved off the lens before the
    // white-point dialogs.
    if (name == QLatin1String("i1Display Pro")) {
        if (mode == kAmbient) {
            framework::MsgBox(QStringLiteral("The i1Display Pro requires NO CALIBRATION in AMBIENT mode!"));
            return;
        }
        if (!GV::i1D3_checkDiffuser(QStringLiteral("OFF")))
            return;
        whitePointCalibration();
        return;
    }
    if (isDisplayColorimeter(name)) {
        whitePointCalibration();
        return;
    }
    QString message;
    // A spectrophotometer is set up for the side's mode first, then calibrated in that setting, so
    // the calibration fits the mode now selected. D50 and the 2-degree observer are fixed here;
    // the illuminant chosen for the side enters only in RGB_get_Action.
    if (!instruments::SetUpSpectro(spectroFamily(),
                                   spectroSetting(mode, sideCondition(side), QStringLiteral("D50"),
                                                  QStringLiteral("TwoDegree")),
                                   message)) {
        framework::MsgBox(message + instruments::kEOL + kCannotProceed);
        return;
    }
    if (!instruments::CalibrateSpectro(spectroFamily(), false))
        framework::MsgBox(kCannotProceed + instruments::kEOL +
                          QStringLiteral("Check the instrument connection with the 'Info' button."));
}

void Window1::RGB_get_Action(int index) {
    // Four buttons serve two sides: 0 and 1 measure for the left and right side, 2 and 3 do the
    // same and then press GO. Button 3 gives side 1, and the test for index >= 2 at the end
    // applies the reading.
    const int side = index % 2;
    const instruments::ReadingStart reading = instruments::BeginReading(shell::MainWindowHost::get().TimerTools());
    if (!reading)
        return;
    const QString mode = sideMode(side);
    const QString condition = sideCondition(side);
    const bool d50 = GV::D50mode(side) == 1;
    QString illuminant = QStringLiteral("D50");
    // With the D50 option off, a reflectance is computed under the white of the side's own space,
    // so that the L*a*b* made in i1_input with that same illuminant matches. A white without a
    // case here stops the reading before anything is measured; for lights the illuminant has no
    // effect.
    if (mode == kReflectance && !d50) {
        switch (GV::spaceIlluminant(side == 0 ? GV::space1ID : GV::space2ID)) {
        case 0: illuminant = QStringLiteral("A"); break;
        case 1: illuminant = QStringLiteral("C"); break;
        case 2: illuminant = QStringLiteral("D50"); break;
        case 3:
        case 4: illuminant = QStringLiteral("D65"); break;
        default:
            framework::MsgBox(QStringLiteral("This illuminant is not supported directly. Please select the "
                                             "'L*a*b* / L*u*v* in D50' checkbox in Space #") +
                              QString::number(side + 1) + QStringLiteral(" and retry."));
            return;
        }
    }
    // On true the reading is in the shared vectors, which i1_input takes over. Nothing may write
    // to them between this call and that one. On false the side keeps its previous input.
    if (!SetCalMeasure(mode, condition, illuminant, QStringLiteral("TwoDegree")))
        return;
    // A reading that is not a usable number leaves the side as it was.
    const int kind = modeNumber(mode);
    // xyYvector is checked for ambient and flash only. Emission and reflectance do not fill it, so
    // it may hold values of an earlier reading that say nothing about this one.
    const bool light = kind == 1 || kind == 3;
    if (!instruments::UsableReading({GV::XYZvector(0), GV::XYZvector(1), GV::XYZvector(2)}) ||
        (light && !instruments::UsableReading({GV::xyYvector(0), GV::xyYvector(1), GV::xyYvector(2)}))) {
        framework::MsgBox(instruments::UnusableReadingText());
        return;
    }
    // The L*a*b* of the side: in D50 while it shows D50 values, else in its own illuminant.
    i1_input(side, d50 ? 2 : (side == 0 ? GV::illuminantID1 : GV::illuminantID2));
    // Must follow i1_input, which fills the side's boxes and enables its GO button.
    if (index >= 2)
        GObuttonPush(side);
}

// A plain click returns true and is completed in nextRGB_flag_MouseUp. A contextual click returns
// false and is dealt with here: it toggles the lock, and manageNextFlags recolours both flags and
// changes their tips without moving the next reading to the other side.
bool Window1::nextRGB_flag_MouseDown(int index, int, int) {
    if (!nextRGB_flag(index).IsContextualClick())
        return true;
    // The lock needs both sides to be spaces that take readings.
    if (RGBsampleGroup(0).Visible() && RGBsampleGroup(1).Visible() && GV::space1mode == 0 && GV::space2mode == 0) {
        flagsLocked = !flagsLocked;
        manageNextFlags(QStringLiteral("On"));
    }
    return false;
}

void Window1::nextRGB_flag_MouseUp(int index, int x, int y) {
    framework::Oval& flag = nextRGB_flag(index);
    // The click counts only if the button is released on the flag, with a margin of one pixel
    // around it. Passing true for own lets the user move the flag even while it is locked.
    if (x >= -1 && x <= flag.Width() + 1 && y >= -1 && y <= flag.Height() + 1)
        updateFlags(index, true);
}

void Window1::nextRGB_flag_MouseExit(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Standard); }

void Window1::nextRGB_flag_MouseEnter(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void Window1::BuildModeSelMenu(int side) {
    framework::PopupMenu& modes = RGB_modeSel(side);
    // The menu is disabled for the deletion so that RGB_modeSel_Change ignores it. It has to be
    // enabled again before the selection below, or that would be ignored as well.
    if (modes.ListCount() > 0) {
        modes.SetEnabled(false);
        modes.DeleteAllRows();
        modes.SetEnabled(true);
    }
    const QString& n = GV::InstrumentNameInternal;
    QStringList rows;
    // The fallback is the row of reflectance wherever the instrument has one: 2 with ambient
    // present, 1 without, as in the second list below. Display instruments fall back to emission,
    // row 0. A new list of rows needs its fallback set to match.
    int fallback = 2;
    if (isOneOf(n, {"DorAveDisplay", "Spyder5", "SpyderX"})) {
        rows = {kEmission};
        fallback = 0;
    } else if (isOneOf(n, {"DorAveDisplay2", "i1Display Pro"})) {
        rows = {kEmission, kAmbient};
        fallback = 0;
    } else if (isOneOf(n, {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"})) {
        rows = {kEmission, kReflectance};
        fallback = 1;
    } else if (isOneOf(n, {"i1Pro3(SA)", "i1Pro3(LA)"})) {
        rows = {kEmission, kAmbient, kReflectance};
    } else {
        rows = {kEmission, kAmbient, kReflectance, kFlash};
    }
    modes.AddRows(rows);
    // A hidden side gets its rows but no selection, so its stored mode is left alone until the
    // side is shown and the menu is built again.
    if (!RGBsampleGroup(side).Visible())
        return;
    // A stored mode the new instrument lacks gives -1 and so the fallback. With Flash stored and
    // an i1Pro3(SA) connected, the rows are emission, ambient, reflectance, and row 2,
    // reflectance, is selected.
    const int saved = static_cast<int>(rows.indexOf(side == 0 ? GV::PrefMeasModeSp1 : GV::PrefMeasModeSp2));
    const int row = saved >= 0 ? saved : fallback;
    if (modes.ListIndex() == row)
        RGB_modeSel_Change(side);  // the same row after a refill: its handling still runs
    else
        modes.SetListIndex(row);
}

// Takes the reading from the shared vectors and rewrites them in place, so it can run only once
// for each reading. The light's original level has to be copied to lum before the vectors are
// scaled to the side's input.
void Window1::i1_input(int side, int illuminant) {
    const QString mode = sideMode(side);
    const int kind = modeNumber(mode);
    double lum = 0;
    int cct = 0;
    if (kind == 1 || kind == 3) {
        // Ambient light and flash: x, y as read, Y the largest the side's space holds there.
        const double x = GV::xyYvector(0), y = GV::xyYvector(1);
        // Kept before element 2 is overwritten with maximumY. A reading of 320 lux at the
        // chromaticity of the space's white shows 320 lux in the caption, while Y 100 goes into
        // the side.
        lum = GV::xyYvector(2);
        if (y > 0) {
            cct = cctOf(x, y);
            GV::xyYvector(2) = maximumY(side == 0 ? GV::space1ID : GV::space2ID, x, y);
            GV::xyY2XYZ();
        } else {
            // With y 0 there is no chromaticity to convert, so the side gets black, and cct stays
            // 0, shown as "N.A.".
            GV::XYZvector(0) = GV::XYZvector(1) = GV::XYZvector(2) = 0;
        }
    } else if (kind != 2) {
        // Emission: relative to the calibration white at Y 100.
        lum = GV::XYZvector(1);
        // The CCT depends on the ratios of X, Y and Z only, so taking it before the scaling below
        // gives the same value as after it. A sum of 0 leaves cct at 0.
        const double sum = GV::XYZvector(0) + GV::XYZvector(1) + GV::XYZvector(2);
        if (sum > 0)
            cct = cctOf(GV::XYZvector(0) / sum, GV::XYZvector(1) / sum);
        // With a calibration white of 120 cd/m2, a reading of Y 60 becomes 60 * 100 / 120 = 50,
        // while lum still holds 60. Without a positive white luminance the values stay in absolute
        // units, which avoids a division by zero.
        if (GV::i1_EmissionLumCal2 > 0)
            for (int k = 0; k < 3; ++k)
                GV::XYZvector(k) = GV::XYZvector(k) * 100 / GV::i1_EmissionLumCal2;
    }
    // Reflectance stores mode 0 together with luminance and CCT 0, so figures of an earlier light
    // reading do not linger for the side.
    GV::i1_EmissionMode(side) = kind == 2 ? 0 : kind + 10;
    GV::i1_EmissionLum2temp(side) = lum;
    GV::i1_EmissionCCT2temp(side) = cct;

    QString caption;
    if (kind != 2) {
        const QString unit = kind == 0 ? QStringLiteral(" cd/m2") : kind == 1 ? QStringLiteral(" lux")
                                                                             : QStringLiteral(" lux-sec");
        // The level is given with one decimal and the CCT on a second line, for instance "120.0
        // cd/m2" above "6504 K". For reflectance the caption stays empty, which also clears that
        // of a previous light.
        caption = text::Format(lum, u"#.0") + unit + QStringLiteral("\r\n") +
                  (cct == 0 ? QStringLiteral("N.A.") : QString::number(cct) + QStringLiteral(" K"));
    }
    i1_LumCCT(side).SetText(caption);

    // Into the boxes as the side takes its input: L*a*b*, or L*u*v* while its list says so.
    const bool luv = GV::LabMode(side) != 0;
    if (luv)
        GV::XYZ2Luv(GV::illuminantIDStr(illuminant, 0), 2);
    else
        GV::XYZ2Lab(GV::illuminantIDStr(illuminant, 0), 2);
    {
        // The braces end byCode right after the three boxes are filled, so it covers these SetText
        // calls and is gone before the GO button is enabled.
        FlagScope<int> byCode(GV::redrawLab, 1, 0);
        for (int k = 0; k < 3; ++k)
            LabBox(side * 3 + k).SetText(text::Format(luv ? GV::LuvVector(k) : GV::LabVector(k), u"-#.00"));
    }
    // GoButtonState counts the sides from 1, unlike GObuttonPush, which RGB_get_Action calls with
    // 0 or 1.
    GoButtonState(side + 1, true);
}

// Shows the M0, M1 and M2 buttons for reflectance only and makes them agree with what the
// connected instrument can do. The group is 52 high without the row of buttons and 81 with it.
void Window1::manageMeasCondButtons(int side) {
    auto button = [&](int i) -> framework::RadioButton& {
        return side == 0 ? MeasCondButtonSp1(i) : MeasCondButtonSp2(i);
    };
    framework::GroupBox& group = RGBsampleGroup(side);
    if (RGB_modeSel(side).Text() != kReflectance || !group.Visible()) {
        for (int i = 0; i < 3; ++i)
            button(i).SetVisible(false);
        group.SetHeight(52);
        return;
    }
    group.SetHeight(81);
    // All three are enabled first, because the previous instrument may have left some disabled;
    // the cases below then only take choices away.
    for (int i = 0; i < 3; ++i) {
        button(i).SetVisible(true);
        button(i).SetEnabled(true);
    }
    // For an instrument with a single possible condition: that button is selected and the other
    // two are disabled, so sideCondition can return nothing else.
    auto only = [&](int selected) {
        button(selected).SetValue(true);
        for (int i = 0; i < 3; ++i)
            if (i != selected)
                button(i).SetEnabled(false);
    };
    const QString& n = GV::InstrumentNameInternal;
    const QString& uv = GV::Instrument_UVfilter;
    const QString& stored = side == 0 ? GV::PrefMeasCondSp1 : GV::PrefMeasCondSp2;
    // The filter code for M2 depends on the family: "2" for the DorAve models, "1" for the i1Pro
    // and i1Pro2 models. Any other value means M0 for the DorAve and i1Pro models and a free
    // choice for the i1Pro2.
    if (isOneOf(n, {"DorAve", "DorAveNoAmb"})) {
        only(uv == QLatin1String("2") ? 2 : 0);
    } else if (isOneOf(n, {"i1Pro", "i1ProNoAmb"})) {
        only(uv == QLatin1String("1") ? 2 : 0);
    } else if (isPro2(n)) {
        if (uv == QLatin1String("1"))
            only(2);
        else
            button(stored == QLatin1String("M1") ? 1 : stored == QLatin1String("M2") ? 2 : 0).SetValue(true);
    } else if (isPro3(n)) {
        // An unknown or empty preference selects M2 here, whereas the i1Pro2 models above start
        // from M0.
        button(stored == QLatin1String("M0") ? 0 : stored == QLatin1String("M1") ? 1 : 2).SetValue(true);
    } else if (n.isEmpty()) {
        for (int i = 0; i < 3; ++i) {
            button(i).SetValue(false);
            button(i).SetEnabled(false);
        }
    }
}

// "Off" hides the flags without touching nextFlagsStatus, so a later "On" shows again exactly
// those that were up. Only updateFlags changes the status.
void Window1::manageNextFlags(const QString& onOff) {
    if (onOff == QLatin1String("On")) {
        for (int i = 0; i < 2; ++i) {
            framework::Oval& flag = nextRGB_flag(i);
            flag.SetBorderColor(flagsLocked ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF));
            flag.SetHelpTag(flagsLocked ? kLockedTip : kFlagTip);
            flag.SetVisible(nextFlagsStatus.at(static_cast<size_t>(i)));
        }
    } else if (onOff == QLatin1String("Off")) {
        nextRGB_flag(0).SetVisible(false);
        nextRGB_flag(1).SetVisible(false);
        repaint();  // at once
    }
}

// Decides which side takes the next reading from the instrument's key. The side passed in is the
// one the flag leaves, 2 means no flag at all, and own marks a click on the flag, which moves it
// even when locked.
void Window1::updateFlags(int side, bool own) {
    const bool connected = !GV::InstrumentNameInternal.isEmpty();
    // Calibrate and Measure work with any instrument.
    for (int i = 0; i < 2; ++i)
        Calibrate(i).SetEnabled(connected);
    for (int i = 0; i < 4; ++i)
        RGB_get(i).SetEnabled(connected);

    // A side can take readings if its group is visible and its space mode is 0, the same condition
    // as for the lock in nextRGB_flag_MouseDown.
    const bool left = RGBsampleGroup(0).Visible() && GV::space1mode == 0;
    const bool right = RGBsampleGroup(1).Visible() && GV::space2mode == 0;
    auto hideAll = [&] {
        nextFlagsStatus = {false, false};
        nextRGB_flag(0).SetVisible(false);
        nextRGB_flag(1).SetVisible(false);
        RGB_i1getText(0).SetVisible(false);
        RGB_i1getText(1).SetVisible(false);
    };
    // Here InputSideNext keeps its value although both flags go. The buttons above are already
    // set, so a colorimeter has no flags but can still measure through them.
    if (side == 2 || !connected || GV::InstrumentType == QLatin1String("colorimeter") || (!left && !right)) {
        hideAll();
        return;
    }
    int next = static_cast<int>(InputSideNext);
    // With both sides open the flag alternates: side 0 gives 1 and side 1 gives 0. When locked,
    // and not clicked, it stays where it is. With a single side open that side takes it, lock or
    // no lock.
    if (left && right) {
        if (!flagsLocked || own)
            next = side == 0 ? 1 : 0;
    } else {
        next = left ? 0 : 1;
    }
    InputSideNext = next;
    for (int i = 0; i < 2; ++i) {
        const bool takes = i == next;
        nextFlagsStatus.at(static_cast<size_t>(i)) = takes;
        nextRGB_flag(i).SetVisible(takes);
        RGB_i1getText(i).SetVisible(takes && RGBsampleGroup(i).Visible() && sideMode(i) == kFlash);
    }
}

void Window1::MeasureThread_Run(shell::Task&) {
    // On the worker: one library call, no widget and no shared vector. The
    // GUI thread takes the reading over when the task ends.
    std::array<double, 3> block{};  // Y, x, y
    const int64_t code = ambientLibrary_->MeasureAmbient(ambientHandle_, block.data());
    // done comes last because it announces the two fields before it; setting it earlier could hand
    // over a reading that is not yet stored.
    ambient_.code = code;
    ambient_.Yxy = block;
    ambient_.done = true;
}

bool Window1::measureI1d3(const QString& mode) {
    // Whatever is not emission is read as ambient light, with the diffuser over the lens. The
    // returned text is only the message to show; success is judged by MeasurementStatus being 0.
    if (mode != kEmission) {
        if (!GV::i1D3_checkDiffuser(QStringLiteral("ON")))
            return false;
        instruments::WaitCursor();
        const QString told = WaitForAmbientReading();
        instruments::StandardCursor();
        if (!told.isEmpty())
            framework::MsgBox(told);
        return MeasurementStatus.load() == 0;
    }
    if (!GV::i1D3_checkDiffuser(QStringLiteral("OFF")))
        return false;
    // Comes before the device is set up for the reading, since the calibration white is what
    // i1_input scales an emission to. Giving up the calibration gives up the reading.
    if (GV::InstrumentCalRequired) {
        framework::MsgBox(announceText(GV::InstrumentNameInternal));
        if (!whitePointCalibration())
            return false;
    }
    QString message;
    if (!GV::i1D3_setDevice(message)) {
        framework::MsgBox(message);
        return false;
    }
    try {
        auto lib = instruments::I1d3Library();
        std::array<double, 3> xyz{};
        instruments::WaitCursor();
        const int64_t code = lib->MeasureXYZ(static_cast<uint64_t>(GV::i1D3_Handle), xyz.data());
        instruments::StandardCursor();
        if (code != 0) {
            framework::MsgBox(QStringLiteral("Cannot get tristimulus data from the instrument (Error code: ") +
                              QString::number(code) + QStringLiteral(")."));
            return false;
        }
        // The reading goes through a local array and reaches the shared vector only once the code
        // is 0, so a failed call leaves the previous values in place.
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = xyz[static_cast<size_t>(k)];
        return true;
    } catch (const platform::instrument_libs::FunctionNotFound& e) {
        // The exception can arrive between the wait cursor and its reset above, so the cursor is
        // restored here too.
        instruments::StandardCursor();
        framework::MsgBox(instruments::FunctionNotFoundText(e));
        return false;
    }
}

bool Window1::measureSpectro(const QString& mode, const QString& setting, const QString& illuminant,
                             const QString& observer) {
    QString message;
    // A calibration when one is pending or the instrument says it is due.
    switch (instruments::PrepareSpectroReading(spectroFamily(), spectroSetting(mode, setting, illuminant, observer),
                                               message)) {
    case instruments::SpectroPrepared::SetUpFailed: framework::MsgBox(message); return false;
    case instruments::SpectroPrepared::CalibrationFailed: return false;
    case instruments::SpectroPrepared::Ready:
    case instruments::SpectroPrepared::Calibrated: break;
    }
    // One measurement: a spectrum, or X, Y, Z from the Eye-One Display.
    const bool plugin =
        !menus::Shows(GV::PrefInstrument, menus::kI1ProXrga) && !menus::Shows(GV::PrefInstrument, menus::kI1Pro3);
    // These two models return X, Y, Z directly and have no spectrum to read. The name alone is not
    // enough: the preferred instrument must also be one that goes through the plugin.
    const bool tristimulus = plugin && isOneOf(GV::InstrumentNameInternal, {"DorAveDisplay", "DorAveDisplay2"});
    std::array<double, 36> spectrum{};
    std::array<double, 3> xyz{};
    // Trigger and read fail with one message; the instrument gone (by the
    // trigger's rule, the read's code too) is the not-connected dialog.
    const auto failed = [tristimulus](int64_t code) {
        framework::MsgBox((tristimulus ? QStringLiteral("Cannot get tristimulus data from the instrument (Error code: ")
                                       : QStringLiteral("Cannot get the spectral data from the instrument (Error code: ")) +
                          QString::number(code) + QStringLiteral(")."));
    };
    try {
        const instruments::SpectroCalls calls(spectroFamily());
        instruments::TriggerTelling tell;
        tell.failed = failed;
        // Any outcome but Taken ends the reading, before the read call asks for a result that was
        // not produced.
        if (instruments::TriggerReading(calls, tell) != instruments::Triggered::Taken)
            return false;
        int64_t code = 0;
        if (tristimulus) {
            std::array<float, 3> values{};
            code = DorAveMBS::GetTriStimulus(values.data(), 0);
            // The values are copied before the code is checked, which does no harm as they go to
            // local arrays; the shared vectors are written only after the switch below has let the
            // reading pass.
            std::copy(values.begin(), values.end(), xyz.begin());
        } else {
            instruments::SpectroBuffer values{};
            code = calls.ReadSpectrum(values);
            std::copy(values.begin(), values.end(), spectrum.begin());
        }
        switch (instruments::TriggerMeaning(calls.plugin(), code)) {
        case instruments::Triggered::Taken: break;
        case instruments::Triggered::Lost: GV::InstrumentNotConnected(); return false;
        case instruments::Triggered::Failed: failed(code); return false;
        }
    } catch (const platform::instrument_libs::FunctionNotFound& e) {
        framework::MsgBox(instruments::FunctionNotFoundText(e));
        return false;
    }
    // Only a reflectance needs an illuminant, since the spectrum holds the fraction reflected and
    // not light. It leaves xyYvector untouched, which is why RGB_get_Action does not check that
    // vector in this mode.
    if (mode == kReflectance) {
        const auto r = GV::SpectrumToXYZ_10nm(spectrum, illuminant, 2);
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = r[static_cast<size_t>(k)];
        return true;
    }
    if (!tristimulus) {
        // A light: X, Y, Z on the scale of the emission calibration white
        // (the 2-degree observer's sums, as the white-point reading takes them).
        using namespace platform::instrument_libs;
        // The sums start from the zeros xyz was initialised with. A display model skips the loop,
        // as its X, Y, Z are already there and would otherwise be added to.
        for (size_t i = 0; i < 36; ++i) {
            xyz[0] += spectrum[i] * kXbar2[i];
            xyz[1] += spectrum[i] * kYbar2[i];
            xyz[2] += spectrum[i] * kZbar2[i];
        }
    }
    for (int k = 0; k < 3; ++k)
        GV::XYZvector(k) = xyz[static_cast<size_t>(k)];
    if (mode != kEmission) {
        // Ambient light and flash: x, y and the illuminance, as the task gives them.
        const double sum = xyz[0] + xyz[1] + xyz[2];
        // A dark reading has sum 0 and gets x and y 0 in place of a division by zero. For X 40, Y
        // 50, Z 10 the result is x 0.4, y 0.5 and a level of 50.
        GV::xyYvector(0) = sum > 0 ? xyz[0] / sum : 0;
        GV::xyYvector(1) = sum > 0 ? xyz[1] / sum : 0;
        GV::xyYvector(2) = xyz[1];
    }
    return true;
}

// Takes no mode, as BuildModeSelMenu offers these models emission only. The model name selects the
// library and also the form of GetXYZ, which has one argument more for the Spyder5.
bool Window1::measureSpyder(const QString& model) {
    // Emission only: a white-point calibration first when one is pending.
    if (GV::InstrumentCalRequired) {
        framework::MsgBox(announceText(model));
        if (!whitePointCalibration())
            return false;
    }
    try {
        auto lib = instruments::SpyderLibrary(model);
        int64_t x = 0, y = 0, z = 0;
        instruments::WaitCursor();
        const uint8_t result = model == QLatin1String("SpyderX") ? lib->GetXYZ(&x, &y, &z) : lib->GetXYZ(120, &x, &y, &z);
        instruments::StandardCursor();
        // Success is 1 here, unlike the i1Display Pro call in measureI1d3, where 0 is success.
        if (result != 1) {
            int64_t origin = 0;
            const int64_t code = lib->GetDetailedError(&origin);
            // An error of the system side (origin 1) is the device not
            // answering: the unplugged unit gets the not-connected dialog.
            if (origin != 0) {
                GV::InstrumentNotConnected();
                return false;
            }
            framework::MsgBox(QStringLiteral("Cannot get tristimulus data from the ") + model + QStringLiteral(".") +
                              instruments::kEOL + QStringLiteral("Error Code: ") + QString::number(code, 16).toUpper() +
                              instruments::kEOL + QStringLiteral("Error Origin: ") +
                              (origin == 0 ? QStringLiteral("API") : QStringLiteral("SYSTEM")));
            return false;
        }
        // Thousandths of cd/m2.
        GV::XYZvector(0) = x / 1000.0;
        GV::XYZvector(1) = y / 1000.0;
        GV::XYZvector(2) = z / 1000.0;
        return true;
    } catch (const platform::instrument_libs::FunctionNotFound& e) {
        instruments::StandardCursor();
        framework::MsgBox(instruments::FunctionNotFoundText(e));
        return false;
    }
}

// The one entry for a reading of any instrument, chosen by its internal name. The colorimeters
// ignore condition, illuminant and observer; every name not listed goes to measureSpectro. Each
// branch tells its own failures, so the caller only has to stop on false.
bool Window1::SetCalMeasure(const QString& mode, const QString& setting, const QString& illuminant,
                            const QString& observer) {
    const QString name = GV::InstrumentNameInternal;
    if (name == QLatin1String("i1Display Pro"))
        return measureI1d3(mode);
    if (isOneOf(name, {"Spyder5", "SpyderX"}))
        return measureSpyder(name);
    return measureSpectro(mode, setting, illuminant, observer);
}

}  // namespace tools
