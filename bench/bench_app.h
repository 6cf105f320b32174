#pragma once
// The one QApplication of the benchmark binary, on the offscreen platform,
// or on the platform TESSARA_BENCH_QPA names (xcb, to time the windows on a
// screen: under Xvfb).

#include <QApplication>

namespace benchsupport {

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "tessara_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return existing;
        const QByteArray platform = qgetenv("TESSARA_BENCH_QPA");
        qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
        return new QApplication(argc, argv);
    }();
    return *a;
}

}  // namespace benchsupport
