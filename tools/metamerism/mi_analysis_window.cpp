// The selectors of the Metamerism Index window and its computations as the
// window runs them: the choices and read-outs gathered from the controls,
// the pure computations of mi_analysis.h, the texts written back.

#include "tools/metamerism/mi_window.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/user_prompt.h"

namespace GV = GlobalVariables;

namespace tools {

namespace {

// The settings string's digits at `pos` (0-based) of length `len` as a row
// of a selector with `rows` rows; a text that is no number, or a row beyond
// the list, gives row 0.
int storedRow(int pos, int len, int rows) {
    // The callers fix the layout of the settings string: position 0 the observer, 1 the formula
    // row, 2 and 3 the reference illuminant's row, 4 and 5 the test illuminant's. With "010612"
    // the call for position 4 and length 2 reads "12" and gives row 12, provided the list has more
    // than 12 rows.
    const int row = static_cast<int>(text::Val(GV::ST_GUI_MI.mid(pos, len)));
    // Rows count from 0, so a stored row equal to `rows` is already one too far. An empty list
    // also gives 0.
    return row >= 0 && row < rows ? row : 0;
}

// The same five codes stand in lacksAmbientHead of mi_flags.cpp, which decides whether the ambient
// buttons are enabled. A code added to one list belongs in the other too, or the hint and the
// buttons would disagree.
bool noAmbientHead(const QString& code) {
    for (const char* c : {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"})
        if (code == QLatin1String(c))
            return true;
    return false;
}

}  // namespace

// ---- gathering and writing back -----------------------------------------------------

mi::Selection MI::selection() const {
    mi::Selection s;
    // Only the first radio is asked; with neither radio on, the result is 10.
    s.observer = MI_Observer(0).Value() ? 2 : 10;
    s.illuminant = {MI_illuminSel(0).Text(), MI_illuminSel(1).Text()};
    s.ciiIlluminant = MI_illuminCII().Text();
    s.formula = MI_DeltaSel().Text();
    s.formulaRow = MI_DeltaSel().ListIndex();
    s.m0Enabled = MeasCondButton(0).Enabled();
    // -1 tells the computations that no radio is on. snapshot() starts from 0 instead, because the
    // copies use the condition directly as an index.
    s.condition = -1;
    for (int c = 0; c <= 2; ++c)
        if (MeasCondButton(c).Value())
            s.condition = c;
    // The status light doubles as the record of loading: exactly Red() means not loaded, every
    // other colour means loaded.
    for (int a = 0; a <= 1; ++a)
        s.ambientLoaded[static_cast<size_t>(a)] = AMBIENTstatus(a).FillColor() != Red();
    return s;
}

// The computations change these texts in place and writeTexts puts the whole set back, so a field
// that a computation leaves alone returns to its control unchanged. The repaint mark is not read
// from the window; it keeps the default of mi::Texts unless the computation sets it.
mi::Texts MI::readTexts() const {
    mi::Texts t;
    for (int i = 0; i <= 4; ++i)
        t.data[static_cast<size_t>(i)] = MI_data(i).Text();
    for (int i = 0; i <= 2; ++i)
        t.smi[static_cast<size_t>(i)] = MI_dataSMI(i).Text();
    t.mi = MI_dataMI().Text();
    for (int j = 0; j <= 3; ++j) {
        t.cii[static_cast<size_t>(j)] = MI_CIIText(j).Text();
        t.mark[static_cast<size_t>(j)] = MI_PatchText(j).Text();
        t.markColour[static_cast<size_t>(j)] = MI_PatchText(j).TextColor();
    }
    return t;
}

void MI::writeTexts(const mi::Texts& t) {
    for (int i = 0; i <= 4; ++i)
        MI_data(i).SetText(t.data[static_cast<size_t>(i)]);
    for (int i = 0; i <= 2; ++i)
        MI_dataSMI(i).SetText(t.smi[static_cast<size_t>(i)]);
    MI_dataMI().SetText(t.mi);
    for (int j = 0; j <= 3; ++j) {
        MI_CIIText(j).SetText(t.cii[static_cast<size_t>(j)]);
        MI_PatchText(j).SetText(t.mark[static_cast<size_t>(j)]);
        MI_PatchText(j).SetTextColor(t.markColour[static_cast<size_t>(j)]);
    }
    // The repaint is asked for after the read-outs are written, because canvasPicture looks at
    // MI_data to choose the colour of its cross.
    if (t.repaint)
        MI_Canvas().Invalidate();
}

// ---- computations ----------------------------------------------------------------------

void MI::MI_input(int side) {
    // Side 0 is the reference, side 1 the sample. The selectors are read at the moment of the
    // call, so handlers need only call this again after a change and pass no values along.
    mi::Texts t = readTexts();
    mi::MI_input(results, t, selection(), display(), side);
    setCiiNote();
    writeTexts(t);
}

void MI::MI_CIIcompute(int side) {
    mi::Texts t = readTexts();
    mi::MI_CIIcompute(results, t, selection(), display(), side);
    setCiiNote();
    writeTexts(t);
}

void MI::MI_deltaE() {
    mi::Texts t = readTexts();
    mi::MI_deltaE(results, t, selection());
    writeTexts(t);
}

void MI::MI_MIcompute() {
    mi::Texts t = readTexts();
    mi::MI_MIcompute(results, t, selection());
    writeTexts(t);
}

// The formula is passed by its row number here, not by its text, so the order of mi::FormulaRows
// matters.
double MI::MI_deltaE_COMP() const { return mi::MI_deltaE_COMP(MI_DeltaSel().ListIndex()); }

bool MI::MI_AMBIENTcompute(int index) {
    QString label;
    // On failure the label on the window keeps its former text.
    if (!mi::MI_AMBIENTcompute(ambient, index, label))
        return false;
    MI_GenText(index).SetText(label);
    return true;
}

// ---- selectors -------------------------------------------------------------------------

void MI::MI_illuminSel_Open(int index) {
    framework::PopupMenu& p = MI_illuminSel(index);
    // The rows go in first: storedRow takes its limit from ListCount, and with an empty list every
    // stored row would fall back to 0.
    p.AddRows(mi::IlluminantRows());
    p.SetListIndex(storedRow(2 + 2 * index, 2, p.ListCount()));
}

void MI::MI_illuminSel_Change(int index) {
    // The message about a missing ambient spectrum comes first, but it does not stop the
    // recalculation that follows.
    ambientCheck(MI_illuminSel(index).Text());
    // Read-out 0 stands for the whole reference side and read-out 2 for the whole sample side; a
    // side whose read-out is empty has nothing to recalculate.
    if (!MI_data(0).Text().isEmpty())
        MI_input(0);
    if (!MI_data(2).Text().isEmpty())
        MI_input(1);
}

void MI::MI_Observer_Open(int index) {
    // An empty settings string reads as 0; a first character other than "0"
    // or "1" keeps the radio as built.
    const QString first = GV::ST_GUI_MI.left(1);
    const int stored = first.isEmpty() || first == QLatin1String("0") ? 0 : first == QLatin1String("1") ? 1 : -1;
    // Each radio runs this at its own opening and only ever switches itself on, so the order in
    // which the two open does not matter.
    if (stored == index)
        MI_Observer(index).SetValue(true);
}

void MI::MI_Observer_Action(int) {
    if (!MI_data(0).Text().isEmpty())
        MI_input(0);
    if (!MI_data(2).Text().isEmpty())
        MI_input(1);
}

void MI::MI_illuminCII_Open() {
    MI_illuminCII().AddRows(mi::IlluminantRows());
    // This selector starts at a fixed row, whereas the other selectors take theirs from the
    // settings string.
    MI_illuminCII().SetListIndex(6);
}

void MI::MI_illuminCII_Change() {
    ambientCheck(MI_illuminCII().Text());
    // Both sides are passed on without a look at their read-outs, unlike in MI_illuminSel_Change.
    MI_CIIcompute(0);
    MI_CIIcompute(1);
}

void MI::MI_DeltaSel_Open() {
    MI_DeltaSel().AddRows(mi::FormulaRows());
    // One digit is stored for the formula, so rows 0 to 9 are the ones that can be restored.
    MI_DeltaSel().SetListIndex(storedRow(1, 1, MI_DeltaSel().ListCount()));
}

void MI::MI_DeltaSel_Change() {
    MI_CIIcompute(0);
    MI_CIIcompute(1);
    // Each of the three calls reads the window afresh, so MI_deltaE writes back the CII texts just
    // updated and not older ones.
    MI_deltaE();
}

void MI::ambientCheck(const QString& row) {
    // Only the two ambient rows need a loaded spectrum; for the others there is nothing to check.
    const int a = row == QLatin1String("Amb-1") ? 0 : row == QLatin1String("Amb-2") ? 1 : -1;
    if (a < 0)
        return;
    // While both sides are empty no computation needs the spectrum yet, so the choice passes
    // without a message.
    if (MI_data(0).Text().isEmpty() && MI_data(2).Text().isEmpty())
        return;
    if (AMBIENTstatus(a).FillColor() != Red())
        return;
    framework::MsgBox(QStringLiteral("Ambient-%1 is selected but not loaded!").arg(a + 1) + QStringLiteral("\n") +
                      ambientHint(a));
}

QString MI::ambientHint(int a) const {
    // This test must come first: updateFlags disables the ambient buttons for these instruments as
    // well, so the next test would catch them and advise selecting an instrument that is already
    // selected.
    if (noAmbientHead(GV::InstrumentNameInternal))
        return QStringLiteral("Open a file containing one (1) AMBIENT spectrum in the 'Measured illuminants' section.");
    if (!MI_getAMBIENT(a).Enabled())
        return QStringLiteral("If you have an i1Pro, you can measure a light source after selecting the instrument "
                              "in the toolbar window, or open a file containing one (1) AMBIENT spectrum in the "
                              "'Measured illuminants' section.");
    return QStringLiteral("You can either measure a light source with your i1Pro or open a file containing one (1) "
                          "AMBIENT spectrum in the 'Measured illuminants' section.");
}

}  // namespace tools
