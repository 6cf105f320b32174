#include "io/import/text_cleaning.h"

#include "io/import/text_scan.h"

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

QString NormaliseText(QString text, QChar separator, bool collapseTabs, SeparatorProbe* probe) {
    if (text.isEmpty()) return text;
    text.truncate(NormaliseInPlace(reinterpret_cast<char16_t*>(text.data()), text.size(), separator, collapseTabs,
                                   probe, false));
    return text;
}

namespace {

// Moves the run of characters at in[i] that are none of `look` to o[w],
// where w <= i, up to the first that is one or the end `n`; the copy is made
// as the run is scanned, sixteen characters a step.
template <std::size_t N>
void MovePlainRun(char16_t* const o, const char16_t* const in, qsizetype& w, qsizetype& i, const qsizetype n,
                  const std::array<char16_t, N>& look) {
#if defined(__SSE2__)
    while (n - i >= text_scan::kStep) {
        const unsigned mask = text_scan::MatchMask(in + i, look);
        if (mask != 0) {
            const int k = __builtin_ctz(mask);
            if (w != i)
                for (int j = 0; j < k; ++j) o[w + j] = in[i + j];
            w += k;
            i += k;
            return;
        }
        // Both halves are loaded before they are stored, and the store
        // ends before the next step's characters: w <= i.
        if (w != i) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + w), a);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + w + 8), b);
        }
        w += text_scan::kStep;
        i += text_scan::kStep;
    }
#endif
    while (i < n && !text_scan::IsOneOf(in[i], look)) o[w++] = in[i++];
}

}  // namespace

qsizetype NormaliseInPlace(char16_t* const o, const qsizetype n, QChar separator, bool collapseTabs,
                           SeparatorProbe* probe, bool afterLineEnd) {
    // The text is rewritten in place: no character ever becomes more than
    // one, so what is written never passes what is still to be read.
    if (n == 0) return 0;
    const char16_t* const in = o;
    const bool mapSeparator = !separator.isNull();
    const char16_t sep = char16_t(separator.unicode());
    bool probing = probe != nullptr;

    // Once something has been written, only line ends, the separator, tabs
    // (when runs shrink, or for the probe) and, for the probe, ';' and ','
    // until their pair is met need a look: the characters between them are
    // moved as they stand. The characters looked at; a place not needed
    // repeats the carriage return.
    std::array<char16_t, 6> look{};
    const auto chooseLook = [&] {
        look = {u'\r', u'\n', u'\r', u'\r', u'\r', u'\r'};
        if (mapSeparator) look[2] = sep;
        if (collapseTabs || probing) look[3] = u'\t';
        if (probing && !probe->semicolons) look[4] = u';';
        if (probing && !probe->commas) look[5] = u',';
    };
    // Whether only the line ends are looked at.
    bool lineEndsOnly = false;
    const auto chosen = [&] {
        chooseLook();
        lineEndsOnly = !mapSeparator && !collapseTabs && !probing;
    };
    chosen();

    qsizetype w = 0;
    qsizetype i = 0;
    // Whether something stands before position w of the output: a text that
    // continues after a line end drops no leading blanks or tabs, and its
    // line ends meet that line end.
    const auto started = [&w, afterLineEnd] { return w > 0 || afterLineEnd; };
    const auto lastWritten = [&w, o] { return w > 0 ? o[w - 1] : u'\n'; };
    while (i < n) {
        if (started()) {
            if (lineEndsOnly) MovePlainRun(o, in, w, i, n, std::array<char16_t, 2>{u'\r', u'\n'});
            else MovePlainRun(o, in, w, i, n, look);
            if (i == n) break;
        }
        char16_t c = in[i++];
        if (probing) {
            if (c == u'\t') {
                // Separators are converted only in a text without any tab.
                probe->tab = true;
                probing = false;
                chosen();
            } else if ((c == u';' || c == u',') && i < n && in[i] == c) {
                (c == u';' ? probe->semicolons : probe->commas) = true;
                chosen();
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
    // A letter is found in either case in one pass: with the lower-case bit
    // set, 'E' and 'e' are both 'e'.
    const bool letter = upper >= u'A' && upper <= u'Z';
    const char16_t sought = letter ? char16_t(upper | 0x20) : upper;
    const char16_t bits = letter ? 0x20 : 0;
    const char16_t* const h = hay.utf16();
    for (qsizetype i = from;;) {
        const qsizetype c = text_scan::FindWithBits(h + std::min(i, n), h + n, sought, bits) - h;
        if (c >= n || c + m > n) return -1;
        qsizetype k = 1;
        while (k < m && Fold(h[c + k]) == Fold(char16_t(needle[k].unicode()))) ++k;
        if (k == m) return c;
        i = c + 1;
    }
}

}  // namespace io
