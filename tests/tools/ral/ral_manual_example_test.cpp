// The RAL Design chapter's worked examples: the notation table as the
// window's conversion makes each notation, and the example file converted
// through "Load file..." into the file of notations the chapter lists, row by
// row.

#include "framework/save_queue.h"
#include "tests/tools/manual_chapter.h"
#include "tests/tools/ral/ral_fixture.h"
#include "tools/ral/ral_notation.h"

#include <map>

namespace ral_test {
namespace {

using tools::RAL;

// "50, 20, −20" as three numbers.
std::array<double, 3> labOf(const QString& cell) {
    const QStringList n = manual_test::Numbers(cell);
    return {n.value(0).toDouble(), n.value(1).toDouble(), n.value(2).toDouble()};
}

TEST(RalManualExample, TheNotationTableIsTheWindowsConversion) {
    const QString examples = manual_test::Section(manual_test::Chapter(QStringLiteral("28-ral-design.md")),
                                                  QStringLiteral("## Worked examples"));
    const std::vector<QStringList> rows = manual_test::TableRows(examples);
    int checked = 0;
    for (const QStringList& row : rows) {
        if (row.size() != 3 || manual_test::Numbers(row[0]).size() != 3)
            continue;
        ral::Parts parts;
        EXPECT_EQ(ral::Lab2RAL(labOf(row[0]), parts), row[1]) << row[0].toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

class RalManualFile : public RalTest {};

TEST_F(RalManualFile, TheExampleFileConvertsIntoTheNotationsOfTheChapter) {
    const QString examples = manual_test::Section(manual_test::Chapter(QStringLiteral("28-ral-design.md")),
                                                  QStringLiteral("## Worked examples"));
    ASSERT_TRUE(examples.contains(QLatin1String("examples/ral-samples.txt")));
    const QString copy = path(QStringLiteral("ral-samples.txt"));
    ASSERT_TRUE(QFile::copy(manual_test::ExampleFile(QStringLiteral("ral-samples.txt")), copy));
    imports.files.push_back(copy);
    dialogs.answers.push_back(path(QStringLiteral("ral-samples-RAL.txt")));
    RAL& w = ral();
    w.RAL_loadData().Push();
    framework::SaveQueue::FinishAll();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].suggestedName, "ral-samples-RAL");
    // The rows of the chapter's table of the file: sample name, notation.
    std::map<QString, QString> listed;
    for (const QStringList& row : manual_test::TableRows(examples))
        if (row.size() == 2 && row[0] != QLatin1String("Sample"))
            listed[row[0]] = row[1];
    QString converted;
    for (qsizetype j = 0; j < w.batch_RAL.size(); ++j)
        converted += GV::Sample_NameArray(static_cast<int>(j)) + QStringLiteral(" ") + w.batch_RAL[j] + QLatin1Char('\n');
    ASSERT_EQ(static_cast<qsizetype>(listed.size()), w.batch_RAL.size()) << converted.toStdString();
    for (qsizetype j = 0; j < w.batch_RAL.size(); ++j) {
        const QString name = GV::Sample_NameArray(static_cast<int>(j));
        EXPECT_EQ(listed[name], w.batch_RAL[j]) << name.toStdString();
    }
    // The file written holds them as its sample names.
    QFile f(path(QStringLiteral("ral-samples-RAL.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(f.readAll());
    for (const QString& notation : w.batch_RAL)
        EXPECT_TRUE(written.contains(notation)) << notation.toStdString();
}

}  // namespace
}  // namespace ral_test
