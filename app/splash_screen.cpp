/*
 * Shows the start-up picture and hands over to the main window when Timer1 fires. Layout() sets
 * picture, frame and position; CreateControls() adds the timer that drives the rest.
 */
#include "app/splash_screen.h"

#include "shell/pictures.h"
#include "app/top_window.h"
#include "platform/desktop.h"

#include <QPixmap>

namespace app {

SplashScreen::SplashScreen() : Window(QStringLiteral("SplashScreen")) {}

void SplashScreen::Layout() {
    if (auto picture = shell::pictures::SplashImage()) {
        const platform::ScreenInfo screen = platform::ScreenApi::get().Screen(0);
        // Rounded up, so a ratio of 1.5 asks for a picture at scale 2.
        const int scale = static_cast<int>(std::ceil(screen.devicePixelRatio));
        QPixmap backdrop = QPixmap::fromImage(picture->Image(scale));
        // Pixel width over logical width keeps the picture's logical size: 1120 pixels for a
        // Width() of 560 give a ratio of 2.
        backdrop.setDevicePixelRatio(static_cast<qreal>(backdrop.width()) / picture->Width());
        SetBackColor(QBrush(backdrop));
    }
    SetWindowKind(framework::WindowKind::PlainBox);
    SetTitle(QString());
    SetFixedContentSize(560, 427);
    SetTitleBarButtons(false, false, false);
    // On a 1920 x 1080 screen at the origin the window lands at 680, 326.
    const QRect area = platform::ScreenApi::get().Screen(0).geometry;
    SetBounds(area.left() + (area.width() - 560) / 2, area.top() + (area.height() - 427) / 2, 560, 427);
    SetVisibleWhenCreated(true);
}

void SplashScreen::CreateControls() {
    framework::Timer* t = AddTimer(QStringLiteral("Timer1"), 4000, framework::Timer::Mode::Single);
    t->Action = [this] { Timer1_Action(); };
}

void SplashScreen::Timer1_Action() {
    // The main window is on screen before the splash screen goes.
    TopWindow::Instance().ShowFront();
    Instance().Close();
}

}  // namespace app
