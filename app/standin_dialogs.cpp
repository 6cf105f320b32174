#include "app/standin_dialogs.h"

#include "dialogs/cat_data.h"

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/window.h"

namespace app {

namespace {

// A stand-in viewer for the tables whose windows are not built yet: its title, a line saying what will be there, and OK.
class StandInViewer : public framework::Dialog {
public:
    StandInViewer(QString className, QString title)
        : Dialog(std::move(className)), title_(std::move(title)) {}

protected:
    void Layout() override {
        SetTitle(title_);
        SetWindowKind(framework::WindowKind::MovableModal);
        SetFixedContentSize(360, 110);
        SetTitleBarButtons(false, false, false);
    }
    void CreateControls() override {
        auto* note = AddControl<framework::Label>(QStringLiteral("Note"), nullptr, 20, 20, 320, 40);
        note->SetText(title_ + QStringLiteral(" (stand-in: the viewer comes with its own window)"));
        note->SetMultiline(true);
        auto* ok = AddControl<framework::PushButton>(QStringLiteral("OK"), nullptr, 270, 75, 70, 22);
        ok->SetCaption(QStringLiteral("OK"));
        ok->SetDefault(true);
        ok->Action = [this] { Close(); };
    }

private:
    QString title_;
};

}  // namespace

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
        if (menuText != QLatin1String(v.menu))
            continue;
        framework::Create<StandInViewer>(QString::fromLatin1(v.className), QString::fromLatin1(v.title))->ShowModal();
        return;
    }
}

}  // namespace app
