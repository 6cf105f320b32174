#pragma once
// The save step of every picture the program writes (the Graph and Whiteness
// images, the TM-30-20 report pages, the ISO 12646 targets): the save dialog,
// the writability test, the picture encoded and written whole behind the
// windows (shell::SaveBehind: on the writer's thread), and each failure told with
// the road's own message, the file's name and the system's reason: the chosen
// file cannot be written (34), its folder takes no temporary file (36), the
// encoding or the write failed (35). See shell/report_save.h for the codes.

#include "framework/file_dialogs.h"
#include "framework/picture_io.h"
#include "shell/report_save.h"

#include <QImage>
#include <QString>

namespace shell {

// The picture type a chosen file name asks for: the one rule of every
// picture save that takes its type from the name.
framework::PictureFormat PictureFormatOfChosenName(const QString& path);

// Writes `picture` to `path`, chosen already, as `format`; a failure is
// told with message(code, name) and the system's reason.
ReportSaved SavePictureFile(const QImage& picture, const QString& path, framework::PictureFormat format,
                            const framework::PictureSaveOptions& options, const SaveMessage& message);

// Asks for the file with `request` (cancelled: nothing is written or shown),
// then writes `picture` in the type its name asks for. A name of a picture
// type the program cannot write ("x.gif") is refused with
// UnwritablePictureMessage, nothing written. The chosen path goes to
// `chosen` when given.
// "The < x.gif > file was NOT saved: the program cannot write GIF
// pictures.", a line break, "The picture types it writes: PNG (.png), TIF
// (.tif), BMP (.bmp) and JPG (.jpg)." with the types of the dialog.
QString UnwritablePictureMessage(const QString& path, const std::vector<framework::FileType>& types);

ReportSaved SavePictureAs(const QImage& picture, const framework::FileRequest& request,
                          const framework::PictureSaveOptions& options, const SaveMessage& message,
                          QString* chosen = nullptr);

}  // namespace shell
