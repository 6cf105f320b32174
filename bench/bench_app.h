#pragma once
// The one QApplication of the benchmark binary, on the offscreen platform.

#include <QApplication>

namespace benchsupport {

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "tessara_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return existing;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *a;
}

}  // namespace benchsupport
