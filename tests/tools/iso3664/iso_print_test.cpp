// The printed reports: the banded report engine (placement at 72 and 600
// dpi, alignment, fills, drawing order, data fields, stretched pictures,
// pages on Letter, A4 and landscape), the prints and transparencies layout,
// its filling from the window's results, and "Print report..." through the
// scripted page set-up and print dialogs, to a page image and to PDF.

#include "iso_fixture.h"

#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "framework/print_dialog.h"
#include "io/export/export_clock.h"
#include "tests/support/clicks.h"
#include "tools/iso3664/iso_data_set.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/report_layouts/iso_report_full.h"
#include "tools/iso3664/report_layouts/iso_report_mon3x3.h"
#include "tools/iso3664/report_layouts/iso_report_mon5x5.h"
#include "tools/iso3664/reports/iso_print_mon5x5.h"
#include "tools/iso3664/reports/iso_print_mon3x3.h"
#include "tools/iso3664/reports/iso_print_full.h"
#include "tools/iso3664/reports/iso_report_cells.h"
#include "tools/iso3664/text_report/iso_text_report.h"
#include "tests/support/write_failures.h"
#include "tests/support/page_ink.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>

#include <map>

namespace iso_test {

namespace {

using namespace framework::report;

// A data set of `records` records whose field "A" is "value <record>".
class ListDataset : public framework::ReportDataset {
public:
    explicit ListDataset(int records) : records_(records) {}
    void Run() override { at_ = 0; }
    bool Eof() const override { return at_ >= records_; }
    bool NextRecord() override { return ++at_ < records_; }
    QVariant Field(int) const override { return QVariant(); }
    QVariant Field(const QString& name) const override {
        return name == QLatin1String("A") ? QVariant(QStringLiteral("value %1").arg(at_)) : QVariant();
    }
    int Type(const QString&) const override { return 0; }

private:
    int records_, at_ = 0;
};

// A report of a 1.25 in header, a body of `body` inches and a 0.5 in footer.
struct SmallReport {
    framework::Report r;
    ReportSection* header;
    ReportSection* body;
    ReportSection* footer;
    explicit SmallReport(double bodyHeight) {
        header = r.MakeSection(QStringLiteral("PageHeader"));
        header->Height = 1.25;
        body = r.MakeSection(QStringLiteral("Body"));
        body->Height = bodyHeight;
        footer = r.MakeSection(QStringLiteral("PageFooter"));
        footer->Height = 0.5;
        r.AddHeader(header);
        r.AddFooter(footer);
        auto g = std::make_unique<ReportGroup>(QStringLiteral("detailGroup"));
        g->AddDetail(body);
        r.AddGroup(std::move(g));
    }
    ReportLabel* label(const char* name, double l, double t, double w, double h, QColor back = QColor()) {
        auto* x = r.Make<ReportLabel>(QLatin1String(name));
        x->Left = l;
        x->Top = t;
        x->Width = w;
        x->Height = h;
        x->HasBackColor = back.isValid();
        if (back.isValid())
            x->BackColor = back;
        body->AddControl(x);
        return x;
    }
    QImage page(double dpi, int page = 0) const {
        QImage img(static_cast<int>(8.5 * dpi), static_cast<int>(11 * dpi), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter g(&img);
        r.Document().PrintPage(g, page, dpi);
        return img;
    }
};

QColor at(const QImage& img, double xInches, double yInches, double dpi) {
    return img.pixelColor(static_cast<int>(xInches * dpi), static_cast<int>(yInches * dpi));
}

// The ink (not white, not the background) columns of a row band.
std::pair<int, int> inkColumns(const QImage& img, const QRect& band, QColor background) {
    int first = -1, last = -1;
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c != background && c != QColor(Qt::white) && qGray(c.rgb()) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    return {first, last};
}

TEST(IsoReportEngineTest, PlacesFramesInDots) {
    // Corners rounded down, sizes rounded up, at 72 and 600 dpi.
    const struct {
        double left, top, width, height, dpi;
        QRect frame;
    } cases[] = {
        {0.53, 0.77, 6.75, 0.38, 72, QRect(38, 55, 486, 28)},
        {0.53, 0.77, 6.75, 0.38, 600, QRect(318, 462, 4050, 228)},
        {2.87, 4.18, 0.55, 0.16, 600, QRect(1722, 2508, 330, 96)},
        {0.2, 7.35, 7.5, 0.03, 72, QRect(14, 529, 540, 3)},
        {0.2, 7.35, 7.5, 0.03, 600, QRect(120, 4410, 4500, 18)},
    };
    for (const auto& c : cases) {
        ReportLabel l(QStringLiteral("x"));
        l.Left = c.left;
        l.Top = c.top;
        l.Width = c.width;
        l.Height = c.height;
        const ItemFrame f{c.dpi, c.dpi, 0, 0, QRectF()};
        EXPECT_EQ(l.FrameOn(f), c.frame) << c.left << " " << c.dpi;
    }
}

TEST(IsoReportEngineTest, TextSizesAreNinetySixthsOfAnInchInWholeDots) {
    // The default font unit is the program's font pixel: 12 units are 9 pt,
    // 75 dots at 600 dpi; a size rounds to whole dots, never below one.
    const struct {
        double size, dpi;
        int pixels;
    } cases[] = {{12, 600, 75}, {11, 600, 69}, {22, 600, 138}, {12, 96, 12}, {22, 72, 17}, {0.1, 72, 1}};
    for (const auto& c : cases) {
        ReportLabel l(QStringLiteral("x"));
        l.TextSize = c.size;
        EXPECT_EQ(l.PixelSizeAt(c.dpi), c.pixels) << c.size << " at " << c.dpi;
    }
    // The line's box is measured with the font drawn: Liberation Sans, its
    // advance and its ascent plus descent at that pixel size.
    ReportLabel l(QStringLiteral("x"));
    l.Width = 2;
    l.Height = 0.2;
    l.TextSize = 12;
    l.TextFont = QStringLiteral("Helvetica");
    QImage page(600 * 3, 600, QImage::Format_RGB32);
    const ItemFrame f{600, 600, 0, 0, QRectF(page.rect())};
    const TextPlacement t = l.PlaceText(f, QStringLiteral("Date / Time"), &page);
    EXPECT_EQ(QFontInfo(t.font).family(), "Liberation Sans");
    EXPECT_EQ(t.font.pixelSize(), 75);
    const QFontMetricsF m(t.font, &page);
    EXPECT_DOUBLE_EQ(t.box.width(), m.horizontalAdvance(QStringLiteral("Date / Time")));
    EXPECT_DOUBLE_EQ(t.box.height(), m.ascent() + m.descent());
    EXPECT_TRUE(t.box.contains(t.ink));
}

TEST(IsoReportEngineTest, DrawsFillsTextsAndPicturesInOrder) {
    SmallReport s(9.25);
    const QColor grey(0xC0, 0xC0, 0xC0), red(0xFF, 0, 0), green(0, 0xFF, 0);
    s.label("cell", 1.0, 0.5, 0.55, 0.55, grey);
    // Later over earlier; a label without back colour lets the cell show.
    s.label("over", 1.3, 0.5, 0.55, 0.55, red);
    s.label("clear", 1.0, 0.5, 0.2, 0.2);
    // Alignments, each in a 2 in frame on green.
    const int aligns[3] = {AlignLeft, AlignCentre, AlignRight};
    for (int i = 0; i < 3; ++i) {
        ReportLabel* t = s.label("text", 1.0, 2.0 + i, 2.0, 0.5, green);
        t->Text = QStringLiteral("MMMM");
        t->TextSize = 16;
        t->TextAlign = aligns[i];
        t->VerticalAlign = aligns[i];
    }
    // A text wider than its frame prints whole.
    ReportLabel* wide = s.label("wide", 5.0, 2.0, 0.55, 0.2);
    wide->Text = QStringLiteral("SI min: 85");
    // A stretched two-colour picture.
    auto* pic = s.r.Make<ReportPicture>(QStringLiteral("pic"));
    pic->Left = 4;
    pic->Top = 6;
    pic->Width = 2;
    pic->Height = 0.5;
    pic->Stretch = true;
    pic->Image = QImage(2, 1, QImage::Format_RGB32);
    pic->Image.setPixelColor(0, 0, red);
    pic->Image.setPixelColor(1, 0, QColor(0, 0, 0xFF));
    s.body->AddControl(pic);
    ListDataset one(1);
    ASSERT_TRUE(s.r.Run(one, 8.5, 11));
    const double dpi = 100;
    const QImage img = s.page(dpi);
    const double y = 1.25;  // the body's top on the page
    EXPECT_EQ(at(img, 1.1, y + 0.7, dpi), grey);
    EXPECT_EQ(at(img, 1.5, y + 0.7, dpi), red);
    EXPECT_EQ(at(img, 1.1, y + 0.55, dpi), grey);  // under "clear"
    EXPECT_EQ(at(img, 4.2, y + 6.25, dpi), red);
    EXPECT_EQ(at(img, 5.8, y + 6.25, dpi), QColor(0, 0, 0xFF));

    // Left, centre, right; top, middle, bottom.
    for (int i = 0; i < 3; ++i) {
        const QRect band(100, static_cast<int>((y + 2.0 + i) * dpi), 200, 50);
        const auto [first, last] = inkColumns(img, band, green);
        ASSERT_GE(first, 0) << i;
        const int leftGap = first - 100, rightGap = 299 - last;
        if (i == 0) {
            EXPECT_LT(leftGap, 6);
        }
        if (i == 1) {
            EXPECT_NEAR(leftGap, rightGap, 3);
        }
        if (i == 2) {
            EXPECT_LT(rightGap, 6);
        }
        int top = -1, bottom = -1;
        for (int yy = band.top(); yy <= band.bottom(); ++yy)
            for (int xx = band.left(); xx <= band.right(); ++xx)
                if (img.pixelColor(xx, yy) != green && qGray(img.pixel(xx, yy)) < 128) {
                    if (top < 0)
                        top = yy;
                    bottom = yy;
                    break;
                }
        const int above = top - band.top(), below = band.bottom() - bottom;
        if (i == 0) {
            EXPECT_LT(above, below) << "top";
        } else if (i == 1) {
            // The ascent centred: the baseline (the ink's foot) (h + ascent) / 2 down.
            EXPECT_GT(above, 5) << "middle";
            EXPECT_GT(below, 5) << "middle";
        } else {
            EXPECT_GT(above, below) << "bottom";
        }
    }
    const auto [wfirst, wlast] = inkColumns(img, QRect(500, static_cast<int>((y + 2.0) * dpi), 150, 20), QColor());
    EXPECT_GT(wlast - 500, 0.55 * dpi) << "text cut at its frame";
    (void)wfirst;
}

TEST(IsoReportEngineTest, FieldsAndItemsByName) {
    SmallReport s(2);
    auto* f = s.r.Make<ReportField>(QStringLiteral("f"));
    f->DataField = QStringLiteral("A");
    f->Text = QStringLiteral("preview");
    auto* g = s.r.Make<ReportField>(QStringLiteral("g"));
    g->DataField = QStringLiteral("nothing");
    auto* h = s.r.Make<ReportField>(QStringLiteral("h"));
    h->Text = QStringLiteral("design");
    for (ReportItem* i : {static_cast<ReportItem*>(f), static_cast<ReportItem*>(g), static_cast<ReportItem*>(h)})
        s.body->AddControl(i);
    ListDataset two(2);
    ASSERT_TRUE(s.r.Run(two, 8.5, 11));
    const auto& sections = s.r.Document().Pages.at(0).sections;
    ASSERT_EQ(sections.size(), 4u);  // header, two bodies, footer
    EXPECT_EQ(sections[1].fieldTexts.at(f), "value 0");
    EXPECT_EQ(sections[2].fieldTexts.at(f), "value 1");
    EXPECT_EQ(sections[1].fieldTexts.at(g), "");
    EXPECT_EQ(sections[1].fieldTexts.at(h), "design");
    EXPECT_EQ(&s.r.Item<ReportField>(QStringLiteral("f")), f);
    EXPECT_THROW(s.r.Item<ReportLabel>(QStringLiteral("none")), framework::NilObjectError);
    EXPECT_THROW(s.r.Item<ReportPicture>(QStringLiteral("f")), framework::NilObjectError);
}

TEST(IsoReportEngineTest, PagesOnLetterA4AndLandscape) {
    const struct {
        double body;
        int records;
        double width, height;
        int pages;
    } cases[] = {
        {9.25, 1, 8.5, 11, 1},    // Letter: the body ends on the footer's top
        {9.25, 1, 8.27, 11.69, 1}, // A4
        {9.25, 1, 11, 8.5, 1},    // landscape: placed on the fresh page and cut
        {9.25, 2, 8.5, 11, 2},
        {4.0, 3, 8.5, 11, 2},
        {20, 2, 8.5, 11, 2},      // taller than any page: one per page, no loop
    };
    for (const auto& c : cases) {
        SmallReport s(c.body);
        ListDataset d(c.records);
        ASSERT_TRUE(s.r.Run(d, c.width, c.height));
        const auto& pages = s.r.Document().Pages;
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.body << " " << c.records << " " << c.width;
        for (const ReportPage& p : pages) {
            EXPECT_EQ(p.sections.front().section, s.header);
            EXPECT_DOUBLE_EQ(p.sections.front().top, 0);
            EXPECT_EQ(p.sections.back().section, s.footer);
            EXPECT_DOUBLE_EQ(p.sections.back().top, c.height - 0.5);
            EXPECT_DOUBLE_EQ(p.sections[1].top, 1.25);
        }
    }
    SmallReport s(1);
    ListDataset d(1);
    EXPECT_FALSE(s.r.Run(d, 0, 11));
}

// ---- the prints and transparencies layout ------------------------------------

// Kinds and counts, sections, the first and last body items, every item
// inside its section, and no overlap but a read-out over its own cell,
// added after it.
void CheckLayout(const framework::Report& r, int labels, const char* firstBody, const char* lastBody,
                 double header = 1.25, double bodyHeight = 9.25, double footer = 0.5) {
    std::map<std::string, int> kinds;
    for (const auto& item : r.Items()) {
        if (dynamic_cast<ReportField*>(item.get()))
            ++kinds["field"];
        else if (dynamic_cast<ReportLabel*>(item.get()))
            ++kinds["label"];
        else if (dynamic_cast<ReportPicture*>(item.get()))
            ++kinds["picture"];
        else
            ++kinds["rectangle"];
        EXPECT_EQ(item->OwnerReport, &r);
    }
    EXPECT_EQ(kinds["label"], labels);
    EXPECT_EQ(kinds["field"], 10);
    EXPECT_EQ(kinds["picture"], 1);
    EXPECT_EQ(kinds["rectangle"], 2);
    ASSERT_EQ(r.Sections().size(), 3u);
    EXPECT_DOUBLE_EQ(r.Header()->Height, header);
    EXPECT_DOUBLE_EQ(r.Group()->Detail()->Height, bodyHeight);
    EXPECT_DOUBLE_EQ(r.Footer()->Height, footer);
    ASSERT_EQ(r.Header()->Items().size(), 2u);
    EXPECT_EQ(r.Header()->Items()[1]->Name(), "Picture2");
    const auto& body = r.Group()->Detail()->Items();
    EXPECT_EQ(body.size(), r.Items().size() - 2);
    EXPECT_EQ(body.front()->Name(), firstBody);
    EXPECT_EQ(body.back()->Name(), lastBody);
    EXPECT_TRUE(r.Footer()->Items().empty());
    EXPECT_FALSE(r.Item<ReportPicture>(QStringLiteral("Picture2")).Image.isNull());

    for (const ReportSection* sec : {r.Header(), r.Group()->Detail()}) {
        const auto& items = sec->Items();
        for (size_t i = 0; i < items.size(); ++i) {
            const ReportItem* a = items[i];
            EXPECT_LE(a->Top + a->Height, sec->Height + 1e-9) << a->Name().toStdString();
            EXPECT_LE(a->Left + a->Width, 7.7 + 1e-9) << a->Name().toStdString();
            for (size_t j = i + 1; j < items.size(); ++j) {
                const ReportItem* b = items[j];
                const bool overlap = a->Left < b->Left + b->Width - 1e-9 && b->Left < a->Left + a->Width - 1e-9 &&
                                     a->Top < b->Top + b->Height - 1e-9 && b->Top < a->Top + a->Height - 1e-9;
                if (!overlap)
                    continue;
                const auto* cell = dynamic_cast<const ReportLabel*>(a);
                const bool readOut = b->Height < a->Height && b->Left == a->Left && b->Width == a->Width &&
                                     b->Top >= a->Top && b->Top + b->Height <= a->Top + a->Height + 1e-9;
                EXPECT_TRUE(cell && cell->HasBackColor && a->Width == a->Height && readOut)
                    << a->Name().toStdString() << " / " << b->Name().toStdString();
            }
        }
    }
}

TEST(IsoReportLayoutTest, PrintsAndTransparencies) {
    tools::ISO3664reportFull r;
    CheckLayout(r, 129, "Label12", "FormLampUseField");
    EXPECT_EQ(r.Header()->Items()[0]->Name(), "ReportTitle");
}

TEST(IsoReportLayoutTest, Monitor3x3) {
    tools::ISO3664reportMon3x3 r;
    CheckLayout(r, 94, "Label12", "FormResolutionField");
    EXPECT_EQ(r.Header()->Items()[0]->Name(), "Label1");
    // Places from the lists, not a pitch; bold only where named.
    EXPECT_DOUBLE_EQ(r.Item<ReportLabel>(QStringLiteral("Label14")).Left, 2.88);
    EXPECT_DOUBLE_EQ(r.Item<ReportLabel>(QStringLiteral("BrightUnifUR_DkGy")).Left, 6.45);
    EXPECT_DOUBLE_EQ(r.Item<ReportLabel>(QStringLiteral("BrightUnifCenter_Gy")).Top, 4.89);
    int bold = 0;
    for (const auto& item : r.Items())
        if (const auto* l = dynamic_cast<const ReportLabel*>(item.get()))
            bold += l->Bold ? 1 : 0;
    EXPECT_EQ(bold, 11);  // two headings, the band heading, five boxes, three centre cells
    EXPECT_TRUE(r.Item<ReportLabel>(QStringLiteral("BrightUnifCenter_DkGy")).Bold);
    // Both reference lines paint their background.
    EXPECT_TRUE(r.Item<ReportLabel>(QStringLiteral("ChromaRefCCT")).HasBackColor);
    EXPECT_TRUE(r.Item<ReportLabel>(QStringLiteral("ChromaRef_uv")).HasBackColor);
    // Unfilled, the preview texts print.
    EXPECT_EQ(r.Item<ReportLabel>(QStringLiteral("BrightUnifNote2_Gy")).Text, "Note2:");
    EXPECT_EQ(r.Item<ReportLabel>(QStringLiteral("KelvinLR")).Text, "CCT");
    EXPECT_EQ(r.Item<ReportLabel>(QStringLiteral("ChromaPF")).Text, "FAIL");
}

TEST(IsoReportLayoutTest, Monitor5x5) {
    tools::ISO3664reportMon5x5 r;
    CheckLayout(r, 237, "Label12", "FormResolutionField", 1.0, 9.6, 0.25);
    const struct {
        const char* name;
        double left, top;
    } spots[] = {{"ColorDkGy_R0C2", 5.93, 4.54}, {"ColorDkGy_R0C3", 6.34, 4.54}, {"ColorW_R1C0", 0.38, 4.95},
                 {"CCT_R0C0", 2.75, 0.65},       {"uv_R0C0", 2.75, 0.8},         {"Bright_R0C3", 1.59, 0.6},
                 {"Tone_R3C4", 6.75, 1.81},      {"uv_R4C4", 4.37, 2.42},        {"BrightUnifPF_W", 1.1, 6.66}};
    for (const auto& s : spots) {
        const ReportItem& i = r.Item<ReportLabel>(QLatin1String(s.name));
        EXPECT_DOUBLE_EQ(i.Left, s.left) << s.name;
        EXPECT_DOUBLE_EQ(i.Top, s.top) << s.name;
    }
    // Body places of a few items in creation order.
    const auto& body = r.Group()->Detail()->Items();
    EXPECT_EQ(body[3]->Name(), "Label10");
    EXPECT_EQ(body[16]->Name(), "RectangleShape1");
    EXPECT_EQ(body[17]->Name(), "BrightUnifPF_W");
    EXPECT_EQ(body[60]->Name(), "FormDateField");
    EXPECT_EQ(body[162]->Name(), "Label80");
    EXPECT_EQ(body[239]->Name(), "Tone_Note1");
    int bold = 0;
    for (const auto& item : r.Items())
        if (const auto* l = dynamic_cast<const ReportLabel*>(item.get()))
            bold += l->Bold ? 1 : 0;
    EXPECT_EQ(bold, 14);  // three headings, the band heading, six boxes, four centre cells
    EXPECT_FALSE(r.Item<ReportLabel>(QStringLiteral("Bright_R2C2")).Bold);
    EXPECT_TRUE(r.Item<ReportLabel>(QStringLiteral("Tone_R2C2")).Bold);

    // The cell table against IndexFromRC.
    for (int p = 0; p <= 24; ++p) {
        const iso::GridCell g = iso::Cells5x5()[static_cast<size_t>(p)];
        EXPECT_EQ(iso::IndexFromRC(g.row, g.column, 25), p);
    }
    EXPECT_EQ(iso::CellName5x5(QStringLiteral("Bright_"), 0), "Bright_R2C2");
    EXPECT_EQ(iso::CellName5x5(QStringLiteral("Bright_"), 12), "Bright_R2C1");
    EXPECT_EQ(iso::CellName5x5(QStringLiteral("Bright_"), 13), "Bright_R2C3");
    EXPECT_EQ(iso::CellName5x5(QStringLiteral("Bright_"), 24), "Bright_R4C4");
}

TEST(IsoReportLayoutTest, EachReportIsOnePageOnLetter) {
    // 11.0 and 10.85 in of sections: the body under the header, the empty
    // footer on the paper's lower edge.
    tools::ISO3664reportFull full;
    tools::ISO3664reportMon3x3 mon3;
    tools::ISO3664reportMon5x5 mon5;
    const struct {
        framework::Report* r;
        double header, footerTop;
    } cases[] = {{&full, 1.25, 10.5}, {&mon3, 1.25, 10.5}, {&mon5, 1.0, 10.75}};
    for (const auto& c : cases) {
        tools::ISOdataSet data;
        ASSERT_TRUE(c.r->Run(data, 8.5, 11));
        const auto& pages = c.r->Document().Pages;
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].sections.size(), 3u);
        EXPECT_DOUBLE_EQ(pages[0].sections[1].top, c.header);
        EXPECT_EQ(pages[0].sections[1].section, c.r->Group()->Detail());
        EXPECT_DOUBLE_EQ(pages[0].sections[2].top, c.footerTop);
        // The data fields print the data set's texts, not their previews.
        const auto& fields = pages[0].sections[1].fieldTexts;
        const ReportItem* version = &c.r->Item<ReportField>(QStringLiteral("versionField"));
        EXPECT_EQ(fields.at(version), "Zelvarin Tessara Version 6.0.7 b407");
    }
}

// ---- filling -------------------------------------------------------------------

// A report layout filled from a store of the window's results: the store, a
// fresh report and its cells for every fill, and the filled labels' texts
// and backgrounds.
template <class Layout>
class IsoFillTest : public ::testing::Test {
protected:
    // A new report, filled by `fillCells` over it and its cells.
    template <class Fill>
    void fillWith(Fill fillCells) {
        report = std::make_unique<Layout>();
        cells = std::make_unique<iso::ReportCells>(*report);
        fillCells(*report, *cells);
    }
    ReportLabel& label(const QString& name) { return report->template Item<ReportLabel>(name); }
    QString text(const QString& name) { return label(name).Text; }
    QColor back(const QString& name) { return label(name).BackColor; }

