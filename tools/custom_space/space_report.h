#pragma once
// The plain-text report of a custom RGB space: name, version, date and
// time, observer, white point, primaries, both forms of the tone curve and
// the two conversion matrices, one line after the other, each ended "\n"
// (the save writes CR LF). Field values are copied as the fields hold them.

#include <QDateTime>
#include <QString>

namespace tools::custom_space {

struct ReportFields {
    QString spaceName;
    QDateTime now;
    QString whiteName, whiteDescription;
    QString white[3];        // x, y, z as shown
    QString primariesName;
    QString primaries[9];    // R x, y, z, G x, y, z, B x, y, z as shown
    QString gammaName;
    QString gamma[4];        // offset, gamma, transition, slope as shown
    QString simpleGamma, inverseGamma;
    double xyzToRgb[3][3] = {};
    double rgbToXyz[3][3] = {};
};

QString CustomSpaceReport(const ReportFields& f);

}  // namespace tools::custom_space
