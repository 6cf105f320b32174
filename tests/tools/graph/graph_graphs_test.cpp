// The Graph window's graph canvases: the read-outs under the pointer and
// the summaries when it leaves, the grid menus, the paints that rebuild the
// picture (and tell a failure once, after the paint), and "Save image...":
// the scale question, the file types, read-only and failing targets. One
// drawing serves the paints of both canvases until what they show changes.

#include "graph_fixture.h"

#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "tests/framework/file_size_limit.h"
#include "tools/graph/graph_rules.h"
#include "tests/tools/killed_save.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>

#include <functional>

#include <tiffio.h>

namespace graph_test {

namespace {

using tools::graph::GridFlags;
using tools::graph::GridMenu;

// Holds the clock still and answers the save dialogs from a script, so a test can drive the window
// alone. Samples enter through take(), which runs the window's own input handler; a test then
// renders a canvas, calls a pointer or menu handler, or pushes a button. Saves end in the
// background, so a file or a failure message may be checked only after SaveQueue::FinishAll(),
// which texts() also calls before it returns the messages.
class GraphCanvasTest : public GraphTest {
protected:
    // The exported data file carries its creation date and time, so a fixed clock keeps the bytes
    // the same from run to run.
    void SetUp() override {
        GraphTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2025, 2, 3), QTime(9, 5, 7)); };
    }
    // ExportClock() hands out a shared function by reference. Without this reset, tests that run
    // later in the same process would still see the fixed date.
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        GraphTest::TearDown();
    }
    // Asks the canvas for a fresh context menu and returns its captions in order, separators
    // included as "-". A handler that returns false gives "(none)", which keeps a refused menu
    // apart from one that is shown but empty.
    QStringList menuOf(bool math) {
        framework::MenuItem base;
        tools::Graph& w = graph();
        const bool shown = math ? w.mathCan_ConstructContextualMenu(base, 0, 0)
                                : w.spCan_ConstructContextualMenu(base, 0, 0);
        QStringList items;
        for (const auto& c : base.children)
            items << c.text;
        return shown ? items : QStringList({"(none)"});
    }
    // Sends an item that has nothing but its caption, so the action handler must find the choice
    // by text. It does not check that the menu offers that caption at the moment; call menuOf()
    // for that. The handlers are expected to return false.
    void choose(bool math, const QString& text) {
        framework::MenuItem item;
        item.text = text;
        tools::Graph& w = graph();
        EXPECT_FALSE(math ? w.mathCan_ContextualMenuAction(item) : w.spCan_ContextualMenuAction(item));
    }
    // Each save dialog takes one entry of `answers`. With none queued the dialog counts as
    // cancelled, which the refusal test relies on.
    framework::ScopedScriptedFileDialogs dialogs;
};

TEST(GraphReadouts, PointerToWavelengthAtTheDesignWidth) {
    struct Case {
        int x, nm;  // 0: a margin, nothing changes
    };
    // The pairs sit on both sides of a rounding edge: x = 42 is 4 / 9.5 = 0.42 steps, so 350 nm,
    // and x = 43 is 5 / 9.5 = 0.53, so 360 nm. The last step is at 38 + 380 = 418; 37 and 419 are
    // the first pixels outside.
    for (const Case& c : {Case{37, 0}, Case{38, 350}, Case{42, 350}, Case{43, 360}, Case{61, 370}, Case{62, 380},
                          Case{71, 380}, Case{395, 730}, Case{403, 730}, Case{404, 740}, Case{413, 740},
                          Case{418, 750}, Case{419, 0}})
        EXPECT_EQ(tools::graph::ReadoutWavelength(c.x, 448), c.nm) << c.x;
}