    iso::IsoStore store;
    std::unique_ptr<Layout> report;
    std::unique_ptr<iso::ReportCells> cells;
};

class IsoFullFillTest : public IsoFillTest<tools::ISO3664reportFull> {
protected:
    void SetUp() override {
        store.ISO_test = 1;
        for (QColor& c : snap.statusColours)
            c = iso::kLightNone;
        snap.store = &store;
        snap.targetText = QStringLiteral("Goal");
        snap.criText = QStringLiteral("D50");
        snap.miText = QStringLiteral("D50");
    }
    void measure(int p, int brightCode = 1, int chromaCode = 1, int criCode = 1, int miCode = 1) {
        const int t = store.ISO_test;
        store.ISO_testStatus(t, p) = 1;
        store.ISO_Bright(t, p) = 500 + p;
        store.ISO_BrightNorm(t, p) = 97;
        store.ISO_CCT(t, p) = 5003;
        store.ISO_uv1976(t, p, 4) = 0.0031;
        store.ISO_PFcode(t, p, 0) = brightCode;
        store.ISO_PFcode(t, p, 1) = chromaCode;
        store.ISO_PFcode(t, p, 2) = criCode;
        store.ISO_PFcode(t, p, 3) = miCode;
        for (int k = 0; k <= 8; ++k)
            store.ISO_CRI(t, p, k) = 95 - k;
        store.ISO_MI(t, p) = QStringLiteral("C");
        store.ISO_MIdata(t, p, 0) = 0.5;
        snap.statusColours[static_cast<size_t>(p)] = iso::kLightPass;
    }
    ReportLabel& fill() {
        fillWith([this](framework::Report& r, iso::ReportCells& c) { iso::FillFullReport(r, c, snap); });
        return label(QStringLiteral("ReportTitle"));
    }

