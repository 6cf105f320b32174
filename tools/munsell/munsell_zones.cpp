// The Munsell window's three conversion zones: what each box, arrow and menu
// does with a change (clean, store in the window and the preferences,
// convert), the transfers between the zones, the colour difference and the
// labels and radios that open with the window.

#include "colour/colour_difference.h"
#include "colour/global_variables.h"
#include "colour/input_ranges.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"
#include "framework/user_prompt.h"
#include "shell/number_entry.h"
#include "tools/munsell/munsell_input.h"
#include "tools/munsell/munsell_rows.h"
#include "tools/munsell/munsell_window.h"

#include <QMetaObject>

#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace munsell;

namespace {

const QColor kResultBack(225, 225, 225);

bool containsCustom(const QString& s) { return s.contains(QLatin1String("Custom"), Qt::CaseInsensitive); }

// Selects the whole text once the focus is in; a click's press, which comes
// after the focus, would otherwise put a caret over the selection.
void selectAllNowAndAfterClick(framework::TextField& box) {
    box.selectAll();
    QMetaObject::invokeMethod(
        &box, [&box] { if (box.hasFocus()) box.selectAll(); }, Qt::QueuedConnection);
}

}  // namespace

QString Munsell::DecSepCheck() const { return ::Munsell::DecSepCheck(); }

// ---- driving the zones -----------------------------------------------------------

void Munsell::syncSelections() {
    zones.rgbSpaceIndex = std::max(0, RGBspaceList().ListIndex());
    zones.rgbSpaceText = RGBspaceList().Text();
    zones.illuminSelText = illuminSel().Text();
    zones.hueMenuText = HueMenu().Text();
}

void Munsell::showZone(int zone) {
    if (zone == 1) {
        for (int k = 0; k < 3; ++k) HVC1out(k).SetText(zones.HVC1out[static_cast<size_t>(k)]);
        NaC_label(1).SetText(zones.NaC_label[1]);
        PatchCanvas1().Invalidate();
    } else if (zone == 2) {
        for (int k = 0; k < 3; ++k) HVC2out(k).SetText(zones.HVC2out[static_cast<size_t>(k)]);
        NaC_label(2).SetText(zones.NaC_label[2]);
        PatchCanvas2().Invalidate();
    } else {
        for (int k = 0; k < 3; ++k) {
            RGBout(k).SetText(zones.RGBout[static_cast<size_t>(k)]);
            LabOut(k).SetText(zones.LabOut[static_cast<size_t>(k)]);
        }
        PatchCanvas3().Invalidate();
    }
}

// Until the opening has built the display transform the zones convert
// nothing: the controls' opening restores the inputs first.
void Munsell::RGBprime2HVC() {
    if (!zones.ICCdisplayTransform) return;
    syncSelections();
    ::Munsell::RGBprime2HVC(zones);
}

void Munsell::Lab2HVC() {
    if (!zones.ICCdisplayTransform) return;
    syncSelections();
    ::Munsell::Lab2HVC(zones);
}

void Munsell::Munsell_HVC2Lab() {
    if (!zones.ICCdisplayTransform) return;
    syncSelections();
    // The driver shows zone 3 (its repaint hook) before its automatic input,
    // so the copies read the new results.
    ::Munsell::Munsell_HVC2Lab(zones);
}

void Munsell::Delta_Munsell() {
    const QChar sep = DecSepCheck().at(0);
    for (int j = 0; j < 3; ++j) {
        // The typed L*a*b* as stored: the box's number, held within its
        // range also while it is being typed.
        GV::DLxx(0, j) = zones.LABin[static_cast<size_t>(j)];
        GV::DLxx(1, j) = ReadLocale(LabOut(j).Text(), sep);
    }
    const QString& f = GV::PrefMunsell_DeltaFormula;
    double d = 0;
    if (menus::Stores(f, kDeltaCielab))
        d = GV::CIELAB();
    else if (menus::Stores(f, kDeltaCiede2000))
        d = GV::CIEDE2000();
    DeltaText(2).SetText(CustomFormat(d, 3, sep));
}

// ---- "RGB to Munsell" ---------------------------------------------------------------

