#include "tools/whiteness/whiteness_window.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/tab_order.h"
#include "framework/rgb_colour.h"
#include "shell/application_utilities.h"
#include "tools/whiteness/whiteness_form.h"

#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;
using wh::form::ControlSpec;
using wh::form::Kind;

namespace {

constexpr int kWhitenessRow = 9;

using framework::RgbColour;

// Labels are right-aligned unless their descriptor says otherwise.
TextAlign labelAlign(const ControlSpec& c) {
    if (c.flags & wh::form::AlignCenter)
        return TextAlign::Center;
    if (c.flags & wh::form::AlignLeft)
        return TextAlign::Default;
    return TextAlign::Right;
}

template <class T>
T* make(WindowCore& w, const ControlSpec& c, QWidget* container) {
    return w.AddControlOn<T>(c.name, c.index, container, c.left, c.top, c.width, c.height);
}

TextField* makeField(WindowCore& w, const ControlSpec& c, QWidget* container, bool editable) {
    auto* x = make<TextField>(w, c, container);
    x->SetReadOnly(!editable);
    x->SetAlignment(TextAlign::Center);
    x->SetBackColor(editable ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
    x->SetTextColor(QColor(0, 0, 0));
    x->SetLimitText(c.limit);
    x->SetText(c.text);
    return x;
}

// The control of a descriptor with its design-time settings; no handler yet.
ControlBase* makeControl(WindowCore& w, const ControlSpec& c, QWidget* container) {
    switch (c.kind) {
    case Kind::PushButton: {
        auto* x = make<PushButton>(w, c, container);
        x->SetCaption(c.text);
        return x;
    }
    case Kind::Canvas: {
        auto* x = make<Canvas>(w, c, container);
        x->setFocusPolicy(Qt::NoFocus);
        return x;
    }
    case Kind::Label: {
        auto* x = make<Label>(w, c, container);
        x->SetText(wh::Shown(c.text));
        x->SetAlignment(labelAlign(c));
        if (c.fill >= 0)
            x->SetTextColor(RgbColour(c.fill));
        return x;
    }
    case Kind::TextArea: return makeField(w, c, container, false);
    case Kind::NameField: return makeField(w, c, container, true);
    case Kind::PopupMenu: return make<PopupMenu>(w, c, container);
    case Kind::Oval: {
        auto* x = make<Oval>(w, c, container);
        x->SetFillColor(RgbColour(c.fill));
        x->SetBorderColor(RgbColour(c.border));
        x->SetBorderWidth(c.borderWidth);
        return x;
    }
    case Kind::GroupBox: {
        auto* x = make<GroupBox>(w, c, container);
        x->SetCaption(c.text);
        return x;
    }
    case Kind::CheckBox: {
        auto* x = make<CheckBox>(w, c, container);
        x->SetCaption(c.text);
        return x;
    }
    case Kind::RadioButton: {
        auto* x = make<RadioButton>(w, c, container);
        x->SetCaption(c.text);
        if (c.flags & wh::form::Selected)
            x->SetValue(true);
        return x;
    }
    case Kind::Swatch: {
        auto* x = make<RectangleShape>(w, c, container);
        x->SetFillColor(RgbColour(c.fill));
        x->SetBorderWidth(0);
        return x;
    }
    case Kind::Timer: break;
    }
    throw ProgramError(QStringLiteral("The control ") + c.name + QStringLiteral(" has no kind."), 3);
}

}  // namespace

Whiteness::Whiteness() : ToolWindowBase(kWhitenessRow) {}

// ---- the form ------------------------------------------------------------------

void Whiteness::CreateControls() {
    for (int s = 0; s < 3; ++s)
        createStep(s);
    ApplyTabOrder(*this, tabIndices_);
}

void Whiteness::createStep(int step) {
    for (const ControlSpec& c : wh::form::Steps().at(static_cast<size_t>(step))) {
        if (c.kind == Kind::Timer) {
            AddTimer(c.name, c.period, Timer::Mode::Off)->Action = [this] { Wh_Timer_Action(); };
            continue;
        }
        QWidget* container = nullptr;
        if (!c.parent.isEmpty()) {
            ControlBase* parent = FindControl(c.parent);
            if (!parent)
                throw NilObjectError(QStringLiteral("There is no control ") + c.parent + QLatin1Char('.'));
            container = parent->Widget();
        }
        ControlBase* made = makeControl(*this, c, container);
        if (c.kind != Kind::Oval && c.kind != Kind::Swatch && c.kind != Kind::Canvas)
            made->SetTextFont((c.flags & wh::form::System) ? QStringLiteral("System") : QStringLiteral("SmallSystem"),
                              c.fontSize, c.flags & wh::form::Bold);
        if (!c.helpTag.isEmpty())
            made->SetHelpTag(c.helpTag);
        if (c.flags & wh::form::Disabled)
            made->SetEnabled(false);
        if (c.flags & wh::form::Hidden)
            made->SetVisible(false);
        bindEvents(*made);
        if (c.tab >= 0)
            tabIndices_.push_back({made, c.tab});
    }
}

void Whiteness::bindEvents(ControlBase& c) {
    const QString n = c.Name();
    const int i = c.Index();
    auto action = [&c](std::function<void()> f) { dynamic_cast<PushButton&>(c).Action = std::move(f); };
    if (n == QLatin1String("Help")) {
        action([this] { Help_Action(); });
    } else if (n == QLatin1String("Calibrate")) {
        action([this] { Calibrate_Action(); });
    } else if (n == QLatin1String("Export")) {
        action([this] { Export_Action(); });
    } else if (n == QLatin1String("SaveImage")) {
        action([this] { SaveImage_Action(); });
    } else if (n == QLatin1String("OK")) {
        action([this] { OK_Action(); });
    } else if (n == QLatin1String("Wh_getData")) {
        action([this, i] { Wh_getData_Action(i); });
    } else if (n == QLatin1String("Wh_getBacking")) {
        action([this, i] { Wh_getBacking_Action(i); });
    } else if (n == QLatin1String("Wh_loadFilter")) {
        action([this] { Wh_loadFilter_Action(); });
    } else if (n == QLatin1String("Wh_saveFilter")) {
        action([this] { Wh_saveFilter_Action(); });
    } else if (n == QLatin1String("WhCanvas")) {
        auto& canvas = dynamic_cast<Canvas&>(c);
        canvas.Open = [this] { WhCanvas_Open(); };
        canvas.Paint = [this](QPainter& g, const QRect&) { WhCanvas_Paint(g); };
        canvas.MouseMove = [this](int x, int y) { WhCanvas_MouseMove(x, y); };
        canvas.MouseExit = [this] { WhCanvas_MouseExit(); };
        canvas.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
            return WhCanvas_ConstructContextualMenu(base, x, y);
        };
        canvas.ContextualMenuAction = [this](const MenuItem& item) { return WhCanvas_ContextualMenuAction(item); };
    } else if (n == QLatin1String("WhText")) {
        c.Open = [this, i] { WhText_Open(i); };
    } else if (n == QLatin1String("WhData")) {
        c.Open = [this, i] { WhData_Open(i); };
    } else if (n == QLatin1String("WhiteFormSel")) {
        auto& p = dynamic_cast<PopupMenu&>(c);
        p.Open = [this] { WhiteFormSel_Open(); };
        p.Change = [this] { WhiteFormSel_Change(); };
        p.MouseEnter = [this] { WhiteFormSel_MouseEnter(); };
    } else if (n == QLatin1String("WhNextFlag")) {
        c.MouseDown = [this, i](int x, int y) { return WhNextFlag_MouseDown(i, x, y); };
        c.MouseUp = [this, i](int x, int y) { WhNextFlag_MouseUp(i, x, y); };
        c.MouseEnter = [this, i] { WhNextFlag_MouseEnter(i); };
        c.MouseExit = [this, i] { WhNextFlag_MouseExit(i); };
    } else if (n == QLatin1String("WhBackField")) {
        auto& f = dynamic_cast<TextField&>(c);
        f.Open = [this] { WhBackField_Open(); };
        f.TextChange = [this] { WhBackField_TextChange(); };
    } else if (n == QLatin1String("WhFilterButton")) {
        dynamic_cast<RadioButton&>(c).Action = [this, i] { WhFilterButton_Action(i); };
    } else if (n == QLatin1String("WhShowBox")) {
        dynamic_cast<CheckBox&>(c).Action = [this, i] { WhShowBox_Action(i); };
    } else if (n == QLatin1String("PaperWithFilterLabel")) {
        c.Open = [this] { PaperWithFilterLabel_Open(); };
    }
}

