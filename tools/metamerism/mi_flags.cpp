// The Metamerism Index window's measurement-condition radios and the
// enabling of its measuring buttons by the connected instrument, the
// next-side flags, the Alt-key timer and the patch canvas.

#include "tools/metamerism/mi_window.h"

#include "colour/global_variables.h"
#include "instruments/spectro_texts.h"
#include "platform/desktop.h"

#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

namespace {

using instruments::IsAnyOf;

// updateFlags treats these codes like no instrument at all and disables calibrating and measuring
// in this window.
bool isColorimeter(const QString& code) {
    return IsAnyOf(code, {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX"});
}

// noAmbientHead in mi_analysis_window.cpp holds the same five codes for its hint; the two lists
// have to change together.
bool lacksAmbientHead(const QString& code) {
    return IsAnyOf(code, {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"});
}

bool isI1Pro2(const QString& code) { return IsAnyOf(code, {"i1Pro2", "i1Pro2NoAmb"}); }
bool isI1Pro3(const QString& code) {
    return IsAnyOf(code, {"i1Pro3(SA)", "i1Pro3(LA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"});
}

// The captions also serve as state: the timer compares the buttons' texts with these constants to
// see whether a button now stands on "Clear".
const QString kGetRef = QStringLiteral("Get Ref.");
const QString kGetSample = QStringLiteral("Get Sample");
const QString kClear = QStringLiteral("Clear");

}  // namespace

// ---- measurement conditions and enabling ------------------------------------------------

void MI::manageMeasCondButtons() {
    // An instrument with a fixed condition gets one radio selected and all three locked; one that
    // can give several gets the preferred radio and all stay enabled. With no instrument, or a
    // code not named below, the radios are enabled and the selection stays as it was.
    const QString& code = GV::InstrumentNameInternal;
    const QString& filter = GV::Instrument_UVfilter;
    for (int c = 0; c <= 2; ++c)
        MeasCondButton(c).SetEnabled(true);
    // Selecting a radio raises its Action while all three are still enabled,
    // so the read-outs follow the new condition with every condition computed.
    auto selectOnly = [this](int c) {
        MeasCondButton(c).SetValue(true);
        for (int k = 0; k <= 2; ++k)
            MeasCondButton(k).SetEnabled(false);
    };
    // The meaning of the filter text differs by instrument: "2" leads to M2 here, while "1" does
    // so for the i1Pro and i1Pro2.
    if (IsAnyOf(code, {"DorAve", "DorAveNoAmb"})) {
        selectOnly(filter == QLatin1String("2") ? 2 : 0);
    } else if (IsAnyOf(code, {"i1Pro", "i1ProNoAmb"})) {
        selectOnly(filter == QLatin1String("1") ? 2 : 0);
    } else if (isI1Pro2(code) && filter == QLatin1String("1")) {
        selectOnly(2);
    } else if (isI1Pro2(code) || isI1Pro3(code)) {
        const QString& pref = GV::PrefMeasCondMI;
        // An empty or unknown preference gives M0. The index is worked out before SetValue, whose
        // Action may write to the very variable that `pref` refers to.
        MeasCondButton(pref == QLatin1String("M1") ? 1 : pref == QLatin1String("M2") ? 2 : 0).SetValue(true);
    }
}

void MI::MeasCondButton_Action(int index) {
    const QString& code = GV::InstrumentNameInternal;
    // The preference is stored only for instruments that leave a choice. A radio selected by
    // selectOnly for a fixed condition also arrives here and must not overwrite what the user
    // prefers.
    if ((isI1Pro2(code) && GV::Instrument_UVfilter != QLatin1String("1")) || isI1Pro3(code))
        GV::PrefMeasCondMI = QStringLiteral("M%1").arg(index);
    if (!MI_data(0).Text().isEmpty())
        MI_input(0);
    if (!MI_data(2).Text().isEmpty())
        MI_input(1);
}

void MI::updateFlags(int side, bool flag) {
    // The radios are set before anything else, on every path, so they follow the instrument even
    // when the flags are locked or the function returns early.
    manageMeasCondButtons();
    const QString& code = GV::InstrumentNameInternal;
    // The early return leaves lastMI_side and nextFlagsStatus as they were.
    if (code.isEmpty() || isColorimeter(code)) {
        nextMI_flag(0).SetVisible(false);
        nextMI_flag(1).SetVisible(false);
        Calibrate().SetEnabled(false);
        for (int i = 0; i <= 1; ++i) {
            MI_getData(i).SetEnabled(false);
            MI_getAMBIENT(i).SetEnabled(false);
        }
        return;
    }
    Calibrate().SetEnabled(true);
    const bool ambientHead = !lacksAmbientHead(code);
    for (int i = 0; i <= 1; ++i) {
        MI_getData(i).SetEnabled(true);
        MI_getAMBIENT(i).SetEnabled(ambientHead);
    }
    // A lock holds only the flags in place; the buttons above are already enabled. `flag` true, as
    // passed by a click on a flag, moves them in spite of the lock.
    if (flagsLocked && !flag)
        return;
    lastMI_side = side == 0 ? 0 : 1;
    // The flag shown is that of the side opposite to the last one: after side 0 flag 1 appears,
    // after side 1 flag 0. A click on the visible flag 0 thus counts as side 0 and moves the mark
    // to flag 1.
    nextMI_flag(0).SetVisible(lastMI_side == 1);
    nextMI_flag(1).SetVisible(lastMI_side == 0);
    // "Off" hides the flags without touching this record, which lets "On" bring back the right
    // one.
    for (int i = 0; i <= 1; ++i)
        nextFlagsStatus[static_cast<size_t>(i)] = nextMI_flag(i).Visible();
}

// ---- next-side flags ---------------------------------------------------------------------

void MI::manageNextFlags(const QString& state) {
    if (state == QLatin1String("On")) {
        // Red marks locked flags, blue free ones. Both borders are set, the hidden flag's
        // included, so it has the right colour when it appears.
        const QColor border = flagsLocked ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF);
        for (int i = 0; i <= 1; ++i) {
            nextMI_flag(i).SetBorderColor(border);
            if (nextFlagsStatus[static_cast<size_t>(i)])
                nextMI_flag(i).SetVisible(true);
        }
    } else if (state == QLatin1String("Off")) {
        nextMI_flag(0).SetVisible(false);
        nextMI_flag(1).SetVisible(false);
        Self()->update();
    }
}

bool MI::nextMI_flag_MouseDown(int index, int, int) {
    if (nextMI_flag(index).IsContextualClick()) {
        flagsLocked = !flagsLocked;
        // Called for the border colour, which has to follow the lock just changed.
        manageNextFlags(QStringLiteral("On"));
        return false;
    }
    return true;
}

void MI::nextMI_flag_MouseUp(int index, int x, int y) {
    const framework::Oval& f = nextMI_flag(index);
    // The release may miss the flag by one pixel: at a width of 20, x from -1 to 21 counts. A
    // release farther away changes nothing.
    if (x >= -1 && x <= f.Width() + 1 && y >= -1 && y <= f.Height() + 1)
        updateFlags(index, true);
}

void MI::nextMI_flag_MouseEnter(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void MI::nextMI_flag_MouseExit(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Standard); }

// ---- the Alt-key timer ----------------------------------------------------------------------

void MI::MI_Timer_Action() {
    framework::PushButton& ref = MI_getData(0);
    framework::PushButton& sample = MI_getData(1);
    // A request to stop goes before the Alt key: the timer is switched off, a "Clear" caption is
    // taken back, and the request is reset so that it does not end the next run at once.
    if (StopMI_Timer) {
        MI_Timer().SetRunMode(framework::Timer::Mode::Off);
        if (ref.Caption() == kClear)
            ref.SetCaption(kGetRef);
        if (sample.Caption() == kClear)
            sample.SetCaption(kGetSample);
        StopMI_Timer = false;
        return;
    }
    // With Alt released both buttons get their normal captions again. The comparisons avoid
    // setting a caption that is already right on every tick.
    if (!platform::KeyboardApi::get().Modifiers().alt) {
        if (ref.Caption() != kGetRef)
            ref.SetCaption(kGetRef);
        if (sample.Caption() != kGetSample)
            sample.SetCaption(kGetSample);
        return;
    }
    // Only a side with a read-out has something to clear; the other button keeps its caption while
    // Alt is held.
    if (!MI_data(0).Text().isEmpty() && ref.Caption() != kClear)
        ref.SetCaption(kClear);
    if (!MI_data(2).Text().isEmpty() && sample.Caption() != kClear)
        sample.SetCaption(kClear);
}

// ---- the patch canvas ----------------------------------------------------------------------

void MI::MI_Canvas_Open() {
    // The four patches need a colour before the first paint, which reads them without any check
    // for data.
    results.PatchColor.fill(mi::PatchGrey());
    MI_Canvas().SetTop(189);
    MI_Canvas().SetDoubleBuffer(true);
    MI_Canvas().SetTransparent(true);
}

QImage MI::canvasPicture() const {
    const int W = MI_Canvas().Width();
    const int H = MI_Canvas().Height();
    QImage pict(W, H, QImage::Format_RGB32);
    pict.fill(Qt::white);
    QPainter g(&pict);
    g.setRenderHint(QPainter::Antialiasing, false);
    // M0 is the fallback when no radio is on, as `c` indexes the XYZ values below.
    int c = 0;
    for (int k = 0; k <= 2; ++k)
        if (MeasCondButton(k).Value())
            c = k;
    g.setPen(QColor(0, 0, 0));
    // Qt draws a one-pixel outline one pixel wider and higher than the given size, so W - 1 and H
    // - 1 keep the frame inside the picture.
    g.drawRect(0, 0, W - 1, H - 1);
    // The right-hand patches first, so column 73 and row 73 show the left and the bottom colours.
    const struct {
        int j, left, top;
    } patches[] = {{2, 73, 1}, {3, 73, 73}, {0, 1, 1}, {1, 1, 73}};
    for (const auto& p : patches)
        g.fillRect(p.left, p.top, 73, 73, results.PatchColor[static_cast<size_t>(p.j)]);
    // The mean of component 1 over the four patches decides between a white and a black cross; an
    // empty area counts as 75.3. Four patches at 10 give 10 and a white cross; three at 10 and one
    // empty give 105.3 / 4, about 26.3, and a black one.
    double sum = 0;
    for (int j = 0; j <= 3; ++j)
        sum += MI_data(j).Text().isEmpty() ? 75.3 : results.MI_XYZ(1, c, j);
    g.setPen(sum / 4 < 18.4 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
    // The cross reaches 16 pixels to each side of its centre at 73, 73. The four short marks at
    // the edges are 15 pixels long and start one pixel in, which leaves the black frame whole.
    g.drawLine(57, 73, 89, 73);
    g.drawLine(73, 57, 73, 89);
    g.drawLine(1, 73, 15, 73);
    g.drawLine(W - 16, 73, W - 2, 73);
    g.drawLine(73, 1, 73, 15);
    g.drawLine(73, H - 16, 73, H - 2);
    return pict;
}

// The picture is built anew for each paint, so it shows the colours, condition and read-outs of
// that moment.
void MI::MI_Canvas_Paint(QPainter& g) { g.drawImage(0, 0, canvasPicture()); }

}  // namespace tools
