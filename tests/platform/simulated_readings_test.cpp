// The simulated instruments' built-in readings and the turn that chooses
// the next one: what each reading holds (the paper's conditions, the
// backings, the prints, the lights) and how the instruments take them; the
// display's readings are in simulated_display_test.cpp.

#include "colour/cct.h"
#include "colour/data/spectral_tables.h"
#include "colour/global_variables.h"
#include "colour/rendering_cri.h"
#include "colour/resample.h"
#include "platform/instrument_libs/i1pro_sdk.h"
#include "platform/instrument_libs/simulated_instruments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace platform::instrument_libs;

namespace {

namespace ST = GlobalVariables::SpectralTables;

size_t at(int nm) { return static_cast<size_t>((nm - 380) / 10); }

const Spectrum36& condition(const QString& name, const char* m) {
    return NamedReading(name).scene.conditions.at(QLatin1String(m));
}

// Y (D50, 2 degrees) of a reflectance.
double Y(const Spectrum36& r) {
    double y = 0.0;
    for (size_t i = 0; i < 36; ++i)
        y += r[i] * ST::Weights_D50_2[1][i];
    return y;
}

// Mean density of `r` relative to `paper` from `from` to `to` nm.
double density(const Spectrum36& r, const Spectrum36& paper, int from, int to) {
    double sum = 0.0;
    int n = 0;
    for (int l = from; l <= to; l += 10, ++n)
        sum += std::log10(paper[at(l)] / r[at(l)]);
    return sum / n;
}

// A reading taken the way an instrument takes it.
SimReading take(const QString& name, const QString& mode, SimDevice device = SimDevice::i1Pro2()) {
    SimulatedInstruments sim;
    sim.setScatter(false);
    device.scene = NamedReading(name).scene;
    return sim.measure(device, mode);
}

std::array<double, 2> xy(const SimReading& r) {
    const double sum = r.xyz[0] + r.xyz[1] + r.xyz[2];
    return {r.xyz[0] / sum, r.xyz[1] / sum};
}

}  // namespace

TEST(SimulatedReadings, EachKindTakesItsOwnReadingsInTurnAndStartsAgainAfterTheLast) {
    SimReadingTurn turn;
    EXPECT_EQ(turn.next(SimKind::Reflectance).name, QStringLiteral("white backing"));
    EXPECT_EQ(turn.next(SimKind::Emission).name, QStringLiteral("A emission"));
    EXPECT_EQ(turn.next(SimKind::Reflectance).name, QStringLiteral("black backing"));
    EXPECT_EQ(turn.next(SimKind::Ambient).name, QStringLiteral("A ambient"));
    EXPECT_EQ(turn.next(SimKind::Ambient).name, QStringLiteral("D50 ambient"));
    EXPECT_EQ(turn.next(SimKind::Flash).name, QStringLiteral("A flash"));
    EXPECT_EQ(turn.lastName(), QStringLiteral("A flash"));

    // 7 backing and paper readings, 4 solids and 4 tints, an overprint, 14 samples.
    QStringList reflectances{QStringLiteral("black backing")};
    for (int i = 0; i < 28; ++i)
        reflectances << turn.next(SimKind::Reflectance).name;
    EXPECT_EQ(reflectances.last(), QStringLiteral("TCS14"));
    EXPECT_TRUE(reflectances.contains(QStringLiteral("overprint magenta on cyan")));
    EXPECT_FALSE(reflectances.contains(QStringLiteral("white tile")));  // given only when named
    EXPECT_EQ(turn.next(SimKind::Reflectance).name, QStringLiteral("white backing"));

    // Eight lights, then the first again.
    for (int i = 0; i < 7; ++i)
        turn.next(SimKind::Emission);
    EXPECT_EQ(turn.next(SimKind::Emission).name, QStringLiteral("A emission"));
}

