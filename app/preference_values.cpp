#include "app/preference_values.h"

#include "colour/bounded_array.h"
#include "colour/text_format.h"

#include <QByteArrayView>
#include <QLocale>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <variant>
#include <vector>

namespace app::prefs {

using GlobalVariables::FirstRunRule;
using GlobalVariables::PrefKind;
using GlobalVariables::StringElementRef;

namespace {

const PreferenceRule kNoRule;

}  // namespace

std::span<const PreferenceRule* const> rulesInTableOrder() {
    // The rule of every entry of the table, found once for the run (both
    // tables are fixed): sought by name, every read scanned the rules once
    // for each key.
    static const std::vector<const PreferenceRule*> byEntry = [] {
        std::vector<const PreferenceRule*> rules;
        for (const PreferenceEntry& entry : GlobalVariables::PreferenceTable()) {
            const PreferenceRule* r = FindPreferenceRule(QLatin1StringView(entry.key));
            rules.push_back(r ? r : &kNoRule);
        }
        return rules;
    }();
    return byEntry;
}

const PreferenceRule& ruleOf(const PreferenceEntry& e) {
    const auto table = GlobalVariables::PreferenceTable();
    if (&e >= table.data() && &e < table.data() + table.size())
        return *rulesInTableOrder()[static_cast<size_t>(&e - table.data())];
    const PreferenceRule* r = FindPreferenceRule(QLatin1StringView(e.key));
    return r ? *r : kNoRule;
}

// ---------------------------------------------------------------- values

namespace {

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits from `i` on; their count.
qsizetype digitsFrom(QStringView t, qsizetype& i) {
    const qsizetype from = i;
    while (i < t.size() && digit(t[i]))
        ++i;
    return i - from;
}

}  // namespace

std::optional<int> integerValue(QStringView t) {
    const bool negative = t.startsWith(u'-');
    qsizetype i = negative ? 1 : 0;
    if (digitsFrom(t, i) == 0 || i != t.size() || t.size() > 20)
        return std::nullopt;
    // Nothing but the digits is left: they are summed here rather than
    // through the locale's reader. The sum only grows, so once it is past
    // an int's magnitude the text is no Integer, however many digits follow.
    constexpr qint64 kMostMagnitude = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 n = 0;
    for (qsizetype c = negative ? 1 : 0; c < t.size(); ++c) {
        n = n * 10 + (t[c].unicode() - u'0');
        if (n > kMostMagnitude)
            return std::nullopt;
    }
    if (negative)
        n = -n;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

std::optional<double> numberValue(QStringView t) {
    // [-] digits [. digits] | [-] . digits, then [e|E [+|-] digits]
    qsizetype i = t.startsWith(u'-') ? 1 : 0;
    qsizetype mantissa = digitsFrom(t, i);
    if (i < t.size() && t[i] == u'.') {
        ++i;
        mantissa += digitsFrom(t, i);
    }
    if (mantissa == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (digitsFrom(t, i) == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    // The text is ASCII now, in the C locale's own notation: its bytes go
    // straight to the number reader that the C locale ends in, without the
    // locale's comparison of every character with its symbols (most of a
    // file's read went there).
    QVarLengthArray<char, 128> bytes(t.size());
    for (qsizetype c = 0; c < t.size(); ++c)
        bytes[c] = char(t[c].unicode());
    // Both readers round correctly (zeros keep their sign, subnormal
    // numbers are read as they are), and std::from_chars is the quicker; a
    // magnitude beyond a double's, too large or too small, is left to the
    // locale's reader, whose verdict on it stands.
    double quick = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), quick);
    if (error == std::errc() && end == bytes.constData() + bytes.size())
        return std::isfinite(quick) ? std::optional<double>(quick) : std::nullopt;
    bool ok = false;
    const double v = QByteArrayView(bytes.constData(), bytes.size()).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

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
        all.reserve(qsizetype((*m)->count()));
        for (int row = 0; row <= (*m)->ubound(0); ++row)
            for (int col = 0; col <= (*m)->ubound(1); ++col)
                all << (**m)(row, col);
    } else if (auto* ints = std::get_if<tessara::Array<int, 1>*>(&e.target)) {
        all.reserve(qsizetype((*ints)->count()));
        for (int i = 0; i <= (*ints)->ubound(); ++i)
            all << (**ints)(i);
    } else if (auto* d = std::get_if<tessara::Array<double, 1>*>(&e.target)) {
        all.reserve(qsizetype((*d)->count()));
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

std::optional<QList<double>> readList(const PreferenceEntry& e, const PreferenceRule& rule, QStringView value) {
    const bool integers = std::holds_alternative<tessara::Array<int, 1>*>(e.target);
    // The fields are counted before any is read (a value of another count
    // is no list of its key), then read in place, one after the other.
    const QStringView all = value;
    const char16_t* const chars = all.utf16();
    qsizetype tabs = 0;
    for (qsizetype c = 0; c < all.size(); ++c)
        tabs += chars[c] == u'\t';
    if (tabs + 1 != rule.fields)
        return std::nullopt;
    QList<double> fields;
    fields.reserve(rule.fields);
    for (qsizetype from = 0; from <= all.size();) {
        qsizetype tab = from;
        while (tab < all.size() && chars[tab] != u'\t')
            ++tab;
        const QStringView t = all.sliced(from, tab - from);
        from = tab + 1;
        std::optional<double> v;
        if (integers) {
            if (const std::optional<int> n = integerValue(t))
                v = double(*n);
        } else {
            v = numberValue(t);
        }
        if (!v)
            return std::nullopt;
        fields << *v;
    }
    if (rule.layout != ListLayout::XYWithZ)
        return fields;
    QList<double> xyz;
    xyz.reserve(fields.size() / 2 * 3);
    for (int i = 0; i + 1 < fields.size(); i += 2)
        xyz << fields[i] << fields[i + 1] << (1 - fields[i]) - fields[i + 1];
    return xyz;
}

}  // namespace app::prefs
