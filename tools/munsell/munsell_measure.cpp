// The Munsell window's instrument roads: "Measure" (the button or the
// instrument's key) reads one reflectance spectrum per measurement condition
// the instrument offers, M0, M1 and M2 from one trigger, into SPECTRUMin;
// Munsell_input converts them; "Calibrate" calibrates whenever asked.
//
// Set-up, status test and calibration follow the shared reading rule
// (instruments/spectro_reading.h). The main window's key poll is held with a
// TimerPause on every road, so it gets back the mode it had on every way
// out; after an instrument that stopped answering (trigger result 1) the
// not-connected dialog has cleared the instrument and the poll stops itself
// at its next tick. The wait cursor shows while the trigger runs, no longer.
// A library function that cannot be bound, or any other failure of the
// library, is told with its explanation and leaves the light red.
//
// The status light is the one validity mark of the measured results: red
// from the start of a reading, green once Munsell_input converted a
// condition. The read-outs, their menu and the export show results only
// while it is green.

#include "colour/adaptation.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/spectral.h"
#include "framework/named_colours.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/not_connected.h"
#include "instruments/spectro_calibration.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "instruments/spectro_texts.h"
#include "instruments/reading_start.h"
#include "shell/main_window_host.h"
#include "tools/munsell/munsell_window.h"

#include <optional>

namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;
using instruments::kEOL;
using instruments::SpectroFamily;

namespace {

using namespace framework::colours;

bool isCode(std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (GV::InstrumentNameInternal == QLatin1String(c))
            return true;
    return false;
}

// The reflectance set-up of the family for the connected model, and the
// conditions a measurement with it reads (nullopt: a model the table does
// not know keeps the conditions of the last measurement).
struct Plan {
    instruments::SpectroSetting setting;
    std::optional<QString> conditions;
};

Plan reflectancePlan(SpectroFamily f) {
    Plan p;
    instruments::SpectroSetting& s = p.setting;
    s.illuminant = QStringLiteral("D50");
    s.observer = QStringLiteral("TwoDegree");
    s.measureMode = 2;
    const bool uvCut = GV::Instrument_UVfilter == QLatin1String("1");
    switch (f) {
    case SpectroFamily::DorAve:
        s.mode = QStringLiteral("SingleReflectance");
        // The plugin reports a UV-cut device as filter "2".
        p.conditions = GV::Instrument_UVfilter == QLatin1String("2") ? QStringLiteral("M2") : QStringLiteral("M0");
        break;
    case SpectroFamily::Xrga:
        s.condition = uvCut ? QStringLiteral("M2") : QStringLiteral("M0");
        if (isCode({"i1Pro", "i1ProNoAmb"})) {
            s.mode = QStringLiteral("ReflectanceSpot");
            p.conditions = s.condition;
        } else if (isCode({"i1Pro2", "i1Pro2NoAmb"})) {
            s.mode = uvCut ? QStringLiteral("ReflectanceSpot") : QStringLiteral("DualReflectanceSpot");
            p.conditions = uvCut ? QStringLiteral("M2") : QStringLiteral("M0M1M2");
        } else {
            s.condition = QStringLiteral("N.A.");
        }
        break;
    case SpectroFamily::Pro3:
        s.mode = QStringLiteral("ReflectanceSpot");
        s.condition = QStringLiteral("M0");
        if (isCode({"i1Pro3(SA)", "i1Pro3(SA)NoAmb"}))
            p.conditions = QStringLiteral("M0M1M2");
        else if (isCode({"i1Pro3(LA)", "i1Pro3(LA)NoAmb"}))
            p.conditions = QStringLiteral("M0M1M2M3");
        break;
    case SpectroFamily::None: break;
    }
    return p;
}

QString notANumber(const QString& condition) {
    return QStringLiteral("The ") + (condition.isEmpty() ? QString() : condition + QLatin1Char(' ')) +
           QStringLiteral("spectral data from the instrument are not valid numbers.") + kEOL +
           QStringLiteral("The measurement is cancelled!");
}

}  // namespace

void Munsell::setStatus(const QColor& colour) {
    MunsellStatus().SetFillColor(colour);
    MunsellStatus().Refresh();
}

// ---- Measure ---------------------------------------------------------------------------

void Munsell::MunsellGet_Action() {
    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    try {
        measure();
    } catch (const std::exception& e) {
        MsgBox(instruments::FunctionNotFoundText(e));
        setStatus(kRed);
    }
}

