// What the Preferences window pushes into the open tool windows. It names no
// tool: it walks the window list and calls the option hooks of
// shell::ToolWindowBase, which each tool overrides with its own recompute.
// A hidden tool window is still listed, so it is told too; no tool window is
// ever created here.

#include "dialogs/preferences/options_window.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "shell/tool_window.h"

#include <QPointer>

#include <vector>

namespace GV = GlobalVariables;
using namespace framework;
using shell::ToolWindowBase;

namespace dialogs {

namespace {

ToolWindowBase* ToolAt(int i) {
    return dynamic_cast<ToolWindowBase*>(WindowList::instance().Window(i));
}

// Every listed tool window from the front-most on, the count read again
// before each step (a hook may close or open windows).
template <class F>
void ForEachTool(F f) {
    const WindowList& list = WindowList::instance();
    for (int i = 0; i < list.WindowCount(); ++i)
        if (ToolWindowBase* t = ToolAt(i))
            f(*t);
}

}  // namespace

void Options::UpdateOpenedTools(const QString& toolName) {
    const bool all = toolName.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    const WindowList& list = WindowList::instance();
    for (int i = list.WindowCount() - 1; i >= 0; --i) {
        ToolWindowBase* t = ToolAt(i);
        if (t && (all || t->ClassName().compare(toolName, Qt::CaseInsensitive) == 0))
            t->OptionsRecompute();
    }
}

void Options::dimOption_Action() {
    if (!dimOption().Enabled())
        return;
    const bool dim = dimOption().Value();
    GV::DIMmode = dim ? 1 : 0;
    GV::grColor = dim ? GV::grColorDim : GV::Color(0xFFFFFF);
    ForEachTool([](ToolWindowBase& t) { t.OptionsDimChanged(); });
}

void Options::LChBorderOption_Action() {
    if (!LChBorderOption().Enabled())
        return;
    GV::LChBorderMode = LChBorderOption().Value() ? 1 : 0;
    ForEachTool([](ToolWindowBase& t) { t.OptionsDeckBordersChanged(true); });
}

void Options::ListBorderOption_Action() {
    if (!ListBorderOption().Enabled())
        return;
    GV::ListBorderMode = ListBorderOption().Value() ? 1 : 0;
    ForEachTool([](ToolWindowBase& t) { t.OptionsDeckBordersChanged(false); });
}

void Options::hideCanvasOption_Action() {
    if (!hideCanvasOption().Enabled())
        return;
    GV::hideCanvasMode = hideCanvasOption().Value() ? 1 : 0;
    ForEachTool([](ToolWindowBase& t) { t.OptionsPatchDisplaysChanged(); });
}

void Options::DeltaE_refButton_Action(int index) {
    if ((index == 0 && GV::RefSampleMode == 0) || (index == 1 && GV::RefSampleMode == 1))
        return;
    GV::RefSampleMode = index == 1 ? 1 : 0;
    ForEachTool([](ToolWindowBase& t) { t.OptionsReferenceChanged(); });
}

void Options::CIECAT02gamutButton_Action(int index) {
    // No comparison with the stored value: choosing it again recomputes too.
    GV::PrefCRI_stdCAT02 = index;
    ForEachTool([](ToolWindowBase& t) { t.OptionsGamutChanged(); });
}

void Options::InterpolationButton_Action(int index) {
    if (index == GV::Pref_Interpolation)
        return;
    GV::Pref_Interpolation = index;
    bool cri = false, iso = false;
    std::vector<QPointer<QWidget>> recomputed;
    ForEachTool([&](ToolWindowBase& t) {
        switch (t.OptionsInterpolationData()) {
        case ToolWindowBase::InterpolationData::KeptAsMeasured:
            cri = true;
            break;
        case ToolWindowBase::InterpolationData::Recomputed:
            iso = true;
            recomputed.emplace_back(&t);
            break;
        case ToolWindowBase::InterpolationData::None:
            break;
        }
    });
    if (!cri && !iso)
        return;
    Beep();
    CautionDialog d;
    d.title = QStringLiteral("Spectral interpolation (Math tab)");
    d.icon = PromptIcon::Caution;
    d.actionCaption = QStringLiteral("Change");
    d.cancelCaption = QStringLiteral("Revert");
    if (cri)
        d.message = QStringLiteral("CRI tools: The interpolation setting will apply only to NEW measurements and NEW "
                                   "files with a 10 nm bandwidth!\n"
                                   "If you wish to re-interpolate the current spectrums, you should export them in "
                                   "CGATS format with a 10 nm bandwith and reopen them with the new setting.\n"
                                   "Important: This option does not affect files with 5 nm bandwidth spectrums!");
    if (cri && iso)
        d.message += QStringLiteral("\n\n");
    if (iso)
        d.message += QStringLiteral("ISO3664+ tools: The CRI and MI values of current measurements will be "
                                    "recomputed.");
    d.explanation = QStringLiteral("Click on \"Revert\" to go back to the previous setting.");
    if (ShowCaution(d) == PromptButton::Cancel) {
        // Back to the other choice; its action then finds nothing to do.
        GV::Pref_Interpolation = index == 0 ? 1 : 0;
        InterpolationButton(GV::Pref_Interpolation).SetValue(true);
        return;
    }
    // The tools whose results follow the interpolation recompute them.
    for (const QPointer<QWidget>& t : recomputed)
        if (auto* tool = dynamic_cast<ToolWindowBase*>(t.data()))
            tool->OptionsInterpolationChanged();
}

}  // namespace dialogs
