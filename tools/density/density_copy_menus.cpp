// The copy menus of the results list and the results fields: the texts the
// display wrote, whichever family it shows (density_copies.h).

#include "platform/desktop.h"
#include "tools/density/density_copies.h"
#include "tools/density/density_window.h"

namespace tools {

using framework::MenuItem;

namespace {

void appendItems(MenuItem& base, const QStringList& items) {
    for (const QString& item : items) {
        if (item == QLatin1String("-"))
            base.AppendSeparator();
        else
            base.Append(item);
    }
}

}  // namespace

bool Density::D_listbox_MouseDown(int x, int y) {
    framework::ListBox& list = D_listbox();
    D_listbox_Column = list.ColumnAt(x);
    // A right press selects the row under it (the only selected row), as the
    // list's own press does, so that the cell and row copies take the row the
    // menu was opened on.
    if (list.IsContextualClick()) {
        const int row = list.RowAt(y);
        if (row >= 0) {
            list.DeselectAll();
            list.SetSelected(row, true);
        }
    }
    return false;
}

bool Density::D_listbox_ConstructContextualMenu(MenuItem& base, int x, int y) {
    const QStringList items = density::ListMenuItems(D_listbox().RowAt(y), D_listbox().ColumnAt(x), sctvShown());
    appendItems(base, items);
    return !items.isEmpty();
}

bool Density::D_listbox_ContextualMenuAction(const MenuItem& item) {
    framework::ListBox& list = D_listbox();
    density::ListTexts texts;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            texts.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = list.Cell(r, c);
    for (int c = 0; c < 5; ++c)
        texts.headings[static_cast<size_t>(c)] = list.Heading(c);
    texts.test = D_TestSel().ListIndex();
    texts.formula = D_EqSel().ListIndex();
    int selected = -1;
    for (int r = 0; r < list.RowCount() && selected < 0; ++r)
        if (list.Selected(r))
            selected = r;
    const QString filter =
        texts.sctv() ? density::SctvFilter(Shown(), D_showAvg().Value(), D_meas) : QString();
    if (const auto text = density::ListCopyText(item.text, texts, selected, D_listbox_Column, filter))
        platform::Clipboard::get().SetText(*text);
    return false;
}

bool Density::D_listbox_CopyKey() {
    MenuItem item;
    item.text = D_listbox().SelCount() > 0 ? QStringLiteral("Copy ROW data") : QStringLiteral("Copy ALL data");
    D_listbox_ContextualMenuAction(item);
    return true;
}

bool Density::densityData_ConstructContextualMenu(int, MenuItem& base, int, int) {
    const QStringList items = density::FieldMenuItems(D_TestSel().ListIndex(), densityData(0).Text());
    appendItems(base, items);
    return !items.isEmpty();
}

bool Density::densityData_ContextualMenuAction(int, const MenuItem& item) {
    std::array<QString, 4> fields;
    for (int i = 0; i < 4; ++i)
        fields[static_cast<size_t>(i)] = densityData(i).Text();
    platform::Clipboard::get().SetText(density::FieldCopyText(item.text, fields));
    return false;
}

bool Density::sctvShown() const { return D_TestSel().ListIndex() == 1 && D_EqSel().ListIndex() == 2; }

}  // namespace tools
