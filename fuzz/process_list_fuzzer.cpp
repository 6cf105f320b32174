// Fuzz target of the process list read from /proc, whose bytes other
// processes write (their command lines, their names, the link to their
// executable). The input is laid out as a folder like /proc: split at each
// 0xFF byte, every four pieces are one process, in folders of falling
// process ids: its "stat", its "cmdline", its "comm", and a last piece whose
// first line is the target of its "exe" link (none when empty) and whose
// other lines name the folders of its "task" folder. Beside them stand
// folders that are no process ("self", "12abc", "-3").
//
// The list is read as the display-colorimeter drivers read it: every
// process with its threads, then the vendor utilities looked up by name. The
// list must be in rising process-id order with a name for every process,
// each process's threads in order and its own, and a utility found
// exactly when the list names it.

#include "fuzz/fuzz_support.h"

#include "instruments/colorimeter_drivers.h"
#include "instruments/process_list.h"
#include "platform/desktop.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>

namespace {

constexpr int kMaxProcesses = 16;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Lays the input out below `root` as /proc is laid out.
void layOut(const QString& root, const QByteArray& input) {
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    for (const char* other : {"self", "12abc", "-3"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(other));
    const QList<QByteArray> pieces = input.split('\xFF');
    for (int k = 0; k < kMaxProcesses && 4 * k < pieces.size(); ++k) {
        const QString dir = root + QLatin1Char('/') + QString::number(4000 - 37 * k);
        QDir().mkpath(dir);
        writeFile(dir + QStringLiteral("/stat"), pieces[4 * k]);
        if (4 * k + 1 < pieces.size())
            writeFile(dir + QStringLiteral("/cmdline"), pieces[4 * k + 1]);
        if (4 * k + 2 < pieces.size())
            writeFile(dir + QStringLiteral("/comm"), pieces[4 * k + 2]);
        if (4 * k + 3 >= pieces.size())
            continue;
        const QList<QByteArray> lines = pieces[4 * k + 3].split('\n');
        if (!lines.front().isEmpty())
            QFile::link(QString::fromLocal8Bit(lines.front()), dir + QStringLiteral("/exe"));
        for (qsizetype i = 1; i < lines.size() && i <= 8; ++i) {
            const QString name = QString::fromLocal8Bit(lines[i]);
            if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
                name != QLatin1String(".."))
                QDir().mkpath(dir + QStringLiteral("/task/") + name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    // The utilities' stop waits after its request: no time passes here.
    static platform::Installed<platform::FakeSleeper, platform::Sleeper> sleeper;
    const QString root = p.home->path() + QStringLiteral("/proc");
    layOut(root, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    const std::unique_ptr<instruments::ProcessSource> source = instruments::ProcFolderSource(root);
    platform::ScopedSeam<instruments::ProcessSource> bound(*source);
    std::vector<instruments::ProcessInformation> list = instruments::ProcessManagement::GetActiveProcesses();
    bool tray = false, spyder = false;
    for (size_t i = 0; i < list.size(); ++i) {
        instruments::ProcessInformation& process = list[i];
        if (process.Name.isEmpty() || (i > 0 && list[i - 1].ProcessID >= process.ProcessID))
            __builtin_trap();  // a nameless process, or the list out of order
        process.LoadThreads();
        for (size_t t = 0; t < process.LoadedThreads.size(); ++t)
            if (process.LoadedThreads[t].OwnerProcessID != process.ProcessID ||
                (t > 0 && process.LoadedThreads[t - 1].ThreadID > process.LoadedThreads[t].ThreadID))
                __builtin_trap();  // a thread of another process, or the threads out of order
        tray = tray || process.Name.compare(QLatin1String("i1ProfilerTray.exe"), Qt::CaseInsensitive) == 0;
        spyder = spyder || process.Name.compare(QLatin1String("SpyderUtility.exe"), Qt::CaseInsensitive) == 0;
    }
    if (GlobalVariables::i1D3_KILLutility() != tray || GlobalVariables::Spyder4_KILLutility() != spyder)
        __builtin_trap();  // a utility found that the list does not name, or one it names missed
    return 0;
}
