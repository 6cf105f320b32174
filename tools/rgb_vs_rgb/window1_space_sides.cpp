// The space sides' input panels written once for a side index (0 left, 1 right): page panel,
// sliders and RGB boxes, read-out boxes and their lists, the L*a*b* / L*u*v* and D50 choices,
// the L*a*b* input switch, the working-space list and its label, captions, clip marks and GO
// lines. The left and right handlers of the window call these with their side.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/input_ranges.h"
#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "framework/popup_choice.h"
#include "framework/timer.h"
#include "io/text_utils/entry_cleaning.h"
#include "shell/number_entry.h"
#include "platform/desktop.h"
#include "shell/main_window_host.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

namespace {

// The numbers an RGB code box takes.
constexpr shell::NumberDomain kCodeDomain = shell::DomainOf(inputs::kRgbCode, true);

// The right side's controls stand at the left side's places moved right by GV::sep, so each
// placement below is written once and adds this.
int offset(int side) { return side == 0 ? 0 : GV::sep; }

// Returns a reference, so spaceListChanged can store a side's new space through it.
int& sideSpaceRow(int side) { return side == 0 ? GV::space1ID : GV::space2ID; }
int& sideIlluminantRow(int side) { return side == 0 ? GV::illuminantID1 : GV::illuminantID2; }
// The largest of the side's three R'G'B' levels as last noted by brightnessMoved or rgbBoxChanged,
// which write it through this reference.
double& sideMaximum(int side) { return side == 0 ? GV::MAXsp1 : GV::MAXsp2; }

// The Convert mode in which the side is the output.
int outputMode(int side) { return side == 0 ? 2 : 1; }

}  // namespace

// ---- the side's controls ------------------------------------------------------

framework::ScrollBar& Window1::ySlider(int side) const { return side == 0 ? YscrollSp1() : YscrollSp2(); }
framework::ScrollBar& Window1::rgbSlider(int side, int channel) const {
    return side == 0 ? RGBscrollSp1(channel) : RGBscrollSp2(channel);
}
framework::PagePanel& Window1::spacePanel(int side) const { return side == 0 ? SpacePanel1() : SpacePanel2(); }
framework::RadioButton& Window1::deckView(int side, int index) const {
    return side == 0 ? D1deckView(index) : D2deckView(index);
}
framework::PopupMenu& Window1::readoutList(int side) const { return side == 0 ? Sp1XYZlist() : Sp2XYZlist(); }
framework::PopupMenu& Window1::labList(int side) const { return side == 0 ? Sp1LabList() : Sp2LabList(); }
framework::CheckBox& Window1::d50Box(int side) const { return side == 0 ? Sp1D50() : Sp2D50(); }
framework::PopupMenu& Window1::spaceList(int side) const { return side == 0 ? Sp1SpaceList() : Sp2SpaceList(); }
framework::Label& Window1::illuminantLabel(int side) const { return side == 0 ? Sp1IllumBox() : Sp2IllumBox(); }

// ---- page panel ---------------------------------------------------------------

void Window1::spacePanelOpens(int side) {
    // The four view buttons stay disabled while their values and the page are being set; the loop
    // at the end enables them again.
    for (int i = 0; i < 4; ++i)
        deckView(side, i).SetEnabled(false);
    const bool target = GV::GUImode == outputMode(side);
    // A reference, because the last branch below changes the stored mode of the side as well as
    // the page shown.
    int& kind = side == 0 ? GV::space1mode : GV::space2mode;
    if (kind == 0) {
        setPanelPage(side, 0);
    } else if (!target) {
        // Kind 1 selects buttons 0 and 2 with page 1; another non-zero kind selects buttons 1 and
        // 3 with page 2.
        const bool pad = kind == 1;
        deckView(side, pad ? 0 : 1).SetValue(true);
        deckView(side, pad ? 2 : 3).SetValue(true);
        setPanelPage(side, pad ? 1 : 2);
    } else {
        // A deck on the output side always opens as the L*C*h pad.
        kind = 1;
        setPanelPage(side, 1);
        deckView(side, 0).SetValue(true);
        deckView(side, 2).SetValue(true);
    }
    for (int i = 0; i < 4; ++i)
        deckView(side, i).SetEnabled(true);
}

