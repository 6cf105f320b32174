// The TM-30 shift charts of the colour-rendering window's hue-bin canvas:
// "Chroma Shift by Hue Angle Bin" and "Hue Shift by Hue Angle Bin (rad)"
// per version, on a chosen or automatic span; and the canvas's context menu
// that chooses the chart and the spans.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/picture.h"
#include "tools/cri/cri_menus.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace cri {

// Returns the full height of the axis in percent, twice the limit shown in the menu: setting 0
// gives 80 (+/- 40), a listed setting such as 12 gives 24, and any other value chooses the span
// from the data.
double ChromaSpan(int setting, const tessara::Array2<double>& shift) {
    if (setting == 0)
        return 80;
    for (int s : {4, 8, 12, 16, 20, 40, 60})
        if (setting == s)
            return 2.0 * s;
    double m = 0;
    for (int i = 0; i <= 15; ++i) {
        const double r = std::abs(std::round(shift(1, i)));
        if (r > m)  // a shift that is not a number never counts
            m = r;
    }
    // Takes the smallest step whose half still holds the largest rounded shift: 9 gives 24 (+/-
    // 12), 18 gives 40 (+/- 20). Beyond 40 the span stays at 120.
    return m > 40 ? 120 : m > 20 ? 80 : m > 16 ? 40 : m > 12 ? 32 : m > 8 ? 24 : m > 4 ? 16 : 8;
}

// Works as ChromaSpan does, but in radians, with the settings counted in tenths: 0 gives 1.6 (+/-
// 0.8) and 12 gives 2.4 (+/- 1.2).
double HueSpan(int setting, const tessara::Array2<double>& shift) {
    if (setting == 0)
        return 1.6;
    for (int s : {4, 8, 12, 16})
        if (setting == s)
            return (2.0 * s) / 10;
    double m = 0;
    for (int i = 0; i <= 15; ++i) {
        // Compares in tenths of a radian, the unit of the settings: a shift of 0.52 counts as 5
        // and so leads to a span of 1.6. As in ChromaSpan, NaN fails the comparison below and is
        // passed over.
        const double r = std::abs(std::round(10 * shift(0, i)));
        if (r > m)
            m = r;
    }
    return m > 12 ? 3.2 : m > 8 ? 2.4 : m > 4 ? 1.6 : 0.8;
}

}  // namespace cri