// An instrument of 10 nm bands: each band takes the lines within 10 nm of its
// centre in proportion to their distance, and keeps their power.
TEST(SimulatedReadings, TenNanometreBandsShareALineBetweenTheirPoints) {
    const auto line = [](int interval, int nm, double power) {
        std::vector<double> v(static_cast<size_t>(350 / interval + 1), 0.0);
        v[static_cast<size_t>((nm - 380) / interval)] = power;
        return v;
    };
    const struct {
        int interval, nm;
        std::vector<std::pair<int, double>> bands;  // nm, value; every other band 0
    } cases[] = {
        {5, 545, {{540, 0.25}, {550, 0.25}}},       // between two points
        {5, 540, {{540, 0.5}}},                     // on one
        {1, 543, {{540, 0.07}, {550, 0.03}}},       // (10 - |d|) / 100
        {1, 550, {{550, 0.1}}},
        {10, 540, {{540, 1.0}}},                    // as it stands
    };
    for (const auto& c : cases) {
        const Spectrum36 bands = TenNanometreBands(line(c.interval, c.nm, 1.0), c.interval);
        Spectrum36 expected{};
        for (const auto& [nm, value] : c.bands)
            expected[at(nm)] = value;
        for (size_t i = 0; i < 36; ++i)
            EXPECT_NEAR(bands[i], expected[i], 1e-12) << c.interval << " nm data, line at " << c.nm << ", band " << i;
        // The power: the bands' sum by 10 nm is the line's by its interval.
        double sum = 0.0;
        for (double b : bands)
            sum += 10.0 * b;
        EXPECT_NEAR(sum, c.interval, 1e-12) << c.interval << " " << c.nm;
    }
    // At the ends the values there are: a flat 5 nm spectrum stays flat, and
    // a line at 380 nm weighs 2/3 against its one neighbour.
    EXPECT_NEAR(TenNanometreBands(std::vector<double>(71, 0.4), 5)[0], 0.4, 1e-12);
    EXPECT_NEAR(TenNanometreBands(std::vector<double>(71, 0.4), 5)[35], 0.4, 1e-12);
    EXPECT_NEAR(TenNanometreBands(line(5, 380, 1.0), 5)[0], 2.0 / 3.0, 1e-12);
}

TEST(SimulatedReadings, TestsNameTheNextReadingAndTheFlatOnesComeOnceWhenNamed) {
    SimReadingTurn turn;
    ASSERT_TRUE(turn.setNext(QStringLiteral("TCS07")));
    EXPECT_EQ(turn.next(SimKind::Reflectance).name, QStringLiteral("TCS07"));
    EXPECT_EQ(turn.next(SimKind::Reflectance).name, QStringLiteral("TCS08"));
    ASSERT_TRUE(turn.setNext(QStringLiteral("white tile")));
    EXPECT_EQ(turn.next(SimKind::Emission).name, QStringLiteral("A emission"));  // another kind
    EXPECT_EQ(turn.next(SimKind::Reflectance).name, QStringLiteral("white tile"));
    EXPECT_EQ(turn.next(SimKind::Reflectance).name, QStringLiteral("TCS09"));
    EXPECT_FALSE(turn.setNext(QStringLiteral("no such reading")));
    EXPECT_THROW(NamedReading(QStringLiteral("no such reading")), std::out_of_range);

    // The factories' readings are the flat ones of the table.
    EXPECT_FLOAT_EQ(static_cast<float>(take("white tile", "ReflectanceSpot").spectrum[20]), 0.9f);
    const SimReading light = take("equal-energy light", "EmissionSpot", SimDevice::spyderX());
    EXPECT_NEAR(light.xyz[1], 120.0, 1e-9);
    EXPECT_EQ(SimDevice::spyderX().scene.kind, SimScene::Kind::Light);

    // A turn of spectra gives them to every kind alike, in order.
    Spectrum36 one{}, two{};
    one.fill(0.25);
    two.fill(0.5);
    SimReadingTurn file({{QStringLiteral("one"), SimKind::Reflectance, SimScene::asMeasured(one)},
                         {QStringLiteral("two"), SimKind::Reflectance, SimScene::asMeasured(two)}});
    EXPECT_EQ(file.next(SimKind::Reflectance).name, QStringLiteral("one"));
    EXPECT_EQ(file.next(SimKind::Monitor).name, QStringLiteral("two"));
    EXPECT_EQ(file.next(SimKind::Ambient).name, QStringLiteral("one"));
    ASSERT_TRUE(file.setNext(QStringLiteral("two")));
    EXPECT_EQ(file.next(SimKind::Emission).name, QStringLiteral("two"));
}

