#pragma once
// The main window's layout rules as pure functions of positions, sizes and
// screens, so that they can be checked with plain numbers. Five place
// windows:
//   - StepClear: a newly opened tool window steps right and down from its
//     starting place until it stands clear of the other tool windows'
//     Left and Top (TopWindow::SetToolPosition);
//   - ClearOfMainWindow: it goes below the main window where the work area
//     has room for all of it there (TopWindow::FinishToolPlacement);
//   - PlaceOpening: it stands where its frame lies whole in the work area
//     and leaves the other windows' title bars and the main window's menus
//     in view, else the windows are arranged (TopWindow::FinishToolPlacement);
//   - PlanArrange: the cascade of App::ArrangeAllWindows;
//   - PlanStartLayout: the previous run's layout, read from the three
//     recorded lists (TopWindow::ProgramStartLayout).
// The others judge a layout as the user sees it (JudgeLayout,
// KeepsTitlesAndMenus) and find the main window's place among the tool
// windows (MainWindowPlace), for the window commands too
// (TopWindow::KeepWindowRules). The windows themselves are moved by the
// callers.

#include "framework/work_area.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace app::layout {

// Distances kept between tool windows' Left (30) and Top (29) values.
inline constexpr int kStepX = 30;
inline constexpr int kStepY = 29;
// The RAL window starts this much higher than the framework puts it.
inline constexpr int kRalLift = 63;
// The least step down between arranged tool windows where the screen is too
// low for the cascade, when the window manager's title bar is lower.
inline constexpr int kMinTitleStep = 20;
// The middle of a title bar that must show for its title to be read: window
// managers centre the title, and the tool windows' titles are shorter.
inline constexpr int kTitleTextWidth = 160;

// Moves `start` right and down until no position in `others` has a Left
// less than 30 px from its Left nor a Top less than 29 px from its Top.
// Each coordinate is compared with the same coordinate only, and only ever
// grows; the result does not depend on the order of `others`.
QPoint StepClear(QPoint start, const std::vector<QPoint>& others);

// The RAL window's working Top: 63 px above `top`, but never above the top
// of the work area it stands on (`screenTop`).
int RalStartTop(int top, int screenTop);

// A new tool window whose outer rectangle `tool` (frame included) lies over
// the main window's `main` is moved down below the main window when the work
// area `area` has room for all of it there, so that the instrument panel
// stays in view. Returns the distance to move it down (0: it stays).
int ClearOfMainWindow(const QRect& tool, const QRect& main, const QRect& area);

// Where a new tool window whose frame would open at `opening` goes: the new
// window stands in front of the others, and its frame lies whole in the work
// area `area` where it leaves every title bar of `others` (the visible
// windows' frames, back-most first, the main window `main` in front of the
// first `mainPlace` of them) at least a third in view, or as much as it
// showed where that was less, and the main window's menu bar and toolbar
// (`menus`, below its title bar) 95 % in view, or as much as they showed. The opening place itself
// where it keeps all that, else the nearest place in the area that does,
// the frame shortened (its content scrolling) down to `leastHeight` where
// that lets it lie below them; a frame larger than the area is judged at the
// size the area holds. Where no place keeps all of it, the place that takes
// the least from them (title bars first, then the menus), and `keepsTitles`
// is false: the windows are then to be arranged.
struct OpeningPlace {
    QPoint corner;
    int height = 0;  // the frame's height there
    bool keepsTitles = true;
};
OpeningPlace PlaceOpening(const QRect& opening, const std::vector<QRect>& others, const QRect& main,
                          const QRect& menus, int mainPlace, const QRect& area, int titleBar, int leastHeight);

// ---- arranging ----------------------------------------------------------

// A visible tool window as arranging sees it: the content size that shows
// (its scroll bar included) and what lies around it (the window manager's
// frame, its own menu bar and toolbars).
struct ArrangeTool {
    QString className;
    QSize shown;
    QMargins around;
};

struct ArrangeInput {
    // Class names of the visible tool windows, back-most first.
    QStringList visibleBackToFront;
    // The cascade keeps that order (a window just opened in front) in place
    // of ArrangeOrder's.
    bool keepOrder = false;
    int mainHeight = 0;           // H, the main window's Height
    QSize mainScreenAvailable;    // work area of screen 0
    QSize rgbSize;                // Window1's Width and Height
    QSize rgbMinimum;             // Window1's MinimumWidth and MinimumHeight
    // The geometry that decides whether the fixed cascade fits (all of it
    // known, or the fixed cascade is used as it stands):
    QRect workArea;               // screen 0's work area, where it lies
    QSize mainShown;              // the main window's content size
    QMargins mainAround;          // its frame, menu bar and toolbar
    int titleBar = 0;             // the window manager's title bar height (0: none)
    std::vector<ArrangeTool> tools;  // the visible tool windows' sizes
};

