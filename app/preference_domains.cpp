#include "app/preference_domains.h"

#include "app/preference_values.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"
#include "tools/custom_space/space_domain.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace app::prefs {

using GlobalVariables::FirstRunRule;
using GlobalVariables::PrefKind;
using GlobalVariables::StringElementRef;
namespace space = tools::custom_space;

namespace {

// The longest window position of the layout lists, in characters ("-32768").
constexpr qsizetype kMaxPositionDigits = 6;
// The most decimal digits whose number an int holds whatever they are.
constexpr int kExactDigits = 9;

// The bytes of an i1Display Pro calibration's own name.
constexpr qsizetype kCalibrationNameBytes = 32;
// The largest technology number of a calibration (a 16-bit field).
constexpr int kMostTechnology = 32767;

// A calibration name as the i1Display Pro driver lists the device's
// calibrations: an internal one's name (at most its field's bytes) and
// " (Internal)"; an external one's technology name, a blank and "(EDR ",
// its technology number and ")" (the blank and "(EDR " alone where the
// technology has no name in the support files, "(EDR " alone past their
// list).
bool calibrationName(QStringView s) {
    static const QString internal = QStringLiteral(" (Internal)");
    if (s.endsWith(internal))
        return s.chopped(internal.size()).toUtf8().size() <= kCalibrationNameBytes;
    if (!s.endsWith(u')'))
        return false;
    const qsizetype open = s.lastIndexOf(QStringLiteral("(EDR "));
    if (open < 0 || (open > 0 && s[open - 1] != u' '))
        return false;
    const QStringView digits = s.sliced(open + 5, s.size() - open - 6);
    if (digits.isEmpty() || digits.size() > 5 || digits.startsWith(u'0'))
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    return digits.toInt() <= kMostTechnology;
}

// True when `take` holds for every comma-separated field of `s` (one, the
// empty text, where it has no comma).
template <typename Take>
bool everyField(QStringView s, Take take) {
    for (qsizetype from = 0; from <= s.size();) {
        const qsizetype comma = s.indexOf(u',', from);
        const qsizetype to = comma < 0 ? s.size() : comma;
        if (!take(s.sliced(from, to - from)))
            return false;
        from = to + 1;
    }
    return true;
}

bool textOfForm(QStringView s, TextForm form) {
    static const QStringList windows = {
        QStringLiteral("TopWindow"), QStringLiteral("Window1"), QStringLiteral("Munsell"), QStringLiteral("CRI"),
        QStringLiteral("Density"),   QStringLiteral("FC"),      QStringLiteral("Graph"),   QStringLiteral("ISO3664"),
        QStringLiteral("MI"),        QStringLiteral("RAL"),     QStringLiteral("Whiteness")};
    switch (form) {
    case TextForm::Any:
        return true;
    case TextForm::WindowList:
        return everyField(s, [](QStringView f) { return f.isEmpty() || windows.contains(f); });
    case TextForm::PositionList:
        return everyField(s, [](QStringView f) {
            qsizetype i = f.startsWith(u'-') ? 1 : 0;
            if (f.isEmpty())
                return true;
            if (f.size() == i || f.size() > kMaxPositionDigits)
                return false;
            for (; i < f.size(); ++i)
                if (f[i] < u'0' || f[i] > u'9')
                    return false;
            const int v = f.toInt();
            return v >= kLeastPosition && v <= kMostPosition;
        });
    case TextForm::Calibration:
        return s.isEmpty() || calibrationName(s);
    }
    return true;
}

int positionValue(QStringView s, const PositionField& f, qsizetype& from, qsizetype& width) {
    from = f.start - 1;
    width = std::min<qsizetype>(f.width, s.size() - from);
    return text::TruncToInt32(text::Val(s.mid(from, width)));
}

// A settings string as its window writes it: decimal digits, no more than
// its positions take, each position within its list (a shorter string reads
// its missing positions as the lists' first entries).
bool positionsInLists(QStringView s, std::span<const PositionField> fields) {
    if (fields.empty())
        return true;
    const PositionField& last = fields.back();
    if (s.size() > last.start - 1 + last.width)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    for (const PositionField& f : fields) {
        if (f.start - 1 >= s.size())
            continue;
        int v = 0;
        if (f.width <= kExactDigits) {
            // Only digits are left, few enough to be summed exactly: the
            // number they make, as the text's own reading gives it.
            const qsizetype to = std::min<qsizetype>(f.start - 1 + f.width, s.size());
            for (qsizetype c = f.start - 1; c < to; ++c)
                v = v * 10 + (s[c].unicode() - u'0');
        } else {
            qsizetype from = 0, width = 0;
            v = positionValue(s, f, from, width);
        }
        if (v < 0 || v > f.last)
            return false;
    }
    return true;
}

// A code that addresses outside the tables is replaced, with the whole
// custom space, by the first-run custom space.
void takeFirstRunCustomSpace(std::span<const PreferenceEntry> table) {
    for (const PreferenceEntry& e : table)
        if (e.firstRun.rule == FirstRunRule::WhenGuardShort && e.firstRun.guardKey &&
            qstrcmp(e.firstRun.guardKey, "Custom_SpaceCode") == 0)
            assignVariant(e, e.firstRun.value);
}

// The custom space's white and primaries as the properties hold them; z is
// not part of the domain but must be a number.
bool whiteAlone(const tessara::Array<double, 1>& w) {
    return w.extent() == 3 && space::WhiteInDomain(w(0), w(1)) && std::isfinite(w(2));
}

std::optional<space::Primaries> primariesOf(const tessara::Array<double, 2>& p) {
    if (p.extent(0) != 3 || p.extent(1) != 3)
        return std::nullopt;
    space::Primaries xy{};
    for (int row = 0; row < 3; ++row) {
        if (!std::isfinite(p(row, 2)))
            return std::nullopt;
        xy[size_t(row)] = {p(row, 0), p(row, 1)};
    }
    return xy;
}

bool primariesAlone(const tessara::Array<double, 2>& p) {
    const std::optional<space::Primaries> xy = primariesOf(p);
    return xy && space::PrimariesInDomain(*xy);
}

// The largest chroma of the hue family stored beside the Munsell notation,
// where it is a family of the window's menu ("N" has none).
std::optional<double> familyChroma() {
    const QString family = GlobalVariables::PrefMunsell_Hue.toUpper();
    const double most = ::Munsell::ChromaMax(family);
    if (most > 0 || family == QLatin1String("N"))
        return most;
    return std::nullopt;
}

// The Munsell notation's chroma within its hue family's largest (a family
// the window's menu has not got is the family key's own fault).
bool chromaInFamily(const QList<double>& hvc) {
    const std::optional<double> most = familyChroma();
    return !most || hvc.size() != 3 || hvc[2] <= *most;
}

// The white inside the primaries' triangle, with matrices that can be made.
bool spaceWhole(const tessara::Array<double, 2>& p, const tessara::Array<double, 1>& w) {
    const std::optional<space::Primaries> xy = primariesOf(p);
    return xy && whiteAlone(w) && space::SpaceInDomain(*xy, w(0), w(1));
}

// Positions in lists of a settings string that lie outside their list are
// read as the first entry (their digits become zeros). True when one did.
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

// The texts a key takes, each in quotes; the empty text, which every key
// takes as nothing chosen yet, is not shown.
QString quotedList(const QStringList& texts) {
    QStringList quoted;
    for (const QString& t : texts)
        if (!t.isEmpty())
            quoted << u'"' + t + u'"';
    return quoted.join(QStringLiteral(", "));
}

QString rangeText(const inputs::Range& r) {
    return QStringLiteral("from %1 to %2").arg(numberText(r.low), numberText(r.high));
}

QString& textOf(const PreferenceEntry& e) { return *std::get<QString*>(e.target); }

// A text key's value as the property holds it: an empty value is the null
// text.
QString textOfValue(QStringView v) { return v.isEmpty() ? QString() : v.toString(); }

// ---------------------------------------------------------------- texts

// A text of its key's kind: one the writer writes whole, of the form the
// read holds it to.
class TextDomain : public Domain {
public:
    using Domain::Domain;

