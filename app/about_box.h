#pragma once
// About: the about box. The maker's logo, the product name with the version,
// the maker's notice and two links (web site, mail) that open on the press,
// and OK, which Return presses. Modal; no close box, Escape does nothing.

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/window.h"
#include "shell/program_version.h"

namespace app {

class About : public framework::Dialog {
public:
    About();
    // The one live about box, created when none is open.
    static About& Instance() { return framework::Instance<About>(); }

    // The maker's web site and mail address.
    static QString WebHost() { return shell::WebHost(); }
    static QString MailAddress() { return QStringLiteral("info@zelvarin.com"); }
    static QString Notice() { return QStringLiteral("\u00A9 Zelvarin. All rights reserved."); }

    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::Canvas& Canvas1() const { return Ctl<framework::Canvas>(QStringLiteral("Canvas1")); }
    framework::Label& StaticText1(int index) const {
        return Ctl<framework::Label>(QStringLiteral("StaticText1"), index);
    }
    framework::Label& BlueText(int index) const { return Ctl<framework::Label>(QStringLiteral("BlueText"), index); }

    void OK_Action() { Close(); }
    void Canvas1_Paint(QPainter& g);
    void StaticText1_Open();
    bool BlueText_MouseDown(int index);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
};

}  // namespace app
