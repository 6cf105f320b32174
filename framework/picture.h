#pragma once
// Off-screen pictures and their graphics, as the program draws diagrams,
// patches and report images: a picture over QImage and a graphics context
// that keeps its colour, pen, font, size, bold and italic between steps.
// Text is drawn with its baseline at the given y; sizes are in pixels.
//
// Report pictures draw in floating-point pixels: the F methods take double
// coordinates, SetPenSize a fractional pen (0.5 px and up), SetTextSizeF a
// fractional text size (8.7, a report's points drawn as one pixel each), and
// SetAntialias(true) turns on antialiased lines, fills and picture scaling.
// Existing callers keep their whole-pixel, non-antialiased drawing.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>

namespace framework {

// Draws `text` in the painter's font and pen, starting at x with its baseline
// at y, from glyphs shaped once per font and text (kept on the GUI thread),
// where that gives exactly the pixels drawing the text gives: unscaled Latin,
// Greek or Cyrillic text at a whole 64th of a pixel. Elsewhere it draws
// nothing and returns false, for the caller to draw the text itself.
// `fontKey` names the painter's font and device in the store; an empty one is
// filled on first use, for the caller to keep while the font stays.
bool DrawKeptText(QPainter& p, const QString& text, double x, double y, QString& fontKey);

class Graphics {
public:
    explicit Graphics(QPaintDevice* device);

    QColor ForeColor() const { return color_; }
    void SetForeColor(const QColor& c) { color_ = c; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int w) { penWidth_ = w < 1 ? 1 : w; }
    // Program font name (framework/fonts.h) and pixel size (0: default).
    QString TextFont() const { return fontName_; }
    void SetTextFont(const QString& name) { fontName_ = name; }
    int TextSize() const { return textSize_; }
    void SetTextSize(int px) { textSize_ = px; }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    bool Italic() const { return italic_; }
    void SetItalic(bool i) { italic_ = i; }
    bool Underline() const { return underline_; }
    void SetUnderline(bool u) { underline_ = u; }

    // ---- floating-point drawing (report pictures) ---------------------------
    // Pen width and pen height together, in pixels; 0 returns to PenWidth().
    double PenSize() const { return penSize_ > 0 ? penSize_ : penWidth_; }
    void SetPenSize(double px) { penSize_ = px > 0 ? px : 0.0; }
    // A fractional text size in pixels (the reports' points, one point drawn
    // as one pixel whatever the picture's resolution); 0 returns to TextSize().
    double TextSizeF() const { return textSizeF_; }
    void SetTextSizeF(double points) { textSizeF_ = points > 0 ? points : 0.0; }
    bool Antialias() const { return antialias_; }
    void SetAntialias(bool on);

    void DrawLineF(double x1, double y1, double x2, double y2);
    // The outline from (x, y) to (x + w - 1, y + h - 1), as DrawRect.
    void DrawRectF(double x, double y, double w, double h);
    void FillRectF(double x, double y, double w, double h);
    // The closed polyline through the points.
    void DrawPolylineClosedF(const QPolygonF& points);
    // Text wrapped to `width` pixels, its first baseline at y; typed line
    // breaks (CR, LF, CR LF) start new lines.
    void DrawStringWrapped(const QString& text, double x, double y, double width);
    // The height of the text wrapped to `width` pixels.
    double TextHeightWrapped(const QString& text, double width) const;
    // Text rotated by `radians` (negative: counter-clockwise, reading upward
    // for a quarter turn) about its anchor, centred along its length on the
    // anchor with its baseline through it.
    void DrawRotatedStringCentred(const QString& text, double x, double y, double radians);
    // The `source` rectangle of a picture drawn into `destination`.
    void DrawPictureF(const QImage& picture, const QRectF& source, const QRectF& destination);

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int w, int h);
    void FillRect(int x, int y, int w, int h);
    void DrawOval(int x, int y, int w, int h);
    void FillOval(int x, int y, int w, int h);
    void DrawPolygon(const QPolygon& points);
    void FillPolygon(const QPolygon& points);
    void DrawRoundRect(int x, int y, int w, int h, int arcW, int arcH);
    void FillRoundRect(int x, int y, int w, int h, int arcW, int arcH);
    // Text starting at x with its baseline at y, not wrapped.
    void DrawString(const QString& text, double x, double y);
    // The same, rotated by `degrees` clockwise about (x, y).
    void DrawRotatedString(const QString& text, double x, double y, double degrees);
    void DrawPicture(const QImage& picture, int x, int y);
    void DrawPicture(const QImage& picture, int x, int y, int w, int h);
    void ClearRect(int x, int y, int w, int h);  // to fully transparent

    double StringWidth(const QString& text) const;
    double TextAscent() const;
    double TextHeight() const;  // ascent + descent + leading

    QPainter& Painter() { return painter_; }

private:
    void pen();
    // The font of the current settings, made again only when one of them
    // changed, and handed to the painter only when the painter's font is
    // another: a new QFont for every string would make the painter find its
    // font engine afresh for each one.
    const QFont& font() const;
    void applyFont();
    QPen penF() const;
    QFontMetricsF metrics() const;
    double textScale() const;
    QPainter painter_;
    QColor color_{0, 0, 0};
    int penWidth_ = 1;
    QString fontName_ = QStringLiteral("System");
    int textSize_ = 0;
    bool bold_ = false, italic_ = false, underline_ = false;
    double penSize_ = 0.0;
    double textSizeF_ = 0.0;
    bool antialias_ = false;
    struct FontKey {
        QString name;
        int size = 0;
        bool bold = false, italic = false, underline = false, reference = false;
        bool operator==(const FontKey&) const = default;
    };
    mutable FontKey fontKey_;
    mutable QFont font_;
    mutable std::uint64_t fontMade_ = 0;  // font_'s generation, 0 before the first
    QFont painted_;                       // the painter's font as last set from font_
    std::uint64_t paintedMade_ = 0;       // the generation it was set from
    QString paintedKey_;                  // painted_'s name among the shaped texts
    mutable QString fontKeyText_;         // font_'s name among the measured texts
};

// A picture of a given size, white unless transparent.
class Picture {
public:
    Picture(int width, int height, bool transparent = false);
    explicit Picture(QImage image) : image_(std::move(image)) {}

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // The graphics of the picture: one context, kept until Image() ends the
    // drawing (a later call starts a fresh context).
    framework::Graphics& Graphics();
    // The picture's pixels (ends drawing so that they are complete).
    const QImage& Image();
    // Ends the drawing and stores `dpi` as the picture's resolution. Set it
    // after drawing: a picture's resolution rescales text sized in points.
    void SetResolution(double dpi);

private:
    QImage image_;
    std::unique_ptr<framework::Graphics> graphics_;
};

}  // namespace framework
