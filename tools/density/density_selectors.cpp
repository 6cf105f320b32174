// The test, density standard and formula selectors and the n factor of the
// Density window: the settings string read when the selectors open, the
// window laid out for each test and dot-area formula, and the
// recomputations they start.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/text_utils/entry_cleaning.h"
#include "shell/number_entry.h"
#include "tools/density/density_window.h"

#include <algorithm>
#include <optional>

namespace GV = GlobalVariables;

namespace tools {

namespace {

// The n factor's display mask and the numbers its box takes.
constexpr char16_t kNFactorMask[] = u"#.00";
constexpr shell::NumberDomain kNFactorDomain = shell::DomainOf(inputs::kNFactor);

// Raises the n factor's own-text flag for a scope: the text the handler
// writes back is its own, not an edit.
struct OwnText {
    bool& flag;
    explicit OwnText(bool& f) : flag(f) { flag = true; }
    ~OwnText() { flag = false; }
};

// The box's form: its mask, limits too.
io::NumberForm nFactorForm() {
    return {[](double v, bool, QChar sep) { return text::Format(v, kNFactorMask, sep); },
            [](double limit, QChar sep) { return text::Format(limit, kNFactorMask, sep); }};
}

// Whether a box's text holds a digit (an emptied box, a lone sign or a lone
// separator hold none).
bool hasNumber(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The digit at 1-based position `pos` of the settings string; 0 beyond its
// end or for a character that is no digit.
int digitAt(const QString& s, int pos) {
    if (pos < 1 || pos > s.size())
        return 0;
    const QChar c = s.at(pos - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.digitValue() : 0;
}

const QString kTint = QStringLiteral("Click to assign the next i1 key input to 'D tint', do a right-click to lock/unlock");
const QString kSolid = QStringLiteral("Click to assign the next i1 key input to 'D solid', do a right-click to lock/unlock");

}  // namespace

// ---- the test selector ----------------------------------------------------------------

void Density::D_TestSel_Open() {
    D_TestSel().AddRows({QStringLiteral("Reflection Density"), QStringLiteral("Dot / Tone (Dot Area)"),
                         QStringLiteral("Apparent Trap"), QStringLiteral("Print Contrast"),
                         QStringLiteral("Hue-Grayness-Saturation")});
    // A digit beyond the tests (an edited preferences file) opens the first.
    const int test = digitAt(GV::ST_GUI_D, 1);
    D_TestSel().SetListIndex(test <= 4 ? test : 0);
}

void Density::D_TestSel_Change() {
    using framework::TextAlign;
    D_test = D_TestSel().ListIndex();
    fitPatchCanvas();
    // The lamps, "Show avg." and the reference panel follow the new test, as
    // they do after a change of condition.
    if (D_test >= 0 && D_test <= 4)
        rebuildPanels();
    selectRadio(D_measNum(0), [this] { D_measNum_Action(0); });
    flagsLocked = false;
    manageNextFlags(QStringLiteral("On"));
    framework::ListBox& list = D_listbox();
    list.SetHeight(108);
    list.SetCell(0, 0, QStringLiteral("C"));

    const int t = D_TestSel().ListIndex();
    if (t < 0 || t > 4) {
        Self()->update();
        return;
    }
    static const int lastGet[] = {0, 1, 2, 1, 0};
    updateFlags(lastGet[t], true);
    const bool narrow = t == 0 || t == 4;
    list.SetWidth(narrow ? 310 : 400);
    static const char* const headings[5][3] = {{"D abs.", "D rel.", nullptr},
                                               {nullptr, nullptr, nullptr},
                                               {"Over-Print", "2nd ink (D2)", "1st ink (D1)"},
                                               {"D solid", "D tint", "Print Contrast"},
                                               {"D abs.", "Rank", nullptr}};
    for (int c = 0; c < 3; ++c)
        if (headings[t][c])
            list.SetHeading(2 + c, QString::fromLatin1(headings[t][c]));
    densityFilterGroup().SetLeft(narrow ? 370 : 460);

    framework::PopupMenu& eq = D_EqSel();
    if (t == 1 || t == 2) {
        eq.DeleteAllRows();
        if (t == 1)
            eq.AddRows({QStringLiteral("Murray-Davies"), QStringLiteral("Yule-Nielson"), QStringLiteral("SCTV")});
        else
            eq.AddRows({QStringLiteral("Preucil (GATF)"), QStringLiteral("Brunner")});
        D_FormulaGroup().SetVisible(true);
        D_FormulaGroup().SetHeight(t == 1 ? 85 : 51);
        if (t == 1)
            D_nFactorText().SetVisible(true);
        // A remembered formula beyond the rows (an edited preferences file) selects the first.
        const int f = D_setting(t, 2);
        eq.SetListIndex(f >= 0 && f < eq.ListCount() ? f : 0);
        if (t == 2) {
            D_nFactorText().SetVisible(false);
            D_nFactorIN().SetVisible(false);
        }
    } else {
        D_FormulaGroup().SetVisible(false);
    }

    // Get buttons, flag tips, results labels and fields, sample captions.
    static const char* const gets[5][3] = {{"Get D", nullptr, nullptr},
                                           {nullptr, nullptr, nullptr},
                                           {"Get OP", "Get D2", "Get D1"},
                                           {"Get Ds", "Get Dt", nullptr},
                                           {"Get D", nullptr, nullptr}};
    static const bool getShown[5][2] = {{false, false}, {true, false}, {true, true}, {true, false}, {false, false}};
    for (int k = 0; k < 3; ++k)
        if (gets[t][k])
            densityGet(k).SetCaption(QString::fromLatin1(gets[t][k]));
    densityGet(1).SetVisible(getShown[t][0]);
    densityGet(2).SetVisible(getShown[t][1]);
    if (narrow) {
        nextD_flag(0).SetHelpTag(QStringLiteral("The next i1 key press will take a measurement for this tool!"));
        nextD_flag(1).SetHelpTag(QString());
        nextD_flag(2).SetHelpTag(QString());
    } else if (t == 2) {
        nextD_flag(0).SetHelpTag(
            QStringLiteral("Click to assign the next i1 key input to '1st ink (D1)', do a right-click to lock/unlock"));
        nextD_flag(1).SetHelpTag(
            QStringLiteral("Click to assign the next i1 key input to 'Over-Print', do a right-click to lock/unlock"));
        nextD_flag(2).SetHelpTag(
            QStringLiteral("Click to assign the next i1 key input to '2nd ink (D2)', do a right-click to lock/unlock"));
    } else if (t == 3) {
        nextD_flag(0).SetHelpTag(kTint);
        nextD_flag(1).SetHelpTag(kSolid);
        nextD_flag(2).SetHelpTag(QString());
    }
    static const char* const labels[5][4] = {{"", "", "", ""},
                                             {"", "", "", ""},
                                             {"Trap:", "", "", ""},
                                             {"", "", "", ""},
                                             {"Hue error:", "", "Grayness:", "Saturation:"}};
    for (int i = 0; i < 4; ++i) {
        D_measText(i).SetText(QString::fromLatin1(labels[t][i]));
        densityData(i).SetVisible(t == 4 || (t == 2 && i < 2));
    }
    static const char* const samples[5][3] = {
        {"D", "", ""}, {nullptr, nullptr, nullptr}, {"OP", "D2", "D1"}, {"Ds", "Dt", ""}, {"D", "", ""}};
    if (t != 1)
        for (int k = 0; k < 3; ++k)
            D_measText(4 + k).SetText(QString::fromLatin1(samples[t][k]));
    for (int i = 5; i < 15; ++i)
        D_MEASstatus(i).SetVisible(i < 10 ? !narrow : t == 2);
    D_copyToAll().SetVisible(t == 1);

    // White base and filter mode, with their handlers run also where the
    // radio is already on (so tests 1 and 2 store "Paper").
    if (t == 1 || t == 2) {
        selectRadio(D_WBASEsel(1), [this] { D_WBASEsel_Action(1); });
        D_WBASEsel(0).SetEnabled(false);
    } else {
        D_WBASEsel(0).SetEnabled(true);
        const int wb = D_setting(t, 0) == 1 ? 1 : 0;
        selectRadio(D_WBASEsel(wb), [this, wb] { D_WBASEsel_Action(wb); });
    }
    if (t == 0 || t == 3) {
        densityFilterMode(1).SetEnabled(true);
        densityShowAll().SetEnabled(true);
        const int fm = D_setting(t, 1) == 1 ? 1 : 0;
        selectRadio(densityFilterMode(fm), [this, fm] { densityFilterMode_Action(fm); });
    } else if (t == 2 || t == 4) {
        selectRadio(densityFilterMode(0), [this] { densityFilterMode_Action(0); });
        densityFilterMode(1).SetEnabled(false);
        densityShowAll().SetEnabled(false);
    }
    Self()->update();
}

// ---- the density standard -----------------------------------------------------------------

void Density::densitySelect_Open() {
    densitySelect().AddRows({QStringLiteral("Status A"), QStringLiteral("Status E  (DIN)"),
                             QStringLiteral("Status I  (DIN NB, SPI)"), QStringLiteral("Status T")});
    static const int order[12][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0},
                                     {2, 1}, {2, 2}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
    for (int i = 0; i < 12; ++i)
        D_setting(order[i][0], order[i][1]) = digitAt(GV::ST_GUI_D, 3 + i);
    D_nFactor = GV::ST_nFactor;
    nFactorKept_ = D_nFactor;
    // A digit beyond the rows names none: "Status T".
    const int row = digitAt(GV::ST_GUI_D, 2);
    D_STDindex = row <= 3 ? row : 3;
    densitySelect().SetListIndex(D_STDindex);
}

void Density::densitySelect_Change() {
    if (densitySelect().ListIndex() == D_STDindex)
        return;
    bool stored = D_PAPERstatus().FillColor() == QColor(0, 255, 0);
    const density::Family& f = Shown();
    for (int t = 0; t < 5 && !stored; ++t)
        for (int s = 0; s < 5 && !stored; ++s)
            for (int p = 0; p < 3 && !stored; ++p)
                stored = f.testStatus(t, s, p);
    if (stored)
        recomp(DM3_mode, false);
    D_STDindex = densitySelect().ListIndex();
}

// ---- the formula and the n factor --------------------------------------------------------------

void Density::D_EqSel_Change() {
    using framework::TextAlign;
    D_setting(D_test, 2) = D_EqSel().ListIndex();
    const int f = D_EqSel().ListIndex();
    if (D_test == 1 && f >= 0 && f <= 2) {
        const bool sctv = f == 2;
        framework::TextField& n = D_nFactorIN();
        if (sctv)
            n.SetVisible(false);
        D_nFactorText().SetWidth(sctv ? 130 : 55);
        D_nFactorText().SetText(sctv ? QStringLiteral("ISO 20654:2018") : QStringLiteral("n Factor:"));
        D_nFactorText().SetAlignment(sctv ? TextAlign::Center : TextAlign::Right);
        if (!sctv) {
            n.SetVisible(true);
            // Read-only before "1.00", editable before the stored value: the
            // field's handler ignores the first and takes the second.
            n.SetReadOnly(f == 0);
            n.SetBackColor(f == 0 ? QColor(225, 225, 225) : QColor(255, 255, 255));
            n.SetText(text::Format(f == 0 ? 1.0 : D_nFactor, u"#.00"));
        }
        framework::ListBox& list = D_listbox();
        list.SetHeight(sctv ? 42 : 108);
        list.SetCell(0, 0, sctv ? QStringLiteral("Sp") : QStringLiteral("C"));
        list.SetHeading(2, QStringLiteral("D solid"));
        list.SetHeading(3, sctv ? QString(QChar(955)) + QStringLiteral(" (Rmin)") : QStringLiteral("D tint"));
        list.SetHeading(4, sctv ? QStringLiteral("TV") : QStringLiteral("Dot Area"));
        densityGet(0).SetCaption(sctv ? QStringLiteral("Get S") : QStringLiteral("Get Ds"));
        densityGet(1).SetCaption(sctv ? QStringLiteral("Get T") : QStringLiteral("Get Dt"));
        nextD_flag(0).SetHelpTag(
            sctv ? QStringLiteral("Click to assign the next i1 key input to the 'Tint' patch, do a right-click to lock/unlock")
                 : kTint);
        nextD_flag(1).SetHelpTag(
            sctv ? QStringLiteral("Click to assign the next i1 key input to the 'Solid' patch, do a right-click to lock/unlock")
                 : kSolid);
        nextD_flag(2).SetHelpTag(QString());
        D_measText(4).SetText(sctv ? QStringLiteral("S") : QStringLiteral("Ds"));
        D_measText(5).SetText(sctv ? QStringLiteral("T") : QStringLiteral("Dt"));
        D_measText(6).SetText(QString());
        D_copyToAll().SetCaption(sctv ? QStringLiteral("Copy S to all") : QStringLiteral("Copy Ds to all"));
        if (sctv) {
            selectRadio(densityFilterMode(0), [this] { densityFilterMode_Action(0); });
            densityFilterMode(1).SetEnabled(false);
            densityShowAll().SetEnabled(false);
            densityShowAll().SetValue(true);
        } else {
            densityFilterMode(1).SetEnabled(true);
            densityShowAll().SetEnabled(true);
            const int fm = D_setting(1, 1) == 1 ? 1 : 0;
            selectRadio(densityFilterMode(fm), [this, fm] { densityFilterMode_Action(fm); });
        }
    }
    recomputeCurrentTest();
}

void Density::D_nFactorIN_TextChange() {
    framework::TextField& field = D_nFactorIN();
    // The cleaned text this handler writes back is its own, not an edit.
    if (field.ReadOnly() || cleaningNFactor_)
        return;
    const QString text = field.Text();
    const bool loneSeparator = text == QLatin1String(",") || text == QLatin1String(".");
    if (!field.Typing() && !loneSeparator && !hasNumber(text)) {
        // An emptied box keeps the value it had.
        const QString kept = text::Format(nFactorKept_, kNFactorMask);
        {
            const OwnText own(cleaningNFactor_);
            field.SetText(kept);
        }
        field.setCursorPosition(static_cast<int>(kept.size()));
        D_nFactor = nFactorKept_;
        recomputeCurrentTest();
        return;
    }
    shell::TakenNumber n;
    {
        const OwnText own(cleaningNFactor_);
        n = shell::TakeNumber(field, kNFactorDomain, nFactorForm(), GV::DecSepCheck().at(0));
    }
    if (n.typed) {
        // The results use the number the box shows; one on its way into the
        // range ("0.") leaves them with the n factor in use.
        D_nFactor = nFactorOfBox();
        recomputeCurrentTest();
        return;
    }
    if (loneSeparator) {
        // The digit after the separator, so that the next key replaces it.
        const int sep = static_cast<int>(field.Text().indexOf(GV::DecSepCheck()));
        field.SetSelection(sep + 1, 1);
    }
    D_nFactor = n.value;
    nFactorKept_ = D_nFactor;
    recomputeCurrentTest();
}

double Density::nFactorOfBox() const {
    const QString text = D_nFactorIN().Text();
    if (!hasNumber(text) || !shell::HoldsNumberInDomain(D_nFactorIN()))
        return nFactorKept_;
    const float v = std::clamp(static_cast<float>(io::ReadScanned(text, GV::DecSepCheck().at(0))),
                               kNFactorDomain.minimum, kNFactorDomain.maximum);
    return text::CDbl(text::Format(v, kNFactorMask));
}

void Density::D_nFactorIN_Open() {
    // A number box: its own undo history goes back through the texts the
    // user's edits left, as they were typed.
    D_nFactorIN().SetNumberEntry(true);
    shell::SetNumberDomain(D_nFactorIN(), kNFactorDomain);
    D_nFactorIN().SetBackColor(D_EqSel().ListIndex() == 0 ? QColor(225, 225, 225) : QColor(255, 255, 255));
}

void Density::D_nFactorIN_GotFocus() {
    framework::TextField& field = D_nFactorIN();
    if (!field.ReadOnly())
        field.SetSelection(0, static_cast<int>(field.Text().size()));
}

void Density::D_nFactorIN_LostFocus() {
    framework::TextField& field = D_nFactorIN();
    field.SetAlignment(framework::TextAlign::Center);
    field.deselect();
}

void Density::recomputeCurrentTest() {
    const density::Family& f = Shown();
    for (int s = 0; s < 5; ++s)
        if (f.testStatus(D_test, s, 3))
            comp(DM3_mode, D_test, s);
    display(DM3_mode);
}

}  // namespace tools
