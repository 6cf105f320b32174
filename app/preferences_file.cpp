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
#include <cmath>
#include <optional>
#include <span>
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

// A text is written when the reader takes it back as it is: no longer than
// a text value may be, and whole UTF-16 (a lone surrogate has no UTF-8).
// Another is written as its key's fixed first-run value, or as the empty
// text where it has none.
QString writtenText(const PreferenceEntry& e, const QString& text) {
    if (text.size() <= kMaxTextValue && text.isValidUtf16())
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

struct ScanResult {
    std::vector<std::optional<QString>> values;  // per table entry, in table order
    std::vector<bool> malformed;                  // a line of the key held no value it can take
    bool cutOff = false;                          // the text ends inside a key's value
    bool anyKey = false;                          // some key line was found
};

// A stretch of the text, [from, to), that was decoded from invalid bytes.
struct Damage {
    qsizetype from;
    qsizetype to;
};

bool touchesDamage(qsizetype from, qsizetype to, std::span<const Damage> damage) {
    for (const Damage& d : damage)
        if (d.from < to && from < d.to)
            return true;
    return false;
}

bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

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

// How a value's text ended.
enum class ValueEnd { Closed, Malformed, CutOff };

// The value that starts at `s` and ends at its closing double quote on the
// same line, after which only blanks may follow. Inside it a doubled quote
// stands for one, and a quote, "#" and two hexadecimal digits for the
// character of that code that the writer escapes; any other quote (a lone
// quote), a character the writer escapes standing as it is, or a line end
// before the closing quote make the value malformed. `end` is where the
// line ends (or the text, when it is cut off inside the value).
ValueEnd readValue(QStringView t, qsizetype s, qsizetype& end, QString& value) {
    qsizetype lineEnd = s;
    while (lineEnd < t.size() && !isLineEnd(t[lineEnd]))
        ++lineEnd;
    end = lineEnd;
    value.clear();
    qsizetype j = s;
    while (j < lineEnd) {
        const QChar c = t[j];
        if (c != u'"') {
            if (escapedInValues(c))
                return ValueEnd::Malformed;
            value += c;
            ++j;
            continue;
        }
        if (j + 1 < lineEnd && t[j + 1] == u'"') {
            value += u'"';
            j += 2;
            continue;
        }
        if (j + 3 < lineEnd && t[j + 1] == u'#' && hexDigit(t[j + 2]) >= 0 && hexDigit(t[j + 3]) >= 0) {
            const QChar code(char16_t(hexDigit(t[j + 2]) * 16 + hexDigit(t[j + 3])));
            if (!escapedInValues(code))
                return ValueEnd::Malformed;
            value += code;
            j += 4;
            continue;
        }
        // The closing quote: nothing but blanks after it on the line.
        for (qsizetype k = j + 1; k < lineEnd; ++k)
            if (t[k] != u' ' && t[k] != u'\t')
                return ValueEnd::Malformed;
        return ValueEnd::Closed;
    }
    return lineEnd == t.size() ? ValueEnd::CutOff : ValueEnd::Malformed;
}

// The table entry whose key starts the text at `i`, letter case ignored.
// Keys are searched in case-blind order: since no key begins with another,
// the only key that can start the text is the last one not after it.
int keyAt(QStringView t, qsizetype i, std::span<const PreferenceEntry> table) {
    // The entries in that order, each with its key's view and its key in
    // ASCII lower case (both made once, not at every comparison).
    struct SortedKey {
        int entry;
        QLatin1StringView key;
        std::u16string lower;
    };
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    static const std::vector<SortedKey> sorted = [&] {
        std::vector<SortedKey> order(table.size());
        for (size_t k = 0; k < order.size(); ++k) {
            order[k] = {int(k), QLatin1StringView(table[k].key), {}};
            for (const char c : order[k].key)
                order[k].lower.push_back(lower(char16_t(static_cast<unsigned char>(c))));
        }
        std::sort(order.begin(), order.end(), [](const SortedKey& a, const SortedKey& b) {
            return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
        });
        return order;
    }();
    // Keys are made of letters, digits and underscores: only that run of
    // the line can hold one, and a line starting otherwise holds none.
    constexpr qsizetype kLongestRun = 64;
    qsizetype run = i;
    while (run < t.size() && run - i < kLongestRun && (t[run].isLetterOrNumber() || t[run] == u'_'))
        ++run;
    if (run == i)
        return -1;
    const QStringView rest = t.mid(i, run - i);
    // A run of ASCII characters (every line a file written here starts
    // with) is compared with the keys in ASCII lower case, which orders it
    // as the case-blind comparison does; other runs take that comparison.
    const bool ascii = std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        const auto before = [](QStringView r, const SortedKey& k) { return r.compare(k.key, Qt::CaseInsensitive) < 0; };
        const auto after = std::upper_bound(sorted.begin(), sorted.end(), rest, before);
        if (after == sorted.begin())
            return -1;
        const SortedKey& k = *(after - 1);
        return rest.startsWith(k.key, Qt::CaseInsensitive) ? k.entry : -1;
    }
    char16_t buffer[kLongestRun];
    for (qsizetype c = 0; c < rest.size(); ++c)
        buffer[c] = lower(rest[c].unicode());
    const std::u16string_view r(buffer, size_t(rest.size()));
    const auto after = std::upper_bound(sorted.begin(), sorted.end(), r,
                                        [](std::u16string_view v, const SortedKey& k) { return v < k.lower; });
    if (after == sorted.begin())
        return -1;
    const SortedKey& k = *(after - 1);
    return r.starts_with(k.lower) ? k.entry : -1;
}

