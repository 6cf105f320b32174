#pragma once
// The colour-rendering window alone, with the main window's key poll as a
// timer of the test, scripted prompts, file dialogs and modal runs, and a
// simulated instrument where a test attaches one.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/io/scripted_prompts.h"
#include "tests/tools/poll_host.h"
#include "tests/tools/tool_window_test.h"
#include "tools/cri/cri_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cri_test {

namespace GV = GlobalVariables;
using framework::Timer;

using tool_test::PollHost;
using tool_test::PollPrompt;

inline QString Fixture(const char* name) { return QStringLiteral(TESSARA_FIXTURES "/cri/") + QLatin1String(name); }

// A CGATS file of `count` 5 nm lights named L1, L2, ..., each a little
// brighter than the last; `decimals` writes every value with that many
// (a file of more bytes for the same lights).
inline QString LightsFile(const QString& path, int count, int decimals = -1) {
    QString text = "CGATS.17\nNUMBER_OF_FIELDS 73\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME";
    for (int nm = 380; nm <= 730; nm += 5)
        text += QString("\tSPECTRAL_NM%1").arg(nm);
    text += QString("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t%1\nBEGIN_DATA\n").arg(count);
    for (int i = 1; i <= count; ++i) {
        text += QString("%1\tL%1").arg(i);
        for (int k = 0; k <= 70; ++k)
            text += u'\t' + (decimals < 0 ? QString::number(1.0 + 0.001 * i + 0.002 * k)
                                           : QString::number(1.0 + 0.001 * i + 0.002 * k, 'f', decimals));
        text += "\n";
    }
    text += "END_DATA\n";
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}

// The progress window on the screen, or nullptr.
inline framework::ProgressWindow* ShownProgressWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible())
            return p;
    return nullptr;
}

class CriTest : public tool_test::ToolWindowTest<tools::CRI> {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        LoadD50Row();
    }

    static tools::CRI& cri() { return window(); }
    framework::ListBox& list() { return cri().MeasList(); }
    Timer& poll() { return host.poll; }
    QStringList texts() const { return prompt.texts(); }

    // Loads a fixture file through "Load...".
    void load(const QString& path) {
        files.files.push_back(path);
        cri().CRI_loadData().Push();
    }
    // A store column written and appended as the input roads do.
    bool append(const GV::Spectrum5nm& s, const QString& name) {
        tools::CRI& w = cri();
        for (int k = 0; k <= 70; ++k)
            w.SAMPLES_spectrum5nm(k, w.SAMPLES_Number) = s[static_cast<size_t>(k)];
        if (!w.input_PROCESS(w.SAMPLES_Number))
            return false;
        framework::ListBox& l = w.MeasList();
        l.AddRow({QString(), QString::number(w.SAMPLES_Number + 1), name});
        for (int r = 0; r < l.RowCount(); ++r)
            l.SetCellCheck(r, 0, r == w.SAMPLES_Number);
        ++w.SAMPLES_Number;
        w.SAMPLES_spectrum5nm.resize(70, w.SAMPLES_Number);
        w.displayUpdate();
        return true;
    }
    static GV::Spectrum5nm Flat(double v) {
        GV::Spectrum5nm s;
        s.fill(v);
        return s;
    }
    QStringList names() {
        QStringList n;
        for (int r = 0; r < list().RowCount(); ++r)
            n << list().Cell(r, 2);
        return n;
    }
    QString checks() {
        QString c;
        for (int r = 0; r < list().RowCount(); ++r)
            c += list().CellCheck(r, 0) ? "x" : ".";
        return c;
    }
    QString selection() {
        QString c;
        for (int r = 0; r < list().RowCount(); ++r)
            c += list().Selected(r) ? "s" : ".";
        return c;
    }

    testing_io::ScriptedPrompts files;
};

}  // namespace cri_test
