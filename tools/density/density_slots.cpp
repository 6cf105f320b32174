// The Density window's measurement slots and references of both families,
// the copy of a solid to every slot, the white base and filter mode, the
// measurement conditions and the next-measurement flags.

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "platform/desktop.h"
#include "tools/density/density_window.h"
#include "framework/named_colours.h"

namespace GV = GlobalVariables;

namespace tools {

using density::kSlots;

namespace {

using namespace framework::colours;

// Compares without regard to case, so a code that differs only in capitals still matches. oneOf
// and every instrument branch below rely on this.
bool sameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool oneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (sameText(code, c))
            return true;
    return false;
}

// The index of the test's last Get button (the one before the first in its cycle).
int lastGetOf(int test) {
    // updateFlags takes the button just used and moves on to the next one, so passing the last
    // button wraps round to button 0. For test 2 the cycle is 0, 1, 2, 0, so its entry is 2.
    static const int last[] = {0, 1, 2, 1, 0};
    return test >= 0 && test <= 4 ? last[test] : -1;
}

}  // namespace

// Makes sure the handler runs whether or not the choice changes. Setting a radio that is already
// on raises nothing, so the handler is called directly then; otherwise the change of value starts
// it.
void Density::selectRadio(framework::RadioButton& radio, const std::function<void()>& handler) {
    if (radio.Value())
        handler();
    else
        radio.SetValue(true);
}

// Counts the slots whose status flag 3 is set. Flags 0-2 stand for the single patches, flag 3 for
// the slot as a whole. Callers need a count of at least 2 before they offer the average.
int Density::completeSlots(const density::Family& f, int test) const {
    int n = 0;
    for (int s = 0; s < kSlots; ++s)
        n += f.testStatus(test, s, 3) ? 1 : 0;
    return n;
}

// ---- white base and filter mode ---------------------------------------------------------

void Density::D_WBASEsel_Action(int index) {
    // The choice is stored for the current test alone, but the complete slots of tests 0, 3 and 4
    // are all recomputed, since the one radio pair serves them all. Tests 1 and 2 are left out:
    // D_TestSel_Change holds them at index 1.
    D_setting(D_test, 0) = index;
    const density::Family& f = Shown();
    for (int test : {0, 3, 4})
        for (int s = 0; s < kSlots; ++s)
            if (f.testStatus(test, s, 3))
                comp(DM3_mode, test, s);
    display(DM3_mode);
}

// Mode 0 takes the channel choice away from the user and turns "show all" on; the other mode opens
// the four channel radios and turns "show all" off. Both store the mode under the current test,
// from where D_TestSel_Change restores it for tests 0 and 3.
void Density::densityFilterMode_Action(int index) {
    if (index == 0) {
        // Stays 0 when no channel radio was on, so the lamp of channel 0 is the one hidden below.
        int remembered = 0;
        for (int c = 0; c < 4; ++c) {
            framework::RadioButton& r = D_CMYKsel(c);
            r.SetEnabled(false);
            if (r.Value()) {
                r.SetValue(false);
                remembered = c;
            }
        }
        // The old lamp is hidden before the lamp of lastDensityStatus is shown. Both can be the
        // same lamp, and the reverse order would then leave it invisible.
        densityStatus(remembered).SetVisible(false);
        densityStatus(remembered).SetFillColor(kRed);
        framework::Oval& lamp = densityStatus(lastDensityStatus);
        lamp.SetFillColor(i1_densityValid ? kGreen : kRed);
        lamp.SetVisible(true);
        lamp.Refresh();
        densityShowAll().SetEnabled(true);
        densityShowAll().SetValue(true);
        D_setting(D_test, 1) = 0;
        return;
    }
    for (int c = 0; c < 4; ++c)
        D_CMYKsel(c).SetEnabled(true);
    // The manual choice starts on lastDensityStatus, the channel whose lamp mode 0 shows, so
    // switching modes does not jump to another channel.
    D_CMYKsel(lastDensityStatus).SetValue(true);
    densityShowAll().SetValue(false);
    densityShowAll().SetEnabled(false);
    D_setting(D_test, 1) = index;
}

