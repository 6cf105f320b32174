// White points of the named illuminants for the 2 and 10 degree observers.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/white_points.h"

#include <algorithm>

namespace GlobalVariables {
namespace {

struct NamedWhite {
    QStringView name;
    double x2, z2, x10, z10;
};

// Xn and Zn as stored (Yn = 100). ACES and DCI P3 Th. have no 10 degree white.
constexpr NamedWhite kWhites[] = {
    {u"A", 109.8145327, 35.5491867, 111.1441246, 35.1969024},
    {u"B", 99.0644734, 85.2265943, 99.2019797, 84.3503375},
    {u"C", 98.039826, 118.1046698, 97.2933687, 116.1390173},
    {u"D50", 96.4238927, 82.5264758, 96.7219672, 81.4298143},
    {u"D55", 95.682, 92.149, 95.799, 90.926},
    {u"D60", 95.2272304, 100.8068364, 95.2098121, 99.5513466},
    {u"D65", 95.0499505, 108.8830888, 94.809, 107.307},
    {u"D75", 94.9679497, 122.6372264, 94.4158325, 120.6446193},
    {u"D93", 95.2952113, 141.2905319, 94.3105741, 138.6905526},
    {u"E", 100, 100, 100, 100},
    {u"F2", 99.186, 67.393, 103.279, 69.027},
    {u"F7", 95.041, 108.747, 95.792, 107.686},
    {u"F11", 100.962, 64.35, 103.863, 65.607},
    {u"ACES", 95.264607457, 100.88251844, 0, 0},
    {u"DCI P3 Th.", 89.4586894587, 95.4415954416, 0, 0},
};

// The measured and transfer whites, named like the fixed ones.
enum class Measured { None, Emi, Amb, Amb1, Amb2 };
struct MeasuredWhite {
    QStringView name;
    Measured which;
};
constexpr MeasuredWhite kMeasured[] = {
    {u"Emi", Measured::Emi}, {u"Amb", Measured::Amb}, {u"Amb-1", Measured::Amb1}, {u"Amb-2", Measured::Amb2}};

constexpr int kLongestName = 10;  // "DCI P3 Th."

char16_t foldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Equality ignoring letter case of a name folded to ASCII capitals and one
// as listed.
bool sameFolded(const char16_t* folded, qsizetype n, QStringView listed) {
    if (listed.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (folded[i] != foldAscii(listed[i].unicode())) return false;
    return true;
}

struct Lookup {
    const NamedWhite* fixed = nullptr;
    Measured measured = Measured::None;
};

// The white a name selects, ignoring letter case. Names of plain ASCII
// letters (every name the program passes) are folded once and compared
// without allocating; others go through the general case-insensitive
// comparison.
Lookup find(QStringView name) {
    Lookup r;
    const qsizetype n = name.size();
    if (n == 0 || n > kLongestName) return r;
    char16_t folded[kLongestName];
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name[i].unicode();
        ascii = ascii && c < 0x80;
        folded[i] = foldAscii(c);
    }
    for (const NamedWhite& w : kWhites)
        if (ascii ? sameFolded(folded, n, w.name) : name.compare(w.name, Qt::CaseInsensitive) == 0) {
            r.fixed = &w;
            return r;
        }
    for (const MeasuredWhite& m : kMeasured)
        if (ascii ? sameFolded(folded, n, m.name) : name.compare(m.name, Qt::CaseInsensitive) == 0) {
            r.measured = m.which;
            return r;
        }
    return r;
}

// find() through the last names this thread looked up: the conversions ask
// for a few whites call after call (a window's two illuminants, its
// reference and D50), and comparing the name with those kept costs less than
// seeking it in the lists. What is kept is the entry a name selects, not its
// values (the measured whites change).
Lookup findLast(QStringView name) {
    struct Last {
        char16_t name[kLongestName];
        qsizetype size = -1;
        Lookup found;
    };
    constexpr int kKept = 4;
    thread_local Last last[kKept];
    thread_local int next = 0;
    const qsizetype n = name.size();
    const char16_t* s = name.utf16();
    for (const Last& l : last) {
        if (n != l.size) continue;
        // By hand: for names this short a library comparison costs more
        // than the comparison itself.
        qsizetype i = 0;
        while (i < n && s[i] == l.name[i])
            ++i;
        if (i == n)
            return l.found;
    }
    const Lookup r = find(name);
    if (n <= kLongestName) {
        Last& l = last[next];
        next = (next + 1) % kKept;
        std::copy(s, s + n, l.name);
        l.size = n;
        l.found = r;
    }
    return r;
}

}  // namespace

void XnYnZn(QStringView illuminant, int observer, double& Xn, double& Zn) {
    const bool two = observer == 2;
    const Lookup w = findLast(illuminant);
    if (w.fixed) {
        Xn = two ? w.fixed->x2 : w.fixed->x10;
        Zn = two ? w.fixed->z2 : w.fixed->z10;
        return;
    }
    // The measured and transfer whites, stored scaled to Y = 100.
    switch (w.measured) {
    case Measured::Emi: {
        const auto& wp = two ? XYZcustomWP2 : XYZcustomWP10;
        Xn = wp(0);
        Zn = wp(2);
        break;
    }
    case Measured::Amb: {
        const auto& wp = two ? XYZw2_AmbTransfer : XYZw10_AmbTransfer;
        Xn = wp(0);
        Zn = wp(2);
        break;
    }
    case Measured::Amb1:
    case Measured::Amb2: {
        const auto& wp = two ? Ambient_XYZwhite2 : Ambient_XYZwhite10;
        const int row = w.measured == Measured::Amb1 ? 0 : 1;
        Xn = wp(row, 0);
        Zn = wp(row, 2);
        break;
    }
    case Measured::None:
        Xn = 100;
        Zn = 100;
        break;
    }
}

bool XnYnZnFixed(QStringView illuminant, int observer, double& Xn, double& Zn) {
    XnYnZn(illuminant, observer, Xn, Zn);
    return findLast(illuminant).fixed != nullptr;
}

}  // namespace GlobalVariables
