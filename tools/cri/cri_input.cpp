// The input roads of the colour-rendering window: the ambient measurement
// ("Get Ambient", also pressed by the key poll and the tune timer), the
// calibration, tune mode, spectrum files ("Load...") and file drops. Every
// road ends in the append protocol: the spectrum goes into the store's
// spare column, input_PROCESS computes it, and only when it is accepted the
// new row is added, checked and shown.
//
// The main window's key poll is held with a TimerPause while a road works,
// so it gets back the mode it had. Tune mode hands the measurement over to
// its own timer, and a drop to DropTimer: those hand-overs switch the poll
// explicitly.

#include "colour/global_variables.h"
#include "colour/resample.h"
#include "framework/exception_guard.h"
#include "framework/file_drop.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/not_connected.h"
#include "instruments/reading_values.h"
#include "instruments/spectro_calibration.h"
#include "instruments/reading_start.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "instruments/spectro_texts.h"
#include "io/import/imported_set.h"
#include "io/import/spectrum_checks.h"
#include "io/import/measurement_import.h"
#include "shell/import_run.h"
#include "shell/main_window_host.h"
#include "tools/cri/cri_tune_set.h"
#include "tools/cri/cri_window.h"

#include <QFileInfo>

#include <array>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

const QString kEOL = QStringLiteral("\n");

void setPoll(Timer::Mode mode) {
    if (Timer* t = shell::KeyPoll())
        t->SetRunMode(mode);
}

// The instrument families that measure ambient light here.
using Road = instruments::SpectroFamily;

Road road() { return instruments::PreferredSpectro(); }

// The ambient-light set-up of each family.
instruments::SpectroSetting ambientSetting(Road r) {
    if (r == Road::DorAve)
        return {QStringLiteral("SingleAmbientLight"), QString(), QStringLiteral("Emission"),
                QStringLiteral("TwoDegree"), 1};
    return {QStringLiteral("AmbientLightSpot"), QStringLiteral("Emissive"), QStringLiteral("Emission"),
            QStringLiteral("TwoDegree"), 1};
}

// 10 nm spectrumVector to 5 nm, by the interpolation preference.
void resample(tessara::Array1<double>& out) {
    if (GV::Pref_Interpolation == 1)
        GV::InterpolateCubicSpline(GV::spectrumVector, out);
    else
        GV::InterpolateLagrange(GV::spectrumVector, out);
}

}  // namespace

// ---- a load taken back ----------------------------------------------------------

std::unique_ptr<CRI::ListBefore> CRI::keepListBefore() {
    ListBox& list = MeasList();
    auto before = std::make_unique<ListBefore>();
    before->rows = SAMPLES_Number;
    before->selected = list.SelectedRows();
    for (int r = list.RowCount() - 1; r >= 0; --r)
        if (list.CellCheck(r, 0)) {
            before->checked = r;
            break;
        }
    before->scroll = list.ScrollPosition();
    before->status = CRI_Status().FillColor();
    before->results = *this;
    return before;
}

void CRI::restoreList(const ListBefore& before) {
    ListBox& list = MeasList();
    list.RemoveRowsFrom(before.rows);
    SAMPLES_Number = before.rows;
    // The store keeps its one spare column after the rows.
    SAMPLES_spectrum5nm.resize(70, SAMPLES_Number);
    list.DeselectAll();
    const int n = static_cast<int>(before.selected.size());
    for (int r = 0; r < n;) {
        if (!before.selected[static_cast<size_t>(r)]) {
            ++r;
            continue;
        }
        int last = r;
        while (last + 1 < n && before.selected[static_cast<size_t>(last + 1)])
            ++last;
        list.SelectRows(r, last);
        r = last + 1;
    }
    if (before.checked >= 0)
        list.SetCellCheck(before.checked, 0, true);
    list.SetScrollPosition(before.scroll);
    SetStatus(before.status);
    static_cast<cri::CriResults&>(*this) = before.results;
    // Only a load that showed results of its own shows the old ones again.
    if (before.displayed)
        displayUpdate();
}

void CRI::tellLoadCancelled(const ListBefore& before) {
    restoreList(before);
    MsgBox(QStringLiteral("The loading was cancelled; no spectrum was taken."));
}

// ---- the append protocol ------------------------------------------------------

void CRI::appendRow(const QString& name) {
    appendRows({name});
    displayUpdate();
}