// ---- slots -----------------------------------------------------------------------------

void Density::D_measNum_Action(int index) {
    D_meas = index;
    // A new slot starts again at its first patch. Under a lock the flag stays where it is, so the
    // same patch can be taken slot after slot.
    if (!flagsLocked && lastGetOf(D_test) >= 0)
        updateFlags(lastGetOf(D_test), true);
    const bool complete = Shown().testStatus(D_test, D_meas, 3);
    i1_densityValid = complete;
    // While the average is shown, grabRef copies the average row and not this slot, so the button
    // is usable even if the slot is incomplete.
    D_grabRefButton().SetEnabled(complete || D_showAvg().Value());
    D_CopyButtonStatus(D_test, D_meas);
    display(DM3_mode);
}

void Density::D_clearMeasButton_Action() {
    if (DM3_mode)
        DM3_clearMeas(D_test, D_meas);
    else
        D_clearMeas(D_test, D_meas);
}

// clearAll does not redraw, unlike clearMeas, so the display call has to follow here.
void Density::D_clearAllButton_Action() {
    if (DM3_mode) {
        DM3_clearAll(D_test);
        DM3_Display();
    } else {
        D_clearAll(D_test);
        D_Display();
    }
}

void Density::D_clearMeas(int test, int slot) { clearMeas(false, test, slot); }
void Density::DM3_clearMeas(int test, int slot) { clearMeas(true, test, slot); }
void Density::D_clearAll(int test) { clearAll(false, test); }
void Density::DM3_clearAll(int test) { clearAll(true, test); }

// Empties one slot of the chosen family, then brings the average controls and the display in line.
// The flags must fall before completeSlots counts and before comp runs, or the cleared slot would
// still be taken as complete.
void Density::clearMeas(bool m3, int test, int slot) {
    density::Family& f = family(m3);
    if (test >= 0 && test <= 4) {
        density::ZeroRow(f, test, slot);
        for (int p = 0; p < density::PatchesOf(test); ++p) {
            patches.color(test, slot, p) = density::ClearedGrey();
            patches.clip(test, slot, p).clear();
            patches.clipColor(test, slot, p) = density::ClearedGrey();
            // The 15 lamps lie in three blocks of five, one block per patch: slot 2, patch 1 is
            // lamp 2 + 5 * 1 = 7.
            D_MEASstatus(slot + 5 * p).SetFillColor(kRed);
        }
        // A test with a single patch uses only flag 0 for the patch and flag 3 for the slot; flags
        // 1 and 2 are left alone.
        for (int k = 0; k < 4; ++k)
            if (density::PatchesOf(test) > 1 || k == 0 || k == 3)
                f.testStatus(test, slot, k) = false;
        if (test == 1)
            D_CopyButtonStatus(1, slot);
    }
    i1_densityValid = false;
    // An average needs two complete slots. This is settled before comp, which recomputes the
    // average row only while averaging is on.
    if (test >= 0 && test <= 4 && completeSlots(f, test) >= 2) {
        D_showAvg().SetEnabled(true);
    } else {
        D_showAvg().SetValue(false);
        D_showAvg().SetEnabled(false);
    }
    D_grabRefButton().SetEnabled(false);
    comp(m3, test, slot);
    display(m3);
}

