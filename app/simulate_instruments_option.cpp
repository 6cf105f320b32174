/*
 * Turns the command line into a binding of simulated instruments. SimulateInstrumentsOption()
 * gives a three-way answer that steers BindSimulatedInstrumentsOption(): no value leaves the
 * instruments alone, an empty text binds with a null turn, and a file name goes through
 * ReadingsFromFile() first. Binding comes last, after the file has been read in full.
 */
#include "app/simulate_instruments_option.h"

#include "framework/user_prompt.h"
#include "instruments/simulator_binding.h"
#include "io/import/spectra_file.h"
#include "platform/instrument_libs/simulated_readings.h"

#include <cstdio>
#include <cstring>

namespace app {

using platform::instrument_libs::SimKind;
using platform::instrument_libs::SimNamedReading;
using platform::instrument_libs::SimReadingTurn;
using platform::instrument_libs::SimScene;

std::optional<QString> SimulateInstrumentsOption(int argc, char** argv) {
    static const char kOption[] = "--simulate-instruments";
    const size_t length = std::strlen(kOption);
    std::optional<QString> found;
    for (int i = 1; i < argc; ++i) {
        // The exact form also overrides a file named earlier on the line. The test for '=' after
        // the prefix keeps longer words such as "--simulate-instrumentsX" from matching;
        // "--simulate-instruments=" with nothing behind it gives the empty text too.
        if (std::strcmp(argv[i], kOption) == 0)
            found = QString();
        else if (std::strncmp(argv[i], kOption, length) == 0 && argv[i][length] == '=')
            found = QString::fromLocal8Bit(argv[i] + length + 1);
    }
    return found;
}

std::shared_ptr<SimReadingTurn> ReadingsFromFile(const QString& path, QString& refusal) {
    const auto spectra = io::ReadCgatsSpectra(path, refusal);
    if (!spectra)
        return nullptr;
    std::vector<SimNamedReading> readings;
    // One reading follows per spectrum, so the final size is known.
    readings.reserve(spectra->size());
    for (const io::FileSpectrum& s : *spectra)
        readings.push_back({s.name, SimKind::Reflectance,
                            SimScene::asMeasured(platform::instrument_libs::TenNanometreBands(s.values, s.interval))});
    return std::make_shared<SimReadingTurn>(std::move(readings));
}

bool BindSimulatedInstrumentsOption(int argc, char** argv) {
    const std::optional<QString> file = SimulateInstrumentsOption(argc, argv);
    if (!file)
        return true;
    std::shared_ptr<SimReadingTurn> turn;
    if (!file->isEmpty()) {
        QString refusal;
        turn = ReadingsFromFile(*file, refusal);
        if (!turn) {
            const QString text = QStringLiteral("Tessara cannot simulate the instruments with that file:\n") +
                                 refusal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::fflush(stderr);
            // Started from a desktop, the terminal is not seen.
            framework::MsgBox(text);
            return false;
        }
    }
    // turn is still null here when no file was named.
    instruments::BindSimulatedInstruments(turn);
    return true;
}

}  // namespace app
