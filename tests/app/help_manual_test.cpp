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
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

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

// The chapter files of the manual's folder as a reader of the folder sees
// them, not as the builder's reader does: every Markdown file there, by the
// number its name begins with, and the title its first line gives.
struct ChapterFile {
    QString file, title;
};
std::vector<ChapterFile> chapterFiles() {
    std::vector<ChapterFile> files;
    const QDir dir(kSources);
    for (const QString& f : dir.entryList({QStringLiteral("*.md")}, QDir::Files)) {
        QFile file(dir.filePath(f));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        const QString first = QString::fromUtf8(file.readLine()).trimmed();
        EXPECT_TRUE(first.startsWith(QLatin1String("# "))) << f.toStdString() << " has no title line";
        files.push_back({f, first.mid(2).trimmed()});
    }
    std::stable_sort(files.begin(), files.end(), [](const ChapterFile& a, const ChapterFile& b) {
        const int na = a.file.section(QLatin1Char('-'), 0, 0).toInt(), nb = b.file.section(QLatin1Char('-'), 0, 0).toInt();
        return na != nb ? na < nb : a.file < b.file;
    });
    return files;
}

// The text of each page of a PDF file (pdftotext parts pages with form
// feeds), squeezed, its ligatures ("ﬁ") written out.
QStringList pageTexts(const QString& pdf) {
    QStringList pages = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    for (QString& p : pages)
        p = squeezed(p.normalized(QString::NormalizationForm_KC)).trimmed();
    return pages;
}

// The words of a page with their places, in points from the page's top left
// (pdftotext -bbox).
struct Word {
    QString text;
    QRectF box;
};
std::vector<Word> wordsIn(const QString& html) {
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> words;
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}
std::vector<Word> pageWords(const QString& pdf, int page) {
    return wordsIn(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                     QStringLiteral("-l"), QString::number(page), pdf,
                                                     QStringLiteral("-")}));
}

// The pages, from 1, that pdfimages lists each image on, in order.
std::vector<int> imagePages(const QString& pdf) {
    std::vector<int> pages;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i)
        pages.push_back(lines[i].simplified().section(QLatin1Char(' '), 0, 0).toInt());
    return pages;
}

// A page of a PDF file as a grey picture at `dpi`.
QImage pagePicture(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    // Without smoothing, so that a thin rule is a row of pixels of its grey.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-aa"), QStringLiteral("no"),
                                     QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-r"),
                                     QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".pgm"));
}

// A small manual of its own: a title page and the chapters given, with
// pictures of one colour each made for it.
class SmallManual {
public:
    void picture(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QDir(dir_.path()).filePath(name + QStringLiteral(".png"))));
    }
    bool render(const QList<QString>& chapters, QString* error) {
        QList<manual::Chapter> all{{QStringLiteral("00-title.md"), QStringLiteral("Title"), QStringLiteral("# Title\n")}};
        for (const QString& markdown : chapters) {
            const QString title = markdown.section(QLatin1Char('\n'), 0, 0).mid(2);
            all << manual::Chapter{QStringLiteral("%1-c.md").arg(10 + all.size()), title, markdown};
        }
        return manual::RenderManual(all, dir_.path(), pdf(), &rendered, error);
    }
    QString pdf() const { return QDir(dir_.path()).filePath(QStringLiteral("m.pdf")); }
    manual::Rendered rendered;

private:
    QTemporaryDir dir_;
};

// `lines` lines of text in one paragraph (hard line breaks), each line its
// own words: "Line 1 of the text." ...
QString textLines(int lines) {
    QString text;
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("Line %1 of the text.  \n").arg(i);
    return text;
}

// The text's height on an A4 page (842 points): from 18 mm below the top
// to the foot, 0.35 inch above the 14 mm bottom margin.
constexpr double kTextTop = 18 / 25.4 * 72, kTextEnd = 842 - (14 / 25.4 + 0.35) * 72;

// The lowest word of a page above its foot, in points.
double lowestWord(const std::vector<Word>& words) {
    double lowest = kTextTop;
    for (const Word& w : words)
        if (w.box.bottom() < kTextEnd)
            lowest = std::max(lowest, w.box.bottom());
    return lowest;
}

// The area a page's text and foot stand in, in points: A4 within the
// margins of 20 mm left and right, 18 mm at the top and 14 mm at the bottom.
const QRectF kTextArea(QPointF(20 / 25.4 * 72, 18 / 25.4 * 72), QPointF((210 - 20) / 25.4 * 72, 842 - 14 / 25.4 * 72));

