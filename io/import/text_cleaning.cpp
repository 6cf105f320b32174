#include "io/import/text_cleaning.h"

#include <algorithm>
#include <cstring>

namespace io {

// The passes write into a buffer of the input's size and cut it to what was
// written: one pass, no per-character append.

QString CollapseRuns(const QString& text, QChar c) {
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    const QChar* in = text.constData();
    QChar* o = out.data();
    qsizetype w = 0;
    bool previous = false;
    for (qsizetype i = 0; i < n; ++i) {
        const bool same = in[i] == c;
        if (!(same && previous)) o[w++] = in[i];
        previous = same;
    }
    out.truncate(w);
    return out;
}

namespace {

// How far ahead of the copy the pass seeks each character it stops at.
constexpr qsizetype kLookAhead = 16 * 1024;

}  // namespace

QString NormaliseText(QString text, QChar separator, bool collapseTabs, SeparatorProbe* probe) {
    if (text.isEmpty()) return text;
    text.truncate(NormaliseInPlace(reinterpret_cast<char16_t*>(text.data()), text.size(), separator, collapseTabs,
                                   probe, false));
    return text;
}

qsizetype NormaliseInPlace(char16_t* const o, const qsizetype n, QChar separator, bool collapseTabs,
                           SeparatorProbe* probe, bool afterLineEnd) {
    // The text is rewritten in place: no character ever becomes more than
    // one, so what is written never passes what is still to be read.
    if (n == 0) return 0;
    const char16_t* const in = o;
    const QStringView view(in, n);
    const bool mapSeparator = !separator.isNull();
    const char16_t sep = char16_t(separator.unicode());

    // Once something has been written, only line ends, the separator and
    // (when runs shrink) tabs need a look; the text between them is moved
    // as it stands. The next place of each such character is found with the
    // fast single-character search and kept until it is passed, so the text
    // is scanned once for each of them. A probe also looks at tabs, and at
    // ';' and ',' until a tab or their pair is met.
    struct Next {
        char16_t c;
        qsizetype at;
    };
    Next next[6];
    int kinds = 0;
    next[kinds++] = {u'\r', -1};
    next[kinds++] = {u'\n', -1};
    if (mapSeparator) next[kinds++] = {sep, -1};
    Next* tab = nullptr;  // sought for the probe alone
    Next* tabKind = nullptr;
    if (collapseTabs || probe) {
        tabKind = &next[kinds];
        if (!collapseTabs) tab = tabKind;
        next[kinds++] = {u'\t', -1};
    }
    Next* semicolon = nullptr;
    Next* comma = nullptr;
    if (probe) {
        semicolon = &next[kinds];
        next[kinds++] = {u';', -1};
        comma = &next[kinds];
        next[kinds++] = {u',', -1};
    }
    bool probing = probe != nullptr;
    // A kind no longer sought is parked at the end of the text.
    auto park = [n](Next* k) { k->at = n; };

    qsizetype w = 0;
    qsizetype i = 0;
    // Whether something stands before position w of the output: a text that
    // continues after a line end drops no leading blanks or tabs, and its
    // line ends meet that line end.
    const auto started = [&w, afterLineEnd] { return w > 0 || afterLineEnd; };
    const auto lastWritten = [&w, o] { return w > 0 ? o[w - 1] : u'\n'; };
    while (i < n) {
        if (started()) {
            qsizetype stop = n;
            for (int k = 0; k < kinds; ++k) {
                if (next[k].at < i) {
                    // The probe's ';' and ',' matter only before the next tab
                    // (sought first): they are not sought beyond it.
                    // Nor is any sought further ahead than kLookAhead: a
                    // character the text lacks would otherwise be sought
                    // through the whole of it at once, out of the cache of
                    // the copy behind it. Where none is found, the end of
                    // the stretch sought is a stop, from which it is sought
                    // again.
                    const bool beforeTab = probing && (&next[k] == semicolon || &next[k] == comma);
                    const qsizetype end = std::min(beforeTab ? tabKind->at : n, i + kLookAhead);
                    const qsizetype p = view.sliced(i, end - i).indexOf(QChar(next[k].c));
                    next[k].at = p < 0 ? end : i + p;
                }
                stop = std::min(stop, next[k].at);
            }
            if (stop > i) {
                if (w != i) std::memmove(o + w, in + i, size_t(stop - i) * sizeof(char16_t));
                w += stop - i;
                i = stop;
                if (i == n) break;
            }
        }
        char16_t c = in[i++];
        if (probing) {
            if (c == u'\t') {
                // Separators are converted only in a text without any tab.
                probe->tab = true;
                probing = false;
                park(semicolon);
                park(comma);
                if (tab) park(tab);
            } else if ((c == u';' || c == u',') && i < n && in[i] == c) {
                (c == u';' ? probe->semicolons : probe->commas) = true;
                park(c == u';' ? semicolon : comma);
            }
        }
        // Most characters pass unchanged; only control characters, blanks and
        // the separator need a look.
        if (c > u' ' && !(mapSeparator && c == sep)) {
            o[w++] = c;
            continue;
        }
        if (c == u'\r') {
            c = u'\n';
            if (i < n && in[i] == u'\n') ++i;
        } else if (mapSeparator && c == sep) {
            c = u'\t';
        }
        if (c == u'\n' || c == u'\t' || c == u' ') {
            if (!started()) continue;  // leading white space
            if (c == u'\n' && lastWritten() == u'\n') continue;
            if (c == u'\t' && collapseTabs && lastWritten() == u'\t') continue;
        }
        o[w++] = c;
    }
    return w;
}

namespace {

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

}  // namespace

qsizetype IndexOfIgnoringCase(QStringView hay, QLatin1String needle, qsizetype from) {
    const qsizetype n = hay.size();
    const qsizetype m = needle.size();
    if (from < 0) from = 0;
    if (m == 0) return from <= n ? from : -1;
    const char16_t upper = Fold(char16_t(needle[0].unicode()));
    const char16_t lower = upper >= u'A' && upper <= u'Z' ? char16_t(upper + 32) : upper;
    // Candidates are found with the fast single-character search: the next
    // upper-case first letter is kept until it is passed, and the lower-case
    // one is sought only up to it, so every character is scanned once.
    const char16_t* h = reinterpret_cast<const char16_t*>(hay.data());
    qsizetype nextUpper = -2;  // not yet sought
    for (qsizetype i = from;;) {
        if (nextUpper != -1 && nextUpper < i) nextUpper = hay.indexOf(QChar(upper), i);
        const qsizetype end = nextUpper < 0 ? n : nextUpper;
        const qsizetype nextLower = lower == upper ? -1 : hay.left(end).indexOf(QChar(lower), i);
        const qsizetype c = nextLower >= 0 ? nextLower : nextUpper;
        if (c < 0 || c + m > n) return -1;
        qsizetype k = 1;
        while (k < m && Fold(h[c + k]) == Fold(char16_t(needle[k].unicode()))) ++k;
        if (k == m) return c;
        i = c + 1;
    }
}

}  // namespace io
