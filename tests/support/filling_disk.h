#pragma once
// Disks for the tests of the program's long writes, through the file
// layer's seams: a scratch disk that fills (framework::ScratchDisk), and a
// disk whose sync the test holds until it lets it go (framework::FileWriteSeam
// at the Sync step), so that a test orders the GUI thread and a writer
// thread without a sleep.

#include "framework/aside_syncs.h"
#include "framework/scratch_file.h"
#include "framework/whole_file_writer.h"
#include "platform/seam.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace test_support {

// A disk with `room` bytes left that writes at most `most` bytes a call (a
// write cut short, as the system cuts one); once it is full, a write fails
// with ENOSPC.
class FillingDisk : public framework::ScratchDisk {
public:
    FillingDisk(qint64 room, qint64 most) : room_(room), most_(most) {}
    qint64 Write(int fd, const char* data, qint64 size) override {
        const qint64 n = std::min({size, most_, room_.load()});
        if (n <= 0) {
            errno = ENOSPC;
            return -1;
        }
        room_ -= n;
        return ::write(fd, data, size_t(n));
    }

private:
    std::atomic<qint64> room_;
    qint64 most_;
};

// Every sync of a whole-file write waits until the test lets it go, or 30 s
// have passed (WaitedOut(): a test whose writer holds the thread that was to
// let it go then fails instead of hanging). Reached() tells that a writer
// waits in one. Once the disk is slowed (SlowDown) every sync goes on by
// itself a second after it waits or after the slowing, whichever is later:
// a slow disk, for a road that must wait for its writes however long.
// Made with a file name, it holds the syncs of that file alone.
class HeldSync : public framework::FileWriteSeam {
public:
    HeldSync() = default;
    explicit HeldSync(QString onlyFile) : onlyFile_(std::move(onlyFile)) {}
    int At(framework::SaveStep step, const QString& path) override {
        if (step != framework::SaveStep::Sync || (!onlyFile_.isEmpty() && QFileInfo(path).fileName() != onlyFile_))
            return 0;
        std::unique_lock<std::mutex> hold(lock_);
        ++reached_;
        changed_.notify_all();
        if (!changed_.wait_for(hold, std::chrono::seconds(30), [&] { return released_ || slow_; }))
            waitedOut_ = true;
        changed_.wait_for(hold, std::chrono::seconds(1), [&] { return released_; });
        return 0;
    }
    bool WaitedOut() {
        const std::lock_guard<std::mutex> hold(lock_);
        return waitedOut_;
    }
    int Reached() {
        const std::lock_guard<std::mutex> hold(lock_);
        return reached_;
    }
    // Waits until `count` writers have reached a sync; after 30 s without
    // them it goes on, and WaitedOut() tells it (the test then fails).
    bool WaitUntilReached(int count = 1) {
        std::unique_lock<std::mutex> hold(lock_);
        if (changed_.wait_for(hold, std::chrono::seconds(30), [&] { return reached_ >= count; }))
            return true;
        waitedOut_ = true;
        return false;
    }
    void Release() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }
    void SlowDown() {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            slow_ = true;
        }
        changed_.notify_all();
    }
    // Let go, and a sync that runs aside (framework::WaitForAsideSyncs)
    // done with this disk before it goes.
    ~HeldSync() override {
        Release();
        framework::WaitForAsideSyncs();
    }

private:
    const QString onlyFile_;
    std::mutex lock_;
    std::condition_variable changed_;
    int reached_ = 0;
    bool released_ = false;
    bool slow_ = false;
    bool waitedOut_ = false;
};

}  // namespace test_support