// Keeps the mouse radio on a side that can use it when a page changes: page 0 makes the side
// eligible again, while a deck page takes the radio away and offers it to the other side.
void Window1::spacePanelChanged(int side) {
    const int other = 1 - side;
    if (spacePanel(side).SelectedPanelIndex() == 0) {
        // With L*a*b* input on, the radio stays as labInputChanged left it, disabled, even though
        // the page is back at 0.
        if (GV::InputMode(side) == 0) {
            mouseRadio(side).SetEnabled(true);
            // The side takes the selection only when the other side's radio is disabled; otherwise
            // the present choice between the two stands.
            if (!mouseRadio(other).isEnabled())
                mouseRadio(side).SetValue(true);
        }
        return;
    }
    // A deck side never takes mouse input.
    mouseRadio(side).SetValue(false);
    mouseRadio(side).SetEnabled(false);
    // The other side receives the mouse only if it takes RGB input, is not the output of a Convert
    // mode and is not a deck itself. If one of these fails, neither radio is selected here.
    if (GV::InputMode(other) == 0 && GV::GUImode != outputMode(other) && sideKind(other) == 0)
        mouseRadio(other).SetValue(true);
    // An input side may use the second pair of views, buttons 1 and 3. An output side is held to
    // buttons 0 and 2, the same rule spacePanelOpens applies.
    if (GV::GUImode != outputMode(side)) {
        deckView(side, 1).SetEnabled(true);
        deckView(side, 3).SetEnabled(true);
    } else {
        // All four are disabled before the selection is made, then just the permitted pair is
        // enabled, so buttons 1 and 3 end up disabled whatever their state was.
        for (int i = 0; i < 4; ++i)
            deckView(side, i).SetEnabled(false);
        deckView(side, 0).SetValue(true);
        deckView(side, 2).SetValue(true);
        deckView(side, 0).SetEnabled(true);
        deckView(side, 2).SetEnabled(true);
    }
}

// ---- sliders and RGB boxes ------------------------------------------------------

void Window1::ySliderOpens(int side) {
    framework::ScrollBar& y = ySlider(side);
    // The Y slider takes the first column; the R, G and B sliders follow in the next three.
    y.Place(GV::slidPosX + offset(side), GV::slidPosY, y.Width(), y.Height());
}

void Window1::rgbSliderOpens(int side, int channel) {
    framework::ScrollBar& bar = rgbSlider(side, channel);
    // The column is channel + 1 because column 0 belongs to the Y slider: channel 2 stands 3 *
    // slidDX to its right.
    bar.Place((channel + 1) * GV::slidDX + GV::slidPosX + offset(side), GV::slidPosY, bar.Width(), bar.Height());
}

void Window1::rgbSliderMoved(int side, int channel) {
    // redrawRGB is 1 while rgbBoxChanged or brightnessMoved sets the sliders from code. Without
    // this test such a move would write the box again and start another computation.
    if (GV::redrawRGB == 1)
        return;
    // The box's handling stores the level, moves the Y slider and recomputes.
    rgbBox(side, channel).SetText(QString::number(255 - rgbSlider(side, channel).Value()));
}

// Moves all three channels together. With levels 100, 200, 50 and the slider brought to 155, the
// new level is 100 and green, the largest, takes it; the others follow by the same factor in
// linear light. Under a pure power curve that would give 50, 100, 25.
void Window1::brightnessMoved(int side) {
    if (GV::redrawRGB == 1)
        return;
    // The slider runs upside down: position 0 is level 255 and position 255 is level 0.
    const int level = 255 - ySlider(side).Value();
    int k = 0;
    for (int j = 0; j < 3; ++j) {
        // RGBprime is the input of RGBprime2RGB below; the same pass finds the index of the
        // largest channel.
        GV::RGBprime(j) = GV::spRGB(side, j);
        if (GV::spRGB(side, j) > GV::spRGB(side, k))
            k = j;  // a tie keeps the lower channel
    }
    sideMaximum(side) = GV::spRGB(side, k);
    // Black has no ratios to keep and nothing to divide by, so it goes straight to the grey case:
    // 0, 0, 0 with the slider at 155 becomes 100, 100, 100.
    bool grey = sideMaximum(side) == 0;
    if (!grey) {
        // Scaled in linear light, so that the largest channel takes the level
        // and the chromaticity stays.
        GV::spaceID = sideSpaceRow(side);
        GV::RGBprime2RGB();
        // Copied out because the second RGBprime2RGB below overwrites RGBvector, and the original
        // linear values are still needed for the scaling.
        const std::array<double, 3> linear{GV::RGBvector(0), GV::RGBvector(1), GV::RGBvector(2)};
        const double d = linear[static_cast<size_t>(k)];
        // Only the largest channel is replaced before converting again; of that second result just
        // channel k is read, as the linear value of the wanted level.
        GV::RGBprime(k) = level;
        GV::RGBprime2RGB();
        // A zero d yields an infinity or NaN here rather than a trap, and the next test sends both
        // to the grey case before the factor is used.
        const double factor = GV::RGBvector(k) / d;
        if (d <= 0 || !std::isfinite(factor)) {
            grey = true;  // nothing to scale: a grey of the level
        } else {
            // One factor for the three channels keeps their linear ratios, and channel k comes out
            // as the linear value of the wanted level.
            for (int j = 0; j < 3; ++j)
                GV::RGBvector(j) = linear[static_cast<size_t>(j)] * factor;
            // Brings the scaled linear values back to levels in RGBprime, where the grey case also
            // leaves its result for the loop below.
            GV::RGB2RGBprime();
        }
    }
    if (grey)
        for (int j = 0; j < 3; ++j)
            GV::RGBprime(j) = level;
    {
        // Held for this block only: the box and slider writes would otherwise re-enter
        // rgbBoxChanged and rgbSliderMoved, up to three times each, with channels half updated.
        FlagScope<int> quiet(GV::redrawRGB, 1, 0);
        for (int j = 0; j < 3; ++j) {
            GV::spRGB(side, j) = GV::RGBprime(j);
            rgbBox(side, j).SetText(text::Format(GV::spRGB(side, j), u"#"));
            // The stored level keeps its fraction, while the slider gets the integer part of the
            // difference: 99.6 gives 155.4 and so position 155.
            rgbSlider(side, j).SetValue(static_cast<int>(255 - GV::spRGB(side, j)));
        }
    }
    // Comes after the block, so one recompute sees the three new levels together.
    refreshSide(side);
}

