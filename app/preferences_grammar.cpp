#include "app/preferences_grammar.h"

#include "colour/preference_table.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace app::prefs {

using GlobalVariables::PreferenceEntry;

namespace {

// The ends of the text's lines, one after the other: each line end
// character is looked for once, however the lines end.
class LineEnds {
public:
    explicit LineEnds(QStringView t) : t_(t) {}
    // Where the line that starts at `from` ends (its line end, or the end of
    // the text), and where the next line starts.
    qsizetype endOf(qsizetype from, qsizetype& next) {
        if (lf_ != -1 && lf_ < from)
            lf_ = t_.indexOf(u'\n', from);
        if (cr_ != -1 && cr_ < from)
            cr_ = t_.indexOf(u'\r', from);
        qsizetype end = t_.size();
        if (lf_ >= 0)
            end = lf_;
        if (cr_ >= 0 && cr_ < end)
            end = cr_;
        next = end == t_.size() ? end : end + (t_[end] == u'\r' && end + 1 < t_.size() && t_[end + 1] == u'\n' ? 2 : 1);
        return end;
    }

private:
    QStringView t_;
    qsizetype lf_ = -2;  // the next LF at or after the line, -1 when there is none
    qsizetype cr_ = -2;
};

// A character the writer never writes as it is: the line ends, and the
// control characters but the tab. Inside a value the writer gives it as a
// double quote, "#" and its code in two hexadecimal digits.
bool escapedInValues(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x7F;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

}  // namespace

// A value as it stands between its quotes: a double quote doubled, a line
// end or another control character but the tab as a quote, "#" and its code
// in two hexadecimal digits, so that every value keeps to its line.
QString escapedValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'"')
            out += QStringLiteral("\"\"");
        else if (escapedInValues(c))
            out += QStringLiteral("\"#%1").arg(int(c.unicode()), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

namespace {

// The value that starts at `s` and ends at its closing double quote before
// `lineEnd`, after which only blanks may follow; false when the line holds
// no such value (a lone quote, a character the writer escapes standing as it
// is, no closing quote). A value without escapes is left in `plain` as it
// stands in `t`; one with escapes is decoded into `value`, `plain` left null.
bool readValue(QStringView t, qsizetype s, qsizetype lineEnd, QStringView& plain, QString& value) {
    // Most values hold no quote of their own: the run up to the first quote
    // is the whole value when that quote is the closing one, and is taken
    // in one piece.
    qsizetype run = s;
    while (run < lineEnd && t[run] != u'"') {
        if (escapedInValues(t[run]))
            return false;
        ++run;
    }
    if (run == lineEnd)
        return false;
    const bool doubled = run + 1 < lineEnd && t[run + 1] == u'"';
    const bool coded =
        run + 3 < lineEnd && t[run + 1] == u'#' && hexDigit(t[run + 2]) >= 0 && hexDigit(t[run + 3]) >= 0;
    if (!doubled && !coded) {
        for (qsizetype k = run + 1; k < lineEnd; ++k)
            if (t[k] != u' ' && t[k] != u'\t')
                return false;
        plain = t.sliced(s, run - s);
        return true;
    }
    // A value with escapes, piece by piece.
    plain = QStringView();
    value.clear();
    qsizetype j = s;
    while (j < lineEnd) {
        // The run up to the next quote goes in whole.
        qsizetype run = j;
        while (run < lineEnd && t[run] != u'"') {
            if (escapedInValues(t[run]))
                return false;
            ++run;
        }
        value.append(t.sliced(j, run - j));
        j = run;
        if (j == lineEnd)
            break;
        if (j + 1 < lineEnd && t[j + 1] == u'"') {
            value += u'"';
            j += 2;
            continue;
        }
        if (j + 3 < lineEnd && t[j + 1] == u'#' && hexDigit(t[j + 2]) >= 0 && hexDigit(t[j + 3]) >= 0) {
            const QChar code(char16_t(hexDigit(t[j + 2]) * 16 + hexDigit(t[j + 3])));
            if (!escapedInValues(code))
                return false;
            value += code;
            j += 4;
            continue;
        }
        // The closing quote: nothing but blanks after it on the line.
        for (qsizetype k = j + 1; k < lineEnd; ++k)
            if (t[k] != u' ' && t[k] != u'\t')
                return false;
        return true;
    }
    return false;
}

// After a key that ends at `wordEnd`: ": \"", a value of characters that
// need no escape, its closing quote at `close`, and nothing but blanks up
// to the line's end at `end` (a line end or the text's end; the next line
// starts at `next`). False for anything else, which the line's whole
// reading then judges.
bool plainKeyLine(QStringView t, qsizetype wordEnd, qsizetype& close, qsizetype& end, qsizetype& next) {
    const qsizetype size = t.size();
    if (wordEnd + 3 > size || t[wordEnd] != u':' || t[wordEnd + 1] != u' ' || t[wordEnd + 2] != u'"')
        return false;
    // Up to the closing quote; a character the writer escapes (a line end
    // among them) ends the quick reading.
    const char16_t* const c = t.utf16();
    qsizetype j = wordEnd + 3;
    while (j < size && c[j] != u'"' && c[j] >= 0x20 && c[j] != 0x7F)
        ++j;
    while (j < size && c[j] == u'\t') {  // a list's tabs, the one control character kept
        ++j;
        while (j < size && c[j] != u'"' && c[j] >= 0x20 && c[j] != 0x7F)
            ++j;
    }
    if (j == size || c[j] != u'"')
        return false;
    close = j++;
    while (j < size && (t[j] == u' ' || t[j] == u'\t'))
        ++j;
    if (j < size && t[j] != u'\n' && t[j] != u'\r')
        return false;
    end = j;
    next = j == size ? j : j + (t[j] == u'\r' && j + 1 < size && t[j + 1] == u'\n' ? 2 : 1);
    return true;
}

// What a line that is no key line holds as its value, for the warning: the
// text after the first double quote that follows the key, up to the line's
// last double quote (or its end where there is none after the first), cut
// to one character more than a warning quotes.
std::optional<QString> valueAsItStands(QStringView t, qsizetype wordEnd, qsizetype lineEnd) {
    const QStringView line = t.sliced(wordEnd, lineEnd - wordEnd);
    const qsizetype open = line.indexOf(u'"');
    if (open < 0)
        return std::nullopt;
    const qsizetype close = line.lastIndexOf(u'"');
    const qsizetype to = close > open ? close : line.size();
    return line.sliced(open + 1, std::min(to - open - 1, kShownLength + 1)).toString();
}

// True when the `n` UTF-16 units at `a` and `b` are the same, compared
// eight bytes at a time (a key is a few dozen bytes: a call to memcmp costs
// more than the comparison).
bool sameUnits(const char16_t* a, const char16_t* b, size_t n) {
    for (; n >= 4; a += 4, b += 4, n -= 4) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        if (x != y)
            return false;
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b)
            return false;
    return true;
}

// The keys of the table by name, letter case ignored, in an open hash table
// made once: a line's first word is looked up as it is read, in one pass
// over its characters.
class KeyNames {
public:
    explicit KeyNames(std::span<const PreferenceEntry> table) {
        slots_.fill(-1);
        for (size_t k = 0; k < table.size(); ++k) {
            std::string lower;
            for (const char* c = table[k].key; *c; ++c)
                lower += char(fold(char16_t(static_cast<unsigned char>(*c))));
            std::uint32_t h = kSeed;
            for (const char c : lower)
                h = step(h, char16_t(static_cast<unsigned char>(c)));
            size_t at = h & (kSlots - 1);
            while (slots_[at] >= 0)
                at = (at + 1) & (kSlots - 1);
            slots_[at] = int(k);
            lower_.push_back(std::move(lower));
            exact_.emplace_back(table[k].key, table[k].key + std::strlen(table[k].key));
        }
    }

    // The entry whose key is the word that starts at `from` (letters,
    // digits, underscores, before `to`), or -1; `wordEnd` is where the word
    // ends.
    int find(QStringView t, qsizetype from, qsizetype to, qsizetype& wordEnd) const {
        std::uint32_t h = kSeed;
        bool ascii = true;
        qsizetype j = from;
        for (; j < to; ++j) {
            const char16_t u = t[j].unicode();
            const bool word = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                              u == u'_';
            if (!word) {
                if (u < 0x80 || !t[j].isLetterOrNumber())
                    break;
                ascii = false;
            }
            h = step(h, fold(u));
        }
        wordEnd = j;
        const qsizetype length = j - from;
        if (!ascii || length == 0 || length > kLongestKey)
            return -1;
        for (size_t at = h & (kSlots - 1); slots_[at] >= 0; at = (at + 1) & (kSlots - 1)) {
            const std::string& key = lower_[size_t(slots_[at])];
            if (qsizetype(key.size()) != length)
                continue;
            qsizetype c = 0;
            while (c < length && fold(t[from + c].unicode()) == char16_t(static_cast<unsigned char>(key[size_t(c)])))
                ++c;
            if (c == length)
                return slots_[at];
        }
        return -1;
    }

    // The entry `k` where its key stands at `from` exactly as the table
    // writes it and ends its word there (as find would find it), else -1.
    // A file the program wrote has its keys in table order, and the key
    // after the last one found is tried first.
    int at(QStringView t, qsizetype from, qsizetype to, size_t k, qsizetype& wordEnd) const {
        if (k >= exact_.size())
            return -1;
        const std::u16string& key = exact_[k];
        const qsizetype length = qsizetype(key.size());
        if (to - from < length || !sameUnits(t.utf16() + from, key.data(), size_t(length)))
            return -1;
        if (from + length < to) {
            const QChar next = t[from + length];
            const char16_t u = next.unicode();
            if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
                (u >= 0x80 && next.isLetterOrNumber()))
                return -1;
        }
        wordEnd = from + length;
        return int(k);
    }

private:
    static constexpr size_t kSlots = 512;  // a power of two, well above the number of keys
    static constexpr qsizetype kLongestKey = 64;
    static constexpr std::uint32_t kSeed = 2166136261u;
    static char16_t fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
    static std::uint32_t step(std::uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }

    std::array<int, kSlots> slots_;
    std::vector<std::string> lower_;  // by entry
    std::vector<std::u16string> exact_;  // by entry, as the table writes it
};

}  // namespace

