// The Density window's measuring roads: the Get buttons (the paper first
// where the white base asks for it), the paper's Get button and Calibrate;
// the readings of the i1Pro family under M0, M1 and M2 (one trigger, one
// spectrum per result index) and under M3; the filing of a reading into the
// family shown; and the instrument's own density options.
//
// The key poll is held with a TimerPause on every road, so it gets back the
// mode it had on every way out, an exception included. The wait cursor is
// shown only while a trigger call runs. A library function that cannot be
// bound ends the road with its message; nothing is filed.

#include "colour/density.h"
#include "colour/global_variables.h"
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
#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/instrument_library.h"
#include "shell/main_window_host.h"
#include "tools/density/density_window.h"

#include <span>

namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;
using instruments::kEOL;
using instruments::SpectroFamily;

namespace {

using namespace framework::colours;

// Every family other than Pro3 maps to the same handle, the one for false.
uint64_t handleOf(SpectroFamily f) {
    return static_cast<uint64_t>(instruments::I1ProHandle(f == SpectroFamily::Pro3));
}

// Copies the first 36 values, the bands that the density and colour calculations work on. The
// buffer must hold at least that many.
void widen(const instruments::SpectroBuffer& buffer, std::array<double, 36>& out) {
    for (size_t w = 0; w < 36; ++w)
        out[w] = static_cast<double>(buffer[w]);
}

}  // namespace

// ---- set-up and calibration -------------------------------------------------------------

namespace {

// The reflectance set-up of the family, the i1Pro 3 under M3 (its polariser
// checked by the calibration) while the window is in M3 mode.
instruments::SpectroSetting readingSetting(SpectroFamily f, bool m3) {
    // For SpectroFamily::None just these common fields are set and the mode stays as constructed.
    instruments::SpectroSetting s;
    s.illuminant = QStringLiteral("D50");
    s.observer = QStringLiteral("TwoDegree");
    s.measureMode = 2;
    switch (f) {
    case SpectroFamily::DorAve: s.mode = QStringLiteral("SingleReflectance"); break;
    case SpectroFamily::Xrga:
        // A UV filter value of "1" wins over the model name: even an i1Pro2 then gets the plain
        // spot mode. Without it, the two i1Pro2 names get the dual mode and other instruments the
        // plain one.
        if (GV::Instrument_UVfilter == QLatin1String("1"))
            s.mode = QStringLiteral("ReflectanceSpot");
        else if (GV::InstrumentNameInternal == QLatin1String("i1Pro2") ||
                 GV::InstrumentNameInternal == QLatin1String("i1Pro2NoAmb"))
            s.mode = QStringLiteral("DualReflectanceSpot");
        else
            s.mode = QStringLiteral("ReflectanceSpot");
        // This is the condition of the first spectrum read after the trigger. Where several
        // conditions are read, readConditions files that first spectrum as M0 and then selects M1
        // and M2 itself, so the start must be M0 there.
        s.condition = GV::Instrument_UVfilter == QLatin1String("1") ? QStringLiteral("M2") : QStringLiteral("M0");
        break;
    case SpectroFamily::Pro3:
        // Mode, condition and polariser have to change together. readConditions decides from the
        // road and DM3_mode whether the spectrum belongs at index 3, so a setting that disagreed
        // would file it under the wrong condition.
        s.mode = m3 ? QStringLiteral("ReflectanceM3Spot") : QStringLiteral("ReflectanceSpot");
        s.condition = m3 ? QStringLiteral("M3") : QStringLiteral("M0");
        s.polarizer = m3;
        break;
    case SpectroFamily::None: break;
    }
    return s;
}

}  // namespace

// Returns whether the reading may go on, while the out value tells separately whether a
// calibration was carried out. Callers need both, because after a calibration the user must place
// the instrument again. With no spectrometer there is nothing to calibrate, and the answer is
// true.
bool Density::prepareReading(bool& calibrated) {
    calibrated = false;
    const SpectroFamily f = instruments::PreferredSpectro();
    if (f == SpectroFamily::None)
        return true;
    instruments::ReadingCalibration step;
    step.calibrated = [&calibrated] { calibrated = true; };
    return instruments::CalibrateForReading(f, readingSetting(f, DM3_mode), step);
}

void Density::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    // Passed as a function, so the family comes from the button's own run and DM3_mode is looked
    // up when the setting is asked for.
    button.setting = [this](SpectroFamily f) { return readingSetting(f, DM3_mode); };
    button.catches = instruments::CalibrateCatch::MissingFunction;
    instruments::PressCalibrate(button);
}

