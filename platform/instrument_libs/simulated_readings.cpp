#include "platform/instrument_libs/simulated_readings.h"

#include "colour/data/rendering_tables.h"
#include "colour/data/spectral_tables.h"
#include "colour/reference_illuminant.h"
#include "platform/instrument_libs/observer_10nm.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace platform::instrument_libs {

// ---- scenes ---------------------------------------------------------------------------

SimScene SimScene::whiteTile() { return {}; }

SimScene SimScene::light(const Spectrum36& relative, double luminance) {
    SimScene s;
    s.kind = Kind::Light;
    s.spectrum = relative;
    s.luminance = luminance;
    return s;
}

SimScene SimScene::equalEnergyLight(double luminance) {
    Spectrum36 flat;
    flat.fill(1.0);
    return light(flat, luminance);
}

SimScene SimScene::dark() {
    SimScene s;
    s.kind = Kind::Dark;
    return s;
}

SimScene SimScene::nan() {
    SimScene s;
    s.kind = Kind::NaN;
    return s;
}

SimScene SimScene::patch(const Spectrum36& reflectance, std::map<QString, Spectrum36> byCondition) {
    SimScene s;
    s.kind = Kind::Patch;
    s.spectrum = reflectance;
    s.conditions = std::move(byCondition);
    return s;
}

SimScene SimScene::asMeasured(const Spectrum36& values) {
    SimScene s;
    s.kind = Kind::Spectrum;
    s.spectrum = values;
    return s;
}

Spectrum36 TenNanometreBands(const std::vector<double>& values, int interval) {
    Spectrum36 out{};
    if (interval <= 0 || 10 % interval != 0)
        return out;
    const int perBand = 10 / interval;
    const int count = static_cast<int>(values.size());
    for (int i = 0; i < 36; ++i) {
        const int centre = i * perBand;
        double sum = 0.0, weight = 0.0;
        for (int k = 1 - perBand; k < perBand; ++k) {
            const int at = centre + k;
            if (at < 0 || at >= count)
                continue;
            const double w = perBand - std::abs(k);
            sum += w * values[static_cast<size_t>(at)];
            weight += w;
        }
        out[static_cast<size_t>(i)] = weight > 0.0 ? sum / weight : 0.0;
    }
    return out;
}

