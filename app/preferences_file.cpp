#include "app/preferences_file.h"

#include "app/preference_rules.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/paths.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"
#include "shell/program_version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace app {

using GlobalVariables::FirstRunRule;
using GlobalVariables::PreferenceEntry;
using GlobalVariables::PrefKind;
using GlobalVariables::StringElementRef;

namespace {

// The random source of the first-run values: the one given, or one seeded
// from the system's secure source at its first draw. Most reads draw
// nothing (a file the program wrote holds every value), and seeding cost
// more than the rest of the parse.
class FirstRunRandom {
public:
    FirstRunRandom() = default;
    explicit FirstRunRandom(QRandomGenerator& given) : source_(&given) {}
    FirstRunRandom(const FirstRunRandom&) = delete;
    FirstRunRandom& operator=(const FirstRunRandom&) = delete;

    quint32 bounded(quint32 highest) {
        if (!source_)
            source_ = &own_.emplace(QRandomGenerator::securelySeeded());
        return source_->bounded(highest);
    }

private:
    QRandomGenerator* source_ = nullptr;
    std::optional<QRandomGenerator> own_;
};

// The first-run values of the preference table.
void firstRunValues(FirstRunRandom& random);

const QString kFolderName = QStringLiteral("Zelvarin");
const QString kFileName = QStringLiteral("data8.zvp");
const QString kVersionLine = QStringLiteral("Tessara version: \"") + shell::ProgramVersion() + QLatin1Char('"');
const QString kTab = QStringLiteral("\t");

// The longest value a key of each kind takes: a text (a folder, a note, a
// settings string) 64 Ki characters, a number 64, a list 64 a field. A
// longer value is no value the program writes; it is dropped on reading.
constexpr qsizetype kMaxTextValue = 64 * 1024;
constexpr qsizetype kMaxNumberValue = 64;
// The writer gives a UTF-16 unit at most 4 bytes (an escaped control
// character; a character outside the BMP takes 4 for its 2 units), and a list
// holds at most 36 numbers of a few dozen characters: every file it writes
// is one the reader reads.
constexpr qsizetype kKeys = 135;
static_assert(kKeys * (64 + 4 + 4 * kMaxTextValue) + 1024 <= PreferencesFile::kMaxBytes);
static_assert(PreferencesFile::kMaxBytes <= PreferencesFile::kMaxReadBytes);

QString failureMessage(const char* doing, const QString& message, int number) {
    return QStringLiteral("(Exception error) There was a problem %1 the preferences file.\n")
               .arg(QLatin1StringView(doing)) +
           message + QStringLiteral(" Error No.: ") + QString::number(number) +
           QStringLiteral("; Please contact Zelvarin for help.");
}

const PreferenceRule& ruleOf(const PreferenceEntry& e) {
    static const PreferenceRule none;
    // The rule of every entry of the table, found once for the run (both
    // tables are fixed): sought by name, every read scanned the rules once
    // for each key.
    static const std::vector<const PreferenceRule*> byEntry = [] {
        std::vector<const PreferenceRule*> rules;
        for (const PreferenceEntry& entry : GlobalVariables::PreferenceTable())
            rules.push_back(FindPreferenceRule(QLatin1StringView(entry.key)));
        return rules;
    }();
    const auto table = GlobalVariables::PreferenceTable();
    const PreferenceRule* r = nullptr;
    if (&e >= table.data() && &e < table.data() + table.size())
        r = byEntry[static_cast<size_t>(&e - table.data())];
    else
        r = FindPreferenceRule(QLatin1StringView(e.key));
    return r ? *r : none;
}

// ---------------------------------------------------------------- values

// Plain decimal notation with a full stop, as few digits as read back the
// same double; an exponent only for very large or very small magnitudes.
QString numberText(double v) {
    if (v == 0)
        return QStringLiteral("0");
    const double a = std::fabs(v);
    if (std::isfinite(v) && a >= 1e-5 && a < 1e16)
        return QString::number(v, 'f', QLocale::FloatingPointShortest);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// The first-run value of a preference where it has a fixed one (not drawn
// at random, not "keeps its start value").
std::optional<QVariant> fixedFirstRunValue(const PreferenceEntry& e) {
    const GlobalVariables::FirstRunDefault& d = e.firstRun;
    if (d.rule == FirstRunRule::Always || d.rule == FirstRunRule::WhenGuardShort)
        return d.value;
    return std::nullopt;
}

// Every element of a list preference in index order (a matrix row by row).
QList<double> listNumbers(const PreferenceEntry& e) {
    QList<double> all;
    if (auto* m = std::get_if<tessara::Array<double, 2>*>(&e.target)) {
        for (int row = 0; row <= (*m)->ubound(0); ++row)
            for (int col = 0; col <= (*m)->ubound(1); ++col)
                all << (**m)(row, col);
    } else if (auto* ints = std::get_if<tessara::Array<int, 1>*>(&e.target)) {
        for (int i = 0; i <= (*ints)->ubound(); ++i)
            all << (**ints)(i);
    } else if (auto* d = std::get_if<tessara::Array<double, 1>*>(&e.target)) {
        for (int i = 0; i <= (*d)->ubound(); ++i)
            all << (**d)(i);
    }
    return all;
}

// The value text of a list preference from its elements in index order;
// nothing when a number it would write is not finite, which no reader could
// take back.
std::optional<QString> listText(const PreferenceEntry& e, const PreferenceRule& rule, const QList<double>& all) {
    const bool integers = std::holds_alternative<tessara::Array<int, 1>*>(e.target);
    QList<double> written;
    if (auto* m = std::get_if<tessara::Array<double, 2>*>(&e.target)) {
        const int cols = (*m)->extent(1);  // x and y of each row
        for (qsizetype i = 0; i + 1 < all.size(); i += cols)
            written << all[i] << all[i + 1];
    } else if (rule.layout == ListLayout::XYWithZ) {
        written = all.mid(0, 2);
    } else if (rule.layout == ListLayout::Exactly36 && all.size() != 36) {
        return QString();
    } else {
        written = all;
    }
    QStringList parts;
    for (const double v : written) {
        if (!std::isfinite(v))
            return std::nullopt;
        parts << (integers ? QString::number(text::TruncToInt32(v)) : numberText(v));
    }
    return parts.join(kTab);
}

// A text the writer writes as it is and the reader gives back whole: no
// longer than a text value may be, and whole UTF-16 (a lone surrogate has no
// UTF-8).
bool writableText(const QString& text) { return text.size() <= kMaxTextValue && text.isValidUtf16(); }

// A text is written when the reader takes it back as it is; another is
// written as its key's fixed first-run value, or as the empty text where it
// has none.
QString writtenText(const PreferenceEntry& e, const QString& text) {
    if (writableText(text))
        return text;
    const std::optional<QVariant> first = fixedFirstRunValue(e);
    return first ? first->toString() : QString();
}

// A number that is not finite is written as the preference's first-run
// value, or as its start value 0 where it has none; a list holding one as
// its first-run list, or as the empty text, which reads back as a missing
// value.
QString valueText(const PreferenceEntry& e) {
    switch (e.kind) {
    case PrefKind::String:
        return writtenText(e, *std::get<QString*>(e.target));
    case PrefKind::Integer:
        return QString::number(*std::get<int*>(e.target));
    case PrefKind::Double: {
        const double v = *std::get<double*>(e.target);
        if (std::isfinite(v))
            return numberText(v);
        const std::optional<QVariant> first = fixedFirstRunValue(e);
        return numberText(first ? first->toDouble() : 0.0);
    }
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        return writtenText(e, (*ref.array)(ref.index));
    }
    default: {
        const PreferenceRule& rule = ruleOf(e);
        if (std::optional<QString> t = listText(e, rule, listNumbers(e)))
            return *t;
        if (const std::optional<QVariant> first = fixedFirstRunValue(e))
            return listText(e, rule, first->value<QList<double>>()).value_or(QString());
        return QString();
    }
    }
}

// Sets a list preference from numbers in index order (a matrix row by row);
// a one-dimensional array takes the count of `values`.
void assignNumbers(const PreferenceEntry& e, const QList<double>& values) {
    if (auto* m = std::get_if<tessara::Array<double, 2>*>(&e.target)) {
        const int cols = (*m)->extent(1);
        for (int i = 0; i < values.size(); ++i)
            (**m)(i / cols, i % cols) = values[i];
    } else if (auto* ints = std::get_if<tessara::Array<int, 1>*>(&e.target)) {
        if ((*ints)->extent() != values.size())
            (*ints)->resize(values.size() - 1);
        for (int i = 0; i < values.size(); ++i)
            (**ints)(i) = text::TruncToInt32(values[i]);
    } else if (auto* d = std::get_if<tessara::Array<double, 1>*>(&e.target)) {
        if ((*d)->extent() != values.size())
            (*d)->resize(values.size() - 1);
        for (int i = 0; i < values.size(); ++i)
            (**d)(i) = values[i];
    }
}

void assignVariant(const PreferenceEntry& e, const QVariant& v) {
    switch (e.kind) {
    case PrefKind::String:
        *std::get<QString*>(e.target) = v.toString();
        break;
    case PrefKind::Integer:
        *std::get<int*>(e.target) = v.toInt();
        break;
    case PrefKind::Double:
        *std::get<double*>(e.target) = v.toDouble();
        break;
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        (*ref.array)(ref.index) = v.toString();
        break;
    }
    default:
        assignNumbers(e, v.value<QList<double>>());
    }
}