// The number of decimals falls as the size of the value grows: four below 0.0095, three below
// 0.095, then two. The limits lie under 0.01 and 0.1 because 0.095 already rounds to .10 with two
// decimals.
TEST(GraphReadouts, ValueMasksAndParentheses) {
    using tools::graph::ReadoutValue;
    EXPECT_EQ(ReadoutValue(0.0094, false), ".0094");
    EXPECT_EQ(ReadoutValue(0.0949, false), ".095");
    // Only the length is checked, because 0.0095 is a tie at three decimals and its last digit
    // hangs on binary rounding. Four characters still rule out the four-decimal form, ".0095",
    // which has five.
    EXPECT_EQ(ReadoutValue(0.0095, false).size(), 4) << "three decimals from 0.0095";
    EXPECT_EQ(ReadoutValue(0.095, false), ".10");
    EXPECT_EQ(ReadoutValue(12.345, false), "12.35");
    // The sign does not affect the mask: -0.05 gets three decimals, as 0.05 would. The second
    // argument only drops the parentheses.
    EXPECT_EQ(ReadoutValue(-0.05, false), "(-.050)");
    EXPECT_EQ(ReadoutValue(-0.05, true), "-.050");
    EXPECT_EQ(tools::graph::ReadoutText(550, ".50"), "550 nm\r\n.50");
}

TEST_F(GraphCanvasTest, ReadoutsFollowThePointerAndSummariesComeBack) {
    tools::Graph& w = graph();
    std::array<double, 36> s = Flat(0.5);
    // One higher value makes the maximum 0.8 while 550 nm stays at 0.5, so the normalised read-out
    // further down differs from the plain one: 0.5 / 0.8 = 0.625, shown as .63.
    s[0] = 0.8;
    take(0, 2, s);
    const int at550 = 38 + 190;  // step 20 of 9.5 pixels
    w.spCan_MouseMove(at550, 5);
    EXPECT_EQ(w.GraphText(4).Text(), "550 nm\r\n.50");
    // S2 has not been measured yet, so its read-out gives the wavelength with "N.A." instead of a
    // number.
    EXPECT_EQ(w.GraphText(5).Text(), "550 nm\r\nN.A.");
    w.spCan_MouseMove(at550, 100);
    EXPECT_EQ(w.GraphText(4).Text(), "550 nm\r\n.50") << "the height plays no part";
    w.spCan_MouseMove(430, 5);
    EXPECT_EQ(w.GraphText(4).Text(), "550 nm\r\n.50") << "a margin leaves the read-out";
    // x = 40 is inside the graph and rounds to 350 nm, but the sample has no value there. The
    // read-out therefore changes, unlike over a margin, where the old text stays.
    w.spCan_MouseMove(40, 5);
    EXPECT_EQ(w.GraphText(4).Text(), "350 nm\r\nN.A.");
    w.GraphScale(1).SetValue(true);  // "Nor." divides by the maximum
    w.spCan_MouseMove(at550, 5);
    EXPECT_EQ(w.GraphText(4).Text(), "550 nm\r\n.63");
    w.S_YmagArrow(0).PushUp();
    w.spCan_MouseMove(at550, 5);
    EXPECT_EQ(w.GraphText(4).Text(), "550 nm\r\n.63") << "the magnification plays no part";

    // Mode 1 makes S2 an ambient light while S1 stays a reflectance, so a single exit of the
    // pointer covers a side with a summary and one without.
    take(1, 1, Flat(2.0));
    w.spCan_MouseExit();
    EXPECT_EQ(w.GraphText(4).Text(), "") << "a reflectance has no summary";
    // A flat light of 2 (E weights): 6.83 * 2 * 10.685302 = 145.96 lux.
    EXPECT_EQ(w.GraphText(5).Text(), "146 lux\r\n5455 K\r\nCRI 95\r\n(D55)") << "four lines";

    // The math canvas reads nothing under "No operation".
    w.GraphText(9).SetText("kept");
    // Move and exit are both tried, since either of them could overwrite the text when no math
    // result exists.
    w.mathCan_MouseMove(at550, 5);
    w.mathCan_MouseExit();
    EXPECT_EQ(w.GraphText(9).Text(), "kept");
    // Radio 7 is "S2 vs Illum.", so both math read-outs now have a spectrum behind them.
    w.graphMath(7).SetValue(true);
    // (410 - 38) / 9.5 = 39.2 steps, so 740 nm, which is past the last sample value. Both texts
    // must change to "N.A." rather than keep what they had.
    w.mathCan_MouseMove(410, 5);
    EXPECT_EQ(w.GraphText(9).Text(), "740 nm\r\nN.A.");
    EXPECT_EQ(w.GraphText(10).Text(), "740 nm\r\nN.A.");
    w.mathCan_MouseExit();
    EXPECT_EQ(w.GraphText(9).Text(), "146 lux\r\n5455 K");
    EXPECT_EQ(w.GraphText(10).Text(), "146 lux");
}

