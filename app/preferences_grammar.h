#pragma once
// The line grammar of the preferences file, which the reader applies and the
// writer keeps to, and the decoding of the file's bytes into its text.
//
//
// The grammar of a line, which the reader applies and the writer (FileText,
// escapedValue) keeps to:
//
//   line        = content, line end          the last line may lack its end
//   line end    = LF | CR LF | CR
//   key line    = key, ":", " ", '"', { character | escape }, '"', { blank }
//   key         = a key of the table, letter case ignored, first on its line
//   character   = anything but '"', CR, LF and the control characters other
//                 than the tab
//   escape      = '""'                       (a double quote)
//               | '"#', hex digit, hex digit (the control character of that
//                                            code; digits 0-9 and A-F)
//   blank       = " " | tab
//   blank line  = { blank }
//
// The writer writes a version line ("Tessara version: " and the version in
// double quotes), one key line per key in table order, the end line (one
// blank) and an empty line. The first line is the version line whatever it
// holds, unless it is a key line; it is never read.
//
// A line names the key that its first word is, after any blanks (a word: a
// run of letters, digits and underscores). A line that names a key and is
// not a key line exactly (indented, another separator, no closing quote,
// anything but blanks after it, a character that must be escaped standing as
// it is, bytes that are not text) costs that key: it takes its first-run
// value, unless another line of the key is a key line. A line that is none
// of these and names no key costs nothing, but the warning names it. A text
// that ends inside a line that is not blank, or whose version line or last
// key line has no end line after it, was cut off: the file is damaged.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace app::prefs {

// The keys of the preference table, the file's key lines.
inline constexpr size_t kKeyCount = 135;

struct ScanResult {
    // Per table entry, in table order (held in place: a read makes no
    // block of them): the value as it stands in the scanned text, which
    // must outlive the result, or, for a value with escapes, in `unescaped`.
    // No string is made for a value that is read as it stands (a number, a
    // list).
    std::array<std::optional<QStringView>, kKeyCount> values;
    // The values with escapes, decoded (a QString keeps its characters in
    // place as it moves, so the views stay good as the list grows).
    std::vector<QString> unescaped;
    std::array<bool, kKeyCount> malformed{};  // a line of the key held no value it can take
    // What the first such line of a key (by table index) held after its
    // first double quote (up to its last one, or to the line's end), at
    // most one character more than kShownLength of it, for the warning to
    // quote; a line with no double quote after the key has none.
    std::vector<std::pair<size_t, QString>> malformedValues;
    // The value the first line of entry `k` that gives none held, or none.
    const QString* malformedValue(size_t k) const;
    std::vector<qsizetype> strayLines;            // the first lines (counted from 1) that name no key
    qsizetype strayCount = 0;                     // how many such lines there are
    bool cutOff = false;                          // the text ends inside a line, or before its end line
    bool anyKey = false;                          // some key line was found
};

// The characters of a value a warning quotes; one more is kept to tell
// that the value was longer.
constexpr qsizetype kShownLength = 40;

// The stray lines a warning names; the rest are counted.
constexpr size_t kStrayLinesNamed = 10;

// A stretch of the text, [from, to), that was decoded from invalid bytes.
// Stretches are in text order and never cross a line end.
struct Damage {
    qsizetype from;
    qsizetype to;
};

// Walks the text line by line through the grammar above. The first key line
// of a key gives its value; a line of the key that is not a key line marks
// the key, which then reads as no value unless a key line of it gives one.
// `damage` lists the stretches decoded from invalid bytes.
ScanResult scan(QStringView t, std::span<const Damage> damage = {});

// A value as it stands between its quotes: a double quote doubled, a line
// end or another control character but the tab as a quote, "#" and its code
// in two hexadecimal digits, so that every value keeps to its line.
QString escapedValue(const QString& value);

// The text of the file's bytes: UTF-8, or UTF-16 where the file starts with
// its byte-order mark. Bytes that are not valid there become replacement
// characters, and the lines holding them (whatever their line ends) are
// listed as damaged so that the scan counts them as no key line. A file
// larger than kMaxReadBytes is refused whole.
struct Decoded {
    QString text;
    std::vector<Damage> damage;
    bool refused = false;
};

Decoded decode(const QByteArray& bytes, qint64 maxBytes);

}  // namespace app::prefs