namespace {

// ---- constructed spectra ----------------------------------------------------------------
// Index i is 380 + 10 i nm.

double nm(size_t i) { return 380.0 + 10.0 * static_cast<double>(i); }

Spectrum36 shaped(const std::function<double(double)>& f) {
    Spectrum36 s{};
    for (size_t i = 0; i < 36; ++i)
        s[i] = f(nm(i));
    return s;
}

double bell(double l, double centre, double width) {
    const double t = (l - centre) / width;
    return std::exp(-t * t);
}
// A smooth step from 0 (well below `centre`) to 1 (well above).
double rise(double l, double centre, double width) { return 1.0 / (1.0 + std::exp(-(l - centre) / width)); }

const char* const kConditions[] = {"M0", "M1", "M2", "M3"};

using Conditions = std::map<QString, Spectrum36>;

// The paper without its brightener, and the brightener's emission: M2 cuts
// the UV and shows none of it, M0 (a tungsten lamp, little UV) about half of
// what M1 (D50 with its UV) shows. M3 is M2 under the polariser.
Conditions brightenedPaper() {
    const Spectrum36 base = shaped([](double l) {
        return 0.885 - 0.30 * bell(l, 380.0, 45.0) + (l > 500.0 ? 0.005 * (l - 500.0) / 230.0 : 0.0);
    });
    const Spectrum36 glow = shaped([](double l) { return bell(l, 445.0, 22.0); });
    Conditions c;
    for (size_t i = 0; i < 36; ++i) {
        c[QStringLiteral("M0")][i] = base[i] + 0.085 * glow[i];
        c[QStringLiteral("M1")][i] = base[i] + 0.170 * glow[i];
        c[QStringLiteral("M2")][i] = base[i];
        c[QStringLiteral("M3")][i] = base[i] - 0.005;
    }
    return c;
}

// Each condition's spectrum through `f`.
Conditions each(const Conditions& from, const std::function<double(size_t, double, bool)>& f) {
    Conditions out;
    for (const auto& [condition, spectrum] : from) {
        const bool m3 = condition == QLatin1String("M3");
        for (size_t i = 0; i < 36; ++i)
            out[condition][i] = f(i, spectrum[i], m3);
    }
    return out;
}

// A print on the paper: the ink's inner transmission (both ways) under the
// surface's own reflection, which the polariser of M3 mostly removes.
double print(double paper, double transmission, bool m3) {
    const double surface = m3 ? 0.003 : 0.015;
    return surface + (paper - surface) * transmission;
}

// Each ink's inner transmission; on the paper the solids read about 1.3
// (cyan, magenta), 0.9 (yellow) and 1.55 (black), Status T.
struct Ink {
    const char* name;
    std::function<double(double)> transmission;
};
const Ink kInks[] = {
    {"cyan", [](double l) { return 0.022 + 0.62 * (1.0 - rise(l, 555.0, 14.0)) * (0.55 + 0.45 * rise(l, 410.0, 15.0)); }},
    {"magenta",
     [](double l) { return 0.022 + 0.85 * rise(l, 605.0, 12.0) + 0.35 * (1.0 - rise(l, 480.0, 12.0)); }},
    {"yellow", [](double l) { return 0.03 + 0.88 * rise(l, 500.0, 11.0); }},
    {"black", [](double l) { return 0.012 + 0.006 * (l - 380.0) / 350.0; }},
};

// A tint of 50 % on the plate, printed with dot gain (Yule-Nielsen, n 1.8,
// 52 % of the area covered; about 65 % by Murray-Davies, Status T).
double tint(double paper, double solid) {
    constexpr double n = 1.8, area = 0.52;
    return std::pow(area * std::pow(solid, 1.0 / n) + (1.0 - area) * std::pow(paper, 1.0 / n), n);
}

SimNamedReading reflectance(const QString& name, const Conditions& c) {
    return {name, SimKind::Reflectance, SimScene::patch(c.at(QStringLiteral("M0")), c)};
}

// An external UV filter as the instrument sees it over a sample: no UV and
// no violet below about 400 nm, 90 % of the light above.
double uvFilter(double l) { return 0.005 + 0.895 * rise(l, 403.0, 5.0); }

// The paper through the filter: no UV reaches the brightener.
Conditions filtered(const Conditions& paper) {
    Conditions out;
    for (const char* condition : kConditions)
        for (size_t i = 0; i < 36; ++i)
            out[QLatin1String(condition)][i] = paper.at(QStringLiteral("M2"))[i] * uvFilter(nm(i));
    return out;
}

void addReflectances(std::vector<SimNamedReading>& t) {
    // The backings and the paper in the order a whiteness check takes them:
    // the white backing, the black one, the white one through the UV filter,
    // then one sheet on the white backing (nearly the stack's reflectance),
    // through the filter and on the black backing (about 90 % of it, a
    // little more in the blue, where the paper scatters more).
    const Conditions paper = brightenedPaper();
    Conditions blackBacking, whiteBacking;
    for (const char* condition : kConditions) {
        blackBacking[QLatin1String(condition)] = shaped([](double l) { return 0.0305 + 0.001 * (l - 380.0) / 350.0; });
        whiteBacking[QLatin1String(condition)] =
            shaped([](double l) { return 0.865 - 0.32 * bell(l, 380.0, 32.0) - 0.004 * (l - 380.0) / 350.0; });
    }
    t.push_back(reflectance(QStringLiteral("white backing"), whiteBacking));
    t.push_back(reflectance(QStringLiteral("black backing"), blackBacking));
    t.push_back(reflectance(QStringLiteral("white backing through the UV filter"),
                            each(whiteBacking, [](size_t i, double r, bool) { return r * uvFilter(nm(i)); })));
    const Conditions onWhite = each(paper, [](size_t, double r, bool) { return r - 0.004; });
    t.push_back(reflectance(QStringLiteral("paper on white backing"), onWhite));
    t.push_back(reflectance(QStringLiteral("paper through the UV filter"), filtered(onWhite)));
    t.push_back(reflectance(QStringLiteral("paper on black backing"), each(onWhite, [](size_t i, double r, bool) {
                                return r * (0.905 - 0.02 * (nm(i) - 380.0) / 350.0);
                            })));
    // The paper on a stack of itself, then the prints on it.
    t.push_back(reflectance(QStringLiteral("brightened paper"), paper));

    for (const Ink& ink : kInks) {
        const Conditions solid = each(paper, [&ink](size_t i, double r, bool m3) {
            return print(r, ink.transmission(nm(i)), m3);
        });
        t.push_back(reflectance(QLatin1String(ink.name) + QStringLiteral(" solid"), solid));
        Conditions half;
        for (const auto& [condition, spectrum] : solid)
            for (size_t i = 0; i < 36; ++i)
                half[condition][i] = tint(paper.at(condition)[i], spectrum[i]);
        t.push_back(reflectance(QLatin1String(ink.name) + QStringLiteral(" tint 50 %"), half));
    }
    // Magenta printed on cyan takes about 85 % of the ink it takes on paper.
    t.push_back(reflectance(QStringLiteral("overprint magenta on cyan"), each(paper, [](size_t i, double r, bool m3) {
                                const double l = nm(i);
                                return print(r, kInks[0].transmission(l) * std::pow(kInks[1].transmission(l), 0.85), m3);
                            })));

    namespace RT = GlobalVariables::RenderingTables;
    for (size_t k = 0; k < RT::kTcs.size(); ++k) {
        Conditions c;
        for (size_t i = 0; i < 36; ++i) {
            const double r = RT::kTcs[k][2 * i];
            for (const char* condition : {"M0", "M1", "M2"})
                c[QLatin1String(condition)][i] = r;
            c[QStringLiteral("M3")][i] = std::max(0.002, (r - 0.012) / (1.0 - 0.012));
        }
        t.push_back(reflectance(QStringLiteral("TCS%1").arg(k + 1, 2, 10, QLatin1Char('0')), c));
    }
}

// ---- lights --------------------------------------------------------------------------

Spectrum36 daylight(double kelvin) {
    Spectrum36 s{};
    GlobalVariables::DaylightSpectrum10nm(GlobalVariables::DaylightAt(kelvin), s);
    return s;
}

struct Lamp {
    const char* name;
    Spectrum36 spectrum;
    double luminance;   // cd/m2 of the lamp's surface or viewer
    double illuminance; // lx where it lights the work
};

std::vector<Lamp> lamps() {
    namespace ST = GlobalVariables::SpectralTables;
    // An early cool-white LED: a blue die and its yellow phosphor (about
    // 4700 K, poor in red).
    const Spectrum36 led = shaped(
        [](double l) { return bell(l, 452.0, 11.0) + 0.62 * bell(l, 565.0, 58.0) + 0.12 * bell(l, 620.0, 40.0); });
    // A current phosphor-converted white LED of about 4000 K: an InGaN die
    // at 450 nm under a broad green-yellow and a red phosphor band (Ra near
    // 85, R9 above 0).
    const Spectrum36 led4000 = shaped(
        [](double l) { return 1.3 * bell(l, 450.0, 12.0) + bell(l, 540.0, 70.0) + bell(l, 615.0, 45.0); });
    return {{"A", ST::IllumA_tabulated, 300.0, 500.0},    {"D50", daylight(5003.0), 1270.0, 2000.0},
            {"D65", daylight(6504.0), 1000.0, 1500.0},    {"F2", ST::IllumF2_10nm, 450.0, 700.0},
            {"F7", ST::IllumF7_10nm, 700.0, 1000.0},      {"F11", ST::IllumF11_10nm, 550.0, 800.0},
            {"LED", led, 900.0, 1200.0},                  {"LED 4000 K", led4000, 900.0, 1200.0}};
}

void addLights(std::vector<SimNamedReading>& t) {
    const std::vector<Lamp> all = lamps();
    for (const Lamp& lamp : all)
        t.push_back({QLatin1String(lamp.name) + QStringLiteral(" emission"), SimKind::Emission,
                     SimScene::light(lamp.spectrum, lamp.luminance)});
    for (const Lamp& lamp : all)
        t.push_back({QLatin1String(lamp.name) + QStringLiteral(" ambient"), SimKind::Ambient,
                     SimScene::light(lamp.spectrum, lamp.illuminance)});
    // A flash lights the work for a moment, at about twice the room's level.
    for (const Lamp& lamp : all)
        t.push_back({QLatin1String(lamp.name) + QStringLiteral(" flash"), SimKind::Flash,
                     SimScene::light(lamp.spectrum, 2.0 * lamp.illuminance)});
}

std::vector<SimNamedReading> buildTable() {
    std::vector<SimNamedReading> t;
    t.push_back({QStringLiteral("white tile"), SimKind::Reflectance, SimScene::whiteTile(), false});
    t.push_back({QStringLiteral("equal-energy light"), SimKind::Emission, SimScene::equalEnergyLight(120.0), false});
    addReflectances(t);
    addLights(t);
    return t;
}

}  // namespace

