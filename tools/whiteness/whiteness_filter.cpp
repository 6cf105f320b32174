// The UV-filter source (an external filter over the paper, or the
// instrument's own M2 condition) with its two layouts, the filter's name
// field and the show boxes of the graph's curves.

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "tools/whiteness/whiteness_menus.h"
#include "tools/whiteness/whiteness_window.h"

namespace GV = GlobalVariables;

namespace tools {

void Whiteness::WhFilterButton_Action(int index) {
    // The re-selection after a cancelled change raises this once more.
    if (FilterChangeDisabled) {
        FilterChangeDisabled = false;
        return;
    }
    if (Measured(2)) {
        if (!mayEraseFilteredPaper(QStringLiteral("change this setting"))) {
            FilterChangeDisabled = true;
            WhFilterButton(index == 0 ? 1 : 0).SetValue(true);
            return;
        }
        Wh_ClearInput(2);
    }
    if (wh::ReadsM0AndM2(GV::InstrumentNameInternal, GV::Instrument_UVfilter)) {
        if (index == 0) {
            GV::PrefWhUVfilter = menus::Word(wh::kExternalFilter);
            WhNextFlag(0).SetHelpTag(
                QStringLiteral("Click to assign the next i1 key input to 'Paper w/filter', do a right-click to lock/unlock"));
        } else {
            GV::PrefWhUVfilter = menus::Word(wh::kM2Filter);
            WhNextFlag(0).SetHelpTag(
                QStringLiteral("Click to assign the next i1 key input to 'Paper on Wh', do a right-click to lock/unlock"));
        }
    }
    // "Paper w/filter" is hidden under M2: the key goes on to "Paper on Bk".
    if (index == 1 && lastWh_button == 1)
        updateFlags(2, true);
    setUVfilterGUI(index);
}

bool Whiteness::mayEraseFilteredPaper(const QString& change) {
    if (!Measured(2))
        return true;
    framework::Beep();
    framework::CautionDialog d;
    d.icon = framework::PromptIcon::Caution;
    d.message = QStringLiteral("If you ") + change +
                QStringLiteral(", the 'Paper w/filter' measurement will be erased!") + QLatin1Char('\n') +
                QStringLiteral("Do you want to continue?");
    d.explanation = QStringLiteral("If you want to save the current measurement, click on the 'Cancel' button.");
    d.actionCaption = QStringLiteral("Continue");
    d.cancelCaption = framework::StandardCancelCaption();
    d.defaultButton = framework::PromptButton::Cancel;
    return framework::ShowCaution(d) != framework::PromptButton::Cancel;
}

void Whiteness::setUVfilterGUI(int mode) {
    if (mode != 0 && mode != 1)
        return;
    const bool external = mode == 0;
    Wh_getBacking(2).SetEnabled(external);
    Wh_loadFilter().SetEnabled(external);
    Wh_saveFilter().SetEnabled(external);
    WhBackField().SetEnabled(external);
    if (external) {
        WhShowBox(5).SetEnabled(true);
    } else {
        WhShowBox(5).SetValue(false);
        WhShowBox(5).SetEnabled(false);
    }
    WhShowColor(5).SetVisible(external);
    Wh_getData(2).SetVisible(external);
    PaperWithFilterLabel().SetVisible(!external);
}

void Whiteness::WhBackField_Open() {
    WhBackField().SetHelpTag(QStringLiteral("Current UV filter name that will be saved in the user preferences.") +
                             QLatin1Char('\n') + QStringLiteral("Click in the window to edit the name."));
}

void Whiteness::WhBackField_TextChange() {
    framework::TextField& field = WhBackField();
    // One pass cleans the whole text; the changes it writes back raise this
    // handler again, which has nothing more to do.
    if (!cleaningName_) {
        const wh::CleanedName c = wh::CleanFilterName(field.Text(), field.SelStart());
        for (int b = 0; b < c.beeps; ++b)
            framework::Beep();
        if (c.text != field.Text()) {
            cleaningName_ = true;
            field.SetText(c.text);
            cleaningName_ = false;
        }
        if (c.selectAll)
            field.SetSelection(0, static_cast<int>(c.text.size()));
        else
            field.setCursorPosition(c.caret);
    }
    field.SetTextColor(Red());
    GV::Wh_filterName = field.Text();
}

void Whiteness::WhShowBox_Action(int) { repaintGraph(); }

}  // namespace tools
