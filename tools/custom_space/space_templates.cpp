/*
 * Holds the built-in choices for a custom RGB space as constant tables and copies them into a
 * SpaceTemplates, with the user's saved space as the last row of each table. A space has no colour
 * numbers of its own, just row numbers into the white point, primaries and tone curve tables.
 * LoadSpaceDef does the copying and needs the globals of the saved space set beforehand; the list
 * builders then read names from the filled tables. The stored code of the saved space is cut into
 * two-character parts, which are brought into a table's range before they serve as rows. Cleaning
 * a typed name uses no table.
 */
#include "tools/custom_space/space_templates.h"

#include "colour/text_format.h"

namespace tools::custom_space {

namespace {

// The three numbers are positions in kWhites, kPrimaries and kGammas, so moving a row there
// changes the spaces that use it. sRGB holds 3, 12, 9: D65, the HDTV primaries and the sRGB curve.
struct SpaceRow {
    const char* name;
    int illuminant, primaries, gamma;
};

// The 24 template spaces with their white point, primaries and tone curve.
constexpr SpaceRow kSpaces[24] = {
    {"ACES AP0", 5, 0, 0},         {"Adobe (1998)", 3, 1, 2},       {"Apple RGB", 3, 18, 1},
    {"Best RGB", 2, 2, 2},         {"Beta RGB", 2, 3, 2},           {"Bruce RGB", 3, 4, 2},
    {"CIE RGB", 4, 5, 2},          {"ColorMatch", 2, 14, 1},        {"DCI P3 Theater", 6, 6, 3},
    {"Display P3", 3, 6, 9},       {"DonRGB4", 2, 7, 2},            {"eciRGB_v2", 2, 9, 4},
    {"Ekta Space PS5", 2, 10, 2},  {"Generic RGB", 3, 11, 1},       {"HDTV (HD-CIF)", 3, 12, 5},
    {"NTSC", 1, 13, 5},            {"PAL / SECAM", 3, 8, 5},        {"ProPhoto", 2, 15, 1},
    {"Rec. 2020 (UHDTV)", 3, 16, 6}, {"SGI", 3, 18, 7},             {"SMPTE-240M", 3, 17, 8},
    {"SMPTE-C", 3, 17, 5},         {"sRGB", 3, 12, 9},              {"Wide Gamut", 2, 19, 2},
};

// All three coordinates are loaded as they stand, so a changed x or y needs its z changed by hand.
// The z may differ from 1 - x - y in the last digit: the three of E add up to 0.999999999.
struct WhiteRow {
    const char* name;
    const char* description;
    double x, y, z;
};

// The seven named white points; z as written, not computed.
constexpr WhiteRow kWhites[7] = {
    {"A", "Tungsten or Incandescent, 2856 K", 0.447558152, 0.407558217, 0.144883631},
    {"C", "North Sky Daylight, 6774 K *", 0.310110811, 0.316311058, 0.373578131},
    {"D50", "Daylight, used for Color Rendering, 5000 K *", 0.345666841, 0.35848671, 0.295846448},
    {"D65", "New version of North Sky Daylight, 6504 K *", 0.312733195, 0.32901984, 0.358246965},
    {"E", "Uniform energy Illuminant, 5400 K *", 0.333333333, 0.333333333, 0.333333333},
    {"ACES", "ACES white point, 6000 K *", 0.32168, 0.33767, 0.34065},
    {"DCI P3 Th.", "DCI P3 Theater white point, 6300 K *", 0.314, 0.351, 0.335},
};

// Coordinate j of primary i is v[3 * i + j], so blue's y is v[7].
struct PrimariesRow {
    const char* name;
    double v[9];  // R x, y, z, G x, y, z, B x, y, z
};

// Coordinates may be negative or above 1: the blue of ACES AP0 has y = -0.077 and z = 1.0769, and
// its three still add up to 1.
constexpr PrimariesRow kPrimaries[20] = {
    {"ACES AP0", {0.7347, 0.2653, 0, 0, 1, 0, 0.0001, -0.077, 1.0769}},
    {"Adobe (1998)", {0.64, 0.33, 0.03, 0.21, 0.71, 0.08, 0.15, 0.06, 0.79}},
    {"BestRGB", {0.7347, 0.2653, 0, 0.215, 0.775, 0.01, 0.13, 0.035, 0.835}},
    {"Beta RGB", {0.6888, 0.3112, 0, 0.1986, 0.7551, 0.0463, 0.1265, 0.0352, 0.8383}},
    {"Bruce RGB", {0.64, 0.33, 0.03, 0.28, 0.65, 0.07, 0.15, 0.06, 0.79}},
    {"CIE RGB", {0.735, 0.265, 0, 0.274, 0.717, 0.009, 0.167, 0.009, 0.824}},
    {"DCI P3", {0.68, 0.32, 0, 0.265, 0.69, 0.045, 0.15, 0.06, 0.79}},
    {"DonRGB4", {0.696, 0.3, 0.004, 0.215, 0.765, 0.02, 0.13, 0.035, 0.835}},
    {"EBU 3213 / ITU", {0.64, 0.33, 0.03, 0.29, 0.6, 0.11, 0.15, 0.06, 0.79}},
    {"eciRGB_v2", {0.67, 0.33, 0, 0.21, 0.71, 0.08, 0.14, 0.08, 0.78}},
    {"Ekta Space PS5", {0.695, 0.305, 0, 0.26, 0.7, 0.04, 0.11, 0.005, 0.885}},
    {"Generic (P22)", {0.6295, 0.3407, 0.0298, 0.2949, 0.6055, 0.0996, 0.1551, 0.0762, 0.7687}},
    {"HDTV (ITU-R BT.709.5)", {0.64, 0.33, 0.03, 0.3, 0.6, 0.1, 0.15, 0.06, 0.79}},
    {"NTSC 1953", {0.67, 0.33, 0, 0.21, 0.71, 0.08, 0.14, 0.08, 0.78}},
    {"P22-EBU", {0.63, 0.34, 0.03, 0.295, 0.605, 0.1, 0.15, 0.075, 0.775}},
    {"ProPhoto", {0.7347, 0.2653, 0, 0.1596, 0.8404, 0, 0.0366, 0.0001, 0.9633}},
    {"Rec. 2020 (UHDTV)", {0.708, 0.292, 0, 0.17, 0.797, 0.033, 0.131, 0.046, 0.823}},
    {"SMPTE-C", {0.63, 0.34, 0.03, 0.31, 0.595, 0.095, 0.155, 0.07, 0.775}},
    {"Trinitron", {0.625, 0.34, 0.035, 0.28, 0.595, 0.125, 0.155, 0.07, 0.775}},
    {"700 / 525 / 450 nm", {0.7347, 0.2653, 0, 0.1152, 0.8264, 0.0584, 0.1566, 0.0177, 0.8257}},
};

struct GammaRow {
    const char* name;
    double p[5];  // offset, gamma, transition, slope, simple gamma
};

// The stored decimals, not the quotients they stand for.
constexpr GammaRow kGammas[10] = {
    {"linear 1.0", {0, 0, 0, 0, 1}},
    {"simple 1.8", {0, 0, 0, 0, 0.555555555555556}},
    {"simple 2.2", {0, 0, 0, 0, 0.454545454545455}},
    {"simple 2.6", {0, 0, 0, 0, 0.3846153846153846}},
    {"L* (L-star)", {0.16, 0.333333, 0.008856, 9.033, 0.4107412}},
    {"NTSC / PAL", {0.099, 0.45, 0.018, 4.5, 0.512820512820513}},
    {"Rec. 2020", {0.09929682680944, 0.45, 0.018053968510807, 4.5, 0.519236707715296}},
    {"SGI", {0, 0, 0, 0, 0.680272108843537}},
    {"SMPTE-240M", {0.1115, 0.45, 0.0228, 4, 0.520833333333333}},
    {"sRGB - IEC 61966-2-1", {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455}},
};

// The parameter is unsigned so that the bytes of a character outside ASCII compare as 128 or more
// and fail every range, whichever sign plain char has.
bool AllowedNameByte(unsigned char c) {
    return c == 32 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '(' ||
           c == ')' || c == '-' || c == '.' || c == '_';
}

}  // namespace

// In "99031209" the parts are 99, 3, 12 and 9. A part beyond the end of the code gives 0, which is
// a real row and not the custom one, so a short code selects the first row of a table.
int CodePart(const QString& code, int part) {
    return text::TruncToInt32(text::Val(QStringView(code).mid(2 * part, 2)));
}

// With a customRow of 7, a part of 3 stays 3, while 99, 12 and 7 itself all give 7.
int CodeRow(const QString& code, int part, int customRow) {
    const int n = CodePart(code, part);
    return n == 99 || n < 0 || n > customRow ? customRow : n;
}

// "22" gives row 22, sRGB; "24" and "99" both give 24.
int CodeSpaceRow(const QString& code) {
    const int n = CodePart(code, 0);
    return n < 0 || n > 23 ? 24 : n;
}

// Rows 0 to 23 must be filled before row 24, which may copy one of them. The tables need the
// bounds SpaceTemplates gives them, because the last rows are written at fixed positions.
void LoadSpaceDef(SpaceTemplates& t, int& primaryID, int& gammaID) {
    for (int r = 0; r < 24; ++r) {
        const SpaceRow& s = kSpaces[r];
        t.spaceStr(r) = QString::fromLatin1(s.name);
        t.spacePrimary(r) = s.primaries;
        t.space_illum(r) = s.illuminant;
        t.spaceGamma(r) = s.gamma;
    }
    // Row 24: the saved custom space, either a template taken whole or one
    // row of each component table.
    t.spaceStr(24) = GV::Custom_SpaceName;
    const QString& code = GV::Custom_SpaceCode;
    const int space = CodeSpaceRow(code);
    // A first part that names a template decides alone, and the other parts are ignored: "22"
    // takes 3, 12, 9 from the sRGB row. With "99031209" the same three rows come from the code's
    // own parts.
    if (space != 24) {
        t.space_illum(24) = t.space_illum(space);
        t.spacePrimary(24) = t.spacePrimary(space);
        t.spaceGamma(24) = t.spaceGamma(space);
    } else {
        // The upper bound of each table is its custom row, so "99999999" gives 7, 20 and 10. Only
        // row numbers are stored here, so those rows can be filled further down.
        t.space_illum(24) = CodeRow(code, 1, t.illuminIDStr.ubound(0));
        t.spacePrimary(24) = CodeRow(code, 2, t.primaryStr.ubound(0));
        t.spaceGamma(24) = CodeRow(code, 3, t.gammaStr.ubound(0));
    }

    for (GV::illuminantID = 0; GV::illuminantID < 7; ++GV::illuminantID) {
        const int r = GV::illuminantID;
        const WhiteRow& w = kWhites[r];
        t.illuminIDStr(r, 0) = QString::fromLatin1(w.name);
        t.illuminIDStr(r, 1) = QString::fromLatin1(w.description);
        t.illumin(r, 0) = w.x;
        t.illumin(r, 1) = w.y;
        t.illumin(r, 2) = w.z;
    }
    // The bound of the name table also indexes GV::illuminant, so both globals must keep the saved
    // white point in the same row.
    const int u = GV::illuminantIDStr.ubound(0);
    t.illuminIDStr(7, 0) = GV::illuminantIDStr(u, 0);
    t.illuminIDStr(7, 1) = GV::illuminantIDStr(u, 1);
    for (int k = 0; k < 3; ++k)
        t.illumin(7, k) = GV::illuminant(u, k);

    for (primaryID = 0; primaryID < 20; ++primaryID) {
        const PrimariesRow& p = kPrimaries[primaryID];
        t.primaryStr(primaryID) = QString::fromLatin1(p.name);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                t.primary(primaryID, i, j) = p.v[3 * i + j];
    }
    // One slot number, taken from GV::spaceIDStr, reads both GV::primaries and GV::gamma, so the
    // three must agree on their last slot. It is a position in the globals; the rows written here
    // are 20 and 10.
    const int c = GV::spaceIDStr.ubound(0);
    t.primaryStr(20) = QStringLiteral("Custom...");
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.primary(20, i, j) = static_cast<double>(GV::primaries(c, i, j));

    for (gammaID = 0; gammaID < 10; ++gammaID) {
        const GammaRow& g = kGammas[gammaID];
        t.gammaStr(gammaID) = QString::fromLatin1(g.name);
        for (int k = 0; k < 5; ++k)
            t.gammaParam(gammaID, k) = g.p[k];
    }
    t.gammaStr(10) = QStringLiteral("Custom...");
    for (int k = 0; k < 5; ++k)
        t.gammaParam(10, k) = GV::gamma(c, k);
}

// Stops before the custom row, whose own name is replaced by "Other..." at the same position, so a
// list index is still a table row.
QStringList IlluminantRows(const SpaceTemplates& t) {
    QStringList rows;
    for (int r = 0; r < t.illuminIDStr.ubound(0); ++r)
        rows << t.illuminIDStr(r, 0);
    rows << QStringLiteral("Other...");
    return rows;
}

// Runs through the last row, because LoadSpaceDef has already named it "Custom...".
QStringList PrimariesRows(const SpaceTemplates& t) {
    QStringList rows;
    for (int r = 0; r <= t.primaryStr.ubound(0); ++r)
        rows << t.primaryStr(r);
    return rows;
}

QStringList GammaRows(const SpaceTemplates& t) {
    QStringList rows;
    for (int r = 0; r <= t.gammaStr.ubound(0); ++r)
        rows << t.gammaStr(r);
    return rows;
}

// The saved space's own name is left out: index 24 shows a fixed text but still matches row 24.
// Index 25, "(none)", has no row in the tables, so it must be handled before any lookup.
QStringList TemplateRows(const SpaceTemplates& t) {
    QStringList rows;
    for (int r = 0; r < t.spaceStr.ubound(0); ++r)
        rows << t.spaceStr(r);
    rows << QStringLiteral("Saved Custom space") << QStringLiteral("(none)");
    return rows;
}

QStringList GammaDisplayRows() {
    return {QStringLiteral("Simple"), QStringLiteral("Detailed"), QStringLiteral("Simple and detailed")};
}

QString CleanSpaceName(const QString& typed) {
    const QByteArray bytes = typed.toUtf8();
    QByteArray result;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // The test looks at what has been kept, not at the position typed, so a blank after
        // dropped characters goes too: "! My" gives "My". Blanks between kept characters stay,
        // even several in a row.
        if (c == 32 && result.isEmpty())
            continue;  // leading blanks go
        if (AllowedNameByte(c))
            result.append(ch);
    }
    // Trimming comes after the filter because a dropped character can leave a blank at the end:
    // "My !" first becomes "My " and then "My".
    while (result.endsWith(' '))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("CustomRGB") : QString::fromLatin1(result);
}

}  // namespace tools::custom_space