void Munsell::RGBspaceList_Open() {
    framework::PopupMenu& list = RGBspaceList();
    const int custom = GV::spaceIDStr.ubound();
    QStringList names;
    for (int r = 0; r < custom; ++r) {
        list.AddRow(GV::spaceIDStr(r));
        names << GV::spaceIDStr(r);
    }
    list.AddRow(QStringLiteral("Custom: ") + GV::spaceIDStr(custom));
    if (containsCustom(GV::PrefMunsell_RGBspace)) {
        list.SetListIndex(list.ListCount() - 1);
        return;
    }
    for (int r = 0; r < names.size(); ++r)
        if (names.at(r).compare(GV::PrefMunsell_RGBspace, Qt::CaseInsensitive) == 0) {
            list.SetListIndex(r);
            return;
        }
    const int srgb = static_cast<int>(names.indexOf(QStringLiteral("sRGB")));
    list.SetListIndex(srgb >= 0 ? srgb : 22);
    std::uniform_int_distribution<int> level(0, 255);
    for (int c = 0; c < 3; ++c) GV::PrefMunsell_RGBin(c) = level(random);
}

void Munsell::RGBspaceList_Change() {
    const QString text = RGBspaceList().Text();
    RGBspaceLabel().SetText(text);
    GV::PrefMunsell_RGBspace = text;
    RGBprime2HVC();
    Munsell_HVC2Lab();
    Delta_Munsell();
}

namespace {
// An R, G or B box takes a whole code of 0 to 255.
constexpr shell::NumberDomain kRgbCodeDomain = shell::DomainOf(inputs::kRgbCode, true);
}  // namespace

void Munsell::RGBbox_Open(int i) {
    static const QColor backs[] = {QColor(0xFF, 0x78, 0x78), QColor(0x5A, 0xD2, 0x5A), QColor(0x9B, 0x9B, 0xFF)};
    framework::TextField& box = RGBbox(i);
    box.SetTextColor(QColor(0, 0, 0));
    box.SetBackColor(backs[i]);
    box.SetBold(true);
    box.SetNumberEntry(true);
    // The domain holds from the start: a paste into a box whose change
    // handler has not run yet is judged as every later edit is.
    shell::SetNumberDomain(box, kRgbCodeDomain);
    box.SetText(text::Format(GV::PrefMunsell_RGBin(i), u"#"));
}

void Munsell::RGBbox_TextChange(int i) {
    const int v = static_cast<int>(
        std::trunc(shell::TakeNumber(RGBbox(i), kRgbCodeDomain, DataInForm(0), DecSepCheck().at(0)).value));
    zones.RGBin[static_cast<size_t>(i)] = v;
    GV::PrefMunsell_RGBin(i) = v;
    RGBprime2HVC();
    Delta_Munsell();
}

void Munsell::RGBbox_GotFocus(int i) { selectAllNowAndAfterClick(RGBbox(i)); }

void Munsell::RGBbox_LostFocus(int i) {
    RGBbox(i).SetAlignment(framework::TextAlign::Center);
    RGBbox(i).deselect();
}

void Munsell::RGBArrows_Up(int i) {
    const int v = static_cast<int>(std::trunc(text::Val(RGBbox(i).Text())));
    RGBbox(i).SetText(v + 1 > 255 ? QStringLiteral("0") : text::Format(v + 1, u"#"));
}

void Munsell::RGBArrows_Down(int i) {
    const int v = static_cast<int>(std::trunc(text::Val(RGBbox(i).Text())));
    RGBbox(i).SetText(v - 1 < 0 ? QStringLiteral("255") : text::Format(v - 1, u"#"));
}

// ---- "L*a*b* to Munsell" --------------------------------------------------------------

namespace {

const QStringList& FixedIlluminants() {
    static const QStringList rows = menus::ShownRows(kIlluminants);
    return rows;
}

}  // namespace

void Munsell::illuminSel_Open() {
    framework::PopupMenu& menu = illuminSel();
    menu.AddRows(FixedIlluminants());
    menu.AddRow(QLatin1String(kCustomIlluminantPrefix) + GV::illuminantIDStr(7, 0));
    if (containsCustom(GV::PrefMunsell_Illuminant)) {
        menu.SetListIndex(menu.ListCount() - 1);
        return;
    }
    for (int r = 0; r < FixedIlluminants().size(); ++r)
        if (FixedIlluminants().at(r).compare(GV::PrefMunsell_Illuminant, Qt::CaseInsensitive) == 0) {
            menu.SetListIndex(r);
            return;
        }
    menu.SetListIndex(2);
    GV::PrefMunsell_LABin(0) = 70.8;
    GV::PrefMunsell_LABin(1) = 0;
    GV::PrefMunsell_LABin(2) = 0;
}

void Munsell::illuminSel_Change() {
    const QString text = illuminSel().Text();
    LabIllumLabel().SetText(QStringLiteral("Illuminant: ") + text);
    GV::PrefMunsell_Illuminant = text;
    Lab2HVC();
    Munsell_HVC2Lab();
    Delta_Munsell();
}

