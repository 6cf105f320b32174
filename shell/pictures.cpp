/*
 * Finds the program's fixed pictures by name and maps picture formats to the type names and
 * extensions used when saving. ByName searches the table behind All, and the matching row's scale
 * count decides how the picture store is asked. The save functions all read kSaveTypes, so the
 * types offered, recognised and appended agree.
 */
#include "shell/pictures.h"

#include "resources/resources.h"

#include <QFileInfo>

namespace shell::pictures {

const std::vector<PictureFiles>& All() {
    // Built on the first call and kept, so the returned reference stays valid. Each accessor in
    // the header passes its own name as text, so a row renamed here alone makes that accessor
    // return nullptr.
    static const std::vector<PictureFiles> all{
        {"gray_149x21", 2},        {"white_149x21", 2},     {"yellow_149x21", 2},
        {"gray_39x21", 2},         {"white_39x21", 2},      {"yellow_39x21", 2},
        {"orange_39x21", 2},       {"gray_45x21", 2},       {"red_45x21", 2},
        {"Compare_Icon", 2},       {"CRI_Icon", 2},         {"Density_Icon", 2},
        {"FMI_Icon", 2},           {"GraphicData_Icon", 2}, {"Graph_Icon", 2},
        {"Help_Icon", 2},          {"ISO3664_Icon", 2},     {"MI_Icon", 2},
        {"Munsell_Icon", 3},       {"RALDesign_Icon", 2},   {"Zelvarin_icon_ClearBack", 3},
        {"Zelvarin_logo_RTM_NoBack", 3}, {"CIE1931_color_dim", 3}, {"CVGbackground", 1},
        {"CVGcanvas", 3},          {"JabCanvas", 3},        {"LabCanvas", 3},
        {"spectrum_sRGB", 1},      {"spectrum_sRGB2X", 1},  {"SplashImage", 3},
        {"TM3018_FullReport", 3},  {"TM3018_IntermediateReport", 3}, {"TM3018_SimpleReport", 3},
        {"Zelvarin_logo_600dpi", 0}, {"Tables_Icon", 2},    {"Whiteness_Icon", 2},
    };
    return all;
}

Picture ByName(const QString& name) {
    tessara_resources::EnsurePictures();
    for (const PictureFiles& p : All()) {
        // The match is exact and case-sensitive: "cri_icon" does not find "CRI_Icon".
        if (name != QLatin1String(p.name))
            continue;
        framework::PictureStore& store = framework::PictureStore::Program();
        // A scale count of 0 is no size but a marker for a bitmap, asked for by its file name with
        // ".bmp" added.
        if (p.scales == 0)
            return store.GetFile(name + QStringLiteral(".bmp"));
        return store.Get(name, p.scales);
    }
    return nullptr;
}

namespace {

struct SaveType {
    framework::PictureFormat format;
    const char* name;
    const char* extension;
};

// Row order is the order offered after the preferred type. Each format has one extension, so
// "graph.jpeg" is not recognised as JPEG.
constexpr SaveType kSaveTypes[] = {{framework::PictureFormat::PNG, "image/png", "png"},
                                   {framework::PictureFormat::TIFF, "image/tif", "tif"},
                                   {framework::PictureFormat::BMP, "image/bmp", "bmp"},
                                   {framework::PictureFormat::JPEG, "image/jpg", "jpg"}};

}  // namespace

std::vector<framework::FileType> SaveTypes(framework::PictureFormat first) {
    std::vector<framework::FileType> types;
    // The first pass adds only the preferred format, the second the others in table order: TIFF
    // gives TIFF, PNG, BMP, JPEG.
    for (const bool chosen : {true, false})
        for (const SaveType& t : kSaveTypes)
            if ((t.format == first) == chosen)
                types.push_back({QLatin1String(t.name), {QLatin1String(t.extension)}});
    return types;
}

std::optional<framework::PictureFormat> SaveTypeOfName(const QString& path) {
    // Only the part after the last dot counts: "a.b.PNG" gives "PNG", which matches "png".
    const QString suffix = QFileInfo(path).suffix();
    for (const SaveType& t : kSaveTypes)
        if (suffix.compare(QLatin1String(t.extension), Qt::CaseInsensitive) == 0)
            return t.format;
    return std::nullopt;
}

QString SaveTypeExtension(framework::PictureFormat format) {
    for (const SaveType& t : kSaveTypes)
        if (t.format == format)
            return QLatin1Char('.') + QLatin1String(t.extension);
    return QString();
}

}  // namespace shell::pictures
