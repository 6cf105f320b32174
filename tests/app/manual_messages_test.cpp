// The Messages chapter of the Help manual quotes the program word for word:
// every message of its tables is found in the program's sources, piece by
// piece where the program puts a name or a number between the pieces; and
// every file field the Files and CRI chapters name is one the program reads
// or writes.

#include "manual/help_manual_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kManual = QStringLiteral(TESSARA_MANUAL_SOURCES);

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString squeezed(QString s) {
    return s.replace(QRegularExpression(QStringLiteral(R"(\s+)")), QStringLiteral(" ")).trimmed();
}

// The texts of the program's sources as its string literals put together:
// adjacent literals joined, a line break put between two literals read as
// a blank, "\n" and "\t" read as the blanks they show as, and the escaped
// quotes unescaped.
const QString& programTexts() {
    static const QString texts = [] {
        QString all;
        const QDir root(kManual + QStringLiteral("/../.."));
        for (const char* folder : {"app", "colour", "dialogs", "framework", "instruments", "io", "platform", "shell",
                                   "tools"}) {
            QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                all += readAll(it.next()) + QLatin1Char('\n');
        }
        all.replace(QRegularExpression(QStringLiteral(
                        R"re("\s*\)\s*\+\s*(?:[\w:]*k[Ee][Oo][Ll]|QLatin1Char\('\\n'\)|u'\\n'|QStringLiteral\("\\n"\))\s*\+\s*QStringLiteral\(")re")),
                    QStringLiteral(" "));
        all.replace(QRegularExpression(QStringLiteral(R"re("\s*(//[^\n]*\s*)*")re")), QString());
        all.replace(QStringLiteral("\\n"), QStringLiteral(" "));
        all.replace(QStringLiteral("\\t"), QStringLiteral(" "));
        all.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        return squeezed(all);
    }();
    return texts;
}

// Whether the program has a piece: whole, or without the closing mark that
// the program adds on its own ("!" or "." by the instrument), or as a short
// unit and the literal that follows it.
bool programHas(const QString& piece) {
    const QString& t = programTexts();
    if (t.contains(piece))
        return true;
    if (piece.endsWith(QLatin1Char('!')) || piece.endsWith(QLatin1Char('.')))
        if (t.contains(piece.chopped(1)))
            return true;
    // A unit such as "nm" written as a literal of its own before the next piece.
    const qsizetype first = piece.indexOf(QLatin1Char(' '));
    return first > 0 && first <= 3 && t.contains(piece.left(first)) && t.contains(piece.mid(first + 1));
}

// The cells of the first column of the chapter's tables, with the markdown
// escapes taken out.
QStringList firstColumnCells(const QString& chapter) {
    QStringList cells;
    for (const QString& line : chapter.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("| ")) || line.startsWith(QLatin1String("| Message")))
            continue;
        QString cell = line.section(QLatin1String(" | "), 0, 0).mid(2);
        cell.remove(QLatin1Char('\\'));
        cells << cell.trimmed();
    }
    return cells;
}

// The literal pieces of one quoted message: its sentences, split where the
// chapter stands "..." or "< ... >" for what the program fills in, or a
// capital N, M or R for a number. "(also ...)" notes are the chapter's, and
// the codes "(EM-n)" and "(Error Code: XX-n)" the program makes from a
// number: neither is looked for.
QStringList pieces(QString message) {
    message.remove(QRegularExpression(QStringLiteral(R"(\(also [^)]*\))")));
    message.remove(QRegularExpression(QStringLiteral(R"(\((EM-\d+|Error Code: [A-Z]+-\d)\)(, )?)")));
    QStringList out;
    for (const QString& sentence : message.split(QRegularExpression(QStringLiteral(R"((?<=[.!?:]) )")), Qt::SkipEmptyParts))
        for (const QString& p : sentence.split(QRegularExpression(QStringLiteral(R"(< \.\.\. >|< name >|\.\.\.|\b[NMR]\b)")),
                                               Qt::SkipEmptyParts)) {
            const QString t = squeezed(p);
            // A piece such as "," or "nm" between two fill-ins says nothing.
            if (t.size() >= 6)
                out << t;
        }
    return out;
}

}  // namespace

TEST(ManualMessages, EveryQuotedMessageIsOneTheProgramShows) {
    const QString chapter = readAll(QDir(kManual).filePath(QStringLiteral("90-messages.md")));
    ASSERT_FALSE(chapter.isEmpty());
    // Rows that describe a message rather than quote it.
    const QStringList described{QStringLiteral("The start-up warning that names keys dropped from the preferences"),
                                QStringLiteral("A value refused when its field is left (the message says the allowed range)")};
    int quoted = 0;
    QStringList missing;
    for (const QString& cell : firstColumnCells(chapter)) {
        if (described.contains(cell))
            continue;
        // Alternatives are whole messages: " / " after the end of one.
        for (const QString& alternative : cell.split(QRegularExpression(QStringLiteral(R"((?<=[.!?)]) / )")))) {
            for (const QString& piece : pieces(alternative)) {
                ++quoted;
                if (!programHas(piece))
                    missing << piece;
            }
        }
    }
    EXPECT_GT(quoted, 100);
    EXPECT_TRUE(missing.isEmpty()) << "not in the program: \"" << missing.join(QStringLiteral("\"\n\"")).toStdString()
                                   << "\"";
}

// A message that differs from the program's by one number or word is found
// missing: the pieces are looked for whole.
TEST(ManualMessages, AMessageTheProgramDoesNotShowIsFoundMissing) {
    for (const char* text : {"The Illuminance is less than 3 lux. Please redo this measurement.",
                             "There is no measurement data to export!",
                             "ERROR: File < ... > holds no usable number at ... nm in data column ..."}) {
        bool allFound = true;
        for (const QString& piece : pieces(QString::fromUtf8(text)))
            allFound = allFound && programHas(piece);
        EXPECT_FALSE(allFound) << text;
    }
    for (const char* text : {"The Illuminance is less than 1 lux. Please redo this measurement.",
                             "ERROR: File < ... > holds no usable number at ... nm in data row ... (< ... >)."})
        for (const QString& piece : pieces(QString::fromUtf8(text)))
            EXPECT_TRUE(programHas(piece)) << piece.toStdString();
}

// The field names in code type of the Files chapter ("`SAMPLE_NAME`") and
// the CRI export's fields: each is a name the program reads or writes. A
// name that ends in a wavelength is made from its stem and the number.
TEST(ManualMessages, EveryFileFieldTheChaptersNameIsOneTheProgramKnows) {
    QStringList names;
    const QString files = readAll(QDir(kManual).filePath(QStringLiteral("80-files.md")));
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("`([A-Z][A-Z0-9]*_[A-Z0-9_]+)`")).globalMatch(files);
    while (it.hasNext())
        names << it.next().captured(1);
    const QString cri = readAll(QDir(kManual).filePath(QStringLiteral("22-cri.md")));
    it = QRegularExpression(QStringLiteral(R"(\b(SAMPLE_\w+|XY[YZ]_\w+|nm\d{3})\b)")).globalMatch(cri);
    while (it.hasNext())
        names << it.next().captured(1);
    names.removeDuplicates();
    ASSERT_GE(names.size(), 20) << names.join(u' ').toStdString();
    QStringList unknown;
    for (const QString& name : names) {
        QString stem = name;
        stem.remove(QRegularExpression(QStringLiteral(R"(\d{3}$)")));
        const bool whole = programTexts().contains(QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(name)));
        // "SPECTRAL_NM%1", "nm" + a number: the stem at the end of a literal.
        const bool made = programTexts().contains(QRegularExpression(QStringLiteral(R"(\b%1(?="|%))").arg(stem)));
        if (!whole && !made)
            unknown << name;
    }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u' ').toStdString();
}
