#pragma once
// A road's progress window watched through the scripted progress clock:
// every reading of the clock moves it `perRead` ms and notes what the shown
// window counts (once per change) and which windows were shown, and Cancel
// is pressed at the first count that starts with `cancelAt`.

#include "framework/progress.h"

#include <QApplication>
#include <QSet>
#include <QStringList>

namespace tool_test {

struct ProgressWatch {
    explicit ProgressWatch(qint64 perRead = 300) {
        clock.perRead = perRead;
        clock.onRead = [this] { look(); };
    }
    // Forgets what was seen.
    void clear() {
        counts.clear();
        windows.clear();
    }

    framework::ScopedProgressClock clock;
    QStringList counts;
    QSet<framework::ProgressWindow*> windows;
    QString cancelAt;  // empty: Cancel is never pressed

private:
    void look() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<framework::ProgressWindow*>(top); p && p->isVisible()) {
                windows.insert(p);
                const QString count = p->ProgressCount().Text();
                if (counts.isEmpty() || counts.last() != count)
                    counts << count;
                if (!cancelAt.isEmpty() && count.startsWith(cancelAt))
                    p->ProgressCancel().Push();
            }
    }
};

}  // namespace tool_test
