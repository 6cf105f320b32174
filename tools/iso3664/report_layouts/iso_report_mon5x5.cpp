/*
 * Lays out the printed 5 x 5 monitor report as a table of rows and hands that table to BuildLayout
 * when a report object is constructed. build() appends rows to a Builder strictly in creation
 * order, so its run of loops and single rows is itself the definition of that order. The rows hold
 * bare character pointers, so names composed at run time are kept in a static deque. Cells5x5 and
 * CellName5x5 turn a position index into the same row-and-column names, which ties them to the
 * naming in Builder.
 */
#include "tools/iso3664/report_layouts/iso_report_mon5x5.h"

#include <deque>
#include <string>

namespace iso {

namespace {

constexpr int L = 0;  // left-aligned text

// The column lefts of the three columns of grids, and the row tops of the
// upper grids and of the colour uniformity band, as the layout lists them.
constexpr double kLeftCols[5] = {0.38, 0.78, 1.19, 1.59, 2};      // luminance, white
constexpr double kMidCols[5] = {2.75, 3.15, 3.56, 3.96, 4.37};    // chromaticity, grey
constexpr double kRightCols[5] = {5.13, 5.53, 5.93, 6.34, 6.75};  // tone, dark grey
constexpr double kUpperRows[5] = {0.6, 1, 1.41, 1.81, 2.22};
// Each CCT line starts 0.05 in below its cell's top and is 0.12 in high, so in row 0 it ends at
// 0.77, just above the u'v' line at 0.8.
constexpr double kCctRows[5] = {0.65, 1.05, 1.46, 1.86, 2.27};
// About 0.2 in below the cell's top: the line in row 4 ends at 2.42 + 0.12 = 2.54, still inside
// the cell, which ends at 2.22 + 0.38 = 2.6.
constexpr double kUvRows[5] = {0.8, 1.21, 1.61, 2.02, 2.42};
// The last row ends at 6.16 + 0.38 = 6.54, which keeps it clear of the verdict boxes at 6.66.
constexpr double kBandRows[5] = {4.54, 4.95, 5.35, 5.75, 6.16};

// The composed item names, kept as long as the table that points at them
// (a deque never moves its elements).
std::deque<std::string>& Names() {
    // First used while the item table is still being built, so it is complete before the table and
    // destroyed after it; the table's pointers cannot outlive the strings.
    static std::deque<std::string> names;
    return names;
}

struct Builder {
    std::vector<LayoutItem> items;
    // Stores a copy and returns a pointer into it. A growing vector would relocate its strings,
    // and a short string keeps its characters inside the object, so earlier pointers would dangle.
    const char* keep(const std::string& n) {
        Names().push_back(n);
        return Names().back().c_str();
    }
    // Rows and columns count from zero: "Bright_", 2, 3 gives "Bright_R2C3", the form CellName5x5
    // must reproduce.
    static std::string rc(const char* prefix, int r, int c) {
        return std::string(prefix) + "R" + std::to_string(r) + "C" + std::to_string(c);
    }
    // A 0.38 in grid cell on grey.
    void cell(const char* prefix, const double* cols, const double* rows, int r, int c, double size, bool bold) {
        // The column selects the left and the row selects the top; both arrays hold five values,
        // so r and c must stay within 0 to 4.
        items.push_back(Lbl(keep(rc(prefix, r, c)), cols[c], rows[r], 0.38, 0.38, size, "", 1, bold, kLayoutGrey));
    }
    // Shares its columns and width with chroma(), so the line falls within the cell of the same
    // row and column.
    void cctLine(int r, int c) {
        items.push_back(Lbl(keep(rc("CCT_", r, c)), kMidCols[c], kCctRows[r], 0.38, 0.12, 9, "CCT"));
    }
    void uvLine(int r, int c) { items.push_back(Lbl(keep(rc("uv_", r, c)), kMidCols[c], kUvRows[r], 0.38, 0.12, 9, "")); }
    void chroma(int r, int c) { cell("Chroma_", kMidCols, kUpperRows, r, c, 9, false); }
    void add(const LayoutItem& i) { items.push_back(i); }
};

// The positions of rows 0 to 2, columns 0 to 2, after the first two.
constexpr GridCell kInnerRest[7] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

std::vector<LayoutItem> build() {
    Builder b;
    const auto bright = [&](int r, int c) { b.cell("Bright_", kLeftCols, kUpperRows, r, c, 11, false); };
    const auto tone = [&](int r, int c) { b.cell("Tone_", kRightCols, kUpperRows, r, c, 11, r == 2 && c == 2); };
    // The index k means the same block in these four arrays: 0 white, 1 grey, 2 dark grey. They
    // are read in parallel, so their orders must agree.
    const char* const colourPrefix[3] = {"ColorW_", "ColorGy_", "ColorDkGy_"};
    const double* const colourCols[3] = {kLeftCols, kMidCols, kRightCols};
    const auto colour = [&](int k, int r, int c) {
        b.cell(colourPrefix[k], colourCols[k], kBandRows, r, c, 11, r == 2 && c == 2);
    };
    const char* const boxes[3] = {"BrightUnifPF_W", "BrightUnifPF_Gy", "BrightUnifPF_DkGy"};
    // Centres each 0.55 in box under its grid: the white grid spans 0.38 to 2.38 with its middle
    // at 1.38, and 1.1 + 0.275 = 1.375.
    const double boxLefts[3] = {1.1, 3.47, 5.85};
    // The role completes the name: k = 1 with "Goal1" makes "ColorGy_Goal1", placed at the left
    // edge of the grey block.
    const auto line = [&](int k, const char* role, double top, const char* text) {
        b.add(Caption(b.keep(std::string(colourPrefix[k]) + role), colourCols[k][0], top, 2.3, 0.2, text));
    };
    // A colour block's box, first goal line, inner cells and second goal line.
    const auto colourBlockStart = [&](int k) {
        b.add(Verdict(boxes[k], boxLefts[k], 6.66, "FAIL", kLayoutRed));
        line(k, "Goal1", 6.99, "Goal1:");
        colour(k, 0, 0);
        colour(k, 1, 1);
        // Completes rows 0 to 2 of columns 0 to 2; the block's other 16 cells come much later in
        // the order.
        for (const GridCell& g : kInnerRest)
            colour(k, g.row, g.column);
        line(k, "Goal2", 7.19, "Goal2:");
    };

    // Page header.
    b.add(Lbl("Label1", 0.53, 0.6, 6.75, 0.38, 22, "ISO 3664 Test Report:  Color Monitor"));
    // The last header item. The constructor passes 2 as the header count, so a row inserted before
    // this one would push the logo into the body.
    b.add(Pic("Picture2", 2.93, 0.25, 1.75, 0.3));
    // Body 1-17.
    b.add(Heading("Label12", 2.65, 0.2, 2.2, "CCT (kelvin) / u'v' error"));
    b.add(Heading("BrightTitle", 0.38, 0.2, 2, "Brightness"));
    b.add(Caption("Label17", 2.75, 3.05, 2.3, 0.2, "u'v': Chromaticity in CIE 1976 UCS units"));
    // Needs L because Lbl centres by default. Its top of 9 in this early in the table shows that
    // creation order does not follow the order on the page.
    b.add(Lbl("Label10", 4.7, 9, 1, 0.2, 12, "Signature:", L));
    bright(0, 0);
    bright(1, 1);
    b.add(Caption("BrightGoal", 0.38, 3.05, 2.3, 0.2, "Goal:"));
    b.add(Caption("BrightTol", 0.38, 3.25, 2.3, 0.2, "Tolerance:"));
    b.add(Verdict("BrightPF", 1.1, 2.72, "PASS", kLayoutGreen));
    for (const GridCell& g : kInnerRest)
        bright(g.row, g.column);
    // Separates the last colour notes, which end at 7.59 + 0.2 = 7.79, from the data fields
    // starting at 8.
    b.add(Rule("RectangleShape1", 0.2, 7.85, 7.5, 0.03));
    // 18-29: the white colour block's start.
    colourBlockStart(0);
    // 30-60: the chromaticity references, box and inner grid with its lines.
    b.add(RefLine("ChromaRefCCT", 2.75, 3.25, 2.3, "CCT ref.:"));
    b.add(Caption("ChromaTol", 2.75, 3.65, 2.3, 0.2, "Tolerance:"));
    b.add(RefLine("ChromaRef_uv", 2.75, 3.45, 2.3, "u'v' ref.:"));
    b.chroma(0, 0);
    b.chroma(1, 1);
    b.add(Verdict("ChromaPF", 3.48, 2.72, "FAIL", kLayoutRed));
    for (const GridCell& g : kInnerRest)
        b.chroma(g.row, g.column);
    // The corner and the centre get their two read-outs as pairs; the other seven get their CCT
    // lines first and then their u'v' lines.
    b.cctLine(0, 0);
    b.uvLine(0, 0);
    b.cctLine(1, 1);
    b.uvLine(1, 1);
    for (const GridCell& g : kInnerRest)
        b.cctLine(g.row, g.column);
    for (const GridCell& g : kInnerRest)
        b.uvLine(g.row, g.column);
    // 61-64.
    b.add(Fld("FormDateField", "FormDate", 4.7, 8.75, 3, 0.2, 12, "Date / Time: 2010-03-24 / 23:22:55"));
    b.add(Rule("RectangleShape2", 0.2, 0.1, 7.5, 0.03));
    b.add(Fld("FormInstrumentField", "FormInstrument", 0.2, 8.75, 4.45, 0.2, 12,
              "Measuring instrument: Eye-One Pro (S/N: 123456, Filter: undefined)"));
    // The lowest item: 9.35 + 0.25 = 9.6 in is exactly the body height given to BuildLayout, so
    // anything lower needs a taller body.
    b.add(Fld("versionField", "VersionInfo", 0.2, 9.35, 3.28, 0.25, 11, "Zelvarin Tessara Version 2.9 b215"));
    // 65-98: the white notes, the band heading, the grey and dark-grey
    // blocks' starts with their notes, the block headings.
    line(0, "Note2", 7.59, "Note2:");
    line(0, "Note1", 7.39, "Note1:");
    // The background is spelled out only to reach the last argument, which aligns the text to the
    // top.
    b.add(Lbl("Label2", 2.5, 4.03, 2.5, 0.25, 16, "Color uniformity (ISO 12646)", 1, true, kNoBack, 0));
    // Starts at 1 because the white block's start and notes are already in the table; k = 0 would
    // add their names twice.
    for (int k = 1; k < 3; ++k) {
        colourBlockStart(k);
        line(k, "Note2", 7.59, "Note2:");
        line(k, "Note1", 7.39, "Note1:");
    }
    b.add(Lbl("Label14", 2.75, 4.28, 2, 0.25, 16, "Grey (RGB=127)", 1, false, kNoBack, 0));
    b.add(Lbl("Label9", 0.38, 4.28, 2, 0.25, 16, "White (RGB=255)", 1, false, kNoBack, 0));
    b.add(Lbl("Label15", 5.13, 4.28, 2, 0.25, 16, "Dark-Grey (RGB=63)", 1, false, kNoBack, 0));
    // 99-114: the rest of the luminance grid.
    const GridCell outer[16] = {{3, 0}, {4, 0}, {0, 3}, {0, 4}, {1, 3}, {1, 4}, {2, 3}, {2, 4},
                                {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    // With the nine cells added earlier these 16 make 25, with no position twice. The tone grid
    // uses the same list.
    for (const GridCell& g : outer)
        bright(g.row, g.column);
    // 115-132: chromaticity rows 3 and 4 of columns 0 to 2.
    for (int r = 3; r <= 4; ++r) {
        for (int c = 0; c <= 2; ++c)
            b.chroma(r, c);
        for (int c = 0; c <= 2; ++c)
            b.cctLine(r, c);
        for (int c = 0; c <= 2; ++c)
            b.uvLine(r, c);
    }
    // 133-162: chromaticity columns 3 and 4.
    for (int c = 3; c <= 4; ++c) {
        // Rows 0 to 2 go in by kind of item, while rows 3 and 4 below go in cell by cell with both
        // read-outs, so the loops cannot be merged without changing the order.
        for (int r = 0; r <= 2; ++r)
            b.chroma(r, c);
        for (int r = 0; r <= 2; ++r)
            b.cctLine(r, c);
        for (int r = 0; r <= 2; ++r)
            b.uvLine(r, c);
        for (int r = 3; r <= 4; ++r) {
            b.chroma(r, c);
            b.cctLine(r, c);
            b.uvLine(r, c);
        }
    }
    // 163-191: the tone block.
    b.add(Heading("Label80", 4.88, 0.2, 2.5, "Tone uniformity (ISO 12646)"));
    tone(0, 0);
    tone(1, 1);
    b.add(Caption("ToneGoal", 5.13, 3.05, 2.5, 0.2, "Goal:"));
    b.add(Caption("ToneTol", 5.13, 3.25, 2.5, 0.2, "Tolerance:"));
    b.add(Verdict("ToneUnifPF", 5.85, 2.72, "PASS", kLayoutGreen));
    for (const GridCell& g : kInnerRest)
        tone(g.row, g.column);
    for (const GridCell& g : outer)
        tone(g.row, g.column);
    // 192-209: colour rows 3 and 4 of columns 0 to 2, block by block.
    for (int r = 3; r <= 4; ++r)
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c <= 2; ++c)
                colour(k, r, c);
    // 210-239: colour columns 3 and 4.
    const GridCell right[10] = {{1, 3}, {0, 3}, {0, 4}, {1, 4}, {2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}};
    // This list puts R1C3 before R0C3, so `outer` cannot stand in for it. Each block now has 9 + 6
    // + 10 = 25 cells.
    for (int k = 0; k < 3; ++k)
        for (const GridCell& g : right)
            colour(k, g.row, g.column);
    // 240-248.
    b.add(Caption("Tone_Note1", 5.13, 3.45, 2.5, 0.2, "Note1:"));
    b.add(Caption("Tone_Note2", 5.13, 3.65, 2.5, 0.2, "Note2:"));
    b.add(Fld("FormCustLocField", "FormCustLoc", 0.2, 8, 4.4, 0.2, 12, "Customer / Location:"));
    b.add(Fld("FormMonitorField", "FormMonitor", 0.2, 8.25, 4.4, 0.2, 12, "Monitor:"));
    b.add(Fld("FormProfileField", "FormProfile", 0.2, 8.5, 4.4, 0.2, 12, "ICC profile:"));
    b.add(Fld("FormUserNameField", "FormUserName", 0.2, 9, 4.4, 0.2, 12, "Test performed by:"));
    b.add(Fld("FormOSfield", "FormOS", 4.7, 8, 3, 0.2, 12, "OS / Version:"));
    b.add(Fld("FormGraphCardField", "FormGraphCard", 4.7, 8.25, 3, 0.2, 12, "Graphics card:"));
    b.add(Fld("FormResolutionField", "FormResolution", 4.7, 8.5, 3, 0.2, 12, "Res. / Color Depth:"));
    // The copied rows stay valid after the Builder is gone, because their composed names belong to
    // Names() and the rest are literals.
    return b.items;
}

}  // namespace

const std::vector<LayoutItem>& Mon5x5ReportItems() {
    // Built on the first call and shared afterwards, so the composed names are stored once.
    static const std::vector<LayoutItem> items = build();
    return items;
}

const std::array<GridCell, 25>& Cells5x5() {
    // The centre is taken out of its place in the row order and put first: index 11 is R2C0, 12 is
    // R2C1 and 13 is R2C3. From 13 on the index equals 5r + c.
    static const std::array<GridCell, 25> cells{{{2, 2}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2},
                                                  {1, 3}, {1, 4}, {2, 0}, {2, 1}, {2, 3}, {2, 4}, {3, 0}, {3, 1}, {3, 2},
                                                  {3, 3}, {3, 4}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}};
    return cells;
}

QString CellName5x5(const QString& prefix, int position) {
    // at() throws std::out_of_range for 25 and also for -1, which the cast turns into a huge
    // index.
    const GridCell& g = Cells5x5().at(static_cast<size_t>(position));
    // arg() works on the literal before the prefix is joined, so a per cent sign in the prefix is
    // not read as a placeholder. Position 8 with "Bright_" gives "Bright_R1C2".
    return prefix + QStringLiteral("R%1C%2").arg(g.row).arg(g.column);
}

}  // namespace iso

namespace tools {

ISO3664reportMon5x5::ISO3664reportMon5x5() : Report(framework::report::Units::Inches) {
    iso::BuildLayout(*this, iso::Mon5x5ReportItems(), 2, {1.0, 9.6, 0.25}, iso::ReportLogo());
}

}  // namespace tools
