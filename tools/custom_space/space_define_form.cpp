// The form of the custom RGB space dialog: 65 controls in three creation
// steps, each control built from its row (make, register, design values),
// then its events bound by name.

#include "framework/tab_order.h"
#include "tools/custom_space/space_define.h"

namespace tools {

using namespace framework;

namespace {

enum Flag : unsigned {
    kReadOnly = 1u << 0,
    kCentred = 1u << 1,
    kRight = 1u << 2,
    kNoTabStop = 1u << 3,
    kSelected = 1u << 4,
    kSystemFont = 1u << 5,
};

// One control of the form with its design values, in creation order.
struct Spec {
    char kind;  // P push button, M popup menu, L label, A message area, T tab panel, C canvas,
                // G group box, F text field, R radio button
    const char* name;
    int index;           // -1: a single control
    const char* parent;  // nullptr: the window; "1", "2": a page of the tab panel; else a group box
    int left, top, width, height;
    const char* caption;
    unsigned flags;
    int tab;
    unsigned background = 0;  // 0xRRGGBB + 1, 0 for none
    int limit = 0;
    int fontSize = 0;
};

constexpr unsigned kWhite = 0xFFFFFF + 1;
constexpr unsigned kGrey = 0xC0C0C0 + 1;

// Buttons, diagrams, the space group and the first illuminant controls.
const Spec kStep0[] = {
    {'P', "OK", -1, nullptr, 13, 464, 70, 20, "OK", kSystemFont, 0},
    {'P', "Cancel", -1, nullptr, 95, 464, 69, 20, "Cancel", kSystemFont, 9},
    {'P', "Revert", -1, nullptr, 176, 464, 69, 20, "Revert", kSystemFont, 10},
    {'P', "Export", -1, nullptr, 266, 464, 117, 20, "Export to file...", kSystemFont, 11},
    {'M', "TemplateSel", -1, nullptr, 521, 12, 160, 20, "", 0, 6},
    {'L', "StaticText1", 15, nullptr, 13, 353, 60, 20, "Message:", 0, 15},
    {'A', "Message", -1, nullptr, 13, 373, 201, 67, "", 0, 16},
    {'L', "StaticText1", 20, nullptr, 416, 12, 100, 20, "Space template:", kRight, 17},
    {'T', "TabPanel1", -1, nullptr, 398, 65, 318, 384, "", 0, 7},
    {'C', "CIE", -1, "1", 399, 100, 314, 347, "", 0, 0},
    {'C', "gammaWin", -1, "2", 399, 100, 314, 347, "", 0, 1},
    {'M', "gammaDisplay", -1, nullptr, 521, 39, 160, 20, "", 0, 8},
    {'L', "StaticText1", 21, nullptr, 416, 39, 100, 20, "Gamma display:", kRight, 18},
    {'P', "SaveProfileButton", -1, nullptr, 430, 464, 100, 20, "Save profile", kSystemFont, 14},
    {'L', "StaticText1", 0, nullptr, 540, 464, 50, 20, "Save as:", kRight, 19},
    {'R', "ExtensionButton", 0, nullptr, 595, 464, 44, 20, ".icc", kSelected, 12},
    {'R', "ExtensionButton", 1, nullptr, 640, 464, 44, 20, ".icm", 0, 13},
    {'G', "SpaceGroup", -1, nullptr, 13, 7, 370, 60, "Space", 0, 1},
    {'F', "spaceName", -1, "SpaceGroup", 218, 30, 153, 20, "", kCentred, 1, kWhite, 22},
    {'L', "StaticText1", 1, "SpaceGroup", 173, 30, 40, 20, "name:", kRight, 2},
    {'M', "spaceSel", -1, "SpaceGroup", 25, 30, 140, 20, "", 0, 0},
    {'G', "IlluminantGroup", -1, nullptr, 13, 78, 370, 94, "Illuminant", 0, 2},
    {'M', "illuminSel", -1, "IlluminantGroup", 25, 101, 81, 20, "", 0, 0},
    {'F', "illuminDesc", 0, "IlluminantGroup", 25, 142, 81, 20, "", kCentred, 1, kWhite, 6},
    {'F', "illuminInfo", 0, "IlluminantGroup", 115, 142, 57, 20, "", kCentred, 2, kWhite},
    {'F', "illuminInfo", 1, "IlluminantGroup", 177, 142, 57, 20, "", kCentred, 3, kWhite},
    {'P', "PushButton1", -1, "IlluminantGroup", 302, 142, 69, 20, "More...", 0, 4, 0, 0, 12},
    {'L', "StaticText1", 2, "IlluminantGroup", 25, 124, 81, 18, "name", kCentred, 5},
    {'F', "illuminInfo", 2, "IlluminantGroup", 239, 142, 57, 20, "", kReadOnly | kNoTabStop | kCentred, 6, kGrey},
    {'L', "StaticText1", 17, "IlluminantGroup", 115, 124, 57, 18, "x", kCentred, 7},
};

// The rest of the illuminant group, the primaries and most of the gamma group.
const Spec kStep1[] = {
    {'L', "StaticText1", 18, "IlluminantGroup", 177, 124, 57, 18, "y", kCentred, 8},
    {'L', "StaticText1", 19, "IlluminantGroup", 239, 124, 57, 18, "z", kCentred, 9},
    {'F', "illuminDesc", 1, "IlluminantGroup", 115, 101, 256, 20, "", kReadOnly | kCentred, 10, kGrey},
    {'G', "PrimariesGroup", -1, nullptr, 13, 186, 200, 159, "Primaries", 0, 3},
    {'M', "primariesSel", -1, "PrimariesGroup", 29, 209, 170, 20, "", 0, 0},
    {'F', "primaryInfo", 0, "PrimariesGroup", 37, 255, 54, 20, "", kCentred, 1, kWhite},
    {'F', "primaryInfo", 1, "PrimariesGroup", 94, 255, 54, 20, "", kCentred, 2, kWhite},
    {'F', "primaryInfo", 3, "PrimariesGroup", 37, 285, 54, 20, "", kCentred, 3, kWhite},
    {'F', "primaryInfo", 4, "PrimariesGroup", 94, 285, 54, 20, "", kCentred, 4, kWhite},
    {'F', "primaryInfo", 6, "PrimariesGroup", 37, 315, 54, 20, "", kCentred, 5, kWhite},
    {'F', "primaryInfo", 7, "PrimariesGroup", 94, 315, 54, 20, "", kCentred, 6, kWhite},
    {'L', "StaticText1", 3, "PrimariesGroup", 38, 233, 52, 18, "x", kCentred, 7},
    {'L', "StaticText1", 4, "PrimariesGroup", 95, 233, 52, 18, "y", kCentred, 8},
    {'L', "StaticText1", 5, "PrimariesGroup", 152, 233, 52, 18, "z", kCentred, 9},
    {'L', "StaticText1", 6, "PrimariesGroup", 16, 255, 20, 20, "R", kCentred, 10},
    {'L', "StaticText1", 7, "PrimariesGroup", 16, 285, 20, 20, "G", kCentred, 11},
    {'L', "StaticText1", 8, "PrimariesGroup", 16, 315, 20, 20, "B", kCentred, 12},
    {'F', "primaryInfo", 2, "PrimariesGroup", 151, 255, 54, 20, "", kReadOnly | kNoTabStop | kCentred, 13, kGrey},
    {'F', "primaryInfo", 5, "PrimariesGroup", 151, 285, 54, 20, "", kReadOnly | kNoTabStop | kCentred, 14, kGrey},
    {'F', "primaryInfo", 8, "PrimariesGroup", 151, 315, 54, 20, "", kReadOnly | kNoTabStop | kCentred, 15, kGrey},
    {'G', "gammaGroup", -1, nullptr, 228, 186, 155, 256, "Gamma", 0, 4},
    {'F', "gammaInfo", 0, "gammaGroup", 300, 242, 72, 20, "", kCentred, 1, kWhite},
    {'F', "gammaInfo", 1, "gammaGroup", 300, 272, 72, 20, "", kCentred, 2, kWhite},
    {'F', "gammaInfo", 2, "gammaGroup", 300, 302, 72, 20, "", kCentred, 3, kWhite},
    {'F', "gammaInfo", 3, "gammaGroup", 300, 331, 72, 20, "", kCentred, 4, kWhite},
    {'F', "gammaSimpleInv", -1, "gammaGroup", 280, 382, 72, 20, "", kCentred, 5, kWhite},
    {'L', "StaticText1", 11, "gammaGroup", 241, 242, 50, 20, "offset:", 0, 7},
    {'L', "StaticText1", 12, "gammaGroup", 241, 272, 50, 20, "gamma:", 0, 8},
    {'L', "StaticText1", 13, "gammaGroup", 241, 302, 54, 20, "transition:", 0, 9},
    {'L', "StaticText1", 14, "gammaGroup", 241, 332, 50, 20, "slope:", 0, 10},
};

// The last labels of the gamma group, the simple gamma and the curve menu.
const Spec kStep2[] = {
    {'L', "StaticText1", 16, "gammaGroup", 263, 358, 80, 20, "simple gamma", kCentred, 11},
    {'L', "StaticText1", 9, "gammaGroup", 255, 382, 20, 20, "1 /", kRight, 12},
    {'L', "StaticText1", 10, "gammaGroup", 255, 412, 20, 20, "=", kCentred, 13},
    {'F', "gammaSimple", -1, "gammaGroup", 280, 412, 72, 20, "", kReadOnly | kNoTabStop | kCentred, 6, kGrey},
    {'M', "gammaSel", -1, "gammaGroup", 233, 209, 145, 20, "", 0, 0},
};

QColor ColourOf(unsigned v) { return QColor::fromRgb(static_cast<QRgb>(v - 1)); }

// Makes one control with its design values; its handlers are bound after.
ControlBase* Make(SpaceDefine& w, const Spec& s) {
    const QString name = QLatin1String(s.name);
    const int index = s.index < 0 ? ControlBase::kNoIndex : s.index;
    const QString caption = QString::fromUtf8(s.caption);
    ControlBase* c = nullptr;
    QWidget* container = nullptr;
    if (s.parent && (s.parent[0] == '1' || s.parent[0] == '2'))
        container = w.TabPanel1().Page(s.parent[0] - '1');
    else if (s.parent)
        container = w.Ctl<GroupBox>(QLatin1String(s.parent)).Widget();
    auto add = [&]<class T>(T*) { return w.AddControlOn<T>(name, index, container, s.left, s.top, s.width, s.height); };
    switch (s.kind) {
    case 'P': {
        auto* p = add(static_cast<PushButton*>(nullptr));
        p->SetCaption(caption);
        c = p;
        break;
    }
    case 'M':
        c = add(static_cast<PopupMenu*>(nullptr));
        break;
    case 'L': {
        auto* l = add(static_cast<Label*>(nullptr));
        l->SetText(caption);
        l->SetAlignment(s.flags & kRight ? TextAlign::Right : s.flags & kCentred ? TextAlign::Center : TextAlign::Left);
        l->SetSelectable(false);
        c = l;
        break;
    }
    case 'A': {
        // The message area: several centred lines, bold pale yellow on black.
        auto* l = add(static_cast<Label*>(nullptr));
        l->SetMultiline(true);
        l->SetAlignment(TextAlign::Center);
        l->SetTextColor(QColor(0xFF, 0xFF, 0x80));
        l->SetTransparent(false);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::black);
        l->setPalette(p);
        l->setFrameShape(QFrame::Box);
        c = l;
        break;
    }
    case 'T': {
        auto* t = add(static_cast<TabPanel*>(nullptr));
        t->SetTabs({QStringLiteral("CIE 1931"), QStringLiteral("Gamma")});
        c = t;
        break;
    }
    case 'C': {
        auto* v = add(static_cast<Canvas*>(nullptr));
        v->setFocusPolicy(Qt::NoFocus);
        c = v;
        break;
    }
    case 'G': {
        auto* g = add(static_cast<GroupBox*>(nullptr));
        g->SetCaption(caption);
        c = g;
        break;
    }
    case 'F': {
        auto* f = add(static_cast<TextField*>(nullptr));
        f->SetAlignment(TextAlign::Center);
        f->SetReadOnly(s.flags & kReadOnly);
        f->SetLimitText(s.limit);
        if (s.background)
            f->SetBackColor(ColourOf(s.background));
        c = f;
        break;
    }
    default: {
        auto* r = add(static_cast<RadioButton*>(nullptr));
        r->SetCaption(caption);
        if (s.flags & kSelected)
            r->SetValue(true);
        c = r;
        break;
    }
    }
    if (s.kind != 'T' && s.kind != 'C')
        c->SetTextFont(s.flags & kSystemFont ? QStringLiteral("System") : QStringLiteral("SmallSystem"), s.fontSize,
                       s.kind == 'A');
    if (s.flags & kNoTabStop)
        c->Widget()->setFocusPolicy(Qt::ClickFocus);
    return c;
}

}  // namespace

