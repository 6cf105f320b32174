/*
 * Shows a modal window with the 3 × 3 matrix that adapts XYZ from one white point to another. The
 * pop-ups and method buttons preselect themselves from the program's global settings as they open.
 * A later change of any of them leads through Recompute, which turns both pop-up choices into
 * white names and passes them to UpdateMatrix. That fills the nine cells from the shared
 * CAT_matrix, and the copy command reads the cells back as text. A custom white travels through
 * the shared XYZw2_AmbTransfer, so it has to be stored before the matrix is made.
 */
#include "dialogs/cat_data.h"

#include "colour/adaptation.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "dialogs/viewer_fields.h"
#include "framework/named_colours.h"
#include "platform/desktop.h"

#include <QStringList>

namespace {

using namespace framework::colours;

// The rows of both pop-ups before the custom row.
const QStringList& NamedWhites() {
    // The order matters: illuminSel_Open falls back on rows 3 and 6 by number, which are D50 and
    // D65 here. A row inserted before them would shift those defaults.
    static const QStringList rows{"A",   "B",   "C",   "D50", "D55",  "D60",  "D65",       "D75",
                                  "D93", "E",   "F2",  "F7",  "F11",  "ACES", "DCI P3 Th."};
    return rows;
}

// Counts back from the end over white space, tabs and line ends included; a text of nothing else
// comes back empty.
QString TrimRight(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    s.truncate(n);
    return s;
}

// The comparison ignores case, and whatever is not Bradford is treated as CIECAT02 by
// CATbutton_Open.
bool IsBradford(const QString& method) {
    return method.compare(QLatin1String("Bradford"), Qt::CaseInsensitive) == 0;
}

}  // namespace

CATdata::CATdata() : framework::Dialog(QStringLiteral("CATdata")) {}

// The accessors find each control by the name and index it is given in CreateControls, so a
// renamed control has to be changed here, in its row and in its handler entry alike.
framework::PushButton& CATdata::OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
framework::Label& CATdata::StaticText1(int index) const {
    return Ctl<framework::Label>(QStringLiteral("StaticText1"), index);
}
framework::TextField& CATdata::data(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("data"), index);
}
framework::Label& CATdata::XYZlabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("XYZlabel"), index);
}
framework::RadioButton& CATdata::CATbutton(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("CATbutton"), index);
}
framework::PopupMenu& CATdata::illuminSel(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("illuminSel"), index);
}
framework::Label& CATdata::StaticText2() const {
    return Ctl<framework::Label>(QStringLiteral("StaticText2"));
}

void CATdata::Layout() {
    SetTitle(QStringLiteral("Chromatic Adaptation Transform matrix"));
    SetWindowKind(framework::WindowKind::MovableModal);
    SetMinimumContentSize(352, 200);
    SetFixedContentSize(400, 200);
    SetTitleBarButtons(true, false, false);
    // Escape does what the title bar's close button does (OK stays no cancel button).
    SetCloseOnEscape(true);
    SetVisibleWhenCreated(true);
    SetBackColor(kSilver);
}

