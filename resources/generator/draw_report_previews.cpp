// Draws the previews of the three TM-30-20 report styles that the report
// selector shows beside its style buttons: a colour-rendering window, kept
// off the screen, holds the CIE F11 lamp; each report page is composed from
// its results at 96 dpi and scaled smoothly to the selector's canvases
// (47 x 52, 99 x 52 and 101 x 130 pixels) at 1x, 2x and 3x.
//
//   tessara_draw_report_previews <pictures folder> [<folder for whole pages>]
// writes <pictures folder>/TM3018_{Simple,Intermediate,Full}Report[@2x|@3x].png
// and, when a second folder is given, the whole pages at 96 and 300 dpi.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "tools/cri/cri_window.h"
#include "tools/cri/tm30_report_data.h"
#include "tools/cri/tm30_report_pages.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>

#include "tests/colour/rendering_fluorescent.inc"

namespace {

namespace GV = GlobalVariables;
namespace cri = tools::cri;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tessara_draw_report_previews <pictures folder> [<folder for whole pages>]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    GV::CCTuv = GV::Array<double, 2>(2, 1847);
    colour::FillCCTuvTable(GV::CCTuv);
    // The D50 row of the illuminant table, as start-up loads it: the monitor
    // colours of the samples are L*a*b* against it.
    GV::illuminant(2, 0) = 0.345666841;
    GV::illuminant(2, 1) = 0.35848671;
    GV::illuminant(2, 2) = 0.295846448;

    tools::CRI& w = framework::Instance<tools::CRI>(framework::Creation::Hidden);
    for (int k = 0; k <= 70; ++k)
        w.SAMPLES_spectrum5nm(k, 0) = kFluorescent[10][static_cast<size_t>(k)];
    if (!w.input_PROCESS(0)) {
        std::fprintf(stderr, "F11 was refused\n");
        return 1;
    }
    w.MeasList().AddRow({QString(), QStringLiteral("1"), QStringLiteral("F11")});
    w.MeasList().SetCellCheck(0, 0, true);
    w.SAMPLES_Number = 1;
    w.SAMPLES_spectrum5nm.resize(70, 1);
    w.displayUpdate();
    const cri::Tm30ReportData data = cri::ReportDataOf(w, w.TM3018_Cat, w.TM3018_RGB);

    cri::Tm30ReportSettings s;
    s.PrefCRI_RptSource = QStringLiteral("F11");
    s.PrefCRI_RptDate = QStringLiteral("2023-11-04");
    s.PrefCRI_RptTime = QStringLiteral("14:05");
    s.PrefCRI_RptManufacturer = QStringLiteral("CIE");
    s.PrefCRI_RptModel = QStringLiteral("Narrow-band fluorescent");
    s.PrefCRI_RptNotes = QStringLiteral("Tabulated CIE F11 at 5 nm.");
    s.PrefCRI_RptShowPerf = QStringLiteral("1");
    s.ProgramVersion = cri::ProgramVersionText();

    struct Preview {
        cri::ReportStyle style;
        const char* name;
        int width, height;
    };
    const Preview previews[] = {{cri::ReportStyle::Simple, "TM3018_SimpleReport", 47, 52},
                                {cri::ReportStyle::Intermediate, "TM3018_IntermediateReport", 99, 52},
                                {cri::ReportStyle::Full, "TM3018_FullReport", 101, 130}};
    for (const Preview& p : previews) {
        s.PrefCRI_RptResolution = 96;
        const QImage page = cri::ComposeReportPage(p.style, data, s);
        for (int scale = 1; scale <= 3; ++scale) {
            const QString file = out + "/" + p.name + (scale == 1 ? QString(".png") : QString("@%1x.png").arg(scale));
            QImage img = page.scaled(p.width * scale, p.height * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
            img.setDotsPerMeterX(3780 * scale);
            img.setDotsPerMeterY(3780 * scale);
            if (!img.save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
        if (argc > 2) {
            QDir().mkpath(QString::fromLocal8Bit(argv[2]));
            for (int dpi : {96, 300}) {
                s.PrefCRI_RptResolution = dpi;
                cri::ComposeReportPage(p.style, data, s)
                    .save(QString::fromLocal8Bit(argv[2]) + "/" + p.name + QString("_%1dpi.png").arg(dpi));
            }
        }
    }
    return 0;
}