const QString* ScanResult::malformedValue(size_t k) const {
    for (const auto& [key, value] : malformedValues)
        if (key == k)
            return &value;
    return nullptr;
}

ScanResult scan(QStringView t, std::span<const Damage> damage) {
    const auto table = GlobalVariables::PreferenceTable();
    static const KeyNames names(table);
    Q_ASSERT(table.size() == kKeyCount);
    ScanResult r;
    QString value;
    LineEnds lines(t);
    size_t nextDamage = 0;
    size_t expected = 0;  // the entry whose key line a written file has next
    qsizetype lineNumber = 0, lastKeyLine = 0, lastEndLine = 0;
    qsizetype from = 0;
    while (from < t.size()) {
        ++lineNumber;
        // Most lines are key lines as the writer writes them, in table
        // order: the next key at the line's start, a value without escapes,
        // its closing quote and the line's end. Such a line is read in one
        // pass over it; any other goes the whole way below.
        qsizetype wordEnd = 0, close = 0, end = 0, next = 0;
        if (names.at(t, from, t.size(), expected, wordEnd) >= 0 && plainKeyLine(t, wordEnd, close, end, next)) {
            while (nextDamage < damage.size() && damage[nextDamage].to <= from)
                ++nextDamage;
            if (nextDamage == damage.size() || damage[nextDamage].from >= end) {
                const size_t key = expected++;
                r.anyKey = true;
                lastKeyLine = lineNumber;
                if (!r.values[key]) {
                    const qsizetype s = wordEnd + 3;
                    r.values[key] = t.sliced(s, close - s);
                    r.malformed[key] = false;
                }
                if (end == t.size())
                    r.cutOff = true;  // the text ends inside this line
                from = next;
                continue;
            }
        }
        end = lines.endOf(from, next);
        while (nextDamage < damage.size() && damage[nextDamage].to <= from)
            ++nextDamage;
        const bool damaged = nextDamage < damage.size() && damage[nextDamage].from < end;
        qsizetype word = from;
        while (word < end && (t[word] == u' ' || t[word] == u'\t'))
            ++word;
        if (word == end && !damaged) {
            if (end > from)
                lastEndLine = lineNumber;  // a line of blanks: the end line
        } else {
            wordEnd = word;
            int k = names.at(t, word, end, expected, wordEnd);
            if (k < 0)
                k = names.find(t, word, end, wordEnd);
            if (k >= 0) {
                expected = size_t(k) + 1;
                r.anyKey = true;
                lastKeyLine = lineNumber;
                const size_t key = size_t(k);
                QStringView read;
                const bool keyLine = !damaged && word == from && wordEnd + 3 <= end && t[wordEnd] == u':' &&
                                     t[wordEnd + 1] == u' ' && t[wordEnd + 2] == u'"' &&
                                     readValue(t, wordEnd + 3, end, read, value);
                if (keyLine && !r.values[key]) {
                    if (read.isNull()) {
                        r.unescaped.push_back(std::move(value));
                        read = r.unescaped.back();
                    }
                    r.values[key] = read;
                    r.malformed[key] = false;
                } else if (!keyLine && !r.values[key]) {
                    if (!r.malformed[key])
                        if (std::optional<QString> was = valueAsItStands(t, wordEnd, end))
                            r.malformedValues.emplace_back(key, std::move(*was));
                    r.malformed[key] = true;
                }
            } else if (lineNumber == 1) {
                lastKeyLine = 1;  // the version line: the end line must follow it too
            } else {
                if (r.strayLines.size() < kStrayLinesNamed)
                    r.strayLines.push_back(lineNumber);
                ++r.strayCount;
            }
            if (end == t.size())
                r.cutOff = true;  // the text ends inside this line
        }
        from = next;
    }
    if (lastEndLine < lastKeyLine)
        r.cutOff = true;
    return r;
}



