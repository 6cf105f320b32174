// The Preferences window's handlers: opening and OK, the default buttons,
// the instrument, math and RGB vs RGB options and the folder buttons. Each
// handler stores its setting at once; the pushes into the open tools go
// through the tools' option hooks (options_tools.cpp).

#include "dialogs/preferences/options_window.h"
#include "dialogs/preferences/options_rows.h"
#include "dialogs/preferences/preferences_writer.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "colour/text_format.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/system_opener.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

namespace GV = GlobalVariables;
using namespace framework;

namespace dialogs {

namespace {

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const QString kCrtAdvice = QStringLiteral(
    "It is not recommended to measure a CRT display with the i1Display Pro and a FAST 'Measurement speed'!");
const QString kPlasmaAdvice = QStringLiteral(
    "It is not recommended to measure a PLASMA/CRT display with the i1Display Pro and a FAST 'Measurement "
    "speed'!");

// The value boxes of the L*C*h pad: the sensitivity with one decimal and no
// leading zero, the extent as a whole number.
QString SensitivityText(double v) { return text::Format(v, u"#.0", QLatin1Char('.')); }
QString ExtentText(double v) { return text::Format(v, u"#", QLatin1Char('.')); }

// A bar set from code while the user drags its thumb: the drag ends first,
// else the thumb would follow the pointer again once the message closes.
void EndDrag(ScrollBar& bar) {
    if (bar.isSliderDown())
        bar.setSliderDown(false);
}

}  // namespace

void ShowOptions() { Instance<Options>().ShowModal(); }

// ---- opening and OK ----------------------------------------------------------

void Options::Event_Open() {
    // Over the main window, whose menu opens it, wherever that stands (kept
    // inside the work area).
    PlaceOverFrontWindow(
        WindowCore::Of(qobject_cast<QWidget*>(WindowList::instance().FrontMost(QStringLiteral("TopWindow")))));
    // Positions are whole numbers: a sensitivity of 0.2 gives 2, an extent of 22 gives 17. If
    // LChPadScroll_ValueChanged runs for such a position, it finds the setting unchanged and
    // returns, so the tools get no update. The boxes are therefore filled here.
    LChPadScroll(0).SetValue(static_cast<int>(std::trunc(10.0 * GV::DeltaPad)));
    DeltaPadBox().SetText(SensitivityText(GV::DeltaPad));
    LChPadScroll(1).SetValue(static_cast<int>(std::trunc(GV::DeltaExtent - 5.0)));
    DeltaExtentBox().SetText(ExtentText(GV::DeltaExtent));
    DeltaPadBox().SetBackColor(QColor(0xE1, 0xE1, 0xE1));
    DeltaExtentBox().SetBackColor(QColor(0xE1, 0xE1, 0xE1));
    // The watch's first look is taken now, so that the window opens with the
    // profiles filled in and its first tick finds nothing new to repaint.
    ProfileCheckTimer_Action();
    ProfileCheckTimer().SetRunMode(Timer::Mode::Multiple);
}

void Options::OK_Action() {
    // The file is written aside: OK returns at once, whatever the disk, and
    // a save that failed says so once its write has ended, in one message:
    // the window's own line, then the save's reason when it has one.
    WritePreferences([](bool saved, const QString& failure) {
        // The callback captures nothing, so it can run after the window has closed. An empty
        // reason leaves the message at its first line.
        if (!saved)
            MsgBox(QStringLiteral("(EM-25) Options could not be saved.") +
                   (failure.isEmpty() ? QString() : QLatin1Char('\n') + failure));
    });
    Close();
}

// ---- default buttons ---------------------------------------------------------

void Options::DefaultOption_Action(int index) {
    // Index 0 resets all three groups below, 2, 3 and 4 one group each; another index changes
    // nothing. This method writes no GV value itself: it sets the controls and leaves the storing
    // to their handlers.
    const bool all = index == 0;
    if (all || index == 2) {
        gammaOption().SetValue(false);
        clipZeroOption().SetValue(true);
        CAToptionButton(1).SetValue(true);
        DeltaE_refButton(0).SetValue(true);
        CIECAT02gamutButton(0).SetValue(true);
        InterpolationButton(0).SetValue(true);
    }
    if (all || index == 3) {
        MeasSpeedSelect().SetListIndex(0);
        AdaptiveSelect().SetListIndex(1);
        AdaptiveSelect_i1Pro3().SetListIndex(1);
    }
    if (all || index == 4) {
        dimOption().SetValue(false);
        hideCanvasOption().SetValue(false);
        printOption().SetValue(true);
        LChBorderOption().SetValue(true);
        ListBorderOption().SetValue(false);
        // Bar position and box text are set separately and have to agree: 2 is 0.2, and 17 is 17 +
        // 5 = 22. Neither limit message is due, as 0.2 is below the smallest extent less 1, which
        // is 4, and 22 is above 0.2 + 1.
        LChPadScroll(0).SetValue(2);
        DeltaPadBox().SetText(SensitivityText(0.2));
        LChPadScroll(1).SetValue(17);
        DeltaExtentBox().SetText(ExtentText(22));
    }
}

// ---- instrument options --------------------------------------------------------

void Options::speedCheck() {
    // Only the fast speed calls for a warning. The checks compare the text the menus show, not the
    // stored words.
    if (!menus::Shows(MeasSpeedSelect().Text(), menus::kSpeed))
        return;
    if (menus::Shows(DisplayTypeSelecti1D3().Text(), menus::kCrt))
        MsgBox(kCrtAdvice);
    if (menus::Shows(DisplayTypeSelecti1D3().Text(), menus::kBurst))
        MsgBox(kPlasmaAdvice);
}

void Options::OptionsTab_Change() {
    // The warning waits until the Instrument page is in front, and comes again whenever that page
    // is selected with the same pair of choices. The Change handlers of the two menus involved
    // make the same test.
    if (OptionsTab().SelectedPanelIndex() == kInstrumentPage)
        speedCheck();
}

void Options::DisplayTypeSelect_Open() {
    DisplayTypeSelect().AddRows(menus::ShownRows(menus::kDisplayTypes));
    DisplayTypeSelect().SetListIndex(menus::RowOf(menus::kDisplayTypes, GV::PrefDisplayType, 1));
}

void Options::DisplayTypeSelect_Change() {
    // Row 0 gives the first word and any other index, also -1 for no selection, the second, so a
    // valid word is stored in either case.
    GV::PrefDisplayType = menus::WordOf(menus::kDisplayTypes, DisplayTypeSelect().ListIndex() == 0 ? 0 : 1);
}

void Options::DisplayTypeSelecti1D3_Open() {
    DisplayTypeSelecti1D3().AddRows(menus::ShownRows(menus::kI1d3DisplayTypes));
    DisplayTypeSelecti1D3().SetListIndex(menus::RowOf(menus::kI1d3DisplayTypes, GV::Prefi1D3_DisplayType, 1));
}

void Options::DisplayTypeSelecti1D3_Change() {
    const QString word = menus::WordOf(menus::kI1d3DisplayTypes, DisplayTypeSelecti1D3().ListIndex());
    // An index without a word gives an empty text here, and the stored type then stays as it was.
    if (!word.isEmpty())
        GV::Prefi1D3_DisplayType = word;
    if (OptionsTab().SelectedPanelIndex() == kInstrumentPage)
        speedCheck();
}

void Options::MeasSpeedSelect_Open() {
    MeasSpeedSelect().AddRows(menus::ShownRows(menus::kMeasurementSpeeds));
    MeasSpeedSelect().SetListIndex(menus::RowOf(menus::kMeasurementSpeeds, GV::PrefMeasurements, 0));
}

void Options::MeasSpeedSelect_Change() {
    GV::PrefMeasurements = menus::WordOf(menus::kMeasurementSpeeds, MeasSpeedSelect().ListIndex() == 0 ? 0 : 1);
    if (OptionsTab().SelectedPanelIndex() == kInstrumentPage)
        speedCheck();
}

void Options::AdaptiveSelect_Open() {
    AdaptiveSelect().AddRows(menus::ShownRows(menus::kAdaptive));
    AdaptiveSelect().SetListIndex(menus::RowOf(menus::kAdaptive, GV::Prefi1Pro2_Adaptive, 1));
}

void Options::AdaptiveSelect_Change() {
    GV::Prefi1Pro2_Adaptive = menus::WordOf(menus::kAdaptive, AdaptiveSelect().ListIndex() == 0 ? 0 : 1);
}

void Options::AdaptiveSelect_i1Pro3_Open() {
    AdaptiveSelect_i1Pro3().AddRows(menus::ShownRows(menus::kAdaptive));
    AdaptiveSelect_i1Pro3().SetListIndex(menus::RowOf(menus::kAdaptive, GV::Prefi1Pro3_Adaptive, 1));
}

void Options::AdaptiveSelect_i1Pro3_Change() {
    GV::Prefi1Pro3_Adaptive = menus::WordOf(menus::kAdaptive, AdaptiveSelect_i1Pro3().ListIndex() == 0 ? 0 : 1);
}

// ---- math options --------------------------------------------------------------

void Options::fillGuarded(CheckBox& b, bool checked) {
    // If setting the value runs the box's Action handler, handlers such as gammaOption_Action
    // return at once because the box is disabled. Without this, opening the window would push
    // updates into the open tools as if the user had clicked. The box ends up enabled, whatever it
    // was before.
    b.SetEnabled(false);
    b.SetValue(checked);
    b.SetEnabled(true);
}

// The sense is reversed: a ticked box means mode 0, the single parameter gamma.
void Options::gammaOption_Open() { fillGuarded(gammaOption(), GV::gammaMode == 0); }

void Options::gammaOption_Action() {
    if (!gammaOption().Enabled())
        return;
    GV::gammaMode = gammaOption().Value() ? 0 : 1;
    UpdateOpenedTools(QStringLiteral("All"));
}

// Only the text "0" clears the box; an empty or unknown word counts as on.
void Options::clipZeroOption_Open() { fillGuarded(clipZeroOption(), GV::PrefRGBvsRGB_clipXYZ != QLatin1String("0")); }

void Options::clipZeroOption_Action() {
    if (!clipZeroOption().Enabled())
        return;
    GV::PrefRGBvsRGB_clipXYZ = clipZeroOption().Value() ? QStringLiteral("1") : QStringLiteral("0");
    UpdateOpenedTools(QStringLiteral("Window1"));
}

void Options::CAToptionButton_Open() {
    // Any word that does not match kBradford ends as kCat02, and the global is rewritten so that
    // it agrees with the button shown.
    if (menus::Stores(GV::PrefRGBvsRGB_CAT, kBradford)) {
        CAToptionButton(0).SetValue(true);
    } else {
        GV::PrefRGBvsRGB_CAT = menus::Word(kCat02);
        CAToptionButton(1).SetValue(true);
    }
}

void Options::CAToptionButton_Action(int index) {
    // The old word is kept to tell a real change from a click on the method already in use, which
    // needs no update of the tools. An index other than 0 or 1 leaves the word alone.
    const QString before = GV::PrefRGBvsRGB_CAT;
    if (index == 0)
        GV::PrefRGBvsRGB_CAT = menus::Word(kBradford);
    else if (index == 1)
        GV::PrefRGBvsRGB_CAT = menus::Word(kCat02);
    // Letter case alone is no change of method.
    if (!SameText(before, GV::PrefRGBvsRGB_CAT))
        UpdateOpenedTools(QStringLiteral("All"));
}

// ---- RGB vs RGB options ----------------------------------------------------------

void Options::printOption_Open() { printOption().SetValue(GV::printMode != 0); }

// No Enabled test is needed here: a fill at opening could only write the same on or off state back
// as 1 or 0, and no tool is told.
void Options::printOption_Action() { GV::printMode = printOption().Value() ? 1 : 0; }

void Options::dimOption_Open() { fillGuarded(dimOption(), GV::DIMmode != 0); }

void Options::LChBorderOption_Open() { fillGuarded(LChBorderOption(), GV::LChBorderMode != 0); }

void Options::ListBorderOption_Open() { fillGuarded(ListBorderOption(), GV::ListBorderMode != 0); }

void Options::hideCanvasOption_Open() { fillGuarded(hideCanvasOption(), GV::hideCanvasMode != 0); }

// Turns a bar move into its setting and keeps one rule between the two: DeltaPad is at most
// DeltaExtent - 1. The bar being moved gives way, not the other one. The value box and the tools
// are updated last, after a correction, so both get the final value.
void Options::LChPadScroll_ValueChanged(int index) {
    ScrollBar& bar = LChPadScroll(index);
    const int v = bar.Value();
    if (index == 0) {
        // Also ends a nested call when the correction below sets the bar: the setting is stored
        // first, so the position already matches it. The exact comparison works because v / 10.0
        // times 10.0 gives v back for these positions.
        if (static_cast<double>(v) == 10.0 * GV::DeltaPad)
            return;
        GV::DeltaPad = v / 10.0;
        // With an extent of 8, a drag to 75 gives 7.5, which is above 7; the setting becomes 7.0
        // and the bar goes back to 70.
        if (GV::DeltaPad > GV::DeltaExtent - 1.0) {
            EndDrag(bar);
            MsgBox(QStringLiteral("(EM-31) The 'sensitivity' value has to be SMALLER than the 'hue search extent' by "
                                  "at least 1 unit."));
            GV::DeltaPad = GV::DeltaExtent - 1.0;
            bar.SetValue(static_cast<int>(std::trunc(10.0 * GV::DeltaPad)));
        }
        DeltaPadBox().SetText(SensitivityText(GV::DeltaPad));
    } else {
        if (static_cast<double>(v) == GV::DeltaExtent - 5.0)
            return;
        GV::DeltaExtent = v + 5.0;
        if (GV::DeltaPad + 1.0 > GV::DeltaExtent) {
            EndDrag(bar);
            MsgBox(QStringLiteral("(EM-32) The 'hue search extent' value has to be LARGER than the 'sensitivity' by "
                                  "at least 1 unit."));
            // Rounding up keeps the extent whole and the rule intact: with a sensitivity of 7.5 an
            // extent of 8 is too small, and ceil(7.5) + 1 = 9 puts the bar at 4.
            GV::DeltaExtent = std::ceil(GV::DeltaPad) + 1.0;
            bar.SetValue(static_cast<int>(std::trunc(GV::DeltaExtent - 5.0)));
        }
        DeltaExtentBox().SetText(ExtentText(GV::DeltaExtent));
    }
    UpdateOpenedTools(QStringLiteral("Window1"));
}

bool Options::LChPadScroll_MouseWheel(int) { return false; }

// ---- colour-difference reference, gamut and interpolation ---------------------

void Options::DeltaE_refButton_Open() { DeltaE_refButton(GV::RefSampleMode == 1 ? 1 : 0).SetValue(true); }

// Acts for index 0 only, so the stored choice is applied once for the pair. A setting other than 1
// leaves the form's own selection, button 0.
void Options::CIECAT02gamutButton_Open(int index) {
    if (index == 0 && GV::PrefCRI_stdCAT02 == 1)
        CIECAT02gamutButton(1).SetValue(true);
}

// Follows the same pattern: 1 selects the cubic spline, and otherwise the form's Lagrange button
// stays selected.
void Options::InterpolationButton_Open(int index) {
    if (index == 0 && GV::Pref_Interpolation == 1)
        InterpolationButton(1).SetValue(true);
}

// ---- the Color page: help text, list and folders -------------------------------

void Options::ProfileListHelpLabel_Open() {
    ProfileListHelpLabel().SetText(QStringLiteral("Check that the proper color profile is recognized\r\n"
                                                  "for each active monitor. In case of problem, use\r\n"
                                                  "your desktop's color management settings\r\n"
                                                  "to assign the correct profile.\r\n"
                                                  "(This dialog updates continuously.)"));
}

void Options::ProfileListBox_Open() { ProfileListBox().SetColumnAlignment(0, TextAlign::Center); }

void Options::FolderButton_Open() {
    // The USER and LOCAL buttons are hidden, as FolderButton_Action acts for 2 and 3 only.
    FolderButton(0).SetVisible(false);
    FolderButton(1).SetVisible(false);
}

void Options::FolderButton_Action(int index) {
    if (index == 2) {
        // The system's colour-profile folder: the first "color/icc" of the
        // shared data folders.
        for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            const QString folder = QDir(data).filePath(QStringLiteral("color/icc"));
            if (QFileInfo(folder).isDir()) {
                SystemOpener::get().OpenFile(folder);
                // The first folder found ends the handler, so the beep and the message are reached
                // only when no location has one.
                return;
            }
        }
        Beep();
        MsgBox(QStringLiteral("The 'SYSTEM' color profiles folder could not be located!"));
    } else if (index == 3) {
        const QString documents = Paths::get().DocumentsFolder();
        const QString folder = QDir(documents).filePath(QStringLiteral("Zelvarin/Display profiles"));
        // The empty test comes first: with an empty path QDir means the current directory, and
        // mkpath would create the folder there. mkpath also succeeds when the folder already
        // exists, so the first use and later ones run the same way.
        if (documents.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            Beep();
            MsgBox(QStringLiteral("The Zelvarin 'Display profiles' folder could not be located!"));
            return;
        }
        SystemOpener::get().OpenFile(folder);
    }
}

}  // namespace dialogs