// The flags stand in the order vertical, horizontal, secondary horizontal, R=1 line; the second
// argument says whether the R=1 item is offered. The secondary item needs the horizontal grid to
// be on, "Hide ALL" needs at least one grid on, and "Show ALL" needs at least one off.
TEST(GraphMenus, GridItemsByFlags) {
    const QString show2 = "Show the Secondary Horizontal grid", hide2 = "Hide the Secondary Horizontal grid",
                  hideH = "Hide the Horizontal grid(s)", showH = "Show the Horizontal grids",
                  hideV = "Hide the Vertical grid", showV = "Show the Vertical grid", hideAll = "Hide ALL grids",
                  showAll = "Show ALL grids";
    EXPECT_EQ(GridMenu({true, true, false, false}, false), QStringList({show2, hideH, hideV, "-", hideAll, showAll}));
    // With all three grids on there is nothing left to show, so "Show ALL grids" is dropped.
    EXPECT_EQ(GridMenu({true, true, true, false}, false), QStringList({hide2, hideH, hideV, "-", hideAll}));
    EXPECT_EQ(GridMenu({true, false, false, false}, false), QStringList({showH, hideV, "-", hideAll, showAll}));
    EXPECT_EQ(GridMenu({false, false, false, false}, false), QStringList({showH, showV, "-", showAll}));
    // The R=1 item comes first with its own separator, and mid(0, 2) cuts out just that pair. Its
    // caption says "Do not show" because the fourth flag is on.
    EXPECT_EQ(GridMenu({true, true, false, true}, true).mid(0, 2),
              QStringList({"Do not show a separate line for R=1 in reflectance samples", "-"}));
}

TEST_F(GraphCanvasTest, MenusSwitchEachGraphsOwnFlags) {
    tools::Graph& w = graph();
    // Six entries with the separator means that both ALL items are there, so the window starts
    // with some grids shown and some hidden. No reflectance has been taken, hence no R=1 item.
    EXPECT_EQ(menuOf(false).size(), 6);
    EXPECT_EQ(menuOf(true), QStringList({"(none)"})) << "no menu under \"No operation\"";
    choose(false, "Hide the Horizontal grid(s)");
    EXPECT_FALSE(w.Graph_gridSpHor);
    EXPECT_FALSE(menuOf(false).join("|").contains("Secondary"));
    // Showing the horizontal grids turns the secondary one on as well, whatever it was before they
    // were hidden.
    choose(false, "Show the Horizontal grids");
    EXPECT_TRUE(w.Graph_gridSpHor && w.Graph_gridSpHorSecond);
    // The menu does not offer this item yet, as no sample is taken, but the handler still sets the
    // flag. That gives the two ALL items below something they must leave alone.
    choose(false, "Show a separate line for R=1 in reflectance samples when required");
    choose(false, "Hide ALL grids");
    EXPECT_FALSE(w.Graph_gridSpVer || w.Graph_gridSpHor || w.Graph_gridSpHorSecond);
    choose(false, "Show ALL grids");
    EXPECT_TRUE(w.Graph_gridSpVer && w.Graph_gridSpHor && w.Graph_gridSpHorSecond);
    EXPECT_TRUE(w.Graph_gridSpY1) << "the ALL items leave the R=1 line";
    choose(false, "Hide the Vertical grid");
    EXPECT_TRUE(w.Graph_gridMathVer) << "the math graph keeps its own";

    // The R=1 item: on the spectrum graph for any reflectance side, on the
    // math graph for a reflectance S1 under Add or Avg.
    take(1, 2, Flat(0.5));
    EXPECT_TRUE(menuOf(false)[0].contains("R=1"));
    take(0, 2, Flat(0.4));
    // Radio 2 is "Add", which accepts two reflectances, so the R=1 line has a meaning on the math
    // graph.
    w.graphMath(2).SetValue(true);
    EXPECT_TRUE(menuOf(true)[0].contains("R=1"));
    // The product takes one light and one reflectance, so S2 has to become a light before radio 1
    // is selected. S1 is still a reflectance here, which shows that the operation alone can remove
    // the item.
    take(1, 1, Flat(1.0));
    w.graphMath(1).SetValue(true);
    EXPECT_FALSE(menuOf(true).join("|").contains("R=1"));
}

