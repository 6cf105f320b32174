#pragma once
// PleaseWait: the small window that says what is being loaded while a
// loader runs on the GUI thread. Each use makes a new window:
//   auto* w = framework::Create<PleaseWait>();
//   w->PWtext(1).SetText("Munsell data");
//   w->Refresh();          // drawn now, before the loading starts
//   ... load ...
//   w->Close();

#include "framework/controls.h"
#include "framework/window.h"

namespace shell {

class PleaseWait : public framework::Window {
public:
    PleaseWait();
    framework::Label& PWtext(int index) const { return Ctl<framework::Label>(QStringLiteral("PWtext"), index); }
    // Repaints the window at once, without returning to the event loop.
    void Refresh();

protected:
    void Layout() override;
    void CreateControls() override;
};

}  // namespace shell