    // A text outside its domain is brought into it with the others; its
    // form was found as it was taken.
    Taken take(const PreferenceEntry& e, const QStringView* value, bool malformed, Draws&) const final {
        return taking<bool>(
            e, value, malformed,
            [&](QStringView v, bool&) { return v.size() <= kMaxTextValue && textOfForm(v, rule_.form); },
            [&](const QStringView* v, bool&) -> Taken {
                if (!v)
                    return {};
                textOf(e) = textOfValue(*v);
                return {false, Known::Form};
            });
    }

protected:
    void takeReplacement(const PreferenceEntry& e) const override { textOf(e) = rule_.replacement; }
    // Written whole, and of its form unless the read proved it.
    bool writableOfForm(const QString& s, Known known) const {
        return writableText(s) && (known == Known::Form || textOfForm(s, rule_.form));
    }
};

// A text of a form: any text, the window layout's lists, an i1Display Pro
// calibration name.
class FormText final : public TextDomain {
public:
    using TextDomain::TextDomain;
    bool holds(const PreferenceEntry& e, Known known) const override { return writableOfForm(textOf(e), known); }
    QString words(const PreferenceEntry&) const override {
        switch (rule_.form) {
        case TextForm::WindowList:
            return QStringLiteral("names of the program's windows, each after a comma");
        case TextForm::Calibration:
            return QStringLiteral("a calibration as the i1Display Pro lists it: its name and \" (Internal)\", or "
                                  "\"(EDR \" with its technology's number and \")\" after the technology");
        case TextForm::PositionList:
            return QStringLiteral("window positions from %1 to %2, each after a comma")
                .arg(kLeastPosition)
                .arg(kMostPosition);
        case TextForm::Any:
            break;
        }
        return QStringLiteral("a text of at most %1 characters").arg(kMaxTextValue);
    }
};

// A text that a menu, a radio set or a check box makes: one of the rule's
// texts (letter case ignored where the window compares it so), or a text
// that begins with its prefix or holds its part (a row whose name the user
// gives).
class MenuText final : public TextDomain {
public:
    using TextDomain::TextDomain;
    bool holds(const PreferenceEntry& e, Known known) const override {
        const QString& s = textOf(e);
        return writableOfForm(s, known) && allowed(s);
    }
    QString words(const PreferenceEntry&) const override {
        return QStringLiteral("one of %1").arg(quotedList(rule_.texts)) +
               (rule_.prefix.isEmpty() ? QString()
                                       : QStringLiteral(", or a text that begins with \"%1\"").arg(rule_.prefix)) +
               (rule_.holding.isEmpty() ? QString()
                                        : QStringLiteral(", or a text that holds \"%1\"").arg(rule_.holding));
    }

private:
    bool allowed(const QString& text) const {
        // Most texts are a row as the window writes it: the exact one first.
        if (rule_.texts.contains(text))
            return true;
        const Qt::CaseSensitivity cs = rule_.anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (!rule_.prefix.isEmpty() && text.startsWith(rule_.prefix, cs))
            return true;
        if (!rule_.holding.isEmpty() && text.contains(rule_.holding, Qt::CaseInsensitive))
            return true;
        return rule_.texts.contains(text, cs);
    }
};

// The captions of a group's ticked check boxes: the rule's texts, each at
// most once, joined by tabs (or the empty text).
class CaptionsText final : public TextDomain {
public:
    using TextDomain::TextDomain;
    bool holds(const PreferenceEntry& e, Known known) const override {
        const QString& s = textOf(e);
        return writableOfForm(s, known) && allowed(s);
    }
    QString words(const PreferenceEntry&) const override {
        return QStringLiteral("the captions %1, each at most once, separated by tabs").arg(quotedList(rule_.texts));
    }

private:
    // The ticked boxes' captions, each once (the dialog ticks them in any
    // order and writes them in the group's).
    bool allowed(const QString& text) const {
        if (text.isEmpty())
            return true;
        std::vector<bool> seen(size_t(rule_.texts.size()));
        const QStringView all(text);
        for (qsizetype from = 0; from <= all.size();) {
            qsizetype tab = all.indexOf(u'\t', from);
            if (tab < 0)
                tab = all.size();
            const QStringView piece = all.sliced(from, tab - from);
            from = tab + 1;
            const auto it = std::find_if(rule_.texts.cbegin(), rule_.texts.cend(),
                                         [&](const QString& t) { return QStringView(t) == piece; });
            const size_t at = size_t(it - rule_.texts.cbegin());
            if (it == rule_.texts.cend() || seen[at])
                return false;
            seen[at] = true;
        }
        return true;
    }
};

// A settings string as its window writes it: its positions in their lists.
class SettingsString final : public TextDomain {
public:
    using TextDomain::TextDomain;
    bool holds(const PreferenceEntry& e, Known known) const override {
        const QString& s = textOf(e);
        return writableOfForm(s, known) && positionsInLists(s, rule_.positions);
    }
    // Its first-run value, else its positions read as the first entries.
    void bringInto(const PreferenceEntry& e) const override {
        if (takeFirstRun(e) && holds(e, Known::Nothing))
            return;
        if (checkPositions(textOf(e), rule_.positions) && holds(e, Known::Nothing))
            return;
        takeReplacement(e);
    }
    QString words(const PreferenceEntry&) const override {
        const PositionField& last = rule_.positions.back();
        return QStringLiteral("up to %1 digits, each position one of its list").arg(last.start - 1 + last.width);
    }
};

// The custom space's code: of its length, addressing the space tables.
class SpaceCodeText final : public TextDomain {
public:
    using TextDomain::TextDomain;
    bool holds(const PreferenceEntry& e, Known known) const override {
        const QString& s = textOf(e);
        if (!space::SpaceCodeInTables(s))
            return false;
        if (rule_.length > 0 && !s.isEmpty() && s.size() != rule_.length)
            return false;
        return writableOfForm(s, known);
    }
    QString words(const PreferenceEntry&) const override {
        return QStringLiteral("a code of 8 characters that addresses the space tables");
    }
};

// An element of a text array: any text the writer writes whole.
class ElementText final : public Domain {
public:
    using Domain::Domain;
    bool holds(const PreferenceEntry& e, Known) const override { return writableText(element(e)); }
    QString words(const PreferenceEntry&) const override {
        return QStringLiteral("a text of at most %1 characters").arg(kMaxTextValue);
    }

