// Fuzz target of the preferences file: the input is written as the user's
// "data8.zvp" and read as the start-up reads it (size, byte-order marks,
// line ends, invalid lines, keys and quoted values); every key must then hold
// a value of its domain, and what was read, written back as the next save
// would write it and read again, must give every key the same value and the
// same text. What was read is then saved on the program's save road: the
// exit's save (BeginSave, then Finish) writes the text FileText gives, and
// three saves begun one after the other (two of the Preferences window's,
// SaveAside, told from the event loop, then the exit's) leave the file
// holding the last, every one told as saved; a save that fails (a full
// disk) is told so and leaves the file whole, as it was or as a save wrote it.
// Then the input becomes the values of text preferences (as UTF-8 and as raw
// UTF-16 code units, so any character, a lone surrogate included): the text
// the writer makes, read back, must give every key its value again.
// Last, the input's bytes draw the values the dialogs make (a custom space's
// primaries and white in the fields' steps, the Preferences bars, the n
// factor box, and every whole number and every list whose elements the
// domain table gives ranges, within them) and, every other input, raw
// values no dialog makes in their place (any bit pattern, any integer): the
// file a save writes is read by the next start with no key named; a value a
// dialog can make comes back as it was, any other is written as the reader
// brings it into its domain, never as zeros. Whether the dialog's OK takes a
// custom space is judged by a statement of its domain of this target's own.

#include "fuzz/fuzz_support.h"

#include "app/preference_rules.h"
#include "app/preferences_file.h"
#include "app/program_end.h"
#include "colour/global_variables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <type_traits>
#include <variant>