void CRI::appendRows(const QStringList& names) {
    if (names.isEmpty())
        return;
    ListBox& list = MeasList();
    const int first = SAMPLES_Number;
    const int n = static_cast<int>(names.size());
    list.SetScrollPosition(list.RowCount() + n - 5);
    list.Invalidate();
    QList<QStringList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.push_back({QString(), QString::number(first + i + 1), names[i]});
    list.AddRows(rows);
    // One row is checked: the one before goes off, the last new one on.
    for (int r = first - 1; r >= 0; --r)
        if (list.CellCheck(r, 0)) {
            list.SetCellCheck(r, 0, false);
            break;
        }
    SAMPLES_Number += n;
    list.SetCellCheck(SAMPLES_Number - 1, 0, true);
    list.SelectRows(first, SAMPLES_Number - 1);
    // A store sized for a whole file keeps its columns; otherwise the
    // spare column follows the count.
    if (SAMPLES_spectrum5nm.ubound(1) < SAMPLES_Number)
        SAMPLES_spectrum5nm.resize(70, SAMPLES_Number);
}

// ---- tune mode ----------------------------------------------------------------

bool CRI::tuneRunning() const { return CRI_TuneButton().Caption() != QLatin1String("Tune"); }

void CRI::stopTune() {
    CRI_TuneTimer().SetRunMode(Timer::Mode::Off);
    setPoll(Timer::Mode::Multiple);
    TuneReset();
}

void CRI::TuneReset() {
    CRI_TuneButton().SetCaption(QStringLiteral("Tune"));
    CRI_getData().SetVisible(true);
    CRI_loadData().SetEnabled(true);
    Calibrate().SetEnabled(true);
}

void CRI::CRI_TuneButton_Action() {
    if (CRI_TuneButton().Caption() == QLatin1String("Tune")) {
        if (GV::InstrumentNameInternal.isEmpty()) {
            GV::InstrumentNotConnected();
            return;
        }
        CRI_TuneButton().SetCaption(QStringLiteral("Stop tuning"));
        // The tune timer takes over from the key poll until the run ends.
        setPoll(Timer::Mode::Off);
        Create<CRI_TuneSet>()->ShowModal();
        return;
    }
    stopTune();
}

void CRI::CRI_TuneTimer_Action() { CRI_getData().Push(); }

// ---- ambient measurement --------------------------------------------------------

