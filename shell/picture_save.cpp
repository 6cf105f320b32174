#include "shell/picture_save.h"
#include "shell/pictures.h"

#include "framework/user_prompt.h"

#include <QFileInfo>
#include <QStringList>

namespace shell {

framework::PictureFormat PictureFormatOfChosenName(const QString& path) {
    // The shared picture types (TIFF among them) first; a name of none of
    // them is read by the framework's rule.
    return pictures::SaveTypeOfName(path).value_or(framework::PictureFormatOfName(path));
}

ReportSaved SavePictureFile(const QImage& picture, const QString& path, framework::PictureFormat format,
                            const framework::PictureSaveOptions& options, const SaveMessage& message) {
    if (!ChosenFileWritable(path, message))
        return ReportSaved::NotWritable;
    // Encoded behind the windows as soon as it is handed over: a large
    // picture's compression holds no window, and the picture goes once its
    // bytes are made, whatever the disk's sync makes the file wait for. An
    // encoder's failure names the picture.
    SaveMessage told = message;
    told.notMade = kPictureNotMade;
    SaveBehind(
        path,
        [picture, format, options](framework::WriteFailure* failure) {
            return framework::EncodePicture(picture, format, options, failure);
        },
        told, {}, picture.sizeInBytes());
    return ReportSaved::Written;
}

namespace {

// Picture types of other programs that this one does not write: a name
// typed with one of them is refused, not written in another type under it.
const QStringList& unwritablePictureExtensions() {
    static const QStringList kinds = {
        QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("svg"), QStringLiteral("svgz"),
        QStringLiteral("ico"),  QStringLiteral("cur"),  QStringLiteral("heic"), QStringLiteral("heif"),
        QStringLiteral("avif"), QStringLiteral("jxl"),  QStringLiteral("jp2"), QStringLiteral("j2k"),
        QStringLiteral("psd"),  QStringLiteral("pdf"),  QStringLiteral("eps"), QStringLiteral("tga"),
        QStringLiteral("pcx"),  QStringLiteral("ppm"),  QStringLiteral("pgm"), QStringLiteral("pbm"),
        QStringLiteral("pnm"),  QStringLiteral("xpm"),  QStringLiteral("xbm"), QStringLiteral("wbmp"),
        QStringLiteral("dng"),  QStringLiteral("raw"),  QStringLiteral("exr"), QStringLiteral("hdr")};
    return kinds;
}

// "PNG (.png), TIF (.tif), BMP (.bmp) and JPG (.jpg)": the types a dialog offers.
QString offeredTypes(const std::vector<framework::FileType>& types) {
    QStringList named;
    for (const framework::FileType& t : types)
        if (!t.extensions.isEmpty())
            named << t.extensions.front().toUpper() + QStringLiteral(" (.") + t.extensions.front() + u')';
    if (named.size() < 2)
        return named.join(QString());
    return QStringList(named.mid(0, named.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           named.last();
}

}  // namespace

QString UnwritablePictureMessage(const QString& path, const std::vector<framework::FileType>& types) {
    const QFileInfo info(path);
    return QStringLiteral("The < ") + info.fileName() + QStringLiteral(" > file was NOT saved: the program cannot write ") +
           info.suffix().toUpper() + QStringLiteral(" pictures.\nThe picture types it writes: ") + offeredTypes(types) +
           u'.';
}

ReportSaved SavePictureAs(const QImage& picture, const framework::FileRequest& request,
                          const framework::PictureSaveOptions& options, const SaveMessage& message, QString* chosen) {
    framework::FileRequest asked = request;
    // Named as typed: "x.jpeg" and "x.tiff" are written in their types, a
    // type the program cannot write is refused below.
    asked.keptExtensions << QStringLiteral("jpeg") << QStringLiteral("tiff") << unwritablePictureExtensions();
    const QString path = framework::ChooseFile(asked);
    if (chosen)
        *chosen = path;
    if (path.isEmpty())
        return ReportSaved::Cancelled;
    if (unwritablePictureExtensions().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive)) {
        framework::MsgBox(UnwritablePictureMessage(path, request.types));
        return ReportSaved::Refused;
    }
    return SavePictureFile(picture, path, PictureFormatOfChosenName(path), options, message);
}

}  // namespace shell