// The words of every page of a PDF file, page by page (pdftotext -bbox).
std::vector<std::vector<Word>> everyPageWords(const QString& pdf) {
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<std::vector<Word>> pages;
    const QStringList parts = html.split(QStringLiteral("<page "));
    for (qsizetype i = 1; i < parts.size(); ++i)
        pages.push_back(wordsIn(parts[i]));
    return pages;
}

// The words of the pages that stand outside the text area (a glyph's box
// may pass its line by a point or so), "page N: word" each.
QStringList wordsOutsideTheTextArea(const QString& pdf) {
    QStringList outside;
    const std::vector<std::vector<Word>> pages = everyPageWords(pdf);
    for (size_t p = 0; p < pages.size(); ++p)
        for (const Word& w : pages[p])
            if (!kTextArea.adjusted(-1.5, -2, 1.5, 2).contains(w.box))
                outside << QStringLiteral("page %1: %2 (%3 to %4 pt across)")
                               .arg(p + 1)
                               .arg(w.text)
                               .arg(w.box.left(), 0, 'f', 1)
                               .arg(w.box.right(), 0, 'f', 1);
    return outside;
}

// How much of a page's text height its words fill.
double filled(const std::vector<Word>& words) { return (lowestWord(words) - kTextTop) / (kTextEnd - kTextTop); }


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

// An index mark the Markdown reader cannot take as a link (a blank in a
// bare target) would print its markup: the rendering stops with the words;
// the same mark in angle brackets is taken and reads as the text around it.
TEST(HelpManual, LinkMarkupThatWouldPrintStopsTheRendering) {
    SmallManual bare;
    QString error;
    EXPECT_FALSE(bare.render({"# A\n\nEvery [number field](#index:number fields) takes its range.\n"}, &error));
    EXPECT_TRUE(error.contains(QLatin1String("number field](#index:number fields)"))) << error.toStdString();
    SmallManual bracketed;
    ASSERT_TRUE(bracketed.render({"# A\n\nEvery [number field](<#index:number fields>) takes its range.\n"}, &error))
        << error.toStdString();
    const QString text = pageTexts(bracketed.pdf()).join(u' ');
    EXPECT_TRUE(text.contains(QLatin1String("Every number field takes its range."))) << text.toStdString();
    EXPECT_TRUE(std::any_of(bracketed.rendered.index.begin(), bracketed.rendered.index.end(),
                            [](const manual::IndexEntry& e) { return e.term == QLatin1String("number fields"); }));
}

