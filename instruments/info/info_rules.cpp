/*
 * Turns raw option answers and mode numbers into the texts and row numbers of the information
 * pages, with negative seconds as the sign for an unknown calibration age that carries from the
 * parsing to the finished row.
 */
#include "instruments/info/info_rules.h"

#include "colour/text_format.h"

#include <cmath>

namespace instruments::info {

int64_t CalibrationSeconds(const QString& text, int64_t code) {
    if (code != 0)
        return -1;
    const double v = text::Val(text);
    // The bound keeps the cast defined and lies below 2^53, so whole seconds stay exact.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return -1;
    return static_cast<int64_t>(std::trunc(v));
}

namespace {
QString Unit(int64_t n, const char* one, const char* many) {
    return QString::number(n) + QLatin1String(n > 1 ? many : one);
}
}  // namespace

std::optional<QString> CalibrationAge(int64_t seconds) {
    if (seconds < 0)
        return std::nullopt;
    if (seconds >= kNeverCalibratedSeconds)
        return QStringLiteral("not calibrated yet");
    if (seconds <= 3600)
        return Unit(std::llround(static_cast<double>(seconds) / 60.0), " minute ", " minutes ");
    const int64_t hours = seconds / 3600;
    // 7190 s is 1 hour and 3590 s, which rounds to 60, so the text reads 1 hour 60 minutes.
    const int64_t minutes = std::llround(static_cast<double>(seconds - hours * 3600) / 60.0);
    return Unit(hours, " hour ", " hours ") + Unit(minutes, " minute ", " minutes ");
}

QString TimeAndMeasRow(int64_t seconds, const QString& count) {
    const QString head = QStringLiteral("Time && Meas. since last cal.: ");
    const auto age = CalibrationAge(seconds);
    if (!age)
        return head + QStringLiteral("N.A. / N.A.");
    return head + *age + QStringLiteral(" / ") + count + QStringLiteral(" meas.");
}

QString YesNoText(const QString& value) {
    if (value == QLatin1String("1"))
        return QStringLiteral("YES");
    if (value == QLatin1String("0"))
        return QStringLiteral("NO");
    return QStringLiteral("N.A./") + value;
}

int DisplayTypeRow(uint32_t mode) {
    switch (mode) {
    case 0:
        return 0;
    case 7:
        return 2;
    default:
        return 1;
    }
}

QString OptionQuery::get(const QString& key) {
    areas_.setCapacity();
    // Overwritten by each call, so code() has to be read before the next get.
    code_ = areas_.query(lib_, handle_, key);
    return areas_.valueText();
}

}  // namespace instruments::info