void CATdata::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // Focus order: OK, the two methods, the nine cells row by row, the pop-ups.
    std::vector<ControlSpec> rows{
        viewers::OKButton(293, 170, 0),
        R(Label, "StaticText1", 0, "", 13, 20, 35, 20, -1, "From:", AlignRight | Small),
        R(Label, "StaticText1", 1, "", 202, 20, 25, 20, -1, "To:", AlignRight | Small),
    };
    // The column is i % 3 and the row i / 3: cell 5 lands in column 2, row 1, at left 247 and top
    // 95. Focus positions run from 3 to 11, between the method buttons (1, 2) and the pop-ups (12,
    // 13).
    for (int i = 0; i < 9; ++i)
        rows.push_back(viewers::ValueField("data", i, "", 77 + 85 * (i % 3), 65 + 30 * (i / 3), 76, 3 + i));
    // The first three label the destination on the left of the cells, the last three the source on
    // the right. The middle ones also carry the equals and multiplication signs, so that the
    // window reads as an equation.
    const char* axisTexts[] = {"Xd", "Yd  =", "Zd", "Xs", "x   Ys", "Zs"};
    for (int i = 0; i < 6; ++i)
        rows.push_back(R(Label, "XYZlabel", i, "", i < 3 ? 37 : 325, 65 + 30 * (i % 3), 38, 20, -1, axisTexts[i],
                         (i < 3 ? AlignDefault : AlignRight) | Small | Bold));
    rows.push_back(R(RadioButton, "CATbutton", 0, "", 57, 170, 90, 20, 1, "Bradford", Small));
    rows.push_back(R(RadioButton, "CATbutton", 1, "", 159, 170, 90, 20, 2, "CIECAT02", Small | Selected));
    rows.push_back(R(PopupMenu, "illuminSel", 0, "", 53, 20, 136, 20, 12, "", Small));
    rows.push_back(R(PopupMenu, "illuminSel", 1, "", 232, 20, 136, 20, 13, "", Small));
    // Tahoma 9: 11 px of its installed stand-in keeps the note inside its 288 points.
    rows.push_back(Designed(R(Label, "StaticText2", kNone, "", 5, 155, 288, 14, -1,
                              "This CAT selection does not affect the Preferences!", AlignCenter | NoFont),
                            [](framework::ControlBase& c) { c.SetTextFont(QStringLiteral("Tahoma"), 11); }));

    const Handlers handlers{
        On<framework::PushButton>("OK", [this](framework::PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<framework::TextField>("data",
                                 [this](framework::TextField& cell) {
                                     // The index is captured by value because the handlers run
                                     // long after this local is gone.
                                     const int i = cell.Index();
                                     cell.LostFocus = [this, i] { data_LostFocus(i); };
                                     cell.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) {
                                         return data_ConstructContextualMenu(i, base, x, y);
                                     };
                                     cell.ContextualMenuAction = [this, i](const framework::MenuItem& item) {
                                         return data_ContextualMenuAction(i, item);
                                     };
                                 }),
        On<framework::RadioButton>("CATbutton",
                                   [this](framework::RadioButton& b) {
                                       const int i = b.Index();
                                       b.Open = [this, i] { CATbutton_Open(i); };
                                       b.Action = [this, i] { CATbutton_Action(i); };
                                   }),
        On<framework::PopupMenu>("illuminSel",
                                 [this](framework::PopupMenu& p) {
                                     const int i = p.Index();
                                     p.Change = [this, i] { illuminSel_Change(i); };
                                     p.Open = [this, i] { illuminSel_Open(i); };
                                 }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

void CATdata::Event_Open() {
    // Over the window it was opened from.
    PlaceOverFrontWindow();
    for (int i = 0; i < 9; ++i) data(i).SetBackColor(kFieldGrey);
}

void CATdata::OK_Action() { Close(); }

void CATdata::data_LostFocus(int index) { data(index).deselect(); }

bool CATdata::data_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    base.Append(QStringLiteral("Copy the CAT matrix data"));
    return true;
}

// Neither the cell nor the item is examined: whichever cell was clicked, the whole matrix is
// copied.
bool CATdata::data_ContextualMenuAction(int, const framework::MenuItem&) {
    platform::Clipboard::get().SetText(MatrixText());
    return false;
}

// Works from the cell texts, so the copy has the six decimals shown and not the full precision of
// CAT_matrix.
QString CATdata::MatrixText() const {
    QStringList lines;
    for (int r = 0; r < 3; ++r) {
        const QString line = data(3 * r).Text() + QLatin1Char('\t') + data(3 * r + 1).Text() +
                             QLatin1Char('\t') + data(3 * r + 2).Text();
        lines << TrimRight(line);
    }
    // The second trim drops trailing blank rows too, so nine empty cells give an empty text.
    return TrimRight(lines.join(QLatin1Char('\n')));
}

// Runs once for each button, and each index acts only for its own method, so just one of the two
// gets switched on.
void CATdata::CATbutton_Open(int index) {
    // Bradford when the preference says so, otherwise CIECAT02 (the design state).
    const bool bradford = IsBradford(GlobalVariables::PrefRGBvsRGB_CAT);
    if (index == 0 && bradford) CATbutton(0).SetValue(true);
    if (index == 1 && !bradford) CATbutton(1).SetValue(true);
}

// The index is not needed, since Recompute reads both pop-ups and the method afresh.
void CATdata::CATbutton_Action(int) { Recompute(); }

void CATdata::illuminSel_Change(int) { Recompute(); }

void CATdata::illuminSel_Open(int index) {
    using namespace GlobalVariables;
    framework::PopupMenu& popup = illuminSel(index);
    popup.AddRows(NamedWhites());
    popup.AddRow(QStringLiteral("Custom: ") + illuminantIDStr(7, 0));

    // The source takes the left side of the RGB vs RGB tool and the destination
    // the right side, the other way round while it converts right to left.
    const bool leftSide = (index == 0) != (GUImode == 2);
    // k is a row of illuminantIDStr. With GUImode 2 the source (index 0) gets leftSide false and
    // so reads the right side's white. On either side a nonzero space mode means that the deck's
    // illuminant counts instead of the colour space's.
    int k = 0;
    if (leftSide)
        k = space1mode != 0 ? Deck1illuminant : illuminantID1;
    else
        k = space2mode != 0 ? Deck2illuminant : illuminantID2;

    // Row 7 is the custom white. Its menu text has the "Custom: " prefix, which the search by name
    // below would not match, so it is chosen by its place as the last row.
    if (k == 7) {
        popup.SetListIndex(popup.ListCount() - 1);
        return;
    }
    const QString name = illuminantIDStr(k, 0);
    int row = -1;
    for (int r = 0; r < popup.ListCount(); ++r)
        if (popup.List(r).compare(name, Qt::CaseInsensitive) == 0) {
            row = r;
            break;
        }
    // A white that the menu does not list falls back to D50 for the source and D65 for the
    // destination.
    popup.SetListIndex(row >= 0 ? row : (index == 0 ? 3 : 6));
}

// Although const, this writes shared state when the custom row is chosen. The chromaticity is
// scaled to Y = 100, which needs a nonzero y: x 0.3127, y 0.3290, z 0.3583 gives X 95.05 and Z
// 108.91. With no row chosen, the empty text is returned as it is.
QString CATdata::ChoiceName(int popup) const {
    using namespace GlobalVariables;
    const QString text = illuminSel(popup).Text();
    if (!text.contains(QLatin1String("Custom"), Qt::CaseInsensitive)) return text;
    const double x = illuminant(7, 0);
    const double y = illuminant(7, 1);
    const double z = illuminant(7, 2);
    XYZw2_AmbTransfer(0) = 100.0 * x / y;
    XYZw2_AmbTransfer(1) = 100.0;
    XYZw2_AmbTransfer(2) = 100.0 * z / y;
    return QStringLiteral("Amb");
}

// Both names are fetched first, so a custom white is already stored when "Amb" reaches
// CAT_makeSTIn. Custom on both sides gives "Amb" twice, hence the identity matrix.
void CATdata::Recompute() {
    const QString source = ChoiceName(0);
    const QString destination = ChoiceName(1);
    UpdateMatrix(source, destination);
}

void CATdata::UpdateMatrix(const QString& source, const QString& destination) {
    using namespace GlobalVariables;
    if (source.isEmpty() || destination.isEmpty() ||
        source.compare(destination, Qt::CaseInsensitive) == 0) {
        // Of the indices 0 to 8, those divisible by 4 are 0, 4 and 8, the diagonal.
        for (int i = 0; i < 9; ++i)
            data(i).SetText(i % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        // The radios choose the cone space; the preference is neither read
        // nor changed, also where the matrix cannot be made.
        CAT_makeSTIn(CATbutton(0).Value() ? ConeSpace::Bradford : ConeSpace::CIECAT02, source, destination, 2,
                     false);
        // Has to follow CAT_makeSTIn, as the result is picked up from the shared CAT_matrix. Row
        // i, column j goes to cell 3i + j, so element (1, 2) appears in cell 5.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                data(3 * i + j).SetText(text::Format(CAT_matrix(i, j), u"-#.000000"));
    }
}
