#include "io/import/text_cleaning.h"

namespace io {

QString NormaliseLineEnds(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < n && text[i + 1] == u'\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString CollapseRuns(const QString& text, QChar c) {
    QString out;
    out.reserve(text.size());
    bool previous = false;
    for (QChar ch : text) {
        const bool same = ch == c;
        if (!(same && previous)) out += ch;
        previous = same;
    }
    return out;
}

QString DropLeadingWhite(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n')) ++i;
    return text.mid(i);
}

}  // namespace io
