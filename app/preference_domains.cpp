#include "app/preference_domains.h"

#include "app/preference_values.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"
#include "tools/custom_space/space_domain.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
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

// What a property outside its domain takes when its first-run value does
// not bring it back: the empty text, an index's replacement, a list's
// fallback; a number keeps its start value 0 and a list its zeros only where
// the key has no first-run value and no fallback of its own.
void takeDomainFallback(const PreferenceEntry& e, const PreferenceRule& rule) {
    switch (e.kind) {
    case PrefKind::String:
        *std::get<QString*>(e.target) = rule.replacement;
        return;
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        (*ref.array)(ref.index).clear();
        return;
    }
    case PrefKind::Integer:
        *std::get<int*>(e.target) = rule.ranged                                           ? rule.invalidValue
                                    : rule.members.isEmpty() || rule.members.contains(0) ? 0
                                                                                         : rule.members.first();
        return;
    case PrefKind::Double:
        *std::get<double*>(e.target) = rule.rangedNumber && !rule.zeroToo ? rule.low : 0;
        return;
    default: {
        QList<double> zeros(listNumbers(e).size(), 0.0);
        assignNumbers(e, rule.fallback == Fallback::Values && rule.values.size() == zeros.size() ? rule.values
                                                                                                  : zeros);
    }
    }
}

}  // namespace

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

bool inDomain(const PreferenceEntry& e, const PreferenceRule& rule) { return inDomain(e, rule, Known::Nothing); }

bool inDomain(const PreferenceEntry& e, const PreferenceRule& rule, Known known) {
    switch (e.kind) {
    case PrefKind::String: {
        const QString& s = *std::get<QString*>(e.target);
        if (&s == &GlobalVariables::Custom_SpaceCode && !space::SpaceCodeInTables(s))
            return false;
        if (rule.length > 0 && !s.isEmpty() && s.size() != rule.length)
            return false;
        return writableText(s) && (known == Known::Form || textOfForm(s, rule.form)) &&
               positionsInLists(s, rule.positions) && TextAllowed(rule, s);
    }
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        return writableText((*ref.array)(ref.index));
    }
    case PrefKind::Integer: {
        const int n = *std::get<int*>(e.target);
        return (!rule.ranged || (n >= rule.min && n <= rule.max)) &&
               (rule.members.isEmpty() || rule.members.contains(n));
    }
    case PrefKind::Double: {
        const double v = *std::get<double*>(e.target);
        return std::isfinite(v) &&
               (!rule.rangedNumber || (v >= rule.low && v <= rule.high) || (rule.zeroToo && v == 0));
    }
    default:
        break;
    }
    if (rule.chromaticities) {
        const auto& p = GlobalVariables::Custom_primaries;
        const auto& w = GlobalVariables::Custom_Illuminant;
        return spaceWhole(p, w);
    }
    const QList<double> all = listNumbers(e);
    return std::all_of(all.begin(), all.end(), [](double v) { return std::isfinite(v); }) &&
           ElementsInRanges(rule, all) && (!rule.chromaOfFamily || chromaInFamily(all));
}

bool takeFirstRunValue(const PreferenceEntry& e) {
    const std::optional<QVariant> first = fixedFirstRunValue(e);
    if (first)
        assignVariant(e, *first);
    return first.has_value();
}

bool usableValue(const PreferenceEntry& e, const PreferenceRule& rule, const QString& value, ReadNumbers& read) {
    switch (e.kind) {
    case PrefKind::String:
        return value.size() <= kMaxTextValue && textOfForm(value, rule.form);
    case PrefKind::StringElement:
        return value.size() <= kMaxTextValue;
    case PrefKind::Integer:
        read.integer = integerValue(value);
        return read.integer.has_value();
    case PrefKind::Double:
        if (value.size() > kMaxNumberValue)
            return false;
        read.number = numberValue(value);
        return read.number.has_value();
    default:
        if (value.size() > qsizetype(std::max(rule.fields, 1)) * (kMaxNumberValue + 1))
            return false;
        // An empty list reads as absent.
        if (value.isEmpty())
            return true;
        read.list = readList(e, rule, value);
        // The ranges of a side's L*a*b* boxes hang on keys that may come
        // later in the file: they are kept with the other domains.
        return read.list && (rule.labSide != LabSide::None || ElementsInRanges(rule, *read.list));
    }
}

void bringIntoDomain(const PreferenceEntry& e, const PreferenceRule& rule) {
    if (takeFirstRunValue(e) && inDomain(e, rule))
        return;
    if (e.kind == PrefKind::String && checkPositions(*std::get<QString*>(e.target), rule.positions) &&
        inDomain(e, rule))
        return;
    takeDomainFallback(e, rule);
    // The notation's own replacement holds a chroma its family may not take
    // (the neutral family takes none): the family's largest.
    if (rule.chromaOfFamily && !inDomain(e, rule))
        if (const std::optional<double> most = familyChroma()) {
            QList<double> hvc = listNumbers(e);
            if (hvc.size() == 3) {
                hvc[2] = *most;
                assignNumbers(e, hvc);
            }
        }
}

