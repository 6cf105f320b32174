/*
 * Builds the fixed list that ties each stored preference to its key, its kind, the address of its
 * global and its first-run rule. The list is made once, inside table(), on the first call to
 * either public function; PreferenceTable hands out a view of it and FindPreference searches it by
 * key. Entries hold addresses, not values, so a caller follows the target to the current value and
 * can write through it although the entry is const. First-run rules are only recorded here as
 * data; applying them is left to the callers.
 */
#include "colour/preference_table.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"

#include <array>

namespace GlobalVariables {
namespace {

// The key of every entry is the property's own name.
#define PREF(kind, name, ...) PreferenceEntry{#name, PrefKind::kind, &name, __VA_ARGS__}

// The argument's type becomes the type held in the QVariant, so a literal has to suit the entry's
// kind: DeltaExtent passes 22.0 and stores a double, DIMmode passes 0 and stores an int.
FirstRunDefault always(QVariant v) { return {FirstRunRule::Always, std::move(v), nullptr, 0}; }
// The guard key is kept as a bare pointer and is not checked against the table, so pass a string
// literal spelled exactly like an entry's key. A preference may guard itself and others: with
// ST_GUI_D empty, 0 < 14 holds, so both ST_GUI_D and ST_nFactor take their values. Testing
// ST_nFactor after ST_GUI_D had received its 14 characters would give 14 < 14 and leave ST_nFactor
// out, which is why guards look at the earlier values.
FirstRunDefault whenShort(QVariant v, const char* guardKey, int guardBytes) {
    return {FirstRunRule::WhenGuardShort, std::move(v), guardKey, guardBytes};
}
// Carries no value and no element count, so the number of draws has to come from the target
// arrays. The two RGB input entries share it, and the draw order in the header is defined for that
// pair alone.
const FirstRunDefault kRandom{FirstRunRule::Random0to255, {}, nullptr, 0};

// The custom RGB space's first-run values apply only while its code text is
// shorter than 8 bytes; each third chromaticity is (1 - x) - y.
FirstRunDefault customSpace(QVariant v) { return whenShort(std::move(v), "Custom_SpaceCode", 8); }
// Shared by the three elements of Custom_Illuminant, whose last one works out as (1 - 0.345666841)
// - 0.35848671 = 0.295846449.
constexpr double kD50x = 0.345666841, kD50y = 0.35848671;

// The function-local static is initialised on first use, once even if several threads arrive
// together, and is not rebuilt. References, spans and entry pointers taken from it therefore stay
// valid until static objects are destroyed at exit.
const std::array<PreferenceEntry, 135>& table() {
    // The size must change with the list: an entry too many does not compile, but one too few
    // does, leaving a last entry with a null key and a null target. The kind is written by hand
    // while the target's alternative follows from the variable's type, and the compiler does not
    // compare the two, so keep them in step. An entry given {} gets the Keep rule. The
    // Custom_IllumStr entries are spelled out because their keys are not variable names and they
    // address single array elements. Position matters too, since it sets the order of the key
    // lines.
    static const std::array<PreferenceEntry, 135> entries = {
        // Instruments, window layout and RGB vs RGB modes.
        PREF(String, PrefInstrument, {}),
        PREF(String, PrefDisplayType, always(menus::Word(menus::kLcd))),
        PREF(String, PrefMeasurements, always(menus::Word(menus::kPrecision))),
        PREF(String, Prefi1D3_CalSource, {}),
        PREF(String, Prefi1D3_DisplayType, {}),
        PREF(String, Prefi1Pro2_Adaptive, {}),
        PREF(String, Prefi1Pro3_Adaptive, {}),
        PREF(Integer, PrefSpyder5_CalSource, {}),
        PREF(Integer, PrefSpyderX_CalSource, {}),
        PREF(String, PrefOpenedWindows, {}),
        PREF(String, PrefOpenWinLeft, {}),
        PREF(String, PrefOpenWinTop, {}),
        PREF(Integer, Pref_Interpolation, {}),
        PREF(Double, DeltaPad, always(0.2)),
        PREF(Double, DeltaExtent, always(22.0)),
        PREF(Integer, DIMmode, always(0)),
        PREF(Integer, gammaMode, always(1)),
        PREF(Integer, LChBorderMode, always(1)),
        PREF(Integer, ListBorderMode, always(0)),
        PREF(Integer, printMode, always(1)),
        PREF(Integer, RefSampleMode, always(0)),
        PREF(Integer, hideCanvasMode, {}),
        PREF(Integer, C1mode, {}),
        PREF(Integer, SM_WinHsize, {}),
        PREF(Integer, SM_WinVsize, {}),
        PREF(Integer, space1ID, always(1)),
        PREF(Integer, space2ID, always(22)),
        PREF(Integer, PrefRGBvsRGB_DeltaEmode, {}),
        PREF(String, PrefMeasModeSp1, always(QStringLiteral("Reflectance"))),
        PREF(String, PrefMeasModeSp2, always(QStringLiteral("Reflectance"))),
        PREF(String, PrefMeasCondSp1, {}),
        PREF(String, PrefMeasCondSp2, {}),
        // RGB vs RGB inputs, custom RGB space and Munsell window.
        PREF(Doubles, PrefRGBvsRGB_RGBsp1, kRandom),
        PREF(Doubles, PrefRGBvsRGB_RGBsp2, kRandom),
        PREF(Integer, PrefLabInputSp1, {}),
        PREF(Integer, PrefLabInputSp2, {}),
        PREF(Integer, PrefRGBvsRGB_D50sp1, {}),
        PREF(Integer, PrefRGBvsRGB_D50sp2, {}),
        PREF(Integer, PrefRGBvsRGB_LabMenuSp1, {}),
        PREF(Integer, PrefRGBvsRGB_LabMenuSp2, {}),
        PREF(Doubles, PrefRGBvsRGB_LABsp1, {}),
        PREF(Doubles, PrefRGBvsRGB_LABsp2, {}),
        // The adaptation every build uses for any text but "Bradford".
        PREF(String, PrefRGBvsRGB_CAT, always(QStringLiteral("CIECAT02"))),
        PREF(String, PrefRGBvsRGB_clipXYZ, {}),
        PREF(String, Custom_SpaceCode, customSpace(QStringLiteral("99020101"))),
        PREF(String, Custom_SpaceName, customSpace(QStringLiteral("Adobe D50 g18"))),
        PREF(DoubleMatrix, Custom_primaries,
             customSpace(QVariant::fromValue(QList<double>{0.64, 0.33, (1 - 0.64) - 0.33,  //
                                                           0.21, 0.71, (1 - 0.21) - 0.71,  //
                                                           0.15, 0.06, (1 - 0.15) - 0.06}))),
        PREF(Doubles, Custom_gamma,
             customSpace(QVariant::fromValue(QList<double>{0, 0, 0, 0, 0.555556}))),
        PreferenceEntry{"Custom_IllumStr1", PrefKind::StringElement,
                        StringElementRef{&Custom_IlluminantStr, 0},
                        customSpace(QStringLiteral("D50"))},
        PreferenceEntry{"Custom_IllumStr2", PrefKind::StringElement,
                        StringElementRef{&Custom_IlluminantStr, 1},
                        customSpace(QStringLiteral("Daylight, used for Color Rendering, 5000 K *"))},
        PREF(Doubles, Custom_Illuminant,
             customSpace(QVariant::fromValue(QList<double>{kD50x, kD50y, (1 - kD50x) - kD50y}))),
        PREF(String, PrefMunsell_RGBspace, {}),
        PREF(Integers, PrefMunsell_RGBin, {}),
        PREF(Doubles, PrefMunsell_HVCin, {}),
        PREF(String, PrefMunsell_Hue, {}),
        PREF(String, PrefMunsell_Illuminant, {}),
        PREF(Doubles, PrefMunsell_LABin, {}),
        PREF(String, PrefMunsell_DeltaFormula, {}),
        PREF(String, PrefMunsell_MeasSpace, {}),
        // CRI, Density, DodaDavid and Graph windows.
        PREF(String, PrefCRI_Metric1, {}),
        PREF(String, PrefCRI_Metric2, {}),
        PREF(String, PrefCRI_Select1, {}),
        PREF(String, PrefCRI_Select2, {}),
        PREF(String, PrefCRI_Select3, {}),
        PREF(String, PrefCRI_Select4, {}),
        PREF(Integer, PrefCRI_CIELABgraph, {}),
        PREF(Double, PrefCRI_TunePeriod, {}),
        PREF(String, PrefCRI_RefSpectrum, {}),
        PREF(Integer, PrefCRI_TM3015show, {}),
        PREF(Integer, PrefCRI_TM30dispVer, {}),
        PREF(String, PrefCRI_HueBinDisplay, {}),
        PREF(Integer, PrefCRI_ChromaScale, {}),
        PREF(Integer, PrefCRI_HueScale, {}),
        PREF(Integer, PrefCRI_stdCAT02, {}),
        PREF(String, PrefCRI_DataSelect, {}),
        PREF(Integer, PrefCRI_FileOptions, {}),
        PREF(String, PrefCRI_TestSourceFields, {}),
        PREF(String, PrefCRI_CRIfields, {}),
        PREF(String, PrefCRI_CQSfields, {}),
        PREF(String, PrefCRI_CRI2012fields, {}),
        PREF(Integer, PrefCRI_TM30exportVer, {}),
        PREF(String, PrefCRI_TM3015fields, {}),
        PREF(String, PrefCRI_GAIfields, {}),
        PREF(String, PrefCRI_MCRIfields, {}),
        PREF(String, PrefCRI_TM3018report, {}),
        PREF(String, PrefCRI_RptManufacturer, {}),
        PREF(String, PrefCRI_RptModel, {}),
        PREF(String, PrefCRI_RptNotes, {}),
        PREF(Integer, PrefCRI_RptResolution, {}),
        PREF(String, PrefCRI_RptShowPerf, {}),
        PREF(String, ST_GUI_D, whenShort(QStringLiteral("03001001000000"), "ST_GUI_D", 14)),
        PREF(Double, ST_nFactor, whenShort(1.7, "ST_GUI_D", 14)),
        PREF(String, PrefMeasCondDens, {}),
        PREF(String, PrefFC_Formula, {}),
        PREF(Integer, PrefFC_Observer, {}),
        PREF(String, ST_GUI_Graph, whenShort(QStringLiteral("203001"), "ST_GUI_Graph", 6)),
        PREF(String, PrefMeasModeGraph, {}),
        PREF(String, PrefMeasCondGraph, {}),
        // ISO 3664+, Metamerism Index and Whiteness windows, export options
        // and folders.
        PREF(String, ST_GUI_ISO, whenShort(QStringLiteral("312060120601206009"), "ST_GUI_ISO", 18)),
        PREF(String, PrefViewCondISO, {}),
        PREF(Integer, PrefISO_GridSelect, {}),
        PREF(String, PrefISO_TargetFileType, {}),
        PREF(Integer, PrefISO_MonitorWidth, {}),
        PREF(Integer, PrefISO_MonitorHeight, {}),
        PREF(Integer, PrefISO_TargetDiam, {}),
        PREF(String, PrefISO_RptCustLoc, {}),
        PREF(String, PrefISO_RptCustomer, {}),
        PREF(String, PrefISO_RptGraphCard, {}),
        PREF(String, PrefISO_RptLampDesc, {}),
        PREF(String, PrefISO_RptLampUse, {}),
        PREF(String, PrefISO_RptLightbooth, {}),
        PREF(String, PrefISO_RptLocation, {}),
        PREF(String, PrefISO_RptMonitor, {}),
        PREF(String, PrefISO_RptNomWP, {}),
        PREF(String, PrefISO_RptOS, {}),
        PREF(String, PrefISO_RptProfile, {}),
        PREF(String, PrefISO_RptResolution, {}),
        PREF(String, PrefISO_RptUserName, {}),
        PREF(String, ST_GUI_MI, whenShort(QStringLiteral("110003"), "ST_GUI_MI", 6)),
        PREF(String, PrefMeasCondMI, {}),
        PREF(String, ST_GUI_Wh, whenShort(QStringLiteral("0"), "ST_GUI_Wh", 1)),
        PREF(String, PrefWhUVfilter, {}),
        PREF(String, Wh_filterName, {}),
        PREF(Doubles, Wh_UVfilter, {}),
        PREF(String, PrefExport_FileType, {}),
        PREF(String, PrefExport_Bandwitdh, {}),
        PREF(String, PrefExport_SpectrRange, {}),
        PREF(String, PrefExport_DecSeparator, {}),
        PREF(String, PrefLastFolderOpenCRI, {}),
        PREF(String, PrefLastFolderISO, {}),
        PREF(String, PrefLastFolderMI, {}),
        PREF(String, PrefLastFolderOpenMI, {}),
        PREF(String, PrefLastFolderOpenUVfilter, {}),
        PREF(String, PrefLastFolderSaveCRI, {}),
        PREF(String, PrefLastFolderSaveUVfilter, {}),
    };
    return entries;
}

#undef PREF

}  // namespace

// Returns a view of the static array without copying, so the index of an entry is the same for
// every caller.
std::span<const PreferenceEntry> PreferenceTable() { return table(); }

// The result points into the same array that PreferenceTable shows, so it must not be deleted, and
// subtracting the start of the span from it gives the entry's position.
const PreferenceEntry* FindPreference(QStringView key) {
    // A linear scan that returns the first match; a second entry with the same key could not be
    // reached. Keys are plain ASCII, so the Latin-1 view compares them without building a QString.
    for (const PreferenceEntry& e : table())
        if (key == QLatin1StringView(e.key))
            return &e;
    // Reached for variable names that are not keys as well: "Custom_IlluminantStr" ends here,
    // while "Custom_IllumStr1" is found.
    return nullptr;
}

}  // namespace GlobalVariables