TEST_F(GraphCanvasTest, PaintsRebuildThePictureAndTellAFailureOnce) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    w.spCan().Render();
    // Without a math operation the picture holds the spectrum graph only. Selecting one adds the
    // math graph below and 515 - 313 = 202 rows to the height.
    EXPECT_EQ(w.spectrumPict.size(), QSize(453, 313));
    take(1, 2, Flat(0.3));
    w.graphMath(4).SetValue(true);
    w.mathCan().Render();
    EXPECT_EQ(w.spectrumPict.size(), QSize(453, 515));

    int calls = 0;
    w.graphRenderer = [&calls](const tools::graph::GraphScene&, bool, double, QImage&) {
        ++calls;
        throw std::runtime_error("drawing failed");
    };
    prompt.shown.clear();
    w.spCan().Render();
    w.mathCan().Render();
    EXPECT_EQ(calls, 2);
    // texts() waits for pending saves but does not run the event loop, so a message that was put
    // off until after the paint cannot show up here.
    EXPECT_TRUE(texts().isEmpty()) << "never from inside the paint";
    // Runs the postponed message. Two paints failed, yet one message is expected.
    QApplication::processEvents();
    EXPECT_EQ(texts(), QStringList({"(EM-39) An unknown Exception error occured when saving the file.\n"
                                    "Please contact Zelvarin for help."}));
    w.spCan().Render();
    QApplication::processEvents();
    EXPECT_EQ(texts().size(), 1) << "not again until a drawing succeeds";
    // One good paint with the real renderer arms the message again, so the next failure counts as
    // new and brings the total to two.
    w.graphRenderer = tools::graph::RenderGraphs;
    w.spCan().Render();
    w.graphRenderer = [](const tools::graph::GraphScene&, bool, double, QImage&) { throw std::runtime_error("x"); };
    w.spCan().Render();
    QApplication::processEvents();
    EXPECT_EQ(texts().size(), 2);
}

// Two checks work together: an equal cacheKey() means the very same image was kept and not drawn
// again, while == compares pixels and proves that the kept image is still right. Either alone
// would miss a needless redraw or a stale picture.
TEST_F(GraphCanvasTest, BothCanvasesShowOneDrawingUntilWhatTheGraphsShowChanges) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    take(1, 2, Flat(0.3));
    w.graphMath(4).SetValue(true);
    // Draws the current scene at 1X outside the window, as the reference picture. It leaves
    // spectrumPict and its key untouched.
    const auto fresh = [&w] {
        QImage picture;
        tools::graph::RenderGraphs(w.GraphSceneOf(), false, 1.0, picture);
        return picture;
    };
    w.spCan().Render();
    qint64 drawn = w.spectrumPict.cacheKey();
    w.mathCan().Render();
    w.spCan().Render();
    EXPECT_EQ(w.spectrumPict.cacheKey(), drawn) << "nothing changed: one drawing serves every paint";
    EXPECT_EQ(w.spectrumPict, fresh());

    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a grid switched off", [&] { choose(false, menuOf(false).front()); }},
        {"a magnification", [&] { w.S_YmagArrow_Up(0); }},
        {"another operation", [&] { w.graphMath(5).SetValue(true); }},
        {"a new sample", [&] { take(1, 2, Flat(0.8)); }},
        {"a sample name", [&] { w.GraphSampleName(0).SetText(QStringLiteral("renamed")); }},
        // A picture put in its place (a saved image's) is never shown as the graphs.
        {"another picture", [&] { w.spectrumPict = QImage(4, 4, QImage::Format_ARGB32); }},
    };
    // The changes pile up on the same window, so their order matters and each is measured against
    // the picture left by the one before. After a change the first canvas to paint must redraw,
    // and the other must reuse that drawing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        w.mathCan().Render();
        EXPECT_NE(w.spectrumPict.cacheKey(), drawn);
        EXPECT_EQ(w.spectrumPict, fresh());
        // Moves the baseline on to the new picture; otherwise the next case would compare with a
        // drawing that is already gone.
        drawn = w.spectrumPict.cacheKey();
        w.spCan().Render();
        EXPECT_EQ(w.spectrumPict.cacheKey(), drawn);
    }
}

