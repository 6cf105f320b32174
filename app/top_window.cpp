#include "app/top_window.h"

#include "app/menu_commands.h"
#include "shell/application_utilities.h"
#include "app/instrument_link.h"

#include "app/app_startup.h"
#include "app/menu_bar.h"
#include "shell/pictures.h"
#include "app/preferences_file.h"
#include "app/table_viewers.h"
#include "app/tool_table.h"
#include "app/top_window_form.h"
#include "shell/main_window_host.h"
#include "platform/seam.h"
#include "app/window_layout.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/aside_syncs.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "framework/stacking.h"
#include "framework/system_opener.h"
#include "framework/timer_restart.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "framework/work_area.h"
#include "instruments/info/instrument_info.h"
#include "platform/desktop.h"
#include "tools/cri/cri_export_files.h"

#include <QFileInfo>
#include <QLayout>
#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace GV = GlobalVariables;
using framework::ToolButton;
using framework::WindowCore;
using framework::WindowList;

namespace app {

namespace {

// The windows of the window list, back-most first, as they stand now: the
// walks below hide or close windows, which reorders the list itself.
std::vector<QPointer<QWidget>> windowsBackToFront() {
    const WindowList& list = WindowList::instance();
    std::vector<QPointer<QWidget>> out;
    for (int i = list.WindowCount() - 1; i >= 0; --i)
        out.emplace_back(qobject_cast<QWidget*>(list.Window(i)));
    return out;
}

std::vector<QRect> availableAreas() {
    const platform::ScreenApi& screens = platform::ScreenApi::get();
    std::vector<QRect> areas;
    for (int i = 0; i < screens.ScreenCount(); ++i)
        areas.push_back(screens.Screen(i).available);
    return areas;
}

// A window's frame with its content at `at`: the part that shows, title bar,
// borders, menu bar and toolbars included.
QRect OuterAt(const framework::WindowCore& w, QPoint at) {
    return QRect(at, QSize(w.ShownContentWidth(), w.ShownContentHeight())).marginsAdded(w.AroundContent());
}

}  // namespace

// ---- toolbar ------------------------------------------------------------

Toolbar1::Toolbar1(QWidget* parent)
    : framework::Toolbar(parent),
      ToolButtonRGB(add("ToolButtonRGB", ToolButton::Kind::Toggle, "RGB vs RGB", "Compare_Icon")),
      ToolButtonTables(add("ToolButtonTables", ToolButton::Kind::DropDown, "Tables", "Tables_Icon")),
      ToolButtonGraphics(add("ToolButtonGraphics", ToolButton::Kind::DropDown, "Graphics", "GraphicData_Icon")),
      ToolButtonMunsell((add("ToolSep1", ToolButton::Kind::Separator),
                         add("ToolButtonMunsell", ToolButton::Kind::Toggle, "Munsell", "Munsell_Icon"))),
      ToolButtonCRI((add("ToolSep2", ToolButton::Kind::Separator),
                     add("ToolButtonCRI", ToolButton::Kind::Toggle, "CRI", "CRI_Icon"))),
      ToolButtonDensity((add("ToolItem2", ToolButton::Kind::FlexibleSpace),
                         add("ToolButtonDensity", ToolButton::Kind::Toggle, "Density", "Density_Icon"))),
      ToolButtonFC((add("ToolItem3", ToolButton::Kind::FlexibleSpace),
                    add("ToolButtonFC", ToolButton::Kind::Toggle, "DodaDavid", "FMI_Icon"))),
      ToolButtonGraph((add("ToolItem4", ToolButton::Kind::FlexibleSpace),
                       add("ToolButtonGraph", ToolButton::Kind::Toggle, "Graph", "Graph_Icon"))),
      ToolButtonISO3664((add("ToolItem5", ToolButton::Kind::FlexibleSpace),
                         add("ToolButtonISO3664", ToolButton::Kind::Toggle, "ISO 3664+", "ISO3664_Icon"))),
      ToolButtonMI((add("ToolItem6", ToolButton::Kind::FlexibleSpace),
                    add("ToolButtonMI", ToolButton::Kind::Toggle, "MI", "MI_Icon"))),
      ToolButtonRAL((add("ToolItem7", ToolButton::Kind::FlexibleSpace),
                     add("ToolButtonRAL", ToolButton::Kind::Toggle, "RAL Design", "RALDesign_Icon"))),
      ToolButtonWhiteness((add("ToolItem8", ToolButton::Kind::FlexibleSpace),
                           add("ToolButtonWhiteness", ToolButton::Kind::Toggle, "Whiteness", "Whiteness_Icon"))),
      ToolButtonHelp((add("ToolSep3", ToolButton::Kind::Separator),
                      add("ToolButtonHelp", ToolButton::Kind::Push, "Help", "Help_Icon"))) {
    setObjectName(QStringLiteral("ToolbarMain"));
    setIconSize(QSize(32, 32));
    ToolButtonGraphics.SetEnabled(false);
}

ToolButton& Toolbar1::add(const char* name, ToolButton::Kind kind, const char* caption, const char* picture) {
    ToolButton& b = Append(QString::fromLatin1(name), kind, QString::fromLatin1(caption));
    if (picture) {
        // A picture that does not load leaves the button without an icon.
        if (auto p = shell::pictures::ByName(QString::fromLatin1(picture)))
            b.SetIcon(p->Icon());
    }
    return b;
}

ToolButton* Toolbar1::ButtonOfTool(const QString& className) const {
    const ToolRow* row = ToolByClass(className);
    return row ? Item(row->buttonName) : nullptr;
}

// ---- form ---------------------------------------------------------------

// The content scrolls sideways on a screen narrower than the window.
TopWindow::TopWindow() : Window(QStringLiteral("TopWindow"), framework::ContentScrolling::Yes) { BindShell(); }

// ---- the shell's main-window host ---------------------------------------

namespace {

// The main window as the tool windows reach it. A tool opening creates the
// main window when there is none; everything else leaves it alone.
class TopWindowHost final : public shell::MainWindowHost {
public:
    void SetToolPosition(const QString& className) override { TopWindow::Instance().SetToolPosition(className); }
    void ToolActivated(const QString& className) override {
        TopWindow* top = TopWindow::Existing();
        if (!top)
            return;
        Toolbar1& bar = top->ToolbarMain();
        ToolButton* own = bar.ButtonOfTool(className);
        own->SetPushed(true);
        if (className == QLatin1String("Window1"))
            bar.ToolButtonGraphics.SetEnabled(true);
        top->ToolbarPushOff(own->Caption());
        top->ToolWasActivated(className);
    }
    void ToolReleased(const QString& className) override {
        TopWindow* top = TopWindow::Existing();
        if (!top)
            return;
        top->ToolbarMain().ButtonOfTool(className)->SetPushed(false);
        if (className == QLatin1String("Window1"))
            top->ToolbarMain().ToolButtonGraphics.SetEnabled(false);
    }
    void ToolbarPushTop() override {
        if (TopWindow* top = TopWindow::Existing())
            top->ToolbarPushTop();
    }
    framework::Timer* TimerTools() override {
        TopWindow* top = TopWindow::Existing();
        return top ? top->FindTimer(QStringLiteral("TimerTools")) : nullptr;
    }
    framework::PopupMenu* InstrumentList() override {
        TopWindow* top = TopWindow::Existing();
        return top ? dynamic_cast<framework::PopupMenu*>(top->FindControl(QStringLiteral("InstrumentList"))) : nullptr;
    }
    void updatePeripheralGUI() override {
        if (TopWindow* top = TopWindow::Existing())
            top->updatePeripheralGUI();
    }
    void manageNextFlagsMaster(const QString& title) override { InstrumentLink::manageNextFlagsMaster(title); }
    void updateFlagsMaster() override { InstrumentLink::updateFlagsMaster(); }
    void detach_DLL(const QString& instrument) override {
        if (TopWindow* top = TopWindow::Existing())
            top->detach_DLL(instrument);
    }
    void ToolFramed(const QString&) override {
        if (TopWindow* top = TopWindow::Existing())
            top->RestoredWindowFramed();
    }
};

}  // namespace

void BindMainWindowHost() {
    static TopWindowHost host;
    if (!platform::Seam<shell::MainWindowHost>::overridden())
        platform::Seam<shell::MainWindowHost>::install(&host);
}

framework::PopupMenu& TopWindow::InstrumentList() const {
    return Ctl<framework::PopupMenu>(QStringLiteral("InstrumentList"));
}

framework::Label& TopWindow::WP_LumCCT() const { return Ctl<framework::Label>(QStringLiteral("WP_LumCCT")); }

void TopWindow::Layout() {
    // The program's one menu bar, installed before the settings.
    MenuBar1::Instance().AttachTo(*this);
    SetTitle(QStringLiteral("Zelvarin Tessara"));
    SetWindowKind(framework::WindowKind::Document);
    SetFixedContentSize(936, 64);
    SetTitleBarButtons(true, true, false);
    SetVisibleWhenCreated(true);
}

void TopWindow::CreateControls() {
    using framework::form::On;
    namespace form = framework::form;
    const auto steps = top_form::Steps();
    const form::Handlers handlers{
        On<framework::PushButton>("InfoButton",
                                  [this](framework::PushButton& b) { b.Action = [this] { InfoButton_Action(); }; }),
        On<framework::PopupMenu>("InstrumentList",
                                 [this](framework::PopupMenu& p) {
                                     p.Open = [this] { InstrumentList_Open(); };
                                     p.Change = [this] { InstrumentList_Change(); };
                                 }),
        On<framework::Label>("WP_LumCCT", [this](framework::Label& l) { l.Open = [this] { WP_LumCCT_Open(); }; }),
    };
    form::CheckHandlers(steps, handlers);
    const form::FormHooks hooks{.handlers = handlers,
                                .timer = form::TimerActions({{QStringLiteral("TimerTools"), [this] { TimerTools_Action(); }}})};
    static const form::FormStyle style;
    form::TabIndices tabIndices;  // none: the panel keeps the order its controls are made in
    form::BuildStep(*this, steps[0], style, hooks, tabIndices);
    toolbar_ = new Toolbar1(this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->Action = [this](ToolButton& item) { ToolbarMain_Action(item); };
    toolbar_->DropDownMenuAction = [this](ToolButton& item, const framework::MenuItem& chosen) {
        ToolbarMain_DropDownMenuAction(item, chosen);
    };
    form::BuildStep(*this, steps[1], style, hooks, tabIndices);
    framework::SetRestartAction(TimerTools(), [] { InstrumentLink::DropKeyPressedMeanwhile(); });
    if (layout())
        layout()->activate();
}

void TopWindow::WP_LumCCT_Open() { WP_LumCCT().SetText(QString()); }

// The instrument information window, made anew and shown modally.
void TopWindow::InfoButton_Action() { instruments::info::ShowInstrumentInfo(); }

void TopWindow::detach_DLL(const QString& instrument) { InstrumentLink::detach_DLL(*this, instrument); }
void TopWindow::TimerTools_Action() { InstrumentLink::TimerTools_Action(*this); }
void TopWindow::InstrumentList_Open() { InstrumentLink::InstrumentList_Open(*this); }
void TopWindow::InstrumentList_Change() { InstrumentLink::InstrumentList_Change(*this); }
void TopWindow::updatePeripheralGUI() { InstrumentLink::updatePeripheralGUI(*this); }
void TopWindow::manageNextFlagsMaster(const QString& title) { InstrumentLink::manageNextFlagsMaster(title); }
void TopWindow::updateFlagsMaster() { InstrumentLink::updateFlagsMaster(); }

// ---- events -------------------------------------------------------------

void TopWindow::Event_Open() {
    ToolbarMain_Open();
    SetTitle(GV::winCaption);
    ProgramStartLayout();
}

bool TopWindow::Event_CancelClose(bool) {
    auto closeOthers = [this] {
        for (const QPointer<QWidget>& w : windowsBackToFront())
            if (w && w != this)
                if (WindowCore* core = WindowCore::Of(w))
                    core->Close();
    };
    // From the point of no return on, no key of the instrument is read: the
    // driver is released below, and the key poll would tick inside the
    // exit's message boxes and ask the released driver.
    auto stopKeyPoll = [this] { TimerTools().SetRunMode(framework::Timer::Mode::Off); };
    if (GV::RealQuit) {
        stopKeyPoll();
        closeOthers();
        detach_DLL(InstrumentList().Text());
        return false;
    }
    const bool tools = WindowList::instance().WindowCount() > 1;
    if (tools) {
        framework::CautionDialog ask;
        ask.actionCaption = QStringLiteral("Exit");
        ask.icon = framework::PromptIcon::Caution;
        ask.alternateCaption = QString();
        ask.cancelCaption = framework::StandardCancelCaption();
        ask.message = QStringLiteral("Do you really want to close the program?");
        ask.explanation = QStringLiteral("Tool data will not be saved automatically!");
        ask.title = QStringLiteral("Tessara");
        framework::Beep();
        if (framework::ShowCaution(ask) != framework::PromptButton::Action)
            return true;
    }
    // The saves still behind the windows end on the screen before anything
    // closes (the progress window names each file). A Cancel there is a
    // "do not exit", as in a window's close: the program and its windows
    // stay as they are, and the saves go on behind them.
    if (!framework::SaveQueue::WaitFor(nullptr, this))
        return true;
    if (tools) {
        // How many of the visible tool windows stand behind the main window,
        // and whether a start would find that place without being told.
        // The order as the window manager stacks the windows: a click on the
        // title bar of the window that has the keyboard raises it untold.
        framework::FollowWindowManagerOrder();
        std::vector<ToolWindowBase*> shown;
        int behind = 0;
        const layout::ScreenLayout now = layoutNow(shown, behind);
        const int place = layout::MainWindowPlace(now, availableAreas());
        // The same where the tool windows between that place and its own
        // lie nowhere on the main window.
        bool derived = Minimized() || place == behind;
        if (!derived && place >= 0) {
            const auto from = now.toolsBackToFront.begin() + std::min(place, behind);
            const auto to = now.toolsBackToFront.begin() + std::max(place, behind);
            derived = std::none_of(from, to, [&now](const QRect& r) { return r.intersects(now.main); });
        }
        ToolsClose();
        GV::RealQuit = true;
        closeOthers();
        const WindowCore* front = WindowCore::Of(qobject_cast<QWidget*>(WindowList::instance().Window(0)));
        if (!front)
            front = this;
        const QString left = QLatin1Char(',') + QString::number(front->Left());
        const QString top = QLatin1Char(',') + QString::number(front->Top());
        // The main window's place in the stacking order is an entry of its
        // own among the tool windows' (a start reads the first of its
        // entries as that place) where the start would not derive it; its
        // entry last stands as before.
        if (!derived)
            layout::RecordMainPlace(GV::PrefOpenedWindows, GV::PrefOpenWinLeft, GV::PrefOpenWinTop, behind, left,
                                    top);
        GV::PrefOpenedWindows += QStringLiteral(",TopWindow");
        GV::PrefOpenWinLeft += left;
        GV::PrefOpenWinTop += top;
    }
    // The file is written while the driver is released and the pause runs:
    // its wait for the disk (a second or more on a busy one) overlaps the
    // pause. Every other window goes from the screen at once; the main
    // window stays until the file is whole and a failure has been told, so
    // the saving window and the message stand over it, and the program
    // ends as it goes.
    PreferencesSave save = PreferencesFile::BeginSave(false);
    // A sync that outlasts the pause is seen until the program ends: the
    // progress window names the settings file. It cannot be stopped (the
    // settings are written whole), so its Cancel is greyed.
    framework::ProgressRun settling(this, QStringLiteral("File"),
                                    framework::SaveQueue::SavingText(save.Path()));
    settling.NoCancel();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != this)
            w->hide();
    stopKeyPoll();
    detach_DLL(InstrumentList().Text());
    platform::Sleeper::get().SleepMs(300);
    // The save, and what the program's end waits for beyond it (the first
    // start's files synced aside, an export's threads still closing their
    // scratch files): waited for here, while the saving window says so over
    // the main window, never on an empty screen after it has gone.
    const auto ended = [&save](int ms) {
        return save.Ended(ms) && framework::AsideSyncsEnded(ms) && tools::cri::SeparateFilesSaver::WritersEnded(ms);
    };
    if (!ended(0)) {
        settling.Step(0, 1);
        while (!ended(20))
            settling.Wait();
    }
    // A save that failed on the disk has told so with the system's reason;
    // the warning stands for a save that was refused without a message.
    if (!save.Finish() && save.Refused()) {
        framework::Beep();
        framework::CautionDialog warn;
        warn.icon = framework::PromptIcon::Caution;
        warn.actionCaption = QStringLiteral("OK");
        warn.message = QStringLiteral("WARNING: Preferences could not be saved.");
        warn.explanation = PreferencesFile::SaveRefusal();
        warn.title = QStringLiteral("Tessara");
        framework::ShowCaution(warn);
    }
    return false;
}

void TopWindow::Event_Minimize() { ToolsClose(); }

void TopWindow::Event_Restore() { ToolsOpen(GV::PrefOpenedWindows); }

// ---- tool-window management ---------------------------------------------

void TopWindow::SetToolPosition(const QString& className) {
    const ToolRow* row = ToolByClass(className);
    if (!row)
        return;
    ToolWindowBase& w = row->instance();
    QPoint start(w.Left(), w.Top());
    if (className == QLatin1String("RAL")) {
        // The lift stops at the top of the work area the window stands on.
        const std::vector<QRect> areas = availableAreas();
        int screenTop = areas.empty() ? start.y() - layout::kRalLift : areas.front().top();
        for (const QRect& a : areas)
            if (a.contains(start)) {
                screenTop = a.top();
                break;
            }
        start.setY(layout::RalStartTop(start.y(), screenTop));
    }
    const QPoint at = layout::StepClear(start, otherToolPositions(row));
    w.SetLeft(at.x());
    w.SetTop(at.y());
    placing_ = className;
}

std::vector<QPoint> TopWindow::otherToolPositions(const ToolRow* row) {
    std::vector<QPoint> others;
    const WindowList& list = WindowList::instance();
    for (int i = list.WindowCount() - 1; i >= 0; --i) {
        const ToolRow* other = ToolByClass(list.WindowClass(i));
        if (!other || other == row)
            continue;
        if (ToolWindowBase* o = other->existing())
            others.emplace_back(o->Left(), o->Top());
    }
    return others;
}

void TopWindow::ShowTool(const ToolRow& row) {
    // Shown again, a window closed before shows all of its content that fits,
    // at the place it stood: where that place would lie over the title bars
    // of the windows opened since or the main window's menus, it goes where
    // a new window would.
    if (ToolWindowBase* w = row.existing(); w && w->Constructed() && !w->Closed() && !w->Visible()) {
        w->SetVisibleContentHeight(0);
        placing_ = row.className;
        FinishToolPlacement(*w, true);
    }
    row.instance().ShowFront();
}

void TopWindow::FinishToolPlacement(ToolWindowBase& w, bool reopened) {
    if (placing_ != w.Row().className)
        return;
    placing_.clear();
    // A new window does not hide the instrument panel where the screen has
    // room for it below the main window. Its open step is over: its height
    // is the one it opens with.
    if (!Visible() || Minimized())
        return;
    // Not shown yet, the new window will get a frame like the main window's.
    const QMargins own = framework::FrameOf(w);
    const QMargins around = w.AroundContent() - own + framework::WiderFrame(own, framework::FrameOf(*this));
    const std::vector<QRect> areas = availableAreas();
    QRect tool = QRect(w.Left(), w.Top(), w.ShownContentWidth(), w.ShownContentHeight()).marginsAdded(around);
    const QRect* area = framework::WorkAreaOf(tool, areas);
    // As it will show there: a window wider than the area narrowed to it.
    if (area)
        tool.setSize(w.ShownContentNarrowedTo(area->width() - around.left() - around.right()).grownBy(around));
    const QRect main = OuterAt(*this, QPoint(Left(), Top()));
    const int down = area && !reopened ? layout::ClearOfMainWindow(tool, main, *area) : 0;
    if (down != 0) {
        const QPoint at = layout::StepClear(QPoint(w.Left(), w.Top() + down), otherToolPositions(&w.Row()));
        w.SetLeft(at.x());
        w.SetTop(at.y());
    }
    // The new window stands in front of the others: where its opening place
    // would lie over their title bars or the main window's menus (or off the
    // screen, to be moved onto it over them), it goes to the nearest place
    // where at least a third of every title bar and the menus stay in view.
    const QRect opening = tool.translated(w.Left() - tool.left() - around.left(), w.Top() - tool.top() - around.top());
    area = framework::WorkAreaOf(opening, areas);
    if (!area)
        return;
    std::vector<QRect> others;
    int mainPlace = 0;
    for (const QPointer<QWidget>& widget : windowsBackToFront()) {
        if (widget == this)
            mainPlace = static_cast<int>(others.size());
        const auto* o = dynamic_cast<const ToolWindowBase*>(WindowCore::Of(widget));
        if (o && o != &w && o->Visible() && !o->Minimized())
            others.push_back(OuterAt(*o, QPoint(o->Left(), o->Top())));
    }
    // A window taller than the area that the user can size may be shortened
    // further, to its least height (its content scrolls), to lie below them;
    // another one keeps its height.
    const int chrome = around.top() + around.bottom();
    const int mainTitle = framework::FrameOf(*this).top();
    const QRect menus(main.left(), main.top() + mainTitle, main.width(), AroundContent().top() - mainTitle);
    const bool shortened = w.Resizable() && opening.height() > area->height();
    const int leastHeight = (shortened ? std::min(w.MinimumContentSize().height(), w.Height()) : w.Height()) + chrome;
    const int titleBar = std::max(TitleBarHeight(), layout::kMinTitleStep);
    layout::OpeningPlace place =
        layout::PlaceOpening(opening, others, main, menus, mainPlace, *area, titleBar, leastHeight);
    // The first tool window opened where no place keeps the menus in view
    // at its height (a screen too low for it below the main window's menus:
    // RGB vs RGB at 1366x768, any of them at 1024x600) may show down to half
    // of its content, the rest scrolling: the main window stays where it is
    // instead of the two being arranged.
    if (const int half = (w.Height() + 1) / 2 + chrome; !place.keepsTitles && others.empty() && half < leastHeight) {
        const layout::OpeningPlace shorter =
            layout::PlaceOpening(opening, others, main, menus, mainPlace, *area, titleBar, half);
        if (shorter.keepsTitles)
            place = shorter;
    }
    if (place.height < opening.height() && place.height - chrome < w.Height()) {
        w.SetArrangedHeight(std::max(place.height - chrome, 1));
        w.KeepOnScreen();
    }
    w.SetLeft(place.corner.x() + around.left());
    w.SetTop(place.corner.y() + around.top());
    if (place.keepsTitles)
        return;
    // No place keeps them (a screen too low for so many windows): the
    // windows are laid out as Arrange lays them, in the order they stand,
    // the new one in front. The list of the windows to reopen stays as it
    // is: it decides which windows the layout saved places.
    w.Show();
    const QString opened = GV::PrefOpenedWindows;
    App::ArrangeAllWindows(true);
    GV::PrefOpenedWindows = opened;
}

void TopWindow::ToolbarPushOff(const QString& caption) {
    for (const ToolRow& row : ToolTable()) {
        if (caption.compare(row.caption, Qt::CaseInsensitive) == 0)
            continue;
        ToolbarMain().Item(row.buttonName)->SetPushed(false);
        if (row.tuneButton.isEmpty())
            continue;
        ToolWindowBase* w = row.existing();
        if (w && w->Visible() && w->TuneRunning())
            w->TuneButton()->Push();
    }
}

void TopWindow::ToolbarPushTop() {
    const QString title = GV::frontmostTool();
    for (const ToolRow& row : ToolTable()) {
        for (const QString& t : row.titles) {
            if (title.compare(t, Qt::CaseInsensitive) == 0) {
                ToolbarMain().Item(row.buttonName)->SetPushed(true);
                return;
            }
        }
    }
}

std::vector<ToolWindowBase*> TopWindow::RecordTools() {
    GV::PrefOpenedWindows.clear();
    GV::PrefOpenWinLeft.clear();
    GV::PrefOpenWinTop.clear();
    std::vector<ToolWindowBase*> recorded;
    for (const QPointer<QWidget>& widget : windowsBackToFront()) {
        auto* w = dynamic_cast<ToolWindowBase*>(WindowCore::Of(widget));
        if (!w || !w->Visible())
            continue;
        // A maximised window is kept at the place it has when restored: the
        // maximised one, at the screen's corner, lies under the main window.
        const QPoint at = w->RestoredPlace();
        GV::PrefOpenedWindows += QLatin1Char(',') + w->Row().className;
        GV::PrefOpenWinLeft += QLatin1Char(',') + QString::number(at.x());
        GV::PrefOpenWinTop += QLatin1Char(',') + QString::number(at.y());
        recorded.push_back(w);
    }
    return recorded;
}

void TopWindow::ToolsClose() {
    EndLayoutRestore();
    for (ToolWindowBase* w : RecordTools()) {
        const ToolRow& row = w->Row();
        // An arranged window shortened to the screen comes back as short.
        keptHeights_[row.className] = w->VisibleContentLimit();
        w->Hide();
        ToolbarMain().Item(row.buttonName)->SetPushed(false);
        if (row.className == QLatin1String("Window1"))
            ToolbarMain().ToolButtonGraphics.SetEnabled(false);
    }
}

void TopWindow::ToolsOpen(const QString& list) {
    const int n = text::CountFields(list, u",");
    for (int i = 1; i <= n; ++i) {
        const QString field = text::NthField(list, u",", i);
        for (const ToolRow& row : ToolTable()) {
            if (field.compare(row.className, Qt::CaseInsensitive) != 0)
                continue;
            const auto kept = keptHeights_.find(row.className);
            if (kept != keptHeights_.end() && !row.instance().Visible())
                row.instance().SetArrangedHeight(kept->second);
            if (row.className == QLatin1String("Window1")) {
                row.instance().ShowFront();
                ToolbarMain().ToolButtonRGB.SetPushed(true);
                ToolbarMain().ToolButtonGraphics.SetEnabled(true);
            } else {
                ToolbarMain().Item(row.buttonName)->SetPushed(true);
                row.instance().ShowFront();
            }
            break;
        }
    }
}

int TitleBarHeight() {
    // The window manager's title bar over the frames known: the main
    // window's, or a tool window's shown before it.
    int title = framework::FrameOf(TopWindow::Instance()).top();
    for (const ToolRow& row : ToolTable())
        if (const ToolWindowBase* w = row.existing(); w && w->Visible())
            title = std::max(title, framework::FrameOf(*w).top());
    return title;
}

layout::ArrangeInput ArrangeInputNow() {
    TopWindow& top = TopWindow::Instance();
    layout::ArrangeInput in;
    const WindowList& list = WindowList::instance();
    for (int i = list.WindowCount() - 1; i >= 0; --i) {
        const ToolRow* row = ToolByClass(list.WindowClass(i));
        if (!row)
            continue;
        auto* w = qobject_cast<QWidget*>(list.Window(i));
        if (w && w->isVisible())
            in.visibleBackToFront << row->className;
    }
    in.mainHeight = top.Height();
    const platform::ScreenApi& screens = platform::ScreenApi::get();
    in.mainScreenAvailable = screens.Screen(0).available.size();
    in.workArea = screens.Screen(0).available;
    // Each window as it shows on the main screen: one wider than its work
    // area is narrowed to it, its content scrolling sideways, the scroll bar
    // below the content (RGB vs RGB is fitted from its own size below).
    const auto roomAcross = [&in](const WindowCore& w) {
        return in.workArea.width() - w.AroundContent().left() - w.AroundContent().right();
    };
    in.mainShown = top.ShownContentNarrowedTo(roomAcross(top));
    in.mainAround = top.AroundContent();
    in.titleBar = TitleBarHeight();
    for (const QString& key : in.visibleBackToFront) {
        const ToolWindowBase& w = *ToolByClass(key)->existing();
        // All of its height, which the arranging cuts to the room it has.
        const QSize shown = w.ShownContentNarrowedTo(roomAcross(w));
        const int cutHeight = w.ShownContentHeight() - w.ContentScrollBarHeight();
        in.tools.push_back({key, QSize(shown.width(), w.Height() + shown.height() - cutHeight), w.AroundContent()});
    }
    if (const ToolWindowBase* rgb = ToolTable().front().existing()) {
        // RGB vs RGB is fitted from its own size, the one the user gave it
        // or the one it opens with here: a size it was given to fit a lower
        // screen is not kept.
        const auto* own = dynamic_cast<const Window1*>(rgb);
        in.rgbSize = own ? own->OwnSize() : QSize(rgb->Width(), rgb->Height());
        in.rgbMinimum = rgb->MinimumContentSize();
    }
    return in;
}

void TopWindow::ProgramStartLayout() {
    // Where no entry of the list moves it (a first start, an exit with no
    // tool window open), the main window stands centred across the main
    // screen's work area with its title bar at the top: every such start
    // puts it there, whatever the window manager would choose and whether
    // its frame is known yet (a message shown before it makes it known),
    // and the tool windows that open below it find room there.
    if (const std::vector<QRect> areas = availableAreas(); !areas.empty()) {
        const QRect& area = areas.front();
        const QMargins around = AroundContent();
        const int outerWidth = Width() + around.left() + around.right();
        SetLeft(area.left() + std::max(0, (area.width() - outerWidth) / 2) + around.left());
        SetTop(area.top() + around.top());
    }
    const layout::SavedLayout saved{GV::PrefOpenedWindows, GV::PrefOpenWinLeft, GV::PrefOpenWinTop};
    // The windows the list names are shown first, in list order, so that
    // the tool window in front at the exit is in front again; their sizes
    // and frames decide where they go.
    for (const QString& key : layout::SavedToolWindows(saved, ToolClassNames())) {
        const ToolRow* row = ToolByClass(key);
        row->instance().ShowFront();
        ToolbarMain().Item(row->buttonName)->SetPushed(true);
        if (row->className == QLatin1String("Window1"))
            ToolbarMain().ToolButtonGraphics.SetEnabled(true);
    }
    // The window manager frames the windows only once they are on the
    // screen: where no frame is known yet, the layout is placed again once
    // the main window is shown, with the frames then known.
    // RGB vs RGB, whose size the user has not set, comes back as high as
    // Arrange makes it on this screen: fitted to a low screen, a layout
    // saved there comes back as it was, and a larger screen gives it the
    // height it opens with there.
    if (ToolWindowBase* rgb = ToolTable().front().existing();
        rgb && rgb->Visible() && GV::SM_WinVsize < rgb->MinimumContentSize().height()) {
        layout::ArrangeInput in = ArrangeInputNow();
        in.visibleBackToFront = QStringList{ToolTable().front().className};
        if (const int fitted = layout::PlanArrange(in).rgbSize.height(); fitted < rgb->Height())
            rgb->SetHeight(fitted);
    }
    restored_ = saved;
    restorePending_ = true;
    PlaceRestoredLayout();
}

std::vector<QMargins> TopWindow::RestoredFrames(bool* allFramed) const {
    const platform::ScreenApi& screens = platform::ScreenApi::get();
    std::vector<QMargins> frames{framework::FrameOf(*this)};
    bool framed = Visible() && screens.Framed(windowHandle());
    for (const QString& key : layout::SavedToolWindows(restored_, ToolClassNames()))
        if (const ToolWindowBase* w = ToolByClass(key)->existing(); w && w->Visible()) {
            frames.push_back(framework::FrameOf(*w));
            framed = framed && screens.Framed(w->windowHandle());
        }
    if (allFramed)
        *allFramed = framed;
    return frames;
}

void TopWindow::RestoredWindowFramed() {
    if (!restorePending_ || placingRestored_)
        return;
    bool allFramed = false;
    if (RestoredFrames(&allFramed) != restoredFrames_)
        PlaceRestoredLayout();
    // Every window has its own frame now: the layout stands as placed.
    if (allFramed)
        restorePending_ = false;
}

void TopWindow::PlaceRestoredLayout() {
    const QScopedValueRollback<bool> placing(placingRestored_, true);
    const std::vector<QRect> areas = availableAreas();
    layout::StartInput in{restored_, ToolClassNames(), areas, ArrangeInputNow(), QPoint(Left(), Top())};
    const layout::StartPlan plan = layout::PlanStartLayout(in);
    // Every window that fits the screens now keeps its saved place; one that
    // does not is moved to the nearest place that keeps its own and the
    // others' title bars and the menus in view, and only where a moved window
    // finds no such place are the windows arranged.
    for (const layout::Placement& p : plan.reopen) {
        ToolWindowBase& w = ToolByClass(p.className)->instance();
        w.SetArrangedHeight(p.shownHeight);
        w.SetLeft(p.position.x());
        w.SetTop(p.position.y());
        w.KeepOnScreen();
    }
    if (plan.moveMain) {
        SetLeft(plan.mainPosition.x());
        SetTop(plan.mainPosition.y());
        KeepInsideWorkArea();
    }
    if (plan.arranged) {
        App::ArrangeAllWindows();
    } else {
        // The windows stand in the saved order, back-most first, the main
        // window where it stood among them: so also where the window manager
        // maps them in another order. The front one takes the keyboard as
        // the main window comes on the screen.
        std::vector<QWidget*> order;
        QStringList stacked;
        for (const layout::Placement& p : plan.reopen) {
            stacked.removeAll(p.className);
            stacked << p.className;
        }
        for (const QString& key : stacked)
            order.push_back(ToolByClass(key)->existing());
        order.insert(order.begin() + std::clamp<std::ptrdiff_t>(plan.mainPlace, 0, std::ssize(order)), this);
        framework::StackInOrder(order);
    }
    restoredFrames_ = RestoredFrames(nullptr);
}

void TopWindow::FitToWorkArea() {
    KeepInsideWorkArea();
    // The window manager tells the frames one window at a time, however
    // late: the restored layout is placed again from the saved places each
    // time one comes, until every window has its own.
    RestoredWindowFramed();
}

layout::ScreenLayout TopWindow::layoutNow(std::vector<ToolWindowBase*>& tools, int& behindMain) const {
    // The visible tool windows as they stack, back-most first, and how many
    // of them stand behind the main window now.
    tools.clear();
    behindMain = 0;
    for (const QPointer<QWidget>& widget : windowsBackToFront()) {
        if (widget == this)
            behindMain = static_cast<int>(tools.size());
        else if (auto* w = dynamic_cast<ToolWindowBase*>(WindowCore::Of(widget)); w && w->Visible() && !w->Minimized())
            tools.push_back(w);
    }
    layout::ScreenLayout now;
    for (const ToolWindowBase* w : tools)
        now.toolsBackToFront.push_back(OuterAt(*w, QPoint(w->Left(), w->Top())));
    now.main = OuterAt(*this, QPoint(Left(), Top()));
    now.mainBand = AroundContent().top();
    now.titleBar = std::max(TitleBarHeight(), layout::kMinTitleStep);
    return now;
}

void TopWindow::KeepWindowRules(bool mainFront, bool placedAnew, framework::Raise raise) {
    if (!Visible() || Minimized())
        return;
    for (const bool mayArrange : {true, false}) {
        std::vector<ToolWindowBase*> tools;
        int behindMain = 0;
        const layout::ScreenLayout now = layoutNow(tools, behindMain);
        const std::vector<QRect> areas = availableAreas();
        // Where it stands now, when that keeps the rules and the main window
        // is not asked in front.
        const int place = placedAnew && mayArrange && !layout::ToolTitlesInView(now) ? -1
                          : !mainFront && layout::MainLeavesTitlesAt(now, areas, behindMain)
                              ? behindMain
                              : layout::MainWindowPlace(now, areas);
        if (place < 0) {
            // No place of the main window keeps the rules where the windows
            // stand: they are arranged, and the main window stands among
            // them as the rules allow there.
            if (!mayArrange)
                return;
            const QString opened = GV::PrefOpenedWindows;
            App::ArrangeAllWindows();
            GV::PrefOpenedWindows = opened;
            continue;
        }
        // The tool windows in the order they stand, the main window in front
        // of the first `place` of them; the front one takes the keyboard. The
        // windows just shown are mapped by the window manager later, each put
        // in front as it maps: the order is laid again then.
        std::vector<QWidget*> order(tools.begin(), tools.begin() + place);
        order.push_back(this);
        order.insert(order.end(), tools.begin() + place, tools.end());
        framework::StackInOrder(order, raise);
        // Unless a window command lays them out: it gives the keyboard to
        // the window in front once it is done.
        if (!framework::KeyboardStaysPut())
            order.back()->activateWindow();
        return;
    }
}

void TopWindow::ToolWasActivated(const QString& className) {
    if (menusAfter_.isEmpty() || className != menusAfter_)
        return;
    menusAfter_.clear();
    if (menusSince_.isValid() && menusSince_.elapsed() < 1000)
        KeepMenusInView(QString(), menusWhen_);
}

void TopWindow::EndLayoutRestore() {
    restorePending_ = false;
    framework::EndStackInOrder();
}

bool TopWindow::KeepMenusInView(const QString& lastShown, MenusFront when) {
    menusAfter_ = lastShown;
    menusWhen_ = when;
    if (!lastShown.isEmpty())
        menusSince_.start();
    if (!Visible() || Minimized())
        return false;
    const QRect outer = OuterAt(*this, QPoint(Left(), Top()));
    const QRect band(outer.left(), outer.top(), outer.width(), AroundContent().top());
    std::vector<QRect> tools;
    for (const ToolRow& row : ToolTable()) {
        const ToolWindowBase* w = row.existing();
        if (w && w->Visible() && !w->Minimized())
            tools.push_back(OuterAt(*w, QPoint(w->Left(), w->Top())));
    }
    if (when == MenusFront::Always || layout::CoversBand(band, tools)) {
        // The window in front takes the keyboard with it: its menus and
        // their Alt keys answer at once.
        framework::RaiseWindow(*this);
        if (!framework::KeyboardStaysPut())
            activateWindow();
        return true;
    }
    return false;
}

// ---- toolbar handlers ---------------------------------------------------

void TopWindow::ToolbarMain_Open() {
    framework::MenuItem tables;
    tables.Append(QStringLiteral("CAT matrices..."));
    tables.Append(QStringLiteral("Illuminant data..."));
    tables.Append(QStringLiteral("RGB to XYZ matrices..."));
    tables.Append(QStringLiteral("Space data..."));
    ToolbarMain().ToolButtonTables.SetMenu(tables);
    App::BuildGraphicsToolbarMenu();
}

void TopWindow::ToolbarMain_Action(ToolButton& item) {
    EndLayoutRestore();
    for (const ToolRow& row : ToolTable()) {
        if (&item != ToolbarMain().Item(row.buttonName))
            continue;
        if (item.Pushed()) {
            ShowTool(row);
            return;
        }
        ToolWindowBase& w = row.instance();
        if (w.TuneRunning())
            w.TuneButton()->Push();
        w.Hide();
        if (row.className == QLatin1String("Window1"))
            ToolbarMain().ToolButtonGraphics.SetEnabled(false);
        ToolbarPushTop();
        return;
    }
    if (&item == &ToolbarMain().ToolButtonHelp)
        GV::OpenHelpManual();
}

void TopWindow::ToolbarMain_DropDownMenuAction(ToolButton& item, const framework::MenuItem& chosen) {
    if (&item == &ToolbarMain().ToolButtonTables) {
        ShowTableViewer(chosen.text);
        return;
    }
    if (&item != &ToolbarMain().ToolButtonGraphics)
        return;
    const int code = GraphicsMenuCode(chosen.text);
    if (code >= 0 && code != GV::graphicData) {
        GV::graphicData = code;
        // The RGB vs RGB diagram draws the chosen data set.
        static_cast<Window1&>(ToolTable().front().instance()).w2().Invalidate();
    }
    App::BuildGraphicsToolbarMenu();
}

// ---- shared helpers -----------------------------------------------------

int GraphicsMenuCode(const QString& caption) {
    const QStringList& captions = GraphicsMenuCaptions();
    const int i = static_cast<int>(captions.indexOf(caption));
    return i;
}

}  // namespace app
