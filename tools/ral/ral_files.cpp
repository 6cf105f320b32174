// The RAL Design window's files: "Save to file..." (the measurement report
// of the results shown) and the spectrum-file conversion, through the open
// dialog of "Load file..." or by files dropped on that button. Each converted
// file gets its own save dialog for its CGATS.17 file of notations.
//
// The key poll rests while a road runs and gets back the mode it had; a drop
// holds it (TimerPause kept by the window) from the drop until its files are
// done. The report is built whole before its dialog and saved by the
// shell's report-save step; a converted file is gathered before its dialog
// and, once chosen, composed and written behind the windows while the
// window goes on (CR LF, the whole file or nothing, either way).

#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "framework/exception_guard.h"
#include "framework/file_drop.h"
#include "framework/text_file.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "io/export/export_clock.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"
#include "shell/import_run.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"
#include "tools/ral/ral_texts.h"
#include "tools/ral/ral_window.h"

#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>


namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;

namespace {

QString dateText(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// ---- the report -----------------------------------------------------------------------

void RAL::Export_Action() {
    framework::TimerPause pause(shell::KeyPoll());
    framework::Guarded([this] { RAL_export(); });
}

void RAL::RAL_export() {
    if (!ResultsShown()) {
        MsgBox(QStringLiteral("There is no data to export!"));
        return;
    }
    try {
        const QDateTime now = io::ExportClock()();
        ral::ReportSnapshot s;
        s.fields = FieldTexts();
        s.measCond = RAL_MeasCond;
        s.spectra = RALspectrum;
        s.instrumentCode = GV::InstrumentNameInternal;
        s.prefInstrument = GV::PrefInstrument;
        s.serial = GV::Instrument_SN;
        s.date = dateText(now);
        s.time = io::ExportTimeText(now.time());
        shell::SaveReportText(ral::MeasurementReport(s), shell::ReportFile(QStringLiteral("RAL-DESIGN_Report")));
    } catch (...) {
        MsgBox(shell::UnknownSaveErrorMessage());
    }
}

// ---- the converted file ------------------------------------------------------------------

namespace {

// Samples gathered between two steps of the progress while the converted
// file is composed.
constexpr int kComposeBatch = 4096;

bool cancelledConversion(framework::ProgressRun& run, int done, int total) {
    if (run.Step(done, total))
        return false;
    MsgBox(QStringLiteral("The conversion was cancelled after ") + framework::ProgressRun::OfText(done, total) +
           QStringLiteral(" spectra; no file was saved."));
    return true;
}

// The last conversion's arrays while the next one runs: the new arrays
// take their place at once, and their entries go a few at a time between
// the steps, so that no step frees a whole file's texts. Arrays that a
// converted file still being written shares go at once: its writer keeps
// them and lets go of them on its own thread.
class PreviousBatch {
public:
    PreviousBatch(QList<std::array<double, 3>>& lab, QStringList& notations, QList<ral::Parts>& parts)
        : notations_(std::exchange(notations, {})), parts_(std::exchange(parts, {})) {
        // Numbers only: their room goes in one piece.
        lab = {};
    }
    bool Empty() const { return notations_.isEmpty() && parts_.isEmpty(); }
    // The entries to let go of at each of `steps` steps so that none are
    // left after the last.
    qsizetype PerStep(qsizetype steps) const {
        const qsizetype left = std::max(notations_.size(), parts_.size());
        return steps > 0 ? std::min<qsizetype>((left + steps - 1) / steps, kComposeBatch) : kComposeBatch;
    }
    void Release(qsizetype count) {
        shrink(notations_, count);
        shrink(parts_, count);
    }

private:
    template <class List>
    static void shrink(List& list, qsizetype count) {
        if (list.isEmpty())
            return;
        if (!list.isDetached() || list.size() <= count)
            list = List();
        else
            list.resize(list.size() - count);
    }
    QStringList notations_;
    QList<ral::Parts> parts_;
};

}  // namespace

std::optional<ral::ConvertedSnapshot> RAL::convertedSnapshot(framework::ProgressRun& run) {
    const QDateTime now = io::ExportClock()();
    const int n = static_cast<int>(batch_Lab.size());
    ral::ConvertedSnapshot s;
    // A step as the gathering begins and one as it ends: a Cancel pressed
    // after the last spectrum is still taken.
    if (cancelledConversion(run, n, n))
        return std::nullopt;
    // The batch is shared with the window, not copied.
    s.lab = batch_Lab;
    s.notations = batch_RAL;
    s.parts = batch_HLC;
    s.inputName = MeasFileNameNE;
    // The names as the file wrote them: a conversion keeps them whole
    // ("S1_minus_S2", not "S1 minus S2").
    const std::vector<QString>& written = io::StoredWrittenNames();
    const int ids = static_cast<int>(GV::Sample_IDarray.extent(0));
    const int names = static_cast<int>(GV::Sample_NameArray.extent(0));
    const bool whole = qsizetype(written.size()) == names;
    s.ids.reserve(static_cast<size_t>(ids));
    s.names.reserve(names);
    for (int i = 0; i < std::max(ids, names); ++i) {
        if (i > 0 && i % kComposeBatch == 0 && cancelledConversion(run, n, n))
            return std::nullopt;
        if (i < ids)
            s.ids.push_back(GV::Sample_IDarray(i));
        if (i < names)
            s.names << (whole ? written[size_t(i)] : GV::Sample_NameArray(i));
    }
    s.rowLength = GV::SampleSet_RowLength;
    s.measCondTag = GV::MeasCondTag;
    s.devCalStd = GV::DEVCALSTD;
    s.date = dateText(now);
    s.time = io::ExportTimeText(now.time());
    if (cancelledConversion(run, n, n))
        return std::nullopt;
    return s;
}

void RAL::RAL_SaveFile(ral::ConvertedSnapshot converted) {
    try {
        framework::FileRequest request;
        request.kind = framework::FileRequest::Save;
        request.suggestedName = framework::SanitizeFileName(MeasFileNameNE + QStringLiteral("-RAL"));
        request.types = {shell::TextFileType()};
        const QString path = framework::ChooseFile(request, framework::DialogFolder());
        if (path.isEmpty())
            return;
        const shell::SaveMessage message{};  // the data-file message
        if (!shell::ChosenFileWritable(path, message))
            return;
        // Composed on the writer's thread: a file of 100,000 notations is
        // made there, not in the window.
        shell::SaveBehind(
            path,
            [converted = std::move(converted)](framework::WriteFailure*) {
                return framework::EncodeText(ral::ConvertedFile(converted), framework::TextFileFormat{});
            },
            message);
    } catch (...) {
        // This one file is not saved; a drop goes on with the next.
        MsgBox(shell::UnknownSaveErrorMessage());
    }
}

void RAL::convertReadFile(shell::ImportRun& reading) {
    // A Cancel in the reading's last waits converts nothing.
    if (reading.TellIfCancelled())
        return;
    const int n = GV::Sample_spectrumArray.ubound(1) + 1;
    // The last conversion's arrays make room for this one's, let go of a
    // few entries at each step; the new ones grow by a sample at each.
    PreviousBatch previous(batch_Lab, batch_RAL, batch_HLC);
    const qsizetype perStep = previous.PerStep(n);
    batch_Lab.reserve(n);
    batch_RAL.reserve(n);
    batch_HLC.reserve(n);
    ral::Parts parts;
    // The file's reading goes on into its conversion and the gathering of
    // what the converted file is composed from, in one progress run.
    framework::ProgressRun& run =
        reading.Continue(QStringLiteral("Spectrum"), QStringLiteral("Converting < ") + MeasFileNameNE + QStringLiteral(" >"));
    for (int j = 0; j < n; ++j) {
        if (j > 0 && cancelledConversion(run, j, n)) {
            // A part of a file is no conversion of it: nothing is saved.
            io::ReleaseStoredSpectra();
            return;
        }
        previous.Release(perStep);
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = GV::Sample_spectrumArray(i, j);
        GV::spectrumCOMPvalues(QStringLiteral("D65"), 10, QStringLiteral("L*a*b*"));
        const std::array<double, 3> lab{GV::LabVector(0), GV::LabVector(1), GV::LabVector(2)};
        batch_Lab.push_back(lab);
        batch_RAL.push_back(ral::Lab2RAL(lab, parts));
        batch_HLC.push_back(parts);
    }
    // The conversion has all it needs of the file's spectra: they go before
    // the converted file's parts are gathered, so the two are never held
    // together.
    io::ReleaseStoredSpectra();
    // What is left of the last conversion's arrays, in batches of the run.
    while (!previous.Empty()) {
        previous.Release(kComposeBatch);
        if (cancelledConversion(run, n, n))
            return;
    }
    // The save dialog takes the input: the progress ends before it. The
    // file itself is composed and written once it is chosen, off the GUI
    // thread.
    std::optional<ral::ConvertedSnapshot> converted = convertedSnapshot(run);
    reading.End();
    if (converted)
        RAL_SaveFile(std::move(*converted));
}

// ---- the open dialog ------------------------------------------------------------------------

void RAL::RAL_loadData_Open() {
    framework::PushButton& b = RAL_loadData();
    b.SetHelpTag(QStringLiteral("Click for the Open dialog or drag and drop one or more files on the button"));
    framework::AcceptFileDrops(b, [this](const QStringList& paths) { RAL_loadData_DropObject(paths); });
}

void RAL::RAL_loadData_Action() {
    framework::TimerPause pause(shell::KeyPoll());
    try {
        QString fileName;
        shell::ReadReflectances(
            *this, false,
            [&] {
                return GV::OpenFile_Custom(
                    QStringLiteral("Open a File which contains one or more REFLECTANCE spectrum(s)"),
                    GV::PrefLastFolderOpenMI, fileName, MeasFileNameNE, true, QString(), 0,
                    {QStringLiteral("spectrum")}, true);
            },
            fileName, MeasFileNameNE, [this](shell::ImportRun& reading) { convertReadFile(reading); });
    } catch (...) {
        framework::ShowCurrentException();
    }
}

// ---- drops -------------------------------------------------------------------------------------

void RAL::RAL_loadData_DropObject(const QStringList& paths) {
    if (!shell::MayTakeDrop()) {
        framework::Beep();
        return;
    }
    // A drop replaces the files still waiting from an earlier one.
    Drops.Accept(paths, [this](bool) {
        framework::WindowList& all = framework::WindowList::instance();
        if (all.WindowCount() == 0 || all.WindowTitle(0) != QLatin1String("RAL Design"))
            ShowFront();
        if (!dropPause_)
            dropPause_ = std::make_unique<framework::TimerPause>(shell::KeyPoll());
    });
}

void RAL::DropTimer_Action() { processDroppedFiles(); }

void RAL::processDroppedFiles() { Drops.Process(); }

void RAL::readDroppedFile(const QString& path) {
    if (!framework::DropQueue::UsableFile(path))
        return;
    QString folder, fileName = QFileInfo(path).fileName();
    shell::ReadReflectances(
        *this, true,
        [&] {
            return GV::OpenFile_Custom(QString(), folder, fileName, MeasFileNameNE, false, path, 0,
                                       {QStringLiteral("spectrum")}, true);
        },
        fileName, MeasFileNameNE, [this](shell::ImportRun& reading) { convertReadFile(reading); });
}

}  // namespace tools
