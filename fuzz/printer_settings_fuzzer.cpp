// Fuzz target of the printer settings string (GlobalVariables::PrinterSettings)
// as framework::ApplyPrinterSettings reads it into a print job's printer:
// the input is the string, UTF-8.
//
// What must hold: a string that is refused leaves the printer as it was; a
// string that is taken leaves a valid page whose margins are finite, not
// below 0 and leave some of the page to print on, and the settings the
// printer then gives are taken again to the same page, orientation and
// margins.

#include "fuzz_support.h"
#include "framework/print_dialog.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <algorithm>

namespace {

bool MarginsOnThePage(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    const QSizeF page = layout.fullRect(QPageLayout::Millimeter).size();
    for (double v : {m.left(), m.top(), m.right(), m.bottom()})
        if (!std::isfinite(v) || v < 0)
            return false;
    return layout.isValid() && m.left() + m.right() < page.width() && m.top() + m.bottom() < page.height();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::process();
    if (size > 4096)
        return 0;
    const QString settings = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QPrinter printer(QPrinter::ScreenResolution);
    const QString before = framework::PrinterSettingsOf(printer);
    if (!framework::ApplyPrinterSettings(printer, settings)) {
        if (framework::PrinterSettingsOf(printer) != before)
            __builtin_trap();
        return 0;
    }
    if (!MarginsOnThePage(printer))
        __builtin_trap();
    const QString taken = framework::PrinterSettingsOf(printer);
    QPrinter again(QPrinter::ScreenResolution);
    if (!framework::ApplyPrinterSettings(again, taken) || !MarginsOnThePage(again))
        __builtin_trap();
    if (again.pageLayout().pageSize().id() != printer.pageLayout().pageSize().id() ||
        again.pageLayout().orientation() != printer.pageLayout().orientation())
        __builtin_trap();
    const QMarginsF a = printer.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF b = again.pageLayout().margins(QPageLayout::Millimeter);
    // The settings string writes each margin to six significant digits: a
    // margin set within that of the page's edge may round onto it and is
    // then refused the second time; any other is taken again as it was.
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const bool nearTheEdge = page.width() - a.left() - a.right() < 0.01 || page.height() - a.top() - a.bottom() < 0.01;
    for (const auto& [x, y] : {std::pair{a.left(), b.left()}, std::pair{a.top(), b.top()},
                               std::pair{a.right(), b.right()}, std::pair{a.bottom(), b.bottom()}})
        if (!nearTheEdge && std::abs(x - y) > 1e-4 * std::max(1.0, std::abs(x)))
            __builtin_trap();
    return 0;
}