    Taken take(const PreferenceEntry& e, const QStringView* value, bool malformed, Draws&) const override {
        return taking<bool>(
            e, value, malformed, [](QStringView v, bool&) { return v.size() <= kMaxTextValue; },
            [&](const QStringView* v, bool&) -> Taken {
                if (v)
                    element(e) = textOfValue(*v);
                return {};
            });
    }

protected:
    void takeReplacement(const PreferenceEntry& e) const override { element(e).clear(); }

private:
    static QString& element(const PreferenceEntry& e) {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        return (*ref.array)(ref.index);
    }
};

// ---------------------------------------------------------------- numbers

class IntegerDomain : public Domain {
public:
    using Domain::Domain;

protected:
    static int& integerOf(const PreferenceEntry& e) { return *std::get<int*>(e.target); }
    static bool read(QStringView value, int& n) {
        const std::optional<int> read = integerValue(value);
        n = read.value_or(0);
        return read.has_value();
    }
};

// An Integer that indexes a table or that a box makes: from `min` to `max`;
// a value read outside becomes the rule's invalid value, a missing key its
// absent-key value (where it has one).
class IntegerRange final : public IntegerDomain {
public:
    using IntegerDomain::IntegerDomain;
    bool holds(const PreferenceEntry& e, Known) const override {
        const int n = integerOf(e);
        return n >= rule_.min && n <= rule_.max;
    }
    QString words(const PreferenceEntry&) const override {
        return QStringLiteral("a whole number from %1 to %2").arg(rule_.min).arg(rule_.max);
    }

