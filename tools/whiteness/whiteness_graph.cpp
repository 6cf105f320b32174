// The reflectance graph of the window: each curve's pixel points on the
// canvas (380 to 730 nm across, reflectance 0 to 1.2 up), the picture every
// paint rebuilds, the saved image, the pointer read-out in the show panel
// and the grid menu.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/file_dialogs.h"
#include "framework/picture_io.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "shell/graph_readout.h"
#include "shell/pictures.h"
#include "shell/picture_save.h"
#include "tools/cri/cri_pictures.h"
#include "tools/whiteness/whiteness_picture.h"
#include "tools/whiteness/whiteness_window.h"

#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <cstdint>

namespace GV = GlobalVariables;

namespace tools {

namespace {

// The rows of the show panel from top to bottom.
constexpr int kPanelOrder[] = {1, 2, 0, 4, 5, 3};

// The bar in single or double size; a null image when the picture is not available.
QImage colourBar(bool twice) {
    const shell::pictures::Picture bar = twice ? shell::pictures::spectrum_sRGB2X() : shell::pictures::spectrum_sRGB();
    return bar ? bar->Image() : QImage();
}

}  // namespace

namespace {

// text::RoundToInt32 (half away from zero) done here for the values a canvas
// coordinate takes; NaN and values outside the int range go to it.
int roundToInt(double v) {
    // Written as a negated "less than" so that NaN, which fails every comparison, takes this
    // branch too. What passes fits int even after rounding up, and its conversion to int64_t is
    // defined.
    if (!(std::fabs(v) < 2147483647.0))
        return text::RoundToInt32(v);
    // Cuts toward zero, then steps one away from zero when the part cut off is at least a half:
    // 28.5 gives 28 and then 29, -28.5 gives -28 and then -29. Adding 0.5 before the cut would
    // turn the largest double below 0.5 into 1.
    auto n = static_cast<int64_t>(v);  // toward zero
    const double fraction = v - static_cast<double>(n);  // exact
    n += static_cast<int64_t>(fraction >= 0.5) - static_cast<int64_t>(fraction <= -0.5);
    return static_cast<int>(n);
}

}  // namespace

// Only marks the row; graphView works the points out before the next picture, so several changes
// in between cost one calculation. Code that changes a row of WhSpectrum has to call this or
// Wh_CanvasGen, or the old curve stays.
void Whiteness::Wh_CanvasStale(int index) {
    if (index >= 0 && index <= 5)
        pointsStale_[static_cast<size_t>(index)] = true;
}

void Whiteness::Wh_CanvasGen(int index) {
    if (index < 0 || index > 5)
        return;
    pointsStale_[static_cast<size_t>(index)] = false;
    const double width = WhCanvas().Width(), height = WhCanvas().Height();
    // On the form's 448 by 174 canvas this gives 380 / 400 = 0.95 pixels per nm and 144 / 1.2 =
    // 120 pixels per unit of reflectance.
    const double xScale = (width - 68.0) / 400.0, yScale = (height - 30.0) / 1.2;
    auto& points = WhSpectrumCanvas[static_cast<size_t>(index)];
    const wh::Spectrum& row = WhSpectrum[static_cast<size_t>(index)];
    for (int i = 0; i < 36; ++i) {
        const double v = row[static_cast<size_t>(i)];
        // Sample i lies at 380 + 10 * i nm, and 10 * i + 30 is its distance from 350 nm, the left
        // end of the axis at x = 38. For 550 nm, i = 17: 38 + 0.95 * 200 = 228.
        points[0][static_cast<size_t>(i)] = 38 + roundToInt(xScale * (10.0 * i + 30.0));
        // y grows downward: 0.5 lands at 174 - 60 = 114. Values off the scale are pinned to its
        // ends, the bottom for negative ones and 30 for those above 1.2, where 1.2 itself lands at
        // the form's height.
        int y = 0;
        if (v < 0.0)
            y = static_cast<int>(height);
        else if (v > 1.2)
            y = 30;
        else
            y = static_cast<int>(height) - roundToInt(yScale * v);
        points[1][static_cast<size_t>(i)] = y;
    }
}

wh::GraphView Whiteness::graphView(double s) {
    // Brings marked rows up to date before the points are copied below, hidden curves included, so
    // ticking a box later needs no new calculation.
    for (int r = 0; r < 6; ++r)
        if (pointsStale_[static_cast<size_t>(r)])
            Wh_CanvasGen(r);
    wh::GraphView v;
    v.width = WhCanvas().Width();
    v.height = WhCanvas().Height();
    v.points = WhSpectrumCanvas;
    for (int r = 0; r < 6; ++r) {
        const size_t i = static_cast<size_t>(r);
        v.colours[i] = WhShowColor(r).FillColor();
        // Rows 0 to 2 are the papers and need a measurement as well as a tick; the backings and
        // the filter, rows 3 to 5, need only the tick.
        v.drawn[i] = WhShowBox(r).Value() && (r > 2 || Measured(r));
    }
    v.gridHor = Wh_gridHor;
    v.gridHorSecond = Wh_gridHorSecond;
    v.gridVer = Wh_gridVer;
    v.gridY1 = Wh_gridY1;
    // An empty font name or a size of 0 or less leaves the view's own default in place.
    if (!GV::fontGrScale.isEmpty())
        v.font = GV::fontGrScale;
    if (GV::FS_GrScale > 0)
        v.fontSize = GV::FS_GrScale;
    v.bold = GV::FW_GrScale;
    v.bar = colourBar(s != 1.0);
    return v;
}

wh::GraphNotes Whiteness::graphNotes() const {
    wh::GraphNotes n;
    for (int r = 0; r < 6; ++r)
        n.inLegend[static_cast<size_t>(r)] = WhShowBox(r).Enabled() && WhShowBox(r).Value();
    n.lab = Wh_Lab_2D50;
    // The outcome of a backing check is read back from the colour of its label, so recolouring
    // these labels changes what the saved image reports.
    n.whiteFailed = WhBackText(1).TextColor() == Red();
    n.blackFailed = WhBackText(0).TextColor() == Red();
    n.filterName = GV::Wh_filterName;
    for (int i = 0; i < 3; ++i)
        n.present[static_cast<size_t>(i)] = Measured(i);
    n.formula = WhiteFormSel().ListIndex();
    n.formulaText = WhiteFormSel().Text();
    n.whiteness = Wh_CIE;
    n.tint = Wh_CIEtint;
    n.brightness = Wh_Brightness;
    n.opacity = Wh_Opacity;
    // One reading of the clock serves both date and time, so the pair cannot straddle midnight.
    const QDateTime now = io::ExportClock()();
    n.date = now.date();
    n.time = io::ExportTimeText(now.time());
    return n;
}

// Mode 1 asks for a scale and saves an annotated image; other modes only rebuild the screen
// picture. Errors of the screen branch pass on to WhCanvas_Paint, while the save branch reports
// its own.
void Whiteness::spectrumDraw(int mode) {
    if (mode != 1) {
        // The screen picture: white shows the window through.
        spectrumPict = cri::WhiteTransparent(wh::GraphPicture(graphView(1.0), 1.0, nullptr));
        return;
    }
    try {
        framework::Beep();
        framework::CautionDialog d;
        d.icon = framework::PromptIcon::Note;
        d.message = QStringLiteral("Select the image scale (larger scale = larger image).");
        d.explanation = QStringLiteral("A 1X scale is equivalent to a screenshot. A 2X scale is recommended for printing.");
        d.actionCaption = QStringLiteral("2X scale");
        d.alternateCaption = QStringLiteral("1X scale");
        const framework::PromptButton scale = framework::ShowCaution(d);
        // A question closed without either button saves nothing.
        if (scale == framework::PromptButton::Cancel)
            return;
        // The alternate button is 1X and the action button 2X; Cancel has already returned. The
        // scale also goes into the suggested name, as in "Whiteness_Image_2X-scale".
        const double s = scale == framework::PromptButton::Alternate ? 1.0 : 2.0;
        const wh::GraphNotes notes = graphNotes();
        // The file gets this picture: a paint under the save dialog replaces spectrumPict.
        const QImage image = wh::GraphPicture(graphView(s), s, &notes);
        spectrumPict = image;

        framework::FileRequest request;
        request.kind = framework::FileRequest::Save;
        request.title = QStringLiteral("Save an image of the Graph tools");
        request.prompt = QStringLiteral("Select a file format");
        request.suggestedName = QStringLiteral("Whiteness_Image_") + QString::number(static_cast<int>(s)) +
                                QStringLiteral("X-scale");
        request.types = {{QStringLiteral("image/png"), {QStringLiteral("png")}},
                         {QStringLiteral("image/bmp"), {QStringLiteral("bmp")}},
                         {QStringLiteral("image/jpg"), {QStringLiteral("jpg")}}};
        framework::PictureSaveOptions options;
        options.jpegQuality = 100;
        shell::SavePictureAs(image, request, options, shell::SaveMessage());
    } catch (const std::exception&) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

void Whiteness::WhCanvas_Paint(QPainter& g) {
    try {
        spectrumDraw(0);
        paintFailed_ = false;
    } catch (const std::exception&) {
        // Told once, after the paint, and not again until a draw succeeds.
        if (!paintFailed_) {
            paintFailed_ = true;
            // Shown from the event loop because a message box opened inside a paint could set off
            // further paints. With Self() as context, the call is dropped if the window goes
            // first.
            QTimer::singleShot(0, Self(), [] { framework::MsgBox(shell::UnknownSaveErrorMessage()); });
        }
        return;
    }
    // Shifted up by 25, so the picture's top 25 rows fall outside the canvas and its row 30 shows
    // at row 5.
    g.drawImage(0, -25, spectrumPict);
}

void Whiteness::WhCanvas_MouseMove(int x, int) {
    const shell::GraphPoint p = shell::GraphPointAt(x, WhCanvas().Width());
    if (!p.inPlot)
        return;
    // A non-negative index is a sample under the pointer. Inside the plot but beside the samples,
    // the values are cleared and the swatches return, while the wavelength below is still written.
    if (p.index >= 0) {
        for (int i : kPanelOrder) {
            if (!WhShowBox(i).Enabled() || !WhShowBox(i).Value())
                continue;
            WhShowText(i).SetTextColor(WhShowColor(i).FillColor());
            WhShowColor(i).SetVisible(false);
            WhShowText(i).SetText(
                shell::GraphReadoutValue(WhSpectrum[static_cast<size_t>(i)][static_cast<size_t>(p.index)]));
        }
    } else {
        for (int i = 0; i < 6; ++i)
            WhShowText(i).SetText(QString());
        for (int i : kPanelOrder)
            if (WhShowBox(i).Enabled())
                WhShowColor(i).SetVisible(true);
    }
    WhShowText(6).SetText(text::Format(p.wavelength, u"#0") + QStringLiteral(" nm"));
}

void Whiteness::WhCanvas_MouseExit() {
    for (int i : kPanelOrder) {
        // A disabled row is skipped so that its swatch stays hidden: under M2 setUVfilterGUI has
        // hidden the filter's, and it must not come back here.
        if (!WhShowBox(i).Enabled())
            continue;
        WhShowText(i).SetText(QString());
        WhShowColor(i).SetVisible(true);
    }
    WhShowText(6).SetText(QString());
}

// WhCanvas_ContextualMenuAction recognises the items by these captions, so a changed text has to
// be changed there too.
bool Whiteness::WhCanvas_ConstructContextualMenu(framework::MenuItem& base, int, int) {
    base.Append(Wh_gridY1 ? QStringLiteral("Do not show a colored line for R=1")
                          : QStringLiteral("Show a colored line for R=1"));
    base.AppendSeparator();
    // The secondary grid is offered only while a horizontal grid is on; with both off, "Show the
    // Horizontal grids" turns on the two together.
    if (Wh_gridHorSecond)
        base.Append(QStringLiteral("Hide the Secondary Horizontal grid"));
    else if (Wh_gridHor)
        base.Append(QStringLiteral("Show the Secondary Horizontal grid"));
    base.Append(Wh_gridHor ? QStringLiteral("Hide the Horizontal grid(s)") : QStringLiteral("Show the Horizontal grids"));
    base.Append(Wh_gridVer ? QStringLiteral("Hide the Vertical grid") : QStringLiteral("Show the Vertical grid"));
    base.AppendSeparator();
    // With some grids on and others off, both the hide and the show item appear.
    if (Wh_gridHorSecond || Wh_gridHor || Wh_gridVer)
        base.Append(QStringLiteral("Hide ALL grids"));
    if (!Wh_gridHorSecond || !Wh_gridHor || !Wh_gridVer)
        base.Append(QStringLiteral("Show ALL grids"));
    return true;
}

bool Whiteness::WhCanvas_ContextualMenuAction(const framework::MenuItem& item) {
    const QString t = item.text;
    // The comparison ignores case; a caption that matches nothing leaves the settings alone and
    // merely repaints.
    auto is = [&t](const char* caption) { return t.compare(QLatin1String(caption), Qt::CaseInsensitive) == 0; };
    if (is("Do not show a colored line for R=1")) {
        Wh_gridY1 = false;
    } else if (is("Show a colored line for R=1")) {
        Wh_gridY1 = true;
    } else if (is("Hide the Secondary Horizontal grid")) {
        Wh_gridHorSecond = false;
    } else if (is("Show the Secondary Horizontal grid")) {
        Wh_gridHorSecond = true;
    } else if (is("Hide the Horizontal grid(s)")) {
        Wh_gridHorSecond = Wh_gridHor = false;
    } else if (is("Show the Horizontal grids")) {
        Wh_gridHorSecond = Wh_gridHor = true;
    } else if (is("Hide the Vertical grid")) {
        Wh_gridVer = false;
    } else if (is("Show the Vertical grid")) {
        Wh_gridVer = true;
    } else if (is("Hide ALL grids")) {
        Wh_gridHorSecond = Wh_gridHor = Wh_gridVer = false;
    } else if (is("Show ALL grids")) {
        Wh_gridHorSecond = Wh_gridHor = Wh_gridVer = true;
    }
    repaintGraph();
    return false;
}

void Whiteness::Export_Action() { Wh_export(); }

void Whiteness::SaveImage_Action() { spectrumDraw(1); }

}  // namespace tools
