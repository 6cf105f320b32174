#include "app/preferences_file.h"

#include "app/preference_rules.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace app {

using GlobalVariables::FirstRunRule;
using GlobalVariables::PreferenceEntry;
using GlobalVariables::PrefKind;
using GlobalVariables::StringElementRef;

namespace {

const QString kFolderName = QStringLiteral("Zelvarin");
const QString kFileName = QStringLiteral("data8.zvp");
const QString kVersionLine = QStringLiteral("Tessara version: \"6.0.7 b407\"");
const QString kTab = QStringLiteral("\t");

QString failureMessage(const char* doing, const QString& message, int number) {
    return QStringLiteral("(Exception error) There was a problem %1 the preferences file.\n")
               .arg(QLatin1StringView(doing)) +
           message + QStringLiteral(" Error No.: ") + QString::number(number) +
           QStringLiteral("; Please contact Zelvarin for help.");
}

const PreferenceRule& ruleOf(const PreferenceEntry& e) {
    static const PreferenceRule none;
    const PreferenceRule* r = FindPreferenceRule(QLatin1StringView(e.key));
    return r ? *r : none;
}

// ---------------------------------------------------------------- values

// Plain decimal notation with a full stop, as few digits as read back the
// same double; an exponent only for very large or very small magnitudes.
QString numberText(double v) {
    if (v == 0)
        return QStringLiteral("0");
    const double a = std::fabs(v);
    if (std::isfinite(v) && a >= 1e-5 && a < 1e16)
        return QString::number(v, 'f', QLocale::FloatingPointShortest);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

template <class T>
QString joinElements(const tessara::Array<T, 1>& a) {
    QStringList parts;
    for (int i = 0; i <= a.ubound(); ++i) {
        if constexpr (std::is_same_v<T, int>)
            parts << QString::number(a(i));
        else
            parts << numberText(a(i));
    }
    return parts.join(kTab);
}

// The value text of a list preference.
QString listText(const PreferenceEntry& e, const PreferenceRule& rule) {
    if (auto* m = std::get_if<tessara::Array<double, 2>*>(&e.target)) {
        QStringList parts;  // x and y of each row
        for (int row = 0; row <= (*m)->ubound(0); ++row)
            parts << numberText((**m)(row, 0)) << numberText((**m)(row, 1));
        return parts.join(kTab);
    }
    if (auto* ints = std::get_if<tessara::Array<int, 1>*>(&e.target))
        return joinElements(**ints);
    const auto& a = **std::get_if<tessara::Array<double, 1>*>(&e.target);
    switch (rule.layout) {
    case ListLayout::XYWithZ:
        return numberText(a(0)) + kTab + numberText(a(1));
    case ListLayout::Exactly36:
        return a.extent() == 36 ? joinElements(a) : QString();
    default:
        return joinElements(a);
    }
}

QString valueText(const PreferenceEntry& e) {
    switch (e.kind) {
    case PrefKind::String:
        return *std::get<QString*>(e.target);
    case PrefKind::Integer:
        return QString::number(*std::get<int*>(e.target));
    case PrefKind::Double:
        return numberText(*std::get<double*>(e.target));
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        return (*ref.array)(ref.index);
    }
    default:
        return listText(e, ruleOf(e));
    }
}

// Sets a list preference from numbers in index order (a matrix row by row);
// a one-dimensional array takes the count of `values`.
void assignNumbers(const PreferenceEntry& e, const QList<double>& values) {
    if (auto* m = std::get_if<tessara::Array<double, 2>*>(&e.target)) {
        const int cols = (*m)->extent(1);
        for (int i = 0; i < values.size(); ++i)
            (**m)(i / cols, i % cols) = values[i];
    } else if (auto* ints = std::get_if<tessara::Array<int, 1>*>(&e.target)) {
        if ((*ints)->extent() != values.size())
            (*ints)->resize(values.size() - 1);
        for (int i = 0; i < values.size(); ++i)
            (**ints)(i) = text::TruncToInt32(values[i]);
    } else if (auto* d = std::get_if<tessara::Array<double, 1>*>(&e.target)) {
        if ((*d)->extent() != values.size())
            (*d)->resize(values.size() - 1);
        for (int i = 0; i < values.size(); ++i)
            (**d)(i) = values[i];
    }
}

void assignVariant(const PreferenceEntry& e, const QVariant& v) {
    switch (e.kind) {
    case PrefKind::String:
        *std::get<QString*>(e.target) = v.toString();
        break;
    case PrefKind::Integer:
        *std::get<int*>(e.target) = v.toInt();
        break;
    case PrefKind::Double:
        *std::get<double*>(e.target) = v.toDouble();
        break;
    case PrefKind::StringElement: {
        const StringElementRef& ref = std::get<StringElementRef>(e.target);
        (*ref.array)(ref.index) = v.toString();
        break;
    }
    default:
        assignNumbers(e, v.value<QList<double>>());
    }
}

// A list value read through its layout: the numbers to assign (z recomputed
// as (1 - x) - y), or nothing when the field count is wrong.
std::optional<QList<double>> readList(const PreferenceRule& rule, const QString& value) {
    if (text::CountFields(value, kTab) != rule.fields)
        return std::nullopt;
    QList<double> fields;
    for (int n = 1; n <= rule.fields; ++n)
        fields << text::Val(text::NthField(value, kTab, n));
    if (rule.layout != ListLayout::XYWithZ)
        return fields;
    QList<double> xyz;
    for (int i = 0; i + 1 < fields.size(); i += 2)
        xyz << fields[i] << fields[i + 1] << (1 - fields[i]) - fields[i + 1];
    return xyz;
}

// -------------------------------------------------------------- reading

struct ScanResult {
    std::vector<std::optional<QString>> values;  // per table entry, in table order
    bool cutOff = false;                          // a key's value runs to the end
};

bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// The value that starts at `s`: up to the first double quote that is not
// doubled, a doubled quote standing for one. `end` is just after the closing
// quote; nothing when the text ends first.
std::optional<QString> readValue(QStringView t, qsizetype s, qsizetype& end) {
    QString value;
    qsizetype j = s;
    while (j <= t.size()) {
        const qsizetype q = t.indexOf(u'"', j);
        if (q < 0)
            return std::nullopt;
        if (q + 1 < t.size() && t[q + 1] == u'"') {
            value += t.mid(j, q + 1 - j);
            j = q + 2;
            continue;
        }
        value += t.mid(j, q - j);
        end = q + 1;
        return value;
    }
    return std::nullopt;
}

// The table entry whose key starts the text at `i`, letter case ignored.
// Keys are searched in case-blind order: since no key begins with another,
// the only key that can start the text is the last one not after it.
int keyAt(QStringView t, qsizetype i, std::span<const PreferenceEntry> table) {
    static const std::vector<int> sorted = [&] {
        std::vector<int> order(table.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = int(k);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return QLatin1StringView(table[a].key).compare(QLatin1StringView(table[b].key),
                                                           Qt::CaseInsensitive) < 0;
        });
        return order;
    }();
    // Keys are made of letters, digits and underscores: only that run of
    // the line can hold one, and a line starting otherwise holds none.
    qsizetype run = i;
    while (run < t.size() && run - i < 64 && (t[run].isLetterOrNumber() || t[run] == u'_'))
        ++run;
    if (run == i)
        return -1;
    const QStringView rest = t.mid(i, run - i);
    const auto after = std::upper_bound(sorted.begin(), sorted.end(), rest, [&](QStringView r, int k) {
        return r.compare(QLatin1StringView(table[k].key), Qt::CaseInsensitive) < 0;
    });
    if (after == sorted.begin())
        return -1;
    const int k = *(after - 1);
    return rest.startsWith(QLatin1StringView(table[k].key), Qt::CaseInsensitive) ? k : -1;
}

