/*
 * Lets the user tick rows of a list and copies the spectra behind them into the Metamerism Index
 * window. Event_Open takes the usable conditions from the window's radios and the rows from the
 * global spectrum array. Clicks then keep columnChecked and the list's check marks in step, and
 * the cell colours follow from columnChecked and MxSelected. No spectrum reaches the window before
 * OK, which fills each side that got an assignment and has MI_input evaluate it. List column c is
 * destination k = c - 2 throughout, and k is 3 * side + condition.
 */
#include "tools/metamerism/mi_import.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/form.h"
#include "framework/user_prompt.h"
#include "tools/metamerism/mi_window.h"

#include <QPainter>


namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

// The window is held by reference and the buttons write to it, so it has to outlive the dialog.
MIimport::MIimport(MI& window) : Dialog(QStringLiteral("MIimport")), mi_(window) {}

void MIimport::Layout() {
    SetTitle(QStringLiteral("MI input spectrum selection"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(600, 385);
    SetTitleBarButtons(true, false, false);
    SetVisibleWhenCreated(true);
}

// The enumerators brought in by "using enum" hide the control classes of the same names in this
// body, which is why the classes are written with framework:: here.
void MIimport::CreateControls() {
    using namespace form;
    using enum form::Kind;
    const auto label = [](const char* name, int index, int left, int top, int width, const char* text, uint32_t align) {
        return R(Label, name, index, "", left, top, width, 20, -1, text, align | Small);
    };
    // The FileInfo texts are only placeholders: Event_Open replaces all three with the file's
    // name, count and condition tag.
    const std::vector<ControlSpec> rows{
        R(PushButton, "CancelButton", kNone, "", 511, 350, 69, 22, -1, "Cancel", form::Cancel | System),
        R(PushButton, "OKButton", kNone, "", 430, 350, 69, 22, -1, "OK", Default | System),
        label("FileInfo", 0, 145, 10, 455, "file name", AlignLeft),
        label("FileInfo", 1, 145, 35, 50, "9999", AlignLeft),
        label("FieldLabel", 0, 10, 10, 130, "File name:", AlignRight),
        label("FieldLabel", 1, 10, 35, 130, "Number of spectrums:", AlignRight),
        Designed(R(ListBox, "SampleSelect", kNone, "", 20, 70, 560, 210, -1, "", Small),
                 [](ControlBase& c) {
                     // A cast to a reference throws std::bad_cast if the row ever makes another
                     // kind of control, instead of going on with a null pointer.
                     auto& list = dynamic_cast<framework::ListBox&>(c);
                     list.SetColumnCount(8);
                     // Separated by tabs, one heading for each of the eight columns. The last six
                     // stand in the order of columnChecked: Sam-M0 is column 5 and so destination
                     // 3.
                     list.SetHeadings(QStringLiteral("#\tName\tRef-M0\tRef-M1\tRef-M2\tSam-M0\tSam-M1\tSam-M2"));
                     list.SetDefaultRowHeight(15);
                     list.SetGridLines(framework::ListBox::GridStyle::ThinSolid, framework::ListBox::GridStyle::ThinDotted);
                     list.SetVerticalScrollBarAsNeeded();
                 }),
        Colour(R(Label, "DisplayMessage", kNone, "", 5, 288, 590, 50, -1,
                 "Assign a spectrum to a REFERENCE (Ref-Mx) or SAMPLE (Sam-Mx).\r\n"
                 "Note: The available 'Measurement Conditions' depend on the connected instrument capabilities.\r\n"
                 "Hint: Unconnect an instrument or select a colorimeter to enable file input for all Measurement "
                 "Conditions.",
                 Multiline | AlignCenter | Small),
               0x008000),
        label("FieldLabel", 2, 335, 35, 190, "Measurement Conditions in file:", AlignRight),
        label("FileInfo", 2, 530, 35, 70, "M0-M1-M2", AlignLeft),
    };
    const Handlers handlers{
        On<framework::PushButton>("CancelButton", [this](framework::PushButton& b) { b.Action = [this] { CancelButton_Action(); }; }),
        On<framework::PushButton>("OKButton", [this](framework::PushButton& b) { b.Action = [this] { OKButton_Action(); }; }),
        On<framework::ListBox>("SampleSelect",
                               [this](framework::ListBox& list) {
                                   list.Open = [this] { SampleSelect_Open(); };
                                   list.CellBackgroundPaint = [this](QPainter& g, int r, int c, const QRect& cell) {
                                       return SampleSelect_CellBackgroundPaint(g, r, c, cell);
                                   };
                                   list.CellClick = [this](int r, int c, int, int) { return SampleSelect_CellClick(r, c); };
                               }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

void MIimport::SampleSelect_Open() {
    // The name column gets 560 - 45 - 6 * 58 - 22 = 145. The 560 repeats the list's width in
    // CreateControls, so a change there has to be made here as well.
    ListBox& list = SampleSelect();
    // "#" fixed and wide enough for six digits, "Name" takes what the six
    // destination columns leave. Room kept for the vertical scroll bar, so
    // the last column shows whole.
    list.SetColumnWidths(QStringLiteral("45,%1,58,58,58,58,58,58").arg(560 - 45 - 6 * 58 - 22));
    list.SetColumnAlignment(0, TextAlign::Center);
    list.SetColumnAlignment(1, TextAlign::Left);
    for (int c = 2; c <= 7; ++c) {
        list.SetColumnAlignment(c, TextAlign::Center);
        list.SetColumnKind(c, ListBox::ColumnKind::CheckBox);
    }
    // The keyboard walks the destination cells; Space assigns as a click does.
    list.SetKeyboardCursor({2, 3, 4, 5, 6, 7});
    list.setFocusPolicy(Qt::StrongFocus);
}

void MIimport::Event_Open() {
    for (int i = 0; i <= 2; ++i) {
        const RadioButton& b = mi_.MeasCondButton(i);
        // A radio that is switched on counts even while it is disabled. One answer serves both
        // sides: with only M2 usable, destinations 2 and 5 are open and the other four are painted
        // black.
        const bool usable = b.Enabled() || b.Value();
        MxSelected[static_cast<size_t>(i)] = usable;
        MxSelected[static_cast<size_t>(i + 3)] = usable;
    }
    columnChecked.fill(-1);
    FileInfo(0).SetText(mi_.MeasFileName);
    // The array is indexed (wavelength, spectrum), so the count is the upper bound of the second
    // dimension plus one; a bound of -1 gives an empty list.
    const int n = GV::Sample_spectrumArray.ubound(1) + 1;
    FileInfo(1).SetText(QString::number(n));
    const QString tag = GV::MeasCondTag;
    FileInfo(2).SetText(tag.isEmpty() ? QStringLiteral("(none)") : tag);
    // Only a tag that is exactly one condition, in either case, is shown in green. A missing tag
    // and a combined one such as "M0-M1-M2" turn red.
    const bool known = tag.compare(QLatin1String("M0"), Qt::CaseInsensitive) == 0 ||
                       tag.compare(QLatin1String("M1"), Qt::CaseInsensitive) == 0 ||
                       tag.compare(QLatin1String("M2"), Qt::CaseInsensitive) == 0;
    FileInfo(2).SetTextColor(known ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    // The list is a view of the spectra read: each row's number and name
    // are made as the row is drawn, so a file of a hundred thousand spectra
    // is listed at once. The names are the file's, or "Spectrum-" and the
    // row's number.
    const bool named = GV::Sample_NameArray.ubound(0) >= 0;
    // Rows and columns count from 0, so row 0 is numbered 1 and, in a file without names, called
    // "Spectrum-1". The destination columns get no text; their state shows in the colour.
    SampleSelect().SetRows(n, [named, names = GV::Sample_NameArray](int r, int c) {
        if (c == 0)
            return text::Format(r + 1, u"#");
        if (c == 1)
            return named ? names(r) : QStringLiteral("Spectrum-%1").arg(r + 1);
        return QString();
    });
    SampleSelect().SetCursor(0, 0);
    SampleSelect().setFocus();
}

// The states are tested in this order: black for a condition that cannot be used, white for a free
// column, green for the assigned row, grey for the other rows of that column. With row 4 assigned
// to Sam-M0, cell (4, 5) is green and the rest of column 5 grey. The column must be 2 to 7,
// because k indexes the arrays without a check.
QColor MIimport::CellColour(int row, int column) const {
    const int k = column - 2;
    if (!MxSelected[static_cast<size_t>(k)])
        return QColor(0, 0, 0);
    const int checked = columnChecked[static_cast<size_t>(k)];
    if (checked == -1)
        return QColor(0xFF, 0xFF, 0xFF);
    return checked == row ? QColor(0x00, 0xFF, 0x00) : QColor(0x80, 0x80, 0x80);
}

bool MIimport::SampleSelect_CellBackgroundPaint(QPainter& g, int row, int column, const QRect& cell) {
    // Keeps CellColour within its range, and keeps the area below the last spectrum from taking on
    // the colours of a column.
    if (column < 2 || column > 7 || row >= SampleSelect().RowCount())
        return false;
    g.fillRect(cell, CellColour(row, column));
    return true;
}

bool MIimport::SampleSelect_CellClick(int row, int column) {
    // Every click is claimed: no row is selected, no mark set but by code.
    if (column < 2 || column > 7)
        return true;
    const int k = column - 2;
    if (!MxSelected[static_cast<size_t>(k)])
        return true;
    ListBox& list = SampleSelect();
    // A reference, so the assignments below change columnChecked itself.
    int& checked = columnChecked[static_cast<size_t>(k)];
    // A click on an unmarked cell moves the column's one mark there; a click on the marked cell
    // removes it. With row 2 assigned, clicking row 5 unmarks row 2 and stores 5, and clicking row
    // 5 again stores -1. Mark and stored row have to change together, because OK goes by the
    // stored row while the user sees the mark.
    if (!list.CellCheck(row, column)) {
        if (checked != -1)
            list.SetCellCheck(checked, column, false);
        checked = row;
        list.SetCellCheck(row, column, true);
    } else {
        list.SetCellCheck(row, column, false);
        checked = -1;
    }
    // The whole column changes colour (white to grey and back).
    list.viewport()->update();
    return true;
}

void MIimport::CancelButton_Action() {
    mi_.MI_importCancel = true;
    Close();
}

// With nothing assigned the user is asked first: "Continue" returns to the list as it stands, and
// Cancel ends as the Cancel button does.
void MIimport::OKButton_Action() {
    bool any = false;
    for (int k : columnChecked)
        any = any || k != -1;
    if (!any) {
        Beep();
        CautionDialog d;
        d.message = QStringLiteral("No spectrum was selected! Click 'Continue' to make a selection.");
        d.explanation = QStringLiteral("Click 'Cancel' to close the 'MI input spectrum selection' dialog.");
        d.actionCaption = QStringLiteral("Continue");
        d.cancelCaption = StandardCancelCaption();
        if (framework::ShowCaution(d) == PromptButton::Cancel) {
            mi_.MI_importCancel = true;
            Close();
        }
        return;
    }
    mi_.MI_importCancel = false;
    // A side without an assignment is skipped and keeps its data. On a side that has one, the
    // conditions left open are overwritten with zeros. With only Sam-M1 given row 7,
    // columnChecked[4] is 7: the reference stays, and the sample gets 36 values under M1 and zeros
    // under M0 and M2.
    for (int s = 0; s <= 1; ++s) {
        const auto at = [this, s](int c) { return columnChecked[static_cast<size_t>(3 * s + c)]; };
        if (at(0) == -1 && at(1) == -1 && at(2) == -1)
            continue;
        for (int c = 0; c <= 2; ++c)
            for (int w = 0; w <= 35; ++w)
                mi_.results.MI_spectrumMx(w, c, s) = at(c) == -1 ? 0.0 : GV::Sample_spectrumArray(w, at(c));
        // Comes after the copy, since the side's new spectra have to be in place to be evaluated.
        // The instrument entries are emptied because the data now comes from a file; measureSide
        // does the reverse and empties the file name.
        mi_.MI_input(s);
        mi_.MI_Instrument[static_cast<size_t>(s)].clear();
        mi_.MI_Instrument_SN[static_cast<size_t>(s)].clear();
        mi_.MI_InputFileName[static_cast<size_t>(s)] = mi_.MeasFileName;
        mi_.MI_status(s).SetFillColor(MI::Green());
        mi_.MI_status(s).Refresh();
    }
    Close();
}

}  // namespace tools