// The 1X picture with a math graph is 453 x 515, so 2X must give 906 x 1030. Action answers the
// scale question with 2X and Alternate with 1X.
TEST_F(GraphCanvasTest, SaveImageAsksTheScaleAndWritesEachType) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    take(1, 1, Flat(1.0));
    w.graphMath(1).SetValue(true);
    struct Case {
        const char* file;
        framework::PromptButton scale;
        const char* format;
        QSize size;
    };
    const Case cases[] = {{"a.png", framework::PromptButton::Action, "png", {906, 1030}},
                          {"b.bmp", framework::PromptButton::Alternate, "bmp", {453, 515}},
                          {"c.jpg", framework::PromptButton::Alternate, "jpeg", {453, 515}},
                          {"e.tif", framework::PromptButton::Alternate, "tiff", {453, 515}}};
    for (const Case& c : cases) {
        // TIFF is the last case, and that matters after the loop: the window then holds a 1X
        // picture and the last prompt is a scale question.
        if (QString(c.format) == "tiff") {
            // Read back through libtiff (Qt has no TIFF reader here).
            prompt.shown.clear();
            prompt.answer(c.scale);
            dialogs.answers.push_back(dir.filePath(c.file));
            w.SaveImage().Push();
            framework::SaveQueue::FinishAll();  // the picture as the user opens it once written
            TIFF* tif = TIFFOpen(QFile::encodeName(dir.filePath(c.file)).constData(), "r");
            ASSERT_TRUE(tif) << c.file;
            // TIFFGetField() takes its outputs as variable arguments, which the compiler cannot
            // check. Both tags store 32 bits, so the variables must be exactly this wide.
            uint32_t width = 0, height = 0;
            TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
            TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
            TIFFClose(tif);
            EXPECT_EQ(QSize(static_cast<int>(width), static_cast<int>(height)), c.size);
            continue;
        }
        prompt.shown.clear();
        prompt.answer(c.scale);
        dialogs.answers.push_back(dir.filePath(c.file));
        w.SaveImage().Push();
        // The call also finishes the queued write, so the reader below opens a complete file. The
        // single text is the scale question; the beep is recorded in `shown` but has no text.
        EXPECT_TRUE(texts().size() == 1) << texts().join("|").toStdString();
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound) << "a beep first";
        QImageReader reader(dir.filePath(c.file));
        // Looks at the bytes instead of the extension, so a PNG written under the name "b.bmp"
        // would be noticed.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.file;
        EXPECT_EQ(reader.size(), c.size) << c.file;
    }
    const auto& q = prompt.shown.back().dialog;
    EXPECT_EQ(q.message, "Select the image scale (larger scale = larger image).");
    EXPECT_EQ(q.explanation, "A 1X scale is equivalent to a screenshot. A 2X scale is recommended for printing.");
    EXPECT_EQ(q.actionCaption, "2X scale");
    EXPECT_EQ(q.alternateCaption, "1X scale");
    EXPECT_TRUE(q.cancelCaption.isEmpty());
    ASSERT_EQ(dialogs.requests.size(), 4u);
    EXPECT_EQ(dialogs.requests[0].suggestedName, "Graph_Image_2X-scale");
    EXPECT_EQ(dialogs.requests[1].suggestedName, "Graph_Image_1X-scale");
    EXPECT_EQ(dialogs.requests[0].title, "Save an image of the Graph tools");
    QStringList types;
    for (const framework::FileType& t : dialogs.requests[0].types)
        types << t.name;
    EXPECT_EQ(types, QStringList({"image/png", "image/tif", "image/bmp", "image/jpg"}));
    // What the save dialog makes of a typed name with these types: the
    // extension of one of them keeps the name (and so picks the type), as
    // does a picture type the program refuses (below) and the long names of
    // JPEG and TIFF; any other keeps its text and takes the chosen type's
    // extension.
    QFileDialog chooser;
    // Sets up a real QFileDialog from the recorded request without showing it, so that Qt's own
    // filters take part in the naming below.
    framework::ConfigureSaveDialog(chooser, dialogs.requests[0]);
    // Extensions match in either case, as "x.TIF" and "x.WebP" show. A dot alone does not make an
    // extension: "Lamp 2.5" becomes "Lamp 2.5.png", since ".5" is no picture type and PNG is the
    // first type of the request.
    for (const auto& [typed, saved] : std::vector<std::pair<QString, QString>>{{"x.tif", "x.tif"},
                                                                               {"x.TIF", "x.TIF"},
                                                                               {"x.jpg", "x.jpg"},
                                                                               {"x.jpeg", "x.jpeg"},
                                                                               {"x.gif", "x.gif"},
                                                                               {"x.WebP", "x.WebP"},
                                                                               {"x.txt", "x.txt.png"},
                                                                               {"Lamp 2.5", "Lamp 2.5.png"},
                                                                               {"x", "x.png"}})
        EXPECT_EQ(framework::WithChosenTypeExtension(chooser, typed, dialogs.requests[0].keptExtensions), saved)
            << typed.toStdString();
    // The last image stays in the window until a paint replaces it.
    EXPECT_EQ(w.spectrumPict.size(), QSize(453, 515));

    QImage png(dir.filePath("a.png"));
    // pixel() returns alpha too, and qRgb() stands for alpha 255, so a transparent white
    // background would fail here.
    EXPECT_EQ(png.pixel(2, 2), qRgb(255, 255, 255)) << "opaque white";
}

