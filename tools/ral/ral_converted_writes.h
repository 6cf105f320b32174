#pragma once
// The RAL Design window's writer of converted files (RAL::ConvertedWrites).

#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "shell/report_save.h"
#include "shell/task.h"
#include "tools/ral/ral_texts.h"
#include "tools/ral/ral_window.h"

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tools {

// The converted files chosen and not yet written, written one after another
// on a thread of their own (shell::Task), in the order they were chosen, so
// that a file chosen twice ends as the later save wrote it. The window goes
// on serving its paints and clicks meanwhile; a failed write is told when it
// ends. Files still waiting when the window ends are written before it goes
// (without their messages): no chosen file is dropped.
class RAL::ConvertedWrites {
public:
    struct Save {
        QString path;
        ral::ConvertedSnapshot converted;
        framework::TextFileFormat format;
        shell::SaveMessage message;
    };

    ~ConvertedWrites() {
        running_.reset();
        for (Save& save : waiting_) {
            try {
                write(save, nullptr);
            } catch (...) {
                // The window is going: nobody is left to tell.
            }
        }
    }

    void Add(Save save) {
        std::erase_if(ended_, [](const std::unique_ptr<shell::Task>& t) { return t->isFinished(); });
        waiting_.push_back(std::move(save));
        if (!running_)
            startNext();
    }

    void Finish() {
        while (running_) {
            shell::Task& task = *running_;
            task.wait();
            task.DispatchEvents();
        }
    }

private:
    // Composes the file and writes it whole; false with the failure.
    static bool write(const Save& save, framework::WriteFailure* failure) {
        const QByteArray bytes = framework::EncodeText(ral::ConvertedFile(save.converted), save.format);
        return framework::WriteFileWhole(save.path, bytes, failure);
    }

    void startNext() {
        if (waiting_.empty())
            return;
        auto save = std::make_shared<Save>(std::move(waiting_.front()));
        waiting_.pop_front();
        auto failure = std::make_shared<std::optional<framework::WriteFailure>>();
        running_ = std::make_unique<shell::Task>();
        running_->Run = [save, failure](shell::Task&) {
            framework::WriteFailure f;
            if (!write(*save, &f))
                *failure = f;
        };
        // Each end is told on the GUI thread, then the next file goes.
        const auto ended = [this] {
            ended_.push_back(std::move(running_));
            startNext();
        };
        running_->Finished = [save, failure, ended](shell::Task&) {
            ended();
            if (*failure)
                shell::TellWriteFailure(save->path, **failure, save->message);
        };
        running_->Failed = [ended](shell::Task&, const QString&) {
            ended();
            framework::MsgBox(shell::UnknownSaveErrorMessage());
        };
        running_->Start();
    }

    std::deque<Save> waiting_;
    std::unique_ptr<shell::Task> running_;
    // Tasks whose end was told, taken down at the next save (a task is
    // never destroyed inside its own handler).
    std::vector<std::unique_ptr<shell::Task>> ended_;
};

}  // namespace tools
