#pragma once
// The running processes, as the display-colorimeter drivers need them: the
// connection checks refuse a device while a vendor utility that holds it
// runs, and the utility stops look the utility up by name and ask it to end.
//
// On this platform the list is read from /proc, read-only: a process name is
// its executable's file name (no folder), the list is in process-id order,
// and nothing is ever terminated: ProcessInformation::Terminate only records
// the request with the process source, which does nothing in production.
// Tests bind FakeProcessSource to list processes of their own.

#include "platform/seam.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace instruments {

// One thread of a process.
class ThreadInformation {
public:
    ThreadInformation() = default;
    ThreadInformation(int64_t threadID, int64_t ownerProcessID)
        : OwnerProcessID(ownerProcessID), ThreadID(threadID) {}

    int64_t BasePriority = 0;
    int64_t OwnerProcessID = 0;
    int64_t PriorityDelta = 0;
    int64_t ReferenceCount = 0;
    int64_t ThreadID = 0;
};

// One entry of the process list, as a source delivers it.
struct ProcessEntry {
    QString name;
    int64_t processID = 0;
    int64_t parentProcessID = 0;
    int64_t numberOfThreads = 0;
    int64_t basePriority = 0;
};

// Where the process list comes from.
class ProcessSource {
public:
    virtual ~ProcessSource() = default;
    virtual std::vector<ProcessEntry> Processes() = 0;
    // The threads of one process, in the order the system lists them.
    virtual std::vector<ThreadInformation> Threads(int64_t processID) = 0;
    // A request to end a process. Production: nothing is terminated on this
    // platform.
    virtual void RequestTerminate(int64_t processID, int64_t exitCode) = 0;

    static ProcessSource& get() { return platform::Seam<ProcessSource>::get(); }
    static ProcessSource& defaultBinding();
};

// One running process.
class ProcessInformation {
public:
    ProcessInformation() = default;
    explicit ProcessInformation(const ProcessEntry& entry);

    int64_t BaseThreadPriority = 0;
    int64_t DefaultHeapID = 0;
    std::vector<ThreadInformation> LoadedThreads;
    int64_t ModuleID = 0;
    QString Name;
    int64_t NumberOfThreads = 0;
    int64_t ParentProcessID = 0;
    int64_t ProcessID = 0;
    int64_t ReferenceCount = 0;

    // Appends the process's threads to LoadedThreads (a second call appends
    // them again).
    void LoadThreads();
    // Asks the process to end with `exitCode`; reports nothing.
    void Terminate(int64_t exitCode);
};

// The reading of a folder laid out as /proc: a folder per process id with
// the process's "exe" link, "cmdline", "comm", "stat" and "task" folder. The
// default binding reads /proc itself; the bytes there are written by other
// processes (their command lines, their names).
std::unique_ptr<ProcessSource> ProcFolderSource(const QString& root);

namespace ProcessManagement {
// Every running process, in the source's order; may be empty.
std::vector<ProcessInformation> GetActiveProcesses();
// Their names, in the same order.
QStringList GetActiveProcessNames();
}  // namespace ProcessManagement

// Test binding: a fixed list; a termination request is recorded and, when
// `terminateEnds` is set, removes the process from the list.
class FakeProcessSource : public ProcessSource {
public:
    std::vector<ProcessEntry> Processes() override {
        ++listings;
        return processes;
    }
    std::vector<ThreadInformation> Threads(int64_t processID) override;
    void RequestTerminate(int64_t processID, int64_t exitCode) override;

    void add(const QString& name, int64_t pid) { processes.push_back({name, pid, 1, 1, 8}); }

    std::vector<ProcessEntry> processes;
    std::vector<ThreadInformation> threads;  // of every process
    std::vector<std::pair<int64_t, int64_t>> terminated;  // process id, exit code
    bool terminateEnds = true;
    int listings = 0;
};

using ScopedFakeProcesses = platform::Installed<FakeProcessSource, ProcessSource>;

}  // namespace instruments