// A picture shows once: the same name placed twice, in one chapter or in
// two, or two names of the same pixels, stop the rendering with the names.
TEST(HelpManual, APictureShownTwiceIsRefused) {
    struct Case {
        const char* what;
        QList<QString> chapters;
        QStringList named;
    };
    const Case cases[] = {
        {"twice in a chapter", {"# A\n\n![One](shots/red.png)\n\n![Again](shots/red.png)\n"}, {"red"}},
        {"in two chapters", {"# A\n\n![One](shots/red.png)\n", "# B\n\n![Two](shots/red.png)\n"}, {"red", "11-c.md", "12-c.md"}},
        {"the same pixels", {"# A\n\n![One](shots/red.png)\n\n![Two](shots/copy.png)\n"}, {"red", "copy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallManual m;
        m.picture(QStringLiteral("red"), QSize(40, 30), Qt::red);
        m.picture(QStringLiteral("copy"), QSize(40, 30), Qt::red);
        QString error;
        EXPECT_FALSE(m.render(c.chapters, &error));
        for (const QString& n : c.named)
            EXPECT_TRUE(error.contains(n)) << error.toStdString();
    }
    SmallManual differ;
    differ.picture(QStringLiteral("red"), QSize(40, 30), Qt::red);
    differ.picture(QStringLiteral("blue"), QSize(40, 30), Qt::blue);
    QString error;
    EXPECT_TRUE(differ.render({"# A\n\n![One](shots/red.png)\n\n![Two](shots/blue.png)\n"}, &error))
        << error.toStdString();
}

// A picture goes with its text: one that does not fit below its text is
// made smaller to fit rather than leave the page half empty, and one that
// cannot be made small enough takes its section's heading along to the next
// page. A picture is drawn on its own page only: none of it shows on the
// page before (its top edge showed there as a rule above the foot).
TEST(HelpManual, PicturesStayWithTheirTextAndLeaveNoPageHalfEmpty) {
    // Text filling about a third, a half and 60 % of the chapter's page,
    // then a picture of more than half a page.
    for (const int lines : {14, 20, 26}) {
        SCOPED_TRACE(lines);
        SmallManual m;
        m.picture(QStringLiteral("tall"), QSize(600, 900), Qt::black);
        QString error;
        ASSERT_TRUE(m.render({"# A\n\n" + textLines(lines) + "\n![Tall](shots/tall.png)\n\nAfter it.\n"}, &error))
            << error.toStdString();
        const std::vector<int> at = imagePages(m.pdf());
        ASSERT_EQ(at.size(), 1u) << "the picture is drawn on more than one page";
        const double fill = filled(pageWords(m.pdf(), 3));
        EXPECT_TRUE(at[0] == 3 || fill > 0.5) << "the picture went to page " << at[0] << ", leaving page 3 filled "
                                              << fill * 100 << " %";
    }
    // A section whose picture cannot come below it on the page: the heading
    // goes with the picture, whether the page's end leaves a large room or
    // only a few lines below it.
    for (const int lines : {29, 33, 37, 41, 45}) {
        SCOPED_TRACE(lines);
        SmallManual m;
        m.picture(QStringLiteral("tall"), QSize(600, 900), Qt::black);
        QString error;
        ASSERT_TRUE(m.render(
            {"# A\n\n" + textLines(lines) + "\n## Pictured\n\n![Tall](shots/tall.png)\n\nAfter it.\n"}, &error))
            << error.toStdString();
        const std::vector<int> at = imagePages(m.pdf());
        ASSERT_EQ(at.size(), 1u) << "the picture is drawn on more than one page";
        EXPECT_EQ(at[0], 4);
        int headingPage = 0;
        for (int page = 3; page <= m.rendered.pages && headingPage == 0; ++page)
            for (const Word& w : pageWords(m.pdf(), page))
                if (w.text == QLatin1String("Pictured"))
                    headingPage = page;
        EXPECT_EQ(headingPage, at[0]) << "the heading stayed behind its picture";
    }
}

// A paragraph that a page's end cuts prints each of its lines once: the last
// line above the cut is not in the next page's text as well (unseen there,
// but found by a search and copied with the page).
TEST(HelpManual, LinesCutByAPageEndPrintOnce) {
    SmallManual m;
    QString words;
    for (int i = 1; i <= 900; ++i)
        words += QStringLiteral("w%1x ").arg(i);
    QString error;
    ASSERT_TRUE(m.render({"# A\n\n" + textLines(150) + "\n" + words + "\n"}, &error)) << error.toStdString();
    ASSERT_GE(m.rendered.pages, 5);
    const QStringList pages = pageTexts(m.pdf());
    const QString text = pages.join(u' ');
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(text.count(QStringLiteral("Line %1 of the text.").arg(i)), 1) << "line " << i;
    for (int i = 1; i <= 900; ++i)
        EXPECT_EQ(text.count(QStringLiteral("w%1x").arg(i)), 1) << "word " << i;
}

// A line of a code block wider than the text breaks before an option, after
// a path separator, or at the last character that fits where it has
// neither; every character is printed, the rest on the next line, indented,
// and no word stands outside the page's text area.
TEST(HelpManual, LongCodeLinesBreakAndStayWhole) {
    const QString command =
        QStringLiteral("build/release/app/Tessara --simulate-instruments=build/release/app/examples/whiteness-sheet.txt");
    QString path = QStringLiteral("/home");
    for (int i = 0; i < 12; ++i)
        path += QStringLiteral("/folder%1").arg(i);
    const QString solid = QString(130, QLatin1Char('x'));
    SmallManual m;
    QString error;
    ASSERT_TRUE(m.render({"# A\n\n```\n" + command + "\n```\n\n```\n" + path + "\n```\n\n```\n" + solid + "\n```\n"},
                         &error))
        << error.toStdString();
    const QStringList outside = wordsOutsideTheTextArea(m.pdf());
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
    const std::vector<Word> words = pageWords(m.pdf(), 3);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString printed;
    for (const Word& w : words)
        printed += w.text;
    for (const QString& line : {command, path, solid})
        EXPECT_TRUE(printed.contains(QString(line).remove(blanks))) << line.toStdString() << " is not printed whole";
    // The command: the program on one line, its option starting the next,
    // set in below the program's name.
    const auto program = std::find_if(words.begin(), words.end(),
                                      [](const Word& w) { return w.text == QLatin1String("build/release/app/Tessara"); });
    const auto option = std::find_if(words.begin(), words.end(), [](const Word& w) {
        return w.text.startsWith(QLatin1String("--simulate-instruments="));
    });
    ASSERT_NE(program, words.end());
    ASSERT_NE(option, words.end());
    EXPECT_GT(option->box.top(), program->box.bottom() - 1) << "the option is not on a line of its own";
    EXPECT_GT(option->box.left(), program->box.left() + 5) << "the continued line is not set in";
    // The path: each of its lines but the last ends at a separator.
    int pathLines = 0;
    for (const Word& w : words)
        if (w.text.startsWith(QLatin1String("/home")) || w.text.startsWith(QLatin1String("folder"))) {
            ++pathLines;
            if (!w.text.endsWith(QLatin1String("folder11"))) {
                EXPECT_TRUE(w.text.endsWith(QLatin1Char('/'))) << w.text.toStdString();
            }
        }
    EXPECT_GE(pathLines, 2);
}

// A code line with no place to break (no blank, no path separator) breaks
// where the text area ends: every line of it but the last is as wide as the
// area takes, one more character would not fit, so it takes the fewest
// lines it can; the continued lines stand set in, the whole line printed.
TEST(HelpManual, AnUnbrokenCodeLineFillsEveryLineButItsLast) {
    QString solid;
    for (int i = 0; solid.size() < 520; ++i)
        solid += QString::number(i % 10);
    const QString shortOne = solid.left(130);
    SmallManual m;
    QString error;
    ASSERT_TRUE(m.render({"# A\n\n```\n" + solid + "\n```\n\nBetween.\n\n```\n" + shortOne + "\n```\n"}, &error))
        << error.toStdString();
    std::vector<Word> words = pageWords(m.pdf(), 3);
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.box.top() < b.box.top(); });
    const auto between = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Between."; });
    ASSERT_NE(between, words.end());
    const auto codeLines = [&](auto from, auto to) {
        std::vector<Word> lines;
        for (auto it = from; it != to; ++it)
            if (!it->text.isEmpty() && it->text.at(0).isDigit() && it->box.bottom() < kTextEnd)
                lines.push_back(*it);
        return lines;
    };
    // The text's width is the page's in whole pixels at the layout's
    // resolution: up to a point short of the margins.
    const double right = kTextArea.right();
    for (const auto& [lines, text] : {std::pair{codeLines(words.begin(), between), solid},
                                      std::pair{codeLines(between + 1, words.end()), shortOne}}) {
        SCOPED_TRACE(text.size());
        ASSERT_GE(lines.size(), 2u);
        QString printed;
        for (const Word& w : lines)
            printed += w.text;
        EXPECT_EQ(printed, text) << "the line is not printed whole, in order";
        // The font is monospaced: one character's width from the first line.
        const double character = lines[0].box.width() / static_cast<double>(lines[0].text.size());
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_LE(lines[i].box.right(), right + 1.5) << "line " << i << " leaves the text area";
            EXPECT_GT(lines[i].box.right() + character, right - 1.5) << "line " << i << " of " << lines.size()
                                                              << " has room for one more character";
        }
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_GT(lines[i].box.left(), lines[0].box.left() + 2 * character) << "line " << i << " is not set in";
        // The fewest lines: what is left after the full ones fits on one.
        const qsizetype first = lines[0].text.size();
        const qsizetype full = lines.size() > 2 ? lines[1].text.size() : lines.back().text.size();
        EXPECT_EQ(static_cast<qsizetype>(lines.size()), 1 + (text.size() - first + full - 1) / full);
        EXPECT_LE(lines.back().text.size(), full);
    }
}

