#include "framework/picture.h"

#include "framework/fonts.h"
#include "framework/plain_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QTextLayout>
#include <QThread>

#include <cmath>

namespace framework {

Graphics::Graphics(QPaintDevice* device) : painter_(device) {
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

// Fractional text sizes: the font engine draws whole pixel sizes only, so
// such text is drawn at a reference size and scaled to the size asked for.
constexpr int kReferencePixels = 64;

const QFont& Graphics::font() const {
    FontKey key{fontName_, textSize_, bold_, italic_, underline_, textSizeF_ > 0};
    if (fontMade_ != 0 && key == fontKey_)
        return font_;
    QFont f = ProgramFont(fontName_, key.reference ? kReferencePixels : textSize_, bold_, italic_, underline_);
    if (key.reference)
        // Unhinted, so that widths scale with the size.
        f.setHintingPreference(QFont::PreferNoHinting);
    font_ = f;
    fontKeyText_.clear();
    fontKey_ = std::move(key);
    ++fontMade_;
    return font_;
}

void Graphics::applyFont() {
    const QFont& f = font();
    // The painter keeps the font it was given, unless a restore or somebody
    // through Painter() gave it another.
    if (paintedMade_ == fontMade_ && painter_.font() == painted_)
        return;
    painter_.setFont(f);
    painted_ = painter_.font();
    paintedMade_ = fontMade_;
    paintedKey_.clear();
}

double Graphics::textScale() const { return textSizeF_ > 0 ? textSizeF_ / kReferencePixels : 1.0; }

QFontMetricsF Graphics::metrics() const { return QFontMetricsF(font()); }

void Graphics::SetAntialias(bool on) {
    antialias_ = on;
    painter_.setRenderHint(QPainter::Antialiasing, on);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, on);
}

QPen Graphics::penF() const {
    return QPen(color_, PenSize(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void Graphics::DrawLineF(double x1, double y1, double x2, double y2) {
    painter_.setPen(penF());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Graphics::DrawRectF(double x, double y, double w, double h) {
    QPen p = penF();
    p.setCapStyle(Qt::SquareCap);
    painter_.setPen(p);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(x, y, w - 1, h - 1));
}

void Graphics::FillRectF(double x, double y, double w, double h) {
    painter_.fillRect(QRectF(x, y, w, h), color_);
}

void Graphics::DrawPolylineClosedF(const QPolygonF& points) {
    painter_.setPen(penF());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolygon(points);
}

void Graphics::DrawStringWrapped(const QString& text, double x, double y, double width) {
    const double s = textScale();
    painter_.save();
    applyFont();
    painter_.setPen(color_);
    painter_.translate(x, y);
    painter_.scale(s, s);
    painter_.drawText(QRectF(0, -metrics().ascent(), width / s, 1e7), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      PlainLines(text));
    painter_.restore();
}

double Graphics::TextHeightWrapped(const QString& text, double width) const {
    const double s = textScale();
    return metrics()
               .boundingRect(QRectF(0, 0, width / s, 1e7), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             PlainLines(text))
               .height() *
           s;
}

void Graphics::DrawRotatedStringCentred(const QString& text, double x, double y, double radians) {
    const double w = StringWidth(text);
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(radians * 180.0 / 3.14159265358979323846);
    DrawString(text, -w / 2, 0);
    painter_.restore();
}

void Graphics::DrawPictureF(const QImage& picture, const QRectF& source, const QRectF& destination) {
    painter_.drawImage(destination, picture, source);
}

void Graphics::pen() {
    painter_.setPen(QPen(color_, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    pen();
    painter_.drawLine(x1, y1, x2, y2);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    pen();
    painter_.drawRect(x, y, w - 1, h - 1);
}

void Graphics::FillRect(int x, int y, int w, int h) {
    painter_.fillRect(x, y, w, h, color_);
}

void Graphics::DrawOval(int x, int y, int w, int h) {
    pen();
    painter_.drawEllipse(x, y, w - 1, h - 1);
}

void Graphics::FillOval(int x, int y, int w, int h) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawEllipse(x, y, w, h);
}

void Graphics::DrawPolygon(const QPolygon& points) {
    pen();
    painter_.drawPolygon(points);
}

void Graphics::FillPolygon(const QPolygon& points) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawPolygon(points);
}

void Graphics::DrawRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    pen();
    painter_.drawRoundedRect(QRectF(x, y, w - 1, h - 1), arcW / 2.0, arcH / 2.0);
}

void Graphics::FillRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color_);
    painter_.drawRoundedRect(QRectF(x, y, w, h), arcW / 2.0, arcH / 2.0);
}

namespace {

// Text shaped once per run of the program: the pictures are built again on
// every refresh with the same captions, and shaping is most of what drawing
// a short caption costs. A caption's glyphs are kept with their positions
// from its start on its baseline, for the font the painter draws it in;
// drawing them at a point gives the pixels drawing the text there gives.
// Kept on the GUI thread only, given back before the application ends (the
// glyphs hold font engines) and whenever the installed fonts change.
class ShapedText {
public:
    static ShapedText* forThisThread() {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        static ShapedText cache;
        // Once for each application object (a later one starts empty).
        if (cache.app_ != app) {
            cache.entries_.clear();
            cache.app_ = app;
            qAddPostRoutine([] {
                cache.entries_.clear();
                cache.app_ = nullptr;
            });
            if (auto* gui = qobject_cast<QGuiApplication*>(app))
                QObject::connect(gui, &QGuiApplication::fontDatabaseChanged, [] { cache.entries_.clear(); });
        }
        return &cache;
    }

