#include "app/preference_rules.h"

#include "dialogs/preferences/lch_pad_range.h"
#include "tools/rgb_vs_rgb/window1_canvas_layout.h"

#include <QLatin1StringView>

#include <algorithm>
#include <optional>
#include <vector>

namespace app {
namespace {

PreferenceRule list(const char* key, ListLayout layout, int fields, Fallback fallback = Fallback::Keep,
                    QList<double> values = {}) {
    PreferenceRule r;
    r.key = key;
    r.layout = layout;
    r.fields = fields;
    r.fallback = fallback;
    r.values = std::move(values);
    return r;
}

// An Integer that indexes a table or that a box makes. `absent` is what a missing key gives
// (Keep: nothing), `invalid` what a value out of range becomes.
PreferenceRule ranged(const char* key, int min, int max, int invalid, std::optional<int> absent = {}) {
    PreferenceRule r;
    r.key = key;
    r.ranged = true;
    r.min = min;
    r.max = max;
    r.invalidValue = invalid;
    if (absent) {
        r.fallback = Fallback::Values;
        r.values = {double(*absent)};
    }
    return r;
}

// A Double that its window or dialog makes within `low` to `high`.
PreferenceRule numberIn(const char* key, double low, double high) {
    PreferenceRule r;
    r.key = key;
    r.rangedNumber = true;
    r.low = low;
    r.high = high;
    return r;
}

PreferenceRule textOf(const char* key, TextForm form) {
    PreferenceRule r;
    r.key = key;
    r.form = form;
    return r;
}

PreferenceRule inRanges(PreferenceRule r, QList<inputs::Range> ranges) {
    r.elementRanges = std::move(ranges);
    return r;
}

PreferenceRule chromaticities(PreferenceRule r) {
    r.chromaticities = true;
    return r;
}

PreferenceRule othersAlike(PreferenceRule r) {
    r.othersAlike = true;
    return r;
}

PreferenceRule positions(const char* key, std::span<const PositionField> fields) {
    PreferenceRule r;
    r.key = key;
    r.positions = fields;
    return r;
}

constexpr int kTargetPixelsMost = static_cast<int>(inputs::kTargetPixels.high);

// Density: test, density status, then the per-test white base (0-1), filter
// mode (0-1) and, for tests 1 and 2, formula (0-2 and 0-1).
constexpr PositionField kDensity[] = {{1, 1, 4},  {2, 1, 3},  {3, 1, 1},  {4, 1, 1},  {5, 1, 1},
                                      {6, 1, 1},  {7, 1, 2},  {8, 1, 1},  {9, 1, 1},  {10, 1, 1},
                                      {11, 1, 1}, {12, 1, 1}, {13, 1, 1}, {14, 1, 1}};
// Graph: illuminant (13 entries), observer, colour-space list, formula. The
// first position (the mode menu) is never read back.
constexpr PositionField kGraph[] = {{2, 2, 12}, {4, 1, 1}, {5, 1, 4}, {6, 1, 5}};
// ISO 3664+: for P1, P2 and T1 target (13), colour-rendering reference
// (11), metamerism reference (4); for colour monitors the target. The first
// position (the test) is never read back.
constexpr PositionField kIso[] = {{2, 2, 12},  {4, 2, 10},  {6, 1, 3},   // P1
                                  {7, 2, 12},  {9, 2, 10},  {11, 1, 3},  // P2
                                  {12, 2, 12}, {14, 2, 10}, {16, 1, 3},  // T1
                                  {17, 2, 12}};                          // colour monitors
// Metamerism Index: observer, formula (7), reference and test illuminant (14).
constexpr PositionField kMetamerism[] = {{1, 1, 1}, {2, 1, 6}, {3, 2, 13}, {5, 2, 13}};
// Whiteness: the formula (3).
constexpr PositionField kWhiteness[] = {{1, 1, 2}};

const std::vector<PreferenceRule>& rules() {
    static const std::vector<PreferenceRule> all = {
        // Indexes of tables and lists.
        ranged("PrefSpyderX_CalSource", 0, 3, 0),
        ranged("space1ID", 0, 24, 1, 1),
        ranged("space2ID", 0, 24, 22, 22),
        ranged("PrefRGBvsRGB_DeltaEmode", 0, 13, 0),
        ranged("PrefCRI_FileOptions", 0, 2, 0),
        ranged("PrefCRI_TM30exportVer", 0, 2, 0),
        // The ISO 3664+ monitor grid: 0 the 3 x 3 grid, any other value the
        // 5 x 5 grid, so that every reader sees the same grid.
        othersAlike(ranged("PrefISO_GridSelect", 0, 1, 1)),
        // The ISO 12646 target generator's boxes, or 0 where nothing was
        // entered yet (the generator then takes the display's dimensions).
        ranged("PrefISO_MonitorWidth", 0, kTargetPixelsMost, 0),
        ranged("PrefISO_MonitorHeight", 0, kTargetPixelsMost, 0),
        ranged("PrefISO_TargetDiam", 0, kTargetPixelsMost, 0),
        // The RGB vs RGB window's patch layout and L*a*b* / L*u*v* menus.
        ranged("C1mode", 0, tools::kLastPatchLayout, 0),
        ranged("PrefRGBvsRGB_LabMenuSp1", 0, tools::kLastLabMenuRow, 0),
        ranged("PrefRGBvsRGB_LabMenuSp2", 0, tools::kLastLabMenuRow, 0),
        // Numbers of the Preferences window's bars and the Density window's
        // n factor box.
        numberIn("DeltaPad", dialogs::kDeltaPadMin, dialogs::kDeltaPadMax),
        numberIn("DeltaExtent", dialogs::kDeltaExtentMin, dialogs::kDeltaExtentMax),
        numberIn("ST_nFactor", inputs::kNFactor.low, inputs::kNFactor.high),
        // The window layout of the last exit.
        textOf("PrefOpenedWindows", TextForm::WindowList),
        textOf("PrefOpenWinLeft", TextForm::PositionList),
        textOf("PrefOpenWinTop", TextForm::PositionList),
        // Lists.
        // The R, G, B codes of the two sides (a level copied from the other
        // side may hold a fraction).
        inRanges(list("PrefRGBvsRGB_RGBsp1", ListLayout::Elements, 3, Fallback::Random0to255), {inputs::kRgbCode}),
        inRanges(list("PrefRGBvsRGB_RGBsp2", ListLayout::Elements, 3, Fallback::Random0to255), {inputs::kRgbCode}),
        // The sides' last L*a*b* / L*u*v* triplets are computed (from any
        // input, negative X, Y, Z kept): every finite number.
        list("PrefRGBvsRGB_LABsp1", ListLayout::Elements, 3, Fallback::Values, {50, 1, 1}),
        list("PrefRGBvsRGB_LABsp2", ListLayout::Elements, 3, Fallback::Values, {50, -1, -1}),
        chromaticities(list("Custom_primaries", ListLayout::XYWithZ, 6)),
        list("Custom_gamma", ListLayout::Elements, 5),
        chromaticities(list("Custom_Illuminant", ListLayout::XYWithZ, 2)),
        // What the Munsell window's boxes take.
        inRanges(list("PrefMunsell_RGBin", ListLayout::Elements, 3, Fallback::Random0to255), {inputs::kRgbCode}),
        inRanges(list("PrefMunsell_HVCin", ListLayout::Elements, 3, Fallback::Values, {5, 6.5, 12}),
                 {inputs::kMunsellHue, inputs::kMunsellValue, inputs::kMunsellChroma}),
        inRanges(list("PrefMunsell_LABin", ListLayout::Elements, 3, Fallback::Values, {70.8, 0, 0}),
                 {inputs::kMunsellLabOpen[0], inputs::kMunsellLabOpen[1], inputs::kMunsellLabOpen[2]}),
        list("Wh_UVfilter", ListLayout::Exactly36, 36),
        // Settings strings.
        positions("ST_GUI_D", kDensity),
        positions("ST_GUI_Graph", kGraph),
        positions("ST_GUI_ISO", kIso),
        positions("ST_GUI_MI", kMetamerism),
        positions("ST_GUI_Wh", kWhiteness),
    };
    return all;
}

}  // namespace

bool ElementsInRanges(const PreferenceRule& rule, const QList<double>& elements) {
    const qsizetype ranges = rule.elementRanges.size();
    if (ranges == 0)
        return true;
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (!rule.elementRanges[std::min(i, ranges - 1)].contains(elements[i]))
            return false;
    return true;
}

const PreferenceRule* FindPreferenceRule(QAnyStringView key) {
    for (const PreferenceRule& r : rules())
        if (QAnyStringView::compare(key, QLatin1StringView(r.key)) == 0)
            return &r;
    return nullptr;
}

std::span<const PreferenceRule> PreferenceRules() { return rules(); }

}  // namespace app
