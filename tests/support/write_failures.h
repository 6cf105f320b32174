#pragma once
// The file layer's failure seam, scripted: steps of the whole-file writer
// (and the save roads' writability test) fail with the error number the
// system would give (EACCES, EROFS, ENOSPC, ...), for any user, root
// included.

#include "framework/text_file.h"
#include "platform/seam.h"

#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <functional>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

class ScriptedWriteFailures : public framework::FileWriteSeam {
public:
    // Every save whose path ends with `pathEnd` (empty: every save) fails
    // `step` with `error`.
    void Fail(framework::SaveStep step, int error, const QString& pathEnd = QString()) {
        rules_.push_back({step, error, pathEnd});
    }
    void Clear() { rules_.clear(); }
    // How many times a step was reached.
    int Reached(framework::SaveStep step) const { return reached_[size_t(step)]; }

    int At(framework::SaveStep step, const QString& path) override {
        ++reached_[size_t(step)];
        for (const Rule& r : rules_)
            if (r.step == step && (r.pathEnd.isEmpty() || path.endsWith(r.pathEnd)))
                return r.error;
        return 0;
    }

private:
    struct Rule {
        framework::SaveStep step;
        int error;
        QString pathEnd;
    };
    std::vector<Rule> rules_;
    int reached_[size_t(framework::SaveStep::Rename) + 1] = {};
};

using ScopedWriteFailures = platform::Installed<ScriptedWriteFailures, framework::FileWriteSeam>;

// Read-only permissions bind root too: where this process may write `path`
// all the same (root, or CAP_DAC_OVERRIDE), the seam fails `step` of its
// saves with EACCES, as the system does for everyone else: the Check step for
// a read-only file, the Open step for a file in a read-only folder.
inline void PermissionBindsRoot(ScriptedWriteFailures& failures, framework::SaveStep step, const QString& path,
                                const QString& readOnly) {
    if (QFileInfo(readOnly).isWritable())
        failures.Fail(step, EACCES, path);
}

// The writer stopped for good at `step` of a save of `path`: `reached`
// runs there (it tells the process that kills this one), and the writer
// then waits for its end.
template <class Reached>
class StopAtStep : public framework::FileWriteSeam {
public:
    StopAtStep(framework::SaveStep step, QString path, Reached reached)
        : step_(step), path_(QFileInfo(path).absoluteFilePath()), reached_(reached) {}
    int At(framework::SaveStep step, const QString& path) override {
        if (step == step_ && QFileInfo(path).absoluteFilePath() == path_) {
            reached_();
            for (;;)
                ::pause();
        }
        return 0;
    }

private:
    framework::SaveStep step_;
    QString path_;
    Reached reached_;
};

// Runs `save` in a child process, stops it at `step` of its write of `path`
// and kills it there (SIGKILL). True when the child reached the step.
//
// A child of a process with threads can find a lock held for ever that
// another thread of the parent held at the fork (Qt's and the C library's
// locks are not fork-safe): such a child is killed and the save runs again
// in a new one, three times at most.
inline bool KillSaveAt(framework::SaveStep step, const QString& path, const std::function<void()>& save) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int reached[2];
        if (pipe(reached) != 0)
            return false;
        const pid_t child = fork();
        if (child < 0)
            return false;
        if (child == 0) {
            close(reached[0]);
            const int out = reached[1];
            auto tell = [out] {
                if (write(out, "s", 1) != 1)
                    _exit(1);
            };
            StopAtStep<decltype(tell)> stop(step, path, tell);
            const platform::ScopedSeam<framework::FileWriteSeam> scope(stop);
            save();
            _exit(2);  // the save ended without reaching the step
        }
        close(reached[1]);
        pollfd p{reached[0], POLLIN, 0};
        char c = 0;
        const int ready = ::poll(&p, 1, 90000);
        const ssize_t got = ready == 1 ? read(reached[0], &c, 1) : -1;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(reached[0]);
        if (got == 1)
            return true;
        if (got == 0)
            return false;  // the child ended: the save never reached the step
    }
    return false;
}

}  // namespace test_support