// A line that is not a known key but has the same form (a name, ": " and a
// quoted value, such as the version line): where its value starts, or -1.
qsizetype otherKeyValueStart(QStringView t, qsizetype i) {
    qsizetype j = i;
    while (j < t.size() && t[j] != u':' && t[j] != u'"' && !isLineEnd(t[j]))
        ++j;
    if (j == i || j + 2 >= t.size() || t[j] != u':' || t[j + 1] != u' ' || t[j + 2] != u'"')
        return -1;
    return j + 3;
}

// Walks the text line by line. A key counts only at the start of a line, and
// the whole of its value is passed over before the walk goes on, so a value
// holding line ends and key names is never read as keys. The first line of
// a key wins; the three characters after the key are skipped whatever they
// are (in a file written here: the colon, the blank and the opening quote).
ScanResult scan(QStringView t) {
    const auto table = GlobalVariables::PreferenceTable();
    ScanResult r;
    r.values.resize(table.size());
    qsizetype i = 0;
    while (i < t.size()) {
        qsizetype resume = i;
        const int k = keyAt(t, i, table);
        if (k >= 0) {
            const qsizetype s = i + qsizetype(qstrlen(table[k].key)) + 3;
            qsizetype end = 0;
            std::optional<QString> value = s <= t.size() ? readValue(t, s, end) : std::nullopt;
            if (!value) {
                r.cutOff = true;
                break;
            }
            if (!r.values[k])
                r.values[k] = std::move(value);
            resume = end;
        } else if (const qsizetype s = otherKeyValueStart(t, i); s >= 0) {
            qsizetype end = 0;
            if (readValue(t, s, end))
                resume = end;
        }
        // On to the next line start.
        while (resume < t.size() && !isLineEnd(t[resume]))
            ++resume;
        while (resume < t.size() && isLineEnd(t[resume]))
            ++resume;
        i = resume;
    }
    return r;
}

