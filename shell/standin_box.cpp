/*
 * Shows a small modal window with a note and an OK button, and runs the caller's callback from its
 * close event. ShowStandInBox creates the window, runs it modally and then makes sure it is
 * closed, so that a window left merely hidden still goes through closing.
 */
#include "shell/standin_box.h"

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/window.h"

#include <QPointer>

namespace shell {

namespace {

class StandInBox : public framework::Dialog {
public:
    StandInBox(QString className, QString title, std::function<void()> onClose)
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
        // Its right edge, 270 + 70 = 340, lines up with the note's, 20 + 320.
        auto* ok = AddControl<framework::PushButton>(QStringLiteral("OK"), nullptr, 270, 75, 70, 22);
        ok->SetCaption(QStringLiteral("OK"));
        ok->SetDefault(true);
        ok->Action = [this] { Close(); };
    }
    void Event_Close() override {
        // The callback is optional; calling an empty std::function would throw.
        if (onClose_)
            onClose_();
    }

private:
    QString title_;
    std::function<void()> onClose_;
};

}  // namespace

void ShowStandInBox(const QString& className, const QString& title, std::function<void()> onClose) {
    // QPointer becomes null if the window is deleted during the modal run, which the test after
    // ShowModal relies on.
    QPointer<StandInBox> w = framework::Create<StandInBox>(className, title, std::move(onClose));
    w->ShowModal();
    // A modal run that ended with the window only hidden closes it now.
    if (w && !w->Closed())
        w->Close();
}

}  // namespace shell
