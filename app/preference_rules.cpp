#include "app/preference_rules.h"

#include "app/instrument_link.h"
#include "app/reference_tables.h"
#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "colour/measurement_modes.h"
#include "colour/preference_table.h"
#include "dialogs/preferences/lch_pad_range.h"
#include "dialogs/preferences/options_rows.h"
#include "tools/cri/cri_export_core.h"
#include "tools/cri/cri_menus.h"
#include "tools/cri/cri_window.h"
#include "tools/dodadavid/fc_results.h"
#include "tools/iso3664/iso_menus.h"
#include "tools/munsell/munsell_input.h"
#include "tools/munsell/munsell_rows.h"
#include "tools/rgb_vs_rgb/window1_canvas_layout.h"
#include "tools/whiteness/whiteness_menus.h"

#include <QLatin1StringView>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace app {
namespace {

namespace GV = GlobalVariables;

// The key a rule is for, named by its property: the preference table's name
// of the property (the table names every key once, by the property's own
// name), so that no rule spells a key a second time.
struct Key {
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, Key>)
    Key(T& property) : name(nameOf(&property)) {}
    const char* name;

private:
    template <class T>
    static const char* nameOf(T* property) {
        for (const GV::PreferenceEntry& e : GV::PreferenceTable())
            if (const auto* at = std::get_if<T*>(&e.target); at && *at == property)
                return e.key;
        throw std::logic_error("a preference rule for a property the preferences table does not keep");
    }
};

PreferenceRule list(Key key, ListLayout layout, int fields, Fallback fallback = Fallback::Keep,
                    QList<double> values = {}) {
    PreferenceRule r;
    r.key = key.name;
    r.layout = layout;
    r.fields = fields;
    r.fallback = fallback;
    r.values = std::move(values);
    return r;
}

