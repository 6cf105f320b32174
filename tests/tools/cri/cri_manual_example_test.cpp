// The CRI chapter's worked example done as the chapter says: its example file
// loaded through "Load...", each lamp's row clicked, and every figure of the
// chapter's table and sentences read from the window's header read-outs
// (the four selectable ones set to the row's result) and its TCS patches.

#include "tests/tools/cri/cri_fixture.h"
#include "tests/tools/manual_chapter.h"

#include "colour/text_format.h"

#include <map>

namespace cri_test {
namespace {

const QColor kRed(0xFF, 0, 0), kOrange(0xE9, 0x70, 0), kBlack(0, 0, 0);

class CriManualExample : public CriTest {
protected:
    // The read-out of a result row of the chapter's table: the fixed header
    // read-outs by their caption, the others through the first selector.
    const framework::Label& readOut(const QString& result) {
        static const std::map<QString, int> fixed{
            {"CCT", 0}, {"CRI Ra", 1}, {"CQS Qa", 2}, {"Ra,2012", 3}, {"TM-30-20 Rf", 4}};
        if (const auto it = fixed.find(result); it != fixed.end())
            return cri().HeaderResult(it->second);
        QString item = QString(result).remove(QLatin1Char('"'));
        if (item.startsWith(QLatin1Char('R')) && !item.startsWith(QLatin1String("Ra")))
            item = QStringLiteral("CRI ") + item;  // "R9" is "CRI R9" in the selector
        const int at = static_cast<int>(tools::CRI::SelectItems().indexOf(item));
        EXPECT_GE(at, 0) << "no selector item " << item.toStdString();
        cri().CRI_Select(0).SetListIndex(at);
        return cri().HeaderResult(5);
    }
    int row(const QString& name) { return static_cast<int>(names().indexOf(name)); }
};

TEST_F(CriManualExample, TheExampleFileGivesEveryFigureOfTheChapter) {
    const QString example = manual_test::Section(manual_test::Chapter(QStringLiteral("22-cri.md")),
                                                 QStringLiteral("## Worked example"));
    ASSERT_FALSE(example.isEmpty());
    ASSERT_TRUE(example.contains(QLatin1String("examples/cri-fluorescent-lamps.txt")))
        << "the example names the file it loads";
    load(manual_test::ExampleFile(QStringLiteral("cri-fluorescent-lamps.txt")));
    ASSERT_EQ(names(), QStringList({"F2", "F7", "F11"}));

    const std::vector<QStringList> table = manual_test::TableRows(example);
    ASSERT_GE(table.size(), 10u);
    // The lamp of each column: the first word of its heading.
    QList<int> lamps;
    for (qsizetype c = 1; c < table[0].size(); ++c)
        lamps << row(table[0][c].section(QLatin1Char(' '), 0, 0));
    ASSERT_FALSE(lamps.contains(-1)) << table[0].join(u'|').toStdString();
    int figures = 0;
    for (size_t r = 1; r < table.size(); ++r) {
        const QString result = table[r][0];
        for (qsizetype c = 1; c < table[r].size(); ++c) {
            list().ClickCell(lamps[c - 1], 1);
            const framework::Label& shown = readOut(result);
            // "4225 K", "64 (red)": the figure and, where given, its colour.
            const QString cell = table[r][c];
            const QString figure = cell.section(QStringLiteral(" ("), 0, 0);
            EXPECT_EQ(shown.Text(), figure) << result.toStdString() << " of " << table[0][c].toStdString();
            ++figures;
            const std::pair<const char*, QColor> colours[] = {{"(red)", kRed}, {"(orange)", kOrange}, {"(black)", kBlack}};
            for (const auto& [word, colour] : colours)
                if (cell.endsWith(QLatin1String(word))) {
                    EXPECT_EQ(shown.TextColor(), colour) << result.toStdString() << " " << word;
                }
        }
    }
    EXPECT_GE(figures, 20);

    // The sentences: F2's Rg by TM-30-20, and F11's deep blue sample.
    const QString rg = manual_test::Sentence(example, QStringLiteral("Rg "));
    ASSERT_FALSE(rg.isEmpty());
    list().ClickCell(row("F2"), 1);
    EXPECT_TRUE(rg.contains(QStringLiteral("Rg ") + readOut(QStringLiteral("TM-30-20 Rg")).Text()))
        << rg.toStdString();
    const QString tcs12 = manual_test::Sentence(example, QStringLiteral("TCS12"));
    ASSERT_FALSE(tcs12.isEmpty());
    list().ClickCell(row("F11"), 1);
    EXPECT_TRUE(tcs12.contains(QStringLiteral("ΔE*ab of ") + text::Format(cri().CRI_DeltaE[11], u"#.0")))
        << tcs12.toStdString() << " against " << cri().CRI_DeltaE[11];
    EXPECT_TRUE(tcs12.contains(QStringLiteral("Ra is ") + cri().HeaderResult(1).Text())) << tcs12.toStdString();
}

}  // namespace
}  // namespace cri_test