TEST_F(GraphCanvasTest, SaveImageRefusalsAndFailures) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    // The question closed without a button, and the dialog cancelled.
    prompt.answer(framework::PromptButton::Cancel);
    w.SaveImage().Push();
    // Closing the scale question ends the save before any file dialog is asked for.
    EXPECT_TRUE(dialogs.requests.empty());
    prompt.answer(framework::PromptButton::Alternate);
    // No file answer is queued, so this time the file dialog is reached and cancelled.
    w.SaveImage().Push();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    // The two texts are the two scale questions; cancelling adds no message of its own.
    EXPECT_TRUE(texts().size() == 2 && QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A picture type the program cannot write: refused, naming the types it
    // writes; nothing is written. "x.jpeg" is a JPEG.
    prompt.shown.clear();
    prompt.answer(framework::PromptButton::Alternate);
    dialogs.answers.push_back(dir.filePath("x.gif"));
    w.SaveImage().Push();
    // The scale question comes first, so the refusal is the second text. The same holds for the
    // failures below.
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts()[1], "The < x.gif > file was NOT saved: the program cannot write GIF pictures.\n"
                          "The picture types it writes: PNG (.png), TIF (.tif), BMP (.bmp) and JPG (.jpg).");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    prompt.answer(framework::PromptButton::Alternate);
    dialogs.answers.push_back(dir.filePath("x.jpeg"));
    w.SaveImage().Push();
    framework::SaveQueue::FinishAll();
    QImageReader jpeg(dir.filePath("x.jpeg"));
    jpeg.setDecideFormatFromContent(true);
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
    QFile::remove(dir.filePath("x.jpeg"));

    // A target that cannot be written (a folder; a read-only file is
    // writable to the root user the tests may run as): EM-34, left as it was.
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked.png"));
    prompt.shown.clear();
    prompt.answer(framework::PromptButton::Alternate);
    dialogs.answers.push_back(dir.filePath("locked.png"));
    w.SaveImage().Push();
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts()[1], "Is a directory\n(EM-34) The < locked.png > file cannot be written: it is a folder.\nThe data was "
                          "NOT saved!");
    EXPECT_TRUE(QFileInfo(dir.filePath("locked.png")).isDir());
    // A folder that still exists and is still empty shows that no temporary file was left inside
    // it.
    EXPECT_TRUE(QDir(dir.filePath("locked.png")).isEmpty());

    // A write that fails: EM-35 names the file.
    prompt.shown.clear();
    prompt.answer(framework::PromptButton::Action);
    dialogs.answers.push_back(dir.filePath("big.bmp"));
    {
        // The limit holds only inside this block, so the queue has to be finished before the block
        // ends. Otherwise the write could run after the limit is lifted and succeed.
        const FileSizeLimit limit(1024);
        w.SaveImage().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    ASSERT_EQ(texts().size(), 2);
    EXPECT_TRUE(texts()[1].startsWith("File too large\n(EM-35) The < big.bmp > file could not be written.\n"))
        << texts()[1].toStdString();
    // There was no earlier file under this name, so a failed write must not leave a partial one
    // behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("big.bmp")));

    // A drawing that fails: EM-39, nothing saved.
    w.graphRenderer = [](const tools::graph::GraphScene&, bool, double, QImage&) { throw std::runtime_error("x"); };
    prompt.shown.clear();
    prompt.answer(framework::PromptButton::Action);
    dialogs.answers.push_back(dir.filePath("never.png"));
    w.SaveImage().Push();
    EXPECT_EQ(texts().back(), "(EM-39) An unknown Exception error occured when saving the file.\n"
                              "Please contact Zelvarin for help.");
    EXPECT_FALSE(QFile::exists(dir.filePath("never.png")));
}