TEST(SimulatedReadings, TheBrightenedPaperFluorescesUnderM1MoreThanUnderM0AndNotUnderM2) {
    const QString paper = QStringLiteral("brightened paper");
    for (int l = 380; l <= 730; l += 10) {
        const double m0 = condition(paper, "M0")[at(l)], m1 = condition(paper, "M1")[at(l)];
        const double m2 = condition(paper, "M2")[at(l)];
        if (l >= 420 && l <= 470) {
            EXPECT_GT(m1 - m2, 0.04) << l;
            EXPECT_GT(m1, m0) << l;
            EXPECT_GT(m0, m2) << l;
        } else if (l <= 400 || l >= 500) {
            EXPECT_NEAR(m1, m2, 0.005) << l;
        }
        EXPECT_LT(condition(paper, "M3")[at(l)], m2) << l;
    }
    // Opacity near 90 %.
    const double opacity = Y(condition(QStringLiteral("paper on black backing"), "M2")) /
                           Y(condition(QStringLiteral("paper on white backing"), "M2"));
    EXPECT_GT(opacity, 0.88);
    EXPECT_LT(opacity, 0.92);
    // The UV filter: the paper through it as the white backing through it
    // says, without any brightening.
    for (int l = 380; l <= 730; l += 10) {
        const double filter = condition(QStringLiteral("white backing through the UV filter"), "M0")[at(l)] /
                              condition(QStringLiteral("white backing"), "M0")[at(l)];
        EXPECT_NEAR(condition(QStringLiteral("paper through the UV filter"), "M1")[at(l)],
                    filter * condition(QStringLiteral("paper on white backing"), "M2")[at(l)], 1e-12)
            << l;
        if (l <= 390) {
            EXPECT_LT(filter, 0.1) << l;
        } else if (l >= 420) {
            EXPECT_GT(filter, 0.85) << l;
        }
    }
    // The black backing: density about 1.5, flat within 5 %.
    const Spectrum36& black = condition(QStringLiteral("black backing"), "M0");
    double dmin = 9.0, dmax = 0.0, dsum = 0.0;
    for (int l = 400; l <= 700; l += 10) {
        const double d = -std::log10(black[at(l)]);
        dmin = std::min(dmin, d);
        dmax = std::max(dmax, d);
        dsum += d;
    }
    EXPECT_NEAR(dsum / 31.0, 1.5, 0.2);
    EXPECT_LT(100.0 * (dmax - dmin) / (dsum / 31.0), 5.0);
}

TEST(SimulatedReadings, PrintsHaveSolidDensitiesDotAreasAndATrapOfRealPrints) {
    const Spectrum36& paper = condition(QStringLiteral("brightened paper"), "M2");
    // The band each ink absorbs most.
    const struct {
        const char* ink;
        int from, to;
    } bands[] = {{"cyan", 600, 700}, {"magenta", 500, 580}, {"yellow", 400, 480}, {"black", 400, 700}};
    for (const auto& b : bands) {
        const QString ink = QLatin1String(b.ink);
        const double solid = density(condition(ink + QStringLiteral(" solid"), "M2"), paper, b.from, b.to);
        const double tint = density(condition(ink + QStringLiteral(" tint 50 %"), "M2"), paper, b.from, b.to);
        EXPECT_GT(solid, 1.0) << b.ink;
        EXPECT_LT(solid, 2.0) << b.ink;
        // Murray-Davies: a 50 % tint printed with some dot gain.
        const double area = (1.0 - std::pow(10.0, -tint)) / (1.0 - std::pow(10.0, -solid));
        EXPECT_GT(area, 0.5) << b.ink;
        EXPECT_LT(area, 0.8) << b.ink;
        // The polariser removes the surface reflection: the solid reads denser.
        EXPECT_GT(density(condition(ink + QStringLiteral(" solid"), "M3"),
                          condition(QStringLiteral("brightened paper"), "M3"), b.from, b.to),
                  solid + 0.05)
            << b.ink;
    }
    // Preucil's trap of magenta on cyan, in magenta's band.
    const auto green = [&paper](const char* name) {
        return density(condition(QLatin1String(name), "M2"), paper, 500, 580);
    };
    const double trap = (green("overprint magenta on cyan") - green("cyan solid")) / green("magenta solid");
    EXPECT_GT(trap, 0.7);
    EXPECT_LT(trap, 0.95);
}

