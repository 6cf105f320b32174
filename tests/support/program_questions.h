#pragma once
// The program's questions and the answer each gives to Return: one row per
// caution dialog that offers a choice. A question that destroys data (or
// throws away what the user typed) has the harmless answer as its default;
// every other keeps the action button. The fixtures that walk the program's
// windows check each question their tests raise through the scripted prompt
// against this table as they end: a question the table does not know, or
// one with another default, fails the test that raised it.

#include "framework/user_prompt.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace test_support {

struct ProgramQuestion {
    const char* where;    // the window or part that asks
    const char* message;  // a pattern the message matches from its start
    framework::PromptButton byDefault;
};

inline const std::vector<ProgramQuestion>& ProgramQuestions() {
    using framework::PromptButton;
    static const std::vector<ProgramQuestion> questions{
        // Questions that destroy data: the harmless answer by default.
        {"CRI list", R"(Do you really want to delete ALL measurements\?)", PromptButton::Cancel},
        {"CRI list", R"(Do you really want to rename the measurements\?)", PromptButton::Cancel},
        {"CRI export", R"(File < .* > already exists\. Click 'Continue' to overwrite\.)", PromptButton::Cancel},
        {"CRI export", R"((A file name repeats|[\d,]+ file names repeat) among the rows to export: .* Click 'Continue' to overwrite\.)",
         PromptButton::Cancel},
        {"Save dialogs", R"([^\n]+ already exists\.\z)", PromptButton::Alternate},
        {"Density", R"(Copying the #\d+ SOLID patch input \((Ds|S)\) to the other measurements will replace )",
         PromptButton::Cancel},
        {"Whiteness", R"(If you (change this setting|load this UV filter), the 'Paper w/filter' measurement will be erased!)",
         PromptButton::Cancel},
        {"ISO 3664+", R"(Are you sure you want to clear the measurements for ALL positions\?)", PromptButton::Alternate},
        {"ISO 3664+ report form", R"(Do you want to clear all the fields of this form\?)", PromptButton::Cancel},
        // Questions that lose nothing: the action button.
        {"CRI export", R"(No data field is selected! )", PromptButton::Action},
        {"Density export", R"(\(.*\) Do you want to export the data for ALL 'Measurement types')", PromptButton::Action},
        {"Whiteness", R"(This instrument has a built-in UV filter )", PromptButton::Action},
        {"Whiteness", R"(Place the UV filter over the SAME surface )", PromptButton::Action},
        {"Graph, Whiteness", R"(Select the image scale )", PromptButton::Action},
        {"Metamerism import", R"(No spectrum was selected! )", PromptButton::Action},
        {"ISO 3664+", R"(Are you sure you want to STOP the 'Take all' sequence\?)", PromptButton::Action},
        {"ISO 3664+", R"(Take all: )", PromptButton::Action},
        {"ISO 3664+", R"(You reached the last target\. )", PromptButton::Action},
        {"Main window", R"(Do you really want to close the program\?)", PromptButton::Action},
        {"Preferences", R"((CRI tools: The interpolation setting|ISO3664\+ tools: The CRI and MI values))",
         PromptButton::Action},
        {"Instruments", R"(Tessara cannot use the .* because the '.*' (utility|program) is active!)",
         PromptButton::Action},
        {"Instruments", R"(The instrument is probably not connected! )", PromptButton::Action},
        {"Lamp check", R"(This function calibrates the instrument and checks the lamp condition\.)",
         PromptButton::Action},
        {"Measurement import", R"(File: .*\n(Spectral|XYZ|xyY) data will be used for input and it appears )",
         PromptButton::Action},
    };
    return questions;
}

// Whether a caution dialog asks something: it offers more than one button.
inline bool IsQuestion(const framework::CautionDialog& d) {
    return !d.cancelCaption.isEmpty() || !d.alternateCaption.isEmpty();
}

inline const char* ButtonName(framework::PromptButton b) {
    switch (b) {
    case framework::PromptButton::Action:
        return "the action button";
    case framework::PromptButton::Alternate:
        return "the alternate button";
    case framework::PromptButton::Cancel:
        return "Cancel";
    }
    return "?";
}

// Every question among `shown` is one of the table's, with its default.
inline void ExpectProgramQuestionDefaults(const std::vector<framework::ScriptedPrompt::Shown>& shown) {
    for (const framework::ScriptedPrompt::Shown& s : shown) {
        if (s.kind != framework::ScriptedPrompt::Shown::Caution || !IsQuestion(s.dialog))
            continue;
        const ProgramQuestion* row = nullptr;
        for (const ProgramQuestion& q : ProgramQuestions()) {
            const QRegularExpression pattern(QStringLiteral("\\A(?:") + QString::fromUtf8(q.message) + QLatin1Char(')'),
                                             QRegularExpression::DotMatchesEverythingOption);
            if (pattern.match(s.dialog.message).hasMatch()) {
                row = &q;
                break;
            }
        }
        if (!row) {
            ADD_FAILURE() << "a question the table of the program's questions does not know: \""
                          << s.dialog.message.toStdString() << "\"";
            continue;
        }
        EXPECT_EQ(s.dialog.defaultButton, row->byDefault)
            << row->where << ": \"" << s.dialog.message.toStdString() << "\" should default to "
            << ButtonName(row->byDefault) << ", not " << ButtonName(s.dialog.defaultButton);
    }
}

}  // namespace test_support
