// The name typed in a save dialog is the file written, on the tools' own
// roads: the save's type's extension is added to a name without one, and an
// extension is one to five letters and digits with a letter after the last
// dot, so that a name with a dot of its own ("n_0.3_1") still gets ".txt"
// while "p.it8" is written as typed. The UV filter's file gets ".txt" unless
// its name ends in it.

#include "shell_fixture.h"
#include "framework/file_dialogs.h"
#include "framework/save_queue.h"
#include "tests/support/clicks.h"
#include "tests/support/typed_save_dialogs.h"
#include "tools/whiteness/whiteness_window.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

class SaveNamesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        createPreferencesFile();
        top().Show();
        settle();
        // Every save's dialog opens in the test's folder.
        framework::DialogFolder() = QDir::toNativeSeparators(out_.path());
        GV::PrefLastFolderSaveUVfilter = QDir::toNativeSeparators(out_.path());
    }
    static tools::Whiteness& whiteness() { return dynamic_cast<tools::Whiteness&>(tool("Whiteness")); }
    static framework::PushButton& munsellExport() {
        return *tool("Munsell").findChild<framework::PushButton*>(QStringLiteral("Export"));
    }
    // The files in the folder once the saves behind the windows have ended.
    QStringList written() const {
        framework::SaveQueue::FinishAll();
        return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden);
    }
    void clearFolder() const {
        for (const QString& f : QDir(out_.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(out_.path()).filePath(f));
    }

    QTemporaryDir out_;
};

// Munsell's "Save to file..." stands for the reports of every tool (the
// shell's save step); the UV filter's "Save..." keeps its own rule: ".txt"
// unless the name ends in it, in any letter case.
TEST_F(SaveNamesTest, ATypedNameIsTheFileWrittenOnEachRoad) {
    const struct {
        const char* typed;
        const char* report;  // the file Munsell's report is written to
        const char* filter;  // the file the UV filter is written to
    } cases[] = {
        {"n_0.3_1", "n_0.3_1.txt", "n_0.3_1.txt"},
        {"v1.2", "v1.2.txt", "v1.2.txt"},
        {"Lamp 2.5 W", "Lamp 2.5 W.txt", "Lamp 2.5 W.txt"},
        {"report", "report.txt", "report.txt"},
        {"report.txt", "report.txt", "report.txt"},
        {"report.TXT", "report.TXT", "report.TXT"},
        {"spectra.csv", "spectra.csv", "spectra.csv.txt"},
        {"b.png", "b.png", "b.png.txt"},
        {"report.", "report.", "report..txt"},
        {"p.it8", "p.it8", "p.it8.txt"},
        {"target.cgats", "target.cgats", "target.cgats.txt"},
        {"x.dat", "x.dat", "x.dat.txt"},
    };
    const struct {
        const char* name;
        std::function<void()> save;
        bool filter;
    } roads[] = {
        {"Munsell's Save to file...", [] { test_support::Click(munsellExport()); }, false},
        {"Whiteness's UV filter Save...", [] { test_support::Click(whiteness().Wh_saveFilter()); }, true},
    };
    for (const auto& road : roads)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(road.name) + " " + c.typed);
            clearFolder();
            test_support::TypedSaveDialogs typing;
            typing.typed = QString::fromUtf8(c.typed);
            const platform::ScopedSeam<framework::FileDialogs> dialogs(typing);
            road.save();
            settle();
            ASSERT_EQ(typing.requests.size(), 1u);
            EXPECT_FALSE(typing.leftOpen);
            EXPECT_EQ(written().join(u'|').toStdString(), road.filter ? c.filter : c.report);
            EXPECT_TRUE(prompt_.shown.empty()) << prompt_.texts().join(u'|').toStdString();
        }
}

}  // namespace
