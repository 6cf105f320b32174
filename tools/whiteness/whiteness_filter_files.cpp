// "Save..." writes the current UV filter as a CGATS.17 file (its text first,
// then the save step of the shell: the whole file or nothing, UTF-8 without
// BOM, CR LF); "Load..." reads one spectrum at 10 nm through the shared
// measurement-file opener and makes it the filter, named after its file.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/named_colours.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "io/import/import_messages.h"
#include "io/import/measurement_import.h"
#include "io/import/spectrum_checks.h"
#include "shell/import_run.h"
#include "shell/report_save.h"
#include "tools/whiteness/whiteness_backings.h"
#include "tools/whiteness/whiteness_window.h"

#include <QFileInfo>
#include <QPointer>

#include <memory>

namespace GV = GlobalVariables;

namespace tools {

namespace {

using namespace framework::colours;

// The longest file name the file systems take, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;

QString restricted(int code, const QString& name) {
    return QStringLiteral("(EM-%1) The < ").arg(code) + name +
           QStringLiteral(" > file may be opened in another program, or access may be restricted.") +
           QLatin1Char('\n') + QStringLiteral("The data was NOT saved!");
}

}  // namespace

void Whiteness::Wh_saveFilter_Action() {
    try {
        wh::FilterFile file;
        file.fromInstrument = Wh_FilterFromInstrument;
        file.code = GV::InstrumentNameInternal;
        file.uvFilter = GV::Instrument_UVfilter;
        file.serial = GV::Instrument_SN;
        file.prefInstrument = GV::PrefInstrument;
        for (int i = 0; i < 36 && i <= GV::Wh_UVfilter.ubound(); ++i)
            file.values[static_cast<size_t>(i)] = GV::Wh_UVfilter(i);
        const QDateTime now = io::ExportClock()();
        file.date = now.date();
        file.time = io::ExportTimeText(now.time());
        file.separator = text::DecimalSeparator();
        const QString text = wh::FilterFileText(file);

        shell::ReportFile target(framework::SanitizeFileName(GV::Wh_filterName), &GV::PrefLastFolderSaveUVfilter);
        target.title = QStringLiteral("Save UV filter data");
        target.prompt = QStringLiteral("UV filter file name");
        target.extension = QStringLiteral("txt");
        const auto written = std::make_shared<QString>();
        target.chosen = [written](const QString& path) {
            // The folder is remembered (by the dialog) before the write is tried.
            if (QFileInfo(path).fileName().toUtf8().size() > kMaxFileNameBytes) {
                framework::MsgBox(QStringLiteral("(EM-38) The filter name < ") + GV::Wh_filterName +
                                  QStringLiteral(" > may contain characters that cannot be used in file names.") +
                                  QLatin1Char('\n') + QStringLiteral("Please edit the filter name and try again."));
                return false;
            }
            *written = path;
            return true;
        };
        target.message.text = [](int code, const QString& name) {
            return code == 35 ? shell::DataFileMessage(35, name) : restricted(code, name);
        };
        // The field names the filter once its file is whole on the disk.
        target.written = [window = QPointer<Whiteness>(this), written] {
            if (!window)
                return;
            QString name = QFileInfo(*written).fileName();
            if (name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
                name.chop(4);
            window->WhBackField().SetText(name);
            window->WhBackField().SetTextColor(kFileGreen);
        };
        shell::SaveReportText(text, target);
    } catch (const std::exception&) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

// A filter file in percent gets the scale question the other loads ask: a
// transmission far above 1 is refused, as any value no filter can have.
void Whiteness::Wh_loadFilter_Action() {
    QString fileName, baseName;
    const io::TakenDataNote takes(io::TakenAt10nm(QStringLiteral("one transmittance spectrum of the UV filter")));
    const bool read = shell::ReadWithProgress(*this, [&] {
        return GV::OpenFile_Custom(QStringLiteral("Open a File which contains one UV FILTER spectrum"),
                                   GV::PrefLastFolderOpenUVfilter, fileName, baseName, true, QString(), 1,
                                   {QStringLiteral("spectrum")}, true);
    });
    if (!read)
        return;
    // A 5 nm file is refused as read, before its values are judged.
    if (GV::spectrumBW == 5) {
        framework::MsgBox(io::FiveNmRefusal());
        return;
    }
    if (io::RefuseUnusableSpectra(io::SpectrumQuantity::Transmission, fileName, baseName))
        return;
    // A new filter erases the paper measured through the old one: asked
    // first, as a change of the filter mode is; Cancel keeps both.
    if (!mayEraseFilteredPaper(QStringLiteral("load this UV filter")))
        return;
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = GV::Sample_spectrumArray(i, 0);
    if (GV::Wh_UVfilter.ubound() != 35)
        GV::Wh_UVfilter = tessara::Array<double, 1>(35);
    for (int i = 0; i < 36; ++i) {
        WhSpectrum[5][static_cast<size_t>(i)] = GV::spectrumVector(i);
        GV::Wh_UVfilter(i) = GV::spectrumVector(i);
    }
    Wh_CanvasGen(5);
    setLight(WhBackingStatus(2), Green());
    GV::Wh_filterName = baseName;
    WhBackField().SetText(GV::Wh_filterName);
    WhBackField().SetTextColor(kFileGreen);
    Wh_FilterFromInstrument = false;
    forgetFilteredPaper();
    repaintGraph();
    Wh_Compute();
}

}  // namespace tools
