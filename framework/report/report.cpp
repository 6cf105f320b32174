/*
 * Lays a data set's records out on pages and draws the result on a paint device, in two separate
 * passes. Report::Run rebuilds document_ in report units, placing sections and copying each data
 * field's text as it goes; ReportDocument::Print then turns units into dots and draws. The
 * document points at the report's sections and items instead of copying them, so the report must
 * outlive its use. PrintPage, PageTexts and Drawn share frameOf, FrameOn and PlaceText, so that
 * measured positions match the drawn ones before Print shifts them.
 */
#include "framework/report/report.h"

#include "framework/exception_guard.h"
#include "framework/fonts.h"
#include "framework/print_dialog.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace framework {

namespace report {

namespace {

// Sections meet exactly where their heights add up: a tolerance keeps
// 1.25 + 9.25 from passing a footer at 10.5 by a rounding error.
constexpr double kEpsilon = 1e-9;

}  // namespace

// The section's unrounded corner is added before rounding, so a position is rounded once. At 100
// dots per unit in a section at x 0, Left 0.125 gives 12 and Width 0.125 gives 13. kEpsilon guards
// whole results: 0.07 * 100 comes out as 7.000000000000001, which ceil alone would make 8.
QRect ReportItem::FrameOn(const ItemFrame& f) const {
    const int x = static_cast<int>(std::floor(f.x + Left * f.dpu + kEpsilon));
    const int y = static_cast<int>(std::floor(f.y + Top * f.dpu + kEpsilon));
    const int w = static_cast<int>(std::ceil(Width * f.dpu - kEpsilon));
    const int h = static_cast<int>(std::ceil(Height * f.dpu - kEpsilon));
    return QRect(x, y, w, h);
}

// A TextSize of 12 at 600 dpi gives 12 / 96 * 600 = 75. The minimum of 1 is there because QFont
// needs a pixel size above zero.
int ReportLabel::PixelSizeAt(double dpi) const {
    return std::max(1, static_cast<int>(std::lround(TextSize * kFontUnitInches * dpi)));
}

// Text wider than the frame is not shortened: centred it sticks out on both sides, right-aligned
// on the left.
TextPlacement ReportLabel::PlaceText(const ItemFrame& f, const QString& text, const QPaintDevice* device) const {
    const QRect frame = FrameOn(f);
    TextPlacement t;
    t.font = ProgramFont(TextFont, PixelSizeAt(f.dpi), Bold, Italic, Underline);
    const QFontMetricsF m(t.font, device);
    const double width = m.horizontalAdvance(text);
    double x = frame.left();
    if (TextAlign == AlignCentre)
        x = frame.left() + (frame.width() - width) / 2.0;
    else if (TextAlign == AlignRight)
        x = frame.left() + frame.width() - width;
    double baseline = frame.top() + m.ascent();
    // Centres the ascent and lets the descent hang below: in a frame 40 high with an ascent of 20,
    // the baseline lies 30 below the top.
    if (VerticalAlign == AlignMiddle)
        baseline = frame.top() + (frame.height() + m.ascent()) / 2.0;
    else if (VerticalAlign == AlignBottom)
        baseline = frame.top() + frame.height() - m.descent();
    t.origin = QPointF(x, baseline);
    t.box = QRectF(x, baseline - m.ascent(), width, m.ascent() + m.descent());
    // tightBoundingRect measures from the start of the baseline, so its result must be moved to
    // where the text really starts.
    t.ink = m.tightBoundingRect(text).translated(t.origin);
    return t;
}

// A null `text` means the label's own Text, while a pointer to an empty string prints no text and
// does not fall back to it. The background is filled before that check, so an empty field keeps
// its colour.
void ReportLabel::Draw(QPainter& g, const ItemFrame& f, const QString* text) const {
    if (HasBackColor)
        g.fillRect(FrameOn(f), BackColor);
    const QString& shown = text ? *text : Text;
    if (shown.isEmpty())
        return;
    const TextPlacement t = PlaceText(f, shown, g.device());
    g.setFont(t.font);
    g.setPen(TextColor);
    g.drawText(t.origin, shown);
}

void ReportPicture::Draw(QPainter& g, const ItemFrame& f, const QString*) const {
    if (Image.isNull())
        return;
    const QRect frame = FrameOn(f);
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (Stretch) {
        g.drawImage(QRectF(frame), Image, QRectF(Image.rect()));
    } else {
        // Intersecting keeps the section's clip from PrintPage in force; replacing it would let a
        // picture run past its section. The restore below brings that clip back for the next item.
        g.setClipRect(frame, Qt::IntersectClip);
        g.drawImage(frame.topLeft(), Image);
    }
    g.restore();
}

void ReportRectangleShape::Draw(QPainter& g, const ItemFrame& f, const QString*) const {
    const QRect frame = FrameOn(f);
    g.fillRect(frame, FillColor);
    if (BorderWidth <= 0)
        return;
    // The outline lies inside the frame, BorderWidth dots wide.
    const int b = std::min(BorderWidth, std::max(1, std::min(frame.width(), frame.height())));
    g.fillRect(QRect(frame.left(), frame.top(), frame.width(), b), BorderColor);
    // QRect::bottom() is top + height - 1, hence the + 1: with top 0, height 10 and b 2 the strip
    // starts at 8 and covers rows 8 and 9.
    g.fillRect(QRect(frame.left(), frame.bottom() - b + 1, frame.width(), b), BorderColor);
    g.fillRect(QRect(frame.left(), frame.top(), b, frame.height()), BorderColor);
    g.fillRect(QRect(frame.right() - b + 1, frame.top(), b, frame.height()), BorderColor);
}

// The area is rounded outward while the corner handed to the items stays unrounded. At 150 dots
// per unit, a top of 1.25 and a Height of 0.25 span 187.5 to 225, so the area covers rows 187 to
// 224.
ItemFrame ReportDocument::frameOf(const PlacedSection& placed, double dpu) const {
    const double top = placed.top * dpu;
    const int y0 = static_cast<int>(std::floor(top + kEpsilon));
    const int y1 = static_cast<int>(std::ceil((placed.top + placed.section->Height) * dpu - kEpsilon));
    const QRectF area(0, y0, std::ceil(PageWidth * dpu - kEpsilon), y1 - y0);
    return ItemFrame{dpu, dpu * UnitsPerInch, 0.0, top, area};
}

// A page number out of range, negative ones included, makes at() throw std::out_of_range.
void ReportDocument::PrintPage(QPainter& g, int page, double dpu) const {
    const ReportPage& p = Pages.at(static_cast<size_t>(page));
    for (const PlacedSection& placed : p.sections) {
        const ItemFrame frame = frameOf(placed, dpu);
        g.save();
        g.setClipRect(frame.section);
        for (const ReportItem* item : placed.section->Items()) {
            if (!item->Visible)
                continue;
            // Run stores texts for ReportField items alone, so another item finds no entry and
            // gets a null pointer.
            const auto t = placed.fieldTexts.find(item);
            item->Draw(g, frame, t == placed.fieldTexts.end() ? nullptr : &t->second);
        }
        g.restore();
    }
}

std::vector<PageText> ReportDocument::PageTexts(int page, double dpu, const QPaintDevice& device) const {
    std::vector<PageText> out;
    const ReportPage& p = Pages.at(static_cast<size_t>(page));
    for (const PlacedSection& placed : p.sections) {
        const ItemFrame frame = frameOf(placed, dpu);
        for (const ReportItem* item : placed.section->Items()) {
            const auto* label = dynamic_cast<const ReportLabel*>(item);
            if (!label || !label->Visible)
                continue;
            const auto t = placed.fieldTexts.find(item);
            const QString& text = t == placed.fieldTexts.end() ? label->Text : t->second;
            if (text.isEmpty())
                continue;
            // From here `placed` names the text's placement and hides the section, so the field
            // text has to be looked up before this line.
            const TextPlacement placed = label->PlaceText(frame, text, &device);
            out.push_back({label, text, label->FrameOn(frame), placed.box, placed.ink, frame.section});
        }
    }
    return out;
}

// Covers all pages together, so that Print can derive one shift and scale for the whole document.
// An item's frame counts even if the item paints nothing in it, such as a null picture.
QRectF ReportDocument::Drawn(double dpu, const QPaintDevice& device) const {
    QRectF drawn;
    for (int i = 0; i < PageCount(); ++i)
        for (const PlacedSection& placed : Pages[static_cast<size_t>(i)].sections) {
            const ItemFrame frame = frameOf(placed, dpu);
            for (const ReportItem* item : placed.section->Items()) {
                if (!item->Visible)
                    continue;
                QRectF r = QRectF(item->FrameOn(frame));
                if (const auto* label = dynamic_cast<const ReportLabel*>(item)) {
                    const auto t = placed.fieldTexts.find(item);
                    const QString& text = t == placed.fieldTexts.end() ? label->Text : t->second;
                    if (!text.isEmpty())
                        r |= label->PlaceText(frame, text, &device).ink;
                }
                r &= frame.section;
                if (!r.isEmpty())
                    drawn |= r;
            }
        }
    return drawn;
}

void ReportDocument::Print(QPainter& g, QPaintDevice& device) const {
    if (PageWidth <= 0)
        return;
    const double dpu = device.width() / PageWidth;
    // Within the margins: where the drawing lies within them it stays;
    // else it moves by the least distance into them, scaled down first
    // where it is larger than the space they leave.
    const QRectF area = Area.isEmpty() ? QRectF(0, 0, PageWidth * dpu, PageHeight * dpu)
                                       : QRectF(Area.left() * dpu, Area.top() * dpu, Area.width() * dpu,
                                                Area.height() * dpu);
    const QRectF drawn = Drawn(dpu, device);
    double scale = 1, dx = 0, dy = 0;
    if (!drawn.isEmpty()) {
        scale = std::min({1.0, area.width() / drawn.width(), area.height() / drawn.height()});
        // Gives the offset d for which d + scale * from lands within low and high. With an area of
        // 100 to 900 and a drawing of 0 to 1000, scale is 0.8 and d is 100. The inner max keeps
        // the upper bound from falling below low by a rounding error, which std::clamp does not
        // allow.
        const auto place = [scale](double from, double size, double low, double high) {
            return std::clamp(from, low, std::max(low, high - scale * size)) - scale * from;
        };
        dx = place(drawn.left(), drawn.width(), area.left(), area.right());
        dy = place(drawn.top(), drawn.height(), area.top(), area.bottom());
    }
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
    for (int i = 0; i < PageCount(); ++i) {
        if (i > 0) {
            if (!paged)
                break;
            paged->newPage();
        }
        // Saved and restored per page, or the shift and scale would add up from page to page.
        // Translating before scaling keeps dx and dy in unscaled dots.
        g.save();
        g.translate(dx, dy);
        g.scale(scale, scale);
        PrintPage(g, i, dpu);
        g.restore();
    }
}

}  // namespace report

