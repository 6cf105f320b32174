#pragma once
// A chapter of the Help manual as its worked example states it: the text of
// a section, its tables as rows of cells, and the numbers and quoted texts
// of its sentences, read from docs/manual so that an edit of the chapter is
// checked against the window that it describes. The example files the
// chapters name are in docs/manual/examples.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace manual_test {

inline QString ManualFolder() { return QDir::cleanPath(QStringLiteral(TESSARA_FIXTURES "/../../docs/manual")); }
inline QString ExampleFile(const QString& name) { return ManualFolder() + QStringLiteral("/examples/") + name; }

// The chapter's markdown, with the escapes of "*" and "_" taken out.
inline QString Chapter(const QString& file) {
    QFile f(ManualFolder() + QLatin1Char('/') + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\\*"), QStringLiteral("*"));
    text.replace(QStringLiteral("\\_"), QStringLiteral("_"));
    return text;
}

// The text of the section whose heading starts with `heading` ("## Worked
// example"), up to the next heading of its level or above.
inline QString Section(const QString& chapter, const QString& heading) {
    const qsizetype start = chapter.indexOf(QLatin1Char('\n') + heading);
    if (start < 0)
        return {};
    const qsizetype next = chapter.indexOf(QRegularExpression(QStringLiteral("\n#{1,2} ")), start + 1);
    return chapter.mid(start + 1, next < 0 ? -1 : next - start - 1);
}

// The rows of the tables of a text, each a list of trimmed cells; the
// heading rows are kept, the rule rows left out.
inline std::vector<QStringList> TableRows(const QString& text) {
    std::vector<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (!l.startsWith(QLatin1Char('|')) || l.startsWith(QLatin1String("|---")))
            continue;
        QStringList cells = l.mid(1, l.size() - 2).split(QLatin1Char('|'));
        for (QString& c : cells)
            c = c.trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// The numbers of a text in order, as written ("-84", ".0018", "62.7"); the
// minus sign of typeset text counts as "-".
inline QStringList Numbers(QString text) {
    text.replace(QChar(0x2212), QLatin1Char('-'));
    QStringList out;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(R"((?<![\w.])-?(\d+(\.\d+)?|\.\d+)(?![\w]))")).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

// The first sentence of a text that holds `words`, from the start of its
// line or list item to its end.
inline QString Sentence(const QString& text, const QString& words) {
    const qsizetype at = text.indexOf(words);
    if (at < 0)
        return {};
    qsizetype start = text.lastIndexOf(QRegularExpression(QStringLiteral(R"((\. |\n\n|\n\d+\. |\n- ))")), at);
    start = start < 0 ? 0 : start;
    qsizetype end = text.indexOf(QRegularExpression(QStringLiteral(R"((\.\s|\.$|\n\n))")), at + words.size());
    return text.mid(start, end < 0 ? -1 : end - start + 1);
}

}  // namespace manual_test
