#pragma once
// A banded report: a page header, a group whose detail section prints once
// per record of a data set, and a page footer, each section a list of items
// (labels, data fields, pictures, rectangles) placed in the report's units
// from the section's top-left corner.
//
// Run(dataset, setup) lays the pages out on the printer's paper (measured
// from its corner): the header at the top of each page, the detail sections
// one below the other, a new page (with its header) before a section that
// would pass the top of the footer, and the footer on the paper's lower
// edge. A section too tall for a fresh page is placed there and cut at the
// footer, so a run always ends. Data fields take their texts from the data
// set as each section is placed.
//
// The pages lie within the page set-up's margins: Print draws what the
// layout puts on the paper where it is when that lies within the margins,
// else moved by the least distance into them, and scaled down, the same for
// every page, where the space within the margins is smaller than it.
//
// Document().Print(painter, device) draws the pages on any paint device at
// the resolution its width gives: positions rounded down and sizes up to
// whole dots, each item cut at its section's edges (not at its own frame,
// so a text wider than its label still prints whole), items in the order
// they were added, a label's background before its text.
//
// Text sizes are in the engine's default font unit (TextUnit 0), the
// program's font pixel: 1/96 inch, three quarters of a point, the unit the
// windows' fonts are sized in and the layouts' frames were drawn for. A size
// becomes whole device pixels at the device's resolution, and the text is
// measured with the font it is drawn with on that device (PageTexts).

#include "framework/report/report_dataset.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace framework {

class PrinterSetup;
class Report;

namespace report {

// The unit of every position and height: 0 device dots, 1 inches, 2 millimetres.
enum class Units { Pixels = 0, Inches = 1, Millimetres = 2 };

// 0 left / top, 1 centre / middle, 2 right / bottom.
enum Align { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };
enum VAlign { AlignTop = 0, AlignMiddle = 1, AlignBottom = 2 };

// Where an item is drawn, in device dots, and the section area it is cut to.
struct ItemFrame {
    double dpu;     // device dots per report unit
    double dpi;     // device dots per inch (text sizes are points)
    double x, y;    // the section's top-left corner on the device
    QRectF section; // the section's area on the device
};

// The engine's default font unit in inches (TextUnit 0).
inline constexpr double kFontUnitInches = 1.0 / 96.0;

class ReportItem {
public:
    explicit ReportItem(QString name) : name_(std::move(name)) {}
    virtual ~ReportItem() = default;
    ReportItem(const ReportItem&) = delete;
    ReportItem& operator=(const ReportItem&) = delete;

    const QString& Name() const { return name_; }
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    // The owning report; it owns its items, an item does not own it.
    Report* OwnerReport = nullptr;

    // The item's frame on the device: the corner rounded down, the size up.
    QRect FrameOn(const ItemFrame& f) const;
    // Draws the item; `text` is the data field's text where there is one.
    virtual void Draw(QPainter& g, const ItemFrame& f, const QString* text) const = 0;

private:
    QString name_;
};

// Where a label's text is drawn on a device: the font at the device's
// resolution, the start of the baseline, the line's box (the advance wide,
// from the font's ascent above the baseline to its descent below) and the
// ink of its glyphs.
struct TextPlacement {
    QFont font;
    QPointF origin;
    QRectF box, ink;
};

class ReportLabel : public ReportItem {
public:
    using ReportItem::ReportItem;
    int TextAlign = AlignLeft;
    int VerticalAlign = AlignTop;
    bool HasBackColor = false;
    QColor BackColor{0xFF, 0xFF, 0xFF};
    QColor TextColor{0, 0, 0};
    double Linespacing = 0;
    bool Multiline = false;
    QString Text;
    bool WordWrap = false;
    QString TextFont = QStringLiteral("Helvetica");
    double TextSize = 12;  // points
    int TextUnit = 0;
    bool Bold = false, Italic = false, Underline = false;

    // The font's size in whole pixels at `dpi` (at least 1).
    int PixelSizeAt(double dpi) const;
    // Where `text` goes in the label's frame on `device`.
    TextPlacement PlaceText(const ItemFrame& f, const QString& text, const QPaintDevice* device) const;
    void Draw(QPainter& g, const ItemFrame& f, const QString* text) const override;
};

// A label whose text comes from the data set's field `DataField` (the
// design Text is only a preview); an empty DataField prints Text.
class ReportField : public ReportLabel {
public:
    using ReportLabel::ReportLabel;
    QString DataField;
    QString OutputFormat;
};

class ReportPicture : public ReportItem {
public:
    using ReportItem::ReportItem;
    int Alignment = 1;  // at its own size in the frame's top-left corner
    QColor BackColor{0xFF, 0xFF, 0xFF};
    QString DataField;
    QImage Image;
    bool Stretch = false;  // scaled to fill the frame, each way on its own