TEST(SimulatedReadings, LightsHaveTheirChromaticityAndTheirLevel) {
    const struct {
        const char* light;
        double x, y, luminance;
    } cases[] = {{"A", 0.4476, 0.4074, 300.0},   {"D50", 0.3457, 0.3585, 1270.0}, {"D65", 0.3127, 0.3290, 1000.0},
                 {"F2", 0.3721, 0.3751, 450.0},  {"F7", 0.3129, 0.3292, 700.0},   {"F11", 0.3805, 0.3769, 550.0}};
    for (const auto& c : cases) {
        const SimReading r = take(QLatin1String(c.light) + QStringLiteral(" emission"), "EmissionSpot");
        EXPECT_NEAR(r.xyz[1], c.luminance, 1e-6) << c.light;
        EXPECT_NEAR(xy(r)[0], c.x, 0.003) << c.light;
        EXPECT_NEAR(xy(r)[1], c.y, 0.003) << c.light;
        EXPECT_NEAR(take(QLatin1String(c.light) + QStringLiteral(" ambient"), "AmbientLightSpot").xyz[1] /
                        take(QLatin1String(c.light) + QStringLiteral(" flash"), "AmbientLightScan").xyz[1],
                    0.5, 1e-9)
            << c.light;
    }
    // A light seen in a reflectance mode is no patch: the flat tile, as before.
    EXPECT_FLOAT_EQ(static_cast<float>(take("D65 emission", "ReflectanceSpot").spectrum[0]), 0.9f);
}

// The white LEDs as the program's own CCT and CIE 13.3 code judge them: the
// current 4000 K part a lighting engineer qualifies today, beside the early
// cool-white one.
TEST(SimulatedReadings, TheCurrentWhiteLedRendersColoursAsAToday4000KPart) {
    namespace gv = GlobalVariables;
    gv::resetForTests();
    gv::CCTuv = gv::Array<double, 2>(2, 1847);
    colour::FillCCTuvTable(gv::CCTuv);
    gv::load_CRI_TCS();
    const struct {
        const char* light;
        int cctFrom, cctTo;
        double raFrom, raTo, r9From, r9To;
    } cases[] = {{"LED 4000 K emission", 3800, 4200, 80.0, 90.0, 0.0, 60.0},
                 {"LED emission", 4400, 5200, 55.0, 70.0, -100.0, -40.0}};
    for (const auto& c : cases) {
        const SimReading r = take(QLatin1String(c.light), "EmissionSpot");
        const double sum = r.xyz[0] + r.xyz[1] + r.xyz[2];
        gv::xyYvector(0) = r.xyz[0] / sum;
        gv::xyYvector(1) = r.xyz[1] / sum;
        int cct = 0;
        double duv = 0.0;
        ASSERT_TRUE(gv::xy2CCT_NIST2013(gv::xyYvector, cct, duv)) << c.light;
        EXPECT_GE(cct, c.cctFrom) << c.light;
        EXPECT_LE(cct, c.cctTo) << c.light;
        EXPECT_LT(std::abs(duv), 0.006) << c.light;
        tessara::Array1<double> ten(35), five(70);
        for (int i = 0; i < 36; ++i)
            ten(i) = r.spectrum[static_cast<size_t>(i)];
        gv::InterpolateLagrange(ten, five);
        gv::Spectrum5nm s5{};
        for (int i = 0; i < 71; ++i)
            s5[static_cast<size_t>(i)] = five(i);
        gv::CriIndices ri{};
        gv::CriSampleXYZ xyz{};
        gv::CriSampleLab lab{};
        double ler = 0.0;
        gv::Spectrum5nm reference{};
        gv::CIE13CRI(cct, QStringLiteral("Auto"), s5, ri, xyz, lab, ler, reference);
        EXPECT_GE(ri[14], c.raFrom) << c.light << " Ra";
        EXPECT_LE(ri[14], c.raTo) << c.light << " Ra";
        EXPECT_GE(ri[8], c.r9From) << c.light << " R9";
        EXPECT_LE(ri[8], c.r9To) << c.light << " R9";
    }
    gv::resetForTests();
}

