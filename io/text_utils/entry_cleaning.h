#pragma once
// Cleaning of numbers typed into entry boxes, and the decimal separator of
// the number locale.

#include <QString>

namespace GlobalVariables {

// The number locale's decimal separator, "," or ".".
QString DecSepCheck();

// Cleans `text` in place: drops what cannot belong to a number within
// [minimum, maximum], holds the value within them and rewrites it in the
// box's number format. Returns the 0-based caret offset for the cleaned
// text, or 99 when the caret is to stay where it was.
int Validate(QString& text, float minimum, float maximum, bool integerOnly);

// The digits of `text`; `carriageReturn` becomes true when the text held a
// carriage return (it is never set to false).
QString clean_PosInteger(const QString& text, bool& carriageReturn);

}  // namespace GlobalVariables
