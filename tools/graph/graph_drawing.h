#pragma once
// The Graph window's two graphs, the spectrum graph of S1 and S2 and the
// math graph of the spectrum arithmetic, as plain drawing over a surface:
// the window takes a snapshot of what it shows (GraphScene), and the phases
// draw it in picture coordinates at 1X, each position handed to the surface
// as the nearest device pixel of value x scale. A saved image adds the axis
// titles, the sample legends, the math title and panel and a footer.
//
// Positions kept between steps are single precision, as the graphs were
// laid out; a coordinate that is not a finite number draws nothing.
//
// The surface is an interface so that tests can record the draw calls with
// their device coordinates, colours and texts without font pixels; the
// window draws on a picture (PictureSurface).

#include "framework/picture.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>

namespace tools::graph {

// Where the graphs are drawn, in device pixels.
class GraphSurface {
public:
    virtual ~GraphSurface() = default;
    virtual void SetForeColor(const QColor& colour) = 0;
    // Pen width and height, in device pixels.
    virtual void SetPen(int pixels) = 0;
    virtual void SetTextStyle(const QString& font, int size, bool bold) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // A text with the left end of its baseline at (x, y), not wrapped.
    virtual void Text(const QString& text, int x, int y) = 0;
    virtual void Picture(const QImage& picture, int x, int y, int width, int height) = 0;
    // A square `size` wide filled with `fill`, outlined in black, centred on
    // (cx, cy).
    virtual void Patch(const QColor& fill, int cx, int cy, int size) = 0;
    // The width of a text in the current style, and its height wrapped to
    // `wrapWidth`, in device pixels.
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight(const QString& text, double wrapWidth) = 0;
};

// The surface of a picture's graphics, drawn without antialiasing.
class PictureSurface final : public GraphSurface {
public:
    explicit PictureSurface(framework::Graphics& g) : g_(g) {}
    void SetForeColor(const QColor& colour) override { g_.SetForeColor(colour); }
    void SetPen(int pixels) override { g_.SetPenWidth(pixels); }
    void SetTextStyle(const QString& font, int size, bool bold) override;
    void Line(int x1, int y1, int x2, int y2) override { g_.DrawLine(x1, y1, x2, y2); }
    void Text(const QString& text, int x, int y) override { g_.DrawString(text, x, y); }
    void Picture(const QImage& picture, int x, int y, int width, int height) override {
        g_.DrawPicture(picture, x, y, width, height);
    }
    void Patch(const QColor& fill, int cx, int cy, int size) override;
    double TextWidth(const QString& text) override { return g_.StringWidth(text); }
    double TextHeight(const QString& text, double wrapWidth) override {
        return g_.TextHeightWrapped(text, wrapWidth);
    }

private:
    framework::Graphics& g_;
};

// What the graphs show, read from the window.
struct GraphScene {
    struct Grid {
        bool ver = true, hor = true, second = false, y1 = false;
        bool operator==(const Grid&) const = default;
    };
    int spWidth = 448, spHeight = 120, mathWidth = 448, mathHeight = 120;
    std::array<double, 4> yRange{1, 1, 1, 0};
    std::array<double, 3> yMag{1, 1, 1};
    // The side titles (GraphText 0, 1) and the unit labels (GraphText 6, 7).
    std::array<QString, 2> title{QStringLiteral("Sample #1 (S1)"), QStringLiteral("Sample #2 (S2)")};
    std::array<QString, 2> unit;
    Grid spGrid, mathGrid;
    int op = 0;  // the selected operation, 0 "No operation"
    // [row][0 x, 1 y][point] in picture coordinates at 1X.
    std::array<std::array<std::array<int, 36>, 2>, 4> points{};
    QString font = QStringLiteral("Arial");
    int fontSize = 11;
    bool bold = false;
    QImage strip, strip2x;  // the visible-spectrum strip at 1X and 2X

    // The saved image only.
    std::array<QString, 2> name{QStringLiteral("sample1"), QStringLiteral("sample2")};
    std::array<double, 3> phot{};
    std::array<int, 3> cct{};
    std::array<int, 2> cri{};
    std::array<QString, 2> criRef;
    bool twoDegrees = true;
    QString illuminant = QStringLiteral("D50");
    std::array<QString, 6> data;  // GraphData 0 to 5
    QString space = QStringLiteral("L*C*h (ab)");
    QString delta = QStringLiteral("CIE94");
    std::array<QColor, 6> patch;
    std::array<QString, 2> mathData;
    std::array<int, 3> productRGB{};  // the unadapted product of "Multiply"
    bool mathAbs = true;               // "Abs." of the math graph
    QString date, time, version;

    // Two scenes draw the same picture.
    bool operator==(const GraphScene&) const = default;
};

// The picture's size: the spectrum canvas's width plus 5 by 313 rows, 515
// with a math operation, times the scale.
QSize GraphPictureSize(const GraphScene& scene, double scale);

// Draws both graphs; `image` adds the saved image's texts. Throws
// framework::NilObjectError when a strip picture is missing.
void DrawGraphs(GraphSurface& surface, const GraphScene& scene, bool image, double scale);

// A new picture of both graphs: on screen (not `image`) its white pixels are
// transparent, a saved image is opaque. An exception while drawing leaves
// the picture as far as it was drawn in `out` and passes on.
void RenderGraphs(const GraphScene& scene, bool image, double scale, QImage& out);

// ---- texts of the graphs ----------------------------------------------------------

// The value-axis mask of a top value r: "#" above 8, "#.0" above 0.8, "#.00"
// above 0.08, else "#.000".
QString AxisMask(double r);
// A magnification rounded to two decimals by its "#.##" text (read back with
// "." whatever the locale's separator).
double RoundedMagnification(double mag);
// The math title line of the saved image (title and unit suffix).
QString MathTitle(const GraphScene& scene);

}  // namespace tools::graph
