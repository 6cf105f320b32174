// The Preferences window's frame and its controls, made from descriptor
// tables in their creation order (three steps), each with its design values
// first and its handlers bound after.

#include "dialogs/preferences/options_window.h"

#include "framework/page_panel.h"
#include "framework/tab_order.h"

namespace dialogs {

using namespace framework;

namespace {

// One control with its design values.
struct Spec {
    char kind;  // B button, T tab panel, C check box, G group box, P popup, L label, N note,
                // R radio, S scroll bar, V value box, X separator, H help label, I list box,
                // A profile text area
    const char* name;
    int index;  // -1: a single control
    const char* text;
    int page;             // 0 the window, 1..4 a page of OptionsTab
    const char* parent;   // a group box, or nullptr
    int left, top, width, height;
    int tab;
    bool on = false;  // check box checked / radio selected at creation
};

// The first step: the two buttons, the tab panel and the first controls of
// the Math, Instrument and RGB vs RGB pages.
const Spec kStep0[] = {
    {'B', "OK", -1, "OK", 0, nullptr, 269, 497, 69, 20, 0},
    {'B', "DefaultOption", 0, "Default-All", 0, nullptr, 44, 497, 94, 20, 1},
    {'T', "OptionsTab", -1, "", 0, nullptr, 17, 14, 361, 474, 2},
    {'C', "gammaOption", -1, "Always use a single parameter gamma (simple gamma)", 2, nullptr, 30, 48, 342, 20, 1},
    {'B', "DefaultOption", 2, "Default", 2, nullptr, 163, 456, 69, 20, 0},
    {'B', "DefaultOption", 3, "Default", 3, nullptr, 163, 456, 69, 20, 0},
    {'G', "GroupBox1", -1, "Display type - Eye-One Display / Eye-One Display2", 3, nullptr, 30, 48, 335, 51, 1},
    {'P', "DisplayTypeSelect", -1, "", 3, "GroupBox1", 70, 69, 253, 20, 2},
    {'B', "DefaultOption", 4, "Default", 4, nullptr, 163, 456, 69, 20, 0},
    {'C', "printOption", -1, "Print data with the graphic in \"RGB vs RGB/Print Graphic...\"", 4, nullptr, 30, 112,
     345, 20, 3, true},
    {'G', "GroupBox2", -1, "Measurement speed - i1Display Pro && Spyder5", 3, nullptr, 30, 176, 335, 51, 3},
    {'P', "MeasSpeedSelect", -1, "", 3, "GroupBox2", 70, 197, 253, 20, 1},
    {'G', "GroupBox3", -1, "Adaptive measurements - i1Pro / i1Pro 2 (XRGA)", 3, nullptr, 30, 240, 335, 72, 4},
    {'N', "StaticText10", -1, "Used for Emission && Ambient Spot measurements only.", 3, "GroupBox3", 33, 293, 329,
     14, 0},
    {'P', "AdaptiveSelect", -1, "", 3, "GroupBox3", 70, 261, 253, 20, 1},
    {'G', "GroupBox4", -1, "Chromatic Adaptation Transform", 2, nullptr, 30, 115, 335, 73, 3},
    {'R', "CAToptionButton", 0, "Bradford", 2, "GroupBox4", 85, 138, 100, 20, 1},
    {'R', "CAToptionButton", 1, "CIECAT02", 2, "GroupBox4", 225, 138, 100, 20, 2, true},
    {'N', "StaticText14", -1, "Used in: \"RGB vs RGB\", \"Munsell\", and \"MI\" tools; display colors.", 2,
     "GroupBox4", 31, 167, 333, 16, 3},
    {'C', "dimOption", -1, "Dim the chromaticity diagram background", 4, nullptr, 30, 48, 345, 20, 1},
    {'C', "LChBorderOption", -1, "Decks L*C*h pad view : Draw borders around patches", 4, nullptr, 30, 200, 345, 20,
     5, true},
    {'C', "ListBorderOption", -1, "Decks List view : Draw borders around patches", 4, nullptr, 30, 168, 345, 20, 4},
    {'C', "hideCanvasOption", -1, "Hide the extra patch displays", 4, nullptr, 30, 80, 345, 20, 2},
    {'G', "LChPadGroup", -1, "L*C*h pad", 4, nullptr, 30, 230, 335, 110, 6},
    {'S', "LChPadScroll", 0, "", 4, "LChPadGroup", 65, 268, 200, 16, 0},
    {'S', "LChPadScroll", 1, "", 4, "LChPadGroup", 65, 314, 200, 16, 1},
    {'V', "DeltaPadBox", -1, "", 4, "LChPadGroup", 306, 263, 40, 22, 2},
    {'L', "LChOptionText", 0, "0", 4, "LChPadGroup", 39, 266, 20, 20, 3},
    {'L', "LChOptionText", 1, "10", 4, "LChPadGroup", 271, 266, 22, 20, 4},
    {'L', "LChPadStatic", 0, " sensitivity (Delta L*, C* or h units)", 4, "LChPadGroup", 45, 248, 240, 20, 5},
};

// The second step: the Color page and the rest of the other three.
const Spec kStep1[] = {
    {'L', "LChPadStatic", 1, "hue search extent (degrees)", 4, "LChPadGroup", 45, 294, 240, 20, 6},
    {'L', "LChOptionText", 2, "5", 4, "LChPadGroup", 39, 313, 20, 20, 7},
    {'L', "LChOptionText", 3, "60", 4, "LChPadGroup", 271, 313, 22, 20, 8},
    {'V', "DeltaExtentBox", -1, "", 4, "LChPadGroup", 306, 309, 40, 22, 9},
    {'G', "GroupBox5", -1, "CIE94/CMC reference mode", 2, nullptr, 30, 201, 335, 87, 4},
    {'R', "DeltaE_refButton", 1, "Reference at Left, Sample at Right", 2, "GroupBox5", 85, 227, 240, 20, 0, true},
    {'R', "DeltaE_refButton", 0, "Reference is mean of both patches", 2, "GroupBox5", 85, 258, 240, 20, 1},
    {'X', "Separator2", -1, "", 4, nullptr, 97, 148, 201, 4, 7},
    {'G', "GroupBox6", -1, "Display type - i1Display Pro", 3, nullptr, 30, 112, 335, 51, 2},
    {'P', "DisplayTypeSelecti1D3", -1, "", 3, "GroupBox6", 70, 133, 253, 20, 0},
    {'H', "ProfileListHelpLabel", -1,
     "Check that the proper color profile is recognized\r\nfor each active monitor. In case of problem, \r\nuse "
     "your OS color management control panel\r\nto assign the correct profile.\r\n(This dialog updates "
     "continuously.)",
     1, nullptr, 39, 54, 316, 80, 6},
    {'I', "ProfileListBox", -1, "#\tProfile name\tFile path", 1, nullptr, 39, 168, 316, 85, 0},
    {'L', "ProfileListLabel", -1, "Display profile", 1, nullptr, 39, 146, 100, 20, 7},
    {'L', "ProfileLabel", -1, "This monitor profile", 1, nullptr, 39, 276, 316, 20, 8},
    {'A', "ProfileTextArea", -1, "", 1, nullptr, 39, 300, 316, 35, 1},
    {'B', "FolderButton", 0, "Open the USER profiles folder", 1, nullptr, 87, 352, 220, 20, 2},
    {'B', "FolderButton", 1, "Open the LOCAL profiles folder", 1, nullptr, 87, 384, 220, 20, 3},
    {'B', "FolderButton", 2, "Open the SYSTEM profiles folder", 1, nullptr, 87, 416, 220, 20, 4},
    {'B', "FolderButton", 3, "Open the Zelvarin profiles folder", 1, nullptr, 87, 448, 220, 20, 5},
    {'C', "clipZeroOption", -1, "Clip \"xyY\" and \"XYZ\" to zero in the \"RGB vs RGB\" tool", 2, nullptr, 30, 80,
     342, 20, 2, true},
    {'G', "GroupBox7", -1, "CRI - CIECAT02 gamut", 2, nullptr, 30, 301, 335, 73, 5},
    {'N', "Label01", -1, "Used for CIECAM02 computation in: TM-30-15, TM-30-20 / CIE 224.", 2, "GroupBox7", 33, 353,
     329, 16, 2},
    {'R', "CIECAT02gamutButton", 0, "Standard (no fix)", 2, "GroupBox7", 85, 324, 120, 20, 0, true},
    {'R', "CIECAT02gamutButton", 1, "Gamut fix", 2, "GroupBox7", 225, 324, 100, 20, 1},
    {'G', "GroupBox8", -1, "Spectral interpolation", 2, nullptr, 30, 387, 335, 51, 6},
    {'R', "InterpolationButton", 1, "Cubic spline", 2, "GroupBox8", 85, 410, 100, 20, 0},
    {'R', "InterpolationButton", 0, "Lagrange", 2, "GroupBox8", 225, 410, 100, 20, 1, true},
    {'G', "GroupBox9", -1, "Adaptive measurements - i1Pro 3", 3, nullptr, 30, 325, 335, 72, 5},
    {'N', "Label02", -1, "Used for Emission && Ambient Spot measurements only.", 3, "GroupBox9", 33, 378, 329, 14, 0},
    {'P', "AdaptiveSelect_i1Pro3", -1, "", 3, "GroupBox9", 70, 346, 253, 20, 1},
};

ControlBase* Make(Options& w, const Spec& s, std::vector<std::pair<ControlBase*, int>>& tabs) {
    const QString name = QLatin1String(s.name);
    const int index = s.index < 0 ? ControlBase::kNoIndex : s.index;
    const QString text = QString::fromUtf8(s.text);
    QWidget* container = nullptr;
    if (s.parent)
        container = w.Ctl<GroupBox>(QLatin1String(s.parent)).Widget();
    else if (s.page > 0)
        container = w.OptionsTab().Page(s.page - 1);
    auto add = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return w.AddControlOn<T>(name, index, container, s.left, s.top, s.width, s.height);
    };
    ControlBase* c = nullptr;
    switch (s.kind) {
    case 'B': {
        auto* b = add(static_cast<PushButton*>(nullptr));
        b->SetCaption(text);
        // The folder buttons take the small font, the others the system font.
        b->SetTextFont(name == QLatin1String("FolderButton") ? QStringLiteral("SmallSystem") : QStringLiteral("System"));
        c = b;
        break;
    }
    case 'T': {
        auto* t = add(static_cast<TabPanel*>(nullptr));
        t->SetTabs({QStringLiteral("Color"), QStringLiteral("Math"), QStringLiteral("Instrument"),
                    QStringLiteral("RGB vs RGB")});
        t->SetTextFont(QStringLiteral("SmallSystem"));
        c = t;
        break;
    }
    case 'C': {
        auto* b = add(static_cast<CheckBox*>(nullptr));
        b->SetCaption(text);
        b->SetValue(s.on);
        b->SetTextFont(QStringLiteral("SmallSystem"));
        c = b;
        break;
    }
    case 'G': {
        auto* g = add(static_cast<GroupBox*>(nullptr));
        // Qt shows a group box caption's "&&" as one "&" itself.
        g->SetCaption(text);
        g->SetTextFont(QStringLiteral("SmallSystem"));
        c = g;
        break;
    }
    case 'P': {
        auto* p = add(static_cast<PopupMenu*>(nullptr));
        p->SetTextFont(QStringLiteral("SmallSystem"));
        c = p;
        break;
    }
    case 'L':
    case 'N':
    case 'H': {
        auto* l = add(static_cast<Label*>(nullptr));
        l->SetText(text);
        l->SetSelectable(false);
        const bool end = name == QLatin1String("LChOptionText");
        if (s.kind == 'N') {
            // The notes' small face, so that they stand on one line.
            l->SetTextFont(QStringLiteral("Tahoma"), 9);
            l->SetMultiline(true);
            l->SetAlignment(TextAlign::Center);
        } else {
            l->SetTextFont(QStringLiteral("SmallSystem"), 0, end);
        }
        if (s.kind == 'H') {
            l->SetMultiline(true);
            l->SetAlignment(TextAlign::Center);
        }
        if (end) {
            l->SetAlignment(s.index == 0 || s.index == 2 ? TextAlign::Right : TextAlign::Left);
            l->SetTransparent(false);
        } else if (name == QLatin1String("LChPadStatic") || name == QLatin1String("ProfileLabel")) {
            l->SetAlignment(TextAlign::Center);
        }
        c = l;
        break;
    }
    case 'R': {
        auto* r = add(static_cast<RadioButton*>(nullptr));
        r->SetCaption(text);
        r->SetTextFont(QStringLiteral("SmallSystem"));
        if (s.on)
            r->SetValue(true);
        c = r;
        break;
    }
    case 'S': {
        auto* b = add(static_cast<ScrollBar*>(nullptr));
        b->SetHorizontal(true);
        b->SetMinimum(0);
        b->SetMaximum(s.index == 0 ? 100 : 55);
        b->SetLineStep(1);
        b->SetPageStep(s.index == 0 ? 10 : 5);
        b->SetValue(s.index == 0 ? 2 : 22);
        b->setTracking(true);
        c = b;
        break;
    }
    case 'V': {
        auto* v = add(static_cast<TextField*>(nullptr));
        v->SetReadOnly(true);
        v->SetAlignment(TextAlign::Center);
        v->SetBackColor(QColor(0xC0, 0xC0, 0xC0));
        v->SetTextFont(QStringLiteral("SmallSystem"));
        v->setFocusPolicy(Qt::NoFocus);
        c = v;
        break;
    }
    case 'X':
        c = add(static_cast<Separator*>(nullptr));
        break;
    case 'I': {
        auto* l = add(static_cast<ListBox*>(nullptr));
        l->SetColumnCount(3);
        l->SetHeadings(text);
        l->SetColumnWidths(QStringLiteral("20,220,500"));
        l->SetGridLines(ListBox::GridStyle::ThinSolid, ListBox::GridStyle::ThinDotted);
        l->SetTextFont(QStringLiteral("SmallSystem"));
        c = l;
        break;
    }
    default: {
        auto* a = add(static_cast<StyledTextArea*>(nullptr));
        a->SetReadOnly(true);
        a->SetBorder(true);
        a->SetScrollBars(false, true);
        a->SetBackColor(QColor(0xFF, 0xFF, 0xFF));
        a->SetTextColor(QColor(0x00, 0x80, 0x00));
        a->SetTextFont(QStringLiteral("SmallSystem"));
        a->setTabChangesFocus(true);
        c = a;
        break;
    }
    }
    tabs.emplace_back(c, s.tab);
    return c;
}

}  // namespace