struct Placement {
    QString className;
    QPoint position;
    // The content height the window shows, its content scrolling (0: all of
    // it, or what the work area has room for).
    int shownHeight = 0;
};

struct ArrangePlan {
    QString openedWindows;            // the new PrefOpenedWindows
    QPoint mainPosition;              // (10, H + 70), or the work area's top left corner
    std::vector<Placement> cascade;   // back-most first; each is shown in turn
    QSize rgbSize;                    // Window1's size afterwards
    bool mainInFront = false;         // a tool window lies over the main window's menus
    // The main window stays behind the tool windows (a screen too low for
    // the cascade): it is not brought in front of them.
    bool mainBehind = false;
};

// RGB vs RGB's size is fitted to the main screen, but never cut below the
// size it opened at.
//
// Where every window fits whole in the work area, the fixed cascade stands:
// the main window at (10, H + 70), the tool windows from (10, H + 180) down,
// 30 px right and 29 px down each, in ArrangeOrder. Where it does not (a
// screen too low for the cascade, 1366x768), the main window goes to the top
// left corner of the work area and the tool windows cascade in ArrangeOrder
// from just below it, each step the largest up to 29 px that leaves the
// front window whole: at least a title bar, else at least a third of one;
// where even that does not leave the front window whole (1024x600), from
// just below its menu bar and toolbar, over its instrument panel, the main
// window behind them. A window behind the front one that would reach below
// the work area shows what fits above its bottom, its content scrolling:
// every frame stays whole, a third of every title bar and the main window's
// menus show.
ArrangePlan PlanArrange(const ArrangeInput& in);

// The middle of the title bar of a window whose frame is `outer`, where its
// title stands (kTitleTextWidth wide, or the whole bar where it is narrower).
QRect TitleText(const QRect& outer, int titleBar);

// A layout of the screen as the user sees it: the tool windows' frames,
// back-most first, and the main window's frame with the height of its title,
// menu and tool bars.
struct ScreenLayout {
    std::vector<QRect> toolsBackToFront;
    QRect main;
    int mainBand = 0;
    bool mainInFront = false;
    int titleBar = 0;
};

// Whether every frame lies whole in one of `areas`, every tool window's
// title shows (no window in front of it over TitleText) and the main
// window's menu and tool bars are in view.
bool KeepsTitlesAndMenus(const ScreenLayout& layout, const std::vector<QRect>& areas);

// The rules a layout keeps after a restore and after arranging, as the user
// sees it: every frame whole on one of the work areas, at least a third of
// every tool window's title bar in view (no window in front of it there)
// and the main window's menu bar and toolbar in view.
inline constexpr double kLeastTitleShare = 1.0 / 3;
inline constexpr double kLeastMenusShare = 0.95;
struct LayoutRules {
    bool whole = true;
    double leastTitleShare = 1.0;  // the least share of a title bar in view
    double menusShare = 1.0;       // the share of the main window's band in view
};
// `layout.titleBar` is the height of the title bars judged (1 px without a
// window manager); `layout.mainBand` that of the band at the main window's top.
LayoutRules JudgeLayout(const ScreenLayout& layout, const std::vector<QRect>& areas);

// Where the main window stands among the tool windows of `layout` (its
// `mainInFront` aside), the tool windows keeping their order as the user
// left it: how many of them lie behind it, the most with which it lies over
// no part of their title bars in view and the tool windows in front of it
// leave 95 % of its menus in view (all of them: the main window in front).
// -1 where no place keeps that or a frame does not lie whole on one of
// `areas` (the windows are to be arranged).
int MainWindowPlace(const ScreenLayout& layout, const std::vector<QRect>& areas);
// Whether at least a third of every tool window's title bar shows past the
// tool windows in front of it.
bool ToolTitlesInView(const ScreenLayout& layout);
// Whether, with the first `behind` tool windows of `layout` behind the main
// window and the others in front of it, every frame lies whole on one of
// `areas`, the main window covers nothing of a title bar behind it that
// would show without it, and 95 % of its menus are in view.
bool MainLeavesTitlesAt(const ScreenLayout& layout, const std::vector<QRect>& areas, int behind);
// Whether, with the first `behind` tool windows of `layout` behind the main
// window, every title bar of theirs that shows at least a third past the
// tool windows in front of it still does with the main window over it.
bool MainKeepsTitlesAt(const ScreenLayout& layout, int behind);

