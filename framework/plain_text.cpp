/*
 * Turns carriage returns into plain newlines.
 */
#include "framework/plain_text.h"

namespace framework {

QString PlainLines(const QString& text) {
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    // Pairs first, or each would become two line ends.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

}  // namespace framework