Options::Options() : Dialog(QStringLiteral("Options")) {}

void Options::Layout() {
    SetTitle(QStringLiteral("Preferences"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(395, 527);
    SetTitleBarButtons(true, false, false);
    SetVisibleWhenCreated(true);
}

void Options::CreateControls() {
    tabIndices_.clear();
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    applyTabOrder();
}

void Options::_CreateControls0() {
    for (const Spec& s : kStep0) {
        ControlBase* c = Make(*this, s, tabIndices_);
        const QString name = QLatin1String(s.name);
        const int i = s.index;
        if (name == QLatin1String("OK")) {
            auto* ok = static_cast<PushButton*>(c);
            ok->SetDefault(true);
            ok->Action = [this] { OK_Action(); };
        } else if (name == QLatin1String("DefaultOption")) {
            static_cast<PushButton*>(c)->Action = [this, i] { DefaultOption_Action(i); };
        } else if (name == QLatin1String("OptionsTab")) {
            static_cast<TabPanel*>(c)->Change = [this] { OptionsTab_Change(); };
        } else if (name == QLatin1String("gammaOption")) {
            c->Open = [this] { gammaOption_Open(); };
            static_cast<CheckBox*>(c)->Action = [this] { gammaOption_Action(); };
        } else if (name == QLatin1String("DisplayTypeSelect")) {
            static_cast<PopupMenu*>(c)->Change = [this] { DisplayTypeSelect_Change(); };
            c->Open = [this] { DisplayTypeSelect_Open(); };
        } else if (name == QLatin1String("printOption")) {
            c->Open = [this] { printOption_Open(); };
            static_cast<CheckBox*>(c)->Action = [this] { printOption_Action(); };
        } else if (name == QLatin1String("MeasSpeedSelect")) {
            static_cast<PopupMenu*>(c)->Change = [this] { MeasSpeedSelect_Change(); };
            c->Open = [this] { MeasSpeedSelect_Open(); };
        } else if (name == QLatin1String("AdaptiveSelect")) {
            static_cast<PopupMenu*>(c)->Change = [this] { AdaptiveSelect_Change(); };
            c->Open = [this] { AdaptiveSelect_Open(); };
        } else if (name == QLatin1String("CAToptionButton")) {
            c->Open = [this] { CAToptionButton_Open(); };
            static_cast<RadioButton*>(c)->Action = [this, i] { CAToptionButton_Action(i); };
        } else if (name == QLatin1String("dimOption")) {
            c->Open = [this] { dimOption_Open(); };
            static_cast<CheckBox*>(c)->Action = [this] { dimOption_Action(); };
        } else if (name == QLatin1String("LChBorderOption")) {
            c->Open = [this] { LChBorderOption_Open(); };
            static_cast<CheckBox*>(c)->Action = [this] { LChBorderOption_Action(); };
        } else if (name == QLatin1String("ListBorderOption")) {
            c->Open = [this] { ListBorderOption_Open(); };
            static_cast<CheckBox*>(c)->Action = [this] { ListBorderOption_Action(); };
        } else if (name == QLatin1String("hideCanvasOption")) {
            c->Open = [this] { hideCanvasOption_Open(); };
            static_cast<CheckBox*>(c)->Action = [this] { hideCanvasOption_Action(); };
        } else if (name == QLatin1String("LChPadScroll")) {
            static_cast<ScrollBar*>(c)->ValueChanged = [this, i] { LChPadScroll_ValueChanged(i); };
            c->MouseWheel = [this, i](int, int, int, int) { return LChPadScroll_MouseWheel(i); };
        }
    }
}

void Options::_CreateControls1() {
    for (const Spec& s : kStep1) {
        ControlBase* c = Make(*this, s, tabIndices_);
        const QString name = QLatin1String(s.name);
        const int i = s.index;
        if (name == QLatin1String("DeltaE_refButton")) {
            c->Open = [this] { DeltaE_refButton_Open(); };
            static_cast<RadioButton*>(c)->Action = [this, i] { DeltaE_refButton_Action(i); };
        } else if (name == QLatin1String("DisplayTypeSelecti1D3")) {
            static_cast<PopupMenu*>(c)->Change = [this] { DisplayTypeSelecti1D3_Change(); };
            c->Open = [this] { DisplayTypeSelecti1D3_Open(); };
        } else if (name == QLatin1String("ProfileListHelpLabel")) {
            c->Open = [this] { ProfileListHelpLabel_Open(); };
        } else if (name == QLatin1String("ProfileListBox")) {
            c->Open = [this] { ProfileListBox_Open(); };
        } else if (name == QLatin1String("FolderButton")) {
            static_cast<PushButton*>(c)->Action = [this, i] { FolderButton_Action(i); };
            c->Open = [this] { FolderButton_Open(); };
        } else if (name == QLatin1String("clipZeroOption")) {
            c->Open = [this] { clipZeroOption_Open(); };
            static_cast<CheckBox*>(c)->Action = [this] { clipZeroOption_Action(); };
        } else if (name == QLatin1String("CIECAT02gamutButton")) {
            static_cast<RadioButton*>(c)->Action = [this, i] { CIECAT02gamutButton_Action(i); };
            c->Open = [this, i] { CIECAT02gamutButton_Open(i); };
        } else if (name == QLatin1String("InterpolationButton")) {
            c->Open = [this, i] { InterpolationButton_Open(i); };
            static_cast<RadioButton*>(c)->Action = [this, i] { InterpolationButton_Action(i); };
        } else if (name == QLatin1String("AdaptiveSelect_i1Pro3")) {
            static_cast<PopupMenu*>(c)->Change = [this] { AdaptiveSelect_i1Pro3_Change(); };
            c->Open = [this] { AdaptiveSelect_i1Pro3_Open(); };
        }
    }
}

void Options::_CreateControls2() {
    AddTimer(QStringLiteral("ProfileCheckTimer"), 200, Timer::Mode::Off)->Action = [this] { ProfileCheckTimer_Action(); };
}

void Options::applyTabOrder() {
    ApplyTabOrder(*this, tabIndices_);
    tabIndices_.clear();
}

int PageOf(const ControlBase& control) { return TabPanelIndex(control); }

}  // namespace dialogs
