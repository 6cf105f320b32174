#pragma once
// Scans of UTF-16 text for a few characters, sixteen characters a step where
// the processor has SSE2: the readers' passes over a file's text find the
// few characters that end a cell, a row or a run of plain text without a
// test and a branch for every character.

#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace io::text_scan {

// Characters looked at in one step.
inline constexpr std::ptrdiff_t kStep = 16;

#if defined(__SSE2__)
// One bit for each of the sixteen characters at `p` that is one of `chars`,
// the first character in the lowest bit.
template <std::size_t N>
inline unsigned MatchMask(const char16_t* p, const std::array<char16_t, N>& chars) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    __m128i ma = _mm_setzero_si128();
    __m128i mb = _mm_setzero_si128();
    for (const char16_t c : chars) {
        const __m128i v = _mm_set1_epi16(short(c));
        ma = _mm_or_si128(ma, _mm_cmpeq_epi16(a, v));
        mb = _mm_or_si128(mb, _mm_cmpeq_epi16(b, v));
    }
    // The lanes' all-ones or zero words packed to bytes, one bit a byte.
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(ma, mb)));
}
#endif

template <std::size_t N>
inline bool IsOneOf(char16_t c, const std::array<char16_t, N>& chars) {
    for (const char16_t x : chars)
        if (c == x) return true;
    return false;
}

// The first of `chars` from `p` on, `end` when there is none before it.
template <std::size_t N>
inline const char16_t* FindFirstOf(const char16_t* p, const char16_t* const end, const std::array<char16_t, N>& chars) {
#if defined(__SSE2__)
    while (end - p >= kStep) {
        if (const unsigned mask = MatchMask(p, chars)) return p + __builtin_ctz(mask);
        p += kStep;
    }
#endif
    while (p < end && !IsOneOf(*p, chars)) ++p;
    return p;
}

// The first character from `p` on that is `c` once `bits` are set in it,
// `end` when there is none before it: with `bits` 0x20, a letter `c` in
// either case ('E' and 'e' for 'e').
inline const char16_t* FindWithBits(const char16_t* p, const char16_t* const end, char16_t c, char16_t bits) {
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi16(short(c));
    const __m128i set = _mm_set1_epi16(short(bits));
    while (end - p >= kStep) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        const __m128i ma = _mm_cmpeq_epi16(_mm_or_si128(a, set), want);
        const __m128i mb = _mm_cmpeq_epi16(_mm_or_si128(b, set), want);
        if (const unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(ma, mb))))
            return p + __builtin_ctz(mask);
        p += kStep;
    }
#endif
    while (p < end && char16_t(*p | bits) != c) ++p;
    return p;
}

}  // namespace io::text_scan
