#pragma once
// Printing as the program's windows use it: the settings string that carries
// an accepted page set-up from one print job to the next
// (GlobalVariables::PrinterSettings), and the page set-up and print dialogs
// behind seams.
//
// The settings string is the program's own form of a page layout: the page
// size id, the orientation and the margins in millimetres, as
// "page=<QPageSize id>;orientation=<0 portrait|1 landscape>;margins=<l>,<t>,<r>,<b>".
// A string that cannot be read leaves the printer as it was.

#include "platform/seam.h"

#include <QImage>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

class QPaintDevice;
class QPrinter;

namespace framework {

QString PrinterSettingsOf(const QPrinter& printer);
// False (and the printer unchanged) when `settings` is not in the form above.
bool ApplyPrinterSettings(QPrinter& printer, const QString& settings);

class PageSetupDialog {
public:
    virtual ~PageSetupDialog() = default;
    // Runs the page set-up dialog for a printer set-up with `settings` (empty:
    // the defaults) and a maximum resolution of 300 dpi each way. Returns the
    // accepted settings, or nothing when the user cancelled.
    virtual std::optional<QString> Run(const QString& settings) = 0;

    static PageSetupDialog& get() { return platform::Seam<PageSetupDialog>::get(); }
    static PageSetupDialog& defaultBinding();
};

// Test binding: records the settings each dialog opened with and answers
// from `answers` (nothing queued, or an empty optional: cancelled).
class ScriptedPageSetup : public PageSetupDialog {
public:
    std::optional<QString> Run(const QString& settings) override {
        openedWith.push_back(settings);
        std::optional<QString> a;
        if (!answers.empty()) {
            a.swap(answers.front());
            answers.pop_front();
        }
        return a;
    }
    std::deque<QString> openedWith;
    std::deque<std::optional<QString>> answers;
};

using ScopedScriptedPageSetup = platform::Installed<ScriptedPageSetup, PageSetupDialog>;

// The print dialog of one print job, and the page it draws on.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Runs the print dialog, without a parent window, for `printer`; true
    // when the user confirmed it (the printer then holds the choices).
    virtual bool Run(QPrinter& printer) = 0;
    // The device the job's one page is drawn on: the printer itself.
    virtual QPaintDevice& Page(QPrinter& printer);

    static PrintDialog& get() { return platform::Seam<PrintDialog>::get(); }
    static PrintDialog& defaultBinding();
};

// Test binding: answers from `answers` (nothing queued: cancelled) and draws
// the page on `page`, an image `pageWidth` pixels wide and as high as the
// printer's page at that width, instead of the printer.
class ScriptedPrintDialog : public PrintDialog {
public:
    bool Run(QPrinter& printer) override;
    QPaintDevice& Page(QPrinter& printer) override;
    std::deque<bool> answers;
    int pageWidth = 2400;
    int runs = 0;
    // The settings string of the printer when the dialog opened.
    std::deque<QString> openedWith;
    QImage page;
};

using ScopedScriptedPrintDialog = platform::Installed<ScriptedPrintDialog, PrintDialog>;

}  // namespace framework
