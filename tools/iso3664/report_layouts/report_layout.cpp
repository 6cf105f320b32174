/*
 * Turns layout tables into report objects and helps to write such tables for 3 x 3 grids.
 * LayoutList appends rows for cells and read-out lines by walking kGridSlots, with names composed
 * and kept here. BuildLayout then makes one report item per row, sets its look and place, and only
 * afterwards creates the sections and shares the items out by their index. The order of the table
 * therefore decides both creation order and section.
 */
#include "tools/iso3664/report_layouts/report_layout.h"

#include "shell/pictures.h"

#include <deque>
#include <string>

namespace iso {

using namespace framework::report;

namespace {

// The composed item names, kept as long as the tables that point at them
// (a deque never moves its elements).
const char* keepName(std::string name) {
    // One store serves every table that composes names here; it only grows, so pointers handed out
    // earlier stay good.
    static std::deque<std::string> names;
    names.push_back(std::move(name));
    return names.back().c_str();
}

const char* slotName(const char* prefix, const GridSlot& slot, const char* postfix) {
    return keepName(std::string(prefix) + slot.suffix + postfix);
}

}  // namespace

void LayoutList::cells(const char* prefix, const char* postfix, const Grid3x3& grid, double size, int first, int last,
                       bool topFirst, bool boldCentre) {
    // Callers can split a grid into ranges and add other rows in between. Both flags are tied to
    // the absolute slot, so a call starting at 2 ignores them. Slot 5, "MR", takes cols[2] and
    // rows[1]. The range must stay within 0 to 9.
    for (int k = first; k < last; ++k) {
        const GridSlot& slot = kGridSlots[k];
        items.push_back(Cell(slotName(prefix, slot, postfix), grid.cols[slot.column], grid.rows[slot.row], size,
                             topFirst && k == 0, boldCentre && k == 1));
    }
}

void LayoutList::lines(const double (&cols)[3], const GridLine& first, const GridLine& second) {
    const auto line = [&](const GridLine& l, int k) {
        const GridSlot& slot = kGridSlots[k];
        items.push_back(Line(slotName(l.prefix, slot, ""), cols[slot.column], l.rows[slot.row], l.size, l.text));
    };
    // Slots 0 and 1 alternate between the two lines, which gives four rows; the loop below adds
    // seven and seven, 18 in total.
    for (int k = 0; k < 2; ++k) {
        line(first, k);
        line(second, k);
    }
    for (const GridLine* l : {&first, &second})
        for (int k = 2; k < 9; ++k)
            line(*l, k);
}

void BuildLayout(framework::Report& report, const std::vector<LayoutItem>& items, int headerItems,
                 SectionHeights heights, const QImage& logo) {
    // Keeps the same index as `items`, which the split between header and body below relies on.
    std::vector<ReportItem*> made;
    made.reserve(items.size());
    for (const LayoutItem& d : items) {
        const QString name = QLatin1String(d.name);
        ReportItem* item = nullptr;
        // Each kind must set `item`, since the geometry after the switch is written through it; a
        // new kind without a case would leave it null.
        switch (d.kind) {
        case ItemKind::Label:
        case ItemKind::Field: {
            // A field is also a label, so both kinds share the settings below, and only a field
            // gets the downcast for its data field name.
            ReportLabel* l = d.kind == ItemKind::Field ? report.Make<ReportField>(name) : report.Make<ReportLabel>(name);
            l->TextAlign = d.align;
            l->VerticalAlign = d.valign;
            l->HasBackColor = d.back != kNoBack;
            // kNoBack is no colour, so white is stored while HasBackColor is off. fromRgb ignores
            // the alpha bits, so a table value such as 0xFF0000 comes out opaque.
            l->BackColor = d.back != kNoBack ? QColor::fromRgb(static_cast<QRgb>(d.back)) : QColor(0xFF, 0xFF, 0xFF);
            l->TextColor = QColor(0, 0, 0);
            if (d.kind == ItemKind::Field)
                static_cast<ReportField*>(l)->DataField = QLatin1String(d.dataField);
            l->Text = QString::fromUtf8(d.text);
            l->TextFont = QStringLiteral("Helvetica");
            l->TextSize = d.size;
            l->Bold = d.bold;
            item = l;
            break;
        }
        case ItemKind::Picture: {
            auto* p = report.Make<ReportPicture>(name);
            p->Alignment = 1;
            p->BackColor = QColor(0xFF, 0xFF, 0xFF);
            p->Image = logo;
            p->Stretch = true;
            item = p;
            break;
        }
        case ItemKind::Rectangle: {
            auto* r = report.Make<ReportRectangleShape>(name);
            r->BorderWidth = 1;
            // Border and fill share one colour, so a rectangle's row needs a real colour and not
            // kNoBack.
            r->BorderColor = QColor::fromRgb(static_cast<QRgb>(d.back));
            r->FillColor = QColor::fromRgb(static_cast<QRgb>(d.back));
            item = r;
            break;
        }
        }
        item->Left = d.left;
        item->Top = d.top;
        item->Width = d.width;
        item->Height = d.height;
        made.push_back(item);
    }
    ReportSection* header = report.MakeSection(QStringLiteral("PageHeader"));
    header->Height = heights.header;
    ReportSection* body = report.MakeSection(QStringLiteral("Body"));
    body->Height = heights.body;
    ReportSection* footer = report.MakeSection(QStringLiteral("PageFooter"));
    footer->Height = heights.footer;
    // With headerItems = 2, indices 0 and 1 go to the header and index 2 onwards to the body; the
    // footer gets a height but no controls.
    for (size_t i = 0; i < made.size(); ++i)
        (static_cast<int>(i) < headerItems ? header : body)->AddControl(made[i]);
    report.AddHeader(header);
    report.AddFooter(footer);
    auto group = std::make_unique<ReportGroup>(QStringLiteral("detailGroup"));
    group->AddDetail(body);
    report.AddGroup(std::move(group));
}

QImage ReportLogo() {
    const shell::pictures::Picture logo = shell::pictures::Zelvarin_logo_600dpi();
    return logo ? logo->Image(1) : QImage();
}

}  // namespace iso
