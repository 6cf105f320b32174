// The DodaDavid chapter's worked figures through the window's own
// computations: the L*a*b* the chapter gives for each condition, the FI of
// each pair by the chapter's formula and the FMI of the two papers, shown as
// the window shows them.

#include "colour/text_format.h"
#include "tests/tools/manual_chapter.h"
#include "tools/dodadavid/fc_results.h"

#include <gtest/gtest.h>

namespace {

namespace GV = GlobalVariables;

// The L*a*b* triplets "77.74 / 11.67 / 1.75" of a text, in order.
std::vector<GV::LabColour> Triplets(QString text) {
    text.replace(QChar(0x2212), QLatin1Char('-'));
    std::vector<GV::LabColour> out;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(R"((-?\d+\.\d\d)\s+/\s+(-?\d+\.\d\d)\s+/\s+(-?\d+\.\d\d))")).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return out;
}

QString Shown(double v) { return text::Format(v, u"#.00"); }
fc::Triple Of(const GV::LabColour& c) { return {c.L, c.a, c.b}; }

// The numbered step `n` of a section.
QString Step(const QString& section, int n) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(\n%1\. (.*?)(?=\n\d+\. |\n\n|$))").arg(n),
                                                         QRegularExpression::DotMatchesEverythingOption)
                                          .match(section);
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST(FcManualExample, EveryFigureIsTheWindowsComputation) {
    const QString example = manual_test::Section(manual_test::Chapter(QStringLiteral("24-dodadavid.md")),
                                                 QStringLiteral("## Worked example"));
    ASSERT_FALSE(example.isEmpty());
    const int cielab = static_cast<int>(fc::FormulaRows().indexOf(QStringLiteral("CIELAB")));
    const int de2000 = static_cast<int>(fc::FormulaRows().indexOf(QStringLiteral("CIEDE2000")));
    const auto fi = [](int row, const GV::LabColour& m2, const GV::LabColour& test) {
        return Shown(*fc::FluorescenceIndex(row, m2, test, GV::DifferenceWeighting::Mean));
    };
    // 1: M0 under A, M2 under A, M2 under D50, M1 under D50; FI by CIELAB of both pairs.
    const QString one = Step(example, 1);
    const std::vector<GV::LabColour> c = Triplets(one);
    ASSERT_GE(c.size(), 4u);
    EXPECT_TRUE(one.contains(QStringLiteral("upper pair is ") + fi(cielab, c[1], c[0]))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("lower pair ") + fi(cielab, c[2], c[3]))) << one.toStdString();
    // 2: a white paper, M2 then M0, by CIEDE2000.
    const QString two = Step(example, 2);
    const std::vector<GV::LabColour> p = Triplets(two);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(two.contains(QStringLiteral("**") + fi(de2000, p[0], p[1]) + QStringLiteral("**"))) << two.toStdString();
    // 3: reference M0, M2; sample M0, M2: their difference under M2, and the FMI (M0).
    const QString three = Step(example, 3);
    const std::vector<GV::LabColour> r = Triplets(three);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_LT(std::hypot(r[3].L - r[1].L, r[3].a - r[1].a, r[3].b - r[1].b), 1.0) << "less than 1 apart under M2";
    const double fmi = fc::FluorescenceMetamerismIndex(Of(r[2]), Of(r[0]), Of(r[3]), Of(r[1]));
    EXPECT_TRUE(three.contains(QStringLiteral("**") + Shown(fmi) + QStringLiteral("**"))) << three.toStdString();
}

}  // namespace
