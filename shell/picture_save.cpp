#include "shell/picture_save.h"
#include "shell/pictures.h"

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
    framework::WriteFailure failure;
    if (framework::SavePicture(picture, path, format, options, &failure))
        return ReportSaved::Written;
    TellWriteFailure(path, failure, message);
    return SaveFailureCode(failure) == 36 ? ReportSaved::NoTempFile : ReportSaved::WriteFailed;
}

ReportSaved SavePictureAs(const QImage& picture, const framework::FileRequest& request,
                          const framework::PictureSaveOptions& options, const SaveMessage& message, QString* chosen) {
    const QString path = framework::ChooseFile(request);
    if (chosen)
        *chosen = path;
    if (path.isEmpty())
        return ReportSaved::Cancelled;
    return SavePictureFile(picture, path, PictureFormatOfChosenName(path), options, message);
}

}  // namespace shell
