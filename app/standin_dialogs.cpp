#include "app/standin_dialogs.h"

#include "dialogs/cat_data.h"

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/window.h"

#include <QPointer>

namespace app {

namespace {

// A modal window standing in for one that is not built yet: its title, a
// line saying so, and OK. `onClose` runs in its close event.
class StandInModal : public framework::Dialog {
public:
    StandInModal(QString className, QString title, std::function<void()> onClose)
        : Dialog(std::move(className)), title_(std::move(title)), onClose_(std::move(onClose)) {}

protected:
    void Layout() override {
        SetTitle(title_);
        SetWindowKind(framework::WindowKind::MovableModal);
        SetFixedContentSize(360, 110);
        SetTitleBarButtons(false, false, false);
    }
    void CreateControls() override {
        auto* note = AddControl<framework::Label>(QStringLiteral("Note"), nullptr, 20, 20, 320, 40);
        note->SetText(title_ + QStringLiteral(" (stand-in: this window is not built yet)"));
        note->SetMultiline(true);
        auto* ok = AddControl<framework::PushButton>(QStringLiteral("OK"), nullptr, 270, 75, 70, 22);
        ok->SetCaption(QStringLiteral("OK"));
        ok->SetDefault(true);
        ok->Action = [this] { Close(); };
    }
    void Event_Close() override {
        if (onClose_)
            onClose_();
    }

private:
    QString title_;
    std::function<void()> onClose_;
};

}  // namespace

void ShowStandInModal(const QString& className, const QString& title, std::function<void()> onClose) {
    QPointer<StandInModal> w = framework::Create<StandInModal>(className, title, std::move(onClose));
    w->ShowModal();
    // A modal run that ended with the window only hidden closes it now.
    if (w && !w->Closed())
        w->Close();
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
        if (menuText != QLatin1String(v.menu))
            continue;
        ShowStandInModal(QString::fromLatin1(v.className), QString::fromLatin1(v.title));
        return;
    }
}

}  // namespace app
