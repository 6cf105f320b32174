#pragma once
// The texts a failed spectrophotometer call shows, written once for every
// tool that measures: the error-code tail of a message, the failed trigger,
// the i1Pro 3's second line for its head and USB codes, and the filter word
// the reports give an instrument code.

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace instruments {

// Whether `code` is one of `codes`, as the instrument codes are compared.
bool IsAnyOf(const QString& code, std::initializer_list<const char*> codes);

// " (Error code: <n>)." — the end of every message about a failed call.
QString ErrorCodeText(int64_t code);

// "Cannot initiate the i1Pro 3 measurement (Error code: <n>)." or, for the
// i1Pro and i1Pro 2, "Cannot initiate the i1Pro/i1Pro 2 measurement ...":
// the text of a failed trigger.
QString InitiateFailureText(bool pro3, int64_t code);

// The failed trigger of an ambient-light reading: on the i1Pro 3 (`pro3`)
// code 23 is the ambient head missing or not locked, "The AMBIENT HEAD is
// either NOT INSTALLED or NOT LOCKED; please fix before redoing the
// measurement (Error code: 23)."; every other code, and every code of the
// other families, is told by `otherwise`, the window's own text.
QString AmbientTriggerFailureText(bool pro3, int64_t code, const QString& otherwise);

// The i1Pro 3's explanation of a trigger or calibration code: 21 the
// standard head, 22 the polariser head, 23 the ambient head (only where
// `ambientHead`: the roads that measure light), 52 USB communication, 53 USB
// power; empty for every other code.
QString Pro3TriggerLine(int64_t code, bool ambientHead = false);

// "Cannot trigger the <model> (Error code: <n>)." with Pro3TriggerLine on a
// line of its own where there is one.
QString Pro3TriggerText(const QString& model, int64_t code, bool ambientHead = false);

// Whether an instrument code's reports give a filter: the DorAve and the
// i1Pro / i1Pro 2 codes (with or without "NoAmb").
bool HasFilterWord(const QString& code);

// The filter word of a filter code: DorAve "0" "Unknown", "1" "no", "2"
// "UVcut"; i1Pro and i1Pro 2 "0" "no", "1" "UVcut"; empty otherwise.
QString FilterWord(const QString& code, const QString& filter);

}  // namespace instruments
