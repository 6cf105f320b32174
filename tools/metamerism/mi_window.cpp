#include "tools/metamerism/mi_window.h"

#include "colour/global_variables.h"
#include "framework/tab_order.h"
#include "framework/rgb_colour.h"
#include "shell/application_utilities.h"
#include "shell/display_colours.h"
#include "tools/metamerism/mi_form.h"


namespace GV = GlobalVariables;

namespace tools {

using mi::form::ControlSpec;
using mi::form::Kind;

namespace {

constexpr int kMiRow = 7;

using framework::RgbColour;

framework::TextAlign alignOf(const ControlSpec& c) {
    if (c.flags & mi::form::AlignRight)
        return framework::TextAlign::Right;
    if (c.flags & mi::form::AlignLeft)
        return framework::TextAlign::Left;
    return framework::TextAlign::Center;
}

template <class T>
T* make(framework::WindowCore& w, const ControlSpec& c, QWidget* container) {
    return w.AddControlOn<T>(c.name, c.index, container, c.left, c.top, c.width, c.height);
}

// Makes the control of a descriptor with its settings; no handler is bound yet.
framework::ControlBase* makeControl(framework::WindowCore& w, const ControlSpec& c, QWidget* container) {
    using namespace framework;
    switch (c.kind) {
    case Kind::PushButton: {
        auto* x = make<PushButton>(w, c, container);
        x->SetCaption(c.text);
        x->SetCancel(c.flags & mi::form::Cancel);
        return x;
    }
    case Kind::PopupMenu: return make<PopupMenu>(w, c, container);
    case Kind::GroupBox: {
        auto* x = make<GroupBox>(w, c, container);
        x->SetCaption(c.text);
        return x;
    }
    case Kind::Oval: {
        auto* x = make<Oval>(w, c, container);
        x->SetFillColor(RgbColour(c.colour));
        x->SetBorderColor(RgbColour(c.border));
        x->SetBorderWidth(c.borderWidth);
        x->setFocusPolicy(Qt::NoFocus);
        return x;
    }
    case Kind::Label: {
        auto* x = make<Label>(w, c, container);
        x->SetText(c.text);
        x->SetAlignment(alignOf(c));
        x->SetTextColor(c.colour >= 0 ? RgbColour(c.colour) : QColor(0, 0, 0));
        x->SetMultiline(c.flags & mi::form::Multiline);
        return x;
    }
    case Kind::Separator: return make<Separator>(w, c, container);
    case Kind::RadioButton: {
        auto* x = make<RadioButton>(w, c, container);
        x->SetCaption(c.text);
        if (c.flags & mi::form::Selected)
            x->SetValue(true);
        return x;
    }
    case Kind::TextArea: {
        // A read-only, single-line read-out.
        auto* x = make<TextField>(w, c, container);
        x->SetReadOnly(true);
        x->SetAlignment(TextAlign::Center);
        x->SetBackColor(QColor(0xC0, 0xC0, 0xC0));
        x->SetTextColor(c.colour >= 0 ? RgbColour(c.colour) : QColor(0, 0, 0));
        return x;
    }
    case Kind::Canvas: {
        auto* x = make<Canvas>(w, c, container);
        x->setFocusPolicy(Qt::NoFocus);
        return x;
    }
    case Kind::Line: {
        auto* x = w.AddControlOn<Line>(c.name, c.index, container, 0, 0, 1, 1);
        x->SetLineColor(QColor(0, 0, 0));
        x->SetLineWidth(1);
        x->SetPoints(c.left, c.top, c.width, c.height);
        return x;
    }
    case Kind::Timer: break;
    }
    throw framework::ProgramError(QStringLiteral("The control ") + c.name + QStringLiteral(" has no kind."), 3);
}

}  // namespace

MI::MI() : ToolWindowBase(kMiRow) {}

MI::~MI() = default;

// ---- the form ----------------------------------------------------------------

void MI::CreateControls() {
    for (int step = 0; step < 3; ++step)
        createStep(step);
    framework::ApplyTabOrder(*this, tabIndices_);
}

void MI::createStep(int step) {
    for (const ControlSpec& c : mi::form::Steps().at(static_cast<size_t>(step))) {
        if (c.kind == Kind::Timer) {
            framework::Timer* t = AddTimer(c.name, c.period, framework::Timer::Mode::Off);
            if (c.name == QLatin1String("MI_Timer"))
                t->Action = [this] { MI_Timer_Action(); };
            else if (c.name == QLatin1String("DropTimer"))
                t->Action = [this] { DropTimer_Action(); };
            else
                t->Action = [this] { DropTimerAmbient_Action(); };
            continue;
        }
        QWidget* container = nullptr;
        if (!c.parent.isEmpty()) {
            framework::ControlBase* parent = FindControl(c.parent);
            if (!parent)
                throw framework::NilObjectError(QStringLiteral("There is no control ") + c.parent + QLatin1Char('.'));
            container = parent->Widget();
        }
        framework::ControlBase* made = makeControl(*this, c, container);
        made->SetTextFont((c.flags & mi::form::System) ? QStringLiteral("System") : QStringLiteral("SmallSystem"), 0,
                          c.flags & mi::form::Bold);
        if (c.flags & mi::form::Disabled)
            made->SetEnabled(false);
        if (!c.helpTag.isEmpty())
            made->SetHelpTag(c.helpTag);
        bindEvents(*made);
        if (c.tab >= 0)
            tabIndices_.push_back({made, c.tab});
    }
}

// Binds the handlers of a control by its name, each element to the same
// handlers with its own index.
void MI::bindEvents(framework::ControlBase& control) {
    using namespace framework;
    const QString& n = control.Name();
    const int i = control.Index();
    auto is = [&n](const char* name) { return n == QLatin1String(name); };
    if (auto* b = dynamic_cast<PushButton*>(&control)) {
        if (is("Help"))
            b->Action = [] { GV::OpenHelpManual(); };
        else if (is("Calibrate"))
            b->Action = [this] { Calibrate_Action(); };
        else if (is("Export"))
            b->Action = [this] { MI_export(); };
        else if (is("OK"))
            b->Action = [this] { Close(); };
        else if (is("MI_getData"))
            b->Action = [this, i] { MI_getData_Action(i); };
        else if (is("MI_getAMBIENT")) {
            b->Action = [this, i] { MI_getAMBIENT_Action(i); };
            b->Open = [this, i] { MI_getAMBIENT_Open(i); };
        } else if (is("MI_loadAMBIENT")) {
            b->Action = [this, i] { MI_loadAMBIENT_Action(i); };
            b->Open = [this, i] { MI_loadAMBIENT_Open(i); };
        } else if (is("MI_saveAMBIENT"))
            b->Action = [this, i] { MI_saveAMBIENT_Action(i); };
        else if (is("MI_loadData")) {
            b->Open = [this, i] { MI_loadData_Open(i); };
            b->Action = [this, i] { MI_loadData_Action(i); };
        } else if (is("SaveMeas"))
            b->Action = [this] { MI_SaveMeas(); };
        return;
    }
    if (auto* p = dynamic_cast<PopupMenu*>(&control)) {
        if (is("MI_illuminSel")) {
            p->Change = [this, i] { MI_illuminSel_Change(i); };
            p->Open = [this, i] { MI_illuminSel_Open(i); };
        } else if (is("MI_illuminCII")) {
            p->Open = [this] { MI_illuminCII_Open(); };
            p->Change = [this] { MI_illuminCII_Change(); };
        } else if (is("MI_DeltaSel")) {
            p->Open = [this] { MI_DeltaSel_Open(); };
            p->Change = [this] { MI_DeltaSel_Change(); };
        }
        return;
    }
    if (auto* r = dynamic_cast<RadioButton*>(&control)) {
        if (is("MI_Observer")) {
            r->Action = [this, i] { MI_Observer_Action(i); };
            r->Open = [this, i] { MI_Observer_Open(i); };
        } else if (is("MeasCondButton"))
            r->Action = [this, i] { MeasCondButton_Action(i); };
        return;
    }
    if (auto* t = dynamic_cast<TextField*>(&control)) {
        if (is("MI_dataMI")) {
            t->ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
                return MI_dataMI_ConstructContextualMenu(base, x, y);
            };
            t->ContextualMenuAction = [this](const MenuItem& item) { return MI_dataMI_ContextualMenuAction(item); };
            t->Open = [this] { MI_dataMI_Open(); };
        } else if (is("MI_data")) {
            t->ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                return MI_data_ConstructContextualMenu(i, base, x, y);
            };
            t->ContextualMenuAction = [this, i](const MenuItem& item) { return MI_data_ContextualMenuAction(i, item); };
            t->Open = [this, i] { MI_data_Open(i); };
        } else if (is("MI_dataSMI")) {
            t->ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                return MI_dataSMI_ConstructContextualMenu(i, base, x, y);
            };
            t->ContextualMenuAction = [this, i](const MenuItem& item) {
                return MI_dataSMI_ContextualMenuAction(i, item);
            };
            t->Open = [this, i] { MI_dataSMI_Open(i); };
        }
        return;
    }
    if (auto* l = dynamic_cast<Label*>(&control)) {
        if (is("MI_GenText")) {
            // The two ambient read-outs open empty; the other labels keep their design text.
            l->Open = [l, i] {
                if (i == 0 || i == 1)
                    l->SetText(QString());
            };
        } else if (is("MI_PatchText")) {
            l->Open = [l] { l->SetText(QString()); };
        } else if (is("MI_CIIText")) {
            l->ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                return MI_CIIText_ConstructContextualMenu(i, base, x, y);
            };
            l->ContextualMenuAction = [this, i](const MenuItem& item) {
                return MI_CIIText_ContextualMenuAction(i, item);
            };
        }
        return;
    }
    if (auto* o = dynamic_cast<Oval*>(&control)) {
        if (is("nextMI_flag")) {
            o->MouseDown = [this, i](int x, int y) { return nextMI_flag_MouseDown(i, x, y); };
            o->MouseUp = [this, i](int x, int y) { nextMI_flag_MouseUp(i, x, y); };
            o->MouseEnter = [this, i] { nextMI_flag_MouseEnter(i); };
            o->MouseExit = [this, i] { nextMI_flag_MouseExit(i); };
        }
        return;
    }
    if (auto* c = dynamic_cast<Canvas*>(&control)) {
        c->Paint = [this](QPainter& g, const QRect&) { MI_Canvas_Paint(g); };
        c->Open = [this] { MI_Canvas_Open(); };
        return;
    }
    if (auto* line = dynamic_cast<Line*>(&control)) {
        // The end points again, as designed.
        if (is("Line1"))
            line->Open = [line] { line->SetPoints(213, 262, 224, 262); };
        else if (is("Line2"))
            line->Open = [line] { line->SetPoints(371, 262, 382, 262); };
    }
}

