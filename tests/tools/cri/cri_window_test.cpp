// The colour-rendering window driven as the user drives it: opening, spectrum
// files, the measurement list, the results display and its grading, the
// metric panels and the TM-30 options.

#include "cri_fixture.h"

#include "tests/support/focus_frame.h"
#include "tests/support/tab_walk.h"

#include "framework/controls.h"
#include "framework/styled_text_area.h"

#include "framework/file_drop.h"

#include <QFile>
#include <QLineEdit>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/colour/rendering_fluorescent.inc"

namespace cri_test {

namespace {

using framework::Label;
using framework::PromptButton;

QColor colourOf(const Label& l) { return l.TextColor(); }

const QColor kRed(0xFF, 0, 0), kOrange(0xE9, 0x70, 0), kBlack(0, 0, 0), kBlue(0, 0x64, 0xFF),
    kGreen(0, 0x79, 0x1E), kSlotGreen(0x40, 0x80, 0), kPurple(0x80, 0, 0xFF);

TEST_F(CriTest, OpeningShowsAnEmptyDisplayAndTheStoredChoices) {
    GV::PrefCRI_Select2 = "TM-30-18 Rg";  // an older name of an item
    GV::PrefCRI_Select3 = "TM-30-18 30-18";  // only the first "30-18" changes: no item
    tools::CRI& w = cri();
    EXPECT_EQ(w.Title(), "CRI");
    EXPECT_EQ(w.Width(), 972);
    EXPECT_EQ(w.Height(), 482) << "CRI above, the second metric hidden";
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(w.HeaderResult(i).Text(), "") << i;
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(w.CRIresultText(i).Text(), "");
        EXPECT_EQ(w.TM3015resultText(i).Text(), "");
    }
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(w.CQSresultText(i).Text(), "");
    EXPECT_EQ(w.CRI2012resultText().Text(), "");
    EXPECT_EQ(w.CRI_Status().FillColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(w.TM3018_PerfArea().Text(), "P- | V- | F-");
    EXPECT_EQ(w.TM3018_PerfArea().Left(), 214);
    EXPECT_EQ(w.TM3018_PerfArea().ParagraphAlignment(0), framework::TextAlign::Center);
    EXPECT_EQ(w.TM3018_PerfArea().BackColor(), QColor(0xF0, 0xF0, 0xF0));
    // The slots and their preferences.
    QStringList shown;
    for (int u = 0; u < 4; ++u)
        shown << w.CRI_Select(u).Text();
    EXPECT_EQ(shown, QStringList({"Duv", "TM-30-20 Rg", "GAI and Ra", "TM-30-20 Rf,skin"}));
    EXPECT_EQ(GV::PrefCRI_Select1, "Duv");
    EXPECT_EQ(GV::PrefCRI_Select2, "TM-30-20 Rg");
    EXPECT_EQ(GV::PrefCRI_Select3, "GAI and Ra");
    EXPECT_EQ(GV::PrefCRI_Select4, "TM-30-20 Rf,skin");
    EXPECT_EQ(GV::PrefCRI_Metric1, "CRI (CIE 13.3: 1995)");
    EXPECT_EQ(GV::PrefCRI_Metric2, "(hide 2nd metric)");
    // Grey placeholder patches of CIE, CQS and CRI2012; the TM-30 colours stay 0.
    EXPECT_EQ(w.CRI_RGB(0, 1, 3), 196);
    EXPECT_EQ(w.CQS_RGB(1, 2, 14), 172);
    EXPECT_EQ(w.TM3015_RGB(0, 0, 5), 0);
    EXPECT_TRUE(w.Ctl<framework::Canvas>("CRI_PatchCan").HelpTag().startsWith("Display profile: "));
    EXPECT_TRUE(w.Ctl<framework::Canvas>("TM3015_PatchCan").HelpTag().endsWith("BPC: OFF"));
    // No instrument: measuring buttons off, "Load..." on.
    EXPECT_FALSE(w.CRI_getData().Enabled());
    EXPECT_FALSE(w.CRI_TuneButton().Enabled());
    EXPECT_FALSE(w.Calibrate().Enabled());
    EXPECT_TRUE(w.CRI_loadData().Enabled());
    EXPECT_FALSE(w.next_flag().Visible());
}

TEST_F(CriTest, FixtureFilesLoadAsRowsWithTheirRenderingIndices) {
    load(Fixture("fluorescent_F2_F7_F11_5nm.txt"));
    EXPECT_EQ(names(), QStringList({"F2", "F7", "F11"}));
    EXPECT_EQ(checks(), "..x");
    EXPECT_EQ(selection(), "sss");
    EXPECT_EQ(cri().SAMPLES_Number, 3);
    EXPECT_EQ(cri().SAMPLES_spectrum5nm.ubound(1), 3) << "a spare column after the last row";
    EXPECT_EQ(GV::Sample_spectrumArray.extent(1), 1) << "the spectra are held once: the read's shared copy has gone";
    EXPECT_EQ(list().Cell(2, 1), "3");
    EXPECT_EQ(cri().CRI_Status().FillColor(), QColor(0, 0xFF, 0));
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(cri().HeaderResult(1).Text(), "83");
    // Clicking each row shows its Ra.
    const char* ra[] = {"64", "90", "83"};
    const QColor graded[] = {kRed, kBlack, kOrange};
    for (int r = 0; r < 3; ++r) {
        list().ClickCell(r, 1);
        EXPECT_EQ(cri().HeaderResult(1).Text(), ra[r]) << r;
        EXPECT_EQ(cri().CRIresultText(0).Text(), ra[r]);
        EXPECT_EQ(colourOf(cri().HeaderResult(1)), graded[r]) << r;
    }
    EXPECT_EQ(checks(), "..x");

    // Illuminant A at 10 nm: one spectrum, named after the file, resampled.
    GV::Pref_Interpolation = 1;
    load(Fixture("illuminant_A_10nm.txt"));
    EXPECT_EQ(names().last(), "illuminant_A_10nm");
    EXPECT_EQ(selection(), "...s") << "a load first clears the selection";
    EXPECT_EQ(list().Cell(3, 1), "4");
    EXPECT_EQ(cri().HeaderResult(1).Text(), "100");
    EXPECT_TRUE(cri().HeaderResult(0).Text().startsWith("285")) << cri().HeaderResult(0).Text().toStdString();
    EXPECT_EQ(cri().SAMPLES_spectrum5nm(2, 3), GV::spectrumVector(1)) << "10 nm values at the even places";

    // A cancelled dialog changes nothing and does not beep; the poll gets its mode back.
    poll().SetRunMode(Timer::Mode::Off);
    cri().CRI_loadData().Push();
    EXPECT_EQ(cri().SAMPLES_Number, 4);
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
}

// A CGATS file of flat 10 nm spectra at the given levels, without names.
QString flatFile(const QString& path, std::initializer_list<double> levels) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QString text = "CGATS.17\nNUMBER_OF_FIELDS 37\nBEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int nm = 380; nm <= 730; nm += 10)
        text += QString(" SPECTRAL_NM%1").arg(nm);
    text += QString("\nEND_DATA_FORMAT\nNUMBER_OF_SETS %1\nBEGIN_DATA\n").arg(levels.size());
    int id = 0;
    for (double v : levels) {
        text += QString::number(++id);
        for (int i = 0; i < 36; ++i)
            text += " " + QString::number(v);
        text += "\n";
    }
    text += "END_DATA\n";
    f.write(text.toUtf8());
    return path;
}

TEST_F(CriTest, RefusedSpectraAddNoRowButTheLoadStillBeeps) {
    // Into an empty window, a file whose every spectrum is refused: red, and the beep.
    load(flatFile(dir.filePath("dark.txt"), {0.0, 0.001}));
    EXPECT_EQ(cri().SAMPLES_Number, 0);
    EXPECT_EQ(list().RowCount(), 0);
    EXPECT_EQ(cri().CRI_Status().FillColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(texts().count("The Illuminance is less than 1 lux. Please redo this measurement."), 2);

    // Three spectra, the second below 1 lux: two rows, numbered on.
    load(flatFile(dir.filePath("three.txt"), {1.0, 0.001, 2.0}));
    EXPECT_EQ(names(), QStringList({"Spectrum-1", "Spectrum-3"}));
    EXPECT_EQ(list().Cell(1, 1), "2");
    EXPECT_EQ(cri().CRI_Status().FillColor(), QColor(0, 0xFF, 0));
    EXPECT_EQ(cri().TEST_spectrum5nm[0], 2.0);
    EXPECT_EQ(checks(), ".x");

    // An append unchecks only the lowest checked row other than the new one.
    list().SetCellCheck(0, 0, true);
    load(flatFile(dir.filePath("four.txt"), {3.0}));
    EXPECT_EQ(checks(), "x.x");

    // A refused spectrum after rows: the light stays green, the results stay.
    const QString cct = cri().HeaderResult(0).Text();
    const double ra = cri().CRI_Ri[14];
    load(flatFile(dir.filePath("one.txt"), {0.001}));
    EXPECT_EQ(cri().SAMPLES_Number, 3);
    EXPECT_EQ(cri().CRI_Status().FillColor(), QColor(0, 0xFF, 0));
    EXPECT_EQ(cri().HeaderResult(0).Text(), cct);
    EXPECT_EQ(cri().CRI_Ri[14], ra);
}

// A CGATS file of named 5 nm spectra.
QString namedFile(const QString& path, const std::vector<std::pair<QString, GV::Spectrum5nm>>& spectra) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QString text = "CGATS.17\nNUMBER_OF_FIELDS 73\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME";
    for (int nm = 380; nm <= 730; nm += 5)
        text += QString("\tSPECTRAL_NM%1").arg(nm);
    text += QString("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t%1\nBEGIN_DATA\n").arg(spectra.size());
    int id = 0;
    for (const auto& [name, s] : spectra) {
        text += QString("%1\t%2").arg(++id).arg(name);
        for (double v : s)
            text += "\t" + QString::number(v, 'g', 17);
        text += "\n";
    }
    text += "END_DATA\n";
    f.write(text.toUtf8());
    return path;
}

// Everything the window shows and holds after a load: the list, every
// result label, the pictures, the results and the working XYZ.
struct WindowState {
    QStringList names, labels;
    QString checks;
    std::vector<QImage> pictures;
    std::vector<double> values;
};

WindowState stateOf(tools::CRI& w) {
    WindowState s;
    framework::ListBox& l = w.MeasList();
    for (int r = 0; r < l.RowCount(); ++r) {
        s.names << l.Cell(r, 1) + " " + l.Cell(r, 2);
        s.checks += l.CellCheck(r, 0) ? "x" : ".";
    }
    auto label = [&s](const Label& l) { s.labels << l.Text() + " " + l.TextColor().name(); };
    for (int i = 0; i <= 8; ++i)
        label(w.HeaderResult(i));
    for (int i = 0; i <= 3; ++i) {
        label(w.CRIresultText(i));
        label(w.TM3015resultText(i));
    }
    for (int i = 0; i <= 2; ++i)
        label(w.CQSresultText(i));
    label(w.CRI2012resultText());
    s.labels << w.TM3018_PerfArea().Text();
    s.pictures = {w.spectrumPict,       w.CRI_LabPict,       w.CQS_LabPict,       w.CRI2012_JabPict,
                  w.TM3015_JabPict,     w.TM3018_JabPict,    w.CRI_PatchPict,     w.CQS_PatchPict,
                  w.CRI2012_PatchPict,  w.TM3015_PatchPict,  w.TM3018_PatchPict,  w.CRI_BarPict,
                  w.CQS_BarPict,        w.CRI2012_BarPict,   w.TM3015_BarPict,    w.TM3018_BarPict,
                  w.TM3015_BinBarPict,  w.TM3018_BinBarPict, w.TM3015_ChromaPict, w.TM3018_ChromaPict,
                  w.TM3015_HuePict,     w.TM3018_HuePict,    w.TM3015_CVGpict,    w.TM3018_CVGpict,
                  w.TM3015_RgRfPict,    w.TM3018_RgRfPict};
    s.values.assign(w.TEST_spectrum5nm.begin(), w.TEST_spectrum5nm.end());
    s.values.insert(s.values.end(), w.CRI_Ri.begin(), w.CRI_Ri.end());
    for (double v : std::initializer_list<double>{w.TEST_Brightness, double(w.TEST_CCT), w.TEST_Duv, w.GAI, w.TM3018.Ri(99), w.TM3015.Ri(100),
                     GV::XYZvector(0), GV::XYZvector(1), GV::XYZvector(2)})
        s.values.push_back(v);
    for (int r = 0; r < w.SAMPLES_Number; ++r)
        for (int k = 0; k <= 70; ++k)
            s.values.push_back(w.SAMPLES_spectrum5nm(k, r));
    return s;
}

TEST_F(CriTest, ALoadOfSeveralSpectraLeavesTheWindowAsLoadsOfOneEach) {
    // Refused spectra between and after the rows: their messages come in
    // order, and the display is that of the last row taken.
    const std::vector<std::pair<QString, GV::Spectrum5nm>> spectra = {
        {"F2", kFluorescent[1]}, {"dark", Flat(0.001)}, {"F7", kFluorescent[6]},
        {"F11", kFluorescent[10]}, {"dark", Flat(0.001)}};
    for (size_t i = 0; i < spectra.size(); ++i)
        load(namedFile(dir.filePath(spectra[i].first + ".txt"), {spectra[i]}));
    const WindowState one = stateOf(cri());
    const QStringList oneTexts = texts();
    ASSERT_EQ(one.names, QStringList({"1 F2", "2 F7", "3 F11"}));
    EXPECT_EQ(one.checks, "..x");
    EXPECT_EQ(oneTexts.count("The Illuminance is less than 1 lux. Please redo this measurement."), 2);

    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
    prompt.shown.clear();
    load(namedFile(dir.filePath("all.txt"), spectra));
    const WindowState all = stateOf(cri());
    EXPECT_EQ(texts(), oneTexts);
    EXPECT_EQ(all.names, one.names);
    EXPECT_EQ(all.checks, one.checks);
    EXPECT_EQ(selection(), "sss") << "every row of the load is selected";
    EXPECT_EQ(cri().SAMPLES_spectrum5nm.ubound(1), cri().SAMPLES_Number) << "one spare store column";
    // The store took the read's spectra and moved each row taken to its
    // place over the refused ones: every row holds its own spectrum.
    for (int row = 0; row < 3; ++row) {
        const GV::Spectrum5nm& file = spectra[size_t(row == 0 ? 0 : row + 1)].second;
        for (int k = 0; k <= 70; ++k)
            ASSERT_EQ(cri().SAMPLES_spectrum5nm(k, row), file[size_t(k)]) << "row " << row << ", value " << k;
    }
    EXPECT_EQ(all.labels, one.labels);
    EXPECT_EQ(all.values, one.values);
    ASSERT_EQ(all.pictures.size(), one.pictures.size());
    for (size_t i = 0; i < all.pictures.size(); ++i)
        EXPECT_TRUE(all.pictures[i] == one.pictures[i]) << "picture " << i;
    EXPECT_EQ(cri().HeaderResult(1).Text(), "83") << "the F11 row is shown";

    // A drop of the file reads the same way.
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
    ASSERT_TRUE(framework::DropFiles(cri().MeasList(), {dir.filePath("all.txt")}));
    cri().DropTimer().Fire();
    const WindowState dropped = stateOf(cri());
    EXPECT_EQ(dropped.labels, one.labels);
    EXPECT_EQ(dropped.values, one.values);
    EXPECT_TRUE(dropped.pictures == one.pictures);
    EXPECT_EQ(GV::Sample_spectrumArray.extent(1), 1) << "a drop holds its spectra once too";
}

TEST_F(CriTest, ListClicksKeysAndNamesFollowTheirRules) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(append(Flat(i), QString("Lamp %1").arg(i)));
    EXPECT_EQ(checks(), "..x");
    // A click on a row that is not current makes it current and shows it.
    list().ClickCell(0, 1);
    EXPECT_EQ(checks(), "x..");
    EXPECT_EQ(cri().TEST_spectrum5nm[0], 1.0);
    // Ctrl-clicks add to the selection and move the mark each time.
    list().DeselectAll();
    list().ClickCell(1, 1, Qt::ControlModifier);
    list().ClickCell(2, 1, Qt::ControlModifier);
    EXPECT_EQ(checks(), "..x");
    EXPECT_EQ(selection(), ".ss");
    // A click on the current row's check box never unchecks it and selects it alone.
    list().ClickCell(2, 0);
    EXPECT_EQ(checks(), "..x");
    EXPECT_EQ(selection(), "..s");
    // A click in the current row's name opens it for editing.
    list().ClickCell(2, 2);
    ASSERT_TRUE(list().Editing());
    EXPECT_EQ(list().ActiveEditor()->selectedText(), "Lamp 3");
    // Refused characters beep and are not entered.
    const int beeps = prompt.beeps();
    list().TypeKey(Qt::Key_Colon, ":");
    list().TypeKey(Qt::Key_Slash, "/");
    EXPECT_EQ(prompt.beeps(), beeps + 2);
    EXPECT_EQ(list().ActiveEditor()->text(), "Lamp 3");
    // Emptied while typing: "Ambient-" and the row number.
    list().ActiveEditor()->clear();
    EXPECT_EQ(list().ActiveEditor()->text(), "Ambient-3");
    // Pasted text loses the refused and control characters.
    list().ActiveEditor()->setText(" My:la\tmp/ ");
    EXPECT_EQ(list().ActiveEditor()->text(), " Mylamp ");
    // Down opens the next row's name, from the last row the first's, and
    // moves the mark with it.
    list().TypeKey(Qt::Key_Down);
    ASSERT_TRUE(list().Editing());
    EXPECT_EQ(list().EditRow(), 0);
    EXPECT_EQ(list().Cell(2, 2), "Mylamp") << "trimmed when the edit ended";
    EXPECT_EQ(checks(), "x..");
    list().TypeKey(Qt::Key_Return, "\r");
    list().ClickCell(0, 1);
    list().ClickCell(0, 2);
    ASSERT_EQ(list().EditRow(), 0);
    EXPECT_EQ(checks(), "x..");
    // Up from the first row goes to the last.
    list().TypeKey(Qt::Key_Up);
    EXPECT_EQ(list().EditRow(), 2);
    EXPECT_EQ(checks(), "..x");
    // Return ends the edit and keeps the mark.
    list().TypeKey(Qt::Key_Return, "\r");
    EXPECT_FALSE(list().Editing());
    EXPECT_EQ(checks(), "..x");
    // Keys while no cell is edited: down from the last row goes to the first;
    // every other key is swallowed.
    list().TypeKey(Qt::Key_Down);
    EXPECT_EQ(checks(), "x..");
    EXPECT_EQ(list().EditRow(), 0);
    list().CloseEditor();
    list().TypeKey(Qt::Key_L, "L");
    list().TypeKey(Qt::Key_Space, " ");
    EXPECT_EQ(checks(), "x..");
    EXPECT_FALSE(list().Editing());
    // A click below the rows does nothing.
    list().SetSelected(1, true);
    EXPECT_FALSE(cri().MeasList_MouseDown(50, 115));
}