    // The glyphs of `text` in `font` (the painter's, named by `fontKey`),
    // shaped on first use.
    const QList<QGlyphRun>& runs(const QString& fontKey, const QString& text, const QFont& font,
                                 const QPaintDevice* device, Qt::LayoutDirection direction) {
        Entry& e = entry(fontKey, QChar(u'0' + int(direction)), text);
        if (e.shaped)
            return e.runs;
        QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        e.runs = layout.glyphRuns();
        // Positions from the text's start on its baseline.
        const double baseline = line.isValid() ? line.y() + line.ascent() : 0;
        for (QGlyphRun& run : e.runs) {
            QList<QPointF> at = run.positions();
            for (QPointF& p : at)
                p.ry() -= baseline;
            run.setPositions(at);
        }
        e.shaped = true;
        return e.runs;
    }

    // The advance of `text` in `font` (named by `fontKey`), measured on first use.
    double width(const QString& fontKey, const QString& text, const QFont& font) {
        Entry& e = entry(fontKey, QChar(u'W'), text);
        if (!e.measured) {
            e.width = QFontMetricsF(font).horizontalAdvance(text);
            e.measured = true;
        }
        return e.width;
    }

private:
    struct Entry {
        QList<QGlyphRun> runs;
        double width = 0;
        bool shaped = false, measured = false;
    };

    Entry& entry(const QString& fontKey, QChar use, const QString& text) {
        QString key;
        key.reserve(fontKey.size() + 1 + text.size());
        key += fontKey;
        key += use;
        key += text;
        auto it = entries_.find(key);
        if (it != entries_.end())
            return *it;
        if (entries_.size() >= kMaxEntries)
            entries_.clear();
        return *entries_.insert(key, Entry{});
    }