// ---- opening, closing, the display profile ---------------------------------------

void MI::Event_Open() {
    lastMI_side = 1;
    updateFlags(1, true);
    ToolWindowBase::Event_Open();
    ICCprofile_Name = GV::GetWindowProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(),
                                           Height(), ICCprofile_Display, ICCprofile_DisplayMB);
    setCanvasHelpTag();
    ICCdisplayTransform_create();
    setCiiNote();
}

void MI::StoreSettings() {
    auto two = [](int row) {
        QString s = QString::number(row);
        return s.size() < 2 ? QStringLiteral("0") + s : s;
    };
    GV::ST_GUI_MI = (MI_Observer(0).Value() ? QStringLiteral("0") : QStringLiteral("1")) +
                    QString::number(MI_DeltaSel().ListIndex()) + two(MI_illuminSel(0).ListIndex()) +
                    two(MI_illuminSel(1).ListIndex());
}

void MI::setCanvasHelpTag() {
    MI_Canvas().SetHelpTag(shell::DisplayColours::HelpTagFor(ICCprofile_Name, u"\r\n"));
}

void MI::setCiiNote() {
    framework::Label& note = MI_GenText(13);
    if (GV::PrefRGBvsRGB_CAT.compare(QLatin1String("Bradford"), Qt::CaseInsensitive) == 0) {
        note.SetTextColor(Red());
        note.SetText(QStringLiteral("Color Inconstancy Index. CIECAT02 recomm., Bradford selected!"));
    } else {
        note.SetTextColor(QColor(0, 0, 0));
        note.SetText(QStringLiteral("Color Inconstancy Index. Recommended ref. illum.: D65."));
    }
}

