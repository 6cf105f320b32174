#include "tools/iso3664/iso_instrument.h"

namespace iso {

namespace {

bool isAnyOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

bool isI1Pro3(const QString& code) { return isAnyOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb"}); }
bool isDorAve(const QString& code) { return isAnyOf(code, {"DorAve", "DorAveNoAmb"}); }
bool isI1Pro(const QString& code) { return isAnyOf(code, {"i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb"}); }

}  // namespace

QString InstrumentModelName(const QString& code, const QString& family) {
    if (isAnyOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb"}))
        return QStringLiteral("i1Pro 3 (XRGA)");
    if (isAnyOf(code, {"i1Pro3(LA)", "i1Pro3(LA)NoAmb"}))
        return QStringLiteral("i1Pro 3 Plus (XRGA)");
    if (isAnyOf(code, {"i1Pro2", "i1Pro2NoAmb"}))
        return QStringLiteral("i1Pro 2 (XRGA)");
    if (isAnyOf(code, {"i1Pro", "i1ProNoAmb"}))
        return QStringLiteral("i1Pro (XRGA)");
    return family;
}

bool HasFilterWord(const QString& code) { return isDorAve(code) || isI1Pro(code); }

QString FilterWord(const QString& code, const QString& filter) {
    if (isDorAve(code)) {
        if (filter == QLatin1String("0"))
            return QStringLiteral("Unknown");
        if (filter == QLatin1String("1"))
            return QStringLiteral("no");
        if (filter == QLatin1String("2"))
            return QStringLiteral("UVcut");
    } else if (isI1Pro(code)) {
        if (filter == QLatin1String("0"))
            return QStringLiteral("no");
        if (filter == QLatin1String("1"))
            return QStringLiteral("UVcut");
    }
    return QString();
}

QString InstrumentLine(const QString& code, const QString& filter, const QString& serial, const QString& family) {
    QString line = QStringLiteral("Measuring instrument: ") + InstrumentModelName(code, family) +
                   QStringLiteral(" (S/N: ") + serial;
    if (!isI1Pro3(code))
        line += QStringLiteral(", Filter: ") + FilterWord(code, filter);
    return line + QLatin1Char(')');
}

}  // namespace iso