// The common end of an RGB change. The side's spRGB must already hold the new levels, because
// rgbSUB starts from them and not from the boxes.
void Window1::refreshSide(int side) {
    // rgbSUB picks its side from SPindex. In a Convert mode it may leave SPindex at the other
    // side, so code after it should not count on this value.
    GV::SPindex = side;
    rgbSUB();
    DeltaCalc();
    displayUpdate();
    // The changed side's point is taken from its space, the other side's by its kind; the two
    // arguments are left and right in that order.
    refreshDiagramPoints(side == 0 ? PointFrom::Space : PointFrom::Kind, side == 1 ? PointFrom::Space : PointFrom::Kind);
}

void Window1::rgbBoxOpens(int side, int channel) {
    static const QColor back[3] = {QColor(0xFF, 0x78, 0x78), QColor(0x5A, 0xD2, 0x5A), QColor(0x9B, 0x9B, 0xFF)};
    framework::TextField& box = rgbBox(side, channel);
    box.SetNumberEntry(true);
    shell::SetNumberDomain(box, kCodeDomain);
    // The 4 added here sets the box slightly right of the read-out box in the same column below
    // it.
    box.Place(channel * GV::dispDX + GV::dispPosX + offset(side) + 4, GV::dispPosY, box.Width(), box.Height());
    box.SetBold(true);
    box.SetTextColor(QColor(0, 0, 0));
    box.SetBackColor(back[channel]);
}

void Window1::rgbBoxChanged(int side, int channel) {
    // Writes to an output side or to a side with L*a*b* input come from the display code and must
    // not be taken as input, or they would overwrite spRGB with the rounded text. redrawRGB covers
    // writes made while the sliders and boxes are being matched.
    if (GV::GUImode == outputMode(side) || GV::InputMode(side) == 1 || GV::redrawRGB == 1)
        return;
    framework::TextField& box = rgbBox(side, channel);
    const double level =
        shell::TakeNumber(box, kCodeDomain, io::WholeNumberForm(), GV::DecSepCheck().at(0)).value;
    // Stored before the maximum is taken, so that lowering the channel that was largest lets
    // another one take over: 200, 120, 80 with the first changed to 50 gives 120.
    GV::spRGB(side, channel) = level;
    double& maximum = sideMaximum(side);
    maximum = GV::spRGB(side, 0);
    for (int c = 1; c < 3; ++c)
        if (GV::spRGB(side, c) > maximum)
            maximum = GV::spRGB(side, c);
    {
        // Moving the Y slider without this flag would run brightnessMoved and rescale the channels
        // just entered. Level 200 puts its slider at 55.
        FlagScope<int> quiet(GV::redrawRGB, 1, 0);
        rgbSlider(side, channel).SetValue(static_cast<int>(255 - level));
        ySlider(side).SetValue(static_cast<int>(255 - maximum));
    }
    // While multiInput is set, the level and sliders are updated but nothing is recomputed. Code
    // that sets it must bring about the refresh itself once its boxes are written.
    if (GV::multiInput != 0)
        return;
    refreshSide(side);
}

void Window1::rgbBoxCopies(int side) {
    QString copy;
    // Each value is preceded by a tab; trimming the left end below removes the first, leaving
    // three values with two tabs between them.
    for (int c = 0; c < 3; ++c)
        copy += QLatin1Char('\t') + text::Format(GV::spRGB(side, c), u"-#.0");
    platform::Clipboard::get().SetText(text::LeftTrimmed(copy));
}

// ---- read-out boxes and their format list ---------------------------------------------

void Window1::readoutBoxOpens(int side, int index) {
    framework::TextField& box = readoutBox(side, index);
    box.Place(index * GV::dispDX + GV::dispPosX + offset(side), GV::dispPosY + GV::dispDY, box.Width(), box.Height());
    box.SetBackColor(QColor(0xE1, 0xE1, 0xE1));
    box.SetTextColor(QColor(0, 0, 0));
    // The texts come from displayReadoutBoxes; nothing is read back from these boxes here.
    box.SetReadOnly(true);
}