void Density::clearAll(bool m3, int test) {
    density::Family& f = family(m3);
    if (test >= 0 && test <= 4) {
        // The loop runs past the five slots to include the average row. The reference row is not
        // touched, so a grabbed reference survives.
        for (int r = 0; r <= density::kAverage; ++r)
            density::ZeroRow(f, test, r);
        for (int s = 0; s < kSlots; ++s) {
            for (int p = 0; p < density::PatchesOf(test); ++p) {
                patches.color(test, s, p) = density::ClearedGrey();
                patches.clip(test, s, p).clear();
                patches.clipColor(test, s, p) = density::ClearedGrey();
                D_MEASstatus(s + 5 * p).SetFillColor(kRed);
            }
            for (int k = 0; k < 4; ++k)
                if (density::PatchesOf(test) > 1 || k == 0 || k == 3)
                    f.testStatus(test, s, k) = false;
        }
        if (test == 1)
            D_CopyButtonStatus(1, D_meas);
    }
    // The paper is held once per family, not per test. Clearing one test therefore also drops the
    // paper for the other four, whose slots keep their inputs.
    for (int k = 0; k < 4; ++k)
        f.paper(k) = 0;
    for (int k = 0; k < 3; ++k)
        f.paperVxyz(k) = 0;
    D_PAPERstatus().SetFillColor(kRed);
    f.PAPERmeasured = false;
    i1_densityValid = false;
    D_showAvg().SetValue(false);
    D_showAvg().SetEnabled(false);
    D_grabRefButton().SetEnabled(false);
}

void Density::D_CopyButtonStatus(int test, int slot) {
    // Only test 1 has a solid to copy, and flag 0 tells whether this slot's solid has been
    // measured.
    D_copyToAll().SetEnabled(test == 1 && Shown().testStatus(1, slot, 0));
}

// ---- reference ------------------------------------------------------------------------

void Density::D_grabRefButton_Action() {
    if (DM3_mode)
        DM3_grabRef(D_test);
    else
        D_grabRef(D_test);
}

void Density::D_grabRef(int test) { grabRef(false, test); }
void Density::DM3_grabRef(int test) { grabRef(true, test); }

// Freezes the shown result, the average or the current slot, as the test's reference row, together
// with the paper it was taken against.
void Density::grabRef(bool m3, int test) {
    density::Family& f = family(m3);
    const bool absolute = D_WBASEsel(0).Value();
    // -1 in place of the paper densities marks a reference taken with the absolute white base.
    for (int k = 0; k < 4; ++k)
        f.paperRef(k) = absolute ? -1.0 : f.paper(k);
    const int src = D_showAvg().Value() ? density::kAverage : D_meas;
    density::CopyRow(f, test, src, density::kReference);
    // Must come after CopyRow, which would otherwise put the source row's relative densities back
    // over the -1 marks.
    if (test == 0 && absolute)
        for (int k = 0; k < 5; ++k)
            f.densRel(density::kReference, k) = -1.0;
    f.RefGrabStatus(test) = true;
    D_REFstatus().SetFillColor(kGreen);
    D_clearRefButton().SetEnabled(true);
    D_showRef().SetEnabled(true);
    // Checked already, the box raises nothing: the new reference is shown here.
    if (D_showRef().Value())
        display(m3);
    else
        D_showRef().SetValue(true);
}

void Density::D_clearRefButton_Action() {
    if (!Shown().RefGrabStatus(D_test))
        return;
    if (DM3_mode)
        DM3_clearRef(D_test);
    else
        D_clearRef(D_test);
    D_REFstatus().SetFillColor(kRed);
    D_clearRefButton().SetEnabled(false);
    D_showRef().SetValue(false);
    D_showRef().SetEnabled(false);
}

void Density::D_clearRef(int test) { clearRef(false, test); }
void Density::DM3_clearRef(int test) { clearRef(true, test); }

void Density::clearRef(bool m3, int test) {
    density::Family& f = family(m3);
    f.RefGrabStatus(test) = false;
    for (int k = 0; k < 4; ++k)
        f.paperRef(k) = 0;
    density::ZeroRow(f, test, density::kReference, false);
}

// ---- copy of the solid to every slot -----------------------------------------------------------

