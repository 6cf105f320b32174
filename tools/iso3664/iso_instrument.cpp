/*
 * Builds the text by which reports name the measuring instrument: the instrument code picks a
 * fixed model name, and the same code decides whether the filter is mentioned.
 */
#include "tools/iso3664/iso_instrument.h"

#include "instruments/spectro_texts.h"

namespace iso {

namespace {

using instruments::IsAnyOf;

// These four codes are also split over two names in InstrumentModelName, so a further code of this
// family belongs in both places.
bool isI1Pro3(const QString& code) { return IsAnyOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb"}); }

}  // namespace

QString InstrumentModelName(const QString& code, const QString& family) {
    if (IsAnyOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb"}))
        return QStringLiteral("i1Pro 3 (XRGA)");
    if (IsAnyOf(code, {"i1Pro3(LA)", "i1Pro3(LA)NoAmb"}))
        return QStringLiteral("i1Pro 3 Plus (XRGA)");
    if (IsAnyOf(code, {"i1Pro2", "i1Pro2NoAmb"}))
        return QStringLiteral("i1Pro 2 (XRGA)");
    if (IsAnyOf(code, {"i1Pro", "i1ProNoAmb"}))
        return QStringLiteral("i1Pro (XRGA)");
    return family;
}

QString InstrumentLine(const QString& code, const QString& filter, const QString& serial, const QString& family) {
    QString line = QStringLiteral("Measuring instrument: ") + InstrumentModelName(code, family) +
                   QStringLiteral(" (S/N: ") + serial;
    // The bracket opened above is closed on return either way: "(S/N: 123)" here, "(S/N: 123,
    // Filter: ...)" otherwise.
    if (!isI1Pro3(code))
        line += QStringLiteral(", Filter: ") + instruments::FilterWord(code, filter);
    return line + QLatin1Char(')');
}

}  // namespace iso
