#pragma once
// The ten tool windows as the main window manages them.
//
// ToolTable() lists them in the fixed row order in which the main window
// tests and handles them: class (and list) name, toolbar button, button
// caption, window titles, form size, tune button and instance accessors.
//
// ToolWindowBase is what every tool window shares with the main window:
//   - opening: unless its class name occurs in PrefOpenedWindows it steps
//     clear of the other tool windows (TopWindow::SetToolPosition);
//   - activation: pushes its own toolbar button (the RGB vs RGB window also
//     enables "Graphics") and has the other buttons released
//     (TopWindow::ToolbarPushOff with its caption);
//   - close request: while the program runs the window only hides (a running
//     tune mode ends first, its button is released, the RGB vs RGB window
//     disables "Graphics", TopWindow::ToolbarPushTop pushes the button of the
//     new front tool); once RealQuit is set it stores its settings and closes.
//
// ToolStandIn<Row> is the stand-in window of a tool whose real window does
// not exist yet: the base with its title, size and, for CRI and ISO 3664+,
// the tune button. A real tool window derives from ToolWindowBase and takes
// its row's accessors in ToolTable().

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/window.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace app {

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
// ISO3664, MI, RAL, Whiteness.
const std::vector<ToolRow>& ToolTable();
// The row of a class name (exact), or nullptr.
const ToolRow* ToolByClass(const QString& className);
// The class names in row order.
QStringList ToolClassNames();

class ToolWindowBase : public framework::Window {
public:
    const ToolRow& Row() const { return *row_; }
    int MinimumWidth() const;
    int MinimumHeight() const;
    // The tune button, or nullptr for a tool without one.
    framework::PushButton* TuneButton() const;
    // True while a tune mode runs (the tune button's caption is not "Tune").
    bool TuneRunning() const;

protected:
    explicit ToolWindowBase(int row);

    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;

    // Stores the tool's settings strings before it really closes.
    virtual void StoreSettings() {}

    // However the window is hidden (close box, toolbar, menu, the main
    // window's minimize), a running tune mode ends with it.
    void hideEvent(QHideEvent* e) override;

private:
    const ToolRow* row_;
};

// The stand-in window of table row `Row`.
template <int R>
class ToolStandIn final : public ToolWindowBase {
public:
    ToolStandIn() : ToolWindowBase(R) {}
};

using Window1 = ToolStandIn<0>;
using Munsell = ToolStandIn<1>;
using CRI = ToolStandIn<2>;
using Density = ToolStandIn<3>;
using FC = ToolStandIn<4>;
using Graph = ToolStandIn<5>;
using ISO3664 = ToolStandIn<6>;
using MI = ToolStandIn<7>;
using RAL = ToolStandIn<8>;
using Whiteness = ToolStandIn<9>;

}  // namespace app
