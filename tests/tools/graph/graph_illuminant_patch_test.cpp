// The Graph window's patch colour of a reflectance under each illuminant of
// its menu: a neutral sample shows a grey patch under every one, and a
// chromatic sample's patch is the colour computed here from the published
// tables by the plain formulas (tristimulus weights or colour-matching
// functions times the illuminant, Bradford adaptation to D50, the sRGB
// encoding of the display).

#include "graph_fixture.h"

#include <QFile>

#include <array>
#include <cmath>
#include <map>

namespace graph_test {
namespace {

using Vec = std::array<double, 3>;
using Spectrum = std::array<double, 36>;

// The columns of a published table, 380 to 730 nm in 10 nm steps.
std::map<QString, Spectrum> ReadTable(const QString& name) {
    QFile f(QStringLiteral(TESSARA_FIXTURES "/reference/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
    const QStringList header = QString::fromUtf8(f.readLine()).trimmed().split(',');
    std::map<QString, Spectrum> columns;
    while (!f.atEnd()) {
        const QStringList row = QString::fromUtf8(f.readLine()).trimmed().split(',');
        const int nm = row.value(0).toInt();
        if (nm < 380 || nm > 730 || nm % 10)
            continue;
        for (int c = 1; c < row.size(); ++c)
            columns[header[c]][static_cast<size_t>((nm - 380) / 10)] = row[c].toDouble();
    }
    return columns;
}

Vec Mul(const double m[3][3], const Vec& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Bradford adaptation of `xyz` from `from` to `to` (whites, Y = 100).
Vec Bradford(const Vec& xyz, const Vec& from, const Vec& to) {
    static const double M[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
    static const double Minv[3][3] = {{0.9869929, -0.1470543, 0.1599627},
                                      {0.4323053, 0.5183603, 0.0492912},
                                      {-0.0085287, 0.0400428, 0.9684867}};
    const Vec s = Mul(M, from), d = Mul(M, to), c = Mul(M, xyz);
    return Mul(Minv, Vec{c[0] * d[0] / s[0], c[1] * d[1] / s[1], c[2] * d[2] / s[2]});
}

// XYZ relative to D50 (Y = 100) as 8-bit sRGB: back to D65 by Bradford, the
// IEC 61966-2-1 matrix and encoding.
std::array<int, 3> Srgb(const Vec& xyzD50) {
    const Vec d50{96.422, 100.0, 82.521}, d65{95.047, 100.0, 108.883};
    const Vec x = Bradford(xyzD50, d50, d65);
    static const double M[3][3] = {
        {3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};
    const Vec lin = Mul(M, Vec{x[0] / 100, x[1] / 100, x[2] / 100});
    std::array<int, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        const double v = std::clamp(lin[static_cast<size_t>(i)], 0.0, 1.0);
        const double e = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        rgb[static_cast<size_t>(i)] = static_cast<int>(std::lround(255 * e));
    }
    return rgb;
}

// A reflectance rising from blue to red: an orange-red sample.
Spectrum Orange() {
    Spectrum r{};
    for (size_t k = 0; k < 36; ++k)
        r[k] = 0.05 + 0.8 / (1 + std::exp(-(380.0 + 10.0 * double(k) - 590.0) / 15.0));
    return r;
}

class GraphIlluminantPatchTest : public GraphTest {
protected:
    QColor patchUnder(const QString& illuminant, const Spectrum& reflectance) {
        tools::Graph& w = graph();
        framework::PopupMenu& menu = w.Graph_illSel();
        int row = -1;
        for (int r = 0; r < menu.ListCount(); ++r)
            if (menu.List(r) == illuminant)
                row = r;
        EXPECT_GE(row, 0) << illuminant.toStdString();
        menu.SetListIndex(row);
        take(0, 2, reflectance);
        EXPECT_EQ(w.GraphPatch(2).FillColor(), w.GraphPatchColor[0]);
        return w.GraphPatchColor[0];
    }
};

TEST_F(GraphIlluminantPatchTest, ANeutralSampleIsGreyUnderEveryIlluminant) {
    GV::InstrumentNameInternal = "i1Pro2";
    const QStringList illuminants{"A", "B", "C", "D50", "D55", "D60", "D65", "D75", "D93", "E", "F2", "F7", "F11"};
    ASSERT_EQ(graph().Graph_illSel().ListCount(), illuminants.size());
    // A 50 % grey reflects half of any white: adapted to D50 it is L* 76.07,
    // sRGB level 188 on each channel.
    Spectrum grey;
    grey.fill(0.5);
    for (const QString& name : illuminants) {
        SCOPED_TRACE(name.toStdString());
        const QColor c = patchUnder(name, grey);
        EXPECT_NEAR(c.red(), 188, 1);
        EXPECT_NEAR(c.green(), 188, 1);
        EXPECT_NEAR(c.blue(), 188, 1);
    }
}

TEST_F(GraphIlluminantPatchTest, AChromaticSampleHasTheColourWorkedFromThePublishedTables) {
    GV::InstrumentNameInternal = "i1Pro2";
    GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    const Spectrum r = Orange();
    const Vec d50{96.422, 100.0, 82.521};
    struct Case {
        QString illuminant;
        Vec xyz, white;
    };
    std::vector<Case> cases;
    // D65 and F11: the published tristimulus weights.
    for (const char* name : {"D65", "F11"}) {
        const auto w = ReadTable(QStringLiteral("%1-2.csv").arg(QLatin1String(name)));
        Vec xyz{}, white{};
        for (size_t k = 0; k < 36; ++k)
            for (size_t i = 0; i < 3; ++i) {
                const double wi = w.at(QStringList{"Wx", "Wy", "Wz"}[qsizetype(i)])[k];
                xyz[i] += r[k] * wi;
                white[i] += wi;
            }
        for (size_t i = 0; i < 3; ++i)
            xyz[i] *= 100 / white[1], white[i] *= 100 / white[1];
        cases.push_back({QLatin1String(name), xyz, white});
    }
    // A: the colour-matching functions times the tabulated illuminant.
    {
        const auto cmf = ReadTable(QStringLiteral("cie1931_2deg_cmf_10nm.csv"));
        const Spectrum a = ReadTable(QStringLiteral("cie_illuminants_A_B_C_10nm.csv")).at(QStringLiteral("A"));
        const Spectrum* bars[3] = {&cmf.at("x_bar"), &cmf.at("y_bar"), &cmf.at("z_bar")};
        Vec xyz{}, white{};
        for (size_t k = 0; k < 36; ++k)
            for (size_t i = 0; i < 3; ++i) {
                xyz[i] += r[k] * a[k] * (*bars[i])[k];
                white[i] += a[k] * (*bars[i])[k];
            }
        const double norm = 100 / white[1];
        for (size_t i = 0; i < 3; ++i)
            xyz[i] *= norm, white[i] *= norm;
        cases.push_back({QStringLiteral("A"), xyz, white});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.illuminant.toStdString());
        const std::array<int, 3> expected = Srgb(Bradford(c.xyz, c.white, d50));
        const QColor shown = patchUnder(c.illuminant, r);
        EXPECT_NEAR(shown.red(), expected[0], 2);
        EXPECT_NEAR(shown.green(), expected[1], 2);
        EXPECT_NEAR(shown.blue(), expected[2], 2);
    }
}

// A reading's patch as its intake colours it (from the XYZ its data boxes
// integrated) is the patch a recolouring gives, which integrates the
// spectrum anew: a reflectance and an ambient light, under several
// illuminants, to the display levels' last bits.
TEST_F(GraphIlluminantPatchTest, TheIntakesPatchIsTheOneARecolouringGives) {
    GV::InstrumentNameInternal = "i1Pro2";
    tools::Graph& w = graph();
    Spectrum light;
    for (size_t k = 0; k < 36; ++k)
        light[k] = 5 + 10 * std::exp(-std::pow((double(k) - 17) / 6.0, 2));
    for (const QString& name : {QStringLiteral("D50"), QStringLiteral("A"), QStringLiteral("F11")}) {
        SCOPED_TRACE(name.toStdString());
        patchUnder(name, Orange());
        take(1, 1, light);
        const std::array<QColor, 2> colours = {w.GraphPatchColor[0], w.GraphPatchColor[1]};
        const std::array<QString, 2> marks = {w.Graph_clip[0], w.Graph_clip[1]};
        const Vec levels{GV::RGBprime(0), GV::RGBprime(1), GV::RGBprime(2)};
        w.GRAPH_RECOMPcolor();
        for (size_t s = 0; s < 2; ++s) {
            EXPECT_EQ(w.GraphPatchColor[s], colours[s]) << s;
            EXPECT_EQ(w.Graph_clip[s], marks[s]) << s;
        }
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(GV::RGBprime(c), levels[size_t(c)]) << c;
    }
}

}  // namespace
}  // namespace graph_test
