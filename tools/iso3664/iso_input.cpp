// The input roads of the ISO 3664+ window: the evaluation of one spectrum
// (ISO_input), spectrum files ("Load...") and file drops. The measuring
// roads are iso_measure.cpp.
//
// The key polls hand over explicitly: "Load..." switches the main window's
// poll, the series poll and the tune timer off and ResumePoll starts the one
// that fits the window's state; a drop switches the main window's poll and
// the series poll off until DropTimer has read the files.

#include "colour/global_variables.h"
#include "colour/metamerism_iso23603.h"
#include "colour/rendering_cri.h"
#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "framework/file_drop.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "io/import/import_messages.h"
#include "io/import/measurement_import.h"
#include "io/import/spectrum_checks.h"
#include "io/import/value_range.h"
#include "shell/import_run.h"
#include "shell/main_window_host.h"
#include "tools/iso3664/iso_window.h"

#include <QApplication>
#include <QFileInfo>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

const QString kEOL = QStringLiteral("\n");

const QStringList kSpectrum{QStringLiteral("spectrum")};

}  // namespace

void ISO3664::ResumePoll() {
    if (TuneRunning())
        ISO_TuneTimer().SetRunMode(Timer::Mode::Multiple);
    else if (ISO_TFmode > 0)
        TimerTakeAll().SetRunMode(Timer::Mode::Multiple);
    else
        setPoll(Timer::Mode::Multiple);
}

// ---- one spectrum -----------------------------------------------------------------

bool ISO3664::spectrumOutOfRange(std::span<const double> values, const QString& tail) {
    if (io::ValuesInRange(values))
        return false;
    MsgBox(QStringLiteral("The values of the spectrum are out of range (not a number, infinite or above 1E+9).") +
           kEOL + tail);
    return true;
}

void ISO3664::ISO_input() {
    // A reading out of range is refused before anything of the position changes.
    std::array<double, 36> reading{};
    for (int k = 0; k < 36; ++k)
        reading[static_cast<size_t>(k)] = GV::spectrumVector(k);
    if (spectrumOutOfRange(reading, QStringLiteral("Please redo this measurement.")))
        return;
    const int t = ISO_test;
    const bool grid5 = on5x5();
    const int p = grid5 ? ISO5x5_position : ISO3x3_position;
    const int n = grid5 ? 25 : 9;
    if (t < 3)
        for (int k = 0; k < 36; ++k)
            ISO_spectrum(t, p, k) = GV::spectrumVector(k);
    const int tone = t < 3 ? 0 : grid5 ? toneOf5x5() : toneOf3x3();
    const bool colour = t < 3 || tone == 0;
    const iso::Reading r = iso::ReadSpectrum(colour);
    if (t < 3)
        ISO_Bright(t, p) = r.brightness;
    else if (grid5) {
        ISO5x5_Bright(tone, p) = r.brightness;
        for (int c = 0; c < 3; ++c)
            ISO5x5_XYZ(c, tone, p) = r.xyz[static_cast<size_t>(c)];
    } else {
        ISO3x3_Bright(tone, p) = r.brightness;
    }
    // Too dark, or not a number at all: refused, and the position cleared.
    if (!iso::BrightEnough(r.brightness)) {
        ISO_clearTest(t < 3 ? 0 : grid5 ? 2 : 1).SetFocus();
        MsgBox(t < 2 ? QStringLiteral("The Illuminance is less than 1 lux. Please redo this measurement.")
                     : QStringLiteral("The Luminance is less than 1 cd/m2. Please redo this measurement."));
        ClearCurrentTest();
        return;
    }
    if (colour) {
        ISOdataBox(0).SetText(text::Format(r.brightness, u"#") +
                              (t < 2 ? QStringLiteral(" lux") : QStringLiteral(" cd/m2")));
        double* uv = nullptr;
        if (t < 3) {
            ISO_CCT(t, p) = r.cct;
            uv = &ISO_uv1976(t, p, 0);
        } else if (grid5) {
            ISO5x5_CCT(p) = r.cct;
            uv = &ISO5x5_uv1976(p, 0);
        } else {
            ISO3x3_CCT(p) = r.cct;
            uv = &ISO3x3_uv1976(p, 0);
        }
        ISOdataBox(1).SetText(text::Format(r.cct, u"#") + QStringLiteral(" K"));
        uv[0] = r.u;
        uv[1] = r.v;
        ISO_uvDelta(t, p);
        ISOdataBox(2).SetText(text::Format(uv[4], t < 3 ? u"#.0000" : u"#.000"));
    }
    if (t < 3) {
        ISO_CRIref(t, p) = GV::CIE13CRI_5nm(ISO_CCT(t, p), ISO_CRIsel().Text());
        ISOdataBox(4).SetText(ISO_CRIref(t, p));
        ISO_CRI(t, p, 0) = GV::CRIvector(0);
        ISOdataBox(3).SetText(text::Format(ISO_CRI(t, p, 0), u"-#"));
        ListBox& list = ISO_CRI_list();
        for (int i = 1; i <= 8; ++i) {
            ISO_CRI(t, p, i) = GV::CRIvector(i);
            list.SetCell(i - 1, 1, text::Format(ISO_CRI(t, p, i), u"-#"));
            list.SetCell(i - 1, 0, iso::SampleNamesOfReading()[i - 1]);
        }
        for (int k = 0; k < 36; ++k)
            GV::spectrumVector(k) = ISO_spectrum(t, p, k);
        ISO_MI(t, p) = GV::ISO23603Vis(ISO_MIsel().Text());
        for (int k = 0; k < 6; ++k)
            ISO_MIdata(t, p, k) = GV::CIE12vector(k);
        ISOdataBox(5).SetText(ISO_MI(t, p) + QStringLiteral("  (") + text::Format(ISO_MIdata(t, p, 0), u"#.00") +
                              QStringLiteral(")"));
        ISO_testStatus(t, p) = 1;
    } else if (grid5) {
        status5x5_Bright(tone, p) = 1;
    } else {
        status3x3_Bright(tone, p) = 1;
    }
    ISO_unifComp();
    refreshPlot();
    ISO_PassFail(t, p);
    if (ISO_TFmode == 1 || ISO_TFmode == 2) {
        ++ISO_TFposition;
        if (ISO_TFposition == n)
            ISO_TakeAllReset();
        else
            ISO_TakeAllUpdate(ISO_TFmode);
    }
    Beep();
}

