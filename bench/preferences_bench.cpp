// Reading the preferences: a file as the program writes it, and texts of the
// largest size read that are made only of lines a reader must look at one by
// one (none of them a key), which bound how long a damaged file can hold up
// start-up.

#include "bench/bench_app.h"
#include "bench/kept_state.h"
#include "app/preferences_file.h"
#include "app/program_end.h"
#include "colour/global_variables.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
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

// The floor of that parse: the same text walked once, line by line; each
// line's key (the text before ": \"") found in a hash of the keys; a text
// key's value unquoted into its string (a doubled quote made one), and every
// number a key of the other kinds holds read from the text in place (no
// string made for it): an Integer's, a Double's, each tab-separated field of
// a list, each with std::from_chars from the field's bytes, and kept.
void BM_Floor_ParseWrittenFile(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    GlobalVariables::resetForTests();
    app::PreferencesFile::setDefaults();
    const QString text = app::PreferencesFile::FileText();
    // The keys, and whether each holds numbers, as the table gives them.
    std::vector<QString> names;
    std::vector<bool> holdsNumbers;
    for (const auto& e : GlobalVariables::PreferenceTable()) {
        names.push_back(QString::fromLatin1(e.key));
        holdsNumbers.push_back(e.kind != GlobalVariables::PrefKind::String &&
                               e.kind != GlobalVariables::PrefKind::StringElement);
    }
    QHash<QStringView, int> keys;
    for (size_t k = 0; k < names.size(); ++k)
        keys.insert(QStringView(names[k]), int(k));
    std::vector<QString> values(names.size());
    std::vector<double> numbers;
    numbers.reserve(1024);
    char field[128];
    for (auto _ : state) {
        const QStringView all(text);
        qsizetype from = 0;
        while (from < all.size()) {
            qsizetype end = all.indexOf(u'\n', from);
            if (end < 0)
                end = all.size();
            qsizetype colon = from;
            while (colon < end && all[colon] != u':')
                ++colon;
            if (colon + 3 < end && all[colon + 1] == u' ' && all[colon + 2] == u'"') {
                const auto k = keys.constFind(all.sliced(from, colon - from));
                qsizetype close = end;
                while (close > colon + 3 && all[close - 1] != u'"')
                    --close;
                if (k != keys.constEnd() && close > colon + 3) {
                    const QStringView v = all.sliced(colon + 3, close - 1 - (colon + 3));
                    if (holdsNumbers[size_t(*k)]) {
                        qsizetype f = 0;
                        while (f <= v.size()) {
                            qsizetype n = 0;
                            while (f + n < v.size() && v[f + n] != u'\t' && n < qsizetype(sizeof field))
                                field[n] = char(v[f + n].unicode()), ++n;
                            double d = 0;
                            std::from_chars(field, field + n, d);
                            numbers.push_back(d);
                            f += n + 1;
                        }
                    } else {
                        QString& value = values[size_t(*k)];
                        value = v.toString();
                        if (v.contains(u'"'))
                            value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
                    }
                }
            }
            from = end + 1;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(numbers.data());
        numbers.clear();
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

// The start's step before the splash screen, the preferences read, with
// the save journal that a run which saved into thousands of folders without
// unnamed files left (arg: its notes, each of a folder since removed), against
// the same start with an empty journal (arg 0), in the same run. The notes
// are for the start-up's sweep, which runs beside the windows; the sweep of
// each round ends before the next round begins, outside the time.
void BM_StartUpPreferencesWithJournalNotes(benchmark::State& state) {
    benchsupport::app();
    benchsupport::KeptGlobalState kept;
    QTemporaryDir dir;
    const framework::ScopedPaths paths(dir.path());
    const framework::ScopedScriptedPrompt prompt;
    GlobalVariables::resetForTests();
    app::PreferencesFile::loadAtStartUp();  // the first run writes the file
    app::WaitForStartUpSweeps();
    const QString journal = QFileInfo(app::PreferencesFile::FilePath()).absolutePath() + QStringLiteral("/Save journal");
    QDir().mkpath(journal);
    const QString run = QStringLiteral("Bench0000001");  // a run that has ended
    const int notes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        if (notes > 0) {
            QFile runFile(QDir(journal).filePath(run + QStringLiteral(".run")));
            (void)runFile.open(QIODevice::WriteOnly);
            for (int i = 0; i < notes; ++i) {
                const QByteArray folder = QFile::encodeName(dir.path() + QStringLiteral("/gone/%1").arg(i));
                QFile note(QDir(journal).filePath(
                    run + u'.' + QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex()) +
                    QStringLiteral(".folder")));
                if (note.open(QIODevice::WriteOnly))
                    note.write(folder + '\0' + QByteArray("/"));
            }
        }
        GlobalVariables::resetForTests();
        state.ResumeTiming();
        benchmark::DoNotOptimize(app::PreferencesFile::loadAtStartUp());
        state.PauseTiming();
        app::WaitForStartUpSweeps();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpPreferencesWithJournalNotes)->Arg(0)->Arg(5000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
