// The pictures of the ISO 3664+ window and their positions: the u'v' target
// plot, the 3 x 3 and 5 x 5 monitor grids with their mouse choice, tone and
// view radios, the refresh of a grid position and the grid selection.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/fonts.h"
#include "framework/named_colours.h"
#include "shell/main_window_host.h"
#include "tools/iso3664/iso_window.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

using namespace framework::colours;

// A box outline of w x h pixels at (x, y), one pixel wide.
void box(QPainter& g, const QColor& c, int x, int y, int w, int h) {
    g.setPen(QPen(c, 1));
    // A brush left set by an earlier shape would fill the rectangle and cover what the outline
    // surrounds.
    g.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect paints one pixel more than the width and height it is given,
    // so a 9 x 9 box passes 8 and 8.
    g.drawRect(x, y, w - 1, h - 1);
}

void line(QPainter& g, const QColor& c, int x1, int y1, int x2, int y2) {
    g.setPen(QPen(c, 1));
    g.drawLine(x1, y1, x2, y2);
}

// The colours of a grid by the selected tone: background, lines and passing
// text, failing text, the text of a cell without a value.
struct Scheme {
    QColor back, text, fail, none;
};

// The backgrounds match kToneColours, so a grid stands on the grey it reports. The red for failing
// text darkens on mid grey and lightens on dark grey to stay readable. A tone other than 0 or 1
// gets the dark scheme.
Scheme schemeOf(int tone) {
    if (tone == 0)
        return {kWhite, kBlack, kRed, kBlack};
    if (tone == 1)
        return {QColor(147, 147, 147), kBlack, QColor(143, 0, 0), kBlack};
    return {QColor(83, 83, 83), kWhite, QColor(255, 63, 63), kWhite};
}

// The patch tones as the marks show them.
const QColor kToneColours[3] = {QColor(255, 255, 255), QColor(147, 147, 147), QColor(83, 83, 83)};

// A cell's text centred at 28 on its baseline 21.
void cellText(QPainter& g, int r, int c, const QString& s, const QColor& colour, bool bold) {
    QFont f = ProgramFont(QStringLiteral("SmallSystem"), 0, bold);
    g.setFont(f);
    const int w = QFontMetrics(f).horizontalAdvance(s);
    g.setPen(colour);
    // Cells repeat every 56 pixels across and 53 down. Only the centring offset is truncated: a
    // text 31 pixels wide starts at 28 - 15.5 = 12.5, so 12 pixels into its cell.
    g.drawText(56 * c + static_cast<int>(28 - w / 2.0), 53 * r + 21, s);
}

// A cell's text in the scheme's colours: bold when it fails, and a passing
// value bold in the centre cell.
template <class Cell>
void drawCell(QPainter& g, int r, int c, const Cell& cell, const Scheme& s, bool centre) {
    if (!cell.measured)
        cellText(g, r, c, cell.text, s.none, false);
    else
        cellText(g, r, c, cell.text, cell.fails ? s.fail : s.text, cell.fails || centre);
}

// The area of a grid cell on its canvas inside the three pixels the
// current position's red frame takes, so that the keyboard's mark of the
// cell shows beside that frame.
QRect cellArea(int r, int c) { return QRect(56 * c + 3, 53 * r + 3, 51, 48); }

// A 9 x 9 patch at (x, y) in the tone's colour. Two nested outlines, green once measured and
// yellow before, leave 5 x 5 pixels of the tone visible; the black outline lies one pixel outside,
// so a mark takes 11 x 11 in all.
void mark(QPainter& g, int x, int y, int tone, bool measured) {
    g.fillRect(x, y, 9, 9, kToneColours[tone]);
    box(g, measured ? kGreen : kYellow, x, y, 9, 9);
    box(g, measured ? kGreen : kYellow, x + 1, y + 1, 7, 7);
    box(g, kBlack, x - 1, y - 1, 11, 11);
}

// Three nested outlines make a frame three pixels thick. The outermost is 57 x 54, one more than
// the cell pitch, so it covers the grid lines on all four sides. What remains inside is 51 x 48,
// the size cellArea returns; change the two together.
void frameCell(QPainter& g, int r, int c) {
    box(g, kRed, 56 * c, 53 * r, 57, 54);
    box(g, kRed, 56 * c + 1, 53 * r + 1, 55, 52);
    box(g, kRed, 56 * c + 2, 53 * r + 2, 53, 50);
}

