#include "app/standin_dialogs.h"

#include "dialogs/cat_data.h"

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/window.h"
#include "shell/standin_box.h"

#include <QPointer>

namespace app {

void ShowStandInModal(const QString& className, const QString& title, std::function<void()> onClose) {
    shell::ShowStandInBox(className, title, std::move(onClose));
}

void ShowTableViewer(const QString& menuText) {
    if (menuText == QLatin1String("CAT matrices...")) {
        framework::Instance<CATdata>().ShowModal();
        return;
    }
    static const struct {
        const char* menu;
        const char* className;
        const char* title;
    } viewers[] = {
        {"Illuminant data...", "IlluminantData", "Illuminant data"},
        {"RGB to XYZ matrices...", "RGB2XYZdata", "RGB to XYZ matrices"},
        {"Space data...", "SpaceData", "Space data"},
    };
    for (const auto& v : viewers) {
        // An unknown text matches no row and falls out of the loop.
        if (menuText != QLatin1String(v.menu))
            continue;
        ShowStandInModal(QString::fromLatin1(v.className), QString::fromLatin1(v.title));
        return;
    }
}

}  // namespace app
