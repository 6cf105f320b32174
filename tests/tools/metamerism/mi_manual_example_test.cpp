// The Metamerism Index chapter's worked examples done with the example files
// the chapter names: their spectra put into the sides as the import does, the
// selectors set as the chapter says, and every figure the chapter prints read
// from the window's boxes, also after the CIE94 weighting is switched in the
// Preferences window and back.

#include "dialogs/preferences/options_window.h"
#include "io/import/spectra_file.h"
#include "tests/tools/manual_chapter.h"
#include "tests/tools/metamerism/mi_fixture.h"

namespace mi_test {
namespace {

// The paragraph that starts with the bold title `title`.
QString Paragraph(const QString& text, const QString& title) {
    const qsizetype at = text.indexOf(QStringLiteral("**") + title + QStringLiteral("**"));
    if (at < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n\n"), at);
    return text.mid(at, end < 0 ? -1 : end - at);
}

// The bold figures of a paragraph, in order.
QStringList BoldFigures(const QString& paragraph) {
    QStringList out;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral(R"(\*\*(-?\d*\.?\d+)\*\*)")).globalMatch(paragraph);
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// The L*a*b* triplets "61.02 / 17.33 / 10.88" of a paragraph, in order.
QStringList LabTriplets(const QString& paragraph) {
    QStringList out;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(R"(-?\d+\.\d\d / -?\d+\.\d\d / -?\d+\.\d\d)")).globalMatch(paragraph);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

class MiManualExample : public MiTest {
protected:
    void SetUp() override {
        MiTest::SetUp();
        example = manual_test::Section(manual_test::Chapter(QStringLiteral("27-metamerism.md")),
                                       QStringLiteral("## Worked examples"));
        ASSERT_FALSE(example.isEmpty());
    }
    // The two spectra of an example file in the reference and sample sides,
    // every condition, as the selection dialog puts them there.
    void loadPair(const QString& name) {
        ASSERT_TRUE(example.contains(QStringLiteral("examples/") + name)) << "the chapter names " << name.toStdString();
        QString refusal;
        const auto spectra = io::ReadCgatsSpectra(manual_test::ExampleFile(name), refusal);
        ASSERT_TRUE(spectra) << refusal.toStdString();
        ASSERT_EQ(spectra->size(), 2u);
        for (int side = 0; side <= 1; ++side) {
            const io::FileSpectrum& f = spectra->at(static_cast<size_t>(side));
            ASSERT_EQ(f.interval, 10);
            ASSERT_GE(f.values.size(), 36u);
            Spectrum s{};
            std::copy_n(f.values.begin(), 36, s.begin());
            seed(side, s);
        }
    }
    // D65 over A, 10 degrees, the formula of row `formula`.
    void choose(int formula) {
        tools::MI& w = mi();
        w.MI_illuminSel(0).SetListIndex(6);
        w.MI_illuminSel(1).SetListIndex(0);
        w.MI_Observer(1).SetValue(true);
        w.MI_DeltaSel().SetListIndex(formula);
        ASSERT_EQ(w.MI_illuminSel(0).Text(), "D65");
        ASSERT_EQ(w.MI_illuminSel(1).Text(), "A");
    }
    // Upper and lower DeltaE*, MI (CIE15), MI (HunterLab).
    QStringList shown() {
        tools::MI& w = mi();
        return {w.MI_dataSMI(0).Text(), w.MI_dataSMI(1).Text(), w.MI_dataSMI(2).Text(), w.MI_dataMI().Text()};
    }
    QString example;
};

TEST_F(MiManualExample, TheMetamericPairUnderD65AndA) {
    const QStringList figures = BoldFigures(Paragraph(example, QStringLiteral("A metameric pair.")));
    ASSERT_EQ(figures.size(), 7) << figures.join(u' ').toStdString();
    choose(0);  // CIELAB
    loadPair(QStringLiteral("metamerism-iso23603-pair.txt"));
    ASSERT_EQ(mi().MI_DeltaSel().Text(), "CIELAB");
    const QStringList cielab = shown();
    EXPECT_EQ(cielab[0], figures[0]) << "upper";
    EXPECT_EQ(cielab[1], figures[1]) << "lower";
    EXPECT_EQ(cielab[3], figures[2]) << "HunterLab";
    EXPECT_EQ(cielab[2], figures[3]) << "CIE15";
    mi().MI_DeltaSel().SetListIndex(6);
    ASSERT_EQ(mi().MI_DeltaSel().Text(), "CIEDE2000");
    const QStringList de2000 = shown();
    EXPECT_EQ(de2000[1], figures[4]) << "lower";
    EXPECT_EQ(de2000[2], figures[5]) << "CIE15";
    EXPECT_EQ(de2000[3], figures[6]) << "HunterLab";
}

// The CIE94 figures by both weightings of the Preferences, and the first
// figures again after a switch there and back: no weighting is left behind.
TEST_F(MiManualExample, TwoDifferentSamplesByEachWeightingAndBack) {
    const QString paragraph = Paragraph(example, QStringLiteral("Two different samples."));
    const QStringList figures = BoldFigures(paragraph);
    ASSERT_EQ(figures.size(), 8) << figures.join(u' ').toStdString();
    const QStringList boxes = LabTriplets(paragraph);
    ASSERT_EQ(boxes.size(), 5);
    choose(1);  // CIE94
    loadPair(QStringLiteral("metamerism-tcs01-tcs02.txt"));
    tools::MI& w = mi();
    ASSERT_EQ(w.MI_DeltaSel().Text(), "CIE94");
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(w.MI_data(i).Text(), boxes[i]) << i;
    const QStringList first = shown();
    EXPECT_EQ(first, figures.mid(0, 4)) << "the first-run weighting, the mean of both colours";

    auto& options = framework::Instance<dialogs::Options>(framework::Creation::Hidden);
    options.Show();
    options.DeltaE_refButton(1).SetValue(true);
    ASSERT_EQ(GV::RefSampleMode, 1);
    EXPECT_EQ(shown(), figures.mid(4, 4)) << "weighted by the standard";
    options.DeltaE_refButton(0).SetValue(true);
    ASSERT_EQ(GV::RefSampleMode, 0);
    EXPECT_EQ(shown(), first) << "back to the mean";
    options.Hide();
    // A new computation of the same pair keeps them.
    loadPair(QStringLiteral("metamerism-tcs01-tcs02.txt"));
    EXPECT_EQ(shown(), first);
}

}  // namespace
}  // namespace mi_test