void Density::D_copyToAll_Action() {
    const QString label = D_EqSel().ListIndex() == 2 ? QStringLiteral("S") : QStringLiteral("Ds");
    density::Family& f = Shown();
    // The count includes the source slot, whose solid is measured whenever the copy button is
    // enabled. So 1 copies without asking, 2 warns of one replacement, and 4 warns of 4 - 1 = 3.
    int n = 0;
    for (int s = 0; s < kSlots; ++s)
        n += f.testStatus(1, s, 0) ? 1 : 0;
    if (n >= 2) {
        framework::Beep();
        framework::CautionDialog d;
        d.title = QStringLiteral("Tessara Density tool");
        const QString m = QString::number(D_meas + 1);
        d.message = n >= 3 ? QStringLiteral("Copying the #") + m + QStringLiteral(" SOLID patch input (") + label +
                                 QStringLiteral(") to the other measurements will replace ") + QString::number(n - 1) +
                                 QStringLiteral(" previously measured SOLID patch inputs.")
                           : QStringLiteral("Copying the #") + m + QStringLiteral(" SOLID patch input (") + label +
                                 QStringLiteral(") to the other measurements will replace one (1) previously measured "
                                                "SOLID patch input.");
        d.explanation = QStringLiteral("You may want to copy another input to all others. Click on \"Cancel\" to check.");
        d.icon = framework::PromptIcon::Caution;
        d.actionCaption = QStringLiteral("Copy");
        d.cancelCaption = framework::StandardCancelCaption();
        // Cancel is the default because the replaced spectra are overwritten, with no copy kept
        // here.
        d.defaultButton = framework::PromptButton::Cancel;
        if (framework::ShowCaution(d) == framework::PromptButton::Cancel)
            return;
    }
    // The M0/M1/M2 family gets the solid at all three conditions, so a later change of condition
    // rebuilds every slot from the same solid. The M3 family has condition 3 only.
    const int firstCondition = DM3_mode ? 3 : 0, lastCondition = DM3_mode ? 3 : 2;
    for (int k = 0; k < kSlots; ++k) {
        if (k == D_meas)
            continue;
        for (int c = firstCondition; c <= lastCondition; ++c)
            for (int w = 0; w < density::kWaves; ++w)
                spectra.DA(w, c, 0, k) = spectra.DA(w, c, 0, D_meas);
        for (int j = 0; j < 3; ++j)
            f.DAinVxyz(k, 0, j) = f.DAinVxyz(D_meas, 0, j);
        f.testStatus(1, k, 0) = true;
        // A slot that already had its tint becomes complete through the copied solid; one without
        // it still waits for the tint.
        if (f.testStatus(1, k, 1))
            f.testStatus(1, k, 3) = true;
        D_MEASstatus(k).SetFillColor(kGreen);
    }
    // The densities are not copied above; they are rebuilt from the copied spectra, so spectra and
    // flags have to be in place first.
    recomp(DM3_mode, true);
    // With every solid filled, index 0 counts as just taken and the flag moves to the tint. The
    // lock then keeps it there for the slots that follow, and manageNextFlags reads the lock for
    // its border colour.
    updateFlags(0, true);
    flagsLocked = true;
    manageNextFlags(QStringLiteral("On"));
}

// ---- measurement conditions --------------------------------------------------------------

