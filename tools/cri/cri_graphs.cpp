// The graphs of the colour-rendering window: the pictures made when first
// read, the refresh that marks every one of them and repaints the canvases in
// a fixed order, the CIELAB range radios, the sample patch
// pictures of CIE 13.3, CQS and CRI2012, and the picking of a sample on them
// with the spectrum graph's reference-source menu.
//
// Graphs are drawn in two stages: a builder draws a whole picture into a
// picture property; a canvas only paints the stored picture. The refresh
// and the opening mark the pictures stale, and each is built when it is
// first read, mostly as its canvas paints.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/picture.h"
#include "tools/cri/cri_menus.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {


// A colour component on the 0..255 scale, rounded and kept in range; a
// value that is not a number is 0.
int channel(double v) {
    if (!std::isfinite(v))
        return v > 0 ? 255 : 0;
    const double r = std::round(v);
    return r < 0 ? 0 : r > 255 ? 255 : static_cast<int>(r);
}

// What distinguishes the three patch pictures.
struct PatchLayout {
    int width, pitch, tick, row1;  // patch width, column pitch, tick length, samples in row 1
    int count;                     // samples drawn
    bool whiteTicksFirst;          // CRI2012: white ticks under the black outline
    const char* heading;           // the suffix after the delta
    int valueOffset;
};

const PatchLayout kCriPatches{45, 48, 10, 8, 15, false, "E*ab", 14};
const PatchLayout kCqsPatches{45, 48, 10, 8, 15, false, "E*ab", 14};
const PatchLayout kCri2012Patches{39, 42, 9, 9, 17, true, "E'", 13};

enum class PatchSet { Cri, Cqs, Cri2012 };

// The sample's name and the x offset of it in its column.
std::pair<QString, int> patchName(PatchSet set, int s) {
    const int n = s + 1;
    switch (set) {
    case PatchSet::Cri:
        if (s == 14)
            return {QStringLiteral("Source"), 6};
        return {(n <= 9 ? QStringLiteral("TCS0") : QStringLiteral("TCS")) + QString::number(n), 7};
    case PatchSet::Cqs: return {QStringLiteral("VS") + QString::number(n), n >= 10 ? 11 : 13};
    case PatchSet::Cri2012: return {QStringLiteral("HL") + QString::number(n), n >= 10 ? 9 : 11};
    }
    return {};
}

}  // namespace

// ---- the patch pictures --------------------------------------------------------