void Munsell::LabBox_Open(int i) {
    LabBox(i).SetNumberEntry(true);
    shell::SetNumberDomain(LabBox(i), [this, i] { return labDomain(i); });  // by the clip option
    LabBox(i).SetBackColor(QColor(0xBE, 0xF0, 0xBE));
    LabBox(i).SetTextColor(QColor(0, 0, 0));
    if (GV::PrefMunsell_Illuminant.isEmpty()) GV::PrefMunsell_LABin(i) = i == 0 ? 70.8 : 0.0;
    LabBox(i).SetText(CustomFormat(GV::PrefMunsell_LABin(i), 3, DecSepCheck().at(0)));
}

shell::NumberDomain Munsell::labDomain(int i) const {
    const bool clip = GV::PrefRGBvsRGB_clipXYZ == QLatin1String("1");
    const inputs::Range r = (clip ? inputs::kMunsellLabClipped : inputs::kMunsellLabOpen)[i];
    return {static_cast<float>(r.low), static_cast<float>(r.high), false};
}

void Munsell::LabBox_TextChange(int i) {
    const double value = shell::TakeNumber(LabBox(i), labDomain(i), DataInForm(-1), DecSepCheck().at(0)).value;
    zones.LABin[static_cast<size_t>(i)] = value;
    GV::PrefMunsell_LABin(i) = value;
    Lab2HVC();
    Delta_Munsell();
}

void Munsell::LabBox_GotFocus(int i) { selectAllNowAndAfterClick(LabBox(i)); }
void Munsell::LabBox_LostFocus(int i) { LabBox(i).deselect(); }

// ---- "Munsell to RGB and L*a*b*" --------------------------------------------------------

double Munsell::chromaLimit() const {
    // Until the family menu has opened it shows its first row, not the stored
    // family: the stored chroma is held to the stored family's maximum.
    if (!hueMenuOpened_ && !GV::PrefMunsell_Hue.isEmpty()) return ::Munsell::ChromaMax(GV::PrefMunsell_Hue);
    return ::Munsell::ChromaMax(HueMenu().Text());
}

void Munsell::HVCbox_Open(int i) {
    static const double firstStart[] = {5.0, 6.5, 12.0};
    auto& v = zones.HVCin[static_cast<size_t>(i)];
    v = GV::PrefMunsell_Hue.isEmpty() ? firstStart[i] : GV::PrefMunsell_HVCin(i);
    HVCbox(i).SetNumberEntry(true);
    shell::SetNumberDomain(HVCbox(i), [this, i] { return hvcDomain(i); });  // the family's largest chroma
    HVCbox(i).SetText(text::Format(v, u"#.0"));
}

void Munsell::HVCbox_TextChange(int i) {
    framework::TextField& box = HVCbox(i);
    if (!box.Enabled()) return;
    struct Depth {
        int& d;
        explicit Depth(int& n) : d(++n) {}
        ~Depth() { --d; }
    } depth(hvcDepth_);
    const QString family = !hueMenuOpened_ && !GV::PrefMunsell_Hue.isEmpty() ? GV::PrefMunsell_Hue : HueMenu().Text();
    // Left, set from code, or typed past the maximum: cleaned and cut to it.
    // Leaving a box whose text needs no cleaning is no change: the mark of a
    // chroma cut as it was typed stays until a box changes.
    const shell::TakenNumber n = shell::TakeNumber(box, hvcDomain(i), DataInForm(1), DecSepCheck().at(0));
    const bool markStays = box.Leaving() && !n.typed && !n.rewritten;
    const double value = n.value;
    const bool cutToMaximum = n.cut == 1;
    if (!markStays) NaC_label(3).SetText(i == 2 && cutToMaximum ? QStringLiteral("MAX for ") + family : QString());
    zones.HVCin[static_cast<size_t>(i)] = value;
    GV::PrefMunsell_HVCin(i) = value;
    Munsell_HVC2Lab();
    Delta_Munsell();
    framework::PopupMenu& menu = HueMenu();
    if (i == 0 && value == 0 && box.Leaving() && hvcDepth_ == 1 && menu.ListIndex() >= 0 && menu.ListIndex() <= 9) {
        // Step 0 of a family is step 10 of the family before it, as the
        // notation writes it (0YR is 10R): the family's change writes the
        // hue box, stores and converts.
        zones.HVCin[0] = 10;
        menu.SetListIndex(menu.ListIndex() == 0 ? 9 : menu.ListIndex() - 1);
    }
}

shell::NumberDomain Munsell::hvcDomain(int i) const {
    const inputs::Range r = i == 0 ? inputs::kMunsellHue : inputs::kMunsellValue;
    return {static_cast<float>(r.low), i < 2 ? static_cast<float>(r.high) : static_cast<float>(chromaLimit()), false};
}