// The count is of lines, one more than the cells in a row. For five cells the last lines fall at 5
// * 56 = 280 and 5 * 53 = 265, the last pixels of the 281 x 266 canvas.
void grid(QPainter& g, const Scheme& s, int lines, int width, int height) {
    g.fillRect(0, 0, width, height, s.back);
    for (int i = 0; i < lines; ++i) {
        line(g, s.text, 0, 53 * i, width - 1, 53 * i);
        line(g, s.text, 56 * i, 0, 56 * i, height - 1);
    }
}

}  // namespace

// ---- the u'v' target plot ---------------------------------------------------------

void ISO3664::ISO_can_Paint(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing, false);
    // The canvas is 153 x 153, so pixel 76 is its middle in both directions.
    const QPointF C(76, 76);
    g.setPen(QPen(kBlack, 1));
    g.setBrush(kRed);
    g.drawEllipse(C, 66, 66);
    g.setPen(Qt::NoPen);
    g.setBrush(kGreen);
    g.drawEllipse(C, 33, 33);
    line(g, kBlack, 1, 76, 151, 76);
    line(g, kBlack, 76, 1, 76, 151);
    // Diamonds toward red, green and blue.
    const double uc = ISO_uvCenter(0), vc = ISO_uvCenter(1);
    auto diamond = [&g](QPointF centre, const QColor& fill) {
        QPolygonF d;
        d << centre + QPointF(-5, 0) << centre + QPointF(0, 5) << centre + QPointF(5, 0) << centre + QPointF(0, -5);
        g.setPen(QPen(kBlack, 1));
        g.setBrush(fill);
        g.drawPolygon(d);
    };
    // Each diamond sits 72 pixels from the middle, in the direction from the target centre to that
    // primary. v' grows upward while y grows downward, hence the minus before the sine. For a
    // centre of (0.2, 0.47), red gives atan(0.0426 / 0.3828), about 6.4 degrees, and lands near
    // (147.6, 68).
    double a = std::atan((0.5126 - vc) / (0.5828 - uc));
    diamond(QPointF(76 + 72 * std::cos(a), 76 - 72 * std::sin(a)), kRed);
    // Green lies to the left of the centre, so the u' difference is turned round to keep the
    // angle's cosine side positive, and the x offset is subtracted instead.
    a = std::atan((0.582 - vc) / (uc - 0.0269));
    diamond(QPointF(76 - 72 * std::cos(a), 76 - 72 * std::sin(a)), kGreen);
    // Blue is measured from the downward axis, not the horizontal one, so sine and cosine change
    // places. The same centre gives about 7.5 degrees and a diamond near (85.4, 147.4).
    a = std::atan((0.2535 - uc) / (vc - 0.0625));
    diamond(QPointF(76 + 72 * std::sin(a), 76 + 72 * std::cos(a)), QColor(60, 60, 255));
    // Axis labels.
    g.setFont(ProgramFont(GV::fontGrScale.isEmpty() ? QStringLiteral("SmallSystem") : GV::fontGrScale, GV::FS_GrScale,
                          GV::FW_GrScale));
    g.setPen(kBlack);
    g.drawText(80, 9, QStringLiteral("v'"));
    g.drawText(143, ISO_targetSel().ListIndex() < 3 ? 93 : 87, QStringLiteral("u'"));
    // The current position's offset.
    const int t = ISO_test;
    const bool grid5 = GV::PrefISO_GridSelect == 1;
    // Stays null when the current position has no reading, and then the target is drawn without a
    // marker. Otherwise it points at the first of five consecutive values, of which the marker
    // uses the last three, so those values must stay adjacent in memory.
    const double* uv = nullptr;
    if (t < 3) {
        if (ISO_testStatus(t, ISO3x3_position))
            uv = &ISO_uv1976(t, ISO3x3_position, 0);
    } else if (grid5) {
        if (white5x5(ISO5x5_position))
            uv = &ISO5x5_uv1976(ISO5x5_position, 0);
    } else if (white3x3(ISO3x3_position)) {
        uv = &ISO3x3_uv1976(ISO3x3_position, 0);
    }
    if (!uv)
        return;
    const iso::PlotMarker m = iso::MarkerOf(uv[2], uv[3], uv[4], t >= 3);
    g.setPen(m.rim ? QPen(kRed, 2) : QPen(kBlack, 1));
    g.setBrush(m.fill);
    // The marker's size is a diameter, while drawEllipse takes radii.
    g.drawEllipse(QPointF(m.x, m.y), m.size / 2.0, m.size / 2.0);
}