    Taken take(const PreferenceEntry& e, const QStringView* value, bool malformed, Draws&) const override {
        return taking<int>(e, value, malformed, read, [&](const QStringView* v, int read) -> Taken {
            int& n = integerOf(e);
            if (v) {
                n = read;
                if (n < rule_.min || n > rule_.max) {
                    n = rule_.invalidValue;
                    return {true, Known::Nothing};
                }
            } else if (rule_.fallback == Fallback::Values) {
                n = int(rule_.values.value(0));
            }
            return {};
        });
    }

protected:
    void takeReplacement(const PreferenceEntry& e) const override { integerOf(e) = rule_.invalidValue; }
};

// An Integer that a radio set, a check box or a menu of values makes: one of
// the rule's members (any whole number where it has none).
class IntegerMembers final : public IntegerDomain {
public:
    using IntegerDomain::IntegerDomain;
    bool holds(const PreferenceEntry& e, Known) const override {
        return rule_.members.isEmpty() || rule_.members.contains(integerOf(e));
    }
    QString words(const PreferenceEntry&) const override {
        if (rule_.members.isEmpty())
            return QStringLiteral("a whole number");
        QStringList values;
        for (const int v : rule_.members)
            values << QString::number(v);
        return QStringLiteral("one of ") + values.join(QStringLiteral(", "));
    }

