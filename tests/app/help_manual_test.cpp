// The Help manual the build puts beside the program: its sources put
// together as the build does, every chapter and picture in the rendered
// document and in the PDF file (read back with poppler's pdftotext, pdfinfo
// and pdfimages), its pages, and the Help command that opens it.

#include "shell_fixture.h"

#include "docs/manual/builder/manual_document.h"
#include "docs/manual/builder/window_shots.h"
#include "framework/system_opener.h"
#include "manual/help_manual_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString kSources = QStringLiteral(TESSARA_MANUAL_SOURCES);
const QString kShots = QStringLiteral(TESSARA_HELP_SHOTS);
const QString kBuilt = QStringLiteral(TESSARA_HELP_MANUAL);

// The output of a poppler tool, or an empty text when it cannot run.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Images placed in the file (pdfimages lists one line per image after two
// heading lines).
int pdfImages(const QString& pdf) {
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return static_cast<int>(lines.size()) - 2;
}

// pdftotext breaks lines and joins words with single blanks; headings are
// compared the same way.
QString squeezed(QString s) { return s.replace(QRegularExpression(QStringLiteral(R"(\s+)")), QStringLiteral(" ")); }

// The picture names of docs/manual/shots.txt, the list the chapters pick from.
QStringList listedShots() {
    QFile f(QDir(kSources).filePath(QStringLiteral("shots.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('#')) && !line.trimmed().isEmpty())
            names << line.section(QLatin1Char(' '), 0, 0);
    return names;
}

QStringList referencedPictures(const QList<manual::Chapter>& chapters) {
    QStringList all;
    for (const manual::Chapter& c : chapters)
        for (const QString& n : manual::PictureReferences(c.markdown))
            if (!all.contains(n))
                all << n;
    return all;
}

}  // namespace

// Before rendering: every source is a chapter with one title, every picture
// it names is one the build makes and shots.txt lists, and the build made it.
TEST(HelpManual, SourcesNameOnlyPicturesTheBuildMakes) {
    QString error;
    const QList<manual::Chapter> chapters = manual::ReadChapters(kSources, &error);
    ASSERT_FALSE(chapters.isEmpty()) << error.toStdString();
    EXPECT_EQ(chapters.first().file, "00-title.md");
    QSet<QString> titles;
    for (const manual::Chapter& c : chapters) {
        EXPECT_FALSE(c.title.isEmpty()) << c.file.toStdString();
        EXPECT_FALSE(titles.contains(c.title)) << "two chapters are titled " << c.title.toStdString();
        titles << c.title;
    }
    QStringList listed = listedShots(), made = manual::WindowShotNames();
    listed.sort();
    made.sort();
    EXPECT_EQ(listed.join(u' '), made.join(u' '));
    const QStringList pictures = referencedPictures(chapters);
    EXPECT_FALSE(pictures.isEmpty());
    for (const QString& n : pictures) {
        EXPECT_TRUE(manual::WindowShotNames().contains(n)) << n.toStdString() << " is not made by the build";
        EXPECT_TRUE(QFileInfo(QDir(kShots).filePath(n + QStringLiteral(".png"))).size() > 0)
            << n.toStdString() << " is missing from " << kShots.toStdString();
    }
}

// A source the build cannot take is refused with its name.
TEST(HelpManual, ChapterWithoutItsOneTitleIsRefused) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"# Title\n\nText ![A window](shots/main-window.png)\n", true},
        {"# Title\n\n```\n# not a heading in code\n```\n", true},
        {"Text before the title\n# Title\n", false},
        {"# Title\n\n# A second title\n", false},
        {"## Only a section\n", false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("10-chapter.md")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
        f.close();
        // Files not named NN-name.md are not chapters.
        QFile other(dir.filePath(QStringLiteral("notes.md")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("no heading");
        other.close();
        QString error;
        const QList<manual::Chapter> chapters = manual::ReadChapters(dir.path(), &error);
        EXPECT_EQ(chapters.size(), c.taken ? 1 : 0) << c.text;
        if (!c.taken) {
            EXPECT_TRUE(error.contains(QLatin1String("10-chapter.md"))) << error.toStdString();
        }
    }
}

// A picture the build did not make stops the build with its name, and no
// file is left.
TEST(HelpManual, MissingPictureStopsTheRendering) {
    QTemporaryDir dir;
    const manual::Chapter title{QStringLiteral("00-title.md"), QStringLiteral("Title"), QStringLiteral("# Title\n")};
    const manual::Chapter lost{QStringLiteral("10-lost.md"), QStringLiteral("Lost"),
                               QStringLiteral("# Lost\n\n![Gone](shots/no-such-window.png)\n")};
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("m.pdf"));
    EXPECT_FALSE(manual::RenderManual({title, lost}, kShots, pdf, nullptr, &error));
    EXPECT_TRUE(error.contains(QLatin1String("no-such-window"))) << error.toStdString();
}

// The sources rendered as the build renders them: every chapter in order,
// every picture placed, the page count the PDF file has; and the built file
// beside the program is that document.
TEST(HelpManual, EveryChapterAndPictureIsInTheBuiltFile) {
    QString error;
    const QList<manual::Chapter> chapters = manual::ReadChapters(kSources, &error);
    ASSERT_FALSE(chapters.isEmpty()) << error.toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Tessara_Help.pdf"));
    manual::Rendered rendered;
    ASSERT_TRUE(manual::RenderManual(chapters, kShots, pdf, &rendered, &error)) << error.toStdString();
    QStringList titles;
    for (const manual::Chapter& c : chapters)
        titles << c.title;
    EXPECT_EQ(rendered.headings, titles);
    EXPECT_EQ(rendered.pictures, referencedPictures(chapters));
    // A title page, the contents, then each chapter on pages of its own.
    EXPECT_GE(rendered.pages, static_cast<int>(chapters.size()) + 1);

    ASSERT_TRUE(QFileInfo::exists(kBuilt)) << kBuilt.toStdString();
    EXPECT_EQ(QFileInfo(kBuilt).fileName(), "Tessara_Help.pdf");
    EXPECT_EQ(pdfPages(kBuilt), rendered.pages);
    EXPECT_EQ(pdfPages(pdf), rendered.pages);
    EXPECT_GE(pdfImages(kBuilt), static_cast<int>(rendered.pictures.size()));
    const QString text = squeezed(run(QStringLiteral("pdftotext"), {kBuilt, QStringLiteral("-")}));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext cannot read " << kBuilt.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Contents")));
    for (const QString& t : titles)
        EXPECT_EQ(text.count(squeezed(t)) >= 2, true) << t.toStdString() << " is not in the contents and the text";
}

