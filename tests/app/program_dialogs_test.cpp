// The list of the program's dialogs that the key and form walks go through
// (tests/support/program_dialogs.h) holds every window class the sources
// define, but the tool windows and the main window, and every binding of the
// window kit that shows a dialog of Qt's widgets: a dialog added to the
// program and left out of the list fails here, so no walk can miss it.

#include "shell_fixture.h"

#include "tests/support/program_dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace {

QString sourceRoot() { return QDir::cleanPath(QStringLiteral(TESSARA_FIXTURES "/../..")); }

// Each class the sources below the program's folders define, with the
// classes it derives from (namespaces dropped) and the folder it is in.
struct Defined {
    QStringList bases;
    QString folder;
};

std::map<QString, Defined> classesInSources() {
    static const QRegularExpression definition(
        QStringLiteral(R"re(\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)re"));
    static const QRegularExpression base(QStringLiteral(R"re((?:public|protected|private)\s+(?:[\w]+::)*(\w+))re"));
    std::map<QString, Defined> classes;
    for (const char* folder : {"app", "dialogs", "framework", "instruments", "shell", "tools"}) {
        QDirIterator it(QDir(sourceRoot()).filePath(QLatin1String(folder)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = definition.globalMatch(text); m.hasNext();) {
                const auto hit = m.next();
                Defined d;
                d.folder = QFileInfo(QDir(sourceRoot()).relativeFilePath(path)).path();
                for (auto b = base.globalMatch(hit.captured(2)); b.hasNext();)
                    d.bases << b.next().captured(1);
                classes[hit.captured(1)] = d;
            }
        }
    }
    return classes;
}

}  // namespace

TEST_F(ShellTest, TheDialogListHoldsEveryWindowClassButTheToolWindows) {
    const std::map<QString, Defined> classes = classesInSources();
    // Whether `cls` derives from `ancestor`, through the classes the sources define.
    std::function<bool(const QString&, const QString&)> derives = [&](const QString& cls, const QString& ancestor) {
        const auto it = classes.find(cls);
        if (it == classes.end())
            return false;
        for (const QString& b : it->second.bases)
            if (b == ancestor || derives(b, ancestor))
                return true;
        return false;
    };
    ASSERT_TRUE(derives(QStringLiteral("CRIexport"), QStringLiteral("Dialog"))) << "the scan reads the sources";

    // The windows a user meets: framework::Dialog and framework::Window
    // descendants outside the framework, but the main window, the tool
    // windows and the bases other windows are made from.
    std::set<QString> windows;
    for (const auto& entry : classes) {
        // A plain name, not a structured binding: the lambda below captures it.
        const QString& cls = entry.first;
        // The window kit's bindings that show a dialog of Qt's widgets
        // (the test bindings, Scripted..., show none; a tool's wrapper of a
        // binding shows the binding's).
        const bool qtDialogs = entry.second.folder == QLatin1String("framework") &&
                               !cls.startsWith(QLatin1String("Scripted")) &&
                               (derives(cls, QStringLiteral("UserPrompt")) || derives(cls, QStringLiteral("FileDialogs")) ||
                                derives(cls, QStringLiteral("PageSetupDialog")) ||
                                derives(cls, QStringLiteral("PrintDialog")));
        if (qtDialogs) {
            windows.insert(cls);
            continue;
        }
        if (!derives(cls, QStringLiteral("Dialog")) && !derives(cls, QStringLiteral("Window")))
            continue;
        if (cls == QLatin1String("TopWindow") || cls == QLatin1String("ToolWindowBase") ||
            derives(cls, QStringLiteral("ToolWindowBase")))
            continue;
        const bool isBase = std::any_of(classes.begin(), classes.end(), [&](const auto& c) {
            return c.second.bases.contains(cls);
        });
        if (!isBase)
            windows.insert(cls);
    }
    std::set<QString> listed, names;
    for (const test_support::ProgramDialog& d : test_support::ProgramDialogs()) {
        EXPECT_TRUE(names.insert(d.name).second) << d.name << " is listed twice";
        listed.insert(d.className());
        const auto it = classes.find(d.className());
        ASSERT_NE(it, classes.end()) << d.name << " is listed but no source defines it";
        EXPECT_TRUE(it->second.folder == d.folder || it->second.folder.startsWith(d.folder + QLatin1Char('/')))
            << d.name << " is built in " << it->second.folder;
    }
    for (const QString& w : windows)
        EXPECT_TRUE(listed.count(w)) << w << " (" << classes.at(w).folder
                                     << ") is missing from tests/support/program_dialogs.h";
    for (const QString& l : listed)
        EXPECT_TRUE(windows.count(l)) << l << " is listed but is no dialog of the program";

    // Each listed dialog opens as the walks open it.
    for (const test_support::ProgramDialog& d : test_support::ProgramDialogs()) {
        SCOPED_TRACE(d.name.toStdString());
        ASSERT_NE(bool(d.open), bool(d.build)) << "opened as a window of the kit or built of Qt's widgets";
        if (d.build) {
            EXPECT_NE(d.build(), nullptr);
            continue;
        }
        framework::WindowCore& w = d.open(framework::Creation::Hidden);
        EXPECT_EQ(w.ClassName(), d.name);
        // Closed as the program closes it, it is gone: none is left behind
        // for the tests after it.
        test_support::Close(w);
        EXPECT_TRUE(w.Closed());
        QApplication::processEvents();
    }
}
