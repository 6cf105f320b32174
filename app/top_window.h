#pragma once
// TopWindow: the main window. A fixed 936 x 64 strip under the main toolbar
// (one toggle button per tool window, the Tables and Graphics drop-downs and
// Help) with the instrument panel and the white-point read-out. It manages
// the tool windows: places a new one, arranges and restores the layout,
// hides them with itself, keeps the toolbar buttons in step with them, and
// runs the exit sequence.

#include "shell/application_utilities.h"  // frontmostTool, OpenHelpManual
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/stacking.h"
#include "framework/toolbar.h"
#include "framework/window.h"
#include "shell/tool_window.h"
#include "app/window_layout.h"

#include <QElapsedTimer>
#include <map>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace app {

// Binds TopWindow as the shell's main-window host (unless a test has bound
// its own); BindShell() runs it.
void BindMainWindowHost();

// The main toolbar: its 23 items, in order, each reachable by name.
class Toolbar1 : public framework::Toolbar {
public:
    explicit Toolbar1(QWidget* parent = nullptr);
    framework::ToolButton& ToolButtonRGB;
    framework::ToolButton& ToolButtonTables;
    framework::ToolButton& ToolButtonGraphics;
    framework::ToolButton& ToolButtonMunsell;
    framework::ToolButton& ToolButtonCRI;
    framework::ToolButton& ToolButtonDensity;
    framework::ToolButton& ToolButtonFC;
    framework::ToolButton& ToolButtonGraph;
    framework::ToolButton& ToolButtonISO3664;
    framework::ToolButton& ToolButtonMI;
    framework::ToolButton& ToolButtonRAL;
    framework::ToolButton& ToolButtonWhiteness;
    framework::ToolButton& ToolButtonHelp;
    // The toggle button of a tool window's class name, or nullptr.
    framework::ToolButton* ButtonOfTool(const QString& className) const;

private:
    framework::ToolButton& add(const char* name, framework::ToolButton::Kind kind,
                               const char* caption = "", const char* picture = nullptr);
};

class TopWindow : public framework::Window {
public:
    TopWindow();

    // The implicit-instance accessor: the one main window, created on first use.
    static TopWindow& Instance() { return framework::Instance<TopWindow>(); }
    static TopWindow* Existing() { return framework::ExistingInstance<TopWindow>(); }

    // ---- controls --------------------------------------------------------
    Toolbar1& ToolbarMain() const { return *toolbar_; }
    framework::Timer& TimerTools() const { return GetTimer(QStringLiteral("TimerTools")); }
    framework::PopupMenu& InstrumentList() const;
    framework::Label& WP_LumCCT() const;

    // The title of the tool that was in front at the previous poll tick.
    QString lastFrontTool;
    // The instrument selector's rows without "Try to connect again...".
    QStringList InstrumentMenuList;

    // ---- tool-window management -----------------------------------------
    // Steps a newly opened tool window clear of the other tool windows.
    void SetToolPosition(const QString& className);
    // Once a window placed by SetToolPosition has run its open step (the
    // tool accessors call it), moves it below the main window where it lay
    // over it and the work area has room for all of it there.
    // A window shown again after it was closed (`reopened`) is judged the
    // same way at the place it stood, and is not moved below the main window.
    void FinishToolPlacement(shell::ToolWindowBase& w, bool reopened = false);
    // Shows the tool window of `row` in front at the user's command (its
    // toolbar button, its Tools item): a new one as the accessor places it,
    // one closed before where it stood, by the same rule.
    void ShowTool(const shell::ToolRow& row);
    // Releases every tool button whose caption differs from `caption` and
    // ends a tune mode of a visible CRI / ISO 3664+ window that is not it.
    void ToolbarPushOff(const QString& caption);
    // Pushes the button of the front-most visible tool window.
    void ToolbarPushTop();
    // Hides every visible tool window and records them, back-most first.
    void ToolsClose();
    // Records the visible tool windows as ToolsClose does, back-most first,
    // without hiding them; returns them.
    std::vector<shell::ToolWindowBase*> RecordTools();
    // Shows the tool windows named in an open-tool list, in list order.
    void ToolsOpen(const QString& list);
    // Reopens the previous run's tool windows at their saved positions; a
    // window that does not fit the screens now is moved whole onto them, by
    // the least distance, and the others stay where they were saved; where
    // that would lay them over one another's title bars, they are arranged
    // (layout::PlanStartLayout).
    void ProgramStartLayout();
    // Brings the main window in front of the tool windows where one of them
    // lies over its menu bar or toolbar (after arranging the windows), so
    // that its menus stay in view; `Always` brings it in front with the
    // keyboard whatever lies where (after bringing the windows to the front,
    // whose command the user gave to go on in the main window). A window
    // manager activates (and raises) a window that was hidden only once it
    // is on the screen again: when `lastShown`, the tool window shown last,
    // is activated within a second, the check runs once more after it.
    enum class MenusFront { WhereCovered, Always };
    // Returns whether the main window was brought in front.
    bool KeepMenusInView(const QString& lastShown = {}, MenusFront when = MenusFront::WhereCovered);
    // A tool window was activated (its toolbar button is pushed).
    void ToolWasActivated(const QString& className);
    // After a window command (Bring windows to front, Open all): the main
    // window stands as far in front of the visible tool windows as leaves a
    // third of every title bar in view and its menus too, in front of them
    // all with the keyboard where `mainFront` and that keeps the rules, else
    // where it stands when that keeps them; where no place does, the windows
    // are arranged (the recorded window list kept as it was). The tool
    // windows keep the order the user left them in, over one another's
    // title bars too, unless `placedAnew` (the command opened a window the
    // program placed): then they are arranged where their title bars would
    // not show.
    // `raise`: which windows of that order are raised (framework::StackInOrder).
    void KeepWindowRules(bool mainFront, bool placedAnew = false, framework::Raise raise = framework::Raise::All);
    // A window of the restored layout got its frame from the window manager:
    // while some window has none of its own and the user has given no window
    // command, the layout is placed again from its saved places with the
    // frames known now, so that one that fits comes back to the pixel.
    void RestoredWindowFramed();
    // A window command ends that, and the keeping of the order the
    // windows were stacked in (framework::StackInOrder).
    void EndLayoutRestore();