void ISO3664::takeImportedSpectrum(const QString& file) {
    std::array<double, 36> sample{};
    for (int i = 0; i < 36; ++i)
        sample[static_cast<size_t>(i)] = GV::Sample_spectrumArray(i, 0);
    if (spectrumOutOfRange(sample, file.isEmpty() ? QStringLiteral("The spectrum was NOT used.")
                                                  : QStringLiteral("File name: ") + file))
        return;
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = sample[static_cast<size_t>(i)];
    if (ISO_test < 3) {
        ISO_Status(ISO3x3_position).SetFillColor(iso::kLightNone);
        ISO_Status(ISO3x3_position).Refresh();
    }
    ISO_input();
}

// ---- spectrum files -----------------------------------------------------------------

void ISO3664::ISO_loadData_Open() {
    PushButton& b = ISO_loadData();
    b.SetHelpTag(QStringLiteral("Click for the Open dialog or drag and drop one (1) file on the button"));
    AcceptFileDrops(b, [this](const QStringList& paths) { ISO_loadData_DropObject(paths); });
}

void ISO3664::ISO_loadData_Action() {
    setPoll(Timer::Mode::Off);
    TimerTakeAll().SetRunMode(Timer::Mode::Off);
    ISO_TuneTimer().SetRunMode(Timer::Mode::Off);
    struct End {
        ISO3664* w;
        ~End() { w->ResumePoll(); }
    } end{this};
    const QString title = ISO_test < 2 ? QStringLiteral("Open a File which contains one AMBIENT spectrum")
                                       : QStringLiteral("Open a File which contains one EMISSION spectrum");
    QString fileName, baseName;
    const io::TakenDataNote takes(io::TakenAt10nm(QStringLiteral("one emission spectrum")));
    const bool read = shell::ReadWithProgress(*this, [&] {
        return GV::OpenFile_Custom(title, GV::PrefLastFolderISO, fileName, baseName, true, QString(), 1, kSpectrum, false);
    });
    if (!read)
        return;
    // A 5 nm file is refused as read, before its values are judged.
    if (GV::spectrumBW == 5) {
        MsgBox(io::FiveNmRefusal());
        return;
    }
    if (io::RefuseUnusableSpectra(io::SpectrumQuantity::Light, fileName, baseName))
        return;
    takeImportedSpectrum();
}

// ---- file drops -------------------------------------------------------------------------

void ISO3664::setUpDrops() {
    Drops.ReadFile = [this](const QString& path) { readDroppedFile(path); };
    Drops.End = [this](bool) { endDrop(); };
}

void ISO3664::ISO_loadData_DropObject(const QStringList& paths) {
    if (!shell::MayTakeDrop()) {
        Beep();
        return;
    }
    Drops.Accept(paths, [this](bool pending) {
        WindowList& list = WindowList::instance();
        if (list.WindowCount() == 0 || list.WindowTitle(0) != QLatin1String("ISO 3664+"))
            ShowFront();
        setPoll(Timer::Mode::Off);
        // The series poll rests too: a tick in a message box of the reading
        // would start another evaluation inside this one.
        TimerTakeAll().SetRunMode(Timer::Mode::Off);
        // A drop before the last one was read takes its place; the first one
        // took the buttons out of use and knows how they were.
        if (pending)
            return;
        InputWasEnabled = ISO_getData().Enabled();
        if (InputWasEnabled) {
            ISO_getData().SetEnabled(false);
            ISO_TuneButton().SetEnabled(false);
        }
    });
}

void ISO3664::DropTimer_Action() { processDroppedFiles(); }

void ISO3664::endDrop() {
    ResumePoll();
    // Only what the drop took out of use comes back; in a series Tune stays off.
    if (InputWasEnabled) {
        if (ISO_TFmode == 0)
            ISO_TuneButton().SetEnabled(true);
        ISO_getData().SetEnabled(true);
    }
}

void ISO3664::processDroppedFiles() { Drops.Process(); }

void ISO3664::readDroppedFile(const QString& f) {
    if (!DropQueue::UsableFile(f))
        return;
    QString folder, fileName, baseName;
    const io::TakenDataNote takes(io::TakenAt10nm(QStringLiteral("one emission spectrum")));
    const bool read = shell::ReadWithProgress(
        *this, [&] { return GV::OpenFile_Custom(QString(), folder, fileName, baseName, false, f, 1, kSpectrum, false); });
    if (!read)
        return;
    // A 5 nm file is refused as read, before its values are judged.
    if (GV::spectrumBW == 5) {
        MsgBox(io::FiveNmRefusal(fileName));
        return;
    }
    if (io::RefuseUnusableSpectra(io::SpectrumQuantity::Light, fileName, baseName))
        return;
    takeImportedSpectrum(fileName);
}

}  // namespace tools