// A list value read through its layout: the numbers to assign (z recomputed
// as (1 - x) - y), or nothing when the field count is wrong or a field is
// not a finite number (then `nonFinite` is set).
std::optional<QList<double>> readList(const PreferenceRule& rule, const QString& value, bool& nonFinite) {
    nonFinite = false;
    if (text::CountFields(value, kTab) != rule.fields)
        return std::nullopt;
    QList<double> fields;
    for (int n = 1; n <= rule.fields; ++n) {
        const double v = text::Val(text::NthField(value, kTab, n));
        if (!std::isfinite(v)) {
            nonFinite = true;
            return std::nullopt;
        }
        fields << v;
    }
    if (rule.layout != ListLayout::XYWithZ)
        return fields;
    QList<double> xyz;
    for (int i = 0; i + 1 < fields.size(); i += 2)
        xyz << fields[i] << fields[i + 1] << (1 - fields[i]) - fields[i + 1];
    return xyz;
}

// -------------------------------------------------------------- reading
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

struct ScanResult {
    std::vector<std::optional<QString>> values;  // per table entry, in table order
    std::vector<bool> malformed;                  // a line of the key held no value it can take
    std::vector<qsizetype> strayLines;            // the first lines (counted from 1) that name no key
    qsizetype strayCount = 0;                     // how many such lines there are
    bool cutOff = false;                          // the text ends inside a line, or before its end line
    bool anyKey = false;                          // some key line was found
};