// ---- buttons and openings -------------------------------------------------------

void Whiteness::Help_Action() { GV::OpenHelpManual(); }

void Whiteness::OK_Action() { Close(); }

void Whiteness::WhCanvas_Open() {
    WhCanvas().SetDoubleBuffer(true);
    WhCanvas().SetTransparent(true);
}

void Whiteness::WhText_Open(int index) {
    if (index == 11)
        WhText(11).SetTextFont(QStringLiteral("Tahoma"), 9, false);
}

void Whiteness::WhData_Open(int index) { WhData(index).SetBackColor(QColor(0xE1, 0xE1, 0xE1)); }

void Whiteness::PaperWithFilterLabel_Open() {
    PaperWithFilterLabel().SetLeft(Wh_getData(2).Left());
    PaperWithFilterLabel().SetTop(Wh_getData(2).Top() + 1);
}

void Whiteness::setLight(Oval& light, const QColor& c) {
    light.SetFillColor(c);
    light.Refresh();
}

void Whiteness::repaintGraph() {
    WhCanvas().Refresh();
    WhText(10).Refresh();
}

// ---- window events ----------------------------------------------------------------

void Whiteness::Event_Open() {
    updateFlags(0, true);
    if (GV::Wh_UVfilter.ubound() != 35) {
        GV::Wh_filterName = wh::kDefaultFilterName;
        GV::Wh_UVfilter = tessara::Array<double, 1>(35);
        for (int k = 0; k < 36; ++k)
            GV::Wh_UVfilter(k) = wh::DefaultUVfilter()[static_cast<size_t>(k)];
    }
    for (int k = 0; k < 36; ++k)
        WhSpectrum[5][static_cast<size_t>(k)] = GV::Wh_UVfilter(k);
    Wh_CanvasGen(5);
    WhBackField().SetText(GV::Wh_filterName);
    WhBackField().SetTextColor(QColor(0x00, 0xBF, 0x00));
    ToolWindowBase::Event_Open();
}

void Whiteness::Event_MouseEnter() {
    Wh_Timer().SetRunMode(Timer::Mode::Multiple);
    StopWhTimer = false;
}

void Whiteness::Event_MouseExit() { StopWhTimer = true; }

void Whiteness::StoreSettings() { GV::ST_GUI_Wh = QString::number(WhiteFormSel().ListIndex()); }

// ---- the instrument port ---------------------------------------------------------------

void Whiteness::pressMeasureButton(const QString& button, int index) {
    if (button == QLatin1String("Wh_getData") && index >= 0 && index <= 2)
        Wh_getData(index).Push();
}

int Whiteness::state(const QString& name) const {
    return name == QLatin1String("lastWh_button") ? lastWh_button : 0;
}

void Whiteness::setState(const QString& name, int value) {
    if (name == QLatin1String("lastWh_button"))
        lastWh_button = value;
}

}  // namespace tools