// Positions in lists that lie outside their list are read as the first entry.
void checkPositions(QString& s, std::span<const PositionField> fields) {
    for (const PositionField& f : fields) {
        const qsizetype from = f.start - 1;
        if (from >= s.size())
            continue;
        const qsizetype width = std::min<qsizetype>(f.width, s.size() - from);
        const int v = text::TruncToInt32(text::Val(QStringView(s).mid(from, width)));
        if (v < 0 || v > f.last)
            s.replace(from, width, QString(width, u'0'));
    }
}

// The custom RGB space's code addresses the space slots (0 to 24) by its
// first two bytes, and, when they read 99, the illuminant rows (0 to 7) by
// the next two; 99 stands for the custom values. A code that addresses
// outside the tables is replaced, with the whole custom space, by the
// first-run custom space.
void checkCustomSpaceCode(std::span<const PreferenceEntry> table) {
    const QByteArray code = GlobalVariables::Custom_SpaceCode.toUtf8();
    auto field = [&](int from) { return text::Val(QString::fromUtf8(code.mid(from, 2))); };
    auto valid = [](double v, int last) { return v == 99 || (v >= 0 && text::TruncToInt32(v) <= last); };
    const double slot = field(0);
    if (valid(slot, 24) && (slot != 99 || valid(field(2), 7)))
        return;
    for (const PreferenceEntry& e : table)
        if (e.firstRun.rule == FirstRunRule::WhenGuardShort && e.firstRun.guardKey &&
            qstrcmp(e.firstRun.guardKey, "Custom_SpaceCode") == 0)
            assignVariant(e, e.firstRun.value);
}