    // ---- toolbar handlers -----------------------------------------------
    void ToolbarMain_Open();
    void ToolbarMain_Action(framework::ToolButton& item);
    void ToolbarMain_DropDownMenuAction(framework::ToolButton& item, const framework::MenuItem& chosen);

    // ---- instrument panel (filled by the instrument link) ----------------
    void TimerTools_Action();
    void InfoButton_Action();
    void InstrumentList_Open();
    void InstrumentList_Change();
    void WP_LumCCT_Open();
    // Releases the SDK of the selected instrument driver.
    void detach_DLL(const QString& instrument);
    // Redraws the instrument panel for the connected instrument.
    void updatePeripheralGUI();
    // Shows the next-measurement flags of the tool titled `title` only.
    void manageNextFlagsMaster(const QString& title);
    // Brings every open tool window up to date with the instrument.
    void updateFlagsMaster();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override {}
    void Event_Minimize() override;
    void Event_Restore() override;
    // Inside the work area; the restored layout is placed again once the
    // window manager's frames are known.
    void FitToWorkArea() override;

private:
    // The Left and Top of the existing tool windows other than `row`'s.
    static std::vector<QPoint> otherToolPositions(const shell::ToolRow* row);
    // The screen as the user sees it now: the visible tool windows
    // (`tools`, back-most first), the main window among them behind the
    // first `behindMain`.
    layout::ScreenLayout layoutNow(std::vector<shell::ToolWindowBase*>& tools, int& behindMain) const;
    Toolbar1* toolbar_ = nullptr;
    QString placing_;  // the tool window SetToolPosition placed, until its open step ends
    QString menusAfter_;         // KeepMenusInView's lastShown, until it is activated
    MenusFront menusWhen_ = MenusFront::WhereCovered;  // and its `when`
    QElapsedTimer menusSince_;   // since KeepMenusInView was asked to wait for it
    // The layout restored at the start, placed from the saved places, and
    // the frames of its windows (the main window's first) as it was placed.
    void PlaceRestoredLayout();
    std::vector<QMargins> RestoredFrames(bool* allFramed) const;
    layout::SavedLayout restored_;
    std::vector<QMargins> restoredFrames_;
    bool restorePending_ = false;   // some window has no frame of its own yet
    bool placingRestored_ = false;  // PlaceRestoredLayout is placing the windows
    // The shown content height of each tool window ToolsClose hid (0: all).
    std::map<QString, int> keptHeights_;
};

// The Graphics menu's codes: "No data" 0, the ColorChecker entries 1 to 3,
// the eight CMYK data sets 4 to 11, "Planckian locus" 12; -1 for any other text.
int GraphicsMenuCode(const QString& caption);

// The windows as arranging sees them now: the visible tool windows, back-most
// first, with their sizes and frames, the main window and screen 0.
layout::ArrangeInput ArrangeInputNow();

// The height of the window manager's title bar, from the frames known (0:
// none known yet, or no window manager).
int TitleBarHeight();

}  // namespace app
