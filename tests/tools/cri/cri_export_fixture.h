#pragma once
// The colour-rendering window with its export: scripted folder and save
// dialogs, a fixed export clock, a folder for the written files and helpers
// that set the options as the "CRI file options" dialog stores them.

#include "cri_fixture.h"

#include "framework/file_dialogs.h"
#include "framework/save_queue.h"
#include "tools/cri/cri_export_core.h"
#include "tools/cri/cri_export_dialog.h"
#include "tools/cri/cri_export_files.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace cri_test {

class CriExportTest : public CriTest {
protected:
    void SetUp() override {
        CriTest::SetUp();
        tools::cri::ExportClock() = [] { return QDateTime(QDate(2024, 5, 17), QTime(9, 5, 7)); };
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        GV::PrefCRI_DataSelect = QStringLiteral("All rows");
        GV::PrefCRI_FileOptions = 0;
        GV::PrefExport_FileType = QStringLiteral("CGATS");
        GV::PrefExport_Bandwitdh = QStringLiteral("5 nm");
        GV::PrefExport_SpectrRange = QStringLiteral("380 - 730 nm");
        GV::PrefExport_DecSeparator = QStringLiteral("Period");
        GV::PrefCRI_TestSourceFields = QStringLiteral("Spectrum\tCCT/XYZ");
    }
    void TearDown() override {
        // A check that failed mid-export leaves no writer writing into the
        // test's folder as it goes.
        framework::SaveQueue::FinishAll();
        tools::cri::SeparateFilesSaver::WaitForWriters();
        tools::cri::ExportClock() = [] { return QDateTime::currentDateTime(); };
        CriTest::TearDown();
    }

    framework::PushButton& saveButton() { return cri().Ctl<framework::PushButton>(QStringLiteral("Export")); }

    // "Save to file...", the dialog confirmed by OK after `choose`, the
    // folder dialog answered with `folder` (empty: cancelled).
    void exportTo(const QString& folder, const std::function<void(tools::CRIexport&)>& choose = {}) {
        modal.steps.push_back([choose](framework::WindowCore& w) {
            auto& d = dynamic_cast<tools::CRIexport&>(w);
            if (choose)
                choose(d);
            d.OKButton().Push();
        });
        fileDialogs.answers.push_back(folder);
        saveButton().Push();
        // The one file is written behind the windows: it is read back as
        // the user opens it, once whole.
        framework::SaveQueue::FinishAll();
    }

    // A file of `out` and the files there once the saves behind the
    // windows have ended.
    QString readOut(const QString& name) const {
        framework::SaveQueue::FinishAll();
        QFile f(QDir(out).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    QStringList outFiles() const {
        framework::SaveQueue::FinishAll();
        return QDir(out).entryList(QDir::Files, QDir::Name);
    }

    // The loaded rows F2, F7 and F11 (5 nm) and illuminant A (10 nm).
    void loadLamps() {
        load(Fixture("fluorescent_F2_F7_F11_5nm.txt"));
        load(Fixture("illuminant_A_10nm.txt"));
        ASSERT_EQ(cri().SAMPLES_Number, 4);
    }

    framework::ScopedScriptedFileDialogs fileDialogs;
    QString out;
};

// The results of one computed row (F11, the last of the lamp file) for the
// text builders, and options with chosen fields.
class ExportedRowTest : public CriExportTest {
protected:
    void SetUp() override {
        CriExportTest::SetUp();
        load(Fixture("fluorescent_F2_F7_F11_5nm.txt"));
        r = cri();
        cri().TM3018_categorize(levels);
    }
    static tools::cri::ExportOptions options(const tools::cri::FieldSettings& s, int tm30) {
        tools::cri::ExportOptions o = tools::cri::ReadExportOptions(false);
        o.fields = tools::cri::ChooseFields(s);
        o.tm30Version = tm30;
        return o;
    }
    tools::cri::CriResults r;
    std::array<QString, 3> levels;
};

}  // namespace cri_test
