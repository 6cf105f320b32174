#include "tools/dodadavid/fc_window.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/tab_order.h"
#include "framework/rgb_colour.h"
#include "shell/application_utilities.h"
#include "tools/dodadavid/fc_form.h"

#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;
using fc::form::ControlSpec;
using fc::form::Kind;

namespace {

constexpr int kFcRow = 4;

using framework::RgbColour;

TextAlign alignOf(const ControlSpec& c) {
    if (c.flags & fc::form::AlignRight)
        return TextAlign::Right;
    if (c.flags & fc::form::AlignCenter)
        return TextAlign::Center;
    return TextAlign::Default;
}

template <class T>
T* make(WindowCore& w, const ControlSpec& c, QWidget* container) {
    return w.AddControlOn<T>(c.name, c.index, container, c.left, c.top, c.width, c.height);
}

// The control of a descriptor with its design-time settings; no handler yet.
ControlBase* makeControl(WindowCore& w, const ControlSpec& c, QWidget* container) {
    switch (c.kind) {
    case Kind::PushButton: {
        auto* x = make<PushButton>(w, c, container);
        x->SetCaption(c.text);
        return x;
    }
    case Kind::PopupMenu: return make<PopupMenu>(w, c, container);
    case Kind::GroupBox: {
        auto* x = make<GroupBox>(w, c, container);
        x->SetCaption(c.text);
        return x;
    }
    case Kind::RadioButton: {
        auto* x = make<RadioButton>(w, c, container);
        x->SetCaption(c.text);
        if (c.flags & fc::form::Selected)
            x->SetValue(true);
        return x;
    }
    case Kind::TextArea: {
        auto* x = make<TextField>(w, c, container);
        x->SetReadOnly(true);
        x->SetAlignment(alignOf(c));
        x->SetBackColor(RgbColour(c.fill));
        x->SetTextColor(QColor(0, 0, 0));
        return x;
    }
    case Kind::Label: {
        auto* x = make<Label>(w, c, container);
        x->SetText(c.text);
        x->SetAlignment(alignOf(c));
        x->SetMultiline(c.flags & fc::form::Multiline);
        return x;
    }
    case Kind::Oval: {
        auto* x = make<Oval>(w, c, container);
        x->SetFillColor(RgbColour(c.fill));
        x->SetBorderColor(RgbColour(c.border));
        x->SetBorderWidth(c.borderWidth);
        return x;
    }
    case Kind::Line: {
        auto* x = w.AddControlOn<Line>(c.name, c.index, container, 0, 0, 1, 1);
        x->SetLineColor(RgbColour(c.border));
        x->SetLineWidth(c.borderWidth);
        x->SetPoints(c.left, c.top, c.width, c.height);
        return x;
    }
    case Kind::Canvas: {
        auto* x = make<Canvas>(w, c, container);
        x->setFocusPolicy(Qt::NoFocus);
        return x;
    }
    case Kind::Timer: break;
    }
    throw ProgramError(QStringLiteral("The control ") + c.name + QStringLiteral(" has no kind."), 3);
}

}  // namespace

FC::FC() : ToolWindowBase(kFcRow) {}

// ---- the form ------------------------------------------------------------------

void FC::CreateControls() {
    for (int b = 0; b < 3; ++b)
        createBatch(b);
    ApplyTabOrder(*this, tabIndices_);
}