void CRI::CRI_getData_Action() {
    // How the run ends once the key poll has its mode back.
    enum class End { Done, StopTune, PollOff };
    End end = End::Done;
    // An instrument lost in a run ends the run's controls too.
    const auto lost = [this] {
        if (tuneRunning())
            TuneReset();
    };
    {
        CRI_TuneTimer().SetRunMode(Timer::Mode::Off);
        const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll(), lost);
        end = [&]() -> End {
            if (!reading)
                return End::PollOff;
            const Road r = road();
            if (r == Road::None)
                return tuneRunning() ? End::StopTune : End::Done;
            const QString bang = r == Road::DorAve ? QStringLiteral(".") : QStringLiteral("!");
            End failed = End::Done;
            instruments::ReadingCalibration step;
            step.placeAgain =
                QStringLiteral("Now position the instrument to make your measurement. Click OK when ready.");
            step.setUpFailed = [&](const QString& error) {
                if (tuneRunning()) {
                    MsgBox(error + kEOL + QStringLiteral("The measurement is cancelled and the 'Tune' mode will be stopped") +
                           bang);
                    failed = End::StopTune;
                    return;
                }
                MsgBox(instruments::SetUpFailureText(error, QStringLiteral("The measurement is cancelled!")));
            };
            step.calibrationFailed = [&] {
                if (tuneRunning()) {
                    MsgBox(QStringLiteral("Because calibration was not successful, the 'Tune' mode will be stopped") +
                           bang);
                    failed = End::StopTune;
                }
            };
            if (!instruments::CalibrateForReading(r, ambientSetting(r), step))
                return failed;
            SetStatus(Yellow());

            // A failure text; in tune mode the run ends with it.
            auto fail = [this](const QString& text) {
                if (tuneRunning()) {
                    MsgBox(text + kEOL + QStringLiteral("The 'Tune' mode will be stopped."));
                    return End::StopTune;
                }
                MsgBox(text);
                return End::Done;
            };
            const instruments::SpectroCalls calls(r);
            QString missing;
            End triggerEnd = End::Done;
            instruments::TriggerTelling tell;
            tell.missing = &missing;
            tell.lost = lost;
            tell.failed = [&](int64_t code) {
                const bool pro3 = r == Road::Pro3;
                triggerEnd = fail(
                    instruments::AmbientTriggerFailureText(pro3, code, instruments::InitiateFailureText(pro3, code)));
            };
            switch (instruments::TriggerReading(calls, tell)) {
            case instruments::Triggered::Lost: return End::PollOff;
            case instruments::Triggered::Failed: return missing.isEmpty() ? triggerEnd : fail(missing);
            case instruments::Triggered::Taken: break;
            }
            instruments::SpectroBuffer buffer{};
            const int64_t read = calls.ReadSpectrum(buffer, missing);
            if (!missing.isEmpty())
                return fail(missing);
            if (read != 0)
                return fail(QStringLiteral("Cannot get spectral data from the instrument (Error code: ") +
                            QString::number(read) + QStringLiteral(")."));
            if (!instruments::UsableReading(buffer))
                return fail(instruments::UnusableReadingText());

            tessara::Array1<double> fine(70);
            for (int i = 0; i < 36; ++i)
                GV::spectrumVector(i) = static_cast<double>(buffer[static_cast<size_t>(i)]);
            resample(fine);
            for (int k = 0; k <= 70; ++k)
                SAMPLES_spectrum5nm(k, SAMPLES_Number) = fine(k);

            if (!input_PROCESS(SAMPLES_Number)) {
                SetStatus(SAMPLES_Number > 0 ? Green() : Red());
            } else {
                const QString name = QStringLiteral("Ambient-") + QString::number(SAMPLES_Number + 1) +
                                     (tuneRunning() ? QStringLiteral("-Tune") : QString());
                appendRow(name);
                SetStatus(Green());
                ListBox& list = MeasList();
                list.EditCell(SAMPLES_Number - 1, 2);
                list.SetSelected(SAMPLES_Number - 1, true);
                list.SetScrollPosition(SAMPLES_Number);
                Beep();
            }
            if (tuneRunning())
                CRI_TuneTimer().SetRunMode(Timer::Mode::Multiple);
            return End::Done;
        }();
    }
    if (end == End::StopTune)
        stopTune();
    else if (end == End::PollOff)
        setPoll(Timer::Mode::Off);
}

// ---- calibration --------------------------------------------------------------

void CRI::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    button.setting = ambientSetting;
    instruments::PressCalibrate(button);
}

// ---- spectrum files -------------------------------------------------------------

void CRI::CRI_loadData_Open() {
    PushButton& b = CRI_loadData();
    b.SetHelpTag(QStringLiteral("Click for the Open dialog or drag and drop one or more files on the button"));
    AcceptFileDrops(b, [this](const QStringList& paths) { DropObject(paths); });
}