    static constexpr qsizetype kMaxEntries = 8192;
    QHash<QString, Entry> entries_;
    const QCoreApplication* app_ = nullptr;
};

// A font's name in the cache: its description with what that leaves out,
// and the resolution it is drawn at.
QString fontKeyOf(const QFont& f, const QPaintDevice* device) {
    return f.key() + QChar(0x1F) + QString::number(int(f.hintingPreference())) + QString::number(int(f.kerning())) +
           QChar(0x1F) + QString::number(device ? device->logicalDpiY() : 0) + QChar(0x1F);
}

// Text that drawing as glyphs at its start reproduces exactly: printable
// characters of the Latin, Greek and Cyrillic blocks (none right to left),
// drawn unscaled at an x the text engine keeps as it is (a whole 64th of a
// pixel), without decorations.
bool drawsAsKeptGlyphs(const QPainter& p, const QFont& font, const QString& text, double x, double y) {
    if (text.isEmpty() || p.layoutDirection() == Qt::RightToLeft)
        return false;
    // Turned text (a rotated string is drawn at the origin of its turn) maps
    // each glyph's place as the text engine does only from the origin.
    const QTransform::TransformationType turn = p.deviceTransform().type();
    if (turn > QTransform::TxRotate || (turn > QTransform::TxTranslate && (x != 0 || y != 0)))
        return false;
    if (font.underline() || font.strikeOut() || font.overline() || font.letterSpacing() != 0 ||
        font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase)
        return false;
    if (!(std::abs(x) < 1e6) || std::floor(x * 64) != x * 64)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= 0x0530)
            return false;
    }
    return true;
}

}  // namespace

bool DrawKeptText(QPainter& p, const QString& text, double x, double y, QString& fontKey) {
    if (!drawsAsKeptGlyphs(p, p.font(), text, x, y))
        return false;
    ShapedText* shaped = ShapedText::forThisThread();
    if (!shaped)
        return false;
    const QPointF origin(x, y);
    if (fontKey.isEmpty())
        fontKey = fontKeyOf(p.font(), p.device());
    for (const QGlyphRun& run : shaped->runs(fontKey, text, p.font(), p.device(), p.layoutDirection()))
        p.drawGlyphRun(origin, run);
    return true;
}

void Graphics::DrawString(const QString& text, double x, double y) {
    applyFont();
    painter_.setPen(color_);
    if (textSizeF_ <= 0 && DrawKeptText(painter_, text, x, y, paintedKey_))
        return;
    if (textSizeF_ > 0) {
        const double s = textScale();
        painter_.save();
        painter_.translate(x, y);
        painter_.scale(s, s);
        painter_.drawText(QPointF(0, 0), text);
        painter_.restore();
        return;
    }
    painter_.drawText(QPointF(x, y), text);
}

void Graphics::DrawRotatedString(const QString& text, double x, double y, double degrees) {
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(degrees);
    DrawString(text, 0, 0);
    painter_.restore();
}

void Graphics::DrawPicture(const QImage& picture, int x, int y) {
    painter_.drawImage(QPoint(x, y), picture);
}

void Graphics::DrawPicture(const QImage& picture, int x, int y, int w, int h) {
    painter_.drawImage(QRect(x, y, w, h), picture);
}

void Graphics::ClearRect(int x, int y, int w, int h) {
    const auto mode = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(x, y, w, h, Qt::transparent);
    painter_.setCompositionMode(mode);
}

double Graphics::StringWidth(const QString& text) const {
    if (textSizeF_ <= 0)
        if (ShapedText* shaped = ShapedText::forThisThread()) {
            const QFont& f = font();
            if (fontKeyText_.isEmpty())
                fontKeyText_ = fontKeyOf(f, nullptr);
            return shaped->width(fontKeyText_, text, f);
        }
    return metrics().horizontalAdvance(text) * textScale();
}

double Graphics::TextAscent() const {
    return metrics().ascent() * textScale();
}

double Graphics::TextHeight() const {
    return metrics().height() * textScale();
}

Picture::Picture(int width, int height, bool transparent)
    : image_(width, height, QImage::Format_ARGB32_Premultiplied) {
    image_.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
}

framework::Graphics& Picture::Graphics() {
    if (!graphics_)
        graphics_ = std::make_unique<framework::Graphics>(&image_);
    return *graphics_;
}

const QImage& Picture::Image() {
    graphics_.reset();
    return image_;
}

void Picture::SetResolution(double dpi) {
    graphics_.reset();
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
}

}  // namespace framework