// Readings scatter by the repeatability of a real instrument, the same way
// again under one seed; exact readings and a test that asks for none do not.
TEST(SimulatedReadings, ReadingsScatterByAnInstrumentsRepeatabilityAndRepeatUnderOneSeed) {
    const auto spread = [](const std::vector<double>& v) {
        double mean = 0.0, sq = 0.0;
        for (double x : v)
            mean += x / static_cast<double>(v.size());
        for (double x : v)
            sq += (x - mean) * (x - mean) / static_cast<double>(v.size() - 1);
        return std::sqrt(sq);
    };
    const auto uv = [](const SimReading& r) {
        const double d = r.xyz[0] + 15.0 * r.xyz[1] + 3.0 * r.xyz[2];
        return std::array<double, 2>{4.0 * r.xyz[0] / d, 9.0 * r.xyz[1] / d};
    };
    SimulatedInstruments sim;
    ASSERT_TRUE(sim.scatters());
    SimDevice pro = SimDevice::i1Pro2();
    const struct {
        const char* light;
        double luminance;
    } lights[] = {{"D65 emission", 1000.0}, {"A emission", 300.0}, {"F11 emission", 550.0}};
    for (const auto& light : lights) {
        pro.scene = NamedReading(QLatin1String(light.light)).scene;
        std::vector<double> y, u, v;
        for (int k = 0; k < 400; ++k) {
            const SimReading r = sim.measure(pro, QStringLiteral("EmissionSpot"));
            y.push_back(r.xyz[1] / light.luminance);
            u.push_back(uv(r)[0]);
            v.push_back(uv(r)[1]);
        }
        EXPECT_NEAR(spread(y), SimulatedInstruments::kLevelScatter, 0.2 * SimulatedInstruments::kLevelScatter)
            << light.light;
        EXPECT_NEAR(spread(u), SimulatedInstruments::kChromaticityScatter,
                    0.2 * SimulatedInstruments::kChromaticityScatter)
            << light.light;
        EXPECT_NEAR(spread(v), SimulatedInstruments::kChromaticityScatter,
                    0.2 * SimulatedInstruments::kChromaticityScatter)
            << light.light;
    }
    // A reflectance: each value, the same in every result index.
    pro.scene = NamedReading(QStringLiteral("brightened paper")).scene;
    std::vector<double> at550;
    for (int k = 0; k < 400; ++k) {
        const SimReading r = sim.measure(pro, QStringLiteral("ReflectanceSpot"));
        at550.push_back(r.conditions.at(QStringLiteral("M2"))[at(550)]);
        EXPECT_NEAR(r.conditions.at(QStringLiteral("M1"))[at(550)] - r.conditions.at(QStringLiteral("M2"))[at(550)],
                    condition(QStringLiteral("brightened paper"), "M1")[at(550)] -
                        condition(QStringLiteral("brightened paper"), "M2")[at(550)],
                    1e-12);
    }
    EXPECT_NEAR(spread(at550), SimulatedInstruments::kReflectanceScatter,
                0.2 * SimulatedInstruments::kReflectanceScatter);

    // One seed, one run: two simulators read alike, another seed does not,
    // the seed again starts the same run.
    const auto run = [](SimulatedInstruments& s) {
        SimDevice d = SimDevice::i1Pro2();
        d.scene = NamedReading(QStringLiteral("D50 emission")).scene;
        std::vector<std::array<double, 3>> xyz;
        for (int k = 0; k < 5; ++k)
            xyz.push_back(s.measure(d, QStringLiteral("EmissionSpot")).xyz);
        return xyz;
    };
    SimulatedInstruments one, two;
    const auto first = run(one);
    EXPECT_EQ(run(two), first);
    EXPECT_NE(first[0], first[1]);
    one.seedScatter(7);
    EXPECT_NE(run(one), first);
    one.seedScatter(SimulatedInstruments::kScatterSeed);
    EXPECT_EQ(run(one), first);

    // No scatter: the scene as it is; a queued reading is always exact.
    two.setScatter(false);
    EXPECT_NEAR(run(two)[3][1], 1270.0, 1e-9);
    two.setScatter(true);
    SimDevice queued = SimDevice::i1Pro2();
    SimReading exact;
    exact.spectrum.fill(0.125);
    queued.queue.push_back(exact);
    EXPECT_EQ(two.measure(queued, QStringLiteral("ReflectanceSpot")).spectrum, exact.spectrum);
    // A dark reading stays dark.
    queued.scene = SimScene::dark();
    EXPECT_EQ(two.measure(queued, QStringLiteral("EmissionSpot")).xyz, (std::array<double, 3>{}));
}

