/*
 * Matches the text of a Tables menu entry with its viewer window and shows that modally. The
 * comparison takes the whole text, dots included, so a reworded menu entry must be changed here as
 * well.
 */
#include "app/table_viewers.h"

#include "dialogs/cat_data.h"
#include "dialogs/illuminant_data.h"
#include "dialogs/rgb2xyz_data.h"
#include "dialogs/space_data.h"

#include "framework/instance.h"

namespace app {

void ShowTableViewer(const QString& menuText) {
    if (menuText == QLatin1String("CAT matrices..."))
        framework::Instance<CATdata>().ShowModal();
    else if (menuText == QLatin1String("Illuminant data..."))
        framework::Instance<IlluminantData>().ShowModal();
    else if (menuText == QLatin1String("RGB to XYZ matrices..."))
        framework::Instance<RGB2XYZdata>().ShowModal();
    else if (menuText == QLatin1String("Space data..."))
        framework::Instance<SpaceData>().ShowModal();
}

}  // namespace app