    Taken take(const PreferenceEntry& e, const QStringView* value, bool malformed, Draws&) const override {
        return taking<int>(e, value, malformed, read, [&](const QStringView* v, int read) -> Taken {
            if (v)
                integerOf(e) = read;
            return {};
        });
    }

protected:
    void takeReplacement(const PreferenceEntry& e) const override {
        integerOf(e) = rule_.members.isEmpty() || rule_.members.contains(0) ? 0 : rule_.members.first();
    }
};

// A finite Double; where its window or dialog makes it, within `low` to
// `high` (or 0, not set yet, where the rule allows it). Its range is kept
// with the other domains.
class NumberDomain final : public Domain {
public:
    using Domain::Domain;
    bool holds(const PreferenceEntry& e, Known) const override {
        const double v = numberOf(e);
        return std::isfinite(v) &&
               (!rule_.rangedNumber || (v >= rule_.low && v <= rule_.high) || (rule_.zeroToo && v == 0));
    }
    QString words(const PreferenceEntry&) const override {
        if (rule_.rangedNumber)
            return (rule_.zeroToo ? QStringLiteral("0 or ") : QString()) +
                   QStringLiteral("a number from %1 to %2").arg(numberText(rule_.low), numberText(rule_.high));
        return QStringLiteral("a number");
    }

    Taken take(const PreferenceEntry& e, const QStringView* value, bool malformed, Draws&) const override {
        return taking<double>(
            e, value, malformed,
            [](QStringView v, double& number) {
                if (v.size() > kMaxNumberValue)
                    return false;
                const std::optional<double> read = numberValue(v);
                number = read.value_or(0);
                return read.has_value();
            },
            [&](const QStringView* v, double number) -> Taken {
                if (v)
                    numberOf(e) = number;
                return {};
            });
    }

protected:
    void takeReplacement(const PreferenceEntry& e) const override {
        numberOf(e) = rule_.rangedNumber && !rule_.zeroToo ? rule_.low : 0;
    }

private:
    static double& numberOf(const PreferenceEntry& e) { return *std::get<double*>(e.target); }
};

// ---------------------------------------------------------------- lists

// A list of its field count, every element finite and within the rule's
// element ranges (a whole number where the rule takes whole numbers only).
// A missing or empty list takes the rule's fallback (random whole numbers,
// or its values), or keeps what the property holds.
class ElementList : public Domain {
public:
    explicit ElementList(const PreferenceRule& rule) : Domain(rule) {}
    bool holds(const PreferenceEntry& e, Known) const override {
        const QList<double> all = listNumbers(e);
        return std::all_of(all.begin(), all.end(), [](double v) { return std::isfinite(v); }) &&
               ElementsInRanges(rule_, all);
    }
    QString words(const PreferenceEntry& e) const override {
        const int fields = rule_.fields > 0 ? rule_.fields : int(listNumbers(e).size());
        QString t = QStringLiteral("%1 %2 separated by tabs")
                        .arg(fields)
                        .arg(rule_.wholeElements ? QStringLiteral("whole numbers") : QStringLiteral("numbers"));
        const std::span<const inputs::Range> ranges = ElementRanges(rule_);
        if (ranges.size() == 1) {
            t += u' ' + rangeText(ranges[0]);
        } else if (!ranges.empty()) {
            QStringList each;
            for (const inputs::Range& r : ranges)
                each << rangeText(r);
            t += QStringLiteral(", ") + each.mid(0, each.size() - 1).join(QStringLiteral(", ")) +
                 QStringLiteral(" and ") + each.last();
        }
        return t;
    }