// A save dialog during which the window repaints.
class RepaintingDialogs : public framework::ScriptedFileDialogs {
public:
    QString Choose(const framework::FileRequest& request) override {
        // The save has made its 2X picture by the time a real dialog is up, and a repaint then
        // puts a screen-size picture into the window. Rendering here repeats that overlap on every
        // run.
        framework::Instance<tools::Graph>().spCan().Render();
        return ScriptedFileDialogs::Choose(request);
    }
};

TEST_F(GraphCanvasTest, TheFileGetsThePictureOfItsOwnCall) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    RepaintingDialogs repainting;
    // Takes the place of the fixture's dialogs until the test ends, so the answer must be queued
    // on `repainting`. Declared after it, the scope is destroyed first and never points at a dead
    // object.
    platform::ScopedSeam<framework::FileDialogs> scope{repainting};
    repainting.answers.push_back(dir.filePath("own.png"));
    prompt.answer(framework::PromptButton::Action);
    w.SaveImage().Push();
    EXPECT_EQ(w.spectrumPict.size(), QSize(453, 313)) << "the paint replaced the window's picture";
    framework::SaveQueue::FinishAll();
    // 2X of 453 x 313 is 906 x 626. A save that read the window's picture after the dialog had
    // closed would write 453 x 313 instead.
    EXPECT_EQ(QImageReader(dir.filePath("own.png")).size(), QSize(906, 626));
}

// The data file and the picture, each killed half way through a save.
TEST_F(GraphCanvasTest, EverySaveKilledHalfWayLeavesItsFileWhole) {
    // At least one sample is needed, because Export refuses to run without data. Each entry pairs
    // a file name with the button that writes it, so the text file and two picture types are
    // covered.
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    take(1, 1, Flat(1.0));
    tool_test::ExpectKilledSavesLeaveTheirFilesWhole(
        dir.path(), dialogs.answers,
        {{"graph.txt", w.Export()}, {"graph.png", w.SaveImage()}, {"graph.jpg", w.SaveImage()}});
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(GraphCanvasTest, EveryFailedSaveSaysTheSystemsReason) {
    // Uses the same samples, names and buttons as the killed saves above, so a new kind of saved
    // file belongs in both lists.
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    take(1, 1, Flat(1.0));
    tool_test::ExpectFailedSavesOfButtonsToSayWhy(
        dir.path(), dialogs.answers,
        {{"graph.txt", w.Export()}, {"graph.png", w.SaveImage()}, {"graph.jpg", w.SaveImage()}});
}

}  // namespace

}  // namespace graph_test