// The stray lines a warning names; the rest are counted.
constexpr size_t kStrayLinesNamed = 10;

// A stretch of the text, [from, to), that was decoded from invalid bytes.
// Stretches are in text order and never cross a line end.
struct Damage {
    qsizetype from;
    qsizetype to;
};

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

// The value that starts at `s` and ends at its closing double quote before
// `lineEnd`, after which only blanks may follow; false when the line holds
// no such value (a lone quote, a character the writer escapes standing as it
// is, no closing quote).
bool readValue(QStringView t, qsizetype s, qsizetype lineEnd, QString& value) {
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

private:
    static constexpr size_t kSlots = 512;  // a power of two, well above the number of keys
    static constexpr qsizetype kLongestKey = 64;
    static constexpr std::uint32_t kSeed = 2166136261u;
    static char16_t fold(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
    static std::uint32_t step(std::uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }

    std::array<int, kSlots> slots_;
    std::vector<std::string> lower_;  // by entry
};

// Walks the text line by line through the grammar above. The first key line
// of a key gives its value; a line of the key that is not a key line marks
// the key, which then reads as no value unless a key line of it gives one.
ScanResult scan(QStringView t, std::span<const Damage> damage = {}) {
    const auto table = GlobalVariables::PreferenceTable();
    static const KeyNames names(table);
    ScanResult r;
    r.values.resize(table.size());
    r.malformed.resize(table.size());
    QString value;
    LineEnds lines(t);
    size_t nextDamage = 0;
    qsizetype lineNumber = 0, lastKeyLine = 0, lastEndLine = 0;
    qsizetype from = 0;
    while (from < t.size()) {
        ++lineNumber;
        qsizetype next = 0;
        const qsizetype end = lines.endOf(from, next);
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
            qsizetype wordEnd = word;
            const int k = names.find(t, word, end, wordEnd);
            if (k >= 0) {
                r.anyKey = true;
                lastKeyLine = lineNumber;
                const size_t key = size_t(k);
                const bool keyLine = !damaged && word == from && wordEnd + 3 <= end && t[wordEnd] == u':' &&
                                     t[wordEnd + 1] == u' ' && t[wordEnd + 2] == u'"' &&
                                     readValue(t, wordEnd + 3, end, value);
                if (keyLine && !r.values[key]) {
                    r.values[key] = value;
                    r.malformed[key] = false;
                } else if (!keyLine && !r.values[key]) {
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

// ------------------------------------------------------------- domains
//
// What each key may hold once it is read: a text the writer can write whole
// (and, for the window layout, its list form), an Integer that indexes a
// table within the table, finite numbers, every list of its field count, and
// the custom space's primaries and white chromaticities of which the space's
// matrices can be made. A value read outside its key's domain takes the
// key's first-run value (an index its own replacement) and is named in the
// start-up's warning; so does a value the properties held before reading
// that no save could write (the custom space's primaries and white, which
// are zeros until a file or a first run gives them).

// The longest window position of the layout lists, in digits.
constexpr qsizetype kMaxPositionDigits = 6;

bool textOfForm(QStringView s, TextForm form) {
    static const QStringList windows = {
        QStringLiteral("TopWindow"), QStringLiteral("Window1"), QStringLiteral("Munsell"), QStringLiteral("CRI"),
        QStringLiteral("Density"),   QStringLiteral("FC"),      QStringLiteral("Graph"),   QStringLiteral("ISO3664"),
        QStringLiteral("MI"),        QStringLiteral("RAL"),     QStringLiteral("Whiteness")};
    switch (form) {
    case TextForm::Any:
        return true;
    case TextForm::WindowList:
        for (const QStringView f : s.split(u','))
            if (!f.isEmpty() && !windows.contains(f))
                return false;
        return true;
    case TextForm::PositionList:
        for (const QStringView f : s.split(u',')) {
            qsizetype i = f.startsWith(u'-') ? 1 : 0;
            if (f.isEmpty())
                continue;
            if (f.size() == i || f.size() - i > kMaxPositionDigits)
                return false;
            for (; i < f.size(); ++i)
                if (f[i] < u'0' || f[i] > u'9')
                    return false;
        }
        return true;
    }
    return true;
}

int positionValue(QStringView s, const PositionField& f, qsizetype& from, qsizetype& width) {
    from = f.start - 1;
    width = std::min<qsizetype>(f.width, s.size() - from);
    return text::TruncToInt32(text::Val(s.mid(from, width)));
}

bool positionsInLists(QStringView s, std::span<const PositionField> fields) {
    for (const PositionField& f : fields) {
        if (f.start - 1 >= s.size())
            continue;
        qsizetype from = 0, width = 0;
        const int v = positionValue(s, f, from, width);
        if (v < 0 || v > f.last)
            return false;
    }
    return true;
}

// Positions in lists that lie outside their list are read as the first
// entry. True when one did.
bool checkPositions(QString& s, std::span<const PositionField> fields) {
    bool changed = false;
    for (const PositionField& f : fields) {
        if (f.start - 1 >= s.size())
            continue;
        qsizetype from = 0, width = 0;
        const int v = positionValue(s, f, from, width);
        if (v < 0 || v > f.last) {
            s.replace(from, width, QString(width, u'0'));
            changed = true;
        }
    }
    return changed;
}

// The custom RGB space's code addresses the space slots (0 to 24) by its
// first two bytes, and, when they read 99, the illuminant rows (0 to 7) by
// the next two; 99 stands for the custom values.
bool customSpaceCodeInTables(const QString& text) {
    const QByteArray code = text.toUtf8();
    auto field = [&](int from) { return text::Val(QString::fromUtf8(code.mid(from, 2))); };
    auto valid = [](double v, int last) { return v == 99 || (v >= 0 && text::TruncToInt32(v) <= last); };
    const double slot = field(0);
    return valid(slot, 24) && (slot != 99 || valid(field(2), 7));
}

// A code that addresses outside the tables is replaced, with the whole
// custom space, by the first-run custom space.
void takeFirstRunCustomSpace(std::span<const PreferenceEntry> table) {
    for (const PreferenceEntry& e : table)
        if (e.firstRun.rule == FirstRunRule::WhenGuardShort && e.firstRun.guardKey &&
            qstrcmp(e.firstRun.guardKey, "Custom_SpaceCode") == 0)
            assignVariant(e, e.firstRun.value);
}

// A chromaticity inside the diagram's triangle, with y above 0 (the
// matrices divide by it).
bool chromaticity(double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && x >= 0 && y > 0 && x + y <= 1;
}

bool whiteInDomain(const tessara::Array<double, 1>& w) {
    return w.extent() == 3 && chromaticity(w(0), w(1)) && std::isfinite(w(2));
}

// The custom space's matrices made from `primaries` and the white x, y:
// every element finite and the RGB to XYZ matrix invertible. The matrices
// are made as the custom space makes them, in the shared ones, which are
// restored.
bool matricesFrom(const tessara::Array<double, 2>& primaries, double x, double y) {
    const auto toXYZ = GlobalVariables::RGB_to_XYZ;
    const auto toRGB = GlobalVariables::XYZ_to_RGB;
    tessara::Array<double, 1> white(2);
    white(0) = x;
    white(1) = y;
    white(2) = (1 - x) - y;
    GlobalVariables::makeXYZ2RGB(primaries, white);
    const auto& m = GlobalVariables::RGB_to_XYZ;
    bool usable = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            usable = usable && std::isfinite(m(i, j)) && std::isfinite(GlobalVariables::XYZ_to_RGB(i, j));
    const double det = m(0, 0) * (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) -
                       m(0, 1) * (m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) +
                       m(0, 2) * (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1));
    GlobalVariables::RGB_to_XYZ = toXYZ;
    GlobalVariables::XYZ_to_RGB = toRGB;
    return usable && std::isfinite(det) && std::fabs(det) > 1e-12;
}

// Primaries whose matrices can be made with the custom white and with D65
// (the whites of the illuminant table are of that kind).
bool primariesInDomain(const tessara::Array<double, 2>& p) {
    if (p.extent(0) != 3 || p.extent(1) != 3)
        return false;
    for (int row = 0; row < 3; ++row)
        if (!chromaticity(p(row, 0), p(row, 1)) || !std::isfinite(p(row, 2)))
            return false;
    const auto& w = GlobalVariables::Custom_Illuminant;
    const bool customWhite = whiteInDomain(w);
    return matricesFrom(p, customWhite ? w(0) : 0.345666841, customWhite ? w(1) : 0.35848671) &&
           matricesFrom(p, 0.3127, 0.3290);
}

// True when the property of `e` holds a value of its domain.
bool inDomain(const PreferenceEntry& e, const PreferenceRule& rule) {
    switch (e.kind) {
    case PrefKind::String: {
        const QString& s = *std::get<QString*>(e.target);
        if (&s == &GlobalVariables::Custom_SpaceCode && !customSpaceCodeInTables(s))
            return false;
        return writableText(s) && textOfForm(s, rule.form) && positionsInLists(s, rule.positions);
    }
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        return writableText((*ref.array)(ref.index));
    }
    case PrefKind::Integer: {
        const int n = *std::get<int*>(e.target);
        return !rule.ranged || (n >= rule.min && n <= rule.max);
    }
    case PrefKind::Double:
        return std::isfinite(*std::get<double*>(e.target));
    default:
        break;
    }
    if (auto* m = std::get_if<tessara::Array<double, 2>*>(&e.target); m && rule.chromaticities)
        return primariesInDomain(**m);
    if (auto* d = std::get_if<tessara::Array<double, 1>*>(&e.target); d && rule.chromaticities)
        return whiteInDomain(**d);
    const QList<double> all = listNumbers(e);
    return std::all_of(all.begin(), all.end(), [](double v) { return std::isfinite(v); });
}

// What a property outside its domain takes when its first-run value does
// not bring it back: the empty text, an index's replacement, 0, a list's
// fallback or zeros.
void takeDomainFallback(const PreferenceEntry& e, const PreferenceRule& rule) {
    switch (e.kind) {
    case PrefKind::String:
        std::get<QString*>(e.target)->clear();
        return;
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        (*ref.array)(ref.index).clear();
        return;
    }
    case PrefKind::Integer:
        *std::get<int*>(e.target) = rule.ranged ? rule.invalidValue : 0;
        return;
    case PrefKind::Double:
        *std::get<double*>(e.target) = 0;
        return;
    default: {
        QList<double> zeros(listNumbers(e).size(), 0.0);
        assignNumbers(e, rule.fallback == Fallback::Values && rule.values.size() == zeros.size() ? rule.values
                                                                                                  : zeros);
    }
    }
}

// A number that is not finite counts as missing: the preference takes its
// first-run value where it has a fixed one. True when it did.
bool takeFirstRunValue(const PreferenceEntry& e) {
    const std::optional<QVariant> first = fixedFirstRunValue(e);
    if (first)
        assignVariant(e, *first);
    return first.has_value();
}

// A number's text starts with a number, after blanks ("12abc" reads as 12,
// by the program's leading-number rule); the empty text reads as 0.
bool numberForm(QStringView t) {
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t'))
        ++i;
    if (i == t.size())
        return i == 0;
    if (t[i] == u'-' || t[i] == u'+')
        ++i;
    if (i < t.size() && t[i] == u'.')
        ++i;
    return i < t.size() && t[i] >= u'0' && t[i] <= u'9';
}

// True when `value` is of the size and form of its key's kind.
bool usableValue(const PreferenceEntry& e, const PreferenceRule& rule, const QString& value) {
    switch (e.kind) {
    case PrefKind::String:
        return value.size() <= kMaxTextValue && textOfForm(value, rule.form);
    case PrefKind::StringElement:
        return value.size() <= kMaxTextValue;
    case PrefKind::Integer:
    case PrefKind::Double:
        return value.size() <= kMaxNumberValue && numberForm(value);
    default: {
        if (value.size() > qsizetype(std::max(rule.fields, 1)) * (kMaxNumberValue + 1))
            return false;
        if (value.isEmpty())
            return true;  // an empty list reads as absent
        for (const QStringView field : QStringView(value).split(kTab))
            if (!numberForm(field))
                return false;
        return true;
    }
    }
}

// Brings a property outside its domain into it: its first-run value, else
// (a settings string) its positions read as the first entries, else its
// domain fallback.
void bringIntoDomain(const PreferenceEntry& e, const PreferenceRule& rule) {
    if (takeFirstRunValue(e) && inDomain(e, rule))
        return;
    if (e.kind == PrefKind::String && checkPositions(*std::get<QString*>(e.target), rule.positions) &&
        inDomain(e, rule))
        return;
    takeDomainFallback(e, rule);
}

// Keeps every property in its domain (see above), the custom space's white
// before its primaries, which are checked with it; marks in `dropped` the
// keys whose values were replaced. A custom space code outside the tables
// brings the whole first-run custom space.
void keepToDomains(std::span<const PreferenceEntry> table, std::vector<bool>& dropped) {
    const PreferenceEntry* primaries = GlobalVariables::FindPreference(u"Custom_primaries");
    const PreferenceEntry* code = GlobalVariables::FindPreference(u"Custom_SpaceCode");
    auto keep = [&](const PreferenceEntry& e) {
        const PreferenceRule& rule = ruleOf(e);
        if (inDomain(e, rule))
            return;
        dropped[size_t(&e - table.data())] = true;
        if (&e == code)
            takeFirstRunCustomSpace(table);
        else
            bringIntoDomain(e, rule);
    };
    for (const PreferenceEntry& e : table)
        if (&e != primaries)
            keep(e);
    keep(*primaries);
}

QStringList assign(const ScanResult& scanned, FirstRunRandom& random) {
    const auto table = GlobalVariables::PreferenceTable();
    std::vector<bool> dropped(table.size());
    for (size_t k = 0; k < table.size(); ++k) {
        const PreferenceEntry& e = table[k];
        const PreferenceRule& rule = ruleOf(e);
        std::optional<QString> value = scanned.values[k];
        // A value the key cannot take, or a line of the key that gives none,
        // costs that key alone: it takes its first-run value where it has a
        // fixed one, else reads as absent.
        if ((value && !usableValue(e, rule, *value)) || (!value && scanned.malformed[k])) {
            dropped[k] = true;
            if (takeFirstRunValue(e))
                continue;
            value.reset();
        }
        switch (e.kind) {
        case PrefKind::String:
            if (value) {
                QString& s = *std::get<QString*>(e.target);
                s = *value;
                if (checkPositions(s, rule.positions))
                    dropped[k] = true;
            }
            break;
        case PrefKind::Integer: {
            int& n = *std::get<int*>(e.target);
            const double v = value ? text::Val(*value) : 0.0;
            if (value && !std::isfinite(v)) {
                dropped[k] = true;
                if (takeFirstRunValue(e))
                    break;
                value.reset();
            }
            if (value) {
                n = text::TruncToInt32(v);
                if (rule.ranged && (n < rule.min || n > rule.max)) {
                    n = rule.invalidValue;
                    // An index out of its table is a fault, unless every
                    // value but the first has one meaning.
                    dropped[k] = dropped[k] || !rule.othersAlike;
                }
            } else if (rule.fallback == Fallback::Values) {
                n = int(rule.values.value(0));
            }
            break;
        }
        case PrefKind::Double:
            if (value) {
                const double v = text::Val(*value);
                if (std::isfinite(v)) {
                    *std::get<double*>(e.target) = v;
                } else {
                    dropped[k] = true;
                    takeFirstRunValue(e);
                }
            }
            break;
        case PrefKind::StringElement:
            if (value) {
                const StringElementRef& ref = std::get<StringElementRef>(e.target);
                (*ref.array)(ref.index) = *value;
            }
            break;
        default: {
            std::optional<QList<double>> numbers;
            bool nonFinite = false;
            if (value) {
                numbers = readList(rule, *value, nonFinite);
                // A list of the wrong field count (an empty one reads as
                // absent) or with a number that is not finite.
                if (!numbers && !value->isEmpty()) {
                    dropped[k] = true;
                    if (takeFirstRunValue(e))
                        break;
                }
            }
            if (nonFinite && takeFirstRunValue(e))
                break;
            if (!numbers && rule.fallback == Fallback::Random0to255) {
                numbers.emplace();
                for (int i = 0; i < rule.fields; ++i)
                    numbers->append(random.bounded(256));
            } else if (!numbers && rule.fallback == Fallback::Values) {
                numbers = rule.values;
            }
            if (numbers)
                assignNumbers(e, *numbers);
        }
        }
    }
    keepToDomains(table, dropped);
    QStringList keys;
    for (size_t k = 0; k < table.size(); ++k)
        if (dropped[k])
            keys << QString::fromLatin1(table[k].key);
    return keys;
}

// --------------------------------------------------------------- saving

// The value text of a key as the writer writes it: a property outside its
// domain is written as the reader would bring it into its domain (the
// property itself is left as it is), so that no save writes a value the
// next start refuses.
QString writtenValueText(const PreferenceEntry& e) {
    const PreferenceRule& rule = ruleOf(e);
    if (inDomain(e, rule))
        return valueText(e);
    auto repaired = [&](auto& property) {
        const auto kept = property;
        bringIntoDomain(e, rule);
        QString text = valueText(e);
        property = kept;
        return text;
    };
    switch (e.kind) {
    case PrefKind::String:
        return repaired(*std::get<QString*>(e.target));
    case PrefKind::Integer:
        return repaired(*std::get<int*>(e.target));
    case PrefKind::Double:
        return repaired(*std::get<double*>(e.target));
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        return repaired((*ref.array)(ref.index));
    }
    case PrefKind::Doubles:
        return repaired(*std::get<tessara::Array<double, 1>*>(e.target));
    case PrefKind::Integers:
        return repaired(*std::get<tessara::Array<int, 1>*>(e.target));
    case PrefKind::DoubleMatrix:
        return repaired(*std::get<tessara::Array<double, 2>*>(e.target));
    }
    return valueText(e);
}

// Replaces the file whole or not at all, through the kit's writer (a link
// is written through, the file keeps its permissions, a short write reports
// the system's reason).
// A failure the system reports (a read-only file system, no permission, a
// full disk) is no fault of the program: its message says so plainly.
class SystemSaveError : public std::runtime_error {
public:
    explicit SystemSaveError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

void writeWhole(const QString& path, const QByteArray& bytes) {
    framework::WriteFailure failure;
    if (framework::WriteFileWhole(path, bytes, &failure))
        return;
    if (failure.error)
        throw SystemSaveError(failure.reason);
    throw PreferencesError(failure.reason, int(failure.kind));
}

QString systemSaveMessage(const QString& path, const QString& reason) {
    return QStringLiteral("There was a problem saving the preferences file.\n"
                          "The settings of this session were NOT saved to < %1 >.\n")
               .arg(QDir::toNativeSeparators(path)) +
           reason;
}

// ------------------------------------------------------ what the read left

// A file the start-up could not read is never replaced by a save; one it
// read only in part (or refused as damaged) is kept beside the new one under
// a dated name before the first save replaces it. Tied to the file's path,
// so that a save to another preferences folder is not affected.
enum class ReadOutcome { Whole, Damaged, Unreadable };

struct ReadState {
    QString path;
    ReadOutcome outcome = ReadOutcome::Whole;
    QString keptAs;  // where a file read in part was kept at the start
};

ReadState& readState() {
    static ReadState state;
    return state;
}

QStringList& droppedKeys() {
    static QStringList keys;
    return keys;
}

// The lines the last read left out as naming no key: the first few, and how
// many there were.
struct StrayLines {
    std::vector<qsizetype> first;
    qsizetype count = 0;
};

StrayLines& strayLines() {
    static StrayLines lines;
    return lines;
}

// "Lines 3, 140 of the file hold no preference and were left out. ", or
// nothing.
QString strayLinesNote() {
    const StrayLines& stray = strayLines();
    if (stray.count == 0)
        return QString();
    QStringList numbers;
    for (const qsizetype n : stray.first)
        numbers << QString::number(n);
    QString list = numbers.join(QStringLiteral(", "));
    if (stray.count > qsizetype(stray.first.size()))
        list += QStringLiteral(" and %1 more").arg(stray.count - qsizetype(stray.first.size()));
    return (stray.count == 1 ? QStringLiteral("Line %1 of the file holds no preference and was left out. ")
                             : QStringLiteral("Lines %1 of the file hold no preference and were left out. "))
        .arg(list);
}

QString& saveRefusal() {
    static QString text;
    return text;
}

void remember(const QString& path, ReadOutcome outcome) { readState() = {path, outcome, QString()}; }

// A file read in part is copied aside at once, so that the start-up's
// warning can say where it is; should the copy fail, the first save tries
// again before it replaces the file, and is refused when it cannot.
void keepAsRead(const QString& path) {
    const QString kept = framework::KeepDamagedFile(path, false);
    readState() = {path, kept.isEmpty() ? ReadOutcome::Damaged : ReadOutcome::Whole, kept};
}

ReadOutcome outcomeFor(const QString& path) {
    return readState().path == path ? readState().outcome : ReadOutcome::Whole;
}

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

}  // namespace

QString PreferencesFile::FilePath() {
    const QString folder = framework::Paths::get().PreferencesFolder();
    if (folder.isEmpty())
        throw PreferencesError(QStringLiteral("The preferences folder is not known."), 0);
    return folder + u'/' + kFolderName + u'/' + kFileName;
}

QString PreferencesFile::FileText() {
    Q_ASSERT(GlobalVariables::PreferenceTable().size() == size_t(kKeys));
    QString out = kVersionLine + u'\n';
    for (const PreferenceEntry& e : GlobalVariables::PreferenceTable()) {
        out += QLatin1StringView(e.key) + QStringLiteral(": \"") + escapedValue(writtenValueText(e)) +
               QStringLiteral("\"\n");
    }
    out += QStringLiteral(" \n\n");
    return out;
}

void PreferencesFile::parsePRF(const QString& text) {
    FirstRunRandom random;
    assign(scan(text), random);
}

void PreferencesFile::parsePRF(const QString& text, QRandomGenerator& given) {
    FirstRunRandom random(given);
    assign(scan(text), random);
}

void PreferencesFile::setDefaults() {
    FirstRunRandom random;
    firstRunValues(random);
}

void PreferencesFile::setDefaults(QRandomGenerator& given) {
    FirstRunRandom random(given);
    firstRunValues(random);
}

namespace {

void firstRunValues(FirstRunRandom& random) {
    const auto table = GlobalVariables::PreferenceTable();
    // Guards look at the values as they were before any first-run value.
    std::vector<bool> apply(table.size());
    std::vector<const PreferenceEntry*> randoms;
    for (size_t k = 0; k < table.size(); ++k) {
        const GlobalVariables::FirstRunDefault& d = table[k].firstRun;
        switch (d.rule) {
        case FirstRunRule::Keep:
            break;
        case FirstRunRule::Always:
            apply[k] = true;
            break;
        case FirstRunRule::Random0to255:
            randoms.push_back(&table[k]);
            break;
        case FirstRunRule::WhenGuardShort: {
            const PreferenceEntry* guard = GlobalVariables::FindPreference(QString::fromLatin1(d.guardKey));
            apply[k] = guard && std::get<QString*>(guard->target)->toUtf8().size() < d.guardBytes;
            break;
        }
        }
    }
    for (size_t k = 0; k < table.size(); ++k)
        if (apply[k])
            assignVariant(table[k], table[k].firstRun.value);
    // Random values are drawn element by element, alternating between the
    // preferences that take them.
    auto arrayOf = [](const PreferenceEntry* e) -> tessara::Array<double, 1>& {
        return *std::get<tessara::Array<double, 1>*>(e->target);
    };
    int most = 0;
    for (const PreferenceEntry* e : randoms)
        most = std::max(most, arrayOf(e).extent());
    for (int i = 0; i < most; ++i)
        for (const PreferenceEntry* e : randoms)
            if (i < arrayOf(e).extent())
                arrayOf(e)(i) = random.bounded(256);
}

}  // namespace

bool PreferencesFile::loadTXT() {
    saveRefusal().clear();
    droppedKeys().clear();
    strayLines() = {};
    QString path;
    try {
        path = FilePath();
        remember(path, ReadOutcome::Whole);
        // What a save killed in an earlier run left beside the file.
        framework::RemoveLeftTemporaries(QFileInfo(path).absolutePath());
        const QFileInfo info(path);
        // An empty file is what a failed first save of an earlier build
        // leaves; it is a first run, like no file at all.
        if (info.exists() && !(info.isFile() && info.size() == 0)) {
            // A file that cannot be read leaves the first-run values in
            // force, and no save replaces it.
            auto unreadable = [&](const QString& why, int number) {
                setDefaults();
                remember(path, ReadOutcome::Unreadable);
                return PreferencesError(why, number);
            };
            // Only a regular file is opened: a named pipe would block the
            // reader, a device would feed it without end.
            if (!info.isFile())
                throw unreadable(QStringLiteral("%1 is not a file.").arg(path), int(QFileDevice::OpenError));
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw unreadable(file.errorString(), int(file.error()));
            const QByteArray bytes = file.read(kMaxReadBytes + 1);
            if (file.error() != QFileDevice::NoError)
                throw unreadable(file.errorString(), int(file.error()));
            file.close();

            const Decoded decoded = decode(bytes, kMaxReadBytes);
            if (decoded.refused) {
                setDefaults();  // damaged: nothing of it is used
                keepAsRead(path);
                return false;
            }
            const ScanResult scanned = scan(decoded.text, decoded.damage);
            // A file cut off inside a value, or one that is not text and
            // holds no key at all, is damaged as a whole; anything else
            // costs only the keys it touches.
            const bool notText = !decoded.damage.empty() || decoded.text.contains(QChar(u'\0'));
            const bool damaged = scanned.cutOff || (notText && !scanned.anyKey);
            FirstRunRandom random;
            if (damaged)
                firstRunValues(random);  // the first-run values under what could be read
            droppedKeys() = assign(scanned, random);
            strayLines() = {scanned.strayLines, scanned.strayCount};
            // A file with values dropped or lines left out is kept as it
            // was, beside the new one, as one read in part.
            if (damaged || !droppedKeys().isEmpty() || scanned.strayCount > 0)
                keepAsRead(path);
            return !damaged;
        }
        // First run.
        const QString folder = QFileInfo(path).absolutePath();
        std::error_code failed;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), failed);
        if (failed)
            throw PreferencesError(QStringLiteral("The folder %1 cannot be created: %2.")
                                       .arg(QDir::toNativeSeparators(folder),
                                            QString::fromLocal8Bit(failed.message())),
                                   failed.value());
        setDefaults();
        return saveTXT(true);
    } catch (const PreferencesError& e) {
        framework::MsgBox(failureMessage("reading", QString::fromStdString(e.what()), e.errorNumber()));
    } catch (const std::exception& e) {
        framework::MsgBox(failureMessage("reading", QString::fromStdString(e.what()), 0));
    }
    return false;
}