// ---- the Get buttons and the paper button -------------------------------------------------

void Density::densityGet_Action(int index) {
    // Declared outside the try block, so it still lives while the catch below shows its message.
    // It is released when the method returns, whichever way that happens.
    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    try {
        // Becomes true when the instrument has been somewhere other than the sample, by a
        // calibration or by the paper reading. Otherwise the reading starts without a question.
        bool prompt = false;
        if (!prepareReading(prompt))
            return;
        // With the paper as white base a sample cannot be evaluated before the paper is known, so
        // a red paper light sends the user there first. A failed paper reading ends the whole
        // action, before anything of the target is cleared.
        if (!D_WBASEsel(0).Value() && D_PAPERstatus().FillColor() == kRed) {
            MsgBox(QStringLiteral("The PAPER substrate needs to be measured first. Place the instrument on the PAPER "
                                  "and click OK when ready."));
            if (!D_PAPERinput())
                return;
            // New paper values change results already computed, so the finished slots of tests 0,
            // 3 and 4 are computed again. Flag index 3 is not a patch: it says that the slot has
            // all its patches.
            const density::Family& fam = Shown();
            for (int test : {0, 3, 4})
                for (int s = 0; s < density::kSlots; ++s)
                    if (fam.testStatus(test, s, 3))
                        comp(DM3_mode, test, s);
            // The instrument now lies on the paper, so the prompt is needed even when no
            // calibration took place.
            prompt = true;
        }
        if (prompt)
            MsgBox(QStringLiteral("Now place the instrument on the SAMPLE and click OK when ready."));
        // The target shows as not measured while the reading runs.
        if (densityStatus(lastDensityStatus).Visible()) {
            densityStatus(lastDensityStatus).SetFillColor(kRed);
            densityStatus(lastDensityStatus).Refresh();
        }
        // Empties the column of this patch in all four channel rows. Index 1, the D2 button,
        // clears column 3.
        for (int r = 0; r < 4; ++r)
            D_listbox().SetCell(r, index + 2, QString());
        density::Family& fam = Shown();
        // Both the patch flag and the slot's complete flag are dropped before the trigger. If the
        // reading fails, the slot stays incomplete and later recomputations pass over it, instead
        // of mixing old and new patches. fileReading sets them again.
        fam.testStatus(D_test, D_meas, index) = false;
        fam.testStatus(D_test, D_meas, 3) = false;
        // The lights are numbered by patch first: patch 2 in slot 3 is light 13.
        D_MEASstatus(index * 5 + D_meas).SetFillColor(kRed);
        D_MEASstatus(index * 5 + D_meas).Refresh();
        if (DM3_mode)
            DM3_input(index);
        else
            D_input(index);
    } catch (const platform::instrument_libs::FunctionNotFound& e) {
        // Flags and cells cleared above are not restored here; the target stays marked as not
        // measured.
        MsgBox(instruments::FunctionNotFoundText(e));
    }
}

void Density::densityPaperGet_Action() {
    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    try {
        bool calibrated = false;
        if (!prepareReading(calibrated))
            return;
        // Without a calibration the reading starts at once, with the instrument where the user has
        // put it.
        if (calibrated)
            MsgBox(QStringLiteral("Now place the instrument on the PAPER and click OK when ready."));
        // A failed paper reading still recomputes and redisplays.
        D_PAPERinput();
        // Here the finished slots of all five tests are computed again, and the display follows
        // only afterwards so that it shows the new values.
        const density::Family& fam = Shown();
        for (int test = 0; test < 5; ++test)
            for (int s = 0; s < density::kSlots; ++s)
                if (fam.testStatus(test, s, 3))
                    comp(DM3_mode, test, s);
        display(DM3_mode);
    } catch (const platform::instrument_libs::FunctionNotFound& e) {
        MsgBox(instruments::FunctionNotFoundText(e));
    }
}

// ---- readings ----------------------------------------------------------------------------