void Window1::readoutMenu(int side, framework::MenuItem& base) {
    // The format is recognised by its row text, so these strings must match the rows added in
    // readoutListOpens exactly, including the run of spaces in the HVC row.
    const QString format = readoutList(side).Text();
    QString item;
    if (format == QLatin1String("HVC        Munsell"))
        item = QStringLiteral("Munsell HVC");
    else if (format == QLatin1String("L*C*h"))
        item = QStringLiteral("L*C*h (") + (GV::LabMode(side) != 0 ? QStringLiteral("uv") : QStringLiteral("ab")) +
               QLatin1Char(')') + (GV::D50mode(side) != 0 ? QStringLiteral(" in D50") : QString());
    else if (format == QLatin1String("Hex #") || format == QLatin1String("HSB") || format == QLatin1String("xyY") ||
             format == QLatin1String("XYZ"))
        item = format;
    // An unrecognised row adds no entry. The left side with L*u*v* and D50 chosen gives "Copy
    // Space #1 data: L*C*h (uv) in D50". The menu action hands this text to SpaceCopyText, so a
    // change of wording has to be made with that method in view.
    if (!item.isEmpty())
        base.Append(QStringLiteral("Copy Space #%1 data: ").arg(side + 1) + item);
}

void Window1::readoutListOpens(int side) {
    framework::PopupMenu& list = readoutList(side);
    list.Place(GV::dispPosX - 68 + offset(side), GV::dispDY + GV::dispPosY, list.Width(), list.Height());
    // The row order is the meaning of XYZmode: displayReadoutBoxes switches on the same numbers, 0
    // for hex up to 5 for XYZ.
    list.AddRows({QStringLiteral("Hex #"), QStringLiteral("HSB"), QStringLiteral("HVC        Munsell"),
                  QStringLiteral("L*C*h"), QStringLiteral("xyY"), QStringLiteral("XYZ")});
    // A mode outside 0 to 5 selects the nearest end row instead of an invalid one.
    list.SetListIndex(std::clamp(GV::XYZmode(side), 0, 5));
}

void Window1::readoutListChanged(int side) {
    const int row = readoutList(side).ListIndex();
    // Selecting the row already in force, as on opening, needs no redraw.
    if (row == GV::XYZmode(side))
        return;
    // Must be set before the display call, which reads it. No computation is needed, since rgbCOMP
    // stores the values of the derived formats whichever one is shown.
    GV::XYZmode(side) = row;
    if (side == 0)
        displayXYZsp1();
    else
        displayXYZsp2();
}

// ---- L*a*b* / L*u*v*, D50 and the L*a*b* input switch -------------------------------------

void Window1::redisplaySide(int side) {
    // The side's unapplied values are dropped; the other GO keeps its state.
    const int other = 1 - side;
    // Noted before the calls below, so the last one can put it back whatever they do to it.
    // GObutton counts the sides from 0, GoButtonState from 1.
    const bool otherPending = GV::GObutton(other) != 0;
    GoButtonState(side + 1, false);
    refillLab(side);
    GoButtonState(other + 1, otherPending);
}

void Window1::labListOpens(int side) {
    framework::PopupMenu& list = labList(side);
    list.Place(GV::dispPosX - 68 + offset(side), 2 * GV::dispDY + GV::dispPosY, list.Width(), list.Height());
    list.AddRows({QStringLiteral("L*a*b*"), QStringLiteral("L*u*v*")});
    // A remembered choice that is neither list row reads as L*a*b*.
    const int remembered = side == 0 ? GV::PrefRGBvsRGB_LabMenuSp1 : GV::PrefRGBvsRGB_LabMenuSp2;
    // Row numbers and LabMode agree: 0 is L*a*b*, 1 is L*u*v*.
    GV::LabMode(side) = remembered == 1 ? 1 : 0;
    // Keeps labListChanged from acting on this first selection, which would write the preferences
    // while the window is still opening.
    FlagScope<bool> quiet(SetWithoutProcessing, true, false);
    list.SetListIndex(GV::LabMode(side));
}

void Window1::labListChanged(int side) {
    if (SetWithoutProcessing)
        return;
    const int row = labList(side).ListIndex();
    (side == 0 ? GV::PrefRGBvsRGB_LabMenuSp1 : GV::PrefRGBvsRGB_LabMenuSp2) = row;
    // Only a real change of row redisplays the side, because redisplaySide drops values typed and
    // not yet applied.
    if (row != GV::LabMode(side)) {
        GV::LabMode(side) = row;
        redisplaySide(side);
    }
    // Must follow the change of LabMode: the values are saved through storedLab, which picks
    // L*a*b* or L*u*v* by it.
    saveLabInPrefData(side);
}

void Window1::d50Opens(int side) {
    framework::CheckBox& box = d50Box(side);
    box.Place(GV::dispPosX - 40 + offset(side), 2 * GV::dispDY + GV::dispPosY + 28, box.Width(), box.Height());
}

void Window1::d50Changed(int side) {
    // The mode follows the box even when code sets it; SetWithoutProcessing holds back only the
    // preferences and the redisplay.
    GV::D50mode(side) = d50Box(side).Value() ? 1 : 0;
    if (SetWithoutProcessing)
        return;
    (side == 0 ? GV::PrefRGBvsRGB_D50sp1 : GV::PrefRGBvsRGB_D50sp2) = GV::D50mode(side);
    // storedLab now reads the new D50mode, so the values saved belong to the choice saved just
    // above.
    saveLabInPrefData(side);
    redisplaySide(side);
}

