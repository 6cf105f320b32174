#pragma once
// The per-instrument texts of the two white-point dialogs (the location
// dialog's second step and the white-patch window), by instrument code.

#include <QString>
#include <QStringList>

#include <optional>

namespace instruments {

struct WhitePointTexts {
    QString title;        // "i1Display Pro", "i1Pro 2", ...
    double patchScale;    // size factor of the white patch
    QString heading;      // heading lines joined by line breaks (may be empty)
    QStringList otherDisplayBody;  // location dialog, other display
    QStringList patchBody;         // white-patch window
};

// nullopt for a code outside the table.
std::optional<WhitePointTexts> WhitePointTextsFor(const QString& instrumentCode);

}  // namespace instruments
