#pragma once
// The ten tool windows as the main window manages them, and the base every
// tool window derives from.
//
// ToolRows() lists them in the fixed row order in which the main window
// tests and handles them: class (and list) name, toolbar button, button
// caption, window titles, form size and tune button. The instance accessors
// of a row are bound by the application (app/tool_table.h), which knows the
// tool classes; this library never names them.
//
// ToolWindowBase is what every tool window shares with the main window,
// reached through MainWindowHost (shell/main_window_host.h):
//   - opening: unless its class name occurs in PrefOpenedWindows it steps
//     clear of the other tool windows (SetToolPosition);
//   - activation: the main window pushes its toolbar button and releases the
//     others (ToolActivated);
//   - close request: while the program runs the window only hides (a running
//     tune mode ends first, its button is released, ToolReleased, and the
//     button of the new front tool is pushed, ToolbarPushTop); once RealQuit
//     is set it stores its settings and closes.
//
//   - on the screen: a tool window that is shown, restored or grows is moved
//     into the work area it stands on; one taller than that scrolls
//     (KeepOnScreen).

#include "framework/controls.h"
#include "framework/window.h"

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace shell {

class ToolWindowBase;

struct ToolRow {
    QString className;   // also the list name of the recorded layout
    QString buttonName;  // the toggle button on the main toolbar
    QString caption;     // that button's caption
    QStringList titles;  // the window's titles, the form's first
    int width = 580;
    int height = 540;
    bool resizable = false;
    QString tuneButton;  // the tune push button's name, or empty
    ToolWindowBase& (*instance)() = nullptr;  // creates on first use
    ToolWindowBase* (*existing)() = nullptr;  // never creates
};

// The ten tools in row order: Window1, Munsell, CRI, Density, FC, Graph,
// ISO3664, MI, RAL, Whiteness. The accessors are null until bound.
const std::vector<ToolRow>& ToolRows();
// Binds the accessors of a row (the application, once, at start-up).
void BindToolAccessors(int row, ToolWindowBase& (*instance)(), ToolWindowBase* (*existing)());
// The row of a class name (exact), or nullptr.
const ToolRow* RowOfClass(const QString& className);
// The class names in row order.
QStringList ToolClassNames();
// Whether a tool window may take files dropped on it now: only while every
// window of the window list, shown or hidden, is the main window or a tool
// window (no dialog, viewer, message box or progress window is open).
bool MayTakeDrop();

class ToolWindowBase : public framework::Window {
public:
    const ToolRow& Row() const { return *row_; }
    int MinimumWidth() const;
    int MinimumHeight() const;
    // The tune button, or nullptr for a tool without one.
    framework::PushButton* TuneButton() const;
    // True while a tune mode runs (the tune button's caption is not "Tune").
    bool TuneRunning() const;

    // Moves the window (it keeps its size) into the work area of the screen
    // it stands on, title bar included; a window taller than that area shows
    // as much of its content as fits and the rest scrolls, and one wider
    // than the area (a resizable one once it is as narrow as it goes) shows
    // what of its width fits, the rest scrolling sideways. Runs when the
    // window is shown, restored from the Dock or task bar, or grows, and
    // again once the window manager has framed it. A maximised or full-screen
    // window is the window manager's to fit, and is left as it is.
    void KeepOnScreen();
    void FitToWorkArea() override;
    // Arranging on a low screen lets the window show only `height` of its
    // content (0: as much as the work area has room for), the rest
    // scrolling, so that the title bars of the windows behind it show:
    // KeepOnScreen keeps to it until the window is hidden or arranged again.
    void SetArrangedHeight(int height) { arrangedHeight_ = std::max(height, 0); }
    // Left and Top of the window as it stands when neither maximised nor
    // full screen: the place it had as it was maximised, while it is.
    QPoint RestoredPlace() const;

    // ---- options the Preferences window pushes into an open tool -----------
    // The Preferences window (dialogs/preferences) walks the window list and
    // calls these on every tool window listed, hidden ones included; each is
    // empty here, and a tool overrides those its shown values depend on. The
    // setting is already stored in GlobalVariables when a hook runs; a hook
    // recomputes from the data the tool holds and never takes a reading.
    //
    // Gamma, chromatic adaptation, clipping or the L*C*h pad limits changed:
    // recompute and redraw the values shown.
    virtual void OptionsRecompute() {}
    // The CIE94/CMC reference (RefSampleMode) changed.
    virtual void OptionsReferenceChanged() {}
    // The TM-30 CIECAT02 matrix (PrefCRI_stdCAT02) was chosen.
    virtual void OptionsGamutChanged() {}
    // What a change of spectral interpolation (Pref_Interpolation) means to
    // the data the tool holds: nothing, data kept as measured (only new
    // readings follow), or results that are recomputed once confirmed.
    enum class InterpolationData { None, KeptAsMeasured, Recomputed };
    virtual InterpolationData OptionsInterpolationData() const { return InterpolationData::None; }
    // The interpolation change was confirmed: recompute what depends on it.
    virtual void OptionsInterpolationChanged() {}
    // The dimmed diagram background (DIMmode, grColor) changed.
    virtual void OptionsDimChanged() {}
    // A deck-border option changed: the L*C*h pad view's (LChBorderMode)
    // when `lchPad`, else the list view's (ListBorderMode).
    virtual void OptionsDeckBordersChanged(bool lchPad) { (void)lchPad; }
    // Hiding the extra patch displays (hideCanvasMode) changed.
    virtual void OptionsPatchDisplaysChanged() {}
    // The screens' profiles changed: read the own screen's profile again.
    virtual void OptionsScreenProfilesChanged() {}

protected:
    explicit ToolWindowBase(int row);

    void Layout() override;
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;

    // Stores the tool's settings strings before it really closes.
    virtual void StoreSettings() {}

    // However the window is hidden (close box, toolbar, menu, the main
    // window's minimize), a running tune mode ends with it.
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    const ToolRow* row_;
    bool keeping_ = false;  // KeepOnScreen is moving or cutting the window
    int arrangedHeight_ = 0;  // SetArrangedHeight
    QPoint restoredPlace_;    // RestoredPlace while maximised or full screen
};


}  // namespace shell
