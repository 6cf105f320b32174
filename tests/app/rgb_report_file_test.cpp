// The RGB vs RGB window's whole report saved as the data file and read back:
// its lines end in CR LF, as every other report's.

#include "app/menu_data_file.h"
#include "colour/global_variables.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "tests/shell/recording_host.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace GV = GlobalVariables;

namespace {

class FixedClockWindow : public tools::Window1 {
public:
    // The report prints this time, so a fixed value lets the test expect an exact Date and Time
    // and lets two separate calls of ReportGenerator give the same text.
    QDateTime ReportDateTime() const override { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); }
};

TEST(RgbReportFileTest, TheSavedFileHoldsTheWholeReportWithCrLfLineEnds) {
    GV::resetForTests();
    {
        platform::Installed<shelltest::RecordingHost, shell::MainWindowHost> host;
        platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
        framework::ScopedScriptedFileDialogs dialogs;
        framework::ScopedScriptedPrompt prompt;
        QTemporaryDir dir;
        QObject owner;
        framework::Timer poll(&owner, 300, framework::Timer::Mode::Off);

        FixedClockWindow& w = framework::Instance<FixedClockWindow>();
        GV::spaceIDStr(0) = "sRGB";
        GV::illuminantIDStr(3, 0) = "D65";
        // Both illuminants take index 3, the entry just named D65.
        GV::illuminantID1 = GV::illuminantID2 = 3;
        GV::spRGB(0, 0) = 200;
        GV::Lab(1, 0) = 55.5;
        // This text brings a CR LF of its own into a report whose other lines end in LF, the case
        // where a careless conversion would write CR CR LF.
        w.i1_LumCCT(0).SetText("80.0 cd/m2\r\n5000 K");
        GV::i1_EmissionLum2(0) = 80;

        const QString path = dir.filePath("data.txt");
        dialogs.answers.push_back(path);
        EXPECT_FALSE(app::menu::SaveDataFile(poll, [&w] { return w.ReportGenerator(0); }));
        framework::SaveQueue::FinishAll();  // the file as the user opens it once written
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray saved = f.readAll();
        // Built afresh, not taken from the save. Each LF becomes CR LF, so a CR already before one
        // would be doubled here and fail the checks below.
        QString crlf = w.ReportGenerator(0);
        crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        EXPECT_EQ(saved, crlf.toUtf8());
        EXPECT_FALSE(saved.contains("\r\r")) << "no line end doubled";
        // Equal counts mean each LF has its CR: "a\r\nb\n" would give 2 against 1.
        EXPECT_EQ(saved.count("\n"), saved.count("\r\n")) << "no bare LF";
        EXPECT_TRUE(saved.contains("Luminance      :  80.0 cd/m2 (CCT: N.A.)\r\n"));
        EXPECT_TRUE(saved.contains("Date : 2026-01-02\r\nTime : 03:04:05\r\n"));
        EXPECT_TRUE(prompt.texts().isEmpty());

        GV::RealQuit = true;
        // Ends the life of w, which must not be used after this.
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
    }
    GV::resetForTests();
}

}  // namespace