// Up and Down step the current row round the list's ends, from every row,
// both while a name is edited and while none is: each opens the row's name.
TEST_F(CriTest, UpAndDownGoRoundTheListsEndsWhetherANameIsEditedOrNot) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(append(Flat(i), QString("Lamp %1").arg(i)));
    const struct {
        int from;
        int key;
        int to;
        const char* marks;
    } cases[] = {
        {0, Qt::Key_Up, 2, "..x"},   {1, Qt::Key_Up, 0, "x.."},   {2, Qt::Key_Up, 1, ".x."},
        {0, Qt::Key_Down, 1, ".x."}, {1, Qt::Key_Down, 2, "..x"}, {2, Qt::Key_Down, 0, "x.."},
    };
    for (const bool editing : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (editing ? "editing" : "not editing") << " from row " << c.from
                                            << (c.key == Qt::Key_Up ? " Up" : " Down"));
            list().ClickCell(c.from, 1);
            if (editing) {
                list().ClickCell(c.from, 2);
                ASSERT_TRUE(list().Editing());
                ASSERT_EQ(list().EditRow(), c.from);
            } else {
                list().CloseEditor();
                ASSERT_FALSE(list().Editing());
            }
            list().TypeKey(c.key);
            ASSERT_TRUE(list().Editing());
            EXPECT_EQ(list().EditRow(), c.to);
            EXPECT_EQ(checks(), c.marks);
            list().CloseEditor();
        }
}

