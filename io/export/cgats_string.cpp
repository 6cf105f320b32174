/*
 * Writes, recognises and unwraps quoted text fields, and replaces characters only outside them.
 * Because a written string holds no inner double quote, a reader can find its end by the next
 * quote.
 */
#include "io/export/cgats_string.h"

namespace io {

QString CgatsString(const QString& text) {
    QString s;
    s.reserve(text.size() + 2);
    AppendCgatsString(s, text);
    return s;
}

void AppendCgatsString(QString& out, const QString& text) {
    // The text is copied whole, then the few characters that need it are
    // replaced in the copy.
    const qsizetype start = out.size() + 1;
    out += u'"';
    out += text;
    out += u'"';
    const qsizetype end = out.size() - 1;
    // An empty text is complete as the bare pair of quotes.
    if (start == end)
        return;
    // The pointer is taken after the last append, because growing `out` could move its characters.
    QChar* c = out.data() + start;
    for (QChar* last = out.data() + end; c != last; ++c) {
        if (*c == u'\t' || *c == u'\r' || *c == u'\n')
            *c = u' ';
        else if (*c == u'"')
            *c = u'\'';
    }
}

// The length test keeps a lone double quote from counting as both ends.
bool IsCgatsString(QStringView field) {
    return field.size() >= 2 && field.front() == u'"' && field.back() == u'"';
}

QStringView CgatsStringText(QStringView field) {
    return IsCgatsString(field) ? field.mid(1, field.size() - 2) : field;
}

// Each quote switches the state. With "," to ".", the field "a,b" keeps its comma while 1,5 after
// it becomes 1.5.
QString ReplaceOutsideStrings(QString text, QChar from, QChar to) {
    bool inString = false;
    for (QChar& c : text) {
        if (c == u'"')
            inString = !inString;
        else if (!inString && c == from)
            c = to;
    }
    return text;
}

}  // namespace io