void Munsell::measure() {
    // A family that is no spectrophotometer takes no reading here: the
    // window keeps its results and light as they are.
    const SpectroFamily f = instruments::PreferredSpectro();
    if (f == SpectroFamily::None)
        return;

    const Plan plan = reflectancePlan(f);
    if (plan.conditions)
        Munsell_MeasCond = *plan.conditions;
    if (!instruments::CalibrateForReading(
            f, plan.setting, QStringLiteral("Now place the instrument on the SAMPLE and click OK when ready.")))
        return;
    setStatus(kRed);

    // One buffer of 36 single values serves every condition; a column is
    // written as soon as its spectrum is read.
    instruments::SpectroBuffer buffer{};
    const auto file = [&](int column) {
        for (int i = 0; i <= 35; ++i)
            SPECTRUMin(i, column) = static_cast<double>(buffer[static_cast<size_t>(i)]);
    };

    const instruments::SpectroCalls calls(f);
    calls.Bind();
    if (instruments::TriggerReading(calls) != instruments::Triggered::Taken)
        return;
    if (f == SpectroFamily::DorAve) {
        const int64_t got = calls.ReadSpectrum(buffer);
        if (got != 0) {
            MsgBox(QStringLiteral("Cannot get spectral data from the instrument") + instruments::ErrorCodeText(got));
            return;
        }
        if (!instruments::FiniteSpectrum(buffer)) {
            MsgBox(notANumber(QString()));
            return;
        }
        file(Munsell_MeasCond == QLatin1String("M0") ? 0 : 2);
    } else {
        const bool pro3 = f == SpectroFamily::Pro3;
        // Each condition's result of the one trigger, selected by
        // "ResultIndexKey"; the i1Pro 3 always gives all three.
        for (int c = 0; c <= 2; ++c) {
            const QString name = munsell::ConditionName(c);
            if (!pro3 && !Munsell_MeasCond.contains(name))
                continue;
            const int64_t set = calls.SelectResult(name);
            if (set != 0) {
                MsgBox(QStringLiteral("Cannot set the ") + name + QStringLiteral(" 'Measurement Condition'") +
                       instruments::ErrorCodeText(set) + kEOL + QStringLiteral("The measurement is cancelled!"));
                return;
            }
            const int64_t got = calls.ReadSpectrum(buffer);
            if (got != 0) {
                MsgBox(QStringLiteral("Cannot get ") + name + QStringLiteral(" spectral data from the instrument") +
                       instruments::ErrorCodeText(got));
                return;
            }
            if (!instruments::FiniteSpectrum(buffer)) {
                MsgBox(notANumber(name));
                return;
            }
            file(c);
        }
    }
    Munsell_input();
}

// ---- Calibrate -------------------------------------------------------------------------

void Munsell::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    button.setting = [](SpectroFamily f) {
        instruments::SpectroSetting setting = reflectancePlan(f).setting;
        // The button's set-up names the filter's condition whatever the model.
        if (f == SpectroFamily::Xrga)
            setting.condition =
                GV::Instrument_UVfilter == QLatin1String("1") ? QStringLiteral("M2") : QStringLiteral("M0");
        return setting;
    };
    // Always, due or not; no sample prompt after it.
    button.catches = instruments::CalibrateCatch::Exception;
    instruments::PressCalibrate(button);
}

// ---- the conversion of a measurement -----------------------------------------------------

void Munsell::Munsell_input() {
    bool converted = false;
    for (int c = 0; c <= 2; ++c) {
        if (!Munsell_MeasCond.contains(munsell::ConditionName(c)))
            continue;
        for (int i = 0; i <= 35; ++i)
            GV::spectrumVector(i) = SPECTRUMin(i, c);
        GV::spectrumCOMP(QStringLiteral("C"), 2, QStringLiteral("L*a*b*"));
        for (int k = 0; k <= 2; ++k)
            LABinMx(k, c) = GV::LabVector(k);
        ::Munsell::Munsell_Convert();
        for (int k = 0; k <= 2; ++k)
            HVCoutMx(k, c) = GV::Munsell_vector(k);
        converted = true;
    }
    measuredColours();
    // Green says the results are there: a measurement that names no
    // condition converted nothing and leaves the light as it is.
    if (converted)
        setStatus(kGreen);
    PatchCanvas().Invalidate();
    Munsell_display();
    framework::Beep();
}

void Munsell::Munsell_COMPcolor(const std::array<double, 36>& spectrum, QColor& colour, QString& mark,
                                QColor& markColour) const {
    for (int i = 0; i <= 35; ++i)
        GV::spectrumVector(i) = spectrum[static_cast<size_t>(i)];
    GV::spectrumCOMP(QStringLiteral("C"), 2, QStringLiteral("XYZ"));
    GV::CAT_makeDisplay(display.ICCdisplayTransform, QStringLiteral("C"), 2);
    const shell::Swatch s = display.ColourOfXYZ();
    colour = shell::DisplayColours::Paint(s.rgb);
    markColour = s.markColour;
    mark = s.mark;
}

void Munsell::measuredColours() {
    if (!display.HasTransforms())
        return;
    for (int c = 0; c <= 2; ++c) {
        if (!Munsell_MeasCond.contains(munsell::ConditionName(c)))
            continue;
        std::array<double, 36> spectrum{};
        for (int i = 0; i <= 35; ++i)
            spectrum[static_cast<size_t>(i)] = SPECTRUMin(i, c);
        const auto j = static_cast<size_t>(c);
        Munsell_COMPcolor(spectrum, RGB_displayMx[j], RGB_clipMx[j], RGB_clipColorMx[j]);
    }
}

}  // namespace tools