using namespace report;

// The pointer stays valid as sections_ grows, since the vector moves its unique_ptrs and not the
// sections. The section reaches a page once it is set as header, footer or the group's detail.
ReportSection* Report::MakeSection(const QString& name) {
    sections_.push_back(std::make_unique<ReportSection>(name));
    return sections_.back().get();
}

// With duplicate names the item made first wins.
ReportItem* Report::find(const QString& name) const {
    for (const auto& item : items_)
        if (item->Name() == name)
            return item.get();
    return nullptr;
}

void Report::throwMissing(const QString& name) {
    throw NilObjectError(QStringLiteral("The report has no item \"%1\" of that kind.").arg(name));
}

// Units::Pixels counts 72 to the inch, so paper 8.5 inches wide is 612 units.
double Report::unitsPerInch() const {
    switch (units_) {
    case Units::Inches:
        return 1.0;
    case Units::Millimetres:
        return 25.4;
    case Units::Pixels:
        break;
    }
    return 72.0;
}

// The margins are applied after the layout because the inner Run replaces document_, Area
// included. If they leave no space, Area stays empty and Print uses the whole paper.
bool Report::Run(ReportDataset& Dataset, const PrinterSetup& setup) {
    const double upi = unitsPerInch();
    const double width = setup.PageWidthInches() * upi, height = setup.PageHeightInches() * upi;
    if (!Run(Dataset, width, height))
        return false;
    const QMarginsF m = setup.MarginsInches() * upi;
    const QRectF area = QRectF(0, 0, width, height).marginsRemoved(m);
    if (area.width() > 0 && area.height() > 0)
        document_.Area = area;
    return true;
}