bool PreferencesFile::loadAtStartUp() {
    const bool read = loadTXT();
    const ReadState& state = readState();
    const QString name = QDir::toNativeSeparators(state.path);
    const QString kept = state.keptAs.isEmpty()
                             ? QStringLiteral("The file < %1 > is kept beside the new one under a dated name when "
                                              "the preferences are saved.")
                                   .arg(name)
                             : QStringLiteral("The file as it was is kept as < %1 >.")
                                   .arg(QDir::toNativeSeparators(state.keptAs));
    if (read) {
        if (!droppedKeys().isEmpty())
            framework::MsgBox(QStringLiteral("WARNING: Some preferences could not be read: %1.\n"
                                             "They take their first-run values. ")
                                  .arg(droppedKeys().join(QStringLiteral(", "))) +
                              strayLinesNote() + kept);
        else if (strayLines().count > 0)
            framework::MsgBox(QStringLiteral("WARNING: Some lines of the preferences file could not be read.\n") +
                              strayLinesNote() + kept);
        return true;
    }
    QString warning = QStringLiteral("WARNING: Preferences could not be read.");
    if (!state.keptAs.isEmpty() || state.outcome == ReadOutcome::Damaged)
        warning += QStringLiteral("\nThe settings that could not be read from < %1 > take their first-run "
                                  "values. ")
                       .arg(name) +
                   strayLinesNote() + kept;
    else if (state.outcome == ReadOutcome::Unreadable)
        warning += QStringLiteral("\nThe first-run settings are used, and < %1 > is left as it is: "
                                  "the settings of this session will not be saved.")
                       .arg(name);
    framework::MsgBox(warning);
    return false;
}