    Taken take(const PreferenceEntry& e, const QStringView* value, bool malformed, Draws& random) const override {
        return taking<QList<double>>(
            e, value, malformed,
            [&](QStringView v, QList<double>& list) {
                if (v.size() > qsizetype(std::max(rule_.fields, 1)) * (kMaxNumberValue + 1))
                    return false;
                // An empty list reads as absent.
                if (v.isEmpty())
                    return true;
                std::optional<QList<double>> read = readList(e, rule_, v);
                if (!read)
                    return false;
                list = std::move(*read);
                // The ranges of a side's L*a*b* boxes hang on keys that may
                // come later in the file: they are kept with the other
                // domains.
                return !rangesWhenRead_ || ElementsInRanges(rule_, list);
            },
            [&](const QStringView* v, QList<double>& list) -> Taken {
                const bool given = v && !v->isEmpty();
                std::optional<QList<double>> numbers;
                if (given)
                    numbers = std::move(list);
                if (!numbers && rule_.fallback == Fallback::Random0to255) {
                    numbers.emplace();
                    for (int i = 0; i < rule_.fields; ++i)
                        numbers->append(random.bounded(256));
                } else if (!numbers && rule_.fallback == Fallback::Values) {
                    numbers = rule_.values;
                }
                if (!numbers)
                    return {};
                assignNumbers(e, *numbers);
                // A list read whole and within its ranges is of its domain,
                // where its domain hangs on no other key.
                return {false, given && wholeWhenRead_ ? Known::Whole : Known::Nothing};
            });
    }

protected:
    // `rangesWhenRead`: the read holds the elements to their ranges;
    // `wholeWhenRead`: a list read whole is of its domain whatever the other
    // keys hold.
    ElementList(const PreferenceRule& rule, bool rangesWhenRead, bool wholeWhenRead)
        : Domain(rule), rangesWhenRead_(rangesWhenRead), wholeWhenRead_(wholeWhenRead) {}
    void takeReplacement(const PreferenceEntry& e) const override {
        QList<double> zeros(listNumbers(e).size(), 0.0);
        assignNumbers(e, rule_.fallback == Fallback::Values && rule_.values.size() == zeros.size() ? rule_.values
                                                                                                    : zeros);
    }

private:
    const bool rangesWhenRead_ = true, wholeWhenRead_ = true;
};

// The last L*a*b* / L*u*v* triplets of the RGB vs RGB sides and the Munsell
// window: within the ranges of their boxes, as the XYZ clipping and a side's
// menu choose them once every key is read.
class LabBoxesList final : public ElementList {
public:
    explicit LabBoxesList(const PreferenceRule& rule) : ElementList(rule, false, false) {}
};

// The Munsell notation: also its chroma no larger than the largest chroma
// of the hue family stored beside it.
class MunsellNotation final : public ElementList {
public:
    explicit MunsellNotation(const PreferenceRule& rule) : ElementList(rule, true, false) {}
    bool holds(const PreferenceEntry& e, Known known) const override {
        return ElementList::holds(e, known) && chromaInFamily(listNumbers(e));
    }
    // The notation's own replacement holds a chroma its family may not take
    // (the neutral family takes none): the family's largest.
    void bringInto(const PreferenceEntry& e) const override {
        ElementList::bringInto(e);
        if (holds(e, Known::Nothing))
            return;
        if (const std::optional<double> most = familyChroma()) {
            QList<double> hvc = listNumbers(e);
            if (hvc.size() == 3) {
                hvc[2] = *most;
                assignNumbers(e, hvc);
            }
        }
    }
    QString words(const PreferenceEntry& e) const override {
        QString t = ElementList::words(e);
        if (const std::optional<double> most = familyChroma())
            t += QStringLiteral(" (the chroma at most %1 for the hue family %2)")
                     .arg(numberText(*most), GlobalVariables::PrefMunsell_Hue);
        return t;
    }
};

// The custom space's primaries or white: together a space that the custom
// RGB space dialog takes (keepCustomSpaceToDomain brings them into it as a
// pair).
class CustomSpaceList final : public ElementList {
public:
    explicit CustomSpaceList(const PreferenceRule& rule) : ElementList(rule, true, false) {}
    bool holds(const PreferenceEntry&, Known) const override {
        return spaceWhole(GlobalVariables::Custom_primaries, GlobalVariables::Custom_Illuminant);
    }
    QString words(const PreferenceEntry&) const override {
        return QStringLiteral("the chromaticities of a space that the custom RGB space dialog takes");
    }
};

const PreferenceRule kNoRule;

std::unique_ptr<Domain> domainFor(const PreferenceEntry& e, const PreferenceRule* found) {
    const PreferenceRule& r = found ? *found : kNoRule;
    switch (e.kind) {
    case PrefKind::String:
        if (qstrcmp(e.key, "Custom_SpaceCode") == 0)
            return std::make_unique<SpaceCodeText>(r);
        if (!r.positions.empty())
            return std::make_unique<SettingsString>(r);
        if (r.captionList)
            return std::make_unique<CaptionsText>(r);
        if (!r.texts.isEmpty())
            return std::make_unique<MenuText>(r);
        return std::make_unique<FormText>(r);
    case PrefKind::StringElement:
        return std::make_unique<ElementText>(r);
    case PrefKind::Integer:
        if (r.ranged)
            return std::make_unique<IntegerRange>(r);
        return std::make_unique<IntegerMembers>(r);
    case PrefKind::Double:
        return std::make_unique<NumberDomain>(r);
    default:
        break;
    }
    if (r.chromaticities)
        return std::make_unique<CustomSpaceList>(r);
    if (r.chromaOfFamily)
        return std::make_unique<MunsellNotation>(r);
    if (r.labBoxes != LabBoxes::None)
        return std::make_unique<LabBoxesList>(r);
    return std::make_unique<ElementList>(r);
}

}  // namespace