    iso::FullReportSnapshot snap;
};

TEST_F(IsoFullFillTest, CellsAndVerdicts) {
    measure(0);
    measure(1, 0, 2, 2, 2);
    measure(2, 1, 0, 0, 0);
    snap.statusColours[2] = iso::kLightFail;
    EXPECT_EQ(fill().Text, "ISO 3664 Test Report:  Prints - Practical Appraisal (P2)");
    EXPECT_EQ(text("BrightGoal"), "Goal: 500 lux");
    EXPECT_EQ(text("BrightTol"), "Tolerance: +/- 125 lux");
    // Brightness: code 0 fails, 1 and 2 pass; unmeasured "N.A." on grey.
    EXPECT_EQ(text("BrightUL"), "501");
    EXPECT_EQ(back("BrightUL"), iso::kReportFail);
    EXPECT_EQ(back("BrightUM"), iso::kReportPass);
    EXPECT_EQ(text("BrightLR"), "N.A.");
    EXPECT_EQ(back("BrightLR"), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(text("BrightPF"), "FAIL");
    EXPECT_EQ(back("BrightPF"), iso::kReportFail);
    // Uniformity: the red light fails, the centre never; the flag was cleared.
    EXPECT_EQ(text("BrightUnifCenter"), "97%");
    EXPECT_EQ(back("BrightUnifCenter"), iso::kReportPass);
    EXPECT_EQ(back("BrightUnifUM"), iso::kReportFail);
    EXPECT_EQ(back("BrightUnifUL"), iso::kReportPass);
    EXPECT_EQ(text("BrightUnifPF"), "FAIL");
    EXPECT_EQ(text("BrightUnifNote1"), "Note: Percentages rounded to whole per cent");
    // Chromaticity: code 2 prints the pass colour.
    EXPECT_EQ(back("ChromaUL"), iso::kReportPass);
    EXPECT_EQ(back("ChromaUM"), iso::kReportFail);
    EXPECT_EQ(text("KelvinUL"), "5003 K");
    EXPECT_EQ(text("uvRadiusUL"), ".0031");
    EXPECT_EQ(text("KelvinLR"), "N.A.");
    EXPECT_EQ(text("uvRadiusLR"), "");
    EXPECT_EQ(back("ChromaLR"), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(text("ChromaPF"), "FAIL");
    EXPECT_EQ(text("CRI_UL"), "95");
    EXPECT_EQ(text("SI_UL"), "SI min: 87");
    EXPECT_EQ(text("CRI_LR"), "N.A.");
    EXPECT_EQ(text("SI_LR"), "");
    EXPECT_EQ(back("CRISI_UM"), iso::kReportFail);
    EXPECT_EQ(text("CRI_PF"), "FAIL");
    EXPECT_EQ(text("QG_UL"), "' C '");
    EXPECT_EQ(text("MIvalueUL"), ".50");
    EXPECT_EQ(text("QG_LR"), "N.A.");
    EXPECT_EQ(back("MI_UM"), iso::kReportFail);
    EXPECT_EQ(text("MI_PF"), "FAIL");
}

TEST_F(IsoFullFillTest, CentreUnmeasured) {
    // One position: no note, uniformity "N.A."; two: the brightest-value note.
    measure(3);
    fill();
    EXPECT_EQ(text("BrightUnifCenter"), "N.A.");
    EXPECT_EQ(text("BrightUnifNote1"), "");
    EXPECT_EQ(text("BrightUnifPF"), "N.A.");
    EXPECT_EQ(back("BrightUnifPF"), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(text("BrightPF"), "PASS");
    EXPECT_EQ(back("BrightPF"), iso::kReportPass);
    measure(5);
    fill();
    EXPECT_EQ(text("BrightUnifNote1"), "Note: Ref. the brightest value; whole per cent");
    EXPECT_EQ(text("BrightUnifPF"), "PASS");
    // Only the centre: its percentage on the pass colour, "N.A." verdict.
    store = iso::IsoStore();
    store.ISO_test = 2;
    measure(0);
    EXPECT_EQ(fill().Text, "ISO 3664 Test Report:  Transparencies - Direct Viewing (T1)");
    EXPECT_EQ(back("BrightUnifCenter"), iso::kReportPass);
    EXPECT_EQ(text("BrightUnifPF"), "N.A.");
    EXPECT_EQ(text("BrightTitle"), "Luminance (cd/m2)");
    EXPECT_EQ(text("BrightUnifGoal2"), "Measured across the entire viewing plane");
}

TEST_F(IsoFullFillTest, ReferencesMarkTheirLinesAndPassingVerdicts) {
    measure(0);
    const QColor white(0xFF, 0xFF, 0xFF);
    const struct {
        const char *target, *cri, *mi;
        const char *cct, *cri_line, *cri_note, *mi_line;
        bool chromaMarked, criMarked, miMarked;
    } cases[] = {
        {"Goal", "D50", "D50", "CCT ref.: D50", "Ref.: D50", "", "MI ref.: D50", false, false, false},
        {"D50", "Auto", "D75", "CCT ref.: D50", "CRI ref.: Auto (NOT D50 as per ISO 3664)", "Note: CRI ref. based on CCT",
         "MI ref.: D75 (NOT D50 as per ISO 3664)", false, true, true},
        {"D65", "D65", "D50", "CCT ref.: D65 (NOT D50 as per ISO 3664)", "CRI ref.: D65 (NOT D50 as per ISO 3664)", "",
         "MI ref.: D50", true, true, false},
        {"5000 K", "D50", "D55", "CCT ref.: 5000 K (NOT D50 as per ISO 3664)", "Ref.: D50", "",
         "MI ref.: D55 (NOT D50 as per ISO 3664)", true, false, true},
        {"", "", "", "CCT ref.:  (NOT D50 as per ISO 3664)", "CRI ref.:  (NOT D50 as per ISO 3664)", "",
         "MI ref.:  (NOT D50 as per ISO 3664)", true, true, true},
    };
    for (const auto& c : cases) {
        snap.targetText = QLatin1String(c.target);
        snap.criText = QLatin1String(c.cri);
        snap.miText = QLatin1String(c.mi);
        fill();
        EXPECT_EQ(text("ChromaRefCCT"), c.cct) << c.target;
        EXPECT_EQ(text("ChromaRef_uv"), QString(c.cct).replace("CCT ref.:", "u'v' ref.:"));
        EXPECT_EQ(back("ChromaRefCCT"), c.chromaMarked ? iso::kReportMarked : white);
        EXPECT_EQ(back("ChromaPF"), c.chromaMarked ? iso::kReportMarked : iso::kReportPass);
        EXPECT_EQ(text("ChromaTol"), "u'v' tolerance: 0.0050 radius");
        EXPECT_EQ(text("CRIrefWP"), c.cri_line) << c.cri;
        EXPECT_EQ(text("CRInote2"), c.cri_note);
        EXPECT_EQ(back("CRIrefWP"), c.criMarked ? iso::kReportMarked : white);
        EXPECT_EQ(back("CRI_PF"), c.criMarked ? iso::kReportMarked : iso::kReportPass);
        EXPECT_EQ(text("MIrefWP"), c.mi_line) << c.mi;
        EXPECT_EQ(back("MI_PF"), c.miMarked ? iso::kReportMarked : iso::kReportPass);
        EXPECT_EQ(text("MI_PF"), "PASS");
    }
}

// ---- filling the 3 x 3 monitor report ----------------------------------------

class IsoMon3x3FillTest : public IsoFillTest<tools::ISO3664reportMon3x3> {
protected:
    void measure(int k, int p, int norm, double lum = 160, int lumCode = 1, int chromaCode = 1) {
        store.status3x3_Bright(k, p) = 1;
        store.ISO3x3_Bright(k, p) = lum;
        store.ISO3x3_BrightNorm(k, p) = norm;
        if (k == 0) {
            store.ISO3x3_PFcode(p, 0) = lumCode;
            store.ISO3x3_PFcode(p, 1) = chromaCode;
            store.ISO3x3_CCT(p) = 6504;
            store.ISO3x3_uv1976(p, 4) = 0.0123;
        }
    }
    void fill(const char* target = "Goal") {
        fillWith([&](framework::Report&, iso::ReportCells& c) { iso::FillMon3x3Report(c, {&store, QLatin1String(target)}); });
    }
};

TEST_F(IsoMon3x3FillTest, LuminanceUniformityAndChromaticity) {
    // White: the uniformity limits 89/90/110/111 on UL..ML; 79.6 cd/m2
    // shows as 80 with its passing code; a code 2 tile in the pass colour.
    measure(0, 0, 100);
    measure(0, 1, 89, 142.4);
    measure(0, 2, 90);
    measure(0, 3, 110);
    measure(0, 4, 111);
    measure(0, 5, 50, 79.6, 1, 2);
    measure(0, 6, 95, 70, 0, 0);
    // Grey: centre unmeasured, two positions; dark grey: one position.
    measure(1, 1, 100);
    measure(1, 2, 96);
    measure(2, 3, 100);
    fill();
    EXPECT_EQ(text("BrightTitle"), "Luminance (cd/m2)");
    EXPECT_EQ(text("BrightTol"), "Preferred goal: 160 cd/m2 +");
    EXPECT_EQ(text("BrightUnifGoal1_DkGy"), "Goal: 100% (+/- 10%) rel. to center");
    EXPECT_EQ(text("BrightUnifGoal2_Gy"), "Preferred goal: 100% (+/- 5%)");
    EXPECT_EQ(text("ChromaTol"), "u'v' tolerance: 0.0250 radius");
    EXPECT_EQ(text("BrightMR"), "80");
    EXPECT_EQ(back("BrightMR"), iso::kReportPass);
    EXPECT_EQ(back("BrightLL"), iso::kReportFail);
    EXPECT_EQ(text("BrightLR"), "N.A.");
    EXPECT_EQ(text("BrightPF"), "FAIL");
    const struct {
        const char* cell;
        const char* text;
        QColor colour;
    } white[] = {{"BrightUnifUL", "89%", iso::kReportFail},  {"BrightUnifUM", "90%", iso::kReportPass},
                 {"BrightUnifUR", "110%", iso::kReportPass}, {"BrightUnifML", "111%", iso::kReportFail},
                 {"BrightUnifCenter", "100%", iso::kReportPass}, {"BrightUnifLR", "N.A.", QColor(0xC0, 0xC0, 0xC0)}};
    for (const auto& w : white) {
        EXPECT_EQ(text(w.cell), w.text) << w.cell;
        EXPECT_EQ(back(w.cell), w.colour) << w.cell;
    }
    EXPECT_EQ(text("BrightUnifPF"), "FAIL");
    EXPECT_EQ(text("BrightUnifNote1"), "");
    EXPECT_EQ(text("BrightUnifNote2"), "");
    EXPECT_EQ(text("BrightUnifCenter_Gy"), "N.A.");
    EXPECT_EQ(text("BrightUnifNote1_Gy"), "Note: The ref. is the brightest value");
    EXPECT_EQ(text("BrightUnifPF_Gy"), "PASS");
    EXPECT_EQ(back("BrightUnifPF_Gy"), iso::kReportPass);
    EXPECT_EQ(text("BrightUnifNote1_DkGy"), "");
    EXPECT_EQ(text("BrightUnifUR_DkGy"), "100%");
    EXPECT_EQ(text("BrightUnifPF_DkGy"), "N.A.");
    EXPECT_EQ(back("BrightUnifPF_DkGy"), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(text("BrightUnifNote2_DkGy"), "");
    EXPECT_EQ(back("ChromaMR"), iso::kReportPass);
    EXPECT_EQ(back("ChromaLL"), iso::kReportFail);
    EXPECT_EQ(text("KelvinCenter"), "6504 K");
    EXPECT_EQ(text("uvRadiusCenter"), ".0123");
    EXPECT_EQ(text("KelvinLR"), "N.A.");
    EXPECT_EQ(text("uvRadiusLR"), "");
    EXPECT_EQ(text("ChromaPF"), "FAIL");
}

TEST_F(IsoMon3x3FillTest, GreyOnlyAndTheTargets) {
    // Grey only: printed, the white verdicts "N.A.".
    measure(1, 0, 100);
    measure(1, 4, 104);
    fill("D50");
    for (const char* v : {"BrightPF", "ChromaPF", "BrightUnifPF", "BrightUnifPF_DkGy"}) {
        EXPECT_EQ(text(v), "N.A.") << v;
        EXPECT_EQ(back(v), QColor(0xC0, 0xC0, 0xC0)) << v;
    }
    EXPECT_EQ(text("BrightUnifPF_Gy"), "PASS");
    EXPECT_EQ(text("KelvinCenter"), "N.A.");
    EXPECT_EQ(text("BrightCenter"), "N.A.");

    measure(0, 0, 100);
    const QColor white(0xFF, 0xFF, 0xFF);
    const struct {
        const char *target, *cct;
        bool marked;
    } targets[] = {{"Goal", "CCT ref.: D65", false},
                   {"D65", "CCT ref.: D65", false},
                   {"D50", "CCT ref.: D50 (NOT D65 as per ISO 3664)", true},
                   {"", "CCT ref.:  (NOT D65 as per ISO 3664)", true}};
    for (const auto& t : targets) {
        fill(t.target);
        EXPECT_EQ(text("ChromaRefCCT"), t.cct) << t.target;
        EXPECT_EQ(text("ChromaRef_uv"), QString(t.cct).replace("CCT ref.:", "u'v' ref.:"));
        // Both reference lines print the marked colour.
        EXPECT_EQ(back("ChromaRefCCT"), t.marked ? iso::kReportMarked : white);
        EXPECT_EQ(back("ChromaRef_uv"), t.marked ? iso::kReportMarked : white);
        EXPECT_EQ(text("ChromaPF"), "PASS");
        EXPECT_EQ(back("ChromaPF"), t.marked ? iso::kReportMarked : iso::kReportPass);
    }
}

// ---- filling the 5 x 5 monitor report ----------------------------------------

class IsoMon5x5FillTest : public IsoFillTest<tools::ISO3664reportMon5x5> {
protected:
    void measure(int k, int p, double de = 0.5, int lumCode = 1, int chromaCode = 1) {
        store.status5x5_Bright(k, p) = 1;
        store.ISO5x5_Bright(k, p) = 150;
        store.ISO5x5_DE00(k, p) = de;
        if (k == 0) {
            store.ISO5x5_PFcode(p, 0) = lumCode;
            store.ISO5x5_PFcode(p, 1) = chromaCode;
            store.ISO5x5_CCT(p) = 6504;
            store.ISO5x5_uv1976(p, 4) = 0.0123;
        }
    }
    void tone(int p, double v) {
        store.status5x5_Tone(p) = 1;
        store.ISO5x5_Tone(p) = v;
    }
    void fill(const char* target = "Goal") {
        fillWith([&](framework::Report&, iso::ReportCells& c) { iso::FillMon5x5Report(c, {&store, QLatin1String(target)}); });
    }
};

TEST_F(IsoMon5x5FillTest, TheLimitsAndTheCentre) {
    const QColor grey(0xC0, 0xC0, 0xC0);
    measure(0, 0, 0);
    measure(0, 12, 4.04);  // R2C1
    measure(0, 13, 4.05);  // R2C3
    measure(0, 1, 1.2, 1, 2);
    store.ISO5x5_Bright(0, 1) = 79.6;
    measure(0, 24, 0.3, 0, 0);
    tone(0, 0);
    tone(12, 0.09949);
    tone(13, 0.0995);
    tone(1, 0.004);
    fill("D50");
    EXPECT_EQ(text("ToneGoal"), "Goal: Deviation from center G/W ratio < 10%");
    EXPECT_EQ(text("ColorGy_Goal1"), "Goal: Color diff. rel. to center <= 4");
    EXPECT_EQ(text("ColorDkGy_Goal2"), "Color difference formula: CIEDE2000");
    EXPECT_EQ(text("ChromaRefCCT"), "CCT ref.: D50 (NOT D65 as per ISO 3664)");
    EXPECT_EQ(back("ChromaRef_uv"), iso::kReportMarked);
    // Luminance: 79.6 as "80" passing by its code; code 0 fails.
    EXPECT_EQ(text("Bright_R0C0"), "80");
    EXPECT_EQ(back("Bright_R0C0"), iso::kReportPass);
    EXPECT_EQ(back("Bright_R4C4"), iso::kReportFail);
    EXPECT_EQ(text("Bright_R0C1"), "N.A.");
    EXPECT_EQ(text("BrightPF"), "FAIL");
    // Colour: 4.04 passes, 4.05 fails; the centre on the pass colour.
    EXPECT_EQ(back("ColorW_R2C1"), iso::kReportPass);
    EXPECT_EQ(text("ColorW_R2C1"), "4.0");
    EXPECT_EQ(back("ColorW_R2C3"), iso::kReportFail);
    EXPECT_EQ(text("ColorW_R2C2"), ".0");
    EXPECT_EQ(back("ColorW_R2C2"), iso::kReportPass);
    EXPECT_EQ(text("BrightUnifPF_W"), "FAIL");
    EXPECT_EQ(text("ColorW_Note1"), "");
    EXPECT_EQ(text("ColorW_Note2"), "");
    EXPECT_EQ(text("BrightUnifPF_Gy"), "N.A.");
    EXPECT_EQ(back("BrightUnifPF_Gy"), grey);
    EXPECT_EQ(text("ColorGy_R0C0"), "N.A.");
    // Chromaticity: code 2 in the pass colour, the verdict fails on code 0.
    EXPECT_EQ(back("Chroma_R0C0"), iso::kReportPass);
    EXPECT_EQ(back("Chroma_R4C4"), iso::kReportFail);
    EXPECT_EQ(text("CCT_R2C2"), "6504 K");
    EXPECT_EQ(text("uv_R2C2"), ".0123");
    EXPECT_EQ(text("CCT_R0C1"), "N.A.");
    EXPECT_EQ(text("uv_R0C1"), "");
    EXPECT_EQ(text("ChromaPF"), "FAIL");
    // Tone: 0.09949 passes, 0.0995 fails; ".4%", ".0%"; the notes empty.
    EXPECT_EQ(text("Tone_R2C2"), ".0%");
    EXPECT_EQ(back("Tone_R2C2"), iso::kReportPass);
    EXPECT_EQ(back("Tone_R2C1"), iso::kReportPass);
    EXPECT_EQ(text("Tone_R2C1"), "9.9%");
    EXPECT_EQ(back("Tone_R2C3"), iso::kReportFail);
    EXPECT_EQ(text("Tone_R0C0"), ".4%");
    EXPECT_EQ(text("Tone_R0C1"), "N.A.");
    EXPECT_EQ(back("Tone_R0C1"), grey);
    EXPECT_EQ(text("ToneUnifPF"), "FAIL");
    EXPECT_EQ(text("Tone_Note1"), "");
}

TEST_F(IsoMon5x5FillTest, CentreUnmeasuredAndOnlyTheCentre) {
    // Only the centre: every verdict passes but the "N.A." of two or more.
    measure(0, 0, 0);
    fill();
    EXPECT_EQ(text("BrightPF"), "PASS");
    EXPECT_EQ(text("ChromaPF"), "PASS");
    EXPECT_EQ(back("ChromaPF"), iso::kReportPass);
    EXPECT_EQ(text("BrightUnifPF_W"), "N.A.");
    EXPECT_EQ(text("ToneUnifPF"), "N.A.");
    EXPECT_EQ(text("Tone_R2C2"), "N.A.");
    EXPECT_EQ(text("Tone_Note1"), "");

    // The grey tone without its centre at one, then two positions.
    store = iso::IsoStore();
    measure(1, 5, 0);
    fill();
    EXPECT_EQ(text("ColorGy_R2C2"), "N.A.");
    EXPECT_EQ(text("ColorGy_Note1"), "");
    EXPECT_EQ(text("BrightUnifPF_Gy"), "N.A.");
    EXPECT_EQ(text("BrightPF"), "N.A.");
    EXPECT_EQ(text("ChromaPF"), "N.A.");
    measure(1, 7, 1.5);
    tone(5, 0);
    tone(7, 0.02);
    fill();
    EXPECT_EQ(text("ColorGy_Note1"), "Note: The ref. is the brightest value");
    EXPECT_EQ(text("BrightUnifPF_Gy"), "PASS");
    EXPECT_EQ(text("Tone_Note1"), "Note: The ref. is the position for the");
    EXPECT_EQ(text("Tone_Note2"), "brightest WHITE with tonality computed");
    EXPECT_EQ(text("ToneUnifPF"), "PASS");
}

// ---- "Print report..." -----------------------------------------------------------

QImage pdfPage(const QString& pdf, int dpi) {
    QProcess p;
    const QString out = pdf + QStringLiteral(".page");
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, out});
    p.waitForFinished(60000);
    return QImage(out + QStringLiteral(".png"));
}

QString pdfInfo(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class IsoPrintTest : public IsoTest {
protected:
    void SetUp() override {
        IsoTest::SetUp();
        GV::PrinterSettings.clear();
    }
    // P2 with a failing upper-left position and the target D65.
    void seedP2() {
        tools::ISO3664& w = iso();
        test(1);
        w.ISO_targetSel().SetListIndex(9);  // "D65"
        ASSERT_EQ(w.ISO_targetSel().Text(), "D65");
        for (int p : {0, 1, 2, 4}) {
            w.ISO_testStatus(1, p) = 1;
            w.ISO_Bright(1, p) = p == 1 ? 300 : 510;
            w.ISO_BrightNorm(1, p) = p == 1 ? 59 : 100;
            w.ISO_CCT(1, p) = 6480;
            w.ISO_uv1976(1, p, 4) = 0.0012;
            w.ISO_PFcode(1, p, 0) = p == 1 ? 0 : 1;
            w.ISO_PFcode(1, p, 1) = 2;
            w.ISO_PFcode(1, p, 2) = 1;
            w.ISO_PFcode(1, p, 3) = 1;
            w.ISO_MI(1, p) = QStringLiteral("B");
        }
        w.ISO_Status(1).SetFillColor(iso::kLightFail);
    }
    void answerForm() {
        modal.steps.push_back([](framework::WindowCore& f) { static_cast<tools::ISO_FormPrint&>(f).OKbutton().Push(); });
    }
    // The next page set-up is confirmed as it opens.
    void confirmPageSetup() {
        pageSetup.answers.push_back(GV::PrinterSettings.isEmpty() ? framework::PrinterSetup().Settings()
                                                                  : GV::PrinterSettings);
    }
    framework::ScopedScriptedPageSetup pageSetup;
    framework::ScopedScriptedPrintDialog print;
    text::ScopedDecimalSeparator point{QLatin1Char('.')};
};

// Nothing measured: the header form comes first and its fields are stored;
// only then does the report say that there is nothing to print.
TEST_F(IsoPrintTest, NoDataShowsTheFormThenTheMessage) {
    modal.steps.push_back([](framework::WindowCore& f) {
        auto& form = static_cast<tools::ISO_FormPrint&>(f);
        form.Field(0).SetText(QStringLiteral("Stored first"));
        form.OKbutton().Push();
    });
    iso().SaveImage().Push();
    EXPECT_EQ(modal.shownTitles, QStringList{"ISO Report data fields"});
    EXPECT_EQ(GV::PrefISO_RptCustomer, "Stored first");
    EXPECT_EQ(texts(), QStringList({"There is no data to print!\nPlease make at least one measurement."}));
    EXPECT_TRUE(pageSetup.openedWith.empty());
    EXPECT_EQ(print.runs, 0);
    EXPECT_TRUE(GV::PrinterSettings.isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

// Either header form closed by its close box, or by Escape from any of its
// fields, cancels the print: nothing is stored, neither the page set-up nor
// the print dialog opens; the next OK prints.
TEST_F(IsoPrintTest, AHeaderFormClosedOrEscapedCancelsThePrint) {
    seedP2();
    GV::PrefISO_RptCustomer = QStringLiteral("Before");
    GV::PrefISO_RptCustLoc = QStringLiteral("Before");
    iso().status3x3_Bright(0, 0) = 1;  // one monitor reading: the monitor form too
    for (const int t : {1, 3}) {
        test(t);
        GV::PrefISO_GridSelect = 0;
        for (const int field : {-1, 0, 3, 6}) {  // -1: the close box
            SCOPED_TRACE(testing::Message() << "test " << t << " field " << field);
            bool closed = false;
            modal.steps.push_back([&closed, field](framework::WindowCore& f) {
                auto& form = dynamic_cast<tools::ISO_ReportForm&>(f);
                test_support::ShowWithFocus(*form.Self(), form.Field(field < 0 ? 0 : field));
                form.Field(field < 0 ? 0 : field).SetText(QStringLiteral("Typed"));
                if (field < 0)
                    form.Self()->close();  // the desktop's close box
                else
                    test_support::KeyToFocus(*form.Self(), Qt::Key_Escape);
                closed = form.Closed() && !form.Self()->isVisible();
            });
            confirmPageSetup();
            print.answers.push_back(true);
            iso().SaveImage().Push();
            EXPECT_TRUE(closed);
            EXPECT_EQ(modal.shownTitles.back(), "ISO Report data fields");
            EXPECT_TRUE(pageSetup.openedWith.empty()) << "no page set-up after a cancelled form";
            EXPECT_EQ(print.runs, 0);
            EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
            EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
            pageSetup.answers.clear();
            print.answers.clear();
        }
    }
    EXPECT_EQ(GV::PrefISO_RptCustomer, "Before");
    EXPECT_EQ(GV::PrefISO_RptCustLoc, "Before");

    // OK goes on to the page set-up and the print.
    test(1);
    answerForm();
    confirmPageSetup();
    print.answers.push_back(true);
    iso().SaveImage().Push();
    EXPECT_EQ(pageSetup.openedWith.size(), 1U);
    EXPECT_EQ(print.runs, 1);
}

TEST_F(IsoPrintTest, PageSetupConfirmedPrintsAndPrintCancelledKeepsTheSettings) {
    seedP2();
    tools::ISO3664& w = iso();
    // Page set-up confirmed as it opens: the page is printed on it.
    const QString letter = QStringLiteral("page=%1;orientation=0;margins=0,0,0,0").arg(int(QPageSize::Letter));
    GV::PrinterSettings = letter;
    answerForm();
    confirmPageSetup();
    print.answers.push_back(true);
    print.pageWidth = 850;  // 100 dpi on Letter
    w.SaveImage().Push();
    EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
    EXPECT_EQ(GV::PrinterSettings, letter);
    EXPECT_EQ(pageSetup.openedWith.back(), letter);
    ASSERT_EQ(print.runs, 1);
    const QImage& page = print.page;
    ASSERT_FALSE(page.isNull());
    const double dpi = page.width() / 8.5;
    // Body 1.25 in down: the failing upper-left brightness cell, the passing
    // centre, an unmeasured grey cell and the marked chromaticity verdict.
    EXPECT_EQ(at(page, 1.12, 1.25 + 0.62, dpi), iso::kReportFail);
    EXPECT_EQ(at(page, 1.72, 1.25 + 1.22, dpi), iso::kReportPass);
    EXPECT_EQ(at(page, 2.32, 1.25 + 1.82, dpi), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(at(page, 1.12, 1.25 + 5.98, dpi), iso::kReportMarked);
    page.save(dir.filePath("p2.png"));

    // Page set-up confirmed, print cancelled: the settings are kept, nothing printed.
    answerForm();
    const QString a4 = QStringLiteral("page=%1;orientation=0;margins=0,0,0,0").arg(int(QPageSize::A4));
    pageSetup.answers.push_back(a4);
    w.SaveImage().Push();
    EXPECT_EQ(GV::PrinterSettings, a4);
    EXPECT_EQ(print.runs, 2);
    EXPECT_TRUE(texts().isEmpty());
    // The next job opens the page set-up with them.
    answerForm();
    w.SaveImage().Push();
    EXPECT_EQ(pageSetup.openedWith.back(), a4);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

// Cancel and Escape end the page set-up alike (the dialog's binding gives
// nothing for both): the print is called off, the settings stay as they were.
TEST_F(IsoPrintTest, APageSetUpCancelledCallsOffThePrint) {
    seedP2();
    const QString letter = QStringLiteral("page=%1;orientation=0;margins=0,0,0,0").arg(int(QPageSize::Letter));
    GV::PrinterSettings = letter;
    answerForm();
    pageSetup.answers.push_back(std::nullopt);
    print.answers.push_back(true);
    print.pdfFiles.push_back(dir.filePath("called-off.pdf"));
    iso().SaveImage().Push();
    EXPECT_EQ(pageSetup.openedWith.size(), 1u);
    EXPECT_EQ(print.runs, 0) << "no print dialog after a cancelled page set-up";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("called-off.pdf")));
    EXPECT_EQ(GV::PrinterSettings, letter);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // The next print opens both dialogs again.
    answerForm();
    confirmPageSetup();
    iso().SaveImage().Push();
    EXPECT_EQ(print.runs, 1);
}

// A PDF that cannot be written: the save's own message with the file's name
// and the system's reason (never the exception box), no file, the old one as
// it was.
TEST_F(IsoPrintTest, APdfThatCannotBeWrittenSaysWhichAndWhy) {
    seedP2();
    tools::ISO3664& w = iso();
    const QString old = dir.filePath("old.pdf");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-old");
    }
    QDir().mkpath(dir.filePath("folder.pdf"));
    // The system's reason first, then the file and what failed: the step
    // of the write, or what the writability test found.
    const auto notSaved = [](int code, const QString& name, int error, const char* what) {
        return qt_error_string(error) + QStringLiteral("\n(EM-%1) The < %2 > file").arg(code).arg(name) +
               QString::fromLatin1(what) + "\nThe data was NOT saved!";
    };
    struct Case {
        const char* name;
        QString path;
        framework::SaveStep step;  // the step the failure seam fails, or Check for none
        int error;
        QString message;
    };
    const Case cases[] = {
        {"a missing folder", dir.filePath("gone/report.pdf"), framework::SaveStep::Check, 0,
         notSaved(34, "report.pdf", ENOENT, " cannot be made: its folder does not exist.")},
        {"over a folder", dir.filePath("folder.pdf"), framework::SaveStep::Check, 0,
         notSaved(34, "folder.pdf", EISDIR, " cannot be written: it is a folder.")},
        {"a read-only place", old, framework::SaveStep::Check, EROFS,
         notSaved(34, "old.pdf", EROFS, " cannot be replaced: its disk takes no changes.")},
        {"a full disk", old, framework::SaveStep::Write, ENOSPC, notSaved(35, "old.pdf", ENOSPC, " could not be written.")},
        {"no file in the folder", old, framework::SaveStep::Open, EACCES,
         notSaved(36, "old.pdf", EACCES, " could not be made in its folder.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        test_support::ScopedWriteFailures failures;
        if (c.error)
            failures.Fail(c.step, c.error);
        answerForm();
        confirmPageSetup();
        print.answers.push_back(true);
        print.pdfFiles.push_back(c.path);
        w.SaveImage().Push();
        EXPECT_EQ(texts(), QStringList{c.message});
        EXPECT_FALSE(QFileInfo(c.path).isFile() && c.path != old);
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "%PDF-old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".saving"), QStringList());
    }
}

TEST_F(IsoPrintTest, PrintsToPdf) {
    seedP2();
    tools::ISO3664& w = iso();
    for (const char* settings : {"", "A4"}) {
        GV::PrinterSettings = QLatin1String(settings) == QLatin1String("A4")
                                  ? QStringLiteral("page=%1;orientation=0;margins=0,0,0,0").arg(int(QPageSize::A4))
                                  : QString();
        const QString pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(settings));
        answerForm();
        confirmPageSetup();
        print.answers.push_back(true);
        print.pdfFiles.push_back(pdf);
        w.SaveImage().Push();
        EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
        const QString info = pdfInfo(pdf);
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".saving"), QStringList());
        const QImage page = pdfPage(pdf, 50);
        ASSERT_FALSE(page.isNull());
        const double dpi = 50;
        EXPECT_EQ(at(page, 1.15, 1.25 + 0.65, dpi), iso::kReportFail);
        EXPECT_EQ(at(page, 1.75, 1.25 + 1.25, dpi), iso::kReportPass);
        EXPECT_EQ(at(page, 2.35, 1.25 + 1.85, dpi), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(at(page, 1.15, 1.25 + 6.0, dpi), iso::kReportMarked);
    }
}

// The key poll rests while the form is up and gets back the mode it had, as
// after the colour-rendering window's reports: a repeating poll repeats
// again, one that something else had rested stays at rest.
TEST_F(IsoPrintTest, MonitorReportWithoutDataShowsTheFormThenTheMessage) {
    for (const Timer::Mode before : {Timer::Mode::Multiple, Timer::Mode::Off}) {
        SCOPED_TRACE(int(before));
        poll().SetRunMode(before);
        test(3);
        GV::PrefISO_GridSelect = 0;
        modal.shownTitles.clear();
        prompt.shown.clear();
        Timer::Mode inForm = Timer::Mode::Multiple;
        modal.steps.push_back([&](framework::WindowCore& f) {
            inForm = poll().RunMode();
            static_cast<tools::ISO_FormMonitor&>(f).OKbutton().Push();
        });
        iso().SaveImage().Push();
        EXPECT_EQ(modal.shownTitles, QStringList{"ISO Report data fields"});
        EXPECT_EQ(texts(), QStringList({"There is no data to print!\nPlease make at least one measurement."}));
        EXPECT_TRUE(pageSetup.openedWith.empty());
        EXPECT_EQ(print.runs, 0);
        EXPECT_TRUE(GV::PrinterSettings.isEmpty());
        EXPECT_EQ(inForm, Timer::Mode::Off);
        EXPECT_EQ(poll().RunMode(), before);
    }
}

TEST_F(IsoPrintTest, Monitor3x3ToPdf) {
    tools::ISO3664& w = iso();
    test(3);
    GV::PrefISO_GridSelect = 0;
    w.ISO_targetSel().SetListIndex(6);  // "D50"
    ASSERT_EQ(w.ISO_targetSel().Text(), "D50");
    for (int p : {0, 1, 2, 3, 4, 5, 6, 7}) {
        w.status3x3_Bright(0, p) = 1;
        w.ISO3x3_Bright(0, p) = p == 1 ? 60 : 150;
        w.ISO3x3_BrightNorm(0, p) = p == 1 ? 40 : 100;
        w.ISO3x3_PFcode(p, 0) = p == 1 ? 0 : 1;
        w.ISO3x3_PFcode(p, 1) = 2;
        w.ISO3x3_CCT(p) = 6504;
    }
    for (const char* paper : {"Letter", "A4"}) {
        const bool a4 = QLatin1String(paper) == QLatin1String("A4");
        GV::PrinterSettings = QStringLiteral("page=%1;orientation=0;margins=0,0,0,0")
                                  .arg(int(a4 ? QPageSize::A4 : QPageSize::Letter));
        const QString pdf = dir.filePath(QStringLiteral("monitor3x3_%1.pdf").arg(paper));
        modal.steps.push_back(
            [](framework::WindowCore& f) { static_cast<tools::ISO_FormMonitor&>(f).OKbutton().Push(); });
        confirmPageSetup();
        print.answers.push_back(true);
        print.pdfFiles.push_back(pdf);
        w.SaveImage().Push();
        EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
        const QString info = pdfInfo(pdf);
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        EXPECT_TRUE(info.contains(a4 ? "(A4)" : "(letter)")) << info.toStdString();
        const QImage page = pdfPage(pdf, 50);
        ASSERT_FALSE(page.isNull());
        // The failing upper-left and passing centre luminance, the unmeasured
        // lower-right one, the marked chromaticity verdict.
        EXPECT_EQ(at(page, 1.15, 1.25 + 0.65, 50), iso::kReportFail);
        EXPECT_EQ(at(page, 1.75, 1.25 + 1.25, 50), iso::kReportPass);
        EXPECT_EQ(at(page, 2.35, 1.25 + 1.85, 50), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(at(page, 5.30, 1.25 + 2.50, 50), iso::kReportMarked);
    }
}

TEST_F(IsoPrintTest, Monitor5x5ToPdf) {
    tools::ISO3664& w = iso();
    test(3);
    GV::PrefISO_GridSelect = 1;
    w.ISO_targetSel().SetListIndex(6);  // "D50"
    for (int p = 0; p <= 23; ++p) {
        w.status5x5_Bright(0, p) = 1;
        w.ISO5x5_Bright(0, p) = p == 1 ? 60 : 150;
        w.ISO5x5_PFcode(p, 0) = p == 1 ? 0 : 1;
        w.ISO5x5_PFcode(p, 1) = 2;
        w.ISO5x5_CCT(p) = 6504;
        w.ISO5x5_DE00(0, p) = 0.5;
    }
    for (const char* paper : {"Letter", "A4"}) {
        const bool a4 = QLatin1String(paper) == QLatin1String("A4");
        GV::PrinterSettings = QStringLiteral("page=%1;orientation=0;margins=0,0,0,0")
                                  .arg(int(a4 ? QPageSize::A4 : QPageSize::Letter));
        const QString pdf = dir.filePath(QStringLiteral("monitor5x5_%1.pdf").arg(paper));
        modal.steps.push_back(
            [](framework::WindowCore& f) { static_cast<tools::ISO_FormMonitor&>(f).OKbutton().Push(); });
        confirmPageSetup();
        print.answers.push_back(true);
        print.pdfFiles.push_back(pdf);
        w.SaveImage().Push();
        EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
        const QString info = pdfInfo(pdf);
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        const QImage page = pdfPage(pdf, 50);
        ASSERT_FALSE(page.isNull());
        // Body 1.0 in down: the failing R0C0 and passing R2C2 luminance, the
        // unmeasured R4C4, the marked chromaticity verdict.
        EXPECT_EQ(at(page, 0.45, 1.0 + 0.7, 50), iso::kReportFail);
        EXPECT_EQ(at(page, 1.25, 1.0 + 1.5, 50), iso::kReportPass);
        EXPECT_EQ(at(page, 2.1, 1.0 + 2.35, 50), QColor(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(at(page, 3.50, 1.0 + 2.74, 50), iso::kReportMarked);
        page.save(QStringLiteral("/tmp/monitor5x5_%1.png").arg(paper));
    }
}

// The printed reports lie within the page set-up's margins, scaled down
// where the space they leave is smaller than the layout: read back from the
// PDF, nothing is drawn outside the margins, and the report is there. The
// margins leave the width the tighter side, or the height (deep top and
// bottom margins, narrow left and right ones).
TEST_F(IsoPrintTest, EveryReportLiesWithinThePageSetUpsMargins) {
    seedP2();
    tools::ISO3664& w = iso();
    for (int p = 0; p <= 23; ++p) {
        w.status5x5_Bright(0, p) = 1;
        w.ISO5x5_Bright(0, p) = 150;
        w.ISO5x5_PFcode(p, 0) = 1;
        w.ISO5x5_CCT(p) = 6504;
    }
    for (int p = 0; p <= 7; ++p) {
        w.status3x3_Bright(0, p) = 1;
        w.ISO3x3_Bright(0, p) = 150;
        w.ISO3x3_BrightNorm(0, p) = 100;
        w.ISO3x3_PFcode(p, 0) = 1;
        w.ISO3x3_CCT(p) = 6504;
    }
    const struct {
        double left, top, right, bottom;  // mm
    } margins[] = {{0, 0, 0, 0}, {30, 30, 30, 30}, {50, 50, 50, 50}, {100, 80, 3.53, 3.53}, {5, 100, 5, 100}};
    const struct {
        int test, grid;
        const char* name;
    } reports[] = {{1, 0, "full"}, {3, 0, "mon3x3"}, {3, 1, "mon5x5"}};
    const double dpi = 40, mm = dpi / 25.4;
    for (const auto& r : reports)
        for (const auto& m : margins) {
            const QString name = QStringLiteral("%1_%2_%3.pdf").arg(QLatin1String(r.name)).arg(m.left).arg(m.top);
            SCOPED_TRACE(name.toStdString());
            test(r.test);
            GV::PrefISO_GridSelect = r.grid;
            GV::PrinterSettings = QStringLiteral("page=%1;orientation=0;margins=%2,%3,%4,%5")
                                      .arg(int(QPageSize::A4))
                                      .arg(m.left)
                                      .arg(m.top)
                                      .arg(m.right)
                                      .arg(m.bottom);
            modal.steps.push_back([](framework::WindowCore& f) {
                dynamic_cast<tools::ISO_ReportForm&>(f).OKbutton().Push();
            });
            confirmPageSetup();
            print.answers.push_back(true);
            const QString pdf = dir.filePath(name);
            print.pdfFiles.push_back(pdf);
            w.SaveImage().Push();
            ASSERT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
            const QImage page = pdfPage(pdf, int(dpi));
            ASSERT_FALSE(page.isNull());
            const test_support::PageInk ink = test_support::InkOfPage(page, m.left, m.top, m.right, m.bottom, mm);
            EXPECT_EQ(ink.outside, 0);
            EXPECT_GT(ink.inside, 2000) << "the report is printed";
        }
}


// Prints and transparencies hold every measured position to 75 % and 125 %
// of the centre, both included: a position just outside either limit fails,
// as the dim corner and the bright spot of a booth do. The window's goal,
// the printed report's goal and the text report say both limits, and their
// lights, cells and marks follow the same verdict.
TEST_F(IsoPrintTest, UniformityLimitsAtTheirEdgesAndWhereTheyAreStated) {
    tools::ISO3664& w = iso();
    // Positions 1 to 8 (the centre at 1000) and whether each passes.
    const struct {
        int percent;
        bool passes;
    } cells[8] = {{74, false}, {75, true}, {125, true}, {126, false},
                  {133, false}, {140, false}, {400, false}, {100, true}};
    const struct {
        int test;
        const char *windowGoal, *reportGoal;
    } tests[] = {
        {0, "Goal: 1m x 1m: 75-125%", "Goal: Up to 1m x 1m: 75% to 125% of center"},
        {1, "Goal: 1m x 1m: 75-125%", "Goal: Up to 1m x 1m: 75% to 125% of center"},
        {2, "Goal: 75% to 125%", "Goal: 75% to 125% of center"},
    };
    const auto cellName = iso::Named("BrightUnif");
    for (const auto& t : tests) {
        SCOPED_TRACE(t.test);
        test(t.test);
        w.ISO_testStatus(t.test, 0) = 1;
        w.ISO_Bright(t.test, 0) = 1000;
        for (int p = 1; p <= 8; ++p) {
            w.ISO_testStatus(t.test, p) = 1;
            w.ISO_Bright(t.test, p) = 10.0 * cells[p - 1].percent;
        }
        w.ISO_unifComp();
        w.ISO_PassFail_Unif(t.test);
        EXPECT_EQ(w.ISOspecText(6).Text(), t.windowGoal);

        tools::ISO3664reportFull report;
        iso::ReportCells reportCells(report);
        iso::FillFullReport(report, reportCells, w.fullReportSnapshot());
        const auto label = [&](const QString& name) -> framework::report::ReportLabel& {
            return report.Item<framework::report::ReportLabel>(name);
        };
        EXPECT_EQ(label(QStringLiteral("BrightUnifGoal1")).Text, t.reportGoal);
        EXPECT_EQ(label(QStringLiteral("BrightUnifPF")).Text, "FAIL");

        const QString text = iso::export_BU_P1P2T1(w.textReportSnapshot());
        EXPECT_TRUE(text.contains(
            "Tested: \tP from 75% to 125% of the center, rounded to whole per cent (both included), F below 75% or "
            "above 125%\n\n"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Overall Brightness Uniformity P/F: \tFAIL"));

        for (int p = 1; p <= 8; ++p) {
            const auto& c = cells[p - 1];
            SCOPED_TRACE(c.percent);
            EXPECT_EQ(w.ISOunifText(p).Text(), QString::number(c.percent) + "%");
            EXPECT_EQ(w.ISO_Status(p).FillColor(), c.passes ? iso::kLightPass : iso::kLightFail);
            EXPECT_EQ(label(cellName(p)).Text, QString::number(c.percent) + "%");
            EXPECT_EQ(label(cellName(p)).BackColor, c.passes ? iso::kReportPass : iso::kReportFail);
            EXPECT_TRUE(text.contains(QStringLiteral("\t%1%/%2").arg(c.percent).arg(c.passes ? "P" : "F"))) << text.toStdString();
        }
    }
    // With the edges alone the verdict passes everywhere.
    for (int p : {1, 4, 5, 6, 7})
        w.ISO_Bright(2, p) = 1000;
    w.ISO_unifComp();
    w.ISO_PassFail_Unif(2);
    tools::ISO3664reportFull report;
    iso::ReportCells reportCells(report);
    iso::FillFullReport(report, reportCells, w.fullReportSnapshot());
    EXPECT_EQ(report.Item<framework::report::ReportLabel>(QStringLiteral("BrightUnifPF")).Text, "PASS");
    EXPECT_TRUE(iso::export_BU_P1P2T1(w.textReportSnapshot()).contains("Overall Brightness Uniformity P/F: \tPASS"));
}


// The verdict takes each position's percentage as it is shown, rounded to a
// whole number: 74.5 % reads "75%" and passes, 125.4 % reads "125%" and
// passes, 74.4 % and 125.5 % fail. The window's goal, the printed report
// and the text report say the limits are taken so.
TEST_F(IsoPrintTest, UniformityIsJudgedOnThePercentageRoundedToAWholeNumber) {
    tools::ISO3664& w = iso();
    const struct {
        double tenths;  // the position's brightness, the centre at 1000
        const char* shown;
        bool passes;
    } cells[8] = {{745.01, "75%", true},   {744.9, "74%", false},  {1254.9, "125%", true}, {1255.01, "126%", false},
                  {749.6, "75%", true},    {1250.4, "125%", true}, {1000, "100%", true},   {744.99, "74%", false}};
    test(0);
    w.ISO_testStatus(0, 0) = 1;
    w.ISO_Bright(0, 0) = 1000;
    for (int p = 1; p <= 8; ++p) {
        w.ISO_testStatus(0, p) = 1;
        w.ISO_Bright(0, p) = cells[p - 1].tenths;
    }
    w.ISO_unifComp();
    w.ISO_PassFail_Unif(0);
    tools::ISO3664reportFull report;
    iso::ReportCells reportCells(report);
    iso::FillFullReport(report, reportCells, w.fullReportSnapshot());
    const auto label = [&](const QString& name) -> framework::report::ReportLabel& {
        return report.Item<framework::report::ReportLabel>(name);
    };
    const auto cellName = iso::Named("BrightUnif");
    const QString text = iso::export_BU_P1P2T1(w.textReportSnapshot());
    for (int p = 1; p <= 8; ++p) {
        const auto& c = cells[p - 1];
        SCOPED_TRACE(c.tenths);
        EXPECT_EQ(w.ISOunifText(p).Text(), c.shown);
        EXPECT_EQ(w.ISO_Status(p).FillColor(), c.passes ? iso::kLightPass : iso::kLightFail);
        EXPECT_EQ(label(cellName(p)).Text, c.shown);
        EXPECT_EQ(label(cellName(p)).BackColor, c.passes ? iso::kReportPass : iso::kReportFail);
        EXPECT_TRUE(text.contains(QStringLiteral("\t%1/%2").arg(c.shown, c.passes ? "P" : "F"))) << text.toStdString();
    }
    EXPECT_EQ(w.ISOspecText(6).HelpTag(),
              "Each position: 75% to 125% of the center, rounded to whole per cent (both included)");
    EXPECT_EQ(label(QStringLiteral("BrightUnifNote1")).Text, "Note: Percentages rounded to whole per cent");
    EXPECT_TRUE(text.contains("Tested: \tP from 75% to 125% of the center, rounded to whole per cent"));
    // Without the centre the brightest position is the reference, and the
    // note says both.
    w.ISO_testStatus(0, 0) = 0;
    w.ISO_unifComp();
    w.ISO_PassFail_Unif(0);
    tools::ISO3664reportFull again;
    iso::ReportCells againCells(again);
    iso::FillFullReport(again, againCells, w.fullReportSnapshot());
    EXPECT_EQ(again.Item<framework::report::ReportLabel>(QStringLiteral("BrightUnifNote1")).Text,
              "Note: Ref. the brightest value; whole per cent");
}

}  // namespace

}  // namespace iso_test
