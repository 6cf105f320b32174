/*
 * Puts the rescaling question for spectral, XYZ or xyY data to the user and turns the answer into
 * a factor. The data itself is not touched here; multiplying by `scale` is left to the caller.
 */
#include "io/import/scale_dialog.h"

#include "io/import/import_messages.h"
#include "io/import/import_prompts.h"

namespace GlobalVariables {

void SelectScaleDialog(const QString& fileName, const QString& dataType, double& scale) {
    const auto is = [&dataType](const char* name) {
        return dataType.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    io::ScaleQuestion q;
    q.cancelCaption = QStringLiteral("No change");
    double factor = 1.0;
    QString sentence;
    if (is("spectrum")) {
        q.actionCaption = QStringLiteral("Scale R to 1");
        sentence = QStringLiteral("Spectral data will be used for input and it appears Rref is scaled to 100!");
        q.explanation = QStringLiteral("This program requires Rref=1. Do you want to rescale spectral data?");
        // With this factor a value of 85 on the 0 to 100 scale becomes 0.85.
        factor = 0.01;
    } else if (is("XYZ") || is("xyY")) {
        q.actionCaption = QStringLiteral("Scale Y to 100");
        sentence = (is("XYZ") ? QStringLiteral("XYZ") : QStringLiteral("xyY")) +
                   QStringLiteral(" data will be used for input and it appears Yref is scaled to 1!");
        q.explanation = QStringLiteral("This program requires Yref=100. Do you want to rescale Y?");
        factor = 100.0;
    } else {
        return;
    }
    q.message = QStringLiteral("File: ") + fileName + io::kCrLf + sentence;
    // Any answer other than Action gives 1.0, so after a question the caller can multiply without
    // asking whether the user agreed.
    scale = io::Prompts().askScale(q) == io::ScaleAnswer::Action ? factor : 1.0;
}

}  // namespace GlobalVariables