void Window1::labInputOpens(int side) {
    framework::CheckBox& box = labInput(side);
    box.Place(GV::dispPosX - 40 + offset(side), 2 * GV::dispDY + GV::dispPosY + 48, box.Width(), box.Height());
}

// Switches a side between RGB and L*a*b* input. Input mode, enabled boxes, mouse radio and GO
// state have to change together, and the order matters on the way back to RGB.
void Window1::labInputChanged(int side) {
    framework::CheckBox& box = labInput(side);
    if (!box.Enabled())
        return;  // a mode routine disabled it before clearing it
    const int other = 1 - side;
    int& preference = side == 0 ? GV::PrefLabInputSp1 : GV::PrefLabInputSp2;
    // displaySpaceSide shows an empty reading for mode 0, so a meter reading not yet shown is
    // dropped when the input changes.
    GV::i1_EmissionMode(side) = 0;
    if (box.Value()) {
        GV::InputMode(side) = 1;
        preference = 1;
        if (side == 0)
            disableRGBsp1(QColor(0xE1, 0xE1, 0xE1));
        else
            disableRGBsp2(QColor(0xE1, 0xE1, 0xE1));
        // The L*a*b* boxes of both sides form one array: 0 to 2 on the left, 3 to 5 on the right,
        // so 3 * side is the side's first.
        enableLab(3 * side);
        mouseRadio(side).SetValue(false);
        mouseRadio(side).SetEnabled(false);
        // The mouse passes to the other side only outside the Convert modes, and only if that side
        // takes RGB input and is not a deck.
        if (GV::InputMode(other) == 0 && GV::GUImode == 0 && sideKind(other) == 0)
            mouseRadio(other).SetValue(true);
        return;
    }
    mouseRadio(side).SetValue(false);
    // Has to be 0 before the boxes are rewritten below, since rgbBoxChanged ignores a side whose
    // InputMode is 1.
    GV::InputMode(side) = 0;
    preference = 0;
    const bool otherPending = GV::GObutton(other) != 0;
    GoButtonState(side + 1, false);
    disableLab(3 * side);
    if (side == 0)
        enableRGBsp1();
    else
        enableRGBsp2();
    mouseRadio(side).SetEnabled(true);
    if (!mouseRadio(other).isEnabled())
        mouseRadio(side).SetValue(true);
    // The marks stem from clamping L*a*b* input. The computation from RGB does not reset the input
    // side's marks, so they are cleared here.
    for (int c = 0; c < 3; ++c)
        GV::spCLIP(side, c) = 0;
    // Writing the levels back into the boxes makes the side recompute from RGB through
    // rgbBoxChanged.
    writeRGBboxes(side);
    GoButtonState(other + 1, otherPending);
}

// ---- working-space list and illuminant label -------------------------------------------

void Window1::listBackOpens(int side) {
    framework::RectangleShape& back = side == 0 ? Sp1ListBack() : Sp2ListBack();
    back.SetFillColor(QColor(0x60, 0x60, 0x60));
    // The middle of a span of 3 * slidDX + 22 starting at the Y slider. spaceListLeft uses the
    // same centre, so the two expressions must change together.
    const double centreX = offset(side) + GV::slidPosX + (3 * GV::slidDX + 22) / 2.0;
    const double centreY = GV::slidPosY - 72 + 2 * GV::SM_CYshift;
    back.Place(static_cast<int>(centreX - back.Width() / 2.0), static_cast<int>(centreY - back.Height() / 2.0),
               back.Width(), back.Height());
}

// Shared by the list and the illuminant label, which keeps their left edges in line.
int Window1::spaceListLeft(int side) {
    return static_cast<int>(offset(side) + GV::slidPosX + (3 * GV::slidDX + 22) / 2.0 - 70);
}

void Window1::spaceListOpens(int side) {
    framework::PopupMenu& list = spaceList(side);
    list.Place(spaceListLeft(side), GV::slidPosY - 95 + 2 * GV::SM_CYshift, list.Width(), list.Height());
    // Row numbers serve as space IDs. If the last index were 20, rows 0 to 19 would be the named
    // spaces, row 20 the custom space and row 21 the command that opens the dialog.
    // spaceListChanged relies on this order.
    const int last = GV::spaceIDStr.ubound(0);
    for (int i = 0; i < last; ++i)
        list.AddRow(GV::spaceIDStr(i));
    list.AddRow(QStringLiteral("Custom space"));
    list.AddRow(QStringLiteral("Define custom space..."));
    const int row = sideSpaceRow(side);
    if (row >= 0 && row < list.ListCount())
        list.SetListIndex(row);
}

void Window1::illuminantLabelOpens(int side) {
    framework::Label& label = illuminantLabel(side);
    label.Place(spaceListLeft(side), GV::slidPosY - 65 + 2 * GV::SM_CYshift, label.Width(), label.Height());
    label.SetTextColor(side == 0 ? QColor(100, 255, 100) : QColor(255, 164, 0));
    // Also leaves the shared illuminantID at this side's illuminant; computations set it again for
    // the side they work on.
    GV::illuminantID = GV::spaceIlluminant(sideSpaceRow(side));
    label.SetText(QStringLiteral("Illuminant: ") + GV::illuminantIDStr(GV::illuminantID, 0));
}