// The built manual: no word of any page stands outside the page's text area
// (a command of a code block ran off the page's edge).
TEST(HelpManual, NoTextOfTheBuiltFileLeavesItsPagesTextArea) {
    ASSERT_TRUE(QFileInfo::exists(kBuilt)) << kBuilt.toStdString();
    ASSERT_FALSE(everyPageWords(kBuilt).empty()) << "pdftotext cannot read " << kBuilt.toStdString();
    const QStringList outside = wordsOutsideTheTextArea(kBuilt);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
}

// A table reads as a grid: a rule between every two rows and every two
// columns, not only around it.
TEST(HelpManual, TablesHaveRulesBetweenRowsAndColumns) {
    SmallManual m;
    QString error;
    ASSERT_TRUE(m.render({"# A\n\n| Name of the column | Second column of the table | Third column of it |\n"
                          "|---|---|---|\n"
                          "| first row, first cell | first row, second cell | first row, third cell |\n"
                          "| second row, first cell | second row, second cell | second row, third cell |\n"
                          "| third row, first cell | third row, second cell | third row, third cell |\n"},
                         &error))
        << error.toStdString();
    const QImage page = pagePicture(m.pdf(), 3, 100);
    ASSERT_FALSE(page.isNull());
    // Rows and columns of pixels that are mostly rule, counted as lines
    // (neighbouring rows of one rule count once); the foot's rule is below.
    const int footTop = static_cast<int>(kTextEnd * 100 / 72);
    auto lines = [&](bool across) {
        const int n = across ? footTop : page.width();
        const int length = across ? page.width() : footTop;
        int count = 0;
        bool inLine = false;
        for (int i = 0; i < n; ++i) {
            int dark = 0;
            for (int j = 0; j < length; ++j)
                dark += qGray(across ? page.pixel(j, i) : page.pixel(i, j)) < 200;
            const bool rule = across ? dark > page.width() / 3 : dark > 50;
            count += rule && !inLine;
            inLine = rule;
        }
        return count;
    };
    EXPECT_GE(lines(true), 5) << "rules across: above, below the heading row, between rows, below";
    EXPECT_GE(lines(false), 4) << "rules down: left, between the columns, right";
}

