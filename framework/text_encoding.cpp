#include "framework/text_encoding.h"

#include <array>

namespace framework {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (0 where undefined).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every line end ("\r\n", a lone "\r" or "\n") made the one asked for, in
// one pass over the text: a search-and-replace per kind of line end moves the
// rest of the text at each batch of matches, which grows with the square of
// a long text's lines. A text whose line ends are already the ones asked for
// is returned as it is, without a copy.
QString normaliseLineEnds(const QString& text, LineEnding ending) {
    if (ending == LineEnding::AsIs)
        return text;
    const QStringView end = ending == LineEnding::CRLF ? QStringView(u"\r\n") : QStringView(u"\n");
    const qsizetype n = text.size();
    const QChar* c = text.constData();
    const auto lineEndAt = [&](qsizetype i) { return c[i] == u'\r' || c[i] == u'\n'; };
    // The length of the line end at `i` as it stands.
    const auto lengthAt = [&](qsizetype i) -> qsizetype {
        return c[i] == u'\r' && i + 1 < n && c[i + 1] == u'\n' ? 2 : 1;
    };
    qsizetype first = 0;  // the first line end that is not the one asked for
    for (; first < n; ++first) {
        if (!lineEndAt(first))
            continue;
        const qsizetype len = lengthAt(first);
        if (len != end.size() || (len == 1 && c[first] != u'\n'))
            break;
        first += len - 1;
    }
    if (first == n)
        return text;
    QString out;
    out.reserve(n + n / 16);
    out.append(QStringView(c, first));
    qsizetype run = first;  // the start of the text not yet copied
    for (qsizetype i = first; i < n; ++i) {
        if (!lineEndAt(i))
            continue;
        out.append(QStringView(c + run, i - run));
        out.append(end);
        i += lengthAt(i) - 1;
        run = i + 1;
    }
    out.append(QStringView(c + run, n - run));
    return out;
}

}  // namespace

QByteArray ToWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u && u != 0) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            out.append(QChar(u ? u : 0xFFFD));
        } else {
            out.append(QChar(b));
        }
    }
    return out;
}

QByteArray EncodeText(const QString& text, const TextFileFormat& format) {
    const QString t = normaliseLineEnds(text, format.lineEnding);
    return format.encoding == TextEncoding::Utf8 ? t.toUtf8() : ToWindows1252(t);
}

}  // namespace framework