const std::vector<SimNamedReading>& BuiltInReadings() {
    static const std::vector<SimNamedReading> table = buildTable();
    return table;
}

const SimNamedReading& NamedReading(const QString& name) {
    for (const SimNamedReading& r : BuiltInReadings())
        if (r.name == name)
            return r;
    throw std::out_of_range("no simulated reading of that name");
}

// ---- the display -------------------------------------------------------------------

SimScreenPlace DisplayPlace(const SimDisplayPatch& patch) {
    const int side = patch.cells == 9 ? 3 : patch.cells == 25 ? 5 : 0;
    if (side == 0 || patch.position <= 0 || patch.position >= patch.cells)
        return {};
    // The cells in reading order, the centre left out (it is position 0).
    const int centre = patch.cells / 2;
    const int k = patch.position < centre + 1 ? patch.position - 1 : patch.position;
    const int row = k / side, column = k % side;
    const auto at = [side](int i) { return side == 3 ? 0.25 * (i + 1) : 0.1 + 0.2 * i; };
    return {at(column), at(row)};
}

namespace {

// The panel's map in screen coordinates from its centre: X from -1 at the
// left edge to 1 at the right, Y from -1 at the top to 1 at the bottom.
//
// The white's luminance falls off from a peak a little left of and above
// the centre, faster toward the corners than along the edges' middles (the
// backlight's spread): 84 to 89 % of the centre's at the corner cells of a
// 5x5 grid, the lower right the dimmest.
double whiteFalloff(double X, double Y) {
    const double dx = X + 0.07, dy = Y + 0.05;
    return 1.0 - 0.095 * dx * dx - 0.095 * dy * dy - 0.04 * dx * dx * dy * dy;
}

}  // namespace

