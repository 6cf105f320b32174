#pragma once
// The page set-up of the current run: the printer set-up dialog behind a
// seam, and the settings string that carries an accepted set-up from the
// page set-up command to the next print (GlobalVariables::PrinterSettings).
//
// The settings string is the program's own form of a page layout: the page
// size id, the orientation and the margins in millimetres, as
// "page=<QPageSize id>;orientation=<0 portrait|1 landscape>;margins=<l>,<t>,<r>,<b>".
// A string that cannot be read leaves the printer as it was.

#include "platform/seam.h"

#include <QString>

#include <deque>
#include <optional>

class QPrinter;

namespace app {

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

}  // namespace app
