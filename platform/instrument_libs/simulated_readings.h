#pragma once
// What the simulated instruments measure: a scene (a white tile, a light, a
// printed patch, ...) and the table of readings they give in turn.
//
// The built-in readings. Every reflectance and the LED and the display are
// constructed here to behave as their real counterparts do; none of them
// is a measurement. The CIE 13.3 samples and the CIE lights come from the
// program's compiled-in reference tables.
// - Reflectance, in this order: the white and the black backing, the white
//   backing through an external UV filter, a white paper with optical
//   brightener on the white backing, through the filter and on the black
//   backing (opacity near 90 %), the paper on a stack of itself ("brightened
//   paper": M1 above M0 above M2 from about 420 to 470 nm), the print
//   solids and a 50 % tint of cyan, magenta, yellow and black on it, the
//   overprint of magenta on cyan, then the CIE 13.3 samples "TCS01" to
//   "TCS14". Each reading holds M0, M1, M2 and M3 (polarised: no surface
//   reflection).
// - Emission (a light's radiance, cd/m2), ambient (illuminance, lx) and
//   flash readings: A, D50, D65, F2, F7, F11, an early cool-white LED
//   ("LED") and a current phosphor-converted one ("LED 4000 K").
// - The display (DisplayScene): the patch the program shows, white, grey or
//   dark grey, read at the place on the screen it stands at from one smooth
//   map of the panel (PanelAt): its luminance falls off toward the edges
//   and corners, its white point drifts and its tone response differs by
//   region, so that a 3x3 and a 5x5 series agree where their cells lie close
//   together and a certificate passes or fails as a real monitor's would.
// - Outside the turn, given only when named: "white tile" (0.9 at every
//   wavelength) and "equal-energy light" (120 cd/m2).

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace platform::instrument_libs {

using Spectrum36 = std::array<double, 36>;

// What the instrument sees when it measures.
struct SimScene {
    enum class Kind { WhiteTile, Light, Dark, NaN, Patch, Spectrum };
    Kind kind = Kind::WhiteTile;
    Spectrum36 spectrum{};   // relative spectral power of a light; a patch's reflectance
    double luminance = 0.0;  // cd/m2 of a light (2-degree observer)
    // A patch's reflectance under a measurement condition ("M0" to "M3")
    // where it differs from `spectrum`.
    std::map<QString, Spectrum36> conditions;

    // A white tile: reflectance 0.9 in the reflectance modes, no light otherwise.
    static SimScene whiteTile();
    // A light of the given relative spectrum, scaled to `luminance` cd/m2.
    static SimScene light(const Spectrum36& relative, double luminance);
    // An equal-energy light of `luminance` cd/m2.
    static SimScene equalEnergyLight(double luminance);
    static SimScene dark();
    static SimScene nan();
    // A printed patch: its own reflectance (0..1) in the reflectance modes,
    // by condition where `byCondition` names one; no light otherwise.
    static SimScene patch(const Spectrum36& reflectance,
                          std::map<QString, Spectrum36> byCondition = {});
    // A spectrum given as it stands in every mode: a reflectance in the
    // reflectance modes, a radiance (mW/nm/m2/sr) otherwise.
    static SimScene asMeasured(const Spectrum36& values);
};

// What an instrument of 10 nm bands reads of a spectrum given from 380 nm at
// `interval` nm (1, 5 or 10) up to 730 nm or beyond: each value at 380, 390,
// ... 730 nm is the mean of the values around it weighted by a triangle 10
// nm wide at each side (at 5 nm 1/4, 1/2, 1/4; at 1 nm (10 - |d|)/100 over
// +-9 nm; 10 nm values as they stand), so that a line between two points
// keeps its power. At the ends the weights of the values given are taken.
Spectrum36 TenNanometreBands(const std::vector<double>& values, int interval);

// The kind of reading a measurement takes.
enum class SimKind { Reflectance, Emission, Ambient, Flash, Monitor };

struct SimNamedReading {
    QString name;
    SimKind kind = SimKind::Reflectance;
    SimScene scene;
    bool inTurn = true;  // false: given only when named
};

// What the program shows on the display that is read: a patch of `tone` (0
// white, 1 grey, 2 dark grey) at `position` of a grid of `cells` (9 or 25;
// position 0 the centre, the others in reading order), or with no grid (0)
// one patch at the centre.
struct SimDisplayPatch {
    int tone = 0;
    int cells = 0;
    int position = 0;
};

// A place on the screen, as fractions of its width and height from its
// top-left corner.
struct SimScreenPlace {
    double x = 0.5, y = 0.5;
};

// The centre of the patch's cell where the program shows it full screen: a
// 3x3 grid's cells at a quarter, a half and three quarters of the width and
// height, a 5x5 grid's at 0.1, 0.3, 0.5, 0.7 and 0.9; the screen's centre
// with no grid or for a position outside it.
SimScreenPlace DisplayPlace(const SimDisplayPatch& patch);

// The simulated display at a place, as one smooth map of the panel: the
// white's luminance relative to the centre's (falling off from near the
// centre to 84-89 % at the corner cells of a 5x5 grid), its white point's
// offset from the centre's in CIE 1976 u'v' (2 degrees; a few thousandths
// at most), and the grey and dark-grey levels as shares of the place's
// white (a quarter and a twentieth at the centre, each varying over the
// panel on its own).
struct SimPanelPoint {
    double luminance = 1.0;
    double du = 0.0, dv = 0.0;
    double grey = 0.25, darkGrey = 0.05;
};
SimPanelPoint PanelAt(SimScreenPlace place);

// The display's light where it shows `patch`: the tone's level of the
// place's white (160 cd/m2 at the centre), in the place's white point (near
// D65 at the centre), from three primaries; every tone of a place in the
// same tint. A place read again reads the same.
SimScene DisplayScene(const SimDisplayPatch& patch);

// The built-in readings, each kind in the order it is given.
const std::vector<SimNamedReading>& BuiltInReadings();
// The built-in reading of that name ("brightened paper", "TCS07", "D65
// emission", "white tile", ...); throws std::out_of_range
// for a name the table does not hold.
const SimNamedReading& NamedReading(const QString& name);

// The choice of the next reading. The built-in turn gives the readings of
// each kind in table order, starting again after the last; a turn of
// spectra (a file's) gives them in order to every kind alike.
class SimReadingTurn {
public:
    SimReadingTurn();  // the built-in readings
    explicit SimReadingTurn(std::vector<SimNamedReading> anyKind);
    static std::shared_ptr<SimReadingTurn> builtIn();

    // The next reading of `kind`; the turn moves on.
    const SimNamedReading& next(SimKind kind);
    // Makes the named reading the next of its kind (of every kind in a turn
    // of spectra): the turn goes on after it, or, for a reading outside the
    // turn, gives it once and goes on where it was. False when the turn
    // holds no reading of that name.
    bool setNext(const QString& name);
    // A turn of spectra (a file's): every kind, the display's too, takes them.
    bool givesEveryKind() const { return anyKind_; }
    // The name of the reading last given ("" before the first).
    const QString& lastName() const { return last_; }
    size_t size() const { return readings_.size(); }

private:
    std::vector<SimNamedReading> readings_;
    bool anyKind_ = false;
    std::map<SimKind, size_t> next_;  // the position to look from, by kind
    std::map<SimKind, size_t> once_;  // a reading outside the turn, named to come next
    QString last_;
};

}  // namespace platform::instrument_libs
