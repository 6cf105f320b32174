// The CRI window's plain-text export through "Save to file...": F2 and F11
// chosen among loaded lamps, one report each in the folder picked.

#include "cri_export_fixture.h"

#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cri_test {
namespace {

class PlainTextWindowTest : public CriExportTest {};

TEST_F(PlainTextWindowTest, SelectedAndShownRowsBecomeReports) {
    load(Fixture("fluorescent_F2_F7_F11_5nm.txt"));
    ASSERT_EQ(names(), QStringList({"F2", "F7", "F11"}));
    ASSERT_EQ(checks(), "..x");
    list().DeselectAll();
    list().SetSelected(0, true);
    GV::PrefExport_FileType = QStringLiteral("Plain text");
    GV::PrefCRI_DataSelect = QStringLiteral("Selected rows");
    GV::PrefCRI_TestSourceFields = QStringLiteral("CCT/XYZ");
    GV::PrefCRI_CRIfields = QStringLiteral("Ra\tR9");
    const double shownRa = cri().CRI_Ri[14];
    const Timer::Mode pollMode = poll().RunMode();

    exportTo(out);

    ASSERT_EQ(outFiles(), QStringList({"F11.txt", "F2.txt"}));
    const QString f2 = readOut(QStringLiteral("F2.txt"));
    const QString f11 = readOut(QStringLiteral("F11.txt"));
    for (const QString* report : {&f2, &f11}) {
        EXPECT_TRUE(report->contains("Zelvarin Tessara Version: \t6.0.7 b407\r\nDate: \t2024-05-17\r\n"));
        EXPECT_TRUE(report->contains("\r\n\r\nTEST SOURCE DATA\r\n\r\n\tCCT (kelvin): \t"));
        EXPECT_TRUE(report->contains("\r\nCRI DATA\r\nColor Rendering Index; CIE 13.3:1995\r\n\r\n\tRa: \t"));
        EXPECT_FALSE(report->contains("CQS DATA"));
        EXPECT_TRUE(report->endsWith("\r\n\r\n"));
    }
    EXPECT_TRUE(f2.startsWith("CRI Report\r\n\r\nTest Source: \tF2\r\n"));
    EXPECT_TRUE(f11.startsWith("CRI Report\r\n\r\nTest Source: \tF11\r\n"));
    // Each report holds its own lamp's results: Ra 64 for F2, 83 for F11.
    const auto ra = [](const QString& report) {
        const qsizetype at = report.indexOf(QStringLiteral("\tRa: \t")) + 6;
        return text::Val(QStringView(report).mid(at, 8));
    };
    EXPECT_EQ(std::lround(ra(f2)), 64);
    EXPECT_EQ(std::lround(ra(f11)), 83);
    // The window holds the results of the row it shows again.
    EXPECT_EQ(cri().CRI_Ri[14], shownRa);
    EXPECT_EQ(checks(), "..x");
    // One folder question, the folder dialog in the remembered folder.
    ASSERT_EQ(fileDialogs.requests.size(), 1u);
    EXPECT_EQ(fileDialogs.requests[0].kind, framework::FileRequest::Folder);
    EXPECT_EQ(GV::PrefLastFolderSaveCRI, QDir::toNativeSeparators(out));
    EXPECT_EQ(poll().RunMode(), pollMode) << "the poll is given back the mode it had";
    EXPECT_EQ(cri().CRI_TuneTimer().RunMode(), Timer::Mode::Off);
}

}  // namespace
}  // namespace cri_test
