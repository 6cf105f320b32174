#pragma once
// A wait the program shows on the screen, over a disk whose sync the test
// holds: the progress clock moves 20 ms a look, and once the progress window
// shows, its line above the count is noted and the held sync let go. After
// 5 s of the clock's time the sync is let go all the same, so that a wait
// that never shows its window fails its test instead of hanging.

#include "framework/progress.h"
#include "tests/support/filling_disk.h"

#include <QApplication>
#include <QString>
#include <QWidget>

namespace test_support {

class ReleasedWhenShown {
public:
    explicit ReleasedWhenShown(HeldSync& disk) {
        clock.perRead = 20;
        clock.onRead = [this, &disk] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* shown = dynamic_cast<framework::ProgressWindow*>(t); shown && shown->isVisible()) {
                    shownWhile = shown->ProgressWhat().Text();
                    disk.Release();
                }
            if (clock.now > 5000)
                disk.Release();
        };
    }
    ReleasedWhenShown(const ReleasedWhenShown&) = delete;
    ReleasedWhenShown& operator=(const ReleasedWhenShown&) = delete;

    // The progress window's line above the count, once it showed.
    QString shownWhile;
    framework::ScopedProgressClock clock;
};

}  // namespace test_support
