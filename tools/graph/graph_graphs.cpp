// The Graph window's two graph canvases: each paint draws both graphs anew
// into spectrumPict (graph_drawing.h) and shows its band of it; the context
// menus switch the grids and the R=1 line; the pointer reads the curves'
// values and leaving a canvas puts the summaries back; "Save image..."
// draws the graphs at 1X or 2X with the saved image's texts and writes the
// picture as PNG, BMP or JPEG.
//
// A drawing that fails on screen is told once (EM-39), after the paint that
// failed, and not again until a drawing succeeds: the paint itself never
// shows a dialog.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/file_dialogs.h"
#include "framework/picture_io.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "shell/graph_readout.h"
#include "shell/pictures.h"
#include "shell/program_version.h"
#include "shell/picture_save.h"
#include "tools/graph/graph_rules.h"
#include "tools/graph/graph_window.h"

#include <QPainter>
#include <QTimer>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

// Also compared with GraphMathData[0] when the pointer leaves the math canvas, so it has to stay
// equal to the text stored there.
const QString kNA = QStringLiteral("N.A.");
const QString kCRLF = QStringLiteral("\r\n");

// A missing picture becomes a null image here; DrawGraphs then throws, and spectrumDraw turns that
// into a message.
QImage stripOf(const shell::pictures::Picture& p) { return p ? p->Image(1) : QImage(); }

// Returns the index of the first button that is on, and 0, "No operation", if none is.
int selectedOperation(const Graph& w) {
    for (int i = 0; i < 8; ++i)
        if (w.graphMath(i).Value())
            return i;
    return 0;
}

}  // namespace

// ---- the drawing ---------------------------------------------------------------------------

graph::GraphScene Graph::GraphSceneOf() const {
    // Copies everything the drawing needs, so that the drawing itself reads no control. Date and
    // time are left empty on purpose: screenPictureShows compares whole scenes, and a running
    // clock would make every paint draw anew. saveImage fills them in for the file.
    graph::GraphScene c;
    c.spWidth = spCan().Width();
    c.spHeight = spCan().Height();
    c.mathWidth = mathCan().Width();
    c.mathHeight = mathCan().Height();
    c.yRange = S_Yrange;
    c.yMag = S_Ymag;
    for (int i = 0; i < 2; ++i) {
        const auto s = static_cast<size_t>(i);
        c.title[s] = GraphText(i).Text();
        c.unit[s] = GraphText(i + 6).Text();
        c.name[s] = GraphSampleName(i).Text();
    }
    c.spGrid = {Graph_gridSpVer, Graph_gridSpHor, Graph_gridSpHorSecond, Graph_gridSpY1};
    c.mathGrid = {Graph_gridMathVer, Graph_gridMathHor, Graph_gridMathHorSecond, Graph_gridMathY1};
    c.op = selectedOperation(*this);
    c.points = GraphSpectrumCanvas;
    // An unset font name or a size of zero or less falls back to Arial 11.
    c.font = GV::fontGrScale.isEmpty() ? QStringLiteral("Arial") : GV::fontGrScale;
    c.fontSize = GV::FS_GrScale > 0 ? GV::FS_GrScale : 11;
    c.bold = GV::FW_GrScale;
    c.strip = stripOf(shell::pictures::spectrum_sRGB());
    c.strip2x = stripOf(shell::pictures::spectrum_sRGB2X());
    c.phot = GraphPhot;
    c.cct = GraphCCT;
    c.cri = GraphCRI;
    c.criRef = GraphCRIref;
    c.twoDegrees = GraphObserver(0).Value();
    c.illuminant = Graph_illSel().Text();
    for (int i = 0; i < 6; ++i)
        c.data[static_cast<size_t>(i)] = GraphData(i).Text();
    c.space = GraphList().Text();
    c.delta = GraphDeltaSel().Text();
    c.patch = GraphPatchColor;
    c.mathData = {GraphMathData[0], GraphMathData[1]};
    c.productRGB = GraphMathRGB[1];
    c.mathAbs = GraphScale(4).Value();
    c.version = shell::ProgramVersion();
    return c;
}

// True when spectrumPict still holds the screen drawing of exactly this scene. An equal scene is
// not enough, because saveImage also stores its picture in spectrumPict; the image's cache key
// differs then, and the screen is drawn again.
bool Graph::screenPictureShows(const graph::GraphScene& scene) const {
    using Renderer = void (*)(const graph::GraphScene&, bool, double, QImage&);
    // target() gives null unless the renderer holds a plain function of this type. Any renderer
    // other than RenderGraphs is therefore called on every paint, never answered from the kept
    // picture.
    const Renderer* own = graphRenderer.target<Renderer>();
    return own && *own == graph::RenderGraphs && shownScene_ && !spectrumPict.isNull() &&
           spectrumPict.cacheKey() == shownPictureKey_ && *shownScene_ == scene;
}

