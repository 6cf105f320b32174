// The CRI export's field settings keep the blanks of their labels through a
// save and a load of the preferences file, so that "Rf " and "GAI  " still
// choose their fields when they stand last.

#include "app/preferences_file.h"
#include "colour/global_variables.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "tools/cri/cri_text_report.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CriFieldSettingsPreferences, TrailingBlanksOfTheLabelsSurviveSaveAndLoad) {
    GlobalVariables::resetForTests();
    QTemporaryDir tmp;
    framework::ScopedPaths paths(tmp.path());
    framework::ScopedScriptedPrompt prompt;
    ASSERT_TRUE(app::PreferencesFile::loadTXT());
    GlobalVariables::PrefCRI_TM3015fields = QStringLiteral("Rg\tRf ");
    GlobalVariables::PrefCRI_GAIfields = QStringLiteral("GAI and Ra\tGAI  ");
    ASSERT_TRUE(app::PreferencesFile::saveTXT(false));

    GlobalVariables::resetForTests();
    ASSERT_TRUE(app::PreferencesFile::loadTXT());
    EXPECT_EQ(GlobalVariables::PrefCRI_TM3015fields, QStringLiteral("Rg\tRf "));
    EXPECT_EQ(GlobalVariables::PrefCRI_GAIfields, QStringLiteral("GAI and Ra\tGAI  "));
    const tools::cri::FieldSwitches f = tools::cri::PlainTextOptionsFromSettings(false).exportOptions.fields;
    EXPECT_TRUE(f[60] && f[61] && f[40] && f[41]);
    EXPECT_TRUE(prompt.texts().isEmpty());
    GlobalVariables::resetForTests();
}

}  // namespace