void Munsell::HVCbox_GotFocus(int i) {
    if (HVCbox(i).Enabled()) selectAllNowAndAfterClick(HVCbox(i));
}

void Munsell::HVCbox_LostFocus(int i) { HVCbox(i).deselect(); }

void Munsell::HueMenu_Open() {
    hueMenuOpened_ = true;
    framework::PopupMenu& menu = HueMenu();
    for (int r = 0; r < menu.ListCount(); ++r)
        if (menu.List(r).compare(GV::PrefMunsell_Hue, Qt::CaseInsensitive) == 0) {
            menu.SetListIndex(r);
            return;
        }
    menu.SetListIndex(1);
}

void Munsell::HueMenu_Change() {
    const QString family = HueMenu().Text();
    auto& hvc = zones.HVCin;
    if (family == QLatin1String("N")) {
        HVCbox(0).SetEnabled(false);
        HVCbox(2).SetEnabled(false);
        HVCbox(0).SetText(family);
        HVCbox(2).SetText(text::Format(0.0, u"#.0"));
        HVCarrows(0).SetVisible(false);
        HVCarrows(2).SetVisible(false);
    } else {
        HVCbox(0).SetEnabled(true);
        HVCbox(2).SetEnabled(true);
        // The family's letters make the text change, so the hue box always
        // takes its number again (its cleaning drops them).
        HVCbox(0).SetText(text::Format(hvc[0], hvc[0] == 10 ? u"#" : u"#.0") + family);
        HVCarrows(0).SetVisible(true);
        HVCarrows(2).SetVisible(true);
        if (hvc[1] == 10) {
            hvc[1] = 9;
            HVCbox(1).SetText(text::Format(9.0, u"#.0"));
        }
        HVCbox(2).SetText(text::Format(hvc[2], u"#.0"));
    }
    GV::PrefMunsell_Hue = family;
    Munsell_HVC2Lab();
    Delta_Munsell();
}

void Munsell::HVCarrows_Up(int i) {
    const QChar sep = DecSepCheck().at(0);
    auto& hvc = zones.HVCin;
    const double v = ReadLocale(text::Format(hvc[static_cast<size_t>(i)] + 0.1, u"#.00"), sep);
    hvc[static_cast<size_t>(i)] = v;
    framework::PopupMenu& menu = HueMenu();
    if (i == 0) {
        if (v > 10) {
            menu.SetListIndex(menu.ListIndex() == 9 ? 0 : menu.ListIndex() + 1);
            hvc[0] = 0.1;
        }
    } else if (i == 1) {
        if (v == 10) {
            menu.SetListIndex(menu.ListCount() - 1);
        } else if (v > 10) {
            hvc[1] = 10;
            framework::Beep();
        }
    } else {
        const double max = ::Munsell::ChromaMax(menu.Text());
        if (v > max) {
            hvc[2] = max;
            framework::Beep();
        }
    }
    HVCbox(i).SetText(text::Format(hvc[static_cast<size_t>(i)], u"#.0"));
}

void Munsell::HVCarrows_Down(int i) {
    const QChar sep = DecSepCheck().at(0);
    auto& hvc = zones.HVCin;
    const double v = ReadLocale(text::Format(hvc[static_cast<size_t>(i)] - 0.1, u"-#.00"), sep);
    hvc[static_cast<size_t>(i)] = v;
    framework::PopupMenu& menu = HueMenu();
    bool whole = false;
    if (i == 0) {
        if (v <= 0) {
            menu.SetListIndex(menu.ListIndex() <= 0 ? 9 : menu.ListIndex() - 1);
            hvc[0] = v < 0 ? 9.9 : 10.0;
            whole = v == 0;
        }
    } else if (v < 0) {
        hvc[static_cast<size_t>(i)] = 0;
        framework::Beep();
    }
    HVCbox(i).SetText(text::Format(hvc[static_cast<size_t>(i)], whole ? u"#" : u"#.0"));
}

void Munsell::ResultBox_Open(framework::TextField& box) { box.SetBackColor(kResultBack); }
void Munsell::ResultBox_LostFocus(framework::TextField& box) { box.deselect(); }

// ---- transfers ------------------------------------------------------------------------------