// The keyboard alone after a reading: a name being edited is left by Tab
// and Shift+Tab, the typed name kept, the light shown as it was and the
// focus on the control after (before) the list, as Tab moves it from every
// control; Down goes on to the next row's name with its text selected (from
// the last row the first's) and moves the mark; Return ends the edit in the
// list; Escape ends it with the old name.
TEST_F(CriTest, TabAndShiftTabLeaveANameBeingEditedAndTheList) {
    tools::CRI& w = cri();
    w.ShowFront();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(append(Flat(1), "one"));
    ASSERT_TRUE(append(Flat(2), "two"));
    ASSERT_TRUE(append(Flat(3), "three"));
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        ASSERT_TRUE(test_support::KeyToFocus(k, m, text));
    };
    const auto inList = [&] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == &list() || list().isAncestorOf(f));
    };
    // The controls Tab reaches just after and just before the list.
    list().setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab, Qt::NoModifier, "\t");
    QWidget* const after = QApplication::focusWidget();
    list().setFocus(Qt::TabFocusReason);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* const before = QApplication::focusWidget();
    ASSERT_FALSE(inList());

    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        list().ClickCell(1, 2);
        ASSERT_TRUE(list().Editing());
        ASSERT_EQ(checks(), ".x.");
        key(back ? Qt::Key_M : Qt::Key_N, Qt::NoModifier, back ? "M" : "N");
        if (back)
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            key(Qt::Key_Tab, Qt::NoModifier, "\t");
        EXPECT_FALSE(list().Editing()) << "the edit ends";
        EXPECT_EQ(list().Cell(1, 2), back ? "M" : "N") << "the typed name kept";
        EXPECT_EQ(checks(), ".x.") << "the light shown stays: no other row is made current";
        EXPECT_EQ(QApplication::focusWidget(), back ? before : after);
    }

    list().ClickCell(1, 2);
    key(Qt::Key_Down);
    ASSERT_TRUE(list().Editing());
    EXPECT_EQ(list().EditRow(), 2);
    EXPECT_EQ(list().ActiveEditor()->selectedText(), "three");
    EXPECT_EQ(checks(), "..x") << "the mark moves with the edit";
    key(Qt::Key_Down);
    EXPECT_EQ(list().EditRow(), 0) << "after the last row, the first";
    EXPECT_EQ(checks(), "x..");
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(list().Editing());
    EXPECT_TRUE(inList());

    list().ClickCell(0, 2);
    key(Qt::Key_Z, Qt::NoModifier, "Z");
    ASSERT_EQ(list().ActiveEditor()->text(), "Z");
    key(Qt::Key_Escape);
    EXPECT_FALSE(list().Editing());
    EXPECT_EQ(list().Cell(0, 2), "one") << "Escape keeps the old name";
    EXPECT_TRUE(inList());
    EXPECT_TRUE(w.Visible()) << "the first Escape ends the edit only";
}