bool CRI::addReadSpectra(const QString& baseName, bool drop, framework::ProgressRun& run, ListBefore& before) {
    const int count = GV::Sample_spectrumArray.ubound(1) + 1;
    const std::vector<int>& gaps = io::StoredSpectralGaps();
    const auto sampleName = [&](int i) { return io::StoredSampleName(i, count, baseName); };
    tessara::Array1<double> fine(70);
    // 5 nm spectra read into an empty list lie as the store holds them: the
    // store takes their memory, and each accepted one moves to its row in
    // place (a row is never after the spectrum it takes), so that the
    // spectra are never held twice.
    const bool taken = SAMPLES_Number == 0 && count > 0 && GV::spectrumBW != 10 &&
                       GV::Sample_spectrumArray.extent(0) == 71;
    if (taken)
        SAMPLES_spectrum5nm.Adopt(GV::Sample_spectrumArray.Release(), 70, count);
    // The store takes a column for every spectrum of the file at once and
    // the list takes the accepted rows in batches: grown one spectrum at a
    // time, each step copied the whole store and the load grew with the
    // square of its size. The store gets back its one spare column however
    // the load ends, and the spectra are then the store's alone: the shared
    // array the reader left them in gives its room back.
    struct TrimStore {
        CRI& w;
        ~TrimStore() {
            w.SAMPLES_spectrum5nm.resize(70, w.SAMPLES_Number);
            io::ReleaseStoredSpectra();
        }
    } trim{*this};
    if (!taken)
        SAMPLES_spectrum5nm.resize(70, SAMPLES_Number + count);
    // Rows computed whose list rows are still to come, and the rows listed
    // whose display is still to come. Rebuilding every picture for each row
    // would cost a hundred times its computation; the list takes the rows
    // at each repaint of the run and the display follows the last row. A
    // refused spectrum overwrites part of the results, and its message
    // shows the window: before it, the rows so far are listed, the last one
    // computed again (the same values) and shown, and the refused one
    // computed again, so the window holds what a refresh after every row
    // would have left.
    QStringList pending;
    bool undisplayed = false;
    const auto listPending = [&] {
        if (pending.isEmpty())
            return;
        appendRows(pending);
        pending.clear();
        undisplayed = true;
    };
    const auto display = [&] {
        displayUpdate();
        undisplayed = false;
        before.displayed = true;
    };
    run.BeforeRepaint = listPending;
    bool cancelled = run.Cancelled();
    for (int i = 0; i < count && !cancelled; ++i) {
        if (i > 0 && !run.Step(i, count)) {
            cancelled = true;
            break;
        }
        // A field without a usable number reads 0: the file does not hold
        // that light; a light has no negative power either.
        QString refusal;
        int nm = 0;
        double value = 0.0;
        if (static_cast<size_t>(i) < gaps.size() && gaps[static_cast<size_t>(i)] != 0)
            refusal = QStringLiteral(" > ") +
                      (taken ? io::UnusableCellText(SAMPLES_spectrum5nm.Row(i), 71, gaps[static_cast<size_t>(i)])
                             : io::UnusableCellText(GV::Sample_spectrumArray.column(i),
                                                    GV::Sample_spectrumArray.extent(0), gaps[static_cast<size_t>(i)]));
        else if (taken ? io::SpectrumOutOfRange(SAMPLES_spectrum5nm.Row(i), 71, io::SpectrumQuantity::Light, nm, value)
                       : io::SpectrumOutOfRange(i, io::SpectrumQuantity::Light, nm, value))
            refusal = QStringLiteral(" > holds a negative value at ") + QString::number(nm) + QStringLiteral(" nm.");
        if (!refusal.isEmpty()) {
            // The message shows the window: the rows added so far first.
            listPending();
            if (undisplayed)
                display();
            MsgBox(QStringLiteral("The spectrum < ") + sampleName(i) + refusal + kEOL +
                   QStringLiteral("This spectrum was NOT loaded!"));
            continue;
        }
        if (taken) {
            const double* spectrum = SAMPLES_spectrum5nm.Row(i);
            for (int k = 0; k <= 70; ++k)
                fine(k) = spectrum[k];
        } else if (GV::spectrumBW == 10) {
            for (int j = 0; j < 36; ++j)
                GV::spectrumVector(j) = GV::Sample_spectrumArray(j, i);
            resample(fine);
        } else {
            for (int k = 0; k <= 70; ++k)
                fine(k) = GV::Sample_spectrumArray(k, i);
        }
        // The column after the rows computed so far.
        const int column = SAMPLES_Number + static_cast<int>(pending.size());
        for (int k = 0; k <= 70; ++k)
            SAMPLES_spectrum5nm(k, column) = fine(k);
        if (computeRow(column)) {
            pending << sampleName(i);
            SetStatus(Green());
            continue;
        }
        listPending();
        if (undisplayed) {
            computeRow(SAMPLES_Number - 1);
            display();
        }
        input_PROCESS(SAMPLES_Number);  // refused again: its message and the red light
        if (!drop)
            SetStatus(SAMPLES_Number == 0 ? Red() : Green());
        // The refusal's message may have been where the user cancelled.
        cancelled = run.Cancelled();
    }
    run.BeforeRepaint = nullptr;
    if (cancelled) {
        // Nothing of the load stays: the rows computed since the last
        // listing go with the rest, and the display need not follow them.
        tellLoadCancelled(before);
        return false;
    }
    listPending();
    if (undisplayed)
        display();
    return true;
}