// ---------------------------------------------------------------- Domain

void Domain::bringInto(const PreferenceEntry& e) const {
    if (takeFirstRun(e) && holds(e))
        return;
    takeReplacement(e);
}

bool Domain::takeFirstRun(const PreferenceEntry& e) const {
    const std::optional<QVariant> first = fixedFirstRunValue(e);
    if (first)
        assignVariant(e, *first);
    return first.has_value();
}

std::span<const Domain* const> DomainsInTableOrder() {
    // One domain for every entry of the table, made once for the run (both
    // the table and the rules are fixed).
    static const std::vector<std::unique_ptr<Domain>> owned = [] {
        std::vector<std::unique_ptr<Domain>> all;
        const auto rules = rulesInTableOrder();
        const auto table = GlobalVariables::PreferenceTable();
        for (size_t k = 0; k < table.size(); ++k)
            all.push_back(domainFor(table[k], rules[k]));
        return all;
    }();
    static const std::vector<const Domain*> byEntry = [] {
        std::vector<const Domain*> all;
        for (const std::unique_ptr<Domain>& d : owned)
            all.push_back(d.get());
        return all;
    }();
    return byEntry;
}

const Domain& DomainOf(const PreferenceEntry& e) {
    const auto table = GlobalVariables::PreferenceTable();
    Q_ASSERT(&e >= table.data() && &e < table.data() + table.size());
    return *DomainsInTableOrder()[static_cast<size_t>(&e - table.data())];
}