void assign(const ScanResult& scanned, QRandomGenerator& random) {
    const auto table = GlobalVariables::PreferenceTable();
    for (size_t k = 0; k < table.size(); ++k) {
        const PreferenceEntry& e = table[k];
        const PreferenceRule& rule = ruleOf(e);
        const std::optional<QString>& value = scanned.values[k];
        switch (e.kind) {
        case PrefKind::String:
            if (value) {
                QString& s = *std::get<QString*>(e.target);
                s = *value;
                checkPositions(s, rule.positions);
            }
            break;
        case PrefKind::Integer: {
            int& n = *std::get<int*>(e.target);
            if (value) {
                n = text::TruncToInt32(text::Val(*value));
                if (rule.ranged && (n < rule.min || n > rule.max))
                    n = rule.invalidValue;
            } else if (rule.fallback == Fallback::Values) {
                n = int(rule.values.value(0));
            }
            break;
        }
        case PrefKind::Double:
            if (value)
                *std::get<double*>(e.target) = text::Val(*value);
            break;
        case PrefKind::StringElement:
            if (value) {
                const StringElementRef& ref = std::get<StringElementRef>(e.target);
                (*ref.array)(ref.index) = *value;
            }
            break;
        default: {
            std::optional<QList<double>> numbers;
            if (value)
                numbers = readList(rule, *value);
            if (!numbers && rule.fallback == Fallback::Random0to255) {
                numbers.emplace();
                for (int i = 0; i < rule.fields; ++i)
                    numbers->append(random.bounded(256));
            } else if (!numbers && rule.fallback == Fallback::Values) {
                numbers = rule.values;
            }
            if (numbers)
                assignNumbers(e, *numbers);
        }
        }
    }
    if (scanned.values[size_t(GlobalVariables::FindPreference(u"Custom_SpaceCode") - table.data())])
        checkCustomSpaceCode(table);
}

// --------------------------------------------------------------- saving

// Replaces the file through a temporary file in the same folder, which is
// renamed over the old one only once every byte is written and flushed.
// Writes are unbuffered and checked one by one: a short write (a full disk,
// a file-size limit) is a failure, never a shorter file.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw PreferencesError(file.errorString(), int(file.error()));
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString why = file.errorString();
            const int number = file.error() != QFileDevice::NoError ? int(file.error())
                                                                    : int(QFileDevice::WriteError);
            file.cancelWriting();
            throw PreferencesError(why, number);
        }
        done += n;
    }
    if (!file.commit())
        throw PreferencesError(file.errorString(), int(file.error()));
}

}  // namespace

QString PreferencesFile::FilePath() {
    const QString folder = framework::Paths::get().PreferencesFolder();
    if (folder.isEmpty())
        throw PreferencesError(QStringLiteral("The preferences folder is not known."), 0);
    return folder + u'/' + kFolderName + u'/' + kFileName;
}

QString PreferencesFile::FileText() {
    QString out = kVersionLine + u'\n';
    for (const PreferenceEntry& e : GlobalVariables::PreferenceTable()) {
        QString value = valueText(e);
        value.replace(u'"', QStringLiteral("\"\""));
        out += QLatin1StringView(e.key) + QStringLiteral(": \"") + value + QStringLiteral("\"\n");
    }
    out += QStringLiteral(" \n\n");
    return out;
}

void PreferencesFile::parsePRF(const QString& text) {
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    parsePRF(text, random);
}

void PreferencesFile::parsePRF(const QString& text, QRandomGenerator& random) {
    assign(scan(text), random);
}

void PreferencesFile::setDefaults() {
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    setDefaults(random);
}

