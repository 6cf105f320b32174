#include "colour/spectral.h"

// Integration of a spectrum into X, Y, Z at 10 nm and 5 nm.

#include "colour/data/spectral_tables.h"
#include "colour/global_variables.h"
#include "colour/working_vector.h"

#include <algorithm>
#include <stdexcept>

namespace GlobalVariables {

namespace {

namespace T = SpectralTables;

template <int N> using Row = T::Row<N>;

Row<36> Scaled(const Row<36>& tabulated, double factor)
{
    Row<36> r{};
    for (int i = 0; i < 36; ++i) r[i] = tabulated[i] / factor;
    return r;
}

// A and C are used relative to 1 at 560 nm.
const Row<36>& IllumA() { static const Row<36> r = Scaled(T::IllumA_tabulated, 100); return r; }
const Row<36>& IllumC() { static const Row<36> r = Scaled(T::IllumC_tabulated, 100); return r; }
const Row<36>& Ones36() { static const Row<36> r = [] { Row<36> o; o.fill(1.0); return o; }(); return r; }
const Row<71>& Ones71() { static const Row<71> r = [] { Row<71> o; o.fill(1.0); return o; }(); return r; }

// The names are views of their literals with the length known, so that a
// look-up compares lengths before letters.
struct PowerIlluminant {
    QLatin1StringView name;
    const Row<36>& (*spd)();
    double k2, k10;
};

const Row<36>& SpdB() { return T::IllumB; }
const Row<36>& SpdD60() { return T::IllumD60; }
const Row<36>& SpdD93() { return T::IllumD93; }

// 100 / Σ S·ȳ of each distribution with the 10 nm functions.
const PowerIlluminant kPowerIlluminants[] = {
    {QLatin1StringView("A"), IllumA, 9.269077217, 8.7894395599},
    {QLatin1StringView("B"), SpdB, 0.0955617682, 0.0880352651},
    {QLatin1StringView("C"), IllumC, 9.392654209, 8.5137162516},
    {QLatin1StringView("D60"), SpdD60, 9.4926403732, 8.6674676585},
    {QLatin1StringView("D93"), SpdD93, 9.2682331764, 8.3008084468},
    {QLatin1StringView("E"), Ones36, 9.3586471387, 8.5733880016},
};

struct WeightIlluminant {
    QLatin1StringView name;
    const T::Rows3<36>& w2;
    const T::Rows3<36>& w10;
};

const WeightIlluminant kWeightIlluminants[] = {
    {QLatin1StringView("D50"), T::Weights_D50_2, T::Weights_D50_10},
    {QLatin1StringView("D55"), T::Weights_D55_2, T::Weights_D55_10},
    {QLatin1StringView("D65"), T::Weights_D65_2, T::Weights_D65_10},
    {QLatin1StringView("D75"), T::Weights_D75_2, T::Weights_D75_10},
    {QLatin1StringView("F2"), T::Weights_F2_2, T::Weights_F2_10},
    {QLatin1StringView("F7"), T::Weights_F7_2, T::Weights_F7_10},
    {QLatin1StringView("F11"), T::Weights_F11_2, T::Weights_F11_10},
};

// Whether `name` is `known`, letter by letter as QString's == compares
// (each UTF-16 unit with the Latin-1 byte): for names this short the
// library comparison costs more than the comparison itself.
bool IsName(QStringView name, QLatin1StringView known)
{
    if (name.size() != known.size()) return false;
    for (qsizetype i = 0; i < known.size(); ++i)
        if (name[i].unicode() != static_cast<uchar>(known.data()[i])) return false;
    return true;
}

const PowerIlluminant* FindPower(QStringView name)
{
    for (const auto& p : kPowerIlluminants)
        if (IsName(name, p.name)) return &p;
    return nullptr;
}

const WeightIlluminant* FindWeights(QStringView name)
{
    for (const auto& w : kWeightIlluminants)
        if (IsName(name, w.name)) return &w;
    return nullptr;
}

// "Emi" followed by a white name: the selection sees "Emi", the output step
// the white name.
bool IsEmission(const QString& illuminant)
{
    // By hand, case-sensitive as startsWith is: for a prefix this short the
    // library comparison costs more than the comparison itself.
    const QChar* c = illuminant.constData();
    return illuminant.size() >= 3 && c[0] == u'E' && c[1] == u'm' && c[2] == u'i';
}

QStringView SplitEmission(const QString& illuminant, QString* whiteName)
{
    if (IsEmission(illuminant)) {
        if (whiteName) *whiteName = illuminant.mid(3);
        return u"Emi";
    }
    if (whiteName) *whiteName = illuminant;
    return illuminant;
}

template <int N>
std::array<double, 3> IntegratePower(std::span<const double> R, const double* S, double k,
                                     const T::Rows3<N>* cmf)
{
    if (!cmf) return {0, 0, 0};  // observer other than 2 or 10: the functions are 0
    // The three sums side by side, each in wavelength order.
    double X = 0, Y = 0, Z = 0;
    for (int i = 0; i < N; ++i) {
        const double p = (R[i] * k) * S[i];
        X += p * (*cmf)[0][i];
        Y += p * (*cmf)[1][i];
        Z += p * (*cmf)[2][i];
    }
    return {X, Y, Z};
}

}  // namespace

QStringView OutputWhiteName(const QString& illuminant)
{
    return IsEmission(illuminant) ? QStringView(illuminant).sliced(3) : QStringView(illuminant);
}

double SpectralIlluminantK(const QString& name, int observer)
{
    if (const PowerIlluminant* p = FindPower(name)) return observer == 2 ? p->k2 : p->k10;
    return 0;
}

Light10nm::Light10nm(const QString& illuminant, int observer, QString* whiteName)
{
    const QStringView name = SplitEmission(illuminant, whiteName);
    if (const WeightIlluminant* w = FindWeights(name)) {
        weights_ = observer == 2 ? &w->w2 : &w->w10;
        return;
    }
    cmf_ = observer == 2 ? &T::CMF2_10nm : observer == 10 ? &T::CMF10_10nm : nullptr;
    const bool two = observer == 2;
    static const Row<36> zeros{};
    spd_ = zeros.data();
    if (const PowerIlluminant* p = FindPower(name)) {
        spd_ = p->spd().data();
        k_ = two ? p->k2 : p->k10;
    } else if (IsName(name, QLatin1StringView("Emi"))) {
        spd_ = Ones36().data();
        k_ = two ? k2_EmiTransfer : k10_EmiTransfer;
    } else if (IsName(name, QLatin1StringView("Amb"))) {
        spd_ = spectrumVectorAmb.data();
        k_ = two ? k2_AmbTransfer : k10_AmbTransfer;
    } else if (IsName(name, QLatin1StringView("Amb-1")) || IsName(name, QLatin1StringView("Amb-2"))) {
        const int row = IsName(name, QLatin1StringView("Amb-1")) ? 0 : 1;
        spd_ = AmbientSpectrum.block(row);
        k_ = two ? Ambient_k2(row) : Ambient_k10(row);
    }
}

std::array<double, 3> Light10nm::XYZ(std::span<const double> R) const
{
    if (weights_) {
        const Rows& W = *weights_;
        // The three sums run side by side, each in wavelength order as
        // before: three chains of additions at once instead of one after
        // the other.
        double X = 0, Y = 0, Z = 0;
        for (int i = 0; i < 36; ++i) {
            X += W[0][i] * R[i];
            Y += W[1][i] * R[i];
            Z += W[2][i] * R[i];
        }
        return {X, Y, Z};
    }
    return IntegratePower<36>(R, spd_, k_, cmf_);
}

template <std::size_t N>
std::array<std::array<double, 3>, N> Light10nm::XYZ(const std::array<const Light10nm*, N>& lights,
                                                    std::span<const double> R)
{
    std::array<std::array<double, 3>, N> out;
    for (const Light10nm* l : lights)
        if (!l->weights_) {
            for (std::size_t k = 0; k < N; ++k) out[k] = lights[k]->XYZ(R);
            return out;
        }
    // The 3 N sums two to a register: each lane adds its products in
    // wavelength order as one sum alone does, so the same bits, in half the
    // multiplications and additions. The weights of the lights asked for last
    // are kept side by side in that order, per wavelength (the weighting
    // tables are fixed data, so their addresses tell them).
    using Pair = double __attribute__((vector_size(16)));
    constexpr std::size_t kPairs = (3 * N + 1) / 2;
    struct SideBySide {
        std::array<const Rows*, N> from{};
        Pair w[36][kPairs];
    };
    thread_local SideBySide kept;
    std::array<const Rows*, N> W;
    for (std::size_t k = 0; k < N; ++k) W[k] = lights[k]->weights_;
    if (kept.from != W) {
        for (int i = 0; i < 36; ++i) {
            double row[2 * kPairs] = {};
            for (std::size_t k = 0; k < N; ++k)
                for (std::size_t c = 0; c < 3; ++c) row[3 * k + c] = (*W[k])[c][i];
            for (std::size_t p = 0; p < kPairs; ++p) kept.w[i][p] = Pair{row[2 * p], row[2 * p + 1]};
        }
        kept.from = W;
    }
    Pair sums[kPairs] = {};
    for (int i = 0; i < 36; ++i) {
        const Pair r = {R[i], R[i]};
        for (std::size_t p = 0; p < kPairs; ++p) sums[p] += kept.w[i][p] * r;
    }
    std::array<std::array<double, 3>, N> s;
    for (std::size_t k = 0; k < N; ++k)
        for (std::size_t c = 0; c < 3; ++c) s[k][c] = sums[(3 * k + c) / 2][(3 * k + c) % 2];
    return s;
}
template std::array<std::array<double, 3>, 2> Light10nm::XYZ<2>(const std::array<const Light10nm*, 2>&,
                                                                 std::span<const double>);
template std::array<std::array<double, 3>, 3> Light10nm::XYZ<3>(const std::array<const Light10nm*, 3>&,
                                                                 std::span<const double>);

namespace {

// A colour's X, Y, Z into XYZvector and its L*a*b* into LabVector and
// spaceVector, value by value from locals: stored from `c` the three copies
// are library calls, as `c` might overlap the vectors.
inline void storeColour(const XYZLab& c)
{
    const double x = c.xyz[0], y = c.xyz[1], z = c.xyz[2];
    const double L = c.lab[0], a = c.lab[1], b = c.lab[2];
    double* v = colour::FirstThree(XYZvector);
    v[0] = x, v[1] = y, v[2] = z;
    for (tessara::Array<double, 1>* to : {&LabVector, &spaceVector}) {
        double* w = colour::FirstThree(*to);
        w[0] = L, w[1] = a, w[2] = b;
    }
}

}  // namespace

XYZLab LabValuesOf(const std::array<double, 3>& xyz, colour::White white)
{
    XYZLab c{xyz, {}};
    colour::XYZToLab(xyz.data(), white, c.lab.data());
    storeColour(c);
    return c;
}

std::array<XYZLab, 3> LabValuesOfThree(const std::array<std::array<double, 3>, 3>& xyz,
                                       const std::array<colour::White, 3>& whites)
{
    std::array<XYZLab, 3> c{XYZLab{xyz[0], {}}, XYZLab{xyz[1], {}}, XYZLab{xyz[2], {}}};
    const double* const in[3] = {c[0].xyz.data(), c[1].xyz.data(), c[2].xyz.data()};
    double* const out[3] = {c[0].lab.data(), c[1].lab.data(), c[2].lab.data()};
    colour::XYZToLab3(in, whites.data(), out);
    return c;
}

void StoreLabValues(const XYZLab& c) { storeColour(c); }

XYZLab LabValuesUnder(const Light10nm& light, colour::White white, std::span<const double> R)
{
    return LabValuesOf(light.XYZ(R), white);
}

std::array<XYZLab, 2> LabValuesUnderBoth(const Light10nm& light0, colour::White white0, const Light10nm& light1,
                                         colour::White white1, std::span<const double> R)
{
    std::array<XYZLab, 2> c{XYZLab{light0.XYZ(R), {}}, XYZLab{light1.XYZ(R), {}}};
    colour::XYZToLab2(c[0].xyz.data(), white0, c[1].xyz.data(), white1, c[0].lab.data(), c[1].lab.data());
    // The stores of LabValuesOf for the second colour, the last one written.
    storeColour(c[1]);
    return c;
}

std::array<double, 3> SpectrumToXYZ_10nm(std::span<const double> R, const QString& illuminant,
                                         int observer, QString* whiteName)
{
    if (R.size() < 36) throw std::out_of_range("spectrumCOMP: 36 spectral values required");
    return Light10nm(illuminant, observer, whiteName).XYZ(R);
}

std::array<double, 3> SpectrumToXYZ_5nm(std::span<const double> R, const QString& illuminant,
                                        int observer, QString* whiteName)
{
    if (R.size() < 71) throw std::out_of_range("spectrumCOMP_5nm: 71 spectral values required");
    const QStringView name = SplitEmission(illuminant, whiteName);
    const T::Rows3<71>* cmf = observer == 2 ? &T::CMF2_5nm : observer == 10 ? &T::CMF10_5nm : nullptr;
    const bool two = observer == 2;
    static const Row<71> zeros{};
    const double* S = zeros.data();
    double k = 0;
    if (IsName(name, QLatin1StringView("E"))) {
        S = Ones71().data();
        k = two ? 4.6794195199 : 4.2861239779;
    } else if (IsName(name, QLatin1StringView("Emi"))) {
        S = Ones71().data();
        k = two ? k2_EmiTransfer : k10_EmiTransfer;
    } else if (IsName(name, QLatin1StringView("Amb"))) {
        // No 71-value ambient light exists: the spectrum stands for the light
        // as well, so it enters the integral twice.
        S = R.data();
        k = two ? k2_AmbTransfer : k10_AmbTransfer;
    }
    return IntegratePower<71>(R, S, k, cmf);
}

}  // namespace GlobalVariables
