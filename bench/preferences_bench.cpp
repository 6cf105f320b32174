// Reading the preferences: a file as the program writes it, and texts of the
// largest size read that are made only of lines a reader must look at one by
// one (none of them a key), which bound how long a damaged file can hold up
// start-up.

#include "bench/kept_state.h"
#include "app/preferences_file.h"
#include "colour/global_variables.h"

#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_ParseWrittenFile(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    GlobalVariables::resetForTests();
    app::PreferencesFile::setDefaults();
    const QString text = app::PreferencesFile::FileText();
    for (auto _ : state)
        app::PreferencesFile::parsePRF(text);
}
BENCHMARK(BM_ParseWrittenFile);

// The floor of that parse: the same text cut into its lines, each key found
// in a hash of the keys, each value unquoted into its string and, where the
// value starts like a number, every number of it read (a list's fields are
// separated by tabs, and the reader must read each of them).
void BM_Floor_ParseWrittenFile(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    GlobalVariables::resetForTests();
    app::PreferencesFile::setDefaults();
    const QString text = app::PreferencesFile::FileText();
    const QString mark = QStringLiteral(": \"");
    // The keys as views into a copy of the text that outlives the hash.
    const QString keyText = text;
    QHash<QStringView, int> keys;
    for (QStringView line : QStringView(keyText).split(u'\n')) {
        const qsizetype at = line.indexOf(mark);
        if (at > 0)
            keys.insert(line.left(at), static_cast<int>(keys.size()));
    }
    std::vector<QString> values(static_cast<size_t>(keys.size()));
    std::vector<double> numbers(values.size());
    for (auto _ : state) {
        for (QStringView line : QStringView(text).split(u'\n')) {
            const qsizetype at = line.indexOf(mark);
            if (at <= 0)
                continue;
            const auto k = keys.constFind(line.left(at));
            if (k == keys.constEnd())
                continue;
            QString& v = values[static_cast<size_t>(*k)];
            v = line.mid(at + 3, line.size() - at - 4).toString();
            v.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            if (!v.isEmpty() && (v[0].isDigit() || v[0] == u'-')) {
                double sum = 0;
                for (QStringView field : QStringView(v).split(u'\t'))
                    sum += field.toDouble();
                numbers[static_cast<size_t>(*k)] = sum;
            }
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(numbers.data());
    }
}
BENCHMARK(BM_Floor_ParseWrittenFile);

// A text of a megabyte (the size of a full file of long values), made of
// one line repeated.
QString LargestText(int kind) {
    constexpr qsizetype kBytes = 1024 * 1024;
    static const char* const kLines[] = {"p\n", "PrefCRI_MetricX\n", "x: \"\n", "\"\n"};
    const QString line = QString::fromLatin1(kLines[kind]);
    QString text;
    while (text.size() + line.size() <= kBytes)
        text += line;
    return text;
}

void BM_ParseLargestText(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    const QString text = LargestText(int(state.range(0)));
    for (auto _ : state)
        app::PreferencesFile::parsePRF(text);
    state.SetLabel(text.section(u'\n', 0, 0).toStdString());
}
BENCHMARK(BM_ParseLargestText)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The floor of those parses: each line of the text looked at once for the
// separator ": \"" first; only a line that has one gets its leading name
// (letters, digits, underscores, the whole text before the separator) looked
// up in a hash of the keys, and the value that follows taken up to its
// closing quote.
void BM_Floor_ParseLargestText(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    const QString text = LargestText(int(state.range(0)));
    QHash<QString, int> keys;
    for (const auto& e : GlobalVariables::PreferenceTable())
        keys.insert(QString::fromLatin1(e.key).toUpper(), int(keys.size()));
    std::vector<QString> values(static_cast<size_t>(keys.size()));
    QString name;  // the line's name in capitals, in one kept buffer
    name.reserve(64);
    for (auto _ : state) {
        const QStringView all(text);
        qsizetype i = 0;
        while (i < all.size()) {
            const qsizetype eol = all.indexOf(u'\n', i);
            const qsizetype end = eol < 0 ? all.size() : eol;
            const qsizetype at = all.sliced(i, end - i).indexOf(u": \"");
            if (at > 0 && at <= 64) {
                bool isName = true;
                name.resize(at);
                for (qsizetype c = 0; c < at && isName; ++c) {
                    const QChar ch = all[i + c];
                    isName = ch.isLetterOrNumber() || ch == u'_';
                    const char16_t u = ch.unicode();
                    name[c] = QChar(u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
                }
                const auto k = isName ? keys.constFind(name) : keys.constEnd();
                if (k != keys.constEnd()) {
                    const qsizetype close = all.indexOf(u'"', i + at + 3);
                    if (close >= 0)
                        values[static_cast<size_t>(*k)] = all.sliced(i + at + 3, close - i - at - 3).toString();
                }
            }
            i = eol < 0 ? all.size() : eol + 1;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetLabel(text.section(u'\n', 0, 0).toStdString());
}
BENCHMARK(BM_Floor_ParseLargestText)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