PreferencesSave PreferencesFile::BeginSave(bool firstRun) {
    saveRefusal().clear();
    PreferencesSave save;
    try {
        save.path_ = FilePath();
        const QString& path = save.path_;
        // Only the first run creates the file; a file removed while the
        // program runs is not brought back by a save.
        if (!firstRun && !QFileInfo::exists(path)) {
            save.refused_ = true;
            return save;
        }
        const ReadOutcome outcome = outcomeFor(path);
        if (outcome == ReadOutcome::Unreadable) {
            saveRefusal() = QStringLiteral("The preferences file < %1 > could not be read when the program "
                                           "started, so it is left as it is.")
                                .arg(QDir::toNativeSeparators(path));
            save.refused_ = true;
            return save;
        }
        if (framework::IsNotARegularFile(path))
            throw PreferencesError(QStringLiteral("%1 is not a file.").arg(path), int(QFileDevice::OpenError));
        QByteArray bytes = FileText().toUtf8();
        if (bytes.size() > kMaxBytes)
            throw PreferencesError(QStringLiteral("The preferences take more than %1 bytes.").arg(kMaxBytes),
                                   int(QFileDevice::WriteError));
        if (outcome == ReadOutcome::Damaged) {
            QString why;
            if (framework::KeepDamagedFile(path, false, &why).isEmpty())
                throw PreferencesError(QStringLiteral("The damaged file cannot be kept: %1").arg(why),
                                       int(QFileDevice::CopyError));
            remember(path, ReadOutcome::Whole);
        }
        // The writer touches no shared state: the path and the bytes are its
        // own copies.
        save.write_ = std::async(std::launch::async, [path, bytes = std::move(bytes)] { writeWhole(path, bytes); });
    } catch (...) {
        save.early_ = std::current_exception();
    }
    return save;
}