// Handles a new row in a side's list. Early returns deal with an unselected list, a window being
// built, an open dialog and the command row; what remains is a space, which is stored before
// anything is recomputed in it.
void Window1::spaceListChanged(int side) {
    framework::PopupMenu& list = spaceList(side);
    if (list.ListIndex() < 0)
        return;  // a list without a selected row
    const int custom = GV::spaceIDStr.ubound(0);
    // While the window is being built only the space row is noted.
    if (displayColours.ICCdisplayTransform.isNull()) {
        GV::spaceID = list.ListIndex();
        return;
    }
    // While the custom space dialog runs no list changes a side: a choice
    // that reaches a list meanwhile shows the side's own space again.
    if (definingSpace_) {
        // The test ends the repetition: if setting the row calls this handler again, the rows
        // match and nothing more is done.
        if (list.ListIndex() != sideSpaceRow(side))
            list.SetListIndex(sideSpaceRow(side));
        return;
    }
    if (list.ListIndex() == custom + 1) {
        // The command row is never a side's space: the list shows the side's
        // space while the dialog runs.
        list.SetListIndex(sideSpaceRow(side));
        // A row set by code has no pop-up still at work, so the dialog can run at once.
        if (!framework::ChoosingByUser(list)) {
            defineCustomSpace(side);
            return;
        }
        // Chosen by the user, the dialog opens once the list has done with
        // the key or the click that chose the row: run inside the pop-up's
        // own handling, the modal dialog would share the list's keys.
        definingSpace_ = true;
        // The window may be destroyed before the queued call runs. QPointer turns null then, and
        // the call must test it before touching any member.
        QPointer<QWidget> alive(Self());
        QMetaObject::invokeMethod(
            Self(),
            [this, alive, side] {
                if (!alive)
                    return;
                // The flag has been up since the choice was queued, and defineCustomSpace returns
                // at once while it is set. It is lowered here and raised again there.
                definingSpace_ = false;
                // Qt's event loop calls this lambda, and an exception must not pass out into it.
                framework::Guarded([this, side] { defineCustomSpace(side); });
            },
            Qt::QueuedConnection);
        return;
    }
    const int index = list.ListIndex();
    GV::spaceID = index;
    // Choosing the same space again changes nothing, except for the custom space: its definition
    // may have new values under the same row.
    if (index == sideSpaceRow(side) && index != custom)
        return;
    sideSpaceRow(side) = index;
    sideIlluminantRow(side) = GV::spaceIlluminant(index);
    illuminantLabel(side).SetText(QStringLiteral("Illuminant: ") + GV::illuminantIDStr(sideIlluminantRow(side), 0));
    // drawdata rows 1 and 2 belong to the left and right sides.
    const int r = side + 1;
    GV::drawdata(r, 0) = static_cast<float>(index);
    GV::drawdata(r, 1) = static_cast<float>(sideIlluminantRow(side));
    // These are the chromaticities from before the change of space, as the side is recomputed only
    // further down.
    GV::drawdata(r, 3) = static_cast<float>(GV::xyY(side, 0));
    GV::drawdata(r, 4) = static_cast<float>(GV::xyY(side, 1));
    GV::drawdata(r, 5) = 400;
    GV::drawdata(r, 6) = 200;

    const int other = 1 - side;
    // k is the side whose input drives the recomputation: normally the one changed, but the other
    // one if the changed side is the output. In mode 1 the right side is the output, so a new
    // right space recomputes from the left.
    int k = side;
    if (GV::GUImode == outputMode(side)) {
        if (sideKind(other) != 0) {
            // The deck's selected chip is carried into the newly chosen space.
            GV::SPindex = other;
            deckSUB();
            DeltaCalc();
            displayUpdate();
            refreshDiagramPoints(side == 0 ? PointFrom::Space : PointFrom::Deck,
                                 side == 1 ? PointFrom::Space : PointFrom::Deck);
            return;
        }
        k = other;
    }
    // With L*a*b* input the colour stays as given in the boxes and its RGB is worked out anew in
    // the new space.
    if (GV::InputMode(k) != 0) {
        GoButtonState(k + 1, false);
        // Held until the return, so it covers both redisplays and the computation between them.
        FlagScope<int> refill(GV::redrawLab, 1, 0);
        GV::SPindex = k;
        displayUpdate();
        // Reads SPindex and the texts of the L*a*b* boxes, which is why SPindex is set and the
        // display brought up to date first.
        LabSUB();
        DeltaCalc();
        displayUpdate();
        refreshDiagramPoints(PointFrom::Kind, PointFrom::Kind);
        return;
    }
    // RGB input: the boxes rewritten as whole levels, the last write recomputes.
    writeRGBboxes(k);
}

