/*
 * Turns an instrument code and the display preferences into the wording of the white-point
 * dialogs. WhitePointTextsFor matches the code against its branches in turn and hands the title,
 * patch scale and heading to Texts, which fills the two bodies side by side so that they differ
 * only in where the patch is and how the reading is started. The preferences are read from the
 * globals at each call, so a returned set of texts keeps the choice made at that moment. A code
 * that no branch lists gives nullopt, which the caller has to test for.
 */
#include "instruments/white_point_texts.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "instruments/driver_support.h"

#include <span>

namespace GV = GlobalVariables;

namespace instruments {

namespace {

const QString kStep2 = QStringLiteral("STEP-2: EMISSION CALIBRATION - WHITE POINT");

bool Is(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (SameText(code, QLatin1String(c)))
            return true;
    return false;
}

// `x` picks the table, because the same code can mean different matrices: 2 is "Any monitor" in
// the first table and "Wide gamut LED" in the second. A code in neither place gives an empty
// string.
QString SpyderMatrixLine(bool x, int code) {
    // These codes have gaps (2, 4, 6, 7), so an entry is found by its code and not by its
    // position.
    static const std::pair<int, const char*> spyder5[] = {
        {2, "Any monitor"}, {4, "Wide gamut LCD w/CCFL backlight"},
        {6, "Wide gamut LCD w/RGB LED backlight"}, {7, "Wide gamut LCD w/CCFL2 backlight"}};
    static const std::pair<int, const char*> spyderX[] = {
        {0, "Any monitor"}, {1, "Standard gamut LED"}, {2, "Wide gamut LED"}, {3, "GB LED"}};
    // Each span carries its table's length in its type. Both tables have four entries; with
    // different lengths the two arms would have no common type and this would not compile.
    for (const auto& [c, name] : x ? std::span(spyderX) : std::span(spyder5))
        if (c == code)
            return QStringLiteral("(Cal. matrix : ") + QLatin1String(name) + QStringLiteral(")");
    return QString();
}

// The texts of an instrument: `who` is centred on the patch; `keyed`
// instruments can also be triggered by their own key; `first` comes before
// the centring line.
WhitePointTexts Texts(const QString& title, double scale, const QString& heading, const QString& who,
                      bool keyed, const QString& first = QString()) {
    // The values follow the declaration order of WhitePointTexts; the two lists start empty and
    // are filled below.
    WhitePointTexts t{title, scale, heading, {}, {}};
    if (!first.isEmpty()) {
        t.otherDisplayBody << first;
        t.patchBody << first;
    }
    t.otherDisplayBody << QStringLiteral("Center the ") + who + QStringLiteral(" on the other display white patch.");
    t.patchBody << QStringLiteral("Center the ") + who + QStringLiteral(" on the white patch.");
    // The parentheses are needed because << binds tighter than ?:. The location dialog has a
    // Measure button to name here, while the patch window is answered from the keyboard.
    t.otherDisplayBody << (keyed ? QStringLiteral("Click on 'Measure' or press the i1Pro key when ready.")
                                 : QStringLiteral("Click on 'Measure' when ready."));
    t.patchBody << (keyed ? QStringLiteral("Type ANY keyboard key or press the i1Pro key when ready.")
                          : QStringLiteral("Type ANY keyboard key when ready."));
    return t;
}

}  // namespace

std::optional<WhitePointTexts> WhitePointTextsFor(const QString& code) {
    // Only the two Eye-One entries use this flag, and both show any setting other than LCD as CRT.
    // The i1Display Pro and Spyder entries read preferences of their own.
    const bool lcd = menus::Stores(GV::PrefDisplayType, menus::kLcd);
    const QString eyeOne = QStringLiteral("Eye-One");
    const QString instrument = QStringLiteral("instrument");
    if (Is(code, {"DorAveDisplay"}))
        return Texts(QStringLiteral("Eye-One Display"), 1.9,
                     kStep2 + kEOL + (lcd ? QStringLiteral("(LCD MONITOR)") : QStringLiteral("(CRT MONITOR)")),
                     eyeOne, false);
    // The two monitor kinds differ in more than the second line: only the LCD heading is marked as
    // step 2.
    if (Is(code, {"DorAveDisplay2"}))
        return Texts(QStringLiteral("Eye-One Display 2"), 1.9,
                     lcd ? kStep2 + kEOL + QStringLiteral("(LCD MONITOR)")
                         : QStringLiteral("EMISSION CALIBRATION") + kEOL + QStringLiteral("(CRT MONITOR)"),
                     eyeOne, false, QStringLiteral("Remove the AMBIENT DIFFUSER if installed."));
    // `line` stays empty when the stored display type is none of the three, and then the whole
    // heading is left empty instead of ending in a bare line break.
    if (Is(code, {"i1Display Pro"})) {
        QString line;
        if (menus::Stores(GV::Prefi1D3_DisplayType, menus::kCrt))
            line = QStringLiteral("(CRT MONITOR)");
        else if (menus::Stores(GV::Prefi1D3_DisplayType, menus::kLcd))
            line = QStringLiteral("(LCD MONITOR)");
        else if (menus::Stores(GV::Prefi1D3_DisplayType, menus::kBurst))
            line = QStringLiteral("(PLASMA/CRT MONITOR - Burst mode)");
        const QString heading =
            line.isEmpty() ? QString() : QStringLiteral("i1Display Pro EMISSION CALIBRATION - WHITE POINT") + kEOL + line;
        return Texts(QStringLiteral("i1Display Pro"), 1.0, heading, instrument, false,
                     QStringLiteral("Make sure the AMBIENT DIFFUSER is OFF."));
    }
    // From here to the i1Pro 3 entry `keyed` is true, so both bodies also offer the instrument's
    // key. The "NoAmb" codes share the texts of their plain forms.
    if (Is(code, {"DorAve", "DorAveNoAmb"}))
        return Texts(QStringLiteral("i1Pro / i1Pro 2"), 1.0, kStep2, QStringLiteral("i1Pro/i1Pro 2"), true);
    if (Is(code, {"i1Pro", "i1ProNoAmb"}))
        return Texts(QStringLiteral("i1Pro"), 1.0, kStep2, QStringLiteral("i1Pro"), true);
    if (Is(code, {"i1Pro2", "i1Pro2NoAmb"}))
        return Texts(QStringLiteral("i1Pro 2"), 1.0, kStep2, QStringLiteral("i1Pro 2"), true);
    if (Is(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb"}))
        return Texts(QStringLiteral("i1Pro 3"), 1.0, kStep2, QStringLiteral("i1Pro 3"), true);
    // The matrix line is the second heading line. For an unlisted calibration source it is empty,
    // and the heading then ends with the line break.
    if (Is(code, {"Spyder5"}))
        return Texts(QStringLiteral("Spyder5"), 1.0,
                     QStringLiteral("Spyder5 EMISSION CALIBRATION - WHITE POINT") + kEOL +
                         SpyderMatrixLine(false, GV::PrefSpyder5_CalSource),
                     instrument, false);
    if (Is(code, {"SpyderX"}))
        return Texts(QStringLiteral("SpyderX"), 1.0,
                     QStringLiteral("SpyderX EMISSION CALIBRATION - WHITE POINT") + kEOL +
                         SpyderMatrixLine(true, GV::PrefSpyderX_CalSource),
                     instrument, false);
    return std::nullopt;
}

}  // namespace instruments