PreferencesSave::~PreferencesSave() {
    if (write_.valid())
        write_.wait();
}

bool PreferencesSave::Finish() {
    if (refused_)
        return false;
    try {
        if (early_)
            std::rethrow_exception(std::exchange(early_, nullptr));
        if (!write_.valid())
            return false;
        write_.get();
        return true;
    } catch (const SystemSaveError& e) {
        framework::MsgBox(systemSaveMessage(path_, QString::fromStdString(e.what())));
    } catch (const PreferencesError& e) {
        framework::MsgBox(failureMessage("saving", QString::fromStdString(e.what()), e.errorNumber()));
    } catch (const std::exception& e) {
        framework::MsgBox(failureMessage("saving", QString::fromStdString(e.what()), 0));
    }
    return false;
}

bool PreferencesFile::saveTXT(bool firstRun) { return BeginSave(firstRun).Finish(); }

QString PreferencesFile::SaveRefusal() { return saveRefusal(); }

QStringList PreferencesFile::DroppedKeys() { return droppedKeys(); }

QList<qsizetype> PreferencesFile::StrayLines() {
    return QList<qsizetype>(strayLines().first.begin(), strayLines().first.end());
}

QStringList PreferencesFile::KeysOutsideTheirDomains() {
    QStringList keys;
    for (const PreferenceEntry& e : GlobalVariables::PreferenceTable())
        if (!inDomain(e, ruleOf(e)))
            keys << QString::fromLatin1(e.key);
    return keys;
}

}  // namespace app