void MI::ICCdisplayTransform_create() {
    colour::MakeDisplayTransformsOrNone(ICCprofile_Display, ICCdisplayTransform, ICCproofingTransform);
}

bool MI::DisplayProfileChanged() {
    const QString before = ICCprofile_Name;
    ICCprofile_Name = GV::GetWindowProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(),
                                           Height(), ICCprofile_Display, ICCprofile_DisplayMB);
    if (ICCprofile_Name == before)
        return false;
    setCanvasHelpTag();
    ICCdisplayTransform_create();
    MI_CIIcompute(0);
    MI_CIIcompute(1);
    return true;
}

// ---- the pointer -----------------------------------------------------------------

void MI::Event_MouseEnter() {
    MI_Timer().SetRunMode(framework::Timer::Mode::Multiple);
    StopMI_Timer = false;
}

void MI::Event_MouseExit() { StopMI_Timer = true; }

// ---- the instrument port ------------------------------------------------------------

void MI::pressMeasureButton(const QString& button, int index) {
    if (button == QLatin1String("MI_getData") && (index == 0 || index == 1))
        MI_getData(index).Push();
}

int MI::state(const QString& name) const { return name == QLatin1String("lastMI_side") ? lastMI_side : 0; }

void MI::setState(const QString& name, int value) {
    if (name == QLatin1String("lastMI_side"))
        lastMI_side = value;
}

}  // namespace tools