void Density::manageMeasCondButtons() {
    const QString& code = GV::InstrumentNameInternal;
    if (code.isEmpty())
        return;
    // All four are enabled first and the branches below only take away, so an instrument that was
    // limited before leaves no button disabled. An instrument in none of the branches keeps all
    // four and the current selection.
    for (int i = 0; i < 4; ++i)
        MeasCondButton(i).SetEnabled(true);
    // Falls back to M2 for an unknown preference, and also for a stored "M3" when the instrument
    // does not offer it.
    auto byPreference = [&](bool withM3) {
        const QString& p = GV::PrefMeasCondDens;
        int i = 2;
        if (p == QLatin1String("M0"))
            i = 0;
        else if (p == QLatin1String("M1"))
            i = 1;
        else if (withM3 && p == QLatin1String("M3"))
            i = 3;
        MeasCondButton(i).SetValue(true);
    };
    auto disableAll = [&] {
        for (int i = 0; i < 4; ++i)
            MeasCondButton(i).SetEnabled(false);
    };
    const QString& filter = GV::Instrument_UVfilter;
    // Here the filter alone fixes the condition, so one button is selected and the user gets no
    // choice. The filter codes differ by instrument: "2" selects M2 in this branch, "1" in the
    // next ones.
    if (oneOf(code, {"DorAve", "DorAveNoAmb"})) {
        MeasCondButton(filter == QLatin1String("2") ? 2 : 0).SetValue(true);
        disableAll();
    } else if (oneOf(code, {"i1Pro", "i1ProNoAmb"})) {
        MeasCondButton(filter == QLatin1String("1") ? 2 : 0).SetValue(true);
        disableAll();
    } else if (oneOf(code, {"i1Pro2", "i1Pro2NoAmb"})) {
        if (filter == QLatin1String("1")) {
            MeasCondButton(2).SetValue(true);
            disableAll();
        } else {
            byPreference(false);
            MeasCondButton(3).SetEnabled(false);
        }
    } else if (oneOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb"})) {
        byPreference(false);
        MeasCondButton(3).SetEnabled(false);
    } else if (oneOf(code, {"i1Pro3(LA)", "i1Pro3(LA)NoAmb"})) {
        byPreference(true);
    }
}

void Density::MeasCondButton_Action(int index) {
    // Cleared for every instrument and set again only by the last branch, the one that offers M3.
    // The preference is stored only where the user has a choice, so an M2 forced by a filter does
    // not replace it.
    DM3_mode = false;
    const QString& code = GV::InstrumentNameInternal;
    static const char* const names[] = {"M0", "M1", "M2", "M3"};
    if (oneOf(code, {"i1Pro2", "i1Pro2NoAmb"})) {
        if (GV::Instrument_UVfilter != QLatin1String("1") && index <= 2)
            GV::PrefMeasCondDens = QLatin1String(names[index]);
    } else if (oneOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb"})) {
        if (index <= 2)
            GV::PrefMeasCondDens = QLatin1String(names[index]);
    } else if (oneOf(code, {"i1Pro3(LA)", "i1Pro3(LA)NoAmb"})) {
        GV::PrefMeasCondDens = QLatin1String(names[index]);
        DM3_mode = index == 3;
    }
    // The panels come first because the recomputation reads them: a green paper lamp has the paper
    // rebuilt, and "Show avg." decides on the average row. In the other order it would use the
    // state of the previous family.
    rebuildPanels();
    recomp(DM3_mode, true);
}

// The lamps and buttons exist once and serve both families and all tests, so they are set again
// from the shown family's flags after a change of test or condition.
void Density::rebuildPanels() {
    const density::Family& f = Shown();
    D_PAPERstatus().SetFillColor(f.PAPERmeasured ? kGreen : kRed);
    for (int s = 0; s < kSlots; ++s)
        for (int p = 0; p < 3; ++p)
            D_MEASstatus(s + 5 * p).SetFillColor(f.testStatus(D_test, s, p) ? kGreen : kRed);
    if (completeSlots(f, D_test) >= 2) {
        D_showAvg().SetEnabled(true);
    } else {
        D_showAvg().SetValue(false);
        D_showAvg().SetEnabled(false);
    }
    const bool complete = f.testStatus(D_test, D_meas, 3);
    D_grabRefButton().SetEnabled(complete);
    i1_densityValid = complete;
    if (f.RefGrabStatus(D_test)) {
        D_showRef().SetEnabled(true);
        D_clearRefButton().SetEnabled(true);
        D_REFstatus().SetFillColor(kGreen);
    } else {
        D_showRef().SetValue(false);
        D_showRef().SetEnabled(false);
        D_clearRefButton().SetEnabled(false);
        D_REFstatus().SetFillColor(kRed);
    }
}

// ---- next-measurement flags ---------------------------------------------------------------