// The focus walk reaches the list itself; Down opens a row's name for
// typing, so the focus moves on into the list's cell editor. The list keeps
// its focus frame all the while: as the edit steps from row to row, and when
// Escape gives the focus back to the list. Tab away takes the frame off.
TEST_F(CriTest, TheListKeepsItsFocusFrameWhileANameIsEditedFromTheKeys) {
    tools::CRI& w = cri();
    ASSERT_TRUE(append(Flat(1), "one"));
    ASSERT_TRUE(append(Flat(2), "two"));
    const std::vector<QWidget*> walk = test_support::WalkTab(w);
    ASSERT_NE(std::find(walk.begin(), walk.end(), &list()), walk.end()) << "the walk reaches the list";
    list().setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(list().hasFocus());
    EXPECT_TRUE(test_support::ShowsFocusFrame(list()));

    ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_Down));
    ASSERT_TRUE(list().Editing());
    ASSERT_EQ(QApplication::focusWidget(), list().ActiveEditor()) << "the cell's editor has the focus";
    EXPECT_TRUE(test_support::ShowsFocusFrame(list())) << "the list shows its frame while its cell is edited";
    ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_Up));
    ASSERT_TRUE(list().Editing());
    EXPECT_TRUE(test_support::ShowsFocusFrame(list())) << "and after the edit moves to another row";
    ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_Escape));
    EXPECT_FALSE(list().Editing());
    EXPECT_TRUE(list().hasFocus());
    EXPECT_TRUE(test_support::ShowsFocusFrame(list()));

    ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_Tab));
    EXPECT_FALSE(list().hasFocus());
    EXPECT_FALSE(test_support::ShowsFocusFrame(list())) << "no frame without the focus";
}

TEST_F(CriTest, ANameStillOpenWhenTheWindowGoesRaisesNoHandler) {
    // After a measurement or a click the name cell stays open; the window
    // taken down at the program's end closes that editor on its way out,
    // when the window's handlers no longer exist.
    tools::CRI& w = cri();
    w.Show();
    ASSERT_TRUE(append(Flat(1), "one"));
    ASSERT_TRUE(append(Flat(2), "two"));
    list().ClickCell(0, 2);
    QApplication::processEvents();  // the window active, the editor with the focus
    ASSERT_TRUE(list().Editing());
    GV::RealQuit = true;
    framework::InstanceTable::DestroyAll();
    QApplication::processEvents();
}

