// The Graph window's display colour management: the profile of the monitor
// that shows the window, the display and proofing transforms built on it,
// and their renewal when the window comes to a monitor with another profile.

#include "colour/global_variables.h"
#include "shell/display_colours.h"
#include "tools/graph/graph_window.h"

namespace GV = GlobalVariables;

namespace tools {

void Graph::setPatchHelpTag() {
    PatchCanvas().SetHelpTag(shell::DisplayColours::HelpTagFor(ICCprofile_Name, u"\r\n"));
}

void Graph::ICCdisplayTransform_create() {
    // A profile the colour management cannot use gives no transforms, and the
    // patches stay grey.
    colour::MakeDisplayTransformsOrNone(ICCprofile_Display, ICCdisplayTransform, ICCproofingTransform);
}

bool Graph::DisplayProfileChanged() {
    // Moves while the window is being built are its placing; the opening
    // reads the profile itself.
    if (!Constructed())
        return false;
    const QString before = ICCprofile_Name;
    ICCprofile_Name = GV::GetWindowProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(),
                                           Height(), ICCprofile_Display, ICCprofile_DisplayMB);
    if (ICCprofile_Name == before)
        return false;
    setPatchHelpTag();
    ICCdisplayTransform_create();
    GRAPH_RECOMPcolor();
    return true;
}

}  // namespace tools
