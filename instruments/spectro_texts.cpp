/*
 * Builds the message texts for failed instrument calls and the filter words of the reports. The
 * trigger messages share ErrorCodeText for their ending, and Pro3TriggerText adds the explanation
 * from Pro3TriggerLine when there is one. Everything here depends on the arguments alone, and an
 * empty string means that there is nothing to say.
 */
#include "instruments/spectro_texts.h"

#include "instruments/driver_support.h"

namespace instruments {

namespace {

// These two lists decide both HasFilterWord and FilterWord, so a code added here changes the two
// together. The comparison is exact, including case.
bool isDorAve(const QString& code) { return IsAnyOf(code, {"DorAve", "DorAveNoAmb"}); }
bool isI1Pro(const QString& code) { return IsAnyOf(code, {"i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb"}); }

}  // namespace

bool IsAnyOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// The leading space and the closing full stop let it be joined straight to a sentence without its
// own stop: code 5 gives "... measurement (Error code: 5).".
QString ErrorCodeText(int64_t code) {
    return QStringLiteral(" (Error code: ") + QString::number(code) + QStringLiteral(").");
}

QString InitiateFailureText(bool pro3, int64_t code) {
    return (pro3 ? QStringLiteral("Cannot initiate the i1Pro 3 measurement")
                 : QStringLiteral("Cannot initiate the i1Pro/i1Pro 2 measurement")) +
           ErrorCodeText(code);
}

QString AmbientTriggerFailureText(bool pro3, int64_t code, const QString& otherwise) {
    // `otherwise` is returned as it stands, without the error code added, so the window's text
    // must already hold the code if it is to be shown.
    if (!pro3 || code != 23)
        return otherwise;
    return QStringLiteral("The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please fix before redoing the "
                          "measurement") +
           ErrorCodeText(code);
}

QString Pro3TriggerLine(int64_t code, bool ambientHead) {
    switch (code) {
    case 21: return QStringLiteral("The STANDARD HEAD is either NOT INSTALLED or NOT LOCKED; please check.");
    case 22: return QStringLiteral("The POLARIZER HEAD is either NOT INSTALLED or NOT LOCKED; please check.");
    // Without `ambientHead`, code 23 gives the same empty line as an unknown code.
    case 23:
        return ambientHead ? QStringLiteral("The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please check.")
                           : QString();
    case 52:
        return QStringLiteral("USB communication error: Try to disconnect and reconnect the instrument. Also check the "
                              "cable, the connections, or try another port/hub.");
    case 53: return QStringLiteral("USB power problem: Check the cable, the connections, or try another port/hub.");
    default: return QString();
    }
}

// For "i1Pro 3" and code 23 the result is the single line "Cannot trigger the i1Pro 3 (Error code:
// 23)."; with `ambientHead` true the AMBIENT HEAD line follows after kEOL.
QString Pro3TriggerText(const QString& model, int64_t code, bool ambientHead) {
    const QString first = QStringLiteral("Cannot trigger the ") + model + ErrorCodeText(code);
    const QString why = Pro3TriggerLine(code, ambientHead);
    return why.isEmpty() ? first : first + kEOL + why;
}

// True speaks for the instrument code only: FilterWord can still be empty, as for "DorAve" with
// filter "3".
bool HasFilterWord(const QString& code) { return isDorAve(code) || isI1Pro(code); }

// The same digit means different things by family: "1" is "no" for DorAve but "UVcut" for the
// i1Pro codes. The family must therefore be settled before the filter is read.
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

}  // namespace instruments