// ---- the 5 x 5 grid ----------------------------------------------------------------

void ISO3664::ColorTone_Canvas_Paint(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing, false);
    Canvas& canvas = ColorTone_Canvas();
    const int tone = toneOf5x5();
    const Scheme s = schemeOf(tone);
    grid(g, s, 6, canvas.Width(), canvas.Height());
    const bool colourView = ColorTone_TestSel(0).Value();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // Readings are kept by position number, not by row and column, so each cell is
            // translated before its status is looked up.
            const int p = iso::IndexFromRC(r, c, 25);
            drawCell(g, r, c, cell5x5(r, c), s, r == 2 && c == 2);
            if (colourView) {
                for (int k = 0; k < 3; ++k)
                    mark(g, 56 * c + 37 - 13 * k, 53 * r + 33, k, status5x5_Bright(k, p) != 0);
            } else {
                // The tone view compares grey with white, so only those two marks are drawn, grey
                // at 11 and white at 37, with a slash between them to read as a ratio.
                for (int k = 0; k < 2; ++k)
                    mark(g, 56 * c + 37 - 26 * k, 53 * r + 33, k, status5x5_Bright(k, p) != 0);
                line(g, kBlack, 56 * c + 24, 53 * r + 42, 56 * c + 32, 53 * r + 32);
            }
        }
    int r = 0, c = 0;
    iso::RCfromIndex(ISO5x5_position, 25, r, c);
    // Drawn after all cells, because the frame lies over grid lines shared with the neighbours.
    frameCell(g, r, c);
}

// The colour view needs a reading of the selected tone, the tone view the position's tone result.
// The limits follow the one-decimal display: 4.04 reads 4.0 and passes, 4.06 reads 4.1 and fails;
// 0.0994 reads 9.9% and passes, 0.0996 reads 10.0% and fails.
ISO3664::GridCell ISO3664::cell5x5(int r, int c) const {
    const int p = iso::IndexFromRC(r, c, 25);
    const int tone = toneOf5x5();
    const bool colourView = ColorTone_TestSel(0).Value();
    if (colourView ? status5x5_Bright(tone, p) == 0 : status5x5_Tone(p) == 0)
        return {QStringLiteral("..."), false, false};
    const double v = colourView ? ISO5x5_DE00(tone, p) : ISO5x5_Tone(p);
    return {colourView ? text::Format(v, u"#.0") : text::Format(100 * v, u"#.0") + QStringLiteral("%"), true,
            colourView ? v >= 4.05 : v >= 0.0995};
}

void ISO3664::ColorTone_Canvas_MouseUp(int x, int y) {
    Canvas& canvas = ColorTone_Canvas();
    // A release outside the canvas chooses nothing.
    if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height())
        return;
    // The closing grid line belongs to the last cell: y = 265 gives 265 / 53 = 5, which is cut
    // back to row 4.
    const int row = std::min(static_cast<int>(std::floor(y / 53.0)), 4);
    const int column = std::min(static_cast<int>(std::floor(x / 56.0)), 4);
    const int p = iso::IndexFromRC(row, column, 25);
    // During a take-all run, another cell redirects the run and leaves ISO5x5_position unset here.
    // ISO_TFposition is assigned before the update call. A click on the run's own position falls
    // through to the ordinary choice.
    if (ISO_TFmode > 0 && p != ISO_TFposition) {
        ISO_TFposition = p;
        ISO_TakeAllUpdate(1);
        return;
    }
    ISO5x5_position = p;
    ISO5x5_Refresh();
}