// Runs the dialog for a side and then brings the list into line with the outcome.
void Window1::defineCustomSpace(int side) {
    if (definingSpace_)
        return;
    bool applied = false;
    {
        // Covers the dialog only. It must be down again before the list is set below, or
        // spaceListChanged would put the side's old space back.
        const FlagScope<bool> running(definingSpace_, true, false);
        // The instrument-key poll rests while the dialog is open and then
        // runs as it ran before.
        framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
        // Without a dialog attached, applied stays false and the call ends like Cancel.
        if (ShowSpaceDefine)
            applied = ShowSpaceDefine();
    }
    // OK puts the side on the custom space it applied; Cancel keeps the
    // space the side had.
    framework::PopupMenu& list = spaceList(side);
    const int custom = GV::spaceIDStr.ubound(0);
    if (applied) {
        // With the custom row already selected there is no change of row to react to, so the
        // handler is called directly; it lets the custom space through even when the side already
        // has it.
        if (list.ListIndex() == custom)
            spaceListChanged(side);  // the custom space anew, its values changed
        else
            list.SetListIndex(custom);
    } else if (list.ListIndex() != sideSpaceRow(side)) {
        // Covers a list left on a row that is not the side's space; a list already right is not
        // touched.
        list.SetListIndex(sideSpaceRow(side));
    }
}

// ---- captions, clip marks, title and GO lines --------------------------------------------

void Window1::captionOpens(int side, int index) {
    // Index 0 is the caption over the Y slider, 1 to 3 those over R, G and B, matching the slider
    // columns.
    static const QColor colours[4] = {QColor(100, 100, 100), QColor(255, 0, 0), QColor(0, 191, 0), QColor(0, 0, 255)};
    if (index < 0 || index > 3)
        return;
    framework::Label& caption = side == 0 ? RGBlabelsSp1(index) : RGBlabelsSp2(index);
    caption.Place(GV::slidPosX + index * GV::slidDX + offset(side), GV::slidPosY - 25, caption.Width(),
                  caption.Height());
    caption.SetTextColor(colours[index]);
    // The captions' designed top, which the input locks place them from.
    if (side == 0 && index == 1)
        RGBlabelsTopNominal = GV::slidPosY - 25;
}

void Window1::titleOpens(int side) {
    framework::Label& title = side == 0 ? RGBtitleSp1() : RGBtitleSp2();
    title.Place(GV::dispPosX - 50 + offset(side), GV::dispPosY + 5, title.Width(), title.Height());
}

void Window1::goLineOpens(int side, int index) {
    framework::Line& line = side == 0 ? Sp1GoLine(index) : Sp2GoLine(index);
    const int o = offset(side);
    const int labRow = GV::dispPosY + 2 * GV::dispDY;
    if (index == 0)
        line.SetPoints(GV::dispPosX + 92 + o, labRow + 61, GV::dispPosX + 2 * GV::dispDX + 21 + o, labRow + 61);
    else if (index == 1)
        line.SetPoints(GV::dispPosX + 2 * GV::dispDX + 22 + o, labRow + 53, GV::dispPosX + 2 * GV::dispDX + 22 + o,
                       labRow + 60);
}

void Window1::SpClipDisplay_Open(int index) {
    framework::Label& mark = SpClipDisplay(index);
    // Marks 0 to 2 are the left side's, 3 to 5 the right's. Index 4 gives column 2 plus GV::sep,
    // directly across from index 1.
    const int left = index < 3 ? GV::slidPosX + (index + 1) * GV::slidDX : GV::slidPosX + (index - 2) * GV::slidDX + GV::sep;
    mark.Place(left, GV::dispPosY - 20, mark.Width(), mark.Height());
    // Red is just the opening colour; displaySpaceSide and LabCLIP turn a mark grey where its
    // channel is not clipped.
    mark.SetTextColor(QColor(255, 0, 0));
}

// ---- the handlers of both sides -----------------------------------------------------------

void Window1::SpacePanel1_Open() { spacePanelOpens(0); }
void Window1::SpacePanel2_Open() { spacePanelOpens(1); }
void Window1::SpacePanel1_Change() { spacePanelChanged(0); }
void Window1::SpacePanel2_Change() { spacePanelChanged(1); }

void Window1::YscrollSp1_Open() { ySliderOpens(0); }
void Window1::YscrollSp2_Open() { ySliderOpens(1); }
void Window1::YscrollSp1_ValueChanged() { brightnessMoved(0); }
void Window1::YscrollSp2_ValueChanged() { brightnessMoved(1); }
// A disabled slider takes the wheel and does not move.
bool Window1::YscrollSp1_MouseWheel(int, int, int, int) { return !YscrollSp1().isEnabled(); }
bool Window1::YscrollSp2_MouseWheel(int, int, int, int) { return !YscrollSp2().isEnabled(); }

void Window1::RGBscrollSp1_Open(int index) { rgbSliderOpens(0, index); }
void Window1::RGBscrollSp2_Open(int index) { rgbSliderOpens(1, index); }
void Window1::RGBscrollSp1_ValueChanged(int index) { rgbSliderMoved(0, index); }
void Window1::RGBscrollSp2_ValueChanged(int index) { rgbSliderMoved(1, index); }
// As with the Y sliders, true while disabled stops the wheel from moving the slider and so from
// changing a level.
bool Window1::RGBscrollSp1_MouseWheel(int index, int, int, int, int) { return !RGBscrollSp1(index).isEnabled(); }
bool Window1::RGBscrollSp2_MouseWheel(int index, int, int, int, int) { return !RGBscrollSp2(index).isEnabled(); }