bool Density::readConditions(Reading road, std::array<std::array<double, 36>, 4>& cond) {
    // Triggers once and collects the spectra of the conditions the instrument can give. cond
    // receives every spectrum read, by condition index, while GV::spectrumVector receives the one
    // condition whose radio is on, or M3. On false a message has been composed for the failing
    // step and the caller must not file cond.
    const bool paper = road == Reading::Paper;
    const QString cancel = QStringLiteral("This ") + (paper ? QStringLiteral("PAPER ") : QString()) +
                           QStringLiteral("measurement is cancelled!");
    // Returns false so that a failing step can show its message and leave in one statement. The
    // cancel sentence follows after a blank line.
    auto fail = [&](const QString& first) {
        MsgBox(first + kEOL + kEOL + cancel);
        return false;
    };
    // The paper road shows its text alone; the sample road goes through fail and so adds the
    // cancel sentence.
    auto initiate = [&](int64_t c) {
        if (paper)
            MsgBox(QStringLiteral("Cannot initiate the 'White base PAPER' measurement") + instruments::ErrorCodeText(c));
        else
            fail(QStringLiteral("Cannot initiate the 'Density' measurement") + instruments::ErrorCodeText(c));
        return false;
    };
    // Files a spectrum at condition c, and into the shared spectrum when its radio is on.
    auto file = [&](const instruments::SpectroBuffer& buffer, int c, bool shared) {
        // The spectrum is widened into cond in every case. The shared spectrum is the input of the
        // density and XYZ calculations that follow, so it may be written only for the condition
        // the user has chosen.
        widen(buffer, cond[static_cast<size_t>(c)]);
        if (shared)
            for (int w = 0; w < 36; ++w)
                GV::spectrumVector(w) = cond[static_cast<size_t>(c)][static_cast<size_t>(w)];
    };
    // For instruments that deliver one spectrum. It goes to the condition whose radio is on; the
    // other entries of cond keep the zeros the caller gave them.
    auto single = [&](const instruments::SpectroBuffer& buffer) {
        for (int c = 0; c < 3; ++c)
            if (MeasCondButton(c).Value())
                file(buffer, c, true);
    };
    instruments::SpectroBuffer buffer{};
    // When there is no instrument for this road, the method answers true without a trigger and
    // leaves cond and the shared spectrum as they were.
    const SpectroFamily f = instruments::PreferredSpectro();
    const instruments::SpectroCalls calls(f);
    // The M3 reading is the i1Pro 3's alone.
    if (f == SpectroFamily::None || (road == Reading::SampleM3 && f != SpectroFamily::Pro3))
        return true;

    const bool pro3 = f == SpectroFamily::Pro3;
    calls.Bind();
    instruments::TriggerTelling tell;
    // The wording depends on the road: M3 samples and i1Pro 3 samples have their own trigger
    // texts, while paper readings and the other families use the general one.
    tell.failed = [&](int64_t t) {
        if (road == Reading::SampleM3)
            MsgBox(instruments::Pro3TriggerText(QStringLiteral("i1Pro 3 Plus"), t));
        else if (pro3 && !paper)
            MsgBox(instruments::Pro3TriggerText(QStringLiteral("i1Pro 3"), t));
        else
            initiate(t);
    };
    // Only a trigger that was taken leads to a read. On other outcomes neither cond nor the shared
    // spectrum has been touched.
    if (instruments::TriggerReading(calls, tell) != instruments::Triggered::Taken)
        return false;
    // This family is read once and has no result index to step through, so it leaves before the M1
    // and M2 part.
    if (f == SpectroFamily::DorAve) {
        const int64_t g = calls.ReadSpectrum(buffer);
        if (g != 0)
            return fail(QStringLiteral("Cannot get spectral data from the instrument") + instruments::ErrorCodeText(g));
        single(buffer);
        return true;
    }
    // No condition is selected before this read, so it returns the one from the set-up. That is
    // why the messages below can name M3 or M0.
    const int64_t g = calls.ReadSpectrum(buffer);
    if (g != 0) {
        if (road == Reading::SampleM3)
            return fail(QStringLiteral("Cannot get the M3 spectral data from the instrument") + instruments::ErrorCodeText(g));
        if (pro3 && !paper)
            return fail(QStringLiteral("Cannot get the M0 spectral data from the instrument") + instruments::ErrorCodeText(g));
        return fail(QStringLiteral("Cannot get spectral data from the instrument") + instruments::ErrorCodeText(g));
    }
    // M3: the one spectrum of the polarised reading.
    if (road == Reading::SampleM3 || (paper && pro3 && DM3_mode)) {
        // Shared without asking a radio, since this reading has no second condition to choose
        // from.
        file(buffer, 3, true);
        return true;
    }
    // One condition only: the instrument's own, filed where its radio is on.
    if (!pro3 && !MeasCondButton(0).Enabled()) {
        single(buffer);
        return true;
    }
    // M0, M1 and M2 of the one reading, each by "ResultIndexKey"; the key is
    // left at "M2" (the next set-up sets it again).
    file(buffer, 0, MeasCondButton(0).Value());
    // The condition must be selected before each read, or the same spectrum would come back again.
    // A failure at M2 leaves M0 and M1 in cond, which the caller then drops, but the shared
    // spectrum may already have been replaced by one of them.
    for (int c = 1; c <= 2; ++c) {
        const QString m = QStringLiteral("M%1").arg(c);
        const int64_t set = calls.SelectResult(m);
        if (set != 0)
            return fail(QStringLiteral("Cannot set the ") + m + QStringLiteral(" 'Measurement Condition'") +
                        instruments::ErrorCodeText(set));
        const int64_t got = calls.ReadSpectrum(buffer);
        if (got != 0)
            return fail(QStringLiteral("Cannot get ") + m + QStringLiteral(" spectral data from the instrument") +
                        instruments::ErrorCodeText(got));
        // With the M1 radio on, the shared spectrum is written in the pass with c = 1 and not in
        // the others.
        file(buffer, c, MeasCondButton(c).Value());
    }
    return true;
}

