// Measurement set-up of the i1Pro family: every option is read first and
// written only when it differs from the wanted value.

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;

namespace instruments {

namespace {

struct Step {
    QString key;
    QString wanted;
};

QString ReadFailure(bool pro3, const QString& key) {
    const QString dev = pro3 ? QStringLiteral("i1Pro 3") : QStringLiteral("i1Pro/i1Pro 2");
    if (key == QLatin1String("MeasurementMode"))
        return QStringLiteral("Cannot read the %1 'Measurement' mode (Error code: ").arg(dev);
    if (key == QLatin1String("ResultIndexKey"))
        return QStringLiteral("Cannot read the %1 'Measurement Condition' setting (Error code: ").arg(dev);
    if (key == QLatin1String("RecognitionKey"))
        return QStringLiteral("Cannot read the i1Pro/i1Pro 2 'Patch Recognition' setting (Error code: ");
    if (key == QLatin1String("Colorimetric.Illumination"))
        return QStringLiteral("Cannot read the %1 'Illuminant' setting (Error code: ").arg(dev);
    if (key == QLatin1String("Colorimetric.Observer"))
        return QStringLiteral("Cannot read the %1 'Observer' setting (Error code: ").arg(dev);
    if (key == QLatin1String("ColorSpaceDescription.Type"))
        return QStringLiteral("Cannot read the %1 'Color Space' setting (Error code: ").arg(dev);
    return QStringLiteral("Cannot read the %1 'Adaptive measurement' setting (Error code: ")
        .arg(pro3 ? QStringLiteral("i1Pro 3") : QStringLiteral("i1Pro 2"));
}

QString WriteFailure(bool pro3, const QString& key) {
    const QString dev = pro3 ? QStringLiteral("i1Pro 3") : QStringLiteral("i1Pro/i1Pro 2");
    if (key == QLatin1String("MeasurementMode"))
        return QStringLiteral("Cannot set the %1 'Measurement' mode (Error code: ").arg(dev);
    if (key == QLatin1String("ResultIndexKey"))
        return QStringLiteral("Cannot set the %1 'Measurement Condition' (Error code: ").arg(dev);
    if (key == QLatin1String("RecognitionKey"))
        return QStringLiteral("Cannot set the i1Pro/i1Pro 2 for FLASH measurements (Error code: ");
    if (key == QLatin1String("Colorimetric.Illumination"))
        return QStringLiteral("Cannot set the %1 'Illuminant' (Error code: ").arg(dev);
    if (key == QLatin1String("Colorimetric.Observer"))
        return QStringLiteral("Cannot set the %1 'Observer' (Error code: ").arg(dev);
    if (key == QLatin1String("ColorSpaceDescription.Type"))
        return QStringLiteral("Cannot set the %1 'Color Space' to XYZ (Error code: ").arg(dev);
    return QStringLiteral("Cannot set the %1 'Adaptive measurement' mode (Error code: ")
        .arg(pro3 ? QStringLiteral("i1Pro 3") : QStringLiteral("i1Pro 2"));
}

QString WithCode(const QString& text, int64_t code) {
    return text + QString::number(code) + QStringLiteral(").");
}

bool SetDevice(bool pro3, const QString& mode, const QString& condition, const QString& illuminant,
               const QString& observer, QString& message) {
    const int64_t handle = I1ProHandle(pro3);
    try {
        auto lib = I1ProLibrary(pro3);
        if (handle == 0) {
            // No device is open: reported as the first read failing with "not reachable".
            message = WithCode(ReadFailure(pro3, QStringLiteral("MeasurementMode")), 1);
            return false;
        }
        const auto h = static_cast<uint64_t>(handle);
        OptionAreas areas;
        areas.setCapacity();

        std::vector<Step> steps{{QStringLiteral("MeasurementMode"), mode},
                                {QStringLiteral("ResultIndexKey"), condition}};
        if (!pro3 && SameText(mode, QStringLiteral("AmbientLightScan")))
            steps.push_back({QStringLiteral("RecognitionKey"), QStringLiteral("RecognitionFlash")});
        steps.push_back({QStringLiteral("Colorimetric.Illumination"), illuminant});
        steps.push_back({QStringLiteral("Colorimetric.Observer"), observer});
        steps.push_back({QStringLiteral("ColorSpaceDescription.Type"), QStringLiteral("CIEXYZ")});

        for (const Step& step : steps) {
            int64_t code = areas.query(*lib, h, step.key);
            if (code != 0) {
                message = WithCode(ReadFailure(pro3, step.key), code);
                return false;
            }
            if (SameText(areas.valueText(), step.wanted))
                continue;
            code = areas.write(*lib, h, step.key, step.wanted);
            if (code != 0) {
                message = WithCode(WriteFailure(pro3, step.key), code);
                return false;
            }
        }
        if (!SameText(mode, QStringLiteral("EmissionSpot")) &&
            !SameText(mode, QStringLiteral("AmbientLightSpot")))
            return true;

        const QString key = QStringLiteral("AdaptiveMeasurement");
        int64_t code = areas.query(*lib, h, key);
        if (code != 0) {
            message = WithCode(ReadFailure(pro3, key), code);
            return false;
        }
        QString& pref = pro3 ? GV::Prefi1Pro3_Adaptive : GV::Prefi1Pro2_Adaptive;
        if (!menus::Stores(pref, menus::kAdaptiveOn) && !menus::Stores(pref, menus::kAdaptiveOff))
            pref = menus::Word(menus::kAdaptiveOff);
        const QString answer = areas.valueText();
        QString write;
        if (SameText(answer, QStringLiteral("0")) && menus::Stores(pref, menus::kAdaptiveOn))
            write = QStringLiteral("1");
        else if (SameText(answer, QStringLiteral("1")) && menus::Stores(pref, menus::kAdaptiveOff))
            write = QStringLiteral("0");
        if (!write.isEmpty()) {
            code = areas.write(*lib, h, key, write);
            if (code != 0) {
                message = WithCode(WriteFailure(pro3, key), code);
                return false;
            }
        }
        return true;
    } catch (const FunctionNotFound& e) {
        message = FunctionNotFoundText(e);
        return false;
    }
}

}  // namespace

}  // namespace instruments

namespace GlobalVariables {

bool i1Pro2_setDevice(const QString& mode, const QString& condition, const QString& illuminant,
                      const QString& observer, QString& message) {
    return instruments::SetDevice(false, mode, condition, illuminant, observer, message);
}

bool i1Pro3_setDevice(const QString& mode, const QString& condition, const QString& illuminant,
                      const QString& observer, QString& message) {
    return instruments::SetDevice(true, mode, condition, illuminant, observer, message);
}

}  // namespace GlobalVariables