namespace {

namespace GV = GlobalVariables;

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The save road over what was read: the exit's save, then three saves begun
// in turn behind one another. A save that fails (a full disk) leaves the
// file whole: as it was, or as one of the saves wrote it.
void saveRoad() {
    const QString path = app::PreferencesFile::FilePath();
    const QByteArray before = fileBytes(path);
    const QByteArray text = app::PreferencesFile::FileText().toUtf8();
    if (!app::PreferencesFile::BeginSave(false).Finish()) {
        if (fileBytes(path) != before)
            __builtin_trap();  // a failed save changed the file
        return;
    }
    if (fileBytes(path) != text)
        __builtin_trap();
    const QString kept = GlobalVariables::PrefCRI_RptNotes;
    QList<QByteArray> written{text};
    int told = 0;
    for (const char* notes : {"first", "second"}) {
        GlobalVariables::PrefCRI_RptNotes = QString::fromLatin1(notes);
        written << app::PreferencesFile::FileText().toUtf8();
        app::PreferencesFile::SaveAside([&told](bool saved, const QString&) { told += saved ? 1 : 100; });
    }
    GlobalVariables::PrefCRI_RptNotes = QStringLiteral("last");
    written << app::PreferencesFile::FileText().toUtf8();
    app::PreferencesSave last = app::PreferencesFile::BeginSave(false);
    const bool lastSaved = last.Finish();
    app::PreferencesFile::WaitForSaves();
    QCoreApplication::sendPostedEvents();
    const QByteArray now = fileBytes(path);
    if (lastSaved && told == 2) {
        if (now != written.last())
            __builtin_trap();  // the file does not hold the last save
    } else if (told % 100 + told / 100 != 2 || !written.contains(now)) {
        __builtin_trap();  // a save untold, or a file cut
    }
    GlobalVariables::PrefCRI_RptNotes = kept;
}

// Every preference's value, a list's elements one by one, to compare two
// reads.
QVariantList values() {
    QVariantList all;
    for (const GV::PreferenceEntry& e : GV::PreferenceTable()) {
        std::visit(
            [&](const auto& target) {
                using T = std::remove_cvref_t<decltype(target)>;
                if constexpr (std::is_same_v<T, GV::StringElementRef>) {
                    all << (*target.array)(target.index);
                } else if constexpr (std::is_same_v<T, QString*> || std::is_same_v<T, int*> ||
                                     std::is_same_v<T, double*>) {
                    all << QVariant::fromValue(*target);
                } else {
                    QVariantList elements;
                    for (size_t i = 0; i < target->count(); ++i)
                        elements << QVariant::fromValue(target->data()[i]);
                    all << QVariant(elements);
                }
            },
            e.target);
    }
    return all;
}

// What the reader gives back of a text the writer was given: the text
// itself where it can be written whole, else the key's first-run value.
bool readsBackWhole(const QString& text) { return text.size() <= 64 * 1024 && text.isValidUtf16(); }

// The input's bytes as a stream of numbers, from the end back (the front of
// an input is the file the start reads); zeros once they run out.
class Draws {
public:
    Draws(const uint8_t* data, size_t size) : data_(data), at_(size) {}
    uint64_t next(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | (at_ > 0 ? data_[--at_] : 0);
        return v;
    }
    // A whole number from `low` to `high`.
    int between(int low, int high) { return low + int(next(4) % uint64_t(high - low + 1)); }

private:
    const uint8_t* data_;
    size_t at_;
};

// Whether the custom space's OK takes a space, as this target states the
// domain: each primary's x and y from -1 to 1; the white's x and y from 0
// to 1, y above 0 and x + y at most 1 (within single precision); the white
// inside the primaries' triangle; and the RGB to XYZ matrix made from them
// finite and invertible. Near an edge of the triangle, or with a matrix near
// singular, the rules of the dialog's own tests decide: the target leaves
// such a space unjudged.
enum class Judged { Applies, Refused, Unjudged };

double cross(const double a[2], const double b[2], const double c[2]) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

double det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Judged judgeSpace(const double p[3][2], const double w[2]) {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k)
            if (p[r][k] < -1 || p[r][k] > 1)
                return Judged::Refused;
    if (w[0] < 0 || w[0] > 1 || w[1] <= 0 || w[1] > 1 || w[0] + w[1] > 1 + 1e-6)
        return Judged::Refused;
    // The white against the triangle, by the sides it lies on.
    const double area = cross(p[0], p[1], p[2]);
    if (std::fabs(area) < 1e-6)
        return Judged::Unjudged;  // all but a line: the dialog's own rule
    // Each side's signed distance to the white, positive on the triangle's side.
    double least = 1;
    for (int r = 0; r < 3; ++r) {
        const double* a = p[r];
        const double* b = p[(r + 1) % 3];
        least = std::min(least, cross(a, b, w) / std::copysign(std::hypot(b[0] - a[0], b[1] - a[1]), area));
    }
    if (least < -1e-7)
        return Judged::Refused;
    if (least < 1e-7)
        return Judged::Unjudged;  // on an edge, within rounding
    // The matrix: the primaries' X/Y, 1, Z/Y in columns, each scaled so that
    // they sum to the white's X/Y, 1, Z/Y (Cramer's rule).
    for (int r = 0; r < 3; ++r)
        if (p[r][1] == 0)
            return Judged::Refused;
    double m[3][3];
    for (int r = 0; r < 3; ++r) {
        m[0][r] = p[r][0] / p[r][1];
        m[1][r] = 1;
        m[2][r] = (1 - p[r][0] - p[r][1]) / p[r][1];
    }
    const double white[3] = {w[0] / w[1], 1, (1 - w[0] - w[1]) / w[1]};
    const double d = det3(m);
    double scale[3];
    for (int c = 0; c < 3; ++c) {
        double mc[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                mc[i][j] = j == c ? white[i] : m[i][j];
        scale[c] = det3(mc) / d;
    }
    const double full = d * scale[0] * scale[1] * scale[2];
    if (!std::isfinite(full))
        return Judged::Unjudged;
    if (std::fabs(full) > 1e-9)
        return Judged::Applies;
    return std::fabs(full) < 1e-15 ? Judged::Refused : Judged::Unjudged;
}

// A list of the domain table with ranged elements, and the values drawn in
// them.
struct RangedList {
    const GV::PreferenceEntry* entry;
    QList<double> values;
};

// A whole number of the domain table with a range, and the value drawn in it.
struct RangedInteger {
    int* target;
    int value;
};

// The values the dialogs make, drawn; whether the custom space is one the
// dialog applies.
struct DialogValues {
    double primaries[3][2];
    double white[2];
    Judged space;
    double pad, extent, nFactor;
    std::vector<RangedInteger> integers;
    std::vector<RangedList> lists;
};

// Every element of a list preference, in index order.
QList<double> elementsOf(const GV::PreferenceEntry& e) {
    QList<double> all;
    if (auto* ints = std::get_if<tessara::Array<int, 1>*>(&e.target))
        for (size_t i = 0; i < (*ints)->count(); ++i)
            all << double((*ints)->data()[i]);
    else if (auto* d = std::get_if<tessara::Array<double, 1>*>(&e.target))
        for (size_t i = 0; i < (*d)->count(); ++i)
            all << (*d)->data()[i];
    return all;
}

void setElements(const GV::PreferenceEntry& e, const QList<double>& values) {
    if (auto* ints = std::get_if<tessara::Array<int, 1>*>(&e.target))
        for (qsizetype i = 0; i < values.size(); ++i)
            (**ints)(int(i)) = int(values[i]);
    else if (auto* d = std::get_if<tessara::Array<double, 1>*>(&e.target))
        for (qsizetype i = 0; i < values.size(); ++i)
            (**d)(int(i)) = values[i];
}

DialogValues drawDialogValues(Draws& d) {
    DialogValues v{};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k)
            v.primaries[r][k] = d.between(-10000, 10000) / 10000.0;  // "-#0.0000"
    for (int k = 0; k < 2; ++k)
        v.white[k] = d.between(0, 100000) / 100000.0;  // "#0.00000"
    v.space = judgeSpace(v.primaries, v.white);
    v.extent = d.between(0, 55) + 5.0;
    v.pad = std::min(d.between(0, 100) / 10.0, v.extent - 1.0);
    v.nFactor = double(float(d.between(50, 990) / 100.0));  // the box keeps single precision
    // Each ranged whole number anywhere in its range (the patch layout, the
    // L*a*b* menus, the table indexes, the target generator's boxes).
    for (const app::PreferenceRule& rule : app::PreferenceRules())
        if (rule.ranged)
            v.integers.push_back({std::get<int*>(GV::FindPreference(QString::fromLatin1(rule.key))->target),
                                  d.between(rule.min, rule.max)});
    // Each ranged list's elements at one of 10000 steps of their range, or
    // at its ends; whole numbers in a list of Integers and in the boxes
    // that take whole numbers.
    for (const app::PreferenceRule& rule : app::PreferenceRules()) {
        if (rule.elementRanges.isEmpty())
            continue;
        RangedList list{GV::FindPreference(QString::fromLatin1(rule.key)), {}};
        const bool integers = std::holds_alternative<tessara::Array<int, 1>*>(list.entry->target);
        for (int i = 0; i < rule.fields; ++i) {
            const inputs::Range r = rule.elementRanges[std::min<qsizetype>(i, rule.elementRanges.size() - 1)];
            const double at = r.low + (r.high - r.low) * d.between(0, 10000) / 10000.0;
            list.values << (integers || rule.wholeElements ? std::floor(at) : at);
        }
        v.lists.push_back(std::move(list));
    }
    return v;
}