void Density::updateFlags(int index, bool force) {
    // `index` is the patch just taken, and the flag moves to the one after it. Without `force`, a
    // locked flag stays, so the next measurement goes to the same patch again.
    manageMeasCondButtons();
    const QString& code = GV::InstrumentNameInternal;
    // With no instrument, or with one of these display devices, the window cannot measure: flags,
    // Get buttons, calibration and paper are all switched off.
    if (code.isEmpty() || oneOf(code, {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX"})) {
        for (int i = 0; i < 3; ++i) {
            nextD_flag(i).SetVisible(false);
            densityGet(i).SetEnabled(false);
        }
        Calibrate().SetEnabled(false);
        densityPaperGet().SetEnabled(false);
        return;
    }
    Calibrate().SetEnabled(true);
    for (int i = 0; i < 3; ++i)
        densityGet(i).SetEnabled(true);
    densityPaperGet().SetEnabled(D_TestSel().Enabled());
    if (flagsLocked && !force)
        return;
    // -1 means that `index` is not in the test's cycle; the flags and nextD_sample then stay as
    // they are.
    int next = -1;
    if (D_test == 0 || D_test == 4)
        next = index == 0 ? 0 : -1;
    else if (D_test == 1 || D_test == 3)
        next = index == 0 ? 1 : index == 1 ? 0 : -1;
    else if (D_test == 2)
        next = index == 0 ? 1 : index == 1 ? 2 : index == 2 ? 0 : -1;
    if (next >= 0) {
        nextD_sample = next;
        for (int i = 0; i < 3; ++i)
            nextD_flag(i).SetVisible(i == next);
    }
    // Remembers what is visible so that manageNextFlags can bring back the same flag after "Off"
    // has hidden all three.
    for (int i = 0; i < 3; ++i)
        nextFlagsStatus(i) = nextD_flag(i).Visible();
}

// "On" colours the borders, red for locked and blue for free, and shows the remembered flag. "Off"
// hides the flags but keeps that memory. Any other text does nothing.
void Density::manageNextFlags(const QString& onOff) {
    if (onOff == QLatin1String("On")) {
        for (int i = 0; i < 3; ++i)
            nextD_flag(i).SetBorderColor(flagsLocked ? kRed : kBlue);
        for (int i = 0; i < 3; ++i)
            if (nextFlagsStatus(i))
                nextD_flag(i).SetVisible(true);
    } else if (onOff == QLatin1String("Off")) {
        for (int i = 0; i < 3; ++i)
            nextD_flag(i).SetVisible(false);
        Self()->update();
    }
}

void Density::nextD_flag_MouseEnter(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void Density::nextD_flag_MouseExit(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Standard); }

// Only a contextual click acts here, by toggling the lock. Tests 0 and 4 have a single patch, so
// they are never locked.
bool Density::nextD_flag_MouseDown(int index, int, int) {
    if (!nextD_flag(index).IsContextualClick())
        return true;
    if (D_test == 0 || D_test == 4)
        flagsLocked = false;
    else if (D_test >= 1 && D_test <= 3)
        flagsLocked = !flagsLocked;
    manageNextFlags(QStringLiteral("On"));
    return false;
}

void Density::nextD_flag_MouseUp(int index, int x, int y) {
    const framework::Oval& flag = nextD_flag(index);
    // A release more than one pixel outside the flag cancels the click.
    if (x < -1 || x > flag.Width() + 1 || y < -1 || y > flag.Height() + 1)
        return;
    // A click passes the flag on to another patch, and an existing lock goes with it. Test 2 steps
    // backwards through its patches: flag 0 calls updateFlags(1), which shows flag 2; flag 2 leads
    // to 1, and 1 to 0. This matches the help tags set in D_TestSel_Change.
    if (D_test == 0 || D_test == 1 || D_test == 3 || D_test == 4)
        updateFlags(index, true);
    else if (D_test == 2)
        updateFlags(index == 0 ? 1 : index == 1 ? 2 : 0, true);
}

}  // namespace tools
