#pragma once
// The reading's failure seam, scripted: a read of a measurement file's
// bytes fails with the error number the system would give (EIO from a disk
// that cannot be read, EAGAIN from a file another program holds locked),
// from a given byte of the file on. Read on the thread that reads the file.

#include "io/import/file_reading.h"
#include "platform/seam.h"

#include <QString>

#include <mutex>
#include <vector>

namespace test_support {

class ScriptedReadFailures : public io::FileReadSeam {
public:
    // Every read of a file whose path ends with `pathEnd` (empty: every
    // file) of a piece that starts at `fromByte` or later fails with `error`.
    void Fail(int error, qint64 fromByte = 0, const QString& pathEnd = QString()) {
        const std::lock_guard<std::mutex> hold(lock_);
        rules_.push_back({error, fromByte, pathEnd});
    }
    // How many pieces were read, failed ones included.
    int Reads() const {
        const std::lock_guard<std::mutex> hold(lock_);
        return reads_;
    }

    int ReadError(const QString& path, qint64 offset) override {
        const std::lock_guard<std::mutex> hold(lock_);
        ++reads_;
        for (const Rule& r : rules_)
            if (offset >= r.fromByte && (r.pathEnd.isEmpty() || path.endsWith(r.pathEnd)))
                return r.error;
        return 0;
    }

private:
    struct Rule {
        int error;
        qint64 fromByte;
        QString pathEnd;
    };
    mutable std::mutex lock_;
    std::vector<Rule> rules_;
    int reads_ = 0;
};

using ScopedReadFailures = platform::Installed<ScriptedReadFailures, io::FileReadSeam>;

}  // namespace test_support
