// The RAL Design window's file conversion: one sample's L*a*b* (D65,
// 10 degree) and notation, and the converted file's text over a growing
// number of samples (its time per sample should stay flat).

#include "bench/kept_state.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "tools/ral/ral_notation.h"
#include "tools/ral/ral_texts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

namespace GV = GlobalVariables;

std::array<double, 36> reflectance(int k) {
    std::array<double, 36> s;
    for (int i = 0; i < 36; ++i)
        s[static_cast<size_t>(i)] = 0.1 + 0.4 * (1.0 + std::sin(0.2 * i + 0.7 * k));
    return s;
}

void BM_RAL_ConvertSample(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    GV::resetForTests();
    ral::Parts parts;
    // The readings made once: the loop times the conversion, not the making
    // of its synthetic input.
    std::array<std::array<double, 36>, 64> readings;
    for (int k = 0; k < 64; ++k)
        readings[static_cast<size_t>(k)] = reflectance(k);
    size_t k = 0;
    for (auto _ : state) {
        const std::array<double, 36>& s = readings[k++ % readings.size()];
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = s[static_cast<size_t>(i)];
        GV::spectrumCOMPvalues(QStringLiteral("D65"), 10, QStringLiteral("L*a*b*"));
        benchmark::DoNotOptimize(ral::Lab2RAL({GV::LabVector(0), GV::LabVector(1), GV::LabVector(2)}, parts));
    }
}
BENCHMARK(BM_RAL_ConvertSample)->Unit(benchmark::kMicrosecond);

// The batch of a converted chart of `n` named samples.
ral::ConvertedSnapshot convertedChart(int n) {
    GV::resetForTests();
    ral::ConvertedSnapshot snap;
    ral::Parts parts;
    for (int j = 0; j < n; ++j) {
        const std::array<double, 3> lab{50.0 + j % 40, -30.0 + j % 60, 20.0 - j % 45};
        const QString notation = ral::Lab2RAL(lab, parts);
        snap.lab.push_back(lab);
        snap.notations.push_back(notation);
        snap.parts.push_back(parts);
        snap.names << QStringLiteral("Patch %1").arg(j + 1);
    }
    snap.inputName = QStringLiteral("chart");
    return snap;
}

void BM_RAL_ConvertedFileText(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    const ral::ConvertedSnapshot snap = convertedChart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ral::ConvertedFile(snap));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RAL_ConvertedFileText)->Arg(1617)->Arg(16170)->Unit(benchmark::kMillisecond);

// The floor of that text: the same data lines written by hand into one
// string sized once, each number rounded to four decimals by the standard
// library, the names and notations copied with their tabs, line ends and
// quotes replaced, under a header of the same length.
char16_t* putLatin1(char16_t* p, const char* s, const char* end) {
    while (s < end)
        *p++ = static_cast<unsigned char>(*s++);
    return p;
}

char16_t* putCgatsString(char16_t* p, const QString& text) {
    *p++ = u'"';
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u == u'\t' || u == u'\r' || u == u'\n')
            u = u' ';
        else if (u == u'"')
            u = u'\'';
        *p++ = u;
    }
    *p++ = u'"';
    return p;
}

void BM_Floor_RAL_ConvertedText(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    const ral::ConvertedSnapshot snap = convertedChart(static_cast<int>(state.range(0)));
    ral::ConvertedSnapshot none = snap;
    none.lab.clear();
    none.notations.clear();
    none.parts.clear();
    const QString header = ral::ConvertedFile(none).chopped(9);  // without "END_DATA\n"
    for (auto _ : state) {
        qsizetype room = header.size() + 16;
        for (qsizetype i = 0; i < snap.names.size(); ++i) {
            room += 96 + snap.names[i].size() + snap.notations[i].size();
            for (const QString& p : snap.parts[i])
                room += p.size();
        }
        QString t(room, Qt::Uninitialized);
        auto* p = reinterpret_cast<char16_t*>(t.data());
        std::copy_n(reinterpret_cast<const char16_t*>(header.constData()), header.size(), p);
        p += header.size();
        char buf[40];
        for (qsizetype i = 0; i < snap.names.size(); ++i) {
            p = putLatin1(p, buf, std::to_chars(buf, buf + sizeof buf, i + 1).ptr);
            *p++ = u'\t';
            p = putCgatsString(p, snap.names[i]);
            *p++ = u'\t';
            p = putCgatsString(p, snap.notations[i]);
            for (double v : snap.lab[i]) {
                *p++ = u'\t';
                p = putLatin1(p, buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr);
            }
            for (const QString& part : snap.parts[i]) {
                *p++ = u'\t';
                p = std::copy_n(reinterpret_cast<const char16_t*>(part.constData()), part.size(), p);
            }
            *p++ = u'\n';
        }
        static constexpr char kEnd[] = "END_DATA\n";
        p = putLatin1(p, kEnd, kEnd + sizeof kEnd - 1);
        t.truncate(p - reinterpret_cast<const char16_t*>(t.constData()));
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Floor_RAL_ConvertedText)->Arg(1617)->Arg(16170)->Unit(benchmark::kMillisecond);

}  // namespace
