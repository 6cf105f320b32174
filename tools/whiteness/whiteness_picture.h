#pragma once
// The Whiteness window's reflectance graph as a picture, without the window:
// the grids, frame, ticks, scale labels, the line at reflectance 1, the
// curves from their stored pixel points and the spectrum colour bar; for an
// image also the title, axis titles, legend, results panel, date and version
// lines. Positions are the screen graph's, each drawn at Round(s x u), s the
// image scale (1 on screen, 1 or 2 in an image), halves away from zero.
//
// The drawing goes through a GraphSink, so that tests can record it; the
// picture sink draws into a framework::Picture without antialiasing.

#include "framework/picture.h"
#include "tools/whiteness/whiteness_results.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

#include <array>

namespace wh {

class GraphSink {
public:
    virtual ~GraphSink() = default;
    virtual void SetColor(const QColor& c) = 0;
    virtual void SetPenWidth(int px) = 0;
    virtual void SetText(const QString& font, int size, bool bold) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Text with its left end at x and its baseline at y.
    virtual void Text(const QString& text, int x, int y) = 0;
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight(const QString& text, double wrapWidth) = 0;
    virtual void Picture(const QImage& picture, int x, int y) = 0;
    // A filled rectangle with a one-pixel black outline.
    virtual void Swatch(const QColor& fill, int x, int y, int w, int h) = 0;
};

// What the graph draws.
struct GraphView {
    int width = 448, height = 174;  // the canvas
    std::array<std::array<std::array<int, 36>, 2>, 6> points{};
    std::array<bool, 6> drawn{};  // curve r is drawn
    std::array<QColor, 6> colours;
    bool gridHor = false, gridHorSecond = false, gridVer = true, gridY1 = true;
    QString font = QStringLiteral("Arial");
    int fontSize = 11;
    bool bold = false;
    QImage bar;  // the spectrum colour bar at this scale
};

// What an image adds to it.
struct GraphNotes {
    std::array<bool, 6> inLegend{};  // show box enabled and checked
    std::array<Triple, 3> lab{};     // the papers' D50 L*a*b*
    bool whiteFailed = false, blackFailed = false;
    QString filterName;
    std::array<bool, 3> present{};  // the papers' status lights are green
    int formula = 0;
    QString formulaText;
    Triple whiteness{}, tint{};
    std::array<double, 2> brightness{};
    double opacity = 0.0;
    QDate date;
    QString time;
};

// The picture's size at scale s: (W + 5) x (H + 193), scaled.
int PictureWidth(const GraphView& v, double s);
int PictureHeight(const GraphView& v, double s);

void DrawGraph(GraphSink& sink, const GraphView& v, double s);
void DrawNotes(GraphSink& sink, const GraphView& v, const GraphNotes& n, double s);

// The graph picture drawn on white: with notes it is the image's, else the
// screen's (still opaque; the screen makes its white transparent).
QImage GraphPicture(const GraphView& v, double s, const GraphNotes* notes);

// A sink over a picture's graphics.
class PictureSink : public GraphSink {
public:
    explicit PictureSink(framework::Graphics& g) : g_(g) {}
    void SetColor(const QColor& c) override { g_.SetForeColor(c); }
    void SetPenWidth(int px) override { g_.SetPenWidth(px); }
    void SetText(const QString& font, int size, bool bold) override;
    void Line(int x1, int y1, int x2, int y2) override { g_.DrawLine(x1, y1, x2, y2); }
    void Text(const QString& text, int x, int y) override { g_.DrawString(text, x, y); }
    double TextWidth(const QString& text) override { return g_.StringWidth(text); }
    double TextHeight(const QString& text, double wrapWidth) override { return g_.TextHeightWrapped(text, wrapWidth); }
    void Picture(const QImage& picture, int x, int y) override { g_.DrawPicture(picture, x, y); }
    void Swatch(const QColor& fill, int x, int y, int w, int h) override;

private:
    framework::Graphics& g_;
};

}  // namespace wh