// Mode 0 brings the screen picture up to date for a paint; any other value runs the save dialogue.
// Both catch whatever the drawing throws, so neither lets an exception out into the caller, but
// only the save reports it on the spot.
void Graph::spectrumDraw(int mode) {
    if (mode == 0) {
        graph::GraphScene scene = GraphSceneOf();
        // Both canvases show bands of the one picture and each of their
        // paints asks for it: drawn once, it serves every paint until what
        // the graphs show changes.
        if (screenPictureShows(scene))
            return;
        // Forgotten before drawing, so that a failure halfway cannot leave the old scene vouching
        // for a half-drawn picture. The next paint then tries again.
        shownScene_.reset();
        try {
            graphRenderer(scene, false, 1.0, spectrumPict);
            drawFailureShown_ = false;
            // The scene and the key are stored only once the renderer has returned, and the key is
            // taken from the finished picture.
            shownScene_ = std::move(scene);
            shownPictureKey_ = spectrumPict.cacheKey();
        } catch (...) {
            // Since a failed scene is not kept, each further paint fails again; this flag holds it
            // to one message until a drawing succeeds.
            if (!drawFailureShown_) {
                drawFailureShown_ = true;
                // Told after the paint, never from inside it.
                QTimer::singleShot(0, Self(), [] { MsgBox(shell::UnknownSaveErrorMessage()); });
            }
        }
        return;
    }
    try {
        saveImage();
    } catch (...) {
        MsgBox(shell::UnknownSaveErrorMessage());
    }
}

// Asks for the scale, draws the picture, and only then opens the file dialog, so the file shows
// the window as it was before the dialog. Exceptions pass to spectrumDraw, which shows the
// message.
void Graph::saveImage() {
    CautionDialog question;
    question.icon = PromptIcon::Note;
    question.message = QStringLiteral("Select the image scale (larger scale = larger image).");
    question.explanation = QStringLiteral("A 1X scale is equivalent to a screenshot. A 2X scale is recommended for printing.");
    question.actionCaption = QStringLiteral("2X scale");
    question.alternateCaption = QStringLiteral("1X scale");
    Beep();
    const PromptButton b = ShowCaution(question);
    // A question closed without either button saves nothing.
    if (b == PromptButton::Cancel)
        return;
    // Cancel has already returned, so whatever is not the 2X button means 1X.
    const double scale = b == PromptButton::Action ? 2.0 : 1.0;
    graph::GraphScene scene = GraphSceneOf();
    // One reading of the clock serves both texts, so date and time agree even around midnight.
    const QDateTime now = io::ExportClock()();
    scene.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    scene.time = io::ExportTimeText(now.time());
    // The file gets this picture, whatever a paint stores meanwhile.
    QImage picture;
    try {
        graphRenderer(scene, true, scale, picture);
    } catch (...) {
        // Keeps the picture as far as it was drawn, then lets spectrumDraw report the failure.
        spectrumPict = picture;
        throw;
    }
    // The stored image now has another cache key than the screen drawing, so the next canvas paint
    // replaces it and the saved image's titles and footer do not stay on screen.
    spectrumPict = picture;

    FileRequest request;
    request.kind = FileRequest::Save;
    request.title = QStringLiteral("Save an image of the Graph tools");
    request.prompt = QStringLiteral("Select a file format");
    // A scale of 2 gives "Graph_Image_2X-scale".
    request.suggestedName = QStringLiteral("Graph_Image_") + text::Format(scale, u"#") + QStringLiteral("X-scale");
    // The program's picture types: a name typed with the extension of one of
    // them (TIFF too) keeps it, any other takes the chosen type's; the
    // extension decides (shell::PictureFormatOfChosenName).
    request.types = shell::pictures::SaveTypes();
    PictureSaveOptions options;
    options.jpegQuality = 100;
    shell::SavePictureAs(picture, request, options, shell::SaveMessage());
}

// ---- the canvases --------------------------------------------------------------------------

