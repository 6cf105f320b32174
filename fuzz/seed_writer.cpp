// Writes the seed corpora of the fuzz targets that need files only the
// program itself makes: the first-run preferences file and ICC profiles
// (the built-in sRGB, and custom spaces with a power curve and with the
// parametric curve of an sRGB-like encoding). Run once by hand:
//   build/fuzz/fuzz/seed_writer tests/fixtures/fuzz

#include "fuzz/fuzz_support.h"

#include "app/preferences_file.h"
#include "colour/global_variables.h"
#include "colour/icc_profile.h"
#include "tools/custom_space/space_profile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    std::printf("%s: %lld bytes\n", qPrintable(path), static_cast<long long>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: seed_writer FOLDER\n");
        return 2;
    }
    fuzz::process();
    const QString root = QString::fromLocal8Bit(argv[1]);
    GlobalVariables::resetForTests();
    QRandomGenerator random(1);
    app::PreferencesFile::setDefaults(random);
    write(root + "/preferences/first_run.zvp", app::PreferencesFile::FileText().toUtf8());

    write(root + "/icc/srgb_builtin.icc", colour::IccProfile::CreateSRGBProfile().SaveProfileToMemory());
    tools::custom_space::ProfileInputs in;
    in.white[0] = 0.3127;
    in.white[1] = 0.3290;
    const double p[3][2] = {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k)
            in.primaries[i][k] = p[i][k];
    in.gamma = 2.2;
    in.inverseGamma = 2.2;
    in.name = QStringLiteral("Custom power 2.2");
    in.year = 2026;
    write(root + "/icc/custom_power.icc", tools::custom_space::BuildProfile(in).bytes);
    in.offset = 0.055;
    in.gamma = 2.4;
    in.transition = 0.0031308;
    in.slope = 12.92;
    in.name = QStringLiteral("Custom parametric");
    write(root + "/icc/custom_parametric.icc", tools::custom_space::BuildProfile(in).bytes);
    return 0;
}
