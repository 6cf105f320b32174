// The copy menus of the DodaDavid window: the L*a*b* areas, the FI labels
// and the FMI areas. Each menu is built from the status lights at the
// right-click; the chosen item's text alone decides what goes on the
// clipboard, left-trimmed and without a line end after its last line. Any
// other item ("(no data to copy)") leaves the empty text there.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/text_utils/export_text.h"
#include "platform/desktop.h"
#include "tools/dodadavid/fc_text_report.h"
#include "tools/dodadavid/fc_window.h"

#include <functional>
#include <utility>
#include <vector>

namespace GV = GlobalVariables;

namespace tools {

using framework::MenuItem;

namespace {

const QString kNoData = QStringLiteral("(no data to copy)");
// The captions work as keys: the menus append them and the actions look them up by exact text, so
// both must take them from the same constant or helper.
const QString kAllAnalysis = QStringLiteral("Copy All Fluorescence Analysis data");

QString sideName(int side) { return side == 0 ? QStringLiteral("Reference") : QStringLiteral("Sample"); }

// "Copy Reference FI data (M0 vs M2; Ill-A)" and its kin.
QString fiItem(int side, int pair) {
    // Side and pair together give the place in the FI values, 2 * side + pair: the sample's M1 vs
    // M2 is value 3.
    return QStringLiteral("Copy ") + sideName(side) + QStringLiteral(" FI data ") +
           (pair == 0 ? QStringLiteral("(M0 vs M2; Ill-A)") : QStringLiteral("(M1 vs M2; D50)"));
}
QString allFiItem(int side) { return QStringLiteral("Copy All ") + sideName(side) + QStringLiteral(" FI data"); }
// The FI and FMI menu actions sort the shared items by the start "Copy FMI", so a change to this
// wording has to be made there too.
QString fmiItem(int f) {
    return f == 0 ? QStringLiteral("Copy FMI(M0) data (Ill-A)") : QStringLiteral("Copy FMI(M1) data (D50)");
}
// "Copy Reference M0 data (Ill-A)" of area r.
QString dataItem(int r) {
    // The order is that of the rows within a side. Row 6 gives side 1 and entry 2, hence "Copy
    // Sample M2 data (Ill-A)".
    static const char* const rows[] = {"M0 data (Ill-A)", "M1 data (D50)", "M2 data (Ill-A)", "M2 data (D50)"};
    return QStringLiteral("Copy ") + sideName(r / 4) + QLatin1Char(' ') + QLatin1String(rows[r % 4]);
}

// The FI and FMI items every menu shares, with their texts.
using Items = std::vector<std::pair<QString, std::function<QString()>>>;
// The functions hold the snapshot by reference, so it has to outlive the returned items; side,
// pair and f are copied because the loop variables end first. No table is built until its function
// is called.
Items tableItems(const fc::TextSnapshot& s) {
    Items items;
    for (int side = 0; side < 2; ++side) {
        for (int pair = 0; pair < 2; ++pair)
            items.push_back({fiItem(side, pair), [&s, side, pair] { return fc::FiTable(s, side, pair); }});
        items.push_back({allFiItem(side), [&s, side] { return fc::FiText(s, side); }});
    }
    for (int f = 0; f < 2; ++f)
        items.push_back({fmiItem(f), [&s, f] { return fc::FmiTable(s, f); }});
    items.push_back({kAllAnalysis, [&s] { return fc::FullAnalysisText(s); }});
    return items;
}

// Runs the function of the first item whose caption matches and leaves the others uncalled.
// Without a match the result is empty.
QString textOf(const Items& items, const QString& chosen) {
    for (const auto& [caption, text] : items)
        if (caption == chosen)
            return text();
    return QString();
}

void toClipboard(const QString& text) { platform::Clipboard::get().SetText(text::LeftTrimmed(text)); }

}  // namespace

// Gathers texts, numbers and settings in one go, so that everything built from the result
// describes the same state of the window. The save to file uses it as well.
fc::TextSnapshot FC::Snapshot() const {
    fc::TextSnapshot s;
    for (int r = 0; r < 8; ++r)
        s.data[static_cast<size_t>(r)] = FC_data(r).Text();
    // The indices are taken as numbers, not as label text, which for the FI carries the "FI: " in
    // front.
    s.fi = FC_FIvalue;
    s.fmi = FMI_value;
    s.twoDegree = FC_Observer(0).Value();
    s.formula = FC_DeltaSel().Text();
    s.measured = {Measured(0), Measured(1)};
    s.spectra = FC_spectrum;
    s.serialNumber = GV::Instrument_SN;
    s.instrumentCode = GV::InstrumentNameInternal;
    return s;
}

// ---- the L*a*b* areas ------------------------------------------------------------

bool FC::FC_data_ConstructContextualMenu(int index, MenuItem& base, int, int) {
    if (index < 0 || index > 7)
        return true;
    const int side = index / 4;
    if (!Measured(side)) {
        base.Append(kNoData);
        return true;
    }
    // For index 6 the side is 1 and the pair 0, so the menu offers the sample's M2 data under A,
    // its M0 vs M2 index and FMI(M0).
    const int pair = index % 2;  // rows 0 and 2 under A, 1 and 3 under D50
    base.Append(dataItem(index));
    base.Append(fiItem(side, pair));
    base.Append(allFiItem(side));
    // An FMI compares the two sides, so its item and the full analysis wait until the other side
    // is measured too.
    if (Measured(1 - side)) {
        base.AppendSeparator();
        base.Append(fmiItem(pair));
        base.Append(kAllAnalysis);
    }
    return true;
}

bool FC::FC_data_ContextualMenuAction(int, const MenuItem& item) {
    const fc::TextSnapshot s = Snapshot();
    Items items;
    // The captions name the area themselves, so all eight are listed and the index of the clicked
    // area is not needed.
    for (int r = 0; r < 8; ++r)
        items.push_back({dataItem(r), [&s, r] { return GV::FormatDataForExport(s.data[static_cast<size_t>(r)]); }});
    // The temporary list lives until the loop ends, so its items can be moved out. Their functions
    // still refer to the local snapshot, which lasts until the text has been fetched below.
    for (auto& i : tableItems(s))
        items.push_back(std::move(i));
    toClipboard(textOf(items, item.text));
    return false;
}

// ---- the FI labels -------------------------------------------------------------------

bool FC::FC_FItext_ConstructContextualMenu(int index, MenuItem& base, int, int) {
    if (index < 0 || index > 3)
        return true;
    // Labels 0 and 1 belong to the reference, 2 and 3 to the sample; the remainder is the pair.
    const int side = index / 2;
    if (!Measured(side)) {
        base.Append(kNoData);
        return true;
    }
    base.Append(QStringLiteral("Copy FI value"));
    base.Append(fiItem(side, index % 2));
    base.Append(allFiItem(side));
    return true;
}

bool FC::FC_FItext_ContextualMenuAction(int index, const MenuItem& item) {
    const fc::TextSnapshot s = Snapshot();
    Items items;
    // The caption is the same for all four labels, so here the index must tell which value is
    // meant. The number is formatted as on the label, but without its "FI: ".
    if (index >= 0 && index <= 3)
        items.push_back({QStringLiteral("Copy FI value"),
                         [&s, index] { return text::Format(s.fi[static_cast<size_t>(index)], u"#.00"); }});
    // Keeps the six FI items and drops the three this menu does not offer.
    for (auto& i : tableItems(s))
        if (!i.first.startsWith(QLatin1String("Copy FMI")) && i.first != kAllAnalysis)
            items.push_back(std::move(i));
    toClipboard(textOf(items, item.text));
    return false;
}

// ---- the FMI areas -----------------------------------------------------------------------

bool FC::FC_FMIdata_ConstructContextualMenu(int index, MenuItem& base, int, int) {
    // Tested before the index, because one measured side gives no FMI for either area.
    if (!Measured(0) || !Measured(1)) {
        base.Append(kNoData);
        return true;
    }
    if (index != 0 && index != 1)
        return true;
    base.Append(QStringLiteral("Copy FMI value"));
    base.Append(fmiItem(index));
    base.Append(kAllAnalysis);
    return true;
}

bool FC::FC_FMIdata_ContextualMenuAction(int index, const MenuItem& item) {
    const fc::TextSnapshot s = Snapshot();
    Items items;
    // Copies what the area shows at that moment, read from the control instead of the snapshot.
    if (index == 0 || index == 1)
        items.push_back({QStringLiteral("Copy FMI value"), [this, index] { return FC_FMIdata(index).Text(); }});
    // The counterpart of the filter in the FI action: the two FMI tables and the full analysis
    // stay.
    for (auto& i : tableItems(s))
        if (i.first.startsWith(QLatin1String("Copy FMI")) || i.first == kAllAnalysis)
            items.push_back(std::move(i));
    toClipboard(textOf(items, item.text));
    return false;
}

}  // namespace tools
