/*
 * Turns the start of a text field into a double in two stages. After blanks and tabs,
 * ReadShortDecimal tries the field; what it refuses goes to ReadLongNumber, which copies the
 * longest numeric prefix as plain ASCII for std::from_chars. A result of 0 does not tell a written
 * zero from a missing number, so HasFileNumber answers that separately by the same prefix rule.
 */
#include "io/import/file_number.h"

#include "colour/text_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace io {

namespace {

// Every other number, from `i` on: long digit runs, exponents, numbers
// beyond the double range. Kept out of line so that the common case stays
// small.
[[gnu::noinline]] double ReadLongNumber(QStringView t, qsizetype i, QChar sep, QChar sep2) {
    const qsizetype n = t.size();
    // The digits are copied into a small buffer for from_chars; a field with
    // an absurd number of digits takes the heap.
    std::string heap;
    char stack[96];
    qsizetype len = 0;
    const auto put = [&](char c) {
        if (len < qsizetype(sizeof stack)) {
            stack[len++] = c;
            return;
        }
        // The 97th character moves the number to the heap: the 96 on the stack are copied once,
        // and from then on `len` equals heap.size(). An empty heap means that the stack holds the
        // number.
        if (heap.empty()) heap.assign(stack, size_t(len));
        heap.push_back(c);
        ++len;
    };

    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        // A plus is skipped but not copied, since from_chars rejects a leading '+'.
        if (t[i] == u'-') put('-');
        ++i;
    }
    bool digits = false;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
        put(char(t[i].unicode()));
        ++i;
        digits = true;
    }
    if (i < n && (t[i] == sep || t[i] == sep2)) {
        ++i;
        bool frac = false;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            // from_chars knows only '.', whichever separator the field uses. It is written with
            // the first decimal, so "5," gives "5" and ",5" gives ".5".
            if (!frac) put('.');
            put(char(t[i].unicode()));
            ++i;
            frac = true;
        }
        digits = digits || frac;
    }
    if (!digits) return 0.0;
    if (i + 1 < n && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        const qsizetype mark = len;
        const bool heapBefore = !heap.empty();
        put('e');
        if (j < n && (t[j] == u'-' || t[j] == u'+')) {
            put(char(t[j].unicode()));
            ++j;
        }
        bool expDigits = false;
        while (j < n && t[j] >= u'0' && t[j] <= u'9') {
            put(char(t[j].unicode()));
            ++j;
            expDigits = true;
        }
        if (!expDigits) {  // "2e" or "2e+" : the exponent is not part of the number
            // Back to the mantissa: "2e+x" shrinks from "2e+" to "2". A heap first used within the
            // exponent is cleared, because the stack still holds the first `mark` characters.
            len = mark;
            if (!heap.empty()) {
                if (heapBefore) heap.resize(size_t(mark));
                else heap.clear();
            }
        }
    }
    const char* first = heap.empty() ? stack : heap.data();
    const char* last = first + len;
    double v = 0.0;
    const auto res = std::from_chars(first, last, v);
    // from_chars leaves `v` unchanged here, so the result is chosen by hand.
    if (res.ec == std::errc::result_out_of_range) {
        const std::string_view s(first, size_t(len));
        const auto e = s.find('e');
        const bool tiny = e != std::string_view::npos && s.find('-', e) != std::string_view::npos;
        const bool negative = s.front() == '-';
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return v;
}

}  // namespace

double ReadFileNumber(QStringView t, QChar sep) { return ReadFileNumber(t, sep, sep); }

double ReadFileNumber(QStringView t, QChar sep, QChar sep2) {
    const char16_t* p = t.utf16();
    const char16_t* const end = p + t.size();
    while (p < end && (*p == u' ' || *p == u'\t')) ++p;
    double quick = 0.0;
    if (file_number_detail::ReadShortDecimal(p, end, char16_t(sep.unicode()), char16_t(sep2.unicode()), quick))
        return quick;
    // ReadShortDecimal advanced its own copy of `p`, so this one still stands at the sign or first
    // digit.
    return ReadLongNumber(t, p - t.utf16(), sep, sep2);
}

namespace file_number_detail {

double ReadOtherFileNumber(QStringView t, QChar sep, QChar sep2, bool& present) {
    present = HasFileNumber(t, sep, sep2);
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
    return ReadLongNumber(t, i, sep, sep2);
}

}  // namespace file_number_detail

bool HasFileNumber(QStringView t, QChar sep, QChar sep2) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && (t[i] == u' ' || t[i] == u'\t')) ++i;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
    const auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    // A separator counts only with a digit after it: "-.5" is a number, "-." is not, and "5."
    // passes by its leading digit.
    return digit(i) || (i < n && (t[i] == sep || t[i] == sep2) && digit(i + 1));
}

bool SystemUsesDecimalComma() { return text::DecimalSeparator() == u','; }

}  // namespace io
