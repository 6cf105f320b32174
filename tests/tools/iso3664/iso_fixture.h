#pragma once
// The ISO 3664+ window alone, with the main window's key poll as a timer of
// the test, scripted prompts, file dialogs and modal runs, and spectra made
// from the CIE tables (iso_spectra.inc), written as CGATS.17 files.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/io/scripted_prompts.h"
#include "tests/support/program_questions.h"
#include "tests/tools/iso3664/iso_spectra.inc"
#include "tools/iso3664/iso_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace iso_test {

namespace GV = GlobalVariables;
using framework::Timer;

class PollHost : public shell::IdleMainWindowHost {
public:
    Timer* TimerTools() override { return &poll; }
    QObject owner;
    Timer poll{&owner, 300, Timer::Mode::Multiple};
};

inline Spectrum D50() { return kD50; }
inline Spectrum D65() { return kD65; }
inline Spectrum IlluminantA() { return kIlluminantA; }
inline Spectrum F2() { return kF2; }

// The spectrum scaled to a brightness (6.83 x the sum of S x y-bar).
inline Spectrum Scaled(const Spectrum& s, double brightness) {
    double sum = 0;
    for (size_t k = 0; k < 36; ++k)
        sum += s[k] * kYbar[k];
    Spectrum out{};
    for (size_t k = 0; k < 36; ++k)
        out[k] = s[k] * brightness / (6.83 * sum);
    return out;
}

// A CGATS.17 file of 10 nm spectra (or of 5 nm ones), values as written.
inline QString WriteSpectra(const QString& path, const std::vector<std::vector<QString>>& samples, int step = 10) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&f);
    const int n = 350 / step + 1;
    out << "CGATS.17\nORIGINATOR\t\"Tessara test\"\nNUMBER_OF_FIELDS\t" << n + 2 << "\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME";
    for (int k = 0; k < n; ++k)
        out << "\tSPECTRAL_NM" << 380 + step * k;
    out << "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" << samples.size() << "\nBEGIN_DATA\n";
    for (size_t i = 0; i < samples.size(); ++i) {
        out << i + 1 << "\tS" << i + 1;
        for (const QString& v : samples[i])
            out << '\t' << v;
        out << '\n';
    }
    out << "END_DATA\n";
    return path;
}

inline std::vector<QString> Texts(const Spectrum& s) {
    std::vector<QString> t;
    for (double v : s)
        t.push_back(QString::number(v, 'g', 17));
    return t;
}

class IsoTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        GV::ST_GUI_ISO = QStringLiteral("312060120601206009");
        framework::WindowList::instance().Clear();
    }
    void TearDown() override {
        // The saves behind the windows end while the test's prompt answers.
        framework::SaveQueue::FinishAll();
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    tools::ISO3664& iso() { return framework::Instance<tools::ISO3664>(); }
    Timer& poll() { return host.poll; }
    // The messages shown, a failed save's among them once it has ended.
    QStringList texts() const {
        framework::SaveQueue::FinishAll();
        return prompt.texts();
    }

    // A file of one spectrum in the test's folder.
    QString file(const QString& name, const Spectrum& s) {
        return WriteSpectra(dir.filePath(name), {Texts(s)});
    }
    // Loads a spectrum through "Load...".
    void load(const Spectrum& s, const QString& name = QStringLiteral("s.txt")) {
        files.files.push_back(file(name, s));
        iso().ISO_loadData().Push();
    }
    // Chooses a test row as the user would.
    void test(int row) { iso().ISO_testSel().SetListIndex(row); }
    void position(int p) { iso().ISO_posSel(p).SetValue(true); }
    QString field(int i) { return iso().ISOdataBox(i).Text(); }
    QString pf(int i) { return iso().ISO_PF(i).Text(); }
    QColor pfColour(int i) { return iso().ISO_PF(i).palette().color(QPalette::Text); }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<PollHost, shell::MainWindowHost> host;
    framework::ScriptedPrompt prompt;
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
    testing_io::ScriptedPrompts files;
    framework::ScopedScriptedModal modal;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
};

}  // namespace iso_test
