// The Graph window's display colour management: the profile of the monitor
// that shows the window, the display and proofing transforms built on it,
// and their renewal when the window comes to a monitor with another profile.

#include "colour/display_colour.h"
#include "shell/display_colours.h"
#include "tools/graph/graph_window.h"

namespace tools {

void Graph::setPatchHelpTag() {
    PatchCanvas().SetHelpTag(shell::DisplayColours::HelpTagFor(display.ICCprofile_Name, u"\r\n"));
}

void Graph::ICCdisplayTransform_create() {
    // A profile the colour management cannot use gives no transforms, and the
    // patches stay grey (no fall-back to sRGB here). They are built when a
    // patch colour first needs them: a window opened with no sample shows
    // none, and the build is a good part of its opening.
    display.BuildTransformsWhenUsed([](shell::DisplayColours& d) {
        colour::MakeDisplayTransformsOrNone(d.ICCprofile_Display, d.ICCdisplayTransform, d.ICCproofingTransform);
    });
}

bool Graph::DisplayProfileChanged() {
    // Moves while the window is being built are its placing; the opening
    // reads the profile itself.
    if (!Constructed())
        return false;
    if (!display.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height()))
        return false;
    setPatchHelpTag();
    ICCdisplayTransform_create();
    GRAPH_RECOMPcolor();
    return true;
}

}  // namespace tools