    void Draw(QPainter& g, const ItemFrame& f, const QString* text) const override;
};

class ReportRectangleShape : public ReportItem {
public:
    using ReportItem::ReportItem;
    int BorderWidth = 1;  // device dots, not scaled
    QColor BorderColor{0, 0, 0};
    QColor FillColor{0xFF, 0xFF, 0xFF};

    void Draw(QPainter& g, const ItemFrame& f, const QString* text) const override;
};

class ReportSection {
public:
    explicit ReportSection(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    double Height = 0;
    void AddControl(ReportItem* item) { items_.push_back(item); }
    const std::vector<ReportItem*>& Items() const { return items_; }

private:
    QString name_;
    std::vector<ReportItem*> items_;
};

class ReportGroup {
public:
    explicit ReportGroup(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    void AddDetail(ReportSection* section) { detail_ = section; }
    ReportSection* Detail() const { return detail_; }

private:
    QString name_;
    ReportSection* detail_ = nullptr;
};

// One section placed on a page, with the texts of its data fields.
struct PlacedSection {
    const ReportSection* section = nullptr;
    double top = 0;  // report units from the paper's top edge
    std::map<const ReportItem*, QString> fieldTexts;
};

struct ReportPage {
    std::vector<PlacedSection> sections;
};

// A text as a page prints it: the label, the text (a field's data), the
// label's frame, the line's box and ink and the section's area, in device
// dots.
struct PageText {
    const ReportLabel* label = nullptr;
    QString text;
    QRect frame;
    QRectF box, ink;
    QRectF section;
};

class ReportDocument {
public:
    std::vector<ReportPage> Pages;
    double PageWidth = 0, PageHeight = 0;  // report units
    double UnitsPerInch = 1;
    // Where the pages may print, in report units from the paper's corner:
    // the paper within its margins (empty: the whole paper).
    QRectF Area;

    int PageCount() const { return static_cast<int>(Pages.size()); }
    // Draws the pages on `device` (a printer gets a new page between them;
    // another device shows the first page). The device's width is the
    // paper's width, which gives the resolution.
    void Print(QPainter& g, QPaintDevice& device) const;
    // Draws one page at `dpu` device dots per report unit.
    void PrintPage(QPainter& g, int page, double dpu) const;
    // What the pages draw at `dpu` on `device`, in device dots: the items'
    // frames and the ink of their texts, each cut at its section (empty when
    // nothing is drawn).
    QRectF Drawn(double dpu, const QPaintDevice& device) const;
    // The visible non-empty texts of one page as PrintPage draws them on
    // `device` at `dpu` dots per unit, in drawing order.
    std::vector<PageText> PageTexts(int page, double dpu, const QPaintDevice& device) const;

private:
    // The frame of a placed section at `dpu`.
    ItemFrame frameOf(const PlacedSection& placed, double dpu) const;
};

}  // namespace report

class Report {
public:
    explicit Report(report::Units units = report::Units::Inches) : units_(units) {}
    virtual ~Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    report::Units Units() const { return units_; }
    void AddHeader(report::ReportSection* s) { header_ = s; }
    void AddFooter(report::ReportSection* s) { footer_ = s; }
    void AddGroup(std::unique_ptr<report::ReportGroup> g) { group_ = std::move(g); }
    report::ReportSection* Header() const { return header_; }
    report::ReportSection* Footer() const { return footer_; }
    report::ReportGroup* Group() const { return group_.get(); }

    // The report owns what it makes: items and sections live as long as it.
    template <class T>
    T* Make(const QString& name) {
        auto item = std::make_unique<T>(name);
        T* raw = item.get();
        raw->OwnerReport = this;
        items_.push_back(std::move(item));
        return raw;
    }
    report::ReportSection* MakeSection(const QString& name);

    // The items in creation order, and one by name (NilObjectError when
    // there is none, or it is not of that kind).
    const std::vector<std::unique_ptr<report::ReportItem>>& Items() const { return items_; }
    template <class T>
    T& Item(const QString& name) const {
        T* t = dynamic_cast<T*>(find(name));
        if (!t)
            throwMissing(name);
        return *t;
    }
    const std::vector<std::unique_ptr<report::ReportSection>>& Sections() const { return sections_; }

    // Lays the pages out on the set-up's paper from the data set's records.
    // False when the paper has no size.
    bool Run(ReportDataset& Dataset, const PrinterSetup& setup);
    // Lays the pages out on paper of that size (report units).
    bool Run(ReportDataset& Dataset, double pageWidth, double pageHeight);
    const report::ReportDocument& Document() const { return document_; }

private:
    report::ReportItem* find(const QString& name) const;
    [[noreturn]] static void throwMissing(const QString& name);
    double unitsPerInch() const;

    report::Units units_;
    std::vector<std::unique_ptr<report::ReportItem>> items_;
    std::vector<std::unique_ptr<report::ReportSection>> sections_;
    report::ReportSection* header_ = nullptr;
    report::ReportSection* footer_ = nullptr;
    std::unique_ptr<report::ReportGroup> group_;
    report::ReportDocument document_;
};

}  // namespace framework