void FC::createBatch(int batch) {
    for (const ControlSpec& c : fc::form::Batches().at(static_cast<size_t>(batch))) {
        if (c.kind == Kind::Timer) {
            AddTimer(c.name, c.period, Timer::Mode::Off)->Action = [this] { FC_Timer_Action(); };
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
        if (c.kind != Kind::Oval && c.kind != Kind::Line && c.kind != Kind::Canvas)
            made->SetTextFont((c.flags & fc::form::Small) ? QStringLiteral("SmallSystem") : QStringLiteral("System"),
                              0, c.flags & fc::form::Bold);
        if (!c.helpTag.isEmpty())
            made->SetHelpTag(c.helpTag);
        bindEvents(*made);
        if (c.tab >= 0)
            tabIndices_.push_back({made, c.tab});
    }
}

void FC::bindEvents(ControlBase& c) {
    const QString n = c.Name();
    const int i = c.Index();
    if (n == QLatin1String("Help")) {
        dynamic_cast<PushButton&>(c).Action = [this] { Help_Action(); };
    } else if (n == QLatin1String("Calibrate")) {
        dynamic_cast<PushButton&>(c).Action = [this] { Calibrate_Action(); };
    } else if (n == QLatin1String("Export")) {
        dynamic_cast<PushButton&>(c).Action = [this] { Export_Action(); };
    } else if (n == QLatin1String("OK")) {
        dynamic_cast<PushButton&>(c).Action = [this] { OK_Action(); };
    } else if (n == QLatin1String("FC_getData")) {
        dynamic_cast<PushButton&>(c).Action = [this, i] { FC_getData_Action(i); };
    } else if (n == QLatin1String("FC_DeltaSel")) {
        auto& p = dynamic_cast<PopupMenu&>(c);
        p.Open = [this] { FC_DeltaSel_Open(); };
        p.Change = [this] { FC_DeltaSel_Change(); };
    } else if (n == QLatin1String("FC_Observer")) {
        auto& r = dynamic_cast<RadioButton&>(c);
        r.Action = [this, i] { FC_Observer_Action(i); };
        r.Open = [this, i] { FC_Observer_Open(i); };
    } else if (n == QLatin1String("FC_data")) {
        c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
            return FC_data_ConstructContextualMenu(i, base, x, y);
        };
        c.ContextualMenuAction = [this, i](const MenuItem& item) { return FC_data_ContextualMenuAction(i, item); };
        c.Open = [this, i] { FC_data_Open(i); };
    } else if (n == QLatin1String("FC_FMIdata")) {
        c.Open = [this, i] { FC_FMIdata_Open(i); };
        c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
            return FC_FMIdata_ConstructContextualMenu(i, base, x, y);
        };
        c.ContextualMenuAction = [this, i](const MenuItem& item) { return FC_FMIdata_ContextualMenuAction(i, item); };
    } else if (n == QLatin1String("FC_FItext")) {
        c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
            return FC_FItext_ConstructContextualMenu(i, base, x, y);
        };
        c.ContextualMenuAction = [this, i](const MenuItem& item) { return FC_FItext_ContextualMenuAction(i, item); };
    } else if (n == QLatin1String("nextFC_flag")) {
        c.MouseDown = [this, i](int x, int y) { return nextFC_flag_MouseDown(i, x, y); };
        c.MouseUp = [this, i](int x, int y) { nextFC_flag_MouseUp(i, x, y); };
        c.MouseEnter = [this, i] { nextFC_flag_MouseEnter(i); };
        c.MouseExit = [this, i] { nextFC_flag_MouseExit(i); };
    } else if (n == QLatin1String("Line1")) {
        c.Open = [this] { Line1_Open(); };
    } else if (n == QLatin1String("Line2")) {
        c.Open = [this] { Line2_Open(); };
    } else if (n == QLatin1String("Line3")) {
        c.Open = [this] { Line3_Open(); };
    } else if (n == QLatin1String("FC_Canvas")) {
        auto& canvas = dynamic_cast<Canvas&>(c);
        canvas.Open = [this] { FC_Canvas_Open(); };
        canvas.Paint = [this](QPainter& g, const QRect&) { FC_Canvas_Paint(g); };
    } else if (n == QLatin1String("FC_PatchText")) {
        c.Open = [this, i] { FC_PatchText_Open(i); };
    }
}

void FC::Help_Action() { GV::OpenHelpManual(); }

void FC::OK_Action() { Close(); }

void FC::setStatus(int s, const QColor& c) {
    FC_status(s).SetFillColor(c);
    FC_status(s).Refresh();
}

// ---- window events ----------------------------------------------------------------

void FC::Event_Open() {
    lastFC_side = 1;
    updateFlags(1, true);
    ToolWindowBase::Event_Open();
    ICCprofile_Name = GV::GetWindowProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(),
                                           Height(), ICCprofile_Display, ICCprofile_DisplayMB);
    setPatchHelpTag();
    ICCdisplayTransform_create();
}

void FC::Event_MouseEnter() {
    FC_Timer().SetRunMode(Timer::Mode::Multiple);
    StopFC_Timer = false;
}

void FC::Event_MouseExit() { StopFC_Timer = true; }

// ---- instrument availability --------------------------------------------------------

void FC::updateFlags(int side, bool force) {
    const fc::Availability a = fc::AvailabilityOf(GV::InstrumentNameInternal, GV::Instrument_UVfilter);
    if (a != fc::Availability::Usable) {
        nextFC_flag(0).SetVisible(false);
        nextFC_flag(1).SetVisible(false);
        nextFlagsStatus[0] = true;
        SetTitle(fc::TitleOf(a));
        Calibrate().SetEnabled(false);
        FC_getData(0).SetEnabled(false);
        FC_getData(1).SetEnabled(false);
        return;
    }
    SetTitle(fc::TitleOf(a));
    Calibrate().SetEnabled(true);
    FC_getData(0).SetEnabled(true);
    FC_getData(1).SetEnabled(true);
    if (flagsLocked && !force)
        return;
    if (side == 0 || side == 1) {
        lastFC_side = side;
        nextFC_flag(0).SetVisible(side == 1);
        nextFC_flag(1).SetVisible(side == 0);
    }
    nextFlagsStatus[0] = nextFC_flag(0).Visible();
    nextFlagsStatus[1] = nextFC_flag(1).Visible();
}

// ---- the instrument port ---------------------------------------------------------------

void FC::pressMeasureButton(const QString& button, int index) {
    if (button == QLatin1String("FC_getData") && (index == 0 || index == 1))
        FC_getData(index).Push();
}

int FC::state(const QString& name) const { return name == QLatin1String("lastFC_side") ? lastFC_side : 0; }

void FC::setState(const QString& name, int value) {
    if (name == QLatin1String("lastFC_side"))
        lastFC_side = value;
}

}  // namespace tools