void Density::D_input(int patch) {
    // Starts as zeros, so a condition that the instrument does not deliver is filed as zeros and
    // not as leftover values.
    std::array<std::array<double, 36>, 4> cond{};
    if (readConditions(Reading::Sample, cond))
        fileReading(false, patch, cond);
}

void Density::DM3_input(int patch) {
    std::array<std::array<double, 36>, 4> cond{};
    if (readConditions(Reading::SampleM3, cond))
        fileReading(true, patch, cond);
}

// Stores the paper's densities, spectra and Vxyz in the family shown. It does not recompute
// results that depend on the paper; both callers do that after it returns.
bool Density::D_PAPERinput() {
    std::array<std::array<double, 36>, 4> cond{};
    if (!readConditions(Reading::Paper, cond))
        return false;
    const bool m3 = DM3_mode;
    density::Family& f = family(m3);
    std::array<double, 5> dens{};
    // The calculation gives five values, of which the paper keeps the first four. The samples keep
    // all five.
    GV::D_ISO(std::span<const double>(GV::spectrumVector.data(), 36), density::StatusName(densitySelect().Text()), dens);
    for (int k = 0; k < 4; ++k)
        f.paper(k) = dens[static_cast<size_t>(k)];
    // Under M3 the loop runs for c = 3 alone, otherwise for 0 to 2. A paper reading in one mode
    // therefore leaves the spectra of the other mode in place.
    for (int c = m3 ? 3 : 0; c <= (m3 ? 3 : 2); ++c)
        for (int w = 0; w < 36; ++w)
            spectra.paper(w, c) = cond[static_cast<size_t>(c)][static_cast<size_t>(w)];
    // Must run before XYZ2Vxyz, which takes the XYZvector this call computes from the shared
    // spectrum.
    GV::spectrumCOMP(QStringLiteral("D50"), 2, QStringLiteral("XYZ"));
    std::array<double, 3> v{};
    GV::XYZ2Vxyz(std::span<const double>(GV::XYZvector.data(), 3), v);
    for (int k = 0; k < 3; ++k)
        f.paperVxyz(k) = v[static_cast<size_t>(k)];
    // The colour is also state: the Get handler looks for red here and the recomputation for
    // green, so the light must turn green exactly when the paper values are stored.
    D_PAPERstatus().SetFillColor(kGreen);
    D_PAPERstatus().Refresh();
    f.PAPERmeasured = true;
    // With the paper as white base, the result on screen still rests on the old paper. Its light
    // goes red until the next display sets it anew.
    if (D_WBASEsel(1).Value()) {
        densityStatus(lastDensityStatus).SetFillColor(kRed);
        densityStatus(lastDensityStatus).Refresh();
    }
    framework::Beep();
    return true;
}

// ---- filing a reading ----------------------------------------------------------------------