void Window1::RGBboxSp1_Open(int index) { rgbBoxOpens(0, index); }
void Window1::RGBboxSp2_Open(int index) { rgbBoxOpens(1, index); }
void Window1::RGBboxSp1_GotFocus(int index) { selectAllSoon(RGBboxSp1(index)); }
void Window1::RGBboxSp2_GotFocus(int index) { selectAllSoon(RGBboxSp2(index)); }
void Window1::RGBboxSp1_LostFocus(int index) { RGBboxSp1(index).SetSelection(0, 0); }
void Window1::RGBboxSp2_LostFocus(int index) { RGBboxSp2(index).SetSelection(0, 0); }
// Typing and writes by code both arrive here, and the sliders depend on it: rgbSliderMoved only
// writes the box. rgbBoxChanged sorts out which writes count as input.
void Window1::RGBboxSp1_TextChange(int index) { rgbBoxChanged(0, index); }
void Window1::RGBboxSp2_TextChange(int index) { rgbBoxChanged(1, index); }

bool Window1::RGBboxSp1_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    base.Append(QStringLiteral("Copy Space #1 data: RGB"));
    return true;
}

bool Window1::RGBboxSp2_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    base.Append(QStringLiteral("Copy Space #2 data: RGB"));
    return true;
}

bool Window1::RGBboxSp1_ContextualMenuAction(int, const framework::MenuItem&) {
    rgbBoxCopies(0);
    return true;
}

bool Window1::RGBboxSp2_ContextualMenuAction(int, const framework::MenuItem&) {
    rgbBoxCopies(1);
    return false;
}

void Window1::XYZsp1box_Open(int index) { readoutBoxOpens(0, index); }
void Window1::XYZsp2box_Open(int index) { readoutBoxOpens(1, index); }
void Window1::XYZsp1box_LostFocus(int index) { XYZsp1box(index).SetSelection(0, 0); }
void Window1::XYZsp2box_LostFocus(int index) { XYZsp2box(index).SetSelection(0, 0); }

bool Window1::XYZsp1box_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    readoutMenu(0, base);
    return true;
}

bool Window1::XYZsp2box_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    readoutMenu(1, base);
    return true;
}

bool Window1::XYZsp1box_ContextualMenuAction(int, const framework::MenuItem& item) {
    // item.text is the entry readoutMenu built, so it carries the format, the uv or ab choice and
    // D50 as they were when the menu opened.
    platform::Clipboard::get().SetText(SpaceCopyText(0, item.text));
    return true;
}

bool Window1::XYZsp2box_ContextualMenuAction(int, const framework::MenuItem& item) {
    platform::Clipboard::get().SetText(SpaceCopyText(1, item.text));
    return false;
}

void Window1::Sp1XYZlist_Open() { readoutListOpens(0); }
void Window1::Sp2XYZlist_Open() { readoutListOpens(1); }
void Window1::Sp1XYZlist_Change() { readoutListChanged(0); }
void Window1::Sp2XYZlist_Change() { readoutListChanged(1); }
void Window1::Sp1LabList_Open() { labListOpens(0); }
void Window1::Sp2LabList_Open() { labListOpens(1); }
void Window1::Sp1LabList_Change() { labListChanged(0); }
void Window1::Sp2LabList_Change() { labListChanged(1); }
void Window1::Sp1D50_Open() { d50Opens(0); }
void Window1::Sp2D50_Open() { d50Opens(1); }
void Window1::Sp1D50_Action() { d50Changed(0); }
void Window1::Sp2D50_Action() { d50Changed(1); }
void Window1::Sp1LabIn_Open() { labInputOpens(0); }
void Window1::Sp2LabIn_Open() { labInputOpens(1); }
void Window1::Sp1LabIn_Action() { labInputChanged(0); }
void Window1::Sp2LabIn_Action() { labInputChanged(1); }
void Window1::Sp1ListBack_Open() { listBackOpens(0); }
void Window1::Sp2ListBack_Open() { listBackOpens(1); }
void Window1::Sp1SpaceList_Open() { spaceListOpens(0); }
void Window1::Sp2SpaceList_Open() { spaceListOpens(1); }
void Window1::Sp1SpaceList_Change() { spaceListChanged(0); }
void Window1::Sp2SpaceList_Change() { spaceListChanged(1); }
void Window1::Sp1IllumBox_Open() { illuminantLabelOpens(0); }
void Window1::Sp2IllumBox_Open() { illuminantLabelOpens(1); }
void Window1::RGBlabelsSp1_Open(int index) { captionOpens(0, index); }
void Window1::RGBlabelsSp2_Open(int index) { captionOpens(1, index); }
void Window1::RGBtitleSp1_Open() { titleOpens(0); }
void Window1::RGBtitleSp2_Open() { titleOpens(1); }
void Window1::Sp1GoLine_Open(int index) { goLineOpens(0, index); }
void Window1::Sp2GoLine_Open(int index) { goLineOpens(1, index); }

}  // namespace tools