void Graph::spCan_Paint(QPainter& g) {
    // The first canvas to paint after a change does the drawing; the other one then finds the
    // scene unchanged and only copies its band.
    spectrumDraw(0);
    // Shifting the picture up by 25 makes the 120-row canvas show rows 25 to 144. The picture is
    // null if no drawing has produced one yet.
    if (!spectrumPict.isNull())
        g.drawImage(0, -25, spectrumPict);
}

// Shows the picture from row 320 on, rows 320 to 439 for a canvas 120 high. Without a math
// operation the picture has only 313 rows, so nothing of it falls into this canvas.
void Graph::mathCan_Paint(QPainter& g) {
    spectrumDraw(0);
    if (!spectrumPict.isNull())
        g.drawImage(0, -320, spectrumPict);
}

namespace {

graph::GridFlags flags(bool ver, bool hor, bool second, bool y1) { return {ver, hor, second, y1}; }

// The four flags of one graph after a menu choice.
void choose(bool& ver, bool& hor, bool& second, bool& y1, const QString& text) {
    // GridChoice works on one value, while the window keeps four separate members per graph; the
    // result is copied back into the members the caller passed.
    const graph::GridFlags f = graph::GridChoice({ver, hor, second, y1}, text);
    ver = f.ver;
    hor = f.hor;
    second = f.second;
    y1 = f.y1;
}

void fill(MenuItem& base, const QStringList& items) {
    for (const QString& t : items)
        base.Append(t);
}

}  // namespace

bool Graph::spCan_ConstructContextualMenu(MenuItem& base, int, int) {
    // One reflectance title, on either side, is enough here; the math graph asks for more.
    const bool offer = GraphText(0).Text().contains(QLatin1String("Refl")) ||
                       GraphText(1).Text().contains(QLatin1String("Refl"));
    fill(base, graph::GridMenu(flags(Graph_gridSpVer, Graph_gridSpHor, Graph_gridSpHorSecond, Graph_gridSpY1), offer));
    return true;
}

bool Graph::spCan_ContextualMenuAction(const MenuItem& item) {
    choose(Graph_gridSpVer, Graph_gridSpHor, Graph_gridSpHorSecond, Graph_gridSpY1, item.text);
    // The changed flag makes the next scene differ from the kept one, so this repaint draws anew.
    spCan().Invalidate();
    return false;
}

bool Graph::mathCan_ConstructContextualMenu(MenuItem& base, int, int) {
    // With no operation there is no math graph, hence no menu.
    if (graphMath(0).Value())
        return false;
    // Offered only for the sum and the average, and judged by S1's title alone.
    const bool offer = GraphText(0).Text().contains(QLatin1String("Refl")) && (graphMath(2).Value() || graphMath(3).Value());
    fill(base, graph::GridMenu(
                   flags(Graph_gridMathVer, Graph_gridMathHor, Graph_gridMathHorSecond, Graph_gridMathY1), offer));
    return true;
}

bool Graph::mathCan_ContextualMenuAction(const MenuItem& item) {
    choose(Graph_gridMathVer, Graph_gridMathHor, Graph_gridMathHorSecond, Graph_gridMathY1, item.text);
    mathCan().Invalidate();
    return false;
}

// ---- read-outs -----------------------------------------------------------------------------

QString Graph::curveValue(int row, int point, bool plainMinus) const {
    const auto r = static_cast<size_t>(row);
    // Divides the stored value by its row's S_Ynorm. Rows 0 and 1 are the samples, 2 and 3 the
    // math curves. The last argument is the reverse of `plainMinus`.
    return shell::GraphReadoutValue(GraphSpectrum[r][static_cast<size_t>(point)] / S_Ynorm[r], !plainMinus);
}

void Graph::spCan_MouseMove(int x, int) {
    const shell::GraphPoint p = shell::GraphPointAt(x, spCan().Width());
    // Outside the plot the labels keep their last text; spCan_MouseExit puts the summaries back.
    if (!p.inPlot)
        return;
    const int nm = p.wavelength, i = p.index;
    // A negative index marks a wavelength without a data point. It must be tested before
    // curveValue, which uses the index unchecked, and shows as "N.A.".
    const bool data = i >= 0;
    for (int side = 0; side < 2; ++side)
        GraphText(side + 4).SetText(
            graph::ReadoutText(nm, data && !SideEmpty(side) ? curveValue(side, i, false) : kNA));
}

