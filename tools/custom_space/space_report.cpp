/*
 * Builds the report of a custom RGB space as one string, from top to bottom in a fixed order.
 * Field values arrive as finished text, while the date, the time and the matrix elements are
 * formatted here. All text is appended through two small lambdas, so tabs after labels and line
 * ends are set in one place. Nothing is kept between calls.
 */
#include "tools/custom_space/space_report.h"

#include "colour/text_format.h"
#include "io/export/export_clock.h"
#include "shell/program_version.h"

namespace tools::custom_space {

namespace {

const QChar kTab(9);

// A matrix cell: blanks, a tab and the element. An XYZ-to-RGB element longer
// than 8 bytes takes one blank less, so that the columns stay in line.
QString Cell(double v, bool xyzToRgb) {
    // The length counts UTF-8 bytes, sign and decimal point included: with xyzToRgb set, a text of
    // 8 bytes gets 5 blanks and one of 9 gets 4. The other matrix gets 5 at any length.
    const QString s = text::Format(v, u"-#.0000000");
    const int blanks = xyzToRgb && s.toUtf8().size() > 8 ? 4 : 5;
    return QString(blanks, QLatin1Char(' ')) + kTab + s;
}

}  // namespace

QString CustomSpaceReport(const ReportFields& f) {
    QString r;
    // Ends each line itself, so callers pass text without a line end; called with no argument it
    // gives an empty line.
    const auto line = [&r](const QString& s = QString()) { r += s + QLatin1Char('\n'); };
    const auto pair = [&](const char* label, const QString& value) { line(QLatin1String(label) + kTab + value); };
    line(QStringLiteral("CUSTOM RGB SPACE"));
    line();
    pair("Space Name: ", f.spaceName);
    line();
    pair("Zelvarin Tessara Version: ", shell::ProgramVersion());
    pair("Date: ", f.now.date().toString(QStringLiteral("yyyy-MM-dd")));
    pair("Time: ", io::ExportTimeText(f.now.time()));
    line();
    pair("Standard Observer: ", QStringLiteral("2 degree (CIE1931)"));
    line();
    line(QStringLiteral("ILLUMINANT"));
    pair("Name: ", f.whiteName);
    pair("Description: ", f.whiteDescription);
    line(QStringLiteral("x   ") + kTab + QStringLiteral("y   ") + kTab + QStringLiteral("z"));
    line(f.white[0] + kTab + f.white[1] + kTab + f.white[2]);
    line();
    line();
    line(QStringLiteral("PRIMARIES"));
    pair("Name: ", f.primariesName);
    line(QStringLiteral("primary ") + kTab + QStringLiteral("x   ") + kTab + QStringLiteral("y   ") + kTab +
         QStringLiteral("z"));
    // The nine texts lie flat, three to a primary, so green's y is at 3 * 1 + 1 = 4.
    const char* rows[3] = {"R        ", "G        ", "B        "};
    for (int p = 0; p < 3; ++p)
        line(QLatin1String(rows[p]) + kTab + f.primaries[3 * p] + kTab + f.primaries[3 * p + 1] + kTab +
             f.primaries[3 * p + 2]);
    line();
    line();
    line(QStringLiteral("GAMMA"));
    pair("Gamma set name: ", f.gammaName);
    line();
    line(QStringLiteral("Detailed gamma"));
    pair("offset:       ", f.gamma[0]);
    pair("gamma:        ", f.gamma[1]);
    pair("transition:   ", f.gamma[2]);
    // A negative slope suggestion is written as no slope.
    pair("slope:        ", text::CDbl(f.gamma[3]) < 0 ? text::Format(0, u"#.000000") : f.gamma[3]);
    line();
    line(QStringLiteral("Simple gamma"));
    pair("gamma:        ", f.simpleGamma);
    pair("1/gamma:      ", f.inverseGamma);
    line();
    line();
    line(QStringLiteral("XYZ to RGB matrix (3 x 3)"));
    line(QStringLiteral("Note: XYZ and RGB are column vectors"));
    const char* left1[3] = {"R=", "G=", "B="};
    const char* right1[3] = {" X", " Y", " Z"};
    // Row i is the output channel and column j the input: R = m[0][0] X + m[0][1] Y + m[0][2] Z.
    // The letter ending the row belongs to the column vector, not to the last cell.
    for (int i = 0; i < 3; ++i) {
        QString s = QLatin1String(left1[i]);
        for (int j = 0; j < 3; ++j)
            s += Cell(f.xyzToRgb[i][j], true);
        line(s + kTab + QLatin1String(right1[i]));
    }
    line();
    line();
    line(QStringLiteral("RGB to XYZ matrix (3 x 3)"));
    line(QStringLiteral("Note: RGB and XYZ are column vectors"));
    const char* left2[3] = {"X=", "Y=", "Z="};
    const char* right2[3] = {" R", " G", " B"};
    for (int i = 0; i < 3; ++i) {
        QString s = QLatin1String(left2[i]);
        for (int j = 0; j < 3; ++j)
            s += Cell(f.rgbToXyz[i][j], false);
        line(s + kTab + QLatin1String(right2[i]));
    }
    return r;
}

}  // namespace tools::custom_space