SimPanelPoint PanelAt(SimScreenPlace place) {
    const double X = 2.0 * place.x - 1.0, Y = 2.0 * place.y - 1.0;
    SimPanelPoint p;
    p.luminance = whiteFalloff(X, Y) / whiteFalloff(0.0, 0.0);
    // The white point drifts smoothly, by up to about 0.003 at the corners.
    p.du = -0.0001 * X - 0.0013 * Y + 0.0002 * X * Y - 0.0004 * (X * X + Y * Y);
    p.dv = 0.0008 * X + 0.0013 * Y + 0.0008 * X * Y + 0.0006 * (X * X - Y * Y);
    // The tone response differs by region, the grey's more than the dark
    // grey's: the grey darkest toward the lower left.
    p.grey = 0.25 * (1.0 + 0.05 * X - 0.06 * Y + 0.015 * X * Y - 0.02 * (X * X + Y * Y));
    p.darkGrey = 0.05 * (1.0 + 0.02 * X - 0.015 * Y + 0.025 * X * Y - 0.02 * (X * X + Y * Y));
    return p;
}

namespace {

// The panel's light at the primaries' gains: blue, green and red bands, the
// red with a shoulder toward 640 nm.
Spectrum36 panelLight(double blue, double green, double red) {
    return shaped([=](double l) {
        return blue * bell(l, 450.0, 12.0) + green * bell(l, 540.0, 22.0) +
               red * (bell(l, 612.0, 14.0) + 0.25 * bell(l, 640.0, 25.0));
    });
}

// The gains of a white near D65 at the centre.
constexpr double kBlue = 1.0, kGreen = 0.7196, kRed = 0.5936;

// The light whose u'v' is the centre white's moved by (du, dv): the blue
// and red gains solved by Newton's steps, the green kept.
Spectrum36 tintedLight(double du, double dv) {
    static const std::array<double, 2> centre = UvPrime(panelLight(kBlue, kGreen, kRed)).value();
    const std::array<double, 2> goal{centre[0] + du, centre[1] + dv};
    double blue = kBlue, red = kRed;
    for (int step = 0; step < 4; ++step) {
        const std::array<double, 2> at = UvPrime(panelLight(blue, kGreen, red)).value();
        const double eu = goal[0] - at[0], ev = goal[1] - at[1];
        if (std::abs(eu) < 1e-9 && std::abs(ev) < 1e-9)
            break;
        constexpr double h = 1e-4;
        const std::array<double, 2> b = UvPrime(panelLight(blue + h, kGreen, red)).value();
        const std::array<double, 2> r = UvPrime(panelLight(blue, kGreen, red + h)).value();
        const double j00 = (b[0] - at[0]) / h, j10 = (b[1] - at[1]) / h;
        const double j01 = (r[0] - at[0]) / h, j11 = (r[1] - at[1]) / h;
        const double det = j00 * j11 - j01 * j10;
        blue += (j11 * eu - j01 * ev) / det;
        red += (j00 * ev - j10 * eu) / det;
    }
    return panelLight(blue, kGreen, red);
}

}  // namespace