// The share of `r` that none of `above` covers.
double UncoveredShare(const QRect& r, const std::vector<QRect>& above);

// Whether the frame `r` lies whole on one of `areas`. A window wider than a
// work area is narrowed to it as it is kept on the screen: its frame is
// judged at that width (WindowCore::ShownContentNarrowedTo).
bool LiesWhole(const QRect& r, const std::vector<QRect>& areas);

// Whether any of `windows` lies over `band` (the main window's menu bar and
// toolbar): then the main window is brought in front of them.
bool CoversBand(const QRect& band, const std::vector<QRect>& windows);

// The order in which the cascade places the tool windows (Whiteness before RAL).
const QStringList& ArrangeOrder();

// ---- restoring the previous layout --------------------------------------

struct SavedLayout {
    QString windows;  // PrefOpenedWindows
    QString lefts;    // PrefOpenWinLeft
    QString tops;     // PrefOpenWinTop
};

// What the previous layout is restored onto: the screens' work areas (the
// main screen first) and the windows as arranging sees them (the main
// window's size and what lies around it, the sizes of the tool windows the
// list names, the title bar; `visibleBackToFront` is taken from the list).
struct StartInput {
    SavedLayout saved;
    QStringList toolKeys;  // the class names of the ten tool windows
    std::vector<QRect> areas;
    ArrangeInput windows;
    QPoint mainAt;  // where the main window stands, when no entry moves it
};

struct StartPlan {
    // Tool windows to show, in list order, each with its place.
    std::vector<Placement> reopen;
    // How many of the reopened tool windows (as they stack, back-most
    // first) stand behind the main window: where the exit recorded it
    // (RecordMainPlace), there; in a list written without that record, the
    // most that leaves it over no title bar in view and its menus in view
    // (MainWindowPlace), else all of them.
    int mainPlace = 0;
    // Whether a window (the main window too) had to be moved onto a work
    // area: a plan where none was stands as saved.
    bool moved = false;
    // Whether the main window's entry moves it, and where it stands.
    bool moveMain = false;
    QPoint mainPosition;
    // The saved places do not keep every window whole on a screen with its
    // title bar in view: the windows are arranged afresh, as `arrangement`.
    bool arranged = false;
    ArrangePlan arrangement;
};

// The exit's record of the main window's place in the stacking order: an
// entry "TopWindow" (with the main window's `left` and `top` entries, each
// after its comma) put after the first `behind` entries of the lists, in
// addition to the main window's entry that the exit writes last. A list
// written without it holds one such entry, and the place is derived.
void RecordMainPlace(QString& windows, QString& lefts, QString& tops, int behind, const QString& left,
                     const QString& top);

// The tool windows the saved list reopens, in list order.
QStringList SavedToolWindows(const SavedLayout& saved, const QStringList& toolKeys);

// The previous run's layout on the screens there are now. The main window
// keeps its saved Left where more than 50 px of it lie right of x = 0 (else
// 10) and its saved Top where it is greater than 113 (else 114), a Top of 113
// or less also where its frame's top-left corner, title bar included, lies
// on a work area there, as the exit saved it with its title bar at the top
// of the screen. Every window that lies whole on a work area keeps its
// place, and the windows their order (the main window among them as
// StartPlan::mainPlace says): a layout the screens hold comes back as the
// user left it, overlaps included. A window that does not lie
// whole is moved onto a work area, no further than it takes (a window
// taller than the area shows what fits and scrolls), and a tool window so
// moved goes on to the nearest place there that leaves at least a third of
// its own title bar and of every other in view and the main window's menus
// (the main window among them as StartPlan::mainPlace says). Where such a
// window finds no such place, the windows still lie over one another's
// title bars, or one cannot lie whole on a screen, they are arranged afresh
// on the main screen; but where one tool window alone lies whole on a work
// area but for its lower part, shows at least half of its content above the
// area's bottom and the others lie whole, it stands where it was, shortened
// to the bottom (as a tool window opened on a low screen shows, its content
// scrolling), and nothing is arranged.
StartPlan PlanStartLayout(const StartInput& in);

// A window restored with its content at `position` and of `size` that lies
// on none of the `availableAreas` is brought onto the first (the main
// screen): as near to where it was as fits. Otherwise `position` itself.
QPoint BringOntoScreens(QPoint position, QSize size, const std::vector<QRect>& availableAreas);

// ---- keeping a placed window on the screen ------------------------------

// Every placed window (a dialog centred over the window in front, a tool
// window cascaded or restored, the main window restored) is kept inside the
// work area it stands on by the kit's rule.
using framework::KeepInside;

}  // namespace app::layout
