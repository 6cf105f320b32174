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