namespace {

int rnd(double v) { return std::clamp(text::RoundToInt32(v), -100000, 100000); }
// Brings a colour component into the 0 to 255 that QColor accepts, dropping the fraction.
int channel(double v) { return std::clamp(text::TruncToInt32(v), 0, 255); }

// Draws one chart for either quantity. `b` is the full axis span in the units of the shift, `row`
// selects the shift (0 hue, 1 chroma), and `hue` only changes the axis labels and the title.
QImage buildShiftChart(int W, int H, double b, const tessara::Array2<double>& shift, int row,
                       const tessara::Array2<double>& rgb, bool hue) {
    Picture pict(W, H);
    try {
        Graphics& g = pict.Graphics();
        const int yB = H - 49;
        // P is the plot height in pixels and a the pixels per unit of shift. With H = 298 and b =
        // 16, P is 200 and a is 12.5, so a shift of 4 makes a bar 50 pixels high.
        const double P = H - 98, a = P / b;
        // The distance of k eighths of the axis in pixels; grid, ticks and labels all use it and
        // therefore line up.
        auto d = [&](int k) { return rnd(k * a * b / 8); };
        // The zero line lies in the middle of the plot, because the axis reaches equally far to
        // both sides.
        const int y0 = yB - rnd((b / 2) * a);
        g.SetForeColor(QColor(192, 192, 192));
        for (int k = 1; k <= 7; ++k)
            g.DrawLine(22, yB - d(k), W - 4, yB - d(k));
        g.SetForeColor(Qt::black);
        g.DrawRect(22, 49, W - 25, H - 97);
        g.DrawLine(22, y0, W - 4, y0);
        for (int k = 1; k <= 7; ++k)
            g.DrawLine(22, yB - d(k), 25, yB - d(k));
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(9);
        g.SetBold(false);
        g.SetItalic(false);
        for (int k = 0; k <= 8; ++k) {
            // The labels run from the top down, from +b/2 at k = 0 to -b/2 at k = 8.
            const double v = b / 2 - k * b / 8;
            QString text;
            int o = 0;
            if (hue) {
                text = text::Format(v, u"-#.0");
                o = v >= 0 ? 0 : 3;
            } else {
                text = text::Format(v, u"-#") + QStringLiteral("%");
                // The offset follows the length of the printed number, so it is chosen from the
                // rounded value: two digits move left by 5, a minus sign with one digit by 3, a
                // minus sign with two by 8.
                const int r = rnd(v);
                o = r >= 10 ? 5 : r >= 0 ? 0 : r > -10 ? 3 : 8;
            }
            g.DrawString(text, 7 - o, 53 + d(k));
        }
        // Bins 1 to 9 have a shorter label than 10 to 16, hence the two starting heights. The step
        // of 13 pixels is that of the bars below.
        for (int i = 0; i <= 15; ++i)
            cri::DrawUpwards(g, QStringLiteral("Bin ") + QString::number(i + 1), 34 + 13 * i, i <= 8 ? H - 36 : H - 34);
        g.SetTextSize(11);
        const QString title = hue ? QStringLiteral("Hue Shift by Hue Angle Bin (rad)")
                                  : QStringLiteral("Chroma Shift by Hue Angle Bin");
        g.DrawString(title, 7 + (W - g.StringWidth(title)) / 2.0, 36.75);
        for (int i = 0; i <= 15; ++i) {
            const double v = shift(row, i);
            if (!std::isfinite(v))
                continue;  // a bin without samples has no shift
            g.SetForeColor(QColor(channel(rgb(0, i)), channel(rgb(1, i)), channel(rgb(2, i))));
            const int x = 27 + 13 * i;
            // Bars leave the zero line itself free: negative ones start one pixel below it and
            // positive ones end one pixel above. A shift that rounds to 0 pixels draws nothing.
            const int n = rnd(v * a);
            if (v < 0 && n != 0)
                g.FillRect(x, y0 + 1, 7, std::abs(n));
            else if (n > 0)
                g.FillRect(x, y0 - n, 7, n);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return cri::TakeWhiteTransparent(pict);
}

}  // namespace

void CRI::Build_TM3015_ChromaPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan"));
    // The scale setting is shared by the two versions, but an automatic span is worked out from
    // each version's own shifts, so the two axes can differ.
    TM3015_ChromaPict = buildShiftChart(c.Width(), c.Height(), cri::ChromaSpan(GV::PrefCRI_ChromaScale, TM3015.HCshift),
                                        TM3015.HCshift, 1, TM3015_RGBbin, false);
}

void CRI::Build_TM3018_ChromaPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan"));
    TM3018_ChromaPict = buildShiftChart(c.Width(), c.Height(), cri::ChromaSpan(GV::PrefCRI_ChromaScale, TM3018.HCshift),
                                        TM3018.HCshift, 1, TM3018_RGBbin, false);
}

void CRI::Build_TM3015_HuePict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan"));
    TM3015_HuePict = buildShiftChart(c.Width(), c.Height(), cri::HueSpan(GV::PrefCRI_HueScale, TM3015.HCshift),
                                     TM3015.HCshift, 0, TM3015_RGBbin, true);
}

void CRI::Build_TM3018_HuePict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan"));
    TM3018_HuePict = buildShiftChart(c.Width(), c.Height(), cri::HueSpan(GV::PrefCRI_HueScale, TM3018.HCshift),
                                     TM3018.HCshift, 0, TM3018_RGBbin, true);
}

// ---- the hue-bin canvas's context menu ------------------------------------------------

namespace {

// The same strings label the menu items and recognise them in the action handler, so the two
// cannot drift apart.
const QString kShowFidelity = menus::Shown(cri::kShowFidelity);
const QString kShowChroma = menus::Shown(cri::kShowChroma);
const QString kShowHue = menus::Shown(cri::kShowHue);

}  // namespace

