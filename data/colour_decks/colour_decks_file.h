#pragma once
// Where the colour-deck database lives: "ColorDecks_R2.zvd" ships in the
// program's folder and is used from the "Zelvarin" folder of the user's
// documents folder, copied there on first use.

#include <QString>

namespace decks {

inline const QString kColorDecksFileName = QStringLiteral("ColorDecks_R2.zvd");
inline const QString kDocumentsSubFolder = QStringLiteral("Zelvarin");

// The path of the documents copy under `documentsFolder`. Creates the
// "Zelvarin" folder when it is missing. When the copy is missing, or is an
// empty file (which holds no decks and no flags), copies the shipped file from
// `programFolder` into place atomically: written under a temporary name in the
// same folder, then renamed, so a failed or interrupted copy never leaves a
// partial file. A failed copy is not reported: the caller's open then fails.
QString ColorDecksFile(const QString& documentsFolder, const QString& programFolder);

}  // namespace decks

namespace GlobalVariables {

// ColorDecksFile() for the documents and program folders of the Paths seam.
QString GetColorDecks();

}  // namespace GlobalVariables