namespace {

// The lines of `text` that hold a replacement character.
std::vector<Damage> linesWithReplacements(QStringView text) {
    std::vector<Damage> damage;
    LineEnds lines(text);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype next = 0;
        const qsizetype end = lines.endOf(from, next);
        if (text.sliced(from, end - from).contains(QChar::ReplacementCharacter))
            damage.push_back({from, end});
        from = next;
    }
    return damage;
}

}  // namespace

Decoded decode(const QByteArray& bytes, qint64 maxBytes) {
    Decoded d;
    if (bytes.size() > maxBytes) {
        d.refused = true;
        return d;
    }
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringConverter::Flag::Stateless);
        d.text = utf16(bytes);
        if (utf16.hasError())
            d.damage = linesWithReplacements(d.text);
        return d;
    }
    const QByteArrayView all =
        bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    constexpr auto kFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    {
        QStringDecoder utf8(QStringDecoder::Utf8, kFlags);
        d.text = utf8(all);
        if (!utf8.hasError())
            return d;
    }
    // Line by line, so that a damaged line is known exactly (a replacement
    // character the file holds as text is no damage); no valid UTF-8
    // sequence holds the byte of a line end.
    d.text.clear();
    qsizetype from = 0;
    while (from < all.size()) {
        qsizetype end = from;
        while (end < all.size() && all[end] != '\n' && all[end] != '\r')
            ++end;
        QStringDecoder utf8(QStringDecoder::Utf8, kFlags);
        const QString line = utf8(all.sliced(from, end - from));
        if (utf8.hasError())
            d.damage.push_back({d.text.size(), d.text.size() + line.size()});
        d.text += line;
        if (end < all.size())
            d.text += QChar(char16_t(all[end]));
        from = end + 1;
    }
    return d;
}

}  // namespace app::prefs
