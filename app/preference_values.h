#pragma once
// The value text of each preference, both ways: the text the writer puts
// between a key's quotes, and the properties a value read sets. Numbers read
// strictly: an Integer is an optional minus and decimal digits that fit the
// type, a number is a decimal one with a full stop and an optional exponent,
// finite; anything else (blanks, a comma, a hexadecimal or empty text,
// trailing characters) is no number of its kind.

#include "app/preference_rules.h"
#include "colour/preference_table.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <span>

namespace app::prefs {

using GlobalVariables::PreferenceEntry;

inline const QString kTab = QStringLiteral("\t");

// The longest value a key of each kind takes: a text (a folder, a note, a
// settings string) 64 Ki characters, a number 64, a list 64 a field. A
// longer value is no value the program writes; it is dropped on reading.
inline constexpr qsizetype kMaxTextValue = 64 * 1024;
inline constexpr qsizetype kMaxNumberValue = 64;

// The rule of a table entry (an empty rule for a key without one).
const PreferenceRule& ruleOf(const PreferenceEntry& e);
// The rules of the table's entries, in table order, as ruleOf gives them.
std::span<const PreferenceRule* const> rulesInTableOrder();

// Plain decimal notation with a full stop, as few digits as read back the
// same double; an exponent only for very large or very small magnitudes.
QString numberText(double v);
// An Integer value text, or nothing; a number value text, or nothing.
std::optional<int> integerValue(QStringView t);
std::optional<double> numberValue(QStringView t);

// The first-run value of a preference where it has a fixed one (not drawn
// at random, not "keeps its start value").
std::optional<QVariant> fixedFirstRunValue(const PreferenceEntry& e);
// Every element of a list preference in index order (a matrix row by row).
QList<double> listNumbers(const PreferenceEntry& e);
// A text the writer writes as it is and the reader gives back whole.
bool writableText(const QString& text);
// The value text of the property as it holds it (see valueText's notes).
QString valueText(const PreferenceEntry& e);

// Sets a list preference from numbers in index order (a matrix row by row).
void assignNumbers(const PreferenceEntry& e, const QList<double>& values);
// Sets a preference from its first-run kind of value.
void assignVariant(const PreferenceEntry& e, const QVariant& v);
// A list value read through its layout: the numbers to assign (z recomputed
// as (1 - x) - y), or nothing when the field count is wrong or a field is no
// number of the list's kind.
std::optional<QList<double>> readList(const PreferenceEntry& e, const PreferenceRule& rule, QStringView value);

}  // namespace app::prefs
