#include "tools/iso3664/report_layouts/report_layout.h"

#include "shell/pictures.h"

namespace iso {

using namespace framework::report;

void BuildLayout(framework::Report& report, const std::vector<LayoutItem>& items, int headerItems,
                 SectionHeights heights, const QImage& logo) {
    std::vector<ReportItem*> made;
    made.reserve(items.size());
    for (const LayoutItem& d : items) {
        const QString name = QLatin1String(d.name);
        ReportItem* item = nullptr;
        switch (d.kind) {
        case ItemKind::Label:
        case ItemKind::Field: {
            ReportLabel* l = d.kind == ItemKind::Field ? report.Make<ReportField>(name) : report.Make<ReportLabel>(name);
            l->TextAlign = d.align;
            l->VerticalAlign = d.valign;
            l->HasBackColor = d.back != kNoBack;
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