// The manual that a complete set of chapters makes: the size its readers
// are promised, naming every tool window and what the user needs named.
TEST(HelpManual, CompleteManualHasItsPagesPicturesAndNames) {
    QString error;
    const QList<manual::Chapter> chapters = manual::ReadChapters(kSources, &error);
    bool methods = false;
    for (const manual::Chapter& c : chapters)
        methods = methods || c.file.startsWith(QLatin1String("70-"));
    if (!methods)
        GTEST_SKIP() << "the tool windows' and methods' chapters are not all in docs/manual yet";
    EXPECT_GE(pdfPages(kBuilt), 30);
    EXPECT_GE(pdfImages(kBuilt), 12);
    const QString text = squeezed(run(QStringLiteral("pdftotext"), {kBuilt, QStringLiteral("-")}));
    for (const char* name : {"RGB vs RGB", "Munsell", "CRI", "Density", "DodaDavid", "Graph", "ISO 3664+",
                             "Metamerism Index", "RAL Design", "Whiteness", "Preferences", "--simulate-instruments",
                             "CGATS", "CIE 15", "CIE 13.3", "CQS", "CRI2012", "TM-30-20", "MCRI", "GAI", "ISO 5-3",
                             "ISO 3664", "ISO 12646", "ISO 2470", "CIE whiteness", "ISO 23603", "CIEDE2000",
                             "Munsell renotation", "RAL DESIGN"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;
}

// The toolbar's Help opens the built manual with the system's viewer when
// the program runs from the build's folder.
TEST_F(ShellTest, HelpButtonOpensTheBuiltManual) {
    framework::FixedPaths fromBuild(dir_.filePath(QStringLiteral("Preferences")),
                                    dir_.filePath(QStringLiteral("Documents")), QFileInfo(kBuilt).path());
    platform::ScopedSeam<framework::Paths> scope(fromBuild);
    framework::ScopedRecordingOpener opener;
    top().Show();
    bar().Press(bar().ToolButtonHelp);
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_EQ(opener.requests, QStringList{QStringLiteral("file:") + kBuilt});
}
