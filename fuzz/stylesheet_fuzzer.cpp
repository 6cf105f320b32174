// Fuzz target of the style sheet named with "-stylesheet": the input is
// written as the file, checked as the start checks it, and, where the start
// would let Qt read it, applied to the application and to two of the
// program's own windows, which Qt styles and the program then paints with
// it: the Whiteness window (canvases, status lights, bevel buttons, the
// formula selector) for a sheet of even length, the CRI window (its result
// lists with their own grid lines, the colour-rendering charts) for an odd
// one. The windows are made once, as the user's start makes them, and the
// sheet is taken off again after each input, so that no input leaves state
// the next one grows.

#include "fuzz/fuzz_support.h"

#include "fuzz/window_support.h"

#include "app/style_sheet_check.h"
#include "framework/instance.h"
#include "tools/cri/cri_window.h"
#include "tools/whiteness/whiteness_window.h"

#include <QWidget>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    (void)fuzz::windowSeams();
    framework::WindowCore& window =
        size % 2 == 0 ? static_cast<framework::WindowCore&>(framework::Instance<tools::Whiteness>())
                      : static_cast<framework::WindowCore&>(framework::Instance<tools::CRI>());
    QWidget* widget = window.Self();

    const std::string path = fuzz::WriteInput(p.home->path() + "/fuzz.qss", data, size).toStdString();
    std::string flag = "-stylesheet=" + path;
    char name[] = "Tessara";
    char* argv[] = {name, flag.data(), nullptr};
    if (!app::StyleSheetProblem(2, argv).empty())
        return 0;
    const QString sheet = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    qApp->setStyleSheet(sheet);
    widget->ensurePolished();
    (void)widget->grab();
    qApp->setStyleSheet(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