// Walks the text line by line. A key counts only at the start of a line,
// and its value never runs past that line. The three characters after the
// key are skipped whatever they are (in a file written here: the colon, the
// blank and the opening quote). The first line of a key that gives a value
// wins; a line of the key whose value is malformed, or that holds damaged
// text, costs that key alone: it is marked, and read as no value unless a
// later line of the key gives one. A text that ends inside a value is cut off.
ScanResult scan(QStringView t, std::span<const Damage> damage = {}) {
    const auto table = GlobalVariables::PreferenceTable();
    ScanResult r;
    r.values.resize(table.size());
    r.malformed.resize(table.size());
    QString value;
    qsizetype i = 0;
    while (i < t.size()) {
        qsizetype resume = i;
        const int k = keyAt(t, i, table);
        if (k >= 0) {
            r.anyKey = true;
            const qsizetype s = i + qsizetype(qstrlen(table[k].key)) + 3;
            qsizetype skipped = i;
            while (skipped < s && skipped < t.size() && !isLineEnd(t[skipped]))
                ++skipped;
            ValueEnd how = ValueEnd::Malformed;
            qsizetype end = skipped;
            if (skipped == s)
                how = readValue(t, s, end, value);
            else if (skipped == t.size())
                how = ValueEnd::CutOff;
            if (how == ValueEnd::CutOff) {
                r.cutOff = true;
                r.malformed[size_t(k)] = !r.values[size_t(k)].has_value();
                break;
            }
            if (how == ValueEnd::Malformed || touchesDamage(i, end, damage)) {
                if (!r.values[size_t(k)])
                    r.malformed[size_t(k)] = true;
            } else if (!r.values[size_t(k)]) {
                r.values[size_t(k)] = value;
                r.malformed[size_t(k)] = false;
            }
            resume = end;
        }
        // On to the next line start.
        while (resume < t.size() && !isLineEnd(t[resume]))
            ++resume;
        while (resume < t.size() && isLineEnd(t[resume]))
            ++resume;
        i = resume;
    }
    return r;
}

// Positions in lists that lie outside their list are read as the first entry.
void checkPositions(QString& s, std::span<const PositionField> fields) {
    for (const PositionField& f : fields) {
        const qsizetype from = f.start - 1;
        if (from >= s.size())
            continue;
        const qsizetype width = std::min<qsizetype>(f.width, s.size() - from);
        const int v = text::TruncToInt32(text::Val(QStringView(s).mid(from, width)));
        if (v < 0 || v > f.last)
            s.replace(from, width, QString(width, u'0'));
    }
}