SimScene DisplayScene(const SimDisplayPatch& patch) {
    static constexpr double kWhiteAtCentre = 160.0;
    const SimPanelPoint p = PanelAt(DisplayPlace(patch));
    const int tone = std::clamp(patch.tone, 0, 2);
    const double level = tone == 0 ? 1.0 : tone == 1 ? p.grey : p.darkGrey;
    return SimScene::light(tintedLight(p.du, p.dv), kWhiteAtCentre * p.luminance * level);
}

// ---- the turn -------------------------------------------------------------------------

SimReadingTurn::SimReadingTurn() : readings_(BuiltInReadings()) {}

SimReadingTurn::SimReadingTurn(std::vector<SimNamedReading> anyKind)
    : readings_(std::move(anyKind)), anyKind_(true) {}

std::shared_ptr<SimReadingTurn> SimReadingTurn::builtIn() { return std::make_shared<SimReadingTurn>(); }

const SimNamedReading& SimReadingTurn::next(SimKind kind) {
    static const SimNamedReading none{QString(), kind, SimScene::dark(), false};
    const SimKind key = anyKind_ ? SimKind::Reflectance : kind;
    if (const auto once = once_.find(key); once != once_.end()) {
        const SimNamedReading& r = readings_[once->second];
        once_.erase(once);
        last_ = r.name;
        return r;
    }
    size_t& from = next_[key];
    for (size_t step = 0; step < readings_.size(); ++step) {
        const size_t at = (from + step) % readings_.size();
        const SimNamedReading& r = readings_[at];
        if (anyKind_ || (r.inTurn && r.kind == kind)) {
            from = at + 1;
            last_ = r.name;
            return r;
        }
    }
    last_.clear();
    return none;
}

bool SimReadingTurn::setNext(const QString& name) {
    for (size_t at = 0; at < readings_.size(); ++at) {
        const SimNamedReading& r = readings_[at];
        if (r.name != name)
            continue;
        const SimKind key = anyKind_ ? SimKind::Reflectance : r.kind;
        once_.erase(key);
        if (anyKind_ || r.inTurn)
            next_[key] = at;
        else
            once_[key] = at;
        return true;
    }
    return false;
}

}  // namespace platform::instrument_libs