QString CustomSpaceFault() {
    const auto& p = GlobalVariables::Custom_primaries;
    const auto& w = GlobalVariables::Custom_Illuminant;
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
    // What is wrong on its own goes first.
    bool whiteTaken = false;
    if (!whiteAlone(w)) {
        dropped(white);
        takeFirstRunValue(white);
        whiteTaken = true;
    }
    bool primariesTaken = false;
    if (!primariesAlone(p)) {
        dropped(primaries);
        takeFirstRunValue(primaries);
        primariesTaken = true;
    }
    if (spaceWhole(p, w))
        return;
    // Each good on its own and not together: the white goes first, then the
    // primaries; the first-run pair is a whole space.
    if (!whiteTaken) {
        dropped(white);
        takeFirstRunValue(white);
        if (spaceWhole(p, w))
            return;
    }
    if (!primariesTaken) {
        dropped(primaries);
        takeFirstRunValue(primaries);
    }
}

namespace {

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

}  // namespace

QString DomainText(const PreferenceEntry& e, const PreferenceRule& rule) {
    switch (e.kind) {
    case PrefKind::String:
    case PrefKind::StringElement: {
        if (&e == GlobalVariables::FindPreference(u"Custom_SpaceCode"))
            return QStringLiteral("a code of 8 characters that addresses the space tables");
        if (!rule.positions.empty()) {
            const PositionField& last = rule.positions.back();
            return QStringLiteral("up to %1 digits, each position one of its list").arg(last.start - 1 + last.width);
        }
        if (rule.form == TextForm::WindowList)
            return QStringLiteral("names of the program's windows, each after a comma");
        if (rule.form == TextForm::Calibration)
            return QStringLiteral("a calibration as the i1Display Pro lists it: its name and \" (Internal)\", or "
                                  "\"(EDR \" with its technology's number and \")\" after the technology");
        if (rule.form == TextForm::PositionList)
            return QStringLiteral("window positions from %1 to %2, each after a comma")
                .arg(kLeastPosition)
                .arg(kMostPosition);
        if (rule.captionList)
            return QStringLiteral("the captions %1, each at most once, separated by tabs")
                .arg(quotedList(rule.texts));
        if (!rule.texts.isEmpty())
            return QStringLiteral("one of %1").arg(quotedList(rule.texts)) +
                   (rule.prefix.isEmpty() ? QString()
                                          : QStringLiteral(", or a text that begins with \"%1\"").arg(rule.prefix)) +
                   (rule.holding.isEmpty() ? QString()
                                           : QStringLiteral(", or a text that holds \"%1\"").arg(rule.holding));
        return QStringLiteral("a text of at most %1 characters").arg(kMaxTextValue);
    }
    case PrefKind::Integer: {
        if (!rule.members.isEmpty()) {
            QStringList values;
            for (const int v : rule.members)
                values << QString::number(v);
            return QStringLiteral("one of ") + values.join(QStringLiteral(", "));
        }
        if (rule.ranged)
            return QStringLiteral("a whole number from %1 to %2").arg(rule.min).arg(rule.max);
        return QStringLiteral("a whole number");
    }
    case PrefKind::Double:
        if (rule.rangedNumber)
            return (rule.zeroToo ? QStringLiteral("0 or ") : QString()) +
                   QStringLiteral("a number from %1 to %2").arg(numberText(rule.low), numberText(rule.high));
        return QStringLiteral("a number");
    default:
        break;
    }
    if (rule.chromaticities)
        return QStringLiteral("the chromaticities of a space that the custom RGB space dialog takes");
    const int fields = rule.fields > 0 ? rule.fields : int(listNumbers(e).size());
    QString t = QStringLiteral("%1 %2 separated by tabs")
                    .arg(fields)
                    .arg(rule.wholeElements ? QStringLiteral("whole numbers") : QStringLiteral("numbers"));
    const std::span<const inputs::Range> ranges = ElementRanges(rule);
    if (ranges.size() == 1) {
        t += u' ' + rangeText(ranges[0]);
    } else if (!ranges.empty()) {
        QStringList each;
        for (const inputs::Range& r : ranges)
            each << rangeText(r);
        t += QStringLiteral(", ") + each.mid(0, each.size() - 1).join(QStringLiteral(", ")) +
             QStringLiteral(" and ") + each.last();
    }
    if (rule.chromaOfFamily)
        if (const std::optional<double> most = familyChroma())
            t += QStringLiteral(" (the chroma at most %1 for the hue family %2)")
                     .arg(numberText(*most), GlobalVariables::PrefMunsell_Hue);
    return t;
}

bool listKnownWhenRead(const PreferenceRule& rule) {
    return rule.layout != ListLayout::None && !rule.chromaticities && !rule.chromaOfFamily &&
           rule.labSide == LabSide::None;
}

void keepToDomains(std::span<const PreferenceEntry> table, std::vector<bool>& dropped,
                   const std::vector<Known>& known) {
    // The entries are found once for the run: the table is fixed.
    static const PreferenceEntry* const primaries = GlobalVariables::FindPreference(u"Custom_primaries");
    static const PreferenceEntry* const white = GlobalVariables::FindPreference(u"Custom_Illuminant");
    static const PreferenceEntry* const code = GlobalVariables::FindPreference(u"Custom_SpaceCode");
    auto mark = [&](const PreferenceEntry& e) { dropped[size_t(&e - table.data())] = true; };
    const auto rules = rulesInTableOrder();
    for (size_t k = 0; k < table.size(); ++k) {
        const PreferenceEntry& e = table[k];
        if (&e == primaries || &e == white)
            continue;
        const Known read = known.empty() ? Known::Nothing : known[k];
        if (read == Known::Whole)
            continue;
        const PreferenceRule& rule = *rules[k];
        if (inDomain(e, rule, read))
            continue;
        mark(e);
        if (&e == code)
            takeFirstRunCustomSpace(table);
        else
            bringIntoDomain(e, rule);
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
