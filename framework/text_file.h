#pragma once
// Text files written whole or not at all: the text goes to a temporary file
// in the target's folder, which then replaces the target in one rename. A
// failure at any step leaves an existing file as it was.
//
// The file layer, one part a header; a file includes the parts it uses:
// the encodings (text_encoding.h) and the whole-file writer
// (whole_file_writer.h), which this header's text files are written with,
// the writer's unnamed temporaries (unnamed_temporary.h) and temporary
// names (temporary_names.h), the save journal (save_journal.h), the sweep
// of what killed saves left (leftover_sweep.h) and the syncs run aside
// (aside_syncs.h). Many files with one sync: whole_files_batch.h.

#include "framework/text_encoding.h"
#include "framework/whole_file_writer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace framework {

// Keeps a file that the program could not use beside it, as
// "<name> (damaged <date> <time>).<extension>" (a number added when that
// name is taken): a copy when `move` is false, the file itself renamed when
// true. The new path, or an empty text with the reason in `error`. The
// failure seam's Open step fails it as it fails a save's (the copy's path).
QString KeepDamagedFile(const QString& path, bool move, QString* error = nullptr,
                        const QDateTime& when = QDateTime::currentDateTime());

// Writes `text` to `path`, its line ends ("\r\n", "\r" or "\n") made the
// chosen ones. False, with `error` filled when given, when nothing was written.
bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format = {},
                   QString* error = nullptr);
bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format,
                   WriteFailure* failure);

// Why `path` cannot be written, as the system says it: the error number of
// the writability test (EROFS for a read-only file system, EACCES without the
// permission, ENOENT without the folder, EISDIR for a folder, ...), 0 when it
// can: an existing file that is writable, or a new file in an existing,
// writable folder. The failure seam's Check step can fail it.
int WriteError(const QString& path);

// True when `path` can be written (WriteError gives 0).
bool IsWritable(const QString& path);

// The system's text of an error number ("No space left on device").
QString SystemReason(int error);

// A file name made from user text: characters no file system takes
// (\ / : * ? " < > | and control characters) become "_", trailing dots and
// blanks go, reserved device names get a leading "_", and an empty result
// becomes "_". At most 200 characters.
QString SanitizeFileName(const QString& name);

// True when `name` is no file name: nothing is left of it once the leading
// and trailing blanks and dots that SanitizeFileName drops are gone ("",
// "   ", ". ."). Every save refuses such a name with its not-saved message.
bool LeavesNoFileName(const QString& name);
// The same test for a chosen path: its file name, and the part of it before
// the extension where there is one ("   .txt", " . .png"); a name whose only
// dot is its first (".hidden") names a file.
bool PathLeavesNoFileName(const QString& path);

}  // namespace framework
