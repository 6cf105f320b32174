// Compare and Convert modes, the GUI set-up of each mode, the GO buttons, recalculation of the
// two sides and the window events.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/global_variables.h"
#include "platform/desktop.h"
#include "shell/pictures.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <cmath>
#include "tools/rgb_vs_rgb/window1_guards.h"

namespace GV = GlobalVariables;

namespace tools {

namespace {

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kLabBack(0xBE, 0xF0, 0xBE);
const QColor kLockedBack(0xE1, 0xE1, 0xE1);
// The RGB boxes of the output side of a conversion.
const QColor kOutputBack(0xEB, 0xEB, 0x00);
const QColor kChannelBack[3] = {QColor(0xFF, 0x78, 0x78), QColor(0x5A, 0xD2, 0x5A), QColor(0x9B, 0x9B, 0xFF)};
// The slider captions of a locked side stand this far below their place.
constexpr int kLockedCaptionDrop = 235;

void setPicture(framework::BevelButton& button, const shell::pictures::Picture& picture) {
    button.SetIcon(picture ? picture->Icon() : QIcon());
}

}  // namespace

// ---- input locks ---------------------------------------------------------------

framework::TextField& Window1::rgbBox(int side, int channel) const {
    return side == 0 ? RGBboxSp1(channel) : RGBboxSp2(channel);
}

void Window1::unlockRGB(int side) {
    for (int i = 0; i < 3; ++i) {
        rgbBox(side, i).SetReadOnly(false);
        (side == 0 ? RGBscrollSp1(i) : RGBscrollSp2(i)).SetVisible(true);
        (side == 0 ? RGBlabelsSp1(i + 1) : RGBlabelsSp2(i + 1)).SetTop(static_cast<int>(RGBlabelsTopNominal));
    }
    (side == 0 ? RGBlabelsSp1(0) : RGBlabelsSp2(0)).SetVisible(true);
    (side == 0 ? YscrollSp1() : YscrollSp2()).SetVisible(true);
    for (int i = 0; i < 3; ++i)
        rgbBox(side, i).SetBackColor(kChannelBack[i]);
    for (int i = 0; i < 3; ++i) {
        rgbBox(side, i).SetTextColor(kBlack);
        rgbBox(side, i).SetBold(true);
    }
}

void Window1::lockRGB(int side, const QColor& boxBack) {
    for (int i = 0; i < 3; ++i) {
        framework::TextField& box = rgbBox(side, i);
        box.SetBackColor(boxBack);
        box.SetTextColor(kBlack);
        box.SetBold(false);
        box.SetReadOnly(true);
        (side == 0 ? RGBscrollSp1(i) : RGBscrollSp2(i)).SetVisible(false);
        (side == 0 ? RGBlabelsSp1(i + 1) : RGBlabelsSp2(i + 1))
            .SetTop(static_cast<int>(RGBlabelsTopNominal) + kLockedCaptionDrop);
    }
    (side == 0 ? RGBlabelsSp1(0) : RGBlabelsSp2(0)).SetVisible(false);
    (side == 0 ? YscrollSp1() : YscrollSp2()).SetVisible(false);
}

// ---- modes ---------------------------------------------------------------------

int Window1::sideKind(int side) const { return side == 0 ? GV::space1mode : GV::space2mode; }

void Window1::setSideKind(int side, int kind) {
    (side == 0 ? GV::space1mode : GV::space2mode) = kind;
    setPanelPage(side, kind);
}

void Window1::setPanelPage(int side, int page) {
    framework::PagePanel& panel = side == 0 ? SpacePanel1() : SpacePanel2();
    if (panel.SelectedPanelIndex() == page) {
        // The kit raises Change only on a real change; the window's page
        // handling runs for every page set.
        if (side == 0)
            SpacePanel1_Change();
        else
            SpacePanel2_Change();
        return;
    }
    panel.SetSelectedPanelIndex(page);
}

framework::RadioButton& Window1::mouseRadio(int side) const { return side == 0 ? Sp1RadioButton() : Sp2RadioButton(); }

framework::CheckBox& Window1::labInput(int side) const { return side == 0 ? Sp1LabIn() : Sp2LabIn(); }

void Window1::writeRGBbox(int side, int channel, const QString& text) {
    framework::TextField& box = rgbBox(side, channel);
    if (box.Text() == text) {
        // Unchanged text raises nothing in the kit: the box's handling runs
        // all the same, so a fractional value already shown rounded is stored.
        if (side == 0)
            RGBboxSp1_TextChange(channel);
        else
            RGBboxSp2_TextChange(channel);
        return;
    }
    box.SetText(text);
}

void Window1::writeRGBboxes(int side) {
    auto whole = [side](int c) { return QString::number(static_cast<int64_t>(std::floor(GV::spRGB(side, c) + 0.5))); };
    {
        // The first two boxes only store their values; the third recomputes the side.
        FlagScope<int> several(GV::multiInput, 1, 0);
        writeRGBbox(side, 0, whole(0));
        writeRGBbox(side, 1, whole(1));
    }
    writeRGBbox(side, 2, whole(2));
}

void Window1::refillLab(int side) {
    FlagScope<int> refill(GV::redrawLab, 1, 0);
    GV::SPindex = side;
    displayUpdate();
}

void Window1::recomputeDeck(int side) {
    GV::SPindex = side;
    deckSUB();
    DeltaCalc();
    displayUpdate();
    refreshDiagramPoints(PointFrom::Kind, PointFrom::Kind);
}

void Window1::labelModeButtons(int mode) {
    using namespace shell::pictures;
    framework::BevelButton& button = ModeButton();
    framework::BevelButton& arrow0 = ModeButtonLR(0);
    framework::BevelButton& arrow1 = ModeButtonLR(1);
    if (mode == 0) {
        const bool dim = GV::DIMmode != 0;
        button.SetCaption(QStringLiteral("Compare mode"));
        setPicture(button, dim ? gray_149x21() : white_149x21());
        arrow0.SetCaption(QStringLiteral("==>"));
        setPicture(arrow0, dim ? gray_39x21() : white_39x21());
        arrow1.SetCaption(QStringLiteral("<=="));
        setPicture(arrow1, dim ? gray_39x21() : white_39x21());
        return;
    }
    const bool leftToRight = mode == 1;
    button.SetCaption(QStringLiteral("Convert mode"));
    setPicture(button, yellow_149x21());
    for (framework::BevelButton* arrow : {&arrow0, &arrow1}) {
        arrow->SetCaption(leftToRight ? QStringLiteral("==>") : QStringLiteral("<=="));
        setPicture(*arrow, leftToRight ? yellow_39x21() : orange_39x21());
    }
}

void Window1::lockOutput(int side) {
    if (sideKind(side) == 0) {
        if (GV::InputMode(side) == 1) {
            GV::InputMode(side) = 0;
            disableLab(3 * side);
            GoButtonState(side + 1, false);
            refillLab(side);
        }
        if (side == 0)
            disableRGBsp1(kOutputBack);
        else
            disableRGBsp2(kOutputBack);
        // Disabled first: the check box's handling does nothing for a disabled box.
        labInput(side).SetEnabled(false);
        labInput(side).SetValue(false);
        mouseRadio(side).SetValue(false);
        mouseRadio(side).SetEnabled(false);
    } else {
        if (side == 0)
            resetD1Convert();
        else
            resetD2Convert();
        setSideKind(side, 1);
    }
}

void Window1::releaseOutput(int side, bool toCompare) {
    if (sideKind(side) != 0) {
        if (side == 0)
            resetD1Compare();
        else
            resetD2Compare();
        recomputeDeck(side);
        return;
    }
    if (toCompare) {
        labInput(side).SetEnabled(true);
        if (side == 0)
            enableRGBsp1();
        else
            enableRGBsp2();
        for (int c = 0; c < 3; ++c)
            GV::spCLIP(side, c) = 0;
        writeRGBboxes(side);
        mouseRadio(side).SetEnabled(true);
        if (!mouseRadio(1 - side).isEnabled())
            mouseRadio(side).SetValue(true);
    } else {
        if (side == 0)
            enableRGBsp1();
        else
            enableRGBsp2();
        labInput(side).SetEnabled(true);
        for (int c = 0; c < 3; ++c)
            GV::spCLIP(side, c) = 0;
        mouseRadio(side).SetEnabled(true);
        mouseRadio(side).SetValue(true);
        writeRGBboxes(side);
    }
}

void Window1::recomputeInput(int side) {
    if (sideKind(side) != 0) {
        recomputeDeck(side);
    } else if (GV::InputMode(side) == 0) {
        mouseRadio(side).SetEnabled(true);
        mouseRadio(side).SetValue(true);
        writeRGBboxes(side);
    } else {
        GoButtonState(side + 1, false);
        FlagScope<int> refill(GV::redrawLab, 1, 0);
        GV::SPindex = side;
        displayUpdate();
        LabSUB();
        DeltaCalc();
        displayUpdate();
        refreshDiagramPoints(PointFrom::Kind, PointFrom::Kind);
    }
}

QString Window1::plainNumber(double value) {
    // Fixed-point, never an exponent: "1e-05" would clean to 105.
    QString text = QString::number(value, 'f', 10);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void Window1::initConvert(int mode) {
    labelModeButtons(mode);
    const int out = mode == 1 ? 1 : 0;
    const int in = 1 - out;
    if (out == 0)
        disableRGBsp1(kOutputBack);
    else
        disableRGBsp2(kOutputBack);
    GV::InputMode(out) = 0;
    labInput(out).SetEnabled(false);
    labInput(out).SetValue(false);
    const bool lab = GV::InputMode(in) != 0;
    if (!lab) {
        // Rounded down; the third box's handling computes the window.
        auto whole = [in](int c) { return QString::number(static_cast<int64_t>(std::floor(GV::spRGB(in, c)))); };
        {
            FlagScope<int> several(GV::multiInput, 1, 0);
            writeRGBbox(in, 0, whole(0));
            writeRGBbox(in, 1, whole(1));
        }
        writeRGBbox(in, 2, whole(2));
    } else {
        GoButtonState(in + 1, false);
        {
            FlagScope<int> refill(GV::redrawLab, 1, 0);
            GV::SPindex = in;
            LabSUB();
            DeltaCalc();
            displayUpdate();
            refreshDiagramPoints(PointFrom::Space, PointFrom::Space);
        }
        labInput(in).SetValue(true);
    }
    mouseRadio(out).SetValue(false);
    mouseRadio(out).SetEnabled(false);
    if (lab) {
        mouseRadio(in).SetValue(false);
        mouseRadio(in).SetEnabled(false);
    } else {
        mouseRadio(in).SetValue(true);
    }
}

void Window1::enterCompare() {
    labelModeButtons(0);
    const int in = GV::GUImode == 1 ? 0 : 1;
    GV::GUImode = 0;
    if (sideKind(in) == 0 && GV::InputMode(in) == 1) {
        GoButtonState(in + 1, false);
        refillLab(in);
    }
    releaseOutput(1 - in, true);
}

void Window1::enterConvert(int mode, bool flip) {
    w2().SetFocus();
    const int previous = GV::GUImode;
    GV::GUImode = mode;
    labelModeButtons(GV::GUImode);
    const int out = mode == 1 ? 1 : 0;
    const int in = 1 - out;
    if (flip) {
        // The mode button takes the mouse input from the output side at once, deck or not.
        mouseRadio(out).SetValue(false);
        mouseRadio(out).SetEnabled(false);
    }
    lockOutput(out);
    if (previous == 0)
        recomputeInput(in);
    else
        releaseOutput(in, false);
}

// ---- recalculation ---------------------------------------------------------------

void Window1::refreshDiagramPoints(PointFrom left, PointFrom right) {
    auto point = [](int side, PointFrom from, int component) -> double {
        const bool deck = from == PointFrom::Deck ||
                          (from == PointFrom::Kind && (side == 0 ? GV::space1mode : GV::space2mode) != 0);
        if (deck)
            return side == 0 ? GV::D1xyY(component) : GV::D2xyY(component);
        return GV::xyY(side, component);
    };
    GV::drawdata(1, 3) = static_cast<float>(point(0, left, 0));
    GV::drawdata(1, 4) = static_cast<float>(point(0, left, 1));
    GV::drawdata(2, 3) = static_cast<float>(point(1, right, 0));
    GV::drawdata(2, 4) = static_cast<float>(point(1, right, 1));
    invalidateDiagram();
}

void Window1::recalcSide(int side) {
    const int mode = side == 0 ? GV::space1mode : GV::space2mode;
    auto points = [&](PointFrom own) {
        refreshDiagramPoints(side == 0 ? own : PointFrom::Kind, side == 1 ? own : PointFrom::Kind);
    };
    if (mode != 0) {
        GV::SPindex = side;
        deckSUB();
        DeltaCalc();
        displayUpdate();
        points(PointFrom::Deck);
    } else if (GV::InputMode(side) != 0) {
        // A pending GO is dropped: the boxes are refilled with the side's
        // applied values and the side is recomputed from them.
        GoButtonState(side + 1, false);
        FlagScope<int> refill(GV::redrawLab, 1, 0);
        GV::SPindex = side;
        if (side == 0)
            displaySpace1();
        else
            displaySpace2();
        LabSUB();
        DeltaCalc();
        displayUpdate();
        points(PointFrom::Space);
    } else {
        GV::SPindex = side;
        rgbSUB();
        DeltaCalc();
        displayUpdate();
        points(PointFrom::Space);
    }
}


void Window1::ModeButton_Open() { ModeButton().SetHelpTag(QStringLiteral("Click to flip between Compare and Convert modes")); }

void Window1::ModeButton_Action() {
    if (GV::GUImode == 0)
        enterConvert(1, true);  // always left to right
    else
        enterCompare();
}

void Window1::ModeButtonLR_Open(int index) {
    ModeButtonLR(index).SetHelpTag(QStringLiteral("In Convert mode, click to change the conversion direction"));
}

void Window1::ModeButtonLR_Action(int) {
    // Either button turns the conversion around; in Compare mode nothing happens.
    if (GV::GUImode == 0)
        return;
    w2().SetFocus();
    GV::GUImode = GV::GUImode == 1 ? 2 : 1;
    const int out = GV::GUImode == 1 ? 1 : 0;
    const int in = 1 - out;
    labelModeButtons(GV::GUImode);
    framework::RadioButton& outRadio = mouseRadio(out);
    outRadio.SetValue(false);
    outRadio.SetEnabled(false);
    if (sideKind(out) != 0) {
        if (out == 0)
            resetD1Convert();
        else
            resetD2Convert();
        setSideKind(out, 1);
    } else {
        if (GV::InputMode(out) == 1) {
            GV::InputMode(out) = 0;
            disableLab(3 * out);
            GoButtonState(out + 1, false);
            refillLab(out);
        }
        if (out == 0)
            disableRGBsp1(kOutputBack);
        else
            disableRGBsp2(kOutputBack);
        labInput(out).SetEnabled(false);
        labInput(out).SetValue(false);
    }
    // The new input side, also a deck's hidden space page.
    if (in == 0)
        enableRGBsp1();
    else
        enableRGBsp2();
    labInput(in).SetEnabled(true);
    for (int c = 0; c < 3; ++c)
        GV::spCLIP(in, c) = 0;
    if (sideKind(in) != 0) {
        if (in == 0)
            resetD1Compare();
        else
            resetD2Compare();
        recomputeDeck(in);
    } else {
        framework::RadioButton& inRadio = mouseRadio(in);
        inRadio.SetEnabled(true);
        inRadio.SetValue(true);
        writeRGBboxes(in);
    }
}

void Window1::GoButtonSp1_Open() { GoButtonState(1, false); }

void Window1::GoButtonSp1_Action() { GObuttonPush(0); }

void Window1::GoButtonSp2_Open() { GoButtonState(2, false); }

void Window1::GoButtonSp2_Action() { GObuttonPush(1); }

void Window1::disableLab(int firstBox) {
    for (int i = 0; i < 3; ++i) {
        framework::TextField& box = LabBox(firstBox + i);
        box.SetBackColor(kLockedBack);
        box.SetTextColor(kBlack);
        box.SetReadOnly(true);
    }
    const int side = firstBox == 0 ? 0 : 1;
    RGBsampleGroup(side).SetVisible(false);
    manageMeasCondButtons(side);
    Calibrate(side).SetVisible(false);
    RGB_get(side).SetVisible(false);
    RGB_get(side + 2).SetVisible(false);
    RGB_i1getText(side).SetVisible(false);
    // The instrument key goes to the side that still takes readings, if any.
    if (RGBsampleGroup(0).Visible())
        updateFlags(1, true);
    else if (RGBsampleGroup(1).Visible())
        updateFlags(0, true);
    else
        updateFlags(2, true);
}

void Window1::disableRGBsp1(const QColor& boxBack) { lockRGB(0, boxBack); }

void Window1::disableRGBsp2(const QColor& boxBack) { lockRGB(1, boxBack); }

void Window1::displayUpdate() {
    // In Compare mode only the side just computed; in Convert mode both.
    if (GV::GUImode != 0 || GV::SPindex == 0) {
        if (GV::space1mode != 0)
            displayDeck1();
        else
            displaySpace1();
    }
    if (GV::GUImode != 0 || GV::SPindex == 1) {
        if (GV::space2mode != 0)
            displayDeck2();
        else
            displaySpace2();
    }
    displayCanvas(true);
    DisplayInvalidate();
    displayDelta();
}

void Window1::enableLab(int firstBox) {
    for (int i = 0; i < 3; ++i) {
        framework::TextField& box = LabBox(firstBox + i);
        box.SetReadOnly(false);
        box.SetBackColor(kLabBack);
        box.SetTextColor(kBlack);
    }
    const int side = firstBox == 0 ? 0 : 1;
    RGBsampleGroup(side).SetVisible(true);
    manageMeasCondButtons(side);
    Calibrate(side).SetVisible(true);
    RGB_get(side).SetVisible(true);
    RGB_get(side + 2).SetVisible(true);
    // The instrument key: to this side when both take readings, else to the one that does.
    if (RGBsampleGroup(0).Visible() && RGBsampleGroup(1).Visible())
        updateFlags(side == 0 ? 1 : 0, true);
    else
        updateFlags(RGBsampleGroup(0).Visible() ? 1 : 0, true);
    // The remembered measurement mode, else the first row; a menu without
    // rows keeps no selection.
    framework::PopupMenu& modes = RGB_modeSel(side);
    const QString remembered = side == 0 ? GV::PrefMeasModeSp1 : GV::PrefMeasModeSp2;
    if (modes.ListCount() == 0)
        return;
    int row = 0;
    for (int r = 0; r < modes.ListCount(); ++r)
        if (modes.List(r) == remembered) {
            row = r;
            break;
        }
    modes.SetListIndex(row);
}

void Window1::enableRGBsp1() { unlockRGB(0); }

void Window1::enableRGBsp2() { unlockRGB(1); }

void Window1::GObuttonPush(int side) {
    if (side != 0 && side != 1)
        return;
    if (GV::GObutton(side) != 1)
        return;  // nothing pending
    // Idle first, so that the read-outs refill the side's L*a*b* boxes.
    GoButtonState(side + 1, false);
    for (int c = 0; c < 3; ++c)
        GV::spCLIP(side, c) = 0;
    GV::i1_EmissionCCT2(side) = GV::i1_EmissionCCT2temp(side);
    GV::i1_EmissionLum2(side) = GV::i1_EmissionLum2temp(side);
    FlagScope<int> refill(GV::redrawLab, 1, 0);
    GV::SPindex = side;
    LabSUB();
    DeltaCalc();
    displayUpdate();
    refreshDiagramPoints(side == 0 ? PointFrom::Space : PointFrom::Kind, side == 1 ? PointFrom::Space : PointFrom::Kind);
}

void Window1::GoButtonState(int side, bool pending) {
    const bool left = side == 1;
    framework::BevelButton& button = left ? GoButtonSp1() : GoButtonSp2();
    const int s = left ? 0 : 1;
    if (pending) {
        GV::GObutton(s) = 1;
        button.SetEnabled(true);
        button.SetCaption(QStringLiteral("GO !"));
        setPicture(button, shell::pictures::red_45x21());
    } else {
        GV::GObutton(s) = 0;
        button.SetCaption(QString());
        setPicture(button, shell::pictures::gray_45x21());
        button.SetEnabled(false);
    }
}

void Window1::InitGuiOne() { initConvert(1); }

void Window1::InitGuiTwo() { initConvert(2); }

void Window1::InitGuiZero() {
    using namespace shell::pictures;
    const bool dim = GV::DIMmode != 0;
    ModeButton().SetCaption(QStringLiteral("Compare mode"));
    ModeButtonLR(0).SetCaption(QStringLiteral("==>"));
    ModeButtonLR(1).SetCaption(QStringLiteral("<=="));
    setPicture(ModeButton(), dim ? gray_149x21() : white_149x21());
    setPicture(ModeButtonLR(0), dim ? gray_39x21() : white_39x21());
    setPicture(ModeButtonLR(1), dim ? gray_39x21() : white_39x21());

    // The display choices of the last use; their handlers skip their processing.
    {
        FlagScope<bool> quiet(SetWithoutProcessing, true, false);
        if (GV::PrefRGBvsRGB_D50sp1 == 1)
            Sp1D50().SetValue(true);
        if (GV::PrefRGBvsRGB_D50sp2 == 1)
            Sp2D50().SetValue(true);
        if (GV::PrefRGBvsRGB_LabMenuSp1 == 1 && Sp1LabList().ListCount() > 1)
            Sp1LabList().SetListIndex(1);
        if (GV::PrefRGBvsRGB_LabMenuSp2 == 1 && Sp2LabList().ListCount() > 1)
            Sp2LabList().SetListIndex(1);
    }

    const bool lab0 = GV::InputMode(0) == 1, lab1 = GV::InputMode(1) == 1;
    if (lab0 && lab1) {
        Sp1RadioButton().SetValue(false);
        Sp1RadioButton().SetEnabled(false);
        Sp2RadioButton().SetValue(false);
        Sp2RadioButton().SetEnabled(false);
    } else if (!lab0 && !lab1) {
        Sp1RadioButton().SetValue(true);
        Sp2RadioButton().SetValue(false);
    } else {
        if (lab0) {
            Sp2RadioButton().SetEnabled(true);
            Sp2RadioButton().SetValue(true);
            Sp1RadioButton().SetValue(false);
            Sp1RadioButton().SetEnabled(false);
        }
        if (lab1) {
            Sp1RadioButton().SetEnabled(true);
            Sp1RadioButton().SetValue(true);
            Sp2RadioButton().SetValue(false);
            Sp2RadioButton().SetEnabled(false);
        }
    }

    for (int side = 0; side < 2; ++side) {
        if (GV::InputMode(side) != 0) {
            labInput(side).SetValue(true);
            // Taken as typed input: the side's GO turns pending, then idle again.
            for (int k = 0; k < 3; ++k)
                LabBox(3 * side + k)
                    .SetText(plainNumber(side == 0 ? GV::PrefRGBvsRGB_LABsp1(k) : GV::PrefRGBvsRGB_LABsp2(k)));
            GoButtonState(side + 1, false);
            FlagScope<int> refill(GV::redrawLab, 1, 0);
            GV::SPindex = side;
            LabSUB();
            if (side == 1)
                DeltaCalc();
            displayUpdate();
        } else {
            {
                FlagScope<int> several(GV::multiInput, 1, 0);
                for (int j = 0; j < 3; ++j) {
                    const double level = side == 0 ? GV::PrefRGBvsRGB_RGBsp1(j) : GV::PrefRGBvsRGB_RGBsp2(j);
                    writeRGBbox(side, j, QString::number(static_cast<int64_t>(std::floor(level + 0.5))));
                }
            }
            GV::SPindex = side;
            rgbSUB();
            if (side == 1)
                DeltaCalc();
            displayUpdate();
        }
        if (sideKind(side) > 0) {
            if (side == 0) {
                loadD1Compare();
                recalcLeft();
            } else {
                loadD2Compare();
                recalcRight();
            }
        }
    }
    refreshDiagramPoints(PointFrom::Kind, PointFrom::Kind);
}

void Window1::ModeCompare_set() {
    if (GV::GUImode == 0)
        return;
    enterCompare();
}

void Window1::ModeConvert_LtoR_set() {
    if (GV::GUImode == 1)
        return;
    enterConvert(1, false);
}

void Window1::ModeConvert_RtoL_set() {
    if (GV::GUImode == 2)
        return;
    enterConvert(2, false);
}

void Window1::recalcLeft() { recalcSide(0); }

void Window1::recalcRight() { recalcSide(1); }

void Window1::Event_Activate() { ToolWindowBase::Event_Activate(); }

bool Window1::Event_CancelClose(bool appQuitting) {
    if (GV::RealQuit && LoadDefaultModes)
        LoadDefaultModes();
    return ToolWindowBase::Event_CancelClose(appQuitting);
}

void Window1::keepReadoutsOverProfileCheck(bool redraw) {
    const QString left = GV::space1mode == 0 ? i1_LumCCT(0).Text() : QString();
    const QString right = GV::space2mode == 0 ? i1_LumCCT(1).Text() : QString();
    if (!DisplayProfileChanged()) {
        if (redraw)
            displayCanvas(true);
        return;
    }
    // The profile check recomputed the input sides: the readings shown stay.
    if (GV::space1mode == 0)
        i1_LumCCT(0).SetText(left);
    if (GV::space2mode == 0)
        i1_LumCCT(1).SetText(right);
}

namespace {

// Whether the user can type into `box` once its window shows.
bool TakesTyping(const framework::TextField& box, const QWidget& window) {
    return !box.ReadOnly() && box.isEnabled() && box.isVisibleTo(&window) && (box.focusPolicy() & Qt::TabFocus);
}

}  // namespace

void Window1::Event_Moved() {
    if (Constructed())
        keepReadoutsOverProfileCheck(false);
}

void Window1::Event_Open() {
    GV::InputMode(1) = GV::PrefLabInputSp2 == 1 ? 1 : 0;
    GV::InputMode(0) = GV::PrefLabInputSp1 == 1 ? 1 : 0;
    if (GV::PrefRGBvsRGB_clipXYZ.isEmpty())
        GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("1");
    const int minW = GV::SM_MinHsize > 0 ? GV::SM_MinHsize : Row().width;
    const int minH = GV::SM_MinVsize > 0 ? GV::SM_MinVsize : Row().height;
    SetMinimumContentSize(minW, minH);

    const QRect area = platform::ScreenApi::get().Screen(0).available;
    const WindowSize size = OpenSize(minW, minH, GV::SM_WinHsize, GV::SM_WinVsize, area.width(), area.height());
    {
        FlagScope<bool> quiet(SetWithoutProcessing, true, false);
        SetWidth(size.width);
        SetHeight(size.height);
    }
    // Only a size the user gave it is remembered (Event_Resized): one the
    // screen has no room for stays remembered, and the next screen with room
    // for it gives it back; where there is none, each screen gives the
    // window the size it opens with there.

    if (displayColours.ICCdisplayTransform.isNull()) {
        // As the display profile change reads and names it.
        readWindowProfile();
        setProfileHelpTags();
        ICCdisplayTransform_create();
    }
    SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    Content()->update();

    switch (GV::GUImode) {
    case 0: InitGuiZero(); break;
    case 1: InitGuiOne(); break;
    case 2: InitGuiTwo(); break;
    default: break;
    }
    ToolWindowBase::Event_Open();  // placed clear of the other tools unless the saved layout places it

    // The diagram comes first in the Tab order and takes the focus, but shows
    // no mark of it: the window opens with the focus in the input side's
    // first code box, else in the first box after the diagram that takes
    // typing.
    framework::TextField& first = GV::GUImode == 2 ? RGBboxSp2(0) : RGBboxSp1(0);
    if (TakesTyping(first, *this)) {
        first.setFocus(Qt::TabFocusReason);
        return;
    }
    for (QWidget* w = w2().nextInFocusChain(); w && w != &w2(); w = w->nextInFocusChain())
        if (auto* box = dynamic_cast<framework::TextField*>(w); box && TakesTyping(*box, *this)) {
            box->setFocus(Qt::TabFocusReason);
            return;
        }
}

void Window1::Event_Resized() {
    if (!Constructed())
        return;
    const int minW = GV::SM_MinHsize > 0 ? GV::SM_MinHsize : Row().width;
    const int minH = GV::SM_MinVsize > 0 ? GV::SM_MinVsize : Row().height;
    // Only the user's size is the window's own: one the program gives it to
    // fit a screen (its opening, Arrange, a shortening) is not remembered.
    // The user's width is what the frame was dragged to, the scroll bar of
    // a shortened window included: on a screen with room it shows whole.
    // The scroll bar beside a shortened content takes its place from the
    // least width (framework::WindowCore::SetMinimumContentSize), so that the
    // window narrowed to a small screen fits it whole.
    // A maximised window has the screen's size, not one of its own.
    const bool own = !SizedByCode() && !isMaximized() && !isFullScreen();
    if (Width() + ContentScrollBarWidth() < minW)
        SetWidth(minW - ContentScrollBarWidth());
    else if (own)
        GV::SM_WinHsize = Width() + ContentScrollBarWidth();
    if (Height() < minH)
        SetHeight(minH);
    else if (own)
        GV::SM_WinVsize = Height();
    keepReadoutsOverProfileCheck(true);
}

void Window1::Event_Resizing() { displayCanvas(false); }

QSize Window1::OwnSize() const {
    const int minW = GV::SM_MinHsize > 0 ? GV::SM_MinHsize : Row().width;
    const int minH = GV::SM_MinVsize > 0 ? GV::SM_MinVsize : Row().height;
    const QRect area = platform::ScreenApi::get().Screen(0).available;
    const WindowSize opening = OpenSize(minW, minH, 0, 0, area.width(), area.height());
    return {GV::SM_WinHsize >= minW ? GV::SM_WinHsize : opening.width,
            GV::SM_WinVsize >= minH ? GV::SM_WinVsize : opening.height};
}

WindowSize OpenSize(int minW, int minH, int rememberedW, int rememberedH, int availableW, int availableH) {
    WindowSize s{rememberedW, rememberedH};
    if (s.width < minW || availableW < s.width)
        s.width = availableW > 1023 ? minW + 216 : minW;
    if (s.height < minH || availableH < s.height)
        s.height = availableH > 767 ? minH + 165 : minH;
    return s;
}

}  // namespace tools
