#pragma once
// The manual's pictures of the windows, made by the program itself: each
// window and dialog opened as the program opens it, grabbed to
// "<name>.png" in a folder.

#include <QString>
#include <QStringList>

namespace manual {

// The names of the pictures made, in the order they are made.
QStringList WindowShotNames();

// Makes every picture in `folder` (created when missing), with the program's
// state kept in `workFolder` (its preferences and documents) and the files
// shipped beside the program (the colour-deck database) read from
// `programFolder`; false with the reason in `error` when the reference data
// cannot be loaded or a window cannot be grabbed or saved.
bool MakeWindowShots(const QString& folder, const QString& workFolder, const QString& programFolder,
                     QString* error);

}  // namespace manual
