#include "tools/ral/ral_notation.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"

namespace GV = GlobalVariables;

namespace ral {

namespace {

// One "0" in front of a text shorter than two characters.
QString atLeastTwo(QString t) {
    if (t.size() < 2)
        t.prepend(QLatin1Char('0'));
    return t;
}

const QString kSlash = QStringLiteral("  /  ");

}  // namespace

Parts NotationParts(double L, double C, double h) {
    Parts p;
    p[1] = atLeastTwo(text::Format(L, u"#"));
    const QString chroma = text::Format(C, u"#");
    p[2] = atLeastTwo(chroma);
    // The neutral test reads the chroma as the mask rounded it, so a chroma
    // part of "00" always comes with the hue part "000".
    if (text::Val(chroma) == 0.0) {
        p[0] = QStringLiteral("000");
    } else {
        QString hue = text::Format(h, u"#");
        while (hue.size() < 3)
            hue.prepend(QLatin1Char('0'));
        p[0] = hue;
    }
    return p;
}

QString JoinNotation(const Parts& parts) {
    return parts[0] + QLatin1Char('-') + parts[1] + QLatin1Char('-') + parts[2];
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