QString CustomSpaceFault(const tessara::Array<double, 2>& p, const tessara::Array<double, 1>& w) {
    const std::optional<space::Primaries> xy = primariesOf(p);
    if (!xy)
        return {};
    if (w.extent() != 3 || !std::isfinite(w(2)))
        return space::FaultOfPrimaries(*xy).text;
    return space::FaultOfSpace(*xy, w(0), w(1)).text;
}

void keepCustomSpaceToDomain(const PreferenceEntry& primaries, const PreferenceEntry& white,
                             const std::function<void(const PreferenceEntry&)>& dropped) {
    const auto& p = GlobalVariables::Custom_primaries;
    const auto& w = GlobalVariables::Custom_Illuminant;
    if (spaceWhole(p, w))
        return;
    const Domain& whiteDomain = DomainOf(white);
    const Domain& primariesDomain = DomainOf(primaries);
    // What is wrong on its own goes first.
    bool whiteTaken = false;
    if (!whiteAlone(w)) {
        dropped(white);
        whiteDomain.takeFirstRun(white);
        whiteTaken = true;
    }
    bool primariesTaken = false;
    if (!primariesAlone(p)) {
        dropped(primaries);
        primariesDomain.takeFirstRun(primaries);
        primariesTaken = true;
    }
    if (spaceWhole(p, w))
        return;
    // Each good on its own and not together: the white goes first, then the
    // primaries; the first-run pair is a whole space.
    if (!whiteTaken) {
        dropped(white);
        whiteDomain.takeFirstRun(white);
        if (spaceWhole(p, w))
            return;
    }
    if (!primariesTaken) {
        dropped(primaries);
        primariesDomain.takeFirstRun(primaries);
    }
}

void keepToDomains(std::span<const PreferenceEntry> table, std::vector<bool>& dropped,
                   const std::vector<Known>& known) {
    // The entries are found once for the run: the table is fixed.
    static const PreferenceEntry* const primaries = GlobalVariables::FindPreference(u"Custom_primaries");
    static const PreferenceEntry* const white = GlobalVariables::FindPreference(u"Custom_Illuminant");
    static const PreferenceEntry* const code = GlobalVariables::FindPreference(u"Custom_SpaceCode");
    auto mark = [&](const PreferenceEntry& e) { dropped[size_t(&e - table.data())] = true; };
    const auto domains = DomainsInTableOrder();
    for (size_t k = 0; k < table.size(); ++k) {
        const PreferenceEntry& e = table[k];
        if (&e == primaries || &e == white)
            continue;
        const Known read = known.empty() ? Known::Nothing : known[k];
        if (read == Known::Whole)
            continue;
        const Domain& domain = *domains[k];
        if (domain.holds(e, read))
            continue;
        mark(e);
        if (&e == code)
            takeFirstRunCustomSpace(table);
        else
            domain.bringInto(e);
    }
    keepCustomSpaceToDomain(*primaries, *white, mark);
    // The window layout is one: a list of it outside its domain gives the
    // first run's layout (none), not windows without their places.
    static const PreferenceEntry* const layout[] = {GlobalVariables::FindPreference(u"PrefOpenedWindows"),
                                                     GlobalVariables::FindPreference(u"PrefOpenWinLeft"),
                                                     GlobalVariables::FindPreference(u"PrefOpenWinTop")};
    const bool whole = std::none_of(std::begin(layout), std::end(layout),
                                    [&](const PreferenceEntry* e) { return dropped[size_t(e - table.data())]; });
    if (!whole)
        for (const PreferenceEntry* e : layout)
            std::get<QString*>(e->target)->clear();
}

}  // namespace app::prefs