// The old document is dropped first, so a failed run leaves no pages. The negated comparisons also
// refuse NaN sizes.
bool Report::Run(ReportDataset& Dataset, double pageWidth, double pageHeight) {
    document_ = ReportDocument();
    document_.UnitsPerInch = unitsPerInch();
    if (!(pageWidth > 0) || !(pageHeight > 0))
        return false;
    document_.PageWidth = pageWidth;
    document_.PageHeight = pageHeight;

    const double headerHeight = header_ ? header_->Height : 0.0;
    const double footerHeight = footer_ ? footer_->Height : 0.0;
    const double footerTop = pageHeight - footerHeight;
    double position = 0;
    bool pageHasDetail = false;

    // Needs a page started by startPage, and reads fields from the data set's current record.
    const auto place = [&](const ReportSection* s, double top) {
        PlacedSection placed;
        placed.section = s;
        placed.top = top;
        for (const ReportItem* item : s->Items())
            if (const auto* field = dynamic_cast<const ReportField*>(item))
                placed.fieldTexts[item] =
                    field->DataField.isEmpty() ? field->Text : Dataset.Field(field->DataField).toString();
        document_.Pages.back().sections.push_back(std::move(placed));
    };
    const auto startPage = [&] {
        document_.Pages.emplace_back();
        position = 0;
        pageHasDetail = false;
        if (header_) {
            place(header_, 0);
            position = headerHeight;
        }
    };
    const auto finishPage = [&] {
        if (footer_)
            place(footer_, footerTop);
    };

    startPage();
    Dataset.Run();
    ReportSection* detail = group_ ? group_->Detail() : nullptr;
    while (detail && !Dataset.Eof()) {
        // A section that would pass the footer starts a new page, unless
        // the page holds no detail yet: then it is placed and cut.
        if (pageHasDetail && position + detail->Height > footerTop + kEpsilon) {
            // The current record is already the one that opens the next page, so fields in this
            // footer and the next header read from it.
            finishPage();
            startPage();
        }
        place(detail, position);
        position += detail->Height;
        pageHasDetail = true;
        // Advancing must follow place, which reads the current record.
        Dataset.NextRecord();
    }
    // Closes the last page; without records or a detail section, that is a single page with just
    // header and footer.
    finishPage();
    return true;
}

}  // namespace framework