// The index after the last chapter: the chapters' titles, the words marked
// for it, the words in bold that open a paragraph or list item and the code
// spans, each with the pages they stand on; bold inside a sentence, the
// column names of the tables and the words of the contents are not terms,
// and a marked word reads as the text around it.
TEST(HelpManual, IndexListsTheMarkedTermsWithTheirPages) {
    SmallManual m;
    QString error;
    ASSERT_TRUE(m.render({"# Alpha\n\n- **Get Sample:** measures.\n\nPress **OK** to go on, the "
                          "[Duv](#index) tells the distance and [the trap](#index:trap) the print.\n\n"
                          "| Column | Other |\n|---|---|\n| `--simulate-instruments` | `a = b + c` |\n",
                          "# Beta\n\n" + textLines(80) + "\n**Get Sample** again, and **12 nm**.\n"},
                         &error))
        << error.toStdString();
    QMap<QString, QList<int>> index;
    for (const manual::IndexEntry& e : m.rendered.index)
        index.insert(e.term, e.pages);
    // Title page 1, contents 2, Alpha 3, Beta 4 and 5, the index 6.
    EXPECT_EQ(index.value("Alpha"), QList<int>({3}));
    EXPECT_EQ(index.value("Beta"), QList<int>({4}));
    EXPECT_EQ(index.value("Get Sample"), QList<int>({3, 5}));
    EXPECT_EQ(index.value("Duv"), QList<int>({3}));
    EXPECT_EQ(index.value("trap"), QList<int>({3}));
    EXPECT_EQ(index.value("--simulate-instruments"), QList<int>({3}));
    for (const char* notATerm : {"OK", "the trap", "Column", "Other", "a = b + c", "12 nm", "Title", "Contents"})
        EXPECT_FALSE(index.contains(notATerm)) << notATerm;
    EXPECT_EQ(m.rendered.indexFirstPage, 6);
    EXPECT_EQ(m.rendered.pages, 6);
    const QStringList pages = pageTexts(m.pdf());
    ASSERT_GE(pages.size(), 6);
    EXPECT_TRUE(pages[1].contains(QLatin1String("Index 6"))) << "the contents name the index";
    EXPECT_TRUE(pages[2].contains(QLatin1String("the Duv tells the distance and the trap the print")))
        << "the marks read as text: " << pages[2].toStdString();
    EXPECT_TRUE(pages[5].startsWith(QLatin1String("Index"))) << pages[5];
    EXPECT_TRUE(pages[5].contains(QLatin1String("Get Sample 3, 5"))) << pages[5];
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
    // Every chapter file of the folder, whatever its number, in order.
    QStringList titles;
    for (const ChapterFile& f : chapterFiles())
        titles << f.title;
    EXPECT_EQ(rendered.headings, titles);
    EXPECT_EQ(rendered.pictures, referencedPictures(chapters));
    // A title page, the contents, then each chapter on pages of its own.
    EXPECT_GE(rendered.pages, static_cast<int>(chapters.size()) + 1);

    ASSERT_TRUE(QFileInfo::exists(kBuilt)) << kBuilt.toStdString();
    EXPECT_EQ(QFileInfo(kBuilt).fileName(), "Tessara_Help.pdf");
    EXPECT_EQ(pdfPages(kBuilt), rendered.pages);
    EXPECT_EQ(pdfPages(pdf), rendered.pages);
    // Each picture drawn once, on its own page.
    EXPECT_EQ(pdfImages(kBuilt), static_cast<int>(rendered.pictures.size()));
    const QString text = squeezed(run(QStringLiteral("pdftotext"), {kBuilt, QStringLiteral("-")}));
    ASSERT_FALSE(text.isEmpty()) << "pdftotext cannot read " << kBuilt.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Contents")));
    for (const QString& t : titles)
        EXPECT_EQ(text.count(squeezed(t)) >= 2, true) << t.toStdString() << " is not in the contents and the text";
    // Each chapter starts a page of its own, in the folder's order, after
    // the title page and the contents.
    const QStringList pages = pageTexts(kBuilt);
    int at = 0;
    for (const ChapterFile& f : chapterFiles()) {
        if (f.file.startsWith(QLatin1String("00-")))
            continue;
        const QString title = squeezed(f.title);
        while (at < pages.size() && !pages[at].startsWith(title))
            ++at;
        EXPECT_LT(at, pages.size()) << f.file.toStdString() << " (" << f.title.toStdString()
                                    << ") starts no page of the built file, in the folder's order";
    }
}