void Density::fileReading(bool m3, int patch, const std::array<std::array<double, 36>, 4>& cond) {
    // Stores the reading under the current test and slot, marks the patch as done, computes the
    // test and then either moves on to the next slot or displays. It expects GV::spectrumVector to
    // hold the chosen condition, as readConditions leaves it.
    density::Family& f = family(m3);
    // Taken once, so that every step below works on the same slot even if selecting a radio near
    // the end changes D_meas.
    const int test = D_test, slot = D_meas;
    std::array<double, 5> dens{};
    GV::D_ISO(std::span<const double>(GV::spectrumVector.data(), 36), density::StatusName(densitySelect().Text()), dens);
    // Each test keeps its spectra in another array, so the caller passes the way to a cell. The
    // accessor must return a reference, because its result is assigned to.
    auto spectrumInto = [&](auto&& at) {
        for (int c = m3 ? 3 : 0; c <= (m3 ? 3 : 2); ++c)
            for (int w = 0; w < 36; ++w)
                at(w, c) = cond[static_cast<size_t>(c)][static_cast<size_t>(w)];
    };
    switch (test) {
    case 0:
        for (int k = 0; k < 5; ++k)
            f.densAbs(slot, k) = dens[static_cast<size_t>(k)];
        spectrumInto([&](int w, int c) -> double& { return spectra.dens(w, c, slot); });
        break;
    // Besides densities and spectra this test keeps Vxyz for each patch, for which XYZ has to be
    // computed from the shared spectrum first.
    case 1: {
        for (int k = 0; k < 5; ++k)
            f.DAin(slot, patch, k) = dens[static_cast<size_t>(k)];
        spectrumInto([&](int w, int c) -> double& { return spectra.DA(w, c, patch, slot); });
        GV::spectrumCOMP(QStringLiteral("D50"), 2, QStringLiteral("XYZ"));
        std::array<double, 3> v{};
        GV::XYZ2Vxyz(std::span<const double>(GV::XYZvector.data(), 3), v);
        for (int k = 0; k < 3; ++k)
            f.DAinVxyz(slot, patch, k) = v[static_cast<size_t>(k)];
        break;
    }
    case 2:
        for (int k = 0; k < 5; ++k)
            f.TRAPin(slot, patch, k) = dens[static_cast<size_t>(k)];
        spectrumInto([&](int w, int c) -> double& { return spectra.TRAP(w, c, patch, slot); });
        break;
    case 3:
        for (int k = 0; k < 5; ++k)
            f.PCin(slot, patch, k) = dens[static_cast<size_t>(k)];
        spectrumInto([&](int w, int c) -> double& { return spectra.PC(w, c, patch, slot); });
        break;
    // Takes test 4, which like test 0 has one entry per slot and no patch index.
    default:
        for (int k = 0; k < 5; ++k)
            f.HGSin(slot, k) = dens[static_cast<size_t>(k)];
        spectrumInto([&](int w, int c) -> double& { return spectra.HGS(w, c, slot); });
        break;
    }
    // The patch is marked first and the slot checked afterwards, so the last missing patch
    // completes it. For a test with three patches, two marked ones leave flag 3 unset.
    f.testStatus(test, slot, patch) = true;
    bool complete = true;
    for (int k = 0; k < density::PatchesOf(test); ++k)
        complete = complete && f.testStatus(test, slot, k);
    if (complete) {
        f.testStatus(test, slot, 3) = true;
        i1_densityValid = true;
    }
    // An average needs at least two finished slots. The enabled state counts beyond the screen:
    // compInputs passes it on as the averaging switch, so this must come before comp below.
    if (completeSlots(f, test) >= 2)
        D_showAvg().SetEnabled(true);
    if (f.testStatus(test, slot, 3))
        D_grabRefButton().SetEnabled(true);
    // D_COMPcolor takes a plain array and writes it back into the shared spectrum, hence the copy.
    std::array<double, 36> shown{};
    for (int w = 0; w < 36; ++w)
        shown[static_cast<size_t>(w)] = GV::spectrumVector(w);
    D_COMPcolor(test, slot, patch, shown);
    comp(m3, test, slot);
    D_MEASstatus(patch * 5 + slot).SetFillColor(kGreen);
    updateFlags(patch, false);
    const bool autoSel = D_AutoSel().Value();
    // Tests 0 and 4 are finished with one reading and move on at once. The others move on when
    // nextD_sample is 0 or the flags are locked, and all of them only with Auto-select on.
    const bool advance = test == 0 || test == 4 ? autoSel : autoSel && (nextD_sample == 0 || flagsLocked);
    if (advance) {
        // Wraps around after the fifth slot: slot 2 leads to 3, slot 4 back to 0.
        nextD_meas = slot + 1 > 4 ? 0 : slot + 1;
        D_measNum(nextD_meas).SetValue(true);
    } else {
        if (test == 1 || test == 3)
            D_CopyButtonStatus(test, slot);
        display(m3);
    }
    framework::Beep();
}

