// The Metamerism Index window's ambient files: a one-spectrum file loaded
// through an ambient "Load..." button, or each file dropped on one, becomes
// that slot's light when it has 10 nm rows and at least 5 lux. Any
// one-spectrum file is taken, whatever kind of measurement it records.

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/file_drop.h"
#include "framework/named_colours.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "io/import/import_messages.h"
#include "io/import/measurement_import.h"
#include "io/import/spectrum_checks.h"
#include "framework/window_list.h"
#include "shell/import_run.h"
#include "shell/main_window_host.h"
#include "framework/progress.h"
#include "shell/tool_window.h"
#include "tools/metamerism/mi_window.h"

#include <QFileInfo>

namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;

namespace {

using namespace framework::colours;

QString dimMessage(bool previous) {
    QString t = QStringLiteral("The Illuminance of the file spectrum is less than 5 lux.\nPlease load another file.");
    if (previous)
        t += QStringLiteral("\nThe previous data was restored");
    return t;
}

}  // namespace

void MI::MI_loadAMBIENT_Open(int index) {
    framework::PushButton& b = MI_loadAMBIENT(index);
    b.SetHelpTag(QStringLiteral("Click for the Open dialog or drag and drop one (1) file on the button"));
    framework::AcceptFileDrops(b, [this, index](const QStringList& paths) { MI_loadAMBIENT_DropObject(index, paths); });
}

void MI::MI_loadAMBIENT_DropObject(int index, const QStringList& paths) {
    const int s = index == 1 ? 1 : 0;
    if (!shell::MayTakeDrop()) {
        framework::Beep();
        return;
    }
    AmbientDrops.Accept(paths, [this, s](bool pending) {
        framework::WindowList& all = framework::WindowList::instance();
        if (all.WindowCount() == 0 || all.WindowTitle(0) != QLatin1String("Metamerism Index"))
            ShowFront();
        if (!dropPause_)
            dropPause_ = std::make_unique<framework::TimerPause>(shell::KeyPoll());
        // A drop before the last one was read takes its place, and keeps its
        // record of the buttons.
        if (!pending) {
            InputWasEnabled = MI_getAMBIENT(s).Enabled();
            if (InputWasEnabled) {
                MI_getAMBIENT(0).SetEnabled(false);
                MI_getAMBIENT(1).SetEnabled(false);
            }
        }
        LoadAmbientIndex = s;
    });
}

void MI::DropTimerAmbient_Action() { processDroppedFilesAmbient(LoadAmbientIndex); }

void MI::endAmbientDrop() {
    if (InputWasEnabled) {
        MI_getAMBIENT(0).SetEnabled(true);
        MI_getAMBIENT(1).SetEnabled(true);
        InputWasEnabled = false;
    }
    if (!Drops.Pending())
        dropPause_.reset();
}

void MI::MI_loadAMBIENT_Action(int index) {
    const int s = index == 1 ? 1 : 0;
    framework::TimerPause pause(shell::KeyPoll());
    const bool previous = AMBIENTstatus(s).FillColor() == Green();
    QString fileName, baseName;
    const io::TakenDataNote takes(io::TakenAt10nm(QStringLiteral("one emission spectrum of the ambient light")));
    const bool read = shell::ReadWithProgress(*this, [&] {
        return GV::OpenFile_Custom(QStringLiteral("Open a File which contains one AMBIENT spectrum"), GV::PrefLastFolderMI,
                                   fileName, baseName, true, QString(), 1, {QStringLiteral("spectrum")}, false);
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
    takeAmbientFile(s, fileName, previous);
}

// The file the reader left in the import arrays into slot `s`, when bright enough.
bool MI::takeAmbientFile(int s, const QString& fileName, bool previous) {
    for (int w = 0; w <= 35; ++w)
        GV::spectrumVector(w) = GV::Sample_spectrumArray(w, 0);
    if (!MI_AMBIENTcompute(s)) {
        MsgBox(dimMessage(previous));
        return false;
    }
    AMBIENTstatus(s).SetFillColor(Green());
    AMBIENTstatus(s).Refresh();
    AmbientFromInstrument[static_cast<size_t>(s)] = false;
    MI_saveAMBIENT(s).SetEnabled(true);
    MI_AmbInstrument[static_cast<size_t>(s)].clear();
    MI_AmbInstrument_SN[static_cast<size_t>(s)].clear();
    MI_AmbInstrumentCode[static_cast<size_t>(s)].clear();
    MI_GenText(16 + s).SetText(fileName);
    MI_GenText(16 + s).SetTextColor(kFileGreen);
    const QString name = QStringLiteral("Amb-%1").arg(s + 1);
    if (MI_illuminSel(0).Text() == name || MI_illuminSel(1).Text() == name || MI_illuminCII().Text() == name) {
        if (!MI_data(0).Text().isEmpty())
            MI_input(0);
        if (!MI_data(2).Text().isEmpty())
            MI_input(1);
    }
    return true;
}

void MI::processDroppedFilesAmbient(int s) {
    ambientReadSlot_ = s;
    AmbientDrops.Process();
}

void MI::readDroppedAmbientFile(const QString& path) {
    const int s = ambientReadSlot_;
    if (!framework::DropQueue::UsableFile(path, true))
        return;
    MeasFileName = QFileInfo(path).fileName();
    QString folder, baseName;
    const io::TakenDataNote takes(io::TakenAt10nm(QStringLiteral("one emission spectrum of the ambient light")));
    const bool read = shell::ReadWithProgress(*this, [&] {
        return GV::OpenFile_Custom(QString(), folder, MeasFileName, baseName, false, path, 1,
                                   {QStringLiteral("spectrum")}, false);
    });
    if (!read)
        return;
    // A 5 nm file is refused as read, before its values are judged.
    if (GV::spectrumBW == 5) {
        MsgBox(io::FiveNmRefusal(MeasFileName));
        return;
    }
    if (io::RefuseUnusableSpectra(io::SpectrumQuantity::Light, MeasFileName, baseName))
        return;
    // Whether the slot holds a light is read at the refusal, so a file of this drop counts.
    const bool filled = AMBIENTstatus(s).FillColor() == Green();
    takeAmbientFile(s, MeasFileName, filled);
}

}  // namespace tools
