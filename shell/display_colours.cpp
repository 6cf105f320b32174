/*
 * Keeps a window's monitor profile and the transforms made from it, and turns the shared XYZ
 * vector into swatch colours. After a profile is read, the transforms stay as they were until they
 * are rebuilt at once or a build is left waiting, which the first query then runs.
 */
#include "shell/display_colours.h"

#include "colour/global_variables.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shell {

namespace GV = GlobalVariables;

bool DisplayColours::ReadProfile(std::intptr_t handle, int left, int top, int width, int height,
                                 Qt::CaseSensitivity names) {
    const QString before = ICCprofile_Name;
    ICCprofile_Name =
        GV::GetWindowProfile(handle, left, top, width, height, ICCprofile_Display, ICCprofile_DisplayMB);
    return ICCprofile_Name.compare(before, names) != 0;
}

void DisplayColours::BuildTransformsWhenUsed(std::function<void(DisplayColours&)> build) {
    waitingBuild_ = std::move(build);
}

void DisplayColours::buildWaiting() const {
    if (!waitingBuild_)
        return;
    // The pending build is taken out before it runs: it may call BuildTransforms(), whose
    // HasTransforms() comes back here and would otherwise start it again.
    const std::function<void(DisplayColours&)> build = std::exchange(waitingBuild_, nullptr);
    // The transforms are the object's state: a window's colours are never a
    // const object, only the question asked of them is.
    build(const_cast<DisplayColours&>(*this));
}

bool DisplayColours::HasTransforms() const {
    buildWaiting();
    return !ICCdisplayTransform.isNull() && !ICCproofingTransform.isNull();
}

void DisplayColours::BuildTransforms() {
    // A direct build replaces one still waiting; left in place, it would be run by the
    // HasTransforms() check below.
    waitingBuild_ = nullptr;
    if (ICCprofile_Display.isNull()) {
        ICCdisplayTransform = colour::IccTransform();
        ICCproofingTransform = colour::IccTransform();
        return;
    }
    colour::MakeDisplayTransformsOrNone(ICCprofile_Display, ICCdisplayTransform, ICCproofingTransform);
    // A profile the colour management cannot use: the swatches are shown as
    // on an sRGB monitor rather than not at all.
    if (!HasTransforms())
        colour::MakeDisplayTransformsOrNone(colour::IccProfile::CreateSRGBProfile(), ICCdisplayTransform,
                                            ICCproofingTransform);
}

QString DisplayColours::HelpTagFor(const QString& profileName, QStringView lineEnd) {
    const QString end = lineEnd.toString();
    return QStringLiteral("Display profile: ") + profileName + end + QStringLiteral("Rendering Intent: Relative Colorimetric") +
           end + QStringLiteral("BPC: OFF");
}

Swatch DisplayColours::ColourOfXYZ() const {
    buildWaiting();
    Swatch s;
    // The result arrives in the shared RGBprime and CLIPstatus, so both are read before another
    // conversion can overwrite them.
    GV::XYZ2RGBprime_Display(ICCdisplayTransform, ICCproofingTransform);
    for (int i = 0; i < 3; ++i) s.rgb[static_cast<size_t>(i)] = GV::RGBprime(i);
    s.markColour = GV::XYZvector(1) < 18.4 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    if (GV::CLIPstatus(3) == 1) s.mark = QStringLiteral(" ! ");
    return s;
}

QColor DisplayColours::Paint(const std::array<double, 3>& rgb) {
    int c[3];
    for (size_t i = 0; i < 3; ++i) {
        // Clamping comes before the cast because converting an out-of-range double to int is
        // undefined. For example, 254.9 gives 254, -3.2 gives 0 and 300 gives 255, while NaN and
        // either infinity give 0.
        const double v = std::isfinite(rgb[i]) ? std::trunc(rgb[i]) : 0.0;
        c[i] = static_cast<int>(std::clamp(v, 0.0, 255.0));
    }
    return QColor(c[0], c[1], c[2]);
}

}  // namespace shell