// ---- the instrument's density options --------------------------------------------------------

bool Density::densityOption(const QString& key, const QString& wanted, const QString& words, QString& message) {
    // Reads the option first and writes it only when it differs from the wanted value. On failure
    // message holds the text for the caller and nothing is shown here. Without an instrument the
    // answer is true.
    const SpectroFamily f = instruments::PreferredSpectro();
    if (f == SpectroFamily::None)
        return true;
    if (f == SpectroFamily::DorAve) {
        const QString current = DorAveMBS::GetOption(key);
        // This library reports a failed read as an empty text; the other one returns an error
        // code.
        if (current.isEmpty()) {
            message = QStringLiteral("Cannot read the i1Pro/i1Pro 2 '") + words + QStringLiteral("' setting.");
            return false;
        }
        if (current == wanted)
            return true;
        const int c = DorAveMBS::SetOption(key, wanted);
        if (c != 0) {
            message = QStringLiteral("Cannot set the i1Pro/i1Pro 2 '") + words + QStringLiteral("'") + instruments::ErrorCodeText(c);
            return false;
        }
        return true;
    }
    const bool pro3 = f == SpectroFamily::Pro3;
    const QString model = pro3 ? QStringLiteral("i1Pro 3") : QStringLiteral("i1Pro/i1Pro 2");
    auto lib = instruments::I1ProLibrary(pro3);
    instruments::OptionAreas areas;
    areas.setCapacity();
    // The query fills the areas from which valueText is read below, so the capacity has to be set
    // before it.
    const int64_t got = areas.query(*lib, handleOf(f), key);
    if (got != 0) {
        message = QStringLiteral("Cannot read the ") + model + QStringLiteral(" '") + words +
                  QStringLiteral("' setting") + instruments::ErrorCodeText(got);
        return false;
    }
    if (areas.valueText() == wanted)
        return true;
    const int64_t set = areas.write(*lib, handleOf(f), key, wanted);
    if (set != 0) {
        message = QStringLiteral("Cannot set the ") + model + QStringLiteral(" '") + words +
                  QStringLiteral("'") + instruments::ErrorCodeText(set);
        return false;
    }
    return true;
}

bool Density::D_FILTERsetup(QString& message) {
    // Black is what remains in manual mode when none of the first three colour radios is on. Auto
    // is tested first and wins over a colour that is still picked.
    QString wanted = QStringLiteral("Black");
    if (densityFilterMode(0).Value())
        wanted = QStringLiteral("Auto");
    else if (D_CMYKsel(0).Value())
        wanted = QStringLiteral("Cyan");
    else if (D_CMYKsel(1).Value())
        wanted = QStringLiteral("Magenta");
    else if (D_CMYKsel(2).Value())
        wanted = QStringLiteral("Yellow");
    return densityOption(QStringLiteral("Colorimetric.DensityFilterMode"), wanted, QStringLiteral("Filter mode"), message);
}

bool Density::D_STDsetup(QString& message) {
    // The standard's table names rows ("ANSI Status A", "DIN", ...) that this
    // window's selector never holds; for its own rows there is no wanted
    // value, and nothing is asked of the instrument.
    static const std::pair<const char*, const char*> table[] = {
        {"ANSI Status A", "ANSIA"}, {"ANSI Status E", "ANSIE"}, {"ANSI Status I", "ANSII"}, {"ANSI Status T", "ANSIT"},
        {"DIN", "DIN"},            {"DIN NB", "DINNB"},        {"ISO Status I (SPI)", "SPI"}};
    // The row must match in full, so "DIN NB" is not taken for "DIN".
    const QString row = densitySelect().Text();
    for (const auto& [text, value] : table)
        if (row == QLatin1String(text))
            return densityOption(QStringLiteral("Colorimetric.DensityStandard"), QLatin1String(value),
                                 QStringLiteral("Density standard"), message);
    return true;
}

bool Density::D_WBASEsetup(QString& message) {
    // Asks for Absolute whichever white base is chosen in the window. The paper base is worked out
    // by the window's own computation, which receives the choice through compInputs.
    return densityOption(QStringLiteral("Colorimetric.WhiteBase"), QStringLiteral("Absolute"), QStringLiteral("White base"),
                         message);
}

}  // namespace tools
