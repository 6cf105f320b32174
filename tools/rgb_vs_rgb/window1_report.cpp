// The text report of the window's data.

#include "tools/rgb_vs_rgb/window1.h"

#include <QCoreApplication>

namespace tools {

QString Window1::ReportDeckData(int, int) {
    return {};
}

QString Window1::ReportDeltaData(int) {
    return {};
}

QString Window1::ReportGenerator(int kind) {
    // For now the report's title line, which like every line of a report ends
    // with a line end; its blocks follow with the report.
    return (kind == 0 ? QStringLiteral("Zelvarin Tessara Report      -         Version : ")
                      : QStringLiteral("Zelvarin Tessara Data        -         Version : ")) +
           QCoreApplication::applicationVersion() + QStringLiteral("\r\n");
}

QString Window1::ReportSpaceData(int, int) {
    return {};
}

QString Window1::ReportWCAG() {
    return {};
}

}  // namespace tools
