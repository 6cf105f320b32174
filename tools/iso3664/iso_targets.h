#pragma once
// The "ISO 12646 targets" dialog of the ISO 3664+ window: the monitor's size
// and the target diameter in pixels (typed, or taken from the screen under
// the dialog), a 3 x 3 or 5 x 5 grid and PNG or RGB TIFF; Save writes three
// full-screen target pictures, white, grey and dark grey, beside the name
// chosen in the save dialog, in the type the dialog's choice names or a
// picture type the name is typed with. Every setting is a preference; the grid choice
// is read from the window's grid and not stored.
//
// The pictures and the file names are plain functions.

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/picture_io.h"
#include "framework/window.h"

#include <QImage>
#include <QString>

namespace iso {

// The largest target picture drawn: 2^28 pixels (a gigabyte of pixels).
inline constexpr qint64 kMostTargetPixels = qint64(1) << 28;

// One target picture of w x h with circles `diameter` wide in the grey
// `level`; a picture over kMostTargetPixels or one that cannot be made
// throws a ProgramError.
QImage DrawTarget(int w, int h, int diameter, bool grid5, int level);
// "ISO12646-Target_1920x1080_3x3".
QString DefaultTargetName(int w, int h, bool grid5);
// The three files a save writes beside the chosen path: `base` + the grey's
// suffix + `extension`. A chosen name with the extension of a picture type
// the save dialog offers (".png", ".tif", ".bmp", ".jpg", any case) is
// written in that type, the extension taken off; any other keeps the
// dialog's type `chosenType` and stays whole.
struct TargetFiles {
    QString base;
    framework::PictureFormat format = framework::PictureFormat::PNG;
    QString extension;  // ".png", ".tif", ".bmp" or ".jpg"
};
TargetFiles TargetFilesOf(const QString& chosen, framework::PictureFormat chosenType);

}  // namespace iso

namespace tools {

class ISO_Targets final : public framework::Dialog {
public:
    ISO_Targets();

    QString NoDialogPath;

    framework::RadioButton& FileTypeButton(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("FileTypeButton"), i);
    }
    framework::RadioButton& GridSelButton(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("GridSelButton"), i);
    }
    framework::PushButton& SaveButton() const { return Ctl<framework::PushButton>(QStringLiteral("SaveButton")); }
    framework::PushButton& CancelButton() const { return Ctl<framework::PushButton>(QStringLiteral("CancelButton")); }
    framework::PushButton& AssignButton() const { return Ctl<framework::PushButton>(QStringLiteral("AssignButton")); }
    framework::TextField& MonitorDim(int i) const { return Ctl<framework::TextField>(QStringLiteral("MonitorDim"), i); }
    framework::Label& DisplayMessage() const { return Ctl<framework::Label>(QStringLiteral("DisplayMessage")); }

    void FileTypeButton_Action(int index);
    void SaveButton_Action();
    void CancelButton_Action() { Close(); }
    void AssignButton_Action();
    void MonitorDim_GotFocus(int index);
    void MonitorDim_LostFocus(int index);
    void MonitorDim_TextChange(int index);
    void MonitorDim_Open(int index);
    QImage drawTarget(int level) const;

protected:
    void Layout() override;
    void CreateControls() override;

private:
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
};

}  // namespace tools
