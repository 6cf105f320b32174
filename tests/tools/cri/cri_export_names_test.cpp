// The one-file export's name, typed into the real save dialog: the names
// colour files are given in the field ("p.it8", "target.cgats", "scan.ti3")
// are written as typed; a name without an extension, or whose last dot
// begins none ("v1.2"), gets ".txt".

#include "cri_export_fixture.h"

#include "tests/support/typed_save_dialogs.h"

#include <QDir>
#include <QFile>

namespace cri_test {
namespace {

TEST_F(CriExportTest, TheOneFileSaveKeepsTheFieldsOwnExtensions) {
    load(Fixture("illuminant_A_10nm.txt"));
    GV::PrefCRI_FileOptions = 1;
    GV::PrefCRI_CRIfields = "Ra";
    GV::PrefLastFolderSaveCRI = QDir::toNativeSeparators(out);
    const struct {
        const char* typed;
        const char* written;  // in out
    } cases[] = {
        {"p.it8", "p.it8"},
        {"target.cgats", "target.cgats"},
        {"scan.ti3", "scan.ti3"},
        {"x.dat", "x.dat"},
        {"Monitor.v2", "Monitor.v2"},
        {"report", "report.txt"},
        {"v1.2", "v1.2.txt"},
        {"Lamp 2.5 W", "Lamp 2.5 W.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const QString& f : QDir(out).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(out).filePath(f));
        test_support::TypedSaveDialogs typing;
        typing.typed = QLatin1String(c.typed);
        const platform::ScopedSeam<framework::FileDialogs> realDialog(typing);
        prompt.shown.clear();
        exportTo(QString());
        ASSERT_EQ(typing.requests.size(), 1u);
        EXPECT_FALSE(typing.leftOpen);
        EXPECT_TRUE(prompt.shown.empty()) << texts().join(u'|').toStdString();
        EXPECT_EQ(outFiles(), QStringList{QLatin1String(c.written)});
        EXPECT_TRUE(readOut(QLatin1String(c.written)).startsWith("CGATS"));
    }
}

}  // namespace
}  // namespace cri_test