namespace {

void buildPatches(PatchSet set, const PatchLayout& L, int canvasW, int canvasH, const tessara::Array3<double>& rgb,
                    const tessara::Array2<QString>& clip, const double* deltaE, cri::LazyPicture& property) {
    Picture pict(canvasW, canvasH);
    try {
        Graphics& g = pict.Graphics();
        g.SetPenWidth(1);
        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("SmallSystem"));
        g.SetTextSize(0);
        const int tops[] = {20, 146};
        auto place = [&](int s, int& x, int& y0) {
            const bool second = s >= L.row1;
            const int k = second ? s - L.row1 : s;
            x = 30 + k * L.pitch;
            y0 = tops[second ? 1 : 0];
        };
        for (int s = 0; s < L.count; ++s) {
            int x, y0;
            place(s, x, y0);
            for (int side = 0; side < 2; ++side) {
                g.SetForeColor(QColor(channel(rgb(side, 0, s)), channel(rgb(side, 1, s)), channel(rgb(side, 2, s))));
                g.FillRect(x, y0 + 45 * side, L.width, 45);
            }
            // Black marks where the patch is light (the CIE picture's TCS10,
            // TCS13 and the source).
            const bool black = set == PatchSet::Cri && (s == 9 || s == 12 || s == 14);
            g.SetForeColor(black ? QColor(Qt::black) : QColor(Qt::white));
            g.DrawString(clip(0, s), x + 3, y0 + 42);
            g.DrawString(clip(1, s), x + 3, y0 + 87);
        }
        for (int s = 0; s < L.count; ++s) {
            int x, y0;
            place(s, x, y0);
            const int y = y0 + 45;
            auto ticks = [&](const QColor& c) {
                g.SetForeColor(c);
                g.DrawLine(x, y, x + L.tick, y);
                g.DrawLine(x + L.width - 1, y, x + L.width - 1 - L.tick, y);
            };
            if (L.whiteTicksFirst)
                ticks(Qt::white);
            g.SetForeColor(Qt::black);
            g.DrawRect(x, y0, L.width, 91);
            if (!L.whiteTicksFirst)
                ticks(Qt::black);
        }
        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(9);
        g.SetBold(false);
        for (int s = 0; s < L.count; ++s) {
            int x, y0;
            place(s, x, y0);
            const auto [name, offset] = patchName(set, s);
            g.DrawString(name, x + offset, y0 - 3);
        }
        g.SetBold(true);
        for (int y0 : tops) {
            g.DrawString(QStringLiteral("Ref."), 5, y0 + 0.3 * 91);
            g.DrawString(QStringLiteral("Test"), 5, y0 + 0.8 * 91);
        }
        g.SetTextSize(10);
        g.SetBold(false);
        for (int y0 : tops) {
            // The delta of the difference heading, drawn as the letter itself.
            g.DrawString(QString(QChar(0x0394)), 3, y0 + 91 + 11);
            g.DrawString(QString::fromLatin1(L.heading), 9, y0 + 91 + 11);
        }
        for (int s = 0; s < L.count; ++s) {
            int x, y0;
            place(s, x, y0);
            g.DrawString(text::Format(deltaE[s], u"#.0"), x + L.valueOffset, y0 + 91 + 11);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    property = cri::TakeWhiteTransparent(pict);
}

}  // namespace

void CRI::Build_CRI_PatchPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI_PatchCan"));
    buildPatches(PatchSet::Cri, kCriPatches, c.Width(), c.Height(), CRI_RGB, CRI_Clip, CRI_DeltaE.data(),
                 CRI_PatchPict);
}

void CRI::Build_CQS_PatchPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CQS_PatchCan"));
    buildPatches(PatchSet::Cqs, kCqsPatches, c.Width(), c.Height(), CQS_RGB, CQS_Clip, CQS_DeltaE.data(),
                 CQS_PatchPict);
}

void CRI::Build_CRI2012_PatchPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("CRI2012_PatchCan"));
    buildPatches(PatchSet::Cri2012, kCri2012Patches, c.Width(), c.Height(), CRI2012_RGB, CRI2012_Clip,
                 CRI2012_DeltaE.data(), CRI2012_PatchPict);
}

// ---- picking a sample --------------------------------------------------------------

QString CRI::PatchHit(int set, int x, int y) {
    static const struct {
        int width, pitch, row1, row2;
        const char* prefix;
    } grids[] = {{45, 48, 8, 6, "TCS"}, {45, 48, 8, 7, "VS"}, {39, 42, 9, 8, "HL"}};
    const auto& g = grids[set];
    int s = -1;
    auto along = [&](int count) {
        for (int k = 0; k < count; ++k) {
            const int left = 30 + k * g.pitch;
            if (left < x && x < left + g.width)
                return k;
        }
        return -1;
    };
    if (20 < y && y < 111) {
        s = along(g.row1);
    } else if (146 < y && y < 237) {
        const int k = along(g.row2);
        s = k < 0 ? -1 : k + g.row1;
    }
    if (s < 0)
        return {};
    const int n = s + 1;
    if (set == 0 && n <= 9)
        return QStringLiteral("TCS0") + QString::number(n);
    return QString::fromLatin1(g.prefix) + QString::number(n);
}

