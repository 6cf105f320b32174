#pragma once
// Import prompts driven by a test: queued file choices and scale answers,
// recorded messages, questions and dialog requests.

#include "io/import/import_prompts.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace testing_io {

class ScriptedPrompts : public io::ImportPrompts {
public:
    ScriptedPrompts() : scope_(*this) {}

    std::deque<std::optional<QString>> files;  // nullopt: the user cancels
    std::deque<io::ScaleAnswer> answers;
    std::function<void()> onAsk;                // runs inside the scale question
    std::function<void()> onChoose;             // runs inside the file dialog

    QStringList messages;
    std::vector<io::ScaleQuestion> questions;
    std::vector<io::OpenFileRequest> requests;

    std::optional<QString> chooseOpenFile(const io::OpenFileRequest& request) override {
        requests.push_back(request);
        if (onChoose) onChoose();
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
    io::ScaleAnswer askScale(const io::ScaleQuestion& q) override {
        questions.push_back(q);
        if (onAsk) onAsk();
        if (answers.empty()) return io::ScaleAnswer::NoChange;
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void showMessage(const QString& text) override { messages << text; }

    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.back(); }

private:
    io::ScopedPrompts scope_;
};

// Fixture files of the import tests.
inline QString Fixture(const char* name) {
    return QStringLiteral(TESSARA_FIXTURES "/io/") + QLatin1String(name);
}

}  // namespace testing_io
