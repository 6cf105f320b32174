#pragma once
// What a control asks of the window that holds it. The window kit
// (framework/window.h, which builds on the controls) implements it in
// WindowCore and names it on the window's top-level widget; a control finds
// it there through ControlHost::Of, so the controls depend on this interface
// alone and not on the window kit.

#include <QMetaType>

class QWidget;

namespace framework {

class ControlHost {
public:
    virtual ~ControlHost() = default;

    // The host of the window whose top-level widget holds `widget`, or
    // nullptr (no widget, no window of the kit's, or a window going).
    static ControlHost* Of(const QWidget* widget);

    // The content area: controls are placed in its coordinates.
    virtual QWidget* Content() const = 0;
    // Whether Return, Enter and Escape act on the window's default and cancel
    // buttons: the window's controls then leave those keys to it.
    virtual bool TakesDialogKeys() const = 0;
    // While a box's refused value waits for its message, the window's push
    // buttons do not act.
    virtual void BeginRefusal() = 0;
    virtual void EndRefusal() = 0;
    virtual bool RefusalPending() const = 0;
    // Lays the window's pinned bottom band out again after a control moved.
    virtual void RefreshPinnedBottom() = 0;

protected:
    ControlHost() = default;
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // Names `host` on the top-level widget `top` (nullptr takes the name off).
    static void Name(QWidget* top, ControlHost* host);
};

}  // namespace framework

Q_DECLARE_METATYPE(framework::ControlHost*)