void ISO3664::ColorTone_ToneSel_Action(int) { ISO_PassFail_Unif(ISO_test); }

void ISO3664::ColorTone_TestSel_Action(int i) {
    if (i == 0) {
        ColorTone_specText().SetText(QStringLiteral("Goal (Color): DE00 <= 4 relative to center"));
        ColorTone_ToneSel(2).SetEnabled(true);
    } else {
        ColorTone_specText().SetText(QStringLiteral("Goal (Tone): Deviation from center G/W ratio < 10%"));
        // The tone view has no dark grey, so a dark-grey choice moves to grey before its radio is
        // disabled; otherwise a disabled radio would stay selected.
        if (ColorTone_ToneSel(2).Value())
            ColorTone_ToneSel(1).SetValue(true);
        ColorTone_ToneSel(2).SetEnabled(false);
    }
    ISO_PassFail_Unif(ISO_test);
}

void ISO3664::ISO5x5_Refresh() {
    const int p = ISO5x5_position;
    // The fields show the white reading, tone 0, whichever tone the grid displays.
    showGridPosition(white5x5(p), ISO5x5_Bright(0, p), ISO5x5_CCT(p), ISO5x5_uv1976(p, 4));
    ISO_PassFail(ISO_test, ISO5x5_position);
}

// The result fields of a monitor position: its white reading, or nothing.
void ISO3664::showGridPosition(bool white, double luminance, int cct, double offset) {
    if (white) {
        ISOdataBox(0).SetText(text::Format(luminance, u"#") + QStringLiteral(" cd/m2"));
        ISOdataBox(1).SetText(text::Format(cct, u"#") + QStringLiteral(" K"));
        ISOdataBox(2).SetText(text::Format(offset, u"#.000"));
    } else {
        emptyResults(4);
        // Only the index column is emptied; the sample names in column 0 stay.
        for (int r = 0; r < 8; ++r)
            ISO_CRI_list().SetCell(r, 1, QString());
        ISOdataBox(5).SetText(QString());
    }
    // Needed in both cases, since the plot's marker belongs to the current position and must
    // vanish when that has no reading.
    refreshPlot();
}

// ---- the 3 x 3 grid ----------------------------------------------------------------

void ISO3664::MonitorBU_Canvas_Paint(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing, false);
    Canvas& canvas = MonitorBU_Canvas();
    const int tone = toneOf3x3();
    const Scheme s = schemeOf(tone);
    grid(g, s, 4, canvas.Width(), canvas.Height());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int p = iso::IndexFromRC(r, c, 9);
            drawCell(g, r, c, cell3x3(r, c), s, r == 1 && c == 1);
            for (int k = 0; k < 3; ++k)
                mark(g, 56 * c + 37 - 13 * k, 53 * r + 33, k, status3x3_Bright(k, p) != 0);
        }
    int r = 0, c = 0;
    iso::RCfromIndex(ISO3x3_position, 9, r, c);
    frameCell(g, r, c);
}

// The per cent is a whole number and both limits pass: 90 and 110 are good, 89 and 111 fail.
ISO3664::GridCell ISO3664::cell3x3(int r, int c) const {
    const int p = iso::IndexFromRC(r, c, 9);
    const int tone = toneOf3x3();
    if (!status3x3_Bright(tone, p))
        return {QStringLiteral("..."), false, false};
    const int v = ISO3x3_BrightNorm(tone, p);
    return {text::Format(v, u"#") + QStringLiteral("%"), true, v < 90 || v > 110};
}

void ISO3664::MonitorBU_Canvas_MouseUp(int x, int y) {
    Canvas& canvas = MonitorBU_Canvas();
    if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height())
        return;
    // As in the larger grid, the closing line counts as the last cell: y = 159 gives 3, cut back
    // to 2.
    const int row = std::min(static_cast<int>(std::floor(y / 53.0)), 2);
    const int column = std::min(static_cast<int>(std::floor(x / 56.0)), 2);
    const int p = iso::IndexFromRC(row, column, 9);
    if (ISO_TFmode > 0 && p != ISO_TFposition) {
        ISO_TFposition = p;
        ISO_TakeAllUpdate(1);
        return;
    }
    ISO3x3_position = p;
    ISO3x3_Refresh();
}