void Munsell::Insert_HVC(const QString& source) {
    QString h, v, c;
    if (source == QLatin1String("RGB")) {
        h = HVC1out(0).Text(), v = HVC1out(1).Text(), c = HVC1out(2).Text();
    } else if (source == QLatin1String("Lab")) {
        h = HVC2out(0).Text(), v = HVC2out(1).Text(), c = HVC2out(2).Text();
    } else {
        static const char* conditions[] = {"SpectrumM0", "SpectrumM1", "SpectrumM2"};
        for (int k = 0; k < 3; ++k)
            if (source == QLatin1String(conditions[k])) h = HVCoutMx(0, k), v = HVCoutMx(1, k), c = HVCoutMx(2, k);
    }
    const NotationInput in = ReadNotation(h, v, c, DecSepCheck().at(0));
    if (in.row) {
        if (in.hue) zones.HVCin[0] = *in.hue;
        framework::PopupMenu& menu = HueMenu();
        // The same family again moves away and back, so the zone takes the
        // new hue number too.
        if (menu.ListIndex() == *in.row) menu.SetListIndex(*in.row > 0 ? *in.row - 1 : *in.row + 1);
        menu.SetListIndex(*in.row);
    }
    zones.HVCin[1] = in.value;
    HVCbox(1).SetText(text::Format(in.value, u"#.0"));
    zones.HVCin[2] = in.chroma;
    HVCbox(2).SetText(text::Format(in.chroma, u"#.0"));
}

void Munsell::Insert_LabRGB() {
    if (AutoInputBox(0).Value())
        for (int j = 0; j < 3; ++j) RGBbox(j).SetText(RGBout(j).Text());
    if (AutoInputBox(1).Value())
        for (int j = 0; j < 3; ++j) LabBox(j).SetText(LabOut(j).Text());
}

void Munsell::AutoInputBox_Action(int i) {
    if (AutoInputBox(i).Value()) Insert_LabRGB();
}

void Munsell::InsertButton_Action(int i) {
    for (int j = 0; j < 3; ++j) {
        if (i == 0)
            RGBbox(j).SetText(RGBout(j).Text());
        else
            LabBox(j).SetText(LabOut(j).Text());
    }
}

void Munsell::CustomRefresh() {
    framework::PopupMenu& list = RGBspaceList();
    const int space = list.ListIndex();
    list.RemoveRow(list.ListCount() - 1);
    list.AddRow(QStringLiteral("Custom: ") + GV::spaceIDStr(GV::spaceIDStr.ubound()));
    list.SetListIndex(space);
    // The kit raises nothing for the row that stays selected; the custom row
    // must convert with the new definition all the same.
    if (space == list.ListCount() - 1) RGBspaceList_Change();

    framework::PopupMenu& menu = illuminSel();
    const int white = menu.ListIndex();
    menu.RemoveRow(menu.ListCount() - 1);
    menu.AddRow(QLatin1String(kCustomIlluminantPrefix) + GV::illuminantIDStr(7, 0));
    menu.SetListIndex(white);
    if (white == menu.ListCount() - 1) illuminSel_Change();
}

// ---- labels and radios ------------------------------------------------------------------------

void Munsell::DeltaText_Open(int i) {
    if (i == 0 || i == 3 || i == 6) {
        // The delta sign as the character itself, at the symbol's 12 px.
        DeltaText(i).SetText(QString(QChar(0x0394)));
        DeltaText(i).SetTextFont(QStringLiteral("SmallSystem"), 12);
    } else if (i == 1) {
        QString& f = GV::PrefMunsell_DeltaFormula;
        if (menus::Stores(f, kDeltaCielab)) {
            DeltaText(1).SetText(QStringLiteral("Eab"));
            return;
        }
        if (!menus::Stores(f, kDeltaCiede2000)) f = menus::Word(kDeltaCiede2000);
        DeltaText(1).SetText(QStringLiteral("Eoo"));
    }
}

void Munsell::NaC_label_Open(int i) { NaC_label(i).SetText(QString()); }

void Munsell::UnitsButton_Open(int i) {
    if (i != 0) return;
    // The choice comes back without being stored again.
    const std::function<void()> keep0 = UnitsButton(0).Action, keep1 = UnitsButton(1).Action;
    UnitsButton(0).Action = nullptr;
    UnitsButton(1).Action = nullptr;
    if (menus::Stores(GV::PrefMunsell_MeasSpace, kUnitsLab))
        UnitsButton(1).SetValue(true);
    else
        UnitsButton(0).SetValue(true);
    UnitsButton(0).Action = keep0;
    UnitsButton(1).Action = keep1;
}

void Munsell::UnitsButton_Action(int i) {
    GV::PrefMunsell_MeasSpace = UnitsButton(i).Caption();
    Munsell_display();
}

void Munsell::MunsellData_Open(int i) {
    MunsellData(i).SetBackColor(kResultBack);
    MunsellData(i).SetText(QString());
}

}  // namespace tools
