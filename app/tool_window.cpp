/*
 * Describes the tool windows in one table and gives them their shared behaviour. ToolWindowBase
 * keeps a pointer to its row and takes its title, size and Tune button from there. Opening places
 * the window, activating it updates the main window's toolbar, and closing it normally just hides
 * it. The tune mode has no flag of its own: it is read from the button's caption, and both closing
 * and hiding end it.
 */
#include "app/tool_window.h"

#include "app/top_window.h"
#include "colour/global_variables.h"
#include "platform/desktop.h"

#include <QHideEvent>

namespace GV = GlobalVariables;

namespace app {

namespace {

// Gives every tool an accessor of the same signature, so that its address fits into
// ToolRow::instance.
template <class W>
ToolWindowBase& instanceOf() {
    return framework::Instance<W>();
}

template <class W>
ToolWindowBase* existingOf() {
    return framework::ExistingInstance<W>();
}

// Fills a table row. titles needs at least one entry, because Layout() takes the first; an empty
// tune means that the tool has no Tune button.
template <class W>
ToolRow row(const char* cls, const char* button, const char* caption, QStringList titles, int w,
            int h, const char* tune = "", bool resizable = false) {
    ToolRow r;
    r.className = QString::fromLatin1(cls);
    r.buttonName = QString::fromLatin1(button);
    r.caption = QString::fromLatin1(caption);
    r.titles = std::move(titles);
    r.width = w;
    r.height = h;
    r.resizable = resizable;
    r.tuneButton = QString::fromLatin1(tune);
    r.instance = &instanceOf<W>;
    r.existing = &existingOf<W>;
    return r;
}

}  // namespace

const std::vector<ToolRow>& ToolTable() {
    // Built on the first call and constant afterwards, so pointers to its rows stay valid. Filling
    // it only stores the accessors' addresses and creates no window; that matters because the
    // window constructor calls ToolTable() itself. Windows pick their row by number, so the order
    // of the entries counts.
    static const std::vector<ToolRow> table{
        row<Window1>("Window1", "ToolButtonRGB", "RGB vs RGB", {"RGB vs RGB"}, 792, 554, "", true),
        row<Munsell>("Munsell", "ToolButtonMunsell", "Munsell", {"Munsell"}, 580, 560),
        row<CRI>("CRI", "ToolButtonCRI", "CRI", {"CRI", "CRI (Instrument with NO ambient adapter!)"}, 972,
                 714, "CRI_TuneButton"),
        row<Density>("Density", "ToolButtonDensity", "Density", {"Density"}, 580, 540),
        row<FC>("FC", "ToolButtonFC", "DodaDavid",
                {"DodaDavid", "DodaDavid (N.A., i1Pro 2 or 3 not detected!)",
                 "DodaDavid (N.A., i1Pro 2 M2/UV-cut only!)"},
                580, 540),
        row<Graph>("Graph", "ToolButtonGraph", "Graph", {"Graph"}, 580, 540),
        row<ISO3664>("ISO3664", "ToolButtonISO3664", "ISO 3664+", {"ISO 3664+"}, 580, 540, "ISO_TuneButton"),
        row<MI>("MI", "ToolButtonMI", "MI", {"Metamerism Index"}, 580, 540),
        row<RAL>("RAL", "ToolButtonRAL", "RAL Design", {"RAL Design"}, 580, 350),
        row<Whiteness>("Whiteness", "ToolButtonWhiteness", "Whiteness",
                       {"Whiteness", "Whiteness (M0/Ill-A)", "Whiteness (M2/UV-cut)",
                        "Whiteness (M0/Ill-A, M2/UV-cut)"},
                       580, 540),
    };
    return table;
}

const ToolRow* ToolByClass(const QString& className) {
    for (const ToolRow& r : ToolTable())
        if (r.className == className)
            return &r;
    return nullptr;
}

QStringList ToolClassNames() {
    QStringList names;
    for (const ToolRow& r : ToolTable())
        names << r.className;
    return names;
}

// row is an unchecked index into the table, from 0 to 9.
ToolWindowBase::ToolWindowBase(int row)
    : Window(ToolTable()[static_cast<size_t>(row)].className), row_(&ToolTable()[static_cast<size_t>(row)]) {}

int ToolWindowBase::MinimumWidth() const { return Content()->minimumWidth(); }
int ToolWindowBase::MinimumHeight() const { return Content()->minimumHeight(); }

// Null when the row names no Tune button or the control found is not a push button.
framework::PushButton* ToolWindowBase::TuneButton() const {
    if (row_->tuneButton.isEmpty())
        return nullptr;
    return dynamic_cast<framework::PushButton*>(FindControl(row_->tuneButton));
}

bool ToolWindowBase::TuneRunning() const {
    framework::PushButton* b = TuneButton();
    // Any caption other than "Tune" counts as running.
    return b && b->Caption() != QLatin1String("Tune");
}

void ToolWindowBase::Layout() {
    SetTitle(row_->titles.front());
    SetWindowKind(framework::WindowKind::Document);
    // For a resizable tool, which is Window1 alone, the table's size is the lower limit; for the
    // others it is the fixed size.
    if (row_->resizable) {
        SetMinimumContentSize(row_->width, row_->height);
        SetTitleBarButtons(true, true, true);
    } else {
        SetFixedContentSize(row_->width, row_->height);
        SetTitleBarButtons(true, true, false);
    }
    // The framework's default location on the main screen: centred in its work area.
    const QRect area = platform::ScreenApi::get().Screen(0).available;
    // In a work area of 1920 x 1040 at the origin, the 792 x 554 Window1 lands at 564, 243.
    SetBounds(area.left() + (area.width() - row_->width) / 2, area.top() + (area.height() - row_->height) / 2,
              row_->width, row_->height);
}

void ToolWindowBase::CreateControls() {
    // The width leaves a margin of 20 on both sides: 540 in a window 580 wide.
    auto* note = AddControl<framework::Label>(QStringLiteral("StandInNote"), nullptr, 20, 20, row_->width - 40, 40);
    note->SetText(row_->titles.front() + QStringLiteral(" (stand-in: the tool's controls come with its own window)"));
    note->SetTextColor(QColor(96, 96, 96));
    if (!row_->tuneButton.isEmpty()) {
        auto* tune = AddControl<framework::PushButton>(row_->tuneButton, nullptr, 20, 70, 80, 22);
        // TuneRunning() compares with this text, so the two must stay the same.
        tune->SetCaption(QStringLiteral("Tune"));
        // Pressed while the tune mode runs, the button ends it; otherwise it starts it.
        tune->Action = [tune] {
            tune->SetCaption(tune->Caption() == QLatin1String("Tune") ? QStringLiteral("Stop") : QStringLiteral("Tune"));
        };
    }
}

void ToolWindowBase::Event_Open() {
    // A window listed in PrefOpenedWindows is not repositioned here.
    if (!GV::PrefOpenedWindows.contains(row_->className))
        TopWindow::Instance().SetToolPosition(row_->className);
}

void ToolWindowBase::Event_Activate() {
    TopWindow* top = TopWindow::Existing();
    if (!top)
        return;
    Toolbar1& bar = top->ToolbarMain();
    framework::ToolButton* own = bar.ButtonOfTool(row_->className);
    own->SetPushed(true);
    // ToolButtonGraphics follows Window1: enabled here, disabled again when Event_CancelClose()
    // hides that window.
    if (row_->className == QLatin1String("Window1"))
        bar.ToolButtonGraphics.SetEnabled(true);
    top->ToolbarPushOff(own->Caption());
}

// On a real quit the settings are stored and false is returned. Otherwise the window is hidden and
// true is returned, so the same window can be shown again later.
bool ToolWindowBase::Event_CancelClose(bool) {
    if (GV::RealQuit) {
        StoreSettings();
        return false;
    }
    // Done before Hide(): the push sets the caption back to "Tune", so hideEvent() finds nothing
    // running and does not press the button a second time, which would start the mode again.
    if (TuneRunning())
        TuneButton()->Push();
    // Without a main window the toolbar steps are left out, but the window is still hidden.
    TopWindow* top = TopWindow::Existing();
    if (top) {
        top->ToolbarMain().ButtonOfTool(row_->className)->SetPushed(false);
        if (row_->className == QLatin1String("Window1"))
            top->ToolbarMain().ToolButtonGraphics.SetEnabled(false);
    }
    Hide();
    if (top)
        top->ToolbarPushTop();
    return true;
}

void ToolWindowBase::hideEvent(QHideEvent* e) {
    Window::hideEvent(e);
    // Spontaneous hides come from the window system, for example on minimising, and leave the tune
    // mode running. The Constructed() and Closed() tests come first, so the button is not looked
    // up in a window that is half built or already closed.
    if (!e->spontaneous() && Constructed() && !Closed() && TuneRunning())
        TuneButton()->Push();
}

}  // namespace app