bool CRI::PatchCan_MouseDown(int set, int x, int y) {
    if (SAMPLES_Number == 0)
        return true;
    RefPatch_Name = PatchHit(set, x, y);
    if (!RefPatch_Name.isEmpty()) {
        const int s = QStringView(RefPatch_Name).mid(set == 0 ? 3 : 2).toInt() - 1;
        const auto& table = set == 0 ? GV::TCS : set == 1 ? GV::VS : GV::HL17;
        for (int i = 0; i <= 70; ++i)
            RefPatch_spectra[static_cast<size_t>(i)] = table(i, s);
    }
    Build_spectrumPict();
    Ctl<Canvas>(QStringLiteral("spectrumCanvas")).Invalidate();
    return false;
}

namespace {

constexpr int kRefRows = int(std::size(cri::kReferenceSources));

}  // namespace

bool CRI::spectrumCanvas_ConstructContextualMenu(MenuItem& base, int, int) {
    const QString& pref = GV::PrefCRI_RefSpectrum;
    // The row of the stored word as it stands (letter case counts), else the first.
    int checked = 0;
    for (int i = 0; i < kRefRows; ++i)
        if (pref == QLatin1String(cri::kReferenceSources[i].stored))
            checked = i;
    for (int i = 0; i < kRefRows; ++i)
        base.Append(menus::Shown(cri::kReferenceSources[i])).checked = i == checked;
    return true;
}

bool CRI::spectrumCanvas_ContextualMenuAction(const MenuItem& item) {
    for (int i = 0; i < kRefRows; ++i)
        if (item.text == QLatin1String(cri::kReferenceSources[i].shown))
            GV::PrefCRI_RefSpectrum = menus::Word(cri::kReferenceSources[i]);
    Build_spectrumPict();
    Ctl<Canvas>(QStringLiteral("spectrumCanvas")).Invalidate();
    return false;
}

// ---- the CIELAB range radios ---------------------------------------------------------

void CRI::CRI_LabButton_Open(int index) {
    if (index == GV::PrefCRI_CIELABgraph)
        Ctl<RadioButton>(QStringLiteral("CRI_LabButton"), index).SetValue(true);
}

void CRI::CRI_LabButton_Action(int index) {
    GV::PrefCRI_CIELABgraph = index;
    // Not before the opening has set up the graphs.
    if (!LabCanvasBack.Exists())
        return;
    Build_CRI_LabPict();
    Ctl<Canvas>(QStringLiteral("CRI_LabCan")).Refresh();
}

// ---- the refresh ---------------------------------------------------------------------

const std::vector<CRI::PictureBuilder>& CRI::pictureBuilders() {
    // The plot backgrounds first: they are marked at the opening only.
    static const std::vector<PictureBuilder> table{
        {&CRI::LabCanvasBack, &CRI::Build_LabCanvasBack},
        {&CRI::JabCanvasBack, &CRI::Build_JabCanvasBack},
        {&CRI::Jab2CanvasBack, &CRI::Build_Jab2CanvasBack},
        {&CRI::CVGcanvasBack, &CRI::Build_CVGcanvasBack},
        {&CRI::spectrumPict, &CRI::Build_spectrumPict},
        {&CRI::CRI_LabPict, &CRI::Build_CRI_LabPict},
        {&CRI::CQS_LabPict, &CRI::Build_CQS_LabPict},
        {&CRI::CRI2012_JabPict, &CRI::Build_CRI2012_JabPict},
        {&CRI::TM3015_JabPict, &CRI::Build_TM3015_JabPict},
        {&CRI::TM3018_JabPict, &CRI::Build_TM3018_JabPict},
        {&CRI::CRI_PatchPict, &CRI::Build_CRI_PatchPict},
        {&CRI::CQS_PatchPict, &CRI::Build_CQS_PatchPict},
        {&CRI::CRI2012_PatchPict, &CRI::Build_CRI2012_PatchPict},
        {&CRI::TM3015_PatchPict, &CRI::Build_TM3015_PatchPict},
        {&CRI::TM3018_PatchPict, &CRI::Build_TM3018_PatchPict},
        {&CRI::CRI_BarPict, &CRI::Build_CRI_BarPict},
        {&CRI::CQS_BarPict, &CRI::Build_CQS_BarPict},
        {&CRI::CRI2012_BarPict, &CRI::Build_CRI2012_BarPict},
        {&CRI::TM3015_BarPict, &CRI::Build_TM3015_BarPict},
        {&CRI::TM3018_BarPict, &CRI::Build_TM3018_BarPict},
        {&CRI::TM3015_BinBarPict, &CRI::Build_TM3015_BinBarPict},
        {&CRI::TM3015_ChromaPict, &CRI::Build_TM3015_ChromaPict},
        {&CRI::TM3015_HuePict, &CRI::Build_TM3015_HuePict},
        {&CRI::TM3018_BinBarPict, &CRI::Build_TM3018_BinBarPict},
        {&CRI::TM3018_ChromaPict, &CRI::Build_TM3018_ChromaPict},
        {&CRI::TM3018_HuePict, &CRI::Build_TM3018_HuePict},
        {&CRI::TM3015_CVGpict, &CRI::Build_TM3015_CVGpict},
        {&CRI::TM3015_RgRfPict, &CRI::Build_TM3015_RgRfPict},
        {&CRI::TM3018_CVGpict, &CRI::Build_TM3018_CVGpict},
        {&CRI::TM3018_RgRfPict, &CRI::Build_TM3018_RgRfPict}};
    return table;
}