TEST_F(CriTest, ContextMenuDeletesRenumbersAndRenames) {
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(append(Flat(i), QString("Lamp %1").arg(i)));
    list().ClickCell(1, 1);  // row 2 current
    auto menuOf = [&] {
        framework::MenuItem base;
        cri().MeasList_ConstructContextualMenu(base, 0, 0);
        QStringList items;
        for (const auto& c : base.children)
            items << c.text;
        return items;
    };
    auto choose = [&](const char* text) {
        framework::MenuItem item;
        item.text = text;
        EXPECT_FALSE(cri().MeasList_ContextualMenuAction(item));
    };
    list().DeselectAll();
    EXPECT_EQ(menuOf(), QStringList({"Delete selected row (No row selected!)", "Delete ALL measurements", "-",
                                     "Rename the measurements"}));
    list().SetSelected(1, true);
    list().SetSelected(3, true);
    EXPECT_EQ(menuOf().first(), "Delete selected rows");
    choose("Delete selected rows");
    EXPECT_EQ(names(), QStringList({"Lamp 1", "Lamp 3", "Lamp 5"}));
    EXPECT_EQ(QStringList({list().Cell(0, 1), list().Cell(1, 1), list().Cell(2, 1)}), QStringList({"1", "2", "3"}));
    EXPECT_EQ(cri().SAMPLES_Number, 3);
    EXPECT_EQ(cri().SAMPLES_spectrum5nm.ubound(1), 3);
    EXPECT_EQ(cri().SAMPLES_spectrum5nm(0, 1), 3.0);
    EXPECT_EQ(cri().SAMPLES_spectrum5nm(0, 2), 5.0);
    EXPECT_EQ(checks(), "..x") << "the current row went: the last row is current";
    EXPECT_EQ(cri().TEST_spectrum5nm[0], 5.0);
    EXPECT_EQ(selection(), "...");
    // Deleting a row that is not current keeps the current one.
    list().ClickCell(1, 1);
    list().DeselectAll();
    list().SetSelected(0, true);
    choose("Delete selected row");
    EXPECT_EQ(names(), QStringList({"Lamp 3", "Lamp 5"}));
    EXPECT_EQ(checks(), "x.");
    EXPECT_EQ(cri().SAMPLES_spectrum5nm(0, 0), 3.0);

    // Rename, keeping "-Tune" where the name held "Tune" in any case.
    list().SetCell(0, 2, "tune test");
    choose("Rename the measurements");
    EXPECT_EQ(names(), QStringList({"Ambient-1-Tune", "Ambient-2"}));
    EXPECT_EQ(prompt.shown.back().dialog.actionCaption, "Rename");

    // "Delete ALL" asks; Cancel keeps everything, Delete clears the display.
    prompt.answer(PromptButton::Cancel);
    choose("Delete ALL measurements");
    EXPECT_EQ(cri().SAMPLES_Number, 2);
    EXPECT_EQ(prompt.shown.back().dialog.message, "Do you really want to delete ALL measurements?");
    EXPECT_EQ(prompt.shown.back().dialog.explanation, "The data will be permanently erased!");
    EXPECT_EQ(prompt.shown.back().dialog.defaultButton, PromptButton::Cancel) << "Return keeps the measurements";
    cri().HeaderResult(1).SetTextColor(kRed);
    choose("Delete ALL measurements");
    EXPECT_EQ(list().RowCount(), 0);
    EXPECT_EQ(cri().SAMPLES_Number, 0);
    EXPECT_EQ(cri().SAMPLES_spectrum5nm.ubound(1), 0);
    EXPECT_EQ(cri().HeaderResult(1).Text(), "");
    EXPECT_EQ(colourOf(cri().HeaderResult(1)), kRed) << "colours stay, only captions go";
    EXPECT_EQ(cri().CRI_Status().FillColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(cri().TM3018_Cat, (std::array<QString, 3>{"-", "-", "-"}));
    EXPECT_EQ(cri().TM3018_PerfArea().Text(), "P- | V- | F-");
    EXPECT_EQ(cri().TM3018_PerfArea().RunColor(0), kBlack);
    EXPECT_EQ(cri().TM3015_RGB(1, 0, 98), 172);
    // The patches grey again, without marks.
    const QImage& patches = cri().CRI_PatchPict;
    EXPECT_EQ(QColor::fromRgba(patches.pixel(40, 40)), QColor(0xC4, 0xC4, 0xC4));
    EXPECT_EQ(QColor::fromRgba(patches.pixel(40, 90)), QColor(0xAC, 0xAC, 0xAC));
    EXPECT_EQ(cri().CRI_Clip(1, 11), "");
    EXPECT_EQ(cri().CRI_Ri[14], 0.0);
    EXPECT_TRUE(menuOf().isEmpty());
    // One row: no rename item.
    ASSERT_TRUE(append(Flat(1), "one"));
    EXPECT_EQ(menuOf(), QStringList({"Delete selected row (No row selected!)", "Delete ALL measurements"}));
}

// Sets the results that a test grades and shows them.
struct Shown {
    int cct = 5000;
    double duv = 0.0, ra = 95, r9 = 95, qa = 95, qf = 95, qg = 95, ra12 = 95, gai = 100, gaiRa = 100;
    double rf20 = 90, rg20 = 100, rcs20 = 0, rfh20 = 90, skin20a = 90, skin20b = 90;
    double rf15 = 90, rg15 = 100, rcs15 = 0, sa = 0.9;
};

void show(tools::CRI& w, const Shown& s) {
    w.TEST_CCT = s.cct;
    w.TEST_Duv = s.duv;
    w.CRI_Ri[14] = s.ra;
    w.CRI_Ri[8] = s.r9;
    w.CRI_R9R14 = w.CRI_R1R14 = 95;
    w.CQS_Qi[15] = s.qa;
    w.CQS_Qi[16] = s.qf;
    w.CQS_Qi[17] = s.qg;
    w.CRI2012_Ri[17] = s.ra12;
    w.GAI = s.gai;
    w.GAI_Ra = s.gaiRa;
    w.MCRI_Si[10] = s.sa;
    w.TM3018.Ri(99) = s.rf20;
    w.TM3018.Ri(100) = s.rg20;
    w.TM3018.HCshift(1, 0) = s.rcs20;
    w.TM3018.ChromaBin(0, 3, 0) = s.rfh20;
    w.TM3018.Ri(14) = s.skin20a;
    w.TM3018.Ri(17) = s.skin20b;
    w.TM3015.Ri(99) = s.rf15;
    w.TM3015.Ri(100) = s.rg15;
    w.TM3015.HCshift(1, 0) = s.rcs15;
    w.TM3015.ChromaBin(0, 3, 0) = 90;
    w.displayUpdate();
}

TEST_F(CriTest, TheHeaderAndPanelsGradeEachResult) {
    ASSERT_TRUE(append(Flat(1), "flat"));
    tools::CRI& w = cri();
    struct CctCase {
        int cct;
        const char* text;
        bool red;
    } ccts[] = {{999, "OOR-", true}, {100001, "OOR+", true}, {1000, "1000 K", false}, {100000, "100000 K", false}};
    for (const auto& c : ccts) {
        Shown s;
        s.cct = c.cct;
        show(w, s);
        EXPECT_EQ(w.HeaderResult(0).Text(), c.text);
        EXPECT_EQ(colourOf(w.HeaderResult(0)), c.red ? kRed : kBlack);
        EXPECT_EQ(w.HeaderResult(0).Bold(), c.red);
    }
    struct RaCase {
        double ra;
        const char* text;
        QColor colour;
    } ras[] = {{79.4, "79", kRed}, {79.6, "80", kOrange}, {89.4, "89", kOrange}, {89.6, "90", kBlack}};
    for (const auto& c : ras) {
        Shown s;
        s.ra = c.ra;
        show(w, s);
        EXPECT_EQ(w.HeaderResult(1).Text(), c.text);
        EXPECT_EQ(colourOf(w.HeaderResult(1)), c.colour) << c.ra;
        EXPECT_EQ(w.HeaderResult(1).Bold(), c.colour != kBlack);
        EXPECT_EQ(colourOf(w.CRIresultText(0)), c.colour);
        EXPECT_TRUE(w.CRIresultText(0).Bold()) << "colour only: its weight stays bold";
    }
    // TM-30-20 Rcs,h1 by Rg, on the rounded values.
    struct RcsCase {
        double rg, h;
        QColor colour;
        bool bold;
    } rcs[] = {{100, 0, kPurple, true}, {99, 15, kBlue, true},   {99, 16, kPurple, true}, {99, -13, kRed, true},
               {88, -1, kBlue, true},   {88, 0, kBlack, false},  {100, -12.4, kBlue, true}, {100, -12.6, kRed, true}};
    for (const auto& c : rcs) {
        Shown s;
        s.rg20 = c.rg;
        s.rcs20 = c.h;
        show(w, s);
        EXPECT_EQ(colourOf(w.TM3015resultText(3)), c.colour) << c.rg << " " << c.h;
        EXPECT_EQ(w.TM3015resultText(3).Bold(), c.bold);
    }
    EXPECT_EQ(w.TM3015resultText(3).Text(), "-13%");
    // The design-intent text in its colours.
    Shown best;
    best.rf20 = 96;
    best.rg20 = 100;
    best.rcs20 = 0;
    show(w, best);
    framework::StyledTextArea& perf = w.TM3018_PerfArea();
    EXPECT_EQ(perf.Text(), "P1 | V3 | F1");
    EXPECT_EQ(perf.RunColor(0), kBlue);
    EXPECT_EQ(perf.RunColor(1), kBlue);
    EXPECT_EQ(perf.RunColor(2), kBlack) << "separators keep the default colour";
    EXPECT_EQ(perf.RunColor(5), kPurple);
    EXPECT_EQ(perf.RunColor(11), kGreen);
    // TM-30-15: its own limits; the design-intent text is left as it was.
    GV::PrefCRI_TM30dispVer = 1;
    struct Rcs15 {
        double h;
        QColor colour;
    } rcs15[] = {{19, kRed}, {10, kOrange}, {-1, kBlack}, {9, kBlack}};
    for (const auto& c : rcs15) {
        Shown s;
        s.rcs15 = c.h;
        s.rf20 = 60;
        show(w, s);
        EXPECT_EQ(colourOf(w.TM3015resultText(3)), c.colour) << c.h;
    }
    EXPECT_EQ(perf.Text(), "P1 | V3 | F1");
    EXPECT_EQ(w.TM3018_Cat[0], "-") << "rated whichever version is shown";
}

TEST_F(CriTest, SlotsGradeByTheirTableAndTheRefillDiffersInTwoCells) {
    tools::CRI& w = cri();
    // With no rows a change only stores the choice.
    w.CRI_Select(0).SetListIndex(6);
    EXPECT_EQ(GV::PrefCRI_Select1, "CRI R9");
    EXPECT_EQ(w.HeaderResult(5).Text(), "");
    ASSERT_TRUE(append(Flat(1), "flat"));

    struct Case {
        int item;
        void (*set)(tools::CRI&);
        const char* text;
        QColor change, refill;
    } cases[] = {
        {0, [](tools::CRI& c) { c.TEST_Duv = 0.0054; }, ".0054", kBlack, kBlack},
        {0, [](tools::CRI& c) { c.TEST_Duv = -0.00541; }, "-.0054", kRed, kRed},
        {0, [](tools::CRI& c) { c.TEST_Duv = 1000; }, "OOR", kRed, kRed},
        {0, [](tools::CRI& c) { c.TEST_Duv = -0.0054; }, "-.0054", kBlack, kBlack},
        {0, [](tools::CRI& c) { c.TEST_Duv = 0.00541; }, ".0054", kRed, kRed},
        {6, [](tools::CRI& c) { c.CRI_Ri[8] = 79.6; }, "80", kBlack, kBlack},
        {6, [](tools::CRI& c) { c.CRI_Ri[8] = 79.4; }, "79", kRed, kRed},
        {9, [](tools::CRI& c) { c.CQS_Qi[16] = 85; }, "85", kOrange, kOrange},
        {9, [](tools::CRI& c) { c.CQS_Qi[16] = 90; }, "90", kBlack, kBlack},
        {11, [](tools::CRI& c) { c.GAI = 130.4; }, "130", kOrange, kOrange},
        {12, [](tools::CRI& c) { c.GAI = 140; c.GAI_Ra = 90; }, "90", kRed, kRed},
        {14, [](tools::CRI& c) { c.MCRI_Si[10] = 0.7267; }, ".727", kRed, kRed},
        {14, [](tools::CRI& c) { c.MCRI_Si[10] = 0.7268; }, ".727", kBlack, kBlack},
        {16, [](tools::CRI& c) { c.TM3015.Ri(14) = 67; c.TM3015.Ri(17) = 71; }, "69", kOrange, kOrange},
        {17, [](tools::CRI& c) { c.TM3015.Ri(100) = 111; }, "111", kOrange, kOrange},
        {17, [](tools::CRI& c) { c.TM3015.Ri(100) = 105; }, "105", kBlack, kBlack},
        {17, [](tools::CRI& c) { c.TM3015.Ri(100) = 87; }, "87", kRed, kRed},
        {18, [](tools::CRI& c) { c.TM3018.Ri(14) = 84; c.TM3018.Ri(17) = 85.2; }, "85", kSlotGreen, kGreen},
        {19, [](tools::CRI& c) { c.TM3018.Ri(100) = 88; }, "88", kBlue, kRed},
        {19, [](tools::CRI& c) { c.TM3018.Ri(100) = 100; }, "100", kPurple, kPurple},
        {19, [](tools::CRI& c) { c.TM3018.Ri(100) = 99; }, "99", kBlue, kBlue},
        {19, [](tools::CRI& c) { c.TM3018.Ri(100) = 87; }, "87", kRed, kRed},
        {18, [](tools::CRI& c) { c.TM3018.Ri(14) = 90; c.TM3018.Ri(17) = 90; }, "90", kSlotGreen, kGreen},
    };
    for (const auto& c : cases) {
        c.set(w);
        w.CRI_Select(1).SetListIndex(c.item == 0 ? 1 : 0);  // away first, so that the choice is a change
        w.CRI_Select(1).SetListIndex(c.item);
        Label& slot = w.HeaderResult(6);
        EXPECT_EQ(slot.Text(), c.text) << c.item;
        EXPECT_EQ(colourOf(slot), c.change) << "change " << c.item << " " << c.text;
        EXPECT_EQ(slot.Bold(), c.change != kBlack);
        w.displayUpdate();
        EXPECT_EQ(colourOf(slot), c.refill) << "refill " << c.item << " " << c.text;
    }
    EXPECT_EQ(GV::PrefCRI_Select2, "TM-30-20 Rf,skin");
    EXPECT_EQ(GV::PrefCRI_Select1, "CRI R9") << "one pop-up never changes another";
    // A pop-up with nothing chosen leaves its slot as it was.
    w.HeaderResult(7).SetText("kept");
    w.CRI_Select(2).SetListIndex(-1);
    w.displayUpdate();
    EXPECT_EQ(w.HeaderResult(7).Text(), "kept");
}

TEST_F(CriTest, FirstStartSlotsTakeTheirDefaultItems) {
    tools::CRI& w = cri();
    QStringList shown;
    for (int u = 0; u < 4; ++u)
        shown << w.CRI_Select(u).Text();
    EXPECT_EQ(shown, QStringList({"Duv", "CQS Qg", "GAI and Ra", "TM-30-20 Rf,skin"}));
    EXPECT_EQ(QStringList({GV::PrefCRI_Select1, GV::PrefCRI_Select2, GV::PrefCRI_Select3, GV::PrefCRI_Select4}),
              shown);
}

TEST_F(CriTest, MetricPanelsTakeTheirPlacesAndHeights) {
    tools::CRI& w = cri();
    auto top = [&](const char* name, int index = framework::ControlBase::kNoIndex) {
        return w.FindControl(name, index)->Top();
    };
    auto visible = [&](const char* name) { return w.FindControl(name)->Visible(); };
    auto choose = [&](int menu, const char* text) {
        auto& m = w.MetricMenu(menu);
        for (int r = 0; r < m.ListCount(); ++r)
            if (m.List(r) == text)
                m.SetListIndex(r);
    };
    choose(1, "CQS (NIST Version 9.0.3)");
    EXPECT_EQ(w.Height(), 717);
    EXPECT_EQ(top("CQSresultText", 0), 454);
    EXPECT_EQ(top("CQStext", 2), 496);
    EXPECT_EQ(top("HorSeparatorMobile"), 407);
    EXPECT_EQ(w.MetricMenu(1).Top(), 414);
    EXPECT_EQ(top("OK"), 717 - 30);
    EXPECT_TRUE(visible("CRI_BarCan") && visible("CQS_BarCan"));
    EXPECT_FALSE(visible("TM3015_CVGcan"));

    choose(0, "IES TM-30 / CIE 224");
    choose(1, "CRI (CIE 13.3: 1995)");
    EXPECT_EQ(w.Height(), 982);
    EXPECT_EQ(top("HorSeparatorMobile"), 672);
    EXPECT_EQ(w.MetricMenu(1).Top(), 679);
    EXPECT_EQ(top("CRI_GroupBox"), 816);
    EXPECT_FALSE(visible("CQS_BarCan"));
    EXPECT_TRUE(visible("TM3015_CVGcan") && visible("TM3018_PerfArea"));
    EXPECT_FALSE(visible("TM3015_PatchCan"));

    // The same metric in both: the second is hidden again.
    choose(1, "IES TM-30 / CIE 224");
    EXPECT_EQ(w.MetricMenu(1).Text(), "(hide 2nd metric)");
    EXPECT_EQ(GV::PrefCRI_Metric2, "(hide 2nd metric)");
    EXPECT_EQ(w.Height(), 747);
    EXPECT_FALSE(visible("CRI_BarCan"));

    choose(0, "CRI (CIE 13.3: 1995)");
    EXPECT_EQ(w.Height(), 482);
    choose(1, "IES TM-30 / CIE 224");
    EXPECT_EQ(w.Height(), 982);
    EXPECT_EQ(top("TM3015_BarCan"), 671);
    EXPECT_EQ(top("TM3015_ShowTypes"), 904);

    // "Patches": the patch view replaces the charts; nothing is recomputed.
    w.TM3015_ShowButton(1).SetValue(true);
    EXPECT_EQ(GV::PrefCRI_TM3015show, 1);
    EXPECT_TRUE(visible("TM3015_PatchCan") && visible("TM3015_ShowTypes") && visible("TM3015SampleText"));
    EXPECT_FALSE(visible("TM3015_CVGcan"));
    // TM-30-15: the design-intent area goes, and still moves with the panel.
    w.TM30_VersionButton(1).SetValue(true);
    EXPECT_EQ(GV::PrefCRI_TM30dispVer, 1);
    EXPECT_FALSE(visible("TM3018_PerfArea"));
    choose(1, "(hide 2nd metric)");
    choose(0, "IES TM-30 / CIE 224");
    EXPECT_FALSE(visible("TM3018_PerfArea"));
    EXPECT_EQ(top("TM3018_PerfArea"), 145);
    EXPECT_EQ(w.Height(), 747);
}

TEST_F(CriTest, StoredMetricsAndTm30OptionsOpenTheWindowLaidOut) {
    GV::PrefCRI_Metric1 = "IES TM-30 / CIE 224";
    GV::PrefCRI_Metric2 = "CQS (NIST Version 9.0.3)";
    GV::PrefCRI_TM3015show = 1;
    GV::PrefCRI_TM30dispVer = 1;
    tools::CRI& w = cri();
    EXPECT_EQ(w.Height(), 982);
    EXPECT_TRUE(w.TM3015_ShowButton(1).Value());
    EXPECT_TRUE(w.TM30_VersionButton(1).Value());
    EXPECT_TRUE(w.FindControl("TM3015_PatchCan")->Visible());
    EXPECT_FALSE(w.FindControl("TM3018_PerfArea")->Visible());
    EXPECT_TRUE(w.FindControl("CQS_BarCan")->Visible());
    EXPECT_EQ(w.FindControl("CQS_BarCan")->Top(), 139 + 535 + 7);

    // A version switch with rows recomputes the checked row (row 0 when none
    // is checked) and drops a TM-30 sample from the spectrum graph.
    ASSERT_TRUE(append(Flat(1), "one"));
    ASSERT_TRUE(append(Flat(2), "two"));
    list().SetCellCheck(1, 0, false);
    w.RefPatch_Name = "CES15-B";
    w.TM30_VersionButton(0).SetValue(true);
    EXPECT_EQ(w.TEST_spectrum5nm[0], 1.0);
    EXPECT_EQ(w.RefPatch_Name, "");
    EXPECT_TRUE(w.FindControl("TM3018_PerfArea")->Visible());
    w.RefPatch_Name = "TCS09";
    w.TM30_VersionButton(1).SetValue(true);
    EXPECT_EQ(w.RefPatch_Name, "TCS09");
}

// Every result label of the header and of the metric panels at each side
// of each of its limits, on the rounded value: its caption, its colour and
// its weight (kept bold where only the colour is graded, always bold where
// every grade is).
TEST_F(CriTest, EveryPanelLabelGradesAtEachOfItsLimits) {
    ASSERT_TRUE(append(Flat(1), "flat"));
    tools::CRI& w = cri();
    enum class Weight { GradedOnly, ColourOnly, Always };
    struct Point {
        double value;
        QColor colour;
    };
    struct Rule {
        const char* name;
        Label& (*label)(tools::CRI&);
        void (*set)(tools::CRI&, double);
        int tm30Version;  // PrefCRI_TM30dispVer while graded
        Weight weight;
        std::vector<Point> points;
        const char* unit = "";
    };
    const std::vector<Point> raLimits{{79.4, kRed}, {79.6, kOrange}, {89.4, kOrange}, {89.6, kBlack}};
    const std::vector<Point> eighty{{79.4, kRed}, {79.6, kBlack}, {100, kBlack}};
    const std::vector<Point> tm15Fidelity{{67.4, kRed}, {67.6, kOrange}, {75.4, kOrange}, {75.6, kBlack}};
    const std::vector<Point> tm20Fidelity{{69.4, kRed}, {69.6, kBlue}, {84.4, kBlue}, {84.6, kGreen}};
    const Rule rules[] = {
        {"HeaderResult(2) CQS Qa", [](tools::CRI& c) -> Label& { return c.HeaderResult(2); },
         [](tools::CRI& c, double v) { c.CQS_Qi[15] = v; }, 0, Weight::GradedOnly, raLimits},
        {"HeaderResult(3) Ra,2012", [](tools::CRI& c) -> Label& { return c.HeaderResult(3); },
         [](tools::CRI& c, double v) { c.CRI2012_Ri[17] = v; }, 0, Weight::GradedOnly, raLimits},
        {"HeaderResult(4) TM-30-20 Rf", [](tools::CRI& c) -> Label& { return c.HeaderResult(4); },
         [](tools::CRI& c, double v) { c.TM3018.Ri(99) = v; }, 1, Weight::Always, tm20Fidelity},
        {"CRIresultText(1) R9", [](tools::CRI& c) -> Label& { return c.CRIresultText(1); },
         [](tools::CRI& c, double v) { c.CRI_Ri[8] = v; }, 0, Weight::GradedOnly, eighty},
        {"CRIresultText(2) R(9-14)", [](tools::CRI& c) -> Label& { return c.CRIresultText(2); },
         [](tools::CRI& c, double v) { c.CRI_R9R14 = v; }, 0, Weight::GradedOnly, eighty},
        {"CRIresultText(3) R(1-14)", [](tools::CRI& c) -> Label& { return c.CRIresultText(3); },
         [](tools::CRI& c, double v) { c.CRI_R1R14 = v; }, 0, Weight::GradedOnly, eighty},
        {"CQSresultText(0) Qa", [](tools::CRI& c) -> Label& { return c.CQSresultText(0); },
         [](tools::CRI& c, double v) { c.CQS_Qi[15] = v; }, 0, Weight::ColourOnly, raLimits},
        {"CQSresultText(1) Qf", [](tools::CRI& c) -> Label& { return c.CQSresultText(1); },
         [](tools::CRI& c, double v) { c.CQS_Qi[16] = v; }, 0, Weight::GradedOnly, raLimits},
        {"CQSresultText(2) Qg", [](tools::CRI& c) -> Label& { return c.CQSresultText(2); },
         [](tools::CRI& c, double v) { c.CQS_Qi[17] = v; }, 0, Weight::GradedOnly,
         {{79.4, kRed}, {79.6, kBlack}, {85, kBlack}, {89.6, kBlack}}},
        {"CRI2012resultText Ra,2012", [](tools::CRI& c) -> Label& { return c.CRI2012resultText(); },
         [](tools::CRI& c, double v) { c.CRI2012_Ri[17] = v; }, 0, Weight::ColourOnly, raLimits},
        {"TM3015resultText(0) TM-30-15 Rf", [](tools::CRI& c) -> Label& { return c.TM3015resultText(0); },
         [](tools::CRI& c, double v) { c.TM3015.Ri(99) = v; }, 1, Weight::ColourOnly, tm15Fidelity},
        {"TM3015resultText(1) TM-30-15 Rf,h1", [](tools::CRI& c) -> Label& { return c.TM3015resultText(1); },
         [](tools::CRI& c, double v) { c.TM3015.ChromaBin(0, 3, 0) = v; }, 1, Weight::GradedOnly, tm15Fidelity},
        {"TM3015resultText(2) TM-30-15 Rg", [](tools::CRI& c) -> Label& { return c.TM3015resultText(2); },
         [](tools::CRI& c, double v) { c.TM3015.Ri(100) = v; }, 1, Weight::GradedOnly,
         {{87.4, kRed}, {87.6, kOrange}, {97.4, kOrange}, {97.6, kBlack}, {110.4, kBlack}, {110.6, kOrange}}},
        {"TM3015resultText(3) TM-30-15 Rcs,h1", [](tools::CRI& c) -> Label& { return c.TM3015resultText(3); },
         [](tools::CRI& c, double v) { c.TM3015.HCshift(1, 0) = v; }, 1, Weight::GradedOnly,
         {{-12.6, kRed}, {-12.4, kOrange}, {-1.6, kOrange}, {-1.4, kBlack}, {9.4, kBlack}, {9.6, kOrange},
          {18.4, kOrange}, {18.6, kRed}},
         "%"},
        {"TM3015resultText(0) TM-30-20 Rf", [](tools::CRI& c) -> Label& { return c.TM3015resultText(0); },
         [](tools::CRI& c, double v) { c.TM3018.Ri(99) = v; }, 0, Weight::ColourOnly, tm20Fidelity},
        {"TM3015resultText(1) TM-30-20 Rf,h1", [](tools::CRI& c) -> Label& { return c.TM3015resultText(1); },
         [](tools::CRI& c, double v) { c.TM3018.ChromaBin(0, 3, 0) = v; }, 0, Weight::Always, tm20Fidelity},
        {"TM3015resultText(2) TM-30-20 Rg", [](tools::CRI& c) -> Label& { return c.TM3015resultText(2); },
         [](tools::CRI& c, double v) { c.TM3018.Ri(100) = v; }, 0, Weight::Always,
         {{88.4, kRed}, {88.6, kBlue}, {99.4, kBlue}, {99.6, kPurple}}},
    };
    for (const Rule& r : rules) {
        GV::PrefCRI_TM30dispVer = r.tm30Version;
        for (const Point& p : r.points) {
            SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(p.value));
            show(w, Shown{});
            r.set(w, p.value);
            w.displayUpdate();
            const Label& l = r.label(w);
            EXPECT_EQ(l.Text(), QString::number(std::lround(p.value)) + QLatin1String(r.unit));
            EXPECT_EQ(colourOf(l), p.colour);
            switch (r.weight) {
            case Weight::GradedOnly: EXPECT_EQ(l.Bold(), p.colour != kBlack); break;
            case Weight::ColourOnly: EXPECT_TRUE(l.Bold()) << "colour only: its weight stays bold"; break;
            case Weight::Always: EXPECT_TRUE(l.Bold()); break;
            }
        }
    }
}

}  // namespace

}  // namespace cri_test
