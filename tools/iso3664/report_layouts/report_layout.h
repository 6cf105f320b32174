#pragma once
// The printed ISO 3664+ reports' layouts as data: one row per item in
// creation order, positions and sizes in inches from the top-left corner of
// the item's section. BuildLayout makes the items of a framework::Report
// from such a table, puts the first `headerItems` into the page header and
// the rest into the body (the group's detail section), and leaves the page
// footer empty.

#include "framework/report/report.h"

#include <QColor>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace iso {

enum class ItemKind { Label, Field, Picture, Rectangle };

// A background of none (HasBackColor off) or a colour.
inline constexpr int64_t kNoBack = -1;

struct LayoutItem {
    ItemKind kind;
    const char* name;
    double left, top, width, height;
    double size;         // points (labels and fields)
    int align;           // 0 left, 1 centre, 2 right
    int valign;          // 0 top, 1 middle
    bool bold;
    int64_t back;        // kNoBack, or 0xRRGGBB
    const char* text;    // the design text
    const char* dataField = "";
};

// A label: centred both ways unless told, plain, no background.
constexpr LayoutItem Lbl(const char* name, double l, double t, double w, double h, double size, const char* text,
                         int align = 1, bool bold = false, int64_t back = kNoBack, int valign = 1) {
    return {ItemKind::Label, name, l, t, w, h, size, align, valign, bold, back, text, ""};
}
// A data field: left-aligned, plain, no background.
constexpr LayoutItem Fld(const char* name, const char* field, double l, double t, double w, double h, double size,
                         const char* text) {
    return {ItemKind::Field, name, l, t, w, h, size, 0, 1, false, kNoBack, text, field};
}
constexpr LayoutItem Pic(const char* name, double l, double t, double w, double h) {
    return {ItemKind::Picture, name, l, t, w, h, 0, 0, 0, false, kNoBack, "", ""};
}
// A grey ruler line.
constexpr LayoutItem Rule(const char* name, double l, double t, double w, double h) {
    return {ItemKind::Rectangle, name, l, t, w, h, 0, 0, 0, false, 0xC0C0C0, "", ""};
}

// The shapes the ISO layouts repeat.
inline constexpr int64_t kLayoutGrey = 0xC0C0C0, kLayoutWhite = 0xFFFFFF, kLayoutGreen = 0x00FF00,
                         kLayoutRed = 0xFF0000;
// A 0.55 in result cell on grey; `top` aligns its text to the top.
constexpr LayoutItem Cell(const char* name, double l, double t, double size, bool top = false, bool bold = false) {
    return Lbl(name, l, t, 0.55, 0.55, size, "", 1, bold, kLayoutGrey, top ? 0 : 1);
}
// A read-out line inside a cell.
constexpr LayoutItem Line(const char* name, double l, double t, double size, const char* text) {
    return Lbl(name, l, t, 0.55, 0.16, size, text);
}
// A left-aligned caption line, 11 pt.
constexpr LayoutItem Caption(const char* name, double l, double t, double w, double h, const char* text,
                             int64_t back = kNoBack) {
    return Lbl(name, l, t, w, h, 11, text, 0, false, back);
}
// A reference line on white, 10 units: its longest texts ("CCT ref.: 2856 K
// (NOT D50 as per ISO 3664)") fill a 2.25 in column at that size.
constexpr LayoutItem RefLine(const char* name, double l, double t, double w, const char* text) {
    return Lbl(name, l, t, w, 0.2, 10, text, 0, false, kLayoutWhite);
}
// A bold verdict box, 0.55 x 0.27 in.
constexpr LayoutItem Verdict(const char* name, double l, double t, const char* text, int64_t back) {
    return Lbl(name, l, t, 0.55, 0.27, 16, text, 1, true, back);
}
// A bold 16 pt heading, 0.38 in high.
constexpr LayoutItem Heading(const char* name, double l, double t, double w, const char* text) {
    return Lbl(name, l, t, w, 0.38, 16, text, 1, true);
}

// A 3x3 grid of a layout: its column lefts and row tops.
struct Grid3x3 {
    double cols[3];
    double rows[3];
};

// The nine positions of a 3x3 grid in the layouts' creation order: the
// top-left cell, the centre, then the others row by row.
struct GridSlot {
    const char* suffix;
    int row, column;
};
inline constexpr GridSlot kGridSlots[9] = {{"UL", 0, 0}, {"Center", 1, 1}, {"UM", 0, 1}, {"UR", 0, 2}, {"ML", 1, 0},
                                           {"MR", 1, 2}, {"LL", 2, 0},     {"LM", 2, 1}, {"LR", 2, 2}};

// One of the two read-out lines of a grid's cells: the name prefix, the
// line's top in each row, its size and design text.
struct GridLine {
    const char* prefix;
    double rows[3];
    double size;
    const char* text;
};

// A layout table built in creation order from rows and 3x3 grids.
struct LayoutList {
    std::vector<LayoutItem> items;

    void add(std::initializer_list<LayoutItem> rows) { items.insert(items.end(), rows); }
    // The `Cell`s of the slots first..last-1 (kGridSlots order), named
    // prefix + suffix + postfix; the top-left cell's text at the top where
    // `topFirst`, the centre's bold where `boldCentre`.
    void cells(const char* prefix, const char* postfix, const Grid3x3& grid, double size, int first, int last,
               bool topFirst = false, bool boldCentre = false);
    // The two read-out lines of every cell of a grid with columns `cols`,
    // in the layouts' order: both lines of the top-left cell and of the
    // centre, then the first line of the seven others, then their second.
    void lines(const double (&cols)[3], const GridLine& first, const GridLine& second);
};

struct SectionHeights {
    double header, body, footer;
};

// Builds the report's items, sections and group from the table; the picture
// takes `logo`.
void BuildLayout(framework::Report& report, const std::vector<LayoutItem>& items, int headerItems,
                 SectionHeights heights, const QImage& logo);

// The maker's logo for the page headers (empty when there is none).
QImage ReportLogo();

}  // namespace iso