void CRI::CRI_loadData_Action() {
    TimerPause pause(shell::KeyPoll());
    // No drop may be read inside the load.
    TimerPause drops(&DropTimer());
    QString fileName, baseName;
    {
        // One progress run covers the reading of the file and its spectra.
        shell::ImportRun reading(*this);
        if (!GV::OpenFile_Custom(QStringLiteral("Open a File which contains one or more AMBIENT spectrum(s)"),
                                 GV::PrefLastFolderOpenCRI, fileName, baseName, true, QString(), 0,
                                 {QStringLiteral("spectrum")}, false)) {
            reading.EndAndTellIfCancelled();
            return;
        }
        // A cancel in the reading's last steps takes nothing either.
        if (reading.TellIfCancelled())
            return;
        const std::unique_ptr<ListBefore> before = keepListBefore();
        SetStatus(Yellow());
        MeasList().DeselectAll();
        if (!addReadSpectra(baseName, false,
                            reading.Continue(QStringLiteral("Spectrum"),
                                             QStringLiteral("Loading < ") + fileName + QStringLiteral(" >")),
                            *before))
            return;
    }
    // A file whose every spectrum was refused leaves the light as the list is.
    if (CRI_Status().FillColor() == Yellow())
        SetStatus(SAMPLES_Number == 0 ? Red() : Green());
    MeasList().SetScrollPosition(SAMPLES_Number);
    Beep();
}

// ---- file drops -------------------------------------------------------------------

void CRI::setUpDrops() {
    Drops.Begin = [this] {
        dropRun_ = std::make_unique<framework::ProgressRun>(this, QStringLiteral("Spectrum"));
        dropBefore_ = keepListBefore();
        MeasList().DeselectAll();
    };
    Drops.ReadFile = [this](const QString& path) { readDroppedFile(path); };
    Drops.End = [this](bool completed) {
        // A cancelled drop has given the list back as it found it.
        const bool cancelled = dropRun_ && dropRun_->Cancelled();
        dropRun_.reset();
        dropBefore_.reset();
        if (completed && !cancelled) {
            MeasList().SetScrollPosition(SAMPLES_Number);
            SetStatus(SAMPLES_Number == 0 ? Red() : Green());
        }
        endDrop();
    };
}

void CRI::DropObject(const QStringList& paths) {
    if (!shell::MayTakeDrop()) {
        Beep();
        return;
    }
    Drops.Accept(paths, [this](bool pending) {
        WindowList& list = WindowList::instance();
        if (list.WindowCount() == 0 || list.WindowTitle(0) != QLatin1String("CRI"))
            Instance<CRI>().ShowFront();
        if (tuneRunning()) {
            CRI_TuneTimer().SetRunMode(Timer::Mode::Off);
            TuneReset();
        }
        // DropTimer takes over from the key poll until the files are read.
        setPoll(Timer::Mode::Off);
        // A drop before the last one was read takes its place; the buttons
        // come back as the first one found them.
        if (pending)
            return;
        InputWasEnabled = CRI_getData().Enabled();
        if (InputWasEnabled) {
            CRI_getData().SetEnabled(false);
            CRI_TuneButton().SetEnabled(false);
        }
    });
}

void CRI::endDrop() {
    setPoll(Timer::Mode::Multiple);
    if (InputWasEnabled) {
        CRI_getData().SetEnabled(true);
        CRI_TuneButton().SetEnabled(true);
    }
}

void CRI::DropTimer_Action() { processDroppedFiles(); }

void CRI::processDroppedFiles() { Drops.Process(); }

void CRI::readDroppedFile(const QString& path) {
    // A cancel ends the drop: the files after it are not read.
    if (dropRun_ && dropRun_->Cancelled())
        return;
    if (!dropRun_)
        dropRun_ = std::make_unique<framework::ProgressRun>(this, QStringLiteral("Spectrum"));
    if (!dropBefore_)
        dropBefore_ = keepListBefore();
    SetStatus(Yellow());
    if (!DropQueue::UsableFile(path))
        return;
    QString folder, fileName, baseName;
    // The file's reading steps the drop's run, so that its window shows and
    // its Cancel is taken while a large file is read too.
    shell::ImportRun reading(*this, *dropRun_);
    const bool read = GV::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0,
                                          {QStringLiteral("spectrum")}, false);
    // Cancelled while the file was read: nothing of the drop stays.
    if (dropRun_->Cancelled()) {
        restoreList(*dropBefore_);
        reading.EndAndTellIfCancelled();
        return;
    }
    if (!read)
        return;
    addReadSpectra(baseName, true,
                   reading.Continue(QStringLiteral("Spectrum"),
                                    QStringLiteral("Loading < ") + QFileInfo(path).fileName() + QStringLiteral(" >")),
                   *dropBefore_);
}

}  // namespace tools
