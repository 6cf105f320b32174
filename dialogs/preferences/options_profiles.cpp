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
    // The watch looks five times a second: only what changed is written, so
    // an open window with nothing new repaints nothing.
    const QString caption = GV::displayProfilesName.ubound() > 0 ? QStringLiteral("Display profiles")
                                                                 : QStringLiteral("Display profile");
    if (ProfileListLabel().Text() != caption)
        ProfileListLabel().SetText(caption);
    ListBox& list = ProfileListBox();
    QList<QStringList> rows;
    for (int i = 0; i <= GV::displayProfilesName.ubound(); ++i)
        rows.push_back({QString::number(i + 1), GV::displayProfilesName(i), GV::displayProfilesPath(i)});
    bool same = list.RowCount() == rows.size();
    for (int r = 0; same && r < list.RowCount(); ++r)
        for (int c = 0; same && c < 3; ++c)
            same = list.Cell(r, c) == rows[r][c];
    if (same)
        return;
    list.DeleteAllRows();
    list.AddRows(rows);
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
    const QString shown = GV::GetWindowProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(),
                                               Height(), profile, bytes);
    if (shown != ProfileTextArea().Text()) {
        ProfileTextArea().SetAlignment(TextAlign::Center);
        ProfileTextArea().SetText(shown);
    }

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
