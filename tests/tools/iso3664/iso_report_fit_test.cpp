// Every printed ISO 3664+ report, filled with the widest texts its results
// and selectors can give, on A4 and on Letter at the printer's 600 dpi: each
// text lies whole inside its frame (its advance across, its ink up and down)
// and its section, and no two lines of a page (advance by ascent and
// descent) touch. The texts are measured with the font the engine draws
// them with, on the printer it draws on.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/report/report.h"
#include "tools/iso3664/iso_data_set.h"
#include "tools/iso3664/iso_results.h"
#include "tools/iso3664/report_layouts/iso_report_full.h"
#include "tools/iso3664/report_layouts/iso_report_mon3x3.h"
#include "tools/iso3664/report_layouts/iso_report_mon5x5.h"
#include "tools/iso3664/reports/iso_print_full.h"
#include "tools/iso3664/reports/iso_print_mon3x3.h"
#include "tools/iso3664/reports/iso_print_mon5x5.h"
#include "tools/iso3664/reports/iso_report_cells.h"

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace iso_test {

namespace {

namespace GV = GlobalVariables;
using framework::report::PageText;

// A printer as the print run makes one: the whole sheet, 600 dpi, PDF.
struct PdfPrinter {
    explicit PdfPrinter(QPageSize::PageSizeId paper) : printer(QPrinter::HighResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        printer.setFullPage(true);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(paper));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    double widthInches() const { return printer.pageLayout().fullRect(QPageLayout::Inch).width(); }
    double heightInches() const { return printer.pageLayout().fullRect(QPageLayout::Inch).height(); }
    QTemporaryDir dir;
    QPrinter printer;
};

QString describe(const PageText& t) {
    return t.label->Name() + QStringLiteral(" \"") + t.text + QStringLiteral("\"");
}

// Runs the filled report on the paper and checks the texts of its one page.
void CheckPage(framework::Report& report, QPageSize::PageSizeId paper, const char* what) {
    PdfPrinter p(paper);
    tools::ISOdataSet data;
    ASSERT_TRUE(report.Run(data, p.widthInches(), p.heightInches()));
    ASSERT_EQ(report.Document().PageCount(), 1) << what;
    const double dpu = p.printer.width() / report.Document().PageWidth;
    ASSERT_NEAR(dpu, 600, 1);
    const std::vector<PageText> texts = report.Document().PageTexts(0, dpu, p.printer);
    ASSERT_GT(texts.size(), 20u);
    const QRectF page(0, 0, p.printer.width(), p.printer.height());
    for (const PageText& t : texts) {
        // The frame is whole dots; a tolerance of a hundredth of a dot keeps
        // an exact fit from failing on a rounding.
        const QRectF frame = QRectF(t.frame).adjusted(-0.01, -0.01, 0.01, 0.01);
        const QRectF body(t.box.left(), t.ink.top(), t.box.width(), t.ink.height());
        EXPECT_TRUE(frame.contains(body)) << what << ": " << describe(t).toStdString() << " is "
                                           << t.box.width() / dpu << " x " << t.box.height() / dpu
                                           << " in, its frame " << t.frame.width() / dpu << " x "
                                           << t.frame.height() / dpu;
        EXPECT_TRUE(t.section.adjusted(-0.01, -0.01, 0.01, 0.01).contains(t.box))
            << what << ": " << describe(t).toStdString() << " is cut at its section";
        EXPECT_TRUE(page.contains(t.box)) << what << ": " << describe(t).toStdString() << " leaves the page";
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].box.intersects(texts[j].box))
                << what << ": " << describe(texts[i]).toStdString() << " overprints "
                << describe(texts[j]).toStdString();
}

// The test data fields at their longest: every header field filled, the
// longest instrument line and a date and time.
class IsoReportFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (QString* setting : settings())
            saved.push_back(*setting);
        GV::PrefISO_RptCustomer = QStringLiteral("Printing House");
        GV::PrefISO_RptLocation = QStringLiteral("Press room");
        GV::PrefISO_RptLightbooth = QStringLiteral("Booth 3000");
        GV::PrefISO_RptNomWP = QStringLiteral("D50");
        GV::PrefISO_RptLampDesc = QStringLiteral("5000 K tubes");
        GV::PrefISO_RptLampUse = QStringLiteral("1200");
        GV::PrefISO_RptUserName = QStringLiteral("Quality manager");
        GV::PrefISO_RptCustLoc = QStringLiteral("Printing House / Press room");
        GV::PrefISO_RptMonitor = QStringLiteral("Proof 27, S/N 1234567");
        GV::PrefISO_RptProfile = QStringLiteral("Proof 27 D50.icc");
        GV::PrefISO_RptOS = QStringLiteral("Linux 6.1");
        GV::PrefISO_RptGraphCard = QStringLiteral("GPU 4000");
        GV::PrefISO_RptResolution = QStringLiteral("2560 x 1440 / 10 bits");
        // The longest line: the longest family name, a serial number and
        // the longest filter word.
        GV::InstrumentNameInternal = QStringLiteral("DorAve");
        GV::PrefInstrument = QStringLiteral("i1Pro / i1Pro 2 (non-XRGA)");
        GV::Instrument_SN = QStringLiteral("1234567");
        GV::Instrument_UVfilter = QStringLiteral("2");
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i)
            *settings()[i] = saved[i];
    }
    static std::vector<QString*> settings() {
        return {&GV::PrefISO_RptCustomer,  &GV::PrefISO_RptLocation,     &GV::PrefISO_RptLightbooth,
                &GV::PrefISO_RptNomWP,     &GV::PrefISO_RptLampDesc,     &GV::PrefISO_RptLampUse,
                &GV::PrefISO_RptUserName,  &GV::PrefISO_RptCustLoc,      &GV::PrefISO_RptMonitor,
                &GV::PrefISO_RptProfile,   &GV::PrefISO_RptOS,           &GV::PrefISO_RptGraphCard,
                &GV::PrefISO_RptResolution, &GV::InstrumentNameInternal, &GV::PrefInstrument,
                &GV::Instrument_SN,        &GV::Instrument_UVfilter};
    }
    std::vector<QString> saved;
    text::ScopedDecimalSeparator point{QLatin1Char('.')};
    iso::IsoStore store;
};

constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::Letter};

// P1, P2 and T1: every position measured with the widest read-outs (five
// digit brightness, "SI min: 100" and "-99", a 10000 K CCT) under each
// reference that marks its line, the longest ones first.
TEST_F(IsoReportFitTest, PrintsAndTransparencies) {
    for (int t = 0; t <= 2; ++t) {
        store.ISO_test = t;
        for (int p = 0; p <= 8; ++p) {
            store.ISO_testStatus(t, p) = 1;
            store.ISO_Bright(t, p) = 12345;
            store.ISO_BrightNorm(t, p) = 100;
            store.ISO_CCT(t, p) = 10000;
            store.ISO_uv1976(t, p, 4) = -0.0123;
            for (int k = 0; k <= 8; ++k)
                store.ISO_CRI(t, p, k) = 100;
            store.ISO_CRI(t, p, 3) = p % 2 ? 100 : -99;
            store.ISO_MI(t, p) = QStringLiteral("E");
            store.ISO_MIdata(t, p, 0) = 10.55;
            for (int c = 0; c <= 3; ++c)
                store.ISO_PFcode(t, p, c) = p % 2;
        }
        for (const char* reference : {"2856 K", "Auto", "D50"}) {
            iso::FullReportSnapshot snap;
            snap.store = &store;
            snap.targetText = QLatin1String(reference) == QLatin1String("Auto") ? QStringLiteral("D93")
                                                                                 : QLatin1String(reference);
            snap.criText = QLatin1String(reference);
            snap.miText = QLatin1String(reference) == QLatin1String("D50") ? QStringLiteral("D50")
                                                                          : QStringLiteral("D75");
            for (QColor& c : snap.statusColours)
                c = iso::kLightPass;
            for (QPageSize::PageSizeId paper : kPapers) {
                tools::ISO3664reportFull report;
                iso::ReportCells cells(report);
                iso::FillFullReport(report, cells, snap);
                const std::string what = "test " + std::to_string(t) + ", " + reference + ", " +
                                         (paper == QPageSize::A4 ? "A4" : "Letter");
                CheckPage(report, paper, what.c_str());
            }
        }
        // The centre unmeasured: the reference note under the uniformity grid.
        store.ISO_testStatus(t, 0) = 0;
        iso::FullReportSnapshot snap;
        snap.store = &store;
        snap.targetText = snap.criText = snap.miText = QStringLiteral("D50");
        tools::ISO3664reportFull report;
        iso::ReportCells cells(report);
        iso::FillFullReport(report, cells, snap);
        ASSERT_FALSE(report.Item<framework::report::ReportLabel>(QStringLiteral("BrightUnifNote1")).Text.isEmpty());
        CheckPage(report, QPageSize::A4, "centre unmeasured");
    }
}

// The monitor reports: every tone measured at every position, the widest
// numbers, under a marked and under the standard's target.
TEST_F(IsoReportFitTest, Monitor3x3And5x5) {
    store.ISO_test = 3;
    for (int k = 0; k <= 2; ++k)
        for (int p = 0; p <= 8; ++p) {
            store.status3x3_Bright(k, p) = 1;
            store.ISO3x3_Bright(k, p) = 1234.5;
            store.ISO3x3_BrightNorm(k, p) = p == 0 ? 100 : 88;
            store.ISO3x3_PFcode(p, 0) = p % 2;
            store.ISO3x3_PFcode(p, 1) = p % 2;
            store.ISO3x3_CCT(p) = 10000;
            store.ISO3x3_uv1976(p, 4) = 0.0123;
        }
    for (int k = 0; k <= 2; ++k)
        for (int p = 0; p <= 24; ++p) {
            store.status5x5_Bright(k, p) = 1;
            store.ISO5x5_Bright(k, p) = 1234.5;
            store.ISO5x5_DE00(k, p) = 10.55;
            store.ISO5x5_PFcode(p, 0) = p % 2;
            store.ISO5x5_PFcode(p, 1) = p % 2;
            store.ISO5x5_CCT(p) = 10000;
            store.ISO5x5_uv1976(p, 4) = 0.0123;
            store.status5x5_Tone(p) = 1;
            store.ISO5x5_Tone(p) = 0.1234;
        }
    for (const char* target : {"2856 K", "Goal"}) {
        for (QPageSize::PageSizeId paper : kPapers) {
            const std::string where = std::string(target) + ", " + (paper == QPageSize::A4 ? "A4" : "Letter");
            {
                tools::ISO3664reportMon3x3 report;
                iso::ReportCells cells(report);
                iso::FillMon3x3Report(cells, {&store, QLatin1String(target)});
                CheckPage(report, paper, ("3x3, " + where).c_str());
            }
            {
                tools::ISO3664reportMon5x5 report;
                iso::ReportCells cells(report);
                iso::FillMon5x5Report(cells, {&store, QLatin1String(target)});
                CheckPage(report, paper, ("5x5, " + where).c_str());
            }
        }
    }
}

}  // namespace

}  // namespace iso_test