const std::vector<std::pair<QString, int>>& SpaceDefine::Sets() {
    static const std::vector<std::pair<QString, int>> sets{
        {QStringLiteral("StaticText1"), 22}, {QStringLiteral("ExtensionButton"), 2},
        {QStringLiteral("illuminDesc"), 2},  {QStringLiteral("illuminInfo"), 3},
        {QStringLiteral("primaryInfo"), 9},  {QStringLiteral("gammaInfo"), 4},
    };
    return sets;
}

void SpaceDefine::Layout() {
    SetTitle(QStringLiteral("Custom RGB space"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(725, 500);
    SetTitleBarButtons(true, false, false);
    SetVisibleWhenCreated(true);
    // Over the window that opened it.
    PlaceOverFrontWindow();
}

void SpaceDefine::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    applyTabOrder();
}

namespace {

template <std::size_t N>
void Build(SpaceDefine& w, const Spec (&rows)[N], std::vector<std::pair<ControlBase*, int>>& tabs,
           const std::function<void(ControlBase&, const QString&, int)>& bind) {
    for (const Spec& s : rows) {
        ControlBase* c = Make(w, s);
        tabs.emplace_back(c, s.tab);
        bind(*c, QLatin1String(s.name), s.index);
    }
}

}  // namespace

void SpaceDefine::_CreateControls0() {
    Build(*this, kStep0, tabs_, [this](ControlBase& c, const QString& n, int i) { bindHandlers(c, n, i); });
}

void SpaceDefine::_CreateControls1() {
    Build(*this, kStep1, tabs_, [this](ControlBase& c, const QString& n, int i) { bindHandlers(c, n, i); });
}

void SpaceDefine::_CreateControls2() {
    Build(*this, kStep2, tabs_, [this](ControlBase& c, const QString& n, int i) { bindHandlers(c, n, i); });
}

void SpaceDefine::applyTabOrder() { ApplyTabOrder(*this, tabs_); }

}  // namespace tools
