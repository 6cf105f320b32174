#pragma once
// What every control of the kit shares: its name and index in its window, its
// place in window coordinates, its own visible flag, and the mouse, key,
// focus and context-menu events with the program's semantics.
//
// Event handlers are std::function members named after the event; a window
// binds them to its handler methods when it creates the control. Events that
// come from Qt (the user) run inside the exception guard; events raised by
// code (a value set from code) run nested inside that code, as the program
// expects, and their exceptions travel to it.

#include "framework/menu_item.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

#include <climits>
#include <functional>

class QEvent;
class QKeyEvent;
class QWidget;

namespace framework {

// The key of a key press as the program's key handlers read it: the typed
// text, with the arrow keys as the characters 28 (left), 29 (right), 30 (up)
// and 31 (down), Ctrl with a letter as its control character (Ctrl+C 3,
// Ctrl+V 22, Ctrl+X 24), and Backspace 8, Tab 9, Return and Enter 13,
// Escape 27 and Delete 127 also where Qt gives them no text.
QString ProgramKey(const QKeyEvent& event);
// Tab or Shift+Tab without Ctrl or Alt: the keys that move the focus.
bool MovesFocus(const QKeyEvent& event);
// Return, Enter and Escape: the keys of a dialog's default and cancel
// buttons, which a control that does not use them leaves to its window.
bool IsDialogKey(const QKeyEvent& event);

class ControlHost;

// The caption colour of a disabled control: at least 3 : 1 against the
// program's grey window background (C0C0C0).
QColor DisabledTextColor();

class ControlBase {
public:
    // The index of a control that belongs to no control set.
    static constexpr int kNoIndex = INT_MIN;

    virtual ~ControlBase();
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    QString Name() const { return name_; }
    int Index() const { return index_; }
    QWidget* Widget() const { return self_; }
    // The window that holds the control (nullptr while it belongs to none).
    ControlHost* Window() const;

    // Position and size in window (content) coordinates, also inside group
    // boxes and panels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void Place(int left, int top, int width, int height);

    // The control's own visible flag (not whether its window is shown).
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The tooltip, shown as plain text; reads back as set.
    QString HelpTag() const { return helpTag_; }
    void SetHelpTag(const QString& text);

    // Font by program font name (framework/fonts.h), size in pixels, 0 default.
    void SetTextFont(const QString& name, int pixelSize = 0, bool bold = false,
                     bool italic = false, bool underline = false);
    void SetBold(bool bold);
    bool Bold() const;
    void SetItalic(bool italic);
    bool Italic() const;

    // Asks for a repaint later / repaints now.
    void Invalidate();
    void Refresh();
    void SetFocus();

    // ---- events -----------------------------------------------------------
    // Run by the window once all its controls exist, in creation order.
    std::function<void()> Open;
    // Mouse coordinates are relative to the control. MouseDown returning true
    // claims the click: the control then gets MouseDrag and MouseUp of it and
    // no default processing. A right-button press raises MouseDown too, with
    // IsContextualClick() true; claiming it shows no context menu.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y)> MouseMove;  // hover, no button held
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;
    std::function<void(int x, int y)> DoubleClick;
    // Returning true swallows the wheel (deltas in wheel steps, y down positive).
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    // The key (ProgramKey); returning true swallows it.
    std::function<bool(const QString& key)> KeyDown;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    // Fills `base` for a right-click at (x, y); true shows the menu.
    std::function<bool(MenuItem& base, int x, int y)> ConstructContextualMenu;
    // The chosen item; true when handled.
    std::function<bool(const MenuItem& item)> ContextualMenuAction;

    // True while the press being handled is a right-button (contextual) click.
    bool IsContextualClick() const { return contextualClick_; }

    // Raises the context menu as a right-click at (x, y) would.
    void ShowContextMenu(int x, int y);

    // Used by the window when it registers the control.
    void Register(const QString& name, int index) {
        name_ = name;
        index_ = index;
    }

protected:
    explicit ControlBase(QWidget* self);

    // Runs a handler raised by code: nested, exceptions pass to the caller.
    template <class F>
    static void RaiseFromCode(const F& handler) {
        if (handler)
            handler();
    }
    // Runs a handler raised by Qt (the user) inside the exception guard.
    static void RaiseFromQt(const std::function<void()>& body);

    // Called for every event of the widget before Qt handles it; true eats it.
    virtual bool FilterEvent(QEvent* event);
    // Return, Enter or Escape in a control of a dialog, or Return or Enter on
    // a push button of any window: the key goes past the control's handler.
    bool LeavesToDialog(const QKeyEvent& event) const;

private:
    friend class ControlEventFilter;
    QWidget* self_;
    QObject* filter_;  // removed first when the control goes
    QString name_;
    int index_ = kNoIndex;
    bool visible_ = true;
    bool dragging_ = false;
    bool contextualClick_ = false;
    bool menuClaimed_ = false;  // a claimed right press: its context menu is not shown
    QString helpTag_;
};

}  // namespace framework