bool CRI::TM3015_BinBarCan_ConstructContextualMenu(MenuItem& base, int, int) {
    const QString& shown = GV::PrefCRI_HueBinDisplay;
    const bool chroma = shown == QLatin1String(cri::kShowChroma.stored), hue = shown == QLatin1String(cri::kShowHue.stored);
    // A stored word that is neither chroma nor hue counts as the fidelity display, so one of the
    // three items is checked whatever the preference holds.
    base.Append(kShowFidelity).checked = !chroma && !hue;
    base.Append(kShowChroma).checked = chroma;
    base.Append(kShowHue).checked = hue;
    if (chroma || hue) {
        base.AppendSeparator();
        MenuItem& scale = base.Append(chroma ? QStringLiteral("Chroma Scale") : QStringLiteral("Hue Scale"));
        const int value = chroma ? GV::PrefCRI_ChromaScale : GV::PrefCRI_HueScale;
        const std::vector<int> fixed = chroma ? std::vector<int>{4, 8, 12, 16, 20, 40, 60} : std::vector<int>{4, 8, 12, 16};
        // Any value that is neither 0 nor in the fixed list means automatic, matching the
        // fall-through in ChromaSpan and HueSpan. The lists here must therefore agree with the
        // ones there.
        const bool automatic = value != 0 && std::find(fixed.begin(), fixed.end(), value) == fixed.end();
        scale.Append(QStringLiteral("Auto")).checked = automatic;
        for (int f : fixed) {
            // The trailing percent sign is more than decoration: the action handler tells a chroma
            // scale from a hue scale by it. The hue setting 4 reads "+/- 0.4".
            const QString text = chroma ? QStringLiteral("+/- %1%").arg(f)
                                        : QStringLiteral("+/- ") + QString::number(f / 10.0, 'f', 1);
            scale.Append(text).checked = value == f;
        }
        scale.Append(QStringLiteral("Default")).checked = value == 0;
    }
    return true;
}

bool CRI::TM3015_BinBarCan_ContextualMenuAction(const MenuItem& item) {
    const QString& t = item.text;
    bool rebuildChroma = false, rebuildHue = false;
    // "Auto" and "Default" read the same in both scale menus, so the chart currently shown decides
    // which setting they change.
    const bool chromaShown = GV::PrefCRI_HueBinDisplay == QLatin1String(cri::kShowChroma.stored);
    const bool hueShown = GV::PrefCRI_HueBinDisplay == QLatin1String(cri::kShowHue.stored);
    if (t == kShowFidelity) {
        GV::PrefCRI_HueBinDisplay = menus::Word(cri::kShowFidelity);
    } else if (t == kShowChroma) {
        GV::PrefCRI_HueBinDisplay = menus::Word(cri::kShowChroma);
    } else if (t == kShowHue) {
        GV::PrefCRI_HueBinDisplay = menus::Word(cri::kShowHue);
    } else if (t == QLatin1String("Auto") || t == QLatin1String("Default")) {
        // 100 is in neither fixed list and so stands for automatic; 0 is the default span.
        const int v = t == QLatin1String("Auto") ? 100 : 0;
        if (chromaShown) {
            GV::PrefCRI_ChromaScale = v;
            rebuildChroma = true;
        } else if (hueShown) {
            GV::PrefCRI_HueScale = v;
            rebuildHue = true;
        }
    } else if (t.startsWith(QLatin1String("+/- "))) {
        // The number of the item's own text, read with "." whatever the locale.
        QString number = t;
        number.remove(0, 4);
        const bool percent = number.contains(QLatin1Char('%'));
        number.remove(QLatin1Char('%'));
        bool ok = false;
        const double n = number.toDouble(&ok);
        if (ok && percent) {
            GV::PrefCRI_ChromaScale = text::TruncToInt32(n);
            rebuildChroma = true;
        } else if (ok) {
            // Turns the printed radians back into the stored tenths, so "+/- 0.4" gives 4.
            GV::PrefCRI_HueScale = text::TruncToInt32(n * 10);
            rebuildHue = true;
        }
    }
    if (rebuildChroma) {
        // Both versions depend on the changed setting, so both pictures are rebuilt, whichever is
        // on view.
        Build_TM3015_ChromaPict();
        Build_TM3018_ChromaPict();
    }
    if (rebuildHue) {
        Build_TM3015_HuePict();
        Build_TM3018_HuePict();
    }
    // Choosing another display rebuilds no picture but still needs the canvas redrawn.
    Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan")).Invalidate();
    return false;
}

}  // namespace tools