// The custom RGB space's code addresses the space slots (0 to 24) by its
// first two bytes, and, when they read 99, the illuminant rows (0 to 7) by
// the next two; 99 stands for the custom values. A code that addresses
// outside the tables is replaced, with the whole custom space, by the
// first-run custom space.
void checkCustomSpaceCode(std::span<const PreferenceEntry> table) {
    const QByteArray code = GlobalVariables::Custom_SpaceCode.toUtf8();
    auto field = [&](int from) { return text::Val(QString::fromUtf8(code.mid(from, 2))); };
    auto valid = [](double v, int last) { return v == 99 || (v >= 0 && text::TruncToInt32(v) <= last); };
    const double slot = field(0);
    if (valid(slot, 24) && (slot != 99 || valid(field(2), 7)))
        return;
    for (const PreferenceEntry& e : table)
        if (e.firstRun.rule == FirstRunRule::WhenGuardShort && e.firstRun.guardKey &&
            qstrcmp(e.firstRun.guardKey, "Custom_SpaceCode") == 0)
            assignVariant(e, e.firstRun.value);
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

QStringList assign(const ScanResult& scanned, FirstRunRandom& random) {
    QStringList dropped;
    const auto table = GlobalVariables::PreferenceTable();
    for (size_t k = 0; k < table.size(); ++k) {
        const PreferenceEntry& e = table[k];
        const PreferenceRule& rule = ruleOf(e);
        std::optional<QString> value = scanned.values[k];
        // A value the key cannot take, or a line of the key that gives none,
        // costs that key alone: it takes its first-run value where it has a
        // fixed one, else reads as absent.
        if ((value && !usableValue(e, rule, *value)) || (!value && scanned.malformed[k])) {
            dropped << QString::fromLatin1(e.key);
            if (takeFirstRunValue(e))
                continue;
            value.reset();
        }
        switch (e.kind) {
        case PrefKind::String:
            if (value) {
                QString& s = *std::get<QString*>(e.target);
                s = *value;
                checkPositions(s, rule.positions);
            }
            break;
        case PrefKind::Integer: {
            int& n = *std::get<int*>(e.target);
            const double v = value ? text::Val(*value) : 0.0;
            if (value && !std::isfinite(v)) {
                if (takeFirstRunValue(e))
                    break;
                value.reset();
            }
            if (value) {
                n = text::TruncToInt32(v);
                if (rule.ranged && (n < rule.min || n > rule.max))
                    n = rule.invalidValue;
            } else if (rule.fallback == Fallback::Values) {
                n = int(rule.values.value(0));
            }
            break;
        }
        case PrefKind::Double:
            if (value) {
                const double v = text::Val(*value);
                if (std::isfinite(v))
                    *std::get<double*>(e.target) = v;
                else
                    takeFirstRunValue(e);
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
            if (value)
                numbers = readList(rule, *value, nonFinite);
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
    if (scanned.values[size_t(GlobalVariables::FindPreference(u"Custom_SpaceCode") - table.data())])
        checkCustomSpaceCode(table);
    return dropped;
}

// --------------------------------------------------------------- saving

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
// characters, and the lines holding them are listed as damaged so that the
// scan skips them. A file larger than kMaxReadBytes, or holding NUL characters
// (binary), is refused whole.
struct Decoded {
    QString text;
    std::vector<Damage> damage;
    bool refused = false;
};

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
        if (utf16.hasError()) {
            qsizetype lineStart = 0;
            for (qsizetype i = 0; i <= d.text.size(); ++i) {
                if (i < d.text.size() && d.text[i] != u'\n')
                    continue;
                if (QStringView(d.text).mid(lineStart, i - lineStart).contains(QChar::ReplacementCharacter))
                    d.damage.push_back({lineStart, i});
                lineStart = i + 1;
            }
        }
    } else {
        // Line by line, so that a damaged line is known exactly; no valid
        // UTF-8 sequence holds the byte of a line end.
        const QByteArrayView all =
            bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
        qsizetype from = 0;
        while (from < all.size()) {
            qsizetype end = all.indexOf('\n', from);
            end = end < 0 ? all.size() : end + 1;
            QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                          QStringConverter::Flag::ConvertInitialBom);
            const QString line = utf8(all.sliced(from, end - from));
            if (utf8.hasError())
                d.damage.push_back({d.text.size(), d.text.size() + line.size()});
            d.text += line;
            from = end;
        }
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
    QString out = kVersionLine + u'\n';
    for (const PreferenceEntry& e : GlobalVariables::PreferenceTable()) {
        out += QLatin1StringView(e.key) + QStringLiteral(": \"") + escapedValue(valueText(e)) + QStringLiteral("\"\n");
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
            // A file with values dropped is kept as it was, beside the new
            // one, as one read in part.
            if (damaged || !droppedKeys().isEmpty())
                keepAsRead(path);
            return !damaged;
        }
        // First run.
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw PreferencesError(QStringLiteral("The folder %1 cannot be created.").arg(folder),
                                   int(QFileDevice::OpenError));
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
                              kept);
        return true;
    }
    QString warning = QStringLiteral("WARNING: Preferences could not be read.");
    if (!state.keptAs.isEmpty() || state.outcome == ReadOutcome::Damaged)
        warning += QStringLiteral("\nThe settings that could not be read from < %1 > take their first-run "
                                  "values. ")
                       .arg(name) +
                   kept;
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

}  // namespace app
