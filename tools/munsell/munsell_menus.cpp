// The context menus of the Munsell window's boxes and of its colour
// difference: copies of a row of boxes as one line of text, transfers into a
// zone's inputs, and the choice of the difference formula. A menu is built
// afresh at each right-click; the chosen item is known by its caption.

#include "colour/global_variables.h"
#include "platform/desktop.h"
#include "tools/munsell/munsell_input.h"
#include "tools/munsell/munsell_measured.h"
#include "tools/munsell/munsell_rows.h"
#include "tools/munsell/munsell_window.h"

namespace GV = GlobalVariables;

namespace tools {

using namespace munsell;

namespace {

const char* const kConditions[] = {"M0", "M1", "M2"};

QString q(const char* s) { return QString::fromUtf8(s); }

void put(const QString& text) { platform::Clipboard::get().SetText(text); }

}  // namespace

// Answers true when the array name is known, even if no item was added, and false for any other
// name. The captions written here are compared word for word in ContextualMenuAction, so a change
// of wording has to be made in both methods.
bool Munsell::ConstructContextualMenu(const QString& array, int index, framework::MenuItem& base) {
    // Measured results are offered while the status light says they are there.
    const bool measured = MunsellStatus().FillColor() != QColor(255, 0, 0);
    // Adds one item for each measured condition among M0, M1 and M2, with the condition in
    // brackets after the caption. The separator is added with the first such item, so a red light
    // or an empty condition set leaves no stray line in the menu.
    const auto measuredGroup = [&](const char* caption) {
        if (!measured) return;
        bool first = true;
        for (const char* m : kConditions) {
            if (!Munsell_MeasCond.contains(QLatin1String(m))) continue;
            if (first) base.AppendSeparator();
            first = false;
            base.Append(q(caption) + QStringLiteral(" (") + QLatin1String(m) + QLatin1Char(')'));
        }
    };
    if (array == QLatin1String("RGBbox")) {
        base.Append(q("Insert RGB converted FROM Munsell"));
        base.AppendSeparator();
        base.Append(q("Copy RGB input data - Tab-delimited"));
        base.Append(q("Copy RGB input data - (R, G, B) string"));
    } else if (array == QLatin1String("HVC1out") || array == QLatin1String("HVC2out")) {
        const char* from = array == QLatin1String("HVC1out") ? "RGB" : "L*a*b*";
        // Both result rows use this same caption, so the action has to look at the array name to
        // learn which row was clicked. The copy captions below carry their source in the text and
        // need no such help.
        base.Append(q("Use the HVC results as inputs to \"Munsell to RGB and L*a*b*\""));
        base.AppendSeparator();
        base.Append(q("Copy Munsell HVC from ") + q(from) + q(" - Tab-delimited"));
        base.Append(q("Copy Munsell HVC from ") + q(from) + q(" - H V/C string"));
    } else if (array == QLatin1String("LabBox")) {
        base.Append(q("Insert L*a*b* converted FROM Munsell"));
        measuredGroup("Insert L*a*b* Ill-C FROM measured patch");
        base.AppendSeparator();
        base.Append(q("Copy L*a*b* input data - Tab-delimited"));
        base.Append(q("Copy L*a*b* input data - (L*, a*, b*) string"));
    } else if (array == QLatin1String("HVCbox")) {
        base.Append(q("Insert HVC converted FROM RGB"));
        base.Append(q("Insert HVC converted FROM L*a*b*"));
        measuredGroup("Insert HVC FROM measured patch");
        base.AppendSeparator();
        base.Append(q("Copy HVC input data - Tab-delimited"));
        base.Append(q("Copy HVC input data - H V/C string"));
    } else if (array == QLatin1String("RGBout")) {
        base.Append(q("Use the RGB results as inputs to \"RGB to Munsell\""));
        base.AppendSeparator();
        base.Append(q("Copy RGB from Munsell HVC - Tab-delimited"));
        base.Append(q("Copy RGB from Munsell HVC - (R, G, B) string"));
    } else if (array == QLatin1String("LabOut")) {
        base.Append(q("Use the L*a*b* results as inputs to \"L*a*b* to Munsell\""));
        base.AppendSeparator();
        base.Append(q("Copy L*a*b* from Munsell HVC - Tab-delimited"));
        base.Append(q("Copy L*a*b* from Munsell HVC - (L*, a*, b*) string"));
    } else if (array == QLatin1String("DeltaText")) {
        // Any other index is still a known array, so the answer is true with an empty menu.
        if (index < 0 || index > 2) return true;
        // The tick goes to the formula whose stored word equals the preference; the caption shown
        // to the user is a separate text of the same row.
        for (const menus::Row& formula : kDeltaFormulas)
            base.Append(menus::Shown(formula)).checked = GV::PrefMunsell_DeltaFormula == QLatin1String(formula.stored);
    } else if (array == QLatin1String("MunsellData")) {
        // The items depend on which read-out area was clicked, so the index is passed on; the "-"
        // entries are placeholders for separators.
        for (const QString& item : MeasuredMenuItems(MeasuredResults(), index)) {
            if (item == QLatin1String("-"))
                base.AppendSeparator();
            else
                base.Append(item);
        }
    } else {
        return false;
    }
    return true;
}

// Finds the chosen item by its caption and carries it out: first the measured areas and the
// difference formula, which are told by array name, then copies, then transfers. Every path ends
// in false except the measured areas, where the answer of MeasuredMenuAction is handed back. A
// caption that matches nothing falls through without effect.
bool Munsell::ContextualMenuAction(const QString& array, int, const framework::MenuItem& item) {
    const QString& t = item.text;
    // Takes the first character, so DecSepCheck must not return an empty text.
    const QChar sep = DecSepCheck().at(0);
    const auto row = [](auto box) { return std::array<QString, 3>{box(0).Text(), box(1).Text(), box(2).Text()}; };
    // Like row, but a box left with a trailing separator is copied without it, so "50," goes out
    // as "50".
    const auto lab = [&](auto box) {
        return std::array<QString, 3>{AdjustedLab(box(0).Text(), sep), AdjustedLab(box(1).Text(), sep),
                                      AdjustedLab(box(2).Text(), sep)};
    };
    // These wrappers turn the member accessors into plain callables, so that row and lab can read
    // any group of three boxes.
    const auto rgbIn = [this](int j) -> framework::TextField& { return RGBbox(j); };
    const auto rgbOut = [this](int j) -> framework::TextField& { return RGBout(j); };
    const auto labIn = [this](int j) -> framework::TextField& { return LabBox(j); };
    const auto labOut = [this](int j) -> framework::TextField& { return LabOut(j); };
    const auto hvc1 = [this](int j) -> framework::TextField& { return HVC1out(j); };
    const auto hvc2 = [this](int j) -> framework::TextField& { return HVC2out(j); };

    if (array == QLatin1String("MunsellData")) return MeasuredMenuAction(t);
    if (array == QLatin1String("DeltaText")) {
        if (t == QLatin1String(kDeltaCielab.shown)) {
            // The preference is stored and the label changed before Delta_Munsell runs below, so
            // the new choice is already in place when the difference is worked out.
            GV::PrefMunsell_DeltaFormula = menus::Word(kDeltaCielab);
            DeltaText(1).SetText(QStringLiteral("Eab"));
        } else if (t == QLatin1String(kDeltaCiede2000.shown)) {
            GV::PrefMunsell_DeltaFormula = menus::Word(kDeltaCiede2000);
            DeltaText(1).SetText(QStringLiteral("Eoo"));
        }
        Delta_Munsell();
        return false;
    }

    // Copies.
    const auto copy3 = [](const std::array<QString, 3>& v, bool tabs) {
        put(tabs ? TabJoined(v[0], v[1], v[2]) : Tuple(v[0], v[1], v[2]));
    };
    // The comma expression performs the copy and then yields false as the return value; the copies
    // below use the same form.
    if (t == q("Copy RGB input data - Tab-delimited")) return copy3(row(rgbIn), true), false;
    if (t == q("Copy RGB input data - (R, G, B) string")) return copy3(row(rgbIn), false), false;
    if (t == q("Copy RGB from Munsell HVC - Tab-delimited")) return copy3(row(rgbOut), true), false;
    if (t == q("Copy RGB from Munsell HVC - (R, G, B) string")) return copy3(row(rgbOut), false), false;
    if (t == q("Copy L*a*b* input data - Tab-delimited")) return copy3(lab(labIn), true), false;
    if (t == q("Copy L*a*b* input data - (L*, a*, b*) string")) return copy3(lab(labIn), false), false;
    if (t == q("Copy L*a*b* from Munsell HVC - Tab-delimited")) return copy3(lab(labOut), true), false;
    if (t == q("Copy L*a*b* from Munsell HVC - (L*, a*, b*) string")) return copy3(lab(labOut), false), false;
    // Pairs each source name with its result row, 1 for HVC1out and 2 for HVC2out, and rebuilds
    // the captions from that name just as the menu did.
    for (const auto& [from, boxes] : {std::pair{"RGB", 1}, std::pair{"L*a*b*", 2}}) {
        const auto v = boxes == 1 ? row(hvc1) : row(hvc2);
        if (t == q("Copy Munsell HVC from ") + q(from) + q(" - Tab-delimited")) return put(HvcTabbed(v[0], v[1], v[2])), false;
        if (t == q("Copy Munsell HVC from ") + q(from) + q(" - H V/C string")) return put(HvcString(v[0], v[1], v[2])), false;
    }
    if (t == q("Copy HVC input data - Tab-delimited") || t == q("Copy HVC input data - H V/C string")) {
        // While "N" is chosen the hue box shows "N" alone.
        const QString family = HueMenu().Text();
        // The hue box holds only the number and the menu holds the family, so "5.0" and "YR" are
        // joined to "5.0YR". For a neutral, adding the family would give "NN".
        const QString hue = family == QLatin1String("N") ? HVCbox(0).Text() : HVCbox(0).Text() + family;
        if (t.endsWith(QLatin1String("Tab-delimited")))
            put(TabJoined(hue, HVCbox(1).Text(), HVCbox(2).Text()));
        else
            put(hue + QLatin1Char(' ') + HVCbox(1).Text() + QLatin1Char('/') + HVCbox(2).Text());
        return false;
    }

    // Transfers (they leave the clipboard alone).
    if (t == q("Insert RGB converted FROM Munsell") || t == q("Use the RGB results as inputs to \"RGB to Munsell\"")) {
        AutoInputBox(0).SetValue(false);
        // The shown text is transferred, so the inputs receive the value at the precision
        // displayed.
        for (int j = 0; j < 3; ++j) RGBbox(j).SetText(RGBout(j).Text());
        return false;
    }
    if (t == q("Insert L*a*b* converted FROM Munsell") ||
        t == q("Use the L*a*b* results as inputs to \"L*a*b* to Munsell\"")) {
        AutoInputBox(1).SetValue(false);
        for (int j = 0; j < 3; ++j) LabBox(j).SetText(LabOut(j).Text());
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        const QString m = QLatin1String(kConditions[k]);
        if (t == q("Insert L*a*b* Ill-C FROM measured patch (") + m + QLatin1Char(')')) {
            AutoInputBox(1).SetValue(false);
            // Measured L*a*b* values are computed for Illuminant C, so the illuminant choice is
            // set along with them; the transfer from LabOut above leaves it alone.
            illuminSel().SetListIndex(2);
            // The numbers come from the stored matrix and are written by the three-digit rule, so
            // 12.345 arrives as "12.3".
            for (int j = 0; j < 3; ++j) LabBox(j).SetText(CustomFormat(LABinMx(j, k), 3, sep));
            return false;
        }
        if (t == q("Insert HVC FROM measured patch (") + m + QLatin1Char(')')) {
            // The source word carries the condition, for example "SpectrumM1" for k = 1. The
            // inputs are filled first, then converted, and the colour difference comes last.
            Insert_HVC(QStringLiteral("Spectrum") + m);
            Munsell_HVC2Lab();
            Delta_Munsell();
            return false;
        }
    }
    // The "Insert" captions name their source themselves, while the shared "Use the HVC results"
    // caption is resolved by the array that was clicked. An empty source means that no transfer
    // was chosen, and nothing is recalculated.
    QString source;
    if (t == q("Insert HVC converted FROM RGB") ||
        (array == QLatin1String("HVC1out") && t == q("Use the HVC results as inputs to \"Munsell to RGB and L*a*b*\"")))
        source = QStringLiteral("RGB");
    else if (t == q("Insert HVC converted FROM L*a*b*") ||
             (array == QLatin1String("HVC2out") &&
              t == q("Use the HVC results as inputs to \"Munsell to RGB and L*a*b*\"")))
        source = QStringLiteral("Lab");
    if (!source.isEmpty()) {
        Insert_HVC(source);
        Munsell_HVC2Lab();
        Delta_Munsell();
    }
    return false;
}

}  // namespace tools
