#pragma once
// Measurement-file import: the opener through which the tool windows import
// a CGATS.17 or delimited-text measurement file, the two readers and their
// sample parsers. Every import leaves its data in the imported measurement
// set of GlobalVariables (io/import/imported_set.h) and tells every refusal
// to the user through io::Prompts(); a False result needs no further
// message.

#include "io/import/scale_dialog.h"

#include <QString>
#include <QStringList>

namespace io {
class CgatsFileStream;
}

namespace GlobalVariables {

// Imports a measurement file chosen in the open-file dialog (`showDialog`)
// or the dropped file `droppedFile`. `folderPath` is the caller's folder
// preference (dialog mode only); `fileName` receives the display name,
// `baseName` the name without its extension. `countMode` 0 takes any number
// of samples, n exactly n; `acceptedTypes` names the data types the caller
// takes ("spectrum", "XYZ", ...); `askScale` lets the reader offer to
// rescale values that look like the other scale.
bool OpenFile_Custom(const QString& title, QString& folderPath, QString& fileName, QString& baseName,
                     bool showDialog, const QString& droppedFile, int countMode,
                     const QStringList& acceptedTypes, bool askScale);

// The CGATS.17 reader, for a text that holds "BEGIN_DATA_FORMAT". A text
// moved in is normalised and parsed in its own buffer.
bool OpenCGATS_Custom(QString fileText, const QString& fileName, int countMode,
                      const QStringList& acceptedTypes, bool askScale);

// The CGATS.17 reader for a file whose text went to `stream` as the file
// was read (io/import/cgats_stream.h): the same steps, messages and results.
bool FinishStreamedCGATS(io::CgatsFileStream& stream, const QString& fileName, bool askScale);

// The delimited-text reader, for every other text.
bool OpenTEXT_Custom(const QString& fileText, const QString& fileName, int countMode,
                     const QStringList& acceptedTypes, bool askScale);

// The CGATS sample parser: rows ended by '\n'. Columns are 0-based, -1 for
// none. Every sample row must have `fieldCount` fields (0: not checked).
// Returns False with the message to show in `message`. A block moved in is
// released once parsed, before the samples are stored.
bool parseCGATS(QString dataBlock, int countMode, int idColumn, int nameColumn,
                int firstSpectralColumn, int triColumn, int triExtraColumn, int quadColumn,
                const QString& fileName, QString& message, int fieldCount = 0);

// The text sample parser: rows split at `delimiter`; every sample row must
// have `fieldCount` fields.
bool parseTEXT(const QString& dataRows, const QString& delimiter, int fieldCount, int countMode,
               int idColumn, int nameColumn, int firstSpectralColumn, int triColumn,
               int triExtraColumn, int quadColumn, const QString& fileName, QString& message);

}  // namespace GlobalVariables
