#include "app/preference_domains.h"

#include "app/preference_values.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "tools/custom_space/space_domain.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace app::prefs {

using GlobalVariables::FirstRunRule;
using GlobalVariables::PrefKind;
using GlobalVariables::StringElementRef;
namespace space = tools::custom_space;

namespace {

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
        *std::get<double*>(e.target) = rule.rangedNumber ? rule.low : 0;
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

bool inDomain(const PreferenceEntry& e, const PreferenceRule& rule) {
    switch (e.kind) {
    case PrefKind::String: {
        const QString& s = *std::get<QString*>(e.target);
        if (&s == &GlobalVariables::Custom_SpaceCode && !space::SpaceCodeInTables(s))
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
    case PrefKind::Double: {
        const double v = *std::get<double*>(e.target);
        return std::isfinite(v) && (!rule.rangedNumber || (v >= rule.low && v <= rule.high));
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
           ElementsInRanges(rule, all);
}

bool takeFirstRunValue(const PreferenceEntry& e) {
    const std::optional<QVariant> first = fixedFirstRunValue(e);
    if (first)
        assignVariant(e, *first);
    return first.has_value();
}

bool usableValue(const PreferenceEntry& e, const PreferenceRule& rule, const QString& value) {
    switch (e.kind) {
    case PrefKind::String:
        return value.size() <= kMaxTextValue && textOfForm(value, rule.form);
    case PrefKind::StringElement:
        return value.size() <= kMaxTextValue;
    case PrefKind::Integer:
        return integerValue(value).has_value();
    case PrefKind::Double:
        return value.size() <= kMaxNumberValue && numberValue(value).has_value();
    default:
        if (value.size() > qsizetype(std::max(rule.fields, 1)) * (kMaxNumberValue + 1))
            return false;
        // An empty list reads as absent.
        if (value.isEmpty())
            return true;
        const std::optional<QList<double>> numbers = readList(e, rule, value);
        return numbers && ElementsInRanges(rule, *numbers);
    }
}

void bringIntoDomain(const PreferenceEntry& e, const PreferenceRule& rule) {
    if (takeFirstRunValue(e) && inDomain(e, rule))
        return;
    if (e.kind == PrefKind::String && checkPositions(*std::get<QString*>(e.target), rule.positions) &&
        inDomain(e, rule))
        return;
    takeDomainFallback(e, rule);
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

void keepToDomains(std::span<const PreferenceEntry> table, std::vector<bool>& dropped) {
    const PreferenceEntry* primaries = GlobalVariables::FindPreference(u"Custom_primaries");
    const PreferenceEntry* white = GlobalVariables::FindPreference(u"Custom_Illuminant");
    const PreferenceEntry* code = GlobalVariables::FindPreference(u"Custom_SpaceCode");
    auto mark = [&](const PreferenceEntry& e) { dropped[size_t(&e - table.data())] = true; };
    for (const PreferenceEntry& e : table) {
        if (&e == primaries || &e == white)
            continue;
        const PreferenceRule& rule = ruleOf(e);
        if (inDomain(e, rule))
            continue;
        mark(e);
        if (&e == code)
            takeFirstRunCustomSpace(table);
        else
            bringIntoDomain(e, rule);
    }
    keepCustomSpaceToDomain(*primaries, *white, mark);
}

}  // namespace app::prefs