void PreferencesFile::setDefaults(QRandomGenerator& random) {
    const auto table = GlobalVariables::PreferenceTable();
    // Guards look at the values as they were before any first-run value.
    std::vector<bool> apply(table.size());
    std::vector<const PreferenceEntry*> randoms;
    for (size_t k = 0; k < table.size(); ++k) {
        const GlobalVariables::FirstRunDefault& d = table[k].firstRun;
        switch (d.rule) {
        case FirstRunRule::Keep:
            break;
        case FirstRunRule::Always:
            apply[k] = true;
            break;
        case FirstRunRule::Random0to255:
            randoms.push_back(&table[k]);
            break;
        case FirstRunRule::WhenGuardShort: {
            const PreferenceEntry* guard = GlobalVariables::FindPreference(QString::fromLatin1(d.guardKey));
            apply[k] = guard && std::get<QString*>(guard->target)->toUtf8().size() < d.guardBytes;
            break;
        }
        }
    }
    for (size_t k = 0; k < table.size(); ++k)
        if (apply[k])
            assignVariant(table[k], table[k].firstRun.value);
    // Random values are drawn element by element, alternating between the
    // preferences that take them.
    auto arrayOf = [](const PreferenceEntry* e) -> tessara::Array<double, 1>& {
        return *std::get<tessara::Array<double, 1>*>(e->target);
    };
    int most = 0;
    for (const PreferenceEntry* e : randoms)
        most = std::max(most, arrayOf(e).extent());
    for (int i = 0; i < most; ++i)
        for (const PreferenceEntry* e : randoms)
            if (i < arrayOf(e).extent())
                arrayOf(e)(i) = random.bounded(256);
}

bool PreferencesFile::loadTXT() {
    try {
        const QString path = FilePath();
        const QFileInfo info(path);
        // An empty file is what a failed first save of an earlier build
        // leaves; it is a first run, like no file at all.
        if (info.exists() && !(info.isFile() && info.size() == 0)) {
            if (!info.isFile())
                throw PreferencesError(QStringLiteral("%1 is not a file.").arg(path),
                                       int(QFileDevice::OpenError));
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw PreferencesError(file.errorString(), int(file.error()));
            const QByteArray bytes = file.read(kMaxBytes + 1);
            if (file.error() != QFileDevice::NoError)
                throw PreferencesError(file.errorString(), int(file.error()));
            file.close();

            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = bytes.size() > kMaxBytes || bytes.contains('\0') ? QString() : utf8(bytes);
            if (bytes.size() > kMaxBytes || bytes.contains('\0') || utf8.hasError()) {
                setDefaults();  // damaged: nothing of it is used
                return false;
            }
            const ScanResult scanned = scan(text);
            QRandomGenerator random = QRandomGenerator::securelySeeded();
            if (scanned.cutOff)
                setDefaults(random);  // damaged: the defaults under what could be read
            assign(scanned, random);
            return !scanned.cutOff;
        }
        // First run.
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw PreferencesError(QStringLiteral("The folder %1 cannot be created.").arg(folder),
                                   int(QFileDevice::OpenError));
        setDefaults();
        return saveTXT(true);
    } catch (const PreferencesError& e) {
        framework::MsgBox(failureMessage("reading", QString::fromStdString(e.what()), e.errorNumber()));
    } catch (const std::exception& e) {
        framework::MsgBox(failureMessage("reading", QString::fromStdString(e.what()), 0));
    }
    return false;
}

bool PreferencesFile::loadAtStartUp() {
    if (loadTXT())
        return true;
    framework::MsgBox(QStringLiteral("WARNING: Preferences could not be read."));
    return false;
}

bool PreferencesFile::saveTXT(bool firstRun) {
    try {
        const QString path = FilePath();
        // Only the first run creates the file; a file removed while the
        // program runs is not brought back by a save.
        if (!firstRun && !QFileInfo::exists(path))
            return false;
        const QByteArray bytes = FileText().toUtf8();
        if (bytes.size() > kMaxBytes)
            throw PreferencesError(QStringLiteral("The preferences take more than %1 bytes.").arg(kMaxBytes),
                                   int(QFileDevice::WriteError));
        writeWhole(path, bytes);
        return true;
    } catch (const PreferencesError& e) {
        framework::MsgBox(failureMessage("saving", QString::fromStdString(e.what()), e.errorNumber()));
    } catch (const std::exception& e) {
        framework::MsgBox(failureMessage("saving", QString::fromStdString(e.what()), 0));
    }
    return false;
}

}  // namespace app