TEST(SimulatedReadings, InstrumentsTakeTheKindTheirModeMeasures) {
    SimulatedInstruments sim;
    SimDevice spectro = SimDevice::i1Pro2();
    SimDevice display = SimDevice::i1DisplayPro();
    const struct {
        SimDevice* device;
        const char* mode;
        SimKind kind;
    } cases[] = {
        {&spectro, "ReflectanceSpot", SimKind::Reflectance},  {&spectro, "DualReflectanceSpot", SimKind::Reflectance},
        {&spectro, "ReflectanceM3Spot", SimKind::Reflectance}, {&spectro, "SingleReflectance", SimKind::Reflectance},
        {&spectro, "EmissionSpot", SimKind::Emission},         {&spectro, "SingleEmission", SimKind::Emission},
        {&spectro, "AmbientLightSpot", SimKind::Ambient},      {&spectro, "SingleAmbientLight", SimKind::Ambient},
        {&spectro, "AmbientLightScan", SimKind::Flash},        {&spectro, "ScanningAmbientLight", SimKind::Flash},
        {&display, "EmissionSpot", SimKind::Monitor},          {&display, "AmbientLightSpot", SimKind::Ambient},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim.kindOf(*c.device, QLatin1String(c.mode)), c.kind) << c.mode;
    EXPECT_EQ(sim.kindOf(SimDevice::eyeOneDisplay2(), QStringLiteral("SingleEmission")), SimKind::Monitor);
    bool onDisplay = true;
    sim.displayInView = [&onDisplay] { return onDisplay; };
    EXPECT_EQ(sim.kindOf(spectro, QStringLiteral("EmissionSpot")), SimKind::Monitor);
    onDisplay = false;
    EXPECT_EQ(sim.kindOf(spectro, QStringLiteral("EmissionSpot")), SimKind::Emission);

    // Devices on one turn share it; a queued reading still comes first.
    auto turn = SimReadingTurn::builtIn();
    SimDevice& pro = sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    sim.useReadings(turn);
    SimReading queued;
    queued.spectrum.fill(0.125);
    pro.queue.push_back(queued);
    EXPECT_FLOAT_EQ(static_cast<float>(sim.measure(pro, QStringLiteral("ReflectanceSpot")).spectrum[0]), 0.125f);
    sim.measure(pro, QStringLiteral("ReflectanceSpot"));
    EXPECT_EQ(turn->lastName(), QStringLiteral("white backing"));
    ASSERT_TRUE(turn->setNext(QStringLiteral("brightened paper")));
    const SimReading paper = sim.measure(pro, QStringLiteral("ReflectanceSpot"));
    EXPECT_GT(paper.conditions.at(QStringLiteral("M1"))[at(440)], paper.conditions.at(QStringLiteral("M2"))[at(440)]);
    sim.measure(pro, QStringLiteral("ReflectanceSpot"));
    EXPECT_EQ(turn->lastName(), QStringLiteral("cyan solid"));
}

// The simulated i1Pro 3 Plus of the program fits the head the mode needs;
// a test's device keeps the head it was given (the error road).
TEST(SimulatedReadings, TheProgramsI1Pro3PlusFitsThePolariserForM3) {
    SimulatedInstruments sim;
    sim.setProgramFolder(QStringLiteral("/opt/tessara"));
    ScopedLibraryBackend scope{sim};
    SimDevice& dev = sim.attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3Plus());
    dev.fitsHeadForMode = true;
    auto lib = LibraryRegistry::require<I1ProSdk>(QStringLiteral("/opt/tessara/i1Pro364"));
    const uint64_t* list = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(lib->GetDevices(&list, &count), 0);
    const uint64_t h = list[0];
    ASSERT_EQ(lib->OpenDevice(h), 0);
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceM3Spot"), 0);
    EXPECT_EQ(dev.head, QStringLiteral("Polarizer"));
    EXPECT_EQ(lib->Calibrate(h), 0);
    EXPECT_EQ(lib->TriggerMeasurement(h), 0);
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceSpot"), 0);
    EXPECT_EQ(dev.head, QStringLiteral("Standard"));
    EXPECT_EQ(lib->Calibrate(h), 0);

    dev.fitsHeadForMode = false;
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceM3Spot"), 0);
    EXPECT_EQ(lib->Calibrate(h), 22);
}
