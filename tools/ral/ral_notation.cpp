#include "tools/ral/ral_notation.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"

#include <algorithm>

namespace GV = GlobalVariables;

namespace ral {

namespace {

const QString kSlash = QStringLiteral("  /  ");

// `out` becomes the whole number `v` under "#", with "0"s in front up to
// `width` characters, written into its own room.
void setPadded(QString& out, double v, qsizetype width, QChar separator) {
    out.reserve(8);
    text::AppendFormat(out, v, u"#", separator);
    if (out.size() < width)
        out.insert(0, QString(width - out.size(), u'0'));
}

}  // namespace

Parts NotationParts(double L, double C, double h) {
    const QChar separator = text::DecimalSeparator();
    Parts p;
    setPadded(p[1], L, 2, separator);
    setPadded(p[2], C, 2, separator);
    // The neutral test reads the chroma as the mask rounded it, so a chroma
    // part of "00" always comes with the hue part "000": the text of a whole
    // number under "#" reads zero when it holds no digit from 1 to 9 ("0",
    // and the texts of values that are not numbers).
    const bool neutral = std::none_of(p[2].cbegin(), p[2].cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (neutral)
        p[0] = QStringLiteral("000");
    else
        setPadded(p[0], h, 3, separator);
    return p;
}

QString JoinNotation(const Parts& parts) {
    QString t;
    t.reserve(parts[0].size() + parts[1].size() + parts[2].size() + 2);
    t += parts[0];
    t += u'-';
    t += parts[1];
    t += u'-';
    t += parts[2];
    return t;
}

QString Lab2RAL(const std::array<double, 3>& lab, Parts& parts) {
    const std::array<double, 3> in = lab;  // `lab` may be LabVector itself
    for (int k = 0; k < 3; ++k)
        GV::LabVector(k) = in[static_cast<size_t>(k)];
    GV::Lab2LCh();
    parts = NotationParts(GV::LCHabVector(0), GV::LCHabVector(1), GV::LCHabVector(2));
    return JoinNotation(parts);
}

ResultTexts ResultTextsOf(double L, double a, double b) {
    ResultTexts t;
    t.lab = text::Format(L, u"-#.00") + kSlash + text::Format(a, u"-#.00") + kSlash + text::Format(b, u"-#.00");
    GV::LabVector(0) = L;
    GV::LabVector(1) = a;
    GV::LabVector(2) = b;
    GV::Lab2LCh();
    const double l = GV::LCHabVector(0), c = GV::LCHabVector(1), h = GV::LCHabVector(2);
    t.lch = text::Format(l, u"-#.00") + kSlash + text::Format(c, u"-#.00") + kSlash + text::Format(h, u"-#.00");
    const Parts p = NotationParts(l, c, h);
    t.notation = p[0] + QStringLiteral("   ") + p[1] + QStringLiteral("   ") + p[2];
    return t;
}

}  // namespace ral