void setDialogValues(const DialogValues& v) {
    for (int r = 0; r < 3; ++r) {
        GV::Custom_primaries(r, 0) = v.primaries[r][0];
        GV::Custom_primaries(r, 1) = v.primaries[r][1];
        GV::Custom_primaries(r, 2) = (1 - v.primaries[r][0]) - v.primaries[r][1];
    }
    GV::Custom_Illuminant(0) = v.white[0];
    GV::Custom_Illuminant(1) = v.white[1];
    GV::Custom_Illuminant(2) = (1 - v.white[0]) - v.white[1];
    GV::Custom_SpaceCode = QStringLiteral("99999999");
    GV::DeltaPad = v.pad;
    GV::DeltaExtent = v.extent;
    GV::ST_nFactor = v.nFactor;
    for (const RangedInteger& n : v.integers)
        *n.target = n.value;
    for (const RangedList& list : v.lists)
        setElements(*list.entry, list.values);
}

// Raw values in the dialogs' places: any double, any integer.
void setRawValues(Draws& d) {
    auto raw = [&d] {
        const uint64_t bits = d.next(8);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    double* numbers[] = {&GV::DeltaPad, &GV::DeltaExtent, &GV::ST_nFactor, &GV::PrefCRI_TunePeriod,
                         &GV::Custom_primaries(d.between(0, 2), d.between(0, 1)),
                         &GV::Custom_Illuminant(d.between(0, 1))};
    for (double* n : numbers)
        if (d.next(1) & 1)
            *n = raw();
    int* integers[] = {&GV::C1mode,
                       &GV::space1ID,
                       &GV::PrefRGBvsRGB_LabMenuSp2,
                       &GV::PrefISO_GridSelect,
                       &GV::PrefISO_MonitorWidth,
                       &GV::PrefISO_MonitorHeight,
                       &GV::PrefISO_TargetDiam,
                       &GV::PrefMunsell_RGBin(d.between(0, 2))};
    for (int* n : integers)
        if (d.next(1) & 1)
            *n = int(uint32_t(d.next(4)));
    double* elements[] = {&GV::PrefRGBvsRGB_RGBsp1(d.between(0, 2)), &GV::PrefMunsell_HVCin(d.between(0, 2)),
                          &GV::PrefMunsell_LABin(d.between(0, 2))};
    for (double* n : elements)
        if (d.next(1) & 1)
            *n = raw();
    if (d.next(1) & 1)
        GV::Custom_SpaceCode = QString::number(d.next(4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    GlobalVariables::resetForTests();
    const QString folder = p.paths->paths().PreferencesFolder() + "/Zelvarin";
    // A file read in part is kept beside it: each input starts from nothing.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    fuzz::WriteInput(folder + "/data8.zvp", data, size);
    app::PreferencesFile::loadAtStartUp();
    // Each input is a start of its own: its start-up sweep of the folders of
    // killed saves ends before the next input makes the folder anew.
    app::WaitForStartUpSweeps();
    if (!app::PreferencesFile::KeysOutsideTheirDomains().isEmpty())
        __builtin_trap();

    // A save of what was read, read back, gives every key the same value
    // and is the same save again.
    const QVariantList read = values();
    const QString saved = app::PreferencesFile::FileText();
    QRandomGenerator random(1);
    GlobalVariables::resetForTests();
    app::PreferencesFile::parsePRF(saved, random);
    if (values() != read || app::PreferencesFile::FileText() != saved)
        __builtin_trap();
    saveRoad();

    // The input as values: every key reads back as it was written.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString asUtf8 = QString::fromUtf8(bytes);
    const QString asUtf16(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    GlobalVariables::PrefCRI_RptNotes = asUtf8;
    GlobalVariables::PrefISO_RptUserName = asUtf16;
    GlobalVariables::Custom_IlluminantStr(1) = asUtf8.left(40);
    const QString written = app::PreferencesFile::FileText();
    GlobalVariables::resetForTests();
    app::PreferencesFile::parsePRF(written, random);
    if (app::PreferencesFile::FileText() != written)
        __builtin_trap();
    if (readsBackWhole(asUtf8) && GlobalVariables::PrefCRI_RptNotes != asUtf8)
        __builtin_trap();
    if (readsBackWhole(asUtf16) && GlobalVariables::PrefISO_RptUserName != asUtf16)
        __builtin_trap();
    if (GlobalVariables::Custom_IlluminantStr(1) != asUtf8.left(40) && readsBackWhole(asUtf8.left(40)))
        __builtin_trap();

    // The dialogs' values, and raw ones in their place: a save of them is
    // read by the next start whole, what a dialog made as it was.
    Draws draws(data, size);
    const DialogValues made = drawDialogValues(draws);
    GlobalVariables::resetForTests();
    app::PreferencesFile::setDefaults(random);
    setDialogValues(made);
    const bool raw = draws.next(1) & 1;
    if (raw)
        setRawValues(draws);
    const QByteArray save = app::PreferencesFile::FileText().toUtf8();
    GlobalVariables::resetForTests();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    fuzz::WriteInput(folder + "/data8.zvp", reinterpret_cast<const uint8_t*>(save.constData()), size_t(save.size()));
    if (!app::PreferencesFile::loadTXT() || !app::PreferencesFile::DroppedKeys().isEmpty() ||
        !app::PreferencesFile::StrayLines().isEmpty() || !app::PreferencesFile::KeysOutsideTheirDomains().isEmpty())
        __builtin_trap();
    bool zeros = true;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k)
            zeros = zeros && GV::Custom_primaries(r, k) == 0;
    if (zeros)
        __builtin_trap();
    if (!raw) {
        bool kept = GV::DeltaPad == made.pad && GV::DeltaExtent == made.extent && GV::ST_nFactor == made.nFactor;
        for (const RangedInteger& n : made.integers)
            kept = kept && *n.target == n.value;
        for (const RangedList& list : made.lists)
            kept = kept && elementsOf(*list.entry) == list.values;
        bool spaceKept = true;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k)
                spaceKept = spaceKept && GV::Custom_primaries(r, k) == made.primaries[r][k] &&
                            GV::Custom_Illuminant(k) == made.white[k];
        // A space the dialog applies comes back; one it refuses does not.
        if (!kept || (made.space == Judged::Applies && !spaceKept) || (made.space == Judged::Refused && spaceKept))
            __builtin_trap();
    }
    return 0;
}
