// The Messages chapter of the Help manual quotes the program word for word:
// every message of its tables is found in the program's sources, piece by
// piece where the program puts a name or a number between the pieces; and
// every file field the Files and CRI chapters name is one the program reads
// or writes.

#include "manual/help_manual_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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

// The folders of the program's own sources.
QStringList programSourceFiles() {
    QStringList files;
    const QDir root(kManual + QStringLiteral("/../.."));
    for (const char* folder : {"app", "colour", "dialogs", "framework", "instruments", "io", "platform", "shell",
                               "tools"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

// The message texts of one source file, as the program holds them: in
// string literals, put together in the calls that show them. Taken are
// every literal that reads as a message (a sentence that ends in "!", or
// text that begins "(EM-", "ERROR:" or "WARNING:"), and the literal that
// begins the text of a message box or caution dialog: the argument of
// MsgBox, OkDialog or ShowCaution, a caution dialog's `message`, and what
// is put into a text built for a box (`message`, `msg`, `notice`,
// `warning`). Comment lines, raw strings and quote characters are left out;
// literals that continue on the next line are one.
QStringList messageLiterals(QString source) {
    source.remove(QRegularExpression(QStringLiteral(R"(^\s*//[^\n]*)"), QRegularExpression::MultilineOption));
    source.remove(QRegularExpression(QStringLiteral(R"re(\bR"([^(\s]*)\(.*?\)\1")re"),
                                     QRegularExpression::DotMatchesEverythingOption));
    source.remove(QRegularExpression(QStringLiteral(R"('\\?"')")));
    source.remove(QRegularExpression(QStringLiteral(R"("\s*\n\s*")")));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    static const QRegularExpression shown(QStringLiteral(
        R"re((?:\b(?:MsgBox|OkDialog|ShowCaution)\s*\(|\.message\s*=|\b(?:message|msg|notice|warning)\s*\+?=)\s*)re"
        R"re((?:QStringLiteral\(|QString::fromLatin1\(|QString::fromUtf8\(|QLatin1String\()?\s*(?="))re"));
    static const QRegularExpression sentence(QStringLiteral(R"(^(?:\(EM-|ERROR:|WARNING:)|!(?:\\n)*\s*$)"));
    QStringList out;
    auto it = literal.globalMatch(source);
    while (it.hasNext()) {
        const QString text = it.next().captured(1);
        if (sentence.match(text).hasMatch() && text.split(u' ', Qt::SkipEmptyParts).size() >= 3)
            out << text;
    }
    it = shown.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = literal.match(source, it.next().capturedEnd(), QRegularExpression::NormalMatch,
                                                        QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch() && !out.contains(m.captured(1)))
            out << m.captured(1);
    }
    return out;
}

// How a message literal opens, as the chapter must name it: its first
// sentence, up to a line break, a fill-in ("%1") or an error code, the
// fill-ins and marks before its first word left out; a leading "(EM-n) "
// apart in `code`. Empty when that opening is too short to name anything.
QString messageOpening(QString text, QString* code) {
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\r"), QString());
    text.replace(QStringLiteral("\\t"), QStringLiteral(" "));
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    text.remove(QRegularExpression(QStringLiteral(R"(^(?:%\d+|[^A-Za-z0-9(%])+)")));
    const QRegularExpressionMatch em = QRegularExpression(QStringLiteral(R"(^\((EM-\d+)\) )")).match(text);
    if (code)
        *code = em.hasMatch() ? em.captured(1) : QString();
    if (em.hasMatch())
        text = text.mid(em.capturedLength());
    text = text.section(QRegularExpression(QStringLiteral(R"((?<=[.!?])\s|\n|%\d|\(Error code:)")), 0, 0);
    text = squeezed(text);
    return text.size() >= 12 ? text : QString();
}

}  // namespace

// The gathering of the message texts, on sources of their kinds: a box's
// text begun by a literal and continued on the next line, a dialog's
// message, a text built for a box, an exclamation anywhere; comments, raw
// strings and the texts of labels and reports that are no sentence of a
// message are not taken.
TEST(ManualMessages, MessageTextsAreGatheredFromTheCallsThatShowThem) {
    const struct {
        const char* source;
        QStringList openings;
    } cases[] = {
        {"MsgBox(QStringLiteral(\"The Illuminance is less than 1 lux. \"\n    \"Please redo this measurement.\"));",
         {"The Illuminance is less than 1 lux."}},
        {"d.message = QStringLiteral(\"Do you want to clear all the fields of this form?\");",
         {"Do you want to clear all the fields of this form?"}},
        {"message += QStringLiteral(\"Cannot get a handle for the device (Error code: \") + n;",
         {"Cannot get a handle for the device"}},
        {"MsgBox(QStringLiteral(\"(EM-38) The filter name < \") + name + QStringLiteral(\" > may hold it.\"));",
         {"The filter name <"}},
        {"const QString t = QStringLiteral(\"The profile could not be created!\");", {"The profile could not be created!"}},
        {"MsgBox(QStringLiteral(\"%1 > holds no settings: every setting is reset.\").arg(n));",
         {"holds no settings: every setting is reset."}},
        {"// MsgBox(\"A commented message that is never shown!\");\nR\"(\"raw ! text !\")\";", {}},
        {"R(Label, \"Caption\", 0, \"Image file type\"); tip = \"Drop files here\";", {}},
        {"MsgBox(name + QStringLiteral(\" ok\"));", {}},
    };
    for (const auto& c : cases) {
        QStringList openings;
        for (const QString& literal : messageLiterals(QString::fromUtf8(c.source)))
            if (const QString o = messageOpening(literal, nullptr); !o.isEmpty())
                openings << o;
        EXPECT_EQ(openings.join(u'|').toStdString(), c.openings.join(u'|').toStdString()) << c.source;
    }
    QString code;
    EXPECT_EQ(messageOpening(QStringLiteral("(EM-22) Tessara cannot open the ColorDecks database. It ends."), &code),
              QStringLiteral("Tessara cannot open the ColorDecks database."));
    EXPECT_EQ(code, QStringLiteral("EM-22"));
}

// Every message the program can show is named in the Messages chapter: the
// opening of each message text of the sources (and its EM number) stands
// in the chapter. A few literals read as messages but show elsewhere, in a
// label, a tip or a saved report; they are listed here with where.
TEST(ManualMessages, EveryMessageOfTheProgramIsInTheChapter) {
    QString chapter = readAll(QDir(kManual).filePath(QStringLiteral("90-messages.md")));
    ASSERT_FALSE(chapter.isEmpty());
    chapter = squeezed(chapter.remove(QLatin1Char('\\')));
    const QStringList elsewhere{
        // labels of windows and dialogs
        QStringLiteral("This CAT selection does not affect the Preferences!"),
        QStringLiteral("All other Tessara spectral tools accept only"),
        QStringLiteral("All other Tessara spectral tools only accept"),
        QStringLiteral("You must also save in \"Separate files\" if you intend"),
        QStringLiteral("you want to reopen a file in Tessara!"),
        QStringLiteral("The straight double quote ( \" ) is not accepted!"),
        QStringLiteral("Type any other keyboard key to STOP !"),
        QStringLiteral("Color Inconstancy Index."),
        // tips
        QStringLiteral("You can drag-and-drop files on this table to open them!"),
        QStringLiteral("The next i1 key press will take a measurement for this tool!"),
        // lines of saved reports
        QStringLiteral("WARNING: Make sure your software recognizes the specified Illuminant (D65) and Observer (10 deg.)!"),
        QStringLiteral("Warning: The two sides represent different RGB spaces!"),
        QStringLiteral("Warning: The two sides have different illuminants!"),
        QStringLiteral("IMPORTANT: This instrument has a 'UVcut' filter."),
    };
    int gathered = 0;
    QStringList missing;
    for (const QString& file : programSourceFiles())
        for (const QString& literal : messageLiterals(readAll(file))) {
            QString code;
            const QString opening = messageOpening(literal, &code);
            if (opening.isEmpty() || elsewhere.contains(opening))
                continue;
            ++gathered;
            const QString where = QFileInfo(file).fileName();
            if (!chapter.contains(opening))
                missing << where + QStringLiteral(": ") + opening;
            else if (!code.isEmpty() && !chapter.contains(code))
                missing << where + QStringLiteral(": ") + code;
        }
    EXPECT_GT(gathered, 150);
    EXPECT_TRUE(missing.isEmpty()) << "not in the Messages chapter:\n" << missing.join(u'\n').toStdString();
}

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
                             "ERROR: File < ... > holds no number at ... nm in data row ... (< ... >)."})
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
    it = QRegularExpression(QStringLiteral(R"(\b(SAMPLE_\w+|XY[YZ]_\w+|LUVP_\w+|nm\d{3})\b)")).globalMatch(cri);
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

// The words the CRI and Whiteness chapters quote from the files those
// windows write (the titles of the CRI export's tables and lines, the
// Whiteness report's MEASUREMENT_SOURCE and the observers its results
// name) are the writers' own: each quoted text of those paragraphs is a
// text of the program.
TEST(ManualMessages, TheFilesAsTheChaptersQuoteThemAreTheWritersTexts) {
    const struct {
        const char* chapter;
        const char* from;
        const char* to;
    } paragraphs[] = {
        {"22-cri.md", "The two CGATS layouts differ.", "Neither layout names"},
        {"29-whiteness.md", "The report begins as a CGATS.17 file", "The report names the formulas"},
    };
    int quoted = 0;
    for (const auto& p : paragraphs) {
        const QString chapter = squeezed(readAll(QDir(kManual).filePath(QString::fromLatin1(p.chapter))));
        const qsizetype from = chapter.indexOf(QLatin1String(p.from)), to = chapter.indexOf(QLatin1String(p.to));
        ASSERT_TRUE(from >= 0 && to > from) << p.chapter;
        auto it = QRegularExpression(QStringLiteral("\"([^\"]+)\"")).globalMatch(chapter.mid(from, to - from));
        while (it.hasNext()) {
            const QString text = it.next().captured(1).trimmed();
            ++quoted;
            EXPECT_TRUE(programTexts().contains(text)) << p.chapter << ": \"" << text.toStdString() << "\"";
        }
    }
    EXPECT_GE(quoted, 20);
}
