#pragma once
// The program's fixed pictures, one accessor per picture, named as the
// picture. Each loads on first use from the program's picture store (the
// PNG files with their "@2x" / "@3x" twins as one picture) and is kept for
// the run; a load that yields no picture is tried again on the next use.

#include "framework/file_dialogs.h"
#include "framework/picture_io.h"
#include "framework/picture_store.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace shell::pictures {

using Picture = std::shared_ptr<const framework::MultiPicture>;

struct PictureFiles {
    const char* name;
    int scales;  // 1: the 1x file only; 2: also @2x; 3: also @3x; 0: a BMP resource
};

// The 36 pictures and their files.
const std::vector<PictureFiles>& All();
// The picture of a name from the table, or nullptr (unknown or not loaded).
Picture ByName(const QString& name);

#define TESSARA_PICTURE(n) \
    inline Picture n() { return ByName(QStringLiteral(#n)); }
TESSARA_PICTURE(gray_149x21)
TESSARA_PICTURE(white_149x21)
TESSARA_PICTURE(yellow_149x21)
TESSARA_PICTURE(gray_39x21)
TESSARA_PICTURE(white_39x21)
TESSARA_PICTURE(yellow_39x21)
TESSARA_PICTURE(orange_39x21)
TESSARA_PICTURE(gray_45x21)
TESSARA_PICTURE(red_45x21)
TESSARA_PICTURE(Compare_Icon)
TESSARA_PICTURE(CRI_Icon)
TESSARA_PICTURE(Density_Icon)
TESSARA_PICTURE(FMI_Icon)
TESSARA_PICTURE(GraphicData_Icon)
TESSARA_PICTURE(Graph_Icon)
TESSARA_PICTURE(Help_Icon)
TESSARA_PICTURE(ISO3664_Icon)
TESSARA_PICTURE(MI_Icon)
TESSARA_PICTURE(Munsell_Icon)
TESSARA_PICTURE(RALDesign_Icon)
TESSARA_PICTURE(Zelvarin_icon_ClearBack)
TESSARA_PICTURE(Zelvarin_logo_RTM_NoBack)
TESSARA_PICTURE(CIE1931_color_dim)
TESSARA_PICTURE(CVGbackground)
TESSARA_PICTURE(CVGcanvas)
TESSARA_PICTURE(JabCanvas)
TESSARA_PICTURE(LabCanvas)
TESSARA_PICTURE(spectrum_sRGB)
TESSARA_PICTURE(spectrum_sRGB2X)
TESSARA_PICTURE(SplashImage)
TESSARA_PICTURE(TM3018_FullReport)
TESSARA_PICTURE(TM3018_IntermediateReport)
TESSARA_PICTURE(TM3018_SimpleReport)
TESSARA_PICTURE(Zelvarin_logo_600dpi)
TESSARA_PICTURE(Tables_Icon)
TESSARA_PICTURE(Whiteness_Icon)
#undef TESSARA_PICTURE

// The picture types a save dialog offers for a picture: PNG, TIFF, BMP and
// JPEG ("image/png" with "png", ...), `first` put first so that the dialog
// starts on it.
std::vector<framework::FileType> SaveTypes(framework::PictureFormat first = framework::PictureFormat::PNG);

// The picture type of a name by its extension when it is one of SaveTypes'
// ("png", "tif", "bmp", "jpg", any case); none for any other name.
std::optional<framework::PictureFormat> SaveTypeOfName(const QString& path);

// The extension SaveTypes gives a picture type, with its dot (".tif").
QString SaveTypeExtension(framework::PictureFormat format);

}  // namespace shell::pictures
