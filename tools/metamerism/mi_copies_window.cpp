// The Metamerism Index window's result areas: their grey as they open, their
// copy menus and the clipboard copies (the texts are built in mi_copies.h).

#include "tools/metamerism/mi_copies.h"
#include "tools/metamerism/mi_window.h"

#include "platform/desktop.h"

namespace tools {

namespace {

const QColor kAreaGrey(0xE1, 0xE1, 0xE1);

// The items keep the order of the list, and the result is true even when the list is empty.
bool fill(framework::MenuItem& base, const QStringList& captions) {
    for (const QString& c : captions)
        base.Append(c);
    return true;
}

// Sets the clipboard once, unless the choice was the placeholder.
bool copy(const QString& item, const QString& text) {
    // The placeholder must leave the clipboard as it was; without this test the empty text built
    // for it would wipe the former content.
    if (item != mi::NoDataItem())
        platform::Clipboard::get().SetText(text);
    return false;
}

}  // namespace

mi::Snapshot MI::snapshot() const {
    mi::Snapshot s;
    // A pointer, not a copy: the numbers remain the window's own, while the texts and selector
    // rows are copied. The snapshot is therefore meant for use within one handler, while the
    // window exists.
    s.results = &results;
    s.illuminant = {MI_illuminSel(0).Text(), MI_illuminSel(1).Text()};
    s.ciiIlluminant = MI_illuminCII().Text();
    s.formula = MI_DeltaSel().Text();
    s.observer2 = MI_Observer(0).Value();
    s.m0Enabled = MeasCondButton(0).Enabled();
    // The copies index the result arrays with this, so with no radio on it has to be 0 and not the
    // -1 of selection().
    s.condition = 0;
    for (int c = 0; c <= 2; ++c)
        if (MeasCondButton(c).Value())
            s.condition = c;
    // Index 0 is the reference's light and 1 the sample's; LabMenu uses them to see whether the
    // other side is there.
    for (int side = 0; side <= 1; ++side)
        s.sidePresent[static_cast<size_t>(side)] = MI_status(side).FillColor() != Red();
    s.texts = readTexts();
    return s;
}

void MI::MI_data_Open(int index) { MI_data(index).SetBackColor(kAreaGrey); }
void MI::MI_dataSMI_Open(int index) { MI_dataSMI(index).SetBackColor(kAreaGrey); }
void MI::MI_dataMI_Open() { MI_dataMI().SetBackColor(kAreaGrey); }

bool MI::MI_data_ConstructContextualMenu(int index, framework::MenuItem& base, int, int) {
    return fill(base, mi::LabMenu(snapshot(), index));
}

bool MI::MI_data_ContextualMenuAction(int index, const framework::MenuItem& item) {
    // A new snapshot is taken at the choice, not kept from the building of the menu. The caption
    // selects the kind of copy, but names and numbers come from the window as it now stands.
    return copy(item.text, mi::LabCopy(snapshot(), index, item.text));
}

bool MI::MI_dataSMI_ConstructContextualMenu(int index, framework::MenuItem& base, int, int) {
    return fill(base, mi::SmiMenu(snapshot(), index));
}

bool MI::MI_dataSMI_ContextualMenuAction(int index, const framework::MenuItem& item) {
    return copy(item.text, mi::SmiCopy(snapshot(), index, item.text));
}

bool MI::MI_dataMI_ConstructContextualMenu(framework::MenuItem& base, int, int) {
    return fill(base, mi::HunterMenu(snapshot()));
}

bool MI::MI_dataMI_ContextualMenuAction(const framework::MenuItem& item) {
    return copy(item.text, mi::HunterCopy(snapshot(), item.text));
}

bool MI::MI_CIIText_ConstructContextualMenu(int index, framework::MenuItem& base, int, int) {
    return fill(base, mi::CiiMenu(snapshot(), index));
}

bool MI::MI_CIIText_ContextualMenuAction(int index, const framework::MenuItem& item) {
    return copy(item.text, mi::CiiCopy(snapshot(), index, item.text));
}

}  // namespace tools
