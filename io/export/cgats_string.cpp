#include "io/export/cgats_string.h"

namespace io {

QString CgatsString(const QString& text) {
    QString s;
    s.reserve(text.size() + 2);
    s += u'"';
    for (QChar c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
        else if (c == u'"')
            c = u'\'';
        s += c;
    }
    s += u'"';
    return s;
}

bool IsCgatsString(QStringView field) {
    return field.size() >= 2 && field.front() == u'"' && field.back() == u'"';
}

QStringView CgatsStringText(QStringView field) {
    return IsCgatsString(field) ? field.mid(1, field.size() - 2) : field;
}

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
