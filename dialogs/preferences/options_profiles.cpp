// The Color page of the Preferences window: the profile of every screen and
// of the screen under the window, kept current by a 200 ms watch that also
// tells the open colour-managed tools when a screen's profile changed.

#include "dialogs/preferences/options_window.h"

#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "framework/window_list.h"
#include "shell/tool_window.h"

namespace GV = GlobalVariables;
using namespace framework;

namespace dialogs {

void Options::UpdateProfilesList() {
    GV::GetScreenProfiles();
    ProfileListLabel().SetText(GV::displayProfilesName.ubound() > 0 ? QStringLiteral("Display profiles")
                                                                    : QStringLiteral("Display profile"));
    ProfileListBox().DeleteAllRows();
    for (int i = 0; i <= GV::displayProfilesName.ubound(); ++i)
        ProfileListBox().AddRow({QString::number(i + 1), GV::displayProfilesName(i), GV::displayProfilesPath(i)});
}

void Options::ProfileCheckTimer_Action() {
    // The screens as the last look found them: each profile's path and a
    // digest of its bytes. An X11 profile is named by its atom, which stays
    // when another profile is set, so only the bytes tell that change.
    QStringList before;
    for (int i = 0; i <= GV::displayProfilesPath.ubound(); ++i)
        before << GV::displayProfilesPath(i) + QLatin1Char('\n') + GV::displayProfilesDigest(i);
    UpdateProfilesList();
    colour::IccProfile profile;
    QByteArray bytes;
    ProfileTextArea().SetText(GV::GetWindowProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(),
                                                   Width(), Height(), profile, bytes));
    ProfileTextArea().SetAlignment(TextAlign::Center);

    bool changed = before.size() != GV::displayProfilesPath.ubound() + 1;
    for (int i = 0; !changed && i < before.size(); ++i)
        changed = before[i].compare(GV::displayProfilesPath(i) + QLatin1Char('\n') + GV::displayProfilesDigest(i),
                                    Qt::CaseInsensitive) != 0;
    if (!changed)
        return;
    const WindowList& list = WindowList::instance();
    for (int i = 0; i < list.WindowCount(); ++i)
        if (auto* tool = dynamic_cast<shell::ToolWindowBase*>(list.Window(i)))
            tool->OptionsScreenProfilesChanged();
}

}  // namespace dialogs