// An Integer that indexes a table or that a box makes. `absent` is what a missing key gives
// (Keep: nothing), `invalid` what a value out of range becomes.
PreferenceRule ranged(Key key, int min, int max, int invalid, std::optional<int> absent = {}) {
    PreferenceRule r;
    r.key = key.name;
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
PreferenceRule numberIn(Key key, double low, double high) {
    PreferenceRule r;
    r.key = key.name;
    r.rangedNumber = true;
    r.low = low;
    r.high = high;
    return r;
}

PreferenceRule textOf(Key key, TextForm form) {
    PreferenceRule r;
    r.key = key.name;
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

// A text that a menu, a radio set or a check box makes: one of `texts`.
PreferenceRule choice(Key key, QStringList texts, bool anyCase = false, QString replacement = {}) {
    PreferenceRule r;
    r.key = key.name;
    r.texts = std::move(texts);
    r.anyCase = anyCase;
    r.replacement = std::move(replacement);
    return r;
}

// The captions of a group's ticked check boxes, in their order.
PreferenceRule captions(Key key, const QStringList& group) {
    PreferenceRule r = choice(key, group);
    r.captionList = true;
    return r;
}

// An Integer that a radio set, a check box or a menu of values makes.
PreferenceRule members(Key key, QList<int> values) {
    PreferenceRule r;
    r.key = key.name;
    r.members = std::move(values);
    return r;
}

// A check box's two states, 0 and 1.
PreferenceRule flag(Key key) { return members(key, {0, 1}); }

PreferenceRule wholeNumbers(PreferenceRule r) {
    r.wholeElements = true;
    return r;
}

PreferenceRule labBoxes(PreferenceRule r, LabBoxes boxes) {
    r.labBoxes = boxes;
    return r;
}

PreferenceRule chromaOfFamily(PreferenceRule r) {
    r.chromaOfFamily = true;
    return r;
}

PreferenceRule positions(Key key, std::span<const PositionField> fields) {
    PreferenceRule r;
    r.key = key.name;
    r.positions = fields;
    return r;
}

constexpr int kTargetPixelsMost = static_cast<int>(inputs::kTargetPixels.high);

// Density: test, density status, then the per-test white base (0-1), filter
// mode (0-1) and, for tests 1 and 2, formula (0-2 and 0-1).
constexpr PositionField kDensity[] = {{1, 1, 4},  {2, 1, 3},  {3, 1, 1},  {4, 1, 1},  {5, 1, 1},
                                      {6, 1, 1},  {7, 1, 2},  {8, 1, 1},  {9, 1, 1},  {10, 1, 1},
                                      {11, 1, 1}, {12, 1, 1}, {13, 1, 1}, {14, 1, 1}};
// Graph: the mode menu (never read back: at most its four modes), the
// illuminant (13 entries), observer, colour-space list, formula.
constexpr PositionField kGraph[] = {{1, 1, 3}, {2, 2, 12}, {4, 1, 1}, {5, 1, 4}, {6, 1, 5}};
// ISO 3664+: for P1, P2 and T1 target (13), colour-rendering reference
// (11), metamerism reference (4); for colour monitors the target. The first
// position (the test, of four) is never read back.
constexpr PositionField kIso[] = {{1, 1, 3},                             // the test
                                  {2, 2, 12},  {4, 2, 10},  {6, 1, 3},   // P1
                                  {7, 2, 12},  {9, 2, 10},  {11, 1, 3},  // P2
                                  {12, 2, 12}, {14, 2, 10}, {16, 1, 3},  // T1
                                  {17, 2, 12}};                          // colour monitors
// Metamerism Index: observer, formula (7), reference and test illuminant (14).
constexpr PositionField kMetamerism[] = {{1, 1, 1}, {2, 1, 6}, {3, 2, 13}, {5, 2, 13}};
// Whiteness: the formula (3).
constexpr PositionField kWhiteness[] = {{1, 1, 2}};

// The measurement conditions of the instruments' M0 to M2 (and M3 where the
// instrument offers it) buttons, or none chosen yet.
const QStringList kConditions{"", "M0", "M1", "M2"};
const QStringList kConditionsM3{"", "M0", "M1", "M2", "M3"};
const QStringList kMeasurementModes = menus::StoredWords(menus::kMeasurementModes);


// The value selectors' entries, each also as the window reads it with
// "30-18" in place of "30-20" (it writes the entry back on opening).
QStringList selectorEntries() {
    QStringList all{""};
    for (const QString& entry : tools::CRI::SelectItems()) {
        all << entry;
        if (entry.contains(QLatin1String("30-20")))
            all << QString(entry).replace(QLatin1String("30-20"), QLatin1String("30-18"));
    }
    return all;
}

// Every domain holds its key's start value (the empty text, 0), which the
// windows take as not chosen yet: a key a file lacks keeps it.
const std::vector<PreferenceRule>& rules() {
    static const std::vector<PreferenceRule> all = {
        // Instruments: the main window's selector, the Preferences window's
        // and the instrument information window's menus. The i1Display
        // Pro's calibration names are the device's own, of the form the
        // device lists them in.
        choice(GV::PrefInstrument, QStringList{""} + InstrumentLink::FamilyRows(), true,
               menus::Shown(menus::kFirstRunInstrument)),
        textOf(GV::Prefi1D3_CalSource, TextForm::Calibration),
        // The first-run type first, as the start-up's warning names them.
        choice(GV::PrefDisplayType,
               {"", menus::WordOf(menus::kDisplayTypes, 1), menus::WordOf(menus::kDisplayTypes, 0)}, true),
        choice(GV::PrefMeasurements, QStringList{""} + menus::StoredWords(menus::kMeasurementSpeeds), true),
        choice(GV::Prefi1D3_DisplayType, QStringList{""} + menus::StoredWords(menus::kI1d3DisplayTypes), true),
        choice(GV::Prefi1Pro2_Adaptive, QStringList{""} + menus::StoredWords(menus::kAdaptive), true),
        choice(GV::Prefi1Pro3_Adaptive, QStringList{""} + menus::StoredWords(menus::kAdaptive), true),
        // The Spyder5's calibration codes (0: not chosen yet).
        members(GV::PrefSpyder5_CalSource, {0, 2, 4, 6, 7}),
        // The Preferences window's radio sets and check boxes.
        flag(GV::Pref_Interpolation),
        flag(GV::DIMmode),
        flag(GV::gammaMode),
        flag(GV::LChBorderMode),
        flag(GV::ListBorderMode),
        flag(GV::printMode),
        flag(GV::RefSampleMode),
        flag(GV::hideCanvasMode),
        // The RGB vs RGB window's size (0: not set yet), its sides' check
        // boxes and measurement settings.
        ranged(GV::SM_WinHsize, 0, kMostPosition, 0),
        ranged(GV::SM_WinVsize, 0, kMostPosition, 0),
        choice(GV::PrefMeasModeSp1, QStringList{""} + kMeasurementModes),
        choice(GV::PrefMeasModeSp2, QStringList{""} + kMeasurementModes),
        choice(GV::PrefMeasCondSp1, kConditions),
        choice(GV::PrefMeasCondSp2, kConditions),
        flag(GV::PrefLabInputSp1),
        flag(GV::PrefLabInputSp2),
        flag(GV::PrefRGBvsRGB_D50sp1),
        flag(GV::PrefRGBvsRGB_D50sp2),
        choice(GV::PrefRGBvsRGB_CAT, QStringList{""} + menus::StoredWords(dialogs::kAdaptationTransforms), true),
        choice(GV::PrefRGBvsRGB_clipXYZ, {"", "0", "1"}),
        // The custom space's code, eight characters (its rows: space_domain.h),
        // or none yet.
        [] {
            PreferenceRule r;
            r.key = Key(GV::Custom_SpaceCode).name;
            r.length = 8;
            return r;
        }(),
        // The Munsell window's menus and radios. Its RGB space menu: the
        // space table's predefined spaces (the table the start-up loads
        // them from) and its custom space's row, which the window finds by
        // "Custom" in the text; another text shows as sRGB.
        [] {
            QStringList spaces{""};
            for (const App::tables::PredefinedSpace& s : App::tables::kSpaces)
                spaces << QString::fromLatin1(s.name);
            PreferenceRule r = choice(GV::PrefMunsell_RGBspace, spaces, true, QStringLiteral("sRGB"));
            r.holding = QStringLiteral("Custom");
            return r;
        }(),
        choice(GV::PrefMunsell_Hue, QStringList{""} + tools::munsell::HueNames(), true),
        [] {
            PreferenceRule r =
                choice(GV::PrefMunsell_Illuminant, QStringList{""} + menus::StoredWords(tools::munsell::kIlluminants), true);
            r.prefix = QLatin1String(tools::munsell::kCustomIlluminantPrefix);
            return r;
        }(),
        choice(GV::PrefMunsell_DeltaFormula, menus::StoredWords(tools::munsell::kDeltaFormulas), true,
               menus::Word(tools::munsell::kDeltaCiede2000)),
        choice(GV::PrefMunsell_MeasSpace, QStringList{""} + menus::StoredWords(tools::munsell::kMeasuredUnits), true),
        // The CRI window, its export and report dialogs.
        choice(GV::PrefCRI_Metric1, QStringList{""} + menus::StoredWords(tools::cri::kMetrics)),
        choice(GV::PrefCRI_Metric2, QStringList{"", menus::Word(tools::cri::kHideSecondMetric)} +
                                      menus::StoredWords(tools::cri::kMetrics)),
        choice(GV::PrefCRI_Select1, selectorEntries()),
        choice(GV::PrefCRI_Select2, selectorEntries()),
        choice(GV::PrefCRI_Select3, selectorEntries()),
        choice(GV::PrefCRI_Select4, selectorEntries()),
        members(GV::PrefCRI_CIELABgraph, {0, 1, 2}),
        choice(GV::PrefCRI_RefSpectrum, QStringList{""} + menus::StoredWords(tools::cri::kReferenceSources) +
                                          QStringList{QString::fromLatin1(tools::cri::kOlderTm30Word)}),
        flag(GV::PrefCRI_TM3015show),
        flag(GV::PrefCRI_TM30dispVer),
        choice(GV::PrefCRI_HueBinDisplay, QStringList{""} + menus::StoredWords(tools::cri::kHueBinViews)),
        members(GV::PrefCRI_ChromaScale, {0, 4, 8, 12, 16, 20, 40, 60, 100}),
        members(GV::PrefCRI_HueScale, {0, 4, 8, 12, 16, 100}),
        flag(GV::PrefCRI_stdCAT02),
        choice(GV::PrefCRI_DataSelect, QStringList{""} + menus::StoredWords(tools::cri::kDataSelections), true),
        captions(GV::PrefCRI_TestSourceFields, tools::cri::TestSourceFieldNames()),
        captions(GV::PrefCRI_CRIfields, tools::cri::CriFieldNames()),
        captions(GV::PrefCRI_CQSfields, tools::cri::CqsFieldNames()),
        captions(GV::PrefCRI_CRI2012fields, tools::cri::Cri2012FieldNames()),
        captions(GV::PrefCRI_TM3015fields, tools::cri::Tm30FieldNames()),
        captions(GV::PrefCRI_GAIfields, tools::cri::GaiFieldNames()),
        captions(GV::PrefCRI_MCRIfields, tools::cri::McriFieldNames()),
        choice(GV::PrefCRI_TM3018report, QStringList{""} + menus::StoredWords(tools::cri::kReportStyles)),
        members(GV::PrefCRI_RptResolution, {0, 96, 150, 300, 600}),
        choice(GV::PrefCRI_RptShowPerf, {"", "0", "1"}),
        // The Density, DodaDavid and Graph windows.
        choice(GV::PrefMeasCondDens, kConditionsM3),
        choice(GV::PrefFC_Formula, QStringList{""} + fc::FormulaRows()),
        members(GV::PrefFC_Observer, {0, 2, 10}),
        choice(GV::PrefMeasModeGraph, QStringList{""} + kMeasurementModes),
        choice(GV::PrefMeasCondGraph, kConditionsM3),
        // The ISO 3664+, Metamerism Index and Whiteness windows.
        choice(GV::PrefViewCondISO, QStringList{""} + menus::StoredWords(::iso::kViewingConditions)),
        choice(GV::PrefISO_TargetFileType, QStringList{""} + menus::StoredWords(::iso::kTargetFileTypes)),
        choice(GV::PrefMeasCondMI, kConditions),
        choice(GV::PrefWhUVfilter, QStringList{""} + menus::StoredWords(wh::kUvFilters)),
        // The CRI export options dialog's radio sets.
        choice(GV::PrefExport_FileType, QStringList{""} + menus::StoredWords(tools::cri::kExportFileTypes), true),
        choice(GV::PrefExport_Bandwitdh, QStringList{""} + menus::StoredWords(tools::cri::kExportBandwidths), true),
        choice(GV::PrefExport_SpectrRange, QStringList{""} + menus::StoredWords(tools::cri::kExportRanges), true),
        choice(GV::PrefExport_DecSeparator, QStringList{""} + menus::StoredWords(tools::cri::kDecimalSeparators), true),
        // Indexes of tables and lists.
        ranged(GV::PrefSpyderX_CalSource, 0, 3, 0),
        ranged(GV::space1ID, 0, 24, 1, 1),
        ranged(GV::space2ID, 0, 24, 22, 22),
        ranged(GV::PrefRGBvsRGB_DeltaEmode, 0, 13, 0),
        ranged(GV::PrefCRI_FileOptions, 0, 2, 0),
        ranged(GV::PrefCRI_TM30exportVer, 0, 2, 0),
        // The ISO 3664+ monitor grid's two radios: 0 the 3 x 3 grid, 1 the
        // 5 x 5 grid; another value is named and read as the 5 x 5 grid, as
        // the grid's users read it.
        ranged(GV::PrefISO_GridSelect, 0, 1, 1),
        // The ISO 12646 target generator's boxes, or 0 where nothing was
        // entered yet (the generator then takes the display's dimensions).
        ranged(GV::PrefISO_MonitorWidth, 0, kTargetPixelsMost, 0),
        ranged(GV::PrefISO_MonitorHeight, 0, kTargetPixelsMost, 0),
        ranged(GV::PrefISO_TargetDiam, 0, kTargetPixelsMost, 0),
        // The RGB vs RGB window's patch layout and L*a*b* / L*u*v* menus.
        ranged(GV::C1mode, 0, tools::kLastPatchLayout, 0),
        ranged(GV::PrefRGBvsRGB_LabMenuSp1, 0, tools::kLastLabMenuRow, 0),
        ranged(GV::PrefRGBvsRGB_LabMenuSp2, 0, tools::kLastLabMenuRow, 0),
        // Numbers of the Preferences window's bars and the Density window's
        // n factor box.
        numberIn(GV::DeltaPad, dialogs::kDeltaPadMin, dialogs::kDeltaPadMax),
        numberIn(GV::DeltaExtent, dialogs::kDeltaExtentMin, dialogs::kDeltaExtentMax),
        numberIn(GV::ST_nFactor, inputs::kNFactor.low, inputs::kNFactor.high),
        // The CRI tune dialog's period, 1 to 10 seconds, or 0 (not set yet).
        [] {
            PreferenceRule r = numberIn(GV::PrefCRI_TunePeriod, 1, 10);
            r.zeroToo = true;
            return r;
        }(),
        // The window layout of the last exit.
        textOf(GV::PrefOpenedWindows, TextForm::WindowList),
        textOf(GV::PrefOpenWinLeft, TextForm::PositionList),
        textOf(GV::PrefOpenWinTop, TextForm::PositionList),
        // Lists.
        // The R, G, B codes of the two sides, as their boxes show them.
        wholeNumbers(inRanges(list(GV::PrefRGBvsRGB_RGBsp1, ListLayout::Elements, 3, Fallback::Random0to255),
                              {inputs::kRgbCode})),
        wholeNumbers(inRanges(list(GV::PrefRGBvsRGB_RGBsp2, ListLayout::Elements, 3, Fallback::Random0to255),
                              {inputs::kRgbCode})),
        // The sides' last L*a*b* / L*u*v* triplets, as their boxes hold
        // them.
        labBoxes(list(GV::PrefRGBvsRGB_LABsp1, ListLayout::Elements, 3, Fallback::Values, {50, 1, 1}),
                 LabBoxes::LeftSide),
        labBoxes(list(GV::PrefRGBvsRGB_LABsp2, ListLayout::Elements, 3, Fallback::Values, {50, -1, -1}),
                 LabBoxes::RightSide),
        chromaticities(list(GV::Custom_primaries, ListLayout::XYWithZ, 6)),
        // The custom space dialog's tone-curve boxes: offset, exponent and
        // threshold 0 to 1, slope 0 to 200, the simple gamma's reciprocal 0
        // to 1 (its box takes gammas of 1 to 10).
        inRanges(list(GV::Custom_gamma, ListLayout::Elements, 5), {{0, 1}, {0, 1}, {0, 1}, {0, 200}, {0, 1}}),
        chromaticities(list(GV::Custom_Illuminant, ListLayout::XYWithZ, 2)),
        // What the Munsell window's boxes take.
        inRanges(list(GV::PrefMunsell_RGBin, ListLayout::Elements, 3, Fallback::Random0to255), {inputs::kRgbCode}),
        chromaOfFamily(inRanges(list(GV::PrefMunsell_HVCin, ListLayout::Elements, 3, Fallback::Values, {5, 6.5, 12}),
                                {inputs::kMunsellHue, inputs::kMunsellValue, inputs::kMunsellChroma})),
        labBoxes(list(GV::PrefMunsell_LABin, ListLayout::Elements, 3, Fallback::Values, {70.8, 0, 0}),
                 LabBoxes::Munsell),
        list(GV::Wh_UVfilter, ListLayout::Exactly36, 36),
        // Settings strings.
        positions(GV::ST_GUI_D, kDensity),
        positions(GV::ST_GUI_Graph, kGraph),
        positions(GV::ST_GUI_ISO, kIso),
        positions(GV::ST_GUI_MI, kMetamerism),
        positions(GV::ST_GUI_Wh, kWhiteness),
    };
    return all;
}

}  // namespace

std::span<const inputs::Range> ElementRanges(const PreferenceRule& rule) {
    if (rule.labBoxes == LabBoxes::None)
        return {rule.elementRanges.constData(), size_t(rule.elementRanges.size())};
    // As the boxes take them (Window1's LabInputBounds, the Munsell
    // window's labDomain): open (L* down to -200) only while X, Y, Z keep
    // their negative values ("0"), else clipped at zero (L* from 0 to 100).
    // An empty text counts as clipping: the colour conversions clip for
    // every text but "0", and the RGB vs RGB window makes an empty one "1"
    // as it opens.
    if (GlobalVariables::PrefRGBvsRGB_clipXYZ == QLatin1String("0"))
        return inputs::kLabOpen;
    if (rule.labBoxes == LabBoxes::Munsell)
        return inputs::kMunsellLabClipped;
    const int row = rule.labBoxes == LabBoxes::LeftSide ? GlobalVariables::PrefRGBvsRGB_LabMenuSp1
                                                        : GlobalVariables::PrefRGBvsRGB_LabMenuSp2;
    return row == 1 ? inputs::kLuvClipped : inputs::kLabClipped;
}

bool ElementsInRanges(const PreferenceRule& rule, const QList<double>& elements) {
    const std::span<const inputs::Range> all = ElementRanges(rule);
    const size_t ranges = all.size();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (rule.wholeElements && elements[i] != std::trunc(elements[i]))
            return false;
        if (ranges > 0 && !all[std::min(size_t(i), ranges - 1)].contains(elements[i]))
            return false;
    }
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
