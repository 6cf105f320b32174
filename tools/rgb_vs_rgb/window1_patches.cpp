// The patch canvases, the WCAG 2.0 contrast, the text sample and the window's display colour management.

#include "tools/rgb_vs_rgb/window1.h"

#include <stdexcept>


namespace tools {

void Window1::MouseGroup_Open() {}

void Window1::LoremCan_Paint(int, QPainter&, const QRect&) {}

bool Window1::LoremCan_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::LoremCan_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::w3_Paint(QPainter&, const QRect&) {}

void Window1::w3_Open() {}

void Window1::Canvas1_Paint(QPainter&, const QRect&) {}

void Window1::Canvas1_Open() {}

void Window1::Canvas1_MouseUp(int, int) {}

bool Window1::Canvas1_MouseDown(int, int) {
    return false;
}

bool Window1::Canvas1_ConstructContextualMenu(framework::MenuItem&, int, int) {
    return false;
}

void Window1::Canvas2_Paint(QPainter&, const QRect&) {}

void Window1::Canvas2_Open() {}

void Window1::RefreshTimer_Action() { DisplayInvalidate(); }

void Window1::Draw_w3() {}

void Window1::displayCanvas(bool) {}

bool Window1::DisplayProfileChanged() {
    return false;
}

void Window1::DrawCanvas1() {}

void Window1::DrawCanvas2() {}

void Window1::ICCdisplayTransform_create() {
    // The window always holds both transforms: a profile that gives none is
    // replaced by the built-in sRGB profile, and its name says so.
    try {
        colour::MakeDisplayTransforms(ICCprofile_Display, ICCdisplayTransform, ICCproofingTransform);
        if (!ICCdisplayTransform.isNull() && !ICCproofingTransform.isNull())
            return;
    } catch (const std::runtime_error&) {
    }
    ICCprofile_Display = colour::IccProfile::CreateSRGBProfile();
    ICCprofile_DisplayMB.clear();
    colour::MakeDisplayTransforms(ICCprofile_Display, ICCdisplayTransform, ICCproofingTransform);
    if (!ICCprofile_Name.isEmpty())
        ICCprofile_Name += QLatin1Char(' ');
    ICCprofile_Name += QStringLiteral("(profile unusable; sRGB assumed)");
}

void Window1::DrawLorem() {}

void Window1::WCAG_COMP() {}

void Window1::DisplayInvalidate() {
    w3().Invalidate();
    Canvas1().Invalidate();
    Canvas2().Invalidate();
    for (int i = 0; i < 6; ++i)
        LoremCan(i).Invalidate();
}

}  // namespace tools