void Graph::mathCan_MouseMove(int x, int) {
    if (graphMath(0).Value())
        return;
    const shell::GraphPoint p = shell::GraphPointAt(x, mathCan().Width());
    if (!p.inPlot)
        return;
    const int nm = p.wavelength, i = p.index;
    const bool data = i >= 0;
    // The comparisons with an illuminant have two curves, so row 2 goes to GraphText 9 and row 3
    // to GraphText 10. The other operations have only row 2.
    if (graphMath(6).Value() || graphMath(7).Value()) {
        GraphText(9).SetText(graph::ReadoutText(nm, data ? curveValue(2, i, false) : kNA));
        GraphText(10).SetText(graph::ReadoutText(nm, data ? curveValue(3, i, false) : kNA));
        return;
    }
    // A difference can be negative, so its value is asked for with a plain minus.
    const bool subtraction = graphMath(4).Value() || graphMath(5).Value();
    GraphText(9).SetText(graph::ReadoutText(nm, data ? curveValue(2, i, subtraction) : kNA));
}

void Graph::spCan_MouseExit() {
    for (int side = 0; side < 2; ++side) {
        const auto s = static_cast<size_t>(side);
        const QString title = GraphText(side).Text();
        // The title's wording decides the kind of light, tested in this order. With none of the
        // three words, as for a reflectance sample, the mode stays -1 and the label is emptied.
        int mode = -1;
        if (title.contains(QLatin1String("Emis")))
            mode = 0;
        else if (title.contains(QLatin1String("Amb")))
            mode = 1;
        else if (title.contains(QLatin1String("Flash")))
            mode = 3;
        // A light without a white shows what the intake wrote for it.
        GraphText(side + 4).SetText(
            mode < 0 ? QString()
                     : graph::SummaryText(mode, GraphPhot[s], GraphCCT[s], text::Format(GraphCRI[s], u"#"),
                                          GraphCRIref[s], mode != 0 && !dark_[s]));
    }
}

// Rebuilds the math summary from stored results, without calculating anything. The operations fall
// into three groups: the product, the sums and differences (2 to 5), and the comparisons with an
// illuminant (6 and 7).
void Graph::mathCan_MouseExit() {
    const int op = selectedOperation(*this);
    if (op == 0)
        return;
    const QString t0 = GraphText(0).Text(), t1 = GraphText(1).Text();
    const QString m = graph::PhotometricText(GraphPhot[2]);
    auto has = [](const QString& t, const char* w) { return t.contains(QLatin1String(w)); };
    // Either factor of a product may be the light, so both titles are searched: an ambient S2
    // gives lux whatever S1 is. Ambient is tested before flash, and cd/m2 is what remains. With
    // the adaptation box ticked the label stays empty.
    if (op == 1) {
        if (GraphMathAdapt().Value())
            GraphText(9).SetText(QString());
        else if (GraphMathData[0] == kNA)
            GraphText(9).SetText(kNA);
        else
            GraphText(9).SetText(has(t0, "Amb") || has(t1, "Amb")       ? m + QStringLiteral(" lux")
                                 : has(t0, "Flash") || has(t1, "Flash") ? m + kCRLF + QStringLiteral("lux-sec")
                                                                        : m + kCRLF + QStringLiteral("cd/m2"));
        return;
    }
    // Here S1's title alone settles the unit, and without a light in it there is no photometric
    // value to show.
    if (op <= 5) {
        if (!has(t0, "Emis") && !has(t0, "Amb") && !has(t0, "Flash"))
            GraphText(9).SetText(QString());
        else if (GraphMathData[0] == kNA)
            GraphText(9).SetText(kNA);
        else
            GraphText(9).SetText(has(t0, "Emis")  ? m + kCRLF + QStringLiteral("cd/m2")
                                 : has(t0, "Amb") ? m + QStringLiteral(" lux")
                                                  : m + kCRLF + QStringLiteral("lux-sec"));
        return;
    }
    if (GraphMathData[0] == kNA) {
        GraphText(9).SetText(kNA);
        GraphText(10).SetText(kNA);
        return;
    }
    const QString c = text::Format(GraphCCT[2], u"#") + QStringLiteral(" K");
    // Operation 6 looks at S1's title and operation 7 at S2's. Both labels get the same
    // photometric value, but only GraphText 9 adds the colour temperature line.
    if (has(op == 6 ? t0 : t1, "Amb")) {
        GraphText(9).SetText(m + QStringLiteral(" lux") + kCRLF + c);
        GraphText(10).SetText(m + QStringLiteral(" lux"));
    } else {
        GraphText(9).SetText(m + kCRLF + QStringLiteral("lux-sec") + kCRLF + c);
        GraphText(10).SetText(m + kCRLF + QStringLiteral("lux-sec"));
    }
}

}  // namespace tools