namespace {

constexpr size_t kBackgrounds = 4;

}  // namespace

void CRI::bindPictures() {
    for (const PictureBuilder& p : pictureBuilders())
        (this->*p.picture).Bind([this, build = p.build] { buildStale(build); });
}

bool CRI::anyPictureStale() const {
    const auto& table = pictureBuilders();
    for (size_t i = kBackgrounds; i < table.size(); ++i)
        if ((this->*table[i].picture).Stale())
            return true;
    return false;
}

void CRI::keepShownResults() {
    if (!shownResults_ && anyPictureStale())
        shownResults_ = std::make_unique<cri::CriResults>(static_cast<const cri::CriResults&>(*this));
}

void CRI::buildStale(void (CRI::*build)()) {
    if (!shownResults_) {
        (this->*build)();
        return;
    }
    // The results the picture was marked with stand in for the window's
    // while it is drawn, and go back on every way out.
    struct Exchange {
        cri::CriResults& a;
        cri::CriResults& b;
        Exchange(cri::CriResults& x, cri::CriResults& y) : a(x), b(y) { std::swap(a, b); }
        ~Exchange() { std::swap(a, b); }
        Exchange(const Exchange&) = delete;
        Exchange& operator=(const Exchange&) = delete;
    } exchange(*this, *shownResults_);
    (this->*build)();
}

void CRI::BuildStalePictures() {
    for (const PictureBuilder& p : pictureBuilders())
        (void)(this->*p.picture).Image();
}

void CRI::displayGraphsUpdate() {
    // The results as they stand are those every picture shows from now on.
    shownResults_.reset();
    normaliseRefSpectrum();
    displayRGB();
    const auto& table = pictureBuilders();
    for (size_t i = kBackgrounds; i < table.size(); ++i)
        (this->*table[i].picture).MarkStale();
    Ctl<Canvas>(QStringLiteral("spectrumCanvas")).Invalidate();
    for (const char* canvas : {"CRI_LabCan", "CQS_LabCan", "CRI2012_JabCan", "TM3015_JabCan", "CRI_PatchCan",
                               "CQS_PatchCan", "CRI2012_PatchCan", "TM3015_PatchCan", "CRI_BarCan", "CQS_BarCan",
                               "CRI2012_BarCan", "TM3015_BarCan", "TM3015_BinBarCan", "TM3015_CVGcan",
                               "TM3015_RgRfCan"})
        Ctl<Canvas>(QLatin1String(canvas)).Refresh();
}

void CRI::buildAllGraphs() {
    // The spectrum builder normalises its setting; the opening leaves it so
    // whether or not the graph has been drawn yet.
    normaliseRefSpectrum();
    for (const PictureBuilder& p : pictureBuilders())
        (this->*p.picture).MarkStale();
}

}  // namespace tools