// A chapter whose file name holds a number of another length is read too,
// in the order of the numbers.
TEST(HelpManual, ChaptersAreOrderedByTheirNumber) {
    QTemporaryDir dir;
    for (const char* name : {"00-title.md", "100-last.md", "20-second.md", "5-first.md"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("# ") + name + "\n");
    }
    QString error;
    QStringList files;
    for (const manual::Chapter& c : manual::ReadChapters(dir.path(), &error))
        files << c.file;
    EXPECT_EQ(files, QStringList({"00-title.md", "5-first.md", "20-second.md", "100-last.md"})) << error.toStdString();
}

// The manual that a complete set of chapters makes: the size its readers
// are promised, naming every tool window and what the user needs named.
TEST(HelpManual, CompleteManualHasItsPagesPicturesAndNames) {
    EXPECT_GE(pdfPages(kBuilt), 30);
    EXPECT_GE(pdfImages(kBuilt), 12);
    const QString text = squeezed(run(QStringLiteral("pdftotext"), {kBuilt, QStringLiteral("-")}));
    for (const char* name : {"RGB vs RGB", "Munsell", "CRI", "Density", "DodaDavid", "Graph", "ISO 3664+",
                             "Metamerism Index", "RAL Design", "Whiteness", "Preferences", "--simulate-instruments",
                             "CGATS", "CIE 15", "CIE 13.3", "CQS", "CRI2012", "TM-30-20", "MCRI", "GAI", "ISO 5-3",
                             "ISO 3664", "ISO 12646", "ISO 2470", "CIE whiteness", "ISO 23603", "CIEDE2000",
                             "Munsell renotation", "RAL DESIGN"})
        EXPECT_TRUE(text.contains(QLatin1String(name))) << name;

    // Its index: every term on each page it names (or running on to the
    // next), every chapter window in it.
    QString error;
    const QList<manual::Chapter> chapters = manual::ReadChapters(kSources, &error);
    QTemporaryDir dir;
    manual::Rendered rendered;
    ASSERT_TRUE(manual::RenderManual(chapters, kShots, dir.filePath(QStringLiteral("m.pdf")), &rendered, &error))
        << error.toStdString();
    const QStringList pages = pageTexts(kBuilt);
    ASSERT_EQ(pages.size() - 1, rendered.pages);  // pdftotext ends the last page with a form feed
    EXPECT_TRUE(pages[rendered.indexFirstPage - 1].startsWith(QLatin1String("Index")));
    QStringList terms;
    for (const manual::IndexEntry& e : rendered.index) {
        terms << e.term;
        for (const int p : e.pages) {
            ASSERT_GE(p, 3);
            ASSERT_LT(p, rendered.indexFirstPage);
            // Blanks and hyphens aside (a term may be broken after a hyphen,
            // and pdftotext reads "--" in code as one), in any case (the
            // index files "Name" and "name" as one term).
            static const QRegularExpression blanksAndHyphens(QStringLiteral("[ -]"));
            const QString there = QString(pages[p - 1] + pages[p]).remove(blanksAndHyphens);
            EXPECT_TRUE(there.contains(e.term.normalized(QString::NormalizationForm_KC).remove(blanksAndHyphens),
                                       Qt::CaseInsensitive))
                << e.term.toStdString() << " is not on page " << p;
        }
    }
    for (const char* window : {"RGB vs RGB", "Munsell", "CRI", "Density", "DodaDavid", "Graph", "Whiteness",
                               "Preferences", "--simulate-instruments"})
        EXPECT_TRUE(terms.contains(QLatin1String(window))) << window << " is not in the index";

    // The terms a specialist looks up, each at the page of its explanation
    // (the words of that explanation there, or running on to the next
    // page); the common words of the sentences are no terms.
    const struct {
        const char* term;
        const char* explanation;
    } specialist[] = {
        {"CCT", "NIST 2013 method"},
        {"Duv", "signed distance from the Planckian locus"},
        {"R9", "the saturated red TCS09"},
        {"ISO 12646", "brightness test of ISO 12646:2008"},
        {"Yule-Nielsen", "Yule-Nielsen dot area"},
        {"Murray-Davies", "Murray-Davies dot area"},
        {"trap", "Preucil trap"},
        {"Arrange the windows", "lays all open windows out again"},
        {"CQS", "fifteen saturated Munsell samples"},
    };
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const auto& t : specialist) {
        const auto e = std::find_if(rendered.index.begin(), rendered.index.end(),
                                    [&](const manual::IndexEntry& x) { return x.term == QLatin1String(t.term); });
        ASSERT_NE(e, rendered.index.end()) << t.term << " is not in the index";
        const QString words = QString::fromUtf8(t.explanation).remove(blanks);
        const bool explained = std::any_of(e->pages.begin(), e->pages.end(), [&](int p) {
            return QString(pages[p - 1] + pages[p]).remove(blanks).contains(words);
        });
        EXPECT_TRUE(explained) << t.term << " points to no page of its explanation (\"" << t.explanation << "\")";
    }
    for (const char* common : {"left", "light", "red", "From", "Open", "OK", "Cancel"})
        EXPECT_FALSE(terms.contains(QLatin1String(common), Qt::CaseInsensitive)) << common << " is in the index";

    // No markup prints, and every section a chapter sends the reader to
    // ('the chapter *Keyboard*, "Number fields and their ranges"') is in the
    // contents (the pages before the first chapter's) and in its chapter.
    EXPECT_FALSE(text.contains(QLatin1String("](")) || text.contains(QLatin1String("#index")));
    QString contents;
    for (qsizetype p = 1; p < pages.size() && !pages[p].startsWith(rendered.headings.value(1)); ++p)
        contents += pages[p] + u' ';
    static const QRegularExpression sent(QStringLiteral(R"(the chapter \*([^*]+)\*, \"([^"]+)\")"));
    int sections = 0;
    for (const manual::Chapter& c : chapters) {
        auto it = sent.globalMatch(squeezed(c.markdown));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            ++sections;
            EXPECT_TRUE(contents.contains(m.captured(2))) << m.captured(2).toStdString() << " (sent to from "
                                                          << c.file.toStdString() << ") is not in the contents";
            const auto chapter = std::find_if(chapters.begin(), chapters.end(),
                                              [&](const manual::Chapter& x) { return x.title == m.captured(1); });
            ASSERT_NE(chapter, chapters.end()) << m.captured(1).toStdString();
            EXPECT_TRUE(chapter->markdown.contains(QStringLiteral("\n## ") + m.captured(2) + u'\n'))
                << m.captured(2).toStdString() << " is no section of " << chapter->file.toStdString();
        }
    }
    EXPECT_GE(sections, 5);
    EXPECT_TRUE(terms.contains(QLatin1String("number fields")));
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