void ISO3664::MonitorBU_ToneSel_Action(int) { ISO_PassFail_Unif(ISO_test); }

void ISO3664::ISO3x3_Refresh() {
    const int p = ISO3x3_position;
    showGridPosition(white3x3(p), ISO3x3_Bright(0, p), ISO3x3_CCT(p), ISO3x3_uv1976(p, 4));
    ISO_PassFail(ISO_test, ISO3x3_position);
}

// ---- the result grids by keys ------------------------------------------------------

framework::CellGrid ISO3664::monitorCells(bool five) {
    const int n = five ? 5 : 3;
    // A cell without a value copies empty, as the booth's per cents do.
    return {n, n, cellArea, [this, five](int r, int c) {
                // Uses the same cell functions as the painting, so the copied text agrees with the
                // picture. The lambda holds this window's pointer, so the returned grid must not
                // outlive the window.
                const GridCell cell = five ? cell5x5(r, c) : cell3x3(r, c);
                return cell.measured ? cell.text : QString();
            }};
}

framework::CellGrid ISO3664::unifCells() {
    // A position's cell holds its per cent above its light and radio, in
    // the group's coordinates.
    const auto area = [this](int r, int c) {
        const int p = iso::IndexFromRC(r, c, 9);
        const GroupBox& g = ISO_unifGroup();
        const auto inGroup = [&g](const ControlBase& x) {
            return QRect(x.Left() - g.Left(), x.Top() - g.Top(), x.Width(), x.Height());
        };
        // Left and Top are window coordinates even inside a group, hence the subtraction above.
        // With the form's layout, position 1 has its label at (15, 42) and its radio at (38, 58);
        // together they span 40 x 36, and the margin makes that 44 x 40 at (13, 40).
        return (inGroup(ISOunifText(p)) | inGroup(ISO_posSel(p))).adjusted(-2, -2, 2, 2);
    };
    return {3, 3, area, [this](int r, int c) { return ISOunifText(iso::IndexFromRC(r, c, 9)).Text(); }};
}

// ---- the grid selection -------------------------------------------------------------

void ISO3664::ISO_gridSel_Open(int) {
    // Only the radios follow the stored grid here; the test selector lays
    // the groups out when the window opens.
    openingGrid_ = true;
    if (GV::PrefISO_GridSelect == 0)
        ISO_gridSel(0).SetValue(true);
    else if (GV::PrefISO_GridSelect == 1)
        ISO_gridSel(1).SetValue(true);
    openingGrid_ = false;
}

void ISO3664::ISO_gridSel_Action(int a) {
    // Selecting a radio in ISO_gridSel_Open must not run the layout change below.
    if (openingGrid_)
        return;
    // A real change of grid ends a running take-all, whose positions belong to the old grid, and
    // hands back to the main window's polling timer if there is one. The comparison has to come
    // before the preference is overwritten.
    if (ISO_TFmode > 0 && a != GV::PrefISO_GridSelect) {
        ISO_TakeAllReset();
        TimerTakeAll().SetRunMode(Timer::Mode::Off);
        if (Timer* poll = shell::MainWindowHost::get().TimerTools())
            poll->SetRunMode(Timer::Mode::Multiple);
    }
    // Stored before the refresh below, because the target plot reads it to decide which grid's
    // reading to mark.
    GV::PrefISO_GridSelect = a;
    ISO_gridSelGroup().SetLeft(415);
    ISO_gridSelGroup().SetTop(405);
    if (a == 0) {
        // Both monitor groups are moved to the same place, (195, 13), so the other one is hidden
        // before this one is shown.
        ColorTone_Group().SetVisible(false);
        MonitorBU_Group().SetLeft(195);
        MonitorBU_Group().SetTop(13);
        MonitorBU_Group().SetVisible(true);
        ISO3x3_Refresh();
    } else if (a == 1) {
        MonitorBU_Group().SetVisible(false);
        ColorTone_Group().SetLeft(195);
        ColorTone_Group().SetTop(13);
        ColorTone_Group().SetVisible(true);
        ISO5x5_Refresh();
    }
}

}  // namespace tools
