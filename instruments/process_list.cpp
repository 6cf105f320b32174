#include "instruments/process_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace instruments {

namespace {

QByteArray ReadSmallFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(64 * 1024);
}

// The executable's file name of one process: the target of "exe" where it
// can be read, else the first word of the command line, else "comm" (which
// the system cuts to 15 characters).
QString ProcessName(const QString& dir) {
    const QString exe = QFileInfo(dir + QStringLiteral("/exe")).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    const QByteArray cmdline = ReadSmallFile(dir + QStringLiteral("/cmdline"));
    const QByteArray first = cmdline.left(cmdline.indexOf('\0'));
    if (!first.isEmpty())
        return QFileInfo(QString::fromLocal8Bit(first)).fileName();
    return QString::fromLocal8Bit(ReadSmallFile(dir + QStringLiteral("/comm"))).trimmed();
}

// Fields of /proc/<pid>/stat after the command in parentheses.
QList<QByteArray> StatFields(const QString& dir) {
    const QByteArray stat = ReadSmallFile(dir + QStringLiteral("/stat"));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(' ');
}

// Reads the process list from /proc, or a folder laid out as it is.
// Read-only: nothing is ever terminated.
class ProcFsSource : public ProcessSource {
public:
    explicit ProcFsSource(QString root) : root_(std::move(root)) {}

    std::vector<ProcessEntry> Processes() override {
        std::vector<ProcessEntry> out;
        QDir proc(root_);
        std::vector<int64_t> pids;
        for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const int64_t pid = name.toLongLong(&ok);
            if (ok)
                pids.push_back(pid);
        }
        std::sort(pids.begin(), pids.end());
        for (int64_t pid : pids) {
            const QString dir = root_ + QLatin1Char('/') + QString::number(pid);
            ProcessEntry e;
            e.processID = pid;
            e.name = ProcessName(dir);
            // stat: state(0) ppid(1) ... priority(15) nice(16) num_threads(17)
            const QList<QByteArray> f = StatFields(dir);
            if (f.size() > 17) {
                e.parentProcessID = f[1].toLongLong();
                e.basePriority = f[15].toLongLong();
                e.numberOfThreads = f[17].toLongLong();
            }
            if (!e.name.isEmpty())
                out.push_back(e);
        }
        return out;
    }
    std::vector<ThreadInformation> Threads(int64_t processID) override {
        std::vector<ThreadInformation> out;
        QDir task(root_ + QStringLiteral("/%1/task").arg(processID));
        std::vector<int64_t> tids;
        for (const QString& name : task.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const int64_t tid = name.toLongLong(&ok);
            if (ok)
                tids.push_back(tid);
        }
        std::sort(tids.begin(), tids.end());
        for (int64_t tid : tids)
            out.emplace_back(tid, processID);
        return out;
    }
    void RequestTerminate(int64_t, int64_t) override {}

private:
    QString root_;
};

}  // namespace

ProcessSource& ProcessSource::defaultBinding() {
    static ProcFsSource source(QStringLiteral("/proc"));
    return source;
}

std::unique_ptr<ProcessSource> ProcFolderSource(const QString& root) { return std::make_unique<ProcFsSource>(root); }

ProcessInformation::ProcessInformation(const ProcessEntry& entry)
    : BaseThreadPriority(entry.basePriority),
      Name(entry.name),
      NumberOfThreads(entry.numberOfThreads),
      ParentProcessID(entry.parentProcessID),
      ProcessID(entry.processID) {
    if (Name.compare(QLatin1String("[System Process]"), Qt::CaseInsensitive) == 0)
        Name = QStringLiteral("System Idle Process");
}

void ProcessInformation::LoadThreads() {
    for (const ThreadInformation& t : ProcessSource::get().Threads(ProcessID))
        if (t.OwnerProcessID == ProcessID)
            LoadedThreads.push_back(t);
}

void ProcessInformation::Terminate(int64_t exitCode) {
    ProcessSource::get().RequestTerminate(ProcessID, exitCode);
}

namespace ProcessManagement {

std::vector<ProcessInformation> GetActiveProcesses() {
    std::vector<ProcessInformation> out;
    for (const ProcessEntry& e : ProcessSource::get().Processes())
        out.emplace_back(e);
    return out;
}

QStringList GetActiveProcessNames() {
    QStringList names;
    for (const ProcessInformation& p : GetActiveProcesses())
        names << p.Name;
    return names;
}

}  // namespace ProcessManagement

std::vector<ThreadInformation> FakeProcessSource::Threads(int64_t) { return threads; }

void FakeProcessSource::RequestTerminate(int64_t processID, int64_t exitCode) {
    terminated.emplace_back(processID, exitCode);
    if (!terminateEnds)
        return;
    auto it = std::find_if(processes.begin(), processes.end(),
                           [&](const ProcessEntry& e) { return e.processID == processID; });
    if (it != processes.end())
        processes.erase(it);
}

}  // namespace instruments
