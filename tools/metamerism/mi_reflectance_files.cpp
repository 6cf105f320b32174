// The Metamerism Index window's reflectance files: a file of one or more
// spectra opened through a reference or sample "Load..." button, or each file
// dropped on one, is read by the shared opener and its spectra go through the
// spectrum selection dialog (mi_import.h) into the sides.

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/file_drop.h"
#include "framework/instance.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "io/import/imported_set.h"
#include "io/import/measurement_import.h"
#include "shell/import_run.h"
#include "shell/main_window_host.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"

#include <QFileInfo>
#include <QPointer>

namespace GV = GlobalVariables;

namespace tools {


void MI::MI_loadData_Open(int index) {
    framework::PushButton& b = MI_loadData(index);
    b.SetHelpTag(QStringLiteral("Click for the Open dialog or drag and drop one or more files on the button"));
    framework::AcceptFileDrops(b, [this, index](const QStringList& paths) { MI_loadData_DropObject(index, paths); });
}

void MI::showImport(shell::ImportRun& reading) {
    // Any way out of the dialog but a transfer counts as a cancel, the close box included.
    MI_importCancel = true;
    // The file's reading is done: its progress ends before the dialog takes
    // the input (a Cancel in its last waits takes nothing).
    if (reading.TellIfCancelled())
        return;
    reading.End();
    QPointer<MIimport> dialog = framework::Create<MIimport>(*this);
    if (dialog)
        dialog->ShowModal();
    if (dialog)
        dialog->Close();
    // The dialog showed the spectra read from the shared arrays; what it
    // chose is the window's own now, and the shared arrays give their room
    // back.
    io::ReleaseStoredSpectra();
    if (!MI_importCancel)
        framework::Beep();
}

void MI::MI_loadData_Action(int) {
    framework::TimerPause pause(shell::KeyPoll());
    QString baseName;
    shell::ReadReflectances(
        *this, false,
        [&] {
            return GV::OpenFile_Custom(QStringLiteral("Open a File which contains one or more REFLECTANCE spectrum(s)"),
                                       GV::PrefLastFolderOpenMI, MeasFileName, baseName, true, QString(), 0,
                                       {QStringLiteral("spectrum")}, true);
        },
        MeasFileName, baseName, [this](shell::ImportRun& reading) { showImport(reading); });
}

void MI::setUpDrops() {
    Drops.ReadFile = [this](const QString& path) { readDroppedFile(path); };
    Drops.End = [this](bool) { endReflectanceDrop(); };
    AmbientDrops.ReadFile = [this](const QString& path) { readDroppedAmbientFile(path); };
    AmbientDrops.End = [this](bool) { endAmbientDrop(); };
}

void MI::MI_loadData_DropObject(int, const QStringList& paths) {
    if (!shell::MayTakeDrop()) {
        framework::Beep();
        return;
    }
    Drops.Accept(paths, [this](bool) {
        framework::WindowList& all = framework::WindowList::instance();
        if (all.WindowCount() == 0 || all.WindowTitle(0) != QLatin1String("Metamerism Index"))
            ShowFront();
        if (!dropPause_)
            dropPause_ = std::make_unique<framework::TimerPause>(shell::KeyPoll());
    });
}

void MI::DropTimer_Action() { processDroppedFiles(); }

void MI::endReflectanceDrop() {
    if (!AmbientDrops.Pending())
        dropPause_.reset();
}

void MI::processDroppedFiles() { Drops.Process(); }

void MI::readDroppedFile(const QString& path) {
    if (!framework::DropQueue::UsableFile(path, true))
        return;
    MeasFileName = QFileInfo(path).fileName();
    QString folder, baseName;
    shell::ReadReflectances(
        *this, true,
        [&] {
            return GV::OpenFile_Custom(QString(), folder, MeasFileName, baseName, false, path, 0,
                                       {QStringLiteral("spectrum")}, true);
        },
        MeasFileName, baseName, [this](shell::ImportRun& reading) { showImport(reading); });
}

}  // namespace tools
