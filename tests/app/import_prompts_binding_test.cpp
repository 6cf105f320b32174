#include "app/import_prompts_binding.h"

#include "framework/file_dialogs.h"
#include "framework/user_prompt.h"

#include <gtest/gtest.h>

namespace {

TEST(KitImportPrompts, OpenDialogGetsTheRequestAndCancelIsNoFile) {
    framework::ScopedScriptedFileDialogs dialogs;
    app::KitImportPrompts prompts;
    io::OpenFileRequest request;
    request.title = QStringLiteral("Open a measurement file");
    request.initialFolder = QStringLiteral("/tmp");
    request.filters = {{QStringLiteral("text"), QStringLiteral(".txt")},
                       {QStringLiteral("All Files"), QString()}};
    dialogs.answers.push_back(QStringLiteral("/tmp/m.txt"));
    EXPECT_EQ(prompts.chooseOpenFile(request), std::optional<QString>(QStringLiteral("/tmp/m.txt")));
    EXPECT_EQ(prompts.chooseOpenFile(request), std::nullopt);  // no answer queued: cancelled

    // The cancelled call is recorded as well, so two requests are expected from one queued answer.
    ASSERT_EQ(dialogs.requests.size(), 2u);
    const framework::FileRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.kind, framework::FileRequest::Open);
    EXPECT_EQ(r.title, request.title);
    EXPECT_EQ(r.initialFolder, QStringLiteral("/tmp"));
    ASSERT_EQ(r.types.size(), 2u);
    // The filter's ".txt" arrives as "txt", without its dot; the empty filter of "All Files"
    // becomes an empty list, not a list holding one empty string.
    EXPECT_EQ(r.types[0].extensions, QStringList({QStringLiteral("txt")}));
    EXPECT_TRUE(r.types[1].extensions.isEmpty());
}

TEST(KitImportPrompts, ScaleQuestionBeepsAndOffersTwoButtons) {
    framework::ScopedScriptedPrompt prompt;
    app::KitImportPrompts prompts;
    const io::ScaleQuestion q{QStringLiteral("File: a.txt"), QStringLiteral("why"),
                              QStringLiteral("Divide by 100"), QStringLiteral("No change")};
    // Answers are used in the order queued: Action comes back as ScaleAnswer::Action, Cancel as
    // ScaleAnswer::NoChange.
    prompt.answer(framework::PromptButton::Action).answer(framework::PromptButton::Cancel);
    EXPECT_EQ(prompts.askScale(q), io::ScaleAnswer::Action);
    EXPECT_EQ(prompts.askScale(q), io::ScaleAnswer::NoChange);
    EXPECT_EQ(prompt.beeps(), 2);
    const auto& shown = prompt.shown;
    ASSERT_EQ(shown.size(), 4u);  // beep, dialog, beep, dialog
    EXPECT_EQ(shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
    const framework::CautionDialog& d = shown[1].dialog;
    EXPECT_EQ(d.icon, framework::PromptIcon::Caution);
    EXPECT_EQ(d.message, q.message);
    EXPECT_EQ(d.explanation, q.explanation);
    EXPECT_EQ(d.actionCaption, q.actionCaption);
    EXPECT_EQ(d.cancelCaption, q.cancelCaption);
    // An empty alternate caption leaves the dialog with just the action and cancel choices, the
    // two that askScale maps.
    EXPECT_TRUE(d.alternateCaption.isEmpty());
}

TEST(KitImportPrompts, MessagesAreMessageBoxes) {
    framework::ScopedScriptedPrompt prompt;
    app::KitImportPrompts prompts;
    // Text that looks like markup must reach the message box unchanged, neither stripped nor
    // escaped.
    prompts.showMessage(QStringLiteral("<b>not markup</b>"));
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("<b>not markup</b>")}));
}

}  // namespace
