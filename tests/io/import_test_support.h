#pragma once
// Shared set-up of the import tests: the start-up state, scripted prompts
// and a point or comma number locale.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "scripted_prompts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testing_io {

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::resetForTests(); }
    void TearDown() override { GlobalVariables::resetForTests(); }

    // Writes `bytes` to a file of the temporary folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The spectrum of sample i at wavelength row j.
    static double Spectrum(int j, int i) { return GlobalVariables::Sample_spectrumArray(j, i); }
    static int SampleCount() { return GlobalVariables::Sample_spectrumArray.extent(1); }

    ScriptedPrompts prompts;
    text::ScopedDecimalSeparator point{u'.'};
    QTemporaryDir dir;
};

// Space-separated band names "nm380 nm390 ..." and values.
inline QString BandNames(int from, int to, int step, const char* prefix = "nm", QChar sep = u' ') {
    QStringList names;
    for (int w = from; w <= to; w += step) names << QLatin1String(prefix) + QString::number(w);
    return names.join(sep);
}
inline QString BandValues(int from, int to, int step, double base, QChar sep = u' ') {
    QStringList v;
    for (int w = from; w <= to; w += step) v << QString::number(base + (w - 380) / 1000.0, 'f', 3);
    return v.join(sep);
}

}  // namespace testing_io
